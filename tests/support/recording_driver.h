#pragma once
// The graphics tests' main harness: recording drivers in place of the screen driver, the
// hardcopy device switch and the CGM recorder. Each operation that reaches one of them is
// logged with a copy of the parameter block, the point arrays and the state fields drivers
// read, so a test checks the sequence and the fields of each operation afterwards.
//
//   RecordingDrivers rec;                 // installs itself, removes itself when destroyed
//   ... draw ...
//   EXPECT_EQ(rec.ops(Device::screen), (std::vector<int>{41, 9, 32}));
//   const Recorded& r = rec.last(Device::screen, 9);  r.p.ix[1] ...
//
// Answers: a test sets what a device answers to operation 41 (fillRoute), 4 and 34 (value),
// 25 (count and x[1]) and 43 (value), per device.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/driver.h"
#include "graphics/state.h"

namespace graphics_test {

enum class Device { screen, hardcopy, recorder };

struct Recorded {
  Device device = Device::screen;
  int op = 0;
  graphics::DriverParameters p{};
  // Point arrays as sent (pointX, pointY: count points for 15 and 32, 4 and 3 for 7 and 11
  // to the hardcopy device, shadedPointCount for 40).
  std::vector<float> xs, ys;
  std::vector<int> pointColour;
  // State the drivers read.
  int screenOutput = 0, hardcopyOutput = 0, metafileRecording = 0;
  graphics::ColourValue currentColour{}, previousColour{};
  int plotMode = 0, lineType = 0, penWidthScreen = 0, penWidthHardcopy = 0, penWidthMetafile = 0;
  int lineJoin = 0, lineEnd = 0, fillStyle = 0, fillDensity = 0, fillDirection = 0;
  int targetKind = 0, targetNumber = 0, targetWidth = 0, targetHeight = 0;
  std::string routine;  // routineName, trimmed
};

// Answers the recording drivers give.
struct DeviceAnswers {
  int fillRoute = 0;        // operation 41
  int outlineValue = 0;     // operations 4 and 34
  int measureCount = 0;     // operation 25: count (0 = no answer)
  float measureWidth = 0.0f;
  int reportDevice = 1;     // operation 43
};

class RecordingDrivers {
 public:
  RecordingDrivers() {
    saved_ = graphics::driver_seams();
    active() = this;
    auto& seams = graphics::driver_seams();
    seams.screen = [](int& op) { active()->record(Device::screen, op); };
    seams.hardcopy_device_switch = [](int& op) { active()->record(Device::hardcopy, op); };
    seams.cgm_recorder = [](int& op) { active()->record(Device::recorder, op); };
  }
  ~RecordingDrivers() {
    graphics::driver_seams() = saved_;
    active() = nullptr;
  }
  RecordingDrivers(const RecordingDrivers&) = delete;
  RecordingDrivers& operator=(const RecordingDrivers&) = delete;

  DeviceAnswers& answers(Device d) { return answers_[static_cast<int>(d)]; }
  // Called after each recorded operation, for tests that must act inside a sequence.
  std::function<void(const Recorded&)> on_op;

  const std::vector<Recorded>& log() const { return log_; }
  void clear() { log_.clear(); }

  // Operation numbers that reached one device, in order.
  std::vector<int> ops(Device d) const {
    std::vector<int> out;
    for (const Recorded& r : log_) {
      if (r.device == d) out.push_back(r.op);
    }
    return out;
  }
  std::vector<const Recorded*> all(Device d, int op) const {
    std::vector<const Recorded*> out;
    for (const Recorded& r : log_) {
      if (r.device == d && r.op == op) out.push_back(&r);
    }
    return out;
  }
  int count(Device d, int op) const { return static_cast<int>(all(d, op).size()); }
  // The last record of an operation on a device; fails the test when there is none.
  const Recorded& last(Device d, int op) const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
      if (it->device == d && it->op == op) return *it;
    }
    ADD_FAILURE() << "operation " << op << " never reached the device";
    static const Recorded none{};
    return none;
  }

 private:
  static RecordingDrivers*& active() {
    static RecordingDrivers* current = nullptr;
    return current;
  }

  void record(Device d, int& op) {
    auto& p = graphics::driver_parameters();
    const DeviceAnswers& a = answers_[static_cast<int>(d)];
    // Answers first, as a driver writes them while it works.
    switch (op) {
      case 41: p.fillRoute = a.fillRoute; break;
      case 4:
      case 34: p.value = a.outlineValue; break;
      case 25:
        if (a.measureCount != 0) {
          p.count = a.measureCount;
          p.x[1] = a.measureWidth;
        }
        break;
      case 43: p.value = a.reportDevice; break;
      default: break;
    }
    Recorded r;
    r.device = d;
    r.op = op;
    r.p = p;
    const auto& pts = graphics::polygon_points();
    int n = 0;
    if (op == 15 || op == 32) n = p.count;
    if (d == Device::hardcopy && op == 7) n = 4;
    if (d == Device::hardcopy && op == 11) n = 3;
    if (op == 40) n = pts.shadedPointCount;
    for (int i = 0; i < n && static_cast<std::size_t>(i) < pts.pointX.size() &&
                    static_cast<std::size_t>(i) < pts.pointY.size();
         ++i) {
      r.xs.push_back(pts.pointX[static_cast<std::size_t>(i)]);
      r.ys.push_back(pts.pointY[static_cast<std::size_t>(i)]);
    }
    if (op == 40) r.pointColour = pts.pointColour;
    const auto& s = graphics::state();
    r.screenOutput = s.screenOutput;
    r.hardcopyOutput = s.hardcopyOutput;
    r.metafileRecording = s.metafileRecording;
    r.currentColour = s.currentColour;
    r.previousColour = s.previousColour;
    r.plotMode = s.plotMode;
    r.lineType = s.lineType;
    r.penWidthScreen = s.penWidthScreen;
    r.penWidthHardcopy = s.penWidthHardcopy;
    r.penWidthMetafile = s.penWidthMetafile;
    r.lineJoin = s.lineJoin;
    r.lineEnd = s.lineEnd;
    r.fillStyle = s.fillStyle;
    r.fillDensity = s.fillDensity;
    r.fillDirection = s.fillDirection;
    r.targetKind = s.targetKind;
    r.targetNumber = s.targetNumber;
    r.targetWidth = s.targetWidth;
    r.targetHeight = s.targetHeight;
    r.routine = std::string(s.routineName.trimmed());
    log_.push_back(std::move(r));
    if (on_op) on_op(log_.back());
  }

  graphics::DriverSeams saved_{};
  std::vector<Recorded> log_;
  DeviceAnswers answers_[3]{};
};

}  // namespace graphics_test

#pragma once
// The toolkit with the graphics layer on the offscreen window system: a main window opened
// per test (which resets the graphics state as the program does), recording drivers in place
// of the screen driver, the hardcopy switch and the CGM recorder, and the errors reported
// meanwhile collected with their routine names.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "toolkit/startup.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace graphics_test {

struct ReportedError {
  int number = 0;
  std::string routine;
};

inline std::vector<ReportedError>& reported_errors() {
  static std::vector<ReportedError> list;
  return list;
}

// The status-bar line of a report: "Routine:<name> Error=<number>:<text>".
inline void capture_report(std::string_view line) {
  ReportedError e;
  const std::size_t name_at = line.find(':');
  const std::size_t error_at = line.find(" Error=");
  if (name_at != std::string_view::npos && error_at != std::string_view::npos) {
    std::string_view name = line.substr(name_at + 1, error_at - name_at - 1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    e.routine = std::string(name);
    std::string_view digits = line.substr(error_at + 7);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    for (const char c : digits) {
      if (c < '0' || c > '9') break;
      e.number = e.number * 10 + (c - '0');
    }
  }
  reported_errors().push_back(e);
}

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    graphics::GraphicsInstall();
    toolkit::ToolkitStartUp();
    saved_status_hook_ = services::service_hooks().status_bar_text;
    services::service_hooks().status_bar_text = capture_report;
    services::ErrorModeSet(services::kErrorStatusBar);
    services::ErrorNumberSet(0);
    rec_ = std::make_unique<RecordingDrivers>();
    open_main();
    rec_->clear();
    reported_errors().clear();
  }

  void TearDown() override {
    rec_.reset();
    services::ErrorModeSet(0);
    services::service_hooks().status_bar_text = saved_status_hook_;
    toolkit::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    graphics::graphics_layer_reset();
    services::ErrorNumberSet(0);
  }

  static void open_main(int width = 1000, int height = 500, std::optional<int> palette_colours = std::nullopt) {
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = width;
    args.height = height;
    args.paletteColours = palette_colours;
    args.title = "Fundara";
    args.backgroundColour = graphics::RgbValue(239, 239, 239);
    windows::WindowOpen(args);
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }

  // The main window opened again on a display of 256 colours asking for `slots` palette slots,
  // as the program opens it there; the real screens come back afterwards.
  class PaletteDisplay {
   public:
    explicit PaletteDisplay(int slots) {
      toolkit::WindowShutdown();
      platform::ScreenInfo screen = platform::screens().front();
      screen.depth = 8;
      platform::testing::override_screens({screen});
      remeasure();
      open_main(1000, 500, slots);
    }
    ~PaletteDisplay() {
      platform::testing::clear_screen_override();
      remeasure();
    }
    PaletteDisplay(const PaletteDisplay&) = delete;
    PaletteDisplay& operator=(const PaletteDisplay&) = delete;

   private:
    static void remeasure() {
      int a = 0, b = 0, c = 0, d = 0;
      windows::SystemInterfacesLoad(a, b, c, d);
    }
  };

  RecordingDrivers& rec() { return *rec_; }
  static std::vector<ReportedError> errors() { return reported_errors(); }
  static graphics::GraphicsState& gs() { return graphics::state(); }
  static graphics::DriverParameters& params() { return graphics::driver_parameters(); }

  // A kind-6 (CGM recording) memory-metafile entry as the hardcopy layer would make it.
  static void recording_metafile(int width, int height) {
    graphics::MetafileTableRenew(1);
    graphics::MetafileEntry& e = graphics::metafile_table().entries[0];
    e.width = width;
    e.height = height;
    e.surfaceWidth = width;
    e.surfaceHeight = height;
    e.kind = 6;
    e.open = 1;
    e.bufferCapacity = 4096;
  }

 private:
  std::unique_ptr<RecordingDrivers> rec_;
  void (*saved_status_hook_)(std::string_view) = nullptr;
};

// User units 0 to 1 on both axes; the hardcopy output, which a test may switch on, off again
// afterwards.
class UnitSquare : public Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  }
  void TearDown() override {
    gs().hardcopyOutput = 0;
    Graphics::TearDown();
  }
};

}  // namespace graphics_test

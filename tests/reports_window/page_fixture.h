#pragma once
// The printed pages on the toolkit with a main window on the offscreen platform: a white memory
// bitmap of a page's proportions as the target, recording drivers in place of the screen driver,
// and the driver operations written as a readable log that golden files under
// tests/fixtures/reports/pages keep (FUNDARA_REGENERATE_GOLDEN=1 rewrites them: read the diff).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace reports_print_test {

// A page 1000 pixels wide: a fraction f of the width is pixel 1000 f.
inline constexpr int kPageWidth = 1000;
inline constexpr int kPageHeight = 1414;

// What one drawn text was drawn with, read from the text state as the driver got it.
struct DrawnText {
  std::string text;
  float x = 0.0f, y = 0.0f;  // device units of the target, y upwards
  int family = 0, style = 0;
  float width = 0.0f, height = 0.0f;  // as given, fractions of the area
  int colour = 0;
};

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    graphics::GraphicsInstall();
    toolkit::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = 800;
    args.height = 600;
    args.title = "Fundara";
    windows::WindowOpen(args);
    for (int i = 0; i < 5; ++i) platform::pump(false);
    graphics::WBitmapCreate(bitmap_, kPageWidth, kPageHeight, 0xffffff);
    graphics::IGrSelect(2, bitmap_);
    graphics::state().screenTrueColour = 1;
  }
  void TearDown() override {
    rec_.reset();
    if (bitmap_ != 0) graphics::WBitmapDestroy(bitmap_);
    toolkit::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    graphics::graphics_layer_reset();
    services::ErrorNumberSet(0);
  }

  // Fresh recording drivers that also note each text's font.
  graphics_test::RecordingDrivers& record() {
    rec_.reset();
    texts_.clear();
    rec_ = std::make_unique<graphics_test::RecordingDrivers>();
    rec_->on_op = [this](const graphics_test::Recorded& r) {
      if (r.device != graphics_test::Device::screen) return;
      graphics::TextState& t = graphics::text_state();
      if (r.op == graphics::op::select_font) {
        // The cell a screen driver makes: the size asked for, which the text's clipping uses.
        const graphics::GraphicsState& g = graphics::state();
        const float w = t.characterWidth * g.rotatedViewWidth, h = t.characterHeight * g.rotatedViewHeight;
        if (w > 0.0f) t.textScaleX = g.rotatedMaxX / w;
        if (h > 0.0f) t.textScaleY = g.rotatedMaxY / h;
        return;
      }
      if (r.op != graphics::op::draw_text) return;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      texts_.push_back({std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n))), r.p.x[1], r.p.y[1],
                        t.windowsFamily, t.textStyle, t.givenWidth, t.givenHeight, r.currentColour.rgb & 0xffffff});
    };
    return *rec_;
  }
  const std::vector<DrawnText>& texts() const { return texts_; }

  int bitmap_ = 0;

 private:
  std::unique_ptr<graphics_test::RecordingDrivers> rec_;
  std::vector<DrawnText> texts_;
};

// One line per screen operation: its number and what it carries (texts with their font, lines
// and filled rectangles with their ends, colours, pen widths on the screen and on paper).
inline std::string operation_log(const graphics_test::RecordingDrivers& rec, const std::vector<DrawnText>& texts) {
  std::ostringstream out;
  std::size_t text = 0;
  for (const auto& r : rec.log()) {
    if (r.device != graphics_test::Device::screen) continue;
    const auto& p = r.p;
    out << r.op;
    switch (r.op) {
      case graphics::op::line:
      case graphics::op::rectangle_filled:
        out << " (" << p.ix[1] << ',' << p.iy[1] << ")-(" << p.ix[2] << ',' << p.iy[2] << ')';
        break;
      case graphics::op::set_colour:
        out << " rgb=" << (r.currentColour.rgb & 0xffffff);
        break;
      case graphics::op::polygon_filled:
      case graphics::op::polyline:
        for (std::size_t i = 0; i < r.xs.size(); ++i)
          out << " (" << std::lround(r.xs[i]) << ',' << std::lround(r.ys[i]) << ')';
        break;
      case graphics::op::draw_text:
        if (text < texts.size()) {
          const DrawnText& t = texts[text++];
          out << " (" << std::lround(t.x) << ',' << std::lround(t.y) << ") family=" << t.family
              << " style=" << t.style << " size=" << std::lround(t.width * 1e5f) << 'x'
              << std::lround(t.height * 1e5f) << " \"" << t.text << '"';
        }
        break;
      case graphics::op::pen_width:
        out << " width=" << r.penWidthScreen << " paper=" << r.penWidthHardcopy;
        break;
      case graphics::op::prepare_fill:
        out << " shape=" << p.shapeKind << " style=" << r.fillStyle;
        break;
      default:
        break;
    }
    out << '\n';
  }
  return out.str();
}

// Compares a log with tests/fixtures/reports/pages/<name>.ops; the first differing line names
// the fault, and the whole log goes to golden-out/ in the build tree.
inline ::testing::AssertionResult matches_golden_log(const std::string& name, const std::string& log) {
  const std::string golden = std::string(FUNDARA_FIXTURES_DIR) + "/reports/pages/" + name + ".ops";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::ofstream(golden, std::ios::binary) << log;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden log " << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == log) return ::testing::AssertionSuccess();
  std::filesystem::create_directories("golden-out");
  std::ofstream("golden-out/" + name + ".ops", std::ios::binary) << log;
  std::istringstream a(expected.str()), b(log);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb)
      return ::testing::AssertionFailure() << name << " line " << line << ": expected \"" << la << "\", drawn \""
                                           << lb << "\" (whole log in golden-out/)";
  }
  return ::testing::AssertionFailure() << name << " differs";
}

}  // namespace reports_print_test

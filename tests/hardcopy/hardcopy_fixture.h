#pragma once
// The hardcopy layer on the graphics tests' harness: the toolkit with its main window, the
// hardcopy layer installed over it, test printers in place of the desktop's (a recording
// Letter printer by default) and the errors reported collected.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/combined.h"
#include "graphics/driver.h"
#include "graphics_fixture.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/metafile_play.h"
#include "hardcopy/printer.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "test_printers.h"

namespace hardcopy_test {

// A metafile sink that ignores every record: a test's sink overrides the records it looks at.
struct QuietSink : hardcopy::MetafileSink {
  void pen(int, int, int) override {}
  void brush(int) override {}
  void font(const hardcopy::MetafileFont&) override {}
  void line(hardcopy::MetafilePoint, hardcopy::MetafilePoint) override {}
  void polyline(std::span<const hardcopy::MetafilePoint>) override {}
  void polygon(std::span<const hardcopy::MetafilePoint>) override {}
  void rectangle(int, int, int, int) override {}
  void ellipse(int, int, int, int) override {}
  void pixel(hardcopy::MetafilePoint, int) override {}
  void text(hardcopy::MetafilePoint, std::string_view, int, int, int) override {}
  void clip(int, int, int, int) override {}
};

using test_printers::a4;
using test_printers::letter;
using test_printers::test_printer;

class Hardcopy : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    dialogs::DialogsInstall();
    Graphics::SetUp();
    platform::testing::set_printers({test_printer("Recorder")});
    platform::testing::printer_log().clear();
    hardcopy::hardcopy_layer_reset();
    saved_seams_ = graphics::driver_seams();
    hardcopy::HardcopyInstall();
    graphics_test::reported_errors().clear();
  }
  void TearDown() override {
    hardcopy::IGrHardcopy("S");
    hardcopy::printer_driver_reset();
    gs().hardcopyOutput = 0;
    graphics::target_seams().hardcopy_end = nullptr;
    graphics::target_seams().hardcopy_device = nullptr;
    graphics::target_seams().hardcopy_options = nullptr;
    graphics::target_seams().hardcopy_option = nullptr;
    graphics::target_seams().hardcopy_set_option = nullptr;
    graphics::target_seams().hardcopy_driver_flags = nullptr;
    graphics::target_seams().page_aspect_update = nullptr;
    graphics::driver_seams() = saved_seams_;
    platform::testing::restore_printers();
    platform::testing::reset_toolkit_dialog_responders();
    Graphics::TearDown();
  }

  static hardcopy::Options& opt() { return hardcopy::plot_options(); }
  static hardcopy::HardcopySettingsState& hs() { return hardcopy::settings(); }
  static std::vector<std::string>& log() { return platform::testing::printer_log(); }
  // Driver operation op sent directly, with the real arguments given (from index 1).
  static void send(int op, std::vector<float> xs = {}, std::vector<float> ys = {}, int count = 0) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    for (std::size_t i = 0; i < xs.size(); ++i) p.x[static_cast<int>(i) + 1] = xs[i];
    for (std::size_t i = 0; i < ys.size(); ++i) p.y[static_cast<int>(i) + 1] = ys[i];
    p.count = count;
    graphics::GrHardcopyDispatch(op);
  }
  static void points(const std::vector<float>& xs, const std::vector<float>& ys) {
    graphics::PolygonPoints& pts = graphics::polygon_points();
    pts.allocate(static_cast<int>(xs.size()));
    std::copy(xs.begin(), xs.end(), pts.pointX.begin());
    std::copy(ys.begin(), ys.end(), pts.pointY.begin());
  }
  // Log lines that start with the word.
  static std::vector<std::string> logged(std::string_view word) {
    std::vector<std::string> out;
    for (const std::string& l : log()) {
      if (l.rfind(std::string(word) + " ", 0) == 0 || l == word) out.push_back(l);
    }
    return out;
  }

 private:
  graphics::DriverSeams saved_seams_{};
};

}  // namespace hardcopy_test

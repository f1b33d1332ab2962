#pragma once
// The copy and print sequences' tests: the recording printer installed in place of the
// machine's, the printer choice, page and margins of an earlier case forgotten, a drawing step
// that records the target it drew into, and the message boxes a case brought up. Each test
// class starts the toolkit its own way (start_toolkit).

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "printer_choices.h"
#include "test_printers.h"

namespace picture_test {

// What a drawing step saw: the target it drew into and its size.
struct Drawn {
  int kind = 0, width = 0, height = 0;
};

class PrinterFixture : public ::testing::Test {
 protected:
  virtual void start_toolkit() = 0;

  void SetUp() override {
    start_toolkit();
    platform::testing::set_printers({test_printers::a4_recorder()});
    platform::testing::printer_log().clear();
    // The printer chosen by an earlier case is not among these, nor are the page and margins it
    // left behind; the printer device is selected and available, as at start-up.
    test_printers::forget_printer_choices();
    hardcopy::image_print().printer_available = 1;
    boxes_before_ = platform::testing::message_boxes_seen().size();
  }
  void TearDown() override {
    platform::testing::restore_printers();
    EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
  }

  // A drawing step that records its target and fills it red.
  std::function<void()> recorder() {
    return [this] {
      drawn_.push_back({graphics::IGrDrawableInfo(1), graphics::IGrDrawableInfo(4), graphics::IGrDrawableInfo(5)});
      graphics::IGrColourNumbering(24);
      graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
      graphics::IGrFillStyle(4);
      graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    };
  }
  std::vector<platform::testing::MessageBoxSeen> new_boxes() const {
    const auto& all = platform::testing::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes_before_), all.end()};
  }

  std::vector<Drawn> drawn_;
  std::size_t boxes_before_ = 0;
};

}  // namespace picture_test

#pragma once
// The graphics fixture with the chart layer installed and its record at the defaults the
// graphics reset with option G gives.

#include <utility>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace chart_test {

class Charts : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    // The text settings outlive a chart by design; each test starts from the program's own.
    static const graphics::TextState fresh_text = graphics::text_state();
    graphics::text_state() = fresh_text;
    graphics::chart_layer_reset();
    graphics::ChartsInstall();
    graphics::ChartDefaults();
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    reported_errors_clear();
  }
  void TearDown() override {
    graphics::chart_layer_reset();
    Graphics::TearDown();
  }
  // The screen's text description, as its driver's operation 1 writes it, so that the
  // recording screen takes Windows text.
  static void describe_screen() {
    graphics::text_state().deviceTextMaxSize[1] = 1.7e38f;
    graphics::text_state().deviceTextFamilies[1] = 8;
    params().capability[1][1] = 360;
    params().capability[5][1] = 1;
    params().capabilityText[1].assign("11111111111111111110111011111");
  }
  // Windows text on the described screen and palette colour numbers: the setting of the
  // tests that read texts and colours back.
  static void text_on_screen() {
    describe_screen();
    graphics::WGrTextFont(105);
    graphics::IGrColourNumbering(8);
  }
  // Device point of a user point, and of a chart value on either axis.
  static std::pair<float, float> device(float x, float y) {
    float dx = 0.0f, dy = 0.0f;
    graphics::GrUserToDevice(x, y, dx, dy);
    return {dx, dy};
  }
  static float device_x(float u) { return device(graphics::ChartXToUser(u), 0.5f).first; }
  static float device_y(float u) { return device(0.5f, graphics::ChartYToUser(u)).second; }
  static void reported_errors_clear() { graphics_test::reported_errors().clear(); }
  static graphics::ChartState& cs() { return graphics::chart_state(); }
};

}  // namespace chart_test

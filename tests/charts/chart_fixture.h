#pragma once
// The graphics fixture with the chart layer installed and its record at the defaults the
// graphics reset with option G gives.

#include "graphics/charts.h"
#include "graphics_fixture.h"

namespace chart_test {

class Charts : public graphics_test::Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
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
  static void reported_errors_clear() { graphics_test::reported_errors().clear(); }
  static graphics::ChartState& cs() { return graphics::chart_state(); }
};

}  // namespace chart_test

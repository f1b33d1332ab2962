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
  static void reported_errors_clear() { graphics_test::reported_errors().clear(); }
  static graphics::ChartState& cs() { return graphics::chart_state(); }
};

}  // namespace chart_test

#pragma once
// The capacity charts on the toolkit with the chart and hardcopy layers installed, recording
// drivers in place of the screen and the hardcopy device, and every text the recording screen
// receives kept with the text state it was drawn in. A project in the program-start state,
// its results page in user units 0 to 1, is at hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "hardcopy_fixture.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "results/capacity_charts.h"

namespace results_test {

using graphics_test::Device;

struct DrawnText {
  Device device = Device::screen;
  std::string text;
  float x = 0.0f, y = 0.0f;  // device point
  int rgb = 0;
  int family = 0, style = 0;
  float angle = 0.0f, width = 0.0f, height = 0.0f;  // character size as set
};

class Charts : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    static const graphics::TextState fresh_text = graphics::text_state();
    graphics::text_state() = fresh_text;
    graphics::chart_layer_reset();
    graphics::ChartsInstall();
    graphics::ChartDefaults();
    // The recording devices take Windows text, as the screen and a printer do.
    graphics::text_state().deviceTextMaxSize[1] = 1.7e38f;
    graphics::text_state().deviceTextFamilies[1] = 8;
    params().capability[1][1] = 360;
    params().capability[5][1] = 1;
    params().capabilityText[1].assign("11111111111111111110111011111");
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    // A new project with results to 20 m and no soil layers: a bare page.
    project_ = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*project_);
    project_->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 20.0;
    project_->SOILLAYERTABLE.NUMLAYERS = 0;
    rec().on_op = [this](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text) return;
      const graphics::TextState& t = graphics::text_state();
      DrawnText d;
      d.device = r.device;
      d.text = std::string(r.p.text.view().substr(0, static_cast<std::size_t>(std::max(r.p.ix[1], 0))));
      d.x = r.p.x[1];
      d.y = r.p.y[1];
      d.rgb = r.currentColour.rgb;
      d.family = t.windowsFamily;
      d.style = t.textStyle;
      d.angle = t.textAngle;
      d.width = t.givenWidth;
      d.height = t.givenHeight;
      texts_.push_back(std::move(d));
    };
    rec().clear();
  }
  void TearDown() override {
    rec().on_op = nullptr;
    graphics::chart_layer_reset();
    Hardcopy::TearDown();
  }

  model::ProjectModel& project() { return *project_; }

  // Texts drawn on the screen, and the first one equal to a text (nullptr when none was).
  std::vector<const DrawnText*> screen_texts() const {
    std::vector<const DrawnText*> out;
    for (const DrawnText& d : texts_) {
      if (d.device == Device::screen) out.push_back(&d);
    }
    return out;
  }
  const DrawnText* drawn(std::string_view text, Device device = Device::screen) const {
    for (const DrawnText& d : texts_) {
      if (d.device == device && d.text == text) return &d;
    }
    return nullptr;
  }
  // The x-axis title: the one bold upright text of a chart without the legend column.
  std::vector<std::string> bold_upright() const {
    std::vector<std::string> out;
    for (const DrawnText& d : texts_) {
      if (d.device == Device::screen && (d.style & 1) != 0 && d.angle == 0.0f) out.push_back(d.text);
    }
    return out;
  }
  void forget_texts() {
    texts_.clear();
    rec().clear();
  }

  static std::pair<float, float> device(float x, float y) {
    float dx = 0.0f, dy = 0.0f;
    graphics::GrUserToDevice(x, y, dx, dy);
    return {dx, dy};
  }
  // Device point of a chart point of the chart drawn last.
  static std::pair<float, float> chart_point(float x, float y) {
    return device(graphics::ChartXToUser(x), graphics::ChartYToUser(y));
  }
  static graphics::ChartState& cs() { return graphics::chart_state(); }

  std::vector<DrawnText> texts_;

 private:
  std::unique_ptr<model::ProjectModel> project_;
};

// Curves in the loaders' layout: column n of npts values starts at (n - 1) npts.
struct Curves {
  int npts = 0, ncurves = 0;
  std::vector<float> x, y;
  std::vector<int> lineTypes, colours, thicknesses;
  std::vector<results::CurveName> names;

  results::CurveStyles styles() const { return {lineTypes, colours, thicknesses, names}; }
};

// ncurves straight curves of npts points from x0 at depth 0 to x1 at depth `depth`.
inline Curves straight_curves(int ncurves, int npts, float x0, float x1, float depth) {
  Curves c;
  c.npts = npts;
  c.ncurves = ncurves;
  for (int n = 1; n <= ncurves; ++n) {
    for (int j = 0; j < npts; ++j) {
      const float t = npts > 1 ? static_cast<float>(j) / static_cast<float>(npts - 1) : 0.0f;
      c.x.push_back(x0 + (x1 - x0) * t);
      c.y.push_back(depth * t);
    }
    c.lineTypes.push_back(0);
    c.colours.push_back(graphics::RgbValue(40 * n, 0, 200));
    c.thicknesses.push_back(1);
    c.names.push_back(results::CurveName::from("Section " + std::to_string(n)));
  }
  return c;
}

}  // namespace results_test

// The capacity-against-depth chart of the results page on the recording screen: its place on
// the page, its ranges, soil bands, design-load line and the legend column.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model_digest.h"
#include "results_fixture.h"

namespace results_test {
namespace {

class PageChart : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    // As a chart before this one leaves it.
    graphics::WGrTextPlacement(0, 0.0f);
  }
  void chart_count(int n) { project().RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = n; }
  void draw(const Curves& c, int item, int s) {
    results::PLOTFUNDARADATA(project(), c.x, c.y, c.npts, c.ncurves, item, s, c.styles());
  }
  std::vector<const graphics_test::Recorded*> shaded() {
    return rec().all(Device::screen, graphics::op::shaded_polygon);
  }
};

// N charts and the legend column share the page in N + 1 slots.
TEST_F(PageChart, ChartsAndTheLegendColumnShareThePage) {
  struct Case {
    int N, s;
    float x1, x2, column;
  };
  const Case cases[] = {{1, 1, 0.045f, 0.48f, 0.5f},          {2, 1, 0.045f, 0.31333f, 0.66667f},
                        {2, 2, 0.37833f, 0.64667f, 0.66667f}, {3, 1, 0.045f, 0.23f, 0.75f},
                        {3, 2, 0.295f, 0.48f, 0.75f},         {3, 3, 0.545f, 0.73f, 0.75f}};
  const Curves c = straight_curves(2, 11, 0.0f, 1000.0f, 20.0f);
  for (const Case& k : cases) {
    SCOPED_TRACE("N " + std::to_string(k.N) + " s " + std::to_string(k.s));
    chart_count(k.N);
    forget_texts();
    draw(c, 5, k.s);
    EXPECT_NEAR(cs().areaX1, k.x1, 1e-5f);
    EXPECT_NEAR(cs().areaX2, k.x2, 1e-5f);
    EXPECT_FLOAT_EQ(cs().areaY1, 0.075f);
    EXPECT_FLOAT_EQ(cs().areaY2, 0.95f);
    const DrawnText* pile_id = drawn("Pile ID");
    if (k.s < k.N) {
      EXPECT_EQ(pile_id, nullptr);
      continue;
    }
    ASSERT_NE(pile_id, nullptr);
    EXPECT_NEAR(pile_id->x, device(k.column, 0.965f).first, 0.6f);
    EXPECT_NEAR(pile_id->y, device(k.column, 0.965f).second, 0.6f);
  }
  // Left-justified upright text and black on return.
  EXPECT_EQ(graphics::text_state().justification, 0);
  EXPECT_FLOAT_EQ(graphics::text_state().textAngle, 0.0f);
  EXPECT_EQ(gs().currentColour.rgb, 0);
}

// The x axis and the title from the extremes of the finite values; depth from 0 down to the
// deepest point, or 0 to 1 without one.
TEST_F(PageChart, RangesAndTitleFromTheFiniteValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> x, y;
    int npts, ncurves;
    float tick0, tick5, ymax;
    const char* title;  // nullptr: no title drawn
  };
  const Case cases[] = {
      {"all 100", {100, 100, 100}, {0, 5, 10}, 3, 1, 80.0f, 130.0f, 10.0f, "Min: 100.0  Max: 100.0"},
      {"all zero", {0, 0}, {0, 4}, 2, 1, -1.0f, 1.5f, 4.0f, "Min: 0.0  Max: 0.0"},
      {"all -50", {-50, -50}, {0, 4}, 2, 1, -65.0f, -40.0f, 4.0f, "Min: -50.0  Max: -50.0"},
      {"15 to 112, second pass", {15, 112}, {0, 4}, 2, 1, 0.0f, 125.0f, 4.0f, "Min: 15.0  Max: 112.0"},
      {"two curves", {0, 600, 20, 1234}, {0, 8, 0, 9}, 2, 2, 0.0f, 1250.0f, 9.0f, "Min: 0.0  Max: 1234.0"},
      {"too wide for the title", {0, 1e8f}, {0, 4}, 2, 1, 0.0f, 1e8f, 4.0f, "Min: 0.0  Max: **********"},
      {"non-finite values are missing", {nan, 10, inf, 20, -inf}, {0, 1, 2, nan, 4}, 5, 1, 10.0f, 20.0f, 4.0f,
       "Min: 10.0  Max: 20.0"},
      {"no finite value", {nan, inf}, {nan, nan}, 2, 1, -1.0f, 1.5f, 1.0f, nullptr},
      {"no curve", {}, {}, 5, 0, -1.0f, 1.5f, 1.0f, nullptr},
      {"no point", {}, {}, 0, 3, -1.0f, 1.5f, 1.0f, nullptr},
      {"depths all at 0", {1, 2}, {0, 0}, 2, 1, 1.0f, 2.0f, 1.0f, "Min: 1.0  Max: 2.0"},
  };
  chart_count(2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    forget_texts();
    Curves c = straight_curves(k.ncurves, k.npts, 0.0f, 1.0f, 1.0f);
    c.x = k.x;
    c.y = k.y;
    draw(c, 5, 1);
    EXPECT_FLOAT_EQ(cs().unitX1, k.tick0);
    EXPECT_FLOAT_EQ(cs().unitX2, k.tick5);
    EXPECT_FLOAT_EQ(cs().unitY1, k.ymax);
    EXPECT_FLOAT_EQ(cs().unitY2, 0.0f);
    bool titled = false;
    for (const DrawnText* d : screen_texts()) titled = titled || d->text.rfind("Min:", 0) == 0;
    if (k.title == nullptr) {
      EXPECT_FALSE(titled);
    } else {
      EXPECT_NE(drawn(k.title), nullptr);
    }
  }
  // Extremes at the ends of single precision still give a finite axis of some width.
  forget_texts();
  Curves huge = straight_curves(1, 2, 0.0f, 1.0f, 1.0f);
  huge.x = {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  draw(huge, 5, 1);
  EXPECT_TRUE(std::isfinite(cs().unitX1) && std::isfinite(cs().unitX2));
  EXPECT_LT(cs().unitX1, cs().unitX2);
  huge.x = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  draw(huge, 5, 1);
  EXPECT_TRUE(std::isfinite(cs().unitX1) && std::isfinite(cs().unitX2));
  EXPECT_LT(cs().unitX1, cs().unitX2);
}

// Bands from the top down to the longest pile analysed: whole above it, cut at it, none below;
// a null material, and a material index naming nothing, white. The input is left as it was.
TEST_F(PageChart, SoilBandsCutAtTheLongestPileAndNullMaterialWhite) {
  model::ProjectModel& p = project();
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
  set.NUMMATERIALS = 2;
  set.MATERIALCOLOUR[1] = graphics::RgbValue(200, 150, 100);
  set.MODELNUMBER[1] = 101;
  set.MATERIALCOLOUR[2] = graphics::RgbValue(10, 20, 30);
  set.MODELNUMBER[2] = 100;
  model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  soil.NUMLAYERS = 5;
  const int materials[] = {1, 2, 37, 1, 1};
  for (int l = 1; l <= 5; ++l) {
    soil.LAYERMATERIAL[l] = materials[l - 1];
    soil.LAYERTHICKNESS[l] = 5.0;
  }
  // The charts read the longest pile analysed, never the length being typed in.
  p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 12.0;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 30.0;
  chart_count(1);
  const std::uint64_t before = fundara_test::model_digest(p);

  const Curves c = straight_curves(1, 13, 0.0f, 2000.0f, 12.0f);
  draw(c, 5, 1);
  const auto bands = shaded();
  ASSERT_EQ(bands.size(), 3u);
  const int white = graphics::RgbValue(255, 255, 255);
  const struct {
    float top, bottom;
    int colour;
  } expected[] = {{0.0f, 5.0f, graphics::RgbValue(200, 150, 100)}, {5.0f, 10.0f, white}, {10.0f, 12.0f, white}};
  for (std::size_t b = 0; b < bands.size(); ++b) {
    SCOPED_TRACE("band " + std::to_string(b + 1));
    const graphics_test::Recorded& r = *bands[b];
    ASSERT_EQ(r.xs.size(), 4u);
    for (const int colour : r.pointColour) EXPECT_EQ(colour, expected[b].colour);
    const auto [left, top] = chart_point(0.0f, expected[b].top);
    const auto [right, bottom] = chart_point(2500.0f, expected[b].bottom);
    EXPECT_NEAR(std::min(r.xs[0], r.xs[2]), left, 0.6f);
    EXPECT_NEAR(std::max(r.xs[0], r.xs[2]), right, 0.6f);
    EXPECT_NEAR(std::min(r.ys[0], r.ys[1]), std::min(top, bottom), 0.6f);
    EXPECT_NEAR(std::max(r.ys[0], r.ys[1]), std::max(top, bottom), 0.6f);
  }
  EXPECT_EQ(fundara_test::model_digest(p), before);

  // Thicknesses a file may hold: what shows of them on the depth axis is drawn, never a trap.
  soil.LAYERTHICKNESS[2] = std::numeric_limits<double>::quiet_NaN();
  soil.LAYERTHICKNESS[1] = 1e308;
  p.ANALYSISOPTIONS.ANALYSISMAXLENGTH = 1e308;
  rec().clear();
  draw(c, 5, 1);
  ASSERT_EQ(shaded().size(), 1u);  // the first layer, down to the deepest point charted
  EXPECT_NEAR(std::min(shaded()[0]->ys[0], shaded()[0]->ys[1]), chart_point(0.0f, 12.0f).second, 0.6f);
  soil.NUMLAYERS = 1000;
  soil.LAYERTHICKNESS[1] = -3.0;
  rec().clear();
  draw(c, 5, 1);
  // The negative layer shows nothing; the one of no known thickness runs on to the longest pile.
  ASSERT_EQ(shaded().size(), 1u);
  EXPECT_EQ(shaded()[0]->pointColour[0], white);
}

// The line at the factored load from depth 0 to the deepest point, labelled upwards beside it,
// only strictly inside the axis and with the design action displayed.
TEST_F(PageChart, DesignLoadLineInsideTheAxisOnlyAndWhenDisplayed) {
  model::DesignFactors& f = project().DESIGNFACTORS;
  f.STANDARD = 1;
  project().ANALYSISOPTIONS.UNITFLAG = 1;
  chart_count(2);
  const Curves c = straight_curves(1, 11, 0.0f, 1234.0f, 16.0f);  // ticks 0 .. 1250
  struct Case {
    double load;
    int action;
    bool line;
  };
  const Case cases[] = {{1000.0, 1, true},  {0.0, 1, false},    {-5.0, 1, false}, {1250.0, 1, false},
                        {1300.0, 1, false}, {1000.0, 0, false}, {std::nan(""), 1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE("load " + std::to_string(k.load) + " action " + std::to_string(k.action));
    f.COMPRESSIONLOAD1 = k.load;
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.DESIGNACTION = k.action;
    forget_texts();
    draw(c, 8, 1);  // "Qa (kN)": the compression line
    const int red = graphics::RgbValue(191, 0, 0);
    std::vector<const graphics_test::Recorded*> lines;
    for (const auto* r : rec().all(Device::screen, graphics::op::line)) {
      if (r->currentColour.rgb == red) lines.push_back(r);
    }
    const DrawnText* label = drawn("Design Compression (kN) - 1000.00");
    if (!k.line) {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(label, nullptr);
      continue;
    }
    ASSERT_FALSE(lines.empty());
    int x_min = 1 << 30, x_max = -(1 << 30), y_min = 1 << 30, y_max = -(1 << 30);
    for (const auto* r : lines) {
      EXPECT_EQ(r->lineType, 4);
      for (int e = 1; e <= 2; ++e) {
        x_min = std::min(x_min, r->p.ix[e]);
        x_max = std::max(x_max, r->p.ix[e]);
        y_min = std::min(y_min, r->p.iy[e]);
        y_max = std::max(y_max, r->p.iy[e]);
      }
    }
    const auto [x, top] = chart_point(1000.0f, 0.0f);
    const auto [x_bottom, bottom] = chart_point(1000.0f, 16.0f);
    EXPECT_NEAR(x_min, x, 1.0f);
    EXPECT_NEAR(x_max, x_bottom, 1.0f);
    EXPECT_NEAR(y_min, std::min(top, bottom), 1.5f);
    EXPECT_NEAR(y_max, std::max(top, bottom), 1.5f);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->angle, 90.0f);
    EXPECT_EQ(label->rgb, 0);
    const auto [lx, ly] = chart_point(1100.0f, 12.0f);
    EXPECT_NEAR(label->x, lx, 0.6f);
    EXPECT_NEAR(label->y, ly, 0.6f);
  }
}

// The column after the last chart: the legend, the tabulated section and the design code with
// its factors, every text black but the heading "Design Code:".
class LegendColumn : public PageChart {
 protected:
  void SetUp() override {
    PageChart::SetUp();
    model::DesignFactors& f = project().DESIGNFACTORS;
    f.SHAFTFACTOR1 = 1.11;
    f.BASEFACTOR1 = 1.22;
    f.TOTALFACTOR1 = 1.33;
    f.TENSIONFACTOR1 = 1.44;
    f.SHAFTFACTOR2 = 2.11;
    f.BASEFACTOR2 = 2.22;
    f.TOTALFACTOR2 = 2.33;
    f.TENSIONFACTOR2 = 2.44;
    f.MODELFACTOR = 1.55;
    project().PILESECTIONTABLE.NUMSECTIONS = 3;
    project().PILESECTIONTABLE.SECTIONNAME[2] = "Tabulated pipe";
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 2;
    chart_count(1);
  }
  // The texts after the heading, in order.
  std::vector<std::string> design_code_texts() const {
    std::vector<std::string> out;
    bool after = false;
    for (const DrawnText* d : screen_texts()) {
      if (after) out.push_back(d->text);
      after = after || d->text == "Design Code:";
    }
    return out;
  }
};

TEST_F(LegendColumn, DesignCodeAndFactorsOfEachStandard) {
  using Texts = std::vector<std::string>;
  // Label, Greek letter ("f" phi, "g" gamma), subscript, value; the DA1-C2 lines show gamma t
  // the total-resistance factor and gamma st the tensile factor.
  const struct {
    int standard;
    Texts texts;
  } cases[] = {
      {1,
       {"Working Load Design Method", "Partial Safety Factor, Fs = 1.11", "Partial Safety Factor, Fb = 1.22",
        "Partial Safety Factor, Ft = 1.33", "Partial Safety Factor, Fst = 1.44"}},
      {2,
       {"AASHTO", "Resistance Factor, ", "f", "s", " = 1.11", "Resistance Factor, ", "f", "b", " = 1.22",
        "Resistance Factor, ", "f", "ug", " = 1.44"}},
      {3,
       {"Eurocode 7 - UK Annex (DA1)",
        "Partial Factor (DA1 C1), ", "g", "s", " = 1.11", "Partial Factor (DA1 C1), ", "g", "b", " = 1.22",
        "Partial Factor (DA1 C1), ", "g", "t", " = 1.33", "Partial Factor (DA1 C1), ", "g", "st", " = 1.44",
        "Partial Factor (DA1 C2), ", "g", "s", " = 2.11", "Partial Factor (DA1 C2), ", "g", "b", " = 2.22",
        "Partial Factor (DA1 C2), ", "g", "t", " = 2.33", "Partial Factor (DA1 C2), ", "g", "st", " = 2.44",
        "Model Factor, ", "g", "Rd", " = 1.55"}},
      {4,
       {"Design Code: Eurocode 7 (Others)", "Partial Factor, ", "g", "s", " = 1.11", "Partial Factor, ", "g", "b",
        " = 1.22", "Partial Factor, ", "g", "t", " = 1.33", "Partial Factor, ", "g", "st", " = 1.44",
        "Model Factor, ", "g", "Rd", " = 1.55"}},
      {5,
       {"Design Code: AS 2159 - 2009", "Geotechnical Reduction Factor, ", "f", "gc", " = 1.11",
        "Geotechnical Reduction Factor, ", "f", "gt", " = 1.44"}},
      {6,
       {"Design Code: Eurocode 7 Singapore Annex", "Partial Factor, ", "g", "s", " = 1.11", "Partial Factor, ", "g",
        "b", " = 1.22", "Partial Factor, ", "g", "t", " = 1.33", "Partial Factor, ", "g", "st", " = 1.44",
        "Model Factor, ", "g", "Rd", " = 1.55"}},
      {7,
       {"Design Code: Eurocode 7 Malaysia Annex", "Partial Factor, ", "g", "s", " = 1.11", "Partial Factor, ", "g",
        "b", " = 1.22", "Partial Factor, ", "g", "t", " = 1.33", "Partial Factor, ", "g", "st", " = 1.44",
        "Model Factor, ", "g", "Rd", " = 1.55"}},
      {8, {}},
      {0, {}},  // a standard below 1: working load design's lines (below)
  };
  const Curves c = straight_curves(2, 5, 0.0f, 100.0f, 10.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE("standard " + std::to_string(k.standard));
    project().DESIGNFACTORS.STANDARD = k.standard;
    forget_texts();
    draw(c, 1, 1);
    EXPECT_EQ(design_code_texts(), k.standard == 0 ? cases[0].texts : k.texts);
    for (const DrawnText* d : screen_texts()) {
      const bool greek = d->text == "f" || d->text == "g";
      EXPECT_EQ(d->family == 4, greek) << d->text;  // the Greek face for the letters alone
    }
  }
}

// A selected section kept from a project with more sections names section 1, never a stale
// name beyond the count.
TEST_F(LegendColumn, ASelectedSectionBeyondTheCountNamesSectionOne) {
  project().PILESECTIONTABLE.NUMSECTIONS = 2;
  project().PILESECTIONTABLE.SECTIONNAME[1] = "First pile";
  project().PILESECTIONTABLE.SECTIONNAME[5] = "Stale pile";
  project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = 5;
  Curves c = straight_curves(2, 3, 0.0f, 100.0f, 10.0f);
  draw(c, 1, 1);
  const DrawnText* named = drawn("First pile");
  ASSERT_NE(named, nullptr);
  EXPECT_NEAR(named->y, device(0.5f, 0.11f).second, 0.6f);
  EXPECT_EQ(drawn("Stale pile"), nullptr);
}

TEST_F(LegendColumn, NamesTheCurvesAndTheTabulatedSectionInBlack) {
  project().DESIGNFACTORS.STANDARD = 3;
  Curves c = straight_curves(3, 3, 0.0f, 100.0f, 10.0f);
  draw(c, 1, 1);
  const float x0 = 0.5f;
  for (const char* text : {"Pile ID", "Selected Pile ID for Tabulated Results", "Design Code:"}) {
    const DrawnText* d = drawn(text);
    ASSERT_NE(d, nullptr) << text;
    EXPECT_EQ(d->style & 1, 1) << text;  // headings bold
    EXPECT_NEAR(d->x, device(x0, 0.5f).first, 0.6f) << text;
  }
  EXPECT_EQ(drawn("Design Code:")->rgb, graphics::RgbValue(0, 0, 255));
  const DrawnText* tabulated = drawn("Tabulated pipe");
  ASSERT_NE(tabulated, nullptr);
  EXPECT_NEAR(tabulated->y, device(x0, 0.11f).second, 0.6f);
  for (int n = 1; n <= 3; ++n) {
    const DrawnText* name = drawn("Section " + std::to_string(n));
    ASSERT_NE(name, nullptr) << n;
    EXPECT_NEAR(name->y, device(x0, 0.925f - static_cast<float>(n - 1) / 34.0f).second, 0.6f);
  }
  for (const DrawnText* d : screen_texts()) {
    if (d->x >= device(x0, 0.5f).first - 0.6f && d->text != "Design Code:") {
      EXPECT_EQ(d->rgb, 0) << d->text;
    }
  }
  // A larger text takes the pieces of a factor line further apart with it.
  const float model_value_at_10 = texts_.back().x;
  project().RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = 20;
  forget_texts();
  draw(c, 1, 1);
  EXPECT_EQ(texts_.back().text, " = 1.55");
  EXPECT_NEAR(texts_.back().x - device(x0, 0.5f).first, 2.0f * (model_value_at_10 - device(x0, 0.5f).first), 1.0f);
}

}  // namespace
}  // namespace results_test

namespace results_test {
namespace {

// Codes and counts any int32 may hold (a file, or a caller's slip), and values a file may hold:
// every routine draws something sensible, never a trap, and leaves finite chart units.
TEST_F(PageChart, AnyCodeOrValueDrawsWithinFiniteUnits) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Curves c = straight_curves(3, 4, 0.0f, 1.0f, 1.0f);
  c.x = {nan, 1e38f, -1e38f, std::numeric_limits<float>::infinity(), 1, 2, 3, 4, 5, 6, 7, 8};
  c.y = {0, 1e38f, nan, -5, 0, 1, 2, 3, 0, 1, 2, 3};
  c.lineTypes = {kMin, kMax, -1};
  c.colours = {kMin, kMax, -1};
  c.thicknesses = {kMin, kMax, 0};
  project().DESIGNFACTORS.COMPRESSIONLOAD1 = 1e308;
  project().DESIGNFACTORS.TENSIONLOAD1 = 5e-324;
  project().ANALYSISOPTIONS.UNITFLAG = kMin;
  project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = kMin;
  const int codes[] = {kMin, -1, 0, 1, 8, 11, kMax};
  for (const int standard : {kMin, 3, 5, kMax}) {
    project().DESIGNFACTORS.STANDARD = standard;
    for (const int code : codes) {
      SCOPED_TRACE("standard " + std::to_string(standard) + " code " + std::to_string(code));
      chart_count(code);
      results::PLOTFUNDARADATA(project(), c.x, c.y, c.npts, c.ncurves, code, code, c.styles());
      results::PLOTFUNDARADATA(project(), c.x, c.y, kMax, kMax, code, 1, c.styles());
      results::PLOTFUNDARADATAPIPESECTION(project(), c.x, c.y, c.npts, kMin, code, code, c.styles());
      results::PLOTFUNDARADATAHARDCOPY(project(), c.x, c.y, kMax, code, code, code, code, code, code);
      results::PLOTFUNDARADATAPIPESECTIONHARDCOPY(project(), c.x, c.y, c.npts, code, code, code, code, code, code);
      EXPECT_TRUE(std::isfinite(cs().unitX1) && std::isfinite(cs().unitX2) && std::isfinite(cs().unitY1));
      EXPECT_LT(cs().unitX1, cs().unitX2);
      EXPECT_GT(cs().unitY1, cs().unitY2);
    }
  }
}

}  // namespace
}  // namespace results_test

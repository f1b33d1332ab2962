// The CPT plots' numbers: what each item plots per point, the x scale rules, and the five
// panel ranges from the data and from the stored maxima.

#include "cpt_plot/plot_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpt_plot/data_table.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace {

using capacity::CptWork;
using cpt::CptScale;
using U = model::UnitConstants;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kSentinel = -777.0f;

// Three points with distinct values in every array an item reads.
std::unique_ptr<CptWork> three_points() {
  auto w = capacity::make_cpt_work();
  w->settings.n = 3;
  for (int i = 1; i <= 3; ++i) {
    w->depth[i] = i;
    w->raw_qc[i] = 2.0 * i;  // the stored values, project units
    w->raw_fs[i] = 20.0 * i;
    w->raw_u2[i] = 100.0 * i;
    w->qc[i] = w->raw_qc[i];  // averaged, SI
    w->fs[i] = w->raw_fs[i];
    w->u2[i] = w->raw_u2[i];
    w->qt[i] = 1.0 * i;
    w->rf[i] = 0.5 * i;
    w->sigma_v[i] = 18.0 * i;
    w->qt1[i] = 40.0 + i;
    w->ic[i] = 1.5 + 0.25 * i;
    w->sbtn[i] = 3 + i;
    w->vs[i] = 150.0 + i;
    w->spt_n60[i] = 10 * i;
    w->gamma[i] = 17.0 + i;
    w->permeability[i] = 1e-6 * i;
    w->phi[i] = 30.0 + i;
    w->pl1[i] = 0.1 * i;
    w->lpi1[i] = 1.0 * i;
  }
  return w;
}

std::vector<float> plot(const CptWork& w, std::int32_t n, std::int32_t item, std::int32_t units) {
  auto x = std::make_unique<cpt::CptPlotValues>();
  x->fill(kSentinel);
  cpt::CALCULATECPTPLOTDATA(w, *x, n, item, units);
  return {x->begin(), x->begin() + 4};
}

std::vector<float> singles(std::initializer_list<double> values) {
  std::vector<float> v;
  for (const double d : values) v.push_back(static_cast<float>(d));
  return v;
}

TEST(CptPlotData, ItemValuesPerPoint) {
  auto w = three_points();
  // Measured items: the stored value where the averaged SI value passes its test, else 0.
  w->qc[1] = -0.01;  // averaged negative: 0 although the stored value is positive
  w->raw_qc[2] = -3.0;  // stored negative, averaged not: the stored value stays
  w->u2[1] = -1000.0;   // the limit itself passes
  w->u2[2] = -1000.5;
  constexpr int si = model::kUnitsSI, en = model::kUnitsEnglish;
  struct Case {
    const char* what;
    std::int32_t n, item, units;
    std::vector<float> expected;  // x(1) .. x(3), then the untouched x(4)
  };
  const float s = kSentinel;
  const std::vector<Case> cases = {
      {"n of 0 writes nothing", 0, 1, si, {s, s, s, s}},
      {"negative n", -4, 4, si, {s, s, s, s}},
      {"item 0", 3, 0, si, {s, s, s, s}},
      {"negative item", 3, -2, si, {s, s, s, s}},
      {"item 66", 3, 66, si, {s, s, s, s}},
      {"qc", 3, 1, si, {0, -3, 6, s}},
      {"fs", 3, 2, si, {20, 40, 60, s}},
      {"u2 at and below -1000 kPa", 3, 3, si, {100, 0, 300, s}},
      {"qc stored tsf unchanged", 3, 1, en, {0, -3, 6, s}},
      {"u2 stored psi unchanged", 3, 3, en, {100, 0, 300, s}},
      {"qt in tsf", 3, 4, en, singles({1 / U::mpa_per_tsf, 2 / U::mpa_per_tsf, 3 / U::mpa_per_tsf, s})},
      {"Sv in psf", 2, 6, en, singles({18 / U::kpa_per_psf, 36 / U::kpa_per_psf, s, s})},
      {"Vs in ft/s", 1, 15, en, singles({151 / U::m_per_ft, s, s, s})},
      {"Gamma in pcf", 1, 17, en, singles({18 / U::knm3_per_pcf, s, s, s})},
      {"K in ft/s", 1, 19, en, singles({1e-6 / U::m_per_ft, s, s, s})},
      {"SBTn as a real", 3, 14, en, {4, 5, 6, s}},
      {"SPT-N60 as a real", 3, 16, si, {10, 20, 30, s}},
      {"PL in percent", 2, 55, si, singles({10, 20, s, s})},
      {"sum to the bottom", 3, 56, si, {6, 5, 3, s}},
      {"an array nothing fills", 3, 44, en, {0, 0, 0, s}},
  };
  for (const Case& c : cases) EXPECT_EQ(plot(*w, c.n, c.item, c.units), c.expected) << c.what;

  // The items without a unit are the same numbers in both systems.
  for (const int item : {5, 9, 10, 11, 12, 13, 14, 16, 20, 21, 22, 23, 25, 26})
    EXPECT_EQ(plot(*w, 3, item, si), plot(*w, 3, item, en)) << item;
}

// A value without a number, or one beyond single precision, is a missing point (NaN), and
// never narrows to a float out of range.
TEST(CptPlotData, ValuesWithoutANumberAreMissingPoints) {
  auto w = three_points();
  w->qt[1] = std::numeric_limits<double>::quiet_NaN();
  w->qt[2] = std::numeric_limits<double>::infinity();
  w->qt[3] = 1e300;
  const std::vector<float> x = plot(*w, 3, 4, model::kUnitsSI);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(x[static_cast<std::size_t>(i)])) << i + 1;
  w->qc[2] = std::numeric_limits<double>::quiet_NaN();  // no averaged value: the measured test fails
  EXPECT_EQ(plot(*w, 3, 1, model::kUnitsSI)[1], 0.0f);
}

std::optional<std::vector<float>> scale(std::int32_t item, float m) {
  CptScale block;
  block.fill(kSentinel);
  cpt::CALCULATEUSERXSCALECPT(item, m, block);
  if (block[1] == kSentinel && block[6] == kSentinel) return std::nullopt;
  return std::vector<float>(block.begin(), block.end());
}

std::vector<float> steps(float top) {
  std::vector<float> v;
  for (int k = 0; k <= 5; ++k) v.push_back(top * static_cast<float>(k) / 5.0f);
  return v;
}

TEST(CptPlotScales, RulesByFamily) {
  const auto none = std::nullopt;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::int32_t item;
    float m;
    std::optional<std::vector<float>> expected;
  };
  const std::vector<Case> cases = {
      // tens
      {1, 5.0f, steps(5)}, {1, -40.0f, steps(5)}, {4, 5.0001f, steps(10)}, {20, 100.0f, steps(100)},
      {1, 100.5f, steps(200)}, {44, 500.0f, steps(500)}, {1, 500.01f, steps(1000)},
      {59, 1e6f, steps(1000)}, {1, inf, steps(1000)}, {1, kNaN, none},
      // hundreds
      {2, 100.0f, steps(100)}, {3, 100.01f, steps(200)}, {12, 50000.0f, steps(50000)},
      {27, 50000.5f, none}, {6, 0.0f, none}, {60, -3.0f, none}, {2, -3.4028235e38f, none},
      {8, 300.00003f, steps(400)}, {2, kNaN, none},
      // ratio, counts
      {5, 5.0f, steps(5)}, {10, 5.01f, steps(10)}, {5, -1.0f, steps(5)},
      {16, 20.0f, steps(20)}, {23, 90.5f, steps(100)}, {16, 100.01f, none}, {23, -1.0f, steps(20)},
      // small ratios
      {21, 0.999f, steps(1)}, {22, 1.0f, steps(2.5f)}, {25, 7.5f, steps(7.5f)},
      {26, 12.6f, steps(15)}, {29, 30.0f, steps(30)}, {64, 30.01f, steps(100)}, {21, 60000.0f, none},
      // strength
      {24, 25.0f, steps(25)}, {24, 25.01f, steps(50)}, {24, 5000.01f, none}, {24, 0.0f, none},
      // fixed scales, whatever the maximum
      {11, kNaN, std::vector<float>{0, 1, 2, 3, 4, 5}},
      {17, 900.0f, std::vector<float>{0, 5, 10, 15, 20, 25}},
      {19, -2.0f, std::vector<float>{1e-10f, 1e-8f, 1e-6f, 1e-4f, 1e-2f, 1.0f}},
      {61, 3.0f, std::vector<float>{-0.4f, 0.0f, 0.4f, 0.8f, 1.2f, 1.6f}},
      {33, 9.0f, steps(0.25f)}, {46, 9.0f, steps(0.5f)}, {43, 9.0f, steps(2.5f)}, {55, 9.0f, steps(100)},
      {30, 200.0f, steps(200)}, {45, 200.5f, steps(250)}, {45, kNaN, none},
      {56, 0.1f, steps(0.1f)}, {56, 0.11f, steps(0.5f)}, {56, 20.0f, steps(20)}, {56, 21.0f, steps(25)},
      // automatic: the axis ends at the maximum itself
      {13, 0.83f, std::vector<float>{0, 50, 100, 150, 200, 0.83f}},
      {0, -3.4028235e38f, std::vector<float>{0, 50, 100, 150, 200, -3.4028235e38f}},
      {66, 7.0f, std::vector<float>{0, 50, 100, 150, 200, 7.0f}}, {13, inf, none}, {14, kNaN, none},
  };
  for (const Case& c : cases) EXPECT_EQ(scale(c.item, c.m), c.expected) << "item " << c.item << ", M " << c.m;
}

class CptPlotRanges : public ::testing::Test {
 protected:
  void SetUp() override { cpt::reset_cpt_plot_blocks(); }
  void TearDown() override { cpt::reset_cpt_plot_blocks(); }
  model::CptPlotLayout layout{};
};

// A rule with no result takes the block's previous scale: the panel before's, the call
// before's, or all 0 on first use. The SBTn panel is 0 to 9 whatever, and a typed minimum does
// not survive.
TEST_F(CptPlotRanges, FromTheStoredMaxima) {
  const cpt::CptPlotItems items = {2, 6, 14, 24, 1};
  layout.XMIN = {3, 3, 3, 3, 3};
  layout.XMAX = {0, 250, 0.5, 6000, 1e300};
  cpt::UPDATEMAXMINXDATA(items, model::kUnitsSI, layout);
  const model::Array<double, 5> first_min = {0, 0, 0, 0, 0};
  // Panel 4's strength rule has no result above 5000: it keeps the block of panel 3, whose SBTn
  // rule ended at the typed 0.5 before the panel was set to 0 to 9.
  const model::Array<double, 5> first_max = {0, 300, 9, 0.5, 1000};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(layout.XMIN[k], first_min[k]) << k;
    EXPECT_EQ(layout.XMAX[k], first_max[k]) << k;
  }
  // Again: panel 1's no result now keeps panel 5's scale of the call before.
  layout.XMAX[1] = std::numeric_limits<double>::quiet_NaN();
  cpt::UPDATEMAXMINXDATA(items, model::kUnitsSI, layout);
  EXPECT_EQ(layout.XMAX[1], 1000.0);
  EXPECT_EQ(layout.XMAX[2], 300.0);
}

TEST_F(CptPlotRanges, FromTheData) {
  auto w = three_points();
  w->qt[2] = std::numeric_limits<double>::quiet_NaN();  // missing: not the maximum
  w->qt[3] = 0.9;
  w->n_exponent[1] = 0.52, w->n_exponent[2] = 0.83, w->n_exponent[3] = 0.7;
  const cpt::CptPlotItems items = {4, 13, 14, 19, 2};
  cpt::CALCULATEMAXMINXDATA(items, model::kUnitsSI, *w, layout);
  const std::vector<std::pair<double, double>> expected = {
      {0, 5}, {0, static_cast<float>(0.83)}, {0, 9}, {static_cast<float>(1e-10), 1}, {0, 100}};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(layout.XMIN[k], expected[static_cast<std::size_t>(k - 1)].first) << k;
    EXPECT_EQ(layout.XMAX[k], expected[static_cast<std::size_t>(k - 1)].second) << k;
  }
  // No points: the automatic item ends at the lowest single-precision number; the hundreds rule
  // gives no result, so fs keeps the permeability scale of the panel before.
  w->settings.n = 0;
  cpt::CALCULATEMAXMINXDATA(items, model::kUnitsSI, *w, layout);
  EXPECT_EQ(layout.XMAX[2], -3.4028235e38f);
  EXPECT_EQ(layout.XMIN[5], static_cast<float>(1e-10));
  EXPECT_EQ(layout.XMAX[5], 1.0);
}

// The CPT views' interpretation: a stored CPT interpreted, its record left as it was, and
// the five ranges from its values; a record the store does not hold leaves nothing to show.
TEST_F(CptPlotRanges, AfterAnInterpretation) {
  auto project = model::make_project_model();
  model::CptStore& store = project->CPTSTORE;
  store.NUMCPT = 2;
  const double depth[] = {1, 2, 3}, qc[] = {2, 7.2, 4}, fs[] = {30, 180, 50}, u2[] = {10, 350, -5};
  for (const int c : {1, 2}) {
    store.CPTPOINTCOUNT[c] = 3;
    for (int i = 1; i <= 3; ++i) {
      store.CPTDEPTH[c][i] = depth[i - 1] * c;
      store.CPTQC[c][i] = qc[i - 1];
      store.CPTFS[c][i] = fs[i - 1];
      store.CPTU2[c][i] = u2[i - 1];
    }
    store.CPTAREARATIO[c] = 0.8, store.CPTSOILWEIGHT[c] = 19, store.CPTWATERWEIGHT[c] = 9.81;
    store.CPTNKT[c] = 14, store.CPTATMPRESSURE[c] = 100, store.CPTAVERAGING[c] = 1;
  }
  project->CPTPLOTCOLUMNS = {1, 2, 3, 4, 5};
  auto w = capacity::make_cpt_work();
  store.CPTDERIVED1[2].fill(-1.0);
  ASSERT_EQ(cpt::interpret_cpt_for_display(*project, 2, model::kUnitsSI, *w), capacity::CptStatus::ok);
  EXPECT_EQ(w->settings.n, 3);
  EXPECT_EQ(w->depth[3], 6.0);
  EXPECT_NEAR(w->qt[2], 7.2 + 350 * 0.2 / 1000, 1e-12);
  EXPECT_EQ(store.CPTDERIVED1[2][2], -1.0);  // the views leave the record's qt as it was
  // qc 7.2 MPa, fs 180 kPa, u2 350 kPa, qt 7.27 MPa, Rf at most 2.5 %.
  const model::Array<double, 5> tops = {10, 200, 400, 10, 5};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(project->CPTPLOTLAYOUT.XMIN[k], 0.0) << k;
    EXPECT_EQ(project->CPTPLOTLAYOUT.XMAX[k], tops[k]) << k;
  }

  project->CPTPLOTCOLUMNS = {13, 1, 1, 1, 1};
  EXPECT_EQ(cpt::interpret_cpt_for_display(*project, 3, model::kUnitsSI, *w), capacity::CptStatus::bad_record_number);
  EXPECT_EQ(w->settings.n, 0);
  EXPECT_EQ(project->CPTPLOTLAYOUT.XMAX[1], -3.4028235e38f);
  EXPECT_EQ(project->CPTPLOTLAYOUT.XMAX[2], 5.0);
}

// What the charts are given: a range they can divide by and take logarithms of, and only the
// points strictly inside it, below the ground surface.
TEST(CptPlotDrawing, RangesAndShownPoints) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Case {
    double low, high;
    bool log;
    double drawn_low, drawn_high;
  };
  for (const Case& c : std::vector<Case>{
           {0, 100, false, 0, 100},
           {0, 0, false, 0, 1},                 // no result on first use
           {0, -3.4028235e38, false, 0, 1},     // an automatic scale over no points
           {5, 5, false, 5, 10},                // minimum not below the maximum
           {-20, -30, false, -20, 0},
           {nan, inf, false, 0, 1},
           {1e-10, 1, true, 1e-10, 1},
           {0, 1, true, 1e-10, 1},              // no logarithm of 0
           {-1, 0, true, 1e-10, 1},
           {0.5, 0.5, true, 0.5, 0.5e10},
       }) {
    const cpt::CptXRange r = cpt::drawable_x_range(c.low, c.high, c.log);
    EXPECT_EQ(r.low, c.drawn_low) << c.low << " " << c.high << " " << c.log;
    EXPECT_EQ(r.high, c.drawn_high) << c.low << " " << c.high << " " << c.log;
  }
  EXPECT_TRUE(cpt::cpt_point_shown(5.0f, 0, 10, 1.0));
  EXPECT_FALSE(cpt::cpt_point_shown(10.0f, 0, 10, 1.0));  // the maximum itself
  EXPECT_FALSE(cpt::cpt_point_shown(0.0f, 0, 10, 1.0));
  EXPECT_FALSE(cpt::cpt_point_shown(5.0f, 0, 10, 0.0));   // at the ground surface
  EXPECT_FALSE(cpt::cpt_point_shown(kNaN, -inf, inf, 1.0));
}

TEST(CptPlotTexts, ListEntriesAndAxisTitles) {
  constexpr int si = model::kUnitsSI, en = model::kUnitsEnglish;
  struct Case {
    std::int32_t item, units;
    std::string list, axis;
  };
  for (const Case& c : std::vector<Case>{
           {1, si, "1. Tip resistance, qc (MPa)", "qc (MPa)"},
           {1, en, "1. Tip resistance, qc (tsf)", "qc (tsf)"},
           {5, en, "5. Friction Ratio, Rf (%)", "Rf (%)"},
           {17, en, "17. Total Soil Unit Weight, Gamma (pcf)", "Gamma (pcf)"},
           {28, si, "28. Constrained Modulus, M (MPa)", "M (MPa)"},
           {29, si, "", "Kc"},
           {44, en, "", "qca (tsf)"},
           {55, en, "", "PL"},
           {57, si, "", ""},
           {60, en, "", "Ks (pcf)"},
           {65, en, "", "Strain Factor, Eps50 (%)"},
           {0, si, "", ""},
           {66, en, "", ""},
       }) {
    EXPECT_EQ(cpt::cpt_plot_list_text(c.item, c.units), c.list) << c.item;
    EXPECT_EQ(cpt::cpt_plot_axis_title(c.item, c.units), c.axis) << c.item;
  }
}

}  // namespace

namespace {

std::string shown(double value, std::string_view format) {
  services::FixedText<16> text{};
  services::IDoubleToString(value, text.ref(), format);
  std::string_view t = text.trimmed();
  t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
  return std::string(t);
}

// The table's measured columns come from the store as held; the level from the working ground
// elevation; the derived ones from the working arrays, English ones divided into English units.
TEST(CptDataTableColumns, ValuesInTheProjectUnits) {
  auto project = model::make_project_model();
  model::CptStore& store = project->CPTSTORE;
  store.NUMCPT = 2;
  store.CPTDEPTH[2][1] = 10.0, store.CPTQC[2][1] = 55.0, store.CPTFS[2][1] = 7.0, store.CPTU2[2][1] = -2.0;
  auto w = capacity::make_cpt_work();
  w->settings.ground_level = 120.0;
  w->qt[1] = 1.0;
  w->permeability[1] = 1e-6;
  w->su[1] = 47.88025903135139;
  w->sbtn[1] = 6;
  constexpr int en = model::kUnitsEnglish;
  struct Case {
    int column;
    std::int32_t units;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {1, en, "10.000"}, {2, en, "110.000"}, {3, en, "55.000"}, {4, en, "7.000"}, {5, en, "-2.000"},
           {6, en, "10.443"}, {6, model::kUnitsSI, "1.000"}, {21, en, "3.28E-06"}, {21, model::kUnitsSI, "1.00E-06"},
           {26, en, "1000.000"}, {16, en, "6.000"}, {31, en, "0.000"}, {0, en, "0.000"},
       }) {
    EXPECT_EQ(shown(cpt::cpt_table_value(store, 2, *w, c.column, 1, c.units), cpt::cpt_table_format(c.column)), c.text)
        << "column " << c.column << ", units " << c.units;
  }
  EXPECT_TRUE(cpt::cpt_table_integer_column(16) && cpt::cpt_table_integer_column(18));
  EXPECT_FALSE(cpt::cpt_table_integer_column(17));
  EXPECT_EQ(cpt::cpt_table_heading(9, model::kUnitsSI), "U0 (kPa)");
  EXPECT_EQ(cpt::cpt_table_heading(31, model::kUnitsSI), "");
  EXPECT_EQ(cpt::cpt_table_value(store, 11, *w, 1, 1, en), 0.0);  // a CPT the store cannot hold
}

}  // namespace

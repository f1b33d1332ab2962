// The printed material page of a soil layer, drawn into a memory bitmap through the recording
// drivers: golden operation logs of the capacity models and user curves (positions written back
// as page fractions), the column's positions, the continuation page below a long column, the
// values read back against the model and the state the page leaves.
//
// Golden logs are rewritten on purpose only: FUNDARA_REGENERATE_GOLDEN=1
// tests/test_reports_window --gtest_filter='MaterialPage*', then read every changed line.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "model/material_models.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "reports/material_page.h"
#include "reports_text/report_lines.h"
#include "services/errors.h"
#include "test_printers.h"
#include "hardcopy/settings.h"
#include "toolkit/startup.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace {

using graphics_test::Device;
using graphics_test::RecordingDrivers;
namespace op = graphics::op;

constexpr int kWhite = 0xffffff;
constexpr int kSize = 2000;  // the bitmap's width and height in pixels
constexpr int kTextColour = 0xa00000;  // RGB (0, 0, 160)

// ---- projects -------------------------------------------------------------------------------

// A new project with no layers, copied over one scratch model (making one takes far longer).
model::ProjectModel& new_project(std::int32_t pile_type = model::kDrivenPile,
                                 std::int32_t units = model::kUnitsSI) {
  static const std::unique_ptr<model::ProjectModel> made = [] {
    auto m = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*m);
    return m;
  }();
  static const std::unique_ptr<model::ProjectModel> scratch = model::make_project_model();
  *scratch = *made;
  scratch->SOILLAYERTABLE.NUMLAYERS = 0;
  scratch->CPTSTORE.SELECTEDCPT = 0;
  scratch->ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
  scratch->ANALYSISOPTIONS.UNITFLAG = units;
  return *scratch;
}

// Material `index` of the pile type's set; parameter k is base + k (8 left at 0: not read).
void set_material(model::ProjectModel& p, int index, std::int32_t model_number, int colour, std::string_view name,
                  std::array<double, 8> params) {
  model::MaterialSet& set = model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = std::max(set.NUMMATERIALS, index);
  set.MODELNUMBER[index] = model_number;
  set.MATERIALCOLOUR[index] = colour;
  set.MATERIALNAME[index] = name;
  for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[index][k] = params[static_cast<std::size_t>(k - 1)];
}

// Layer n of material m with load-transfer models tz and qz and their values.
void set_layer(model::ProjectModel& p, int n, int material, std::int32_t tz = 0, std::int32_t qz = 0) {
  p.SOILLAYERTABLE.NUMLAYERS = std::max(p.SOILLAYERTABLE.NUMLAYERS, n);
  p.SOILLAYERTABLE.LAYERMATERIAL[n] = material;
  model::TzQzModelTable& t = p.TZQZMODELTABLE;
  t.TZMODEL[n] = tz;
  t.QZMODEL[n] = qz;
  t.TZRESIDUALRATIO[n] = 0.85;
  t.TZMODULUS[n] = 125000.0;
  t.QZMODULUS[n] = 300000.0;
  t.QZPOISSON[n] = 0.3;
  t.QZEPS50[n] = 0.00525;
  t.FSMAX[n] = 3000.0;
  t.FBMAX[n] = 15000.0;
}

void set_user_curves(model::ProjectModel& p, int n, int tz_points, int qz_points) {
  model::UserCurveTable& c = p.USERCURVETABLE;
  c.TZPOINTS[n] = tz_points;
  c.QZPOINTS[n] = qz_points;
  for (int i = 1; i <= model::kMaxUserCurvePoints; ++i) {
    c.TZDISP[n][i] = 0.0016 * i;
    c.TZRATIO[n][i] = std::min(1.0, 0.3 * i);
    c.QZDISP[n][i] = 0.01 * i * i;
    c.QZRATIO[n][i] = 0.1 * i;
  }
}

// Distinct values, so that a line reading the wrong parameter shows.
constexpr std::array<double, 8> kParams = {18.5, 42.25, 1.375, 9.125, 31.5, 2500.75, 0.0, 1.625};

// ---- the toolkit and the recording -----------------------------------------------------------

// One drawn operation as the log shows it.
struct Drawn {
  int op = 0;
  float x = 0.0f, y = 0.0f;  // page fractions of a text's reference point
  float height = 0.0f;       // the character height in force, a page fraction
  std::string text;
  std::string font;  // face, style, width x height as set
  int colour = 0;
  int page = 1;
};

class MaterialPage : public ::testing::Test {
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
    graphics::WBitmapCreate(bitmap_, kSize, kSize, kWhite);
    ASSERT_NE(bitmap_, 0);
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

  // Draws the page of a layer with a template that marks where it was called.
  void print(const model::ProjectModel& p, int layer) {
    rec_.reset();  // the old drivers put back what they replaced before the new ones start
    rec_ = std::make_unique<RecordingDrivers>();
    fonts_.clear();
    heights_.clear();
    templates_.clear();
    rec_->on_op = [this](const graphics_test::Recorded& r) {
      if (r.op != op::draw_text) return;
      const graphics::TextState& t = graphics::text_state();
      std::ostringstream f;
      f << t.faceName.trimmed() << ((t.textStyle & 1) != 0 ? " bold " : " ") << t.givenWidth << " x "
        << t.givenHeight;
      fonts_[rec_->log().size() - 1] = f.str();
      heights_[rec_->log().size() - 1] = t.characterHeight;
    };
    reports::PRINTFUNDARAMATERIAL(p, layer, [this] { templates_.push_back(rec_->log().size()); });
  }

  const RecordingDrivers& rec() const { return *rec_; }
  int template_calls() const { return static_cast<int>(templates_.size()); }

  // Device points back to user units (the page's 0..1) through the view in force.
  static float fx(float px) {
    const graphics::GraphicsState& g = graphics::state();
    return g.userX1 + (px - g.viewX1) / g.viewWidth * g.userWidth;
  }
  static float fy(float py) {
    const graphics::GraphicsState& g = graphics::state();
    return g.userY1 + (py - g.viewY1) / g.viewHeight * g.userHeight;
  }

  // The texts drawn, with the page each lands on (a template call closes a page).
  std::vector<Drawn> texts() const {
    std::vector<Drawn> out;
    int page = 1;
    std::size_t next_template = 0;
    const auto& log = rec_->log();
    for (std::size_t i = 0; i < log.size(); ++i) {
      while (next_template < templates_.size() && templates_[next_template] <= i) {
        ++page;
        ++next_template;
      }
      const auto& r = log[i];
      if (r.device != Device::screen || r.op != op::draw_text) continue;
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      Drawn d;
      d.op = r.op;
      d.x = fx(r.p.x[1]);
      d.y = fy(r.p.y[1]);
      d.height = heights_.count(i) != 0 ? heights_.at(i) : 0.0f;
      d.text = std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
      auto font = fonts_.find(i);
      if (font != fonts_.end()) d.font = font->second;
      d.colour = r.currentColour.rgb;
      d.page = page;
      out.push_back(d);
    }
    return out;
  }

  // One line per screen operation, positions as page fractions; the template's calls marked.
  std::string operation_log() const {
    std::ostringstream out;
    out << std::fixed << std::setprecision(4);
    const auto& log = rec_->log();
    std::size_t next_template = 0;
    for (std::size_t i = 0; i <= log.size(); ++i) {
      while (next_template < templates_.size() && templates_[next_template] == i) {
        out << "-- page frame and title block\n";
        ++next_template;
      }
      if (i == log.size()) break;
      const auto& r = log[i];
      if (r.device != Device::screen) continue;
      const auto& p = r.p;
      out << r.op;
      switch (r.op) {
        case op::set_colour: {
          const int rgb = r.currentColour.rgb;
          out << " colour (" << (rgb & 0xff) << ',' << ((rgb >> 8) & 0xff) << ',' << ((rgb >> 16) & 0xff) << ')';
          break;
        }
        case op::rectangle_filled:
          out << " rectangle (" << fx(p.x[1]) << ", " << fy(p.y[1]) << ")-(" << fx(p.x[2]) << ", " << fy(p.y[2])
              << ')';
          break;
        case op::prepare_fill:
          out << " fill shape " << p.shapeKind << " style " << r.fillStyle;
          break;
        case op::erase_target:
          out << " erase";
          break;
        case op::draw_text: {
          const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.view().size()));
          auto font = fonts_.find(i);
          out << " text (" << fx(p.x[1]) << ", " << fy(p.y[1]) << ") "
              << (font != fonts_.end() ? font->second : std::string("?")) << " \""
              << p.text.view().substr(0, static_cast<std::size_t>(n)) << '"';
          break;
        }
        case op::select_font: out << " font"; break;
        case op::clip_rectangle: out << " clip"; break;
        case op::measure_text: out << " measure text"; break;
        case op::palette_entry: out << " palette entry"; break;
        case op::text_angle: out << " text angle"; break;
        default:
          break;
      }
      out << '\n';
    }
    return out.str();
  }

 private:
  int bitmap_ = 0;
  std::unique_ptr<RecordingDrivers> rec_;
  std::map<std::size_t, std::string> fonts_;
  std::map<std::size_t, float> heights_;
  std::vector<std::size_t> templates_;  // log sizes at the template's calls
};

// Compares a log with tests/fixtures/reports/<name>.ops; the first differing line names the
// fault.
::testing::AssertionResult matches_golden_log(const std::string& name, const std::string& log) {
  const std::filesystem::path path = std::filesystem::path(FUNDARA_FIXTURES_DIR) / "reports" / (name + ".ops");
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::ofstream(path, std::ios::binary) << log;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden log " << path;
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == log) return ::testing::AssertionSuccess();
  std::istringstream a(expected.str()), b(log);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      return ::testing::AssertionFailure() << name << " line " << line << ":\n  golden: \"" << (ga ? la : "<none>")
                                           << "\"\n  drawn:  \"" << (gb ? lb : "<none>") << '"';
    }
  }
  return ::testing::AssertionFailure() << name << " differs";
}

}  // namespace

namespace {

// ---- golden logs ------------------------------------------------------------------------------

struct GoldenCase {
  const char* name;
  int (*build)(model::ProjectModel&);  // fills the project, returns the layer to print
};

// clang-format off
const GoldenCase kGoldenCases[] = {
    // White bar whatever the stored colour; "Null" alone; the curves index 0 names for it.
    {"material_page_model_100", [](model::ProjectModel& p) {
       set_material(p, 1, 100, 0x123456, "Fill", kParams);
       set_layer(p, 1, 1);
       return 1; }},
    // Layer 3 of three; the residual ratio line of the automatic API clay curve.
    {"material_page_model_101", [](model::ProjectModel& p) {
       set_material(p, 1, 102, 0x808080, "Crust", kParams);
       set_material(p, 2, 101, 0x60a0c0, "Soft grey clay", kParams);
       set_layer(p, 1, 1);
       set_layer(p, 2, 1);
       set_layer(p, 3, 2);
       return 3; }},
    {"material_page_model_104_no_cpt", [](model::ProjectModel& p) {
       set_material(p, 1, 104, 0x3070b0, "ICP clay", kParams);
       set_layer(p, 1, 1);
       return 1; }},
    // A selected CPT record replaces the cone lines with one remark.
    {"material_page_model_104_cpt", [](model::ProjectModel& p) {
       set_material(p, 1, 104, 0x3070b0, "ICP clay", kParams);
       set_layer(p, 1, 1);
       p.CPTSTORE.NUMCPT = 1;
       p.CPTSTORE.SELECTEDCPT = 1;
       return 1; }},
    // No CPT: six cone and LCPC lines; index 0 names the curves the run uses.
    {"material_page_model_130", [](model::ProjectModel& p) {
       set_material(p, 1, 130, 0x40c0e0, "Dense sand", kParams);
       set_layer(p, 1, 1);
       return 1; }},
    // English units: unit weight and rates in pcf, stresses in psf, lengths in ft; Ef in pcf.
    {"material_page_model_141_english", [](model::ProjectModel& p) {
       p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
       std::array<double, 8> params = kParams;
       params[1] = 50000.0;  // UCS in "(ES15.3)"
       set_material(p, 1, 141, 0x705040, "Weathered rock", params);
       set_layer(p, 1, 1);
       return 1; }},
    // The bored pile's user-defined rock: unit weight, fs and fb, then the rock and elastic
    // curves with their moduli.
    {"material_page_model_247", [](model::ProjectModel& p) {
       p.ANALYSISOPTIONS.SELECTEDPILETYPE = model::kBoredPile;
       set_material(p, 1, 247, 0x505050, "Sandstone", kParams);
       set_layer(p, 1, 1);
       return 1; }},
    // A user T-Z curve of 3 points with the API clay Q-Z curve.
    {"material_page_user_curves_3", [](model::ProjectModel& p) {
       set_material(p, 1, 101, 0x60a0c0, "Soft grey clay", kParams);
       set_layer(p, 1, 1, model::kTzUserDefined, model::kQzApiClay);
       set_user_curves(p, 1, 3, 0);
       return 1; }},
    // Both user curves of 10 points under the longest capacity section: 26 load-transfer
    // lines, the last four on a continuation page.
    {"material_page_user_curves_10", [](model::ProjectModel& p) {
       set_material(p, 1, 141, 0x705040, "Weathered rock", kParams);
       set_layer(p, 1, 1, model::kTzUserDefined, model::kQzUserDefined);
       set_user_curves(p, 1, 10, 10);
       return 1; }},
};
// clang-format on

TEST_F(MaterialPage, GoldenOperationLogs) {
  for (const GoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(c.name);
    model::ProjectModel& p = new_project();
    const int layer = c.build(p);
    print(p, layer);
    EXPECT_TRUE(matches_golden_log(c.name, operation_log()));
  }
}

}  // namespace

namespace {

// ---- the column -------------------------------------------------------------------------------

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// The title, the layer line, the bar and the k-th line below the model line, whatever the
// model; the load-transfer section goes on one step lower.
TEST_F(MaterialPage, ColumnPositions) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 141, 0x705040, "Weathered rock", kParams);
  set_layer(p, 1, 1);
  print(p, 1);
  const std::vector<Drawn> t = texts();
  ASSERT_EQ(t.size(), 15u);
  EXPECT_TRUE(near(t[0].y, 0.925f));
  EXPECT_EQ(t[0].font, "Arial bold 0.0136 x 0.02267");
  EXPECT_TRUE(near(t[1].y, 0.8875f));
  EXPECT_EQ(t[1].font, "Arial 0.01156 x 0.0192695");
  EXPECT_TRUE(near(t[2].y, 0.8375f));
  EXPECT_EQ(t[3].text.rfind("- Axial Capacity Analysis Model: ", 0), 0u);
  for (std::size_t k = 0; k + 3 < t.size(); ++k) {
    SCOPED_TRACE(t[k + 3].text);
    EXPECT_TRUE(near(t[k + 3].y, 0.8125f - 0.025f * static_cast<float>(k)));
    EXPECT_TRUE(near(t[k + 3].x, 0.05f));
    EXPECT_EQ(t[k + 3].font, "Arial 0.0102 x 0.0170025");
    EXPECT_EQ(t[k + 3].colour, kTextColour);
  }
  const auto& bar = rec().last(Device::screen, op::rectangle_filled);
  EXPECT_EQ(bar.currentColour.rgb, 0x705040);
  EXPECT_EQ(template_calls(), 0);
}

// Two user curves of 10 points under six capacity lines: 26 load-transfer lines, of which the
// last that would reach into the title block go to a second page, after the frame and title
// block and the end of the first page, from the top again in the page's font and colour.
TEST_F(MaterialPage, LongColumnGoesOnOnAContinuationPage) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 141, 0x705040, "Weathered rock", kParams);
  set_layer(p, 1, 1, model::kTzUserDefined, model::kQzUserDefined);
  set_user_curves(p, 1, 10, 10);
  print(p, 1);
  EXPECT_EQ(template_calls(), 1);
  const std::vector<Drawn> t = texts();
  ASSERT_EQ(t.size(), 3u + 7u + 26u);  // no line lost
  for (const Drawn& d : t) {
    SCOPED_TRACE(d.text);
    EXPECT_GE(d.y - 0.5f * d.height, 0.1f);
    EXPECT_EQ(d.colour, kTextColour);
  }
  std::vector<Drawn> second;
  std::copy_if(t.begin(), t.end(), std::back_inserter(second), [](const Drawn& d) { return d.page == 2; });
  ASSERT_EQ(second.size(), 4u);
  EXPECT_TRUE(near(second[0].y, 0.925f));
  EXPECT_TRUE(near(second[0].x, 0.075f));  // the last two Q-Z points keep their column
  EXPECT_EQ(second[1].text, "1.0000       1.0000");
  EXPECT_EQ(second[2].text.rfind("- Maximum ultimate shaft resistance, fs-max (kPa): ", 0), 0u);
  EXPECT_EQ(second[3].text.rfind("- Maximum end bearing resistance, fb-max (kPa): ", 0), 0u);
  EXPECT_TRUE(near(second[3].y, 0.85f));
  for (const Drawn& d : second) EXPECT_EQ(d.font, "Arial 0.0102 x 0.0170025");
  // The first page was ended (its surface cleared) before the second one's lines.
  EXPECT_NE(operation_log().find("-- page frame and title block\n17 erase\n"), std::string::npos);
}

// A column that just fits stays on one page: with user curves of 6 and 10 points the last line
// stands at 0.1125.
TEST_F(MaterialPage, ColumnThatFitsStaysOnOnePage) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 141, 0x705040, "Weathered rock", kParams);
  set_layer(p, 1, 1, model::kTzUserDefined, model::kQzUserDefined);
  set_user_curves(p, 1, 6, 10);
  print(p, 1);
  EXPECT_EQ(template_calls(), 0);
  const std::vector<Drawn> t = texts();
  ASSERT_FALSE(t.empty());
  EXPECT_TRUE(near(t.back().y, 0.1125f));
}

// ---- values read back --------------------------------------------------------------------------

struct Value {
  int param;  // model parameter; 0 for a remark without a value
  std::string_view format;
};

struct ReadBackCase {
  std::int32_t model_number;
  std::int32_t pile_type;
  bool cpt;
  std::vector<Value> values;  // the capacity lines after the model line, in order
};

std::string value_text(double v, std::string_view format) {
  if (format == "(I10)") {
    if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return "**********";
    return reports_text::integer_text(static_cast<std::int32_t>(std::trunc(v)), format);
  }
  return reports_text::number_text(v, format);
}

// The text after a line's last ": ", or the whole line when it has none.
std::string value_of(const std::string& line) {
  const std::size_t at = line.rfind(": ");
  return at == std::string::npos ? line : line.substr(at + 2);
}

TEST_F(MaterialPage, CapacityValuesReadBackAsTheModelHoldsThem) {
  const std::string_view F2 = "(F15.2)", F3 = "(F15.3)", E3 = "(ES15.3)", I10 = "(I10)";
  // clang-format off
  const ReadBackCase cases[] = {
      {121, model::kDrivenPile, false, {{1, F2}, {2, F2}, {3, F2}, {4, F2}, {5, F2}, {6, F2}}},
      {141, model::kDrivenPile, false, {{1, F2}, {2, E3}, {8, F2}, {3, F3}, {4, F3}, {5, F3}}},
      {129, model::kDrivenPile, false, {{1, F2}, {2, I10}, {3, F2}, {4, F2}, {5, F2}}},
      {104, model::kDrivenPile, false, {{1, F2}, {2, F2}, {8, F2}, {3, F2}, {4, F2}, {5, F2}}},
      {104, model::kDrivenPile, true, {{1, F2}, {0, {}}, {3, F2}, {4, F2}, {5, F2}}},
      {105, model::kDrivenPile, false, {{1, F2}, {2, F2}, {8, F2}, {3, F3}}},
      {202, model::kBoredPile, false, {{1, F2}, {2, F2}, {8, F2}, {3, F3}, {4, F2}}},
      {224, model::kBoredPile, false, {{1, F2}, {2, F2}, {3, F2}, {4, F2}}},
      {228, model::kBoredPile, false, {{1, F2}, {2, F2}, {8, F2}, {3, F2}}},
      {244, model::kBoredPile, false, {{1, F2}, {2, E3}, {8, F2}, {3, F3}, {4, F3}}},
      {245, model::kBoredPile, false, {{1, F2}, {2, E3}, {8, F2}, {3, F3}, {5, F3}}},
  };
  // clang-format on
  // Ordinary values, then values the formats cannot hold (the SPT-N value among them).
  const std::array<std::array<double, 8>, 3> value_sets = {
      kParams, std::array<double, 8>{-3.75, 1e300, -1e300, 12.7, 4.4e9, -0.004, 0.0, 1e15},
      std::array<double, 8>{std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::infinity(), -0.0, 0.0049, 1e-300, 0.0,
                            std::numeric_limits<double>::quiet_NaN()}};
  for (const auto& params : value_sets) {
    for (const ReadBackCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "model " << c.model_number << (c.cpt ? " with a CPT" : "")
                                        << " parameter 1 " << params[0]);
      model::ProjectModel& p = new_project(c.pile_type);
      set_material(p, 1, c.model_number, 0x405060, "Material", params);
      set_layer(p, 1, 1, model::kTzApiSand, model::kQzApiSand);
      if (c.cpt) {
        p.CPTSTORE.NUMCPT = 1;
        p.CPTSTORE.SELECTEDCPT = 1;
      }
      print(p, 1);
      const std::vector<Drawn> t = texts();
      ASSERT_EQ(t.size(), 4u + c.values.size() + 4u);  // title, layer, name, model; T-Z, Q-Z, limits
      for (std::size_t k = 0; k < c.values.size(); ++k) {
        const Value& v = c.values[k];
        const std::string& line = t[4 + k].text;
        if (v.param == 0) {
          EXPECT_EQ(line, "- Imported CPT File is used");
        } else {
          EXPECT_EQ(value_of(line), value_text(params[static_cast<std::size_t>(v.param - 1)], v.format)) << line;
        }
      }
    }
  }
}

// Each load-transfer model's values, in its format, and the limits under every model.
TEST_F(MaterialPage, LoadTransferValuesReadBackAsTheModelHoldsThem) {
  using T = model::TzQzModelTable;
  struct Line {
    model::Array<double, model::kMaxLayers> T::*field;
    std::string_view format;
  };
  struct LtCase {
    std::int32_t tz, qz;
    std::vector<Line> values;  // every value line after the model lines, in order
  };
  // clang-format off
  const LtCase cases[] = {
      {model::kTzApiClay, model::kQzSkempton, {{&T::TZRESIDUALRATIO, "(F15.3)"}, {&T::QZEPS50, "(F15.5)"}}},
      {model::kTzMosherSand, model::kQzElasticPlastic,
       {{&T::TZMODULUS, "(F15.3)"}, {&T::QZMODULUS, "(ES15.3)"}, {&T::QZPOISSON, "(F15.3)"}}},
      {model::kTzONeillHassanRock, model::kQzVijayvergiya, {{&T::TZMODULUS, "(ES15.3)"}}},
  };
  // clang-format on
  for (const LtCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "T-Z " << c.tz << ", Q-Z " << c.qz);
    model::ProjectModel& p = new_project();
    set_material(p, 1, 121, 0x405060, "Sand", kParams);
    set_layer(p, 1, 1, c.tz, c.qz);
    model::TzQzModelTable& table = p.TZQZMODELTABLE;
    table.TZRESIDUALRATIO[1] = 0.4567;
    table.TZMODULUS[1] = 98765.4321;
    table.QZEPS50[1] = 0.012345;
    table.QZMODULUS[1] = 2.5e6;
    table.QZPOISSON[1] = 0.2875;
    table.FSMAX[1] = 1234.5678;
    table.FBMAX[1] = 1e300;
    print(p, 1);
    // After the title, layer, name, model and six capacity lines: the value lines among the
    // load-transfer section's.
    const std::vector<Drawn> t = texts();
    ASSERT_GT(t.size(), 10u);
    std::vector<std::string> values;
    for (std::size_t k = 10; k < t.size(); ++k) {
      if (t[k].text.find(": ") != std::string::npos) values.push_back(value_of(t[k].text));
    }
    std::vector<std::string> expected;
    for (const Line& l : c.values) expected.push_back(reports_text::number_text((table.*(l.field))[1], l.format));
    expected.push_back(reports_text::number_text(1234.5678, "(F15.3)"));
    expected.push_back(reports_text::number_text(1e300, "(F15.3)"));
    EXPECT_EQ(values, expected);
  }
}

// ---- what the page leaves, and layers it cannot print -------------------------------------------

TEST_F(MaterialPage, PutsBackTheProportionRuleAndLeavesAThinHardcopyLine) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 101, 0x60a0c0, "Clay", kParams);
  set_layer(p, 1, 1);
  graphics::IGrTextAttribute(3, 1);
  graphics::IGrPenWidth(3, 7);
  print(p, 1);
  EXPECT_EQ(graphics::IGrStateQuery(103), 1);
  EXPECT_EQ(graphics::state().penWidthHardcopy, 1);
  EXPECT_EQ(graphics::state().currentColour.rgb, kTextColour);
}

TEST_F(MaterialPage, LayerOutsideTheTableDrawsNothing) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 101, 0x60a0c0, "Clay", kParams);
  set_layer(p, 1, 1);
  for (const int layer : {0, -1, model::kMaxLayers + 1}) {
    print(p, layer);
    EXPECT_TRUE(texts().empty()) << layer;
    EXPECT_EQ(rec().count(Device::screen, op::erase_target), 0) << layer;
  }
}

// A layer naming no material of the pile type's set: a white bar, the name line alone, the
// limits.
TEST_F(MaterialPage, LayerWithoutAMaterialOfTheSet) {
  for (const std::int32_t index : {0, 2, -7, 51}) {
    SCOPED_TRACE(index);
    model::ProjectModel& p = new_project();
    set_material(p, 1, 101, 0x60a0c0, "Clay", kParams);
    model::material_set(p, model::kDrivenPile).NUMMATERIALS = 1;
    set_layer(p, 1, index);
    print(p, 1);
    const std::vector<Drawn> t = texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2].text, "- Soil Layer Name:");
    EXPECT_EQ(t[3].text, "- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000");
    EXPECT_EQ(rec().last(Device::screen, op::rectangle_filled).currentColour.rgb, kWhite);
  }
}

// Blanks around the name line go, those inside the name stay; an all-blank name leaves the
// label alone.
TEST_F(MaterialPage, NameLine) {
  std::string long_name = "  Clay  with  gaps";
  long_name.resize(model::kNameLength, 'x');
  const struct {
    std::string name;
    std::string line_start;
    bool whole;  // the line is exactly line_start
  } cases[] = {{long_name, "- Soil Layer Name:   Clay  with  gapsxx", false},
               {std::string(model::kNameLength, ' '), "- Soil Layer Name:", true},
               {"", "- Soil Layer Name:", true}};
  for (const auto& c : cases) {
    model::ProjectModel& p = new_project();
    set_material(p, 1, 101, 0x60a0c0, c.name, kParams);
    set_layer(p, 1, 1);
    print(p, 1);
    const std::string line = texts().at(2).text;
    if (c.whole) {
      EXPECT_EQ(line, c.line_start);
    } else {
      EXPECT_EQ(line.rfind(c.line_start, 0), 0u) << line;
    }
  }
}

}  // namespace

namespace {

// ---- on a printed page ----------------------------------------------------------------------------

// A scratch folder of the test's own, removed with everything in it.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fundara-material-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// The hardcopy layer started as the program starts it, and everything its start-up filled put
// back afterwards.
struct HardcopyLayer {
  graphics::DriverSeams saved = graphics::driver_seams();
  HardcopyLayer() {
    // Start-up chose its printer among the desktop's: the layer starts afresh on the test's.
    hardcopy::hardcopy_layer_reset();
    hardcopy::HardcopyInstall();
  }
  ~HardcopyLayer() {
    hardcopy::IGrHardcopy("S");
    hardcopy::printer_driver_reset();
    graphics::state().hardcopyOutput = 0;
    graphics::TargetSeams& t = graphics::target_seams();
    t.hardcopy_end = nullptr;
    t.hardcopy_device = nullptr;
    t.hardcopy_options = nullptr;
    t.hardcopy_option = nullptr;
    t.hardcopy_set_option = nullptr;
    t.page_aspect_update = nullptr;
    graphics::driver_seams() = saved;
    platform::testing::restore_printers();
  }
  HardcopyLayer(const HardcopyLayer&) = delete;
  HardcopyLayer& operator=(const HardcopyLayer&) = delete;
};

// Two layers printed to PDF as the report prints them, each page closed by a stand-in frame
// that writes "FRAME" in the title block: the long column's last lines on a page of their own,
// above the title block there as well, then the second layer's page.
TEST_F(MaterialPage, ContinuationPageOfAPrintedReport) {
  model::ProjectModel& p = new_project();
  set_material(p, 1, 141, 0x705040, "Weathered rock", kParams);
  set_material(p, 2, 101, 0x60a0c0, "Soft grey clay", kParams);
  set_layer(p, 1, 1, model::kTzUserDefined, model::kQzUserDefined);
  set_user_curves(p, 1, 10, 10);
  set_layer(p, 2, 2);

  platform::testing::set_printers({test_printers::test_printer("Office", false)});
  const HardcopyLayer layer_started;
  const ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string pdf = (folder.path / "report.pdf").string();
  constexpr int kMargin = 20;
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(n, kMargin);
  hardcopy::IGrHardcopySet(41, 1);  // into the file
  hardcopy::IGrHardcopy(pdf, "Fundara Calculation Report");
  const std::function<void()> frame = [] {
    graphics::WGrTextFont(100, 0, 0.01f, 0.015f, "Arial");
    graphics::TextOutput(0.05f, 0.05f, "FRAME");
  };
  for (const int layer : {1, 2}) {
    reports::PRINTFUNDARAMATERIAL(p, layer, frame);
    frame();
    hardcopy::IGrEndPage();
  }
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("P");

  EXPECT_NE(test_support::command_output("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
  // A page's text with each run of blanks as one blank (the reader spaces words its own way).
  const auto page = [&](int n) {
    const std::string k = std::to_string(n);
    std::string text = test_support::command_output("pdftotext -layout -f " + k + " -l " + k + " '" + pdf + "' -");
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }), text.end());
    return text;
  };
  const std::string first = page(1), second = page(2), third = page(3);
  EXPECT_NE(first.find("Soil Layer No: 1"), std::string::npos) << first;
  EXPECT_NE(first.find("0.6400 0.8000"), std::string::npos) << first;
  EXPECT_EQ(second.find("Material Set Information"), std::string::npos) << second;
  EXPECT_NE(second.find("1.0000 1.0000"), std::string::npos) << second;
  EXPECT_NE(second.find("- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000"), std::string::npos) << second;
  EXPECT_NE(second.find("- Maximum end bearing resistance, fb-max (kPa): 15000.000"), std::string::npos) << second;
  EXPECT_NE(second.find("FRAME"), std::string::npos) << second;
  EXPECT_NE(third.find("Soil Layer No: 2"), std::string::npos) << third;

  // Every word but the frame's above the title block: y 0.1 of the area inside the margins.
  const std::string html = test_support::command_output("pdftotext -bbox '" + pdf + "' -");
  const auto number = [&](std::string_view name, std::size_t from) {
    const std::size_t at = html.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? -1.0 : std::strtod(html.c_str() + at + name.size() + 2, nullptr);
  };
  int words = 0;
  for (std::size_t at = html.find("<page"); at != std::string::npos; at = html.find("<page", at + 1)) {
    const double height = number("height", at);
    ASSERT_GT(height, 0.0);
    const double lowest = height - kMargin - 0.1 * (height - 2 * kMargin);  // from the top
    const std::size_t end = html.find("</page>", at);
    for (std::size_t w = html.find("<word", at); w != std::string::npos && w < end; w = html.find("<word", w + 1)) {
      const std::size_t open = html.find('>', w), close = html.find("</word>", w);
      const std::string word = html.substr(open + 1, close - open - 1);
      if (word == "FRAME") continue;
      ++words;
      EXPECT_LE(number("yMax", w), lowest) << word;
    }
  }
  EXPECT_GT(words, 100);
}

}  // namespace

// The printed material page of a soil layer, drawn into a memory bitmap through the recording
// drivers: golden operation logs of the capacity models and user curves (positions written back
// as page fractions), the column's positions, the continuation page below a long column, the
// values read back against the model and the state the page leaves.
//
// Golden logs are rewritten on purpose only: FUNDARA_REGENERATE_GOLDEN=1
// tests/test_reports_window --gtest_filter='MaterialPage*', then read every changed line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "model/material_models.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "recording_driver.h"
#include "reports/material_page.h"
#include "reports_text/report_lines.h"
#include "services/errors.h"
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
  float height = 0.0f;       // the character cell's height, a page fraction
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
    windows::ToolkitStartUp();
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
    windows::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    graphics::graphics_layer_reset();
    services::ErrorNumberSet(0);
  }

  // Draws the page of a layer with a template that marks where it was called.
  void print(const model::ProjectModel& p, int layer) {
    rec_.reset();  // the old drivers put back what they replaced before the new ones start
    rec_ = std::make_unique<RecordingDrivers>();
    fonts_.clear();
    templates_.clear();
    rec_->on_op = [this](const graphics_test::Recorded& r) {
      if (r.op != op::draw_text) return;
      const graphics::TextState& t = graphics::text_state();
      std::ostringstream f;
      f << t.faceName.trimmed() << ((t.textStyle & 1) != 0 ? " bold " : " ") << t.givenWidth << " x "
        << t.givenHeight;
      fonts_[rec_->log().size() - 1] = f.str();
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
      d.height = r.p.y[2] / graphics::state().viewHeight;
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

#pragma once
// The ground profile's tests: projects built in code, the toolkit with a main window on the
// offscreen platform, the picture field of the screen form as a canvas of a chosen size, memory
// bitmaps for the other forms, and the driver operations written as a readable log that golden
// files under tests/fixtures/profile keep.
//
// Golden logs and images are rewritten on purpose only: run the program with
// FUNDARA_REGENERATE_GOLDEN=1 (from the build tree: `FUNDARA_REGENERATE_GOLDEN=1
// tests/test_profile`) and read the diff before committing it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "profile/display_settings.h"
#include "profile/ground_profile.h"
#include "recording_driver.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace profile_test {

inline constexpr int kWhite = 0xffffff;

// ---- projects ------------------------------------------------------------------------------

inline void set_material(model::ProjectModel& p, int index, int model_number, int colour,
                         std::string_view name, double p2, double p8) {
  model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
  set.NUMMATERIALS = std::max(set.NUMMATERIALS, index);
  set.MODELNUMBER[index] = model_number;
  set.MATERIALCOLOUR[index] = colour;
  set.MATERIALNAME[index] = name;
  set.MATERIALPARAMS[index][2] = p2;
  set.MATERIALPARAMS[index][3] = 2.0 * p2;
  set.MATERIALPARAMS[index][4] = 9.0 * p2;
  set.MATERIALPARAMS[index][8] = p8;
}

// Layers from the ground elevation down, each of the given thickness and material.
inline void set_layers(model::ProjectModel& p, double ground, std::vector<std::pair<double, int>> layers) {
  auto& t = p.SOILLAYERTABLE;
  t.GROUNDELEVATION = ground;
  t.NUMLAYERS = static_cast<std::int32_t>(layers.size());
  double top = ground;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    t.LAYERTOP[n] = top;
    top -= layers[i].first;
    t.LAYERBOTTOM[n] = top;
    t.LAYERMATERIAL[n] = layers[i].second;
  }
}

// The project the builders fill: one model for the whole program, set back to the values of a
// new project by each builder (making a model and its new-project values takes far longer
// than copying them over one that exists).
inline model::ProjectModel* new_project() {
  static const std::unique_ptr<model::ProjectModel> made = [] {
    auto m = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*m);
    return m;
  }();
  static const std::unique_ptr<model::ProjectModel> scratch = model::make_project_model();
  *scratch = *made;
  return scratch.get();
}

// A new project with no layers: one circular section, a maximum pile length of 25 m.
inline model::ProjectModel* empty_project() {
  model::ProjectModel* p = new_project();
  p->SOILLAYERTABLE.NUMLAYERS = 0;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;
  p->PILESECTIONTABLE.SECTIONDRAWCOLOUR[1] = 0x808080;
  p->PILESECTIONTABLE.SECTIONLINETHICK[1] = 3;
  return p;
}

inline model::ProjectModel* one_layer_project() {
  auto p = empty_project();
  set_material(*p, 1, 101, 0x60a0c0, "Soft clay", 25.0, 1.5);
  set_layers(*p, 0.0, {{8.0, 1}});
  p->ANALYSISOPTIONS.MAXPILELENGTH = 12.0;
  return p;
}

// The richest picture: three layers of clay, sand and rock under a ground elevation off the
// tick grid, a pile with a head depth, a load, an H section, and a selected CPT of 25 points
// whose reach is inside the layers.
inline model::ProjectModel* rich_project() {
  auto p = empty_project();
  set_material(*p, 1, 101, 0x6090b0, "Soft grey clay", 12.5, 1.25);
  set_material(*p, 2, 124, 0x40c0e0, "  Dense sand with a name long enough to wrap in its box", 18.0, 0.5);
  set_material(*p, 3, 141, 0x705040, "Weathered rock", 5000.0, 20.0);
  set_layers(*p, 3.5, {{5.0, 1}, {7.5, 2}, {11.0, 3}});
  auto& o = p->ANALYSISOPTIONS;
  o.MAXPILELENGTH = 18.0;
  o.PILEHEADDEPTH = 1.5;
  auto& s = p->PILESECTIONTABLE;
  s.SECTIONTYPE[1] = model::kSectionH;
  s.SECTIONPROPS[1][2] = 0.4;
  s.SECTIONPROPS[1][3] = 0.45;
  s.SECTIONPROPS[1][4] = 0.02;
  s.SECTIONPROPS[1][5] = 0.03;
  s.SECTIONDRAWCOLOUR[1] = 0x2060a0;
  p->PILEHEADLOAD.SETTLEMENTLOAD = 850.0;
  p->DESIGNFACTORS.STANDARD = 3;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = 2.5;
  auto& c = p->CPTSTORE;
  c.NUMCPT = 1;
  c.SELECTEDCPT = 1;
  c.CPTNAME[1] = "  CPT-01 north  ";
  c.CPTFILE[1] = "cpt01.txt";
  c.TOPDISTANCE = 0.5;
  auto& w = p->SELECTEDCPTDATA;
  w.SELPOINTCOUNT = 25;
  for (int i = 1; i <= 25; ++i) {
    w.SELDEPTH[i] = 0.8 * (i - 1);
    // A negative value and one above the maximum: drawn at the axis and at the maximum.
    w.SELQC[i] = i == 3 ? -1.0 : i == 20 ? 40.0 : 2.0 + 0.7 * i;
  }
  w.SELQCMAX = 22.0;
  return p;
}

// ---- the toolkit -----------------------------------------------------------------------------

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    graphics::GraphicsInstall();
    toolkit::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = 1000;
    args.height = 600;
    args.title = "Fundara";
    windows::WindowOpen(args);
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }

  void TearDown() override {
    rec_.reset();
    graphics::target_seams().CurrentDialogId = nullptr;
    graphics::target_seams().DialogFieldDrawableSelect = nullptr;
    if (field_ != platform::Canvas::none) platform::canvas_destroy(field_);
    field_ = platform::Canvas::none;
    toolkit::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    graphics::graphics_layer_reset();
    services::ErrorNumberSet(0);
  }

  // The screen form's picture field, a canvas of this size.
  void picture_field(int width, int height) {
    if (field_ != platform::Canvas::none) platform::canvas_destroy(field_);
    field_ = platform::canvas_create(width, height, kWhite);
    field_width_ = width;
    field_height_ = height;
    graphics::target_seams().CurrentDialogId = [] { return profile::kProfileDialog; };
    graphics::target_seams().DialogFieldDrawableSelect = [](int& number, platform::Canvas& c,
                                                            int& w, int& h) {
      if (number != profile::kProfileField) {
        number = -1;
        return;
      }
      c = field_;
      w = field_width_;
      h = field_height_;
    };
  }

  // A white memory bitmap made the current target, as the copy command makes it.
  int bitmap_target(int width, int height) {
    int handle = 0;
    graphics::WBitmapCreate(handle, width, height, kWhite);
    EXPECT_NE(handle, 0);
    graphics::IGrSelect(2, handle);
    graphics::state().screenTrueColour = 1;
    return handle;
  }

  // Draws one form: the screen form into the picture field, the others into a fresh bitmap of
  // the field's size. Returns the bitmap (0 for the screen form).
  int draw(model::ProjectModel& p, profile::Form form, const profile::DisplaySettings& d = {},
           std::int32_t argument = 0) {
    int handle = 0;
    if (form != profile::Form::screen) handle = bitmap_target(field_width_, field_height_);
    switch (form) {
      case profile::Form::screen: profile::PILEGROUNDPROFILE(p, d, argument); break;
      case profile::Form::printer: profile::PILEGROUNDPROFILEHARDCOPY(p, d, argument); break;
      case profile::Form::bitmap: profile::PILEGROUNDPROFILEBITMAP(p, d, argument); break;
    }
    return handle;
  }

  std::vector<int> field_pixels() const {
    std::vector<int> out(static_cast<std::size_t>(field_width_) * static_cast<std::size_t>(field_height_));
    for (int y = 0; y < field_height_; ++y)
      for (int x = 0; x < field_width_; ++x)
        out[static_cast<std::size_t>(y) * static_cast<std::size_t>(field_width_) + static_cast<std::size_t>(x)] =
            platform::canvas_pixel(field_, x, y);
    return out;
  }

  static std::vector<int> bitmap_pixels(int handle, int width, int height) {
    std::vector<int> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    int status = -1;
    graphics::BitmapGetPixels(handle - 1, out, 0, 0, width - 1, height - 1, status);
    EXPECT_EQ(status, 0);
    return out;
  }

  // Fresh recording drivers (the previous ones removed first: each restores what it replaced).
  graphics_test::RecordingDrivers& record() {
    rec_.reset();
    rec_ = std::make_unique<graphics_test::RecordingDrivers>();
    return *rec_;
  }

  static inline platform::Canvas field_ = platform::Canvas::none;
  static inline int field_width_ = 1800;
  static inline int field_height_ = 1250;

 private:
  std::unique_ptr<graphics_test::RecordingDrivers> rec_;
};

// ---- the operation log -------------------------------------------------------------------------

// Texts drawn, in order.
inline std::vector<std::string> drawn_texts(const graphics_test::RecordingDrivers& rec) {
  std::vector<std::string> out;
  for (const auto& r : rec.log()) {
    if (r.op != graphics::op::draw_text) continue;
    const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
    out.emplace_back(r.p.text.view().substr(0, static_cast<std::size_t>(n)));
  }
  return out;
}

inline bool has_text(const graphics_test::RecordingDrivers& rec, std::string_view text) {
  for (const std::string& t : drawn_texts(rec))
    if (t == text) return true;
  return false;
}

// Whether a drawn text starts with the prefix and ends with the suffix (a text box may wrap a
// line's last word onto the next line).
inline bool has_text_like(const graphics_test::RecordingDrivers& rec, std::string_view prefix,
                          std::string_view suffix = {}) {
  for (const std::string& t : drawn_texts(rec)) {
    const std::string_view v(t);
    if (v.size() >= prefix.size() + suffix.size() && v.substr(0, prefix.size()) == prefix &&
        v.substr(v.size() - suffix.size()) == suffix)
      return true;
  }
  return false;
}

// One line per driver operation: its number and what it carries.
inline std::string operation_log(const graphics_test::RecordingDrivers& rec) {
  std::ostringstream out;
  for (const auto& r : rec.log()) {
    if (r.device != graphics_test::Device::screen) continue;
    const auto& p = r.p;
    out << r.op;
    switch (r.op) {
      case graphics::op::line:
      case graphics::op::rectangle_filled:
      case graphics::op::clip_rectangle:
        out << " (" << p.ix[1] << ',' << p.iy[1] << ")-(" << p.ix[2] << ',' << p.iy[2] << ')';
        break;
      case graphics::op::set_colour:
        out << " rgb=" << r.currentColour.rgb;
        break;
      case graphics::op::ellipse_outline:
      case graphics::op::ellipse_filled:
        out << " (" << p.ix[1] << ',' << p.iy[1] << ") r=" << std::lround(p.x[2]);
        break;
      case graphics::op::quadrilateral_filled:
      case graphics::op::triangle_filled: {
        const int n = r.op == graphics::op::triangle_filled ? 3 : 4;
        for (int i = 1; i <= n; ++i) out << " (" << p.ix[i] << ',' << p.iy[i] << ')';
        break;
      }
      case graphics::op::polygon_filled:
      case graphics::op::polyline:
        for (std::size_t i = 0; i < r.xs.size(); ++i)
          out << " (" << std::lround(r.xs[i]) << ',' << std::lround(r.ys[i]) << ')';
        break;
      case graphics::op::draw_text: {
        const int n = std::clamp(p.ix[1], 0, static_cast<int>(p.text.view().size()));
        out << " (" << std::lround(p.x[1]) << ',' << std::lround(p.y[1]) << ") \""
            << p.text.view().substr(0, static_cast<std::size_t>(n)) << '"';
        break;
      }
      case graphics::op::line_type:
        out << " type=" << r.lineType;
        break;
      case graphics::op::pen_width:
        out << " width=" << r.penWidthScreen;
        break;
      case graphics::op::prepare_fill:
        out << " shape=" << p.shapeKind << " style=" << r.fillStyle << '/' << r.fillDensity << '/'
            << r.fillDirection;
        break;
      default:
        break;
    }
    out << '\n';
  }
  return out.str();
}

// Compares a log with its golden file; the first differing line names the fault.
inline ::testing::AssertionResult matches_golden_log(const std::string& name, const std::string& log) {
  const std::string golden = std::string(FUNDARA_FIXTURES_DIR) + "/profile/" + name + ".ops";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    std::ofstream(golden, std::ios::binary) << log;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden log " << golden;
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == log) return ::testing::AssertionSuccess();
  std::filesystem::create_directories("golden-out");
  std::ofstream("golden-out/" + name + ".ops", std::ios::binary) << log;
  std::istringstream a(expected.str()), b(log);
  std::string la, lb;
  int line = 1;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(a, la));
    const bool gb = static_cast<bool>(std::getline(b, lb));
    if (!ga && !gb) break;
    if (!ga || !gb || la != lb) {
      return ::testing::AssertionFailure() << name << " line " << line << ": expected \"" << la
                                           << "\", drawn \"" << lb << "\" (whole log in golden-out/)";
    }
    ++line;
  }
  return ::testing::AssertionFailure() << name << " differs";
}

}  // namespace profile_test

// The input dialogs' figures: golden operation logs and images of each figure, a full redraw
// over whatever the field showed, the guards of the layer column against the model, and that a
// figure whose dialog or picture field cannot be selected draws nothing anywhere.
//
// Goldens: the logs (tests/fixtures/profile/figure_*.ops) must match exactly; the images
// (tests/fixtures/golden/figures/*.png) may differ in at most 1 % of their pixels by more than
// 40 in a channel, which allows for the font rasteriser. After a deliberate change, regenerate
// them and look at them before committing:
//   FUNDARA_REGENERATE_GOLDEN=1 build/release/tests/test_profile --gtest_filter='Figures.*'

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../dialogs/dialog_fixture.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "golden_image.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "profile_fixture.h"
#include "text_boxes.h"
#include "model/project_file.h"
#include "profile/figures.h"
#include "recording_driver.h"
#include "services/resource_parse.h"
#include "windows/window_table.h"

namespace {

using graphics_test::Device;
using graphics_test::RecordingDrivers;

// The figures' dialogs until the input dialogs bring theirs: only the picture fields count.
struct PictureDialog {
  int dialog;
  std::string_view title;
  int field, width, height;  // the picture field and its size in dialog units
};
constexpr PictureDialog kPictureDialogs[] = {{186, "Soil Layers", 1427, 120, 200},
                                             {197, "End Bearing Option", 1315, 235, 219},
                                             {222, "Define Pile Section", 1453, 65, 65},
                                             {281, "Define Pile Head Loads", 1565, 65, 65}};

// The dialogs with their picture fields, or with another field in their place.
std::string figure_dialogs(bool with_pictures) {
  std::string text;
  for (const PictureDialog& d : kPictureDialogs) {
    text += "dialog " + std::to_string(d.dialog) + " popup caption sysmenu\n  title \"" +
            std::string(d.title) + "\"\n  size " + std::to_string(d.width + 10) + ' ' +
            std::to_string(d.height + 10) + "\n  STATIC " +
            std::to_string(with_pictures ? d.field : 1001) + " 5 5 " + std::to_string(d.width) +
            ' ' + std::to_string(d.height) + " \"\" left\nend\n";
  }
  return text;
}

// Another dialog that has fields of all four numbers.
constexpr std::string_view kOtherDialog = R"(
dialog 900 popup caption sysmenu
  title "Another dialog"
  size 300 230
  STATIC    1427   5   5  65  65 ""                      left
  STATIC    1315  75   5  65  65 ""                      left
  STATIC    1453   5  80  65  65 ""                      left
  STATIC    1565  75  80  65  65 ""                      left
end
)";
constexpr int kOtherDialogId = 900;

struct Figure {
  std::string_view name;
  void (*draw)();
  int dialog;
  int field;
};

// The column figure of the fixture's model; set by the fixture.
const model::ProjectModel* column_model = nullptr;
void draw_column() { profile::DRAWLAYERGEOMETRY(*column_model); }

const Figure kFigures[] = {
    {"end_bearing", profile::DRAWENDBEARINGFIGURE, 197, 1315},
    {"pile_head_load", profile::DRAWFORCEPICTURE, 281, 1565},
    {"section_circular", profile::DRAWCIRCULARSECTION, 222, 1453},
    {"section_rectangular", profile::DRAWRECTANGULARSECTION, 222, 1453},
    {"section_octagonal", profile::DRAWOCTANGONALSECTION, 222, 1453},
    {"section_h", profile::DRAWHSECTION, 222, 1453},
    {"section_pipe", profile::DRAWPIPESECTION, 222, 1453},
    {"section_user_defined", profile::DRAWGENERALSECTION, 222, 1453},
    {"layer_column", draw_column, 186, 1427},
};

struct Pixels {
  int width = 0, height = 0;
  std::vector<int> values;
  bool operator==(const Pixels&) const = default;
};

// What a window or field shows, read back through a PNG file of this process (shards of the
// program run side by side in one folder).
Pixels grab(platform::Handle handle) {
  Pixels p;
  const std::string file = "figures-grab-" + std::to_string(::getpid()) + ".png";
  EXPECT_TRUE(platform::testing::grab_to_png(handle, file));
  EXPECT_TRUE(platform::testing::read_png(file, p.width, p.height, p.values));
  std::filesystem::remove(file);
  return p;
}

// Three layers of three materials, 10 m of ground at elevation 12.5, the water 2.25 m down.
void three_layers(model::ProjectModel& m) {
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = model::kDrivenPile;
  model::MaterialSet& set = m.MATERIALSET[model::kDrivenSet];
  set.NUMMATERIALS = 3;
  const char* names[] = {"Soft clay", "Dense sand", "Weathered rock"};
  const int colours[] = {graphics::RgbValue(170, 120, 60), graphics::RgbValue(240, 220, 90),
                         graphics::RgbValue(120, 120, 140)};
  for (int k = 1; k <= 3; ++k) {
    set.MATERIALNAME[k].assign(names[k - 1]);
    set.MATERIALCOLOUR[k] = colours[k - 1];
  }
  model::SoilLayerTable& layers = m.SOILLAYERTABLE;
  layers.NUMLAYERS = 3;
  layers.GROUNDELEVATION = 12.5;
  layers.WATERTABLEDEPTH = 2.25;
  const double thickness[] = {2.0, 3.5, 4.5};
  for (int i = 1; i <= 3; ++i) {
    layers.LAYERMATERIAL[i] = i;
    layers.LAYERTHICKNESS[i] = thickness[i - 1];
  }
}

class Figures : public dialog_test::Dialogs {
 protected:
  void SetUp() override {
    dialogs::DialogsInstall();  // picture fields as drawing targets
    Dialogs::SetUp();
    model_ = model::make_project_model();
    three_layers(*model_);
    column_model = model_.get();
  }

  void TearDown() override {
    column_model = nullptr;
    Dialogs::TearDown();
  }

  // Loads and shows a dialog as its LOAD routine does before it calls the figure.
  static void show(int dialog) {
    dialogs::WDialogLoad(dialog);
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt,
                         dialogs::show_mode::semi_modeless);
    settle();
  }

  static Pixels field_pixels(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    return grab(dialogs::field_window(field));
  }

  static platform::Handle main_client() { return windows::window_slot(0).client; }

  // The driver parameters as at start-up, so that a golden log holds no value an earlier
  // drawing left in the parameter block.
  static void fresh_parameters() { graphics::driver_parameters() = graphics::DriverParameters{}; }

  // Covers a drawing target with one colour.
  static void cover(int kind, int number, int colour) {
    graphics::IGrSelect(kind, number);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(colour);
    graphics::IGrFillStyle(4);
    graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    settle();
  }

  model::ProjectModel& project() { return *model_; }

 private:
  std::unique_ptr<model::ProjectModel> model_;
};

TEST_F(Figures, OperationLogsMatchTheirGoldens) {
  resources(figure_dialogs(true));
  for (const Figure& f : kFigures) {
    SCOPED_TRACE(std::string(f.name));
    show(f.dialog);
    fresh_parameters();
    RecordingDrivers rec;
    f.draw();
    EXPECT_TRUE(profile_test::matches_golden_log("figure_" + std::string(f.name),
                                                 profile_test::operation_log(rec)));
  }
}

// Each figure matches its golden image, and every call clears its field and draws the whole
// figure: nothing of what the field showed before remains.
TEST_F(Figures, ImagesMatchTheirGoldensAndRedrawOverAnyPicture) {
  resources(figure_dialogs(true));
  for (const Figure& f : kFigures) {
    SCOPED_TRACE(std::string(f.name));
    show(f.dialog);
    f.draw();
    settle();
    const Pixels fresh = field_pixels(f.dialog, f.field);
    ASSERT_GT(fresh.width, 0);
    EXPECT_TRUE(graphics_test::matches_golden("figures/" + std::string(f.name), fresh.width,
                                              fresh.height, fresh.values));
    cover(graphics::kTargetField, f.field, graphics::RgbValue(255, 0, 0));
    f.draw();
    settle();
    EXPECT_TRUE(field_pixels(f.dialog, f.field) == fresh);
  }
}

// A figure whose dialog is not loaded, whose dialog lacks the picture field, or whose dialog
// is not the current one although another with a field of that number is, draws nothing: not
// into the main window (where the toolkit's fallback target would put it), nor into the other
// dialog.
TEST_F(Figures, NothingIsDrawnWithoutTheirDialogAndField) {
  struct Case {
    std::string_view name;
    std::string dialogs;           // registered
    std::vector<int> loaded;       // loaded and shown, the last one current
  };
  const Case cases[] = {
      {"no dialog loaded", figure_dialogs(true), {}},
      {"dialogs without their picture fields", figure_dialogs(false), {186, 197, 222, 281}},
      {"another dialog current with the same field numbers", std::string(kOtherDialog),
       {kOtherDialogId}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    services::dialog_resources_clear();
    resources(c.dialogs);
    for (const int dialog : c.loaded) show(dialog);
    cover(graphics::kTargetWindow, 0, graphics::RgbValue(30, 90, 150));  // the picture pane
    const Pixels window_before = grab(main_client());
    const bool other = c.loaded == std::vector<int>{kOtherDialogId};
    const auto other_fields = [] {
      std::vector<Pixels> out;
      dialogs::WDialogSelect(kOtherDialogId);
      for (const Figure& f : kFigures) out.push_back(grab(dialogs::field_window(f.field)));
      return out;
    };
    const std::vector<Pixels> other_before = other ? other_fields() : std::vector<Pixels>{};
    {
      RecordingDrivers rec;
      for (const Figure& f : kFigures) f.draw();
      EXPECT_TRUE(rec.log().empty()) << profile_test::operation_log(rec);
    }
    for (const Figure& f : kFigures) f.draw();
    settle();
    EXPECT_TRUE(grab(main_client()) == window_before);
    if (other) {
      EXPECT_TRUE(other_fields() == other_before);
    }
    dialogs::dialogs_destroy_all();
    dialogs::dialog_state_reset();
  }
}

// The section type menu lists six types for driven piles and three for bored ones, whose third
// entry is the user-defined section; an entry the menu lacks has no figure.
TEST(FigureChoice, SectionFigureByPileTypeAndMenuEntry) {
  using profile::section_figure;
  struct Case {
    int pile_type, entry;
    profile::FigureRoutine routine;
  };
  const Case cases[] = {
      {model::kDrivenPile, 1, profile::DRAWCIRCULARSECTION},
      {model::kDrivenPile, 2, profile::DRAWRECTANGULARSECTION},
      {model::kDrivenPile, 3, profile::DRAWOCTANGONALSECTION},
      {model::kDrivenPile, 4, profile::DRAWHSECTION},
      {model::kDrivenPile, 5, profile::DRAWPIPESECTION},
      {model::kDrivenPile, 6, profile::DRAWGENERALSECTION},
      {model::kBoredPile, 1, profile::DRAWCIRCULARSECTION},
      {model::kBoredPile, 2, profile::DRAWRECTANGULARSECTION},
      {model::kBoredPile, 3, profile::DRAWGENERALSECTION},
      {0, 3, profile::DRAWGENERALSECTION},  // any type but driven is bored
      {model::kBoredPile, 4, nullptr},
      {model::kDrivenPile, 7, nullptr},
      {model::kDrivenPile, 0, nullptr},
      {model::kDrivenPile, -1, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(section_figure(c.pile_type, c.entry), c.routine)
        << "pile type " << c.pile_type << ", entry " << c.entry;
  }
}

// ---- the layer column ----------------------------------------------------------------------

// The fill colours of the column's layers: the colour sent before each filled rectangle after
// the background's.
std::vector<int> layer_fills(const RecordingDrivers& rec) {
  std::vector<int> out;
  int colour = -1;
  bool background = true;
  for (const graphics_test::Recorded& r : rec.log()) {
    if (r.device != Device::screen) continue;
    if (r.op == graphics::op::set_colour) colour = r.currentColour.rgb;
    if (r.op == graphics::op::rectangle_filled) {
      if (!background) out.push_back(colour);
      background = false;
    }
  }
  return out;
}

// The colour index is the layer's material limited to the set's count; the name keeps the
// layer's own index. An index naming no slot of the set, from a file or an emptied set, gives
// a white layer and no name; the other texts stay.
TEST_F(Figures, LayerColumnColourAndNameByMaterialIndex) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  const int white = graphics::RgbValue(255, 255, 255);
  const int last_of_three = graphics::RgbValue(120, 120, 140);
  const int bored_first = graphics::RgbValue(10, 20, 30);
  struct Case {
    std::string_view name;
    int pile_type;
    int count;     // NUMMATERIALS of the set in use
    int material;  // LAYERMATERIAL of the one layer
    int colour;
    std::string_view shown_name;  // empty: no name
  };
  const Case cases[] = {
      {"own material", model::kDrivenPile, 3, 2, graphics::RgbValue(240, 220, 90), "Dense sand"},
      {"above the count: last colour, own name", model::kDrivenPile, 3, 5, last_of_three, "Slot five"},
      {"beyond the set's slots", model::kDrivenPile, 3, 51, last_of_three, ""},
      {"zero", model::kDrivenPile, 3, 0, white, ""},
      {"negative", model::kDrivenPile, 3, -7, white, ""},
      {"empty set", model::kDrivenPile, 0, 2, white, "Dense sand"},
      {"count beyond the slots", model::kDrivenPile, 400, 60, white, ""},
      {"other pile type, other set", model::kBoredPile, 1, 1, bored_first, "Bored clay"},
  };
  model::ProjectModel& m = project();
  m.MATERIALSET[model::kDrivenSet].MATERIALNAME[5].assign("Slot five");
  m.MATERIALSET[model::kBoredSet].MATERIALNAME[1].assign("Bored clay");
  m.MATERIALSET[model::kBoredSet].MATERIALCOLOUR[1] = bored_first;
  m.SOILLAYERTABLE.NUMLAYERS = 1;
  m.SOILLAYERTABLE.WATERTABLEDEPTH = 0.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    m.ANALYSISOPTIONS.SELECTEDPILETYPE = c.pile_type;
    model::material_set(m, c.pile_type).NUMMATERIALS = c.count;
    m.SOILLAYERTABLE.LAYERMATERIAL[1] = c.material;
    RecordingDrivers rec;
    profile::DRAWLAYERGEOMETRY(m);
    EXPECT_EQ(layer_fills(rec), std::vector<int>{c.colour});
    // Level of the top, layer number, then the name when there is one; the bottom level.
    EXPECT_EQ(profile_test::drawn_texts(rec).size(), c.shown_name.empty() ? 3U : 4U);
    if (!c.shown_name.empty()) {
      EXPECT_TRUE(profile_test::has_text(rec, c.shown_name));
    }
    EXPECT_TRUE(profile_test::has_text(rec, "     12.50")) << "the top level stays";
  }
}

// Golden logs of the column's guarded cases: layers whose material index names no slot, one
// above the set's count, and a table without thickness, which leaves the cleared field alone.
TEST_F(Figures, LayerColumnGuardLogsMatchTheirGoldens) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  struct Case {
    std::string_view name;
    void (*prepare)(model::ProjectModel&);
  };
  const Case cases[] = {
      {"layer_column_guarded_indices",
       [](model::ProjectModel& m) {
         m.MATERIALSET[model::kDrivenSet].MATERIALNAME[5].assign("Slot five");
         m.SOILLAYERTABLE.NUMLAYERS = 4;
         const int materials[] = {0, 5, 51, -1};
         for (int i = 1; i <= 4; ++i) {
           m.SOILLAYERTABLE.LAYERMATERIAL[i] = materials[i - 1];
           m.SOILLAYERTABLE.LAYERTHICKNESS[i] = 2.5;
         }
       }},
      {"layer_column_no_thickness",
       [](model::ProjectModel& m) {
         m.SOILLAYERTABLE.LAYERTHICKNESS[1] = -2.0;
         m.SOILLAYERTABLE.LAYERTHICKNESS[2] = -3.5;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    three_layers(project());
    c.prepare(project());
    fresh_parameters();
    RecordingDrivers rec;
    profile::DRAWLAYERGEOMETRY(project());
    EXPECT_TRUE(profile_test::matches_golden_log("figure_" + std::string(c.name),
                                                 profile_test::operation_log(rec)));
  }
}

// Names are drawn as the file holds them: leading blanks and any bytes kept, trailing blanks
// dropped.
TEST_F(Figures, LayerColumnNamesAsTheFileHoldsThem) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  using namespace std::string_view_literals;
  struct Case {
    std::string_view stored, drawn;
  };
  const Case cases[] = {{"  Made ground   ", "  Made ground"},
                        {"a\0b\x01\xff\r\nc  "sv, "a\0b\x01\xff\r\nc"sv}};
  for (const Case& c : cases) {
    project().MATERIALSET[model::kDrivenSet].MATERIALNAME[1].assign(c.stored);
    RecordingDrivers rec;
    profile::DRAWLAYERGEOMETRY(project());
    EXPECT_TRUE(profile_test::has_text(rec, c.drawn));
  }
}

// Without a positive, finite total thickness nothing can be drawn to scale: the field is
// cleared and nothing else is drawn.
TEST_F(Figures, LayerColumnWithoutThicknessDrawsTheClearedFieldOnly) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string_view name;
    int count;
    std::vector<double> thickness;
  };
  const Case cases[] = {
      {"no layers", 0, {2.0}},
      {"a negative count", -4, {2.0}},
      {"zero thickness", 2, {0.0, 0.0}},
      {"negative total", 2, {3.0, -5.0}},
      {"not a number", 2, {3.0, nan}},
      {"infinite", 1, {inf}},
      {"beyond single precision", 1, {1e300}},
      {"a sum beyond single precision", 2, {3e38, 3e38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    model::SoilLayerTable& layers = project().SOILLAYERTABLE;
    layers.NUMLAYERS = c.count;
    for (std::size_t i = 0; i < c.thickness.size(); ++i) {
      layers.LAYERTHICKNESS[static_cast<int>(i) + 1] = c.thickness[i];
    }
    RecordingDrivers rec;
    profile::DRAWLAYERGEOMETRY(project());
    EXPECT_EQ(rec.count(Device::screen, graphics::op::erase_target), 1);
    for (const int drawing : {graphics::op::line, graphics::op::rectangle_filled,
                              graphics::op::draw_text, graphics::op::polyline,
                              graphics::op::triangle_filled, graphics::op::polygon_filled}) {
      EXPECT_EQ(rec.count(Device::screen, drawing), 0) << "operation " << drawing;
    }
  }
}

// Huge or odd values that still give a positive total draw without a fault: numbers too wide
// for "(F10.2)" show as asterisks.
TEST_F(Figures, LayerColumnWithExtremeValuesDraws) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  model::SoilLayerTable& layers = project().SOILLAYERTABLE;
  layers.GROUNDELEVATION = 1e12;
  layers.WATERTABLEDEPTH = std::numeric_limits<double>::quiet_NaN();
  layers.LAYERTHICKNESS[2] = -1.0;
  RecordingDrivers rec;
  profile::DRAWLAYERGEOMETRY(project());
  EXPECT_TRUE(profile_test::has_text(rec, "**********"));
  EXPECT_EQ(layer_fills(rec).size(), 3U);

  layers.GROUNDELEVATION = 0.0;
  layers.WATERTABLEDEPTH = 1e30;
  layers.LAYERTHICKNESS[2] = 1e30;
  rec.clear();
  profile::DRAWLAYERGEOMETRY(project());
  EXPECT_TRUE(profile_test::has_text(rec, "      0.00"));
  EXPECT_TRUE(profile_test::has_text(rec, "**********")) << "the bottom level and the water depth";
}

// The level and name fonts shrink at 11 and at 21 layers; the layer numbers keep theirs.
TEST_F(Figures, LayerColumnFontsByLayerCount) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  model::ProjectModel& m = project();
  for (int i = 1; i <= model::kMaxLayers; ++i) {
    m.SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
    m.SOILLAYERTABLE.LAYERTHICKNESS[i] = 1.0;
  }
  struct Font {
    int bold;
    float width, height;
    bool operator==(const Font&) const = default;
  };
  // The fonts of the first layer's texts: top level, layer number, name.
  const auto first_layer_fonts = [&](int layers) {
    m.SOILLAYERTABLE.NUMLAYERS = layers;
    // The first layer as thick as the others together: room for its name at its font's size.
    m.SOILLAYERTABLE.LAYERTHICKNESS[1] = layers;
    RecordingDrivers rec;
    std::vector<Font> fonts;
    rec.on_op = [&](const graphics_test::Recorded& r) {
      const graphics::TextState& t = graphics::text_state();
      if (r.op == graphics::op::draw_text && fonts.size() < 3) {
        fonts.push_back({t.textStyle & 1, t.givenWidth, t.givenHeight});
      }
    };
    profile::DRAWLAYERGEOMETRY(m);
    return fonts;
  };
  const Font number{1, 0.0408f, 0.06801f};
  struct Case {
    int layers;
    Font level, name;
  };
  const Case cases[] = {{1, {1, 0.0374f, 0.0623425f}, {0, 0.034f, 0.056675f}},
                        {10, {1, 0.0374f, 0.0623425f}, {0, 0.034f, 0.056675f}},
                        {11, {1, 0.034f, 0.056675f}, {0, 0.0306f, 0.0510075f}},
                        {20, {1, 0.034f, 0.056675f}, {0, 0.0306f, 0.0510075f}},
                        {21, {1, 0.0272f, 0.04534f}, {0, 0.0272f, 0.04534f}},
                        {50, {1, 0.0272f, 0.04534f}, {0, 0.0272f, 0.04534f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    EXPECT_EQ(first_layer_fonts(c.layers), (std::vector<Font>{c.level, number, c.name}));
  }
}

// The Soil Layers column of the example and of a 2 m top layer with a long name over the water
// table inside the layer below: no text over another, no line through a text.
TEST_F(Figures, LayerColumnTextsKeepClearOfEachOtherAndOfTheLines) {
  resources(figure_dialogs(true));
  show(profile::kLayerColumnDialog);
  struct Case {
    const char* name;
    void (*prepare)(model::ProjectModel&);
  };
  const Case cases[] = {
      {"example",
       [](model::ProjectModel& m) {
         EXPECT_TRUE(model::OPENINPUTBINARYFILE(m, FUNDARA_FIXTURES_DIR "/../../examples/two_section_pile.fdr").opened());
       }},
      {"thin top layer",
       [](model::ProjectModel& m) {
         three_layers(m);
         m.MATERIALSET[model::kDrivenSet].MATERIALNAME[1].assign("Free length above seabed");
         m.SOILLAYERTABLE.GROUNDELEVATION = 5.5;
         m.SOILLAYERTABLE.WATERTABLEDEPTH = 3.5;
         const double thickness[] = {2.0, 15.0, 23.0};
         for (int i = 1; i <= 3; ++i) m.SOILLAYERTABLE.LAYERTHICKNESS[i] = thickness[i - 1];
       }},
      {"water depth beside a thin top layer",
       [](model::ProjectModel& m) {
         three_layers(m);
         m.SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;
         const double thickness[] = {0.5, 15.0, 23.0};
         for (int i = 1; i <= 3; ++i) m.SOILLAYERTABLE.LAYERTHICKNESS[i] = thickness[i - 1];
       }},
      {"0.3 m layer",
       [](model::ProjectModel& m) {
         three_layers(m);
         const double thickness[] = {4.0, 0.3, 5.7};
         for (int i = 1; i <= 3; ++i) m.SOILLAYERTABLE.LAYERTHICKNESS[i] = thickness[i - 1];
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(project());
    RecordingDrivers rec;
    const text_boxes::TextBoxes boxes(rec);
    profile::DRAWLAYERGEOMETRY(project());
    const auto all = [](const text_boxes::TextBox&) { return true; };
    ASSERT_GE(boxes.boxes().size(), 4u);
    const std::vector<std::string> over = boxes.overlapping(all);
    EXPECT_TRUE(over.empty()) << testing::PrintToString(over);
    const std::vector<std::string> crossed = boxes.crossed(all);
    EXPECT_TRUE(crossed.empty()) << testing::PrintToString(crossed);
    // No name smaller than six tenths of its font: the layer number ("1", drawn at its own font)
    // gives the scale.
    const std::vector<text_boxes::TextBox> number = boxes.with_text("1");
    ASSERT_FALSE(number.empty());
    const float least = 0.6f * number.front().height * 0.056675f / 0.06801f;
    for (const text_boxes::TextBox& b : boxes.boxes()) EXPECT_GE(b.height, least - 0.25f) << b.text;
  }
}

}  // namespace

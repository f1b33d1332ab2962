// The pile sections as the user meets them: the input panel's list with Add, Delete and Edit,
// the Define Pile Section dialog opened from the Define menu and from Edit, its menus chosen by
// keys, fields typed, Apply, OK and the close box clicked, the colour dialog answered.

#include "input/rows.h"
#include "input/pile_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "capacity/section_run.h"
#include "dialog_driving.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "key_codes.h"
#include "older_file_builder.h"
#include "model/older_project.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model/records_pile.h"
#include "model/records_project.h"
#include "model/section_properties.h"
#include "model/unit_conversion.h"
#include "model/unit_constants.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "test_colours.h"
#include "windows/events.h"

namespace pile_sections_test {

namespace pt = platform::testing;
using dialog_driving::double_of;
using dialog_driving::enabled;
using dialog_driving::shown;
using dialog_driving::state_of;
using dialog_driving::text_of;

constexpr int kPileSectionsCommand = 40052;
constexpr int kAdd = 1362;
constexpr int kDelete = 1364;
constexpr int kEdit = 1438;
constexpr int kPileTypeMenu = 1124;
constexpr int kSectionTypeMenu = 1308;
constexpr int kD1 = 1061;
constexpr int kD2 = 1063;
constexpr int kD3 = 1064;
constexpr int kD4 = 1067;
constexpr int kModulus = 1086;
constexpr int kName = 1515;
constexpr int kSelectColour = 1560;
constexpr int kOk = 1561;
constexpr int kApply = 1562;
constexpr int kClosedPipe = 1696;
constexpr int kOpenPipe = 1697;
constexpr int kCategory = 1701;
constexpr int kGroup = 1700;
using key_codes::kHomeKey;
using key_codes::kEscapeKey;
using key_codes::kDownArrow;
using key_codes::kTabKey;
constexpr int kShown = 1;
constexpr int kHidden = 3;

using test_colours::rgb;

class PileSections : public dialog_driving::NewProjectTest {
 protected:
  void TearDown() override {
    dialog_driving::hide(222);
    NewProjectTest::TearDown();
  }

  static model::PileSectionTable& table() { return project().PILESECTIONTABLE; }

  static void dispatch_pending() { dialog_driving::dispatch_pending(); }
  static void dispatch_until(int wanted_kind, int value) { dialog_driving::dispatch_until(wanted_kind, value); }
  static void click(int dialog, int button) { dialog_driving::click(dialog, button); }
  static void close_box(int dialog) { dialog_driving::close_box(dialog); }
  // A menu or list entry chosen with the keys: Home, then Down; each move is a change.
  static void choose(int dialog, int field, int entry) {
    pt::inject(dialog, pt::press_key(field, kHomeKey));
    dispatch_pending();
    for (int i = 1; i < entry; ++i) {
      pt::inject(dialog, pt::press_key(field, kDownArrow));
      dispatch_until(windows::kind::field_changed, field);
    }
    dispatch_pending();
  }
  static void choose_section(int section) { choose(223, 1361, section); }
  // What the field held is rubbed out before the new text is typed.
  static void type(int field, const std::string& text) {
    pt::inject(222, pt::type_into(field, std::string(40, '\b') + text));
    dispatch_pending();
  }
  static void open_from_menu() {
    views_test::open_by_command(kPileSectionsCommand);
    dispatch_pending();
  }
  static double value_of(int field) { return double_of(222, field); }
  static int menu_of(int dialog, int field, std::string* text = nullptr) {
    dialogs::WDialogSelect(dialog);
    int entry = 0;
    services::FixedText<128> shown_text = services::FixedText<128>::blank();
    dialogs::WDialogGetMenu(field, entry, shown_text.ref());
    if (text != nullptr) *text = std::string(shown_text.trimmed());
    return entry;
  }
  static std::vector<std::string> list_entries() {
    std::vector<std::string> out;
    const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(223), 1361);
    for (int i = 0; i < platform::item_count(list); ++i) out.push_back(std::string(services::trimmed(platform::item_text(list, i))));
    return out;
  }
  // Section s as a given type with dimensions, modulus, colour and LCPC classes.
  static void put_section(int s, std::int32_t type, std::vector<double> dims, double modulus = 2.0e7) {
    table().SECTIONTYPE[s] = type;
    table().SECTIONPROPS[s][1] = modulus;
    for (int k = 1; k <= 4; ++k) table().SECTIONPROPS[s][k + 1] = k <= static_cast<int>(dims.size()) ? dims[static_cast<std::size_t>(k - 1)] : 0.0;
    table().SECTIONDRAWCOLOUR[s] = 1000 + s;
    table().LCPCCATEGORY[s] = s;
    table().LCPCGROUP[s] = 18 - s;
    table().ZONEABOVE[s] = 0.5 * s;
    table().ZONEBELOW[s] = 1.0 * s;
    table().PIPEEND[s] = s % 2 == 1 ? model::kPipeOpen : model::kPipeClosed;
    table().SECTIONLINETHICK[s] = 4 + s;
    model::PlotSettings& plot = project().PLOTSETTINGS;
    plot.SECTIONCOLOUR[s] = 2000 + s;
    plot.SECTIONLINETYPE[s] = 1 + s % 3;
    plot.SECTIONLINETHICKNESS[s] = 5 + s;
    plot.SECTIONSHOWN[s] = 0;
  }
  // What a new section, or a slot a Delete freed, holds: the slot's name, a closed toe, no
  // end-bearing zones, the first LCPC classes, a blue profile line of 3, and the chart style a
  // new project gives the slot.
  static void expect_start_values(int s, std::int32_t chart_colour) {
    SCOPED_TRACE(testing::Message() << "slot " << s);
    EXPECT_EQ(table().SECTIONNAME[s].trimmed(), "Pile Section " + std::to_string(s));
    EXPECT_EQ(table().SECTIONTYPE[s], model::kSectionCircular);
    EXPECT_EQ(table().PIPEEND[s], model::kPipeClosed);
    EXPECT_EQ(table().ZONEABOVE[s], 0.0);
    EXPECT_EQ(table().ZONEBELOW[s], 0.0);
    EXPECT_EQ(table().LCPCCATEGORY[s], 1);
    EXPECT_EQ(table().LCPCGROUP[s], 1);
    EXPECT_EQ(table().SECTIONDRAWCOLOUR[s], rgb(0, 0, 255));
    EXPECT_EQ(table().SECTIONLINETHICK[s], 3);
    const model::PlotSettings& plot = project().PLOTSETTINGS;
    EXPECT_EQ(plot.SECTIONCOLOUR[s], chart_colour);
    EXPECT_EQ(plot.SECTIONLINETYPE[s], 0);
    EXPECT_EQ(plot.SECTIONLINETHICKNESS[s], 2);
    EXPECT_EQ(plot.SECTIONSHOWN[s], 1);
  }
  static void refill_list() {
    input::LOADPILESECTIONLIST(views_test::state().project, views_test::input_locked());
  }
};

// A new project lists one of its ten named slots; Add starts the next slot afresh under its
// name, and the button states follow the count: Delete off at one section, Add off at ten.
TEST_F(PileSections, AddListsTheNextSlotAndTheButtonsFollowTheCount) {
  EXPECT_EQ(list_entries(), std::vector<std::string>{"Pile Section 1"});
  EXPECT_TRUE(enabled(223, kAdd));
  // What a file may hold past its sections, a deleted section's copy among them, is not taken.
  put_section(2, model::kSectionH, {0.4, 0.5, 0.02, 0.03});
  click(223, kAdd);
  EXPECT_EQ(table().NUMSECTIONS, 2);
  EXPECT_EQ(list_entries(), (std::vector<std::string>{"Pile Section 1", "Pile Section 2"}));
  EXPECT_EQ(menu_of(223, 1361), 2) << "the new section is chosen";
  expect_start_values(2, rgb(0, 0, 255));
  EXPECT_TRUE(enabled(223, kDelete));
  for (int n = 3; n <= 10; ++n) click(223, kAdd);
  EXPECT_EQ(table().NUMSECTIONS, 10);
  EXPECT_EQ(list_entries().back(), "Pile Section 10");
  EXPECT_FALSE(enabled(223, kAdd));
  EXPECT_TRUE(enabled(223, kDelete));
}

// Add gives the same pile in both unit systems: 3.28e7 kPa and 1.2 m, converted for English
// units by the modulus and length factors.
TEST_F(PileSections, AddStartsTheSamePileInEitherUnitSystem) {
  struct Case {
    std::int32_t units;
    double modulus;
    double diameter;
  };
  const std::vector<Case> cases{
      {1, 3.28e7, 1.2},
      {2, 3.28e7 / model::UnitConstants::kpa_per_ksf, 1.2 / model::UnitConstants::m_per_ft},
  };
  for (const Case& c : cases) {
    views_test::new_project();
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    click(223, kAdd);
    const auto& props = table().SECTIONPROPS[2];
    EXPECT_NEAR(props[1], c.modulus, 1e-12 * c.modulus) << c.units;
    EXPECT_NEAR(props[2], c.diameter, 1e-12 * c.diameter) << c.units;
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(props[k], 0.0) << c.units;
    EXPECT_NEAR(project().PILEINFO.CURRENTMODULUS, c.modulus, 1e-12 * c.modulus);
    EXPECT_NEAR(project().PILEINFO.CURRENTDIMS[1], c.diameter, 1e-12 * c.diameter);
  }
}

// Delete moves the sections after the chosen one up with all their data; deleting the last
// chooses the new last one; one section is never deleted.
TEST_F(PileSections, DeleteMovesTheFollowingSectionsUp) {
  table().NUMSECTIONS = 3;
  put_section(1, model::kSectionCircular, {0.6});
  put_section(2, model::kSectionRectangular, {0.5, 0.7});
  put_section(3, model::kSectionH, {0.4, 0.5, 0.02, 0.03}, 2.1e8);
  refill_list();
  choose_section(2);
  click(223, kDelete);
  EXPECT_EQ(table().NUMSECTIONS, 2);
  EXPECT_EQ(menu_of(223, 1361), 2);
  EXPECT_EQ(list_entries(), (std::vector<std::string>{"Pile Section 1", "Pile Section 3"}));
  EXPECT_EQ(table().SECTIONTYPE[2], model::kSectionH);
  EXPECT_EQ(table().SECTIONPROPS[2][1], 2.1e8);
  EXPECT_EQ(table().SECTIONPROPS[2][5], 0.03);
  EXPECT_EQ(table().SECTIONDRAWCOLOUR[2], 1003);
  EXPECT_EQ(table().LCPCCATEGORY[2], 3);
  EXPECT_EQ(table().LCPCGROUP[2], 15);
  EXPECT_EQ(table().ZONEABOVE[2], 1.5);
  EXPECT_EQ(table().PIPEEND[2], model::kPipeOpen);
  // The results charts' style goes with its section; the freed slot starts afresh.
  const model::PlotSettings& plot = project().PLOTSETTINGS;
  EXPECT_EQ(plot.SECTIONCOLOUR[2], 2003);
  EXPECT_EQ(plot.SECTIONLINETYPE[2], 1);
  EXPECT_EQ(plot.SECTIONLINETHICKNESS[2], 8);
  EXPECT_EQ(plot.SECTIONSHOWN[2], 0);
  EXPECT_EQ(plot.SECTIONCOLOUR[1], 2001) << "the section before stays as it was";
  expect_start_values(3, rgb(128, 0, 0));

  click(223, kDelete);
  EXPECT_EQ(table().NUMSECTIONS, 1);
  EXPECT_EQ(menu_of(223, 1361), 1) << "the new last section";
  EXPECT_FALSE(enabled(223, kDelete));
  EXPECT_TRUE(enabled(223, kAdd));
  input::DELETEPILESECTION(views_test::state().project, [] { input::rebuild_tree(views_test::state()); input::redraw_profile(views_test::state()); });
  EXPECT_EQ(table().NUMSECTIONS, 1) << "the last section stays";
}

// Add after a Delete: the new section takes the start values, not what the deleted section left
// in its slot (its name, toe, end-bearing zones and LCPC classes, which the run reads); the run's
// input of the section is that of a fresh one.
TEST_F(PileSections, AddAfterDeleteStartsAfreshAndTheRunReadsIt) {
  table().NUMSECTIONS = 3;
  for (int s = 1; s <= 3; ++s) put_section(s, model::kSectionPipe, {0.6, 0.5});
  table().SECTIONNAME[3] = "Sec-3";
  table().ZONEABOVE[3] = 3.0;
  table().ZONEBELOW[3] = 6.0;
  table().LCPCCATEGORY[3] = 3;
  table().LCPCGROUP[3] = 13;
  refill_list();
  choose_section(3);
  click(223, kDelete);
  ASSERT_EQ(table().NUMSECTIONS, 2);
  click(223, kAdd);
  ASSERT_EQ(table().NUMSECTIONS, 3);
  EXPECT_EQ(list_entries().back(), "Pile Section 3");
  expect_start_values(3, rgb(128, 0, 0));

  auto input = capacity::make_section_input();
  ASSERT_TRUE(capacity::make_section_input(project(), 3, *input).ok());
  EXPECT_EQ(input->SECTIONTYPE, model::kSectionCircular);
  EXPECT_EQ(input->PIPEENDCODE, model::kPipeClosed);
  EXPECT_EQ(input->n_above, 0);
  EXPECT_EQ(input->n_below, 0);
  EXPECT_EQ(input->lcpc_category, 1);
  EXPECT_EQ(input->lcpc_group, 1);
  // The sections before keep their own.
  ASSERT_TRUE(capacity::make_section_input(project(), 1, *input).ok());
  EXPECT_EQ(input->PIPEENDCODE, model::kPipeOpen);
  EXPECT_EQ(input->lcpc_group, 17);
  EXPECT_GT(input->n_below, 0);
}

// A project without sections (a file may hold one): the list is empty and Edit and Delete do
// nothing.
TEST_F(PileSections, NoSectionsEditAndDeleteDoNothing) {
  table().NUMSECTIONS = 0;
  refill_list();
  EXPECT_TRUE(list_entries().empty());
  click(223, kEdit);
  EXPECT_FALSE(shown(222));
  EXPECT_FALSE(enabled(223, kDelete));
  input::DELETEPILESECTION(views_test::state().project, [] { input::rebuild_tree(views_test::state()); input::redraw_profile(views_test::state()); });
  EXPECT_EQ(table().NUMSECTIONS, 0);
  open_from_menu();
  EXPECT_FALSE(shown(222));
}

// Each stored type under each pile type opens in its layout: the menu's list and entry, the
// labels in the project's units, the fields shown and what they show.
TEST_F(PileSections, EachTypeOpensInItsLayout) {
  struct Case {
    std::int32_t pile_type;
    std::int32_t units;
    std::int32_t type;
    int entry;
    std::string entry_text;
    std::vector<std::string> labels;  // shown ones, in order
    std::vector<double> values;       // of the shown fields
  };
  const std::vector<double> dims{0.8, 0.9, 0.04, 0.05};
  const std::vector<Case> cases{
      {1, 1, 1, 1, "Circular", {"Diameter, D (m)"}, {0.8}},
      {1, 2, 2, 2, "Rectangular", {"Width, B (ft)", "Height, H (ft)"}, {0.8, 0.9}},
      {1, 1, 3, 3, "Octagonal", {"Diameter, D (m)"}, {0.8}},
      {1, 1, 4, 4, "H Section",
       {"Width, B (m)", "Height, H (m)", "Web Thickness, t (m)", "Flange Thcikness, T (m)"}, dims},
      {1, 2, 5, 5, "Pipe Section", {"Outside Diameter, D1 (ft)", "Inside Diameter, D2 (ft)"}, {0.8, 0.9}},
      {1, 1, 6, 6, "User Defined", {"Pile Perimeter, Ls (m)", "Toe Area, Ab (m^2)"}, {0.9, 0.04}},
      {2, 2, 6, 3, "User Defined", {"Pile Perimeter, Ls (ft)", "Toe Area, Ab (ft^2)"}, {0.9, 0.04}},
      {2, 1, 2, 2, "Rectangular", {"Width, B (m)", "Height, H (m)"}, {0.8, 0.9}},
      // An unknown type opens as user-defined with what it holds.
      {1, 1, 9, 6, "User Defined", {"Pile Perimeter, Ls (m)", "Toe Area, Ab (m^2)"}, {0.9, 0.04}},
      {2, 1, 0, 3, "User Defined", {"Pile Perimeter, Ls (m)", "Toe Area, Ab (m^2)"}, {0.9, 0.04}},
  };
  constexpr int kLabels[] = {1355, 1363, 1383, 1386};
  constexpr int kFields[] = {kD1, kD2, kD3, kD4};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.pile_type) + "/" + std::to_string(c.type);
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = c.pile_type;
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    put_section(1, c.type, dims);
    open_from_menu();
    ASSERT_TRUE(shown(222)) << what;
    std::string text;
    EXPECT_EQ(menu_of(222, kSectionTypeMenu, &text), c.entry) << what;
    EXPECT_EQ(text, c.entry_text) << what;
    EXPECT_EQ(menu_of(222, kPileTypeMenu), c.pile_type) << what;
    for (std::size_t k = 0; k < 4; ++k) {
      const bool visible = k < c.labels.size();
      EXPECT_EQ(state_of(222, kLabels[k]), visible ? kShown : kHidden) << what << " field " << k + 1;
      EXPECT_EQ(state_of(222, kFields[k]), visible ? kShown : kHidden) << what << " field " << k + 1;
      if (!visible) continue;
      EXPECT_EQ(text_of(222, kLabels[k]), c.labels[k]) << what;
      EXPECT_DOUBLE_EQ(value_of(kFields[k]), c.values[k]) << what;
    }
    EXPECT_EQ(state_of(222, 1695), c.type == 5 && c.pile_type == 1 ? kShown : kHidden) << what;
    EXPECT_EQ(text_of(222, 1302), c.units == 1 ? "Young's Modulus, E (kPa)" : "Young's Modulus, E (kip/ft^2)");
    EXPECT_EQ(state_of(222, 1062), kHidden);
    close_box(222);
  }
}

// The round figures lie whole inside their picture: below the circle, beside it and above it
// the picture keeps rows and columns of its background, and the plain circle is as high as it
// is wide (its outline is the figure's only black; the pipe's dimension lines are black too).
TEST_F(PileSections, TheRoundFiguresLieWholeInsideThePicture) {
  for (const std::int32_t type : {1, 5}) {
    SCOPED_TRACE(type == 1 ? "circular" : "pipe");
    put_section(1, type, {0.61, 0.58});
    open_from_menu();
    ASSERT_TRUE(shown(222));
    const platform::Handle picture = dialogs::dialog_field(dialogs::dialog_window_by_id(222), 1453);
    int width = 0, height = 0;
    std::vector<int> pixels;
    ASSERT_TRUE(pt::grab_to_png(picture, at("section.png")));
    ASSERT_TRUE(pt::read_png(at("section.png"), width, height, pixels));
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int c = pixels[static_cast<std::size_t>(y * width + x)];
        if ((c & 0xff) > 64 || ((c >> 8) & 0xff) > 64 || ((c >> 16) & 0xff) > 64) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "nothing black drawn";
    EXPECT_GT(left, 0);
    EXPECT_LT(right, width - 1);
    EXPECT_GT(top, 0);
    // The circle's lowest point is 2.75 and the ring's 4.75 of the figure's 50 units above the
    // picture's foot.
    EXPECT_LT(bottom, height - 1 - height / 50) << width << " x " << height;
    if (type == 1) {
      EXPECT_NEAR(right - left, bottom - top, 2) << width << " x " << height;
    }
    close_box(222);
  }
}

// The title names the section as (I2) moved left; the LCPC menus list their eighteen texts at
// the section's positions; the swatch and line thickness are the section's.
TEST_F(PileSections, TitleClassesAndDisplaySettingsOfTheChosenSection) {
  table().NUMSECTIONS = 10;
  for (int s = 1; s <= 10; ++s) put_section(s, model::kSectionCircular, {0.6});
  table().SECTIONLINETHICK[7] = 5;
  refill_list();
  for (const int s : {7, 10}) {
    choose_section(s);
    click(223, kEdit);
    ASSERT_TRUE(shown(222));
    // The title's trailing blank of a one-digit section is not shown.
    const std::string title = platform::dialog_title(dialogs::dialog_window_by_id(222));
    EXPECT_EQ(title, s == 7 ? "View/Edit Pile Section - 7" : "View/Edit Pile Section - 10");
    std::string text;
    EXPECT_EQ(menu_of(222, kCategory, &text), s);
    EXPECT_EQ(text, s == 7 ? "IA: Barrettes" : "IIA: Driven Precast Piles");
    EXPECT_EQ(menu_of(222, kGroup, &text), 18 - s);
    EXPECT_EQ(text, s == 7 ? "Group II: Prestressed Tubular Piles" : "Group II: Cased Screwed Piles");
    EXPECT_EQ(text_of(222, kName), "Pile Section " + std::to_string(s));
    if (s == 7) {
      dialogs::WDialogSelect(222);
      int thickness = 0;
      dialogs::WDialogGetInteger(1558, thickness);
      EXPECT_EQ(thickness, 5);
    }
    click(222, kOk);
    EXPECT_FALSE(shown(222));
  }
}

// Choosing another section type puts that type's defaults (in feet and square feet in English
// units) before anything is typed; choosing the type already shown changes nothing.
TEST_F(PileSections, ATypeChangePutsItsDefaults) {
  struct Case {
    std::int32_t units;
    int entry;
    std::vector<double> shown;  // the shown dimension fields
    std::int32_t type;
  };
  const double ft = model::UnitConstants::m_per_ft;
  const std::vector<Case> cases{
      {1, 2, {0.5, 0.6}, 2},
      {1, 3, {0.55}, 3},
      {1, 4, {0.5, 0.6, 0.05, 0.05}, 4},
      {1, 5, {0.6, 0.52}, 5},
      {1, 6, {1.6, 0.16}, 6},
      {2, 4, {0.5 / ft, 0.6 / ft, 0.05 / ft, 0.05 / ft}, 4},
      {2, 6, {1.6 / ft, 0.16 / model::UnitConstants::m2_per_ft2}, 6},
  };
  constexpr int kFields[] = {kD1, kD2, kD3, kD4};
  for (const Case& c : cases) {
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    put_section(1, model::kSectionCircular, {0.9}, 3.0e7);
    open_from_menu();
    choose(222, kSectionTypeMenu, c.entry);
    EXPECT_EQ(project().PILEINFO.CURRENTSECTIONTYPE, c.type);
    for (std::size_t k = 0; k < c.shown.size(); ++k)
      EXPECT_NEAR(value_of(kFields[k]), c.shown[k], 1e-12 * c.shown[k]) << c.units << " type " << c.type << " field " << k + 1;
    EXPECT_EQ(value_of(kModulus), 3.0e7) << "the modulus stays";
    click(222, kOk);
    EXPECT_EQ(table().SECTIONTYPE[1], c.type);
    // An English default is the SI one as a unit switch converts it, bit for bit.
    if (c.units == 2 && c.type == model::kSectionH) {
      const double si[] = {0.5, 0.6, 0.05, 0.05};
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(table().SECTIONPROPS[1][k + 2], model::convert_unit_value(si[k], ft, model::kToEnglish)) << k + 1;
    }
  }
  // The circular type again: its field keeps what was typed.
  put_section(1, model::kSectionCircular, {0.9});
  project().ANALYSISOPTIONS.UNITFLAG = 1;
  open_from_menu();
  type(kD1, "0.75");
  choose(222, kSectionTypeMenu, 1);
  EXPECT_DOUBLE_EQ(value_of(kD1), 0.75);
  click(222, kOk);
  EXPECT_DOUBLE_EQ(table().SECTIONPROPS[1][2], 0.75);
}

// OK reads the section back by its layout: a user-defined section from its perimeter and toe
// area, a pipe with its toe option; the name cut to 35 bytes between characters; modulus, line
// thickness and LCPC classes as chosen.
TEST_F(PileSections, OkStoresTheSectionByItsLayout) {
  put_section(1, model::kSectionCircular, {0.6});
  open_from_menu();
  choose(222, kSectionTypeMenu, 6);
  type(kD1, "1.6");
  type(kD2, "0.16");
  type(kModulus, "25000000");
  choose(222, kCategory, 4);
  choose(222, kGroup, 12);
  click(222, kOk);
  const auto& p = table().SECTIONPROPS[1];
  EXPECT_EQ(table().SECTIONTYPE[1], 6);
  EXPECT_DOUBLE_EQ(p[1], 2.5e7);
  EXPECT_DOUBLE_EQ(p[2], 1.6 * 0.31830989161357204);
  EXPECT_DOUBLE_EQ(p[3], 1.6);
  EXPECT_DOUBLE_EQ(p[4], 0.16);
  EXPECT_DOUBLE_EQ(p[5], std::sqrt(0.16 * 1.2732395664542882));
  EXPECT_EQ(p[6], 0.0);
  EXPECT_EQ(table().LCPCCATEGORY[1], 4);
  EXPECT_EQ(table().LCPCGROUP[1], 12);

  // A pipe, open-ended, renamed with a name whose 35th byte is inside a two-byte character.
  table().PIPEEND[1] = 1;
  open_from_menu();
  choose(222, kSectionTypeMenu, 5);
  EXPECT_EQ(state_of(222, 1695), kShown);
  pt::inject(222, pt::click(kOpenPipe));
  dispatch_pending();
  const std::string long_name = std::string(34, 'a') + "\xC3\xA9" + "tail";
  type(kName, long_name);
  click(222, kOk);
  EXPECT_EQ(table().SECTIONTYPE[1], 5);
  EXPECT_EQ(table().PIPEEND[1], 2);
  EXPECT_EQ(project().PILEINFO.PLUGGED, 2);
  EXPECT_EQ(std::string(table().SECTIONNAME[1].trimmed()), std::string(34, 'a'));
  open_from_menu();
  EXPECT_EQ(menu_of(222, kSectionTypeMenu), 5);
  dialogs::WDialogSelect(222);
  int option = 0;
  dialogs::WDialogGetRadioButton(kClosedPipe, option);
  EXPECT_EQ(option, 2) << "reopens open-ended";
  close_box(222);
}

// An older user-defined pile (files of 2.0, 2.2 and 2.3) opens as the section the dialog makes
// of the file's perimeter and toe area, and stays the dialog's through a switch to English
// units, where the dialog is given the perimeter and area the switch made, and back to SI. The
// file's second moment stays with the pile.
TEST_F(PileSections, AnOlderUserDefinedPileIsTheSectionTheDialogMakes) {
  using Props = std::array<double, 7>;
  const auto stored = [](const model::ProjectModel& p) {
    Props out{};
    for (int k = 1; k <= 6; ++k) out[static_cast<std::size_t>(k)] = p.PILESECTIONTABLE.SECTIONPROPS[1][k];
    return out;
  };
  const auto expect_same = [](const Props& older, const Props& made, const char* where) {
    SCOPED_TRACE(where);
    for (std::size_t k = 1; k <= 6; ++k) EXPECT_NEAR(older[k], made[k], 1e-12 * std::fabs(made[k])) << "value " << k;
  };
  // User Defined chosen in the dialog of a driven pile, the perimeter, area and modulus typed.
  const auto made_by_dialog = [&](const std::string& perimeter, const std::string& area, const std::string& modulus) {
    put_section(1, model::kSectionCircular, {0.6});
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    open_from_menu();
    choose(222, kSectionTypeMenu, 6);
    type(kD1, perimeter);
    type(kD2, area);
    type(kModulus, modulus);
    click(222, kOk);
    EXPECT_EQ(table().SECTIONTYPE[1], model::kSectionUserDefined);
    return stored(project());
  };
  const auto text = [](double v) {
    std::array<char, 40> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.17g", v);
    return std::string(buffer.data());
  };
  const Props made_si = made_by_dialog("1.9", "0.28", "32000000");
  for (const auto version : {fixture::OlderVersion::v20, fixture::OlderVersion::v22, fixture::OlderVersion::v23}) {
    SCOPED_TRACE(fixture::version_text(version));
    auto d = fixture::make_older_project(version, 2, 1);
    d.section_type = model::kSectionUserDefined;  // the modulus the fixture's: 3.2e7 kPa
    d.perimeter = 1.9;
    d.area = 0.28;
    d.user_second_moment = 0.5;
    d.second_moment = 0.0123;
    const fixture::BuiltFile file = fixture::build(d);
    auto older = model::make_project_model();
    ASSERT_EQ(model::open_project_from_bytes(*older, std::span<const std::byte>(file.bytes), "/jobs/wharf.fdr").status,
              model::OpenStatus::converted);
    ASSERT_EQ(older->PILESECTIONTABLE.SECTIONTYPE[1], model::kSectionUserDefined);
    expect_same(stored(*older), made_si, "SI");
    EXPECT_EQ(older->PILEINFO.SECONDMOMENT, 0.0123);

    ASSERT_FALSE(model::switch_project_units(*older, model::kUnitsEnglish).has_value());
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
    const Props english = stored(*older);
    expect_same(english, made_by_dialog(text(english[3]), text(english[4]), text(english[1])), "English");

    ASSERT_FALSE(model::switch_project_units(*older, model::kUnitsSI).has_value());
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    expect_same(stored(*older), made_si, "back in SI");
    EXPECT_EQ(older->PILEINFO.SECONDMOMENT, 0.0123);
  }
}

// A name the user does not edit is stored back byte for byte, bytes the field cannot show
// included.
TEST_F(PileSections, AnUneditedNameRoundTrips) {
  const std::string stored = std::string(33, 'n') + "\xE2\x82";  // a character cut by a file
  table().SECTIONNAME[1].assign(stored);
  open_from_menu();
  type(kD1, "0.7");
  click(222, kOk);
  EXPECT_EQ(std::string(table().SECTIONNAME[1].view()), stored);
  EXPECT_DOUBLE_EQ(table().SECTIONPROPS[1][2], 0.7);
}

// A bored pile offers three types; its third is stored as type 6 and reopens as "User Defined".
// The pile type chosen in the dialog is the project's after Apply, which reopens the dialog
// with the three-entry list.
TEST_F(PileSections, ABoredPileStoresItsThirdTypeAsUserDefined) {
  put_section(1, model::kSectionCircular, {0.6});
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  open_from_menu();
  choose(222, kPileTypeMenu, 2);
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, 1) << "taken over only by the next change or save";
  for (const int group : {1071, 1072, 1712}) EXPECT_EQ(state_of(222, group), kShown) << group;
  click(222, kApply);
  EXPECT_TRUE(shown(222));
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, 2);
  dialogs::WDialogSelect(222);
  const platform::Handle menu = dialogs::dialog_field(dialogs::dialog_window_by_id(222), kSectionTypeMenu);
  EXPECT_EQ(platform::item_count(menu), 3);
  choose(222, kSectionTypeMenu, 3);
  type(kD1, "2.0");
  type(kD2, "0.3");
  click(222, kOk);
  EXPECT_EQ(table().SECTIONTYPE[1], 6);
  open_from_menu();
  std::string text;
  EXPECT_EQ(menu_of(222, kSectionTypeMenu, &text), 3);
  EXPECT_EQ(text, "User Defined");
  EXPECT_DOUBLE_EQ(value_of(kD1), 2.0);
  EXPECT_DOUBLE_EQ(value_of(kD2), 0.3);
  close_box(222);
}

// A driven-pile section opened under a bored pile shows the perimeter and gross area of the
// stored section, so that OK keeps what the pile bears on as an equivalent user-defined one. The
// focus passing the section type menu (Tab, a click that chooses nothing) puts no defaults.
TEST_F(PileSections, ADrivenSectionUnderABoredPileKeepsItsPerimeterAndArea) {
  windows::EventEnable(windows::kind::field_changed, 1);
  struct Case {
    std::int32_t type;
    std::vector<double> dims;
  };
  const std::vector<Case> cases{
      {model::kSectionH, {0.3, 0.35, 0.012, 0.02}},
      {model::kSectionPipe, {0.61, 0.55}},
      {model::kSectionOctagonal, {0.45}},
  };
  for (const Case& c : cases) {
    put_section(1, c.type, c.dims);
    double perimeter = 0.0, gross = 0.0, net = 0.0, second = 0.0;
    const auto& p = table().SECTIONPROPS[1];
    model::PILESECTIONPROPERTIES(c.type, p[2], p[3], p[4], p[5], perimeter, gross, net, second);
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
    open_from_menu();
    EXPECT_EQ(menu_of(222, kSectionTypeMenu), 3) << c.type;
    EXPECT_NEAR(value_of(kD1), perimeter, 1e-12) << c.type;
    EXPECT_NEAR(value_of(kD2), gross, 1e-12) << c.type;
    pt::inject(222, pt::press_key(kPileTypeMenu, kTabKey));
    pt::inject(222, pt::click(kSectionTypeMenu));
    pt::inject(222, pt::click(kSectionTypeMenu));
    windows::EventTimerSet(200, 4143, 2);  // a frame timer's number, after the input
    dispatch_until(windows::kind::timer, 4143);
    EXPECT_NEAR(value_of(kD1), perimeter, 1e-12) << c.type;
    EXPECT_NEAR(value_of(kD2), gross, 1e-12) << c.type;
    click(222, kOk);
    EXPECT_EQ(table().SECTIONTYPE[1], 6) << c.type;
    double after_perimeter = 0.0, after_gross = 0.0;
    model::PILESECTIONPROPERTIES(6, p[2], p[3], p[4], p[5], after_perimeter, after_gross, net, second);
    EXPECT_NEAR(after_perimeter, perimeter, 1e-12) << c.type;
    EXPECT_NEAR(after_gross, gross, 1e-12) << c.type;
  }
}

// "Select Color" starts from the section's own colour and stores a confirmed colour at once, so
// the close box keeps it; a cancelled choice keeps the section's.
TEST_F(PileSections, SelectColorStoresAtOnce) {
  table().NUMSECTIONS = 2;
  put_section(1, model::kSectionCircular, {0.6});
  put_section(2, model::kSectionCircular, {0.6});
  refill_list();
  choose_section(2);
  click(223, kEdit);
  pt::answer_colour_dialog(rgb(10, 20, 30));
  click(222, kSelectColour);
  ASSERT_FALSE(pt::colour_dialogs_seen().empty());
  EXPECT_EQ(pt::colour_dialogs_seen().back().title, "Select Section colour");
  EXPECT_EQ(table().SECTIONDRAWCOLOUR[2], rgb(10, 20, 30));
  close_box(222);
  EXPECT_EQ(table().SECTIONDRAWCOLOUR[2], rgb(10, 20, 30));
  EXPECT_FALSE(shown(222));

  choose_section(1);
  click(223, kEdit);
  pt::cancel_colour_dialog();
  click(222, kSelectColour);
  EXPECT_EQ(pt::colour_dialogs_seen().back().colour, 1001) << "starts from the section's own";
  EXPECT_EQ(table().SECTIONDRAWCOLOUR[1], 1001);
  click(222, kOk);
}

// Apply stores and fills again; the close box stores like OK.
TEST_F(PileSections, ApplyAndTheCloseBoxStore) {
  put_section(1, model::kSectionRectangular, {0.5, 0.6});
  open_from_menu();
  type(kD2, "0.8");
  click(222, kApply);
  EXPECT_TRUE(shown(222));
  EXPECT_DOUBLE_EQ(table().SECTIONPROPS[1][3], 0.8);
  EXPECT_DOUBLE_EQ(value_of(kD2), 0.8);
  type(kD1, "0.45");
  type(kName, "Shaft A");
  close_box(222);
  EXPECT_FALSE(shown(222));
  EXPECT_DOUBLE_EQ(table().SECTIONPROPS[1][2], 0.45);
  EXPECT_EQ(table().SECTIONNAME[1].trimmed(), "Shaft A");
  EXPECT_EQ(list_entries(), std::vector<std::string>{"Shaft A"}) << "the list follows";
}

// The handlers no command reaches: the empty one, and the pile-type change that restarts the
// section as a circle of 1.2.
TEST_F(PileSections, ThePileTypeChangeHandlerRestartsACircle) {
  put_section(1, model::kSectionH, {0.3, 0.35, 0.012, 0.02});
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  open_from_menu();
  input::CLICKPILETYPEMENU();
  EXPECT_EQ(project().PILEINFO.CURRENTSECTIONTYPE, model::kSectionH);
  input::CLICKPILETYPEMENUTAB(views_test::state().project);
  EXPECT_EQ(project().PILEINFO.CURRENTSECTIONTYPE, model::kSectionH) << "the same pile type: nothing";
  dialogs::WDialogSelect(222);
  dialogs::WDialogPutOption(kPileTypeMenu, 2);
  input::CLICKPILETYPEMENUTAB(views_test::state().project);
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, 2);
  EXPECT_EQ(project().PILEINFO.CURRENTSECTIONTYPE, model::kSectionCircular);
  EXPECT_EQ(menu_of(222, kSectionTypeMenu), 1);
  EXPECT_EQ(text_of(222, 1355), "Diameter, D (m)");
  EXPECT_DOUBLE_EQ(value_of(kD1), 1.2);
  for (const int field : {kD2, kD3, kD4}) EXPECT_EQ(state_of(222, field), kHidden);
  close_box(222);
}

}  // namespace pile_sections_test

// The Material Sets dialog as the user meets it: opened from Define > Soil Materials on a
// project in the window, its buttons clicked and its list walked with the keys, with the
// colour dialog answered.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "entries.h"
#include "event_dispatch.h"
#include "input/material_sets.h"
#include "input/material_state.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "model/project_model.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/input_materials.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace {

namespace pt = platform::testing;
using main_window_test::entry_calls;

constexpr int kSoilMaterials = 40007;
constexpr int kList = 1418;
constexpr int kNew = 1397;
constexpr int kDelete = 1410;
constexpr int kColour = 1413;
constexpr int kTest = 1488;
constexpr int kOk = 1354;
constexpr int kHomeKey = 36;
constexpr int kDownKey = 40;

constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

class MaterialSets : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    resources::register_input_materials();
    MainWindowTest::SetUp();
    // The driver puts recorders in the entry table; the material routines are the real ones.
    app::register_input_entries();
    input::reset_material_state();
    // As the program's loop does before its first wait.
    windows::EventEnable(windows::kind::field_changed, 1);
  }

  static model::ProjectModel& project() { return app::app_state().project; }
  static model::MaterialSet& set() {
    return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  }

  // A set of `count` materials named "Soil 1", "Soil 2", ..., each with its own colour.
  static void fill_set(int pile_type, int count) {
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
    model::MaterialSet& s = set();
    s.NUMMATERIALS = count;
    for (int i = 1; i <= count; ++i) {
      s.MATERIALNAME[i].assign("Soil " + std::to_string(i));
      s.MATERIALCOLOUR[i] = 1000 + i;
      s.MODELNUMBER[i] = 100 + i;
      s.MATERIALSOILTYPE[i] = 3;
      s.MATERIALPARAMS[i][1] = 10.0 + i;
    }
  }

  static void dispatch_until(int kind, int value) {
    for (int i = 0; i < 200; ++i) {
      int k = 0;
      windows::ToolkitEvent event;
      windows::EventWait(k, event);
      (void)app::dispatch_event(k, event);
      if (k != kind) continue;
      if (kind == windows::kind::push_button && event.value1 == value) return;
      if (kind == windows::kind::field_changed && event.value2 == value) return;
    }
    ADD_FAILURE() << "event " << kind << " " << value << " never arrived";
  }
  static void click(int button) {
    pt::inject(input::kMaterialSetsDialog, pt::click(button));
    dispatch_until(windows::kind::push_button, button);
  }
  // Chooses a line of the list with the keys, as the user would; each move is a list change.
  static void choose(int line) {
    if (chosen_line() != 1) {
      pt::inject(input::kMaterialSetsDialog, pt::press_key(kList, kHomeKey));
      dispatch_until(windows::kind::field_changed, kList);
    }
    for (int i = 1; i < line; ++i) {
      pt::inject(input::kMaterialSetsDialog, pt::press_key(kList, kDownKey));
      dispatch_until(windows::kind::field_changed, kList);
    }
  }
  static int state_of(int field) {
    dialogs::WDialogSelect(input::kMaterialSetsDialog);
    return dialogs::DialogFieldQuery(field, 6);
  }
  static int chosen_line(std::string* text = nullptr) {
    dialogs::WDialogSelect(input::kMaterialSetsDialog);
    int line = 0;
    services::FixedText<128> shown = services::FixedText<128>::blank();
    dialogs::WDialogGetMenu(kList, line, shown.ref());
    if (text != nullptr) *text = std::string(shown.trimmed());
    return line;
  }
  static bool shown() {
    const platform::Handle h = dialogs::dialog_window_by_id(input::kMaterialSetsDialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static std::vector<int> layer_materials() {
    std::vector<int> out;
    for (int i = 1; i <= project().SOILLAYERTABLE.NUMLAYERS; ++i) out.push_back(project().SOILLAYERTABLE.LAYERMATERIAL[i]);
    return out;
  }
};

TEST_F(MaterialSets, ButtonStatesFollowTheCountAndTheTitleThePileType) {
  struct Case {
    int pile_type, count;
    int new_state, delete_state;
    const char* title;
  };
  const std::vector<Case> cases{
      {1, 1, 1, 0, "Material Sets - Driven Piles"},
      {2, 2, 1, 1, "Material Sets - Bored Piles"},
      {1, 49, 1, 1, "Material Sets - Driven Piles"},
      {3, 50, 0, 1, "Material Sets - Bored Piles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " materials");
    fill_set(c.pile_type, c.count);
    main_window_test::click_menu(kSoilMaterials);
    ASSERT_TRUE(shown());
    EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(input::kMaterialSetsDialog)), c.title);
    EXPECT_EQ(state_of(kNew), c.new_state);
    EXPECT_EQ(state_of(kDelete), c.delete_state);
    EXPECT_EQ(state_of(kTest), 3);
    EXPECT_EQ(input::MATERIALLISTCOUNT(), c.count);
    EXPECT_EQ(chosen_line(), 1);
    click(kOk);
    EXPECT_FALSE(shown());
  }
}

// New at 49 makes the fiftieth and disables itself; Delete then enables it again. A delete
// down to one material disables Delete.
TEST_F(MaterialSets, NewAndDeleteKeepTheLimits) {
  fill_set(1, 49);
  main_window_test::click_menu(kSoilMaterials);
  click(kNew);
  EXPECT_EQ(set().NUMMATERIALS, 50);
  EXPECT_EQ(input::MATERIALLISTCOUNT(), 50);
  EXPECT_EQ(chosen_line(), 50);
  EXPECT_EQ(state_of(kNew), 0);
  click(kDelete);
  EXPECT_EQ(set().NUMMATERIALS, 49);
  EXPECT_EQ(chosen_line(), 49) << "the new last material is chosen";
  EXPECT_EQ(state_of(kNew), 1);

  fill_set(1, 2);
  main_window_test::click_menu(kSoilMaterials);
  click(kDelete);
  EXPECT_EQ(set().NUMMATERIALS, 1);
  EXPECT_EQ(state_of(kDelete), 0);
  EXPECT_EQ(state_of(kNew), 1);
}

// New materials take the ten preset colours in turn and the null model; their names carry
// the number in two places.
TEST_F(MaterialSets, NewMaterialsCycleThroughThePresetColours) {
  fill_set(2, 1);
  main_window_test::click_menu(kSoilMaterials);
  for (int i = 0; i < 11; ++i) click(kNew);
  ASSERT_EQ(set().NUMMATERIALS, 12);
  EXPECT_EQ(set().MATERIALCOLOUR[2], rgb(236, 232, 156));
  EXPECT_EQ(set().MATERIALCOLOUR[10], rgb(252, 90, 241));
  EXPECT_EQ(set().MATERIALCOLOUR[11], rgb(224, 244, 246));
  EXPECT_EQ(set().MATERIALCOLOUR[12], rgb(236, 232, 156));
  EXPECT_EQ(set().MATERIALNAME[3].trimmed(), "New Material  3");
  EXPECT_EQ(set().MATERIALNAME[12].trimmed(), "New Material 12");
  EXPECT_EQ(set().MODELNUMBER[12], 100);
  EXPECT_EQ(set().MATERIALSOILTYPE[12], 1);
  for (int k = 1; k <= model::kMaterialParams; ++k) EXPECT_EQ(set().MATERIALPARAMS[12][k], 0.0);
  // The material before them is untouched.
  EXPECT_EQ(set().MATERIALNAME[1].trimmed(), "Soil 1");
}

// A line is the number, blanks up to the seventh column below 10 and the fifth from 10, then the
// name; walking the list shows each material's colour in the swatch.
TEST_F(MaterialSets, ListLinesAndTheColourOfTheChosenMaterial) {
  fill_set(1, 12);
  set().MATERIALNAME[5].assign(std::string(200, 'x'));
  main_window_test::click_menu(kSoilMaterials);
  std::string text;
  choose(3);
  EXPECT_EQ(chosen_line(&text), 3);
  EXPECT_EQ(text, "3     Soil 3");
  choose(12);
  EXPECT_EQ(chosen_line(&text), 12);
  EXPECT_EQ(text, "12   Soil 12");
  choose(5);
  chosen_line(&text);
  EXPECT_EQ(text, "5     " + std::string(122, 'x')) << "cut to 128 characters";
}

TEST_F(MaterialSets, ColourIsKeptOnlyWhenTheColourDialogIsConfirmed) {
  fill_set(1, 3);
  main_window_test::click_menu(kSoilMaterials);
  choose(2);
  constexpr int kChosen = rgb(10, 20, 30);
  pt::cancel_colour_dialog();
  click(kColour);
  ASSERT_FALSE(pt::colour_dialogs_seen().empty());
  EXPECT_EQ(pt::colour_dialogs_seen().back().title, "Soil Layer Color");
  EXPECT_EQ(set().MATERIALCOLOUR[2], 1002);
  pt::answer_colour_dialog(kChosen);
  click(kColour);
  EXPECT_EQ(set().MATERIALCOLOUR[2], kChosen);
  EXPECT_EQ(set().MATERIALCOLOUR[1], 1001);
  EXPECT_EQ(set().MATERIALCOLOUR[3], 1003);
}

// Deleting a material moves the materials after it up; every layer keeps the material it had,
// and the layers of the deleted one take the one before it (the first for materials 1 and 2).
TEST_F(MaterialSets, DeletingAMaterialKeepsTheLayersOnTheirMaterials) {
  struct Case {
    int deleted;
    std::vector<int> after;
  };
  // Layers on materials 1 to 5 in turn, then 5 and 3 again.
  const std::vector<int> before{1, 2, 3, 4, 5, 5, 3};
  const std::vector<Case> cases{
      {3, {1, 2, 2, 3, 4, 4, 2}},
      {1, {1, 1, 2, 3, 4, 4, 2}},
      {2, {1, 1, 2, 3, 4, 4, 2}},
      {5, {1, 2, 3, 4, 4, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deleting material " << c.deleted);
    fill_set(1, 5);
    project().SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      project().SOILLAYERTABLE.LAYERMATERIAL[static_cast<int>(i) + 1] = before[i];
    main_window_test::click_menu(kSoilMaterials);
    choose(c.deleted);
    entry_calls().clear();
    click(kDelete);
    EXPECT_EQ(layer_materials(), c.after);
    EXPECT_EQ(set().NUMMATERIALS, 4);
    // The names follow: the material that was after the deleted one now stands in its place.
    if (c.deleted < 5) {
      EXPECT_EQ(set().MATERIALNAME[c.deleted].trimmed(), "Soil " + std::to_string(c.deleted + 1));
    }
    EXPECT_EQ(set().MODELNUMBER[4], c.deleted == 5 ? 104 : 105);
    EXPECT_EQ(entry_calls(), std::vector<std::string>{"PILEGROUNDPROFILE 0"});
    click(kOk);
  }
}

// With no material the list is empty and Delete, Edit and Color do nothing; New works.
TEST_F(MaterialSets, AnEmptySetOnlyOffersNew) {
  fill_set(1, 0);
  main_window_test::click_menu(kSoilMaterials);
  EXPECT_EQ(input::MATERIALLISTCOUNT(), 0);
  EXPECT_EQ(state_of(kDelete), 0);
  const std::size_t colours = pt::colour_dialogs_seen().size();
  click(kColour);
  EXPECT_EQ(pt::colour_dialogs_seen().size(), colours);
  click(kNew);
  EXPECT_EQ(set().NUMMATERIALS, 1);
  EXPECT_EQ(set().MATERIALNAME[1].trimmed(), "New Material  1");
  EXPECT_EQ(chosen_line(), 1);
}

}  // namespace

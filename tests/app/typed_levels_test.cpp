// Levels typed into Soil Layers' grid, then Add, Insert or Delete pressed, as a user does it:
// however the cell was left (Tab, in edit, an arrow, or typed with its click in one go and then
// Tab), the layers are those the same typing gives when a click on another cell of the row takes
// the levels before the press; without results, and with results (the input locked, as after a
// run) with the Unlock question agreed. A level that crosses another is refused with a box however
// its cell is left, a text typed in the row Delete drops goes with it, and a zero-thickness layer
// a file holds is kept: no level the user did not type changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "event_driving.h"
#include "grid/api.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/layer_records.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/input_layers.h"
#include "results/output_window.h"
#include "run_project_fixture.h"

namespace typed_levels_test {

namespace pt = platform::testing;
namespace layers = res::input_layers;
using event_driving::deliver;
using input_dialog_steps::project;

struct Layer {
  double top, bottom;
  bool operator==(const Layer&) const = default;
};

void PrintTo(const Layer& l, std::ostream* os) { *os << "[" << l.top << ", " << l.bottom << "]"; }

std::vector<Layer> stored_layers() {
  const model::SoilLayerTable& t = project().SOILLAYERTABLE;
  std::vector<Layer> out;
  for (int i = 1; i <= t.NUMLAYERS; ++i) out.push_back({t.LAYERTOP[i], t.LAYERBOTTOM[i]});
  return out;
}

// How the typed cell was left before the button.
enum class Left { tab, in_edit, arrow, typed_with_its_click, other_cell };
constexpr const char* kLeftNames[] = {"clicked, then Tab", "clicked and left in edit", "clicked, then an arrow",
                                      "not clicked first, then Tab", "clicked, then a click on another cell"};

constexpr int kTopColumn = 3;
constexpr int kBottomColumn = 4;

// The level a cell of Soil Layers' grid shows.
double shown_level(int column, int row) {
  dialogs::WDialogSelect(layers::soil_layers_dialog);
  double level = 0.0;
  grid::WGridGetCellDouble(layers::soil_layers_grid, column, row, level);
  return level;
}

// The texts of the boxes shown since `seen` of them had been.
std::vector<std::string> boxes_since(std::size_t seen) {
  std::vector<std::string> texts;
  const auto& boxes = pt::message_boxes_seen();
  for (std::size_t k = seen; k < boxes.size(); ++k) texts.push_back(boxes[k].text);
  return texts;
}

// The next boxes (a few more than a case can show) answered OK, the Unlock question agreed.
void agree_to_boxes() {
  pt::reset_dialog_responders();
  for (int k = 0; k < 4; ++k) pt::answer_message_box(platform::box_answer::ok);
}

const std::vector<Layer> kThree{{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}};
constexpr const char* kZeroText =
    "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.";


// How a crossing typed leaves its cell: a move inside the grid (an arrow, a click on another
// cell), Tab out of the grid (the focus going to Add) and then Add, or a press of Add, Insert,
// Apply or OK.
enum class Way { arrow, other_cell, tab, add, insert, apply, ok };
constexpr const char* kWayNames[] = {"an arrow", "a click on another cell", "Tab, then Add", "Add", "Insert", "Apply",
                                     "OK"};

class TypedLevels : public input_dialog_steps::ProgramWindowTest {
 protected:
  // A new project holding `table` (layers of its first material), written with results (the
  // input locked as after a run) or without.
  std::string write_layers(const std::string& name, const std::vector<Layer>& table, bool results,
                           bool second_material = false, const std::vector<std::int32_t>& materials = {}) {
    EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, ""));
    model::ProjectModel& p = project();
    if (second_material) {
      // A copy of the first material under a name of its own.
      model::MaterialSet& set = model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE);
      set.NUMMATERIALS = 2;
      set.MATERIALNAME[2] = "Sand B";
      set.MATERIALCOLOUR[2] = set.MATERIALCOLOUR[1];
      set.MATERIALSOILTYPE[2] = set.MATERIALSOILTYPE[1];
      set.MODELNUMBER[2] = set.MODELNUMBER[1];
      set.MATERIALPARAMS[2] = set.MATERIALPARAMS[1];
    }
    model::SoilLayerTable& t = p.SOILLAYERTABLE;
    t.NUMLAYERS = static_cast<std::int32_t>(table.size());
    for (int i = 1; i <= t.NUMLAYERS; ++i) {
      const Layer& l = table[static_cast<std::size_t>(i - 1)];
      if (i > 1) model::put_fresh_layer_records(p, i);
      t.LAYERMATERIAL[i] = materials.empty() ? 1 : materials[static_cast<std::size_t>(i - 1)];
      t.LAYERTOP[i] = l.top;
      t.LAYERBOTTOM[i] = l.bottom;
      t.LAYERTHICKNESS[i] = l.top - l.bottom;
    }
    p.RESULTSFLAG = results ? 1 : 0;
    const std::string path = at(name);
    EXPECT_TRUE(run_support::write_project(p, path));
    return path;
  }

  // The file opened, Soil Layers shown, `text` typed into the cell, the cell left so, then the
  // button pressed: the layers stored.
  static std::vector<Layer> layers_after(const std::string& file, bool after_run, int column, int row,
                                         const std::string& text, Left left, int button) {
    EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    EXPECT_EQ(project().RESULTSFLAG, after_run ? 1 : 0);
    int questions = 0;
    pt::reset_dialog_responders();
    pt::respond_to_message_box([&questions](const pt::MessageBoxSeen&) {
      ++questions;
      return platform::box_answer::ok;
    });
    type_level(column, row, text, left);
    leave(column, row, left);
    input_dialog_steps::press(layers::soil_layers_dialog, button);
    EXPECT_EQ(questions, after_run ? 1 : 0) << "the Unlock question, once after a run";
    EXPECT_EQ(project().RESULTSFLAG, 0);
    const std::vector<Layer> got = stored_layers();
    input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
    pt::reset_dialog_responders();
    return got;
  }

  // Soil Layers shown and `text` typed into the cell, clicked first unless `left` says not.
  static void type_level(int column, int row, const std::string& text, Left left) {
    main_window_test::click_menu(res::application::soil_layers);
    deliver();
    const pt::FieldInput typing =
        pt::at_cell(pt::type_into(layers::soil_layers_grid, std::string(16, '\b') + text), column, row);
    if (left != Left::typed_with_its_click) {
      pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), column, row));
      deliver();
    }
    // Typed with its click in one go, the keys are in before the click's own event is handled;
    // after a click of its own, the typing's click falls on the current cell: no move.
    pt::inject(layers::soil_layers_dialog, typing);
    deliver();
  }

  // The typed cell left so; a click goes to the other level of the same row.
  static void leave(int column, int row, Left left) {
    switch (left) {
      case Left::tab:
      case Left::typed_with_its_click:
        pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, key_codes::kTabKey));
        break;
      case Left::arrow:
        pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, key_codes::kRightArrow));
        break;
      case Left::other_cell:
        pt::inject(layers::soil_layers_dialog,
                   pt::at_cell(pt::click(layers::soil_layers_grid), column == kTopColumn ? kBottomColumn : kTopColumn,
                               row));
        break;
      case Left::in_edit: break;
    }
    deliver();
  }

  static void leave_by(int column, int row, Way way) {
    const auto press = [](int button) { pt::inject(layers::soil_layers_dialog, pt::click(button)); };
    switch (way) {
      case Way::arrow: leave(column, row, Left::arrow); return;
      case Way::other_cell: leave(column, row, Left::other_cell); return;
      case Way::tab:
        // The focus goes to Add: a crossing is left there for the press to refuse.
        {
          const std::size_t seen = pt::message_boxes_seen().size();
          leave(column, row, Left::tab);
          EXPECT_EQ(pt::message_boxes_seen().size(), seen) << "no box before the press";
        }
        press(layers::soil_layers_add_button);
        break;
      case Way::add: press(layers::soil_layers_add_button); break;
      case Way::insert: press(layers::soil_layers_insert_button); break;
      case Way::apply: press(layers::soil_layers_apply_button); break;
      case Way::ok: press(layers::soil_layers_ok_button); break;
    }
    deliver();
  }
};

// The layers each button gives from the level typed, by the buttons' own rules: Add puts a layer
// 5 thick below the last bottom, Insert a layer 1 thick on the current row's top (the layers below
// keep their thicknesses).
TEST_F(TypedLevels, AButtonTakesTheLevelTypedHoweverItsCellWasLeft) {
  struct Case {
    const char* what;
    std::vector<Layer> table;
    int column, row;
    const char* typed;
    int button;
    std::vector<Layer> expected;
  };
  const std::vector<Layer> one{{0.0, -30.0}};
  const std::vector<Layer> three{{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}};
  const std::vector<Case> cases{
      {"a new project's layer 1 bottom typed -5, Add", one, kBottomColumn, 1, "-5", layers::soil_layers_add_button,
       {{0.0, -5.0}, {-5.0, -10.0}}},
      {"layer 1 bottom typed -5, Insert on layer 1", one, kBottomColumn, 1, "-5", layers::soil_layers_insert_button,
       {{0.0, -1.0}, {-1.0, -6.0}}},
      {"layer 1 top typed 2.5, Insert on layer 1", three, kTopColumn, 1, "2.5", layers::soil_layers_insert_button,
       {{2.5, 1.5}, {1.5, -11.0}, {-11.0, -21.0}, {-21.0, -31.0}}},
  };
  for (const Case& c : cases) {
    for (const bool after_run : {false, true}) {
      const std::string file = write_layers("layers.fdr", c.table, after_run);
      SCOPED_TRACE(testing::Message() << c.what << (after_run ? ", after a run" : ", without results"));
      const std::vector<Layer> clicked_away =
          layers_after(file, after_run, c.column, c.row, c.typed, Left::other_cell, c.button);
      EXPECT_EQ(clicked_away, c.expected);
      for (const Left left : {Left::tab, Left::in_edit, Left::arrow, Left::typed_with_its_click}) {
        SCOPED_TRACE(kLeftNames[static_cast<int>(left)]);
        const std::vector<Layer> got = layers_after(file, after_run, c.column, c.row, c.typed, left, c.button);
        EXPECT_EQ(got, clicked_away);
      }
    }
  }
}

// The road as a new user takes it after Run Analysis, the results window closed: a new project's
// layer 1 bottom clicked, -5 typed over -30, Tab, Add: the Unlock question once, agreed, and the
// new layer 2 is -5 to -10.
TEST_F(TypedLevels, ALevelTypedThenAddAfterARun) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_layers("new.fdr", {{0.0, -30.0}}, false)));
  ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
  results::CLOSEOUTPUTWINDOW();
  ASSERT_EQ(project().RESULTSFLAG, 1);
  int questions = 0;
  pt::respond_to_message_box([&questions](const pt::MessageBoxSeen&) {
    ++questions;
    return platform::box_answer::ok;
  });
  type_level(kBottomColumn, 1, "-5", Left::tab);
  leave(kBottomColumn, 1, Left::tab);
  input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_add_button);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  EXPECT_EQ(stored_layers(), (std::vector<Layer>{{0.0, -5.0}, {-5.0, -10.0}}));
  input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
}

// A move to another cell of the grid, by an arrow or a click, applies the level typed: the top
// of the layer below shows it at once; without results it is stored, after a run it is held for
// the dialog's end.
TEST_F(TypedLevels, AMoveInsideTheGridAppliesTheLevelTyped) {
  const std::vector<Layer> three{{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}};
  for (const bool after_run : {false, true}) {
    const std::string file = write_layers("layers.fdr", three, after_run);
    for (const Left left : {Left::arrow, Left::other_cell}) {
      SCOPED_TRACE(testing::Message() << kLeftNames[static_cast<int>(left)]
                                      << (after_run ? ", after a run" : ", without results"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      type_level(kBottomColumn, 1, "-15", left);
      leave(kBottomColumn, 1, left);
      dialogs::WDialogSelect(layers::soil_layers_dialog);
      double top = 0.0;
      grid::WGridGetCellDouble(layers::soil_layers_grid, kTopColumn, 2, top);
      EXPECT_EQ(top, -15.0);
      EXPECT_EQ(stored_layers()[1].top, after_run ? -10.0 : -15.0);
      input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
    }
  }
}

// A level the cell refuses (no number) refuses Add and Insert as it refuses a move out of the
// cell: a beep, no layer added, nothing asked. It lies in the row Delete drops: Delete goes on
// without it, asking after a run.
TEST_F(TypedLevels, ARefusedLevelRefusesAddAndInsertNotTheDeleteOfItsRow) {
  struct Case {
    int button;
    std::vector<Layer> expected;
  };
  const std::vector<Layer> three{{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}};
  const std::vector<Case> cases{{layers::soil_layers_add_button, three},
                                {layers::soil_layers_insert_button, three},
                                {layers::soil_layers_delete_button, {{-10.0, -20.0}, {-20.0, -30.0}}}};
  for (const bool after_run : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "button " << c.button << (after_run ? ", after a run" : ", without results"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_layers("layers.fdr", three, after_run)));
      const bool deletes = c.button == layers::soil_layers_delete_button;
      int questions = 0;
      pt::reset_dialog_responders();
      pt::respond_to_message_box([&questions](const pt::MessageBoxSeen&) {
        ++questions;
        return platform::box_answer::ok;
      });
      pt::reset_beep_count();
      type_level(kBottomColumn, 1, "-5-5", Left::in_edit);
      pt::inject(layers::soil_layers_dialog, pt::click(c.button));
      deliver();
      EXPECT_EQ(pt::beep_count() > 0, !deletes);
      EXPECT_EQ(questions, deletes && after_run ? 1 : 0);
      EXPECT_EQ(stored_layers(), c.expected);
      EXPECT_EQ(project().RESULTSFLAG, after_run && !deletes ? 1 : 0);
      input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
      pt::reset_dialog_responders();
    }
  }
}


}  // namespace typed_levels_test

namespace typed_levels_test {

// A level typed that crosses another, however its cell is left: refused with a box that names
// the layer and the levels it must lie below and above, before any question of unlocking; the cell shows
// its level again and has the cursor, no layer changes and the button does nothing. Nothing typed
// is left: the next OK closes the dialog with nothing asked. Without results and after a run.
TEST_F(TypedLevels, ACrossingTypedIsRefusedHoweverItsCellIsLeft) {
  struct Crossing {
    const char* what;
    int column, row;
    const char* typed;
    std::string box;
  };
  const std::string layer_2 =
      "The bottom level of soil layer 2 must lie below -10.00 m and above -30.00 m. The level typed is not taken.";
  const std::vector<Crossing> crossings{
      {"layer 1's top typed below its bottom", kTopColumn, 1, "-12",
       "The top level of soil layer 1 must lie above its bottom level, -10.00 m. The level typed is not taken."},
      {"layer 2's bottom typed above its top", kBottomColumn, 2, "-5", layer_2},
      {"layer 2's bottom typed below layer 3's", kBottomColumn, 2, "-35", layer_2},
      {"the last layer's bottom typed at its top", kBottomColumn, 3, "-20",
       "The bottom level of soil layer 3 must lie below its top level, -20.00 m. The level typed is not taken."},
  };
  for (const bool after_run : {false, true}) {
    const std::string file = write_layers("layers.fdr", kThree, after_run);
    for (const Crossing& c : crossings) {
      for (const Way way : {Way::arrow, Way::other_cell, Way::tab, Way::add, Way::insert, Way::apply, Way::ok}) {
        SCOPED_TRACE(testing::Message() << c.what << ", left by " << kWayNames[static_cast<int>(way)]
                                        << (after_run ? ", after a run" : ", without results"));
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
        agree_to_boxes();
        const std::size_t seen = pt::message_boxes_seen().size();
        type_level(c.column, c.row, c.typed, Left::other_cell);
        leave_by(c.column, c.row, way);
        EXPECT_EQ(boxes_since(seen), std::vector<std::string>{c.box});
        ASSERT_TRUE(input_dialog_steps::shown(layers::soil_layers_dialog));
        EXPECT_EQ(stored_layers(), kThree);
        EXPECT_EQ(project().RESULTSFLAG, after_run ? 1 : 0);
        for (int i = 1; i <= 3; ++i) {
          EXPECT_EQ(shown_level(kTopColumn, i), kThree[static_cast<std::size_t>(i - 1)].top) << "row " << i;
          EXPECT_EQ(shown_level(kBottomColumn, i), kThree[static_cast<std::size_t>(i - 1)].bottom) << "row " << i;
        }
        EXPECT_EQ(grid::WInfoGrid(layers::soil_layers_grid, 5), c.row) << "the cursor's row";
        input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_ok_button);
        EXPECT_FALSE(input_dialog_steps::shown(layers::soil_layers_dialog));
        EXPECT_EQ(boxes_since(seen).size(), 1u);
        EXPECT_EQ(stored_layers(), kThree);
        EXPECT_EQ(project().RESULTSFLAG, after_run ? 1 : 0);
        input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
        pt::reset_dialog_responders();
      }
    }
  }
}

// A level typed in the row Delete drops goes with the row, a crossing among them (no box): the
// rows that remain are as they were, the one below the dropped row taking its top from the bottom
// above. A level Tab out of the grid applied before the press is the table's: Delete keeps it.
// Without results and after a run (the Unlock question once, agreed); OK then stores the same.
TEST_F(TypedLevels, ALevelTypedInTheRowDeleteDropsGoesWithIt) {
  struct Case {
    const char* what;
    int column, row;
    const char* typed;
    Left left;
    std::vector<Layer> expected;
  };
  const std::vector<Layer> five{{0.0, -5.0}, {-5.0, -10.0}, {-10.0, -15.0}, {-15.0, -20.0}, {-20.0, -25.0}};
  const std::vector<Layer> without_1{{-5.0, -10.0}, {-10.0, -15.0}, {-15.0, -20.0}, {-20.0, -25.0}};
  const std::vector<Case> cases{
      {"layer 2's bottom typed -20, below layer 3's, Delete of layer 2", kBottomColumn, 2, "-20", Left::in_edit,
       {{0.0, -5.0}, {-5.0, -15.0}, {-15.0, -20.0}, {-20.0, -25.0}}},
      {"layer 2's bottom typed -2, above its top, Delete of layer 2", kBottomColumn, 2, "-2", Left::in_edit,
       {{0.0, -5.0}, {-5.0, -15.0}, {-15.0, -20.0}, {-20.0, -25.0}}},
      {"layer 1's bottom typed -7, Delete of layer 1", kBottomColumn, 1, "-7", Left::in_edit, without_1},
      {"layer 1's top typed 3, Delete of layer 1", kTopColumn, 1, "3", Left::in_edit, without_1},
      {"the last layer's bottom typed -40, Delete of it", kBottomColumn, 5, "-40", Left::typed_with_its_click,
       {{0.0, -5.0}, {-5.0, -10.0}, {-10.0, -15.0}, {-15.0, -20.0}}},
      {"layer 1's bottom typed -7, Tab, Delete of layer 1", kBottomColumn, 1, "-7", Left::tab,
       {{-7.0, -10.0}, {-10.0, -15.0}, {-15.0, -20.0}, {-20.0, -25.0}}},
  };
  for (const bool after_run : {false, true}) {
    const std::string file = write_layers("five.fdr", five, after_run);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << kLeftNames[static_cast<int>(c.left)]
                                      << (after_run ? ", after a run" : ", without results"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      agree_to_boxes();
      const std::size_t seen = pt::message_boxes_seen().size();
      type_level(c.column, c.row, c.typed, c.left);
      if (c.left == Left::tab) leave(c.column, c.row, c.left);
      input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_delete_button);
      EXPECT_EQ(boxes_since(seen).size(), after_run ? 1u : 0u) << "the Unlock question alone";
      EXPECT_EQ(stored_layers(), c.expected);
      EXPECT_EQ(project().RESULTSFLAG, 0);
      for (int i = 1; i <= static_cast<int>(c.expected.size()); ++i)
        EXPECT_EQ(shown_level(kTopColumn, i), c.expected[static_cast<std::size_t>(i - 1)].top) << "row " << i;
      input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_ok_button);
      EXPECT_FALSE(input_dialog_steps::shown(layers::soil_layers_dialog));
      EXPECT_EQ(boxes_since(seen).size(), after_run ? 1u : 0u);
      EXPECT_EQ(stored_layers(), c.expected);
      input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
      pt::reset_dialog_responders();
    }
  }
}

// The focus leaving the grid applies the level typed as a move does: Tab (the focus going to
// Add) or the focus going to the water table field shows layer 1's bottom typed as layer 2's top
// at once; without results it is stored, after a run it is held for the dialog's end. The focus
// going to Delete applies nothing. A crossing is refused with its box as the focus goes to the
// water table field. (The offscreen platform reports no focus move of a click: the dialog's
// report is handed to the loop as the window system's focus move sends it.)
TEST_F(TypedLevels, LeavingTheGridAppliesTheLevelTypedButForDelete) {
  enum class To { tab, water_table, delete_button };
  struct Case {
    const char* what;
    To to;
    const char* typed;
    double shown_top_2;
    bool refused;
  };
  const std::vector<Case> cases{
      {"Tab", To::tab, "-15", -15.0, false},
      {"the focus to the water table", To::water_table, "-15", -15.0, false},
      {"the focus to Delete", To::delete_button, "-15", -10.0, false},
      {"a crossing, the focus to the water table", To::water_table, "-25", -10.0, true},
  };
  for (const bool after_run : {false, true}) {
    const std::string file = write_layers("layers.fdr", kThree, after_run);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (after_run ? ", after a run" : ", without results"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      agree_to_boxes();
      const std::size_t seen = pt::message_boxes_seen().size();
      type_level(kBottomColumn, 1, c.typed, Left::other_cell);
      if (c.to == To::tab) {
        leave(kBottomColumn, 1, Left::tab);
      } else {
        const int field = c.to == To::water_table ? layers::water_table_depth : layers::soil_layers_delete_button;
        main_window_test::dispatch_one(windows::kind::field_changed, layers::soil_layers_grid, field, -1,
                                       layers::soil_layers_dialog);
        main_window_test::settle();
      }
      EXPECT_EQ(shown_level(kTopColumn, 2), c.shown_top_2);
      const bool stored = !after_run && !c.refused && c.to != To::delete_button;
      EXPECT_EQ(stored_layers()[1].top, stored ? c.shown_top_2 : -10.0);
      const std::vector<std::string> boxes = boxes_since(seen);
      EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u);
      if (c.refused && !boxes.empty()) {
        EXPECT_EQ(boxes.front(),
                  "The bottom level of soil layer 1 must lie below 0.00 m and above -20.00 m. The level typed is not taken.");
      }
      input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
      pt::reset_dialog_responders();
    }
  }
}

// A table whose file holds a zero-thickness layer (the first, one in the middle, the last) keeps
// it through a material chosen in a row below it, Delete of layer 1, Add and Insert before layer 1,
// and a move of the cursor after: no level the user did not type changes. OK then reports the
// layer with its box and keeps the dialog, the table stored as the button left it. Without
// results and after a run (the Unlock question agreed at the button that changed the table; a
// material chosen is asked about at no refused OK).
TEST_F(TypedLevels, AZeroThicknessLayerOfItsFileIsKept) {
  enum class Action { material, delete_first, add, insert_first };
  constexpr const char* kActionNames[] = {"a material chosen in layer 4", "Delete of layer 1", "Add",
                                          "Insert before layer 1"};
  struct Table {
    const char* what;
    std::vector<Layer> layers;
  };
  const std::vector<Table> tables{
      {"layer 1 zero-thick", {{0.0, 0.0}, {0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}}},
      {"layer 2 zero-thick", {{0.0, -9.0}, {-9.0, -9.0}, {-9.0, -29.0}, {-29.0, -40.0}}},
      {"layer 4 zero-thick", {{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}, {-30.0, -30.0}}},
  };
  // The table each button's own rule makes.
  const auto after = [](std::vector<Layer> t, Action action) {
    switch (action) {
      case Action::material: break;
      case Action::delete_first: t.erase(t.begin()); break;
      case Action::add: t.push_back({t.back().bottom, t.back().bottom - 5.0}); break;
      case Action::insert_first: {
        std::vector<Layer> out{{t.front().top, t.front().top - 1.0}};
        for (const Layer& l : t) out.push_back({out.back().bottom, out.back().bottom - (l.top - l.bottom)});
        t = out;
        break;
      }
    }
    return t;
  };
  for (const bool after_run : {false, true}) {
    for (const Table& table : tables) {
      const std::string file = write_layers("zero.fdr", table.layers, after_run, true);
      for (const Action action : {Action::material, Action::delete_first, Action::add, Action::insert_first}) {
        SCOPED_TRACE(testing::Message() << table.what << ", " << kActionNames[static_cast<int>(action)]
                                        << (after_run ? ", after a run" : ", without results"));
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
        agree_to_boxes();
        const std::size_t seen = pt::message_boxes_seen().size();
        main_window_test::click_menu(res::application::soil_layers);
        deliver();
        const auto click_cell = [](int column, int row) {
          pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), column, row));
          deliver();
        };
        switch (action) {
          case Action::material:
            click_cell(2, 4);
            click_cell(2, 4);
            pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, key_codes::kDownArrow));
            deliver();
            pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, 32));
            deliver();
            break;
          case Action::delete_first:
            click_cell(kBottomColumn, 1);
            input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_delete_button);
            break;
          case Action::add: input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_add_button); break;
          case Action::insert_first:
            click_cell(kBottomColumn, 1);
            input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_insert_button);
            break;
        }
        // The cursor moved: the rules run over the table shown.
        click_cell(kBottomColumn, 2);
        click_cell(kBottomColumn, 1);
        const std::vector<Layer> expected = after(table.layers, action);
        bool zero = false;
        for (const Layer& l : expected) zero = zero || l.top == l.bottom;
        input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_ok_button);
        const std::vector<std::string> boxes = boxes_since(seen);
        // After a run the material chosen is still the dialog's at the OK its box refuses: nothing
        // is asked, and nothing stored. The buttons asked and stored at their press.
        const bool refused_locked = after_run && action == Action::material && zero;
        EXPECT_EQ(boxes.size(), (after_run && !refused_locked ? 1u : 0u) + (zero ? 1u : 0u))
            << "the Unlock question, the zero box";
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), kZeroText) != boxes.end(), zero);
        EXPECT_EQ(input_dialog_steps::shown(layers::soil_layers_dialog), zero);
        EXPECT_EQ(stored_layers(), expected);
        if (action == Action::material) {
          EXPECT_EQ(project().SOILLAYERTABLE.LAYERMATERIAL[4], refused_locked ? 1 : 2);
          EXPECT_EQ(project().RESULTSFLAG, refused_locked ? 1 : 0);
        }
        input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
        pt::reset_dialog_responders();
      }
    }
  }
}

// Soil Layers shown from the menu, and ended so; a click on a cell of its grid; the water
// table typed 4.5; the layer of a row deleted and the dialog ended by OK.
void show_soil_layers() {
  main_window_test::click_menu(res::application::soil_layers);
  deliver();
}
void end_soil_layers(input_dialog_steps::End how) {
  input_dialog_steps::end_dialog(layers::soil_layers_dialog, how, layers::soil_layers_ok_button,
                                 layers::soil_layers_apply_button);
  deliver();
}
void click_layer_cell(int column, int row) {
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), column, row));
  deliver();
}
void type_water_table() { input_dialog_steps::retype(layers::soil_layers_dialog, layers::water_table_depth, "4.5"); }
void delete_layer_then_ok(int row) {
  show_soil_layers();
  click_layer_cell(kBottomColumn, row);
  input_dialog_steps::press(layers::soil_layers_dialog, layers::soil_layers_delete_button);
  end_soil_layers(input_dialog_steps::End::ok);
}

// A file whose layer 3 starts above the bottom of layer 2 (-15 under -20): its top is kept by
// every end, Apply, a move of the cursor, an edit that types no level and a level typed in
// another row, without results and after a run (the Unlock question agreed where the input
// changed). Only a bottom typed links the top below it, and Delete links the layer below the
// deleted one to the bottom above; a bottom typed in layer 3 is judged against its own top.
TEST_F(TypedLevels, AnUnlinkedTopOfItsFileIsKept) {
  using input_dialog_steps::End;
  const std::vector<Layer> table{{0.0, -10.0}, {-10.0, -20.0}, {-15.0, -20.0}, {-20.0, -30.0}};
  const auto typed = [](int row, const char* text, Left left) {
    type_level(kBottomColumn, row, text, left);
    leave(kBottomColumn, row, left);
    end_soil_layers(End::ok);
  };
  struct Case {
    std::string what;
    std::function<void()> steps;
    bool changes;  // the input changed: after a run the Unlock question
    std::vector<Layer> stored;
    std::string refusal;
  };
  const auto water_then = [](End how) {
    return [how] { show_soil_layers(), type_water_table(), end_soil_layers(how); };
  };
  const std::vector<Case> cases{
      {"the water table typed, OK", water_then(End::ok), true, table, ""},
      {"the water table typed, Escape", water_then(End::escape), true, table, ""},
      {"the water table typed, the close box", water_then(End::close_box), true, table, ""},
      {"the water table typed, Apply, OK", water_then(End::apply_then_ok), true, table, ""},
      {"the cursor moved through the rows, OK",
       [] {
         show_soil_layers();
         for (const int row : {2, 3, 4, 1}) click_layer_cell(kBottomColumn, row);
         end_soil_layers(End::ok);
       },
       false, table, ""},
      {"layer 1's bottom typed -8, the grid left by Tab, OK", [=] { typed(1, "-8", Left::tab); }, true,
       {{0.0, -8.0}, {-8.0, -20.0}, {-15.0, -20.0}, {-20.0, -30.0}}, ""},
      {"layer 2's bottom typed -12, an arrow, OK", [=] { typed(2, "-12", Left::arrow); }, true,
       {{0.0, -10.0}, {-10.0, -12.0}, {-12.0, -20.0}, {-20.0, -30.0}}, ""},
      {"layer 3's bottom typed -18, OK", [=] { typed(3, "-18", Left::in_edit); }, true,
       {{0.0, -10.0}, {-10.0, -20.0}, {-15.0, -18.0}, {-18.0, -30.0}}, ""},
      {"layer 3's bottom typed -14, OK", [=] { typed(3, "-14", Left::in_edit); }, false, table,
       "The bottom level of soil layer 3 must lie below -15.00 m and above -30.00 m. The level typed is not taken."},
      {"Delete of layer 1, OK", [] { delete_layer_then_ok(1); }, true,
       {{-10.0, -20.0}, {-15.0, -20.0}, {-20.0, -30.0}}, ""},
      {"Delete of layer 4, OK", [] { delete_layer_then_ok(4); }, true,
       {{0.0, -10.0}, {-10.0, -20.0}, {-15.0, -20.0}}, ""},
      {"Delete of layer 2, OK", [] { delete_layer_then_ok(2); }, true,
       {{0.0, -10.0}, {-10.0, -20.0}, {-20.0, -30.0}}, ""},
  };
  for (const bool after_run : {false, true}) {
    const std::string file = write_layers("unlinked.fdr", table, after_run);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (after_run ? ", after a run" : ", without results"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      agree_to_boxes();
      const std::size_t seen = pt::message_boxes_seen().size();
      c.steps();
      const bool refused = !c.refusal.empty();
      const std::vector<std::string> boxes = boxes_since(seen);
      EXPECT_EQ(boxes.size(), (refused ? 1u : 0u) + (after_run && c.changes ? 1u : 0u))
          << (boxes.empty() ? std::string() : boxes.front());
      EXPECT_EQ(std::find(boxes.begin(), boxes.end(), kZeroText), boxes.end()) << "no zero-thickness box";
      if (refused && !boxes.empty()) {
        EXPECT_EQ(boxes.front(), c.refusal);
      }
      EXPECT_EQ(input_dialog_steps::shown(layers::soil_layers_dialog), refused);
      EXPECT_EQ(stored_layers(), c.stored);
      input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
      pt::reset_dialog_responders();
    }
  }
}

// A layer whose file holds a material the menu cannot show (99, beyond the set's two, shown as
// the last line; 0, shown as the first) keeps it through its menu moved one line away and back
// (then each end, or Apply and OK), the water table typed, and Delete of another layer, without
// results and after a run (the Unlock question agreed where the input changed). Control: a line
// chosen and left is stored as the menu shows it.
TEST_F(TypedLevels, AMaterialTheMenuCannotShowIsKept) {
  using input_dialog_steps::End;
  // Layer 2's menu moved one line down or up, as a user picks a line.
  const auto pick = [](int key) {
    click_layer_cell(2, 2);
    click_layer_cell(2, 2);
    pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, key));
    deliver();
    pt::inject(layers::soil_layers_dialog, pt::press_key(layers::soil_layers_grid, 32));
    deliver();
  };
  const auto shown_line = [] {
    dialogs::WDialogSelect(layers::soil_layers_dialog);
    int line = 0;
    grid::WGridGetCellMenu(layers::soil_layers_grid, 2, 2, &line);
    return line;
  };
  const auto materials = [] {
    std::vector<std::int32_t> out;
    const model::SoilLayerTable& t = project().SOILLAYERTABLE;
    for (int i = 1; i <= t.NUMLAYERS; ++i) out.push_back(t.LAYERMATERIAL[i]);
    return out;
  };
  for (const std::int32_t odd : {99, 0}) {
    const int home = odd == 0 ? 1 : 2;
    const int away_key = odd == 0 ? key_codes::kDownArrow : key_codes::kUpArrow;
    const int back_key = odd == 0 ? key_codes::kUpArrow : key_codes::kDownArrow;
    const auto away_and_back = [=] {
      show_soil_layers();
      ASSERT_EQ(shown_line(), home);
      pick(away_key);
      ASSERT_EQ(shown_line(), 3 - home) << "the menu moved";
      pick(back_key);
      ASSERT_EQ(shown_line(), home) << "the menu back";
    };
    struct Case {
      std::string what;
      std::function<void()> steps;
      bool changes;
      std::vector<std::int32_t> stored;
    };
    const auto away_and_back_then = [=](End how) {
      return [=] { away_and_back(), end_soil_layers(how); };
    };
    const std::vector<Case> cases{
        {"the menu away and back, OK", away_and_back_then(End::ok), false, {1, odd, 2}},
        {"the menu away and back, Escape", away_and_back_then(End::escape), false, {1, odd, 2}},
        {"the menu away and back, the close box", away_and_back_then(End::close_box), false, {1, odd, 2}},
        {"the menu away and back, Apply, OK", away_and_back_then(End::apply_then_ok), false, {1, odd, 2}},
        {"the water table typed, OK", [] { show_soil_layers(), type_water_table(), end_soil_layers(End::ok); }, true,
         {1, odd, 2}},
        {"Delete of layer 1, OK", [] { delete_layer_then_ok(1); }, true, {odd, 2}},
        {"Delete of layer 3, OK", [] { delete_layer_then_ok(3); }, true, {1, odd}},
        {"the menu moved and left, OK", [=] { show_soil_layers(), pick(away_key), end_soil_layers(End::ok); }, true,
         {1, 3 - home, 2}},
    };
    for (const bool after_run : {false, true}) {
      const std::string file = write_layers("material.fdr", kThree, after_run, true, {1, odd, 2});
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << odd << ", " << c.what
                                        << (after_run ? ", after a run" : ", without results"));
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
        agree_to_boxes();
        const std::size_t seen = pt::message_boxes_seen().size();
        c.steps();
        const std::vector<std::string> boxes = boxes_since(seen);
        EXPECT_EQ(boxes.size(), after_run && c.changes ? 1u : 0u) << (boxes.empty() ? std::string() : boxes.front());
        EXPECT_FALSE(input_dialog_steps::shown(layers::soil_layers_dialog));
        EXPECT_EQ(materials(), c.stored);
        input_dialog_steps::hide_if_shown(layers::soil_layers_dialog);
        pt::reset_dialog_responders();
      }
    }
  }
}

}  // namespace typed_levels_test

// The choices of the input dialogs that preset or clear other values (Analysis Option's design
// standard, the Singapore and Malaysia SLS boxes, Pile Sections' section type, a Downdrag Option
// tick, the T-Z and Q-Z model menus), moved as a user moves them: one line away and back, through
// every line and back, away and back twice, with an Apply before the move or after the way back.
// Each end of the dialog is then the Cancel it looks like: no box, every byte and the results
// kept, without results and after a run. Controls: a choice left moved stores its presets, its
// zero or its new type; an Apply between away and back stores a real change; a value typed
// before the move is shown again on the way back and stored by OK. A change a dialog stored
// makes the positions its openers' choices show their new home. A value a control cannot show
// (a radio group's value no button stands for, a code of neither kind, a number beyond a menu's
// lines, a flag a tick cannot show) is kept through a look and an edit elsewhere. The material
// dialog's menus looked at give back what was typed before the look.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "grid/api.h"
#include "input/design_approach.h"
#include "input_dialog_steps.h"
#include "main_window_driver.h"
#include "model/layer_records.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "resources/names/input_typical.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "services/number_text.h"
#include "windows/events.h"
#include "key_codes.h"

namespace choice_way_back_test {

namespace pt = platform::testing;
namespace approach = res::input_approach;
namespace manager = res::cpt_manager;
namespace materials = res::input_materials;
namespace typical = res::input_typical;
namespace layers = res::input_layers;
namespace options = res::input_options;
namespace sections = res::input_sections;
using input_dialog_steps::End;
using input_dialog_steps::end_dialog;
using input_dialog_steps::end_name;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::kEnds;
using input_dialog_steps::press;
using input_dialog_steps::project;
using input_dialog_steps::project_bytes;
using input_dialog_steps::retype;
using input_dialog_steps::shown;
using main_window_test::click_menu;
using main_window_test::settle;

constexpr std::array<int, 7> kStandardRadios{options::working_load_design_approach_radio, options::aashto_radio,
                                             options::eurocode_7_uk_radio, options::eurocode_7_radio,
                                             options::australian_standard_2159_2009_radio,
                                             options::eurocode_7_singapore_national_radio,
                                             options::eurocode_7_malaysia_national_radio};

void click_field(int dialog, int field) {
  pt::inject(dialog, pt::click(field));
  main_window_test::dispatch_until_event(windows::kind::field_changed, field);
  settle();
}

// A click on a grid cell, taken inside the loop's wait as the user's click is: the cell's move
// and the change of its value both reach the grid's row.
void click_cell(int dialog, int grid_field, int column, int row) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::click(grid_field), column, row));
  main_window_test::dispatch_until_event(windows::kind::field_changed, grid_field);
  settle();
}

int menu_at(int dialog, int menu) {
  dialogs::WDialogSelect(dialog);
  int at = 0;
  dialogs::WDialogGetMenu(menu, at);
  return at;
}

int menu_lines(int dialog, int menu) {
  return platform::item_count(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), menu));
}

// The number a field reads back, and the number the program reads a typed text as.
double field_number(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}
double typed_number(const char* text) {
  double value = 0.0;
  services::CStringToDoubleQuiet(value, text);
  return value;
}

// A choice of a dialog: how the dialog is shown and ended, where the choice stands (positions
// 1 to `positions`) and how a user moves it.
struct Choice {
  std::string what;
  std::function<void()> open;
  int dialog = 0, ok = 0, apply = 0;  // apply 0: the dialog has none
  std::vector<int> parents;
  std::function<int()> at;
  std::function<int()> positions;
  std::function<void(int)> move;
};

Choice menu_choice(std::string what, std::function<void()> open, int dialog, int ok, int apply, std::vector<int> parents,
                   int menu) {
  return {std::move(what),
          std::move(open),
          dialog,
          ok,
          apply,
          std::move(parents),
          [=] { return menu_at(dialog, menu); },
          [=] { return menu_lines(dialog, menu); },
          [=](int line) {
            input_dialog_steps::pick_line(dialog, menu, line);
            settle();
          }};
}

// A tick box (positions 1 unticked, 2 ticked), clicked to move.
Choice tick_choice(std::string what, std::function<void()> open, int dialog, int ok, int box) {
  const auto at = [=] {
    dialogs::WDialogSelect(dialog);
    int ticked = 0;
    dialogs::WDialogGetCheckBox(box, ticked);
    return ticked + 1;
  };
  return {std::move(what), std::move(open), dialog, ok, 0, {}, at, [] { return 2; }, [=](int position) {
            if (at() != position) click_field(dialog, box);
          }};
}

Choice pile_section_type(int section) {
  return menu_choice(
      "Pile Sections' section type, section " + std::to_string(section),
      [section] {
        constexpr int panel = res::application::input_panel_page;
        constexpr int list = res::application::pile_sections_list;
        ASSERT_NO_FATAL_FAILURE(input_dialog_steps::choose_line(panel, list, section));
        click_menu(res::application::pile_sections);
        ASSERT_TRUE(shown(sections::pile_section_dialog));
      },
      sections::pile_section_dialog, sections::pile_section_ok_button, sections::pile_section_apply_button, {},
      sections::section_type_menu);
}

Choice analysis_option_standard() {
  constexpr int dialog = options::analysis_option_dialog;
  const auto at = [] {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetRadioButton(kStandardRadios[0], item);
    return item;
  };
  return {"Analysis Option's design standard",
          [] {
            // Also opened over Pile Sections, which keeps the main window's menu out.
            main_window_test::menu_or_loop(res::application::analysis_option);
            ASSERT_TRUE(shown(dialog));
          },
          dialog,
          options::analysis_option_ok_button,
          options::analysis_option_apply_button,
          {},
          at,
          [] { return static_cast<int>(kStandardRadios.size()); },
          [=](int standard) {
            if (at() != standard) click_field(dialog, kStandardRadios[static_cast<std::size_t>(standard - 1)]);
          }};
}

Choice sls_box(bool malaysia) {
  const int dialog = malaysia ? approach::eurocode_malaysia_dialog : approach::eurocode_singapore_dialog;
  return tick_choice(
      malaysia ? "Malaysia's SLS box" : "Singapore's SLS box",
      [dialog] {
        click_menu(res::application::design_approach);
        ASSERT_TRUE(shown(dialog));
      },
      dialog, malaysia ? approach::eurocode_malaysia_ok_button : approach::eurocode_singapore_ok_button,
      malaysia ? approach::malaysia_explicit_verification_sls_check : approach::explicit_verification_sls_check);
}

void open_downdrag() {
  click_menu(res::application::downdrag_option);
  ASSERT_TRUE(shown(layers::downdrag_option_dialog));
}

Choice downdrag_tick(int row) {
  constexpr int dialog = layers::downdrag_option_dialog;
  constexpr int grid_field = layers::downdrag_option_grid;
  const auto at = [row] {
    dialogs::WDialogSelect(dialog);
    int ticked = 0;
    grid::WGridGetCellCheckBox(grid_field, 1, row, ticked);
    return ticked + 1;
  };
  return {"Downdrag Option's tick of layer " + std::to_string(row),
          open_downdrag,
          dialog,
          layers::downdrag_option_ok_button,
          0,
          {},
          at,
          [] { return 2; },
          [=](int position) {
            if (at() != position) click_cell(dialog, grid_field, 1, row);
          }};
}

void open_advanced_input() {
  click_menu(res::application::soil_layers);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), 5, 1));
  main_window_test::dispatch_until_event(windows::kind::grid_button, layers::soil_layers_grid);
  ASSERT_TRUE(shown(approach::advanced_input_dialog));
}

Choice curve_model(bool qz) {
  return menu_choice(qz ? "the Q-Z model menu" : "the T-Z model menu", open_advanced_input,
                     approach::advanced_input_dialog, approach::advanced_input_ok_button,
                     approach::advanced_input_apply_button, {layers::soil_layers_dialog},
                     qz ? approach::qz_model_menu : approach::tz_model_menu);
}

using Change = std::function<void(model::ProjectModel&)>;

// A driven pile of a section of each type (the circle 0.61037 across, which its field shows
// rounded, as 0.610; the pipe 0.610 by 0.584), Singapore's standard with
// its SLS box clear and factors and loads of its own, downdrag on layer 1 with its load, and
// layer 1's curve models with parameters of their own; changed by `change`, with results flagged
// when `results`.
std::string write_driven_with(const std::string& path, const Change& change, bool results) {
  run_support::RunProjectSpec spec;
  spec.sections = {{model::kSectionCircular, 0.61037},
                   {model::kSectionRectangular, 0.45, 0.55},
                   {model::kSectionOctagonal, 0.51},
                   {model::kSectionH, 0.31, 0.32, 0.012, 0.014},
                   {model::kSectionPipe, 0.610, 0.584},
                   {model::kSectionUserDefined, 0.7 / 3.14159, 0.7, 0.04, 0.2257}};
  spec.N = 4;
  auto p = run_support::make_run_project(spec);
  auto& f = p->DESIGNFACTORS;
  f.STANDARD = 6;
  f.SLSCHECK = 0;
  f.SHAFTFACTOR1 = 16.25;
  f.BASEFACTOR1 = 1.61;
  f.MODELFACTOR = 1.37;
  f.COMPRESSIONLOAD1 = 1234.5;
  p->SOILLAYERTABLE.DOWNDRAGFLAG[1] = 1;
  p->SOILLAYERTABLE.DOWNDRAGLOAD[1] = 12.5;
  p->TZQZMODELTABLE.TZMODEL[1] = 1;
  p->TZQZMODELTABLE.TZRESIDUALRATIO[1] = 0.85;
  p->TZQZMODELTABLE.QZMODEL[1] = 7;
  p->TZQZMODELTABLE.QZMODULUS[1] = 23456.5;
  p->TZQZMODELTABLE.QZPOISSON[1] = 0.35;
  if (change) change(*p);
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

std::string write_driven(const std::string& path) { return write_driven_with(path, {}, false); }

// A bored pile of a circular, a rectangular and a user-defined section and a driven pipe shown
// converted, Malaysia's standard with its SLS box ticked.
std::string write_bored(const std::string& path) {
  run_support::RunProjectSpec spec;
  spec.sections = {{model::kSectionCircular, 1.21},
                   {model::kSectionRectangular, 0.45, 0.55},
                   {model::kSectionUserDefined, 0.7 / 3.14159, 0.7, 0.04, 0.2257},
                   {model::kSectionPipe, 0.610, 0.584}};
  spec.N = 4;
  spec.bored = true;
  auto p = run_support::make_run_project(spec);
  auto& f = p->DESIGNFACTORS;
  f.STANDARD = 7;
  f.SLSCHECK = 1;
  f.SHAFTFACTOR1 = 1.65;
  f.TENSIONFACTOR1 = 2.05;
  f.COMPRESSIONLOAD1 = 987.25;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

// What a road does to the choice, and where an Apply is pressed.
struct Road {
  enum class Moves { one_away, every_line, twice } moves;
  enum class Apply { none, before, after } apply;
  End how;
};

const char* road_name(const Road& road) {
  constexpr const char* moves[] = {"one line away and back", "through every line and back", "away and back twice"};
  return moves[static_cast<int>(road.moves)];
}
const char* apply_name(const Road& road) {
  constexpr const char* applies[] = {"", ", an Apply before the move", ", an Apply after the way back"};
  return applies[static_cast<int>(road.apply)];
}

// Every end one line away and back; every other road with one end in turn.
std::vector<Road> roads_of(const Choice& c) {
  std::vector<Road> roads;
  for (const End how : kEnds) roads.push_back({Road::Moves::one_away, Road::Apply::none, how});
  roads.push_back({Road::Moves::every_line, Road::Apply::none, kEnds[roads.size() % kEnds.size()]});
  roads.push_back({Road::Moves::twice, Road::Apply::none, kEnds[roads.size() % kEnds.size()]});
  if (c.apply != 0) {
    roads.push_back({Road::Moves::one_away, Road::Apply::before, kEnds[roads.size() % kEnds.size()]});
    roads.push_back({Road::Moves::every_line, Road::Apply::after, kEnds[roads.size() % kEnds.size()]});
  }
  return roads;
}

// The choice moved to `position`, as the user sees it there.
void go(const Choice& c, int position) {
  c.move(position);
  ASSERT_EQ(c.at(), position) << "the choice did not move";
}

void walk(const Choice& c, const Road& road) {
  const int home = c.at();
  const int n = c.positions();
  ASSERT_GE(n, 2);
  const int away = home < n ? home + 1 : home - 1;
  if (road.apply == Road::Apply::before) press(c.dialog, c.apply);
  switch (road.moves) {
    case Road::Moves::one_away:
      ASSERT_NO_FATAL_FAILURE(go(c, away));
      ASSERT_NO_FATAL_FAILURE(go(c, home));
      break;
    case Road::Moves::every_line:
      for (int k = 1; k <= n; ++k) ASSERT_NO_FATAL_FAILURE(go(c, k));
      ASSERT_NO_FATAL_FAILURE(go(c, home));
      break;
    case Road::Moves::twice:
      for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(go(c, away));
        ASSERT_NO_FATAL_FAILURE(go(c, home));
      }
      break;
  }
  if (road.apply == Road::Apply::after) press(c.dialog, c.apply);
  end_dialog(c.dialog, road.how, c.ok, c.apply);
  settle();
}

std::vector<Choice> driven_choices() {
  std::vector<Choice> choices;
  for (int section = 1; section <= 6; ++section) choices.push_back(pile_section_type(section));
  choices.push_back(analysis_option_standard());
  choices.push_back(sls_box(false));
  choices.push_back(downdrag_tick(1));
  choices.push_back(downdrag_tick(2));
  choices.push_back(curve_model(false));
  choices.push_back(curve_model(true));
  return choices;
}

std::vector<Choice> bored_choices() {
  std::vector<Choice> choices;
  for (int section = 1; section <= 4; ++section) choices.push_back(pile_section_type(section));
  choices.push_back(analysis_option_standard());
  choices.push_back(sls_box(true));
  return choices;
}

class ChoiceWayBack : public input_dialog_steps::ProgramWindowTest {};

TEST_F(ChoiceWayBack, AChoiceMovedAwayAndBackEndsAsACancel) {
  struct Project {
    const char* what;
    std::function<std::string(const std::string&)> write;
    std::function<std::vector<Choice>()> choices;
  };
  const std::vector<Project> projects{{"driven piles", write_driven, driven_choices},
                                      {"bored piles", write_bored, bored_choices}};
  // Each choice starts from the project as opened (and run), so that a choice that changed it
  // leaves the next to start clean; within a choice a changed project ends its roads.
  for (const Project& p : projects) {
    SCOPED_TRACE(p.what);
    for (const bool after_run : {false, true}) {
      SCOPED_TRACE(after_run ? "after a run" : "without results");
      for (const Choice& c : p.choices()) {
        // A question left by a choice that changed the project is refused rather than waited on.
        input_dialog_steps::refuse_questions();
        // Written again for each: a run writes its results into the file it opened.
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, p.write(at("choices.fdr"))));
        if (after_run) {
          ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
          results::CLOSEOUTPUTWINDOW();
        }
        for (const Road& road : roads_of(c)) {
          SCOPED_TRACE(testing::Message() << c.what << ", " << road_name(road) << apply_name(road) << ", ended by "
                                          << end_name(road.how));
          const std::int32_t results = project().RESULTSFLAG;
          input_dialog_steps::refuse_questions();
          ASSERT_NO_FATAL_FAILURE(c.open());
          // Taken after the fill, which puts the section it shows into the working copy.
          const std::vector<std::byte> before = project_bytes();
          ASSERT_NO_FATAL_FAILURE(walk(c, road));
          EXPECT_TRUE(pt::message_boxes_seen().empty())
              << pt::message_boxes_seen().size() << " boxes, the first: " << pt::message_boxes_seen().front().text;
          EXPECT_FALSE(shown(c.dialog));
          EXPECT_EQ(project().RESULTSFLAG, results);
          const bool kept = project_bytes() == before;
          EXPECT_TRUE(kept) << "the project changed";
          hide_if_shown(c.dialog);
          for (const int parent : c.parents) hide_if_shown(parent);
          pt::reset_dialog_responders();
          if (!kept || project().RESULTSFLAG != results) break;
        }
      }
    }
  }
}

// The controls, without results (then stored) and after a run (then asked: refused, every byte
// kept; agreed, the same project as without results).
TEST_F(ChoiceWayBack, AChoiceLeftMovedOrAppliedBetweenStoresARealChange) {
  struct Control {
    std::string what;
    std::function<std::string(const std::string&)> write;
    Choice choice;
    std::function<void(const Choice&)> steps;
    std::function<void()> stores;
  };
  const auto away = [](const Choice& c) { c.move(c.at() < c.positions() ? c.at() + 1 : c.at() - 1); };
  const auto away_apply_back = [](const Choice& c) {
    const int home = c.at();
    c.move(home < c.positions() ? home + 1 : home - 1);
    press(c.dialog, c.apply);
    c.move(home);
  };
  const std::vector<Control> controls{
      {"the pipe's type moved to user-defined", write_driven, pile_section_type(5), away,
       [] {
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONTYPE[5], model::kSectionUserDefined);
         EXPECT_NE(project().PILESECTIONTABLE.SECTIONPROPS[5][3], 0.584) << "the user-defined defaults";
       }},
      {"the pipe's type away, Apply, back", write_driven, pile_section_type(5), away_apply_back,
       [] {
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONTYPE[5], model::kSectionPipe);
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONPROPS[5][2], 0.6) << "the pipe's defaults";
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONPROPS[5][3], 0.52) << "the pipe's defaults";
       }},
      {"the standard moved to Malaysia's", write_driven, analysis_option_standard(), away,
       [] {
         EXPECT_EQ(project().DESIGNFACTORS.STANDARD, 7);
         EXPECT_EQ(project().DESIGNFACTORS.COMPRESSIONLOAD1, 0.0) << "the preset clears the loads";
         EXPECT_NE(project().DESIGNFACTORS.SHAFTFACTOR1, 16.25) << "the preset";
       }},
      {"the standard away, Apply, back", write_driven, analysis_option_standard(), away_apply_back,
       [] {
         EXPECT_EQ(project().DESIGNFACTORS.STANDARD, 6);
         EXPECT_EQ(project().DESIGNFACTORS.COMPRESSIONLOAD1, 0.0) << "the preset clears the loads";
         EXPECT_NE(project().DESIGNFACTORS.SHAFTFACTOR1, 16.25) << "the preset";
       }},
      {"Singapore's SLS box ticked", write_driven, sls_box(false), away,
       [] {
         EXPECT_EQ(project().DESIGNFACTORS.SLSCHECK, 1);
         EXPECT_NE(project().DESIGNFACTORS.SHAFTFACTOR1, 16.25) << "the box's preset";
         EXPECT_EQ(project().DESIGNFACTORS.COMPRESSIONLOAD1, 1234.5) << "the box keeps the loads";
       }},
      {"layer 1's downdrag tick cleared", write_driven, downdrag_tick(1), away,
       [] {
         EXPECT_EQ(project().SOILLAYERTABLE.DOWNDRAGFLAG[1], 0);
         EXPECT_EQ(project().SOILLAYERTABLE.DOWNDRAGLOAD[1], 0.0);
       }},
      {"layer 1's downdrag tick cleared, the load typed, the tick set", write_driven, downdrag_tick(1),
       [](const Choice& c) {
         c.move(1);
         c.move(2);
         click_cell(c.dialog, layers::downdrag_option_grid, 6, 1);
         pt::inject(c.dialog, pt::at_cell(pt::type_into(layers::downdrag_option_grid, std::string(16, '\b') + "7.5\r"), 6, 1));
         settle();
       },
       [] {
         EXPECT_EQ(project().SOILLAYERTABLE.DOWNDRAGFLAG[1], 1);
         EXPECT_EQ(project().SOILLAYERTABLE.DOWNDRAGLOAD[1], 7.5);
       }},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.what);
    std::vector<std::byte> free;
    for (const int way : {0, 1, 2}) {
      SCOPED_TRACE(way == 0 ? "without results" : way == 1 ? "after a run, refused" : "after a run, agreed");
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, control.write(at("control.fdr"))));
      if (way != 0) {
        ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
        results::CLOSEOUTPUTWINDOW();
      }
      if (way == 1) {
        input_dialog_steps::refuse_questions();
      } else {
        pt::reset_dialog_responders();
        for (int box = 0; box < 4; ++box) pt::answer_message_box(platform::box_answer::ok);
      }
      const Choice& c = control.choice;
      ASSERT_NO_FATAL_FAILURE(c.open());
      const std::vector<std::byte> before = project_bytes();
      ASSERT_NO_FATAL_FAILURE(control.steps(c));
      if (shown(c.dialog)) press(c.dialog, c.ok);
      switch (way) {
        case 0:
          EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
          control.stores();
          free = project_bytes();
          break;
        case 1:
          EXPECT_FALSE(pt::message_boxes_seen().empty()) << "a real change asks";
          EXPECT_TRUE(project_bytes() == before);
          EXPECT_EQ(project().RESULTSFLAG, 1);
          break;
        default:
          EXPECT_EQ(project().RESULTSFLAG, 0);
          control.stores();
          EXPECT_TRUE(project_bytes() == free) << "the two roads stored two projects";
          break;
      }
      hide_if_shown(c.dialog);
      for (const int parent : c.parents) hide_if_shown(parent);
      pt::reset_dialog_responders();
    }
  }
}

// A value typed before the move is shown again on the way back and stored by OK, the rest as the
// dialog showed it: the pipe's outside diameter, Singapore's shaft factor, layer 1's residual
// ratio and Q-Z modulus.
TEST_F(ChoiceWayBack, AValueTypedBeforeTheMoveComesBackWithIt) {
  struct Typed {
    Choice choice;
    int field;
    const char* text;
    std::function<void(double typed)> stores;
  };
  const std::vector<Typed> typed{
      {pile_section_type(5), sections::outside_diameter_d1, "0.65",
       [](double value) {
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONPROPS[5][2], value);
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONPROPS[5][3], 0.584);
         EXPECT_EQ(project().PILESECTIONTABLE.SECTIONTYPE[5], model::kSectionPipe);
       }},
      {sls_box(false), approach::partial_safety_factor_shaft, "1.75",
       [](double value) {
         EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, value);
         EXPECT_EQ(project().DESIGNFACTORS.BASEFACTOR1, 1.61);
         EXPECT_EQ(project().DESIGNFACTORS.SLSCHECK, 0);
       }},
      {curve_model(false), approach::initial_modulus_shaft_resistance, "0.75",
       [](double value) { EXPECT_EQ(project().TZQZMODELTABLE.TZRESIDUALRATIO[1], value); }},
      {curve_model(true), approach::youngs_modulus_e, "34567.5",
       [](double value) {
         EXPECT_EQ(project().TZQZMODELTABLE.QZMODULUS[1], value);
         EXPECT_EQ(project().TZQZMODELTABLE.QZPOISSON[1], 0.35);
       }},
  };
  for (const Typed& t : typed) {
    const Choice& c = t.choice;
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven(at("typed.fdr"))));
    pt::reset_dialog_responders();
    ASSERT_NO_FATAL_FAILURE(c.open());
    retype(c.dialog, t.field, t.text);
    const int home = c.at();
    for (const int position : {home < c.positions() ? home + 1 : home - 1, home}) c.move(position);
    EXPECT_EQ(field_number(c.dialog, t.field), typed_number(t.text)) << "the value typed is shown again";
    press(c.dialog, c.ok);
    EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
    EXPECT_FALSE(shown(c.dialog));
    t.stores(typed_number(t.text));
    hide_if_shown(c.dialog);
    for (const int parent : c.parents) hide_if_shown(parent);
  }
}

// A factor typed and still in its field's edit when the SLS box is ticked and cleared by a move
// that leaves the focus where it is (the box's change posted as its click posts it): the way back
// gives the field back as typed and still edited, so that OK stores the number typed, not the
// number the field held before the typing.
TEST_F(ChoiceWayBack, AValueStillInItsEditComesBackEdited) {
  const Choice c = sls_box(false);
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven(at("editing.fdr"))));
  pt::reset_dialog_responders();
  ASSERT_NO_FATAL_FAILURE(c.open());
  retype(c.dialog, approach::partial_safety_factor_shaft, "1.75");
  for (const int tick : {1, 0}) {
    dialogs::WDialogSelect(c.dialog);
    dialogs::WDialogPutCheckBox(approach::explicit_verification_sls_check, tick);
    main_window_test::dispatch_one(windows::kind::field_changed, approach::explicit_verification_sls_check,
                                   approach::explicit_verification_sls_check, 0, c.dialog);
    settle();
  }
  EXPECT_EQ(field_number(c.dialog, approach::partial_safety_factor_shaft), typed_number("1.75"));
  press(c.dialog, c.ok);
  EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
  EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, typed_number("1.75"));
  EXPECT_EQ(project().DESIGNFACTORS.SLSCHECK, 0);
  hide_if_shown(c.dialog);
}

// The boxes of a road answered OK (the Unlock question agreed).
void agree_to_boxes() {
  pt::reset_dialog_responders();
  for (int box = 0; box < 4; ++box) pt::answer_message_box(platform::box_answer::ok);
}

// The project written to `file` opened, and run with its results window closed when `after_run`.
void open_project(const std::string& file, bool after_run) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
  if (after_run) {
    ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
    results::CLOSEOUTPUTWINDOW();
  }
}

// Analysis Option over Singapore's standard: AASHTO's radio, its design code dialog, the shaft
// factor typed as 2.5 and stored by the dialog's OK (the Unlock question agreed after a run).
void store_aashto_factor(const Choice& standard) {
  ASSERT_NO_FATAL_FAILURE(standard.open());
  ASSERT_NO_FATAL_FAILURE(go(standard, 2));
  press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
  ASSERT_TRUE(shown(approach::aashto_dialog));
  retype(approach::aashto_dialog, approach::partial_safety_factor_shaft, "2.5");
  press(approach::aashto_dialog, approach::aashto_ok_button);
  ASSERT_FALSE(shown(approach::aashto_dialog));
  ASSERT_EQ(project().DESIGNFACTORS.STANDARD, 2);
  ASSERT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 2.5);
}

// A factor stored by the design code dialog of a standard chosen in Analysis Option, then a
// look at the stored standard and back before Analysis Option's OK: the factor typed is kept,
// and the project is the one the same road stores without the look, without results and after
// a run with the unlock agreed (asked once, at the design code dialog's OK).
TEST_F(ChoiceWayBack, AChildsStoreOutlivesALookAtAnotherStandard) {
  for (const bool after_run : {false, true}) {
    SCOPED_TRACE(after_run ? "after a run, the unlock agreed" : "without results");
    std::vector<std::byte> unlooked;
    for (const bool look : {false, true}) {
      SCOPED_TRACE(look ? "Singapore's radio and AASHTO's again" : "no look");
      ASSERT_NO_FATAL_FAILURE(open_project(write_driven(at("child.fdr")), after_run));
      agree_to_boxes();
      const Choice standard = analysis_option_standard();
      ASSERT_NO_FATAL_FAILURE(store_aashto_factor(standard));
      if (look) {
        ASSERT_NO_FATAL_FAILURE(go(standard, 6));
        ASSERT_NO_FATAL_FAILURE(go(standard, 2));
      }
      press(options::analysis_option_dialog, options::analysis_option_ok_button);
      EXPECT_FALSE(shown(options::analysis_option_dialog));
      EXPECT_EQ(project().DESIGNFACTORS.STANDARD, 2);
      EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 2.5) << "the factor typed";
      EXPECT_EQ(project().RESULTSFLAG, 0);
      EXPECT_EQ(pt::message_boxes_seen().size(), after_run ? 1U : 0U);
      if (!look) unlooked = project_bytes();
      if (look) {
        EXPECT_TRUE(project_bytes() == unlooked) << "the look changed what the road stores";
      }
      hide_if_shown(approach::aashto_dialog);
      hide_if_shown(options::analysis_option_dialog);
      pt::reset_dialog_responders();
    }
  }
}

// After a child's store, a choice the child's record left alone still finds its way back: the
// stored standard's radio away and back after its design code dialog stored a factor, and Pile
// Sections' section type, on the screen while that happened; each dialog's end is then a Cancel
// (no box, the project as the child left it). And a design code dialog ended untouched under a
// standard moved away stores nothing, so the standard moved back ends Analysis Option as a
// Cancel: no box, every byte and the results kept.
TEST_F(ChoiceWayBack, AChoiceFindsItsWayBackAfterAChildsStoreOrItsUntouchedEnd) {
  const Choice standard = analysis_option_standard();
  const Choice section = pile_section_type(5);
  // The stored standard's design code dialog, its shaft factor typed and stored.
  const auto store_singapore_factor = [&standard] {
    ASSERT_NO_FATAL_FAILURE(standard.open());
    press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
    ASSERT_TRUE(shown(approach::eurocode_singapore_dialog));
    retype(approach::eurocode_singapore_dialog, approach::partial_safety_factor_shaft, "1.75");
    press(approach::eurocode_singapore_dialog, approach::eurocode_singapore_ok_button);
    ASSERT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, typed_number("1.75"));
  };
  for (const bool after_run : {false, true}) {
    SCOPED_TRACE(after_run ? "after a run" : "without results");
    {
      SCOPED_TRACE("the stored standard away and back after its design code dialog stored");
      ASSERT_NO_FATAL_FAILURE(open_project(write_driven(at("child.fdr")), after_run));
      agree_to_boxes();
      ASSERT_NO_FATAL_FAILURE(store_singapore_factor());
      const std::vector<std::byte> stored = project_bytes();
      const std::size_t boxes = pt::message_boxes_seen().size();
      ASSERT_NO_FATAL_FAILURE(go(standard, 7));
      ASSERT_NO_FATAL_FAILURE(go(standard, 6));
      press(options::analysis_option_dialog, options::analysis_option_ok_button);
      EXPECT_FALSE(shown(options::analysis_option_dialog));
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      EXPECT_TRUE(project_bytes() == stored) << "the look stored";
      hide_if_shown(options::analysis_option_dialog);
    }
    {
      SCOPED_TRACE("Pile Sections' section type away and back after a design code dialog stored");
      ASSERT_NO_FATAL_FAILURE(open_project(write_driven(at("child.fdr")), after_run));
      agree_to_boxes();
      ASSERT_NO_FATAL_FAILURE(section.open());
      ASSERT_NO_FATAL_FAILURE(store_aashto_factor(standard));
      press(options::analysis_option_dialog, options::analysis_option_ok_button);
      const std::vector<std::byte> stored = project_bytes();
      const std::size_t boxes = pt::message_boxes_seen().size();
      ASSERT_TRUE(shown(section.dialog));
      const int home = section.at();
      ASSERT_NO_FATAL_FAILURE(go(section, home < section.positions() ? home + 1 : home - 1));
      ASSERT_NO_FATAL_FAILURE(go(section, home));
      press(section.dialog, section.ok);
      EXPECT_FALSE(shown(section.dialog));
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      EXPECT_TRUE(project_bytes() == stored) << "the look stored";
      hide_if_shown(section.dialog);
      hide_if_shown(options::analysis_option_dialog);
    }
    for (const End how : {End::ok, End::close_box, End::escape}) {
      SCOPED_TRACE(testing::Message() << "AASHTO's design code dialog ended untouched by " << end_name(how)
                                      << ", the standard moved back");
      ASSERT_NO_FATAL_FAILURE(open_project(write_driven(at("child.fdr")), after_run));
      input_dialog_steps::refuse_questions();
      ASSERT_NO_FATAL_FAILURE(standard.open());
      const std::vector<std::byte> before = project_bytes();
      const std::int32_t results = project().RESULTSFLAG;
      ASSERT_NO_FATAL_FAILURE(go(standard, 2));
      press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
      ASSERT_TRUE(shown(approach::aashto_dialog));
      end_dialog(approach::aashto_dialog, how, approach::aashto_ok_button, 0);
      settle();
      EXPECT_FALSE(shown(approach::aashto_dialog));
      ASSERT_NO_FATAL_FAILURE(go(standard, 6));
      press(options::analysis_option_dialog, options::analysis_option_ok_button);
      EXPECT_FALSE(shown(options::analysis_option_dialog));
      EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
      EXPECT_EQ(project().RESULTSFLAG, results);
      EXPECT_TRUE(project_bytes() == before) << "the project changed";
      hide_if_shown(approach::aashto_dialog);
      hide_if_shown(options::analysis_option_dialog);
    }
  }
}

// A look at a menu: one line away from the line it shows, and back.
struct MenuLook {
  std::function<void()> away, back;
};
MenuLook menu_look(int dialog, int menu) {
  auto home = std::make_shared<int>(0);
  return {[=] {
            *home = menu_at(dialog, menu);
            input_dialog_steps::pick_line(dialog, menu, *home == 1 ? 2 : *home - 1);
            settle();
          },
          [=] {
            input_dialog_steps::pick_line(dialog, menu, *home);
            settle();
            ASSERT_EQ(menu_at(dialog, menu), *home);
          }};
}

// A text typed over a field of `dialog`.
std::function<void()> type_field(int dialog, int field, const char* text) {
  return [=] { retype(dialog, field, text); };
}

// One CPT of twenty points, selected.
void put_cpt(model::ProjectModel& p) {
  model::CptStore& store = p.CPTSTORE;
  input_dialog_steps::put_twenty_point_cpt(store);
  store.CPTAVERAGING[1] = 2;
  // Values within the option fields' ranges, the groundwater depth the soil table's, as an edit
  // stores them.
  store.CPTWATERDEPTH[1] = p.SOILLAYERTABLE.WATERTABLEDEPTH;
  store.CPTWATERWEIGHT[1] = 9.81;
  store.CPTSOILWEIGHT[1] = 18.0;
  store.CPTAREARATIO[1] = 0.8;
  store.CPTATMPRESSURE[1] = 100.0;
  store.CPTNKT[1] = 15.0;
  store.SELECTEDCPT = 1;
}

// A cohesive material added after the project's own, of model `model_number`; its number.
int add_material(model::ProjectModel& p, std::int32_t model_number) {
  model::MaterialSet& set = model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const int m = ++set.NUMMATERIALS;
  set.MATERIALNAME[m].assign("Odd material");
  set.MATERIALCOLOUR[m] = 1000 + m;
  set.MODELNUMBER[m] = model_number;
  set.MATERIALSOILTYPE[m] = 3;
  for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[m][k] = 1.5 * k;
  return m;
}

// The number of the last material of the project's set, the one add_material added.
int odd_material() { return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS; }

// A value a control cannot show, held by the file, by control: Pile Sections' toe option, section
// type, LCPC category and group and the pile type it reads at a type change; Analysis Option's
// pile type and end-bearing loading; Singapore's SLS flag; CPT Option Setting's averaging and
// levels flag; the settlement lengths' and Downdrag Option's flags; Advanced Input's T-Z and Q-Z
// models; a material's model; Soil Layers' material of a layer (its menu cell moved by the keys
// of its open menu). Each by a look (the control, or one beside it, one line away and
// back) and by the look and an edit elsewhere, the dialog ended each way, without results and
// with results flagged and the unlock agreed: the project's bytes are the file's but for the
// field edited (the same file with that edit, opened). Controls: the control moved and left
// stores what it shows.
TEST_F(ChoiceWayBack, AStoredValueItsControlCannotShowIsKeptThroughALookAndAnEdit) {
  const auto ticked = [](int dialog, int button) {
    dialogs::WDialogSelect(dialog);
    int state = 0;
    dialogs::WDialogGetCheckBox(button, state);
    return state;
  };
  const auto click_to = [ticked](int dialog, int button) {
    if (ticked(dialog, button) != 1) click_field(dialog, button);
    ASSERT_EQ(ticked(dialog, button), 1);
  };
  struct Odd {
    std::string what;
    std::function<void(model::ProjectModel&, std::int32_t)> put;
    std::function<std::int32_t()> stored;
    std::vector<std::int32_t> values;
    Choice dialog;  // how its dialog opens and ends
    std::vector<int> under;  // the dialogs it opened from, hidden after
    std::function<void()> away, back;  // the look; none where the control can show no way back
    std::function<void()> edit;        // the edit elsewhere
    Change edited;  // the same edit in the file; none where an edit derives more (the same road without the look)
    std::optional<std::int32_t> moved;  // what the control stores when left away
  };
  constexpr int pile = sections::pile_section_dialog;
  constexpr int option = options::analysis_option_dialog;
  constexpr int cpt = manager::cpt_options_dialog;
  constexpr int advanced = approach::advanced_input_dialog;
  constexpr int material = materials::soil_material_dialog;
  constexpr int lengths = options::settlement_lengths_dialog;
  const MenuLook section_type = menu_look(pile, sections::section_type_menu);
  const MenuLook averaging = menu_look(cpt, manager::averaging_interval_qc_value_menu);
  const MenuLook tz = menu_look(advanced, approach::tz_model_menu);
  const MenuLook qz = menu_look(advanced, approach::qz_model_menu);
  const MenuLook method = menu_look(material, materials::method_name_menu);
  const MenuLook lcpc = menu_look(pile, sections::pipe_section_menu);
  const auto modulus = type_field(pile, sections::youngs_modulus_e, "210000000.5");
  const auto modulus_in = [](int section) {
    return [section](model::ProjectModel& p) { p.PILESECTIONTABLE.SECTIONPROPS[section][1] = typed_number("210000000.5"); };
  };
  const Choice cpt_options{"CPT Option Setting",
                           [] {
                             click_menu(res::application::cpt_manager);
                             ASSERT_TRUE(shown(manager::cpt_manager_dialog));
                             press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
                             ASSERT_TRUE(shown(manager::cpt_options_dialog));
                           },
                           cpt, manager::cpt_options_ok_button, manager::cpt_options_apply_button, {}, {}, {}, {}};
  const Choice material_dialog{"the odd material's dialog",
                               [] {
                                 click_menu(res::application::soil_materials);
                                 ASSERT_NO_FATAL_FAILURE(input_dialog_steps::choose_line(
                                     materials::material_sets_dialog, materials::material_sets_list, odd_material()));
                                 press(materials::material_sets_dialog, materials::material_sets_edit_button);
                                 ASSERT_TRUE(shown(material));
                               },
                               material, materials::soil_material_ok_button, materials::soil_material_apply_button, {}, {}, {}, {}};
  const Choice lengths_dialog{"the settlement lengths",
                              [] {
                                click_menu(res::application::pile_axial_load);
                                press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
                                ASSERT_TRUE(shown(lengths));
                              },
                              lengths, options::settlement_lengths_ok_button, options::settlement_lengths_apply_button, {}, {}, {}, {}};
  const auto length_tick = [](int row) {
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(lengths, pt::at_cell(pt::click(options::settlement_lengths_grid), 1, row));
    settle();
  };
  const auto downdrag_tick_click = [](int row) { click_cell(layers::downdrag_option_dialog, layers::downdrag_option_grid, 1, row); };
  // Soil Layers' material cell of layer 1 moved to the menu's line `line` as a user moves it: the
  // cell clicked (made current, where it was not), clicked again to open its menu, the arrow keys
  // to the line, Enter.
  constexpr int soil_layers = layers::soil_layers_dialog;
  constexpr int kMaterialColumn = 2;
  const auto material_line = [] {
    dialogs::WDialogSelect(layers::soil_layers_dialog);
    int line = 0;
    grid::WGridGetCellMenu(layers::soil_layers_grid, kMaterialColumn, 1, &line);
    return line;
  };
  auto material_home = std::make_shared<int>(0);
  const auto material_to = [=](int line) {
    dialogs::WDialogSelect(soil_layers);
    if (grid::WInfoGrid(layers::soil_layers_grid, 5) != 1 || grid::WInfoGrid(layers::soil_layers_grid, 4) != kMaterialColumn)
      click_cell(soil_layers, layers::soil_layers_grid, kMaterialColumn, 1);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(soil_layers, pt::at_cell(pt::click(layers::soil_layers_grid), kMaterialColumn, 1));
    settle();
    for (int at = material_line(); at != line; at += line > at ? 1 : -1)
      pt::key_at_focus(pt::KeyStroke{line > at ? key_codes::kDownArrow : key_codes::kUpArrow, {}, false});
    pt::key_at_focus(pt::KeyStroke{13, {}, false});
    settle();
    ASSERT_EQ(material_line(), line) << "the material cell did not move";
  };
  const Choice soil_layers_dialog{"Soil Layers",
                                  [] {
                                    click_menu(res::application::soil_layers);
                                    ASSERT_TRUE(shown(layers::soil_layers_dialog));
                                  },
                                  soil_layers, layers::soil_layers_ok_button, layers::soil_layers_apply_button, {}, {}, {}, {}};
  const std::vector<Odd> odds{
      {"Pile Sections' toe option", [](model::ProjectModel& p, std::int32_t v) { p.PILESECTIONTABLE.PIPEEND[5] = v; },
       [] { return project().PILESECTIONTABLE.PIPEEND[5]; }, {0, 3, -1}, pile_section_type(5), {},
       [=] { click_to(pile, sections::closed_ended_pipe_pile_radio); },
       [=] { click_to(pile, sections::open_ended_pipe_pile_radio); }, modulus, modulus_in(5), model::kPipeClosed},
      {"Pile Sections' LCPC category and group",
       [](model::ProjectModel& p, std::int32_t v) {
         p.PILESECTIONTABLE.LCPCCATEGORY[5] = v;
         p.PILESECTIONTABLE.LCPCGROUP[5] = v;
       },
       [] { return project().PILESECTIONTABLE.LCPCCATEGORY[5]; }, {99, 0}, pile_section_type(5), {}, lcpc.away, lcpc.back,
       modulus, modulus_in(5), {}},
      {"Pile Sections' section type", [](model::ProjectModel& p, std::int32_t v) { p.PILESECTIONTABLE.SECTIONTYPE[1] = v; },
       [] { return project().PILESECTIONTABLE.SECTIONTYPE[1]; }, {99, 0}, pile_section_type(1), {}, section_type.away,
       section_type.back, modulus, modulus_in(1), {}},
      {"Pile Sections' pile type", [](model::ProjectModel& p, std::int32_t v) { p.ANALYSISOPTIONS.SELECTEDPILETYPE = v; },
       [] { return project().ANALYSISOPTIONS.SELECTEDPILETYPE; }, {3, 0}, pile_section_type(1), {}, section_type.away,
       section_type.back, modulus, modulus_in(1), {}},
      {"Analysis Option's pile type",
       [](model::ProjectModel& p, std::int32_t v) { p.ANALYSISOPTIONS.SELECTEDPILETYPE = v; },
       [] { return project().ANALYSISOPTIONS.SELECTEDPILETYPE; }, {0, 3}, analysis_option_standard(), {},
       [] { input_dialog_steps::pick_line(option, options::pile_type_menu, 1); },
       [] { input_dialog_steps::pick_line(option, options::pile_type_menu, 2); },
       type_field(option, options::pile_head_depth, "1.75"),
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = typed_number("1.75"); }, model::kDrivenPile},
      {"Analysis Option's end-bearing loading",
       [](model::ProjectModel& p, std::int32_t v) { p.ANALYSISOPTIONS.ENDBEARINGLOADING = v; },
       [] { return project().ANALYSISOPTIONS.ENDBEARINGLOADING; }, {0, 3}, analysis_option_standard(), {}, {}, {},
       type_field(option, options::pile_head_depth, "1.75"),
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.PILEHEADDEPTH = typed_number("1.75"); }, {}},
      {"Singapore's SLS box", [](model::ProjectModel& p, std::int32_t v) { p.DESIGNFACTORS.SLSCHECK = v; },
       [] { return project().DESIGNFACTORS.SLSCHECK; }, {2, -1}, sls_box(false), {},
       [] { click_field(approach::eurocode_singapore_dialog, approach::explicit_verification_sls_check); },
       [] { click_field(approach::eurocode_singapore_dialog, approach::explicit_verification_sls_check); },
       type_field(approach::eurocode_singapore_dialog, approach::partial_safety_factor_base, "1.85"),
       [](model::ProjectModel& p) { p.DESIGNFACTORS.BASEFACTOR1 = typed_number("1.85"); }, 1},
      {"CPT Option Setting's averaging",
       [](model::ProjectModel& p, std::int32_t v) {
         put_cpt(p);
         p.CPTSTORE.CPTAVERAGING[1] = v;
       },
       [] { return project().CPTSTORE.CPTAVERAGING[1]; }, {7, 0}, cpt_options, {manager::cpt_manager_dialog},
       averaging.away, averaging.back, type_field(cpt, manager::soil_unit_weight, "18.5"), {}, {}},
      {"CPT Option Setting's levels flag",
       [](model::ProjectModel& p, std::int32_t v) {
         put_cpt(p);
         p.CPTSTORE.CPTUSELEVELS[1] = v;
       },
       [] { return project().CPTSTORE.CPTUSELEVELS[1]; }, {-1, 2}, cpt_options, {manager::cpt_manager_dialog},
       averaging.away, averaging.back, type_field(cpt, manager::soil_unit_weight, "18.5"), {}, {}},
      {"the settlement lengths' selection flag",
       [](model::ProjectModel& p, std::int32_t v) {
         p.SETTLEMENTPILELENGTHS.SELECTED.fill(0);
         p.SETTLEMENTPILELENGTHS.SELECTED[1] = v;
         p.SETTLEMENTPILELENGTHS.SELECTED[2] = 1;
       },
       [] { return project().SETTLEMENTPILELENGTHS.SELECTED[1]; }, {2, -1}, lengths_dialog, {options::pile_head_loads_dialog},
       [=] { length_tick(1); }, [=] { length_tick(1); }, [=] { length_tick(3); },
       [](model::ProjectModel& p) { p.SETTLEMENTPILELENGTHS.SELECTED[3] = 1; }, 1},
      {"Downdrag Option's flag", [](model::ProjectModel& p, std::int32_t v) { p.SOILLAYERTABLE.DOWNDRAGFLAG[2] = v; },
       [] { return project().SOILLAYERTABLE.DOWNDRAGFLAG[2]; }, {2, -1}, downdrag_tick(2), {},
       [=] { downdrag_tick_click(2); }, [=] { downdrag_tick_click(2); },
       [=] { downdrag_tick_click(3); }, {}, {}},
      {"Advanced Input's T-Z model", [](model::ProjectModel& p, std::int32_t v) { p.TZQZMODELTABLE.TZMODEL[1] = v; },
       [] { return project().TZQZMODELTABLE.TZMODEL[1]; }, {99, -3}, curve_model(false), {layers::soil_layers_dialog},
       tz.away, tz.back, type_field(advanced, approach::maximum_ultimate_shaft_resistance, "123.5"),
       [](model::ProjectModel& p) { p.TZQZMODELTABLE.FSMAX[1] = typed_number("123.5"); }, {}},
      {"Advanced Input's Q-Z model", [](model::ProjectModel& p, std::int32_t v) { p.TZQZMODELTABLE.QZMODEL[1] = v; },
       [] { return project().TZQZMODELTABLE.QZMODEL[1]; }, {-3, 42}, curve_model(true), {layers::soil_layers_dialog},
       qz.away, qz.back, type_field(advanced, approach::maximum_ultimate_shaft_resistance, "123.5"),
       [](model::ProjectModel& p) { p.TZQZMODELTABLE.FSMAX[1] = typed_number("123.5"); }, {}},
      {"Soil Layers' material of layer 1",
       [](model::ProjectModel& p, std::int32_t v) { p.SOILLAYERTABLE.LAYERMATERIAL[1] = v; },
       [] { return project().SOILLAYERTABLE.LAYERMATERIAL[1]; }, {99, 0}, soil_layers_dialog, {},
       [=] {
         *material_home = material_line();
         material_to(*material_home == 1 ? 2 : *material_home - 1);
       },
       [=] { material_to(*material_home); },
       type_field(soil_layers, layers::water_table_depth, "2.75"), {}, {}},
      {"a material's model",
       [](model::ProjectModel& p, std::int32_t v) { add_material(p, v); },
       [] { return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).MODELNUMBER[odd_material()]; },
       {999}, material_dialog, {materials::material_sets_dialog}, method.away, method.back,
       type_field(material, materials::material_name, "Odd material X"), {}, {}},
  };
  const auto hide_all = [](const Odd& odd) {
    hide_if_shown(odd.dialog.dialog);
    for (const int under : odd.under) hide_if_shown(under);
  };
  for (const Odd& odd : odds) {
    for (const std::int32_t value : odd.values) {
      for (const bool edits : {false, true}) {
        // The bytes an edit must leave: the file's, the field edited as typed (or as the same edit
        // without the look stores it, where it derives more).
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven_with(at("odd.fdr"), [&](model::ProjectModel& p) {
          odd.put(p, value);
          if (edits && odd.edited) odd.edited(p);
        }, false)));
        if (edits && !odd.edited) {
          ASSERT_NO_FATAL_FAILURE(odd.dialog.open());
          ASSERT_NO_FATAL_FAILURE(odd.edit());
          press(odd.dialog.dialog, odd.dialog.ok);
          settle();
          ASSERT_FALSE(shown(odd.dialog.dialog));
          hide_all(odd);
        }
        const std::vector<std::byte> wanted = project_bytes();
        for (const bool results : {false, true}) {
          for (const End how : kEnds) {
            SCOPED_TRACE(testing::Message() << odd.what << " stored as " << value << (edits ? ", a look and an edit" : ", a look")
                                            << ", " << (results ? "results flagged, the unlock agreed" : "without results")
                                            << ", ended by " << end_name(how));
            const Choice& c = odd.dialog;
            ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
                0, write_driven_with(at("odd.fdr"), [&](model::ProjectModel& p) { odd.put(p, value); }, results)));
            ASSERT_EQ(odd.stored(), value);
            const std::vector<std::byte> opened = project_bytes();
            agree_to_boxes();
            ASSERT_NO_FATAL_FAILURE(c.open());
            if (odd.away) {
              ASSERT_NO_FATAL_FAILURE(odd.away());
              ASSERT_NO_FATAL_FAILURE(odd.back());
            }
            if (edits) {
              ASSERT_NO_FATAL_FAILURE(odd.edit());
            }
            end_dialog(c.dialog, how, c.ok, c.apply);
            settle();
            EXPECT_FALSE(shown(c.dialog));
            EXPECT_EQ(pt::message_boxes_seen().size(), results && edits ? 1U : 0U);
            EXPECT_EQ(project().RESULTSFLAG, results && !edits ? 1 : 0);
            EXPECT_EQ(odd.stored(), value) << "the file's value";
            EXPECT_TRUE(project_bytes() == (edits ? wanted : opened)) << "the project is not the file's but for the edit";
            hide_all(odd);
            pt::reset_dialog_responders();
          }
        }
      }
      if (!odd.moved || !odd.away) continue;
      SCOPED_TRACE(testing::Message() << odd.what << " stored as " << value << ", the control moved and left");
      const Choice& c = odd.dialog;
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
          0, write_driven_with(at("odd.fdr"), [&](model::ProjectModel& p) { odd.put(p, value); }, false)));
      agree_to_boxes();
      ASSERT_NO_FATAL_FAILURE(c.open());
      ASSERT_NO_FATAL_FAILURE(odd.away());
      press(c.dialog, c.ok);
      EXPECT_EQ(odd.stored(), *odd.moved);
      hide_all(odd);
      pt::reset_dialog_responders();
    }
  }
}

// The material dialog's model menu (or its soil-type menu) one line away and back after values
// were typed (a unit weight) or picked from a typical-value table (API's sand table, its second
// row): the values come back with the material, and each end stores what the same road without
// the look stores, without results and with results flagged and the unlock agreed (asked once).
// Control: the road without the look stores the values entered.
TEST_F(ChoiceWayBack, ALookAtAMaterialMenuKeepsWhatWasTyped) {
  constexpr int material = materials::soil_material_dialog;
  struct Entered {
    const char* how;
    input_dialog_steps::Material material;
    std::function<void()> enter;
  };
  const std::vector<Entered> entries{
      {"a unit weight typed", {101, {17, 50, 2.5, 3, 25, 0, 0, 1.85}},
       [] { retype(material, materials::total_unit_weight, "18.5"); }},
      {"values picked from a typical-value table", {121, {19.0, 30.0, 25.0, 20.0, 81.3, 4788.0, 0, 0}},
       [] {
         press(material, materials::parameter_5_more);
         ASSERT_TRUE(shown(typical::api_2002_dialog));
         for (int i = 0; i < 3; ++i) platform::pump(false);
         pt::inject(typical::api_2002_dialog, pt::at_cell(pt::click(typical::api_2002_grid), 7, 2));
         settle();
         press(typical::api_2002_dialog, typical::api_2002_ok_button);
         ASSERT_FALSE(shown(typical::api_2002_dialog));
       }},
  };
  const auto open = [] {
    click_menu(res::application::soil_materials);
    ASSERT_NO_FATAL_FAILURE(input_dialog_steps::choose_line(materials::material_sets_dialog, materials::material_sets_list,
                                                            odd_material()));
    press(materials::material_sets_dialog, materials::material_sets_edit_button);
    ASSERT_TRUE(shown(material));
  };
  // What the value fields read back.
  const auto fields = [] {
    std::vector<double> values;
    for (const int field : {materials::total_unit_weight, materials::interface_angle_friction_failure,
                            materials::parameter_1, materials::parameter_2, materials::parameter_3,
                            materials::constant_volume_interface_angle, materials::parameter_5, materials::parameter_6,
                            materials::parameter_7})
      values.push_back(field_number(material, field));
    return values;
  };
  for (const Entered& e : entries) {
    for (const int menu : {materials::method_name_menu, materials::material_type_menu}) {
      const MenuLook look = menu_look(material, menu);
      for (const bool results : {false, true}) {
        for (const End how : kEnds) {
          SCOPED_TRACE(testing::Message() << e.how << ", " << (menu == materials::method_name_menu ? "the model menu" : "the soil-type menu")
                                          << ", " << (results ? "results flagged, the unlock agreed" : "without results")
                                          << ", ended by " << end_name(how));
          std::vector<std::byte> opened;
          std::vector<std::byte> wanted;
          for (const bool looks : {false, true}) {
            ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
                0, input_dialog_steps::write_material_project(at("material.fdr"), false, false, results, {e.material})));
            opened = project_bytes();
            agree_to_boxes();
            ASSERT_NO_FATAL_FAILURE(open());
            ASSERT_NO_FATAL_FAILURE(e.enter());
            const std::vector<double> entered = fields();
            if (looks) {
              ASSERT_NO_FATAL_FAILURE(look.away());
              ASSERT_NO_FATAL_FAILURE(look.back());
              EXPECT_EQ(fields(), entered) << "the fields after the look";
            }
            end_dialog(material, how, materials::soil_material_ok_button, materials::soil_material_apply_button);
            settle();
            EXPECT_FALSE(shown(material));
            EXPECT_EQ(pt::message_boxes_seen().size(), results ? 1U : 0U);
            if (looks) {
              EXPECT_TRUE(project_bytes() == wanted) << "the look changed what the end stores";
            } else {
              wanted = project_bytes();
              EXPECT_FALSE(wanted == opened) << "the road without the look stored nothing";
            }
            hide_if_shown(material);
            hide_if_shown(materials::material_sets_dialog);
            pt::reset_dialog_responders();
          }
        }
      }
    }
  }
}

// Analysis Option shown for a Singapore project with the drained loading, then a file whose
// standard (0, 8, 9) or end-bearing loading (0, 3) no radio button stands for: no button of the
// group is ticked, and the pile head depth typed then OK keeps the standard, the loading and
// every factor, without results and with results flagged and the unlock agreed. Control: a
// standard of 1 to 7 and a loading of 1 or 2 show their buttons after another's showing.
TEST_F(ChoiceWayBack, ARadioGroupShowsNoOtherProjectsChoice) {
  constexpr std::array<int, 2> kLoadings{options::undrained_loading_end_bearing_radio,
                                         options::drained_loading_end_bearing_radio};
  // The position of the ticked button, 0 for none.
  const auto ticked = [](const auto& buttons) {
    dialogs::WDialogSelect(options::analysis_option_dialog);
    int at = 0;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      int state = 0;
      dialogs::WDialogGetCheckBox(buttons[k], state);
      if (state == 1) at = at == 0 ? static_cast<int>(k + 1) : -1;
    }
    return at;
  };
  const Choice option = analysis_option_standard();
  // The other project's showing: Singapore, drained.
  const auto show_other = [this, &option] {
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven_with(at("first.fdr"), [](model::ProjectModel& p) {
      p.ANALYSISOPTIONS.ENDBEARINGLOADING = 2;
    }, false)));
    ASSERT_NO_FATAL_FAILURE(option.open());
    press(options::analysis_option_dialog, options::analysis_option_ok_button);
    ASSERT_FALSE(shown(options::analysis_option_dialog));
  };
  for (const std::int32_t standard : {0, 8, 9, 6}) {
    for (const std::int32_t loading : {0, 3, 2}) {
      if (standard == 6 && loading == 2) continue;
      for (const bool results : {false, true}) {
        SCOPED_TRACE(testing::Message() << "standard " << standard << ", loading " << loading
                                        << (results ? ", results flagged, the unlock agreed" : ", without results"));
        ASSERT_NO_FATAL_FAILURE(show_other());
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven_with(at("odd.fdr"), [=](model::ProjectModel& p) {
          p.DESIGNFACTORS.STANDARD = standard;
          p.DESIGNFACTORS.SHAFTFACTOR1 = 1.77;
          p.ANALYSISOPTIONS.ENDBEARINGLOADING = loading;
        }, results)));
        const model::DesignFactors factors = project().DESIGNFACTORS;
        agree_to_boxes();
        ASSERT_NO_FATAL_FAILURE(option.open());
        EXPECT_EQ(ticked(kStandardRadios), standard <= 7 ? standard : 0) << "the standard's buttons";
        EXPECT_EQ(ticked(kLoadings), loading <= 2 ? loading : 0) << "the loading's buttons";
        retype(options::analysis_option_dialog, options::pile_head_depth, "1.75");
        press(options::analysis_option_dialog, options::analysis_option_ok_button);
        EXPECT_FALSE(shown(options::analysis_option_dialog));
        EXPECT_EQ(project().ANALYSISOPTIONS.PILEHEADDEPTH, typed_number("1.75"));
        EXPECT_EQ(project().DESIGNFACTORS.STANDARD, standard);
        EXPECT_EQ(project().ANALYSISOPTIONS.ENDBEARINGLOADING, loading);
        EXPECT_EQ(std::memcmp(&project().DESIGNFACTORS, &factors, sizeof factors), 0) << "the factors changed";
        EXPECT_EQ(pt::message_boxes_seen().size(), results ? 1U : 0U);
        hide_if_shown(options::analysis_option_dialog);
        pt::reset_dialog_responders();
      }
    }
  }
  for (std::int32_t standard = 1; standard <= 7; ++standard) {
    SCOPED_TRACE(testing::Message() << "standard " << standard << " after another's showing");
    ASSERT_NO_FATAL_FAILURE(show_other());
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_driven_with(at("shown.fdr"), [=](model::ProjectModel& p) {
      p.DESIGNFACTORS.STANDARD = standard;
      p.ANALYSISOPTIONS.ENDBEARINGLOADING = 1;
    }, false)));
    ASSERT_NO_FATAL_FAILURE(option.open());
    EXPECT_EQ(ticked(kStandardRadios), standard);
    EXPECT_EQ(ticked(kLoadings), 1);
    hide_if_shown(options::analysis_option_dialog);
  }
}

// The downdrag data of the three layers: flags, loads, limits and default-limit options.
struct DowndragRows {
  std::array<std::int32_t, 3> flags;
  std::array<double, 3> loads, shaft_limits, base_limits;
  std::array<std::int32_t, 3> default_limits;
  bool operator==(const DowndragRows&) const = default;
};

void PrintTo(const DowndragRows& r, std::ostream* os) {
  for (std::size_t k = 0; k < 3; ++k)
    *os << " [layer " << k + 1 << ": flag " << r.flags[k] << ", load " << r.loads[k] << ", limits "
        << r.shaft_limits[k] << "/" << r.base_limits[k] << ", default " << r.default_limits[k] << "]";
}

constexpr int kLimitDefault = 4;

DowndragRows stored_downdrag() {
  DowndragRows r{};
  for (int i = 1; i <= 3; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    r.flags[k] = project().SOILLAYERTABLE.DOWNDRAGFLAG[i];
    r.loads[k] = project().SOILLAYERTABLE.DOWNDRAGLOAD[i];
    r.shaft_limits[k] = project().TZQZMODELTABLE.FSMAX[i];
    r.base_limits[k] = project().TZQZMODELTABLE.FBMAX[i];
    r.default_limits[k] = project().SOILLAYERPROPS.OLDLAYEROPTIONS[i][kLimitDefault];
  }
  return r;
}

// The rows as opened: the file's flags, loads and limits, the default-limit options the project
// holds.
DowndragRows opened_downdrag(const DowndragRows& file) {
  DowndragRows opened = stored_downdrag();
  EXPECT_EQ(opened.flags, file.flags);
  EXPECT_EQ(opened.loads, file.loads);
  EXPECT_EQ(opened.shaft_limits, file.shaft_limits);
  EXPECT_EQ(opened.base_limits, file.base_limits);
  return opened;
}

// The run fixture's three layers holding `rows` (their default-limit options left as the fixture
// has them), with results (the input locked, as after a run) or without.
std::string write_downdrag(const std::string& path, const DowndragRows& rows, bool results) {
  run_support::RunProjectSpec spec;
  spec.sections = {{model::kSectionCircular, 0.61}};
  spec.N = 4;
  auto p = run_support::make_run_project(spec);
  EXPECT_EQ(p->SOILLAYERTABLE.NUMLAYERS, 3);
  for (int i = 1; i <= 3; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    p->SOILLAYERTABLE.DOWNDRAGFLAG[i] = rows.flags[k];
    p->SOILLAYERTABLE.DOWNDRAGLOAD[i] = rows.loads[k];
    p->TZQZMODELTABLE.FSMAX[i] = rows.shaft_limits[k];
    p->TZQZMODELTABLE.FBMAX[i] = rows.base_limits[k];
  }
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

struct DowndragFile {
  const char* what;
  DowndragRows rows;
  int marked;  // the layer shown ticked
};

const std::vector<DowndragFile> kDowndragFiles{
    {"flags 1/2/-1 with limits", {{1, 2, -1}, {12.5, 7.5, 3.25}, {150, 150, 150}, {4500, 4500, 4500}, {}}, 1},
    {"flags 0/1/2 without limits", {{0, 1, 2}, {3.25, 12.5, 7.5}, {0, 0, 0}, {0, 0, 0}, {}}, 2},
    {"flags -1/0/1, some limits", {{-1, 0, 1}, {7.5, 3.25, 12.5}, {0, 150, 150}, {4500, 0, 4500}, {}}, 3},
};

constexpr std::array<End, 3> kDowndragEnds{End::ok, End::escape, End::close_box};

void type_downdrag_load(int row, const char* text) {
  click_cell(layers::downdrag_option_dialog, layers::downdrag_option_grid, 6, row);
  pt::inject(layers::downdrag_option_dialog,
             pt::at_cell(pt::type_into(layers::downdrag_option_grid, std::string(16, '\b') + text + "\r"), 6, row));
  settle();
  // The cell left, so that Escape reaches the dialog and not the last row's editor.
  click_cell(layers::downdrag_option_dialog, layers::downdrag_option_grid, 2, 1);
}

// Downdrag Option over what its ticks cannot show: a flag of 2 or -1 (shown unticked), a load on
// a layer shown unticked, limits under a marked layer or none under an unmarked one. Each row's
// tick moved away and back, then the dialog ended each way: no box, every byte kept, without
// results and with them. Another row's load typed (the marked layer's), then each end: the typed
// load stored, every other flag, load and limit as the file held it (after a run once the Unlock
// question is agreed).
TEST_F(ChoiceWayBack, DowndragRowsTheTicksCannotShowAreKept) {
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "after a run" : "without results");
    for (const DowndragFile& file : kDowndragFiles) {
      SCOPED_TRACE(file.what);
      const std::string path = write_downdrag(at("downdrag.fdr"), file.rows, results);
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
      const DowndragRows opened = opened_downdrag(file.rows);
      for (int row = 1; row <= 3; ++row) {
        for (const End how : kDowndragEnds) {
          SCOPED_TRACE(testing::Message() << "layer " << row << "'s tick away and back, ended by " << end_name(how));
          input_dialog_steps::refuse_questions();
          const Choice c = downdrag_tick(row);
          ASSERT_NO_FATAL_FAILURE(c.open());
          const std::vector<std::byte> before = project_bytes();
          ASSERT_NO_FATAL_FAILURE(walk(c, {Road::Moves::one_away, Road::Apply::none, how}));
          EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
          EXPECT_FALSE(shown(c.dialog));
          EXPECT_EQ(project().RESULTSFLAG, results ? 1 : 0);
          EXPECT_EQ(stored_downdrag(), opened);
          EXPECT_TRUE(project_bytes() == before) << "the project changed";
          hide_if_shown(c.dialog);
        }
      }
      for (const End how : kDowndragEnds) {
        SCOPED_TRACE(testing::Message() << "layer " << file.marked << "'s load typed, ended by " << end_name(how));
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
        pt::reset_dialog_responders();
        for (int box = 0; box < 4; ++box) pt::answer_message_box(platform::box_answer::ok);
        ASSERT_NO_FATAL_FAILURE(open_downdrag());
        type_downdrag_load(file.marked, "20");
        end_dialog(layers::downdrag_option_dialog, how, layers::downdrag_option_ok_button, 0);
        settle();
        EXPECT_EQ(pt::message_boxes_seen().size(), results ? 1u : 0u) << "the Unlock question, once after a run";
        EXPECT_FALSE(shown(layers::downdrag_option_dialog));
        DowndragRows expected = opened;
        expected.loads[static_cast<std::size_t>(file.marked - 1)] = 20.0;
        EXPECT_EQ(stored_downdrag(), expected);
        hide_if_shown(layers::downdrag_option_dialog);
      }
    }
  }
}

// The controls: a tick moved and left is read back as the dialog describes it, a marked layer
// losing its limits, an unmarked one its load and getting the start limits where it held none;
// the other rows as the file held them.
TEST_F(ChoiceWayBack, ADowndragTickMovedAndLeftStoresItsRow) {
  struct Control {
    std::size_t file;
    int row;
    std::function<void(DowndragRows&)> stores;
  };
  const std::vector<Control> controls{
      {0, 2,
       [](DowndragRows& r) {
         r.flags[1] = 1;
         r.loads[1] = 0.0;
         r.shaft_limits[1] = r.base_limits[1] = 0.0;
         r.default_limits[1] = 0;
       }},
      {0, 1,
       [](DowndragRows& r) {
         r.flags[0] = 0;
         r.loads[0] = 0.0;
       }},
      {1, 2,
       [](DowndragRows& r) {
         r.flags[1] = 0;
         r.loads[1] = 0.0;
         r.shaft_limits[1] = model::start_shaft_limit(project().ANALYSISOPTIONS.UNITFLAG);
         r.base_limits[1] = model::start_base_limit(project().ANALYSISOPTIONS.UNITFLAG);
         r.default_limits[1] = 1;
       }},
      {2, 1,
       [](DowndragRows& r) {
         r.flags[0] = 1;
         r.loads[0] = 0.0;
         r.shaft_limits[0] = r.base_limits[0] = 0.0;
         r.default_limits[0] = 0;
       }},
  };
  for (const Control& control : controls) {
    const DowndragFile& file = kDowndragFiles[control.file];
    for (const End how : kDowndragEnds) {
      SCOPED_TRACE(testing::Message() << file.what << ", layer " << control.row << "'s tick moved and left, ended by "
                                      << end_name(how));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_downdrag(at("downdrag.fdr"), file.rows, false)));
      const DowndragRows opened = opened_downdrag(file.rows);
      pt::reset_dialog_responders();
      const Choice c = downdrag_tick(control.row);
      ASSERT_NO_FATAL_FAILURE(c.open());
      const int home = c.at();
      ASSERT_NO_FATAL_FAILURE(go(c, home == 1 ? 2 : 1));
      end_dialog(c.dialog, how, c.ok, 0);
      settle();
      EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
      DowndragRows expected = opened;
      control.stores(expected);
      EXPECT_EQ(stored_downdrag(), expected);
      hide_if_shown(c.dialog);
    }
  }
}

}  // namespace choice_way_back_test

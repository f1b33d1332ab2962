// The user's input to a dialog given after its OK, its Apply or a toolbar command, in the round
// of the window system that took that press (the program was busy a moment), waits for its
// turn: the OK stores what the dialog showed when it was pressed, a command's dialog drops what
// waits behind it, and what waits behind Apply reaches the dialog still up, unstored.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "event_driving.h"
#include "example_project.h"
#include "input_dialog_steps.h"
#include "main_window.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "grid/api.h"
#include "input/material_layouts.h"
#include "model/material_codes.h"
#include "model/records_soil.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "resources/names/input_summaries.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/window_table.h"
#include "key_codes.h"

namespace held_dialog_input_test {
namespace {

namespace pt = platform::testing;
namespace options = res::input_options;
namespace steps = input_dialog_steps;

constexpr int kDialog = options::analysis_option_dialog;

// What presses first: the dialog's OK or Apply, or the profile toolbar's Pile summary (a
// command that brings up a dialog of its own).
enum class First { ok, apply, toolbar };

struct Press {
  const char* what;
  First first;
};

struct Input {
  const char* what;
  pt::FieldInput input;
};

// Everything the window system holds taken in one round (event_driving::take_the_round). The
// kinds in the order the rows were handed them; the project as the first press or command left
// it, when asked for.
std::vector<int> take_the_round(std::vector<std::byte>* after_press = nullptr) {
  std::vector<int> kinds;
  bool pressed = false;
  event_driving::take_the_round([&](int kind, const windows::ToolkitEvent&) {
    kinds.push_back(kind);
    // The press's row runs after this: the project it leaves is taken at the next event.
    if (pressed && after_press != nullptr && after_press->empty()) *after_press = steps::project_bytes();
    pressed = pressed || kind == windows::kind::push_button || kind == windows::kind::command;
  });
  if (pressed && after_press != nullptr && after_press->empty()) *after_press = steps::project_bytes();
  return kinds;
}

void queue(First first) {
  switch (first) {
    case First::ok: pt::inject(kDialog, pt::click(options::analysis_option_ok_button)); break;
    case First::apply: pt::inject(kDialog, pt::click(options::analysis_option_apply_button)); break;
    case First::toolbar:
      pt::toolbar_click(windows::window_slot(app::ground_profile_pane()).frame, 1,
                        res::application::pile_summary_button);
      break;
  }
}

class HeldDialogInput : public steps::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    file_ = at("example.fdr");
    ASSERT_TRUE(run_support::write_project(*fundara_example::example_project(), file_));
  }

  void open_fresh() {
    for (const int dialog : {kDialog, res::input_summaries::pile_summary_dialog}) steps::hide_if_shown(dialog);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
    main_window_test::settle();
    main_window_test::click_menu(res::application::analysis_option);
    ASSERT_TRUE(steps::shown(kDialog));
    main_window_test::settle();
  }

  std::string file_;
};

// A typed key, a paste, a wheel step on the pile type's menu and a standard's radio, each typed
// into Analysis Option, change what its OK stores when given before it (the control); given in
// the same round after the OK, the Apply or a command, they leave the project as that press alone
// leaves it.
TEST_F(HeldDialogInput, InputGivenAfterAPressInItsRoundIsNotStoredByIt) {
  const Input inputs[] = {
      {"a typed key", pt::type_into(options::pile_head_depth, "7")},
      {"Ctrl+V", pt::paste_into(options::pile_head_depth, "5")},
      {"a wheel step on the pile type's menu", pt::wheel_over(options::pile_type_menu, -1)},
      {"a click on the AASHTO radio", pt::click(options::aashto_radio)},
  };
  const Press presses[] = {
      {"OK", First::ok},
      {"Apply", First::apply},
      {"the profile toolbar's Pile summary", First::toolbar},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.what);
    // The control: the input before the OK is stored.
    ASSERT_NO_FATAL_FAILURE(open_fresh());
    const std::vector<std::byte> untouched = steps::project_bytes();
    pt::inject(kDialog, input.input);
    main_window_test::settle();
    steps::press(kDialog, options::analysis_option_ok_button);
    main_window_test::settle();
    EXPECT_FALSE(steps::project_bytes() == untouched) << "the input before the OK was not stored";
    for (const Press& press : presses) {
      SCOPED_TRACE(press.what);
      ASSERT_NO_FATAL_FAILURE(open_fresh());
      const std::vector<std::byte> before = steps::project_bytes();
      queue(press.first);
      pt::inject(kDialog, input.input);
      std::vector<std::byte> after_press;
      (void)take_the_round(&after_press);
      main_window_test::settle();
      if (press.first == First::toolbar) {
        EXPECT_TRUE(steps::shown(res::input_summaries::pile_summary_dialog)) << "the command's dialog is not up";
      }
      EXPECT_TRUE(after_press == before) << "the press stored the input given after it";
      // Behind Apply the input reaches the dialog still up, as input given after it does.
      if (press.first != First::apply) {
        EXPECT_TRUE(steps::project_bytes() == before) << "the input was stored";
      }
    }
  }
  for (const int dialog : {kDialog, res::input_summaries::pile_summary_dialog}) steps::hide_if_shown(dialog);
}

// Soil Layers' Insert, then a click on layer 3's Bottom in the same round: the layer goes in before
// the layer current when Insert was pressed (the first), and then the click makes the cell at the
// place clicked current.
TEST_F(HeldDialogInput, InsertThenACellClickInsertsWhereTheInsertWasAimed) {
  namespace layers = res::input_layers;
  constexpr int grid_field = layers::soil_layers_grid;
  const auto cell = [](int column, int row) {
    double value = 0.0;
    grid::WGridGetCellDouble(grid_field, column, row, value);
    return value;
  };
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file_));
  main_window_test::settle();
  main_window_test::click_menu(res::application::soil_layers);
  ASSERT_TRUE(steps::shown(layers::soil_layers_dialog));
  main_window_test::settle();
  constexpr int kCurrentRow = 5;
  constexpr int kRows = 3;
  ASSERT_EQ(grid::WInfoGrid(grid_field, kCurrentRow), 1);
  ASSERT_GE(grid::WInfoGrid(grid_field, kRows), 3);
  const double first = cell(4, 1);
  ASSERT_NE(cell(3, 1) - first, 1.0);
  pt::inject(layers::soil_layers_dialog, pt::click(layers::soil_layers_insert_button));
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(grid_field), 4, 3));
  (void)take_the_round();
  main_window_test::settle();
  // The new layer, 1.0 thick, on top; the first below it, moved down by its 1.0.
  EXPECT_DOUBLE_EQ(cell(3, 1) - cell(4, 1), 1.0) << "the layer went in elsewhere than before the first";
  EXPECT_DOUBLE_EQ(cell(4, 2), first - 1.0);
  EXPECT_EQ(grid::WInfoGrid(grid_field, kCurrentRow), 3) << "the click did not make its cell current";
  steps::hide_if_shown(layers::soil_layers_dialog);
}


// A user's step at a dialog: the input and the dialog it is given to.
struct Step {
  int dialog;
  pt::FieldInput input;
};

// A road a user takes through a dialog while the program is busy a moment: the project it starts
// from, what is done slowly before (the dialog opened, the focus placed), the steps, and what the
// same steps given slowly leave (checked, so that a road that stores nothing either way fails).
struct Road {
  const char* what;
  std::string (*write)(const std::string& path);
  std::function<void()> before;
  std::vector<Step> steps;
  // The steps as given slowly where they differ: a click on a control greyed when it is given
  // is no step at all.
  std::vector<Step> slow_steps;
  std::function<bool()> slowly;
};

std::string write_example(const std::string& path) {
  EXPECT_TRUE(run_support::write_project(*fundara_example::example_project(), path));
  return path;
}

// A driven pipe under Singapore's standard with its SLS box clear and a model factor of its own.
std::string write_singapore(const std::string& path) {
  run_support::RunProjectSpec spec;
  spec.sections = {{model::kSectionPipe, 0.610, 0.584}};
  spec.N = 4;
  auto p = run_support::make_run_project(spec);
  p->DESIGNFACTORS.STANDARD = 6;
  p->DESIGNFACTORS.SLSCHECK = 0;
  p->DESIGNFACTORS.MODELFACTOR = 1.37;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

void open_dialog(int command, int dialog) {
  main_window_test::click_menu(command);
  ASSERT_TRUE(steps::shown(dialog));
  main_window_test::settle();
}

int layer_rows() { return grid::WInfoGrid(res::input_layers::soil_layers_grid, 3); }

// Whether Soil Layers' Add button is left drawn pressed down: a press given to it without its
// release.
bool greyed(int dialog, int field) {
  return platform::is_greyed(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field));
}

class HeldDialogRoads : public HeldDialogInput {
 protected:
  // The project the road's steps leave, given slowly (each step's events handed to the rows
  // before the next) or in one round of the window system.
  std::vector<std::byte> take(const Road& road, bool busy) {
    const std::string file = road.write(at("road.fdr"));
    if (!app::OPENDEFAULTWINDOWINPUT(0, file)) return {};
    main_window_test::settle();
    road.before();
    if (busy) {
      for (const Step& step : road.steps) pt::inject(step.dialog, step.input);
      (void)take_the_round();
      main_window_test::settle();
    } else {
      for (const Step& step : road.slow_steps.empty() ? road.steps : road.slow_steps) {
        pt::inject(step.dialog, step.input);
        (void)take_the_round();
      }
      EXPECT_TRUE(road.slowly()) << "the steps given slowly did not do what they do";
    }
    return steps::project_bytes();
  }
};

// Each road taken in one round of the window system (the program busy from its first step on)
// stores what the same steps given slowly store: a click given into another field takes the focus
// there and the key typed after it lands in that field, as does the key after a Tab; a click on a
// Delete greyed when it was given deletes nothing once Add or Insert has enabled it; typing after
// the user changed a choice (a wheel step over a menu, a tick, the material dialog's menus) lands
// after what the program does with the choice, not under its preset or its refill;
// a double click's second press and its release go together.
TEST_F(HeldDialogRoads, EachRoadGivenWhileBusyStoresWhatItStoresGivenSlowly) {
  namespace layers = res::input_layers;
  namespace approach = res::input_approach;
  namespace sections = res::input_sections;
  constexpr int kLayers = layers::soil_layers_dialog;
  constexpr int kSingapore = approach::eurocode_singapore_dialog;
  constexpr int kSections = sections::pile_section_dialog;
  const pt::KeyStroke kSelectAll{key_codes::kKeyA, platform::Modifiers{true, false, false}};
  const auto in_lmin = [] {
    open_dialog(res::application::analysis_option, kDialog);
    pt::inject(kDialog, pt::click(options::minimum_pile_length_lmin));
    (void)take_the_round();
  };
  // Soil Layers down to its one layer, Delete greyed.
  const auto one_layer = [] {
    open_dialog(res::application::soil_layers, kLayers);
    while (layer_rows() > 1) steps::press(kLayers, layers::soil_layers_delete_button);
    main_window_test::settle();
    ASSERT_TRUE(greyed(kLayers, layers::soil_layers_delete_button));
  };
  // Lmax took the key and Lmin kept what the example has.
  const auto lmax_typed = [] {
    const model::AnalysisOptions example = fundara_example::example_project()->ANALYSISOPTIONS;
    const model::AnalysisOptions& now = steps::project().ANALYSISOPTIONS;
    return !steps::shown(kDialog) && now.MINPILELENGTH == example.MINPILELENGTH &&
           now.MAXPILELENGTH != example.MAXPILELENGTH;
  };
  std::vector<Road> roads = {
      {"Analysis Option: Apply, a click into Lmax, 7", write_example, in_lmin,
       {{kDialog, pt::click(options::analysis_option_apply_button)},
        {kDialog, pt::click(options::maximum_pile_length_lmax)},
        {kDialog, pt::type_into(options::maximum_pile_length_lmax, "7")},
        {kDialog, pt::click(options::analysis_option_ok_button)}},
       {},
       lmax_typed},
      {"Analysis Option: Apply, Tab, 7", write_example, in_lmin,
       {{kDialog, pt::click(options::analysis_option_apply_button)},
        {kDialog, pt::press_key(options::minimum_pile_length_lmin, key_codes::kTabKey)},
        {kDialog, pt::type_into(0, "7")},
        {kDialog, pt::click(options::analysis_option_ok_button)}},
       {},
       lmax_typed},
      {"Soil Layers: Add, a click on the greyed Delete", write_example, one_layer,
       {{kLayers, pt::click(layers::soil_layers_add_button)},
        {kLayers, pt::click(layers::soil_layers_delete_button)},
        {kLayers, pt::click(layers::soil_layers_ok_button)}},
       {{kLayers, pt::click(layers::soil_layers_add_button)}, {kLayers, pt::click(layers::soil_layers_ok_button)}},
       [] { return steps::project().SOILLAYERTABLE.NUMLAYERS == 2; }},
      {"Soil Layers: Insert, a click on the greyed Delete", write_example, one_layer,
       {{kLayers, pt::click(layers::soil_layers_insert_button)},
        {kLayers, pt::click(layers::soil_layers_delete_button)},
        {kLayers, pt::click(layers::soil_layers_ok_button)}},
       {{kLayers, pt::click(layers::soil_layers_insert_button)}, {kLayers, pt::click(layers::soil_layers_ok_button)}},
       [] { return steps::project().SOILLAYERTABLE.NUMLAYERS == 2; }},
      // A double click on Add while busy: Add twice, as slowly.
      {"Soil Layers: Apply, a double click on Add", write_example,
       [] { open_dialog(res::application::soil_layers, kLayers); },
       {{kLayers, pt::click(layers::soil_layers_apply_button)},
        {kLayers, pt::double_click(layers::soil_layers_add_button)}},
       {},
       [] {
         return steps::project().SOILLAYERTABLE.NUMLAYERS ==
                fundara_example::example_project()->SOILLAYERTABLE.NUMLAYERS + 2;
       }},
      {"Pile Sections: a wheel step to User Defined, 0.5 typed over the field below", write_singapore,
       [] { open_dialog(res::application::pile_sections, kSections); },
       {{kSections, pt::wheel_over(sections::section_type_menu, -1)},
        {kSections, pt::press_key(sections::outside_diameter_d1, kSelectAll)},
        {kSections, pt::type_into(sections::outside_diameter_d1, "0.5")},
        {kSections, pt::click(sections::pile_section_ok_button)}},
       {},
       [] {
         const model::PileSectionTable& table = steps::project().PILESECTIONTABLE;
         return !steps::shown(kSections) && table.SECTIONTYPE[1] == model::kSectionUserDefined &&
                table.SECTIONPROPS[1][3] == 0.5;  // the first field a user-defined section shows
       }},
      {"Singapore: the SLS box ticked, 1.9 typed over the model factor", write_singapore,
       [] { open_dialog(res::application::design_approach, kSingapore); },
       {{kSingapore, pt::click(approach::explicit_verification_sls_check)},
        {kSingapore, pt::press_key(approach::model_factor, kSelectAll)},
        {kSingapore, pt::type_into(approach::model_factor, "1.9")},
        {kSingapore, pt::click(approach::eurocode_singapore_ok_button)}},
       {},
       [] { return steps::project().DESIGNFACTORS.SLSCHECK == 1 && steps::project().DESIGNFACTORS.MODELFACTOR == 1.9; }},
  };
  // The example's clay (API Clay, its menu's first line) in the material dialog.
  namespace materials = res::input_materials;
  constexpr int kMaterial = materials::soil_material_dialog;
  const auto open_clay = [] {
    open_dialog(res::application::soil_materials, materials::material_sets_dialog);
    ASSERT_NO_FATAL_FAILURE(steps::choose_line(materials::material_sets_dialog, materials::material_sets_list, 1));
    steps::press(materials::material_sets_dialog, materials::material_sets_edit_button);
    ASSERT_TRUE(steps::shown(kMaterial));
    main_window_test::settle();
  };
  const auto clay = []() -> const model::MaterialSet& {
    return model::material_set(steps::project(), steps::project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  };
  const auto retyped = [&](int field, const char* text) {
    return std::vector<Step>{{kMaterial, pt::press_key(field, kSelectAll)}, {kMaterial, pt::type_into(field, text)}};
  };
  // The model menu a wheel step to the list's second model (the values cleared, the fields laid
  // out anew), then every value field that model shows typed: the new model stored with what was
  // typed, not with the change's zeros over it.
  {
    const std::int32_t pile_type = fundara_example::example_project()->ANALYSISOPTIONS.SELECTEDPILETYPE;
    std::int32_t next = 0;
    model::GETMODELNUMFROMMENUNUM(2, next, model::kSoilCohesive, pile_type);
    const input::MaterialLayout* layout = input::material_layout(next);
    ASSERT_NE(layout, nullptr);
    std::vector<Step> change{{kMaterial, pt::wheel_over(materials::method_name_menu, -1)}};
    for (const Step& step : retyped(materials::total_unit_weight, "2.5")) change.push_back(step);
    for (const input::LayoutRow& row : layout->rows)
      if (row.shows == input::Shows::slot && !row.hidden)
        for (const Step& step : retyped(row.field, "2.5")) change.push_back(step);
    change.push_back({kMaterial, pt::click(materials::soil_material_ok_button)});
    roads.push_back({"the material dialog: the model menu a wheel step to the next model, its fields typed", write_example,
                     open_clay, change, {}, [clay, next] {
                       const model::MaterialSet& set = clay();
                       return !steps::shown(kMaterial) && set.MODELNUMBER[1] == next && set.MATERIALPARAMS[1][1] == 2.5;
                     }});
  }
  // The soil-type menu a wheel step away and back, 18.5 typed over the unit weight: the clay as
  // the file holds it but for that (the way back's refill comes before the typing). A step to
  // another soil type has no such road: its model's fields are not on the screen until the
  // change has run, and a click given where one will be reaches nothing, as a user's does.
  {
    std::vector<Step> look{{kMaterial, pt::wheel_over(materials::material_type_menu, -1)},
                           {kMaterial, pt::wheel_over(materials::material_type_menu, 1)}};
    for (const Step& step : retyped(materials::total_unit_weight, "18.5")) look.push_back(step);
    look.push_back({kMaterial, pt::click(materials::soil_material_ok_button)});
    roads.push_back({"the material dialog: the soil-type menu a wheel step away and back, 18.5 typed over the unit weight",
                     write_example, open_clay, look, {}, [clay] {
                       const auto example = fundara_example::example_project();
                       const model::MaterialSet& file = model::material_set(*example, example->ANALYSISOPTIONS.SELECTEDPILETYPE);
                       const model::MaterialSet& set = clay();
                       bool rest = set.MODELNUMBER[1] == file.MODELNUMBER[1];
                       for (int k = 2; k <= model::kMaterialParams; ++k)
                         rest = rest && set.MATERIALPARAMS[1][k] == file.MATERIALPARAMS[1][k];
                       return !steps::shown(kMaterial) && rest && set.MATERIALPARAMS[1][1] == 18.5;
                     }});
  }
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    steps::refuse_questions();
    const std::vector<std::byte> slowly = take(road, false);
    for (const int dialog : {kDialog, kLayers, kSections, kSingapore, kMaterial, int{materials::material_sets_dialog}})
      steps::hide_if_shown(dialog);
    steps::refuse_questions();
    const std::vector<std::byte> busy = take(road, true);
    for (const int dialog : {kDialog, kLayers, kSections, kSingapore, kMaterial, int{materials::material_sets_dialog}})
      steps::hide_if_shown(dialog);
    EXPECT_FALSE(slowly.empty());
    EXPECT_TRUE(busy == slowly) << "the road given while busy stored something else";
  }
}


// The test facility types into a field while the program is busy as a user does: the focus moves
// by a click the gate keeps, so that neither the focus nor the field changes before the event
// ahead of them has had its turn; then the click takes the focus there and the key lands there.
TEST_F(HeldDialogInput, TypingWhileBusyMovesTheFocusOnlyAtItsTurn) {
  ASSERT_NO_FATAL_FAILURE(open_fresh());
  const platform::Handle lmax =
      dialogs::dialog_field(dialogs::dialog_window_by_id(kDialog), options::maximum_pile_length_lmax);
  pt::inject(kDialog, pt::click(options::minimum_pile_length_lmin));
  main_window_test::settle();
  const std::string before = platform::text(lmax);
  ASSERT_NE(platform::focused_window(), lmax);
  pt::inject(kDialog, pt::click(options::analysis_option_apply_button));
  pt::inject(kDialog, pt::type_into(options::maximum_pile_length_lmax, "7"));
  // The press's focus notice comes first, then the press.
  int kind = 0;
  windows::ToolkitEvent event;
  for (int i = 0; i < 10 && kind != windows::kind::push_button; ++i) {
    windows::EventPeek(kind, event);
    if (kind != windows::kind::push_button) (void)dispatch::dispatch_event(kind, event);
  }
  ASSERT_EQ(kind, windows::kind::push_button);
  EXPECT_NE(platform::focused_window(), lmax) << "the focus moved before Apply had its turn";
  EXPECT_EQ(platform::text(lmax), before) << "the key landed before Apply had its turn";
  (void)dispatch::dispatch_event(kind, event);
  (void)take_the_round();
  main_window_test::settle();
  EXPECT_EQ(platform::focused_window(), lmax);
  EXPECT_NE(platform::text(lmax), before);
  EXPECT_NE(platform::text(lmax).find('7'), std::string::npos);
  steps::hide_if_shown(kDialog);
}

}  // namespace
}  // namespace held_dialog_input_test

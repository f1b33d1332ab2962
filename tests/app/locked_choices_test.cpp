// Edits after a run, as a user makes them. Every real change of a value asks the Unlock question
// first, whatever bytes the new value differs from the old in (a factor of 16 typed as 16.5
// differs in one byte, 0x00 against 0x80, after zero bytes); a stored -0 typed back as 0 asks
// nothing. And a choice made while the input is locked (a material's model or soil type, the
// design standard, a section's type, a downdrag tick, a layer's material, a T-Z or Q-Z model, an
// SLS box), then stored by OK with the unlock agreed, stores the project the same choices and
// typing store without results: the zeros, presets and conversions of the last choice.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "cpt_test_project.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/read_back.h"
#include "dialogs/text_fields.h"
#include "grid/api.h"
#include "input/design_approach.h"
#include "input/material_layouts.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/material_codes.h"
#include "model/project_file_write.h"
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
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/events.h"

namespace locked_choices_test {

namespace pt = platform::testing;
namespace approach = res::input_approach;
namespace layers = res::input_layers;
namespace manager = res::cpt_manager;
namespace materials = res::input_materials;
namespace options = res::input_options;
namespace sections = res::input_sections;
using input_dialog_steps::choose_line;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::Material;
using input_dialog_steps::press;
using input_dialog_steps::project;
using input_dialog_steps::project_bytes;
using input_dialog_steps::retype;
using input_dialog_steps::shown;
using main_window_test::click_menu;
using main_window_test::settle;

constexpr std::string_view kUnlockQuestion = "The analysis file will be unlocked and all existing results will be deleted.";
constexpr std::string_view kWindowOpenBox = "Fundara Output Window is already open.";

using Change = std::function<void(model::ProjectModel&)>;

// The run fixture's project (driven or bored, SI or English) changed by `change`, with results
// flagged or not, written to `path`.
std::string write_run_project(const std::string& path, bool results, bool bored, int units, const Change& change) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 4;
  spec.bored = bored;
  spec.units = units;
  auto p = run_support::make_run_project(spec);
  if (change) change(*p);
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

// Every box answered as `answer`, its text noted.
std::vector<std::string>& answer_every_box(int answer) {
  static std::vector<std::string> texts;
  texts.clear();
  pt::reset_dialog_responders();
  for (int box = 0; box < 4; ++box)
    pt::respond_to_message_box([answer](const pt::MessageBoxSeen& seen) {
      texts.push_back(seen.text);
      return answer;
    });
  return texts;
}

bool asks_unlock(const std::vector<std::string>& texts) {
  return texts.size() == 1 && texts.front().starts_with(kUnlockQuestion);
}

class LockedChoices : public input_dialog_steps::ProgramWindowTest {};

// Working Load's shaft factor over a clear SLS box, after a run: each value typed over the one
// stored asks, in both unit systems; Cancel keeps every byte and the dialog, whose next end
// without an edit closes it; OK stores the value typed and deletes the results. A -0 typed back
// as 0 asks nothing and keeps the results.
TEST_F(LockedChoices, AnEditAfterARunAsksWhateverBytesItsValueDiffersIn) {
  struct Row {
    double stored;
    const char* typed;
    int field = approach::partial_safety_factor_shaft;
  };
  const std::vector<Row> rows{{16, "16.5"}, {2, "512"},   {2, "2.0625"}, {8, "8.25"},  {32, "33"},
                              {1, "1.03125"}, {64, "66"}, {128, "132"},  {4, "4.125"}};
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << (units == model::kUnitsSI ? "SI" : "English") << ", " << r.stored << " to "
                                      << r.typed);
      const std::string file = write_run_project(at("factor.fdr"), true, false, units, [&](model::ProjectModel& p) {
        p.DESIGNFACTORS.STANDARD = 1;
        p.DESIGNFACTORS.SLSCHECK = 0;
        p.DESIGNFACTORS.SHAFTFACTOR1 = r.stored;
      });
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      const std::vector<std::byte> before = project_bytes();
      // Refused: nothing stored, the dialog up and filled again.
      std::vector<std::string>& seen = answer_every_box(platform::box_answer::cancel);
      click_menu(res::application::design_approach);
      ASSERT_TRUE(shown(approach::working_load_dialog));
      retype(approach::working_load_dialog, r.field, r.typed);
      press(approach::working_load_dialog, approach::working_load_ok_button);
      EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
      EXPECT_TRUE(project_bytes() == before);
      EXPECT_EQ(project().RESULTSFLAG, 1);
      EXPECT_TRUE(shown(approach::working_load_dialog));
      seen.clear();
      press(approach::working_load_dialog, approach::working_load_ok_button);
      EXPECT_TRUE(seen.empty()) << seen.front();
      EXPECT_FALSE(shown(approach::working_load_dialog));
      EXPECT_TRUE(project_bytes() == before);
      // Agreed: stored, the results gone.
      answer_every_box(platform::box_answer::ok);
      click_menu(res::application::design_approach);
      retype(approach::working_load_dialog, r.field, r.typed);
      press(approach::working_load_dialog, approach::working_load_ok_button);
      EXPECT_TRUE(asks_unlock(seen));
      // The number as the program reads a typed text (digit by digit, as the system sums them).
      double typed = 0.0;
      services::CStringToDoubleQuiet(typed, r.typed);
      EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, typed);
      EXPECT_EQ(project().RESULTSFLAG, 0);
      hide_if_shown(approach::working_load_dialog);
    }
  }
  // A stored -0 typed back as 0: the same value, no question, the results kept.
  const std::string file = write_run_project(at("zero.fdr"), true, false, model::kUnitsSI, [](model::ProjectModel& p) {
    p.DESIGNFACTORS.STANDARD = 1;
    p.DESIGNFACTORS.COMPRESSIONLOAD1 = -0.0;
  });
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
  std::vector<std::string>& seen = answer_every_box(platform::box_answer::cancel);
  click_menu(res::application::design_approach);
  retype(approach::working_load_dialog, approach::working_load_compression, "0");
  press(approach::working_load_dialog, approach::working_load_ok_button);
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_FALSE(shown(approach::working_load_dialog));
  EXPECT_EQ(project().DESIGNFACTORS.COMPRESSIONLOAD1, 0.0);
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// The menu line of a material model in the material dialog's method menu.
int method_line(std::int32_t model_number, bool bored) {
  std::int32_t soil_type = 1;
  const std::int32_t pile_type = bored ? model::kBoredPile : model::kDrivenPile;
  model::GETSOILTYPEFROMMODELNUM(model_number, pile_type, soil_type);
  std::int32_t index = 0;
  model::GETMENUNUMFROMMODELNUM(model_number, index, soil_type, pile_type);
  return index;
}

// A choice or a typed value as the user makes it: a menu moved with the arrow keys, a radio
// button or a grid's tick box clicked, a field typed over, a menu cell typed into.
void choose(int dialog, int menu, int line) {
  input_dialog_steps::pick_line(dialog, menu, line);
  settle();
  dialogs::WDialogSelect(dialog);
  int at = 0;
  dialogs::WDialogGetMenu(menu, at);
  ASSERT_EQ(at, line);
}
void click_field(int dialog, int field) {
  pt::inject(dialog, pt::click(field));
  main_window_test::dispatch_until_event(windows::kind::field_changed, field);
}
void click_cell(int dialog, int grid, int column, int row) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::click(grid), column, row));
  settle();
}
void type_in_cell(int dialog, int grid, int column, int row, const std::string& text) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::type_into(grid, text + "\r"), column, row));
  settle();
}

// Every field the material dialog's menus' model shows typed as 2.5: what its checks ask for is
// then given.
void type_shown_fields() {
  dialogs::WDialogSelect(materials::soil_material_dialog);
  int soil_type = 0;
  int method = 0;
  dialogs::WDialogGetMenu(materials::material_type_menu, soil_type);
  dialogs::WDialogGetMenu(materials::method_name_menu, method);
  std::int32_t model_number = 0;
  model::GETMODELNUMFROMMENUNUM(method, model_number, soil_type, project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  const input::MaterialLayout* layout = input::material_layout(model_number);
  ASSERT_NE(layout, nullptr) << model_number;
  const platform::Handle dialog = dialogs::dialog_window_by_id(materials::soil_material_dialog);
  for (const input::LayoutRow& row : layout->rows) {
    const platform::Handle field = dialogs::dialog_field(dialog, row.field);
    if (row.shows == input::Shows::slot && platform::is_shown(field) && platform::is_enabled(field))
      retype(materials::soil_material_dialog, row.field, "2.5");
  }
}

void open_material(int m) {
  click_menu(res::application::soil_materials);
  ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
  press(materials::material_sets_dialog, materials::material_sets_edit_button);
  ASSERT_TRUE(shown(materials::soil_material_dialog));
}

// Soil Layers, `material` typed into layer 1's material cell when given, then Advanced Input of
// layer 1 by its grid button.
void open_advanced_input(const char* material = nullptr) {
  click_menu(res::application::soil_layers);
  if (material != nullptr) type_in_cell(layers::soil_layers_dialog, layers::soil_layers_grid, 2, 1, material);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), 5, 1));
  main_window_test::dispatch_until_event(windows::kind::grid_button, layers::soil_layers_grid);
  ASSERT_TRUE(shown(approach::advanced_input_dialog));
}

// The number a dialog shows retyped in another spelling, in a field and in grid cells: without
// results the number stored is kept bit for bit (not the digit sum of the text, an ulp off);
// after Run Analysis no box comes and the results stay. One digit changed is an edit: after a
// run it meets a box (the unlock question, or the open results window's), and refused, keeps
// every byte; without results it stores the number typed.
TEST_F(LockedChoices, TheShownNumberRetypedInAnotherSpellingIsNoEdit) {
  struct Road {
    const char* what;
    Change change;
    std::function<void()> open;
    int dialog, ok;
    int field;
    int column, row;  // a cell of the grid `field` when set
    const char* shown;
    const char* spelling;
    const char* digit_changed;
    std::function<double()> stored;
    std::vector<int> parents = {};
  };
  const std::vector<Road> roads{
      {"Soil Layers, layer 1's bottom",
       [](model::ProjectModel& p) {
         p.SOILLAYERTABLE.LAYERBOTTOM[1] = -3.35;
         p.SOILLAYERTABLE.LAYERTOP[2] = -3.35;
       },
       [] { click_menu(res::application::soil_layers); }, layers::soil_layers_dialog, layers::soil_layers_ok_button,
       layers::soil_layers_grid, 4, 1, "-3.35", "-3.350", "-3.36",
       [] { return project().SOILLAYERTABLE.LAYERBOTTOM[1]; }},
      {"Pile Sections' modulus", [](model::ProjectModel& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = 2.05e8; },
       [] { click_menu(res::application::pile_sections); }, sections::pile_section_dialog,
       sections::pile_section_ok_button, sections::youngs_modulus_e, 0, 0, "2.05000E+08", "2.050000E+08",
       "2.05001E+08", [] { return project().PILESECTIONTABLE.SECTIONPROPS[1][1]; }},
      {"a user Q-Z curve's point",
       [](model::ProjectModel& p) {
         p.TZQZMODELTABLE.QZMODEL[1] = 8;
         model::UserCurveTable& curves = p.USERCURVETABLE;
         curves.QZPOINTS[1] = 3;
         const double disp[] = {0.0, 0.02, 0.1}, ratio[] = {0.0, 0.35, 1.0};
         for (int i = 1; i <= 3; ++i) {
           curves.QZDISP[1][i] = disp[i - 1];
           curves.QZRATIO[1][i] = ratio[i - 1];
         }
       },
       [] {
         ASSERT_NO_FATAL_FAILURE(open_advanced_input());
         press(approach::advanced_input_dialog, approach::edit_user_defined_qz_button);
       },
       approach::user_qz_curves_dialog, approach::user_qz_curves_ok_button, approach::user_qz_curves_grid, 3, 2, "0.35",
       "0.350", "0.36", [] { return project().USERCURVETABLE.QZRATIO[1][2]; },
       {approach::advanced_input_dialog, layers::soil_layers_dialog}},
  };
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    const bool cell = r.column != 0;
    const auto shown_text = [&] {
      dialogs::WDialogSelect(r.dialog);
      services::FixedText<64> text = services::FixedText<64>::blank();
      if (cell) {
        grid::WGridGetCellString(r.field, r.column, r.row, text.ref());
      } else {
        dialogs::WDialogGetString(r.field, text.ref());
      }
      return std::string(services::trimmed(text.view()));
    };
    // The dialog opened, the text typed where the number shows (a cell committed by Enter, a
    // field left by Tab), then OK.
    const auto retype_and_ok = [&](const char* typed) {
      ASSERT_NO_FATAL_FAILURE(r.open());
      ASSERT_TRUE(shown(r.dialog));
      ASSERT_EQ(shown_text(), r.shown);
      if (cell) {
        type_in_cell(r.dialog, r.field, r.column, r.row, std::string(16, '\b') + typed);
      } else {
        retype(r.dialog, r.field, typed);
        pt::inject(r.dialog, pt::press_key(r.field, key_codes::kTabKey));
        settle();
      }
      press(r.dialog, r.ok);
    };
    const auto put_away = [&] {
      hide_if_shown(r.dialog);
      for (const int parent : r.parents) hide_if_shown(parent);
    };
    // Without results; after Run Analysis with its results window open, where an edit is
    // refused with a box of its own; that window closed, where an edit asks to unlock.
    for (const int state : {0, 1, 2}) {
      constexpr const char* kStates[] = {"without results", "after a run, the results window open",
                                         "after a run, the results window closed"};
      SCOPED_TRACE(kStates[state]);
      const bool results = state != 0;
      const std::string file = write_run_project(at("spelling.fdr"), false, false, model::kUnitsSI, r.change);
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      if (results) {
        ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
      }
      if (state == 2) results::CLOSEOUTPUTWINDOW();
      // Another spelling: nothing asked, every byte kept.
      const std::vector<std::byte> before = project_bytes();
      const double stored = r.stored();
      input_dialog_steps::refuse_questions();
      const auto& seen = pt::message_boxes_seen();
      ASSERT_NO_FATAL_FAILURE(retype_and_ok(r.spelling));
      EXPECT_TRUE(seen.empty()) << seen.front().text;
      EXPECT_FALSE(shown(r.dialog));
      EXPECT_EQ(bits(r.stored()), bits(stored)) << r.stored();
      EXPECT_TRUE(project_bytes() == before);
      EXPECT_EQ(project().RESULTSFLAG, results ? 1 : 0);
      put_away();
      // One digit changed: an edit.
      input_dialog_steps::refuse_questions();
      ASSERT_NO_FATAL_FAILURE(retype_and_ok(r.digit_changed));
      if (results) {
        const std::string_view box = state == 1 ? kWindowOpenBox : kUnlockQuestion;
        EXPECT_TRUE(seen.size() == 1 && seen.front().text.starts_with(box)) << seen.size() << " boxes";
        EXPECT_TRUE(project_bytes() == before);
        EXPECT_EQ(project().RESULTSFLAG, 1);
      } else {
        EXPECT_TRUE(seen.empty()) << seen.front().text;
        double typed = 0.0;
        services::CStringToDoubleQuiet(typed, r.digit_changed);
        EXPECT_EQ(bits(r.stored()), bits(typed)) << r.stored();
      }
      put_away();
    }
  }
}

// The same choices and typing, ended by OK, without results and after a run with the unlock
// agreed, store the same project.
TEST_F(LockedChoices, AChoiceMadeUnderTheLockStoresWhatItStoresWithoutResults) {
  struct Road {
    const char* what;
    std::function<std::string(const std::string& path, bool results)> write;
    std::function<void()> steps;
    int dialog, ok;
    std::vector<int> parents;
    // What the choice stores, checked on the road without results.
    std::function<void()> stores = {};
  };
  const auto materials_project = [](bool bored, bool cpt, std::vector<Material> after_spt) {
    return [=](const std::string& path, bool results) {
      return input_dialog_steps::write_material_project(path, bored, cpt, results, after_spt);
    };
  };
  const auto run_project = [](bool bored, Change change = {}) {
    return [=](const std::string& path, bool results) {
      return write_run_project(path, results, bored, model::kUnitsSI, change);
    };
  };
  // The last material of the set, opened from Material Sets.
  const auto last_material = [] {
    return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS;
  };
  const auto material_model = [=](std::vector<std::int32_t> models, bool bored, const char* typed) {
    return [=] {
      ASSERT_NO_FATAL_FAILURE(open_material(last_material()));
      for (const std::int32_t m : models)
        ASSERT_NO_FATAL_FAILURE(choose(materials::soil_material_dialog, materials::method_name_menu,
                                            method_line(m, bored)));
      if (typed != nullptr) retype(materials::soil_material_dialog, materials::total_unit_weight, typed);
      ASSERT_NO_FATAL_FAILURE(type_shown_fields());
    };
  };
  const auto material_slot = [=](int slot, double value) {
    return [=] {
      const model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
      EXPECT_EQ(set.MATERIALPARAMS[set.NUMMATERIALS][slot], value) << "slot " << slot;
    };
  };
  const Material api_clay{101, {17, 50, 2.5, 3, 25, 0, 0, 1.85}};
  const Material icp_clay{104, {17, 50, 2.5, 3, 25, 0, 0, 1.85}};
  const Material rowe{241, {22, 25000, 0.35, 0.5, 4.5, 0.8, 3.5, 12}};
  const std::vector<Road> roads{
      {"API Clay to ICP Clay under a CPT, the unit weight typed", materials_project(false, true, {api_clay}),
       material_model({104}, false, "18.5"), materials::soil_material_dialog, materials::soil_material_ok_button,
       {materials::material_sets_dialog}, material_slot(8, 0.0)},
      {"ICP Clay to LCPC under a CPT", materials_project(false, true, {icp_clay}), material_model({130}, false, "18.5"),
       materials::soil_material_dialog, materials::soil_material_ok_button, {materials::material_sets_dialog},
       material_slot(4, 0.0)},
      {"Rowe and Armitage to Williams and Pells", materials_project(true, false, {rowe}),
       material_model({242}, true, "21.5"), materials::soil_material_dialog, materials::soil_material_ok_button,
       {materials::material_sets_dialog}, material_slot(7, 0.0)},
      {"API Clay to ICP Clay and back, the unit weight typed", materials_project(false, true, {api_clay}),
       material_model({104, 101}, false, "18.5"), materials::soil_material_dialog, materials::soil_material_ok_button,
       {materials::material_sets_dialog}, material_slot(4, 0.0)},
      {"clay to sand and back, the unit weight typed", materials_project(false, false, {api_clay}),
       [=] {
         ASSERT_NO_FATAL_FAILURE(open_material(last_material()));
         ASSERT_NO_FATAL_FAILURE(choose(materials::soil_material_dialog, materials::material_type_menu, model::kSoilGranular));
         ASSERT_NO_FATAL_FAILURE(choose(materials::soil_material_dialog, materials::material_type_menu, model::kSoilCohesive));
         retype(materials::soil_material_dialog, materials::total_unit_weight, "18.5");
         ASSERT_NO_FATAL_FAILURE(type_shown_fields());
       },
       materials::soil_material_dialog, materials::soil_material_ok_button, {materials::material_sets_dialog}},
      {"Working Load to AASHTO and back, Lmin typed",
       run_project(false,
                   [](model::ProjectModel& p) {
                     p.DESIGNFACTORS.STANDARD = 1;
                     p.DESIGNFACTORS.SHAFTFACTOR1 = 16.0;
                   }),
       [] {
         click_menu(res::application::analysis_option);
         click_field(options::analysis_option_dialog, options::aashto_radio);
         click_field(options::analysis_option_dialog, options::working_load_design_approach_radio);
         retype(options::analysis_option_dialog, options::minimum_pile_length_lmin, "0.5");
       },
       options::analysis_option_dialog, options::analysis_option_ok_button, {},
       [] {
         EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 16.0) << "the way back gives the factor back";
         EXPECT_EQ(project().ANALYSISOPTIONS.MINPILELENGTH, 0.5);
       }},
      {"the pile type, Lmin typed", run_project(false),
       [] {
         click_menu(res::application::analysis_option);
         ASSERT_NO_FATAL_FAILURE(choose(options::analysis_option_dialog, options::pile_type_menu, 2));
         retype(options::analysis_option_dialog, options::minimum_pile_length_lmin, "0.5");
       },
       options::analysis_option_dialog, options::analysis_option_ok_button, {}},
      {"a section's type, its diameter typed", run_project(false),
       [] {
         click_menu(res::application::pile_sections);
         dialogs::WDialogSelect(sections::pile_section_dialog);
         int at = 0;
         dialogs::WDialogGetMenu(sections::section_type_menu, at);
         ASSERT_NO_FATAL_FAILURE(choose(sections::pile_section_dialog, sections::section_type_menu, at == 1 ? 2 : 1));
         retype(sections::pile_section_dialog, sections::outside_diameter_d1, "0.75");
       },
       sections::pile_section_dialog, sections::pile_section_ok_button, {}},
      {"a downdrag tick", run_project(false),
       [] {
         click_menu(res::application::downdrag_option);
         click_cell(layers::downdrag_option_dialog, layers::downdrag_option_grid, 1, 1);
       },
       layers::downdrag_option_dialog, layers::downdrag_option_ok_button, {},
       [] { EXPECT_EQ(project().SOILLAYERTABLE.DOWNDRAGFLAG[1], 1); }},
      {"a layer's material", run_project(false),
       [] {
         click_menu(res::application::soil_layers);
         type_in_cell(layers::soil_layers_dialog, layers::soil_layers_grid, 2, 1, "API S");
       },
       layers::soil_layers_dialog, layers::soil_layers_ok_button, {},
       [] { EXPECT_EQ(project().SOILLAYERTABLE.LAYERMATERIAL[1], 2); }},
      {"a T-Z and a Q-Z model, the maximum shaft resistance typed", run_project(false),
       [] {
         ASSERT_NO_FATAL_FAILURE(open_advanced_input());
         dialogs::WDialogSelect(approach::advanced_input_dialog);
         int tz = 0;
         int qz = 0;
         dialogs::WDialogGetMenu(approach::tz_model_menu, tz);
         dialogs::WDialogGetMenu(approach::qz_model_menu, qz);
         ASSERT_NO_FATAL_FAILURE(choose(approach::advanced_input_dialog, approach::tz_model_menu, tz == 2 ? 3 : 2));
         ASSERT_NO_FATAL_FAILURE(choose(approach::advanced_input_dialog, approach::qz_model_menu, qz == 2 ? 3 : 2));
         retype(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5");
       },
       approach::advanced_input_dialog, approach::advanced_input_ok_button, {layers::soil_layers_dialog}},
      {"Singapore's SLS box",
       run_project(false,
                   [](model::ProjectModel& p) {
                     p.DESIGNFACTORS.STANDARD = 6;
                     p.DESIGNFACTORS.SLSCHECK = 0;
                     p.DESIGNFACTORS.SHAFTFACTOR1 = 16.0;
                   }),
       [] {
         click_menu(res::application::design_approach);
         click_field(approach::eurocode_singapore_dialog, approach::explicit_verification_sls_check);
       },
       approach::eurocode_singapore_dialog, approach::eurocode_singapore_ok_button, {},
       [] {
         EXPECT_EQ(project().DESIGNFACTORS.SLSCHECK, 1);
         EXPECT_NE(project().DESIGNFACTORS.SHAFTFACTOR1, 16.0) << "the box's preset";
       }},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    std::vector<std::byte> stored[2];
    for (const bool results : {false, true}) {
      SCOPED_TRACE(results ? "after a run, the unlock agreed" : "without results");
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, r.write(at(results ? "locked.fdr" : "free.fdr"), results)));
      ASSERT_EQ(project().RESULTSFLAG, results ? 1 : 0);
      const std::vector<std::string>& seen = answer_every_box(platform::box_answer::ok);
      ASSERT_NO_FATAL_FAILURE(r.steps());
      press(r.dialog, r.ok);
      EXPECT_FALSE(shown(r.dialog));
      if (results) {
        EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
      } else {
        EXPECT_TRUE(seen.empty()) << seen.front();
        if (r.stores) r.stores();
      }
      EXPECT_EQ(project().RESULTSFLAG, 0);
      stored[results ? 1 : 0] = project_bytes();
      hide_if_shown(r.dialog);
      for (const int parent : r.parents) hide_if_shown(parent);
    }
    EXPECT_TRUE(stored[0] == stored[1]) << "the two roads stored two projects";
  }
}

}  // namespace locked_choices_test

namespace locked_choices_test {

// A choice made in a dialog that opened another one (a standard, a layer's material, a model)
// belongs to both: the child's edit, agreed after a run, stores the opener's choice with it as
// the same road stores without results, and the opener's OK then stores what was typed in it
// and nothing more; refused, every byte and the results stay. The openers' own choices are
// made before the child opens; a value typed in the opener before that is its edit.
TEST_F(LockedChoices, AChildsEditStoresTheChoicesOfTheDialogsThatOpenedIt) {
  struct Road {
    std::string what;
    std::function<std::string(const std::string& path, bool results)> write;
    // The opener shown, its choice made (and a value typed), the child shown and edited.
    std::function<void()> steps;
    int child, child_ok, opener, opener_ok;
    // What the road stores, checked without results and with the unlock agreed.
    std::function<void()> stores = {};
    // What the opener draws from the input that the child's row draws again (none: {}).
    std::function<std::string()> drawn = {};
  };
  // The chosen line of a dialog's list, as it reads.
  const auto chosen_line = [](int dialog, int list) {
    return [=] {
      dialogs::WDialogSelect(dialog);
      int line = 0;
      services::FixedText<256> text = services::FixedText<256>::blank();
      dialogs::WDialogGetMenu(list, line, text.ref());
      return std::string(services::trimmed(text.view()));
    };
  };
  const auto run_project = [](Change change = {}) {
    return [=](const std::string& path, bool results) {
      return write_run_project(path, results, false, model::kUnitsSI, change);
    };
  };
  // Analysis Option over `stored`: standard `chosen`'s radio, Lmin typed when `lmin` is given,
  // the design code dialog of the chosen standard and its first factor typed as 0.77.
  const auto design_code = [](std::int32_t chosen, const char* lmin) {
    return [=] {
      constexpr std::array<int, 7> radios{options::working_load_design_approach_radio, options::aashto_radio,
                                          options::eurocode_7_uk_radio, options::eurocode_7_radio,
                                          options::australian_standard_2159_2009_radio,
                                          options::eurocode_7_singapore_national_radio,
                                          options::eurocode_7_malaysia_national_radio};
      click_menu(res::application::analysis_option);
      ASSERT_TRUE(shown(options::analysis_option_dialog));
      click_field(options::analysis_option_dialog, radios[static_cast<std::size_t>(chosen - 1)]);
      if (lmin != nullptr) retype(options::analysis_option_dialog, options::minimum_pile_length_lmin, lmin);
      press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
      ASSERT_TRUE(shown(input::design_dialog(chosen))) << "the chosen standard's dialog";
      retype(input::design_dialog(chosen), approach::partial_safety_factor_shaft, "0.77");
    };
  };
  constexpr std::array<int, 7> design_oks{approach::working_load_ok_button, approach::aashto_ok_button,
                                          approach::eurocode_uk_ok_button, approach::eurocode_others_ok_button,
                                          approach::as2159_ok_button, approach::eurocode_singapore_ok_button,
                                          approach::eurocode_malaysia_ok_button};
  std::vector<Road> roads;
  for (std::int32_t chosen = 1; chosen <= 7; ++chosen) {
    const std::int32_t stored = chosen == 5 ? 1 : 5;
    roads.push_back({"Analysis Option, standard " + std::to_string(chosen) + " over " + std::to_string(stored),
                     run_project([stored](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = stored; }),
                     design_code(chosen, nullptr), input::design_dialog(chosen),
                     design_oks[static_cast<std::size_t>(chosen - 1)], options::analysis_option_dialog,
                     options::analysis_option_ok_button, [chosen] {
                       EXPECT_EQ(project().DESIGNFACTORS.STANDARD, chosen);
                       if (chosen == 1) {
                         EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 0.77);
                       }
                     }});
  }
  roads.push_back({"Analysis Option, Lmin typed before Working Load's dialog opened",
                   run_project([](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = 5; }), design_code(1, "0.5"),
                   approach::working_load_dialog, approach::working_load_ok_button, options::analysis_option_dialog,
                   options::analysis_option_ok_button, [] {
                     EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 0.77);
                     EXPECT_EQ(project().ANALYSISOPTIONS.MINPILELENGTH, 0.5) << "the value typed in the opener";
                   }});
  roads.push_back({"Soil Layers, a layer's material chosen, then Advanced Input", run_project(),
                   [] {
                     ASSERT_NO_FATAL_FAILURE(open_advanced_input("API S"));
                     retype(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5");
                   },
                   approach::advanced_input_dialog, approach::advanced_input_ok_button, layers::soil_layers_dialog,
                   layers::soil_layers_ok_button, [] { EXPECT_EQ(project().SOILLAYERTABLE.LAYERMATERIAL[1], 2); }});
  roads.push_back({"Material Sets, a material renamed and its model chosen in its dialog",
                   [](const std::string& path, bool results) {
                     return input_dialog_steps::write_material_project(path, false, true, results,
                                                                       {{101, {17, 50, 2.5, 3, 25, 0, 0, 1.85}}});
                   },
                   [] {
                     ASSERT_NO_FATAL_FAILURE(open_material(
                         model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS));
                     ASSERT_NO_FATAL_FAILURE(
                         choose(materials::soil_material_dialog, materials::method_name_menu, method_line(104, false)));
                     retype(materials::soil_material_dialog, materials::total_unit_weight, "18.5");
                     retype(materials::soil_material_dialog, materials::material_name, "Material 101 X");
                     ASSERT_NO_FATAL_FAILURE(type_shown_fields());
                   },
                   materials::soil_material_dialog, materials::soil_material_ok_button, materials::material_sets_dialog,
                   materials::material_sets_ok_button, {},
                   chosen_line(materials::material_sets_dialog, materials::material_sets_list)});
  roads.push_back({"the CPT Manager, the testing top typed before CPT Option Setting opened",
                   [](const std::string& path, bool results) {
                     return input_dialog_steps::write_material_project(path, false, true, results, {});
                   },
                   [] {
                     click_menu(res::application::cpt_manager);
                     ASSERT_TRUE(shown(manager::cpt_manager_dialog));
                     retype(manager::cpt_manager_dialog, manager::top_distance, "1.25");
                     press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
                     ASSERT_TRUE(shown(manager::cpt_options_dialog));
                     retype(manager::cpt_options_dialog, manager::soil_unit_weight, "18.5");
                   },
                   manager::cpt_options_dialog, manager::cpt_options_ok_button, manager::cpt_manager_dialog,
                   manager::cpt_manager_ok_button, [] { EXPECT_EQ(project().CPTSTORE.TOPDISTANCE, 1.25); }});
  roads.push_back({"Pile Head Loads, the load typed before the settlement lengths opened", run_project(),
                   [] {
                     click_menu(res::application::pile_axial_load);
                     retype(options::pile_head_loads_dialog, options::axial_load, "321.5");
                     press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
                     ASSERT_TRUE(shown(options::settlement_lengths_dialog));
                     click_cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 1, 1);
                   },
                   options::settlement_lengths_dialog, options::settlement_lengths_ok_button,
                   options::pile_head_loads_dialog, options::pile_head_loads_ok_button,
                   [] { EXPECT_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 321.5); }});
  enum class Way { no_results, agreed, refused };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    std::vector<std::byte> free;
    for (const Way way : {Way::no_results, Way::agreed, Way::refused}) {
      SCOPED_TRACE(way == Way::no_results ? "without results"
                                          : (way == Way::agreed ? "after a run, the unlock agreed"
                                                                : "after a run, the unlock refused"));
      const bool results = way != Way::no_results;
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, r.write(at(results ? "locked.fdr" : "free.fdr"), results)));
      const std::vector<std::byte> before = project_bytes();
      const std::vector<std::string>& seen =
          answer_every_box(way == Way::refused ? platform::box_answer::cancel : platform::box_answer::ok);
      ASSERT_NO_FATAL_FAILURE(r.steps());
      const std::string opener_shows = dialogs::DialogReadBack(r.opener);
      const std::string opener_draws = r.drawn ? r.drawn() : std::string();
      press(r.child, r.child_ok);
      if (way == Way::refused) {
        // Refused, the opener draws what the input holds again (a list of names the child's
        // row redrew) and keeps what was typed and chosen in it; the child is filled again
        // from the input, so that its next end is untouched.
        EXPECT_TRUE(dialogs::DialogReadBack(r.opener) == opener_shows) << "the opener's fields changed";
        if (r.drawn) {
          EXPECT_EQ(r.drawn(), opener_draws) << "the opener shows the refused change";
        }
        if (shown(r.child)) press(r.child, r.child_ok);
      }
      EXPECT_FALSE(shown(r.child));
      press(r.opener, r.opener_ok);
      switch (way) {
        case Way::no_results:
          EXPECT_TRUE(seen.empty()) << seen.front();
          if (r.stores) r.stores();
          free = project_bytes();
          break;
        case Way::agreed:
          EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
          EXPECT_EQ(project().RESULTSFLAG, 0);
          if (r.stores) r.stores();
          EXPECT_TRUE(project_bytes() == free) << "the two roads stored two projects";
          break;
        case Way::refused:
          EXPECT_FALSE(seen.empty());
          EXPECT_TRUE(project_bytes() == before);
          EXPECT_EQ(project().RESULTSFLAG, 1);
          break;
      }
      for (const int dialog : {r.child, r.opener}) hide_if_shown(dialog);
    }
  }
}

}  // namespace locked_choices_test

namespace locked_choices_test {

// The run fixture's project with a user T-Z and a user Q-Z curve of three points for layer 1.
void user_curves(model::ProjectModel& p) {
  p.TZQZMODELTABLE.TZMODEL[1] = 9;
  p.TZQZMODELTABLE.QZMODEL[1] = 8;
  model::UserCurveTable& curves = p.USERCURVETABLE;
  curves.TZPOINTS[1] = 3;
  curves.QZPOINTS[1] = 3;
  // The second ratio as its text "0.25" reads, which that text typed back gives bit for bit.
  double second = 0.0;
  services::CStringToDoubleQuiet(second, "0.25");
  const double disp[] = {0.0, 0.02, 0.1}, ratio[] = {0.0, second, 1.0};
  for (int i = 1; i <= 3; ++i) {
    curves.TZDISP[1][i] = curves.QZDISP[1][i] = disp[i - 1];
    curves.TZRATIO[1][i] = curves.QZRATIO[1][i] = ratio[i - 1];
  }
}


// The user curve dialogs, each with the button of Advanced Input that opens it.
struct CurveDialog {
  const char* name;
  int button, dialog, grid, ok;
};
constexpr std::array<CurveDialog, 2> kCurveDialogs{
    CurveDialog{"T-Z", approach::edit_user_defined_tz_button, approach::user_tz_curves_dialog,
                approach::user_tz_curves_grid, approach::user_tz_curves_ok_button},
    CurveDialog{"Q-Z", approach::edit_user_defined_qz_button, approach::user_qz_curves_dialog,
                approach::user_qz_curves_grid, approach::user_qz_curves_ok_button}};

// The second point's ratio of a user curve dialog typed over.
void type_curve_ratio(int dialog, int grid, const char* typed) {
  type_in_cell(dialog, grid, 3, 2, std::string(16, '\b') + typed);
}

// The OK buttons of the design code dialogs, by standard.
constexpr std::array<int, 7> kDesignOks{approach::working_load_ok_button, approach::aashto_ok_button,
                                        approach::eurocode_uk_ok_button,  approach::eurocode_others_ok_button,
                                        approach::as2159_ok_button,       approach::eurocode_singapore_ok_button,
                                        approach::eurocode_malaysia_ok_button};

// A dialog and its OK.
struct Ended {
  int dialog, ok;
};

// A change refused in a dialog opened under the choices of the dialogs that opened it (a design
// code dialog under a standard chosen in Analysis Option; Advanced Input and a user curve dialog
// under a layer's material chosen in Soil Layers) leaves the dialog showing what it showed when
// it opened under those choices, not the refused text, so that its end without an edit is the
// Cancel it looks like; the same value typed again asks again, and agreed, stores the project
// the same road stores without results.
TEST_F(LockedChoices, ARefusedChildShowsWhatItsFillUnderTheChainsChoicesShows) {
  struct Road {
    std::string what;
    Change change;
    // The chain opened, its choices made, the child shown.
    std::function<void()> open;
    int child, child_ok;
    std::function<void()> edit;
    // The dialogs that opened the child, nearest first, each ended by OK after it.
    std::vector<Ended> openers;
    std::function<void()> stores = {};
  };
  constexpr std::array<int, 7> radios{options::working_load_design_approach_radio, options::aashto_radio,
                                      options::eurocode_7_uk_radio, options::eurocode_7_radio,
                                      options::australian_standard_2159_2009_radio,
                                      options::eurocode_7_singapore_national_radio,
                                      options::eurocode_7_malaysia_national_radio};
  std::vector<Road> roads;
  for (std::int32_t stored = 1; stored <= 7; ++stored) {
    for (std::int32_t chosen = 1; chosen <= 7; ++chosen) {
      if (chosen == stored) continue;
      const int child = input::design_dialog(chosen);
      roads.push_back(
          {"the design code dialog of standard " + std::to_string(chosen) + " chosen over " + std::to_string(stored),
           [stored](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = stored; },
           [=] {
             click_menu(res::application::analysis_option);
             click_field(options::analysis_option_dialog, radios[static_cast<std::size_t>(chosen - 1)]);
             press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
             ASSERT_TRUE(shown(child)) << "the chosen standard's dialog";
           },
           child, kDesignOks[static_cast<std::size_t>(chosen - 1)],
           [child] { retype(child, approach::partial_safety_factor_shaft, "0.77"); },
           {{options::analysis_option_dialog, options::analysis_option_ok_button}},
           [chosen] {
             EXPECT_EQ(project().DESIGNFACTORS.STANDARD, chosen);
             if (chosen == 1) {
               EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, 0.77);
             }
           }});
    }
  }
  const auto material_chosen = [](int curve_button) {
    return [curve_button] {
      ASSERT_NO_FATAL_FAILURE(open_advanced_input("API S"));
      if (curve_button != 0) press(approach::advanced_input_dialog, curve_button);
    };
  };
  const auto material_stored = [] { EXPECT_EQ(project().SOILLAYERTABLE.LAYERMATERIAL[1], 2); };
  roads.push_back({"Advanced Input under a layer's material chosen in Soil Layers", user_curves, material_chosen(0),
                   approach::advanced_input_dialog, approach::advanced_input_ok_button,
                   [] { retype(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5"); },
                   {{layers::soil_layers_dialog, layers::soil_layers_ok_button}}, material_stored});
  for (const CurveDialog& c : kCurveDialogs) {
    roads.push_back({std::string("the user ") + c.name + " curve under Advanced Input under a layer's material chosen",
                     user_curves, material_chosen(c.button), c.dialog, c.ok,
                     [c] { type_curve_ratio(c.dialog, c.grid, "0.45"); },
                     {{approach::advanced_input_dialog, approach::advanced_input_ok_button},
                      {layers::soil_layers_dialog, layers::soil_layers_ok_button}},
                     material_stored});
  }
  const auto put_away = [](const Road& r) {
    hide_if_shown(r.child);
    for (const Ended& opener : r.openers) hide_if_shown(opener.dialog);
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    // Without results: the typed value and the choices stored.
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_run_project(at("free.fdr"), false, false, model::kUnitsSI, r.change)));
    std::vector<std::string>& seen = answer_every_box(platform::box_answer::ok);
    ASSERT_NO_FATAL_FAILURE(r.open());
    r.edit();
    press(r.child, r.child_ok);
    for (const Ended& opener : r.openers) press(opener.dialog, opener.ok);
    EXPECT_TRUE(seen.empty()) << seen.front();
    r.stores();
    const std::vector<std::byte> free = project_bytes();
    put_away(r);
    // After a run: refused, the child shows its fill under the chain's choices again.
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_run_project(at("locked.fdr"), true, false, model::kUnitsSI, r.change)));
    const std::vector<std::byte> before = project_bytes();
    answer_every_box(platform::box_answer::cancel);
    ASSERT_NO_FATAL_FAILURE(r.open());
    const std::string filled = dialogs::DialogReadBack(r.child);
    r.edit();
    press(r.child, r.child_ok);
    EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
    EXPECT_TRUE(project_bytes() == before);
    ASSERT_TRUE(shown(r.child));
    EXPECT_TRUE(dialogs::DialogReadBack(r.child) == filled) << "the child shows the refused change";
    // Typed again: asked again; agreed, stored with the choices.
    answer_every_box(platform::box_answer::ok);
    r.edit();
    press(r.child, r.child_ok);
    EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
    EXPECT_FALSE(shown(r.child));
    for (const Ended& opener : r.openers) press(opener.dialog, opener.ok);
    EXPECT_EQ(project().RESULTSFLAG, 0);
    r.stores();
    EXPECT_TRUE(project_bytes() == free) << "the two roads stored two projects";
    put_away(r);
  }
}

}  // namespace locked_choices_test

namespace locked_choices_test {

// The run fixture's pile under two CPTs standing at 2.0, which is not layer 1's top, with user
// curves for layer 1; results flagged or not.
std::string write_ground_levels_project(const std::string& path, bool results) {
  auto p = cpt_test_project::two_cpt_project(model::kUnitsSI, 1, 20);
  user_curves(*p);
  EXPECT_NE(p->SOILLAYERTABLE.LAYERTOP[1], 2.0);
  for (int c = 1; c <= p->CPTSTORE.NUMCPT; ++c) p->CPTSTORE.CPTGROUNDLEVEL[c] = 2.0;
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

// Soil Layers, Advanced Input of layer 1 by its grid button, and its user T-Z or Q-Z curve
// dialog by `curve_button`.
void open_user_curve(int curve_button) {
  ASSERT_NO_FATAL_FAILURE(open_advanced_input());
  press(approach::advanced_input_dialog, curve_button);
}

// A change stored by a dialog another one opened (with the unlock agreed after a run), then
// the openers ended without an edit by OK, the close box or Escape: each opener's end is a
// Cancel, which runs no row and draws nothing, so that the project holds the child's change
// and nothing its openers would derive from what they show; every road stores the same file
// without results and with results flagged, and after Run Analysis what the child stored.
// Soil Layers' end would give the CPTs, standing at 2.0, the top of layer 1 as their ground
// level.
TEST_F(LockedChoices, AnOpenerEndedWithoutAnEditAfterItsChildStoredIsACancel) {
  using input_dialog_steps::End;
  struct Road {
    std::string what;
    // The openers and the child shown, and the child edited.
    std::function<void()> steps;
    int child, child_ok;
    // Nearest first.
    std::vector<Ended> openers;
    // What the child's end draws of what the openers' ends drew before: the tree names the
    // layers' T-Z and Q-Z models, the profile the layers' materials.
    bool builds_tree = false;
    bool draws_profile = false;
  };
  std::vector<Road> roads{
      {"Soil Layers, Advanced Input",
       [] {
         ASSERT_NO_FATAL_FAILURE(open_advanced_input());
         retype(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5");
       },
       approach::advanced_input_dialog, approach::advanced_input_ok_button,
       {{layers::soil_layers_dialog, layers::soil_layers_ok_button}}, true},
      {"Analysis Option, the stored standard's design code dialog",
       [] {
         click_menu(res::application::analysis_option);
         press(options::analysis_option_dialog, options::define_pile_capacity_design_button);
         const int child = input::design_dialog(project().DESIGNFACTORS.STANDARD);
         ASSERT_TRUE(shown(child));
         retype(child, approach::partial_safety_factor_shaft, "0.77");
       },
       0, 0, {{options::analysis_option_dialog, options::analysis_option_ok_button}}},
      {"Material Sets, the material its list shows first",
       [] {
         ASSERT_NO_FATAL_FAILURE(open_material(1));
         retype(materials::soil_material_dialog, materials::total_unit_weight, "18.5");
         ASSERT_NO_FATAL_FAILURE(type_shown_fields());
       },
       materials::soil_material_dialog, materials::soil_material_ok_button,
       {{materials::material_sets_dialog, materials::material_sets_ok_button}}, true, true},
      {"Pile Head Loads, the settlement lengths",
       [] {
         click_menu(res::application::pile_axial_load);
         press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
         ASSERT_TRUE(shown(options::settlement_lengths_dialog));
         click_cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 1, 1);
       },
       options::settlement_lengths_dialog, options::settlement_lengths_ok_button,
       {{options::pile_head_loads_dialog, options::pile_head_loads_ok_button}}},
      {"the CPT Manager, CPT Option Setting",
       [] {
         click_menu(res::application::cpt_manager);
         press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
         ASSERT_TRUE(shown(manager::cpt_options_dialog));
         retype(manager::cpt_options_dialog, manager::soil_unit_weight, "18.5");
       },
       manager::cpt_options_dialog, manager::cpt_options_ok_button,
       {{manager::cpt_manager_dialog, manager::cpt_manager_ok_button}}},
  };
  for (const CurveDialog& c : kCurveDialogs) {
    roads.push_back({std::string("Soil Layers, Advanced Input, the user ") + c.name + " curve",
                     [c] {
                       ASSERT_NO_FATAL_FAILURE(open_user_curve(c.button));
                       type_curve_ratio(c.dialog, c.grid, "0.45");
                     },
                     c.dialog, c.ok,
                     {{approach::advanced_input_dialog, approach::advanced_input_ok_button},
                      {layers::soil_layers_dialog, layers::soil_layers_ok_button}}});
  }
  for (const Road& r : roads) {
    for (const End how : {End::ok, End::close_box, End::escape}) {
      SCOPED_TRACE(testing::Message() << r.what << ", the openers ended by " << input_dialog_steps::end_name(how));
      std::vector<std::byte> free;
      // Without results; results flagged in the file; Run Analysis, its window closed.
      for (const int state : {0, 1, 2}) {
        constexpr const char* kStates[] = {"without results", "results flagged, the unlock agreed",
                                           "after Run Analysis, the unlock agreed"};
        SCOPED_TRACE(kStates[state]);
        const bool results = state != 0;
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_ground_levels_project(at("levels.fdr"), state == 1)));
        if (state == 2) {
          ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
          results::CLOSEOUTPUTWINDOW();
        }
        const std::vector<std::string>& seen = answer_every_box(platform::box_answer::ok);
        // The design code dialog is the stored standard's.
        const int child = r.child != 0 ? r.child : input::design_dialog(project().DESIGNFACTORS.STANDARD);
        const int child_ok =
            r.child != 0 ? r.child_ok : kDesignOks[static_cast<std::size_t>(project().DESIGNFACTORS.STANDARD - 1)];
        const std::vector<std::byte> opened = project_bytes();
        ASSERT_NO_FATAL_FAILURE(r.steps());
        main_window_test::forget_profile_and_tree();
        press(child, child_ok);
        EXPECT_FALSE(shown(child));
        EXPECT_FALSE(project_bytes() == opened) << "the child stored nothing";
        if (r.builds_tree) {
          EXPECT_TRUE(main_window_test::tree_built()) << "the child's end left the tree as it was";
        }
        if (r.draws_profile) {
          EXPECT_TRUE(profile_drawn()) << "the child's end left the profile as it was";
        }
        if (results) {
          EXPECT_TRUE(asks_unlock(seen)) << seen.size() << " boxes";
        } else {
          EXPECT_TRUE(seen.empty()) << seen.front();
        }
        EXPECT_EQ(project().RESULTSFLAG, 0);
        const std::vector<std::byte> child_stored = project_bytes();
        main_window_test::forget_profile_and_tree();
        for (const Ended& opener : r.openers) {
          input_dialog_steps::end_dialog(opener.dialog, how, opener.ok, 0);
          EXPECT_FALSE(shown(opener.dialog));
        }
        EXPECT_FALSE(main_window_test::tree_built()) << "an opener's end built the tree";
        EXPECT_FALSE(profile_drawn()) << "an opener's end drew the profile";
        for (int c = 1; c <= project().CPTSTORE.NUMCPT; ++c)
          EXPECT_EQ(project().CPTSTORE.CPTGROUNDLEVEL[c], 2.0) << "CPT " << c;
        EXPECT_TRUE(project_bytes() == child_stored) << "an opener's end stored";
        // A real run leaves writes of its own in the project: its road is judged by the openers'
        // ends alone.
        if (state == 0) free = project_bytes();
        if (state == 1) {
          EXPECT_TRUE(project_bytes() == free) << "the two states stored two projects";
        }
        hide_if_shown(child);
        for (const Ended& opener : r.openers) hide_if_shown(opener.dialog);
      }
    }
  }
}

// A curve point stored by Plot, which keeps the curve dialog up, then typed back as the dialog
// showed it when it opened, then OK: its OK stores what it shows, the point typed back. The
// Plot's change has the dialogs that opened the curve dialog remembered over it in a snapshot of
// their own: the one they shared with the curve dialog still holds the input it opened over,
// against which the point typed back is the edit it is.
TEST_F(LockedChoices, APointTypedBackAfterAPlotStoredItIsStored) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_ground_levels_project(at("curve.fdr"), false)));
  const std::vector<std::byte> opened = project_bytes();
  const std::vector<std::string>& seen = answer_every_box(platform::box_answer::ok);
  ASSERT_NO_FATAL_FAILURE(open_user_curve(approach::edit_user_defined_qz_button));
  type_curve_ratio(approach::user_qz_curves_dialog, approach::user_qz_curves_grid, "0.75");
  press(approach::user_qz_curves_dialog, approach::user_qz_curves_plot_button);
  ASSERT_FALSE(project_bytes() == opened) << "Plot stored nothing";
  type_curve_ratio(approach::user_qz_curves_dialog, approach::user_qz_curves_grid, "0.25");
  press(approach::user_qz_curves_dialog, approach::user_qz_curves_ok_button);
  EXPECT_FALSE(shown(approach::user_qz_curves_dialog));
  EXPECT_TRUE(project_bytes() == opened) << "the point typed back was dropped";
  EXPECT_TRUE(seen.empty()) << seen.front();
  for (const int dialog : {approach::user_qz_curves_dialog, approach::advanced_input_dialog, layers::soil_layers_dialog})
    hide_if_shown(dialog);
}

}  // namespace locked_choices_test

namespace locked_choices_test {

// An end its row refuses with a box of its own, after a run (results flagged: the input locked):
// Soil Layers holding a zero-thickness layer, with the water table typed (OK, the close box,
// Escape); the material dialog with its model menu one line down, whose values its OK refuses;
// and, as controls, the settlement lengths with none ticked and a crossing level typed then OK.
// Each end shows the row's box alone: no Unlock question, every byte and the results kept, the
// dialog still up showing what was typed (but the crossing, which its row puts back). Then, the
// refusal mended (Soil Layers' zero-thick layer deleted, which asks at Delete), the Unlock
// question comes once and the end stores.
TEST_F(LockedChoices, AnEndItsRowRefusesAsksNothingAndKeepsTheResults) {
  using input_dialog_steps::End;
  using input_dialog_steps::end_dialog;
  using input_dialog_steps::end_name;
  const auto level_text = [](double level) { return std::to_string(level); };
  // The number the program reads the text of a level as.
  const auto level_text_number = [&level_text](double level) {
    double value = 0.0;
    services::CStringToDoubleQuiet(value, level_text(level));
    return value;
  };
  // A level typed into a cell of Soil Layers and left in edit, for the end to take.
  const auto type_level = [](int column, int row, const std::string& text) {
    click_cell(layers::soil_layers_dialog, layers::soil_layers_grid, column, row);
    pt::inject(layers::soil_layers_dialog,
               pt::at_cell(pt::type_into(layers::soil_layers_grid, std::string(16, '\b') + text), column, row));
    settle();
  };
  struct Road {
    std::string what;
    Change change;
    std::function<void()> edit;  // the dialog shown and edited
    int dialog, ok;
    std::vector<End> ends;
    std::string refusal;
    std::function<void()> mend;
    std::vector<int> parents = {};
    // Whether the dialog still shows what was typed or chosen (none: a crossing level, which its
    // row puts back).
    std::function<bool()> shows_typed = {};
  };
  int moved_line = 0;
  const auto shown_level = [](int column, int row) {
    dialogs::WDialogSelect(layers::soil_layers_dialog);
    double level = 0.0;
    grid::WGridGetCellDouble(layers::soil_layers_grid, column, row, level);
    return level;
  };
  const auto last_layer = [] { return project().SOILLAYERTABLE.NUMLAYERS; };
  const std::vector<Road> roads{
      {"Soil Layers, the last layer zero-thick, layer 1's bottom typed",
       [](model::ProjectModel& p) {
         auto& t = p.SOILLAYERTABLE;
         t.LAYERBOTTOM[t.NUMLAYERS] = t.LAYERTOP[t.NUMLAYERS];
         t.LAYERTHICKNESS[t.NUMLAYERS] = 0.0;
       },
       [&] {
         click_menu(res::application::soil_layers);
         ASSERT_TRUE(shown(layers::soil_layers_dialog));
         type_level(4, 1, level_text(project().SOILLAYERTABLE.LAYERBOTTOM[1] + 0.5));
       },
       layers::soil_layers_dialog, layers::soil_layers_ok_button, {End::ok, End::close_box, End::escape},
       "Soil layer with zero thickness is found.",
       [&] {
         click_cell(layers::soil_layers_dialog, layers::soil_layers_grid, 4, last_layer());
         press(layers::soil_layers_dialog, layers::soil_layers_delete_button);
       },
       {},
       [&] { return shown_level(4, 1) == level_text_number(project().SOILLAYERTABLE.LAYERBOTTOM[1] + 0.5); }},
      {"the material dialog, the clay's model one line down",
       {},
       [&] {
         ASSERT_NO_FATAL_FAILURE(open_material(run_support::kClay));
         dialogs::WDialogSelect(materials::soil_material_dialog);
         int line = 0;
         dialogs::WDialogGetMenu(materials::method_name_menu, line);
         const int lines = platform::item_count(dialogs::dialog_field(
             dialogs::dialog_window_by_id(materials::soil_material_dialog), materials::method_name_menu));
         moved_line = line < lines ? line + 1 : line - 1;
         ASSERT_NO_FATAL_FAILURE(choose(materials::soil_material_dialog, materials::method_name_menu, moved_line));
       },
       materials::soil_material_dialog, materials::soil_material_ok_button, {End::ok},
       "Soil unit weight must be greater than zero",
       [] {
         retype(materials::soil_material_dialog, materials::total_unit_weight, "18.5");
         type_shown_fields();
       },
       {materials::material_sets_dialog},
       [&] {
         dialogs::WDialogSelect(materials::soil_material_dialog);
         int line = 0;
         dialogs::WDialogGetMenu(materials::method_name_menu, line);
         return line == moved_line;
       }},
      {"the settlement lengths, the one ticked cleared",
       [](model::ProjectModel& p) {
         for (int i = 1; i <= p.ANALYSISOPTIONS.NUMPILELENGTHS; ++i) p.SETTLEMENTPILELENGTHS.SELECTED[i] = 0;
         p.SETTLEMENTPILELENGTHS.SELECTED[1] = 1;
       },
       [] {
         click_menu(res::application::pile_axial_load);
         press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
         ASSERT_TRUE(shown(options::settlement_lengths_dialog));
         click_cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 1, 1);
       },
       options::settlement_lengths_dialog, options::settlement_lengths_ok_button, {End::ok},
       "The total number of selected pile lengths for settlement analysis cannot be 0.",
       [] { click_cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 1, 2); },
       {options::pile_head_loads_dialog},
       [] {
         dialogs::WDialogSelect(options::settlement_lengths_dialog);
         int ticked = 1;
         grid::WGridGetCellCheckBox(options::settlement_lengths_grid, 1, 1, ticked);
         return ticked == 0;
       }},
      {"Soil Layers, layer 2's bottom typed above its top",
       {},
       [&] {
         click_menu(res::application::soil_layers);
         ASSERT_TRUE(shown(layers::soil_layers_dialog));
         type_level(4, 2, level_text(project().SOILLAYERTABLE.LAYERTOP[2] + 1.0));
       },
       layers::soil_layers_dialog, layers::soil_layers_ok_button, {End::ok},
       "The bottom level of soil layer 2 must lie",
       // The crossing put back, another value typed.
       [] { retype(layers::soil_layers_dialog, layers::water_table_depth, "4.5"); }},
  };
  for (const Road& r : roads) {
    for (const End how : r.ends) {
      SCOPED_TRACE(testing::Message() << r.what << ", ended by " << end_name(how));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
          0, write_run_project(at("refused.fdr"), true, false, model::kUnitsSI, r.change)));
      ASSERT_EQ(project().RESULTSFLAG, 1);
      const std::vector<std::byte> before = project_bytes();
      const std::vector<std::string>& seen = answer_every_box(platform::box_answer::ok);
      ASSERT_NO_FATAL_FAILURE(r.edit());
      ASSERT_TRUE(seen.empty()) << seen.front();
      end_dialog(r.dialog, how, r.ok, 0);
      settle();
      EXPECT_EQ(seen.size(), 1U) << "the row's box alone";
      if (!seen.empty()) {
        EXPECT_NE(seen.front().find(r.refusal), std::string::npos) << seen.front();
      }
      EXPECT_TRUE(shown(r.dialog)) << "the refused end closed the dialog";
      if (r.shows_typed) {
        EXPECT_TRUE(r.shows_typed()) << "the dialog lost what was typed or chosen";
      }
      EXPECT_EQ(project().RESULTSFLAG, 1);
      EXPECT_TRUE(project_bytes() == before) << "the refused end changed the project";
      ASSERT_NO_FATAL_FAILURE(r.mend());
      press(r.dialog, r.ok);
      settle();
      EXPECT_EQ(seen.size(), 2U);
      if (seen.size() == 2) {
        EXPECT_TRUE(seen.back().starts_with(kUnlockQuestion)) << seen.back();
      }
      EXPECT_FALSE(shown(r.dialog));
      EXPECT_EQ(project().RESULTSFLAG, 0);
      EXPECT_FALSE(project_bytes() == before) << "the mended end stored nothing";
      hide_if_shown(r.dialog);
      for (const int parent : r.parents) hide_if_shown(parent);
      pt::reset_dialog_responders();
    }
  }
}

}  // namespace locked_choices_test

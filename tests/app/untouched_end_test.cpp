// An input dialog ended without an edit, as a user meets it: whatever its fill shows that the
// project does not hold (a material's slots its layout leaves out or shows as presets, a value
// outside a field's range, a driven-pile section shown converted under a bored pile, a name
// another material has, downdrag limits the dialog does not show, a stored -0), and whatever
// the user typed back exactly as the dialog shows it, its OK, Apply then OK, close box or Escape
// keeps every byte of the project and asks nothing: without results, after Run Analysis with
// the results window open, and once that window is closed. An end after a real edit stores, and
// after an edit applied it stores what the same end alone stores.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_state.h"
#include "capacity/cpt_interpretation.h"
#include "cpt_plot/plot_data.h"
#include "cpt_test_project.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/read_back.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "example_project.h"
#include "grid/api.h"
#include "input/material_layouts.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/input_ranges.h"
#include "model/material_codes.h"
#include "model/project_file_write.h"
#include "model/unit_conversion.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace untouched_end_test {

namespace pt = platform::testing;
namespace materials = res::input_materials;
namespace sections = res::input_sections;
namespace layers = res::input_layers;
namespace options = res::input_options;
namespace manager = res::cpt_manager;
namespace approach = res::input_approach;
using input_dialog_steps::choose_line;
using input_dialog_steps::End;
using input_dialog_steps::end_dialog;
using input_dialog_steps::end_name;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::kEnds;
using input_dialog_steps::Material;
using input_dialog_steps::press;
using input_dialog_steps::project;
using input_dialog_steps::project_bytes;
using input_dialog_steps::retype;
using input_dialog_steps::shown;
using main_window_test::click_menu;
using main_window_test::settle;

// The states a dialog is met in: the project as opened, without results; after Run Analysis
// with the results window the run opened; that window closed.
enum class State { no_results, window_open, window_closed };
constexpr const char* kStateNames[] = {"no results", "after a run, the results window open",
                                       "after a run, the results window closed"};

// What an untouched end keeps.
struct Kept {
  std::vector<std::byte> bytes = project_bytes();
  model::TzModulusKinds kinds = model::remembered_tz_modulus_kinds(project());
  std::int32_t results = project().RESULTSFLAG;
  bool window_open = results::output_window_open();
};

bool same_kinds(const model::TzModulusKinds& a, const model::TzModulusKinds& b) {
  for (int layer = 1; layer <= model::kMaxLayers; ++layer)
    if (a[layer] != b[layer]) return false;
  return true;
}

// After an end without an edit: no box, the dialog gone, the project's bytes, moduli kinds and
// results as they were. Then the dialog and the ones its opening left up are put away. False
// when the project changed (a case after it would start from the change).
bool expect_kept(const Kept& kept, int dialog, const std::vector<int>& parents) {
  EXPECT_TRUE(pt::message_boxes_seen().empty())
      << pt::message_boxes_seen().size() << " boxes, the first: " << pt::message_boxes_seen().front().text;
  EXPECT_FALSE(shown(dialog));
  EXPECT_TRUE(project_bytes() == kept.bytes) << "the project changed";
  EXPECT_TRUE(same_kinds(model::remembered_tz_modulus_kinds(project()), kept.kinds)) << "the moduli kinds changed";
  EXPECT_EQ(project().RESULTSFLAG, kept.results);
  EXPECT_EQ(results::output_window_open(), kept.window_open);
  hide_if_shown(dialog);
  for (const int parent : parents) hide_if_shown(parent);
  pt::reset_dialog_responders();
  return project_bytes() == kept.bytes;
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The text a number field or a grid cell shows.
std::string field_text(int dialog, int field) {
  return trimmed(platform::text(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field)));
}
std::string cell_text(int dialog, int grid, int column, int row) {
  dialogs::WDialogSelect(dialog);
  services::FixedText<64> text = services::FixedText<64>::blank();
  grid::WGridGetCellString(grid, column, row, text.ref());
  return trimmed(std::string(text.view()));
}

// Typing into a grid cell: a click on it, its text deleted, `text` typed.
void type_in_cell(int dialog, int grid, int column, int row, const std::string& text) {
  for (int i = 0; i < 3; ++i) platform::pump(false);
  pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text), column, row));
  settle();
}

// The example project as built for the examples folder, changed by `change`, written to `path`.
std::string write_example(const std::string& path, const std::function<void(model::ProjectModel&)>& change = {}) {
  auto p = fundara_example::example_project();
  if (change) change(*p);
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

// A value put into the project in memory for one case (after the state's run, which meets its
// own input check first), and what takes it out again.
using Undo = std::function<void()>;
using Put = std::function<Undo()>;

// The record `member` of the project changed by `change`; the undo puts the record back.
template <class Record, class Change>
Put changing(Record model::ProjectModel::*member, Change change) {
  return [member, change]() -> Undo {
    Record& record = project().*member;
    const Record kept = record;
    change(record);
    return [member, kept] { project().*member = kept; };
  };
}

// The settlement lengths 1 to `count` ticked, the others not.
Put lengths_ticked(int count) {
  return changing(&model::ProjectModel::SETTLEMENTPILELENGTHS, [count](model::SettlementPileLengths& l) {
    l.SELECTED.fill(0);
    for (int i = 1; i <= count; ++i) l.SELECTED[i] = 1;
  });
}

// Pile Axial Load for Settlement, then its lengths button: the settlement lengths dialog.
void open_settlement_lengths() {
  click_menu(res::application::pile_axial_load);
  press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
}

// Material Sets' material `previous` + 1 opened by Edit just after material `previous` was shown
// and ended by OK: the earlier one's values stay in the fields.
void edit_after(int previous) {
  ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, previous));
  press(materials::material_sets_dialog, materials::material_sets_edit_button);
  press(materials::soil_material_dialog, materials::soil_material_ok_button);
  ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, previous + 1));
  press(materials::material_sets_dialog, materials::material_sets_edit_button);
  ASSERT_TRUE(shown(materials::soil_material_dialog));
}

// `file` copied to `road_file` (a run writes its results into the file it opened) and opened, run
// with the results window closed after when `after_run`; the next boxes answered OK.
void open_road(const std::string& file, const std::string& road_file, bool after_run) {
  std::filesystem::copy_file(file, road_file, std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, road_file));
  if (after_run) {
    input_dialog_steps::run_analysis();
    results::CLOSEOUTPUTWINDOW();
  }
  pt::reset_dialog_responders();
  for (int box = 0; box < 4; ++box) pt::answer_message_box(platform::box_answer::ok);
}

class UntouchedEnd : public input_dialog_steps::ProgramWindowTest {
 protected:
  // Opens `file`, then `after_open`, and runs `cases` in each state; the analysis runs once.
  static void in_each_state(const std::string& file, const std::function<void(State)>& cases,
                            const std::function<void()>& after_open = {}) {
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    if (after_open) after_open();
    for (const State state : {State::no_results, State::window_open, State::window_closed}) {
      if (state == State::window_open) {
        ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
      }
      if (state == State::window_closed) results::CLOSEOUTPUTWINDOW();
      SCOPED_TRACE(kStateNames[static_cast<int>(state)]);
      cases(state);
    }
  }
};

// The material dialog over every rock model and the soil models whose layouts leave slots out,
// fix them or show presets, with eight non-zero slots, and one of each layout with every slot
// its model does not check negative (outside every field's range), each dialog shown just
// after the previous material's, which leaves its values in the fields: it shows the material's
// own slots, and ended without an edit it keeps them all. Among them an ICP sand whose qc rate the chosen CPT hides holding -41 after an API
// clay with a rate of 1.85, an API clay's Su rate of -2 after the API sand, a general rock's
// slot 7 of -3.5, a Rowe rock holding no beta and Ncr (shown as the usual 0.5 and 2.5) and an
// API clay holding -0 as its Su rate.
TEST_F(UntouchedEnd, AMaterialEndedWithoutAnEditKeepsEverySlot) {
  struct Project {
    const char* what;
    bool bored;
    bool cpt;
    std::vector<Material> materials;
  };
  const Material rock{0, {22, 25000, 0.35, 0.5, 4.5, 0.8, 3.5, 12}};
  const auto with_model = [](Material m, std::int32_t model) {
    m.model = model;
    return m;
  };
  // A material with every slot its model's own checks leave free negated, outside every
  // field's range (a checked one is refused by OK, untouched or not).
  const auto negated = [](Material m) {
    for (int slot = 1; slot <= 8; ++slot)
      if (model::material_param_check(m.model, slot) == nullptr) m.slots[static_cast<std::size_t>(slot - 1)] *= -1;
    return m;
  };
  std::vector<Material> rocks;
  for (std::int32_t model = 241; model <= 247; ++model) {
    rocks.push_back(with_model(rock, model));
    // One of each layout negated.
    if (model != 246) rocks.push_back(negated(with_model(rock, model)));
  }
  rocks.push_back({241, {22, 25000, 0.35, 0, 0, 0.8, 3.5, 12}});
  const std::vector<Project> projects{
      {"driven piles",
       false,
       false,
       {{101, {17.5, 45, 3, 4, 5, 6, 7, 2.5}},
        negated({101, {17.5, 45, 3, 4, 5, 6, 7, 2.5}}),
        {102, {17.5, 45, 3, 4, 5, 6, 7, 2.5}},
        {103, {18, 50, 3, 4, 5, 6, 7, 2}},
        negated({103, {18, 50, 3, 4, 5, 6, 7, 2}}),
        {121, {19, 30, 0.8, 20, 81.3, 4800, 7, 8}},
        {101, {17, 40, 3, 4, 5, 6, 7, -2}},
        {122, {19, 30, 0.8, 20, 81.3, 4800, 7, 8}},
        negated({122, {19, 30, 0.8, 20, 81.3, 4800, 7, 8}}),
        {124, {19.4, 7250, 32, 4, 5, 6, 7, 410}},
        negated({124, {19.4, 7250, 32, 4, 5, 6, 7, 410}}),
        {141, {22, 5000, 150, 0.5, 0.001, 6, 3.5, 10}},
        {141, {22, 5000, 150, 0.5, 0.001, 6, -3.5, 10}},
        negated({141, {22, 5000, 150, 0.5, 0.001, 6, 3.5, 10}}),
        {101, {17, 40, 3, 4, 5, 6, 7, -0.0}}}},
      {"driven piles, a CPT chosen",
       false,
       true,
       {{101, {17, 40, 3, 4, 5, 6, 7, 1.85}},
        {124, {19.4, 7250, 32, 4, 5, 6, 7, -41}},
        {124, {19.4, 7250, 32, 4, 5, 6, 7, 410}},
        negated({124, {19.4, 7250, 32, 4, 5, 6, 7, 410}})}},
      {"bored piles",
       true,
       false,
       [&] {
         std::vector<Material> all{{201, {17, 40, 3, 4, 5, 6, 7, 2}},
                                   negated({201, {17, 40, 3, 4, 5, 6, 7, 2}}),
                                   {221, {19, 32, 3, 4, 5, 6, 7, 8}},
                                   negated({221, {19, 32, 3, 4, 5, 6, 7, 8}}),
                                   {222, {19, 32, 3, 4, 5, 6, 7, 8}},
                                   {223, {19, 32, 3, 4, 5, 6, 7, 8}}};
         all.insert(all.end(), rocks.begin(), rocks.end());
         return all;
       }()},
  };
  for (const Project& p : projects) {
    SCOPED_TRACE(p.what);
    const std::string file =
        input_dialog_steps::write_material_project(at("materials.fdr"), p.bored, p.cpt, false, p.materials);
    const auto cases = [&](State) {
      const model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
      const int first = set.NUMMATERIALS - static_cast<int>(p.materials.size());
      click_menu(res::application::soil_materials);
      ASSERT_TRUE(shown(materials::material_sets_dialog));
      for (int m = first; m < set.NUMMATERIALS; ++m) {
        const Material& material = p.materials[static_cast<std::size_t>(m - first)];
        for (const End how : kEnds) {
          SCOPED_TRACE(testing::Message() << "material " << m + 1 << ", model " << material.model << ", slot 8 "
                                          << material.slots[7] << ", ended by " << end_name(how));
          const Kept kept;
          input_dialog_steps::refuse_questions();
          ASSERT_NO_FATAL_FAILURE(edit_after(m));
          // Every row that shows a slot shows the material's own, in range or not, hidden or not.
          for (const input::LayoutRow& row : input::material_layout(material.model)->rows) {
            const double slot = material.slots[static_cast<std::size_t>(row.slot - 1)];
            if (row.shows == input::Shows::preset || (row.shows == input::Shows::slot_or_preset && slot == 0.0))
              continue;
            dialogs::WDialogSelect(materials::soil_material_dialog);
            // Read into a NaN, which no number equals: the field's own number, sign and all.
            double value = std::nan("");
            dialogs::WDialogGetDouble(row.field, value);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(slot))
                << "field " << row.field << " shows " << value << " for slot " << row.slot << " holding " << slot;
          }
          end_dialog(materials::soil_material_dialog, how, materials::soil_material_ok_button,
                     materials::soil_material_apply_button);
          expect_kept(kept, materials::soil_material_dialog, {});
        }
      }
      hide_if_shown(materials::material_sets_dialog);
    };
    in_each_state(file, cases);
  }
}

// An edited material (its name retyped) stores what its dialog shows, and the rows its layout
// hides keep the material's own slots, unchecked: a general rock's slot 7 of -3.5 and an ICP
// sand's qc rate of -41 under a chosen CPT are neither refused nor replaced.
TEST_F(UntouchedEnd, AnEditedMaterialKeepsTheSlotsItsLayoutHides) {
  struct Case {
    const char* what;
    bool cpt;
    Material material;
    int slot;
  };
  const std::vector<Case> cases{
      {"a general rock", false, {141, {22, 5000, 150, 0.5, 0.001, 0, -3.5, 10}}, 7},
      {"an ICP sand, a CPT chosen", true, {124, {19.4, 7250, 32, 0, 0, 0, 0, -41}}, 8},
  };
  for (const Case& c : cases) {
    for (const bool by_apply : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (by_apply ? ", Apply then OK" : ", OK"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
          0, input_dialog_steps::write_material_project(at("edited.fdr"), false, c.cpt, false, {c.material})));
      const int m = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS;
      click_menu(res::application::soil_materials);
      // The SPT material's dialog first, which leaves its values in the fields.
      ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m - 1));
      press(materials::material_sets_dialog, materials::material_sets_edit_button);
      press(materials::soil_material_dialog, materials::soil_material_ok_button);
      ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
      press(materials::material_sets_dialog, materials::material_sets_edit_button);
      retype(materials::soil_material_dialog, materials::material_name, "Renamed");
      pt::reset_dialog_responders();
      end_dialog(materials::soil_material_dialog, by_apply ? End::apply_then_ok : End::ok,
                 materials::soil_material_ok_button, materials::soil_material_apply_button);
      EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
      EXPECT_FALSE(shown(materials::soil_material_dialog));
      const model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
      EXPECT_EQ(set.MATERIALNAME[m].trimmed(), "Renamed");
      EXPECT_EQ(set.MATERIALPARAMS[m][c.slot], c.material.slots[static_cast<std::size_t>(c.slot - 1)]);
      hide_if_shown(materials::soil_material_dialog);
      hide_if_shown(materials::material_sets_dialog);
    }
  }
}

// The line a menu of the material dialog shows, and how many lines it has.
int material_menu_line(int menu) {
  dialogs::WDialogSelect(materials::soil_material_dialog);
  int line = 0;
  dialogs::WDialogGetMenu(menu, line);
  return line;
}
int material_menu_lines(int menu) {
  return platform::item_count(
      dialogs::dialog_field(dialogs::dialog_window_by_id(materials::soil_material_dialog), menu));
}

// A material's soil type or model moved one line away and back, or two, nothing typed: the
// material is again the one the dialog showed, its soil type, model and slots, so each end is a
// Cancel: no box, no question, every byte and the results kept, in each state. Both menus with
// every end one line away and one end (in turn) two lines away, on each soil type's first model,
// the null material, a model the lists do not know (shown as its soil type's first) and a soil
// type they do not know (shown as the null material); the model menu of every other model of
// both pile types' lists once, the end and the distance in turn. Each material is shown just
// after another, whose values stay in the fields its layout leaves out. Controls: a real change
// of the model stores the next model's zeros (without results at once), which the end refuses,
// and the refusal's Cancel gives back the material as shown.
TEST_F(UntouchedEnd, AMaterialMenuMovedAwayAndBackIsNoEdit) {
  // Slots that some fields of every layout show, left alone by no check.
  const input_dialog_steps::Slots slots{19, 30, 0.8, 20, 25, 0.5, 7, 2};
  struct Road {
    int menu, lines;
    End how;
  };
  for (const bool bored : {false, true}) {
    SCOPED_TRACE(bored ? "bored piles" : "driven piles");
    const std::int32_t pile_type = bored ? model::kBoredPile : model::kDrivenPile;
    // The materials, each with its roads.
    std::vector<Material> all;
    std::vector<std::vector<Road>> roads;
    const auto every_road = [] {
      std::vector<Road> every;
      for (const int menu : {materials::material_type_menu, materials::method_name_menu}) {
        for (const End how : kEnds) every.push_back({menu, 1, how});
        every.push_back({menu, 2, kEnds[every.size() % kEnds.size()]});
      }
      return every;
    };
    all.push_back({model::kNullMaterial, slots});
    roads.push_back(every_road());
    for (const std::int32_t soil_type : {model::kSoilGranular, model::kSoilCohesive, model::kSoilRock}) {
      const int lines = static_cast<int>(model::method_list(soil_type, pile_type).size());
      for (int line = 1; line <= lines; ++line) {
        std::int32_t number = 0;
        model::GETMODELNUMFROMMENUNUM(line, number, soil_type, pile_type);
        all.push_back({number, slots});
        const std::size_t turn = all.size();
        roads.push_back(line == 1 ? every_road()
                                  : std::vector<Road>{{materials::method_name_menu, 1 + static_cast<int>(turn % 2),
                                                       kEnds[turn % kEnds.size()]}});
      }
    }
    // Made a model and a soil type the lists do not know once the file is open.
    all.push_back({bored ? 201 : 101, slots});
    roads.push_back(every_road());
    all.push_back({bored ? 221 : 121, slots});
    roads.push_back(every_road());
    const std::string file = input_dialog_steps::write_material_project(at("menus.fdr"), bored, false, false, all);
    const auto unknown = [] {
      model::MaterialSet& set = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE);
      set.MODELNUMBER[set.NUMMATERIALS - 1] = 555;
      set.MATERIALSOILTYPE[set.NUMMATERIALS] = 9;
    };
    const auto cases = [&](State state) {
      const model::MaterialSet& set = model::material_set(project(), pile_type);
      const int first = set.NUMMATERIALS - static_cast<int>(all.size());
      click_menu(res::application::soil_materials);
      ASSERT_TRUE(shown(materials::material_sets_dialog));
      for (int m = first; m < set.NUMMATERIALS; ++m) {
        for (const Road& road : roads[static_cast<std::size_t>(m - first)]) {
          SCOPED_TRACE(testing::Message() << "material " << m + 1 << " (model " << set.MODELNUMBER[m + 1]
                                          << ", soil type " << set.MATERIALSOILTYPE[m + 1] << "), the "
                                          << (road.menu == materials::material_type_menu ? "soil type" : "model")
                                          << " menu " << road.lines << " line(s) away and back, ended by "
                                          << end_name(road.how));
          const Kept kept;
          input_dialog_steps::refuse_questions();
          ASSERT_NO_FATAL_FAILURE(edit_after(m));
          const int at = material_menu_line(road.menu);
          const int away = at + road.lines <= material_menu_lines(road.menu) ? at + road.lines : at - road.lines;
          if (away < 1) {
            hide_if_shown(materials::soil_material_dialog);
            continue;
          }
          input_dialog_steps::pick_line(materials::soil_material_dialog, road.menu, away);
          settle();
          input_dialog_steps::pick_line(materials::soil_material_dialog, road.menu, at);
          settle();
          end_dialog(materials::soil_material_dialog, road.how, materials::soil_material_ok_button,
                     materials::soil_material_apply_button);
          if (!expect_kept(kept, materials::soil_material_dialog, {})) return;
        }
      }
      // The controls, on the API clay or FHWA clay.
      SCOPED_TRACE("a real change of the model");
      const Kept kept;
      input_dialog_steps::refuse_questions();
      int clay = first + 1;
      while (set.MODELNUMBER[clay] != (bored ? 201 : 101)) ++clay;
      ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, clay));
      press(materials::material_sets_dialog, materials::material_sets_edit_button);
      input_dialog_steps::pick_line(materials::soil_material_dialog, materials::method_name_menu, 2);
      settle();
      if (state == State::no_results) {
        std::int32_t second = 0;
        model::GETMODELNUMFROMMENUNUM(2, second, model::kSoilCohesive, pile_type);
        EXPECT_EQ(set.MODELNUMBER[clay], second);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(set.MATERIALPARAMS[clay][k], 0.0) << "slot " << k;
      }
      press(materials::soil_material_dialog, materials::soil_material_ok_button);
      ASSERT_EQ(pt::message_boxes_seen().size(), 1u);
      EXPECT_TRUE(pt::message_boxes_seen().front().text.starts_with("Soil unit weight must be greater than zero"))
          << pt::message_boxes_seen().front().text;
      input_dialog_steps::refuse_questions();
      expect_kept(kept, materials::soil_material_dialog, {materials::material_sets_dialog});
    };
    in_each_state(file, cases, unknown);
  }
}

// A unit weight typed and applied, then the model moved one line away and back: the material is
// what Apply stored, so each end stores and asks what the same end right after the Apply does,
// without results and after a run with the unlock agreed at the Apply. With the unlock refused at
// the Apply, the way back gives the material the project still holds, not the refused one.
TEST_F(UntouchedEnd, AMaterialMenuMovedBackAfterAnApplyGivesBackWhatApplyStored) {
  const std::string file = input_dialog_steps::write_material_project(at("applied.fdr"), false, false, false,
                                                                      {{101, {17, 40, 3, 4, 5, 6, 7, 2}}});
  const std::string road_file = at("road.fdr");
  struct Outcome {
    std::vector<std::byte> bytes;
    std::size_t boxes = 0;
    bool shown = true;
  };
  enum class Mode { no_results, agreed, refused };
  for (const Mode mode : {Mode::no_results, Mode::agreed, Mode::refused}) {
    const bool after_run = mode != Mode::no_results;
    for (const End how : kEnds) {
      SCOPED_TRACE(testing::Message() << (mode == Mode::no_results ? "no results"
                                          : mode == Mode::agreed   ? "after a run, the unlock agreed"
                                                                   : "after a run, the unlock refused")
                                      << ", ended by " << end_name(how));
      const auto road = [&](bool away_and_back) {
        open_road(file, road_file, after_run);
        if (mode == Mode::refused) input_dialog_steps::refuse_questions();
        click_menu(res::application::soil_materials);
        const int m = model::material_set(project(), model::kDrivenPile).NUMMATERIALS;
        choose_line(materials::material_sets_dialog, materials::material_sets_list, m);
        press(materials::material_sets_dialog, materials::material_sets_edit_button);
        retype(materials::soil_material_dialog, materials::total_unit_weight, "18.25");
        press(materials::soil_material_dialog, materials::soil_material_apply_button);
        EXPECT_EQ(pt::message_boxes_seen().size(), after_run ? 1u : 0u);
        EXPECT_EQ(model::material_set(project(), model::kDrivenPile).MATERIALPARAMS[m][1],
                  mode == Mode::refused ? 17.0 : 18.25);
        if (away_and_back) {
          // Each move settled: the first key after Apply also reports the focus come to the menu.
          input_dialog_steps::pick_line(materials::soil_material_dialog, materials::method_name_menu, 2);
          settle();
          input_dialog_steps::pick_line(materials::soil_material_dialog, materials::method_name_menu, 1);
          settle();
        }
        end_dialog(materials::soil_material_dialog, how, materials::soil_material_ok_button,
                   materials::soil_material_apply_button);
        settle();
        Outcome out{project_bytes(), pt::message_boxes_seen().size(), shown(materials::soil_material_dialog)};
        hide_if_shown(materials::soil_material_dialog);
        hide_if_shown(materials::material_sets_dialog);
        pt::reset_dialog_responders();
        return out;
      };
      const Outcome straight = road(false);
      EXPECT_FALSE(straight.shown);
      const Outcome back = road(true);
      EXPECT_FALSE(back.shown);
      EXPECT_EQ(back.boxes, straight.boxes);
      EXPECT_TRUE(back.bytes == straight.bytes) << "the way back stored another material";
    }
  }
}

// A number field or grid cell typed back exactly as the dialog shows it (a converted or rounded
// value) is the number stored: left by Enter, by Tab, or in place to a click on OK, Apply, the
// close box or Escape; a cell committed by Enter, left by Tab and clicked again, or left with its
// editor open. Also edited, typed back as shown, then applied and ended. On the example (the
// pipe's outside diameter 0.6100, the water table, a layer's bottom level -18.60) and on a
// project in English units with a CPT (Lmax, a material's unit weight, the water table, CPT
// Option Setting's soil unit weight and Nkt, a section's modulus, a layer's level).
TEST_F(UntouchedEnd, ANumberTypedBackAsShownKeepsTheNumberStored) {
  struct Row {
    const char* what;
    std::function<void()> open;
    int dialog, ok, apply;
    int field;
    int column = 0, row = 0;  // a cell of the grid `field` when set
    std::vector<int> parents = {};
  };
  const auto menu = [](int command) { return [command] { click_menu(command); }; };
  const auto material_dialog = [] {
    click_menu(res::application::soil_materials);
    ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, 1));
    press(materials::material_sets_dialog, materials::material_sets_edit_button);
  };
  const auto cpt_options = [] {
    click_menu(res::application::cpt_manager);
    press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
  };
  const Row pile_section{"Pile Sections' outside diameter", menu(res::application::pile_sections),
                         sections::pile_section_dialog, sections::pile_section_ok_button,
                         sections::pile_section_apply_button, sections::outside_diameter_d1};
  const Row water_table{"Soil Layers' water table", menu(res::application::soil_layers), layers::soil_layers_dialog,
                        layers::soil_layers_ok_button, layers::soil_layers_apply_button, layers::water_table_depth};
  const auto bottom_level = [&](int layer) {
    return Row{"Soil Layers' bottom level", menu(res::application::soil_layers), layers::soil_layers_dialog,
               layers::soil_layers_ok_button, layers::soil_layers_apply_button, layers::soil_layers_grid, 4, layer};
  };
  struct Project {
    const char* what;
    std::string file;
    std::vector<Row> rows;
  };
  const std::vector<Project> projects{
      {"the example", write_example(at("example.fdr")), {pile_section, water_table, bottom_level(2)}},
      {"English units with a CPT",
       [&] {
         auto p = cpt_test_project::two_cpt_project(model::kUnitsEnglish, 1, 40);
         EXPECT_TRUE(run_support::write_project(*p, at("english.fdr")));
         return at("english.fdr");
       }(),
       {{"Analysis Option's Lmax", menu(res::application::analysis_option), options::analysis_option_dialog,
         options::analysis_option_ok_button, options::analysis_option_apply_button, options::maximum_pile_length_lmax},
        {"a material's unit weight", material_dialog, materials::soil_material_dialog,
         materials::soil_material_ok_button, materials::soil_material_apply_button, materials::total_unit_weight, 0, 0,
         {materials::material_sets_dialog}},
        water_table,
        {"CPT Option Setting's soil unit weight", cpt_options, manager::cpt_options_dialog,
         manager::cpt_options_ok_button, manager::cpt_options_apply_button, manager::soil_unit_weight, 0, 0,
         {manager::cpt_manager_dialog}},
        {"CPT Option Setting's Nkt", cpt_options, manager::cpt_options_dialog, manager::cpt_options_ok_button,
         manager::cpt_options_apply_button, manager::cone_factor_nkt, 0, 0, {manager::cpt_manager_dialog}},
        {"Pile Sections' modulus", menu(res::application::pile_sections), sections::pile_section_dialog,
         sections::pile_section_ok_button, sections::pile_section_apply_button, sections::youngs_modulus_e},
        bottom_level(1)}},
  };
  // How the text typed back is left: Enter (in a field, the default OK ends the dialog; in a
  // cell, the editor commits), Tab (in a cell, then a click back on it), or in place.
  enum class Leave { enter, tab, in_place };
  constexpr const char* leave_names[] = {"Enter", "Tab", "in place"};
  for (const Project& p : projects) {
    SCOPED_TRACE(p.what);
    const auto cases = [&](State state) {
      for (const Row& r : p.rows) {
        const bool cell = r.column != 0;
        const auto shown_text = [&] {
          return cell ? cell_text(r.dialog, r.field, r.column, r.row) : field_text(r.dialog, r.field);
        };
        const auto type = [&](const std::string& text) {
          if (cell) {
            type_in_cell(r.dialog, r.field, r.column, r.row, text);
          } else {
            retype(r.dialog, r.field, text);
          }
        };
        const auto leave = [&](Leave how) {
          if (how == Leave::in_place) return;
          if (!cell) {
            pt::inject(r.dialog, pt::press_key(r.field, how == Leave::enter ? key_codes::kEnterKey : key_codes::kTabKey));
            if (how == Leave::enter) {
              main_window_test::dispatch_until_event(windows::kind::push_button, r.ok);
            } else {
              settle();
            }
            return;
          }
          pt::inject(r.dialog, pt::at_cell(pt::type_into(r.field, how == Leave::enter ? "\r" : "\t"), r.column, r.row));
          settle();
          if (how == Leave::tab) {
            pt::inject(r.dialog, pt::at_cell(pt::click(r.field), r.column, r.row));
            settle();
          }
        };
        for (const bool edited_first : {false, true}) {
          for (const Leave how : {Leave::enter, Leave::tab, Leave::in_place}) {
            // Enter in a field is the end itself; an edit is reverted in place (then applied).
            const bool enter_ends = how == Leave::enter && !cell;
            if (edited_first && (enter_ends || how != Leave::in_place)) continue;
            for (const End end : kEnds) {
              if (enter_ends && end != End::ok) continue;
              SCOPED_TRACE(testing::Message() << r.what << (edited_first ? ", edited then typed back" : ", typed back")
                                              << ", left by " << leave_names[static_cast<int>(how)] << ", ended by "
                                              << (enter_ends ? "Enter" : end_name(end)));
              const Kept kept;
              input_dialog_steps::refuse_questions();
              pt::reset_beep_count();
              r.open();
              ASSERT_TRUE(shown(r.dialog));
              const std::string as_shown = shown_text();
              ASSERT_FALSE(as_shown.empty());
              if (edited_first) {
                const std::string filled = dialogs::DialogReadBack(r.dialog);
                const std::string edit = std::to_string(std::stod(as_shown) * 1.01 + 0.5);
                // A field's edit is left by Tab; a cell's by a click on the cell below, so that
                // the cell typed back opens a fresh editor.
                if (cell) {
                  type(edit);
                  pt::inject(r.dialog, pt::at_cell(pt::click(r.field), r.column, r.row + 1));
                  settle();
                } else {
                  type(edit);
                  leave(Leave::tab);
                }
                EXPECT_NE(dialogs::DialogReadBack(r.dialog), filled) << "the edit did not take";
              }
              type(as_shown);
              leave(how);
              if (edited_first) press(r.dialog, r.apply);
              if (!enter_ends) end_dialog(r.dialog, end, r.ok, r.apply);
              EXPECT_EQ(pt::beep_count(), 0);
              // Changed without results, the project is opened again for the next case.
              if (!expect_kept(kept, r.dialog, r.parents) && state == State::no_results) {
                ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, p.file));
              }
            }
          }
        }
      }
    };
    in_each_state(p.file, cases);
  }
}

// Roads where a dialog's fill shows what the project does not hold, each ended without an edit
// in the three states: the project keeps what it holds (and every byte).
TEST_F(UntouchedEnd, AFillShowingWhatTheProjectDoesNotHoldStoresNothing) {
  struct Road {
    const char* what;
    std::function<std::string()> write;
    std::function<void()> after_open;
    std::function<void()> open;
    int dialog, ok, apply;
    std::vector<int> parents;
    std::function<bool()> holds;
  };
  const auto menu = [](int command) { return [command] { click_menu(command); }; };
  const auto driven_set = []() -> const model::MaterialSet& { return model::material_set(project(), model::kDrivenPile); };
  const std::vector<Road> roads{
      {"Pile Sections: a driven pipe section under a bored pile",
       [&] {
         run_support::RunProjectSpec spec;
         run_support::SectionSpec pipe;
         pipe.type = model::kSectionPipe;
         pipe.d1 = 0.610;
         pipe.d2 = 0.584;
         pipe.E = 2.0e8;
         spec.sections = {pipe};
         spec.N = 4;
         auto p = run_support::make_run_project(spec);
         EXPECT_TRUE(run_support::write_project(*p, at("pipe.fdr")));
         return at("pipe.fdr");
       },
       // Analysis Option: the pile type changed to bored.
       [] {
         click_menu(res::application::analysis_option);
         ASSERT_NO_FATAL_FAILURE(choose_line(options::analysis_option_dialog, options::pile_type_menu, 2));
         press(options::analysis_option_dialog, options::analysis_option_ok_button);
         ASSERT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, model::kBoredPile);
       },
       menu(res::application::pile_sections), sections::pile_section_dialog, sections::pile_section_ok_button,
       sections::pile_section_apply_button, {},
       [] { return project().PILESECTIONTABLE.SECTIONTYPE[1] == model::kSectionPipe; }},
      {"a material named as another",
       [&] {
         return write_example(at("names.fdr"), [](model::ProjectModel& p) {
           model::MaterialSet& set = model::material_set(p, model::kDrivenPile);
           set.MATERIALNAME[2] = set.MATERIALNAME[1];
         });
       },
       {},
       [] {
         click_menu(res::application::soil_materials);
         ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, 2));
         press(materials::material_sets_dialog, materials::material_sets_edit_button);
       },
       materials::soil_material_dialog, materials::soil_material_ok_button, materials::soil_material_apply_button,
       {materials::material_sets_dialog},
       [&] { return driven_set().MATERIALNAME[2].trimmed() == driven_set().MATERIALNAME[1].trimmed(); }},
      {"Downdrag Option: layer 2 unmarked with an fs-max of 0",
       [&] {
         return write_example(at("downdrag.fdr"), [](model::ProjectModel& p) { p.TZQZMODELTABLE.FSMAX[2] = 0.0; });
       },
       {}, menu(res::application::downdrag_option), layers::downdrag_option_dialog, layers::downdrag_option_ok_button,
       0, {}, [] { return project().TZQZMODELTABLE.FSMAX[2] == 0.0; }},
      {"Downdrag Option: layer 1 marked, keeping its fs-max and fb-max",
       [&] {
         return write_example(at("downdrag.fdr"), [](model::ProjectModel& p) {
           p.SOILLAYERTABLE.DOWNDRAGFLAG[1] = 1;
           p.SOILLAYERTABLE.DOWNDRAGLOAD[1] = 50.0;
           p.TZQZMODELTABLE.FSMAX[1] = 150.0;
           p.TZQZMODELTABLE.FBMAX[1] = 5000.0;
         });
       },
       {}, menu(res::application::downdrag_option), layers::downdrag_option_dialog, layers::downdrag_option_ok_button,
       0, {},
       [] { return project().TZQZMODELTABLE.FSMAX[1] == 150.0 && project().TZQZMODELTABLE.FBMAX[1] == 5000.0; }},
      {"the settlement lengths: a Fleming Ms of -0",
       [&] {
         return write_example(at("fleming.fdr"), [](model::ProjectModel& p) {
           p.SETTLEMENTPILELENGTHS.FLEMINGMS[10] = -0.0;
           p.SETTLEMENTPILELENGTHS.FLEMINGMS[20] = -0.0;
         });
       },
       {},
       [] {
         click_menu(res::application::pile_axial_load);
         press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
       },
       options::settlement_lengths_dialog, options::settlement_lengths_ok_button,
       options::settlement_lengths_apply_button, {options::pile_head_loads_dialog},
       [] {
         return std::signbit(project().SETTLEMENTPILELENGTHS.FLEMINGMS[10]) &&
                std::signbit(project().SETTLEMENTPILELENGTHS.FLEMINGMS[20]);
       }},
      {"Advanced Input of the rock's explicit T-Z model 8, in English units",
       [&] {
         run_support::RunProjectSpec spec;
         spec.sections = {run_support::SectionSpec{}};
         spec.N = 4;
         spec.units = model::kUnitsEnglish;
         spec.in_si = [](model::ProjectModel& p) { p.TZQZMODELTABLE.TZMODEL[run_support::kRock] = 8; };
         auto p = run_support::make_run_project(spec);
         EXPECT_TRUE(run_support::write_project(*p, at("tz8.fdr")));
         return at("tz8.fdr");
       },
       {},
       [] {
         click_menu(res::application::soil_layers);
         for (int i = 0; i < 3; ++i) platform::pump(false);
         pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), 5, run_support::kRock));
         main_window_test::dispatch_until_event(windows::kind::grid_button, layers::soil_layers_grid);
       },
       approach::advanced_input_dialog, approach::advanced_input_ok_button, approach::advanced_input_apply_button,
       {layers::soil_layers_dialog},
       [] { return project().TZQZMODELTABLE.TZMODEL[run_support::kRock] == 8; }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    const std::string file = road.write();
    const auto cases = [&](State state) {
      ASSERT_TRUE(road.holds());
      for (const End how : kEnds) {
        if (how == End::apply_then_ok && road.apply == 0) continue;
        SCOPED_TRACE(end_name(how));
        const Kept kept;
        input_dialog_steps::refuse_questions();
        road.open();
        ASSERT_TRUE(shown(road.dialog));
        end_dialog(road.dialog, how, road.ok, road.apply);
        EXPECT_TRUE(road.holds());
        // Changed without results, the project is opened again for the next case.
        if (!expect_kept(kept, road.dialog, road.parents) && state == State::no_results) {
          ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
          if (road.after_open) road.after_open();
        }
      }
    };
    in_each_state(file, cases, road.after_open);
  }
}

// What a dialog's own end refuses, put into the project in each state (after the run, which
// meets its own input check first): a layer of zero thickness in Soil Layers, no settlement
// length ticked and eleven ticked in the settlement lengths, an API clay's unit weight of -16.3
// and its Su of 0 in the material dialog. Ended without an edit (OK, Apply then OK, the close
// box, Escape), the dialog goes at once: no box, nothing stored, the results as they were. The
// views keep what they showed: with two materials named "API Clay", the second's dialog ended
// untouched leaves the Material Sets list's lines as they were (its OK would make the name
// unique); with CPTs standing above the top layer, Soil Layers ended untouched leaves the shown
// CPT interpreted at its own ground level (its OK would give the CPTs the top layer's).
TEST_F(UntouchedEnd, WhatAnEndsCheckRefusesEndsUntouchedWithoutABox) {
  struct Case {
    const char* what;
    bool cpt;  // on the CPT project (else the example)
    Put put;
    std::function<void()> open;
    int dialog, ok, apply;
    std::vector<int> parents;
    // A view the end must leave as the opening showed it (none: empty).
    std::function<std::string()> view = {};
  };
  const auto clay = [](int slot, double value) {
    return [slot, value](auto& sets) { sets[model::kDrivenSet].MATERIALPARAMS[run_support::kClay][slot] = value; };
  };
  const auto material = [](int m) {
    return [m] {
      click_menu(res::application::soil_materials);
      ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
      press(materials::material_sets_dialog, materials::material_sets_edit_button);
    };
  };
  const auto soil_layers = [] { click_menu(res::application::soil_layers); };
  const Case soil_layers_case{"", false, {}, soil_layers, layers::soil_layers_dialog, layers::soil_layers_ok_button,
                              layers::soil_layers_apply_button, {}};
  const Case lengths_case{"", false, {}, open_settlement_lengths, options::settlement_lengths_dialog,
                          options::settlement_lengths_ok_button, options::settlement_lengths_apply_button,
                          {options::pile_head_loads_dialog}};
  const Case material_case{"", false, {}, material(run_support::kClay), materials::soil_material_dialog,
                           materials::soil_material_ok_button, materials::soil_material_apply_button,
                           {materials::material_sets_dialog}};
  const auto with = [](Case c, const char* what, Put put) {
    c.what = what;
    c.put = std::move(put);
    return c;
  };
  // The lines of the Material Sets list.
  const auto list_lines = [] {
    const platform::Handle list = dialogs::dialog_field(
        dialogs::dialog_window_by_id(materials::material_sets_dialog), materials::material_sets_list);
    std::string lines;
    for (int i = 0; i < platform::item_count(list); ++i) lines += platform::item_text(list, i) + "\n";
    return lines;
  };
  // The ground level the shown CPT was interpreted at for the views, and its record's.
  const auto cpt_ground = [] {
    const model::CptStore& store = project().CPTSTORE;
    return testing::PrintToString(cpt::CPTWORKINGDATA().settings.ground_level) + " interpreted, " +
           testing::PrintToString(store.CPTGROUNDLEVEL[store.DISPLAYEDCPT]) + " in the shown CPT's record";
  };
  std::vector<Case> cases{
      with(soil_layers_case, "Soil Layers: layer 2 of zero thickness",
           changing(&model::ProjectModel::SOILLAYERTABLE,
                    [](model::SoilLayerTable& t) {
                      t.LAYERBOTTOM[2] = t.LAYERTOP[2];
                      t.LAYERTHICKNESS[2] = 0.0;
                      t.LAYERTOP[3] = t.LAYERTOP[2];
                      t.LAYERTHICKNESS[3] = t.LAYERTOP[3] - t.LAYERBOTTOM[3];
                    })),
      with(lengths_case, "the settlement lengths: none ticked", lengths_ticked(0)),
      with(lengths_case, "the settlement lengths: eleven ticked", lengths_ticked(11)),
      with(material_case, "the material dialog: a unit weight of -16.3",
           changing(&model::ProjectModel::MATERIALSET, clay(1, -16.3))),
      with(material_case, "the material dialog: an Su of 0", changing(&model::ProjectModel::MATERIALSET, clay(2, 0.0))),
      {"the material dialog: material 2 named as material 1",
       false,
       changing(&model::ProjectModel::MATERIALSET,
                [](auto& sets) { sets[model::kDrivenSet].MATERIALNAME[2] = sets[model::kDrivenSet].MATERIALNAME[1]; }),
       material(2), materials::soil_material_dialog, materials::soil_material_ok_button,
       materials::soil_material_apply_button, {materials::material_sets_dialog}, list_lines},
      {"Soil Layers: the CPTs' ground level above the top layer's",
       true,
       [] {
         model::CptStore& store = project().CPTSTORE;
         const auto kept = store.CPTGROUNDLEVEL;
         for (int c = 1; c <= store.NUMCPT; ++c) store.CPTGROUNDLEVEL[c] = project().SOILLAYERTABLE.LAYERTOP[1] + 0.75;
         return Undo([kept] { project().CPTSTORE.CPTGROUNDLEVEL = kept; });
       },
       [&] {
         // The CPT Manager's Display: the shown CPT interpreted from its record for the views.
         click_menu(res::application::cpt_manager);
         press(manager::cpt_manager_dialog, manager::cpt_manager_display_button);
         ASSERT_TRUE(shown(res::cpt_plots::cpt_plots_dialog));
         end_dialog(res::cpt_plots::cpt_plots_dialog, End::close_box, 0, 0);
         end_dialog(manager::cpt_manager_dialog, End::close_box, 0, 0);
         ASSERT_FALSE(shown(manager::cpt_manager_dialog));
         const model::CptStore& store = project().CPTSTORE;
         ASSERT_EQ(cpt::CPTWORKINGDATA().settings.ground_level, store.CPTGROUNDLEVEL[store.DISPLAYEDCPT]);
         soil_layers();
       },
       layers::soil_layers_dialog, layers::soil_layers_ok_button, layers::soil_layers_apply_button, {}, cpt_ground},
  };
  const std::string example = write_example(at("example.fdr"));
  const std::string cpts = at("cpts.fdr");
  ASSERT_TRUE(run_support::write_project(*cpt_test_project::two_cpt_project(model::kUnitsSI, 1, 40), cpts));
  for (const bool cpt : {false, true}) {
    SCOPED_TRACE(cpt ? "the CPT project" : "the example");
    in_each_state(cpt ? cpts : example, [&](State) {
      for (const Case& c : cases) {
        if (c.cpt != cpt) continue;
        for (const End how : kEnds) {
          SCOPED_TRACE(testing::Message() << c.what << ", ended by " << end_name(how));
          const std::vector<std::byte> as_opened = project_bytes();
          const Undo undo = c.put();
          const Kept kept;
          input_dialog_steps::refuse_questions();
          ASSERT_NO_FATAL_FAILURE(c.open());
          ASSERT_TRUE(shown(c.dialog));
          settle();
          const std::string seen = c.view ? c.view() : std::string();
          if (c.view) {
            ASSERT_FALSE(seen.empty());
          }
          end_dialog(c.dialog, how, c.ok, c.apply);
          settle();
          if (c.view) {
            EXPECT_EQ(c.view(), seen);
          }
          expect_kept(kept, c.dialog, c.parents);
          undo();
          ASSERT_TRUE(project_bytes() == as_opened) << "the case left the project changed";
        }
      }
    });
  }
}

// A file whose layer 2 is of zero thickness, its layer 3 keeping the top the file gives it: Soil
// Layers shows the levels as it derives them, which the file does not hold. A click on a cell,
// which gives the grid the focus, is no edit: Escape (or any end) then closes the dialog without
// the zero-thickness box and stores nothing.
TEST_F(UntouchedEnd, AGridTakingTheFocusIsNoEdit) {
  const std::string file = write_example(at("zero.fdr"), [](model::ProjectModel& p) {
    p.SOILLAYERTABLE.LAYERBOTTOM[2] = p.SOILLAYERTABLE.LAYERTOP[2];
  });
  for (const End how : kEnds) {
    SCOPED_TRACE(end_name(how));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
    const Kept kept;
    input_dialog_steps::refuse_questions();
    click_menu(res::application::soil_layers);
    ASSERT_TRUE(shown(layers::soil_layers_dialog));
    settle();
    // The grid's report that it took the focus (no value changed), as the dialog posts it when
    // the window system gives the grid the focus on the screen (the offscreen test platform
    // gives a shown dialog's fields no focus changes of their own).
    main_window_test::dispatch_one(windows::kind::field_changed, layers::soil_layers_grid, layers::soil_layers_grid, -1,
                                   layers::soil_layers_dialog);
    settle();
    end_dialog(layers::soil_layers_dialog, how, layers::soil_layers_ok_button, layers::soil_layers_apply_button);
    settle();
    expect_kept(kept, layers::soil_layers_dialog, {});
  }
}

// The program makes the state itself: the example's Lmax of 24 typed as 23.7 in Analysis Option
// leaves none of its two settlement lengths among the lengths analysed, and its OK says so. The
// settlement lengths dialog then shows no length ticked, and one Escape (or OK, Apply then OK,
// the close box) closes it without a box, in each state.
TEST_F(UntouchedEnd, SettlementLengthsLeftUntickedByAnLmaxChangeCloseAtOnce) {
  const auto lmax_typed = [] {
    input_dialog_steps::refuse_questions();
    click_menu(res::application::analysis_option);
    retype(options::analysis_option_dialog, options::maximum_pile_length_lmax, "23.7");
    press(options::analysis_option_dialog, options::analysis_option_ok_button);
    EXPECT_EQ(pt::message_boxes_seen().size(), 1u);
    pt::reset_dialog_responders();
    ASSERT_FALSE(shown(options::analysis_option_dialog));
    ASSERT_EQ(project().ANALYSISOPTIONS.MAXPILELENGTH, 23.7);
    for (int i = 1; i <= project().ANALYSISOPTIONS.NUMPILELENGTHS; ++i)
      ASSERT_NE(project().SETTLEMENTPILELENGTHS.SELECTED[i], 1) << "length " << i << " is still ticked";
  };
  in_each_state(
      write_example(at("example.fdr")),
      [](State) {
        for (const End how : kEnds) {
          SCOPED_TRACE(end_name(how));
          const Kept kept;
          input_dialog_steps::refuse_questions();
          open_settlement_lengths();
          ASSERT_TRUE(shown(options::settlement_lengths_dialog));
          settle();
          end_dialog(options::settlement_lengths_dialog, how, options::settlement_lengths_ok_button,
                     options::settlement_lengths_apply_button);
          settle();
          expect_kept(kept, options::settlement_lengths_dialog, {options::pile_head_loads_dialog});
        }
      },
      lmax_typed);
}

// A dialog left open while another window changes the input it shows: the settlement lengths
// over an Lmax typed in Analysis Option (which leaves no length ticked), Pile Sections over a
// switch to English units (which converts the modulus it shows in kPa). Its end without an edit
// is still a Cancel: it stores none of what it shows over the change, and the project is the one
// the same change makes with the dialog closed.
TEST_F(UntouchedEnd, ADialogOpenOverAChangeByAnotherWindowEndsUntouched) {
  struct Row {
    const char* what;
    std::function<void()> open;
    int dialog, ok, apply;
    std::vector<int> parents;
    std::function<void()> change;
  };
  const std::vector<Row> rows{
      {"the settlement lengths, Lmax typed in Analysis Option", open_settlement_lengths,
       options::settlement_lengths_dialog, options::settlement_lengths_ok_button,
       options::settlement_lengths_apply_button, {options::pile_head_loads_dialog},
       [] {
         // With the dialog open, which keeps the main window's menu out, through the loop.
         main_window_test::menu_or_loop(res::application::analysis_option);
         retype(options::analysis_option_dialog, options::maximum_pile_length_lmax, "23.7");
         press(options::analysis_option_dialog, options::analysis_option_ok_button);
       }},
      {"Pile Sections, the units switched to English", [] { click_menu(res::application::pile_sections); },
       sections::pile_section_dialog, sections::pile_section_ok_button, sections::pile_section_apply_button, {},
       [] { main_window_test::menu_or_loop(res::application::english_units); }},
  };
  for (const Row& r : rows) {
    for (const End how : kEnds) {
      SCOPED_TRACE(testing::Message() << r.what << ", ended by " << end_name(how));
      // The change made with the dialog closed.
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_example(at("example.fdr"))));
      input_dialog_steps::refuse_questions();
      r.change();
      settle();
      const std::vector<std::byte> changed = project_bytes();
      // The same change made with the dialog open, then the dialog ended.
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_example(at("example.fdr"))));
      input_dialog_steps::refuse_questions();
      r.open();
      ASSERT_TRUE(shown(r.dialog));
      settle();
      r.change();
      settle();
      ASSERT_TRUE(project_bytes() == changed);
      pt::reset_dialog_responders();
      end_dialog(r.dialog, how, r.ok, r.apply);
      settle();
      EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
      EXPECT_FALSE(shown(r.dialog));
      EXPECT_TRUE(project_bytes() == changed) << "the dialog stored what it showed over the change";
      hide_if_shown(r.dialog);
      for (const int parent : r.parents) hide_if_shown(parent);
    }
  }
}

// A dialog with Apply as a user reaches it (by its command or a button of another dialog), and an
// edit of one field or cell that its Apply and its end store.
struct ApplyRow {
  const char* what;
  bool cpt;  // on the CPT project (else the example)
  std::function<void()> open;
  int dialog, ok, apply;
  std::vector<int> parents;
  std::function<void()> edit;
  // What the edit stores, checked after either road (none: nothing more than the bytes).
  std::function<void()> stored = {};
  // Greyed while the project has results.
  bool unlocked_only = false;
};

// Every input dialog with Apply that a command or a button opens.
std::vector<ApplyRow> apply_rows() {
  const auto menu = [](int command) { return [command] { click_menu(command); }; };
  const auto material = [](int m) {
    return [m] {
      click_menu(res::application::soil_materials);
      ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
      press(materials::material_sets_dialog, materials::material_sets_edit_button);
    };
  };
  const auto advanced_input = [] {
    click_menu(res::application::soil_layers);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(layers::soil_layers_dialog, pt::at_cell(pt::click(layers::soil_layers_grid), 5, run_support::kClay));
    main_window_test::dispatch_until_event(windows::kind::grid_button, layers::soil_layers_grid);
  };
  // Advanced Input's model menu moved to the user-defined curve, and that curve's Edit.
  const auto user_curve = [advanced_input](int model_menu, int user_model, int edit) {
    return [=] {
      advanced_input();
      input_dialog_steps::pick_line(approach::advanced_input_dialog, model_menu, user_model);
      press(approach::advanced_input_dialog, edit);
    };
  };
  const auto cpt_manager = menu(res::application::cpt_manager);
  const auto cpt_options = [] {
    click_menu(res::application::cpt_manager);
    press(manager::cpt_manager_dialog, manager::cpt_manager_option_button);
  };
  const auto field = [](int dialog, int field, std::string text) {
    return [dialog, field, text] { retype(dialog, field, text); };
  };
  const auto cell = [](int dialog, int grid, int column, int row, std::string text) {
    return [=] { type_in_cell(dialog, grid, column, row, text); };
  };
  // The CPTs' records take the ground level typed as layer 1's top.
  const auto cpts_at = [](double level) {
    return [level] {
      for (int c = 1; c <= project().CPTSTORE.NUMCPT; ++c) EXPECT_EQ(project().CPTSTORE.CPTGROUNDLEVEL[c], level) << c;
    };
  };
  return {
      {"Project Properties", false, menu(res::application::project_properties), options::project_properties_dialog,
       options::project_properties_ok_button, options::project_properties_apply_button, {},
       field(options::project_properties_dialog, options::project_title, "Wharf extension, berth 4"), {}, true},
      {"Analysis Option", false, menu(res::application::analysis_option), options::analysis_option_dialog,
       options::analysis_option_ok_button, options::analysis_option_apply_button, {},
       field(options::analysis_option_dialog, options::reduction_factor, "0.65")},
      {"End Bearing Option", false, menu(res::application::end_bearing_option), sections::end_bearing_option_dialog,
       sections::end_bearing_option_ok_button, sections::end_bearing_option_apply_button, {},
       cell(sections::end_bearing_option_dialog, sections::end_bearing_option_grid, 2, 1, "0.35")},
      {"the material dialog of the API clay", false, material(run_support::kClay), materials::soil_material_dialog,
       materials::soil_material_ok_button, materials::soil_material_apply_button, {materials::material_sets_dialog},
       field(materials::soil_material_dialog, materials::total_unit_weight, "18.5")},
      {"the material dialog of the General Rock, slot 6 holding 6", false, material(run_support::kRock),
       materials::soil_material_dialog, materials::soil_material_ok_button, materials::soil_material_apply_button,
       {materials::material_sets_dialog}, field(materials::soil_material_dialog, materials::total_unit_weight, "22.5")},
      {"Soil Layers' water table over a ground level of -0", false, menu(res::application::soil_layers),
       layers::soil_layers_dialog, layers::soil_layers_ok_button, layers::soil_layers_apply_button, {},
       field(layers::soil_layers_dialog, layers::water_table_depth, "7.25")},
      {"Soil Layers' layer 1 top under two CPTs", true, menu(res::application::soil_layers), layers::soil_layers_dialog,
       layers::soil_layers_ok_button, layers::soil_layers_apply_button, {},
       cell(layers::soil_layers_dialog, layers::soil_layers_grid, 3, 1, "1.5"), cpts_at(1.5)},
      {"Advanced Input", false, advanced_input, approach::advanced_input_dialog, approach::advanced_input_ok_button,
       approach::advanced_input_apply_button, {layers::soil_layers_dialog},
       field(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5")},
      {"the user T-Z curve", false, user_curve(approach::tz_model_menu, 9, approach::edit_user_defined_tz_button),
       approach::user_tz_curves_dialog, approach::user_tz_curves_ok_button, approach::user_tz_curves_apply_button,
       {approach::advanced_input_dialog, layers::soil_layers_dialog},
       cell(approach::user_tz_curves_dialog, approach::user_tz_curves_grid, 3, 2, "0.45")},
      {"the user Q-Z curve", false, user_curve(approach::qz_model_menu, 8, approach::edit_user_defined_qz_button),
       approach::user_qz_curves_dialog, approach::user_qz_curves_ok_button, approach::user_qz_curves_apply_button,
       {approach::advanced_input_dialog, layers::soil_layers_dialog},
       cell(approach::user_qz_curves_dialog, approach::user_qz_curves_grid, 3, 2, "0.45")},
      {"Pile Sections", false, menu(res::application::pile_sections), sections::pile_section_dialog,
       sections::pile_section_ok_button, sections::pile_section_apply_button, {},
       field(sections::pile_section_dialog, sections::youngs_modulus_e, "31234567")},
      {"Pile Head Loads", false, menu(res::application::pile_axial_load), options::pile_head_loads_dialog,
       options::pile_head_loads_ok_button, options::pile_head_loads_apply_button, {},
       field(options::pile_head_loads_dialog, options::axial_load, "321.5")},
      // Length 10 is ticked in the example.
      {"the settlement lengths", false, open_settlement_lengths, options::settlement_lengths_dialog,
       options::settlement_lengths_ok_button, options::settlement_lengths_apply_button,
       {options::pile_head_loads_dialog},
       cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 2, 10, "0.0025")},
      {"the CPT Manager", true, cpt_manager, manager::cpt_manager_dialog, manager::cpt_manager_ok_button,
       manager::cpt_manager_apply_button, {}, field(manager::cpt_manager_dialog, manager::top_distance, "1.25")},
      {"CPT Option Setting", true, cpt_options, manager::cpt_options_dialog, manager::cpt_options_ok_button,
       manager::cpt_options_apply_button, {manager::cpt_manager_dialog},
       field(manager::cpt_options_dialog, manager::soil_unit_weight, "18.5")},
  };
}

// The example, its General Rock holding 6 in slot 6, which the rock's layout leaves out (its OK
// after an edit stores 0 there, Apply keeps it); and the run fixture's pile with two CPTs.
struct ApplyFiles {
  std::string example, cpts;
  const std::string& of(const ApplyRow& row) const { return row.cpt ? cpts : example; }
};

ApplyFiles write_apply_files(const std::function<std::string(const std::string&)>& at) {
  ApplyFiles files;
  files.example = write_example(at("example.fdr"), [](model::ProjectModel& p) {
    p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[run_support::kRock][6] = 6.0;
  });
  files.cpts = at("cpts.fdr");
  EXPECT_TRUE(run_support::write_project(*cpt_test_project::two_cpt_project(model::kUnitsSI, 1, 40), files.cpts));
  return files;
}

// Every dialog with Apply: its edit, Apply, then OK, the close box or Escape stores what the same
// edit then that end alone stores, byte for byte, and asks what it asks: without results, and
// after a run with the Unlock question agreed (at Apply on the one road, at the end on the
// other). Among them the issue's own: Soil Layers' layer 1 top typed 1.5 over 0 under two CPTs
// gives both CPT records the ground level 1.5 (OK stores it, Apply does not); the General Rock's
// slot 6 holding 6 is stored as OK alone stores it; the example's water table, over its ground
// level of -0, as OK alone stores it.
TEST_F(UntouchedEnd, AnEditAppliedThenEndedStoresWhatTheEndAloneStores) {
  const ApplyFiles files = write_apply_files([this](const std::string& name) { return at(name); });
  const std::string road_file = at("road.fdr");
  // What a road leaves: the file's bytes and the CPT testing top, which the file does not hold.
  struct Road {
    std::vector<std::byte> bytes;
    double top_distance = 0.0;
    std::vector<std::string> boxes;
    bool shown = false;
  };
  for (const bool after_run : {false, true}) {
    SCOPED_TRACE(after_run ? "after a run, the Unlock question agreed" : "no results");
    for (const ApplyRow& row : apply_rows()) {
      for (const End how : {End::ok, End::close_box, End::escape}) {
        if (after_run && row.unlocked_only) continue;
        SCOPED_TRACE(testing::Message() << row.what << ", ended by " << end_name(how));
        Road as_opened;
        // The project opened, the dialog shown, the edit typed, Apply pressed or not, then the end.
        const auto road = [&](bool applied) {
          Road seen;
          // A copy: the run saves the project into the file it opened.
          std::filesystem::copy_file(files.of(row), road_file, std::filesystem::copy_options::overwrite_existing);
          EXPECT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, road_file));
          if (after_run) {
            input_dialog_steps::run_analysis();
            results::CLOSEOUTPUTWINDOW();
          }
          as_opened.bytes = project_bytes();
          as_opened.top_distance = project().CPTSTORE.TOPDISTANCE;
          pt::reset_dialog_responders();
          for (int box = 0; box < 4; ++box) pt::answer_message_box(platform::box_answer::ok);
          row.open();
          EXPECT_TRUE(shown(row.dialog));
          settle();
          row.edit();
          if (applied) press(row.dialog, row.apply);
          end_dialog(row.dialog, how, row.ok, row.apply);
          settle();
          seen.bytes = project_bytes();
          seen.top_distance = project().CPTSTORE.TOPDISTANCE;
          for (const pt::MessageBoxSeen& box : pt::message_boxes_seen()) seen.boxes.push_back(box.text);
          seen.shown = shown(row.dialog);
          if (row.stored) row.stored();
          hide_if_shown(row.dialog);
          for (const int parent : row.parents) hide_if_shown(parent);
          pt::reset_dialog_responders();
          return seen;
        };
        const Road alone = road(false);
        EXPECT_FALSE(alone.shown);
        EXPECT_FALSE(alone.bytes == as_opened.bytes && alone.top_distance == as_opened.top_distance)
            << "the edit alone stored nothing";
        EXPECT_EQ(alone.boxes.size(), after_run ? 1u : 0u);
        const Road applied = road(true);
        EXPECT_FALSE(applied.shown);
        EXPECT_TRUE(applied.bytes == alone.bytes) << "Apply then the end stored another project";
        EXPECT_EQ(applied.top_distance, alone.top_distance);
        EXPECT_EQ(applied.boxes, alone.boxes);
      }
    }
  }
}

// An edit applied, then typed back as the dialog showed it and applied again: the input is as
// the dialog was shown over, but this showing stored a change, so its end runs its row, as the
// end after the same typing without the second Apply does (an end after an Apply stores what the
// end alone stores). Soil Layers' water table over CPTs standing 0.75 m above the top layer,
// which its OK brings to the top layer's level and its Apply leaves: both roads bring them
// there; without results, and after a run with the Unlock question agreed.
TEST_F(UntouchedEnd, AnEditAppliedThenTypedBackEndsAsTheEndAloneEnds) {
  auto cpts = cpt_test_project::two_cpt_project(model::kUnitsSI, 1, 40);
  const double top = cpts->SOILLAYERTABLE.LAYERTOP[1];
  for (int c = 1; c <= cpts->CPTSTORE.NUMCPT; ++c) cpts->CPTSTORE.CPTGROUNDLEVEL[c] = top + 0.75;
  const std::string file = at("cpts.fdr");
  const std::string road_file = at("road.fdr");
  ASSERT_TRUE(run_support::write_project(*cpts, file));
  for (const bool after_run : {false, true}) {
    SCOPED_TRACE(after_run ? "after a run, the Unlock question agreed" : "no results");
    for (const End how : {End::ok, End::close_box, End::escape}) {
      SCOPED_TRACE(end_name(how));
      const auto road = [&](bool applied_again) {
        open_road(file, road_file, after_run);
        EXPECT_EQ(project().CPTSTORE.CPTGROUNDLEVEL[1], top + 0.75);
        click_menu(res::application::soil_layers);
        settle();
        const std::string as_shown = field_text(layers::soil_layers_dialog, layers::water_table_depth);
        retype(layers::soil_layers_dialog, layers::water_table_depth, "7.25");
        press(layers::soil_layers_dialog, layers::soil_layers_apply_button);
        retype(layers::soil_layers_dialog, layers::water_table_depth, as_shown);
        if (applied_again) press(layers::soil_layers_dialog, layers::soil_layers_apply_button);
        end_dialog(layers::soil_layers_dialog, how, layers::soil_layers_ok_button, layers::soil_layers_apply_button);
        settle();
        EXPECT_FALSE(shown(layers::soil_layers_dialog));
        EXPECT_EQ(pt::message_boxes_seen().size(), after_run ? 1u : 0u);
        for (int c = 1; c <= project().CPTSTORE.NUMCPT; ++c) EXPECT_EQ(project().CPTSTORE.CPTGROUNDLEVEL[c], top) << c;
        hide_if_shown(layers::soil_layers_dialog);
        pt::reset_dialog_responders();
        return project_bytes();
      };
      const std::vector<std::byte> typed_back = road(false);
      EXPECT_TRUE(road(true) == typed_back) << "Apply then the end stored another project";
    }
  }
}

// An Apply that stores nothing leaves the dialog untouched, so that the end after it, without an
// edit, is a Cancel: asks nothing, keeps every byte and the results, in each state. Every dialog
// with Apply, pressed without an edit; and the settlement lengths' Apply refused by its check
// (its box shown), which stores nothing either: Select All over no length ticked (more than ten),
// Unselect All over eleven ticked (none). The refused selection stays on screen for the user to
// mend, so the end after it meets the same refusal: its box, the dialog up, nothing stored.
TEST_F(UntouchedEnd, AnApplyThatStoresNothingLeavesTheEndAfterItUntouched) {
  const ApplyFiles files = write_apply_files([this](const std::string& name) { return at(name); });
  struct Refused {
    const char* what;
    Put put;
    int button;
  };
  const std::vector<Refused> refused{
      {"no length ticked, Select All", lengths_ticked(0), options::settlement_lengths_select_all_button},
      {"eleven lengths ticked, Unselect All", lengths_ticked(11), options::settlement_lengths_unselect_all_button},
  };
  for (const bool cpt : {false, true}) {
    SCOPED_TRACE(cpt ? "the CPT project" : "the example");
    in_each_state(cpt ? files.cpts : files.example, [&](State state) {
      for (const ApplyRow& row : apply_rows()) {
        if (row.cpt != cpt || (state != State::no_results && row.unlocked_only)) continue;
        for (const End how : {End::ok, End::close_box, End::escape}) {
          SCOPED_TRACE(testing::Message() << row.what << ", Apply, then " << end_name(how));
          const Kept kept;
          input_dialog_steps::refuse_questions();
          row.open();
          ASSERT_TRUE(shown(row.dialog));
          settle();
          press(row.dialog, row.apply);
          end_dialog(row.dialog, how, row.ok, row.apply);
          settle();
          expect_kept(kept, row.dialog, row.parents);
        }
      }
      if (cpt) return;
      for (const Refused& r : refused) {
        for (const End how : {End::ok, End::close_box, End::escape}) {
          SCOPED_TRACE(testing::Message() << "the settlement lengths, " << r.what << ", Apply refused, then "
                                          << end_name(how));
          const std::vector<std::byte> as_opened = project_bytes();
          const Undo undo = r.put();
          const Kept kept;
          input_dialog_steps::refuse_questions();
          open_settlement_lengths();
          ASSERT_TRUE(shown(options::settlement_lengths_dialog));
          settle();
          press(options::settlement_lengths_dialog, r.button);
          press(options::settlement_lengths_dialog, options::settlement_lengths_apply_button);
          EXPECT_EQ(pt::message_boxes_seen().size(), 1u);
          input_dialog_steps::refuse_questions();
          end_dialog(options::settlement_lengths_dialog, how, options::settlement_lengths_ok_button,
                     options::settlement_lengths_apply_button);
          settle();
          EXPECT_EQ(pt::message_boxes_seen().size(), 1u) << "the end refuses the selection shown";
          EXPECT_TRUE(shown(options::settlement_lengths_dialog));
          input_dialog_steps::refuse_questions();
          hide_if_shown(options::settlement_lengths_dialog);
          expect_kept(kept, options::settlement_lengths_dialog, {options::pile_head_loads_dialog});
          undo();
          ASSERT_TRUE(project_bytes() == as_opened) << "the case left the project changed";
        }
      }
    });
  }
}

// The same driven pipe section under a bored pile, after an edit in Pile Sections (its modulus):
// the end stores the equivalent user-defined section with the edit.
TEST_F(UntouchedEnd, PileSectionsEditedUnderABoredPileStoresTheConversion) {
  run_support::RunProjectSpec spec;
  run_support::SectionSpec pipe;
  pipe.type = model::kSectionPipe;
  pipe.d1 = 0.610;
  pipe.d2 = 0.584;
  spec.sections = {pipe};
  spec.N = 4;
  spec.bored = true;
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), at("pipe.fdr")));
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, at("pipe.fdr")));
  click_menu(res::application::pile_sections);
  retype(sections::pile_section_dialog, sections::youngs_modulus_e, "31234567");
  press(sections::pile_section_dialog, sections::pile_section_ok_button);
  EXPECT_FALSE(shown(sections::pile_section_dialog));
  EXPECT_EQ(project().PILESECTIONTABLE.SECTIONTYPE[1], model::kSectionUserDefined);
  EXPECT_EQ(project().PILESECTIONTABLE.SECTIONPROPS[1][1], 31234567.0);
}

// A material's model moved to another and back, its values typed again as they were shown: an
// edited end, which stores the material with the values typed (the model's change having set
// its slots to 0), not the input as the model's change left it.
TEST_F(UntouchedEnd, AMaterialModelMovedAwayAndBackStoresTheValuesRetyped) {
  const Material sand{121, {19, 30, 0.8, 20, 81.3, 4800, 7, 8}};
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(
      0, input_dialog_steps::write_material_project(at("model.fdr"), false, false, false, {sand})));
  const int m = model::material_set(project(), model::kDrivenPile).NUMMATERIALS;
  click_menu(res::application::soil_materials);
  ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
  press(materials::material_sets_dialog, materials::material_sets_edit_button);
  const input::MaterialLayout& layout = *input::material_layout(sand.model);
  std::vector<input::LayoutRow> rows{input::unit_weight_row(layout)};
  rows.insert(rows.end(), layout.rows.begin(), layout.rows.end());
  std::vector<std::string> texts;
  for (const input::LayoutRow& row : rows) texts.push_back(field_text(materials::soil_material_dialog, row.field));
  // The model menu moved down one line and back with the arrow keys, each move handed to its row.
  const auto move_model = [](int key) {
    pt::inject(materials::soil_material_dialog, pt::press_key(materials::method_name_menu, key));
    main_window_test::dispatch_until_event(windows::kind::field_changed, materials::method_name_menu);
    settle();
  };
  move_model(key_codes::kDownArrow);
  ASSERT_NE(model::material_set(project(), model::kDrivenPile).MODELNUMBER[m], sand.model);
  move_model(key_codes::kUpArrow);
  ASSERT_EQ(model::material_set(project(), model::kDrivenPile).MODELNUMBER[m], sand.model);
  for (std::size_t i = 0; i < rows.size(); ++i) retype(materials::soil_material_dialog, rows[i].field, texts[i]);
  pt::reset_dialog_responders();
  press(materials::soil_material_dialog, materials::soil_material_ok_button);
  EXPECT_TRUE(pt::message_boxes_seen().empty()) << pt::message_boxes_seen().front().text;
  EXPECT_FALSE(shown(materials::soil_material_dialog));
  const model::MaterialSet& set = model::material_set(project(), model::kDrivenPile);
  EXPECT_EQ(set.MODELNUMBER[m], sand.model);
  EXPECT_EQ(set.MATERIALPARAMS[m][1], sand.slots[0]);
  for (const input::LayoutRow& row : layout.rows)
    EXPECT_EQ(set.MATERIALPARAMS[m][row.slot], sand.slots[static_cast<std::size_t>(row.slot - 1)]) << row.slot;
}

// The water table typed over, then a digit of it deleted (Home, Delete): the field no longer
// holds what the program put there, and OK is an end after an edit, which stores the number
// left; after a run it asks.
TEST_F(UntouchedEnd, AWaterTableTypedThenPartlyDeletedIsAnEdit) {
  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_example(at("water.fdr"))));
  const double water = project().SOILLAYERTABLE.WATERTABLEDEPTH;
  const auto typed_then_deleted = [] {
    click_menu(res::application::soil_layers);
    retype(layers::soil_layers_dialog, layers::water_table_depth, "17.25");
    pt::inject(layers::soil_layers_dialog, pt::press_key(layers::water_table_depth, key_codes::kHomeKey));
    pt::inject(layers::soil_layers_dialog, pt::press_key(layers::water_table_depth, key_codes::kDeleteKey));
    settle();
    press(layers::soil_layers_dialog, layers::soil_layers_ok_button);
  };
  pt::reset_dialog_responders();
  typed_then_deleted();
  EXPECT_TRUE(pt::message_boxes_seen().empty());
  EXPECT_FALSE(shown(layers::soil_layers_dialog));
  EXPECT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, 7.25);
  hide_if_shown(layers::soil_layers_dialog);

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_example(at("water.fdr"))));
  ASSERT_NO_FATAL_FAILURE(input_dialog_steps::run_analysis());
  results::CLOSEOUTPUTWINDOW();
  input_dialog_steps::refuse_questions();
  typed_then_deleted();
  ASSERT_EQ(pt::message_boxes_seen().size(), 1u);
  EXPECT_EQ(project().RESULTSFLAG, 1);
  EXPECT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, water);
  hide_if_shown(layers::soil_layers_dialog);
  pt::reset_dialog_responders();
}

}  // namespace untouched_end_test

// The material dialog's hidden fields, as a user meets them: a material whose model hides some
// of its fields (the cone resistance and its rate, the CPT methods' coefficients and Ic while a
// CPT is chosen; the field a rock or the rational beta sand never shows) holds values of its
// own there, and an SPT material's dialog was shown just before, leaving other values in those
// fields. Ended by OK, Apply then OK, the close box or Escape without an edit, without results,
// with results and with the results window open, the project keeps its bytes and nothing asks;
// Apply stores what OK stores, also the slots a model sets without a field.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/material_codes.h"
#include "model/project_file_write.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "resources/names/input_materials.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "windows/events.h"

namespace material_hidden_fields_test {

namespace pt = platform::testing;
namespace materials = res::input_materials;
using main_window_test::dispatch_until_event;

model::ProjectModel& project() { return app::app_state().project; }

std::vector<std::byte> project_bytes() { return model::project_file_bytes(project()).bytes; }

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

void press(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until_event(windows::kind::push_button, button);
}

void hide_if_shown(int dialog) {
  if (!shown(dialog)) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

// Material Sets' list moved to line k with the arrow keys.
void choose_material(int k) {
  const auto chosen = [] {
    dialogs::WDialogSelect(materials::material_sets_dialog);
    int line = 0;
    dialogs::WDialogGetMenu(materials::material_sets_list, line);
    return line;
  };
  for (int at = chosen(); at != k; at += k > at ? 1 : -1) {
    pt::inject(materials::material_sets_dialog,
               pt::press_key(materials::material_sets_list, k > at ? key_codes::kDownArrow : key_codes::kUpArrow));
    main_window_test::settle();
  }
  ASSERT_EQ(chosen(), k);
}

using Slots = std::array<double, 8>;
struct Material {
  std::int32_t model;
  Slots slots;
};

// The run fixture's pile with the SPT material as material 4 and the materials after it; a CPT
// of a few points chosen for the analysis when `cpt` is set.
std::string write_material_project(const std::string& path, bool bored, bool cpt, bool results,
                                   const std::vector<Material>& after_spt) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 4;
  spec.bored = bored;
  auto p = run_support::make_run_project(spec);
  const std::int32_t pile_type = p->ANALYSISOPTIONS.SELECTEDPILETYPE;
  model::MaterialSet& set = model::material_set(*p, pile_type);
  std::vector<Material> all{{bored ? 227 : 129, {19.0, 31.5, 1.85, 0.4, 77.7, 0, 0, 0}}};
  all.insert(all.end(), after_spt.begin(), after_spt.end());
  int m = set.NUMMATERIALS;
  for (const Material& material : all) {
    ++m;
    set.MATERIALNAME[m].assign("Material " + std::to_string(material.model));
    set.MATERIALCOLOUR[m] = 1000 + m;
    set.MODELNUMBER[m] = material.model;
    std::int32_t soil_type = 1;
    model::GETSOILTYPEFROMMODELNUM(material.model, pile_type, soil_type);
    set.MATERIALSOILTYPE[m] = soil_type;
    for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[m][k] = material.slots[static_cast<std::size_t>(k - 1)];
  }
  set.NUMMATERIALS = m;
  if (cpt) {
    model::CptStore& store = p->CPTSTORE;
    store.NUMCPT = 1;
    store.CPTNAME[1] = "CPT-1";
    store.CPTFILE[1] = "/site/CPT-1.txt";
    store.CPTPOINTCOUNT[1] = 20;
    for (int i = 1; i <= 20; ++i) {
      store.CPTDEPTH[1][i] = 0.5 * i;
      store.CPTQC[1][i] = 8.0 + 0.25 * i;
      store.CPTFS[1][i] = 0.05 + 0.002 * i;
      store.CPTU2[1][i] = 0.01 * i;
    }
    store.SELECTEDCPT = 1;
  }
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

class MaterialHiddenFields : public main_window_test::MainWindowTest {
 protected:
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    MainWindowTest::TearDown();
  }
};

TEST_F(MaterialHiddenFields, AnEndWithoutAnEditKeepsWhatTheHiddenFieldsStandFor) {
  struct Project {
    const char* what;
    bool bored;
    bool cpt;
    std::vector<Material> materials;
  };
  // Cone resistance 7250 at a rate of 410; the coefficients the CPT methods use without a CPT;
  // a rock's slot 7, the user rock's slot 6 and the rational beta sand's slot 8 besides.
  const std::vector<Project> projects{
      {"driven piles, a CPT chosen",
       false,
       true,
       {{104, {18, 7250, 1.5, 2, 30, 0, 0, 410}},
        {106, {18, 7250, 0, 0, 30, 0, 0, 410}},
        {124, {19.4, 7250, 32, 0, 0, 0, 0, 410}},
        {125, {19.4, 7250, 0, 0, 0, 0, 0, 410}},
        {126, {19.4, 7250, 31, 0, 0, 0, 0, 410}},
        {127, {19.4, 7250, 0, 0, 0, 0, 0, 410}},
        {130, {19.4, 7250, 0.012, 0.45, 35, 0, 0, 410}}}},
      // The USACE clay's Nq, which no field shows, is 9 as its OK stores it.
      {"driven piles", false, false, {{141, {22, 5000, 150, 2, 0.01, 0, 3.5, 10}}, {103, {18, 50, 0, 9, 0, 0, 0, 2}}}},
      {"bored piles, a CPT chosen",
       true,
       true,
       {{228, {19.4, 7250, 2.1, 0, 0, 0, 0, 410}}, {229, {19.4, 7250, 0.012, 0.45, 35, 0, 0, 410}}}},
      {"bored piles",
       true,
       false,
       {{224, {19, 32, 0.5, 1.1, 0, 0, 0, 8.5}},
        {241, {22, 5000, 0.3, 0.6, 2.5, 0, 3.5, 10}},
        {242, {22, 5000, 0.3, 0.6, 2.5, 0, 3.5, 10}},
        {243, {22, 5000, 0.3, 0.6, 4.83, 0.51, 3.5, 10}},
        {244, {22, 5000, 800, 20000, 0, 350000, 3.5, 10}},
        {245, {22, 5000, 0.3, 0.5, 12.5, 0, 3.5, 10}},
        {246, {22, 5000, 0.3, 0.6, 2.5, 0, 3.5, 10}},
        {247, {22, 0, 100, 2000, 0, 8, 0, 0}}}},
  };
  enum class Results { none, results, window_open };
  enum class End { ok, apply_then_ok, close_box, escape };
  const char* const result_names[] = {"no results", "results", "the results window open"};
  const char* const end_names[] = {"OK", "Apply then OK", "the close box", "Escape"};
  // The kinds of event the program's loop enables: a field's change reaches its row.
  for (const int kind : {windows::kind::field_changed, windows::kind::mouse_up}) windows::EventEnable(kind, 1);
  for (const Project& p : projects) {
    for (const Results results : {Results::none, Results::results, Results::window_open}) {
      SCOPED_TRACE(testing::Message() << p.what << ", " << result_names[static_cast<int>(results)]);
      const std::string file =
          write_material_project(at("materials.fdr"), p.bored, p.cpt, results != Results::none, p.materials);
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, file));
      if (results == Results::window_open) {
        main_window_test::click_menu(res::application::analysis_results);
        ASSERT_TRUE(results::output_window_open());
      }
      const int spt = model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS -
                      static_cast<int>(p.materials.size());
      main_window_test::click_menu(res::application::soil_materials);
      ASSERT_TRUE(shown(materials::material_sets_dialog));
      for (std::size_t i = 0; i < p.materials.size(); ++i) {
        const int m = spt + 1 + static_cast<int>(i);
        for (const End how : {End::ok, End::apply_then_ok, End::close_box, End::escape}) {
          SCOPED_TRACE(testing::Message() << "model " << p.materials[i].model << ", ended by "
                                          << end_names[static_cast<int>(how)]);
          const std::vector<std::byte> before = project_bytes();
          pt::reset_dialog_responders();
          // A question is refused, as a user who only looked refuses it.
          for (int box = 0; box < 4; ++box) {
            pt::respond_to_message_box([](const pt::MessageBoxSeen& seen) {
              for (const int b : seen.buttons)
                if (b == platform::box_answer::cancel) return b;
              return platform::box_answer::ok;
            });
          }
          // The SPT material's dialog leaves its values in the fields the next one hides.
          ASSERT_NO_FATAL_FAILURE(choose_material(spt));
          press(materials::material_sets_dialog, materials::material_sets_edit_button);
          ASSERT_TRUE(shown(materials::soil_material_dialog));
          press(materials::soil_material_dialog, materials::soil_material_ok_button);
          ASSERT_NO_FATAL_FAILURE(choose_material(m));
          press(materials::material_sets_dialog, materials::material_sets_edit_button);
          ASSERT_TRUE(shown(materials::soil_material_dialog));
          switch (how) {
            case End::ok: press(materials::soil_material_dialog, materials::soil_material_ok_button); break;
            case End::apply_then_ok:
              press(materials::soil_material_dialog, materials::soil_material_apply_button);
              press(materials::soil_material_dialog, materials::soil_material_ok_button);
              break;
            case End::close_box:
              pt::request_close(dialogs::dialog_window_by_id(materials::soil_material_dialog));
              dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
              break;
            case End::escape:
              pt::inject(materials::soil_material_dialog, pt::press_key(0, key_codes::kEscapeKey));
              dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
              break;
          }
          EXPECT_TRUE(pt::message_boxes_seen().empty())
              << pt::message_boxes_seen().size() << " boxes, the first: " << pt::message_boxes_seen().front().text;
          EXPECT_FALSE(shown(materials::soil_material_dialog));
          EXPECT_TRUE(project_bytes() == before) << "the project changed";
          EXPECT_EQ(project().RESULTSFLAG, results == Results::none ? 0 : 1);
          hide_if_shown(materials::soil_material_dialog);
          pt::reset_dialog_responders();
        }
      }
      hide_if_shown(materials::material_sets_dialog);
      if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    }
  }
}

}  // namespace material_hidden_fields_test

// The material dialog's hidden fields, as a user meets them: a material whose model hides some
// of its fields (the cone resistance and its rate, the CPT methods' coefficients and Ic while a
// CPT is chosen; the field a rock or the rational beta sand never shows) holds values of its
// own there, and an SPT material's dialog was shown just before, leaving other values in those
// fields. Ended by OK, Apply then OK, the close box or Escape without an edit, without results,
// with results and with the results window open, the project keeps its bytes and nothing asks;
// Apply stores what OK stores, also the slots a model sets without a field.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app_state.h"
#include "input_dialog_steps.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "resources/names/application.h"
#include "resources/names/input_materials.h"
#include "results/output_window.h"
#include "windows/events.h"

namespace material_hidden_fields_test {

namespace pt = platform::testing;
namespace materials = res::input_materials;
using input_dialog_steps::choose_line;
using input_dialog_steps::End;
using input_dialog_steps::end_dialog;
using input_dialog_steps::hide_if_shown;
using input_dialog_steps::Material;
using input_dialog_steps::press;
using input_dialog_steps::project;
using input_dialog_steps::project_bytes;
using input_dialog_steps::shown;
using input_dialog_steps::write_material_project;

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
  const char* const result_names[] = {"no results", "results", "the results window open"};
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
        for (const End how : input_dialog_steps::kEnds) {
          SCOPED_TRACE(testing::Message() << "model " << p.materials[i].model << ", ended by "
                                          << input_dialog_steps::end_name(how));
          const std::vector<std::byte> before = project_bytes();
          // A question is refused, as a user who only looked refuses it.
          input_dialog_steps::refuse_questions();
          // The SPT material's dialog leaves its values in the fields the next one hides.
          ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, spt));
          press(materials::material_sets_dialog, materials::material_sets_edit_button);
          ASSERT_TRUE(shown(materials::soil_material_dialog));
          press(materials::soil_material_dialog, materials::soil_material_ok_button);
          ASSERT_NO_FATAL_FAILURE(choose_line(materials::material_sets_dialog, materials::material_sets_list, m));
          press(materials::material_sets_dialog, materials::material_sets_edit_button);
          ASSERT_TRUE(shown(materials::soil_material_dialog));
          end_dialog(materials::soil_material_dialog, how, materials::soil_material_ok_button,
                     materials::soil_material_apply_button);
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

// The Define menu's dialogs over a project with results, as a user works them: a change stored
// by OK, Apply, the close box or Escape, or by a button that writes the project at once, first
// asks the Unlock question (every such button in one table); Cancel keeps the dialog and the
// input, OK unlocks and stores. An unchanged dialog closes without a word, and the open results
// window refuses the change.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "example_project.h"
#include "file_commands.h"
#include "input/design_approach.h"
#include "input/design_presets.h"
#include "input/rows.h"
#include "input_dialog_steps.h"
#include "key_codes.h"
#include "resources/names/application.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"
#include "main_window_driver.h"
#include "model/material_models.h"
#include "model/project_file_write.h"
#include "model/unit_conversion.h"
#include "model_digest.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "results/output_window.h"
#include "run_project_fixture.h"
#include "windows/events.h"

namespace locked_input_test {

using main_window_test::MainWindowTest;
namespace pt = platform::testing;
using platform::box_answer::cancel;
using platform::box_answer::ok;

constexpr int kSoilLayers = 186;
constexpr int kLayerGrid = 1425;
constexpr int kWaterDepth = 1433;
constexpr int kAdd = 1428;
constexpr int kApply = 1431;
constexpr int kOk = 1432;
constexpr int kMaterialSets = 208;
constexpr int kNewMaterial = 1397;
constexpr int kAnalysisOptions = 195;
constexpr int kWorkingLoadRadio = 1317;
constexpr int kAashtoRadio = 1503;
constexpr int kAnalysisOptionsOk = 1029;
using key_codes::kKeyA;
using key_codes::kEscapeKey;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
using key_codes::kEnterKey;
constexpr int kGridRows = 3;

// The boxes that answer a change made in an input dialog: the Unlock question and the results
// window's box, each with a sentence on the change refused after its own text.
constexpr std::string_view kUnlockQuestion =
    "The analysis file will be unlocked and all existing results will be deleted. Please press 'OK' Button to "
    "continue or 'Cancel' button to ignore. With 'Cancel' the change made in the dialog is not applied.";
constexpr std::string_view kAlreadyOpen =
    "Fundara Output Window is already open. Please close the output window first. The change made in the dialog "
    "was not applied.";

class LockedInput : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    ASSERT_EQ(project().RESULTSFLAG, 1);
  }
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    MainWindowTest::TearDown();
  }
  static model::ProjectModel& project() { return app::app_state().project; }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void press(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  static void retype(int dialog, int field, const std::string& text) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    main_window_test::settle();
    pt::inject(dialog, pt::type_into(field, text));
    main_window_test::settle();
  }
  // The ways a dialog is left that store what it shows.
  enum class Leave { ok, apply, close_box, escape };
  static void leave(Leave how) {
    switch (how) {
      case Leave::ok: press(kSoilLayers, kOk); return;
      case Leave::apply: press(kSoilLayers, kApply); return;
      case Leave::close_box: pt::request_close(dialogs::dialog_window_by_id(kSoilLayers)); break;
      case Leave::escape: pt::inject(kSoilLayers, pt::press_key(0, kEscapeKey)); break;
    }
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  }
  // The answer to the next box, noting its text and whether the dialog was on screen under it.
  struct Seen {
    std::string text;
    bool dialog_shown = false;
    int boxes = 0;
  };
  static void answer(Seen& seen, int dialog, int button) {
    pt::respond_to_message_box([&seen, dialog, button](const pt::MessageBoxSeen& box) {
      seen.text = box.text;
      seen.dialog_shown = shown(dialog);
      ++seen.boxes;
      return button;
    });
  }
  static double field_double(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    double value = 0.0;
    dialogs::WDialogGetDouble(field, value);
    return value;
  }
  static int grid_rows() {
    dialogs::WDialogSelect(kSoilLayers);
    return grid::WInfoGrid(kLayerGrid, kGridRows);
  }
  // The CPT Manager, Add, the text file type and its file: the import's preview, Import still to
  // press.
  static void open_import() {
    main_window_test::click_menu(res::application::cpt_manager);
    press(res::cpt_manager::cpt_manager_dialog, res::cpt_manager::cpt_manager_add_button);
    pt::inject(res::cpt_import::cpt_file_type_dialog, pt::click(res::cpt_import::text_file_radio));
    main_window_test::settle();
    const std::string file = std::string(FUNDARA_FIXTURES_DIR) + "/cpt/site_si.txt";
    pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
    press(res::cpt_import::cpt_file_type_dialog, res::cpt_import::cpt_file_type_next_button);
    // The pore pressure's column and the cone resistance's unit, as the user picks them with
    // the arrow keys, and the file's first line of data.
    namespace import = res::cpt_import;
    for (const auto& [menu, position] : {std::pair{import::u2_menu, 4}, std::pair{import::qc_unit_menu, 1}}) {
      dialogs::WDialogSelect(import::cpt_file_preview_dialog);
      int from = 0;
      dialogs::WDialogGetMenu(menu, from);
      for (int at = from; at != position; at += position > from ? 1 : -1) {
        pt::inject(import::cpt_file_preview_dialog, pt::press_key(menu, position > from ? kDownArrow : kUpArrow));
        main_window_test::dispatch_until_event(windows::kind::field_changed, menu);
      }
    }
    pt::inject(import::cpt_file_preview_dialog, pt::type_into(import::first_data_line, std::string(6, '\b') + "3"));
    main_window_test::settle();
  }
};

// A change whose row shows something of it (a box about what it left, a CPT drawn) shows it only
// once the change stands: after the question, agreed. Analysis Option with a maximum length below
// every length ticked for settlement, and the CPT Manager's import: Cancel to the question, and
// no box, no CPT stored or drawn, before it or after it; OK, and the question comes first, then
// the box that names where lengths are chosen, or the CPT stored and drawn.
TEST_F(LockedInput, NothingOfAChangeShowsBeforeTheQuestionIsAgreed) {
  const std::string none_left =
      "The pile lengths now analysed include none of those selected for settlement analysis, so no settlement "
      "would be calculated. Please select at least one pile length with 'Define Pile Lengths for Settlement "
      "Analysis' in Analysis Option.";
  namespace options = res::input_options;
  namespace plots = res::cpt_plots;
  // Each box as it came, with whether a CPT was stored or drawn by then; the question answered
  // with `answer`, any other box with OK.
  struct Box {
    std::string text;
    bool cpt_stored = false;
    bool cpt_drawn = false;
  };
  const auto answered = [](std::vector<Box>& boxes, int answer) {
    pt::reset_dialog_responders();
    for (int k = 0; k < 3; ++k)
      pt::respond_to_message_box([&boxes, answer](const pt::MessageBoxSeen& box) {
        boxes.push_back({box.text, project().CPTSTORE.NUMCPT > 0, shown(plots::cpt_plots_dialog)});
        return box.text == kUnlockQuestion ? answer : ok;
      });
  };
  // The small project with results, its two longest lengths ticked for settlement.
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 4;
  const auto ticked = run_support::make_run_project(spec);
  ticked->RESULTSFLAG = 1;
  ticked->SETTLEMENTPILELENGTHS.SELECTED.fill(0);
  ticked->SETTLEMENTPILELENGTHS.SELECTED[3] = 1;
  ticked->SETTLEMENTPILELENGTHS.SELECTED[4] = 1;
  const std::string ticked_file = at("ticked.fdr");
  ASSERT_TRUE(run_support::write_project(*ticked, ticked_file));
  for (const int answer : {cancel, ok}) {
    SCOPED_TRACE(answer == ok ? "OK" : "Cancel");
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, ticked_file));
    // A maximum half the shortest length ticked: none of the new lengths is one of them.
    const model::AnalysisOptions& o = project().ANALYSISOPTIONS;
    double shortest = 0.0;
    for (int i = o.NUMPILELENGTHS; i >= 1; --i)
      if (project().SETTLEMENTPILELENGTHS.SELECTED[i] == 1) shortest = i * o.MAXPILELENGTH / o.NUMPILELENGTHS;
    ASSERT_GT(shortest, 0.0);
    main_window_test::click_menu(res::application::analysis_option);
    const std::string maximum = std::to_string(shortest / 2);
    retype(options::analysis_option_dialog, options::maximum_pile_length_lmax, maximum);
    const std::uint64_t before = fundara_test::model_digest(project());
    std::vector<Box> boxes;
    answered(boxes, answer);
    press(options::analysis_option_dialog, options::analysis_option_ok_button);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, kUnlockQuestion);
    if (answer == cancel) {
      EXPECT_EQ(boxes.size(), 1u);
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_EQ(project().RESULTSFLAG, 1);
      press(options::analysis_option_dialog, options::analysis_option_ok_button);
    } else {
      ASSERT_EQ(boxes.size(), 2u);
      EXPECT_TRUE(boxes[1].text.ends_with("\n" + none_left + "\n \nwww.fundara.com.au")) << boxes[1].text;
      EXPECT_EQ(project().RESULTSFLAG, 0);
      EXPECT_EQ(o.MAXPILELENGTH, std::stod(maximum));
    }
    EXPECT_FALSE(shown(options::analysis_option_dialog));

    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    ASSERT_EQ(project().CPTSTORE.NUMCPT, 0);
    open_import();
    ASSERT_TRUE(shown(res::cpt_import::cpt_file_preview_dialog));
    ASSERT_FALSE(shown(plots::cpt_plots_dialog));
    boxes.clear();
    answered(boxes, answer);
    press(res::cpt_import::cpt_file_preview_dialog, res::cpt_import::cpt_file_preview_import_button);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kUnlockQuestion);
    EXPECT_FALSE(boxes[0].cpt_stored);
    EXPECT_FALSE(boxes[0].cpt_drawn);
    EXPECT_EQ(project().CPTSTORE.NUMCPT, answer == ok ? 1 : 0);
    EXPECT_EQ(shown(plots::cpt_plots_dialog), answer == ok);
    EXPECT_EQ(project().RESULTSFLAG, answer == ok ? 0 : 1);
    // Refused, the preview stays up to be imported or cancelled.
    EXPECT_EQ(shown(res::cpt_import::cpt_file_preview_dialog), answer == cancel);
    pt::reset_dialog_responders();
    for (const int dialog : {static_cast<int>(res::cpt_import::cpt_file_preview_dialog),
                             static_cast<int>(res::cpt_manager::cpt_manager_dialog), static_cast<int>(plots::cpt_plots_dialog)}) {
      if (!shown(dialog)) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogHide();
    }
  }
}

TEST_F(LockedInput, AChangeAsksTheUnlockQuestionWhicheverWayItIsStored) {
  for (const Leave how : {Leave::ok, Leave::apply, Leave::close_box, Leave::escape}) {
    SCOPED_TRACE(static_cast<int>(how));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    const double water = project().SOILLAYERTABLE.WATERTABLEDEPTH;
    main_window_test::click_menu(40016);
    ASSERT_TRUE(shown(kSoilLayers));
    const std::uint64_t before = fundara_test::model_digest(project());
    retype(kSoilLayers, kWaterDepth, "7.25");

    // Cancel: nothing stored, the results kept, the dialog still up, showing the stored input.
    Seen refused;
    answer(refused, kSoilLayers, cancel);
    leave(how);
    EXPECT_EQ(refused.text, kUnlockQuestion);
    EXPECT_TRUE(refused.dialog_shown);
    EXPECT_EQ(project().RESULTSFLAG, 1);
    EXPECT_EQ(fundara_test::model_digest(project()), before);
    EXPECT_TRUE(shown(kSoilLayers));
    EXPECT_EQ(field_double(kSoilLayers, kWaterDepth), water);
    EXPECT_FALSE(main_window_test::menu_item(40026).enabled);

    // Typed again, OK: unlocked, the results gone, the change stored.
    retype(kSoilLayers, kWaterDepth, "7.25");
    Seen taken;
    answer(taken, kSoilLayers, ok);
    leave(how);
    EXPECT_EQ(taken.text, kUnlockQuestion);
    EXPECT_EQ(project().RESULTSFLAG, 0);
    EXPECT_EQ(project().SOILLAYERTABLE.WATERTABLEDEPTH, 7.25);
    EXPECT_NE(water, 7.25);
    EXPECT_TRUE(main_window_test::menu_item(40026).enabled);
    EXPECT_EQ(shown(kSoilLayers), how == Leave::apply);
    if (shown(kSoilLayers)) press(kSoilLayers, kOk);
  }
}

TEST_F(LockedInput, AnUnchangedDialogClosesWithoutAWord) {
  const std::size_t boxes = pt::message_boxes_seen().size();
  main_window_test::click_menu(40016);
  press(kSoilLayers, kApply);
  press(kSoilLayers, kOk);
  EXPECT_FALSE(shown(kSoilLayers));
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// A field whose change writes the project at once (the design standard, which presets the
// factors) is put back without a word while the input is locked; the dialog keeps the choice,
// and OK, which stores it, asks. Cancel shows the stored standard again; chosen anew, OK to the
// question stores it.
TEST_F(LockedInput, AFieldChangeIsPutBackSilentlyUntilThePressThatAsks) {
  main_window_test::click_menu(40005);
  ASSERT_TRUE(shown(kAnalysisOptions));
  const int standard = project().DESIGNFACTORS.STANDARD;
  const int other = standard == 1 ? kAashtoRadio : kWorkingLoadRadio;
  const model::DesignFactors factors = project().DESIGNFACTORS;
  const std::uint64_t before = fundara_test::model_digest(project());
  const std::size_t boxes = pt::message_boxes_seen().size();
  const auto chosen_radio = [] {
    int chosen = 0;
    dialogs::WDialogSelect(kAnalysisOptions);
    dialogs::WDialogGetRadioButton(kWorkingLoadRadio, chosen);
    return chosen;
  };
  // The click checks the radio; its change is handed to the dispatch as the toolkit reports it.
  const auto choose_other = [other] {
    pt::inject(kAnalysisOptions, pt::click(other));
    main_window_test::settle();
    windows::ToolkitEvent change;
    change.window = kAnalysisOptions;
    change.value1 = other;
    change.value2 = other;
    change.value3 = 1;
    return dispatch::dispatch_event(windows::kind::field_changed, change);
  };
  EXPECT_TRUE(choose_other());
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, standard);
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  const int chosen = chosen_radio();
  EXPECT_NE(chosen, standard);

  // Cancel: the dialog shows the stored standard again.
  Seen refused;
  answer(refused, kAnalysisOptions, cancel);
  press(kAnalysisOptions, kAnalysisOptionsOk);
  EXPECT_EQ(refused.text, kUnlockQuestion);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, standard);
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
  EXPECT_TRUE(shown(kAnalysisOptions));
  EXPECT_EQ(chosen_radio(), standard);

  EXPECT_TRUE(choose_other());
  Seen taken;
  answer(taken, kAnalysisOptions, ok);
  press(kAnalysisOptions, kAnalysisOptionsOk);
  EXPECT_EQ(taken.text, kUnlockQuestion);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, chosen);
  // The factors follow the standard stored, as the unlocked click presets them.
  model::DesignFactors preset = project().DESIGNFACTORS;
  input::preset_design_factors(preset, chosen, project().ANALYSISOPTIONS.SELECTEDPILETYPE);
  EXPECT_EQ(project().DESIGNFACTORS.SHAFTFACTOR1, preset.SHAFTFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.BASEFACTOR1, preset.BASEFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.TOTALFACTOR1, preset.TOTALFACTOR1);
  EXPECT_EQ(project().DESIGNFACTORS.MODELFACTOR, preset.MODELFACTOR);
  // ...which differ from the old standard's, or the check above would hold either way.
  EXPECT_TRUE(preset.SHAFTFACTOR1 != factors.SHAFTFACTOR1 || preset.BASEFACTOR1 != factors.BASEFACTOR1 ||
              preset.TOTALFACTOR1 != factors.TOTALFACTOR1 || preset.MODELFACTOR != factors.MODELFACTOR);
}

// Add of Soil Layers and New of Material Sets write the project at once: refused, the dialog
// shows the stored list again.
TEST_F(LockedInput, ButtonsThatWriteAtOnceAskFirst) {
  main_window_test::click_menu(40016);
  const int layers = project().SOILLAYERTABLE.NUMLAYERS;
  ASSERT_EQ(grid_rows(), layers);
  Seen seen;
  answer(seen, kSoilLayers, cancel);
  press(kSoilLayers, kAdd);
  EXPECT_EQ(seen.text, kUnlockQuestion);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, layers);
  EXPECT_EQ(grid_rows(), layers);
  EXPECT_TRUE(shown(kSoilLayers));
  answer(seen, kSoilLayers, ok);
  press(kSoilLayers, kAdd);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, layers + 1);
  EXPECT_EQ(project().RESULTSFLAG, 0);
  press(kSoilLayers, kOk);

  ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
  main_window_test::click_menu(40007);
  ASSERT_TRUE(shown(kMaterialSets));
  const auto materials = [] { return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS; };
  const int before = materials();
  answer(seen, kMaterialSets, cancel);
  press(kMaterialSets, kNewMaterial);
  EXPECT_EQ(seen.text, kUnlockQuestion);
  EXPECT_EQ(materials(), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
}

// A press refused for a field outside its range leaves the dialog's pending change and its
// question as they were: the change typed before it is still asked about at the next press
// once the field is put right. Cancel then shows the stored input again, and the change typed
// anew is stored after OK; by the close box and by Apply, on the pile head loads (whose close
// hides the dialog before it reads it back) and on Analysis Option.
TEST_F(LockedInput, ARefusedPressKeepsThePendingChangeAndItsQuestion) {
  namespace options = res::input_options;
  struct Case {
    const char* what;
    int command, dialog, apply;
    int changed;
    const char* typed;
    int ranged;
    const char* outside;
    const char* inside;
    std::function<bool()> stored;
  };
  const std::vector<Case> cases{
      {"pile head loads", res::application::pile_axial_load, options::pile_head_loads_dialog,
       options::pile_head_loads_apply_button, options::axial_load, "321.5", options::load_increment_number, "25", "5",
       [] { return project().PILEHEADLOAD.SETTLEMENTLOAD == 321.5 && project().PILEHEADLOAD.LOADINCREMENTS == 5; }},
      {"analysis option", res::application::analysis_option, options::analysis_option_dialog,
       options::analysis_option_apply_button, options::maximum_pile_length_lmax, "42.5", options::length_increment_number,
       "900", "100", [] { return project().ANALYSISOPTIONS.MAXPILELENGTH == 42.5; }},
  };
  enum class Press { close_box, apply };
  for (const Case& c : cases) {
    for (const Press how : {Press::close_box, Press::apply}) {
      SCOPED_TRACE(testing::Message() << c.what << (how == Press::apply ? ", Apply" : ", close box"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
      main_window_test::click_menu(c.command);
      ASSERT_TRUE(shown(c.dialog));
      const std::uint64_t before = fundara_test::model_digest(project());
      const double stored = field_double(c.dialog, c.changed);
      // The press; one that goes through is followed until its row has run.
      const auto leave = [&](bool refused) {
        if (how == Press::apply) {
          pt::inject(c.dialog, pt::click(c.apply));
        } else {
          pt::request_close(dialogs::dialog_window_by_id(c.dialog));
        }
        if (refused) {
          main_window_test::settle();
        } else {
          main_window_test::dispatch_until_event(windows::kind::push_button,
                                                 how == Press::apply ? c.apply : dispatch::kCloseButton);
        }
      };
      const auto typed_shown = [&] {
        dialogs::WDialogSelect(c.dialog);
        double value = 0;
        dialogs::WDialogGetDouble(c.changed, value);
        return value == std::stod(c.typed);
      };
      retype(c.dialog, c.changed, c.typed);
      retype(c.dialog, c.ranged, c.outside);

      // Refused: no question, nothing stored, the dialog up with the change still in it.
      const std::size_t boxes = pt::message_boxes_seen().size();
      leave(true);
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_TRUE(shown(c.dialog));
      EXPECT_TRUE(typed_shown());

      // Put right: the question; Cancel keeps the input and the dialog, which shows it again.
      retype(c.dialog, c.ranged, c.inside);
      Seen refused;
      answer(refused, c.dialog, cancel);
      leave(false);
      EXPECT_EQ(refused.text, kUnlockQuestion);
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_EQ(project().RESULTSFLAG, 1);
      EXPECT_TRUE(shown(c.dialog));
      EXPECT_EQ(field_double(c.dialog, c.changed), stored);

      // Typed again, OK: unlocked and stored.
      retype(c.dialog, c.changed, c.typed);
      retype(c.dialog, c.ranged, c.inside);
      Seen taken;
      answer(taken, c.dialog, ok);
      leave(false);
      EXPECT_EQ(taken.text, kUnlockQuestion);
      EXPECT_EQ(project().RESULTSFLAG, 0);
      EXPECT_TRUE(c.stored());
      EXPECT_EQ(shown(c.dialog), how == Press::apply);
      if (shown(c.dialog)) {
        dialogs::WDialogSelect(c.dialog);
        dialogs::WDialogHide();
      }
    }
  }
}

// A number typed into the field that keeps the focus while a press is asked about (Enter, the
// default OK): once the question is cancelled the field shows the stored number again, although
// the focus comes back to it with the dialog's window, which keeps an edit not yet taken in;
// the next press, by the close box or by Apply, asks nothing and stores nothing. On the pile
// head loads and on Analysis Option.
TEST_F(LockedInput, ACancelledQuestionShowsTheStoredNumberInTheFocusedField) {
  namespace options = res::input_options;
  struct Case {
    const char* what;
    int command, dialog, ok, apply, field;
    const char* typed;
  };
  const std::vector<Case> cases{
      {"pile head loads", res::application::pile_axial_load, options::pile_head_loads_dialog,
       options::pile_head_loads_ok_button, options::pile_head_loads_apply_button, options::axial_load, "321.5"},
      {"analysis option", res::application::analysis_option, options::analysis_option_dialog,
       options::analysis_option_ok_button, options::analysis_option_apply_button, options::maximum_pile_length_lmax,
       "42.5"},
  };
  for (const Case& c : cases) {
    for (const bool by_apply : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (by_apply ? ", Apply" : ", close box"));
      ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
      main_window_test::click_menu(c.command);
      ASSERT_TRUE(shown(c.dialog));
      const std::uint64_t before = fundara_test::model_digest(project());
      const double stored = field_double(c.dialog, c.field);
      retype(c.dialog, c.field, c.typed);
      ASSERT_NE(field_double(c.dialog, c.field), stored);

      // Enter in the field: the default OK asks; Cancel keeps the input and the dialog, which
      // shows the stored number.
      Seen cancelled;
      answer(cancelled, c.dialog, cancel);
      pt::inject(c.dialog, pt::press_key(c.field, kEnterKey));
      main_window_test::dispatch_until_event(windows::kind::push_button, c.ok);
      main_window_test::settle();
      EXPECT_EQ(cancelled.text, kUnlockQuestion);
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_TRUE(shown(c.dialog));
      EXPECT_EQ(field_double(c.dialog, c.field), stored);

      // The next press asks nothing and stores nothing.
      const std::size_t boxes = pt::message_boxes_seen().size();
      if (by_apply) {
        pt::inject(c.dialog, pt::click(c.apply));
      } else {
        pt::request_close(dialogs::dialog_window_by_id(c.dialog));
      }
      main_window_test::dispatch_until_event(windows::kind::push_button, by_apply ? c.apply : dispatch::kCloseButton);
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      EXPECT_EQ(project().RESULTSFLAG, 1);
      EXPECT_EQ(fundara_test::model_digest(project()), before);
      EXPECT_EQ(shown(c.dialog), by_apply);
      if (shown(c.dialog)) {
        dialogs::WDialogSelect(c.dialog);
        dialogs::WDialogHide();
      }
    }
  }
}

// Every other press the lock guards, each a change the press writes at once: the question, a
// Cancel that keeps the input as it was, an OK that unlocks and stores.
TEST_F(LockedInput, EveryPressThatWritesAtOnceAsksFirst) {
  namespace layers = res::input_layers;
  namespace materials = res::input_materials;
  namespace approach = res::input_approach;
  namespace manager = res::cpt_manager;
  const auto tz_points = [] { return project().USERCURVETABLE.TZPOINTS[1]; };
  const auto material_count = [] {
    return model::material_set(project(), project().ANALYSISOPTIONS.SELECTEDPILETYPE).NUMMATERIALS;
  };
  // The first layer's user t-z curve: three points, the last two out of order for Plot to sort.
  const auto open_user_tz = [] {
    model::UserCurveTable& curves = project().USERCURVETABLE;
    curves.TZPOINTS[1] = 3;
    const double disp[] = {0.0, 0.02, 0.01}, ratio[] = {0.0, 1.0, 0.5};
    for (int i = 1; i <= 3; ++i) {
      curves.TZDISP[1][i] = disp[i - 1];
      curves.TZRATIO[1][i] = ratio[i - 1];
    }
    project().TZQZMODELTABLE.TZMODEL[1] = 9;
    input::load_advanced_input(project(), 1);
    main_window_test::settle();
    press(approach::advanced_input_dialog, approach::edit_user_defined_tz_button);
  };
  const auto open_manager_with_a_cpt = [] {
    model::CptStore& store = project().CPTSTORE;
    store.NUMCPT = 1;
    store.CPTNAME[1] = "CPT-1";
    store.CPTPOINTCOUNT[1] = 2;
    for (int i = 1; i <= 2; ++i) {
      store.CPTDEPTH[1][i] = i;
      store.CPTQC[1][i] = 5.0 * i;
    }
    main_window_test::click_menu(res::application::cpt_manager);
  };
  struct Press {
    const char* what;
    std::function<void()> open;
    int dialog, button;
    std::function<bool()> stored;
  };
  // Each layer with a p-multiplier of its own, which Insert and Delete move with it: a refused
  // press puts them back too.
  const auto open_layers = [] {
    for (int k = 1; k <= 3; ++k) project().LATERALLOADINPUT.PMULTIPLIER[k] = 0.25 * k;
    main_window_test::click_menu(res::application::soil_layers);
  };
  // So do the kinds the program remembers beside the project for the T-Z moduli kept under API
  // Clay, a model that reads none.
  const auto keep_tz_moduli = [] {
    for (int k = 1; k <= 3; ++k) {
      project().TZQZMODELTABLE.TZMODEL[k] = model::kTzApiClay;
      model::remember_tz_modulus_kind(project(), k, k == 2 ? model::TzModulusKind::stress_per_length
                                                           : model::TzModulusKind::stress);
    }
  };
  const auto remembered_kinds = [] {
    const model::TzModulusKinds kinds = model::remembered_tz_modulus_kinds(project());
    return std::vector<model::TzModulusKind>(kinds.begin(), kinds.end());
  };
  const std::int32_t layer_count = 3, material_total = 3;
  const std::vector<Press> presses{
      {"Soil Layers' Insert", open_layers, layers::soil_layers_dialog, layers::soil_layers_insert_button,
       [&] { return project().SOILLAYERTABLE.NUMLAYERS == layer_count + 1; }},
      {"Soil Layers' Delete", open_layers, layers::soil_layers_dialog, layers::soil_layers_delete_button,
       [&] { return project().SOILLAYERTABLE.NUMLAYERS == layer_count - 1; }},
      {"Material Sets' Delete", [] { main_window_test::click_menu(res::application::soil_materials); },
       materials::material_sets_dialog, materials::material_sets_delete_button,
       [&] { return material_count() == material_total - 1; }},
      {"the user curve's Add", open_user_tz, approach::user_tz_curves_dialog, approach::user_tz_curves_add_button,
       [&] { return tz_points() == 4; }},
      {"the user curve's Delete", open_user_tz, approach::user_tz_curves_dialog, approach::user_tz_curves_delete_button,
       [&] { return tz_points() == 2; }},
      {"the user curve's Plot", open_user_tz, approach::user_tz_curves_dialog, approach::user_tz_curves_plot_button,
       [] { return project().USERCURVETABLE.TZDISP[1][2] == 0.01 && project().USERCURVETABLE.TZDISP[1][3] == 0.02; }},
      {"the CPT Manager's Delete", open_manager_with_a_cpt, manager::cpt_manager_dialog, manager::cpt_manager_delete_button,
       [] { return project().CPTSTORE.NUMCPT == 0; }},
      {"the CPT import", open_import, res::cpt_import::cpt_file_preview_dialog,
       res::cpt_import::cpt_file_preview_import_button, [] { return project().CPTSTORE.NUMCPT == 1; }},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("done.fdr", 1, true)));
    ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, layer_count);
    ASSERT_EQ(material_count(), material_total);
    keep_tz_moduli();
    p.open();
    ASSERT_TRUE(shown(p.dialog));
    const std::uint64_t before = fundara_test::model_digest(project());
    const std::vector<model::TzModulusKind> kinds_before = remembered_kinds();

    Seen refused;
    answer(refused, p.dialog, cancel);
    press(p.dialog, p.button);
    EXPECT_EQ(refused.text, kUnlockQuestion);
    EXPECT_EQ(fundara_test::model_digest(project()), before);
    EXPECT_EQ(remembered_kinds(), kinds_before);
    EXPECT_EQ(project().RESULTSFLAG, 1);
    EXPECT_TRUE(shown(p.dialog));

    Seen taken;
    answer(taken, p.dialog, ok);
    press(p.dialog, p.button);
    EXPECT_EQ(taken.text, kUnlockQuestion);
    EXPECT_EQ(project().RESULTSFLAG, 0);
    EXPECT_TRUE(p.stored());
    for (const int dialog : {p.dialog, static_cast<int>(approach::advanced_input_dialog),
                             static_cast<int>(manager::cpt_manager_dialog), static_cast<int>(res::cpt_plots::cpt_plots_dialog)}) {
      if (!shown(dialog)) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogHide();
    }
  }
}

// Pile Sections' Select Color starts from the colour of the section chosen in the list, so that
// its OK without a choice changes nothing: at program start, and after another section was given
// another colour (stored without results; refused at the question with them). No question, no
// byte changed.
TEST_F(LockedInput, SelectColorOkWithoutAChoiceKeepsTheSectionsColour) {
  namespace sections = res::input_sections;
  constexpr int kPanel = res::application::input_panel_page;
  constexpr int kSectionList = res::application::pile_sections_list;
  constexpr int kOther = 0x1E140A;
  const auto choose_section = [](int section) {
    pt::inject(kPanel, pt::press_key(kSectionList, key_codes::kHomeKey));
    main_window_test::settle();
    for (int i = 1; i < section; ++i) pt::inject(kPanel, pt::press_key(kSectionList, kDownArrow));
    main_window_test::settle();
    dialogs::WDialogSelect(kPanel);
    int chosen = 0;
    dialogs::WDialogGetMenu(kSectionList, chosen);
    ASSERT_EQ(chosen, section);
  };
  // The section's dialog opened from the menu, Select Color answered, the dialog left by OK;
  // the colour the chooser started from.
  const auto select_colour = [](std::function<pt::ColourDialogAnswer(const pt::ColourDialogSeen&)> answer_with,
                                int question_answer) {
    int started_from = -1;
    main_window_test::click_menu(res::application::pile_sections);
    EXPECT_TRUE(shown(sections::pile_section_dialog));
    pt::respond_to_colour_dialog([&](const pt::ColourDialogSeen& seen) {
      started_from = seen.colour;
      return answer_with(seen);
    });
    pt::answer_message_box(question_answer);
    press(sections::pile_section_dialog, sections::select_color_button);
    press(sections::pile_section_dialog, sections::pile_section_ok_button);
    pt::reset_dialog_responders();
    if (shown(sections::pile_section_dialog)) press(sections::pile_section_dialog, sections::pile_section_ok_button);
    return started_from;
  };
  const auto untouched = [](const pt::ColourDialogSeen& seen) { return pt::ColourDialogAnswer{false, seen.colour, false}; };
  const auto other = [](const pt::ColourDialogSeen&) { return pt::ColourDialogAnswer{false, kOther, false}; };
  const auto bytes = [] { return model::project_file_bytes(project()).bytes; };
  for (const bool results : {false, true}) {
    SCOPED_TRACE(results ? "with results" : "without results");
    run_support::RunProjectSpec spec;
    spec.sections = {run_support::SectionSpec{}, run_support::SectionSpec{}};
    spec.N = 4;
    const auto built = run_support::make_run_project(spec);
    built->PILESECTIONTABLE.SECTIONDRAWCOLOUR[2] = 0x00FF00;
    built->RESULTSFLAG = results ? 1 : 0;
    const std::string path = at("two-sections.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path));
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, path));
    const std::size_t boxes = pt::message_boxes_seen().size();
    const std::vector<std::byte> before = bytes();

    for (const int section : {1, 2}) {
      choose_section(section);
      EXPECT_EQ(select_colour(untouched, ok), built->PILESECTIONTABLE.SECTIONDRAWCOLOUR[section]) << section;
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
      EXPECT_TRUE(bytes() == before);
    }
    // Section 2 given another colour: stored, or refused at the question.
    choose_section(2);
    (void)select_colour(other, cancel);
    EXPECT_EQ(project().PILESECTIONTABLE.SECTIONDRAWCOLOUR[2], results ? 0x00FF00 : kOther);
    const std::size_t boxes_after = pt::message_boxes_seen().size();
    const std::vector<std::byte> after = bytes();
    choose_section(1);
    EXPECT_EQ(select_colour(untouched, ok), built->PILESECTIONTABLE.SECTIONDRAWCOLOUR[1]);
    EXPECT_EQ(pt::message_boxes_seen().size(), boxes_after);
    EXPECT_TRUE(bytes() == after);
    EXPECT_EQ(project().RESULTSFLAG, results ? 1 : 0);
  }
}

// While the results window is open the change is refused with its message, which says the
// change was not applied; the dialog shows the stored values again.
TEST_F(LockedInput, TheOpenResultsWindowRefusesTheChange) {
  main_window_test::click_menu(40050);
  ASSERT_TRUE(results::output_window_open());
  const double water = project().SOILLAYERTABLE.WATERTABLEDEPTH;
  main_window_test::click_menu(40016);
  const std::uint64_t before = fundara_test::model_digest(project());
  retype(kSoilLayers, kWaterDepth, "7.25");
  Seen seen;
  answer(seen, kSoilLayers, ok);
  press(kSoilLayers, kOk);
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(seen.text, kAlreadyOpen);
  EXPECT_EQ(fundara_test::model_digest(project()), before);
  EXPECT_EQ(project().RESULTSFLAG, 1);
  EXPECT_TRUE(shown(kSoilLayers));
  EXPECT_EQ(field_double(kSoilLayers, kWaterDepth), water);
}

// Every input dialog the lock guards, as a user meets it after Run Analysis with the results
// window open, and again once it is closed: ended by OK, the close box or Escape without an edit
// (after Apply, where it has one) it asks nothing and leaves the project as it was; with an edit
// the end is refused (by the open results window, or by Cancel to the Unlock question), the
// dialog shows the stored input again, and the same end then ends it, the project as it was. On
// the example project, whose layers keep the automatic T-Z and Q-Z choice, with each design
// standard's dialog, and on a new project saved and run, whose clay material holds what its
// dialog stores.
TEST_F(LockedInput, EveryDialogEndsUnchangedWithoutAnEditAndAfterARefusedOne) {
  namespace options = res::input_options;
  namespace layers = res::input_layers;
  namespace materials = res::input_materials;
  namespace approach = res::input_approach;
  namespace sections = res::input_sections;
  // A dialog as the user opens it, an edit its end stores (or, asking at once, a press that
  // writes the project at once), and what its opening left up besides it.
  struct Dialog {
    std::string what;
    std::function<void()> prepare;  // the project's state the dialog needs
    std::function<void()> open;
    int dialog, ok, apply;
    std::function<void()> edit;
    bool edit_asks;
    std::vector<int> parents;
  };
  const auto menu = [](int command) { return [command] { main_window_test::click_menu(command); }; };
  const auto type_in_cell = [](int dialog, int grid, int column, int row, const std::string& text) {
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text + "\r"), column, row));
    main_window_test::settle();
  };
  const auto open_advanced_input = [] {
    main_window_test::click_menu(res::application::soil_layers);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    pt::inject(kSoilLayers, pt::at_cell(pt::click(kLayerGrid), 5, 1));
    main_window_test::dispatch_until_event(windows::kind::grid_button, kLayerGrid);
  };
  // A model menu of Advanced Input moved to the user-defined curve with the arrow keys, as the
  // user picks it, and the curve's Edit pressed.
  const auto open_user_curve = [open_advanced_input](int model_menu, int user_model, int edit) {
    return [=] {
      open_advanced_input();
      input_dialog_steps::pick_line(approach::advanced_input_dialog, model_menu, user_model);
      press(approach::advanced_input_dialog, edit);
    };
  };
  const auto design_dialog_row = [&](std::int32_t standard, bool set) {
    const std::vector<std::pair<int, int>> oks{
        {approach::working_load_dialog, approach::working_load_ok_button},
        {approach::aashto_dialog, approach::aashto_ok_button},
        {approach::eurocode_uk_dialog, approach::eurocode_uk_ok_button},
        {approach::eurocode_others_dialog, approach::eurocode_others_ok_button},
        {approach::as2159_dialog, approach::as2159_ok_button},
        {approach::eurocode_singapore_dialog, approach::eurocode_singapore_ok_button},
        {approach::eurocode_malaysia_dialog, approach::eurocode_malaysia_ok_button}};
    const int dialog = input::design_dialog(standard);
    int ok_button = 0;
    for (const auto& [d, b] : oks)
      if (d == dialog) ok_button = b;
    return Dialog{"the design dialog of standard " + std::to_string(standard),
                  [standard, set] { if (set) project().DESIGNFACTORS.STANDARD = standard; },
                  menu(res::application::design_approach), dialog, ok_button, 0,
                  [dialog] { retype(dialog, approach::partial_safety_factor_shaft, "1.85"); }, false, {}};
  };
  const auto rows = [&](bool every_standard) {
    std::vector<Dialog> all{
        {"Analysis Option", {}, menu(res::application::analysis_option), options::analysis_option_dialog,
         options::analysis_option_ok_button, options::analysis_option_apply_button,
         [] { retype(options::analysis_option_dialog, options::reduction_factor, "0.65"); }, false, {}},
        {"End Bearing Option", {}, menu(res::application::end_bearing_option), sections::end_bearing_option_dialog,
         sections::end_bearing_option_ok_button, sections::end_bearing_option_apply_button,
         [&] { type_in_cell(sections::end_bearing_option_dialog, sections::end_bearing_option_grid, 2, 1, "0.35"); },
         false, {}},
        {"Downdrag Option", {}, menu(res::application::downdrag_option), layers::downdrag_option_dialog,
         layers::downdrag_option_ok_button, 0,
         [] {
           for (int i = 0; i < 3; ++i) platform::pump(false);
           pt::inject(layers::downdrag_option_dialog, pt::at_cell(pt::click(layers::downdrag_option_grid), 1, 1));
           main_window_test::settle();
         },
         false, {}},
        {"Material Sets", {}, menu(res::application::soil_materials), materials::material_sets_dialog,
         materials::material_sets_ok_button, 0, [] { press(materials::material_sets_dialog, kNewMaterial); }, true, {}},
        {"the material dialog",
         {},
         [] {
           main_window_test::click_menu(res::application::soil_materials);
           press(materials::material_sets_dialog, materials::material_sets_edit_button);
         },
         materials::soil_material_dialog, materials::soil_material_ok_button, materials::soil_material_apply_button,
         [] { retype(materials::soil_material_dialog, materials::total_unit_weight, "18.5"); }, false,
         {materials::material_sets_dialog}},
        {"Soil Layers", {}, menu(res::application::soil_layers), kSoilLayers, kOk, kApply,
         [] { retype(kSoilLayers, kWaterDepth, "7.25"); }, false, {}},
        {"Advanced Input", {}, open_advanced_input, approach::advanced_input_dialog, approach::advanced_input_ok_button,
         approach::advanced_input_apply_button,
         [] { retype(approach::advanced_input_dialog, approach::maximum_ultimate_shaft_resistance, "123.5"); }, false,
         {kSoilLayers}},
        {"the user T-Z curve", {},
         open_user_curve(approach::tz_model_menu, 9, approach::edit_user_defined_tz_button),
         approach::user_tz_curves_dialog, approach::user_tz_curves_ok_button, approach::user_tz_curves_apply_button,
         [&] { type_in_cell(approach::user_tz_curves_dialog, approach::user_tz_curves_grid, 3, 2, "0.45"); }, false,
         {approach::advanced_input_dialog, kSoilLayers}},
        {"the user Q-Z curve", {},
         open_user_curve(approach::qz_model_menu, 8, approach::edit_user_defined_qz_button),
         approach::user_qz_curves_dialog, approach::user_qz_curves_ok_button, approach::user_qz_curves_apply_button,
         [&] { type_in_cell(approach::user_qz_curves_dialog, approach::user_qz_curves_grid, 3, 2, "0.45"); }, false,
         {approach::advanced_input_dialog, kSoilLayers}},
        {"Pile Sections", {}, menu(res::application::pile_sections), sections::pile_section_dialog,
         sections::pile_section_ok_button, sections::pile_section_apply_button,
         [] { retype(sections::pile_section_dialog, sections::youngs_modulus_e, "31234567"); }, false, {}},
        {"Pile Head Loads", {}, menu(res::application::pile_axial_load), options::pile_head_loads_dialog,
         options::pile_head_loads_ok_button, options::pile_head_loads_apply_button,
         [] { retype(options::pile_head_loads_dialog, options::axial_load, "321.5"); }, false, {}},
        {"the settlement lengths",
         {},
         [] {
           main_window_test::click_menu(res::application::pile_axial_load);
           press(options::pile_head_loads_dialog, options::define_pile_lengths_settlement_button);
         },
         options::settlement_lengths_dialog, options::settlement_lengths_ok_button,
         options::settlement_lengths_apply_button,
         [&] {
           int row = 1;
           while (row < project().ANALYSISOPTIONS.NUMPILELENGTHS && project().SETTLEMENTPILELENGTHS.SELECTED[row] != 1) ++row;
           type_in_cell(options::settlement_lengths_dialog, options::settlement_lengths_grid, 2, row, "0.0025");
         },
         false, {options::pile_head_loads_dialog}},
    };
    if (every_standard) {
      for (std::int32_t standard = 1; standard <= 7; ++standard) all.push_back(design_dialog_row(standard, true));
    } else {
      all.push_back(design_dialog_row(project().DESIGNFACTORS.STANDARD, false));
    }
    return all;
  };
  enum class End { ok, close_box, escape };
  const auto end = [](const Dialog& d, End how) {
    switch (how) {
      case End::ok: press(d.dialog, d.ok); return;
      case End::close_box: pt::request_close(dialogs::dialog_window_by_id(d.dialog)); break;
      case End::escape: pt::inject(d.dialog, pt::press_key(0, kEscapeKey)); break;
    }
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  };
  // What a case that failed or its opening left up.
  const auto hide_if_shown = [](int dialog) {
    if (!shown(dialog)) return;
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogHide();
  };
  const auto hide_parents = [&hide_if_shown](const Dialog& d) {
    for (const int parent : d.parents) hide_if_shown(parent);
  };
  const auto bytes = [] { return model::project_file_bytes(project()).bytes; };
  // Equal bytes, told without printing them.
  const auto unchanged = [&bytes](const std::vector<std::byte>& before) { return bytes() == before; };
  // Run Analysis and OK of its dialog: the results window opens.
  const auto run = [] {
    main_window_test::click_menu(res::application::run_analysis);
    ASSERT_EQ(project().RESULTSFLAG, 1);
    const platform::Handle analyze = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
    ASSERT_TRUE(platform::is_live(analyze));
    pt::mouse_click(dialogs::dialog_field(analyze, app::kAnalyzeOk), 1, 5, 5);
    main_window_test::dispatch_until_event(windows::kind::push_button, app::kAnalyzeOk);
    ASSERT_TRUE(results::output_window_open());
  };
  struct Project {
    const char* what;
    std::function<void()> take;
    bool every_standard;
  };
  const std::string example = at("example.fdr");
  std::filesystem::copy_file(std::string(FUNDARA_FIXTURES_DIR) + "/../../examples/" +
                                 std::string(fundara_example::kFileName), example);
  const std::vector<Project> projects{
      {"the example", [&] { ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, example)); }, true},
      {"a new project",
       [&] {
         pt::answer_message_box(platform::box_answer::no);
         main_window_test::click_menu(app::kNewCommand);
         pt::answer_file_dialog(at("new.fdr"));
         main_window_test::click_menu(app::kSaveAsCommand);
         ASSERT_EQ(app::app_state().current_project_file, at("new.fdr"));
       },
       false},
  };
  // The kinds of event the program's loop enables: a field's change reaches its row.
  for (const int kind : {windows::kind::double_click, windows::kind::field_changed, windows::kind::tab_changed,
                         windows::kind::mouse_up})
    windows::EventEnable(kind, 1);
  for (const Project& p : projects) {
    p.take();
    run();
    for (const bool window_open : {true, false}) {
      if (!window_open) results::CLOSEOUTPUTWINDOW();
      ASSERT_EQ(results::output_window_open(), window_open);
      for (const Dialog& d : rows(p.every_standard)) {
        for (const End how : {End::ok, End::close_box, End::escape}) {
          SCOPED_TRACE(testing::Message() << p.what << ", " << d.what << ", ended by "
                                          << (how == End::ok ? "OK" : how == End::close_box ? "the close box" : "Escape")
                                          << (window_open ? ", the results window open" : ", the question cancelled"));
          if (d.prepare) d.prepare();
          const std::vector<std::byte> before = bytes();
          // What the presses ask, each box answered as the user would (OK to the results
          // window's box, Cancel to the question).
          const auto asked = [&](const std::function<void()>& presses) {
            Seen seen;
            for (int k = 0; k < 3; ++k) answer(seen, d.dialog, window_open ? ok : cancel);
            presses();
            pt::reset_dialog_responders();
            return seen;
          };

          // Without an edit: nothing asked, nothing changed.
          d.open();
          ASSERT_TRUE(shown(d.dialog));
          const Seen unedited = asked([&] {
            if (d.apply != 0) press(d.dialog, d.apply);
            end(d, how);
          });
          EXPECT_EQ(unedited.boxes, 0) << unedited.text;
          EXPECT_FALSE(shown(d.dialog));
          EXPECT_TRUE(unchanged(before));
          hide_if_shown(d.dialog);
          hide_parents(d);

          // An edit refused at the unlock: the dialog shows the stored input, and the same end
          // ends it.
          d.open();
          ASSERT_TRUE(shown(d.dialog));
          const Seen refused = asked([&] {
            d.edit();
            if (!d.edit_asks) end(d, how);
          });
          EXPECT_EQ(refused.boxes, 1);
          EXPECT_EQ(refused.text, window_open ? kAlreadyOpen : kUnlockQuestion);
          EXPECT_TRUE(shown(d.dialog));
          EXPECT_TRUE(unchanged(before));
          const Seen again = asked([&] { end(d, how); });
          EXPECT_EQ(again.boxes, 0) << again.text;
          EXPECT_FALSE(shown(d.dialog));
          EXPECT_TRUE(unchanged(before));
          EXPECT_EQ(project().RESULTSFLAG, 1);
          hide_if_shown(d.dialog);
          hide_parents(d);
        }
      }
    }
  }
}

// The SLS box of the Singapore and Malaysia dialogs cleared, on a project without results and on
// one with results (the question answered OK), and the dialog ended by OK, the close box or
// Escape: the flag and the factors it presets are stored together, and the dialog opens again
// with the box and the factors of one row. Cancel to the question keeps both as they were.
TEST_F(LockedInput, TheSlsBoxIsStoredWithTheFactorsItPresets) {
  namespace approach = res::input_approach;
  struct Annex {
    std::int32_t standard;
    int dialog, box, ok_button;
  };
  const Annex annexes[] = {
      {6, approach::eurocode_singapore_dialog, approach::explicit_verification_sls_check,
       approach::eurocode_singapore_ok_button},
      {7, approach::eurocode_malaysia_dialog, approach::malaysia_explicit_verification_sls_check,
       approach::eurocode_malaysia_ok_button}};
  enum class End { ok, close_box, escape, cancelled };
  windows::EventEnable(windows::kind::field_changed, 1);
  const auto factors = [](const model::DesignFactors& f) {
    return std::vector<double>{f.SHAFTFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.TENSIONFACTOR1};
  };
  const auto ticked = [](const Annex& a) {
    dialogs::WDialogSelect(a.dialog);
    int state = -1;
    dialogs::WDialogGetCheckBox(a.box, state);
    return state;
  };
  const auto shown_factors = [](const Annex& a) {
    std::vector<double> out;
    for (const int field : {approach::partial_safety_factor_shaft, approach::partial_safety_factor_base,
                            approach::partial_safety_factor_total, approach::partial_safety_factor_tensile})
      out.push_back(field_double(a.dialog, field));
    return out;
  };
  for (const Annex& a : annexes) {
    for (const bool results : {false, true}) {
      for (const End how : {End::ok, End::close_box, End::escape, End::cancelled}) {
        if (how == End::cancelled && !results) continue;
        SCOPED_TRACE(testing::Message() << "standard " << a.standard << (results ? ", results" : ", no results")
                                        << ", end " << static_cast<int>(how));
        ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(0, write_project("sls.fdr", 1, results)));
        model::DesignFactors& f = project().DESIGNFACTORS;
        f.STANDARD = a.standard;
        f.SLSCHECK = 1;
        input::preset_design_factors(f, a.standard, project().ANALYSISOPTIONS.SELECTEDPILETYPE);
        model::DesignFactors cleared = f;
        cleared.SLSCHECK = 0;
        input::preset_design_factors(cleared, a.standard, project().ANALYSISOPTIONS.SELECTEDPILETYPE);
        ASSERT_NE(factors(cleared), factors(f));
        const model::DesignFactors ticked_row = f;

        main_window_test::click_menu(res::application::design_approach);
        ASSERT_TRUE(shown(a.dialog));
        ASSERT_EQ(ticked(a), 1);
        pt::inject(a.dialog, pt::press_key(a.box, key_codes::kSpaceKey));
        main_window_test::dispatch_until_event(windows::kind::field_changed, a.box);
        EXPECT_EQ(shown_factors(a), factors(cleared));
        Seen seen;
        const std::size_t boxes = pt::message_boxes_seen().size();
        if (results) answer(seen, a.dialog, how == End::cancelled ? cancel : ok);
        switch (how) {
          case End::ok:
          case End::cancelled: press(a.dialog, a.ok_button); break;
          case End::close_box:
            pt::request_close(dialogs::dialog_window_by_id(a.dialog));
            main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
            break;
          case End::escape:
            pt::inject(a.dialog, pt::press_key(0, kEscapeKey));
            main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
            break;
        }
        EXPECT_EQ(pt::message_boxes_seen().size(), boxes + (results ? 1 : 0));
        EXPECT_EQ(seen.boxes, results ? 1 : 0);
        const model::DesignFactors& want = how == End::cancelled ? ticked_row : cleared;
        EXPECT_EQ(f.SLSCHECK, want.SLSCHECK);
        EXPECT_EQ(factors(f), factors(want));
        if (how == End::cancelled) {
          ASSERT_TRUE(shown(a.dialog));
          EXPECT_EQ(project().RESULTSFLAG, 1);
          pt::request_close(dialogs::dialog_window_by_id(a.dialog));
          main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
        }
        ASSERT_FALSE(shown(a.dialog));
        main_window_test::click_menu(res::application::design_approach);
        EXPECT_EQ(ticked(a), want.SLSCHECK);
        EXPECT_EQ(shown_factors(a), factors(want));
        pt::request_close(dialogs::dialog_window_by_id(a.dialog));
        main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
      }
    }
  }
}

}  // namespace locked_input_test

#pragma once
// A user's steps at the input dialogs of the main window, for its tests: a button pressed, a
// field typed over, a dialog ended each way a user ends one, a line of a list or menu chosen with
// the arrow keys, the questions a user who only looked refuses, Run Analysis with the results window
// it opens; and a project of materials of the tests' choosing written for them to open.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analyze_command.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/material_codes.h"
#include "model/project_file_write.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/names/application.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "run_project_fixture.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace input_dialog_steps {

inline model::ProjectModel& project() { return app::app_state().project; }

inline std::vector<std::byte> project_bytes() { return model::project_file_bytes(project()).bytes; }

inline bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

// A click on a button, followed until its row has run.
inline void press(int dialog, int button) {
  platform::testing::inject(dialog, platform::testing::click(button));
  main_window_test::dispatch_until_event(windows::kind::push_button, button);
}

inline void hide_if_shown(int dialog) {
  if (!shown(dialog)) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

// The field's text selected (Ctrl+A) and typed over.
inline void retype(int dialog, int field, const std::string& text) {
  namespace pt = platform::testing;
  pt::inject(dialog, pt::press_key(field, pt::KeyStroke{key_codes::kKeyA, platform::Modifiers{true, false, false}}));
  main_window_test::settle();
  pt::inject(dialog, pt::type_into(field, text));
  main_window_test::settle();
}

// The ways a user ends a dialog: a click on OK, Apply then OK, the close box, Escape.
enum class End { ok, apply_then_ok, close_box, escape };
inline constexpr std::array<End, 4> kEnds{End::ok, End::apply_then_ok, End::close_box, End::escape};
inline const char* end_name(End how) {
  constexpr const char* names[] = {"OK", "Apply then OK", "the close box", "Escape"};
  return names[static_cast<int>(how)];
}

// The dialog ended so; `apply` 0 for a dialog without Apply (Apply then OK is then OK).
inline void end_dialog(int dialog, End how, int ok, int apply) {
  namespace pt = platform::testing;
  switch (how) {
    case End::apply_then_ok:
      if (apply != 0) press(dialog, apply);
      [[fallthrough]];
    case End::ok: press(dialog, ok); return;
    case End::close_box: pt::request_close(dialogs::dialog_window_by_id(dialog)); break;
    case End::escape: pt::inject(dialog, pt::press_key(0, key_codes::kEscapeKey)); break;
  }
  main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
}

// A list (or menu) of a dialog moved to line k with the arrow keys.
inline void choose_line(int dialog, int list, int k) {
  namespace pt = platform::testing;
  const auto chosen = [dialog, list] {
    dialogs::WDialogSelect(dialog);
    int line = 0;
    dialogs::WDialogGetMenu(list, line);
    return line;
  };
  for (int at = chosen(), step = 0; at != k && step < 200; at += k > at ? 1 : -1, ++step) {
    pt::inject(dialog, pt::press_key(list, k > at ? key_codes::kDownArrow : key_codes::kUpArrow));
    main_window_test::settle();
  }
  ASSERT_EQ(chosen(), k);
}

// A menu of a dialog moved to line k with the arrow keys, each move handed to the menu's row
// before the next key, as a user picks a line of a menu whose choice changes the dialog.
inline void pick_line(int dialog, int menu, int k) {
  namespace pt = platform::testing;
  dialogs::WDialogSelect(dialog);
  int at = 0;
  dialogs::WDialogGetMenu(menu, at);
  for (; at != k; at += k > at ? 1 : -1) {
    pt::inject(dialog, pt::press_key(menu, k > at ? key_codes::kDownArrow : key_codes::kUpArrow));
    main_window_test::dispatch_until_event(windows::kind::field_changed, menu);
  }
}

// The boxes seen so far forgotten, and the next ones answered as a user who only looked answers
// them: Cancel where a box has it (the Unlock question), else OK (the open results window's box).
inline void refuse_questions() {
  namespace pt = platform::testing;
  pt::reset_dialog_responders();
  for (int box = 0; box < 4; ++box) {
    pt::respond_to_message_box([](const pt::MessageBoxSeen& seen) {
      for (const int b : seen.buttons)
        if (b == platform::box_answer::cancel) return b;
      return platform::box_answer::ok;
    });
  }
}

// The results window's frame; a command of its menu, and of a picture's pop-up menu (the picture
// right-clicked), each followed until it has run.
inline platform::Handle results_frame() {
  return windows::window_slot(results::results_window_state().OUTPUTWINDOWSTATE.window).frame;
}
inline void results_menu(int command) {
  platform::testing::click_menu_item(results_frame(), command);
  main_window_test::dispatch_until_command(command);
  main_window_test::settle();
}
inline void picture_popup(int dialog, int picture, int command) {
  namespace pt = platform::testing;
  pt::answer_floating_menu(command);
  pt::inject(dialog, pt::right_click(picture));
  main_window_test::dispatch_until_command(command);
  main_window_test::settle();
}

// Run Analysis and OK of its dialog: the project has results and the results window is open.
inline void run_analysis() {
  main_window_test::click_menu(res::application::run_analysis);
  ASSERT_EQ(project().RESULTSFLAG, 1);
  press(app::kAnalyzeDialog, app::kAnalyzeOk);
  ASSERT_TRUE(results::output_window_open());
}

// The main window as the program's loop runs it: the kinds of event the loop enables reach
// their rows. After each test the results window it opened is closed and the answers it left
// unused are dropped.
class ProgramWindowTest : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const int kind : {windows::kind::double_click, windows::kind::field_changed, windows::kind::tab_changed,
                           windows::kind::mouse_up})
      windows::EventEnable(kind, 1);
  }
  void TearDown() override {
    if (results::output_window_open()) results::CLOSEOUTPUTWINDOW();
    platform::testing::reset_dialog_responders();
    MainWindowTest::TearDown();
  }
};

using Slots = std::array<double, 8>;
struct Material {
  std::int32_t model;
  Slots slots;
};

// One CPT of twenty points, "CPT-1", as the first of the store.
inline void put_twenty_point_cpt(model::CptStore& store) {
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
}

// The run fixture's pile with an SPT material as material 4 and the materials after it, each
// named after its model; a CPT of a few points chosen for the analysis when `cpt` is set.
inline std::string write_material_project(const std::string& path, bool bored, bool cpt, bool results,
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
    put_twenty_point_cpt(p->CPTSTORE);
    p->CPTSTORE.SELECTEDCPT = 1;
  }
  p->RESULTSFLAG = results ? 1 : 0;
  EXPECT_TRUE(run_support::write_project(*p, path)) << path;
  return path;
}

}  // namespace input_dialog_steps

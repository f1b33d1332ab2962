#pragma once
// The soil material dialogs as the user meets them: the program's main window with its rows,
// the input view's rows calling the material routines, a material set filled for each test, and
// the user's clicks, keys and list walks carried through the program's dispatch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "input/material_dialog.h"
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
#include "services/fixed_text.h"
#include "resources/application.h"
#include "windows/events.h"
#include "windows/resources.h"

namespace material_test {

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

class MaterialDialogs : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    // This program's other tests may have started the toolkit before the program's resources
    // were registered: they are loaded now.
    resources::register_application();
    (void)windows::resources_load_embedded();
    MainWindowTest::SetUp();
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
      (void)dispatch::dispatch_event(k, event);
      if (k != kind) continue;
      if (kind == windows::kind::push_button && event.value1 == value) return;
      if (kind == windows::kind::field_changed && event.value2 == value) return;
    }
    ADD_FAILURE() << "event " << kind << " " << value << " never arrived";
  }
  static void click(int button, int dialog = input::kMaterialSetsDialog) {
    pt::inject(dialog, pt::click(button));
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
  static bool shown(int dialog = input::kMaterialSetsDialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static std::vector<int> layer_materials() {
    std::vector<int> out;
    for (int i = 1; i <= project().SOILLAYERTABLE.NUMLAYERS; ++i) out.push_back(project().SOILLAYERTABLE.LAYERMATERIAL[i]);
    return out;
  }
};

}  // namespace material_test

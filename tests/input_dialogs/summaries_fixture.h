#pragma once
// The input summaries and the older lateral load dialogs as the user meets them: the program's
// window on a new project with the real input routines in the entry table; what the dialogs
// show read from their fields and grids.

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "entries.h"
#include "event_dispatch.h"
#include "grid/api.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "model/project_model.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace summary_test {

namespace pt = platform::testing;

class InputDialogs : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    app::reset_entries();
    app::register_profile_entries();
    app::register_input_entries();
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
    windows::EventEnable(windows::kind::field_changed, 1);
  }

  static model::ProjectModel& project() { return app::app_state().project; }

  static void pump() {
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void dispatch_until(int wanted_kind, int value) {
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)app::dispatch_event(kind, event);
      if (kind == wanted_kind && (kind == windows::kind::field_changed ? event.value2 : event.value1) == value) return;
    }
    ADD_FAILURE() << "event " << wanted_kind << " of " << value << " never arrived";
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until(windows::kind::push_button, app::kCloseButton);
  }
  static std::string cell(int dialog, int grid, int column, int row) {
    dialogs::WDialogSelect(dialog);
    services::FixedText<256> text = services::FixedText<256>::blank();
    grid::WGridGetCellString(grid, column, row, text);
    return std::string(text.trimmed());
  }
  static const grid::GridRecord& grid_record(int dialog, int grid) {
    dialogs::WDialogSelect(dialog);
    const grid::GridRecord* g = grid::grid_of(grid);
    EXPECT_NE(g, nullptr);
    return *g;
  }
};

}  // namespace summary_test

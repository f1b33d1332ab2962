#pragma once
// The input summaries and the older lateral load dialogs as the user meets them: the program's
// window on a new project with the real input routines in the entry table; what the dialogs
// show read from their fields and grids.

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "dispatch/event_dispatch.h"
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

class InputDialogs : public dialog_driving::NewProjectTest {
 protected:
  static void pump() {
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static bool shown(int dialog) { return dialog_driving::shown(dialog); }
  static void dispatch_until(int wanted_kind, int value) { dialog_driving::dispatch_until(wanted_kind, value); }
  static void close_box(int dialog) { dialog_driving::close_box(dialog); }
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

#pragma once
// Grid fields in dialogs of the offscreen toolkit: the dialogs, and a fixture that installs the
// grid and shows one of them.

#include <string>

#include "../../dialogs/shown_fixture.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "grid/api.h"
#include "grid/install.h"
#include "grid/store.h"
#include "platform/grid_field.h"
#include "windows/events.h"

namespace grid_window_test {

using shown_test::Shown;

// Dialog 110: grid 1117 with a header, numbered row labels and a vertical scroll bar, defined
// as "1117 2 50 111" with a label width of 20; its columns from dialog 111 (a double column
// ranged 0 to 100, a string column). Dialog 130: a grid of 65537 rows. Dialog 140: a grid
// asking for more columns than its definition dialog has controls. Dialog 160: grid 1160 of
// every column type (dialog 161) with a header, column-click, selection and change events, Tab moving
// between cells and wrapping rows. Dialog 170: grid 1170 of spin columns (dialog 171: an integer
// spin ranged 0 to 10, a real spin, a double spin shown as (F6.2)) and a string column.
constexpr std::string_view kGrids = R"(
dialog 110 popup caption
  size 300 200
  KVQGRID 1117 5 5 220 150 "" 0x608 vscroll tabstop
  BUTTON 1 240 5 50 14 "OK" defpushbutton tabstop
end
extension 110
[Grids]
1117 2 50 111
20
end
dialog 111 popup
  size 200 40
  DOUBLEEDIT 1  0 0 60 12 "Depth"
  EDIT       2 60 0 60 12 "Soil"
end
extension 111
[Ranges]
1 0 100
[Formats]
1 (F6.2)
end
dialog 130 popup caption
  size 300 200
  KVQGRID 1130 5 5 220 150 "" 0x200 vscroll tabstop
end
extension 130
[Grids]
1130 2 65537 111
end
dialog 140 popup caption
  size 300 200
  KVQGRID 1140 5 5 220 150 "" 0x200
end
extension 140
[Grids]
1140 5 10 111
end
dialog 160 popup caption
  size 300 120
  KVQGRID 1160 5 5 280 90 "" 0xC262 tabstop
  BUTTON 1 240 100 50 14 "OK" defpushbutton tabstop
end
extension 160
[Grids]
1160 8 4 161
end
dialog 161 popup
  size 400 20
  EDIT         1   0 0 40 12 "Name"
  INTEGEREDIT  2  40 0 30 12 "Count"
  REALEDIT     3  70 0 30 12 "Real"
  DOUBLEEDIT   4 100 0 30 12 "Double"
  BUTTON       5 130 0 30 12 "Go"       pushbutton
  BUTTON       6 160 0 30 12 "Tick"     autocheckbox
  BUTTON       7 190 0 30 12 "Pick"     autoradiobutton
  COMBOBOX     8 220 0 40 60 ""         dropdownlist
end
extension 161
[Menus]
8 4 1
Kind
Clay
Sand
Rock
end
dialog 170 popup caption
  size 300 120
  KVQGRID 1170 5 5 280 90 "" 0x200 tabstop
end
extension 170
[Grids]
1170 4 5 171
end
dialog 171 popup
  size 300 20
  INTEGERSPIN 1   0 0 50 12 "Count"
  REALSPIN    2  50 0 50 12 "Real"
  DOUBLESPIN  3 100 0 50 12 "Depth"
  EDIT        4 150 0 50 12 "Soil"
end
extension 171
[Ranges]
1 0 10
[Formats]
3 (F6.2)
end
)";

class GridWindow : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    grid::GridInstall();
    resources(kGrids);
  }
  void TearDown() override {
    Shown::TearDown();
    grid::grid_layer_reset();
  }
  // Loads the dialog and shows it as it is, without the show routines' bookkeeping.
  void open(int id) {
    dialogs::WDialogLoad(id);
    platform::set_shown(dialog(), true);
    platform::activate_dialog(dialog());
    settle();
    platform::set_dialog_identity(dialog(), id);
  }
  static platform::Handle field(int id) { return dialogs::field_window(id); }
  static grid::GridRecord& record(int id) {
    grid::GridRecord* g = grid::grid_record(field(id));
    EXPECT_NE(g, nullptr);
    static grid::GridRecord none;
    return g != nullptr ? *g : none;
  }
  static platform::Rect cell(int id, int column, int row) {
    platform::Rect r;
    EXPECT_TRUE(platform::grid_widget_hooks().cell_rect(field(id), column - 1, row - 1, r));
    return r;
  }
  // Takes every event waiting.
  static void drain() {
    int kind = 0;
    windows::ToolkitEvent event;
    do windows::EventPeek(kind, event);
    while (kind != windows::kind::none);
  }
  // A cell's text as WGridGetCellString gives it, trailing blanks dropped.
  static std::string cell_text(int id, int column, int row) {
    char area[32];
    grid::WGridGetCellString(id, column, row, services::TextRef(area, sizeof area));
    return std::string(services::trimmed(std::string_view(area, sizeof area)));
  }
  static double value(int id, int column, int row) {
    double v = 0.0;
    grid::WGridGetCellDouble(id, column, row, v);
    return v;
  }
};

}  // namespace grid_window_test

// The user's side of a grid field: pasted fields by column type, the keys at the grid's
// edges, clicks on cells and the header, button cells, and a disabled grid's look.

#include "dialogs/fields.h"
#include "grid/clipboard.h"
#include "grid/window.h"
#include "grid_window_fixture.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/clipboard.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "../../../toolkit/windows/internal.h"

namespace {

using grid_window_test::GridWindow;
namespace pt = platform::testing;
using platform::testing::KeyStroke;


// Dialog 160's grid 1160: 1 string, 2 integer, 3 real, 4 double, 5 button, 6 check box,
// 7 radio button, 8 menu (Clay, Sand, Rock); 4 rows.
class GridInput : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    open(160);
    drain();
  }
  static grid::GridRecord& g() { return record(1160); }
  static std::string text(int column, int row) { return cell_text(1160, column, row); }
};

TEST_F(GridInput, PastedFieldsByColumnType) {
  struct Case {
    int column;
    const char* field;
    const char* shown;  // the cell's text afterwards ("" for an empty cell)
  };
  const Case cases[] = {
      {2, "3.7", "3"},        // an integer cell truncates
      {2, "1E2", "3"},        // and refuses an exponent: the cell keeps its number
      {3, "1E2", "100.00"},   // a real takes it
      {3, "2D1", "20.000"},   // D exponents read as E
      {4, "1,5", "1.5"},      // a comma is a decimal point to the number reader
      {8, "sand", ""},        // menus show their option (checked below)
  };
  for (const Case& c : cases) {
    grid::GridRecord& r = g();
    ASSERT_EQ(grid::GridCurrentCellSet(r, c.column - 1, 1, -1), 0);
    grid::GridPasteText(r, c.field);
    ASSERT_EQ(grid::GridCurrentCellSet(r, 0, 3, -1), 0);
    if (c.column == 8) continue;
    const std::string shown = text(c.column, 2);
    EXPECT_TRUE(shown == c.shown || (std::string(c.shown).empty() == shown.empty() && shown.find(c.shown) == 0))
        << c.field << " gave " << shown;
  }
  int option = 0;
  grid::WGridGetCellMenu(1160, 8, 2, &option);
  EXPECT_EQ(option, 2);
  // Yes in any case checks a check box, anything else clears it.
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 5, 0, -1), 0);
  grid::GridPasteText(g(), "yES\nY\n");
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 0, 3, -1), 0);
  int state = -1;
  grid::WGridGetCellCheckBox(1160, 6, 1, state);
  EXPECT_EQ(state, 1);
  grid::WGridGetCellCheckBox(1160, 6, 2, state);
  EXPECT_EQ(state, 0);
  // At the last column the second field of each line falls off; no rows are added.
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 7, 2, -1), 0);
  grid::GridPasteText(g(), "Rock\tx\r\nClay\ty\r\nSand\tz\r\n");
  grid::WGridGetCellMenu(1160, 8, 4, &option);
  EXPECT_EQ(option, 1);
  EXPECT_EQ(grid::WInfoGrid(1160, 3), 4);
  EXPECT_EQ(grid::WInfoGrid(1160, 1), 8);
}

TEST_F(GridInput, PasteAndDeletePostTheirChangeEvents) {
  platform::clipboard_put_text("a\tb\r\n");
  KeyStroke paste;
  paste.vk = 'V';
  paste.modifiers.control = true;
  pt::inject(160, pt::press_key(1160, paste));
  const Taken pasted = next_of_kind(windows::kind::field_changed);
  EXPECT_EQ(pasted.kind, windows::kind::field_changed);
  EXPECT_EQ(pasted.event.value3, 1);
  EXPECT_EQ(text(1, 1), "a");
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 0), 0);
  drain();
  pt::inject(160, pt::press_key(1160, 46));
  EXPECT_EQ(next_of_kind(windows::kind::field_changed).kind, windows::kind::field_changed);
  EXPECT_EQ(text(1, 1), "");
}

TEST_F(GridInput, NumberCellsTakeOnlyTheCharactersOfNumbers) {
  pt::reset_beep_count();
  pt::inject_now(160, pt::at_cell(pt::type_into(1160, "1x2.5"), 2, 1));
  pt::inject_now(160, pt::at_cell(pt::type_into(1160, "3a.5e1"), 4, 1));
  settle();
  // As in the dialogs' number fields, an exponent letter goes in upper case.
  EXPECT_EQ(g().editor.text, "3.5E1");
  EXPECT_EQ(pt::beep_count(), 3);  // x, . in the integer cell, a in the double cell
  EXPECT_EQ(text(2, 1), "125");
  // D exponents only in double cells.
  struct Case {
    int column, row;
    const char* typed;
    const char* editor;
    int beeps;
  };
  const Case cases[] = {
      {3, 2, "2d1", "21", 1},
      {4, 3, "2d1", "2D1", 0},
      {3, 4, "1e2", "1E2", 0},
  };
  for (const Case& c : cases) {
    pt::reset_beep_count();
    pt::inject_now(160, pt::at_cell(pt::type_into(1160, c.typed), c.column, c.row));
    settle();
    EXPECT_EQ(g().editor.text, c.editor) << c.typed;
    EXPECT_EQ(pt::beep_count(), c.beeps) << c.typed;
  }
}

// What an input method commits into a number cell meets the check of typed keys: a letter is
// refused at once with the beep (nothing it was to replace goes either), an exponent letter goes
// in upper case, a digit goes in. A text cell takes what its code page keeps.
TEST_F(GridInput, CommitsIntoNumberCellsMeetTheCheckOfTypedKeys) {
  // Row 1 holds 12 in its integer and double cells; rows 2 to 4 are empty.
  grid::WGridPutCellInteger(1160, 2, 1, 12);
  grid::WGridPutCellDouble(1160, 4, 1, 12.0);
  const std::string twelve = cell_text(1160, 4, 1);
  struct Case {
    int column, row;
    const char* committed;  // UTF-8
    int replaced;
    std::string editor;
    int beeps;
  };
  const Case cases[] = {
      {2, 1, "\u00e9", 0, "12", 1},    // an integer cell
      {4, 1, "\u00e9", 0, twelve, 1},  // a double cell
      {4, 1, "\u00e9", 1, twelve, 1},  // over the character before the caret
      {4, 1, "\u2212", 0, twelve, 1},  // a minus sign that is not the hyphen
      {3, 2, "e", 0, "E", 0},
      {2, 3, "5", 0, "5", 0},
      {1, 4, "e\u0301", 0, "\xe9", 0},  // a text cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.committed);
    pt::inject_now(160, pt::at_cell(pt::click(1160), c.column, c.row));
    settle();
    pt::reset_beep_count();
    pt::inject_now(160, pt::in_utf8(pt::at_cell(pt::commit_into(1160, c.committed, c.replaced), c.column, c.row)));
    settle();
    EXPECT_EQ(g().editor.text, c.editor);
    EXPECT_EQ(pt::beep_count(), c.beeps);
  }
}

// A locked cell takes nothing an input method commits, and refuses no press for its text: the
// stored value stays and the grid can be left. Were the editor's text changed all the same,
// the grid loads the stored value back.
TEST_F(GridInput, ALockedCellKeepsItsValueWhateverIsCommitted) {
  grid::WGridPutCellDouble(1160, 4, 2, -9.0);
  grid::WGridStateCell(1160, 4, 2, 2);
  for (const char* committed : {"\u00e9", "5", "e\u0301"}) {
    SCOPED_TRACE(committed);
    pt::inject_now(160, pt::in_utf8(pt::at_cell(pt::commit_into(1160, committed), 4, 2)));
    settle();
    EXPECT_FALSE(g().editor.modified);
    EXPECT_EQ(grid::GridEditorValidate(g()), 0);
    EXPECT_EQ(value(1160, 4, 2), -9.0);
  }
  // The editor's own report of a change, as a way round the editor's filter would bring it.
  const std::string stored = g().editor.text;
  platform::GridInput edited;
  edited.kind = platform::GridInputKind::editor_edited;
  edited.text = stored + "\xe9";
  ASSERT_TRUE(g().is_current(3, 1));
  (void)platform::grid_widget_hooks().input(field(1160), edited);
  EXPECT_EQ(g().editor.text, stored);
  EXPECT_FALSE(g().editor.modified);
  EXPECT_EQ(grid::GridEditorValidate(g()), 0);
  // A locked cell whose editor holds a text that is no number refuses no move or press.
  g().editor.text = stored + "\xe9";
  g().editor.modified = true;
  EXPECT_EQ(grid::GridEditorValidate(g()), 0);
}

// A text cell shows and takes the code page's characters as the dialogs' fields do: the euro a
// cell holds is the euro in its editor, what is typed there (a dash, an accented letter) is the
// cell's text in the same bytes, and a character the code page has not is refused.
TEST_F(GridInput, TextCellsKeepTheCodePagesCharacters) {
  grid::WGridPutCellString(1160, 1, 2, "5 \x80");
  pt::reset_beep_count();
  pt::inject_now(160, pt::at_cell(pt::in_utf8(pt::type_into(1160, " \u2013 \u00d8st\u4e2d")), 1, 2));
  settle();
  EXPECT_EQ(g().editor.text, "5 \x80 \x96 \xd8st");
  EXPECT_EQ(pt::beep_count(), 1);
  pt::inject_now(160, pt::at_cell(pt::press_key(1160, 13), 1, 2));
  settle();
  EXPECT_EQ(text(1, 2), "5 \x80 \x96 \xd8st");
}

TEST_F(GridInput, TabWrapsRowsAndBeepsAtTheEnd) {
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 7, 0, -1), 0);
  pt::inject_now(160, pt::press_key(1160, 9));
  settle();
  EXPECT_EQ(grid::WInfoGrid(1160, 4), 1);
  EXPECT_EQ(grid::WInfoGrid(1160, 5), 2);
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 7, 3, -1), 0);
  pt::reset_beep_count();
  pt::inject_now(160, pt::press_key(1160, 9));
  settle();
  EXPECT_EQ(pt::beep_count(), 1);
  EXPECT_EQ(grid::WInfoGrid(1160, 5), 4);
}

TEST_F(GridInput, ClicksOnCellsAndTheHeader) {
  // A click on a cell makes it current; with Shift on the current cell it clears the selection.
  pt::inject_now(160, pt::at_cell(pt::click(1160), 2, 3));
  settle();
  EXPECT_EQ(grid::WInfoGrid(1160, 4), 2);
  EXPECT_EQ(grid::WInfoGrid(1160, 5), 3);
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 1), 0);
  platform::Rect r;
  ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(field(1160), 1, 2, r));
  platform::GridInput shift_click;
  shift_click.kind = platform::GridInputKind::press;
  shift_click.button = 1;
  shift_click.modifiers.shift = true;
  shift_click.x = r.x + 3;
  shift_click.y = r.y + 3;
  (void)grid::GridInput(g(), shift_click);
  EXPECT_EQ(grid::WInfoGrid(1160, 10), 0);
  // The header with column-click events posts the grid-button event and selects nothing.
  drain();
  platform::GridInput header = shift_click;
  header.modifiers.shift = false;
  header.y = 2;
  (void)grid::GridInput(g(), header);
  // Posted as a window procedure posts: the one pending event.
  EXPECT_TRUE(windows::event_queue().pending.posted);
  EXPECT_EQ(windows::event_queue().pending.event.kind, windows::kind::grid_button);
  EXPECT_EQ(grid::WInfoGrid(1160, 10), 0);
}

TEST_F(GridInput, AButtonCellPostsItsPressUnlessLocked) {
  pt::inject(160, pt::at_cell(pt::click(1160), 5, 2));
  const Taken pressed = next_of_kind(windows::kind::grid_button);
  EXPECT_EQ(pressed.kind, windows::kind::grid_button);
  EXPECT_EQ(pressed.event.pixelX, 5);
  EXPECT_EQ(pressed.event.pixelY, 2);
  grid::WGridStateCell(1160, 5, 3, 2);
  pt::inject(160, pt::at_cell(pt::click(1160), 5, 3));
  expect_none_of({windows::kind::grid_button});
}

// A header click given in the round of the window system's pump, at the getter's depth.
platform::GridInput g_header_click;
bool g_header_armed = false;
void pump_with_a_header_click(bool wait) {
  windows::detail::toolkit_pump(wait);
  if (!g_header_armed) return;
  g_header_armed = false;
  platform::NestedLoopScope round;
  grid::GridRecord* g = grid::grid_record(dialogs::field_window(1160));
  if (g != nullptr) (void)grid::GridInput(*g, g_header_click);
}

// Input on a grid that the window system took in the same round as a key to the main window
// (the program was busy): a button cell's press and a header's click wait behind the key, and a
// modal level coming up after it (the key's command showing a dialog) drops them, as the key's
// command locking the button cell or greying the grid drops the press; a paste waits as well,
// the cells untouched until its turn, and a modal level drops it with the rest.
TEST_F(GridInput, InputTakenBehindAnEventWaitsForIt) {
  platform::Rect r;
  ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(field(1160), 1, 2, r));
  g_header_click.kind = platform::GridInputKind::press;
  g_header_click.button = 1;
  g_header_click.x = r.x + 3;
  g_header_click.y = 2;
  enum class On { button_cell, header, paste };
  enum class Then { nothing, modal_level, cell_locked, grid_greyed };
  struct Row {
    const char* what;
    On on;
    Then then;
    int kind;  // what comes after the key; 0: nothing
    int x, y;  // its pixel values (a grid button's column and row)
  };
  const Row rows[] = {
      {"a button cell", On::button_cell, Then::nothing, windows::kind::grid_button, 5, 2},
      {"a button cell, then a modal level", On::button_cell, Then::modal_level, 0, 0, 0},
      {"a button cell, then the cell locked", On::button_cell, Then::cell_locked, 0, 0, 0},
      {"a button cell, then the grid greyed", On::button_cell, Then::grid_greyed, 0, 0, 0},
      {"the header", On::header, Then::nothing, windows::kind::grid_button, 2, 0},
      {"the header, then a modal level", On::header, Then::modal_level, 0, 0, 0},
      {"the header, then a cell locked", On::header, Then::cell_locked, windows::kind::grid_button, 2, 0},
      {"a paste", On::paste, Then::nothing, windows::kind::field_changed, -1, -1},
      {"a paste, then a modal level", On::paste, Then::modal_level, 0, -1, -1},
  };
  KeyStroke paste;
  paste.vk = 'V';
  paste.modifiers.control = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    platform::clipboard_put_text("a\tb\r\n");
    dialogs::WDialogSelect(160);
    grid::WGridPutCellString(1160, 1, 1, "");
    grid::WGridSetCell(1160, 1, 1);
    settle();
    drain();
    pt::key_click(main_client(), {75, {}, false});
    switch (row.on) {
      case On::button_cell: pt::inject(160, pt::at_cell(pt::click(1160), 5, 2)); break;
      case On::header:
        g_header_armed = true;
        windows::event_loop_seams().pump = pump_with_a_header_click;
        break;
      case On::paste: pt::inject(160, pt::press_key(1160, paste)); break;
    }
    const Taken first = peek();
    windows::reset_event_loop_seams();
    EXPECT_EQ(first.kind, windows::kind::key);
    if (row.then == Then::modal_level) windows::drop_held_back_user_input();
    if (row.then == Then::cell_locked) grid::WGridStateCell(1160, 5, 2, 2);
    if (row.then == Then::grid_greyed) {
      dialogs::WDialogSelect(160);
      dialogs::WDialogFieldState(1160, dialogs::field_state::disabled);
    }
    // What the click or the paste gives (a click on a cell tells of the cell it made current
    // first).
    Taken after{windows::kind::none, {}};
    for (int i = 0; i < 10 && after.kind == windows::kind::none; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::grid_button ||
          (row.on == On::paste && t.kind == windows::kind::field_changed && t.event.value3 == 1))
        after = t;
    }
    EXPECT_EQ(after.kind, row.kind == 0 ? windows::kind::none : row.kind);
    if (row.kind == windows::kind::grid_button) {
      EXPECT_EQ(after.event.pixelX, row.x);
      EXPECT_EQ(after.event.pixelY, row.y);
    }
    if (row.on == On::paste) {
      EXPECT_EQ(text(1, 1), row.kind == 0 ? "" : "a");
    }
    grid::WGridStateCell(1160, 5, 2, 1);
    dialogs::WDialogSelect(160);
    dialogs::WDialogFieldState(1160, dialogs::field_state::enabled);
  }
}

TEST_F(GridInput, ADragFromTheEditorSelectsOnceThePointerHasLeftTheClickedCell) {
  grid::WGridPutCellString(1160, 1, 1, "clay");
  pt::inject_now(160, pt::at_cell(pt::click(1160), 1, 1));
  settle();
  // Within the clicked cell the drag is the editor's own: a block selected before stays.
  ASSERT_EQ(grid::GridSelectionSet(g(), 2, 2, 3, 3), 0);
  pt::inject_now(160, pt::at_cell(pt::drag_through(1160, {}), 1, 1));
  settle();
  EXPECT_EQ(grid::WInfoGrid(1160, 10), 3);
  // Once out of it, the selection follows the pointer from the current cell ...
  pt::inject_now(160, pt::at_cell(pt::drag_through(1160, {{2, 2}, {3, 2}}), 1, 1));
  settle();
  const grid::GridRecord::SelectionBox box = g().selection_box();
  EXPECT_EQ(std::vector<int>({box.left, box.top, box.right, box.bottom}), std::vector<int>({0, 0, 2, 1}));
  EXPECT_TRUE(g().is_current(0, 0));
  // ... and over the current cell again there is none.
  pt::inject_now(160, pt::at_cell(pt::drag_through(1160, {{2, 2}, {1, 1}}), 1, 1));
  settle();
  EXPECT_FALSE(g().has_selection());
  // A block selected replaces the editor's text selection.
  platform::grid_editor_command(field(1160), platform::GridEditCommand::select_all);
  ASSERT_EQ(platform::grid_editor_text_state(field(1160)).selectionLength, 4);
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 1), 0);
  EXPECT_EQ(platform::grid_editor_text_state(field(1160)).selectionLength, 0);
}

TEST_F(GridInput, ADisabledGridPaintsItsCellsGrey) {
  grid::WGridPutCellString(1160, 1, 2, "text");
  dialogs::WDialogFieldState(1160, 0);
  EXPECT_FALSE(g().enabled);
  EXPECT_FALSE(g().editor.open);
  settle();
  platform::Rect cell;
  ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(field(1160), 0, 1, cell));
  EXPECT_EQ(pt::grab_colour(field(1160), cell.x + cell.width - 3, cell.y + 3),
            platform::grid_system_colour(platform::GridColour::button_face));
  dialogs::WDialogFieldState(1160, 1);
  EXPECT_TRUE(g().editor.open);
}

}  // namespace

namespace {

class GridEvents : public GridInput {
 protected:
  static const windows::EventSlot& pending() { return windows::event_queue().pending.event; }
  static void forget_pending() { windows::event_queue().pending.posted = false; }
};

TEST_F(GridEvents, SelectionsAndTheHeadersContextMenuPostAsAWindowProcedureDoes) {
  forget_pending();
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 1), 0);
  ASSERT_TRUE(windows::event_queue().pending.posted);
  EXPECT_EQ(pending().kind, windows::kind::field_changed);
  EXPECT_EQ(pending().value3, 2);
  EXPECT_EQ(pending().value4, -1);
  EXPECT_EQ(pending().x, (1 << 18) + 1);
  EXPECT_EQ(pending().y, (2 << 18) + 2);
  // A pending field change is not replaced by the selection's.
  grid::GridSelectionClear(g());
  EXPECT_EQ(pending().value4, -1);
  forget_pending();
  grid::GridSelectionClear(g());
  EXPECT_FALSE(windows::event_queue().pending.posted);  // nothing was selected
  // A right click on a column header item.
  windows::EventEnable(windows::kind::context_menu, 1);
  const platform::Rect c = cell(1160, 2, 1);
  platform::GridInput right;
  right.kind = platform::GridInputKind::press;
  right.button = 3;
  right.x = c.x + 3;
  right.y = 2;
  (void)grid::GridInput(g(), right);
  EXPECT_EQ(pending().kind, windows::kind::context_menu);
  EXPECT_EQ(pending().value1, 2);
  EXPECT_EQ(pending().value2, 0x20);
  EXPECT_EQ(pending().value3, 15);
  EXPECT_EQ(pending().value4, 1160);
}

TEST_F(GridEvents, EscapeInATextCellStaysWithTheCellWhenTheEditorTakesAllKeys) {
  dialogs::WDialogFieldOptions(1160, 1, 1);
  pt::inject(160, pt::at_cell(pt::press_key(1160, 27), 1, 1));
  expect_none_of({windows::kind::push_button});
  pt::inject(160, pt::at_cell(pt::press_key(1160, 27), 6, 1));
  EXPECT_EQ(next_of_kind(windows::kind::push_button).kind, windows::kind::push_button);
}

TEST_F(GridEvents, AGridWithoutKeepHeightEndsOnARowLine) {
  open(110);
  const grid::GridRecord& r = record(1117);
  EXPECT_EQ(platform::grid_viewport(field(1117)).height, r.headerHeight + r.visibleRows * (r.rowHeight - 1) + 1);
}

}  // namespace

namespace {

using grid_window_test::GridWindow;

class GridMenus : public GridInput {
 protected:
  static std::vector<std::pair<int, bool>> items() {
    std::vector<std::pair<int, bool>> out;
    for (const platform::MenuEntry& e : grid::GridContextMenuItems(g()))
      if (!e.separator) out.emplace_back(e.command, e.enabled);
    return out;
  }
};

TEST_F(GridMenus, TheContextMenuOffersEditCommandsWithoutASelectionAndGridCommandsWithOne) {
  grid::WGridPutCellString(1160, 1, 1, "clay");
  ASSERT_EQ(grid::GridCurrentCellSet(g(), 0, 0, -1), 0);
  platform::grid_editor_focus(field(1160), true);
  platform::clipboard_put_text("x");
  using Items = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(items(), (Items{{32221, false}, {32222, true}, {32223, true}, {32224, true}, {32225, true}, {32226, false}}));
  grid::GridCommand(g(), 32225);  // the editor's Delete
  EXPECT_EQ(grid::GridCellDisplayText(g(), 0, 0, 0), "");
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 1), 0);
  platform::clipboard_put_text("1\t2\r\n");
  EXPECT_EQ(items(), (Items{{32221, false}, {32122, true}, {32123, true}, {32124, true}, {32125, true}, {32226, false}}));
  grid::WGridStateCell(1160, 2, 2, 2);
  ASSERT_EQ(grid::GridSelectionSet(g(), 0, 0, 1, 1), 0);
  EXPECT_EQ(items(), (Items{{32221, false}, {32122, false}, {32123, true}, {32124, true}, {32125, false}, {32226, false}}));
}

TEST_F(GridMenus, ColumnsSizeThroughTheHeaderNoNarrowerThanTheirMinimum) {
  // Dialog 110's grid sizes its columns (its style has column sizing).
  open(110);
  grid::GridRecord& r = record(1117);
  r.style |= grid::grid_style::column_sizing;
  const platform::Rect first = cell(1117, 1, 1);
  const int line = first.x + first.width - 1;
  platform::GridInput in;
  in.kind = platform::GridInputKind::press;
  in.button = 1;
  in.x = line;
  in.y = 2;
  (void)grid::GridInput(r, in);
  in.kind = platform::GridInputKind::move;
  in.x = line + 25;
  (void)grid::GridInput(r, in);
  EXPECT_EQ(r.columns[0].width, first.width + 25);
  in.x = line - 500;
  (void)grid::GridInput(r, in);
  EXPECT_EQ(r.columns[0].width, 14);
  in.kind = platform::GridInputKind::release;
  (void)grid::GridInput(r, in);
  in.kind = platform::GridInputKind::move;
  in.x = line + 40;
  (void)grid::GridInput(r, in);
  EXPECT_EQ(r.columns[0].width, 14);
}

}  // namespace

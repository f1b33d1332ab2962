// The grid editor window: the application's road (a semi-modal editor without menus or
// toolbar), the statuses of WGridEdit, the cell messages in the status bar and as events, the
// bookmarks, rows, closing, the toolbar from the strips and from the standard images, and
// Find and Replace through their dialogs.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "editor/commands.h"
#include "editor/window.h"
#include "grid/api.h"
#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/files.h"
#include "grid/find.h"
#include "grid/store.h"
#include "grid/window.h"
#include "grid_window_fixture.h"
#include "stepped_input.h"
#include "platform/clipboard.h"
#include "platform/frames.h"
#include "platform/grid_field.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/child_windows.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/procedures.h"
#include "windows/input_hold.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"
#include "../../../toolkit/windows/internal.h"

namespace {

using grid_window_test::GridWindow;
namespace pt = platform::testing;
namespace ef = windows::grid_editor_flag;

constexpr int kApplicationFlags = 8397088;  // no menu bar, no toolbar, no save

class GridEditor : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    // The toolkit's own dialogs and strips, which other tests' clean-ups may have dropped.
    windows::resources_clear();
    windows::resources_load_embedded();
    resources(grid_window_test::kGrids);
  }
  void TearDown() override {
    windows::event_loop_seams().pump = nullptr;
    pt::reset_dialog_responders();
    GridWindow::TearDown();
  }
  // The input a dialog's own loop gets, one piece each time it waits.
  template <int Dialog>
  static void stepped(std::vector<pt::FieldInput> input) {
    test_support::stepped_input().assign(input.begin(), input.end());
    windows::event_loop_seams().pump = test_support::stepped_pump<Dialog>;
  }
  static std::string last_dialog_title() {
    return pt::toolkit_dialogs_seen().empty() ? std::string() : pt::toolkit_dialogs_seen().back().title;
  }
  // Dialog 110 loaded and filled: column 1 doubles 1.5, 2.5, 3.5 ..., column 2 "Clay", "Sand"...
  void source() {
    open(110);
    const char* soils[] = {"Clay", "Sand", "Rock", "Silt", "Clayey sand"};
    for (int r = 1; r <= 5; ++r) {
      grid::WGridPutCellDouble(1117, 1, r, r + 0.5);
      grid::WGridPutCellString(1117, 2, r, soils[r - 1]);
    }
  }
  // A child window with a status bar, made current.
  static int child(int flags = 7 | 32) {
    int n = -1;
    windows::WindowOpenChildArgs args;
    args.flags = flags;
    args.width = 500;
    args.height = 400;
    args.title = "Results";
    windows::WindowOpenChild(n, args);
    settle();
    return n;
  }
  // WGridEdit on a new child window of grid 1117; the window number.
  int edit(const grid::GridEditArgs& args) {
    const int n = child();
    dialogs::WDialogSelect(110);
    grid::WGridEdit(1117, args);
    settle();
    return n;
  }
  static platform::Handle frame(int n) { return windows::window_slot(n).frame; }
  static std::string pane(int n, int part) {
    return platform::status_bar_text(windows::window_slot(n).statusBar, part);
  }
  static grid::GridRecord& editor_grid(int n) {
    grid::GridRecord* g = grid::grid_editor_grid(n);
    EXPECT_NE(g, nullptr);
    static grid::GridRecord none;
    return g != nullptr ? *g : none;
  }
  static std::string text_of(int column, int row) { return cell_text(0, column, row); }
  static std::string field_text_of(int field) {
    char area[300];
    dialogs::WDialogGetString(field, services::TextRef(area, sizeof area));
    return std::string(services::trimmed(std::string_view(area, sizeof area)));
  }
};

TEST_F(GridEditor, TheApplicationsRoadGivesASemiModalEditorOfTheGridAsFieldZero) {
  source();
  const int n = edit({.mode = 3, .flags = kApplicationFlags});
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::grid_editor);
  EXPECT_FALSE(platform::has_menu_bar(frame(n)));
  EXPECT_TRUE(pt::toolbar_buttons(frame(n), 0).empty());
  // The other windows take no input until the editor goes.
  EXPECT_TRUE(dialogs::held_disabled_by_modal_state(frame(0)));
  EXPECT_FALSE(platform::is_enabled(dialog_of_id(110)));

  // The grid of the current editor window is field 0, a copy of the dialog's grid.
  windows::WindowSetCurrent(n);
  EXPECT_EQ(grid::WInfoGrid(0, 1), 2);
  EXPECT_EQ(grid::WInfoGrid(0, 3), 50);
  EXPECT_EQ(text_of(2, 5), "Clayey sand");
  double v = 0.0;
  grid::WGridGetCellDouble(0, 1, 3, v);
  EXPECT_EQ(v, 3.5);
  grid::WGridPutCellString(0, 2, 1, "Gravel");
  EXPECT_EQ(cell_text(1117, 2, 1), "Clay") << "the dialog's grid stays as it was";

  // The panes follow each move; each move is an event carrying the cell before and after.
  EXPECT_EQ(pane(n, 1), "Row");
  EXPECT_EQ(pane(n, 3), "\tColumn");
  drain();
  const platform::Handle cells = grid::grid_window(editor_grid(n));
  pt::key_click(cells, pt::KeyStroke{40, {}, false});  // down
  const Taken moved = next_of_kind(windows::kind::field_changed);
  EXPECT_EQ(pane(n, 2), "\t\t2");
  EXPECT_EQ(pane(n, 4), "\t\t1");
  EXPECT_EQ(moved.event.window, n);
  EXPECT_EQ(moved.event.value3, 0);
  EXPECT_EQ(moved.event.value4, -1);
  EXPECT_EQ(moved.event.x, (1 << 18) + 1);
  EXPECT_EQ(moved.event.y, (1 << 18) + 2);
  pt::key_click(cells, pt::KeyStroke{39, {}, false});  // right
  EXPECT_EQ(next_of_kind(windows::kind::field_changed).event.x, (1 << 18) + 2);
  EXPECT_EQ(pane(n, 2), "\t\t2");
  EXPECT_EQ(pane(n, 4), "\t\t2");

  // Closing asks nothing (no save), posts the close request; the program closes the window.
  pt::request_close(frame(n));
  const Taken close = next_of_kind(windows::kind::close);
  EXPECT_EQ(close.event.window, n);
  windows::WindowCloseChild(n);
  settle();
  EXPECT_FALSE(dialogs::held_disabled_by_modal_state(frame(0)));
  if (loaded(110)) {
    EXPECT_TRUE(platform::is_enabled(dialog_of_id(110)));
  }
  windows::WindowSetCurrent(0);
  grid::WGridRows(0, 3);
  EXPECT_EQ(last_error(), 1006) << "no editor window is current any more";
}

// Keys in the editor's grid that the window system took in the same round as a key to the main
// window (the program was busy): a move's change, which the panes show already, is set aside for
// the next getter and no drop takes it; the editor's command (Ctrl+I) waits behind the key, and a
// modal level coming up after the key (its command showing a dialog) drops it.
TEST_F(GridEditor, KeysInTheEditorTakenBehindAnEventWaitForIt) {
  source();
  const int n = edit({});
  const pt::KeyStroke down{40, {}, false};
  const pt::KeyStroke insert{'I', {true, false, false}, false};
  struct Row {
    const char* what;
    pt::KeyStroke key;
    bool dropped;
    int kind;  // what comes after the main window's key; 0: nothing
  };
  const Row rows[] = {
      {"a move", down, false, windows::kind::field_changed},
      {"a move, then a modal level", down, true, windows::kind::field_changed},
      {"Ctrl+I", insert, false, windows::kind::command},
      {"Ctrl+I, then a modal level", insert, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    drain();
    pt::key_click(main_client(), {75, {}, false});
    pt::key_click(grid::grid_window(editor_grid(n)), row.key);
    const Taken first = peek();
    EXPECT_EQ(first.kind, windows::kind::key);
    if (row.dropped) windows::drop_held_back_user_input();
    Taken after{windows::kind::none, {}};
    for (int i = 0; i < 10 && after.kind == windows::kind::none; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::field_changed || t.kind == windows::kind::command) after = t;
    }
    EXPECT_EQ(after.kind, row.kind == 0 ? windows::kind::none : row.kind);
    if (after.kind != windows::kind::none) {
      EXPECT_EQ(after.event.window, n);
    }
    if (after.kind == windows::kind::command) {
      EXPECT_EQ(after.event.value1, grid::kCommandInsertBefore);
    }
  }
  windows::WindowCloseChild(n);
}

// The editor's command given while the getter's round has posted an event already (the frame's
// procedure taking it at the getter's depth): the row is inserted at once, and the command's
// event waits behind the one pending instead of taking its place.
int g_gate_window = 0;
void pump_a_key_then_the_editors_command(bool wait) {
  const int n = std::exchange(g_gate_window, 0);
  if (n == 0) {
    windows::detail::toolkit_pump(wait);
    return;
  }
  platform::NestedLoopScope round;
  platform::Message key;
  key.kind = platform::MessageKind::key_down;
  key.target = windows::window_slot(0).client;
  key.depth = platform::dispatch_depth();
  key.vk = 75;
  key.character = 'k';
  windows::detail::message_sink(key);
  platform::Message command;
  command.kind = platform::MessageKind::command;
  command.target = windows::window_slot(n).frame;
  command.depth = platform::dispatch_depth();
  command.command = grid::kCommandInsertBefore;
  windows::FrameWindowProcedure(n, command);
}

TEST_F(GridEditor, TheEditorsCommandWaitsBehindTheEventPostedInItsRound) {
  source();
  const int n = edit({});
  drain();
  ASSERT_EQ(editor_grid(n).unsavedChanges, 0);
  g_gate_window = n;
  windows::event_loop_seams().pump = pump_a_key_then_the_editors_command;
  const Taken first = peek();
  windows::reset_event_loop_seams();
  EXPECT_EQ(first.kind, windows::kind::key);
  EXPECT_EQ(first.event.value1, 'k');
  EXPECT_EQ(editor_grid(n).unsavedChanges, 1) << "the row was not inserted";
  Taken after{windows::kind::none, {}};
  for (int i = 0; i < 10 && after.kind == windows::kind::none; ++i) {
    const Taken t = peek();
    if (t.kind == windows::kind::command) after = t;
  }
  EXPECT_EQ(after.kind, windows::kind::command);
  EXPECT_EQ(after.event.value1, grid::kCommandInsertBefore);
  EXPECT_EQ(after.event.window, n);
  windows::WindowCloseChild(n);
}

// A press on a button cell of the editor's grid (a window's grid: the window system gives its
// press to the grid at once, which holds the press's event) taken in the same round as a key to
// the main window (the program was busy): the press waits behind the key and is taken then,
// unless the key's handling locked the cell or took its row away, when it comes to nothing.
grid::GridRecord* g_pressed_grid = nullptr;
platform::GridInput g_cell_press;
void pump_with_a_cell_press(bool wait) {
  windows::detail::toolkit_pump(wait);
  grid::GridRecord* g = std::exchange(g_pressed_grid, nullptr);
  if (g == nullptr) return;
  platform::NestedLoopScope round;
  (void)grid::GridInput(*g, g_cell_press);
}

TEST_F(GridEditor, AButtonCellsPressTakenBehindAnEventComesToNothingOnceItsCellIsLockedOrGone) {
  open(160);
  const int n = child();
  dialogs::WDialogSelect(160);
  grid::WGridEdit(1160, {});
  settle();
  windows::WindowSetCurrent(n);
  grid::GridRecord& g = editor_grid(n);
  const int rows = grid::WInfoGrid(0, 3);
  ASSERT_GE(rows, 2);
  enum class Then { nothing, cell_locked, row_gone };
  struct Row {
    const char* what;
    Then then;
    bool taken;
  };
  const Row cases[] = {
      {"the press alone", Then::nothing, true},
      {"the cell locked by the key's handling", Then::cell_locked, false},
      {"the row taken away by the key's handling", Then::row_gone, false},
  };
  for (const Row& row : cases) {
    SCOPED_TRACE(row.what);
    windows::WindowSetCurrent(n);
    grid::WGridRows(0, rows);
    grid::WGridStateCell(0, 5, 2, 1);
    grid::WGridSetCell(0, 1, 1);
    settle();
    platform::Rect r;
    ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(grid::grid_window(g), 4, 1, r));
    g_cell_press = platform::GridInput{};
    g_cell_press.kind = platform::GridInputKind::press;
    g_cell_press.button = 1;
    g_cell_press.x = r.x + r.width / 2;
    g_cell_press.y = r.y + r.height / 2;
    drain();
    pt::key_click(main_client(), {75, {}, false});
    g_pressed_grid = &g;
    windows::event_loop_seams().pump = pump_with_a_cell_press;
    const Taken first = peek();
    windows::event_loop_seams().pump = nullptr;
    EXPECT_EQ(first.kind, windows::kind::key);
    windows::WindowSetCurrent(n);
    if (row.then == Then::cell_locked) grid::WGridStateCell(0, 5, 2, 2);
    if (row.then == Then::row_gone) grid::WGridRows(0, 1);
    Taken after{windows::kind::none, {}};
    for (int i = 0; i < 10 && after.kind == windows::kind::none; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::grid_button) after = t;
    }
    EXPECT_EQ(after.kind, row.taken ? windows::kind::grid_button : windows::kind::none);
    if (row.taken) {
      EXPECT_EQ(after.event.pixelX, 5);
      EXPECT_EQ(after.event.pixelY, 2);
    }
  }
  windows::WindowSetCurrent(n);
  grid::WGridStateCell(0, 5, 2, 1);
  windows::WindowCloseChild(n);
}

TEST_F(GridEditor, AColumnRebuildMakesTheFirstCellTheEditorsLastReported) {
  source();
  const int n = edit({});
  windows::WindowSetCurrent(n);
  windows::GridEditorRecord* e = grid::grid_editor_record(n);
  ASSERT_NE(e, nullptr);
  e->lastCellValue = (2 << 18) + 7;
  const int before = dialogs::current_dialog_record() != nullptr ? dialogs::current_dialog_record()->lastChangeDetail : 0;
  const std::array<int, 2> definitions{2, 1};
  grid::WGridColumns(0, 2, definitions);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(e->lastCellValue, 262145);
  if (dialogs::current_dialog_record() != nullptr) {
    EXPECT_EQ(dialogs::current_dialog_record()->lastChangeDetail, before) << "the dialog's grid is another";
  }
}

TEST_F(GridEditor, EveryStatusOfTheConversion) {
  source();
  struct Case {
    const char* what;
    int window;  // -1 a new child window
    int identifier;
    grid::GridEditArgs args;
    int status;
    bool made;
  };
  const Case cases[] = {
      {"the main window", 0, 1117, {}, 1022, false},
      {"no grid field", -1, 9, {}, 1006, false},
      {"a file that must exist", -1, 1117, {.fileName = "/nonexistent/grid.csv", .flags = ef::file_must_exist}, 1, false},
      {"a missing menu is left out", -1, 1117, {.menu = 4711}, 1002, true},
      {"a window holding another inside", -2, 1117, {}, 1057, false},
      {"inside another window: only modeless", -3, 1117, {.mode = 3}, 1052, true},
      {"inside another window: no menu of the caller", -3, 1117, {.menu = 4711}, 1051, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = c.window >= 0 ? c.window : child(c.window == -3 ? 7 | 16 | 32 : 7 | 32);
    if (c.window == -2) {
      int inside = -1;
      windows::WindowOpenChildArgs args;
      args.flags = 7 | 16;
      args.parent = n;
      windows::WindowOpenChild(inside, args);
      ASSERT_GT(inside, 0);
    }
    windows::WindowSetCurrent(n);
    dialogs::WDialogSelect(110);
    grid::WGridEdit(c.identifier, c.args);
    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(grid::grid_editor_record(n) != nullptr, c.made);
    if (c.made && c.window != -3) {
      EXPECT_TRUE(platform::has_menu_bar(frame(n))) << "with the editor's own menus";
    }
    if (c.made) {
      EXPECT_EQ(grid::grid_editor_record(n)->mode, c.window == -3 ? 2 : c.args.mode.value_or(2));
    }
    if (n != 0) windows::WindowCloseChild(n);
  }
  const int n = edit({});
  windows::WindowSetCurrent(n);
  dialogs::WDialogSelect(110);
  grid::WGridEdit(1117);
  EXPECT_EQ(last_error(), 1038);
  dialogs::WDialogUnload();
  grid::WGridEdit(1117);
  EXPECT_EQ(last_error(), 1005);
}

TEST_F(GridEditor, MenusKeysAndToolbarFollowTheFlagsAndTheStripsOrTheStandardImages) {
  source();
  const int full = edit({});
  const std::vector<pt::ShownToolbarButton> buttons = pt::toolbar_buttons(frame(full), 0);
  std::vector<int> commands;
  for (const auto& b : buttons) commands.push_back(b.separator ? 0 : b.command);
  EXPECT_EQ(commands, (std::vector<int>{32101, 32102, 32103, 32105, 32141, 0, 32122, 32123, 32124}));
  const windows::BitmapResource* strip = windows::BitmapResourceFind(32110);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(buttons[2].image_width, 16);
  // The Save button shows the third image of the strip.
  EXPECT_EQ(buttons[2].argb[8 * 16 + 8], strip->image.argb[8 * strip->image.width + 2 * 16 + 8]);

  EXPECT_EQ(pt::toolbar_tooltip(frame(full), 0, 32141), "Find");
  // Opening a menu greys what cannot run now; a highlighted item shows its help text.
  ASSERT_TRUE(pt::hover_menu_item(frame(full), 32141));
  for (const auto& item : pt::menu_bar_items(frame(full))) {
    if (item.command == 32142 || item.command == 32109 || item.command == 32148) {
      EXPECT_FALSE(item.enabled) << item.command << ": no find text, no block, no bookmark";
    }
    if (item.command == 32141 || item.command == 32131) {
      EXPECT_TRUE(item.enabled) << item.command;
    }
  }
  EXPECT_EQ(platform::status_bar_simple_text(windows::window_slot(full).statusBar), "Find specified text");
  pt::close_menus(frame(full));
  settle();
  EXPECT_FALSE(platform::status_bar_is_simple(windows::window_slot(full).statusBar));

  // Read-only grids lose the commands that change cells; the large bar shows 32-pixel images.
  platform::set_window_style(field(1117), platform::window_style(field(1117)) | grid::grid_style::read_only);
  record(1117).style |= grid::grid_style::read_only;
  const int ro = edit({.flags = ef::large_toolbar});
  commands.clear();
  for (const auto& b : pt::toolbar_buttons(frame(ro), 0)) commands.push_back(b.separator ? 0 : b.command);
  EXPECT_EQ(commands, (std::vector<int>{32102, 32105, 32141, 0, 32123}));
  EXPECT_EQ(pt::toolbar_buttons(frame(ro), 0)[0].image_width, 32);
  std::vector<int> edit_items;
  for (const auto& item : pt::menu_bar_items(frame(ro))) edit_items.push_back(item.command);
  EXPECT_EQ(std::count(edit_items.begin(), edit_items.end(), 32122), 0) << "no Cut";
  EXPECT_EQ(std::count(edit_items.begin(), edit_items.end(), 32128), 0) << "no Sort";
  EXPECT_EQ(std::count(edit_items.begin(), edit_items.end(), 32123), 1) << "Copy stays";
  EXPECT_EQ(std::count(edit_items.begin(), edit_items.end(), 32143), 0) << "no Replace";
  EXPECT_EQ(std::count(edit_items.begin(), edit_items.end(), 32141), 1) << "Find stays";

  // Without the strips the buttons take the style's standard images.
  windows::resource_set().bitmaps.erase(32110);
  platform::set_window_style(field(1117), platform::window_style(field(1117)) & ~grid::grid_style::read_only);
  record(1117).style &= ~grid::grid_style::read_only;
  const int fallback = edit({.flags = ef::no_menu});
  const auto shown = pt::toolbar_buttons(frame(fallback), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].argb, platform::standard_toolbar_image(6, 16));
  EXPECT_FALSE(platform::has_menu_bar(frame(fallback)));
}

TEST_F(GridEditor, BookmarksRowsSelectionAndTheCallersMenu) {
  source();
  // The caller's menu follows the editor's own; its commands go to the program.
  windows::resource_set().menus[4000].bar = {windows::menu_popup("&Plot", 4001, {windows::menu_command("Plot", 40111)})};
  const int n = edit({.menu = 4000, .flags = ef::grow});
  grid::GridRecord& g = editor_grid(n);
  const auto chosen = [&](int command) {
    pt::click_menu_item(frame(n), command);
    return next_of_kind(windows::kind::command).event.value1;
  };
  ASSERT_TRUE(grid::GridWindowMoveTo(g, 1, 3, true, false));
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandSetBookmark));
  ASSERT_TRUE(grid::GridWindowMoveTo(g, 0, 0, true, false));
  EXPECT_EQ(chosen(grid::kCommandInsertBefore), grid::kCommandInsertBefore);
  EXPECT_EQ(g.unsavedChanges, 1);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandGotoBookmark));
  EXPECT_EQ(g.currentRow, 4) << "the bookmark moved down with its row";
  EXPECT_EQ(g.currentColumn, 1);
  ASSERT_TRUE(grid::GridWindowMoveTo(g, 0, 1, true, false));
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandSelectToBookmark));
  EXPECT_EQ((std::vector<int>{g.selectionLeftColumn, g.selectionTopRow, g.selectionRightColumn, g.selectionBottomRow}),
            (std::vector<int>{0, 1, 1, 4}));
  ASSERT_TRUE(grid::GridWindowMoveTo(g, 0, 4, true, false));
  EXPECT_EQ(chosen(grid::kCommandDeleteRow), grid::kCommandDeleteRow);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandGotoBookmark));
  EXPECT_EQ(g.currentRow, 4) << "a deleted bookmark row drops the bookmark";
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandSelectAll));
  EXPECT_EQ(g.selectionBottomRow, g.rowCount - 1);
  EXPECT_EQ(chosen(40111), 40111);
}

TEST_F(GridEditor, TheWindowShrinksToItsGridButNeverGrows) {
  source();
  struct Case {
    int rows;
    bool height_shrinks;
  };
  for (const Case c : {Case{5, true}, Case{50, false}}) {
    SCOPED_TRACE(c.rows);
    windows::WindowSetCurrent(0);
    dialogs::WDialogSelect(110);
    grid::WGridRows(1117, c.rows);
    const int n = edit({});
    const platform::Point client = platform::client_size(windows::window_slot(n).client);
    EXPECT_LT(client.x, 500) << "two columns need less than the window's width";
    EXPECT_EQ(client.y < 400, c.height_shrinks);
    const grid::GridRecord& g = editor_grid(n);
    EXPECT_GE(client.y, g.headerHeight + std::min(c.rows, 5) * (g.rowHeight - 1));
    windows::WindowCloseChild(n);
  }
}

TEST_F(GridEditor, NewAsksFirstNoEmptiesTheGridCancelKeepsIt) {
  source();
  const int n = edit({});
  windows::WindowSetCurrent(n);
  grid::WGridPutCellString(0, 2, 1, "Gravel");
  pt::answer_message_box(2);  // Cancel
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandNew));
  EXPECT_EQ(text_of(2, 1), "Gravel");
  pt::answer_message_box(7);  // No
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandNew));
  EXPECT_EQ(text_of(2, 1), "");
  EXPECT_EQ(text_of(2, 5), "");
  EXPECT_EQ(editor_grid(n).unsavedChanges, 0);
}

TEST_F(GridEditor, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
  source();
  const int n = edit({});
  windows::WindowSetCurrent(n);
  grid::WGridPutCellString(0, 2, 1, "Gravel");
  drain();
  pt::respond_to_message_box([](const pt::MessageBoxSeen& box) {
    EXPECT_EQ(box.text, "Do you want to save changes?");
    EXPECT_EQ(box.title, "Results");
    EXPECT_EQ(box.default_button, 6);
    return 2;  // Cancel
  });
  pt::request_close(frame(n));
  expect_none_of({windows::kind::close});
  EXPECT_EQ(windows::WindowExists(n), 1);
  pt::answer_message_box(7);  // No
  pt::request_close(frame(n));
  EXPECT_EQ(next_of_kind(windows::kind::close).event.window, n);
}

// The waiting editor: WGridEdit returns once the editor has closed, wherever the user's close
// came - while it waits, before the wait began (during the error box of a failed load), or
// while its Find dialog runs its own loop.
struct Waiting {
  static int& window() {
    static int n = 0;
    return n;
  }
  static int& pumps() {
    static int count = 0;
    return count;
  }
  static bool& fallback() {
    static bool fired = false;
    return fired;
  }
  static std::function<void()>& first() {
    static std::function<void()> action;
    return action;
  }
  // The wait's pump: never blocks; the first round does the road's action. Should the close be
  // lost, it cancels the Find dialog and, some rounds later, asks again, so the fault shows as
  // the fallback firing rather than as a hang.
  static void pump(bool) {
    const int round = ++pumps();
    if (round == 1 && first()) first()();
    if (round % 100 == 0) {
      fallback() = true;
      pt::inject(32106, pt::click(2));
    } else if (round % 100 == 50 && fallback()) {
      pt::request_close(windows::window_slot(window()).frame);
    }
    platform::pump(false);
  }
};

TEST_F(GridEditor, TheWaitingEditorReturnsOnceItClosedWhereverTheCloseCame) {
  source();
  windows::resource_set().menus[4000].bar = {windows::menu_popup("&Plot", 4001, {windows::menu_command("Plot", 40111)})};
  enum class Road { waiting, before, find, menu };
  struct Case {
    const char* what;
    Road road;
    grid::GridEditArgs args;
    int status;
  };
  const Case cases[] = {
      {"closed while it waits", Road::waiting, {.mode = 1}, 0},
      {"closed during the load's error box", Road::before, {.fileName = "/nonexistent/grid.csv", .mode = 1}, 0},
      {"closed while its Find dialog is open", Road::find, {.mode = 1}, 0},
      {"a caller's menu: the editor's own menus only", Road::menu, {.mode = 1, .menu = 4000}, 1026},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = child();
    Waiting::window() = n;
    Waiting::pumps() = 0;
    Waiting::fallback() = false;
    std::vector<int> popups;
    Waiting::first() = [&] {
      if (c.road == Road::before) return;
      if (c.road == Road::find) {
        pt::click_menu_item(frame(n), 32141);
        return;
      }
      for (const auto& item : pt::menu_bar_items(frame(n)))
        if (item.popup && item.depth == 0) popups.push_back(item.command);
      pt::request_close(frame(n));
    };
    if (c.road == Road::before) {
      pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
        pt::request_close(frame(n));
        platform::pump(false);
        return pt::kPressEnter;
      });
    }
    if (c.road == Road::find) {
      pt::respond_to_toolkit_dialog(32106, [&](const pt::ToolkitDialogSeen&) {
        pt::request_close(frame(n));
        return std::vector<pt::FieldInput>{};
      });
    }
    windows::event_loop_seams().pump = &Waiting::pump;
    dialogs::WDialogSelect(110);
    grid::WGridEdit(1117, c.args);
    windows::event_loop_seams().pump = nullptr;

    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(windows::WindowExists(n), 0) << "the wait ended with the window closed";
    EXPECT_FALSE(Waiting::fallback()) << "the close was lost; " << Waiting::pumps() << " rounds";
    EXPECT_FALSE(dialogs::held_disabled_by_modal_state(frame(0)));
    EXPECT_EQ(windows::current_window().number, 0);
    char title[40];
    EXPECT_EQ(grid::GridEditorText(-1, 4, services::TextRef(title, sizeof title)), 7) << "the title it left";
    if (c.road == Road::find) {
      EXPECT_EQ(last_dialog_title(), "Find");
      EXPECT_EQ(dialogs::dialog_window_by_id(32106), platform::Handle::none) << "the Find dialog went";
    }
    if (c.road == Road::menu || c.road == Road::waiting) {
      EXPECT_EQ(popups, (std::vector<int>{32100, 32120, 32140}));
    }
    EXPECT_EQ(pt::dialog_responders_left(), 0);
  }
}

// An editor in a pane of a split window: the pane keeps its size, takes the editor's menus
// (its split is no window inside another) and becomes the split's active pane on a cell move.
TEST_F(GridEditor, APaneOfASplitKeepsItsSizeTakesMenusAndBecomesActiveOnAMove) {
  source();
  const int split = child(7);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplitArgs halves;
  halves.paneFlags = std::array<int, 2>{0, windows::pane_flag::status_bar};
  windows::WindowSplit(panes, halves);
  ASSERT_GT(panes[1], 0);
  const platform::Point before = platform::frame_inner_size(frame(panes[1]));
  windows::WindowSetCurrent(panes[1]);
  dialogs::WDialogSelect(110);
  grid::WGridEdit(1117, {.menu = 4711, .flags = ef::no_toolbar});
  settle();
  EXPECT_EQ(last_error(), 1002) << "a missing menu, not one refused for being inside";
  EXPECT_TRUE(platform::has_menu_bar(frame(panes[1])));
  EXPECT_EQ(platform::frame_inner_size(frame(panes[1])).x, before.x) << "a pane is not fitted to its grid";
  EXPECT_EQ(platform::frame_inner_size(frame(panes[1])).y, before.y);

  const windows::SplitWindowRecord* r = windows::split_record(split);
  ASSERT_NE(r, nullptr);
  platform::focus_client(frame(panes[0]));
  settle();
  ASSERT_EQ(r->focusFrame, frame(panes[0]));
  pt::key_click(grid::grid_window(editor_grid(panes[1])), pt::KeyStroke{40, {}, false});  // down
  settle();
  EXPECT_EQ(pane(panes[1], 2), "\t\t2");
  EXPECT_EQ(r->focusFrame, frame(panes[1]));
  windows::WindowCloseChild(panes[1]);
  windows::WindowCloseChild(split);
}

// Given its split window, an editor pane's menu shows on the split's frame and works from there;
// the split shows none once the editor has gone.
TEST_F(GridEditor, TheSplitWindowNamedShowsThePanesMenuUntilTheEditorGoes) {
  source();
  const int split = child(7);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, {});
  ASSERT_GT(panes[1], 0);
  windows::WindowSetCurrent(panes[1]);
  dialogs::WDialogSelect(110);
  grid::WGridEdit(1117, {.flags = ef::no_toolbar, .splitWindow = split});
  settle();
  EXPECT_EQ(last_error(), 0);
  ASSERT_TRUE(platform::has_menu_bar(frame(split)));
  const int rows = editor_grid(panes[1]).rowCount;
  drain();
  pt::click_menu_item(frame(split), grid::kCommandInsertBefore);
  EXPECT_EQ(next_of_kind(windows::kind::command).event.value1, grid::kCommandInsertBefore);
  EXPECT_EQ(editor_grid(panes[1]).unsavedChanges, 1) << "the command reached the editor's grid";
  EXPECT_EQ(editor_grid(panes[1]).rowCount, rows);
  // Opening the split's menu greys there what cannot run now.
  ASSERT_TRUE(pt::hover_menu_item(frame(split), 32141));
  for (const auto& item : pt::menu_bar_items(frame(split))) {
    if (item.command == 32142) {
      EXPECT_FALSE(item.enabled) << "Find Next without a find text";
    }
  }
  pt::close_menus(frame(split));
  settle();
  windows::WindowCloseChild(panes[1]);
  settle();
  EXPECT_FALSE(platform::has_menu_bar(frame(split)));
  windows::WindowCloseChild(split);
}

// Editor panes of a split window with a menu of its own, named by one of them: the pane a cell
// move makes active lends the split frame its menu and its keys, which then reach that pane's
// editor alone; a pane without a menu gives the split its own menu and keys back, and so does
// the last editor going.
TEST_F(GridEditor, TheActivePaneLendsTheSplitItsMenuAndKeys) {
  source();
  windows::resource_set().menus[4000].bar = {windows::menu_popup("&Plot", 4001, {windows::menu_command("Plot", 40111)})};
  windows::MenuResource own;
  own.bar = {windows::menu_popup("&Chart", 4002, {windows::menu_command("Chart", 40112)})};
  own.accelerators = {{'K', true, false, false, 40112}};
  windows::resource_set().menus[4010] = own;
  int split = -1;
  windows::WindowOpenChildArgs args;
  args.flags = 7;
  args.width = 600;
  args.height = 400;
  args.menu = 4010;
  windows::WindowOpenChild(split, args);
  settle();
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, {});
  ASSERT_GT(panes[1], 0);
  const int a = panes[0];
  const int b = panes[1];
  const auto make = [](int pane, const grid::GridEditArgs& editor) {
    windows::WindowSetCurrent(pane);
    dialogs::WDialogSelect(110);
    grid::WGridEdit(1117, editor);
    settle();
    EXPECT_EQ(last_error(), 0) << pane;
  };
  make(a, {.menu = 4000, .flags = ef::no_toolbar, .splitWindow = split});
  make(b, {.flags = ef::no_toolbar});
  const auto bar = [&] {
    std::vector<int> items;
    for (const auto& item : pt::menu_bar_items(frame(split))) items.push_back(item.command);
    return items;
  };
  const auto shows = [&](int command) {
    const std::vector<int> items = bar();
    return std::count(items.begin(), items.end(), command) == 1;
  };
  const auto move_in = [&](int pane) {
    pt::key_click(grid::grid_window(editor_grid(pane)), pt::KeyStroke{40, {}, false});  // down
    settle();
  };
  // Ctrl+I (insert a row before the current one) pressed in a pane's grid: the window the
  // command event names, 0 for none.
  const auto insert_key = [&](int pane) {
    drain();
    platform::activate_frame(frame(split));
    settle();
    pt::key_click(grid::grid_window(editor_grid(pane)), pt::KeyStroke{'I', {true, false, false}, false});
    const auto taken = next_of_kind(windows::kind::command);
    return taken.event.value1 == grid::kCommandInsertBefore ? taken.event.window : 0;
  };
  const windows::SplitWindowRecord* r = windows::split_record(split);
  ASSERT_NE(r, nullptr);
  // The pane made last is the active one: its grid took the focus on a cell.
  EXPECT_EQ(r->menuOwner, b);
  EXPECT_TRUE(shows(32141));
  EXPECT_FALSE(shows(40111) || shows(40112));

  move_in(a);
  EXPECT_TRUE(shows(32141) && shows(40111)) << "the first pane's menu with its caller's items";
  EXPECT_FALSE(shows(40112));
  EXPECT_EQ(r->menuOwner, a);
  EXPECT_EQ(insert_key(a), a);
  EXPECT_EQ(editor_grid(a).unsavedChanges, 1);
  EXPECT_EQ(editor_grid(b).unsavedChanges, 0);

  move_in(b);
  EXPECT_TRUE(shows(32141)) << "the other pane's menu, without the first one's items";
  EXPECT_FALSE(shows(40111));
  EXPECT_EQ(r->menuOwner, b);
  EXPECT_EQ(insert_key(b), b);
  EXPECT_EQ(editor_grid(b).unsavedChanges, 1);
  drain();
  pt::click_menu_item(frame(split), grid::kCommandDeleteRow);
  EXPECT_EQ(next_of_kind(windows::kind::command).event.window, b) << "the split's menu works the active pane";

  // Pane b again, now an editor without a menu: the split's own menu and keys come back.
  windows::WindowSetCurrent(b);
  ASSERT_EQ(windows::WindowContentRemove(0), 0);
  settle();
  make(b, {.flags = ef::no_menu | ef::no_toolbar});
  move_in(a);
  ASSERT_EQ(r->menuOwner, a);
  move_in(b);
  EXPECT_TRUE(shows(40112));
  EXPECT_FALSE(shows(32141));
  EXPECT_EQ(r->menuOwner, -1);
  drain();
  pt::key_click(grid::grid_window(editor_grid(b)), pt::KeyStroke{'K', {true, false, false}, false});
  const auto own_key = next_of_kind(windows::kind::command);
  EXPECT_EQ(own_key.event.value1, 40112);
  EXPECT_EQ(own_key.event.window, split);

  move_in(a);
  ASSERT_EQ(r->menuOwner, a);
  windows::WindowCloseChild(a);
  settle();
  EXPECT_TRUE(shows(40112)) << "the editor gone, the split's own menu";
  EXPECT_FALSE(shows(32141));
  windows::WindowCloseChild(split);
  windows::resource_set().menus.erase(4000);
  windows::resource_set().menus.erase(4010);
}

// Turned back into a plain window, the editor's window loses its grid, menu, keys, toolbar and
// panes, gets its title back, lets the other windows take input again, and can be converted anew.
TEST_F(GridEditor, ContentRemoveLeavesAPlainWindowThatCanBeConvertedAgain) {
  source();
  const int n = edit({.mode = 3});
  ASSERT_EQ(windows::window_slot(n).kind, windows::window_kind::grid_editor);
  ASSERT_TRUE(platform::has_menu_bar(frame(n)));
  ASSERT_TRUE(dialogs::held_disabled_by_modal_state(frame(0)));
  windows::WindowSetCurrent(n);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  settle();
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::plain);
  EXPECT_EQ(grid::grid_editor_grid(n), nullptr);
  EXPECT_FALSE(platform::has_menu_bar(frame(n)));
  EXPECT_TRUE(pt::toolbar_buttons(frame(n), 0).empty());
  EXPECT_EQ(platform::title(frame(n)), "Results");
  EXPECT_EQ(windows::window_slot(n).paneCount, 1);
  EXPECT_EQ(pane(n, 1), "");
  EXPECT_FALSE(dialogs::held_disabled_by_modal_state(frame(0)));
  EXPECT_TRUE(platform::is_enabled(dialog_of_id(110)));
  // Its keys went with it.
  platform::activate_frame(frame(n));
  settle();
  drain();
  platform::testing::key_click(windows::window_slot(n).client, {'I', {true, false, false}, false});
  int kind = 0;
  windows::ToolkitEvent event;
  windows::EventPeek(kind, event);
  EXPECT_NE(kind, windows::kind::command);

  windows::WindowSetCurrent(n);
  dialogs::WDialogSelect(110);
  grid::WGridEdit(1117, {});
  settle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(windows::window_slot(n).kind, windows::window_kind::grid_editor);
  EXPECT_NE(grid::grid_editor_grid(n), nullptr);
}

// A new caller's menu replaces the old one behind the editor's own items, with its help texts.
TEST_F(GridEditor, ReplacingTheMenuKeepsTheEditorsItemsAndTakesTheNewHelpTexts) {
  source();
  windows::resource_set().menus[4000].bar = {windows::menu_popup("&Plot", 4001, {windows::menu_command("Plot", 40111)})};
  windows::MenuResource other;
  other.bar = {windows::menu_popup("&Chart", 4002, {windows::menu_command("Chart", 40112)})};
  other.help = {{40112, "Draws the chart"}};
  windows::resource_set().menus[4010] = other;
  const int n = edit({.menu = 4000});
  ASSERT_EQ(windows::WMenuSelect(n), 0);
  EXPECT_EQ(windows::WMenuReplace(4010), 0);
  std::vector<int> items;
  for (const auto& item : pt::menu_bar_items(frame(n))) items.push_back(item.command);
  EXPECT_EQ(std::count(items.begin(), items.end(), 40111), 0);
  EXPECT_EQ(std::count(items.begin(), items.end(), 40112), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), 32141), 1) << "the editor's Find stays";
  ASSERT_TRUE(pt::hover_menu_item(frame(n), 40112));
  EXPECT_EQ(platform::status_bar_simple_text(windows::window_slot(n).statusBar), "Draws the chart");
  pt::close_menus(frame(n));
  settle();
  EXPECT_EQ(windows::WMenuReplace(4999), 1002);
  windows::resource_set().menus.erase(4010);
}

// The split window that shows a grid editor pane's menu shows the replaced one too.
TEST_F(GridEditor, ReplacingAPanesMenuReachesTheSplitShowingIt) {
  source();
  windows::MenuResource other;
  other.bar = {windows::menu_popup("&Chart", 4002, {windows::menu_command("Chart", 40112)})};
  windows::resource_set().menus[4010] = other;
  const int split = child(7);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, {});
  ASSERT_GT(panes[1], 0);
  windows::WindowSetCurrent(panes[1]);
  dialogs::WDialogSelect(110);
  grid::WGridEdit(1117, {.flags = ef::no_toolbar, .splitWindow = split});
  settle();
  ASSERT_TRUE(platform::has_menu_bar(frame(split)));
  ASSERT_EQ(windows::WMenuSelect(panes[1]), 0);
  EXPECT_EQ(windows::WMenuReplace(4010), 0);
  std::vector<int> items;
  for (const auto& item : pt::menu_bar_items(frame(split))) items.push_back(item.command);
  EXPECT_EQ(std::count(items.begin(), items.end(), 40112), 1);
  EXPECT_EQ(std::count(items.begin(), items.end(), 32141), 1) << "the editor's Find stays";
  windows::WindowCloseChild(split);
  windows::resource_set().menus.erase(4010);
}

class GridEditorFind : public GridEditor {
 protected:
  int n = 0;
  void SetUp() override {
    GridEditor::SetUp();
    source();
    n = edit({});
    windows::WindowSetCurrent(n);
    grid::WGridPutCellString(0, 2, 1, "clay");
    grid::WGridStateCell(0, 2, 5, 2);  // "Clayey sand" locked
  }
  grid::GridRecord& g() { return editor_grid(n); }
};

TEST_F(GridEditorFind, FindThroughItsDialogThenNextAndPrevious) {
  stepped<32106>({pt::type_into(1002, "CLAY"), pt::click(1)});
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandFind));
  EXPECT_EQ(last_dialog_title(), "Find");
  EXPECT_EQ(g().currentColumn, 1);
  EXPECT_EQ(g().currentRow, 0) << "case ignored: the first clay";
  char text[64];
  EXPECT_EQ(grid::GridEditorText(n, 1, services::TextRef(text, sizeof text)), 4);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandFindNext));
  EXPECT_EQ(g().currentRow, 4) << "locked cells are found";
  pt::answer_message_box(1);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandFindNext));
  EXPECT_EQ(pt::message_boxes_seen().back().text, "End of grid reached");
  EXPECT_EQ(g().currentRow, 4);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandFindPrevious));
  EXPECT_EQ(g().currentRow, 0);
  EXPECT_EQ(grid::grid_editor_record(n)->findFlags & grid::find_flag::backwards, 0)
      << "Find Previous leaves the stored direction";
  windows::WindowSetCurrent(n);
  EXPECT_EQ(grid::WInfoGrid(0, 14), grid::grid_editor_record(n)->findFlags);

  // Match case ticked: "CLAY" is in no cell.
  stepped<32106>({pt::click(1007), pt::click(1)});
  pt::answer_message_box(1);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandFind));
  EXPECT_EQ(pt::message_boxes_seen().back().text, "End of grid reached");
  EXPECT_EQ(grid::grid_editor_record(n)->findFlags & grid::find_flag::ignore_case, 0);
  EXPECT_FALSE(loaded(32106));
}

TEST_F(GridEditorFind, ReplaceInTheCurrentCellMovesOnAndNumbersStayValid) {
  ASSERT_TRUE(grid::GridWindowMoveTo(g(), 1, 0, true, false));
  stepped<32134>({pt::type_into(1002, "a"), pt::type_into(1006, "aa"), pt::click(1506), pt::click(2)});
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandReplace));
  EXPECT_EQ(last_dialog_title(), "Replace");
  EXPECT_EQ(text_of(2, 1), "claay");
  EXPECT_EQ(g().currentRow, 1) << "on to the next match";
  EXPECT_EQ(text_of(2, 2), "Sand") << "only the current cell";

  // Numbers: "1.50" with "." doubled is no number and stays; "2.50" to "7.50" is one.
  std::vector<pt::FieldInput> in{pt::click(1004)};
  for (const auto& f : test_support::retype(1002, ".")) in.push_back(f);
  for (const auto& f : test_support::retype(1006, "..")) in.push_back(f);
  in.push_back(pt::click(1507));
  for (const auto& f : test_support::retype(1002, "2.5")) in.push_back(f);
  for (const auto& f : test_support::retype(1006, "7.5")) in.push_back(f);
  in.push_back(pt::click(1507));
  in.push_back(pt::click(2));
  stepped<32134>(in);
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandReplace));
  double v = 0.0;
  grid::WGridGetCellDouble(0, 1, 1, v);
  EXPECT_EQ(v, 1.5);
  grid::WGridGetCellDouble(0, 1, 2, v);
  EXPECT_EQ(v, 7.5);
}

TEST_F(GridEditorFind, ReplaceAllChangesEveryUnlockedCellOnce) {
  stepped<32134>({pt::type_into(1002, "a"), pt::type_into(1006, "aa"), pt::click(1507), pt::click(2)});
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandReplace));
  EXPECT_EQ(text_of(2, 1), "claay");
  EXPECT_EQ(text_of(2, 2), "Saand");
  EXPECT_EQ(text_of(2, 5), "Clayey sand") << "locked";
  EXPECT_EQ(g().currentRow, 0) << "Replace All leaves the current cell";
}

TEST_F(GridEditorFind, AGridWithoutSearchableColumnsSaysSoForEveryCommand) {
  for (grid::GridColumnRecord& c : g().columns) c.columnFlags &= ~grid::column_flag::find;
  for (const int command : {grid::kCommandFind, grid::kCommandFindNext, grid::kCommandFindPrevious, grid::kCommandReplace}) {
    pt::answer_message_box(1);
    EXPECT_TRUE(grid::GridEditorCommand(n, command));
    EXPECT_EQ(pt::message_boxes_seen().back().text, "Grid contains no searchable columns");
    EXPECT_EQ(pt::message_boxes_seen().back().title, command == grid::kCommandReplace ? "Replace" : "Find");
  }
}

}  // namespace

namespace {

class GridEditorCommands : public GridEditor {
 protected:
  int n = 0;
  std::string folder;
  void SetUp() override {
    GridEditor::SetUp();
    source();
    // One folder per test: ctest runs the tests side by side.
    folder = ::testing::TempDir() + "grid_editor_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    GridEditor::TearDown();
  }
  // The command event an item of the menu gives, 0 when none comes.
  int chosen(int command) {
    pt::click_menu_item(frame(n), command);
    const Taken t = next_of_kind(windows::kind::command);
    return t.kind == windows::kind::command ? t.event.value1 : 0;
  }
  static std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(GridEditorCommands, SaveWithoutANameAsksThenKeepsItSaveSelectionNeverChangesIt) {
  n = edit({.flags = ef::backup});
  windows::WindowSetCurrent(n);
  grid::WGridPutCellString(0, 2, 1, "Gravel");
  grid::GridRecord& g = editor_grid(n);
  const std::string path = folder + "/grid.csv";
  pt::answer_file_dialog(path);
  EXPECT_EQ(chosen(grid::kCommandSave), grid::kCommandSave);
  EXPECT_NE(file_text(path).find("Gravel"), std::string::npos);
  EXPECT_EQ(grid::grid_editor_record(n)->fileName, path);
  EXPECT_EQ(platform::title(frame(n)), "Results - [" + path + "]");
  EXPECT_EQ(g.unsavedChanges, 0);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << "nothing to keep the first time";

  // A second Save writes over the file without asking, keeping the old one as .bak.
  windows::WindowSetCurrent(n);
  grid::WGridPutCellString(0, 2, 1, "Peat");
  EXPECT_EQ(chosen(grid::kCommandSave), grid::kCommandSave);
  EXPECT_NE(file_text(path).find("Peat"), std::string::npos);
  EXPECT_NE(file_text(path + ".bak").find("Gravel"), std::string::npos);

  // Save Selection proposes the file's folder without a name and leaves the editor's file.
  ASSERT_EQ(grid::GridSelectionSet(g, 1, 0, 1, 1), 0);
  std::string proposed_folder;
  std::string proposed_name = "?";
  pt::respond_to_file_dialog([&](const pt::FileDialogSeen& seen) {
    proposed_folder = seen.folder;
    proposed_name = seen.name;
    return pt::FileDialogAnswer{false, 0, folder + "/part.csv"};
  });
  pt::click_menu_item(frame(n), grid::kCommandSaveSelection);
  settle();
  EXPECT_EQ(std::filesystem::path(proposed_folder), std::filesystem::path(folder));
  EXPECT_EQ(proposed_name, "");
  EXPECT_EQ(file_text(folder + "/part.csv"), "\"Peat\"\r\n\"Sand\"\r\n");
  EXPECT_EQ(grid::grid_editor_record(n)->fileName, path);
}

TEST_F(GridEditorCommands, RowsAtTheEndGrowOnlyWithTheFlagAndTheLastRowIsEmptiedNotDeleted) {
  struct Case {
    const char* what;
    int flags;
    int rows_before;
    int command;
    int rows_after;
    int posted;  // the command's event; 0 when its item is greyed
  };
  const Case cases[] = {
      {"after the last row, growing", ef::grow, 50, grid::kCommandInsertAfter, 51, grid::kCommandInsertAfter},
      {"after the last row, fixed: greyed", 0, 50, grid::kCommandInsertAfter, 50, 0},
      {"deleting the only row, growing", ef::grow, 1, grid::kCommandDeleteRow, 1, grid::kCommandDeleteRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows::WindowSetCurrent(0);
    dialogs::WDialogSelect(110);
    grid::WGridRows(1117, 50);
    n = edit({.flags = c.flags});
    grid::GridRecord& g = editor_grid(n);
    g.rowCapacity = std::max(g.rowCapacity, 51);
    for (grid::GridColumnRecord& col : g.columns) {
      col.texts.resize(51);
      col.reals.resize(51);
      col.doubles.resize(51);
      col.ints.resize(51);
      col.cellFlags.resize(51);
    }
    windows::WindowSetCurrent(n);
    grid::WGridRows(0, c.rows_before);
    ASSERT_TRUE(grid::GridWindowMoveTo(g, 1, c.rows_before - 1, true, false));
    ASSERT_TRUE(pt::hover_menu_item(frame(n), c.command));
    pt::close_menus(frame(n));
    EXPECT_EQ(chosen(c.command), c.posted);
    EXPECT_EQ(g.rowCount, c.rows_after);
    if (c.command == grid::kCommandDeleteRow) {
      EXPECT_EQ(text_of(2, 1), "");
    } else if (c.rows_after > c.rows_before) {
      EXPECT_EQ(text_of(2, c.rows_after), "");
    }
    windows::WindowCloseChild(n);
  }
}

TEST_F(GridEditorCommands, GotoRowIsHeldToTheRowsAndSortRemembersItsChoices) {
  n = edit({});
  grid::GridRecord& g = editor_grid(n);
  std::string title;
  // A row beyond the grid's rows is refused (a beep, the dialog stays); the one typed then is
  // taken. Each input comes once the one before was handled: an OK that went through would end
  // the dialog there.
  std::vector<pt::FieldInput> in = test_support::retype(1002, "999");
  in.push_back(pt::click(1));
  for (const pt::FieldInput& f : test_support::retype(1002, "12")) in.push_back(f);
  in.push_back(pt::click(1));
  stepped<32108>(in);
  pt::respond_to_toolkit_dialog(32108, [&](const pt::ToolkitDialogSeen& d) {
    title = d.title;
    return std::vector<pt::FieldInput>{};
  });
  const int beeps = pt::beep_count();
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandGotoRow));
  windows::event_loop_seams().pump = nullptr;
  EXPECT_EQ(title, "Goto Row");
  EXPECT_TRUE(test_support::stepped_input().empty());
  EXPECT_GT(pt::beep_count(), beeps);
  EXPECT_EQ(g.currentRow, 11) << "the field holds the row to the grid's rows";
  pt::respond_to_toolkit_dialog(32108, [&](const pt::ToolkitDialogSeen&) {
    std::vector<pt::FieldInput> in = test_support::retype(1002, "7");
    in.push_back(pt::click(1));
    return in;
  });
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandGotoRow));
  EXPECT_EQ(g.currentRow, 6);

  grid::GridColumnLabelSet(g, 2, "");
  std::vector<std::string> names;
  int first_order = 0;
  pt::respond_to_toolkit_dialog(32109, [&](const pt::ToolkitDialogSeen&) {
    for (int item = 1; item <= 2; ++item) {
      char text[64];
      dialogs::WDialogPutOption(1002, item);
      int selected = 0;
      dialogs::WDialogGetMenu(1002, selected, services::TextRef(text, sizeof text));
      names.emplace_back(services::trimmed(std::string_view(text, sizeof text)));
    }
    dialogs::WDialogPutOption(1002, 1);
    dialogs::WDialogGetRadioButton(1004, first_order);
    return std::vector<pt::FieldInput>{pt::click(1005), pt::click(1)};
  });
  ASSERT_TRUE(grid::GridWindowMoveTo(g, 0, 0, true, false));
  EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandSort));
  EXPECT_EQ(names, (std::vector<std::string>{"Depth", "Column 2"}));
  EXPECT_EQ(first_order, 1);
  double top = 0.0;
  windows::WindowSetCurrent(n);
  grid::WGridGetCellDouble(0, 1, 1, top);
  EXPECT_EQ(top, 5.5) << "descending by the first column";

  // The next Sort, in another editor, shows the choice made.
  const int other = edit({});
  int second_order = 0;
  pt::respond_to_toolkit_dialog(32109, [&](const pt::ToolkitDialogSeen&) {
    dialogs::WDialogGetRadioButton(1004, second_order);
    return std::vector<pt::FieldInput>{pt::click(2)};
  });
  EXPECT_TRUE(grid::GridEditorCommand(other, grid::kCommandSort));
  EXPECT_EQ(second_order, 2);
}

}  // namespace

namespace {

TEST_F(GridEditorCommands, SaveAsHtmlProposesTheDataFilesNameAndAsksForOneWithout) {
  n = edit({});
  // Without a data file the name is empty: OK asks for one, then the typed name is written.
  const std::string page = folder + "/grid page.htm";
  pt::answer_message_box(1);
  std::vector<pt::FieldInput> in{pt::click(1), pt::type_into(1002, page), pt::click(1)};
  stepped<32114>(in);
  EXPECT_EQ(grid::GridEditorSaveHtml(n, -1, -1, -1, -1), 1);
  EXPECT_EQ(pt::message_boxes_seen().back().text, "Filename required");
  EXPECT_NE(file_text(page).find(">Clayey sand</td>"), std::string::npos);

  // With one, data.csv proposes data.htm; an existing file is asked about, No keeps the dialog.
  grid::grid_editor_record(n)->fileName = folder + "/data.csv";
  std::filesystem::copy_file(page, folder + "/data.htm");
  std::string proposed;
  pt::answer_message_box(7);
  pt::respond_to_toolkit_dialog(32114, [&](const pt::ToolkitDialogSeen&) {
    proposed = field_text_of(1002);
    return std::vector<pt::FieldInput>{};
  });
  stepped<32114>({pt::click(1), pt::click(2)});
  EXPECT_EQ(grid::GridEditorSaveHtml(n, -1, -1, -1, -1), 0) << "No, then Cancel";
  EXPECT_EQ(proposed, folder + "/data.htm");
  EXPECT_EQ(pt::message_boxes_seen().back().text, "File already exists:\n" + folder + "/data.htm\nDo you want to replace it?");
}

}  // namespace

namespace {

// The Edit commands of the editor's menu and toolbar, with and without a selected block, with
// the in-cell editor on the current cell ("Clay") closed, open with its caret after "Cl", or
// open with its whole text selected, and with a single value or a table on the clipboard: what
// each item of the Edit menu shows when it opens (the toolbar's buttons never greyed), then
// what one command does through its button (Delete through its item).
TEST_F(GridEditor, EditCommandsWorkTheBlockElseTheCellsEditorAndTheMenuGreysWhatCannotRun) {
  source();
  enum class Editor { closed, caret, selected };
  struct Case {
    const char* what;
    bool block;  // rows 3 and 4 of both columns selected
    Editor editor;
    const char* clipboard;
    std::array<bool, 4> enabled;  // Cut, Copy, Paste, Delete
    int command;
    const char* cell;  // column 2, row 1 afterwards
    const char* rock;  // column 2, row 3 afterwards
    const char* clipboard_after;
  };
  constexpr const char* kBlock = "3.50\tRock\r\n4.50\tSilt\r\n";
  constexpr std::array<bool, 4> all{true, true, true, true};
  constexpr std::array<bool, 4> paste_only{false, false, true, false};
  const Case cases[] = {
      {"no block, a caret, a value: pasted at the caret", false, Editor::caret, "xx", paste_only, grid::kCommandPaste,
       "Clxxay", "Rock", "xx"},
      {"no block, text selected, a table: pasted into the cells", false, Editor::selected, "Peat\r\n", all,
       grid::kCommandPaste, "Peat", "Rock", "Peat\r\n"},
      {"no block, no editor, a value: nothing to paste into", false, Editor::closed, "xx", {false, false, false, false},
       grid::kCommandPaste, "Clay", "Rock", "xx"},
      {"no block, no editor, a table", false, Editor::closed, "Peat\r\n", paste_only, grid::kCommandPaste, "Peat",
       "Rock", "Peat\r\n"},
      {"no block, text selected: Cut takes it", false, Editor::selected, "xx", all, grid::kCommandCut, "", "Rock", "Clay"},
      {"no block, text selected: Copy copies it", false, Editor::selected, "xx", all, grid::kCommandCopy, "Clay", "Rock",
       "Clay"},
      {"no block, text selected: Delete clears it", false, Editor::selected, "xx", all, grid::kCommandDelete, "", "Rock",
       "xx"},
      {"no block, a caret only: Cut does nothing", false, Editor::caret, "xx", paste_only, grid::kCommandCut, "Clay",
       "Rock", "xx"},
      {"a block, a caret, a value: the editor pastes it", true, Editor::caret, "xx", all, grid::kCommandPaste, "Clxxay",
       "Rock", "xx"},
      {"a block, text selected, a table: Cut cuts the block", true, Editor::selected, "Peat\r\n", all,
       grid::kCommandCut, "Clay", "", kBlock},
      {"a block, no editor, a value: Paste greyed, Delete clears the block", true, Editor::closed, "xx",
       {true, true, false, true}, grid::kCommandDelete, "Clay", "", "xx"},
      {"a block, no editor, a table: Copy copies the block", true, Editor::closed, "Peat\r\n", all, grid::kCommandCopy,
       "Clay", "Rock", kBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = edit({});
    grid::GridRecord& g = editor_grid(n);
    const platform::Handle cells = grid::grid_window(g);
    ASSERT_TRUE(grid::GridWindowMoveTo(g, 1, 0, true, false));
    if (c.block) {
      ASSERT_EQ(grid::GridSelectionSet(g, 0, 2, 1, 3), 0);
    }
    if (c.editor == Editor::closed) {
      grid::CellEditorClose(g, true);
    } else if (c.editor == Editor::caret) {
      platform::grid_editor_caret(cells, 2);
    } else {
      platform::grid_editor_command(cells, platform::GridEditCommand::select_all);
    }
    platform::clipboard_put_text(c.clipboard);

    ASSERT_TRUE(pt::hover_menu_item(frame(n), grid::kCommandCut));
    std::map<int, bool> item;
    for (const auto& i : pt::menu_bar_items(frame(n))) item[i.command] = i.enabled;
    pt::close_menus(frame(n));
    settle();
    const std::array<int, 4> edit_commands{grid::kCommandCut, grid::kCommandCopy, grid::kCommandPaste, grid::kCommandDelete};
    for (std::size_t k = 0; k < edit_commands.size(); ++k) EXPECT_EQ(item[edit_commands[k]], c.enabled[k]) << edit_commands[k];
    for (const auto& b : pt::toolbar_buttons(frame(n), 0)) EXPECT_TRUE(b.separator || b.enabled) << b.command;

    if (c.command == grid::kCommandDelete) pt::click_menu_item(frame(n), c.command);
    else pt::toolbar_click(frame(n), 0, c.command);
    settle();
    windows::WindowSetCurrent(n);
    EXPECT_EQ(text_of(2, 1), c.cell);
    EXPECT_EQ(text_of(2, 3), c.rock);
    EXPECT_EQ(pt::clipboard_text(), c.clipboard_after);
    windows::WindowCloseChild(n);
  }
}

// The Edit menu greys its items when it opens, its toolbar buttons never. WMenuSetState reads
// the present state from the item, as the menu shows it: asking for that state changes
// nothing; a change greys or enables the item and every button of it together.
TEST_F(GridEditor, TheMenusStatesLeaveTheButtonsAndWMenuSetStateSetsBoth) {
  source();
  constexpr int kToolbar = 30190;
  windows::ToolbarResource bar;
  bar.image_width = 16;
  bar.image_height = 16;
  bar.ids = {grid::kCommandCut, grid::kCommandPaste};
  bar.strip.width = 32;
  bar.strip.height = 16;
  bar.strip.argb.assign(32 * 16, 0xff336699u);
  windows::resource_set().toolbars[kToolbar] = bar;
  const int n = edit({});
  ASSERT_EQ(windows::WMenuToolbar(kToolbar, n, windows::kToolbarBottom), 0);
  grid::GridRecord& g = editor_grid(n);
  grid::CellEditorClose(g, true);
  platform::clipboard_put_text("xx");
  // Cut's and Paste's item, its button on the editor's toolbar and on the window's.
  const auto states = [&](int command) {
    std::array<bool, 3> s{};
    for (const auto& i : pt::menu_bar_items(frame(n)))
      if (i.command == command) s[0] = i.enabled;
    for (const int position : {0, 3})
      for (const auto& b : pt::toolbar_buttons(frame(n), position))
        if (b.command == command) s[position == 0 ? 1 : 2] = b.enabled;
    return s;
  };
  const auto open_edit_menu = [&] {
    ASSERT_TRUE(pt::hover_menu_item(frame(n), grid::kCommandCut));
    pt::close_menus(frame(n));
    settle();
  };
  open_edit_menu();
  EXPECT_EQ(states(grid::kCommandCut), (std::array<bool, 3>{false, true, true})) << "nothing to cut";
  EXPECT_EQ(states(grid::kCommandPaste), (std::array<bool, 3>{false, true, true})) << "no editor to paste into";

  ASSERT_EQ(windows::WMenuSelect(n), 0);
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandPaste, 1, 0), 0);
  EXPECT_EQ(states(grid::kCommandPaste), (std::array<bool, 3>{false, true, true})) << "greyed already";
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandPaste, 1, 1), 0);
  EXPECT_EQ(states(grid::kCommandPaste), (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandPaste, 1, 0), 0);
  EXPECT_EQ(states(grid::kCommandPaste), (std::array<bool, 3>{false, false, false}));
  // A block to cut: the menu's item comes on, the buttons WMenuSetState greyed stay so.
  ASSERT_EQ(grid::GridSelectionSet(g, 0, 0, 1, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandCut, 1, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandCut, 1, 0), 0);
  open_edit_menu();
  EXPECT_EQ(states(grid::kCommandCut), (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(windows::WMenuSetState(grid::kCommandCut, 1, 1), 0);
  EXPECT_EQ(states(grid::kCommandCut), (std::array<bool, 3>{true, false, false})) << "on already";
  windows::resource_set().toolbars.erase(kToolbar);
}

}  // namespace

namespace {

// The user sizes a top-level editor window between its grid's whole size (the desktop's free
// area and an edge each side at most) and one row of its widest column; the limits follow the grid's rows and go
// with the editor.
TEST_F(GridEditor, TheWindowIsSizedBetweenOneRowOfTheWidestColumnAndTheWholeGrid) {
  source();
  windows::WindowSetCurrent(0);
  dialogs::WDialogSelect(110);
  grid::WGridRows(1117, 5);
  const int n = edit({});
  const grid::GridRecord& g = editor_grid(n);
  const int pitch = g.rowHeight - 1;
  platform::SizeLimits limits = platform::frame_size_limits(frame(n));
  const int narrower = std::min(g.columns[0].width, g.columns[1].width);
  EXPECT_EQ(limits.maximum.x - limits.minimum.x, narrower - 1) << "both columns against the widest";
  EXPECT_EQ(limits.maximum.y - limits.minimum.y, pitch * 4) << "five rows against one";
  EXPECT_EQ(platform::frame_inner_size(frame(n)).y, limits.maximum.y) << "the fitted window shows the whole grid";
  platform::set_client_size(frame(n), 2000, 2000);
  settle();
  EXPECT_EQ(platform::frame_inner_size(frame(n)).x, limits.maximum.x);

  // Three rows: the largest size follows; the desktop's free area and an edge each side cap it.
  windows::WindowSetCurrent(n);
  grid::WGridRows(0, 3);
  const int three = platform::frame_size_limits(frame(n)).maximum.y;
  EXPECT_EQ(three, limits.maximum.y - 2 * pitch);
  std::vector<platform::ScreenInfo> small = platform::screens();
  ASSERT_FALSE(small.empty());
  small.front().available.height = three - 10;
  small.front().available.width = 100;
  ASSERT_GT(limits.maximum.x, 104);
  pt::override_screens(small);
  grid::WGridRows(0, 3);
  EXPECT_EQ(platform::frame_size_limits(frame(n)).maximum.y, three - 10 + 4);
  EXPECT_EQ(platform::frame_size_limits(frame(n)).maximum.x, 104);
  pt::clear_screen_override();

  windows::WindowSetCurrent(n);
  ASSERT_EQ(windows::WindowContentRemove(0), 0);
  limits = platform::frame_size_limits(frame(n));
  EXPECT_EQ(limits.minimum.x, 0) << "a plain window again";
  EXPECT_EQ(limits.maximum.y, platform::kNoSizeLimit);
}

// A window with a caption shows the editor's file in its title; a pane without one shows it
// in a fifth status pane to the end of the bar.
TEST_F(GridEditor, ACaptionlessPaneShowsTheFileInAFifthPane) {
  source();
  const std::string folder = ::testing::TempDir() + "grid_editor_fifth_pane";
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/soils.csv";
  grid::WGridSave(1117, file);
  const int split = child(7);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplitArgs halves;
  halves.paneFlags = std::array<int, 2>{windows::pane_flag::status_bar | windows::pane_flag::no_caption,
                                        windows::pane_flag::status_bar};
  windows::WindowSplit(panes, halves);
  ASSERT_GT(panes[1], 0);
  for (const int p : panes) {
    windows::WindowSetCurrent(p);
    dialogs::WDialogSelect(110);
    grid::WGridEdit(1117, {.fileName = file});
    settle();
    ASSERT_EQ(last_error(), 0);
  }
  EXPECT_EQ(windows::window_slot(panes[0]).paneCount, 5);
  EXPECT_EQ(pane(panes[0], 5), file);
  EXPECT_EQ(pane(panes[0], 1), "Row");
  EXPECT_EQ(windows::window_slot(panes[1]).paneCount, 4);
  EXPECT_NE(platform::title(frame(panes[1])).find(" - [" + file + "]"), std::string::npos);
  // New forgets the file: the pane empties.
  windows::WindowSetCurrent(panes[0]);
  EXPECT_TRUE(grid::GridEditorCommand(panes[0], grid::kCommandNew));
  EXPECT_EQ(pane(panes[0], 5), "");
  windows::WindowCloseChild(split);
  std::filesystem::remove_all(folder);
}

// The bookmark follows the rows of every insertion and deletion of the editor's grid, the
// program's on grid 0 too: it moves with its row, goes with its row or past the last row, and
// goes when the columns are rebuilt.
TEST_F(GridEditor, TheBookmarkFollowsTheProgramsRowsAndGoesWithNewColumns) {
  source();
  enum class Op { insert, remove, columns };
  struct Case {
    const char* what;
    int bookmark;  // 0-based row
    Op op;
    int row;  // 1-based
    int count;
    int expected;  // 0-based row, -1 none
  };
  const Case cases[] = {
      {"rows inserted above", 3, Op::insert, 2, 2, 5},
      {"rows inserted below", 3, Op::insert, 6, 2, 3},
      {"pushed past the last row", 48, Op::insert, 1, 3, -1},
      {"rows deleted above", 4, Op::remove, 2, 2, 2},
      {"its row deleted", 2, Op::remove, 2, 2, -1},
      {"rows deleted below", 2, Op::remove, 5, 2, 2},
      {"the columns rebuilt", 3, Op::columns, 0, 0, -1},
  };
  const int n = edit({});
  grid::GridRecord& g = editor_grid(n);
  windows::GridEditorRecord* e = grid::grid_editor_record(n);
  ASSERT_NE(e, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(grid::GridWindowMoveTo(g, 1, c.bookmark, true, false));
    EXPECT_TRUE(grid::GridEditorCommand(n, grid::kCommandSetBookmark));
    windows::WindowSetCurrent(n);
    if (c.op == Op::insert) grid::WGridInsertRows(0, c.row, c.count);
    if (c.op == Op::remove) grid::WGridDeleteRows(0, c.row, c.count);
    if (c.op == Op::columns) grid::WGridColumns(0, 2, std::array<int, 2>{2, 1});
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(e->bookmarkRow, c.expected);
    EXPECT_EQ(e->bookmarkColumn, c.expected < 0 ? -1 : 1);
  }
}

// Rows cut from under the current cell move it to the last row; the next cell event reports
// its move from there, in a dialog's grid and in an editor's.
TEST_F(GridEditor, CuttingRowsUnderTheCurrentCellMakesTheLastRowTheLastReported) {
  source();
  for (const bool in_editor : {false, true}) {
    SCOPED_TRACE(in_editor ? "an editor's grid" : "a dialog's grid");
    const int n = in_editor ? edit({}) : 0;
    const int id = in_editor ? 0 : 1117;
    grid::GridRecord& g = in_editor ? editor_grid(n) : record(1117);
    windows::WindowSetCurrent(n);
    if (!in_editor) dialogs::WDialogSelect(110);
    grid::WGridRows(id, 20);
    const platform::Handle cells = grid::grid_window(g);
    ASSERT_EQ(grid::GridCurrentCellSet(g, 0, 8, -1), 0);
    platform::grid_editor_focus(cells, false);
    pt::key_click(cells, pt::KeyStroke{40, {}, false});  // down, to row 10, reported
    settle();
    drain();
    grid::WGridRows(id, 5);
    ASSERT_EQ(g.currentRow, 4);
    pt::key_click(cells, pt::KeyStroke{38, {}, false});  // up
    const Taken moved = next_of_kind(windows::kind::field_changed);
    EXPECT_EQ(moved.event.x, (1 << 18) + 5);
    EXPECT_EQ(moved.event.y, (1 << 18) + 4);
    if (in_editor) windows::WindowCloseChild(n);
  }
}

}  // namespace

namespace {

// Whether the first item with the id in a menu the menu operations keep is enabled; none
// without one.
std::optional<bool> recorded(const std::vector<windows::MenuItem>& items, int id) {
  for (const windows::MenuItem& i : items) {
    if (!i.separator && i.command == id) return !i.grey;
    if (const std::optional<bool> inner = recorded(i.items, id)) return inner;
  }
  return std::nullopt;
}

// WMenuSetState on a text editor's or a grid editor's window acts on the bar the window shows:
// the editor's own items and its caller's alike. An id the bar does not hold is 1001, and the
// main window's menu, which holds some of the same ids, is left alone. The grid editor has no
// toolbar; the text editor keeps the state through building its bar again.
TEST_F(GridEditor, WMenuSetStateActsOnTheEditorsOwnBar) {
  constexpr int kProgram = 39930, kRun = 39931, kGo = 39932, kMain = 39940, kMainPopup = 39941, kMainOnly = 39942,
                kUnknown = 39999;
  windows::MenuResource program;
  program.bar.push_back(windows::menu_popup("&Run", kRun, {windows::menu_command("&Go", kGo)}));
  windows::resource_set().menus[kProgram] = program;
  windows::MenuResource main_menu;
  main_menu.bar.push_back(windows::menu_popup("&Main", kMainPopup,
                                              {windows::menu_command("&Save", grid::kCommandSave),
                                               windows::menu_command("&Go", kGo),
                                               windows::menu_command("&Only here", kMainOnly)}));
  windows::resource_set().menus[kMain] = main_menu;
  windows::WindowSetCurrent(0);
  ASSERT_EQ(windows::WMenuSelect(0), 0);
  ASSERT_EQ(windows::WMenuReplace(kMain), 0);

  source();
  const int grid_editor = edit({.menu = kProgram, .flags = ef::no_toolbar});
  const int text_editor = child();
  editor::WEditFileArgs text;
  text.menuId = kProgram;
  editor::WEditFile(text);
  settle();
  ASSERT_EQ(windows::window_slot(text_editor).kind, windows::window_kind::editor);

  // The item's state as a frame's menu bar shows it; none when the bar has no such item.
  const auto shown = [](int window, int id) -> std::optional<bool> {
    for (const pt::ShownMenuItem& i : pt::menu_bar_items(frame(window)))
      if (i.command == id && !i.separator) return i.enabled;
    return std::nullopt;
  };
  struct Case {
    const char* what;
    int id;
    int status;
    bool on_main;  // the main window's menu has the id too
  };
  const Case cases[] = {
      {"the editor's own item", grid::kCommandSave, 0, true},
      {"the caller's item", kGo, 0, true},
      {"an item of the main window alone", kMainOnly, 1001, true},
      {"an unknown id", kUnknown, 1001, false},
  };
  for (const int window : {text_editor, grid_editor}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(window == text_editor ? "text editor, " : "grid editor, ") + k.what);
      ASSERT_EQ(windows::WMenuSelect(window), 0);
      EXPECT_EQ(windows::WMenuSetState(k.id, 1, 0), k.status);
      EXPECT_EQ(shown(window, k.id), k.status == 0 ? std::optional<bool>(false) : std::nullopt);
      EXPECT_EQ(shown(0, k.id), k.on_main ? std::optional<bool>(true) : std::nullopt);
      EXPECT_EQ(recorded(windows::window_menu(0), k.id), k.on_main ? std::optional<bool>(true) : std::nullopt);
      if (k.status != 0) continue;
      if (window == text_editor) {
        editor::editor_bars_refresh(*editor::editor_record(window));
        EXPECT_EQ(shown(window, k.id), std::optional<bool>(false)) << "built again";
      }
      EXPECT_EQ(windows::WMenuSetState(k.id, 1, 1), 0);
      EXPECT_EQ(shown(window, k.id), std::optional<bool>(true));
    }
  }
  windows::WindowCloseChild(text_editor);
  windows::WindowCloseChild(grid_editor);
  settle();
  windows::resource_set().menus.erase(kProgram);
  windows::resource_set().menus.erase(kMain);
}

}  // namespace

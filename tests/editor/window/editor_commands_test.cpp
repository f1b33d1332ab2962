// The editor's commands on the offscreen window system: the menus the flags build, the menu
// states and help, the bookmark and its shift, find and replace through the dialog, the
// context menu, the keys, buffers by New and Open, and the events the editor posts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "editor/buffers.h"
#include "editor/commands.h"
#include "editor/find.h"
#include "editor/operations.h"
#include "editor/options.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "editor_fixture.h"
#include "key_codes.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/editor_controls.h"
#include "platform/find_dialog.h"
#include "platform/menus.h"
#include "platform/rich_text.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "services/errors.h"
#include "scratch_files.h"
#include "screen_boxes.h"
#include "test_printers.h"
#include "windows/common_dialogs.h"
#include "windows/event_queue.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/window_table.h"

namespace {

namespace pt = platform::testing;
namespace c = editor::command;
using editor_test::EditorWindow;
using platform::Handle;

// The editor's own toolbar slot, above the window's top toolbar.
constexpr int kEditorBar = 4;

class EditorCommands : public EditorWindow {
 protected:
  static Handle frame_of(int window) { return windows::window_slot(window).frame; }
  static void select(int window, int from, int to) { platform::rich_text_select(control(window), from, to); }
  static std::pair<int, int> selection(int window) {
    int start = 0, end = 0;
    platform::rich_text_selection(control(window), start, end);
    return {start, end};
  }
  // Chooses the item of the menu bar (queued, then run).
  static void choose(int window, int id) {
    pt::click_menu_item(frame_of(window), id);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static const pt::ShownMenuItem* menu_item(int window, int id) {
    static std::vector<pt::ShownMenuItem> items;
    items = pt::menu_bar_items(frame_of(window));
    for (const pt::ShownMenuItem& i : items)
      if (i.command == id && !i.separator) return &i;
    return nullptr;
  }
  // The event waiting for the program (kind 0 none), taken.
  static windows::EventSlot taken() {
    windows::EventSlot e = windows::event_queue().pending.posted ? windows::event_queue().pending.event
                                                                 : windows::EventSlot{};
    windows::event_queue().pending = windows::PendingEvent{};
    return e;
  }
  static std::string last_box() {
    const auto& seen = pt::message_boxes_seen();
    return seen.empty() ? std::string() : seen.back().title + "|" + seen.back().text;
  }
};

TEST_F(EditorCommands, MenusFollowTheFlags) {
  struct Case {
    std::uint32_t flags;
    std::vector<int> present;
    std::vector<int> absent;
  };
  const std::vector<Case> cases{
      {0, {c::file_menu, c::new_file, c::replace, c::undo, c::print_selection, c::goto_line, c::select_to_bookmark},
       {c::format_menu, c::view_menu, c::close}},
      {editor::EditViewOnly | editor::EditRichText, {c::copy, c::open, c::exit}, {c::replace, c::undo, c::cut, c::paste,
                                                                                  c::format_menu, c::new_file, c::save}},
      {editor::EditRichText, {c::format_menu, c::bold, c::align_right}, {c::view_menu}},
      {editor::EditMultiBuffer, {c::view_menu, c::view_menu + 1, c::close}, {}},
      {editor::EditMultiBuffer | editor::EditNoClose, {c::view_menu}, {c::close}},
      {editor::EditNoNewOpen | editor::EditNoPrint, {c::save}, {c::new_file, c::open, c::print, c::print_selection}},
  };
  for (const Case& k : cases) {
    const int window = editor_with(k.flags);
    for (const int id : k.present) EXPECT_NE(menu_item(window, id), nullptr) << k.flags << " lacks " << id;
    for (const int id : k.absent) EXPECT_EQ(menu_item(window, id), nullptr) << k.flags << " has " << id;
    windows::WindowCloseChild(window);
  }
  // Shortcut texts: alignment with Shift under EditNoUnderline; the View item of a new editor.
  const int shifted = editor_with(editor::EditRichText | editor::EditNoUnderline);
  EXPECT_EQ(menu_item(shifted, c::align_left)->text, "Align &Left\tCtrl+Shift+L");
  EXPECT_EQ(menu_item(shifted, c::undo)->text, "&Undo\tCtrl+Z");
  windows::WindowCloseChild(shifted);
  const int multi = editor_with(editor::EditMultiBuffer);
  EXPECT_EQ(menu_item(multi, c::view_menu + 1)->text, "&1 Untitled");
  EXPECT_TRUE(menu_item(multi, c::view_menu + 1)->checked);
  // Single pop-up mode: no menu bar at all.
  const int popup = editor_with(editor::EditPopupOnly);
  EXPECT_TRUE(pt::menu_bar_items(frame_of(popup)).empty());
}

TEST_F(EditorCommands, MenuStatesAndHelp) {
  const int window = editor_with(0, "some text");
  platform::clipboard_clear();
  // Help shows for enabled items: a bookmark enables the bookmark items.
  record(window).bookmark = 2;
  select(window, 0, 0);
  ASSERT_TRUE(pt::hover_menu_item(frame_of(window), c::cut));
  EXPECT_FALSE(menu_item(window, c::cut)->enabled);
  EXPECT_FALSE(menu_item(window, c::copy)->enabled);
  EXPECT_FALSE(menu_item(window, c::paste)->enabled);
  EXPECT_FALSE(menu_item(window, c::find_next)->enabled);
  EXPECT_FALSE(menu_item(window, c::print_selection)->enabled);
  pt::close_menus(frame_of(window));
  select(window, 0, 4);
  platform::clipboard_put_text("x");
  record(window).findText = u"t";
  ASSERT_TRUE(pt::hover_menu_item(frame_of(window), c::cut));
  EXPECT_TRUE(menu_item(window, c::cut)->enabled);
  EXPECT_TRUE(menu_item(window, c::copy)->enabled);
  EXPECT_TRUE(menu_item(window, c::paste)->enabled);
  EXPECT_TRUE(menu_item(window, c::find_next)->enabled);
  EXPECT_TRUE(menu_item(window, c::print_selection)->enabled);
  // Help texts in the status bar while an item is highlighted.
  const Handle bar = record(window).statusBar;
  struct Help {
    int id;
    const char* text;
  };
  for (const Help h : {Help{c::clear_bookmark, "Remove bookmark"},
                       Help{c::select_to_bookmark, "Select to bookmarked position"},
                       Help{c::goto_line, "Move to specified line"}, Help{c::exit, "Close the editor/browser"}}) {
    ASSERT_TRUE(pt::hover_menu_item(frame_of(window), h.id)) << h.id;
    EXPECT_EQ(platform::status_bar_simple_text(bar), h.text) << h.id;
  }
  pt::close_menus(frame_of(window));
  EXPECT_EQ(editor::EditorMenuHelpText(32999), "");
}

TEST_F(EditorCommands, BookmarkFollowsChangesBeforeIt) {
  const int window = editor_with(0, "0123456789");
  const Handle edit = control(window);
  select(window, 5, 5);
  choose(window, c::set_bookmark);
  EXPECT_EQ(record(window).bookmark, 5);
  EXPECT_TRUE(menu_item(window, c::goto_bookmark)->enabled);
  // The user's changes, and a program's (WEditPutTextPart) made with the caret elsewhere: the
  // change's place moves the bookmark, not the caret.
  struct Step {
    int at;         // where the text changes
    int deleted;    // characters deleted forward from at (0: "ab" inserted)
    int caret;      // -1: the user changes at `at`; else the caret when a program changes
    int moved;      // how far the bookmark moves
  };
  for (const Step s : {Step{0, 0, 9, 2}, Step{10, 0, 0, 0}, Step{0, 2, 11, -2}, Step{2, 0, -1, 2}, Step{0, 2, -1, -2},
                       Step{9, 0, -1, 0}, Step{5, 0, -1, 2}, Step{8, 1, -1, 0}}) {
    const std::string trace = std::to_string(s.at) + " " + std::to_string(s.deleted) + " " + std::to_string(s.caret);
    const int bookmark = record(window).bookmark;
    if (s.caret >= 0) {
      select(window, s.caret, s.caret);
      const std::string inserted = s.deleted > 0 ? "" : "ab";
      if (s.deleted > 0) {
        editor::WEditPutTextPart(inserted, s.at + 1, s.at + s.deleted);
      } else {
        editor::WEditPutTextPart(inserted, s.at + 1);
      }
      // The caret stands after what was inserted.
      const int after = s.at + static_cast<int>(inserted.size());
      EXPECT_EQ(selection(window), std::make_pair(after, after)) << trace;
    } else {
      select(window, s.at, s.at + s.deleted);
      if (s.deleted > 0) {
        pt::key_click(edit, {46, {}});
      } else {
        pt::type_text(edit, "ab");
      }
    }
    settle();
    EXPECT_EQ(record(window).bookmark, bookmark + s.moved) << trace;
  }
  select(window, 0, 0);
  choose(window, c::goto_bookmark);
  EXPECT_EQ(selection(window), std::make_pair(7, 7));
  select(window, 2, 3);
  choose(window, c::select_to_bookmark);
  EXPECT_EQ(selection(window), std::make_pair(3, 7));
  choose(window, c::clear_bookmark);
  EXPECT_EQ(record(window).bookmark, -1);
  ASSERT_TRUE(pt::hover_menu_item(frame_of(window), c::goto_bookmark));
  EXPECT_FALSE(menu_item(window, c::goto_bookmark)->enabled);
  pt::close_menus(frame_of(window));
}

TEST_F(EditorCommands, FindAndReplaceThroughTheDialog) {
  const int window = editor_with(0, "aaa");
  choose(window, c::find);
  const Handle dialog = pt::find_dialog_of(frame_of(window));
  ASSERT_NE(dialog, Handle::none);
  EXPECT_FALSE(pt::find_dialog_is_replace(dialog));
  platform::FindDialogState state;
  state.find = u"aa";
  select(window, 0, 0);
  // The overlapping match is found one character on; then the end is reported.
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  EXPECT_EQ(selection(window), std::make_pair(0, 2));
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  EXPECT_EQ(selection(window), std::make_pair(1, 3));
  pt::answer_message_box(1);
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  EXPECT_EQ(last_box(), "Find Next|End of text reached");
  EXPECT_EQ(record(window).findText, u"aa");
  // Upward from the start: the dialog's direction names Find Next, the menu's Find Previous.
  select(window, 0, 0);
  state.down = false;
  pt::answer_message_box(1);
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  EXPECT_EQ(last_box(), "Find Next|Start of text reached");
  state.down = true;
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::closed));
  settle();
  EXPECT_EQ(record(window).findDialog, Handle::none);
  EXPECT_EQ(pt::find_dialog_of(frame_of(window)), Handle::none);
  select(window, 0, 0);
  pt::answer_message_box(1);
  choose(window, c::find_previous);
  EXPECT_EQ(last_box(), "Find Previous|Start of text reached");

  // Replace: a selection that is no match only finds; case is ignored unless asked.
  editor::WEditPutText("ABC abc");
  choose(window, c::replace);
  const Handle replace = pt::find_dialog_of(frame_of(window));
  ASSERT_NE(replace, Handle::none);
  EXPECT_TRUE(pt::find_dialog_is_replace(replace));
  state.find = u"abc";
  state.replacement = u"x";
  select(window, 0, 1);
  ASSERT_TRUE(pt::find_dialog_press(replace, state, platform::FindAction::replace));
  EXPECT_EQ(selection(window), std::make_pair(4, 7));
  select(window, 0, 3);
  ASSERT_TRUE(pt::find_dialog_press(replace, state, platform::FindAction::replace));
  EXPECT_EQ(editor::editor_program_text(), "x abc");
  EXPECT_EQ(selection(window), std::make_pair(2, 5));
  state.match_case = true;
  state.find = u"ABC";
  editor::WEditPutText("abc");
  select(window, 0, 0);
  pt::answer_message_box(1);
  ASSERT_TRUE(pt::find_dialog_press(replace, state, platform::FindAction::find_next));
  EXPECT_EQ(last_box(), "Find Next|End of text reached");

  // Replace all: a by aa in aaa gives six, the control hidden meanwhile and shown after.
  editor::WEditPutText("aaa");
  state = {};
  state.find = u"a";
  state.replacement = u"aa";
  // The control is shown again before the end is reported.
  bool shown_at_box = false;
  pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
    shown_at_box = platform::rich_text_visible(control(window));
    return 1;
  });
  ASSERT_TRUE(pt::find_dialog_press(replace, state, platform::FindAction::replace_all));
  EXPECT_EQ(editor::editor_program_text(), "aaaaaa");
  EXPECT_EQ(last_box(), "Replace All|End of text reached");
  EXPECT_TRUE(shown_at_box);
  EXPECT_TRUE(platform::rich_text_visible(control(window)));
  // A long selection is compared whole, and is no match.
  editor::WEditPutText(std::string(5000, 'a'));
  select(window, 0, 5000);
  ASSERT_TRUE(pt::find_dialog_press(replace, state, platform::FindAction::replace));
  EXPECT_EQ(platform::rich_text_length(control(window)), 5000);
  EXPECT_EQ(selection(window), std::make_pair(1, 2));
}

// Replace all is made in one pass; it must end as replacing one match after another does: the
// same text and formats, selection and bookmark. Each case runs both ways on the same start.
TEST_F(EditorCommands, ReplaceAllEndsAsReplacingOneByOne) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    int flags;     // find flags besides downward
    int bookmark;  // -1 none
    const char* expected;
  };
  const Case cases[] = {
      {"clay Clay CLAY clay", "clay", "silt", 0, 10, "silt silt silt silt"},
      {"clay Clay CLAY clay", "Clay", "sand", editor::kFindMatchCase, 12, "clay sand CLAY clay"},
      // After a replacement the next match's left side is the replacement's last character.
      {"-- - x-", "-", "x", editor::kFindWholeWord, 5, "x- x x-"},
      {"aaa", "a", "aa", 0, -1, "aaaaaa"},
      {"xx--xx\r\nx", "x", "", 0, 4, "--\r\n"},
      {"a;b;c", ";", "\n", 0, 3, "a\r\nb\r\nc"},
      // One folding for the search and the compare: both s carons go, and a no-break space
      // found as a blank is replaced too.
      {"\x8A \x9A", "\x9A", "s", 0, -1, "s s"},
      {"a\xA0" "b a b", "a b", "ab", 0, -1, "ab ab"},
      // The find text folds as the text does: its no-break space finds itself and a blank.
      {"x a\xA0" "b y", "a\xA0" "b", "ab", 0, -1, "x ab y"},
      {"a b a\xA0" "b", "a\xA0" "b", "-", 0, -1, "- -"},
      {"abc", "z", "y", 0, 1, "abc"},
  };
  const int window = editor_with(editor::EditRichText);
  editor::EditorWindowRecord& r = record(window);
  const auto start = [&](const Case& k) {
    editor::WEditPutText(k.text);
    // The first word bold: replacements take their match's format.
    editor::WEditFormatArgs bold;
    bold.ito = 2;
    bold.ibold = 1;
    editor::WEditFormatText(1, bold);
    settle();
    r.bookmark = k.bookmark;
    r.bufferMarkLength[0] = platform::rich_text_length(control(window));
    int status = -1;
    editor::EditorFindTextSet(1, status, k.find);
    editor::EditorFindTextSet(2, status, k.replacement);
    ASSERT_EQ(status, 0);
    r.findFlags = editor::kFindDown | k.flags;
    select(window, 0, 0);
    pt::answer_message_box(1);
  };
  const auto state = [&] {
    std::string formats;
    for (const platform::RichTextParagraph& p : platform::rich_text_paragraphs(control(window))) {
      for (const platform::RichTextRun& run : p.runs) formats += std::to_string(run.text.size()) + (run.format.bold ? "b " : " ");
      formats += "| ";
    }
    const auto [from, to] = selection(window);
    return editor::editor_program_text() + " / " + formats + "/ " + std::to_string(from) + "-" + std::to_string(to) +
           " / " + std::to_string(r.bookmark) + " " + std::to_string(r.bufferMarkLength[0]);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    start(k);
    while (editor::EditorReplaceNext(r) != 0) {
    }
    const std::string one_by_one = state();
    EXPECT_EQ(editor::editor_program_text(), k.expected);
    start(k);
    editor::editor_replace_all(r);
    EXPECT_EQ(state(), one_by_one);
    EXPECT_EQ(last_box(), "Replace All|End of text reached");
    EXPECT_TRUE(platform::rich_text_visible(control(window)));
  }
  // The whole replace all is one undo step.
  start(cases[0]);
  editor::editor_replace_all(r);
  platform::rich_text_undo(control(window));
  EXPECT_EQ(editor::editor_program_text(), cases[0].text);
}

// Right after Replace All, either way, the view shows the caret's line, the one the status bar
// names; Undo then gives the text back with the user's selection, in view, on line 120. The
// downward road goes through the dialog; upward (a program's option: the dialog replaces
// downward) runs EditorReplaceNext until the start is reached.
TEST_F(EditorCommands, ReplaceAllShowsTheCaretAndItsUndoGivesTheUsersPlaceBack) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + " of the text\r\n";
  for (const std::uint32_t flags : {0U, editor::EditRichText, editor::EditWordWrap}) {
    const int window = editor_with(flags, text);
    editor::EditorWindowRecord& r = record(window);
    const Handle edit = control(window);
    const std::u16string before = shown(window);
    const int line120 = platform::rich_text_line_start(edit, 119);
    const std::pair<int, int> number120{line120 + 5, line120 + 8};
    const auto in_view = [&](int position) {
      const int line = platform::rich_text_display_line_of(edit, position);
      return platform::rich_text_first_visible_line(edit) <= line &&
             line <= platform::rich_text_display_line_of(edit, platform::rich_text_last_visible_position(edit));
    };
    // The status bar's line number.
    const auto status_line = [&] {
      const std::string pane = platform::status_bar_text(r.statusBar, 1);
      return pane.substr(0, pane.find(' '));
    };
    choose(window, c::replace);
    const Handle dialog = pt::find_dialog_of(frame_of(window));
    ASSERT_NE(dialog, Handle::none);
    for (const bool down : {true, false}) {
      SCOPED_TRACE(std::to_string(flags) + (down ? " downward" : " upward"));
      select(window, number120.first, number120.second);
      platform::rich_text_show_caret(edit);
      settle();
      ASSERT_TRUE(in_view(line120));
      ASSERT_FALSE(in_view(0));
      pt::answer_message_box(1);
      if (down) {
        platform::FindDialogState state;
        state.find = u"of";
        state.replacement = u"in";
        ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace_all));
        EXPECT_EQ(last_box(), "Replace All|End of text reached");
      } else {
        r.findFlags = 0;
        editor::editor_replace_all(r);
        EXPECT_EQ(last_box(), "Replace All|Start of text reached");
      }
      settle();
      const int caret = selection(window).second;
      EXPECT_TRUE(in_view(caret)) << caret;
      EXPECT_EQ(status_line(), "Line:" + std::to_string(platform::rich_text_line_of(edit, caret) + 1));
      choose(window, c::undo);
      settle();
      EXPECT_EQ(shown(window), before);
      EXPECT_EQ(selection(window), number120);
      EXPECT_TRUE(in_view(line120));
      EXPECT_EQ(status_line(), "Line:120");
    }
    windows::WindowCloseChild(window);
    settle();
  }
}

TEST_F(EditorCommands, ProgramSetsTheFindTextAndOptions) {
  const int window = editor_with(0, "one Two two");
  int status = -1;
  editor::EditorFindTextSet(1, status, "two");
  EXPECT_EQ(status, 0);
  editor::EditorFindOptionsSet(0, status);  // match case, downward
  select(window, 0, 0);
  choose(window, c::find_next);
  EXPECT_EQ(selection(window), std::make_pair(8, 11));
  editor::EditorFindOptionsSet(2 + 4, status);  // ignore case, upward
  choose(window, c::find_next);
  EXPECT_EQ(selection(window), std::make_pair(4, 7));
  editor::EditorFindOptionsSet(2 + 16, status);  // whole words
  editor::EditorFindTextSet(1, status, "tw");
  pt::answer_message_box(1);
  choose(window, c::find_next);
  EXPECT_EQ(last_box(), "Find Next|End of text reached");
  windows::WindowSetCurrent(0);
  editor::EditorFindTextSet(1, status, "x");
  EXPECT_EQ(status, 1028);
}

TEST_F(EditorCommands, ReadOnlyEditorsReplaceAndPasteNothing) {
  const int window = editor_with(editor::EditViewOnly, "abc");
  editor::EditorWindowRecord& r = record(window);
  editor::editor_command(r, c::replace);
  EXPECT_EQ(pt::find_dialog_of(frame_of(window)), Handle::none);
  platform::clipboard_put_text("zz");
  select(window, 0, 3);
  editor::EditorPaste(r);
  editor::editor_command(r, c::cut);
  editor::editor_command(r, c::clear);
  EXPECT_EQ(editor::editor_program_text(), "abc");
}

TEST_F(EditorCommands, PasteCutAndCopy) {
  const int window = editor_with(0, "abc");
  platform::clipboard_put_text("1\r\n2");
  select(window, 1, 2);
  choose(window, c::paste);
  EXPECT_EQ(editor::editor_program_text(), "a1\r\n2c");
  select(window, 0, 2);
  choose(window, c::cut);
  std::string clip;
  ASSERT_TRUE(platform::clipboard_get_text(clip));
  EXPECT_EQ(clip, "a1");
  EXPECT_EQ(editor::editor_program_text(), "\r\n2c");
  choose(window, c::undo);
  EXPECT_EQ(editor::editor_program_text(), "a1\r\n2c");
  choose(window, c::select_all);
  EXPECT_EQ(selection(window), std::make_pair(0, 5));
}

// Two lines pasted in with any line end are one line end to the program, and go out to the
// desktop's plain text with LF alone.
TEST_F(EditorCommands, PastedLineEndsCopyOutAsLF) {
  const int window = editor_with(0);
  for (const char* pasted : {"1\n2", "1\r\n2", "1\r2"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(pasted)));
    editor::WEditPutText("abc");
    settle();
    platform::clipboard_put_text(pasted);
    select(window, 1, 2);
    choose(window, c::paste);
    EXPECT_EQ(editor::editor_program_text(), "a1\r\n2c");
    EXPECT_EQ(editor::WEditPos(2, 2), 5);
    choose(window, c::select_all);
    choose(window, c::copy);
    std::string clip;
    ASSERT_TRUE(platform::clipboard_get_text(clip));
    EXPECT_EQ(clip, "a1\n2c");
  }
}

// Every move the editor makes itself shows in the caret pane and the Cut and Copy states: a
// find on line 20, a paste onto line 3 and its undo.
TEST_F(EditorCommands, TheEditorsOwnMovesShowInTheCaretPane) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  const int window = editor_with(0, text);
  editor::EditorWindowRecord& r = record(window);
  const auto pane = [&] { return platform::status_bar_text(r.statusBar, 1); };
  select(window, 0, 0);
  int status = -1;
  editor::EditorFindTextSet(1, status, "line 20");
  r.findFlags = editor::kFindDown;
  choose(window, c::find_next);
  EXPECT_EQ(pane(), "Line:20   Col:8");
  EXPECT_TRUE(menu_item(window, c::copy)->enabled);
  EXPECT_TRUE(menu_item(window, c::cut)->enabled);
  const int third = platform::rich_text_line_start(control(window), 2);
  select(window, third, third);
  platform::clipboard_put_text("ab\r\ncd");
  choose(window, c::paste);
  EXPECT_EQ(pane(), "Line:4   Col:3");
  EXPECT_FALSE(menu_item(window, c::copy)->enabled);
  choose(window, c::undo);
  EXPECT_EQ(pane(), "Line:3   Col:1");
  // Ctrl+V takes the same road as the menu.
  pt::key_click(control(window), {'V', {true, false, false}});
  settle();
  EXPECT_EQ(pane(), "Line:4   Col:3");
  // The dialog's Replace of the last match: the caret ends after the replacement, and no match
  // found follows to move the pane.
  choose(window, c::replace);
  const Handle dialog = pt::find_dialog_of(frame_of(window));
  ASSERT_NE(dialog, Handle::none);
  platform::FindDialogState state;
  state.find = u"line 30";
  state.replacement = u"the last line";
  const int last = platform::rich_text_line_start(control(window), 30);
  select(window, last, last + 7);
  pt::answer_message_box(1);
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace));
  EXPECT_EQ(last_box(), "Replace|End of text reached");
  EXPECT_EQ(pane(), "Line:31   Col:14");
}

TEST_F(EditorCommands, KeysAndFormats) {
  // A plain editor takes Ctrl+L, E and R and does nothing with them.
  const int plain = editor_with(0, "abc");
  for (const int vk : {'L', 'E', 'R'}) {
    pt::key_click(control(plain), {vk, {true, false, false}});
    platform::pump(false);
    EXPECT_NE(taken().kind, windows::kind::command);
  }
  EXPECT_EQ(editor::editor_program_text(), "abc");
  windows::WindowCloseChild(plain);
  settle();

  const int rich = editor_with(editor::EditRichText, "abc def");
  const Handle edit = control(rich);
  select(rich, 0, 3);
  pt::key_click(edit, {'B', {true, false, false}});
  settle();
  EXPECT_TRUE(platform::rich_text_format_at(edit, 1).bold);
  EXPECT_FALSE(platform::rich_text_format_at(edit, 5).bold);
  pt::key_click(edit, {'E', {true, false, false}});
  settle();
  EXPECT_EQ(platform::rich_text_alignment_at(edit, 0), 1);
  // Part of the selection bold: on for all; all bold: off.
  select(rich, 0, 7);
  choose(rich, c::bold);
  EXPECT_TRUE(platform::rich_text_format_at(edit, 6).bold);
  choose(rich, c::bold);
  EXPECT_FALSE(platform::rich_text_format_at(edit, 1).bold);
  choose(rich, c::align_right);
  EXPECT_EQ(platform::rich_text_alignment_at(edit, 0), 2);
  const auto buttons = pt::toolbar_buttons(frame_of(rich), kEditorBar);
  const auto button = [&](int id) {
    for (const auto& b : buttons)
      if (b.command == id) return b;
    return pt::ShownToolbarButton{};
  };
  // The format buttons and the menu show the states.
  EXPECT_TRUE(button(c::align_right).checked);
  EXPECT_TRUE(menu_item(rich, c::align_right)->checked);
  EXPECT_FALSE(menu_item(rich, c::align_left)->checked);
  choose(rich, c::bullet);
  EXPECT_TRUE(platform::rich_text_bullet_at(edit, 0));
  choose(rich, c::bullet);
  EXPECT_FALSE(platform::rich_text_bullet_at(edit, 0));
  // The colour chooser colours the word at the caret.
  select(rich, 5, 5);
  pt::answer_colour_dialog(0x0000FF);
  choose(rich, c::text_colour);
  EXPECT_EQ(platform::rich_text_format_at(edit, 6).colour, 0x0000FF);
  EXPECT_NE(platform::rich_text_format_at(edit, 2).colour, 0x0000FF);
}

// The editor's colour dialogs open with the editor's own sixteen custom colours, and keep a
// change the user makes there for the next opening; the toolkit's table is left alone.
TEST_F(EditorCommands, TheColourDialogsKeepTheEditorsCustomColours) {
  const int window = editor_with(editor::EditRichText, "abc");
  const std::array<int, platform::kCustomColourCount> initial{
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
      0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  std::array<int, platform::kCustomColourCount> toolkit{};
  std::copy(windows::custom_colours().begin(), windows::custom_colours().end(), toolkit.begin());
  std::vector<std::array<int, platform::kCustomColourCount>> shown;
  pt::respond_to_colour_dialog([&](const pt::ColourDialogSeen& seen) {
    shown.push_back(seen.custom);
    pt::ColourDialogAnswer answer;
    answer.colour = 0x123456;
    answer.add_to_custom = true;
    return answer;
  });
  choose(window, c::text_colour);
  pt::respond_to_colour_dialog([&](const pt::ColourDialogSeen& seen) {
    shown.push_back(seen.custom);
    pt::ColourDialogAnswer answer;
    answer.cancel = true;
    return answer;
  });
  choose(window, c::back_colour);
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0], initial);
  EXPECT_NE(std::find(shown[1].begin(), shown[1].end(), 0x123456), shown[1].end());
  EXPECT_TRUE(std::equal(toolkit.begin(), toolkit.end(), windows::custom_colours().begin()));
}

TEST_F(EditorCommands, ToolbarAndTooltips) {
  const auto ids_of = [](int window) {
    std::vector<int> ids;
    for (const auto& b : pt::toolbar_buttons(frame_of(window), kEditorBar)) ids.push_back(b.command);
    return ids;
  };
  // The toolkit's strips: the bookmark buttons, and the format buttons of a rich editor.
  const int window = editor_with(editor::EditRichText);
  EXPECT_EQ(ids_of(window), (std::vector<int>{c::new_file, c::open, c::save, c::print, c::find, 0, c::cut, c::copy,
                                              c::paste, c::undo, c::redo, c::set_bookmark, c::goto_bookmark, 0,
                                              c::bold, c::italic, c::underline, c::align_left, c::align_centre,
                                              c::align_right, c::bullet}));
  const auto shown = pt::toolbar_buttons(frame_of(window), kEditorBar);
  const windows::BitmapResource* strip = windows::BitmapResourceFind(32109);
  const windows::BitmapResource* formats = windows::BitmapResourceFind(32108);
  ASSERT_TRUE(strip != nullptr && formats != nullptr);
  ASSERT_EQ(shown[12].image_width, 16);
  // Goto Bookmark shows the twelfth image of the editor strip, Bullet the seventh of the format strip.
  EXPECT_EQ(shown[12].argb[10 * 16 + 10], strip->image.argb[10 * strip->image.width + 11 * 16 + 10]);
  EXPECT_NE(shown[11].argb, shown[12].argb);
  EXPECT_EQ(shown[20].argb[3 * 16 + 2], formats->image.argb[3 * formats->image.width + 6 * 16 + 2]);
  EXPECT_TRUE(shown[17].checked) << "left aligned";
  EXPECT_EQ(pt::toolbar_buttons(frame_of(editor_with(editor::EditLargeButtons)), kEditorBar)[0].image_width, 32);
  // Without the strips: the standard images, and neither the bookmark nor the format buttons.
  const std::map<int, windows::BitmapResource> kept_bitmaps = windows::resource_set().bitmaps;
  for (const int id : {32109, 32117, 32108, 32116}) windows::resource_set().bitmaps.erase(id);
  const int plain = editor_with(editor::EditRichText);
  windows::resource_set().bitmaps = kept_bitmaps;
  EXPECT_EQ(ids_of(plain), (std::vector<int>{c::new_file, c::open, c::save, c::print, c::find, 0, c::cut, c::copy,
                                             c::paste, c::undo, c::redo}));
  EXPECT_EQ(pt::toolbar_buttons(frame_of(plain), kEditorBar)[0].argb, platform::standard_toolbar_image(6, 16));
  EXPECT_EQ(pt::toolbar_tooltip(frame_of(window), kEditorBar, c::find), "Find");
  EXPECT_EQ(pt::toolbar_tooltip(frame_of(window), kEditorBar, c::redo), "Redo");
  // A button click runs the command; the buttons follow the selection and the undo history.
  editor::WEditPutText("abc");
  const auto enabled = [&](int id) {
    for (const auto& b : pt::toolbar_buttons(frame_of(window), kEditorBar))
      if (b.command == id) return b.enabled;
    return false;
  };
  EXPECT_FALSE(enabled(c::cut));
  select(window, 0, 2);
  pt::type_text(control(window), "x");
  settle();
  EXPECT_TRUE(enabled(c::undo));
  EXPECT_FALSE(enabled(c::cut));
  pt::toolbar_click(frame_of(window), kEditorBar, c::undo);
  settle();
  EXPECT_EQ(editor::editor_program_text(), "abc");
  const int none = editor_with(editor::EditNoToolbar | editor::EditViewOnly);
  EXPECT_TRUE(pt::toolbar_buttons(frame_of(none), kEditorBar).empty());
}

// The editor's toolbar has a slot of its own above the window's top toolbar, which stays; a
// waiting editor's bars leave out the window's toolbars and keep the editor's. A toolbar that
// WMenuToolbar puts on an editor's window shows the editor's states of the buttons they share.
TEST_F(EditorCommands, TheEditorToolbarLeavesTheWindowsOwnAndTheyShowOneState) {
  constexpr int kToolbar = 30190;
  windows::ToolbarResource bar;
  bar.image_width = 16;
  bar.image_height = 16;
  bar.ids = {c::undo, c::cut, c::goto_bookmark, c::bold};
  bar.strip.width = 64;
  bar.strip.height = 16;
  bar.strip.argb.assign(64 * 16, 0xff336699u);
  windows::resource_set().toolbars[kToolbar] = bar;
  int window = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  windows::WindowOpenChild(window, open);
  ASSERT_EQ(windows::WMenuToolbar(kToolbar, window, windows::kToolbarTop), 0);
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditRichText);
  editor::WEditFile(args);
  settle();
  const Handle frame = frame_of(window);
  ASSERT_EQ(pt::toolbar_buttons(frame, 0).size(), 4u);
  ASSERT_FALSE(pt::toolbar_buttons(frame, kEditorBar).empty());
  EXPECT_LT(pt::toolbar_rect(frame, kEditorBar).y, pt::toolbar_rect(frame, 0).y);

  // Typed and made bold, then selected: Undo, Cut and Bold (pressed in) on; no bookmark.
  pt::type_text(control(window), "xy");
  settle();
  editor::WEditFormatArgs bold;
  bold.ito = 2;
  bold.ibold = 1;
  editor::WEditFormatText(1, bold);
  select(window, 0, 2);
  settle();
  ASSERT_EQ(windows::WMenuToolbar(kToolbar, window, windows::kToolbarBottom), 0);
  struct Shown {
    int id;
    bool enabled, checked;
  };
  for (const int position : {3, 0, kEditorBar}) {
    SCOPED_TRACE(position);
    std::map<int, std::pair<bool, bool>> seen;
    for (const auto& b : pt::toolbar_buttons(frame, position)) seen[b.command] = {b.enabled, b.checked};
    for (const Shown s : {Shown{c::undo, true, false}, Shown{c::cut, true, false},
                          Shown{c::goto_bookmark, false, false}, Shown{c::bold, true, true}}) {
      ASSERT_EQ(seen.count(s.id), 1u) << s.id;
      EXPECT_EQ(seen[s.id], std::make_pair(s.enabled, s.checked)) << s.id;
    }
  }

  // The bars of a waiting editor.
  const int mode = record(window).mode;
  editor::editor_bars_remove(record(window));
  record(window).mode = editor::kEditorWaiting;
  editor::editor_bars_build(record(window), 0);
  settle();
  EXPECT_TRUE(pt::toolbar_buttons(frame, 0).empty());
  EXPECT_TRUE(pt::toolbar_buttons(frame, 3).empty());
  EXPECT_FALSE(pt::toolbar_buttons(frame, kEditorBar).empty());
  record(window).mode = mode;
  windows::resource_set().toolbars.erase(kToolbar);
}

TEST_F(EditorCommands, ContextMenuShowsTheEditItems) {
  const int window = editor_with(0, "hello world");
  pt::answer_floating_menu(c::select_all);
  pt::rich_text_context_menu(control(window), 10, 8);
  settle();
  ASSERT_EQ(pt::floating_menus_shown(), 1);
  const pt::ShownFloatingMenu menu = pt::last_floating_menu();
  std::vector<std::string> labels;
  for (const auto& i : menu.items)
    if (!i.separator) labels.push_back(i.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All",
                                              "Select to &Bookmark"}));
  EXPECT_EQ(selection(window), std::make_pair(0, 11));
  EXPECT_EQ(record(window).contextCharPos, -1);
}

TEST_F(EditorCommands, BuffersByNewAndOpen) {
  const std::string a = path("a.txt");
  const std::string b = path("b.txt");
  fundara_test::put_file(a, "first");
  fundara_test::put_file(b, "second");
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditMultiBuffer);
  const int window = editor_window(args);
  // The one blank buffer is reused: no second View item.
  pt::answer_file_dialog(a);
  choose(window, c::open);
  EXPECT_EQ(record(window).bufferCount, 1);
  EXPECT_EQ(menu_item(window, c::view_menu + 1)->text, "&1 " + a);
  pt::answer_file_dialog(b);
  choose(window, c::open);
  EXPECT_EQ(record(window).bufferCount, 2);
  EXPECT_EQ(editor::editor_program_text(), "second");
  // A name already open switches to its buffer and posts its View id.
  pt::answer_file_dialog(a);
  (void)taken();
  editor::editor_command(record(window), c::open);
  const windows::EventSlot e = taken();
  EXPECT_EQ(e.kind, windows::kind::command);
  EXPECT_EQ(e.value1, c::view_menu + 1);
  EXPECT_EQ(e.value2, -1);
  EXPECT_EQ(record(window).currentBuffer, 1);
  EXPECT_EQ(editor::editor_program_text(), "first");
  // New up to 35 buffers, then nothing; the mnemonics run 1-9, then A.
  for (int i = 0; i < 40; ++i) editor::editor_command(record(window), c::new_file);
  EXPECT_EQ(record(window).bufferCount, 35);
  EXPECT_EQ(menu_item(window, c::view_menu + 10)->text, "&A Untitled");
  EXPECT_EQ(menu_item(window, c::view_menu + 35)->text, "&Z Untitled");
  EXPECT_TRUE(menu_item(window, c::view_menu + 35)->checked);
  choose(window, c::view_menu + 2);
  EXPECT_EQ(editor::editor_program_text(), "second");
  EXPECT_TRUE(menu_item(window, c::view_menu + 2)->checked);
}

// The editor's Open (Ctrl+O) and Save As (F12) ask for a file in a dialog that belongs to the
// editor's frame and is kept above it, whichever window was active last; after Escape the
// editor is active again.
TEST_F(EditorCommands, TheFileDialogsBelongToTheEditorsFrame) {
  // Several buffers: Open asks nothing about the text before its dialog.
  const int window = editor_with(editor::EditMultiBuffer, "text");
  for (const pt::KeyStroke key : {pt::KeyStroke{'O', {true, false, false}}, pt::KeyStroke{123, {}}}) {
    SCOPED_TRACE(key.vk);
    platform::activate_frame(frame_of(window));
    platform::focus_client(control(window));
    settle();
    const std::size_t before = pt::file_dialogs_seen().size();
    pt::respond_to_file_dialog([](const pt::FileDialogSeen&) {
      pt::FileDialogAnswer answer;
      answer.escape = true;
      return answer;
    });
    pt::key_click(control(window), key);
    settle();
    ASSERT_EQ(pt::file_dialogs_seen().size(), before + 1);
    EXPECT_EQ(pt::file_dialogs_seen().back().owner, frame_of(window));
    EXPECT_EQ(pt::file_dialogs_seen().back().transient_for, frame_of(window));
    EXPECT_EQ(platform::active_frame(), frame_of(window));
  }
}

// Typed keys go back into the text after each road out of the editor and back: F12's Save As
// and Control+P's Page Setup ended by Escape, Control+O's Open of a file, Control+G's Goto Line
// ended by a line and Enter and by Escape, the main window made active and then the editor.
// Each dialog is made active as a desktop makes it (Goto Line's modal show does so itself); the
// editor's frame is activated again as a window manager activates the window a closed dialog
// belonged to. The frame's activation
// focuses its client, whose focus used to go on to the command line. Goto Line belongs to the
// editor's frame as the window system sees it, comes up centred on it and, once hidden, leaves
// the editor active by itself: its hide used to activate the main window.
TEST_F(EditorCommands, TheTextKeepsTheKeyboardAfterTheEditorsDialogs) {
  pt::set_printers({test_printers::test_printer("Recorder")});
  fundara_test::put_file(path("other.txt"), "other");
  const int window = editor_with(editor::EditMultiBuffer | editor::EditCommandHistory, "text\r\nsecond\r\nthird");
  // A screen large enough to hold the editor where it is moved: a dialog is kept within the
  // screen, and the test asks where it comes up, not how it is kept there.
  const screen_boxes::FakedScreen large({0, 0, 4000, 3000}, {0, 0, 4000, 3000});
  // The editor away from the main window, so that a dialog placed on the main window misses it.
  const platform::Rect main = platform::client_screen_rect(windows::window_slot(0).frame);
  platform::move_frame(frame_of(window), main.x + main.width + 100, main.y + main.height + 100);
  const Handle line = record(window).commandEdit;
  ASSERT_NE(line, Handle::none);
  platform::activate_frame(frame_of(window));
  settle();
  const auto escape_file_dialog = [] {
    pt::respond_to_file_dialog([](const pt::FileDialogSeen&) {
      pt::FileDialogAnswer answer;
      answer.escape = true;
      return answer;
    });
  };
  const auto escape_page_setup = [] {
    pt::respond_to_toolkit_dialog(32010, [](const pt::ToolkitDialogSeen& seen) {
      platform::activate_dialog(seen.dialog);
      for (int i = 0; i < 5; ++i) platform::pump(false);
      return std::vector<pt::FieldInput>{pt::press_key(0, 27)};
    });
  };
  // Goto Line's show as the window system sees it, and what the responder gives it.
  Handle goto_transient = Handle::none;
  platform::Rect goto_at{};
  const auto goto_line = [&](std::vector<pt::FieldInput> inputs) {
    pt::respond_to_toolkit_dialog(32120, [&goto_transient, &goto_at, inputs](const pt::ToolkitDialogSeen& seen) {
      goto_transient = platform::dialog_transient_for(seen.dialog);
      goto_at = platform::window_rect(seen.dialog);
      return inputs;
    });
    pt::key_click(control(window), {'G', {true, false, false}});
  };
  struct Road {
    const char* name;
    std::function<void()> take;
    std::size_t dialogs;     // shown on the road
    bool owned = false;      // a toolkit dialog the editor owns: the editor is active after it
    const char16_t* typed_before = u"";  // the text the typed keys land in front of
  };
  const auto dialogs_seen = [] { return pt::file_dialogs_seen().size() + pt::toolkit_dialogs_seen().size(); };
  const Road roads[] = {
      {"F12, Escape",
       [&] {
         escape_file_dialog();
         pt::key_click(control(window), {123, {}});
       },
       1},
      {"Control+P, Escape",
       [&] {
         escape_page_setup();
         pt::key_click(control(window), {'P', {true, false, false}});
       },
       1},
      {"Control+G, 3, Enter (OK)",
       [&] {
         goto_line({pt::press_key(1002, {'A', {true, false, false}}), pt::type_into(1002, "3"),
                    pt::press_key(1002, key_codes::kEnterKey)});
       },
       1, true, u"third"},
      {"Control+G, Escape", [&] { goto_line({pt::press_key(0, key_codes::kEscapeKey)}); }, 1, true},
      {"Control+O, a file, OK",
       [&] {
         pt::answer_file_dialog(path("other.txt"));
         pt::key_click(control(window), {'O', {true, false, false}});
       },
       1},
      {"the main window and back",
       [&] {
         platform::activate_frame(windows::window_slot(0).frame);
         settle();
         ASSERT_NE(platform::active_frame(), frame_of(window));
       },
       0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // The user is in the text, as after a click there.
    platform::rich_text_focus(control(window));
    settle();
    const std::size_t seen = dialogs_seen();
    goto_transient = Handle::none;
    road.take();
    settle();
    EXPECT_EQ(dialogs_seen(), seen + road.dialogs);
    if (road.owned) {
      EXPECT_EQ(goto_transient, frame_of(window));
      const platform::Rect editor = platform::client_screen_rect(frame_of(window));
      EXPECT_NEAR(goto_at.x + goto_at.width / 2, editor.x + editor.width / 2, 1);
      EXPECT_NEAR(goto_at.y + goto_at.height / 2, editor.y + editor.height / 2, 1);
      EXPECT_EQ(platform::active_frame(), frame_of(window));
    }
    if (platform::active_frame() != frame_of(window)) platform::activate_frame(frame_of(window));
    settle();
    const std::u16string before = shown(window);
    pt::type_at_focus("YY");
    settle();
    EXPECT_EQ(platform::command_line_text(line), "");
    EXPECT_EQ(shown(window).size(), before.size() + 2);
    EXPECT_NE(shown(window).find(u"YY" + std::u16string(road.typed_before)), std::u16string::npos);
    platform::command_line_set_text(line, "");
  }
  pt::restore_printers();
}

// Buffers a program adds are listed at once; a View item brings its buffer back with its
// bookmark and its view; a Save As however asked for relabels the item.
TEST_F(EditorCommands, BuffersKeepTheirPlaceAndNames) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  fundara_test::put_file(path("a.txt"), text);
  fundara_test::put_file(path("b.txt"), "second");
  fundara_test::put_file(path("c.txt"), "third");
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditMultiBuffer);
  args.fileName = kept("a.txt");
  const int window = editor_window(args);
  for (const char* name : {"b.txt", "c.txt"}) {
    editor::WEditFileArgs more;
    more.fileName = kept(name);
    editor::WEditFile(more);
    settle();
  }
  ASSERT_EQ(record(window).bufferCount, 3);
  for (int n = 1; n <= 3; ++n) ASSERT_NE(menu_item(window, c::view_menu + n), nullptr) << n;
  EXPECT_EQ(menu_item(window, c::view_menu + 3)->text, "&3 " + path("c.txt"));

  choose(window, c::view_menu + 1);
  select(window, 40, 40);
  choose(window, c::set_bookmark);
  platform::rich_text_scroll(control(window), 50, 0);
  settle();
  const int first = platform::rich_text_first_visible_line(control(window));
  ASSERT_GT(first, 10);
  choose(window, c::view_menu + 2);
  EXPECT_EQ(record(window).bookmark, -1);
  choose(window, c::view_menu + 1);
  settle();
  EXPECT_EQ(record(window).bookmark, 40);
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), first);

  choose(window, c::view_menu + 2);
  pt::answer_file_dialog(path("renamed.txt"));
  EXPECT_EQ(editor::EditorSaveCurrent(1), 1);
  EXPECT_EQ(menu_item(window, c::view_menu + 2)->text, "&2 " + path("renamed.txt"));
}

// Caret placement, Select All, a found match and a program's selection move the view and the
// panes as the user expects.
TEST_F(EditorCommands, ViewFollowsProgramMovesAndSearches) {
  std::string text;
  for (int i = 1; i <= 250; ++i) text += "line " + std::to_string(i) + "\r\n";
  const int window = editor_with(0, text);
  const Handle edit = control(window);
  editor::WEditSetPos(100, 2 | 32);
  settle();
  EXPECT_EQ(platform::rich_text_first_visible_line(edit), 99);
  choose(window, c::select_all);
  settle();
  EXPECT_EQ(platform::rich_text_first_visible_line(edit), 99);

  editor::WEditSetPos(1, 2);
  settle();
  record(window).findText = u"line 200";
  record(window).findFlags = editor::kFindDown;
  choose(window, c::find_next);
  settle();
  const int match = platform::rich_text_display_line_of(edit, selection(window).first);
  EXPECT_EQ(match, 199);
  const int last = platform::rich_text_display_line_of(edit, platform::rich_text_last_visible_position(edit));
  EXPECT_GE(last - match, 5);

  platform::clipboard_clear();
  editor::EditorSelectionSet(0, 4, 0);
  settle();
  EXPECT_EQ(platform::status_bar_text(record(window).statusBar, 1), "Line:1   Col:5");
  bool copy = false;
  for (const auto& b : pt::toolbar_buttons(frame_of(window), kEditorBar))
    if (b.command == c::copy) copy = b.enabled;
  EXPECT_TRUE(copy);
}

// A text change as a program sees it: its own insertion marks the text changed, and the
// text-changed event it posts is replaced by the program's next wait, so the program never
// takes it; a change the user makes while the program waits arrives as kind 17 for the window;
// New leaves the text unchanged and posts nothing.
TEST_F(EditorCommands, TextChangesPostTheirEvent) {
  const int window = editor_with(0);
  windows::EventEnable(windows::kind::editor_text_changed, 1);
  windows::ToolkitEvent e;
  const auto peek = [&e] {
    int kind = 0;
    windows::EventPeek(kind, e);
    return kind;
  };
  const auto changed = [window] {
    int value = -1;
    editor::EditorInfoGet(window, 3, value);
    return value;
  };
  (void)peek();
  for (const auto& insert : {std::function<void()>([] { editor::WEditPutText("program"); }),
                             std::function<void()>([] { editor::WEditPutTextPart("part", 1); })}) {
    editor::EditorModifiedSet(1, 0);
    insert();
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(peek(), windows::kind::none);
  }
  pt::answer_message_box(7);  // not saved
  editor::editor_command(record(window), c::new_file);
  EXPECT_EQ(changed(), 0);
  EXPECT_EQ(peek(), windows::kind::none);
  pt::type_text(control(window), "x");
  EXPECT_EQ(peek(), windows::kind::editor_text_changed);
  EXPECT_EQ(e.window, window);
  EXPECT_EQ(changed(), 1);
}

// Characters beyond Windows-1252 go through Copy, Cut and Paste whole, and pasted line ends
// become the control's.
TEST_F(EditorCommands, ClipboardCarriesEveryCharacter) {
  const int window = editor_with(0);
  const std::u16string text = u"\u20AC \u201Cquoted\u201D \u03A9 \U0001F600";
  platform::rich_text_replace(control(window), 0, 0, text);
  settle();
  select(window, 0, platform::rich_text_length(control(window)));
  choose(window, c::copy);
  std::u16string clip;
  ASSERT_TRUE(platform::clipboard_get_text_utf16(clip));
  EXPECT_EQ(clip, text);
  choose(window, c::cut);
  ASSERT_TRUE(platform::clipboard_get_text_utf16(clip));
  EXPECT_EQ(clip, text);
  EXPECT_EQ(platform::rich_text_length(control(window)), 0);
  choose(window, c::paste);
  EXPECT_EQ(shown(window), text);
  // Another program's text, its quotes and its CR LF.
  platform::clipboard_put_text_utf16(u"\u2018a\u2019\r\nb");
  select(window, 0, platform::rich_text_length(control(window)));
  choose(window, c::paste);
  EXPECT_EQ(shown(window), u"\u2018a\u2019\nb");
}

// Copy and Cut by their keys are the menu's commands: the clipboard takes the same bytes,
// Greek, an emoji and no-break spaces included, in a plain and in a rich editor.
TEST_F(EditorCommands, ClipboardKeysGiveWhatTheMenuGives) {
  const std::u16string text = u"\u03B1\u00A0\u03C9 \U0001F600\u00A0x";
  const auto length = static_cast<int>(text.size());
  const auto plain_bytes = [] {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::clipboard_get_data("text/plain", bytes));
    return bytes;
  };
  struct Key {
    platform::testing::KeyStroke key;
    bool cuts;
  };
  const Key keys[] = {{{'C', {true, false, false}}, false}, {{45, {true, false, false}}, false},
                      {{'X', {true, false, false}}, true}, {{46, {false, true, false}}, true}};
  for (const std::uint32_t flags : {0U, static_cast<std::uint32_t>(editor::EditRichText)}) {
    SCOPED_TRACE(flags);
    const int window = editor_with(flags);
    const auto start = [&] {
      platform::rich_text_replace(control(window), 0, platform::rich_text_length(control(window)), text);
      settle();
      platform::clipboard_clear();
      select(window, 0, length);
    };
    std::vector<std::uint8_t> by_menu[2];
    for (const bool cuts : {false, true}) {
      start();
      choose(window, cuts ? c::cut : c::copy);
      std::u16string clip;
      ASSERT_TRUE(platform::clipboard_get_text_utf16(clip));
      EXPECT_EQ(clip, text);
      by_menu[cuts ? 1 : 0] = plain_bytes();
    }
    for (const Key& k : keys) {
      SCOPED_TRACE(k.key.vk);
      start();
      pt::key_click(control(window), k.key);
      settle();
      EXPECT_EQ(plain_bytes(), by_menu[k.cuts ? 1 : 0]);
      EXPECT_EQ(shown(window), k.cuts ? u"" : text);
    }
    windows::WindowCloseChild(window);
    settle();
  }
}

// Find and Replace search the dialog's texts as typed, and fold case alike; a program sees the
// texts in its own single bytes.
TEST_F(EditorCommands, FindAndReplaceBeyondWindows1252) {
  const int window = editor_with(0);
  platform::rich_text_replace(control(window), 0, 0, u"x \u03C9mega \u03A9MEGA \u0391");
  settle();
  choose(window, c::replace);
  const Handle dialog = pt::find_dialog_of(frame_of(window));
  ASSERT_NE(dialog, Handle::none);
  platform::FindDialogState state;
  state.find = u"\u03A9";
  select(window, 0, 0);
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::find_next));
  EXPECT_EQ(selection(window), std::make_pair(2, 3));
  int length = 0;
  services::FixedText<8> narrow;
  editor::EditorInfoText(window, 1, length, narrow.ref());
  EXPECT_EQ(narrow.trimmed(), "?");
  // Every match found is replaced, whatever its case.
  state.replacement = u"\u20AC";
  pt::respond_to_message_box([](const pt::MessageBoxSeen&) { return 1; });
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace_all));
  EXPECT_EQ(shown(window), u"x \u20ACmega \u20ACMEGA \u0391");
  select(window, 0, 3);
  state.find = u"\u20ACmega";
  state.replacement = u"\u03C9";
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace));
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace));
  pt::answer_message_box(1);
  ASSERT_TRUE(pt::find_dialog_press(dialog, state, platform::FindAction::replace));
  EXPECT_EQ(shown(window), u"x \u03C9 \u03C9 \u0391");
  // A program's single bytes are widened: 0x80 is the euro sign.
  int status = -1;
  editor::EditorFindTextSet(1, status, "\x80");
  EXPECT_EQ(record(window).findText, u"\u20AC");
}

// A rich editor's Copy and Cut offer Rich Text, from the menu and the control's keys; Ctrl+V
// takes the formats with or without a status bar.
TEST_F(EditorCommands, RichCopyAndPasteKeepTheFormats) {
  const int source = editor_with(editor::EditRichText, "bold plain");
  editor::WEditFormatArgs bold;
  bold.ito = 4;
  bold.ibold = 1;
  editor::WEditFormatText(1, bold);
  settle();
  const auto rich_clip = [] {
    std::vector<std::uint8_t> bytes;
    return platform::clipboard_get_data("text/rtf", bytes) ? std::string(bytes.begin(), bytes.end()) : std::string();
  };
  select(source, 0, 4);
  choose(source, c::copy);
  EXPECT_NE(rich_clip().find("\\b"), std::string::npos);
  struct Key {
    platform::testing::KeyStroke key;
    bool cuts;
  };
  for (const Key k : {Key{{'C', {true, false, false}}, false}, Key{{45, {true, false, false}}, false},
                      Key{{'X', {true, false, false}}, true}, Key{{46, {false, true, false}}, true}}) {
    SCOPED_TRACE(k.key.vk);
    editor::WEditPutText("bold plain");
    editor::WEditFormatText(1, bold);
    platform::clipboard_clear();
    select(source, 0, 4);
    pt::key_click(control(source), k.key);
    settle();
    EXPECT_NE(rich_clip().find("\\b"), std::string::npos);
    std::u16string clip;
    EXPECT_TRUE(platform::clipboard_get_text_utf16(clip));
    EXPECT_EQ(clip, u"bold");
    EXPECT_EQ(editor::editor_program_text(), k.cuts ? " plain" : "bold plain");
  }
  // The pasting editor has no status bar.
  int child = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults;
  open.title = "Bare";
  windows::WindowOpenChild(child, open);
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditRichText);
  editor::WEditFile(args);
  settle();
  ASSERT_EQ(record(child).statusBar, Handle::none);
  pt::key_click(control(child), {'V', {true, false, false}});
  settle();
  EXPECT_EQ(shown(child), u"bold");
  EXPECT_TRUE(platform::rich_text_format_at(control(child), 1).bold);
}

// The Paste items follow a clipboard another program fills or empties.
TEST_F(EditorCommands, PasteFollowsTheClipboard) {
  const int window = editor_with(0, "abc");
  const auto paste_button = [&] {
    for (const auto& b : pt::toolbar_buttons(frame_of(window), kEditorBar))
      if (b.command == c::paste) return b.enabled;
    return false;
  };
  platform::clipboard_clear();
  settle();
  EXPECT_FALSE(paste_button());
  pt::ClipboardOffer offer;
  offer.text = "elsewhere";
  pt::clipboard_offer(offer);
  settle();
  EXPECT_TRUE(paste_button());
}

// Each key is left out only for its own reason.
TEST_F(EditorCommands, KeyTableLeavesOutOnlyItsOwnKeys) {
  const int plain = editor_with(editor::EditNoUnderline, "abc");
  pt::key_click(control(plain), {'H', {true, false, false}});
  settle();
  const Handle dialog = pt::find_dialog_of(frame_of(plain));
  ASSERT_NE(dialog, Handle::none);
  EXPECT_TRUE(pt::find_dialog_is_replace(dialog));
  windows::WindowCloseChild(plain);
  settle();

  const int view = editor_with(editor::EditViewOnly | editor::EditNoUnderline, "abc");
  namespace tk = platform::testing;
  bool asked = false;
  tk::respond_to_toolkit_dialog(32120, [&](const tk::ToolkitDialogSeen&) {
    asked = true;
    return std::vector<tk::FieldInput>{tk::click(2)};
  });
  pt::key_click(control(view), {'G', {true, false, false}});
  settle();
  EXPECT_TRUE(asked);
  tk::reset_toolkit_dialog_responders();
  windows::WindowCloseChild(view);
  settle();

  // Ctrl+U alone goes for EditNoUnderline.
  const int rich = editor_with(editor::EditRichText | editor::EditNoUnderline, "abc");
  select(rich, 0, 3);
  pt::key_click(control(rich), {'U', {true, false, false}});
  pt::key_click(control(rich), {'I', {true, false, false}});
  settle();
  EXPECT_FALSE(platform::rich_text_format_at(control(rich), 1).underline);
  EXPECT_TRUE(platform::rich_text_format_at(control(rich), 1).italic);
}

}  // namespace

namespace {

using EditorClose = EditorCommands;

TEST_F(EditorClose, AWaitingEditorLeavesItsSnapshot) {
  const std::string name = path("kept.txt");
  fundara_test::put_file(name, "one\r\ntwo\r\nthree");
  int child = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  open.title = "Waiting";
  windows::WindowOpenChild(child, open);
  const Handle frame = windows::window_slot(child).frame;
  // The user closes the editor at once; the file was loaded, nothing changed.
  pt::request_close(frame);
  editor::WEditFileArgs args;
  args.fileName = kept("kept.txt");
  args.mode = editor::kEditorWaiting;
  editor::WEditFile(args);
  EXPECT_EQ(windows::WindowExists(child), 0);
  EXPECT_TRUE(pt::message_boxes_seen().empty());
  const editor::EditorCloseSnapshot& s = editor::editor_close_snapshot();
  ASSERT_TRUE(s.written);
  EXPECT_EQ(s.notModified, 1);
  EXPECT_EQ(s.changed, 0);
  EXPECT_EQ(s.textLength, 15);
  EXPECT_EQ(s.lineCount, 3);
  EXPECT_EQ(s.selectionStart, 0);
  EXPECT_EQ(s.selectionEnd, 0);
  EXPECT_EQ(s.currentBuffer, 1);
  EXPECT_EQ(s.bufferCount, 1);
  EXPECT_EQ(s.firstVisibleLine, 0);
  EXPECT_EQ(s.lastVisibleLine, 2);
  EXPECT_EQ(s.faceIndex, 3);
  EXPECT_EQ(s.bookmark, -1);
  EXPECT_EQ(s.fileName, name);
  EXPECT_NE(s.title.find("Waiting"), std::string::npos);
}

TEST_F(EditorClose, EachModifiedBufferIsAskedOnce) {
  const int window = editor_with(editor::EditMultiBuffer);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) editor::editor_command(record(window), c::new_file);
    pt::type_text(control(window), std::string(1, static_cast<char>('a' + i)));
    settle();
  }
  const std::size_t before = pt::message_boxes_seen().size();
  // One answer more than needed: a fourth question would take it.
  for (int i = 0; i < 4; ++i) pt::respond_to_message_box([](const pt::MessageBoxSeen&) { return 7; });  // No
  pt::request_close(frame_of(window));
  settle();
  EXPECT_EQ(pt::message_boxes_seen().size(), before + 3);
}

TEST_F(EditorClose, CancelAtTheSecondOfThreePromptsKeepsTheWindow) {
  const int window = editor_with(editor::EditMultiBuffer);
  windows::EventEnable(windows::kind::close, 1);
  for (int i = 0; i < 3; ++i) {
    if (i > 0) editor::editor_command(record(window), c::new_file);
    pt::type_text(control(window), std::string(1, static_cast<char>('a' + i)));
    settle();
  }
  ASSERT_EQ(record(window).currentBuffer, 3);
  const std::size_t before = pt::message_boxes_seen().size();
  std::vector<std::string> shown;
  int answers = 0;
  pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
    shown.push_back(editor::editor_program_text());
    return ++answers == 1 ? 7 : 2;  // No, then Cancel
  });
  pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
    shown.push_back(editor::editor_program_text());
    return ++answers == 1 ? 7 : 2;
  });
  (void)taken();
  pt::request_close(frame_of(window));
  settle();
  EXPECT_EQ(pt::message_boxes_seen().size(), before + 2);
  // The current buffer is asked first, then the first other modified one.
  EXPECT_EQ(shown, (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(windows::WindowExists(window), 1);
  EXPECT_EQ(record(window).currentBuffer, 3);
  EXPECT_EQ(editor::editor_program_text(), "c");
  EXPECT_NE(taken().kind, windows::kind::close);
}

}  // namespace

namespace {

using EditorGoto = EditorCommands;

TEST_F(EditorGoto, GotoLineShowsTheRangeAndMovesTheCaret) {
  std::string text;
  for (int i = 1; i <= 250; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "last";
  const int window = editor_with(0, text);
  std::string range;
  namespace tk = platform::testing;
  tk::respond_to_toolkit_dialog(32120, [&](const tk::ToolkitDialogSeen& seen) {
    range = seen.title;
    services::FixedText<20> label;
    dialogs::WDialogGetString(1003, label.ref());
    range += "|" + std::string(label.trimmed());
    return std::vector<tk::FieldInput>{tk::press_key(1002, {'A', {true, false, false}}), tk::type_into(1002, "7"),
                                       tk::click(1)};
  });
  choose(window, c::goto_line);
  EXPECT_EQ(range, "Goto Line|(1-251)");
  const int start = platform::rich_text_line_start(control(window), 6);
  EXPECT_EQ(selection(window), std::make_pair(start, start));
  EXPECT_EQ(record(window).gotoLine, 7);
  tk::reset_toolkit_dialog_responders();
}

// A dialog the program had loaded stays loaded after the command; a dialog that cannot be
// loaded (the dialog table full) leaves the load's error as the last one.
TEST_F(EditorGoto, GotoLineUnloadsOnlyWhatItLoaded) {
  const int window = editor_with(0, "one\r\ntwo\r\nthree");
  namespace tk = platform::testing;
  const auto cancel = [] {
    tk::respond_to_toolkit_dialog(32120, [](const tk::ToolkitDialogSeen&) {
      return std::vector<tk::FieldInput>{tk::click(2)};
    });
  };
  windows::WindowSetCurrent(window);
  dialogs::WDialogLoad(32120);
  ASSERT_NE(dialogs::dialog_window_by_id(32120), Handle::none);
  cancel();
  choose(window, c::goto_line);
  EXPECT_NE(dialogs::dialog_window_by_id(32120), Handle::none);
  dialogs::WDialogSelect(32120);
  dialogs::WDialogUnload();
  cancel();
  choose(window, c::goto_line);
  EXPECT_EQ(dialogs::dialog_window_by_id(32120), Handle::none);
  tk::reset_toolkit_dialog_responders();

  dialogs::DialogTableState& table = dialogs::dialog_state().table;
  const int loaded = table.count;
  table.count = dialogs::kMaxDialogs;
  (void)services::ErrorQuery(1);
  choose(window, c::goto_line);
  table.count = loaded;
  EXPECT_EQ(services::ErrorQuery(1), 1087);
}

}  // namespace

namespace {

using EditorKeys = EditorCommands;

TEST_F(EditorKeys, InsertSwitchesToOverwriting) {
  const int window = editor_with(0, "abc");
  const Handle bar = record(window).statusBar;
  const int pane = 4;  // the insert indicator, as WindowOutStatusBar numbers it
  EXPECT_EQ(platform::status_bar_text(bar, pane), "\tINS");
  select(window, 0, 0);
  pt::key_click(control(window), {45, {}});
  pt::type_text(control(window), "xy");
  settle();
  EXPECT_EQ(record(window).insertMode, 0);
  EXPECT_EQ(platform::status_bar_text(bar, pane), "\tOVR");
  EXPECT_EQ(editor::editor_program_text(), "xyc");
  pt::key_click(control(window), {45, {}});
  pt::type_text(control(window), "z");
  settle();
  EXPECT_EQ(record(window).insertMode, 1);
  EXPECT_EQ(platform::status_bar_text(bar, pane), "\tINS");
  EXPECT_EQ(editor::editor_program_text(), "xyzc");
}

}  // namespace

namespace {

// The program's menu follows the editor's popups, its keys follow the editor's (a key the
// editor holds stays the editor's), its help shows in the status bar and its items post
// their command. A pop-up-only editor takes a program menu through WMenuReplace and keeps its
// keys; a fixed editor menu refuses it.
TEST_F(EditorCommands, ProgramMenuAndKeysFollowTheEditors) {
  constexpr int kMenu = 39910, kRun = 39911, kFindToo = 39912;
  windows::MenuItem run = windows::menu_command("&Run", 39900);
  run.popup = true;
  run.items.push_back(windows::menu_command("&Go", kRun));
  windows::MenuResource program;
  program.bar.push_back(run);
  program.help.push_back({kRun, "Run the analysis"});
  program.accelerators.push_back({'K', true, false, false, kRun});
  program.accelerators.push_back({'F', true, false, false, kFindToo});
  windows::resource_set().menus[kMenu] = program;
  editor::WEditFileArgs args;
  args.menuId = kMenu;
  const int window = editor_window(args);
  std::vector<std::string> bar;
  for (const pt::ShownMenuItem& i : pt::menu_bar_items(frame_of(window)))
    if (i.depth == 0) bar.push_back(i.text);
  EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&Search", "&Run"}));
  (void)taken();
  pt::key_click(control(window), {'K', {true, false, false}});
  for (int i = 0; i < 3; ++i) platform::pump(false);
  windows::EventSlot e = taken();
  EXPECT_EQ(e.kind, windows::kind::command);
  EXPECT_EQ(e.value1, kRun);
  pt::key_click(control(window), {'F', {true, false, false}});
  settle();
  EXPECT_NE(pt::find_dialog_of(frame_of(window)), Handle::none);
  EXPECT_NE(taken().value1, kFindToo);
  choose(window, kRun);
  e = taken();
  EXPECT_EQ(e.kind, windows::kind::command);
  EXPECT_EQ(e.value1, kRun);
  ASSERT_TRUE(pt::hover_menu_item(frame_of(window), kRun));
  EXPECT_EQ(platform::status_bar_simple_text(record(window).statusBar), "Run the analysis");
  pt::key_click(frame_of(window), {27, {}});
  settle();
  // The program sets its own items as on any window; they keep their states when the editor
  // builds its menu again.
  (void)windows::WMenuSelect(window);
  EXPECT_EQ(windows::WMenuSetState(kRun, 1, 0), 0);
  EXPECT_EQ(windows::WMenuSetState(kRun, 2, 1), 0);
  EXPECT_EQ(windows::WMenuSetState(39900, 1, 0), 0);
  for (const bool rebuilt : {false, true}) {
    if (rebuilt) editor::editor_bars_refresh(record(window));
    ASSERT_NE(menu_item(window, kRun), nullptr);
    EXPECT_FALSE(menu_item(window, kRun)->enabled) << rebuilt;
    EXPECT_TRUE(menu_item(window, kRun)->checked) << rebuilt;
    EXPECT_FALSE(menu_item(window, 39900)->enabled) << rebuilt;
    EXPECT_TRUE(menu_item(window, c::find)->enabled) << rebuilt;
  }
  EXPECT_EQ(windows::WMenuSetState(kRun, 1, 1), 0);
  EXPECT_TRUE(menu_item(window, kRun)->enabled);
  EXPECT_TRUE(menu_item(window, kRun)->checked);
  EXPECT_EQ(windows::WMenuSetState(39999, 1, 0), 1001);
  // A fixed editor menu stays.
  (void)windows::WMenuSelect(window);
  (void)windows::WMenuReplace(kMenu);
  EXPECT_EQ(services::ErrorQuery(1), 1003);
  windows::WindowCloseChild(window);
  settle();

  // Refused menus: the editor's alone, with the statuses.
  args.menuId = 39999;
  const int missing = editor_window(args);
  EXPECT_EQ(services::ErrorQuery(1), 1002);
  EXPECT_EQ(record(missing).programMenu, 0);
  windows::WindowCloseChild(missing);
  settle();

  args = {};
  args.flags = static_cast<int>(editor::EditPopupOnly);
  const int popup = editor_window(args);
  EXPECT_TRUE(pt::menu_bar_items(frame_of(popup)).empty());
  (void)windows::WMenuSelect(popup);
  (void)windows::WMenuReplace(kMenu);
  settle();
  ASSERT_FALSE(pt::menu_bar_items(frame_of(popup)).empty());
  EXPECT_EQ(pt::menu_bar_items(frame_of(popup)).front().text, "&Run");
  pt::key_click(control(popup), {'F', {true, false, false}});
  settle();
  EXPECT_NE(pt::find_dialog_of(frame_of(popup)), Handle::none);
  windows::resource_set().menus.erase(kMenu);
}

// A pane without a caption shows the editor's title in a fifth status pane, marked while
// modified; a captioned pane keeps four panes and its caption.
TEST_F(EditorCommands, ACaptionlessPaneShowsTheTitleInAFifthPane) {
  int split = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults;
  open.width = 600;
  open.height = 300;
  windows::WindowOpenChild(split, open);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplitArgs args;
  args.paneFlags = std::array<int, 2>{windows::pane_flag::status_bar | windows::pane_flag::no_caption,
                                      windows::pane_flag::status_bar};
  windows::WindowSplit(panes, args);
  ASSERT_GT(panes[1], 0);
  const std::string name = path("pane.txt");
  fundara_test::put_file(name, "text");
  for (const int pane : panes) {
    windows::WindowSetCurrent(pane);
    editor::WEditFileArgs edit;
    edit.flags = static_cast<int>(editor::EditModifiedMark);
    edit.fileName = kept("pane.txt");
    editor::WEditFile(edit);
    settle();
  }
  const Handle bare = record(panes[0]).statusBar;
  ASSERT_NE(bare, Handle::none);
  EXPECT_EQ(platform::status_bar_part_count(bare), 5);
  EXPECT_EQ(platform::status_bar_part_count(record(panes[1]).statusBar), 4);
  EXPECT_EQ(platform::status_bar_text(bare, 5), name);
  windows::WindowSetCurrent(panes[0]);
  pt::type_text(control(panes[0]), "x");
  settle();
  EXPECT_EQ(platform::status_bar_text(bare, 5), name + " *");
  EXPECT_NE(platform::title(frame_of(panes[1])).find(name), std::string::npos);
}

// Two editor panes of a split window, the first naming it: the split shows the menu of the pane
// last active, and its menu, its states and the panes' keys work that pane alone.
TEST_F(EditorCommands, TheSplitShowsAndWorksTheMenuOfTheActivePane) {
  int split = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults;
  open.width = 600;
  open.height = 300;
  windows::WindowOpenChild(split, open);
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, {});
  ASSERT_GT(panes[1], 0);
  const int a = panes[0];
  const int b = panes[1];
  const auto make = [](int pane, std::optional<int> named, std::string_view text) {
    windows::WindowSetCurrent(pane);
    editor::WEditFileArgs args;
    args.splitWindow = named;
    editor::WEditFile(args);
    editor::WEditPutText(text);
    settle();
  };
  make(b, std::nullopt, "second pane");
  EXPECT_FALSE(platform::has_menu_bar(frame_of(split))) << "no split named: its frame shows nothing";
  EXPECT_TRUE(platform::has_menu_bar(frame_of(b))) << "a pane of a window of its own has its menus";
  make(a, split, "first");
  const windows::SplitWindowRecord* r = windows::split_record(split);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(platform::has_menu_bar(frame_of(split)));
  const auto activate = [&](int pane) {
    platform::activate_frame(frame_of(split));
    settle();
    platform::rich_text_focus(control(pane));
    settle();
    EXPECT_EQ(r->menuOwner, pane);
    EXPECT_EQ(r->focusFrame, frame_of(pane));
  };
  const auto goto_bookmark_enabled = [&] {
    EXPECT_TRUE(pt::hover_menu_item(frame_of(split), c::find));
    bool enabled = false;
    for (const auto& item : pt::menu_bar_items(frame_of(split)))
      if (item.command == c::goto_bookmark) enabled = item.enabled;
    pt::close_menus(frame_of(split));
    settle();
    return enabled;
  };
  for (const int pane : {a, b}) {
    const int other = pane == a ? b : a;
    activate(pane);
    select(pane, 0, 0);
    select(other, 0, 0);
    (void)taken();
    pt::click_menu_item(frame_of(split), c::select_all);
    settle();
    EXPECT_EQ(selection(pane).second, platform::rich_text_length(control(pane))) << pane;
    EXPECT_EQ(selection(other).second, 0) << pane;
    // Shift+F2 sets the bookmark of the pane typed in; the split's menu shows its state.
    select(pane, 2, 2);
    activate(pane);
    pt::key_click(control(pane), pt::KeyStroke{113, {false, true, false}, false});
    settle();
    EXPECT_EQ(record(pane).bookmark, 2) << pane;
    EXPECT_EQ(record(other).bookmark, pane == a ? -1 : 2) << pane;
    EXPECT_TRUE(goto_bookmark_enabled()) << pane;
  }
  editor::editor_command(record(b), c::clear_bookmark);
  EXPECT_FALSE(goto_bookmark_enabled());
  activate(a);
  EXPECT_TRUE(goto_bookmark_enabled());
  // The panes gone (a pane closes with its split's other one), the split shows no menu again.
  windows::WindowCloseChild(a);
  settle();
  EXPECT_EQ(windows::split_record(split), nullptr);
  EXPECT_FALSE(platform::has_menu_bar(frame_of(split)));
  windows::WindowCloseChild(split);
}

}  // namespace


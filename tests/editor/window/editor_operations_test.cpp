// The operations programs call on the current editor on the offscreen window system: the
// information codes (a window's and the close snapshot's), selection, caret and scrolling,
// fonts and paragraph format, undo and the modified state, reading and streaming the text,
// buffers, and status 1028 when the current window is no editor.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/commands.h"
#include "editor/find.h"
#include "editor/operations.h"
#include "editor/options.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "editor_fixture.h"
#include "platform/clipboard.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "scratch_files.h"
#include "services/fixed_text.h"
#include "windows/child_windows.h"
#include "windows/window_table.h"

namespace {

namespace pt = platform::testing;
using editor_test::EditorWindow;
using platform::Handle;

constexpr int kUnset = 777;

class EditorOperations : public EditorWindow {
 protected:
  static std::pair<int, int> selection(int window) {
    int start = 0, end = 0;
    platform::rich_text_selection(control(window), start, end);
    return {start, end};
  }
  static int info(int window, int code) {
    int result = kUnset;
    editor::EditorInfoGet(window, code, result);
    return result;
  }
};

TEST_F(EditorOperations, InfoCodesReadTheWindow) {
  const int window = editor_with(editor::EditModifiedMark, "AB\r\nCD");
  editor::EditorWindowRecord& r = record(window);
  // "CD" selected: control 3..5, external 4..6 (0-based).
  platform::rich_text_select(control(window), 3, 5);
  editor::EditorModifiedSet(1, 1);
  editor::EditorBookmarkSet(2);
  r.findFlags = editor::kFindDown | editor::kFindWholeWord;
  const std::vector<std::pair<int, int>> cases{
      {1, 1},  {2, 6},  {19, 6},  {3, 1},  {4, 5},  {5, 6},  {6, 1},
      {7, 1},  {8, 3},  {9, 0},   {10, 0}, {11, 3}, {12, 0}, {13, 2 + 16},
      {14, 2}, {16, 1}, {17, static_cast<int>(r.flags)},   {18, 1}, {20, 13}, {21, 2},
      {15, kUnset}, {0, kUnset}, {99, kUnset},
  };
  for (const auto& [code, value] : cases) EXPECT_EQ(info(window, code), value) << "code " << code;
  // Modified: code 1 follows the control; the end is clamped to the text.
  pt::type_text(control(window), "x");
  settle();
  EXPECT_EQ(info(window, 1), 0);
  // The command history's entries.
  const int history = editor_with(editor::EditCommandHistory);
  editor::EditorCommandHistoryInsert(0, "first");
  editor::EditorCommandHistoryInsert(0, "second");
  EXPECT_EQ(info(history, 10), 2);
  // A window that is no editor answers only the codes that hold for any window.
  int plain = -1;
  windows::WindowOpenChildArgs open;
  open.title = "Plain";
  windows::WindowOpenChild(plain, open);
  EXPECT_EQ(info(plain, 2), kUnset);
  EXPECT_EQ(info(plain, 8), 3);
  EXPECT_EQ(info(plain, 20), 13);

  r.findText = u"needle";
  int length = 0;
  std::array<char, 10> text{};
  editor::EditorInfoText(window, 1, length, {text.data(), text.size()});
  EXPECT_EQ(std::string(text.data(), text.size()), "needle    ");
  EXPECT_EQ(length, 6);
  length = -5;
  editor::EditorInfoText(window, 4, length, {text.data(), text.size()});
  EXPECT_EQ(services::trimmed(std::string_view(text.data(), text.size())), r.baseTitle.substr(0, 10));
  EXPECT_EQ(length, -5);
}

TEST_F(EditorOperations, WindowMinusOneReadsTheCloseSnapshot) {
  const std::string name = path("kept.txt");
  fundara_test::put_file(name, "one\r\ntwo\r\nthree");
  int child = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  open.title = "Waiting";
  windows::WindowOpenChild(child, open);
  pt::request_close(windows::window_slot(child).frame);
  editor::WEditFileArgs args;
  args.fileName = kept("kept.txt");
  args.mode = editor::kEditorWaiting;
  editor::WEditFile(args);
  ASSERT_EQ(windows::WindowExists(child), 0);
  ASSERT_TRUE(editor::editor_close_snapshot().written);
  const std::vector<std::pair<int, int>> cases{
      {1, 1}, {2, 15}, {19, 15}, {3, 0},  {4, 1},  {5, 0},  {6, 1},   {7, 1},      {8, 3},
      {9, 0}, {10, 0}, {11, 3},  {14, 3}, {16, 2}, {18, 1}, {20, 13}, {21, -1}, {17, kUnset}, {15, kUnset},
  };
  for (const auto& [code, value] : cases) EXPECT_EQ(info(-1, code), value) << "code " << code;
  int length = 0;
  std::array<char, 300> text{};
  editor::EditorInfoText(-1, 3, length, {text.data(), text.size()});
  EXPECT_EQ(services::trimmed(std::string_view(text.data(), text.size())), name);
  editor::EditorInfoText(-1, 4, length, {text.data(), text.size()});
  EXPECT_NE(std::string_view(text.data(), text.size()).find("Waiting"), std::string_view::npos);
}

TEST_F(EditorOperations, SelectionCaretAndScrolling) {
  // External 0-based: A0 B1 CR2 LF3 C4 D5 CR6 LF7 E8 F9; control: A0 B1 LF2 C3 D4 LF5 E6 F7.
  const int window = editor_with(0, "AB\r\nCD\r\nEF");
  struct Case {
    int from, to, map;
    std::pair<int, int> selected;
  };
  const std::vector<Case> cases{
      {4, 6, 1, {3, 5}},     // mapped: "CD"
      {6, 4, 1, {3, 5}},     // reversed
      {3, 8, 1, {2, 6}},     // a line feed maps to its line end
      {1, 3, 0, {1, 3}},     // control positions as given
      {0, 99, 1, {0, 8}},    // past the end: the end
  };
  for (const Case& k : cases) {
    editor::EditorSelectionSet(k.from, k.to, k.map);
    EXPECT_EQ(selection(window), k.selected) << k.from << ".." << k.to;
  }
  editor::EditorSelectionSet(4, 6, 1);
  int start = 0, end = 0;
  editor::EditorSelectionGet(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 5);
  editor::EditorSelectionSet(-1, 0, 0);
  EXPECT_EQ(selection(window), std::make_pair(5, 5));

  editor::EditorCaretSet(8, 1);  // external 8 is the E
  EXPECT_EQ(selection(window), std::make_pair(6, 6));
  editor::EditorCaretSet(2, 0);
  EXPECT_EQ(selection(window), std::make_pair(2, 2));

  std::string lines;
  for (int k = 0; k < 200; ++k) lines += "line\r\n";
  editor::WEditPutText(lines);
  settle();
  editor::EditorScrollToLine(50);
  settle();
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), 50);
  EXPECT_EQ(info(window, 9), 50);
  editor::EditorScrollToPosition(platform::rich_text_line_start(control(window), 120) + 2);
  settle();
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), 120);
  editor::EditorScrollToLine(0);
  settle();
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), 0);

  editor::EditorShow(0);
  EXPECT_FALSE(platform::rich_text_visible(control(window)));
  editor::EditorShow(5);
  EXPECT_FALSE(platform::rich_text_visible(control(window)));
  editor::EditorShow(1);
  EXPECT_TRUE(platform::rich_text_visible(control(window)));
}

TEST_F(EditorOperations, ParagraphFormatTouchesTheLinesOfItsSpan) {
  const int window = editor_with(editor::EditRichText, "one\r\ntwo\r\nthree");
  const Handle c = control(window);
  const int second = platform::rich_text_line_start(c, 1);
  const int third = platform::rich_text_line_start(c, 2);
  platform::rich_text_select(c, 1, 2);
  // External 6 (1-based) is the t of "two": its line only, bulleted and centred.
  EXPECT_EQ(editor::EditorParagraphFormat(6, 8, 1, 1, 0), 0);
  EXPECT_EQ(selection(window), std::make_pair(1, 2));
  struct Expect {
    int at, alignment;
    bool bullet;
  };
  for (const Expect& e : std::vector<Expect>{{0, 0, false}, {second, 1, true}, {third, 0, false}}) {
    EXPECT_EQ(platform::rich_text_alignment_at(c, e.at), e.alignment) << e.at;
    EXPECT_EQ(platform::rich_text_bullet_at(c, e.at), e.bullet) << e.at;
  }
  // -1 keeps: the bullet stays while the alignment changes, across the last two lines.
  EXPECT_EQ(editor::EditorParagraphFormat(7, 12, -1, 2, 0), 0);
  EXPECT_TRUE(platform::rich_text_bullet_at(c, second));
  EXPECT_EQ(platform::rich_text_alignment_at(c, second), 2);
  EXPECT_EQ(platform::rich_text_alignment_at(c, third), 2);
  EXPECT_EQ(platform::rich_text_alignment_at(c, 0), 0);

  const int plain = editor_with(0, "one\r\ntwo");
  EXPECT_EQ(editor::EditorParagraphFormat(1, 3, 1, 2, 0), 1070);
  EXPECT_EQ(platform::rich_text_alignment_at(control(plain), 0), 0);
  EXPECT_FALSE(platform::rich_text_bullet_at(control(plain), 0));
}

TEST_F(EditorOperations, FontSetKeepsWhatIsMinusOneAndTheUnmodifiedState) {
  const int window = editor_with(editor::EditModifiedMark, "text");
  record(window).fileName = "notes.txt";
  platform::rich_text_set_modified(control(window), false);
  const editor::EditorWindowRecord& r = record(window);
  struct Case {
    int face, size, charset;
    std::string_view name;
    int faceIndex, fontSize, charsetAfter;
    std::string faceName;
  };
  const std::vector<Case> cases{
      {0, 14, -1, {}, 0, 14, 1, "Courier New"},
      {-1, -1, 2, {}, 0, 14, 2, "Courier New"},
      {6, -1, -1, "Own Face   ", 6, 14, 2, "Own Face"},
      {2, -3, -1, {}, 2, 0, 2, "Times New Roman"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(editor::EditorFontSet(k.face, k.size, k.charset, k.name), 0);
    EXPECT_EQ(r.faceIndex, k.faceIndex);
    EXPECT_EQ(r.fontSize, k.fontSize);
    EXPECT_EQ(r.charset, k.charsetAfter);
    EXPECT_EQ(r.faceName, k.faceName);
    EXPECT_EQ(info(window, 11), k.faceIndex);
    EXPECT_EQ(info(window, 12), k.fontSize);
    EXPECT_FALSE(platform::rich_text_modified(control(window)));
    EXPECT_EQ(platform::title(windows::window_slot(window).frame).find('*'), std::string::npos);
  }
}

TEST_F(EditorOperations, UndoControlAndModifiedState) {
  const int window = editor_with(editor::EditModifiedMark, "abc");
  record(window).fileName = "notes.txt";
  const Handle c = control(window);
  const Handle frame = windows::window_slot(window).frame;
  editor::WEditPutTextPart("X", 1);
  editor::WEditPutTextPart("Y", 1);
  settle();
  EXPECT_EQ(shown(window), u"YXabc");
  struct Case {
    int code, count;
    std::u16string text;
  };
  const std::vector<Case> cases{
      {3, 2, u"abc"},    // two steps back
      {4, -1, u"Xabc"},  // a negative count: once
      {4, 5, u"YXabc"},  // no more than there is
      {3, 0, u"YXabc"},  // none
      {7, 3, u"YXabc"},  // unknown code
  };
  for (const Case& k : cases) {
    editor::EditorUndoControl(k.code, k.count);
    EXPECT_EQ(shown(window), k.text) << k.code << " " << k.count;
  }
  // The limit is recorded; the history stays.
  editor::EditorUndoControl(1, 5);
  EXPECT_EQ(record(window).undoLimit, 5);
  editor::EditorUndoControl(1, -2);
  EXPECT_EQ(record(window).undoLimit, 100);
  EXPECT_TRUE(platform::rich_text_can_undo(c));
  editor::EditorUndoControl(2, 0);
  EXPECT_FALSE(platform::rich_text_can_undo(c));
  editor::EditorUndoControl(3, 1);
  EXPECT_EQ(shown(window), u"YXabc");

  editor::EditorModifiedSet(0, 1);
  EXPECT_TRUE(platform::rich_text_modified(c));
  EXPECT_EQ(record(window).changed, 1);
  EXPECT_NE(platform::title(frame).find(" *"), std::string::npos);
  editor::EditorModifiedSet(1, 0);
  EXPECT_FALSE(platform::rich_text_modified(c));
  EXPECT_EQ(record(window).changed, 0);
  EXPECT_EQ(platform::title(frame).find(" *"), std::string::npos);
}

TEST_F(EditorOperations, TextReadsInTheControlsForm) {
  editor_with(0, "A\r\nBC\xE9");
  struct Case {
    int size;
    std::string text;
    int status;
  };
  const std::vector<Case> cases{{100, "A\rBC\xE9", 0}, {6, "A\rBC\xE9", 0}, {5, "A\rBC", 1023}, {1, "", 1023}};
  for (const Case& k : cases) {
    std::string text;
    EXPECT_EQ(editor::EditorTextGet(k.size, text), k.status) << k.size;
    EXPECT_EQ(text, k.text) << k.size;
  }
  // External 1 to 3: the line end (two characters) and the B.
  EXPECT_EQ(editor::EditorTextPartGet(1, 3), "\rB");
  EXPECT_EQ(editor::EditorTextPartGet(3, 2), "BC");
  EXPECT_EQ(editor::EditorTextPartGet(0, 99), "A\rBC\xE9");
  EXPECT_EQ(editor::EditorTextPartGet(2, 0), "");
  // A program's huge count reads to the end, never a wrapped position.
  EXPECT_EQ(editor::EditorTextPartGet(3, INT_MAX), "BC\xE9");
  EXPECT_EQ(editor::EditorTextPartGet(INT_MAX, INT_MAX), "");
}

TEST_F(EditorOperations, StreamingOutAndInRestoresTheText) {
  // Plain: Windows-1252 with CR LF line ends.
  const int plain = editor_with(0, "A\r\nB\xE9");
  int size = 0;
  editor::EditorStreamSize(size);
  EXPECT_EQ(size, 5);
  std::string block(static_cast<std::size_t>(size), '\0');
  editor::EditorStreamOut(block);
  EXPECT_EQ(block, "A\r\nB\xE9");
  editor::WEditPutText("other");
  editor::EditorStreamIn(size, block);
  EXPECT_EQ(shown(plain), u"A\nB\u00e9");

  // Rich Text: the formats come back with the text; bytes that are no Rich Text change nothing.
  const int rich = editor_with(editor::EditRichText, "bold plain\r\nright");
  const Handle c = control(rich);
  editor::WEditFormatArgs bold;
  bold.ito = 4;
  bold.ibold = 1;
  editor::WEditFormatText(1, bold);
  EXPECT_EQ(editor::EditorParagraphFormat(12, 12, -1, 2, 0), 0);
  editor::EditorStreamSize(size);
  std::string rtf(static_cast<std::size_t>(size), '\0');
  editor::EditorStreamOut(rtf);
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  editor::WEditPutText("gone");
  editor::EditorStreamIn(size, rtf);
  EXPECT_EQ(shown(rich), u"bold plain\nright");
  EXPECT_TRUE(platform::rich_text_format_at(c, 1).bold);
  EXPECT_FALSE(platform::rich_text_format_at(c, 7).bold);
  EXPECT_EQ(platform::rich_text_alignment_at(c, platform::rich_text_line_start(c, 1)), 2);
  editor::EditorStreamIn(5, "plain");
  EXPECT_EQ(shown(rich), u"bold plain\nright");
  // A short count takes only that many bytes.
  const int cut = editor_with(0);
  editor::EditorStreamIn(3, "abcdef");
  EXPECT_EQ(shown(cut), u"abc");
}

TEST_F(EditorOperations, BuffersSwitchCloseAndTakeTheirFileType) {
  const int window = editor_with(editor::EditMultiBuffer, "first");
  editor::EditorWindowRecord& r = record(window);
  editor::editor_command(r, editor::command::new_file);
  editor::WEditPutText("second");
  settle();
  ASSERT_EQ(r.bufferCount, 2);
  EXPECT_EQ(editor::EditorFileTypeSet(2), 0);
  EXPECT_EQ(r.bufferFileType[1], 2);
  struct Case {
    int buffer, status, current;
    std::u16string text;
  };
  const std::vector<Case> cases{
      {1, 0, 1, u"first"}, {3, 1067, 1, u"first"}, {0, 1067, 1, u"first"}, {2, 0, 2, u"second"}, {2, 0, 2, u"second"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(editor::EditorBufferSet(k.buffer), k.status) << k.buffer;
    EXPECT_EQ(r.currentBuffer, k.current) << k.buffer;
    EXPECT_EQ(shown(window), k.text) << k.buffer;
    EXPECT_EQ(info(window, 6), k.current);
  }
  // Modified, closed without the question: the first buffer shows again.
  editor::EditorModifiedSet(0, 1);
  EXPECT_EQ(editor::EditorBufferCloseCurrent(1), 1);
  EXPECT_TRUE(pt::message_boxes_seen().empty());
  EXPECT_EQ(r.bufferCount, 1);
  EXPECT_EQ(shown(window), u"first");
  EXPECT_EQ(r.bufferFileType[1], 0);

  const int single = editor_with(0, "only");
  EXPECT_EQ(editor::EditorBufferSet(1), 1067);
  EXPECT_EQ(shown(single), u"only");
}

TEST_F(EditorOperations, NoEditorCurrentGives1028AndChangesNothing) {
  const int window = editor_with(editor::EditRichText, "kept");
  record(window).changed = 0;
  int plain = -1;
  windows::WindowOpenChildArgs open;
  open.title = "Plain";
  windows::WindowOpenChild(plain, open);
  ASSERT_EQ(windows::current_window().number, plain);
  std::string text = "unchanged";
  const std::vector<std::pair<const char*, int>> statuses{
      {"EditorBufferSet", editor::EditorBufferSet(1)},
      {"EditorFileTypeSet", editor::EditorFileTypeSet(3)},
      {"EditorFontSet", editor::EditorFontSet(0, 20, -1)},
      {"EditorParagraphFormat", editor::EditorParagraphFormat(1, 4, 1, 1, 0)},
      {"EditorTextGet", editor::EditorTextGet(100, text)},
  };
  for (const auto& [routine, status] : statuses) EXPECT_EQ(status, 1028) << routine;
  EXPECT_EQ(text, "unchanged");
  editor::EditorStreamIn(4, "gone");
  editor::EditorUndoControl(3, 5);
  editor::EditorModifiedSet(0, 1);
  editor::EditorSelectionSet(0, 2, 0);
  editor::EditorBookmarkSet(1);
  int size = 0;
  editor::EditorStreamSize(size);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(editor::EditorBufferCloseCurrent(1), 0);
  EXPECT_EQ(editor::EditorTextPartGet(0, 4), "");
  const editor::EditorWindowRecord& r = record(window);
  EXPECT_EQ(shown(window), u"kept");
  EXPECT_EQ(r.fontSize, 0);
  EXPECT_EQ(r.changed, 0);
  EXPECT_EQ(r.bookmark, -1);
  EXPECT_EQ(selection(window).second - selection(window).first, 0);
  EXPECT_FALSE(platform::rich_text_bullet_at(control(window), 0));
}

// A load or stream past the text limit is refused with "Open Error" and leaves the text; one at
// the limit goes in (a line end counts one character, in either kind of text).
TEST_F(EditorOperations, LoadsAndStreamsPastTheTextLimitAreRefused) {
  const std::string rtf = "{\\rtf1\\ansi ab\\par cd}";
  put_file(root_ / "five.txt", "ab\r\ncd");
  put_file(root_ / "six.txt", "abcdef");
  put_file(root_ / "five.rtf", rtf);
  struct Case {
    std::uint32_t flags;
    std::string file;   // loaded by name; empty: the bytes streamed in
    std::string bytes;
    int limit;
    std::u16string shown;  // "keep": refused
  };
  const std::vector<Case> cases{
      {0, "five.txt", "", 5, u"ab\ncd"},
      {0, "six.txt", "", 5, u"keep"},
      {editor::EditRichText, "five.rtf", "", 5, u"ab\ncd"},
      {editor::EditRichText, "five.rtf", "", 4, u"keep"},
      {0, "", "ab\r\ncd", 5, u"ab\ncd"},
      {0, "", "abcdef", 5, u"keep"},
      {editor::EditRichText, "", rtf, 5, u"ab\ncd"},
      {editor::EditRichText, "", rtf, 4, u"keep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + c.bytes + ' ' + std::to_string(c.limit));
    const int window = editor_with(c.flags, "keep");
    platform::rich_text_set_limit(control(window), c.limit);
    const bool refused = c.shown == u"keep";
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (refused) pt::answer_message_box(1);
    if (c.file.empty()) {
      editor::EditorStreamIn(static_cast<int>(c.bytes.size()), c.bytes);
    } else {
      record(window).fileName = path(c.file);
      EXPECT_EQ(editor::EditorFileOpen(windows::window_slot(window).frame, 0), refused ? 0 : 1);
    }
    EXPECT_EQ(shown(window), c.shown);
    ASSERT_EQ(pt::message_boxes_seen().size(), boxes + (refused ? 1 : 0));
    if (refused) {
      const pt::MessageBoxSeen& box = pt::message_boxes_seen().back();
      EXPECT_EQ(box.title, "Open Error");
      EXPECT_EQ(box.text, c.file.empty() ? "File too large" : "File too large\n" + path(c.file));
    }
    windows::WindowCloseChild(window);
    settle();
  }
}

// A paste or a program's text inserts what fits under the limit, never half a surrogate pair.
TEST_F(EditorOperations, InsertionsTakeWhatFitsUnderTheTextLimit) {
  constexpr int kLimit = 5;
  const std::string rtf = "{\\rtf1\\ansi one {\\b two}\\par three}";
  struct Case {
    const char* what;
    std::uint32_t flags;
    std::u16string clip;  // offered as text; a rich editor is offered the Rich Text above too
    std::function<void(int window)> insert;
    std::u16string shown;
  };
  const auto menu_paste_at = [](int from, int to) {
    return [=](int window) {
      platform::rich_text_select(control(window), from, to);
      editor::EditorPaste(record(window));
    };
  };
  const auto key_paste_at_end = [](int window) {
    platform::rich_text_select(control(window), 3, 3);
    pt::key_click_now(control(window), {'V', {true, false, false}});
  };
  const std::vector<Case> cases{
      {"whole text", 0, u"", [](int) { editor::WEditPutText("abcdefg"); }, u"abcde"},
      {"part", 0, u"", [](int) { editor::WEditPutTextPart("xyz", 4); }, u"abcxy"},
      // The selected "b" gives its place to the paste.
      {"paste over b", 0, u"123456", menu_paste_at(1, 2), u"a123c"},
      {"pair", 0, u"x\U0001F600", menu_paste_at(3, 3), u"abcx"},
      // The control's own paste key, in an editor without a status bar.
      {"key", 0, u"12\r\n3", key_paste_at_end, u"abc12"},
      {"key, line end", 0, u"1\r\n23", key_paste_at_end, u"abc1\n"},
      {"key, pair", 0, u"1\U0001F600", key_paste_at_end, u"abc1"},
      {"rich", editor::EditRichText, u"plain", menu_paste_at(0, 3), u"one t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.flags & editor::EditRichText) != 0) {
      platform::clipboard_put_text_utf16(c.clip, "text/rtf",
                                         std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    } else {
      platform::clipboard_put_text_utf16(c.clip);
    }
    int window = -1;
    windows::WindowOpenChildArgs open;
    open.flags = windows::window_flag::defaults;
    windows::WindowOpenChild(window, open);
    editor::WEditFileArgs args;
    args.flags = static_cast<int>(c.flags);
    editor::WEditFile(args);
    settle();
    ASSERT_EQ(record(window).statusBar, Handle::none);
    // The editor gives its control its limit; a smaller one keeps the cases short.
    EXPECT_EQ(platform::rich_text_limit(control(window)), 104857500);
    editor::WEditPutText("abc");
    platform::rich_text_set_limit(control(window), kLimit);
    c.insert(window);
    settle();
    EXPECT_EQ(shown(window), c.shown);
    windows::WindowCloseChild(window);
    settle();
  }
}

}  // namespace

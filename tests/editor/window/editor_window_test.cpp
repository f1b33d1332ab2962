// The editor windows on the offscreen window system: WEditFile's conversion and statuses, the
// public text routines on the control, files and buffers, the close questions, and taking the
// editor off its window.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/buffers.h"
#include "editor/find.h"
#include "editor/options.h"
#include "editor/rtf.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "editor_fixture.h"
#include "panes_fixture.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_panes.h"
#include "scratch_files.h"
#include "services/atomic_save.h"
#include "windows/child_windows.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"

namespace {

namespace fs = std::filesystem;
namespace pt = platform::testing;
using fundara_test::file_contents;
using fundara_test::put_file;

using editor_test::EditorWindow;

TEST_F(EditorWindow, StatusesOfWEditFile) {
  // The main window cannot be an editor.
  windows::WindowSetCurrent(0);
  editor::WEditFile({});
  EXPECT_EQ(last_error(), 1022);
  EXPECT_EQ(windows::window_slot(0).kind, windows::window_kind::plain);

  // A name that must exist and does not: nothing is done.
  int child = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults;
  windows::WindowOpenChild(child, open);
  editor::WEditFileArgs args;
  args.fileName = kept("missing.txt");
  args.flags = static_cast<int>(editor::EditMustExist);
  editor::WEditFile(args);
  EXPECT_EQ(last_error(), 1);
  EXPECT_EQ(windows::window_slot(child).kind, windows::window_kind::plain);

  // Font number 5: reported, the editor made all the same.
  args = {};
  args.fontNumber = 5;
  editor::WEditFile(args);
  EXPECT_EQ(last_error(), 1116);
  EXPECT_EQ(windows::window_slot(child).kind, windows::window_kind::editor);
  EXPECT_EQ(record(child).faceIndex, 3);
}

// A program menu and a mode through WEditFile: a waiting editor takes no menu; a window inside
// another runs modeless, and is told only of the mode when it asked for both. Embedded, it
// takes no menu: a window inside another that is no split, and a pane of a split inside such a
// window. A pane of a split of its own, or of a split inside a window of its own, takes the
// menu and its keys.
TEST_F(EditorWindow, MenuAndModeStatusesOfWEditFile) {
  constexpr int kMenu = 39920, kRun = 39921;
  windows::MenuResource program;
  program.bar.push_back(windows::menu_command("&Run", kRun));
  program.accelerators.push_back({'K', true, false, false, kRun});
  windows::resource_set().menus[kMenu] = program;
  // pane_inside: a split inside a window of its own; pane_deeper: a split inside a window that
  // is inside a window of its own.
  enum class Place { own, inside, pane_inside, pane_deeper, pane_own };
  struct Case {
    Place place;
    int mode;
    int status;
    bool menu;  // the program's menu and keys taken
  };
  const Case cases[] = {
      {Place::own, editor::kEditorWaiting, 1026, false},
      {Place::own, editor::kEditorModeless, 0, true},
      {Place::inside, editor::kEditorModeless, 1025, false},
      {Place::inside, editor::kEditorWaiting, 1024, false},
      {Place::inside, 3, 1024, false},
      {Place::pane_inside, editor::kEditorModeless, 0, true},
      {Place::pane_inside, editor::kEditorWaiting, 1024, true},
      {Place::pane_deeper, editor::kEditorModeless, 1025, false},
      {Place::pane_deeper, editor::kEditorWaiting, 1024, false},
      {Place::pane_own, editor::kEditorModeless, 0, true},
  };
  const auto open_child = [](int parent, int flags) {
    int child = -1;
    windows::WindowOpenChildArgs open;
    open.flags = flags;
    open.width = 600;
    open.height = 300;
    if (parent > 0) open.parent = parent;
    windows::WindowOpenChild(child, open);
    return child;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.place) * 10 + k.mode);
    const int host = open_child(0, windows::window_flag::defaults);
    int target = host;
    if (k.place == Place::inside || k.place == Place::pane_inside || k.place == Place::pane_deeper) {
      target = open_child(host, windows::window_flag::defaults | windows::window_flag::child);
    }
    if (k.place == Place::pane_deeper) target = open_child(target, windows::window_flag::defaults | windows::window_flag::child);
    if (k.place == Place::pane_inside || k.place == Place::pane_deeper || k.place == Place::pane_own) {
      windows::WindowSetCurrent(target);
      std::array<int, 2> panes{-1, -1};
      windows::WindowSplit(panes, {});
      target = panes[0];
    }
    ASSERT_GT(target, 0);
    windows::WindowSetCurrent(target);
    (void)last_error();
    // A waiting editor returns once the user has closed it.
    if (k.place == Place::own && k.mode == editor::kEditorWaiting) pt::request_close(windows::window_slot(target).frame);
    editor::WEditFileArgs args;
    args.menuId = kMenu;
    args.mode = k.mode;
    editor::WEditFile(args);
    settle();
    EXPECT_EQ(last_error(), k.status);
    if (windows::WindowExists(target) != 0) {
      EXPECT_EQ(record(target).mode, editor::kEditorModeless);
      EXPECT_EQ(record(target).programMenu, k.menu ? kMenu : 0);
      windows::event_queue().pending = windows::PendingEvent{};
      pt::key_click(record(target).richEdit, {'K', {true, false, false}});
      for (int i = 0; i < 3; ++i) platform::pump(false);
      const windows::PendingEvent& e = windows::event_queue().pending;
      EXPECT_EQ(e.posted && e.event.kind == windows::kind::command && e.event.value1 == kRun, k.menu);
    } else {
      EXPECT_FALSE(k.menu);
    }
    if (windows::WindowExists(host) != 0) windows::WindowCloseChild(host);
    settle();
  }
  windows::resource_set().menus.erase(kMenu);
}

TEST_F(EditorWindow, PublicRoutinesCountALineEndAsTwo) {
  const int window = editor_window({});
  editor::WEditPutText("A\r\nB");
  EXPECT_EQ(shown(window), u"A\nB");
  struct Case {
    int code, value, result;
  };
  for (const Case c : {Case{1, 4, 2}, Case{2, 2, 4}, Case{2, 3, 0}, Case{2, 0, 0}, Case{5, 17, 17}}) {
    EXPECT_EQ(editor::WEditPos(c.code, c.value), c.result) << c.code << " " << c.value;
  }
  // Insertion in front of position 1, then characters 2 and 3 replaced.
  editor::WEditPutTextPart("x", 1);
  EXPECT_EQ(editor::editor_program_text(), "xA\r\nB");
  editor::WEditPutTextPart("yz", 2, 3);
  EXPECT_EQ(editor::editor_program_text(), "xyz\r\nB");
  // The caret: clamped at both ends, and lines down from the caret's line.
  editor::WEditPutText("l1\nl2\rl3\r\nl4\nl5");
  int start = 0, end = 0;
  const auto caret = [&] {
    platform::rich_text_selection(record(window).richEdit, start, end);
    return start;
  };
  editor::WEditSetPos(0);
  EXPECT_EQ(caret(), 0);
  editor::WEditSetPos(999);
  EXPECT_EQ(caret(), platform::rich_text_length(record(window).richEdit));
  editor::WEditSetPos(1);
  editor::WEditSetPos(3, 1 + 2);
  EXPECT_EQ(caret(), 9);  // the start of line 4
  // A program's insertions change the text as the user's typing does.
  EXPECT_EQ(record(window).changed, 1);

  // Another window current: every routine reports 1028 and changes nothing.
  windows::WindowSetCurrent(0);
  const std::u16string before = shown(window);
  editor::WEditPutText("gone");
  EXPECT_EQ(last_error(), 1028);
  EXPECT_EQ(editor::WEditPos(2, 1), 0);
  EXPECT_EQ(last_error(), 1028);
  editor::WEditPutTextPart("gone", 1, 2);
  EXPECT_EQ(last_error(), 1028);
  editor::WEditSetPos(2);
  EXPECT_EQ(last_error(), 1028);
  editor::WEditFormatText(1);
  EXPECT_EQ(last_error(), 1028);
  EXPECT_EQ(shown(window), before);
}

TEST_F(EditorWindow, LinesAreTextLinesUnderWordWrap) {
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditWordWrap);
  const int window = editor_window(args);
  std::string paragraph;
  for (int i = 0; i < 60; ++i) paragraph += "word" + std::to_string(i) + " ";
  editor::WEditPutText(paragraph + "\r\nsecond\r\nthird");
  settle();
  const platform::Handle control = record(window).richEdit;
  ASSERT_GT(platform::rich_text_display_line_count(control), 3) << "the paragraph should wrap";
  const int second = static_cast<int>(paragraph.size()) + 3;
  EXPECT_EQ(editor::WEditPos(2, 2), second);
  EXPECT_EQ(editor::WEditPos(2, 3), second + 8);
  EXPECT_EQ(editor::WEditPos(1, second), 2);
  EXPECT_EQ(editor::WEditPos(1, second - 1), 1);
  // A format placed by line start lands on the line's characters.
  editor::WEditFileArgs rich;
  rich.flags = static_cast<int>(editor::EditWordWrap | editor::EditRichText);
  const int formatted = editor_window(rich);
  editor::WEditPutText(paragraph + "\r\nsecond");
  settle();
  const int at = editor::WEditPos(2, 2);
  editor::WEditFormatArgs bold;
  bold.ito = at + 5;
  bold.ibold = 1;
  editor::WEditFormatText(at, bold);
  EXPECT_EQ(last_error(), 0);
  const platform::Handle shown_control = record(formatted).richEdit;
  const int line_start = platform::rich_text_line_start(shown_control, 1);
  EXPECT_TRUE(platform::rich_text_format_at(shown_control, line_start).bold);
  EXPECT_TRUE(platform::rich_text_format_at(shown_control, line_start + 5).bold);
  EXPECT_FALSE(platform::rich_text_format_at(shown_control, line_start - 2).bold);
  // Formats leave the text wrapped as before, asked at once and after the event loop ran.
  EXPECT_GT(platform::rich_text_display_line_count(shown_control), 2);
  editor::WEditFormatText(1, bold);
  settle();
  EXPECT_GT(platform::rich_text_display_line_count(shown_control), 2);
  EXPECT_GT(platform::rich_text_display_line_of(shown_control, line_start), 1);
}

// Unwrapped, shown lines are counted from the text where it is not laid out yet, and then from
// the layout: both count a line separator's break, and only that.
TEST_F(EditorWindow, UnwrappedLinesCountTheSameBeforeAndAfterTheLayout) {
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditRichText);
  const int window = editor_window(args);
  std::string text;
  for (int line = 0; line < 3000; ++line) text += "line " + std::to_string(line) + "\tof a text longer than a step\r\n";
  editor::WEditPutText(text + "last");
  const platform::Handle control = record(window).richEdit;
  // A format puts the layout off; the break goes in meanwhile, far beyond the first step of
  // laying the text out again.
  editor::WEditFormatArgs bold;
  bold.ito = 2;
  bold.ibold = 1;
  editor::WEditFormatText(1, bold);
  const int broken = platform::rich_text_line_start(control, 2900);
  platform::rich_text_replace(control, broken + 4, broken + 4, u"\u2028");
  const int last = platform::rich_text_line_start(control, 3000);
  const std::vector<std::pair<int, int>> lines = {{0, 0},             {broken - 1, 2899}, {broken + 4, 2900},
                                                  {broken + 5, 2901}, {last - 1, 3000},   {last + 4, 3001}};
  for (const bool laid_out : {false, true}) {
    SCOPED_TRACE(laid_out ? "laid out" : "from the text");
    if (laid_out) {
      platform::rich_text_select(control, last + 4, last + 4);
      platform::rich_text_show_caret(control);
      settle();
    }
    EXPECT_EQ(platform::rich_text_display_line_count(control), 3002);
    for (const auto& [position, line] : lines) EXPECT_EQ(platform::rich_text_display_line_of(control, position), line) << position;
  }
}

// A plain editor lays out only the lines it shows: a long text replaced all through, shown at
// its end, painted and scrolled keeps every place, line breaks inside a line included.
TEST_F(EditorWindow, APlainEditorShowsALongTextAtItsEnd) {
  std::string text;
  for (int line = 0; line < 3000; ++line) text += "line " + std::to_string(line) + "\tof a text longer than a view\r\n";
  const int window = editor_window({});
  const platform::Handle control = record(window).richEdit;
  editor::WEditPutText(text + "last");
  const int broken = platform::rich_text_line_start(control, 2900);
  platform::rich_text_replace(control, broken + 4, broken + 4, u"\u2028");
  // A replace all changes every line at once; the break is counted again.
  editor::EditorWindowRecord& r = record(window);
  r.findText = u"of a";
  r.replaceText = u"in a";
  r.findFlags = editor::kFindDown;
  pt::answer_message_box(1);
  editor::editor_replace_all(r);
  const int last = platform::rich_text_line_start(control, 3000);
  platform::rich_text_select(control, last - 20, last + 4);
  platform::rich_text_show_caret(control);
  settle();
  EXPECT_EQ(platform::rich_text_display_line_count(control), 3002);
  std::vector<int> lines;
  for (const int position : {0, broken - 1, broken + 4, broken + 5, last - 1, last + 4})
    lines.push_back(platform::rich_text_display_line_of(control, position));
  EXPECT_EQ(lines, (std::vector<int>{0, 2899, 2900, 2901, 3000, 3001}));
  // The last line in view, after "last", and its letters painted highlighted.
  int width = 0, height = 0;
  const std::vector<int> pixels = pt::rich_text_view_pixels(control, width, height);
  const platform::Rect from = pt::rich_text_caret_rect(control, last);
  const platform::Rect caret = pt::rich_text_caret_rect(control, last + 4);
  EXPECT_EQ(caret.y, from.y);
  EXPECT_GT(caret.x, from.x);
  EXPECT_GE(caret.y, 0);
  EXPECT_LE(caret.y + caret.height, height);
  int hits = 0, all = 0;
  for (int y = from.y + 1; y < from.y + from.height - 1 && y < height; ++y) {
    for (int x = from.x + 1; x < caret.x - 1 && x < width; ++x, ++all)
      hits += pixels[static_cast<std::size_t>(y * width + x)] == pt::rich_text_highlight_colour(control) ? 1 : 0;
  }
  EXPECT_GT(all, 0);
  EXPECT_GT(hits, all / 3);
  // Lines one step apart; the top line's first character is the first visible one, before and
  // after scrolling up.
  const platform::Rect before_last = pt::rich_text_caret_rect(control, platform::rich_text_line_start(control, 2999));
  EXPECT_EQ(from.y - before_last.y, from.height);
  for (const int scroll : {0, -25}) {
    platform::rich_text_scroll(control, scroll, 0);
    settle();
    const int first = platform::rich_text_first_visible_line(control);
    EXPECT_GT(first, 2950);
    EXPECT_EQ(platform::rich_text_display_line_of(control, platform::rich_text_first_visible_position(control)), first);
    EXPECT_LE(pt::rich_text_caret_rect(control, platform::rich_text_first_visible_position(control)).y, 0);
  }
}

TEST_F(EditorWindow, FormatsNeedARichTextEditor) {
  editor_window({});
  editor::WEditPutText("abc");
  editor::WEditFormatText(1);
  EXPECT_EQ(last_error(), 1070);
  editor::WEditFileArgs rich;
  rich.flags = static_cast<int>(editor::EditRichText);
  const int window = editor_window(rich);
  editor::WEditPutText("abc");
  editor::WEditFormatArgs args;
  args.ifont = 5;
  args.ibold = 1;
  editor::WEditFormatText(2, args);
  EXPECT_EQ(last_error(), 1116);
  // The other attributes are applied all the same; the selection is left where it was.
  EXPECT_TRUE(platform::rich_text_format_at(record(window).richEdit, 1).bold);
  EXPECT_FALSE(platform::rich_text_format_at(record(window).richEdit, 0).bold);
  args = {};
  args.icolour = 0x7F0000FF;  // masked to 24 bits
  editor::WEditFormatText(3, args);
  EXPECT_EQ(platform::rich_text_format_at(record(window).richEdit, 2).colour, 0x0000FF);
}

TEST_F(EditorWindow, FilesLoadAndSaveInTheirOwnEncoding) {
  const std::string cp1252 = "Stra\xDF" "e\r\n\x80 5\r\n";
  put_file(root_ / "old.txt", cp1252);
  editor::WEditFileArgs args;
  args.fileName = kept("old.txt");
  args.flags = static_cast<int>(editor::EditBackup | editor::EditModifiedMark);
  const int window = editor_window(args);
  EXPECT_EQ(shown(window), u"Stra\u00dfe\n\u20ac 5\n");
  EXPECT_EQ(platform::title(frame_of(window)), "Listing - [" + path("old.txt") + "]");
  EXPECT_FALSE(platform::rich_text_modified(record(window).richEdit));
  // Saved unchanged: byte for byte, the old file kept as the backup.
  EXPECT_EQ(editor::EditorSaveCurrent(0), 1);
  EXPECT_EQ(file_contents(root_ / "old.txt"), cp1252);
  EXPECT_EQ(file_contents(root_ / "old.txt.bak"), cp1252);
  // A character 1252 has no byte for: the file goes out as UTF-8 rather than lose it.
  editor::WEditPutTextPart("\x80", 1);
  platform::rich_text_replace(record(window).richEdit, 0, 1, u"\u03a9");
  EXPECT_EQ(editor::EditorSaveCurrent(0), 1);
  EXPECT_EQ(file_contents(root_ / "old.txt"), "\xCE\xA9Stra\xC3\x9F" "e\r\n\xE2\x82\xAC 5\r\n");

  // A full disk: the "Write Error" box, the old file whole, the text still modified. (The
  // fault seam fails one save: the backup copy would take it.)
  editor::EditorBackupOption(0);
  platform::rich_text_replace(record(window).richEdit, 0, 0, u"more ");
  services::atomic_save_fault(services::SaveStep::write, ENOSPC);
  pt::answer_message_box(1);
  const std::string before = file_contents(root_ / "old.txt");
  EXPECT_EQ(editor::EditorSaveCurrent(0), 0);
  ASSERT_FALSE(pt::message_boxes_seen().empty());
  EXPECT_EQ(pt::message_boxes_seen().back().title, "Write Error");
  EXPECT_EQ(pt::message_boxes_seen().back().text, "No space left on device");
  EXPECT_EQ(file_contents(root_ / "old.txt"), before);
  EXPECT_TRUE(platform::rich_text_modified(record(window).richEdit));
  EXPECT_EQ(platform::title(frame_of(window)), "Listing - [" + path("old.txt") + " *]");
}

TEST_F(EditorWindow, RichTextFilesKeepTheirFormats) {
  editor::rtf::Document document;
  document.paragraphs.clear();
  editor::rtf::Paragraph title{1, false, {}};
  editor::rtf::RunFormat heading;
  heading.bold = true;
  heading.half_points = 29;
  heading.face = "Arial";
  heading.colour = 0x804000;
  editor::rtf::append_run(title, u"Pile notes", heading);
  document.paragraphs.push_back(title);
  editor::rtf::Paragraph item{0, true, {}};
  editor::rtf::append_run(item, u"toe in ", editor::rtf::RunFormat{});
  editor::rtf::RunFormat marked;
  marked.italic = true;
  marked.underline = true;
  marked.back = 0xE0F0FF;
  editor::rtf::append_run(item, u"dense\tsand\u2028\u20ac", marked);
  document.paragraphs.push_back(item);
  put_file(root_ / "notes.RTF", editor::rtf::write_rtf(document));
  put_file(root_ / "probe.txt", editor::rtf::write_rtf(document));

  editor::WEditFileArgs args;
  args.fileName = kept("notes.RTF");
  args.flags = static_cast<int>(editor::EditRichText);
  const int window = editor_window(args);
  const platform::Handle control = record(window).richEdit;
  EXPECT_EQ(shown(window), u"Pile notes\ntoe in dense\tsand\u2028\u20ac");
  EXPECT_TRUE(platform::rich_text_format_at(control, 0).bold);
  EXPECT_EQ(platform::rich_text_alignment_at(control, 0), 1);
  EXPECT_TRUE(platform::rich_text_bullet_at(control, 12));
  // Saved under its name: the same model comes back.
  platform::rich_text_set_modified(control, true);
  EXPECT_EQ(editor::EditorSaveCurrent(0), 1);
  editor::rtf::Document back;
  ASSERT_TRUE(editor::rtf::read_rtf(file_contents(root_ / "notes.RTF"), back));
  EXPECT_EQ(back, document);

  // A name that does not end in ".rtf": read as rich text by its start, written as plain text.
  args.fileName = kept("probe.txt");
  const int probed = editor_window(args);
  EXPECT_EQ(shown(probed), shown(window));
  EXPECT_EQ(editor::EditorSaveCurrent(0), 1);
  EXPECT_EQ(file_contents(root_ / "probe.txt"), "Pile notes\ntoe in dense\tsand\u2028\u20ac");
  // Without the rich-text option a Rich Text file is plain text: its codes show.
  args.flags.reset();
  args.fileName = kept("notes.RTF");
  const int plain = editor_window(args);
  EXPECT_EQ(shown(plain).substr(0, 6), u"{\\rtf1");
}

TEST_F(EditorWindow, FilesThatCannotBeShown) {
  fs::create_directory(root_ / "folder");
  put_file(root_ / "zero.txt", std::string("a\0b\x1a", 4));
  struct Case {
    std::string name;
    const char* caption;  // empty: loaded
    std::u16string text;
    std::uint32_t flags = 0;
  };
  const std::vector<Case> cases = {
      {path("zero.txt"), "", u"a b"},
      {path("folder"), "Open Error", u""},
      // A folder is a name that exists.
      {path("folder"), "Open Error", u"", editor::EditMustExist},
      {path("none.txt"), "Open Error", u""},
      {path(std::string(300, 'n')), "Open Error", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.flags != 0 ? ", must exist" : ""));
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (*c.caption != 0) pt::answer_message_box(1);
    editor::WEditFileArgs args;
    args.fileName = c.name;
    if (c.flags != 0) args.flags = static_cast<int>(c.flags);
    (void)last_error();
    const int window = editor_window(args);
    EXPECT_EQ(last_error(), 0);
    ASSERT_NE(editor::editor_record(window), nullptr);
    EXPECT_EQ(shown(window), c.text);
    if (*c.caption != 0) {
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
      EXPECT_EQ(pt::message_boxes_seen().back().title, c.caption);
      // The editor stays, empty, under the name.
      EXPECT_EQ(record(window).fileName.empty(), false);
    } else {
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
    }
    windows::WindowCloseChild(window);
  }
  // Quietly: no box for a file the program asked for, nor for a folder that must exist.
  for (const auto& [name, flags] : {std::pair{"none.txt", editor::EditQuietOpen},
                                    std::pair{"folder", editor::EditQuietOpen | editor::EditMustExist}}) {
    SCOPED_TRACE(name);
    editor::WEditFileArgs quiet;
    quiet.fileName = kept(name);
    quiet.flags = static_cast<int>(flags);
    const std::size_t boxes = pt::message_boxes_seen().size();
    const int window = editor_window(quiet);
    EXPECT_EQ(last_error(), 0);
    ASSERT_NE(editor::editor_record(window), nullptr);
    EXPECT_EQ(shown(window), u"");
    EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  }
}

TEST_F(EditorWindow, BuffersKeepTheirTextsAndNamesCompareExactly) {
  for (const char* name : {"a.txt", "A.txt", "b.txt"}) put_file(root_ / name, std::string("text of ") + name);
  editor::WEditFileArgs args;
  args.fileName = kept("a.txt");
  args.flags = static_cast<int>(editor::EditMultiBuffer);
  const int window = editor_window(args);
  editor::EditorWindowRecord& r = record(window);
  args.flags.reset();
  for (const char* name : {"A.txt", "b.txt"}) {
    args.fileName = kept(name);
    editor::WEditFile(args);
  }
  EXPECT_EQ(r.bufferCount, 3);  // two names differing in case are two files
  EXPECT_EQ(shown(window), u"text of b.txt");
  // Opening a file already open shows its buffer.
  args.fileName = kept("a.txt");
  editor::WEditFile(args);
  EXPECT_EQ(r.bufferCount, 3);
  EXPECT_EQ(r.currentBuffer, 1);
  EXPECT_EQ(shown(window), u"text of a.txt");
  EXPECT_EQ(r.fileName, path("a.txt"));
  // An edit survives a switch; the other buffer comes back as it was.
  editor::WEditPutTextPart("edited ", 1);
  platform::rich_text_set_modified(r.richEdit, true);
  editor::EditorBufferActivate(frame_of(window), 2);
  EXPECT_EQ(shown(window), u"text of A.txt");
  // The View menu marks the buffer shown, and that one alone, whoever switched.
  std::vector<int> marked;
  for (const pt::ShownMenuItem& i : pt::menu_bar_items(frame_of(window)))
    if (i.checked) marked.push_back(i.command);
  EXPECT_EQ(marked, std::vector<int>{32182});
  EXPECT_FALSE(platform::rich_text_modified(r.richEdit));
  editor::EditorBufferActivate(frame_of(window), 1);
  EXPECT_EQ(shown(window), u"edited text of a.txt");
  EXPECT_TRUE(platform::rich_text_modified(r.richEdit));
  EXPECT_FALSE(platform::rich_text_can_undo(r.richEdit));

  // Up to 35: the 36th is refused and nothing changes.
  for (int i = 4; i <= 35; ++i) {
    args.fileName = kept("f" + std::to_string(i) + ".txt");
    put_file(std::string(*args.fileName), "x");
    editor::WEditFile(args);
    ASSERT_EQ(last_error(), 0) << i;
  }
  EXPECT_EQ(r.bufferCount, 35);
  const std::string title = platform::title(frame_of(window));
  args.fileName = kept("b.txt.more");
  put_file(root_ / "b.txt.more", "y");
  editor::WEditFile(args);
  EXPECT_EQ(last_error(), 1068);
  EXPECT_EQ(r.bufferCount, 35);
  EXPECT_EQ(r.currentBuffer, 35);
  EXPECT_EQ(platform::title(frame_of(window)), title);
  EXPECT_EQ(editor::editor_view_item_text(35, editor::EditorBufferGetName(window, 35)), "&Z " + path("f35.txt"));
}

TEST_F(EditorWindow, ClosingAsksForEveryModifiedBufferAndCancelStops) {
  for (const char* name : {"1.txt", "2.txt", "3.txt"}) put_file(root_ / name, name);
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditMultiBuffer);
  args.fileName = kept("1.txt");
  const int window = editor_window(args);
  editor::EditorWindowRecord& r = record(window);
  args.flags.reset();
  for (const char* name : {"2.txt", "3.txt"}) {
    args.fileName = kept(name);
    editor::WEditFile(args);
  }
  for (int b = 1; b <= 3; ++b) {
    editor::EditorBufferActivate(frame_of(window), b);
    platform::rich_text_replace(r.richEdit, 0, 0, u"changed ");
  }
  // On buffer 3: asked first; No; then buffer 1: Cancel stops, buffer 2 is never asked.
  const std::size_t boxes = pt::message_boxes_seen().size();
  pt::answer_message_box(7);
  pt::answer_message_box(2);
  EXPECT_EQ(editor::editor_buffers_may_close(window), 0);
  ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 2);
  EXPECT_EQ(pt::message_boxes_seen()[boxes].text, "Save changes to " + path("3.txt") + "?");
  EXPECT_EQ(pt::message_boxes_seen()[boxes + 1].text, "Save changes to " + path("1.txt") + "?");
  EXPECT_EQ(pt::message_boxes_seen()[boxes].title, "Listing");
  // Back on the buffer that was current.
  EXPECT_EQ(r.currentBuffer, 3);
  EXPECT_EQ(shown(window), u"changed 3.txt");
}

TEST_F(EditorWindow, ASplitAsksItsModifiedEditorPaneBeforeClosing) {
  const std::array<int, 2> panes = split(0, {0, 0}, 5000);
  windows::WindowSetCurrent(panes[1]);
  editor::WEditFile({});
  ASSERT_EQ(windows::window_slot(panes[1]).kind, windows::window_kind::editor);
  editor::EditorWindowRecord& r = record(panes[1]);
  platform::rich_text_replace(r.richEdit, 0, 0, u"typed");
  pt::answer_message_box(2);  // Cancel keeps it
  EXPECT_FALSE(windows::SplitPanesMayClose(0));
  EXPECT_EQ(pt::message_boxes_seen().back().text, "Save changes?");
  pt::answer_message_box(7);  // No lets it go
  EXPECT_TRUE(windows::SplitPanesMayClose(0));
}

TEST_F(EditorWindow, ContentRemoveLeavesAPlainWindow) {
  const int window = editor_window({}, "Notes");
  const platform::Handle control = record(window).richEdit;
  editor::WEditPutText("text");
  platform::set_title(frame_of(window), "changed");
  windows::WindowSetCurrent(window);
  EXPECT_EQ(windows::WindowContentRemove(0), 0);
  settle();
  EXPECT_EQ(windows::window_slot(window).kind, windows::window_kind::plain);
  EXPECT_EQ(windows::window_slot(window).record, nullptr);
  EXPECT_EQ(editor::editor_record(window), nullptr);
  EXPECT_EQ(platform::title(frame_of(window)), "Notes");
  EXPECT_EQ(platform::rich_text_length(control), 0);  // the control went
  // It can be made an editor again.
  editor::WEditFile({});
  EXPECT_EQ(last_error(), 0);
  EXPECT_NE(editor::editor_record(window), nullptr);
}

}  // namespace

namespace {

// A child window maximised, made an editor with its bars and command line, and restored gets
// back the rectangle it had.
TEST_F(EditorWindow, AMaximisedEditorIsRestoredToItsNormalRectangle) {
  int window = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  open.width = 600;
  open.height = 300;
  windows::WindowOpenChild(window, open);
  settle();
  const platform::Handle frame = frame_of(window);
  const platform::Rect before = frame_box(window);
  const platform::Point size = client_box(window);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, windows::kStateMaximised);
  settle();
  ASSERT_EQ(platform::frame_state(frame), windows::kStateMaximised);
  EXPECT_NE(client_box(window).x, size.x);
  editor::WEditFileArgs args;
  args.flags = static_cast<int>(editor::EditRichText | editor::EditCommandHistory);
  editor::WEditFile(args);
  settle();
  ASSERT_NE(editor::editor_record(window), nullptr);
  windows::WindowMoveSize(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  settle();
  EXPECT_EQ(platform::frame_state(frame), 1);
  const platform::Rect after = frame_box(window);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
}

// A press on the caption line of an editor inside another window is a frame click with its
// button and the editor's number, and the press carries on: the frame comes to the top and
// takes the focus, and the window that holds it sees no click of its own.
TEST_F(EditorWindow, ACaptionPressIsAFrameClickAndTheFrameStillActivates) {
  const auto inside = [](const char* title, int x) {
    int n = -1;
    windows::WindowOpenChildArgs open;
    open.flags = windows::window_flag::child | windows::window_flag::defaults;
    open.title = title;
    open.x = x;
    open.y = 0;
    open.width = 300;
    open.height = 150;
    windows::WindowOpenChild(n, open);
    editor::WEditFile({});
    settle();
    return n;
  };
  const int first = inside("First", 0);
  const int second = inside("Second", 100);
  ASSERT_TRUE(pt::frame_has_caption(frame_of(first)));
  windows::EventEnable(windows::kind::frame_click, 1);
  windows::EventEnable(windows::kind::mouse_down, 1);
  drain();
  for (const int button : {3, 1, 2}) {
    SCOPED_TRACE(button);
    platform::raise_frame(frame_of(second));
    platform::rich_text_focus(control(second));
    settle();
    ASSERT_FALSE(pt::frame_on_top(frame_of(first)));
    pt::mouse_press(frame_of(first), button, 20, 3);
    const Taken t = wait();
    EXPECT_EQ(t.kind, windows::kind::frame_click);
    EXPECT_EQ(t.event.window, first);
    EXPECT_EQ(t.event.value1, button);
    pt::mouse_release(frame_of(first), button, 20, 3);
    settle();
    EXPECT_TRUE(pt::frame_on_top(frame_of(first)));
    EXPECT_TRUE(platform::rich_text_has_focus(control(first)));
    for (Taken more = peek(); more.kind != windows::kind::none; more = peek()) {
      EXPECT_NE(wait().kind, windows::kind::mouse_down);
    }
  }
  windows::EventEnable(windows::kind::mouse_down, 0);
  windows::EventEnable(windows::kind::frame_click, 0);
}

}  // namespace

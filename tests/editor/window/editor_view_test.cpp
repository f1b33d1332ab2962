// The editor's view and frame behaviour on the offscreen window system: the command line with
// its keys and history, Tab between text and command line, the key filter, Rich Text paste,
// the font dialog's effects, the control's own painting, and a format set on an empty range.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/commands.h"
#include "editor/options.h"
#include "editor/text_routines.h"
#include "editor/view.h"
#include "editor/window.h"
#include "editor_fixture.h"
#include "platform/clipboard.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "platform/testing.h"
#include "platform/testing_desktop.h"
#include "platform/testing_frames.h"
#include "platform/testing_dialogs.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/resources.h"
#include "windows/window_table.h"

namespace {

namespace pt = platform::testing;
namespace c = editor::command;
using editor_test::EditorWindow;
using platform::Handle;

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kPageDown = 34, kTab = 9, kInsert = 45;

class EditorView : public EditorWindow {
 protected:
  static Handle edit(int window) { return record(window).commandEdit; }
  static Handle frame_of(int window) { return windows::window_slot(window).frame; }
  static void choose(int window, int id) {
    pt::click_menu_item(frame_of(window), id);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static windows::EventSlot taken() {
    windows::EventSlot e = windows::event_queue().pending.posted ? windows::event_queue().pending.event
                                                                 : windows::EventSlot{};
    windows::event_queue().pending = windows::PendingEvent{};
    return e;
  }
  static std::vector<std::string> entries(int window) {
    std::vector<std::string> out;
    for (int k = 0; k < platform::command_history_count(edit(window)); ++k)
      out.push_back(platform::command_history_item(edit(window), k));
    return out;
  }
  // The colours the control paints over characters from..to of one line (inside their caret
  // rectangles): each colour's count of pixels.
  static std::map<int, int> painted(Handle text, int from, int to) {
    int width = 0, height = 0;
    const std::vector<int> pixels = pt::rich_text_view_pixels(text, width, height);
    const platform::Rect a = pt::rich_text_caret_rect(text, from);
    const platform::Rect b = pt::rich_text_caret_rect(text, to);
    std::map<int, int> colours;
    for (int y = a.y + 1; y < a.y + a.height - 1; ++y) {
      for (int x = a.x + 1; x < b.x - 1; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        ++colours[pixels[static_cast<std::size_t>(y * width + x)]];
      }
    }
    return colours;
  }
  // The share of highlight pixels over characters from..to; -1 when none are in view.
  static double highlight_share(Handle text, int from, int to) {
    int all = 0;
    const std::map<int, int> colours = painted(text, from, to);
    for (const auto& [colour, count] : colours) all += count;
    const auto hit = colours.find(pt::rich_text_highlight_colour(text));
    return all == 0 ? -1.0 : static_cast<double>(hit != colours.end() ? hit->second : 0) / all;
  }
  // The text put into the command line, then Enter: whether the command-line event came.
  bool enter(int window, std::string_view text) {
    EXPECT_EQ(editor::EditorCommandLinePut(text), 0);
    (void)taken();
    pt::key_click_now(edit(window), {kEnter, {}});
    return taken().kind == windows::kind::editor_command;
  }
};

TEST_F(EditorView, CommandHistoryKeepsEachNewCommandOnce) {
  const int window = editor_with(editor::EditCommandHistory);
  ASSERT_NE(edit(window), Handle::none);
  windows::EventEnable(windows::kind::editor_command, 1);
  EXPECT_EQ(editor::EditorCommandHistoryCheck(), 0);
  struct Case {
    std::string text;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases{
      {"dir", {"dir"}},
      {"dir", {"dir"}},              // the same text twice: one entry
      {"   ", {"dir"}},              // blanks only: the event, no entry
      {"", {"dir"}},                 // nothing: the same
      {"Dir", {"Dir", "dir"}},       // compared exactly
      {"run all", {"run all", "Dir", "dir"}},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(enter(window, k.text)) << '"' << k.text << '"';
    EXPECT_EQ(entries(window), k.after) << '"' << k.text << '"';
    // The text stays for the program to read.
    std::string read;
    EXPECT_EQ(editor::EditorCommandLineGet(read), 0);
    EXPECT_EQ(read, k.text);
  }
  // The Go button is Enter.
  EXPECT_EQ(editor::EditorCommandLinePut("go"), 0);
  (void)taken();
  pt::command_line_go(edit(window));
  platform::pump(false);
  EXPECT_EQ(taken().kind, windows::kind::editor_command);
  EXPECT_EQ(platform::command_history_item(edit(window), 0), "go");
  // A 101st different command drops the oldest.
  EXPECT_EQ(editor::EditorCommandHistoryClear(), 0);
  for (int i = 0; i <= editor::kCommandHistoryLimit; ++i) (void)enter(window, "cmd " + std::to_string(i));
  const std::vector<std::string> kept = entries(window);
  ASSERT_EQ(kept.size(), 100U);
  EXPECT_EQ(kept.front(), "cmd 100");
  EXPECT_EQ(kept.back(), "cmd 1");
  // A text of any length is kept whole, in the field and in the history.
  const std::string longest(40000, 'x');
  EXPECT_TRUE(enter(window, longest));
  std::string read;
  EXPECT_EQ(editor::EditorCommandLineGet(read), 0);
  EXPECT_EQ(read.size(), longest.size());
  EXPECT_EQ(platform::command_history_item(edit(window), 0), longest);
}

TEST_F(EditorView, UpAndDownWalkTheHistoryAndStopAtItsEnds) {
  const int window = editor_with(editor::EditCommandHistory);
  for (const char* text : {"alpha", "beta", "gamma"}) (void)enter(window, text);  // gamma, beta, alpha
  const Handle e = edit(window);
  struct Step {
    const char* typed;  // typed first (nullptr: nothing)
    int key;
    std::string shown;
  };
  const std::vector<Step> steps{
      {"BE", kUp, "beta"},       // none current: the first entry beginning so, case ignored
      {nullptr, kUp, "gamma"},
      {nullptr, kUp, "gamma"},   // Up on the first stays
      {nullptr, kDown, "beta"},
      {nullptr, kDown, "alpha"},
      {nullptr, kDown, "alpha"},  // Down on the last stays
      {"zz", kDown, "gamma"},     // no entry begins so: the first
      {"al", kDown, "alpha"},
      {nullptr, kEscape, ""},     // Escape empties the line
  };
  for (const Step& s : steps) {
    if (s.typed != nullptr) {
      platform::command_line_set_text(e, "");
      pt::type_text(e, s.typed);
      settle();
    }
    pt::key_click_now(e, {s.key, {}});
    EXPECT_EQ(platform::command_line_text(e), s.shown) << (s.typed != nullptr ? s.typed : "") << ' ' << s.key;
  }
}

TEST_F(EditorView, ThePlainCommandLineScrollsTheTextAndHasNoHistory) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  const int window = editor_with(editor::EditCommandLine, text);
  const Handle e = edit(window);
  ASSERT_NE(e, Handle::none);
  EXPECT_EQ(editor::EditorCommandHistoryCheck(), 1092);
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), 0);
  pt::key_click_now(e, {kPageDown, {}});
  const int paged = platform::rich_text_first_visible_line(control(window));
  EXPECT_GT(paged, 1);
  pt::key_click_now(e, {kUp, {}});
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), paged - 1);
  pt::key_click_now(e, {kDown, {}});
  pt::key_click_now(e, {kDown, {}});
  EXPECT_EQ(platform::rich_text_first_visible_line(control(window)), paged + 1);
  // Keys the line keeps to itself reach no text.
  EXPECT_EQ(editor::editor_program_text(), text);
  // An editor without a command line answers 1032.
  windows::WindowCloseChild(window);
  (void)editor_with(0);
  std::string read;
  EXPECT_EQ(editor::EditorCommandLineGet(read), 1032);
  EXPECT_EQ(editor::EditorCommandLinePut("x"), 1032);
}

TEST_F(EditorView, TheCommandLineRowLiesUnderTheToolbarsOrAboveTheStatusBar) {
  struct Case {
    std::uint32_t flags;
    bool top;
    bool go;
  };
  for (const Case& k : {Case{editor::EditCommandTop, true, false}, Case{editor::EditCommandLine, false, false},
                        Case{editor::EditCommandHistory | editor::EditCommandTop, true, true}}) {
    const int window = editor_with(k.flags);
    const platform::CommandLineRow row = platform::command_line_row(edit(window));
    const platform::Point client = platform::client_size(windows::window_slot(window).client);
    EXPECT_GT(row.height, 0);
    EXPECT_EQ(row.top, k.top ? 0 : client.y - row.height) << k.flags;
    EXPECT_EQ(row.go_button, k.go);
    EXPECT_EQ(row.label_width, 0);
    EXPECT_EQ(row.edit_left, 0);
    // A plain line spans the whole width; the history's box stops at the Go button, which shows
    // the toolkit's icon and is 24 pixels wide (never narrower than the row).
    EXPECT_EQ(row.go_picture, k.go);
    EXPECT_EQ(row.edit_right, k.go ? client.x - std::max(24, row.height) : client.x);
    // A label takes its width from the left.
    EXPECT_EQ(editor::EditorCommandLabelSet("Command:"), 0);
    const platform::CommandLineRow labelled = platform::command_line_row(edit(window));
    EXPECT_GT(labelled.label_width, 0);
    EXPECT_EQ(labelled.edit_left, labelled.label_width);
    windows::WindowCloseChild(window);
    settle();
  }
  // Without the icon the button shows its text and is 30 pixels wide.
  const auto kept_icons = windows::resource_set().icon_sizes;
  windows::resource_set().icon_sizes.erase("32137");
  const int window = editor_with(editor::EditCommandHistory);
  windows::resource_set().icon_sizes = kept_icons;
  const platform::CommandLineRow row = platform::command_line_row(edit(window));
  EXPECT_FALSE(row.go_picture);
  EXPECT_EQ(row.edit_right, platform::client_size(windows::window_slot(window).client).x - std::max(30, row.height));
}

// EditCommandFont gives the command line the editor's font; without it the field keeps the
// window system's.
TEST_F(EditorView, TheCommandLineTakesTheEditorFontWhenAsked) {
  editor::WEditFileArgs args;
  args.fontNumber = 1;  // a fixed-pitch face, unlike the window system's
  args.flags = static_cast<int>(editor::EditCommandHistory | editor::EditCommandFont);
  const int with = editor_window(args);
  const platform::CommandLineRow own = platform::command_line_row(edit(with));
  EXPECT_EQ(own.points, record(with).fontSize);
  args.flags = static_cast<int>(editor::EditCommandHistory);
  const int without = editor_window(args);
  const platform::CommandLineRow plain = platform::command_line_row(edit(without));
  EXPECT_NE(own.face, plain.face);
}

TEST_F(EditorView, TabMovesBetweenTheTextAndTheCommandLine) {
  // Read-only: Tab goes to the command line; Tab there comes back.
  const int viewer = editor_with(editor::EditCommandLine | editor::EditViewOnly, "abc");
  EXPECT_TRUE(platform::command_line_has_focus(edit(viewer)));  // the focus target at start
  platform::rich_text_focus(control(viewer));
  settle();
  pt::key_click_now(control(viewer), {kTab, {}});
  EXPECT_TRUE(platform::command_line_has_focus(edit(viewer)));
  pt::key_click_now(edit(viewer), {kTab, {}});
  EXPECT_TRUE(platform::rich_text_has_focus(control(viewer)));
  EXPECT_EQ(record(viewer).focusTarget, control(viewer));
  windows::WindowCloseChild(viewer);
  settle();
  // Editable: Tab types a tab; Shift+Tab moves.
  const int window = editor_with(editor::EditCommandLine, "abc");
  platform::rich_text_focus(control(window));
  platform::rich_text_select(control(window), 1, 1);
  settle();
  pt::key_click_now(control(window), {kTab, {}});
  EXPECT_EQ(editor::editor_program_text(), "a\tbc");
  EXPECT_TRUE(platform::rich_text_has_focus(control(window)));
  pt::key_click_now(control(window), {kTab, {false, true, false}});
  EXPECT_EQ(editor::editor_program_text(), "a\tbc");
  EXPECT_TRUE(platform::command_line_has_focus(edit(window)));
}

TEST_F(EditorView, AWaitingEditorRefusesACommandLineAndStillWaits) {
  int child = -1;
  windows::WindowOpenChildArgs open;
  open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  windows::WindowOpenChild(child, open);
  pt::request_close(windows::window_slot(child).frame);
  services::ErrorNumberSet(0);
  editor::WEditFileArgs args;
  args.mode = editor::kEditorWaiting;
  args.flags = editor::EditCommandLine;
  editor::WEditFile(args);
  EXPECT_EQ(windows::WindowExists(child), 0);
  EXPECT_EQ(services::ErrorQuery(1), 1033);
}

// Keys going down in the text, with and without a status bar: Ctrl+V and Shift+Insert are the
// rich editor's paste (which takes Rich Text) either way.
TEST_F(EditorView, TheKeyFilterPastesRichTextWithOrWithoutAStatusBar) {
  struct Case {
    bool status_bar;
    platform::testing::KeyStroke key;
  };
  const std::vector<Case> cases{
      {true, {'V', {true, false, false}}},
      {true, {kInsert, {false, true, false}}},
      {false, {'V', {true, false, false}}},
      {false, {kInsert, {false, true, false}}},
  };
  const std::string rtf = "{\\rtf1\\ansi {\\b bold}}";
  for (const Case& k : cases) {
    pt::ClipboardOffer offer;
    offer.text = "plain";
    offer.data.push_back({"text/rtf", std::vector<std::uint8_t>(rtf.begin(), rtf.end())});
    pt::clipboard_offer(offer);
    int child = -1;
    windows::WindowOpenChildArgs open;
    open.flags = windows::window_flag::defaults | (k.status_bar ? windows::window_flag::status_bar : 0);
    windows::WindowOpenChild(child, open);
    editor::WEditFileArgs args;
    args.flags = editor::EditRichText;
    editor::WEditFile(args);
    settle();
    pt::key_click_now(control(child), k.key);
    settle();
    EXPECT_EQ(editor::editor_program_text(), "bold") << k.status_bar << ' ' << k.key.vk;
    EXPECT_TRUE(platform::rich_text_format_at(control(child), 1).bold);
    windows::WindowCloseChild(child);
    settle();
  }
}

// Font numbers 11 and 12 (faces 7 and 8) take the desktop's menu and status-bar fonts as the
// platform reports them, at the size asked for.
TEST_F(EditorView, FacesSevenAndEightAreTheDesktopsMenuAndStatusFonts) {
  pt::set_desktop_font(1, "Liberation Serif", 9);
  pt::set_desktop_font(2, "Liberation Mono", 8);
  for (const int number : {11, 12}) {
    editor::WEditFileArgs args;
    args.fontNumber = number;
    args.fontSize = 14;
    const int window = editor_window(args);
    std::string face;
    int points = 0;
    platform::desktop_font(number == 11 ? 1 : 2, face, points);
    EXPECT_EQ(face, number == 11 ? "Liberation Serif" : "Liberation Mono");
    EXPECT_EQ(record(window).faceIndex, number == 11 ? 7 : 8);
    EXPECT_EQ(record(window).faceName, face);
    EXPECT_EQ(platform::rich_text_font_face(control(window)), face) << number;
    EXPECT_EQ(platform::rich_text_format_at(control(window), 0).points, 14) << number;
    windows::WindowCloseChild(window);
    settle();
  }
  pt::set_desktop_font(1, "", 0);
  pt::set_desktop_font(2, "", 0);
}

// The lock panes show the lock keys' state at creation and when a lock key goes down (Caps
// Lock not in a read-only editor); where the window system tells no state they stay empty.
// Insert switches the insert pane; a read-only editor has none. Each lit pane reads whole.
TEST_F(EditorView, LockKeysShowTheirStateAndReadOnlyEditorsKeepInsert) {
  struct Case {
    std::uint32_t flags;
    int caps, num;  // the state the window system tells before the key (-1 none)
    int vk;
    int caps_after, num_after;
    std::string caps_pane, num_pane, insert_pane;
  };
  const std::vector<Case> cases{
      {0, -1, -1, 20, -1, -1, "", "", "\tINS"},                    // no state told: empty
      {0, -1, -1, 144, -1, -1, "", "", "\tINS"},
      {0, 0, 1, 20, 1, 1, "\tCAPS", "\tNUM", "\tINS"},             // Caps Lock goes on
      {0, 1, 1, 144, 1, 0, "\tCAPS", "", "\tINS"},                 // Num Lock goes off
      {0, 0, 0, 144, 1, 1, "", "\tNUM", "\tINS"},                  // only the key's own pane
      {0, 0, 0, kInsert, 1, 1, "", "", "\tOVR"},                   // Insert switches
      {editor::EditViewOnly, 1, 1, 20, 1, 1, "", "\tNUM", ""},     // read-only: no CAPS, no insert
      {editor::EditNoStatus, 1, 1, 20, 1, 1, "", "", ""},          // the bar left alone
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vk * 10 + k.caps);
    pt::pin_lock_keys(k.caps, k.num);
    const int window = editor_with(k.flags, "abc");
    const Handle bar = record(window).statusBar;
    pt::pin_lock_keys(k.caps_after, k.num_after);
    pt::key_click_now(control(window), {k.vk, {}});
    settle();
    EXPECT_EQ(platform::status_bar_text(bar, 2), k.caps_pane);
    EXPECT_EQ(platform::status_bar_text(bar, 3), k.num_pane);
    EXPECT_EQ(platform::status_bar_text(bar, 4), k.insert_pane);
    // Each lit indicator reads whole, not shortened to "...".
    for (const int pane : {2, 3, 4}) EXPECT_FALSE(platform::status_bar_text_elided(bar, pane)) << pane;
    windows::WindowCloseChild(window);
    settle();
  }
  pt::pin_lock_keys(-1, -1);
}

TEST_F(EditorView, PasteTakesRichTextOnlyInARichEditor) {
  const std::string rtf = "{\\rtf1\\ansi one {\\i two}\\par three}";
  struct Case {
    std::uint32_t flags;
    std::string type;  // what is offered besides the text
    std::string pasted;
    bool italic;
  };
  const std::vector<Case> cases{
      {editor::EditRichText, "text/rtf", "one two\r\nthree", true},
      {editor::EditRichText, "application/rtf", "one two\r\nthree", true},
      {editor::EditRichText, "text/html", "plain", false},  // pages are not taken
      {0, "text/rtf", "plain", false},                      // a plain editor pastes text
  };
  for (const Case& k : cases) {
    const int window = editor_with(k.flags, "[]");
    pt::ClipboardOffer offer;
    offer.text = "plain";
    const std::string bytes = k.type == "text/html" ? "<b>page</b>" : rtf;
    offer.data.push_back({k.type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    pt::clipboard_offer(offer);
    platform::rich_text_select(control(window), 1, 1);
    choose(window, c::paste);
    EXPECT_EQ(editor::editor_program_text(), "[" + k.pasted + "]") << k.flags << ' ' << k.type;
    EXPECT_EQ(platform::rich_text_format_at(control(window), 5).italic, k.italic) << k.type;
    // One undo step takes the whole paste back.
    if (k.flags != 0) {
      choose(window, c::undo);
      EXPECT_EQ(editor::editor_program_text(), "[]");
    }
    windows::WindowCloseChild(window);
    settle();
  }
}

TEST_F(EditorView, TheFontDialogSetsUnderlineColourAndTenths) {
  const int window = editor_with(editor::EditRichText, "abc def");
  const Handle text = control(window);
  editor::WEditFormatArgs red;
  red.ito = 3;
  red.iunderline = 1;
  red.icolour = 0x0000FF;
  editor::WEditFormatText(1, red);
  platform::rich_text_select(text, 0, 3);
  pt::FontDialogSeen seen;
  pt::respond_to_font_dialog([&](const pt::FontDialogSeen& s) {
    seen = s;
    pt::FontDialogAnswer a;
    a.font = s.font;
    a.font.tenths = 105;
    a.font.underline = false;
    a.font.colour = 0x008000;
    return a;
  });
  choose(window, c::font);
  // The dialog starts from the selection's effects and colour.
  EXPECT_TRUE(seen.font.underline);
  EXPECT_EQ(seen.font.colour, 0x0000FF);
  const platform::RichTextFormat f = platform::rich_text_paragraphs(text).at(0).runs.at(0).format;
  EXPECT_EQ(f.half_points, 21);
  EXPECT_FALSE(f.underline);
  EXPECT_EQ(f.colour, 0x008000);
  EXPECT_NE(platform::rich_text_format_at(text, 5).colour, 0x008000);
  windows::WindowCloseChild(window);
  settle();

  // Under EditNoUnderline a new underline is dropped; a whole underline can still go.
  struct Case {
    bool underlined_before;
    bool asked;
    bool after;
  };
  for (const Case& k : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    const int w = editor_with(editor::EditRichText | editor::EditNoUnderline, "abc");
    editor::WEditFormatArgs u;
    u.ito = 3;
    u.iunderline = k.underlined_before ? 1 : 0;
    editor::WEditFormatText(1, u);
    platform::rich_text_select(control(w), 0, 3);
    pt::respond_to_font_dialog([&](const pt::FontDialogSeen& s) {
      pt::FontDialogAnswer a;
      a.font = s.font;
      a.font.underline = k.asked;
      return a;
    });
    choose(w, c::font);
    EXPECT_EQ(platform::rich_text_format_at(control(w), 1).underline, k.after) << k.underlined_before << k.asked;
    windows::WindowCloseChild(w);
    settle();
  }
}

// With the editor's own painting and no colour ranges, selected text keeps the normal colours
// while selected tabs and line ends are highlighted.
TEST_F(EditorView, CustomPaintingHighlightsOnlySelectedTabsAndLineEnds) {
  const int window = editor_with(0, "ab\tcd\r\nxy");
  const Handle text = control(window);
  platform::rich_text_select(text, 0, 6);  // "ab\tcd" and its line end
  settle();
  const int highlight = pt::rich_text_highlight_colour(text);
  const auto highlighted = [&](int from, int to) { return highlight_share(text, from, to); };
  // The control's own painting highlights the selected letters.
  EXPECT_GT(highlighted(0, 2), 0.3);
  editor::EditorCustomPaintOn();
  EXPECT_EQ(record(window).customPaint, 1);
  EXPECT_TRUE(platform::rich_text_custom_paint(text));
  EXPECT_EQ(highlighted(0, 2), 0.0);
  EXPECT_GT(highlighted(2, 3), 0.9);
  // The line end: one blank's width after "cd".
  const platform::Rect end = pt::rich_text_caret_rect(text, 5);
  int width = 0, height = 0;
  const std::vector<int> pixels = pt::rich_text_view_pixels(text, width, height);
  EXPECT_EQ(pixels[static_cast<std::size_t>((end.y + end.height / 2) * width + end.x + 2)], highlight);
  // The unselected line shows no highlight.
  EXPECT_EQ(highlighted(7, 9), 0.0);
  // The colouring routine gives nothing.
  std::vector<platform::RichTextColourRange> ranges{{1, 2, 5}};
  editor::editor_colour_ranges(text, 1, 2, 200, u"ab\tcd", ranges);
  EXPECT_TRUE(ranges.empty());
}

TEST_F(EditorView, TheCaretPaneShowsTheSelectionsEnd) {
  const int window = editor_with(0, "ab\r\ncd\tef");
  const Handle bar = record(window).statusBar;
  struct Case {
    int anchor, caret;
    std::string pane;
  };
  const std::vector<Case> cases{
      {0, 0, "Line:1   Col:1"},
      {0, 5, "Line:2   Col:3"},  // a selection: its end, not its start
      {5, 0, "Line:2   Col:3"},  // selected backwards: still the end
      {3, 7, "Line:2   Col:5"},  // a tab counts one column
  };
  for (const Case& k : cases) {
    platform::rich_text_select(control(window), k.anchor, k.caret);
    editor::EditorCaretStatusUpdate(record(window));
    EXPECT_EQ(platform::status_bar_text(bar, 1), k.pane) << k.anchor << ' ' << k.caret;
  }
}

TEST_F(EditorView, AFormatOnAnEmptyRangeAtTheEndTakesTheTextInsertedThere) {
  (void)editor_with(editor::EditRichText, "head\r\n");
  editor::WEditFormatArgs blue;
  blue.ito = 11;
  blue.ibold = 1;
  blue.icolour = 0xFF0000;
  editor::WEditFormatText(7, blue);  // past the end: nothing yet to format
  editor::WEditPutTextPart("Title\r\n", 7);
  editor::EditorWindowRecord* r = editor::current_editor();
  ASSERT_NE(r, nullptr);
  const platform::RichTextFormat title = platform::rich_text_format_at(r->richEdit, 6);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.colour, 0xFF0000);
  EXPECT_FALSE(platform::rich_text_format_at(r->richEdit, 1).bold);
  // Only the next insertion there takes it.
  editor::WEditPutTextPart("x", 1);
  EXPECT_FALSE(platform::rich_text_format_at(r->richEdit, 0).bold);
}

}  // namespace

namespace {

// The whole text selected (Select All) paints every line in the selection colours, an empty
// line as one highlighted blank; one character short of it, the letters keep their colours.
TEST_F(EditorView, CustomPaintingOfAWhollySelectedText) {
  const int window = editor_with(0, "ab\tcd\r\n\r\nxy");
  const Handle text = control(window);
  editor::EditorCustomPaintOn();
  const int length = platform::rich_text_length(text);
  struct Case {
    const char* what;
    int from, to;  // -1: Select All from the menu
    bool letters;  // the letters highlighted
  };
  for (const Case& k : {Case{"Select All", -1, -1, true}, Case{"all but the last character", 0, length - 1, false}}) {
    if (k.from < 0) choose(window, c::select_all);
    else platform::rich_text_select(text, k.from, k.to);
    settle();
    EXPECT_EQ(highlight_share(text, 0, 2) > 0.3, k.letters) << k.what;
    EXPECT_EQ(highlight_share(text, 7, 9) > 0.3, k.letters) << k.what;
    EXPECT_GT(highlight_share(text, 2, 3), 0.9) << k.what << ": the tab";
    // The empty line: a blank at its start.
    const platform::Rect empty = pt::rich_text_caret_rect(text, 6);
    int width = 0, height = 0;
    const std::vector<int> pixels = pt::rich_text_view_pixels(text, width, height);
    EXPECT_EQ(pixels[static_cast<std::size_t>((empty.y + empty.height / 2) * width + empty.x + 2)],
              pt::rich_text_highlight_colour(text))
        << k.what;
  }
}

// Ctrl and the wheel zoom an editable text: the first shown line stays, and the own painting
// draws runs and highlights where the zoomed layout puts the characters, at its line height.
TEST_F(EditorView, CtrlWheelZoomsAndTheOwnPaintingFollows) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "ab\tcd\r\n";
  const int window = editor_with(0, lines);
  const Handle text = control(window);
  editor::EditorCustomPaintOn();
  platform::rich_text_scroll(text, 20, 0);
  settle();
  const int first = platform::rich_text_first_visible_line(text);
  ASSERT_GT(first, 0);
  const int start = platform::rich_text_line_start(text, first);
  const int height = pt::rich_text_caret_rect(text, start).height;
  platform::rich_text_select(text, start + 2, start + 3);  // the line's tab
  settle();
  ASSERT_EQ(platform::rich_text_first_visible_line(text), first);
  const auto zoom = [&](int notches) {
    pt::wheel(text, 50, 20, notches, {true, false, false});
    settle();
    EXPECT_EQ(platform::rich_text_first_visible_line(text), first) << notches;
    EXPECT_GT(highlight_share(text, start + 2, start + 3), 0.9) << notches;
    EXPECT_EQ(highlight_share(text, start, start + 2), 0.0) << notches;
    EXPECT_GT(painted(text, start, start + 2).size(), 1U) << notches << ": the letters drawn there";
    return pt::rich_text_caret_rect(text, start).height;
  };
  EXPECT_GE(zoom(3), height * 5 / 4);
  EXPECT_EQ(zoom(-3), height);
  EXPECT_LE(zoom(-3), height * 4 / 5);
}

// A line longer than the line buffer is painted as far as the buffer holds it.
TEST_F(EditorView, CustomPaintingCutsALongLineAtItsBuffer) {
  const int window = editor_with(0, std::string(33000, 'M'));
  const Handle text = control(window);
  editor::EditorCustomPaintOn();
  platform::rich_text_select(text, 33000, 33000);
  platform::rich_text_show_caret(text);
  platform::rich_text_select(text, 32762, 32758);
  platform::rich_text_show_caret(text);
  settle();
  ASSERT_GT(painted(text, 32758, 32766).size(), 1U) << "letters before the cut";
  EXPECT_EQ(painted(text, 32767, 32775).size(), 1U) << "nothing after it";
}

}  // namespace

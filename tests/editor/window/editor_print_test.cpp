// Printing an editor's text: the set-ups' values by code, the Print command onto the PDF printer
// (pages, header and footer read back), an empty text, the failures that end a job, and the
// printer names the hardcopy layer reads.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "command_output.h"
#include "editor/commands.h"
#include "editor/find.h"
#include "editor/operations.h"
#include "editor/print.h"
#include "editor/text_routines.h"
#include "editor_fixture.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "platform/dialog_widgets.h"
#include "platform/find_dialog.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_menus.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "services/fixed_text.h"
#include "scratch_files.h"
#include "screen_boxes.h"
#include "test_printers.h"
#include "windows/event_queue.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace {

namespace pt = platform::testing;
using editor_test::EditorWindow;

class EditorPrint : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    pt::set_printers({test_printers::test_printer("Recorder"), pdf_printer()});
    pt::printer_log().clear();
    hardcopy::page_setup_template_hidden() = true;
    editor::editor_print_reset();
  }
  void TearDown() override {
    pt::restore_printers();
    hardcopy::page_setup_template_hidden() = false;
    editor::editor_print_reset();
    EditorWindow::TearDown();
  }
  static platform::PrinterInfo pdf_printer() {
    platform::PrinterInfo p = test_printers::test_printer("PDF", false);
    p.pdf = true;
    return p;
  }
  int editor_with(std::string_view text) {
    editor::WEditFileArgs args;
    args.flags = 0;
    const int window = editor_window(args);
    if (!text.empty()) editor::WEditPutText(text);
    settle();
    return window;
  }
  // Lines "Line 001" ... of the given count, CR LF between them.
  static std::string numbered_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
      char line[16];
      std::snprintf(line, sizeof line, "Line %03d", n);
      if (n > 1) text += "\r\n";
      text += line;
    }
    return text;
  }
  static std::vector<std::string> log_lines_starting(std::string_view head) {
    std::vector<std::string> out;
    for (const std::string& l : pt::printer_log())
      if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
  }
  static std::string last_box() {
    const auto& seen = pt::message_boxes_seen();
    return seen.empty() ? std::string() : seen.back().title + "|" + seen.back().text;
  }
  // Set-up s on the printer, an inch of margin all round and the header and footer modes.
  static void set_up(int s, const std::string& printer, int header, int footer) {
    editor::EditorPrintSetupInit();
    editor::editor_print_setup(s).record.printer = printer;
    for (const int code : {34, 35, 36, 37}) editor::EditorPrintSetupSet(code, 72, s);
    editor::EditorPrintSetupSet(42, header, s);
    editor::EditorPrintSetupSet(43, footer, s);
  }
};

TEST_F(EditorPrint, SetUpValuesByCodeInPoints) {
  editor::EditorPrintSetupInit();
  editor::editor_print_setup(0).record.unit_flag = 4;
  editor::EditorPrintSetupSet(34, 36, 0);
  EXPECT_EQ(editor::editor_print_setup(0).record.left, 500);
  int v = -1;
  editor::EditorPrintSetupGet(3, v, 0);
  EXPECT_EQ(v, 36);
  // Units switched to millimetres and back by the dialog (cancelled): 1000 -> 2540 -> 999.
  editor::editor_print_setup(0).record.top = 1000;
  pt::respond_to_page_setup([](const platform::PageSetup&) { return pt::PageSetupAnswer{true, {}}; });
  int result = 0;
  editor::EditorPrintSetupDialog(2, 0, result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(editor::editor_print_setup(0).record.top, 2540);
  pt::respond_to_page_setup([](const platform::PageSetup&) { return pt::PageSetupAnswer{true, {}}; });
  editor::EditorPrintSetupDialog(0, 0, result);
  EXPECT_EQ(editor::editor_print_setup(0).record.top, 999);
  // Values no paper has stop at the end of the number range through both conversions.
  editor::EditorPrintSetupSet(2, INT_MIN, 0);
  EXPECT_EQ(editor::editor_print_setup(0).record.bottom, INT_MAX);
  editor::EditorPrintSetupSet(35, INT_MAX, 0);
  EXPECT_EQ(editor::editor_print_setup(0).record.top, INT_MAX);
  pt::respond_to_page_setup([](const platform::PageSetup&) { return pt::PageSetupAnswer{true, {}}; });
  editor::EditorPrintSetupDialog(2, 0, result);
  EXPECT_EQ(editor::editor_print_setup(0).record.top, INT_MAX);
  EXPECT_EQ(editor::editor_print_setup(0).record.bottom, INT_MAX);
  // Modes only 0-3; unknown codes leave the result alone; orientation swaps the paper.
  struct Case {
    int code, value, read;
  };
  const int paper_x = editor::editor_print_setup(1).record.paper_x;
  for (const Case c : {Case{42, 2, 2}, Case{42, 4, 2}, Case{43, 3, 3}, Case{43, -1, 3}, Case{41, 7, 7},
                       Case{5, 1, 1}, Case{5, 9, 1}, Case{5, 0, 0}, Case{38, 3, 3}}) {
    editor::EditorPrintSetupSet(c.code, c.value, 1);
    int read = -5;
    editor::EditorPrintSetupGet(c.code, read, 1);
    EXPECT_EQ(read, c.read) << c.code << " " << c.value;
  }
  editor::EditorPrintSetupSet(5, 1, 1);
  EXPECT_EQ(editor::editor_print_setup(1).record.paper_y, paper_x);
  int untouched = -5;
  editor::EditorPrintSetupGet(99, untouched, 1);
  EXPECT_EQ(untouched, -5);
}

TEST_F(EditorPrint, PrintCommandPutsThreePagesWithHeaderAndFooterIntoThePdf) {
  // How many lines a page takes, from a print on the recording printer.
  const int window = editor_with(numbered_lines(200));
  set_up(0, "Recorder", 0, 0);
  int status = -1;
  editor::EditorPrintRange(-1, 0, status, {}, {});
  ASSERT_EQ(status, 0);
  const std::vector<std::string> pages = log_lines_starting("richtext ");
  ASSERT_GE(pages.size(), 2U);
  int from = 0, next = 0;
  ASSERT_EQ(std::sscanf(pages.front().c_str(), "richtext %d %d", &from, &next), 2);
  const int per_page = next / 9;  // "Line nnn" and its line end
  ASSERT_GT(per_page, 3);
  const int lines = per_page * 2 + per_page / 2;

  editor::WEditPutText(numbered_lines(lines));
  record(window).fileName = "notes.txt";
  set_up(1, "PDF", 1, 1);
  pt::respond_to_page_setup([](const platform::PageSetup& shown) { return pt::PageSetupAnswer{false, shown}; });
  const std::string pdf = path("notes.pdf");
  pt::answer_file_dialog(pdf);
  windows::event_queue().pending = windows::PendingEvent{};
  pt::click_menu_item(windows::window_slot(window).frame, editor::command::print);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  EXPECT_TRUE(windows::event_queue().pending.posted);  // printed: the program hears of it
  // The PDF printer's file prompt belongs to the editor that prints.
  ASSERT_FALSE(pt::file_dialogs_seen().empty());
  EXPECT_EQ(pt::file_dialogs_seen().back().title, "Print to PDF");
  EXPECT_EQ(pt::file_dialogs_seen().back().owner, windows::window_slot(window).frame);

  std::string info;
  for (const char ch : test_support::command_output("pdfinfo '" + pdf + "'"))
    if (ch != ' ' || info.empty() || info.back() != ' ') info += ch;
  EXPECT_NE(info.find("Pages: 3\n"), std::string::npos) << info;
  const std::string text = test_support::command_output("pdftotext -layout '" + pdf + "' -");
  // Page by page: the file name above, the lines in order, the page number below.
  std::vector<std::string> page_texts;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t ff = text.find('\f', at);
    page_texts.push_back(text.substr(at, ff == std::string::npos ? std::string::npos : ff - at));
    if (ff == std::string::npos) break;
    at = ff + 1;
  }
  ASSERT_GE(page_texts.size(), 3U) << text;
  std::size_t previous = 0;
  for (int n = 1; n <= lines; ++n) {
    char line[16];
    std::snprintf(line, sizeof line, "Line %03d", n);
    const std::size_t found = text.find(line);
    ASSERT_NE(found, std::string::npos) << line;
    EXPECT_GE(found, previous) << line;
    previous = found;
  }
  for (int p = 0; p < 3; ++p) {
    const std::string& page = page_texts[static_cast<std::size_t>(p)];
    const std::size_t header = page.find("notes.txt");
    const std::size_t first = page.find("Line ");
    ASSERT_NE(header, std::string::npos) << page;
    ASSERT_NE(first, std::string::npos) << page;
    EXPECT_LT(header, first) << page;
    // The footer: the page number alone on the page's last line.
    std::string last = page.substr(0, page.find_last_not_of("\n ") + 1);
    last = last.substr(last.find_last_of('\n') + 1);
    EXPECT_EQ(last.substr(last.find_first_not_of(' ')), std::to_string(p + 1)) << page;
  }
}

TEST_F(EditorPrint, EmptyTextStartsAndEndsADocumentWithoutAPage) {
  editor_with({});
  set_up(0, "Recorder", 1, 1);
  int status = -1;
  editor::EditorPrintRange(5, 5, status, {}, "Empty");
  EXPECT_EQ(status, 0);
  ASSERT_EQ(pt::printer_log().size(), 2U);
  EXPECT_EQ(pt::printer_log()[0].rfind("begin Recorder", 0), 0U);
  EXPECT_NE(pt::printer_log()[0].find("title=Empty"), std::string::npos);
  EXPECT_EQ(pt::printer_log()[1], "end");
}

TEST_F(EditorPrint, RangeOfProgramPositionsPrintsOnlyThoseCharacters) {
  // External positions count a line end twice: 10 .. 20 is "Line 002\r\n" of the control's 9 .. 18.
  editor_with(numbered_lines(5));
  set_up(0, "Recorder", 0, 0);
  int status = -1;
  editor::EditorPrintRange(10, 20, status, {}, {});
  EXPECT_EQ(status, 0);
  const std::vector<std::string> pages = log_lines_starting("richtext ");
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(pages.front().rfind("richtext 9 18 ", 0), 0U) << pages.front();
}

TEST_F(EditorPrint, LongTextPrintsToItsLastCharacter) {
  // Long enough that the layout would otherwise be made a part at a time.
  const int window = editor_with(numbered_lines(5000));
  set_up(0, "Recorder", 0, 0);
  int status = -1;
  editor::EditorPrintRange(-1, 0, status, {}, {});
  EXPECT_EQ(status, 0);
  const std::vector<std::string> pages = log_lines_starting("richtext ");
  ASSERT_GT(pages.size(), 20U);
  int from = 0, next = 0;
  ASSERT_EQ(std::sscanf(pages.back().c_str(), "richtext %d %d", &from, &next), 2);
  EXPECT_EQ(next, platform::rich_text_length(record(window).richEdit));
}

TEST_F(EditorPrint, FailuresEndTheJobWithResultZeroAndTheBox) {
  struct Case {
    const char* name;
    int top, bottom;  // margins in points
    pt::PrintFailure failure;
    bool begins;      // the log shows the job's start
  };
  const Case cases[] = {
      {"margins leave no room", 400, 400, pt::PrintFailure::none, true},
      {"room for no line", 72, 792 - 72 - 2, pt::PrintFailure::none, true},
      {"start fails", 72, 72, pt::PrintFailure::begin, false},
      {"end fails", 72, 72, pt::PrintFailure::end, true},
  };
  const int window = editor_with(numbered_lines(30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor::editor_print_reset();
    pt::printer_log().clear();
    set_up(1, "Recorder", 0, 1);
    editor::EditorPrintSetupSet(35, c.top, 1);
    editor::EditorPrintSetupSet(37, c.bottom, 1);
    pt::fail_printer_at("Recorder", c.failure);
    pt::respond_to_page_setup([](const platform::PageSetup& shown) { return pt::PageSetupAnswer{false, shown}; });
    pt::answer_message_box(1);
    const std::size_t boxes = pt::message_boxes_seen().size();
    const int printed = editor::EditorPrint(windows::window_slot(window).frame, record(window), 0, 1, 0, 0, {}, {});
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
    EXPECT_EQ(last_box(), "Print Error|Unable to print text");
    EXPECT_EQ(!pt::printer_log().empty() && pt::printer_log().front().rfind("begin", 0) == 0, c.begins);
    // Never more than the first page: a page that takes nothing is not printed again.
    EXPECT_LE(log_lines_starting("page").size(), 1U);
    pt::fail_printer_at("Recorder", pt::PrintFailure::none);
  }
  // Set-up 0 fails quietly with status 1.
  editor::editor_print_reset();
  set_up(0, "Recorder", 0, 0);
  pt::fail_printer_at("Recorder", pt::PrintFailure::begin);
  const std::size_t boxes = pt::message_boxes_seen().size();
  int status = -1;
  editor::EditorPrintRange(-1, 0, status, {}, {});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
}

TEST_F(EditorPrint, AnEditorsBoxesAndPageSetupBelongToItsFindDialogOrFrame) {
  // Each action shows one box of the editor.
  struct Case {
    const char* name;
    int answer;
    std::function<void(int window)> show;
  };
  const auto frame_of = [](int window) { return windows::window_slot(window).frame; };
  const Case cases[] = {
      {"End of text reached", 1,
       [](int window) {
         int status = 0;
         editor::EditorFindTextSet(1, status, "missing");
         (void)editor::EditorFindNext(record(window), 1);
       }},
      {"save prompt", 7,
       [](int window) {
         editor::EditorModifiedSet(0, 1);
         editor::editor_command(record(window), editor::command::new_file);
       }},
      {"Unable to print text", 1,
       [frame_of](int window) {
         set_up(1, "Recorder", 0, 0);
         pt::fail_printer_at("Recorder", pt::PrintFailure::begin);
         pt::respond_to_page_setup([](const platform::PageSetup& shown) { return pt::PageSetupAnswer{false, shown}; });
         (void)editor::EditorPrint(frame_of(window), record(window), 0, 1, 0, 0, {}, {});
         pt::fail_printer_at("Recorder", pt::PrintFailure::none);
         EXPECT_EQ(pt::page_setup_owner_seen(), frame_of(window));
       }},
      {"open error", 1,
       [this, frame_of](int window) {
         record(window).fileName = path("missing/file.txt");
         (void)editor::EditorFileOpen(frame_of(window), 0);
       }},
      {"save error", 1,
       [this, frame_of](int window) {
         record(window).fileName = path("missing/file.txt");
         (void)editor::EditorFileSave(frame_of(window), 0);
       }},
  };
  const int window = editor_with("text");
  for (const bool find_open : {true, false}) {
    if (find_open) {
      editor::editor_find_dialog_open(record(window), false);
      settle();
    }
    const platform::Handle find = pt::find_dialog_of(frame_of(window));
    ASSERT_EQ(find != platform::Handle::none, find_open);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (find_open ? ", Find open" : ""));
      pt::answer_message_box(c.answer);
      const std::size_t boxes = pt::message_boxes_seen().size();
      c.show(window);
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
      EXPECT_EQ(pt::message_boxes_seen().back().owner, find_open ? find : frame_of(window));
    }
    if (find_open) {
      ASSERT_TRUE(pt::find_dialog_press(find, {}, platform::FindAction::closed));
      settle();
    }
  }
  // The toolkit's own Page Setup dialog, where its template is there, belongs to the editor too:
  // Control+P shows it above the editor's frame, not above the main window, which had the focus
  // before the editor; its Cancel leaves the editor active.
  hardcopy::page_setup_template_hidden() = false;
  platform::Handle page_setup_owner = platform::Handle::none;
  platform::Handle page_setup_above = platform::Handle::none;
  pt::respond_to_toolkit_dialog(32010, [&](const pt::ToolkitDialogSeen& seen) {
    page_setup_owner = platform::dialog_owner(seen.dialog);
    page_setup_above = platform::dialog_transient_for(seen.dialog);
    return std::vector<pt::FieldInput>{pt::click(2)};
  });
  platform::activate_frame(frame_of(window));
  platform::focus_client(control(window));
  settle();
  const std::size_t shown = pt::toolkit_dialogs_seen().size();
  pt::key_click(control(window), {'P', {true, false, false}});
  settle();
  ASSERT_EQ(pt::toolkit_dialogs_seen().size(), shown + 1);
  EXPECT_EQ(page_setup_owner, frame_of(window));
  EXPECT_EQ(page_setup_above, frame_of(window));
  EXPECT_EQ(platform::active_frame(), frame_of(window));
  // Once the editor printed through it, the set-up's own dialog asked for by the program from
  // the main window is kept above the main window, not above that editor.
  pt::answer_toolkit_dialog(32010, {pt::click(1)});
  pt::key_click(control(window), {'P', {true, false, false}});
  settle();
  ASSERT_EQ(pt::toolkit_dialogs_seen().size(), shown + 2);
  platform::activate_frame(windows::window_slot(0).frame);
  platform::focus_client(windows::window_slot(0).client);
  settle();
  pt::respond_to_toolkit_dialog(32010, [&](const pt::ToolkitDialogSeen& seen) {
    page_setup_above = platform::dialog_transient_for(seen.dialog);
    return std::vector<pt::FieldInput>{pt::click(2)};
  });
  int result = 0;
  editor::EditorPrintSetupDialog(0, 1, result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(page_setup_above, windows::window_slot(0).frame);
  hardcopy::page_setup_template_hidden() = true;
  // A box of the main window keeps the usual owner.
  windows::WindowFocusActivate(windows::window_slot(0).frame);
  settle();
  pt::answer_message_box(1);
  windows::WMessageBox(0, windows::box_icon::information, 1, "Main", "Main");
  EXPECT_EQ(pt::message_boxes_seen().back().owner, windows::window_slot(0).frame);
}

// Control+P's Page Setup comes up on the editor's frame, wherever the editor lies: not at the
// main window, which the toolkit counts as active because an editor's frame never becomes so.
TEST_F(EditorPrint, PageSetupComesUpOnTheEditorAwayFromTheMainWindow) {
  hardcopy::page_setup_template_hidden() = false;
  const int window = editor_with("text");
  const platform::Handle frame = windows::window_slot(window).frame;
  // A screen large enough to hold the editor where it is moved: a dialog is kept within the
  // screen, and the test asks where it comes up, not how it is kept there.
  const screen_boxes::FakedScreen large({0, 0, 4000, 3000}, {0, 0, 4000, 3000});
  const platform::Rect main = platform::client_screen_rect(windows::window_slot(0).frame);
  platform::move_frame(frame, main.x + main.width + 100, main.y + main.height + 100);
  platform::activate_frame(frame);
  platform::rich_text_focus(control(window));
  settle();
  const platform::Rect editor = platform::client_screen_rect(frame);
  ASSERT_GT(editor.x, main.x + main.width);
  platform::Rect shown{};
  pt::respond_to_toolkit_dialog(32010, [&](const pt::ToolkitDialogSeen& seen) {
    shown = platform::window_rect(seen.dialog);
    return std::vector<pt::FieldInput>{pt::click(2)};
  });
  pt::key_click(control(window), {'P', {true, false, false}});
  settle();
  const auto inside = [](platform::Point p, const platform::Rect& r) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
  };
  EXPECT_TRUE(inside({shown.x, shown.y}, editor))
      << "Page Setup at " << shown.x << "," << shown.y << "; the editor's client at " << editor.x << "," << editor.y
      << " " << editor.width << "x" << editor.height << "; the main window's at " << main.x << "," << main.y;
}

// A file named in the print dialog's PDF output (Page Setup's Printer...) takes the pages of
// the print that Page Setup's OK starts, with no second dialog asking for a file, and of that
// print only: the next print's Page Setup OK meets the save dialog, started from that file, and
// the file stays as it is until the overwrite question is answered yes. A printer chosen there
// again prints on it.
TEST_F(EditorPrint, AFileNamedInThePrintDialogTakesThePagesOfThatPrintOnly) {
  hardcopy::page_setup_template_hidden() = false;
  const int window = editor_with("First line\r\nSecond line");
  record(window).fileName = "notes.txt";
  set_up(1, "Recorder", 0, 0);
  const std::string pdf = path("named.pdf");
  const std::size_t file_dialogs = pt::file_dialogs_seen().size();
  const auto print = [&] {
    pt::click_menu_item(windows::window_slot(window).frame, editor::command::print);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  };
  test_printers::page_setup_through_print_dialog(test_printers::output_file_named(pdf));
  print();
  EXPECT_EQ(pt::file_dialogs_seen().size(), file_dialogs);
  const auto text = [&] { return test_support::command_output("pdftotext '" + pdf + "' -"); };
  EXPECT_NE(text().find("First line"), std::string::npos) << text();
  EXPECT_NE(text().find("Second line"), std::string::npos) << text();
  EXPECT_EQ(editor::editor_print_setup(1).record.output_file, "");

  const std::string kept = "the user's own named.pdf";
  std::ofstream(pdf, std::ios::binary | std::ios::trunc) << kept;
  const auto contents = [&] { return fundara_test::file_contents(pdf); };
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replacing agreed" : "replacing refused");
    pt::answer_toolkit_dialog(32010, {pt::click(1)});
    const auto asked = test_printers::save_with_the_name_shown(replace, [&] { EXPECT_EQ(contents(), kept); });
    print();
    ASSERT_FALSE(asked->dialogs.empty());
    EXPECT_TRUE(test_printers::started_from(asked->dialogs[0], pdf)) << asked->dialogs[0].folder << " " << asked->dialogs[0].name;
    EXPECT_EQ(asked->questions, std::vector<std::string>{"named.pdf already exists.\nDo you want to replace it?"});
    if (replace) {
      EXPECT_NE(text().find("Second line"), std::string::npos) << text();
    } else {
      EXPECT_EQ(contents(), kept);
    }
  }

  std::remove(pdf.c_str());
  pt::printer_log().clear();
  test_printers::page_setup_through_print_dialog(test_printers::printer_chosen("Recorder"));
  print();
  EXPECT_FALSE(std::ifstream(pdf).good());
  const std::vector<std::string> begun = log_lines_starting("begin ");
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].rfind("begin Recorder ", 0), 0u) << begun[0];
  EXPECT_NE(begun[0].find(" file= "), std::string::npos) << begun[0];
}

TEST_F(EditorPrint, HardcopyDeviceNameReadsTheSetUpsPrinters) {
  // Asked before any print: the set-ups start on the default printer.
  services::FixedText<40> name{};
  hardcopy::HardcopyDeviceName(7, name);
  EXPECT_EQ(name.trimmed(), "Recorder");
  editor::editor_print_setup(1).record.printer = "PDF";
  hardcopy::HardcopyDeviceName(8, name);
  EXPECT_EQ(name.trimmed(), "PDF");
  hardcopy::HardcopyDeviceName(7, name);
  EXPECT_EQ(name.trimmed(), "Recorder");
}

}  // namespace

// The results page after a real run: the copy is the picture form pixel for pixel, the print
// sends one page of charts, the printer form fills a report's first page; and the window's
// guards: no results, a run stopped midway, closed window, stale chart items, nothing selected,
// a new project.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/grid_print.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"
#include "hardcopy/image_print.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "model/maker_notice.h"
#include "pdf_reading.h"
#include "results/output_grid.h"
#include "results/rows.h"
#include "printer_choices.h"
#include "results_window_fixture.h"
#include "recording_driver.h"
#include "screen_boxes.h"
#include "text_boxes.h"
#include "run_test_support.h"
#include "screen_pieces.h"
#include "test_printers.h"
#include "event_driving.h"
#include "windows/window_ops.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/settings.h"

namespace results_window_test {
namespace {

using platform::testing::click;

constexpr std::string_view kNothingSelected = "At least one pile shall be selected for results plot.";
constexpr int kMarginPoints = 30;
constexpr int kDpi = 600;

// The numbers of a log line after its keyword.
std::vector<double> numbers_of(std::string_view line) {
  std::vector<double> out;
  std::size_t at = line.find(' ');
  while (at != std::string_view::npos && at < line.size()) {
    const std::size_t begin = at + 1;
    if (begin >= line.size() || line[begin] == '|') break;
    double v = 0.0;
    const auto [end, error] = std::from_chars(line.data() + begin, line.data() + line.size(), v);
    if (error != std::errc{}) break;
    out.push_back(v);
    at = static_cast<std::size_t>(end - line.data());
  }
  return out;
}

class ResultsPage : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    platform::testing::set_printers({test_printers::a4_recorder()});
    platform::testing::printer_log().clear();
    test_printers::forget_printer_choices();
  }
  void TearDown() override {
    platform::testing::restore_printers();
    ResultsWindow::TearDown();
  }
  static void command(int id) { views_test::dispatch_one(windows::kind::command, id); }
  // Print Report's job as the report runs it: page 1 from the results window's printer form,
  // then a page of its own. The form's answer.
  // The names the program gives the page: its own and the project file's.
  static results::OutputNames names() {
    return {views_test::state().current_project_file, model::kProductName, model::kNoticeLine};
  }
  static int print_report() {
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HP");
    for (const int margin : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(margin, kMarginPoints);
    hardcopy::IGrHardcopy(std::nullopt, "Report");
    const int drawn = results::UPDATEOUTPUTWINDOWHARDCOPY(project(), names()) ? 1 : 0;
    hardcopy::IGrEndPage();
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::TextOutput(0.5f, 0.5f, "Report page two");
    hardcopy::IGrEndPage();
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("P");
    return drawn;
  }
  // The page on the screens of the test below, in a unit system.
  void expect_page_readable(int units);
  // A marker on the clipboard that only a put replaces.
  static void mark_clipboard() {
    const std::vector<int> one{0x123456};
    ASSERT_TRUE(platform::clipboard_put_image(1, 1, one));
  }
};

// Copy puts the page on the clipboard as 1800 x 1250 pixels, exactly what the picture form
// draws into a memory bitmap of that size; the shown flags stay as they were although the list
// differs from them.
TEST_F(ResultsPage, CopyIsThePictureFormPixelForPixel) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  project().PLOTSETTINGS.SECTIONSHOWN[2] = 0;  // the list still has both
  command(40074);
  const Picture copied = clipboard_picture();
  EXPECT_EQ(copied.width, 1800);
  EXPECT_EQ(copied.height, 1250);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[2], 0);
  const Picture drawn = picture_form();
  ASSERT_EQ(drawn.pixels.size(), copied.pixels.size());
  EXPECT_TRUE(drawn.pixels == copied.pixels);
  // The page is not blank: charts and header lines are drawn.
  int dark = 0;
  for (const int p : copied.pixels) dark += (p & 0xFFFFFF) == 0 ? 1 : 0;
  EXPECT_GT(dark, 1000);
}

// An item outside the standard's list (0, negative, one from another standard) is charted as
// item 1; the stored item stays.
TEST_F(ResultsPage, StaleChartItemsAreChartedAsItemOne) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  auto& items = project().PLOTSETTINGS.CHARTITEMOTHERS;
  items[1] = 1;
  const Picture item_one = picture_form();
  items[1] = 3;
  const Picture item_three = picture_form();
  EXPECT_FALSE(item_one.pixels == item_three.pixels);
  for (const std::int32_t stale : {0, -4, 13, 2000000}) {
    SCOPED_TRACE(stale);
    items[1] = stale;
    EXPECT_TRUE(picture_form().pixels == item_one.pixels);
    EXPECT_EQ(items[1], stale);
  }
}

// Nothing chosen in the list: copy and print show the message and touch neither the clipboard
// nor the printer; a redraw shows it too and leaves every shown flag at 0.
TEST_F(ResultsPage, NothingSelectedShowsTheMessageOnly) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  mark_clipboard();
  const std::size_t before = boxes_before();
  for (int i = 0; i < 3; ++i) platform::testing::answer_message_box(1);
  choose_sections({0, 0});
  command(40074);
  command(40170);
  const auto boxes = boxes_since(before);
  // The redraw of the list's change and the two commands.
  ASSERT_EQ(boxes.size(), 3u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, kNothingSelected);
    EXPECT_EQ(box.title, "Fundara");
    EXPECT_EQ(box.icon, 4);
  }
  const Picture kept = clipboard_picture();
  EXPECT_EQ(kept.width, 1);
  EXPECT_EQ(kept.pixels, std::vector<int>{0x123456});
  EXPECT_TRUE(platform::testing::printer_log().empty());
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[1], 0);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[2], 0);
}

// Print Current Plot: the page set-up, then one page under the job title with the charts and no
// header lines; Cancel prints nothing.
TEST_F(ResultsPage, PrintSendsOnePageOfChartsOrNothingOnCancel) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(2)});
  command(40170);
  EXPECT_TRUE(platform::testing::printer_log().empty());

  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  command(40170);
  const auto& log = platform::testing::printer_log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("title=Fundara Design Results"), std::string::npos) << log.front();
  int pages = 1;
  int texts = 0;
  bool program_line = false;
  for (const std::string& l : log) {
    if (l == "page") ++pages;
    if (l.starts_with("text ")) ++texts;
    if (l.find("Fundara Analysis Results") != std::string::npos || l.find("Axial pile analysis") != std::string::npos)
      program_line = true;
  }
  EXPECT_EQ(pages, 1);
  EXPECT_FALSE(program_line);
  EXPECT_GT(texts, 10);  // the charts' titles, scales and legend
}

// Printed into a PDF file (no printer installed): one page, inside its 30-point margins the
// charts' axis titles, "Pile ID" and "Design Code:" within 0.1 to 0.95 of the page, and none of
// the screen page's header lines.
TEST_F(ResultsPage, PrintIntoAPdfHoldsTheChartsWithinThePageArea) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const std::string pdf = at("page.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  platform::testing::answer_file_dialog(pdf);
  command(40170);
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "1\n") << info;
  EXPECT_NE(info.find("Fundara Design Results"), std::string::npos) << info;
  // The scratch environment's PATH holds none of the system's programs.
  const std::string html = test_support::command_output("PATH=/usr/bin:/bin pdftotext -bbox '" + pdf + "' -");
  // The page's size and each word's box, in points from the top left.
  const auto number = [](const std::string& text, const std::string& name, std::size_t from) {
    const std::size_t at = text.find(name + "=\"", from);
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + name.size() + 2));
  };
  const double page_width = number(html, "width", html.find("<page"));
  const double page_height = number(html, "height", html.find("<page"));
  ASSERT_GT(page_width, 0.0);
  const double margin = 30.0;
  const double inner_width = page_width - 2 * margin, inner_height = page_height - 2 * margin;
  std::vector<std::string> words;
  bool inside = true;
  for (std::size_t at = html.find("<word"); at != std::string::npos; at = html.find("<word", at + 1)) {
    const std::size_t open = html.find('>', at), close = html.find("</word>", at);
    const std::string word = html.substr(open + 1, close - open - 1);
    words.push_back(word);
    if (word != "Pile" && word != "ID" && word != "Design" && word != "Code:" && word != "(kN)") continue;
    // Fractions of the area inside the margins, y upwards.
    const double x = (number(html, "xMin", at) - margin) / inner_width;
    const double y = 1.0 - (number(html, "yMax", at) - margin) / inner_height;
    inside = inside && x >= 0.1 && x <= 0.95 && y >= 0.1 && y <= 0.95;
  }
  EXPECT_TRUE(inside) << html;
  std::string all;
  for (const std::string& w : words) all += w + " ";
  for (const std::string_view title : {"Pile ID", "Design Code:", "(kN)"})
    EXPECT_NE(all.find(title), std::string::npos) << title << " in " << all;
  for (const std::string_view header : {"Fundara Analysis Results", "Axial pile analysis"})
    EXPECT_EQ(all.find(header), std::string::npos) << header;
}

// Print Current Results Table prints the grid across the page with its labels, the project
// file's name in the header and the job under the table's title; Cancel prints nothing. A print
// into a file never goes over the project file, whose name the header carries.
TEST_F(ResultsPage, TheResultsTablePrintsWithItsLabelsAndNeverOverTheProject) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const auto logged = [](std::string_view text) {
    for (const std::string& l : platform::testing::printer_log())
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  platform::testing::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {click(2)});
  command(40171);
  EXPECT_TRUE(platform::testing::printer_log().empty());

  platform::testing::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {click(1)});
  command(40171);
  ASSERT_FALSE(platform::testing::printer_log().empty());
  EXPECT_TRUE(logged("title=Tabulated results for the selected pile")) << platform::testing::printer_log().front();
  const results::OutputGrid grid = results::output_grid(project(), results::selected_section(project()));
  for (const std::string& label : grid.labels) EXPECT_TRUE(logged(label)) << label;
  EXPECT_TRUE(logged(path_));

  std::ifstream before_file(path_, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(before_file)), std::istreambuf_iterator<char>());
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::print_to_file, 1, 0);
  platform::testing::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {click(1)});
  command(40171);
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::print_to_file, 0, 0);
  std::ifstream after_file(path_, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(after_file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
}

// In English units the results table prints over two pages across into a PDF file; page 2's
// rows begin with the depths page 1's rows begin with, in the same order.
TEST_F(ResultsPage, TheResultsTableOverTwoPagesAcrossCarriesTheDepthsOnBoth) {
  run_project(model::kUnitsEnglish);
  open_window();
  ASSERT_TRUE(results::output_window_open());
  const std::string pdf = at("table.pdf");
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {click(1)});
  platform::testing::answer_file_dialog(pdf);
  command(40171);
  ASSERT_EQ(test_support::pdf_pages(pdf), 2);

  std::vector<std::string> depths;
  const results::OutputGrid grid = results::output_grid(project(), results::selected_section(project()));
  for (const std::vector<std::string>& row : grid.cells()) depths.push_back(row.front());
  // The first word of each line that is a depth, page by page.
  const auto leading_depths = [&](int page) {
    const std::string k = std::to_string(page);
    std::istringstream text(test_support::pdf_command("pdftotext -layout -f " + k + " -l " + k + " '" + pdf + "' -"));
    std::vector<std::string> out;
    for (std::string line; std::getline(text, line);) {
      std::istringstream words(line);
      std::string first;
      if (words >> first && std::find(depths.begin(), depths.end(), first) != depths.end()) out.push_back(first);
    }
    return out;
  };
  const std::vector<std::string> first_page = leading_depths(1);
  ASSERT_GT(first_page.size(), 10u);
  EXPECT_EQ(first_page.front(), depths.front());
  EXPECT_EQ(leading_depths(2), first_page);
}

// Page 1 holds the charts alone, every point and text anchor within 0.1 to 0.95 of the area
// inside the margins, none of the screen page's header lines; the report's second page follows
// in the same job.
TEST_F(ResultsPage, TheFirstPageHoldsTheChartsInTheirOwnArea) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  EXPECT_EQ(print_report(), 1);

  const std::vector<std::string>& log = platform::testing::printer_log();
  ASSERT_FALSE(log.empty());
  ASSERT_TRUE(log.front().starts_with("begin Recorder ")) << log.front();
  EXPECT_NE(log.front().find("title=Report"), std::string::npos) << log.front();
  const bool landscape = numbers_of(log.front().substr(log.front().find(' ', 6))).front() == 1.0;
  // A4 at the printer's resolution; paper sizes are in tenths of a millimetre.
  double width = 2100.0 / 254.0 * kDpi, height = 2970.0 / 254.0 * kDpi;
  if (landscape) std::swap(width, height);
  const double margin = kMarginPoints / 72.0 * kDpi;
  const double inner_w = width - 2 * margin, inner_h = height - 2 * margin;
  // A pixel of rounding either way.
  const double slack = 2.0;
  const auto inside = [&](double x, double y) {
    return x >= margin + 0.1 * inner_w - slack && x <= margin + 0.95 * inner_w + slack &&
           y >= margin + 0.05 * inner_h - slack && y <= margin + 0.9 * inner_h + slack;
  };

  std::vector<std::string> page_one_texts;
  int drawn = 0, outside = 0, pages = 1;
  bool second_page_text = false;
  for (const std::string& l : log) {
    if (l == "page") {
      ++pages;
      continue;
    }
    const bool text = l.starts_with("text ");
    if (pages == 2) {
      second_page_text = second_page_text || (text && l.ends_with("|Report page two"));
      continue;
    }
    std::vector<double> v;
    if (text) {
      page_one_texts.push_back(l.substr(l.find('|') + 1));
      v = numbers_of(l);
      v.resize(2);
    } else if (l.starts_with("line ")) {
      v = numbers_of(l);
    } else if (l.starts_with("polyline ") || l.starts_with("polygon ")) {
      v = numbers_of(l);
      v.erase(v.begin());
    } else {
      continue;
    }
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
      ++drawn;
      if (!inside(v[i], v[i + 1])) {
        ++outside;
        ADD_FAILURE() << "outside the page area: " << l;
        break;
      }
    }
  }
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(second_page_text);
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(outside, 0);

  std::string all;
  for (const std::string& t : page_one_texts) all += t + "\n";
  for (const std::string_view title : {"Pile ID", "Design Code:"})
    EXPECT_NE(all.find(title), std::string::npos) << title << " in\n" << all;
  for (const std::string_view header : {std::string_view("Fundara Analysis Results"), model::kNoticeLine,
                                        std::string_view(path_), std::string_view("Quay wall")})
    EXPECT_EQ(all.find(header), std::string::npos) << header << " in\n" << all;
}

// On the screen the legend's factor lines of every design standard stand piece after piece
// (label, Greek letter, subscript, " = " and the value), each within the page area: in the
// desktop's status font, at a larger text size, and in a wider status font. The window has the
// size it opens at on a 1024 x 768 screen (the test's own screen is smaller), where the page
// follows its pane beside the left pane's list and a line too wide for the column at the least
// text size sets its label on lines of their own above the symbol and value.
TEST_F(ResultsPage, LegendFactorLinesNeverRunTogetherOnTheScreen) {
  run_project();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  windows::WindowSetCurrent(window());
  windows::WindowMoveSize(819, 614);
  event_driving::settle();
  struct Line {
    std::string_view label;
    std::string_view greek;
    std::string_view subscript;
  };
  const std::vector<std::pair<int, std::vector<Line>>> standards{
      {1, {}},
      {2, {{"Resistance Factor, ", "f", "s"}, {"Resistance Factor, ", "f", "b"}, {"Resistance Factor, ", "f", "ug"}}},
      {3, {{"Partial Factor (DA1 C1), ", "g", "st"}, {"Partial Factor (DA1 C2), ", "g", "st"}, {"Model Factor, ", "g", "Rd"}}},
      {4, {{"Partial Factor, ", "g", "st"}, {"Model Factor, ", "g", "Rd"}}},
      {5, {{"Geotechnical Reduction Factor, ", "f", "gc"}, {"Geotechnical Reduction Factor, ", "f", "gt"}}},
      {6, {{"Partial Factor, ", "g", "s"}}},
      {7, {{"Partial Factor, ", "g", "t"}}},
  };
  struct Font {
    int textScale;
    std::string status_face;  // empty: the desktop's own
    int points;
  };
  for (const Font& font : {Font{10, "", 0}, Font{14, "", 0}, Font{12, "DejaVu Sans Mono", 10}}) {
    const int textScale = font.textScale;
    platform::testing::set_desktop_font(2, font.status_face, font.points);
    project().RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = textScale;
    for (const auto& [standard, lines] : standards) {
      SCOPED_TRACE(standard * 100 + textScale);
      project().DESIGNFACTORS.STANDARD = standard;
      const std::vector<screen_pieces::Piece> pieces =
          screen_pieces::record([] { results::UPDATEOUTPUTWINDOW(project(), names()); });
      for (const Line& line : lines) {
        const std::string whole = screen_pieces::overlaps(pieces, {line.label, line.greek, line.subscript, " = "});
        const std::string apart = screen_pieces::overlaps(pieces, {line.greek, line.subscript, " = "});
        // A label on lines of its own is followed by the symbol's line, whose pieces are apart.
        EXPECT_TRUE(whole.empty() || apart.empty()) << line.label << whole << apart;
      }
      // The design code's name whole, on one line or wrapped over several.
      static constexpr std::array<std::string_view, 7> kNames{
          "Working Load Design Method", "AASHTO", "Eurocode 7 - UK Annex (DA1)", "Design Code: Eurocode 7 (Others)",
          "Design Code: AS 2159 - 2009", "Design Code: Eurocode 7 Singapore Annex",
          "Design Code: Eurocode 7 Malaysia Annex"};
      std::string shown;
      for (const screen_pieces::Piece& piece : pieces) shown += piece.text + " ";
      EXPECT_NE(shown.find(kNames[static_cast<std::size_t>(standard - 1)]), std::string::npos) << shown;
      EXPECT_EQ(screen_pieces::past_the_area(pieces, {"Resistance", "Partial", "Model", "Geotechnical", " = ",
                                                      "Design Code", "Working", "AASHTO", "Eurocode", "Selected",
                                                      "Pile ID"}),
                "");
      // Every value whole: the page area's clip leaves out what passes it.
      for (const screen_pieces::Piece& piece : pieces) {
        const std::string& t = piece.text;
        if (t.starts_with(" = ")) {
          EXPECT_EQ(t.find('.'), t.size() - 3) << t;
        }
      }
    }
  }
  platform::testing::set_desktop_font(2, "", 0);
}

// Every drawn text at least `floor` pixels (the font's pixel size: the screen draws the page's
// faces at 0.821 of their nominal cell), and none over another.
void expect_floor_and_no_overlap(const text_boxes::TextBoxes& boxes, int floor) {
  std::string small;
  for (const text_boxes::TextBox& b : boxes.boxes()) {
    const long pixels = std::lround(0.821f * b.height);
    if (pixels < floor) small += "\"" + b.text + "\" " + std::to_string(pixels) + " px\n";
  }
  EXPECT_EQ(small, "");
  const std::vector<std::string> overlaps = boxes.overlapping([](const text_boxes::TextBox&) { return true; });
  EXPECT_TRUE(overlaps.empty()) << ::testing::PrintToString(overlaps);
}

// The page as the screen shows it when the window opens on a 1024 x 768, a 1366 x 768 and a
// 1920 x 1080 screen, as it opens and maximised, under each design code's factor lines: every
// text at least the dialog font's size (both as the font's pixel size: the screen draws the
// page's faces at 0.821 of their nominal cell) and no text over another. (At 1024 x 768 the
// header, the charts' headings, axis numbers and titles, the legend and the design code were
// drawn 4 to 6 pixels tall.)
void ResultsPage::expect_page_readable(int units) {
  run_project(units);
  // Names as long as a user's, which the legend's column must show whole, on one line or wrapped.
  const std::array<std::string_view, 2> names{"Steel pipe 610 x 13 open", "Precast concrete 450 square"};
  for (int p = 1; p <= 2; ++p) project().PILESECTIONTABLE.SECTIONNAME[p].assign(names[static_cast<std::size_t>(p - 1)]);
  const int floor = dialogs::dialog_font_pixel_height();
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1024, 768}, Size{1366, 768}, Size{1920, 1080}}) {
    for (const bool maximised : {false, true}) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                   (maximised ? ", maximised" : ", opened"));
      const platform::Rect whole{0, 0, size.width, size.height};
      const screen_boxes::FakedScreen faked(whole, whole);
      reopen_window(size.width, size.height, maximised);
      if (HasFatalFailure()) return;
      for (int i = 0; i < 4; ++i) event_driving::settle();
      for (const int standard : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(standard);
        project().DESIGNFACTORS.STANDARD = standard;
        graphics_test::RecordingDrivers rec;
        const text_boxes::TextBoxes boxes(rec);
        // The picture's repaint: the text size set against its size, then the page drawn.
        (void)views_test::dispatch_one(windows::kind::repaint, 0, 0, results::kChartField, results::kChartPage);
        ASSERT_GT(boxes.boxes().size(), 30u);
        expect_floor_and_no_overlap(boxes, floor);
        // Nothing of the legend lost past the page area's foot: every factor line's value and the
        // selected section's heading are drawn.
        static constexpr std::array<int, 7> kFactorLines{4, 3, 9, 5, 2, 5, 5};
        int values = 0;
        bool selected = false;
        for (const text_boxes::TextBox& b : boxes.boxes()) {
          values += b.text.find("= ") != std::string::npos ? 1 : 0;
          selected = selected || b.text.ends_with("Results");
        }
        EXPECT_EQ(values, kFactorLines[static_cast<std::size_t>(standard - 1)]);
        EXPECT_TRUE(selected);
        std::string shown;
        for (const text_boxes::TextBox& b : boxes.boxes()) shown += b.text + " ";
        for (const std::string_view name : names) EXPECT_NE(shown.find(name), std::string::npos) << name << " in " << shown;
      }
      // The page's open-pipe form (every section's plugged and unplugged items) under the same
      // floor, in its redraw.
      for (const int standard : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE("open-pipe page, standard " + std::to_string(standard));
        project().DESIGNFACTORS.STANDARD = standard;
        graphics_test::RecordingDrivers rec;
        const text_boxes::TextBoxes boxes(rec);
        results::LOADDATAOUTPUTWINDOWPIPESECTION(project(), results::PageForm::redraw);
        ASSERT_GT(boxes.boxes().size(), 20u);
        expect_floor_and_no_overlap(boxes, floor);
      }
    }
  }
}

TEST_F(ResultsPage, EveryTextOnTheScreenReadsAtTheDialogFontsSizeAndNoneOverlapsInSI) {
  expect_page_readable(model::kUnitsSI);
}

TEST_F(ResultsPage, EveryTextOnTheScreenReadsAtTheDialogFontsSizeAndNoneOverlapsInEnglishUnits) {
  expect_page_readable(model::kUnitsEnglish);
}

// With the results window closed the report's first page stays empty: the form draws nothing
// and says so.
TEST_F(ResultsPage, AClosedWindowDrawsNothingOnThePage) {
  run_project();
  EXPECT_EQ(print_report(), 0);
  int page_one_drawing = 0;
  for (const std::string& l : platform::testing::printer_log()) {
    if (l == "page") break;
    if (l.starts_with("text ") || l.starts_with("line ") || l.starts_with("polyline ")) ++page_one_drawing;
  }
  EXPECT_EQ(page_one_drawing, 0);
}

}  // namespace
}  // namespace results_window_test

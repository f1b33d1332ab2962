// Print Report on a project run for real (three layers, two sections): the results window's
// File menu and toolbar print one PDF of 1 + 3 + 2 pages, each closed by the frame and title
// block, read back with pdfinfo and pdftotext; margins of 20 points whatever the page set-up
// held; Cancel in the page set-up or the file prompt, a printer failing at the start and old
// results under new input. (The main window's File > Print of the profile with the title block
// is tested in tests/app.)

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_printers.h"
#include "pdf_reading.h"
#include "platform/testing_toolkit_dialogs.h"
#include "reports/report_print.h"
#include "reports_text/material_lines.h"
#include "printer_choices.h"
#include "results_window_fixture.h"
#include "test_printers.h"
#include "windows/window_units.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::click;
using results_window_test::ResultsWindow;

constexpr int kPageSetupDialog = 32010;
constexpr int kPrintReportMenu = 40096;
constexpr int kPrintReportToolbar = 40140;

using test_support::page_text;
using test_support::pdf_command;
using test_support::squeezed;
using test_support::pdf_pages;

class ReportPrint : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    test_printers::forget_printer_choices();
  }
  void TearDown() override {
    platform::testing::restore_printers();
    ResultsWindow::TearDown();
  }

  // The project run and its window open.
  void open_run_project(int units = model::kUnitsSI) {
    run_project(units);
    open_window();
    ASSERT_TRUE(results::output_window_open());
  }

  // Print Report into a PDF file through the menu or the toolbar, the page set-up confirmed.
  std::string print_to_pdf(const std::string& name, bool toolbar) {
    const std::string pdf = at(name);
    platform::testing::set_printers({});
    platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
    platform::testing::answer_file_dialog(pdf);
    if (toolbar)
      click_output_toolbar(kPrintReportToolbar);
    else
      click_output_menu(kPrintReportMenu);
    return pdf;
  }

  // Print Report on the recording printer, the page set-up confirmed; the texts of each page.
  static std::vector<std::vector<std::string>> print_recorded() {
    platform::testing::set_printers({test_printers::a4_recorder()});
    platform::testing::printer_log().clear();
    platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
    click_output_menu(kPrintReportMenu);
    std::vector<std::vector<std::string>> pages;
    for (const std::string& l : platform::testing::printer_log()) {
      if (l.starts_with("begin ") || l == "page") pages.emplace_back();
      if (l.starts_with("text ") && !pages.empty()) pages.back().push_back(l.substr(l.find('|') + 1));
    }
    return pages;
  }

  // The title block's texts of this project, as every page ends.
  std::vector<std::string> title_block() const {
    return {"File Name", "Project Title", "Date", "Fundara", path_, std::string(project().PROJECTTITLE.TITLE.trimmed()),
            std::string(project().PROJECTTITLE.PROJECTDATE.trimmed())};
  }

  // Every setting the state query reports. Codes 19 and 20 are left out: they measure the last
  // font drawn on the screen, which the Page Setup dialog's own sheet preview draws with.
  static std::vector<int> state_queries() {
    std::vector<int> out;
    for (int code = 1; code <= 120; ++code)
      if (code != 19 && code != 20) out.push_back(graphics::IGrStateQuery(code));
    return out;
  }
};

// Menu in SI and toolbar in English units: one job of six pages titled for the report; the
// results charts, the material page of each layer with every line the model's values give, the
// profile of each section; and the same title block on every page.
TEST_F(ReportPrint, MenuAndToolbarPrintSixPagesWithTheirTitleBlocks) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    open_run_project(units);
    ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 3);
    ASSERT_EQ(project().PILESECTIONTABLE.NUMSECTIONS, 2);
    const bool si = units == model::kUnitsSI;
    const std::string pdf = print_to_pdf(si ? "report.pdf" : "report-english.pdf", !si);
    ASSERT_EQ(pdf_pages(pdf), 6);
    EXPECT_NE(pdf_command("pdfinfo '" + pdf + "'").find("Fundara Calculation Report"), std::string::npos);
    // The faces embedded in every page, the chart page's Greek letters of the Symbol family
    // among them: Liberation only (the first two lines of the listing are its heading).
    const std::string fonts = pdf_command("pdffonts '" + pdf + "'");
    int faces = 0;
    for (std::size_t at = fonts.find('\n', fonts.find('\n') + 1); at != std::string::npos && at + 1 < fonts.size();
         at = fonts.find('\n', at + 1)) {
      const std::string line = fonts.substr(at + 1, fonts.find('\n', at + 1) - at - 1);
      ++faces;
      EXPECT_NE(line.find("Liberation"), std::string::npos) << line;
    }
    EXPECT_GT(faces, 0) << fonts;

    std::vector<std::string> texts;
    for (int page = 1; page <= 6; ++page) texts.push_back(page_text(pdf, page));
    EXPECT_NE(texts[0].find("Design Code:"), std::string::npos) << texts[0];
    for (int layer = 1; layer <= 3; ++layer) {
      const std::string& text = texts[static_cast<std::size_t>(layer)];
      EXPECT_NE(text.find("Material Set Information"), std::string::npos) << text;
      EXPECT_NE(text.find("Soil Layer No: " + std::to_string(layer)), std::string::npos) << text;
      const reports_text::LayerMaterialLines lines =
          reports_text::layer_material_lines(project(), layer, reports_text::MaterialLinesFor::printed_page);
      EXPECT_NE(text.find("- Soil Layer Name: " + lines.name), std::string::npos) << text;
      ASSERT_FALSE(lines.capacity.empty());
      for (const auto* group : {&lines.capacity, &lines.load_transfer})
        for (const reports_text::MaterialLine& line : *group)
          EXPECT_NE(text.find(squeezed(line.text)), std::string::npos) << line.text << "\nin page " << layer + 1 << ": " << text;
      EXPECT_NE(text.find("fs-max"), std::string::npos) << text;
      EXPECT_NE(text.find("fb-max"), std::string::npos) << text;
    }
    EXPECT_NE(texts[1].find(si ? "- Total Unit Weight (kN/m^3): 17.00" : "(pcf)"), std::string::npos) << texts[1];
    EXPECT_NE(texts[1].find(si ? "- Undrained Shear Strength, Su (kPa): 40.00" : "(psf)"), std::string::npos) << texts[1];
    EXPECT_NE(texts[3].find(si ? "- Spacing of discontinuities, s (m): 0.500" : "- Spacing of discontinuities, s (ft): "),
              std::string::npos)
        << texts[3];
    EXPECT_NE(texts[4].find("Circular Section"), std::string::npos) << texts[4];
    EXPECT_NE(texts[5].find("Pipe Section (Open-ended unplugged)"), std::string::npos) << texts[5];
    for (const std::size_t page : {4u, 5u})
      EXPECT_NE(texts[page].find(si ? "Elevation (m)" : "Elevation (ft)"), std::string::npos) << texts[page];
    // The date is the project's own (the run's day), not the day printed.
    project().PROJECTTITLE.PROJECTDATE = "Set by hand";
    const std::string again = print_to_pdf(si ? "again.pdf" : "again-english.pdf", si);
    ASSERT_EQ(pdf_pages(again), 6);
    for (int page = 1; page <= 6; ++page) {
      const std::string text = page_text(again, page);
      for (const std::string& t : title_block())
        EXPECT_NE(text.find(t), std::string::npos) << "page " << page << " lacks " << t << ": " << text;
    }
    results::CLOSEOUTPUTWINDOW();
  }
}

// The report's margins are 20 points on every side however wide the page set-up left them: the
// title's word and the program's name in the title block sit where fractions of the page inside
// 20-point margins put them.
TEST_F(ReportPrint, MarginsAreTwentyPointsWhateverThePageSetUpHeld) {
  open_run_project();
  for (const int option : {34, 35, 36, 37}) hardcopy::IGrHardcopySet(option, 72);
  const std::string pdf = print_to_pdf("margins.pdf", false);
  const std::string html = pdf_command("pdftotext -f 2 -l 2 -bbox '" + pdf + "' -");
  const auto number = [&](const std::string& name, std::size_t from) {
    const std::size_t at = html.find(name + "=\"", from);
    return at == std::string::npos ? -1.0 : std::stod(html.substr(at + name.size() + 2));
  };
  const double width = number("width", html.find("<page")), height = number("height", html.find("<page"));
  ASSERT_GT(width, 0.0);
  const double margin = reports::kReportMargin;
  const auto word = [&](const std::string& text) {
    const std::size_t at = html.rfind("<word", html.find(">" + text + "</word>"));
    EXPECT_NE(at, std::string::npos) << text;
    return at;
  };
  // "Material" starts at x 0.05, its line centred on y 0.925; "Fundara" starts at x 0.005.
  const std::size_t title = word("Material"), name = word("Fundara");
  EXPECT_NEAR(number("xMin", title), margin + 0.05 * (width - 2 * margin), 2.0);
  EXPECT_NEAR(number("xMin", name), margin + 0.005 * (width - 2 * margin), 2.0);
  const double centre = (number("yMin", title) + number("yMax", title)) / 2.0;
  EXPECT_NEAR(centre, margin + (1.0 - 0.925) * (height - 2 * margin), 4.0);
}

// Cancel in the page set-up: no file prompt, no PDF, nothing drawn and the drawing state as
// it was.
TEST_F(ReportPrint, CancelInThePageSetUpTouchesNothing) {
  open_run_project();
  platform::testing::set_printers({});
  const std::vector<int> before = state_queries();
  const std::size_t prompts = platform::testing::file_dialogs_seen().size();
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(2)});
  EXPECT_EQ(reports::PRINTFUNDARAOUTPUT(project(), views_test::state().display, path_),
            reports::ReportOutcome::not_confirmed);
  EXPECT_EQ(state_queries(), before);
  EXPECT_EQ(platform::testing::file_dialogs_seen().size(), prompts);
  EXPECT_EQ(graphics::state().hardcopyOutput, 0);
}

// A cancelled file prompt starts no job: nothing is drawn on the results window, no box is
// shown, and the drawing state is reset with the window as the target.
TEST_F(ReportPrint, ACancelledFilePromptDrawsNothingAndResetsTheState) {
  open_run_project();
  const platform::Handle chart = dialogs::dialog_field(dialogs::dialog_window_by_id(results::kChartPage), results::kChartField);
  const auto pixels = [&] {
    int width = 0, height = 0;
    std::vector<int> out;
    const std::string png = at("chart.png");
    EXPECT_TRUE(platform::testing::grab_to_png(chart, png));
    EXPECT_TRUE(platform::testing::read_png(png, width, height, out));
    return out;
  };
  const std::vector<int> shown = pixels();
  platform::testing::set_printers({});
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  platform::testing::cancel_file_dialog();
  const std::size_t boxes = boxes_before();
  EXPECT_EQ(reports::PRINTFUNDARAOUTPUT(project(), views_test::state().display, path_), reports::ReportOutcome::not_started);
  EXPECT_EQ(boxes_since(boxes).size(), 0u);
  EXPECT_EQ(pixels(), shown);
  const graphics::GraphicsState& g = graphics::state();
  EXPECT_EQ(g.hardcopyOutput, 0);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);  // the window is the target again
  EXPECT_EQ(std::vector<float>({g.areaX1, g.areaY1, g.areaX2, g.areaY2}), std::vector<float>({0.0f, 0.0f, 1.0f, 1.0f}));
}

// A printer that fails at the start: the chart windows' warning box with the system's reason,
// nothing logged, and the state reset.
TEST_F(ReportPrint, APrinterFailingAtTheStartShowsTheWarningBox) {
  open_run_project();
  platform::testing::set_printers({test_printers::a4_recorder()});
  platform::testing::fail_printer_at("Recorder", platform::testing::PrintFailure::begin);
  platform::testing::printer_log().clear();
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  const std::size_t before = boxes_before();
  platform::testing::answer_message_box(1);
  EXPECT_EQ(reports::PRINTFUNDARAOUTPUT(project(), views_test::state().display, path_), reports::ReportOutcome::failed);
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fundara");
  EXPECT_EQ(boxes[0].icon, 3);
  EXPECT_NE(boxes[0].text.find(std::string(55, '_')), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Input/output error"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(platform::testing::printer_log().empty());
  EXPECT_EQ(graphics::state().hardcopyOutput, 0);

  // Failing at the end: every page was drawn, and the box says the job did not end.
  platform::testing::fail_printer_at("Recorder", platform::testing::PrintFailure::end);
  platform::testing::answer_toolkit_dialog(kPageSetupDialog, {click(1)});
  platform::testing::answer_message_box(1);
  EXPECT_EQ(reports::PRINTFUNDARAOUTPUT(project(), views_test::state().display, path_), reports::ReportOutcome::failed);
  EXPECT_EQ(boxes_since(before).size(), 2u);
  int pages = 0;
  for (const std::string& l : platform::testing::printer_log()) pages += l.starts_with("begin ") || l == "page";
  EXPECT_EQ(pages, 6);
}

// Results that belong to older input (the flag cleared by an edit): the first page holds the
// frame and title block alone, with no message; the other pages follow as usual.
TEST_F(ReportPrint, OldResultsLeaveTheFirstPageWithItsFrameOnly) {
  open_run_project();
  const auto current = print_recorded();
  ASSERT_EQ(current.size(), 6u);
  EXPECT_GT(current[0].size(), title_block().size());

  project().RESULTSFLAG = 0;
  const std::size_t before = boxes_before();
  const auto pages = print_recorded();
  EXPECT_EQ(boxes_since(before).size(), 0u);
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0], title_block());
  for (std::size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(pages[i], current[i]) << "page " << i + 1;
}

// No section chosen in the results window: the message once, page 1 the frame alone.
TEST_F(ReportPrint, NoSectionChosenGivesTheMessageOnceAndAnEmptyFirstPage) {
  open_run_project();
  const platform::Handle list =
      dialogs::dialog_field(dialogs::dialog_window_by_id(results::kSectionPage), results::kSectionList);
  for (const int item : {0, 1}) platform::set_item_selected(list, item, false);
  platform::testing::answer_message_box(1);
  const std::size_t before = boxes_before();
  const auto pages = print_recorded();
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "At least one pile shall be selected for results plot.");
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[0], title_block());
}

// One page per layer and per section whatever the counts hold: none of either, and counts a
// damaged file could carry, kept within the tables.
TEST_F(ReportPrint, PagesFollowTheCountsKeptWithinTheTables) {
  open_run_project();
  struct Case {
    int layers, sections, pages;
  };
  for (const Case c : {Case{0, 2, 3}, Case{3, 0, 4}, Case{-4, -1, 1}, Case{60, 12, 61}}) {
    project().SOILLAYERTABLE.NUMLAYERS = c.layers;
    project().PILESECTIONTABLE.NUMSECTIONS = c.sections;
    // Without sections the results page has none chosen: its message, as ever.
    if (c.sections <= 0) platform::testing::answer_message_box(1);
    const auto pages = print_recorded();
    EXPECT_EQ(pages.size(), static_cast<std::size_t>(c.pages)) << c.layers << " layers, " << c.sections << " sections";
    for (const auto& page : pages) {
      ASSERT_GE(page.size(), 4u);
      EXPECT_EQ(std::vector<std::string>(page.end() - 7, page.end()), title_block());
    }
  }
}

}  // namespace

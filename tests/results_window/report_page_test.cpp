// The printer form as Print Report uses it for its first page: the report's own job on a
// recording printer, the form drawn through the entry table, then the report's next page.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "app_state.h"
#include "entries.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/testing_printers.h"
#include "results_window_fixture.h"
#include "test_printers.h"
#include "windows/hardcopy_settings.h"

namespace results_window_test {
namespace {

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

class ReportPage : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    platform::testing::set_printers({test_printers::a4_recorder()});
    platform::testing::printer_log().clear();
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::printer_setup() = hardcopy::PrinterSetupState{};
    windows::hardcopy_settings_reset();
  }
  void TearDown() override {
    platform::testing::restore_printers();
    ResultsWindow::TearDown();
  }

  // The report's job: page 1 from the results window's printer form, then a page of its own.
  static int print_report() {
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HP");
    for (const int margin : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(margin, kMarginPoints);
    hardcopy::IGrHardcopy(std::nullopt, "Report");
    const int drawn = app::call_routine("UPDATEOUTPUTWINDOWHARDCOPY");
    hardcopy::IGrEndPage();
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::TextOutput(0.5f, 0.5f, "Report page two");
    hardcopy::IGrEndPage();
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("P");
    return drawn;
  }
};

// Page 1 holds the charts alone, every point and text anchor within 0.1 to 0.95 of the area
// inside the margins, none of the screen page's header lines; the report's second page follows
// in the same job.
TEST_F(ReportPage, TheFirstPageHoldsTheChartsInTheirOwnArea) {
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
  for (const std::string_view header : {std::string_view("Fundara Analysis Results"), app::kNoticeLine,
                                        std::string_view(path_), std::string_view("Quay wall")})
    EXPECT_EQ(all.find(header), std::string::npos) << header << " in\n" << all;
}

// With the results window closed the report's first page stays empty: the form draws nothing
// and says so.
TEST_F(ReportPage, AClosedWindowDrawsNothingOnThePage) {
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

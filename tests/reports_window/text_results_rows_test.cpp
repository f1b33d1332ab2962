// The numbers of the text results file after a real run, read back from the written file and
// compared row by row with the store: every capacity row with the design values of its
// section, every settlement curve and every load distribution the run solved.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"
#include "platform/testing_desktop.h"
#include "results_values/capacity_values.h"
#include "results_window_fixture.h"
#include "scratch_files.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace {

using fundara_test::file_contents;

constexpr std::size_t kField = 13;

// A value through the toolkit's formatter, blanks around it removed; a field the value does
// not fit is printed as ten asterisks.
std::string formatted(double value, std::string_view format) {
  char field[45];
  services::IDoubleToString(value, services::TextRef(field, sizeof field), format);
  std::string_view text(field, sizeof field);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "**********";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.find_first_not_of('*') == std::string_view::npos) return "**********";
  return std::string(text);
}

// Five blanks, then each piece left-justified in a field of 13; trailing blanks dropped.
std::string table_row(const std::vector<std::string>& pieces) {
  std::string line(5, ' ');
  for (const std::string& piece : pieces) {
    line += piece.substr(0, kField);
    line.append(kField - std::min(piece.size(), kField), ' ');
  }
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

std::string rtrimmed(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(line.substr(0, last + 1));
}

std::vector<std::string> file_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(rtrimmed(std::string_view(text).substr(start, end - start)));
    start = end + 2;
  }
  return lines;
}

// Reads the file's lines in order: each expected block is looked for after the last one.
class LineCursor {
 public:
  explicit LineCursor(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Moves past the next line that, blanks at its start removed, begins with `start`.
  bool skip_past(std::string_view start) {
    for (; at_ < lines_.size(); ++at_) {
      const std::string& line = lines_[at_];
      const std::size_t first = line.find_first_not_of(' ');
      if (first != std::string::npos && std::string_view(line).substr(first).starts_with(start)) {
        ++at_;
        return true;
      }
    }
    return false;
  }
  void skip(std::size_t count) { at_ += count; }
  // The next lines are exactly `rows`, and a blank line ends them.
  void expect_rows(const std::vector<std::string>& rows, const std::string& where) {
    for (std::size_t r = 0; r < rows.size(); ++r, ++at_) {
      ASSERT_LT(at_, lines_.size()) << where;
      EXPECT_EQ(lines_[at_], rows[r]) << where << ", row " << r;
    }
    ASSERT_LT(at_, lines_.size()) << where;
    EXPECT_EQ(lines_[at_], "") << where << ": a row more than expected";
  }
  // Lines that, blanks at their start removed, begin with `start`.
  std::size_t count(std::string_view start) const {
    return static_cast<std::size_t>(std::ranges::count_if(lines_, [start](const std::string& line) {
      const std::size_t first = line.find_first_not_of(' ');
      return first != std::string::npos && std::string_view(line).substr(first).starts_with(start);
    }));
  }

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
};

class TextResultsRows : public results_window_test::ResultsWindow {
 protected:
  // The file's rows are read here; the desktop is not asked to open it.
  void SetUp() override {
    ResultsWindow::SetUp();
    platform::testing::record_desktop_opens();
  }
  void TearDown() override {
    platform::testing::stop_recording_desktop_opens();
    ResultsWindow::TearDown();
  }

  // The window's two sections (a closed pile and an open-ended pipe), with settlements asked
  // for three lengths (a length that stops short of the full load gets no tables).
  void run_with_settlements(int units) {
    run_support::RunProjectSpec spec;
    run_support::SectionSpec pipe;
    pipe.type = model::kSectionPipe;
    pipe.d1 = 0.6;
    pipe.d2 = 0.56;
    pipe.E = 2.0e8;
    pipe.pipe_end = model::kPipeOpen;
    spec.sections = {run_support::SectionSpec{}, pipe};
    spec.N = 10;
    spec.K = 6;
    spec.selected = {3, 7, 10};
    spec.units = units;
    auto built = run_support::make_run_project(spec);
    path_ = at("pile.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path_));
    ASSERT_TRUE(views_test::open_project(path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  }
};

// The lengths of a section the run solved at the full head load.
std::vector<int> solved_lengths(const model::ProjectModel& p, int section) {
  std::vector<int> lengths;
  const int steps = p.PILEHEADLOAD.LOADINCREMENTS;
  for (int m = 1; m <= p.ANALYSISOPTIONS.NUMPILELENGTHS; ++m) {
    if (p.AXIALFORCEDISTRIBUTIONRESULTS.step_status[section][m][steps] > 0) lengths.push_back(m);
  }
  return lengths;
}

TEST_F(TextResultsRows, EveryCapacitySettlementAndDistributionRowHoldsTheStoredValues) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units == model::kUnitsSI ? "SI" : "English");
    ASSERT_NO_FATAL_FAILURE(run_with_settlements(units));
    open_window();
    ASSERT_TRUE(results::output_window_open());
    click_output_toolbar(40128);  // View Output File
    LineCursor file(file_lines(file_contents(at("pile.txt"))));
    const model::ProjectModel& p = project();
    const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
    const int sections = p.PILESECTIONTABLE.NUMSECTIONS;
    ASSERT_EQ(sections, 2);
    ASSERT_GT(n, 0);
    const auto group = results_values::standard_group(p.DESIGNFACTORS.STANDARD);
    ASSERT_TRUE(group.has_value());
    // Every quantity of the group but the unit base resistance (entry 2), in table order.
    std::vector<int> entries;
    const int quantity_count = static_cast<int>(results_values::quantity_table(*group).size());
    for (int e = 1; e <= quantity_count; ++e) {
      if (e != 2) entries.push_back(e);
    }

    // No table the store does not account for: one per plain section, two per open pipe, and
    // each solved length once under the settlements and once under the distributions.
    std::size_t solved = 0;
    for (int s = 1; s <= sections; ++s) solved += solved_lengths(p, s).size();
    EXPECT_EQ(file.count("Depth"), 3u);
    EXPECT_EQ(file.count("Pile Length for Settlement Calculation = "), 2 * solved);

    ASSERT_TRUE(file.skip_past("Axial Pile Capacity Analysis Results"));
    for (int s = 1; s <= sections; ++s) {
      ASSERT_TRUE(file.skip_past("Pile Section No:")) << s;
      const bool pipe = results_values::open_ended_pipe(p.PILESECTIONTABLE, s);
      ASSERT_EQ(pipe, s == 2);  // both kinds of table are read
      for (const bool plugged : pipe ? std::vector<bool>{true, false} : std::vector<bool>{true}) {
        const std::string where = "capacity, section " + std::to_string(s) + (plugged ? "" : " unplugged");
        ASSERT_TRUE(file.skip_past("Depth")) << where;
        file.skip(pipe ? 2 : 1);  // the units, and the pipe's state under them
        std::vector<std::string> rows;
        for (int k = 0; k <= n; ++k) {
          std::vector<std::string> fields{formatted(p.RESULTNODETABLE.node_depth[k + 1], "(F13.2)")};
          for (const int entry : entries) {
            const std::optional<double> value = results_values::design_value(
                p, entry, s, k + 1, plugged, results_values::Precision::real64);
            ASSERT_TRUE(value.has_value()) << where << ", entry " << entry;
            fields.push_back(formatted(*value, "(F13.2)"));
          }
          rows.push_back(table_row(fields));
        }
        file.expect_rows(rows, where);
      }
    }

    const auto& results = p.AXIALFORCEDISTRIBUTIONRESULTS;
    const int steps = p.PILEHEADLOAD.LOADINCREMENTS;
    const std::string metre = units == model::kUnitsSI ? " m" : " ft";
    const auto length_title = [&](int m) {
      return "Pile Length for Settlement Calculation = " +
             formatted(p.RESULTNODETABLE.node_depth[m + 1], "(F10.3)") + metre;
    };
    ASSERT_TRUE(file.skip_past("Pile Settlement Analysis Results"));
    for (int s = 1; s <= sections; ++s) {
      const std::vector<int> lengths = solved_lengths(p, s);
      ASSERT_FALSE(lengths.empty()) << s;
      for (const int m : lengths) {
        const std::string where = "settlement, section " + std::to_string(s) + ", length " + std::to_string(m);
        ASSERT_TRUE(file.skip_past(length_title(m))) << where;
        ASSERT_TRUE(file.skip_past("Axial Load   Settlement")) << where;
        file.skip(1);
        std::vector<std::string> rows{table_row({"0.00", "0.00000"})};
        for (int k = 1; k <= steps; ++k) {
          rows.push_back(table_row({formatted(results.step_load[s][m][k], "(F13.2)"),
                                    formatted(results.step_settlement[s][m][k], "(F13.5)")}));
        }
        file.expect_rows(rows, where);
      }
    }

    ASSERT_TRUE(file.skip_past("Axial Load Distribution Results"));
    for (int s = 1; s <= sections; ++s) {
      for (const int m : solved_lengths(p, s)) {
        const std::string where = "distribution, section " + std::to_string(s) + ", length " + std::to_string(m);
        ASSERT_TRUE(file.skip_past(length_title(m))) << where;
        ASSERT_TRUE(file.skip_past("Axial Load   Depth")) << where;
        file.skip(1);
        std::vector<std::string> rows;
        for (int i = 1; i <= m + 1; ++i) {  // head to toe
          rows.push_back(table_row({formatted(results.force[s][m][i], "(F13.2)"),
                                    formatted(p.RESULTNODETABLE.node_depth[i], "(F13.5)")}));
        }
        file.expect_rows(rows, where);
      }
    }
    results::CLOSEOUTPUTWINDOW();
  }
}

}  // namespace

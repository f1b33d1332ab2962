// The capacity tables of the text results file: one golden per design standard over the
// three-section fixture, and the rules a golden shows only by accident.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "reports_text/report_lines.h"
#include "result_tables_fixture.h"

namespace reports_test {
namespace {

// The record holding exactly `text` (after the indent), from `from` on; records.size() if none.
std::size_t find_record(const std::vector<std::string>& lines, const std::string& text,
                        std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (content(lines[i]) == text) return i;
  }
  return lines.size();
}

TEST(CapacityTables, EachStandardMatchesItsGolden) {
  for (int standard = 1; standard <= 7; ++standard) {
    const auto p = results_project(standard);
    EXPECT_TRUE(matches_golden(capacity_block(*p),
                               "capacity_standard_" + std::to_string(standard) + ".txt"));
  }
}

TEST(CapacityTables, TableLinesAreLongAndEveryOtherLineIndented) {
  for (int standard = 1; standard <= 7; ++standard) {
    const auto p = results_project(standard);
    for (const std::string& r : records(capacity_block(*p))) {
      ASSERT_EQ(r.substr(0, 5), "     ") << standard;
      const char first = r.size() > 5 ? r[5] : ' ';
      const bool table_line = !content(r).empty() &&
                              (first == ' ' || first == '(' ||
                               (first >= '0' && first <= '9') || r.substr(5, 5) == "Depth");
      EXPECT_EQ(r.size(), table_line ? 5u + 256u : 5u + 128u) << standard << " [" << r << "]";
    }
  }
}

// What tells the standards apart beyond their column names: the eighth header of the Eurocode
// annexes, the misspelt unplugged label, the blank lines before the notes of a single table
// (section 1) and of the plugged/unplugged pair (section 2), and the notes' dashes.
TEST(CapacityTables, HeadersLabelsAndBlankLinesByStandard) {
  struct Case {
    int standard;
    const char* field8;
    const char* unplugged7;
    std::size_t blanks_single;
    const char* first_note;
    std::size_t notes;
  };
  const Case cases[] = {
      {1, "Qa", "(Unplugged)", 1, "- Ultimate Total Shaft Resistance - Qs", 8},
      {2, "Rr", "(Unplugged)", 1, "- Nominal Total Side Resistance - Rsn", 8},
      {3, "Rd", "(Unplugged)", 1, "- Total Characteristic Shaft Resistance - Rsk", 9},
      {4, "Rd", "(Unp1lugged)", 1, "- Total Characteristic Shaft Resistance - Rsk", 8},
      {5, "Rd,g", "(Unplugged)", 2, "- Ultimate Total Shaft Resistance - Qs", 8},
      {6, "Rd", "(Unp1lugged)", 1, "- Total Characteristic Shaft Resistance - Rsk", 8},
      {7, "Rd", "(Unp1lugged)", 1, "Total Characteristic Shaft Resistance - Rsk", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const auto p = results_project(c.standard);
    const std::vector<std::string> lines = records(capacity_block(*p));

    const std::size_t one = find_record(lines, "Pile Section No: 1");
    ASSERT_LT(one + 2, lines.size());
    EXPECT_EQ(content(lines[one + 1]), "");
    const std::string& header = lines[one + 2];
    EXPECT_EQ(field(header, 1), "Depth        ");
    EXPECT_EQ(field_text(header, 8), c.field8);
    // Header, units, rows k = 0 .. N; then the blank lines and the notes.
    const std::size_t last_row = one + 2 + 1 + kLengths + 1;
    const std::size_t notes = find_record(lines, "Notes:", one);
    EXPECT_EQ(notes - last_row - 1, c.blanks_single);
    for (std::size_t i = last_row + 1; i < notes; ++i) EXPECT_EQ(content(lines[i]), "");
    ASSERT_LT(notes + c.notes, lines.size());
    EXPECT_EQ(content(lines[notes + 1]), c.first_note);
    EXPECT_EQ(content(lines[notes + c.notes + 1]), "");  // the blank line before section 2
    EXPECT_EQ(content(lines[notes + c.notes + 2]), "Pile Section No: 2");

    // Section 2, the open-ended pipe: plugged table, blank, unplugged table, two blanks.
    const std::size_t two = notes + c.notes + 2;
    const std::size_t plugged_labels = two + 4;
    const std::size_t unplugged_labels = plugged_labels + kLengths + 1 + 4;
    ASSERT_LT(unplugged_labels + kLengths + 4, lines.size());
    EXPECT_EQ(field(lines[plugged_labels], 3), "(Plugged)    ");
    EXPECT_EQ(field_text(lines[unplugged_labels], 7), c.unplugged7);
    for (int f : {1, 2, 11}) EXPECT_EQ(field(lines[unplugged_labels], f), std::string(13, ' '));
    EXPECT_EQ(field(lines[unplugged_labels], 10), "(Unplugged)  ");
    EXPECT_EQ(content(lines[unplugged_labels + kLengths + 2]), "");
    EXPECT_EQ(content(lines[unplugged_labels + kLengths + 3]), "");
    EXPECT_EQ(content(lines[unplugged_labels + kLengths + 4]), "Notes:");

    // Section 3, a closed-ended pipe, gets one table without a label row.
    const std::size_t three = find_record(lines, "Pile Section No: 3");
    ASSERT_LT(three + 4, lines.size());
    EXPECT_EQ(field(lines[three + 4], 1), "0.00         ");
  }
}

// The columns' values under the choices the design-value module makes: Rtd2 divides by the
// second combination's tension factor, and AS 2159 reduces the base by phi_gc (the shaft
// factor field), never by the base factor field its dialog does not set.
TEST(CapacityTables, DesignColumnsUseTheModulesFactors) {
  struct Case {
    int standard;
    int field;
    double expected;  // at node 3 (k = N)
  };
  // Section 1 at node 3: S = 130.53, B = 1060.71. Model factor 1.4; set 1: shaft 1.3, base
  // 1.7, total 2.3, tension 3.1; set 2: tension 1.6 (its total factor is 2.9).
  constexpr double S = 130.53, B = 1060.71;
  const Case cases[] = {
      {3, 11, S / (1.6 * 1.4)},                                // Rtd2
      {3, 10, S / (3.1 * 1.4)},                                // Rtd1
      {5, 7, 1.3 * B},                                         // Qb,g
      {5, 8, 1.3 * B + 1.3 * S},                               // Rd,g
      {1, 8, std::fmin((S + B) / 2.3, S / 1.3 + B / 1.7)},     // Qa
      {4, 8, B / (1.4 * 1.7) + S / (1.4 * 1.3)},               // Rd
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    const auto p = results_project(c.standard);
    const std::vector<std::string> lines = records(capacity_block(*p));
    const std::size_t row = find_record(lines, "Pile Section No: 1") + 2 + 1 + kLengths + 1;
    ASSERT_LT(row, lines.size());
    EXPECT_EQ(field(lines[row], 1), "12.50        ");
    std::string want = reports_text::number_text(c.expected, "(F13.2)");
    want.resize(13, ' ');
    EXPECT_EQ(field(lines[row], c.field), want);
  }
}

// A number field is the "(F13.2)" text moved to the left of its 13 characters: 12.5 is 12.50
// and nine blanks; a 13-character number fills the field; what does not fit is ten asterisks
// and three blanks, and a value that is not finite the formatter's text. The row goes on.
TEST(CapacityTables, NumberFieldsAreLeftJustifiedOrAsterisks) {
  const auto p = results_project(2);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double fs;
    const char* field;
  };
  const Case cases[] = {{12.5, "12.50        "},
                        {-123456789.12, "-123456789.12"},
                        {1e300, "**********   "},
                        {std::numeric_limits<double>::quiet_NaN(), "NaN          "},
                        {-inf, "-Infinity    "}};
  for (const Case& c : cases) {
    p->AXIALCAPACITYRESULTS.unit_shaft[1][1] = c.fs;
    const std::vector<std::string> lines = records(capacity_block(*p));
    const std::size_t row = find_record(lines, "Pile Section No: 1") + 4;
    ASSERT_LT(row, lines.size());
    EXPECT_EQ(field(lines[row], 1), "0.00         ");
    EXPECT_EQ(field(lines[row], 2), c.field) << c.fs;
    EXPECT_EQ(field(lines[row], 3), "110.53       ");
  }
}

TEST(CapacityTables, EnglishUnitsChangeOnlyTheUnitsLines) {
  const auto si = results_project(3, model::kUnitsSI);
  const auto english = results_project(3, model::kUnitsEnglish);
  const std::vector<std::string> a = records(capacity_block(*si));
  const std::vector<std::string> b = records(capacity_block(*english));
  ASSERT_EQ(a.size(), b.size());
  int units_lines = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++units_lines;
    EXPECT_EQ(field(a[i], 1), "(m)          ");
    EXPECT_EQ(field(b[i], 1), "(ft)         ");
    EXPECT_EQ(field(b[i], 2), "(psf)        ");
    for (int f = 3; f <= 11; ++f) EXPECT_EQ(field(b[i], f), "(kip)        ");
    EXPECT_EQ(field(b[i], 12), "(psf)        ");
  }
  EXPECT_EQ(units_lines, 4);  // sections 1 and 3 one table each, section 2 two
}

TEST(CapacityTables, NoSectionsLeavesTheTitleAndAnUnknownStandardNoTables) {
  auto p = results_project(2);
  p->PILESECTIONTABLE.NUMSECTIONS = 0;
  const std::string title = "     " + std::string(94, '*') + std::string(34, ' ') + "\r\n" +
                            "     Axial Pile Capacity Analysis Results" + std::string(92, ' ') +
                            "\r\n" + "     " + std::string(94, '*') + std::string(34, ' ') +
                            "\r\n" + std::string(133, ' ') + "\r\n";
  EXPECT_EQ(capacity_block(*p), title);

  for (int standard : {8, 9}) {
    p = results_project(standard);
    const std::vector<std::string> lines = records(capacity_block(*p));
    std::vector<std::string> texts;
    for (const std::string& r : lines) texts.push_back(content(r));
    EXPECT_EQ(texts, (std::vector<std::string>{std::string(94, '*'),
                                               "Axial Pile Capacity Analysis Results",
                                               std::string(94, '*'), "", "Pile Section No: 1", "",
                                               "", "Pile Section No: 2", "", "",
                                               "Pile Section No: 3", ""}))
        << standard;
  }
}

// A file's standard below 1 is drawn as working load design, the project keeping its value.
TEST(CapacityTables, AStandardBelowOneIsDrawnAsWorkingLoad) {
  const std::string one = capacity_block(*results_project(1));
  for (int standard : {0, -1}) {
    const auto p = results_project(standard);
    EXPECT_EQ(capacity_block(*p), one) << standard;
    EXPECT_EQ(p->DESIGNFACTORS.STANDARD, standard);
  }
}

// With no pile lengths increment the single node is the pile head at depth 0, not 0 / 0.
TEST(CapacityTables, NoLengthIncrementsGiveOneRowAtDepthZero) {
  auto p = results_project(1);
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  const std::vector<std::string> lines = records(capacity_block(*p));
  const std::size_t row = find_record(lines, "Pile Section No: 1") + 4;
  ASSERT_LT(row + 1, lines.size());
  EXPECT_EQ(field(lines[row], 1), "0.00         ");
  EXPECT_EQ(field(lines[row], 3), "110.53       ");
  EXPECT_EQ(content(lines[row + 1]), "");
}

}  // namespace
}  // namespace reports_test

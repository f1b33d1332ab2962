// The printed capacity results tables on a project run for real: the three tables of every
// standard printed into the PDF file printer and read back with pdftotext, each cell the design
// value of the stored results; the columns against the standards' formulas; the headings in
// both unit systems; and the tables' guards: ranges that are empty, reversed, longer than the
// rows or past the analysed nodes, row counts outside 1 .. 50, a single node, no length steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/printer.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "reports/results_hardcopy.h"
#include "results_values/capacity_values.h"
#include "results_window_fixture.h"
#include "services/number_text.h"

namespace {

using reports::CapacityTable;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kPileSection = 1;  // a closed-ended bored pile
constexpr int kPipeSection = 2;  // an open-ended pipe
constexpr int kNodes = 11;       // the fixture's ten pile lengths and the pile top

// A value as the tables write it: "(F15.5)", the blanks around it removed.
std::string cell(double value) {
  char field[15];
  services::IDoubleToString(value, services::TextRef(field, sizeof field), "(F15.5)");
  std::string_view text(field, sizeof field);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Runs of blanks as one blank, none at the ends.
std::string single_spaced(std::string_view text) {
  std::string out;
  for (const std::string& w : words(text)) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// A page's text lines that hold anything: the heading line first, then one line per filled row.
std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f") != std::string::npos) out.push_back(line);
  return out;
}

class ResultsHardcopy : public results_window_test::ResultsWindow {
 protected:
  // Factors apart from one another, so that a column reading the wrong one shows.
  static void distinct_factors() {
    model::DesignFactors& f = project().DESIGNFACTORS;
    f.SHAFTFACTOR1 = 2.5;
    f.BASEFACTOR1 = 3.0;
    f.TOTALFACTOR1 = 2.2;
    f.TENSIONFACTOR1 = 3.5;
    f.SHAFTFACTOR2 = 1.3;
    f.BASEFACTOR2 = 1.6;
    f.TOTALFACTOR2 = 1.45;
    f.TENSIONFACTOR2 = 2.0;
    f.MODELFACTOR = 1.4;
  }

  // One print job into the PDF file printer, a page per drawing.
  std::string print(const std::vector<std::function<void()>>& pages) {
    const std::string pdf = at("tables.pdf");
    platform::testing::set_printers({});
    platform::testing::answer_file_dialog(pdf);
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HP");
    hardcopy::IGrHardcopy(std::nullopt, "Capacity tables");
    for (const auto& page : pages) {
      page();
      hardcopy::IGrEndPage();
    }
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("P");
    platform::testing::restore_printers();
    return pdf;
  }
  static std::vector<std::string> page_lines(const std::string& pdf, int page) {
    const std::string p = std::to_string(page);
    return text_lines(test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout -f " + p + " -l " + p +
                                                   " '" + pdf + "' -"));
  }

  // The rows the store gives for the nodes, through the design-value module: the depth, fs and
  // the standard's quantities.
  static Rows expected_rows(CapacityTable table, int section, const std::vector<int>& nodes) {
    const model::ProjectModel& p = project();
    const int columns = p.DESIGNFACTORS.STANDARD == 3 ? 11 : 10;
    const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
    Rows rows;
    for (const int node : nodes) {
      std::vector<std::string> row{cell(n == 0 ? 0.0 : (node - 1) * p.ANALYSISOPTIONS.ANALYSISMAXLENGTH / n)};
      for (int c = 2; c <= columns; ++c) {
        const std::optional<double> v = results_values::design_value(
            p, c == 2 ? 1 : c, section, node, table != CapacityTable::unplugged, results_values::Precision::real64);
        row.push_back(v ? cell(*v) : "<none>");
      }
      rows.push_back(row);
    }
    return rows;
  }

  // The routine of a table, on the window's project.
  static void draw(CapacityTable table, std::int32_t section, std::int32_t first, std::int32_t last,
                   std::int32_t rows) {
    const model::ProjectModel& p = project();
    switch (table) {
      case CapacityTable::as_computed: reports::FUNDARARESULTSHARDCOPY(p, section, first, last, rows); break;
      case CapacityTable::plugged: reports::FUNDARAPLUGGEDRESULTSHARDCOPY(p, section, first, last, rows); break;
      case CapacityTable::unplugged: reports::FUNDARAUNPLUGGEDRESULTSHARDCOPY(p, section, first, last, rows); break;
    }
  }

  static Rows drawn_rows(const std::vector<std::string>& lines) {
    Rows rows;
    for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(words(lines[i]));
    return rows;
  }
};

std::vector<int> all_nodes() {
  std::vector<int> nodes;
  for (int n = 1; n <= kNodes; ++n) nodes.push_back(n);
  return nodes;
}

// Every standard, all three tables: the headings over the columns, then one row per node with
// each cell the module's value of the stored results; ten columns, eleven under Eurocode 7 UK.
// Twelve rows asked for eleven nodes: the last row stays empty.
TEST_F(ResultsHardcopy, EveryStandardsTablesHoldTheDesignValues) {
  run_project();
  distinct_factors();
  struct Page {
    int standard;
    CapacityTable table;
    int section;
  };
  std::vector<Page> pages;
  for (int standard = 1; standard <= 7; ++standard) {
    pages.push_back({standard, CapacityTable::as_computed, kPileSection});
    pages.push_back({standard, CapacityTable::plugged, kPipeSection});
    pages.push_back({standard, CapacityTable::unplugged, kPipeSection});
  }
  std::vector<std::function<void()>> drawings;
  for (const Page& page : pages) {
    drawings.push_back([page] {
      project().DESIGNFACTORS.STANDARD = page.standard;
      draw(page.table, page.section, 1, kNodes, kNodes + 1);
    });
  }
  chart_recording::ChartRecording charts;
  const std::string pdf = print(drawings);
  const auto starts = charts.of("IPgChartStart");
  ASSERT_EQ(starts.size(), pages.size());
  // One style per column, centred black text on no fill: three tables of 11 columns, 18 of 10.
  EXPECT_EQ(charts.of("IPgDataSetStyle").size(), 3u * 11u + 18u * 10u);
  EXPECT_EQ(charts.of("IPgDataSetStyle").front()->ints, (std::vector<int>{1, 0, 1, -1, 0, -1, -1}));

  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& page = pages[i];
    SCOPED_TRACE("standard " + std::to_string(page.standard) + ", table " + std::to_string(static_cast<int>(page.table)));
    project().DESIGNFACTORS.STANDARD = page.standard;
    const int columns = page.standard == 3 ? 11 : 10;
    EXPECT_EQ(starts[i]->ints, (std::vector<int>{9, columns, kNodes + 1, 8, 1}));

    const std::vector<std::string> lines = page_lines(pdf, static_cast<int>(i) + 1);
    ASSERT_FALSE(lines.empty());
    const reports::CapacityTableTexts texts =
        reports::capacity_table_texts(project(), page.table, page.section, 1, kNodes, kNodes + 1);
    ASSERT_EQ(static_cast<int>(texts.headings.size()), columns);
    std::string heading_line;
    for (const std::string& h : texts.headings) {
      if (!heading_line.empty()) heading_line += ' ';
      heading_line += single_spaced(h);
    }
    EXPECT_EQ(single_spaced(lines[0]), heading_line);
    EXPECT_EQ(drawn_rows(lines), expected_rows(page.table, page.section, all_nodes()));
  }
}

// The columns against the standards' formulas, worked from the stored shaft and base values of
// a node of the open pipe: the table as computed and the plugged one take Qs and Qb, the
// unplugged one (1 + eta) Qs and the unplugged base. The Eurocode 7 UK tension resistance of
// combination 2 divides by that combination's tensile factor; AS 2159 reduces the base by its
// compression reduction factor.
TEST_F(ResultsHardcopy, ColumnsFollowTheStandardsFormulas) {
  run_project();
  distinct_factors();
  const model::ProjectModel& p = project();
  const model::DesignFactors& f = p.DESIGNFACTORS;
  constexpr int kNode = 8;
  const double fs = p.AXIALCAPACITYRESULTS.unit_shaft[kPipeSection][kNode];
  const double eta = p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  const double g = f.MODELFACTOR;
  for (const CapacityTable table : {CapacityTable::as_computed, CapacityTable::plugged, CapacityTable::unplugged}) {
    const bool unplugged = table == CapacityTable::unplugged;
    const double S = p.AXIALCAPACITYRESULTS.shaft_capacity[kPipeSection][kNode] * (unplugged ? 1.0 + eta : 1.0);
    const double B = unplugged ? p.AXIALCAPACITYRESULTS.base_capacity_unplugged[kPipeSection][kNode]
                               : p.AXIALCAPACITYRESULTS.base_capacity_plugged[kPipeSection][kNode];
    ASSERT_GT(S, 0.0);
    ASSERT_GT(B, 0.0);
    const double qa1 = (S + B) / f.TOTALFACTOR1, qa2 = S / f.SHAFTFACTOR1 + B / f.BASEFACTOR1;
    const double rd1 = S / (f.SHAFTFACTOR1 * g) + B / (f.BASEFACTOR1 * g);
    const double rd2 = S / (f.SHAFTFACTOR2 * g) + B / (f.BASEFACTOR2 * g);
    const std::vector<std::pair<int, std::vector<double>>> cases{
        {1, {S, B, S + B, qa1, qa2, std::min(qa1, qa2), S, S / f.TENSIONFACTOR1}},
        {2, {S, B, S + B, f.SHAFTFACTOR1 * S, f.BASEFACTOR1 * B, f.SHAFTFACTOR1 * S + f.BASEFACTOR1 * B, S,
             f.TENSIONFACTOR1 * S}},
        {3, {S / g, B / g, (S + B) / g, rd1, rd2, std::min(rd1, rd2), S / g, S / (f.TENSIONFACTOR1 * g),
             S / (f.TENSIONFACTOR2 * g)}},
        {4, {S / g, B / g, (S + B) / g, S / (f.SHAFTFACTOR1 * g), B / (f.BASEFACTOR1 * g), rd1, S / g,
             S / (f.TENSIONFACTOR1 * g)}},
        {5, {S, B, S + B, f.SHAFTFACTOR1 * S, f.SHAFTFACTOR1 * B, f.SHAFTFACTOR1 * (S + B), S,
             f.TENSIONFACTOR1 * S}},
        {6, {S / g, B / g, (S + B) / g, S / (f.SHAFTFACTOR1 * g), B / (f.BASEFACTOR1 * g), rd1, S / g,
             S / (f.TENSIONFACTOR1 * g)}},
        {7, {S / g, B / g, (S + B) / g, S / (f.SHAFTFACTOR1 * g), B / (f.BASEFACTOR1 * g), rd1, S / g,
             S / (f.TENSIONFACTOR1 * g)}},
    };
    for (const auto& [standard, values] : cases) {
      SCOPED_TRACE("table " + std::to_string(static_cast<int>(table)) + ", standard " + std::to_string(standard));
      project().DESIGNFACTORS.STANDARD = standard;
      const reports::CapacityTableTexts t = reports::capacity_table_texts(p, table, kPipeSection, kNode, kNode, 1);
      ASSERT_EQ(t.columns, static_cast<int>(values.size()) + 2);
      EXPECT_EQ(single_spaced(t.cells[0][0].view()),
                cell((kNode - 1) * p.ANALYSISOPTIONS.ANALYSISMAXLENGTH / p.ANALYSISOPTIONS.NUMPILELENGTHS));
      EXPECT_EQ(single_spaced(t.cells[1][0].view()), cell(fs));
      for (std::size_t c = 0; c < values.size(); ++c)
        EXPECT_EQ(single_spaced(t.cells[c + 2][0].view()), cell(values[c])) << "column " << c + 3;
    }
  }
}

// The headings by standard and table in both unit systems. The plugged table's are the
// unplugged ones with "Plugged", cut to 15 characters (the AS 2159 base heading keeps its two
// blanks); in English units every heading names ft, psf or kip, cut the same way in the plugged
// table and whole in the unplugged one.
TEST_F(ResultsHardcopy, HeadingsByStandardTableAndUnits) {
  using H = std::vector<std::string>;
  struct Case {
    int standard;
    CapacityTable table;
    int units;
    int length;
    H headings;
  };
  const CapacityTable plugged = CapacityTable::plugged;
  const std::vector<Case> cases{
      {1, plugged, model::kUnitsSI, 15,
       {"Depth (m)", "ULS fs (kPa)", "ULS Qs Plugged", "ULS Qb Plugged", "Qult Plugged (k", "Qa1 Plugged (kN",
        "Qa2 Plugged (kN", "Qa Plugged (kN)", "Qt-ult Plugged", "Qta Plugged (kN"}},
      {2, plugged, model::kUnitsSI, 15,
       {"Depth (m)", "qs (kPa)", "Rsn Plugged (kN", "Rbn Plugged (kN", "Rn Plugged (kN)", "Rsr Plugged (kN",
        "Rbr Plugged (kN", "Rr Plugged (kN)", "Rtn Plugged (kN", "Rtr Plugged (kN"}},
      {3, plugged, model::kUnitsSI, 15,
       {"Depth (m)", "qsk (kPa)", "Rsk Plugged (kN", "Rbk Plugged (kN", "Rk Plugged (kN)", "Rd1 Plugged (kN",
        "Rd2 Plugged (kN", "Rd Plugged (kN)", "Rtk Plugged (kN", "Rtd1 Plugged (k", "Rtd2 Plugged (k"}},
      {6, plugged, model::kUnitsSI, 15,
       {"Depth (m)", "qsk (kPa)", "Rsk Plugged (kN", "Rbk Plugged (kN", "Rk Plugged (kN)", "Rsd Plugged (kN",
        "Rbd Plugged (kN", "Rd Plugged (kN)", "Rtk Plugged (kN", "Rtd Plugged (kN"}},
      {5, plugged, model::kUnitsSI, 15,
       {"Depth (m)", "fs (kPa)", "Qs Plugged (kN)", "Qb Plugged  (kN", "Rd,ug Plugged (", "Qs,g Plugged (k",
        "Qb,g Plugged (k", "Rd,g Plugged (k", "Rt,ug Plugged (", "Rt,g Plugged (k"}},
      {5, plugged, model::kUnitsEnglish, 15,
       {"Depth (ft)", "fs (psf)", "Qs Plugged (kip", "Qb Plugged  (ki", "Rd,ug Plugged (", "Qs,g Plugged (k",
        "Qb,g Plugged (k", "Rd,g Plugged (k", "Rt,ug Plugged (", "Rt,g Plugged (k"}},
      {1, CapacityTable::as_computed, model::kUnitsEnglish, 15,
       {"Depth (ft)", "ULS fs (psf)", "ULS Qs (kip)", "ULS Qb (kip)", "Qult (kip)", "Qa1 (kip)", "Qa2 (kip)",
        "Qa (kip)", "Qt-ult (kip)", "Qta (kip)"}},
      {7, CapacityTable::unplugged, model::kUnitsSI, 21,
       {"Depth (m)", "qsk (kPa)", "Rsk Unplugged (kN)", "Rbk Unplugged (kN)", "Rk Unplugged (kN)",
        "Rsd Unplugged (kN)", "Rbd Unplugged (kN)", "Rd Unplugged (kN)", "Rtk Unplugged (kN)", "Rtd Unplugged (kN)"}},
      {1, CapacityTable::unplugged, model::kUnitsEnglish, 22,
       {"Depth (ft)", "ULS fs (psf)", "ULS Qs Unplugged (kip)", "ULS Qb Unplugged (kip)", "Qult Unplugged (kip)",
        "Qa1 Unplugged (kip)", "Qa2 Unplugged (kip)", "Qa Unplugged (kip)", "Qt-ult Unplugged (kip)",
        "Qta Unplugged (kip)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("standard " + std::to_string(c.standard) + ", table " + std::to_string(static_cast<int>(c.table)) +
                 ", units " + std::to_string(c.units));
    project().DESIGNFACTORS.STANDARD = c.standard;
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    const reports::CapacityTableTexts t = reports::capacity_table_texts(project(), c.table, 1, 1, 1, 1);
    EXPECT_EQ(t.heading_length, c.length);
    H trimmed;
    for (const std::string& h : t.headings) {
      EXPECT_EQ(static_cast<int>(h.size()), c.length) << h;
      trimmed.emplace_back(services::trimmed(h));
    }
    EXPECT_EQ(trimmed, c.headings);
  }
}

// An English project prints its own units over its stored values.
TEST_F(ResultsHardcopy, EnglishProjectsPrintTheirUnitsAndValues) {
  run_project(model::kUnitsEnglish);
  distinct_factors();
  project().DESIGNFACTORS.STANDARD = 4;
  const std::string pdf = print({[] { draw(CapacityTable::as_computed, kPileSection, 1, kNodes, kNodes); },
                                 [] { draw(CapacityTable::plugged, kPipeSection, 1, kNodes, kNodes); },
                                 [] { draw(CapacityTable::unplugged, kPipeSection, 1, kNodes, kNodes); }});
  const std::vector<std::string> first = page_lines(pdf, 1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(single_spaced(first[0]), "Depth (ft) qsk (psf) Rsk (kip) Rbk (kip) Rk (kip) Rsd (kip) Rbd (kip) Rd (kip) "
                                "Rtk (kip) Rtd (kip)");
  EXPECT_EQ(drawn_rows(first), expected_rows(CapacityTable::as_computed, kPileSection, all_nodes()));
  const std::vector<std::string> third = page_lines(pdf, 3);
  ASSERT_FALSE(third.empty());
  EXPECT_NE(third[0].find("Rtd Unplugged (kip)"), std::string::npos) << third[0];
  EXPECT_EQ(third[0].find("(kN)"), std::string::npos) << third[0];
  EXPECT_EQ(drawn_rows(third), expected_rows(CapacityTable::unplugged, kPipeSection, all_nodes()));
  // The values are the English ones the run stored, not SI values under English headings.
  EXPECT_NE(drawn_rows(first).back().front(), cell(20.0));
}

// What the tables draw for ranges and row counts outside what they hold: a single node gives
// one filled row over empty ones; a range that is reversed, longer than the rows, before node 1
// or past node N + 1, or a section outside 1 .. 10, leaves the columns blank under their
// headings; the rows are taken within 1 .. 50, so a range longer than 50 rows is never written;
// a project without length steps has node 1 at depth 0; an unknown standard draws ten blank
// columns without headings.
TEST_F(ResultsHardcopy, RangesAndRowCountsOutsideTheTable) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 1;
  struct Case {
    std::string name;
    CapacityTable table;
    int section, first, last, rows;
    int drawn_rows;            // the table's rows as drawn
    std::vector<int> filled;   // the nodes with a row of values
    std::function<void(model::ProjectModel&)> change = {};
    bool headings = true;
  };
  const std::vector<Case> cases{
      {"one node", CapacityTable::as_computed, kPileSection, 4, 4, 5, 5, {4}},
      {"reversed", CapacityTable::plugged, kPipeSection, 6, 3, 20, 20, {}},
      {"longer than the rows", CapacityTable::as_computed, kPileSection, 1, 11, 5, 5, {}},
      {"rows above 50", CapacityTable::unplugged, kPipeSection, 1, 11, 80, 50, all_nodes()},
      {"no rows", CapacityTable::as_computed, kPileSection, 3, 3, 0, 1, {3}},
      {"negative rows", CapacityTable::as_computed, kPileSection, 3, 3, -4, 1, {3}},
      {"past node N + 1", CapacityTable::as_computed, kPileSection, 5, 12, 20, 20, {}},
      {"before node 1", CapacityTable::as_computed, kPileSection, 0, 4, 20, 20, {}},
      {"the ends of the integers", CapacityTable::as_computed, kPileSection, INT32_MIN, INT32_MAX, 20, 20, {}},
      {"section 0", CapacityTable::as_computed, 0, 1, 4, 20, 20, {}},
      {"section 11", CapacityTable::unplugged, 11, 1, 4, 20, 20, {}},
      {"55 nodes in 80 rows", CapacityTable::as_computed, kPileSection, 1, 55, 80, 50, {},
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 60; }},
      {"no length steps", CapacityTable::as_computed, kPileSection, 1, 1, 3, 3, {1},
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }},
      {"no length steps, node 2", CapacityTable::as_computed, kPileSection, 1, 2, 3, 3, {},
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }},
      {"unknown standard", CapacityTable::plugged, kPipeSection, 1, 4, 20, 20, {},
       [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = 9; }, false},
  };
  std::vector<Rows> expected(cases.size());
  std::vector<std::function<void()>> drawings;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    drawings.push_back([&, i] {
      const Case& c = cases[i];
      const model::AnalysisOptions options = project().ANALYSISOPTIONS;
      const std::int32_t standard = project().DESIGNFACTORS.STANDARD;
      if (c.change) c.change(project());
      draw(c.table, c.section, c.first, c.last, c.rows);
      expected[i] = expected_rows(c.table, c.section, c.filled);
      project().ANALYSISOPTIONS = options;
      project().DESIGNFACTORS.STANDARD = standard;
    });
  }
  chart_recording::ChartRecording charts;
  const std::string pdf = print(drawings);
  const auto starts = charts.of("IPgChartStart");
  ASSERT_EQ(starts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(starts[i]->ints, (std::vector<int>{9, 10, c.drawn_rows, 8, 1}));
    const std::vector<std::string> lines = page_lines(pdf, static_cast<int>(i) + 1);
    if (!c.headings) {
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(words(lines[0]).front(), "Depth");
    EXPECT_EQ(drawn_rows(lines), expected[i]);
  }
  // Node 1 of a project without length steps lies at the pile top.
  const auto at_top = std::ranges::find(cases, std::string("no length steps"), &Case::name);
  ASSERT_NE(at_top, cases.end());
  const Rows& top = expected[static_cast<std::size_t>(at_top - cases.begin())];
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0][0], "0.00000");
}

// Stored values the format cannot hold: too wide a number is written as asterisks, NaN
// and infinities get the formatter's texts, and the page is drawn all the same.
TEST_F(ResultsHardcopy, ValuesTheFormatCannotHold) {
  run_project();
  project().DESIGNFACTORS.STANDARD = 1;
  auto& qs = project().AXIALCAPACITYRESULTS.shaft_capacity[kPileSection];
  qs[2] = 1e12;
  qs[3] = std::numeric_limits<double>::quiet_NaN();
  qs[4] = -std::numeric_limits<double>::infinity();
  const reports::CapacityTableTexts t =
      reports::capacity_table_texts(project(), CapacityTable::as_computed, kPileSection, 2, 4, 3);
  const std::string stars(t.cells[2][0].trimmed());
  EXPECT_FALSE(stars.empty());
  EXPECT_EQ(stars.find_first_not_of('*'), std::string::npos) << stars;
  const std::string pdf = print({[] { draw(CapacityTable::as_computed, kPileSection, 2, 4, 3); }});
  const std::vector<std::string> lines = page_lines(pdf, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(drawn_rows(lines), expected_rows(CapacityTable::as_computed, kPileSection, {2, 3, 4}));
  EXPECT_EQ(drawn_rows(lines)[0][2], stars);
}

}  // namespace

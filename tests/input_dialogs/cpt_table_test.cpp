// The CPT data table as the plots' menu opens it: every row and column of the displayed CPT
// (not the CPT chosen for the analysis, nor the one interpreted last), English headings and
// divisors, asterisks for values without a number, and nothing stale for a CPT the store
// does not hold.

#include "cpt/data_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "cpt_plot/data_table.h"
#include "cpt_plot/plot_data.h"
#include "cpt/rows.h"
#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "grid/api.h"
#include "grid/record.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "platform/dialog_widgets.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/events.h"

namespace cpt_table_test {

using dialog_driving::shown;
using U = model::UnitConstants;

constexpr int kDisplayCptDataTable = 40053;
constexpr int kTable = cpt::kDataTableDialog;
constexpr int kGrid = cpt::kDataTableGrid;

struct Point {
  double depth, qc, fs, u2;  // ft, tsf, psi, psi
};

class CptDataTable : public dialog_driving::NewProjectTest {
 protected:
  void SetUp() override {
    NewProjectTest::SetUp();
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  }

  static void add_cpt(int c, const char* name, const std::vector<Point>& points) {
    model::CptStore& store = project().CPTSTORE;
    store.NUMCPT = std::max(store.NUMCPT, c);
    store.CPTNAME[c] = name;
    store.CPTPOINTCOUNT[c] = static_cast<std::int32_t>(points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
      const int i = static_cast<int>(p) + 1;
      store.CPTDEPTH[c][i] = points[p].depth;
      store.CPTQC[c][i] = points[p].qc;
      store.CPTFS[c][i] = points[p].fs;
      store.CPTU2[c][i] = points[p].u2;
    }
    store.CPTAREARATIO[c] = 0.8;
    store.CPTSOILWEIGHT[c] = 120.0;  // pcf
    store.CPTWATERWEIGHT[c] = 62.4;
    store.CPTNKT[c] = 14.0;
    store.CPTWATERDEPTH[c] = 5.0;  // ft
    store.CPTATMPRESSURE[c] = 100.0 / U::kpa_per_psf;
    store.CPTGROUNDLEVEL[c] = 100.0;
    store.CPTAVERAGING[c] = 1;
  }

  static void open_table() {
    ASSERT_TRUE(views_test::dispatch_one(windows::kind::command, kDisplayCptDataTable));
  }
  static const grid::GridRecord& table() {
    dialogs::WDialogSelect(kTable);
    const grid::GridRecord* g = grid::grid_of(kGrid);
    EXPECT_NE(g, nullptr);
    return *g;
  }
  static std::string cell(int column, int row) {
    dialogs::WDialogSelect(kTable);
    services::FixedText<64> text{};
    grid::WGridGetCellString(kGrid, column, row, text.ref());
    std::string_view t = text.trimmed();
    t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    return std::string(t);
  }
  static std::string formatted(double value, std::string_view format) {
    services::FixedText<16> text{};
    services::IDoubleToString(value, text.ref(), format);
    std::string_view t = text.trimmed();
    t.remove_prefix(std::min(t.find_first_not_of(' '), t.size()));
    return std::string(t);
  }
  static std::string title() { return platform::dialog_title(dialogs::dialog_window_by_id(kTable)); }
};

TEST_F(CptDataTable, EveryRowAndColumnIsOfTheDisplayedCpt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  add_cpt(1, "first.txt", {{3, 40, 8, 2}, {6, 60, 9, 3}, {9, 70, 10, 4}, {12, 90, 12, 5}});
  // A qt of 1 MPa (no pore pressure) and a point whose sleeve friction the file left without a
  // number.
  add_cpt(2, "  second.gef ", {{3.28084, 1.0 / U::mpa_per_tsf, 10, 0}, {6.56168, 80, nan, 20}});
  model::CptStore& store = project().CPTSTORE;
  store.SELECTEDCPT = 1;   // the analysis's CPT
  store.DISPLAYEDCPT = 2;  // the plots' CPT
  cpt::CALCULATEDISPLAYCPTDATASIDMORA(project(), 1, model::kUnitsEnglish);  // interpreted last
  // The views' interpretation fills the program's working arrays and sets the plots' ranges:
  // qc up to 90 tsf, fs up to 12 psi.
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.n, 4);
  EXPECT_EQ(project().CPTPLOTLAYOUT.XMAX[1], 90.0);
  EXPECT_EQ(project().CPTPLOTLAYOUT.XMAX[2], 100.0);

  open_table();
  ASSERT_TRUE(shown(kTable));
  EXPECT_EQ(title(), "CPT Data Table - second.gef");
  const grid::GridRecord& g = table();
  EXPECT_EQ(g.rowCount, 2);
  EXPECT_EQ(g.rowLabels[0], "   1");

  // The interpretation of CPT 2 on its own, for the derived columns.
  auto copy = std::make_unique<model::CptStore>(store);
  auto w = capacity::make_cpt_work();
  ASSERT_EQ(capacity::CALCULATEDISPLAYCPTDATASIDMORA(*copy, 2, model::kUnitsEnglish, *w), capacity::CptStatus::ok);

  struct Expected {
    int column, row;
    std::string text;
  };
  for (const Expected& e : std::vector<Expected>{
           {1, 1, "3.281"},
           {2, 2, formatted(100.0 - 6.56168, "(F13.3)")},
           {3, 1, "10.443"},
           {4, 1, "10.000"},
           {4, 2, "*************"},  // no number
           {5, 2, "20.000"},
           {6, 1, "10.443"},         // qt of 1 MPa in tsf
           {8, 2, formatted(w->sigma_v[2] / U::kpa_per_psf, "(F13.3)")},
           {13, 1, formatted(w->ic[1], "(F13.3)")},
           {16, 1, std::to_string(w->sbtn[1])},
           {17, 1, formatted(w->vs[1] / U::m_per_ft, "(F13.3)")},
           {19, 1, formatted(w->gamma[1] / U::knm3_per_pcf, "(F13.3)")},
           {21, 1, formatted(w->permeability[1] / U::m_per_ft, "(ES12.2)")},
           {30, 1, formatted(w->m_modulus[1] / U::mpa_per_tsf, "(F13.3)")},
           {7, 2, "*************"},  // Rf from a friction without a number
       }) {
    EXPECT_EQ(cell(e.column, e.row), e.text.substr(0, 13)) << "column " << e.column << ", row " << e.row;
  }

  const std::vector<std::pair<int, std::string>> headings = {
      {1, "Depth (ft)"}, {2, "Level (ft)"}, {3, "qc (tsf)"}, {4, "fs (psi)"}, {5, "u (psi)"}, {6, "qt (tsf)"},
      {9, "U0 (psf)"},   {10, "Sv' (psf)"}, {17, "Vs (ft/s)"}, {19, "Gamma (pcf)"}, {21, "K (ft/s)"},
      {25, "Dr(%)"},     {26, "Su (psf)"}, {30, "M (tsf)"}};
  for (const auto& [column, heading] : headings) EXPECT_EQ(g.columnLabels[static_cast<std::size_t>(column)], heading);
  EXPECT_EQ(g.lineColour, 13882323);

  // Closing hides the table and changes nothing.
  const auto before = std::make_unique<model::CptStore>(store);
  dialog_driving::close_box(kTable);
  EXPECT_FALSE(shown(kTable));
  EXPECT_EQ(std::memcmp(before.get(), &store, sizeof store), 0);
}

// A CPT the store does not hold, or one without points, shows one blank row: never the rows of
// the CPT shown before.
TEST_F(CptDataTable, NothingStaleForACptWithoutPoints) {
  add_cpt(1, "first.txt", {{3, 40, 8, 2}, {6, 60, 9, 3}, {9, 70, 10, 4}});
  add_cpt(2, "empty.cor", {});
  model::CptStore& store = project().CPTSTORE;
  store.DISPLAYEDCPT = 1;
  open_table();
  ASSERT_EQ(table().rowCount, 3);

  struct Case {
    int displayed;
    std::string title;
  };
  for (const Case& c : {Case{2, "CPT Data Table - empty.cor"}, Case{5, "CPT Data Table -"}}) {
    SCOPED_TRACE(c.displayed);
    store.DISPLAYEDCPT = c.displayed;
    open_table();
    EXPECT_EQ(title(), c.title);
    EXPECT_EQ(table().rowCount, 1);
    EXPECT_EQ(table().rowLabels[0], "");
    for (int column = 1; column <= cpt::kCptTableColumns; ++column) EXPECT_EQ(cell(column, 1), "") << column;
    EXPECT_EQ(table().columnLabels[21], "K (ft/s)");
  }
}

}  // namespace cpt_table_test

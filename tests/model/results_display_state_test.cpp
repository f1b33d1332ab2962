// The results views' display state belongs to the run of the program: its start values come at
// program start, and neither a new project nor an opened file touches it.

#include <gtest/gtest.h>

#include <span>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "project_file_builder.h"
#include "services/lifecycle.h"

namespace {

using fixture::FileVersion;

// Takes one model through a session and compares its results display state at each stage: as first
// made, after a new project, and after opening a small project in each of four file versions. The
// expect helpers each compare one group of fields with non-fatal checks, so a mismatch in one
// group does not hide another. The same model is used from start to end and its display state is
// not put back between stages, so a value lost at one stage also fails at those after it.
void expect_state(const model::ResultsDisplayState& d, int chart, int section, int count,
                  int action, int scale, int pipe_end, int curve_mode) {
  EXPECT_EQ(d.CHARTSELECTION.CURRENTCHART, chart);
  EXPECT_EQ(d.CHARTSELECTION.SELECTEDSECTION, section);
  EXPECT_EQ(d.CHARTSELECTION.CHARTCOUNT, count);
  EXPECT_EQ(d.CHARTSELECTION.DESIGNACTION, action);
  EXPECT_EQ(d.OUTPUTTEXTSCALE, scale);
  EXPECT_EQ(d.CURRENTPIPEEND, pipe_end);
  EXPECT_EQ(d.SETTLEMENTCURVEMODE, curve_mode);
}

// Name 3 is the one the test writes and name 20 is left alone, so a blank at 20 shows that the
// write stayed in its own entry. Trimming takes padding out of the comparison.
void expect_edit_state(const model::ResultsDisplayState& d, int section, int curve, const char* name) {
  EXPECT_EQ(d.PLOTSETTINGEDITSTATE.EDITEDPLOTSECTION, section);
  EXPECT_EQ(d.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE, curve);
  EXPECT_EQ(d.DESIGNCURVENAMES[3].trimmed(), name);
  EXPECT_EQ(d.DESIGNCURVENAMES[20].trimmed(), "");
}

// Filled by position: {18, 0, 12, 0, 2500.0f} reads as 18 rows, action flag 0, item 12, multiple
// plot flag 0 and an axis end of 2500.
struct DesignViewState {
  int rows, action, item, multiple_action;
  float axis_end;
};

// Tick 1 is expected to be zero at every stage, since the test writes tick 6 alone. Exact float
// comparison works because the values are stored and read back, not computed.
void expect_design_state(const model::ResultsDisplayState& d, const DesignViewState& want) {
  EXPECT_EQ(d.DESIGNPLOTROWCOUNT, want.rows);
  EXPECT_EQ(d.DESIGNACTIONFLAG, want.action);
  EXPECT_EQ(d.MULTIPLEPLOTITEM, want.item);
  EXPECT_EQ(d.MULTIPLEPLOTACTIONFLAG, want.multiple_action);
  EXPECT_EQ(d.XAXISTICKVALUES[1], 0.0f);
  EXPECT_EQ(d.XAXISTICKVALUES[6], want.axis_end);
}

// Filled by position with ints throughout, so a member added or moved in the middle shifts the
// values in both of the test's lists without a type error. The eighth value, for example, is
// qzNode: 2 at the start and 40 after use.
struct SettlementViews {
  int loadTransferAxes, flemingAxes, distributionAxes, rows, section, plotType, qzCount, qzNode;
  // The load-settlement windows' grid rows, shown sections and the tick of length 7, section 3.
  int loadTransferRows, loadTransferShown, loadTransferTick, flemingRows, flemingShown, flemingTick;
};

void expect_settlement_views(const model::ResultsDisplayState& d, const SettlementViews& e) {
  EXPECT_EQ(d.LOADTRANSFERAXESMODE, e.loadTransferAxes);
  EXPECT_EQ(d.FLEMINGAXESMODE, e.flemingAxes);
  EXPECT_EQ(d.DISTRIBUTIONAXESMODE, e.distributionAxes);
  EXPECT_EQ(d.DISTRIBUTIONGRIDROWS, e.rows);
  EXPECT_EQ(d.DISTRIBUTIONSECTION, e.section);
  EXPECT_EQ(d.DISTRIBUTIONPLOTTYPE, e.plotType);
  EXPECT_EQ(d.QZNODESELECTION.count, e.qzCount);
  EXPECT_EQ(d.QZNODESELECTION.nodes[1], e.qzNode);
  EXPECT_EQ(d.LOADTRANSFERGRIDROWS, e.loadTransferRows);
  EXPECT_EQ(d.LOADTRANSFERSHOWNSECTION, e.loadTransferShown);
  EXPECT_EQ(d.LOADTRANSFERCURVETICKS[3][7], e.loadTransferTick);
  EXPECT_EQ(d.FLEMINGGRIDROWS, e.flemingRows);
  EXPECT_EQ(d.FLEMINGSHOWNSECTION, e.flemingShown);
  EXPECT_EQ(d.FLEMINGCURVETICKS[3][7], e.flemingTick);
  // Every other tick starts set and is left alone.
  EXPECT_EQ(d.LOADTRANSFERCURVETICKS[10][500], 1);
  EXPECT_EQ(d.FLEMINGCURVETICKS[1][1], 1);
}

TEST(ResultsDisplayState, StartValuesKeptAcrossNewAndOpen) {
  services::reset_services_state(true);
  auto m = model::make_project_model();
  expect_state(m->RESULTSDISPLAYSTATE, 1, 1, 3, 1, 10, 0, 1);
  expect_edit_state(m->RESULTSDISPLAYSTATE, 1, 1, "");
  // The design views' boxes start ticked and the multiple plot on its first item.
  expect_design_state(m->RESULTSDISPLAYSTATE, {0, 1, 1, 1, 0.0f});
  expect_settlement_views(m->RESULTSDISPLAYSTATE, {2, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1});

  // As the views leave it after some use.
  m->RESULTSDISPLAYSTATE.CHARTSELECTION = {2, 4, 2, 0};
  // Each value written from here on differs from its start value (14 against 10, 2 against 0), so
  // a reset to the start values cannot pass for a kept state.
  m->RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = 14;
  m->RESULTSDISPLAYSTATE.CURRENTPIPEEND = 2;
  m->RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = 0;
  m->RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE = {7, 13};
  m->RESULTSDISPLAYSTATE.DESIGNCURVENAMES[3].assign("Rd,g");
  m->RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT = 18;
  m->RESULTSDISPLAYSTATE.XAXISTICKVALUES[6] = 2500.0f;
  m->RESULTSDISPLAYSTATE.DESIGNACTIONFLAG = 0;
  m->RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM = 12;
  m->RESULTSDISPLAYSTATE.MULTIPLEPLOTACTIONFLAG = 0;
  // Repeats by hand the five design values assigned just above, so the two must be changed
  // together. The settlement values work the other way round: `used` is the source of the
  // assignments below it.
  const DesignViewState design{18, 0, 12, 0, 2500.0f};
  const SettlementViews used{1, 1, 1, 7, 3, 5, 2, 40, 4, 2, 0, 6, 3, 0};
  m->RESULTSDISPLAYSTATE.LOADTRANSFERAXESMODE = used.loadTransferAxes;
  m->RESULTSDISPLAYSTATE.FLEMINGAXESMODE = used.flemingAxes;
  m->RESULTSDISPLAYSTATE.DISTRIBUTIONAXESMODE = used.distributionAxes;
  m->RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS = used.rows;
  m->RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION = used.section;
  m->RESULTSDISPLAYSTATE.DISTRIBUTIONPLOTTYPE = used.plotType;
  m->RESULTSDISPLAYSTATE.QZNODESELECTION.count = used.qzCount;
  m->RESULTSDISPLAYSTATE.QZNODESELECTION.nodes[1] = used.qzNode;
  m->RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS = used.loadTransferRows;
  m->RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION = used.loadTransferShown;
  m->RESULTSDISPLAYSTATE.LOADTRANSFERCURVETICKS[3][7] = used.loadTransferTick;
  m->RESULTSDISPLAYSTATE.FLEMINGGRIDROWS = used.flemingRows;
  m->RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION = used.flemingShown;
  m->RESULTSDISPLAYSTATE.FLEMINGCURVETICKS[3][7] = used.flemingTick;

  model::DEFAULTNEWINPUTFILE(*m);
  expect_state(m->RESULTSDISPLAYSTATE, 2, 4, 2, 0, 14, 2, 0);
  expect_edit_state(m->RESULTSDISPLAYSTATE, 7, 13, "Rd,g");
  expect_design_state(m->RESULTSDISPLAYSTATE, design);
  expect_settlement_views(m->RESULTSDISPLAYSTATE, used);

  for (FileVersion v : {FileVersion::v24, FileVersion::v25, FileVersion::v26, FileVersion::v261}) {
    const auto file = fixture::build(fixture::small_project(v));
    // Fatal on purpose: after a failed open, an unchanged display state would prove nothing about
    // opening.
    ASSERT_TRUE(model::open_project_from_bytes(*m, std::span<const std::byte>(file.bytes), "/jobs/a.fdr")
                    .opened());
    expect_state(m->RESULTSDISPLAYSTATE, 2, 4, 2, 0, 14, 2, 0);
    expect_edit_state(m->RESULTSDISPLAYSTATE, 7, 13, "Rd,g");
    expect_design_state(m->RESULTSDISPLAYSTATE, design);
    expect_settlement_views(m->RESULTSDISPLAYSTATE, used);
  }
}

}  // namespace

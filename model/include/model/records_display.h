#pragma once
// Display settings of the results views. They belong to the run of the program, not to a
// project: set once at program start, kept across New and Open, never saved.

#include <cstdint>

#include "model/records_project.h"
#include "model/tables.h"

namespace model {

// The chart choice of the results page.
struct ChartSelection {
  std::int32_t CURRENTCHART;      // 1 .. CHARTCOUNT, the chart a click last chose
  std::int32_t SELECTEDSECTION;   // the pile section the grid tabulates and the legend names
  std::int32_t CHARTCOUNT;        // charts side by side, 1 to 3
  std::int32_t DESIGNACTION;      // 1: draw the design-load lines, 0: not
};

// The curve whose style the "Edit Plot Setting" dialogs show; their edits go to it.
struct PlotSettingEditState {
  std::int32_t EDITEDPLOTSECTION;  // pile section of dialog 284, 1 to 10
  std::int32_t EDITEDDESIGNCURVE;  // design-plot curve of dialog 286, 1 to 20
};

inline constexpr int kDesignCurveNameLength = 128;

// The load steps of a laterally loaded pile head that the lateral load-deflection views read;
// no routine fills them, so they hold zeros for the whole run.
inline constexpr int kLateralCurveSteps = 500;
struct LateralCurveResults {
  std::int32_t count;  // load steps held, 0 to 500
  Array<double, kLateralCurveSteps> LOADFACTOR;
  Array<double, kLateralCurveSteps> TOPDEFLECTION;     // m
  Array<double, kLateralCurveSteps> TOPROTATION;       // rad
  Array<double, kLateralCurveSteps> MAXIMUMMOMENT;     // kN.m, the largest in the pile
};

// The lateral load at the pile head, shear and bending moment, as the pile head load input
// gives them; 0 until it does.
struct PileHeadLateralLoad {
  double SHEAR;   // kN
  double MOMENT;  // kN.m
};

struct ResultsDisplayState {
  ChartSelection CHARTSELECTION;
  // Text size of the results page and its charts, in tenths of the sizes at 10.
  std::int32_t OUTPUTTEXTSCALE;
  // The pipe end condition (PIPEEND) of the section whose design values are being shown.
  std::int32_t CURRENTPIPEEND;
  // How far the load-transfer load-settlement curves go: 1 up to the applied load, 0 beyond it.
  std::int32_t SETTLEMENTCURVEMODE;
  PlotSettingEditState PLOTSETTINGEDITSTATE;
  // Curve names of the design capacity views, blank-padded; each view writes its own list
  // before use, so the entries beyond it hold whatever the last view left.
  Array<Text<kDesignCurveNameLength>, kDesignCurves> DESIGNCURVENAMES;
  // Rows the design capacity plot dialog lists: n, or 2n in its open-pipe form; Select all and
  // Select none run over them. 0 until the dialog first opens.
  std::int32_t DESIGNPLOTROWCOUNT;
  // The capacity axis of the design and multiple load case charts: 0 and five equal steps to
  // the axis end, written by whoever calls a chart, read by the chart.
  Array<float, 6> XAXISTICKVALUES;
  // "Display the design action information" of the design capacity plot: above 0 draws the
  // factored design loads.
  std::int32_t DESIGNACTIONFLAG;
  // The result item last chosen in the multiple load case plot, and its design action box.
  std::int32_t MULTIPLEPLOTITEM;
  std::int32_t MULTIPLEPLOTACTIONFLAG;

  // The settlement views: axes of the load-settlement, Fleming and distributions charts
  // (1: settlement or depth across, 2: load or quantity across), the distributions dialog's
  // section, plot type (1 to 5) and listed pile lengths, and the nodes the q-z curves show
  // (the t-z curves' nodes are the project's TZCURVESELECTION).
  std::int32_t LOADTRANSFERAXESMODE;
  std::int32_t FLEMINGAXESMODE;
  std::int32_t DISTRIBUTIONAXESMODE;
  std::int32_t DISTRIBUTIONGRIDROWS;
  std::int32_t DISTRIBUTIONSECTION;
  std::int32_t DISTRIBUTIONPLOTTYPE;
  TzCurveSelection QZNODESELECTION;

  // The load-settlement windows' ticks per pile section and analysed pile length ([section]
  // [length], 1 when the curve is drawn), the rows their grids hold as last counted and the
  // section last shown after a change of their section lists.
  Table2<std::int32_t, kMaxSections, kMaxPileLengths> LOADTRANSFERCURVETICKS;
  std::int32_t LOADTRANSFERGRIDROWS;
  std::int32_t LOADTRANSFERSHOWNSECTION;
  Table2<std::int32_t, kMaxSections, kMaxPileLengths> FLEMINGCURVETICKS;
  std::int32_t FLEMINGGRIDROWS;
  std::int32_t FLEMINGSHOWNSECTION;
  // The distributions window's scratch list of the section last scanned ([section][slot]):
  // the redraw puts the k-th pile length with results in slot k, the opening a 0/1 mark per
  // analysed pile length. Every routine fills it before reading it.
  Table2<std::int32_t, kMaxSections, kMaxPileLengths> DISTRIBUTIONLENGTHLIST;

  // The single-pile load-settlement plot's summary: ultimate shaft and end-bearing resistance,
  // pile weight (kN or kip) and the head settlement under the applied load (m or inches).
  // Nothing fills it; zeros for the whole run.
  Array<double, 4> PILEHEADSUMMARY;
  LateralCurveResults LATERALCURVERESULTS;
  PileHeadLateralLoad PILEHEADLATERALLOAD;
};

}  // namespace model

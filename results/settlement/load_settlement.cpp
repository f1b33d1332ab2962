// The load-settlement charts of the load-transfer and Fleming methods: one description with
// the chart's own dialog, title and axes state.

#include <string>
#include <vector>

#include "results_settlement/settlement_chart.h"
#include "results_settlement/settlement_curves.h"

namespace results_settlement {

namespace {

// Draws pile head load against settlement for two analysis methods, in a dialog's picture or on
// the target current at the call. The public functions pack their arguments into a Call and pick a
// Method and a Form; draw then reads the section and axes mode, makes working copies of the
// matrices, fills one ChartDescription and passes both to draw_settlement_chart. The caller must
// pass x and y already in the order the axes mode asks for, because draw chooses titles and
// scaling by that mode but does not swap the matrices.
constexpr CharSize kText{0.0104062f, 0.0385031f};

enum class Method { load_transfer, fleming };
enum class Form { screen, bitmap };

// The spans only view the caller's arrays, which must outlive the call. Each of x and y holds c
// curves of p points.
struct Call {
  std::span<const double> x, y;
  int c = 0, p = 0;
  std::span<const LegendText> legend;
  int unitSystem = 0;
};

// The bitmap form sets only units and solid and names no dialog or picture, so drawing stays on
// the target the caller has made current.
TargetSteps target_steps(Method method, Form form) {
  TargetSteps t;
  t.units = true;
  t.solid = true;
  if (form == Form::screen) {
    t.dialog = method == Method::fleming ? kFlemingDialog : kLoadSettlementDialog;
    t.picture = method == Method::fleming ? kFlemingPicture : kLoadSettlementPicture;
    t.select = true;
    t.area = true;
    // The Fleming screen form erases once more before the chart; nothing shows of it.
    t.erase = method == Method::fleming;
  }
  return t;
}

void draw(const model::ProjectModel& project, Method method, Form form, const Call& call) {
  const bool fleming = method == Method::fleming;
  // The list is read for the bitmap form too. The section only supplies the name in the x title;
  // it does not pick the curves, so the caller must pass those of the same section.
  const int s = fleming ? chosen_item(kFlemingDialog, kFlemingSection)
                        : chosen_item(kLoadSettlementDialog, kLoadSettlementSection);
  const auto& display = project.RESULTSDISPLAYSTATE;
  const bool settlement_across = (fleming ? display.FLEMINGAXESMODE : display.LOADTRANSFERAXESMODE) == 1;
  // Titles and scaling follow this argument, whereas the settlement decimals below follow the
  // project's UNITFLAG; the two agree only when the caller passes the project's own flag.
  const bool si = call.unitSystem == 1;

  Scaled scaled = Scaled::none;
  // Only the settlement is converted, to the millimetres of its title, and the axes mode decides
  // which matrix holds it. Loads, and settlements in feet, are plotted as given.
  if (si) scaled = settlement_across ? Scaled::x : Scaled::y;
  const WorkingCopies copies = working_copies(call.x, call.y, call.c, call.p, scaled);

  ChartDescription d;
  d.target = target_steps(method, form);
  d.title = fleming ? "Pile Settlement Curve Plots - Fleming's Approach"
                    : "Pile Settlement Curve Plots - T-Z & Q-Z Curve Approach";
  const std::string_view name = section_name(project, s, false);
  if (settlement_across) {
    d.xTitle = std::string(si ? "Settlement (mm) for " : "Settlement (ft) for ").append(name);
    d.yTitle = si ? "Pile Head Axial Load (kN)" : "Pile Head Axial Load (kip)";
  } else {
    d.xTitle = std::string(si ? "Pile Head Axial Load (kN) for " : "Pile Head Axial Load (kip) for ").append(name);
    d.yTitle = si ? "Settlement (mm)" : "Settlement (ft)";
  }
  // The settlement scale's decimals follow the project's units, the load's have none.
  // Departure: the documented English scale has four decimals, which repeat a label at
  // neighbouring ticks over the small settlements feet give; it takes the decimals the tick
  // step needs (-1), as the design charts do.
  const int settlement_decimals = project.ANALYSISOPTIONS.UNITFLAG == 1 ? 2 : -1;
  // In SI with the load across, x gets 0 decimals and y gets 2; with the settlement across they
  // change places.
  d.xDecimals = settlement_across ? settlement_decimals : 0;
  d.yDecimals = settlement_across ? 0 : settlement_decimals;
  d.colours = &kLoadSettlementColours;
  d.markerStep = 1;
  d.downward = !settlement_across;
  const bool uplift = uplift_load(project);
  // The ends are taken from the scaled copies, so they are in the same unit as the plotted values.
  // The factors belong to the axes, not to the quantities: x has 1.05 in either mode.
  d.xEnd = axis_end(copies.x, 1.05f, AxisKind::follows_load, uplift);
  d.yEnd = axis_end(copies.y, 1.2f, AxisKind::follows_load, uplift);
  d.titleFont = d.scaleFont = d.curveFont = d.headingFont = d.entryFont = kText;
  d.legendHeading = si ? "Pile Length (m)" : "Pile Length (ft)";
  d.legend = LegendLayout::one_column;
  // This bounds the legend alone; the chart still receives every curve in the copies. Five curves
  // with three legend texts give three entries, because the loop also stops at the end of the
  // span.
  const int entries = std::min(copies.c, kLegendEntryLimit);
  for (int k = 1; k <= entries && static_cast<std::size_t>(k) <= call.legend.size(); ++k) {
    d.legendTexts.emplace_back(call.legend[static_cast<std::size_t>(k - 1)].trimmed());
  }
  draw_settlement_chart(d, copies);
}

}  // namespace

void DRAWPSCURVE(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y,
                 int c, int p, std::span<const int> /*lengthIndices*/, std::span<const LegendText> legend,
                 int unitSystem) {
  draw(project, Method::load_transfer, Form::screen, {x, y, c, p, legend, unitSystem});
}

void DRAWPSCURVEBITMAP(const model::ProjectModel& project, std::span<const double> x,
                       std::span<const double> y, int c, int p, std::span<const int> /*lengthIndices*/,
                       std::span<const LegendText> legend, int unitSystem) {
  draw(project, Method::load_transfer, Form::bitmap, {x, y, c, p, legend, unitSystem});
}

void DRAWPSCURVEHARDCOPY(const model::ProjectModel& project, std::span<const double> x,
                         std::span<const double> y, int c, int p, std::span<const int> lengthIndices,
                         std::span<const LegendText> legend, int unitSystem) {
  DRAWPSCURVEBITMAP(project, x, y, c, p, lengthIndices, legend, unitSystem);
}

// FLEMINGAXESMODE decides what x must hold here: settlements when it is 1, loads otherwise.
void DRAWPSCURVEFLEMING(const model::ProjectModel& project, std::span<const double> x,
                        std::span<const double> y, int c, int p, std::span<const int> /*lengthIndices*/,
                        std::span<const LegendText> legend, int unitSystem) {
  draw(project, Method::fleming, Form::screen, {x, y, c, p, legend, unitSystem});
}

void DRAWPSCURVEFLEMINGBITMAP(const model::ProjectModel& project, std::span<const double> x,
                              std::span<const double> y, int c, int p, std::span<const int> /*lengthIndices*/,
                              std::span<const LegendText> legend, int unitSystem) {
  draw(project, Method::fleming, Form::bitmap, {x, y, c, p, legend, unitSystem});
}

}  // namespace results_settlement

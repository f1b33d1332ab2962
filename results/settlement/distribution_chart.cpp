// The distributions chart: the settlement charts' layout fed the texts of the plot type chosen
// in dialog 250, the depth on one axis and the quantity on the other.

#include <array>
#include <string>

#include "results_settlement/distributions.h"

namespace results_settlement {
namespace {

// The factor goes with the direction, not the quantity: the axis across takes 1.05 and the upright
// one 1.2, whether it carries depth or the quantity.
constexpr float kAcross = 1.05f;
constexpr float kUpward = 1.2f;
constexpr CharSize kTextSize{0.010406249f, 0.038503125f};

// One plot type's title, its quantity title in each unit system, and the decimals of the
// quantity's scale for each system.
struct TypeTexts {
  std::string_view title, si, english;
  int decimals;
  int english_decimals;
};

// The chart layer's decimals that follow the tick step.
constexpr int kStepDecimals = -1;

// Quantity titles by plot type; the x-axis prefix is the title followed by " for ".
constexpr std::array<TypeTexts, 5> kTypes = {{
    {"Axial force plot for the selected pile length", "Pile Head Axial Load (kN)", "Pile Head Axial Load (kip)", 1, 1},
    // Departure: the documented scale has two decimals in both systems; settlements in feet are
    // hundredths and thousandths, and two decimals wrote the same label at neighbouring ticks
    // (".00 .00 .01 .01"), so the English scale takes the decimals the tick step needs.
    {"Node settlement plot for the selected pile length", "Node Settlement (mm)", "Node Settlement (ft)", 2,
     kStepDecimals},
    {"Mobilised shaft resistance plot for the selected pile length", "Mobilised Shaft Resistance (kPa)",
     "Mobilised Shaft Resistance (psf)", 1, 1},
    {"Mobilised shaft resistance ratio plot for the selected pile length", "Mobilised Shaft Resistance Ratio",
     "Mobilised Shaft Resistance Ratio", 2, 2},
    {"Mobilised soil spring plot for the selected pile length", "Mobilised Soil Spring (kPa/m)",
     "Mobilised Soil Spring (psf/ft)", 1, 1},
}};

// The forms differ in one point only: whether the drawing selects the dialog's picture as its
// target.
enum class Form { screen, bitmap };

// Reads the section and plot type from dialog 250's lists at each call, so the selection there
// decides the texts and the scaling while the caller supplies the curves. The data is drawn from
// working copies, not from the spans passed in.
void draw(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y, int c, int p,
          std::span<const int> counts, std::span<const LegendText> legend, int unitSystem, Form form) {
  const int s = chosen_item(kDistributionDialog, kDistributionSectionList);
  const int t = chosen_item(kDistributionDialog, kDistributionPlotList);
  const int axes = project.RESULTSDISPLAYSTATE.DISTRIBUTIONAXESMODE;
  const bool depth_across = axes == 1;
  const bool si = unitSystem == model::kUnitsSI;

  // Only the settlement type in SI units is scaled, and only on the axis that carries it: y when
  // depth runs across, x otherwise.
  Scaled scaled = Scaled::none;
  if (t == 2 && si) scaled = depth_across ? Scaled::y : Scaled::x;
  const WorkingCopies copies = working_copies(x, y, c, p, scaled);
  const bool uplift = uplift_load(project);

  const DistributionTexts texts = distribution_texts(t, axes, unitSystem, section_name(project, s, true));
  ChartDescription d;
  d.target.dialog = kDistributionDialog;
  d.target.picture = kDistributionPicture;
  // The bitmap form leaves this off, so the target its caller has made current is not replaced by
  // the dialog's picture.
  d.target.select = form == Form::screen;
  d.target.area = true;
  d.target.units = true;
  d.target.erase = true;
  d.target.solid = true;
  d.title = texts.title;
  d.xTitle = texts.xTitle;
  d.yTitle = texts.yTitle;
  d.xPlacement = texts.xPlacement;
  d.yPlacement = "C9";
  d.xDecimals = texts.xDecimals;
  d.yDecimals = texts.yDecimals;
  d.colours = &kCurveColours;
  d.markerStep = 2;
  // Depth grows downward when it stands on the upright axis; with depth across, the upright axis
  // carries the quantity and runs upward.
  d.downward = !depth_across;
  d.xEnd = axis_end(copies.x, kAcross, depth_across ? AxisKind::depth : AxisKind::follows_load, uplift);
  d.yEnd = axis_end(copies.y, kUpward, depth_across ? AxisKind::follows_load : AxisKind::depth, uplift);
  d.titleFont = d.scaleFont = d.curveFont = d.headingFont = d.entryFont = kTextSize;
  d.legendHeading = si ? "Pile Length (m)" : "Pile Length (ft)";
  // No more legend texts than curves, and none for a negative count: eight texts with five curves
  // give five, and a count of -1 gives 0 instead of a huge unsigned number.
  const std::size_t shown = std::min(legend.size(), static_cast<std::size_t>(std::max(copies.c, 0)));
  for (std::size_t j = 0; j < shown; ++j) {
    // Leading blanks are dropped from the entry. A wholly blank text still adds an empty one, so
    // that entry j keeps belonging to curve j.
    std::string_view text = legend[j].view();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    d.legendTexts.emplace_back(text);
  }
  d.pointCounts = counts;
  draw_settlement_chart(d, copies);
}

}  // namespace

std::vector<std::string> distribution_plot_items() {
  // The order fixes the plot type numbers 1 to 5 and must match kTypes, which is indexed with the
  // list's selection less one.
  const std::array<std::string_view, 5> items = {"Pile Axial Load", "Pile Node Settlement, z",
                                                 "Mobilised Shaft Resistance, t",
                                                 "Mobilised Shaft Resistance Ratio, t/fs",
                                                 "Mobilised Soil Spring, Ks-tz"};
  std::vector<std::string> out;
  for (const std::string_view item : items) out.emplace_back(item.substr(0, kPlotTypeTextLength));
  return out;
}

// Chooses the texts by type and unit system, then lays them out by the axes mode: 1 puts depth
// across, any other value puts the quantity across. The section name always goes into the x title.
DistributionTexts distribution_texts(int type, int axes, int unitSystem, std::string_view sectionName) {
  DistributionTexts texts;
  const bool si = unitSystem == model::kUnitsSI;
  // Type 0, as with nothing selected, or a number past the table falls back to empty titles with
  // one decimal, so the table is not indexed out of range.
  const bool known = type >= 1 && type <= static_cast<int>(kTypes.size());
  const TypeTexts none{"", "", "", 1, 1};
  const TypeTexts& q = known ? kTypes[static_cast<std::size_t>(type - 1)] : none;
  const std::string quantity(si ? q.si : q.english);
  // Settlement in English units yields -1 here, which asks the chart for decimals by tick step;
  // the other types give a fixed number.
  const int decimals = si ? q.decimals : q.english_decimals;
  texts.title = std::string(q.title);
  texts.legendHeading = si ? "Pile Length (m)" : "Pile Length (ft)";
  const std::string depth = si ? "Depth below pile top (m)" : "Depth below pile top (ft)";
  if (axes == 1) {
    // With depth across, type 1 in SI units gives "Depth below pile top (m) for " and the section
    // name on x, and "Pile Head Axial Load (kN)" on y.
    texts.xTitle = depth + " for " + std::string(sectionName);
    texts.yTitle = quantity;
    texts.xPlacement = "C";
    texts.xDecimals = 2;
    texts.yDecimals = decimals;
  } else {
    // As the chart has always done: the quantity's title across is turned like the y title.
    texts.xTitle = quantity + " for " + std::string(sectionName);
    texts.yTitle = depth;
    texts.xPlacement = "C9";
    texts.xDecimals = decimals;
    texts.yDecimals = q.decimals;
  }
  return texts;
}

void DRAWAFCURVE(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y, int c,
                 int p, std::span<const int> counts, std::span<const LegendText> legend, int unitSystem) {
  draw(project, x, y, c, p, counts, legend, unitSystem, Form::screen);
}

// Draws into the target the caller has already made current, so the bitmap has to be selected
// before the call.
void DRAWAFCURVEBITMAP(const model::ProjectModel& project, std::span<const double> x, std::span<const double> y,
                       int c, int p, std::span<const int> counts, std::span<const LegendText> legend,
                       int unitSystem) {
  draw(project, x, y, c, p, counts, legend, unitSystem, Form::bitmap);
}

void DRAWAFCURVEHARDCOPY(const model::ProjectModel& project, std::span<const double> x,
                         std::span<const double> y, int c, int p, std::span<const int> counts,
                         std::span<const LegendText> legend, int unitSystem) {
  draw(project, x, y, c, p, counts, legend, unitSystem, Form::screen);
}

}  // namespace results_settlement

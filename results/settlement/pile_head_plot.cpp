// The single-pile load-settlement plot: the hand-drawn frame, the capacity summary, the curve
// with its markers and the applied-load marker with its labels.

#include "results_settlement/pile_head_plot.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_table.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "results/window_state.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

// Draws a single pile's load-settlement curve with a capacity summary and a marker for the applied
// load. The caller's loads and settlements and the project's stored results are first turned into
// a PileHeadPlot of finished numbers and texts, so units and load direction are settled before
// anything is drawn. The drawing only reads that plot and runs as a callback for the dialog's
// picture field. It puts down the frame first, then the summary, the curve, the load marker and
// the titles.
constexpr int kRgbNumbering = 24;
constexpr int kCurveColour = 208;
constexpr int kMarkerColour = 191;
constexpr int kSummaryColour = 150;
constexpr int kTitleColour = 160;
constexpr int kMarker = 14;
constexpr TextSize kLabelSize{0.01496f, 0.024937f};
constexpr TextSize kSummarySize{0.0167552f, 0.02792944f};

std::string field10(double value) {
  // "(F10.1)" keeps its width: the values line up under each other.
  std::string text(10, ' ');
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), "(F10.1)");
  return text;
}

void triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  const float x[] = {x1, x2, x3};
  const float y[] = {y1, y2, y3};
  graphics::IGrPolygonSimple(x, y, 3);
}

}  // namespace

const HandPlotLook kPileHeadLook{kSettlementSteps,          kLoadSteps,            "(F6.1)",
                                 "(ES11.3)",                9999.0f,               {0.01496f, 0.024937f},
                                 {0.0167552f, 0.02792944f}, {0.01496f, 0.024937f}, {0.01496f, 0.024937f},
                                 0.018181818f};

PileHeadPlot pile_head_plot(const model::ProjectModel& project, std::span<const double> loads,
                            std::span<const double> settlements, int n) {
  PileHeadPlot plot;
  plot.si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  plot.compression = project.PILEINFO.LOADDIRECTION == 1;
  HandPlot& p = plot.frame;
  p.count = n;
  const float factor = plot.si ? 1000.0f : 1.0f;
  // An n beyond the shorter array is cut to it and a negative one becomes 0; the frame then holds
  // no points and the drawing only erases.
  const int count = std::clamp(n, 0, static_cast<int>(std::min(loads.size(), settlements.size())));
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The sign is dropped so that uplift and settlement both run to the right: in an SI project
    // -0.012 m is plotted at 12 mm.
    hand_point(p, std::fabs(services::saturated_float(settlements[k])) * factor, plotted(loads[k]));
  }
  if (plot.compression) {
    p.title = "Axial Force vs Settlement for Pile Head";
    p.x_title = plot.si ? "Settlement (mm)" : "Settlement (in)";
  } else {
    p.title = "Axial Tension vs Uplift for Pile Head";
    p.x_title = plot.si ? "Uplift (mm)" : "Uplift (in)";
  }
  // Departure: English loads are held in kip, so the axis names kip where tons was written.
  p.y_title = plot.si ? "Axial Force at Pile Head (kN)" : "Axial Force at Pile Head (kip)";
  hand_plot_ranges(p, kPileHeadLook);

  const auto& summary = project.RESULTSDISPLAYSTATE.PILEHEADSUMMARY;
  // The summary is read from index 1: shaft, base and weight here, and the settlement for the
  // applied load from index 4 further down.
  const float shaft = services::saturated_float(summary[1]);
  const float base = services::saturated_float(summary[2]);
  const float weight = services::saturated_float(summary[3]);
  // In compression shaft and base carry the pile; in tension the shaft and the pile's own weight
  // hold it. With shaft 800, base 1200 and weight 150 the capacity is 2000 in compression and 950
  // in tension.
  const float capacity = plot.compression ? shaft + base : shaft + weight;
  // Departure: the summary's English forces are kip, as the project holds them, not tons.
  const std::string_view force = plot.si ? "(kN)" : "(kip)";
  plot.summary = "Ultimate Shaft Resistance " + std::string(force) + "             = " + field10(shaft) + "\r";
  plot.summary += plot.compression
                      ? "Ultimate End Bearing Resistance " + std::string(force) + "  = " + field10(base)
                      : "                         Pile Weight " + std::string(force) + "            = " + field10(weight);
  plot.summary += "\rUltimate Axial Pile Capacity " + std::string(force) + "           = " + field10(capacity);

  plot.applied = services::saturated_float(project.PILEHEADLOAD.SETTLEMENTLOAD);
  const float stored = services::saturated_float(summary[4]);
  plot.settlement = plot.si ? 1000.0f * stored : stored;
  plot.load_label = hand_number(plot.applied, "(F8.1)");
  if (1000.0f * stored < 9999.0f)
    plot.settlement_label = plot.si ? hand_number(plot.settlement, "(F5.1)") : hand_number(stored, "(F6.2)");
  else
    plot.settlement_label = hand_number(plot.si ? plot.settlement : stored, "(ES11.3)");
  // Departure: the applied load is in kip in an English project, and says so.
  plot.subtitle = "(Load = " + plot.load_label + (plot.si ? " kN" : " kip") + "\r and Settlement = " +
                  plot.settlement_label + (plot.si ? " mm)" : " inch)");
  return plot;
}

void pile_head_plot_draw(const PileHeadPlot& plot) {
  const HandPlot& p = plot.frame;
  // The load marker below reads the first point, which an empty plot does not have, so such a plot
  // leaves here.
  if (p.x.empty()) {
    hand_plot_erase();
    return;
  }
  if (!hand_plot_frame(p, kPileHeadLook)) return;

  hand_palette(kSummaryColour);
  // The summary box is placed by shares of the area: with left and bottom at 0 and right and top
  // at 1, xm is 0.5 and xl 0.45, so the box spans 0.55 to 0.945 across and 0.05 to 0.25 up.
  const float xm = (p.left + p.right) / 2.0f, xl = 0.45f * (p.left + p.right);
  graphics::WGrTextFont(100, 0, kSummarySize.width, kSummarySize.height, "Arial");
  graphics::IGrTextAttribute(3, 3);
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::IGrTextInBox(xm + 0.1f * (p.right - xm), p.bottom + 0.05f * (p.top - p.bottom), xl + 0.9f * (p.right - xl),
                         p.bottom + 0.25f * (p.top - p.bottom), plot.summary, std::nullopt, 2);

  hand_palette(kCurveColour);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  hand_polyline(p.x, p.y);
  hand_palette(kMarkerColour);
  // The marker size follows the text font, so it is set anew after the summary's larger letters.
  graphics::WGrTextFont(100, std::nullopt, 0.01122f, 0.01870275f);
  for (std::size_t i = 0; i < p.x.size(); ++i)
    if (std::isfinite(p.x[i]) && std::isfinite(p.y[i])) graphics::MarkerDraw(p.x[i], p.y[i], kMarker);

  // The applied load: across from the first point to its settlement, then down to the axis.
  // Style 8 boxes a text in the colour set before the current one: white, so the labels read.
  graphics::IGrColourNumbering(kRgbNumbering);
  graphics::IGrColourN(graphics::RgbValue(255, 255, 255));
  graphics::IGrColourN(graphics::RgbValue(0, 132, 0));
  const float s = plot.settlement, papp = plot.applied, f = p.x_step, e = p.y_step;
  // A first point that is not finite gives the marker no place to start from, so the axis minimum
  // stands in.
  const float first = std::isfinite(p.x.front()) ? p.x.front() : p.xmin;
  if (std::isfinite(s) && std::isfinite(papp)) {
    graphics::IGrSegment(first, papp, first + s, papp);
    graphics::IGrSegment(first + s, papp, first + s, 0.0f);
    hand_text(s + f, papp / 2.0f, plot.load_label, kLabelSize, 8, 0.0f, 0);
    hand_text(s / 2.0f, papp + e, plot.settlement_label, kLabelSize, 8, 0.0f, 0);
    graphics::IGrFillStyle(4, 2);
    // Each arrowhead has its tip at zero on one axis and is one and a half steps long: with s =
    // 40, f = 10 and e = 100 the first has the corners (40, 0), (37, 150) and (43, 150).
    triangle(s, 0.0f, s - 0.3f * f, 1.5f * e, s + 0.3f * f, 1.5f * e);
    triangle(0.0f, papp, 1.5f * f, papp - 0.3f * e, 1.5f * f, papp + 0.3f * e);
    graphics::IGrFillStyle(0);
  }

  hand_palette(kTitleColour);
  const float centre = (p.xmin + p.xmax) / 2.0f;
  hand_text(centre, p.ymax + 0.060606062f * p.height, p.title, {0.017204f, 0.03117125f}, 1);
  // The two lines of the subtitle, one above the other about their place.
  const TextSize small{0.01496f, 0.026183851f};
  // The text height is a share of the drawing area, so it is turned into plot units: an area 1000
  // high gives about 26, and the two lines sit about 13 above and below y.
  const float line = small.height * (p.top - p.bottom);
  const std::size_t cut = plot.subtitle.find('\r');
  const float y = p.ymax + 0.01818182f * p.height;
  hand_text(centre, y + 0.5f * line, std::string_view(plot.subtitle).substr(0, cut), small);
  // With no break in the text, the call above has already drawn all of it; cut + 1 would then wrap
  // round to 0 and draw it a second time.
  if (cut != std::string::npos) hand_text(centre, y - 0.5f * line, std::string_view(plot.subtitle).substr(cut + 1), small);
}

void PSCURVESPLOT(const model::ProjectModel& project, std::span<const double> loads,
                  std::span<const double> settlements, int n) {
  const PileHeadPlot plot = pile_head_plot(project, loads, settlements, n);
  if (dialogs::dialog_window_by_id(kPileHeadPlotDialog) == platform::Handle::none) dialogs::WDialogLoad(kPileHeadPlotDialog);
  (void)hand_plot_into_field(results::results_window_state().PSCURVESPLOTBITMAP, kPileHeadPlotDialog, kPileHeadPicture,
                             [&plot] { pile_head_plot_draw(plot); });
}

}  // namespace results_settlement

// The axial load transfer plot: user units sized from the forces and the pile's levels, the
// soil bands, the level and force scales drawn by hand, and the curve with its markers.

#include "results_settlement/load_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/tabs.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "grid/api.h"
#include "model/levels.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace results_settlement {
namespace {

constexpr int kFieldTarget = 3;
constexpr int kPalette = 8;
constexpr int kRgb = 24;
constexpr int kGrey = 208;
constexpr int kArial = 100;
constexpr int kNullSoil = 1;
constexpr int kWhite = graphics::RgbValue(255, 255, 255);
constexpr int kEvenRow = 15987699;  // RGB (243, 243, 243)
constexpr int kCurveColour = 16711680;
constexpr int kMarker = 14;
// A scale of more ticks than this is unreadable; the counts stop there whatever the data.
constexpr int kMaxTicks = 2000;

constexpr std::array<float, 36> kForceSteps = {
    0.00005f, 0.0001f, 0.0005f, 0.001f, 0.005f, 0.01f, 0.05f, 0.1f, 0.5f, 1.0f, 2.5f, 5.0f,
    10.0f, 25.0f, 50.0f, 75.0f, 100.0f, 200.0f, 300.0f, 400.0f, 500.0f, 600.0f, 700.0f, 800.0f,
    900.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f, 15000.0f, 20000.0f, 25000.0f, 30000.0f, 35000.0f,
    40000.0f, 45000.0f};

float level_step(float height) {
  const float w = height / 100.0f;
  if (w < 0.2f) return 0.1f;
  if (w < 0.5f) return 0.2f;
  if (w < 1.0f) return 0.5f;
  if (w < 2.0f) return 1.0f;
  if (w < 5.0f) return 2.0f;
  return 5.0f;
}

// The entry nearest to the target; the earlier one on a tie.
float force_step(float target) {
  float best = kForceSteps[0];
  float distance = std::fabs(target - best);
  for (const float s : kForceSteps) {
    const float d = std::fabs(target - s);
    if (d < distance) {
      best = s;
      distance = d;
    }
  }
  return best;
}

int bounded_count(double count) { return std::clamp(services::saturated_int(count), 0, kMaxTicks); }

void palette(int entry) {
  graphics::IGrColourNumbering(kPalette);
  graphics::IGrColourN(entry);
}

void rgb(int colour) {
  graphics::IGrColourNumbering(kRgb);
  graphics::IGrColourN(colour);
}

void arial(float width, float height) {
  graphics::WGrTextFont(kArial, 0, width, height, "Arial");
  graphics::IGrTextAttribute(3, 3);
}

void text_at(float x, float y, std::string_view text, int justification, float angle) {
  graphics::WGrTextPlacement(justification, angle);
  graphics::TextOutput(x, y, text);
}

// A number in its format, without the field's blanks.
std::string formatted(double value, std::string_view format, std::size_t width) {
  std::string text(width, ' ');
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), format);
  std::string_view view = services::trimmed(text);
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  return std::string(view);
}

// The layer bands from the pile head at depth h to the toe at h + lmax, stacked down from the
// top level. A head on a boundary starts in the layer below, a toe on one ends in the layer
// above (model::depth_order, in the project's unit). A head below every layer draws none; a toe
// below every layer ends in the last.
std::vector<LoadTransferBand> layer_bands(const model::ProjectModel& project, double h, double lmax, float top,
                                          float bottom) {
  std::vector<LoadTransferBand> bands;
  const model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  const int count = std::clamp(layers.NUMLAYERS, 0, model::kMaxLayers);
  if (count < 1 || !std::isfinite(h) || !std::isfinite(lmax)) return bands;
  const double toe = h + lmax;
  int head_layer = 0, toe_layer = 0;
  double layer_top = 0.0;
  for (int l = 1; l <= count; ++l) {
    const double thickness = layers.LAYERTHICKNESS[l];
    const double layer_bottom = layer_top + thickness;
    if (head_layer == 0 && model::depth_order(h, layer_top) >= 0 && model::depth_order(h, layer_bottom) < 0)
      head_layer = l;
    if (toe_layer == 0 && model::depth_order(toe, layer_top) >= 0 && model::depth_order(toe, layer_bottom) <= 0)
      toe_layer = l;
    layer_top += thickness;
  }
  if (head_layer == 0) return bands;
  if (toe_layer == 0) toe_layer = count;
  layer_top = 0.0;
  for (int l = 1; l < head_layer; ++l) layer_top += layers.LAYERTHICKNESS[l];
  float y = top;
  for (int l = head_layer; l <= toe_layer; ++l) {
    const double thickness = layers.LAYERTHICKNESS[l];
    const double from = std::max(layer_top, h);
    const double to = l == toe_layer ? toe : layer_top + thickness;
    layer_top += thickness;
    LoadTransferBand band;
    band.layer = l;
    band.top = y;
    band.bottom = y - services::saturated_float(to - from);
    if (band.top > bottom && band.bottom < bottom) band.bottom = bottom;
    // Departure: a null layer's band is painted white, but the white is not stored as the layer's
    // colour as the rule has it: a results view does not change the project, and the layer keeps
    // the colour the user gave it.
    band.colour = project.SOILLAYERPROPS.OLDSOILTYPE[l] == kNullSoil ? kWhite : project.SOILLAYERPROPS.OLDCOLOUR[l];
    bands.push_back(band);
    y = band.bottom;
  }
  return bands;
}

void draw_level_scale(const LoadTransferPlot& p) {
  const float c = p.c;
  struct Kind {
    float step, length;
    bool major;
  };
  const float b = p.level_step;
  for (const Kind& kind : {Kind{b, 0.0178571f * c, false}, Kind{5.0f * b, 0.0267857f * c, false},
                           Kind{10.0f * b, 0.0357143f * c, true}}) {
    for (const float y : load_transfer_level_ticks(p.top, p.height, kind.step)) {
      palette(kGrey);
      graphics::IGrPenWidth(1);
      graphics::IGrLineStyle(0);
      graphics::IGrSegment(0.0f, y, -kind.length, y);
      if (!kind.major) continue;
      arial(0.01156f, 0.0192695f);
      text_at(-0.1785714f * c + 0.0982143f * c, y, formatted(std::fabs(y), "(F6.1)", 6), 1, 0.0f);
      graphics::IGrLineStyle(1);
      graphics::IGrSegment(0.0f, y, p.xr, y);
      graphics::IGrLineStyle(0);
    }
  }
  arial(0.013872f, 0.0254357f);
  text_at(-0.1785714f * c + 0.0357143f * c, (p.top + p.bottom) / 2.0f, p.level_title, 1, 90.0f);
}

void draw_force_scale(const LoadTransferPlot& p) {
  const float s = p.force_step;
  const float d = p.height;
  struct Kind {
    float step, length;
    bool major;
  };
  for (const Kind& kind : {Kind{s, 0.0066667f * d, false}, Kind{5.0f * s, 0.0116667f * d, false},
                           Kind{10.0f * s, 0.0166667f * d, true}}) {
    const int count = bounded_count(static_cast<double>(p.xr) / static_cast<double>(kind.step));
    for (int k = 0; k <= count; ++k) {
      const float x = static_cast<float>(k) * kind.step;
      if (x > p.xr) break;
      palette(kGrey);
      graphics::IGrLineStyle(0);
      graphics::IGrSegment(x, p.top, x, p.top + kind.length);
      if (!kind.major) continue;
      arial(0.01156f, 0.0192695f);
      text_at(x, p.top + 0.03f * d, formatted(x, "(F11.1)", 11), 1, 0.0f);
      graphics::IGrLineStyle(1);
      graphics::IGrSegment(x, p.top, x, p.bottom);
      graphics::IGrLineStyle(0);
    }
  }
  arial(0.013294f, 0.0254357f);
  text_at(p.xr / 2.0f, p.bottom - 0.0444445f * d + 0.0222222f * d, p.force_title, 1, 0.0f);
}

// Page 184 current, loading dialog 145 (which brings its pages) when it is not loaded.
void select_plot_page() {
  if (dialogs::dialog_window_by_id(kLoadTransferPlotPage) == platform::Handle::none)
    dialogs::WDialogLoad(kLoadTransferDialog);
  dialogs::WDialogSelect(kLoadTransferPlotPage);
}

}  // namespace

AxialLoadTransferTable& AXIALLOADTRANSFERTABLE() {
  static AxialLoadTransferTable table{};
  return table;
}

std::vector<float> load_transfer_level_ticks(float top, float height, float step) {
  std::vector<float> ticks;
  if (!(step > 0.0f) || !std::isfinite(top) || !std::isfinite(height)) return ticks;
  const double whole = std::trunc(static_cast<double>(top) / step);
  double first = whole * step;
  if (top < 0.0f) first -= step;
  int count = bounded_count(static_cast<double>(height) / step);
  const double nearest = std::round(static_cast<double>(top) / step) * step;
  if (top >= 0.0f && std::fabs(static_cast<double>(top) - nearest) <= 1.0e-6 && count < kMaxTicks) ++count;
  for (int k = 0; k < count; ++k) ticks.push_back(static_cast<float>(first - k * static_cast<double>(step)));
  return ticks;
}

LoadTransferPlot load_transfer_plot(const model::ProjectModel& project, const AxialLoadTransferTable& table) {
  LoadTransferPlot p;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  p.level_title = si ? "Depth below the pile head (m)" : "Depth below the pile head (ft)";
  // Departure: the English forces are held in kip, so the title names kip, not tons.
  p.force_title = si ? "Axial Force along the Pile Shaft (kN)" : "Axial Force along the Pile Shaft (kip)";
  p.depth_heading = p.level_title;
  // Departure: the column holds kip in English units, not lbs.
  p.load_heading = si ? "Axial Load (kN)" : "Axial Load (kip)";

  const int n = std::clamp(project.PILEHEADLOAD.LOADINCREMENTS, 0, model::kMaxNodes - 1);
  p.segments = n;
  const double load = project.PILEHEADLOAD.SETTLEMENTLOAD;
  const double elevation = project.SOILLAYERTABLE.GROUNDELEVATION;
  const double length = project.PILEINFO.PILELENGTH;
  const double r1 = table.ratio[1];

  p.has_curve = r1 != 0.0 && std::isfinite(r1);
  float largest = 0.0f;
  for (int i = 1; i <= n + 1; ++i) {
    const double step = n > 0 ? static_cast<double>(i - 1) * length / n : 0.0;
    p.depth.push_back(step);
    p.level.push_back(services::saturated_float(elevation - step));
    if (!p.has_curve) continue;
    const double f = table.ratio[i] * load / r1;
    const float single = static_cast<float>(std::clamp(f, -3.4e38, 3.4e38));
    if (!std::isfinite(f)) {
      p.has_curve = false;
      continue;
    }
    p.force.push_back(single);
    p.load.push_back(load * table.ratio[i] / r1);
    largest = std::max(largest, std::fabs(single));
  }
  if (!p.has_curve) {
    p.force.clear();
    p.load.clear();
  }
  p.c = p.has_curve && largest > 0.0f ? largest : 1.0f;

  p.top = services::saturated_float(elevation);
  p.bottom = services::saturated_float(elevation - length);
  p.height = p.top - p.bottom;
  // A pile of no length (or none given) still needs a level range to draw in.
  if (!(p.height > 0.0f) || !std::isfinite(p.height)) {
    p.top = std::isfinite(p.top) ? p.top : 0.0f;
    p.bottom = p.top - 1.0f;
    p.height = 1.0f;
  }
  p.xr = 1.25f * p.c - 0.0714286f * p.c;
  p.bands = layer_bands(project, project.ANALYSISOPTIONS.PILEHEADDEPTH, project.ANALYSISOPTIONS.ANALYSISMAXLENGTH,
                        p.top, p.bottom);
  p.level_step = level_step(p.height);
  p.force_step = force_step(p.xr / 70.0f);
  return p;
}

void AXIALLOADTRANSFERRESULTSPLOT(const model::ProjectModel& project) {
  const LoadTransferPlot p = load_transfer_plot(project, AXIALLOADTRANSFERTABLE());
  const float c = p.c, d = p.height;
  select_plot_page();
  graphics::IGrSelect(kFieldTarget, kLoadTransferPicture);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, kWhite);
  graphics::IGrAreaErase();
  graphics::IGrUnits(-0.1785714f * c, p.bottom - 0.0444445f * d, 1.25f * c, p.top + 0.0666667f * d);

  for (const LoadTransferBand& band : p.bands) {
    rgb(band.colour);
    graphics::IGrPenWidth(1);
    graphics::IGrFillStyle(4, 4, 1);
    graphics::IGrRectangle(0.0f, band.bottom, p.xr, band.top);
  }
  // The box is an outline over the bands.
  graphics::IGrFillStyle(0);
  palette(kGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrRectangle(0.0f, p.top, p.xr, p.bottom);

  draw_level_scale(p);
  draw_force_scale(p);

  palette(kGrey);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  graphics::IGrRectangle(-0.1785714f * c, p.bottom - 0.0444445f * d, 1.25f * c, p.top + 0.0666667f * d);

  if (!p.has_curve) return;
  rgb(kCurveColour);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  const int points = static_cast<int>(p.force.size());
  graphics::IGrPolylineDraw(p.force.data(), p.level.data(), points);
  graphics::WGrTextFont(kArial, 0, 0.00867f, 0.0144521f, "Arial");
  for (int i = 0; i < points; ++i)
    graphics::MarkerDraw(p.force[static_cast<std::size_t>(i)], p.level[static_cast<std::size_t>(i)], kMarker);
}

void LOADAXIALLOADTRANSFERCURVEDIALOG(const model::ProjectModel& project) {
  dialogs::WDialogLoad(kLoadTransferDialog);
  dialogs::WDialogSelect(kLoadTransferDialog);
  dialogs::WDialogSetTab(kLoadTransferTabs, kLoadTransferPlotPage);
  dialogs::WDialogTitle(std::nullopt, kSettlementChartIcon);
  AXIALLOADTRANSFERRESULTSPLOT(project);

  const LoadTransferPlot p = load_transfer_plot(project, AXIALLOADTRANSFERTABLE());
  dialogs::WDialogSelect(kLoadTransferTablePage);
  const int rows = p.segments + 1;
  grid::WGridRows(kLoadTransferGrid, rows);
  for (int i = 1; i <= rows; ++i) {
    grid::WGridColourRow(kLoadTransferGrid, i, -1, i % 2 == 1 ? kWhite : kEvenRow);
    grid::WGridPutCellDouble(kLoadTransferGrid, 1, i, p.depth[static_cast<std::size_t>(i - 1)], "(F13.2)");
    // Without a curve the loads are emptied, so that no row shows a load of a curve not drawn.
    if (p.has_curve) {
      grid::WGridPutCellDouble(kLoadTransferGrid, 2, i, p.load[static_cast<std::size_t>(i - 1)], "(F13.1)");
    } else {
      grid::WGridPutCellString(kLoadTransferGrid, 2, i, "");
    }
  }
  grid::WGridLabelColumn(kLoadTransferGrid, 1, p.depth_heading);
  grid::WGridLabelColumn(kLoadTransferGrid, 2, p.load_heading);
}

}  // namespace results_settlement

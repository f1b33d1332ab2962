// Legend entries: the sample of a data set (its line, marker or box) and its text.

#include <algorithm>
#include <array>
#include <cmath>

#include "chart_devices.h"
#include "chart_markers.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"

namespace graphics {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

int sample_kind(const ChartState& c, std::size_t i) {
  static constexpr std::array<int, 12> by_type{1, 1, 1, 2, 3, 2, 2, 2, 1, 1, 4, 1};
  int kind = by_type[static_cast<std::size_t>(std::clamp(c.type, 1, 12) - 1)];
  const int mk = c.styles.markerKind[i];
  const bool colour_device = state().deviceColourCount > 2;
  if ((c.type == 4 || c.type == 6 || c.type == 8) && (mk == 0 || std::abs(mk) > 4 || (mk < 0 && colour_device)))
    kind = 3;
  if ((c.type == 1 || c.type == 2) && (std::abs(c.styles.lineType[i]) == 5 || std::abs(c.styles.lineType[i]) == 6))
    kind = -1;
  return kind;
}

// Room for number markers: the most digits, less one, among the symbols of sets that write
// their symbol as a number.
float number_room(const ChartState& c) {
  int w = 0;
  const int sets = std::min(c.setCount, c.capacity);
  for (int n = 1; n <= sets; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (std::abs(c.styles.markerKind[i]) != 1) continue;
    int s = c.styles.markerSymbol[i];
    if (s < 0) s = n;
    const int digits = s == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(s)))));
    w = std::max(w, digits);
  }
  float room = static_cast<float>(w);
  if (text_state().stacking == 0) room *= GrTextWidth("0");
  return room;
}

// The set's line type (the device rule for negative types), line colour and width factor;
// with two different points the line between them. Returns the line type in force. The
// width stays multiplied until ChartWidthFactor(0).
int line_sample(const ChartState& c, std::size_t i, float x1, float y1, float x2, float y2) {
  int lt = c.styles.lineType[i];
  if (lt < 0) lt = state().deviceColourCount > 2 ? 0 : -lt;
  IGrLineStyle(lt);
  IGrColourN(c.styles.lineColour[i]);
  ChartWidthFactor(c.styles.widthFactor[i]);
  if (x1 != x2 || y1 != y2) {
    IGrSegment(x1, y1, x2, y2);
    ChartWidthFactor(0);
  }
  return lt;
}

// The set's marker centred at (cx, cy): symbols one cell wide when the set's markers have
// a size of their own; numbers, letters and characters of such a set keep the text width
// and take their height from the character proportion.
void marker_sample(ChartState& c, int set, float cx, float cy, float cw, float ch) {
  const std::size_t i = static_cast<std::size_t>(set - 1);
  IGrLineStyle(0);
  IGrColourN(c.styles.markerColour[i]);
  int mk = std::abs(c.styles.markerKind[i]);
  int s = c.styles.markerSymbol[i];
  if (mk >= 1 && mk <= 4) {
    s = marker_symbol_of(set, mk, s);
  } else {
    mk = 0;
  }
  const bool sized = c.styles.markerSize[i] > 0.0f;
  TextState& t = text_state();
  const float slant = t.slant;
  WGrTextPlacement(1);
  if (mk == 1 || mk == 2) t.slant = 0.0f;
  if (mk == 4) SymbolFontSwitch(1);
  const int rule = t.proportionRule;
  if (sized && mk != 3) IGrTextAttribute(3, 1);
  c.markerSizeX = sized && mk == 3 ? cw : 0.0f;
  c.markerSizeY = sized && mk == 3 ? ch : 0.0f;
  DataMarkerDraw(mk, cx, cy, s);
  c.markerSizeX = c.markerSizeY = 0.0f;
  if (sized && mk != 3) IGrTextAttribute(3, rule);
  if (mk == 4) SymbolFontSwitch(0);
  t.slant = slant;
}

// RGB value of a colour number under the numbering in force.
int colour_rgb(int colour) {
  if (state().colourModel == 2) return colour & 0xffffff;
  return state().DefaultPalette[static_cast<std::size_t>(std::clamp(colour, 0, kPaletteSize - 1))];
}

// A box of one character cell around (cx, cy): solid in the set's line colour or, for the
// shaded kind -1, running from the line colour to the marker colour along the bars (up on
// type 1, rightwards on type 2).
void box_sample(const ChartState& c, std::size_t i, int kind, float cx, float cy, float cw, float ch) {
  const std::array<float, 4> bx{cx - 0.5f * cw, cx + 0.5f * cw, cx + 0.5f * cw, cx - 0.5f * cw};
  const std::array<float, 4> by{cy - 0.5f * ch, cy - 0.5f * ch, cy + 0.5f * ch, cy + 0.5f * ch};
  const int a = c.styles.lineColour[i], b = c.styles.markerColour[i];
  if (kind != -1) {
    IGrColourN(a);
    IGrPolygonFilled(bx.data(), by.data(), 4);
    return;
  }
  const bool upward = c.type != 2;
  if (ShadedFillSupported()) {
    const std::array<int, 4> corners = upward ? std::array<int, 4>{a, a, b, b} : std::array<int, 4>{a, b, b, a};
    IGrPolygonShaded(bx.data(), by.data(), corners.data(), 4);
  } else {
    IGrPolygonGrad(bx.data(), by.data(), 4, upward ? 1 : 2, std::array<int, 2>{colour_rgb(a), colour_rgb(b)});
  }
}

}  // namespace

void IPgLegendEntry(int set, float x, float y, std::string_view text) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgLegendEntry", .values = {x, y}, .ints = {set}, .text = std::string(text)});
  }
  ChartState& c = chart_state();
  if (set < 1 || set > c.setCount || set > c.capacity) return;
  const std::size_t i = static_cast<std::size_t>(set - 1);
  TextState& t = text_state();
  GrStyleSaveRestore(1);
  const int justification = t.justification;
  const float angle = t.textAngle;
  const float whole = std::isfinite(angle) ? std::floor(angle + 0.1f) : 0.0f;
  const float turned = std::fmod(whole, 180.0f);
  const bool angle_changed = turned != 0.0f && turned != 90.0f;
  if (angle_changed) WGrTextPlacement(std::nullopt, 0.0f);
  const float a = t.textAngle * kDegreesToRadians;
  const float dx = std::cos(a), dy = std::sin(a);
  // The cell of the font in use: cw along the text, and the cell's extents ex, ey on the two
  // axes. Turned to 90 or 270 degrees its width runs up the y axis and its height along x,
  // each the same length on the device as upright.
  float cw = 0.0f, ch = 0.0f;
  LegendCellSize(cw, ch);
  float ex = cw, ey = ch;
  if (std::isfinite(angle) && std::fmod(std::floor(t.textAngle + 0.1f), 180.0f) == 90.0f) {
    const float f = y_per_x(current_aspect());
    ex = ch / f;
    ey = cw * f;
    cw = ey;
  }
  const float cx = x + 0.5f * cw * dx, cy = y + 0.5f * cw * dy;
  const float room = number_room(c);

  const int kind = sample_kind(c, i);
  if (kind == 3) {
    line_sample(c, i, x, y, x + 2.15f * cw * dx, y + 2.15f * cw * dy);
  } else if (kind == 2) {
    marker_sample(c, set, cx, cy, ex, ey);
  } else if (kind == 4) {
    // A solid set gets the filled arrow; any other line type shows its pattern on the shaft
    // of an open one.
    const int mode = line_sample(c, i, x, y, x, y) == 0 ? 2 : 1;
    LegendArrowTo(x, y, x + 1.75f * cw * dx, y + 1.75f * cw * dy, mode);
    ChartWidthFactor(0);
  } else {
    box_sample(c, i, kind, cx, cy, ex, ey);
  }

  IGrColourN(chart_colour(c.textColour[4]));
  WGrTextPlacement(0);
  const float along = (room + 2.35f) * cw;
  TextOutput(x + along * dx, y + along * dy, text);

  GrStyleSaveRestore(0);
  if (angle_changed) WGrTextPlacement(std::nullopt, angle);
  WGrTextPlacement(justification);
}

}  // namespace graphics

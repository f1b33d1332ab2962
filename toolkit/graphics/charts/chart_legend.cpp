// Legend entries: the sample of a data set (its line, marker or box) and its text.

#include <algorithm>
#include <array>
#include <cmath>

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

}  // namespace

void IPgLegendEntry(int set, float x, float y, std::string_view text) {
  const ChartState& c = chart_state();
  if (set < 1 || set > c.setCount || set > c.capacity) return;
  const std::size_t i = static_cast<std::size_t>(set - 1);
  GraphicsState& g = state();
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
  const float cw = t.characterWidth * (g.userX2 - g.userX1);
  const float ch = t.characterHeight * (g.userY2 - g.userY1);
  const float cx = x + 0.5f * cw * dx, cy = y + 0.5f * cw * dy;
  const float room = number_room(c);

  const int kind = sample_kind(c, i);
  if (kind == 3) {
    int lt = c.styles.lineType[i];
    if (lt < 0) lt = g.deviceColourCount > 2 ? 0 : -lt;
    IGrLineStyle(lt);
    IGrColourN(c.styles.lineColour[i]);
    ChartWidthFactor(c.styles.widthFactor[i]);
    IGrSegment(x, y, x + 2.15f * cw * dx, y + 2.15f * cw * dy);
    ChartWidthFactor(0);
  } else if (kind == 2) {
    IGrLineStyle(0);
    IGrColourN(c.styles.markerColour[i]);
    int mk = std::abs(c.styles.markerKind[i]);
    int s = c.styles.markerSymbol[i];
    if (mk >= 1 && mk <= 4) {
      const int lowest = mk == 1 ? 0 : 1;
      if (s < lowest || s > MarkerKindLimit(mk)) s = mk == 4 ? set + 202 : set;
    } else {
      mk = 0;
    }
    WGrTextPlacement(1);
    if (mk == 4) SymbolFontSwitch(1);
    DataMarkerDraw(mk, cx, cy, s, c.styles.markerSize[i] > 0.0f ? 100.0f * t.characterWidth : 0.0f);
    if (mk == 4) SymbolFontSwitch(0);
  } else if (kind != 4) {
    // A box of one character cell around the sample centre in the set's colour.
    IGrColourN(c.styles.lineColour[i]);
    const std::array<float, 4> bx{cx - 0.5f * cw, cx + 0.5f * cw, cx + 0.5f * cw, cx - 0.5f * cw};
    const std::array<float, 4> by{cy - 0.5f * ch, cy - 0.5f * ch, cy + 0.5f * ch, cy + 0.5f * ch};
    IGrPolygonFilled(bx.data(), by.data(), 4);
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

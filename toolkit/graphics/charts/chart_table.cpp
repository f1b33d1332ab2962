// Value tables: one column of texts per call, in cells that share the chart area.

#include <algorithm>
#include <array>

#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

namespace graphics {
void ChartTableDraw(std::span<const std::string_view> texts) {
  ChartState& c = chart_state();
  if (c.type != 9 || c.currentSet >= c.setCount) return;
  const int k = ++c.currentSet;
  if (k > c.capacity) return;
  const std::size_t set = static_cast<std::size_t>(k - 1);
  GraphicsState& g = state();
  TextState& t = text_state();
  GrStyleSaveRestore(1);
  const float width = t.givenWidth, height = t.givenHeight, angle = t.textAngle;
  const int justification = t.justification, stacking = t.stacking, fill = g.fillStyle;
  t.stacking = 0;
  if (angle != 0.0f) WGrTextPlacement(std::nullopt, 0.0f);

  const float ux = g.userX2 - g.userX1, uy = g.userY2 - g.userY1;
  const float left = g.userX1 + ux * c.areaX1, right = g.userX1 + ux * c.areaX2;
  const float bottom = g.userY1 + uy * c.areaY1, top = g.userY1 + uy * c.areaY2;
  const float col = (right - left) / static_cast<float>(c.setCount);
  const float row = (top - bottom) / static_cast<float>(c.valueCount);
  const float x1 = left + static_cast<float>(k - 1) * col, x2 = x1 + col;
  if (c.styles.lineType[set] != 0) {
    IGrFillStyle(3);
    IGrColourN(c.styles.markerColour[set]);
    const std::array<float, 4> bx{x1, x2, x2, x1};
    const std::array<float, 4> by{bottom, bottom, top, top};
    IGrPolygonFilled(bx.data(), by.data(), 4);
  }
  const int rows = std::min(c.valueCount, static_cast<int>(texts.size()));
  float widest = 0.0f;
  for (int i = 0; i < rows; ++i)
    widest = std::max(widest, GrTextWidth(trimmed(texts[static_cast<std::size_t>(i)])));
  // The cell as fractions of the graphics area: the characters shrink to fit it.
  const float cf = ux != 0.0f ? std::abs(col / ux) : 0.0f;
  const float rf = uy != 0.0f ? std::abs(row / uy) : 0.0f;
  if (t.characterWidth > cf / (1.0f + widest) || t.characterHeight > rf / 1.6666f)
    TextSizeUpdate(std::min(t.characterWidth, cf / (1.0f + widest)), std::min(t.characterHeight, rf / 1.6666f));
  const float half = 0.5f * t.characterWidth * ux;
  float x = x1;
  switch (c.styles.markerKind[set]) {
    case 0: x = x1 + half; WGrTextPlacement(0); break;
    case 2: x = x2 - half; WGrTextPlacement(2); break;
    case 1: x = 0.5f * (x1 + x2); WGrTextPlacement(1); break;
    default: WGrTextPlacement(1); break;
  }
  IGrColourN(c.styles.lineColour[set]);
  for (int i = 0; i < rows; ++i) {
    const std::string_view s = trimmed(texts[static_cast<std::size_t>(i)]);
    if (!s.empty()) TextOutput(x, top - (static_cast<float>(i) + 0.5f) * row, s);
  }
  IGrColourN(chart_colour(c.gridColour));
  IGrSegment(x1, bottom, x1, top);
  IGrSegment(x2, bottom, x2, top);
  for (int j = 0; j <= c.valueCount && j <= kChartTickLimit; ++j) {
    const float y = bottom + static_cast<float>(j) * row;
    IGrSegment(x1, y, x2, y);
  }

  GrStyleSaveRestore(0);
  g.fillStyle = fill;
  t.stacking = stacking;
  WGrTextPlacement(justification);
  if (t.givenWidth != width || t.givenHeight != height) TextSizeUpdate(width, height);
  if (t.textAngle != angle) WGrTextPlacement(std::nullopt, angle);
}

void IPgValueTableColumn(std::span<const std::string_view> texts) { ChartTableDraw(texts); }

}  // namespace graphics

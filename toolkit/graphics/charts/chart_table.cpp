// Value tables: one column of numbers or texts per call, in cells that share the chart area,
// and the row of column labels above (or the column of row labels beside) the table.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "chart_table.h"
#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/number_text.h"

namespace graphics {
namespace {

// Row i's cell text, trimmed; empty for a missing value. Numbers are written into a
// 100-character field.
std::vector<std::string> cell_texts(const ChartTableValues& v, std::string_view format, int kind, int rows) {
  // The strings start empty, so a row whose value is missing stays empty just by moving on to the
  // next one. The caller passes a row count no larger than the array the kind selects, because the
  // loop indexes that array without a check; column_rows gives such a count.
  std::vector<std::string> out(static_cast<std::size_t>(std::max(rows, 0)));
  std::array<char, 100> buffer{};
  const auto field = [&]() {
    return services::TextRef(buffer.data(), buffer.size());
  };
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The field is shared by the rows, so it is blanked each time: digits left by a longer number
    // would otherwise show up in the next cell.
    buffer.fill(' ');
    switch (kind) {
      case 1:
        if (!IntegerPresent(v.ints[i])) continue;
        services::IntegerToString(v.ints[i], field(), "(I100)");
        break;
      case 2:
        if (!RealPresent(v.reals[i])) continue;
        services::IRealToString(v.reals[i], field(), format);
        break;
      case 3:
        if (!DoublePresent(v.doubles[i])) continue;
        services::IDoubleToString(v.doubles[i], field(), format);
        break;
      default:
        // Texts bypass the field and its 100-character limit.
        out[i] = std::string(trimmed(v.texts[i]));
        continue;
    }
    out[i] = std::string(trimmed(std::string_view(buffer.data(), buffer.size())));
  }
  return out;
}

// Rows the column can show: no more than the values per set or the values given.
int column_rows(const ChartTableValues& v, int kind, int values) {
  const std::size_t given = kind == 1 ? v.ints.size() : kind == 2 ? v.reals.size()
                          : kind == 3 ? v.doubles.size() : v.texts.size();
  // A negative count becomes 0 before the unsigned conversion, which would otherwise turn it into
  // a huge number of rows. With 5 values per set and 3 given, the result is 3.
  return static_cast<int>(std::min(static_cast<std::size_t>(std::max(values, 0)), given));
}

// Fills with the colour in force, so callers select it first. The corners run round the outline;
// crossing over would give a bow tie. Fill style 3 stays set on return, and ChartTableDraw puts
// its own back.
void solid_box(float x1, float y1, float x2, float y2) {
  IGrFillStyle(3);
  const std::array<float, 4> bx{x1, x2, x2, x1};
  const std::array<float, 4> by{y1, y1, y2, y2};
  IGrPolygonFilled(bx.data(), by.data(), 4);
}

// The result counts in character widths, as the callers multiply it by the character width. No
// labels give 0.
float widest_of(std::span<const std::string_view> texts) {
  float widest = 0.0f;
  for (const std::string_view s : texts) widest = std::max(widest, GrTextWidth(trimmed(s)));
  return widest;
}

}  // namespace

// Each call draws the next column, so the columns must be called in order. A chart of another
// type, or one whose columns are all used, returns before any state has changed.
void ChartTableDraw(const ChartTableValues& values, std::string_view format, int kind) {
  ChartState& c = chart_state();
  if (c.type != 9 || c.currentSet >= c.setCount) return;
  // The counter moves before the capacity test: a column beyond the allocated styles still uses up
  // its number but draws nothing.
  const int k = ++c.currentSet;
  if (k > c.capacity) return;
  const std::size_t set = static_cast<std::size_t>(k - 1);
  GraphicsState& g = state();
  TextState& t = text_state();
  ChartAreaSaveRestore(-1);
  // These are the given sizes, the ones TextSizeUpdate takes, kept because fitting the cells below
  // may shrink them.
  const float width = t.givenWidth, height = t.givenHeight, angle = t.textAngle;
  const int fill = g.fillStyle;
  t.stacking = 0;
  if (angle != 0.0f) WGrTextPlacement(std::nullopt, 0.0f);

  // Area fractions become user units. With user x from 0 to 100 and areaX1 0.2, left is 20; if the
  // columns are 20 wide, the second one spans 40 to 60.
  const float ux = g.userX2 - g.userX1, uy = g.userY2 - g.userY1;
  const float left = g.userX1 + ux * c.areaX1, right = g.userX1 + ux * c.areaX2;
  const float bottom = g.userY1 + uy * c.areaY1, top = g.userY1 + uy * c.areaY2;
  const float col = (right - left) / static_cast<float>(c.setCount);
  const float row = (top - bottom) / static_cast<float>(c.valueCount);
  const float x1 = left + static_cast<float>(k - 1) * col, x2 = x1 + col;
  // The set's line type acts as a switch for the cell background, painted first so that texts and
  // grid lines stay visible on it.
  if (c.styles.lineType[set] != 0) {
    IGrColourN(c.styles.markerColour[set]);
    solid_box(x1, bottom, x2, top);
  }
  const int rows = column_rows(values, kind, c.valueCount);
  const std::vector<std::string> cells = cell_texts(values, format, kind, rows);
  float widest = 0.0f;
  for (const std::string& s : cells) widest = std::max(widest, GrTextWidth(s));
  // The cell as fractions of the graphics area: the characters shrink to fit it.
  const float cf = ux != 0.0f ? std::abs(col / ux) : 0.0f;
  const float rf = uy != 0.0f ? std::abs(row / uy) : 0.0f;
  // A cell holds its widest text plus one character width, and 1.6666 character heights. A column
  // of 0.2 with a widest text of 4 allows a width of 0.2 / 5 = 0.04; a row of 0.1 allows a height
  // of about 0.06. Width and height shrink separately, so the proportion can change, unlike in
  // TextFitCell.
  if (t.characterWidth > cf / (1.0f + widest) || t.characterHeight > rf / 1.6666f)
    TextSizeUpdate(std::min(t.characterWidth, cf / (1.0f + widest)), std::min(t.characterHeight, rf / 1.6666f));
  // Read after the shrinking, so the half-character inset from the cell edge follows the size
  // actually drawn.
  const float half = 0.5f * t.characterWidth * ux;
  float x = x1;
  switch (c.styles.markerKind[set]) {
    case 0: x = x1 + half; WGrTextPlacement(0); break;
    case 2: x = x2 - half; WGrTextPlacement(2); break;
    case 1: x = 0.5f * (x1 + x2); WGrTextPlacement(1); break;
    default: WGrTextPlacement(1); break;
  }
  IGrColourN(c.styles.lineColour[set]);
  // Rows count from the top and texts sit at mid-row: with top 80 and rows of 10, the first is at
  // 75 and the second at 65.
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (!cells[i].empty()) TextOutput(x, top - (static_cast<float>(i) + 0.5f) * row, cells[i]);
  IGrColourN(chart_colour(c.gridColour));
  IGrSegment(x1, bottom, x1, top);
  IGrSegment(x2, bottom, x2, top);
  // The rules cover all value rows, including those without a text, and need one line more than
  // there are rows.
  for (int j = 0; j <= c.valueCount && j <= kChartTickLimit; ++j) {
    const float y = bottom + static_cast<float>(j) * row;
    IGrSegment(x1, y, x2, y);
  }

  // Pairs with the save above. Every early return lies before that save, so the single saved copy
  // is not left open.
  ChartAreaSaveRestore(0);
  g.fillStyle = fill;
  if (t.givenWidth != width || t.givenHeight != height) TextSizeUpdate(width, height);
  if (t.textAngle != angle) WGrTextPlacement(std::nullopt, angle);
}

void ChartTableDraw(std::span<const std::string_view> texts) {
  ChartTableValues v;
  v.texts = texts;
  ChartTableDraw(v, " ", 4);
}

void IPgValueTableColumn(std::span<const std::string_view> texts) { ChartTableDraw(texts); }

// The labels travel through ChartScaleDraw, whose label mode -1 leads to table_labels_draw with
// position 2 and axis 1, the band above the table.
void IPgValueTableLabels(std::span<const std::string_view> labels, int count) {
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), labels.size());
  ChartScaleDraw(labels.first(n), "", 2, 1, -1);
}

void table_labels_draw(std::span<const std::string_view> labels, int position, int axis) {
  const ChartState& c = chart_state();
  const TextState& t = text_state();
  // The scale's units run 0..1 over the graphics area: every length here is a fraction.
  const float left = ChartXToUser(c.unitX1), right = ChartXToUser(c.unitX2);
  const float bottom = ChartYToUser(c.unitY1), top = ChartYToUser(c.unitY2);
  // Chart units may run backwards; sorting the edges keeps widths and heights positive for the
  // layout below.
  const float cl = std::min(left, right), cr = std::max(left, right);
  const float cb = std::min(bottom, top), ct = std::max(bottom, top);
  if (t.textAngle != 0.0f) WGrTextPlacement(std::nullopt, 0.0f);
  const float widest = widest_of(labels);
  if (axis == 1) {
    // A row of labels, one per column, in a band above (position 2) or below the table.
    const float margin = position == 2 ? 1.0f - ct : cb;
    // The band wants 1.6666 character heights but takes no more than the margin. Height 0.03 wants
    // about 0.05; a margin of 0.04 cuts it to 0.04, and the characters then shrink to 0.024. A
    // table reaching past the edge gives 0, for which TextFitCell leaves the size alone.
    const float h = std::max(std::min(1.6666f * t.characterHeight, margin), 0.0f);
    const float col = (cr - cl) / static_cast<float>(c.setCount);
    TextFitCell(col / (1.0f + widest), h / 1.6666f);
    const float inner = position == 2 ? ct : cb;
    const float outer = position == 2 ? ct + h : cb - h;
    if (c.framedCells != 0) {
      IGrColourN(chart_colour(c.textColour[8]));
      solid_box(cl, std::min(inner, outer), cr, std::max(inner, outer));
    }
    IGrColourN(chart_colour(c.textColour[7]));
    WGrTextPlacement(1);
    // Labels beyond the number of columns are dropped; missing ones leave their cells empty but
    // still ruled.
    const std::size_t n = std::min(labels.size(), static_cast<std::size_t>(c.setCount));
    for (std::size_t k = 0; k < n; ++k) {
      const std::string_view s = trimmed(labels[k]);
      if (!s.empty()) TextOutput(cl + (static_cast<float>(k) + 0.5f) * col, 0.5f * (inner + outer), s);
    }
    IGrColourN(chart_colour(c.gridColour));
    IGrSegment(cl, inner, cr, inner);
    IGrSegment(cl, outer, cr, outer);
    for (int k = 0; k <= c.setCount; ++k) {
      const float x = cl + static_cast<float>(k) * col;
      IGrSegment(x, inner, x, outer);
    }
    return;
  }
  // A column of labels, one per row, left (position 1) or right of the table.
  const float margin = position == 2 ? 1.0f - cr : cl;
  // The same scheme turned sideways: width 0.02 with a widest label of 5 asks for 0.02 * 6 = 0.12,
  // limited by the margin.
  const float w = std::max(std::min(t.characterWidth * (1.0f + widest), margin), 0.0f);
  const float row = (ct - cb) / static_cast<float>(c.valueCount);
  TextFitCell(w / (1.0f + widest), row / 1.6666f);
  const float inner = position == 2 ? cr : cl;
  const float outer = position == 2 ? cr + w : cl - w;
  // The left edge of the band on either side of the table, since the labels are left-aligned from
  // it.
  const float x0 = std::min(inner, outer);
  if (c.framedCells != 0) {
    IGrColourN(chart_colour(c.textColour[8]));
    solid_box(x0, cb, std::max(inner, outer), ct);
  }
  IGrColourN(chart_colour(c.textColour[7]));
  WGrTextPlacement(0);
  const std::size_t n = std::min(labels.size(), static_cast<std::size_t>(c.valueCount));
  for (std::size_t k = 0; k < n; ++k) {
    const std::string_view s = trimmed(labels[k]);
    // Counting down from the top keeps each label level with the row that ChartTableDraw fills.
    if (!s.empty()) TextOutput(x0 + 0.5f * t.characterWidth, ct - (static_cast<float>(k) + 0.5f) * row, s);
  }
  IGrColourN(chart_colour(c.gridColour));
  IGrSegment(inner, cb, inner, ct);
  IGrSegment(outer, cb, outer, ct);
  for (int k = 0; k <= c.valueCount && k <= kChartTickLimit; ++k) {
    const float y = ct - static_cast<float>(k) * row;
    IGrSegment(x0, y, std::max(inner, outer), y);
  }
}

}  // namespace graphics

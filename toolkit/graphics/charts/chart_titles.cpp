// The main title and the axis titles of two-dimensional charts, placed in the margins
// around the chart area by their placement letters.

#include <algorithm>
#include <cmath>

#include "chart_scale.h"
#include "chart_text.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/text_helpers.h"

namespace graphics {
// The letters choose the position along the chart edge, and place the distance across the margin.
// The title is measured, shrunk to the chart area if too long, drawn, and the text state then put
// back.
void ChartTitleDraw(std::string_view text, std::optional<std::string_view> options, int kind,
                    int perCharacter, int below, int left, float place, int colourItem) {
  const std::string_view title = trimmed(text);
  if (title.empty()) return;
  const ChartState& c = chart_state();
  // Only charts in depth have a z axis to title.
  if (kind == 3 && c.threeDAxes == 0) return;
  const std::string_view letters = options.value_or(std::string_view());
  const auto has = [&](char l) { return services::OptionLetterTest(letters, l); };
  const bool L = has('L'), R = has('R'), T = has('T'), B = has('B'), nine = has('9');

  GraphicsState& g = state();
  TextState& t = text_state();
  const float width = t.givenWidth, height = t.givenHeight, angle = t.textAngle;
  const int stacking = t.stacking, justification = t.justification;
  // Stacking is set before the title is measured and placed; a turned title switches it off again
  // further down.
  WGrTextPlacement(std::nullopt, std::nullopt, perCharacter);
  const float ux1 = g.userX1, ux2 = g.userX2, uy1 = g.userY1, uy2 = g.userY2;
  float cl = ux1 + (ux2 - ux1) * c.areaX1, cr = ux1 + (ux2 - ux1) * c.areaX2;
  float cb = uy1 + (uy2 - uy1) * c.areaY1, ct = uy1 + (uy2 - uy1) * c.areaY2;
  if (kind == 3) {
    // The z title stands beside the vertical edge at the leftmost base corner, along its
    // wall (half the chart height).
    float xs[4], ys[4], y0 = 0.0f;
    int corner = 0;
    Chart3DAxisCorners(xs, ys, corner, y0);
    // The top is worked out before cb is overwritten, as it needs the old chart height: cb 20, ct
    // 80 and y0 10 give ct 40, then cb 10.
    ct = y0 + 0.5f * (ct - cb);
    cb = y0;
    cl = xs[corner];
  }
  const float measured = GrTextWidth(title);
  float x = 0.0f, y = 0.0f;
  if (c.threeDAxes != 0 && (kind == 1 || kind == 2)) {
    projected_title(kind, L, R, place, measured, x, y);
  } else if (perCharacter != 1) {
    // The measured length is in character widths, so area 0.8 over length 20 limits a character to
    // 0.04 of the width.
    if (measured > 0.0f) TextFitLength((c.areaX2 - c.areaX1) / measured, 0);
    if (L) {
      x = cl;
      WGrTextPlacement(0);
    } else if (R) {
      x = cr;
      WGrTextPlacement(2);
    } else {
      x = 0.5f * (cl + cr);
      WGrTextPlacement(1);
    }
    const float h = 0.5f * t.characterHeight * (uy2 - uy1);
    // The title keeps at least half a character height from the outer edge, so a narrow margin
    // does not cut it off. A margin of 20 with place 0.3 gives 6; if h is 8, 8 is used.
    y = below != 0 ? uy1 + std::max((cb - uy1) * place, h) : uy2 - std::max((uy2 - ct) * place, h);
  } else {
    const float aspect = g.rotatedViewWidth != 0.0f ? g.rotatedViewHeight / g.rotatedViewWidth : 1.0f;
    float gap = 0.0f;
    const bool turned = R || nine;
    if (turned) {
      // Turned text runs along the height while character width is a fraction of the width, hence
      // the aspect: area 0.6, aspect 0.5 and length 10 allow 0.03.
      if (measured > 0.0f) TextFitLength((c.areaY2 - c.areaY1) * aspect / measured, 0);
      WGrTextPlacement(std::nullopt, R ? 270.0f : 90.0f, 0);
      gap = 0.5f * t.characterHeight * aspect * (ux2 - ux1);
    } else {
      // A stacked title is fitted by height, one line per non-blank character; the divisor is kept
      // at 1 or more.
      std::size_t n = 0;
      for (const char ch : title)
        if (ch != ' ') ++n;
      TextFitLength((c.areaY2 - c.areaY1) / static_cast<float>(std::max<std::size_t>(n, 1)), 1);
      gap = 0.5f * t.characterWidth * (ux2 - ux1);
    }
    // At 90 degrees the text reads upwards, so its end belongs at the top and its start at the
    // bottom; the justifications swap. R wins when both letters are given.
    const bool ninety = !R && nine;
    if (T) {
      y = ct;
      WGrTextPlacement(ninety ? 2 : 0);
    } else if (B) {
      y = cb;
      WGrTextPlacement(ninety ? 0 : 2);
    } else {
      y = 0.5f * (cb + ct);
      WGrTextPlacement(1);
    }
    x = left != 0 ? ux1 + std::max((cl - ux1) * place, gap) : ux2 - std::max((ux2 - cr) * place, gap);
  }
  ColourSave colours;
  ColourStateSaveRestore(1, colours);
  // Item 0 of the text colours is unused, so the index is held within 1 to 8.
  IGrColourN(chart_colour(c.textColour[std::clamp(colourItem, 1, 8)]));
  TextOutput(x, y, title);
  ColourStateSaveRestore(0, colours);

  // Restoring the size, justification, stacking and angle keeps one title's fitting from affecting
  // later texts.
  if (t.givenWidth != width || t.givenHeight != height) TextSizeUpdate(width, height);
  WGrTextPlacement(justification, std::nullopt, stacking);
  if (t.textAngle != angle) WGrTextPlacement(std::nullopt, angle);
}

// The stored place is turned round, since ChartTitleDraw measures from the outer edge: 0.3 is
// passed as 0.7. The observer test comes first so that the strings are copied only when someone
// listens.
void IPgChartTitle(std::string_view text, std::string_view options) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgChartTitle", .text = std::string(text), .options = std::string(options)});
  }
  ChartTitleDraw(text, options, 0, 0, 0, 0, 1.0f - chart_state().placeMain, 1);
}

// The nonzero below argument selects the bottom margin.
void IPgXAxisTitle(std::string_view text, std::string_view options) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgXAxisTitle", .text = std::string(text), .options = std::string(options)});
  }
  ChartTitleDraw(text, options, 1, 0, -1, 0, 1.0f - chart_state().placeX, 2);
}

// Passing 1 for perCharacter selects the vertical layout, stacked unless R or 9 turns it, and the
// nonzero left argument the left margin.
void IPgYAxisTitle(std::string_view text, std::string_view options) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgYAxisTitle", .text = std::string(text), .options = std::string(options)});
  }
  ChartTitleDraw(text, options, 2, 1, 0, -1, 1.0f - chart_state().placeY, 2);
}

}  // namespace graphics

// The 64 marker symbols, and the helpers of chart markers and legend samples: marker kinds,
// the switch to the marker stroke font, the legend cell, and whether shaded fills show.

#include <array>
#include <climits>
#include <span>

#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "layer_state.h"

namespace graphics {
namespace {

struct Box {
  float x, y, a, b;  // centre and half sizes
  float L() const { return x - a; }
  float R() const { return x + a; }
  float B() const { return y - b; }
  float T() const { return y + b; }
};

// A marker's lines in a row go to the device together (most markers are lines alone); any
// other shape, and the marker's end, sends what came before it first.
struct Strokes {
  std::array<Segment, 16> lines{};
  std::size_t count = 0;
};
Strokes g_strokes;

void strokes_send() {
  IGrSegments(std::span<const Segment>(g_strokes.lines.data(), g_strokes.count));
  g_strokes.count = 0;
}

void seg(float x1, float y1, float x2, float y2) {
  if (g_strokes.count == g_strokes.lines.size()) strokes_send();
  g_strokes.lines[g_strokes.count++] = Segment{x1, y1, x2, y2};
}

void plus(const Box& m) {
  seg(m.L(), m.y, m.R(), m.y);
  seg(m.x, m.B(), m.x, m.T());
}
void cross(const Box& m) {
  seg(m.L(), m.B(), m.R(), m.T());
  seg(m.L(), m.T(), m.R(), m.B());
}
void square(const Box& m) {
  seg(m.L(), m.B(), m.R(), m.B());
  seg(m.R(), m.B(), m.R(), m.T());
  seg(m.R(), m.T(), m.L(), m.T());
  seg(m.L(), m.T(), m.L(), m.B());
}
void up_triangle(const Box& m) {
  seg(m.L(), m.B(), m.x, m.T());
  seg(m.x, m.T(), m.R(), m.B());
  seg(m.R(), m.B(), m.L(), m.B());
}
void down_triangle(const Box& m) {
  seg(m.L(), m.T(), m.x, m.B());
  seg(m.x, m.B(), m.R(), m.T());
  seg(m.R(), m.T(), m.L(), m.T());
}
void diamond(const Box& m) {
  seg(m.x, m.T(), m.R(), m.y);
  seg(m.R(), m.y, m.x, m.B());
  seg(m.x, m.B(), m.L(), m.y);
  seg(m.L(), m.y, m.x, m.T());
}
void hexagon(const Box& m) {
  const float l = m.x - 0.6f * m.a, r = m.x + 0.6f * m.a;
  seg(l, m.T(), r, m.T());
  seg(r, m.T(), m.R(), m.y);
  seg(m.R(), m.y, r, m.B());
  seg(r, m.B(), l, m.B());
  seg(l, m.B(), m.L(), m.y);
  seg(m.L(), m.y, l, m.T());
}
// A closed run of lines through the points.
void path(std::initializer_list<std::array<float, 2>> points) {
  const std::array<float, 2>* previous = nullptr;
  for (const auto& p : points) {
    if (previous != nullptr) seg((*previous)[0], (*previous)[1], p[0], p[1]);
    previous = &p;
  }
}
void tri(float x1, float y1, float x2, float y2, float x3, float y3) {
  strokes_send();
  IGrTriangle(x1, y1, x2, y2, x3, y3);
}
void rectangle(float x1, float y1, float x2, float y2) {
  strokes_send();
  IGrRectangle(x1, y1, x2, y2);
}

// The line groups of a code (before a circle outline and the rest of the row).
void line_groups(int code, const Box& m) {
  switch (code) {
    case 1: plus(m); break;
    case 2: cross(m); break;
    case 3: square(m); break;
    case 4: up_triangle(m); break;
    case 5: down_triangle(m); break;
    case 6: plus(m); square(m); break;
    case 7: plus(m); up_triangle(m); break;
    case 8: plus(m); down_triangle(m); break;
    case 9: cross(m); square(m); break;
    case 10: up_triangle(m); down_triangle(m); break;
    case 27: plus(m); cross(m); break;
    case 28: plus(m); cross(m); square(m); break;
    case 29: case 30: case 42: case 43: case 45: case 46: cross(m); break;
    case 44: cross(m); square(m); break;
    case 39: case 40: plus(m); break;
    case 47: cross(m); up_triangle(m); break;
    case 48: cross(m); down_triangle(m); break;
    default: break;
  }
}

// The rest of the row, drawn with the solid fill style.
void rest(int code, const Box& m) {
  const float L = m.L(), R = m.R(), B = m.B(), T = m.T(), x = m.x, y = m.y, a = m.a, b = m.b;
  switch (code) {
    case 11:
      path({{L, B}, {x + a / 2, B}, {R, y - b / 2}});
      seg(L, B, x - a / 4, T);
      seg(x + a / 2, B, x - a / 4, T);
      seg(R, y - b / 2, x - a / 4, T);
      break;
    case 12:
      path({{L, B}, {x + a / 2, B}, {x + a / 2, y + b / 2}, {L, y + b / 2}, {L, B}});
      seg(L, y + b / 2, x - a / 2, T);
      seg(x + a / 2, y + b / 2, R, T);
      seg(x + a / 2, B, R, y - b / 2);
      seg(x - a / 2, T, R, T);
      seg(R, y - b / 2, R, T);
      break;
    case 13: rectangle(L, B, R, T); break;
    case 14: IGrCircle(x, y, a); break;
    case 15: tri(L, B, R, B, x, T); break;
    case 16: tri(L, T, R, T, x, B); break;
    case 17: tri(L, B, L, T, R, y); break;
    case 18: tri(R, B, R, T, L, y); break;
    case 19: tri(L, B, R, B, x, y); tri(L, T, R, T, x, y); break;
    case 20: tri(L, B, L, T, x, y); tri(R, B, R, T, x, y); break;
    case 21: {
      const float xs[] = {L, x, R, x};
      const float ys[] = {y, T, y, B};
      IGrPolygonFilled(xs, ys, 4);
      break;
    }
    case 22: {
      const float xs[] = {L, x - 0.6f * a, x + 0.6f * a, R, x + 0.6f * a, x - 0.6f * a};
      const float ys[] = {y, T, T, y, B, B};
      IGrPolygonFilled(xs, ys, 6);
      break;
    }
    case 23: tri(L, B, R, B, R, T); break;
    case 24: tri(L, B, L, T, R, T); break;
    case 25: tri(R, B, L, T, L, B); break;
    case 26: tri(R, B, L, T, R, T); break;
    case 29: seg(L, T, R, T); seg(L, B, R, B); break;
    case 30: seg(L, B, L, T); seg(R, B, R, T); break;
    case 31: path({{L, T}, {R, y}, {L, B}, {L, T}}); break;
    case 32: path({{R, T}, {L, y}, {R, B}, {R, T}}); break;
    case 33: case 39: case 45: diamond(m); break;
    case 34: case 40: case 46: hexagon(m); break;
    case 35: path({{L, B}, {R, T}, {R, B}, {L, B}}); break;
    case 36: path({{L, B}, {R, T}, {L, T}, {L, B}}); break;
    case 37: path({{L, T}, {R, B}, {L, B}, {L, T}}); break;
    case 38: path({{L, T}, {R, B}, {R, T}, {L, T}}); break;
    case 43: seg(L, B, L, T); seg(R, B, R, T); break;
    case 49: rectangle(L, y, R, T); path({{L, y}, {L, B}, {R, B}, {R, y}}); break;
    case 50: rectangle(L, B, R, y); path({{L, y}, {L, T}, {R, T}, {R, y}}); break;
    case 51: rectangle(L, B, x, T); path({{x, B}, {R, B}, {R, T}, {x, T}}); break;
    case 52: rectangle(x, B, R, T); path({{x, B}, {L, B}, {L, T}, {x, T}}); break;
    case 53: tri(L, B, L, T, R, T); path({{R, T}, {R, B}, {L, B}}); break;
    case 54: tri(L, B, R, B, R, T); path({{R, T}, {L, T}, {L, B}}); break;
    case 55: tri(L, T, L, B, R, B); path({{R, B}, {R, T}, {L, T}}); break;
    case 56: tri(L, T, R, T, R, B); path({{R, B}, {L, B}, {L, T}}); break;
    case 57: tri(L, y, x, T, R, y); path({{R, y}, {x, B}, {L, y}}); break;
    case 58: tri(L, y, x, B, R, y); path({{R, y}, {x, T}, {L, y}}); break;
    case 59: tri(x, T, L, y, x, B); path({{x, B}, {R, y}, {x, T}}); break;
    case 60: tri(x, B, R, y, x, T); path({{x, T}, {L, y}, {x, B}}); break;
    case 61: tri(x, T, L, B, x, B); path({{x, B}, {R, B}, {x, T}}); break;
    case 62: tri(x, B, R, B, x, T); path({{x, T}, {L, B}, {x, B}}); break;
    case 63: tri(x, T, L, T, x, B); path({{x, B}, {R, T}, {x, T}}); break;
    case 64: tri(x, B, R, T, x, T); path({{x, T}, {L, T}, {x, B}}); break;
    default: break;
  }
}

}  // namespace

void MarkerDraw(float x, float y, int code, std::optional<float> width,
                std::optional<float> height) {
  GraphicsState& g = state();
  const TextState& t = text_state();
  const float a = width.has_value() ? *width / 2.0f : 0.375f * g.userWidth * t.characterWidth;
  const float b = height.has_value() ? *height / 2.0f : 0.338f * g.userHeight * t.characterHeight;
  const Box m{x, y, a, b};
  // Wholly outside the user units (NaN never draws).
  const float ux1 = std::min(g.userX1, g.userX2), ux2 = std::max(g.userX1, g.userX2);
  const float uy1 = std::min(g.userY1, g.userY2), uy2 = std::max(g.userY1, g.userY2);
  if (!(m.R() >= ux1 && m.L() <= ux2 && m.T() >= uy1 && m.B() <= uy2)) return;
  if (code < 1 || code > 64) code = 1;
  const int fill = g.fillStyle;
  line_groups(code, m);
  strokes_send();
  if (code >= 41 && code <= 44) {
    g.fillStyle = 0;
    IGrCircle(x, y, a);
  }
  if (code >= 11) {
    g.fillStyle = 4;
    rest(code, m);
    strokes_send();
  }
  g.fillStyle = fill;
}

int MarkerKindLimit(int kind) {
  switch (kind) {
    case 1: return INT_MAX;
    case 2: return 52;
    case 3: return 64;
    case 4: return 255;
    default: return 0;
  }
}

void SymbolFontSwitch(int code) {
  auto& s = detail::layer_state().symbol_switch;
  TextState& t = text_state();
  if (code == 1) {
    if (stroke_font().name.view().substr(0, 11) == "symbols.chr" && t.strokeText == 1) {
      s.replaced = false;
    } else {
      StrokeFontSaveRestore(-1);
      StrokeFontSymbols();
      t.strokeText = 1;
      s.replaced = true;
    }
    s.spacingMode = t.spacingMode;
    t.spacingMode = 0;
    return;
  }
  if (s.replaced) StrokeFontSaveRestore(0);
  s.replaced = false;
  t.spacingMode = s.spacingMode;
}

void LegendCellSize(float& width, float& height) {
  const GraphicsState& g = state();
  const TextState& t = text_state();
  if (t.strokeText == 1) {
    width = g.sizeUserWidth * t.characterWidth;
    height = g.sizeUserHeight * t.characterHeight;
    return;
  }
  const float wx = g.areaFractionWidth * t.textScaleX;
  const float wy = g.areaFractionHeight * t.textScaleY;
  width = wx != 0.0f ? g.sizeUserWidth / wx : 0.0f;
  height = wy != 0.0f ? g.sizeUserHeight / wy : 0.0f;
}

bool ShadedFillSupported() {
  if (state().hardcopyOutput <= 0) return true;
  const auto& seams = detail::layer_state().target_seams;
  const int device = seams.hardcopy_device != nullptr ? seams.hardcopy_device() : 0;
  switch (device) {
    case 1:
    case 3:
    case 8:
    case 12: return false;
    case 11: return seams.hardcopy_option != nullptr && seams.hardcopy_option(27) == 2;
    default: return true;
  }
}

}  // namespace graphics

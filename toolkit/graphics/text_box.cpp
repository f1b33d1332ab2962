// IGrTextInBox: paragraphs broken into lines at line breaks and by word wrap, laid out from
// the top of a box at 0, 90, 180 or 270 degrees, optionally justified, with their backgrounds,
// or shrunk until they fit.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/fixed_text.h"
#include "text_internal.h"

namespace graphics {
namespace {

// Breaks text into lines that fit a box and places them one step apart, working in user units
// derived from pixel sizes. IGrTextInBox puts the text state aside, builds a Layout and runs a
// BoxPass over it, once for the screen and once for hardcopy. A BoxPass takes its sizes from the
// text state when it is built, so the text size and angle must be set before that. Shrinking to
// fit repeats trial runs that draw nothing, and a final run draws.
constexpr int kLineLimit = 1000;
constexpr int kFitAttempts = 30;

bool is_break(char c) { return c == '\n' || c == '\r'; }

// The text is a view, so the caller's string must stay alive while a BoxPass uses the layout.
struct Layout {
  float x1, y1, x2, y2;
  std::string_view text;
  float spacing;
  // Bit 1 stretches wrapped lines to the full width, 2 lets lines run on beyond the box, 4 shrinks
  // the text to fit and 8 is handed on to GrTextWidth.
  int options;
  int angle_class;   // 0, 90, 180, 270
  bool background;   // the caller's opaque-background bit
};

// Pixels per user unit along the user x and y axes, under the transform in force.
void pixels_per_unit(float& along_x, float& along_y) {
  const GraphicsState& g = state();
  float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f, cx = 0.0f, cy = 0.0f;
  GrUserToDevice(g.userX1, g.userY1, ax, ay);
  GrUserToDevice(g.userX1 + g.userWidth, g.userY1, bx, by);
  GrUserToDevice(g.userX1, g.userY1 + g.userHeight, cx, cy);
  // The distance is taken over both device directions because a rotated transform can turn a user
  // axis into either. A zero span gives 0 rather than a division by zero.
  along_x = g.userWidth != 0.0f ? std::hypot(bx - ax, by - ay) / std::fabs(g.userWidth) : 0.0f;
  along_y = g.userHeight != 0.0f ? std::hypot(cx - ax, cy - ay) / std::fabs(g.userHeight) : 0.0f;
}

// One layout at the text size in force when it is built. In the names, along is the reading
// direction and across leads from line to line.
class BoxPass {
 public:
  explicit BoxPass(const Layout& l) : l_(l) {
    const TextState& t = text_state();
    const GraphicsState& g = state();
    float px = 0.0f, py = 0.0f;
    pixels_per_unit(px, py);
    const bool across_y = l.angle_class == 0 || l.angle_class == 180;
    along_px_ = across_y ? px : py;
    const float across_px = across_y ? py : px;
    const float line_px = t.characterHeight * g.rotatedViewHeight;
    // The distance between lines in user units: 20 pixels at 40 pixels per unit with spacing 1.5
    // give 0.75.
    step_ = across_px > 0.0f ? line_px / across_px * l.spacing : 0.0f;
    cell_px_ = t.characterWidth * g.rotatedViewWidth;
    q_ = across_y ? l.x2 - l.x1 : l.y2 - l.y1;
  }

  // Lays the text out (drawing it unless trial); true when every character was placed.
  bool run(bool trial, int& consumed) {
    const std::string_view text = l_.text;
    const std::size_t length = text.size();
    std::size_t pos = 0;
    bool previous_ended_paragraph = true;
    float across = first_across();
    for (int lines = 0; pos < length && lines < kLineLimit; ++lines) {
      // Stopping here leaves text over, so run returns false, which is how the fitting loop learns
      // that the size is too large.
      if ((l_.options & 2) == 0 && !inside(across)) break;
      std::size_t paragraph_end = pos;
      while (paragraph_end < length && !is_break(text[paragraph_end])) ++paragraph_end;
      // Blanks are dropped only where a line continues a wrapped paragraph; those that open a
      // paragraph stay as its indent.
      if (!previous_ended_paragraph) {
        while (pos < paragraph_end && text[pos] == ' ') ++pos;
      }
      // A break at the start of a line is an empty paragraph: nothing is drawn, but it takes up a
      // line.
      if (pos < length && is_break(text[pos])) {
        pos = past_break(pos);
        previous_ended_paragraph = true;
        across += direction() * step_;
        continue;
      }
      if (pos >= length) break;
      std::string_view piece = text.substr(pos, paragraph_end - pos);
      float measured = measure(piece);
      // Drops one word at a time from the end: "one two three" is tried as "one two" and then as
      // "one".
      while (measured > q_ && piece.find(' ') != std::string_view::npos) {
        piece = piece.substr(0, piece.rfind(' '));
        measured = measure(piece);
      }
      // A single word that is still too wide is split between characters, down to one character,
      // which is accepted even if it does not fit.
      while (measured > q_ && piece.size() > 1) {
        piece.remove_suffix(1);
        measured = measure(piece);
      }
      // Cutting at a leading blank can leave nothing; taking one character makes sure that pos
      // moves on.
      if (piece.empty()) piece = text.substr(pos, 1);
      const std::size_t line_end = pos + piece.size();
      const bool ends_paragraph = line_end >= length || is_break(text[line_end]);
      if (!trial) draw_line(piece, measured, across, ends_paragraph);
      pos = line_end;
      if (ends_paragraph && pos < length) pos = past_break(pos);
      previous_ended_paragraph = ends_paragraph;
      across += direction() * step_;
    }
    while (pos < length && (text[pos] == ' ' || is_break(text[pos]))) ++pos;
    // The position after the last character taken, counted from 1: a text of 10 characters placed
    // in full gives 11.
    consumed = static_cast<int>(pos) + 1;
    return pos >= length;
  }

 private:
  float measure(std::string_view piece) const {
    const float cells = GrTextWidth(piece, (l_.options & 8) != 0 ? 1 : 0);
    return along_px_ > 0.0f ? cells * cell_px_ / along_px_ : 0.0f;
  }

  // Across the text: down for 0, up for 180, right for 90, left for 270.
  float direction() const { return l_.angle_class == 0 || l_.angle_class == 270 ? -1.0f : 1.0f; }

  // The reference is the middle of a line, so the first lies half a step inside the edge: y2 of 10
  // and a step of 2 give 9.
  float first_across() const {
    switch (l_.angle_class) {
      case 0: return l_.y2 - step_ / 2.0f;
      case 180: return l_.y1 + step_ / 2.0f;
      case 90: return l_.x1 + step_ / 2.0f;
      default: return l_.x2 - step_ / 2.0f;
    }
  }

  // Accepts a line only if its full step lies in the box. For a box from 0 to 10 and a step of 2,
  // the middles 9, 7, 5, 3 and 1 pass, and the slack keeps rounding from losing the last.
  bool inside(float across) const {
    const bool across_y = l_.angle_class == 0 || l_.angle_class == 180;
    const float lo = (across_y ? l_.y1 : l_.x1) + step_ / 2.0f;
    const float hi = (across_y ? l_.y2 : l_.x2) - step_ / 2.0f;
    const float slack = std::fabs(step_) * 1e-4f;
    return across >= lo - slack && across <= hi + slack;
  }

  // Two different break characters in a row count as one break, so a carriage return with its line
  // feed ends one line, while two line feeds leave an empty line between.
  std::size_t past_break(std::size_t pos) const {
    const char c = l_.text[pos++];
    if (pos < l_.text.size() && is_break(l_.text[pos]) && l_.text[pos] != c) ++pos;
    return pos;
  }

  // The reference point along the text by the justification, and the sign along it.
  float along_start(int justification) const {
    const float lo = l_.angle_class == 0 || l_.angle_class == 180 ? l_.x1 : l_.y1;
    const float hi = l_.angle_class == 0 || l_.angle_class == 180 ? l_.x2 : l_.y2;
    if (justification == 1) return (lo + hi) / 2.0f;
    const bool from_low = l_.angle_class == 0 || l_.angle_class == 90;
    // At 180 and 270 degrees reading runs towards lower coordinates, so justification 0 starts at
    // the high end there.
    return (justification == 0) == from_low ? lo : hi;
  }
  float along_sign() const { return l_.angle_class == 0 || l_.angle_class == 90 ? 1.0f : -1.0f; }

  void point(float along, float across, float& x, float& y) const {
    if (l_.angle_class == 0 || l_.angle_class == 180) {
      x = along;
      y = across;
    } else {
      x = across;
      y = along;
    }
  }

  void draw_line(std::string_view line, float measured, float across, bool ends_paragraph) {
    const int justification = text_state().justification;
    const float start = along_start(justification);
    // The last line of a paragraph keeps its natural width, as does a line with no blank to widen.
    const bool stretch = (l_.options & 1) != 0 && !ends_paragraph &&
                         line.find(' ') != std::string_view::npos && measured < q_;
    // The background goes first, or it would cover the text. Its ends follow from the
    // justification: centred at 5 with a width of 4 it runs from 3 to 7.
    if (l_.background) {
      const float span = stretch ? q_ : measured;
      const float sign = along_sign();
      const float offset = justification == 0 ? 0.0f : (justification == 1 ? span / 2.0f : span);
      const float a1 = start - sign * offset;
      const float a2 = a1 + sign * span;
      std::array<float, 5> xs{}, ys{};
      const float h = step_ / 2.0f;
      point(a1, across - h, xs[0], ys[0]);
      point(a2, across - h, xs[1], ys[1]);
      point(a2, across + h, xs[2], ys[2]);
      point(a1, across + h, xs[3], ys[3]);
      xs[4] = xs[0];
      ys[4] = ys[0];
      clear_colour_fill(xs.data(), ys.data(), 5, 0);
    }
    float x = 0.0f, y = 0.0f;
    if (!stretch) {
      point(start, across, x, y);
      TextOutput(x, y, line);
      return;
    }
    const auto blanks = static_cast<float>(std::count(line.begin(), line.end(), ' '));
    // Stretching requires a blank in the line, so the divisor is at least 1. A width of 10, a
    // measured 8.5 and 3 blanks give each blank 0.5 more.
    const float share = (q_ - measured) / blanks;
    float along = start;
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t next = line.find(' ', at);
      // Each piece keeps its trailing blank, so the blank's own width is measured with it and the
      // share comes on top.
      next = next == std::string_view::npos ? line.size() : next + 1;
      const std::string_view piece = line.substr(at, next - at);
      point(along, across, x, y);
      TextOutput(x, y, piece);
      along += along_sign() * (measure(piece) + (piece.back() == ' ' ? share : 0.0f));
      at = next;
    }
  }

  Layout l_;
  float step_ = 0.0f;
  float q_ = 0.0f;
  float along_px_ = 0.0f;
  float cell_px_ = 0.0f;
};

// Each limit belongs to the next class: 45 gives 90, 225 gives 270, and 315 or more returns to 0.
int angle_class(float angle) {
  if (angle < 45.0f) return 0;
  if (angle < 135.0f) return 90;
  if (angle < 225.0f) return 180;
  if (angle < 315.0f) return 270;
  return 0;
}

}  // namespace

void IGrTextInBox(float x1, float y1, float x2, float y2, std::string_view text,
                  std::optional<float> spacing, std::optional<int> options) {
  GraphicsState& g = state();
  TextState& t = text_state();
  const int opts = options.value_or(0);
  const float line_spacing = spacing.value_or(1.0f);

  const int justification = t.justification;
  const int style = t.textStyle;
  const float width = t.givenWidth;
  const float height = t.givenHeight;
  const float angle = t.textAngle;
  const int stacking = t.stacking;
  if ((opts & 1) != 0) t.justification = 0;
  // The background bit moves into the layout, where draw_line paints it to the height of the line
  // step.
  t.textStyle = style & ~8;
  t.stacking = 0;
  const Layout layout{x1, y1, x2, y2, text.substr(0, services::trimmed_length(text)),
                      line_spacing, opts, angle_class(angle), (style & 8) != 0};
  TextAngleSet(static_cast<float>(layout.angle_class));

  const int screen = g.screenOutput;
  const int hardcopy = g.hardcopyOutput;
  for (int pass = 1; pass <= 2; ++pass) {
    if ((pass == 1 && screen <= 0) || (pass == 2 && hardcopy <= 0)) continue;
    // Only one output is on in each pass, so the text is measured for the device it goes to, and
    // the two may wrap differently.
    g.screenOutput = pass == 1 ? screen : 0;
    g.hardcopyOutput = pass == 2 ? hardcopy : 0;
    TextSizeUpdate(width, height);
    int consumed = 0;
    if ((opts & 4) != 0) {
      // Halves the interval between a scale that fits and one that does not: if 1 fails, 0.5 is
      // tried, and if that fits, 0.75. It ends once the fitting scale is within one percent of the
      // upper bound, so text that fits at full size settles at once.
      float lower = 0.0f, upper = 1.0f, current = 1.0f;
      float fitted = -1.0f;
      bool settled = false;
      for (int attempt = 0; attempt < kFitAttempts && !settled; ++attempt) {
        TextSizeUpdate(width * current, height * current);
        if (!BoxPass(layout).run(true, consumed)) {
          upper = current;
          current = (lower + upper) / 2.0f;
        } else if (upper <= 1.01f * current) {
          fitted = current;
          settled = true;
        } else {
          fitted = current;
          lower = current;
          current = (lower + upper) / 2.0f;
        }
      }
      // If the attempts run out, the last scale that fitted is used, or the last one tried if none
      // did.
      const float drawn = settled ? fitted : (fitted > 0.0f ? fitted : current);
      TextSizeUpdate(width * drawn, height * drawn);
    }
    // A new BoxPass is needed because the step and cell width of a trial belong to the size it was
    // built with.
    BoxPass(layout).run(false, consumed);
    t.consumedCount[static_cast<std::size_t>(pass)] = consumed;
    TextSizeUpdate(width, height);
  }
  // The outputs go back before TextAngleSet, so that the caller's angle is set with the caller's
  // outputs on.
  g.screenOutput = screen;
  g.hardcopyOutput = hardcopy;
  TextAngleSet(angle);
  t.justification = justification;
  t.stacking = stacking;
  t.textStyle = style;
}

}  // namespace graphics

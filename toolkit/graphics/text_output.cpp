// TextOutput: one text at a point, drawn with the current stroke font by this layer or
// handed to the drivers in a Windows font, with the stroke font of the family standing in
// where a device cannot draw the Windows font; the opaque background and the decision when a
// device needs the stand-in.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/driver.h"
#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "text_internal.h"

namespace graphics {
namespace {

constexpr std::size_t kDriverTextLimit = 1024;

struct Vec {
  float x = 0.0f;
  float y = 0.0f;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(float k, Vec a) { return {k * a.x, k * a.y}; }

// Device (plot) point to user units through the viewport transform in force.
void device_to_user(float xd, float yd, float& xu, float& yu) {
  const GraphicsState& g = state();
  const float ex = xd - g.viewX1;
  const float ey = yd - g.viewY1;
  // Fractions measured from the low edge (fx, fy) and from the high edge (rx, ry). An empty
  // viewport gives 0 instead of a division by zero, which lands on the user origin corner.
  const float fx = g.viewWidth != 0.0f ? ex / g.viewWidth : 0.0f;
  const float fy = g.viewHeight != 0.0f ? ey / g.viewHeight : 0.0f;
  const float rx = g.viewWidth != 0.0f ? (g.viewX2 - xd) / g.viewWidth : 0.0f;
  const float ry = g.viewHeight != 0.0f ? (g.viewY2 - yd) / g.viewHeight : 0.0f;
  // Under a quarter turn the user axes lie along the other device axis. With rotation 90, a
  // viewport from 0 to 200 in x and xd = 50, rx is 0.75, so yu lies three quarters up the user
  // height.
  switch (g.rotation) {
    case 90:
      xu = g.userX1 + fy * g.userWidth;
      yu = g.userY1 + rx * g.userHeight;
      break;
    case 180:
      xu = g.userX1 + rx * g.userWidth;
      yu = g.userY1 + ry * g.userHeight;
      break;
    case 270:
      xu = g.userX1 + ry * g.userWidth;
      yu = g.userY1 + fx * g.userHeight;
      break;
    default:
      xu = g.userX1 + fx * g.userWidth;
      yu = g.userY1 + fy * g.userHeight;
      break;
  }
}

// The width factor of a character in the spacing mode in force.
float width_factor(int code) {
  const TextState& t = text_state();
  // Mode 0 is fixed pitch: one cell per character, whatever the font's table holds.
  if (t.spacingMode == 0) return 1.0f;
  const CharacterWidthTable& w = character_width_table();
  const StrokeFont& f = stroke_font();
  // The table starts at the space, so 'A' (65) reads entry 33. Entry 95 belongs to code 128, and
  // codes 161 to 255 use the second table from entry 0. A code outside these ranges, or a high
  // code in a 7-bit font, gets the width of a space.
  if (code >= 32 && code <= 126) return w.lowWidths[static_cast<std::size_t>(code - 32)];
  if (code == 128 && f.hasCode128 == 1) return w.lowWidths[95];
  if (code >= 161 && code <= 255 && f.codeBits != 7) {
    return w.highWidths[static_cast<std::size_t>(code - 161)];
  }
  return w.lowWidths[0];
}

void line(Vec a, Vec b) { GrLine(a.x, a.y, b.x, b.y, 1); }

class TextCall {
 public:
  TextCall(std::optional<float> x, std::optional<float> y, std::string_view text)
      : g_(state()), t_(text_state()), text_(text) {
    // A missing coordinate is taken from the current point, separately for x and y, so a caller
    // can give one and continue from the other.
    const float ux = x.value_or(g_.currentX);
    const float uy = y.value_or(g_.currentY);
    GrUserToDevice(ux, uy, r_.x, r_.y);
    // Justification 0, 1, 2 becomes 0, 0.5, 1: the share of the text's length that lies before the
    // given point.
    j_ = static_cast<float>(t_.justification) * 0.5f;
    line_type_ = g_.lineType;
    // Set when the hardcopy device is the sole output. The hardcopy pass then has to move the
    // current point itself, since no screen pass comes before it.
    hardcopy_only_ = g_.screenOutput <= 0 ? (g_.hardcopyOutput > 0 ? 1 : 0) : 0;
    // The cap keeps the length within an int, which the loops and the edge array count with.
    n_ = static_cast<int>(std::min<std::size_t>(text.size(), 1u << 30));
  }

  void run() {
    // Infinite or NaN coordinates end the call before any state is changed.
    if (!std::isfinite(r_.x) || !std::isfinite(r_.y)) return;
    if (t_.strokeText == 1) {
      stroke_pass(0);
    } else {
      // With the screen on, the first pass is the screen's, and it starts the hardcopy pass itself
      // when it is done. With hardcopy alone, the hardcopy pass runs directly.
      windows_pass(hardcopy_only_ == 1);
    }
    if (line_changed_) IGrLineStyle(line_type_);
  }

 private:
  // Cell and direction vectors of a pass.
  void cell(bool device_cell) {
    // The nominal cell is the character size in force times the viewport. It stays available in
    // cwn_ and chn_ even when the device cell replaces it below, because the current point and the
    // hardcopy alignment are reckoned from it.
    cwn_ = t_.characterWidth * g_.rotatedViewWidth;
    chn_ = t_.characterHeight * g_.rotatedViewHeight;
    cw_ = cwn_;
    ch_ = chn_;
    // The scales hold how many characters span the device, so dividing gives back the cell the
    // device font really has: a span of 800 with a scale of 80 makes a cell 10 wide.
    if (device_cell && t_.textScaleX > 0.0f && t_.textScaleY > 0.0f) {
      cw_ = g_.rotatedMaxX / t_.textScaleX;
      ch_ = g_.rotatedMaxY / t_.textScaleY;
    }
    // d_ runs along the text and u_ up the characters. Their sines carry opposite aspect
    // corrections from TextAngleSet, so the two look perpendicular on the device although the
    // numbers need not be. a_ and up_ are one cell in each direction.
    d_ = Vec{t_.cosDeviceTextAngle, t_.sinDeviceAngleWide};
    u_ = Vec{-t_.sinDeviceAngleTall, t_.cosDeviceTextAngle};
    a_ = cw_ * d_;
    up_ = ch_ * u_;
  }

  // Start point and, once, the current point.
  void place(bool move_current) {
    const float length = t_.spacingMode == 0 ? static_cast<float>(n_) : GrTextWidth(text_, 0);
    Vec cp;
    if (t_.stacking == 0) {
      // Steps back from the given point by the justified share of the length. Ten cells start 0, 5
      // or 10 cells back; the current point then goes 10, 5.5 or 1 nominal cells past the given
      // point.
      s_ = r_ - (j_ * length) * a_;
      cp = r_ + ((length * (1.0f - j_) + j_) * cwn_) * d_;
    } else {
      // In a column the justification works along the height: the start moves up by none, half or
      // all of the characters.
      s_ = r_ + (j_ * static_cast<float>(n_)) * up_;
      // One cell below the column's last character.
      cp = s_ - (static_cast<float>(n_) + 0.5f) * (chn_ * u_);
    }
    if (move_current && !moved_) {
      float xu = 0.0f, yu = 0.0f;
      device_to_user(cp.x, cp.y, xu, yu);
      if (std::isfinite(xu) && std::isfinite(yu)) IGrPenMove(xu, yu);
      moved_ = true;
    }
  }

  void solid_lines() {
    // Glyph strokes must not take on a dashed line style. The flag keeps a second stroke pass from
    // switching again and tells run() to restore the caller's style at the end.
    if (g_.lineType != 0 && !line_changed_) {
      IGrLineStyle(0);
      line_changed_ = true;
    }
  }

  // substitution: 0 none (stroke text), 1 for the screen, 2 for the hardcopy device.
  void stroke_pass(int substitution) {
    const int screen = g_.screenOutput;
    const int hardcopy = g_.hardcopyOutput;
    const float slant = t_.slant;
    if (substitution != 0) {
      t_.slant = (t_.textStyle & 2) != 0 ? 0.4663f : 0.0f;
      if (substitution == 1) g_.hardcopyOutput = 0;
      if (substitution == 2) g_.screenOutput = 0;
    }
    cell(false);
    place(substitution != 2 || screen <= 0);
    solid_lines();
    // The background has to go down before the glyphs, or it would cover them.
    if ((t_.textStyle & 8) != 0) {
      TextBackgroundFill(s_.x, s_.y, text_, g_.screenOutput, g_.hardcopyOutput);
    }
    const StrokeFont& font = stroke_font();
    const float sy = font.unitsPerHeight > 0.0f ? ch_ / font.unitsPerHeight : 0.0f;
    float sx = font.unitsPerWidth > 0.0f ? cw_ / font.unitsPerWidth : 0.0f;
    if (t_.spacingMode != 0 && font.boxWidth < 8.0f) sx *= 0.75f;
    // Sideways shift per unit of height, scaled so that a glyph as tall as the cell leans by slant
    // times the cell width: with 0.4663 and a cell 10 wide, its top moves 4.663.
    const float shear = ch_ != 0.0f ? t_.slant * cw_ / ch_ : 0.0f;

    const int fill_style = g_.fillStyle;
    const int stroke_fill = g_.strokeTextFill;
    const int pen_screen = g_.penWidthScreen;
    const int pen_hardcopy = g_.penWidthHardcopy;
    const bool doubled = font.singleLine == 1 && (t_.textStyle & 1) != 0;
    // Outline fonts are drawn as polygons and need the solid fill. Single-line fonts have no area
    // to fill, so bold is made by doubling the pen widths, which the drivers must be told about
    // here and again when they are restored.
    if (font.singleLine == 0) {
      g_.fillStyle = 4;
      g_.strokeTextFill = 1;
    } else if (doubled) {
      g_.penWidthScreen = pen_screen * 2;
      g_.penWidthHardcopy = pen_hardcopy * 2;
      GrScreenDispatch(op::pen_width);
      GrHardcopyDispatch(op::pen_width);
    }

    std::vector<float> xs, ys;
    Vec origin;
    float previous_w = 0.0f;
    for (int i = 0; i < n_; ++i) {
      int code = static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
      if (code == 128) code = font.hasCode128 == 1 ? 128 : 32;
      const float w = width_factor(code);
      if (t_.stacking == 0) {
        // Centres the glyph box in the first character's cell; s_ lies at mid-height on the text's
        // leading edge. Later origins move by half the previous width plus half the current one,
        // so centres stay in their cells: widths 0.6 and 1.0 give a step of 0.8 cells.
        origin = i == 0 ? s_ + (w / 2.0f) * a_ - (font.boxWidth * sx / 2.0f) * d_ - 0.5f * up_
                        : origin + ((previous_w + w) / 2.0f) * a_;
      } else {
        origin = i == 0 ? s_ - (font.boxWidth * sx / 2.0f) * d_ -
                              ((font.boxHeight * sy + ch_) / 2.0f) * u_
                        : origin - up_;
      }
      previous_w = w;
      // Spaces and control codes draw nothing but must pass through the origin step above, or the
      // following characters would close up.
      if (code <= 32) continue;
      stroke_glyph_decode(stroke_glyph(font, code),
                          [&](std::span<const float> gx, std::span<const float> gy) {
        xs.resize(gx.size());
        ys.resize(gx.size());
        for (std::size_t k = 0; k < gx.size(); ++k) {
          // The slant is added along the text in proportion to the height, before the point is
          // turned into the text's direction.
          const float p = gx[k] * sx + shear * gy[k] * sy;
          const float q = gy[k] * sy;
          const Vec point = origin + p * d_ + q * u_;
          xs[k] = point.x;
          ys[k] = point.y;
        }
        const int count = static_cast<int>(gx.size());
        if (font.singleLine == 1) {
          if (count == 2) {
            GrLine(xs[0], ys[0], xs[1], ys[1], 1);
          } else {
            GrPolyline(3, xs.data(), ys.data(), count, 1);
          }
        } else {
          GrPolygonFill(xs.data(), ys.data(), count, 1);
        }
      });
    }
    // The underline runs 0.45 of a cell below the middle line; a column gets none.
    if ((t_.textStyle & 4) != 0 && t_.stacking == 0) {
      const Vec from = s_ - 0.45f * up_;
      line(from, from + GrTextWidth(text_, 1) * a_);
    }

    g_.fillStyle = fill_style;
    g_.strokeTextFill = stroke_fill;
    if (doubled) {
      g_.penWidthScreen = pen_screen;
      g_.penWidthHardcopy = pen_hardcopy;
      GrScreenDispatch(op::pen_width);
      GrHardcopyDispatch(op::pen_width);
    }
    g_.screenOutput = screen;
    g_.hardcopyOutput = hardcopy;
    if (substitution != 0 && t_.keepSubstitute == 0) {
      t_.slant = slant;
      StrokeFontSaveRestore(0);
    }
    // The hardcopy gets its own pass in the Windows font, also when the substitute stays.
    if (substitution == 1 && hardcopy > 0) windows_pass(true);
  }

  void substitute(bool hardcopy_pass) {
    if (t_.keepSubstitute == 0) StrokeFontSaveRestore(-1);
    // hardcopyFontKind is set by TextSizeUpdate from the Windows family, or from the spacing when
    // the family is 0. Kinds not listed leave the current stroke font in place.
    switch (t_.hardcopyFontKind) {
      case 1:
      case 5: StrokeFontFixed(); break;
      case 2:
      case 6:
      case 101:
      case 102:
      case 103: StrokeFontSwiss(); break;
      case 3:
      case 7: StrokeFontRoman(); break;
      case 4: StrokeFontInit(); break;
      default: break;
    }
    t_.strokeText = 1;
    stroke_pass(hardcopy_pass ? 2 : 1);
  }

  void windows_pass(bool hardcopy_pass) {
    DriverParameters& p = driver_parameters();
    const int device = hardcopy_pass ? 2 : 1;
    cell(!hardcopy_pass);
    place(!hardcopy_pass || hardcopy_only_ == 1);
    // TextStrokeDecision is asked just for a device with a size limit or without full rotation;
    // other devices get the Windows font directly.
    const bool limited_device = t_.deviceTextMaxSize[static_cast<std::size_t>(device)] < 1.7e38f ||
                                p.capability[1][device] < 360;
    if (limited_device && TextStrokeDecision(hardcopy_pass ? 1 : 0, cwn_, chn_)) {
      substitute(hardcopy_pass);
      return;
    }
    const int screen = g_.screenOutput;
    const int hardcopy = g_.hardcopyOutput;
    if (hardcopy_pass) {
      g_.screenOutput = 0;
    } else {
      g_.hardcopyOutput = 0;
    }

    // Edges of the characters along the text, in cells from the start.
    std::vector<float>& edge = edges_;
    // Entries i and i + 1 bracket character i, hence one more entry than characters. Widths 0.5
    // and 1 give 0, 0.5, 1.5.
    edge.assign(static_cast<std::size_t>(n_) + 1, 0.0f);
    for (int i = 0; i < n_; ++i) {
      const float w = t_.spacingMode == 1
                          ? width_factor(static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]))
                          : 1.0f;
      edge[static_cast<std::size_t>(i) + 1] = edge[static_cast<std::size_t>(i)] + w;
    }
    if (t_.spacingMode == 2 && t_.stacking == 0 && n_ > 0) {
      // Proportional device text: the edges scaled to the measured length.
      const float measured = GrTextWidth(text_, 0);
      // Four characters measured at 3.2 cells give k = 0.8 and edges 0, 0.8, 1.6, 2.4, 3.2. Single
      // positions are therefore even shares, while the total is the measured length.
      const float k = edge.back() > 0.0f ? measured / edge.back() : 1.0f;
      for (float& e : edge) e *= k;
    }
    // Tests both ends of a line across the text, so a character cut lengthwise by the viewport
    // counts as outside.
    const auto inside = [&](Vec centre, Vec half) {
      const Vec a = centre + half;
      const Vec b = centre - half;
      return GrClipPointInside(a.x, a.y) && GrClipPointInside(b.x, b.y);
    };
    // Pulls the tested edges inwards by 0.14 of the first character's width for proportional text,
    // so that a character touching the border isn't dropped for its side space. A width of 0.8
    // gives 0.112 cells.
    const float shift = t_.spacingMode != 0 && t_.stacking == 0 && n_ > 0 ? 0.14f * edge[1] : 0.0f;
    int first = -1;
    int last = -1;
    if (t_.stacking == 0) {
      // The first character is the one whose leading edge fits, the last the one whose trailing
      // edge fits. A text starting 2.5 cells before the viewport begins with character 3. If
      // nothing fits, or the text is empty, an index stays -1 and nothing is sent.
      for (int i = 0; i < n_ && first < 0; ++i) {
        if (inside(s_ + (edge[static_cast<std::size_t>(i)] + shift) * a_, 0.5f * up_)) first = i;
      }
      for (int i = n_ - 1; i >= first && first >= 0 && last < 0; --i) {
        if (inside(s_ + (edge[static_cast<std::size_t>(i) + 1] - shift) * a_, 0.5f * up_)) last = i;
      }
    } else {
      for (int i = 0; i < n_ && first < 0; ++i) {
        if (inside(s_ - static_cast<float>(i) * up_, 0.5f * a_)) first = i;
      }
      for (int i = n_ - 1; i >= first && first >= 0 && last < 0; --i) {
        if (inside(s_ - static_cast<float>(i + 1) * up_, 0.5f * a_)) last = i;
      }
    }
    if (first >= 0 && last >= first) {
      draw_windows(p, hardcopy_pass, first, last);
    }
    // The switches go back before the hardcopy pass, which saves and masks them anew.
    g_.screenOutput = screen;
    g_.hardcopyOutput = hardcopy;
    if (!hardcopy_pass && hardcopy > 0) windows_pass(true);
  }

  // The text's start, its end by the nominal cell (nominal_end, which the hardcopy drivers
  // align on) and by the device cell (end, the screen's).
  void send_text(DriverParameters& p, bool hardcopy_pass, std::string_view part, Vec start, Vec nominal_end,
                 Vec end, int flags) {
    // The driver gets at most 1024 characters, and the count passed along is that of the cut text.
    const std::string_view cut = part.substr(0, std::min(part.size(), kDriverTextLimit));
    p.text.assign(cut);
    p.ix[1] = static_cast<int>(cut.size());
    p.x[1] = start.x;
    p.y[1] = start.y;
    p.x[2] = cw_;
    p.y[2] = ch_;
    p.x[3] = nominal_end.x;
    p.y[3] = nominal_end.y;
    p.x[4] = end.x;
    p.y[4] = end.y;
    p.iy[1] = flags;
    p.ix[4] = 1;
    // Goes in as 1 and is read back by draw_windows, where 0 means the text was not drawn. A
    // driver that leaves it alone counts as a success.
    p.value = 1;
    if (hardcopy_pass) {
      GrHardcopyDispatch(op::draw_text);
    } else {
      GrScreenDispatch(op::draw_text);
    }
  }

  void draw_windows(DriverParameters& p, bool hardcopy_pass, int first, int last) {
    const std::string_view drawn = text_.substr(static_cast<std::size_t>(first),
                                                static_cast<std::size_t>(last - first + 1));
    // Along the baseline a driver that paints opaque backgrounds itself gets no fill first.
    const auto flags = target_seams().hardcopy_driver_flags;
    const bool driver_paints = hardcopy_pass && t_.stacking == 0 && t_.spacingMode != 1 && flags != nullptr &&
                               (flags() & 16) != 0;
    // Along the baseline on the screen, outside spacing mode 1, no box is filled here; the other
    // cases get one unless the hardcopy driver paints its own.
    if ((t_.textStyle & 8) != 0 && !driver_paints &&
        (t_.stacking != 0 || t_.spacingMode == 1 || hardcopy_pass)) {
      const Vec at = t_.stacking == 0 ? s_ : s_ - static_cast<float>(first) * up_;
      TextBackgroundFill(at.x, at.y, drawn, g_.screenOutput, g_.hardcopyOutput);
    }
    // A column goes character by character to the hardcopy but whole to the screen, with
    // perCharacter and the step values telling the driver how to move. Along the baseline, mode 1
    // is sent singly because its widths come from the table, and mode 2 on a hardcopy whose
    // capability entry is 0.
    const bool by_character =
        t_.stacking != 0 ? hardcopy_pass
                         : (t_.spacingMode == 1 ||
                            (hardcopy_pass && t_.spacingMode == 2 && p.capability[5][2] == 0));
    t_.perCharacter = t_.stacking != 0 && !hardcopy_pass ? 1 : 0;
    t_.characterStepX = up_.x;
    t_.characterStepY = up_.y;
    t_.characterCellX = cw_;
    t_.characterCellY = ch_;
    Vec start;
    Vec end;
    Vec nominal_end;
    float drawn_cells = 0.0f;
    if (t_.stacking == 0) {
      start = s_ + edge_at(first) * a_;
      end = s_ + edge_at(last + 1) * a_;
      drawn_cells = edge_at(last + 1) - edge_at(first);
      // With 3.2 cells drawn and a last character 0.8 wide, the nominal end lies 3.2 - 0.112 =
      // 3.088 nominal cells after the start.
      nominal_end = start + ((drawn_cells - pull_in(last)) * cwn_) * d_;
    } else {
      start = s_ - static_cast<float>(first) * up_;
      end = s_ - static_cast<float>(last + 1) * up_;
      nominal_end = end;
    }
    bool success = true;
    if (!by_character) {
      send_text(p, hardcopy_pass, drawn, start, nominal_end, end, 3);
      success = p.value != 0;
    } else {
      // Stacked on the hardcopy device, the steps down the column follow its aspect.
      const float aspect = hardcopy_pass && t_.stacking != 0 && p.hardcopyAspect > 0.0f ? p.hardcopyAspect : 1.0f;
      const auto advance = [aspect](Vec v) { return Vec{v.x, v.y * aspect}; };
      // Stacked proportional characters stand in the middle of their cell: by half the spare
      // width, or centred on half a cell where the device spaces the characters itself.
      const bool stacked_proportional = hardcopy_pass && t_.stacking != 0 && t_.spacingMode != 0;
      const bool device_spaces = p.capability[5][2] != 0;
      const int justification = t_.justification;
      // Centring is needed just for these single characters, whose start and end are both put at
      // mid-cell; the caller's justification returns after the loop.
      if (stacked_proportional && device_spaces) t_.justification = 1;
      for (int i = first; i <= last; ++i) {
        // Bit 1 marks the first piece and bit 2 the last, so four characters carry 1, 0, 0, 2 and
        // a lone one carries 3, like a text sent whole.
        const int flag = (i == first ? 1 : 0) | (i == last ? 2 : 0);
        const std::string_view one = text_.substr(static_cast<std::size_t>(i), 1);
        Vec at;
        Vec to;
        Vec nominal_to;
        if (t_.stacking == 0) {
          at = s_ + advance(edge_at(i) * a_);
          to = at + advance(width_of(i) * a_);
          nominal_to = at + advance(((width_of(i) - pull_in(i)) * cwn_) * d_);
        } else {
          at = s_ - advance(static_cast<float>(i) * up_);
          to = at - advance(up_);
          if (stacked_proportional && device_spaces) {
            at = at + 0.5f * a_;
            to = at;
          } else if (stacked_proportional) {
            // A character 0.6 wide leaves 0.4 of its cell spare and moves in by 0.2.
            const float spare = 0.5f * (1.0f - width_factor(static_cast<unsigned char>(one[0])));
            at = at + spare * a_;
            to = to + spare * a_;
          }
          nominal_to = to;
        }
        send_text(p, hardcopy_pass, one, at, nominal_to, to, flag);
        success = success && p.value != 0;
      }
      t_.justification = justification;
    }
    t_.perCharacter = 0;
    // Starts the underline where the justification anchors the text: at the start, about the
    // middle, or back from the nominal end. Its length is in device cells, so it matches the drawn
    // characters even where the nominal size differs. A failed send leaves no line behind.
    if (success && (t_.textStyle & 4) != 0 && t_.stacking == 0) {
      const Vec down = -0.45f * up_;
      const float lu = drawn_cells * cw_;
      Vec from;
      if (t_.justification == 0) {
        from = start + down;
      } else if (t_.justification == 1) {
        from = 0.5f * (start + nominal_end) - (lu / 2.0f) * d_ + down;
      } else {
        from = nominal_end - lu * d_ + down;
      }
      line(from, from + lu * d_);
    }
  }

  float edge_at(int i) const { return edges_[static_cast<std::size_t>(i)]; }
  float width_of(int i) const { return edge_at(i + 1) - edge_at(i); }
  // Proportional text's nominal end comes in by 0.14 of its last character's width, in cells:
  // its ink ends short of the character's advance.
  float pull_in(int last) const { return t_.spacingMode != 0 ? 0.14f * width_of(last) : 0.0f; }

  GraphicsState& g_;
  TextState& t_;
  // A view, not a copy: the caller's characters must last until run() returns, which holds because
  // TextOutput builds and runs the object in one call.
  std::string_view text_;
  int n_ = 0;
  Vec r_, s_, d_, u_, a_, up_;
  float j_ = 0.0f;
  float cw_ = 0.0f, ch_ = 0.0f, cwn_ = 0.0f, chn_ = 0.0f;
  int line_type_ = 0;
  bool line_changed_ = false;
  bool moved_ = false;
  int hardcopy_only_ = 0;
  // Filled by windows_pass for its own device and read by draw_windows through edge_at; a second
  // pass overwrites it.
  std::vector<float> edges_;
};

}  // namespace

void TextOutput(std::optional<float> x, std::optional<float> y, std::string_view text) {
  TextCall call(x, y, text);
  call.run();
}

// Starts at x or at the end of the previous text, whichever is further right, so neighbouring
// texts don't overlap. An unusable current point leaves x as given.
void text_after(float x, float y, std::string_view text) {
  const float end = state().currentX;
  TextOutput(std::isfinite(end) ? std::max(x, end) : x, y, text);
}

// Works from the nominal cell and takes the outputs as arguments, so a caller in the middle of a
// pass can limit the fill to its device. The start is the middle of the leading edge, or the top
// centre of a column.
void TextBackgroundFill(float start_x, float start_y, std::string_view text, int screen,
                        int hardcopy) {
  GraphicsState& g = state();
  const TextState& t = text_state();
  const float cw = t.characterWidth * g.rotatedViewWidth;
  const float ch = t.characterHeight * g.rotatedViewHeight;
  const Vec d{t.cosDeviceTextAngle, t.sinDeviceAngleWide};
  const Vec u{-t.sinDeviceAngleTall, t.cosDeviceTextAngle};
  const Vec a = cw * d;
  const Vec up = ch * u;
  const Vec s{start_x, start_y};
  std::array<Vec, 5> box;
  if (t.stacking == 0) {
    const float length = GrTextWidth(text, 1);
    box = {s - 0.5f * up, s - 0.5f * up + length * a, s + 0.5f * up + length * a, s + 0.5f * up,
           s - 0.5f * up};
  } else {
    float r = 1.0f;
    if (t.spacingMode != 0) {
      r = 0.0f;
      // A column's box is as wide as its widest character: widths 0.4, 0.9 and 0.6 make it reach
      // 0.45 cells to either side.
      for (const char c : text) r = std::max(r, width_factor(static_cast<unsigned char>(c)));
    }
    const Vec down = static_cast<float>(text.size()) * up;
    box = {s - (r / 2.0f) * a, s + (r / 2.0f) * a, s + (r / 2.0f) * a - down,
           s - (r / 2.0f) * a - down, s - (r / 2.0f) * a};
  }
  const int screen_before = g.screenOutput;
  const int hardcopy_before = g.hardcopyOutput;
  g.screenOutput = screen;
  g.hardcopyOutput = hardcopy;
  std::array<float, 5> xs{}, ys{};
  for (std::size_t i = 0; i < 5; ++i) {
    xs[i] = box[i].x;
    ys[i] = box[i].y;
  }
  clear_colour_fill(xs.data(), ys.data(), 5, 1);
  g.screenOutput = screen_before;
  g.hardcopyOutput = hardcopy_before;
}

void clear_colour_fill(const float* xs, const float* ys, int n, int deviceFlag) {
  GraphicsState& g = state();
  const ColourValue current = g.currentColour;
  const ColourValue previous = g.previousColour;
  const int fill = g.fillStyle;
  int index = -1;
  int rgb = 0;
  // In model 2 the clear colour is an RGB value and needs the nearest palette entry; otherwise it
  // is itself the index, with 0 used outside 0 to 255.
  if (g.clearColourModel == 2) {
    rgb = g.clearColour & 0xffffff;
    PaletteNearest(rgb, index);
  } else {
    index = g.clearColour >= 0 && g.clearColour <= 255 ? g.clearColour : 0;
    rgb = g.DefaultPalette[static_cast<std::size_t>(index)];
  }
  GrColourSet(ColourValue{index, rgb, g.clearColour, PaletteDeviceIndex(index)}, 0);
  g.fillStyle = 4;
  GrPolygonFill(xs, ys, n, deviceFlag);
  g.fillStyle = fill;
  GrColourSet(current, 0);
  // Comes last, so that nothing the two GrColourSet calls did to the previous colour remains.
  g.previousColour = previous;
}

bool TextStrokeDecision(int device, float width, float height) {
  const GraphicsState& g = state();
  const TextState& t = text_state();
  const DriverParameters& p = driver_parameters();
  const int index = device == 1 ? 2 : 1;
  float s = 1.0f;
  if (device == 1) {
    if (p.hardcopyScaleX > 0.0f) width *= p.hardcopyScaleX;
    if (p.hardcopyScaleY > 0.0f) height *= p.hardcopyScaleY;
  } else {
    // Compares the requested width with the device font's: a scale of 80, a width of 0.02 and the
    // full area give 1.6, above the 1.3 at which a limited device switches. On hardcopy s stays 1,
    // so this step rule has no effect there.
    s = t.textScaleX * t.characterWidth * g.areaFractionWidth;
  }
  const bool limited = t.limitedTextSizes[static_cast<std::size_t>(index)] != 0;
  bool decision = false;
  if (t.deviceTextFamilies[static_cast<std::size_t>(index)] == 0) {
    decision = true;
  } else if (t.spacingMode != 0) {
    const bool step = limited && (s < 0.8f || s > 1.3f);
    decision = p.capabilityText[index][26] == '0' || step;
  } else {
    // Fixed pitch: the size limit decides; the step rule never decides alone.
    const float limit = t.deviceTextMaxSize[static_cast<std::size_t>(index)];
    // Both dimensions must exceed the limit, and a negative limit never decides.
    decision = limit >= 0.0f && limited && limit < width && limit < height;
  }
  const float angle = t.deviceTextAngle;
  // Rotation can turn the decision to true but not back. Kind 1 accepts text within one degree of
  // horizontal, kind 4 within one degree of a quarter turn: 88 degrees has 90 as its nearest, is 2
  // off, and goes to strokes.
  switch (p.capability[1][index]) {
    case 0: decision = true; break;
    case 1:
      if (std::min(angle, 360.0f - angle) > 1.0f) decision = true;
      break;
    case 4: {
      const float nearest = std::trunc((angle + 45.0f) / 90.0f) * 90.0f;
      if (std::fabs(angle - nearest) > 1.0f) decision = true;
      break;
    }
    default: break;
  }
  return decision;
}

}  // namespace graphics

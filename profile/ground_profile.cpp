#include "profile/ground_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/material_codes.h"
#include "profile/profile_rules.h"
#include "blank_strip.h"
#include "text_measure.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "windows/window_ops.h"

namespace profile {
namespace {

using graphics::RgbValue;

constexpr float kV = 50.0f;
constexpr float kXl = -kV;
constexpr float kXr = kV;
constexpr float kColumnLeft = kXl + 0.15f * kV;
constexpr float kColumnRight = kXr - 0.1f * kV;
constexpr int kFontFamily = 102;  // Arial
constexpr int kTextColour = 208;  // palette: RGB (60, 60, 60)
constexpr int kWaterColour = 155;  // palette: RGB (0, 0, 239)
constexpr int kBlue = RgbValue(0, 0, 255);
constexpr int kGridGrey = RgbValue(192, 192, 192);
constexpr int kWhite = RgbValue(255, 255, 255);
constexpr float kDotRadius = 0.0025f * kV;
constexpr float kTickLength = 0.03f * kV;
// Rows assumed for a printer page (about A4 at 300 dots per inch), whose height the drawing
// cannot ask for.
constexpr int kRowsOfUnknownTarget = 4000;

// Everything the steps share: the form, the frame in user units and what the model says.
struct Frame {
  Form form = Form::screen;
  float text_factor = 0.8f;
  float g = 0, d = 0, b = 0, h = 0;  // ground, depth range, bottom, user height
  float s = 0.1f;                    // minor tick interval
  std::int32_t units = 1;
  int layers = 0;
  int target_rows = kRowsOfUnknownTarget;
  bool cpt_selected = false;
  bool cpt_shown = false;
  // The pile: head and toe elevations, length and head depth in single precision.
  float head = 0, toe = 0, length = 0, head_depth = 0;
};

constexpr float kFontHeight = 0.02267f;  // of the area's height, times the form's text factor
// The rule by which the texts of the heading and the dimensions take their size (the smaller of
// the font's width and height), set by each where it measures and where it draws, whatever rule an
// earlier step left.
constexpr int kTextRule = 3;

// scale: the size against the form's.
void font(const Frame& f, int style, float scale = 1.0f) {
  graphics::WGrTextFont(kFontFamily, style, 0.0136f * f.text_factor * scale, kFontHeight * f.text_factor * scale);
}

// A line of the form's font in user units (the area's height spans h), as a text box steps its
// lines; scale: the font's size against the form's.
float line_height(const Frame& f, float scale = 1.0f) { return kFontHeight * f.text_factor * scale * f.h; }

using detail::text_width;

// The toe level's label, on its vertical centre.
float toe_label_y(const Frame& f) { return f.toe + 0.02267f; }

// A label and its value, drawn on one line.
struct Pair {
  std::string label, value;
};

// Where the lines of labels and values go: the labels from left, the values from value_left or
// past the widest label, nothing past right; the fonts' styles and their size against the form's.
struct PairColumns {
  float left, value_left, right;
  int label_style, value_style;
  float scale = 1.0f;
  // The least size a line too long for the columns is drawn at, against the form's (not the
  // columns') size: a value longer than that carries on below (wrapped_values).
  float least = 0.8f;
};

// A line as pair_layout lays it out: its centre, where its value starts, where it ends and its
// font size against the form's.
struct PairLine {
  float y, value_x, right, scale;
};

// Departure: labels and values were documented as two text boxes side by side, each wrapping its
// own lines, so that in a narrow picture a label wrapped onto two lines stood beside the next
// label's value and the block ran one line further down than its values. Here a label and its
// value always share one line: the values start past the widest label, and a line too long for
// the columns is drawn smaller, label and value alike, down to a least size; a value longer than
// that carries on below its line (wrapped_values).
std::vector<PairLine> pair_layout(const Frame& f, const PairColumns& c, float top, std::span<const Pair> pairs) {
  font(f, c.label_style, c.scale);
  const float step = line_height(f, c.scale);
  float widest = 0.0f;
  for (const Pair& p : pairs) widest = std::max(widest, text_width(p.label));
  const float value_x = std::max(c.value_left, c.left + widest + text_width(" "));
  font(f, c.value_style, c.scale);
  std::vector<PairLine> lines;
  float across = top - step / 2.0f;
  const float room = c.right - c.left;
  float previous = 1.0f;
  for (const Pair& p : pairs) {
    // A line without a label carries on the value above it, at that line's size at most.
    float k = p.label.empty() ? previous : 1.0f;
    if (k < 1.0f) font(f, c.value_style, c.scale * k);
    float needed = k * (value_x - c.left) + text_width(p.value);
    // A font does not shrink in proportion at every size: measured again at the size chosen.
    // Never below the least size, against the form's: shrinking by the lines' fit and by the
    // line's width together would otherwise multiply past it.
    const float least = std::min(k, c.least / c.scale);
    for (int attempt = 0; attempt < 4 && needed > room && k > least; ++attempt) {
      k = std::max(least, k * 0.99f * room / needed);
      font(f, c.value_style, c.scale * k);
      needed = k * (value_x - c.left) + text_width(p.value);
    }
    if (k < 1.0f) font(f, c.value_style, c.scale);
    previous = k;
    lines.push_back({across, c.left + k * (value_x - c.left), c.left + needed, c.scale * k});
    across -= step;
  }
  return lines;
}

// The pairs with each value too long for its line even at the columns' least size carried on over
// lines of their own below it, without a label: broken after a blank that follows a word within
// the line, else after the last character that fits.
std::vector<Pair> wrapped_values(const Frame& f, const PairColumns& c, std::vector<Pair> pairs) {
  const float least = c.least;
  font(f, c.label_style, least);
  float widest = 0.0f;
  for (const Pair& p : pairs) widest = std::max(widest, text_width(p.label));
  const float room = c.right - std::max(c.value_left, c.left + widest + text_width(" "));
  font(f, c.value_style, least);
  std::vector<Pair> out;
  for (Pair& p : pairs) {
    std::string_view rest = p.value;
    std::string label = std::move(p.label);
    do {
      std::size_t n = rest.size();
      if (text_width(rest) > room) {
        n = 1;
        while (n < rest.size() && text_width(rest.substr(0, n + 1)) <= room) ++n;
        const std::size_t blank = rest.substr(0, n + 1).rfind(' ');
        if (n < rest.size() && blank != std::string_view::npos && rest.find_first_not_of(' ') < blank) n = blank + 1;
      }
      out.push_back({std::move(label), std::string(rest.substr(0, n))});
      label.clear();
      rest.remove_prefix(n);
    } while (!rest.empty());
  }
  return out;
}

// Draws the pairs on their lines: the labels, then the values, each column's font chosen again
// only where a line's size differs.
void pair_lines(const Frame& f, const PairColumns& c, std::span<const Pair> pairs, std::span<const PairLine> lines) {
  graphics::WGrTextPlacement(0, 0.0f);
  const std::size_t n = std::min(pairs.size(), lines.size());
  for (const bool labels : {true, false}) {
    float scale = -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const std::string& text = labels ? pairs[i].label : pairs[i].value;
      if (text.empty()) continue;
      if (lines[i].scale != scale) font(f, labels ? c.label_style : c.value_style, lines[i].scale);
      scale = lines[i].scale;
      graphics::TextOutput(labels ? c.left : lines[i].value_x, lines[i].y, text);
    }
  }
}

// A text as drawn, in user units: what the lines keep clear of.
struct Extent {
  float left, right, low, high;
};

bool overlaps(const Extent& a, const Extent& b) {
  return a.left < b.right && b.left < a.right && a.low < b.high && b.low < a.high;
}

// A level line from x1 to x2, broken where it would run through a text.
void clear_segment(const Frame& f, float x1, float x2, float y, std::span<const Extent> texts) {
  const float pad = 0.002f * f.h;
  const float gap = 0.01f * kV;
  std::vector<std::pair<float, float>> breaks;
  for (const Extent& e : texts)
    if (y >= e.low - pad && y <= e.high + pad && e.right + gap > x1 && e.left - gap < x2)
      breaks.emplace_back(e.left - gap, e.right + gap);
  std::sort(breaks.begin(), breaks.end());
  float from = x1;
  for (const auto& [left, right] : breaks) {
    if (left > from) graphics::IGrSegment(from, y, std::min(left, x2), y);
    from = std::max(from, right);
  }
  if (from < x2) graphics::IGrSegment(from, y, x2, y);
}

bool crosses(const Frame& f, float x1, float x2, float y, std::span<const Extent> texts) {
  const float pad = 0.002f * f.h;
  return std::any_of(texts.begin(), texts.end(), [&](const Extent& e) {
    return y >= e.low - pad && y <= e.high + pad && e.right > x1 && e.left < x2;
  });
}

void rgb(int colour) {
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(colour);
}

void palette(int index) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(index);
}

void dot(float x, float y) { graphics::IGrCircle(x, y, kDotRadius); }

// A horizontal tick of the dimension lines: 0.03 V long, starting 0.015 V left of x.
void tick(float x, float y) {
  graphics::IGrPenMove(x - 0.015f * kV, y);
  graphics::IGrDrawToRel(kTickLength, 0.0f);
}

void vertical(float x, float y, float dy) {
  graphics::IGrPenMove(x, y);
  graphics::IGrDrawToRel(0.0f, dy);
}

std::string_view unit_word(std::int32_t units, std::string_view si, std::string_view english) {
  return units == 2 ? english : si;
}

// The first 128 characters of a name without its trailing blanks; leading blanks stay.
std::string_view shown_name(std::string_view name) {
  return services::trimmed(name.substr(0, std::min<std::size_t>(name.size(), 128)));
}

// Top and bottom of layer i: the running sum of the thicknesses above it, the last layer always
// reaching the bottom of the profile.
struct LayerSpan {
  float top, bottom, thickness, cumulative;
};

std::vector<LayerSpan> layer_spans(const model::ProjectModel& m, const Frame& f) {
  std::vector<LayerSpan> spans;
  spans.reserve(static_cast<std::size_t>(f.layers));
  float cumulative = 0.0f;
  for (int i = 1; i <= f.layers; ++i) {
    const float thickness = services::saturated_float(m.SOILLAYERTABLE.LAYERTHICKNESS[i]);
    const float top = f.g - cumulative;
    cumulative += thickness;
    const float bottom = i == f.layers ? f.b : f.g - cumulative;
    spans.push_back({top, bottom, thickness, cumulative});
  }
  return spans;
}

// ---- steps 1 to 3 -------------------------------------------------------------------------

// Step 2: the thicknesses written back, and the depth range.
float thicknesses_and_depth_range(model::ProjectModel& m, int layers) {
  auto& table = m.SOILLAYERTABLE;
  double total = 0.0;
  for (int i = 1; i <= layers; ++i) {
    table.LAYERTHICKNESS[i] = table.LAYERTOP[i] - table.LAYERBOTTOM[i];
    total += table.LAYERTHICKNESS[i];
  }
  const int points = std::clamp(m.SELECTEDCPTDATA.SELPOINTCOUNT, 0, model::kMaxCptPoints);
  double cpt_reach = m.CPTSTORE.TOPDISTANCE;
  if (points > 0) cpt_reach += m.SELECTEDCPTDATA.SELDEPTH[points];
  return depth_range(total, cpt_reach, m.ANALYSISOPTIONS.PILEHEADDEPTH,
                     m.ANALYSISOPTIONS.MAXPILELENGTH);
}

// Step 3: the area erased and, on the screen, the grey outline and the inner area.
void frame_area(const Frame& f) {
  if (f.form == Form::printer) {
    graphics::IGrArea(0.1f, 0.1f, 0.95f, 0.95f);
  } else {
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  }
  graphics::IGrPaletteEntry(0, kWhite);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourClear(kWhite);
  if (f.form == Form::screen) {
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrAreaErase();
    graphics::IGrColourN(RgbValue(128, 128, 128));
    graphics::IGrPenWidth(1);
    graphics::IGrLineStyle(0);
    graphics::IGrFillStyle(0);
    graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrArea(0.025f, 0.025f, 0.975f, 0.975f);
  } else {
    graphics::IGrAreaErase();
  }
}

// ---- step 4 to 7 --------------------------------------------------------------------------

void elevation_strip(const Frame& f) {
  rgb(RgbValue(244, 244, 244));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(kXl + 0.12f * kV, f.g, kXl + 0.0225f * kV, f.b);
  graphics::IGrColourN(0);
  graphics::IGrFillStyle(0);
  graphics::IGrRectangle(kXl + 0.12f * kV, f.g, kXl + 0.0225f * kV, f.b);
}

// The lines of a layer's texts for the three text flags: the strength takes two value lines, the
// second without a label; a line with neither label nor value is left out.
std::vector<Pair> layer_pairs(bool name, bool strength, bool model_shown, std::string_view material,
                              const LayerTexts& t) {
  std::vector<Pair> pairs;
  if (name) {
    // A line break a name holds is shown as a blank: the name stays on its label's line.
    std::string shown(material);
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    pairs.push_back({"Name: ", std::move(shown)});
  }
  if (strength) {
    pairs.push_back({"Strength: ", t.line1});
    if (!t.line2.empty()) pairs.push_back({"", t.line2});
  }
  if (model_shown) pairs.push_back({"Analysis Model: ", t.model_name});
  return pairs;
}

// The smallest size a layer's texts and the dimensions' and scale's numbers are drawn at, against
// the form's.
constexpr float kSmallestLayerText = 0.6f;

// How many of n lines fit a height, and at what size: all at the form's size where they fit, else
// smaller, down to the smallest size, then the first of them only; none where not one fits.
struct Fit {
  std::size_t lines;
  float scale;
};

Fit fit_lines(const Frame& f, float room, std::size_t n) {
  for (; n > 0; --n) {
    const float scale = std::min(1.0f, room / (static_cast<float>(n) * line_height(f)));
    if (scale >= kSmallestLayerText) return {n, scale};
  }
  return {0, 1.0f};
}

// ---- the dimensions' texts ----------------------------------------------------------------

// A text turned along a dimension's vertical line, on the line's left: its size, the middle of its
// reference line, and what it covers.
struct Turned {
  std::string text;
  float x = 0.0f, y = 0.0f, scale = 1.0f;
  Extent box{};
};

// Departure: a dimension's text was documented a fixed small distance left of its line, at the
// form's size, at the line's middle, so that in a narrow pane its own line ran through it and
// along a short line it ran past the line's ticks into the lines across the column; a segment of
// no length was labelled 0.0. Here the text keeps clear of its line by its own height, is drawn
// smaller along a short line down to the least size, and where even that is longer than the line
// it is set beside the line, past its lower end (else its upper end), at the form's size where no
// other dimension's text lies; with no such place, and on a segment of no length, it is left out.
// The lines across the column are broken where they would run through it.
// beside: whether a text too long for its line may be set beside it (else none).
std::optional<Turned> turned_text(const Frame& f, float line_x, float low, float high, std::string text,
                                  std::span<const Extent> taken, bool beside) {
  if (!(high - low > 1.0e-4f * f.d)) return std::nullopt;
  const float px = detail::pixels_per_unit(true);
  const float py = detail::pixels_per_unit(false);
  if (!(px > 0.0f && py > 0.0f)) return std::nullopt;
  Turned t;
  t.text = std::move(text);
  float along = 0.0f, across = 0.0f;
  const auto measure = [&] {
    font(f, 0, t.scale);
    along = text_width(t.text) * px / py;
    across = detail::text_height() * py / px;
  };
  const auto place = [&](float y) {
    t.y = y;
    t.x = line_x - 0.005f * kV - 0.5f * across;
    t.box = {t.x - 0.5f * across, t.x + 0.5f * across, y - 0.5f * along, y + 0.5f * along};
  };
  const float gap = 0.005f * f.h;
  const float room = high - low - 2.0f * gap;
  measure();
  for (int attempt = 0; attempt < 4 && along > room && t.scale >= kSmallestLayerText; ++attempt) {
    t.scale *= 0.99f * room / along;
    measure();
  }
  if (t.scale >= kSmallestLayerText) {
    place(0.5f * (low + high));
  } else {
    if (!beside) return std::nullopt;
    t.scale = 1.0f;
    measure();
    bool placed = false;
    for (const float y : {low - gap - 0.5f * along, high + gap + 0.5f * along}) {
      place(y);
      const bool inside = t.box.low >= f.b && t.box.high <= f.g + 0.2f * f.d;
      if (inside && std::none_of(taken.begin(), taken.end(), [&](const Extent& e) { return overlaps(e, t.box); })) {
        placed = true;
        break;
      }
    }
    if (!placed) return std::nullopt;
  }
  return t;
}

// A layer's thickness segment on the thickness marks' line, and the value written along it.
struct Segment {
  float low, high, value;
};

std::optional<Segment> thickness_segment(const Frame& f, const LayerSpan& span) {
  if (span.bottom >= f.toe && f.layers > 1) return Segment{span.bottom, span.top, span.thickness};
  if (f.layers == 1) return Segment{f.toe, f.g, f.head_depth + f.length};
  // The toe lies in this layer: the part of it above the toe.
  if (f.toe > span.bottom && span.top >= f.toe)
    return Segment{f.toe, span.top, (f.length + f.head_depth) + (span.thickness - span.cumulative)};
  return std::nullopt;
}

constexpr float kLengthLineX = 0.55f * kV;     // the pile length's and head depth's dimension line
constexpr float kThicknessLineX = 0.65f * kV;  // the layers' thickness marks
constexpr float kToeLabelX = -0.065f * kV;

// The texts of the dimensions and the toe's level, laid out before anything is drawn: the lines
// across the column keep clear of them, the layers' texts of the toe's level.
struct Dimensions {
  std::optional<Turned> length, head;
  std::vector<std::optional<Turned>> layers;  // layer i at i - 1
  std::optional<Extent> toe;
  std::vector<Extent> boxes;
};

Dimensions dimension_texts(const model::ProjectModel& m, const DisplaySettings& display, const Frame& f) {
  Dimensions d;
  d.layers.resize(static_cast<std::size_t>(f.layers));
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, kTextRule);
  // The texts along their lines first, then those set beside their lines, clear of all of them.
  struct Wanted {
    std::optional<Turned>* slot;
    float x, low, high;
    std::string text;
  };
  std::vector<Wanted> wanted;
  if (flag_on(display, kShowPileLength)) {
    wanted.push_back({&d.length, kLengthLineX, f.toe, f.head,
                      "Pile Length = " + number_text(m.ANALYSISOPTIONS.MAXPILELENGTH, "(F5.1)") +
                          std::string(unit_word(f.units, " (m)", " (ft)"))});
  }
  if (f.head_depth > 0.0f) wanted.push_back({&d.head, kLengthLineX, f.head, f.g, number_text(f.head_depth, "(F5.1)")});
  if (flag_on(display, kShowLayerThickness)) {
    const auto spans = layer_spans(m, f);
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const std::optional<Segment> s = thickness_segment(f, spans[i]);
      if (s) wanted.push_back({&d.layers[i], kThicknessLineX, s->low, s->high, number_text(s->value, "(F5.1)")});
    }
  }
  if (flag_on(display, kShowPileToeLevel)) {
    font(f, 0);
    const float half = 0.5f * text_width(number_text(f.toe, "(F6.1)")) + text_width(" ");
    const float y = toe_label_y(f);
    const float h = 0.5f * detail::text_height();
    d.toe = Extent{kToeLabelX - half, kToeLabelX + half, y - h, y + h};
    d.boxes.push_back(*d.toe);
  }
  for (const bool beside : {false, true}) {
    for (const Wanted& w : wanted) {
      if (*w.slot) continue;
      *w.slot = turned_text(f, w.x, w.low, w.high, w.text, d.boxes, beside);
      if (*w.slot) d.boxes.push_back((*w.slot)->box);
    }
  }
  graphics::IGrTextAttribute(3, rule);
  return d;
}

void draw_turned(const Frame& f, const std::optional<Turned>& t) {
  if (!t) return;
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, kTextRule);
  font(f, 0, t->scale);
  graphics::WGrTextPlacement(1, 90.0f);
  graphics::TextOutput(t->x, t->y, t->text);
  if (t->scale != 1.0f) font(f, 0);
  graphics::IGrTextAttribute(3, rule);
}

// Departure: a layer's texts were documented to start below its top and run past its foot as far
// as they need, each column wrapping on its own, so that a thin layer's texts ran into the next
// layer's and the water table's line ran through them. Here a layer's texts keep within the
// layer: smaller where it is thin, its first lines only where even those are too many, none where
// not one line fits; a label and its value share one line, and the water table's line leaves the
// texts free. The least size holds for a line shrunk for the layer's height and for its width
// together (the two shrinks used to multiply past it), and a layer's texts end short of the toe's
// level where it stands beside them. The layer's top line is broken where a dimension's text or
// the toe's level lies across it.
std::vector<Extent> layers_step(model::ProjectModel& m, const DisplaySettings& display, const Frame& f,
                                std::int32_t highlight, const Dimensions& dims) {
  std::vector<Extent> texts_drawn;
  const auto spans = layer_spans(m, f);
  const model::MaterialSet& set = model::material_set(m, m.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const bool name = flag_on(display, kShowSoilLayerName);
  const bool strength = flag_on(display, kShowSoilStrength);
  const bool model_shown = flag_on(display, kShowMaterialModel);
  for (int i = 1; i <= f.layers; ++i) {
    const LayerSpan& span = spans[static_cast<std::size_t>(i - 1)];
    const std::array<float, 4> xs{kColumnLeft, kColumnLeft, kColumnRight, kColumnRight};
    const std::array<float, 4> ys{span.top, span.bottom, span.bottom, span.top};

    // A material index naming no material of the set draws a white layer without texts.
    const int material = model::layer_material(m, i);
    int colour = kWhite;
    LayerTexts texts;
    std::string_view material_name;
    if (material > 0) {
      const std::int32_t number = set.MODELNUMBER[material];
      std::array<double, 8> params{};
      for (int k = 1; k <= 8; ++k) params[static_cast<std::size_t>(k - 1)] = set.MATERIALPARAMS[material][k];
      texts = layer_texts(number, params, f.units, f.cpt_selected, f.form);
      material_name = shown_name(set.MATERIALNAME[material].view());
      if (number == model::kNullMaterial) {
        m.SOILLAYERPROPS.OLDCOLOUR[i] = kWhite;
      } else {
        colour = set.MATERIALCOLOUR[material];
      }
    }
    rgb(colour);
    graphics::IGrPenWidth(1);
    if (f.form != Form::printer && i == highlight) {
      graphics::IGrFillStyle(3, 5, 1);
    } else {
      graphics::IGrFillStyle(4, 4, 1);
    }
    graphics::IGrPolygonFilled(xs.data(), ys.data(), 4);

    palette(kTextColour);
    graphics::IGrTextAttribute(3, 3);
    font(f, 0);
    graphics::WGrTextPlacement(0, 0.0f);

    // The texts start a little below the layer's top and end as far above its foot.
    const float y2 = span.top - 0.005f * f.h;
    const float room = y2 - (span.bottom + 0.005f * f.h);
    rgb(kBlue);
    if (name || strength || model_shown) {
      float right = name && strength && model_shown ? 0.05f * kXl : 0.15f * kXl;
      // Short of the toe's level where it stands beside the layer.
      if (dims.toe && dims.toe->low < span.top && dims.toe->high > span.bottom)
        right = std::min(right, dims.toe->left - 0.01f * kV);
      PairColumns columns{0.75f * kXl, 0.55f * kXl, right, 1, 0, 1.0f, kSmallestLayerText};
      const std::vector<Pair> block = layer_pairs(name, strength, model_shown, material_name, texts);
      // Departure: a line too long for the width used to be drawn smaller than the block's other
      // lines, so that at a narrow pane it fell to a size nobody reads. Where the layer has the
      // height, a value too long is carried on below at the size of the block's other lines; the
      // whole block is drawn smaller only where the carried lines do not fit, and a single line
      // narrower than the rest only where even the least size leaves too little height.
      std::vector<Pair> pairs;
      Fit fit{0, 1.0f};
      for (float size = 1.0f;;) {
        columns.least = size;
        pairs = wrapped_values(f, columns, block);
        const float fits = room / (static_cast<float>(pairs.size()) * line_height(f));
        if (fits >= size) {
          fit = {pairs.size(), size};
          break;
        }
        if (!(size > kSmallestLayerText) || !std::isfinite(fits)) {
          columns.least = kSmallestLayerText;
          pairs = wrapped_values(f, columns, block);
          fit = fit_lines(f, room, pairs.size());
          break;
        }
        size = std::max(kSmallestLayerText, std::min(fits, 0.99f * size));
      }
      pairs.resize(fit.lines);
      columns.scale = fit.scale;
      const std::vector<PairLine> lines = pair_layout(f, columns, y2, pairs);
      pair_lines(f, columns, pairs, lines);
      for (const PairLine& l : lines) {
        const float half = 0.5f * line_height(f, l.scale);
        texts_drawn.push_back({columns.left, l.right, l.y - half, l.y + half});
      }
    }
    Fit number = fit_lines(f, room, 1);
    if (name && number.lines == 1) {
      // The number on one line within its box, smaller where the box is narrow.
      const std::string text = layer_number_text(i);
      const float box = kColumnRight - 0.75f * kColumnRight;
      font(f, 0, number.scale);
      for (int attempt = 0; attempt < 4 && text_width(text) > box && number.scale > kSmallestLayerText; ++attempt) {
        number.scale = std::max(kSmallestLayerText, number.scale * 0.99f * box / text_width(text));
        font(f, 0, number.scale);
      }
      const float height = line_height(f, number.scale);
      graphics::IGrTextInBox(0.75f * kColumnRight, y2 - height, kColumnRight, y2, text, std::nullopt, 2);
      texts_drawn.push_back({0.75f * kColumnRight, 0.75f * kColumnRight + text_width(text), y2 - height, y2});
    }
    palette(kTextColour);
    clear_segment(f, kColumnLeft, kColumnRight, span.top, dims.boxes);
  }
  // Step 6: the column outline in the current colour, its level lines broken where a dimension's
  // text lies across them.
  if (crosses(f, kColumnLeft, kColumnRight, f.g, dims.boxes) || crosses(f, kColumnLeft, kColumnRight, f.b, dims.boxes)) {
    graphics::IGrSegment(kColumnLeft, f.g, kColumnLeft, f.b);
    clear_segment(f, kColumnLeft, kColumnRight, f.b, dims.boxes);
    graphics::IGrSegment(kColumnRight, f.b, kColumnRight, f.g);
    clear_segment(f, kColumnLeft, kColumnRight, f.g, dims.boxes);
  } else {
    graphics::IGrPenMove(kColumnLeft, f.g);
    graphics::IGrDrawToRel(0.0f, f.b - f.g);
    graphics::IGrDrawToRel(kColumnRight - kColumnLeft, 0.0f);
    graphics::IGrDrawToRel(0.0f, f.g - f.b);
    graphics::IGrDrawToRel(kColumnLeft - kColumnRight, 0.0f);
  }
  return texts_drawn;
}

// The scale's numbers: one for each major tick, 1.5 minor intervals above it (higher where the
// tick would run through the number), right-aligned; their size against the form's, their places
// and what each covers.
struct ScaleNumbers {
  float scale = 1.0f;
  std::vector<std::string> texts;
  std::vector<float> rights, ys;
  std::vector<Extent> boxes;
};

// Departure: the scale's numbers were documented left-aligned a little inside the strip (centred
// on the clipboard) at the form's size, whatever the pane's width, so that in a narrow pane their
// last digits ran over the minor ticks and into the ruler. Here they end before the minor ticks
// start, all at one size at which the widest fits between the picture's edge and there, down to
// the least size; a number wider even then starts at the picture's edge, and the ticks it would
// cross start past it.
ScaleNumbers scale_numbers(const Frame& f) {
  ScaleNumbers out;
  const float k = 10.0f * f.s;
  const int n = tick_count(f.g, f.d, k, f.target_rows);
  const float right = kXl + 0.095f * kV;
  const float room = right - kXl;
  graphics::IGrTextAttribute(3, kTextRule);
  const auto widest = [&] {
    font(f, 0, out.scale);
    float w = 0.0f;
    for (const std::string& t : out.texts) w = std::max(w, text_width(t));
    return w;
  };
  for (int j = 1; j <= n; ++j) out.texts.push_back(number_text(tick_elevation(f.g, k, j), "(F8.1)"));
  float w = widest();
  for (int attempt = 0; attempt < 4 && w > room && out.scale > kSmallestLayerText; ++attempt) {
    out.scale = std::max(kSmallestLayerText, out.scale * 0.99f * room / w);
    w = widest();
  }
  const float half = 0.5f * detail::text_height();
  for (int j = 1; j <= n; ++j) {
    const std::string& t = out.texts[static_cast<std::size_t>(j - 1)];
    const float width = text_width(t);
    const float x = std::max(right, kXl + width);
    const float y = tick_elevation(f.g, k, j) + std::max(1.5f * f.s, half + 0.002f * f.h);
    out.ys.push_back(y);
    out.rights.push_back(x);
    out.boxes.push_back({x - width, x, y - half, y + half});
  }
  return out;
}

// One class of ticks: tick 1 from first_start, the others from start, all ending at the strip's
// right edge and broken where a number lies across them. Major ticks also get the CPT grid lines
// and their numbers.
void tick_class(const Frame& f, float k, float first_start, float start, bool major, const ScaleNumbers& numbers) {
  const float end = kXl + 0.12f * kV;
  const int n = tick_count(f.g, f.d, k, f.target_rows);
  for (int j = 1; j <= n; ++j) {
    const float y = tick_elevation(f.g, k, j);
    palette(kTextColour);
    clear_segment(f, j == 1 ? first_start : start, end, y, numbers.boxes);
    if (!major) continue;
    if (j > 1 && j < n && f.cpt_shown) {
      rgb(kGridGrey);
      graphics::IGrLineStyle(4);
      graphics::IGrSegment(0.0f, y, 0.5f * kV, y);
      graphics::IGrLineStyle(0);
    }
    const auto i = static_cast<std::size_t>(j - 1);
    if (i >= numbers.texts.size()) continue;
    palette(kTextColour);
    graphics::IGrTextAttribute(3, kTextRule);
    font(f, 0, numbers.scale);
    graphics::WGrTextPlacement(2, 0.0f);
    graphics::TextOutput(numbers.rights[i], numbers.ys[i], numbers.texts[i]);
  }
  font(f, 0);
}

// The elevation label's line, on its vertical centre, where no heading block comes down to it.
float elevation_label_y(const Frame& f) { return f.g + 2.0f * f.s; }

void elevation_scale(const Frame& f, float label_y) {
  const ScaleNumbers numbers = scale_numbers(f);
  palette(kTextColour);
  graphics::IGrPenWidth(1);
  tick_class(f, f.s, kXl + 0.105f * kV, kXl + 0.105f * kV, false, numbers);
  tick_class(f, 5.0f * f.s, kXl + 0.105f * kV, kXl + 0.09f * kV, false, numbers);
  tick_class(f, 10.0f * f.s, kXl + 0.09f * kV, kXl + 0.045f * kV, true, numbers);
  palette(kTextColour);
  graphics::IGrSegment(kXl + 0.12f * kV, f.g, kXl + 0.12f * kV, f.b);
  rgb(0);
  graphics::WGrTextPlacement(0, 0.0f);
  font(f, 0);
  graphics::TextOutput(kColumnLeft, label_y, unit_word(f.units, "Elevation (m)", "Elevation (ft)"));
}

// ---- step 8: the CPT trace ----------------------------------------------------------------

void PLOTQCVALUE(const model::ProjectModel& m, const DisplaySettings& display, const Frame& f) {
  const float qm = services::saturated_float(m.SELECTEDCPTDATA.SELQCMAX);
  const float a = qc_interval(qm, f.units, f.form);
  if (f.form == Form::bitmap && services::debug_log_named()) {
    // Departure: documented for every copy with a CPT trace; here only into the log named at
    // start-up, for the unnamed log would land in the current folder, which is wherever the
    // user's last file dialog left it.
    services::DebugLogReal("STickDX = ", a);
  }
  rgb(0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  font(f, 0);
  for (int k = 0; k <= 5; ++k) {
    const float x = 0.1f * static_cast<float>(k) * kV;
    graphics::WGrTextPlacement(1, 0.0f, 0, 1);
    graphics::IGrTextReal(x, f.b - 0.0275f * f.d, static_cast<float>(k) * a, "(F11.1)");
    graphics::IGrColourN(0);
    graphics::IGrLineStyle(0);
    vertical(x, f.b, -0.015f * f.d);
    graphics::IGrColourN(kGridGrey);
    graphics::IGrLineStyle(k == 0 || k == 5 ? 0 : 4);
    vertical(x, f.b, f.d);
    graphics::IGrColourN(0);
  }
  graphics::WGrTextPlacement(2, 0.0f);
  graphics::TextOutput(-0.05f * kV, f.b - 0.025f * f.d,
                       unit_word(f.units, "Cone tip resistance, qc (MPa)",
                                 "Cone tip resistance, qc (tsf)"));

  const int n = std::clamp(m.SELECTEDCPTDATA.SELPOINTCOUNT, 0, model::kMaxCptPoints);
  const float z = services::saturated_float(m.CPTSTORE.TOPDISTANCE);
  std::vector<float> xs(static_cast<std::size_t>(n));
  std::vector<float> ys(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    float qc = services::saturated_float(m.SELECTEDCPTDATA.SELQC[i]);
    if (!(qc > 0.0f)) qc = 0.0f;  // negative and NaN values at the axis
    if (qc > qm) qc = qm;
    xs[static_cast<std::size_t>(i - 1)] = qc * 0.1f * kV / a;
    ys[static_cast<std::size_t>(i - 1)] =
        f.g - (services::saturated_float(m.SELECTEDCPTDATA.SELDEPTH[i]) + z);
  }
  rgb(display.cpt_profile_colour);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  if (n > 0) graphics::IGrPolylineDraw(xs.data(), ys.data(), n);

  vertical(0.25f * kV, f.g + 0.05f * f.h, 0.0f);
  graphics::IGrDrawToRel(0.2f * kV, 0.0f);
  graphics::IGrColourN(0);
  graphics::WGrTextPlacement(0, 0.0f);
  const int c = m.CPTSTORE.SELECTEDCPT;
  std::string_view name;
  if (c >= 1 && c <= model::kMaxCptRecords) name = stripped(m.CPTSTORE.CPTNAME[c].view());
  graphics::TextOutput(0.55f * kV, f.g + 0.05f * f.h, name);
}

// ---- steps 9 to 14: the pile --------------------------------------------------------------

// The section shown: the list's selection on the screen and the clipboard, the argument on the
// printer; below 1 (2 for the printer's argument) it is section 1. 0 when the project has no
// such section.
int shown_section(const model::ProjectModel& m, const Frame& f, std::int32_t argument) {
  int k = 0;
  if (f.form == Form::printer) {
    k = argument < 2 ? 1 : argument;
  } else {
    dialogs::WDialogSelect(kPilePanelDialog);
    dialogs::WDialogGetMenu(kSectionListField, k);
    if (k < 1) k = 1;
  }
  const int sections = std::clamp(m.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  return k <= sections ? k : 0;
}

void pile_step(const model::ProjectModel& m, const Frame& f, int k) {
  graphics::IGrLineStyle(0);
  graphics::IGrColourNumbering(24);
  if (k > 0) graphics::IGrColourN(m.PILESECTIONTABLE.SECTIONDRAWCOLOUR[k]);
  graphics::IGrFillStyle(4, 3);
  graphics::IGrPenWidth(1);
  if (k > 0) {
    const float wp = 0.002f * kV * static_cast<float>(m.PILESECTIONTABLE.SECTIONLINETHICK[k]);
    graphics::IGrRectangle(-wp, f.toe, wp, f.head);
  }
  font(f, 0);
  graphics::WGrTextPlacement(1, 0.0f);
}

void pile_length_step(const Frame& f, const std::optional<Turned>& text) {
  rgb(0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  const float xd = kLengthLineX;
  tick(xd, f.toe);
  tick(xd, f.head);
  vertical(xd, f.toe, f.length);
  dot(xd, f.toe);
  dot(xd, f.head);
  draw_turned(f, text);
}

void thickness_marks(const model::ProjectModel& m, const Frame& f, const Dimensions& dims) {
  const float xm = kThicknessLineX;
  rgb(0);
  font(f, 0);
  const auto spans = layer_spans(m, f);
  for (int i = 1; i <= f.layers; ++i) {
    const LayerSpan& span = spans[static_cast<std::size_t>(i - 1)];
    const std::optional<Turned>& text = dims.layers[static_cast<std::size_t>(i - 1)];
    if (span.bottom >= f.toe && f.layers > 1) {
      dot(xm, span.bottom);
      draw_turned(f, text);
      tick(xm, span.bottom);
    } else if (f.layers == 1) {
      dot(xm, span.bottom);
      draw_turned(f, text);
      tick(xm, span.bottom);
    } else if (thickness_segment(f, span)) {
      draw_turned(f, text);
      tick(xm, span.top);
    }
    if (i == 1) tick(xm, span.top);
    graphics::IGrPenWidth(1);
    graphics::IGrLineStyle(0);
    vertical(xm, f.toe, f.head_depth + f.length);
    dot(xm, f.toe);
    dot(xm, f.g);
  }
  tick(xm, f.toe);
}

void head_depth_step(const Frame& f, const std::optional<Turned>& text) {
  const float xd = kLengthLineX;
  dot(xd, f.g);
  dot(xd, f.head);
  draw_turned(f, text);
  tick(xd, f.g);
  tick(xd, f.head);
  vertical(xd, f.head, f.head_depth);
}

// The load's line, on its vertical centre.
float load_line_y(const Frame& f) { return f.g + 0.135f * f.h - f.head_depth; }

void load_step(const model::ProjectModel& m, const Frame& f) {
  rgb(0);
  graphics::IGrPenWidth(1);
  graphics::IGrLineStyle(0);
  const double q = m.PILEHEADLOAD.SETTLEMENTLOAD;
  const float ya = f.g + 0.01f * f.h - f.head_depth;
  vertical(0.0f, ya, 0.1f * f.h);
  const float half = 0.00675f * kV;
  if (q >= 0.0) {
    graphics::IGrTriangle(0.0f, ya, -half, ya + 0.02f * f.h, half, ya + 0.02f * f.h);
  } else {
    const float tip = f.g + 0.11f * f.h - f.head_depth;
    const float base = f.g + 0.09f * f.h - f.head_depth;
    graphics::IGrTriangle(0.0f, tip, -half, base, half, base);
  }
  font(f, 0);
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::TextOutput(-0.15f * kV, load_line_y(f),
                       "Axial Force = " + number_text(q, "(F12.2)") +
                           std::string(unit_word(f.units, " (kN)", " (kip)")));
}

// The heading block's lines: the pile type, the shown section's dimensions and name, the design
// code.
std::vector<Pair> heading_pairs(const model::ProjectModel& m, const Frame& f, int k) {
  std::vector<Pair> pairs{{"Pile Type:", std::string(pile_type_text(m.ANALYSISOPTIONS.SELECTEDPILETYPE))}};
  if (k > 0) {
    const auto& table = m.PILESECTIONTABLE;
    std::array<double, 5> dims{};
    for (int n = 1; n <= 5; ++n) dims[static_cast<std::size_t>(n - 1)] = table.SECTIONPROPS[k][n + 1];
    const SectionTexts t = section_texts(table.SECTIONTYPE[k], dims, table.PIPEEND[k], f.units, f.form);
    std::string_view labels = t.labels;
    std::string_view values = t.values;
    while (!labels.empty() || !values.empty()) {
      const std::size_t l = std::min(labels.find('\r'), labels.size());
      const std::size_t v = std::min(values.find('\r'), values.size());
      pairs.push_back({std::string(labels.substr(0, l)), std::string(values.substr(0, v))});
      labels.remove_prefix(std::min(l + 1, labels.size()));
      values.remove_prefix(std::min(v + 1, values.size()));
    }
    pairs.push_back({"Section:", t.name});
  }
  pairs.push_back({"Design Code:", std::string(design_code_text(m.DESIGNFACTORS.STANDARD))});
  return pairs;
}

// The block's columns: the values end a little left of the pile, or before the load's line
// starts (at -0.15 V) where that line stands beside them.
constexpr PairColumns kHeadingColumns{kColumnLeft, -0.65f * kV, -0.1f * kV, 0, 0};
constexpr float kHeadingBesideLoad = -0.16f * kV;

// The heading over the ground: the section block's lines and columns, and the elevation label's
// line.
struct Heading {
  std::vector<Pair> pairs;
  PairColumns columns = kHeadingColumns;
  float top = 0.0f;
  float label_y = 0.0f;
};

// Departure: the block's top is fixed a little below the frame's top and the elevation label's
// place is fixed as well, so that on a short pile, whose scale puts the label high, the block
// printed over the label. Here, with the label shown, the block rises as far as its lines need to
// end above the label, to the frame's top at most; where even there the block would reach the
// label, the label stands below the block's last line instead.
Heading heading_layout(const model::ProjectModel& m, const Frame& f, int k, bool block, bool label, bool load) {
  Heading h;
  h.label_y = elevation_label_y(f);
  if (!block) return h;
  const std::vector<Pair> pairs = heading_pairs(m, f, k);
  const float step = line_height(f);
  // Measured under the size rule the block is drawn under (section_block), whatever an earlier
  // step left in force.
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, kTextRule);
  for (const float right : {kHeadingColumns.right, kHeadingBesideLoad}) {
    h.columns.right = right;
    h.pairs = wrapped_values(f, h.columns, pairs);
    const auto n = static_cast<float>(h.pairs.size());
    h.top = f.g + 0.135f * f.h;
    if (label) h.top = std::clamp(h.label_y + (n + 0.5f) * step, h.top, std::max(h.top, f.g + 0.2f * f.d));
    const float foot = h.top - n * step;
    const float y = load_line_y(f);
    if (!load || y - 0.5f * step >= h.top || y + 0.5f * step <= foot) break;
  }
  graphics::IGrTextAttribute(3, rule);
  if (label) h.label_y = std::min(h.label_y, h.top - (static_cast<float>(h.pairs.size()) + 0.5f) * step);
  return h;
}

// Steps 13 and 14: the current pile is the section shown, and the heading block.
void section_block(model::ProjectModel& m, const Frame& f, int k, const Heading& heading) {
  if (k > 0) {
    const auto& table = m.PILESECTIONTABLE;
    model::PileInfo& pile = m.PILEINFO;
    pile.CURRENTSECTIONTYPE = table.SECTIONTYPE[k];
    for (int n = 1; n <= model::kCurrentDims; ++n) pile.CURRENTDIMS[n] = table.SECTIONPROPS[k][n + 1];
    pile.PILEWIDTH = table.SECTIONPROPS[k][2];
    pile.PLUGGED = table.PIPEEND[k];
  }
  rgb(0);
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, kTextRule);
  pair_lines(f, heading.columns, heading.pairs, pair_layout(f, heading.columns, heading.top, heading.pairs));
  graphics::IGrTextAttribute(3, rule);
}

// ---- step 15 ------------------------------------------------------------------------------

void water_table(const model::ProjectModel& m, const Frame& f, std::span<const Extent> texts) {
  palette(kWaterColour);
  graphics::IGrLineStyle(2);
  graphics::IGrPenWidth(2);
  const float yw = f.g - services::saturated_float(m.SOILLAYERTABLE.WATERTABLEDEPTH);
  // Across the column, broken where it would run through a text.
  clear_segment(f, kColumnLeft, kColumnRight, yw, texts);
  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  graphics::IGrFillStyle(0);
  // Between the pile and its length dimension, where no text of the layers or the pile lies
  // (the layer texts end left of the pile, the layer numbers and dimensions start past 0.55 V).
  const float xc = 0.25f * kV;
  graphics::IGrTriangle(xc, yw, xc - 0.01425f * kV, yw + 0.015f * f.h, xc + 0.01425f * kV,
                        yw + 0.015f * f.h);
  graphics::IGrSegment(xc - 0.02925f * kV, yw - 0.005f * f.h, xc + 0.02925f * kV,
                       yw - 0.005f * f.h);
  graphics::IGrSegment(xc - 0.015f * kV, yw - 0.01f * f.h, xc + 0.015f * kV, yw - 0.01f * f.h);
}

}  // namespace

void draw_ground_profile(model::ProjectModel& m, const DisplaySettings& display, Form form,
                         std::int32_t argument) {
  const int saved_attribute = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, 1);
  if (form == Form::screen) {
    dialogs::WDialogSelect(kProfileDialog);
    graphics::IGrSelect(3, kProfileField);
  }
  const int rows = graphics::IGrDrawableInfo(5);

  Frame f;
  f.form = form;
  f.text_factor = form == Form::screen ? 0.8f : 0.75f;
  f.units = m.ANALYSISOPTIONS.UNITFLAG;
  f.layers = std::clamp(m.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  f.target_rows = rows > 0 && form != Form::printer ? rows : kRowsOfUnknownTarget;
  f.cpt_selected = m.CPTSTORE.SELECTEDCPT > 0;
  f.cpt_shown = f.cpt_selected && flag_on(display, kShowCptProfile);
  f.g = services::saturated_float(m.SOILLAYERTABLE.GROUNDELEVATION);
  f.d = thicknesses_and_depth_range(m, f.layers);
  f.b = f.g - f.d;
  f.h = 1.25f * f.d;

  frame_area(f);
  const float y_low = f.g - 1.05f * f.d;
  const float y_high = f.g + 0.2f * f.d;
  // A range that is not a positive number, or one that vanishes beside the ground elevation,
  // leaves the frame alone.
  const bool drawable = std::isfinite(f.d) && f.d > 0.0f && std::isfinite(f.g) &&
                        std::isfinite(y_low) && std::isfinite(y_high) && y_high > y_low;
  if (drawable) {
    graphics::IGrUnits(kXl, y_low, kXr, y_high);
    f.s = tick_interval(f.d);
    f.head_depth = services::saturated_float(m.ANALYSISOPTIONS.PILEHEADDEPTH);
    f.length = services::saturated_float(m.ANALYSISOPTIONS.MAXPILELENGTH);
    f.head = f.g - f.head_depth;
    f.toe = f.g - f.length - f.head_depth;

    const bool level = flag_on(display, kShowLevelAndDepth);
    const int k = shown_section(m, f, argument);
    const Heading heading = heading_layout(m, f, k, flag_on(display, kShowPileSection), level, flag_on(display, kShowPileLoading));
    if (level) elevation_strip(f);
    const Dimensions dims = dimension_texts(m, display, f);
    std::vector<Extent> texts_drawn = layers_step(m, display, f, argument, dims);
    texts_drawn.insert(texts_drawn.end(), dims.boxes.begin(), dims.boxes.end());
    if (level) elevation_scale(f, heading.label_y);
    if (f.cpt_shown) PLOTQCVALUE(m, display, f);
    pile_step(m, f, k);
    if (flag_on(display, kShowPileToeLevel)) {
      // Departure: the toe's level was documented beside the pile whatever lay there; here the
      // layers' texts end short of it and the lines across the column break around it
      // (dimension_texts lays it out first).
      graphics::WGrTextPlacement(1, 0.0f, std::nullopt, 0);
      graphics::IGrTextReal(kToeLabelX, toe_label_y(f), f.toe, "(F6.1)");
    }
    if (flag_on(display, kShowPileLength)) pile_length_step(f, dims.length);
    if (flag_on(display, kShowLayerThickness)) thickness_marks(m, f, dims);
    if (f.head_depth > 0.0f) head_depth_step(f, dims.head);
    if (flag_on(display, kShowPileLoading)) load_step(m, f);
    if (flag_on(display, kShowPileSection)) section_block(m, f, k, heading);
    if (flag_on(display, kShowWaterTable)) water_table(m, f, texts_drawn);
  }

  graphics::IGrLineStyle(0);
  graphics::IGrTextAttribute(3, saved_attribute);
  windows::WindowSetCurrent(0);
}

void PILEGROUNDPROFILE(model::ProjectModel& project, const DisplaySettings& display,
                       std::int32_t highlight) {
  draw_ground_profile(project, display, Form::screen, highlight);
}

void PILEGROUNDPROFILEHARDCOPY(model::ProjectModel& project, const DisplaySettings& display,
                               std::int32_t section) {
  draw_ground_profile(project, display, Form::printer, section);
}

void PILEGROUNDPROFILEBITMAP(model::ProjectModel& project, const DisplaySettings& display,
                             std::int32_t highlight) {
  draw_ground_profile(project, display, Form::bitmap, highlight);
}

void PILEGROUNDPROFILEWITHRESULTS(const model::ProjectModel& project, std::int32_t unused) {
  (void)unused;
  // The work arrays of the older results drawing, sized from counts held to their limits.
  const auto lengths = static_cast<std::size_t>(
      std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) + 1);
  const auto layers = static_cast<std::size_t>(
      std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers) + 1);
  std::vector<std::int32_t> first(lengths), second(lengths), third(lengths), fourth(lengths);
  std::vector<float> thicknesses(layers);
}

}  // namespace profile

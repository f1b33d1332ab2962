#include "chart_legend.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "results_values/capacity_values.h"

namespace results {

namespace {

constexpr float kRow = 1.0f / 34.0f;
constexpr int kLegendEntries = 100;

// The column's fonts, sized by the page's text-size factor k (tenths). A design code whose
// factor lines would pass the page area in the desktop's status font draws them in the stretched
// face of the charts' printed texts, narrowed by `narrow` where that is needed too.
struct ColumnFonts {
  float k = 10.0f;
  bool stretched = false;
  float narrow = 1.0f;
  void text(int style) const { face(style, 0.000744876f, 0.00258438f); }
  void greek() const {
    condensed();
    graphics::WGrTextFont(104, 0, 0.0009621315f * k * narrow, 0.0033381574f * k);
    raise_to_page_floor();
  }
  // On the screen, under the least text size, the stretched face is narrowed without losing
  // height (the characters' proportion free), so that a line held to the floor still ends within
  // the page area.
  void condensed() const {
    if (page_text_floor() > 0) graphics::IGrTextAttribute(3, stretched ? 0 : 3);
  }
  void subscript(bool rd) const {
    if (rd) {
      face(0, 0.00055865693f, 0.001938285f);
    } else {
      face(0, 0.000682803f, 0.0023690152f);
    }
  }
  void face(int style, float width, float height) const {
    condensed();
    if (stretched) {
      graphics::WGrTextFont(100, style, width * k * narrow, height * k, "Arial");
    } else {
      graphics::WGrTextFont(102, style, width * k, height * k);
    }
    raise_to_page_floor();
  }
};

// Where the pieces of a factor line stand after its label, at k = 10.
struct Places {
  float greek = 0.0f, subscript = 0.0f, value = 0.0f;
};

constexpr Places kResistance{0.1125f, 0.1215f, 0.1305f};
constexpr Places kResistanceUg{0.1125f, 0.1215f, 0.135f};
constexpr Places kPartialDa1{0.1395f, 0.14625f, 0.15525f};
constexpr Places kPartial{0.08325f, 0.09f, 0.099f};
constexpr Places kModelDa1{0.07875f, 0.0855f, 0.099f};
constexpr Places kModel{0.08325f, 0.09f, 0.1035f};
constexpr Places kReduction{0.18f, 0.189f, 0.2025f};

// One factor line: its row under the name line, label, Greek letter ('f' shows phi, 'g'
// gamma in the Greek face), subscript, the factor it shows and where its pieces stand.
struct FactorLine {
  int row = 0;
  std::string_view label;
  char greek = 'g';
  std::string_view subscript;
  double model::DesignFactors::*factor = nullptr;
  Places places;
};

using F = model::DesignFactors;

constexpr std::string_view kResistanceLabel = "Resistance Factor, ";
constexpr FactorLine kAashto[] = {
    {1, kResistanceLabel, 'f', "s", &F::SHAFTFACTOR1, kResistance},
    {2, kResistanceLabel, 'f', "b", &F::BASEFACTOR1, kResistance},
    {3, kResistanceLabel, 'f', "ug", &F::TENSIONFACTOR1, kResistanceUg},
};

// DA1: the C2 lines show gamma t the C2 total-resistance factor and gamma st the C2 tensile
// factor, as their symbols say.
constexpr std::string_view kC1 = "Partial Factor (DA1 C1), ", kC2 = "Partial Factor (DA1 C2), ";
constexpr FactorLine kDa1[] = {
    {1, kC1, 'g', "s", &F::SHAFTFACTOR1, kPartialDa1},   {2, kC1, 'g', "b", &F::BASEFACTOR1, kPartialDa1},
    {3, kC1, 'g', "t", &F::TOTALFACTOR1, kPartialDa1},   {4, kC1, 'g', "st", &F::TENSIONFACTOR1, kPartialDa1},
    {6, kC2, 'g', "s", &F::SHAFTFACTOR2, kPartialDa1},   {7, kC2, 'g', "b", &F::BASEFACTOR2, kPartialDa1},
    {8, kC2, 'g', "t", &F::TOTALFACTOR2, kPartialDa1},   {9, kC2, 'g', "st", &F::TENSIONFACTOR2, kPartialDa1},
    {10, "Model Factor, ", 'g', "Rd", &F::MODELFACTOR, kModelDa1},
};

constexpr std::string_view kPartialLabel = "Partial Factor, ";
constexpr FactorLine kEurocode[] = {
    {1, kPartialLabel, 'g', "s", &F::SHAFTFACTOR1, kPartial},   {2, kPartialLabel, 'g', "b", &F::BASEFACTOR1, kPartial},
    {3, kPartialLabel, 'g', "t", &F::TOTALFACTOR1, kPartial},   {4, kPartialLabel, 'g', "st", &F::TENSIONFACTOR1, kPartial},
    {5, "Model Factor, ", 'g', "Rd", &F::MODELFACTOR, kModel},
};

constexpr std::string_view kReductionLabel = "Geotechnical Reduction Factor, ";
constexpr FactorLine kAs2159[] = {
    {1, kReductionLabel, 'f', "gc", &F::SHAFTFACTOR1, kReduction},
    {2, kReductionLabel, 'f', "gt", &F::TENSIONFACTOR1, kReduction},
};

float row_y(int row) { return 0.5f - static_cast<float>(row) * kRow; }

// The advance of a text in the font in force, in user units along x, as the text's drawing
// moves the current point.
float advance(std::string_view text) {
  const graphics::TextState& t = graphics::text_state();
  float left = 0.0f, right = 0.0f, unused = 0.0f;
  graphics::GrUserToDevice(0.0f, 0.0f, left, unused);
  graphics::GrUserToDevice(1.0f, 0.0f, right, unused);
  if (right == left) return 0.0f;
  const float cells = t.spacingMode == 0 ? static_cast<float>(text.size()) : graphics::GrTextWidth(text, 0);
  return cells * t.characterWidth * graphics::state().rotatedViewWidth / (right - left);
}

// The pieces of a factor line: label, Greek letter, subscript, then " = " and the value.
struct LinePieces {
  std::string_view label;
  std::string_view greek;
  std::string_view subscript;
  std::string value;
};

LinePieces pieces_of(const model::DesignFactors& factors, const FactorLine& line) {
  return {line.label, std::string_view(&line.greek, 1), line.subscript,
          " = " + number_text(factors.*line.factor, "(F10.2)")};
}

// Where each piece after the label stands, and where the line ends (user units). In the status
// font a piece keeps its place, or stands further right where the piece before it ends past that
// place (the desktop's font is wider than the one the places were laid out for); in the
// stretched face the pieces follow one another.
struct LinePlaces {
  float greek = 0.0f, subscript = 0.0f, value = 0.0f, end = 0.0f;
};

LinePlaces line_places(const ColumnFonts& fonts, float x0, const FactorLine& line, const LinePieces& p) {
  const float scale = fonts.stretched ? 0.0f : fonts.k / 10.0f;
  LinePlaces at;
  fonts.text(0);
  const float label_end = x0 + advance(p.label);
  fonts.greek();
  at.greek = std::max(x0 + line.places.greek * scale, label_end);
  const float greek_end = at.greek + advance(p.greek);
  fonts.subscript(p.subscript == "Rd");
  at.subscript = std::max(x0 + line.places.subscript * scale, greek_end);
  const float subscript_end = at.subscript + advance(p.subscript);
  fonts.text(0);
  at.value = std::max(x0 + line.places.value * scale, subscript_end);
  at.end = at.value + advance(p.value);
  return at;
}

// The farthest end of the lines in the fonts.
float lines_end(const model::DesignFactors& factors, const ColumnFonts& fonts, float x0,
                std::span<const FactorLine> lines) {
  float end = x0;
  for (const FactorLine& line : lines) end = std::max(end, line_places(fonts, x0, line, pieces_of(factors, line)).end);
  return end;
}

// The fonts for texts from x0 whose farthest end `end` gives in the fonts asked about: the
// status font where they end within the page area, else the stretched face, narrowed until they
// end there.
template <class End>
ColumnFonts fitted_fonts(const ColumnFonts& column, float x0, const End& end_in) {
  const graphics::GraphicsState& g = graphics::state();
  const float right = std::max(g.userX1, g.userX2);
  ColumnFonts fonts = column;
  float end = end_in(fonts);
  if (end <= right) return fonts;
  fonts.stretched = true;
  end = end_in(fonts);
  // A few rounds: the fonts' widths are whole pixels, so the narrowing is not exactly linear.
  for (int round = 0; round < 8 && end > right && end > x0; ++round) {
    fonts.narrow = std::max(0.05f, fonts.narrow * (right - x0) / (end - x0) * (round < 2 ? 1.0f : 0.97f));
    end = end_in(fonts);
  }
  return fonts;
}

// The fonts of a design code's factor lines, the same for all of them.
ColumnFonts factor_fonts(const model::DesignFactors& factors, const ColumnFonts& column, float x0,
                         std::span<const FactorLine> lines) {
  return fitted_fonts(column, x0, [&](const ColumnFonts& fonts) { return lines_end(factors, fonts, x0, lines); });
}

// Under the screen's least text size the column's lines flow: each at its own place, or lower
// where the line above it would cross it; where that runs past the page area's foot, the column
// is set again closed up, each line right below the one before and a blank half line before a
// block. Elsewhere every line keeps its place.
struct Flow {
  bool on = page_text_floor() > 0;
  bool draw = true;      // false: the lines are placed, not drawn
  bool closed = false;   // closed up: the lines' own places are not kept
  float last = 0.0f, last_height = 0.0f;  // the line placed last and its height (user units)
  // The place of a line `height` high that the column sets at y.
  float place(float y, float height) {
    if (!on) return y;
    if (last_height > 0.0f) {
      const float below = last - 0.5f * (last_height + height);
      y = closed ? below : std::min(y, below);
    }
    last = y;
    last_height = height;
    return y;
  }
  // The same for a line in the font in force.
  float place(float y) { return place(y, graphics::text_state().characterHeight); }
  // A blank half line before a block, closed up.
  void block() {
    if (closed) last -= 0.5f * last_height;
  }
  [[nodiscard]] float foot() const { return last - 0.5f * last_height; }
  void text(float x, float y, std::string_view t) const {
    if (draw) graphics::TextOutput(x, y, t);
  }
  // A piece after the one drawn before it on its line: flowing, at its place or further right
  // where the screen drew the piece before it wider.
  void after(float x, float y, std::string_view t) const {
    if (!draw) return;
    if (on) {
      graphics::text_after(x, y, t);
    } else {
      graphics::TextOutput(x, y, t);
    }
  }
};

// The right edge of the page area (user units).
float area_right() {
  const graphics::GraphicsState& g = graphics::state();
  return std::max(g.userX1, g.userX2);
}

// One line of the column drawn whole at x0 in the column's font of the style, fitted to the page
// area as the factor lines are.
void column_line(const ColumnFonts& column, int style, float x0, float y, std::string_view text, const Flow& flow) {
  const ColumnFonts fonts = fitted_fonts(column, x0, [&](const ColumnFonts& f) {
    f.text(style);
    return x0 + advance(text);
  });
  fonts.text(style);
  flow.text(x0, y, text);
}

// A text of the column at x0 from y down: one line, or under the least text size the lines it
// wraps into within the page area.
void column_text(const ColumnFonts& column, int style, float x0, float y, std::string_view text, Flow& flow) {
  column.text(style);
  const std::vector<std::string> lines =
      flow.on ? wrapped_lines(text, area_right() - x0) : std::vector<std::string>{std::string(text)};
  for (const std::string& line : lines) {
    column.text(style);
    y = flow.place(y);
    column_line(column, style, x0, y, line, flow);
    y -= graphics::text_state().characterHeight;
  }
}

// Label, Greek letter raised a little, subscript lowered, then " = " and the value. Under the
// least text size a line too wide for the page area sets its label's lines first and the symbol
// with its value on a line of its own.
void factor_line(const model::DesignFactors& factors, const ColumnFonts& fonts, const ColumnFonts& column, float x0,
                 const FactorLine& line, Flow& flow) {
  const float scale = fonts.k / 10.0f;
  const bool rd = line.subscript == "Rd";
  const float drop = rd ? 0.25f : line.greek == 'f' ? 0.1f : 0.15f;
  const LinePieces pieces = pieces_of(factors, line);
  float y = row_y(line.row);
  FactorLine placed = line;
  std::string last_label;
  if (flow.on && line_places(column, x0, line, pieces).end > area_right()) {
    // The label's lines but the last, then the last followed by the symbol and value where they
    // fit after it, else on a line of their own.
    column.text(0);
    std::vector<std::string> label = wrapped_lines(trimmed_both(pieces.label), area_right() - x0);
    last_label = label.back() + " ";
    label.pop_back();
    placed.places = Places{};
    placed.label = last_label;
    if (line_places(column, x0, placed, pieces_of(factors, placed)).end > area_right()) {
      label.push_back(last_label);
      placed.label = {};
    }
    for (const std::string& part : label) {
      column.text(0);
      y = flow.place(y);
      column_line(column, 0, x0, y, part, flow);
      y -= graphics::text_state().characterHeight;
    }
  }
  const LinePieces shown = pieces_of(factors, placed);
  const ColumnFonts& drawn = flow.on ? column : fonts;
  const LinePlaces at = line_places(drawn, x0, placed, shown);
  drawn.text(0);
  // The raised letter and the lowered subscript reach past the line.
  y = flow.place(y, graphics::text_state().characterHeight + 2.0f * 0.25f * kRow * scale);
  if (!shown.label.empty()) flow.text(x0, y, shown.label);
  drawn.greek();
  if (shown.label.empty()) {
    flow.text(at.greek, y + 0.15f * kRow * scale, shown.greek);
  } else {
    flow.after(at.greek, y + 0.15f * kRow * scale, shown.greek);
  }
  drawn.subscript(rd);
  flow.after(at.subscript, y - drop * kRow * scale, shown.subscript);
  drawn.text(0);
  flow.after(at.value, y, shown.value);
}

// The design code's name line and its factor lines.
void design_code(const model::ProjectModel& project, const ColumnFonts& fonts, float x0, Flow& flow) {
  const model::DesignFactors& f = project.DESIGNFACTORS;
  const std::int32_t standard = results_values::drawn_standard(f);
  std::string_view name;
  std::span<const FactorLine> lines;
  switch (standard) {
    case 1: name = "Working Load Design Method"; break;
    case 2: name = "AASHTO", lines = kAashto; break;
    case 3: name = "Eurocode 7 - UK Annex (DA1)", lines = kDa1; break;
    case 4: name = "Design Code: Eurocode 7 (Others)", lines = kEurocode; break;
    case 5: name = "Design Code: AS 2159 - 2009", lines = kAs2159; break;
    case 6: name = "Design Code: Eurocode 7 Singapore Annex", lines = kEurocode; break;
    case 7: name = "Design Code: Eurocode 7 Malaysia Annex", lines = kEurocode; break;
    default: return;
  }
  graphics::IGrColourN(0);
  column_text(fonts, 0, x0, 0.5f + kRow, name, flow);
  if (standard == 1) {
    // Working load design writes each factor line as one text.
    const std::pair<std::string_view, double> safety[] = {{"Partial Safety Factor, Fs = ", f.SHAFTFACTOR1},
                                                          {"Partial Safety Factor, Fb = ", f.BASEFACTOR1},
                                                          {"Partial Safety Factor, Ft = ", f.TOTALFACTOR1},
                                                          {"Partial Safety Factor, Fst = ", f.TENSIONFACTOR1}};
    for (int j = 1; j <= 4; ++j) {
      const auto& [label, value] = safety[j - 1];
      column_text(fonts, 0, x0, row_y(j), std::string(label) + number_text(value, "(F10.2)"), flow);
    }
    return;
  }
  const ColumnFonts factor = factor_fonts(f, fonts, x0, lines);
  for (const FactorLine& line : lines) factor_line(f, factor, fonts, x0, line, flow);
}

}  // namespace

void draw_legend_column(const model::ProjectModel& project, const CurveStyles& styles, int ncurves,
                        const ResultsDisplay& display) {
  const ColumnFonts fonts{static_cast<float>(display.textScale)};
  const float x0 = static_cast<float>(display.chartCount) / static_cast<float>(display.chartCount + 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(0);

  const auto column = [&](Flow& flow) {
    column_text(fonts, 1, x0, 0.965f, "Pile ID", flow);
    fonts.text(0);
    const int entries = std::min(ncurves, kLegendEntries);
    for (int n = 1; n <= entries; ++n) {
      const std::size_t i = static_cast<std::size_t>(n - 1);
      const std::string_view name = i < styles.names.size() ? styles.names[i].trimmed() : std::string_view{};
      float y = flow.place(0.925f - static_cast<float>(n - 1) / 34.0f);
      if (!flow.on) {
        graphics::IPgLegendEntry(n, x0, y, name);
        continue;
      }
      // Flowing, a name that would pass the page area wraps, its lines after the first under it.
      fonts.text(0);
      float cw = 0.0f, ch = 0.0f;
      graphics::LegendCellSize(cw, ch);
      const float name_x = x0 + 2.35f * cw;
      const std::vector<std::string> lines = wrapped_lines(name, area_right() - name_x);
      if (flow.draw) graphics::IPgLegendEntry(n, x0, y, lines.front());
      for (std::size_t k = 1; k < lines.size(); ++k) {
        fonts.text(0);
        y = flow.place(y - graphics::text_state().characterHeight);
        flow.text(name_x, y, lines[k]);
      }
    }
    const auto selected = [&] {
      graphics::IGrColourN(0);
      flow.block();
      column_text(fonts, 1, x0, 0.15f, "Selected Pile ID for Tabulated Results", flow);
      column_text(fonts, 0, x0, 0.11f, section_name(project, display.selectedSection), flow);
    };
    const auto code = [&] {
      graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
      flow.block();
      column_text(fonts, 1, x0, 0.5f + 2.0f * kRow, "Design Code:", flow);
      design_code(project, fonts, x0, flow);
    };
    // Flowing lines are set from the top down.
    if (flow.on) {
      code();
      selected();
    } else {
      selected();
      code();
    }
  };
  Flow flow;
  if (flow.on) {
    Flow placed;
    placed.draw = false;
    column(placed);
    flow.closed = placed.foot() < 0.0f;
  }
  column(flow);
}

}  // namespace results

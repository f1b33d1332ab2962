#include "chart_legend.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/text.h"

namespace results {

namespace {

constexpr float kRow = 1.0f / 34.0f;
constexpr int kLegendEntries = 100;

// The column's fonts, sized by the page's text-size factor k (tenths).
struct ColumnFonts {
  float k = 10.0f;
  void text(int style) const { graphics::WGrTextFont(102, style, 0.000744876f * k, 0.00258438f * k); }
  void greek() const { graphics::WGrTextFont(104, 0, 0.0009621315f * k, 0.0033381574f * k); }
  void subscript(bool rd) const {
    if (rd) {
      graphics::WGrTextFont(102, 0, 0.00055865693f * k, 0.001938285f * k);
    } else {
      graphics::WGrTextFont(102, 0, 0.000682803f * k, 0.0023690152f * k);
    }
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

struct FactorLine {
  std::string_view label;
  char greek = 'g';  // 'f' shows phi, 'g' gamma in the Greek face
  std::string_view subscript;
  double value = 0.0;
  Places places;
};

// Label, Greek letter raised a little, subscript lowered, then " = " and the value. The
// places grow with the text so that the pieces never overlap.
void factor_line(const ColumnFonts& fonts, float x0, float y, const FactorLine& line) {
  const float scale = fonts.k / 10.0f;
  const bool rd = line.subscript == "Rd";
  const float drop = rd ? 0.25f : line.greek == 'f' ? 0.1f : 0.15f;
  fonts.text(0);
  graphics::TextOutput(x0, y, line.label);
  fonts.greek();
  const char greek[1] = {line.greek};
  graphics::TextOutput(x0 + line.places.greek * scale, y + 0.15f * kRow * scale, std::string_view(greek, 1));
  fonts.subscript(rd);
  graphics::TextOutput(x0 + line.places.subscript * scale, y - drop * kRow * scale, line.subscript);
  fonts.text(0);
  graphics::TextOutput(x0 + line.places.value * scale, y, " = " + number_text(line.value, "(F10.2)"));
}

void design_code(const model::ProjectModel& project, const ColumnFonts& fonts, float x0) {
  const model::DesignFactors& f = project.DESIGNFACTORS;
  const auto name = [&](std::string_view text) {
    fonts.text(0);
    graphics::IGrColourN(0);
    graphics::TextOutput(x0, 0.5f + kRow, text);
  };
  const auto row = [](int j) { return 0.5f - static_cast<float>(j) * kRow; };
  switch (f.STANDARD) {
    case 1: {
      name("Working Load Design Method");
      const std::array<std::pair<std::string_view, double>, 4> lines{{
          {"Partial Safety Factor, Fs = ", f.SHAFTFACTOR1},
          {"Partial Safety Factor, Fb = ", f.BASEFACTOR1},
          {"Partial Safety Factor, Ft = ", f.TOTALFACTOR1},
          {"Partial Safety Factor, Fst = ", f.TENSIONFACTOR1},
      }};
      for (std::size_t j = 0; j < lines.size(); ++j) {
        graphics::TextOutput(x0, row(static_cast<int>(j) + 1),
                             std::string(lines[j].first) + number_text(lines[j].second, "(F10.2)"));
      }
      return;
    }
    case 2: {
      name("AASHTO");
      constexpr std::string_view label = "Resistance Factor, ";
      factor_line(fonts, x0, row(1), {label, 'f', "s", f.SHAFTFACTOR1, kResistance});
      factor_line(fonts, x0, row(2), {label, 'f', "b", f.BASEFACTOR1, kResistance});
      factor_line(fonts, x0, row(3), {label, 'f', "ug", f.TENSIONFACTOR1, kResistanceUg});
      return;
    }
    case 3: {
      name("Eurocode 7 - UK Annex (DA1)");
      constexpr std::string_view c1 = "Partial Factor (DA1 C1), ";
      constexpr std::string_view c2 = "Partial Factor (DA1 C2), ";
      factor_line(fonts, x0, row(1), {c1, 'g', "s", f.SHAFTFACTOR1, kPartialDa1});
      factor_line(fonts, x0, row(2), {c1, 'g', "b", f.BASEFACTOR1, kPartialDa1});
      factor_line(fonts, x0, row(3), {c1, 'g', "t", f.TOTALFACTOR1, kPartialDa1});
      factor_line(fonts, x0, row(4), {c1, 'g', "st", f.TENSIONFACTOR1, kPartialDa1});
      factor_line(fonts, x0, row(6), {c2, 'g', "s", f.SHAFTFACTOR2, kPartialDa1});
      factor_line(fonts, x0, row(7), {c2, 'g', "b", f.BASEFACTOR2, kPartialDa1});
      factor_line(fonts, x0, row(8), {c2, 'g', "t", f.TOTALFACTOR2, kPartialDa1});
      factor_line(fonts, x0, row(9), {c2, 'g', "st", f.TENSIONFACTOR2, kPartialDa1});
      factor_line(fonts, x0, row(10), {"Model Factor, ", 'g', "Rd", f.MODELFACTOR, kModelDa1});
      return;
    }
    case 4:
    case 6:
    case 7: {
      name(f.STANDARD == 4   ? "Design Code: Eurocode 7 (Others)"
           : f.STANDARD == 6 ? "Design Code: Eurocode 7 Singapore Annex"
                             : "Design Code: Eurocode 7 Malaysia Annex");
      constexpr std::string_view label = "Partial Factor, ";
      factor_line(fonts, x0, row(1), {label, 'g', "s", f.SHAFTFACTOR1, kPartial});
      factor_line(fonts, x0, row(2), {label, 'g', "b", f.BASEFACTOR1, kPartial});
      factor_line(fonts, x0, row(3), {label, 'g', "t", f.TOTALFACTOR1, kPartial});
      factor_line(fonts, x0, row(4), {label, 'g', "st", f.TENSIONFACTOR1, kPartial});
      factor_line(fonts, x0, row(5), {"Model Factor, ", 'g', "Rd", f.MODELFACTOR, kModel});
      return;
    }
    case 5: {
      name("Design Code: AS 2159 - 2009");
      constexpr std::string_view label = "Geotechnical Reduction Factor, ";
      factor_line(fonts, x0, row(1), {label, 'f', "gc", f.SHAFTFACTOR1, kReduction});
      factor_line(fonts, x0, row(2), {label, 'f', "gt", f.TENSIONFACTOR1, kReduction});
      return;
    }
    default: return;
  }
}

}  // namespace

void draw_legend_column(const model::ProjectModel& project, const CurveStyles& styles, int ncurves,
                        const ResultsDisplay& display) {
  const ColumnFonts fonts{static_cast<float>(display.textScale)};
  const float x0 = static_cast<float>(display.chartCount) / static_cast<float>(display.chartCount + 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(0);

  fonts.text(1);
  graphics::TextOutput(x0, 0.965f, "Pile ID");
  fonts.text(0);
  const int entries = std::min(ncurves, kLegendEntries);
  for (int n = 1; n <= entries; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const std::string_view name = i < styles.names.size() ? styles.names[i].trimmed() : std::string_view{};
    graphics::IPgLegendEntry(n, x0, 0.925f - static_cast<float>(n - 1) / 34.0f, name);
  }

  fonts.text(1);
  graphics::IGrColourN(0);
  graphics::TextOutput(x0, 0.15f, "Selected Pile ID for Tabulated Results");
  fonts.text(0);
  graphics::TextOutput(x0, 0.11f, section_name(project, display.selectedSection));

  fonts.text(1);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::TextOutput(x0, 0.5f + 2.0f * kRow, "Design Code:");
  design_code(project, fonts, x0);
}

}  // namespace results

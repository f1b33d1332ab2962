// The soil layer column of dialog 186: every layer to scale in its material's colour, with its
// number, material name and top level, the water table symbol and, below ground, the depth of
// the water table. All reals are single precision, as the figure always drew them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "figure_target.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "profile/figures.h"
#include "services/number_casts.h"
#include "text_measure.h"

namespace profile {
namespace {

using detail::arial;
using detail::rgb_colour;

struct FontSize {
  float width, height;
};

// The level and name fonts shrink for longer tables; the other texts keep one size.
struct ColumnFonts {
  FontSize level, name;
};

ColumnFonts column_fonts(int layers) {
  if (layers <= 10) return {{0.0374f, 0.0623425f}, {0.034f, 0.056675f}};
  if (layers <= 20) return {{0.034f, 0.056675f}, {0.0306f, 0.0510075f}};
  return {{0.0272f, 0.04534f}, {0.0272f, 0.04534f}};
}

constexpr FontSize kNumberFont{0.0408f, 0.06801f};
constexpr FontSize kBottomLevelFont{0.0374f, 0.0623425f};
constexpr FontSize kWaterDepthFont{0.034f, 0.056675f};

constexpr int kWhite = graphics::RgbValue(255, 255, 255);

bool in_material_range(int index) { return index >= 1 && index <= model::kMaxMaterials; }

// The colour of a layer: its material index limited to the set's count. An index naming no
// slot of the set (also with an empty set) leaves the layer white.
int layer_colour(const model::MaterialSet& set, int material) {
  const int index = std::min(material, set.NUMMATERIALS);
  return in_material_range(index) ? set.MATERIALCOLOUR[index] : kWhite;
}

// The material name at the layer's own index: its first 128 characters without trailing
// blanks; none for an index outside the set's slots.
std::string_view layer_name(const model::MaterialSet& set, int material) {
  if (!in_material_range(material)) return {};
  return services::trimmed(set.MATERIALNAME[material].view().substr(0, 128));
}

void text_font(int style, FontSize size) { arial(style, size.width, size.height); }

// The smallest size a name is drawn at, against its font's.
constexpr float kSmallestName = 0.6f;

// Where the water table's depth stands: halfway down to the water, or the nearest place between
// the ground and the water's mark where no layer's top (a line across the column) runs through
// it; halfway where there is none.
float water_depth_y(float ground, float water_y, float mark, float half, float gap, const std::vector<float>& tops) {
  const float middle = (ground + water_y) / 2.0f;
  const float low = water_y + mark + half + gap;
  const float high = ground - half - gap;
  const auto clear = [&](float y) {
    return std::none_of(tops.begin(), tops.end(), [&](float top) { return std::fabs(y - top) < half + gap; });
  };
  if (clear(middle) || low > high) return middle;
  const float step = half / 4.0f;
  for (float d = step; d <= high - low + step; d += step) {
    for (const float y : {middle - d, middle + d})
      if (y >= low && y <= high && clear(y)) return y;
  }
  return middle;
}

// A real in "(F10.2)", trimmed, in the current justification of numbers.
void level_text(float x, float y, float value) { graphics::IGrTextReal(x, y, value, "(F10.2)"); }

}  // namespace

void DRAWLAYERGEOMETRY(const model::ProjectModel& project) {
  const model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  const int n = std::clamp(layers.NUMLAYERS, 0, model::kMaxLayers);
  float total = 0.0f;
  for (int i = 1; i <= n; ++i) total += services::saturated_float(layers.LAYERTHICKNESS[i]);

  // Degenerate units leave nothing to draw to scale: the cleared field alone.
  const bool to_scale = std::isfinite(total) && total > 0.0f;
  if (!detail::figure_begin(kLayerColumnDialog, kLayerColumnField,
                            to_scale ? -0.525f * total : 0.0f, to_scale ? -0.525f * total : 0.0f,
                            to_scale ? 0.525f * total : 1.0f, to_scale ? 0.525f * total : 1.0f) ||
      !to_scale) {
    return;
  }
  const float t = total;
  const float u = 0.013125f * t;
  const float ground = 0.49875f * t;
  const float elevation = services::saturated_float(layers.GROUNDELEVATION);
  const float water = services::saturated_float(layers.WATERTABLEDEPTH);
  const float water_y = ground - water;
  const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const ColumnFonts fonts = column_fonts(n);

  graphics::IGrLineStyle(0);
  graphics::IGrPenWidth(1);
  rgb_colour(240, 240, 240);
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(-0.6416667f * t, -0.6416667f * t, 0.6416667f * t, 0.6416667f * t);

  // Departure: a layer's name was documented at its middle whatever its thickness and the water
  // table's depth halfway down to the water, so that a thin layer's name printed over the levels
  // of its top and its foot, and the depth over the top of the layer below. Here a name keeps
  // between its layer's two levels (smaller where the layer is thin, left out where it is too
  // thin), and the depth moves up or down off the layer tops it would cross.
  std::vector<float> tops;  // the tops of the layers below the first, lines across the column
  float above = 0.0f;  // thickness of the layers above layer i
  // Departure: a level was documented at its line whatever the level above it, so that a thin
  // layer's two levels printed over each other. Here a level keeps a line's height below the one
  // above it.
  float last_level = std::numeric_limits<float>::infinity();
  float last_height = 0.0f;  // of the level drawn last, measured once drawn
  const auto level_y = [&](float y) {
    y = std::min(y, last_level - last_height);
    last_level = y;
    return y;
  };
  for (int i = 1; i <= n; ++i) {
    const float thickness = services::saturated_float(layers.LAYERTHICKNESS[i]);
    const float top = ground - above;
    const float bottom = top - thickness;
    const float middle = (bottom + top) / 2.0f;
    const int material = layers.LAYERMATERIAL[i];

    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(layer_colour(set, material));
    graphics::IGrFillStyle(4);
    graphics::IGrRectangle(-30.0f * u, bottom, -15.0f * u, top);
    rgb_colour(0, 0, 0);
    graphics::IGrFillStyle(0);
    graphics::IGrRectangle(-30.0f * u, bottom, -15.0f * u, top);

    if (i > 1) tops.push_back(top);
    text_font(1, fonts.level);
    graphics::WGrTextPlacement(1, 0.0f, std::nullopt, 2);
    level_text(-3.0f * u, level_y(top), elevation - above);
    const float level_height = detail::text_height(false);
    last_height = level_height;
    graphics::IGrSegment(-15.0f * u, top, -10.0f * u, top);

    text_font(1, kNumberFont);
    graphics::WGrTextPlacement(std::nullopt, 0.0f, std::nullopt, 0);
    graphics::IGrTextInteger(-35.0f * u, middle, i, 2);

    rgb_colour(0, 0, 128);
    const std::string_view name = layer_name(set, material);
    if (!name.empty()) {
      text_font(0, fonts.name);
      // Between the levels at the layer's top and foot, each half a level's height across its line.
      const float room = thickness - level_height - 0.5f * u;
      const float height = level_height * fonts.name.height / fonts.level.height;
      const float scale = height > 0.0f ? std::min(1.0f, room / height) : 0.0f;
      if (scale >= kSmallestName) {
        if (scale < 1.0f) text_font(0, {fonts.name.width * scale, fonts.name.height * scale});
        detail::text_at(-13.0f * u, middle, name, 0);
      }
    }
    above += thickness;
  }

  rgb_colour(0, 0, 128);
  graphics::IGrSegment(-15.0f * u, ground - t, -10.0f * u, ground - t);
  rgb_colour(0, 0, 0);
  text_font(1, kBottomLevelFont);
  graphics::WGrTextPlacement(1, 0.0f, std::nullopt, 2);
  level_text(-3.0f * u, level_y(ground - t), elevation - t);
  const float bottom_level_height = detail::text_height(false);

  rgb_colour(0, 107, 215);
  graphics::IGrSegment(-30.0f * u, water_y, -15.0f * u, water_y);
  graphics::IGrSegment(-25.0f * u, water_y - 0.5f * u, -15.0f * u, water_y - 0.5f * u);
  graphics::IGrSegment(-23.0f * u, water_y - u, -17.0f * u, water_y - u);
  graphics::IGrSegment(-21.0f * u, water_y - 1.5f * u, -19.0f * u, water_y - 1.5f * u);
  graphics::IGrFillStyle(0);
  graphics::IGrTriangle(-20.0f * u, water_y, -22.0f * u, water_y + 1.5f * u, -18.0f * u,
                        water_y + 1.5f * u);

  if (water > 0.0f) {
    rgb_colour(191, 0, 191);
    graphics::IGrSegment(-25.0f * u, ground, -25.0f * u, water_y);
    rgb_colour(159, 0, 0);
    for (const float y : {ground, water_y}) {
      graphics::IGrPenMove(-25.0f * u, y);
      graphics::IGrDrawToRel(u, u);
      graphics::IGrPenMove(-25.0f * u, y);
      graphics::IGrDrawToRel(-u, -u);
    }
    text_font(1, kWaterDepthFont);
    // Departure: the depth was documented at the column's right border, so that it ran onto the
    // border; here it ends a little inside it.
    graphics::WGrTextPlacement(2, 0.0f, std::nullopt, 2);
    const float half = 0.5f * bottom_level_height * kWaterDepthFont.height / kBottomLevelFont.height;
    level_text(-15.5f * u, water_depth_y(ground, water_y, 1.5f * u, half, 0.25f * u, tops), water);
  }
}

}  // namespace profile

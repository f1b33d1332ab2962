/*
 * Turns a click at elevation y into a code in `layer`: -1 on the pile, 1 and up for a soil layer
 * counted from the ground down, 0 for neither. The pile is tested first because its rectangle
 * overlaps the layers'.
 */
#include <algorithm>
#include <array>

#include "graphics/geometry.h"
#include "input/soil_lookups.h"

namespace input {
namespace {

// The rectangle x0..x1 by y0..y1, closed, as PointInPolygon takes it.
bool in_band(float x0, float x1, double y0, double y1, float x, float y) {
  const std::array<float, 5> xs{x0, x1, x1, x0, x0};
  const auto top = static_cast<float>(y0);
  const auto bottom = static_cast<float>(y1);
  const std::array<float, 5> ys{top, top, bottom, bottom, top};
  return graphics::PointInPolygon(xs, ys, 5, x, y);
}

}  // namespace

void SOILLAYERNUMBERFROMCLICK(const model::ProjectModel& project, float x, float y, std::int32_t& layer) {
  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  const model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  const double ground = layers.GROUNDELEVATION;
  const double head = options.PILEHEADDEPTH;
  const double length = options.MAXPILELENGTH;
  if (in_band(-0.625F, 0.625F, ground - head, ground - length - head, x, y)) {
    layer = -1;
    return;
  }
  const int count = std::clamp<int>(layers.NUMLAYERS, 0, model::kMaxLayers);
  double depth = head;
  for (int i = 1; i <= count; ++i) depth += layers.LAYERTHICKNESS[i];
  // The last layer is drawn down to this depth: with head 0, length 20 and thicknesses 5 and 10,
  // depth goes from 15 to 30, so layer 2 spans 5 to 30 below ground.
  depth = std::max(depth, 1.5 * length);
  double top = ground;
  for (int i = 1; i <= count; ++i) {
    const double bottom = i == count ? ground - depth : top - layers.LAYERTHICKNESS[i];
    // On a shared boundary the upper layer wins, being tested first.
    if (in_band(-42.5F, 45.0F, top, bottom, x, y)) {
      layer = i;
      return;
    }
    top = bottom;
  }
  layer = 0;
}

}  // namespace input

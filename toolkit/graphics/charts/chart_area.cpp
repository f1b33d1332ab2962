// The save around chart drawing that, with option P, narrows the graphics area to the chart
// area so that lines and markers are clipped to it.

#include <algorithm>
#include <utility>

#include "graphics/charts.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "layer_state.h"

namespace graphics {
namespace {

detail::AreaSave& area_save() { return detail::chart_layer_state().area; }

}  // namespace

bool ChartAreaAsGraphicsArea(float x1, float y1, float x2, float y2) {
  GraphicsState& g = state();
  // A chart area given right to left or top to bottom covers the same rectangle; an empty
  // one has nothing to narrow to.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!(x1 < x2) || !(y1 < y2)) return false;
  const float ax1 = g.areaX1, ay1 = g.areaY1;
  const float aw = g.areaX2 - g.areaX1, ah = g.areaY2 - g.areaY1;
  const float ux1 = g.userX1, uy1 = g.userY1, uw = g.userX2 - g.userX1, uh = g.userY2 - g.userY1;
  if (!(aw > 0.0f) || !(ah > 0.0f)) return false;
  // The old user coordinates of the new area's edges: target x edges are user x for
  // rotations 0 and 180 and user y for 90 and 270, read backwards where the rotation turns
  // the axis round.
  const auto ahead = [](float f, float lo, float span) { return (f - lo) / span; };
  const auto back = [](float f, float lo, float span) { return (lo + span - f) / span; };
  float fx1 = 0.0f, fx2 = 0.0f, fy1 = 0.0f, fy2 = 0.0f;  // fractions of the user ranges
  switch (g.rotation) {
    case 90:
      fx1 = ahead(y1, ay1, ah), fx2 = ahead(y2, ay1, ah);
      fy1 = back(x2, ax1, aw), fy2 = back(x1, ax1, aw);
      break;
    case 180:
      fx1 = back(x2, ax1, aw), fx2 = back(x1, ax1, aw);
      fy1 = back(y2, ay1, ah), fy2 = back(y1, ay1, ah);
      break;
    case 270:
      fx1 = back(y2, ay1, ah), fx2 = back(y1, ay1, ah);
      fy1 = ahead(x1, ax1, aw), fy2 = ahead(x2, ax1, aw);
      break;
    default:
      fx1 = ahead(x1, ax1, aw), fx2 = ahead(x2, ax1, aw);
      fy1 = ahead(y1, ay1, ah), fy2 = ahead(y2, ay1, ah);
      break;
  }
  // The sizing values stay those of the old area and units, so text and markers keep their
  // size on the target.
  const int temporary = g.temporaryUnits;
  g.temporaryUnits = 1;
  IGrArea(x1, y1, x2, y2);
  IGrUnits(ux1 + fx1 * uw, uy1 + fy1 * uh, ux1 + fx2 * uw, uy1 + fy2 * uh);
  g.temporaryUnits = temporary;
  return true;
}

void ChartAreaSaveRestore(int code) {
  ChartState& c = chart_state();
  GraphicsState& g = state();
  TextState& t = text_state();
  detail::AreaSave& s = area_save();
  if (code % 2 != 0) {
    s.area = c.savesArea != 0;
    if (s.area) {
      s.ax1 = g.areaX1, s.ay1 = g.areaY1, s.ax2 = g.areaX2, s.ay2 = g.areaY2;
      s.ux1 = g.userX1, s.uy1 = g.userY1, s.ux2 = g.userX2, s.uy2 = g.userY2;
      s.cx1 = c.areaX1, s.cy1 = c.areaY1, s.cx2 = c.areaX2, s.cy2 = c.areaY2;
      s.temporaryUnits = g.temporaryUnits;
      const float aw = g.areaX2 - g.areaX1, ah = g.areaY2 - g.areaY1;
      const float x1 = g.areaX1, y1 = g.areaY1;
      float nx1 = 0.0f, nx2 = 0.0f, ny1 = 0.0f, ny2 = 0.0f;
      switch (g.rotation) {
        case 90:
          nx1 = x1 + (1.0f - c.areaY2) * aw, nx2 = x1 + (1.0f - c.areaY1) * aw;
          ny1 = y1 + c.areaX1 * ah, ny2 = y1 + c.areaX2 * ah;
          break;
        case 180:
          nx1 = x1 + (1.0f - c.areaX2) * aw, nx2 = x1 + (1.0f - c.areaX1) * aw;
          ny1 = y1 + (1.0f - c.areaY2) * ah, ny2 = y1 + (1.0f - c.areaY1) * ah;
          break;
        case 270:
          nx1 = x1 + c.areaY1 * aw, nx2 = x1 + c.areaY2 * aw;
          ny1 = y1 + (1.0f - c.areaX2) * ah, ny2 = y1 + (1.0f - c.areaX1) * ah;
          break;
        default:
          nx1 = x1 + c.areaX1 * aw, nx2 = x1 + c.areaX2 * aw;
          ny1 = y1 + c.areaY1 * ah, ny2 = y1 + c.areaY2 * ah;
          break;
      }
      s.area = ChartAreaAsGraphicsArea(nx1, ny1, nx2, ny2);
    }
    if (s.area) {
      // Until the restore the sizes stay those of the kept area. The chart area now fills
      // the graphics area, mirrored where it was given mirrored.
      g.temporaryUnits = 1;
      c.areaX1 = s.cx1 <= s.cx2 ? 0.0f : 1.0f;
      c.areaX2 = 1.0f - c.areaX1;
      c.areaY1 = s.cy1 <= s.cy2 ? 0.0f : 1.0f;
      c.areaY2 = 1.0f - c.areaY1;
    }
    GrStyleSaveRestore(1);
    s.outline = g.fillOutline;
    s.justification = t.justification;
    s.slant = t.slant;
  } else {
    if (s.area) {
      g.temporaryUnits = s.temporaryUnits;
      IGrArea(s.ax1, s.ay1, s.ax2, s.ay2);
      IGrUnits(s.ux1, s.uy1, s.ux2, s.uy2);
      c.areaX1 = s.cx1, c.areaY1 = s.cy1, c.areaX2 = s.cx2, c.areaY2 = s.cy2;
      s.area = false;
    }
    GrStyleSaveRestore(0);
    g.fillOutline = s.outline;
    WGrTextPlacement(s.justification);
    t.slant = s.slant;
  }
}

}  // namespace graphics

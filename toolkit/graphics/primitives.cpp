// Lines, curves and shapes; the line, polyline and polygon senders.

#include "graphics/primitives.h"

namespace graphics {

void IGrPenMove(float, float) {}
void IGrDrawTo(float, float) {}
void IGrDrawToRel(float, float) {}
void IGrSegment(float, float, float, float) {}
void IGrPolylineDraw(const float*, const float*, int) {}
void IGrSmoothCurve(const float*, const float*, int, std::optional<int>) {}
void IGrDot(float, float) {}
void IGrRectangle(float, float, float, float) {}
void IGrTriangle(float, float, float, float, float, float) {}
void IGrTriangleRel(float, float, float, float) {}
void IGrCircle(float, float, float) {}
void IGrArc(float, float, float, float, float, std::optional<float>, std::optional<float>,
            std::optional<int>) {}
void IGrArcRel(float, float, float, std::optional<float>, std::optional<float>,
               std::optional<int>) {}
void IGrPolygonSimple(const float*, const float*, int) {}
void IGrPolygonFilled(const float*, const float*, int) {}
void GrLine(float, float, float, float, int) {}
void GrPolyline(int, const float*, const float*, int, int) {}
void GrPolygonFill(const float*, const float*, int, int) {}
float GrTextWidth(std::string_view text, std::optional<int>) {
  return static_cast<float>(text.size());
}
void routine_name_set(std::string_view) {}

}  // namespace graphics

// Back ends of the curved and polygonal primitives.

#include "graphics/shapes.h"

namespace graphics {

void GrEllipseDraw(float, float, float, float, float) {}
void GrArcDraw(float, float, float, float, float, float, float, int) {}
void GrRectangleDraw(float, float, float, float, bool) {}
void GrTriangleDraw(float, float, float, float, float, float) {}
void GrPolygonSimpleFill(const float*, const float*, int, int*, int& triangleCount) {
  triangleCount = 0;
}
void SmoothCurvePoints(const float*, const float*, int, float*, float*, std::optional<int>) {}
void GrPolygonPointsFill(int, const float*, const float*, int) {}
void EllipsePoint(float xc, float yc, float, float, float, float, float& px, float& py) {
  px = xc;
  py = yc;
}
float EllipseAngle(float angle, float, float) { return angle; }

}  // namespace graphics

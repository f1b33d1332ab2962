#pragma once
// Back ends of the curved and polygonal primitives, and their geometric helpers. Inputs in
// user units; errors under the routine name of the graphics state.

#include <optional>

namespace graphics {

void GrEllipseDraw(float x, float y, float r, float ratio, float rotation);
void GrArcDraw(float x, float y, float r, float start, float sweep, float ratio, float rotation,
               int mode);
void GrRectangleDraw(float x1, float y1, float x2, float y2, bool report);
void GrTriangleDraw(float x1, float y1, float x2, float y2, float x3, float y3);
// triangles: 3 (n - 2) entries of 1-based vertex numbers; error 28 when none is complete.
void GrPolygonSimpleFill(const float* x, const float* y, int n, int* triangles,
                         int& triangleCount);
// m points (default 10 n) of a smooth curve through the n >= 3 points.
void SmoothCurvePoints(const float* x, const float* y, int n, float* xs, float* ys,
                       std::optional<int> m = std::nullopt);
void GrPolygonPointsFill(int pass, const float* xs, const float* ys, int n);
void EllipsePoint(float xc, float yc, float angle, float rotation, float a, float b, float& px,
                  float& py);
[[nodiscard]] float EllipseAngle(float angle, float a, float b);

}  // namespace graphics

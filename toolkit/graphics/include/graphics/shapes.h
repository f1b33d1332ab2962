#pragma once
// Curved and polygonal primitives: the geometric helpers (ellipse points, arc angles, the
// smooth curve blend, the triangulation of simple polygons) and the shape back ends that
// send them to the drivers.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace graphics {

// Shape back ends, inputs in user units; errors under the routine name of the graphics state.
void GrEllipseDraw(float x, float y, float r, float ratio, float rotation);
void GrArcDraw(float x, float y, float r, float start, float sweep, float ratio, float rotation,
               int mode);
void GrRectangleDraw(float x1, float y1, float x2, float y2, bool report);
void GrTriangleDraw(float x1, float y1, float x2, float y2, float x3, float y3);
// Sends n device points as a filled polygon (operation 15) to the pass's device.
void GrPolygonPointsFill(int pass, const float* xs, const float* ys, int n);

// Parameter angle of an ellipse with semi-axes a and b for a polar angle on the circle.
[[nodiscard]] float EllipseAngle(float angle, float a, float b);

// Point of the ellipse with centre (xc, yc), semi-axes a (first axis) and b, at the polar
// angle (radians from the first axis), the first axis turned by rotation radians.
void EllipsePoint(float xc, float yc, float angle, float rotation, float a, float b, float& px,
                  float& py);

// Red, green and blue of red + 256 green + 65536 blue; each output may be absent.
void ColourUnpack(int colour, int* red, int* green, int* blue);

// Start and end angles in radians of an arc given in degrees (remainders keep the sign).
void ArcAngles(float start, float sweep, float& a1, float& a2);

// Quadratic Bezier value from values[i] to values[i + 2] with control c; i is 1-based.
[[nodiscard]] float QuadraticBlend(std::span<const float> values, float control, int i, float t);

// m points (default 10 n) of a smooth curve through the n points; nothing for n < 3. The
// outputs must hold m points.
void SmoothCurvePoints(const float* x, const float* y, int n, float* xs, float* ys,
                       std::optional<int> m = std::nullopt);

// Triangulation of a simple polygon by ear clipping: up to n - 2 triples of 1-based vertex
// indices. Returns false when no complete triangulation was found (the triangles of the
// last attempt are left in triangles).
[[nodiscard]] bool triangulate_simple_polygon(std::span<const float> x, std::span<const float> y,
                                              int n, std::vector<int>& triangles);

// The same, reporting error 28 under the routine in progress when it fails. triangles
// needs room for 3 (n - 2) integers; triangleCount receives the number of triples.
void GrPolygonSimpleFill(const float* x, const float* y, int n, int* triangles,
                         int& triangleCount);

// Number of points of a full ellipse of truncated device x radius rx on a device of the
// given width: the angle step is pi / (k + 25) with k = rx * 175 / width.
[[nodiscard]] int curve_step_divisor(float radius_x, int device_width);

// Polar angles of a full ellipse at that step: 0, step, ... while below 2 pi.
void full_ellipse_angles(int divisor, std::vector<float>& angles);

}  // namespace graphics

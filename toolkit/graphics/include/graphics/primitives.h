#pragma once
// Lines, curves and shapes in user units (front ends), and the line, polyline and polygon
// senders in user units or device pixels.

#include <optional>
#include <span>
#include <string_view>

namespace graphics {

void IGrPenMove(float x, float y);
void IGrDrawTo(float x, float y);
void IGrDrawToRel(float dx, float dy);
void IGrSegment(float x1, float y1, float x2, float y2);
// A line from (x1, y1) to (x2, y2) in user units.
struct Segment {
  float x1, y1, x2, y2;
};
// The lines in turn, as IGrSegment draws each: the current point ends at the last one's end.
void IGrSegments(std::span<const Segment> lines);
void IGrPolylineDraw(const float* x, const float* y, int n);
void IGrSmoothCurve(const float* x, const float* y, int n, std::optional<int> m = std::nullopt);
void IGrDot(float x, float y);
void IGrRectangle(float x1, float y1, float x2, float y2);
void IGrTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
void IGrTriangleRel(float dx2, float dy2, float dx3, float dy3);
void IGrCircle(float x, float y, float r);
// Ellipse with centre (x, y), first radius r along the first axis, second radius ratio x r,
// the first axis turned by rotation degrees (none: 0).
void IGrEllipse(float x, float y, float r, float ratio, std::optional<float> rotation = std::nullopt);
void IGrArc(float x, float y, float r, float start, float sweep,
            std::optional<float> ratio = std::nullopt, std::optional<float> rotation = std::nullopt,
            std::optional<int> mode = std::nullopt);
void IGrArcRel(float r, float start, float sweep, std::optional<float> ratio = std::nullopt,
               std::optional<float> rotation = std::nullopt, std::optional<int> mode = std::nullopt);
void IGrPolygonSimple(const float* x, const float* y, int n);
void IGrPolygonFilled(const float* x, const float* y, int n);

// Senders. deviceFlag 0: user units; otherwise device pixels.
void GrLine(float x1, float y1, float x2, float y2, int deviceFlag);
// The lines in user units as GrLine draws each, in one call to the screen driver where operation
// 2 goes to it alone (no hardcopy, no recording, no driver in its place); false, with nothing
// drawn, elsewhere. The parameter block is left as the last GrLine would leave it.
[[nodiscard]] bool GrScreenLines(std::span<const Segment> lines);
// targets: bit value 1 screen, 2 hardcopy.
void GrPolyline(int targets, const float* xs, const float* ys, int n, int deviceFlag);
void GrPolygonFill(const float* xs, const float* ys, int n, int deviceFlag);
// Width of a text in character widths (mode 2: the driver's pixels).
[[nodiscard]] float GrTextWidth(std::string_view text, std::optional<int> mode = std::nullopt);

// Writes a routine's name, blank-padded, as the name back ends report errors under.
void routine_name_set(std::string_view name);

}  // namespace graphics

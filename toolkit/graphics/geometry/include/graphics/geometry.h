#pragma once
// Plane geometry on single precision points, with no window and no state: the distance of a
// point from a segment, the intersection of two segments and the point-in-polygon test.

#include <cstddef>
#include <span>
#include <vector>

namespace graphics {

// Distance of (px, py) from the segment (x1, y1)-(x2, y2); 0 when the point lies on it.
// infiniteLine != 0 measures from the whole line through the two points instead. A segment of
// zero length gives -1 (and NaN for the infinite line).
[[nodiscard]] float PointSegmentDistance(float x1, float y1, float x2, float y2, float px,
                                         float py, int infiniteLine);

// Intersection of the lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4). code 0: the lines
// coincide; 1: parallel (xi = yi = 0 for both); otherwise 2, plus 1 when the intersection lies
// on the first segment, plus 2 when it lies on the second, each within a relative tolerance of
// 1e-7. The lines count as parallel when the difference of the cross products is at most a
// millionth of their mean magnitude. Worked in double precision, so that a line through a
// segment's end point meets it (in single precision the rounding alone exceeds the tolerance
// and the point-in-polygon test misjudges points level with a vertex).
void SegmentIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4, float& xi, float& yi, int& code);

// True when (px, py) lies inside the polygon of the first n points of x and y, or on its
// border; false for fewer than 3 points and for a point that is not a number. The polygon may
// be given open or closed (last point equal to the first); n is cut to the shorter array.
[[nodiscard]] bool PointInPolygon(std::span<const float> x, std::span<const float> y, int n,
                                  float px, float py);

// A polygon made ready for many point-in-polygon tests: contains() answers exactly as
// PointInPolygon does for the same points, without redoing what depends on the polygon alone.
class PreparedPolygon {
 public:
  PreparedPolygon(std::span<const float> x, std::span<const float> y, int n);
  [[nodiscard]] bool contains(float px, float py) const;

 private:
  struct Edge {
    float x1, y1, x2, y2;
    float ylo, yhi;
  };
  std::vector<Edge> edges_;    // the polygon's own edges, the closing one included
  std::vector<Edge> reduced_;  // edges of the reduced polygon, those of zero length left out
  std::size_t reduced_points_ = 0;
  float xmin_ = 0.0f, xmax_ = 0.0f, ymin_ = 0.0f, ymax_ = 0.0f;
};

}  // namespace graphics

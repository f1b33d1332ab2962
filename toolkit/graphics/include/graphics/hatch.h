#pragma once
// Software fills: hatching, cross-hatching and line-by-line solid fills of polygons in device
// units, and the pixel scan of vertex-shaded polygons.

#include <span>
#include <vector>

namespace graphics {

// Line spacing of the software fills.
struct HatchSpacingRecord {
  float spacing_x = 0.0f;  // device units between neighbouring lines
  float spacing_y = 0.0f;
  int step_x = 0;  // grid to which line positions are snapped
  int step_y = 0;
  float inset = 0.0f;      // 1 on the screen pass in a non-copy plot mode
  bool alternate = false;  // lines sweep back and forth (hardcopy)
};

// What the spacing depends on, taken from the graphics state by HatchSpacing.
struct HatchSpacingInputs {
  int fill_style = 0;
  int fill_route = 0;
  int plot_mode = 0;
  int device_width = 0;
  int device_height = 0;
  float rotated_max_x = 0.0f;
  float rotated_max_y = 0.0f;
  float hatch_spacing = 100.0f;
};

// Divisors of the device extent for hatch densities 1-5: 2^d 10 + 10 across x and
// 2^(d-1) 10 + 20 across y.
[[nodiscard]] int hatch_divisor_x(int density);
[[nodiscard]] int hatch_divisor_y(int density);

// pass 1 screen, 2 hardcopy.
[[nodiscard]] HatchSpacingRecord hatch_spacing(int pass, int density,
                                               const HatchSpacingInputs& in);

// Sorts keys[lo..hi] (0-based, inclusive) ascending and moves companion along.
void PairedSort(std::span<float> keys, std::span<float> companion, int lo, int hi);

// One straight line in device units.
struct HatchLine {
  float x1, y1, x2, y2;
};

// Rectangle that the drawn lines can meet (the viewport); lines that cannot meet it are
// skipped, which leaves what is visible unchanged.
struct HatchWindow {
  float x1, y1, x2, y2;
};

// The lines of one family in direction 1-4 over the bounding box, restricted to those that
// can meet the window. offset_half: the second family of the two-colour mixture.
void hatch_family(int direction, const HatchSpacingRecord& spacing, float xmin, float ymin,
                  float xmax, float ymax, const HatchWindow& window, bool offset_half,
                  std::vector<HatchLine>& lines);

// The pieces of a line inside the polygon (even-odd pairing of its crossings with the
// edges), in drawing order. reverse: pairs from the far end, drawn backwards. Returns
// whether the line drew anything.
bool hatch_line_pieces(const HatchLine& line, int direction, std::span<const float> xs,
                       std::span<const float> ys, int n, bool reverse,
                       std::vector<HatchLine>& pieces);

// Draws the polygon's fill for the pass with GrLine, by the fill style of the graphics state.
void HatchFill(int pass, const float* xs, const float* ys, float xmin, float ymin, float xmax,
               float ymax, int n);

// ---- vertex-shaded polygons -------------------------------------------------------------

// What the calling driver offers the scan: a pixel write and, optionally, a fill of whole
// gradient triangles.
class ShadedFillSink {
 public:
  virtual ~ShadedFillSink() = default;
  virtual void pixel(int x, int y, int colour) = 0;
  // A run of n pixels along row y from x; by default one pixel() each.
  virtual void row(int x, int y, const int* colours, int n) {
    for (int i = 0; i < n; ++i) pixel(x + i, y, colours[i]);
  }
  // Triangles as 1-based index triples; returns true when every triangle was filled.
  virtual bool triangles(std::span<const int> xs, std::span<const int> ys,
                         std::span<const int> colours, std::span<const int> triangles) {
    (void)xs;
    (void)ys;
    (void)colours;
    (void)triangles;
    return false;
  }
};

// The shaded polygon in pixel positions with its vertex colours; the scan may merge
// vertices (the vectors shrink).
struct ShadedPolygon {
  std::vector<int> x, y, colour;
};

// mode: 2 when the sink fills gradient triangles itself. Limits inclusive.
void PolygonScanFill(ShadedPolygon& polygon, int mode, int xmin, int ymin, int xmax, int ymax,
                     ShadedFillSink& sink);

// One triangle (1-based indices into the polygon) scanned pixel by pixel.
void ShadedTriangleScan(const ShadedPolygon& polygon, const int triangle[3], int xmin, int ymin,
                        int xmax, int ymax, ShadedFillSink& sink);

}  // namespace graphics

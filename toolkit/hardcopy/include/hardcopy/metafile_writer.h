#pragma once
// Windows metafiles written to their published record layouts: plain WMF, placeable WMF (the
// 22-byte header before the WMF) and EMF. A small recorder of drawing steps, each becoming its
// record; coordinates are logical units of the recording (y down), held within the format's
// range (16 bits for WMF, 32 for EMF).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hardcopy/metafile_play.h"

namespace hardcopy {

class MetafileWriter {
 public:
  // width and height: the window extent in logical units (WMF), or the reference-device
  // pixels (EMF); frame in hundredths of a millimetre; the placeable box in units_per_inch.
  MetafileWriter(int kind, int width, int height, int frame_width, int frame_height, std::string_view description = {});

  [[nodiscard]] int kind() const { return kind_; }
  // Pen style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none; colour 0x00bbggrr.
  void pen(int style, int width, int colour);
  // An extended pen: in an EMF its own record (geometric pens with cap, join and dash pattern),
  // in a WMF the nearest plain pen.
  void pen_extended(const MetafilePen& p);
  void brush(int colour);  // -1: hollow
  void line(MetafilePoint a, MetafilePoint b);
  void polyline(std::span<const MetafilePoint> points);
  void polygon(std::span<const MetafilePoint> points);
  void rectangle(int left, int top, int right, int bottom);
  void ellipse(int left, int top, int right, int bottom);
  void pixel(MetafilePoint p, int colour);
  void font(const MetafileFont& f);
  // align: 0 left, 1 centre, 2 right, on the baseline. background -1: transparent.
  void text(MetafilePoint at, std::string_view bytes, int align, int colour, int background);
  void clip(int left, int top, int right, int bottom);
  // Arcs. The current position; an angle arc about the centre (degrees, counter-clockwise on
  // the page) from a line out of the current position; kind 0 arc, 1 pie, 2 chord of the
  // ellipse in the box (right and bottom outside it) between the rays through start and end.
  void move_to(MetafilePoint p);
  void angle_arc(MetafilePoint centre, int radius, float start, float sweep);
  void arc_box(int kind, int left, int top, int right, int bottom, MetafilePoint start, MetafilePoint end);
  // EMF only: the world transform stretching y by ratio about the row centre_y, and back to
  // none; a path begun, its figure closed, ended and filled without outline.
  void world_stretch(double ratio, int centre_y);
  void world_reset();
  void path_begin();
  void path_close_figure();
  void path_end_fill();
  // EMF only: triangles shaded between their vertices' colours (0-based index triples).
  void gradient(std::span<const MetafileVertex> vertices, std::span<const int> triangles);
  // A picture (rows from the top, red + 256 green + 65536 blue) stretched onto the rectangle.
  void image(int left, int top, int width, int height, int source_width, int source_height, std::span<const std::int32_t> rgb);
  // The finished metafile: EOF record added, header sizes filled in. placeable_box: right and
  // bottom of the placeable header in units_per_inch (kind 1 only).
  [[nodiscard]] std::vector<std::uint8_t> finish(int placeable_right = 0, int placeable_bottom = 0, int units_per_inch = 1000);

 private:
  void record(std::uint32_t emf_type, std::uint16_t wmf_function, const std::vector<std::uint8_t>& params);
  int object_slot();
  void select_new(int& current, int created);

  int kind_;
  int width_, height_, frame_width_, frame_height_;
  std::u16string description_;
  std::vector<std::uint8_t> body_;
  int records_ = 0;
  std::uint32_t max_record_words_ = 0;
  std::vector<bool> slots_;
  int pen_ = -1, brush_ = -1, font_ = -1;
  int bounds_left_ = 0, bounds_top_ = 0, bounds_right_ = -1, bounds_bottom_ = -1;
  void widen(int x, int y);
};

// The pen style of a line type: 0 solid, 1 dotted, 2 and 6 dashed, 3 and 5 dash-dot, 4 and 7
// dash-dot-dot.
[[nodiscard]] int MetafilePenStyle(int line_type);
// A solid line's end moves one pixel on when the last segment is vertical, horizontal or
// exactly diagonal, so that the end pixel is drawn; a closed polyline keeps its end.
void MetafileSolidEnd(std::vector<MetafilePoint>& pts);
// A WMF coordinate held within 16 bits, an EMF one within 32.
[[nodiscard]] int MetafileCoordinate(double value, int kind);

}  // namespace hardcopy

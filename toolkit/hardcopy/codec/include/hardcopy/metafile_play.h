#pragma once
// Windows metafiles read back: EMF, WMF and placeable WMF records walked within their sizes
// and the buffer, each drawing record handed to a sink in the metafile's logical units (y
// down). Records the player does not know are skipped by their size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hardcopy {

inline constexpr int kMetafileWmf = 0;
inline constexpr int kMetafilePlaceable = 1;
inline constexpr int kMetafileEmf = 2;

struct MetafilePoint {
  int x = 0, y = 0;
};

struct MetafileFont {
  int height = 0, width = 0, escapement = 0, weight = 400;
  bool italic = false, underline = false;
  int charset = 0, pitch_family = 0;
  std::string face;
};

// A pen of the extended kind: a geometric pen carries its end cap and join and, for the user
// style (7), its dash pattern (dash, gap, ... in logical units).
struct MetafilePen {
  int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 7 user pattern
  int width = 1, colour = 0;
  bool geometric = false;
  int cap = 0;   // 0 round, 1 square, 2 flat
  int join = 0;  // 0 round, 1 bevel, 2 miter
  std::vector<int> dashes;
};

// A vertex of a gradient triangle: its position and colour (0x00bbggrr).
struct MetafileVertex {
  int x = 0, y = 0, colour = 0;
};

// What a played metafile draws. Colours are 0x00bbggrr; a brush of -1 is hollow, a pen of
// style 5 draws nothing.
class MetafileSink {
 public:
  virtual ~MetafileSink() = default;
  virtual void pen(int style, int width, int colour) = 0;
  // Sinks without dash patterns take the pen's nearest plain style.
  virtual void pen_extended(const MetafilePen& p) { pen(p.style == 7 ? 1 : p.style, p.width, p.colour); }
  virtual void brush(int colour) = 0;
  virtual void font(const MetafileFont& font) = 0;
  virtual void line(MetafilePoint a, MetafilePoint b) = 0;
  virtual void polyline(std::span<const MetafilePoint> points) = 0;
  virtual void polygon(std::span<const MetafilePoint> points) = 0;
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  virtual void ellipse(int left, int top, int right, int bottom) = 0;
  virtual void pixel(MetafilePoint p, int colour) = 0;
  // align: 0 left, 1 centre, 2 right; background -1 transparent.
  virtual void text(MetafilePoint at, std::string_view bytes, int align, int colour, int background) = 0;
  virtual void clip(int left, int top, int right, int bottom) = 0;
  // A picture (rows from the top, red + 256 green + 65536 blue) stretched onto the rectangle;
  // sinks without pictures skip it.
  virtual void image(int left, int top, int width, int height, int source_width, int source_height,
                     std::span<const std::int32_t> rgb) {
    (void)left, (void)top, (void)width, (void)height, (void)source_width, (void)source_height, (void)rgb;
  }
  // Triangles shaded between their vertices' colours; triangles holds 0-based index triples.
  // Sinks without shading skip them.
  virtual void gradient(std::span<const MetafileVertex> vertices, std::span<const int> triangles) {
    (void)vertices, (void)triangles;
  }
};

// The logical space of a metafile: the window (WMF) or the bounds (EMF), and the picture size
// in hundredths of a millimetre where the file gives one (EMF frame, placeable box).
struct MetafileInfo {
  int kind = kMetafileEmf;
  int left = 0, top = 0, width = 0, height = 0;
  int frame_width = 0, frame_height = 0;
  // The logical rectangle the whole picture covers, which a player maps onto its target: the
  // window (WMF), the frame in logical units of the reference device (EMF; the bounds when the
  // header gives no device size).
  int view_left = 0, view_top = 0, view_width = 0, view_height = 0;
};

// The arc points a file may take: the base whatever its size (sixteen of the largest circles)
// and so many more for each of its bytes. A path holds fewer for each byte: its points are
// filled as one polygon, which costs far more than drawing them.
struct MetafileArcBudget {
  std::size_t base = std::size_t{1} << 16;
  std::size_t per_byte = 4;
  std::size_t path_per_byte = 1;
};

// Plays the bytes into the sink. 0 when played to its end record, 2 when the bytes are no
// metafile or a record is broken (size 0, odd, past the end; a placeable header with a wrong
// checksum or no units per inch; a byte count beyond the buffer); what came before is drawn.
// A fuzzer lowers the arc budget, so that its inputs cost less while every path of the budget
// is still taken.
int MetafilePlay(std::span<const std::uint8_t> bytes, MetafileSink& sink, MetafileInfo* info = nullptr,
                 MetafileArcBudget arcs = {});

}  // namespace hardcopy

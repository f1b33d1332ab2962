// Any bytes as a Windows metafile (EMF, WMF or placeable WMF) played into a sink that keeps
// what it is given: the player stays within every record and the buffer, and ends.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "hardcopy/metafile_play.h"

namespace {

class Keeper final : public hardcopy::MetafileSink {
 public:
  void pen(int style, int width, int colour) override { add({style, width, colour}); }
  void brush(int colour) override { sum_ += colour; }
  void font(const hardcopy::MetafileFont& f) override { sum_ += f.height + static_cast<long long>(f.face.size()); }
  void line(hardcopy::MetafilePoint a, hardcopy::MetafilePoint b) override { add({a.x, a.y, b.x, b.y}); }
  void polyline(std::span<const hardcopy::MetafilePoint> points) override { touch(points); }
  void polygon(std::span<const hardcopy::MetafilePoint> points) override { touch(points); }
  void rectangle(int l, int t, int r, int b) override { add({l, t, r, b}); }
  void ellipse(int l, int t, int r, int b) override { add({l, t, r, b}); }
  void pixel(hardcopy::MetafilePoint p, int colour) override { add({p.x, p.y, colour}); }
  void text(hardcopy::MetafilePoint at, std::string_view s, int align, int colour, int background) override {
    for (const char c : s) sum_ += c;
    add({at.x, at.y, align, colour, background});
  }
  void clip(int l, int t, int r, int b) override { add({l, t, r, b}); }
  void pen_extended(const hardcopy::MetafilePen& p) override {
    add({p.style, p.width, p.colour, p.cap, p.join});
    for (const int v : p.dashes) sum_ += v;
  }
  // Every index names one of the vertices given.
  void gradient(std::span<const hardcopy::MetafileVertex> vertices, std::span<const int> triangles) override {
    for (const hardcopy::MetafileVertex& v : vertices) add({v.x, v.y, v.colour});
    for (const int k : triangles) sum_ += vertices[static_cast<std::size_t>(k)].colour;
  }

 private:
  void touch(std::span<const hardcopy::MetafilePoint> points) {
    for (const hardcopy::MetafilePoint& p : points) add({p.x, p.y});
  }
  void add(std::initializer_list<int> values) {
    for (const int v : values) sum_ += v;
  }
  long long sum_ = 0;
};

}  // namespace

// The arc budget lowered from the player's (65,536 and 4 a byte): an input draws about as many
// points as it has bytes instead of sixty thousand and more, and still reaches every branch
// (a full circle of 4,098 points once the input passes 3,074 bytes, the budget spent, the
// sixteen steps after it).
constexpr hardcopy::MetafileArcBudget kArcs{1024, 1};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Keeper sink;
  hardcopy::MetafileInfo info;
  (void)hardcopy::MetafilePlay(std::span<const std::uint8_t>(data, size), sink, &info, kArcs);
  return 0;
}

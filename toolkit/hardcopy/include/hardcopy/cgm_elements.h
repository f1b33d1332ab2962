#pragma once
// The file drivers' shared element layer: the binary CGM writers (one family over two byte
// sinks, the plot file and a memory metafile's buffer, giving the same bytes for the same
// calls) and the colour lookup the DXF and CGM drivers use to map an RGB colour onto a fixed
// colour table.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace graphics {
struct MetafileEntry;
}

namespace hardcopy {

// The 1-based index of the table entry nearest the colour (packed red + 256 green + 65536
// blue) by squared distance; among equally near entries the later one wins, an exact match
// ends the search. count limits the entries searched when given (above 0); the table holds at
// least one entry.
[[nodiscard]] int NearestColourIndex(int colour, std::span<const int> table, int count = 0);

// Where the writers' bytes go: one run per writer call, stored whole or not at all.
class CgmSink {
 public:
  virtual ~CgmSink() = default;
  virtual void run(std::span<const std::uint8_t> bytes) = 0;
};

// Output unit 2; short writes are reported by the file writer.
class CgmFileSink final : public CgmSink {
 public:
  void run(std::span<const std::uint8_t> bytes) override;
};

// A memory metafile's buffer. A run that would pass the capacity is refused whole with error
// 1062 under "YYGCGM1"; later runs are still tried.
class CgmMemorySink final : public CgmSink {
 public:
  explicit CgmMemorySink(graphics::MetafileEntry& entry) : entry_(entry) {}
  void run(std::span<const std::uint8_t> bytes) override;

 private:
  graphics::MetafileEntry& entry_;
};

// A plain growing byte vector (tests, and writers that assemble before they store).
class CgmVectorSink final : public CgmSink {
 public:
  void run(std::span<const std::uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A 16-bit VDC value or integer from a device real: truncated toward zero, held within
// -32768..32767 (NaN gives 0), so a point off the page stays on its own side.
[[nodiscard]] int CgmSaturate(double value);

// The writers. Multi-byte values most significant byte first. Integer parameters saturate at
// the 16-bit limits; header and length words are written as given (their own bits).
class CgmWriter {
 public:
  // scaled: the file form, whose points are device reals times the scale factors; the memory
  // form writes device coordinates as they are.
  explicit CgmWriter(CgmSink& sink, bool scaled = false, float scale_x = 1.0f, float scale_y = 1.0f)
      : sink_(sink), scaled_(scaled), scale_x_(scale_x), scale_y_(scale_y) {}
  void set_scales(float scale_x, float scale_y) {
    scale_x_ = scale_x;
    scale_y_ = scale_y;
  }
  [[nodiscard]] float scale_x() const { return scale_x_; }
  [[nodiscard]] float scale_y() const { return scale_y_; }
  [[nodiscard]] CgmSink& sink() const { return sink_; }

  // class x 4096 + id x 32 + length (31: the long form follows).
  void header(int element_class, int id, int length);
  // A header with its length, in long form (header length 31 and a length word) when the
  // length passes 30.
  void element(int element_class, int id, int length);
  // A long-form length word: bit 15 when more partitions follow.
  void length_word(int length, bool more = false);
  void word(int value);
  void word_pair(int a, int b);
  // A device point: the file form scales it.
  void point(float x, float y);
  // The drivers' point buffer, points first to last (1-based), as one POLYLINE in long form.
  void polyline(int first, int last);
  // Header (class, id, 3), red, green, blue of the packed colour and the pad byte.
  void colour(int element_class, int id, int rgb);
  // Count byte and characters (at most 255); no pad.
  void name(std::string_view text);
  // As name, with a zero byte when the character count is even.
  void string(std::string_view text);
  void bytes(std::span<const std::uint8_t> run) { sink_.run(run); }

 private:
  [[nodiscard]] int vdc_x(float x) const;
  [[nodiscard]] int vdc_y(float y) const;

  CgmSink& sink_;
  bool scaled_;
  float scale_x_, scale_y_;
};

// Shaded triangles: vertices as 1-based index triples into xs and ys (VDC integers, written as
// they are), a packed colour per vertex; each triangle is FILL REFERENCE POINT, INTERPOLATED
// INTERIOR, INTERIOR STYLE and POLYGON. Returns 0.
int CgmWriteTriangles(CgmWriter& writer, std::span<const int> xs, std::span<const int> ys,
                      std::span<const int> colours, std::span<const int> vertex_numbers);

// Appends a run to the current drawing target's memory metafile (refused whole with 1062 when
// it does not fit; nothing when the target is no metafile).
void YYGCGM1(std::span<const std::uint8_t> bytes);

}  // namespace hardcopy

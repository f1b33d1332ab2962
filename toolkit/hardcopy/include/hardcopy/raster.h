#pragma once
// The raster canvas the bit-image device draws into, the raster drawing driver over it, the
// bitmap file writers and the bit-image file device (device 6).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hardcopy {

// One picture of the page in memory. Row 0 is the bottom row.
struct RasterCanvas {
  std::vector<std::uint32_t> words;  // total_words + 1 (one spare word)
  int planes = 1;
  int bits = 1;    // 1, 3, 4, 8 or 24
  int layout = 1;  // 1 one bit, 2 planar, 3 one byte, 4 one word per pixel
  int width = 0, height = 0, xmax = -1, ymax = -1;
  std::int64_t words_per_row = 0, words_per_plane = 0, total_words = 0;
  std::int64_t erase_count = 0;
  std::uint32_t erase_value = 0;
  float hres = 72.0f, vres = 72.0f;
  int clip_x1 = 0, clip_x2 = -1, clip_y1 = 0, clip_y2 = -1;
  std::uint32_t value = 0, previous_value = 0;
  std::uint32_t pattern[3] = {0, 0, 0};
  std::uint32_t previous_pattern[3] = {0, 0, 0};
  std::uint32_t fill_even = 0, fill_odd = 0;
  int tx = 0, ty = 0, hx = 0, hy = 0;
  std::uint32_t dash_bits = 0xFFF;
  int dash_length = 12, dash_bit = 0, dash_count = 1, dash_sx = 1, dash_sy = 1;
  bool mix = false;
  bool alpha = false;
  float last_x = -9999.0f, last_y = -9999.0f;
  int colour_kind = 0;
  // Scale factors: pixels per device unit.
  double scale_x = 1.0, scale_y = 1.0;
};
RasterCanvas& raster_canvas();

// The canvas limit: a larger picture is refused without asking for the memory.
inline constexpr std::int64_t kRasterMaxBytes = std::int64_t{1} << 30;

// Stores. Every store is clipped to the canvas; values as the depth wants them.
void RasterPixelStore(std::uint32_t value, int x, int y);
void RasterSpanStore(std::uint32_t value, int x1, int y, int x2);
void PixelBytesSplit(std::uint32_t pixel, int* b0, int* b1, int* b2, int* b3);
// The colour with opacity a under the pixel.
[[nodiscard]] std::uint32_t PixelBlend(std::uint32_t pixel, int r, int g, int b, int a);
void RasterPixelStoreOpaque(int x, int y, int colour);
void RasterPixelSetColour(int x, int y, int colour);
void RasterSpanFill(int x1, int x2, int y);
void DitherTablesBuild();
void DitherTablesFree();
// The dither tables' entries at (r div 16, g div 16, b div 16); empty before the build.
[[nodiscard]] std::uint32_t dither_entry(int channel, int r, int g, int b);
// pattern(v, c) of the dither: the pattern word of level v (0-255) for channel c (1-3).
[[nodiscard]] std::uint32_t dither_pattern(float v, int channel);
// Bit (x mod 8) + 3 (y mod 4) of the grey-shade pattern of an index 0-15: ink in 1 bit.
[[nodiscard]] bool grey_shade_ink(int index, int x, int y);
// The operations that draw: a raster page starts at the first of them.
[[nodiscard]] bool raster_draws(int operation);
void ColourPatternWords(int mode, std::uint32_t& red, std::uint32_t& green, std::uint32_t& blue);

// The drawing driver shared by the raster devices.
void RasterDriver(int& operation);
void RasterLine(int x1, int y1, int x2, int y2, bool skip);

// Bitmap writers: one image of the canvas into the open plot file (unit 2); JPEG to the name.
void BmpFileWrite();
void PngFileWrite();
void PcxFileWrite();
void JpegFileWrite(std::string_view name);
void BmpSizeFixup(std::string_view name);

// The bit-image file device (6).
void BitImageDriver(int& operation);
// The raster printer device (4), its row compressors and its pixel test (ink at printer dot i
// of printer row j in the current plane).
void RasterPrinterDriver(int& operation);
void PclRowCompress(std::vector<std::uint8_t>& row, int method);
bool EscP2RowCompress(std::vector<std::uint8_t>& row);
[[nodiscard]] bool raster_printer_dot(int i, int j);
// The image dump's pixels and pixel test, and the dump itself: the picture (rows from the top)
// on the raster printer's output unit 1, by the image-print settings.
void ImagePixelRgb(int column, int row, int& red, int& green, int& blue);
[[nodiscard]] bool ImagePrintPixelTest(int i, int j);
void RasterPrinterImageDump(std::span<const std::int32_t> pixels, int width, int height);
void raster_printer_reset();

// The file name of page k (1-based) of a document written to name: page 1 the name itself,
// later pages with "-k" before the extension.
[[nodiscard]] std::string page_file_name(std::string_view name, int page);
// The next page of a document in a format without pages: ends the document, counts the page
// and starts the output again (under a value word of 1, the caller's word kept), so that it
// opens page_file_name's file of the new page; next_page is set while the start runs.
void page_document_next(int& page, bool& next_page, bool& page_ended, void (*document_end)(), void (*start_output)());
// The raster devices' state back to no document (tests; releases the canvas).
void raster_reset();

}  // namespace hardcopy

// The raster printer device (4): the page drawn into the raster canvas at the printer's
// resolution and sent as PCL raster rows, ESC/P2 raster rows or 9- and 24-pin bit-image bands.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/output_files.h"
#include "hardcopy/image_print.h"
#include "hardcopy/raster.h"
#include "hardcopy/settings.h"
#include "services/errors.h"

namespace hardcopy {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Page state shared by the plot operations, the dot functions and the three page writers. Turning,
// planes, passes, columns and rows must be set before a page writer runs. An image dump borrows
// the same object and copies the plot's values back once its output is sent.
struct PrinterPage {
  bool open = false;
  // Set once operation 20 has ended a page and cleared by the next drawing operation, so a second
  // page end with nothing drawn in between sends no blank page.
  bool page_pending = false;
  // Cleared at start and set after a page goes out; the closing operation 19 sends the canvas only
  // while this is still false.
  bool page_written = false;
  // Counts from 1 into the settings' resolution list, where a larger index is tried as the lower
  // resolution.
  int resolution_index = 1;
  int columns = 0, rows = 0;
  int planes = 1;
  // Two passes interleave the pin rows of a dot-matrix band, the second filling the rows between
  // those of the first.
  int passes = 1;
  bool turned = false;
  // Set by the page writers before each row or pass and read by the dot functions; -1 asks for the
  // black pass.
  int current_plane = 0;
};
PrinterPage& pp() {
  static PrinterPage page;
  return page;
}

constexpr char kEsc = 27;

// What the page output works from: the plot's options and file, or the image dump's.
struct PageJob {
  // Null while a plot is printed; opts() then falls back to the plot's options.
  const Options* options = nullptr;
  // Unit 2 serves the plot; an image dump switches to unit 1 until its output is flushed.
  int unit = 2;
  bool image = false;
  // The image dump's picture (rows from the top) and how its pixels become dots.
  std::span<const std::int32_t> pixels;
  int image_width = 0, image_height = 0;
  // Modes 1 and 2 print one plane, mode 3 the separated colours of languages up to 6, modes 4 and
  // 5 the planes of the later languages.
  int dump_mode = 1;
  bool inverted = false;
};
PageJob& job() {
  static PageJob j;
  return j;
}
const Options& opts() { return job().options != nullptr ? *job().options : plot_options(); }

// Digits of a non-negative number, at least width of them.
std::string digits(long long value, int width) {
  // The loop body runs at least once, so zero still gives a digit. The width is a minimum, not a
  // limit: 70 at width 4 gives 0070, while 12345 stays 12345.
  std::string out;
  value = std::max(value, 0LL);
  do {
    out.insert(out.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value > 0);
  while (static_cast<int>(out.size()) < width) out.insert(out.begin(), '0');
  return out;
}

std::string esc(std::string_view rest) {
  std::string out(1, kEsc);
  out.append(rest);
  return out;
}

// A page's bytes are written in whole buffers, not a command or a row at a time.
constexpr std::size_t kSendBuffer = 1 << 16;
std::string& pending() {
  static std::string bytes;
  return bytes;
}
// Empties the buffer even when the output has failed, so the bytes of a broken page never lead the
// next one. It writes to the current job's unit, so each page writer must flush before the job is
// changed back.
void flush() {
  std::string& b = pending();
  if (!b.empty() && output_state() == 0) HardcopyFileWrite(job().unit, b.data(), static_cast<int>(b.size()));
  b.clear();
}
// Once the output state is not zero everything sent is dropped, which lets the page writers run on
// to their end without testing each call.
void send(std::string_view s) {
  if (s.empty() || output_state() != 0) return;
  pending().append(s);
  if (pending().size() >= kSendBuffer) flush();
}
void send(const Bytes& b) {
  send(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}
// Low byte first: 300 becomes 44 then 1. Higher bits are cut off, so callers must keep the value
// within 65535.
std::string two_bytes(int v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

int language() { return settings().raster_language; }
int pins() { return settings().raster_pins; }
int line_feed() { return settings().raster_line_feed; }
int resolution() {
  const HardcopySettingsState& s = settings();
  // The upper bound is at least 1, so the clamp keeps a valid range even when the resolution count
  // is zero.
  return s.raster_resolutions[std::clamp(pp().resolution_index, 1, std::max(s.raster_resolution_count, 1))];
}

// A position off the canvas reads as a clear bit.
bool canvas_bit(int plane, int x, int y) {
  const RasterCanvas& c = raster_canvas();
  if (x < 0 || y < 0 || x > c.xmax || y > c.ymax) return false;
  // Planes lie one after another, each a run of rows of 32-bit words with the leftmost dot in the
  // lowest bit: x = 37 is bit 5 of the row's second word.
  const std::size_t w = static_cast<std::size_t>(plane * c.words_per_plane + y * c.words_per_row + x / 32);
  return ((c.words[w] >> (x % 32)) & 1U) != 0;
}

}  // namespace

// Ink at printer dot i of printer row j for the current plane (-1 the black pass).
bool raster_printer_dot(int i, int j) {
  const RasterCanvas& c = raster_canvas();
  const PrinterPage& d = pp();
  // Printer rows run down the page while canvas y runs up, hence ymax - j. On a turned page a
  // printer row is a canvas column: row 0 is the column at xmax, read from ymax downwards.
  const int x = d.turned ? c.xmax - j : i;
  const int y = d.turned ? c.ymax - i : c.ymax - j;
  if (c.bits == 1) return canvas_bit(0, x, y);
  // Languages up to 6 have a black pass of their own. A dot set in all three planes goes to that
  // pass alone and is left out of the colour passes, so it is not printed four times over.
  const bool colour_test = language() <= 6;
  if (!colour_test) return canvas_bit(std::max(d.current_plane, 0), x, y);
  const bool all = canvas_bit(0, x, y) && canvas_bit(1, x, y) && canvas_bit(2, x, y);
  if (d.current_plane < 0) return all;
  return canvas_bit(d.current_plane, x, y) && !all;
}

// Replaces the row by its packed form. Method 1 writes pairs of repeat count less one and byte;
// any other value writes the mixed runs and literals of method 2. An empty row stays empty.
void PclRowCompress(Bytes& row, int method) {
  Bytes out;
  const std::size_t n = row.size();
  if (method == 1) {
    for (std::size_t i = 0; i < n;) {
      // A run stops at 256 so that the count less one fits in a byte; a longer run continues in
      // the next pair.
      std::size_t r = 1;
      while (i + r < n && row[i + r] == row[i] && r < 256) ++r;
      out.push_back(static_cast<std::uint8_t>(r - 1));
      out.push_back(row[i]);
      i += r;
    }
  } else {
    std::size_t i = 0;
    while (i < n) {
      std::size_t r = 1;
      while (i + r < n && row[i + r] == row[i] && r < 128) ++r;
      if (r >= 2) {
        // A run of r is marked by 1 - r as a signed byte: three bytes of 5 become 254, 5.
        out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(r)));
        out.push_back(row[i]);
        i += r;
        continue;
      }
      // A literal stretch, up to three equal bytes ahead (two at the end).
      std::size_t j = i;
      while (j < n && j - i < 128) {
        // A pair inside a literal is not worth breaking it for: 1 2 2 3 goes out as 3, 1, 2, 2, 3,
        // five bytes, where splitting at the pair would take six.
        if (j + 2 < n && row[j] == row[j + 1] && row[j] == row[j + 2]) break;
        if (j + 2 == n && row[j] == row[j + 1]) break;
        ++j;
      }
      if (j == i) j = i + 1;
      out.push_back(static_cast<std::uint8_t>(j - i - 1));
      out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i), row.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  row = std::move(out);
}

// True when the row was compressed.
bool EscP2RowCompress(Bytes& row) {
  Bytes out;
  const std::size_t n = row.size();
  const auto pieces = [&](std::size_t at, std::size_t length, bool run) {
    while (length > 0) {
      std::size_t k = std::min<std::size_t>(length, 128);
      // Cutting 129 at 128 would leave a piece of one byte, which cannot be marked as a run. It is
      // cut as 127 and 2 instead; 257 gives 128, 127 and 2.
      if (length == 129) k = 127;
      if (run) {
        out.push_back(static_cast<std::uint8_t>(1 - static_cast<int>(k)));
        out.push_back(row[at]);
      } else {
        out.push_back(static_cast<std::uint8_t>(k - 1));
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(at), row.begin() + static_cast<std::ptrdiff_t>(at + k));
      }
      at += k;
      length -= k;
    }
  };
  for (std::size_t i = 0; i < n;) {
    std::size_t r = 1;
    while (i + r < n && row[i + r] == row[i]) ++r;
    if (r >= 2) {
      pieces(i, r, true);
      i += r;
      continue;
    }
    // Here a literal ends before any equal pair, unlike PclRowCompress, which waits for three. Row
    // 1 2 2 3 then packs to six bytes, so it is sent unpacked.
    std::size_t j = i + 1;
    while (j < n && !(j + 1 < n && row[j] == row[j + 1])) ++j;
    pieces(i, j - i, false);
    i = j;
  }
  if (out.size() >= n) return false;
  row = std::move(out);
  return true;
}

namespace {

// The page writers ask for dots only through this, so the same code prints the canvas or the
// picture.
bool page_dot(int i, int j) { return job().image ? ImagePrintPixelTest(i, j) : raster_printer_dot(i, j); }

// The row's bytes for the current plane: dot 8k in the top bit of byte k.
Bytes dot_row(int j, int columns, bool fill_tail) {
  Bytes row(static_cast<std::size_t>((columns + 7) / 8), 0);
  for (int i = 0; i < columns; ++i) {
    if (page_dot(i, j)) row[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  }
  // Sets the unused bits after the last dot. Ten columns take two bytes, and 0xFF >> 2 fills the
  // low six bits of the second. Colour kind 1 has a multi-plane canvas erased to ones, so the
  // padding matches blank paper.
  if (fill_tail && (columns % 8) != 0) row.back() |= static_cast<std::uint8_t>(0xFF >> (columns % 8));
  return row;
}

// An all-zero row becomes empty and is sent with a count of 0. The printer takes the bytes left
// off as zeros.
void trim(Bytes& row) {
  while (!row.empty() && row.back() == 0) row.pop_back();
}

// Offsets are in points, in the page's own axes, so a turned page swaps the two.
int offset_x() { return pp().turned ? opts()[4] : opts()[3]; }
int offset_y() { return pp().turned ? opts()[3] : opts()[4]; }

// An offset in dots at the resolution R for the 16-bit ESC/P2 fields: a negative offset is
// written as 0, as the PCL stream writes it, never wrapped to a far position.
int escp2_offset(int points, int R) {
  // 100 points at 360 dots per inch give 500. Only the lower end is held here; the 65535 limit is
  // checked when the resolution is chosen.
  return static_cast<int>(std::max(static_cast<long long>(points) * R / 72, 0LL));
}

// Sends reset, position and resolution first, then opens raster graphics, since the resolution
// must be set before the raster starts. Each dot row follows plane by plane, and the closing
// commands come last.
void pcl_page() {
  const HardcopySettingsState& s = settings();
  const Options& o = opts();
  PrinterPage& d = pp();
  const int C = d.columns, N = d.rows, B = (C + 7) / 8;
  const int method = std::clamp(o[24], 0, 2);
  std::string prologue;
  if ((o[19] & 2) != 0) prologue += esc("E");
  // The position is in tenths of a point, so an offset of 100 is written as 1000. The small h
  // keeps the escape sequence going and the capital V ends it.
  prologue += esc("&a") + digits(offset_x() * 10LL, 4) + "h" + digits(offset_y() * 10LL, 4) + "V";
  prologue += esc("*t") + digits(resolution(), 3) + "R";
  // One sequence is built up to the closing 1A. For 600 columns and three planes of a kind other
  // than 1, a model above 11 gets 0600s-3u1A. The minus sign is added apart because digits() turns
  // negative numbers into 0.
  prologue += esc("*r");
  if (s.raster_model_in_use > 11) {
    prologue += digits(8LL * B, 4) + "s";
    if (d.planes > 1) {
      if (s.raster_colour_kind != 1) prologue += '-';
      prologue += digits(d.planes, 1);
      prologue += 'u';
    }
  }
  prologue += "1A";
  if ((language() == 9 || language() == 10) && o[20] != 0) prologue += esc("&k3W");
  if (method != 0) prologue += esc("*b") + digits(method, 1) + "M";
  send(prologue);
  for (int j = 0; j < N && output_state() == 0; ++j) {
    for (int p = 0; p < d.planes; ++p) {
      d.current_plane = p;
      Bytes row = dot_row(j, C, s.raster_colour_kind == 1);
      trim(row);
      // Packed after trimming, and the count below is taken after packing, because the command
      // must announce the bytes that really follow.
      if (method != 0) PclRowCompress(row, method);
      const std::string count = method != 0 ? digits(static_cast<long long>(row.size()), 1)
                                            : digits(static_cast<long long>(row.size()), 3);
      // V sends a plane and stays on the row; W sends the last plane and moves down, so exactly
      // one W must close each row.
      send(esc("*b") + count + (p == d.planes - 1 ? "W" : "V"));
      send(row);
    }
  }
  std::string end;
  if (language() == 7 || s.raster_model_in_use == 32) end += esc("&l") + digits(std::clamp(o[38], 1, 99), 2) + "X";
  end += esc("*rB");
  // Bit 0 of option 19 resets the printer at the end of the page, bit 1 at the beginning.
  if ((o[19] & 1) != 0) end += esc("E");
  send(end);
  flush();
}

// The colour passes of a row or band: yellow, magenta, cyan, black for colour; one otherwise.
template <class Pass>
void colour_passes(Pass pass) {
  PrinterPage& d = pp();
  const int count = d.planes == 1 ? 1 : d.planes + 1;
  static const char kSelect[4] = {4, 1, 2, 0};
  for (int c = 1; c <= count; ++c) {
    // With three planes the passes set 2, 1, 0 and then -1 for black. With one plane the value is
    // 2, which the single-plane tests do not look at.
    d.current_plane = 3 - c;
    if (d.planes > 1) send(esc("r") + std::string(1, kSelect[c - 1]));
    pass(c == count);
  }
}

void escp2_page() {
  const Options& o = opts();
  PrinterPage& d = pp();
  const int R = resolution();
  // One dot in units of 1/3600 inch: 360 dots per inch give 10, 180 give 20.
  const int u = 3600 / std::max(R, 1);
  // The offsets fit two bytes at this resolution (the page's set-up chose it so).
  const int v = escp2_offset(offset_y(), R);
  // The unit is sent before the vertical position because the position is counted in it. The
  // parameters are built from character lists since a zero byte would end an ordinary literal.
  std::string prologue = esc("@") + esc("(G") + std::string{1, 0, 1} + esc("(U") + std::string{1, 0} +
                         std::string(1, static_cast<char>(u)) + esc("(V") + std::string{2, 0} + two_bytes(v);
  send(prologue);
  const int h = escp2_offset(offset_x(), R);
  for (int j = 0; j < d.rows && output_state() == 0; ++j) {
    colour_passes([&](bool) {
      Bytes row = dot_row(j, d.columns, false);
      trim(row);
      // The command wants the width in dots before packing, so it is taken between trimming and
      // compression.
      const int n = 8 * static_cast<int>(row.size());
      const bool packed = EscP2RowCompress(row);
      send(esc("\\") + two_bytes(h) + esc(".") + std::string(1, packed ? 1 : 0) + std::string(2, static_cast<char>(u)) +
           std::string(1, 1) + two_bytes(n));
      send(row);
      // The move to h is relative, so each colour must return to the left edge first or the passes
      // would not overlie.
      send(std::string(1, 13));
    });
    // The paper moves one dot only after the last colour of the row.
    send(esc("(v") + std::string{2, 0, 1, 0});
  }
  send(esc("@") + ((o[19] & 1) != 0 ? std::string(1, 12) : std::string()));
  flush();
}

// Counted in 64 bits, so that an offset of any size stays within its field.
int dot_matrix_margin() {
  return static_cast<int>(std::clamp(static_cast<long long>(offset_x()) * resolution() / 72, 0LL, 39999LL));
}

// The graphics command for count columns (the count field filled in at the end).
std::string dot_matrix_header(int count) {
  const int L = language(), R = resolution();
  if (L == 4) {
    // The mode byte depends on the resolution alone, and a value not listed takes the last code.
    const int m = R == 60 ? 8 : R == 120 ? 9 : R == 180 ? 11 : 12;
    return esc("[g") + two_bytes(count) + std::string(1, static_cast<char>(m));
  }
  if (L == 5) {
    const int m = R == 90 ? 38 : R == 120 ? 33 : R == 180 ? 39 : 40;
    return esc("*") + std::string(1, static_cast<char>(m)) + two_bytes(count);
  }
  std::string command;
  if (R == 60) command = esc("K");
  else if (R == 80) command = L == 3 ? esc("K") : esc("*") + std::string(1, 4);
  else if (R == 90) command = esc("*") + std::string(1, 6);
  else if (R == 240) command = esc("Z");
  else command = esc("L");
  return command + two_bytes(count);
}

// Prints bands of pins times passes rows. Each band is sent pass by pass and colour by colour, as
// columns of one byte per eight pins with the top pin in the high bit.
void dot_matrix_page() {
  const Options& o = opts();
  PrinterPage& d = pp();
  const int L = language(), P = pins(), F = line_feed();
  const int groups = P / 8;
  const int margin = dot_matrix_margin();
  // The feed counts 1/216 inch, three to a point, or 1/180 inch for language 5, 2.5 to a point.
  // Twenty points give 60 or 50. It is one byte, so it stops at 255.
  const int n = static_cast<int>(std::min(offset_y() * (L == 5 ? 2.5 : 3.0), 255.0));
  std::string prologue = esc("U") + std::string(1, 1);
  if (n > 0) prologue += esc("J") + std::string(1, static_cast<char>(n));
  if (d.passes == 1) prologue += esc("3") + std::string(1, static_cast<char>(F));
  send(prologue);
  const int band = P * d.passes;
  for (int r0 = 0; r0 < d.rows && output_state() == 0; r0 += band) {
    for (int q = 1; q <= d.passes; ++q) {
      // The first pass feeds 1 and the second F - 1, so both together make one band's feed of F: 1
      // and 23 for 24.
      if (d.passes == 2) send(esc("3") + std::string(1, static_cast<char>(q == 1 ? 1 : F - 1)));
      colour_passes([&](bool last) {
        // The left offset is printed as blank columns at the head of the line, so it counts
        // towards the line's column total.
        Bytes line(static_cast<std::size_t>(margin * groups), 0);
        for (int x = 0; x < d.columns; ++x) {
          for (int g = 0; g < groups; ++g) {
            std::uint8_t byte = 0;
            for (int k = 0; k < 8; ++k) {
              // With 8 pins and two passes the first pass takes rows 0, 2 to 14 and the second 1,
              // 3 to 15; the next band starts at 16. Rows past the page's end stay blank.
              const int row = r0 + (q - 1) + (8 * g + k) * d.passes;
              if (row < d.rows && page_dot(x, row)) byte |= static_cast<std::uint8_t>(0x80 >> k);
            }
            line.push_back(byte);
          }
        }
        trim(line);
        // Trimming may cut through a three-byte column, so the line is padded back to whole ones:
        // 7 bytes become 9.
        if (groups == 3) line.resize((line.size() + 2) / 3 * 3, 0);
        const int columns = static_cast<int>(line.size()) / groups;
        // For language 4 the count is in bytes and includes the mode byte after it: 40 columns of
        // three bytes give 121. The others count columns.
        send(dot_matrix_header(L == 4 ? static_cast<int>(line.size()) + 1 : columns));
        send(line);
        // Only the last colour feeds the paper; the earlier ones just return for the next.
        send(last ? std::string{13, 10} : std::string(1, 13));
      });
    }
  }
  send(esc("2") + ((o[19] & 1) != 0 ? std::string(1, 12) : std::string()));
  flush();
}

void report_too_large() {
  services::ErrorReport(services::status::kPageTooLarge, graphics::state().routineName.trimmed());
}

// The canvas at the current resolution, or the next lower ones; false when none fits.
bool printer_canvas() {
  RasterCanvas& c = raster_canvas();
  PrinterPage& d = pp();
  const HardcopySettingsState& s = settings();
  const Options& o = plot_options();
  const int L = language();
  // The loop counter is the shared index that resolution() reads, so on success it stays at the
  // resolution that fitted.
  for (; d.resolution_index <= std::max(s.raster_resolution_count, 1); ++d.resolution_index) {
    const int R = resolution();
    if (R <= 0) continue;
    // Dot-matrix rows per inch follow from the pins and the line feed in 1/216 inch: 8 pins at a
    // feed of 24 give 72, doubled to 144 for two passes. The doubling must agree with the passes
    // set below.
    const double vres = L > 5 ? R : L == 5 ? 180.0 : static_cast<double>(pins()) * 216.0 / std::max(line_feed(), 1) * (R > 100 ? 2 : 1);
    // The canvas sides are in points, so 576 at 300 dots per inch gives 2400. On a turned page the
    // canvas width runs down the paper and takes the vertical resolution.
    const long long w = d.turned ? static_cast<long long>(vres * o[1] / 72.0) : static_cast<long long>(static_cast<double>(o[1]) * R / 72.0);
    const long long h = d.turned ? static_cast<long long>(static_cast<double>(R) * o[2] / 72.0) : static_cast<long long>(vres * o[2] / 72.0);
    if (w <= 0 || h <= 0) return false;
    // The canvas and the page count their dots in int.
    if (w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max()) continue;
    const long long per_row = (w + 31) / 32;
    const long long columns = d.turned ? h : w;
    // Dot-matrix counts and the ESC/P2 row width and offsets are 16-bit: a wider page does not
    // fit this resolution.
    const long long margin = L <= 5 ? dot_matrix_margin() : 0;
    const long long count = L == 4 ? 3 * (columns + margin) + 1 : columns + margin;
    if (L <= 5 && count > 65535) continue;
    if (L == 6 && (8 * ((columns + 7) / 8) > 65535 || static_cast<long long>(offset_x()) * R / 72 > 65535 ||
                   static_cast<long long>(offset_y()) * R / 72 > 65535)) {
      continue;
    }
    // Weighed in floating point first: the sides of a huge page overflow the product.
    if (4.0 * (static_cast<double>(d.planes) * static_cast<double>(h) * static_cast<double>(per_row) + 1.0) >
        static_cast<double>(kRasterMaxBytes)) {
      continue;
    }
    const long long total = d.planes * h * per_row;
    try {
      c.words.assign(static_cast<std::size_t>(total + 1), 0);
    } catch (const std::bad_alloc&) {
      // Memory that cannot be had is treated like a page that is too large: the next resolution is
      // tried.
      continue;
    }
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    c.hres = static_cast<float>(R);
    c.vres = static_cast<float>(vres);
    c.words_per_row = per_row;
    c.words_per_plane = h * per_row;
    c.total_words = total;
    // The whole canvas: whole bands would leave the last rows of a page for the next.
    c.erase_count = total;
    // Columns and rows are the printer's, so a turned page takes them from the canvas height and
    // width.
    d.columns = static_cast<int>(d.turned ? h : w);
    d.rows = static_cast<int>(d.turned ? w : h);
    d.passes = L < 5 && R > 100 ? 2 : 1;
    return true;
  }
  return false;
}

void printer_initialise() {
  HardcopySettingsState& s = settings();
  graphics::DriverParameters& p = graphics::driver_parameters();
  s.driver_flags = kPrintCommand;
  int op = graphics::op::initialise;
  RasterDriver(op);
  // The model is set before the defaults below are read from the settings for language,
  // resolutions, compression and planes.
  RasterPrinterModelSet(s.raster_model);
  s.options_device = 4;
  Options& o = plot_options();
  o[1] = 576;
  o[2] = 432;
  const bool pcl = s.raster_language > 5;
  o[3] = pcl ? 100 : 0;
  o[4] = pcl ? 70 : 0;
  o[5] = pcl ? 1 : 0;
  // The default is the second resolution, or the first where the model has only one.
  o[13] = std::min(s.raster_resolution_count, 2);
  pp().resolution_index = o[13];
  o[19] = 3;
  o[24] = std::min(s.raster_compression, 2);
  // One bit per plane: three planes give 8 colours.
  graphics::state().hardcopyColourCount = 1 << std::clamp(s.raster_planes, 1, 3);
  graphics::state().hardcopyPaletteSize = 8;
  p.capabilityText[2].assign("00000111111111110010011011000");
  s.output_file.assign("halvplot.prn");
  raster_canvas().alpha = false;
}

// With a positive value it settles planes, turning and canvas size before the start is passed on.
// If no resolution fits, it reports the error, switches the output off and returns without
// starting.
void printer_start() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  RasterCanvas& c = raster_canvas();
  const HardcopySettingsState& s = settings();
  const Options& o = plot_options();
  PrinterPage& d = pp();
  if (p.value > 0) {
    d.planes = o[6] == 1 ? 1 : std::clamp(s.raster_planes, 1, 3);
    c.planes = d.planes;
    c.bits = d.planes == 1 ? 1 : 3;
    c.alpha = false;
    c.colour_kind = s.raster_colour_kind;
    if (d.planes == 1) p.capability[3][2] = 0;
    // For colour kind 1 with several planes a set bit means no ink, so blank paper is all ones.
    c.erase_value = d.planes > 1 && s.raster_colour_kind == 1 ? 0xFFFFFFFFU : 0U;
    d.turned = o[5] != 0;
    d.resolution_index = std::clamp(o[13], 1, std::max(s.raster_resolution_count, 1));
    c.words.clear();
    if (!printer_canvas()) {
      report_too_large();
      graphics::state().hardcopyOutput = 0;
      return;
    }
  }
  int op = graphics::op::start_output;
  RasterDriver(op);
  if (p.value > 0 && graphics::state().hardcopyOutput > 0) {
    d.open = true;
    d.page_pending = false;
    d.page_written = false;
    op = graphics::op::erase_target;
    RasterDriver(op);
  }
}

void printer_page_out() {
  const int L = language();
  if (L >= 7) pcl_page();
  else if (L == 6) escp2_page();
  else dot_matrix_page();
  // The canvas is cleared once it is sent, so the next page does not repeat this one.
  int op = graphics::op::erase_target;
  RasterDriver(op);
  pp().page_written = true;
}

}  // namespace

// Handles the operations that concern pages and passes the others to RasterDriver. Operation 19
// sends an unsent page before handing on the close.
void RasterPrinterDriver(int& operation) {
  PrinterPage& d = pp();
  switch (operation) {
    case 1: printer_initialise(); break;
    case 18: printer_start(); break;
    case 19:
      if (d.open && !d.page_written && output_state() == 0) printer_page_out();
      d.open = false;
      RasterDriver(operation);
      break;
    case 20:
      if (!d.open || d.page_pending) break;
      if (output_state() == 0) printer_page_out();
      d.page_pending = true;
      break;
    case 43: graphics::driver_parameters().value = 4; break;
    default:
      if (raster_draws(operation) && d.open) d.page_pending = false;
      RasterDriver(operation);
      break;
  }
}

// The column and row are clamped to the picture, whose sides must be positive. Red is the low
// byte, and a pixel beyond the end of the span counts as white.
void ImagePixelRgb(int column, int row, int& red, int& green, int& blue) {
  const PageJob& jb = job();
  const std::size_t k = static_cast<std::size_t>(std::clamp(row, 0, jb.image_height - 1)) * static_cast<std::size_t>(jb.image_width) +
                        static_cast<std::size_t>(std::clamp(column, 0, jb.image_width - 1));
  const int rgb = k < jb.pixels.size() ? jb.pixels[k] : 0xFFFFFF;
  red = rgb & 0xFF;
  green = (rgb >> 8) & 0xFF;
  blue = (rgb >> 16) & 0xFF;
}

bool ImagePrintPixelTest(int i, int j) {
  const PageJob& jb = job();
  const PrinterPage& d = pp();
  const long long C = std::max(d.columns, 1), N = std::max(d.rows, 1), iw = jb.image_width, ih = jb.image_height;
  // Scales the dot to the pixel it falls in: dot 299 of 600 over 200 pixels reads column 99. A
  // turned page takes the column from the printer row, counted from the bottom.
  const int column = static_cast<int>(d.turned ? iw * (N - 1 - j) / N : i * iw / C);
  const int row = static_cast<int>(d.turned ? i * ih / C : j * ih / N);
  int r = 0, g = 0, b = 0;
  ImagePixelRgb(column, row, r, g, b);
  // The position in a dither cell 8 dots wide and 4 high, one bit of the 32-bit entry each: dot 10
  // of row 5 is bit 10.
  const int q = (i & 7) + 8 * (j & 3);
  const auto on = [&](int channel, int v) {
    (void)v;
    return static_cast<int>((dither_entry(channel, r / 16, g / 16, b / 16) >> q) & 1U);
  };
  int index = on(0, r) + 2 * on(1, g) + 4 * on(2, b);
  // Each bit of the index is a channel dithered to light, so 0 is black and 7 white. Inverting
  // swaps only these two and leaves the colours alone.
  if (jb.inverted && (index == 0 || index == 7)) index = 7 - index;
  const int p = d.current_plane;
  switch (jb.dump_mode) {
    case 1: return index != 7;
    case 2: {
      const bool bright = r > 191 || g > 191 || b > 191;
      const bool dark = jb.inverted && (index == 0 || index == 7) && (r < 64 || g < 64 || b < 64);
      if (bright || dark) index += 8;
      return grey_shade_ink(index, i, j);
    }
    case 3:
      // Black belongs to the black pass alone. For the others 7 - index turns light into ink:
      // index 6 lacks only red and gives 1, so it prints in plane 0, the cyan pass.
      if (p < 0) return index == 0;
      return index != 0 && (((7 - index) >> p) & 1) != 0;
    case 4: return p >= 0 && (((7 - index) >> p) & 1) != 0;
    default: return p >= 0 && ((index >> p) & 1) != 0;
  }
}

// Chooses resolution, size and planes for the picture, points the shared page and job at it, and
// runs the same page writers as a plot.
void RasterPrinterImageDump(std::span<const std::int32_t> pixels, int width, int height) {
  const ImagePrintSettingsState& ip = image_print();
  const Options& o = ip.options;
  HardcopySettingsState& s = settings();
  RasterPrinterModelSet(s.raster_model);
  PrinterPage& d = pp();
  const PrinterPage saved = d;
  const PageJob saved_job = job();
  if (width <= 0 || height <= 0 || o[1] <= 0 || o[2] <= 0) return;
  d.turned = o[5] != 0;
  const int L = language();
  const long long column_extent = d.turned ? o[2] : o[1], row_extent = d.turned ? o[1] : o[2];
  const long long image_columns = d.turned ? height : width, image_rows = d.turned ? width : height;
  // The dots per inch at which each pixel gets at least one dot, rounded up by the 1: 640 pixels
  // over 576 points need 81.
  const long long density = std::max(image_columns * 72 / column_extent, image_rows * 72 / row_extent) + 1;
  int index = 1;
  for (int k = 1; k <= s.raster_resolution_count; ++k) {
    // The last index that is dense enough wins; with the list going from fine to coarse that is
    // the coarsest one that still shows each pixel. If none is, index 1 stays.
    if (s.raster_resolutions[k] >= density) index = k;
  }
  // Option 13 can only ask for an earlier entry than the one found; a later one is ignored.
  if (o[13] != 0 && o[13] < index) index = std::max(o[13], 1);
  d.resolution_index = index;
  // The ESC/P2 offsets are 16-bit: as on a plot page, a resolution they do not fit gives way
  // to the next lower one.
  const auto offsets_fit = [&] {
    const long long r = resolution();
    return L != 6 || (static_cast<long long>(o[3]) * r / 72 <= 65535 && static_cast<long long>(o[4]) * r / 72 <= 65535);
  };
  while (!offsets_fit() && d.resolution_index < s.raster_resolution_count) ++d.resolution_index;
  if (!offsets_fit()) {
    services::ErrorReport(services::status::kPageTooLarge, graphics::state().routineName.trimmed());
    d = saved;
    return;
  }
  const int R = resolution();
  d.passes = L < 5 && R > 100 ? 2 : 1;
  const double row_dpi = L > 5 ? R : L == 5 ? 180.0 : pins() * 216.0 / std::max(line_feed(), 1);
  // Never fewer columns than the picture has, so no pixel column is skipped in scaling.
  const long long columns = std::max(static_cast<long long>(static_cast<double>(column_extent) / 72.0 * R), image_columns);
  long long rows = static_cast<long long>(static_cast<double>(row_extent) / 72.0 * row_dpi);
  if (d.passes == 2 && image_rows > rows) rows *= 2;
  rows = std::max(rows, image_rows);
  // Counts the languages cannot carry, or a page no printer holds.
  if (columns > 30000 || rows > 1000000) {
    services::ErrorReport(services::status::kPageTooLarge, graphics::state().routineName.trimmed());
    return;
  }
  d.columns = static_cast<int>(columns);
  d.rows = static_cast<int>(rows);
  const int planes = std::clamp(s.raster_planes, 1, 3);
  // A single plane is used on request or when the colour count is too small for the planes: three
  // planes need 8.
  d.planes = o[6] == 1 || (1 << planes) > graphics::state().hardcopyColourCount ? 1 : planes;
  PageJob& jb = job();
  jb.options = &o;
  jb.unit = 1;
  jb.image = true;
  jb.pixels = pixels;
  jb.image_width = width;
  jb.image_height = height;
  if (d.planes == 1) {
    // Option 7 holds two choices: its parity picks the mode and its half the inversion, so 3 means
    // mode 2 inverted.
    jb.dump_mode = o[7] % 2 == 0 ? 1 : 2;
    jb.inverted = o[7] / 2 != 0;
  } else {
    jb.dump_mode = L <= 6 ? 3 : s.raster_colour_kind == 2 ? 4 : 5;
    jb.inverted = o[6] / 2 != 0;
  }
  // ImagePrintPixelTest reads these tables for each dot, so they must last until the page writer
  // returns.
  DitherTablesBuild();
  if (L >= 7) pcl_page();
  else if (L == 6) escp2_page();
  else dot_matrix_page();
  DitherTablesFree();
  // Put back only after the page writer has flushed, because flushing writes to the unit held in
  // the job.
  job() = saved_job;
  d = saved;
}

// Returns to the declared defaults: no open page, resolution index 1 and a job that prints the
// plot to unit 2.
void raster_printer_reset() {
  pp() = PrinterPage{};
  job() = PageJob{};
}

}  // namespace hardcopy

// Output files of the file drivers.

#include "hardcopy/output_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "graphics/driver.h"
#include "hardcopy/file_drivers.h"
#include "services/errors.h"
#include "services/file_io.h"
#include "services/fixed_text.h"
#include "state.h"

namespace hardcopy {
namespace {

std::array<int, 3>& units() { return detail::layer_state().output_units; }

services::FixedText<50>& instruction() { return detail::layer_state().instruction; }

void fail(int status, int os_code) {
  output_state() = -1;
  services::error_detail_set(os_code, 2);
  services::ErrorReport(status, graphics::state().routineName.trimmed());
}

bool unit_ok(int unit) { return unit == 1 || unit == 2; }

// Whole part of v right-aligned in 6 columns. Departure: the documented field writes six
// asterisks for a number wider than 6 columns; here it is written in full, for a reader takes
// the number, where asterisks would stop the plot. Not a number counts as 0.
std::string six_columns(float v) {
  const double whole = std::isfinite(v) ? std::trunc(static_cast<double>(v)) : 0.0;
  const long long n = static_cast<long long>(std::clamp(whole, -kHpglNumberLimit, kHpglNumberLimit));
  std::string digits = integer_text(n);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), ' ');
  return digits;
}

// Compacts an instruction line: the mnemonic stays, blanks after it are dropped and inner
// runs of blanks become one.
std::string compacted(std::string_view line) {
  std::string out(line.substr(0, std::min<std::size_t>(line.size(), 2)));
  if (line.size() > 2) {
    bool blank_run = false;
    for (const char c : line.substr(2)) {
      if (c == ' ') {
        blank_run = true;
        continue;
      }
      if (blank_run && out.size() > 2) out += ' ';
      blank_run = false;
      out += c;
    }
  }
  return out;
}

}  // namespace

int& output_state() { return detail::layer_state().output_state; }

void HardcopyFileOpen(int unit, std::string_view name) {
  if (!unit_ok(unit)) return;
  const std::string path(services::trimmed(name));
  if (path.empty()) {
    fail(1, ENOENT);
    return;
  }
  int handle = -1;
  int status = 0;
  services::FileHandleOpen(services::kFileCreate, handle, status, path.c_str());
  if (status != 0 || handle < 0) {
    fail(1, status != 0 ? status : EMFILE);
    return;
  }
  units()[static_cast<std::size_t>(unit)] = handle;
  output_state() = 0;
}

void HardcopyFileClose(int unit) {
  if (!unit_ok(unit)) return;
  int& h = units()[static_cast<std::size_t>(unit)];
  if (h >= 0) services::FileHandleClose(h);
  h = -1;
}

void HardcopyFileWrite(int unit, const void* bytes, int count) {
  if (!unit_ok(unit) || count <= 0) return;
  int written = 0;
  int status = 0;
  services::FileHandleWrite(units()[static_cast<std::size_t>(unit)], bytes, count, written, status);
  if (written < count) fail(2, status != 0 ? status : EIO);
}

int HardcopyFilePosition(int unit) {
  if (!unit_ok(unit)) return -1;
  int position = 0;
  int status = 0;
  services::FileHandleSeek(units()[static_cast<std::size_t>(unit)], position, services::kSeekCurrent, status);
  if (status != 0) {
    fail(2, status);
    return -1;
  }
  return position;
}

void HardcopyFileWriteAt(int unit, int position, const void* bytes, int count) {
  if (!unit_ok(unit)) return;
  const int handle = units()[static_cast<std::size_t>(unit)];
  int status = 0;
  services::FileHandleSeek(handle, position, services::kSeekStart, status);
  if (status == 0) HardcopyFileWrite(unit, bytes, count);
  int end = 0;
  if (status == 0) services::FileHandleSeek(handle, end, services::kSeekEnd, status);
  if (status != 0) fail(2, status);
}

int HardcopyFileWriteQuiet(int unit, const void* bytes, int count, int& status) {
  status = 0;
  if (!unit_ok(unit) || count <= 0) return 0;
  int written = 0;
  services::FileHandleWrite(units()[static_cast<std::size_t>(unit)], bytes, count, written, status);
  if (written < count && status == 0) status = EIO;
  return written;
}

void HardcopyFileWriteLine(int unit, const void* bytes, int count, int line_end) {
  HardcopyFileWrite(unit, bytes, count);
  if ((line_end & 1) != 0) HardcopyFileWrite(unit, "\r\n", 2);
}

void HardcopyRecordWrite(int unit, std::string_view text) {
  std::string record(text);
  record += "\r\n";
  HardcopyFileWrite(unit, record.data(), static_cast<int>(record.size()));
}

void HpglInstructionWrite(std::string_view text) {
  instruction().assign(text.substr(0, 50));
  RecordWriteCompact(static_cast<int>(std::min<std::size_t>(text.size(), 50)));
}

void HpglBufferWrite() { RecordWriteCompact(static_cast<int>(instruction().trimmed().size())); }

void HpglCoordinateWrite(std::string_view mnemonic, float x, float y) {
  const graphics::DriverParameters& p = graphics::driver_parameters();
  std::string line(mnemonic.substr(0, std::min<std::size_t>(mnemonic.size(), 2)));
  line.resize(2, ' ');
  line += six_columns(x * p.hardcopyScaleX);
  line += six_columns(y * p.hardcopyScaleY);
  if (line.size() <= 50) instruction().assign(line);
  HpglLineWrite(line);
}

void HpglLineWrite(std::string_view line) { HardcopyRecordWrite(2, compacted(line)); }

void RecordWriteCompact(int length) {
  const std::string_view buffer = instruction().view();
  const std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, 50));
  HardcopyRecordWrite(2, compacted(buffer.substr(0, std::min<std::size_t>(n, 255))));
}

// In palette numbering a colour is its number: the palette's entry as it is now, so that an
// entry changed after the colour was set draws changed. The two-colour mixture's second
// colour (number 0 with the value black) is then entry 0, the paper's colour, and the mixture
// the half-tone a two-colour device can show; black would print it solid.
int DriverColourUnpack(const graphics::ColourValue& colour) {
  const graphics::GraphicsState& g = graphics::state();
  if (g.colourModel == 1 && colour.colourNumber >= 0 && colour.colourNumber < graphics::kPaletteSize) {
    return g.DefaultPalette[static_cast<std::size_t>(colour.colourNumber)] & 0xffffff;
  }
  return colour.rgb & 0xffffff;
}

}  // namespace hardcopy

// Output files of the file drivers.

#include "hardcopy/output_files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string>

#include "graphics/driver.h"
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

// Whole part of v right-aligned in 6 columns; asterisks when it does not fit.
void six_columns(float v, char* out) {
  std::fill(out, out + 6, ' ');
  if (!std::isfinite(v) || v >= 1.0e6f || v <= -1.0e5f) {
    std::fill(out, out + 6, '*');
    return;
  }
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(v)).ptr;
  const auto n = static_cast<std::size_t>(end - digits);
  if (n > 6) {
    std::fill(out, out + 6, '*');
    return;
  }
  std::copy(digits, end, out + (6 - n));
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
  services::FixedText<50>& b = instruction();
  b.fill_blank();
  std::copy_n(mnemonic.begin(), std::min<std::size_t>(mnemonic.size(), 2), b.begin());
  const graphics::DriverParameters& p = graphics::driver_parameters();
  six_columns(x * p.hardcopyScaleX, b.data() + 2);
  six_columns(y * p.hardcopyScaleY, b.data() + 8);
  RecordWriteCompact(14);
}

void RecordWriteCompact(int length) {
  const std::string_view buffer = instruction().view();
  const std::size_t n = static_cast<std::size_t>(std::clamp(length, 0, 50));
  std::string out(buffer.substr(0, std::min<std::size_t>(n, 2)));
  if (n > 2) {
    const std::string_view rest = buffer.substr(2, std::min<std::size_t>(n, 255) - 2);
    bool blank_run = false;
    for (const char c : rest) {
      if (c == ' ') {
        blank_run = true;
        continue;
      }
      if (blank_run && out.size() > 2) out += ' ';
      blank_run = false;
      out += c;
    }
  }
  HardcopyRecordWrite(2, out);
}

int DriverColourUnpack(const graphics::ColourValue& colour) { return colour.rgb & 0xffffff; }

}  // namespace hardcopy

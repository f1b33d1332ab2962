// CPT column files come from anywhere: any bytes must read without a fault, a stall or memory
// beyond the reader's limits, and the outcome must not depend on the pieces the file arrives
// in. The first byte picks the unit system, the units, the preview and the columns; the second
// the first data line and the size of the pieces; the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cpt_reader/column_file.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool same(const cpt::CptReadOutcome& a, const cpt::CptReadOutcome& b) {
  if (a.lines_read != b.lines_read || a.preview != b.preview || a.error_line != b.error_line ||
      a.error_fault != b.error_fault || a.error_text != b.error_text || a.zero_lines != b.zero_lines ||
      a.points.size() != b.points.size())
    return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    const cpt::CptPoint& p = a.points[i];
    const cpt::CptPoint& q = b.points[i];
    if (p.depth != q.depth || p.qc != q.qc || p.fs != q.fs || p.u2 != q.u2) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned a = data[0];
  const unsigned b = data[1];
  const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);

  cpt::CptReadSettings s;
  s.unit_system = (a & 1) != 0 ? 1 : 2;
  s.units = {static_cast<std::int32_t>(1 + ((a >> 1) & 1)), static_cast<std::int32_t>(1 + ((a >> 2) & 1)),
             static_cast<std::int32_t>(1 + ((a >> 3) & 1))};
  s.preview = (a & 0x10) != 0;
  s.columns = {static_cast<std::int32_t>(1 + ((a >> 5) & 7)), 2, static_cast<std::int32_t>(1 + (b & 7)), 4};
  s.first_line = 1 + static_cast<std::int32_t>((b >> 3) & 3);
  s.file_name = "/fuzz/in.txt";
  const std::size_t piece = 1 + (b >> 5) * 37;

  const cpt::CptReadOutcome whole = cpt::read_cpt_file(file, s);
  cpt::CptColumnReader reader(s);
  for (std::size_t at = 0; at < file.size() && !reader.done(); at += piece) reader.feed(file.substr(at, piece));
  check(same(reader.finish(), whole));

  check(whole.lines_read >= 0 && whole.lines_read <= cpt::kMaxFileLines);
  check(whole.points.size() <= static_cast<std::size_t>(whole.lines_read));
  check(whole.error_text.size() <= static_cast<std::size_t>(cpt::kLineLength));
  check(whole.ok() || (whole.error_line >= s.first_line && whole.error_line <= whole.lines_read && whole.points.empty()));
  for (const auto& line : whole.preview) check(line.size() <= static_cast<std::size_t>(cpt::kLineLength));
  for (const cpt::CptPoint& p : whole.points)
    check(std::isfinite(p.depth) && std::isfinite(p.qc) && std::isfinite(p.fs) && std::isfinite(p.u2));
  for (std::size_t i = 1; i < whole.points.size(); ++i) check(whole.points[i - 1].depth <= whole.points[i].depth);
  // The preview shows every line read and none of the blank ones after them.
  if (s.preview) check(whole.preview.size() == static_cast<std::size_t>(whole.lines_read));
  if (!whole.ok()) check(!cpt::cpt_import_error_message(whole.error_line, whole.error_text, whole.error_fault).empty());
  check(whole.ok() == (whole.error_fault == cpt::CptLineFault::none));
  // The lines read as 0 are data lines stored, each once, in file order.
  check(whole.zero_lines.size() <= whole.points.size());
  for (std::size_t i = 0; i < whole.zero_lines.size(); ++i) {
    check(whole.zero_lines[i] >= s.first_line && whole.zero_lines[i] <= whole.lines_read);
    if (i > 0) check(whole.zero_lines[i - 1] < whole.zero_lines[i]);
  }
  return 0;
}

#pragma once
// Text files by unit number (0 to 99), read or written line by line. A unit opened for
// writing collects its lines and replaces the file atomically when it is closed, and only
// when every line was written: a write that fails half-way leaves the old file as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

inline constexpr int kTextUnits = 100;
inline constexpr int kTextUnitRead = 0;  // any other mode writes

// Lines out of a file or out of bytes: a line ends at LF, a CR just before it is dropped; a
// line longer than the text is cut and the rest of it skipped. A last line without LF counts.
class TextLineReader {
 public:
  explicit TextLineReader(int fd) : fd_(fd) {}
  explicit TextLineReader(std::string_view bytes) : buffer_(bytes), end_(true) {}
  // 0 a line (blank-padded into the text), -1 the end of the file, else the errno of a read.
  [[nodiscard]] int read_line(TextRef line);

 private:
  // 0, -1 at the end, or the errno.
  int fill();
  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool end_ = false;
};

[[nodiscard]] bool TextUnitIsOpen(int unit);
// Mode 0 opens an existing regular file for reading; any other mode a file to be written (its
// folder must let the user write, and an existing file must be a writable regular file).
// 0, or the errno.
[[nodiscard]] int TextUnitOpen(int unit, const std::string& path, int mode);
// 0 a line, -1 the end of the file, else the errno (EBADF: not a unit open for reading).
[[nodiscard]] int TextUnitReadLine(int unit, TextRef line);
// One line, its LF added. 0, or the errno (EBADF: not a unit open for writing).
[[nodiscard]] int TextUnitWriteLine(int unit, std::string_view line);
// Marks a unit written so that its close keeps the old file.
void text_unit_fail(int unit);
// Frees the unit. A unit written replaces its file now when every line was written; when the
// file cannot be replaced status 2 is reported under "TextUnitClose", its errno first detail.
void TextUnitClose(int unit);
// Closes every unit without writing anything (start-up and tests).
void text_units_reset(bool close_files);

}  // namespace services

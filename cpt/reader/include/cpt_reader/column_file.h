#pragma once
// The CPT column file: plain text lines (LF, CR LF or CR line ends), blank, tab, comma,
// semicolon or double quote between fields, from a chosen first data line on up to eight numbers
// a line, four of them taken as depth, qc, fs and u2 in chosen units, the depths never falling,
// the decimal mark a point.
// Blank lines at the end of the file are not read. One reader for the preview, the import, the
// tests and the fuzz target; it keeps at most one line of 256 bytes besides what it returns, so
// a file of any size reads in bounded memory when it is fed in pieces. A UTF-8 byte-order mark
// that opens the file is not read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cpt {

inline constexpr int kMaxFileLines = 10000;     // lines read of a file, the rest never looked at
inline constexpr int kLineLength = 256;         // bytes kept of a line, the rest skipped
inline constexpr int kFileColumns = 8;          // Column 1 to Column 8 of a data line
inline constexpr int kMaxFirstDataLine = 100000;

// The quantities of a point in the order the dialog lists them.
enum Quantity : int { kDepth = 0, kQc = 1, kFs = 2, kU2 = 3 };

struct CptReadSettings {
  std::int32_t first_line = 1;  // the first data line, from 1
  // Column 1 to 8 of depth, qc, fs and u2; two quantities may share a column.
  std::array<std::int32_t, 4> columns{1, 2, 3, 4};
  std::int32_t unit_system = 1;  // 1 SI, any other value English units
  // Unit menu items of qc, fs and u2 (1 or 2): SI MPa or kPa, English tsf or psi.
  std::array<std::int32_t, 3> units{1, 1, 1};
  // With preview on, every line read is returned as the preview shows it and no line is
  // converted; otherwise reading stops at the first line in error.
  bool preview = false;
  std::string file_name;  // the chosen file, for the short name
};

struct CptPoint {
  double depth;  // m or ft
  double qc;     // MPa or tsf
  double fs;     // kPa or psi
  double u2;     // kPa or psi
};

// Why a data line stopped an import.
enum class CptLineFault {
  none,
  not_read,       // a blank line, or a field that is no number where one is needed
  falling_depth,  // its depth less than the line's before
  decimal_comma,  // its numbers written with a decimal comma
};

struct CptReadOutcome {
  // Lines of the file read, at most kMaxFileLines, up to the last that is not blank.
  std::int32_t lines_read = 0;
  std::vector<std::string> preview;  // with preview on: each line read, as shown
  std::vector<CptPoint> points;      // in the store's units, at most kMaxFileLines
  std::string short_name;
  // The first data line in error (0 none), why, and its text as prepared for the fields (for a
  // decimal comma, as the file holds it, tabs shown as blanks), without surrounding blanks; no
  // point is valid when a line is in error.
  std::int32_t error_line = 0;
  CptLineFault error_fault = CptLineFault::none;
  std::string error_text;
  // The data lines where a field of depth, qc, fs or u2 is text or missing and was read as 0, in
  // file order (none when a line is in error).
  std::vector<std::int32_t> zero_lines;

  [[nodiscard]] bool ok() const { return error_line == 0; }
};

// Reads a file fed in pieces of any size; the outcome does not depend on how it was cut.
class CptColumnReader {
 public:
  explicit CptColumnReader(CptReadSettings settings);
  void feed(std::string_view bytes);
  // True once nothing further can change the outcome: the line limit or a line in error.
  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] CptReadOutcome finish();

 private:
  std::string_view past_mark(std::string_view bytes);
  void end_of_start();
  void read_bytes(std::string_view bytes);
  void take(char c);
  void end_held_crs();
  void end_line();
  void read_data_line(std::int32_t number);
  void refuse(std::int32_t number, std::string_view text, CptLineFault fault);

  CptReadSettings settings_;
  CptReadOutcome out_;
  std::array<char, kLineLength> line_{};
  int used_ = 0;               // bytes of line_ in use
  bool started_ = false;       // a byte of the current line was seen (kept or not)
  bool content_ = false;       // the current line holds more than blanks and separators
  std::int64_t held_crs_ = 0;  // CRs seen since the line's last byte; what follows tells their end
  std::int32_t lines_ended_ = 0;
  std::int32_t blank_run_ = 0;    // blank lines since the last line with content
  std::int32_t first_blank_ = 0;  // the number of the first of them
  bool done_ = false;
  // The file's first bytes that match a byte-order mark so far, while the start is not read.
  std::size_t mark_held_ = 0;
  bool start_read_ = false;
};

// The whole file at once.
[[nodiscard]] CptReadOutcome read_cpt_file(std::string_view bytes, const CptReadSettings& settings);

// The name a CPT is listed by: the part of the file name after its last slash, without its
// last four characters (the dot and the extension); empty when that part has four or fewer.
[[nodiscard]] std::string cpt_short_name(std::string_view file_name);

// The factor from the chosen unit (menu item 1 or 2) of qc, fs or u2 to the unit the store
// holds it in: MPa and kPa in SI, tsf and psi in English units. Depth is never converted.
[[nodiscard]] double cpt_unit_factor(std::int32_t unit_system, Quantity quantity, std::int32_t unit_item);

// A line number as the preview's row labels and the error report write it: right-justified in
// four places, four asterisks when it does not fit.
[[nodiscard]] std::string cpt_line_label(std::int32_t line);

// The text of the box that reports a line in error; a falling depth and decimal commas say why.
[[nodiscard]] std::string cpt_import_error_message(std::int32_t line, std::string_view text,
                                                   CptLineFault fault = CptLineFault::not_read);

}  // namespace cpt

// The CPT column file reader. A line ends at LF, at a run of CRs before an LF (CR LF and the
// CR CR LF of a file converted twice end one line), and at each CR before any other byte or at
// the end of the file (files with CR-only line ends), and a last line without an end counts. A
// data line is prepared by turning every tab, comma, semicolon and double quote into a blank,
// then read word by word with the toolkit's number parser, which rejects NUL, bytes outside
// ASCII and words such as "nan" or "inf" as invalid characters.
//
// Departure: blank lines at the end of the file are not read, and a line holding nothing but
// separators (",,,," as spreadsheets write below their data) counts as blank. Instruments and
// editors end files with such lines, which otherwise stop every import at a line the user
// never sees; a blank line followed by a data line still stops it, at its own number.
//
// Departure: a file whose numbers are written with a decimal comma (a spreadsheet's export where
// the comma is the decimal mark: "0,05;6,153;49,2;0,0") is refused at its first such data line,
// with a message that says so, where the documented reader takes every comma as a field break
// and imports each number split in two without a word. A comma counts as a decimal mark where
// it stands between two digits and cannot be the file's field break: on a line whose fields
// break at semicolons or tabs, or inside double quotes. A line of comma-separated fields alone
// ("1,2,3,4") reads as it always did. Refused, not read with the comma as the mark: a file that
// mixes the two marks would then be read wrong without a word.
//
// Departure: a UTF-8 byte-order mark (EF BB BF) that opens the file is dropped, for the preview
// and the import alike, where the file's documented layout knows no mark. Spreadsheets save
// "CSV UTF-8" with one; kept, it shows at the head of line 1 and refuses a file whose data begin
// there. The mark's bytes are held while a piece ends inside it, and a start that turns out to
// be no mark (EF BB and another byte, or a file of EF BB alone) is read as it is.

#include "cpt_reader/column_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/records_project.h"
#include "model/unit_constants.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/statuses.h"

namespace cpt {
namespace {

bool is_field_break(char c) { return c == '\t' || c == ',' || c == ';' || c == '"'; }

// A byte that makes its line more than a blank one.
bool is_content(char c) { return c != ' ' && !is_field_break(c); }

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The next word of text from position at on: [first, last), or first == size when none.
void next_word(std::string_view text, std::size_t& at, std::size_t& first, std::size_t& last) {
  first = at;
  while (first < text.size() && text[first] == ' ') ++first;
  last = first;
  while (last < text.size() && text[last] != ' ') ++last;
  at = last;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a data line writes its numbers with a decimal comma: a comma between two digits on a
// line whose fields break at semicolons or tabs, or inside double quotes.
bool holds_decimal_commas(std::string_view line) {
  if (line.find(',') == std::string_view::npos) return false;
  const bool other_breaks = line.find_first_of(";\t") != std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] != ',' || !(other_breaks || quoted) || i == 0 || i + 1 == line.size()) continue;
    if (is_digit(line[i - 1]) && is_digit(line[i + 1])) return true;
  }
  return false;
}

std::string_view without_surrounding_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CptColumnReader::CptColumnReader(CptReadSettings settings) : settings_(std::move(settings)) {
  settings_.first_line = std::clamp(settings_.first_line, 1, kMaxFirstDataLine);
  for (auto& c : settings_.columns) c = std::clamp(c, 1, kFileColumns);
  out_.short_name = cpt_short_name(settings_.file_name);
}

void CptColumnReader::take(char c) {
  started_ = true;
  content_ = content_ || is_content(c);
  if (used_ < kLineLength) line_[static_cast<std::size_t>(used_++)] = c;
}

void CptColumnReader::feed(std::string_view bytes) {
  if (!start_read_) bytes = past_mark(bytes);
  read_bytes(bytes);
}

std::string_view CptColumnReader::past_mark(std::string_view bytes) {
  for (; !bytes.empty() && mark_held_ < kByteOrderMark.size(); bytes.remove_prefix(1)) {
    if (bytes.front() != kByteOrderMark[mark_held_]) {
      end_of_start();
      return bytes;
    }
    ++mark_held_;
  }
  if (mark_held_ == kByteOrderMark.size()) {
    start_read_ = true;
    mark_held_ = 0;
  }
  return bytes;
}

void CptColumnReader::end_of_start() {
  // The bytes held were no mark: they are the file's own.
  start_read_ = true;
  const std::string_view held = kByteOrderMark.substr(0, mark_held_);
  mark_held_ = 0;
  read_bytes(held);
}

void CptColumnReader::read_bytes(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && !done_) {
    const char c = bytes[i];
    if (c == '\r') {
      ++held_crs_;
      ++i;
      continue;
    }
    if (held_crs_ > 0) {
      if (c == '\n') {
        held_crs_ = 0;
        ++i;
        end_line();
      } else {
        end_held_crs();  // the byte starts a line of its own and is looked at again
      }
      continue;
    }
    if (c == '\n') {
      ++i;
      end_line();
      continue;
    }
    if (used_ >= kLineLength) {
      // The rest of a long line is skipped without being kept anywhere, looked at only for
      // whether the line holds more than separators.
      started_ = true;
      const auto rest = bytes.begin() + static_cast<std::ptrdiff_t>(i);
      const auto end = std::find_if(rest, bytes.end(), is_line_end);
      content_ = content_ || std::any_of(rest, end, is_content);
      i = static_cast<std::size_t>(end - bytes.begin());
      continue;
    }
    take(c);
    ++i;
  }
}

void CptColumnReader::end_held_crs() {
  for (; held_crs_ > 0 && !done_; --held_crs_) end_line();
  held_crs_ = 0;
}

void CptColumnReader::end_line() {
  ++lines_ended_;
  const std::int32_t number = lines_ended_;
  const bool blank = !content_;
  if (settings_.preview) {
    std::string shown(line_.data(), static_cast<std::size_t>(used_));
    for (char& c : shown)
      if (c == '\t' || c == ',' || c == ';') c = ' ';
    shown.resize(services::trimmed_length(shown));
    out_.preview.push_back(std::move(shown));
  }
  if (blank) {
    // Read only once a line with content follows it.
    if (blank_run_ == 0) first_blank_ = number;
    ++blank_run_;
  } else {
    out_.lines_read = number;
    if (!settings_.preview) {
      // The first blank line among the data lines stops the import, refused at its own number.
      const std::int32_t first_blank_data = std::max(first_blank_, settings_.first_line);
      if (blank_run_ > 0 && first_blank_data < number) {
        refuse(first_blank_data, {}, CptLineFault::not_read);
      } else if (number >= settings_.first_line) {
        read_data_line(number);
      }
    }
    blank_run_ = 0;
  }
  used_ = 0;
  started_ = false;
  content_ = false;
  if (lines_ended_ >= kMaxFileLines) done_ = true;
}

void CptColumnReader::refuse(std::int32_t number, std::string_view text, CptLineFault fault) {
  out_.error_line = number;
  out_.error_fault = fault;
  out_.error_text = std::string(text);
  out_.points.clear();
  out_.zero_lines.clear();
  done_ = true;
}

void CptColumnReader::read_data_line(std::int32_t number) {
  // The line as the fields see it: blank-padded to its full length, breaks turned to blanks.
  std::array<char, kLineLength> prepared;
  prepared.fill(' ');
  std::copy_n(line_.begin(), used_, prepared.begin());
  for (char& c : prepared)
    if (is_field_break(c)) c = ' ';
  const std::string_view text(prepared.data(), prepared.size());

  std::array<double, kFileColumns> values{};
  // The fields read as 0: text, or missing.
  std::array<bool, kFileColumns> read_as_zero{};
  bool failed = false;
  std::size_t at = 0;
  for (int k = 0; k < kFileColumns && !failed; ++k) {
    std::size_t first = 0;
    std::size_t last = 0;
    next_word(text, at, first, last);
    int status = services::status::kNoSubstring;
    double value = 0.0;
    if (first < last) services::NumberTextParse(text.substr(first, last - first), value, services::kMaxExponentDouble, status);
    if (status == services::status::kOk) {
      values[static_cast<std::size_t>(k)] = value;
    } else if (k == 0 || (status != services::status::kNoSubstring && status != services::status::kInvalidCharacter)) {
      failed = true;
    } else {
      read_as_zero[static_cast<std::size_t>(k)] = true;
    }
  }
  // A line that reads otherwise, its numbers split at their decimal commas.
  if (!failed) {
    const std::string_view raw(line_.data(), static_cast<std::size_t>(used_));
    if (holds_decimal_commas(raw)) {
      std::string shown(without_surrounding_blanks(raw));
      std::replace(shown.begin(), shown.end(), '\t', ' ');
      refuse(number, without_surrounding_blanks(shown), CptLineFault::decimal_comma);
      return;
    }
  }

  CptPoint p{};
  if (!failed) {
    auto column = [&](Quantity q) { return values[static_cast<std::size_t>(settings_.columns[q] - 1)]; };
    p.depth = column(kDepth);
    p.qc = column(kQc) * cpt_unit_factor(settings_.unit_system, kQc, settings_.units[0]);
    p.fs = column(kFs) * cpt_unit_factor(settings_.unit_system, kFs, settings_.units[1]);
    p.u2 = column(kU2) * cpt_unit_factor(settings_.unit_system, kU2, settings_.units[2]);
    // A number that fits the file but not the store's unit is refused like a number too large.
    failed = !std::isfinite(p.qc) || !std::isfinite(p.fs) || !std::isfinite(p.u2);
  }
  if (failed) {
    refuse(number, without_surrounding_blanks(text), CptLineFault::not_read);
    return;
  }
  // Departure: the depths must not turn back. A file listed bottom-up would read, and every cone
  // method would then bear nothing at any node; the line where the depth falls is refused, its
  // message saying why.
  if (!out_.points.empty() && p.depth < out_.points.back().depth) {
    refuse(number, without_surrounding_blanks(text), CptLineFault::falling_depth);
    return;
  }
  out_.points.push_back(p);
  const auto zero = [&](Quantity q) { return read_as_zero[static_cast<std::size_t>(settings_.columns[q] - 1)]; };
  if (zero(kDepth) || zero(kQc) || zero(kFs) || zero(kU2)) out_.zero_lines.push_back(number);
}

CptReadOutcome CptColumnReader::finish() {
  if (!start_read_) end_of_start();
  if (!done_) {
    if (held_crs_ > 0) {
      end_held_crs();
    } else if (started_) {
      end_line();
    }
  }
  // The blank lines at the end are not read: the preview drops what it showed of them.
  if (settings_.preview) out_.preview.resize(static_cast<std::size_t>(out_.lines_read));
  done_ = true;
  return std::move(out_);
}

CptReadOutcome read_cpt_file(std::string_view bytes, const CptReadSettings& settings) {
  CptColumnReader reader(settings);
  reader.feed(bytes);
  return reader.finish();
}

std::string cpt_short_name(std::string_view file_name) {
  std::string_view name = file_name.substr(0, services::trimmed_length(file_name));
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.size() <= 4) return {};
  return std::string(name.substr(0, name.size() - 4));
}

double cpt_unit_factor(std::int32_t unit_system, Quantity quantity, std::int32_t unit_item) {
  using U = model::UnitConstants;
  if (quantity == kDepth) return 1.0;
  const bool second = unit_item == 2;
  if (unit_system == model::kUnitsSI) {
    if (quantity == kQc) return second ? 0.001 : 1.0;  // kPa or MPa to MPa
    return second ? 1.0 : 1000.0;                       // kPa or MPa to kPa
  }
  // English units through kPa with the project's own tsf and psi.
  // Departure: the two factors are derived from the unit constants (0.0720000001 tsf per psi,
  // 13.8888888741 psi per tsf) rather than taken as the rounded 0.072 and 13.8889, so that an
  // imported value agrees with what the project's own unit conversions make of it.
  const double kpa_per_tsf = 1000.0 * U::mpa_per_tsf;
  if (quantity == kQc) return second ? U::kpa_per_psi / kpa_per_tsf : 1.0;  // psi or tsf to tsf
  return second ? 1.0 : kpa_per_tsf / U::kpa_per_psi;                        // psi or tsf to psi
}

std::string cpt_line_label(std::int32_t line) {
  if (line < -999 || line > 9999) return "****";
  std::array<char, 8> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), line).ptr;
  const std::string_view d(digits.data(), static_cast<std::size_t>(end - digits.data()));
  return std::string(4 - d.size(), ' ') + std::string(d);
}

std::string cpt_import_error_message(std::int32_t line, std::string_view text, CptLineFault fault) {
  const std::string l(without_surrounding_blanks(cpt_line_label(line)));
  std::string m;
  m += "Fundara CPT Tool\r\n";
  m += std::string(55, '_') + "\r\n";
  m += " \r\n";
  m += "CPT Data importing encountered an error for processing the data records at the line of " + l +
       " with the line preview as below:\r\n";
  m += "\r\n\r\n";
  m += "Line " + l + " --- [" + std::string(without_surrounding_blanks(text)) + "]\r\n";
  m += "\r\n\r\n\r\n";
  if (fault == CptLineFault::falling_depth) {
    m += "The depth on this line is less than the depth on the line before it: the depths of a CPT file "
         "must not fall (a file listed from the bottom up is not read).\r\n\r\n";
  } else if (fault == CptLineFault::decimal_comma) {
    m += "The numbers on this line are written with a decimal comma. The comma is read as a break between "
         "fields, which would split each number in two: please save the file with the point as the decimal "
         "mark and import it again.\r\n\r\n";
  }
  m += "Please check the input data file and import settings";
  return m;
}

}  // namespace cpt

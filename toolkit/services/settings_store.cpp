// The settings file: parsing, lookup, editing in place and value encoding.

#include "services/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "services/text_helpers.h"

namespace services {
namespace {

// Line breaks are left out: parse has already taken them off, and a CR still inside a line counts
// as content.
constexpr std::string_view kSpace = " \t";

// Returns a view into the argument, so the result lives no longer than the text it came from. A
// text of blanks only gives an empty view.
std::string_view strip(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Only ASCII letters fold, whatever the locale. Names that differ in the case of an accented
// letter therefore stay different names.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower(a[k]) != lower(b[k])) return false;
  return true;
}

// The key a line opens, when it is a section header.
std::optional<std::string_view> section_of(std::string_view line) {
  const std::string_view t = strip(line);
  // The size test comes first because front() and back() need a character. "[]" passes and yields
  // an empty name, which is not the same as nullopt: lines after it count as the root key's again.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return strip(t.substr(1, t.size() - 2));
}

bool is_comment(std::string_view line) {
  const std::string_view t = strip(line);
  return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// A value line's name ("" for "@") and raw value; false for a line that holds none.
bool value_of(std::string_view line, std::string_view& name, std::string_view& raw) {
  // Headers and comments are ruled out before the search for '=', so "[a=b]" stays a header and
  // ";x=1" stays a comment.
  if (is_comment(line) || section_of(line)) return false;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  name = strip(line.substr(0, eq));
  // "=x" holds no value. The unnamed value has to be written "@=x", and only that form yields an
  // empty name with a true result.
  if (name.empty()) return false;
  if (name == "@") name = {};
  raw = line.substr(eq + 1);
  // Only blanks in front of the value go; trailing ones belong to it. When all is blank the search
  // gives npos, and min() turns that into the full length, leaving raw empty.
  raw.remove_prefix(std::min(raw.size(), raw.find_first_not_of(kSpace)));
  return true;
}

// Key `key` lies under `parent` (one or more levels); the rest after "parent\".
bool under(std::string_view key, std::string_view parent, std::string_view& rest) {
  if (parent.empty()) {
    rest = key;
    return !key.empty();
  }
  // The length test guards the index and also refuses "a\" under "a", so rest is not empty on
  // success. For "a\b" under "a" the sizes are 3 and 1, and rest becomes "b".
  if (key.size() <= parent.size() + 1 || key[parent.size()] != '\\') return false;
  if (!same_name(key.substr(0, parent.size()), parent)) return false;
  rest = key.substr(parent.size() + 1);
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool parse_hex_number(std::string_view text, std::uint32_t& value, std::size_t max_digits) {
  // Callers pass at most 8 digits, which fill 32 bits exactly, so the multiplication below loses
  // nothing. After a bad digit value holds a partial number, to be ignored.
  if (text.empty() || text.size() > max_digits) return false;
  value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

SettingsDocument SettingsDocument::parse(std::string_view bytes) {
  SettingsDocument doc;
  std::size_t start = 0;
  // A final LF ends the last line and opens no further one: "a\n" gives one line, "a\n\nb" gives
  // three. A last line without LF is taken too.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.lines_.emplace_back(line);
    start = end + 1;
  }
  return doc;
}

std::string SettingsDocument::text() const {
  std::string out;
  for (const std::string& line : lines_) {
    out.append(line);
    // The reader drops one CR before each LF: a line that ends in CR itself gets one more, or
    // it would read back without it (and "[x]\r", no header, would come back as one).
    if (!line.empty() && line.back() == '\r') out.push_back('\r');
    // Lines go out with LF alone and the last one gets it as well, so a file read with CR LF
    // endings changes to LF when it is written back.
    out.push_back('\n');
  }
  return out;
}

bool SettingsDocument::has_key(std::string_view key) const {
  key = strip(key);
  // The root needs no header and so exists even in an empty document.
  if (key.empty()) return true;
  for (const std::string& line : lines_) {
    const auto section = section_of(line);
    std::string_view rest;
    // A deeper section is enough: "[a\b]" alone makes key "a" exist, though "a" has no section of
    // its own.
    if (section && (same_name(*section, key) || under(*section, key, rest))) return true;
  }
  return false;
}

// A key may have several sections. Each header sets the state anew, so all of them are searched
// and the first match in file order wins. Without a match raw keeps its old content.
bool SettingsDocument::find(std::string_view key, std::string_view name, std::string& raw) const {
  key = strip(key);
  name = strip(name);
  bool inside = key.empty();
  for (const std::string& line : lines_) {
    if (const auto section = section_of(line)) {
      inside = same_name(*section, key);
      continue;
    }
    std::string_view line_name, line_raw;
    if (inside && value_of(line, line_name, line_raw) && same_name(line_name, name)) {
      raw.assign(line_raw);
      return true;
    }
  }
  return false;
}

std::vector<std::string> SettingsDocument::subkeys(std::string_view key) const {
  key = strip(key);
  std::vector<std::string> names;
  for (const std::string& line : lines_) {
    const auto section = section_of(line);
    std::string_view rest;
    if (!section || !under(*section, key, rest)) continue;
    // Only the level directly below counts: for key "a", the section "a\b\c" gives "b". Names come
    // in file order, in the spelling met first, and later ones differing only in case are dropped.
    const std::string_view first = rest.substr(0, rest.find('\\'));
    if (first.empty()) continue;
    bool known = false;
    for (const std::string& n : names) known = known || same_name(n, first);
    if (!known) names.emplace_back(first);
  }
  return names;
}

// Raw is stored as given, so it must already be in the form settings_value_encode makes. A line
// break in it would split the line at the next parse, and leading blanks would be lost.
void SettingsDocument::set(std::string_view key, std::string_view name, std::string_view raw) {
  key = strip(key);
  name = strip(name);
  std::string line(name.empty() ? std::string_view("@") : name);
  line.append("=").append(raw);
  bool inside = key.empty();
  for (std::string& existing : lines_) {
    if (const auto section = section_of(existing)) {
      inside = same_name(*section, key);
      continue;
    }
    std::string_view line_name, line_raw;
    if (inside && value_of(existing, line_name, line_raw) && same_name(line_name, name)) {
      // This is the same first match that find returns, so the new value is the one read back. The
      // whole line is replaced, including the old spelling of the name and any blanks around '='.
      existing = std::move(line);
      return;
    }
  }
  // The key's first section (for the root: the lines before any section).
  std::size_t begin = 0;
  if (!key.empty()) {
    bool found = false;
    // The increment still runs after the match and before the test ends the loop, so begin stops
    // one past the header: header at index 3, begin 4.
    for (; begin < lines_.size() && !found; ++begin) {
      const auto section = section_of(lines_[begin]);
      found = section && same_name(*section, key);
    }
    if (!found) {
      // A blank line sets the new section apart, unless the document is empty or already ends in
      // one.
      if (!lines_.empty() && !strip(lines_.back()).empty()) lines_.emplace_back();
      std::string header("[");
      header.append(key).append("]");
      lines_.push_back(std::move(header));
      lines_.push_back(std::move(line));
      return;
    }
  }
  // After the section's last line that is not blank.
  std::size_t at = begin;
  // Blank lines that separate this section from the next stay below the new value. With the header
  // at 0, a value at 1, a blank at 2 and the next header at 3, begin is 1 and at becomes 2. An
  // empty section keeps at = begin, directly under its header.
  for (std::size_t k = begin; k < lines_.size() && !section_of(lines_[k]); ++k)
    if (!strip(lines_[k]).empty()) at = k + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

// Removes every match, also in repeated sections; if one were left, find would return it after the
// erase.
bool SettingsDocument::erase_value(std::string_view key, std::string_view name) {
  key = strip(key);
  name = strip(name);
  bool inside = key.empty();
  bool erased = false;
  for (std::size_t k = 0; k < lines_.size();) {
    if (const auto section = section_of(lines_[k])) {
      inside = same_name(*section, key);
      ++k;
      continue;
    }
    std::string_view line_name, line_raw;
    if (inside && value_of(lines_[k], line_name, line_raw) && same_name(line_name, name)) {
      // k stays where it is, because the following line has moved into this index.
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
      erased = true;
      continue;
    }
    ++k;
  }
  return erased;
}

// Drops each section of exactly this key, with its header, comments and blank lines. Sections of
// subkeys such as "a\b" stay, so has_key may still be true for "a". Lines before the first header
// are kept, even for an empty key.
bool SettingsDocument::erase_key(std::string_view key) {
  key = strip(key);
  bool inside = false;
  bool erased = false;
  std::vector<std::string> kept;
  for (std::string& line : lines_) {
    if (const auto section = section_of(line)) inside = same_name(*section, key);
    if (inside) {
      erased = true;
      continue;
    }
    kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return erased;
}

bool settings_key_storable(std::string_view key) {
  // The length 5 is spelled out because the set ends in a zero byte, at which a plain literal
  // would stop. Brackets and line breaks would upset the header line, and blanks at either end
  // would be stripped on reading. The empty key, the root, passes.
  return key.find_first_of(std::string_view("\n\r[]\0", 5)) == std::string_view::npos && strip(key) == key;
}

// Accepts just the names that value_of gives back unchanged. The line is split at its first '=',
// "@" is taken for the unnamed value, and a leading '[', ';' or '#' could turn the line into a
// header or comment. An empty name is allowed and means the unnamed value.
bool settings_name_storable(std::string_view name) {
  if (name.find_first_of(std::string_view("=\n\r\0", 4)) != std::string_view::npos) return false;
  if (strip(name) != name || name == "@") return false;
  return name.empty() || (name.front() != '[' && name.front() != ';' && name.front() != '#');
}

// The prefix, in lower case, decides the form; text without one is type 1 as it stands. On false
// type is untouched, but bytes may hold the pairs read so far.
bool settings_value_decode(std::string_view raw, int& type, std::string& bytes) {
  bytes.clear();
  if (starts_with(raw, "expand:")) {
    type = 2;
    bytes.assign(raw.substr(7));
    return true;
  }
  if (starts_with(raw, "dword:")) {
    std::uint32_t value = 0;
    // Six characters of prefix and exactly eight digits make 14; shorter numbers are refused, not
    // padded.
    if (raw.size() != 14 || !parse_hex_number(raw.substr(6), value, 8)) return false;
    type = 4;
    // Lowest byte first, on every machine: "dword:00000102" gives 02 01 00 00.
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
    return true;
  }
  if (starts_with(raw, "hex(")) {
    const std::size_t close = raw.find("):");
    std::uint32_t t = 0;
    if (close == std::string_view::npos || !parse_hex_number(raw.substr(4, close - 4), t, 8)) return false;
    // The type is handed back as an int, so a number with the top bit set is refused.
    if (t > 0x7fffffffu) return false;
    // "hex(7):41,00" gives type 7 and the bytes 41 00. An empty list is valid and gives no bytes.
    std::string_view list = strip(raw.substr(close + 2));
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const std::string_view pair = strip(list.substr(0, comma));
      std::uint32_t b = 0;
      if (pair.size() != 2 || !parse_hex_number(pair, b, 2)) return false;
      bytes.push_back(static_cast<char>(b));
      if (comma == std::string_view::npos) break;
      list = list.substr(comma + 1);
      if (strip(list).empty()) return false;  // a trailing comma
    }
    type = static_cast<int>(t);
    return true;
  }
  type = 1;
  bytes.assign(raw);
  return true;
}

std::string settings_value_encode(int type, std::string_view bytes) {
  // A text that would read as another form, or that a line cannot hold as it is, goes as
  // bytes.
  const bool plain_text = (type == 1 || type == 2) &&
                          bytes.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos &&
                          (bytes.empty() || (bytes.front() != ' ' && bytes.front() != '\t'));
  if (type == 1 && plain_text && !starts_with(bytes, "expand:") && !starts_with(bytes, "dword:") &&
      !starts_with(bytes, "hex("))
    return std::string(bytes);
  // Unlike type 1, this text needs no check for other prefixes: decode removes "expand:" once and
  // takes the rest literally.
  if (type == 2 && plain_text) return std::string("expand:").append(bytes);
  // A type 4 value of any other size goes on to the hex form, which keeps its exact length.
  if (type == 4 && bytes.size() == 4) {
    std::uint32_t value = 0;
    // Starts at the highest byte, the reverse of decode: 02 01 00 00 gives 00000102. The unsigned
    // cast keeps a byte of 0x80 or more from spreading its sign over the value.
    for (int k = 3; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]);
    return "dword:" + zero_padded_digits(value, 16, 8);
  }
  // Type 1 text "hex(" ends up here as "hex(1):68,65,78,28", which decodes to the same text
  // instead of being read as a prefix. No bytes at all leave just "hex(1):".
  std::string raw = "hex(" + zero_padded_digits(static_cast<unsigned>(type), 16, 1) + "):";
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (k != 0) raw += ',';
    raw += zero_padded_digits(static_cast<unsigned char>(bytes[k]), 16, 2);
  }
  return raw;
}

}  // namespace services

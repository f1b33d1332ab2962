// Reading an extension block. The block is walked line by line exactly as the dialog layer has
// always read it: headers switch the section, data lines start with a field id, and the menu
// and tab sections take their item lines right after their own line.

#include "dialogs/extension_parse.h"

#include <array>
#include <climits>
#include <string_view>

#include "services/number_text.h"

namespace dialogs {
namespace {

struct Header {
  std::string_view name;
  int number;
};

constexpr std::array<Header, 14> kHeaders{{
    {"[Ranges]", section::ranges},
    {"[Menus]", section::menus},
    {"[Checks]", section::checks},
    {"[Tabs]", section::tabs},
    {"[Grids]", section::grids},
    {"[Colours]", section::colours},
    {"[Trackbars]", section::trackbars},
    {"[Lengths]", section::lengths},
    {"[Dialog]", section::dialog},
    {"[Formats]", section::formats},
    {"[Treeviews]", section::treeviews},
    {"[Fonts]", section::fonts},
    {"[Flags]", section::flags},
    {"[Encoding]", section::encoding},
}};

// A cursor over the block; the block ends at its first NUL.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const { return at_end() ? '\0' : text_[pos_]; }
  [[nodiscard]] bool at_line_end() const { return at_end() || text_[pos_] == '\n'; }
  [[nodiscard]] std::string_view rest() const { return text_.substr(pos_); }
  void advance(std::size_t n) { pos_ = pos_ + n > text_.size() ? text_.size() : pos_ + n; }

  void skip_blanks() {
    while (!at_end() && text_[pos_] == ' ') ++pos_;
  }
  // To the next blank of the line (the one that ends a field id), then over the blanks.
  void skip_word_and_blanks() {
    while (!at_end() && text_[pos_] != ' ' && text_[pos_] != '\n') ++pos_;
    skip_blanks();
  }
  // To the character after the next line feed (or the end).
  void next_line() {
    while (!at_end() && text_[pos_] != '\n') ++pos_;
    if (!at_end()) ++pos_;
  }

  // An integer where the cursor stands; the cursor stays right after its digits.
  int integer_here() {
    std::size_t p = pos_;
    const int v = extension_integer(text_, p);
    pos_ = p;
    return v;
  }
  // An integer and the blanks after it.
  int integer() {
    std::size_t p = pos_;
    const int v = extension_integer(text_, p);
    pos_ = p;
    skip_blanks();
    return v;
  }
  double real() {
    const std::size_t start = pos_;
    while (!at_end() && text_[pos_] != ' ' && text_[pos_] != '\n' && pos_ - start < kExtensionLineMax)
      ++pos_;
    double value = 0.0;
    services::CStringToDoubleQuiet(value, text_.substr(start, pos_ - start));
    skip_blanks();
    return value;
  }
  // The rest of the line up to its line feed, at most 1024 characters kept; the cursor moves
  // to the start of the next line.
  std::string_view take_line() {
    const std::size_t start = pos_;
    while (!at_end() && text_[pos_] != '\n') ++pos_;
    std::string_view line = text_.substr(start, pos_ - start);
    if (line.size() > kExtensionLineMax) line = line.substr(0, kExtensionLineMax);
    if (!at_end()) ++pos_;
    return line;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string_view without_trailing_blanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The grid's reading of its line when no grid is there to say: columns, rows and the
// column-definition dialog.
std::size_t three_numbers(std::string_view rest) {
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    while (pos < rest.size() && rest[pos] == ' ') ++pos;
    (void)extension_integer(rest, pos);
  }
  return pos;
}

int header_at(std::string_view rest) {
  for (const Header& h : kHeaders) {
    if (rest.substr(0, h.name.size()) == h.name) return h.number;
  }
  return -1;
}

}  // namespace

int extension_integer(std::string_view text, std::size_t& pos) {
  bool negative = false;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  long long v = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Saturates: an endless string of digits stays at the largest int.
    if (v <= INT_MAX) v = v * 10 + (text[pos] - '0');
    ++pos;
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

ParsedExtension extension_parse(std::string_view block, const GridLineConsumer& grid_consumer) {
  ParsedExtension parsed;
  Cursor c(block);
  int current = section::none;
  while (!c.at_end()) {
    c.skip_blanks();
    if (const int h = header_at(c.rest()); h >= 0) {
      current = h;
      c.next_line();
      continue;
    }
    ExtensionLine line;
    line.section = current;
    line.field = c.integer_here();
    c.skip_word_and_blanks();
    bool took_own_lines = false;
    switch (current) {
      case section::ranges:
        line.reals.push_back(c.real());
        line.reals.push_back(c.real());
        break;
      case section::menus: {
        const int count = c.integer();
        line.numbers = {count, c.integer()};
        c.next_line();
        for (int i = 1; i <= count && !c.at_end(); ++i) {
          line.items.emplace_back(without_trailing_blanks(c.take_line()));
        }
        took_own_lines = true;
        break;
      }
      case section::tabs: {
        const int count = c.integer();
        line.numbers = {count, c.integer()};
        c.next_line();
        for (int i = 1; i <= count && !c.at_end(); ++i) {
          c.skip_blanks();
          ExtensionPage page;
          page.pageId = c.integer();
          std::string_view label = c.take_line();
          // Every stored line ends in one blank, which goes; a line without it loses a letter.
          if (!label.empty()) label.remove_suffix(1);
          page.label = std::string(label);
          line.pages.push_back(std::move(page));
        }
        took_own_lines = true;
        break;
      }
      case section::grids: {
        const std::string_view rest = c.rest();
        std::size_t consumed = grid_consumer ? grid_consumer(line.field, rest) : three_numbers(rest);
        if (consumed > rest.size()) consumed = rest.size();
        line.text = std::string(rest.substr(0, consumed));
        c.advance(consumed);
        break;
      }
      case section::checks:
      case section::lengths:
      case section::flags:
        line.numbers.push_back(c.integer());
        break;
      case section::colours:
        for (int i = 0; i < 6; ++i) line.numbers.push_back(c.integer());
        break;
      case section::trackbars:
        for (int i = 0; i < 5; ++i) line.numbers.push_back(c.integer());
        break;
      case section::treeviews:
        line.numbers.push_back(c.integer());
        line.numbers.push_back(c.integer());
        break;
      case section::dialog:
        // The line's id slot is the flag; stretch field and mode follow when the line goes on.
        line.numbers.push_back(line.field);
        if (!c.at_line_end()) {
          line.continues = true;
          line.numbers.push_back(c.integer());
          line.numbers.push_back(c.integer());
        }
        break;
      case section::formats: {
        const std::string_view rest = without_trailing_blanks(c.take_line());
        line.text = std::string(rest);
        took_own_lines = true;
        break;
      }
      case section::fonts: {
        line.numbers.push_back(c.integer());
        std::string_view rest = c.rest();
        std::size_t comma = 0;
        while (comma < rest.size() && rest[comma] != ',' && rest[comma] != '\n') ++comma;
        line.text = std::string(rest.substr(0, comma < kExtensionLineMax ? comma : kExtensionLineMax));
        c.advance(comma);
        if (c.peek() == ',') c.advance(1);
        line.numbers.push_back(c.integer());
        line.numbers.push_back(c.integer());
        break;
      }
      default:
        break;  // sections 0 and 14: read and without effect
    }
    if (!took_own_lines) c.next_line();
    if (current != section::none && current != section::encoding) parsed.lines.push_back(std::move(line));
  }
  return parsed;
}

}  // namespace dialogs

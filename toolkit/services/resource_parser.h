#pragma once
// What the resource parser's files share (resource_parse.cpp and its sections in
// resource_parse_*.cpp): the parser itself, its tokens, the style name tables and small text
// helpers. Private to toolkit/services.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form_layout.h"
#include "services/resource_parse.h"

namespace services::resource_parser {

// The longest line the extension parser keeps; longer ones are cut when they are read.
inline constexpr std::size_t kExtensionLineLimit = 1024;
// Images larger than this either way are a mistake, not a picture of a dialog.
inline constexpr std::uint32_t kImageSideLimit = 8192;
inline constexpr int kIconSideLimit = 256;
// Pop-ups nest at most this deep below the menu bar.
inline constexpr std::size_t kMenuDepthLimit = 32;

inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

inline bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

inline std::string decimal(long long value) {
  std::array<char, 24> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// ---------------------------------------------------------------------------------------------
// Style names (resource_parse_styles.cpp)

struct StyleName {
  std::string_view name;
  std::uint32_t bits;
  std::uint32_t type_mask;  // non-zero for a type kept in a field of the style word
};

// The names every control class knows, and the dialog flags.
extern const std::span<const StyleName> kCommonStyles;
extern const std::span<const StyleName> kDialogStyles;
// The names of one class.
std::span<const StyleName> class_styles(ControlClass c);
const StyleName* find_style(std::span<const StyleName> table, std::string_view name);

// ---------------------------------------------------------------------------------------------
// Lines and tokens

struct Token {
  std::string text;  // quoted: the decoded 8-bit text
  bool quoted = false;
  std::size_t offset = 0;  // where it starts in the file's text
};

bool utf8_to_latin1(std::string_view in, std::string& out, std::string& message);

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

inline std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view file, const ImageResolver& images)
      : text_(text), file_(file), images_(images) {}

  ParsedResources run();

 private:
  // Input
  bool next_line();
  bool tokenize(std::string_view line, std::vector<Token>& tokens);

  // Diagnostics
  void error(int line, std::string message) {
    out_.diagnostics.push_back({std::string(file_), line, false, std::move(message)});
  }
  void warning(int line, std::string message) {
    out_.diagnostics.push_back({std::string(file_), line, true, std::move(message)});
  }
  void error(std::string message) { error(line_number_, std::move(message)); }

  // Values
  bool integer(const Token& token, long long& value);
  bool integer_in(const Token& token, long long low, long long high, std::string_view what,
                  int& value);
  bool block_number(const Token& token, std::string_view what, int& value) {
    return integer_in(token, 1, 65535, what, value);
  }
  bool expect_count(const std::vector<Token>& tokens, std::size_t low, std::size_t high,
                    std::string_view usage);
  bool text_token(const Token& token, std::string_view what);

  // Blocks
  void top_level(const std::vector<Token>& tokens);
  // A block cut short by the next block's first line hands that line back to run(), which
  // reads it as a top-level line (no recursion: a file of unclosed blocks nests no calls).
  void hand_back(std::vector<Token>& tokens) {
    pending_ = std::move(tokens);
    has_pending_ = true;
  }
  void dialog_block(const std::vector<Token>& header);
  void control_line(DialogTemplate& dialog, ControlClass control_class,
                    const std::vector<Token>& tokens);
  bool control_styles(const std::vector<Token>& tokens, std::size_t i, DialogControl& control,
                      std::uint32_t& types_set);
  void form_block(const std::vector<Token>& header);
  bool form_item(forms::Form& form, const std::vector<Token>& tokens);
  void extension_block(const std::vector<Token>& header);
  [[nodiscard]] bool extension_lines(std::string& text, bool& closed);
  void menu_block(const std::vector<Token>& header);
  void toolbar_block(const std::vector<Token>& header);
  void strings_block(const std::vector<Token>& header);
  void icon_line(const std::vector<Token>& tokens);
  void cursor_line(const std::vector<Token>& tokens);
  bool icon_name(const Token& name, std::string& out);
  void bitmap_line(const std::vector<Token>& tokens);
  bool accelerator_key(const Token& token, ParsedAccelerator& accelerator);

  // Images
  void resolve(ImageRef& image);
  void check_images();

  // Number bookkeeping: the first line of every number of a kind.
  void note_number(std::map<std::string, int>& seen, const std::string& key, std::string_view what,
                   int line);

  // Names (resource_parse_names.cpp). A word that is not a number may name the number before
  // it; the callers leave out the words the line itself knows there (flags, styles, options).
  [[nodiscard]] bool name_word(const Token& token);
  // Checks the name and records it; false (with its error) when it is malformed or used again.
  bool take_name(const Token& token, ResourceName::Kind kind, int number, int dialog = 0);
  void check_toolbar_names();

  std::string_view text_;
  std::string_view file_;
  const ImageResolver& images_;
  std::size_t position_ = 0;
  int line_number_ = 0;
  std::string_view line_;  // raw, without its line feed
  std::vector<Token> pending_;
  bool has_pending_ = false;
  ParsedResources out_;

  std::map<std::string, int> dialog_numbers_;
  std::map<std::string, int> extension_numbers_;
  std::map<std::string, int> menu_numbers_;
  std::map<std::string, int> toolbar_numbers_;
  std::map<std::string, int> string_ids_;
  std::map<std::string, int> icon_names_;
  std::map<std::string, int> cursor_numbers_;
  std::map<std::string, int> bitmap_numbers_;
  std::map<std::string, int> names_;
  // The toolbars' buttons rows with a command: where each stands, its commands and the names
  // it gives them.
  struct ButtonsRow {
    int line = 0;
    std::vector<int> commands;
    int named = 0;
  };
  std::vector<ButtonsRow> buttons_rows_;
};

}  // namespace services::resource_parser

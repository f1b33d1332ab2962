// Resource files: the parser, the PNG header reader and the run-time registry of dialog
// templates and extension blocks. The grammar is in docs/resource-format.md.

#include "services/resource_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include "form_layout.h"

namespace services {
namespace {

constexpr std::array<std::string_view, kControlClassCount> kClassNames = {"STATIC",
                                                                          "EDIT",
                                                                          "BUTTON",
                                                                          "COMBOBOX",
                                                                          "LISTBOX",
                                                                          "INTEGEREDIT",
                                                                          "INTEGERSPIN",
                                                                          "REALEDIT",
                                                                          "REALSPIN",
                                                                          "DOUBLEEDIT",
                                                                          "DOUBLESPIN",
                                                                          "SysTabControl32",
                                                                          "msctls_progress32",
                                                                          "msctls_trackbar32",
                                                                          "SysTreeView32",
                                                                          "KVQGRID",
                                                                          "SCROLLBAR"};

// The longest line the extension parser keeps; longer ones are cut when they are read.
constexpr std::size_t kExtensionLineLimit = 1024;
// Images larger than this either way are a mistake, not a picture of a dialog.
constexpr std::uint32_t kImageSideLimit = 8192;
constexpr int kIconSideLimit = 256;
// Pop-ups nest at most this deep below the menu bar.
constexpr std::size_t kMenuDepthLimit = 32;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string decimal(long long value) {
  std::array<char, 24> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// ---------------------------------------------------------------------------------------------
// Style names

struct StyleName {
  std::string_view name;
  std::uint32_t bits;
  std::uint32_t type_mask;  // non-zero for a type kept in a field of the style word
};

using namespace style;

constexpr StyleName kCommonStyles[] = {
    {"group", kGroup, 0},     {"tabstop", kTabStop, 0}, {"disabled", kDisabled, 0},
    {"border", kBorder, 0},   {"vscroll", kVScroll, 0}, {"hscroll", kHScroll, 0},
    {"visible", kVisible, 0},
};

constexpr StyleName kButtonStyles[] = {
    {"pushbutton", kPushButton, kButtonTypeMask},
    {"defpushbutton", kDefPushButton, kButtonTypeMask},
    {"checkbox", kCheckBox, kButtonTypeMask},
    {"autocheckbox", kAutoCheckBox, kButtonTypeMask},
    {"radiobutton", kRadioButton, kButtonTypeMask},
    {"3state", kThreeState, kButtonTypeMask},
    {"auto3state", kAutoThreeState, kButtonTypeMask},
    {"groupbox", kGroupBox, kButtonTypeMask},
    {"autoradiobutton", kAutoRadioButton, kButtonTypeMask},
    {"lefttext", kButtonLeftText, 0},
    {"icon", kButtonIcon, 0},
    {"bitmap", kButtonBitmap, 0},
    {"left", 0x100, 0x300},
    {"right", 0x200, 0x300},
    {"center", 0x300, 0x300},
    {"top", 0x400, 0xC00},
    {"bottom", 0x800, 0xC00},
    {"vcenter", 0xC00, 0xC00},
    {"pushlike", kButtonPushLike, 0},
    {"multiline", kButtonMultiLine, 0},
    {"notify", kButtonNotify, 0},
    {"flat", 0x8000, 0},
};

constexpr StyleName kStaticStyles[] = {
    {"left", kStaticLeft, kStaticTypeMask},
    {"center", kStaticCenter, kStaticTypeMask},
    {"right", kStaticRight, kStaticTypeMask},
    {"icon", kStaticIcon, kStaticTypeMask},
    {"blackrect", 0x4, kStaticTypeMask},
    {"grayrect", 0x5, kStaticTypeMask},
    {"whiterect", 0x6, kStaticTypeMask},
    {"blackframe", kStaticBlackFrame, kStaticTypeMask},
    {"grayframe", kStaticGrayFrame, kStaticTypeMask},
    {"whiteframe", kStaticWhiteFrame, kStaticTypeMask},
    {"leftnowordwrap", kStaticLeftNoWordWrap, kStaticTypeMask},
    {"bitmap", kStaticBitmap, kStaticTypeMask},
    {"enhmetafile", kStaticEnhMetafile, kStaticTypeMask},
    {"etchedhorz", kStaticEtchedHorz, kStaticTypeMask},
    {"etchedvert", kStaticEtchedVert, kStaticTypeMask},
    {"etchedframe", kStaticEtchedFrame, kStaticTypeMask},
    {"noprefix", kStaticNoPrefix, 0},
    {"notify", kStaticNotify, 0},
    {"centerimage", kStaticCenterImage, 0},
    {"realsizeimage", kStaticRealSizeImage, 0},
    {"sunken", kStaticSunken, 0},
};

constexpr StyleName kEditStyles[] = {
    {"left", kEditLeft, 0x3},
    {"center", kEditCenter, 0x3},
    {"right", kEditRight, 0x3},
    {"multiline", kEditMultiLine, 0},
    {"uppercase", kEditUpperCase, 0},
    {"lowercase", kEditLowerCase, 0},
    {"password", kEditPassword, 0},
    {"autovscroll", kEditAutoVScroll, 0},
    {"autohscroll", kEditAutoHScroll, 0},
    {"nohidesel", kEditNoHideSel, 0},
    {"readonly", kEditReadOnly, 0},
    {"wantreturn", kEditWantReturn, 0},
    {"number", kEditNumber, 0},
};

constexpr StyleName kComboStyles[] = {
    {"simple", kComboSimple, 0x3},
    {"dropdown", kComboDropDown, 0x3},
    {"dropdownlist", kComboDropDownList, 0x3},
    {"autohscroll", kComboAutoHScroll, 0},
    {"sort", kComboSort, 0},
    {"hasstrings", kComboHasStrings, 0},
    {"nointegralheight", kComboNoIntegralHeight, 0},
    {"disablenoscroll", kComboDisableNoScroll, 0},
};

constexpr StyleName kListStyles[] = {
    {"notify", kListNotify, 0},           {"sort", kListSort, 0},
    {"multiplesel", kListMultipleSel, 0}, {"hasstrings", kListHasStrings, 0},
    {"usetabstops", kListUseTabStops, 0}, {"nointegralheight", kListNoIntegralHeight, 0},
    {"extendedsel", kListExtendedSel, 0}, {"disablenoscroll", kListDisableNoScroll, 0},
};

constexpr StyleName kTabStyles[] = {
    {"buttons", kTabButtons, 0},
    {"multiline", kTabMultiLine, 0},
};

constexpr StyleName kProgressStyles[] = {
    {"smooth", kProgressSmooth, 0},
    {"vertical", kProgressVertical, 0},
};

constexpr StyleName kTrackbarStyles[] = {
    {"autoticks", kTrackAutoTicks, 0}, {"vertical", kTrackVertical, 0},
    {"left", kTrackLeft, 0},           {"top", kTrackLeft, 0},
    {"both", kTrackBoth, 0},           {"noticks", kTrackNoTicks, 0},
    {"selrange", kTrackSelRange, 0},   {"fixedlength", kTrackFixedLength, 0},
    {"nothumb", kTrackNoThumb, 0},     {"tooltips", kTrackToolTips, 0},
};

constexpr StyleName kTreeStyles[] = {
    {"hasbuttons", kTreeHasButtons, 0},           {"haslines", kTreeHasLines, 0},
    {"linesatroot", kTreeLinesAtRoot, 0},         {"editlabels", kTreeEditLabels, 0},
    {"disabledragdrop", kTreeDisableDragDrop, 0}, {"showselalways", kTreeShowSelAlways, 0},
    {"checkboxes", kTreeCheckBoxes, 0},           {"trackselect", kTreeTrackSelect, 0},
    {"singleexpand", kTreeSingleExpand, 0},       {"fullrowselect", kTreeFullRowSelect, 0},
};

constexpr StyleName kGridStyles[] = {
    {"readonly", kEditReadOnly, 0},
    {"wantallkeys", kGridWantAllKeys, 0},
    {"wanttab", kGridWantTab, 0},
};

constexpr StyleName kScrollStyles[] = {
    {"horizontal", kScrollHorizontal, 0x1},
    {"vertical", kScrollVertical, 0x1},
    {"sizegrip", kScrollSizeGrip, 0},
};

std::span<const StyleName> class_styles(ControlClass c) {
  switch (c) {
    case ControlClass::Static:
      return kStaticStyles;
    case ControlClass::Button:
      return kButtonStyles;
    case ControlClass::ComboBox:
      return kComboStyles;
    case ControlClass::ListBox:
      return kListStyles;
    case ControlClass::Edit:
    case ControlClass::IntegerEdit:
    case ControlClass::IntegerSpin:
    case ControlClass::RealEdit:
    case ControlClass::RealSpin:
    case ControlClass::DoubleEdit:
    case ControlClass::DoubleSpin:
      return kEditStyles;
    case ControlClass::Tab:
      return kTabStyles;
    case ControlClass::Progress:
      return kProgressStyles;
    case ControlClass::Trackbar:
      return kTrackbarStyles;
    case ControlClass::TreeView:
      return kTreeStyles;
    case ControlClass::Grid:
      return kGridStyles;
    case ControlClass::ScrollBar:
      return kScrollStyles;
  }
  return {};
}

constexpr StyleName kDialogStyles[] = {
    {"popup", kPopup, 0},           {"child", kChild, 0},        {"caption", kCaption, 0},
    {"sysmenu", kSysMenu, 0},       {"minbox", kMinimizeBox, 0}, {"maxbox", kMaximizeBox, 0},
    {"thickframe", kThickFrame, 0}, {"visible", kVisible, 0},    {"control", kControlParent, 0},
};

const StyleName* find_style(std::span<const StyleName> table, std::string_view name) {
  for (const auto& entry : table) {
    if (equal_no_case(entry.name, name)) return &entry;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Keys of accelerators

struct KeyName {
  std::string_view name;
  int vk;
};

constexpr KeyName kKeyNames[] = {
    {"backspace", 8}, {"tab", 9},     {"enter", 13},   {"return", 13},   {"escape", 27},
    {"esc", 27},      {"space", 32},  {"pageup", 33},  {"pagedown", 34}, {"end", 35},
    {"home", 36},     {"left", 37},   {"up", 38},      {"right", 39},    {"down", 40},
    {"insert", 45},   {"ins", 45},    {"delete", 46},  {"del", 46},      {"plus", 187},
    {"minus", 189},   {"comma", 188}, {"period", 190},
};

// ---------------------------------------------------------------------------------------------
// Lines and tokens

struct Token {
  std::string text;  // quoted: the decoded 8-bit text
  bool quoted = false;
};

// Decodes UTF-8 into the 8-bit text the toolkit keeps (code points up to U+00FF). Returns false
// with a message for bytes that are not UTF-8 or characters that do not fit.
bool utf8_to_latin1(std::string_view in, std::string& out, std::string& message) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::uint32_t cp = 0;
    std::size_t length = 0;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1Fu;
      length = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0Fu;
      length = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07u;
      length = 4;
    } else {
      message = "the text is not UTF-8";
      return false;
    }
    if (i + length > in.size()) {
      message = "the text is not UTF-8";
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(in[i + k]);
      if ((c & 0xC0) != 0x80) {
        message = "the text is not UTF-8";
        return false;
      }
      cp = (cp << 6) | (c & 0x3Fu);
    }
    const bool overlong =
        (length == 2 && cp < 0x80) || (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      message = "the text is not UTF-8";
      return false;
    }
    if (cp > 0xFF) {
      message = "the character U+";
      constexpr char kHex[] = "0123456789ABCDEF";
      std::string hex;
      for (std::uint32_t v = cp; v != 0; v >>= 4) hex.insert(hex.begin(), kHex[v & 0xF]);
      while (hex.size() < 4) hex.insert(hex.begin(), '0');
      message += hex;
      message += " has no 8-bit form (texts hold U+0000 to U+00FF)";
      return false;
    }
    out += static_cast<char>(cp);
    i += length;
  }
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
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
};

bool Parser::next_line() {
  if (position_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', position_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  line_ = text_.substr(position_, stop - position_);
  position_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++line_number_;
  if (line_number_ == 1 && line_.substr(0, 3) == "\xEF\xBB\xBF") line_.remove_prefix(3);
  return true;
}

bool Parser::tokenize(std::string_view line, std::vector<Token>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (is_blank(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      std::string raw;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          raw += d;
          continue;
        }
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case '\\':
            raw += '\\';
            break;
          case '"':
            raw += '"';
            break;
          case 't':
            raw += '\t';
            break;
          case 'n':
            raw += '\n';
            break;
          case 'r':
            raw += '\r';
            break;
          default:
            error(std::string("unknown escape \"\\") + e +
                  "\" in a text (use \\\\ \\\" \\t \\n \\r)");
            return false;
        }
      }
      if (!closed) {
        error("text not closed by \"");
        return false;
      }
      std::string message;
      if (!utf8_to_latin1(raw, token.text, message)) {
        error(message);
        return false;
      }
    } else {
      const std::size_t start = i;
      while (i < line.size() && !is_blank(line[i]) && line[i] != '"' && line[i] != '#') ++i;
      token.text = std::string(line.substr(start, i - start));
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

bool Parser::integer(const Token& token, long long& value) {
  if (token.quoted || token.text.empty()) return false;
  std::string_view s = token.text;
  bool negative = false;
  if (s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  if (magnitude > 0xFFFFFFFFull) return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

bool Parser::integer_in(const Token& token, long long low, long long high, std::string_view what,
                        int& value) {
  long long v = 0;
  if (!integer(token, v)) {
    error(std::string(what) + ": \"" + token.text + "\" is not a number");
    return false;
  }
  if (v < low || v > high) {
    error(std::string(what) + " " + decimal(v) + " is outside " + decimal(low) + " to " +
          decimal(high));
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

bool Parser::expect_count(const std::vector<Token>& tokens, std::size_t low, std::size_t high,
                          std::string_view usage) {
  if (tokens.size() >= low && tokens.size() <= high) return true;
  error(std::string("expected \"") + std::string(usage) + "\"");
  return false;
}

bool Parser::text_token(const Token& token, std::string_view what) {
  if (token.quoted) return true;
  error(std::string(what) + " must be a text in double quotes, not \"" + token.text + "\"");
  return false;
}

void Parser::note_number(std::map<std::string, int>& seen, const std::string& key,
                         std::string_view what, int line) {
  const auto [it, inserted] = seen.emplace(key, line);
  if (!inserted) {
    error(line, "duplicate " + std::string(what) + " " + key + " (first on line " +
                    decimal(it->second) + ")");
  }
}

bool is_block_keyword(const Token& token) {
  static constexpr std::string_view kKeywords[] = {"dialog",  "form", "extension", "menu",  "toolbar",
                                                   "strings", "icon", "bitmap",    "cursor"};
  return !token.quoted &&
         std::find(std::begin(kKeywords), std::end(kKeywords), token.text) != std::end(kKeywords);
}

ParsedResources Parser::run() {
  std::vector<Token> tokens;
  // After a line that starts no known block, its body (if it had one) is passed over up to
  // an end or the next block, so one mistake gives one error.
  bool skipping = false;
  while (true) {
    if (has_pending_) {
      tokens = std::move(pending_);
      has_pending_ = false;
      skipping = false;
    } else if (!next_line()) {
      break;
    } else if (!tokenize(line_, tokens) || tokens.empty()) {
      continue;
    }
    if (skipping) {
      if (!tokens[0].quoted && tokens[0].text == "end") {
        skipping = false;
        continue;
      }
      if (!is_block_keyword(tokens[0])) continue;
      skipping = false;
    }
    if (!is_block_keyword(tokens[0])) skipping = true;
    top_level(tokens);
  }
  check_images();
  return std::move(out_);
}

void Parser::top_level(const std::vector<Token>& tokens) {
  const Token& word = tokens[0];
  if (!word.quoted) {
    if (word.text == "dialog") return dialog_block(tokens);
    if (word.text == "form") return form_block(tokens);
    if (word.text == "extension") return extension_block(tokens);
    if (word.text == "menu") return menu_block(tokens);
    if (word.text == "toolbar") return toolbar_block(tokens);
    if (word.text == "strings") return strings_block(tokens);
    if (word.text == "icon") return icon_line(tokens);
    if (word.text == "bitmap") return bitmap_line(tokens);
    if (word.text == "cursor") return cursor_line(tokens);
  }
  error("unknown block \"" + word.text +
        "\" (expected dialog, form, extension, menu, toolbar, strings, icon, bitmap or cursor)");
}

// ---------------------------------------------------------------------------------------------
// dialog N [popup|child] [flags...]

void Parser::dialog_block(const std::vector<Token>& header) {
  DialogTemplate dialog;
  dialog.line = line_number_;
  bool header_ok = header.size() >= 2 && block_number(header[1], "dialog number", dialog.number);
  if (header.size() < 2) error("expected \"dialog NUMBER [popup|child] [flags...]\"");
  for (std::size_t i = 2; i < header.size(); ++i) {
    long long bits = 0;
    if (integer(header[i], bits)) {
      if (bits < 0) {
        error("dialog style " + header[i].text + " is negative");
        header_ok = false;
      }
      dialog.style |= static_cast<std::uint32_t>(bits);
    } else if (const StyleName* s =
                   header[i].quoted ? nullptr : find_style(kDialogStyles, header[i].text)) {
      dialog.style |= s->bits;
    } else {
      error("unknown dialog flag \"" + header[i].text +
            "\" (popup, child, caption, sysmenu, minbox, maxbox, thickframe, visible, control)");
      header_ok = false;
    }
  }
  if ((dialog.style & kPopup) != 0 && (dialog.style & kChild) != 0) {
    error("a dialog is popup or child, not both");
    header_ok = false;
  }
  if ((dialog.style & (kPopup | kChild)) == 0) dialog.style |= kPopup;

  bool have_size = false;
  bool closed = false;
  std::vector<Token> tokens;
  std::map<int, int> control_ids;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const Token& word = tokens[0];
    if (word.quoted) {
      error("expected a control class or title, icon, size or end; found a text");
      continue;
    }
    if (word.text == "end") {
      if (tokens.size() > 1) error("nothing may follow \"end\"");
      closed = true;
      break;
    }
    if (word.text == "title") {
      if (expect_count(tokens, 2, 2, "title \"TEXT\"") && text_token(tokens[1], "the title")) {
        dialog.title = tokens[1].text;
      }
    } else if (word.text == "icon") {
      if (expect_count(tokens, 2, 2, "icon NAME")) (void)icon_name(tokens[1], dialog.icon);
    } else if (word.text == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, 32767, "dialog width", dialog.width) &&
          integer_in(tokens[2], 1, 32767, "dialog height", dialog.height)) {
        have_size = true;
      }
    } else if (const auto control_class = control_class_from_name(word.text)) {
      const std::size_t before = dialog.controls.size();
      control_line(dialog, *control_class, tokens);
      if (dialog.controls.size() > before) {
        const DialogControl& added = dialog.controls.back();
        if (added.id != -1) {
          const auto [it, inserted] = control_ids.emplace(added.id, added.line);
          if (!inserted) {
            warning(added.line, "control id " + decimal(added.id) +
                                    " is used again (first on line " + decimal(it->second) +
                                    "); lookups find the first");
          }
        }
      }
    } else if (word.text == "dialog" || word.text == "form" || word.text == "extension" ||
               word.text == "menu" ||
               word.text == "toolbar" || word.text == "strings") {
      error(dialog.line, "dialog not closed by \"end\"");
      hand_back(tokens);  // read as the next block
      return;
    } else {
      error("unknown control class \"" + word.text + "\"");
    }
  }
  if (!closed) {
    error(dialog.line, "dialog not closed by \"end\"");
    return;
  }
  if (!have_size) {
    error(dialog.line, "dialog " + decimal(dialog.number) + " has no size");
    return;
  }
  if (!header_ok) return;
  note_number(dialog_numbers_, decimal(dialog.number), "dialog", dialog.line);
  out_.dialogs.push_back(std::move(dialog));
}

// CLASS ID X Y WIDTH HEIGHT ["TEXT"] [style names or numbers...] [transparent] [image N]
void Parser::control_line(DialogTemplate& dialog, ControlClass control_class,
                          const std::vector<Token>& tokens) {
  DialogControl control;
  control.control_class = control_class;
  control.line = line_number_;
  control.style = kChild | kVisible;
  if (tokens.size() < 6) {
    error("expected \"CLASS ID X Y WIDTH HEIGHT [\"TEXT\"] [styles...]\"");
    return;
  }
  if (!integer_in(tokens[1], -1, 65535, "control id", control.id) ||
      !integer_in(tokens[2], -32768, 32767, "x", control.x) ||
      !integer_in(tokens[3], -32768, 32767, "y", control.y) ||
      !integer_in(tokens[4], 0, 32767, "width", control.width) ||
      !integer_in(tokens[5], 0, 32767, "height", control.height)) {
    return;
  }
  control.image = control.id;
  std::size_t i = 6;
  if (i < tokens.size() && tokens[i].quoted) control.text = tokens[i++].text;
  std::uint32_t types_set = 0;
  const bool ok = control_styles(tokens, i, control, types_set);
  if (ok) dialog.controls.push_back(std::move(control));
}

// Style names and numbers, "hidden", "transparent" and "image N" from tokens[i] on; types_set
// collects the type fields given a value by name.
bool Parser::control_styles(const std::vector<Token>& tokens, std::size_t i, DialogControl& control,
                            std::uint32_t& types_set) {
  const ControlClass control_class = control.control_class;
  const auto table = class_styles(control_class);
  bool ok = true;
  for (; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.quoted) {
      error("unexpected text \"" + latin1_to_utf8(t.text) +
            "\" (the control's text comes right after its size)");
      ok = false;
      continue;
    }
    long long bits = 0;
    if (integer(t, bits)) {
      if (bits < 0) {
        error("style " + t.text + " is negative");
        ok = false;
      }
      control.style |= static_cast<std::uint32_t>(bits);
      continue;
    }
    if (equal_no_case(t.text, "transparent")) {
      control.transparent = true;
      continue;
    }
    if (equal_no_case(t.text, "hidden")) {
      control.style &= ~kVisible;
      continue;
    }
    if (equal_no_case(t.text, "image")) {
      if (i + 1 >= tokens.size()) {
        error("\"image\" needs a resource number");
        ok = false;
        break;
      }
      ok = integer_in(tokens[++i], 1, 65535, "image number", control.image) && ok;
      continue;
    }
    const StyleName* s = find_style(table, t.text);
    if (s == nullptr) s = find_style(kCommonStyles, t.text);
    if (s == nullptr) {
      error("unknown style name \"" + t.text + "\" for class " +
            std::string(control_class_name(control_class)));
      ok = false;
      continue;
    }
    if (s->type_mask != 0) {
      if ((types_set & s->type_mask) != 0) {
        error("style \"" + t.text + "\" conflicts with an earlier style of the same kind");
        ok = false;
        continue;
      }
      types_set |= s->type_mask;
    }
    control.style |= s->bits;
  }
  return ok;
}


// ---------------------------------------------------------------------------------------------
// form N [flags...]: a dialog described by its items in reading order, laid out into a dialog
// template and its extension block (form_layout.cpp).

namespace {

// The styles an item's control starts with; a type written on the line replaces the default
// type of its field.
void add_default_styles(DialogControl& control, std::uint32_t types_set,
                        std::initializer_list<std::string_view> names) {
  const auto table = class_styles(control.control_class);
  for (const std::string_view name : names) {
    const StyleName* s = find_style(table, name);
    if (s == nullptr) s = find_style(kCommonStyles, name);
    if (s == nullptr || (s->type_mask != 0 && (types_set & s->type_mask) != 0)) continue;
    control.style |= s->bits;
  }
}

bool is_edit_class(ControlClass c) {
  switch (c) {
    case ControlClass::Edit:
    case ControlClass::IntegerEdit:
    case ControlClass::IntegerSpin:
    case ControlClass::RealEdit:
    case ControlClass::RealSpin:
    case ControlClass::DoubleEdit:
    case ControlClass::DoubleSpin:
      return true;
    default:
      return false;
  }
}

void default_field_styles(DialogControl& control, std::uint32_t types_set) {
  if (is_edit_class(control.control_class)) {
    add_default_styles(control, types_set, {"autohscroll", "border", "tabstop", "group"});
  } else if (control.control_class == ControlClass::ComboBox) {
    add_default_styles(control, types_set, {"dropdownlist", "vscroll", "tabstop", "group"});
  } else if (control.control_class == ControlClass::ListBox) {
    add_default_styles(control, types_set, {"notify", "vscroll", "border", "tabstop", "group"});
  } else if (control.control_class == ControlClass::Static) {
    add_default_styles(control, types_set, {"left"});
  } else {
    add_default_styles(control, types_set, {"tabstop", "group"});
  }
}

}  // namespace

void Parser::form_block(const std::vector<Token>& header) {
  forms::Form form;
  form.line = line_number_;
  bool header_ok = header.size() >= 2 && block_number(header[1], "form number", form.number);
  if (header.size() < 2) error("expected \"form NUMBER [popup|child] [flags...]\"");
  for (std::size_t i = 2; i < header.size(); ++i) {
    const StyleName* s = header[i].quoted ? nullptr : find_style(kDialogStyles, header[i].text);
    if (s == nullptr) {
      error("unknown dialog flag \"" + header[i].text +
            "\" (popup, child, caption, sysmenu, minbox, maxbox, thickframe, visible, control)");
      header_ok = false;
      continue;
    }
    form.style |= s->bits;
  }
  if ((form.style & kPopup) != 0 && (form.style & kChild) != 0) {
    error("a form is popup or child, not both");
    header_ok = false;
  }
  if ((form.style & (kPopup | kChild)) == 0) form.style |= kPopup;

  bool ok = true;
  bool closed = false;
  std::vector<Token> tokens;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const Token& word = tokens[0];
    const std::string keyword = word.quoted ? std::string() : word.text;
    if (keyword == "end") {
      if (tokens.size() > 1) error("nothing may follow \"end\"");
      closed = true;
      break;
    }
    if (keyword == "title") {
      if (expect_count(tokens, 2, 2, "title \"TEXT\"") && text_token(tokens[1], "the title")) {
        form.title = tokens[1].text;
      }
    } else if (keyword == "icon") {
      if (expect_count(tokens, 2, 2, "icon NAME")) (void)icon_name(tokens[1], form.icon);
    } else if (keyword == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, 32767, "dialog width", form.width) &&
          integer_in(tokens[2], 1, 32767, "dialog height", form.height)) {
        form.sized = true;
      } else {
        ok = false;
      }
    } else if (keyword == "extension" && tokens.size() == 1) {
      // The form's own extension lines, up to "end", kept as an extension block keeps them.
      const int start = line_number_;
      bool ended = false;
      if (!extension_lines(form.extension, ended)) ok = false;
      if (!ended) error(start, "extension not closed by \"end\"");
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" ||
               keyword == "toolbar" || keyword == "strings") {
      // ("menu" is an item here: a list of choices.)
      error(form.line, "form not closed by \"end\"");
      hand_back(tokens);
      return;
    } else if (!form_item(form, tokens)) {
      ok = false;
    }
  }
  if (!closed) {
    error(form.line, "form not closed by \"end\"");
    return;
  }
  if (!header_ok || !ok) return;

  // Every addressed control once: a form is its dialog's only description.
  std::map<int, int> ids;
  for (const forms::FormItem& item : form.items) {
    for (const DialogControl& c : item.controls) {
      if (c.id == -1) continue;
      const auto [it, inserted] = ids.emplace(c.id, item.line);
      if (!inserted) {
        error(item.line, "control id " + decimal(c.id) + " is used again (first on line " +
                             decimal(it->second) + ")");
        ok = false;
      }
    }
  }
  if (!ok) return;
  forms::Layout layout = forms::form_layout(form);
  for (const auto& fault : layout.faults) error(fault.line, fault.message);
  if (!layout.faults.empty()) return;
  note_number(dialog_numbers_, decimal(form.number), "dialog", form.line);
  out_.dialogs.push_back(std::move(layout.dialog));
  if (!layout.extension.text.empty()) {
    note_number(extension_numbers_, decimal(form.number), "extension", form.line);
    out_.extensions.push_back(std::move(layout.extension));
  }
}

// One item line of a form. Options (width, height, at, beside; a row's label, unit and more; a
// grid's columns, rows and dialog) may stand anywhere among the style names after the item's
// fixed part.
bool Parser::form_item(forms::Form& form, const std::vector<Token>& tokens) {
  using forms::ItemKind;
  static constexpr std::pair<std::string_view, ItemKind> kKinds[] = {
      {"group", ItemKind::Group},   {"row", ItemKind::Row},         {"check", ItemKind::Check},
      {"radio", ItemKind::Radio},   {"list", ItemKind::List},       {"menu", ItemKind::Menu},
      {"grid", ItemKind::Grid},     {"picture", ItemKind::Picture}, {"note", ItemKind::Note},
      {"button", ItemKind::Button}, {"command", ItemKind::Command}};
  const Token& word = tokens[0];
  const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) {
    return !word.quoted && k.first == word.text;
  });
  if (kind == std::end(kKinds)) {
    error("unknown form item \"" + latin1_to_utf8(word.text) +
          "\" (expected title, icon, size, extension, group, row, check, radio, list, menu, "
          "grid, picture, note, button, command or end)");
    return false;
  }
  forms::FormItem item;
  item.kind = kind->second;
  item.line = line_number_;
  const ItemKind previous = form.items.empty() ? ItemKind::Group : form.items.back().kind;

  const auto new_control = [&](ControlClass c, int id, std::string text) {
    DialogControl control;
    control.control_class = c;
    control.id = id;
    control.image = id;
    control.text = std::move(text);
    control.style = kChild | kVisible;
    control.line = line_number_;
    return control;
  };

  std::size_t i = 1;
  DialogControl main;
  if (item.kind == ItemKind::Group) {
    int id = -1;
    if (i < tokens.size() && !tokens[i].quoted &&
        !integer_in(tokens[i++], -1, 65535, "control id", id)) {
      return false;
    }
    if (i < tokens.size() && tokens[i].quoted) {
      DialogControl frame = new_control(ControlClass::Button, id, tokens[i++].text);
      frame.style |= kGroupBox;
      item.controls.push_back(std::move(frame));
    } else if (id != -1) {
      error("a group with an id needs its caption");
      return false;
    }
    if (i < tokens.size()) {
      error("expected \"group [ID] [\"CAPTION\"]\"");
      return false;
    }
    form.items.push_back(std::move(item));
    return true;
  }
  if (item.kind == ItemKind::Row) {
    if (tokens.size() < 4 || !text_token(tokens[1], "the row's label")) {
      if (tokens.size() < 4) error("expected \"row \"LABEL\" CLASS ID [options and styles...]\"");
      return false;
    }
    const auto control_class =
        tokens[2].quoted ? std::nullopt : control_class_from_name(tokens[2].text);
    if (!control_class) {
      error("unknown control class \"" + latin1_to_utf8(tokens[2].text) + "\"");
      return false;
    }
    int id = 0;
    if (!integer_in(tokens[3], -1, 65535, "control id", id)) return false;
    item.controls.push_back(new_control(ControlClass::Static, -1, tokens[1].text));
    main = new_control(*control_class, id, "");
    i = 4;
    if (i < tokens.size() && tokens[i].quoted) main.text = tokens[i++].text;
  } else {
    int id = 0;
    if (tokens.size() < 2 || !integer_in(tokens[1], -1, 65535, "control id", id)) {
      if (tokens.size() < 2) error("expected \"" + word.text + " ID ...\"");
      return false;
    }
    i = 2;
    std::string text;
    const bool needs_text = item.kind == ItemKind::Check || item.kind == ItemKind::Radio ||
                            item.kind == ItemKind::Note || item.kind == ItemKind::Button ||
                            item.kind == ItemKind::Command;
    if (i < tokens.size() && tokens[i].quoted) {
      text = tokens[i++].text;
    } else if (needs_text) {
      error("expected \"" + word.text + " ID \"TEXT\" ...\"");
      return false;
    }
    ControlClass c = ControlClass::Static;
    if (item.kind == ItemKind::Check || item.kind == ItemKind::Radio ||
        item.kind == ItemKind::Button || item.kind == ItemKind::Command) {
      c = ControlClass::Button;
    } else if (item.kind == ItemKind::List) {
      c = ControlClass::ListBox;
    } else if (item.kind == ItemKind::Menu) {
      c = ControlClass::ComboBox;
    } else if (item.kind == ItemKind::Grid) {
      c = ControlClass::Grid;
    }
    main = new_control(c, id, std::move(text));
  }

  // Options first; what is left are the control's styles.
  std::vector<Token> styles;
  bool ok = true;
  const auto number_after = [&](std::string_view what, long long low, long long high, int& value) {
    if (i + 1 >= tokens.size()) {
      error("\"" + std::string(what) + "\" needs a number");
      return false;
    }
    return integer_in(tokens[++i], low, high, what, value);
  };
  bool have_columns = false;
  bool have_rows = false;
  bool have_dialog = false;
  for (; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const std::string_view w = t.quoted ? std::string_view() : std::string_view(t.text);
    if (w == "width") {
      ok = number_after("width", 1, 32767, item.width) && ok;
    } else if (w == "height") {
      ok = number_after("height", 1, 32767, item.height) && ok;
    } else if (w == "at" && item.kind != ItemKind::Row && item.kind != ItemKind::Command) {
      // Rows keep their group's columns and commands the bottom right corner.
      ok = number_after("x", -32768, 32767, item.x) &&
           number_after("y", -32768, 32767, item.y) && ok;
      item.placed = true;
    } else if (w == "beside" && item.kind != ItemKind::Row && item.kind != ItemKind::Command) {
      item.beside = true;
    } else if (item.kind == ItemKind::Row && w == "label") {
      ok = number_after("label id", -1, 65535, item.controls[0].id) && ok;
    } else if (item.kind == ItemKind::Row && w == "unit") {
      if (i + 1 >= tokens.size() || !tokens[i + 1].quoted) {
        error("\"unit\" needs its text");
        return false;
      }
      DialogControl unit = new_control(ControlClass::Static, -1, tokens[++i].text);
      unit.style |= kStaticLeft;
      if (i + 1 < tokens.size() && !tokens[i + 1].quoted) {
        long long v = 0;
        if (integer(tokens[i + 1], v)) {
          ok = integer_in(tokens[++i], -1, 65535, "unit id", unit.id) && ok;
        }
      }
      item.controls.push_back(std::move(unit));
      item.has_unit = true;
    } else if (item.kind == ItemKind::Row && w == "more") {
      int id = 0;
      ok = number_after("more id", -1, 65535, id) && ok;
      DialogControl more = new_control(ControlClass::Button, id, "...");
      more.style |= kTabStop | kGroup;
      item.controls.push_back(std::move(more));
      item.has_more = true;
    } else if (item.kind == ItemKind::Grid && w == "columns") {
      ok = number_after("column count", 1, 65535, item.grid_columns) && ok;
      have_columns = true;
    } else if (item.kind == ItemKind::Grid && w == "rows") {
      ok = number_after("row count", 0, 262143, item.grid_rows) && ok;
      have_rows = true;
    } else if (item.kind == ItemKind::Grid && w == "dialog") {
      ok = number_after("column-definition dialog", 1, 65535, item.grid_dialog) && ok;
      have_dialog = true;
    } else if (item.kind == ItemKind::Grid && w == "labels") {
      ok = number_after("row-label width", 0, 65535, item.grid_label_width) && ok;
    } else {
      styles.push_back(t);
    }
  }
  if (!ok) return false;
  // (The field goes in after the label below.) The unit label stands before the button.
  if (item.has_unit && item.has_more && item.controls[1].control_class == ControlClass::Button) {
    std::swap(item.controls[1], item.controls[2]);
  }
  std::vector<Token> style_tokens(1);
  style_tokens.insert(style_tokens.end(), styles.begin(), styles.end());
  std::uint32_t types_set = 0;
  if (!control_styles(style_tokens, 1, main, types_set)) return false;
  if (item.kind == ItemKind::Grid && !(have_columns && have_rows && have_dialog)) {
    error("a grid needs its columns, rows and column-definition dialog");
    return false;
  }
  if ((item.kind == ItemKind::Grid || item.kind == ItemKind::Picture) &&
      (item.width == 0 || item.height == 0)) {
    error("a " + word.text + " needs its width and height");
    return false;
  }
  switch (item.kind) {
    case ItemKind::Row:
      item.controls[0].style |= kStaticLeft;
      default_field_styles(main, types_set);
      break;
    case ItemKind::Check:
      add_default_styles(main, types_set, {"autocheckbox", "tabstop", "group"});
      break;
    case ItemKind::Radio:
      // A run of radio buttons is one group, in the order written.
      add_default_styles(main, types_set, {"autoradiobutton"});
      if (previous != ItemKind::Radio) add_default_styles(main, types_set, {"tabstop", "group"});
      break;
    case ItemKind::Button:
      add_default_styles(main, types_set, {"pushbutton", "tabstop", "group"});
      break;
    case ItemKind::Command:
      add_default_styles(main, types_set, {"pushbutton", "tabstop"});
      if (std::none_of(form.items.begin(), form.items.end(),
                       [](const forms::FormItem& f) { return f.kind == ItemKind::Command; })) {
        add_default_styles(main, types_set, {"group"});
      }
      break;
    default:  // lists, menus, grids, pictures, notes
      default_field_styles(main, types_set);
      break;
  }
  if (item.kind == ItemKind::Row) {
    item.controls.insert(item.controls.begin() + 1, std::move(main));
  } else {
    item.controls.push_back(std::move(main));
  }
  form.items.push_back(std::move(item));
  return true;
}

// ---------------------------------------------------------------------------------------------
// extension N ... end: the lines between, kept as the extension parser reads them.

// The lines of an extension block up to "end", each ending in one blank and a line feed (a
// tab label drops the last character of its line). False when a line cannot be kept; closed
// tells whether "end" came.
bool Parser::extension_lines(std::string& text, bool& closed) {
  bool ok = true;
  closed = false;
  std::string line;
  std::string message;
  while (next_line()) {
    std::string_view raw = line_;
    if (trim(raw) == "end") {
      closed = true;
      break;
    }
    while (!raw.empty() && is_blank(raw.back())) raw.remove_suffix(1);
    if (!utf8_to_latin1(raw, line, message)) {
      error(message);
      ok = false;
      continue;
    }
    if (line.find('\0') != std::string::npos) {
      error("a NUL character would end the block here");
      ok = false;
      continue;
    }
    if (line.size() + 1 > kExtensionLineLimit) {
      warning(line_number_, "line of " + decimal(static_cast<long long>(line.size()) + 1) +
                                " characters; only the first 1024 are read");
    }
    text += line;
    text += " \n";
  }
  return ok;
}

void Parser::extension_block(const std::vector<Token>& header) {
  ExtensionBlock block;
  block.line = line_number_;
  bool ok = expect_count(header, 2, 2, "extension NUMBER") &&
            block_number(header[1], "extension number", block.number);
  bool closed = false;
  if (!extension_lines(block.text, closed)) ok = false;
  if (!closed) {
    error(block.line, "extension not closed by \"end\"");
    return;
  }
  block.text += '\0';
  if (!ok) return;
  note_number(extension_numbers_, decimal(block.number), "extension", block.line);
  out_.extensions.push_back(std::move(block));
}

// ---------------------------------------------------------------------------------------------
// menu N: popup/item/separator/end, help ID "TEXT", accelerator KEY ID

bool Parser::accelerator_key(const Token& token, ParsedAccelerator& accelerator) {
  std::string_view s = token.text;
  while (true) {
    const std::size_t plus = s.find('+');
    if (plus == std::string_view::npos || plus + 1 == s.size()) break;
    const std::string_view modifier = s.substr(0, plus);
    if (equal_no_case(modifier, "ctrl") || equal_no_case(modifier, "control")) {
      accelerator.control = true;
    } else if (equal_no_case(modifier, "shift")) {
      accelerator.shift = true;
    } else if (equal_no_case(modifier, "alt")) {
      accelerator.alt = true;
    } else {
      error("unknown key modifier \"" + std::string(modifier) + "\" (Ctrl, Shift, Alt)");
      return false;
    }
    s.remove_prefix(plus + 1);
  }
  if (s.size() == 1) {
    const char c = s[0];
    if (c >= 'a' && c <= 'z') {
      accelerator.key = c - 'a' + 'A';
      return true;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      accelerator.key = c;
      return true;
    }
  }
  if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), n);
    if (ec == std::errc() && end == s.data() + s.size() && n >= 1 && n <= 24) {
      accelerator.key = 0x70 + n - 1;
      return true;
    }
  }
  for (const auto& key : kKeyNames) {
    if (equal_no_case(key.name, s)) {
      accelerator.key = key.vk;
      return true;
    }
  }
  Token number{std::string(s), false};
  long long vk = 0;
  if (integer(number, vk) && vk >= 1 && vk <= 254) {
    accelerator.key = static_cast<int>(vk);
    return true;
  }
  error("unknown key \"" + std::string(s) + "\"");
  return false;
}

void Parser::menu_block(const std::vector<Token>& header) {
  ParsedMenu menu;
  menu.line = line_number_;
  const bool header_ok = expect_count(header, 2, 2, "menu NUMBER") &&
                         block_number(header[1], "menu number", menu.number);
  // The open pop-ups, innermost last; the bar when empty.
  std::vector<ParsedMenuItem*> open;
  std::vector<int> open_lines;
  const auto items = [&]() -> std::vector<ParsedMenuItem>& {
    return open.empty() ? menu.bar : open.back()->items;
  };
  // Pop-ups opened below the deepest level kept: their lines are read up to their ends and
  // dropped, so that a runaway nesting neither grows the records nor their recursive uses.
  int too_deep = 0;
  std::vector<Token> tokens;
  bool closed = false;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const Token& word = tokens[0];
    const std::string keyword = word.quoted ? std::string() : word.text;
    if (too_deep > 0 &&
        (keyword == "end" || keyword == "item" || keyword == "popup" || keyword == "separator")) {
      too_deep += keyword == "end" ? -1 : keyword == "popup" ? 1 : 0;
      continue;
    }
    if (keyword == "end") {
      if (tokens.size() > 1) error("nothing may follow \"end\"");
      if (open.empty()) {
        closed = true;
        break;
      }
      open.pop_back();
      open_lines.pop_back();
    } else if (keyword == "popup" && open.size() >= kMenuDepthLimit) {
      error("pop-ups nested deeper than " + decimal(static_cast<long long>(kMenuDepthLimit)) +
            " levels");
      too_deep = 1;
    } else if (keyword == "item" || keyword == "popup") {
      ParsedMenuItem item;
      item.popup = keyword == "popup";
      if (!expect_count(tokens, 3, 5, keyword + " \"TEXT\" ID [grey] [checked]") ||
          !text_token(tokens[1], "the item's text") ||
          !integer_in(tokens[2], 0, 65535, "command id", item.command)) {
        if (item.popup) {
          // Keep the nesting so that its end does not close the menu.
          items().push_back(item);
          open.push_back(&items().back());
          open_lines.push_back(line_number_);
        }
        continue;
      }
      item.text = tokens[1].text;
      for (std::size_t i = 3; i < tokens.size(); ++i) {
        if (!tokens[i].quoted && (tokens[i].text == "grey" || tokens[i].text == "gray")) {
          item.grey = true;
        } else if (!tokens[i].quoted && tokens[i].text == "checked") {
          item.checked = true;
        } else {
          error("unknown item flag \"" + tokens[i].text + "\" (grey, checked)");
        }
      }
      auto& list = items();
      list.push_back(std::move(item));
      if (list.back().popup) {
        open.push_back(&list.back());
        open_lines.push_back(line_number_);
      }
    } else if (keyword == "separator") {
      if (tokens.size() > 1) error("nothing may follow \"separator\"");
      ParsedMenuItem item;
      item.separator = true;
      items().push_back(std::move(item));
    } else if (keyword == "help") {
      ParsedMenuHelp help;
      if (expect_count(tokens, 3, 3, "help ID \"TEXT\"") &&
          integer_in(tokens[1], 0, 65535, "command id", help.command) &&
          text_token(tokens[2], "the help text")) {
        help.text = tokens[2].text;
        menu.help.push_back(std::move(help));
      }
    } else if (keyword == "accelerator") {
      ParsedAccelerator accelerator;
      if (expect_count(tokens, 3, 3, "accelerator KEY ID") && !tokens[1].quoted &&
          accelerator_key(tokens[1], accelerator) &&
          integer_in(tokens[2], 0, 65535, "command id", accelerator.command)) {
        menu.accelerators.push_back(accelerator);
      }
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" || keyword == "menu" ||
               keyword == "toolbar" || keyword == "strings") {
      error(menu.line, "menu not closed by \"end\"");
      hand_back(tokens);
      return;
    } else {
      error("expected item, popup, separator, help, accelerator or end; found \"" + word.text +
            "\"");
    }
  }
  // Pointers into the item vectors were only used while the lists grew at their ends.
  if (!closed) {
    error(open.empty() ? menu.line : open_lines.back(),
          open.empty() ? "menu not closed by \"end\"" : "popup not closed by \"end\"");
    return;
  }
  if (!header_ok) return;
  note_number(menu_numbers_, decimal(menu.number), "menu", menu.line);
  out_.menus.push_back(std::move(menu));
}

// ---------------------------------------------------------------------------------------------
// toolbar N: size W H, image "FILE", buttons IDS...

void Parser::toolbar_block(const std::vector<Token>& header) {
  ParsedToolbar toolbar;
  toolbar.line = line_number_;
  bool ok = expect_count(header, 2, 2, "toolbar NUMBER") &&
            block_number(header[1], "toolbar number", toolbar.number);
  bool have_size = false;
  bool closed = false;
  std::vector<Token> tokens;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const std::string keyword = tokens[0].quoted ? std::string() : tokens[0].text;
    if (keyword == "end") {
      closed = true;
      break;
    }
    if (keyword == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, kIconSideLimit, "button width", toolbar.button_width) &&
          integer_in(tokens[2], 1, kIconSideLimit, "button height", toolbar.button_height)) {
        have_size = true;
      } else {
        ok = false;
      }
    } else if (keyword == "image") {
      if (expect_count(tokens, 2, 2, "image \"FILE\"") && text_token(tokens[1], "the image file")) {
        toolbar.strip.file = tokens[1].text;
        toolbar.strip.line = line_number_;
      } else {
        ok = false;
      }
    } else if (keyword == "buttons") {
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        int id = 0;
        if (integer_in(tokens[i], 0, 65535, "command id", id)) {
          toolbar.ids.push_back(id);
        } else {
          ok = false;
        }
      }
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" || keyword == "menu" ||
               keyword == "toolbar" || keyword == "strings") {
      error(toolbar.line, "toolbar not closed by \"end\"");
      hand_back(tokens);
      return;
    } else {
      error("expected size, image, buttons or end; found \"" + tokens[0].text + "\"");
    }
  }
  if (!closed) {
    error(toolbar.line, "toolbar not closed by \"end\"");
    return;
  }
  if (!have_size && ok) {
    error(toolbar.line, "toolbar " + decimal(toolbar.number) + " has no button size");
    ok = false;
  }
  if (toolbar.strip.file.empty() && ok) {
    error(toolbar.line, "toolbar " + decimal(toolbar.number) + " has no image");
    ok = false;
  }
  if (!ok) return;
  note_number(toolbar_numbers_, decimal(toolbar.number), "toolbar", toolbar.line);
  out_.toolbars.push_back(std::move(toolbar));
}

// ---------------------------------------------------------------------------------------------
// strings: ID "TEXT" lines

void Parser::strings_block(const std::vector<Token>& header) {
  const int start = line_number_;
  if (header.size() > 1) error("nothing may follow \"strings\"");
  std::vector<Token> tokens;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    if (!tokens[0].quoted && tokens[0].text == "end") return;
    if (!tokens[0].quoted && (tokens[0].text == "dialog" || tokens[0].text == "form" ||
                              tokens[0].text == "extension" ||
                              tokens[0].text == "menu" || tokens[0].text == "toolbar")) {
      error(start, "strings not closed by \"end\"");
      hand_back(tokens);
      return;
    }
    ParsedString entry;
    entry.line = line_number_;
    if (expect_count(tokens, 2, 2, "ID \"TEXT\"") &&
        block_number(tokens[0], "string id", entry.id) && text_token(tokens[1], "the string")) {
      entry.text = tokens[1].text;
      note_number(string_ids_, decimal(entry.id), "string id", entry.line);
      out_.strings.push_back(std::move(entry));
    }
  }
  error(start, "strings not closed by \"end\"");
}

// ---------------------------------------------------------------------------------------------
// icon NAME "FILE"...   bitmap N "FILE" [transparent] [map3d]

// A numbered icon is named by its number in decimal, however it was written, so that a dialog
// naming its icon finds it.
bool Parser::icon_name(const Token& name, std::string& out) {
  long long number = 0;
  if (name.quoted) {
    error("an icon name is a word or a number, not a text");
    return false;
  }
  if (integer(name, number)) {
    int n = 0;
    if (!block_number(name, "icon number", n)) return false;
    out = decimal(n);
    return true;
  }
  const bool word = std::all_of(name.text.begin(), name.text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!word || (name.text[0] >= '0' && name.text[0] <= '9') || name.text[0] == '-') {
    error("icon name \"" + name.text + "\" is neither a number nor a name of letters and digits");
    return false;
  }
  out = name.text;
  return true;
}

void Parser::icon_line(const std::vector<Token>& tokens) {
  ParsedIcon icon;
  icon.line = line_number_;
  if (!expect_count(tokens, 3, 64, "icon NAME \"FILE\" [\"FILE\"...]")) return;
  if (!icon_name(tokens[1], icon.name)) return;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (!text_token(tokens[i], "an icon image file")) return;
    icon.sizes.push_back(ImageRef{tokens[i].text, 0, 0, line_number_});
  }
  note_number(icon_names_, icon.name, "icon", icon.line);
  out_.icons.push_back(std::move(icon));
}

void Parser::bitmap_line(const std::vector<Token>& tokens) {
  ParsedBitmap bitmap;
  bitmap.line = line_number_;
  if (!expect_count(tokens, 3, 5, "bitmap NUMBER \"FILE\" [transparent] [map3d]") ||
      !block_number(tokens[1], "bitmap number", bitmap.number) ||
      !text_token(tokens[2], "the bitmap file")) {
    return;
  }
  bitmap.image = ImageRef{tokens[2].text, 0, 0, line_number_};
  for (std::size_t i = 3; i < tokens.size(); ++i) {
    if (!tokens[i].quoted && tokens[i].text == "transparent") {
      bitmap.transparent = true;
    } else if (!tokens[i].quoted && tokens[i].text == "map3d") {
      bitmap.map_3d_colours = true;
    } else {
      error("unknown bitmap flag \"" + tokens[i].text + "\" (transparent, map3d)");
      return;
    }
  }
  note_number(bitmap_numbers_, decimal(bitmap.number), "bitmap", bitmap.line);
  out_.bitmaps.push_back(std::move(bitmap));
}

void Parser::cursor_line(const std::vector<Token>& tokens) {
  ParsedCursor cursor;
  cursor.line = line_number_;
  if (!expect_count(tokens, 5, 5, "cursor NUMBER \"FILE\" HOTX HOTY") ||
      !integer_in(tokens[1], 14, 65535, "cursor number (0 to 13 are the system's shapes)", cursor.number) ||
      !text_token(tokens[2], "the cursor image file") ||
      !integer_in(tokens[3], 0, kImageSideLimit - 1, "hot spot x", cursor.hot_x) ||
      !integer_in(tokens[4], 0, kImageSideLimit - 1, "hot spot y", cursor.hot_y)) {
    return;
  }
  cursor.image = ImageRef{tokens[2].text, 0, 0, line_number_};
  note_number(cursor_numbers_, decimal(cursor.number), "cursor", cursor.line);
  out_.cursors.push_back(std::move(cursor));
}

// ---------------------------------------------------------------------------------------------
// Images: found, PNG, and of the size their use needs.

void Parser::resolve(ImageRef& image) {
  const auto bytes = images_(image.file);
  if (!bytes) {
    error(image.line, "image file \"" + latin1_to_utf8(image.file) + "\" not found");
    return;
  }
  const auto size = png_size(*bytes);
  if (!size) {
    error(image.line, "image file \"" + latin1_to_utf8(image.file) + "\" is not a PNG image");
    return;
  }
  if (size->width < 1 || size->height < 1 ||
      static_cast<std::uint32_t>(size->width) > kImageSideLimit ||
      static_cast<std::uint32_t>(size->height) > kImageSideLimit) {
    error(image.line, "image \"" + latin1_to_utf8(image.file) + "\" is " + decimal(size->width) + " x " +
                          decimal(size->height) + " pixels (1 to 8192 each way)");
    return;
  }
  image.width = size->width;
  image.height = size->height;
}

void Parser::check_images() {
  if (!images_) return;
  for (auto& toolbar : out_.toolbars) {
    ImageRef& strip = toolbar.strip;
    resolve(strip);
    if (strip.width == 0) continue;
    // Up to the end mark (two zeros in a row), one image per button.
    int buttons = 0;
    for (std::size_t i = 0; i < toolbar.ids.size(); ++i) {
      if (toolbar.ids[i] == 0 && i + 1 < toolbar.ids.size() && toolbar.ids[i + 1] == 0) break;
      if (toolbar.ids[i] != 0) ++buttons;
    }
    if (strip.height != toolbar.button_height || strip.width % toolbar.button_width != 0 ||
        strip.width / toolbar.button_width < buttons) {
      error(strip.line, "toolbar image \"" + latin1_to_utf8(strip.file) + "\" is " + decimal(strip.width) +
                            " x " + decimal(strip.height) + " pixels; " + decimal(buttons) +
                            " buttons of " + decimal(toolbar.button_width) + " x " +
                            decimal(toolbar.button_height) + " need a strip " +
                            decimal(toolbar.button_height) + " high and a multiple of " +
                            decimal(toolbar.button_width) + " wide, at least " +
                            decimal(static_cast<long long>(buttons) * toolbar.button_width));
    }
  }
  for (auto& icon : out_.icons) {
    std::set<int> sizes;
    for (auto& image : icon.sizes) {
      resolve(image);
      if (image.width == 0) continue;
      if (image.width != image.height || image.width > kIconSideLimit) {
        error(image.line, "icon image \"" + latin1_to_utf8(image.file) + "\" is " + decimal(image.width) +
                              " x " + decimal(image.height) +
                              " pixels; icons are square, up to 256");
      } else if (!sizes.insert(image.width).second) {
        error(image.line,
              "icon " + icon.name + " has two images of " + decimal(image.width) + " pixels");
      }
    }
  }
  for (auto& bitmap : out_.bitmaps) resolve(bitmap.image);
  for (auto& cursor : out_.cursors) {
    ImageRef& image = cursor.image;
    resolve(image);
    if (image.width == 0) continue;
    if (image.width > kIconSideLimit || image.height > kIconSideLimit) {
      error(image.line, "cursor image \"" + latin1_to_utf8(image.file) + "\" is " + decimal(image.width) + " x " +
                            decimal(image.height) + " pixels; cursors are up to 256 each way");
    } else if (cursor.hot_x >= image.width || cursor.hot_y >= image.height) {
      error(image.line, "cursor hot spot " + decimal(cursor.hot_x) + ", " + decimal(cursor.hot_y) +
                            " lies outside its " + decimal(image.width) + " x " + decimal(image.height) +
                            " image \"" + latin1_to_utf8(image.file) + "\"");
    }
  }
}

std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// ---------------------------------------------------------------------------------------------
// Registry

struct Registry {
  std::vector<const EmbeddedResourceFile*> files;
  std::map<int, DialogTemplate> dialogs;
  std::map<int, ExtensionBlock> extensions;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::string_view control_class_name(ControlClass control_class) {
  return kClassNames[static_cast<std::size_t>(control_class)];
}

std::optional<ControlClass> control_class_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kClassNames.size(); ++i) {
    if (equal_no_case(kClassNames[i], name)) return static_cast<ControlClass>(i);
  }
  return std::nullopt;
}

const DialogControl* DialogTemplate::find_control(int id) const {
  for (const auto& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

bool ParsedResources::has_errors() const {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const ResourceDiagnostic& d) { return !d.warning; });
}

ParsedResources parse_resources(std::string_view text, std::string_view file,
                                const ImageResolver& images) {
  Parser parser(text, file, images);
  return parser.run();
}

std::optional<PngSize> png_size(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, then the first chunk: length 13 and type IHDR, width and height.
  if (bytes.size() < 24) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return std::nullopt;
  if (big_endian(bytes, 8) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
      bytes[15] != 'R') {
    return std::nullopt;
  }
  const std::uint32_t width = big_endian(bytes, 16);
  const std::uint32_t height = big_endian(bytes, 20);
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::string diagnostic_text(const ResourceDiagnostic& diagnostic) {
  std::string text = diagnostic.file;
  text += ':';
  text += decimal(diagnostic.line);
  text += diagnostic.warning ? ": warning: " : ": error: ";
  text += diagnostic.message;
  return text;
}

// Texts kept as 8-bit go back to UTF-8 where a message quotes them.
std::string latin1_to_utf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

void embedded_resources_add(const EmbeddedResourceFile& file) {
  auto& files = registry().files;
  for (const auto* known : files) {
    if (known->text.data() == file.text.data()) return;
  }
  files.push_back(&file);
}

std::span<const EmbeddedResourceFile* const> embedded_resources() { return registry().files; }

void dialog_template_register(DialogTemplate dialog) {
  const int number = dialog.number & 0xFFFF;
  registry().dialogs.insert_or_assign(number, std::move(dialog));
}

void extension_block_register(ExtensionBlock block) {
  const int number = block.number & 0xFFFF;
  registry().extensions.insert_or_assign(number, std::move(block));
}

void dialog_resources_clear() {
  registry().dialogs.clear();
  registry().extensions.clear();
}

const DialogTemplate* find_dialog_template(int n) {
  const auto& dialogs = registry().dialogs;
  const auto it = dialogs.find(n & 0xFFFF);
  return it != dialogs.end() ? &it->second : nullptr;
}

const ExtensionBlock* find_extension_block(int n) {
  const auto& extensions = registry().extensions;
  const auto it = extensions.find(n & 0xFFFF);
  return it != extensions.end() ? &it->second : nullptr;
}

}  // namespace services

// Resource files: the parser, the PNG header reader and the run-time registry of dialog
// templates and extension blocks. The grammar is in docs/resource-format.md. Forms, menus and
// toolbars, and the style names are read in resource_parse_forms.cpp, resource_parse_menus.cpp
// and resource_parse_styles.cpp.

#include "services/resource_parse.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "resource_parser.h"

namespace services {
namespace resource_parser {

using namespace style;

// ---------------------------------------------------------------------------------------------
// Lines and tokens

// Decodes UTF-8 into the 8-bit text the toolkit keeps (code points up to U+00FF). Returns false
// with a message for bytes that are not UTF-8 or characters that do not fit.
bool utf8_to_latin1(std::string_view in, std::string& out, std::string& message) {
  out.clear();
  // A sequence of one to four bytes gives one character at most, so the input's length is enough
  // room.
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
    // The top bits of the first byte give the length, and its low bits start the code point. 0xC3
    // 0xA9 starts with 3; the second byte adds six bits, (3 << 6) | 0x29, which is 0xE9.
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
    // Tested before the following bytes are read, so a sequence cut off at the end does not read
    // past the text.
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
    // A character written with more bytes than it needs is refused, such as 0xC0 0x80 for zero,
    // and so are surrogates and values above U+10FFFF. They have the right bit pattern but are not
    // valid UTF-8.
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
      // Digits are taken from the low end and put in front, so 0x20AC reads "20AC". A three-digit
      // value such as 0x100 is padded to "0100" afterwards.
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

bool Parser::next_line() {
  // A line feed at the very end does not give one more empty line, while a last line without a
  // feed is still returned.
  if (position_ >= text_.size()) return false;
  const std::size_t end = text_.find('\n', position_);
  const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
  // The line is a view into text_, not a copy; tokenize needs that to work out offsets.
  line_ = text_.substr(position_, stop - position_);
  position_ = end == std::string_view::npos ? text_.size() : end + 1;
  ++line_number_;
  // The byte order mark is dropped from the first line alone; it would otherwise become part of
  // the first word.
  if (line_number_ == 1 && line_.substr(0, 3) == "\xEF\xBB\xBF") line_.remove_prefix(3);
  return true;
}

// Splits a line into bare words and quoted texts, and ends at a "#" outside quotes. An empty or
// comment line succeeds with no tokens. On false the error is already reported and the tokens may
// be incomplete, so callers pass over the line.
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
    // The offset counts from the start of the whole text, which holds as long as the line is a
    // view into text_.
    token.offset = static_cast<std::size_t>(line.data() - text_.data()) + i;
    if (c == '"') {
      token.quoted = true;
      // Escapes are taken out of the raw bytes before decoding. That works because the bytes of a
      // longer UTF-8 sequence are all 0x80 or above and cannot be mistaken for a quote or a
      // backslash.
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
        // A backslash as the last character leaves the text open, and the error below reports it.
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
      // A word also ends at a quote or "#", so no blank is needed there: icon"a.png" gives a word
      // and a text. Words keep their bytes as they are; quoted texts alone are decoded.
      const std::size_t start = i;
      while (i < line.size() && !is_blank(line[i]) && line[i] != '"' && line[i] != '#') ++i;
      token.text = std::string(line.substr(start, i - start));
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// Reads a decimal or 0x number with an optional minus, so "-0x10" is -16. A quoted number is a
// text and gives false. No error is reported here, as callers also use it to find out whether a
// word is a number.
bool Parser::integer(const Token& token, long long& value) {
  if (token.quoted || token.text.empty()) return false;
  std::string_view s = token.text;
  bool negative = false;
  if (s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" is too short for this test, stays decimal and fails at the "x".
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // The whole word must be used up, so "12a" is not a number. from_chars takes no sign for an
  // unsigned type, which also refuses "--5".
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Magnitudes stop at 32 bits, so a style written as a full mask fits, and the casts to
  // std::uint32_t in the callers lose no bits.
  if (magnitude > 0xFFFFFFFFull) return false;
  value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

// Reports the error itself and leaves value as it was on failure, so a field keeps its default.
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
  // The counts include the keyword: "size 100 50" has three tokens.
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
  // emplace keeps the first entry, so a third use also names the line of the first. The caller
  // goes on to store its item; the error is what marks the result as bad.
  const auto [it, inserted] = seen.emplace(key, line);
  if (!inserted) {
    error(line, "duplicate " + std::string(what) + " " + key + " (first on line " +
                    decimal(it->second) + ")");
  }
}

bool is_block_keyword(const Token& token) {
  static constexpr std::string_view kKeywords[] = {"dialog",  "form", "extension", "menu",  "toolbar",
                                                   "strings", "icon", "bitmap",    "cursor"};
  // A quoted word does not start a block, even when its text is "menu".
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
      // These are the tokens of a block's first line that an unclosed block before it ran into and
      // handed back. They are already split, so no new line is read.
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
    // The unknown line still goes to top_level, which reports it; the lines after it are then
    // passed over in silence.
    if (!is_block_keyword(tokens[0])) skipping = true;
    top_level(tokens);
  }
  // These checks wait until all blocks are read, as they work on the collected results.
  check_images();
  check_toolbar_names();
  // The results are moved out, so a parser is good for one run.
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
  // A bad header just clears header_ok. The body is still read to its "end", so its own errors are
  // reported and its lines are not taken for blocks of their own.
  bool header_ok = header.size() >= 2 && block_number(header[1], "dialog number", dialog.number);
  if (header.size() < 2) error("expected \"dialog NUMBER [NAME] [popup|child] [flags...]\"");
  for (std::size_t i = 2; i < header.size(); ++i) {
    long long bits = 0;
    // A name can stand right after the number and nowhere else, and a style word there stays a
    // style: "dialog 5 popup" has no name.
    if (i == 2 && name_word(header[i]) && find_style(kDialogStyles, header[i].text) == nullptr) {
      header_ok = take_name(header[i], ResourceName::Kind::Dialog, dialog.number) && header_ok;
    } else if (integer(header[i], bits)) {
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
  // With neither given the dialog is a popup, so after this exactly one of the two bits is set.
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
      // icon_name has reported a bad name already, and the dialog goes on without an icon, so the
      // result is dropped.
      if (expect_count(tokens, 2, 2, "icon NAME")) (void)icon_name(tokens[1], dialog.icon);
    } else if (word.text == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, 32767, "dialog width", dialog.width) &&
          integer_in(tokens[2], 1, 32767, "dialog height", dialog.height)) {
        have_size = true;
      }
    } else if (const auto control_class = control_class_from_name(word.text)) {
      // control_line adds a control only when its line is good; comparing the counts tells whether
      // there is a new one to check.
      const std::size_t before = dialog.controls.size();
      control_line(dialog, *control_class, tokens);
      if (dialog.controls.size() > before) {
        const DialogControl& added = dialog.controls.back();
        // The id -1 may be used for many controls without a warning.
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
      // A block keyword here means that "end" was forgotten. "icon" is not among them, because
      // inside a dialog it names the dialog's icon.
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
  // The errors are reported by now; a dialog with a bad header is not stored and does not take up
  // its number.
  if (!header_ok) return;
  note_number(dialog_numbers_, decimal(dialog.number), "dialog", dialog.line);
  out_.dialogs.push_back(std::move(dialog));
}

// CLASS ID [NAME] X Y WIDTH HEIGHT ["TEXT"] [style names or numbers...] [transparent] [image N]
void Parser::control_line(DialogTemplate& dialog, ControlClass control_class,
                          const std::vector<Token>& tokens) {
  DialogControl control;
  control.control_class = control_class;
  control.line = line_number_;
  // Controls start out visible; the word "hidden" takes that bit off again.
  control.style = kChild | kVisible;
  // Where X stands: a name goes between the id and X.
  const std::size_t at = tokens.size() > 2 && name_word(tokens[2]) ? 3 : 2;
  // The last place needed is at + 3. "button 10 5 5 40 14" has X at 2, and with a name after the
  // 10 it is at 3.
  if (tokens.size() < at + 4) {
    error("expected \"CLASS ID [NAME] X Y WIDTH HEIGHT [\"TEXT\"] [styles...]\"");
    return;
  }
  // The tests stop at the first bad number, so a line gives one error and not five.
  if (!integer_in(tokens[1], -1, 65535, "control id", control.id) ||
      !integer_in(tokens[at], -32768, 32767, "x", control.x) ||
      !integer_in(tokens[at + 1], -32768, 32767, "y", control.y) ||
      !integer_in(tokens[at + 2], 0, 32767, "width", control.width) ||
      !integer_in(tokens[at + 3], 0, 32767, "height", control.height)) {
    return;
  }
  // The name is taken once the id is known to be good, since it is recorded with that number.
  if (at == 3 && !take_name(tokens[2], ResourceName::Kind::Control, control.id, dialog.number)) {
    return;
  }
  // Without "image N" the control's own id serves as its image number.
  control.image = control.id;
  std::size_t i = at + 4;
  // The text counts only directly after the height; a quoted token further on is an error in
  // control_styles.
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
  // A bad word clears this and the loop goes on, so one pass reports the other mistakes on the
  // line too.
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
      // Words apply from left to right, so a style after "hidden" that carries the visible bit
      // shows the control again.
      control.style &= ~kVisible;
      continue;
    }
    if (equal_no_case(t.text, "image")) {
      if (i + 1 >= tokens.size()) {
        error("\"image\" needs a resource number");
        ok = false;
        break;
      }
      // The call stands before "&& ok" so that the number is read and checked even after an
      // earlier error.
      ok = integer_in(tokens[++i], 1, 65535, "image number", control.image) && ok;
      continue;
    }
    const StyleName* s = find_style(table, t.text);
    // The class's own table comes first, so its meaning of a word wins over a common style of the
    // same name.
    if (s == nullptr) s = find_style(kCommonStyles, t.text);
    if (s == nullptr) {
      error("unknown style name \"" + t.text + "\" for class " +
            std::string(control_class_name(control_class)));
      ok = false;
      continue;
    }
    // Such styles are values of one field and not separate bits. Joining two of them, say 1 and 2,
    // would give 3, a different value, so a second one is refused. Numbers are not tracked here.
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
    // The line is taken raw and not split into tokens, so "#" and quotes are part of the block's
    // text.
    std::string_view raw = line_;
    if (trim(raw) == "end") {
      closed = true;
      break;
    }
    while (!raw.empty() && is_blank(raw.back())) raw.remove_suffix(1);
    if (!utf8_to_latin1(raw, line, message)) {
      error(message);
      ok = false;
      // A bad line is left out, but reading goes on to "end", so later lines are checked as well.
      continue;
    }
    if (line.find('\0') != std::string::npos) {
      error("a NUL character would end the block here");
      ok = false;
      continue;
    }
    // The 1 is for the blank added below, which counts towards the limit.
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
  // The lines are read even after a bad header, or they would be taken for blocks of their own.
  if (!extension_lines(block.text, closed)) ok = false;
  if (!closed) {
    error(block.line, "extension not closed by \"end\"");
    return;
  }
  // The text ends at this zero, which is why extension_lines refuses a zero inside a line.
  block.text += '\0';
  if (!ok) return;
  note_number(extension_numbers_, decimal(block.number), "extension", block.line);
  out_.extensions.push_back(std::move(block));
}

// ---------------------------------------------------------------------------------------------
// strings: ID "TEXT" lines

void Parser::strings_block(const std::vector<Token>& header) {
  // Kept because line_number_ moves on, and a missing "end" is reported at the line where the
  // block began.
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
    // ID [NAME] "TEXT": a word between the id and the text names the string.
    const bool named = tokens.size() == 3 && name_word(tokens[1]);
    const Token& text = tokens[named ? 2 : 1];
    if (expect_count(tokens, 2, named ? 3 : 2, "ID [NAME] \"TEXT\"") &&
        block_number(tokens[0], "string id", entry.id) && text_token(text, "the string") &&
        (!named || take_name(tokens[1], ResourceName::Kind::String, entry.id))) {
      entry.text = text.text;
      // An entry is noted after it has passed its checks, so a line with an error does not make a
      // later one with the same id a duplicate.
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
    // The number is written anew, so "0x10", "016" and "16" all become the name "16".
    out = decimal(n);
    return true;
  }
  const bool word = std::all_of(name.text.begin(), name.text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  // A leading digit is refused, so a mistyped number such as "12a" does not pass as a name.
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
  // Two of the tokens are the keyword and the name, which leaves room for 1 to 62 image files.
  if (!expect_count(tokens, 3, 64, "icon NAME \"FILE\" [\"FILE\"...]")) return;
  if (!icon_name(tokens[1], icon.name)) return;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    if (!text_token(tokens[i], "an icon image file")) return;
    // The size stays 0 x 0 until check_images has read the file.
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
  // The flags may come in either order. An unknown one drops the whole bitmap before its number is
  // noted.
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
  // On each failure the image keeps its size of 0 x 0. check_images takes a width of 0 as already
  // reported and adds no second error.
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
  // png_size lets a zero side through, so it is caught here. The numbers it returns are not
  // negative, so the casts do not change them.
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
  // Without a resolver no image can be looked up; the files go unchecked and their sizes stay 0.
  if (!images_) return;
  for (auto& toolbar : out_.toolbars) {
    ImageRef& strip = toolbar.strip;
    resolve(strip);
    if (strip.width == 0) continue;
    // Up to the end mark (two zeros in a row), one image per button.
    int buttons = 0;
    // A single zero among the ids takes no image: 10, 11, 0, 12, 0, 0 counts three buttons and
    // stops at the fifth id.
    for (std::size_t i = 0; i < toolbar.ids.size(); ++i) {
      if (toolbar.ids[i] == 0 && i + 1 < toolbar.ids.size() && toolbar.ids[i + 1] == 0) break;
      if (toolbar.ids[i] != 0) ++buttons;
    }
    // Three buttons of 16 x 15 need a strip 15 high and 48, 64 or another larger multiple of 16
    // wide. A strip with more images than buttons is accepted.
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
    // Starts empty for each icon, so two icons may share a size, but one icon may not hold the
    // same size twice.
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
    // This limit is tighter than the one in resolve. Bitmaps have no such second test.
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

// Reads four bytes, highest first, so 00 00 01 00 is 256. The caller must make sure that at + 3
// lies inside the bytes. Each byte is widened before the shift, as a shift of 24 could overflow an
// int.
std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace resource_parser

namespace {

// ---------------------------------------------------------------------------------------------
// Registry

struct Registry {
  // These are pointers to objects owned elsewhere, while the two maps own their dialogs and
  // extensions. The maps are keyed by the low 16 bits of the number.
  std::vector<const EmbeddedResourceFile*> files;
  std::map<int, DialogTemplate> dialogs;
  std::map<int, ExtensionBlock> extensions;
};

Registry& registry() {
  // Made at the first call, so it is ready even when another file's static initialisation
  // registers something.
  static Registry r;
  return r;
}

}  // namespace

using resource_parser::big_endian;
using resource_parser::decimal;
using resource_parser::Parser;

const DialogControl* DialogTemplate::find_control(int id) const {
  // The first match wins, which is what the warning about a repeated control id tells the author
  // of the file.
  for (const auto& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

bool ParsedResources::has_errors() const {
  // Warnings do not count, so a result with nothing but warnings is still usable.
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
  // PNG limits each side to 2^31 - 1, and the same bound makes the casts to int exact.
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::string diagnostic_text(const ResourceDiagnostic& diagnostic) {
  std::string text = diagnostic.file;
  // Gives lines in the form compilers use, such as "main.res:12: error: unknown block".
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
      // The reverse of utf8_to_latin1: 0xE9 becomes 0xC3 0xA9. Two bytes are enough for anything
      // up to 0xFF.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

void embedded_resources_add(const EmbeddedResourceFile& file) {
  auto& files = registry().files;
  for (const auto* known : files) {
    // Files are told apart by where their text lies and not by what it says, so adding the same
    // one twice keeps one entry.
    if (known->text.data() == file.text.data()) return;
  }
  // The address is kept, so the object passed in must live as long as the registry is used.
  files.push_back(&file);
}

// The span looks into the registry's own vector, so a later embedded_resources_add may leave it
// dangling.
std::span<const EmbeddedResourceFile* const> embedded_resources() { return registry().files; }

void dialog_template_register(DialogTemplate dialog) {
  // Numbers are cut to 16 bits, so 65537 is stored as 1. It is read before the move, and a dialog
  // already under that number is replaced.
  const int number = dialog.number & 0xFFFF;
  registry().dialogs.insert_or_assign(number, std::move(dialog));
}

void extension_block_register(ExtensionBlock block) {
  // Cut to 16 bits like the dialog numbers; find_extension_block cuts the same way.
  const int number = block.number & 0xFFFF;
  registry().extensions.insert_or_assign(number, std::move(block));
}

void dialog_resources_clear() {
  // Pointers handed out by the two find functions are no longer valid after this. The list of
  // embedded files stays.
  registry().dialogs.clear();
  registry().extensions.clear();
}

const DialogTemplate* find_dialog_template(int n) {
  const auto& dialogs = registry().dialogs;
  // The same cut as at registration, so -1 finds 65535. The pointer stays good while other numbers
  // are added, since a map does not move its entries, but registering the same number again
  // changes the dialog behind it.
  const auto it = dialogs.find(n & 0xFFFF);
  return it != dialogs.end() ? &it->second : nullptr;
}

const ExtensionBlock* find_extension_block(int n) {
  const auto& extensions = registry().extensions;
  const auto it = extensions.find(n & 0xFFFF);
  // A null result means that no block has this number; the pointer follows the same rules as one
  // from find_dialog_template.
  return it != extensions.end() ? &it->second : nullptr;
}

}  // namespace services

// The Rich Text reader: a small tokenizer over the bytes, a stack of group states, the font and
// colour tables, and the runs and paragraphs it builds.

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "editor/rtf.h"
#include "services/windows1252.h"

namespace editor::rtf {
namespace {

// What a group skips, collects or formats.
enum class Destination { text, skip, font_table, colour_table, bullet };

// Turns the bytes of a Rich Text file into paragraphs of formatted runs. Reader::run walks the
// input once: braces save and restore a GroupState, control reads what follows a backslash and
// passes words to word, and plain bytes go through byte_text to text, which adds them to the open
// paragraph or the current font name, as the destination says. Format, destination and fallback
// count thus end with their group, while the tables and the paragraph's settings live in Reader
// and outlast it. The tables must come before the words that refer to them.
struct GroupState {
  RunFormat format;
  Destination destination = Destination::text;
  int unicode_skip = 1;  // characters after \uN that stand in for it
  int font = -1;         // the font table entry being read
};

struct Reader {
  std::string_view in;
  std::size_t at = 0;
  std::vector<GroupState> groups;
  GroupState state;
  Document document;
  // Kept apart from the document, whose last entry is an empty placeholder until paragraph_end or
  // the end of run moves this one into it.
  Paragraph paragraph;  // the open one
  std::map<int, std::string> fonts;
  std::vector<int> colours;  // entry 0 is the automatic colour (-1)
  std::array<int, 3> colour_parts{0, 0, 0};
  bool colour_given = false;  // a part of the entry being read was given
  std::string font_name;
  int default_font = -1;
  int pending_skip = 0;  // fallback characters still to drop after \uN
  bool ignorable = false;  // the group's first word was \*

  void text(std::u16string_view t) {
    if (pending_skip > 0) {
      const std::size_t drop = std::min<std::size_t>(t.size(), static_cast<std::size_t>(pending_skip));
      pending_skip -= static_cast<int>(drop);
      t.remove_prefix(drop);
    }
    if (t.empty()) return;
    if (state.destination == Destination::text) {
      RunFormat f = state.format;
      // The default font is filled in as text arrives, not when its number is read, because \deff
      // may stand before the font table that gives the name.
      if (f.face.empty() && default_font >= 0 && fonts.count(default_font) != 0) f.face = fonts[default_font];
      append_run(paragraph, t, f);
    } else if (state.destination == Destination::font_table) {
      for (const char16_t c : t) font_name += static_cast<char>(c < 0x100 ? c : '?');
    }
  }

  void byte_text(unsigned char byte) {
    const char16_t c = services::windows1252_char(byte);
    text(std::u16string_view(&c, 1));
  }

  void paragraph_end() {
    if (state.destination != Destination::text) return;
    // Alignment and bullet carry over to the next paragraph until \pard clears them, and are
    // copied before the move takes the old one. A text ending in \par so ends with an empty
    // paragraph.
    const Paragraph next{paragraph.alignment, paragraph.bullet, {}};
    document.paragraphs.back() = std::move(paragraph);
    document.paragraphs.emplace_back();
    paragraph = next;
  }

  void font_name_end() {
    while (!font_name.empty() && (font_name.back() == ';' || font_name.back() == ' ')) font_name.pop_back();
    // A closing brace after the semicolon finds the name already cleared and stores nothing; a
    // name without a semicolon is stored at the brace.
    if (state.font >= 0 && !font_name.empty()) fonts[state.font] = font_name;
    font_name.clear();
  }

  void word(std::string_view name, std::optional<int> parameter) {
    // A word without a number counts as 1, so \b turns bold on and \b0 turns it off.
    const int p = parameter.value_or(1);
    if (state.destination == Destination::skip) return;
    if (state.destination == Destination::font_table) {
      if (name == "f") {
        font_name.clear();
        state.font = p;
      }
      return;
    }
    if (state.destination == Destination::colour_table) {
      if (name == "red") colour_parts[0] = p & 0xFF, colour_given = true;
      if (name == "green") colour_parts[1] = p & 0xFF, colour_given = true;
      if (name == "blue") colour_parts[2] = p & 0xFF, colour_given = true;
      return;
    }
    if (state.destination == Destination::bullet) {
      if (name == "pnlvlblt") paragraph.bullet = true;
      return;
    }
    RunFormat& f = state.format;
    if (name == "fonttbl") state.destination = Destination::font_table;
    else if (name == "colortbl") colours.clear(), colour_parts = {0, 0, 0}, state.destination = Destination::colour_table;
    else if (name == "pn") state.destination = Destination::bullet;
    else if (name == "b") f.bold = p != 0;
    else if (name == "i") f.italic = p != 0;
    else if (name == "ul") f.underline = p != 0;
    else if (name == "ulnone") f.underline = false;
    else if (name == "plain") f = RunFormat{};
    else if (name == "fs") f.half_points = std::max(0, std::min(p, 3276));
    else if (name == "f") f.face = fonts.count(p) != 0 ? fonts[p] : std::string();
    else if (name == "deff") default_font = p;
    else if (name == "cf") f.colour = p > 0 && p < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(p)] : -1;
    else if (name == "highlight" || name == "cb") f.back = p > 0 && p < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(p)] : -1;
    else if (name == "pard") paragraph.alignment = 0, paragraph.bullet = false;
    else if (name == "ql" || name == "qj") paragraph.alignment = 0;
    else if (name == "qc") paragraph.alignment = 1;
    else if (name == "qr") paragraph.alignment = 2;
    else if (name == "par") paragraph_end();
    else if (name == "line") text(std::u16string_view(&kLineBreak, 1));
    else if (name == "tab") text(u"\t");
    else if (name == "uc") state.unicode_skip = std::max(0, std::min(p, 8));
    else if (name == "u") {
      // Codes above 32767 may be written as negative 16-bit numbers: -3913 + 65536 = 61623.
      const char16_t c = static_cast<char16_t>(p < 0 ? p + 65536 : p);
      text(std::u16string_view(&c, 1));
      // Set after the call, or text would drop the character itself as its own fallback.
      pending_skip = state.unicode_skip;
    } else if (is_skipped(name)) state.destination = Destination::skip;
  }

  // A destination that word does not handle, is not listed here and has no \* before it passes as
  // an unknown word, and its text lands in the document.
  static bool is_skipped(std::string_view name) {
    static constexpr std::string_view kSkipped[] = {
        "stylesheet", "info",   "pict",    "object",  "header",   "headerl", "headerr",  "headerf", "footer",
        "footerl",    "footerr", "footerf", "footnote", "fldinst", "pntext", "pntxta", "pntxtb",  "listtable",
        "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles",
        "datastore", "xmlnstbl", "filetbl", "revtbl", "bkmkstart", "bkmkend", "comment", "atnid", "annotation"};
    for (const std::string_view s : kSkipped) {
      if (s == name) return true;
    }
    return false;
  }

  bool run() {
    if (in.substr(0, 5) != "{\\rtf") return false;
    while (at < in.size()) {
      const char c = in[at];
      if (c == '{') {
        if (groups.size() >= static_cast<std::size_t>(kMaxGroupDepth)) return false;
        groups.push_back(state);
        ++at;
        ignorable = false;
      } else if (c == '}') {
        ++at;
        // The outer group ends the document: what follows is no part of it.
        if (groups.size() <= 1) break;
        group_end();
      } else if (c == '\\') {
        control();
      } else if (c == '\r' || c == '\n') {
        ++at;
      } else if (c == '\t') {
        text(u"\t");
        ++at;
      } else {
        if (state.destination == Destination::colour_table && c == ';') {
          // Parts not given count as 0, and an entry with none is automatic: green 128 and blue
          // 255 give 256 * 128 + 65536 * 255 = 16744448.
          colours.push_back(colour_given ? colour_parts[0] + 256 * colour_parts[1] + 65536 * colour_parts[2] : -1);
          colour_parts = {0, 0, 0};
          colour_given = false;
        } else if (state.destination == Destination::font_table && c == ';') {
          font_name_end();
        } else {
          byte_text(static_cast<unsigned char>(c));
        }
        ++at;
      }
    }
    // Cut short: the open groups close.
    while (!groups.empty()) group_end();
    document.paragraphs.back() = std::move(paragraph);
    return true;
  }

  void group_end() {
    // Has to run before the state is restored, since the entry's font number goes with the closing
    // group.
    if (state.destination == Destination::font_table) font_name_end();
    if (groups.empty()) {
      state.destination = Destination::skip;  // text after the outer group is no document's
      return;
    }
    const Destination inner = state.destination;
    state = groups.back();
    groups.pop_back();
    // The font table's and colour table's entries belong to their tables.
    if (inner == Destination::font_table && state.destination == Destination::font_table) state.font = -1;
  }

  void control() {
    ++at;  // the backslash
    if (at >= in.size()) return;
    const char c = in[at];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      const std::size_t start = at;
      while (at < in.size() && at - start < 32 && ((in[at] >= 'a' && in[at] <= 'z') || (in[at] >= 'A' && in[at] <= 'Z'))) ++at;
      const std::string_view name = in.substr(start, at - start);
      std::optional<int> parameter;
      const std::size_t number = at;
      if (at < in.size() && in[at] == '-') ++at;
      while (at < in.size() && at - number < 11 && in[at] >= '0' && in[at] <= '9') ++at;
      const std::size_t parsed_end = at;
      // Digits past any sensible value are part of the word, not text.
      while (at < in.size() && in[at] >= '0' && in[at] <= '9') ++at;
      // A minus with no digit after it is no number: the position goes back so that the hyphen is
      // read as text.
      if (at > number && !(at == number + 1 && in[number] == '-')) {
        long long value = 0;
        std::from_chars(in.data() + number, in.data() + parsed_end, value);
        parameter = static_cast<int>(std::max<long long>(-2147483647, std::min<long long>(value, 2147483647)));
      } else {
        at = number;
      }
      if (at < in.size() && in[at] == ' ') ++at;
      // Handled before the ignorable check and the destination, because raw bytes may hold braces
      // or backslashes that would upset the group count even in a skipped group.
      if (name == "bin") {
        // Binary data is skipped whole, never past the end.
        const auto n = static_cast<std::size_t>(std::max(0, parameter.value_or(0)));
        at = std::min(in.size(), at + n);
        return;
      }
      // After \* the first word decides: \pn in running text is read for its bullet, and another
      // word turns the group to skip.
      if (ignorable && !(name == "pn" && state.destination == Destination::text)) {
        ignorable = false;
        state.destination = Destination::skip;
        return;
      }
      ignorable = false;
      word(name, parameter);
      return;
    }
    ++at;
    switch (c) {
      case '\\':
      case '{':
      case '}': byte_text(static_cast<unsigned char>(c)); return;
      case '~': text(u"\u00a0"); return;
      case '_': text(u"\u2011"); return;
      case '*': ignorable = true; return;
      case '\r':
      case '\n': word("par", std::nullopt); return;
      case '\'': {
        int value = 0;
        if (at + 2 > in.size()) {
          at = in.size();  // cut short inside the escape
          return;
        }
        // Both characters must be hex digits, as in \'e9 for 233; otherwise the position stays
        // just after the quote and they are read as text.
        if (at + 2 <= in.size() && std::from_chars(in.data() + at, in.data() + at + 2, value, 16).ptr == in.data() + at + 2) {
          at += 2;
          if (state.destination == Destination::font_table) {
            // The raw byte is kept, as byte_text would map 0x80 to the euro sign and the font name
            // would get a question mark.
            font_name += static_cast<char>(value);
          } else {
            byte_text(static_cast<unsigned char>(value));
          }
        }
        return;
      }
      default: return;  // other symbols (\-, \|, \:) carry nothing the model holds
    }
  }
};

}  // namespace

// Keeps the paragraph's rule of no empty run and no two neighbours of one format, so the reader
// can add text a character at a time.
void append_run(Paragraph& paragraph, std::u16string_view text, const RunFormat& format) {
  if (text.empty()) return;
  if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
    paragraph.runs.back().text += text;
  } else {
    paragraph.runs.push_back(Run{std::u16string(text), format});
  }
}

// Assigns out on success and leaves it untouched on failure. The result owns its strings, so bytes
// need only last for the call.
bool read_rtf(std::string_view bytes, Document& out) {
  Reader reader;
  reader.in = bytes;
  reader.colours.push_back(-1);
  if (!reader.run()) return false;
  out = std::move(reader.document);
  return true;
}

}  // namespace editor::rtf

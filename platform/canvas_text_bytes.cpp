// The characters a text request's bytes stand for in its font's layout (Windows-1252, Symbol,
// Wingdings), as the painter draws them.

#include <QChar>
#include <QString>

#include <cstddef>
#include <iterator>
#include <string_view>

#include "internal.h"
#include "platform/canvas.h"

namespace platform::detail {
namespace {

// The Symbol layout: Greek letters at the Latin letter codes, signs above 160 (0: none).
constexpr char16_t kSymbolUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393,
                                       0x397, 0x399, 0x3D1, 0x39A, 0x39B, 0x39C, 0x39D,
                                       0x39F, 0x3A0, 0x398, 0x3A1, 0x3A3, 0x3A4, 0x3A5,
                                       0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
// Indexed by the Latin letter, so the order is that of the Latin alphabet, not the Greek: 'c' is
// index 2 and gives 0x3C7 (chi).
constexpr char16_t kSymbolLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3,
                                       0x3B7, 0x3B9, 0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD,
                                       0x3BF, 0x3C0, 0x3B8, 0x3C1, 0x3C3, 0x3C4, 0x3C5,
                                       0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
// Entry i belongs to byte 161 + i, up to 255; the number after each row is the byte of its first
// entry. The two zeros fall on bytes 240 and 255, which text_qstring turns into blanks.
constexpr char16_t kSymbolHigh[95] = {
    0x3D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x192,  0x2663, 0x2666, 0x2665, 0x2660,  // 161
    0x2194, 0x2190, 0x2191, 0x2192, 0x2193, 0xB0,   0xB1,   0x2033, 0x2265, 0xD7,    // 171
    0x221D, 0x2202, 0x2022, 0xF7,   0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF,  // 181
    0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A,  // 191
    0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0xAE,    // 201
    0xA9,   0x2122, 0x220F, 0x221A, 0x22C5, 0xAC,   0x2227, 0x2228, 0x21D4, 0x21D0,  // 211
    0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0xAE,   0xA9,   0x2122, 0x2211, 0x239B,  // 221
    0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0,       // 231
    0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5,  // 241
    0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};                                              // 251

enum class Layout { windows1252, symbol, wingdings };

// The family decides first: 4 is Symbol whatever the face says, and the face name is looked at
// only when the family is 0.
Layout layout_of(const TextFont& f) {
  if (f.family == 4) return Layout::symbol;
  if (f.family != 0) return Layout::windows1252;
  const QString face = detail::from_latin1(f.face).trimmed();
  // The whole name must match, apart from case and surrounding blanks: " symbol " does, "Symbol
  // Neu" does not.
  if (face.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0) return Layout::symbol;
  if (face.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) == 0) return Layout::wingdings;
  return Layout::windows1252;
}

// True for the control codes, tab and line break among them, and for the bytes Windows-1252 leaves
// without a character.
bool unassigned_1252(unsigned char b) {
  return b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

}  // namespace

// Gives one UTF-16 unit per character of from_latin1's result, replaced in place, so the length
// stays as it was. Bytes and characters are read at the same index: from_latin1 must not return
// more characters than there are bytes.
QString text_qstring(const TextFont& f, std::string_view bytes) {
  const Layout layout = layout_of(f);
  QString out = detail::from_latin1(bytes);
  for (qsizetype i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    char16_t u = out[i].unicode();
    // Done before the layouts: Symbol has no branch for bytes below 32 or for 127, so they keep
    // this blank.
    if (unassigned_1252(b)) u = ' ';
    if (layout == Layout::symbol) {
      // Paired by index with the byte codes in `at`, so both arrays must grow together: byte 34
      // gives 0x2200, byte 126 gives 0x223C. Digits and other ASCII signs not listed keep their
      // character.
      const char16_t signs[] = {0x2200, 0x2203, 0x220B, 0x2217, 0x2212, 0x2245, 0x2234, 0x22A5,
                                0x203E, 0x223C};
      const unsigned char at[] = {34, 36, 39, 42, 45, 64, 92, 94, 96, 126};
      if (b >= 'A' && b <= 'Z') u = kSymbolUpper[b - 'A'];
      else if (b >= 'a' && b <= 'z') u = kSymbolLower[b - 'a'];
      else if (b >= 161) u = kSymbolHigh[b - 161] != 0 ? kSymbolHigh[b - 161] : u' ';
      else if (b >= 128) u = ' ';
      // None of these codes is a letter or above 127, so this never overrides a table lookup.
      for (std::size_t k = 0; k < std::size(at); ++k) {
        if (b == at[k]) u = signs[k];
      }
    } else if (layout == Layout::wingdings) {
      // The check mark and the marks a printed grid uses: check boxes checked and not, radio
      // buttons selected and not.
      switch (b) {
        case 252: u = u'\u2713'; break;
        case 254: u = u'\u2611'; break;
        case 168: u = u'\u2610'; break;
        case 164: u = u'\u25C9'; break;
        case 161: u = u'\u25CB'; break;
        // Letters and digits become blanks too, rather than showing as Latin text.
        default: u = u' '; break;
      }
    }
    out[i] = QChar(u);
  }
  return out;
}

}  // namespace platform::detail

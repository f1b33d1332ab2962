#pragma once
// The text of a dialog's extension block read into lines by section, without any window: the
// dialog layer applies the result to a dialog (extension.h). Reading never fails: a line
// longer than 1024 characters is cut, counts above the lines left stop at the block's end,
// numbers that do not parse read 0 (integers) or through the quiet conversion (reals).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

// Section numbers of the headers.
namespace section {
inline constexpr int none = 0;
inline constexpr int ranges = 1;
inline constexpr int menus = 2;
inline constexpr int checks = 3;
inline constexpr int tabs = 4;
inline constexpr int grids = 5;
inline constexpr int colours = 6;
inline constexpr int trackbars = 7;
inline constexpr int lengths = 8;
inline constexpr int dialog = 9;
inline constexpr int formats = 10;
inline constexpr int treeviews = 11;
inline constexpr int fonts = 12;
inline constexpr int flags = 13;
inline constexpr int encoding = 14;
}  // namespace section

inline constexpr std::size_t kExtensionLineMax = 1024;

// One data line of a section with what it carries. Which members are filled depends on the
// section:
//  ranges     reals[0..1] min, max
//  menus      numbers[0..1] count, selection; items (count lines at most, trailing blanks gone)
//  checks     numbers[0] state
//  tabs       numbers[0..1] count, initialPage; pages (label without the line's last character)
//  grids      text: the rest of the block from the line's values on; consumed by the grid
//  colours    numbers[0..5] tr tg tb br bg bb
//  trackbars  numbers[0..4] tickFrequency lineSize pageSize selStart selEnd
//  lengths    numbers[0] n
//  dialog     numbers[0] flag; when the line continues numbers[1..2] stretchId, mode
//  formats    text: the rest of the line without trailing blanks
//  treeviews  numbers[0..1] menuId, selectedId
//  fonts      numbers[0] size, text the face (up to the comma), numbers[1..2] weight, italic
//  flags      numbers[0] flags
struct ExtensionPage {
  int pageId = 0;
  std::string label;
};

struct ExtensionLine {
  int section = section::none;
  int field = 0;  // the line's id (the flag of a [Dialog] line)
  std::vector<int> numbers;
  std::vector<double> reals;
  std::vector<std::string> items;
  std::vector<ExtensionPage> pages;
  std::string text;
  bool continues = false;  // [Dialog]: the line has values after its flag
};

struct ParsedExtension {
  std::vector<ExtensionLine> lines;  // in block order; lines of sections 0 and 14 left out
};

// How many characters of a [Grids] line's values the grid of that field reads (from the
// values' first character); the default reads the three numbers of the line.
using GridLineConsumer = std::function<std::size_t(int field, std::string_view rest)>;

// Reads a block. The text ends at its first NUL or at its end.
[[nodiscard]] ParsedExtension extension_parse(std::string_view block,
                                              const GridLineConsumer& grid_consumer = {});

// The integer reading rule of the block: optional "-" and decimal digits up to the first other
// character (0 when there are none); pos moves past what was read.
[[nodiscard]] int extension_integer(std::string_view text, std::size_t& pos);

}  // namespace dialogs

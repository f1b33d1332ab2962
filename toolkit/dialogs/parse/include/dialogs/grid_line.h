#pragma once
// A [Grids] line of an extension block read without any window: the grid's column and row
// counts, its column-definition dialog and, for a grid with row labels, the label width and
// the labels. The dialog layer hands the result to the grid; the resource compiler refuses the
// faults it lists.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

// The grid style bits the line's reading depends on.
inline constexpr std::uint32_t kGridLineNumberedRows = 0x0008;
inline constexpr std::uint32_t kGridLineNoRowLabelText = 0x0080;
inline constexpr std::uint32_t kGridLineRowLabels = 0x0400;
// Event values carry a row in 18 bits.
inline constexpr int kGridLineMaxRows = 262143;

struct GridLine {
  int columns = 0;
  int rows = 0;
  int dialogId = 0;
  bool hasLabelLine = false;
  int labelWidth = 0;
  std::vector<std::string> labels;  // read from the text (trailing blanks dropped)
  // How far the grid reads, counted from the line's values: to the end of the third number, or
  // with row labels to the end of the last label line read.
  std::size_t consumed = 0;
  // The faults of the line, each a sentence; empty when it is sound.
  std::vector<std::string> faults;
};

// Reads the values of a [Grids] line (the text after the grid's id and its blanks) for a grid
// of the given style.
[[nodiscard]] GridLine grid_line_read(std::string_view rest, std::uint32_t gridStyle);

}  // namespace dialogs

#pragma once
// The grid's printing options: two option sets that the grid-print routines read and the
// options dialog stores, the page set-up of a set and the printer name it keeps. The grid and
// hardcopy layers build on these; until then the sets live here in memory and the page set-up
// is a seam that does nothing unless something installs it.

#include <string_view>

#include "services/fixed_text.h"

namespace windows {

inline constexpr int kGridPrintSets = 2;  // sets 0 and 1

// Option codes of a set.
namespace grid_print {
inline constexpr int horizontal_lines = 6;  // 0/1
inline constexpr int vertical_lines = 7;    // 0/1
inline constexpr int repeat_labels = 8;     // row and column labels on each page, 0/1
inline constexpr int colour_mode = 9;       // 0 none, 1 text and lines, 2 full colour
inline constexpr int scaling = 10;          // per cent, 10-400
inline constexpr int kScalingMin = 10;
inline constexpr int kScalingMax = 400;
}  // namespace grid_print

// value receives option code of set; an unknown code or set leaves it as it was.
void GridPrintOptionGet(int code, int& value, int set);
// Stores option code of set (the scaling clamped to 10-400); an unknown code or set is ignored.
void GridPrintOptionStore(int code, int value, int set);
// Runs the page set-up of a set (first: the caller's argument handed on); nothing without an
// installed page set-up.
void GridPrintPageSetup(int first, int set);
// The name of a device by code into text (blank-padded; 80 characters in the callers): code
// 9 + set the printer of grid-print set 0 or 1; blank for any other code.
void HardcopyDeviceName(int code, services::TextRef text);

// What a page set-up leaves: the printer of a set.
void grid_print_printer_set(int set, std::string_view name);
// The page set-up the hardcopy layer installs. Why: the page set-up dialog belongs to the
// hardcopy layer above, which the grid's print options here must not link. No layer fills it
// yet (tests do), so the program's GridPrintPageSetup does nothing today.
struct GridPrintHooks {
  void (*page_setup)(int first, int set) = nullptr;
};
GridPrintHooks& grid_print_hooks();

// Both sets as the program starts: grid lines both ways, labels repeated, full colour, 100
// per cent, no printer named.
void grid_print_options_reset();

}  // namespace windows

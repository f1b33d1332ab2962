// The grid's two printing option sets, kept in memory.

#include "windows/grid_print_options.h"
#include "windows/hardcopy_settings.h"

#include <algorithm>
#include <array>

#include "state.h"

namespace windows {
namespace {

// An unknown code and a set out of range both give null, so callers need just one test. The
// pointer reaches into the shared state, which lets the store routine write through it.
int* option_of(int code, int set) {
  if (set < 0 || set >= kGridPrintSets) return nullptr;
  detail::GridPrintOptionSet& s = detail::layer_state().grid_print_sets[static_cast<std::size_t>(set)];
  switch (code) {
    case grid_print::horizontal_lines: return &s.horizontal_lines;
    case grid_print::vertical_lines: return &s.vertical_lines;
    case grid_print::repeat_labels: return &s.repeat_labels;
    case grid_print::colour_mode: return &s.colour_mode;
    case grid_print::scaling: return &s.scaling;
    default: return nullptr;
  }
}

}  // namespace

// With an unknown code or set the caller's value is left untouched, so it can be preloaded with a
// default.
void GridPrintOptionGet(int code, int& value, int set) {
  if (const int* v = option_of(code, set)) value = *v;
}

// Scaling is clamped to its limits instead of being refused; the other options are stored as
// given. Unknown codes and sets are ignored.
void GridPrintOptionStore(int code, int value, int set) {
  int* v = option_of(code, set);
  if (v == nullptr) return;
  *v = code == grid_print::scaling ? std::clamp(value, grid_print::kScalingMin, grid_print::kScalingMax) : value;
}

void GridPrintPageSetup(int first, int set) {
  if (set < 0 || set >= kGridPrintSets) return;
  if (grid_print_hooks().page_setup != nullptr) grid_print_hooks().page_setup(first, set);
}

void HardcopyDeviceName(int code, services::TextRef text) {
  // Code 9 is set 0 and code 10 is set 1. Codes outside the grid's sets go to the hardcopy hook,
  // or give a blank name when there is none.
  const int set = code - 9;
  if (set < 0 || set >= kGridPrintSets) {
    if (hardcopy_hooks().device_name != nullptr) {
      hardcopy_hooks().device_name(code, text);
      return;
    }
    text.fill_blank();
    return;
  }
  text.assign(detail::layer_state().grid_print_sets[static_cast<std::size_t>(set)].printer.view());
}

// Stores the name that HardcopyDeviceName later returns for code set + 9.
void grid_print_printer_set(int set, std::string_view name) {
  if (set < 0 || set >= kGridPrintSets) return;
  detail::layer_state().grid_print_sets[static_cast<std::size_t>(set)].printer.assign(name);
}

GridPrintHooks& grid_print_hooks() { return detail::layer_state().links_above.grid_print; }

// Clears the printer names along with the options. The hooks are held elsewhere in the state and
// stay installed.
void grid_print_options_reset() { detail::layer_state().grid_print_sets = {}; }

}  // namespace windows

// The grid's two printing option sets, kept in memory.

#include "windows/grid_print_options.h"

#include <algorithm>
#include <array>

namespace windows {
namespace {

struct OptionSet {
  int horizontal_lines = 1;
  int vertical_lines = 1;
  int repeat_labels = 1;
  int colour_mode = 2;
  int scaling = 100;
  services::FixedText<80> printer = services::FixedText<80>::blank();
};

std::array<OptionSet, kGridPrintSets> g_sets{};
GridPrintHooks g_hooks{};

int* option_of(int code, int set) {
  if (set < 0 || set >= kGridPrintSets) return nullptr;
  OptionSet& s = g_sets[static_cast<std::size_t>(set)];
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

void GridPrintOptionGet(int code, int& value, int set) {
  if (const int* v = option_of(code, set)) value = *v;
}

void GridPrintOptionStore(int code, int value, int set) {
  int* v = option_of(code, set);
  if (v == nullptr) return;
  *v = code == grid_print::scaling ? std::clamp(value, grid_print::kScalingMin, grid_print::kScalingMax) : value;
}

void GridPrintPageSetup(int first, int set) {
  if (set < 0 || set >= kGridPrintSets) return;
  if (g_hooks.page_setup != nullptr) g_hooks.page_setup(first, set);
}

void HardcopyDeviceName(int code, services::TextRef text) {
  const int set = code - 9;
  if (set < 0 || set >= kGridPrintSets) {
    text.fill_blank();
    return;
  }
  text.assign(g_sets[static_cast<std::size_t>(set)].printer.view());
}

void grid_print_printer_set(int set, std::string_view name) {
  if (set < 0 || set >= kGridPrintSets) return;
  g_sets[static_cast<std::size_t>(set)].printer.assign(name);
}

GridPrintHooks& grid_print_hooks() { return g_hooks; }

void grid_print_options_reset() { g_sets = {}; }

}  // namespace windows

#pragma once
// The column-definition dialog of the grid's tests, fuzz target and benchmarks: dialog 111 with
// one control of every column type (string of at most 5 characters, integer, real, double,
// button, check box, radio button, and a menu of Clay, Sand and Rock).

#include <string_view>
#include <vector>

#include "services/resource_parse.h"

namespace grid_support {

inline constexpr std::string_view kColumnDialog = R"(
dialog 111 popup
  size 400 40
  EDIT        1   0 0 40 12 "Name"
  INTEGEREDIT 2  40 0 40 12 "0"
  REALEDIT    3  80 0 40 12 "0"
  DOUBLEEDIT  4 120 0 40 12 "0"
  BUTTON      5 160 0 40 12 "Go"     pushbutton
  BUTTON      6 200 0 40 12 "Tick"   autocheckbox
  BUTTON      7 240 0 40 12 "Pick"   autoradiobutton
  COMBOBOX    8 280 0 40 60 ""       dropdownlist
end
extension 111
[Menus]
8 4 1
Kind
Clay
Sand
Rock
[Lengths]
1 5
end
)";

// Registers the dialogs and extension blocks of a resource text; the diagnostics it gave.
inline std::vector<services::ResourceDiagnostic> resources_register(std::string_view text, std::string_view name) {
  const services::ParsedResources parsed = services::parse_resources(text, name);
  for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
  for (const auto& e : parsed.extensions) services::extension_block_register(e);
  return parsed.diagnostics;
}

}  // namespace grid_support

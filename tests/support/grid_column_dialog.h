#pragma once
// The column-definition dialog of the grid's tests, fuzz target and benchmarks: dialog 111 with
// one control of every column type (string of at most 5 characters, integer, real, double,
// button, check box, radio button, and a menu of Clay, Sand and Rock).

#include <map>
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

// The records that registrations below replaced, by number, as they were before the first
// replacement since the last restore.
struct ReplacedResources {
  std::map<int, services::DialogTemplate> dialogs;
  std::map<int, services::ExtensionBlock> extensions;
};
inline ReplacedResources& replaced_resources() {
  static ReplacedResources replaced;
  return replaced;
}

// Registers the dialogs and extension blocks of a resource text; the diagnostics it gave. The
// records it replaces are kept for restore_replaced_resources().
inline std::vector<services::ResourceDiagnostic> resources_register(std::string_view text, std::string_view name) {
  const services::ParsedResources parsed = services::parse_resources(text, name);
  ReplacedResources& replaced = replaced_resources();
  for (const auto& d : parsed.dialogs) {
    if (const services::DialogTemplate* old = services::find_dialog_template(d.number))
      replaced.dialogs.try_emplace(d.number, *old);
    services::dialog_template_register(d);
  }
  for (const auto& e : parsed.extensions) {
    if (const services::ExtensionBlock* old = services::find_extension_block(e.number))
      replaced.extensions.try_emplace(e.number, *old);
    services::extension_block_register(e);
  }
  return parsed.diagnostics;
}

// Puts back what stand-ins replaced, so that a test after them in the same process opens the
// program's own dialogs.
inline void restore_replaced_resources() {
  ReplacedResources& replaced = replaced_resources();
  for (const auto& [number, d] : replaced.dialogs) services::dialog_template_register(d);
  for (const auto& [number, e] : replaced.extensions) services::extension_block_register(e);
  replaced = {};
}

}  // namespace grid_support

#pragma once
// What the pile-section dialog and the older single-pile panel share: the numbers of their
// pile-type and section-type menus and dimension fields, the pile-type menu's texts, and the
// reads of their fields.

#include <array>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "model/project_model.h"
#include "resources/names/input_sections.h"

namespace input::section_fields {

inline constexpr int kPileTypeMenu = res::input_sections::pile_type_menu;
inline constexpr int kSectionTypeMenu = res::input_sections::section_type_menu;
inline constexpr int kLengthLabel = res::input_sections::section_length_label;
inline constexpr std::array<int, 4> kDimensionLabels{res::input_sections::outside_diameter_d1_label, res::input_sections::flange_thickness_label, res::input_sections::web_thickness_t_label, res::input_sections::second_flange_thickness_label};
inline constexpr std::array<int, 4> kDimensionFields{res::input_sections::outside_diameter_d1, res::input_sections::flange_thickness, res::input_sections::web_thickness_t, res::input_sections::second_flange_thickness};

inline constexpr int kShown = 1;
inline constexpr int kHidden = 3;

inline constexpr std::array<std::string_view, 2> kPileTypes{"Driven Pile", "Bored Pile"};

inline bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

inline bool si(const model::ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG == 1; }

inline int menu_position(int field) {
  int position = 0;
  dialogs::WDialogGetMenu(field, position);
  return position;
}

inline double field_double(int field) {
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

}  // namespace input::section_fields

#pragma once
// The pile sections: the list of the input panel (223) with its Add, Delete and Edit buttons,
// and the Define Pile Section dialog (222), which edits the section chosen in the list, the
// project's pile type, and the section's colour, toe option and LCPC classes. The section being
// edited is held in the current-pile record (PILEINFO) while the dialog is open.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/input_sections.h"

namespace input {

inline constexpr int kPileSectionDialog = res::input_sections::pile_section_dialog;
inline constexpr int kPileSectionPanel = res::application::input_panel_page;
inline constexpr int kPileSectionList = res::application::pile_sections_list;

// What a new section starts with, in SI: E (kPa) and the diameter (m).
inline constexpr double kNewSectionModulus = 3.28e7;
inline constexpr double kNewSectionDiameter = 1.2;

// Fills list 1361 with the section names, chooses entry 1 and sets the states and tooltips of
// Add, Delete and Edit. While the project input is locked Add and Delete stay grey.
void LOADPILESECTIONLIST(const model::ProjectModel& project, bool input_locked);
// Add: a circular section with the defaults appended and chosen. `refresh` rebuilds the input
// tree and redraws the ground profile.
void ADDPILESECTION(model::ProjectModel& project, const std::function<void()>& refresh);
// Delete: the chosen section dropped, the ones after it moved up. The last section stays.
void DELETEPILESECTION(model::ProjectModel& project, const std::function<void()>& refresh);
// The list filled again, its chosen entry kept; Add and Delete as LOADPILESECTIONLIST sets them.
void UPDATEPILESECTIONLIST(const model::ProjectModel& project, bool input_locked);

// Opens dialog 222 for the section chosen in the list (none chosen: nothing happens).
void LOADPILESECTION(model::ProjectModel& project);
// Reads dialog 222 back into the chosen section and the project's pile type.
void SAVEPILESECTION(model::ProjectModel& project);
// The section-type menu 1308 changed: the layout and default dimensions of the new type. The
// entry shown (the focus moved onto the menu) changes nothing.
void CLICKPILESECTIONMENUTAB(model::ProjectModel& project);
// Handlers no command reaches: an empty one, and a pile-type change that starts a circular
// section of 1.2.
void CLICKPILETYPEMENU();
void CLICKPILETYPEMENUTAB(model::ProjectModel& project);

// The section chosen in list 1361 of the input panel (0 when the panel is not loaded).
[[nodiscard]] int chosen_pile_section();

// Section types by the menu of a pile type: the driven-pile menu lists the six types, the
// bored-pile menu circular, rectangular and user-defined.
[[nodiscard]] std::int32_t section_type_of_menu(std::int32_t pile_type, int position);
[[nodiscard]] int menu_position_of_type(std::int32_t pile_type, std::int32_t section_type);
// The layout a stored type opens in: types 3 to 5 only under a driven pile, everything else
// but circular and rectangular in the user-defined one.
[[nodiscard]] std::int32_t layout_of_type(std::int32_t pile_type, std::int32_t section_type);
// The section-type menu's items for a pile type.
[[nodiscard]] std::span<const std::string_view> section_type_items(std::int32_t pile_type);

// The labels of the four dimension fields of a layout (none: the field is hidden).
using DimensionLabels = std::array<std::optional<std::string>, 4>;
[[nodiscard]] DimensionLabels dimension_labels(std::int32_t layout, bool si);

// The dimensions a section-type change puts, in the project's units: d1 to d4.
[[nodiscard]] std::array<double, 4> default_dimensions(std::int32_t layout, bool si);

// A typed text cut to at most `limit` bytes, never inside a character of several bytes.
[[nodiscard]] std::string_view cut_text(std::string_view text, std::size_t limit);

}  // namespace input

#pragma once
// The CPT Manager (dialog 256): the project's CPTs listed, added, deleted and opened for
// editing, options and plots, and the choice of the CPT the analysis uses with the distance of
// its testing top below the pile head. Also the CPT Tool dialog 173, which no command opens.

#include <cstdint>
#include <string_view>

#include "model/project_model.h"
#include "model/records_cpt.h"
#include "resources/names/cpt_manager.h"

namespace cpt {

inline constexpr int kToolDialog = res::cpt_manager::cpt_tool_dialog;
inline constexpr int kManagerList = res::cpt_manager::cpt_manager_list;
inline constexpr int kManagerFileName = res::cpt_manager::cpt_file_name_text;
inline constexpr int kTopDistanceField = res::cpt_manager::top_distance;
inline constexpr int kTopDistanceLabel = res::cpt_manager::top_distance_label;
inline constexpr int kAnalysisMenu = res::cpt_manager::cpt_manager_menu;
inline constexpr int kAddButton = res::cpt_manager::cpt_manager_add_button;
inline constexpr int kDeleteButton = res::cpt_manager::cpt_manager_delete_button;
inline constexpr int kEditButton = res::cpt_manager::cpt_manager_edit_button;
inline constexpr int kDisplayButton = res::cpt_manager::cpt_manager_display_button;
inline constexpr int kOptionButton = res::cpt_manager::cpt_manager_option_button;
inline constexpr std::string_view kNoCptHint = "<<Click add button to import CPT file>>";

// Fills the selected manager dialog from the store: with CPTs, the list with item
// `list_item` selected, the analysis menu ("None" and the names) with item `menu_item`
// selected (1: None) and the file name of the list's item; without, the hint texts and "None".
// The buttons' states follow the number of CPTs. Every routine that fills the manager uses it.
void fill_manager(const model::CptStore& store, std::int32_t list_item, std::int32_t menu_item);

// The list and the analysis menu alone, as fill_manager puts them, for a store with CPTs.
void put_manager_names(const model::CptStore& store, std::int32_t list_item, std::int32_t menu_item);

// Loads or selects dialog 256 and fills it: the last CPT selected in the list, the analysis
// CPT in the menu, the testing-top distance, and the distance's label in the project's units.
void LOADCPTFILEMANAGER(const model::ProjectModel& project);

// Reads the analysis choice and the testing-top distance back: SELECTEDCPT, TOPDISTANCE and
// the ground profile's trace (SELECTEDCPTDATA). Returns the CPT to interpret now, 0 when the
// choice is None (the trace is then cleared). A menu item that names no stored CPT counts as
// None.
[[nodiscard]] std::int32_t SAVECPTFILEMANAGER(model::ProjectModel& project);

// Removes the CPT selected in the manager's list, moving the CPTs after it down with all they
// carry, and fills the manager again with the Option button hidden. `item` receives the list
// selection. Returns false when the selection names no stored CPT (nothing changes).
bool DELETECPTFILE(model::ProjectModel& project, std::int32_t& item);

// Loads or selects dialog 173 "CPT Tool", gives it the CPT icon and shows it semi-modeless.
void LOADCPTTOOLDIALOG();

}  // namespace cpt

#pragma once
// The older lateral load dialogs: the cyclic, distributed-load and group-effect pages of the
// Loads dialog 110, the distributed-load table 131, the p-multiplier table 127, the pile top
// connection 135, the bending stiffness of pile segments 137 and the pile panel's grid form
// 154. Their values live in the project's lateral load record for the run of the program;
// nothing of the analysis or the project file reads them. The openers set the input step that
// the close request routes by (CLOSELATERALINPUT).

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/input_lateral.h"

namespace input {


inline constexpr int kLoadsDialog = res::application::loads_dialog;
inline constexpr int kCyclicPage = res::input_lateral::cyclic_loads_page;
inline constexpr int kDistributedPage = res::input_lateral::distributed_loads_page;
inline constexpr int kGroupPage = res::input_lateral::group_effects_page;
inline constexpr int kDistributedTable = res::input_lateral::distributed_load_table_dialog;
inline constexpr int kDistributedGrid = res::input_lateral::distributed_load_table_grid;
inline constexpr int kPMultiplierTable = res::input_lateral::p_multipliers_dialog;
inline constexpr int kPMultiplierGrid = res::input_lateral::p_multipliers_grid;
inline constexpr int kTopConnectionDialog = res::input_lateral::pile_top_connection_dialog;
inline constexpr int kBendingDialog = res::input_lateral::bending_stiffness_dialog;
// The older bending stiffness dialog, which item 23's close step reads: no resource file holds
// it (the nonlinear bending dialog took its place), so nothing loads it and its number is named
// here rather than in a resource header.
inline constexpr int kBendingOldDialog = 134;
inline constexpr int kPilePanelGrids = res::input_lateral::pile_grid_form_dialog;
inline constexpr int kDistributedAdd = res::input_lateral::distributed_load_table_add_button;
inline constexpr int kDistributedDelete = res::input_lateral::distributed_load_table_delete_button;
inline constexpr int kSegmentAdd = res::input_lateral::bending_stiffness_add_button;
inline constexpr int kSegmentDelete = res::input_lateral::bending_stiffness_delete_button;
inline constexpr int kSegmentList = res::input_lateral::bending_stiffness_list;

// The pages open on the Loads dialog at their tab, shown semi-modeless.
void OPENCYCLICLOADDIALOG(const model::ProjectModel& project, std::int32_t& input_step);
void SAVECYCLELOADPARA(model::ProjectModel& project);
void OPENDISTRIBUTEDLOADDIALOG(model::ProjectModel& project, std::int32_t& input_step);
void SAVEDISTRIBUTEDLOADPARA(model::ProjectModel& project);
void LOADDISTRIBUTEDLOADSTABLE(model::ProjectModel& project);
void ADDDISTRIBUTEDLOADS(model::ProjectModel& project);
void DELETEDISTRIBUTEDLOADS(model::ProjectModel& project);
void UPDATEDISTRILOADS(model::ProjectModel& project);
void OPENPMGROUPDIALOG(const model::ProjectModel& project, std::int32_t& input_step);
void LOADPMULTIPLIERTABLE(const model::ProjectModel& project);
void SAVEPMGROUPPARA(model::ProjectModel& project);
void SAVEPILETOPCONNECTIONINFO(model::ProjectModel& project);
void LOADBENDINGSTIFFNESSDIALOG(model::ProjectModel& project, std::int32_t& input_step);
void DISPLAYPILESEGMENT(const model::ProjectModel& project, std::int32_t segment);
void ADDPILESEGMENT(model::ProjectModel& project);
void DELETEPILESEGMENT(model::ProjectModel& project, std::int32_t segment);
void SAVENONLINEARBENDINGPROPS(model::ProjectModel& project);
void LOADPILEINFOV2(const model::ProjectModel& project);
void SETGRAPHICUNIT(const model::ProjectModel& project);

// The pile head load dialog of the lateral run, which no resource of the program holds: the
// axial load, the lateral force H and the moment M.
inline constexpr int kHeadLoadDialog = 126;
inline constexpr int kHeadAxialField = 1093;
inline constexpr int kHeadShearField = 1094;
inline constexpr int kHeadMomentField = 1095;

// LOADPARA: the lateral run's load case from its dialogs. The load vectors are cleared; the
// head loads are read from dialog 126 where it is loaded (else the record's stand) and put at
// node 1; the cyclic, distributed-load and group-effect pages are read back; with distributed
// loads, the force and moment of each node named by rows 1 to LOADROWCOUNT are added once (a
// node outside the pile, or a deleted row's node, adds nothing).
void LOADPARA(model::ProjectModel& project);

// The close request of an input step of these dialogs: hides the dialog, reads it back and
// returns the step the request leaves (45 and 46 hand over to 43 and 44, 26 to 23); 0 for a
// step that is not theirs.
[[nodiscard]] std::int32_t CLOSELATERALINPUT(model::ProjectModel& project, std::int32_t step);

}  // namespace input

#pragma once
// The older lateral load dialogs: the cyclic, distributed-load and group-effect pages of the
// Loads dialog 110, the distributed-load table 131, the p-multiplier table 127, the pile top
// connection 135, the bending stiffness of pile segments 137 and the pile panel's grid form
// 154. Their values live in the project's lateral load record for the run of the program;
// nothing of the analysis or the project file reads them. The openers set the input step that
// the close request routes by (CLOSELATERALINPUT).

#include <cstdint>

#include "model/project_model.h"

namespace input {


inline constexpr int kLoadsDialog = 110;
inline constexpr int kCyclicPage = 125;
inline constexpr int kDistributedPage = 112;
inline constexpr int kGroupPage = 123;
inline constexpr int kDistributedTable = 131;
inline constexpr int kDistributedGrid = 1116;
inline constexpr int kPMultiplierTable = 127;
inline constexpr int kPMultiplierGrid = 1117;
inline constexpr int kTopConnectionDialog = 135;
inline constexpr int kBendingDialog = 137;
inline constexpr int kPilePanelGrids = 154;
inline constexpr int kDistributedAdd = 1166;
inline constexpr int kDistributedDelete = 1167;
inline constexpr int kSegmentAdd = 1165;
inline constexpr int kSegmentDelete = 1162;
inline constexpr int kSegmentList = 1147;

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

// The close request of an input step of these dialogs: hides the dialog, reads it back and
// returns the step the request leaves (45 and 46 hand over to 43 and 44, 26 to 23); 0 for a
// step that is not theirs.
[[nodiscard]] std::int32_t CLOSELATERALINPUT(model::ProjectModel& project, std::int32_t step);

}  // namespace input

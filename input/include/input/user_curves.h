#pragma once
// The user-defined T-Z curve (dialog 266) and Q-Z curve (dialog 268) of a soil layer: a grid of
// at most ten points, Add and Delete, and a preview chart of the stored curve. Point 1 is the
// curve's start and stays. Every routine works on one layer (1..50); another does nothing.

#include "model/project_model.h"
#include "resources/names/input_approach.h"

namespace input {

inline constexpr int kUserTzDialog = res::input_approach::user_tz_curves_dialog;
inline constexpr int kUserQzDialog = res::input_approach::user_qz_curves_dialog;

// Loads (once), fills the grid from the stored points, shows the dialog semi-modeless and
// draws the preview.
void LOADUSERDEFINEDTZMODEL(const model::ProjectModel& project, int layer);
void LOADUSERDEFINEDQZMODEL(const model::ProjectModel& project, int layer);

// Add: one point more (at most ten), stored at once; the grid shows the stored points again.
void ADDUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer);
void ADDUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer);

// Delete: the grid's current point leaves, and the rest is stored as Plot stores it; point 1
// is refused with a message.
void DELETEUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer);
void DELETEUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer);

// Plot, Apply, OK and the close box: the grid's points sorted by z/D, stored and previewed.
void SAVEUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer);
void SAVEUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer);

// The preview of the stored curve in the dialog's picture field.
void DRAWUSERDEFINEDTZCURVE(const model::ProjectModel& project, int layer);
void DRAWUSERDEFINEDQZCURVE(const model::ProjectModel& project, int layer);

}  // namespace input

#pragma once
// The older single-pile panel (124): pile type, section type and dimensions, pile length,
// loading type and the settlement load of the current pile (PILEINFO). Only the step tree's
// dialog opens it.

#include "model/project_model.h"
#include "resources/names/input_sections.h"

namespace input {

inline constexpr int kSinglePileDialog = res::input_sections::single_pile_dialog;

// Fills dialog 124, when it is loaded, from the current pile.
void LOADPILEINFO(model::ProjectModel& project);
// The dimension labels, states and values of the current section type.
void LOADSECTIONPROPDIALOG(const model::ProjectModel& project);
// Reads dialog 124 back (loading it when it is not): pile type, section type, dimensions,
// length, loading type and load.
void SAVEPILEINFO(model::ProjectModel& project);
// Reads the length and the dimensions back by the current section type; a pipe's bore at or
// beyond its outside diameter becomes 0.95 of it.
void CLOSESECTIONPROPERTYDIALOG(model::ProjectModel& project);
// A section-type change of the panel: the new type's layout and default dimensions. No command
// calls it; it writes the menu position and type to the debug log.
void CLICKPILESECTIONOPTION(model::ProjectModel& project);

}  // namespace input

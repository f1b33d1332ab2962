#pragma once
// The older step tree (dialog 109): its tree field, filled from menu 30002, names the input
// dialogs of a project, and a push button of the dialog opens the one selected. No command
// loads dialog 109; the event loop still routes its buttons here first.

#include <cstdint>

#include "resources/names/application.h"

namespace app {

inline constexpr int kAnalysisTreeDialog = res::application::step_tree_dialog;
inline constexpr int kAnalysisTreeField = res::application::step_tree;

// Opens the input dialog of the item selected in tree 1033 of dialog 109 (shown semi-modeless),
// sets INPUTSTEP to its code and fills it. An item without a dialog, and a dialog 109 that is
// not loaded, do nothing.
void SHOWANALYSISDIALOG();

// Registers SHOWANALYSISDIALOG to run first for every push button of dialog 109.
void register_analysis_dialog_rows();

}  // namespace app

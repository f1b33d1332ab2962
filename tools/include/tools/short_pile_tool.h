#pragma once
// The short-pile lateral capacity tool: its window (menu 30016, client dialog 279 with the
// picture), its input dialog 280, the run of the chosen method drawn into the picture or onto a
// printed page, and the rows that bring it the loop's events.

#include "dispatch/program_state.h"
#include "resources/names/tools.h"
#include "tools_calc/tool_inputs.h"
#include "windows/events.h"

namespace tools {

inline constexpr int kShortPileInputDialog = res::tools::short_pile_input_dialog;
inline constexpr int kShortPileMenu = res::tools::short_pile_tool_menu;
inline constexpr int kShortPileIcon = 2026;

// The tool's inputs, program-wide, never part of the project.
tools_calc::ShortPileInput& short_pile_input();

// The tool's window number while its window is open, else 0. A number whose window went (its
// close box) or whose slot now holds another window counts as closed.
int short_pile_window();

// Opens the tool's window and draws the input figure; while it is open, brings it forward.
void LOADSHORTPILEDIALOG();
// Shows dialog 280 filled from the record.
void LOADSHORTPILEINPUTS();
// Reads dialog 280 back into the record; a value outside its field's range leaves the record's.
void SAVESHORTPILEINPUTS();
// The input figure of the record.
void DRAWSHORTPILE();
// The method's calculation and result figure (screen), and the same with the printer copies.
void RUNSHORTPILE();
void RUNSHORTPILEHARDCOPY();

// The rows: Tool command 40056, the window's menu (40098, 40148, 40164, 40161), the figure's
// pop-up Copy (40097), dialog 280's buttons 1716 and 1352, its close, its lists 1043 and 1085.
void register_rows(dispatch::ProgramState& state);
// A repaint or resize of picture 1715 runs the tool again; false for another picture.
bool picture_event(const windows::ToolkitEvent& event, bool resized);

}  // namespace tools

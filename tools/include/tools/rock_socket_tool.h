#pragma once
// The rock-socket lateral capacity tool: its input and result records and the run of the chosen
// method, drawn into the picture of its window's dialog 277.

#include "tools_calc/rock_socket.h"
#include "dispatch/program_state.h"
#include "resources/names/tools.h"
#include "tools_calc/tool_inputs.h"
#include "windows/events.h"

namespace tools {

// The tool's inputs, program-wide, never part of the project; the last run's results.
tools_calc::RockSocketInput& rock_socket_input();
tools_calc::RockSocketResult& rock_socket_result();

inline constexpr int kRockSocketMenu = res::tools::rock_socket_tool_menu;
inline constexpr int kRockSocketInputDialog = res::tools::rock_socket_input_dialog;

// The tool's window number while its window is open, else 0 (see the short-pile tool).
int rock_socket_window();

// Opens the tool's window; while it is open, brings it forward. It draws nothing.
void LOADROCKSOCKETLAT();
// Shows dialog 276 filled from the record, the rows of the record's method shown, the others
// hidden; reads the shown rows back (a value outside its field's range leaves the record's) with
// the standard, and draws the method's input figure.
void LOADROCKSOCKETLATINPUTS();
void SAVEROCKSOCKETLATINPUTS();
// A change of dialog 276's standard list: the record's standard at once, the standard's labels
// and factor in the dialog, the input figure of the record's method.
void rock_socket_standard_changed();
// Shows dialog 278 with the record's method; reads it back and draws the method's input figure.
void LOADROCKSOCKETLATMETHOD();
void SAVEROCKSOCKETLATMETHOD();
// The input figure of the record's method (nothing for an unknown method).
void LOADSOCKETLAT();
// The method's calculation into the result record, then its results figure.
void RUNROCKSOCKET();

// The rows: Tool command 40065 and the window's menu (40154 Print, 40155 Exit, 40166 Run,
// 40126 Rock Socket Methods, 40146 Analysis Inputs), dialog 276's OK 1708, Apply 1709, its close
// and its standard list 1718, dialog 278's OK 1711 and its close.
void register_rock_socket_rows(dispatch::ProgramState& state);
// A repaint or resize of picture 1710 runs the tool again; false for another picture.
bool rock_socket_picture_event(const windows::ToolkitEvent& event);

}  // namespace tools

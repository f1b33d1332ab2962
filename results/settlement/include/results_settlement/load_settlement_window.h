#pragma once
// The load-transfer load-settlement curves window (dialog 245, "Load Settlement Curves"): the
// curves of the ticked pile lengths of one pile section, a grid of the pile lengths with
// results and their ticks, the section list and the "Exchange axes" box. Its opening, its
// redraws for the screen, the clipboard bitmap and a printer page, and its section change.
// They read the project and its results and write only the window's run state in
// RESULTSDISPLAYSTATE.

#include <string_view>

#include "model/project_model.h"
#include "resources/names/settlement_windows.h"

namespace results_settlement {

inline constexpr int kLoadSettlementGrid = res::settlement_windows::load_settlement_grid;
inline constexpr int kLoadSettlementAxesBox = res::settlement_windows::load_settlement_exchange_axes_check;
inline constexpr int kLoadSettlementIcon = 2018;
inline constexpr int kCurveGridLines = 16185078;  // RGB (246, 246, 246)

// The boxes' messages, each as its routine shows it.
inline constexpr std::string_view kNoLengthsAtOpening =
    "No valid pile lengths have been found from the pile settlement analysis. ";
inline constexpr std::string_view kNoLengthsAtRedraw =
    "               No valid pile lengths have been found from the pile settlement analysis. ";
inline constexpr std::string_view kNoLengthTicked =
    "At least one pile length shall be selected for the load settlement curve plot. ";

// Whether dialog 245 is loaded (every routine below but the opening needs it).
bool load_settlement_window_loaded();

// Opens the window on pile section 1: the section names into the list, the axes box from
// LOADTRANSFERAXESMODE, the pile lengths with results into the grid with their ticks, shown
// semi-modeless with the ticked curves drawn. Without a pile length with results it shows the
// box and leaves the dialog hidden. When every row of the section was unticked earlier in the
// run, all of them are ticked again, so that the window can always be opened on results.
void LOADPSCURVEDIALOG(model::ProjectModel& project);

// Draws again from the window's fields: the section in the list, the axes box and the grid's
// ticks, stored into the run state. Shows a box and keeps the picture when the section has no
// pile length with results or no row is ticked. A section in the list other than the one the
// grid lists goes through the section change. True when drawn.
bool UPDATEPSCURVEDIALOG(model::ProjectModel& project);
// The same curves into the current target (the copy's bitmap); the ticks are not written.
bool UPDATEPSCURVEDIALOGBITMAP(model::ProjectModel& project);
// The curves of every pile length with results of the section, laid out on a printer page in
// the current target; nothing for a section outside the project's or without results.
void LOADPSCURVEDIALOGHARDCOPY(model::ProjectModel& project, int section);

// The section chosen in the list: its grid with its own ticks and its curves. A section
// without results shows the box and puts the list back to the section still shown. Writes
// LOADTRANSFERSHOWNSECTION when the chosen section is drawn. True when drawn.
bool PSCURVEDIALOGCLICKPILESECTION(model::ProjectModel& project);

// What a redraw would refuse, checked before a copy or print: shows the redraw's box and
// returns false when it would draw nothing.
bool load_settlement_drawable(model::ProjectModel& project);

}  // namespace results_settlement

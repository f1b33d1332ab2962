#pragma once
// The calls a view's rows make upward: into the main program above every view, or against the
// order of the views (profile < input < cpt < results < reports). Every other call of a row goes
// straight to its routine. The main program fills these slots when it registers the views' rows;
// each slot says why it cannot be a plain call.
//
// The routines of the later tools, the older single-pile run and the older analysis dialog's
// figure are the named slots of `Later`: their parts fill them, and an empty one does nothing.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace dispatch {

struct ProgramCalls {
  // -- The main program's (app/ is above every view).

  // The ground profile drawn again, no layer highlighted, in the main window's pane, whose
  // number the main window holds (the CPT Manager's OK and Apply change the CPT trace).
  std::function<void()> redraw_ground_profile;

  // The input view's: the main window's ground-profile pane, made current before the profile is
  // redrawn, and the input lock, which keeps the section list's Add and Delete greyed.
  std::function<int()> ground_profile_pane;
  std::function<bool()> project_input_locked;
  // The Unlock question of the Unlock/Lock command, asked before locked input is changed: true
  // when the user let it clear the results and unlock the input.
  std::function<bool()> unlock_project_input;

  // -- Against the order of the views.

  // The input view's: its change check resets the results toolbar (results is above input), and
  // a water table changed in Soil Layers has the shown CPT interpreted again (cpt is above input).
  std::function<void()> RESETRESULTSTOOLBAR;
  std::function<void(std::int32_t cpt, std::int32_t unit_system)> CALCULATEDISPLAYCPTDATASIDMORA;

  // The results rows' calls into the views that link the results library (the design and
  // settlement charts and the report build on the results window's routines, so the rows that
  // open and redraw them cannot call them directly), and the input rows' edited layer.
  struct Results {
    std::function<void()> LOADFUNDARAMULTIPLEPLOT;                       // the multiple load case plot
    std::function<void()> UPDATEFUNDARAMULTIPLEPLOT;                     // and its redraw
    std::function<void()> LOADFUNDARADESIGNPLOT;                         // the design capacity plot
    std::function<void(std::int32_t section)> LOADFUNDARADESIGNPLOTPIPESECTION;  // its open-pipe form
    std::function<void()> UPDATEFUNDARADESIGNPLOT;                       // and its redraw
    std::function<void()> SHOWDESIGNCURVERESULTSTABLE;                   // the design plots' tables
    std::function<void()> SHOWSINGLEDESIGNCURVERESULTSTABLE;
    std::function<void()> LOADPSCURVEDIALOG;                             // load settlement curves
    std::function<void()> UPDATEPSCURVEDIALOG;
    std::function<void()> SHOWPSCURVERESULTSTABLE;
    std::function<void()> LOADPSCURVEDIALOGFLEMING;                      // Fleming's curves
    std::function<void()> SHOWPSCURVERESULTSTABLEFLEMING;
    std::function<void()> LOADAFCURVEDIALOG;                             // force distributions
    std::function<void(bool repaint)> UPDATEAFCURVEDIALOG;               // a repaint warns of nothing
    std::function<void()> SHOWAFCURVERESULTSTABLE;
    std::function<bool()> node_curve_results_ready;                      // the t-z and q-z windows' guard
    std::function<void()> LOADTZCURVEDIALOG;                             // the t-z curves
    std::function<void()> UPDATETZCURVEPLOT;
    std::function<void()> SHOWTZCURVERESULTSTABLE;
    std::function<void()> LOADQZCURVEDIALOG;                             // the q-z curves
    std::function<void()> UPDATEQZCURVEPLOT;
    std::function<void()> SHOWQZCURVERESULTSTABLE;
    std::function<void()> AXIALLOADTRANSFERRESULTSPLOT;                  // the older settlement pictures
    std::function<void()> LOADQWCURVEDIALOG;
    std::function<void()> SAVEFUNDARARESULTSINTOTEXTFILE;                // the report: View Output File
    std::function<void()> PRINTFUNDARAOUTPUT;                            // Print Report
    std::function<void()> FUNDARAOUTPUTTEMPLATE;                         // the printed page's frame
    // A grid's Advanced Input button opens the layer's T-Z and Q-Z model dialog as the input
    // rows do, making it the layer they edit.
    std::function<void(std::int32_t layer)> LOADTZQZCURVEMODEL;
  };
  Results results;

  struct Later {
    std::function<void()> LOADSHORTPILEDIALOG;      // Tool > Short Pile Lateral Capacity
    std::function<void()> LOADSHORTPILEINPUTS;      // the short-pile tool's inputs shown
    std::function<void()> SAVESHORTPILEINPUTS;      // and read back
    std::function<void()> DRAWSHORTPILE;            // its figure
    std::function<void()> RUNSHORTPILE;             // its run, drawn into its window or page
    std::function<void()> RUNFUNDARA;               // the older single-pile Run of the input panel
    std::function<void()> DRAWPILELENGTH;           // the older analysis dialog's pile-length figure
  };
  Later later;
};

ProgramCalls& program_calls();
// Every slot empty again.
void reset_program_calls();

// The later routines by name, for the check that they are the only rows without a routine.
std::vector<std::pair<std::string_view, std::function<void()> ProgramCalls::Later::*>> later_routines();

// The results slots without arguments by name, for the checks that the main program fills them.
std::vector<std::pair<std::string_view, std::function<void()> ProgramCalls::Results::*>> results_routines();

// Calls a slot when it is filled.
template <class Slot, class... Args>
void call_slot(const Slot& slot, Args... args) {
  if (slot) slot(args...);
}

}  // namespace dispatch

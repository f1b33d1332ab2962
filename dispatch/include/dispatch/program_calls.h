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

// The slots, each written once: the lists below make both the members of `ProgramCalls` and the
// names the registration check walks, so a slot added here is checked without more ado. A row is
// SLOT(name, signature) for a slot the main program fills at start-up and EMPTY(name, signature)
// for one it leaves empty on purpose (an empty slot does nothing when called).

// The main program's (app/ is above every view): the ground profile drawn again, no layer
// highlighted, in the main window's pane, whose number the main window holds (the CPT Manager's
// OK and Apply change the CPT trace). The input view's: that pane, made current before the
// profile is redrawn, and the input lock, which keeps the section list's Add and Delete greyed;
// the Unlock question of the Unlock/Lock command, asked before locked input is changed, its boxes
// saying that a refused change is not applied (true when the user let it clear the results and
// unlock the input).
// Against the order of the views, the input view's: its change check resets the results toolbar
// (results is above input), and a water table changed in Soil Layers has the shown CPT
// interpreted again (cpt is above input).
#define DISPATCH_MAIN_CALLS(SLOT, EMPTY)                                         \
  SLOT(redraw_ground_profile, void())                                            \
  SLOT(ground_profile_pane, int())                                               \
  SLOT(project_input_locked, bool())                                             \
  SLOT(unlock_project_input, bool())                                             \
  SLOT(RESETRESULTSTOOLBAR, void())                                              \
  SLOT(CALCULATEDISPLAYCPTDATASIDMORA, void(std::int32_t cpt, std::int32_t unit_system))

// The results rows' calls into the views that link the results library (the design and
// settlement charts and the report build on the results window's routines, so the rows that
// open and redraw them cannot call them directly), and the input rows' edited layer.
#define DISPATCH_RESULTS_CALLS(SLOT, EMPTY)                                                     \
  SLOT(LOADFUNDARAMULTIPLEPLOT, void())          /* the multiple load case plot */              \
  SLOT(UPDATEFUNDARAMULTIPLEPLOT, void())        /* and its redraw */                           \
  SLOT(LOADFUNDARADESIGNPLOT, void())            /* the design capacity plot */                 \
  SLOT(LOADFUNDARADESIGNPLOTPIPESECTION, void(std::int32_t section)) /* its open-pipe form */   \
  SLOT(UPDATEFUNDARADESIGNPLOT, void())          /* and its redraw */                           \
  SLOT(SHOWDESIGNCURVERESULTSTABLE, void())      /* the design plots' tables */                 \
  SLOT(SHOWSINGLEDESIGNCURVERESULTSTABLE, void())                                               \
  SLOT(LOADPSCURVEDIALOG, void())                /* load settlement curves */                   \
  SLOT(UPDATEPSCURVEDIALOG, void())                                                             \
  SLOT(SHOWPSCURVERESULTSTABLE, void())                                                         \
  SLOT(LOADPSCURVEDIALOGFLEMING, void())         /* Fleming's curves */                         \
  SLOT(SHOWPSCURVERESULTSTABLEFLEMING, void())                                                  \
  SLOT(LOADAFCURVEDIALOG, void())                /* force distributions */                      \
  SLOT(UPDATEAFCURVEDIALOG, void(bool repaint))  /* a repaint warns of nothing */               \
  SLOT(SHOWAFCURVERESULTSTABLE, void())                                                         \
  SLOT(node_curve_results_ready, bool())         /* the t-z and q-z windows' guard */           \
  SLOT(LOADTZCURVEDIALOG, void())                /* the t-z curves */                           \
  SLOT(UPDATETZCURVEPLOT, void())                                                               \
  SLOT(SHOWTZCURVERESULTSTABLE, void())                                                         \
  SLOT(LOADQZCURVEDIALOG, void())                /* the q-z curves */                           \
  SLOT(UPDATEQZCURVEPLOT, void())                                                               \
  SLOT(SHOWQZCURVERESULTSTABLE, void())                                                         \
  SLOT(AXIALLOADTRANSFERRESULTSPLOT, void())     /* the older settlement pictures */            \
  SLOT(LOADQWCURVEDIALOG, void())                                                               \
  SLOT(SAVEFUNDARARESULTSINTOTEXTFILE, void())   /* the report: View Output File */             \
  SLOT(PRINTFUNDARAOUTPUT, void())               /* Print Report */                             \
  SLOT(FUNDARAOUTPUTTEMPLATE, void())            /* the printed page's frame */                 \
  /* A grid's Advanced Input button opens the layer's T-Z and Q-Z model dialog as the input */  \
  /* rows do, making it the layer they edit. */                                                 \
  SLOT(LOADTZQZCURVEMODEL, void(std::int32_t layer))

// The routines of the later tools, the older single-pile run and the older analysis dialog's
// figure. The older analysis dialog's pile-length figure stays empty: nothing draws it yet.
#define DISPATCH_LATER_CALLS(SLOT, EMPTY)                                                       \
  SLOT(LOADSHORTPILEDIALOG, void())  /* Tool > Short Pile Lateral Capacity */                   \
  SLOT(LOADSHORTPILEINPUTS, void())  /* the short-pile tool's inputs shown */                   \
  SLOT(SAVESHORTPILEINPUTS, void())  /* and read back */                                        \
  SLOT(DRAWSHORTPILE, void())        /* its figure */                                           \
  SLOT(RUNSHORTPILE, void())         /* its run, drawn into its window or page */               \
  SLOT(RUNFUNDARA, void())           /* the older single-pile Run of the input panel */         \
  EMPTY(DRAWPILELENGTH, void())      /* the older analysis dialog's pile-length figure */

#define DISPATCH_SLOT_MEMBER(name, ...) std::function<__VA_ARGS__> name;
#define DISPATCH_SLOT_SIZE(name, ...) +sizeof(std::function<__VA_ARGS__>)

namespace dispatch {

struct ProgramCalls {
  DISPATCH_MAIN_CALLS(DISPATCH_SLOT_MEMBER, DISPATCH_SLOT_MEMBER)

  struct Results {
    DISPATCH_RESULTS_CALLS(DISPATCH_SLOT_MEMBER, DISPATCH_SLOT_MEMBER)
  };
  Results results;

  struct Later {
    DISPATCH_LATER_CALLS(DISPATCH_SLOT_MEMBER, DISPATCH_SLOT_MEMBER)
  };
  Later later;
};

// A member written beside the lists instead of in them would escape the registration check:
// each struct is exactly its list's slots.
static_assert(sizeof(ProgramCalls::Results) == 0 DISPATCH_RESULTS_CALLS(DISPATCH_SLOT_SIZE, DISPATCH_SLOT_SIZE));
static_assert(sizeof(ProgramCalls::Later) == 0 DISPATCH_LATER_CALLS(DISPATCH_SLOT_SIZE, DISPATCH_SLOT_SIZE));
static_assert(sizeof(ProgramCalls) == sizeof(ProgramCalls::Results) + sizeof(ProgramCalls::Later)
                                          DISPATCH_MAIN_CALLS(DISPATCH_SLOT_SIZE, DISPATCH_SLOT_SIZE));

// One slot as the registration check sees it: its name ("results.NAME" and "later.NAME" in the
// nested groups), whether it holds a routine, and whether the lists mark it EMPTY.
struct SlotState {
  std::string_view name;
  bool filled = false;
  bool left_empty = false;
};

// Every slot of the lists, in their order.
std::vector<SlotState> program_call_slots(const ProgramCalls& calls);

ProgramCalls& program_calls();
// Every slot empty again.
void reset_program_calls();

// The later routines without arguments by name, for the tests that stand in for them.
std::vector<std::pair<std::string_view, std::function<void()> ProgramCalls::Later::*>> later_routines();

// The results slots without arguments by name, for the tests that stand in for them.
std::vector<std::pair<std::string_view, std::function<void()> ProgramCalls::Results::*>> results_routines();

// Calls a slot when it is filled.
template <class Slot, class... Args>
void call_slot(const Slot& slot, Args... args) {
  if (slot) slot(args...);
}

}  // namespace dispatch

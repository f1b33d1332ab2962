/*
 * Binds the design and settlement views to the entry table, so that rows call them by name and get
 * an integer back. Most calls pass through one wrapper, which runs the view on the program state's
 * project and then copies row counts, flags and shown sections to the dialog rows. Design redraws
 * also carry the flags the other way before drawing. The report routines at the end bypass the
 * wrapper, as they need the project file's name as well.
 */
#include "view_names_bridge.h"

#include <cstdint>
#include <span>
#include <type_traits>

#include "app_state.h"
#include "entries.h"
#include "main_commands.h"
#include "reports/page_template.h"
#include "reports/report_print.h"
#include "reports/text_results_file.h"
#include "result_dialog_rows.h"
#include "results_design/design_dialog.h"
#include "results_design/design_tables.h"
#include "results_design/multiple_dialog.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/node_curve_window.h"
#include "results_settlement/rows.h"

namespace app {
namespace {

namespace rd = results_design;
namespace rs = results_settlement;
using Arguments = std::span<const std::int32_t>;

// The display state into the rows' copies after every call, and the rows' design-action boxes
// into the display state before a design redraw.
void state_to_rows(const model::ResultsDisplayState& s) {
  // The display state is the source here: whatever the rows' copies held is overwritten. If a view
  // sets LOADTRANSFERGRIDROWS to 40, the rows see 40 once the call returns.
  CurveGridRows& rows = curve_grid_rows();
  rows.design = s.DESIGNPLOTROWCOUNT;
  rows.load_settlement = s.LOADTRANSFERGRIDROWS;
  rows.distribution = s.DISTRIBUTIONGRIDROWS;
  rows.fleming = s.FLEMINGGRIDROWS;
  ChartChoices& choices = chart_choices();
  choices.design_design_action = s.DESIGNACTIONFLAG;
  choices.multiple_design_action = s.MULTIPLEPLOTACTIONFLAG;
  choices.settlement_section = s.LOADTRANSFERSHOWNSECTION;
  choices.fleming_section = s.FLEMINGSHOWNSECTION;
}

// The flags must enter the state before the redraw, because the wrapper copies the state back over
// them afterwards. With the box at 1 and the state at 0, the state becomes 1, the chart is drawn
// with 1 and 1 is copied back; without this step the box's value would return to 0.
template <auto redraw>
std::int32_t design_redraw(model::ProjectModel& project, std::span<const std::int32_t>) {
  model::ResultsDisplayState& s = project.RESULTSDISPLAYSTATE;
  s.DESIGNACTIONFLAG = chart_choices().design_design_action;
  s.MULTIPLEPLOTACTIONFLAG = chart_choices().multiple_design_action;
  return redraw(project) ? 1 : 0;
}

// The stored lambda keeps a reference to the state, which must therefore outlive the table entry,
// and its own copy of the call. The rows' copies are refreshed even when the call returns 0, since
// a refused view may have changed the state before it stopped.
template <class Call>
void name(dispatch::ProgramState& state, const char* routine, Call call) {
  entries().routines[routine] = [&state, call](Arguments arguments) {
    const std::int32_t result = call(state.project, arguments);
    state_to_rows(state.project.RESULTSDISPLAYSTATE);
    return result;
  };
}

// Makes a table routine from a function that takes only the project. The choice is made at compile
// time: a void function reports 0, and any other result is reduced to 1 or 0, so a count or code
// would not survive this adapter.
template <auto routine>
std::int32_t plain(model::ProjectModel& project, Arguments) {
  using Result = decltype(routine(project));
  if constexpr (std::is_same_v<Result, void>) {
    routine(project);
    return 0;
  } else {
    return routine(project) ? 1 : 0;
  }
}

}  // namespace

// Asks about the project in app_state(), as there is no program state argument to take it from.
bool node_curve_results_ready() { return rs::settlement_results_ready(app_state().project); }

// Call this with a state that lives as long as the table. Some names are also assigned by the
// settlement entry files, and the registration that runs last is the one that callers reach.
void register_view_names_bridge(dispatch::ProgramState& state) {
  name(state, "LOADFUNDARADESIGNPLOT", plain<rd::LOADFUNDARADESIGNPLOT>);
  // The section the results window chose, which the open-pipe form opens on.
  name(state, "LOADFUNDARADESIGNPLOTPIPESECTION", [](model::ProjectModel& project, Arguments section) {
    // Without an argument the form opens on section 1.
    return rd::LOADFUNDARADESIGNPLOTPIPESECTION(project, section.empty() ? 1 : section[0]) ? 1 : 0;
  });
  // The two design updates use design_redraw instead of plain, so that the check boxes take effect
  // in the drawing.
  name(state, "UPDATEFUNDARADESIGNPLOT", design_redraw<rd::UPDATEFUNDARADESIGNPLOT>);
  name(state, "LOADFUNDARAMULTIPLEPLOT", plain<rd::LOADFUNDARAMULTIPLEPLOT>);
  name(state, "UPDATEFUNDARAMULTIPLEPLOT", design_redraw<rd::UPDATEFUNDARAMULTIPLEPLOT>);
  name(state, "SHOWDESIGNCURVERESULTSTABLE", plain<rd::SHOWDESIGNCURVERESULTSTABLE>);
  name(state, "SHOWSINGLEDESIGNCURVERESULTSTABLE", plain<rd::SHOWSINGLEDESIGNCURVERESULTSTABLE>);

  name(state, "LOADAFCURVEDIALOG", plain<rs::open_distributions>);
  name(state, "UPDATEAFCURVEDIALOG", [](model::ProjectModel& project, Arguments arguments) {
    // Only a first argument equal to kRepaintRedraw asks for quiet warnings; an empty list or
    // another value shows them.
    const bool repaint = !arguments.empty() && arguments[0] == kRepaintRedraw;
    const auto outcome = rs::update_distribution_chart(project, rs::RedrawForm::screen,
                                                       repaint ? rs::Warnings::quiet : rs::Warnings::shown);
    // Every outcome other than drawn is reported as 0.
    return outcome == rs::DistributionOutcome::drawn ? 1 : 0;
  });
  name(state, "SHOWAFCURVERESULTSTABLE", plain<rs::show_distribution_table>);
  name(state, "AXIALLOADTRANSFERRESULTSPLOT", [](model::ProjectModel& project, Arguments) {
    rs::AXIALLOADTRANSFERRESULTSPLOT(project);
    return 0;
  });
  name(state, "LOADPSCURVEDIALOG", plain<rs::open_load_settlement>);
  name(state, "UPDATEPSCURVEDIALOG", plain<rs::UPDATEPSCURVEDIALOG>);
  name(state, "PSCURVEDIALOGCLICKPILESECTION", plain<rs::change_load_settlement_section>);
  name(state, "SHOWPSCURVERESULTSTABLE", plain<rs::show_load_settlement_table>);
  name(state, "LOADPSCURVEDIALOGFLEMING", plain<rs::open_fleming>);
  name(state, "PSCURVEDIALOGCLICKPILESECTIONFLEMING", plain<rs::PSCURVEDIALOGCLICKPILESECTIONFLEMING>);
  name(state, "UPDATEPSCURVEDIALOGFLEMING", plain<rs::UPDATEPSCURVEDIALOGFLEMING>);
  name(state, "SHOWPSCURVERESULTSTABLEFLEMING", plain<rs::SHOWPSCURVERESULTSTABLEFLEMING>);
  name(state, "LOADTZCURVEDIALOG", plain<rs::LOADTZCURVEDIALOG>);
  name(state, "UPDATETZCURVEPLOT", plain<rs::UPDATETZCURVEPLOT>);
  name(state, "LOADQZCURVEDIALOG", plain<rs::LOADQZCURVEDIALOG>);
  name(state, "UPDATEQZCURVEPLOT", plain<rs::UPDATEQZCURVEPLOT>);
  // This routine takes no project, so plain cannot wrap it.
  name(state, "LOADQWCURVEDIALOG", [](model::ProjectModel&, Arguments) {
    rs::LOADQWCURVEDIALOG();
    return 0;
  });
  name(state, "SHOWTZCURVERESULTSTABLE", plain<rs::show_tz_table>);
  name(state, "SHOWQZCURVERESULTSTABLE", plain<rs::show_qz_table>);

  // Registered directly, so the rows' copies are not refreshed after this call. The file name is
  // read from the state at each call and follows a change of project.
  entries().routines["SAVEFUNDARARESULTSINTOTEXTFILE"] = [&state](Arguments) {
    reports::view_output_file(state.project, state.current_project_file, web_host());
    return 0;
  };
  entries().routines["PRINTFUNDARAOUTPUT"] = [&state](Arguments) {
    (void)reports::PRINTFUNDARAOUTPUT(state.project, state.display, state.current_project_file);
    return 0;
  };
  // The frame and title block that the results window's printed page draws after its picture.
  entries().FUNDARAOUTPUTTEMPLATE = [&state] {
    // The reference to the state means that the template uses the project and file name current at
    // printing, not those at registration.
    reports::FUNDARAOUTPUTTEMPLATE(state.project, state.current_project_file);
  };
}

}  // namespace app

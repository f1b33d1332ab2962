/*
 * Connects the results slots of the program's call table to the functions that open, redraw and
 * tabulate the design and settlement results, write the text file and print the output. Each slot
 * is a small lambda that holds a reference to the program state or its project and passes it on
 * when called, so a slot works on the data as it stands at that moment. The wiring must run before
 * a results slot is used, and the state must outlive the table.
 */
#include "reports/results_calls.h"

#include <cstdint>
#include <string>

#include "dispatch/program_calls.h"
#include "reports/page_template.h"
#include "reports/report_print.h"
#include "reports/text_results_file.h"
#include "results_design/design_dialog.h"
#include "results_design/design_tables.h"
#include "results_design/multiple_dialog.h"
#include "results_settlement/distribution_window.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/load_transfer.h"
#include "results_settlement/node_curve_window.h"
#include "results_settlement/rows.h"

namespace reports {

// Assigns one slot after another and calls none of the wired functions. A second run replaces the
// slots, which then refer to the state given last.
void wire_results_calls(dispatch::ProgramState& state, std::string_view web_host) {
  namespace rd = results_design;
  namespace rs = results_settlement;
  auto& c = dispatch::program_calls().results;
  // This is an alias into the state, not a copy. A project loaded by assigning to state.project is
  // therefore seen by the slots without wiring them again.
  model::ProjectModel& project = state.project;
  // The slot returns nothing, so the cast to void drops the function's result on purpose. The same
  // holds for the other casts below.
  c.LOADFUNDARAMULTIPLEPLOT = [&project] { (void)rd::LOADFUNDARAMULTIPLEPLOT(project); };
  c.UPDATEFUNDARAMULTIPLEPLOT = [&project] { (void)rd::UPDATEFUNDARAMULTIPLEPLOT(project); };
  c.LOADFUNDARADESIGNPLOT = [&project] { (void)rd::LOADFUNDARADESIGNPLOT(project); };
  // The section is chosen by the caller at each call, while the project is fixed here by
  // reference.
  c.LOADFUNDARADESIGNPLOTPIPESECTION = [&project](std::int32_t section) {
    (void)rd::LOADFUNDARADESIGNPLOTPIPESECTION(project, section);
  };
  c.UPDATEFUNDARADESIGNPLOT = [&project] { (void)rd::UPDATEFUNDARADESIGNPLOT(project); };
  c.SHOWDESIGNCURVERESULTSTABLE = [&project] { rd::SHOWDESIGNCURVERESULTSTABLE(project); };
  c.SHOWSINGLEDESIGNCURVERESULTSTABLE = [&project] { rd::SHOWSINGLEDESIGNCURVERESULTSTABLE(project); };
  c.LOADPSCURVEDIALOG = [&project] { rs::open_load_settlement(project); };
  c.UPDATEPSCURVEDIALOG = [&project] { (void)rs::UPDATEPSCURVEDIALOG(project); };
  c.SHOWPSCURVERESULTSTABLE = [&project] { rs::show_load_settlement_table(project); };
  c.LOADPSCURVEDIALOGFLEMING = [&project] { (void)rs::open_fleming(project); };
  c.SHOWPSCURVERESULTSTABLEFLEMING = [&project] { (void)rs::SHOWPSCURVERESULTSTABLEFLEMING(project); };
  c.LOADAFCURVEDIALOG = [&project] { rs::open_distributions(project); };
  // A redraw a repaint started warns of nothing.
  c.UPDATEAFCURVEDIALOG = [&project](bool repaint) {
    (void)rs::update_distribution_chart(project, rs::RedrawForm::screen,
                                        repaint ? rs::Warnings::quiet : rs::Warnings::shown);
  };
  c.SHOWAFCURVERESULTSTABLE = [&project] { rs::show_distribution_table(project); };
  // This is the one slot that hands a value back to its caller, so the return must stay.
  c.node_curve_results_ready = [&project] { return rs::settlement_results_ready(project); };
  c.LOADTZCURVEDIALOG = [&project] { rs::LOADTZCURVEDIALOG(project); };
  c.UPDATETZCURVEPLOT = [&project] { rs::UPDATETZCURVEPLOT(project); };
  c.SHOWTZCURVERESULTSTABLE = [&project] { (void)rs::show_tz_table(project); };
  c.LOADQZCURVEDIALOG = [&project] { rs::LOADQZCURVEDIALOG(project); };
  c.UPDATEQZCURVEPLOT = [&project] { rs::UPDATEQZCURVEPLOT(project); };
  c.SHOWQZCURVERESULTSTABLE = [&project] { (void)rs::show_qz_table(project); };
  c.AXIALLOADTRANSFERRESULTSPLOT = [&project] { rs::AXIALLOADTRANSFERRESULTSPLOT(project); };
  // Nothing is captured because this dialog is opened without the project.
  c.LOADQWCURVEDIALOG = [] { rs::LOADQWCURVEDIALOG(); };
  // The host is copied into the lambda because web_host is only a view, and its text may be gone
  // by the time the slot is called. The project file name is read from the state at each call.
  c.SAVEFUNDARARESULTSINTOTEXTFILE = [&state, host = std::string(web_host)] {
    view_output_file(state.project, state.current_project_file, host);
  };
  c.PRINTFUNDARAOUTPUT = [&state] {
    (void)PRINTFUNDARAOUTPUT(state.project, state.display, state.current_project_file);
  };
  // The frame and title block that the results window's printed page draws after its picture.
  c.FUNDARAOUTPUTTEMPLATE = [&state] { FUNDARAOUTPUTTEMPLATE(state.project, state.current_project_file); };
}

}  // namespace reports

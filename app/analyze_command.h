#pragma once
// The "Analyze" command: Run Analysis as the user starts it. The run's progress, stages and
// closing message go to the progress dialog 105 (a resource of the program); user input is held
// for the whole run (dropped by the window system, and any toolkit event taken meanwhile is
// discarded), so no second command can start inside it, and the dialog is kept painted by event
// peeks wherever the run pauses for it.

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/application.h"
#include "resources/names/results_window.h"
#include "settlement_run/analysis_run.h"
#include "settlement_run/capacity_run.h"
#include "settlement_run/earlier_run.h"

namespace app {

// The progress dialog "Analyze" and its fields.
inline constexpr int kAnalyzeDialog = res::application::analyze_dialog;
inline constexpr int kAnalyzeOk = res::application::analyze_ok_button;
inline constexpr int kAnalyzeProgress = res::application::progress_bar;
inline constexpr int kAnalyzeText = res::application::progress_text;
inline constexpr int kAnalyzeIcon = 2014;
// The colour of the dialog's first text, "Calculating.....": red 0, green 0, blue 230.
inline constexpr std::int32_t kCalculatingColour = 230 * 65536;

// Runs the analysis of the project with its dialog, saving it under project_file_name at the
// end; beeps once the results are complete and locks the main window's project input. The
// settings' observer sees everything after the dialog has it, before the event peek that
// follows; their keep-responsive routine is replaced by the command's event peek. Called while a run is going
// on, it does nothing and reports busy.
settlement_run::RunReport run_analysis_command(model::ProjectModel& project, std::string_view project_file_name,
                                               const settlement_run::RunSettings& settings = {});

// The earlier Run Analysis (TESTFUNDARA) with its window side: dialog 105 opened as Run Analysis
// opens it, its bar given the range 1..100 x sections with no start value and moved only with
// each step's text, the beep and the input lock once the results are complete, the save's box,
// the closing message; user input is held for the run, which peeks no event. The observer sees
// everything after the dialog has it. No command or button starts it; busy inside a run.
settlement_run::RunReport run_earlier_analysis_command(model::ProjectModel& project,
                                                       std::string_view project_file_name,
                                                       settlement_run::EarlierRunObserver* observer = nullptr,
                                                       std::function<settlement_run::RunDate()> today = {});

// The commands of the result views a capacity-only run disables, in its order: Analysis
// Results, T-Z Curve Plot, Q-W Curve, Axial Load Settlement Curve - T-Z and Q-Z Method, More
// Pile Settlement Analysis Results.
inline constexpr int kCapacityRunDisabled[] = {res::application::analysis_results_button, res::results_window::tz_curves_button,
                                               res::application::qw_curve_button, res::results_window::tzqz_settlement_button,
                                               res::results_window::more_results_button};

// The capacity-only run of the earlier path (RUNFUNDARACAPACITY) with its window side: before
// the input check the result views' commands are disabled on window 2 (the ground profile's
// pane, made current), and the closing message goes into the status field of dialog 105 in its
// colour. No command or button starts it.
settlement_run::CapacityRunReport run_capacity_command(model::ProjectModel& project,
                                                       std::string_view project_file_name);

// The result commands the Run button's road enables again: Analysis Results on window 2's
// toolbar, and the main window's Analysis Results menu command.
inline constexpr int kAnalysisResultsTool = res::application::analysis_results_button;
inline constexpr int kTzCurveTool = res::results_window::tz_curves_button;
inline constexpr int kQwCurveTool = res::application::qw_curve_button;
inline constexpr int kAnalysisResultsMenu = res::application::analysis_results;

// The Run button's single-pile road (RUNFUNDARA) with its window side: the five result commands
// disabled on window 2 before the input check; the closing message into dialog 105 when it is
// loaded (silently nothing otherwise); Analysis Results enabled again, the two curve commands
// as the curve-view flag says; a failed save's box; then the ground profile with results in
// window 3, which stays current.
settlement_run::FundaraRunReport run_fundara_command(model::ProjectModel& project,
                                                     std::string_view project_file_name);

}  // namespace app

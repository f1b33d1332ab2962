#pragma once
// The results view's calls into the views that build on it: the design and settlement charts
// and tables and the report. Filled once the views' rows are registered, by the main program
// and by any other program that opens the results window.

#include <string_view>

#include "dispatch/program_state.h"

namespace reports {

// Fills the Results slots of the program's calls with the routines behind them, on the state
// record the rows were registered with. web_host: the product's web address the report's text
// file names (blank when the build names none).
void wire_results_calls(dispatch::ProgramState& state, std::string_view web_host);

}  // namespace reports

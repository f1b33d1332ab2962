#pragma once
// The key results of the older single-pile run as a short text: the allowable or design
// capacities of the design standard for the longest analysed pile and, once an analysis has
// run, the pile-top settlement under the axial load. The text goes into the calculation text
// field of dialog 188, which the caller loads and shows.

#include <string_view>

#include "model/project_model.h"

namespace results {

inline constexpr int kKeyResultsLength = 512;

// Composes the text for a DESIGNSTANDARD of 1 to 7, one below 1 as 1 (one above 7 keeps the
// text of the last call), and puts it into field 1600 of dialog 188: all 512 characters when
// the older run has results (PILEINFO.PROFILEWITHRESULTS 1), an empty text otherwise. The capacities come
// from the design values module, from the shaft and base totals of CAPACITYSUMMARYRESULTS.
void DISPLAYKEYRESULTS(const model::ProjectModel& project);

// The text as the last call left it: 512 characters, or empty before any was composed.
std::string_view key_results_text();
// Program start: no text composed.
void key_results_state_reset();

}  // namespace results

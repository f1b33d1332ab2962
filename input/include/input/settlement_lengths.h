#pragma once
// The pile lengths for the settlement analysis (dialog 270): one grid row per analysed length
// with its tick and Fleming's Ms, Ke and Eb.

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/input_options.h"

namespace input {

inline constexpr int kSettlementLengthsDialog = res::input_options::settlement_lengths_dialog;
inline constexpr int kSettlementLengthsGrid = res::input_options::settlement_lengths_grid;

// SAVEPILELENGTHSETTLEMENT's results: the dialog may close, or must stay up for the user to
// mend the selection.
inline constexpr std::int32_t kLengthsAccepted = 0;
inline constexpr std::int32_t kLengthsRefused = 1;

// After the count or the maximum length of the analysed lengths was stored (`old_count` and
// `old_max` the values before): each length keeps its selection and Fleming's values at its new
// index (model::carry_settlement_lengths); when the change leaves none of the selected lengths
// selected, a box says so, naming where lengths are chosen, once the change stands
// (dispatch::tell_once_the_change_stands). Nothing when neither changed.
void keep_settlement_lengths(model::ProjectModel& project, std::int32_t old_count, double old_max);

// The analysed pile length i of the project: i equal steps of the maximum length.
[[nodiscard]] double analysed_pile_length(const model::ProjectModel& project, int i);

// Fills dialog 270 (loading it the first time); the caller shows it.
void LOADPILELENGTHSETTLEMENT(const model::ProjectModel& project);
// Reads dialog 270 back. The selection with Ms, Ke and Eb is stored only when 1 to 10 lengths
// are ticked; otherwise a message says what is wrong, nothing is stored and the result is
// kLengthsRefused. A project without analysed lengths has nothing to select: its message
// closes the dialog.
[[nodiscard]] std::int32_t SAVEPILELENGTHSETTLEMENT(model::ProjectModel& project);

}  // namespace input

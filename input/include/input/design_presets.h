#pragma once
// The design factors a newly chosen design standard starts from, by pile type and the SLS
// check flag. Shared by the standard choice of the Analysis Option dialog and the design
// dialogs.

#include <cstdint>

#include "model/records_project.h"

namespace input {

// Presets the factors of `standard` (1-7) into `factors` and sets its design loads to 0; the
// standard itself is not written. Pile types without presets keep the factors (the loads are
// still set to 0); a standard outside 1-7 changes nothing.
void preset_design_factors(model::DesignFactors& factors, std::int32_t standard, std::int32_t pile_type);

}  // namespace input

#pragma once
// Start-up of the hardcopy layer: fills the hooks through which the window and graphics layers
// reach it (settings routines, device switch, target options).

namespace hardcopy {

void HardcopyInstall();

}  // namespace hardcopy

#pragma once
// Start-up of the hardcopy layer: fills the seams through which the graphics layer reaches it
// (the device switch, the reset's end of a job and its options, the page aspect, PNG bitmaps).

namespace hardcopy {

void HardcopyInstall();

// Every global of the layer and its codec back to its value at load, the settings at their
// start-up values (tests).
void hardcopy_layer_reset();

}  // namespace hardcopy

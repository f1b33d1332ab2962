#pragma once
// Inside the graphics library: the screen pass and the hardcopy pass that the filled shapes
// and polygons are drawn in.

#include "graphics/driver.h"
#include "graphics/state.h"

namespace graphics {

// An operation to the device of the pass: 1 the screen, 2 the hardcopy.
inline void pass_send(int pass, int operation) {
  if (pass == 1) {
    GrScreenDispatch(operation);
  } else {
    GrHardcopyDispatch(operation);
  }
}

// Runs body(pass) for the screen and then the hardcopy pass with the other output off, and
// puts both output flags back afterwards. The hardcopy pass fills solid in software at a
// spacing of 100.
template <class Body>
void two_passes(Body body) {
  GraphicsState& g = state();
  const int screen = g.screenOutput;
  const int hardcopy = g.hardcopyOutput;
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 1 && screen <= 0) continue;
    if (pass == 2 && hardcopy <= 0) continue;
    g.screenOutput = pass == 1 ? screen : 0;
    g.hardcopyOutput = pass == 2 ? hardcopy : 0;
    if (pass == 2) driver_parameters().hatchSpacing = 100.0f;
    body(pass);
  }
  g.screenOutput = screen;
  g.hardcopyOutput = hardcopy;
}

}  // namespace graphics

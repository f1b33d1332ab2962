#pragma once
// Software polygon fills: hatch lines and the shaded scan fill.

namespace graphics {

// pass 1 screen, 2 hardcopy; n vertices in device units, their bounding box.
void HatchFill(int pass, const float* xs, const float* ys, float xmin, float ymin, float xmax,
               float ymax, int n);

}  // namespace graphics

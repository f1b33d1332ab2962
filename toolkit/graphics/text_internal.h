#pragma once
// Inside the graphics library: what the text routines share.

namespace graphics {

// Fills a closed polygon (device units when deviceFlag is set, else user units) with the
// clear colour in the solid fill style on the outputs that are on, then puts the colours and
// the fill style back.
void clear_colour_fill(const float* xs, const float* ys, int n, int deviceFlag);

}  // namespace graphics

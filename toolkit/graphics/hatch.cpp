// Software polygon fills.

#include "graphics/hatch.h"

namespace graphics {

void HatchFill(int, const float*, const float*, float, float, float, float, int) {}

}  // namespace graphics

#pragma once
// Drawing that depends on the device's aspect (polar charts, arrows): once per device that
// is on, each pass with the other output switched off and with its own aspect.

#include <cmath>

#include "graphics/charts.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "layer_state.h"

namespace graphics {

// The aspect of the device being drawn on; a pass of per_device sets it for its device.
inline float& pass_aspect() { return detail::chart_layer_state().pass_aspect; }

[[nodiscard]] inline float current_aspect() {
  return pass_aspect() != 0.0f ? pass_aspect() : state().deviceAspect;
}

// User y units per user x unit of the same length on a device of this aspect (its width
// over its height), through the area's share of the device and its units.
[[nodiscard]] inline float y_per_x(float aspect) {
  const GraphicsState& g = state();
  if (g.sizeUserWidth == 0.0f || g.areaFractionHeight == 0.0f) return 1.0f;
  const float f = aspect * g.areaFractionWidth / g.areaFractionHeight * g.sizeUserHeight / g.sizeUserWidth;
  return std::isfinite(f) && f != 0.0f ? f : 1.0f;
}

// Runs body(aspect) for the screen and then the hardcopy when both are on, each alone;
// otherwise once with the current aspect. The output flags are put back afterwards.
template <class Body>
void per_device(Body body) {
  GraphicsState& g = state();
  const float outer = pass_aspect();
  if (g.screenOutput > 0 && g.hardcopyOutput > 0) {
    const int screen = g.screenOutput, hardcopy = g.hardcopyOutput;
    const bool upright = g.rotation % 180 == 0;
    const float w = static_cast<float>(upright ? g.deviceWidth : g.deviceHeight);
    const float h = static_cast<float>(upright ? g.deviceHeight : g.deviceWidth);
    g.hardcopyOutput = 0;
    pass_aspect() = h != 0.0f ? w / h : 1.0f;
    body(pass_aspect());
    g.screenOutput = 0;
    g.hardcopyOutput = hardcopy;
    pass_aspect() = driver_parameters().hardcopyAspect;
    body(pass_aspect());
    g.screenOutput = screen;
  } else {
    body(current_aspect());
  }
  pass_aspect() = outer;
}

// Drawing in chart units: once per device on a polar chart, whose mapping depends on the
// device's aspect; once otherwise.
template <class Body>
void chart_drawn(Body body) {
  if (chart_state().polar != 0)
    per_device([&](float) { body(); });
  else
    body();
}

}  // namespace graphics

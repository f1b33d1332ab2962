#pragma once
// Texts measured in the font in force as a text box measures them, in user units: the profile
// and the figures lay out their texts by these.

#include <cmath>
#include <string_view>

#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/transforms.h"

namespace profile::detail {

// Device pixels per user unit along the user x axis (along_x) or the y axis.
inline float pixels_per_unit(bool along_x) {
  const graphics::GraphicsState& g = graphics::state();
  const float span = along_x ? g.userWidth : g.userHeight;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  graphics::GrUserToDevice(g.userX1, g.userY1, x0, y0);
  graphics::GrUserToDevice(g.userX1 + (along_x ? span : 0.0f), g.userY1 + (along_x ? 0.0f : span), x1, y1);
  return span != 0.0f ? std::hypot(x1 - x0, y1 - y0) / std::fabs(span) : 0.0f;
}

// The width of a text, upright, in user units along x.
inline float text_width(std::string_view text) {
  graphics::TextSizeUpdate();
  const graphics::TextState& t = graphics::text_state();
  const float per_unit = pixels_per_unit(true);
  return per_unit > 0.0f ? graphics::GrTextWidth(text, 0) * t.characterWidth * graphics::state().rotatedViewWidth / per_unit
                         : 0.0f;
}

// The height of a line of upright text, in user units along y; of the text drawn last where not
// updated to the font in force.
inline float text_height(bool update = true) {
  if (update) graphics::TextSizeUpdate();
  const float per_unit = pixels_per_unit(false);
  return per_unit > 0.0f ? graphics::text_state().characterHeight * graphics::state().rotatedViewHeight / per_unit : 0.0f;
}

}  // namespace profile::detail

// Colour numbering, the drawing colour, the clear colour and palette entries.

#include "graphics/colours.h"

#include <algorithm>
#include <cmath>

#include "graphics/colour_match.h"
#include "graphics/driver.h"
#include "services/errors.h"

namespace graphics {
namespace {

// Keeps the drawing colour and the clear colour, erases the view and changes palette entries.
// Colours come as RGB values under model 2 and as indices 0 to 255 otherwise. The dispatchers take
// only an operation number, so the state or the driver parameters have to be filled in before each
// call. GrColourSet also remembers the previous colour, while IGrAreaErase swaps its colour in and
// out by itself.
constexpr int kRgbMask = 16777215;

int palette(int index) { return state().DefaultPalette[static_cast<std::size_t>(index)]; }

// Whether an RGB colour needs a palette index: some device in use shows few colours.
bool index_needed() {
  const GraphicsState& g = state();
  return (g.screenOutput > 0 && g.screenTrueColour == 0) ||
         (g.hardcopyOutput > 0 && g.hardcopyTrueColour == 0);
}

}  // namespace

void IGrColourNumbering(int numbering, std::optional<int> flags) {
  GraphicsState& g = state();
  if (numbering == 24) {
    g.colourModel = 2;
  } else {
    g.colourModel = 1;
    // A colour set under model 2 may carry -1 for its number; both kept colours get their nearest
    // entry here so that each has an index to work with.
    if (g.previousColour.colourNumber == -1) {
      PaletteNearest(g.previousColour.rgb, g.previousColour.colourNumber);
    }
    if (g.currentColour.colourNumber == -1) {
      PaletteNearest(g.currentColour.rgb, g.currentColour.colourNumber);
    }
  }
  if (flags.has_value() && (*flags & 1) != 0) state().colourNumbering = g.colourModel;
}

void IGrColourN(int colour) {
  ColourValue next{};
  if (state().colourModel == 2) {
    next.third = colour;
    next.rgb = colour & kRgbMask;
    // The palette search is skipped unless some device needs an index. PaletteDeviceIndex passes
    // -1 through, so the device slot is then -1 too.
    next.colourNumber = -1;
    if (index_needed()) PaletteNearest(next.rgb, next.colourNumber);
  } else {
    if (colour < 0 || colour > 255) {
      services::ErrorReport(services::status::kUnknownColour, "IGrColourN");
      return;
    }
    next.colourNumber = colour;
    next.rgb = palette(colour);
    next.third = next.rgb;
  }
  next.device = PaletteDeviceIndex(next.colourNumber);
  GrColourSet(next, 0);
}

void GrColourSet(const ColourValue& colour, int targets) {
  GraphicsState& g = state();
  g.previousColour = g.currentColour;
  g.currentColour = colour;
  if (targets != 2) GrScreenDispatch(op::set_colour);
  if (targets != 1) GrHardcopyDispatch(op::set_colour);
}

void IGrColourClear(int colour) {
  GraphicsState& g = state();
  if (g.colourModel != 2 && (colour < 0 || colour > 255)) {
    services::ErrorReport(services::status::kUnknownColour, "IGrColourClear");
    return;
  }
  g.clearColour = colour;
  // Stored beside the colour so that IGrAreaErase reads the number as it was given, even if the
  // model changes in between.
  g.clearColourModel = g.colourModel;
}

void IGrAreaErase() {
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  const bool many_colours = g.numberOfColours > 256;

  int rgb = 0;
  int index = -1;
  if (g.clearColourModel == 2) {
    rgb = g.clearColour & kRgbMask;
    if (!many_colours) PaletteNearest(rgb, index);
  } else {
    index = g.clearColour >= 0 && g.clearColour <= 255 ? g.clearColour : 0;
    rgb = palette(index);
  }

  // The view's corners are inclusive: a device 640 wide is covered from 0 to 639. A full view is
  // erased in one operation and leaves the drawing state alone.
  if (g.pixelViewX1 == 0 && g.pixelViewY1 == 0 && g.pixelViewX2 == g.deviceWidth - 1 &&
      g.pixelViewY2 == g.deviceHeight - 1) {
    p.value = many_colours ? rgb : PaletteDeviceIndex(index);
    GrScreenDispatch(op::erase_target);
    return;
  }

  const ColourValue kept_colour = g.currentColour;
  const int kept_mode = g.plotMode;
  const int kept_fill = g.fillStyle;
  g.fillStyle = 4;
  if (kept_mode != 0) {
    g.plotMode = 0;
    GrScreenDispatch(op::plot_mode);
  }
  const bool recoloured = rgb != kept_colour.rgb;
  if (recoloured) {
    // Set directly rather than through GrColourSet, so the previous colour survives and only the
    // screen hears of the change.
    g.currentColour.colourNumber = index;
    g.currentColour.rgb = rgb;
    g.currentColour.device = PaletteDeviceIndex(index);
    GrScreenDispatch(op::set_colour);
  }
  p.ix[1] = g.pixelViewX1;
  p.iy[1] = g.pixelViewY1;
  p.ix[2] = g.pixelViewX2;
  p.iy[2] = g.pixelViewY2;
  GrScreenDispatch(op::rectangle_filled);
  g.fillStyle = kept_fill;
  if (kept_mode != 0) {
    g.plotMode = kept_mode;
    GrScreenDispatch(op::plot_mode);
  }
  if (recoloured) {
    g.currentColour = kept_colour;
    GrScreenDispatch(op::set_colour);
  }
}

int PaletteSlotRgb(int slot) {
  const GraphicsState& g = state();
  // Clamps a slot into its table: -1 reads the first entry, one past the end reads the last.
  const auto at = [](const auto& table, int i) {
    return table[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(table.size()) - 1))];
  };
  switch (g.paletteSize) {
    case 1:
    case 2: return at(g.StandardColours8, slot == 0 ? 0 : 7);  // the background and the ink
    case 4:
    case 8: return at(g.StandardColours8, slot);
    case 16: return at(g.StandardColours16, slot);
    case 32:
    case 64:
    case 128: return at(g.reducedColours, slot);  // as sampled at opening and changed since
    default: return at(g.DefaultPalette, slot);
  }
}

int DeviceFormRgb(int value) {
  return state().numberOfColours > 256 ? value & kRgbMask : PaletteSlotRgb(value) & kRgbMask;
}

void IGrPaletteEntry(int index, int rgb, std::optional<int> value) {
  // The palette has 256 entries; other indices name nothing.
  if (index < 0 || index > 255) return;
  GraphicsState& g = state();
  DriverParameters& p = driver_parameters();
  p.ix[1] = rgb;
  p.ix[4] = value.value_or(0);
  const int device_slot = PaletteDeviceIndex(index);
  p.value = device_slot;
  p.count = index;
  // The tables below still hold the old colour during both dispatches; the new one travels in the
  // parameters.
  GrScreenDispatch(op::palette_entry);
  GrHardcopyDispatch(op::palette_entry);

  const auto at = [](auto& table, int i) -> auto& { return table[static_cast<std::size_t>(i)]; };
  at(g.DefaultPalette, index) = rgb;
  const int slot = StandardColourSlot(((index + 16) / 32) % 8, 0);
  at(g.StandardColours8, slot) = rgb;
  // Entry 20 has slot 4, and 20 / 16 = 1 is odd, so it lands in 12, the slot palette_device_index
  // gives it for 16 colours.
  at(g.StandardColours16, slot + 8 * ((index / 16) % 2)) = rgb;
  // The display's slot of the entry shows the new colour.
  if (g.paletteSize >= 32 && g.paletteSize <= 128) {
    // Several entries share a slot: with 64 slots, entries 200 to 203 all fall on 50, and the last
    // one changed decides its colour.
    at(g.reducedColours, device_slot) = rgb;
    at(g.DevicePalette, device_slot) = rgb;
  }
  float hue = 0.0f;
  float saturation = 0.0f;
  float v = 0.0f;
  RgbToHls(rgb, hue, saturation, v);
  // palette_nearest measures against these coordinates, so they have to follow the entry; left
  // stale, searches would still aim at the old colour.
  at(g.coneV, index) = v;
  at(g.coneX, index) = saturation * v * std::cos(hue);
  at(g.coneY, index) = saturation * v * std::sin(hue);
}

}  // namespace graphics

#pragma once
// The graphics state. Its fields live in two records:
//  - windows::GraphicsState (windows/graphics_state.h), the part the window layer itself sets
//    or reads at start-up, window selection and event completion: the output switches
//    screen_output and hardcopy_output, the target (target_kind, target_number,
//    target_dialog, target_width, target_height), the area fractions (area_x1 ... area_y2),
//    the user units (user_x1 ... user_y2), the plot rotation (rotation), the screen area
//    rectangle used for mouse positions (map_left, map_bottom, map_span_x, map_span_y, kept
//    equal to the area pixel rectangle of DriverParameters), the window re-selection flag
//    (area_flag), plot_mode, the default colour model (colour_numbering) and the colour
//    tables filled when the main window opens (DefaultPalette, palette_value/_cos/_sin,
//    StandardColours16/8, reduced_colours, number_of_colours);
//  - graphics::GraphicsState below: everything else.
// shared() reaches the first from here.

#include <array>

#include "services/fixed_text.h"
#include "windows/graphics_state.h"

namespace graphics {

using windows::kTargetBitmap;
using windows::kTargetField;
using windows::kTargetMetafile;
using windows::kTargetWindow;

inline windows::GraphicsState& shared() { return windows::graphics_state(); }

// A colour as the state keeps it: palette index (-1 none), RGB value (24 bits), the number
// exactly as passed, and the device colour value.
struct ColourValue {
  int colourNumber = 0;
  int rgb = 0;
  int third = 0;
  int device = 0;
};

struct GraphicsState {
  // Name of the public routine whose step is in progress, under which back ends report.
  services::FixedText<32> routineName = services::FixedText<32>::blank();
  int metafileRecording = 0;  // 1: screen-side operations go to the CGM recorder

  // Device the viewport refers to: the screen-side target, or the page while screen output
  // is off.
  int deviceWidth = 0, deviceHeight = 0;
  float deviceMaxX = 0.0f, deviceMaxY = 0.0f;  // size - 0.01

  // Sizing values: the area's and the units' spans as last taken.
  float areaFractionWidth = 0.0f, areaFractionHeight = 0.0f;
  float userWidth = 0.0f, userHeight = 0.0f;
  float sizeUserWidth = 0.0f, sizeUserHeight = 0.0f;
  int temporaryUnits = 0;  // sizing lock of the chart layer

  // Viewport (GrViewportSet).
  float viewX1 = 0.0f, viewY1 = 0.0f, viewX2 = 0.0f, viewY2 = 0.0f;
  float clipLimitX1 = 0.0f, clipLimitY1 = 0.0f, clipLimitX2 = 0.0f, clipLimitY2 = 0.0f;
  int pixelViewX1 = 0, pixelViewY1 = 0, pixelViewX2 = 0, pixelViewY2 = 0;
  int pixelViewWidth = 0, pixelViewHeight = 0;
  float viewWidth = 0.0f, viewHeight = 0.0f;
  // Rotation-dependent copies (GrAspectUpdate).
  float rotatedMaxX = 0.0f, rotatedMaxY = 0.0f;
  float rotatedViewWidth = 0.0f, rotatedViewHeight = 0.0f;
  float deviceAspect = 0.0f;

  // Colours.
  int colourModel = 0;  // 1 palette numbers, 2 RGB values
  ColourValue currentColour{};
  ColourValue previousColour{};
  int deviceColourCount = 0;
  int defaultDeviceColourCount = 0;
  int outputColourCount = 0;
  int screenTrueColour = 0;
  int hardcopyTrueColour = 0;
  int clearColour = 0;
  int clearColourModel = 0;
  int paletteSize = 0;
  std::array<int, 256> DevicePalette{};

  // Pens, lines and fills.
  int lineType = 0;
  int penWidthScreen = 0;
  int penWidthHardcopy = 0;
  int penWidthMetafile = 0;
  int lineJoin = 0;
  int lineEnd = 0;
  int fillStyle = 0;
  int fillDensity = 0;
  int fillDirection = 0;
  int fillOutline = 0;
  int strokeTextFill = 0;  // 1 while stroke characters are drawn as solid shapes

  // Current point, user units.
  float currentX = 0.0f, currentY = 0.0f;
};

// The text state as far as this layer uses it (the text routines come later). Index 1 of
// the per-device pairs is the screen, 2 the hardcopy device.
struct TextState {
  int strokeText = 0;     // 1 stroke font, 0 Windows font
  int windowsFamily = 0;  // 0 named face, 1-7 preset families, 101-103 system fonts
  int spacingMode = 0;    // 0 fixed pitch, 1 proportional stroke text, 2 proportional Windows text
  int textStyle = 0;      // bits: 1 bold, 2 italic, 4 underline, 8 opaque background
  int proportionRule = 0;
  int ratioPercent = 0;
  float characterRatio = 0.0f;  // height over width
  float givenWidth = 0.0f, givenHeight = 0.0f;
  float characterWidth = 0.0f, characterHeight = 0.0f;
  int hardcopyFontKind = 0;
  float textScaleX = 0.0f, textScaleY = 0.0f;
  float measuredCharWidth = 0.0f, measuredCharHeight = 0.0f;
  float textAngle = 0.0f, deviceTextAngle = 0.0f;
  float cosTextAngle = 1.0f, cosDeviceTextAngle = 1.0f;
  float sinTextAngleWide = 0.0f, sinTextAngleTall = 0.0f;
  float sinDeviceAngleWide = 0.0f, sinDeviceAngleTall = 0.0f;
  std::array<float, 3> deviceTextMaxSize{};  // [1] screen, [2] hardcopy
  std::array<int, 3> deviceTextFamilies{};
  std::array<int, 3> limitedTextSizes{};
};

GraphicsState& state();
TextState& text_state();

// Zero state as at load, before start-up (tests).
void graphics_state_clear();

// Installs the graphics layer's routines into the window layer's hooks (window selection,
// target resize, the start-up reset, window destruction, the bitmap table). Called once at
// toolkit start-up by the program, and by every test fixture; calling it again is harmless.
void GraphicsInstall();

}  // namespace graphics

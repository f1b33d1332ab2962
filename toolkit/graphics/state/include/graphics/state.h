#pragma once
// The drawing state: one record that toolkit start-up, the window routines, event completion
// and the drawing routines all set and read, the text state, and the device target the
// screen driver paints on. This library owns them; the window layer links it, and the
// drawing routines (toolkit/graphics) sit above the window layer.

#include <array>

#include "graphics/stroke_font.h"
#include "platform/canvas.h"
#include "services/fixed_text.h"

namespace graphics {

// red + 256 green + 65536 blue.
[[nodiscard]] constexpr int RgbValue(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
[[nodiscard]] constexpr int rgb_red(int colour) { return colour & 0xff; }
[[nodiscard]] constexpr int rgb_green(int colour) { return (colour >> 8) & 0xff; }
[[nodiscard]] constexpr int rgb_blue(int colour) { return (colour >> 16) & 0xff; }

// Hue in radians, saturation and value in 0-1 (greys: hue and saturation 0). A component
// within 0.039 of the largest counts as the largest, so near-ties pick the hue sextant the
// way the palette was built; pure red lies at 2 pi.
void RgbToHls(int rgb, float& hue, float& saturation, float& value);

// DrawingTargetKind.
inline constexpr int kTargetWindow = 1;
inline constexpr int kTargetBitmap = 2;
inline constexpr int kTargetField = 3;
inline constexpr int kTargetMetafile = 4;
// GraphicsState::metafileRecording: where the screen-side operations of a memory metafile go.
inline constexpr int kRecordingCgm = 1;
inline constexpr int kRecordingEmf = 2;

inline constexpr int kBasicColourCount = 19;
inline constexpr int kPaletteSize = 256;

// A colour as the state keeps it: palette index (-1 none), RGB value (24 bits), the number
// exactly as passed, and the device colour value.
struct ColourValue {
  int colourNumber = 0;
  int rgb = 0;
  int third = 0;
  int device = 0;
};

struct GraphicsState {
  // Output switches: drawing goes to the screen driver only while screenOutput is above 0,
  // and to the hardcopy driver only while hardcopyOutput is.
  int screenOutput = 0;
  int hardcopyOutput = 0;

  // Start-up values.
  float aspectRatio = 1.32f;
  int colourNumbering = 1;  // default colour model: 1 palette indices, 2 RGB values
  int screenWidthMm = 0;
  int screenHeightMm = 0;
  int pixelsPerInch = 96;
  int numberOfColours = 0;
  int colourClass = 0;
  services::FixedText<260> strokeFontName = services::FixedText<260>::blank();
  services::FixedText<260> userFontFile = services::FixedText<260>::blank();
  // The image file that operation 38 draws.
  services::FixedText<260> imageFileName = services::FixedText<260>::blank();
  bool userFontSet = false;

  // Name of the public routine whose step is in progress, under which back ends report.
  services::FixedText<32> routineName = services::FixedText<32>::blank();
  int metafileRecording = 0;  // 1: screen-side operations go to the CGM recorder, 2: to the EMF one

  // Current drawing target: kind (0 none yet), number, dialog of a field target, size in
  // pixels.
  int targetKind = 0;
  int targetNumber = 0;
  int targetDialog = 0;
  int targetWidth = 0;
  int targetHeight = 0;

  // Graphics area as fractions of the target, and the user units over it.
  float areaX1 = 0.0f, areaY1 = 0.0f, areaX2 = 1.0f, areaY2 = 1.0f;
  float userX1 = 0.0f, userY1 = 0.0f, userX2 = 1.0f, userY2 = 1.0f;
  int rotation = 0;  // degrees: 0, 90, 180 or 270
  // Pixel mapping of the area on the current target, the screen area rectangle that mouse
  // positions are mapped through.
  float mapLeft = 0.0f, mapBottom = 0.0f, mapSpanX = 0.0f, mapSpanY = 0.0f;
  int areaFlag = 0;  // set by window selection around the target resize

  int plotMode = 0;  // 0 copy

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

  // Colour tables filled when the main window opens. The cone points of each palette entry
  // come from RgbToHls: coneX = s v cos h, coneY = s v sin h, coneV = v.
  std::array<int, kBasicColourCount> basicColours{};
  int currentBasicColour = 15;
  std::array<int, kPaletteSize> DefaultPalette{};
  std::array<float, kPaletteSize> coneX{};
  std::array<float, kPaletteSize> coneY{};
  std::array<float, kPaletteSize> coneV{};
  std::array<int, 16> StandardColours16{};
  std::array<int, 8> StandardColours8{};
  int paletteColours = 16;      // colours asked for at opening (256-colour displays)
  int reducedColourCount = 0;   // N of the reduced table
  std::array<int, 128> reducedColours{};
  int displayColours = 0;       // number of colours of the display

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
  // The hardcopy column of the device description: the colour count and palette size of the
  // selected hardcopy device, which its driver gives at initialisation and document start.
  // The screen's are deviceColourCount and paletteSize; a document drawn with the screen
  // output off takes these as the graphics layer's.
  int hardcopyColourCount = 0;
  int hardcopyPaletteSize = 0;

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

  // Default font: character cell in pixels and in window units.
  int charWidthPx = 0, charHeightPx = 0;
  int charWidthUnits = 0, charHeightUnits = 0;
};

// The text state: the current text settings of every text routine. Index 1 of the
// per-device pairs is the screen, 2 the hardcopy device.
struct TextState {
  int strokeText = 0;     // 1 stroke font, 0 Windows font
  int windowsFamily = 0;  // 0 named face, 1-7 preset families, 101-103 system fonts
  int spacingMode = 0;    // 0 fixed pitch, 1 proportional stroke text, 2 proportional Windows text
  int textStyle = 0;      // bits: 1 bold, 2 italic, 4 underline, 8 opaque background
  services::FixedText<100> faceName = services::FixedText<100>::blank();
  int characterSet = 0;
  int proportionRule = 0;
  int ratioPercent = 0;
  // Height over width; starts at 1.8 so that the proportion rules never divide by zero.
  float characterRatio = 1.8f;
  float givenWidth = 0.0f, givenHeight = 0.0f;
  float characterWidth = 0.0f, characterHeight = 0.0f;
  float slant = 0.0f;       // shear of stroke glyphs: 0.4663 for italic stroke text
  int keepSubstitute = 0;   // a stroke font standing in for a Windows font stays current
  int justification = 1;    // 0 left, 1 centre, 2 right
  int numberJustification = 2;
  int stacking = 0;         // characters one below the other
  int hardcopyFontKind = 0;  // the device family handed to the drivers
  float textScaleX = 0.0f, textScaleY = 0.0f;
  float measuredCharWidth = 0.0f, measuredCharHeight = 0.0f;
  float textAngle = 0.0f, deviceTextAngle = 0.0f;
  float cosTextAngle = 1.0f, cosDeviceTextAngle = 1.0f;
  float sinTextAngleWide = 0.0f, sinTextAngleTall = 0.0f;
  float sinDeviceAngleWide = 0.0f, sinDeviceAngleTall = 0.0f;
  std::array<float, 3> deviceTextMaxSize{};  // [1] screen, [2] hardcopy
  std::array<int, 3> deviceTextFamilies{};
  std::array<int, 3> limitedTextSizes{};
  std::array<int, 3> screenFontCell{};       // [1] width, [2] height of the screen's last font
  // The character cells a CGM recording's font leaves across and down its picture.
  float characterCellsAcross = 0.0f, characterCellsDown = 0.0f;
  std::array<int, 3> consumedCount{};        // IGrTextInBox: [1] screen pass, [2] hardcopy pass
  // Per-character placement of operation 22: set while text goes character by character,
  // with the step between characters and the cell in device units.
  int perCharacter = 0;
  float characterStepX = 0.0f, characterStepY = 0.0f;
  float characterCellX = 0.0f, characterCellY = 0.0f;
};

// Relative widths of proportional text, fractions of the character width: low for codes
// 32-126 and (entry 95) 128, high for codes 161-255.
struct CharacterWidthTable {
  std::array<float, 96> lowWidths{};
  std::array<float, 95> highWidths{};
};

// The one-level save area of the stroke font (StrokeFontSaveRestore).
struct StrokeFontSave {
  StrokeFont font;
  int strokeText = 0;
};

// The surface the screen driver paints on, as the target selections prepare it. The canvas
// keeps its painter open while its target is current; DrawableReleaseDC ends it.
struct DeviceTarget {
  platform::Canvas canvas = platform::Canvas::none;
  int marker = 0;  // 0 none, 1 window, 2 memory bitmap, 3 dialog field, 4 memory metafile
  int number = 0;  // window, bitmap, field or metafile number of the marker
};

GraphicsState& state();
TextState& text_state();
StrokeFont& stroke_font();
StrokeFontSave& stroke_font_save();
CharacterWidthTable& character_width_table();
DeviceTarget& device_target();

// The graphics and text records back to their values as at load (toolkit start-up, tests).
// The device target is left alone: its painter ends only through DrawableReleaseDC.
void graphics_state_reset();

// Ends the painter of the current device target and forgets it.
void DrawableReleaseDC();
// Window n became the current window while the target is a window: canvas, its backing
// image, is what the driver paints on from now.
void DrawableWindowSelect(int window, platform::Canvas canvas);
// Window n is closing: nothing draws on its image any more. Steps until the next IGrSelect
// find no canvas and are dropped.
void DrawableWindowClosing(int window);
// Told of every window that closes, after the target let go of it.
// Why: the bitmap viewers of the graphics layer above go with their frames, which the window
// layer closes.
using WindowClosingSeam = void (*)(int window);
WindowClosingSeam& window_closing_seam();

// The area rectangle on a target of this size, from the area fractions (target size and
// map* are written; event completion keeps and restores them around its use).
void gr_map_area(int width, int height);
// Device point (pixels from the left and from the bottom of the current target) to user
// units over the current area rectangle (map*), under the plot rotation.
void GrDeviceToUser(float device_x, float device_y, float& user_x, float& user_y);

}  // namespace graphics

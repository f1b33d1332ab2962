#pragma once
// The part of the drawing layer's state that start-up, the window routines and event
// completion set or read, with the few drawing routines they call. The drawing layer builds
// on this record and replaces the routines' bodies with its own; until then they do what
// these callers rely on (target sizes, the device-to-user mapping over the area and the user
// units, the colour tables).

#include <array>
#include <string_view>

#include "services/fixed_text.h"

namespace windows {

// red + 256 green + 65536 blue.
[[nodiscard]] constexpr int RgbValue(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
[[nodiscard]] constexpr int rgb_red(int colour) { return colour & 0xff; }
[[nodiscard]] constexpr int rgb_green(int colour) { return (colour >> 8) & 0xff; }
[[nodiscard]] constexpr int rgb_blue(int colour) { return (colour >> 16) & 0xff; }

// Hue in radians (0 for greys), saturation (largest - smallest) / largest, value
// largest / 255; single precision.
void RgbToHls(int colour, float& hue, float& saturation, float& value);

// DrawingTargetKind.
inline constexpr int kTargetWindow = 1;
inline constexpr int kTargetBitmap = 2;
inline constexpr int kTargetField = 3;
inline constexpr int kTargetMetafile = 4;

inline constexpr int kBasicColourCount = 19;
inline constexpr int kPaletteSize = 256;

struct GraphicsState {
  // Start-up values.
  int screen_output = 0;    // drawing goes to the screen driver only while above 0
  int hardcopy_output = 0;  // and to the hardcopy driver only while this is above 0
  float aspect_ratio = 1.32f;
  int colour_numbering = 1;  // 1 palette indices, 2 RGB values
  int screen_width_mm = 0;
  int screen_height_mm = 0;
  int pixels_per_inch = 96;
  int number_of_colours = 0;
  int colour_class = 0;
  services::FixedText<260> stroke_font_name{};
  services::FixedText<260> user_font_file{};
  bool user_font_set = false;

  // Current drawing target: kind (0 none yet), number, dialog of a field target.
  int target_kind = 0;
  int target_number = 0;
  int target_dialog = 0;
  int target_width = 0;  // pixels
  int target_height = 0;

  // Graphics area as fractions of the target, and the user units over it.
  float area_x1 = 0.0f, area_y1 = 0.0f, area_x2 = 1.0f, area_y2 = 1.0f;
  float user_x1 = 0.0f, user_y1 = 0.0f, user_x2 = 1.0f, user_y2 = 1.0f;
  int rotation = 0;  // degrees: 0, 90, 180 or 270
  // Pixel mapping of the area on the current target.
  float map_left = 0.0f, map_bottom = 0.0f, map_span_x = 0.0f, map_span_y = 0.0f;
  int area_flag = 0;  // set by window selection around the target resize

  int plot_mode = 0;  // 0 copy

  // Colour tables filled when the main window opens.
  std::array<int, kBasicColourCount> basic_colours{};
  int current_colour = 15;
  std::array<int, kPaletteSize> DefaultPalette{};
  std::array<float, kPaletteSize> palette_value{};  // v
  std::array<float, kPaletteSize> palette_cos{};    // s v cos h
  std::array<float, kPaletteSize> palette_sin{};    // s v sin h
  std::array<int, 16> StandardColours16{};
  std::array<int, 8> StandardColours8{};
  int palette_colours = 16;        // colours asked for at opening (256-colour displays)
  int reduced_colour_count = 0;    // N of the reduced table
  std::array<int, 128> reduced_colours{};
  int display_colours = 0;         // number of colours of the display

  // Default font: character cell in pixels and in window units.
  int char_width_px = 0, char_height_px = 0;
  int char_width_units = 0, char_height_units = 0;
};

GraphicsState& graphics_state();
// Start-up: everything back to the values above.
void graphics_state_reset();

// Device point (pixels from the left and from the bottom of the current target) to user
// units over the current area rectangle (map_*), under the plot rotation.
void GrDeviceToUser(float device_x, float device_y, float& user_x, float& user_y);
// The area rectangle on a target of this size, from the area fractions (target size and
// map_* are written; event completion keeps and restores them around its use).
void gr_map_area(int width, int height);
// When kind and number name the current target: its new size, the area applied again.
void GrTargetResize(int kind, int number, int width, int height);
// A window whose client has a new size: when it is the current window, its size is stored,
// the character cell converted again and the drawing target told (GrTargetResize).
void GrWindowResized(int window, int width, int height);
// A dialog field resized while invisible.
void GrFieldResized(int dialog, int field, int width, int height);
// Character cell from window units to pixels of the current window.
void GrWindowAreaUpdate();
// "H" hardcopy only, "P" keep hardcopy options, "G" chart defaults too.
void IGrStateReset(std::string_view options);
void DashPatternScale();

// The graphics layer fills these at toolkit start-up (it links this library, never the
// other way round). Unset, the routines above keep their stand-in behaviour, which is what
// the window layer's own tests run on.
struct GraphicsHooks {
  // IGrStateReset, GrTargetResize and DashPatternScale of the graphics layer.
  void (*state_reset)(std::string_view options) = nullptr;
  void (*target_resize)(int kind, int number, int width, int height) = nullptr;
  void (*dash_pattern_scale)() = nullptr;
  // YYWindowSelect made window n current while the drawing target is a window.
  void (*window_selected)(int window) = nullptr;
  // Window n is about to be destroyed: nothing may draw on its image afterwards.
  void (*window_closing)(int window) = nullptr;
  // The memory-bitmap and metafile tables, which the graphics layer keeps: start-up leaves
  // them empty; shutdown deletes every bitmap and metafile.
  void (*drawables_startup)() = nullptr;
  void (*drawables_shutdown)() = nullptr;
};
GraphicsHooks& graphics_hooks();

}  // namespace windows

#pragma once
// The numbered driver operations, their one parameter block and the two dispatchers.
//
// Every drawing routine ends in operations 0-43 with their arguments in DriverParameters:
// GrScreenDispatch hands them to the screen-side driver (ScreenDriver, or the CGM recorder
// while a memory metafile records), GrHardcopyDispatch to the hardcopy device switch. A
// driver reads what the operation needs and writes its answer back into the same block.
// Device coordinates are pixels of the current device, origin bottom-left, y upwards.

#include <string_view>
#include <cstdint>
#include <vector>

#include "platform/window_system.h"
#include "services/array1.h"
#include "services/fixed_text.h"

namespace graphics {

// DriverOperation numbers. A driver ignores numbers it does not implement and anything
// outside 0-43; 0, 6, 8, 10, 12, 14 and 16 are reserved. 39 goes to the CGM recorder alone.
namespace op {
inline constexpr int none = 0;
inline constexpr int initialise = 1;
inline constexpr int line = 2;
inline constexpr int set_colour = 3;
inline constexpr int ellipse_outline = 4;
inline constexpr int ellipse_filled = 5;
inline constexpr int quadrilateral_filled = 7;
inline constexpr int rectangle_filled = 9;
inline constexpr int triangle_filled = 11;
inline constexpr int arc_filled = 13;
inline constexpr int polygon_filled = 15;
inline constexpr int erase_target = 17;
inline constexpr int start_output = 18;
inline constexpr int end_document = 19;
inline constexpr int end_page = 20;
inline constexpr int select_font = 21;
inline constexpr int draw_text = 22;
inline constexpr int move_block = 23;
inline constexpr int clip_rectangle = 24;
inline constexpr int measure_text = 25;
inline constexpr int set_pixel = 26;
inline constexpr int plot_mode = 27;
inline constexpr int palette_entry = 28;
inline constexpr int line_type = 29;
inline constexpr int pen_width = 30;
inline constexpr int read_pixel = 31;
inline constexpr int polyline = 32;
inline constexpr int text_angle = 33;
inline constexpr int arc_outline = 34;
inline constexpr int realise_palette = 35;
inline constexpr int line_join = 36;
inline constexpr int line_end = 37;
inline constexpr int draw_image_file = 38;
inline constexpr int begin_recording = 39;
inline constexpr int shaded_polygon = 40;
inline constexpr int prepare_fill = 41;
inline constexpr int end_fill = 42;
inline constexpr int report_device = 43;
inline constexpr int highest = 43;
}  // namespace op

// The shared parameter block. Arrays count from 1 as the operations name their fields.
struct DriverParameters {
  // Current graphics area in pixels of the screen-side target (GrAreaPixelsUpdate).
  float areaX1 = 0.0f, areaY1 = 0.0f, areaX2 = 0.0f, areaY2 = 0.0f;
  float areaWidth = 0.0f, areaHeight = 0.0f;
  // The area truncated to whole pixels: the screen driver's clip rectangle.
  int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
  int clipWidth = 0, clipHeight = 0;
  // Device description written by operation 1: entry 1 screen, entry 2 hardcopy.
  services::Array1<services::FixedText<29>, 2> capabilityText{};
  // capability[k][1] screen, capability[k][2] hardcopy, k = 1..6.
  services::Array1<services::Array1<int, 2>, 6> capability{};
  services::Array1<int, 4> ix{};
  services::Array1<int, 4> iy{};
  services::Array1<float, 6> x{};
  services::Array1<float, 6> y{};
  int value = 0;
  int count = 0;
  // Filled primitive announced by operation 41: 1 ellipse, 2 parallelogram, 3 rectangle,
  // 4 triangle, 5 arc, 6 polygon.
  int shapeKind = 0;
  // Answer of operation 41 (0 before it): 0 the device fills, 1 software lines, 2 software
  // lines in two interleaved passes, 3 outline points as a filled polygon (operation 15).
  int fillRoute = 0;
  int hatchActive = 0;  // 1 while the software fill sends the lines of a solid style
  services::FixedText<1024> text{};
  float hatchSpacing = 0.0f;  // hardcopy-pass spacing of solid software fills (100 by the senders)
  float hardcopyScaleX = 0.0f, hardcopyScaleY = 0.0f;
  // Output dots per device unit along x and y, for the gradient's one scan line per dot: the
  // hardcopy driver publishes them at document start, selecting a device or starting a
  // document clears them (0: one line per device unit). Apart from hardcopyScaleX/Y, which
  // the text decision and the rotated scales read.
  float dotScaleX = 0.0f, dotScaleY = 0.0f;
  float rotatedScaleX = 0.0f, rotatedScaleY = 0.0f;
  float hardcopyAspect = 0.0f;
  int fillMarker = 0;  // the fill-marker word; 0 after the graphics reset
};

DriverParameters& driver_parameters();

// Shared point arrays of the current polygon or polyline (counting from 0 here): reals for
// every device, integers filled by the drivers that need them, vertex colours of operation
// 40. The sender sizes them for its primitive.
struct PolygonPoints {
  std::vector<float> pointX, pointY;
  std::vector<int> pointIX, pointIY;
  std::vector<int> pointColour;
  int shadedPointCount = 0;
  // Sizes the four coordinate arrays for n points (n below 0 counts as 0).
  void allocate(int n);
};
PolygonPoints& polygon_points();

// Driver routines take the operation number by reference, as every driver does.
using DriverRoutine = void (*)(int& operation);

// Seams of the devices outside this library. Empty by default: the hardcopy device switch
// and the CGM recorder belong to the hardcopy layer, which installs them; tests install
// recorders. screen replaces ScreenDriver when set (tests only).
struct DriverSeams {
  // Why: the hardcopy devices are the hardcopy layer's, above.
  DriverRoutine hardcopy_device_switch = nullptr;
  // Why: the CGM recorder is the hardcopy layer's, above; tests record through it.
  DriverRoutine cgm_recorder = nullptr;
  // Why: tests put a recorder in the screen driver's place.
  DriverRoutine screen = nullptr;
  // Why: image files are drawn by the hardcopy layer, above.
  // Draws an image file (operation 38); the hardcopy layer fills it at start-up.
  void (*image_file_draw)(int type, int device, int x1, int y1, int x2, int y2, int stretch, int stretchMode,
                          int rotation, int ox, int oy, int& status, int& detail, std::string_view name) = nullptr;
};
DriverSeams& driver_seams();

// Screen side: while screenOutput is above 0, to the CGM recorder when metafileRecording is
// set, else to the screen driver. Nothing otherwise.
void GrScreenDispatch(int operation);
// Hardcopy side: while hardcopyOutput is above 0, to the hardcopy device switch.
void GrHardcopyDispatch(int operation);
// Straight to the device switch, whatever the output flags (the reset's operation 1).
void HardcopyDeviceSwitch(int operation);

// The drawing rectangle and rotation origin that put an image turned by rotation degrees onto
// the device rectangle (left, top, width, height) (operation 38).
struct ImageFileRectangle {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, ox = 0, oy = 0;
};
[[nodiscard]] ImageFileRectangle image_file_rectangle(int rotation, int left, int top, int width, int height);

// The screen driver (screen_driver.cpp).
void ScreenDriver(int& operation);

// Device point buffer of polygons and polylines for the drivers that draw through the
// platform canvas, in the canvas's own point type. It owns its storage: a new allocation
// replaces the old one.
using DevicePoint = platform::Point;
void PointBufferAlloc(int n);
void PointBufferPut(int x, int y, int i);  // point i counted from 0; outside: ignored
void PointBufferFree();
std::vector<DevicePoint>& point_buffer();

// Operation 2 for n lines at once, from ends[2 i] to ends[2 i + 1] in whole device pixels (as
// ix, iy carry them): what the screen driver draws for each in turn.
void ScreenDriverLines(const DevicePoint* ends, int n);

}  // namespace graphics

#pragma once
// The graphics layer's writable globals, gathered in one struct. Internal to toolkit/graphics;
// other folders reach them only through the routines. The drawing state record, the text
// state and the device target belong to graphics_state (graphics/state.h).

#include <array>
#include <memory>
#include <vector>

#include "graphics/bitmap_info.h"
#include "graphics/bitmap_viewer.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/targets.h"
#include "platform/canvas.h"

namespace graphics::detail {

// Base dash patterns in pixels at screen resolution: drawn, gap, drawn, gap, ...
constexpr int kMaxDashes = 6;
struct DashPattern {
  int count;
  std::array<int, kMaxDashes> lengths;
};
constexpr std::array<DashPattern, 8> kBaseDashes = {{
    {0, {}},
    {2, {1, 4}},
    {2, {8, 6}},
    {4, {1, 4, 8, 4}},
    {6, {1, 4, 1, 4, 8, 4}},
    {4, {8, 4, 4, 4}},
    {2, {4, 4}},
    {6, {8, 4, 4, 4, 4, 4}},
}};

struct DriverState {
  int deviceColour = 0;
  int previousDeviceColour = 0xffffff;
  int penLineType = 0;
  int penWidth = 1;
  int penEndCap = 0;
  int penJoin = 0;
  int rasterMode = 0;
  std::array<DashPattern, 8> dashLengths = kBaseDashes;
  int nextFillMode = 4;
  bool clipActive = false;
  platform::Rect clipRect{};
  // The canvas the pen and raster mode were last given to; another canvas gets them before
  // it is drawn on.
  platform::Canvas applied = platform::Canvas::none;
  bool penDirty = true;
  // The font cache: the font last made (its size, family, style and face), its angle, and
  // what it measured. fontValid false: no font selected (start of output empties it).
  bool fontValid = false;
  platform::TextFont font;
  int fontAngle = 0;
  int fontAscent = 0;
  int sampleWidth = 0;
};

// SymbolFontSwitch between its two calls: whether it replaced the font, and the spacing.
struct SymbolSwitchState {
  bool replaced = false;
  int spacingMode = 0;
};

struct LayerState {
  // Driver operations: the parameter block, the point arrays and the devices outside.
  DriverParameters parameters;
  PolygonPoints points;
  std::vector<DevicePoint> point_buffer;
  DriverSeams driver_seams;
  DriverState driver;  // the screen driver's own pen, colours, dashes and clip
  // Memory bitmaps and metafiles: the tables, the canvases (entry k - 1: bitmap number k) and
  // the transfer settings.
  BitmapTableRecord bitmaps;
  MetafileTableRecord metafiles;
  std::vector<platform::Canvas> bitmap_handles;
  BitmapTransferSettings transfer;
  // Seams of the layers above.
  BitmapSeams bitmap_seams;
  MetafileSeams metafile_seams;
  TargetSeams target_seams;
  // Bitmap viewers by window number, and how many of them are modal.
  std::array<std::unique_ptr<BitmapViewerRecord>, 51> viewers{};
  int modalViewers = 0;
  SymbolSwitchState symbol_switch;
};

LayerState& layer_state();

}  // namespace graphics::detail

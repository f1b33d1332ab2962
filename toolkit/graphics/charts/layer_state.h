#pragma once
// The chart layer's writable globals, gathered in one struct. Internal to
// toolkit/graphics/charts; other folders reach them only through the routines.

#include <array>

#include "graphics/charts.h"

namespace graphics::detail {

// What GrStyleSaveRestore and ChartWidthFactor keep: one copy each, never nested.
struct ChartSaves {
  ColourSave colours{};
  int lineType = 0, lineEnd = 0, stacking = 0, fillStyle = 0, fillDensity = 0, fillDirection = 0;
  int widthScreen = 0, widthHardcopy = 0, widthMetafile = 0;
};

// What ChartAreaSaveRestore keeps: one copy, never nested.
struct AreaSave {
  bool area = false;  // the graphics area was narrowed (option P at the save)
  float ax1 = 0.0f, ay1 = 0.0f, ax2 = 1.0f, ay2 = 1.0f;
  float ux1 = 0.0f, uy1 = 0.0f, ux2 = 1.0f, uy2 = 1.0f;
  float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;
  int temporaryUnits = 0;
  int outline = 0, justification = 1;
  float slant = 0.0f;
};

// What DataMarkerSetUp keeps between its prepare and finish: one copy, never nested.
struct MarkerSave {
  bool sized = false;
  int strokeText = 0;
  float givenWidth = 0.0f, givenHeight = 0.0f;
  float characterWidth = 0.0f, characterHeight = 0.0f;
};

// The tick flags of the scale being drawn (ChartTickDraw reads them).
struct TickFlags {
  bool on = false;
  bool both = false;
};

struct ChartLayerState {
  ChartState record;
  ChartSaves saves;
  AreaSave area;
  MarkerSave marker;
  TickFlags ticks;
  // The aspect of the device a per-device pass draws on (0: the current device's).
  float pass_aspect = 0.0f;
  // The scale text buffer: one number at a time.
  std::array<char, 200> scale_text{};
  // The linear scale being labelled has labels too wide for their tick interval: its numbers
  // take the decimals of the tick step (ScaleNumberText).
  bool scale_crowded = false;
  // The least pixel size fitted texts keep on the screen (ChartLeastTextSize; 0: none).
  int least_text_pixels = 0;
  // What a test records of the front-end calls: installed by the test, a reset keeps it.
  // Why: tests record the front-end calls a chart makes.
  ChartFrontObserver front_observer;
};

// Made on first use, so no other file's initialisation can reach it before it exists.
ChartLayerState& chart_layer_state();

}  // namespace graphics::detail

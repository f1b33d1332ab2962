#pragma once
// Drawing targets, the graphics area, user units and the graphics reset.

#include <optional>
#include <string_view>

#include "graphics/state.h"
#include "platform/canvas.h"

namespace graphics {

// Makes a target current: 1 window, 2 memory bitmap, 3 field of the current dialog (0 the
// dialog itself), 4 memory metafile. Error 1019 falls back to the current window.
void IGrSelect(int kind, std::optional<int> number = std::nullopt);
// Area as fractions of the target, each axis checked alone (error 44).
void IGrArea(float x1, float y1, float x2, float y2);
// User units of the area's edges (error 16).
void IGrUnits(float x1, float y1, float x2, float y2);
// Option letters H (hardcopy only), P (keep hardcopy options), G (chart defaults too).
void IGrStateReset(std::string_view options);
// One integer setting of the graphics or text state by its code (colours, line and fill
// styles, text settings, text attributes 101-105); 0 for codes without one.
[[nodiscard]] int IGrStateQuery(int code);
// 1 kind, 2 number, 3 dialog, 4 width, 5 height; 0 for other codes.
[[nodiscard]] int IGrDrawableInfo(int code);
void GrTargetResize(int kind, int number, int width, int height);
// Status 0 and the size when metafile n can be drawn into, else 1.
void MemoryMetafileLookup(int number, int& width, int& height, int& status);

// Seams of the layers above, empty until they are installed: each is a call this layer makes
// at run time into a layer that links it.
struct TargetSeams {
  // Dialog manager: the id of the current dialog (0 none), which a field target belongs to.
  // Unset: there is no current dialog.
  // Why: a field target belongs to a dialog, and the dialogs are the dialog layer's, above.
  int (*CurrentDialogId)() = nullptr;
  // Dialog manager: the canvas of a field of the current dialog (0 the dialog itself) with
  // its size; field := -1 when it cannot be drawn into. Unset: every field fails.
  // Why: the dialogs' fields are the dialog layer's, above.
  void (*DialogFieldDrawableSelect)(int& field, platform::Canvas& canvas, int& width,
                                    int& height) = nullptr;
  // Chart layer: ChartDefaults with its capacity absent.
  // Why: the chart layer above keeps its defaults, which the reset restores.
  void (*ChartDefaults)() = nullptr;
  // Hardcopy layer: the reset ends any hardcopy job (IGrHardcopy with "S"). Unset: nothing
  // to end.
  // Why: the hardcopy job is the hardcopy layer's, above.
  void (*hardcopy_end)() = nullptr;
  // Hardcopy layer: the selected device number (0 none), and the plot options the reset
  // keeps: step 1 copy them aside, 2 clear all of them, 3 copy them back and apply each.
  // Why: the devices and their options are the hardcopy layer's, above.
  int (*hardcopy_device)() = nullptr;
  // Hardcopy layer: the value of a hardcopy option (27: the metafile device's fill mode, 7:
  // colour use). Unset: 0.
  // Why: as hardcopy_device's.
  int (*hardcopy_option)(int item) = nullptr;
  // Why: as hardcopy_device's.
  void (*hardcopy_set_option)(int item, int value) = nullptr;
  // Hardcopy layer: the selected driver's flags (16: it paints opaque text backgrounds
  // itself). Unset: 0.
  // Why: as hardcopy_device's.
  int (*hardcopy_driver_flags)() = nullptr;
  // Why: as hardcopy_device's.
  void (*hardcopy_options)(int step) = nullptr;
  // Hardcopy layer: the page aspect after a change of the plot rotation.
  // Why: the page is the hardcopy layer's, above.
  void (*page_aspect_update)() = nullptr;
};
TargetSeams& target_seams();

// Fills the window layer's graphics hooks with this layer's routines (the drawing state reset,
// target resize, dash pattern). Toolkit start-up calls it; calling it again is harmless.
void GraphicsInstall();

// The layer's own globals back to their values as at load: no seams installed, the driver
// at start-up, no bitmaps (their canvases destroyed) and no metafiles, no painter open.
void graphics_layer_reset();

}  // namespace graphics

// Drawing targets, the graphics area, user units and the graphics reset.

#include "graphics/targets.h"

#include <cmath>

#include "graphics/bitmap_viewer.h"
#include "graphics/bitmaps.h"
#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/primitives.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "layer_state.h"
#include "services/errors.h"
#include "services/text_helpers.h"
#include "windows/child_windows.h"
#include "windows/graphics_calls.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace graphics {
namespace {


// The last-error value without clearing it.
int last_error_peek() {
  // The query gives up the stored value as it reads it, so the value is written back at once.
  const int value = services::ErrorQuery(1);
  services::ErrorNumberSet(value);
  return value;
}

int current_window_number() { return windows::current_window().number; }

// An axis whose ends fail the test becomes 0 to 1 on its own (the other axis keeps its ends);
// true when it did.
template <class Valid>
bool unit_span_unless(Valid valid, float& low, float& high) {
  if (valid(low, high)) return false;
  low = 0.0f;
  high = 1.0f;
  return true;
}

}  // namespace

// An entry of this table may be null, and the code below tests each one before calling it.
TargetSeams& target_seams() { return detail::layer_state().target_seams; }

// Gives the windows code its way into this layer: reset, resize and dash scaling go through the
// hook table, removal of the bitmap viewer through a slot of its own.
void GraphicsInstall() {
  windows::GraphicsHooks& hooks = windows::graphics_hooks();
  hooks.state_reset = IGrStateReset;
  hooks.target_resize = GrTargetResize;
  hooks.dash_pattern_scale = DashPatternScale;
  windows::bitmap_viewer_remove() = BitmapViewerRemove;
}

// Makes a window, bitmap, dialog field or memory metafile the drawing target. Without a number it
// takes the current window, bitmap 1, field 0 or metafile 1. A case that succeeds sets selected;
// every other way out of the switch ends in the fallback to the current window.
void IGrSelect(int kind, std::optional<int> number) {
  GraphicsState& g = state();
  // Kept because the flag is cleared next and only MemoryMetafileLookup sets it again; the end of
  // the function must still know that a recording was left.
  const int was_recording = g.metafileRecording;
  g.metafileRecording = 0;
  // The kind and, in each case, the number are stored before GrTargetResize is called, because
  // that function ignores a target that does not match them. An unknown kind stores nothing and
  // fails below.
  if (kind >= kTargetWindow && kind <= kTargetMetafile) g.targetKind = kind;

  bool selected = false;
  switch (kind) {
    case kTargetWindow: {
      DrawableReleaseDC();
      // The pending error is put aside and cleared so that the test below sees only what
      // WindowSetCurrent reports. On success the earlier error goes back, so selecting a window
      // does not hide it.
      const int kept = last_error_peek();
      services::ErrorNumberSet(0);
      const int n = number.value_or(current_window_number());
      g.targetNumber = n;
      g.targetDialog = 0;
      windows::WindowSetCurrent(n);
      if (last_error_peek() != services::status::kInvalidWindow) {
        services::ErrorNumberSet(kept);
        selected = true;
      }
      break;
    }
    case kTargetBitmap: {
      DrawableReleaseDC();
      const int n = number.value_or(1);
      g.targetNumber = n;
      g.targetDialog = 0;
      const BitmapTableRecord& table = bitmap_table();
      // The order matters: the number is checked against the count and the storage before it is
      // used as an index, and BitmapSelectTarget is called only for an entry whose width is not
      // zero. Bitmap 1 is entry 0.
      if (n >= 1 && n <= table.bitmapCount &&
          static_cast<std::size_t>(n) <= table.entries.size() &&
          table.entries[static_cast<std::size_t>(n - 1)].width != 0 && BitmapSelectTarget(n)) {
        const BitmapEntry& e = table.entries[static_cast<std::size_t>(n - 1)];
        GrTargetResize(kTargetBitmap, n, e.width, e.height);
        selected = true;
      }
      break;
    }
    case kTargetField: {
      const auto current_dialog = detail::layer_state().target_seams.CurrentDialogId;
      const int dialog = current_dialog != nullptr ? current_dialog() : 0;
      // With no current dialog there is nothing to look a field up in, so the case ends before it
      // touches the target number.
      if (dialog == 0) break;
      DrawableReleaseDC();
      int field = number.value_or(0);
      g.targetNumber = field;
      g.targetDialog = dialog;
      platform::Canvas canvas = platform::Canvas::none;
      int width = 0;
      int height = 0;
      if (detail::layer_state().target_seams.DialogFieldDrawableSelect != nullptr) {
        detail::layer_state().target_seams.DialogFieldDrawableSelect(field, canvas, width, height);
      } else {
        field = -1;
      }
      // A field of -1 means there is no drawable, as when the hook is not installed. Otherwise the
      // number is stored again ahead of GrTargetResize, which compares its argument with it.
      if (field == -1) break;
      g.targetNumber = field;
      device_target() = DeviceTarget{canvas, kTargetField, field};
      platform::canvas_begin(canvas);
      GrTargetResize(kTargetField, field, width, height);
      selected = true;
      break;
    }
    case kTargetMetafile: {
      DrawableReleaseDC();
      const int n = number.value_or(1);
      g.targetNumber = n;
      g.targetDialog = 0;
      int width = 0;
      int height = 0;
      int status = 1;
      MemoryMetafileLookup(n, width, height, status);
      if (status != 0) break;
      device_target() = DeviceTarget{platform::Canvas::none, kTargetMetafile, n};
      // A zero status means the lookup has checked n against both the count and the entries, so n
      // - 1 is a valid index.
      MetafileEntry& e = metafile_table().entries[static_cast<std::size_t>(n - 1)];
      if (e.kind == 6 && e.bufferUsed == 0) {
        // A recording that holds nothing yet starts with its prologue, which sets its extent.
        routine_name_set("IGrSelect");
        GrScreenDispatch(op::begin_recording);
      }
      // Read only after the prologue, which may just have set the extent. It replaces the size
      // from the lookup when both sides are positive.
      if (e.surfaceWidth > 0 && e.surfaceHeight > 0) {
        width = e.surfaceWidth;
        height = e.surfaceHeight;
      }
      GrTargetResize(kTargetMetafile, n, width, height);
      selected = true;
      break;
    }
    default:
      break;
  }

  // After a failure the target is the current window, never the one that was asked for, and the
  // caller learns of it only through the reported error.
  if (!selected) {
    g.metafileRecording = 0;
    services::ErrorReport(services::status::kInvalidTarget, "IGrSelect");
    // No painter stays open on the target that was current before the call: its image may
    // go (a bitmap destroyed, a field closed) while the window is the target.
    DrawableReleaseDC();
    g.targetKind = kTargetWindow;
    g.targetNumber = current_window_number();
    g.targetDialog = 0;
    windows::WindowSetCurrent(current_window_number());
    return;
  }

  GrScreenDispatch(op::initialise);
  // Entering or leaving a recording changes where output goes, and the new destination has not
  // received the current pen, line type, palette and clip. They are sent again in both directions.
  if (g.metafileRecording != 0 || was_recording != 0) {
    routine_name_set("IGrSelect");
    for (const int operation : {op::start_output, op::pen_width, op::line_type,
                                op::realise_palette, op::clip_rectangle}) {
      GrScreenDispatch(operation);
    }
    if (g.areaFlag != 0) GrScreenDispatch(op::select_font);
  }
}

// Finds a memory metafile by its number, counted from 1, and on success also sets
// metafileRecording, which IGrSelect relies on. Status stays 1 for a number out of range, an entry
// that is not open or a kind other than 3 and 6. Width and height may already be filled in when a
// kind 3 entry then fails, so the status must be tested first.
void MemoryMetafileLookup(int number, int& width, int& height, int& status) {
  status = 1;
  const MetafileTableRecord& table = metafile_table();
  if (number < 1 || number > table.metafileCount ||
      static_cast<std::size_t>(number) > table.entries.size()) {
    return;
  }
  const MetafileEntry& e = table.entries[static_cast<std::size_t>(number - 1)];
  if (e.open == 0 || (e.kind != 3 && e.kind != 6)) return;
  width = e.width;
  height = e.height;
  if (e.kind == 3) {
    // The hardcopy layer records enhanced metafiles; without it none can be drawn into.
    if (metafile_seams().select == nullptr) return;
    // The hook counts from 0, so metafile 1 is passed as 0. Its status decides whether recording
    // starts.
    metafile_seams().select(number - 1, e.surfaceWidth, e.surfaceHeight, status);
    if (status != 0) return;
    state().metafileRecording = kRecordingEmf;
    return;
  }
  state().metafileRecording = kRecordingCgm;
  status = 0;
}

// Takes over a new size, but only for the current target; a call for any other kind or number does
// nothing. It is also installed as a hook for the windows code, so such calls can be expected.
void GrTargetResize(int kind, int number, int width, int height) {
  GraphicsState& g = state();
  if (kind != g.targetKind || number != g.targetNumber) return;
  g.targetWidth = width;
  g.targetHeight = height;
  if (g.screenOutput > 0) {
    g.deviceWidth = width;
    g.deviceHeight = height;
    // Stays just inside the last pixel: a width of 640 gives 639.99, which still truncates to
    // pixel 639, where 640 would lie outside.
    g.deviceMaxX = static_cast<float>(width) - 0.01f;
    g.deviceMaxY = static_cast<float>(height) - 0.01f;
    driver_parameters().value = -1;
    GrHardcopyDispatch(op::start_output);
    // Cleared before IGrArea so that the area counts as a lasting one and its fractions are
    // updated. The device size must be set by now too, since IGrArea multiplies by it.
    g.temporaryUnits = 0;
    IGrArea(g.areaX1, g.areaY1, g.areaX2, g.areaY2);
  } else {
    GrAreaPixelsUpdate();
    const int saved = g.screenOutput;
    // Raised for this one dispatch and then put back, so that the screen clip is renewed while
    // screen output stays off.
    g.screenOutput = 1;
    GrScreenDispatch(op::clip_rectangle);
    g.screenOutput = saved;
  }
}

// Sets the graphics area as fractions of the device and the viewport in device units: with a
// device width of 800, x from 0.25 to 0.75 gives 200 to 600. An axis with invalid ends is widened
// to 0 to 1 and the call still takes effect.
void IGrArea(float x1, float y1, float x2, float y2) {
  GraphicsState& g = state();
  // Written so that NaN fails each test.
  const auto valid = [](float a, float b) {
    return a >= 0.0f && a < 1.0f && b > 0.0f && b <= 1.0f && b > a;
  };
  const bool x_reset = unit_span_unless(valid, x1, x2);
  const bool y_reset = unit_span_unless(valid, y1, y2);
  g.areaX1 = x1;
  g.areaY1 = y1;
  g.areaX2 = x2;
  g.areaY2 = y2;
  const float width = static_cast<float>(g.deviceWidth);
  const float height = static_cast<float>(g.deviceHeight);
  GrViewportSet(x1 * width, y1 * height, x2 * width, y2 * height);
  if (g.areaFlag == 0) {
    GrHardcopyDispatch(op::clip_rectangle);
    // Under temporary units the fractions and the aspect keep describing the last lasting area.
    if (g.temporaryUnits == 0) {
      g.areaFractionWidth = x2 - x1;
      g.areaFractionHeight = y2 - y1;
      GrAspectUpdate();
    }
  }
  // Reported last, when the area is already in force. For x from 0.8 to 0.2 and y from 0 to 0.5, x
  // becomes 0 to 1, y is kept and the error is raised once.
  if (x_reset || y_reset) services::ErrorReport(services::status::kInvalidArea, "IGrArea");
}

void IGrUnits(float x1, float y1, float x2, float y2) {
  GraphicsState& g = state();
  // Finite ends with a finite positive span: anything else would turn every transformed
  // point into infinity or NaN.
  const auto valid = [](float a, float b) {
    // The span needs its own test because it can overflow between finite ends: -3e38 to 3e38 is
    // 6e38, beyond the range of float.
    return std::isfinite(a) && std::isfinite(b) && b > a && std::isfinite(b - a);
  };
  const bool x_reset = unit_span_unless(valid, x1, x2);
  const bool y_reset = unit_span_unless(valid, y1, y2);
  g.userX1 = x1;
  g.userY1 = y1;
  g.userX2 = x2;
  g.userY2 = y2;
  g.userWidth = x2 - x1;
  g.userHeight = y2 - y1;
  // The size fields follow lasting units only, so temporary units change the mapping of points but
  // not these.
  if (g.temporaryUnits == 0) {
    g.sizeUserWidth = g.userWidth;
    g.sizeUserHeight = g.userHeight;
  }
  if (x_reset || y_reset) services::ErrorReport(services::status::kInvalidUnits, "IGrUnits");
}

int IGrDrawableInfo(int code) {
  const GraphicsState& g = state();
  switch (code) {
    case 1: return g.targetKind;
    case 2: return g.targetNumber;
    case 3: return g.targetDialog;
    case 4: return g.targetWidth;
    case 5: return g.targetHeight;
    default: return 0;
  }
}

// Returns the whole graphics state to its defaults. Option H leaves screen output off, P keeps the
// hardcopy device if there is one, and G also resets the chart defaults. The fields are written
// first, and only then are the target, the drivers and the hardcopy device brought into line with
// them, so a new setting belongs before the first dispatch.
void IGrStateReset(std::string_view options) {
  GraphicsState& g = state();
  TextState& t = text_state();
  DriverParameters& p = driver_parameters();
  const bool hardcopy_only = services::OptionLetterTest(options, 'H');
  const bool keep_requested = services::OptionLetterTest(options, 'P');
  const bool charts = services::OptionLetterTest(options, 'G');

  // Area, sizing and rotation.
  g.areaX1 = 0.0f;
  g.areaY1 = 0.0f;
  g.areaX2 = 1.0f;
  g.areaY2 = 1.0f;
  g.areaFractionWidth = 1.0f;
  g.areaFractionHeight = 1.0f;
  g.userWidth = 1.0f;
  g.userHeight = 1.0f;
  g.sizeUserWidth = 1.0f;
  g.sizeUserHeight = 1.0f;
  g.rotation = 0;

  // Text.
  TextSizeDefault(0.01333333f, 0.03333333f);
  t.strokeText = 0;
  t.windowsFamily = 1;
  t.textStyle = 0;
  t.spacingMode = 0;
  t.proportionRule = 0;
  t.ratioPercent = 0;
  t.faceName.fill_blank();
  t.characterSet = 0;
  t.slant = 0.0f;
  t.keepSubstitute = 0;
  t.justification = 1;
  t.numberJustification = 2;
  t.stacking = 0;
  t.textAngle = 0.0f;
  t.limitedTextSizes[1] = 1;
  t.limitedTextSizes[2] = 1;
  g.strokeTextFill = 0;

  // Colours, plot mode, pens.
  g.colourModel = g.colourNumbering;
  g.previousColour = ColourValue{0, 16777215, 16777215, PaletteDeviceIndex(0)};
  g.currentColour = ColourValue{223, 0, 0, PaletteDeviceIndex(223)};
  g.plotMode = 0;
  g.lineType = 0;
  g.penWidthScreen = 1;
  g.penWidthMetafile = 5;
  g.lineEnd = 0;
  g.lineJoin = 0;
  g.clearColour = 0;
  g.clearColourModel = 1;
  // The device colour count derived from the display's at start-up (2, 8, 16 or 256).
  g.defaultDeviceColourCount = g.colourClass;
  // Reduces the colour count to a palette size: 16 colours give 8, 200 give 16, exactly 256 give
  // paletteColours and more than 256 give 256.
  if (g.numberOfColours <= 2) {
    g.paletteSize = 2;
  } else if (g.numberOfColours <= 16) {
    g.paletteSize = 8;
  } else if (g.numberOfColours <= 256) {
    g.paletteSize = g.numberOfColours == 256 ? g.paletteColours : 16;
  } else {
    g.paletteSize = 256;
  }

  if (hardcopy_only) {
    g.screenOutput = 0;
  } else {
    g.screenOutput = 1;
    GrScreenDispatch(op::start_output);
  }

  // Runs after screenOutput is set, because GrTargetResize takes a different path with it on or
  // off. A bitmap, field or metafile target gives way to the window here.
  IGrSelect(kTargetWindow, current_window_number());

  if (g.screenOutput > 0) {
    g.deviceColourCount = g.defaultDeviceColourCount;
    g.outputColourCount = g.defaultDeviceColourCount;
    const bool rgb = g.colourModel == 2;
    // Both colours are copied first, so nothing IGrColourN does to the state can change the second
    // value. The current colour goes last and so is the one left in force.
    const ColourValue previous = g.previousColour;
    const ColourValue current = g.currentColour;
    IGrColourN(rgb ? previous.rgb : previous.colourNumber);
    IGrColourN(rgb ? current.rgb : current.colourNumber);
    // The fields above were assigned without telling the driver, so each setting is sent to it
    // now.
    for (const int operation : {op::plot_mode, op::line_type, op::pen_width, op::line_join,
                                op::line_end, op::select_font}) {
      GrScreenDispatch(operation);
    }
  }

  TextSizeUpdate();
  stroke_font_reset();

  // Any hardcopy job ends here; the hardcopy layer closes its device.
  if (detail::layer_state().target_seams.hardcopy_end != nullptr) detail::layer_state().target_seams.hardcopy_end();
  g.hardcopyOutput = 0;

  // Option P counts only if the hook exists and reports a device; otherwise the reset goes on as
  // if it had not been given.
  const bool keep = keep_requested && detail::layer_state().target_seams.hardcopy_device != nullptr &&
                    detail::layer_state().target_seams.hardcopy_device() != 0;
  if (keep) {
    if (detail::layer_state().target_seams.hardcopy_options != nullptr) detail::layer_state().target_seams.hardcopy_options(1);
    p.value = -998;
  } else {
    p.value = 0;
    g.penWidthHardcopy = 5;
  }
  // This call is made either way, while calls 1 and 3 are made only for a kept device, before and
  // after the switch. The driver value is set ahead of the switch and cleared right after it.
  if (detail::layer_state().target_seams.hardcopy_options != nullptr) detail::layer_state().target_seams.hardcopy_options(2);
  HardcopyDeviceSwitch(op::initialise);
  p.value = 0;
  if (keep && detail::layer_state().target_seams.hardcopy_options != nullptr) detail::layer_state().target_seams.hardcopy_options(3);

  // Goes through IGrUnits because the assignments at the top set the spans but not the ends of the
  // axes.
  IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);

  g.currentX = 0.0f;
  g.currentY = 0.0f;
  g.fillStyle = 0;
  g.fillDensity = 2;
  g.fillDirection = 3;
  g.fillOutline = 1;
  p.fillMarker = 0;

  if (charts && detail::layer_state().target_seams.ChartDefaults != nullptr) detail::layer_state().target_seams.ChartDefaults();
}

}  // namespace graphics

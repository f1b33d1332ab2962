#pragma once
// Hardcopy settings: the numbered plot options with their ranges and side effects, the rule
// that keeps the plot area and the margins consistent with the page, the paper sizes, the
// spool file names and the printer model selections. The records themselves are the window
// layer's (windows/hardcopy_settings.h).

#include <array>
#include <string_view>

#include "services/array1.h"
#include "services/fixed_text.h"
#include "windows/hardcopy_settings.h"

namespace hardcopy {

using Options = services::Array1<int, 110>;

// Driver flags.
inline constexpr int kPageDevice = 1;
inline constexpr int kPaperChoice = 2;
inline constexpr int kOffsetFromTop = 4;
inline constexpr int kPrintCommand = 8;
inline constexpr int kTextFlag16 = 16;

struct PaperSize {
  std::string_view name;
  int width = 0;   // points, short side first
  int height = 0;
};
inline constexpr int kPaperSizes = 22;
const std::array<PaperSize, kPaperSizes>& paper_sizes();  // entry n at [n - 1]

windows::HardcopySettingsState& settings();
windows::ImagePrintSettingsState& image_print();
Options& plot_options();

// Sets one plot option with its checks and side effects; anything out of range is ignored.
void IGrHardcopySet(int number, int value);
// A driver initialisation's first step: options 1-43 cleared, 38 = 1, 9-11 from the graphics
// layer's pen, 101-110 their defaults.
void HardcopyOptionsReset();
// Keeps options 1-4 and 34-37 consistent with the page (width and height in points, short
// side first): mode 1 margins from the plot size and offset, mode 2 the reverse. Only for a
// page device (flag 1).
void HardcopyPageLayout(Options& options, int page_width, int page_height, int mode, int flags);
// which 1 the plot options, 2 the image-print options: option 33 and that page size.
void PaperSizeSelect(int which, int paper);
// The page aspect from options 1 and 2 under the plot rotation.
void PageAspectUpdate();

// The start-up setters.
void HardcopyTempNames();
void RasterPrinterModelSet(int model);
void PlotterModelSet(int model);
void HpGl2DeviceSet(int device);
void ImagePrintDefaults(int device);
// Display names of device models: 1 raster printer, 2 plotter, 3 HP-GL/2 device, 4 the
// Windows printer, 6 blank; other codes blank.
void HardcopyDeviceName(int code, services::TextRef text);

// The temporary folder: TEMP, else TMP, else TMPDIR, else the system's, when it names a
// folder; with a trailing "/".
std::string temp_folder();

// Saving and restoring the options around the graphics reset (its steps 1-3).
void reset_options_step(int step);

}  // namespace hardcopy

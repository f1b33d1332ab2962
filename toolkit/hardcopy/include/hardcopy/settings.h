#pragma once
// Hardcopy settings: the numbered plot options with their ranges and side effects, the rule
// that keeps the plot area and the margins consistent with the page, the paper sizes, the
// spool file names and the printer model selections, with the records that hold them.

#include <array>
#include <string>
#include <string_view>

#include "services/array1.h"
#include "services/fixed_text.h"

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

struct HardcopySettingsState {
  int default_paper = 5;  // toolkit paper code (4-22)
  services::FixedText<260> output_file{};
  services::FixedText<100> once_name{};  // one-time output name of the printing dialogs
  int output_kind = 0;                   // 0 none
  int raster_model = 0;                  // as selected: 0 until a model is set
  int plotter_model = 0;
  int hpgl2_device = 0;
  int raster_model_in_use = 29;  // what 0 selects
  int plotter_model_in_use = 2;
  int hpgl2_device_in_use = 0;
  services::FixedText<260> spool_plot{};  // temporary spool files
  services::FixedText<260> spool_dump{};

  // The hardcopy layer's own fields: the selected device and what its driver wrote at its
  // initialisation (0 until one ran), the numbered plot options 1-110, the page in points
  // (short side first), the layout mode (1 plot size given, 2 margins given), the aspect of
  // the plot, the name a document writes to, its title and a print command.
  int selected_device = 10;
  int options_device = 0;
  int driver_flags = 0;
  services::Array1<int, 110> options{};
  int page_width = 0;
  int page_height = 0;
  int layout_mode = 0;
  float page_aspect = 0.0f;
  services::FixedText<260> current_output = services::FixedText<260>::blank();
  services::FixedText<200> title = services::FixedText<200>::blank();
  services::FixedText<260> print_command = services::FixedText<260>::blank();
  // The raster printer model's explicitly-chosen flags and what the model gives.
  int raster_chosen = 0;
  int plotter_chosen = 0;
  int hpgl2_chosen = 0;
  int raster_language = 0;
  int raster_planes = 0;
  int raster_colour_kind = 0;
  int raster_compression = 0;
  int raster_hpgl2 = 0;
  int raster_pins = 0;
  int raster_line_feed = 0;
  services::Array1<int, 4> raster_resolutions{};
  int raster_resolution_count = 0;
};

struct ImageSaveOptionsState {
  int jpeg_quality = 80;
  int dots_per_inch = 75;
};

struct ImagePrintSettingsState {
  int width_pt = 0;
  int height_pt = 0;
  int orientation = 1;  // 0 portrait, 1 landscape
  int flag1 = 0;
  int flag2 = 0;
  int device = 0;
  services::FixedText<260> dump_file{};
  // The image-print device's driver flags, options and page (points, short side first); the
  // printer's page as last queried, whether the query found it, and whether the next query
  // looks the default printer up again.
  int flags = 0;
  services::Array1<int, 110> options{};
  int page_width = 0;
  int page_height = 0;
  int printer_page_width = 0;
  int printer_page_height = 0;
  int printer_available = 0;
  int query_mode = 0;
};

HardcopySettingsState& settings();
ImagePrintSettingsState& image_print();
ImageSaveOptionsState& image_save_options();
Options& plot_options();
// Start-up values of all three records.
void hardcopy_settings_reset();

// Sets one plot option with its checks and side effects; anything out of range is ignored.
void IGrHardcopySet(int number, int value);
// Option 5 of a set of options: 0 or 1 is the orientation itself; 2 and 3 also put the plot
// size's shorter side across (2) or along (3), swapping options 1 and 2. Other values change
// nothing; returns whether the value was taken.
bool orientation_option_set(Options& options, int value);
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
// Codes 7 and 8 of HardcopyDeviceName are the editor's print set-ups' printers (blank while
// the hook is empty).
// Why: the editor, which fills the hook, lies above this layer.
using EditorDeviceNameHook = void (*)(int code, services::TextRef text);
EditorDeviceNameHook& editor_device_name_hook();

// The temporary folder: TEMP, else TMP, else TMPDIR, else the system's, when it names a
// folder; with a trailing "/".
std::string temp_folder();

// Saving and restoring the options around the graphics reset (its steps 1-3).
void reset_options_step(int step);

}  // namespace hardcopy

#pragma once
// The hardcopy layer's settings that start-up and shutdown set, with the routines they call.
// The records live here, below every layer that reads them; the hardcopy layer gives the
// routines their full bodies through hardcopy_hooks(). Without it installed they keep the
// settings the callers and the information routines read.

#include <optional>
#include <string_view>

#include "services/array1.h"
#include "services/fixed_text.h"

namespace windows {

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
HardcopySettingsState& HardcopySettings();

struct ImageSaveOptionsState {
  int jpeg_quality = 80;
  int dots_per_inch = 75;
};
ImageSaveOptionsState& ImageSaveOptions();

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
ImagePrintSettingsState& ImagePrintSettings();

// Start-up values of all three records.
void hardcopy_settings_reset();

// Starts a hardcopy document (an output name, a title), or "S" ends the open one and turns
// hardcopy output off.
void IGrHardcopy(std::optional<std::string_view> name = std::nullopt,
                 std::optional<std::string_view> title = std::nullopt);
// The two spool file names "kvq$$NN.plt" and "kvq$$NN.dmp" in the temporary folder.
void HardcopyTempNames();
void RasterPrinterModelSet(int model);  // 0: the default model 29
void PlotterModelSet(int model);        // 0: the default model 2
void HpGl2DeviceSet(int device);        // 0: derived from the raster printer model
void ImagePrintDefaults(int device);    // 0: printer page, landscape, 72-point margins

// The hardcopy layer's bodies of the routines above, filled when it installs itself; a
// routine whose entry is empty keeps its stand-in. device_name answers HardcopyDeviceName's
// codes other than the grid print sets.
struct HardcopyHooks {
  void (*hardcopy)(std::optional<std::string_view> name,
                   std::optional<std::string_view> title) = nullptr;
  void (*temp_names)() = nullptr;
  void (*raster_model_set)(int model) = nullptr;
  void (*plotter_model_set)(int model) = nullptr;
  void (*hpgl2_device_set)(int device) = nullptr;
  void (*image_print_defaults)(int device) = nullptr;
  void (*device_name)(int code, services::TextRef text) = nullptr;
};
HardcopyHooks& hardcopy_hooks();

}  // namespace windows

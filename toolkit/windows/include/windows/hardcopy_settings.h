#pragma once
// The hardcopy layer's settings that start-up and shutdown set, with the routines they call.
// The hardcopy layer builds on these records and gives the routines their full bodies; until
// then they keep the settings the callers and the information routines read.

#include <string_view>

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
};
ImagePrintSettingsState& ImagePrintSettings();

// Start-up values of all three records.
void hardcopy_settings_reset();

// "S": ends any hardcopy output in progress and turns hardcopy output off.
void IGrHardcopy(std::string_view option = {}, std::string_view title = {});
// The two spool file names in the folder of TEMP, else TMP, else /tmp: "kvq$$" and the first
// two-digit number from 00 to 99 whose file does not exist, ".plt" and ".dmp".
void HardcopyTempNames();
void RasterPrinterModelSet(int model);  // 0: the default model 29
void PlotterModelSet(int model);        // 0: the default model 2
void HpGl2DeviceSet(int device);        // 0: derived from the raster printer model
void ImagePrintDefaults(int device);    // 0: printer page, landscape, 72-point margins

}  // namespace windows

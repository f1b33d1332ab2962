// The hardcopy layer's gathered globals and their reset.

#include "state.h"

#include "hardcopy/file_drivers.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/hpgl.h"
#include "hardcopy/cgm.h"
#include "hardcopy/image_decode.h"
#include "hardcopy/install.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile.h"
#include "hardcopy/printer.h"
#include "hardcopy/raster.h"

namespace hardcopy {
namespace detail {
namespace {

// Builds the hardcopy layer's one state object and returns it to its starting values. layer_state
// creates it on first use from the driver table filled here by device number, and the accessors
// hand out references into it. Resets assign over the object instead of replacing it, so those
// references stay valid while their contents change.
HardcopyState fresh_state() {
  HardcopyState s;
  s.device_drivers[1] = HpGlDriver;
  s.device_drivers[2] = PostScriptDriver;
  s.device_drivers[3] = SvgDriver;
  s.device_drivers[4] = RasterPrinterDriver;
  s.device_drivers[6] = BitImageDriver;
  s.device_drivers[8] = DxfDriver;
  s.device_drivers[9] = CgmFileDriver;
  s.device_drivers[10] = PrinterDriver;
  s.device_drivers[11] = MetafileDriver;
  s.device_drivers[12] = HpGl2Driver;
  return s;
}

}  // namespace

HardcopyState& layer_state() {
  static HardcopyState state = fresh_state();
  return state;
}

}  // namespace detail

HardcopySettingsState& settings() { return detail::layer_state().settings; }
ImagePrintSettingsState& image_print() { return detail::layer_state().image_print; }
ImageSaveOptionsState& image_save_options() { return detail::layer_state().image_save; }

void hardcopy_settings_reset() {
  HardcopySettingsState& s = settings();
  // The assignment overwrites the text fields, so the blank fills must come after it.
  s = HardcopySettingsState{};
  s.output_file.fill_blank();
  s.once_name.fill_blank();
  s.spool_plot.fill_blank();
  s.spool_dump.fill_blank();
  image_save_options() = ImageSaveOptionsState{};
  image_print() = ImagePrintSettingsState{};
  image_print().dump_file.fill_blank();
}

void hardcopy_layer_reset() {
  // A document still open is ended first, so no print job outlives the reset.
  printer_driver_reset();
  raster_reset();
  cgm_driver_reset();
  metafile_driver_reset();
  memory_metafiles_reset();
  hpgl_driver_reset();
  codec_reset();
  // Comes after the drivers' own resets, which may still need the state held here, and before
  // hardcopy_settings_reset, whose blank fills it would otherwise overwrite.
  detail::layer_state() = detail::fresh_state();
  grid_print_options_reset();  // the sets' filled mark is the window layer's
  hardcopy_settings_reset();
}

}  // namespace hardcopy

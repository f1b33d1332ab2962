#include "hardcopy/install.h"

#include "graphics/driver.h"
#include "graphics/targets.h"
#include "hardcopy/documents.h"
#include "hardcopy/image_files.h"
#include "hardcopy/settings.h"
#include "windows/hardcopy_settings.h"

namespace hardcopy {

void HardcopyInstall() {
  windows::HardcopyHooks& h = windows::hardcopy_hooks();
  h.hardcopy = [](std::optional<std::string_view> name, std::optional<std::string_view> title) {
    IGrHardcopy(name, title);
  };
  h.temp_names = HardcopyTempNames;
  h.raster_model_set = RasterPrinterModelSet;
  h.plotter_model_set = PlotterModelSet;
  h.hpgl2_device_set = HpGl2DeviceSet;
  h.image_print_defaults = ImagePrintDefaults;
  h.device_name = HardcopyDeviceName;
  graphics::driver_seams().hardcopy_device_switch = HardcopyDeviceSwitch;
  graphics::TargetSeams& t = graphics::target_seams();
  t.hardcopy_device = [] { return settings().options_device; };
  t.hardcopy_options = reset_options_step;
  t.hardcopy_option = [](int number) { return number >= 1 && number <= 110 ? plot_options()[number] : 0; };
  t.hardcopy_set_option = IGrHardcopySet;
  t.page_aspect_update = PageAspectUpdate;
  image_files_install();
}

}  // namespace hardcopy

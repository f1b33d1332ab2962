#include "hardcopy/install.h"

#include "graphics/driver.h"
#include "graphics/targets.h"
#include "hardcopy/cgm.h"
#include "hardcopy/documents.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/image_files.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/settings.h"

namespace hardcopy {

void HardcopyInstall() {
  graphics::driver_seams().hardcopy_device_switch = HardcopyDeviceSwitch;
  graphics::driver_seams().image_file_draw = ImageFileDraw;
  graphics::driver_seams().cgm_recorder = CgmRecorder;
  graphics::TargetSeams& t = graphics::target_seams();
  t.hardcopy_end = [] { IGrHardcopy("S"); };
  t.hardcopy_device = [] { return settings().options_device; };
  t.hardcopy_options = reset_options_step;
  t.hardcopy_option = [](int number) { return number >= 1 && number <= 110 ? plot_options()[number] : 0; };
  t.hardcopy_set_option = IGrHardcopySet;
  t.hardcopy_driver_flags = [] { return settings().driver_flags; };
  t.page_aspect_update = PageAspectUpdate;
  image_files_install();
  memory_metafiles_install();
}

}  // namespace hardcopy

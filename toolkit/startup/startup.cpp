// Toolkit start-up and shutdown.

#include "toolkit/startup.h"

#include "dialogs/combined.h"
#include "editor/window.h"
#include "graphics/charts.h"
#include "graphics/drawables.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid/install.h"
#include "hardcopy/documents.h"
#include "hardcopy/install.h"
#include "hardcopy/settings.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "windows/event_queue.h"
#include "windows/resources.h"
#include "windows/startup.h"
#include "windows/system_info.h"

namespace toolkit {
namespace {

// Each layer fills the slots through which the layers below it call it at run time.
void layers_link() {
  graphics::GraphicsInstall();
  graphics::ChartsInstall();
  dialogs::DialogsInstall();
  grid::GridInstall();
  editor::EditorInstall();
  hardcopy::HardcopyInstall();
}

}  // namespace

// Writes name just for the items listed. For another item, or for item 9 while no user font is
// set, name keeps what the caller passed in, so a caller that wants a blank there must blank it
// first.
void toolkit_file_name(int item, std::string& name) {
  switch (item) {
    case 1:
      name = hardcopy::image_print().dump_file.trimmed();
      return;
    case 2:
      name = hardcopy::settings().output_file.trimmed();
      return;
    case 3:
      name = graphics::state().strokeFontName.trimmed();
      return;
    case 5:
      name = windows::toolkit_folders().charsets.trimmed();
      return;
    case 7:
      name = windows::toolkit_folders().toolkit.trimmed();
      return;
    case 9:
      if (graphics::state().userFontSet) name = graphics::state().userFontFile.trimmed();
      return;
    default:
      return;
  }
}

void ToolkitStartUp(std::optional<int> /*unused*/) {
  if (!windows::ToolkitStartedSet()) return;
  // Comes before the resets and loads below, so that a step calling up into a higher layer finds
  // its slot filled.
  layers_link();

  graphics::graphics_state_reset();
  int width_mm = 0;
  int height_mm = 0;
  int colours = 0;
  int colour_class = 0;
  // The four measurements are dropped here; the call is made for the state it loads. It also
  // zeroes the error fields, so an error mode set any earlier would be lost.
  windows::SystemInterfacesLoad(width_mm, height_mm, colours, colour_class);

  windows::ToolkitFolderInit();

  // Error state: SystemInterfacesLoad set every field to 0.
  services::ErrorModeSet(0);

  // These values go in after graphics_state_reset, which would otherwise overwrite them.
  graphics::GraphicsState& g = graphics::state();
  g.screenOutput = 0;
  g.hardcopyOutput = 0;
  g.targetNumber = 0;
  g.aspectRatio = 1.32f;
  g.colourNumbering = 1;
  hardcopy::hardcopy_settings_reset();
  hardcopy::image_save_options() = hardcopy::ImageSaveOptionsState{80, 75};

  windows::event_queue_reset();

  graphics::drawable_tables_startup();

  // paper goes in holding the default from hardcopy_settings_reset, so a lookup that leaves it
  // alone stores that same default back.
  int paper = hardcopy::settings().default_paper;
  windows::OsInformationLookup(101, paper);
  hardcopy::settings().default_paper = paper;

  windows::DialogPlacementDefaultSet(20, 20);
  windows::BeepEnableSet(1);

  // The resource files the build embedded: menus, toolbars, dialog templates, ...
  (void)windows::resources_load_embedded();

  windows::CharsetFolderInit();
  // While these two stay blank, toolkit_file_name gives an empty name for items 2 and 1.
  hardcopy::settings().output_file.fill_blank();
  hardcopy::image_print().dump_file.fill_blank();
  g.strokeFontName.assign("standard.chr");

  hardcopy::HardcopyTempNames();

  services::FixedText<1> debug{};
  services::IOsVariable("HALVDEBUG", debug);
  // The mode is the character's distance from '0': "2" gives 50 - 48 = 2. It replaces the 0 set
  // earlier.
  services::ErrorModeSet(debug[0] - '0');

  // Drops any error number the steps above left, so that it isn't taken for one from the
  // application's own calls.
  services::ErrorNumberSet(0);
  services::OsCommandLineKeep();
  // Works on the folder CharsetFolderInit set, so it has to follow that call.
  windows::CharsetFolderSeparatorAppend();

  hardcopy::RasterPrinterModelSet(0);
  hardcopy::PlotterModelSet(0);
  hardcopy::HpGl2DeviceSet(0);
  hardcopy::ImagePrintDefaults(0);

  windows::WindowLayerHooksInstall();
  // The services layer lies below this one and reaches the function through this slot.
  services::service_hooks().toolkit_file_name = toolkit_file_name;
}

void WindowShutdown() {
  // Output is closed first, while the drawing tables and windows still exist; the windows go last.
  hardcopy::IGrHardcopy("S");
  // Every memory bitmap and metafile goes with the graphics layer's tables; dialog pictures
  // go with the dialog layer's own shutdown.
  graphics::drawable_tables_shutdown();
  windows::WindowLayerShutdown();
}

}  // namespace toolkit

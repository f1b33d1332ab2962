// Hardcopy settings as start-up and shutdown leave them.

#include "windows/hardcopy_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include "services/environment.h"
#include "services/held_files.h"
#include "services/text_helpers.h"
#include "state.h"

namespace windows {
namespace {

// Anything stat can reach counts as existing, a directory included.
bool file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A spool name whose file a run that ended left behind is free again.
bool name_abandoned(const std::string& path) {
  // A negative descriptor means the file could not be claimed and the name is still in use. The
  // descriptor itself is not needed beyond this test.
  const int fd = services::claim_abandoned_file(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The folder of the temporary files: TEMP, else TMP, else /tmp.
std::string temp_folder() {
  // A variable that is missing or blank passes the choice on to the next one.
  for (const char* name : {"TEMP", "TMP"}) {
    services::FixedText<260> value{};
    int status = 0;
    services::OsEnvironmentVariable(status, name, value);
    if (status == 0 && !value.is_blank()) return std::string(value.trimmed());
  }
  return "/tmp";
}

// Tries the numbers 00 to 99 and stores the first free name. With folder /tmp, extension .plt and
// number 7 the path is /tmp/kvq$$07.plt. If all hundred are taken, the result stays blank, so
// callers must allow for that.
void spool_name(const std::string& folder, std::string_view extension, services::TextRef out) {
  std::string base = folder;
  if (base.empty() || base.back() != '/') base += '/';
  out.fill_blank();
  for (int n = 0; n <= 99; ++n) {
    // The two characters have no closing zero, which is why the string below is built with an
    // explicit length of 2.
    const char digits[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    const std::string path = base + "kvq$$" + std::string(digits, 2) + std::string(extension);
    // All the numbers have two digits, so every path has the same length, and if one does not fit
    // the others will not either.
    if (path.size() > out.size()) return;  // no name fits: left blank
    // The claim is tried only on a file that exists; a name with no file is taken directly.
    if (!file_exists(path) || name_abandoned(path)) {
      out.assign(path);
      return;
    }
  }
}

// Page sizes in points by the toolkit's paper code: A4 and letter are the ones a printer
// reports by default here.
void page_points(int paper, int& width, int& height) {
  if (paper == 9) {
    width = 612;
    height = 792;
  } else {
    width = 595;
    height = 842;
  }
}

}  // namespace

HardcopySettingsState& HardcopySettings() { return detail::layer_state().hardcopy; }
ImageSaveOptionsState& ImageSaveOptions() { return detail::layer_state().image_save; }
ImagePrintSettingsState& ImagePrintSettings() { return detail::layer_state().image_print; }

// The file names are blanked after each state is replaced, since the replacement would overwrite
// them. The hooks are not part of these states and remain.
void hardcopy_settings_reset() {
  HardcopySettings() = HardcopySettingsState{};
  HardcopySettings().output_file.fill_blank();
  HardcopySettings().once_name.fill_blank();
  HardcopySettings().spool_plot.fill_blank();
  HardcopySettings().spool_dump.fill_blank();
  ImageSaveOptions() = ImageSaveOptionsState{};
  ImagePrintSettings() = ImagePrintSettingsState{};
  ImagePrintSettings().dump_file.fill_blank();
}

HardcopyHooks& hardcopy_hooks() { return detail::layer_state().links_above.hardcopy; }

void IGrHardcopy(std::optional<std::string_view> name, std::optional<std::string_view> title) {
  if (hardcopy_hooks().hardcopy != nullptr) {
    hardcopy_hooks().hardcopy(name, title);
    return;
  }
  // No hardcopy output runs before the hardcopy layer exists; "S" leaves output off.
  if (name.has_value() && services::OptionLetterTest(*name, 'S')) HardcopySettings().output_kind = 0;
}

// The two names are searched for separately, so their numbers can differ, for example 00 for the
// plot file and 03 for the dump file.
void HardcopyTempNames() {
  if (hardcopy_hooks().temp_names != nullptr) {
    hardcopy_hooks().temp_names();
    return;
  }
  const std::string folder = temp_folder();
  spool_name(folder, ".plt", HardcopySettings().spool_plot);
  spool_name(folder, ".dmp", HardcopySettings().spool_dump);
}

// The model is kept as asked, 0 included, while the in-use field holds the one that applies: 0
// becomes 29. PlotterModelSet works the same way with 2.
void RasterPrinterModelSet(int model) {
  if (hardcopy_hooks().raster_model_set != nullptr) {
    hardcopy_hooks().raster_model_set(model);
    return;
  }
  HardcopySettings().raster_model = model;
  HardcopySettings().raster_model_in_use = model == 0 ? 29 : model;
}

void PlotterModelSet(int model) {
  if (hardcopy_hooks().plotter_model_set != nullptr) {
    hardcopy_hooks().plotter_model_set(model);
    return;
  }
  HardcopySettings().plotter_model = model;
  HardcopySettings().plotter_model_in_use = model == 0 ? 2 : model;
}

// Device 0 copies the raster model in use at this moment, so RasterPrinterModelSet has to run
// first; a later change of raster model is not followed. With both left at 0 the result is 29.
void HpGl2DeviceSet(int device) {
  if (hardcopy_hooks().hpgl2_device_set != nullptr) {
    hardcopy_hooks().hpgl2_device_set(device);
    return;
  }
  HardcopySettings().hpgl2_device = device;
  HardcopySettings().hpgl2_device_in_use = device == 0 ? HardcopySettings().raster_model_in_use : device;
}

// Width and height are swapped for landscape and lose a margin of 72 points on each side. A page
// of 595 by 842 gives a width of 842 - 144 = 698 and a height of 595 - 144 = 451.
void ImagePrintDefaults(int device) {
  if (hardcopy_hooks().image_print_defaults != nullptr) {
    hardcopy_hooks().image_print_defaults(device);
    return;
  }
  ImagePrintSettings().device = device;
  int width = 0;
  int height = 0;
  page_points(HardcopySettings().default_paper, width, height);
  constexpr int kMargin = 72;
  // Landscape: the long side across.
  ImagePrintSettings().orientation = 1;
  ImagePrintSettings().width_pt = height - 2 * kMargin;
  ImagePrintSettings().height_pt = width - 2 * kMargin;
  ImagePrintSettings().dump_file.assign(device == 0 ? "halvdump.prn" : "halvdump.ps");
}

}  // namespace windows

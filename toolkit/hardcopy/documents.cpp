// Hardcopy documents and the device switch.

#include "hardcopy/documents.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

#include "graphics/colour_match.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/transforms.h"
#include "hardcopy/output_files.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/text_helpers.h"
#include "state.h"

namespace hardcopy {
namespace {

void routine_name(std::string_view name) { graphics::state().routineName.assign(name); }

std::vector<std::string> command_words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    std::string word;
    if (text[i] == '"') {
      const std::size_t end = text.find('"', i + 1);
      word = std::string(text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else {
      const std::size_t end = text.find(' ', i);
      word = std::string(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? text.size() : end;
    }
    words.push_back(std::move(word));
  }
  return words;
}

// The document's end: the page and the document ended, hardcopy output off.
void end_output() {
  graphics::driver_parameters().value = 0;
  graphics::GrHardcopyDispatch(graphics::op::end_page);
  graphics::GrHardcopyDispatch(graphics::op::end_document);
  graphics::state().hardcopyOutput = 0;
}

// No driver's gradient step is what the device before it left: the driver of the new device or
// document publishes its own.
void dot_scale_clear() {
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.dotScaleX = 0.0f;
  p.dotScaleY = 0.0f;
}

void run_print_command() {
  HardcopySettingsState& s = settings();
  if (s.print_command.is_blank()) return;
  const std::string command(s.print_command.trimmed());
  const std::string file(s.spool_plot.trimmed());
  PrintCommandRun(command, file);
  if (!file.empty()) ::unlink(file.c_str());
  s.print_command.fill_blank();
}

}  // namespace

std::array<graphics::DriverRoutine, 13>& device_drivers() { return detail::layer_state().device_drivers; }

void HardcopyDeviceSwitch(int& operation) {
  const int device = settings().selected_device;
  if (device < 1 || device > 12) return;
  const graphics::DriverRoutine driver = device_drivers()[static_cast<std::size_t>(device)];
  if (driver != nullptr) driver(operation);
}

// Through the graphics layer's entry to the switch, so that whatever stands in for the switch
// sees it.
void driver_operation(int operation) { graphics::HardcopyDeviceSwitch(operation); }

void IGrHardcopyDevice(int mode, int device) {
  if (mode != 1) return;
  settings().selected_device = device;
  dot_scale_clear();
  driver_operation(graphics::op::initialise);
}

void IGrHardcopy(std::optional<std::string_view> name, std::optional<std::string_view> title) {
  HardcopySettingsState& s = settings();
  graphics::GraphicsState& g = graphics::state();
  graphics::DriverParameters& p = graphics::driver_parameters();
  routine_name("IGrHardcopy");
  end_output();
  if (name.has_value() && name->size() == 1 && (*name == "S" || *name == "s")) {
    run_print_command();
    return;
  }

  // 1. A driver for the selected device?
  p.value = 0;
  driver_operation(graphics::op::report_device);
  if (p.value == 0) return;
  // 2-3. The output name, or the spool file when it is a print command.
  s.current_output = s.output_file;
  if (name.has_value() && !services::is_blank(*name)) s.current_output.assign(*name);
  if ((s.driver_flags & kPrintCommand) != 0 && s.current_output.view().find(" @ ") != std::string_view::npos) {
    s.print_command = s.current_output;
    s.current_output = s.spool_plot;
  }
  // 4. The title.
  if (title.has_value()) {
    s.title.assign(*title);
    p.ix[1] = 1;
  } else {
    p.ix[1] = 0;
  }
  // 5. The page is the device while the screen is off.
  const Options& o = plot_options();
  if (g.screenOutput <= 0) {
    g.deviceWidth = o[1];
    g.deviceHeight = o[2];
    g.deviceMaxX = static_cast<float>(o[1]) - 0.01f;
    g.deviceMaxY = static_cast<float>(o[2]) - 0.01f;
  }
  // 6. Open the output. Each document starts from a clean output state, not only those whose
  // driver opens a file now: a JPEG document opens none until its page is written, and a
  // failure left by the document before would skip its pages without a word.
  output_state() = 0;
  g.hardcopyOutput = 1;
  p.value = 1;
  dot_scale_clear();
  graphics::GrHardcopyDispatch(graphics::op::start_output);
  if (g.hardcopyOutput <= 0) return;
  // 7-8. The area on the page, the driver's colours, the aspect. With the screen off the page
  // is the device: charts and fills choose their line types and mixtures by its colours.
  if (g.screenOutput <= 0) {
    graphics::IGrArea(g.areaX1, g.areaY1, g.areaX2, g.areaY2);
    g.deviceColourCount = g.hardcopyColourCount;
    g.outputColourCount = g.hardcopyColourCount;
    g.paletteSize = g.hardcopyPaletteSize;
  }
  PageAspectUpdate();
  graphics::GrAspectUpdate();
  // Colours set by their value while nothing needed their palette numbers (a true-colour
  // screen) take the nearest entry now, as a change of numbering gives them: the palette
  // drivers draw by number.
  for (graphics::ColourValue* c : {&g.currentColour, &g.previousColour}) {
    if (c->colourNumber == -1) graphics::PaletteNearest(c->rgb, c->colourNumber);
  }
  // 9. The driver starts with the current drawing state.
  for (const int operation : {graphics::op::pen_width, graphics::op::line_type, graphics::op::line_join,
                              graphics::op::line_end, graphics::op::clip_rectangle,
                              graphics::op::select_font, graphics::op::set_colour}) {
    graphics::GrHardcopyDispatch(operation);
  }
}

void IGrEndPage(std::string_view letters) {
  const bool keep = services::OptionLetterTest(letters, 'P');
  routine_name("IGrEndPage");
  graphics::driver_parameters().value = 1;
  graphics::GrHardcopyDispatch(graphics::op::end_page);
  if (keep) return;
  graphics::GraphicsState& g = graphics::state();
  const bool partial = g.pixelViewX1 > 0 || g.pixelViewY1 > 0 || g.pixelViewX2 < g.deviceWidth - 1 ||
                       g.pixelViewY2 < g.deviceHeight - 1;
  if (partial) {
    graphics::GrViewportSet(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrAreaErase();
    graphics::GrViewportSet(g.areaX1, g.areaY1, g.areaX2, g.areaY2);
  } else {
    graphics::IGrAreaErase();
  }
}

void PrintCommandRun(std::string_view command, std::string_view file) {
  std::vector<std::string> argv = command_words(command);
  for (std::string& word : argv) {
    if (word == "@") word = std::string(file);
  }
  int status = 0;
  int exit_code = 0;
  int os_code = 0;
  if (argv.empty() || services::service_hooks().run_program == nullptr) {
    status = 13;
    os_code = ENOENT;
  } else {
    status = services::service_hooks().run_program(argv, exit_code, os_code);
  }
  if (status == 0) return;
  if (status == 13) services::error_detail_set(os_code, 2);
  services::ErrorReport(status, graphics::state().routineName.trimmed());
}

}  // namespace hardcopy

#pragma once
// The hardcopy layer's writable globals, gathered in one struct. Internal to toolkit/hardcopy;
// other folders reach them only through the routines.

#include <array>
#include <string>
#include <string_view>

#include "graphics/driver.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "services/fixed_text.h"

namespace hardcopy::detail {

inline constexpr int kWhite = 0xffffff;

// The pen the printer driver last made.
struct PenKey {
  int colour = -1, type = -1, width = -1, end = -1, join = -1;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};

// The printer driver's job, page and pen.
struct PrinterDriverState {
  platform::PrintJob job = platform::PrintJob::none;
  bool open = false;
  bool page_pending = false;
  bool first_page_fresh = false;  // the job's first page is there and not yet counted
  int page = 0;
  int dpi_x = 600, dpi_y = 600;
  int origin_x = 0, origin_y = 0;  // the plot's top-left corner on the page, pixels
  int device_width = 0, device_height = 0;
  double scale_x = 1.0, scale_y = 1.0;
  int colour = 0, previous = kWhite;
  int saved_colour = 0, saved_previous = kWhite;
  platform::TextFont font;
  bool font_valid = false;
  int cell_height = 0, ascent = 0;
  PenKey pen_made;
  int pen_width = 1;
  int line_type = 0;
  int line_end = 0, line_join = 0;
  int header = 0, footer = 0;
  TwipsRect rect;
  std::string output, title;
  int query_error = 0;
  int colours = 256;
};

// What the graphics reset keeps across the driver's initialisation.
struct KeptOptions {
  Options options{};
  services::FixedText<260> output = services::FixedText<260>::blank();
};

// The device option dialog's own state: the bit-image format its lists were built for (0 none
// yet), the quality field's state (-1 not set yet) and the size Scale takes as 100 %.
struct DeviceOptionsState {
  int bit_image_format = 0;
  int quality_state = -1;
  int scale_width = 0;
  int scale_height = 0;
};

struct HardcopyState {
  // The settings start-up sets: hardcopy output, image saving and image printing.
  HardcopySettingsState settings;
  ImageSaveOptionsState image_save;
  ImagePrintSettingsState image_print;
  KeptOptions kept;
  DeviceOptionsState device_options;
  // The device switch's drivers by device number (10 the printer).
  std::array<graphics::DriverRoutine, 13> device_drivers{};
  PrinterDriverState printer_driver;
  PrinterSelectionState printer_selection;
  PrinterSetupState printer_setup;
  bool page_setup_template_hidden = false;
  int printer_colours = 256;
  HeaderFooterState header_footer;
  // ImagePrintOptionSet's last layout mode (0 none yet).
  int image_layout_mode = 0;
  // The grid's two print sets; whether they were taken from the default printer is the window
  // layer's mark (windows::grid_print_settings_filled), which its start clears.
  std::array<GridPrintSettings, kGridPrintSets> grid_print_sets{};
  // Output files: the state of the last open, the units in use and the printer instruction.
  int output_state = 0;
  std::array<int, 3> output_units{-1, -1, -1};
  services::FixedText<50> instruction = services::FixedText<50>::blank();
};

// The extension of a name replaced: after the last "." that follows the last "/", else
// appended; the rest of the field blank. A blank name stays blank.
void extension_set(services::TextRef name, std::string_view extension);
// The extension of bit-image format value 0-5 (PCX, BMP, BMP RLE, PNG, JPEG, transparent PNG).
[[nodiscard]] std::string_view bit_image_extension(int format);

// Made on first use, so no other file's initialisation can reach it before it exists.
HardcopyState& layer_state();

}  // namespace hardcopy::detail

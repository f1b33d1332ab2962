/*
 * Changes the image-print options and shows the dialogs that edit them. WPrintImageOptions picks
 * the dialog by device, and the outcome travels in the shared windows::ModalAnswer, where 1 is OK;
 * a file name is handed back only then. Single options go through ImagePrintOptionSet, which
 * checks ranges and redoes the page layout where needed, and ImageDumpOptionsDialog stores its
 * changed fields through it too. The dialog title is passed in the shared once_name, set before a
 * dialog runs and blanked afterwards.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/eps_dialog.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "hardcopy/image_print.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"
#include "state.h"

namespace hardcopy {

namespace {

namespace st = services::status;

// The layout mode ImagePrintOptionSet used last (0 none yet).
int& image_layout_mode() { return detail::layer_state().image_layout_mode; }

// Remembers the mode as well as laying out the page, so that a later change of orientation can
// repeat the same kind of layout.
void image_layout(int mode) {
  ImagePrintSettingsState& ip = image_print();
  image_layout_mode() = mode;
  HardcopyPageLayout(ip.options, ip.page_width, ip.page_height, mode, ip.flags);
}

// Gives a blank-padded name the extension: in place of the text from the last "." that comes
// after the last "/", else after its last non-blank character.
void name_extension(services::FixedText<260>& name, std::string_view extension) {
  std::string text(name.trimmed());
  const std::size_t slash = text.find_last_of('/');
  const std::size_t dot = text.find_last_of('.');
  // A dot inside a directory name does not count: with ".eps", "plot.ps" becomes "plot.eps", but
  // "out.v2/plot" becomes "out.v2/plot.eps".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) text.resize(dot);
  text.append(extension);
  name.assign(text);
}

// The caller's units, else the locale's: inches (1) for the U.S. measurement system, else
// millimetres (3).
int units_of(std::optional<int> units) {
  // A value outside 0 to 3 is treated as if none had been given.
  if (units && *units >= 0 && *units <= 3) return *units;
  int locale = 3;
  windows::OsInformationLookup(24, locale);
  return locale == 1 ? 1 : 3;
}

// The EPS options on a block of the image-print values; OK takes them back.
void eps_options(int units, services::FixedText<260>& working) {
  ImagePrintSettingsState& ip = image_print();
  // The dialog edits this separate block, so any answer but OK leaves the width, height and
  // orientation in use untouched.
  ImagePrintSettingsState block;
  block.width_pt = ip.options[1];
  block.height_pt = ip.options[2];
  block.orientation = ip.options[5];
  block.dump_file = working;
  int answer = 0;
  ImagePrintEpsDialog(block, -1, units, 0, answer, working.ref());
  // Whatever the dialog answers is reduced to 1 or 2, the values the caller tells apart.
  windows::ModalAnswer() = answer == 1 ? 1 : 2;
  if (answer != 1) return;
  ip.options[1] = block.width_pt;
  ip.options[2] = block.height_pt;
  ip.options[5] = block.orientation;
  working = block.dump_file;
}

// The printer's page set-up on the image-print options (margins, orientation, copies, paper);
// lengths go to it in thousandths of an inch or hundredths of a millimetre. The printer's
// colour count is not used.
void printer_options(int units) {
  ImagePrintSettingsState& ip = image_print();
  Options& o = ip.options;
  // Options hold points, 72 to the inch; units 0 and 1 select thousandths of an inch, 2 and 3
  // hundredths of a millimetre.
  const float factor = units <= 1 ? 1000.0f / 72.0f : 2540.0f / 72.0f;
  std::array<int, 4> m{};
  // The fraction is cut off here, and the half added on the way back makes up for it: in inches a
  // margin of 10 goes out as 138, and 138 / 13.89 + 0.5 = 10.4 returns as 10.
  for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<float>(o[34 + i]) * factor);
  int paperWidth = 0;
  int paperHeight = 0;
  int orientation = o[5];
  int copies = o[38];
  int colours = printer_colours();
  int answer = 2;
  PrinterPageSetup(m[0], m[1], m[2], m[3], paperWidth, paperHeight, orientation, copies, units, colours, answer);
  // Nothing has been written to the options yet, so leaving here keeps them all, and this function
  // leaves ModalAnswer as the caller set it.
  if (answer != 1) return;
  for (int i = 0; i < 4; ++i) o[34 + i] = static_cast<int>(static_cast<float>(m[static_cast<std::size_t>(i)]) / factor + 0.5f);
  o[5] = orientation;
  HardcopyPageLayout(o, ip.page_width, ip.page_height, 2, ip.flags);
  o[38] = copies;
  const int w = static_cast<int>(static_cast<float>(paperWidth) / factor + 0.5f);
  const int h = static_cast<int>(static_cast<float>(paperHeight) / factor + 0.5f);
  // The shorter side is kept as the width whichever way round the paper is reported; orientation
  // is held apart in option 5. Paper of 11000 by 8500 thousandths is stored as 612 by 792 points.
  ip.page_width = std::min(w, h);
  ip.page_height = std::max(w, h);
  ip.printer_page_width = ip.page_width;
  ip.printer_page_height = ip.page_height;
  windows::ModalAnswer() = 1;
}

// Fields of the image-dump dialogs: 1000 + option.
constexpr int kField = 1000;

// Dialogs need not hold every field, so each one is tested in the current dialog before it is
// filled or read.
bool field_exists(int field) {
  return dialogs::dialog_field(dialogs::current_dialog_window(), field) != platform::Handle::none;
}

// Options count from 0 and menu items from 1: option 7 at 2 selects item 3, "Monotone/invert".
void put_list(int field, std::span<const std::string_view> items, int value) {
  dialogs::WDialogPutMenu(field, items, static_cast<int>(items.size()), value + 1);
}

// The position in these lists is the option's value, so reordering the texts would change what a
// choice means.
constexpr std::array<std::string_view, 4> kResetItems = {"No", "At end", "At start", "Start+end"};
constexpr std::array<std::string_view, 4> kDumpItems = {"Monotone", "Greyscale", "Monotone/invert", "Greyscale/invert"};
constexpr std::array<std::string_view, 3> kColourItems = {"Original Colours", "Monochrome", "Colour, swop b/w"};

}  // namespace

// A value that fails its range test is dropped without an error, and so is an option number with
// no case here. Options 1 to 4 lay the page out with mode 1, the paper and the margins with mode
// 2.
void ImagePrintOptionSet(int n, int value) {
  ImagePrintSettingsState& ip = image_print();
  const HardcopySettingsState& s = settings();
  Options& o = ip.options;
  switch (n) {
    case 1: case 2: case 3: case 4:
      o[n] = value;
      image_layout(1);
      return;
    case 5: {
      if (!orientation_option_set(o, value)) return;
      // Mode 0 means that no layout has been made through here yet, so there is none to repeat.
      if (image_layout_mode() != 0) image_layout(image_layout_mode());
      return;
    }
    case 6:
      if (value >= 0 && value <= 2) o[6] = value;
      return;
    case 7:
      if (value >= 0 && value <= 3) o[7] = value;
      return;
    case 8: case 38:
      o[38] = std::max(value, 1);
      return;
    case 13:
      // 0 stands for "Auto" in the dialog; 1 and up index the table of raster resolutions.
      if (value >= 0 && value <= s.raster_resolution_count) o[13] = value;
      return;
    case 19: case 20: case 41:
      o[n] = value;
      return;
    case 22:
      o[22] = value;
      // Keeps the stored PostScript name in step with the format, "plot.ps" becoming "plot.eps". A
      // blank name is passed over, as it would otherwise turn into a bare extension.
      if (ip.device == 2 && !ip.dump_file.is_blank()) name_extension(ip.dump_file, value != 0 ? ".eps" : ".ps");
      return;
    case 24:
      if (value >= 0 && value <= s.raster_compression) o[24] = value;
      return;
    case 33:
      // Choosing the paper already in use returns early, which spares a new layout.
      if ((ip.flags & kPaperChoice) == 0 || value < 1 || value > kPaperSizes || value == o[33]) return;
      PaperSizeSelect(2, value);
      image_layout(2);
      return;
    case 34: case 35: case 36: case 37:
      o[n] = value;
      image_layout(2);
      return;
    case 42:
      if (value == 0 || value == 2 || value == 3) o[42] = value;
      return;
    case 43:
      if (value == 0 || value == 2) o[43] = value;
      return;
    default:
      return;
  }
}

void WPrintImageOptions(std::optional<int> units, std::optional<services::TextRef> fileName,
                        std::optional<std::string_view> title) {
  ImagePrintSettingsState& ip = image_print();
  const int unit = units_of(units);
  // The dialogs work on this copy of the name, which is written back only after OK.
  services::FixedText<260> working = services::FixedText<260>::blank();
  working.assign(fileName ? fileName->view() : ip.dump_file.view());
  settings().once_name.assign(title ? *title : std::string_view{});
  int frozen = 0;
  windows::ModalFreeze(1, -1, frozen);
  if (frozen != 0) services::ErrorReport(frozen, "WPrintImageOptions");
  // Every way that shows no dialog answers Cancel: an earlier OK must not make the caller print.
  windows::ModalAnswer() = 2;
  if (ip.device == 10) {
    if (ip.printer_available == 0) services::ErrorReport(st::kPrinterNotAvailable, "WPrintImageOptions");
    else printer_options(unit);
  } else if (ip.device == 2 && ip.options[22] != 0) {
    eps_options(unit, working);
  } else if (ip.device == 2) {
    PostScriptSetUp(ip.options, 2, working, unit, 3, "WPrintImageOptions");
  } else if (ip.device == 4) {
    PlotterPrinterPageSetupDialog(unit, working.ref(), 4, ip.options, 1, 0);
  }
  if (windows::ModalAnswer() == 1) {
    // With a caller's text the new name goes there and is not stored as the default dump file.
    if (fileName) fileName->assign(working.view());
    else ip.dump_file = working;
  }
  settings().once_name.assign(std::string_view{});
  // Pairs with the freeze above; every path through the function reaches it, so an early return
  // added in between would skip it.
  windows::ModalFreeze(0, -1, frozen);
}

void ImageDumpOptionsDialog(int dialog) {
  const int previous = dialogs::dialog_state().CurrentDialogId;
  dialogs::WDialogLoad(dialog);
  // If the dialog did not become current, the calls below would act on some other dialog's fields,
  // so the earlier one is selected again and nothing is shown.
  if (dialogs::dialog_state().CurrentDialogId != dialog) {
    if (previous != 0) dialogs::WDialogSelect(previous);
    return;
  }
  if (!settings().once_name.is_blank()) dialogs::WDialogTitle(settings().once_name.trimmed());
  ImagePrintSettingsState& ip = image_print();
  const HardcopySettingsState& s = settings();
  const Options& o = ip.options;
  // Decides whether field 19 is a four-way list or a check box; filling and reading back must use
  // the same test.
  const bool resetList = s.raster_language >= 7;
  if (field_exists(kField + 6)) put_list(kField + 6, kColourItems, o[6]);
  if (field_exists(kField + 7)) put_list(kField + 7, kDumpItems, o[7]);
  if (field_exists(kField + 8)) dialogs::WDialogPutInteger(kField + 8, o[8]);
  if (field_exists(kField + 13)) {
    std::vector<std::string> texts{"Auto"};
    for (int i = 1; i <= s.raster_resolution_count; ++i) {
      std::array<char, 8> digits{};
      const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), s.raster_resolutions[i]).ptr;
      std::string text(digits.data(), end);
      // Pads to four characters, "300" becoming " 300". The min keeps the unsigned subtraction
      // from wrapping for longer numbers.
      texts.push_back(std::string(4 - std::min<std::size_t>(text.size(), 4), ' ') + text);
    }
    // These views point into texts, which must therefore be complete before this line and outlive
    // the menu call.
    std::vector<std::string_view> items(texts.begin(), texts.end());
    put_list(kField + 13, items, o[13]);
  }
  if (field_exists(kField + 19)) {
    if (resetList) put_list(kField + 19, kResetItems, o[19]);
    else dialogs::WDialogPutCheckBox(kField + 19, o[19] % 2);
  }
  if (field_exists(kField + 20)) dialogs::WDialogPutCheckBox(kField + 20, o[20] != 0 ? 1 : 0);

  dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, dialogs::show_mode::modal);
  windows::ModalAnswer() = dialogs::dialog_state().ModalExit.exitButton;

  if (windows::ModalAnswer() == 1) {
    // Unchanged fields are skipped, so an OK without edits triggers no setter and no side effect
    // of one.
    auto store = [&o](int n, int value) {
      if (value != o[n]) ImagePrintOptionSet(n, value);
    };
    // Undoes the +1 of put_list. Should item stay 0, the result is -1, which the range tests for
    // options 6, 7 and 13 refuse.
    auto list = [](int field) {
      int item = 0;
      dialogs::WDialogGetMenu(field, item);
      return item - 1;
    };
    for (int n : {6, 7, 13}) {
      if (field_exists(kField + n)) store(n, list(kField + n));
    }
    if (field_exists(kField + 8)) {
      int value = 0;
      dialogs::WDialogGetInteger(kField + 8, value);
      store(8, value);
    }
    if (field_exists(kField + 19)) {
      int value = 0;
      if (resetList) value = list(kField + 19);
      else dialogs::WDialogGetCheckBox(kField + 19, value);
      store(19, value);
    }
    if (field_exists(kField + 20)) {
      int value = 0;
      dialogs::WDialogGetCheckBox(kField + 20, value);
      store(20, value);
    }
  }
  // The fields have to be read before this point, while the dialog is still loaded.
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  // If this same dialog was current on entry it has just been unloaded, so it is not selected
  // again.
  if (previous != 0 && previous != dialog) dialogs::WDialogSelect(previous);
  settings().once_name.assign(std::string_view{});
}

}  // namespace hardcopy

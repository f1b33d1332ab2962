// The EPS image print options dialog.

#include "hardcopy/eps_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "hardcopy/device_options.h"
#include "hardcopy/device_setup.h"
#include "platform/common_dialogs.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"

namespace hardcopy {
namespace {

// Fields of dialog 32035.
constexpr int kFile = 1405;
constexpr int kBrowse = 1502;
// The two buttons must keep consecutive numbers: eps_page_put adds the orientation (0 or 1) to
// kPortrait to pick a button, and orientation_shown subtracts it again.
constexpr int kPortrait = 1201;
constexpr int kLandscape = 1202;
constexpr int kWidth = 1001;
constexpr int kHeight = 1002;
constexpr int kSizeGroup = 1605;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// Two decimals are enough to bring whole points back. In inches the display is off by at most
// 0.005, which is 0.36 point, so the rounding in eps_points_of returns the same number.
constexpr std::string_view kSizeFormat = "(F10.2)";
constexpr std::string_view kFilter = "Encapsulated PostScript|*.eps|";

// A size field: empty counts as 0.
double size_shown(int field) {
  double value = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, value, status);
  return status == 0 ? value : 0.0;
}

// The chosen button's number less kPortrait: 1201 gives 0 for portrait, 1202 gives 1 for
// landscape. With a failed read or no button of this pair selected, the caller's fallback stands.
int orientation_shown(int fallback) {
  int index = 0;
  int id = 0;
  int status = 0;
  dialogs::RadioGroupGet(dialogs::dialog_field(dialogs::current_dialog_window(), kPortrait), index, id, status);
  return status == 0 && (id == kPortrait || id == kLandscape) ? id - kPortrait : fallback;
}

// Portrait puts the smaller size across, landscape the larger.
void sizes_follow_orientation(int orientation) {
  // Both sizes are read before either is written. With 20 by 10 turned to portrait, writing the
  // width first and then reading it back would leave 10 by 10 and lose the 20.
  const double width = size_shown(kWidth);
  const double height = size_shown(kHeight);
  const bool portrait = orientation == 0;
  dialogs::WDialogPutDouble(kWidth, portrait ? std::min(width, height) : std::max(width, height), kSizeFormat);
  dialogs::WDialogPutDouble(kHeight, portrait ? std::max(width, height) : std::min(width, height), kSizeFormat);
}

// The Browse button: a save dialog for the name in the file field, without the freeze of the
// toolkit's file routine (the options dialog already holds the other windows). A name chosen
// without an extension gets ".eps".
void browse(int flags) {
  services::FixedText<260> name = services::FixedText<260>::blank();
  dialogs::WDialogGetString(kFile, name.ref());
  // The options dialog is modal already: the file dialog adds no freeze of its own.
  if (!windows::select_file_body(kFilter, flags, name.ref(), "EPS", nullptr, false)) return;
  std::string path(name.trimmed());
  // Only a dot after the last slash counts as an extension: "/a.b/plot" is searched from "plot"
  // and becomes "/a.b/plot.eps", while "plot.ps" stays as it is.
  const std::size_t slash = path.rfind('/');
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".eps";
  dialogs::WDialogPutString(kFile, path);
}

// The orientation and the two sizes, shown in the unit.
void eps_page_put(int orientation, int width_pt, int height_pt, int unit) {
  // An orientation that names neither button leaves the group unselected.
  if (orientation == 0 || orientation == 1) dialogs::WDialogPutRadioButton(kPortrait + orientation);
  const float factor = size_unit_factor(unit);
  dialogs::WDialogPutReal(kWidth, static_cast<float>(width_pt) * factor, kSizeFormat);
  dialogs::WDialogPutReal(kHeight, static_cast<float>(height_pt) * factor, kSizeFormat);
  dialogs::DialogPutUnitsLabel(kSizeGroup, unit);
}

// Runs a shown EPS dialog until OK or Cancel (Browse and the orientation handled) and answers
// the button.
int eps_dialog_run(int orientation, int fileFlags) {
  int changes_enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, changes_enabled);
  // The orientation buttons report through field-changed events, so these must be on while the
  // loop runs. The caller's setting is kept above and put back after the loop.
  windows::EventEnable(windows::kind::field_changed, 1);
  int result = kCancel;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::push_button) {
      // Only these two buttons end the loop; every other event is handled or dropped, and the wait
      // starts again.
      if (event.value1 == kOk || event.value1 == kCancel) {
        result = event.value1;
        break;
      }
      if (event.value1 == kBrowse) browse(fileFlags);
    } else if (kind == windows::kind::field_changed &&  // value2: the field the change is about
               (event.value2 == kPortrait || event.value2 == kLandscape)) {
      // Changes to the size fields themselves carry other field numbers and are passed over, so
      // writing the sizes here does not start another round.
      sizes_follow_orientation(orientation_shown(orientation));
    }
  }
  windows::EventEnable(windows::kind::field_changed, changes_enabled);
  return result;
}

// Shared ending of both dialogs. The fields are gone after the unload, so callers must read them
// first. Blanking once_name makes a title set by the caller serve one dialog only.
void eps_dialog_close(int dialog, int previous) {
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  // The earlier dialog is selected again only if there was one, it is not the dialog just
  // unloaded, and it still has a window.
  if (previous != 0 && previous != dialog && dialogs::dialog_window_by_id(previous) != platform::Handle::none)
    dialogs::WDialogSelect(previous);
  hardcopy::settings().once_name.fill_blank();
}

}  // namespace

// Success needs a template, a load without error and the dialog now being the current one. The
// caller's error number is put back either way, so a failure shows only in the answer, and the
// earlier dialog is selected again.
bool option_template_load(int dialog, int previous) {
  const int kept_error = services::ErrorQuery(1);
  bool loaded = services::find_dialog_template(dialog) != nullptr;
  if (loaded) {
    dialogs::WDialogLoad(dialog);
    loaded = services::ErrorQuery(1) == 0 && dialogs::dialog_state().CurrentDialogId == dialog;
  }
  services::ErrorNumberSet(kept_error);
  if (!loaded && previous != 0 && dialogs::dialog_window_by_id(previous) != platform::Handle::none)
    dialogs::WDialogSelect(previous);
  return loaded;
}

// Units per point, at 72 points to the inch: 0 is points, 1 inches, 3 millimetres, and any other
// value centimetres. 144 points show as 144, 2, 50.8 or 5.08.
float size_unit_factor(int unit) {
  switch (unit) {
    case 0: return 1.0f;
    case 1: return 1.0f / 72.0f;
    case 3: return 25.4f / 72.0f;
    default: return 2.54f / 72.0f;
  }
}

// The inverse of the display: 21 cm divided by 2.54/72 is 595.28, stored as 595 points.
int eps_points_of(double value, int unit) {
  return NearestInteger(value / static_cast<double>(size_unit_factor(unit)));
}

// The result is 0 when the dialog cannot be loaded, with the load's error left set, otherwise 1
// for OK or 2 for Cancel. Only OK changes the settings and the file name.
void ImagePrintEpsDialog(ImagePrintSettingsState& settings, int owner, int unit, int fileFlags,
                         int& result, services::TextRef fileName) {
  const int previous = dialogs::dialog_state().CurrentDialogId;
  const int kept_error = services::ErrorQuery(1);
  dialogs::WDialogLoad(kEpsOptionsDialog);
  if (const int failed = services::ErrorQuery(1); failed != 0) {
    services::ErrorNumberSet(failed);
    result = 0;
    return;
  }
  services::ErrorNumberSet(kept_error);

  HardcopySettingsState& s = hardcopy::settings();
  if (!s.once_name.is_blank()) dialogs::WDialogTitle(s.once_name.trimmed());

  // The name ends at its first zero character; if nothing but blanks is left, the file name kept
  // in the settings is offered.
  const std::string_view given = services::trimmed(services::up_to_zero(fileName.view()));
  dialogs::WDialogPutString(kFile, given.empty() ? settings.dump_file.trimmed() : given);
  eps_page_put(settings.orientation, settings.width_pt, settings.height_pt, unit);

  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless, owner);
  result = eps_dialog_run(settings.orientation, fileFlags + 33);

  if (result == kOk) {
    services::FixedText<260> file = services::FixedText<260>::blank();
    dialogs::WDialogGetString(kFile, file.ref());
    fileName.assign(file.trimmed());
    settings.dump_file = file;
    settings.orientation = orientation_shown(settings.orientation);
    settings.width_pt = eps_points_of(size_shown(kWidth), unit);
    settings.height_pt = eps_points_of(size_shown(kHeight), unit);
  }
  eps_dialog_close(kEpsOptionsDialog, previous);
}

void EpsOptionsDialog(int units, services::TextRef fileName, Options& options) {
  constexpr int kChangeColours = 1006;
  constexpr int kUseColour = 1007;
  constexpr int kStrokes = 1016;
  const int previous = dialogs::dialog_state().CurrentDialogId;
  if (!option_template_load(kEpsPlotOptionsDialog, previous)) {
    // This way out never reaches eps_dialog_close, so the one-time title is cleared here.
    hardcopy::settings().once_name.fill_blank();
    return;
  }
  const HardcopySettingsState& s = hardcopy::settings();
  if (!s.once_name.is_blank()) dialogs::WDialogTitle(s.once_name.trimmed());
  dialogs::WDialogPutString(kFile, services::trimmed(services::up_to_zero(fileName.view())));
  eps_page_put(options[5], options[1], options[2], units);
  // Values outside the lists select nothing rather than a wrong entry.
  dialogs::WDialogPutOption(kChangeColours, options[6] + 1);
  dialogs::WDialogPutOption(kUseColour, options[7] + 1);
  dialogs::WDialogPutInteger(kStrokes, options[16]);

  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless);
  const int answer = eps_dialog_run(options[5], 35);
  if (answer == kOk) {
    services::FixedText<260> file = services::FixedText<260>::blank();
    dialogs::WDialogGetString(kFile, file.ref());
    fileName.assign(file.trimmed());
    options[5] = orientation_shown(options[5]);
    options[1] = eps_points_of(size_shown(kWidth), units);
    options[2] = eps_points_of(size_shown(kHeight), units);
    int item = 0;
    dialogs::WDialogGetMenu(kChangeColours, item);
    // The lists count from 1 and the options from 0: option 2 is shown as entry 3 and stored as 2
    // again. Item 0 means no selection and keeps the old value.
    if (item > 0) options[6] = item - 1;
    dialogs::WDialogGetMenu(kUseColour, item);
    if (item > 0) options[7] = item - 1;
    int strokes = 0;
    int status = 0;
    double value = 0.0;
    dialogs::FieldNumberGet(kStrokes, value, status);
    // A field that does not read as a number leaves the old option in place.
    if (status == 0) {
      dialogs::WDialogGetInteger(kStrokes, strokes);
      options[16] = strokes;
    }
  }
  windows::ModalAnswer() = answer == kOk ? 1 : 2;
  eps_dialog_close(kEpsPlotOptionsDialog, previous);
}

}  // namespace hardcopy

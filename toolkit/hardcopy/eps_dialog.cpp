// The EPS image print options dialog.

#include "hardcopy/eps_dialog.h"

#include "hardcopy/device_setup.h"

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
#include "platform/common_dialogs.h"
#include "services/errors.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"

namespace hardcopy {
namespace {

// Fields of dialog 32035.
constexpr int kFile = 1405;
constexpr int kBrowse = 1502;
constexpr int kPortrait = 1201;
constexpr int kLandscape = 1202;
constexpr int kWidth = 1001;
constexpr int kHeight = 1002;
constexpr int kSizeGroup = 1605;
constexpr int kOk = 1;
constexpr int kCancel = 2;

constexpr std::string_view kSizeFormat = "(F10.2)";
constexpr std::string_view kFilter = "Encapsulated PostScript|*.eps|";

// A size field: empty counts as 0.
double size_shown(int field) {
  double value = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, value, status);
  return status == 0 ? value : 0.0;
}

int orientation_shown(int fallback) {
  int index = 0;
  int id = 0;
  int status = 0;
  dialogs::RadioGroupGet(dialogs::dialog_field(dialogs::current_dialog_window(), kPortrait), index, id, status);
  return status == 0 && (id == kPortrait || id == kLandscape) ? id - kPortrait : fallback;
}

// Portrait puts the smaller size across, landscape the larger.
void sizes_follow_orientation(int orientation) {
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
  const std::size_t slash = path.rfind('/');
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += ".eps";
  dialogs::WDialogPutString(kFile, path);
}

}  // namespace

int eps_points_of(double value, int unit) {
  // Any unit other than points, inches and mm is cm, as the size label says.
  return NearestInteger(value / static_cast<double>(points_to_unit(unit)));
}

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

  const std::string_view given = services::trimmed(services::up_to_zero(fileName.view()));
  dialogs::WDialogPutString(kFile, given.empty() ? settings.dump_file.trimmed() : given);
  // An orientation that names neither button leaves the group unselected.
  if (settings.orientation == 0 || settings.orientation == 1) dialogs::WDialogPutRadioButton(kPortrait + settings.orientation);
  const float factor = points_to_unit(unit);
  dialogs::WDialogPutReal(kWidth, static_cast<float>(settings.width_pt) * factor, kSizeFormat);
  dialogs::WDialogPutReal(kHeight, static_cast<float>(settings.height_pt) * factor, kSizeFormat);
  dialogs::DialogPutUnitsLabel(kSizeGroup, unit);

  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless, owner);
  int changes_enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, changes_enabled);
  windows::EventEnable(windows::kind::field_changed, 1);

  result = kCancel;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::push_button) {
      if (event.value1 == kOk || event.value1 == kCancel) {
        result = event.value1;
        break;
      }
      if (event.value1 == kBrowse) browse(fileFlags + 33);
    } else if (kind == windows::kind::field_changed &&  // value2: the field the change is about
               (event.value2 == kPortrait || event.value2 == kLandscape)) {
      sizes_follow_orientation(orientation_shown(settings.orientation));

    }
  }

  if (result == kOk) {
    services::FixedText<260> file = services::FixedText<260>::blank();
    dialogs::WDialogGetString(kFile, file.ref());
    fileName.assign(file.trimmed());
    settings.dump_file = file;
    settings.orientation = orientation_shown(settings.orientation);
    settings.width_pt = eps_points_of(size_shown(kWidth), unit);
    settings.height_pt = eps_points_of(size_shown(kHeight), unit);
  }

  windows::EventEnable(windows::kind::field_changed, changes_enabled);
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  if (previous != 0 && previous != kEpsOptionsDialog && dialogs::dialog_window_by_id(previous) != platform::Handle::none)
    dialogs::WDialogSelect(previous);
  s.once_name.fill_blank();
}

}  // namespace hardcopy

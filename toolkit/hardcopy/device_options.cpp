// The option dialogs of the output devices: one routine for every device's template, with the
// file name, the metafile's clipboard, the bit-image format interplay and proportional sizes.

#include "hardcopy/device_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "hardcopy/eps_dialog.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"
#include "state.h"

namespace hardcopy {
// Named, so that its helpers stay apart from the other dialogs' in a unity build.
namespace device_dialog {
namespace {

constexpr int kField = 1000;  // field 1000 + N edits option N
constexpr int kOptionCount = 43;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kFile = 1405;
constexpr int kBrowse = 1502;
constexpr int kFileRadio = 1203;
constexpr int kClipboardRadio = 1204;
constexpr int kSizeGroup = 1605;
constexpr int kWidth = 1001;
constexpr int kHeight = 1002;
constexpr int kPercent = 1005;
constexpr int kScale = 1801;
constexpr int kFormat = 1026;
constexpr int kColours = 1023;
constexpr int kQualityLabel = 2031;
constexpr int kQuality = 1031;
constexpr int kMetafileFormat = 1027;
constexpr int kWin9x = 1029;

constexpr std::string_view kSizeFormat = "(F10.2)";
constexpr int kSaveFlags = 35;  // save, overwrite prompt, default extension

// How option N is shown in its field.
enum class Shown { none, size, item, integer, density, check, reset, colours };

Shown shown_as(int n) {
  switch (n) {
    case 1: case 2: case 3: case 4: return Shown::size;
    case 9: case 10: case 11: return Shown::none;
    case 12: case 16: case 21: case 31: case 32: return Shown::integer;
    case 13: return Shown::density;
    case 15: case 18: case 20: case 29: case 40: return Shown::check;
    case 19: return Shown::reset;
    case 23: return Shown::colours;
    default: return Shown::item;
  }
}

// The options the restricted form leaves alone.
constexpr std::array<int, 10> kRestricted = {6, 7, 9, 10, 11, 29, 30, 38, 39, 40};

bool field_exists(int field) {
  return dialogs::dialog_field(dialogs::current_dialog_window(), field) != platform::Handle::none;
}

bool is_combo(int field) {
  return platform::control_class(dialogs::dialog_field(dialogs::current_dialog_window(), field)) ==
         platform::ControlClass::combo_box;
}

bool is_radio(int field) { return dialogs::is_radio_button(dialogs::dialog_field(dialogs::current_dialog_window(), field)); }

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

int check_box(int field) {
  int state = 0;
  dialogs::WDialogGetCheckBox(field, state);
  return state;
}

// An integer field; false when it holds no number.
bool integer_shown(int field, int& value) {
  double number = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, number, status);
  if (status != 0) return false;
  dialogs::WDialogGetInteger(field, value);
  return true;
}

// A real field: empty counts as 0.
double real_shown(int field) {
  double value = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, value, status);
  return status == 0 ? value : 0.0;
}

std::string text_shown(int field) {
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(field, text.ref());
  return std::string(text.trimmed());
}

// A list or radio group's item (from 1), or 0 when nothing is chosen.
void item_put(int field, int item) {
  if (is_radio(field)) {
    const std::vector<platform::Handle> group = dialogs::radio_group_controls(dialogs::field_window(field));
    if (item >= 1 && item <= static_cast<int>(group.size()))
      dialogs::WDialogPutRadioButton(platform::control_id(group[static_cast<std::size_t>(item - 1)]));
    return;
  }
  dialogs::WDialogPutOption(field, item);
}

int item_shown(int field) {
  if (is_radio(field)) {
    int index = 0;
    dialogs::WDialogGetRadioButton(field, index);
    return index;
  }
  return menu_item(field);
}

// ---- the bit-image device ----------------------------------------------------------------

// Colour lists by format (1-6): the depths of their entries.
constexpr std::array<int, 4> kFullDepths = {1, 4, 8, 24};
constexpr std::array<int, 2> kRleDepths = {4, 8};
constexpr std::array<int, 1> kTrueDepths = {24};

std::span<const int> depths_of(int format) {
  if (format == 3) return kRleDepths;
  if (format == 5 || format == 6) return kTrueDepths;
  return kFullDepths;
}

std::string_view depth_text(int depth) {
  switch (depth) {
    case 1: return "2";
    case 4: return "16";
    case 8: return "256";
    default: return "16M";
  }
}

// The depth the Colours list shows under a format's list (0 nothing chosen).
int depth_shown(int format) {
  const std::span<const int> depths = depths_of(format);
  const int item = menu_item(kColours);
  return item >= 1 && item <= static_cast<int>(depths.size()) ? depths[static_cast<std::size_t>(item - 1)] : 0;
}

// The list's entry for a depth: the equal one in the full list, "16" up to 4 bits else "256"
// in the RLE list, the one entry of the true-colour list.
int entry_for(int format, int depth) {
  const std::span<const int> depths = depths_of(format);
  if (depths.size() == kRleDepths.size()) return depth <= 4 ? 1 : 2;
  for (std::size_t i = 0; i < depths.size(); ++i) {
    if (depths[i] == depth) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(depths.size());
}

// ---- file names --------------------------------------------------------------------------

struct FileSupport {
  std::string_view filter;
  std::string_view title;
};

FileSupport file_support(int device) {
  switch (device) {
    case 3: return {"Scalable Vector Graphics file|*.svg|", "SVG file"};
    case 6:
      return {"Windows bitmap (*.bmp)|*.bmp|PC Paintbrush (*.pcx)|*.pcx|Portable network graphics (*.png)|*.png|"
              "JPEG/JFIF (*.jpg,*.jpeg)|*.jpg;*.jpeg|",
              "BMP/PCX/PNG bit image file"};
    case 8: return {"AutoCAD DXF file|*.dxf|", "DXF file"};
    case 9: return {"Computer Graphics Metafile|*.cgm|", "CGM file"};
    case 11: return {"Windows Metafile (*.wmf)|*.wmf|Enhanced Windows Metafile (*.emf)|*.emf|", "Windows Metafile"};
    default: return {};
  }
}

// The file field's name with a new extension; a blank name or a print command ("@") is left.
void file_extension_set(std::string_view extension) {
  services::FixedText<260> name = services::FixedText<260>::blank();
  dialogs::WDialogGetString(kFile, name.ref());
  if (name.is_blank() || name.view().find('@') != std::string_view::npos) return;
  detail::extension_set(name.ref(), extension);
  dialogs::WDialogPutString(kFile, name.trimmed());
}

// The chosen name's extension in lower case ("" when it has none).
std::string extension_of(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(name.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool nt_family() {
  int family = 0;
  windows::OsInformationLookup(16, family);
  return family == 4;
}

// What one showing of the dialog works with.
struct Session {
  int device = 0;
  int units = 0;
  bool restricted = false;
  bool has_file = false;
  bool scaled_sizes = false;  // the template pairs the sizes with Scale and a percentage
};

bool enabled_by_restriction(const Session& session, int field) {
  if (!session.restricted) return true;
  return std::find(kRestricted.begin(), kRestricted.end(), field - kField) == kRestricted.end();
}

// Field 1029 ("compatible with the older systems") only counts for EMF on the NT family.
void win9x_state(const Session& session, int format) {
  if (!field_exists(kWin9x) || !enabled_by_restriction(session, kWin9x)) return;
  dialogs::WDialogFieldState(kWin9x, nt_family() && format == 3 ? dialogs::field_state::enabled
                                                                  : dialogs::field_state::disabled);
}

bool clipboard_chosen() {
  int index = 0;
  int id = 0;
  dialogs::WDialogGetRadioButton(kFileRadio, index, id);
  return id == kClipboardRadio;
}

void destination_follows_name() {
  dialogs::WDialogPutRadioButton(text_shown(kFile).empty() ? kClipboardRadio : kFileRadio);
}

void browse(const Session& session) {
  const FileSupport support = file_support(session.device);
  services::FixedText<260> name = services::FixedText<260>::blank();
  dialogs::WDialogGetString(kFile, name.ref());
  int filter = 1;
  if (session.device == 6) {
    constexpr std::array<int, 6> kFilterByFormat = {2, 1, 1, 3, 4, 3};
    const int format = menu_item(kFormat);
    if (format >= 1 && format <= 6) filter = kFilterByFormat[static_cast<std::size_t>(format - 1)];
  } else if (session.device == 11) {
    filter = menu_item(kMetafileFormat) == 3 ? 2 : 1;
  }
  // The options dialog holds the other windows already: the file dialog adds no freeze.
  if (!windows::select_file_body(support.filter, kSaveFlags, name.ref(), support.title, &filter, false)) return;
  dialogs::WDialogPutString(kFile, name.trimmed());
  const std::string ext = extension_of(name.trimmed());
  if (session.device == 6) {
    const int format = menu_item(kFormat);
    int chosen = format;
    if (ext == "bmp" && format != 2 && format != 3) chosen = 2;
    else if (ext == "pcx") chosen = 1;
    else if (ext == "png" && format != 4 && format != 6) chosen = 4;
    else if (ext == "jpg" || ext == "jpeg") chosen = 5;
    if (chosen != format) dialogs::WDialogPutOption(kFormat, chosen);
    BitImageFormatChange(chosen);
  } else if (session.device == 11) {
    destination_follows_name();
    const int format = menu_item(kMetafileFormat);
    if (ext == "emf") dialogs::WDialogPutOption(kMetafileFormat, 3);
    else if (format == 3) dialogs::WDialogPutOption(kMetafileFormat, 1);
    win9x_state(session, menu_item(kMetafileFormat));
  }
}

// The sizes shown become the 100 % of the percentage.
void size_remember() {
  detail::DeviceOptionsState& st = detail::layer_state().device_options;
  int w = 0, h = 0;
  st.scale_width = integer_shown(kWidth, w) ? w : 0;
  st.scale_height = integer_shown(kHeight, h) ? h : 0;
}

// Scale on: the percentage edits the sizes; off: the sizes are edited directly.
void scale_state(bool on) {
  dialogs::WDialogFieldState(kPercent, on ? dialogs::field_state::enabled : dialogs::field_state::disabled);
  for (const int field : {kWidth, kHeight}) {
    if (field_exists(field)) dialogs::WDialogFieldState(field, on ? dialogs::field_state::disabled : dialogs::field_state::enabled);
  }
  if (on) size_remember();
}

void percentage_changed() {
  const detail::DeviceOptionsState& st = detail::layer_state().device_options;
  int percent = 0;
  if (!integer_shown(kPercent, percent) || percent <= 0) return;
  // 64-bit: a large size at a large percentage must not wrap.
  const auto scaled = [percent](int size) {
    const std::int64_t v = static_cast<std::int64_t>(size) * percent / 100;
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX));
  };
  dialogs::WDialogPutInteger(kWidth, scaled(st.scale_width));
  dialogs::WDialogPutInteger(kHeight, scaled(st.scale_height));
}

void field_changed(const Session& session, int field) {
  if (session.device == 6 && (field == kFormat || field == kColours)) {
    const int format = menu_item(kFormat);
    BitImageFormatChange(format);
    file_extension_set(detail::bit_image_extension(format - 1));
  } else if (session.device == 11 && field == kMetafileFormat) {
    const int format = menu_item(kMetafileFormat);
    file_extension_set(format == 3 ? ".emf" : ".wmf");
    win9x_state(session, format);
  } else if (session.scaled_sizes && field == kScale) {
    scale_state(check_box(kScale) != 0);
  } else if (session.scaled_sizes && field == kPercent) {
    percentage_changed();
  } else if (session.device == 11 && field == kFile) {
    destination_follows_name();
  } else if (session.device == 11 && field == kFileRadio) {
    int status = 0;
    dialogs::FieldFocusSet(kFile, -1, status);
  }
}

// ---- options shown and read back -----------------------------------------------------------

bool option_field(const Session& session, int n) {
  if (shown_as(n) == Shown::none || !field_exists(kField + n)) return false;
  // The percentage beside Scale is not option 5.
  return !(session.scaled_sizes && kField + n == kPercent);
}

void option_put(const Session& session, int n, int value) {
  const int field = kField + n;
  switch (shown_as(n)) {
    case Shown::none: return;
    case Shown::size:
      if (session.device == 3 || session.device == 6) dialogs::WDialogPutInteger(field, value);
      else dialogs::WDialogPutReal(field, static_cast<float>(value) * size_unit_factor(session.units), kSizeFormat);
      return;
    case Shown::item: item_put(field, value + 1); return;
    case Shown::integer: dialogs::WDialogPutInteger(field, value); return;
    case Shown::density: {
      const HardcopySettingsState& s = settings();
      std::vector<std::string> texts;
      for (int i = 1; i <= std::min(s.raster_resolution_count, 4); ++i) {
        std::array<char, 12> digits{};
        const std::string t(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(),
                                                         s.raster_resolutions[i]).ptr);
        texts.push_back(std::string(t.size() < 3 ? 3 - t.size() : 0, ' ') + t);
      }
      const std::vector<std::string_view> items(texts.begin(), texts.end());
      dialogs::WDialogPutMenu(field, items, static_cast<int>(items.size()),
                              value >= 1 && value <= static_cast<int>(items.size()) ? value : 0);
      return;
    }
    case Shown::check: dialogs::WDialogPutCheckBox(field, value & 1); return;
    case Shown::reset:
      // The PCL printers' templates list the resets, the others offer a form feed to tick.
      if (is_combo(field)) item_put(field, value + 1);
      else dialogs::WDialogPutCheckBox(field, value & 1);
      return;
    case Shown::colours:
      if (session.device == 6) return;  // the format's list, BitImageFormatChange
      item_put(field, value == 24 ? 4 : std::clamp(value / 4 + 1, 1, 4));
      return;
  }
}

// The value field 1000 + n holds by the rule; false when it holds none (the option is kept).
bool option_read(const Session& session, int n, int& value) {
  const int field = kField + n;
  switch (shown_as(n)) {
    case Shown::none: return false;
    case Shown::size:
      if (session.device == 3 || session.device == 6) return integer_shown(field, value);
      value = eps_points_of(real_shown(field), session.units);
      return true;
    case Shown::item: {
      const int item = item_shown(field);
      value = item - 1;
      return item >= 1;
    }
    case Shown::integer: return integer_shown(field, value);
    case Shown::density:
      value = menu_item(field);
      return value >= 1;
    case Shown::check: value = check_box(field); return true;
    case Shown::reset:
      if (!is_combo(field)) {
        value = check_box(field);
        return true;
      }
      value = menu_item(field) - 1;
      return value >= 0;
    case Shown::colours: {
      if (session.device == 6) {
        value = depth_shown(menu_item(kFormat));
        return value != 0;
      }
      constexpr std::array<int, 4> kDepths = {3, 4, 8, 24};
      const int item = menu_item(field);
      if (item < 1 || item > 4) return false;
      value = kDepths[static_cast<std::size_t>(item - 1)];
      return true;
    }
  }
  return false;
}

void options_read_back(const Session& session) {
  for (int n = 1; n <= kOptionCount; ++n) {
    if (!option_field(session, n)) continue;
    int value = 0;
    if (option_read(session, n, value) && value != plot_options()[n]) IGrHardcopySet(n, value);
  }
  windows::ModalAnswer() = 1;
}

// The file devices' part of the set-up, before the options are shown.
void file_field_put(Session& session, std::string_view name) {
  const Options& o = plot_options();
  switch (session.device) {
    case 11:
      dialogs::WDialogPutRadioButton(services::trimmed(name).empty() ? kClipboardRadio : kFileRadio);
      dialogs::WDialogPutOption(kMetafileFormat, o[27] + 1);
      win9x_state(session, o[27] + 1);
      dialogs::WDialogFieldOptions(kFile, 3, 1);
      dialogs::DialogPutUnitsLabel(kSizeGroup, session.units);
      break;
    case 8:
    case 9:
      dialogs::DialogPutUnitsLabel(kSizeGroup, session.units);
      break;
    case 6:
      dialogs::WDialogPutOption(kFormat, o[26] + 1);
      detail::layer_state().device_options.bit_image_format = 0;
      detail::layer_state().device_options.quality_state = -1;
      BitImageFormatChange(o[26] + 1);
      break;
    default:
      break;
  }
  dialogs::WDialogPutString(kFile, services::trimmed(name));
}

// The event loop of show mode 3: the answer, and the file name on OK.
int run_loop(const Session& session, services::TextRef fileName) {
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::push_button) {
      if (event.value1 == kOk) {
        std::string name;
        if (session.has_file && !(session.device == 11 && clipboard_chosen())) name = text_shown(kFile);
        fileName.assign(name);
        options_read_back(session);
        return kOk;
      }
      if (event.value1 == kCancel) return kCancel;
      if (event.value1 == kBrowse && session.has_file) browse(session);
    } else if (kind == windows::kind::field_changed && (event.value3 == 1 || event.value1 == event.value2)) {
      // A change of the field's content, not a mere move from one field to another. A click
      // that moves into a field and changes it at once (a check box, a list) names both
      // fields, and must count too.
      field_changed(session, event.value2);
    }
  }
}

}  // namespace
}  // namespace device_dialog

void BitImageFormatChange(int format) {
  using namespace device_dialog;
  if (format < 1 || format > 6 || !field_exists(kColours)) return;
  detail::DeviceOptionsState& st = detail::layer_state().device_options;
  const int previous = st.bit_image_format;
  int depth = 0;
  if (previous == 0) depth = plot_options()[23];
  else depth = previous == 5 || previous == 6 ? 24 : depth_shown(previous);
  const std::span<const int> depths = depths_of(format);
  if (previous == 0 || depths.data() != depths_of(previous).data()) {
    std::vector<std::string_view> texts;
    for (const int d : depths) texts.push_back(depth_text(d));
    dialogs::WDialogPutMenu(kColours, texts, static_cast<int>(texts.size()), entry_for(format, depth));
  }
  const int quality = format == 5 ? dialogs::field_state::enabled : dialogs::field_state::hidden;
  if (quality != st.quality_state) {
    for (const int field : {kQualityLabel, kQuality}) {
      if (field_exists(field)) dialogs::WDialogFieldState(field, quality);
    }
    st.quality_state = quality;
  }
  st.bit_image_format = format;
}

void DeviceOptionsDialog(int units, services::TextRef fileName, int dialog, int showMode, int restrictFlag) {
  using namespace device_dialog;
  HardcopySettingsState& s = settings();
  const int previous = dialogs::dialog_state().CurrentDialogId;
  if (!option_template_load(dialog, previous)) {
    s.once_name.fill_blank();
    return;
  }
  if (!s.once_name.is_blank()) dialogs::WDialogTitle(s.once_name.trimmed());

  Session session;
  session.device = s.selected_device;
  session.units = units;
  session.restricted = restrictFlag % 2 != 0;
  session.has_file = field_exists(kFile);
  session.scaled_sizes = field_exists(kScale) && field_exists(kPercent);
  const std::string given(services::trimmed(services::up_to_zero(fileName.view())));
  if (session.has_file) file_field_put(session, given);

  for (int n = 1; n <= kOptionCount; ++n) {
    if (option_field(session, n)) option_put(session, n, plot_options()[n]);
  }
  if (session.scaled_sizes) {
    // Typing a percentage rescales at once, as the spin arrows do. Until Scale is switched on,
    // the sizes the dialog opened with are the 100 %.
    dialogs::WDialogFieldOptions(kPercent, 3, 1);
    size_remember();
    scale_state(check_box(kScale) != 0);
  }
  if (session.restricted) {
    for (const int n : kRestricted) {
      if (field_exists(kField + n)) dialogs::WDialogFieldState(kField + n, dialogs::field_state::disabled);
    }
  }

  if (showMode == dialogs::show_mode::modal) {
    dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::modal);
    if (dialogs::dialog_state().ModalExit.exitButton == kOk) options_read_back(session);
    else windows::ModalAnswer() = 2;
  } else {
    dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless);
    int changes_enabled = 0;
    windows::EventIsEnabled(windows::kind::field_changed, changes_enabled);
    if (session.device == 3 || session.device == 6 || session.device == 11)
      windows::EventEnable(windows::kind::field_changed, 1);
    if (run_loop(session, fileName) == kCancel) windows::ModalAnswer() = 2;
    windows::EventEnable(windows::kind::field_changed, changes_enabled);
  }

  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  if (previous != 0 && previous != dialog && dialogs::dialog_window_by_id(previous) != platform::Handle::none)
    dialogs::WDialogSelect(previous);
  s.once_name.fill_blank();
}

}  // namespace hardcopy

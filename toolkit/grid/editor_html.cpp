// The grid editor's Save As HTML: its dialog, run semi-modeless with its own event loop, and
// the export with the settings it remembers for every editor.

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/files.h"
#include "editor_save_outcome.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"
#include "state.h"

namespace grid {
namespace {

using windows::box_icon::exclamation;

constexpr int kHtmlDialog = 32114;
constexpr int kName = 1002, kFontName = 1003, kFontSize = 1004, kComplete = 1005, kFragment = 1006;
// The three check-style buttons are taken as consecutive ids from kBullet: run_dialog selects
// kBullet + style - 1, so style 3 is button 1010. Renumbering the dialog must keep them in a row.
constexpr int kBullet = 1008, kCentre = 1011, kColour = 1012, kTitle = 1013, kBorder = 1015;
constexpr int kEntire = 1017, kSelection = 1018, kBrowse = 1502;
constexpr std::size_t kNameLength = 260;

constexpr std::array<std::string_view, 5> kFontNames{"Arial", "Courier New", "Tahoma", "Times New Roman", "Verdana"};
constexpr std::array<std::string_view, 9> kFontSizes{"8", "9", "10", "11", "12", "14", "16", "18", "24"};

// A reference into the layer's shared state, not a copy: what run_dialog writes through it is what
// GridEditorSaveHtml then reads and what the next dialog starts from.
detail::HtmlChoice& html_choice() { return detail::layer_state().html_choice; }

// The text is read into a blank-filled area of the given length, so that length caps it and
// trimming drops the unused tail.
std::string field_text(int field, std::size_t length) {
  std::string area(length, ' ');
  dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(area));
}

// The list position is fetched but ignored: a font or size typed in by hand has no position, and
// only the text is remembered.
std::string combo_text(int field, std::size_t length) {
  std::string area(length, ' ');
  int selected = 0;
  dialogs::WDialogGetMenu(field, selected, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(area));
}

// A combo's list with the remembered text chosen, or put in as its text when not listed.
template <std::size_t N>
void combo_fill(int field, const std::array<std::string_view, N>& items, const std::string& remembered) {
  // Positions count from 1 and 0 means not listed. "Tahoma" gives 3, while a size of "13" stays 0
  // and is passed on as the combo's own text; an empty remembered text gives neither.
  int selected = 0;
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == remembered) selected = static_cast<int>(i) + 1;
  dialogs::WDialogPutMenu(field, items, static_cast<int>(N), selected,
                          selected == 0 && !remembered.empty() ? std::optional<std::string_view>(remembered) : std::nullopt);
}

void font_fields_enable(bool complete) {
  const int state = complete ? dialogs::field_state::enabled : dialogs::field_state::disabled;
  dialogs::WDialogFieldState(kFontName, state);
  dialogs::WDialogFieldState(kFontSize, state);
}

// The position within the group that begins at the given button, counted from 1: for kComplete, 1
// is a complete page and 2 a fragment, the same values HtmlChoice::fileType holds.
int radio(int first) {
  int position = 1;
  dialogs::WDialogGetRadioButton(first, position);
  return position;
}

int check(int field) {
  int state = 0;
  dialogs::WDialogGetCheckBox(field, state);
  return state;
}

// The proposed HTML name: the data file's with ".htm" as its extension.
std::string proposed_name(const std::string& fileName) {
  // With no data file the name field starts empty, and run_dialog insists on a name before it
  // accepts OK.
  if (fileName.empty()) return {};
  const std::size_t dot = fileName.find_last_of('.');
  const std::size_t slash = fileName.find_last_of('/');
  // A dot before the last slash belongs to a folder. In "/data.v2/report" the dot is at 5 and the
  // slash at 8, so ".htm" is appended; "/data/report.csv" becomes "/data/report.htm".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName + ".htm";
  return fileName.substr(0, dot) + ".htm";
}

// The dialog's loop: true on OK with the chosen name, false on Cancel.
bool run_dialog(int window, bool block, const std::string& fileName, std::string& chosen, bool& selection) {
  detail::HtmlChoice& c = html_choice();
  dialogs::WDialogPutString(kName, proposed_name(fileName));
  dialogs::WDialogPutRadioButton(block ? kSelection : kEntire);
  // Without a marked block there is nothing to select, so Entire is the only choice left.
  if (!block) dialogs::WDialogFieldState(kSelection, dialogs::field_state::disabled);
  dialogs::WDialogPutRadioButton(c.fileType == 2 ? kFragment : kComplete);
  // The clamp keeps an unset or out-of-range style on one of the three buttons: 0 selects the
  // first.
  dialogs::WDialogPutRadioButton(kBullet + std::clamp(c.checkStyle, 1, 3) - 1);
  dialogs::WDialogPutCheckBox(kCentre, c.centre);
  dialogs::WDialogPutCheckBox(kColour, c.useColour);
  dialogs::WDialogPutInteger(kBorder, c.border);
  dialogs::WDialogPutString(kTitle, c.title);
  combo_fill(kFontName, kFontNames, c.fontName);
  combo_fill(kFontSize, kFontSizes, c.fontSize);
  font_fields_enable(c.fileType != 2);

  // The font fields follow the file type through field-changed events, so these must be on while
  // the loop runs; the caller's setting is kept here and put back at the end.
  int events = 0;
  windows::EventIsEnabled(windows::kind::field_changed, events);
  windows::EventEnable(windows::kind::field_changed, 1);
  int freeze = 0;
  windows::ModalFreeze(1, window, freeze);
  dialogs::DialogShowAtOffset(kName, dialogs::show_mode::semi_modeless, window);
  std::string confirmed;
  bool ok = false;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::field_changed && (event.value2 == kComplete || event.value2 == kFragment)) {
      font_fields_enable(radio(kComplete) == 1);
      continue;
    }
    if (kind != windows::kind::push_button) continue;
    // Leaves by break, not return, so that the unfreeze, the unload and the event setting below
    // still run. The remembered settings stay as they were.
    if (event.value1 == 2) break;
    if (event.value1 == kBrowse) {
      confirmed = field_text(kName, kNameLength);
      // The file dialog gets its starting name and returns its answer in the same area, hence the
      // blank-padded copy of the field's text.
      std::vector<char> name(kNameLength, ' ');
      std::copy_n(confirmed.begin(), std::min(confirmed.size(), name.size()), name.begin());
      windows::WSelectFile("HTML Files|*.htm;*.html|All Files|*.*|", 35, services::TextRef(name.data(), name.size()));
      if (windows::ModalAnswer() == 1) {
        confirmed = std::string(services::trimmed(std::string_view(name.data(), name.size())));
        dialogs::WDialogPutString(kName, confirmed);
      }
      continue;
    }
    if (event.value1 != 1) continue;
    // Written before the checks below, so the caller may use the name only when the result is
    // true.
    chosen = field_text(kName, kNameLength);
    if (chosen.empty()) {
      windows::WMessageBox(0, exclamation, 1, "Filename required", "Select File");
      continue;
    }
    if (chosen != confirmed && std::filesystem::exists(chosen)) {
      windows::WMessageBox(windows::box_buttons::yes_no, exclamation, 2,
                           "File already exists:\n" + chosen + "\nDo you want to replace it?", "Select File");
      // Only answer 6 goes on to the save; any other returns to the name field with the dialog
      // still open.
      if (windows::ModalAnswer() != 6) {
        dialogs::WDialogSetField(kName);
        continue;
      }
    }
    // The fields must be read before the dialog is unloaded. The settings are stored here, ahead
    // of the export, so they are remembered even if writing the file fails.
    selection = block && radio(kEntire) == 2;
    c.fileType = radio(kComplete);
    c.checkStyle = radio(kBullet);
    c.centre = check(kCentre);
    c.useColour = check(kColour);
    dialogs::WDialogGetInteger(kBorder, c.border);
    c.title = field_text(kTitle, 260);
    c.fontName = combo_text(kFontName, 40);
    c.fontSize = combo_text(kFontSize, 4);
    ok = true;
    break;
  }
  windows::ModalFreeze(0, window, freeze);
  dialogs::WDialogUnload();
  windows::EventEnable(windows::kind::field_changed, events);
  return ok;
}

}  // namespace

// Exports the grid of an editor window after asking how. A firstRow of -1 means no block is
// marked; otherwise the four bounds are inclusive. Returns 0 if the window is no editor, the
// dialog can't be loaded or the user cancels, else what editor_save_outcome returns. The error
// number found on entry is put back on the load-failure and cancel exits and handed to
// editor_save_outcome after an export.
int GridEditorSaveHtml(int window, int firstRow, int lastRow, int firstColumn, int lastColumn) {
  windows::GridEditorRecord* e = grid_editor_record(window);
  if (e == nullptr) return 0;
  const int before = services::ErrorQuery(1);
  dialogs::WDialogLoad(kHtmlDialog);
  if (services::ErrorQuery(1) != 0 || dialogs::dialog_state().CurrentDialogId != kHtmlDialog) {
    services::ErrorNumberSet(before);
    windows::WMessageBox(0, exclamation, 1, "Unable to load grid save HTML dialog", "Error");
    return 0;
  }
  const bool block = firstRow != -1;
  std::string chosen;
  bool selection = false;
  if (!run_dialog(window, block, e->fileName, chosen, selection)) {
    services::ErrorNumberSet(before);
    return 0;
  }
  (void)services::ErrorQuery(1);
  if ((e->flags & windows::grid_editor_flag::backup) != 0) {
    // No old file to keep is no reason to stop the export.
    const int mode = services::ErrorQuery(4);
    services::ErrorModeSet(0);
    // The copy must come before the export overwrites the file: "report.htm" is kept as
    // "report.htm.bak". Its error is discarded so that editor_save_outcome doesn't take it for the
    // export's.
    services::IOsCopyFile(chosen, chosen + ".bak");
    (void)services::ErrorQuery(1);
    services::ErrorModeSet(mode);
  }
  const detail::HtmlChoice& c = html_choice();
  std::string style;
  // Size 10 and Arial give "font-size: 10pt;font-family: Arial"; the semicolon appears only when
  // both parts do.
  if (!c.fontSize.empty()) style.append("font-size: ").append(c.fontSize).append("pt");
  if (!c.fontName.empty()) {
    if (!c.fontSize.empty()) style.push_back(';');
    style.append("font-family: ").append(c.fontName);
  }
  // With combo_text's limits of 4 and 40 characters the style reaches at most 71, so this cuts
  // only if those limits are raised.
  if (style.size() > 72) style.resize(72);
  // Check style 1 adds no option, and the colour box counts in reverse: the option is added when
  // it is off.
  const int options = (c.fileType == 2 ? html_option::fragment : 0) + (c.centre != 0 ? html_option::centred : 0) +
                      (c.checkStyle == 2 ? html_option::check_yes_no : c.checkStyle == 3 ? html_option::check_marks : 0) +
                      (c.useColour == 0 ? html_option::no_colours : 0);
  const int current = windows::current_window().number;
  // The export call names no window, so the editor's must be current; the earlier one goes to
  // editor_save_outcome to be brought back.
  if (current != window) windows::WindowSetCurrent(window);
  // The block's bounds go out one higher, so columns 0 to 2 are passed as 1 to 3; the entire grid
  // is asked for by leaving all four out.
  if (selection)
    WGridSaveHTML(0, chosen, firstColumn + 1, lastColumn + 1, firstRow + 1, lastRow + 1, options, c.title, c.border,
                  std::nullopt, style);
  else
    WGridSaveHTML(0, chosen, std::nullopt, std::nullopt, std::nullopt, std::nullopt, options, c.title, c.border,
                  std::nullopt, style);
  return editor_save_outcome(window, current, before);
}

}  // namespace grid

// The import dialogs. The preview reads the file through the column file reader with the
// preview on; the import reads it again with the dialog's choices and stores what it read only
// when every data line read.

#include "cpt/import.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "cpt/manager.h"
#include "cpt_reader/store.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/locked_input.h"
#include "dispatch/steps.h"
#include "grid/api.h"
#include "model/limits.h"
#include "model/records_project.h"
#include "resources/names/cpt_import.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace cpt {
namespace {

using dispatch::steps::menu_item;

constexpr int kPreviewLineColour = 16119285;  // red, green and blue 245
constexpr int kOpenFlags = 40;
// Room for whatever the open-file dialog returns, so a name longer than the store keeps is
// seen whole and refused rather than cut to a name of another file.
constexpr std::size_t kChosenNameRoom = 4096;

std::string& kept_name() {
  static std::string name;
  return name;
}

void box(std::string_view text) {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, kCptToolTitle);
}

void report_unreadable(std::string_view name) { box("The CPT file could not be opened:\r\n" + std::string(name)); }

std::string_view filter_of(std::int32_t file_type) {
  switch (file_type) {
    case 2: return "CPT File (.DAT)|*.DAT|";
    case 3: return "CPT File (.GEF)|*.GEF|";
    case 4: return "CPT File (.CSV)|*.CSV|";
    case 5: return "CPT File (.COR)|*.COR|";
    default: return "CPT File (.TXT)|*.txt|";
  }
}

void put_unit_menus(std::int32_t unit_system) {
  const bool si = unit_system == model::kUnitsSI;
  const std::array<std::string_view, 1> depth = {si ? "m" : "ft"};
  const std::array<std::string_view, 2> stress = si ? std::array<std::string_view, 2>{"MPa", "kPa"}
                                                    : std::array<std::string_view, 2>{"tsf", "psi"};
  dialogs::WDialogPutMenu(res::cpt_import::depth_unit_menu, depth, 1, 1);
  dialogs::WDialogPutMenu(res::cpt_import::qc_unit_menu, stress, 2, 1);
  dialogs::WDialogPutMenu(res::cpt_import::fs_unit_menu, stress, 2, si ? 1 : 2);
  dialogs::WDialogPutMenu(res::cpt_import::u2_unit_menu, stress, 2, si ? 1 : 2);
}

}  // namespace

const std::string& kept_cpt_file() { return kept_name(); }

void load_file_type_dialog() {
  dialogs::WDialogLoad(kFileTypeDialog);
  dialogs::WDialogSelect(kFileTypeDialog);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void OPENCPTFILEFUNDARA(std::int32_t file_type, std::int32_t unit_system) {
  std::vector<char> chosen(kChosenNameRoom, ' ');
  services::TextRef name(chosen.data(), chosen.size());
  name.assign(kept_name());
  windows::WSelectFile(filter_of(file_type), kOpenFlags, name, "Input File for CPT Data");
  if (windows::WDialogInfo(4) != 1) return;
  const std::string file(chosen.data(), services::trimmed_length(std::string_view(chosen.data(), chosen.size())));

  CptReadSettings settings;
  settings.preview = true;
  CptReadOutcome outcome;
  if (file.size() > static_cast<std::size_t>(model::kNameLength) || !read_cpt_column_file(file, settings, outcome)) {
    report_unreadable(file);
    return;
  }
  kept_name() = file;

  const std::int32_t n = outcome.lines_read;
  dialogs::WDialogLoad(kPreviewDialog);
  dialogs::WDialogSelect(kPreviewDialog);
  dialogs::WDialogTitle(std::nullopt, kCptIcon);
  // A grid keeps one row at least: an empty file shows it blank, not the last file's lines.
  grid::WGridRows(kPreviewGrid, std::max(n, 1));
  if (n == 0) {
    grid::WGridLabelRow(kPreviewGrid, 1, "");
    grid::WGridPutCellString(kPreviewGrid, 1, 1, "");
  }
  grid::WGridColourLines(kPreviewGrid, kPreviewLineColour);
  grid::WGridLabelColumn(kPreviewGrid, 0, "Line");
  dialogs::WDialogPutInteger(kLinesReadField, n);
  put_unit_menus(unit_system);
  for (std::int32_t i = 1; i <= n; ++i) {
    grid::WGridLabelRow(kPreviewGrid, i, cpt_line_label(i));
    grid::WGridPutCellString(kPreviewGrid, 1, i, outcome.preview[static_cast<std::size_t>(i - 1)]);
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

std::optional<CptReadOutcome> read_cpt_import(const model::CptStore& store, std::int32_t unit_system) {
  // The manager offers no Add with a full store; the import refuses one all the same.
  if (store.NUMCPT < 0 || store.NUMCPT >= model::kMaxCptRecords) return std::nullopt;
  CptReadSettings settings;
  dialogs::WDialogSelect(kPreviewDialog);
  dialogs::WDialogGetInteger(kFirstDataLineField, settings.first_line);
  settings.units = {menu_item(res::cpt_import::qc_unit_menu), menu_item(res::cpt_import::fs_unit_menu), menu_item(res::cpt_import::u2_unit_menu)};
  settings.columns = {menu_item(res::cpt_import::depth_menu), menu_item(res::cpt_import::qc_menu), menu_item(res::cpt_import::fs_menu),
                      menu_item(res::cpt_import::u2_menu)};
  settings.unit_system = unit_system;
  settings.file_name = kept_name();

  CptReadOutcome outcome;
  if (!read_cpt_column_file(kept_name(), settings, outcome)) {
    report_unreadable(kept_name());
    return std::nullopt;
  }
  if (!outcome.ok()) {
    box(cpt_import_error_message(outcome.error_line, outcome.error_text, outcome.error_fault));
    // The preview stays up (or comes back) as the user left it, to mend the first line or the
    // columns and import again, instead of starting over with its choices reset.
    dialogs::WDialogSelect(kPreviewDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    return std::nullopt;
  }
  return outcome;
}

namespace {

std::string decimal(std::size_t value) {
  std::array<char, 24> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end);
}

std::string zero_fields_notice(const std::vector<std::int32_t>& lines) {
  constexpr std::size_t kListed = 20;
  std::string text = "The CPT data were imported. On the lines below a field of depth, qc, fs or u2 is not a number "
                     "or is missing, and it was read as 0:\r\n\r\n";
  text += lines.size() == 1 ? "Line " : "Lines ";
  for (std::size_t i = 0; i < lines.size() && i < kListed; ++i) {
    if (i > 0) text += ", ";
    text += decimal(static_cast<std::size_t>(lines[i]));
  }
  if (lines.size() > kListed) {
    text += " and ";
    text += decimal(lines.size() - kListed);
    text += " more";
  }
  text += "\r\n\r\nPlease check the input data file and import settings if these values are not meant to be 0.";
  return text;
}

}  // namespace

std::int32_t store_cpt_import(model::CptStore& store, const CptReadOutcome& outcome) {
  const std::int32_t n = store_imported_cpt(store, outcome, kept_name());
  // Departure: the documented import reads a field that is text or missing as 0 without a word,
  // and the plots leave a gap where qc is 0, so that the user never sees it; the reading stays,
  // and one notice lists the lines, once the import stands.
  if (n > 0 && !outcome.zero_lines.empty()) {
    dispatch::tell_once_the_change_stands([text = zero_fields_notice(outcome.zero_lines)] {
      windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1, text, kCptToolTitle);
    });
  }
  return n;
}

std::int32_t IMPORTCPTFILEFUNDARA(model::CptStore& store, std::int32_t unit_system) {
  const std::optional<CptReadOutcome> outcome = read_cpt_import(store, unit_system);
  return outcome ? store_cpt_import(store, *outcome) : 0;
}

void refill_manager_after_import(const model::CptStore& store, std::int32_t n) {
  if (dialogs::dialog_window_by_id(kManagerDialog) == platform::Handle::none) return;
  if (n < 1 || n > store.NUMCPT) return;
  dialogs::WDialogSelect(kManagerDialog);
  // The documented refill: the new CPT selected in the list, and the analysis menu back on the
  // first CPT whatever it showed (the choice is stored only by the manager's OK).
  fill_manager(store, n, 2);
  // Departure: the documented refill leaves the testing top's distance field as it stands. A
  // manager filled with no CPT leaves the field out of use, blank or with an earlier showing's
  // text (another project's distance among them), and OK would read either; so the field gets
  // the stored distance when this import brings the first CPT or when it is blank. Otherwise
  // the distance it shows, typed or put, stays for OK to take.
  services::FixedText<64> shown = services::FixedText<64>::blank();
  dialogs::WDialogGetString(kTopDistanceField, shown.ref());
  if (n == 1 || shown.trimmed().empty()) dialogs::WDialogPutDouble(kTopDistanceField, store.TOPDISTANCE);
}

}  // namespace cpt

// The pile lengths for the settlement analysis.

#include "input/settlement_lengths.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dispatch/locked_input.h"
#include "grid/api.h"
#include "grid/choice_cells.h"
#include "model/limits.h"
#include "model/maker_notice.h"
#include "model/settlement_lengths.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

constexpr int kSelectColumn = 1;
constexpr int kMsColumn = 2;
constexpr int kKeColumn = 3;
constexpr int kEbColumn = 4;
constexpr int kRowLabels = 0;
constexpr int kEnabled = 1;
constexpr int kDisabled = 0;
constexpr int kLengthsIcon = 2008;

constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int kGridLines = rgb(192, 192, 192);
constexpr int kValueColumns = rgb(168, 210, 255);

constexpr std::string_view kNoneSelected =
    "The total number of selected pile lengths for settlement analysis cannot be 0. Please select at least one "
    "pile length.";
// What a new count or maximum of the analysed lengths says when it left none selected: not the
// lengths dialog's own message, since the user is not in that dialog and must learn where the
// lengths are chosen.
constexpr std::string_view kNoneLeftSelected =
    "The pile lengths now analysed include none of those selected for settlement analysis, so no settlement "
    "would be calculated. Please select at least one pile length with 'Define Pile Lengths for Settlement "
    "Analysis' in Analysis Option.";
constexpr std::string_view kTooManySelected =
    "The total number of selected pile lengths for settlement analysis cannot exceed 10. Please check the "
    "selected pile lengths.";

// The rows the grid has: the analysed lengths, within the per-length tables.
int length_count(const model::ProjectModel& project) {
  return std::clamp<int>(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
}

std::string fixed_text(double value, std::string_view format) {
  services::FixedText<32> text = services::FixedText<32>::blank();
  services::IDoubleToString(value, text.ref(), format);
  std::string_view shown = services::trimmed(text.view());
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  return std::string(shown);
}

// The program's warning box: its name and line, a rule, the message and where to find help.
void warn(std::string_view message) {
  std::string text = model::maker_box_head();
  for (const std::string_view line : {message, std::string_view(" "), model::kSupportAddress}) {
    text += "\r\n";
    text += line;
  }
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, model::kProductName);
}

double cell_double(int column, int row) {
  double value = 0.0;
  grid::WGridGetCellDouble(kSettlementLengthsGrid, column, row, value);
  return value;
}

}  // namespace

void keep_settlement_lengths(model::ProjectModel& project, std::int32_t old_count, double old_max) {
  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  if (options.NUMPILELENGTHS == old_count && options.MAXPILELENGTH == old_max) return;
  // Departure: the documented change moves the entries by index and says nothing; here each
  // length keeps its own (model::carry_settlement_lengths), and lengths no longer analysed take
  // their selection with them: the user hears of it once the change stands (after the unlock
  // question, when results exist), with a box naming where lengths are chosen, not when the
  // settlement analysis finds nothing to run.
  const model::CarriedLengths carried = model::carry_settlement_lengths(project, old_count, old_max);
  if (carried.selected_before > 0 && carried.selected_after == 0)
    dispatch::tell_once_the_change_stands([] { warn(kNoneLeftSelected); });
}

double analysed_pile_length(const model::ProjectModel& project, int i) {
  const std::int32_t n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  return n < 1 ? 0.0 : i * project.ANALYSISOPTIONS.MAXPILELENGTH / n;
}

void LOADPILELENGTHSETTLEMENT(const model::ProjectModel& project) {
  const model::SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  const int n = length_count(project);
  dialogs::WDialogLoad(kSettlementLengthsDialog);
  dialogs::WDialogSelect(kSettlementLengthsDialog);
  dialogs::WDialogTitle(std::nullopt, kLengthsIcon);
  // A project without lengths keeps the rows shown last; none of them is read back.
  if (n >= 1) grid::WGridRows(kSettlementLengthsGrid, n);
  grid::WGridColourLines(kSettlementLengthsGrid, kGridLines);
  grid::WGridLabelColumn(kSettlementLengthsGrid, kRowLabels, "No");
  grid::WGridLabelColumn(kSettlementLengthsGrid, kEbColumn, si ? "Eb (kPa)" : "Eb (lbf/ft^2)");
  for (const int column : {kMsColumn, kKeColumn, kEbColumn})
    grid::WGridColourColumn(kSettlementLengthsGrid, column, std::nullopt, kValueColumns);
  const std::string_view unit = si ? " (m)" : " (ft)";
  for (int i = 1; i <= n; ++i) {
    std::string label = "Pile Length = ";
    label += fixed_text(analysed_pile_length(project, i), "(F10.3)");
    label += unit;
    grid::WGridPutCellString(kSettlementLengthsGrid, kSelectColumn, i, label);
    const bool selected = lengths.SELECTED[i] == 1;
    grid::PutChoiceCellTick(kSettlementLengthsGrid, kSelectColumn, i, selected ? 1 : 0);
    for (const int column : {kMsColumn, kKeColumn, kEbColumn})
      grid::WGridStateCell(kSettlementLengthsGrid, column, i, selected ? kEnabled : kDisabled);
    grid::WGridPutCellDouble(kSettlementLengthsGrid, kMsColumn, i, lengths.FLEMINGMS[i]);
    grid::WGridPutCellDouble(kSettlementLengthsGrid, kKeColumn, i, lengths.FLEMINGKE[i]);
    grid::WGridPutCellDouble(kSettlementLengthsGrid, kEbColumn, i, lengths.FLEMINGEB[i], "(F15.3)");
  }
  for (int i = n; i >= 1; --i) {
    if (lengths.SELECTED[i] != 1) continue;
    grid::WGridSetCell(kSettlementLengthsGrid, kSelectColumn, i);
    break;
  }
}

std::int32_t SAVEPILELENGTHSETTLEMENT(model::ProjectModel& project) {
  if (dialogs::dialog_window_by_id(kSettlementLengthsDialog) == platform::Handle::none) return kLengthsAccepted;
  model::SettlementPileLengths& lengths = project.SETTLEMENTPILELENGTHS;
  dialogs::WDialogSelect(kSettlementLengthsDialog);
  const int n = length_count(project);
  // Each row's tick with its Ms, Ke and Eb, read together and stored together after the check.
  struct Row {
    std::optional<int> ticked;  // none: the tick the fill showed, the stored flag kept
    double ms = 0.0, ke = 0.0, eb = 0.0;
  };
  std::vector<Row> rows(static_cast<std::size_t>(std::max(n, 0)) + 1);
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    int state = 0;
    grid::WGridGetCellCheckBox(kSettlementLengthsGrid, kSelectColumn, i, state);
    if (state == 1) ++count;
    rows[static_cast<std::size_t>(i)] = {grid::MovedChoiceCellTick(kSettlementLengthsGrid, kSelectColumn, i),
                                         cell_double(kMsColumn, i), cell_double(kKeColumn, i), cell_double(kEbColumn, i)};
  }
  if (n < 1) {
    warn(kNoneSelected);
    return kLengthsAccepted;
  }
  // Departure: the documented end stores a selection of none or of more than ten and hides the
  // dialog; here it is refused with its message and the dialog stays up for the user to mend it,
  // for the record and the views that read it hold at most ten selected lengths and a run with
  // none has nothing to settle. A refused press stores nothing, Ms, Ke and Eb included: the
  // values typed stay on screen with the selection, to be stored once it is mended.
  if (count == 0 || count > model::kSelectedLengthsMax) {
    warn(count == 0 ? kNoneSelected : kTooManySelected);
    return kLengthsRefused;
  }
  for (int i = 1; i <= n; ++i) {
    const Row& row = rows[static_cast<std::size_t>(i)];
    if (row.ticked) lengths.SELECTED[i] = *row.ticked == 1 ? 1 : 0;
    lengths.FLEMINGMS[i] = row.ms;
    lengths.FLEMINGKE[i] = row.ke;
    lengths.FLEMINGEB[i] = row.eb;
  }
  return kLengthsAccepted;
}

}  // namespace input

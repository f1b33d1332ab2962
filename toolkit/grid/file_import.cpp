// The grid editor's Open: the file dialog, the load into the editor's grid, and the one
// message box that tells what the load found.

#include "grid/file_import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "grid/api.h"
#include "grid/files.h"
#include "grid/store.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace grid {
namespace {

namespace status = services::status;

constexpr std::size_t kNameLength = 259;
constexpr std::string_view kDefaultFilter =
    "Comma separated value (CSV) files|*.csv|Tab separated value (TSV) files|*.tsv|All files|*.*|";

struct LoadMessage {
  int error;
  std::string_view text;
  std::string_view title;
  int status;
};

// What the last error after a load means to the user; any other value says nothing.
constexpr LoadMessage kLoadMessages[] = {
    {status::kOpenFailed, "Error opening file", "File Error", 0},
    {status::kReadWriteFailed, "Error reading file", "File Error", 0},
    {status::kTwoDecimalPoints, "Non-numeric data found for numeric cell", "Data Error", 1},
    {status::kInvalidCharacter, "Non-numeric data found for numeric cell", "Data Error", 1},
    {status::kNumberTooLarge, "Out of range value found for numeric cell", "Data Error", 1},
    {status::kValueOutOfRange, "Out of range value found for numeric cell", "Data Error", 1},
    {status::kGridDataTooLarge, "File contains too many rows/columns", "Data Error", 1},
    {status::kNoMenuCellMatch, "Non-matching data found for menu cell", "Data Error", 1},
};

}  // namespace

void GridEditorFileImport(int windowNumber, int mode, int editorFlags, int loadOptions, int& filterIndex,
                          int& status, std::string& fileName, std::string_view filter) {
  status = 0;
  std::vector<char> name(kNameLength, ' ');
  const std::string_view given = services::up_to_zero(fileName);
  std::copy_n(given.begin(), std::min(given.size(), name.size()), name.begin());
  const services::TextRef working(name.data(), name.size());
  if (mode == 1) {
    windows::WSelectFile(filter.empty() ? kDefaultFilter : filter,
                         windows::file_flag::file_must_exist | windows::file_flag::default_extension, working,
                         std::nullopt, &filterIndex);
    if (windows::ModalAnswer() != 1) return;
  }
  const int previous = windows::current_window().number;
  const bool switched = previous != windowNumber;
  if (switched) windows::WindowSetCurrent(windowNumber);
  const int kept = services::ErrorQuery(1);
  WGridLoad(0, services::trimmed(std::string_view(name.data(), name.size())),
            (editorFlags & kEditorFlagGrowRows) != 0 ? 1 : 0, loadOptions);
  const int error = services::ErrorQuery(1);
  status = 1;
  for (const LoadMessage& m : kLoadMessages) {
    if (m.error != error) continue;
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, m.text, m.title);
    status = m.status;
  }
  services::ErrorNumberSet(kept);
  if (GridRecord* g = grid_of(0); g != nullptr) (void)GridCurrentCellSet(*g, 0, 0, 0);
  if (switched && windows::WindowExists(previous) != 0) windows::WindowSetCurrent(previous);
  if (mode == 1 && status == 1) fileName = std::string(services::trimmed(std::string_view(name.data(), name.size())));
}

}  // namespace grid

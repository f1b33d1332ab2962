#include "recent_files.h"

#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "main_window.h"
#include "model/recent_files.h"
#include "services/fixed_text.h"
#include "windows/menus.h"
#include "windows/window_ops.h"

namespace app {
namespace {

using Name = services::FixedText<model::kRecentNameLength>;

struct StartupRows {
  std::vector<std::string> rows;
  std::array<std::string, model::kRecentFiles> folders{};
};

// The stored list read again and split into rows and folders. A missing or unreadable file
// leaves the list as this run has it (empty at start-up), so no row shows a name that is not
// an entry.
StartupRows startup_rows() {
  model::FUNDARAPREFSLOAD();
  const model::RecentFileList& list = model::recent_files_state().RECENTFILELIST;
  StartupRows out;
  out.rows.emplace_back(kOpenMoreFiles);
  for (int i = 1; i <= list.count && i <= model::kRecentFiles; ++i) {
    Name file = Name::blank();
    Name folder = Name::blank();
    services::FixedText<32> date = services::FixedText<32>::blank();
    model::GETSIDMORAFILEINFOFROMFULLNAME(list.names[i].trimmed(), file, folder, date);
    out.folders[static_cast<std::size_t>(i - 1)] = std::string(folder.trimmed());
    std::string row(1, static_cast<char>('0' + i));
    row += "   ";
    row += file.trimmed();
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace

void FUNDARASHOWRECENT() {
  const model::RecentFileList& list = model::recent_files_state().RECENTFILELIST;
  for (int i = 1; i <= list.count && i <= model::kRecentFiles; ++i) {
    std::string text = "&";
    text += static_cast<char>('0' + i);
    text += ' ';
    for (const char c : list.names[i].trimmed()) {
      text += c;
      if (c == '&') text += '&';
    }
    windows::WindowSetCurrent(0);
    (void)windows::WMenuSelect(0);
    const int item = kRecentItems[static_cast<std::size_t>(i - 1)];
    (void)windows::WMenuSetString(item, text);
    (void)windows::WMenuSetState(item, 1, 1);
  }
}

void PUTRECENTFILESTOSTARTUPDIALOG() {
  const StartupRows rows = startup_rows();
  std::vector<std::string_view> options(rows.rows.begin(), rows.rows.end());
  dialogs::WDialogSelect(kStartupDialog);
  dialogs::WDialogPutMenu(kStartupList, options, static_cast<int>(options.size()), 1);
  const std::string_view first_folder = options.size() > 1 ? std::string_view(rows.folders[0]) : std::string_view();
  dialogs::WDialogPutString(kStartupFolder, first_folder);
}

void UPDATERECENTFILESTOSTARTUPDIALOG() {
  const StartupRows rows = startup_rows();
  dialogs::WDialogSelect(kStartupDialog);
  int selected = 0;
  dialogs::WDialogGetMenu(kStartupList, selected);
  const int entry = selected - 1;
  if (entry >= 1 && entry < static_cast<int>(rows.rows.size())) {
    dialogs::WDialogPutString(kStartupFolder, rows.folders[static_cast<std::size_t>(entry - 1)]);
  } else {
    dialogs::WDialogPutString(kStartupFolder, "");
  }
}

std::string recent_file_entry(int i) {
  const model::RecentFileList& list = model::recent_files_state().RECENTFILELIST;
  if (i < 1 || i > list.count || i > model::kRecentFiles) return {};
  return std::string(list.names[i].trimmed());
}

}  // namespace app

#pragma once
// The recent-file list as the user sees it: the nine items of the File menu's "Recent Files"
// and the list of the start-up dialog, whose rows name the files and whose text field below
// shows the selected file's folder.

#include <array>
#include <string>

#include "resources/names/application.h"

namespace app {

inline constexpr int kStartupDialog = res::application::new_model_dialog;
inline constexpr int kStartupList = res::application::recent_files_list;
inline constexpr int kStartupFolder = res::application::recent_file_text;
inline constexpr std::string_view kOpenMoreFiles = "<<Open more files>>";
// The menu items of entries 1 to 9.
inline constexpr std::array<int, 9> kRecentItems{res::application::recent_file_1, res::application::recent_file_2, res::application::recent_file_3, res::application::recent_file_4, res::application::recent_file_5, res::application::recent_file_6, res::application::recent_file_7, res::application::recent_file_8, res::application::recent_file_9};

// Writes entries 1 to the count into the File menu's items, enabled, "&" doubled so that only
// the digit is an access key; items above the count keep what they show.
void FUNDARASHOWRECENT();
// Reads the stored list and fills the start-up dialog's list: "<<Open more files>>", then one
// row per entry, row 1 selected and the first entry's folder shown.
void PUTRECENTFILESTOSTARTUPDIALOG();
// Shows the folder of the entry selected in the start-up list (none for row 1).
void UPDATERECENTFILESTOSTARTUPDIALOG();

// The stored list read again: entry i (1 to 9), blank beyond the count.
[[nodiscard]] std::string recent_file_entry(int i);

}  // namespace app

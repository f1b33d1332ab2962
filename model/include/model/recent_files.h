#pragma once
// The recent-file list: the last nine project files opened or saved under a new name, kept
// between runs in the preference file "RecentFiles.cfg" of the program's data folder.

#include <cstdint>
#include <string_view>

#include "model/tables.h"
#include "services/fixed_text.h"

namespace model {

inline constexpr int kRecentFiles = 9;
inline constexpr int kRecentNameLength = 256;

struct RecentFileList {
  std::int32_t count;  // entries in use, 0..9; slots above it may still hold names
  Array<Text<kRecentNameLength>, kRecentFiles> names;  // slot 1 the most recent
};

// The program's one list, and whether the stored list has been read this run (by start-up or
// by the first change).
struct RecentFilesState {
  RecentFileList RECENTFILELIST;
  bool loaded = false;
};

RecentFilesState& recent_files_state();
// An empty list not yet loaded (start-up and tests).
void reset_recent_files_state();

// Puts the name on top of the list and saves the list. A blank name, or one longer than a
// slot, changes nothing. The stored list is read first when this run has not read it yet.
void FUNDARASETRECENT(std::string_view name);
// Writes the nine slots to the preference file; a file that cannot be written stays as it was.
void FUNDARAPREFSSAVE();
// Reads the preference file over the list. A missing file leaves the list as it was; a value
// longer than a slot is skipped, never cut.
void FUNDARAPREFSLOAD();
// The earlier form of the list update: count 9, the name moved to slot 1 within the first
// four slots, and the preference file replaced by the nine slots, each a line keyed
// "RecentFiles" (which the list's reading skips). Nothing calls it.
void PUTRECENTFILETOREGISTRY(std::string_view name);
// Empties the list (the count only).
void GETRECENTFILEFROMREGISTRY();

// Splits a full name at its last "/" into the file name and its folder ("/" for the root,
// blank without a slash), and gives the date and time of the file's last write as
// "yyyy/mm/dd hh:mm:ss", blank for a missing file.
void GETSIDMORAFILEINFOFROMFULLNAME(std::string_view full_name, services::TextRef file_name,
                                    services::TextRef folder, services::TextRef date_time);

}  // namespace model

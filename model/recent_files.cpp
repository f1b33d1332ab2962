#include "model/recent_files.h"

#include <algorithm>
#include <array>
#include <string>

#include "services/os_directory.h"
#include "services/dates.h"
#include "services/preferences.h"
#include "services/text_units.h"

namespace model {

namespace {

constexpr std::string_view kProduct = "Fundara";
constexpr std::string_view kPreferenceFile = "RecentFiles";
// The key of every line the earlier form of the update writes.
constexpr std::string_view kEarlierKey = "RecentFiles";

using Name = Text<kRecentNameLength>;

// Moves slots first..last-1 down by one into first+1..last; the old slot `last` is lost.
void move_down(RecentFileList& list, int first, int last) {
  for (int k = last; k > first; --k) list.names[k] = list.names[k - 1];
}

// The first slot of first..last holding the name, 0 when none does. File names are
// case-sensitive here, so names compare byte for byte over the whole slot.
int find_slot(const RecentFileList& list, const Name& name, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (list.names[k] == name) return k;
  return 0;
}

}  // namespace

RecentFilesState& recent_files_state() {
  static RecentFilesState state = [] {
    RecentFilesState s;
    s.RECENTFILELIST.count = 0;
    for (int k = 1; k <= kRecentFiles; ++k) s.RECENTFILELIST.names[k].fill_blank();
    return s;
  }();
  return state;
}

void reset_recent_files_state() {
  RecentFilesState& state = recent_files_state();
  state.RECENTFILELIST.count = 0;
  for (int k = 1; k <= kRecentFiles; ++k) state.RECENTFILELIST.names[k].fill_blank();
  state.loaded = false;
}

void FUNDARASETRECENT(std::string_view name) {
  // An untitled project has no name to remember, and a name longer than a slot would be stored
  // cut, naming another file.
  if (services::is_blank(name) || services::trimmed_length(name) > kRecentNameLength) return;
  RecentFilesState& state = recent_files_state();
  // A run started with a file argument reaches here before the start-up dialog reads the list.
  if (!state.loaded) FUNDARAPREFSLOAD();
  RecentFileList& list = state.RECENTFILELIST;
  const Name entry = Name::from(services::trimmed(name));
  const int k = find_slot(list, entry, 1, list.count);
  if (k > 0) {
    for (int j = k; j < list.count; ++j) list.names[j] = list.names[j + 1];
    --list.count;
  }
  move_down(list, 1, kRecentFiles);
  list.names[1] = entry;
  list.count = std::min(list.count + 1, kRecentFiles);
  FUNDARAPREFSSAVE();
}

void FUNDARAPREFSSAVE() {
  const RecentFileList& list = recent_files_state().RECENTFILELIST;
  int unit = -1;
  services::WPrefFileOpen(kProduct, kPreferenceFile, 1, unit);
  if (unit < 0) return;
  for (int k = 1; k <= kRecentFiles; ++k) {
    const std::string_view value = k <= list.count ? list.names[k].trimmed() : std::string_view{};
    const char key[] = {'P', 'r', 'e', 'v', static_cast<char>('0' + k), '\0'};
    services::WPrefPutString(unit, key, value);
  }
  // A line that failed keeps the old file at the close.
  services::TextUnitClose(unit);
}

void FUNDARAPREFSLOAD() {
  RecentFilesState& state = recent_files_state();
  state.loaded = true;
  int unit = -1;
  services::WPrefFileOpen(kProduct, kPreferenceFile, 0, unit);
  if (unit < 0) return;
  RecentFileList& list = state.RECENTFILELIST;
  for (;;) {
    Text<8> key{};
    Text<services::kPreferenceLineLength> value{};
    int status = 0;
    services::WPrefReadEntry(unit, key, value, status);
    if (status != 0) break;
    const std::string_view k = key.trimmed();
    if (k.size() != 5 || k.substr(0, 4) != "prev" || k[4] < '1' || k[4] > '9') continue;
    // Cut, a long name would name another file.
    if (value.trimmed().size() > static_cast<std::size_t>(kRecentNameLength)) continue;
    list.names[k[4] - '0'].assign(value.trimmed());
  }
  list.count = 0;
  for (int k = kRecentFiles; k >= 1; --k) {
    if (!list.names[k].is_blank()) {
      list.count = k;
      break;
    }
  }
  services::TextUnitClose(unit);
}

void PUTRECENTFILETOREGISTRY(std::string_view name) {
  RecentFileList& list = recent_files_state().RECENTFILELIST;
  const Name entry = Name::from(services::trimmed(name));
  list.count = kRecentFiles;
  const int k = find_slot(list, entry, 1, 4);
  move_down(list, 1, k > 0 ? k : 4);
  list.names[1] = entry;
  // The preference file is replaced by nine lines of the one key, in slot order; the program
  // writes nothing to the settings store.
  int unit = -1;
  services::WPrefFileOpen(kProduct, kPreferenceFile, 1, unit);
  if (unit < 0) return;
  for (int j = 1; j <= kRecentFiles; ++j) services::WPrefPutString(unit, kEarlierKey, list.names[j].trimmed());
  services::TextUnitClose(unit);
}

void GETRECENTFILEFROMREGISTRY() { recent_files_state().RECENTFILELIST.count = 0; }

void GETSIDMORAFILEINFOFROMFULLNAME(std::string_view full_name, services::TextRef file_name,
                                    services::TextRef folder, services::TextRef date_time) {
  date_time.fill_blank();
  const std::string_view full = services::trimmed(full_name);
  const std::size_t slash = full.rfind('/');
  if (slash == std::string_view::npos) {
    file_name.assign(full);
    folder.fill_blank();
  } else {
    file_name.assign(full.substr(slash + 1));
    folder.assign(slash == 0 ? full.substr(0, 1) : full.substr(0, slash));
  }
  std::array<int, 10> info{};
  services::IOsFileDetails(full, info, 10);
  if (info[0] == -1) return;
  Text<32> date{};
  Text<32> time{};
  services::IDateAsString(date, info[1], info[2], info[3], services::kDateYearFirst);
  services::ITimeAsString(time, info[4], info[5], info[6]);
  date_time.assign(std::string(date.trimmed()) + " " + std::string(time.trimmed()));
}

}  // namespace model

// Preference files.

#include "services/preferences.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "services/errors.h"
#include "services/os_directory.h"
#include "services/text_units.h"

namespace services {
namespace {

// Finds a product's preference folder, opens ".cfg" files in it as numbered text units, and writes
// or reads them one entry a line, key first and value after a blank. WPrefFileOpen gets its folder
// from WPrefFolder, and the unit it hands out is what WPrefPutString and WPrefReadEntry take.
// Reading leaves the splitting to WPrefSplitKey. The length 2 keeps the zero below, at which a
// plain literal would end.
constexpr std::string_view kBlankOrZero = std::string_view(" \0", 2);

}  // namespace

void WPrefFolder(std::string_view product, TextRef folder) {
  folder.fill_blank();
  FixedText<kPathBuffer> data{};
  WInfoFilename(16, data);
  if (data.is_blank()) return;
  std::string path(data.trimmed());
  path.append(trimmed(product));
  if (path.back() != '/') path += '/';
  std::string name;
  int error = 0;
  // The length is tested before any folder is made, so a path that does not fit leaves nothing
  // behind on disk.
  if (path.size() > folder.size() || !os_name(path, name, error)) {
    ErrorReport(status::kVariableTooSmall, "WPrefFolder");
    return;
  }
  if (!OsIsDirectory(path)) {
    if (const int e = make_private_folders(path); e != 0) {
      error_second_detail_set(e);
      ErrorReport(status::kOsError, "IOsDirMake");
    }
  }
  folder.assign(path);
}

void WPrefFileOpen(std::string_view product, std::string_view file, int mode, int& unit) {
  unit = -1;
  FixedText<kPathBuffer> folder{};
  WPrefFolder(product, folder);
  if (folder.is_blank()) return;
  std::string path(folder.trimmed());
  path.append(trimmed(file)).append(".cfg");
  std::string name;
  int error = 0;
  if (!os_name(path, name, error)) return;
  // Takes the lowest closed unit from here up; with none below kTextUnits the caller keeps -1.
  int free_unit = kPreferenceFirstUnit;
  while (free_unit < kTextUnits && TextUnitIsOpen(free_unit)) ++free_unit;
  if (free_unit >= kTextUnits) return;
  if (TextUnitOpen(free_unit, name, mode) == 0) unit = free_unit;
}

void WPrefPutString(int unit, std::string_view key, std::string_view value) {
  std::string line(trimmed(key));
  // A value of nothing but blanks and zeros writes the key by itself, with no blank after it.
  const std::size_t first = value.find_first_not_of(kBlankOrZero);
  if (first != std::string_view::npos) {
    line += ' ';
    line.append(trimmed(value.substr(first)));
  }
  // A line end inside would make lines of its own that were never written as entries.
  int error = line.find_first_of("\r\n") != std::string::npos ? EINVAL : TextUnitWriteLine(unit, line);
  if (error != 0) {
    text_unit_fail(unit);
    error_detail_set(error, 2);
    ErrorReport(status::kReadWriteFailed, "WPrefPutString");
  }
}

void WPrefReadEntry(int unit, TextRef key, TextRef value, int& status) {
  FixedText<kPreferenceLineLength> line{};
  status = TextUnitReadLine(unit, line);
  key.fill_blank();
  value.fill_blank();
  if (status != 0) return;
  WPrefSplitKey(line, key);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The key is blanked out of the line by now, so the first character left starts the value:
  // "Color  Dark Red" gives "color" and "Dark Red".
  const std::string_view rest = line.view();
  const std::size_t first = rest.find_first_not_of(kBlankOrZero);
  value.assign(first == std::string_view::npos ? rest : rest.substr(first));
}

void WPrefSplitKey(TextRef line, TextRef key) {
  key.fill_blank();
  const std::string_view text = line.view();
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return;
  std::size_t end = text.find(' ', start);
  if (end == std::string_view::npos) end = text.size();
  key.assign(text.substr(start, end - start));
  // Blanks replace the key in place, so the line keeps its length and the rest stays where it
  // stood.
  std::fill(line.begin() + start, line.begin() + end, ' ');
}

}  // namespace services

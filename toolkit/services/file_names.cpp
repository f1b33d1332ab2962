// Standard file and folder names, and the extension of a file name.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "services/environment.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/os_directory.h"
#include "services/os_services.h"
#include "services/text_helpers.h"

namespace services {
namespace {

void with_separator(std::string& folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
}

// TEMP, TMP, TMPDIR, else the system's; with a trailing "/".
std::string temporary_folder() {
  std::string folder;
  for (const char* variable : {"TEMP", "TMP", "TMPDIR"}) {
    FixedText<kPathBuffer> value{};
    int status = 0;
    OsEnvironmentVariable(status, variable, value);
    if (status == 0 && !value.is_blank()) {
      folder.assign(value.trimmed());
      break;
    }
    // A value too long for the work buffer is no folder to use; the next one is asked.
  }
  if (folder.empty()) folder = P_tmpdir;
  with_separator(folder);
  return folder;
}

std::string shell_folder(int code) {
  char buffer[kPathBuffer];
  if (OsShellFolderPath(code, buffer) != 0) return {};
  std::string folder = buffer;
  with_separator(folder);
  return folder;
}

// A new file "xx" + ten digits + ".tmp" in the temporary folder, created here and now: made
// only when no file, folder or link of that name is there, readable by the user alone, so
// nothing planted in a shared folder is ever followed or reused. The number starts at the
// tick count and goes up while the name is taken.
std::string new_temporary_file(int& error) {
  const std::string folder = temporary_folder();
  long long number = OsTickCount();
  constexpr int kTries = 100000;
  for (int k = 0; k < kTries; ++k, number = (number + 1) % 10000000000LL) {
    const std::string path = folder + "xx" + zero_padded_digits(static_cast<unsigned long long>(number), 10, 10) + ".tmp";
    if (path.size() >= static_cast<std::size_t>(kPathBuffer)) {
      error = ENAMETOOLONG;
      return {};
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) {
      error = errno;
      return {};
    }
  }
  error = EEXIST;
  return {};
}

}  // namespace

void WInfoFilename(int item, TextRef name) {
  name.fill_blank();
  std::string result;
  switch (item) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
      if (const auto hook = service_hooks().toolkit_file_name) hook(item, result);
      break;
    case 8: {
      char buffer[kPathBuffer];
      OsSystemDirectory(buffer, kPathBuffer);
      result = buffer;
      break;
    }
    case 10:
      result = temporary_folder();
      break;
    case 11: {
      int error = 0;
      result = new_temporary_file(error);
      if (error != 0) {
        error_second_detail_set(error);
        ErrorReport(status::kOsError, "WInfoFilename");
        return;
      }
      break;
    }
    // Departure: of the items 100 + folder code only 126 and 140 answer, where the documented
    // routine asks the system for any folder code. This system has two such folders, the
    // application data and the home folder; every other code names nothing here, and its item
    // is blank like any item without a name.
    case 14:
    case 17:
    case 140:
      result = shell_folder(40);
      break;
    case 16:
    case 126:
      result = shell_folder(26);
      break;
    default:
      break;
  }
  // Departure: a name too long for the caller's text leaves the text blank, with status 1023,
  // where the documented routine leaves the cut name in it. A cut path names another file or
  // folder (item 11's new file is not the one made), and a caller that goes on past the status
  // would write there; a blank name fails at its first use instead.
  if (result.size() > name.size() || result.size() >= static_cast<std::size_t>(kPathBuffer)) {
    ErrorReport(status::kVariableTooSmall, "WInfoFilename");
    return;
  }
  name.assign(result);
}

void FileNameExtension(std::string_view name, TextRef extension, int case_mode) {
  extension.fill_blank();
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return;
  if (dot + 1 >= name.size()) return;
  extension.assign(name.substr(dot + 1));
  for (char& c : extension) {
    if (case_mode == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (case_mode == 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace services

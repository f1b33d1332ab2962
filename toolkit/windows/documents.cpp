// Documents and web addresses through the desktop; the program behind a document type
// through xdg-mime and the desktop entries.

#include "windows/documents.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/desktop.h"
#include "services/errors.h"
#include "services/os_directory.h"
#include "services/statuses.h"
#include "windows/processes.h"

namespace windows {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

std::string_view first_line(std::string_view text) {
  // Without a newline, find gives npos and substr keeps the whole text.
  return services::trimmed(text.substr(0, text.find('\n')));
}

// What a query program prints as its one answer; empty when it fails or says nothing.
std::string query(const std::vector<std::string>& argv) {
  std::string output;
  int exit_code = 0;
  int os_code = 0;
  // A program that could not be run and one that ended with a non-zero code are treated alike, so
  // callers need only test for an empty answer.
  if (run_for_output(argv, output, exit_code, os_code) != services::status::kOk || exit_code != 0)
    return {};
  return std::string(first_line(output));
}

std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The folders desktop entries live under: the user's data folder, then the system's.
std::vector<std::string> data_folders() {
  std::vector<std::string> folders;
  const std::string home_data = environment_value("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, and the folder under HOME is used in its place.
  if (!home_data.empty() && home_data[0] == '/') {
    folders.push_back(home_data);
  } else if (const std::string home = environment_value("HOME"); !home.empty()) {
    folders.push_back(home + "/.local/share");
  }
  std::string system = environment_value("XDG_DATA_DIRS");
  if (system.empty()) system = "/usr/local/share:/usr/share";
  // Splits at colons, skipping empty and relative pieces: "/a::b:/c" gives "/a" and "/c". At the
  // last piece end equals the size, so start moves past it and the loop stops.
  std::size_t start = 0;
  while (start <= system.size()) {
    const std::size_t end = std::min(system.find(':', start), system.size());
    if (end > start && system[start] == '/') folders.push_back(system.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// An unreadable file gives an empty text, which OsFindExecutable takes as "not in this folder".
std::string file_text(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
    text.append(buffer, got);
    // Tested after the append, so the text can pass 1 MiB by up to one buffer before reading
    // stops.
    if (text.size() > 1 << 20) break;  // no desktop entry is that long
  }
  std::fclose(f);
  return text;
}

// The program word of a desktop entry's Exec key in its [Desktop Entry] group.
std::string exec_program(std::string_view entry) {
  bool in_group = false;
  std::size_t start = 0;
  while (start < entry.size()) {
    const std::size_t end = std::min(entry.find('\n', start), entry.size());
    const std::string_view line = services::trimmed(entry.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      // Each group header switches the flag again, so an Exec key in a later group, such as an
      // action's, is not taken for the main one.
      in_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_group || line.substr(0, 5) != "Exec=") continue;
    std::string_view command = line.substr(5);
    while (!command.empty() && command.front() == ' ') command.remove_prefix(1);
    // A quoted program may contain spaces: "/opt/my app/run" followed by %f gives /opt/my app/run,
    // while viewer %U gives viewer. The text starts at index 1, hence the length close - 1;
    // without a closing quote the rest of the line is taken.
    if (!command.empty() && command.front() == '"') {
      const std::size_t close = command.find('"', 1);
      return std::string(command.substr(1, close == std::string_view::npos ? close : close - 1));
    }
    return std::string(command.substr(0, command.find(' ')));
  }
  return {};
}

// The name made full by the file services: lexically, and refused rather than cut. 0 or the
// errno.
int full_name(std::string_view name, std::string& full) {
  // Cleared first, so a failure leaves an empty name, not an old one.
  full.clear();
  std::string path;
  int error = 0;
  if (!services::os_name(name, path, error)) return error;
  char buffer[services::kPathBuffer];
  if (const int e = services::OsFullPathName(path.c_str(), buffer); e != 0) return e;
  full = buffer;
  return 0;
}

// A bare program name as PATH finds it; empty when it does not.
std::string on_path(const std::string& program) {
  // A name containing a slash is already a path and is returned without a search or an access
  // check.
  if (program.find('/') != std::string::npos) return program;
  const std::string path = environment_value("PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    // Empty PATH entries are skipped, so they do not stand for the current folder here.
    if (end > start) {
      const std::string candidate = path.substr(start, end - start) + "/" + program;
      if (services::IOsNameExists(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

void OsShellOpen(int& status, int& os_code, std::string_view name) {
  status = services::status::kOk;
  os_code = 0;
  const std::string_view text = services::trimmed(services::up_to_zero(name));
  bool opened = false;
  if (starts_with_ignoring_case(text, "http://") || starts_with_ignoring_case(text, "https://")) {
    opened = platform::desktop_open_address(text);
  } else {
    std::string path;
    int error = full_name(text, path);
    struct stat info {};
    // stat runs only when the name could be made full, so the first error is the one that is kept.
    if (error == 0 && ::stat(path.c_str(), &info) != 0) error = errno;
    if (error != 0) {
      status = services::status::kOsError;
      os_code = error;
      return;
    }
    opened = platform::desktop_open_file(path);
  }
  if (!opened) {
    status = services::status::kOsError;
    // The desktop call answers only yes or no, so ENOEXEC is the code given for a refusal.
    os_code = ENOEXEC;
  }
}

// The reporting form of OsShellOpen: a blank name does nothing, and a failure goes to ErrorReport
// because the caller gets no status.
void IOsOpenDocument(std::string_view name) {
  if (services::is_blank(name)) return;
  int status = 0;
  int os_code = 0;
  OsShellOpen(status, os_code, services::trimmed(name));
  if (status == services::status::kOk) return;
  services::error_second_detail_set(os_code);
  services::ErrorReport(status, "IOsOpenDocument");
}

void IOsOpenDir(std::string_view directory) {
  const std::string_view name = services::trimmed(directory);
  // Checked up front, so a plain file is reported as kOpenFailed and is not opened with its own
  // program.
  if (!services::OsIsDirectory(name)) {
    services::ErrorReport(services::status::kOpenFailed, "IOsOpenDir");
    return;
  }
  std::string path;
  int error = full_name(name, path);
  if (error == 0 && !platform::desktop_open_file(path)) error = ENOEXEC;
  if (error == 0) return;
  services::error_second_detail_set(error);
  services::ErrorReport(services::status::kOsError, "IOsOpenDir");
}

int opener_left_running() { return platform::desktop_opener_left_running(); }

std::vector<OpenerEnd> opener_ends() { return platform::desktop_opener_ends(); }

// Status is 0 with the program filled in, 1 when the document does not exist, -1 when no program
// is found, or kVariableTooSmall. The program text is written only on success.
void OsFindExecutable(int& status, std::string_view document, services::TextRef program) {
  std::string path;
  if (full_name(services::trimmed(services::up_to_zero(document)), path) != 0 ||
      !services::IOsNameExists(path)) {
    status = 1;
    return;
  }
  // Set ahead of the lookups, so every early return up to the size test means "no program found".
  status = -1;
  const std::string type = query({"xdg-mime", "query", "filetype", path});
  if (type.empty()) return;
  const std::string entry = query({"xdg-mime", "query", "default", type});
  // The entry name is joined to a folder path below; refusing a slash keeps the lookup directly
  // inside the applications folder.
  if (entry.empty() || entry.find('/') != std::string::npos) return;
  std::string found;
  for (const std::string& folder : data_folders()) {
    const std::string text = file_text(folder + "/applications/" + entry);
    if (text.empty()) continue;
    found = on_path(exec_program(text));
    // The first folder holding the entry decides, even if its program is not on PATH. The user's
    // folder comes first, so an entry there overrides the system's.
    break;
  }
  if (found.empty()) return;
  // One character must stay spare: a path of 12 characters needs a variable of at least 13.
  if (found.size() >= program.size()) {
    status = services::status::kVariableTooSmall;
    return;
  }
  program.assign(found);
  status = 0;
}

}  // namespace windows

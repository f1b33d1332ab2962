// Folders, file operations and file information: the public routines over the wrappers.

#include "services/os_directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/fixed_text.h"

namespace services {
namespace {

// The detail goes in before the report is raised, so it is in place by the time ErrorReport runs.
// A later failure overwrites both values.
void report_os_error(int code, std::string_view routine) {
  error_second_detail_set(code);
  ErrorReport(status::kOsError, routine);
}

// The folder part of a name: up to and including its last "/" (empty when it has none).
std::string folder_part(const std::string& name) {
  // The slash stays on so that a found name can be appended directly: "a/b/c.txt" gives "a/b/",
  // while "c.txt" gives an empty text, which means the current folder.
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Both names reach one file (links followed).
bool same_file(const std::string& a, const std::string& b) {
  // Device and inode together identify a file. When either name cannot be looked up the answer is
  // false, so a target that does not exist yet counts as a different file.
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// One file of a copy: 55 when it would land on itself, else the wrapper's errno as 13.
int copy_one(const std::string& source, const std::string& target, std::string_view routine) {
  // Equal texts are caught without touching the disk, even when no such file exists; the second
  // test catches two different names that reach one file through a link.
  if (source == target || same_file(source, target)) {
    ErrorReport(status::kCopyOntoItself, routine);
    return status::kCopyOntoItself;
  }
  if (const int e = OsCopyFile(source.c_str(), target.c_str()); e != 0) {
    report_os_error(e, routine);
    return status::kOsError;
  }
  return 0;
}

}  // namespace

// True for a regular file; a folder is kind 2 and gives false. With a wildcard in the name, the
// first match in sorted order decides. The test runs through the shared search, so calling it
// inside an OsFindFile loop ends that loop's search.
bool IOsNameExists(std::string_view name) {
  std::string path;
  int error = 0;
  if (is_blank(name) || !os_name(name, path, error)) return false;
  return OsPathKind(path.c_str()) == 1;
}

void IOsDirName(TextRef directory) {
  // One byte more than the field holds, for the terminating zero. The wrapper is told the size
  // without it, so a path that fills the field exactly still fits.
  std::vector<char> buffer(directory.size() + 1);
  bool overflow = false;
  const int e = OsCurrentDirectory(buffer.data(), static_cast<int>(directory.size()), overflow);
  // Blanked ahead of both error tests, so either failure leaves a blank field.
  directory.fill_blank();
  if (e != 0) {
    report_os_error(e, "IOsDirName");
    return;
  }
  if (overflow) {
    ErrorReport(status::kVariableTooSmall, "IOsDirName");
    return;
  }
  directory.assign(buffer.data());
}

void IOsFullPathname(std::string_view name, TextRef full) {
  full.fill_blank();
  // Nothing is reported for a name of blanks and zero bytes. The length 2 is spelled out because
  // the literal would otherwise end at its own zero byte.
  if (name.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) return;
  std::string path;
  int e = 0;
  char buffer[kPathBuffer];
  // One variable carries both outcomes: os_name sets it when it refuses the name, and
  // OsFullPathName replaces it otherwise.
  if (os_name(name, path, e)) e = OsFullPathName(path.c_str(), buffer);
  if (e != 0) {
    report_os_error(e, "IOsFullPathname");
    return;
  }
  const std::string_view result(buffer);
  if (result.size() > full.size()) {
    ErrorReport(status::kVariableTooSmall, "IOsFullPathname");
    return;
  }
  full.assign(result);
}

void IOsFileDetails(std::string_view name, std::span<int> info, int count) {
  if (info.empty()) return;
  // The -1 stands from the start, so a name refused by os_name gives the same answer as a search
  // that finds nothing.
  int values[10] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::string path;
  int error = 0;
  if (os_name(name, path, error)) (void)OsFindFileDetails(path.c_str(), values);
  if (values[0] == -1) std::fill(values + 1, values + 10, 0);
  // At least one value and no more than the caller's array holds: a count of 12 with 7 elements
  // gives 7, a count of 0 gives 1. The empty array was turned away above because the upper bound
  // must not fall below 1.
  const int n = std::clamp(count, 1, std::min(10, static_cast<int>(info.size())));
  std::copy_n(values, n, info.begin());
}

void IOsDeleteFile(std::string_view name, int flags) {
  if (is_blank(name)) return;
  std::string path;
  int e = 0;
  if (!os_name(name, path, e)) {
    report_os_error(e, "IOsDeleteFile");
    return;
  }
  // With bit 0 set the name is taken literally, so "*" and "?" are ordinary characters; otherwise
  // it is a search pattern.
  if ((flags & 1) != 0) {
    if (const int d = OsDeleteFile(path.c_str()); d != 0) report_os_error(d, "IOsDeleteFile");
    return;
  }
  const std::string folder = folder_part(path);
  int failure = 0;
  FoundFile found{};
  int code = OsFindFile(kFindNew, path.c_str(), found);
  if (code != 0) failure = code;
  // Deleting during the walk does not disturb it, since the search listed its names beforehand. A
  // failed delete does not stop the loop, and the last failure is reported once at the end: if b
  // of a, b, c fails, a and c are still deleted.
  while (code == 0) {
    if (!found.folder) {
      const std::string target = folder + found.name;
      if (const int d = OsDeleteFile(target.c_str()); d != 0) failure = d;
    }
    code = OsFindFile(0, path.c_str(), found);
    if (code != 0 && code != kFindDone) failure = code;
  }
  OsFindClose();
  if (failure != 0) report_os_error(failure, "IOsDeleteFile");
}

void IOsCopyFile(std::string_view source, std::string_view target) {
  if (is_blank(source)) return;
  std::string from, to;
  int e = 0;
  if (!os_name(source, from, e) || !os_name(target, to, e)) {
    report_os_error(e, "IOsCopyFile");
    return;
  }
  const std::string folder = folder_part(from);
  // Wildcards count in the last part alone, because OsFindFile matches nothing but that part.
  if (has_wildcard(from.substr(folder.size()))) {
    if (to.empty() || to.back() != '/') to += '/';
    FoundFile found{};
    int code = OsFindFile(kFindNew, from.c_str(), found);
    if (code != 0) {
      OsFindClose();
      report_os_error(code, "IOsCopyFile");
      return;
    }
    while (code == 0) {
      if (!found.folder) {
        const std::string one_target = to + found.name;
        // Checked for each file, as the found name adds its own length to the target folder; ">="
        // keeps a byte for the terminating zero.
        if (one_target.size() >= static_cast<std::size_t>(kPathBuffer)) {
          report_os_error(ENAMETOOLONG, "IOsCopyFile");
          break;
        }
        // Unlike the delete, the first failure ends the run, and files already copied stay.
        // copy_one has reported it, so nothing is reported here.
        if (copy_one(folder + found.name, one_target, "IOsCopyFile") != 0) break;
      }
      code = OsFindFile(0, from.c_str(), found);
      if (code != 0 && code != kFindDone) report_os_error(code, "IOsCopyFile");
    }
    OsFindClose();
    return;
  }
  // A target that names a folder takes the source's own file name: "docs/a.txt" to "out/" becomes
  // "out/a.txt", and an empty target becomes "a.txt" in the current folder.
  if (to.empty() || to.back() == '/') {
    to += from.substr(folder.size());
    if (to.size() >= static_cast<std::size_t>(kPathBuffer)) {
      report_os_error(ENAMETOOLONG, "IOsCopyFile");
      return;
    }
  }
  (void)copy_one(from, to, "IOsCopyFile");
}

void IOsFileAttributes(std::string_view name, int attributes) {
  if (is_blank(name)) {
    ErrorReport(status::kOpenFailed, "IOsFileAttributes");
    return;
  }
  std::string path;
  int e = 0;
  if (os_name(name, path, e)) e = OsSetFileAttributes(path.c_str(), attributes);
  if (e != 0) report_os_error(e, "IOsFileAttributes");
}

void IOsDirMake(std::string_view directory) {
  std::string path;
  int e = 0;
  // Makes one level; a missing parent folder comes back as an error.
  if (os_name(directory, path, e)) e = path.empty() ? ENOENT : OsCreateDirectory(path.c_str());
  if (e != 0) report_os_error(e, "IOsDirMake");
}

bool OsIsDirectory(std::string_view name) {
  name = up_to_zero(name);
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  name = trimmed(name.substr(first));
  // The root is answered here because taking off its slash below would leave an empty path, which
  // stat refuses.
  if (name == "/") return true;
  if (name.back() == '/') name.remove_suffix(1);
  const std::string path(name);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace services

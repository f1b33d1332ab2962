// The operating-system wrappers of the folder and file routines: one system call or one
// search each, answering the errno value.

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "services/atomic_save.h"
#include "services/os_directory.h"
#include "state.h"

namespace services {
namespace {

bool has_wildcard(std::string_view part) { return part.find_first_of("*?") != std::string_view::npos; }

// "*" any run of bytes, "?" one byte; every other byte stands for itself.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  // On a mismatch the latest "*" swallows one more byte and matching resumes after it; earlier
  // stars need no second try. For "a*b" against "acab", the star is noted at name position 1, then
  // swallows "c" and "a", and "b" matches the final byte.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Regular files and folders count, links followed; anything else (a dangling link, a device,
// a pipe) is no match.
bool countable(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

// The date fills the high 16 bits (7 for the year since 1980, 4 month, 5 day) and the time the low
// 16 (5 hour, 6 minute, 5 for seconds halved). 2024-03-15 14:30:20 gives date 0x586F and time
// 0x73CA, so 0x586F73CA. Odd seconds lose one. Years outside 1980 to 2107 are held at the nearer
// end, and from 2044 on the top bit is set, which makes the int negative.
int packed_local_time(time_t when) {
  tm parts{};
  localtime_r(&when, &parts);
  const int year = std::clamp(parts.tm_year + 1900 - 1980, 0, 127);
  const unsigned date = (static_cast<unsigned>(year) << 9) | (static_cast<unsigned>(parts.tm_mon + 1) << 5) |
                        static_cast<unsigned>(parts.tm_mday);
  const unsigned time = (static_cast<unsigned>(parts.tm_hour) << 11) | (static_cast<unsigned>(parts.tm_min) << 5) |
                        static_cast<unsigned>(parts.tm_sec / 2);
  return static_cast<int>((date << 16) | time);
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + name;
}

void fill_found(const std::string& name, const struct stat& info, int flags, FoundFile& found) {
  std::memcpy(found.name, name.c_str(), name.size() + 1);
  found.attributes = static_cast<int>(info.st_mode & 07777);
  found.folder = S_ISDIR(info.st_mode);
  found.packed_time = (flags & kFindTime) != 0 ? packed_local_time(info.st_mtime) : 0;
  const auto bytes = static_cast<std::uint64_t>(info.st_size);
  // Bytes win when both size flags are given, and keep the low 32 bits, so a 3 GB file comes out
  // negative as an int. Kilobytes round up and stop at INT32_MAX: 1 byte gives 1, 1024 give 1,
  // 1025 give 2.
  if ((flags & kFindBytes) != 0) {
    found.size = static_cast<int>(static_cast<std::uint32_t>(bytes));
  } else if ((flags & kFindKilobytes) != 0) {
    found.size = static_cast<int>(std::min<std::uint64_t>(bytes / 1024 + ((bytes & 1023) != 0 ? 1 : 0), INT32_MAX));
  } else {
    found.size = 0;
  }
}

// The next countable match of the current search.
int next_match(int flags, FoundFile& found) {
  detail::FileSearchState& search = detail::file_search_state();
  // The position moves on before the test, so a skipped name is not tried again. Each name is
  // looked up when its turn comes; a file that vanished since the listing is passed over silently.
  while (search.next < search.names.size()) {
    const std::string& name = search.names[search.next++];
    struct stat info {};
    if (!countable(joined(search.folder, name), info)) continue;
    fill_found(name, info, flags, found);
    return 0;
  }
  return kFindDone;
}

// Returns 0 at end of file, else an errno value. An interrupted read has delivered nothing, so it
// is simply repeated.
int copy_descriptor(int from, int to) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(from, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (const int e = write_fully(to, chunk, static_cast<std::size_t>(n)); e != 0) return e;
  }
}

// $HOME, else the user database's home folder; empty when neither says.
std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return {};
}

bool copy_out(const std::string& path, char* buffer, int size) {
  // All or nothing: a path that does not fit with its terminating zero leaves an empty text, not a
  // shortened path that could name another file. The size must be at least 1, since the first byte
  // is written either way.
  if (path.size() + 1 > static_cast<std::size_t>(size)) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

bool os_name(std::string_view text, std::string& name, int& error) {
  text = trimmed(text);
  // The system calls stop at the first zero byte, so a name such as "a", zero, "b" would reach the
  // file "a" instead of failing.
  if (text.find('\0') != std::string_view::npos) {
    error = EINVAL;
    return false;
  }
  // Keeps a byte for the terminating zero, so an accepted name fits a kPathBuffer array.
  if (text.size() >= static_cast<std::size_t>(kPathBuffer)) {
    error = ENAMETOOLONG;
    return false;
  }
  name.assign(text);
  error = 0;
  return true;
}

int make_private_folders(const std::string& path) {
  // Makes the folders that are followed by a "/", not the last part: "/a/b/c.txt" makes "/a" and
  // then "/a/b". The search starts at 1 to step over the root's slash. A level that exists already
  // is accepted, and its permissions are left alone.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

// With kFindNew this starts a search and gives its first match; without it the pattern is ignored
// and the next match of the stored search follows. There is one search state, so starting another
// search, directly or through OsPathKind or OsFindFileDetails, discards the one in progress.
int OsFindFile(int flags, const char* pattern, FoundFile& found) {
  found = FoundFile{};
  if ((flags & kFindNew) == 0) return next_match(flags, found);

  OsFindClose();
  detail::FileSearchState& search = detail::file_search_state();
  const std::string whole(pattern);
  const std::size_t slash = whole.rfind('/');
  search.folder = slash == std::string::npos ? std::string() : whole.substr(0, slash + 1);
  const std::string last = slash == std::string::npos ? whole : whole.substr(slash + 1);
  if (last.empty()) return ENOENT;  // a folder written with its "/" names no file to find

  // A plain name is looked up directly and leaves the name list empty, so the following call
  // answers kFindDone.
  if (!has_wildcard(last)) {
    struct stat info {};
    if (::stat(whole.c_str(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return ENOENT;
    fill_found(last, info, flags, found);
    return 0;
  }

  DIR* dir = ::opendir(search.folder.empty() ? "." : search.folder.c_str());
  if (dir == nullptr) return errno;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The name is copied because the directory entry does not outlive the next readdir or the
    // closedir. Listing everything first is what lets a caller delete matches as it receives them.
    if (wildcard_match(last, name)) search.names.emplace_back(name);
  }
  ::closedir(dir);
  // The directory's own order is arbitrary; sorting by bytes makes the results repeatable.
  std::sort(search.names.begin(), search.names.end());
  const int code = next_match(flags, found);
  // A new search that finds nothing is an error, while kFindDone marks the normal end of one that
  // had a match. Callers depend on the difference.
  return code == kFindDone ? ENOENT : code;
}

// Replacing the state drops the listed names and the position, so a continuing call afterwards
// answers kFindDone.
void OsFindClose() { detail::file_search_state() = detail::FileSearchState{}; }

std::int64_t regular_file_size(const std::string& path) {
  struct stat info {};
  // An existing empty file gives 0, so -1 is free to mean that there is no regular file to
  // measure.
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

// Answers 0 for nothing found, 1 for a regular file and 2 for a folder. Being a search, it accepts
// wildcards and replaces any search in progress.
int OsPathKind(const char* name) {
  FoundFile found{};
  const int code = OsFindFile(kFindNew, name, found);
  OsFindClose();
  if (code != 0) return 0;
  return found.folder ? 2 : 1;
}

// The array must hold ten values. On failure just the first is set, to -1, and the rest keep what
// the caller put there.
int OsFindFileDetails(const char* name, int* info) {
  FoundFile found{};
  const int code = OsFindFile(kFindNew, name, found);
  OsFindClose();
  if (code != 0) {
    info[0] = -1;
    return code;
  }
  // The search named the match; its full details come from the same name.
  const std::string whole(name);
  const std::size_t slash = whole.rfind('/');
  // The search gives a bare name, so the pattern's folder is put back in front. The file may
  // vanish before this second lookup, which then counts as a failure.
  const std::string path = (slash == std::string::npos ? std::string() : whole.substr(0, slash + 1)) + found.name;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    info[0] = -1;
    return errno;
  }
  tm parts{};
  localtime_r(&st.st_mtime, &parts);
  const auto bytes = static_cast<std::uint64_t>(st.st_size);
  info[0] = static_cast<int>(static_cast<std::uint32_t>(bytes));
  info[1] = parts.tm_year + 1900;
  info[2] = parts.tm_mon + 1;
  info[3] = parts.tm_mday;
  info[4] = parts.tm_hour;
  info[5] = parts.tm_min;
  info[6] = parts.tm_sec;
  info[7] = static_cast<int>(st.st_mode & 07777);
  info[8] = static_cast<int>(std::min<std::uint64_t>(bytes / 1024 + ((bytes & 1023) != 0 ? 1 : 0), INT32_MAX));
  info[9] = S_ISDIR(st.st_mode) ? 2 : 1;
  return 0;
}

int OsCopyFile(const char* source, const char* target) {
  // Without blocking: a pipe under the source's name must not hang the copy.
  const int from = ::open(source, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (from < 0) return errno;
  struct stat info {};
  // The open descriptor is examined rather than the name, so the file checked is the very one that
  // gets copied.
  if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int e = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(from);
    return e;
  }
  // The callback reads from the source descriptor, which therefore has to stay open until
  // atomic_save returns.
  const int saved = atomic_save(target, [from](int to) { return copy_descriptor(from, to); });
  ::close(from);
  // An abandoned save is turned into EIO so that callers can treat the result as an errno value.
  return saved == kSaveAbandoned ? EIO : saved;
}

// A link is removed itself; the file it points to stays.
int OsDeleteFile(const char* name) { return ::unlink(name) == 0 ? 0 : errno; }

// The process's umask takes its bits away from 0777.
int OsCreateDirectory(const char* name) { return ::mkdir(name, 0777) == 0 ? 0 : errno; }

int OsCurrentDirectory(char* buffer, int length, bool& overflow) {
  overflow = false;
  std::vector<char> path(PATH_MAX + 1);
  if (::getcwd(path.data(), path.size()) == nullptr) return errno;
  const std::size_t n = std::strlen(path.data());
  // The length leaves out the terminating zero, so the buffer needs length + 1 bytes. A path that
  // is too long is signalled through overflow with a return of 0, and callers have to test both.
  if (length < 0 || n > static_cast<std::size_t>(length)) {
    overflow = true;
    if (length >= 0) buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, path.data(), n + 1);
  return 0;
}

int OsFullPathName(const char* name, char* buffer) {
  buffer[0] = '\0';
  std::string path = name;
  if (path.empty()) return ENOENT;
  if (path.front() != '/') {
    std::vector<char> cwd(PATH_MAX + 1);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return errno;
    path = std::string(cwd.data()) + "/" + path;
  }
  // "." and ".." as text: the name need not exist, and a link in it is not looked through.
  const bool folder_form = path.back() == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Empty parts and "." vanish, and ".." removes the part before it, or nothing at the root:
  // "/a/./b/../c/" leaves a and c and becomes "/a/c/". The "<=" lets the last part be handled even
  // when it is empty.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  // With no parts left the result is the root, which needs its slash; otherwise a trailing slash
  // is kept if the name had one.
  if (full.empty() || folder_form) full += "/";
  return copy_out(full, buffer, kPathBuffer) ? 0 : ENAMETOOLONG;
}

int OsSetFileAttributes(const char* name, int attributes) {
  // The mask keeps the same twelve mode bits that the search and the file details report, so a
  // value read there can be set again here.
  return ::chmod(name, static_cast<mode_t>(attributes) & 07777) == 0 ? 0 : errno;
}

int OsShellFolderPath(int code, char* buffer) {
  buffer[0] = '\0';
  std::string path;
  if (code == 40) {
    path = home_folder();
  } else if (code == 26) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as is an unset one, and the folder under home is used.
    // Whether the resulting folder exists is not checked.
    if (data != nullptr && data[0] == '/') {
      path = data;
    } else {
      path = home_folder();
      if (!path.empty()) path += "/.local/share";
    }
  }
  if (path.empty()) return ENOENT;
  return copy_out(path, buffer, kPathBuffer) ? 0 : ENAMETOOLONG;
}

void OsSystemDirectory(char* buffer, int size) {
  if (size > 0) buffer[0] = '\0';
}

int OsVolumeSerial(const char* /*root*/) { return 0; }

int OsDriveType(const char* /*root*/) { return 0; }

// This changes the folder of the whole process. A search begun with a relative pattern looks up
// its remaining names against the new folder.
int OsSetCurrentDirectory(const char* name) { return ::chdir(name) == 0 ? 0 : errno; }

int OsRemoveDirectory(const char* name) { return ::rmdir(name) == 0 ? 0 : errno; }

int OsMoveFile(const char* source, const char* target) {
  // Never over an existing file: a move that replaced one would lose it without a word.
  if (::renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL is the answer of a file system that does not support the no-replace flag. Other errors,
  // an existing target among them, go straight back.
  if (errno != EINVAL) return errno;
  // A file system that cannot refuse by itself.
  struct stat info {};
  // lstat sees the link itself, so a dangling link under the target's name also counts as
  // existing.
  if (::lstat(target, &info) == 0) return EEXIST;
  return ::rename(source, target) == 0 ? 0 : errno;
}

int OsShortPathName(const char* name, char* buffer, int size) {
  // Refused before copy_out, which writes a first byte even when the text does not fit.
  if (size <= 0) return ENAMETOOLONG;
  return copy_out(name, buffer, size) ? 0 : ENAMETOOLONG;
}

}  // namespace services

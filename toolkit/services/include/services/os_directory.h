#pragma once
// Folders, file operations and file information.
//
// Names are blank-padded texts: trailing blanks go, leading blanks stay. A name that holds a
// zero byte, or does not fit the 260-byte work buffer with its terminating zero, is refused
// (never cut: a cut name names another file). Wildcards ("*", "?") act in the last part of a
// name only, case-sensitively; the matches come in byte order of their names, links followed,
// and only regular files and folders count.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

inline constexpr int kPathBuffer = 260;

// True when the name (leading and trailing blanks ignored, up to a zero byte) is the root
// "/" or an existing directory, written with or without one trailing "/". A blank name is
// false.
[[nodiscard]] bool OsIsDirectory(std::string_view name);

// True when the first match of the name is a regular file; false for a folder, no match and
// a blank name.
[[nodiscard]] bool IOsNameExists(std::string_view name);
// The current directory, blank-padded. 1023 when it does not fit (blank); 13 on failure.
void IOsDirName(TextRef directory);
// The full path of the name, made lexically against the current directory ("." and ".."
// resolved as text, links not followed). Blank for a blank name; 13 when it cannot be made,
// 1023 when it does not fit the text (blank in both).
void IOsFullPathname(std::string_view name, TextRef full);
// Items 1 to count (at most 10) of the first match: 1 size in bytes (low 32 bits; -1 when
// nothing matches), 2-7 last write in local time (year, month, day, hour, minute, second),
// 8 permission bits, 9 size in kilobytes rounded up, 10 kind (1 file, 2 folder). With no
// match items 2 on are 0.
void IOsFileDetails(std::string_view name, std::span<int> info, int count);
// Flag bit 1: deletes exactly the name (a link itself, never what it points to). Otherwise
// the name is a pattern and every matching file (not folder) is deleted. 13.
void IOsDeleteFile(std::string_view name, int flags = 0);
// Copies a file, or with "*" or "?" every matching file into the target folder, replacing
// targets atomically (a failed copy leaves the old target whole). 55 when source and target
// are the same name or reach the same file; 13.
void IOsCopyFile(std::string_view source, std::string_view target);
// Sets the permission bits. 1 for a blank name; 13.
void IOsFileAttributes(std::string_view name, int attributes);
// Creates one folder (its parent must exist). 13.
void IOsDirMake(std::string_view directory);
// The name of a standard file or folder; folders end in "/". 1023 when the name does not fit
// the text (blank). Item 11 creates the new temporary file (0600) so no one else can take it.
void WInfoFilename(int item, TextRef name);
// The text after the last "." that follows the last "/"; case mode 1 lower case, 0 as it is,
// 2 upper case.
void FileNameExtension(std::string_view name, TextRef extension, int case_mode = 1);

// Operating-system wrappers: zero-terminated names; the errno value, 0 on success, unless
// said otherwise.
[[nodiscard]] int OsCopyFile(const char* source, const char* target);
[[nodiscard]] int OsDeleteFile(const char* name);
[[nodiscard]] int OsCreateDirectory(const char* name);
// Into a buffer of length + 1 bytes, zero-terminated; overflow set when it does not fit.
[[nodiscard]] int OsCurrentDirectory(char* buffer, int length, bool& overflow);
// Into a buffer of kPathBuffer bytes, zero-terminated.
[[nodiscard]] int OsFullPathName(const char* name, char* buffer);
[[nodiscard]] int OsSetFileAttributes(const char* name, int attributes);
// 0 nothing matches, 1 the first match is a file, 2 a folder.
[[nodiscard]] int OsPathKind(const char* name);
// Items 1 to 10 of the first match into info[0..9]; only the size (-1) when nothing matches.
[[nodiscard]] int OsFindFileDetails(const char* name, int* info);

// The toolkit's one file search (OsFindFile, OsFindFileDetails, OsPathKind, OsFindClose).
inline constexpr int kFindNew = 1;         // start a new search, else go on with the current
inline constexpr int kFindTime = 2;        // the last write as packed local date and time
inline constexpr int kFindBytes = 4;       // the size in bytes (low 32 bits)
inline constexpr int kFindKilobytes = 8;   // else the size in kilobytes rounded up
// What OsFindFile answers when the search has no further match (not an errno).
inline constexpr int kFindDone = -1;
struct FoundFile {
  char name[kPathBuffer];  // the last part of the name found, zero-terminated
  int attributes;          // permission bits
  bool folder;
  int packed_time;         // date in the high 16 bits, time in the low 16 bits
  int size;
};
// 0 found; kFindDone; or the errno (ENOENT when a new search finds nothing).
[[nodiscard]] int OsFindFile(int flags, const char* pattern, FoundFile& found);
void OsFindClose();

// Shell folders by code: 26 the application-data folder, 40 the home folder; others empty.
[[nodiscard]] int OsShellFolderPath(int code, char* buffer);
// No system folder here: always empty.
void OsSystemDirectory(char* buffer, int size);
// No drives or volumes here: 0.
[[nodiscard]] int OsVolumeSerial(const char* root);
[[nodiscard]] int OsDriveType(const char* root);
[[nodiscard]] int OsSetCurrentDirectory(const char* name);
[[nodiscard]] int OsRemoveDirectory(const char* name);
[[nodiscard]] int OsMoveFile(const char* source, const char* target);
// Names have no short form: the name itself, when it fits the buffer (ENAMETOOLONG else).
[[nodiscard]] int OsShortPathName(const char* name, char* buffer, int size);

// The size of a regular file, links followed; -1 for no file and for anything else (a folder, a
// pipe, a device). Readers ask it before they open a name the user chose: opening a pipe waits
// until something writes into it, and a device may never end.
[[nodiscard]] std::int64_t regular_file_size(const std::string& path);

// Makes every missing folder on the path up to its last "/", for the user alone (0700).
// 0, or the errno.
[[nodiscard]] int make_private_folders(const std::string& path);

// A text as a name for the system: trailing blanks removed. False with EINVAL for a name that
// holds a zero byte, ENAMETOOLONG for one that does not fit the work buffer.
[[nodiscard]] bool os_name(std::string_view text, std::string& name, int& error);

}  // namespace services

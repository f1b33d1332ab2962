// Registry access over the settings files.

#include "services/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "services/atomic_save.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/os_directory.h"
#include "services/settings_store.h"
#include "state.h"

namespace services {
namespace {

// Answers registry calls from two settings files, the user's and the system's. The Os functions
// return codes; IOsRegistryGet and IOsRegistryPut wrap two of them for blank-padded texts and use
// ErrorReport. Reads load the file afresh, while writes and deletes go through edit_user_file,
// which loads, edits and saves the user's file, so what stays in memory between calls is the open
// keys and the installation folder. The row order here is the numbering: RegistryRootKey returns
// the row plus one, so "HKCU" gives 2.
constexpr std::string_view kRootNames[][2] = {
    {"HKEY_CLASSES_ROOT", "HKCR"},         {"HKEY_CURRENT_USER", "HKCU"}, {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_USERS", "HKU"},                 {"HKEY_PERFORMANCE_DATA", "HKPD"},
    {"HKEY_CURRENT_CONFIG", "HKCC"},       {"HKEY_DYN_DATA", "HKDD"},
};

// Folds the letters A to Z and nothing else, so the result does not depend on the locale and bytes
// above 0x7F must match exactly.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return low(x) == low(y);
         });
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) : std::string();
}

// The file of a root, or empty for a root that has none.
std::string file_of(int root) {
  if (root == kCurrentUser) return settings_user_file();
  if (root == kLocalMachine) return settings_system_file();
  return {};
}

// The file's settings: 0, ENOENT for a missing file (an empty document), or the errno.
int load(const std::string& path, SettingsDocument& doc) {
  doc = SettingsDocument{};
  if (path.empty()) return ENOENT;
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe; the S_ISREG test
  // then turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  // Spares reading a file that is already too large. The loop tests again, because the file can
  // grow while it is read.
  if (static_cast<std::size_t>(info.st_size) > kSettingsFileLimit) {
    ::close(fd);
    return EFBIG;
  }
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is copied first, since close may overwrite it.
      const int e = errno;
      ::close(fd);
      return e;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > kSettingsFileLimit) {
      ::close(fd);
      return EFBIG;
    }
  }
  ::close(fd);
  doc = SettingsDocument::parse(bytes);
  return 0;
}

// Edits the user's file through `edit` and puts it back in place; the file is not touched
// when the edit refuses (its errno) or the file cannot be read.
template <typename Edit>
int edit_user_file(int root, Edit edit) {
  if (root != kCurrentUser) return EACCES;
  const std::string path = settings_user_file();
  if (path.empty()) return ENOENT;
  SettingsDocument doc;
  // A missing file passes as an empty document, so the first value written creates the file.
  if (const int e = load(path, doc); e != 0 && e != ENOENT) return e;
  if (const int e = edit(doc); e != 0) return e;
  const std::string text = doc.text();
  // The same limit as in load, so a file saved here is not too large to be read back.
  if (text.size() > kSettingsFileLimit) return EFBIG;
  if (const int e = make_private_folders(path); e != 0) return e;
  const int saved = atomic_save(path, [&text](int fd) { return write_fully(fd, text.data(), text.size()); });
  // kSaveAbandoned is not an errno, and callers expect one, so it becomes EIO.
  return saved == kSaveAbandoned ? EIO : saved;
}

struct KeyPath {
  int root = -1;
  std::string subkey;
};

// "ROOT\subkey": false (1050) without a "\" or with an unknown root.
bool split_key_path(std::string_view key_path, KeyPath& out) {
  // The first "\" splits and later ones stay in the subkey: "HKCU\Software\Demo" gives root 2 and
  // "Software\Demo".
  const std::size_t slash = key_path.find('\\');
  if (slash == std::string_view::npos) return false;
  out.root = RegistryRootKey(key_path.substr(0, slash));
  out.subkey.assign(trimmed(key_path.substr(slash + 1)));
  return out.root != -1;
}

// A handle is a slot number plus kRegistryKeyBase. Smaller numbers, slots past the end and closed
// slots give nullptr. The pointer leads into the vector, so it must not be kept over an
// OsRegistryOpenKey call, which may grow it.
detail::RegistryKey* open_key(int handle) {
  auto& keys = detail::registry_state().keys;
  const int index = handle - kRegistryKeyBase;
  if (index < 0 || static_cast<std::size_t>(index) >= keys.size() || !keys[static_cast<std::size_t>(index)].open)
    return nullptr;
  return &keys[static_cast<std::size_t>(index)];
}

}  // namespace

std::string settings_user_file() {
  std::string config;
  // A relative XDG_CONFIG_HOME is passed over as if it were not set, and HOME decides instead.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const std::string home = home_folder();
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/" + std::string(kSettingsProgramFolder) + "/" + std::string(kSettingsFileName);
}

std::string settings_system_file() {
  const std::string folder = installation_folder();
  if (folder.empty()) return {};
  return folder + "/" + std::string(kSettingsFileName);
}

std::string installation_folder() {
  const std::string& set = detail::registry_state().install_folder;
  if (!set.empty()) return set;
  const std::string exe = executable_path();
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return {};
  // A program directly under the root has its slash at 0, where the cut would leave an empty text,
  // which callers take as no folder.
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

void installation_folder_set(std::string_view folder) {
  detail::registry_state().install_folder.assign(folder);
}

int RegistryRootKey(std::string_view root_name) {
  // The name counts to 21 characters, as long as the longest root's.
  constexpr std::size_t kRootLength = 21;
  const std::string_view name = trimmed(root_name.substr(0, std::min(root_name.size(), kRootLength)));
  for (std::size_t k = 0; k < std::size(kRootNames); ++k)
    if (same_ignoring_case(name, kRootNames[k][0]) || same_ignoring_case(name, kRootNames[k][1]))
      return static_cast<int>(k) + 1;
  return -1;
}

int OsRegistryGetValue(int root, const char* key, const char* name, char* buffer, int& size, int& type) {
  // The type tells how far the search came: kRegistryNoKey until the key is found,
  // kRegistryNoValue when the key is there without a usable value, and otherwise the value's own
  // type.
  type = kRegistryNoKey;
  SettingsDocument doc;
  const int loaded = load(file_of(root), doc);
  const bool key_there = (root == kCurrentUser || root == kLocalMachine) && (loaded == 0 || loaded == ENOENT) &&
                         doc.has_key(key);
  std::string raw;
  const bool found = key_there && doc.find(key, name, raw);
  std::string bytes;
  int value_type = 0;
  if (found) {
    if (!settings_value_decode(raw, value_type, bytes)) {
      type = kRegistryNoValue;
      size = 0;
      return EINVAL;
    }
  } else if (root == kLocalMachine && same_ignoring_case(name, "InstallDir")) {
    // The installation folder stands in when the system file does not say.
    value_type = 1;
    // The key plays no part here; root and name alone choose this branch.
    bytes = installation_folder();
  } else if (!key_there) {
    return loaded == 0 ? ENOENT : loaded;
  } else {
    type = kRegistryNoValue;
    size = 0;
    return ENOENT;
  }
  // Types 1 and 2 are texts and go out with a terminating zero that counts in the size: "abc"
  // needs 4 bytes.
  if (value_type == 1 || value_type == 2) bytes.push_back('\0');
  type = value_type;
  const int needed = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
  // A size of 0 or a null buffer asks for the size without copying anything.
  if (size == 0 || buffer == nullptr) {
    size = needed;
    return 0;
  }
  // Nothing is copied in part. A value of 10 bytes for a buffer of 4 sets size to 10 and returns
  // ERANGE, so the caller can try again with enough room.
  if (needed > size) {
    size = needed;
    return ERANGE;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  size = needed;
  return 0;
}

int OsRegistryPutValue(int root, const char* key, const char* name, int type, const char* data, int count) {
  // These tests come before the view is made, as a negative count would turn into a huge size.
  if (!settings_key_storable(key) || !settings_name_storable(name) || type < 0 || count < 0) return EINVAL;
  std::string_view bytes(data, static_cast<std::size_t>(count));
  // A text's terminating zero is not part of what the file holds.
  if ((type == 1 || type == 2) && !bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
  const std::string raw = settings_value_encode(type, bytes);
  return edit_user_file(root, [&](SettingsDocument& doc) {
    doc.set(key, name, raw);
    return 0;
  });
}

int OsRegistryOpenKey(int root, const char* key, int& handle) {
  handle = 0;
  SettingsDocument doc;
  const int loaded = load(file_of(root), doc);
  if (root != kCurrentUser && root != kLocalMachine) return ENOENT;
  if (loaded != 0 && loaded != ENOENT) return loaded;
  if (!doc.has_key(key)) return ENOENT;
  auto& keys = detail::registry_state().keys;
  // The lowest closed slot is used again, so the number of a closed handle can come back for
  // another key.
  std::size_t slot = 0;
  while (slot < keys.size() && keys[slot].open) ++slot;
  if (slot == keys.size()) keys.emplace_back();
  keys[slot] = detail::RegistryKey{root, key, true};
  handle = kRegistryKeyBase + static_cast<int>(slot);
  return 0;
}

// Takes an open handle or a bare root number. Returns 0 with a name, 1 past the last subkey, -1
// for a bad handle, a negative index or an unreadable file, and -2 for a name that does not fit.
// The file is loaded at each call, so a subkey added or removed between calls can shift the
// indexes.
int OsRegistryEnumKey(int handle, int index, TextRef name) {
  int root = handle;
  std::string path;
  if (const detail::RegistryKey* key = open_key(handle)) {
    root = key->root;
    path = key->path;
  } else if (handle < kClassesRoot || handle > kDynData) {
    return -1;
  }
  SettingsDocument doc;
  const int loaded = load(file_of(root), doc);
  if (loaded != 0 && loaded != ENOENT) return -1;
  const std::vector<std::string> names = doc.subkeys(path);
  if (index < 0) return -1;
  if (static_cast<std::size_t>(index) >= names.size()) return 1;
  const std::string& found = names[static_cast<std::size_t>(index)];
  // One place must stay free after the name: 8 characters need a text of at least 9.
  if (found.size() + 1 > name.size()) return -2;
  name.assign(found);
  return 0;
}

int OsRegistryCloseKey(int handle) {
  if (detail::RegistryKey* key = open_key(handle)) {
    *key = detail::RegistryKey{};
    return 0;
  }
  // Root numbers are accepted by OsRegistryEnumKey without opening, so closing one succeeds and
  // does nothing. Closing a handle twice gives EBADF.
  return (handle >= kClassesRoot && handle <= kDynData) ? 0 : EBADF;
}

int OsRegistryDeleteKey(int root, const char* key) {
  if (trimmed(key).empty()) return EACCES;  // the root itself stays
  return edit_user_file(root, [&](SettingsDocument& doc) {
    // A key that still has subkeys is refused, so a tree has to be deleted from its leaves up.
    if (!doc.subkeys(key).empty()) return ENOTEMPTY;
    return doc.erase_key(key) ? 0 : ENOENT;
  });
}

int OsRegistryDeleteValue(int root, const char* key, const char* name) {
  return edit_user_file(root, [&](SettingsDocument& doc) {
    if (!doc.has_key(key)) return ENOENT;
    return doc.erase_value(key, name) ? 0 : ENOENT;
  });
}

// A null value, type or size is left out of the answer; with a null value the call asks for type
// and size alone.
void IOsRegistryGet(std::string_view key_path, TextRef* value, std::string_view name, int* type, int* size) {
  int value_type = kRegistryNoKey;
  int value_size = 0;
  KeyPath path;
  if (!split_key_path(key_path, path)) {
    ErrorReport(status::kInvalidRegistryKey, "IOsRegistryGet");
    if (value != nullptr) value->fill_blank();
    if (type != nullptr) *type = value_type;
    if (size != nullptr) *size = value_size;
    return;
  }
  std::vector<char> buffer;
  if (value != nullptr) {
    // One byte more than the text, for the terminating zero, so a value as long as the text still
    // fits. The blanks pad a shorter value that is not a text.
    buffer.assign(value->size() + 1, ' ');
    value_size = static_cast<int>(buffer.size());
  }
  const std::string value_name(trimmed(name));
  const int code = OsRegistryGetValue(path.root, path.subkey.c_str(), value_name.c_str(),
                                      buffer.empty() ? nullptr : buffer.data(), value_size, value_type);
  bool whole = code == 0 && value_type >= 0;
  if (value != nullptr && value_size > static_cast<int>(value->size()) + 1) {
    ErrorReport(status::kVariableTooSmall, "IOsRegistryGet");
    whole = false;
  }
  if ((value_type == 1 || value_type == 2) && value_size > 0) {
    // Blanks the terminating zero and what follows: "hello" comes back with size 6, so filling
    // starts at 5 and the size drops to 5. Without a value asked for the buffer is empty, and the
    // bound keeps the start from passing its end.
    if (whole)
      std::fill(buffer.begin() + std::min<std::ptrdiff_t>(value_size - 1, static_cast<std::ptrdiff_t>(buffer.size())),
                buffer.end(), ' ');
    --value_size;
  }
  if (value != nullptr) {
    // Only a value read whole fills the text: whatever else is in the buffer is not the value.
    if (whole) {
      value->assign(std::string_view(buffer.data(), value->size()));
    } else {
      value->fill_blank();
    }
  }
  if (type != nullptr) *type = value_type;
  if (size != nullptr) *size = value_size;
}

void IOsRegistryPut(std::string_view key_path, std::string_view data, std::string_view name, int type) {
  KeyPath path;
  if (!split_key_path(key_path, path)) {
    ErrorReport(status::kInvalidRegistryKey, "IOsRegistryPut");
    return;
  }
  const std::string value_name(trimmed(name));
  std::string bytes(data);
  // OsRegistryPutValue takes one zero off again. Adding it here means that a zero at the end of
  // the data itself is kept.
  if (type == 1 || type == 2) bytes.push_back('\0');
  // The count is passed on as an int, so longer data would not survive the conversion.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error_second_detail_set(EFBIG);
    ErrorReport(status::kOsError, "IOsRegistryPut");
    return;
  }
  const int code = OsRegistryPutValue(path.root, path.subkey.c_str(), value_name.c_str(), type, bytes.data(),
                                      static_cast<int>(bytes.size()));
  if (code != 0) {
    error_second_detail_set(code);
    ErrorReport(status::kOsError, "IOsRegistryPut");
  }
}

}  // namespace services

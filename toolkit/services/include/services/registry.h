#pragma once
// Registry access over two settings files (see settings_store.h for their form):
//  - HKEY_CURRENT_USER is the user's file, settings.ini in the program's folder under
//    $XDG_CONFIG_HOME (when absolute; else ~/.config), created when first written;
//  - HKEY_LOCAL_MACHINE is settings.ini in the installation folder (the executable's), which
//    is only read. "InstallDir" missing from it reads as the installation folder.
// The other roots hold no keys. A write to any root but the user's is refused (EACCES) and
// changes no file. Every write replaces the user's file atomically.

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

inline constexpr std::string_view kSettingsProgramFolder = "Fundara";
inline constexpr std::string_view kSettingsFileName = "settings.ini";

// Predefined keys (RegistryRootKey answers them; -1 for any other name).
inline constexpr int kClassesRoot = 1;
inline constexpr int kCurrentUser = 2;
inline constexpr int kLocalMachine = 3;
inline constexpr int kUsers = 4;
inline constexpr int kPerformanceData = 5;
inline constexpr int kCurrentConfig = 6;
inline constexpr int kDynData = 7;
// Handles of keys opened for enumerating start here.
inline constexpr int kRegistryKeyBase = 1000;

// Value types of the reader's own: the key cannot be opened, the value cannot be read.
inline constexpr int kRegistryNoKey = -1;
inline constexpr int kRegistryNoValue = -2;

// The root name (long or short form, any case) as a predefined key, or -1.
[[nodiscard]] int RegistryRootKey(std::string_view root_name);

// Reads one value of "ROOT\subkey\path". Type -1 when the key cannot be opened, -2 when the
// value is missing or malformed; the size in bytes (a text's without its zero). The value text
// gets a text's characters blank-padded, a number's bytes as they are; it is blank unless the
// value was read whole. 1050 for a key path without "\" or with an unknown root; 1023 when the
// value is larger than the text.
void IOsRegistryGet(std::string_view key_path, TextRef* value = nullptr, std::string_view name = {},
                    int* type = nullptr, int* size = nullptr);
// Sets one value, creating its key. Text types (1, 2) store the data as passed; others its
// bytes. 1050 as above; 13 with the errno as second detail when the value cannot be stored.
void IOsRegistryPut(std::string_view key_path, std::string_view data, std::string_view name = {},
                    int type = 1);

// Wrappers: zero-terminated texts; the errno value, 0 on success, unless said otherwise.
// The value into the buffer of `size` bytes (size 0: only type and size): type and the bytes
// the value has (a text's with its zero). ERANGE when it does not fit. A missing key gives
// type -1; a missing or malformed value type -2 and size 0.
[[nodiscard]] int OsRegistryGetValue(int root, const char* key, const char* name, char* buffer, int& size,
                                     int& type);
[[nodiscard]] int OsRegistryPutValue(int root, const char* key, const char* name, int type, const char* data,
                                     int count);
// Handle 0 when the key cannot be opened.
[[nodiscard]] int OsRegistryOpenKey(int root, const char* key, int& handle);
// The name of subkey `index` (from 0) into the text, which must leave one character spare:
// 0 found, 1 no more subkeys, -2 name too long, -1 any other error.
[[nodiscard]] int OsRegistryEnumKey(int handle, int index, TextRef name);
[[nodiscard]] int OsRegistryCloseKey(int handle);
// Refused (ENOTEMPTY) while the key has subkeys.
[[nodiscard]] int OsRegistryDeleteKey(int root, const char* key);
// ENOENT when the key cannot be opened.
[[nodiscard]] int OsRegistryDeleteValue(int root, const char* key, const char* name);

// Where the two files are.
[[nodiscard]] std::string settings_user_file();
[[nodiscard]] std::string settings_system_file();
// The installation folder, without a trailing "/": the executable's folder unless a test set
// another (an empty folder restores it).
[[nodiscard]] std::string installation_folder();
void installation_folder_set(std::string_view folder);

}  // namespace services

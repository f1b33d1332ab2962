#pragma once
// The settings file under the registry routines: INI text of key sections and value lines.
//
//   ; a comment          (also "#")
//   name=value           before any section: a value of the root itself
//   [Software\Maker\Product]
//   @=the default value
//   InstallDir=/opt/product
//   Count=dword:0000002a
//   Path=expand:$HOME/x
//   Blob=hex(3):01,02,ff
//
// Keys and value names are compared ignoring ASCII case; the first of duplicates counts. A
// plain value is a text (type 1); "expand:" an expandable text (2), "dword:" eight hex digits a
// 32-bit number (4, little-endian bytes), "hex(T):" comma-separated byte pairs a value of type T
// (T in hex). Lines end in LF; a CR before it is dropped, so a line that ends in CR itself is
// written with CR LF. Editing keeps every other line as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Settings files larger than this are not read (nor rewritten).
inline constexpr std::size_t kSettingsFileLimit = 16u << 20;

class SettingsDocument {
 public:
  SettingsDocument() = default;
  [[nodiscard]] static SettingsDocument parse(std::string_view bytes);
  // The file's text: the lines joined by LF, with a final LF.
  [[nodiscard]] std::string text() const;

  // The empty key is the root, which always exists; another key exists while a section names
  // it or a key under it.
  [[nodiscard]] bool has_key(std::string_view key) const;
  // The raw text of the first value line of the name in the key (empty name: "@").
  [[nodiscard]] bool find(std::string_view key, std::string_view name, std::string& raw) const;
  // The names of the keys one level under the key, in the order the file first names them.
  [[nodiscard]] std::vector<std::string> subkeys(std::string_view key) const;

  // Replaces the first line of the value, or adds it at the end of the key's first section,
  // or adds the section at the end of the file.
  void set(std::string_view key, std::string_view name, std::string_view raw);
  // Removes every line of the value; false when there was none.
  bool erase_value(std::string_view key, std::string_view name);
  // Removes the key's sections with their lines; false when no section names it.
  bool erase_key(std::string_view key);

 private:
  std::vector<std::string> lines_;
};

// A key, value name and raw value text that a line can hold and read back as they are.
[[nodiscard]] bool settings_key_storable(std::string_view key);
[[nodiscard]] bool settings_name_storable(std::string_view name);

// The type and bytes a raw value stands for; false when it is malformed.
[[nodiscard]] bool settings_value_decode(std::string_view raw, int& type, std::string& bytes);
// The raw text that decodes to the type and bytes.
[[nodiscard]] std::string settings_value_encode(int type, std::string_view bytes);

}  // namespace services

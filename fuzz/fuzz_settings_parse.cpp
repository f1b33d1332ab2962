// The settings files are the user's to edit: any bytes at all. Every lookup, edit and value
// decoding must hold, and an edited file must read back what was set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/settings_store.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  services::SettingsDocument doc = services::SettingsDocument::parse(bytes);

  // Keys and names taken from the input itself, so the lookups meet what the file holds.
  const std::string_view key = bytes.substr(0, std::min<std::size_t>(bytes.size(), 12));
  const std::string_view name = bytes.substr(std::min<std::size_t>(bytes.size(), 12), 6);
  std::string raw;
  (void)doc.has_key(key);
  if (doc.find(key, name, raw)) {
    int type = 0;
    std::string value;
    if (services::settings_value_decode(raw, type, value))
      require(services::settings_value_decode(services::settings_value_encode(type, value), type, value));
  }
  (void)doc.subkeys(key);
  (void)doc.subkeys({});

  // An edit reads back through a second parse of the text it makes.
  const std::string edit_key = services::settings_key_storable(key) ? std::string(key) : "Fuzz\\Key";
  const std::string edit_name = services::settings_name_storable(name) ? std::string(name) : "Value";
  const int type = size > 0 ? data[size - 1] % 12 : 1;
  const std::string encoded = services::settings_value_encode(type, bytes.substr(0, 40));
  doc.set(edit_key, edit_name, encoded);
  services::SettingsDocument again = services::SettingsDocument::parse(doc.text());
  std::string back;
  require(again.find(edit_key, edit_name, back));
  require(back == encoded);
  int back_type = -1;
  std::string back_bytes;
  require(services::settings_value_decode(back, back_type, back_bytes));
  require(back_type == type && back_bytes == bytes.substr(0, 40));
  (void)again.erase_value(edit_key, edit_name);
  (void)again.erase_key(edit_key);
  return 0;
}

// Extension blocks come from the resource files, which anyone building the program may edit:
// any bytes at all must read without a fault. The block is read as the dialog layer reads it
// before applying it to a dialog.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/extension_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const dialogs::ParsedExtension parsed = dialogs::extension_parse(text);
  // Touch what was read so that nothing is optimised away.
  std::size_t total = 0;
  for (const auto& line : parsed.lines) {
    total += line.numbers.size() + line.reals.size() + line.items.size() + line.pages.size() +
             line.text.size();
  }
  return total == static_cast<std::size_t>(-1) ? 1 : 0;
}

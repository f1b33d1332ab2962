// Preference files may hold anything a crash, an editor or another program left: every line is
// read into its buffer and split into key and value without reading past either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/fixed_text.h"
#include "services/preferences.h"
#include "services/text_units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::TextLineReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t lines = 0;
  for (;;) {
    services::FixedText<services::kPreferenceLineLength> line{};
    const int status = reader.read_line(line);
    if (status != 0) break;
    if (++lines > size + 1) std::abort();  // every line takes at least one byte but the last
    services::FixedText<12> key{};
    services::WPrefSplitKey(line, key);
    if (key.trimmed().find(' ') != std::string_view::npos) std::abort();  // one word
  }
  return 0;
}

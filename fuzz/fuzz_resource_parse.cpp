// Resource files are written by hand and read by the build and again at run time: any bytes
// must give diagnostics, never a crash. Image files resolve to PNG headers whose size comes
// from the name, so the size checks of toolbars and icons run too; the same bytes also go
// through the PNG header reader. Every parsed extension block must keep its stored shape, and
// a file's names must come out of it cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/resource_parse.h"

namespace {

std::vector<std::uint8_t> header(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (const std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  return bytes;
}

// An extension block ends every line in exactly one blank before its line feed and ends with
// a NUL; it holds no other NUL.
bool stored_shape(const std::string& text) {
  if (text.empty() || text.back() != '\0') return false;
  const std::size_t end = text.size() - 1;
  if (end > 0 && text[end - 1] != '\n') return false;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\0') return false;
    if (text[i] != '\n') continue;
    if (i == 0 || text[i - 1] != ' ') return false;
    if (i >= 2) {
      const char before = text[i - 2];
      if (before == ' ' || before == '\t' || before == '\r' || before == '\f' || before == '\v') {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)services::png_size(std::span<const std::uint8_t>(data, size));

  std::vector<std::vector<std::uint8_t>> files;
  const services::ImageResolver resolver =
      [&files](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
    if (name.empty() || name[0] == 'x') return std::nullopt;  // a missing file
    const std::uint32_t side = static_cast<std::uint32_t>(name.size()) * 8;
    files.push_back(name[0] == 'w' ? header(side * 3, side) : header(side, side));
    return std::span<const std::uint8_t>(files.back());
  };
  const services::ParsedResources parsed = services::parse_resources(text, "fuzz.fres", resolver);
  for (const auto& block : parsed.extensions) {
    if (!stored_shape(block.text)) std::abort();
  }
  for (const auto& d : parsed.diagnostics) {
    if (d.line < 1 || d.message.empty()) std::abort();
  }
  // A file that reads without errors reads the same without its names, as the build embeds it:
  // no name left, no error, every record there.
  if (!parsed.has_errors() && !parsed.names.empty()) {
    const std::string plain = services::text_without_names(text, parsed.names);
    const services::ParsedResources again = services::parse_resources(plain, "fuzz.fres");
    if (again.has_errors() || !again.names.empty() ||
        again.dialogs.size() != parsed.dialogs.size() ||
        again.extensions.size() != parsed.extensions.size() ||
        again.menus.size() != parsed.menus.size() || again.toolbars.size() != parsed.toolbars.size()) {
      std::abort();
    }
    for (std::size_t i = 0; i < parsed.dialogs.size(); ++i) {
      if (again.dialogs[i].controls.size() != parsed.dialogs[i].controls.size()) std::abort();
    }
  }
  return 0;
}

// The editor's Rich Text reader on any bytes: a model or a refusal, never a crash; what it
// read is written and read back to the same model.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  editor::rtf::Document document;
  if (!editor::rtf::read_rtf(bytes, document)) return 0;
  editor::rtf::Document again;
  if (!editor::rtf::read_rtf(editor::rtf::write_rtf(document), again) || !(again == document)) std::abort();
  return 0;
}

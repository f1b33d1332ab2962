// Command texts come from the command line and from the programs the toolkit starts: any
// bytes. The splitter answers the same count however it is asked, and every argument it gives
// lies inside the scanned text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/environment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const int count = services::command_text_argument(line, -1, nullptr);
  const auto arguments = services::command_text_split(line);
  if (static_cast<int>(arguments.size()) != count + 1) std::abort();
  const std::string_view scanned = line.substr(0, services::kCommandLineLength);
  for (int n = 0; n <= count; ++n) {
    std::string argument;
    if (services::command_text_argument(line, n, &argument) != n) std::abort();
    if (argument != arguments[static_cast<std::size_t>(n)]) std::abort();
    if (argument.size() > scanned.size()) std::abort();
  }
  std::string past;
  if (services::command_text_argument(line, count + 1, &past) != count || !past.empty()) std::abort();
  return 0;
}

#include <array>

#include "cpt/import.h"
#include "services/file_io.h"
#include "services/os_directory.h"

namespace cpt {

bool read_cpt_column_file(const std::string& name, const CptReadSettings& settings, CptReadOutcome& outcome) {
  outcome = {};
  // A zero byte would end the name early and open another file.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  // A pipe would hold the open until something writes into it, and a device may never end.
  if (services::regular_file_size(name) < 0) return false;
  int handle = -1;
  int status = 0;
  services::FileHandleOpen(services::kFileRead, handle, status, name.c_str());
  if (status != 0 || handle < 0) return false;
  // Blocks are fed as they come; a file is never held whole, and reading ends as soon as the
  // reader needs no more (the line limit, or a line in error).
  CptColumnReader reader(settings);
  std::array<char, 65536> block;
  bool read_ok = true;
  while (!reader.done()) {
    int count = 0;
    services::FileHandleRead(handle, block.data(), static_cast<int>(block.size()), count, status);
    if (status != 0) {
      read_ok = false;
      break;
    }
    if (count <= 0) break;
    reader.feed(std::string_view(block.data(), static_cast<std::size_t>(count)));
  }
  services::FileHandleClose(handle);
  if (!read_ok) return false;
  outcome = reader.finish();
  return true;
}

}  // namespace cpt

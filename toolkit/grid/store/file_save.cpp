// The grid's files go through the atomic save: a failure leaves the old file whole.

#include "file_save.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "services/atomic_save.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/statuses.h"

namespace grid {

int grid_file_replace(std::string_view fileName, const std::function<int(int fd)>& write) {
  namespace status = services::status;
  // Blanks around the name are no part of it, as for the open routine.
  std::string_view name = services::trimmed(fileName);
  name.remove_prefix(std::min(name.size(), name.find_first_not_of(' ')));
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    services::error_detail_set(name.empty() ? ENOENT : EINVAL, 2);
    return status::kOpenFailed;
  }
  // The writer runs only once the new file exists: a failure before it is one of opening.
  bool created = false;
  const int e = services::atomic_save(std::string(name), [&](int fd) {
    created = true;
    return write(fd);
  });
  if (e == 0) return 0;
  services::error_detail_set(e == services::kSaveAbandoned ? EIO : e, 2);
  return created ? status::kReadWriteFailed : status::kOpenFailed;
}

}  // namespace grid

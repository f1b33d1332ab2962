#include "entries.h"

namespace app {

Entries& entries() {
  static Entries table;
  return table;
}

void reset_entries() { entries() = Entries{}; }

}  // namespace app

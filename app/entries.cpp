#include "entries.h"

#include "dispatch/program_calls.h"

namespace app {

Entries& entries() {
  static Entries table;
  return table;
}

void reset_entries() {
  entries() = Entries{};
  dispatch::reset_program_calls();
}

}  // namespace app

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

std::int32_t call_routine(std::string_view name, std::initializer_list<std::int32_t> arguments) {
  const auto& table = entries().routines;
  const auto row = table.find(name);
  if (row == table.end() || !row->second) return 0;
  // A copy: the routine may refill the table.
  const Entries::Routine routine = row->second;
  return routine(std::span<const std::int32_t>(arguments.begin(), arguments.size()));
}

}  // namespace app

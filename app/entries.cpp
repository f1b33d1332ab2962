#include "entries.h"

namespace app {

Entries& entries() {
  static Entries table;
  return table;
}

void reset_entries() { entries() = Entries{}; }

std::int32_t call_routine(std::string_view name, std::initializer_list<std::int32_t> arguments) {
  const auto& table = entries().routines;
  const auto row = table.find(name);
  if (row == table.end() || !row->second) return 0;
  // A copy: the routine may refill the table.
  const Entries::Routine routine = row->second;
  return routine(std::span<const std::int32_t>(arguments.begin(), arguments.size()));
}

std::vector<std::pair<std::string_view, std::function<void()> Entries::Later::*>> later_routines() {
  using L = Entries::Later;
  return {{"LOADSHORTPILEDIALOG", &L::LOADSHORTPILEDIALOG},
          {"LOADROCKSOCKETLAT", &L::LOADROCKSOCKETLAT},
          {"LOADSOCKETLAT", &L::LOADSOCKETLAT},
          {"LOADSHORTPILEINPUTS", &L::LOADSHORTPILEINPUTS},
          {"SAVESHORTPILEINPUTS", &L::SAVESHORTPILEINPUTS},
          {"DRAWSHORTPILE", &L::DRAWSHORTPILE},
          {"RUNSHORTPILE", &L::RUNSHORTPILE},
          {"LOADROCKSOCKETLATINPUTS", &L::LOADROCKSOCKETLATINPUTS},
          {"SAVEROCKSOCKETLATINPUTS", &L::SAVEROCKSOCKETLATINPUTS},
          {"LOADROCKSOCKETLATMETHOD", &L::LOADROCKSOCKETLATMETHOD},
          {"SAVEROCKSOCKETLATMETHOD", &L::SAVEROCKSOCKETLATMETHOD},
          {"DRAWROCKSOCKET", &L::DRAWROCKSOCKET},
          {"RUNROCKSOCKET", &L::RUNROCKSOCKET},
          {"RUNFUNDARA", &L::RUNFUNDARA},
          {"DRAWPILELENGTH", &L::DRAWPILELENGTH}};
}

}  // namespace app

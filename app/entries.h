#pragma once
// The routines of the program's other parts that the main window's commands and the opening
// of a project call: input dialogs, the input tree, the ground profile, the results window and
// the tools. Each part fills its rows when it is linked in; a row left empty does nothing, so
// the window and its commands work before those parts exist and tests put recorders in.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

struct Entries {
  // Pictures of the input: the soil layer column of dialog 186 and the ground profile
  // (argument: the layer highlighted, 0 none).
  std::function<void()> DRAWLAYERGEOMETRY;
  std::function<void(std::int32_t layer)> PILEGROUNDPROFILE;
  // The ground profile's bitmap form (layer highlighted, 0 none) and printer form (the pile
  // section), drawn into the target the copy and print sequences prepared.
  std::function<void(std::int32_t layer)> PILEGROUNDPROFILEBITMAP;
  std::function<void(std::int32_t section)> PILEGROUNDPROFILEHARDCOPY;
  // The profile as it stands after the input panel's older run: it draws nothing.
  std::function<void(std::int32_t layer)> PILEGROUNDPROFILEWITHRESULTS;
  // The About box.
  std::function<void()> LOADABOUTINFO;

  // The many further routines of the input dialogs, the CPT data, the result charts and the
  // tools that buttons and field changes call, by their own names. The arguments are the
  // integers a routine takes (a CPT number, the unit system, a grid cell code), none for most;
  // the result is what a routine reports (a zero-thickness layer, a refused material input, a
  // model number), 0 for the others.
  using Routine = std::function<std::int32_t(std::span<const std::int32_t> arguments)>;
  std::map<std::string, Routine, std::less<>> routines;
};

Entries& entries();
// Every row empty again.
void reset_entries();

// Calls a named routine when it is filled; 0 when it is not.
std::int32_t call_routine(std::string_view name, std::initializer_list<std::int32_t> arguments = {});

// Calls a row when it is filled.
template <class Row, class... Args>
void call_entry(const Row& row, Args... args) {
  if (row) row(args...);
}

}  // namespace app

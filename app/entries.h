#pragma once
// The pictures of the input and the About box, as the main window's commands and the copy and
// print sequences call them: the main program fills these rows at start-up; a row left empty
// does nothing.

#include <cstdint>
#include <functional>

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
};

Entries& entries();
// Every row empty again.
void reset_entries();

}  // namespace app

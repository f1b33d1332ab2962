#pragma once
// The input listing shown: "New.DAT" written into the program's state folder and opened in an
// editor child window. Nothing in the program calls it yet.

#include "model/input_listing.h"
#include "model/project_model.h"

namespace app {

inline constexpr int kListingWidth = 980;
inline constexpr int kListingHeight = 700;
inline constexpr std::string_view kListingTitle = "Fundara Input File Viewer";

// Writes the listing into the folder of the debug log and shows it; when it cannot be written
// no window opens and the outcome says why.
model::ListingOutcome OPENINPUTTEXTFILE(const model::ProjectModel& project);

}  // namespace app

#pragma once
// The input listing shown: "New.DAT" written into a folder the caller names (the program's state
// folder, where its debug log goes) and opened in an editor child window. Nothing in the program
// calls it yet.

#include <string>
#include <string_view>

#include "model/input_listing.h"
#include "model/project_model.h"

namespace input {

inline constexpr int kListingWidth = 980;
inline constexpr int kListingHeight = 700;
inline constexpr std::string_view kListingTitle = "Fundara Input File Viewer";

// Writes the listing into `folder` and shows it; when it cannot be written no window opens and
// the outcome says why.
model::ListingOutcome OPENINPUTTEXTFILE(const model::ProjectModel& project, const std::string& folder);

}  // namespace input

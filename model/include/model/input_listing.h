#pragma once
// The plain-text listing of the older single-pile input ("New.DAT"): title, options, the pile
// of PILEINFO, the older layer list and the load, in fixed columns, numbers as stored.

#include <string>
#include <string_view>

#include "model/project_model.h"

namespace model {

inline constexpr std::string_view kInputListingName = "New.DAT";

// The listing's bytes (lines end with CR LF).
std::string input_listing_bytes(const ProjectModel& project);

struct ListingOutcome {
  bool ok = false;
  std::string path;    // the file written, or that could not be written
  std::string reason;  // why not, for the user; empty when ok
};

// Writes the listing as "New.DAT" in the folder, replacing one there safely.
ListingOutcome write_input_listing(const ProjectModel& project, const std::string& folder);

}  // namespace model

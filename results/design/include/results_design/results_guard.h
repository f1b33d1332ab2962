#pragma once
// The check every results view makes before it opens: the analysis results must belong to the
// project as it stands, and the view must have something to show them for.

#include "model/project_model.h"

namespace results_design {

enum class ViewKind {
  results,   // any results view: current results and a pile section
  capacity,  // a capacity view: also a design standard of at most 7 (below 1 drawn as 1)
};

// True when the view may open. Otherwise shows "No analysis results are available for this
// project." under "Information" and returns false.
bool results_available(const model::ProjectModel& project, ViewKind kind);

// The same check without the box.
bool results_current(const model::ProjectModel& project, ViewKind kind);

}  // namespace results_design

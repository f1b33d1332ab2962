#pragma once
// The results grid of the page, refilled by every form of the page loader.

#include "model/project_model.h"

namespace results {

// Fills grid 1505 of the current dialog for the selected pile section; the row-label column's
// label only when `labelColumn` (the screen forms: the picture and printer forms leave the
// label the screen wrote).
void fill_output_grid(model::ProjectModel& project, bool labelColumn);

// Fills grid 1505 of the current dialog with the open-pipe grid of the selected pile section:
// the extended layout, with the row-label column's "Load Case" label, for the load form; the
// basic layout, the label left as it was, otherwise.
void fill_pipe_grid(model::ProjectModel& project, bool extended);

}  // namespace results

#pragma once
// The CPT store as the import and the manager change it: a CPT read from a column file put
// into the next position, and a CPT removed with the gap closed.

#include <cstdint>
#include <string_view>

#include "cpt_reader/column_file.h"
#include "model/project_model.h"
#include "model/records_cpt.h"

namespace cpt {

// Stores the points, the short name and the file name as CPT NUMCPT + 1 and returns its
// number; the options of that position stay as they are. Returns 0 and changes nothing when
// the outcome holds a line in error, the store is full, or the file name does not fit the
// store's 256 characters (a cut name would name another file).
[[nodiscard]] std::int32_t store_imported_cpt(model::CptStore& store, const CptReadOutcome& outcome,
                                              std::string_view file_name);

// Whether k names a CPT the store holds (1 to NUMCPT): what the CPT views and dialogs read a
// CPT number through, so that a number left over from a deleted CPT shows nothing.
[[nodiscard]] bool cpt_stored(const model::CptStore& store, std::int32_t k);

// Removes CPT i (1 to NUMCPT) and closes the gap: every CPT after it moves down one position
// with everything it carries (points, names, ground level, interpretation options, qt and Ic),
// and the freed last position gets a new project's options in the project's units, blank
// names, its arrays 0 and a point count of 1. DISPLAYEDCPT follows its CPT to its new number;
// when it was CPT i, it becomes the CPT the manager's list selects after the delete (the one
// now at i, or i - 1 when i was the last; 1 when none is left). SELECTEDCPT is left to the
// manager, whose menu holds the analysis choice until it is saved. False, and nothing changed,
// when i names no stored CPT.
bool remove_cpt(model::ProjectModel& project, std::int32_t i);

}  // namespace cpt

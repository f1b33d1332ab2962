#pragma once
// A CPT read from a column file, put into the next position of the CPT store.

#include <cstdint>
#include <string_view>

#include "cpt_reader/column_file.h"
#include "model/records_cpt.h"

namespace cpt {

// Stores the points, the short name and the file name as CPT NUMCPT + 1 and returns its
// number; the options of that position stay as they are. Returns 0 and changes nothing when
// the outcome holds a line in error, the store is full, or the file name does not fit the
// store's 256 characters (a cut name would name another file).
[[nodiscard]] std::int32_t store_imported_cpt(model::CptStore& store, const CptReadOutcome& outcome,
                                              std::string_view file_name);

}  // namespace cpt

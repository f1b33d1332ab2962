#pragma once
// The CPT data table's columns: the measured values of one CPT as the store holds them, its
// level, and the 25 derived quantities of the interpretation, in the project's units.

#include <cstdint>
#include <string_view>

#include "capacity/cpt_interpretation.h"
#include "model/records_cpt.h"

namespace cpt {

inline constexpr int kCptTableColumns = 30;

// Heading of column 1 .. 30 in a unit system (2 English, otherwise SI); "" outside.
std::string_view cpt_table_heading(int column, std::int32_t unit_system);
// Columns 16 (SBTn) and 18 (SPT-N60) hold integers.
bool cpt_table_integer_column(int column);
// The edit format of a real column: "(ES12.2)" for the permeability, "(F13.3)" for the others.
std::string_view cpt_table_format(int column);

// The value of column c at point i of CPT k: columns 1 and 3 to 5 the store's depth, qc, fs and
// u2 of point i; column 2 the working arrays' ground elevation less that depth; columns 6 to
// 30 the working arrays' derived values (which must hold CPT k's interpretation), English ones
// divided into English units. 0 for a column outside 1 to 30, or a CPT or point the store does
// not hold.
double cpt_table_value(const model::CptStore& store, std::int32_t k, const capacity::CptWork& work, int column,
                       int i, std::int32_t unit_system);

}  // namespace cpt

#pragma once
// The typical-value tables that fill the soil material dialog's fields: published reference
// values, one table dialog each, loaded by one routine, whose ticked row fills the value fields
// below the table and whose OK copies those fields into the material dialog (207).

#include <cstdint>

#include "model/material_models.h"

namespace input {

// The table of alpha for clay around driven piles was never made: it does nothing, and no
// button opens it.
void LOADCLAYALPHATYPICALVALUEDRIVENPILE();

// Loads (once) and selects a table dialog, fills its grid, clears the ticks, puts the value
// labels and the initial values and shows it semi-modeless. Nothing for a number that is not a
// table's.
void load_typical_table(int dialog);

// The user ticked a cell of a table's grid (`cell`: the grid event's cell code): that row stands
// out white on blue, every other row loses its tick, and the row's values fill the value fields.
// A cell outside the rows does nothing.
void choose_typical_row(int dialog, std::int32_t cell);

// Whether the user touched a table since it opened: ticked a row's box, switched the Pells rock
// type, or typed a value field to a number other than the table put there.
[[nodiscard]] bool typical_table_touched(int dialog);

// Reads the value fields of a table dialog and puts them into the material dialog's fields.
// Stresses go in the project's stress unit (`unit_flag` 1 SI, else English): the tables state
// kPa, so an English project gets them in lbf/ft².
void copy_typical_values(int dialog, std::int32_t unit_flag);

// The rock type of the Pells table changed: both grids show that rock's classes, the value
// fields its class I values, and row 1 is ticked alone.
void UPDATEPELLSCHECKBOXROCKTYPE();

// The table dialog of a typical-value table (0 for none).
[[nodiscard]] int typical_table_dialog(model::TypicalTable table);

}  // namespace input

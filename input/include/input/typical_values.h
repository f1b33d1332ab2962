#pragma once
// The typical-value tables that fill the soil material dialog's fields.

namespace input {

// The table of alpha for clay around driven piles was never made: it does nothing, and no
// button opens it.
void LOADCLAYALPHATYPICALVALUEDRIVENPILE();

}  // namespace input

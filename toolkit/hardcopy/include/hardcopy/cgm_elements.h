#pragma once
// The file drivers' shared element layer: the colour lookup the DXF and CGM drivers use to map
// an RGB colour onto a fixed colour table.

#include <span>

namespace hardcopy {

// The 1-based index of the table entry nearest the colour (packed red + 256 green + 65536
// blue) by squared distance; among equally near entries the later one wins, an exact match
// ends the search. count limits the entries searched when given (above 0); the table holds at
// least one entry.
[[nodiscard]] int NearestColourIndex(int colour, std::span<const int> table, int count = 0);

}  // namespace hardcopy

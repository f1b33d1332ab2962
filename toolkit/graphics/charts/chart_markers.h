#pragma once
// The symbol a data set's markers are drawn with, along the set and in its legend sample.

#include "graphics/text.h"

namespace graphics {

// The stored symbol of set n for a marker kind 1-4: a negative one means the default (the set
// number, for kind 4 the set number plus 202); one outside the kind's range, 1 to its limit
// (kind 1 from 0), falls back to the set number.
[[nodiscard]] inline int marker_symbol_of(int set, int kind, int stored) {
  int s = stored < 0 ? (kind == 4 ? set + 202 : set) : stored;
  const int lowest = kind == 1 ? 0 : 1;
  if (s < lowest || s > MarkerKindLimit(kind)) s = set;
  return s;
}

}  // namespace graphics

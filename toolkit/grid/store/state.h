#pragma once
// The grid store's writable globals, gathered in one struct. Internal to toolkit/grid/store.

#include "grid/api.h"
#include "grid/store.h"

namespace grid::detail {

struct StoreState {
  // How the routines find grids: the window side's installation link, which a reset keeps.
  GridResolver resolver;
  ClosedEditorValues closed;
  // The view that stands in for a grid's window, and whether changes repaint at once (off
  // inside an update batch); null: the record-only view.
  GridView* view = nullptr;
  bool immediate = true;
};

StoreState& store_state();

}  // namespace grid::detail

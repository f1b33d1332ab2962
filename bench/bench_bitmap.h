#pragma once
// The drawing benchmarks' target: the toolkit with its main window and one 1800 x 900 memory
// bitmap, and a fresh white frame over it in units of 1000 x 500.

#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"

namespace bench {

inline int bitmap_target() {
  static int handle = 0;
  if (handle != 0) return handle;
  graphics::GraphicsInstall();
  open_main_window();
  graphics::WBitmapCreate(handle, 1800, 900, graphics::RgbValue(255, 255, 255));
  return handle;
}

inline void start_frame(int handle) {
  graphics::IGrSelect(2, handle);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1000.0f, 500.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourClear(graphics::RgbValue(255, 255, 255));
  graphics::IGrAreaErase();
}

}  // namespace bench

// Questions about memory bitmaps and bitmap viewer windows.

#include "graphics/bitmap_info.h"

#include "graphics/bitmap_viewer.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "layer_state.h"
#include "windows/window_table.h"

namespace graphics {

int viewer_scroll_item(const ViewerScroll& s, int item) {
  switch (item) {
    case 3: return s.count + 1;
    case 4: return s.horizontalPosition;
    case 5: return s.verticalPosition;
    case 101:
      return s.verticalPage + s.verticalPosition + (s.horizontalRange >= s.horizontalPage ? s.horizontalBarHeight : 0);
    default: return 0;
  }
}

void WindowScrollInfo(int n, int item, int& value) {
  value = 0;
  ViewerScroll s;
  if (windows::WindowExists(n) == 0 || windows::window_slot(n).kind != windows::window_kind::bitmap_viewer ||
      !bitmap_viewer_scroll(n, s)) {
    return;
  }
  value = viewer_scroll_item(s, item);
}

int WBitmapInfo(std::optional<int> n_in, int item) {
  const int n = n_in.value_or(1);
  const BitmapTableRecord& table = bitmap_table();
  switch (item) {
    case 1:
    case 2: {
      if (n < 1 || n > table.bitmapCount || static_cast<std::size_t>(n) > table.entries.size()) return 0;
      const BitmapEntry& e = table.entries[static_cast<std::size_t>(n - 1)];
      return e.width == 0 ? 0 : item == 1 ? e.width : e.height;
    }
    case 3:
    case 4:
    case 5: {
      int value = 0;
      WindowScrollInfo(n, item, value);
      return value;
    }
    case 6: {
      // The table is made with the first bitmap: until then every slot is free.
      if (table.bitmapCount == 0) return kMemoryBitmapCount;
      int free = 0;
      for (int i = 0; i < table.bitmapCount; ++i) {
        if (table.entries[static_cast<std::size_t>(i)].width == 0) ++free;
      }
      return free;
    }
    case 7:
    case 8: {
      int value = 0;
      BitmapTransferMode(item, value);
      return value;
    }
    default:
      return 0;
  }
}

}  // namespace graphics

#pragma once
// Questions about memory bitmaps and the scroll state of bitmap viewer windows.

#include <optional>

namespace graphics {

// What a bitmap viewer keeps of its scrolling (bitmap_viewer_scroll answers it).
struct ViewerScroll {
  int count = 0;  // the viewer's own count (item 3 answers it plus 1)
  int horizontalPosition = 0;
  int verticalPosition = 0;
  int verticalPage = 0;
  int horizontalRange = 0;
  int horizontalPage = 0;
  int horizontalBarHeight = 0;  // height of a horizontal scroll bar in pixels
};

// For a bitmap viewer window: 3 the viewer's count plus 1, 4 the horizontal and 5 the vertical
// scroll position, 101 the vertical page plus the vertical position, plus the height of a
// horizontal scroll bar when the horizontal range is at least the page. value 0 for any other
// window, a number that is no window, and other items.
void WindowScrollInfo(int n, int item, int& value);
// WindowScrollInfo's answer for a viewer in this scroll state.
[[nodiscard]] int viewer_scroll_item(const ViewerScroll& scroll, int item);

// 1, 2 width and height of memory bitmap n (0 when n is none); 3-5 WindowScrollInfo of window
// n; 6 the number of free memory-bitmap slots; 7 the stretch mode and 8 the raster operation
// of bitmap transfers. n counts for items below 6 and defaults to 1. 0 for other items.
[[nodiscard]] int WBitmapInfo(std::optional<int> n, int item);

}  // namespace graphics

#pragma once
// Events of bitmap viewers are completed over the whole bitmap they show, not over the part
// the window lets through.

#include "windows/events.h"

namespace windows {

// The scroll position of the viewer of a window and the size of its bitmap.
struct ViewerExtent {
  int x = 0, y = 0;
  int width = 0, height = 0;
};
// False when window n shows no viewer.
// Why: the viewers are the graphics layer's, above this one; it fills the seam when it opens
// its first viewer.
using ViewerExtentQuery = bool (*)(int window, ViewerExtent& extent);
ViewerExtentQuery& viewer_extent_query();

// For a key, mouse or double-click event of a viewer (value3 2) and a viewer-scroll event:
// the user-unit position of the bitmap point under the event, the bitmap mapped as the whole
// target; the pointer events' pixel position moves by the scroll position. The scroll event's
// point is the scroll position itself. Others are left alone.
void viewer_event_complete(int kind, ToolkitEvent& event);

}  // namespace windows

// Events of bitmap viewers completed over the whole bitmap (see viewer_events.h).

#include "windows/viewer_events.h"

#include "graphics/state.h"

namespace windows {

ViewerExtentQuery& viewer_extent_query() {
  static ViewerExtentQuery query = nullptr;
  return query;
}

void viewer_event_complete(int k, ToolkitEvent& e) {
  const bool scroll = k == kind::viewer_scroll;
  const bool pointer = k == kind::key || k == kind::mouse_down || k == kind::mouse_up ||
                       k == kind::mouse_move || k == kind::double_click;
  if (e.value3 != 2 || !(scroll || pointer)) return;
  ViewerExtent v;
  const ViewerExtentQuery query = viewer_extent_query();
  if (query == nullptr || !query(e.window, v) || v.width < 1 || v.height < 1) return;
  const int x = scroll ? e.pixelX : e.pixelX + v.x;
  const int y = scroll ? e.pixelY : e.pixelY + v.y;
  graphics::GraphicsState& g = graphics::state();
  const float left = g.mapLeft, bottom = g.mapBottom, span_x = g.mapSpanX, span_y = g.mapSpanY;
  const int width = g.targetWidth, height = g.targetHeight;
  graphics::gr_map_area(v.width, v.height);
  graphics::GrDeviceToUser(static_cast<float>(x) + 0.5f, static_cast<float>(v.height - y - 1) + 0.5f, e.userX,
                           e.userY);
  g.mapLeft = left;
  g.mapBottom = bottom;
  g.mapSpanX = span_x;
  g.mapSpanY = span_y;
  g.targetWidth = width;
  g.targetHeight = height;
  if (pointer) {
    e.pixelX = x;
    e.pixelY = y;
  }
}

}  // namespace windows

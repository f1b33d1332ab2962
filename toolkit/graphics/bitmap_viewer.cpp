// Bitmap viewers: opening one over a child window, fitting the frame and the scroll bars to
// the bitmap, and the procedures that scroll the picture and turn clicks into events.

#include "graphics/bitmap_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics/bitmap_info.h"
#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "layer_state.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/menu_removal.h"
#include "windows/procedures.h"
#include "windows/split_windows.h"
#include "windows/viewer_events.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace graphics {
namespace {

using platform::Handle;
namespace status = services::status;

// Virtual keys of the scrolling keys.
constexpr int kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

auto& records() { return detail::layer_state().viewers; }

bool is_pane(int n) { return windows::split_of_pane(n) >= 0; }

int viewer_window_of(Handle viewer) {
  for (int n = 1; n < windows::kWindowCount; ++n) {
    const BitmapViewerRecord* r = records()[static_cast<std::size_t>(n)].get();
    if (r != nullptr && r->viewerWindow == viewer) return n;
  }
  return -1;
}

int viewer_of_entry(int entry) {
  for (int n = 1; n < windows::kWindowCount; ++n) {
    const BitmapViewerRecord* r = records()[static_cast<std::size_t>(n)].get();
    if (r != nullptr && r->bitmapEntry == entry) return n;
  }
  return 0;
}

// Which bars a picture area of this outer size needs, and the pages and largest positions
// that follow; positions clamped to them.
platform::ViewerBars bars_for(const BitmapViewerRecord& r, int x, int y) {
  const platform::Point outer = platform::viewer_size(r.viewerWindow);
  const int breadth = platform::viewer_scroll_bar_breadth();
  bool across = r.bitmapWidth > outer.x;
  bool upright = r.bitmapHeight > outer.y;
  if (across && !upright) upright = r.bitmapHeight > outer.y - breadth;
  if (upright && !across) across = r.bitmapWidth > outer.x - breadth;
  const int width = std::max(0, outer.x - (upright ? breadth : 0));
  const int height = std::max(0, outer.y - (across ? breadth : 0));
  platform::ViewerBars b;
  b.horizontal = across;
  b.vertical = upright;
  b.h_page = std::max(1, std::min(width, r.bitmapWidth));
  b.v_page = std::max(1, std::min(height, r.bitmapHeight));
  b.h_max = std::max(0, r.bitmapWidth - b.h_page);
  b.v_max = std::max(0, r.bitmapHeight - b.v_page);
  b.h_pos = std::clamp(x, 0, b.h_max);
  b.v_pos = std::clamp(y, 0, b.v_max);
  return b;
}

void post_scroll(const BitmapViewerRecord& r, int x, int y) {
  windows::EventMessage e;
  e.window = r.windowNumber;
  e.time = services::tick_31(platform::now_ms());
  e.viewer = true;
  e.x = x & 0xffff;
  e.y = y & 0xffff;
  windows::EventFromMessage(windows::kind::viewer_scroll, 0, e);
}

// The frame may grow until it shows the whole bitmap (with a bar's room on the side that
// scrolls) and no further than the work area.
void frame_limit_update(const BitmapViewerRecord& r) {
  const int n = r.windowNumber;
  if (r.largestWidth == -999 || windows::WindowExists(n) == 0) return;
  const windows::WindowSlot& slot = windows::window_slot(n);
  const platform::Point client = platform::client_size(slot.client);
  const int breadth = platform::viewer_scroll_bar_breadth();
  int width = r.largestWidth + (client.y < r.largestHeight ? breadth : 0);
  int height = r.largestHeight + (client.x < r.largestWidth ? breadth : 0);
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  if (!screens.empty()) {
    width = std::min(width, screens.front().available.width);
    height = std::min(height, screens.front().available.height);
  }
  platform::set_frame_client_limit(slot.frame, std::max(width, client.x), std::max(height, client.y));
}

// Scrolls to (x, y), clamped; repaints at once and posts a viewer-scroll event.
void scroll_to(BitmapViewerRecord& r, int x, int y) {
  const platform::ViewerBars b = bars_for(r, x, y);
  platform::viewer_set_bars(r.viewerWindow, b);
  post_scroll(r, b.h_pos, b.v_pos);
}

platform::ViewerBars present(const BitmapViewerRecord& r) { return platform::viewer_bars(r.viewerWindow); }

// The pages follow the new size; a position that had to move is reported.
void viewer_resized(BitmapViewerRecord& r) {
  const platform::ViewerBars before = present(r);
  const platform::ViewerBars b = bars_for(r, before.h_pos, before.v_pos);
  platform::viewer_set_bars(r.viewerWindow, b);
  frame_limit_update(r);
  if (b.h_pos != before.h_pos || b.v_pos != before.v_pos) post_scroll(r, b.h_pos, b.v_pos);
}

void bar_scrolled(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  const platform::ViewerBars b = present(r);
  int pos = m.vertical ? b.v_pos : b.h_pos;
  const int page = m.vertical ? b.v_page : b.h_page;
  const int largest = m.vertical ? b.v_max : b.h_max;
  switch (m.action) {
    case platform::ViewerMessage::line_up: pos -= 1; break;
    case platform::ViewerMessage::line_down: pos += 1; break;
    case platform::ViewerMessage::page_up: pos -= page; break;
    case platform::ViewerMessage::page_down: pos += page; break;
    case platform::ViewerMessage::top: pos = 0; break;
    case platform::ViewerMessage::bottom: pos = largest; break;
    default: pos = m.position; break;
  }
  scroll_to(r, m.vertical ? b.h_pos : pos, m.vertical ? pos : b.v_pos);
}

platform::Message client_message(const BitmapViewerRecord& r, platform::MessageKind kind,
                                 const platform::ViewerMessage& m) {
  platform::Message c;
  c.kind = kind;
  c.target = windows::window_slot(r.windowNumber).client;
  c.time_ms = m.time_ms;
  c.depth = m.depth;
  c.vk = m.vk;
  c.character = m.character;
  c.modifiers = m.modifiers;
  c.button = m.button;
  c.left_held = m.left_held;
  c.middle_held = m.middle_held;
  c.right_held = m.right_held;
  c.x = m.x;
  c.y = m.y;
  return c;
}

bool keys_scroll(const BitmapViewerRecord& r) {
  return r.viewerMode == 1 || (r.scrollOptions & viewer_option::keys) != 0;
}
bool drag_scrolls(const BitmapViewerRecord& r) {
  return r.viewerMode == 1 || (r.scrollOptions & viewer_option::drag) != 0;
}

// The scrolling keys; false for any other key.
bool key_scrolled(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  const platform::ViewerBars b = present(r);
  const bool ctrl = m.modifiers.control;
  int x = b.h_pos;
  int y = b.v_pos;
  switch (m.vk) {
    case kPageUp: y = ctrl ? 0 : y - b.v_page; break;
    case kPageDown: y = ctrl ? b.v_max : y + b.v_page; break;
    case kHome: x = ctrl ? 0 : x - b.h_page; break;
    case kEnd: x = ctrl ? b.h_max : x + b.h_page; break;
    case kLeft: x -= 1; break;
    case kRight: x += 1; break;
    case kUp: y -= 1; break;
    case kDown: y += 1; break;
    default: return false;
  }
  scroll_to(r, x, y);
  return true;
}

void key_down(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  // Typed characters have no virtual key of their own to scroll by.
  if (keys_scroll(r) && m.character == 0 && key_scrolled(r, m)) return;
  if (r.viewerMode == 1) return;  // nothing else to do with it
  windows::ClientWindowProcedure(r.windowNumber, client_message(r, platform::MessageKind::key_down, m));
}

void mouse_down(BitmapViewerRecord& r, const platform::ViewerMessage& m, bool twice) {
  if (m.button == 1 && !twice && drag_scrolls(r)) {
    const platform::ViewerBars b = present(r);
    r.dragging = true;
    r.dragX = m.x;
    r.dragY = m.y;
    r.dragScrollX = b.h_pos;
    r.dragScrollY = b.v_pos;
    platform::viewer_set_drag_cursor(r.viewerWindow, true);
    platform::viewer_focus(r.viewerWindow);
    return;
  }
  windows::ClientWindowProcedure(
      r.windowNumber,
      client_message(r, twice ? platform::MessageKind::double_click : platform::MessageKind::mouse_down, m));
}

void mouse_moved(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  if (!r.dragging) return;
  // The picture follows the pointer.
  const int x = std::max(0, r.dragScrollX - (m.x - r.dragX));
  const int y = std::max(0, r.dragScrollY - (m.y - r.dragY));
  r.dragX = m.x;
  r.dragY = m.y;
  const platform::ViewerBars b = bars_for(r, x, y);
  r.dragScrollX = b.h_pos;
  r.dragScrollY = b.v_pos;
  const platform::ViewerBars before = present(r);
  if (b.h_pos == before.h_pos && b.v_pos == before.v_pos) return;
  platform::viewer_set_bars(r.viewerWindow, b);
  post_scroll(r, b.h_pos, b.v_pos);
}

void mouse_up(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  if (m.button != 1 || !r.dragging) return;
  r.dragging = false;
  platform::viewer_set_drag_cursor(r.viewerWindow, false);
}

void wheel_turned(BitmapViewerRecord& r, const platform::ViewerMessage& m) {
  const platform::ViewerBars b = present(r);
  // The wheel's delta as pixels, at most half the picture's height at a time.
  const int half = std::max(1, platform::viewer_picture_size(r.viewerWindow).y / 2);
  const int step = std::min(std::abs(m.delta), half);
  scroll_to(r, b.h_pos, std::max(0, b.v_pos - (m.delta > 0 ? step : -step)));
}

bool extent_query(int window, windows::ViewerExtent& extent) {
  const BitmapViewerRecord* r = bitmap_viewer_record(window);
  if (r == nullptr) return false;
  const platform::ViewerBars b = platform::viewer_bars(r->viewerWindow);
  extent = windows::ViewerExtent{b.h_pos, b.v_pos, r->bitmapWidth, r->bitmapHeight};
  return true;
}

void install() {
  windows::viewer_extent_query() = extent_query;
  window_closing_seam() = BitmapViewerFrameDestroyed;
  platform::set_viewer_sink(BitmapViewerProc);
}

// The opening itself, on a window checked already.
int open(int n, int entry, int width, int height, int x, int y, int mode, int options) {
  windows::WindowSlot& slot = windows::window_slot(n);
  const bool had_focus = platform::focused_client() == slot.client;
  auto record = std::make_unique<BitmapViewerRecord>();
  BitmapViewerRecord& r = *record;
  r.windowNumber = n;
  r.viewerMode = mode;
  r.statusBar = slot.statusBar;
  r.scrollOptions = options;
  if (mode == 1) (void)windows::WindowMenuAndToolbarsRemove(n);
  r.viewerWindow = platform::create_viewer(slot.client);
  if (r.viewerWindow == Handle::none) return status::kViewerInitFailed;
  slot.kind = windows::window_kind::bitmap_viewer;
  slot.record = &r;
  records()[static_cast<std::size_t>(n)] = std::move(record);
  BitmapViewerLayout(r, entry, std::max(x, 0), std::max(y, 0), width, height);
  if (had_focus) platform::viewer_focus(r.viewerWindow);
  if (mode != kViewerModeless) {
    ++detail::layer_state().modalViewers;
    platform::set_frame_modal(slot.frame, true);
    platform::show_frame(slot.frame);
    platform::viewer_focus(r.viewerWindow);
  }
  return 0;
}

// The viewer of window n goes: a modal one is uncounted and, when its frame stays, lets the
// other windows have their input again; the frame may then take any size.
void viewer_release(int n, bool frame_stays) {
  if (n < 1 || n >= windows::kWindowCount) return;
  std::unique_ptr<BitmapViewerRecord>& record = records()[static_cast<std::size_t>(n)];
  if (!record) return;
  windows::WindowSlot& slot = windows::window_slot(n);
  if (record->viewerMode != kViewerModeless) {
    --detail::layer_state().modalViewers;
    if (frame_stays) platform::set_frame_modal(slot.frame, false);
  }
  const bool had_focus = platform::viewer_has_focus(record->viewerWindow);
  platform::destroy_viewer(record->viewerWindow);
  if (frame_stays) {
    platform::set_frame_client_limit(slot.frame, 0, 0);
    if (had_focus) platform::focus_client(slot.client);
  }
  if (slot.record == record.get()) {
    slot.kind = windows::window_kind::plain;
    slot.record = nullptr;
  }
  record.reset();
}

}  // namespace

BitmapViewerRecord* bitmap_viewer_record(int n) {
  if (n < 1 || n >= windows::kWindowCount || windows::WindowExists(n) == 0) return nullptr;
  if (windows::window_slot(n).kind != windows::window_kind::bitmap_viewer) return nullptr;
  return records()[static_cast<std::size_t>(n)].get();
}

int bitmap_viewer_modal_count() { return detail::layer_state().modalViewers; }

int BitmapViewerOf(int slot) { return viewer_of_entry(slot); }

void bitmap_viewer_bitmap_replaced(int window, int slot) {
  BitmapViewerRecord* r = bitmap_viewer_record(window);
  if (r == nullptr) return;
  const platform::Point size = platform::canvas_size(bitmap_canvas(slot));
  const platform::ViewerBars b = present(*r);
  BitmapViewerLayout(*r, slot, b.h_pos, b.v_pos, size.x, size.y);
}

bool bitmap_viewer_scroll(int window, ViewerScroll& s) {
  const BitmapViewerRecord* r = bitmap_viewer_record(window);
  if (r == nullptr) return false;
  const platform::ViewerBars b = platform::viewer_bars(r->viewerWindow);
  s.count = r->count;
  s.horizontalPosition = b.h_pos;
  s.verticalPosition = b.v_pos;
  s.verticalPage = b.v_page;
  s.horizontalRange = r->bitmapWidth - 1;
  s.horizontalPage = b.h_page;
  s.horizontalBarHeight = platform::viewer_scroll_bar_breadth();
  return true;
}

void BitmapViewerOpen(int entry, int width, int height, int x, int y, int mode, int options,
                      int& status) {
  install();
  status = 0;
  const int n = windows::current_window().number;
  if (n < 1 || windows::WindowExists(n) == 0) {
    status = status::kNotChildWindow;
    return;
  }
  const platform::Canvas canvas = bitmap_canvas(entry);
  const DeviceTarget& target = device_target();
  if (platform::canvas_live(canvas) && target.marker == kTargetBitmap && target.canvas == canvas) {
    status = status::kBitmapInUse;
    return;
  }
  if (!platform::canvas_live(canvas) || width < 1 || height < 1 || width > kViewerLargestSide ||
      height > kViewerLargestSide) {
    status = status::kViewerInitFailed;
    return;
  }
  windows::WindowSlot& slot = windows::window_slot(n);
  if (slot.kind == windows::window_kind::bitmap_viewer) {
    if (BitmapViewerRecord* r = bitmap_viewer_record(n)) BitmapViewerLayout(*r, entry, x, y, width, height);
    return;
  }
  if (slot.kind != windows::window_kind::plain || slot.record != nullptr) {
    status = status::kAlreadyConverted;
    return;
  }
  for (int k = 1; k < windows::kWindowCount; ++k) {
    if (k != n && windows::WindowExists(k) != 0 && windows::window_parent(k) == n) {
      status = status::kInsideWindowsExist;
      return;
    }
  }
  if (windows::window_inside_parent(n) && mode != kViewerModeless) {
    status = status::kInvalidViewerMode;
    mode = kViewerModeless;
  }
  if (const int failed = open(n, entry, width, height, x, y, mode, options); failed != 0) status = failed;
}

void BitmapViewerLayout(BitmapViewerRecord& r, int entry, int x, int y, int width, int height) {
  const int n = r.windowNumber;
  const windows::WindowSlot& slot = windows::window_slot(n);
  r.bitmapEntry = entry;
  r.bitmap = bitmap_canvas(entry);
  r.bitmapWidth = width;
  r.bitmapHeight = height;
  r.largestWidth = -999;
  r.largestHeight = -999;
  r.dragging = false;
  r.dragX = r.dragY = r.dragScrollX = r.dragScrollY = 0;
  platform::viewer_set_drag_cursor(r.viewerWindow, false);
  platform::viewer_set_canvas(r.viewerWindow, r.bitmap);
  const platform::ViewerBars before = present(r);
  if (!is_pane(n)) {
    // The client that shows the whole bitmap; the frame never moves.
    r.largestWidth = width;
    r.largestHeight = height;
    platform::set_frame_client_limit(slot.frame, 0, 0);
    const platform::Point client = platform::client_size(slot.client);
    const int breadth = platform::viewer_scroll_bar_breadth();
    const bool wide = client.x >= width;
    const bool tall = client.y >= height;
    if (wide && tall) {
      platform::set_client_size(slot.frame, width, height);
    } else if (!wide && tall) {
      if (client.y >= height + breadth) platform::set_client_size(slot.frame, client.x, height + breadth);
    } else if (wide && !tall) {
      if (client.x >= width + breadth) platform::set_client_size(slot.frame, width + breadth, client.y);
    }
  }
  const platform::ViewerBars b = bars_for(r, x >= 0 ? x : before.h_pos, y >= 0 ? y : before.v_pos);
  platform::viewer_set_bars(r.viewerWindow, b);
  frame_limit_update(r);
}

void BitmapViewerProc(const platform::ViewerMessage& m) {
  const int n = viewer_window_of(m.viewer);
  BitmapViewerRecord* r = bitmap_viewer_record(n);
  if (r == nullptr) return;
  using Kind = platform::ViewerMessage::Kind;
  switch (m.kind) {
    case Kind::scroll: bar_scrolled(*r, m); return;
    case Kind::resize: viewer_resized(*r); return;
    case Kind::key_down: key_down(*r, m); return;
    case Kind::mouse_down: mouse_down(*r, m, false); return;
    case Kind::double_click: mouse_down(*r, m, true); return;
    case Kind::mouse_move: mouse_moved(*r, m); return;
    case Kind::mouse_up: mouse_up(*r, m); return;
    case Kind::wheel: wheel_turned(*r, m); return;
    case Kind::frame_click: {
      windows::EventMessage e;
      e.window = r->windowNumber;
      e.time = services::tick_31(m.time_ms);
      windows::EventFromMessage(windows::kind::frame_click, m.button, e);
      return;
    }
  }
}

void BitmapViewerFrameDestroyed(int n) { viewer_release(n, false); }

void BitmapViewerRemove(int n) { viewer_release(n, true); }

}  // namespace graphics

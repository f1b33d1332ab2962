#pragma once
// Bitmap viewers: a child window turned into a view of one memory bitmap at its natural size,
// with scroll bars when the window is smaller, scrolling by keys, drag and wheel, and scroll
// positions and clicks reported as events (15 viewer scroll, 4 mouse down, 16 double click,
// 9 close request). The viewer's scrolling window covers the client area while it lives; the
// viewer goes with its frame.

#include "platform/bitmap_viewer.h"
#include "platform/canvas.h"
#include "platform/window_system.h"

namespace graphics {

struct ViewerScroll;

// Viewer modes: 2 modeless, anything else modal; 1 also takes the window's menu and toolbars
// away and always lets keys and drags scroll.
inline constexpr int kViewerModeless = 2;
// Scroll options: keys scroll the picture, a left-button drag scrolls it.
namespace viewer_option {
inline constexpr int keys = 1;
inline constexpr int drag = 2;
}  // namespace viewer_option

// Bitmaps wider or taller than this are refused: a viewer-scroll event carries each position
// in 16 bits.
inline constexpr int kViewerLargestSide = 65535;

struct BitmapViewerRecord {
  int windowKind = 2;
  int viewerMode = kViewerModeless;
  platform::Handle statusBar = platform::Handle::none;
  platform::Canvas bitmap = platform::Canvas::none;
  int windowNumber = 0;
  int bitmapEntry = 0;  // the memory bitmap's entry index (number - 1)
  int bitmapWidth = 0, bitmapHeight = 0;
  // The client size that shows the whole bitmap; -999 when not limited (a pane).
  int largestWidth = -999, largestHeight = -999;
  int scrollOptions = 0;
  // Drag: the last mouse position, the scroll position at the last step, and whether a drag
  // is on.
  int dragX = 0, dragY = 0, dragScrollX = 0, dragScrollY = 0;
  bool dragging = false;
  platform::Handle viewerWindow = platform::Handle::none;
  // What WindowScrollInfo item 3 answers less 1; nothing here counts it yet.
  int count = 0;
};

// Turns the current window into a viewer of memory bitmap entry `entry` (width x height
// pixels) scrolled to (x, y) (values below 1 are 0). Statuses: 1022 the main window is current,
// 1037 the bitmap is the current drawing target, 1038 the window has another kind, 1057
// windows lie inside its client area, 1039 a mode other than 2 for a window inside another
// (it opens modeless), 1040 the viewer cannot be made or the bitmap is wider or taller than
// kViewerLargestSide. A window that already views a bitmap switches to the new one (status 0).
void BitmapViewerOpen(int entry, int width, int height, int x, int y, int mode, int options,
                      int& status);
// Shows the bitmap in the record's viewer scrolled to (x, y) (a negative position keeps the
// present one): fits the frame to the picture unless it is a pane of a split window, and sets
// the scroll bars.
void BitmapViewerLayout(BitmapViewerRecord& record, int entry, int x, int y, int width, int height);

// The viewer of window n; null when n shows none.
[[nodiscard]] BitmapViewerRecord* bitmap_viewer_record(int n);
// Modal viewers open now.
[[nodiscard]] int bitmap_viewer_modal_count();
// Memory bitmap entry `slot` was replaced by a resized or turned one: the viewer of window n
// shows the new picture, scrolled where it was. Nothing when n shows no viewer.
void bitmap_viewer_bitmap_replaced(int n, int slot);
// The scroll state of the viewer of window n; false when n shows none.
[[nodiscard]] bool bitmap_viewer_scroll(int n, ViewerScroll& scroll);

// The viewer window's procedure: what its scrolling window reports.
void BitmapViewerProc(const platform::ViewerMessage& message);
// The frame's part: window n is being destroyed. A modal viewer is uncounted and the windows
// it held are free again; the record goes.
void BitmapViewerFrameDestroyed(int n);
// Window n stops being a viewer and stays open as a plain window: the viewer window and the
// record go, a modal viewer lets the other windows have their input again, and the frame may
// take any size. Nothing happens for a window that shows no viewer.
void BitmapViewerRemove(int n);

}  // namespace graphics

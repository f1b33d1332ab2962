// The current window: selection, placement, front and focus, title, status-bar panes and
// texts, information routines.

#include "windows/window_ops.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/state.h"
#include "internal.h"
#include "menus_internal.h"
#include "platform/child_windows.h"
#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "services/errors.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/graphics_calls.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {

namespace status = services::status;

namespace {

// Pane style as the status bar draws it: 0 no border, 2 raised, anything else sunken.
int bar_style(int style) { return style == 0 ? 0 : (style == 2 ? 2 : 1); }

int resolve_colour(int colour, const WindowSlot& slot) {
  if (colour == -1) {
    const graphics::GraphicsState& g = graphics::state();
    const int index = std::clamp(g.currentBasicColour, 0, graphics::kBasicColourCount - 1);
    return g.basicColours[static_cast<std::size_t>(index)];
  }
  if (colour < 0) {
    return slot.backgroundColour >= 0 ? slot.backgroundColour : graphics::RgbValue(255, 255, 255);
  }
  return colour;
}

// The last error as it stands, without clearing it.
int last_error_peek() {
  const int value = services::ErrorQuery(1);
  services::ErrorNumberSet(value);
  return value;
}

}  // namespace

void YYWindowSelect(int n, int area_flag) {
  if (WindowExists(n) == 0) {
    services::ErrorReport(status::kInvalidWindow, "YYWindowSelect");
    return;
  }
  const WindowSlot& slot = window_slot(n);
  graphics::GraphicsState& g = graphics::state();
  if (g.targetKind == graphics::kTargetWindow || g.targetKind == 0) {
    g.targetKind = graphics::kTargetWindow;
    g.plotMode = 0;
    detail::dash_pattern_scale();
  }
  const platform::Point size = platform::client_size(slot.client);
  current_window() = CurrentWindow{n, size.x, size.y};
  detail::menu_window_follow(n);
  if (g.targetKind == graphics::kTargetWindow) {
    g.targetNumber = n;
    graphics::DrawableWindowSelect(n, platform::client_canvas(slot.client));
  }
  g.areaFlag = area_flag;
  detail::target_resize(graphics::kTargetWindow, n, size.x, size.y);
  g.areaFlag = 0;
  GrWindowAreaUpdate();
}

void WindowSetCurrent(int n) { YYWindowSelect(n, graphics::state().areaFlag); }

void WindowMoveSize(std::optional<int> width, std::optional<int> height, std::optional<int> x,
                    std::optional<int> y, std::optional<int> state) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  if (window_inside_parent(n)) {
    child_window_move_size(n, width, height, x, y, state);
    return;
  }
  WindowSlot& slot = window_slot(n);
  const platform::Handle frame = slot.frame;
  int wanted = state.value_or(-1);
  const int present = platform::frame_state(frame);
  if (wanted < 0 || wanted > 3) wanted = present;

  // Present placement: the normal rectangle while minimised or maximised.
  const bool placed = present == kStateMinimised || present == kStateMaximised ||
                      wanted == kStateMinimised || wanted == kStateMaximised;
  platform::Rect rect = platform::normal_placement(frame);
  if (!placed) {
    const platform::Point at = platform::frame_position(frame);
    const platform::Point size = platform::client_size(slot.client);
    rect = platform::Rect{at.x, at.y, size.x, size.y};
  }
  // A window combined with a dialog that cannot be resized keeps its client size.
  int min_width = 0;
  int min_height = 0;
  const WindowLayerHooks& hooks = window_layer_hooks();
  const bool combined = slot.kind == window_kind::combined;
  if (!combined || (hooks.combined_min_frame != nullptr && hooks.combined_min_frame(n, min_width, min_height))) {
    if (detail::given(width)) rect.width = *width;
    if (detail::given(height)) rect.height = *height;
  }
  if (detail::given(x)) rect.x = *x;
  if (detail::given(y)) rect.y = *y;
  // Menu bar, toolbars and status bar around the client.
  const platform::Point inner = platform::frame_inner_size(frame);
  const platform::Point client = platform::client_size(slot.client);
  const int chrome_x = inner.x - client.x;
  const int chrome_y = inner.y - client.y;
  if (combined && hooks.combined_min_frame_lower != nullptr) {
    hooks.combined_min_frame_lower(n, rect.width + chrome_x, rect.height + chrome_y);
  }
  // The frame's limits are lifted while the program sizes it, and follow the new size.
  SplitWindowRecord* split = split_record(n);
  if (split != nullptr) split->resizing = 1;
  frame_limits_apply(n);

  if (placed) {
    platform::set_normal_placement(frame, rect);
    platform::set_frame_state(frame, wanted);
  } else {
    platform::move_frame(frame, rect.x, rect.y);
    platform::set_client_size(frame, rect.width, rect.height);
    if (wanted == kStateHidden) {
      platform::hide_frame(frame);
    } else {
      platform::show_frame(frame);
    }
  }
  if (split != nullptr) {
    split->parentWidth = rect.width + chrome_x;
    split->parentHeight = rect.height + chrome_y;
    split->resizing = 0;
  }
  frame_limits_apply(n);
  const platform::Point size = platform::client_size(slot.client);
  GrWindowResized(n, size.x, size.y);
}

void keep_frame_within_monitor(int n) {
  if (WindowExists(n) == 0 || window_inside_parent(n)) return;
  const WindowSlot& slot = window_slot(n);
  const platform::Handle frame = slot.frame;
  if (platform::frame_state(frame) != kStateNormal) return;
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  const int monitor = std::clamp(MonitorOfWindow(slot.client), 0, kMaxMonitors - 1);
  const auto screen = static_cast<std::size_t>(MonitorTable().handles[static_cast<std::size_t>(monitor)]);
  if (screen >= screens.size()) return;
  const platform::Rect area = screens[screen].available;
  // A window the window manager has not framed yet stands by its client, with decorations still
  // unknown: the client goes where the frame's expected decorations put it, and the window is
  // kept within the area once more when its own are known (the estimate may be short of them).
  const platform::Margins known = platform::frame_decorations(frame);
  const bool framed = known.any();
  const platform::Margins edges = framed ? known : platform::expected_frame_decorations();
  if (!framed) {
    platform::when_decorations_known(frame, [n, frame] {
      if (WindowExists(n) != 0 && window_slot(n).frame == frame) keep_frame_within_monitor(n);
    });
  }
  const platform::Point inner = platform::frame_inner_size(frame);
  const platform::Point client = platform::client_size(slot.client);
  const int extra_x = inner.x - client.x + edges.left + edges.right;
  const int extra_y = inner.y - client.y + edges.top + edges.bottom;
  const int width = std::min(client.x, std::max(1, area.width - extra_x));
  const int height = std::min(client.y, std::max(1, area.height - extra_y));
  // What the window system moves: the frame, or the client inside the frame to come.
  const platform::Point at = platform::frame_position(frame);
  const int shift_x = framed ? 0 : edges.left;
  const int shift_y = framed ? 0 : edges.top;
  const int x = std::clamp(at.x - shift_x, area.x, std::max(area.x, area.x + area.width - width - extra_x)) + shift_x;
  const int y = std::clamp(at.y - shift_y, area.y, std::max(area.y, area.y + area.height - height - extra_y)) + shift_y;
  if (width == client.x && height == client.y && x == at.x && y == at.y) return;
  const int current = current_window().number;
  WindowSetCurrent(n);
  WindowMoveSize(width, height, x, y);
  WindowSetCurrent(current);
}

void WindowToFront(int n) {
  if (WindowExists(n) == 0) {
    services::ErrorReport(status::kInvalidWindow, "YYWindowSelect");
    return;
  }
  const int before = last_error_peek();
  const WindowSlot& slot = window_slot(n);
  for (int p = window_parent(n); p >= 0; p = window_parent(p)) platform::raise_frame(window_slot(p).frame);
  platform::raise_frame(slot.frame);
  if (!platform::is_visible(slot.frame)) platform::show_frame(slot.frame);
  platform::activate_frame(slot.frame);
  if (slot.kind != window_kind::split) platform::focus_client(slot.client);
  WindowFocusActivate(slot.frame);
  services::ErrorNumberSet(before);
}

void WindowFocusActivate(platform::Handle handle) {
  const int n = WindowNumberOfHandle(handle);
  if (n >= 0) platform::focus_client(window_slot(n).client);
  // The window the handle lies in: a dialog inside a window's client area counts as that
  // window's.
  platform::Handle h = handle;
  while (platform::handle_kind(h) == platform::HandleKind::dialog && platform::dialog_is_child(h))
    h = platform::parent_of(h);
  const int inside = WindowNumberOfHandle(h);
  // The window manager draws the captions of top-level windows; those of windows inside a
  // parent are drawn here: active for the window the handle lies in and those holding it.
  for (int k = 1; k <= window_table().highest; ++k) {
    if (window_slot(k).frame == platform::Handle::none || !window_inside_parent(k)) continue;
    bool active = false;
    for (int w = inside; w >= 0 && !active; w = window_parent(w)) active = w == k;
    platform::set_frame_caption_active(window_slot(k).frame, active);
  }
  if (const auto hook = window_layer_hooks().dialog_captions) hook(handle);
}

void WindowTitle(std::optional<std::string_view> title, std::optional<int> icon) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  const platform::Handle frame = window_slot(n).frame;
  if (title) platform::set_title(frame, services::trimmed(*title));
  if (!icon || *icon == -1) return;
  // The new icon replaces the old one; one that cannot be loaded leaves it.
  const ResourceImage* image = *icon == 0 ? IconResourceFind(kProgramIcon) : IconResourceFind(*icon);
  if (image == nullptr || image->width <= 0 || image->height <= 0) {
    services::ErrorReport(status::kInvalidResourceImage, "WindowTitle");
    return;
  }
  platform::set_frame_icon(frame, icon_picture(*image));
}

platform::Picture icon_picture(const ResourceImage& image) {
  platform::Picture p;
  p.width = image.width;
  p.height = image.height;
  p.argb = image.argb;
  return p;
}

namespace detail {

void class_icon_apply(platform::Handle frame) {
  if (const ResourceImage* image = IconResourceFind(kProgramIcon)) platform::set_frame_icon(frame, icon_picture(*image));
}

}  // namespace detail

void status_bar_pane_edges(std::span<const int> widths, int end, std::span<int> edges) {
  const std::size_t count = std::min(widths.size(), edges.size());
  std::size_t rest = count;  // index of the -1 pane
  int sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (widths[i] == -1) {
      rest = i;
      break;
    }
    sum += widths[i];
    edges[i] = sum;
  }
  if (rest == count) return;
  edges[count - 1] = end;
  for (std::size_t i = count - 1; i > rest; --i) edges[i - 1] = edges[i] - widths[i];
}

namespace detail {

bool frame_is_sizable(int window) {
  return (window_slot(window).flags & window_flag::fixed_size) == 0 && !window_inside_parent(window);
}

void status_bar_layout(int window) {
  const WindowSlot& slot = window_slot(window);
  if (slot.statusBar == platform::Handle::none || slot.paneCount < 1) return;
  const int count = std::min(slot.paneCount, kMaxPanes);
  int end = platform::frame_inner_size(slot.frame).x;
  if (frame_is_sizable(window)) end -= kSizeGripRoom;
  std::array<int, kMaxPanes> edges{};
  status_bar_pane_edges(std::span<const int>(slot.paneWidths.data(), static_cast<std::size_t>(count)),
                        end, std::span<int>(edges.data(), static_cast<std::size_t>(count)));
  platform::set_status_bar_parts(slot.statusBar, edges.data(), count);
  for (int pane = 1; pane <= count; ++pane) {
    const std::string text = platform::status_bar_text(slot.statusBar, pane);
    platform::set_status_bar_text(slot.statusBar, pane, text,
                                  bar_style(slot.paneStyles[static_cast<std::size_t>(pane - 1)]));
  }
}

}  // namespace detail

void WindowStatusBarPanes(int count, std::span<const int> widths,
                          std::optional<std::span<const int>> styles, int flags) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  WindowSlot& slot = window_slot(n);
  if (slot.statusBar == platform::Handle::none) return;
  if (count <= 0) return;
  count = std::min({count, kMaxPanes, static_cast<int>(widths.size())});
  if (count <= 0) return;
  if (std::count(widths.begin(), widths.begin() + count, -1) > 1) return;
  const int width = current_window().width;
  slot.paneCount = count;
  for (int i = 0; i < count; ++i) {
    const int w = widths[static_cast<std::size_t>(i)];
    slot.paneWidths[static_cast<std::size_t>(i)] =
        w == -1 ? -1 : ((flags & 1) != 0 ? w : units_to_pixel_position(w, width));
    const bool has_style = styles && static_cast<std::size_t>(i) < styles->size();
    slot.paneStyles[static_cast<std::size_t>(i)] = has_style ? (*styles)[static_cast<std::size_t>(i)] : 1;
  }
  detail::status_bar_layout(n);
}

void WindowOutStatusBar(int pane, std::string_view text, std::optional<int> window) {
  if (pane < 1 || pane > kMaxPanes) return;
  const int n = window.value_or(current_window().number);
  if (WindowExists(n) == 0) {
    services::ErrorReport(status::kInvalidWindow, "WindowOutStatusBar");
    return;
  }
  const WindowSlot& slot = window_slot(n);
  if (slot.statusBar == platform::Handle::none) return;
  // A pane beyond the defined ones has no style of its own: the normal sunken pane.
  const int style = pane <= slot.paneCount ? slot.paneStyles[static_cast<std::size_t>(pane - 1)] : 1;
  platform::set_status_bar_text(slot.statusBar, pane, services::trimmed(text), bar_style(style));
}

int status_bar_pane_width(int window, std::string_view text, int style) {
  if (WindowExists(window) == 0) return 0;
  const WindowSlot& slot = window_slot(window);
  return platform::status_bar_part_width_for(slot.statusBar, text, bar_style(style));
}

void WindowInfoItem(int item, int& result) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  const WindowSlot& slot = window_slot(n);
  switch (item) {
    case 7:
      result = platform::client_screen_rect(slot.client).x;
      return;
    case 8:
      result = platform::client_screen_rect(slot.client).y;
      return;
    case 9:
      result = platform::is_visible(slot.frame) ? platform::frame_state(slot.frame) : kStateHidden;
      return;
    case 10:
      result = slot.kind;
      return;
    case 15: {
      int free = 0;
      for (int k = 1; k < kWindowCount; ++k) {
        if (window_slot(k).frame == platform::Handle::none) ++free;
      }
      result = free;
      return;
    }
    case 17:
      result = slot.kind == window_kind::combined ? slot.combinedDialog : 0;
      return;
    case 18:
      result = MonitorOfWindow(slot.client) + 1;
      return;
    default:
      return;
  }
}

void WindowNormalRect(int& width, int& height, int& x, int& y, int& is_child, int& parent) {
  is_child = 0;
  parent = 0;
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  child_relation(n, is_child, parent);
  const platform::Rect r = platform::normal_placement(window_slot(n).frame);
  width = r.width;
  height = r.height;
  x = r.x;
  y = r.y;
}

void WindowOrDialogRect(int mode, int& a, int& b, int& is_child, int& parent) {
  is_child = 0;
  parent = 0;
  if (mode == 2 || mode == 3) {
    if (const auto hook = window_layer_hooks().dialog_rect) hook(mode, a, b);
    return;
  }
  if (mode != 0 && mode != 1) return;
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  child_relation(n, is_child, parent);
  const platform::Handle frame = window_slot(n).frame;
  const platform::Margins edges = platform::frame_decorations(frame);
  if (platform::frame_state(frame) == kStateMinimised) {
    const platform::Rect r = platform::normal_placement(frame);
    const int bar = window_slot(n).statusBar != platform::Handle::none
                        ? platform::status_bar_height(window_slot(n).statusBar)
                        : 0;
    a = mode == 0 ? r.x : r.width + edges.left + edges.right;
    b = mode == 0 ? r.y : r.height + bar + edges.top + edges.bottom;
    return;
  }
  if (mode == 0) {
    const platform::Point at = platform::frame_position(frame);
    a = at.x;
    b = at.y;
  } else {
    const platform::Point inner = platform::frame_inner_size(frame);
    a = inner.x + edges.left + edges.right;
    b = inner.y + edges.top + edges.bottom;
  }
}

void WindowParentNumber(int& parent) { parent = window_parent(current_window().number); }

int WScreenInfo(int item) {
  const graphics::GraphicsState& g = graphics::state();
  if (item == 3) return g.numberOfColours;
  if (item == 34) return g.screenWidthMm;
  if (item == 35) return g.screenHeightMm;
  if (item < 1 || item > 41) return 0;
  int result = 0;
  ScreenInfoLookup(item, result);
  return result;
}

void WDialogSetEmptyValues(std::optional<int> integer, std::optional<float> real,
                           std::optional<double> dbl) {
  EmptyFieldValues& values = empty_field_values();
  if (integer) values.integer = *integer;
  if (real) values.real = *real;
  if (dbl) values.dbl = *dbl;
}

bool DesktopCompositionOn() { return platform::desktop_composition_on(); }

int MenuItemInfoSize() {
  const OsVersionValues& v = os_version();
  return (v.nt_family && v.major <= 4) ? 44 : 80;
}

void EmptyHook() {}

void ClientFillRect(int left, int top, int right, int bottom, int colour) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  const WindowSlot& slot = window_slot(n);
  const platform::Rect r{left, top, right + 2 - left, bottom + 2 - top};
  platform::fill_rect(slot.client, r, resolve_colour(colour, slot));
  platform::refresh(slot.client, r);
}

void ClientScroll(int dx, int dy, int colour) {
  const int n = current_window().number;
  if (WindowExists(n) == 0) return;
  const WindowSlot& slot = window_slot(n);
  const platform::Point size = platform::client_size(slot.client);
  const int w = size.x;
  const int h = size.y;
  if (w <= 0 || h <= 0) return;
  // Read the whole image, then write each row back shifted, in runs of one colour.
  std::vector<int> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = platform::pixel(slot.client, x, y);
  }
  const int fill = resolve_colour(colour, slot);
  platform::fill_rect(slot.client, platform::Rect{0, 0, w, h}, fill);
  for (int y = 0; y < h; ++y) {
    const int from_y = y - dy;
    if (from_y < 0 || from_y >= h) continue;
    int x = std::max(0, dx);
    const int last = std::min(w, w + dx);
    while (x < last) {
      const int value = pixels[static_cast<std::size_t>(from_y) * w + (x - dx)];
      int run = x + 1;
      while (run < last && pixels[static_cast<std::size_t>(from_y) * w + (run - dx)] == value) ++run;
      if (value != fill) platform::fill_rect(slot.client, platform::Rect{x, y, run - x, 1}, value);
      x = run;
    }
  }
  platform::refresh(slot.client);
}

}  // namespace windows

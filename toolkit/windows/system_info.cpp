// Screen, monitor, system and locale values by item, and the beep switch.

#include "windows/system_info.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "graphics/state.h"
#include "internal.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "services/os_services.h"
#include "state.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace windows {
namespace {


MonitorRect rect_of(const platform::Rect& r) { return MonitorRect{r.x, r.y, r.width, r.height}; }

// The smallest rectangle covering both. Edges are compared as right and bottom positions because
// widths cannot be: a 1920x1080 monitor at 0,0 joined with a 1280x1024 one at -1280,0 gives left
// -1280, right 1920, so width 3200 and height 1080.
MonitorRect union_of(const MonitorRect& a, const MonitorRect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return MonitorRect{left, top, right - left, bottom - top};
}

// Squared distance from a point to a monitor rectangle (0 inside).
std::int64_t distance2(const MonitorRect& m, int x, int y) {
  // The last column inside is left + width - 1, so for a monitor at 0 with width 1920 the point x
  // = 1919 is at distance 0 and x = 1920 at distance 1. The same holds for rows.
  const std::int64_t dx = x < m.left ? m.left - x : (x >= m.left + m.width ? x - (m.left + m.width - 1) : 0);
  const std::int64_t dy = y < m.top ? m.top - y : (y >= m.top + m.height ? y - (m.top + m.height - 1) : 0);
  return dx * dx + dy * dy;
}

// Index from 0 of the monitor closest to the point. The comparison is strict, so of two equally
// near monitors the one earlier in the table wins; an empty table gives 0.
int nearest_monitor(int x, int y) {
  int best = 0;
  std::int64_t best_distance = INT64_MAX;
  for (int i = 0; i < MonitorTable().count; ++i) {
    const std::int64_t d = distance2(MonitorTable().monitors[static_cast<std::size_t>(i)], x, y);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

int colour(platform::SystemColour role) { return platform::system_colour(role); }

// The visual styles' property of a part's text colour.
constexpr int kTextColourProperty = 3803;

// Never null, so callers may read the first byte at once; a missing item then reads as the
// terminating 0.
const char* langinfo_text(nl_item item) {
  const char* text = nl_langinfo(item);
  return text != nullptr ? text : "";
}

// 1 when the user's measurement locale (LC_MEASUREMENT) is the U.S. system, else 3; read from
// the environment, whatever the process-wide locale was set to.
int locale_measurement() {
  const locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
  // A locale named in the environment but not installed makes newlocale fail; the answer is then
  // the non-U.S. one.
  if (locale == static_cast<locale_t>(nullptr)) return 3;
  // glibc answers with the system's number in the first byte: 1 metric, 2 U.S.
  const char* measurement = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
  // The byte is compared as a number, not as the digit '2'. The text belongs to the locale object,
  // so it is read before freelocale.
  const int result = measurement != nullptr && measurement[0] == 2 ? 1 : 3;
  freelocale(locale);
  return result;
}

}  // namespace

// The table lives in the layer's state, so windows_layer_reset empties it too; it has to be built
// after a reset, not before.
MonitorTableState& MonitorTable() { return detail::layer_state().monitors; }

// Rebuilds the table from nothing, so no monitor of an earlier call survives. Screens without a
// width or height are skipped, and screens past kMaxMonitors are left out.
void monitor_table_build(const std::vector<platform::ScreenInfo>& screens) {
  MonitorTable() = MonitorTableState{};
  std::vector<MonitorRect> usable;
  std::vector<int> index;
  for (std::size_t i = 0; i < screens.size() && usable.size() < kMaxMonitors; ++i) {
    const platform::Rect& g = screens[i].geometry;
    if (g.width <= 0 || g.height <= 0) continue;
    usable.push_back(rect_of(g));
    // Keeps the screen's place in the platform's list, which differs from its place in the table
    // once a screen is skipped: with screen 0 unusable, table entries 0 and 1 hold handles 1 and
    // 2.
    index.push_back(static_cast<int>(i));
  }
  // The table holds at least one monitor after a build, so readers of entry 0 need no check of
  // their own.
  if (usable.empty()) {
    usable.push_back(MonitorRect{0, 0, kFallbackScreenWidth, kFallbackScreenHeight});
    index.push_back(0);
  }
  MonitorTable().count = static_cast<int>(usable.size());
  if (usable.size() < 2) {
    // A single monitor is moved to the origin whatever position the platform gave; only its size
    // is kept, and the virtual screen equals it.
    const MonitorRect only{0, 0, usable[0].width, usable[0].height};
    MonitorTable().monitors[0] = only;
    MonitorTable().virtual_screen = only;
    MonitorTable().handles[0] = index[0];
    return;
  }
  for (std::size_t i = 0; i < usable.size(); ++i) {
    const MonitorRect& m = usable[i];
    // The first monitor starts the bounds. Joining it with the fresh table's rectangle instead
    // would stretch the virtual screen to take in an area that no monitor covers.
    MonitorTable().virtual_screen = i == 0 ? m : union_of(MonitorTable().virtual_screen, m);
    MonitorTable().monitors[i] = m;
    MonitorTable().handles[i] = index[i];
    // The primary is the monitor at the desktop's origin. If several stand there, as mirrored
    // screens do, the last one counts; if none does, the fresh table's value stays.
    if (m.left == 0 && m.top == 0) MonitorTable().primary = static_cast<int>(i);
  }
}

ScreenValues screen_values_of(const platform::ScreenInfo& primary) {
  ScreenValues v;
  v.width_mm = primary.width_mm;
  v.height_mm = primary.height_mm;
  // Adding a half before the cut to int rounds to the nearest: 95.6 becomes 96.
  v.pixels_per_inch = static_cast<int>(primary.dpi_x + 0.5);
  // The clamp keeps the shift within an int: depth 32 counts as 24 and gives 16777216 colours,
  // while depth 0 counts as 1 and gives 2.
  const int bits = std::clamp(primary.depth, 1, 24);
  v.number_of_colours = 1 << bits;
  // The class follows from the colour count: depth 4 gives 16 colours and class 8, depth 8 gives
  // 256 and class 16. Counts not listed, such as 32768 from depth 15, fall to 256.
  switch (v.number_of_colours) {
    case 2:
      v.colour_class = 2;
      break;
    case 16:
      v.colour_class = 8;
      break;
    case 256:
      v.colour_class = 16;
      break;
    default:
      v.colour_class = 256;
      break;
  }
  return v;
}

void ScreenInfoLookup(int item, int& result) {
  using platform::SystemColour;
  const MonitorTableState& m = MonitorTable();
  // The index is clamped into the array, so the reference is valid even before a build has set the
  // table.
  const MonitorRect& primary = m.monitors[static_cast<std::size_t>(std::clamp(m.primary, 0, kMaxMonitors - 1))];
  platform::Rect taskbar;
  switch (item) {
    case 1:
      result = primary.width;
      return;
    case 2:
      result = primary.height;
      return;
    case 6:
      result = colour(SystemColour::window_text);
      return;
    case 7:
      result = colour(SystemColour::window);
      return;
    case 8:
    case 25:
      result = colour(SystemColour::button_text);
      return;
    case 9:
    case 26:
      result = colour(SystemColour::button_face);
      return;
    case 10:
      result = colour(SystemColour::highlight_text);
      return;
    case 11:
      result = colour(SystemColour::highlight);
      return;
    case 12:  // menu bar text
      // The class, part and state numbers do not affect the result at present: the theme routines
      // below answer with the colour of their last argument.
      result = ThemeTextColour("MENU", 8, 0, kTextColourProperty, SystemColour::menu_text);
      return;
    case 13:  // menu bar background (no flat menus here)
      result = ThemeBackgroundColour("MENU", 7, 0, SystemColour::menu);
      return;
    case 14:  // pop-up menu background
      result = ThemeBackgroundColour("MENU", 9, 0, SystemColour::menu);
      return;
    case 15:  // highlighted pop-up item: its text, then its background over the menu's
      result = ThemeTextColour("MENU", 14, 2, kTextColourProperty, SystemColour::highlight_text);
      return;
    case 16:
      result = ThemeLayeredColour("MENU", 9, 0, 14, 2, SystemColour::highlight);
      return;
    case 17:
      result = colour(SystemColour::button_highlight);
      return;
    case 18:
      result = colour(SystemColour::light_3d);
      return;
    case 19:
    case 24:
      result = colour(SystemColour::dark_shadow_3d);
      return;
    case 20:
      result = colour(SystemColour::shadow_3d);
      return;
    case 21:  // tooltip text and background
      result = ThemeTextColour("TOOLTIP", 1, 0, kTextColourProperty, SystemColour::info_text);
      return;
    case 22:
      result = ThemeBackgroundColour("TOOLTIP", 1, 1, SystemColour::info_background);
      return;
    case 23:
      result = colour(SystemColour::gray_text);
      return;
    case 27:
      result = DesktopCompositionOn() ? 1 : 0;
      return;
    case 28:
    case 29:
    case 30:
    case 31:
      TaskbarRect(taskbar);
      result = item == 28 ? taskbar.x : item == 29 ? taskbar.y : item == 30 ? taskbar.width : taskbar.height;
      return;
    case 36:
      result = m.count;
      return;
    case 37:
      result = m.virtual_screen.left;
      return;
    case 38:
      result = m.virtual_screen.top;
      return;
    case 39:
      result = m.virtual_screen.width;
      return;
    case 40:
      result = m.virtual_screen.height;
      return;
    case 41:
      // Monitors are numbered from 0 inside this layer and from 1 in results handed out, hence the
      // added 1.
      result = MonitorOfActiveWindow() + 1;
      return;
    default:
      // An unlisted item answers 1 rather than leaving the result alone, unlike the other item
      // lookups here.
      result = 1;
      return;
  }
}

// Takes the monitor number counted from 1. A number outside the table or an unknown item leaves
// the result as it was, so the caller sets it beforehand.
void MonitorRectItem(int item, int monitor, int& result) {
  if (monitor < 1 || monitor > MonitorTable().count) return;
  const MonitorRect& m = MonitorTable().monitors[static_cast<std::size_t>(monitor - 1)];
  switch (item) {
    case 1:
      result = m.left;
      break;
    case 2:
      result = m.top;
      break;
    case 3:
      result = m.width;
      break;
    case 4:
      result = m.height;
      break;
    default:
      break;
  }
}

// Index from 0. With fewer than two monitors the point is not measured, so one far off the screen
// still gives 0.
int MonitorIndexOfPoint(int x, int y) {
  if (MonitorTable().count < 2) return 0;
  return nearest_monitor(x, y);
}

void MonitorOfPoint(int x, int y, int& result) { result = MonitorIndexOfPoint(x, y) + 1; }

// Index from 0; a window that is no longer live counts as being on monitor 0. Dialogs are measured
// by their whole window, other windows by their client area.
int MonitorOfWindow(platform::Handle window) {
  if (MonitorTable().count < 2 || !platform::is_live(window)) return 0;
  const platform::Rect r = platform::handle_kind(window) == platform::HandleKind::dialog ? platform::window_rect(window)
                                                                                        : platform::client_screen_rect(window);
  // The monitor sharing the largest area with the window; the nearest when none does.
  std::int64_t best_area = 0;
  int best = -1;
  for (int i = 0; i < MonitorTable().count; ++i) {
    const MonitorRect& m = MonitorTable().monitors[static_cast<std::size_t>(i)];
    // Width and height of the overlap, zero or negative when the two are apart. Both signs are
    // tested before multiplying, since two negative values would give a positive area. A window at
    // x 1800, 400 wide, overlaps monitors 0-1919 and 1920-3839 by 120 and 280 columns, so the
    // second wins.
    const std::int64_t w = std::min(r.x + r.width, m.left + m.width) - std::max(r.x, m.left);
    const std::int64_t h = std::min(r.y + r.height, m.top + m.height) - std::max(r.y, m.top);
    if (w > 0 && h > 0 && w * h > best_area) {
      best_area = w * h;
      best = i;
    }
  }
  // With no overlap at all the window's centre decides, through the squared distances.
  return best >= 0 ? best : nearest_monitor(r.x + r.width / 2, r.y + r.height / 2);
}

int MonitorOfActiveWindow() {
  if (MonitorTable().count == 1) return 0;
  // The current dialog's window (for a dialog not yet placed, the window it is opened from),
  // else the main window; a window inside another counts as the top-level window holding it,
  // and a frame by its client area.
  platform::Handle window = window_slot(0).frame;
  if (const auto hook = window_layer_hooks().current_dialog_placement) {
    // The dialog replaces the main window only while it is live; a hook that answers with a dead
    // handle changes nothing.
    if (const platform::Handle dialog = hook(); platform::is_live(dialog)) window = dialog;
  }
  const auto is_dialog = [](platform::Handle h) { return platform::handle_kind(h) == platform::HandleKind::dialog; };
  while (is_dialog(window) && platform::dialog_is_child(window)) window = platform::parent_of(window);
  if (!is_dialog(window)) {
    const int n = WindowNumberOfHandle(platform::top_level_frame(window));
    // Goes from the frame to the client of the table's window. A handle the table does not know
    // gives a negative number and is measured as it stands.
    if (n >= 0) window = window_slot(n).client;
  }
  return MonitorOfWindow(window);
}

// Translates between two numberings of paper sizes; a code not listed, 0 included, becomes 5.
int paper_code_of_locale(int locale_paper) {
  switch (locale_paper) {
    case 1:
      return 9;
    case 3:
      return 10;
    case 5:
      return 8;
    case 7:
      return 7;
    case 8:
      return 4;
    case 11:
      return 6;
    case 12:
      return 21;
    case 13:
      return 22;
    case 42:
      return 15;
    default:
      return 5;
  }
}

// Reached from os_information_item for the items it does not answer itself. An unknown item leaves
// the result untouched.
void OsInformationLookup(int item, int& result) {
  switch (item) {
    case 1:
      result = 6;
      return;
    case 7:
      // Departure: documented as 0 (file names not case-sensitive); the file systems this
      // program runs on tell "A.FDR" from "a.fdr", and a caller comparing names must know.
      result = 1;
      return;
    case 19:
      result = 0;
      return;
    case 16:
      result = os_version().nt_family ? 4 : 3;
      return;
    case 20:
      // The cast keeps a byte above 127 from turning negative. Only the first byte is given, and
      // an empty text gives 0. Unlike the measurement system, this follows the locale the process
      // has set.
      result = static_cast<unsigned char>(langinfo_text(RADIXCHAR)[0]);
      return;
    case 21: {
      // Measures the file system holding the current directory, so the answer can change when the
      // program changes directory.
      struct statvfs info {};
      if (::statvfs(".", &info) != 0) {
        result = 0;
        return;
      }
      // Widened before multiplying, so large disks do not overflow. The blocks are those available
      // to ordinary users, and the shift makes mebibytes: 5368709120 bytes give 5120. The result
      // is capped at INT_MAX.
      const std::uint64_t bytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
      result = static_cast<int>(std::min<std::uint64_t>(bytes >> 20, INT_MAX));
      return;
    }
    case 24:
      result = locale_measurement();
      return;
    case 25:
      result = 64;
      return;
    case 26:
      result = 2;  // the toolkit's programs are windowed programs
      return;
    case 30:
      result = static_cast<unsigned char>(langinfo_text(THOUSEP)[0]);
      return;
    case 101:
      result = paper_code_of_locale(platform::locale_paper_code());
      return;
    default:
      return;
  }
}

// Sets two items to 0 and leaves the result alone for the others.
void OsInformationBlankItem(int item, int& result) {
  if (item == 22 || item == 23) result = 0;
}

int WindowInfoQuery(int item) {
  const CurrentWindow& current = current_window();
  int a = 0;
  int b = 0;
  int is_child = 0;
  int parent = 0;
  int result = 0;
  // A child's position is given in window units of its parent's client area.
  const auto to_parent_units = [&](int& px, int& py) {
    // For a window that is no child, or whose parent is gone, the position stays in the units it
    // came in.
    if (is_child == 0 || WindowExists(parent) == 0) return;
    const platform::Point size = platform::client_size(window_slot(parent).client);
    px = pixels_to_units(px, size.x);
    py = pixels_to_units(py, size.y);
  };
  switch (item) {
    case 1:
      return current.width;
    case 2:
      return current.height;
    case 3:
      return window_slot(current.number).flags;
    case 4:
      return current.number;
    case 5:
    case 6:
      // Fills is_child and parent as well as the position. The conversion reads them by reference,
      // so it has to come after this call.
      WindowOrDialogRect(0, a, b, is_child, parent);
      to_parent_units(a, b);
      return item == 5 ? a : b;
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
    case 18:
      // The result starts at 0, which is what the caller gets if the item is left unset.
      WindowInfoItem(item, result);
      return result;
    case 11:
    case 12:
    case 13:
    case 14: {
      int width = 0;
      int height = 0;
      WindowNormalRect(width, height, a, b, is_child, parent);
      // The sizes return before the conversion, which applies to positions only.
      if (item == 11) return width;
      if (item == 12) return height;
      to_parent_units(a, b);
      return item == 13 ? a : b;
    }
    case 16:
      return window_table().mainOpen ? 1 : 0;
    default:
      return 0;
  }
}

namespace {
// Kept outside the layer's state, so windows_layer_reset does not clear it; whoever forces themes
// on also has to turn them off.
bool g_themes_forced = false;
}  // namespace

bool ThemesActive() { return g_themes_forced; }

void themes_active_force(bool on) { g_themes_forced = on; }

void GradientFillMode(int& mode) { mode = 1; }

void TaskbarRect(platform::Rect& rect) {
  rect = platform::Rect{};
  const auto screens = platform::screens();
  // Only the first screen in the platform's list is looked at; with no screens the rectangle stays
  // as freshly made.
  if (screens.empty()) return;
  const platform::Rect g = screens.front().geometry;
  const platform::Rect a = screens.front().available;
  // The widest strip of the screen outside its work area stands for the panel.
  const int top = a.y - g.y;
  const int bottom = (g.y + g.height) - (a.y + a.height);
  const int left = a.x - g.x;
  const int right = (g.x + g.width) - (a.x + a.width);
  const int widest = std::max({top, bottom, left, right});
  // A work area filling the whole screen means there is no panel, and the fresh rectangle stays.
  if (widest <= 0) return;
  // Equal strips are settled in the order bottom, top, left, right. A 1920x1080 screen at 0,0 with
  // a work area of 1920x1040 at 0,0 has a bottom strip of 40 and gives 0,1040 with size 1920x40.
  if (widest == bottom) {
    rect = platform::Rect{g.x, a.y + a.height, g.width, bottom};
  } else if (widest == top) {
    rect = platform::Rect{g.x, g.y, g.width, top};
  } else if (widest == left) {
    rect = platform::Rect{g.x, g.y, left, g.height};
  } else {
    rect = platform::Rect{a.x + a.width, g.y, right, g.height};
  }
}

void BeepEnableSet(int flag) { detail::layer_state().beep_enabled = flag; }
int beep_enabled() { return detail::layer_state().beep_enabled; }

void BeepIfEnabled(int force) {
  // Any flag other than 0 lets the beep sound, but force overrides a switched-off beep only when
  // it is exactly 1.
  if (beep_enabled() != 0 || force == 1) detail::system_beep();
}

void OsTickCountItem(int& result) { result = services::OsTickCount(); }

void OsSystemText(int item, services::TextRef text) {
  switch (item) {
    case 0:
      text.assign(platform::printers().front().name);
      return;
    case 1: {
      const OsVersionValues& v = os_version();
      const auto number = [](int value) {
        // Sixteen characters hold any 32-bit int with its sign, so the conversion cannot run out
        // of room. to_chars writes no terminator, so the length comes from the end pointer.
        std::array<char, 16> digits{};
        char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        return std::string(digits.data(), static_cast<std::size_t>(end - digits.data()));
      };
      text.assign(number(v.major) + "." + number(v.minor) + "." + number(v.build));
      return;
    }
    case 2:
      text.assign("Windows");
      return;
    case 3: {
      // Room for 15 characters, as the system asks: a longer name is refused, not cut.
      std::array<char, 256> name{};
      // The last byte is held back and stays 0, so the name is terminated even when gethostname
      // cuts it. On failure the text keeps its earlier content.
      if (::gethostname(name.data(), name.size() - 1) != 0) return;
      const std::string_view host(name.data());
      if (host.size() > 15) return;
      text.assign(host);
      return;
    }
    case 4:
      text.fill_blank();
      return;
    default:
      return;
  }
}

// errno belongs to the calling thread and later library calls may overwrite it, so it is of use
// only straight after the call that failed.
int OsLastErrorCode() { return errno; }

void SystemFontQuery(int item, int& size, services::TextRef name) {
  static constexpr std::array<std::string_view, 6> kFixed{"Courier New", "Arial",   "Times New Roman",
                                                          "Lucida Console", "Tahoma", "Georgia"};
  if (item == 1 || item == 2) {
    // The dialogs' face stands where the system names its dialog-font substitute.
    name.assign(platform::font_metrics(3, false, false, 0, 0).family);
    size = 8;
  } else if (item >= 3 && item <= 5) {
    std::string face;
    int points = 0;
    // Items 3 to 5 become the platform's font numbers 1 to 3.
    platform::desktop_font(item - 2, face, points);
    name.assign(face);
    size = points;
  } else if (item >= 6 && item <= 11) {
    // Items 6 to 11 index the list from 0, so item 8 gives "Times New Roman". Items outside 1 to
    // 11 leave both size and name untouched.
    name.assign(kFixed[static_cast<std::size_t>(item - 6)]);
    size = 12;
  }
}

// Items other than 2 and 3 leave the result as it was.
void MouseInfoItem(int item, int& result) {
  if (item == 2) result = platform::mouse_button_count();
  if (item == 3) result = platform::double_click_ms();
}

// The answer is the system colour the caller passes as fallback, whatever ThemesActive says, so
// each caller must pass one fit for its part.
int ThemeTextColour(std::string_view /*class_name*/, int /*part*/, int /*state*/, int /*property*/,
                    platform::SystemColour fallback) {
  return colour(fallback);
}

int ThemeBackgroundColour(std::string_view /*class_name*/, int /*part*/, int /*state*/,
                          platform::SystemColour fallback) {
  return colour(fallback);
}

// The two parts are not blended; the single fallback has to stand for the finished look of both
// layers.
int ThemeLayeredColour(std::string_view /*class_name*/, int /*part1*/, int /*state1*/, int /*part2*/,
                       int /*state2*/, platform::SystemColour fallback) {
  return colour(fallback);
}

}  // namespace windows

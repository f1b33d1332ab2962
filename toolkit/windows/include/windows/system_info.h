#pragma once
// Screen, monitors, system and locale values, the current window by item number, and the
// beep switch. Monitors are measured once at start-up.

#include <array>
#include <string_view>
#include <vector>

#include "platform/window_system.h"
#include "services/fixed_text.h"

namespace windows {

inline constexpr int kMaxMonitors = 16;

struct MonitorRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct MonitorTableState {
  int count = 0;
  std::array<MonitorRect, kMaxMonitors> monitors{};
  MonitorRect virtual_screen;  // union of all monitors
  int primary = 0;             // the monitor at 0, 0; 0 when none is
  std::array<int, kMaxMonitors> handles{};  // the window system's screen index, by entry
};
MonitorTableState& MonitorTable();

// Size of the one monitor assumed when the window system reports none of a usable size.
inline constexpr int kFallbackScreenWidth = 1024;
inline constexpr int kFallbackScreenHeight = 768;

// Fills the table from the screens in the window system's order. Screens of zero size are
// left out; with none left one fallback monitor stands in. With one monitor its entry is
// (0, 0, width, height).
void monitor_table_build(const std::vector<platform::ScreenInfo>& screens);

// Screen values measured at start-up for the drawing layer and WScreenInfo.
struct ScreenValues {
  int width_mm = 0, height_mm = 0;
  int pixels_per_inch = 96;
  int number_of_colours = 0;
  int colour_class = 0;
};
// Number of colours 2 to the power of the depth (at most 24); class 2, 8, 16 or 256.
[[nodiscard]] ScreenValues screen_values_of(const platform::ScreenInfo& primary);

// Items of the screen lookup (1-41; other items give 1).
void ScreenInfoLookup(int item, int& result);
// Item 1 left, 2 top, 3 width, 4 height of monitor 1..count; otherwise unchanged.
void MonitorRectItem(int item, int monitor, int& result);
[[nodiscard]] int MonitorIndexOfPoint(int x, int y);
void MonitorOfPoint(int x, int y, int& result);
[[nodiscard]] int MonitorOfWindow(platform::Handle window);
[[nodiscard]] int MonitorOfActiveWindow();

// Operating-system and locale values by item; other items leave the result unchanged.
void OsInformationLookup(int item, int& result);
void OsInformationBlankItem(int item, int& result);
// The toolkit's paper code for a locale paper code (letter 9, A4 and others 5, ...).
[[nodiscard]] int paper_code_of_locale(int locale_paper);

// Current-window values by item (1-16).
[[nodiscard]] int WindowInfoQuery(int item);

// Visual styles: never on this window system, so false unless a test forces them on.
[[nodiscard]] bool ThemesActive();
// Tests only: ThemesActive answers `on` until forced again.
void themes_active_force(bool on);
void GradientFillMode(int& mode);
// Screen rectangle of the panels outside the primary screen's work area (0s when none).
void TaskbarRect(platform::Rect& rect);

void BeepEnableSet(int flag);
void BeepIfEnabled(int force);
[[nodiscard]] int beep_enabled();

// Milliseconds since the system started, the low 31 bits.
void OsTickCountItem(int& result);
// item 0 the default printer's name, 1 the operating-system version as major.minor.build,
// 2 "Windows", 3 the host name (nothing written when it is longer than 15 characters or
// cannot be read), 4 a text nothing fills (blank); other items write nothing.
void OsSystemText(int item, services::TextRef text);
// The last error code of the operating system (errno) for the calling thread.
[[nodiscard]] int OsLastErrorCode();
// A font by item: 1 and 2 the dialogs' face at size 8; 3 the menu, 4 the status-bar and 5 the
// message-box font of the desktop with their size in points; 6-11 fixed faces at size 12.
// Other items change nothing.
void SystemFontQuery(int item, int& size, services::TextRef name);
// item 2 the number of mouse buttons, 3 the double-click time in milliseconds; other items
// leave the result unchanged.
void MouseInfoItem(int item, int& result);

// Colours of a visual-style class, part and state. No theme data exists on this window
// system, whether or not ThemesActive says themes are on, so each gives the system colour it
// is handed: the colour as the toolkit holds it (red + 256 green + 65536 blue).
[[nodiscard]] int ThemeTextColour(std::string_view class_name, int part, int state, int property,
                                  platform::SystemColour fallback);
[[nodiscard]] int ThemeBackgroundColour(std::string_view class_name, int part, int state,
                                        platform::SystemColour fallback);
[[nodiscard]] int ThemeLayeredColour(std::string_view class_name, int part1, int state1, int part2,
                                     int state2, platform::SystemColour fallback);

}  // namespace windows

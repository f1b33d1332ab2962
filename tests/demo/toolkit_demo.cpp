// toolkit-demo: opens the main window as the application does, with a menu, a toolbar and a
// status bar of three panes, and, with --event-log, prints what the toolkit delivers, one line
// each, flushed at once (the X11 smoke test reads it):
//
//   client <width> x <height>
//   event kind=<k> window=<n> value1=.. value2=.. value3=.. value4=.. x=.. y=..
//         userExtentX=.. userExtentY=.. userX=.. userY=.. time=.. pixelX=.. pixelY=..
//         pixelYFromBottom=.. pixelWidth=.. pixelHeight=..       (all on one line)
//
// The Colour menu and the toolbar paint the client and check the colour chosen; Lock greys
// the colours in menu and toolbar at once; the View menu shows or hides the toolbars; a right
// click in the client opens a floating menu of the same commands. The menu's help texts show
// in the status bar while it is open. It ends on a close request (kind 9) or File > Exit.
// Later window issues add their windows and commands here: a new command is an entry in the
// menu table, a help text and a case in run_command.

#include <unistd.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "main_window_start.h"
#include "windows/events.h"
#include "windows/graphics_state.h"
#include "windows/menus.h"
#include "windows/resources.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"

namespace {

void write_line(std::string line) {
  line += '\n';
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void add(std::string& line, std::string_view name, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line += ' ';
  if (!name.empty()) {
    line += name;
    line += '=';
  }
  line.append(digits, end);
}

void add(std::string& line, std::string_view name, float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line += ' ';
  line += name;
  line += '=';
  line.append(digits, end);
}

std::string event_line(int kind, const windows::ToolkitEvent& e) {
  std::string line = "event";
  add(line, "kind", kind);
  add(line, "window", e.window);
  add(line, "value1", e.value1);
  add(line, "value2", e.value2);
  add(line, "value3", e.value3);
  add(line, "value4", e.value4);
  add(line, "x", e.x);
  add(line, "y", e.y);
  add(line, "userExtentX", e.userExtentX);
  add(line, "userExtentY", e.userExtentY);
  add(line, "userX", e.userX);
  add(line, "userY", e.userY);
  add(line, "time", e.time);
  add(line, "pixelX", e.pixelX);
  add(line, "pixelY", e.pixelY);
  add(line, "pixelYFromBottom", e.pixelYFromBottom);
  add(line, "pixelWidth", e.pixelWidth);
  add(line, "pixelHeight", e.pixelHeight);
  return line;
}

// ---- resources, built here until the resource compiler fills them -------------------------

constexpr int kMainMenu = 30001;
constexpr int kFloatingMenu = 30010;
constexpr int kMainToolbar = 30101;

constexpr int kFileMenu = 40002;
constexpr int kExit = 40009;
constexpr int kColourMenu = 40003;
constexpr int kRed = 40061;
constexpr int kGreen = 40062;
constexpr int kBlue = 40063;
constexpr int kLock = 40064;
constexpr int kViewMenu = 40004;
constexpr int kShowToolbar = 40071;
constexpr int kShowSideToolbar = 40072;

struct Colour {
  int command;
  const char* name;
  int red, green, blue;
};
constexpr Colour kColours[] = {
    {kRed, "Red", 214, 64, 52}, {kGreen, "Green", 76, 160, 80}, {kBlue, "Blue", 62, 110, 196}};

std::uint32_t argb(int red, int green, int blue, int alpha = 255) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

// 16 x 16 pictures: a disc of a colour, a padlock, a cross.
enum class Picture { disc, lock, cross };
std::vector<std::uint32_t> picture(Picture kind, int red, int green, int blue) {
  std::vector<std::uint32_t> p(16 * 16, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint32_t& v = p[static_cast<std::size_t>(y * 16 + x)];
      const float dx = static_cast<float>(x) - 7.5f;
      const float dy = static_cast<float>(y) - 7.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      switch (kind) {
        case Picture::disc:
          if (r < 6.0f) v = argb(red, green, blue);
          if (r >= 6.0f && r < 7.2f) v = argb(red / 2, green / 2, blue / 2);
          break;
        case Picture::lock: {
          const bool body = x >= 3 && x <= 12 && y >= 7 && y <= 14;
          const float sy = static_cast<float>(y) - 7.0f;
          const float ring = std::sqrt(dx * dx + sy * sy);
          const bool shackle = y < 7 && ring >= 3.0f && ring <= 4.6f;
          if (body) v = argb(196, 150, 40);
          if (shackle) v = argb(110, 110, 110);
          if (body && x == 7 && y >= 9 && y <= 11) v = argb(60, 40, 10);
          break;
        }
        case Picture::cross:
          if ((x - y == 0 || x - y == 1 || x + y == 15 || x + y == 16) && x >= 2 && x <= 13) {
            v = argb(180, 30, 30);
          }
          break;
      }
    }
  }
  return p;
}

void add_resources() {
  using windows::menu_command;
  using windows::menu_popup;
  using windows::menu_separator;
  windows::ResourceSet& set = windows::resource_set();

  windows::MenuResource main;
  main.bar = {
      menu_popup("&File", kFileMenu, {menu_command("E&xit", kExit)}),
      menu_popup("&Colour", kColourMenu,
                 {menu_command("&Red\tCtrl+R", kRed), menu_command("&Green\tCtrl+G", kGreen),
                  menu_command("&Blue\tCtrl+B", kBlue), menu_separator(),
                  menu_command("&Lock colours", kLock)}),
      menu_popup("&View", kViewMenu,
                 {menu_command("&Toolbar", kShowToolbar, false, true),
                  menu_command("&Side toolbar", kShowSideToolbar)}),
  };
  main.help = {
      {kFileMenu, "Leave the demo"},
      {kExit, "Close the demo"},
      {kColourMenu, "Paint the client area"},
      {kRed, "Paint the client area red"},
      {kGreen, "Paint the client area green"},
      {kBlue, "Paint the client area blue"},
      {kLock, "Grey the colour commands in menu and toolbar"},
      {kShowToolbar, "Show or hide the toolbar at the top"},
      {kShowSideToolbar, "Show or hide the colours at the left"},
  };
  main.accelerators = {{'R', true, false, false, kRed},
                       {'G', true, false, false, kGreen},
                       {'B', true, false, false, kBlue}};
  set.menus[kMainMenu] = main;

  // The floating menu borrows its texts and states from the window's menu.
  windows::MenuResource floating;
  floating.bar = {menu_command("Red", kRed), menu_command("Green", kGreen),
                  menu_command("Blue", kBlue), menu_separator(), menu_command("Lock", kLock)};
  set.menus[kFloatingMenu] = floating;

  windows::ToolbarResource toolbar;
  toolbar.image_width = 16;
  toolbar.image_height = 16;
  toolbar.ids = {kExit, 0, kRed, kGreen, kBlue, 0, kLock, 0, 0};
  std::vector<std::vector<std::uint32_t>> images;
  images.push_back(picture(Picture::cross, 0, 0, 0));
  for (const Colour& c : kColours) images.push_back(picture(Picture::disc, c.red, c.green, c.blue));
  images.push_back(picture(Picture::lock, 0, 0, 0));
  toolbar.strip.width = 16 * static_cast<int>(images.size());
  toolbar.strip.height = 16;
  toolbar.strip.argb.resize(static_cast<std::size_t>(toolbar.strip.width) * 16);
  for (std::size_t n = 0; n < images.size(); ++n) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        toolbar.strip.argb[static_cast<std::size_t>(y * toolbar.strip.width) + n * 16 +
                           static_cast<std::size_t>(x)] =
            images[n][static_cast<std::size_t>(y * 16 + x)];
      }
    }
  }
  set.toolbars[kMainToolbar] = toolbar;

  set.strings[kExit] = "Exit";
  set.strings[kRed] = "Red";
  set.strings[kGreen] = "Green";
  set.strings[kBlue] = "Blue";
  set.strings[kLock] = "Lock the colours";
}

// ---- what the commands do ---------------------------------------------------------------------

struct DemoState {
  int colour = -1;  // command of the colour shown; -1 the background
  bool locked = false;
  bool toolbar = true;
  bool side_toolbar = false;
  bool quit = false;
};

void status(int pane, std::string_view text) { windows::WindowOutStatusBar(pane, text); }

void paint(const DemoState& s) {
  int colour = windows::RgbValue(239, 239, 239);
  for (const Colour& c : kColours) {
    if (c.command == s.colour) colour = windows::RgbValue(c.red, c.green, c.blue);
  }
  windows::ClientFillRect(0, 0, windows::WindowInfoQuery(1), windows::WindowInfoQuery(2), colour);
}

void run_command(DemoState& s, int command) {
  switch (command) {
    case kExit:
      s.quit = true;
      return;
    case kRed:
    case kGreen:
    case kBlue:
      if (s.colour > 0) (void)windows::WMenuSetState(s.colour, 2, 0);
      s.colour = command;
      (void)windows::WMenuSetState(command, 2, 1);
      for (const Colour& c : kColours) {
        if (c.command == command) status(3, c.name);
      }
      paint(s);
      return;
    case kLock:
      s.locked = !s.locked;
      (void)windows::WMenuSetState(kLock, 2, s.locked ? 1 : 0);
      for (const Colour& c : kColours) (void)windows::WMenuSetState(c.command, 1, s.locked ? 0 : 1);
      return;
    case kShowToolbar:
      s.toolbar = !s.toolbar;
      (void)windows::WMenuToolbar(s.toolbar ? kMainToolbar : 0, 0, windows::kToolbarTop);
      (void)windows::WMenuSetState(kShowToolbar, 2, s.toolbar ? 1 : 0);
      return;
    case kShowSideToolbar: {
      s.side_toolbar = !s.side_toolbar;
      static constexpr int kSideButtons[] = {kRed, kGreen, kBlue, 0, kLock};
      (void)windows::WMenuToolbar(s.side_toolbar ? kMainToolbar : 0, 0, windows::kToolbarLeft,
                                  std::span<const int>(kSideButtons));
      (void)windows::WMenuSetState(kShowSideToolbar, 2, s.side_toolbar ? 1 : 0);
      return;
    }
    default:
      return;
  }
}

std::string position_text(int x, int y) {
  std::string text = "Click at";
  add(text, "", x);
  text += ',';
  add(text, "", y);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--event-log") log = true;
  }
  add_resources();
  const std::string problem = app::start_toolkit_and_open_main_window(
      argc, argv, kMainMenu, std::array<int, 4>{kMainToolbar, 0, 0, 0});
  if (!problem.empty()) {
    const std::string line = problem + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 1;
  }
  // As the application's main program will: mouse-up, field changes, tab changes and double
  // clicks too; and context menus of toolbar and status bar.
  for (const int kind : {16, 10, 11, 5, 18}) windows::EventEnable(kind, 1);

  static constexpr int kPaneWidths[] = {-1, 2000, 1200};
  static constexpr int kPaneStyles[] = {0, 1, 1};
  windows::WindowStatusBarPanes(3, kPaneWidths, std::span<const int>(kPaneStyles));
  status(1, "Ready");
  status(2, "Right click for the floating menu");
  status(3, "No colour");

  if (log) {
    std::string line = "client";
    add(line, "", windows::WindowInfoQuery(1));
    line += " x";
    add(line, "", windows::WindowInfoQuery(2));
    write_line(line);
  }
  DemoState state;
  int kind = 0;
  windows::ToolkitEvent event;
  do {
    windows::EventWait(kind, event);
    if (log) write_line(event_line(kind, event));
    switch (kind) {
      case windows::kind::command:
        run_command(state, event.value1);
        break;
      case windows::kind::mouse_down:
        status(2, position_text(event.pixelX, event.pixelY));
        // The point in window units, as the event gives it.
        if (event.value1 == 3) (void)windows::WMenuFloating(kFloatingMenu, event.x, event.y);
        break;
      case windows::kind::repaint:
      case windows::kind::resize:
        if (state.colour > 0) paint(state);
        break;
      default:
        break;
    }
  } while (kind != windows::kind::close && !state.quit);
  windows::WindowShutdown();
  return 0;
}

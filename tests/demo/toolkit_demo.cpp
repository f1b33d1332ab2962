// toolkit-demo: opens the main window as the application does and, with --event-log, prints
// what the toolkit delivers, one line each, flushed at once (the X11 smoke test reads it):
//
//   client <width> x <height>
//   event kind=<k> window=<n> value1=.. value2=.. value3=.. value4=.. x=.. y=..
//         userExtentX=.. userExtentY=.. userX=.. userY=.. time=.. pixelX=.. pixelY=..
//         pixelYFromBottom=.. pixelWidth=.. pixelHeight=..       (all on one line)
//
// It ends on a close request (kind 9). Later window issues add their windows here.

#include <unistd.h>

#include <charconv>
#include <string>
#include <string_view>

#include "main_window_start.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/system_info.h"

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

}  // namespace

int main(int argc, char** argv) {
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--event-log") log = true;
  }
  const std::string problem = app::start_toolkit_and_open_main_window(argc, argv);
  if (!problem.empty()) {
    const std::string line = problem + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 1;
  }
  // As the application's main program will: mouse-up, field changes, tab changes and double
  // clicks too.
  for (const int kind : {16, 10, 11, 5}) windows::EventEnable(kind, 1);

  if (log) {
    std::string line = "client";
    add(line, "", windows::WindowInfoQuery(1));
    line += " x";
    add(line, "", windows::WindowInfoQuery(2));
    write_line(line);
  }
  int kind = 0;
  windows::ToolkitEvent event;
  do {
    windows::EventWait(kind, event);
    if (log) write_line(event_line(kind, event));
  } while (kind != windows::kind::close);
  windows::WindowShutdown();
  return 0;
}

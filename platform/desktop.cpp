// Desktop handlers: the desktop's opener run as a child of the program.

#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "internal.h"
#include "platform/processes.h"
#include "platform/window_system.h"
#include "testing_state.h"

namespace platform {
namespace {

// The opener, looked up on PATH and run with the address as its one argument (no shell).
constexpr const char* kOpener = "xdg-open";
// How long the open waits for the opener's word: it ends at once, non-zero, when no program
// takes the file; a program it runs in the foreground keeps it running.
constexpr int kOpenerWaitMs = 2000;
constexpr int kOpenerWaitStepMs = 100;
// How long after its start an opener left running is still watched: one that ends with a
// non-zero code within it found no program after all (the desktop's own look-up can take
// longer than the wait); a later end is a program the user closed, which says nothing of the
// open.
constexpr int kOpenerFailureBoundMs = 30000;

// The number of the opener the last open left running (0: none), and the last number given.
int g_left_running = 0;
int g_last_opener = 0;

// Runs the opener and waits for it, the windows painted meanwhile and the user's input
// dropped. An opener that ended with 0 or is still running opened the address; a running one
// is left to end on its own (its handle is let go, and the child reaped and watched later;
// one that ended after the wait's last look is told as a watched end at once).
struct InputHeld {
  InputHeld() { hold_user_input(); }
  ~InputHeld() { release_user_input(); }
  InputHeld(const InputHeld&) = delete;
  InputHeld& operator=(const InputHeld&) = delete;
};

bool run_opener(const QByteArray& address) {
  const std::vector<std::string> argv{kOpener, std::string(address.constData(), static_cast<std::size_t>(address.size()))};
  const StartedChild child = child_start(argv, {});
  if (child.error != 0) return false;
  ChildState state = ChildState::running;
  int exit_code = 0;
  int error = 0;
  {
    const InputHeld held;
    for (const std::int64_t until = now_ms() + kOpenerWaitMs;;) {
      pump(false);
      const std::int64_t left = until - now_ms();
      if (left <= 0) break;
      state = child_wait(child.process, static_cast<int>(std::min<std::int64_t>(left, kOpenerWaitStepMs)), exit_code, error);
      if (state != ChildState::running) break;
    }
  }
  if (state == ChildState::running) {
    g_left_running = ++g_last_opener;
    (void)handle_close_watching(child.process, g_left_running, kOpenerFailureBoundMs);
    return true;
  }
  (void)handle_close(child.process);
  return state == ChildState::ended && exit_code == 0;
}

QUrl local_file_url(std::string_view absolute_path) {
  const std::string path(absolute_path);
  return QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
}

bool open(const QUrl& url) {
  g_left_running = 0;
  if (!url.isValid()) return false;
  bool opened = false;
  if (detail::testing_state().desktop_recorded) {
    detail::guarded([&] { opened = QDesktopServices::openUrl(url); });
    return opened;
  }
  detail::guarded([&] { opened = run_opener(url.toEncoded()); });
  return opened;
}

}  // namespace

bool desktop_open_address(std::string_view address) {
  return open(QUrl(detail::from_latin1(address), QUrl::TolerantMode));
}

bool desktop_open_file(std::string_view absolute_path, std::string_view fragment) {
  QUrl url = local_file_url(absolute_path);
  if (!fragment.empty()) url.setFragment(detail::from_latin1(fragment));
  return open(url);
}

int desktop_opener_left_running() { return g_left_running; }

std::vector<OpenerEnd> desktop_opener_ends() {
  std::vector<OpenerEnd> ends;
  for (const WatchedEnd& end : watched_ends_take()) ends.push_back(OpenerEnd{end.note, end.failed});
  return ends;
}

std::string file_url(std::string_view absolute_path) {
  const QByteArray encoded = local_file_url(absolute_path).toEncoded();
  return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace platform

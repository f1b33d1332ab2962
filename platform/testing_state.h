#pragma once
// What the test facility arms inside the platform library. All of it is inert by default.

#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system.h"

namespace platform::detail {

struct TestingState {
  bool screens_overridden = false;
  std::vector<ScreenInfo> screen_table;
  // Why: a test opens windows as under a window manager that decorates every top-level frame so.
  std::optional<Margins> decorations;
  // Why: a test opens windows as under a window manager that frames a window only after it
  // shows, its decorations unknown when the program places it (pin_late_frame_decorations).
  std::optional<Margins> late_decorations;
  Margins late_expected;
  std::map<Handle, Point> late_framed;  // the frames it has framed, each where it framed it
  int beeps = 0;
  std::map<int, int> beeps_by_kind;
  bool silent_beeps = false;
  // Why: a test answers for the desktop's sound player (when set).
  testing::SoundPlayer sound_player;
  int plain_bells = 0;                // beeps that fell back to the window system's bell
  int pinned_paper = -1;
  bool desktop_recorded = false;      // the desktop's opens go to the recorder, not the opener

  int watchdog_limit_ms = 0;  // 0: disarmed
  // Why: a test says what a stuck wait does (fail, or end the process).
  testing::WatchdogHandler watchdog_handler = nullptr;
  int watchdog_fires = 0;
  std::int64_t wait_started_ms = -1;  // first waiting pump since the last message

  void note_message() { wait_started_ms = -1; }
  // Around a waiting pump: a wake-up timer for the watchdog's deadline, and the check after.
  QTimer* before_waiting_pump();
  void after_waiting_pump(QTimer* wake);
  // A fault of the test (a wait that nothing ended, a modal nobody answers): counted, and
  // "watchdog: <what>" goes to the handler, or without one to standard error before the
  // program aborts.
  void report_fault(std::string_view what);
};

TestingState& testing_state();

// Whether a modal window keeps the window of w from input (the window system would not deliver
// it): a modal window is up and w's window is neither it nor one of the windows it owns.
bool blocked_by_modal_window(const QWidget* w);

// Runs an injection inside the next pump, as input from the window system would arrive.
void queue_injection(std::function<void()> job);

}  // namespace platform::detail

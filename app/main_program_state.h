#pragma once
// The main program's own state between events, beside the program's state record: the window's
// panes and input lock, the start-up dialog, the snapshot of a new project, the end of the loop,
// and the pointer's picks. One instance for the program's life; reset_app_state() puts it back
// with the program's record.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "window_event_rows.h"

namespace app {

struct MainProgramState {
  int profile_pane = 2;                     // the ground-profile pane (2 when the window is built)
  std::int32_t lock_mode = 0;               // the mode the input lock was last set for (0: no project)
  bool startup_filled = false;              // the start-up dialog's texts and recent files written
  std::vector<std::byte> new_project_bytes; // an untitled project's file bytes as it started
  bool ended = false;                       // end_program() ran: the loop stops
  std::function<void()> started;            // told once the loop is about to wait the first time
  PointerPicks pointer_picks;
};

MainProgramState& main_program_state();

}  // namespace app

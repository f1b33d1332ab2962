#pragma once
// The program's own window on the offscreen platform, as the benchmarks of the input dialogs
// drive it: the program's resources and rows, the real entry table, a new project in the
// window, and the user's menu clicks, button clicks and keys carried through the program's
// dispatch until their event has run.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "toolkit/startup.h"
#include "windows/events.h"
#include "windows/resources.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace bench {

// A home of the benchmark's own: the recent list and the debug log stay out of the user's. It
// goes with the program.
inline void scratch_home() {
  struct Home {
    std::string name;
    Home() {
      char tmpl[] = "/tmp/fdr_bench_input_XXXXXX";
      if (const char* dir = ::mkdtemp(tmpl); dir != nullptr) name = dir;
      const std::string home = name.empty() ? std::string("/tmp") : name;
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
      ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    }
    ~Home() {
      std::error_code ignored;
      if (!name.empty()) std::filesystem::remove_all(name, ignored);
    }
  };
  static const Home home;
}

inline void settle() {
  for (int i = 0; i < 5; ++i) platform::pump(false);
}

// The main window with the program's rows and a new project in it; false when no window shows.
inline bool open_program_window() {
  scratch_home();
  resources::register_application();
  (void)windows::resources_load_embedded();
  platform::testing::ensure_test_application();
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
  app::reset_app_state();
  dispatch::clear_dispatch_tables();
  app::reset_startup_dialog();
  static char name[] = "fundara";
  char* argv[] = {name, nullptr};
  if (!app::STARTFUNDARAMAINGUI(1, argv).empty()) return false;
  app::register_main_program_rows();
  if (!app::OPENDEFAULTWINDOWINPUT(1, {})) return false;
  // As the program's loop does before its first wait.
  windows::EventEnable(windows::kind::field_changed, 1);
  settle();
  return true;
}

inline void close_program_window() {
  if (platform::is_live(windows::window_slot(0).frame)) toolkit::WindowShutdown();
  dispatch::clear_dispatch_tables();
}

// Runs the program's loop until an event of the kind has run (its command, button or field is
// `value`; for a field, the change of its value, not the focus coming to it); false when it did
// not come.
inline constexpr int kValueChanged = 1;

inline bool dispatch_until(int wanted_kind, int value) {
  for (int i = 0; i < 200; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
    if (kind != wanted_kind) continue;
    if (kind == windows::kind::field_changed && event.value3 != kValueChanged) continue;
    const int which = kind == windows::kind::field_changed ? event.value2 : event.value1;
    if (which == value) return true;
  }
  return false;
}

inline bool click_menu(int command) {
  platform::testing::click_menu_item(windows::window_slot(0).frame, command);
  return dispatch_until(windows::kind::command, command);
}

inline bool click_button(int dialog, int button) {
  platform::testing::inject(dialog, platform::testing::click(button));
  return dispatch_until(windows::kind::push_button, button);
}

inline bool press_key(int dialog, int field, int vk) {
  platform::testing::inject(dialog, platform::testing::press_key(field, vk));
  return dispatch_until(windows::kind::field_changed, field);
}

inline bool dialog_shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench

/*
 * Builds the main window for command tests, or keeps the live one, and then puts the shared state
 * back to its beginnings. A click goes in through the platform's test hooks, after which events
 * are waited for and dispatched until the matching command has gone through. start_main_window has
 * to run first, because clicks and title reads go to window slot 0.
 */
#include "main_gui_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "app_state.h"
#include "entries.h"
#include "event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "model/recent_files.h"
#include "picture_commands.h"
#include "platform/testing.h"
#include "platform/testing_menus.h"
#include "resources/application.h"
#include "windows/events.h"
#include "windows/event_queue.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace gui_test {
namespace {

// The wanted command is itself dispatched before the return, so a handler registered for it has
// run when the caller goes on. Events ahead of it are dispatched on the way, up to 100 in all.
void dispatch_until_command(int command) {
  for (int i = 0; i < 100; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)app::dispatch_event(kind, event);
    if (kind == windows::kind::command && event.value1 == command) return;
  }
  ADD_FAILURE() << "command " << command << " never arrived";
}

}  // namespace

void start_main_window() {
  resources::register_application();
  platform::testing::ensure_test_application();
  const windows::WindowSlot& slot = windows::window_slot(0);
  if (platform::is_live(slot.frame) && slot.menu != app::kMainMenu) windows::WindowShutdown();
  // Looked up again, since the shutdown above may just have ended the window.
  if (!platform::is_live(windows::window_slot(0).frame)) {
    static char name[] = "fundara";
    char* argv[] = {name, nullptr};
    const std::string problem = app::STARTFUNDARAMAINGUI(1, argv);
    ASSERT_TRUE(problem.empty()) << problem;
  }
  for (int i = 0; i < 5; ++i) platform::pump(false);
  windows::event_queue().pending = windows::PendingEvent{};
  app::reset_app_state();
  model::reset_recent_files_state();
  app::reset_entries();
  app::reset_picture_entries();
  app::clear_dispatch_tables();
  app::register_main_program_rows();
}

platform::Handle main_frame() { return windows::window_slot(0).frame; }

void click_menu(int command) {
  platform::testing::click_menu_item(main_frame(), command);
  dispatch_until_command(command);
}

void click_toolbar(int command) {
  platform::testing::toolbar_click(main_frame(), 0, command);
  dispatch_until_command(command);
}

std::string main_title() { return platform::title(main_frame()); }

std::string status_pane(int pane) { return platform::status_bar_text(windows::window_slot(0).statusBar, pane); }

}  // namespace gui_test

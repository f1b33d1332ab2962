#pragma once
// Dialogs as the application meets them: the dialog layer installed into the toolkit, the
// main window open on the offscreen window system, dialogs written in the resource format and
// registered per test, events taken with the toolkit's own getters, and user input given to
// fields through the test facility. Everything is closed after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/window_table.h"

namespace shown_test {

// Faults the test facility reports (an unanswered modal dialog, a wait nothing ends) are
// counted here instead of ending the program, so that a test can expect one.
inline std::vector<std::string>& faults() {
  static std::vector<std::string> list;
  return list;
}
inline void note_fault(const char* text) {
  faults().emplace_back(text);
  // A modal show still waiting (its answer pressed no push button) ends as the user's Escape
  // ends it: the test fails instead of waiting for ever.
  const auto& seen = platform::testing::toolkit_dialogs_seen();
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
    if (!it->waits || !platform::is_really_visible(it->dialog)) continue;
    constexpr int kEscape = 27;
    platform::testing::inject(it->dialog_id, platform::testing::press_key(0, kEscape));
    break;
  }
}

class Shown : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    dialogs::DialogsInstall();
    windows::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    windows::reset_event_loop_seams();
    windows::event_queue_reset();
    dialogs::dialog_state_reset();
    faults().clear();
    platform::testing::arm_watchdog(10000, note_fault);
    // The kinds the application switches on after start-up.
    for (const int k : {5, 10, 11, 16}) windows::EventEnable(k, 1);
    if (open_main_window_) open_main();
  }

  void TearDown() override {
    windows::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    services::dialog_resources_clear();
    platform::testing::reset_toolkit_dialog_responders();
    platform::testing::reset_dialog_responders();
    platform::testing::clear_screen_override();
    int a = 0, b = 0, c = 0, d = 0;
    windows::SystemInterfacesLoad(a, b, c, d);
    windows::event_queue_reset();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    platform::testing::arm_watchdog(10000, nullptr);
    EXPECT_TRUE(faults().empty()) << faults().front();
  }

  static void open_main(int width = 900, int height = 600, int flags = 39, int dialog = 0) {
    windows::WindowOpenArgs args;
    args.flags = flags;
    args.width = width;
    args.height = height;
    args.title = "Fundara";
    if (dialog != 0) args.dialog = dialog;
    windows::WindowOpen(args);
    settle();
    for (const int k : {5, 10, 11, 16}) windows::EventEnable(k, 1);
  }

  // Registers the dialogs and extension blocks of a resource text.
  static void resources(std::string_view text) {
    const services::ParsedResources parsed = services::parse_resources(text, "test.fres");
    for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    for (const auto& e : parsed.extensions) services::extension_block_register(e);
  }

  // Lets what showing queued (focus, activation, layout) pass without taking an event.
  static void settle() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    windows::event_queue().pending = windows::PendingEvent{};
  }

  struct Taken {
    int kind = 0;
    windows::ToolkitEvent event;
  };
  static Taken wait() {
    Taken t;
    windows::EventWait(t.kind, t.event);
    return t;
  }
  static Taken peek() {
    Taken t;
    windows::EventPeek(t.kind, t.event);
    return t;
  }
  // The next event of a kind, skipping the others a few polls bring (repaints, focus moves).
  static Taken next_of_kind(int kind, int polls = 20) {
    for (int i = 0; i < polls; ++i) {
      const Taken t = peek();
      if (t.kind == kind) return t;
    }
    return Taken{windows::kind::none, {}};
  }
  // Nothing of these kinds comes within a few polls.
  static void expect_none_of(std::initializer_list<int> kinds, int polls = 10) {
    for (int i = 0; i < polls; ++i) {
      const Taken t = peek();
      for (const int k : kinds) EXPECT_NE(t.kind, k) << "unexpected event of kind " << k;
    }
  }

  static int last_error() { return services::ErrorQuery(1); }
  static platform::Handle dialog() { return dialogs::current_dialog_window(); }
  static platform::Handle dialog_of_id(int id) { return dialogs::dialog_window_by_id(id); }
  static platform::Handle field_of(int dialog_id, int field) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(dialog_id), field);
  }
  static dialogs::DialogRecord& record_of(int dialog_id) {
    dialogs::DialogRecord* r = dialogs::dialog_record(dialogs::dialog_window_by_id(dialog_id));
    EXPECT_NE(r, nullptr) << "dialog " << dialog_id;
    static dialogs::DialogRecord none;
    return r != nullptr ? *r : none;
  }
  static bool loaded(int dialog_id) { return dialogs::DialogSlotFind(dialog_id) >= 1; }
  static platform::Handle main_client() { return windows::window_slot(0).client; }

  // Shows a dialog (loading it first) and lets the show settle.
  static void load_and_show(int dialog_id, int mode = 2, int focus = 0) {
    dialogs::WDialogLoad(dialog_id);
    dialogs::WDialogShow(std::nullopt, std::nullopt, focus, mode);
    settle();
  }

  bool open_main_window_ = true;
};

}  // namespace shown_test

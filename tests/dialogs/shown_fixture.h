#pragma once
// Dialogs as the application meets them: the toolkit fixture with the dialog layer installed,
// the main window open, dialogs written in the resource format registered per test, events
// taken with the toolkit's own getters, and user input given to fields through the test
// facility. Everything is closed after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dialog_fixture.h"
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

// Key codes the tests press.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;
}  // namespace keys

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
    platform::testing::inject(it->dialog_id, platform::testing::press_key(0, keys::kEscape));
    break;
  }
}

class Shown : public toolkit_test::Toolkit {
 protected:
  void SetUp() override {
    dialogs::DialogsInstall();
    Toolkit::SetUp();
    dialogs::dialog_state_reset();
    faults().clear();
    platform::testing::arm_watchdog(10000, note_fault);
    // The kinds the application switches on after start-up.
    for (const int k : {5, 10, 11, 16}) windows::EventEnable(k, 1);
    if (open_main_window_) open_main();
  }

  void TearDown() override {
    // Start-up sets them once per program; a test that changes them leaves no trace.
    windows::empty_field_values() = windows::EmptyFieldValues{};
    Toolkit::TearDown();
    services::dialog_resources_clear();
    platform::testing::reset_toolkit_dialog_responders();
    platform::testing::reset_dialog_responders();
    platform::testing::arm_watchdog(10000, nullptr);
    EXPECT_TRUE(faults().empty()) << faults().front();
  }

  static void open_main(int width = 900, int height = 600, int flags = 39, int dialog = 0) {
    dialog_test::open_main_window(width, height, flags, dialog);
    settle();
    for (const int k : {5, 10, 11, 16}) windows::EventEnable(k, 1);
  }

  static void resources(std::string_view text) { dialog_test::register_resources(text); }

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
  static platform::Handle main_client() { return client(); }

  // Makes a field of the current dialog (0: the dialog itself) the drawing target; returns the
  // field the selection reports (the field, or what the routine made of it).
  static int select_drawable(int field) {
    platform::Canvas canvas{};
    int width = 0;
    int height = 0;
    dialogs::DialogFieldDrawableSelect(field, canvas, width, height);
    return field;
  }

  // Shows a dialog (loading it first) and lets the show settle.
  static void load_and_show(int dialog_id, int mode = 2, int focus = 0) {
    dialogs::WDialogLoad(dialog_id);
    dialogs::WDialogShow(std::nullopt, std::nullopt, focus, mode);
    settle();
  }

  bool open_main_window_ = true;
};

}  // namespace shown_test

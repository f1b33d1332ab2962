#pragma once
// The toolkit on the offscreen window system with the main window open, and dialogs written in
// the resource format registered per test. Everything is closed after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/resources.h"
#include "windows/startup.h"
#include "windows/window_table.h"

namespace dialog_test {

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    windows::ToolkitStartUp();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
    windows::reset_event_loop_seams();
    windows::event_queue_reset();
    dialogs::dialog_state_reset();
    windows::WindowOpenArgs args;
    args.flags = 39;
    args.width = 900;
    args.height = 600;
    args.title = "Fundara";
    windows::WindowOpen(args);
    settle();
  }

  void TearDown() override {
    dialogs::dialogs_destroy_all();
    dialogs::dialog_state_reset();
    windows::WindowShutdown();
    for (int i = 0; i < 3; ++i) platform::pump(false);
    services::dialog_resources_clear();
    windows::event_queue_reset();
    services::ErrorModeSet(0);
    services::ErrorNumberSet(0);
  }

  // Registers the dialogs and extension blocks of a resource text.
  static void resources(std::string_view text) {
    const services::ParsedResources parsed = services::parse_resources(text, "test.fres");
    for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    for (const auto& e : parsed.extensions) services::extension_block_register(e);
  }

  static void settle() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    windows::event_queue().pending = windows::PendingEvent{};
  }

  // The last status the reporter kept (cleared by reading).
  static int last_error() { return services::ErrorQuery(1); }

  static platform::Handle dialog() { return dialogs::current_dialog_window(); }
  static platform::Handle field(int id) { return dialogs::field_window(id); }
  static dialogs::FieldRecord& record(int id) {
    dialogs::FieldRecord* r = dialogs::field_record(field(id));
    EXPECT_NE(r, nullptr) << "field " << id;
    static dialogs::FieldRecord none;
    return r != nullptr ? *r : none;
  }

  // Shows the current dialog as it is, without the show routines' bookkeeping.
  static void show_plain() {
    platform::set_shown(dialog(), true);
    platform::activate_dialog(dialog());
    settle();
  }
};

}  // namespace dialog_test

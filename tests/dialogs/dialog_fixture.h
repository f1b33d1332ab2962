#pragma once
// The toolkit fixture with the main window open, and dialogs written in the resource format
// registered per test. Everything is closed after each test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../windows/toolkit_fixture.h"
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

// The main window as the dialog tests open it: no background colour of its own.
inline void open_main_window(int width = 900, int height = 600, int flags = 39, int dialog = 0) {
  windows::WindowOpenArgs args;
  args.flags = flags;
  args.width = width;
  args.height = height;
  args.title = "Fundara";
  if (dialog != 0) args.dialog = dialog;
  windows::WindowOpen(args);
}

// Registers the dialogs and extension blocks of a resource text.
inline void register_resources(std::string_view text) {
  const services::ParsedResources parsed = services::parse_resources(text, "test.fres");
  for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
  for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
  for (const auto& e : parsed.extensions) services::extension_block_register(e);
}

class Dialogs : public toolkit_test::Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    dialogs::dialog_state_reset();
    open_main_window();
    settle();
  }

  void TearDown() override {
    // Start-up sets them once per program; a test that changes them leaves no trace.
    windows::empty_field_values() = windows::EmptyFieldValues{};
    dialogs::dialogs_destroy_all();
    dialogs::dialog_state_reset();
    Toolkit::TearDown();
    services::dialog_resources_clear();
  }

  static void resources(std::string_view text) { register_resources(text); }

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

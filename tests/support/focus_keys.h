#pragma once
// Keys given where the keyboard is, as a user gives them, and where the keyboard is then: the
// dialog (by its id) that holds the focused control, and the control.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "dialogs/dialog_table.h"
#include "event_driving.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "windows/events.h"

namespace focus_keys {

inline constexpr int kTab = 9;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kHome = 36;
inline constexpr int kRight = 39;
inline constexpr int kF6 = 117;

struct At {
  int dialog = 0;
  int field = 0;
  bool operator==(const At&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const At& at) {
  return out << "dialog " << at.dialog << " field " << at.field;
}

inline At focus_at() {
  const platform::Handle focused = platform::focused_window();
  const dialogs::DialogRecord* r = dialogs::dialog_record(platform::dialog_of(focused));
  return At{r != nullptr ? r->dialogId : 0, platform::control_id(focused)};
}

// The key pressed and released where the keyboard is, and what it posts handed to its rows (in
// the getter's own pump, so that what the key posts reaches its row).
inline void key(int vk, bool shift = false) {
  platform::testing::KeyStroke stroke;
  stroke.vk = vk;
  stroke.modifiers.shift = shift;
  platform::testing::key_at_focus(stroke);
  event_driving::deliver();
}

// F6 from the pane of firsts[start] goes to each next pane's first control and round, Shift+F6
// back; the key posts no event of its own on the way (no command, no field's key or change).
inline void expect_pane_round(const std::vector<At>& firsts, std::size_t start) {
  const std::size_t n = firsts.size();
  for (std::size_t step = 1; step <= n; ++step) {
    SCOPED_TRACE(testing::Message() << "F6 number " << step);
    key(kF6);
    EXPECT_EQ(focus_at(), firsts[(start + step) % n]);
    int kind = -1;
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    EXPECT_EQ(kind, windows::kind::none) << "value1 " << event.value1 << " value2 " << event.value2;
  }
  for (std::size_t step = 1; step <= n; ++step) {
    SCOPED_TRACE(testing::Message() << "Shift+F6 number " << step);
    key(kF6, true);
    EXPECT_EQ(focus_at(), firsts[(start + n - step) % n]);
  }
}

}  // namespace focus_keys

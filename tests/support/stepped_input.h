#pragma once
// Input to a modal dialog given one piece at a time, each only once the dialog's loop waits with
// nothing pending, so that every event a piece causes reaches the loop before the next. A test
// fills stepped_input() and puts stepped_pump<dialog> in place of the event loop's pump.

#include <deque>
#include <string_view>
#include <vector>

#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"

namespace test_support {

inline std::deque<platform::testing::FieldInput>& stepped_input() {
  static std::deque<platform::testing::FieldInput> input;
  return input;
}

template <int Dialog>
void stepped_pump(bool wait) {
  if (stepped_input().empty()) {
    platform::pump(wait);
    return;
  }
  const platform::testing::FieldInput next = stepped_input().front();
  stepped_input().pop_front();
  platform::testing::inject_now(Dialog, next);
}

// Clears a field by typing (End, then twelve Backspaces) and types the new text into it.
inline std::vector<platform::testing::FieldInput> retype(int field, std::string_view text) {
  constexpr int kEnd = 35, kBackspace = 8;
  std::vector<platform::testing::FieldInput> in{platform::testing::press_key(field, kEnd)};
  for (int i = 0; i < 12; ++i) in.push_back(platform::testing::press_key(field, kBackspace));
  if (!text.empty()) in.push_back(platform::testing::type_into(field, text));
  return in;
}

}  // namespace test_support

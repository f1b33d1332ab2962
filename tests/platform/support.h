#pragma once
// A fixture that records every message the window system delivers, with one frame open.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/testing.h"
#include "platform/window_system.h"

namespace platform_test {

inline std::vector<platform::Message>& received() {
  static std::vector<platform::Message> list;
  return list;
}
inline std::function<void(const platform::Message&)>& on_message() {
  static std::function<void(const platform::Message&)> hook;
  return hook;
}
inline void record(const platform::Message& m) {
  received().push_back(m);
  if (on_message()) on_message()(m);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    platform::set_message_sink(&record);
    received().clear();
    on_message() = nullptr;
  }
  void TearDown() override {
    for (platform::Handle f : frames_) platform::destroy_frame(f);
    platform::pump(false);
    platform::set_message_sink(nullptr);
    on_message() = nullptr;
    platform::testing::clear_screen_override();
  }

  platform::Handle open(platform::FrameOptions o = {}) {
    const platform::Handle f = platform::create_frame(o);
    frames_.push_back(f);
    drain();
    return f;
  }
  platform::Handle open_client(int w = 300, int h = 200, int background = 0xefefef,
                               bool status_bar = false) {
    platform::FrameOptions o;
    o.client_width = w;
    o.client_height = h;
    o.background = background;
    o.status_bar = status_bar;
    return platform::frame_client(open(o));
  }
  // Lets whatever opening or a previous step queued settle, then forgets its messages.
  void drain() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    received().clear();
  }
  // Lets queued work settle, keeping the messages.
  void drain_keep() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }
  // Messages of one kind received so far.
  std::vector<platform::Message> of_kind(platform::MessageKind k) const {
    std::vector<platform::Message> out;
    for (const auto& m : received()) {
      if (m.kind == k) out.push_back(m);
    }
    return out;
  }
  // Waiting pumps until n messages of a kind arrived (the watchdog ends a silent wait).
  void wait_for(platform::MessageKind k, std::size_t n) {
    for (int i = 0; i < 200 && of_kind(k).size() < n; ++i) platform::pump(true);
  }

 private:
  std::vector<platform::Handle> frames_;
};

}  // namespace platform_test

#pragma once
// Child and split windows on the offscreen window system: the toolkit fixture, with the hooks
// and answers a test sets put back afterwards, and short ways to open windows.

#include <array>
#include <optional>
#include <vector>

#include "platform/child_windows.h"
#include "platform/testing_panes.h"
#include "toolkit_fixture.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/grid_editor.h"
#include "windows/split_windows.h"

namespace panes_test {

class Panes : public toolkit_test::Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    kept_hooks_ = windows::window_layer_hooks();
    kept_editor_hooks_ = windows::editor_hooks();
  }

  // The hooks as the test found them: the toolkit installs its own once per process, and the
  // tests after this one need them.
  void TearDown() override {
    windows::WindowLayerHooks& hooks = windows::window_layer_hooks();
    hooks.combined_probe = kept_hooks_.combined_probe;
    hooks.combined_attach = kept_hooks_.combined_attach;
    hooks.dialog_select = kept_hooks_.dialog_select;
    hooks.toolbar_create = kept_hooks_.toolbar_create;
    windows::editor_hooks() = kept_editor_hooks_;
    windows::grid_save_question() = nullptr;
    Toolkit::TearDown();
  }

  static int open_child(int flags, std::optional<int> parent = std::nullopt, std::optional<int> x = std::nullopt,
                        std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                        std::optional<int> height = std::nullopt) {
    windows::WindowOpenChildArgs args;
    args.flags = flags;
    args.parent = parent;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    int number = 0;
    windows::WindowOpenChild(number, args);
    return number;
  }

  // Splits the current window; the two pane numbers.
  static std::array<int, 2> split(int flags, std::array<int, 2> pane_flags, std::optional<int> size) {
    windows::WindowSplitArgs args;
    args.flags = flags;
    args.paneFlags = pane_flags;
    args.size = size;
    std::array<int, 2> panes{};
    windows::WindowSplit(panes, args);
    return panes;
  }

  static platform::Handle frame_of(int n) { return windows::window_slot(n).frame; }
  static platform::Handle client_of(int n) { return windows::window_slot(n).client; }
  static platform::Rect frame_box(int n) { return platform::frame_geometry(frame_of(n)); }
  static platform::Point client_box(int n) { return platform::client_size(client_of(n)); }
  static platform::Splitter bar_of(int n) {
    const windows::SplitWindowRecord* r = windows::split_record(n);
    return r != nullptr ? r->splitter : platform::Splitter::none;
  }
  static int last_error() { return services::ErrorQuery(1); }

  // A toolbar the window layer asked the toolbar hook for.
  struct ToolbarCall {
    int window, position, resource;
  };
  // Puts in a toolbar hook that records what it is asked for and builds toolbars that take no
  // room; the list, empty for now (TearDown puts the toolkit's hook back).
  static const std::vector<ToolbarCall>& record_toolbar_calls() {
    static std::vector<ToolbarCall> calls;
    calls.clear();
    windows::window_layer_hooks().toolbar_create = [](int window, int position, int resource, int& w, int& h) {
      calls.push_back({window, position, resource});
      w = 0;
      h = 0;
    };
    return calls;
  }

  // Takes what opening and splitting left for the application (resizes set aside per pane).
  static void drain() {
    settle();
    for (int i = 0; i < 200 && peek().kind != windows::kind::none; ++i) {
    }
  }

 private:
  windows::WindowLayerHooks kept_hooks_{};
  windows::EditorHooks kept_editor_hooks_{};
};

}  // namespace panes_test

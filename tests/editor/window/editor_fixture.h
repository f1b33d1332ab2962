#pragma once
// The editor windows' fixture: a main window, a scratch folder, and child windows made
// editors.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/window.h"
#include "panes_fixture.h"
#include "platform/rich_text.h"
#include "platform/testing_dialogs.h"
#include "services/atomic_save.h"
#include "windows/child_windows.h"

namespace editor_test {

namespace fs = std::filesystem;
namespace pt = platform::testing;

class EditorWindow : public panes_test::Panes {
 protected:
  void SetUp() override {
    Panes::SetUp();
    char pattern[] = "/tmp/fundara-editor-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    open_main();
  }
  void TearDown() override {
    services::atomic_save_fault(services::SaveStep::none, 0);
    pt::reset_dialog_responders();
    Panes::TearDown();
    fs::remove_all(root_);
  }
  std::string path(const std::string& name) const { return (root_ / name).string(); }
  // A name kept for the rest of the test, for the arguments that only view it.
  std::string_view kept(const std::string& name) { return names_.emplace_back(path(name)); }

  // A child window with a status bar, made current, then an editor.
  int editor_window(const editor::WEditFileArgs& args, const char* title = "Listing") {
    int child = -1;
    windows::WindowOpenChildArgs open;
    open.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
    open.title = title;
    open.width = 600;
    open.height = 300;
    windows::WindowOpenChild(child, open);
    EXPECT_GT(child, 0);
    editor::WEditFile(args);
    settle();
    return child;
  }
  // An editor on the given flags holding the text, settled.
  int editor_with(std::uint32_t flags, std::string_view text = {}) {
    editor::WEditFileArgs args;
    args.flags = static_cast<int>(flags);
    const int window = editor_window(args);
    if (!text.empty()) editor::WEditPutText(text);
    settle();
    return window;
  }
  static editor::EditorWindowRecord& record(int window) {
    editor::EditorWindowRecord* r = editor::editor_record(window);
    EXPECT_NE(r, nullptr);
    return *r;
  }
  // The editor's text control.
  static platform::Handle control(int window) { return record(window).richEdit; }
  static std::u16string shown(int window) {
    const platform::Handle text = control(window);
    return platform::rich_text_get(text, 0, platform::rich_text_length(text));
  }

  fs::path root_;
  std::deque<std::string> names_;
};

}  // namespace editor_test

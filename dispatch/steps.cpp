#include "dispatch/steps.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "model/maker_notice.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/documents.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/message_boxes.h"

namespace dispatch::steps {

void select(int dialog) { dialogs::WDialogSelect(dialog); }

// A dialog that is not loaded cannot be selected, and the hide would then take whichever
// dialog is current: the one being closed, or any other on the screen.
void hide(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
}

void show(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

bool on_screen(int dialog) {
  const platform::Handle window = dialogs::dialog_window_by_id(dialog);
  return window != platform::Handle::none && platform::is_shown(window);
}

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

namespace {

// The box that says a file or folder was not opened.
struct FailureBox {
  int icon = 0;
  std::string text;
};

FailureBox failure_box(std::string_view name, DesktopItem item) {
  const std::string_view trimmed = services::trimmed(name);
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(std::string(trimmed)), error);
  const std::string shown = error ? std::string(trimmed) : full.lexically_normal().string();
  if (item == DesktopItem::saved_file) {
    // Departure: the file is there and whole; only the desktop lacks a program for it, and the
    // box says so instead of the failure the other items report.
    return {windows::box_icon::information, "The file was saved:\r\n" + shown + "\r\nNo program is set up to open it."};
  }
  std::string text = item == DesktopItem::folder ? "Could not open folder:\r\n" : "Could not open file:\r\n";
  text += shown;
  return {windows::box_icon::exclamation, std::move(text)};
}

void show_failure_box(const FailureBox& box, platform::Handle owner) {
  windows::WMessageBoxFor(owner, windows::box_buttons::ok, box.icon, 1, box.text, model::kProductName);
}

// An open whose opener was still running when the open stopped waiting, with the box its
// failure would show and the window the command came from.
struct WatchedOpen {
  int opener = 0;
  FailureBox box;
  platform::Handle owner = platform::Handle::none;
};

struct OpenerWatch {
  std::vector<WatchedOpen> watched;
  std::vector<WatchedOpen> failed;  // their boxes still to show
};

OpenerWatch& opener_watch() {
  static OpenerWatch watch;
  return watch;
}

constexpr int kOpenerWatchMs = 250;

// The timer's events reach the dispatch from the main loop alone: every other loop (a modal
// dialog's or box's, a run's) drops them. So a box comes only between the user's commands,
// never inside one; a hold of the input (a long operation's) waits for its end too.
bool opener_watch_tick(const windows::ToolkitEvent& event) {
  if (event.value1 != kOpenerWatchTimer) return false;
  OpenerWatch& watch = opener_watch();
  for (const windows::OpenerEnd& end : windows::opener_ends()) {
    const auto it = std::find_if(watch.watched.begin(), watch.watched.end(),
                                 [&](const WatchedOpen& open) { return open.opener == end.opener; });
    if (it == watch.watched.end()) continue;
    if (end.failed) watch.failed.push_back(std::move(*it));
    watch.watched.erase(it);
  }
  if (!windows::user_input_held()) {
    for (const WatchedOpen& open : std::exchange(watch.failed, {})) show_failure_box(open.box, open.owner);
  }
  if (watch.watched.empty() && watch.failed.empty()) windows::EventTimerSet(0, kOpenerWatchTimer, 1);
  return true;
}

}  // namespace

void open_on_desktop(std::string_view name, DesktopItem item) {
  (void)services::ErrorQuery(1);  // only the open's own failure counts below
  if (item == DesktopItem::folder) {
    windows::IOsOpenDir(name);
  } else {
    windows::IOsOpenDocument(name);
  }
  if (services::ErrorQuery(1) == 0) {
    // Departure: an open counts as done once its opener outlives the wait; that opener may
    // still fail (a desktop slow to find no program), and its box then comes afterwards, from
    // the main loop, so that the open does not end in silence.
    if (const int opener = windows::opener_left_running(); opener != 0) {
      opener_watch().watched.push_back(WatchedOpen{opener, failure_box(name, item), windows::DialogOwnerWindow()});
      windows::EventTimerSet(kOpenerWatchMs, kOpenerWatchTimer, 1);
    }
    return;
  }
  show_failure_box(failure_box(name, item), platform::Handle::none);
}

void register_opener_watch() { add_window_event_handler(windows::kind::timer, opener_watch_tick); }

void forget_watched_openers() {
  opener_watch() = OpenerWatch{};
  // With nothing watched the timer has nothing to ask after (and its row may be gone).
  windows::EventTimerSet(0, kOpenerWatchTimer, 1);
}

}  // namespace dispatch::steps

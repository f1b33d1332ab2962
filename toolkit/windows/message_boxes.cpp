// Message boxes, the modal answer, the dialog information query and the modal freeze.

#include "windows/message_boxes.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/child_windows.h"
#include "platform/frames.h"
#include "platform/message_boxes.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/statuses.h"
#include "state.h"
#include "windows/input_hold.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace windows {

namespace status = services::status;

namespace {

namespace answer = platform::box_answer;

struct ButtonSet {
  std::vector<int> buttons;
  int default_answer = answer::ok;
};

ButtonSet button_set(int set, int default_button) {
  ButtonSet s;
  switch (set) {
    case box_buttons::ok_cancel: s.buttons = {answer::ok, answer::cancel}; break;
    case box_buttons::retry_cancel: s.buttons = {answer::retry, answer::cancel}; break;
    case box_buttons::yes_no: s.buttons = {answer::yes, answer::no}; break;
    case box_buttons::yes_no_cancel: s.buttons = {answer::yes, answer::no, answer::cancel}; break;
    case box_buttons::abort_retry_ignore: s.buttons = {answer::abort, answer::retry, answer::ignore}; break;
    default: s.buttons = {answer::ok}; break;
  }
  switch (set) {
    case box_buttons::ok_cancel:
    case box_buttons::retry_cancel:
    case box_buttons::yes_no:
      s.default_answer = s.buttons[default_button == 1 ? 0 : 1];
      break;
    case box_buttons::yes_no_cancel:
      s.default_answer = s.buttons[default_button == 1 ? 0 : (default_button == 2 ? 1 : 2)];
      break;
    case box_buttons::abort_retry_ignore:
      s.default_answer = default_button == 1 ? answer::retry : (default_button == 2 ? answer::abort : answer::ignore);
      break;
    default:
      s.default_answer = answer::ok;
      break;
  }
  return s;
}

platform::BoxIcon box_icon_of(int icon) {
  switch (icon) {
    case box_icon::stop: return platform::BoxIcon::stop;
    case box_icon::question: return platform::BoxIcon::question;
    case box_icon::exclamation: return platform::BoxIcon::exclamation;
    case box_icon::information: return platform::BoxIcon::information;
    default: return platform::BoxIcon::none;
  }
}

// A blank-padded text as the system takes it: up to a zero byte, without trailing blanks.
std::string_view box_text(std::string_view text) { return services::trimmed(services::up_to_zero(text)); }

// Shows the box; the answer, or -1 when it could not be shown. A live owner given is kept,
// else the box goes to the usual dialog owner.
int run_message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title,
                    platform::Handle owner = platform::Handle::none) {
  const ButtonSet set = button_set(buttons, default_button);
  int status = 0;
  ModalFreeze(1, -1, status);
  if (status != 0) services::ErrorReport(status, "WMessageBox");

  platform::MessageBoxOptions box;
  box.text = box_text(text);
  box.title = box_text(title);
  box.icon = box_icon_of(icon);
  box.buttons = set.buttons;
  box.default_button = set.default_answer;
  box.owner = platform::is_live(owner) ? owner : DialogOwnerWindow();
  const platform::Handle focus = platform::focused_client();

  const int result = platform::message_box(box);

  modal_focus_back(box.owner, focus);

  ModalFreeze(0, -1, status);
  return result;
}

// Error mode 4 of the error reporter. A box that cannot be shown lets the program go on.
int error_message_box(std::string_view text, std::string_view title, int buttons, int icon, int default_button) {
  const int result = run_message_box(buttons, icon, default_button, text, title);
  if (result < 0) return services::kAnswerOk;
  ModalAnswer() = result;
  return result;
}

// The box of a program that ends with a message: no owner, the stop icon, OK alone. Without
// a window system the message goes to standard error as before.
void os_error_message_box(std::string_view caption, std::string_view text) {
  platform::MessageBoxOptions box;
  box.text = text;
  box.title = caption;
  box.icon = platform::BoxIcon::stop;
  box.buttons = {answer::ok};
  if (platform::message_box(box) >= 0) return;
  std::string line;
  line.append(caption).append(": ").append(text).push_back('\n');
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

void modal_focus_back(platform::Handle owner, platform::Handle focus) {
  if (WindowNumberOfHandle(owner) > 0) WindowFocusActivate(owner);
  const platform::Handle top = platform::top_level_frame(owner);
  if (platform::is_live(focus) && platform::top_level_frame(focus) == top) {
    platform::activate_frame(top);
    platform::focus_client(focus);
  }
}

int& ModalAnswer() { return detail::layer_state().modal_answer; }
ModalHooks& modal_hooks() { return detail::layer_state().links_above.modal; }
bool modal_freeze_in_force() { return detail::layer_state().freeze_in_force; }

int modal_freeze_count(int n) {
  if (n < 0 || n >= kWindowCount) return 0;
  return detail::layer_state().freeze_counts[static_cast<std::size_t>(n)];
}

platform::Handle DialogOwnerWindow() {
  if (modal_hooks().dialog_owner != nullptr) {
    if (const platform::Handle h = modal_hooks().dialog_owner(); platform::is_live(h)) return h;
  }
  const platform::Handle last = platform::top_level_frame(window_table().lastFocused);
  if (platform::is_live(last)) return last;
  return WindowExists(0) != 0 ? window_slot(0).frame : platform::Handle::none;
}

void WMessageBox(int buttons, int icon, int defaultButton, std::string_view text, std::string_view title) {
  WMessageBoxFor(platform::Handle::none, buttons, icon, defaultButton, text, title);
}

void WMessageBoxFor(platform::Handle owner, int buttons, int icon, int defaultButton, std::string_view text,
                    std::string_view title) {
  const int result = run_message_box(buttons, icon, defaultButton, text, title, owner);
  if (result < 0) {
    services::ErrorReport(status::kCommonDialogFailed, "WMessageBox");
    return;
  }
  ModalAnswer() = result;
}

int WDialogInfo(int item) {
  switch (item) {
    case 4:
      switch (ModalAnswer()) {
        case answer::ok:
        case answer::retry:
        case answer::yes:
          return 1;
        case answer::abort:
        case answer::no:
          return 2;
        default:
          return 0;
      }
    case 15:
      return ModalAnswer();
    default:
      return modal_hooks().dialog_info != nullptr ? modal_hooks().dialog_info(item) : 0;
  }
}

void ModalFreeze(int mode, int exceptWindow, int& status) {
  status = 0;
  detail::WindowsState& s = detail::layer_state();
  if (mode == 1) {
    // What the user gave before the box or dialog came up would reach past it when the getter
    // hands the held-back messages on.
    drop_held_back_user_input();
    if (modal_hooks().freeze_status != nullptr && (status = modal_hooks().freeze_status()) != 0) return;
    if (modal_hooks().paint_dialogs != nullptr) modal_hooks().paint_dialogs();
    // Composed windows keep their own images: nothing to hold still.
    if (DesktopCompositionOn()) return;
    s.freeze_in_force = true;
    for (int n = 0; n <= window_table().highest && n < kWindowCount; ++n) {
      const WindowSlot& slot = window_slot(n);
      if (n == exceptWindow || !platform::is_live(slot.client) || !platform::is_visible(slot.frame)) continue;
      if (platform::frame_kind(slot.frame) == platform::FrameKind::inside) continue;
      if (slot.kind != window_kind::plain && slot.kind != window_kind::split) continue;
      const auto i = static_cast<std::size_t>(n);
      // A window that took another's number keeps nothing of the old one's freeze.
      if (s.frozen_clients[i] != slot.client) s.freeze_counts[i] = 0;
      if (s.freeze_counts[i] == 0 && !platform::freeze_view(slot.client)) continue;
      s.frozen_clients[i] = slot.client;
      ++s.freeze_counts[i];
    }
    if (modal_hooks().freeze_dialogs != nullptr) modal_hooks().freeze_dialogs();
    return;
  }
  if (!s.freeze_in_force) return;
  s.freeze_in_force = false;
  for (int n = 0; n < kWindowCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (n == exceptWindow || s.freeze_counts[i] == 0) continue;
    if (--s.freeze_counts[i] > 0 && platform::is_live(s.frozen_clients[i])) continue;
    // The live image is what the application drew, so the client is valid: no repaint.
    platform::thaw_view(s.frozen_clients[i]);
    s.freeze_counts[i] = 0;
    s.frozen_clients[i] = platform::Handle::none;
  }
  const bool dialogs_frozen = modal_hooks().thaw_dialogs != nullptr && modal_hooks().thaw_dialogs();
  // Also a window left out of this release stays frozen, and with it the freeze.
  const bool windows_frozen = std::any_of(s.freeze_counts.begin(), s.freeze_counts.end(), [](int c) { return c > 0; });
  s.freeze_in_force = dialogs_frozen || windows_frozen;
}

void message_box_hooks_install() {
  services::ServiceHooks& hooks = services::service_hooks();
  hooks.message_box = error_message_box;
  hooks.os_error_message_box = os_error_message_box;
}

}  // namespace windows

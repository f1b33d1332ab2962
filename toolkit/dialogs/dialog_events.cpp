// Posting dialog events with the history of the dialog's record.

#include "dialogs/dialog_events.h"

namespace dialogs {

windows::EventMessage dialog_event_message(const platform::DialogMessage& m) {
  windows::EventMessage e;
  e.time = static_cast<int>(m.time_ms & 0x7fffffff);
  e.control = m.modifiers.control;
  e.shift = m.modifiers.shift;
  e.left_held = m.left_held;
  e.middle_held = m.middle_held;
  e.right_held = m.right_held;
  e.x = m.x;
  e.y = m.y;
  e.width = m.width;
  e.height = m.height;
  e.control_id = m.id;
  return e;
}

void dialog_event_post(int code, int extra, DialogRecord& record, windows::EventMessage message) {
  windows::DialogEventSource source;
  source.dialogId = record.dialogId;
  source.eventField = record.eventField;
  source.previousField = record.previousField;
  source.mouseButton = record.mouseButton;
  source.pictureField = record.pictureField;
  source.pageLeft = record.pageLeft;
  source.pageShown = record.pageShown;
  source.lastChangeDetail = record.lastChangeDetail;
  message.dialog = &source;
  windows::EventFromMessage(code, extra, message);
  record.lastChangeDetail = source.lastChangeDetail;
}

}  // namespace dialogs

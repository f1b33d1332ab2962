// Posting dialog events with the history of the dialog's record.

#include "dialogs/dialog_events.h"

namespace dialogs {

// Turns platform dialog messages into event messages, with the dialog itself as the source when no
// control is named, and posts events along with a snapshot of the record's history.
windows::EventMessage dialog_event_message(const platform::DialogMessage& m) {
  windows::EventMessage e = windows::event_message_of(m);
  e.width = m.width;
  e.height = m.height;
  e.control_id = m.id;
  e.source = m.control != platform::Handle::none ? m.control : m.dialog;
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
  // The pointer refers to a local, so it holds only for the duration of the call below.
  message.dialog = &source;
  windows::EventFromMessage(code, extra, message);
  // Of the copied fields, only this one is written back.
  record.lastChangeDetail = source.lastChangeDetail;
}

}  // namespace dialogs

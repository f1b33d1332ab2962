#pragma once
// The numeric edit fields' hooks into the line edit: every typed character is offered to the
// toolkit before insertion (pasted text is not), Tab and the focus leaving are reported as
// they happen, and a call can be queued for after the current event (Qt cannot veto a focus
// change; a refused field takes the focus back later).

#include <functional>

#include "platform/window_system.h"

namespace platform {

struct NumericFieldHooks {
  // A typed character: true inserts it (character may have been replaced), false drops it.
  // Why: the numeric fields' rules are the dialog layer's, above.
  bool (*character)(Handle field, char& character) = nullptr;
  // The Tab key pressed in the field (before the focus moves).
  // Why: the numeric fields' rules are the dialog layer's, above.
  void (*tab_key)(Handle field) = nullptr;
  // The field got the focus.
  // Why: the numeric fields' rules are the dialog layer's, above.
  void (*focus_in)(Handle field) = nullptr;
  // The field lost the focus to to (none: outside any dialog control).
  // Why: the numeric fields' rules are the dialog layer's, above.
  void (*focus_out)(Handle field, Handle to) = nullptr;
};
NumericFieldHooks& numeric_field_hooks();

// Runs fn once the current event has been handled (inside a later pump).
void call_later(std::function<void()> fn);

// The default-button look of a push button.
void set_default_look(Handle button, bool on);

}  // namespace platform

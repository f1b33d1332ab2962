#pragma once
// Inside the platform library: the widget behind a splitter bar, for the test facility, and
// the pane key that moves the focus between the panes of a split window.

#include <QKeyEvent>
#include <QWidget>

#include "platform/child_windows.h"

namespace platform::detail {

// The bar's widget; null when the bar is gone.
QWidget* splitter_widget(Splitter bar);
// Whether the bar lies across its client area (panes above each other).
bool splitter_lies_across(Splitter bar);

// F6 (Shift+F6 back) in a window with panes: the focus goes to the next (previous) pane, the
// pane's own client taking it as a click on the pane would give it. True when the key was
// taken so: nothing else may act on it. `at` is the widget the key reached.
bool pane_key_moves_focus(QWidget* at, const QKeyEvent* e);

}  // namespace platform::detail

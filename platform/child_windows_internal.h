#pragma once
// Inside the platform library: the widget behind a splitter bar, for the test facility.

#include <QWidget>

#include "platform/child_windows.h"

namespace platform::detail {

// The bar's widget; null when the bar is gone.
QWidget* splitter_widget(Splitter bar);
// Whether the bar lies across its client area (panes above each other).
bool splitter_lies_across(Splitter bar);

}  // namespace platform::detail

#pragma once
// Inside the platform library: the event filter the numeric edit fields carry.

#include <QObject>

#include "platform/window_system.h"

namespace platform::detail {

QObject* numeric_field_filter();
// Reports a step of a spin field's arrows (as a press of them would; previous: the steps the
// press gave before).
void deliver_up_down(Handle up_down, int delta, int previous);

}  // namespace platform::detail

#pragma once
// The Qt widget behind a handle, for the platform's own tests only (they drive Qt directly
// to check the translation of real input). Everything else stays on the neutral interface;
// the layering check refuses this header outside platform/ and tests/platform/.

class QWidget;

#include "platform/window_system.h"

namespace platform::qt_bridge {

// The widget of a live handle; null for a stale one.
QWidget* widget_of(Handle h);

}  // namespace platform::qt_bridge

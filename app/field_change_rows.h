#pragma once
// The field-change handler, UPDATEINPUTINFO, for the fields the views do not take themselves:
// the start-up dialog's list, the result charts redrawn, the CPT Manager's list and the lateral
// tools' methods. One row per field number; other numbers do nothing.

#include <cstdint>

#include "windows/events.h"

namespace app {

void UPDATEINPUTINFO(const windows::ToolkitEvent& event);

// Registers UPDATEINPUTINFO as the event loop's field-change handler.
void register_field_change_rows();

}  // namespace app

#pragma once
// The field-change handler, UPDATEINPUTINFO, for the fields no view registers a row of its own
// for: the start-up dialog's recent-file list. Other numbers do nothing.

#include "windows/events.h"

namespace app {

void UPDATEINPUTINFO(const windows::ToolkitEvent& event);

// Registers UPDATEINPUTINFO as the event loop's field-change handler.
void register_field_change_rows();

}  // namespace app

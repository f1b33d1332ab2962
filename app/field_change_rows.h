#pragma once
// The field-change handler, UPDATEINPUTINFO, for the fields the views do not take themselves:
// the start-up dialog's list, the result charts redrawn, the CPT Manager's list and the lateral
// tools' methods. One row per field number; other numbers do nothing.

#include <cstdint>

#include "windows/events.h"

namespace app {

// The rock socket tool's design approach (1 working load, 2 AASHTO, 3 AS 2159), as its combo
// last chose it.
[[nodiscard]] std::int32_t& rock_socket_design_approach();

void UPDATEINPUTINFO(const windows::ToolkitEvent& event);

// Registers UPDATEINPUTINFO as the event loop's field-change handler.
void register_field_change_rows();

}  // namespace app

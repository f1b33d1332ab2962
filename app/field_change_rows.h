#pragma once
// The one field-change handler, UPDATEINPUTINFO: dependent fields, labels, defaults and
// figures kept in step with the changed field of a dialog, the design factors preset when the
// standard changes, charts redrawn. One row per field number; other numbers do nothing.

#include <cstdint>

#include "windows/events.h"

namespace app {

// The rock socket tool's design approach (1 working load, 2 AASHTO, 3 AS 2159), as its combo
// last chose it.
[[nodiscard]] std::int32_t& rock_socket_design_approach();

// The soil layer whose T-Z and Q-Z models the Advanced Input dialog edits (1 at start).
[[nodiscard]] std::int32_t& advanced_input_layer();

void UPDATEINPUTINFO(const windows::ToolkitEvent& event);

// Registers UPDATEINPUTINFO as the event loop's field-change handler.
void register_field_change_rows();

}  // namespace app

#pragma once
// The push buttons of the CPT dialogs and the Plot Selection dialog, and their close requests
// (button 2: a dialog's close box or Escape) with the start-up dialog's; the input step's action
// follows each, as the input view registers it.

namespace app {

// Registers the rows in the event loop's button and close tables.
void register_button_rows();

}  // namespace app

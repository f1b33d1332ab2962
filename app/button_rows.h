#pragma once
// The close request (button 2: a dialog's close box or Escape) of the start-up dialog; the input
// step's action follows it, as the input view registers it. The views register the rows of their
// own dialogs.

namespace app {

// Registers the rows in the event loop's tables.
void register_button_rows();

}  // namespace app

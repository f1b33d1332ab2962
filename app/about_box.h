#pragma once

#include "resources/names/application.h"
// The About box (dialog 146) and two small reporting routines that no command reaches; tests
// call them.

namespace app {

inline constexpr int kAboutDialog = res::application::about_dialog;
inline constexpr int kAboutVersionText = res::application::product_name_text;  // product name and version, written on load
inline constexpr int kAboutPurposeText = res::application::about_program_text;
inline constexpr int kAboutOk = res::application::about_ok_button;

// LOADABOUTINFO: loads the About box, shows it without blocking the event loop and writes
// "<product> <version>" into it. Its OK button reaches the loop as a push button.
void LOADABOUTINFO();

// What its OK button does: the box hidden, nothing else.
void hide_about_box();

// REPORTWINERROR: the calling thread's last system error (errno) with the system's text for it
// in a box titled "Windows Error".
void REPORTWINERROR();

// REPORTBITMAPSIZES: asks the width and height of memory bitmaps 1 to 50 and keeps nothing.
void REPORTBITMAPSIZES();

}  // namespace app

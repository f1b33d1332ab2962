#pragma once
// Test facility: the desktop's handlers replaced by a recorder, so that a test sees what
// would be opened and nothing is.

#include <string>
#include <vector>

namespace platform::testing {

// From now on every web and file address the desktop is asked to open is recorded (fully
// percent-encoded) and counts as opened.
void record_desktop_opens();
// The addresses recorded since record_desktop_opens, in order.
std::vector<std::string> desktop_opens();
// The desktop's opener back: the first xdg-open on PATH is run for each open.
void stop_recording_desktop_opens();

// The desktop's menu font (which 1) or status-bar font (2) as the desktop would set it: a face
// and a size in points; an empty face gives the desktop's own back.
void set_desktop_font(int which, const std::string& face, int points);

}  // namespace platform::testing

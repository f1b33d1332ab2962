#pragma once
// The desktop's sounds for the beep kinds (desktop_sound.cpp).

#include <string_view>

namespace platform::detail {

// The sound theme's event name for a beep kind: 16 "dialog-error", 32 "dialog-question",
// 48 "dialog-warning", 64 "dialog-information", any other kind (0 the plain beep) "bell".
[[nodiscard]] std::string_view beep_sound_name(int kind);
// Starts the theme's sound of that name and returns at once; false where none can play.
[[nodiscard]] bool play_desktop_sound(std::string_view name);

}  // namespace platform::detail

// The beep kinds as the desktop's sounds: the event sounds of its sound theme (the freedesktop
// theme where the desktop names none), played through the sound theme player. The one place
// that talks to it.

#include "desktop_sound.h"

#include <canberra.h>

#include <string>

namespace platform::detail {
namespace {

// One context for the program: made at the first beep, kept for the next ones.
class SoundContext {
 public:
  SoundContext() = default;
  SoundContext(const SoundContext&) = delete;
  SoundContext& operator=(const SoundContext&) = delete;
  ~SoundContext() {
    if (context_ != nullptr) ca_context_destroy(context_);
  }
  // Null when no context can be made (then never tried again).
  ca_context* get() {
    if (context_ == nullptr && !failed_) failed_ = ca_context_create(&context_) != CA_SUCCESS || context_ == nullptr;
    return failed_ ? nullptr : context_;
  }

 private:
  ca_context* context_ = nullptr;
  bool failed_ = false;
};

SoundContext& sound_context() {
  static SoundContext context;
  return context;
}

}  // namespace

std::string_view beep_sound_name(int kind) {
  switch (kind) {
    case 16: return "dialog-error";
    case 32: return "dialog-question";
    case 48: return "dialog-warning";
    case 64: return "dialog-information";
    default: return "bell";
  }
}

bool play_desktop_sound(std::string_view name) {
  ca_context* context = sound_context().get();
  if (context == nullptr) return false;
  const std::string id(name);
  // Fails where the theme has no such sound or no sound device can be opened (a server without
  // sound, a build machine): the caller rings the plain bell instead.
  return ca_context_play(context, 0, CA_PROP_EVENT_ID, id.c_str(), nullptr) == CA_SUCCESS;
}

}  // namespace platform::detail

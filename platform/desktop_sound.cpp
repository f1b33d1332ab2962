// The beep kinds as the desktop's sounds: the event sounds of its sound theme (the freedesktop
// theme where the desktop names none), played through the sound theme player. The one place
// that talks to it.

#include "desktop_sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <string>

namespace platform::detail {
namespace {

// The player's library, loaded at the first beep rather than with the program: it and the
// sound codecs it brings cost every start-up the loader's time for a sound most runs never
// play.
struct Player {
  decltype(&ca_context_create) create = nullptr;
  decltype(&ca_context_destroy) destroy = nullptr;
  decltype(&ca_context_play) play = nullptr;
};

// Null members when the library or one of its routines is not there (then never tried again).
const Player& player() {
  static const Player loaded = [] {
    Player p;
    void* library = ::dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return p;
    p.create = reinterpret_cast<decltype(&ca_context_create)>(::dlsym(library, "ca_context_create"));
    p.destroy = reinterpret_cast<decltype(&ca_context_destroy)>(::dlsym(library, "ca_context_destroy"));
    p.play = reinterpret_cast<decltype(&ca_context_play)>(::dlsym(library, "ca_context_play"));
    if (p.create == nullptr || p.destroy == nullptr || p.play == nullptr) p = Player{};
    return p;
  }();
  return loaded;
}

// One context for the program: made at the first beep, kept for the next ones.
class SoundContext {
 public:
  SoundContext() = default;
  SoundContext(const SoundContext&) = delete;
  SoundContext& operator=(const SoundContext&) = delete;
  ~SoundContext() {
    if (context_ != nullptr) player().destroy(context_);
  }
  // Null when no context can be made (then never tried again).
  ca_context* get() {
    if (context_ == nullptr && !failed_) {
      failed_ = player().create == nullptr || player().create(&context_) != CA_SUCCESS || context_ == nullptr;
    }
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
  return player().play(context, 0, CA_PROP_EVENT_ID, id.c_str(), nullptr) == CA_SUCCESS;
}

}  // namespace platform::detail

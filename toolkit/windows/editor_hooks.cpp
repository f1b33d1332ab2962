// The editor layer's entries, as the window layer calls them (see editor_hooks.h).

#include "windows/editor_hooks.h"

#include "state.h"

namespace windows {

EditorHooks& editor_hooks() { return detail::layer_state().links_above.editor; }

void EditorBuffersFree(int window) {
  if (editor_hooks().buffers_free != nullptr) editor_hooks().buffers_free(window);
}

}  // namespace windows

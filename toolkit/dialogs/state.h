#pragma once
// The dialog layer's writable globals, gathered in one constant-initialised struct. Internal to
// toolkit/dialogs; other folders reach it only through the routines.

#include <array>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/numeric.h"
#include "dialogs/pictures.h"
#include "platform/window_system.h"
#include "windows/window_table.h"

namespace dialogs::detail {

// CombinedDialogRecord: the window record of a window combined with a dialog.
struct CombinedDialogRecord {
  int kind = windows::window_kind::combined;
  platform::Handle dialog = platform::Handle::none;
  int window = -1;
  int dialogId = 0;
  int minFrameWidth = 0;
  int minFrameHeight = 0;
};

struct DialogsState {
  DialogState dialogs;
  NumericValidationState numeric;
  ButtonFieldState buttons;
  std::array<CombinedDialogRecord, windows::kWindowCount> combined{};
  std::vector<MemoryIcon> memory_icons;
  // What the modal state holds disabled: dialogs and frames, by handle.
  std::vector<platform::Handle> held_disabled;
  // Dialogs showing a snapshot while a modal window runs, with their freeze counts.
  struct FrozenDialog {
    platform::Handle dialog = platform::Handle::none;
    int count = 0;
  };
  std::vector<FrozenDialog> frozen_dialogs;
};

// Constant-initialised: no constructor runs before main.
DialogsState& state();

}  // namespace dialogs::detail

// Snapshots of the dialogs that show graphics, taken and given back by the modal freeze.

#include "dialogs/snapshots.h"

#include <algorithm>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "state.h"

namespace dialogs {

using platform::Handle;

// Returns 1 as soon as the dialog's own record, one of its children or the page on show in a tab
// control has drawing. Tab pages are checked by recursion, so nested tabs count too, while pages
// behind the current tab do not.
int DialogNeedsSnapshot(Handle dialog) {
  const DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) return 0;
  if (r->drawingSurface != 0) return 1;
  const std::vector<Handle> children = platform::dialog_children(dialog);
  for (const Handle child : children) {
    const FieldRecord* f = field_record(child);
    if (f != nullptr && f->drawingTarget != 0) return 1;
  }
  for (const Handle child : children) {
    if (platform::control_class(child) != platform::ControlClass::tab) continue;
    const int shown = platform::current_tab(child);
    // The index must name an existing tab before its parameter is read as a dialog id.
    if (shown < 0 || shown >= platform::tab_count(child)) continue;
    const Handle page = dialog_window_by_id(static_cast<int>(platform::tab_param(child, shown)));
    // A page that resolves to the dialog itself is skipped, or the call would recurse without end.
    if (page != Handle::none && page != dialog && DialogNeedsSnapshot(page) != 0) return 1;
  }
  return 0;
}

void dialogs_freeze() {
  auto& frozen = detail::state().frozen_dialogs;
  const DialogTableState& t = dialog_state().table;
  // Slots are numbered from 1, so the loop includes t.count.
  for (int slot = 1; slot <= t.count; ++slot) {
    const Handle dialog = t.slots[static_cast<std::size_t>(slot)];
    if (!platform::is_really_visible(dialog) || DialogNeedsSnapshot(dialog) == 0) continue;
    const auto it = std::find_if(frozen.begin(), frozen.end(), [&](const auto& f) { return f.dialog == dialog; });
    if (it != frozen.end()) {
      // Nested freezes share one snapshot and only raise the count: after two freezes, the first
      // thaw lowers it from 2 to 1 and the second releases the view.
      ++it->count;
    } else if (platform::freeze_view(dialog)) {
      // An entry is added only if the freeze succeeded, so a failed one is never thawed.
      frozen.push_back({dialog, 1});
    }
  }
}

bool dialogs_thaw() {
  auto& frozen = detail::state().frozen_dialogs;
  for (auto& f : frozen) {
    if (--f.count > 0) continue;
    platform::thaw_view(f.dialog);
  }
  // A dialog unloaded meanwhile took its snapshot with it.
  std::erase_if(frozen, [](const auto& f) { return f.count <= 0 || !platform::is_dialog(f.dialog); });
  // True means at least one dialog is still held by an outer freeze.
  return !frozen.empty();
}

}  // namespace dialogs

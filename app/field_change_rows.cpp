#include "field_change_rows.h"

#include "dispatch/event_dispatch.h"
#include "recent_files.h"

namespace app {

void UPDATEINPUTINFO(const windows::ToolkitEvent& event) {
  if (event.value2 == kStartupList) UPDATERECENTFILESTOSTARTUPDIALOG();
}

void register_field_change_rows() { dispatch::register_field_change(UPDATEINPUTINFO); }

}  // namespace app

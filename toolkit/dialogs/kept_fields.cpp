// Fields kept and put back as they stood: the way back of a choice that preset them.

#include "dialogs/kept_fields.h"

#include "dialogs/buttons.h"
#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"

namespace dialogs {

KeptField keep_field(int field) {
  KeptField kept;
  kept.field = field;
  const platform::Handle f = field_window(field);
  const FieldRecord* r = field_record(f);
  if (f == platform::Handle::none || r == nullptr) return kept;
  kept.found = true;
  if (platform::control_class(f) == platform::ControlClass::button) {
    kept.button = true;
    kept.check = CheckFieldGet(f);
    return kept;
  }
  kept.text = platform::text(f);
  kept.modified = platform::modified(f);
  kept.value = r->value;
  kept.hasValue = r->hasValue;
  kept.putText = r->putText;
  kept.putValue = r->putValue;
  kept.hasPut = r->hasPut;
  kept.displayFormat = r->displayFormat;
  return kept;
}

void put_back_field(const KeptField& kept) {
  if (!kept.found) return;
  const platform::Handle f = field_window(kept.field);
  FieldRecord* r = field_record(f);
  if (f == platform::Handle::none || r == nullptr) return;
  if (kept.button) {
    // A radio button ticked ticks its group's; one not ticked is left to the one that is.
    if (!is_radio_button(f)) CheckFieldSet(f, kept.check);
    else if (kept.check == 1) RadioGroupCheck(f);
    return;
  }
  const int report_every = r->reportEveryChange;
  r->reportEveryChange = 0;
  platform::set_text(f, kept.text);
  if (platform::is_edit_class(platform::control_class(f))) platform::set_modified(f, kept.modified);
  r->value = kept.value;
  r->hasValue = kept.hasValue;
  r->putText = kept.putText;
  r->putValue = kept.putValue;
  r->hasPut = kept.hasPut;
  r->displayFormat = kept.displayFormat;
  platform::repaint(f);
  r->reportEveryChange = report_every;
}

}  // namespace dialogs

#pragma once
// Whether a toolkit dialog shows its texts whole: every label it shows and every item of its
// combo boxes fits the room its field gives it, measured in the field's own font (a symbol in
// the Symbol face as well as a label in the dialog font), as the shown widget lays it out.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "resources/application.h"
#include "services/resource_parse.h"

namespace labels_fit {

// Dialog `number` as the embedded resource file whose name ends in `file` writes it (a form laid
// out); an empty template of number 0 when it is not there.
inline services::DialogTemplate dialog_form(std::string_view file, int number) {
  resources::register_application();
  for (const services::EmbeddedResourceFile* f : services::embedded_resources()) {
    if (!f->file.ends_with(file)) continue;
    for (const services::DialogTemplate& d : services::parse_resources(f->text, f->file).dialogs)
      if (d.number == number) return d;
  }
  return {};
}

// Checks the shown labels with an id and the combo boxes of dialog `number` as it stands; the
// count of texts checked.
inline int expect_texts_fit(const services::DialogTemplate& form, const std::string& when) {
  const platform::Handle dialog = dialogs::dialog_window_by_id(form.number);
  int checked = 0;
  for (const services::DialogControl& control : form.controls) {
    const bool label = control.control_class == services::ControlClass::Static;
    if ((!label && control.control_class != services::ControlClass::ComboBox) || control.id <= 0) continue;
    if (!platform::is_shown(dialogs::dialog_field(dialog, control.id))) continue;
    for (const platform::testing::ShownText& t : platform::testing::shown_texts(form.number, control.id)) {
      ++checked;
      EXPECT_LE(t.width, t.room) << when << ", dialog " << form.number << " field " << control.id << ": \"" << t.text
                                 << "\"";
    }
  }
  return checked;
}

}  // namespace labels_fit

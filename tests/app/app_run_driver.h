#pragma once
// The "Analyze" command's tests: the toolkit started with the program's resources and its main
// window open on the offscreen platform, a project file opened and run through the command, and
// the state of the command's progress dialog.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "analysis_run_driver.h"
#include "analyze_command.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "model/project_model.h"
#include "platform/dialog_widgets.h"
#include "run_test_support.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace run_support {

// Registers the program's resources, starts the application on the offscreen platform, then
// the toolkit, and opens the main window as the program does. Once per process; it opens the
// main window again if a test closed it.
void ensure_run_toolkit();

// Opens `file` into the project and runs it through the "Analyze" command. Starts the toolkit
// first if need be.
DriveResult open_and_run_command(model::ProjectModel& project, const std::string& file,
                                 const settlement_run::RunSettings& settings = {});

}  // namespace run_support

namespace run_test {

// The text field of the "Analyze" dialog: its text (trailing blanks dropped) and colour.
inline std::string analyze_text() {
  dialogs::WDialogSelect(app::kAnalyzeDialog);
  services::FixedText<settlement::kSummaryTextLength> text = services::FixedText<settlement::kSummaryTextLength>::blank();
  dialogs::WDialogGetString(app::kAnalyzeText, text);
  return std::string(text.trimmed());
}
inline int analyze_colour() {
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
  const dialogs::FieldRecord* record = dialogs::field_record(dialogs::dialog_field(dialog, app::kAnalyzeText));
  return record == nullptr ? -2 : record->textColour;
}

// The progress bar of the "Analyze" dialog: its range and position.
struct BarState {
  int minimum = -1, maximum = -1, position = -1;
  bool operator==(const BarState&) const = default;
};
inline BarState analyze_bar() {
  BarState bar;
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAnalyzeDialog);
  const platform::Handle field = dialogs::dialog_field(dialog, app::kAnalyzeProgress);
  if (field == platform::Handle::none) return bar;
  platform::range(field, bar.minimum, bar.maximum);
  bar.position = platform::position(field);
  return bar;
}

// Checks that the dialog shows the message, in its colour.
inline void expect_dialog_shows(const settlement::SummaryMessage& message, const char* what) {
  EXPECT_EQ(without_cr(analyze_text()), without_cr(message.text.trimmed())) << what;
  EXPECT_EQ(analyze_colour(), message.colour) << what;
}

}  // namespace run_test

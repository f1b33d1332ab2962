#pragma once
// Printers of the test facility's printer list, shared by the printing tests.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/printer.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"

namespace test_printers {

inline platform::PaperInfo letter() { return {"Letter", 1, 2159, 2794}; }
inline platform::PaperInfo a4() { return {"A4", 9, 2100, 2970}; }

// Recording unless said otherwise, 600 dpi, Letter selected of Letter and A4.
inline platform::PrinterInfo test_printer(std::string name, bool recording = true, int colours = 256) {
  platform::PrinterInfo p;
  p.name = std::move(name);
  p.recording = recording;
  p.colours = colours;
  p.dpi = 600;
  p.paper = 1;
  p.papers = {letter(), a4()};
  return p;
}

// The "Recorder" of the application's print tests: recording, 600 dpi, A4 only.
inline platform::PrinterInfo a4_recorder() {
  platform::PrinterInfo p;
  p.name = "Recorder";
  p.recording = true;
  p.dpi = 600;
  p.papers = {a4()};
  p.paper = 9;
  return p;
}

// The next Page Setup shown is answered with its Printer... button, the print dialog with
// `answer` (a printer chosen, or the PDF output with a file named), then Page Setup's OK.
inline void page_setup_through_print_dialog(platform::testing::PrintSetupAnswer answer) {
  namespace pt = platform::testing;
  constexpr int kPageSetup = 32010, kPrinterButton = 1504;
  pt::respond_to_print_setup([answer](const platform::PrintSetup&) {
    pt::inject(kPageSetup, pt::click(1));  // taken once the print dialog has closed
    return answer;
  });
  pt::answer_toolkit_dialog(kPageSetup, {pt::click(kPrinterButton)});
}
inline platform::testing::PrintSetupAnswer output_file_named(std::string file) {
  platform::testing::PrintSetupAnswer a;
  a.output_file = std::move(file);
  return a;
}
inline platform::testing::PrintSetupAnswer printer_chosen(std::string printer) {
  platform::testing::PrintSetupAnswer a;
  a.printer = std::move(printer);
  return a;
}

// The PDF file printer's save dialog of the next job, answered with Save on the name it shows,
// and its overwrite question answered by `replace`; a refusal leaves the dialog up, and it is
// then cancelled. What the dialog showed and the questions' texts are kept in the result; at
// each question `at_question` runs first (a test looks at the file still unreplaced there).
struct SaveAsked {
  std::vector<platform::testing::FileDialogSeen> dialogs;
  std::vector<std::string> questions;
};
template <class AtQuestion>
std::shared_ptr<SaveAsked> save_with_the_name_shown(bool replace, AtQuestion at_question) {
  namespace pt = platform::testing;
  auto asked = std::make_shared<SaveAsked>();
  pt::respond_to_file_dialog([asked](const pt::FileDialogSeen& seen) {
    asked->dialogs.push_back(seen);
    return pt::FileDialogAnswer{};
  });
  pt::respond_to_message_box([asked, replace, at_question](const pt::MessageBoxSeen& box) {
    asked->questions.push_back(box.text);
    at_question();
    return replace ? platform::box_answer::yes : platform::box_answer::no;
  });
  if (!replace) pt::cancel_file_dialog();
  return asked;
}

// The folder and name a save dialog started from, as the file's own.
inline bool started_from(const platform::testing::FileDialogSeen& seen, const std::string& file) {
  const std::filesystem::path path(file);
  return seen.name == path.filename().string() &&
         std::filesystem::weakly_canonical(seen.folder) == std::filesystem::weakly_canonical(path.parent_path());
}

}  // namespace test_printers

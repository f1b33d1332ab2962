#pragma once
// Printing an editor's text: two print set-ups kept for the run (0 for printing from program
// code, without a dialog; 1 for the Print commands, which show the page set-up every time),
// their values by code in points, and the page-by-page print of a range with header and footer.

#include <string_view>

#include "editor/window.h"
#include "hardcopy/page_setup.h"
#include "services/fixed_text.h"

namespace editor {

struct EditorPrintSetup {
  // Printer, paper, orientation, copies, units, paper size and margins.
  hardcopy::PageSetupRecord record;
  // The printer's unprintable margins as the last print found them, in the record's units.
  int minLeft = 0, minTop = 0, minRight = 0, minBottom = 0;
  int outputFile = 0;
  int headerMode = 0;
  int footerMode = 0;
};
// Set-up 0 or 1 (any other number: 0).
[[nodiscard]] EditorPrintSetup& editor_print_setup(int setup);

// Does nothing after its first run: both set-ups take the default printer.
void EditorPrintSetupInit();
// units: -1 the locale's measurement, 0-1 inches, 2 and above millimetres. result 1 accepted,
// 2 cancelled.
void EditorPrintSetupDialog(int units, int setup, int& result);
// Values by code, in points where they are lengths; unknown codes read and write nothing.
void EditorPrintSetupGet(int code, int& result, int setup);
void EditorPrintSetupSet(int code, int value, int setup);
// The printer of set-up code - 7 (codes 7 and 8), blank-padded.
void EditorPrintDeviceName(int code, services::TextRef text);
// 1 printed, 0 not. rangeFlag 0 the whole text; 1 the selection (set-up 1) or the control
// positions start..end (set-up 0).
[[nodiscard]] int EditorPrint(platform::Handle frame, EditorWindowRecord& record, int rangeFlag, int setup,
                              int start, int end, std::string_view outputFile, std::string_view documentName);
// External positions from..to (to exclusive) of the current editor with set-up 0; the whole text
// when from is negative or not below to. status 0 printed, 1 not, 1028 no editor.
void EditorPrintRange(int from, int to, int& status, std::string_view outputFile, std::string_view documentName);

// The run's set-ups back to before their first use (tests).
void editor_print_reset();

}  // namespace editor

#pragma once
// Test facility for printing: a printer list in place of the desktop's, recording printers
// that log every call of a job (nothing is printed), and responders for the print set-up and
// page set-up dialogs (each answers one opening; a dialog that opens without one is a fault
// of the test and is cancelled).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace platform::testing {

// The printers printers() lists, the default first; an empty list means the desktop has
// none (the PDF file printer stands in). restore_printers goes back to the desktop's.
void set_printers(std::vector<PrinterInfo> list);
void restore_printers();
// Makes the recording printer of that name fail its jobs: at begin print_begin returns none
// (EIO) and logs nothing, at end print_end returns false and logs no "end". none mends it;
// restore_printers mends every printer.
enum class PrintFailure { none, begin, end };
void fail_printer_at(std::string_view printer, PrintFailure at);
// What the recording printers did, one line per call: "begin <printer> landscape copies
// paper file=<name> title=<title>" (followed, when the job carries printer settings, by
// "settings source duplex colour collate held source duplex colour collate dpi fullpage copies
// landscape paper title=<name>": the job's, then what a printer of the desktop writing PDF
// reports once given the job as a queue is; bin number, 1-3, 1-2 and 0-1, or -1 where the
// printer keeps its own; 1 for a full page and for landscape), "page",
// "pen colour width cap join dashes", "brush c",
// "clip x y w h", "noclip", "line x1 y1 x2 y2", "polyline n x y ...", "polygon n x y ...",
// "rect x y w h", "ellipse cx cy rx ry filled", "arc cx cy r vscale start sweep kind filled",
// "text x y angle align colour background family height width bold italic|<bytes>",
// "image x y w h iw ih", "end". Numbers with at most two decimals.
std::vector<std::string>& printer_log();

struct PrintSetupAnswer {
  bool cancel = false;
  std::string printer;  // empty: keep
  int landscape = -1;   // -1 keep
  int copies = 0;       // 0 keep
  int paper = 0;        // 0 keep
  std::optional<PrinterFields> fields;  // absent: keep
  // Not empty: the PDF output chosen with this name in its "Output file" field. A printer
  // named above (and no file) clears the file kept.
  std::string output_file;
};
// Why: a test answers the print set-up dialog in place of a user.
void respond_to_print_setup(std::function<PrintSetupAnswer(const PrintSetup&)> responder);
struct PageSetupAnswer {
  bool cancel = false;
  PageSetup values;  // taken whole on OK
};
// Why: a test answers the page set-up dialog in place of a user.
void respond_to_page_setup(std::function<PageSetupAnswer(const PageSetup&)> responder);
// The owner the last page set-up dialog was opened with.
Handle page_setup_owner_seen();

}  // namespace platform::testing

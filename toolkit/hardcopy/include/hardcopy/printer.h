#pragma once
// The printer: the one record every use of it goes through (its name and what the last page
// set-up chose), the page query and the job a document prints on, and the printer driver.

#include <string>

#include "platform/printer.h"
#include "services/fixed_text.h"

namespace hardcopy {

struct PrinterSelectionState {
  services::FixedText<260> name = services::FixedText<260>::blank();
  int name_known = 0;
  int setup_valid = 0;
  int unit_flag = 4;  // 4 thousandths of an inch, 8 hundredths of a millimetre
  int paper_width = 0, paper_height = 0;
  // The saved printer fields: paper number, orientation, copies and the printer's other
  // settings (the paper source among them), which a document on the printer starts with.
  int paper = 0;
  int orientation = 0;
  int copies = 1;
  platform::PrinterFields fields;
  std::string output_file;  // the set-up's PDF output file until its job begins (empty: none)
};
PrinterSelectionState& printer_selection();

struct PrinterPage {
  int width = 0, height = 0;  // points, short side first
  int colours = 0;
  int error = 0;  // 0, or the system error code (ENOENT: no printer)
};
// mode 1 looks the default printer up again (and drops the stored set-up).
void PrinterPageQuery(int mode, PrinterPage& page);
// What a document on the printer of the selection starts with: orientation, copies, the
// stored set-up's paper and output file, and the window that prints; false when the printer
// is gone.
[[nodiscard]] bool PrinterDcCreate(int landscape, int copies, platform::PrintJobSpec& spec);

// The printer driver (device 10).
void PrinterDriver(int& operation);
// The job of the open document (none when no document is open).
platform::PrintJob printer_job();
// The driver's state back to no document (tests; ends an open job first).
void printer_driver_reset();

// Sends an operation to the selected device's driver (the device switch).
void driver_operation(int operation);

}  // namespace hardcopy

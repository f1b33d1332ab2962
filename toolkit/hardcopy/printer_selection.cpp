// The printer's record, its page query and the start of a job on it.

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "state.h"
#include "windows/message_boxes.h"

namespace hardcopy {

PrinterSelectionState& printer_selection() { return detail::layer_state().printer_selection; }

void PrinterPageQuery(int mode, PrinterPage& page) {
  PrinterSelectionState& s = printer_selection();
  page = PrinterPage{};
  if (mode == 1 || s.name_known == 0) {
    const std::vector<platform::PrinterInfo> list = platform::printers();
    s.name.assign(list.front().name);
    s.name_known = 1;
    s.setup_valid = 0;
  }
  platform::PrinterInfo printer;
  if (!platform::printer_find(s.name.trimmed(), printer)) {
    page.error = ENOENT;
    return;
  }
  double w = 0.0;
  double h = 0.0;
  if (s.setup_valid != 0) {
    const double u = s.unit_flag == 4 ? 1000.0 : 2540.0;
    w = 72.0 * s.paper_width / u + 0.5;
    h = 72.0 * s.paper_height / u + 0.5;
  } else {
    platform::PaperInfo paper;
    if (platform::printer_paper(printer, printer.paper, paper)) {
      w = 72.0 * paper.width_tenth_mm / 254.0 + 0.5;
      h = 72.0 * paper.height_tenth_mm / 254.0 + 0.5;
    }
  }
  page.width = static_cast<int>(std::min(w, h));
  page.height = static_cast<int>(std::max(w, h));
  page.colours = printer.colours;
}

bool PrinterDcCreate(int landscape, int copies, platform::PrintJobSpec& spec) {
  PrinterSelectionState& s = printer_selection();
  // The PDF file named in the page set-up's print dialog serves the job that set-up's OK
  // starts, this one, and no later one: it leaves the kept set-up here, whether or not the job
  // starts, so that the next PDF job asks for its file again, with its overwrite question.
  std::string named = std::exchange(s.output_file, {});
  printer_setup().saved.output_file.clear();
  platform::PrinterInfo printer;
  if (!platform::printer_find(s.name.trimmed(), printer)) return false;
  spec.printer = printer.name;
  spec.landscape = landscape != 0;
  spec.copies = std::max(copies, 1);
  spec.paper = s.setup_valid != 0 ? s.paper : 0;
  if (s.setup_valid != 0) {
    spec.fields = s.fields;
    spec.output_file = std::move(named);
  }
  // The PDF printer's file dialog belongs to the printing window, as the program's dialogs do.
  spec.owner = windows::DialogOwnerWindow();
  return true;
}

}  // namespace hardcopy

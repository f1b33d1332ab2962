#pragma once
// Page set-up of the printer: the one set-up record kept for the run, the set-up run on any
// record (the toolkit's Page Setup dialog when its template is there, else the platform's
// page set-up dialog), the print set-up dialog, the printer's papers and margins, and the
// hardcopy options dialog's printer branch.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "services/fixed_text.h"

namespace hardcopy {

// A page set-up: the printer with its paper and source, orientation (0 portrait, 1
// landscape), copies, and the paper size and margins in the record's units (unit flag 4
// thousandths of an inch, 8 hundredths of a millimetre).
struct PageSetupRecord {
  std::string printer;
  int paper = 0;
  int source = -1;  // no bins
  int orientation = 0;
  int copies = 1;
  platform::PrinterFields fields;  // the printer's other settings (its source is the one above)
  int unit_flag = 4;
  int paper_x = 0, paper_y = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  // The file the print dialog's PDF output named: the job the set-up's OK starts writes it
  // without asking again, and takes it out of the kept record; empty once a printer is chosen.
  std::string output_file;
  // The window the Page Setup dialog belongs to; none: the usual dialog owner.
  platform::Handle owner = platform::Handle::none;
};

struct PrinterSetupState {
  PageSetupRecord saved;  // the last successful set-up
  int last_unit_flag = 0;
  int initialised = 0;
  PageSetupRecord* current = nullptr;  // the record the Page Setup dialog edits
};
PrinterSetupState& printer_setup();

// Whether the Page Setup dialog's template counts as there (tests hide it).
bool& page_setup_template_hidden();

// The printer's page set-up for the options dialogs: margins and paper in device units of
// units (0-1 thousandths of an inch, 2-3 hundredths of a millimetre). On answer 2 only the
// answer is written.
void PrinterPageSetup(int& left, int& top, int& right, int& bottom, int& paper_width,
                      int& paper_height, int& orientation, int& copies, int units, int& colours,
                      int& answer);
// Runs page set-up on a record; true on OK (the record then holds the new values).
[[nodiscard]] bool PageSetupRun(PageSetupRecord& record);
// The print set-up dialog: orientation and copies in and out; the printer's name on OK.
void PrintDialog(int& orientation, int& copies, int& answer, services::TextRef device_name);

// Queries on the current record's printer (meaningful while the Page Setup dialog runs).
void PrinterPaperGet(int& paper, int& source);
void PrinterMinimumMargins(int unit_code, int& left, int& top, int& right, int& bottom);
void PrinterPaperDimensions(int index, int count, int& width, int& height);  // tenths of mm
struct PrinterLists {
  std::vector<std::string> paper_names;
  std::vector<int> paper_numbers;
  std::vector<std::string> bin_names;
  std::vector<int> bin_numbers;
};
PrinterLists PrinterCapabilities();
void PrinterPaperSet(int paper, int source);

// The Page Setup dialog (template 32010). Lengths in device units of units (0 thousandths of
// an inch, 2 hundredths of a millimetre). answer 1 OK, 2 Cancel, -1 not loadable.
void PageSetupDialog(int& paper_width, int& paper_height, int& left, int& top, int& right,
                     int& bottom, int& orientation, int& copies, int units, int& answer,
                     std::string_view printer_name);

// The scale state of the Page Setup dialog's sheet (display units): the printable area's
// centre, its aspect and half extent along the limiting side; mode -1 not scaling, 0 the
// width limits, 1 the height. percent: the percentage the dialog last showed or made the
// margins from; empty when the area has no extent or its centre lies on a minimum margin.
struct PageScale {
  double ratio = 0.0, centre_x = 0.0, centre_y = 0.0, half = 0.0;
  int mode = -1;
  std::optional<int> percent;
};
// width, height: the sheet in the current orientation; margins and minimums left, top,
// right, bottom.
PageScale page_scale_of(double width, double height, const double margins[4], const double minimums[4]);
// Margins left, top, right, bottom for a percentage, each at least its minimum.
void margins_from_scale(const PageScale& scale, int percent, double width, double height,
                        const double minimums[4], double margins[4]);

// The hardcopy options dialog: for the printer its page set-up. The answer (1 OK, 2 no
// set-up) is left as the modal answer.
void WHardcopyOptions(std::optional<int> units = std::nullopt,
                      std::optional<services::TextRef> file_name = std::nullopt,
                      std::optional<std::string_view> title = std::nullopt);
// The printer's colour count as the last page set-up found it.
int& printer_colours();

}  // namespace hardcopy

// Printing an editor's text page by page onto a print job: the control lays out what fits the
// text rectangle, the header and footer go around it.

#include "editor/print.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "hardcopy/header_footer.h"
#include "internal.h"
#include "platform/printer.h"
#include "platform/rich_text.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

// Keeps two print set-ups in one shared static state and runs print jobs from them: number 1 goes
// through the page set-up dialog, number 0 prints without asking. A set-up holds paper and margins
// in its own units; the get and set calls convert them to and from points, and EditorPrint turns
// them into twips for the header and footer and pixels for the control. EditorPrintSetupInit must
// have filled the state before a set-up is read. EditorPrintRange picks the characters and hands
// them to EditorPrint, which prints page after page.
constexpr int kUnitsInch = 4;    // thousandths of an inch
constexpr int kUnitsMetric = 8;  // hundredths of a millimetre

struct PrintState {
  std::array<EditorPrintSetup, 2> setups;
  bool initialised = false;
};
PrintState& state() {
  static PrintState s;
  return s;
}

int units_per_inch(const EditorPrintSetup& s) { return s.record.unit_flag == kUnitsInch ? 1000 : 2540; }

// A program's huge value stops at the end of the number range instead of wrapping.
int bounded(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int bounded(double value) {
  return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// With 72 points to an inch, 36 points give 500 units in inches and 1270 in metric. The product is
// taken in 64 bits because it can pass the int range.
int to_units(int points, const EditorPrintSetup& s) {
  return bounded(static_cast<std::int64_t>(points) * units_per_inch(s) / 72);
}
int to_points(int units, const EditorPrintSetup& s) {
  return static_cast<int>(static_cast<std::int64_t>(units) * 72 / units_per_inch(s));
}

// The paper of the record's printer in its units, as the printer lists it.
void paper_of(hardcopy::PageSetupRecord& r) {
  platform::PrinterInfo printer;
  platform::PaperInfo paper;
  if (!platform::printer_find(r.printer, printer) || !platform::printer_paper(printer, r.paper, paper)) return;
  r.paper = paper.number;
  const auto units = [&](int tenth_mm) {
    // A width of 2159 tenths of a millimetre gives 2159 * 10000 / 254 / 10 = 8500 here, and 21590
    // in metric units.
    return r.unit_flag == kUnitsInch ? static_cast<int>(static_cast<std::int64_t>(tenth_mm) * 10000 / 254 / 10)
                                     : tenth_mm * 10;
  };
  r.paper_x = units(paper.width_tenth_mm);
  r.paper_y = units(paper.height_tenth_mm);
  // The record holds the sheet as turned, so landscape swaps the listed sizes; set_orientation
  // relies on this when it swaps them again.
  if (r.orientation != 0) std::swap(r.paper_x, r.paper_y);
}

void set_orientation(EditorPrintSetup& s, int value) {
  if (value < 0 || value > 3) return;
  hardcopy::PageSetupRecord& r = s.record;
  const int wanted = value % 2;
  // Swapping only when the orientation changes keeps size and flag in step; asking for landscape
  // twice must not turn the sheet back.
  if (r.orientation != wanted) {
    std::swap(r.paper_x, r.paper_y);
    r.orientation = wanted;
  }
  if (value < 2) return;
  const int wide = r.right - r.left, tall = r.bottom - r.top;
  if ((value == 2 && wide > tall) || (value == 3 && wide < tall)) {
    r.right = r.left + tall;
    r.bottom = r.top + wide;
  }
}

void print_error(const EditorWindowRecord& r) {
  windows::WMessageBoxFor(detail::box_owner(r), 0, windows::box_icon::exclamation, 1, "Unable to print text",
                          "Print Error");
}

}  // namespace

// A number other than 1 gives the first set-up, so the index stays in range. Nothing is filled in
// here; callers run EditorPrintSetupInit first.
EditorPrintSetup& editor_print_setup(int setup) {
  return state().setups[setup == 1 ? 1U : 0U];
}

// Works once until editor_print_reset clears the flag, so later calls keep what a program or
// dialog has changed.
void EditorPrintSetupInit() {
  PrintState& st = state();
  if (st.initialised) return;
  const platform::PrinterInfo printer = platform::printers().front();
  int measure = 0;
  windows::OsInformationLookup(24, measure);
  for (EditorPrintSetup& s : st.setups) {
    s = EditorPrintSetup{};
    s.record.printer = printer.name;
    s.record.paper = printer.paper;
    // The unit has to be set before paper_of and units_per_inch, which both choose their scale by
    // it.
    s.record.unit_flag = measure == 1 ? kUnitsInch : kUnitsMetric;
    paper_of(s.record);
    // An inch all round, as the platform's page set-up starts.
    const int inch = units_per_inch(s);
    s.record.left = s.record.top = s.record.right = s.record.bottom = inch;
  }
  st.initialised = true;
}

void EditorPrintSetupDialog(int units, int setup, int& result) {
  EditorPrintSetupInit();
  EditorPrintSetup& s = editor_print_setup(setup);
  const int noted = s.record.unit_flag;
  int flag = kUnitsMetric;
  if (units == -1) {
    int measure = 0;
    windows::OsInformationLookup(24, measure);
    flag = measure == 1 ? kUnitsInch : kUnitsMetric;
  } else if (units == 0 || units == 1) {
    flag = kUnitsInch;
  }
  hardcopy::PageSetupRecord r = s.record;
  // The usual dialog owner: the set-up may still name the editor it last printed from.
  r.owner = Handle::none;
  r.unit_flag = flag;
  if (flag != noted) {
    // The page set-up service's own factor, truncated both ways.
    constexpr double kFactor = 2.54065;
    // Paper and margins are converted together, as they are subtracted from one another later. A
    // margin of 1000 becomes 2540, and 2540 goes back to 999.
    for (int* v : {&r.paper_x, &r.paper_y, &r.left, &r.top, &r.right, &r.bottom}) {
      *v = bounded(flag == kUnitsMetric ? *v * kFactor : *v / kFactor);
    }
    // Stored before the dialog runs, so the set-up stays in the new units even when the dialog is
    // cancelled.
    s.record = r;
  }
  if (!hardcopy::PageSetupRun(r)) {
    result = 2;
    return;
  }
  s.record = r;
  result = 1;
}

// Sizes come back in points. Text width is the paper less both margins: 8500 - 1000 - 1000 = 6500
// units, or 468 points. An unknown code leaves result as it was.
void EditorPrintSetupGet(int code, int& result, int setup) {
  EditorPrintSetupInit();
  const EditorPrintSetup& s = editor_print_setup(setup);
  const hardcopy::PageSetupRecord& r = s.record;
  switch (code) {
    case 1: result = to_points(r.paper_x - r.left - r.right, s); return;
    case 2: result = to_points(r.paper_y - r.top - r.bottom, s); return;
    case 3:
    case 34: result = to_points(r.left, s); return;
    case 4:
    case 35: result = to_points(r.top, s); return;
    case 36: result = to_points(r.right, s); return;
    case 37: result = to_points(r.bottom, s); return;
    case 5: result = r.orientation; return;
    case 33: result = 0; return;
    case 38: result = r.copies; return;
    case 41: result = s.outputFile; return;
    case 42: result = s.headerMode; return;
    case 43: result = s.footerMode; return;
    default: return;
  }
}

void EditorPrintSetupSet(int code, int value, int setup) {
  EditorPrintSetupInit();
  EditorPrintSetup& s = editor_print_setup(setup);
  hardcopy::PageSetupRecord& r = s.record;
  switch (code) {
    // The width is kept as a right margin: on 8500 paper with a left margin of 1000, 468 points
    // give 8500 - 1000 - 6500 = 1000. A left margin set afterwards therefore changes the width.
    // Subtracting in 64 bits lets bounded see the true value.
    case 1: r.right = bounded(std::int64_t{r.paper_x} - r.left - to_units(value, s)); return;
    case 2: r.bottom = bounded(std::int64_t{r.paper_y} - r.top - to_units(value, s)); return;
    case 3:
    case 34: r.left = to_units(value, s); return;
    case 4:
    case 35: r.top = to_units(value, s); return;
    case 36: r.right = to_units(value, s); return;
    case 37: r.bottom = to_units(value, s); return;
    case 5: set_orientation(s, value); return;
    case 38: r.copies = static_cast<std::int16_t>(value); return;
    case 41: s.outputFile = value; return;
    case 42:
      if (value >= 0 && value <= 3) s.headerMode = value;
      return;
    case 43:
      if (value >= 0 && value <= 3) s.footerMode = value;
      return;
    default: return;
  }
}

void EditorPrintDeviceName(int code, services::TextRef text) {
  // Asked before any print, the set-ups are made first so the names are there.
  EditorPrintSetupInit();
  if (code != 7 && code != 8) {
    text.fill_blank();
    return;
  }
  text.assign(editor_print_setup(code - 7).record.printer);
}

// Returns 1 when the job was printed and 0 otherwise. Set-up 1 shows the page set-up, can print
// the selection and reports failures in a box; set-up 0 stays silent and takes its range from
// start and end.
int EditorPrint(platform::Handle frame, EditorWindowRecord& record, int rangeFlag, int setup,
                int start, int end, std::string_view outputFile, std::string_view documentName) {
  EditorPrintSetupInit();
  setup = setup == 1 ? 1 : 0;
  EditorPrintSetup& s = editor_print_setup(setup);
  const auto not_printed = [&] {
    if (setup == 1 && windows::window_inside_parent(record.windowNumber)) windows::WindowFocusActivate(frame);
    return 0;
  };
  // Working on a copy leaves the kept record untouched when the page set-up is cancelled; set-up 0
  // goes straight on with the stored values.
  hardcopy::PageSetupRecord r = s.record;
  r.owner = frame;
  if (setup == 1 && !hardcopy::PageSetupRun(r)) return not_printed();
  s.record = r;

  platform::PrintJobSpec spec;
  spec.printer = r.printer;
  spec.landscape = r.orientation != 0;
  spec.copies = std::max(r.copies, 1);
  spec.paper = r.paper;
  spec.owner = frame;
  const std::string_view name = setup == 1 ? std::string_view(record.fileName) : documentName;
  spec.title = name.empty() ? std::string("Untitled") : std::string(name);
  // A file given here goes before the one the page set-up's print dialog named. That one serves
  // this job alone: it leaves the kept set-up here, whether or not the job starts, so that the
  // next PDF job asks for its file again, with its overwrite question.
  std::string named = std::exchange(s.record.output_file, {});
  spec.output_file = s.outputFile != 0 && !outputFile.empty() ? std::string(outputFile) : std::move(named);
  int error = 0;
  const platform::PrintJob job = platform::print_begin(spec, error);
  if (job == platform::PrintJob::none) {
    // A file dialog the user cancelled is no failure to report.
    if (setup == 1 && error != ECANCELED) print_error(record);
    return not_printed();
  }

  // The job paints the whole paper: there are no unprintable margins.
  s.minLeft = s.minTop = s.minRight = s.minBottom = 0;
  const int upi = units_per_inch(s);
  // Twips are 1440 to an inch: a right edge at 8500 - 1000 = 7500 units becomes 10800.
  const auto twips = [upi](int units) { return static_cast<int>(static_cast<std::int64_t>(units) * 1440 / upi); };
  hardcopy::TwipsRect text;
  text.left = twips(r.left - s.minLeft);
  text.top = twips(r.top - s.minTop);
  text.right = twips(r.paper_x - r.right - s.minRight);
  text.bottom = twips(r.paper_y - r.bottom - s.minBottom);
  const int dpi = platform::print_job_info(job).dpi;
  const auto pixels = [dpi](int t) { return static_cast<int>(static_cast<std::int64_t>(t) * dpi / 1440); };
  platform::Rect area;
  area.x = pixels(text.left);
  area.y = pixels(text.top);
  // The edges are converted first and then subtracted, so the right edge keeps its own pixel
  // position: at 600 dpi, 4500 - 600 = 3900.
  area.width = pixels(text.right) - area.x;
  area.height = pixels(text.bottom) - area.y;

  int from = 0, to = platform::rich_text_length(record.richEdit);
  if (rangeFlag == 1) {
    if (setup == 1) {
      platform::rich_text_selection(record.richEdit, from, to);
    } else {
      from = start;
      to = end;
    }
  }

  hardcopy::PageHeaderFooterInit(s.headerMode, s.footerMode, job);
  int page = 0;
  bool failed = false;
  // An empty or reversed range draws no page, but the control is still released and the job ended
  // below.
  while (from < to) {
    if (page > 0) platform::print_new_page(job);
    ++page;
    hardcopy::PageHeaderFooterDraw(s.headerMode, s.footerMode, job, text, page, record.fileName, outputFile,
                                   documentName);
    const int next = platform::rich_text_print_page(record.richEdit, job, area, from, to);
    // A page that takes no character would be printed again and again: the job fails instead.
    if (next <= from) {
      failed = true;
      break;
    }
    from = next;
  }
  // A failed page comes through here too, so the release and print_end run on either path.
  platform::rich_text_print_release(record.richEdit);
  if (!platform::print_end(job)) failed = true;
  if (failed) {
    if (setup == 1) print_error(record);
    return not_printed();
  }
  return 1;
}

// Prints from set-up 0, without dialogs. Status is 0 when printed, 1 when not, and kNotTextEditor
// when there is no current editor.
void EditorPrintRange(int from, int to, int& status, std::string_view outputFile, std::string_view documentName) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) {
    status = services::status::kNotTextEditor;
    return;
  }
  const platform::Handle frame = windows::window_slot(r->windowNumber).frame;
  int printed = 0;
  // A negative start or a range that does not ascend prints the whole text: 0 to 10 is a range, 10
  // to 10 is not.
  if (from >= 0 && from < to) {
    const detail::ControlLines lines(r->richEdit);
    // Raw positions go to the control unchanged; otherwise both ends are mapped through its lines,
    // because the print loop counts in the control's own positions.
    const bool raw = detail::raw_positions(*r);
    const int start = raw ? from : control_from_external(lines, from);
    const int end = raw ? to : control_from_external(lines, to);
    printed = EditorPrint(frame, *r, 1, 0, start, end, outputFile, documentName);
  } else {
    printed = EditorPrint(frame, *r, 0, 0, 0, 0, outputFile, documentName);
  }
  status = printed == 1 ? 0 : 1;
}

// Clearing the flag together with the set-ups makes the next EditorPrintSetupInit build them
// afresh.
void editor_print_reset() { state() = PrintState{}; }

}  // namespace editor

// Page set-up of the printer and the hardcopy options dialog's printer branch.

#include "hardcopy/page_setup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "dialogs/show.h"
#include "hardcopy/device_options.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "windows/message_boxes.h"
#include "state.h"

namespace hardcopy {
namespace {

constexpr int kPageSetupTemplate = 32010;

// Tenths of a millimetre in the record's units.
int record_units(int tenth_mm, int unit_flag) {
  return unit_flag == 4 ? static_cast<int>(static_cast<float>(tenth_mm) / 0.254f) : tenth_mm * 10;
}

void paper_size_of(PageSetupRecord& r) {
  platform::PrinterInfo printer;
  platform::PaperInfo paper;
  r.paper_x = 0;
  r.paper_y = 0;
  if (!platform::printer_find(r.printer, printer) || !platform::printer_paper(printer, r.paper, paper)) return;
  r.paper = paper.number;
  r.paper_x = record_units(paper.width_tenth_mm, r.unit_flag);
  r.paper_y = record_units(paper.height_tenth_mm, r.unit_flag);
}

// The default printer with its own paper: what a set-up starts from the first time.
PageSetupRecord default_record(int unit_flag) {
  PageSetupRecord r;
  const platform::PrinterInfo printer = platform::printers().front();
  r.printer = printer.name;
  r.paper = printer.paper;
  r.unit_flag = unit_flag;
  paper_size_of(r);
  return r;
}

bool current_printer(platform::PrinterInfo& printer) {
  const PageSetupRecord* r = printer_setup().current;
  return r != nullptr && platform::printer_find(r->printer, printer);
}

}  // namespace

PrinterSetupState& printer_setup() { return detail::layer_state().printer_setup; }

bool& page_setup_template_hidden() { return detail::layer_state().page_setup_template_hidden; }

int& printer_colours() { return detail::layer_state().printer_colours; }

void PrinterPageSetup(int& left, int& top, int& right, int& bottom, int& paper_width,
                      int& paper_height, int& orientation, int& copies, int units, int& colours,
                      int& answer) {
  PrinterSetupState& st = printer_setup();
  // A PDF file named for an earlier set-up whose job never began serves no other: this set-up
  // starts without one, and a cancelled one leaves none behind.
  st.saved.output_file.clear();
  printer_selection().output_file.clear();
  const int flag = units <= 1 ? 4 : 8;
  PageSetupRecord record = st.initialised != 0 && flag == st.last_unit_flag ? st.saved : default_record(flag);
  if (st.initialised != 0 && flag != st.last_unit_flag) {
    // The same printer in the new units.
    record.printer = st.saved.printer;
    record.paper = st.saved.paper;
    record.source = st.saved.source;
    record.fields = st.saved.fields;
    paper_size_of(record);
  }
  st.last_unit_flag = flag;
  record.orientation = orientation;
  record.copies = copies;
  if ((orientation == 0 && record.paper_x > record.paper_y) || (orientation != 0 && record.paper_x < record.paper_y)) {
    std::swap(record.paper_x, record.paper_y);
  }
  record.left = left;
  record.top = top;
  record.right = right;
  record.bottom = bottom;
  // The dialog edits a copy: only OK commits it, so a cancelled set-up changes nothing.
  PageSetupRecord edited = record;
  if (!PageSetupRun(edited)) {
    answer = 2;
    return;
  }
  st.saved = edited;
  st.initialised = 1;
  left = edited.left;
  top = edited.top;
  right = edited.right;
  bottom = edited.bottom;
  paper_width = edited.paper_x;
  paper_height = edited.paper_y;
  orientation = edited.orientation;
  copies = edited.copies;
  PrinterSelectionState& sel = printer_selection();
  sel.name.assign(edited.printer);
  sel.name_known = 1;
  sel.setup_valid = 1;
  sel.unit_flag = edited.unit_flag;
  sel.paper_width = edited.paper_x;
  sel.paper_height = edited.paper_y;
  sel.paper = edited.paper;
  sel.fields = edited.fields;
  sel.fields.source = edited.source;
  sel.output_file = edited.output_file;
  sel.orientation = edited.orientation;
  sel.copies = edited.copies;
  platform::PrinterInfo printer;
  if (platform::printer_find(edited.printer, printer)) colours = printer.colours;
  answer = 1;
}

bool PageSetupRun(PageSetupRecord& record) {
  if (!page_setup_template_hidden() && services::find_dialog_template(kPageSetupTemplate) != nullptr) {
    printer_setup().current = &record;
    int paper_x = record.paper_x, paper_y = record.paper_y;
    int left = record.left, top = record.top, right = record.right, bottom = record.bottom;
    int orientation = record.orientation, copies = record.copies;
    int answer = 2;
    PageSetupDialog(paper_x, paper_y, left, top, right, bottom, orientation, copies,
                    record.unit_flag == 4 ? 0 : 2, answer, record.printer);
    printer_setup().current = nullptr;
    if (answer != 1) return false;
    record.paper_x = paper_x;
    record.paper_y = paper_y;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.orientation = orientation;
    record.copies = copies;
    return true;
  }
  // The platform's page set-up dialog, in thousandths of an inch.
  const auto to_inch = [&](int v) { return record.unit_flag == 4 ? v : static_cast<int>(v / 2.54); };
  const auto from_inch = [&](int v) { return record.unit_flag == 4 ? v : static_cast<int>(v * 2.54); };
  platform::PageSetup ps;
  ps.printer = record.printer;
  ps.paper = record.paper;
  ps.landscape = record.orientation != 0;
  ps.left = to_inch(record.left);
  ps.top = to_inch(record.top);
  ps.right = to_inch(record.right);
  ps.bottom = to_inch(record.bottom);
  const platform::PageSetup shown = ps;
  if (!platform::page_setup_dialog(ps, record.owner)) return false;
  record.paper = ps.paper;
  record.orientation = ps.landscape ? 1 : 0;
  // Beyond the conversion's truncation both ways: a margin given back as it was shown keeps
  // the record's value, since the trip through thousandths of an inch would take a unit off a
  // millimetre margin at every OK.
  const auto back = [&](int& kept, int before, int after) {
    if (after != before) kept = from_inch(after);
  };
  back(record.left, shown.left, ps.left);
  back(record.top, shown.top, ps.top);
  back(record.right, shown.right, ps.right);
  back(record.bottom, shown.bottom, ps.bottom);
  paper_size_of(record);
  if (record.orientation != 0) std::swap(record.paper_x, record.paper_y);
  return true;
}

void PrintDialog(int& orientation, int& copies, int& answer, services::TextRef device_name) {
  PageSetupRecord* r = printer_setup().current;
  platform::PrintSetup s;
  s.printer = r != nullptr ? r->printer : platform::printers().front().name;
  s.landscape = orientation != 0;
  s.copies = copies;
  if (r != nullptr) {
    s.paper = r->paper;
    s.fields = r->fields;
    s.fields.source = r->source;
    s.output_file = r->output_file;
  }
  const platform::PrintSetup shown = s;
  if (!platform::print_setup_dialog(s, platform::Handle::none)) {
    answer = 2;
    return;
  }
  if (r != nullptr) {
    if (s.printer != r->printer) {
      // Another printer: its own paper, no bin, unless chosen in the dialog.
      platform::PrinterInfo printer;
      r->printer = s.printer;
      r->source = -1;
      if (platform::printer_find(s.printer, printer)) r->paper = printer.paper;
    }
    // The paper, source, two-sided printing, colour and collation chosen there go with the
    // record to the printer's document.
    if (s.paper != shown.paper && s.paper > 0) r->paper = s.paper;
    if (s.fields != shown.fields) {
      r->fields = s.fields;
      r->source = s.fields.source;
    }
    // The PDF output's file, or none when a printer was chosen: the record's job writes it
    // rather than asking for a file a second time.
    r->output_file = s.output_file;
  }
  orientation = s.landscape ? 1 : 0;
  copies = s.copies;
  device_name.assign(s.printer);
  answer = 1;
}

void PrinterPaperGet(int& paper, int& source) {
  const PageSetupRecord* r = printer_setup().current;
  paper = r != nullptr ? r->paper : 0;
  source = r != nullptr ? r->source : -1;
}

void PrinterMinimumMargins(int unit_code, int& left, int& top, int& right, int& bottom) {
  platform::PrinterInfo printer;
  // The platform's printers print to the paper's edge; an unknown printer gets 0.2 inch or 5 mm.
  const int fallback = unit_code == 1 ? 200 : 500;
  const int m = current_printer(printer) ? 0 : fallback;
  left = top = right = bottom = m;
}

void PrinterPaperDimensions(int index, int count, int& width, int& height) {
  width = 0;
  height = 0;
  platform::PrinterInfo printer;
  if (!current_printer(printer) || index < 0 || index >= count ||
      index >= static_cast<int>(printer.papers.size())) {
    return;
  }
  width = printer.papers[static_cast<std::size_t>(index)].width_tenth_mm;
  height = printer.papers[static_cast<std::size_t>(index)].height_tenth_mm;
}

PrinterLists PrinterCapabilities() {
  PrinterLists lists;
  platform::PrinterInfo printer;
  if (!current_printer(printer)) return lists;
  for (const platform::PaperInfo& p : printer.papers) {
    lists.paper_names.push_back(p.name.substr(0, 64));
    lists.paper_numbers.push_back(p.number);
  }
  return lists;  // no bins on this platform
}

void PrinterPaperSet(int paper, int source) {
  PageSetupRecord* r = printer_setup().current;
  if (r == nullptr) return;
  r->paper = paper;
  // -1: no bin chosen from the list (this platform lists none), so the one the print dialog
  // chose stays.
  if (source >= 0) r->source = source;
}

void WHardcopyOptions(std::optional<int> units, std::optional<services::TextRef> file_name,
                      std::optional<std::string_view> title) {
  constexpr std::string_view kRoutine = "WHardcopyOptions";
  HardcopySettingsState& s = settings();
  // Every way out that shows no set-up answers 2, so that an earlier OK does not print.
  windows::ModalAnswer() = 2;
  if (s.selected_device == 0) {
    services::ErrorReport(services::status::kNoHardcopyDriver, kRoutine);
    return;
  }
  int status = 0;
  windows::ModalFreeze(1, -1, status);
  if (status != 0) services::ErrorReport(status, kRoutine);
  int code = units.has_value() ? std::abs(*units) : 99;
  if (code > 3) code = services::IOsInformation(24) == 1 ? 1 : 3;
  services::FixedText<260> working = services::FixedText<260>::blank();
  working.assign(file_name.has_value() ? file_name->view() : s.output_file.view());
  if (title.has_value()) s.once_name.assign(*title);
  else s.once_name.fill_blank();

  if (s.selected_device == 10) {
    if (image_print().printer_available == 0) {
      services::ErrorReport(services::status::kPrinterNotAvailable, kRoutine);
    } else {
      Options& o = plot_options();
      const float factor = code <= 1 ? 1000.0f / 72.0f : 2540.0f / 72.0f;
      int m[4];
      for (int i = 0; i < 4; ++i) m[i] = static_cast<int>(static_cast<float>(o[34 + i]) * factor);
      int paper_w = 0, paper_h = 0;
      int orientation = o[5];
      int copies = o[38];
      int colours = printer_colours();
      int answer = 2;
      PrinterPageSetup(m[0], m[1], m[2], m[3], paper_w, paper_h, orientation, copies, code, colours, answer);
      if (answer == 1) {
        for (int i = 0; i < 4; ++i) o[34 + i] = static_cast<int>(static_cast<float>(m[i]) / factor + 0.5f);
        o[5] = orientation;
        HardcopyPageLayout(o, s.page_width, s.page_height, 2, s.driver_flags);
        s.layout_mode = 2;
        o[38] = std::max(copies, 1);
        const int before = printer_colours();
        if (before > 2 && colours <= 2) IGrHardcopySet(7, 1);
        if (before <= 2 && colours > 2) IGrHardcopySet(7, 0);
        printer_colours() = colours;
        const int w = static_cast<int>(static_cast<float>(paper_w) / factor + 0.5f);
        const int h = static_cast<int>(static_cast<float>(paper_h) / factor + 0.5f);
        s.page_width = std::min(w, h);
        s.page_height = std::max(w, h);
        image_print().printer_page_width = s.page_width;
        image_print().printer_page_height = s.page_height;
        windows::ModalAnswer() = 1;
      }
    }
  }
  const int restrict_flag = units.has_value() && *units < 0 ? 1 : 0;
  const int device = s.selected_device;
  if (device == 2 && plot_options()[22] != 0) EpsOptionsDialog(code, working.ref(), plot_options());
  if (device == 2 && plot_options()[22] == 0) PostScriptSetUp(plot_options(), 1, working, code, 1, kRoutine);
  if (device == 1 || device == 4 || device == 12) {
    PlotterPrinterPageSetupDialog(code, working.ref(), device, plot_options(), 0, restrict_flag);
  }
  if (device == 3 || device == 6 || device == 8 || device == 9 || device == 11) {
    DeviceOptionsDialog(code, working.ref(), 32000 + device, dialogs::show_mode::semi_modeless, restrict_flag);
  }
  // Devices without a set-up: none shown, answer 2.
  if (windows::ModalAnswer() == 1) {
    if (file_name.has_value()) file_name->assign(working.trimmed());
    else s.output_file = working;
  }
  windows::ModalFreeze(0, -1, status);
}

}  // namespace hardcopy

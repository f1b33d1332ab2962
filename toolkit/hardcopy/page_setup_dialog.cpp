// The toolkit's Page Setup dialog (template 32010).

#include <algorithm>
#include <string>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "graphics/bitmaps.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/page_setup_fields.h"
#include "page_setup_ids.h"
#include "hardcopy/settings.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace hardcopy {
namespace {

using namespace page_setup_ids;

constexpr int kDialog = 32010;
constexpr int kCentre = 1505, kPrinter = 1504;
constexpr int kMarginsGroup = 1607, kPrinterName = 1702, kCopies = 1038;

struct Run {
  bool inches = true;
  double scale_factor = 1000.0;  // device units per display unit
  double paper_w = 0.0, paper_h = 0.0;  // display units as listed
  double minimums[4] = {};              // left, top, right, bottom of the portrait sheet
  int orientation = 0;
  PageScale scale;
  PaperLists lists;
  int scale_on = 0;
  int size = 0;    // the Size selection last taken
  int source = 0;  // the Source selection last taken
  int bitmap = -1;  // the preview's memory bitmap
  int unit_code() const { return inches ? 1 : 3; }
  std::string_view format() const { return inches ? "(F8.2)" : "(F8.1)"; }
};

// Minimum margin of each field: the printer reports them for the portrait sheet.
void mapped_minimums(const Run& r, double out[4]) {
  static constexpr int kPortraitMap[4] = {0, 1, 2, 3};
  static constexpr int kLandscapeMap[4] = {3, 0, 1, 2};
  const int* map = r.orientation == 0 ? kPortraitMap : kLandscapeMap;
  for (int i = 0; i < 4; ++i) out[i] = r.minimums[map[i]];
}

void margins_put(const Run& r, const double m[4]) {
  for (int i = 0; i < 4; ++i) dialogs::WDialogPutReal(kMarginFields[i], static_cast<float>(m[i]), r.format());
}

void lower_ranges(const Run& r) {
  double mins[4];
  mapped_minimums(r, mins);
  for (int i = 0; i < 4; ++i) dialogs::WDialogRangeReal(kMarginFields[i], static_cast<float>(mins[i]));
}

int orientation_shown(int fallback) {
  int index = 0, id = 0;
  dialogs::WDialogGetRadioButton(kPortrait, index, id);
  return id == kPortrait || id == kLandscape ? id - kPortrait : fallback;
}

void scale_state(Run& r) { PageScaleState(r.paper_w, r.paper_h, r.minimums, r.scale); }

void preview(const Run& r) { PagePreviewDraw(r.bitmap, r.orientation, r.paper_w, r.paper_h); }

int size_selected(const Run& r) {
  int selected = 0;
  dialogs::WDialogGetMenu(kSize, selected);
  return selected >= 1 && selected <= static_cast<int>(r.lists.paper_names.size()) ? selected : 0;
}

int source_selected(const Run& r) {
  int selected = 0;
  if (!r.lists.bin_numbers.empty()) dialogs::WDialogGetMenu(kSource, selected);
  return selected >= 1 && selected <= static_cast<int>(r.lists.bin_numbers.size()) ? selected : 0;
}

// The paper number of the Size selection and the bin number of the Source selection (-1
// without bins).
int paper_of(const Run& r, int size) {
  return size != 0 ? r.lists.paper_numbers[static_cast<std::size_t>(size - 1)] : 0;
}
int bin_of(const Run& r, int source) {
  return source != 0 ? r.lists.bin_numbers[static_cast<std::size_t>(source - 1)] : -1;
}

void paper_lists(Run& r) {
  r.lists = PageSetupPaperLists();
  r.size = size_selected(r);
  r.source = source_selected(r);
}

// The selected paper's size in tenths of a millimetre; false when nothing is selected.
bool selected_dimensions(const Run& r, int& w, int& h) {
  w = h = 0;
  const int s = size_selected(r);
  if (s == 0) return false;
  PrinterPaperDimensions(r.lists.paper_positions[static_cast<std::size_t>(s - 1)],
                         static_cast<int>(r.lists.paper_names.size()), w, h);
  return true;
}

// The selected paper's size in display units.
void paper_of_selection(Run& r) {
  int w = 0, h = 0;
  if (!selected_dimensions(r, w, h)) return;
  r.paper_w = r.inches ? static_cast<int>(static_cast<float>(w) / 0.254f) / 1000.0 : w / 10.0;
  r.paper_h = r.inches ? static_cast<int>(static_cast<float>(h) / 0.254f) / 1000.0 : h / 10.0;
}

void minimums_read(Run& r) {
  int m[4];
  PrinterMinimumMargins(r.unit_code(), m[0], m[1], m[2], m[3]);
  for (int i = 0; i < 4; ++i) r.minimums[i] = m[i] / r.scale_factor;
}

// Follows what the user changed: the orientation (the margins turn with the sheet), the Scale
// check box, the paper size and source, which go to the printer's settings at once.
void sync(Run& r) {
  const int o = orientation_shown(r.orientation);
  if (o != r.orientation) {
    double m[4];
    MarginFieldsGet(m);
    MarginsTurn(m, o);
    r.orientation = o;
    lower_ranges(r);
    margins_put(r, m);
    if (r.scale.mode != -1) scale_state(r);
  }
  int on = 0;
  dialogs::WDialogGetCheckBox(kScaleBox, on);
  if (on != r.scale_on) {
    r.scale_on = on;
    scale_state(r);
  }
  const int s = size_selected(r), source = source_selected(r);
  if (s != r.size) {
    r.size = s;
    r.source = source;
    paper_of_selection(r);
    if (s != 0) PrinterPaperSet(paper_of(r, s), bin_of(r, source));
  } else if (source != r.source) {
    r.source = source;
    PrinterPaperSet(paper_of(r, s), bin_of(r, source));
  }
}

}  // namespace

void PageSetupDialog(int& paper_width, int& paper_height, int& left, int& top, int& right,
                     int& bottom, int& orientation, int& copies, int units, int& answer,
                     std::string_view printer_name) {
  HardcopySettingsState& hs = settings();
  const int previous = dialogs::dialog_state().CurrentDialogId;
  const int kept_error = services::ErrorQuery(1);
  // The dialog belongs to the window of the record it edits (an editor's frame), else to the
  // main window.
  const PageSetupRecord* edited = printer_setup().current;
  const platform::Handle owner = edited != nullptr ? edited->owner : platform::Handle::none;
  dialogs::dialog_load_for(kDialog, owner);
  if (const int failed = services::ErrorQuery(1); failed != 0) {
    services::ErrorNumberSet(kept_error);
    answer = -1;
    hs.once_name.fill_blank();
    return;
  }
  services::ErrorNumberSet(kept_error);
  if (!hs.once_name.is_blank()) dialogs::WDialogTitle(hs.once_name.trimmed());

  Run r;
  r.inches = units < 2;
  r.scale_factor = r.inches ? 1000.0 : 100.0;
  r.orientation = orientation == 0 ? 0 : 1;
  // The preview is drawn in a bitmap the size of its field.
  r.bitmap = PreviewBitmapCreate();
  paper_lists(r);
  dialogs::DialogPutUnitsLabel(kMarginsGroup, r.unit_code());
  dialogs::WDialogPutRadioButton(kPortrait + r.orientation);
  minimums_read(r);
  r.paper_w = paper_width / r.scale_factor;
  r.paper_h = paper_height / r.scale_factor;
  const double given[4] = {left / r.scale_factor, top / r.scale_factor, right / r.scale_factor,
                           bottom / r.scale_factor};
  lower_ranges(r);
  margins_put(r, given);
  for (const int f : kMarginFields) {
    dialogs::WDialogSpinnerStep(f, r.inches ? 0.1f : 1.0f, r.inches ? 0.5f : 5.0f);
  }
  dialogs::WDialogPutCheckBox(kScaleBox, 0);
  scale_state(r);
  dialogs::WDialogPutString(kPrinterName, printer_name.substr(0, 64));
  dialogs::WDialogPutInteger(kCopies, copies);

  // Placed on its owner too: an editor's frame is never the toolkit's active window, which
  // places a dialog that names no owner.
  const int owner_window = platform::is_live(owner) ? windows::WindowNumberOfHandle(owner) : -1;
  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless, owner_window);
  SetupDialogRun session;
  session.bitmap = r.bitmap;
  SetupDialogOpen(session);

  preview(r);
  answer = 2;
  for (;;) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    if (kind == windows::kind::close) break;
    if (kind == windows::kind::repaint) {
      preview(r);
      continue;
    }
    if (kind == windows::kind::push_button) {
      if (event.value1 == 2) break;
      sync(r);
      if (event.value1 == 1) {
        // A percentage typed and confirmed by OK, with no focus move out of its field to
        // report it, still sets the margins.
        MarginsFromScale(r.paper_w, r.paper_h, r.minimums, r.unit_code(), r.scale);
        PrinterPaperSet(paper_of(r, size_selected(r)), bin_of(r, source_selected(r)));
        int w = 0, h = 0;
        selected_dimensions(r, w, h);
        const int dw = r.inches ? static_cast<int>(static_cast<float>(w) / 0.254f) : w * 10;
        const int dh = r.inches ? static_cast<int>(static_cast<float>(h) / 0.254f) : h * 10;
        double m[4];
        MarginFieldsGet(m);
        const int o = orientation_shown(r.orientation);
        const int pw = o == 0 ? std::min(dw, dh) : std::max(dw, dh);
        const int ph = o == 0 ? std::max(dw, dh) : std::min(dw, dh);
        int dm[4];
        // Departs from the rule, which truncates display value x scale factor: the fields hold
        // the margins in single precision (25.4 mm reads back as 25.3999996), so truncation
        // would take a device unit off an untouched margin at every OK. The nearest device
        // unit keeps what the field shows.
        for (int i = 0; i < 4; ++i) dm[i] = NearestInteger(m[i] * r.scale_factor);
        paper_width = pw;
        paper_height = ph;
        left = dm[0];
        top = dm[1];
        right = dm[2];
        bottom = dm[3];
        orientation = o;
        if (pw < dm[0] + dm[2] || ph < dm[1] + dm[3]) {
          windows::WMessageBox(0, 3, 1, "The margins overlap. Enter a different margin size.", "Page Setup");
          continue;
        }
        int n = copies;
        dialogs::WDialogGetInteger(kCopies, n);
        copies = std::max(n, 1);
        answer = 1;
        break;
      }
      if (event.value1 == kPrinter) {
        int o = orientation_shown(r.orientation);
        int n = copies;
        dialogs::WDialogGetInteger(kCopies, n);
        int ok = 2;
        services::FixedText<260> name = services::FixedText<260>::blank();
        PrintDialog(o, n, ok, name);
        if (ok == 1) {
          paper_lists(r);
          copies = n;
          dialogs::WDialogPutInteger(kCopies, n);
          minimums_read(r);
          dialogs::WDialogPutRadioButton(kPortrait + o);
          double m[4];
          MarginFieldsGet(m);
          if (o != r.orientation) MarginsTurn(m, o);
          r.orientation = o;
          double mins[4];
          mapped_minimums(r, mins);
          for (int i = 0; i < 4; ++i) m[i] = std::max(m[i], mins[i]);
          lower_ranges(r);
          margins_put(r, m);
          paper_of_selection(r);
          scale_state(r);
          dialogs::WDialogPutString(kPrinterName, name.trimmed().substr(0, 64));
        }
        dialogs::WDialogSetField(1);
        preview(r);
      } else if (event.value1 == kCentre) {
        double m[4];
        MarginFieldsGet(m);
        MarginsCentre(m);
        margins_put(r, m);
        if (r.scale.mode != -1) scale_state(r);
        preview(r);
      }
    } else if (kind == windows::kind::field_changed) {
      // A change event names the field left and the field entered: what changed is found
      // from the fields' states. The percentage sets the margins only when it differs from
      // the one last shown or applied: a focus move through it changes nothing.
      const bool percent_touched = event.value1 == kPercent || event.value2 == kPercent;
      sync(r);
      if (percent_touched) MarginsFromScale(r.paper_w, r.paper_h, r.minimums, r.unit_code(), r.scale);
      preview(r);
    }
  }

  SetupDialogClose(session, kDialog, previous);
}

}  // namespace hardcopy

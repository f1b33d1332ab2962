// The toolkit's Page Setup dialog (template 32010) and its scale state.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/startup.h"
#include "windows/window_ops.h"

namespace hardcopy {
namespace {

constexpr int kDialog = 32010;
constexpr int kCentre = 1505, kPrinter = 1504, kScaleBox = 1801, kPercent = 1005;
constexpr int kSize = 1407, kSource = 1408, kMarginsGroup = 1607, kPrinterName = 1702, kCopies = 1038;
constexpr int kPortrait = 1201, kLandscape = 1202;
constexpr int kPreview = 1701;
// Margins in the order left, top, right, bottom.
constexpr int kMarginFields[4] = {1001, 1003, 1002, 1004};

double round_away(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

struct Run {
  bool inches = true;
  double scale_factor = 1000.0;  // device units per display unit
  double paper_w = 0.0, paper_h = 0.0;  // display units as listed
  double minimums[4] = {};              // left, top, right, bottom of the portrait sheet
  int orientation = 0;
  PageScale scale;
  std::vector<std::string> paper_names;
  std::vector<int> paper_numbers, paper_positions;
  int scale_on = 0;
  int size = 0;  // the Size selection last taken
  std::string_view format() const { return inches ? "(F8.2)" : "(F8.1)"; }
};

// Minimum margin of each field: the printer reports them for the portrait sheet.
void mapped_minimums(const Run& r, double out[4]) {
  static constexpr int kPortraitMap[4] = {0, 1, 2, 3};
  static constexpr int kLandscapeMap[4] = {3, 0, 1, 2};
  const int* map = r.orientation == 0 ? kPortraitMap : kLandscapeMap;
  for (int i = 0; i < 4; ++i) out[i] = r.minimums[map[i]];
}

void margins_get(double m[4]) {
  for (int i = 0; i < 4; ++i) {
    double v = 0.0;
    int status = 0;
    dialogs::FieldNumberGet(kMarginFields[i], v, status);
    m[i] = status == 0 && std::isfinite(v) ? v : 0.0;
  }
}

void margins_put(const Run& r, const double m[4]) {
  for (int i = 0; i < 4; ++i) dialogs::WDialogPutReal(kMarginFields[i], static_cast<float>(m[i]), r.format());
}

void sheet(const Run& r, double& w, double& h) {
  const double small = std::min(r.paper_w, r.paper_h), large = std::max(r.paper_w, r.paper_h);
  w = r.orientation == 0 ? small : large;
  h = r.orientation == 0 ? large : small;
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

void scale_state(Run& r) {
  int on = 0;
  dialogs::WDialogGetCheckBox(kScaleBox, on);
  dialogs::WDialogFieldState(kPercent, on != 0 ? 1 : 0);
  for (const int f : kMarginFields) dialogs::WDialogFieldState(f, on != 0 ? 0 : 1);
  if (on == 0) {
    dialogs::WDialogClearField(kPercent);
    r.scale = PageScale{};
    return;
  }
  double m[4], mins[4], w = 0.0, h = 0.0;
  margins_get(m);
  r.orientation = orientation_shown(r.orientation);
  sheet(r, w, h);
  mapped_minimums(r, mins);
  r.scale = page_scale_of(w, h, m, mins);
  if (r.scale.percent.has_value()) dialogs::WDialogPutInteger(kPercent, *r.scale.percent);
  else dialogs::WDialogClearField(kPercent);
}

// The papers of the current record's printer, sorted by name; the current paper selected.
void paper_lists(Run& r) {
  int paper = 0, source = -1;
  PrinterPaperGet(paper, source);
  const PrinterLists lists = PrinterCapabilities();
  r.paper_names.clear();
  r.paper_numbers.clear();
  r.paper_positions.clear();
  for (std::size_t i = 0; i < lists.paper_names.size(); ++i) {
    if (services::is_blank(lists.paper_names[i])) continue;
    r.paper_names.push_back(lists.paper_names[i]);
    r.paper_numbers.push_back(lists.paper_numbers[i]);
    r.paper_positions.push_back(static_cast<int>(i));
  }
  const std::size_t n = r.paper_names.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (r.paper_names[j] < r.paper_names[smallest]) smallest = j;
    }
    std::swap(r.paper_names[i], r.paper_names[smallest]);
    std::swap(r.paper_numbers[i], r.paper_numbers[smallest]);
    std::swap(r.paper_positions[i], r.paper_positions[smallest]);
  }
  int selected = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (r.paper_numbers[i] == paper) selected = static_cast<int>(i) + 1;
  }
  std::vector<std::string_view> names(r.paper_names.begin(), r.paper_names.end());
  dialogs::WDialogPutMenu(kSize, names, static_cast<int>(names.size()), selected);
  dialogs::WDialogClearField(kSource);  // no bins
}

int size_selected(const Run& r) {
  int selected = 0;
  dialogs::WDialogGetMenu(kSize, selected);
  return selected >= 1 && selected <= static_cast<int>(r.paper_names.size()) ? selected : 0;
}

// The selected paper's size in display units; false when nothing is selected.
bool paper_of_selection(Run& r) {
  const int s = size_selected(r);
  if (s == 0) return false;
  int w = 0, h = 0;
  PrinterPaperDimensions(r.paper_positions[static_cast<std::size_t>(s - 1)], static_cast<int>(r.paper_names.size()), w, h);
  r.paper_w = r.inches ? static_cast<int>(static_cast<float>(w) / 0.254f) / 1000.0 : w / 10.0;
  r.paper_h = r.inches ? static_cast<int>(static_cast<float>(h) / 0.254f) / 1000.0 : h / 10.0;
  return true;
}

void minimums_read(Run& r) {
  int m[4];
  PrinterMinimumMargins(r.inches ? 1 : 3, m[0], m[1], m[2], m[3]);
  for (int i = 0; i < 4; ++i) r.minimums[i] = m[i] / r.scale_factor;
}

// Margins turned with the sheet: to landscape each takes the one before it (left the old
// bottom), back to portrait the one after it.
void turn_margins(double m[4], int to) {
  const double old[4] = {m[0], m[1], m[2], m[3]};
  for (int i = 0; i < 4; ++i) m[i] = to == 1 ? old[(i + 3) % 4] : old[(i + 1) % 4];
}

// The preview: the sheet in the current orientation, square in the field, with the margins'
// rectangle dotted inside it. Drawn into the field itself; the drawing state is put back.
void preview(const Run& r) {
  graphics::GraphicsState& g = graphics::state();
  const int kind = g.targetKind, number = g.targetNumber;
  const float area[4] = {g.areaX1, g.areaY1, g.areaX2, g.areaY2};
  const float units[4] = {g.userX1, g.userY1, g.userX2, g.userY2};
  const graphics::ColourValue colour = g.currentColour, previous = g.previousColour;
  const int model = g.colourModel, fill = g.fillStyle, outline = g.fillOutline, line = g.lineType;
  const int density = g.fillDensity, direction = g.fillDirection;
  double m[4];
  margins_get(m);
  graphics::IGrSelect(3, kPreview);
  if (g.targetKind == 3 && g.targetNumber == kPreview && g.targetWidth > 0 && g.targetHeight > 0) {
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(windows::WScreenInfo(9));
    graphics::IGrFillStyle(4);
    graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    const double w = g.targetWidth, h = g.targetHeight;
    const double a = w < h ? (h - w) / (2.0 * h) : 0.0;
    const double b = w > h ? (w - h) / (2.0 * w) : 0.0;
    const double small = std::min(r.paper_w, r.paper_h), large = std::max(r.paper_w, r.paper_h);
    double sw = 0.0, sh = 0.0;
    sheet(r, sw, sh);
    if (large > 0.0) {
      if (r.orientation == 0) {
        const double t = (0.5 - a) * small / large - b;
        graphics::IGrArea(static_cast<float>(0.5 - t), static_cast<float>(a), static_cast<float>(0.5 + t), static_cast<float>(1.0 - a));
      } else {
        const double t = (0.5 - b) * small / large - a;
        graphics::IGrArea(static_cast<float>(b), static_cast<float>(0.5 - t), static_cast<float>(1.0 - b), static_cast<float>(0.5 + t));
      }
      // Across 0..W, up 0..H: the margins' top measured down from H.
      graphics::IGrUnits(0.0f, 0.0f, static_cast<float>(sw), static_cast<float>(sh));
      graphics::IGrColourN(0xFFFFFF);
      graphics::IGrRectangle(0.0f, 0.0f, static_cast<float>(sw), static_cast<float>(sh));
      graphics::IGrColourN(0);
      graphics::IGrFillStyle(0);
      graphics::IGrRectangle(0.0f, 0.0f, static_cast<float>(sw), static_cast<float>(sh));
      if (sw > m[0] + m[2] && sh > m[1] + m[3]) {
        graphics::IGrLineStyle(1);
        graphics::IGrRectangle(static_cast<float>(m[0]), static_cast<float>(m[3]), static_cast<float>(sw - m[2]),
                               static_cast<float>(sh - m[1]));
      }
    }
  }
  graphics::IGrLineStyle(line);
  graphics::IGrFillStyle(outline != 0 ? fill : -fill, density, direction);
  if (kind != 0) graphics::IGrSelect(kind, number);
  graphics::IGrArea(area[0], area[1], area[2], area[3]);
  graphics::IGrUnits(units[0], units[1], units[2], units[3]);
  g.colourModel = model;
  g.currentColour = colour;
  g.previousColour = previous;
}

// Follows what the user changed: the orientation (the margins turn with the sheet), the Scale
// check box, the paper size.
void sync(Run& r) {
  const int o = orientation_shown(r.orientation);
  if (o != r.orientation) {
    double m[4];
    margins_get(m);
    turn_margins(m, o);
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
  const int s = size_selected(r);
  if (s != r.size) {
    r.size = s;
    paper_of_selection(r);
    if (s != 0) PrinterPaperSet(r.paper_numbers[static_cast<std::size_t>(s - 1)], -1);
  }
}

}  // namespace

PageScale page_scale_of(double width, double height, const double margins[4], const double minimums[4]) {
  PageScale s;
  const double pw = width - margins[0] - margins[2];
  const double ph = height - margins[1] - margins[3];
  s.centre_x = margins[0] + pw / 2.0;
  s.centre_y = margins[1] + ph / 2.0;
  const double hx = std::min(s.centre_x - minimums[0], width - minimums[2] - s.centre_x);
  const double hy = std::min(s.centre_y - minimums[1], height - minimums[3] - s.centre_y);
  // No printable extent, or a centre on a minimum margin: no percentage, and no scaling.
  if (!(pw > 0.0) || !(ph > 0.0) || !(hx > 0.0) || !(hy > 0.0)) return s;
  if (hy > ph * hx / pw) {
    s.half = hx;
    s.ratio = ph / pw;
    s.mode = 0;
    s.percent = static_cast<int>(round_away(100.0 * pw / (2.0 * hx)));
  } else {
    s.half = hy;
    s.ratio = pw / ph;
    s.mode = 1;
    s.percent = static_cast<int>(round_away(100.0 * ph / (2.0 * hy)));
  }
  return s;
}

void margins_from_scale(const PageScale& scale, int percent, double width, double height,
                        const double minimums[4], double margins[4]) {
  if (scale.mode < 0) return;
  const double e = 2.0 * scale.half * percent / 100.0;
  const double across = scale.mode == 0 ? e : scale.ratio * e;
  const double down = scale.mode == 0 ? scale.ratio * e : e;
  const double m[4] = {scale.centre_x - across / 2.0, scale.centre_y - down / 2.0,
                       width - across / 2.0 - scale.centre_x, height - down / 2.0 - scale.centre_y};
  for (int i = 0; i < 4; ++i) margins[i] = std::max(m[i], minimums[i]);
}

void PageSetupDialog(int& paper_width, int& paper_height, int& left, int& top, int& right,
                     int& bottom, int& orientation, int& copies, int units, int& answer,
                     std::string_view printer_name) {
  HardcopySettingsState& hs = settings();
  const int previous = dialogs::dialog_state().CurrentDialogId;
  const int kept_error = services::ErrorQuery(1);
  dialogs::WDialogLoad(kDialog);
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
  paper_lists(r);
  r.size = size_selected(r);
  dialogs::DialogPutUnitsLabel(kMarginsGroup, r.inches ? 1 : 3);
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

  dialogs::DialogShowAtOffset(std::nullopt, dialogs::show_mode::semi_modeless);
  int changes_enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, changes_enabled);
  windows::EventEnable(windows::kind::field_changed, 1);
  const windows::EmptyFieldValues kept_empty = windows::empty_field_values();
  windows::empty_field_values().real = 0.0f;
  windows::empty_field_values().dbl = 0.0;
  windows::empty_field_values().integer = 0;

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
        const int s = size_selected(r);
        const int paper = s != 0 ? r.paper_numbers[static_cast<std::size_t>(s - 1)] : 0;
        PrinterPaperSet(paper, -1);
        int w = 0, h = 0;
        if (s != 0) {
          PrinterPaperDimensions(r.paper_positions[static_cast<std::size_t>(s - 1)], static_cast<int>(r.paper_names.size()), w, h);
        }
        const int dw = r.inches ? static_cast<int>(static_cast<float>(w) / 0.254f) : w * 10;
        const int dh = r.inches ? static_cast<int>(static_cast<float>(h) / 0.254f) : h * 10;
        double m[4];
        margins_get(m);
        const int o = orientation_shown(r.orientation);
        const int pw = o == 0 ? std::min(dw, dh) : std::max(dw, dh);
        const int ph = o == 0 ? std::max(dw, dh) : std::min(dw, dh);
        int dm[4];
        for (int i = 0; i < 4; ++i) dm[i] = static_cast<int>(m[i] * r.scale_factor);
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
          r.size = size_selected(r);
          copies = n;
          dialogs::WDialogPutInteger(kCopies, n);
          minimums_read(r);
          dialogs::WDialogPutRadioButton(kPortrait + o);
          double m[4];
          margins_get(m);
          if (o != r.orientation) turn_margins(m, o);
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
        margins_get(m);
        const double lr = (m[0] + m[2]) / 2.0, tb = (m[1] + m[3]) / 2.0;
        const double centred[4] = {lr, tb, lr, tb};
        margins_put(r, centred);
        if (r.scale.mode != -1) scale_state(r);
        preview(r);
      }
    } else if (kind == windows::kind::field_changed) {
      // A change event names the field left and the field entered: what changed is found
      // from the fields' states.
      const bool percent_touched = event.value1 == kPercent || event.value2 == kPercent;
      sync(r);
      if (percent_touched && r.scale.mode >= 0) {
        int percent = 0;
        dialogs::WDialogGetInteger(kPercent, percent);
        double w = 0.0, h = 0.0, mins[4], m[4];
        sheet(r, w, h);
        mapped_minimums(r, mins);
        if (percent >= 1) {
          margins_from_scale(r.scale, percent, w, h, mins, m);
          margins_put(r, m);
        }
      }
      preview(r);
    }
  }

  windows::EventEnable(windows::kind::field_changed, changes_enabled);
  windows::empty_field_values() = kept_empty;
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  if (previous != 0 && previous != kDialog && dialogs::dialog_window_by_id(previous) != platform::Handle::none) {
    dialogs::WDialogSelect(previous);
  }
  hs.once_name.fill_blank();
}

}  // namespace hardcopy

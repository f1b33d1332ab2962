// What the page set-up dialogs share: paper lists, margin fields, scale state and preview.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/pictures.h"
#include "dialogs/text_fields.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "hardcopy/page_setup_fields.h"
#include "hardcopy/settings.h"
#include "page_setup_ids.h"
#include "platform/dialog_widgets.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"
#include "windows/startup.h"
#include "windows/window_ops.h"

namespace hardcopy {
namespace {

using namespace page_setup_ids;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. A plain floor(v + 0.5)
// would take -2.5 to -2.
double round_away(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Names compare as blank-padded texts, character by character code.
bool name_before(std::string_view a, std::string_view b) {
  // The shorter name is read as if padded with blanks, so "A4" equals "A4  ", and "A4" comes
  // before "A4 Small" because blank is below 'S'.
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared unsigned, so that codes above 127 sort after the ASCII letters whether or not plain
    // char is signed.
    const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
    const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
    if (ca != cb) return ca < cb;
  }
  return false;
}

// The position is the entry's index in the printer's own list. It has to travel with the name
// through filtering and sorting, because the paper's dimensions are later asked for by that index.
struct ListEntry {
  std::string name;
  int number = 0;
  int position = 0;
};

// A printer's name of at most length characters: the text up to its first NUL.
std::string printer_text(std::string_view text, std::size_t length) {
  // Without a NUL, find gives npos, which is larger than the length, so the minimum also covers a
  // name that fills its whole slot.
  return std::string(text.substr(0, std::min(text.find('\0'), length)));
}

// Each position in turn takes the first entry with the smallest name at or after it, so
// that equal names keep a fixed order.
void sort_by_name(std::vector<ListEntry>& entries) {
  // Written as i + 1 < size because size - 1 would wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      if (name_before(entries[j].name, entries[smallest].name)) smallest = j;
    }
    // The swap can reorder equal names: B1, B2, A, with B1 and B2 named alike, becomes A, B2, B1.
    // A stable sort would list them differently.
    if (smallest != i) std::swap(entries[i], entries[smallest]);
  }
}

// The sorted list into a drop-down list, the last entry of number wanted selected (the
// first when none is).
void list_put(int field, const std::vector<ListEntry>& entries, int wanted) {
  // Menu selections count from 1.
  int selected = 1;
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // These are views into the entries' own strings, so the entries must stay unchanged until the
    // menu call has returned.
    names.emplace_back(entries[i].name);
    if (entries[i].number == wanted) selected = static_cast<int>(i) + 1;
  }
  dialogs::WDialogPutMenu(field, names, static_cast<int>(names.size()), selected);
}

int orientation_shown() {
  int index = 0, id = 0;
  dialogs::WDialogGetRadioButton(kPortrait, index, id);
  // Any answer other than the landscape button counts as portrait, including no button at all.
  return id == kLandscape ? 1 : 0;
}

// The sheet in the orientation the radio buttons show, and the minimum margin of each margin
// field: the printer gives them for the portrait sheet, so in landscape the left margin's is
// the portrait bottom one.
void turned_sheet(double width, double height, const double minimums[4], double& w, double& h,
                  double mapped[4]) {
  const int orientation = orientation_shown();
  // The caller may pass the two sides in either order: 210 by 297 and 297 by 210 both give 297 by
  // 210 in landscape.
  const double small = std::min(width, height), large = std::max(width, height);
  w = orientation == 0 ? small : large;
  h = orientation == 0 ? large : small;
  static constexpr int kPortraitMap[4] = {0, 1, 2, 3};
  static constexpr int kLandscapeMap[4] = {3, 0, 1, 2};
  const int* map = orientation == 0 ? kPortraitMap : kLandscapeMap;
  for (int i = 0; i < 4; ++i) mapped[i] = minimums[map[i]];
}

std::string_view margin_format(int unit_code) {
  return unit_code == 1 || unit_code == 2 ? "(F8.2)" : "(F8.1)";
}

}  // namespace

// Fills the Size and Source fields and returns the same entries in the same sorted order, so menu
// selection n is element n - 1 of the returned vectors. Filtering or sorting one without the other
// would pair names with wrong paper numbers.
PaperLists PageSetupPaperLists() {
  int paper = 0, source = -1;
  PrinterPaperGet(paper, source);
  const PrinterLists printer = PrinterCapabilities();
  std::vector<ListEntry> papers;
  // The shorter of the two lists sets the count, so neither is read past its end.
  const std::size_t paper_count = std::min(printer.paper_names.size(), printer.paper_numbers.size());
  for (std::size_t i = 0; i < paper_count; ++i) {
    papers.push_back({printer_text(printer.paper_names[i], 64), printer.paper_numbers[i], static_cast<int>(i)});
  }
  // Blank names go only after the positions are recorded: "A4", "", "Letter" leaves positions 0
  // and 2, not 0 and 1.
  std::erase_if(papers, [](const ListEntry& e) { return services::is_blank(e.name); });
  sort_by_name(papers);
  list_put(kSize, papers, paper);

  // Bins keep their blank names.
  std::vector<ListEntry> bins;
  const std::size_t bin_count = std::min(printer.bin_names.size(), printer.bin_numbers.size());
  for (std::size_t i = 0; i < bin_count; ++i) {
    bins.push_back({printer_text(printer.bin_names[i], 24), printer.bin_numbers[i], static_cast<int>(i)});
  }
  // With no bins the field is emptied, and the empty bin_numbers tells the caller that there is no
  // source to select.
  if (bins.empty()) {
    dialogs::WDialogClearField(kSource);
  } else {
    sort_by_name(bins);
    list_put(kSource, bins, source);
  }

  // Built last, since the names are moved out of the entries that the menus were filled from.
  PaperLists lists;
  for (ListEntry& e : papers) {
    lists.paper_names.push_back(std::move(e.name));
    lists.paper_numbers.push_back(e.number);
    lists.paper_positions.push_back(e.position);
  }
  for (ListEntry& e : bins) {
    lists.bin_names.push_back(std::move(e.name));
    lists.bin_numbers.push_back(e.number);
  }
  return lists;
}

// Reads left, top, right and bottom in that order. A field that gives no finite number counts as a
// margin of 0, so callers can calculate without checking.
void MarginFieldsGet(double margins[4]) {
  for (int i = 0; i < 4; ++i) {
    double v = 0.0;
    int status = 0;
    dialogs::FieldNumberGet(kMarginFields[i], v, status);
    margins[i] = status == 0 && std::isfinite(v) ? v : 0.0;
  }
}

void MarginFieldsPut(const double margins[4], int unit_code) {
  const bool fine = unit_code == 1 || unit_code == 2;
  for (int i = 0; i < 4; ++i) {
    dialogs::WDialogPutReal(kMarginFields[i], static_cast<float>(margins[i]), margin_format(unit_code));
    dialogs::WDialogSpinnerStep(kMarginFields[i], fine ? 0.1f : 1.0f, fine ? 0.5f : 5.0f);
  }
}

// Turns the margins in place with the sheet. To landscape, left 1, top 2, right 3, bottom 4 become
// 4, 1, 2, 3; to portrait the shift runs the other way, so turning there and back restores them.
// Call it only when the orientation really changes, as each call shifts again.
void MarginsTurn(double margins[4], int to) {
  const double old[4] = {margins[0], margins[1], margins[2], margins[3]};
  // Adding 3 modulo 4 steps back one place without a negative index.
  for (int i = 0; i < 4; ++i) margins[i] = to == 1 ? old[(i + 3) % 4] : old[(i + 1) % 4];
}

// Averages opposite margins: left 1 and right 3 both become 2. Their sum is unchanged, so the
// printed area moves but keeps its size.
void MarginsCentre(double margins[4]) {
  const double lr = (margins[0] + margins[2]) / 2.0, tb = (margins[1] + margins[3]) / 2.0;
  margins[0] = margins[2] = lr;
  margins[1] = margins[3] = tb;
}

// Expresses the area inside the margins as a percentage of the largest area with the same centre
// and shape that respects the minimums. For a 200 by 300 sheet with margins of 20 and minimums of
// 10, the area is 160 by 260 and the half extents are 90 and 140. Height is the limit, so mode is
// 1 and percent is 260 / 280, rounded to 93.
PageScale page_scale_of(double width, double height, const double margins[4], const double minimums[4]) {
  PageScale s;
  const double pw = width - margins[0] - margins[2];
  const double ph = height - margins[1] - margins[3];
  s.centre_x = margins[0] + pw / 2.0;
  s.centre_y = margins[1] + ph / 2.0;
  // The distance from the centre to the nearer minimum margin: an off-centre area can grow only
  // until its closer side arrives there.
  const double hx = std::min(s.centre_x - minimums[0], width - minimums[2] - s.centre_x);
  const double hy = std::min(s.centre_y - minimums[1], height - minimums[3] - s.centre_y);
  // No printable extent, or a centre on a minimum margin: no percentage, and no scaling.
  if (!(pw > 0.0) || !(ph > 0.0) || !(hx > 0.0) || !(hy > 0.0)) return s;
  // When the half width reaches hx, the half height is ph * hx / pw. If that still fits below hy,
  // width is the limiting side; otherwise height is.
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

// The inverse of page_scale_of: it grows or shrinks the area about the stored centre. With the 200
// by 300 sheet above at 50 percent, the height is 140 and the width about 86.2, which gives top
// and bottom 80 and left and right about 56.9.
void margins_from_scale(const PageScale& scale, int percent, double width, double height,
                        const double minimums[4], double margins[4]) {
  if (scale.mode < 0) return;
  const double e = 2.0 * scale.half * percent / 100.0;
  const double across = scale.mode == 0 ? e : scale.ratio * e;
  const double down = scale.mode == 0 ? scale.ratio * e : e;
  const double m[4] = {scale.centre_x - across / 2.0, scale.centre_y - down / 2.0,
                       width - across / 2.0 - scale.centre_x, height - down / 2.0 - scale.centre_y};
  // Above 100 percent the area would cross the minimums, so each margin stops there: at 110
  // percent the top would be -4 and becomes 10.
  for (int i = 0; i < 4; ++i) margins[i] = std::max(m[i], minimums[i]);
}

// Sets the percentage field and the margin fields to opposite states, so that only one of them
// drives the other. With the box on, it measures the scale afresh from the margins now shown, so
// it must run again whenever the sheet, minimums or margins change by other means.
void PageScaleState(double width, double height, const double minimums[4], PageScale& scale) {
  int on = 0;
  dialogs::WDialogGetCheckBox(kScaleBox, on);
  dialogs::WDialogFieldState(kPercent, on != 0 ? 1 : 0);
  for (const int f : kMarginFields) dialogs::WDialogFieldState(f, on != 0 ? 0 : 1);
  if (on == 0) {
    dialogs::WDialogClearField(kPercent);
    // Drops the old scale, so that a later MarginsFromScale does nothing while the box is off.
    scale = PageScale{};
    return;
  }
  double m[4], mins[4], w = 0.0, h = 0.0;
  MarginFieldsGet(m);
  turned_sheet(width, height, minimums, w, h, mins);
  scale = page_scale_of(w, h, m, mins);
  if (scale.percent.has_value()) dialogs::WDialogPutInteger(kPercent, *scale.percent);
  else dialogs::WDialogClearField(kPercent);
}

// Applies a newly entered percentage to the margin fields. The centre, half extent and ratio stay
// as PageScaleState left them, so successive percentages all start from the same shape and clamped
// margins do not build up.
void MarginsFromScale(double width, double height, const double minimums[4], int unit_code,
                      PageScale& scale) {
  // With the scale off its field is blank: read, it would leave "value undefined" as the last
  // error of every OK.
  if (scale.mode < 0) return;
  int percent = 0;
  dialogs::WDialogGetInteger(kPercent, percent);
  // The shown percentage is rounded, so applying it again would shift the margins: 92.86 shown as
  // 93 would turn a margin of 20 into 19.8.
  if (percent < 1 || scale.percent == percent) return;
  scale.percent = percent;
  double w = 0.0, h = 0.0, mins[4], m[4];
  turned_sheet(width, height, minimums, w, h, mins);
  margins_from_scale(scale, percent, w, h, mins, m);
  for (int i = 0; i < 4; ++i) {
    dialogs::WDialogPutReal(kMarginFields[i], static_cast<float>(m[i]), margin_format(unit_code));
  }
}

int PreviewBitmapCreate() {
  const platform::Rect field = platform::control_client_rect(dialogs::field_window(kPreview));
  // A field without area gets no bitmap; -1 makes PagePreviewDraw draw straight into the field and
  // SetupDialogClose skip the destroy.
  if (field.width <= 0 || field.height <= 0) return -1;
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, field.width, field.height);
  return bitmap > 0 ? bitmap : -1;
}

// Changes settings shared by the whole toolkit and keeps their old values in run, so each call
// needs a SetupDialogClose with the same run. The old values are read before they are overwritten.
void SetupDialogOpen(SetupDialogRun& run) {
  windows::EventIsEnabled(windows::kind::field_changed, run.changes_enabled);
  windows::EventEnable(windows::kind::field_changed, 1);
  run.kept_empty = windows::empty_field_values();
  windows::empty_field_values().real = 0.0f;
  windows::empty_field_values().dbl = 0.0;
  windows::empty_field_values().integer = 0;
}

void SetupDialogClose(const SetupDialogRun& run, int dialog, int previous) {
  windows::EventEnable(windows::kind::field_changed, run.changes_enabled);
  windows::empty_field_values() = run.kept_empty;
  dialogs::WDialogHide();
  dialogs::WDialogUnload();
  // The bitmap goes only after the dialog that displays it has been unloaded.
  if (run.bitmap != -1) graphics::WBitmapDestroy(run.bitmap);
  // The earlier dialog becomes current again only if its window still exists, since it may have
  // gone while this one was open.
  if (previous != 0 && previous != dialog && dialogs::dialog_window_by_id(previous) != platform::Handle::none) {
    dialogs::WDialogSelect(previous);
  }
  // The one-time title serves a single run of the dialog.
  settings().once_name.fill_blank();
}

// The state alone does not reach the screen driver; the dispatch passes the new mode on.
void ScreenPlotModeSet(int mode) {
  graphics::state().plotMode = mode;
  graphics::GrScreenDispatch(graphics::op::plot_mode);
}

// The first corner is repeated as the fifth point to close the outline. It follows the current
// user units, so they must be set first.
void AreaOutlineDraw() {
  const graphics::GraphicsState& g = graphics::state();
  const float xs[5] = {g.userX1, g.userX2, g.userX2, g.userX1, g.userX1};
  const float ys[5] = {g.userY1, g.userY1, g.userY2, g.userY2, g.userY1};
  graphics::GrPolyline(3, xs, ys, 5, 0);
}

// Draws the sheet and its margins from the field values, then puts back the graphics state it
// changed, because the caller's drawing shares that state. A setting newly changed here must also
// be saved at the top and restored at the end.
void PagePreviewDraw(int bitmap, int orientation, double width, double height) {
  graphics::GraphicsState& g = graphics::state();
  double m[4];
  MarginFieldsGet(m);
  const int kind = g.targetKind, number = g.targetNumber;
  const float area[4] = {g.areaX1, g.areaY1, g.areaX2, g.areaY2};
  const float units[4] = {g.userX1, g.userY1, g.userX2, g.userY2};
  const graphics::ColourValue colour = g.currentColour, previous = g.previousColour;
  const int model = g.colourModel, fill = g.fillStyle, outline = g.fillOutline, line = g.lineType;
  const int density = g.fillDensity, direction = g.fillDirection;
  const int pen_width = g.penWidthScreen, plot_mode = g.plotMode;
  const auto screen_pen_width = [&g](int w) {
    g.penWidthScreen = w;
    graphics::GrScreenDispatch(graphics::op::pen_width);
  };

  const bool into_bitmap = bitmap != -1;
  if (into_bitmap) {
    graphics::IGrSelect(graphics::kTargetBitmap, bitmap);
  } else {
    dialogs::WDialogClearField(kPreview);
    graphics::IGrSelect(graphics::kTargetField, kPreview);
  }
  // Selecting can fail, so the target is checked. Otherwise the preview would be drawn over
  // whatever target was still selected.
  const bool selected = into_bitmap ? g.targetKind == graphics::kTargetBitmap && g.targetNumber == bitmap
                                    : g.targetKind == graphics::kTargetField && g.targetNumber == kPreview;
  if (selected && g.targetWidth > 0 && g.targetHeight > 0) {
    // Copied, not combined with what is there, fills included; outlines one pixel wide.
    if (g.plotMode != 0) ScreenPlotModeSet(0);
    if (g.penWidthScreen != 1) screen_pen_width(1);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrColourNumbering(24);
    graphics::IGrColourN(windows::WScreenInfo(9));
    graphics::IGrFillStyle(4);
    graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    // The sheet's long side across a square in the middle of the target, its short side in
    // proportion, whatever the target's own shape.
    const double tw = g.targetWidth, th = g.targetHeight, side = std::min(tw, th);
    const double small = std::min(width, height), large = std::max(width, height);
    const double sw = orientation == 0 ? small : large, sh = orientation == 0 ? large : small;
    // A sheet with no size would divide by zero below; only the background is drawn then.
    if (large > 0.0) {
      if (orientation == 0) {
        // For a target of 200 by 100 and a sheet of 210 by 297, side is 100 and t about 0.177, so
        // the sheet spans 0.323 to 0.677 across, about 71 pixels, and the full 100 pixels of
        // height.
        const double t = 0.5 * side * small / large / tw, a = (th - side) / (2.0 * th);
        graphics::IGrArea(static_cast<float>(0.5 - t), static_cast<float>(a), static_cast<float>(0.5 + t),
                          static_cast<float>(1.0 - a));
      } else {
        const double t = 0.5 * side * small / large / th, b = (tw - side) / (2.0 * tw);
        graphics::IGrArea(static_cast<float>(b), static_cast<float>(0.5 - t), static_cast<float>(1.0 - b),
                          static_cast<float>(0.5 + t));
      }
      // Across 0..W, up 0..H: the top margin is measured down from H.
      graphics::IGrUnits(0.0f, 0.0f, static_cast<float>(sw), static_cast<float>(sh));
      graphics::IGrColourN(0xFFFFFF);
      graphics::IGrRectangle(0.0f, 0.0f, static_cast<float>(sw), static_cast<float>(sh));
      graphics::IGrColourN(0);
      AreaOutlineDraw();
      // Margins that meet or overlap leave no area, and the rectangle would come out inverted, so
      // only the sheet is shown.
      if (sw > m[0] + m[2] && sh > m[1] + m[3]) {
        graphics::IGrFillStyle(0);
        graphics::IGrLineStyle(1);
        graphics::IGrRectangle(static_cast<float>(m[0]), static_cast<float>(m[3]), static_cast<float>(sw - m[2]),
                               static_cast<float>(sh - m[1]));
      }
    }
  }

  // The target comes back first, so that the settings restored below apply to the caller's target
  // and not to the preview. Kind 0 means that none was selected.
  if (kind != 0) graphics::IGrSelect(kind, number);
  if (into_bitmap && selected) dialogs::WDialogPutImage(kPreview, bitmap, dialogs::image_kind::memory_bitmap);
  graphics::IGrLineStyle(line);
  // The saved outline flag is folded into the sign of the style: negative when the outline was
  // off.
  graphics::IGrFillStyle(outline != 0 ? fill : -fill, density, direction);
  graphics::IGrArea(area[0], area[1], area[2], area[3]);
  graphics::IGrUnits(units[0], units[1], units[2], units[3]);
  // The colour fields are put back directly, which keeps both the current and the previous colour;
  // the dispatch then tells the driver.
  g.colourModel = model;
  g.currentColour = colour;
  g.previousColour = previous;
  graphics::GrScreenDispatch(graphics::op::set_colour);
  if (g.penWidthScreen != pen_width) screen_pen_width(pen_width);
  if (g.plotMode != plot_mode) ScreenPlotModeSet(plot_mode);
}

}  // namespace hardcopy

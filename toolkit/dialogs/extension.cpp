// Applying extension blocks to dialogs, the anchors of resizable dialogs, the size grip, field
// colours and the tree-view helpers.

#include "dialogs/extension.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_table.h"
#include "dialogs/setup.h"
#include "dialogs/grid_field.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "services/resource_parse.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_table.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

// A number the line does not give reads as 0, so short lines need no length checks; callers cannot
// tell a missing number from a written 0.
int number(const ExtensionLine& line, std::size_t i) { return i < line.numbers.size() ? line.numbers[i] : 0; }

// A colour of a [Colours] line: 256 in the first component is the default colour; other
// components beyond 0-255 are brought into range.
int colour_of(int r, int g, int b) {
  // Tested before the clamp, which would turn 256 into 255 and lose the default mark, passed on as
  // -1. A 256 in the second or third component is just clamped to 255.
  if (r == 256) return -1;
  const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  // Packed with the first component lowest: 255, 128, 0 gives 255 + 256 * 128 + 0 = 33023.
  return clamp(r) + 256 * clamp(g) + 65536 * clamp(b);
}

// A number from the start of a control's template text (the initial position of a bar).
int initial_position(Handle field) {
  const std::string text = platform::text(field);
  int value = 0;
  // The conversion sees at most 17 characters. Taking a prefix from position 0 is valid for an
  // empty text too.
  services::CStringToIntegerQuiet(value, std::string_view(text).substr(0, 17));
  return value;
}

// Progress bars and trackbars keep their range in the control, as integers; other fields keep it
// as doubles in their record, and without a record the line has no effect.
void apply_ranges(Handle f, const ExtensionLine& line) {
  const double lo = line.reals.size() > 0 ? line.reals[0] : 0.0;
  const double hi = line.reals.size() > 1 ? line.reals[1] : 0.0;
  const ControlClass cls = platform::control_class(f);
  if (cls == ControlClass::progress || cls == ControlClass::trackbar) {
    // The range goes in before the position, so that the starting position is set against the new
    // limits and not the old ones.
    platform::set_range(f, services::saturated_int(lo), services::saturated_int(hi));
    platform::set_position(f, initial_position(f));
    return;
  }
  if (FieldRecord* r = field_record(f)) {
    r->minimum = lo;
    r->maximum = hi;
  }
}

void apply_menu(Handle f, const ExtensionLine& line, int slot) {
  if (f == Handle::none) return;
  // Slot -1 selects the first item whatever the line says. Otherwise the second number counts from
  // 1: 3 gives index 2, and 0 or a missing number gives -1, which leaves nothing selected.
  const int selection = slot == -1 ? 0 : number(line, 1) - 1;
  // The old items go first, so applying a line again replaces the list instead of adding to it.
  platform::clear_items(f);
  for (const std::string& item : line.items) platform::add_item(f, item);
  if (selection != -1) platform::set_current_item(f, selection);
}

void apply_tabs(Handle dialog, Handle f, const ExtensionLine& line) {
  DialogTableState& t = dialog_state().table;
  // Kept across the DialogCreate calls for the pages and put back afterwards, so the caller finds
  // its own slot current again.
  const int remembered = t.currentSlot;
  // This is the id of the page to show first, not its position; it is matched against the page ids
  // below.
  const int initial = number(line, 1);
  int initial_position = -1;
  int position = 0;
  for (const ExtensionPage& page : line.pages) {
    // Checked before DialogCreate, because a page that is this dialog, one around it or one still
    // loading would otherwise be created inside itself without end. Such a page still gets its
    // tab, with 0 in place of the page id.
    const bool cycle = page_would_cycle(dialog, page.pageId);
    if (f != Handle::none) {
      platform::insert_tab(f, position, page.label, cycle ? 0 : page.pageId);
      // The first tab with the wanted id wins when the line names the same page twice.
      if (page.pageId == initial && initial_position < 0) initial_position = position;
    }
    ++position;
    if (cycle) continue;
    int status = 0;
    (void)DialogCreate(page.pageId, page.pageId, 0, 0, status);
  }
  if (f != Handle::none) {
    // The display area is read after the last tab is inserted, since the tab labels can affect how
    // much room is left for pages.
    const platform::Rect area = platform::tab_display_area(f);
    for (int i = 0; i < platform::tab_count(f); ++i) {
      const Handle page = dialog_window_by_id(static_cast<int>(platform::tab_param(f, i)));
      // The dialog itself is left out, so that a tab can never resize the dialog it belongs to.
      if (page != Handle::none && page != dialog) platform::set_window_rect(page, area);
    }
  }
  t.currentSlot = remembered;
  if (f != Handle::none && platform::tab_count(f) > 0)
    platform::set_current_tab(f, initial_position >= 0 ? initial_position : 0);
}

void apply_trackbar(Handle f, const ExtensionLine& line) {
  if (platform::control_class(f) != ControlClass::trackbar) return;
  platform::set_trackbar_steps(f, number(line, 0), number(line, 1), number(line, 2));
  // The three steps above apply to every trackbar; the selection is touched only when the control
  // was made with a selection range.
  if ((platform::window_style(f) & style::trackbar_selection_range) == 0) return;
  const int start = number(line, 3);
  const int end = number(line, 4);
  // Equal ends, which include both numbers missing (0 and 0), mean no selection and are passed as
  // 0, -1, the same pair DialogFieldClear uses.
  if (start == end) platform::set_trackbar_selection(f, 0, -1);
  else platform::set_trackbar_selection(f, start, end);
}

void apply_length(Handle f, const ExtensionLine& line) {
  const int n = number(line, 0);
  const ControlClass cls = platform::control_class(f);
  // The control gets the limit only if it takes typed text, but the record keeps it for other
  // kinds of field too.
  if (platform::is_edit_class(cls) || cls == ControlClass::combo_box) platform::set_text_limit(f, n);
  if (FieldRecord* r = field_record(f)) r->textLimit = n;
}

void apply_dialog_line(Handle dialog, const ExtensionLine& line) {
  DialogRecord* d = dialog_record(dialog);
  if (d == nullptr) return;
  d->useMainAccelerators = number(line, 0) != 0 ? 1 : 0;
  // The accelerator choice stands on its own; a line that does not continue leaves anchors and
  // size grip alone.
  if (!line.continues) return;
  const int stretch = number(line, 1);
  // Doubling moves the number to the bit DialogAnchorsCompute tests: 1 becomes 2, which turns
  // alignment on, and 0 leaves it off.
  d->anchorMode = number(line, 2) * 2;
  if (stretch != 0) {
    if (const Handle field = dialog_field(dialog, stretch); field_record(field) != nullptr) {
      // The order matters: DialogAnchorsCompute returns at once without a stretch field and reads
      // the anchorMode set above, and the minimum size is applied once the anchors are known.
      d->stretchField = field;
      DialogAnchorsCompute(dialog);
      dialog_minimum_size_apply(dialog);
    }
  }
  SizeGripCreate(dialog);
}

void apply_font(Handle f, const ExtensionLine& line) {
  const int size = number(line, 0);
  if (size <= 0) return;  // no size: no font
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  const double dpi = screens.empty() ? 96.0 : screens.front().dpi_y;
  // The size is in points, 72 to the inch: 10 at 96 dots per inch is 13.33, rounded to 13 pixels.
  // The result is kept at 1 or more, and 96 is assumed when no screen is listed.
  const int pixels = std::max(1, static_cast<int>(std::lround(size * dpi / 72.0)));
  platform::set_control_font(f, line.text, pixels, number(line, 1), number(line, 2) == 1);
  if (FieldRecord* r = field_record(f)) r->ownFont = true;
}

void apply_flags(Handle f, const ExtensionLine& line) {
  FieldRecord* r = field_record(f);
  if (r == nullptr) return;
  // The flags are replaced as a whole, not merged with earlier ones. The tree style below is only
  // ever added, so a later line without the flag does not take it away.
  r->fieldFlags = number(line, 0);
  if ((r->fieldFlags & field_flag::single_expand) != 0 && platform::control_class(f) == ControlClass::tree_view)
    platform::set_window_style(f, platform::window_style(f) | style::tree_single_expand);
}

// Fields that take part in the anchors: not arrows, not dialogs inside the dialog, not scroll
// bars (the size grip), and only fields with a record.
bool anchored_kind(Handle h) {
  const ControlClass cls = platform::control_class(h);
  return cls != ControlClass::none && cls != ControlClass::up_down && cls != ControlClass::scroll_bar &&
         field_record(h) != nullptr;
}

struct Box {
  int left, top, right, bottom;
};
Box box_of(const platform::Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
// Touching edges count as inside, so two equal rectangles contain each other.
bool contains(const Box& outer, const Box& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

void tree_fill(Handle tree, platform::TreeItem parent, const std::vector<windows::MenuItem>& items,
               int selected) {
  for (const windows::MenuItem& item : items) {
    // Separators get no node. Popups get one like other items and then hold their own items as
    // children.
    if (item.separator) continue;
    const platform::TreeItem node = platform::tree_insert(tree, parent, item.text, item.command);
    if (item.command == selected && selected != 0) platform::tree_select(tree, node);
    if (item.popup) {
      tree_fill(tree, node, item.items, selected);
      // Expanding waits until the children are in, because a tree node without children has
      // nothing to open.
      if (item.checked) platform::tree_set_expanded(tree, node, true);
    }
  }
}

}  // namespace

void DialogExtensionParse(Handle dialog, int resourceId, int slot) {
  // Blocks are looked up by the low 16 bits of the id, so 65546 finds block 10. A dialog without a
  // block is left as it is.
  const services::ExtensionBlock* block = services::find_extension_block(resourceId & 0xffff);
  if (block == nullptr) return;
  // The parser works with field ids; this callback turns an id into the control of this dialog
  // before the grid code sees the rest of the line.
  const auto grid_line = [dialog](int field, std::string_view rest) {
    return GridLineConsumed(dialog_field(dialog, field), rest);
  };
  extension_apply(dialog, extension_parse(block->text, grid_line), slot);
}

// Lines take effect in the order they stand, so a later line for the same field overrides an
// earlier one where both set the same thing.
void extension_apply(Handle dialog, const ParsedExtension& parsed, int slot) {
  for (const ExtensionLine& line : parsed.lines) {
    const Handle f = dialog_field(dialog, line.field);
    // These three sections come before the test for a missing field: tab pages are created even
    // without a tab control, and a dialog line is about the dialog.
    switch (line.section) {
      case section::menus: apply_menu(f, line, slot); continue;
      case section::tabs: apply_tabs(dialog, f, line); continue;
      case section::dialog: apply_dialog_line(dialog, line); continue;
      default: break;
    }
    if (f == Handle::none) continue;
    switch (line.section) {
      case section::ranges: apply_ranges(f, line); break;
      case section::checks: platform::set_check(f, number(line, 0)); break;
      case section::grids:
        if (platform::control_class(f) == ControlClass::grid) GridDefineFromExtension(f, line.text);
        break;
      // The first three numbers are the text colour, the next three the background. Numbers left
      // out read as 0, which gives black and not the default colour.
      case section::colours:
        (void)FieldColoursSet(f, colour_of(number(line, 0), number(line, 1), number(line, 2)),
                              colour_of(number(line, 3), number(line, 4), number(line, 5)));
        break;
      case section::trackbars: apply_trackbar(f, line); break;
      case section::lengths: apply_length(f, line); break;
      case section::formats:
        if (FieldRecord* r = field_record(f); r != nullptr && !line.text.empty()) r->displayFormat = line.text;
        break;
      case section::treeviews:
        if (platform::control_class(f) == ControlClass::tree_view)
          TreeviewFillFromMenu(f, number(line, 0), number(line, 1));
        break;
      case section::fonts: apply_font(f, line); break;
      case section::flags: apply_flags(f, line); break;
      default: break;
    }
  }
}

bool page_would_cycle(Handle dialog, int page) {
  // Walks outward from the dialog through the dialogs it is a child of, and stops after the first
  // one that is not a child.
  for (Handle d = dialog; platform::is_dialog(d); d = platform::parent_of(d)) {
    if (const DialogRecord* r = dialog_record(d); r != nullptr && r->dialogId == page) return true;
    if (!platform::dialog_is_child(d)) break;
  }
  // The walk alone is not enough: a page being loaded may not yet hang under its dialog, so ids
  // still loading count as well.
  const std::vector<int>& loading = dialog_state().loading;
  return std::find(loading.begin(), loading.end(), page) != loading.end();
}

// Works out which edges of each field follow when the dialog grows. An edge bit means that edge
// moves with the dialog: right alone stretches the field, left and right together move it. The
// present layout is the reference, so call this while the fields stand at their design positions.
void DialogAnchorsCompute(Handle dialog) {
  DialogRecord* d = dialog_record(dialog);
  if (d == nullptr || d->stretchField == Handle::none) return;
  const platform::Rect client = platform::control_client_rect(dialog);
  const Box c{0, 0, client.width, client.height};
  const Box s = box_of(field_extent(d->stretchField));
  const bool align = (d->anchorMode & 2) != 0;
  std::vector<Handle> fields;
  for (const Handle h : platform::dialog_children(dialog)) {
    if (anchored_kind(h)) fields.push_back(h);
  }
  for (const Handle h : fields) {
    // Not tested for null, because anchored_kind let only fields with a record into the list.
    FieldRecord* r = field_record(h);
    const Box r0 = box_of(field_extent(h));
    Box box = r0;
    // The margins belong to the field's own rectangle, so they are taken before box may grow to
    // the group around it.
    r->rightMargin = c.right - box.right;
    r->bottomMargin = c.bottom - box.bottom;
    for (const Handle e : fields) {
      if (e == h) continue;
      const Box eb = box_of(field_extent(e));
      if (!contains(eb, box)) continue;
      // On the stretch field's turn, the fields around it are marked to stretch along with it.
      if (h == d->stretchField) field_record(e)->anchors |= anchor::right | anchor::bottom;
      else if (!contains(eb, s)) box = eb;  // moves as part of the group around it
    }
    int bits = 0;
    if (h == d->stretchField) {
      bits = anchor::right | anchor::bottom;
    } else {
      if (align && box.right == s.right) {
        // Take a stretch field from 10 to 200. A field from 150 to 200 gets right and left and
        // moves; one from 10 to 200 gets right alone and stretches. A field from 20 to 60 in a
        // group from 10 to 200 gets neither and stays.
        if (box.left != s.left || r0.left == s.left) {
          bits |= anchor::right;
          if (r0.left != s.left) bits |= anchor::left;
        }
      } else if (box.left >= s.right) {
        // A field or group that starts at or beyond the stretch field's right edge moves as a
        // whole.
        bits |= anchor::left | anchor::right;
      }
      // The same rules from top to bottom, independent of the horizontal result.
      if (align && box.bottom == s.bottom) {
        if (box.top != s.top || r0.top == s.top) {
          bits |= anchor::bottom;
          if (r0.top != s.top) bits |= anchor::top;
        }
      } else if (box.top >= s.bottom) {
        bits |= anchor::top | anchor::bottom;
      }
    }
    // Added and not assigned, since the stretch field's turn may already have marked this field as
    // one around it.
    r->anchors |= bits;
  }
  // Etched lines keep their thickness unless they move.
  for (const Handle h : fields) {
    // A separate pass, because the bits are complete only when the loop above has visited every
    // field. A horizontal line with bottom but not top would grow thicker with the dialog.
    if (platform::control_class(h) != ControlClass::static_text) continue;
    FieldRecord* r = field_record(h);
    const std::uint32_t kind = platform::window_style(h) & style::static_type_mask;
    if (kind == style::static_etched_horizontal && (r->anchors & anchor::top) == 0) r->anchors &= ~anchor::bottom;
    if (kind == style::static_etched_vertical && (r->anchors & anchor::left) == 0) r->anchors &= ~anchor::right;
  }
}

void SizeGripCreate(Handle dialog) {
  const DialogRecord* d = dialog_record(dialog);
  if (d == nullptr || DialogIsResizable(dialog) == 0) return;
  // A window with a status bar has a grip of its own, and a pane is sized by its split window.
  int window = windows::WindowNumberOfHandle(d->combinedWindow);
  while (window >= 0) {
    const windows::WindowSlot& w = windows::window_slot(window);
    // A status bar on this window or on a split window further out means no grip here.
    if (platform::is_live(w.statusBar)) return;
    const int split = windows::split_of_pane(window);
    if (split < 0) break;
    const windows::SplitWindowRecord* record = windows::split_record(split);
    // The second pane gets no grip. From another pane the search goes on with the split window
    // itself, until a window that is no pane ends it.
    if (record == nullptr || record->pane2 == window) return;
    window = split;
  }
  const platform::Rect client = platform::control_client_rect(dialog);
  constexpr int kGrip = 16;
  platform::ControlOptions o;
  o.control_class = ControlClass::scroll_bar;
  o.id = -1;
  o.style = style::visible | style::scroll_size_grip;
  // Placed in the lower right corner: a client area of 300 by 200 puts it at 284, 184.
  o.rect = platform::Rect{client.width - kGrip, client.height - kGrip, kGrip, kGrip};
  (void)platform::create_control(dialog, o);
}

FieldRecord* FieldColoursSet(Handle field, int text, int background) {
  FieldRecord* r = field_record(field);
  if (r == nullptr) return nullptr;
  // -2 leaves a colour as it is, while -1 is stored as the default colour, so the two must not be
  // mixed up.
  if (text != -2) r->textColour = text;
  if (background != -2) r->backgroundColour = background;
  field_colours_apply(field);
  return r;
}

void TreeviewFillFromMenu(Handle tree, int menuId, int selectedId) {
  if (menuId == 0) return;
  const windows::MenuResource* menu = windows::MenuResourceFind(menuId);
  if (menu == nullptr) return;
  // The tree is not emptied first; the menu's items are added at the top level beside what is
  // there.
  tree_fill(tree, platform::TreeItem::none, menu->bar, selectedId);
}

platform::TreeItem TreeviewItemFind(Handle tree, std::int64_t identifier) {
  return platform::tree_find_param(tree, identifier);
}

}  // namespace dialogs

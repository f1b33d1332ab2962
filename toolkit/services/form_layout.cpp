// The layout of forms: groups stacked from the top left, each with one label column sized to
// its widest label, then the fields, unit labels and "..." buttons in columns; command buttons
// bottom right. Sizes and positions a form writes are kept.

#include "form_layout.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "services/dialog_font.h"

namespace services::forms {
namespace {

std::string decimal(long long value) {
  std::array<char, 24> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

void place(DialogControl& c, int x, int y, int width, int height) {
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
}

bool is_combo(const DialogControl& c) { return c.control_class == ControlClass::ComboBox; }

// The largest coordinate and size a template holds.
constexpr int kUnitLimit = 32767;

// The height a combo box's template gives its dropped list; the form places only its edit line.
constexpr int kDropHeight = 80;

// The default width of a row's field by class.
int default_field_width(const DialogControl& field) { return is_combo(field) ? 100 : 60; }

// Columns of one group's rows.
struct Columns {
  int label_width = 0;
  int field_x = 0;
  int unit_x = 0;
  int unit_width = 0;
  int more_x = 0;
};

Columns group_columns(const std::vector<const FormItem*>& items, int left) {
  Columns c;
  int field_width = 0;
  for (const FormItem* item : items) {
    if (item->kind != ItemKind::Row) continue;
    c.label_width = std::max(c.label_width, dialog_text_units(item->controls[0].text));
    field_width = std::max(field_width, item->width > 0 ? item->width
                                                        : default_field_width(item->controls[1]));
    if (item->has_unit) {
      c.unit_width = std::max({c.unit_width, item->unit_width, dialog_text_units(item->controls[2].text)});
    }
  }
  c.field_x = left + (c.label_width > 0 ? c.label_width + kColumnGap : 0);
  c.unit_x = c.field_x + field_width + kColumnGap;
  c.more_x = c.unit_x + (c.unit_width > 0 ? c.unit_width + kColumnGap : 0);
  return c;
}

// Places a row's controls with its top at y; returns the row's height.
int place_row(FormItem& item, const Columns& columns, int left, int y) {
  const int height = std::max(kFieldHeight, is_combo(item.controls[1]) ? 0 : item.height);
  const int label_y = y + (kFieldHeight - kLabelHeight) / 2;
  place(item.controls[0], left, label_y, columns.label_width, kLabelHeight);
  DialogControl& field = item.controls[1];
  const int width = item.width > 0 ? item.width : default_field_width(field);
  const int template_height =
      is_combo(field) ? (item.height > 0 ? item.height : kDropHeight) : height;
  place(field, columns.field_x, y, width, template_height);
  std::size_t next = 2;
  if (item.has_unit) {
    place(item.controls[next++], columns.unit_x, label_y, columns.unit_width, kLabelHeight);
  }
  if (item.has_more) place(item.controls[next], columns.more_x, y, kMoreWidth, kFieldHeight);
  return height;
}

// The size an item other than a row takes when the form does not write it.
void default_size(const FormItem& item, int& width, int& height) {
  const DialogControl& c = item.controls.front();
  switch (item.kind) {
    case ItemKind::Check:
    case ItemKind::Radio:
      width = kCheckIndicator + dialog_text_units(c.text);
      height = kCheckHeight;
      break;
    case ItemKind::List:
      width = 120;
      height = 64;
      break;
    case ItemKind::Menu:
      width = 100;
      height = kFieldHeight;
      break;
    case ItemKind::Note:
      width = dialog_text_units(c.text);
      height = kLabelHeight;
      break;
    case ItemKind::Button:
    case ItemKind::Command:
      width = kButtonWidth;
      height = kButtonHeight;
      break;
    default:  // grids and pictures write their sizes
      width = 0;
      height = 0;
      break;
  }
}

Box bounds(const FormItem& item) {
  Box b{32767, 32767, -32768, -32768};
  for (const DialogControl& c : item.controls) {
    const int height = is_combo(c) ? kFieldHeight : c.height;
    b.left = std::min(b.left, c.x);
    b.top = std::min(b.top, c.y);
    b.right = std::max(b.right, c.x + c.width);
    b.bottom = std::max(b.bottom, c.y + height);
  }
  return b;
}

}  // namespace

Layout form_layout(const Form& form) {
  Layout out;
  DialogTemplate& dialog = out.dialog;
  dialog.number = form.number;
  dialog.style = form.style;
  dialog.title = form.title;
  dialog.form = true;
  dialog.fill_title = form.fill_title;
  dialog.icon = form.icon;
  dialog.line = form.line;

  std::vector<FormItem> items = form.items;
  // Groups: a group item starts one; items before the first form one without a frame.
  std::vector<std::vector<std::size_t>> groups;
  std::vector<std::size_t> commands;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == ItemKind::Command) {
      commands.push_back(i);
    } else if (items[i].kind == ItemKind::Group || groups.empty()) {
      groups.emplace_back();
      groups.back().push_back(i);
    } else {
      groups.back().push_back(i);
    }
  }

  Box content{kMargin, kMargin, kMargin, kMargin};
  bool any = false;
  const auto cover = [&](const Box& b) {
    if (!any) {
      content = b;
      any = true;
      return;
    }
    content.left = std::min(content.left, b.left);
    content.top = std::min(content.top, b.top);
    content.right = std::max(content.right, b.right);
    content.bottom = std::max(content.bottom, b.bottom);
  };

  struct Frame {
    std::size_t item;
    int right;  // of the group's content
  };
  // Frames share one width: the widest group's of their column.
  std::vector<Frame> frames;
  int column_right = kMargin;  // right edge of the column's content so far
  const auto close_column = [&] {
    int frame_right = 0;
    for (const Frame& f : frames) frame_right = std::max(frame_right, f.right + kFrameInset);
    for (const Frame& f : frames) {
      FormItem& head = items[f.item];
      head.controls.front().width = frame_right - head.controls.front().x;
      cover(bounds(head));
      column_right = std::max(column_right, frame_right);
    }
    frames.clear();
  };
  int column_left = kMargin;
  int group_y = kMargin;
  for (const auto& group : groups) {
    FormItem* head = &items[group.front()];
    if (head->kind == ItemKind::Group && head->new_column) {
      // A new column of groups: right of the one before, from the top margin.
      close_column();
      column_left = column_right + kGroupGap;
      column_right = column_left;
      group_y = kMargin;
    }
    const bool framed = head->kind == ItemKind::Group && !head->controls.empty();
    const int left = column_left + (framed ? kFrameInset : 0);
    const int top = group_y + (framed ? kFrameTop : 0);
    std::vector<const FormItem*> members;
    for (const std::size_t i : group) members.push_back(&items[i]);
    const Columns columns = group_columns(members, left);

    bool have_line = false;
    int line_top = top;
    int line_bottom = top;
    int previous_right = left;
    ItemKind previous_kind = ItemKind::Group;
    int group_right = left;
    for (const std::size_t i : group) {
      FormItem& item = items[i];
      if (item.kind == ItemKind::Group) continue;
      if (item.placed) {
        int width = 0;
        int height = 0;
        default_size(item, width, height);
        DialogControl& c = item.controls.front();
        place(c, item.x, item.y, item.width > 0 ? item.width : width,
              item.height > 0 ? item.height : height);
        if (is_combo(c)) c.height = item.height > 0 ? item.height : kDropHeight;
        cover(bounds(item));
        continue;
      }
      const bool same_line = have_line && (item.beside || (item.kind == ItemKind::Button &&
                                                           previous_kind == ItemKind::Button));
      const int x = same_line ? previous_right + (item.beside ? kMargin : kColumnGap) : left;
      const int y = same_line ? line_top : (have_line ? line_bottom + kRowGap : top);
      if (x > kUnitLimit || y > kUnitLimit) {
        out.faults.push_back({item.line, "form " + decimal(form.number) +
                                             " grows beyond 32767 dialog units here"});
        return out;
      }
      if (item.kind == ItemKind::Row) {
        (void)place_row(item, columns, x, y);
      } else {
        int width = 0;
        int height = 0;
        default_size(item, width, height);
        DialogControl& c = item.controls.front();
        place(c, x, y, item.width > 0 ? item.width : width, item.height > 0 ? item.height : height);
        if (is_combo(c)) c.height = item.height > 0 ? item.height : kDropHeight;
      }
      const Box b = bounds(item);
      if (!same_line) line_top = y;
      line_bottom = same_line ? std::max(line_bottom, b.bottom) : b.bottom;
      have_line = true;
      previous_right = b.right;
      previous_kind = item.kind;
      group_right = std::max(group_right, b.right);
      cover(b);
    }
    const int bottom = have_line ? line_bottom : top;
    if (framed) {
      head->controls.front().x = column_left;
      head->controls.front().y = group_y;
      head->controls.front().height = bottom + kFrameInset - group_y;
      frames.push_back({group.front(), group_right});
      group_y = bottom + kFrameInset + kGroupGap;
    } else {
      group_y = bottom + kGroupGap;
    }
    column_right = std::max(column_right, group_right);
  }
  close_column();

  int commands_width = 0;
  for (const std::size_t i : commands) {
    commands_width += (items[i].width > 0 ? items[i].width : kButtonWidth) +
                      (commands_width > 0 ? kColumnGap : 0);
  }
  // A dialog with a caption is as wide as its title bar needs for the longest title it shows
  // (its own or the one its fill puts), so that the title is never cut short.
  const bool captioned = (form.style & style::kCaption) == style::kCaption;
  const int title_width = captioned ? std::max(caption_bar_units(form.title),
                                               caption_bar_units(form.fill_title))
                                    : 0;
  const int need_width = std::max(
      std::max(any ? content.right : kMargin, kMargin + commands_width) + kMargin, title_width);
  const int need_height = (any ? content.bottom + (commands.empty() ? 0 : kGroupGap) : kMargin) +
                          (commands.empty() ? 0 : kButtonHeight) + kMargin;
  if (need_width > kUnitLimit || need_height > kUnitLimit) {
    out.faults.push_back({form.line, "form " + decimal(form.number) + " needs " +
                                         decimal(need_width) + " x " + decimal(need_height) +
                                         " dialog units (at most 32767 each way)"});
    return out;
  }
  dialog.width = form.sized ? form.width : need_width;
  dialog.height = form.sized ? form.height : need_height;
  if (form.sized && (need_width > form.width || need_height > form.height)) {
    out.faults.push_back({form.line, "form " + decimal(form.number) + " needs " +
                                         decimal(need_width) + " x " + decimal(need_height) +
                                         " dialog units; its size is " + decimal(form.width) +
                                         " x " + decimal(form.height)});
  }
  int x = dialog.width - kMargin - commands_width;
  for (const std::size_t i : commands) {
    DialogControl& c = items[i].controls.front();
    const int width = items[i].width > 0 ? items[i].width : kButtonWidth;
    place(c, x, dialog.height - kMargin - kButtonHeight, width, kButtonHeight);
    x += width + kColumnGap;
  }

  // Template order is reading order; command buttons come last, as they are read last.
  std::string grids;
  for (const FormItem& item : items) {
    if (item.kind == ItemKind::Command) continue;
    for (const DialogControl& c : item.controls) dialog.controls.push_back(c);
    if (item.kind == ItemKind::Grid) {
      grids += decimal(item.controls.front().id) + " " + decimal(item.grid_columns) + " " +
               decimal(item.grid_rows) + " " + decimal(item.grid_dialog) + " \n";
      // A grid with row labels put at run time: its label column's width on the next line.
      if (item.grid_label_width >= 0) grids += decimal(item.grid_label_width) + " \n";
    }
  }
  for (const std::size_t i : commands) dialog.controls.push_back(items[i].controls.front());

  out.extension.number = form.number;
  out.extension.line = form.line;
  out.extension.text = form.extension;
  if (!grids.empty()) out.extension.text += "[Grids] \n" + grids;
  if (!out.extension.text.empty()) out.extension.text += '\0';
  return out;
}

}  // namespace services::forms

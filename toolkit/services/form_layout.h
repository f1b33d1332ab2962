#pragma once
// Forms of resource files laid out into dialog templates by fixed rules (the grammar and the
// rules are in docs/resource-format.md). The parser reads a form's lines into a Form; the
// layout places its controls on the dialog-unit grid.

#include <string>
#include <vector>

#include "services/resource_parse.h"

namespace services::forms {

enum class ItemKind { Group, Row, Check, Radio, List, Menu, Grid, Picture, Note, Button, Command };

struct FormItem {
  ItemKind kind = ItemKind::Row;
  int line = 0;
  // In template order. A row: label, field, then its unit label and its "..." button when
  // written; a group: its frame when it has a caption; the others: the control itself.
  std::vector<DialogControl> controls;
  bool has_unit = false;
  bool has_more = false;
  int width = 0;   // written sizes of the item's main control; 0 where the default holds
  int height = 0;
  bool placed = false;  // "at X Y": kept where written
  int x = 0;
  int y = 0;
  bool beside = false;  // right of the item before, top edges level
  int grid_columns = 0;
  int grid_rows = 0;
  int grid_dialog = 0;
  int grid_label_width = -1;  // "labels W": the row-label column's width line, -1 none
  int unit_width = 0;  // "unitwidth W": the unit label's least width (a symbol in a face of its own)
  bool new_column = false;  // a group after "column": it starts a column right of the one before
};

struct Form {
  int number = 0;
  std::uint32_t style = 0;
  std::string title;
  std::string fill_title;  // "filltitle": the longest title the program puts when it fills the dialog
  std::string icon;
  bool sized = false;
  int width = 0;
  int height = 0;
  std::vector<FormItem> items;
  std::string extension;  // the form's own extension lines, already in the block's shape
  int line = 0;
};

struct LayoutFault {
  int line = 0;
  std::string message;
};

struct Layout {
  DialogTemplate dialog;
  ExtensionBlock extension;  // empty text when the form needs none
  std::vector<LayoutFault> faults;
};

// Fixed measures, in dialog units.
inline constexpr int kMargin = 7;
inline constexpr int kRowGap = 4;
inline constexpr int kGroupGap = 7;
inline constexpr int kColumnGap = 4;
inline constexpr int kFieldHeight = 12;
inline constexpr int kLabelHeight = 8;
inline constexpr int kCheckHeight = 10;
inline constexpr int kCheckIndicator = 16;  // box or circle and its spacing before the text
inline constexpr int kMoreWidth = 16;
inline constexpr int kButtonWidth = 50;
inline constexpr int kButtonHeight = 14;
inline constexpr int kFrameTop = 11;  // a group frame's caption line
inline constexpr int kFrameInset = 7;

[[nodiscard]] Layout form_layout(const Form& form);

}  // namespace services::forms

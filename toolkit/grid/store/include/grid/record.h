#pragma once
// The records behind a grid: one GridRecord per grid field, one GridColumnRecord per column,
// the column's template (a descriptor of its definition control, never a widget) and the
// in-cell editor's state, which the window side shows and feeds back.
//
// Rows and columns count from 0 here; everything the application sees counts from 1.

#include <cstdint>
#include <string>
#include <vector>

#include "services/resource_parse.h"

namespace grid {

// GridColumnType: the dialog manager's field kinds of the definition controls.
namespace column_type {
inline constexpr int none = 0;
inline constexpr int string = 4;
inline constexpr int integer = 5;
inline constexpr int real = 6;
inline constexpr int double_value = 7;
inline constexpr int button = 8;
inline constexpr int check_box = 9;
inline constexpr int radio_button = 10;
inline constexpr int menu = 11;
}  // namespace column_type

[[nodiscard]] constexpr bool is_numeric(int type) { return type >= column_type::integer && type <= column_type::double_value; }
[[nodiscard]] constexpr bool is_edit_kind(int type) { return type >= column_type::string && type <= column_type::double_value; }
// Columns that keep one text per row.
[[nodiscard]] constexpr bool has_texts(int type) {
  return type == column_type::string || (type >= column_type::button && type <= column_type::radio_button);
}
// Columns that carry colours of their own.
[[nodiscard]] constexpr bool has_colours(int type) { return is_edit_kind(type) || type == column_type::menu; }

// GridCellFlags.
namespace cell_flag {
inline constexpr std::uint8_t locked = 1;
inline constexpr std::uint8_t has_value = 2;
inline constexpr std::uint8_t value_set = 4;
// A double cell holds the program's put in putDoubles: the number a text typed back as the put
// showed it gives.
inline constexpr std::uint8_t put = 8;
}  // namespace cell_flag

// columnFlags: the operations a column takes part in.
namespace column_flag {
inline constexpr int find = 1;
inline constexpr int print = 2;
inline constexpr int files = 4;
inline constexpr int clipboard = 8;
inline constexpr int sort = 16;
inline constexpr int all = 31;
}  // namespace column_flag

// GridStyle: the low word of the grid field's style.
namespace grid_style {
inline constexpr std::uint32_t column_click_events = 0x0002;
inline constexpr std::uint32_t row_click_events = 0x0004;
inline constexpr std::uint32_t numbered_rows = 0x0008;
inline constexpr std::uint32_t colour_locked_cells = 0x0010;
inline constexpr std::uint32_t selection_events = 0x0020;
inline constexpr std::uint32_t change_events = 0x0040;
inline constexpr std::uint32_t no_row_label_text = 0x0080;
inline constexpr std::uint32_t keep_height = 0x0100;
inline constexpr std::uint32_t column_header = 0x0200;
inline constexpr std::uint32_t row_labels = 0x0400;
inline constexpr std::uint32_t read_only = 0x0800;
inline constexpr std::uint32_t enter_moves_down = 0x1000;
inline constexpr std::uint32_t column_sizing = 0x2000;
inline constexpr std::uint32_t tab_moves_cells = 0x4000;
inline constexpr std::uint32_t wrap_rows = 0x8000;
}  // namespace grid_style

inline constexpr const char* kDefaultFormat = "(G15.5E2)";
// Event values carry the row in 18 bits.
inline constexpr int kMaxEventRow = 262143;

// A column's template: what the definition control says about the column. Range, format,
// colours and list as the control's field record and list hold them.
struct ColumnTemplate {
  services::ControlClass controlClass = services::ControlClass::Static;
  std::uint32_t style = 0;
  std::string title;
  int widthPixels = 0;  // the control's width (to the right edge of its spin arrows)
  double minimum = 1000.0;
  double maximum = -1000.0;
  // A spin field's steps, as its record has them until the program sets others.
  double smallStep = 1.0;
  double largeStep = 5.0;
  bool spin = false;
  int textLimit = 0;
  std::string displayFormat;  // empty: "(G15.5E2)"
  int textColour = -1;
  int backgroundColour = -1;
  std::vector<std::string> items;  // menu columns: the options
  int selection = 0;
  bool readOnly = false;
};

// GridCellColourEntry: bit 0 text colour present, bit 1 background present.
struct CellColour {
  std::uint8_t flags = 0;
  int text = 0;        // 0x00BBGGRR
  int background = 0;  // 0x00BBGGRR
};

struct GridColumnRecord {
  int width = 0;  // pixels, counting the shared one-pixel line
  int columnType = column_type::none;
  int columnFlags = column_flag::all;
  int textLimit = 0;
  std::vector<std::string> texts;  // rowCapacity (types with texts)
  std::vector<int> ints;           // integer, check-box and menu columns
  std::vector<float> reals;        // real columns
  std::vector<double> doubles;     // double columns
  std::vector<double> putDoubles;  // double columns: the number of the program's last put (cell_flag::put)
  int radioRow = 0;                // radio-button columns: the selected row
  std::vector<std::uint8_t> cellFlags;
  std::vector<CellColour> cellColours;  // empty until a single cell or row is coloured
  ColumnTemplate templ;
};

// The in-cell editor as the grid keeps it: open on the current cell or not, with what it
// holds. The window side shows it in its one editor widget and reports the user's changes.
struct CellEditor {
  bool open = false;
  int type = column_type::none;
  std::string text;
  bool modified = false;
  double value = 0.0;  // the numeric editor's record value
  // The text of the program's last put into the cell (or, where it has none, the editor's load or
  // spin step), as it left it, and the number it stands for.
  std::string putText;
  double putValue = 0.0;
  int valueSet = 0;
  int check = 0;       // check box, radio button
  int selection = -1;  // menu: the selected item
  std::vector<std::string> items;
  bool readOnly = false;
  int textColour = -1;
  int backgroundColour = -1;
  double minimum = 1000.0;
  double maximum = -1000.0;
  double smallStep = 0.0;
  double largeStep = 0.0;

  // Departure: a numeric editor whose text writes the same number as the text the program's
  // last put left there gives the number put, bit for bit, also when the user typed it again,
  // as shown or in another spelling (0.350 over 0.35, 2.050000E+08 over 2.05000E+08; an integer
  // column by the integer grammar, services::same_number_as_put); only another number is read
  // as typed. An untouched cell, or one retyped as it shows, must give back the stored number
  // (not the parse of its rounded text, nor the digit sum of another spelling, an ulp off), so
  // that a dialog ended without a change stores nothing. Over a put with more digits than shown
  // (16.3456 shown 16.346) this widens that departure: 16.3460 gives 16.3456 as 16.346 does.
  [[nodiscard]] bool text_typed() const;
  // The number an editor gives whose text is not typed: the one it holds, or the put's number
  // for a text typed back as the put showed it. A cell edited, left and typed back as the
  // program's put showed it gives that put's number too.
  [[nodiscard]] double untyped_value() const { return modified ? putValue : value; }
};

struct GridRecord {
  int defined = 0;
  int columnCount = 0;
  int lastScrollColumn = 0;
  int rowCapacity = 0;
  int columnDefinitionCount = 0;
  int rowCount = 0;
  int visibleRows = 0;
  int rowLabelWindowCount = 0;
  int rowsInView = 0;
  int rowHeight = 21;
  int currentColumn = 0;
  int currentRow = 0;
  int firstVisibleColumn = 0;
  int lastVisibleColumn = 0;
  int firstVisibleRow = 0;
  int rowLabelWidth = 0;
  int headerHeight = 0;
  int columnDialogId = 0;
  int selectionTopRow = -1;
  int selectionBottomRow = -1;
  int selectionLeftColumn = -1;
  int selectionRightColumn = -1;
  int anchorColumn = -1;
  int anchorRow = -1;
  int scrollScale = 1;
  int pendingTopRow = 0;
  int wheelDelta = 0;
  int createClientHeight = 0;
  int frameExtraHeight = 0;
  std::vector<GridColumnRecord> columns;
  std::vector<std::string> rowLabels;     // rowCapacity entries with row labels, else empty
  std::vector<std::string> columnLabels;  // header items: 0 the corner, n column n
  int unsavedChanges = 0;
  int changed = 0;
  int headerLocked = 0;
  int lineColour = 0;
  // Our own: the field's style bits, its id, its own colours, the cell area's width in pixels,
  // whether the field is enabled and whether its height was fitted.
  std::uint32_t style = 0;
  int fieldId = 0;
  int fieldTextColour = -1;
  int fieldBackgroundColour = -1;
  int cellAreaWidth = 0;
  bool enabled = true;
  bool heightSet = false;  // the field's height was fitted to whole rows
  CellEditor editor;
  // The window side's handle of the grid field; the store never reads it.
  std::uint64_t windowHandle = 0;

  struct SelectionBox {
    int left, top, right, bottom;
  };
  [[nodiscard]] SelectionBox selection_box() const {
    return {selectionLeftColumn, selectionTopRow, selectionRightColumn, selectionBottomRow};
  }
  [[nodiscard]] bool has_selection() const { return selectionTopRow >= 0; }
  [[nodiscard]] bool read_only() const { return (style & grid_style::read_only) != 0; }
  [[nodiscard]] bool has_header() const { return (style & grid_style::column_header) != 0; }
  [[nodiscard]] bool has_row_labels() const { return (style & grid_style::row_labels) != 0; }
  [[nodiscard]] bool is_current(int column, int row) const {
    return column == currentColumn && row == currentRow;
  }
  [[nodiscard]] bool editor_on(int column, int row) const { return editor.open && is_current(column, row); }
};

}  // namespace grid

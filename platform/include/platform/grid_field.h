#pragma once
// The grid field's widget: one scrolling area that draws its header, row labels and cells as
// the grid control tells it, with one in-cell editor placed over the current cell. What the
// user does comes back as neutral input; the widget keeps no cell data of its own.
//
// Coordinates are the widget's viewport pixels; colours 0x00BBGGRR.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace platform {

// Colours of the system's palette the grid paints with.
enum class GridColour { window, window_text, button_face, highlight, highlight_text, gray_text, button_text };
[[nodiscard]] int grid_system_colour(GridColour c);

// What the grid's painting draws with.
class GridPainter {
 public:
  virtual ~GridPainter() = default;
  virtual void fill(const Rect& r, int colour) = 0;
  virtual void line(int x1, int y1, int x2, int y2, int colour) = 0;
  // Text with its top-left at (x, y), clipped to clip.
  virtual void text(const Rect& clip, int x, int y, std::string_view text, int colour) = 0;
  // A button-like cell in the style's look: kind 0 push button, 1 check box, 2 radio button.
  virtual void button(const Rect& r, int kind, std::string_view text, bool checked, bool enabled, bool highlighted) = 0;
  // A header section (column header or row label) with its text; align 0 left, 1 centre.
  virtual void header(const Rect& r, std::string_view text, int align) = 0;
};

enum class GridInputKind {
  press,          // a mouse button went down in the viewport (x, y, button, modifiers)
  move,           // the mouse moved with the left button held
  wheel,          // value: the wheel's angle delta
  key,            // a key in the editor or the widget: vk, character, modifiers; true = handled
  vscroll,        // the vertical scroll bar: value the new position, action the kind below
  hscroll,        // the horizontal scroll bar
  resize,         // the viewport's new size in x, y
  focus_in,       // the focus entered the grid (the editor); value 1 when it came from outside
  focus_out,      // the focus left the grid
  editor_edited,  // the user changed the editor's text: text
  editor_check,   // the user clicked the editor's check box or radio button: value the state
  editor_select,  // the user chose an item of the editor's list: value the index
  editor_pressed, // the user pressed the editor's push button
  context_menu,   // the context menu asked for at (x, y); value 1 when from the keyboard
  release,        // the left mouse button went up
  editor_spin,    // an arrow of the editor's spin partner: value +1 up, -1 down; action the
                  // steps the press gave before (0: the first of a press)
  editor_commit,  // an input method is to commit text into the editable line editor: text
                  // (composed); true = taken by the grid (the commit does not go in)
};
// Scroll actions as the scroll bar reports them.
namespace grid_scroll {
inline constexpr int line_up = 0, line_down = 1, page_up = 2, page_down = 3, thumb = 5;
}

struct GridInput {
  GridInputKind kind = GridInputKind::press;
  int x = 0, y = 0;
  int button = 0;
  Modifiers modifiers;
  int vk = 0;
  int character = 0;
  int value = 0;
  int action = 0;
  std::string text;
  // key: the line editor's caret and text length (-1 without a line editor), and whether
  // the drop-down list is open.
  int caret = -1;
  int textLength = 0;
  bool listOpen = false;
};

// The editor as the grid wants it shown.
struct GridEditorView {
  bool open = false;
  Rect rect;
  int kind = 0;  // 1 line edit, 2 check box, 3 radio button, 4 push button, 5 drop-down list
  std::string text;
  int textLimit = 0;
  int align = 0;  // 0 left, 1 centre, 2 right
  bool readOnly = false;
  bool enabled = true;
  int check = 0;
  std::vector<std::string> items;
  int selection = -1;
  int textColour = -1;
  int backgroundColour = -1;
  bool selectAll = false;  // select the whole text after loading it
  // A line editor's spin partner (its up-down arrows) and where it sits.
  bool spin = false;
  Rect spinRect;
};

// The grid layer above keeps the cells, the layout and the editor; the widget only paints, takes
// input and finds a cell's rectangle by asking it.
struct GridWidgetHooks {
  // Paints the part of the viewport in update.
  // Why: the cells, the layout and the editor are the grid layer's, above.
  void (*paint)(Handle grid, GridPainter& painter, const Rect& update) = nullptr;
  // Input; the result says whether a key was taken (false: the editor handles it).
  // Why: the cells, the layout and the editor are the grid layer's, above.
  bool (*input)(Handle grid, const GridInput& input) = nullptr;
  // The viewport rectangle of a cell (0-based) on screen; false when it is not on screen.
  // Why: the cells, the layout and the editor are the grid layer's, above.
  bool (*cell_rect)(Handle grid, int column, int row, Rect& rect) = nullptr;
};
GridWidgetHooks& grid_widget_hooks();

void grid_editor_show(Handle grid, const GridEditorView& view);
// Gives the editor the focus (the widget's focus proxy); with selectAll its text is selected.
void grid_editor_focus(Handle grid, bool selectAll);
// The focus given back to the editor after its text was refused, with the text selected: a
// return, not an arrival, so the grid reports no focus change.
void grid_editor_focus_back(Handle grid);
// Clicks the editor at a viewport point (the click that made its cell current).
void grid_editor_click(Handle grid, int x, int y);
[[nodiscard]] bool grid_editor_has_focus(Handle grid);
// Types a character into the line editor at its caret, as the user's key would.
void grid_editor_type(Handle grid, char ch);
// Removes the line editor's text selection (the caret stays).
void grid_editor_deselect(Handle grid);
// Puts the line editor's caret before character n (counted from 0).
void grid_editor_caret(Handle grid, int n);
// The line editor's text state for the context menu (text false without a line editor).
struct GridEditorText {
  bool text = false;
  bool canUndo = false;
  bool readOnly = false;
  int selectionLength = 0;
  int length = 0;
};
[[nodiscard]] GridEditorText grid_editor_text_state(Handle grid);
// The line editor's own edit commands.
enum class GridEditCommand { undo, cut, copy, paste, clear, select_all };
void grid_editor_command(Handle grid, GridEditCommand command);
[[nodiscard]] bool grid_has_focus(Handle grid);
void grid_scroll_bars(Handle grid, int vmax, int vpage, int vpos, int hmax, int hpage, int hpos, bool vertical, bool horizontal);
// The horizontal bar as the grid set it last: shown or not, the thumb's place and its last.
struct GridBar {
  bool shown = false;
  int value = 0;
  int maximum = 0;
};
GridBar grid_horizontal_bar(Handle grid);
// The viewport's size.
[[nodiscard]] Rect grid_viewport(Handle grid);
// The breadth of a grid's scroll bar in the widget style.
[[nodiscard]] int grid_scroll_bar_breadth();
// Repaints a part of the viewport (everything with an empty rectangle).
void grid_repaint(Handle grid, const Rect& r);
// The pixel height of a drop-down list in the field's font.
[[nodiscard]] int grid_list_height(Handle grid);
// The width of a text in the field's font.
[[nodiscard]] int grid_text_width(Handle grid, std::string_view text);
// The field's font as a printed copy of it needs it: its face, its em size in pixels (the
// character height less the internal leading), its style, and the screen's dots per inch.
struct GridFontInfo {
  std::string face;
  int em = 0;
  bool bold = false, italic = false, underline = false;
  double dpi_x = 96.0, dpi_y = 96.0;
};
[[nodiscard]] GridFontInfo grid_font_info(Handle grid);

}  // namespace platform

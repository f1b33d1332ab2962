#pragma once
// The grid layer's writable globals, gathered in one struct. Internal to toolkit/grid; other
// folders reach them only through the routines.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "grid/record.h"
#include "grid/window.h"
#include "platform/window_system.h"
#include "windows/grid_editor.h"

namespace grid::detail {

// A grid field's record, found by its window.
struct GridEntry {
  platform::Handle window = platform::Handle::none;
  std::unique_ptr<GridRecord> record;
};

// The grid last looked up: a program filling a grid cell by cell names the same field each
// time. A handle stays live only while its window does, and a live handle never changes class.
struct LastRecord {
  platform::Handle field = platform::Handle::none;
  GridRecord* record = nullptr;
};

// A grid editor window: its record and the frames a semi-modal or waiting editor disabled,
// enabled again when it goes.
struct GridEditor {
  windows::GridEditorRecord record;
  std::vector<platform::Handle> disabled;
};

// What the last waited-for editor left behind for identifier -1.
struct ClosedTexts {
  std::string findText, replaceText, fileName, windowTitle;
};

// The sort dialog's choices, kept for every editor for the life of the program.
struct SortChoice {
  int order = 1;  // 1 ascending, 2 descending
  int caseSensitive = 0;
};

// What the HTML export dialog remembers from one use to the next, for every editor.
struct HtmlChoice {
  int fileType = 1;    // 1 complete document, 2 fragment
  int centre = 0;
  int checkStyle = 1;  // 1 bullet, 2 Y/N, 3 check mark
  int useColour = 1;
  int border = 1;
  std::string title;
  std::string fontName;
  std::string fontSize;
};

// A column being sized through the header: its number and where the drag started.
struct ColumnDrag {
  int column = -1;
  int startX = 0;
  int startWidth = 0;
};

// The cell last clicked in any grid, where a drag starts: while the pointer stays over it the
// editor keeps its caret and text selection; once it has left, the selection follows it.
struct DragCell {
  int column = -1;
  int row = -1;
};

// A grid field found by its number in a dialog. Window handles are never reused, so a pair is
// never right for a dialog made again or a field destroyed since: the field must still live.
struct FoundField {
  platform::Handle dialog = platform::Handle::none;
  int number = 0;
  platform::Handle field = platform::Handle::none;
};

struct GridLayerState {
  std::map<platform::Handle, GridEntry> entries;
  LastRecord last;
  // The grids last found by number (a window's grids, taken in turn), oldest replaced first.
  std::array<FoundField, 4> found;
  std::size_t found_next = 0;
  std::map<int, std::unique_ptr<GridEditor>> editors;
  ClosedTexts closed_texts;
  SortChoice sort_choice;
  HtmlChoice html_choice;
  GridFlags flags;
  // Set while the grid hands the focus to its editor itself (as through the grid window): the
  // focus then never counts as coming from outside the grid.
  bool focus_through_grid = false;
  // Set while a click makes its cell current: the view keeps its columns where they are.
  bool click_in_place = false;
  ColumnDrag drag;
  DragCell drag_cell;
};

// Made on first use, so no other file's initialisation can reach it before it exists.
GridLayerState& layer_state();

}  // namespace grid::detail

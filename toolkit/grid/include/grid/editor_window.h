#pragma once
// The grid editor window: a child window turned into a stand-alone editor of a copy of a dialog
// grid, with its status-bar panes, its bookmarks and texts, and the cell messages of its grid.
// The grid of the current grid editor window is the grid with identifier 0.

#include <optional>
#include <string_view>

#include "grid/record.h"
#include "services/fixed_text.h"
#include "windows/grid_editor.h"

namespace grid {

// Optional arguments of WGridEdit; absent values take their defaults.
struct GridEditArgs {
  std::optional<std::string_view> fileName = std::nullopt;
  std::optional<int> mode = std::nullopt;  // 1 waiting, 2 modeless (default), 3 semi-modal
  std::optional<int> menu = std::nullopt;
  std::optional<int> flags = std::nullopt;
  std::optional<std::string_view> filter = std::nullopt;
  std::optional<int> fileType = std::nullopt;
  std::optional<int> splitWindow = std::nullopt;
  std::optional<int> loadOptions = std::nullopt;
  std::optional<int> saveOptions = std::nullopt;
  std::optional<int> sortOptions = std::nullopt;
};

// Turns the current child window into an editor of the grid field `grid` of the current
// dialog. Statuses are reported as "WGridEdit".
void WGridEdit(int grid, const GridEditArgs& args = {});

// The editor of window n and its grid; null when n is no grid editor window.
[[nodiscard]] windows::GridEditorRecord* grid_editor_record(int window);
[[nodiscard]] GridRecord* grid_editor_grid(int window);

// Whether an editor window counts as inside another window: it takes no menu then. A pane of
// split windows counts only when its outermost split is inside a window.
[[nodiscard]] bool GridEditorCountsInside(int window);
// GridEditorTitleUpdate: the title, with " - [file]" when the editor has a file.
void GridEditorTitleUpdate(int window);
// GridEditorFitToContent: shrinks the window to its grid, never grows it.
void GridEditorFitToContent(int window);

// The editor's texts: code 1 find text, 2 replace text, 3 file name, 4 window title, copied
// blank-padded; the length, 0 for another code or window. Identifier -1 reads what the last
// waited-for editor left when it closed.
int GridEditorText(int identifier, int code, services::TextRef text);
// Of the current window: slot 1 the find text, otherwise the replace text. 1006 when the
// current window is no grid editor.
[[nodiscard]] int GridEditorTextSet(int slot, std::string_view text);
[[nodiscard]] int GridEditorFindFlagsSet(int flags);
// The bookmark follows rows inserted or deleted in the editor's grid (0-based rows); the
// store's row operations call them through the resolver.
void GridEditorRowsInserted(const GridRecord& g, int row, int count);
void GridEditorRowsDeleted(const GridRecord& g, int row, int count);

// The grid of an editor window was laid out again (its rows, columns or widths changed): the
// window's size limits follow it.
void GridEditorLimitsFollow(const GridRecord& g);

// A cell message of a grid: the current cell moved (value 0) or a value changed (1), position
// packed. True when the grid is an editor's (the editor took it).
bool grid_editor_cell_message(GridRecord& g, int value, int position);
// Sets the last reported cell position of the grid editor window whose grid is g; false when
// no editor window holds g.
bool grid_editor_last_cell_set(const GridRecord& g, int position);

// Installs the editor's window procedure, identifier 0 and the save hook (part of GridInstall).
void GridEditorInstall();
// The grid of the current grid editor window; null when the current window is none.
[[nodiscard]] GridRecord* current_editor_grid();

}  // namespace grid

#pragma once
// What the results window keeps for the whole run (not saved, untouched by New and Open):
// its toolkit window and pane numbers, the size of the chart picture at the last load, which
// the page's text-size rule reads, the line types the curve style combos were filled from, and
// the shown flags the views of them were filled with.

#include <cstdint>

#include "model/limits.h"

namespace results {

struct OutputWindowState {
  std::int32_t open;         // 1 while the results window is open
  std::int32_t window;       // its toolkit window number
  std::int32_t leftPane;     // the first split: list and tree on the left
  std::int32_t rightPane;    // and the results page on the right
  std::int32_t listPane;     // the left pane's split: the pile-section list above
  std::int32_t treePane;     // and the tree of result views below
  std::int32_t pageBitmap;   // the memory bitmap of the page copied as a picture (0: none)
};

// The line type a curve style combo was filled from, and the curve (a pile section, or a design
// curve) it showed then; curve 0: not filled yet.
struct FilledLineType {
  std::int32_t curve;
  std::int32_t type;
};

// The curve style combos: Plot Selection's and the two Edit Plot Setting dialogs'.
enum class LineTypeCombo : std::uint8_t { plot_selection, section_style, design_style };

// The curves a style combo or a view of the shown flags can show: the pile sections and the
// design curves, counted from 1.
inline constexpr int kFilledCurves = model::kDesignCurves > model::kMaxSections ? model::kDesignCurves : model::kMaxSections;

// The views of the shown flags: the design plot's curve grid, the multiple load case plot's
// section grid and the results page's section list.
enum class ShownFlagView : std::uint8_t { design_curves, section_grid, section_list };

struct ResultsWindowState {
  OutputWindowState OUTPUTWINDOWSTATE;
  std::int32_t OUTPUTPICTURESIZE[2];  // width and height in pixels
  // The memory bitmap the results dialog's picture pane shows; -1: none.
  std::int32_t RESULTSPLOTBITMAP;
  // The memory bitmaps the hand-drawn plots draw into: the Q-W and lateral load-deflection
  // plots', the single-pile load-settlement plot's and the node t-z plot's. Nothing gives them
  // a bitmap; -1: none, and a plot then makes one of its own while it draws.
  std::int32_t QWCURVESPLOTBITMAP;
  std::int32_t PSCURVESPLOTBITMAP;
  std::int32_t TZCURVESPLOTBITMAP;
  // Each curve style combo's fill, by LineTypeCombo, one per curve (entry c for curve c).
  FilledLineType FILLEDLINETYPE[3][kFilledCurves + 1];
  // The section Plot Selection's style fields show (0: none yet).
  std::int32_t PLOTSELECTIONSECTION;
  // The shown flags each view showed at its fill (or the design plot's last Apply), by
  // ShownFlagView, entry c for curve or section c.
  std::int32_t FILLEDSHOWNFLAGS[3][kFilledCurves + 1];
};

// The one state of the results window, in its program-start values until reset.
ResultsWindowState& results_window_state();
// Program-start values: closed, no numbers, a picture of 1 by 1 pixels, no results dialog
// bitmap and no plot bitmaps.
void results_window_state_reset();

}  // namespace results

#pragma once
// The capacity-against-depth charts of the results page and their printer-page twins, for
// all pile sections and for open-ended pipes. All four draw through one drawing sequence
// (soil bands, titles, frame, axes, curves, design-load line and, on the page, the legend
// column); they differ only in its options. None of them writes the project.
//
// Curve values travel as the page loaders keep them: X and Y of ncurves columns of npts
// values each, column n starting at (n - 1) * npts. Counts larger than the arrays hold are
// cut to what they hold.

#include <span>

#include "model/project_model.h"
#include "services/fixed_text.h"

namespace results {

// A curve's legend text.
using CurveName = services::FixedText<60>;

// The style of each curve, one entry per curve (line type, RGB colour, line thickness) and
// its legend text (the open-pipe chart reads no names).
struct CurveStyles {
  std::span<const int> lineTypes;
  std::span<const int> colours;
  std::span<const int> thicknesses;
  std::span<const CurveName> names;
};

// Chart s of the results page, 1 for the leftmost, on the current target, whose graphics
// area has user units 0 to 1 across and up; the call for the last chart also draws the
// legend column. On return the colour is black, the text is left-justified at angle 0 and
// the character proportion rule is as on entry.
void PLOTFUNDARADATA(const model::ProjectModel& project, std::span<const float> x, std::span<const float> y,
                     int npts, int ncurves, int item, int s, const CurveStyles& styles);

// The chart of one pile section laid out as chart t (1 to 3, left to right) of a printer page;
// the graphics area it sets is the page's. The section number (1 to 10) names the section.
void PLOTFUNDARADATAHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                             std::span<const float> y, int npts, int item, int t, int lineType, int colour,
                             int thickness, int section);

// The open-pipe chart s of the results page, whose items come plugged and unplugged.
void PLOTFUNDARADATAPIPESECTION(const model::ProjectModel& project, std::span<const float> x,
                                std::span<const float> y, int npts, int ncurves, int item, int s,
                                const CurveStyles& styles);

// Its printer-page twin, as PLOTFUNDARADATAHARDCOPY is to the page chart.
void PLOTFUNDARADATAPIPESECTIONHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                                        std::span<const float> y, int npts, int item, int t, int lineType,
                                        int colour, int thickness, int section);

}  // namespace results

#pragma once
// The hand-drawn settlement plots' common frame: ranges from the points, the step tables that
// space the ticks, tick rows with their labels, axis titles and the frame around the plot,
// drawn in user units on a white area; and the road of every such plot into a picture field
// through a memory bitmap. Each plot gives its step tables, label formats, text sizes and
// offsets, and draws its curves and titles over the frame itself.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace results_settlement {

// A step table: the step of the first band whose bound g = 0.02 x span lies below; past the
// last band, beyond(g, span).
struct StepBand {
  float below, step;
};
struct StepTable {
  std::span<const StepBand> bands;
  float (*beyond)(float g, float span) = nullptr;
};
[[nodiscard]] float hand_plot_step(const StepTable& table, float span);

// The step tables of the plots. Displacements: up to 4 from g = 1, 5 beyond (the node t-z, Q-W
// and lateral plots); settlements: g truncated from 1 on (the single-pile plot).
extern const StepTable kDisplacementSteps;
extern const StepTable kSettlementSteps;
// Loads and moments: 2.5 below g = 5 (the single-pile, Q-W and lateral plots); resistances:
// 0.1, 0.25 and 0.75 below g = 1 (the node t-z plot). Both 5 x trunc(0.004 span) from g = 1000.
extern const StepTable kLoadSteps;
extern const StepTable kResistanceSteps;

struct TextSize {
  float width, height;  // fractions of the area
};

// How one plot draws its frame.
struct HandPlotLook {
  StepTable x_steps, y_steps;
  std::string_view x_format;       // of the x labels
  std::string_view x_wide_format;  // from x_wide_from on; empty: x_format throughout
  float x_wide_from = 0.0f;
  TextSize x_label, x_title, y_label, y_title;
  float x_label_drop;  // the x labels' centre below ymin, as a fraction of the y span
};

// What a plot shows, worked out before anything is drawn. The points are the plotted values,
// curve after curve; a value that is not finite is NaN and takes part in no range.
struct HandPlot {
  std::vector<float> x, y;
  int count = 0;  // the points asked for; below 1 the plot erases its area and draws nothing
  float xmin = 0.0f, xmax = 1.0f, ymin = 0.0f, ymax = 50.0f;
  float width = 1.0f, height = 50.0f;  // the spans D and R
  float x_step = 0.0f, y_step = 0.0f;
  float left = 0.0f, right = 1.0f, bottom = 0.0f, top = 1.0f;  // the user area
  std::string_view title, x_title, y_title;
};

// A double as the plots hold it: single precision, NaN when it is not finite or too large.
[[nodiscard]] float plotted(double value);
// Appends a point; when either value is not finite both are NaN, so the point breaks its curve
// and takes part in no range.
void hand_point(HandPlot& p, float x, float y);
// The points of a single-curve plot: |x| x factor across, y up, the first n of the arrays (n is
// held within their sizes); n itself is the count asked for.
void hand_single_points(HandPlot& p, std::span<const double> y, std::span<const double> x, int n, float factor);
// The titles of the pile-head moment charts: kind 2 the top moment against the top rotation,
// any other the largest moment in the pile against the top deflection.
void hand_moment_titles(HandPlot& p, int kind);

// Ranges and steps of the points held in p.x and p.y: x from the smallest to the largest |x|
// (a span of no width widens to 1), y from the smallest |y| to 1.1 x the largest (50 when that
// is at most 0.01), and the user area around them.
void hand_plot_ranges(HandPlot& p, const HandPlotLook& look);

// The ticks of one kind of the x scale: at xmin + k f for k = 0 .. D / f - 1 (minor), or at
// k s for k = 1 .. D / s (middle and major, s = 5 f or 10 f).
[[nodiscard]] std::vector<float> hand_minor_x_ticks(const HandPlot& p);
[[nodiscard]] std::vector<float> hand_x_ticks(const HandPlot& p, float step);
// The ticks of the y scale at ymin + k s, k = 0 .. R / s - 1 for the minor step, else to the
// whole part of R / s. Every tick row stops at a bounded count whatever the data.
[[nodiscard]] std::vector<float> hand_y_ticks(const HandPlot& p, float step, bool minor);

// The label of an x tick with the look's formats.
[[nodiscard]] std::string hand_x_label(const HandPlotLook& look, float x);
// A number written with a format, blanks trimmed.
[[nodiscard]] std::string hand_number(double value, std::string_view format);

// Drawing in the current target. The erase: the whole target as area, white, erased.
void hand_plot_erase();
// The erase, the user units, the tick rows with their labels and grid lines, the axes with
// their titles and the frames: palette colour 208 lines, Arial texts. With no point asked for
// the area is erased only, and false says there is nothing to draw over it.
bool hand_plot_frame(const HandPlot& p, const HandPlotLook& look);
// Palette colour by number (colour numbering 8).
void hand_palette(int entry);
// A text in Arial of the style and size at (x, y): justification 1 centred, 0 left.
void hand_text(float x, float y, std::string_view text, TextSize size, int style = 0, float angle = 0.0f,
               int justification = 1);
// A polyline through the points; a point that is not finite breaks it.
void hand_polyline(std::span<const float> x, std::span<const float> y);

// The single-curve plots' top and curve: the title in palette colour 160, Arial bold, centred
// above the plot; the curve in palette colour 16 with marker 33 at every point.
void hand_single_curve(const HandPlot& p);
// A whole single-curve plot: the frame, then the title and the curve.
void hand_single_curve_plot(const HandPlot& p, const HandPlotLook& look);

// The road into a picture field: when bitmap names a memory bitmap the plot draws into it and
// puts it into the field; when it names none, a bitmap the size of the field is made, drawn,
// put and destroyed (bitmap holds its number meanwhile and -1 after). The field is field
// `field` of dialog `dialog`, which must be loaded; a field that is missing gets nothing, and
// without a bitmap of its own nothing is drawn at all. Every target selection is checked, so
// nothing lands in a window that did not ask for it. True when the field received the picture.
bool hand_plot_into_field(std::int32_t& bitmap, int dialog, int field, const std::function<void()>& draw);

}  // namespace results_settlement

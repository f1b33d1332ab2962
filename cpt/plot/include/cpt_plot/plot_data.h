#pragma once
// What the CPT plots show, as numbers: the value of a plot item at each point of the CPT
// interpreted last, the x scale of an item, the five panel ranges, and the interpretation the
// CPT views share (the record interpreted, then the ranges set from its values).
//
// A value the interpretation could not give a number for (NaN or infinite input from a file,
// or one beyond single precision) is a missing point: NaN in the plot values, never compared or
// converted to an integer.

#include <cstdint>
#include <string_view>

#include "capacity/cpt_interpretation.h"
#include "model/limits.h"
#include "model/project_model.h"
#include "model/records_cpt.h"
#include "services/array1.h"

namespace cpt {

// CPTPLOTITEM: the quantities a panel can show. The layout list offers 1 to 28; 29 to 65 are
// accepted everywhere but offered nowhere.
inline constexpr std::int32_t kCptPlotItems = 65;
inline constexpr std::int32_t kCptListedPlotItems = 28;
inline constexpr std::int32_t kSbtnItem = 14;          // drawn as zone bars, range 0 to 9
inline constexpr std::int32_t kIcItem = 11;            // drawn over the Ic bands
inline constexpr std::int32_t kPermeabilityItem = 19;  // the one logarithmic x axis

// One value per point, 1 to n (single precision, as the charts take them).
using CptPlotValues = services::Array1<float, model::kMaxCptPoints>;
// A scale: S1 the left end and first tick, S6 the right end and last tick, S2 to S5 between.
using CptScale = services::Array1<float, 6>;
// The item of each of the five panels (ProjectModel::CPTPLOTCOLUMNS).
using CptPlotItems = model::Array<std::int32_t, model::kCptPlotColumns>;

// CPTWORKINGDATA: the program's one set of CPT working arrays, holding the record interpreted
// last. Made on the heap on first use and kept for the program's life.
capacity::CptWork& CPTWORKINGDATA();

// The values of plot item `item` for points 1 to n of the working arrays, in the project's units
// (unit_system 2 English; any other value SI), written into x(1) to x(n). n of 0 or less, or an
// item outside 1 to 65, writes nothing; n above the arrays' 10,000 points writes 10,000.
void CALCULATECPTPLOTDATA(const capacity::CptWork& work, CptPlotValues& x, std::int32_t n,
                          std::int32_t item, std::int32_t unit_system);

// The x scale of `item` for the largest plotted value `maximum`, written into `values`. When the
// item's rule gives no result for this maximum (also a NaN maximum, and an infinite one for the
// items drawn with automatic ticks), `values` is left as it is: each caller keeps its own
// block, and goes on with its previous scale.
void CALCULATEUSERXSCALECPT(std::int32_t item, float maximum, CptScale& values);

// The five ranges again from their stored maxima (the layout dialog's values, or the tops of the
// last redraw): XMIN(k) and XMAX(k) become the first and last value of item k's scale for
// XMAX(k); the SBTn panel always 0 to 9. One block of its own, kept across panels and calls.
void UPDATEMAXMINXDATA(const CptPlotItems& items, std::int32_t unit_system,
                       model::CptPlotLayout& layout);

// The five ranges from the data: the scale of item k for the largest of its values over the
// working arrays' points (-3.4028235e38 with none; missing points do not count). One block of
// its own, kept across panels and calls.
void CALCULATEMAXMINXDATA(const CptPlotItems& items, std::int32_t unit_system,
                          const capacity::CptWork& work, model::CptPlotLayout& layout);

// The CPT views' interpretation: record cpt_number of the project's store into `work` (the
// record itself, its qt and Ic included, left as it is), then the five ranges from its values
// for the project's panel items. A refused interpretation (a record number the store does not
// hold, a bad record) leaves the working arrays with no points, so the views show nothing
// rather than the numbers of the CPT before.
[[nodiscard]] capacity::CptStatus interpret_cpt_for_display(model::ProjectModel& project,
                                                            std::int32_t cpt_number,
                                                            std::int32_t unit_system,
                                                            capacity::CptWork& work);

// Texts of an item in a unit system (2 English, otherwise SI): the layout list's entry ("" for
// items outside 1 to 28) and the panel's x-axis title ("" for items with none).
std::string_view cpt_plot_list_text(std::int32_t item, std::int32_t unit_system);
std::string_view cpt_plot_axis_title(std::int32_t item, std::int32_t unit_system);

// A panel's x range made drawable: the chart units from `low` (the panel's XMIN) to `high` (the
// top of its scale). A range that is not finite, not increasing, or (on a logarithmic axis) not
// positive would divide by zero or take the logarithm of 0 in the charts. Linear: a low end
// without a number becomes 0, and a high end not above it becomes low + max(1, |low|).
// Logarithmic: a low end not above 0 becomes 1e-10 (the permeability scale's start), and a high
// end not above it ten decades higher.
struct CptXRange {
  double low;
  double high;
};
CptXRange drawable_x_range(double low, double high, bool logarithmic);

// Whether point i of a panel is drawn: its value strictly between the panel's XMIN and XMAX,
// at a depth below the ground surface, and not missing.
bool cpt_point_shown(float value, double xmin, double xmax, double depth_m);

// The blocks kept by UPDATEMAXMINXDATA and CALCULATEMAXMINXDATA, back to their program-start
// contents (all 0), for tests.
void reset_cpt_plot_blocks();

}  // namespace cpt

#pragma once
// The one layout of the settlement charts. The load-settlement, Fleming and distributions
// charts (a legend of pile lengths in one column) and the t-z and q-z charts (a legend of node
// depths in two columns) are descriptions fed to draw_settlement_chart; each chart's screen,
// bitmap and printer forms differ only in the target steps of its description.
//
// Curves travel as the callers keep them: a matrix of p rows and c columns, column k starting
// at (k - 1) p. Counts larger than the arrays hold are cut to what they hold.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"
#include "services/fixed_text.h"

namespace results_settlement {

// A legend text of the load-settlement and distributions charts ("L = 12.500 m").
using LegendText = services::FixedText<20>;

// Curve styles, entry ((k - 1) mod 25) + 1 for curve k: palette indices under colour
// numbering 8, and the t-z and q-z charts' line types.
inline constexpr int kStyleEntries = 25;
using StyleTable = std::array<int, kStyleEntries>;
inline constexpr StyleTable kLoadSettlementColours{160, 25,  170, 75,  95,  185, 100, 195, 110,
                                                   210, 220, 230, 235, 150, 145, 140, 130, 120,
                                                   200, 190, 180, 175, 65,  165, 35};
inline constexpr StyleTable kCurveColours{160, 45,  170, 75,  95,  185, 100, 195, 110,
                                          210, 220, 230, 235, 150, 145, 140, 130, 120,
                                          200, 190, 180, 175, 65,  165, 35};
inline constexpr StyleTable kCurveLineTypes{0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 2, 2, 2,
                                            2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
[[nodiscard]] int style_entry(const StyleTable& table, int k);

// Legend entries stop here; every curve is still plotted.
inline constexpr int kLegendEntryLimit = 80;

// Which working copy holds settlements or displacements, shown in mm in SI.
enum class Scaled { none, x, y };

// Single-precision copies of the two matrices, the scaled one times 1000 after the
// conversion (the callers pass it only in SI).
struct WorkingCopies {
  std::vector<float> x, y;
  int c = 0, p = 0;  // as served: no column beyond the arrays

  [[nodiscard]] std::span<const float> x_column(int k) const;
  [[nodiscard]] std::span<const float> y_column(int k) const;
};

[[nodiscard]] WorkingCopies working_copies(std::span<const double> x, std::span<const double> y, int c,
                                           int p, Scaled scaled);

// An axis of the load-settlement and distributions charts runs from 0 to factor times its
// extreme: the largest value under a load of 0 or more, the smallest under an uplift load; a
// depth axis always the largest. An extreme of 0 or of the other sign takes the value of
// largest magnitude instead, and the axis runs 0 to 1 when no value differs from 0. Only
// finite values count; an end beyond single precision is held to it.
enum class AxisKind { follows_load, depth };
[[nodiscard]] float axis_end(std::span<const float> values, float factor, AxisKind kind, bool uplift);

// The t-z and q-z charts' axes: factor times the largest finite value, or 1 when that is no
// more than 1e-7 (no value, or none above 0).
[[nodiscard]] float curve_axis_end(std::span<const float> values, float factor);

// A load counts as uplift only when it is below 0.
[[nodiscard]] bool uplift_load(const model::ProjectModel& project);

// The name of pile section s without its trailing blanks (and, when asked, its leading ones);
// empty for a number outside 1..10.
[[nodiscard]] std::string_view section_name(const model::ProjectModel& project, int s, bool leading_too);

// The 1-based position chosen in a list field of a dialog, which becomes the current dialog.
[[nodiscard]] int chosen_item(int dialog, int field);

struct CharSize {
  float width = 0.0f, height = 0.0f;
};

// What a form does before the chart is started: select the dialog's picture as the target,
// set the graphics area and the user units to (0, 0)-(1, 1), erase, set solid lines.
struct TargetSteps {
  int dialog = 0, picture = 0;
  bool select = false, area = false, units = false, erase = false, solid = false;
};

enum class LegendLayout { one_column, two_columns };

struct ChartDescription {
  TargetSteps target;
  std::string title, xTitle, yTitle;
  std::string_view xPlacement = "C", yPlacement = "C9";
  int xDecimals = 0, yDecimals = 0;
  const StyleTable* colours = &kCurveColours;
  const StyleTable* lineTypes = nullptr;  // none: solid
  int markerStep = 1;
  // The load or quantity across: y from yEnd at the bottom to 0 at the top, the second x axis
  // in its default place; otherwise y grows upward and x axis 1 crosses at y = 0.
  bool downward = false;
  float xEnd = 1.0f, yEnd = 1.0f;
  float areaX1 = 0.1f, areaY1 = 0.1f, areaX2 = 0.8f, areaY2 = 0.9f;
  CharSize titleFont, scaleFont, curveFont, headingFont, entryFont;
  std::string_view legendHeading;
  LegendLayout legend = LegendLayout::one_column;
  std::vector<std::string> legendTexts;  // one per curve, as drawn
  std::span<const int> pointCounts;      // none: every curve has all p points
};

// Draws the chart of the working copies as described. The character proportion rule is as on
// entry when it returns; the target, colour numbering 8, font and chart state stay as left.
void draw_settlement_chart(const ChartDescription& d, const WorkingCopies& copies);

}  // namespace results_settlement

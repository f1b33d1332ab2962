// The chart front ends that start a chart and store its options, units, area, axis kinds,
// places and data-set styles, the chart-to-user conversion and the frame.

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "services/text_helpers.h"
#include "layer_state.h"

namespace graphics {
namespace {

// NaN is tested first because std::clamp would pass it through: both its comparisons are false for
// NaN. So 1.4 gives 1, -0.2 gives 0 and NaN gives 0.
float place_clamp(float p) { return std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f); }

// Set numbers count from 1, and the bound is the allocated capacity rather than the number of sets
// in use.
bool set_in_range(int set) { return set >= 1 && set <= chart_state().capacity; }

// Needs a set that has passed set_in_range: 0 would wrap to a huge unsigned index.
std::size_t set_index(int set) { return static_cast<std::size_t>(set - 1); }

// "LOG" in the first three characters, blank-padded and in any case.
int log_kind(std::string_view text) {
  // The blanks let a text shorter than three characters, even an empty one, be compared without
  // reading past its end.
  char t[3] = {' ', ' ', ' '};
  for (std::size_t i = 0; i < 3 && i < text.size(); ++i) {
    const char ch = text[i];
    t[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  // Flags here are -1 for on and 0 for off. "logarithmic" gives -1; "LO" and " LOG" give 0, since
  // leading blanks are not skipped.
  return t[0] == 'L' && t[1] == 'O' && t[2] == 'G' ? -1 : 0;
}

}  // namespace

// Returned by reference, so assigning to the result installs or clears the observer in the shared
// layer state.
ChartFrontObserver& chart_front_observer() { return detail::chart_layer_state().front_observer; }

void chart_front_report(const ChartFrontCall& call) {
  if (chart_front_observer()) chart_front_observer()(call);
}

void IPgChartStart(int type, int sets, int values, std::optional<int> options,
                   std::optional<int> reset) {
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgChartStart", .ints = {type, sets, values, options.value_or(0), reset.value_or(0)}});
  }
  // The pointer is to this function's own parameter, so it is valid only until the call returns.
  ChartSetUp(type, sets, &values, 1, options.value_or(0), reset.value_or(0));
}

void IPgChartOptions(std::string_view options) {
  // Each call decides the setting afresh: options without the letter P switch it off again.
  chart_state().savesArea = services::OptionLetterTest(options, 'P') ? -1 : 0;
}

void IPgChartUnits(float x1, float y1, float x2, float y2) {
  if (chart_front_observed()) chart_front_report({.routine = "IPgChartUnits", .values = {x1, y1, x2, y2}});
  IPgUnitsXYZ(x1, y1, std::nullopt, x2, y2, std::nullopt);
}

void IPgChartArea(float x1, float y1, float x2, float y2) {
  if (chart_front_observed()) chart_front_report({.routine = "IPgChartArea", .values = {x1, y1, x2, y2}});
  ChartState& c = chart_state();
  // Each edge is checked alone, and one out of range or NaN keeps its stored value: (0.2, -1, 0.9,
  // 1) changes all but areaY1.
  if (x1 >= 0.0f && x1 < 1.0f) c.areaX1 = x1;
  if (y1 >= 0.0f && y1 < 1.0f) c.areaY1 = y1;
  if (x2 > 0.0f && x2 <= 1.0f) c.areaX2 = x2;
  if (y2 > 0.0f && y2 <= 1.0f) c.areaY2 = y2;
}

void IPgAxisKinds(std::optional<std::string_view> x, std::optional<std::string_view> y) {
  ChartState& c = chart_state();
  // An omitted axis keeps its earlier request, while a text other than LOG clears it.
  if (x.has_value()) c.logXRequested = log_kind(*x);
  if (y.has_value()) c.logYRequested = log_kind(*y);
  // Must follow both stores, so that the limits are worked out from the new requests.
  ChartLogLimits();
}

void IPgToUserUnits(float xc, float yc, float& xu, float& yu) {
  // On a polar chart xc is an angle in degrees and yc a radius, and the result depends on the
  // aspect in force. With screen and hardcopy both on, call this inside a per_device pass, as
  // chart_drawn arranges.
  if (chart_state().polar != 0) {
    PolarToUser(xc, yc, xu, yu);
    return;
  }
  xu = ChartXToUser(xc);
  yu = ChartYToUser(yc);
}

void IPgTitlePlace(float place) { chart_state().placeMain = place_clamp(place); }
void IPgXTitlePlace(float place) { ChartPlaceSet(1, place); }
void IPgYTitlePlace(float place) { ChartPlaceSet(2, place); }
void IPgXScaleSize(float f) { ChartScaleSizeSet(1, f); }
void IPgYScaleSize(float f) { ChartScaleSizeSet(2, f); }

void IPgXNumberAngle(std::optional<float> tickAngle, std::optional<float> textAngle,
                     std::optional<int> flags) {
  ChartNumberAngleSet(1, tickAngle, textAngle, flags);
}

void IPgYNumberAngle(std::optional<float> tickAngle, std::optional<float> textAngle,
                     std::optional<int> flags) {
  ChartNumberAngleSet(2, tickAngle, textAngle, flags);
}

void IPgChartFrame() {
  const ChartState& c = chart_state();
  GrStyleSaveRestore(1);
  ChartWidthFactor(c.frameWidth);
  IGrColourN(chart_colour(c.frameColour));
  float x1, y1, x2, y2;
  IPgToUserUnits(c.unitX1, c.unitY1, x1, y1);
  IPgToUserUnits(c.unitX2, c.unitY2, x2, y2);
  // The first corner is repeated as the fifth point to close the rectangle.
  const std::array<float, 5> xs{x1, x2, x2, x1, x1};
  const std::array<float, 5> ys{y1, y1, y2, y2, y1};
  IGrPolylineDraw(xs.data(), ys.data(), 5);
  // Ends the width multiplication begun above, before the saved style is put back.
  ChartWidthFactor(0);
  GrStyleSaveRestore(0);
}

void IPgNoDataMarkers(std::optional<float> real, std::optional<int> integer,
                      std::optional<double> dbl) {
  ChartState& c = chart_state();
  // Omitting a marker only switches its test off; the value stored earlier stays but is not in
  // force.
  c.realMissingOn = real.has_value() ? -1 : 0;
  c.intMissingOn = integer.has_value() ? -1 : 0;
  c.doubleMissingOn = dbl.has_value() ? -1 : 0;
  if (real.has_value()) c.realMissing = *real;
  if (integer.has_value()) c.intMissing = *integer;
  if (dbl.has_value()) c.doubleMissing = *dbl;
}

void IPgDataSetStyle(int set, std::optional<int> lineType, std::optional<int> markerKind,
                     std::optional<int> closed, std::optional<int> lineColour,
                     std::optional<int> markerColour, std::optional<int> widthFactor) {
  // Reported before the range check, so calls for a set that is then ignored are seen too. An
  // omitted argument shows as -1, just like a passed -1.
  if (chart_front_observed()) {
    chart_front_report({.routine = "IPgDataSetStyle",
                        .ints = {set, lineType.value_or(-1), markerKind.value_or(-1), closed.value_or(-1),
                                 lineColour.value_or(-1), markerColour.value_or(-1), widthFactor.value_or(-1)}});
  }
  if (!set_in_range(set)) return;
  DataSetStyle& s = chart_state().styles;
  const std::size_t i = set_index(set);
  // Negative line types are stored as given and resolved when drawn: in the legend, -3 becomes 0
  // with more than two device colours and 3 otherwise.
  if (lineType.has_value()) s.lineType[i] = *lineType;
  if (markerKind.has_value()) s.markerKind[i] = *markerKind;
  if (closed.has_value()) s.closeCurve[i] = *closed;
  if (lineColour.has_value()) s.lineColour[i] = *lineColour;
  if (markerColour.has_value()) s.markerColour[i] = *markerColour;
  // Unlike the other styles, a zero or negative factor is dropped and the old one kept.
  if (widthFactor.has_value() && *widthFactor > 0) s.widthFactor[i] = *widthFactor;
}

void IPgDataSetMarker(int set, std::optional<int> symbol, std::optional<float> size) {
  if (!set_in_range(set)) return;
  DataSetStyle& s = chart_state().styles;
  const std::size_t i = set_index(set);
  // A negative symbol asks for the default, which marker_symbol_of resolves: set 3 with marker
  // kind 4 starts from 205.
  if (symbol.has_value()) s.markerSymbol[i] = *symbol;
  // Omitting the size resets it, unlike the symbol; the legend reads 0 as the set having no marker
  // size of its own.
  s.markerSize[i] = size.value_or(0.0f);
}

void IPgMarkerSpacing(int start, int step) {
  // Both values are raised to at least 1, so (0, -2) is stored as 1 and 1.
  chart_state().markerStart = std::max(start, 1);
  chart_state().markerStep = std::max(step, 1);
}

}  // namespace graphics

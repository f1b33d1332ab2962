#pragma once
// The chart layer: one chart record for the whole process, the routines that start a chart,
// reset its defaults, set its units and axis kinds, and the IPg front ends that check their
// arguments and store them. Chart units, area fractions and places are 4-byte reals.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/state.h"

namespace graphics {

inline constexpr int kChartCapacityDefault = 500;
// Per-set arrays beyond this many sets are not allocated (ChartDefaults reports 1020).
inline constexpr int kChartCapacityLimit = 1 << 22;

// Ticks of one axis are never more than this many, whatever the range or user count.
inline constexpr int kChartTickLimit = 100000;

// A colour as the chart record keeps it: the palette number and the RGB value, the one in
// force chosen by the colour numbering.
struct ChartColour {
  int palette = 223;
  int rgb = 0;
};

struct DataSetStyle {
  std::vector<int> lineType, markerKind, closeCurve, lineColour, markerColour, widthFactor,
      markerSymbol;
  std::vector<float> markerSize;
};

struct ChartState {
  int capacity = 0;
  int type = 0;
  int setCount = 0;
  int valueCount = 0;
  int secondCount = 0;
  int thirdCount = 0;
  float valueCountF = 0.0f, valueCountLessOneF = 0.0f;
  float secondCountF = 0.0f, secondCountLessOneF = 0.0f;
  int currentSet = 0;

  // Flags from the option word (true -1, false 0).
  int threeD = 0, threeDAxes = 0, framedCells = 0, smooth = 0, polar = 0, centredCategory = 0;
  int lineMode = 0;

  float areaX1 = 0.0f, areaX2 = 0.0f, areaY1 = 0.0f, areaY2 = 0.0f;
  float unitX1 = 0.0f, unitX2 = 0.0f, unitY1 = 0.0f, unitY2 = 0.0f, unitZ1 = 0.0f, unitZ2 = 0.0f;
  float spanX = 0.0f, spanY = 0.0f, spanZ = 0.0f;
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  float maxRadius = 0.0f;

  int logXRequested = 0, logYRequested = 0;
  int logX = 0, logY = 0;
  float logX1 = 0.0f, logX2 = 0.0f, logSpanX = 0.0f;
  float logY1 = 0.0f, logY2 = 0.0f, logSpanY = 0.0f;
  float logRadius = 0.0f;  // LogTenSafe(maxRadius) + 38

  float depthFraction = 0.0f, baseFraction = 0.0f, direction1 = 0.0f, direction2 = 0.0f;
  float splitFraction = 0.0f, viewAngle = 0.0f;

  float placeX = 0.0f, placeY = 0.0f, placeMain = 0.0f;

  // Per axis: index 1 x, 2 y, 3 z (entry 0 unused).
  float scaleSize[4]{};
  float tickAngle[4]{};    // radians
  float numberAngle[4]{};  // degrees
  int numberFlags[4]{};
  int userTickCount[4]{};
  std::vector<float> userTicksX, userTicksY;
  float scaleGap[4]{};
  int decimals = 0;
  float exponentSize = 0.0f, exponentRaise = 0.0f;

  // Crossings: [1] axis 1, [2] axis 2.
  int crossX[3]{}, crossY[3]{};
  float crossXValue[3]{}, crossYValue[3]{};

  int realMissingOn = 0, intMissingOn = 0, doubleMissingOn = 0;
  float realMissing = 0.0f;
  int intMissing = 0;
  double doubleMissing = 0.0;

  int markerStart = 0, markerStep = 0;
  float markerSizeX = 0.0f, markerSizeY = 0.0f;

  ChartColour axisColour{}, frameColour{}, gridColour{};
  int axisWidth = 0, frameWidth = 0;
  ChartColour textColour[9]{};  // items 1-8

  int savesArea = 0;

  DataSetStyle styles;
  std::vector<float> lastX, lastY;
};

ChartState& chart_state();

// ---- back ends ---------------------------------------------------------------------------
// counts: the values per set, then (read only where the chart needs them) the second and
// third counts; a count not passed takes its minimum.
void ChartSetUp(int type, int sets, const int* counts, int countsGiven, int options, int reset);
void ChartDefaults(std::optional<int> capacity = std::nullopt);
void IPgUnitsXYZ(std::optional<float> x1, std::optional<float> y1, std::optional<float> z1,
                 std::optional<float> x2, std::optional<float> y2, std::optional<float> z2);
void ChartLogLimits();
[[nodiscard]] float LogTenSafe(float v);
void ChartPlaceSet(int index, float value);
void ChartScaleSizeSet(int index, float value);
void ChartNumberAngleSet(int index, std::optional<float> tickAngle, std::optional<float> textAngle,
                         std::optional<int> flags);
void ChartWidthFactor(int n);
void GrStyleSaveRestore(int code);
// The colour selection as ColourStateSaveRestore keeps it.
struct ColourSave {
  ColourValue previous{}, current{};
};
// Code 1 copies the previous and the current colour into save; code 0 makes them current
// again on both devices, the previous first; other codes do nothing.
void ColourStateSaveRestore(int code, ColourSave& save);
// Odd code: keeps the drawing style, the fill outline, justification and slant and, with
// option P, the graphics area, units and chart area, then makes the chart area the graphics
// area; even code: brings them back. One saved copy: saves do not nest.
void ChartAreaSaveRestore(int code);
// Makes the rectangle (fractions of the target, its corners in either order) the graphics
// area with units that keep every user point where it was on the target; the text and
// marker sizes stay those of the old area. False, and nothing changed, for an empty one.
[[nodiscard]] bool ChartAreaAsGraphicsArea(float x1, float y1, float x2, float y2);
void LineEndSet(std::optional<int> style);
[[nodiscard]] bool RealPresent(float v);
[[nodiscard]] bool IntegerPresent(int v);
[[nodiscard]] bool DoublePresent(double v);
// The colour of a chart colour pair under the numbering in force.
[[nodiscard]] int chart_colour(const ChartColour& c);
// Chart x and y to graphics user units over the chart area (linear or logarithmic).
[[nodiscard]] float ChartXToUser(float x);
[[nodiscard]] float ChartYToUser(float y);

// ---- steps and scale texts ---------------------------------------------------------------
// Automatic linear ticks over min..max (min < max): step, first tick, tick count and the
// decimal exponent of the range; for a category axis of categoryCount categories the labels
// at cell centres (step, first) and spread over the points (step2, first2).
void LinearScaleStep(float min, float max, bool category, int categoryCount, int axis,
                     float& step, float& first, int& count, int& exponent, float& step2,
                     float& first2);
void LinearScaleStepFine(float min, float max, float& step, int& count, float& intervals,
                         int& exponent, float& first, float& firstOffset);
// Decades of a log axis: labelled every step decades (at most 10), first one step below the
// first whole decade inside the range (never below -38), last the last one inside it.
void LogDecadeRange(float min, float max, int& step, int& decades, int& first, int& last);
// One scale number, trimmed; the text stays valid until the next call.
[[nodiscard]] std::string_view ScaleNumberText(float value, int exponent, bool extraDigit = false);
// Shrinks the characters (never enlarges) so that one is at most value wide (code 0) or
// high (code 1), keeping their proportion.
void TextFitLength(float value, int code);
void TextFitCell(float width, float height);
// The pixel size the screen gives the font in force: its cell's height, of which a Windows face
// at its natural or proportional spacing draws 0.821.
[[nodiscard]] float ScreenFontPixels();
// The least pixel size (ScreenFontPixels) to which TextFitLength shrinks texts on the screen: a
// title keeps it, and scale numbers that do not fit their tick interval at it label every second,
// third, ... tick instead. 0 (the default) lets texts shrink as far as they must.
void ChartLeastTextSize(int pixels);

// ---- polar and projected geometry -------------------------------------------------------
// The circle of a polar chart in user units on the device being drawn: centred in the chart
// area, half its smaller side as radius, the y radius scaled so that it stays a circle.
void PolarFrame(float& cx, float& cy, float& rx, float& ry);
// A polar chart point (angle in degrees, radius in y units) in user units.
void PolarToUser(float angle, float radius, float& ux, float& uy);
// Radial ticks of a polar chart from 0 to the maximum radius (the y user tick count when
// positive).
void PolarRadiusSteps(float maxRadius, float& step, int& count, int& exponent);
// Decades of a log radius from 10^-38 to the maximum radius, labelled every step decades
// (at most five labels) from last inwards down to first.
void PolarLogDecades(float maxRadius, int& step, int& decades, int& first, int& last);
// The oblique projection of a three-dimensional chart's box: the user-unit steps per value
// along x and along the second direction, the z scale (user y per z unit) and the user
// point of the first base corner.
void Chart3DProjection(float& xStepValues, float& xStepSecond, float& yStepSecond, float& yStepValues,
                       float& zScale, float& xOrigin, float& yOrigin);
// The base corners of the box (values 1 and n, second 1 and m, counter-clockwise from the
// origin), the leftmost of them (0-based) and its y.
void Chart3DAxisCorners(float (&cornerX)[4], float (&cornerY)[4], int& corner, float& cornerY0);

// ---- front ends --------------------------------------------------------------------------
void IPgChartStart(int type, int sets, int values, std::optional<int> options = std::nullopt,
                   std::optional<int> reset = std::nullopt);
void IPgChartOptions(std::string_view options);
void IPgChartUnits(float x1, float y1, float x2, float y2);
void IPgChartArea(float x1, float y1, float x2, float y2);
void IPgAxisKinds(std::optional<std::string_view> x, std::optional<std::string_view> y = std::nullopt);
void IPgToUserUnits(float xc, float yc, float& xu, float& yu);
void IPgTitlePlace(float place);
void IPgXTitlePlace(float place);
void IPgYTitlePlace(float place);
void IPgChartFrame();
void IPgNoDataMarkers(std::optional<float> real, std::optional<int> integer = std::nullopt,
                      std::optional<double> dbl = std::nullopt);
void IPgDataSetStyle(int set, std::optional<int> lineType, std::optional<int> markerKind = std::nullopt,
                     std::optional<int> closed = std::nullopt,
                     std::optional<int> lineColour = std::nullopt,
                     std::optional<int> markerColour = std::nullopt,
                     std::optional<int> widthFactor = std::nullopt);
void IPgDataSetMarker(int set, std::optional<int> symbol, std::optional<float> size = std::nullopt);
void IPgMarkerSpacing(int start, int step);
void IPgXScaleSize(float f);
void IPgYScaleSize(float f);
void IPgXNumberAngle(std::optional<float> tickAngle, std::optional<float> textAngle = std::nullopt,
                     std::optional<int> flags = std::nullopt);
void IPgYNumberAngle(std::optional<float> tickAngle, std::optional<float> textAngle = std::nullopt,
                     std::optional<int> flags = std::nullopt);
void IPgXAxisCrossing(int axis, std::optional<float> y = std::nullopt);
void IPgYAxisCrossing(int axis, std::optional<float> x = std::nullopt);
void IPgScaleDecimals(int decimals);
// The count is always stored; a positive count with values replaces the stored ticks by the
// first count of them (no more than given), sorted.
void IPgXTickValues(std::optional<std::span<const float>> values, int count);
void IPgYTickValues(std::optional<std::span<const float>> values, int count);
void IPgXScaleGap(float gap);
void IPgYScaleGap(float gap);
// Code 1 the axis colour, 2 its pen width factor.
void IPgAxisPen(int code, int value);
// Grid lines of the axis at its ticks, in the given line type; none on the low edge.
void IPgXAxisDraw(int lineType);
void IPgYAxisDraw(int lineType);
// Tick marks and numbers of one axis (1 x, 2 y) at position 1 (bottom, left) or 2 (top,
// right); options: N numbers, T outward, I inward, B both-sided ticks (blank: T and N).
// labelMode: the labels replace the numbers and no ticks are drawn.
void ChartScaleDraw(std::span<const std::string_view> labels, std::string_view options,
                    int position, int axis, int labelMode);
// One tick from (x, y) by (dx, dy), across the point when both sides are asked; nothing
// while the scale being drawn has no ticks.
void ChartTickDraw(float x, float y, float dx, float dy);
void IPgXScaleOptions(std::string_view options);
void IPgYScaleOptions(std::string_view options);
// The next data set of an x/y chart: its runs of present points as lines and its markers.
// Arrays travel with their sizes: no more points than both hold are read, and a segment
// colour (line mode 1) not given takes the set's line colour.
void ChartDataPlot(std::span<const float> x, std::span<const float> y, std::span<const int> colours,
                   int count);
void IPgPlotData(std::span<const float> x, std::span<const float> y,
                 std::optional<int> count = std::nullopt);
// Odd start prepares the markers of a kind for the current data set (centred, upright
// text; for a set with a marker size above 0 the markers are that many times the base size,
// a hundredth of the area's width, 4/300 for characters, and square on the device); even
// start finishes them. One saved copy: prepare and finish around every set.
void DataMarkerSetUp(int start, int kind);
// One data marker at a user point: 0 a dot, 1 the symbol's number, 2 its letter, 3 the
// marker symbol, 4 the character; kinds 3 and 4 at the marker size of the chart record
// when it is above 0.
void DataMarkerDraw(int kind, float x, float y, int symbol);
// The legend sample of set n at user point (x, y) and its text after it.
void IPgLegendEntry(int set, float x, float y, std::string_view text);
void IPgSegment(float x1, float y1, float x2, float y2);
void IPgPolylineDraw(std::span<const float> x, std::span<const float> y, int n);
void IPgShadedPolygon(std::span<const float> x, std::span<const float> y, std::span<const int> colours,
                      int n);
// A title: kind 0 main (above the chart area), 1 x axis (below), 2 y axis (left). Letters
// L, R (y: turned 270 degrees), T, B and 9 (y: turned 90 degrees); place is the fraction of
// the margin from the outer edge. Blank titles draw nothing.
void ChartTitleDraw(std::string_view text, std::optional<std::string_view> options, int kind,
                    int perCharacter, int below, int left, float place, int colourItem);
void IPgChartTitle(std::string_view text, std::string_view options);
void IPgXAxisTitle(std::string_view text, std::string_view options);
void IPgYAxisTitle(std::string_view text, std::string_view options);
// An arrow of the given length (x units) ending at its tip (x, y), its shaft along the
// angle (degrees); style 2 a filled block arrow, else a shaft and two head strokes.
void ArrowHeadDraw(float x, float y, float length, float angle, int style,
                   std::optional<float> size = std::nullopt);
// An arrow from (x1, y1) to its head at (x2, y2); nothing when the points are equal.
void LegendArrowTo(float x1, float y1, float x2, float y2, int mode,
                   std::optional<float> size = std::nullopt);
// The next column of a value table (chart type 9): its texts in rows from the top, aligned
// by the column's marker kind (0 left, 1 centred, 2 right), on its marker colour when its
// line type is not 0; no more rows than the values per set or the texts given.
void ChartTableDraw(std::span<const std::string_view> texts);
// The values of one value-table column; the kind says which array is read.
struct ChartTableValues {
  std::span<const int> ints;
  std::span<const float> reals;
  std::span<const double> doubles;
  std::span<const std::string_view> texts;
};
// The same for kind 1 integers ("(I100)"), 2 reals and 3 doubles (written with the format),
// 4 texts; a value equal to its kind's missing-value marker leaves its cell empty.
void ChartTableDraw(const ChartTableValues& values, std::string_view format, int kind);
void IPgValueTableColumn(std::span<const std::string_view> texts);
// The column labels in a band above the table, centred in their columns, the characters
// shrunk to fit a cell; no more than count labels, the labels given or the columns.
void IPgValueTableLabels(std::span<const std::string_view> labels, int count);

// ---- test seam ---------------------------------------------------------------------------
// The calls of the front ends that carry a chart's content (start, units, area, data-set
// styles, crossings, ticks, titles, data, segments and legend entries), as their callers made
// them, for tests that check what a chart was asked to draw. No observer outside such tests;
// an observer set costs the copies, none costs one test.
struct ChartFrontCall {
  std::string_view routine{};  // the front end's name, e.g. "IPgPlotData"
  std::vector<float> values{};  // its numbers in argument order (IPgPlotData: x)
  std::vector<float> yValues{};  // IPgPlotData's y
  std::vector<int> ints{};  // its integers in argument order (absent optionals: none)
  std::string text{};  // its text
  std::string options{};  // a title's placement letters
};
// Why: tests record the front-end calls a chart makes.
using ChartFrontObserver = std::function<void(const ChartFrontCall&)>;
ChartFrontObserver& chart_front_observer();
// Reports a call to the observer, when there is one.
void chart_front_report(const ChartFrontCall& call);
[[nodiscard]] inline bool chart_front_observed() { return static_cast<bool>(chart_front_observer()); }

// Installs ChartDefaults as the graphics reset's option-G step. Called once at toolkit
// start-up (after GraphicsInstall) and by the chart tests.
void ChartsInstall();
// The chart record back to its zero-filled state as at load (tests).
void chart_layer_reset();

}  // namespace graphics

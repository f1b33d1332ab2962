// The chart record: set-up, defaults, chart units and axis kinds, the setters, the
// missing-value tests and the pen-width and style saves around chart drawing.

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "layer_state.h"
#include "services/errors.h"
#include "services/statuses.h"

namespace graphics {
namespace {

// Flags in the record are ints, -1 for true and 0 for false, so test them against 0 and never
// against 1.
constexpr int kTrue = -1;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfRoot = 0.70710677f;

ChartState& record() { return detail::chart_layer_state().record; }

detail::ChartSaves& saves() { return detail::chart_layer_state().saves; }

int flag(bool b) { return b ? kTrue : 0; }

// Checking b - a as well catches two finite bounds whose difference overflows, such as -3e38 and
// 3e38. A reversed range passes; only an empty one fails on order.
bool finite_range(float a, float b) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(b - a) && a != b;
}

// Sizes every per-set array for n sets with the defaults of a fresh record. Either all of
// them are replaced or, when they cannot be allocated, none.
bool styles_allocate(int n, DataSetStyle& out) {
  // A count above the limit fails before anything is allocated; a negative one succeeds with empty
  // arrays.
  if (n > kChartCapacityLimit) return false;
  const auto size = static_cast<std::size_t>(std::max(n, 0));
  try {
    // Filled as a local and moved to out only after the last array is sized, so an exception part
    // way leaves the caller's styles as they were.
    DataSetStyle s;
    s.lineType.assign(size, 4);
    s.markerKind.assign(size, 2);
    s.closeCurve.assign(size, 0);
    s.lineColour.resize(size);
    s.markerColour.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
      const int set = static_cast<int>(i) + 1;
      // Colours repeat every six sets, with the marker 32 above its line: set 1 gets 64 and 96,
      // set 6 gets 32 and 64.
      s.lineColour[i] = (set % 6) * 32 + 32;
      s.markerColour[i] = (set % 6) * 32 + 64;
    }
    s.widthFactor.assign(size, 1);
    s.markerSymbol.assign(size, -1);
    s.markerSize.assign(size, -1.0f);
    out = std::move(s);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

void pens_and_colours_default(ChartState& c) {
  c.axisColour = {};
  c.frameColour = {};
  c.axisWidth = 1;
  c.frameWidth = 1;
  for (int i = 1; i <= 7; ++i) c.textColour[i] = {};
  c.textColour[8] = {0, 16777215};
}

// Marker step of type-4 charts: every point up to 12 values, else a round step that leaves
// about ten markers.
int type4_marker_step(int values) {
  // The loop leaves the leading part of the count in q and the digits dropped in k; p is then 10
  // to the power k - 1. For 250 values q is 2, k is 2 and p is 10, giving a step of 20; 500 values
  // give 50 and 30 give 5.
  if (values <= 12) return 1;
  int q = values;
  int k = 0;
  while (q > 10) {
    q /= 10;
    ++k;
  }
  int p = 1;
  for (int i = 1; i < k; ++i) p *= 10;
  if (q < 3) return 2 * p;
  if (q < 7) return 5 * p;
  return 10 * p;
}

void default_colours(ChartState& c, int first, int last) {
  const bool rgb = state().colourModel == 2;
  int h = 0;
  // Each h builds on the one before, so the walk starts at set 1 even when first is higher; sets
  // before first are computed but not stored. h runs 0, 37, 75, 114, 150, then 187 wraps to 11, so
  // set 2 gets line colour 69 and marker colour 101.
  for (int n = 1; n <= last; ++n) {
    if (n > 1) h = (h + 36 + ((n - 1) % 4)) % 176;
    if (n < first) continue;
    const auto i = static_cast<std::size_t>(n - 1);
    if (rgb) {
      // r goes into the low byte of the line colour and 255 - r into that of the marker, so the
      // two contrast: set 1 has r = 198 and a marker byte of 57. s raises the middle byte by 16
      // and the top byte by 32 a step, and both peak at 255 without a carry.
      const int r = 223 + (256 - n) / 32 - 32 * (n % 4);
      const int s = 4096 * (n % 9) + 2097152 * (n % 5);
      c.styles.lineColour[i] = 8355584 + r + s;
      c.styles.markerColour[i] = 8355839 - r + s;
    } else {
      c.styles.lineColour[i] = h + 32;
      c.styles.markerColour[i] = h + 64;
    }
  }
}

// Steps 9 to 13 of the set-up: the styles of the chart type.
void styles_reset(ChartState& c, int options) {
  // setCount is at least 1 even when the capacity is 0, so this second bound is what keeps the
  // loops below inside the style arrays.
  const int sets = std::min(c.setCount, c.capacity);
  DataSetStyle& s = c.styles;
  const bool rgb = state().colourModel == 2;
  // Type 8 (and three-dimensional type 5) resets only sets 1 and 2 in line mode 3, and in three
  // dimensions without option 32; the other sets keep every style, markers included.
  const bool type8_rules = c.type == 8 || (c.type == 5 && c.threeD != 0);
  const bool first_two = type8_rules && (c.lineMode == 3 || (c.threeD != 0 && (options & 32) == 0));
  const int reset_sets = first_two ? std::min(2, sets) : sets;
  bool colours = true;
  const auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
  const auto all = [&](std::vector<int>& v, int value) {
    for (int n = 1; n <= reset_sets; ++n) v[at(n)] = value;
  };
  // The two-entry tables suffice because line mode 3 makes first_two true for the types that get
  // here, which holds reset_sets to 2. Clearing colours stops default_colours from overwriting
  // these values at the end.
  const auto line_mode_three = [&] {
    colours = false;
    all(s.lineType, 4);
    const int palette[2] = {31, 63};
    const int rgb_values[2] = {255, 65535};
    for (int n = 1; n <= reset_sets; ++n) s.lineColour[at(n)] = rgb ? rgb_values[n - 1] : palette[n - 1];
  };
  const auto type8_three_d = [&] {
    if (c.lineMode == 3) line_mode_three();
    else all(s.lineType, 4);
  };
  // Has to precede the switch, where some types put a symbol of their own in place of the -1.
  for (int n = 1; n <= reset_sets; ++n) {
    s.markerSymbol[at(n)] = -1;
    s.markerSize[at(n)] = 0.0f;
  }
  const auto line_and_markers_by_set = [&] {
    for (int n = 1; n <= reset_sets; ++n) {
      // Line types run 0, -1 down to -6 and start again at set 8.
      s.lineType[at(n)] = -((n - 1) % 7);
      s.markerKind[at(n)] = c.type == 4 || c.type == 5 ? 1 : 0;
      s.closeCurve[at(n)] = 0;
    }
  };
  switch (c.type) {
    case 1:
    case 2:
    case 3:
    case 12:
      c.gridColour = {};
      all(s.lineType, 4);
      break;
    case 4:
      c.markerStep = c.markerStart = type4_marker_step(c.valueCount);
      line_and_markers_by_set();
      for (int n = 1; n <= reset_sets; ++n) s.markerSymbol[at(n)] = n;
      break;
    case 5:
      if (c.threeD != 0) {
        type8_three_d();
      } else {
        line_and_markers_by_set();
        for (int n = 1; n <= reset_sets; ++n) s.markerSymbol[at(n)] = n;
      }
      break;
    case 6:
      c.markerStart = c.markerStep = 1;
      line_and_markers_by_set();
      break;
    case 7:
      for (int n = 1; n <= reset_sets; ++n) {
        if (c.threeD != 0) {
          s.lineType[at(n)] = 3;
          s.markerKind[at(n)] = 3;
          s.closeCurve[at(n)] = 1;
          // Symbols cycle through 13 to 26: set 1 gets 14, set 13 gets 26 and set 14 gets 13.
          s.markerSymbol[at(n)] = n % 14 + 13;
        } else {
          // Pairs of marker kind and line type repeat after 116 sets: sets 1 to 64 take kind 3
          // with line types 1 to 64, sets 65 to 116 kind 2 with 1 to 52.
          const int m = (n - 1) % 116;
          s.markerKind[at(n)] = m < 64 ? 3 : 2;
          s.lineType[at(n)] = m < 64 ? m + 1 : m - 63;
        }
      }
      break;
    case 8:
      if (c.threeD != 0) {
        type8_three_d();
      } else if (c.lineMode == 3) {
        line_mode_three();
      } else if (c.framedCells != 0) {
        all(s.lineType, 4);
      } else {
        all(s.lineType, 0);
        all(s.markerKind, 5);
      }
      break;
    case 9:
      c.gridColour = {};
      all(s.lineType, 0);
      all(s.markerKind, 2);
      all(s.lineColour, rgb ? 0 : 223);
      // The line colours were just set, so the default colours are skipped; marker colours
      // therefore keep their earlier values.
      colours = false;
      break;
    case 10:
      all(s.lineType, 4);
      break;
    case 11:
      all(s.lineType, 4);
      all(s.markerKind, 0);
      break;
    default:
      break;
  }
  if (colours) default_colours(c, 1, reset_sets);

  if (c.threeDAxes != 0) {
    c.baseFraction = 0.5f;
    c.viewAngle = 0.0f;
    c.direction1 = c.direction2 = kHalfRoot;
    // Tick angles are held in radians but number angles in degrees, here and in
    // ChartNumberAngleSet.
    c.tickAngle[1] = -45.0f * kDegreesToRadians;
    c.tickAngle[2] = 45.0f * kDegreesToRadians;
    c.numberAngle[1] = -45.0f;
    c.numberAngle[2] = 45.0f;
    c.placeX = c.placeY = 0.6f;
  } else {
    c.tickAngle[1] = c.tickAngle[2] = 0.0f;
    c.numberAngle[1] = c.numberAngle[2] = 0.0f;
    c.placeX = 0.7f;
    c.placeY = 0.8f;
  }
  c.placeMain = c.type == 9 || c.type == 12 ? 0.75f : (c.polar != 0 ? 0.65f : 0.5f);
  // Runs over sets, not reset_sets: the width factor goes back to 1 even for sets whose other
  // styles were kept.
  for (int n = 1; n <= sets; ++n) s.widthFactor[at(n)] = 1;
  pens_and_colours_default(c);
}

}  // namespace

ChartState& chart_state() { return record(); }

namespace detail {

// The one instance behind record() and saves(), built on first use. chart_layer_reset assigns into
// it in place, so references to it stay valid across a reset.
ChartLayerState& chart_layer_state() {
  static ChartLayerState state;
  return state;
}

}  // namespace detail

void chart_layer_reset() {
  detail::ChartLayerState& s = detail::chart_layer_state();
  // Moved out first because the assignment below replaces the whole state; the observer has to
  // outlive the reset.
  ChartFrontObserver observer = std::move(s.front_observer);
  s = detail::ChartLayerState{};
  s.front_observer = std::move(observer);
}

void ChartsInstall() { target_seams().ChartDefaults = [] { ChartDefaults(); }; }

// The choice is made at each call, so a stored colour follows a later change of colour model.
int chart_colour(const ChartColour& c) { return state().colourModel == 2 ? c.rgb : c.palette; }

// Zero gives -38 rather than minus infinity, which would spoil the log spans, and the sign is
// dropped: -100 gives 2.
float LogTenSafe(float v) { return v == 0.0f ? -38.0f : std::log10(std::fabs(v)); }

void ChartSetUp(int type, int sets, const int* counts, int countsGiven, int options, int reset) {
  ChartState& c = record();
  // A null array or a missing entry reads as 0, which the lower bounds of 1 or 2 below then
  // replace.
  const auto count = [&](int i) { return counts != nullptr && i < countsGiven ? counts[i] : 0; };
  // The bound of 1 is applied last, so it wins over a capacity of 0.
  c.setCount = std::max(std::min(sets, c.capacity), 1);
  c.valueCount = std::max(count(0), 1);
  const float n = static_cast<float>(c.valueCount);
  c.valueCountF = n;
  c.valueCountLessOneF = static_cast<float>(c.valueCount - 1);
  c.currentSet = 0;
  c.type = type >= 1 && type <= 12 ? type : 4;

  // Sized from setCount, so this must follow its assignment; types other than 4 and 6 leave both
  // arrays empty.
  c.lastX.clear();
  c.lastY.clear();
  if (c.type == 4 || c.type == 6) {
    c.lastX.assign(static_cast<std::size_t>(c.setCount), 0.0f);
    c.lastY.assign(static_cast<std::size_t>(c.setCount), 0.0f);
  }

  const int t = c.type;
  const bool solid_type = t == 5 || t == 6 || t == 7 || t == 8 || t == 10;
  // The option alone is not enough: types 3, 4, 9, 11 and 12 stay flat. Types 1 and 2 get depth
  // but not three-dimensional axes, and three dimensions override the polar option.
  const bool three_d = (options & 1) != 0 && (t == 1 || t == 2 || solid_type);
  c.threeD = flag(three_d);
  c.threeDAxes = flag(three_d && solid_type);
  c.framedCells = flag((options & 8) != 0);
  c.smooth = flag((options & 128) != 0);
  c.polar = flag((options & 64) != 0 && !three_d);
  c.centredCategory = flag((options & 4096) != 0);
  // The first match wins, option 4 before 256 before 16, so 4 and 16 together give mode 1.
  c.lineMode = (options & 4) != 0 ? 1 : (options & 256) != 0 ? 2 : (options & 16) != 0 ? 3 : 0;

  if (c.threeDAxes != 0 || t == 8 || t == 10) {
    c.valueCount = std::max(2, count(0));
    c.secondCount = t == 6 || t == 7 ? c.valueCount : std::max(2, count(1));
    if (t == 10) c.thirdCount = std::max(2, count(2));
    c.secondCountF = static_cast<float>(c.secondCount);
    c.secondCountLessOneF = static_cast<float>(c.secondCount - 1);
    if (three_d) {
      const float m = static_cast<float>(c.secondCount);
      // With option 512 the split follows the two counts: 4 by 8 gives 0.25, 8 by 4 gives 0.75,
      // and equal counts meet at 0.5.
      if ((options & 512) == 0)
        c.splitFraction = 0.5f;
      else
        c.splitFraction = c.valueCount <= c.secondCount ? n * 0.5f / m : 1.0f - 0.5f * m / n;
    }
  }
  // n is at least 1, so the division is sound. The cap applies to one or two values; three give
  // 0.2.
  c.depthFraction = std::min(0.25f, 0.6f / n);
  // Reads the type, threeD and polar flags, so it must come after they are set.
  ChartLogLimits();
  if (reset != 0) styles_reset(c, options);
}

void ChartDefaults(std::optional<int> capacity) {
  ChartState& c = record();
  const int n = capacity.value_or(kChartCapacityDefault);
  DataSetStyle styles;
  // Allocation comes before any change to the record, so a failure is reported and leaves the
  // existing chart intact.
  if (!styles_allocate(n, styles)) {
    services::ErrorReport(services::status::kBitmapCreationFailed, "ChartDefaults");
    return;
  }
  c.areaX1 = c.areaY1 = 0.1f;
  c.areaX2 = c.areaY2 = 0.9f;
  c.maxRadius = 1.0f;
  IPgUnitsXYZ(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
  // IPgUnitsXYZ above still saw the old requests; ChartSetUp below works the log flags out again
  // and turns them off.
  c.logXRequested = c.logYRequested = 0;
  // Capacity and styles change together and before ChartSetUp, which limits the set count by the
  // capacity. It is called without a reset, so the fresh styles stay.
  c.capacity = std::max(n, 0);
  c.styles = std::move(styles);
  const int one = 1;
  ChartSetUp(4, c.capacity, &one, 1, 0, 0);

  for (int i = 1; i <= 3; ++i) {
    c.scaleSize[i] = 1.0f;
    c.tickAngle[i] = 0.0f;
    c.numberAngle[i] = 0.0f;
    c.numberFlags[i] = 0;
    c.userTickCount[i] = 0;
  }
  c.placeMain = 0.5f;
  c.placeX = 0.7f;
  c.placeY = 0.8f;
  c.scaleGap[1] = 0.38f;
  c.scaleGap[2] = c.scaleGap[3] = 1.5f;
  c.baseFraction = 0.5f;
  c.viewAngle = 0.0f;
  c.direction1 = c.direction2 = kHalfRoot;
  for (int i = 1; i <= 2; ++i) {
    c.crossX[i] = c.crossY[i] = 0;
    c.crossXValue[i] = c.crossYValue[i] = 0.0f;
  }
  c.decimals = -1;
  c.markerStart = c.markerStep = 1;
  c.exponentSize = 0.6f;
  c.exponentRaise = 0.4f;
  c.realMissingOn = c.intMissingOn = c.doubleMissingOn = 0;
  c.savesArea = 0;
  c.gridColour = {};
  pens_and_colours_default(c);
}

void IPgUnitsXYZ(std::optional<float> x1, std::optional<float> y1, std::optional<float> z1,
                 std::optional<float> x2, std::optional<float> y2, std::optional<float> z2) {
  ChartState& c = record();
  // An omitted bound keeps its current value, so one end of an axis can be moved alone.
  float ax = x1.value_or(c.unitX1), bx = x2.value_or(c.unitX2);
  float ay = y1.value_or(c.unitY1), by = y2.value_or(c.unitY2);
  float az = z1.value_or(c.unitZ1), bz = z2.value_or(c.unitZ2);
  bool invalid = false;
  // A bound or span that is not finite counts as an empty range: nothing downstream could
  // place a point on it.
  if (!finite_range(ax, bx)) {
    ax = 0.0f;
    bx = 1.0f;
    invalid = true;
  }
  if (!finite_range(ay, by)) {
    ay = 0.0f;
    by = 1.0f;
    invalid = true;
  }
  // Unlike x and y, z must ascend. An axis that fails falls back to 0..1 as a whole while the
  // others keep their bounds, and one error covers them all.
  if (!(az < bz) || !finite_range(az, bz)) {
    az = 0.0f;
    bz = 1.0f;
    invalid = true;
  }
  c.unitX1 = ax;
  c.unitX2 = bx;
  c.unitY1 = ay;
  c.unitY2 = by;
  c.unitZ1 = az;
  c.unitZ2 = bz;
  if (invalid) services::ErrorReport(services::status::kInvalidUnits, "IPgUnitsXYZ");
  // Spans keep their sign while the minimum and maximum are ordered: x from 10 to 0 gives spanX
  // -10, minX 0 and maxX 10, and the mapping then runs backwards.
  c.spanX = bx - ax;
  c.spanY = by - ay;
  c.spanZ = bz - az;
  c.minX = std::min(ax, bx);
  c.maxX = std::max(ax, bx);
  c.minY = std::min(ay, by);
  c.maxY = std::max(ay, by);
  // Polar charts take their radius from the y units.
  c.maxRadius = std::max(std::fabs(ay), std::fabs(by));
  ChartLogLimits();
}

void ChartLogLimits() {
  ChartState& c = record();
  // The request is stored apart from the flag in force, so a log axis suppressed by the chart type
  // or three dimensions returns once they allow it. Polar blocks only the x axis.
  c.logX = flag(c.logXRequested != 0 && c.threeD == 0 && c.type != 1 && c.polar == 0);
  c.logY = flag(c.logYRequested != 0 && c.threeD == 0 && c.type != 2);
  if (c.logX != 0) {
    c.logX1 = LogTenSafe(c.unitX1);
    c.logX2 = LogTenSafe(c.unitX2);
    c.logSpanX = c.logX2 - c.logX1;
  }
  if (c.logY != 0) {
    c.logY1 = LogTenSafe(c.unitY1);
    c.logY2 = LogTenSafe(c.unitY2);
    c.logSpanY = c.logY2 - c.logY1;
    // Adding 38 offsets the value LogTenSafe gives for zero, so a zero radius yields 0 and a
    // radius of 100 yields 40.
    c.logRadius = LogTenSafe(c.maxRadius) + 38.0f;
  }
}

void ChartPlaceSet(int index, float value) {
  // NaN is replaced first because clamp would pass it through.
  const float v = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
  if (index == 1) record().placeX = v;
  if (index == 2) record().placeY = v;
}

void ChartScaleSizeSet(int index, float value) {
  if (index == 1 || index == 2) record().scaleSize[index] = std::isnan(value) ? 0.0f : std::max(value, 0.0f);
}

void ChartNumberAngleSet(int index, std::optional<float> tickAngle, std::optional<float> textAngle,
                         std::optional<int> flags) {
  if (index != 1 && index != 2) return;
  ChartState& c = record();
  if (tickAngle.has_value()) c.tickAngle[index] = *tickAngle * kDegreesToRadians;
  if (textAngle.has_value()) c.numberAngle[index] = *textAngle;
  if (flags.has_value()) c.numberFlags[index] = *flags;
}

// A factor of 1 or more saves the pen widths and 0 restores them; negative values do nothing.
// There is one save slot, so a second save before the restore loses the first widths.
void ChartWidthFactor(int n) {
  GraphicsState& g = state();
  detail::ChartSaves& s = saves();
  if (n >= 1) {
    s.widthScreen = g.penWidthScreen;
    s.widthHardcopy = g.penWidthHardcopy;
    s.widthMetafile = g.penWidthMetafile;
    if (n > 1) {
      const auto times = [n](int w) {
        // Multiplied in 64 bits and capped at 1048576, so a large factor cannot overflow the int.
        const long long v = static_cast<long long>(w) * n;
        return static_cast<int>(std::min<long long>(v, 1 << 20));
      };
      IGrPenWidth(times(s.widthScreen), times(s.widthHardcopy), times(s.widthMetafile));
    }
  } else if (n == 0 && g.penWidthScreen != s.widthScreen) {
    IGrPenWidth(s.widthScreen, s.widthHardcopy, s.widthMetafile);
  }
}

void LineEndSet(std::optional<int> style) {
  const int v = style.value_or(0);
  if (v < 0 || v > 2) return;
  // Set before the dispatches, which pass only the operation code and not the style. Values
  // outside 0 to 2 never get this far.
  state().lineEnd = v;
  GrScreenDispatch(op::line_end);
  GrHardcopyDispatch(op::line_end);
}

void ColourStateSaveRestore(int code, ColourSave& save) {
  if (code == 1) {
    save.previous = state().previousColour;
    save.current = state().currentColour;
  } else if (code == 0) {
    // Previous goes first so that the current colour is the last one set.
    GrColourSet(save.previous, 0);
    GrColourSet(save.current, 0);
  }
}

// Code 1 saves and 0 restores, through a single slot, so pairs must not nest. Text angle,
// justification and size are not covered; ChartScaleDraw keeps those itself.
void GrStyleSaveRestore(int code) {
  GraphicsState& g = state();
  detail::ChartSaves& s = saves();
  if (code == 1) {
    ColourStateSaveRestore(1, s.colours);
    s.lineType = g.lineType;
    s.lineEnd = g.lineEnd;
    s.stacking = text_state().stacking;
    s.fillStyle = g.fillStyle;
    s.fillDensity = g.fillDensity;
    s.fillDirection = g.fillDirection;
  } else if (code == 0) {
    ColourStateSaveRestore(0, s.colours);
    // Line type and line end go back through their setters, and only when changed; stacking and
    // the fill fields are written straight to the state.
    if (g.lineType != s.lineType) IGrLineStyle(s.lineType);
    if (g.lineEnd != s.lineEnd) LineEndSet(s.lineEnd);
    text_state().stacking = s.stacking;
    g.fillStyle = s.fillStyle;
    g.fillDensity = s.fillDensity;
    g.fillDirection = s.fillDirection;
  }
}

// A value counts as present whenever the test is off; otherwise the match with the missing value
// is exact, without tolerance.
bool RealPresent(float v) { return record().realMissingOn == 0 || v != record().realMissing; }
bool IntegerPresent(int v) { return record().intMissingOn == 0 || v != record().intMissing; }
bool DoublePresent(double v) { return record().doubleMissingOn == 0 || v != record().doubleMissing; }

namespace {

// Fraction of the chart area at chart value v on one axis; 0 for a span that places nothing.
float axis_fraction(float v, float lo, float span, int log, float log_lo, float log_span) {
  // On a log axis from 1 to 1000, the value 10 gives (1 - 0) / 3, a third of the way. The result
  // is not clamped, so values beyond the units land outside the area.
  if (log != 0) return log_span != 0.0f ? (LogTenSafe(v) - log_lo) / log_span : 0.0f;
  return span != 0.0f ? (v - lo) / span : 0.0f;
}

}  // namespace

float ChartXToUser(float x) {
  const ChartState& c = record();
  const GraphicsState& g = state();
  const float f = axis_fraction(x, c.unitX1, c.spanX, c.logX, c.logX1, c.logSpanX);
  // The fraction is placed in the chart area first and then in the current user units. With units
  // 0 to 10, an area of 0.1 to 0.9 and user units 0 to 1, x = 10 gives 0.9. Results change with
  // IGrUnits, so positions must not be kept across a call to it.
  return g.userX1 + (g.userX2 - g.userX1) * (c.areaX1 + (c.areaX2 - c.areaX1) * f);
}

float ChartYToUser(float y) {
  const ChartState& c = record();
  const GraphicsState& g = state();
  const float f = axis_fraction(y, c.unitY1, c.spanY, c.logY, c.logY1, c.logSpanY);
  return g.userY1 + (g.userY2 - g.userY1) * (c.areaY1 + (c.areaY2 - c.areaY1) * f);
}

}  // namespace graphics

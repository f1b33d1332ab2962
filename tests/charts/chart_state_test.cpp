/*
 * Sets chart state through the public setters and reads the result back from cs(), with gs(),
 * errors() and the recorded screen operations where pens, colours, reports or drawing are
 * concerned. Many expectations rest on the defaults in force when a test begins: an area from 0.1
 * to 0.9, room for 500 data sets, and user units from 0 to 1. Data sets are numbered from 1 in the
 * calls but from 0 in the style arrays, so set 3 is read at index 2. Within a test the order of
 * calls matters, since later steps often build on the state earlier ones left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/statuses.h"

using graphics_test::Device;

namespace chart_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Indexes without a check, so the array must hold at least three sets.
std::vector<int> first3(const std::vector<int>& v) { return {v[0], v[1], v[2]}; }

// The settings are first moved away from their defaults, so that each value read afterwards can
// only come from the reset. Set 7 shows the default colour rule wrapping after six sets: 7 % 6 is
// 1, which gives 1 * 32 + 32 = 64.
TEST_F(Charts, GraphicsResetWithOptionGRestoresTheDefaults) {
  graphics::IPgChartArea(0.2f, 0.3f, 0.5f, 0.6f);
  graphics::IPgDataSetStyle(7, 3);
  graphics::IPgXTitlePlace(0.1f);
  graphics::IGrStateReset("G");
  EXPECT_EQ(cs().capacity, 500);
  EXPECT_FLOAT_EQ(cs().areaX1, 0.1f);
  EXPECT_FLOAT_EQ(cs().areaY2, 0.9f);
  EXPECT_EQ(cs().styles.lineType[6], 4);
  EXPECT_EQ(cs().styles.lineColour[6], (7 % 6) * 32 + 32);
  EXPECT_FLOAT_EQ(cs().placeX, 0.7f);
  EXPECT_EQ(cs().type, 4);
  // After a reset the set count equals the capacity until a chart is started.
  EXPECT_EQ(cs().setCount, 500);

  // Without G the chart settings stay.
  graphics::IPgChartArea(0.2f, 0.3f, 0.5f, 0.6f);
  graphics::IGrStateReset("");
  EXPECT_FLOAT_EQ(cs().areaX1, 0.2f);
}

TEST_F(Charts, StartWithStyleResetGivesTheXYChartDefaults) {
  graphics::IGrColourNumbering(8);
  // Gives set 2 a symbol and a size, so that the -1 and 0 read below prove that the start cleared
  // them.
  graphics::IPgDataSetMarker(2, 14, 1.0f);
  graphics::IPgChartStart(6, 3, 51, 0, 1);
  EXPECT_EQ(first3(cs().styles.lineType), (std::vector<int>{0, -1, -2}));
  EXPECT_EQ(first3(cs().styles.markerKind), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(first3(cs().styles.lineColour), (std::vector<int>{32, 69, 107}));
  // Each marker colour lies 32 above the line colour of its set: 32 and 64, 69 and 101, 107 and
  // 139.
  EXPECT_EQ(first3(cs().styles.markerColour), (std::vector<int>{64, 101, 139}));
  EXPECT_EQ(first3(cs().styles.markerSymbol), (std::vector<int>{-1, -1, -1}));
  EXPECT_FLOAT_EQ(cs().styles.markerSize[1], 0.0f);
  EXPECT_EQ(cs().styles.lineType[3], 4) << "sets beyond the chart's keep their styles";
  // Set 4 still has the colour of the defaults, (4 % 6) * 32 + 32 = 160. The start with four sets
  // further down brings it into the chart and turns it into 146.
  EXPECT_EQ(cs().styles.lineColour[3], 160);
  EXPECT_EQ(cs().valueCount, 51);
  EXPECT_EQ(cs().currentSet, 0);
  graphics::IPgChartStart(6, 4, 51, 0, 1);
  EXPECT_EQ(cs().styles.lineColour[3], 146);
  EXPECT_EQ(cs().styles.markerColour[3], 178);

  // Under RGB numbering the colours come from the RGB rule; value tables take black text
  // and keep their backgrounds.
  graphics::IGrColourNumbering(24);
  // The last two arguments are the line colour, 5, and the marker colour, 6. The table start
  // replaces the first with 0 and leaves the second, which is the background.
  graphics::IPgDataSetStyle(1, 0, 0, 0, 5, 6);
  graphics::IPgChartStart(9, 2, 10, 8, 1);
  EXPECT_EQ(cs().styles.lineColour[0], 0);
  EXPECT_EQ(cs().styles.markerColour[0], 6);
  EXPECT_EQ(cs().styles.markerKind[0], 2);
  EXPECT_FLOAT_EQ(cs().placeMain, 0.75f);
  graphics::IPgChartStart(6, 1, 10, 0, 1);
  // Integer division makes 255 / 32 equal 7, so r is 198. With s at 2101248 the line colour comes
  // to 10457030 and the marker colour to 10456889; r is added in one and subtracted in the other.
  const int r = 223 + 255 / 32 - 32;
  const int s = 4096 + 2097152;
  EXPECT_EQ(cs().styles.lineColour[0], 8355584 + r + s);
  EXPECT_EQ(cs().styles.markerColour[0], 8355839 - r + s);
}

// Type 8 in line mode 3, and type 8 or 5 in three dimensions without option 32, reset sets 1
// and 2 only: set 3 keeps its line, colours and marker. Option 32 resets every set.
TEST_F(Charts, Type8ResetsOnlyTheSetsItResets) {
  graphics::IGrColourNumbering(8);
  struct Case {
    int type, options;
    bool third_kept;
  };
  const Case cases[] = {{8, 16, true}, {8, 1, true}, {8, 1 + 16, true}, {5, 1, true},
                        {8, 1 + 32, false}, {8, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " options " << c.options);
    // Both sets are styled afresh for every case, because the start of the case before may have
    // reset them.
    for (const int set : {1, 3}) {
      graphics::IPgDataSetStyle(set, 6, 1, 0, 17, 18);
      graphics::IPgDataSetMarker(set, 7, 2.0f);
    }
    graphics::IPgChartStart(c.type, 3, 10, c.options, 1);
    EXPECT_EQ(cs().styles.markerSymbol[0], -1);
    EXPECT_FLOAT_EQ(cs().styles.markerSize[0], 0.0f);
    EXPECT_EQ(cs().styles.markerSymbol[2], c.third_kept ? 7 : -1);
    EXPECT_FLOAT_EQ(cs().styles.markerSize[2], c.third_kept ? 2.0f : 0.0f);
    // Only tells whether the 6 given above survived; what a reset puts in its place is not pinned
    // here.
    EXPECT_EQ(cs().styles.lineType[2] == 6, c.third_kept);
    EXPECT_EQ(cs().styles.lineColour[2] == 17, c.third_kept);
    EXPECT_EQ(cs().styles.markerColour[2] == 18, c.third_kept);
  }
}

// Types 15, 0, 13 and -5 all become type 4, counts of 0 become 1, and 100000 sets are cut to the
// capacity of 500. With no reset argument the styles given to set 1 outlive the start.
TEST_F(Charts, StartClampsItsCountsAndTypeAndKeepsStylesWithoutReset) {
  graphics::IPgDataSetStyle(1, 5, 3, 0, 17, 18);
  graphics::IPgChartStart(15, 0, 0);
  EXPECT_EQ(cs().type, 4);
  EXPECT_EQ(cs().setCount, 1);
  EXPECT_EQ(cs().valueCount, 1);
  EXPECT_EQ(cs().styles.lineType[0], 5);
  EXPECT_EQ(cs().styles.lineColour[0], 17);
  for (int type : {0, 13, -5}) {
    graphics::IPgChartStart(type, 2, 2);
    EXPECT_EQ(cs().type, 4) << type;
  }
  graphics::IPgChartStart(6, 100000, 5);
  EXPECT_EQ(cs().setCount, 500);
}

// Marker step of type-4 charts: every point up to 12 values, else a round step that leaves
// about ten markers.
TEST_F(Charts, Type4MarkerStepFollowsTheValueCount) {
  // The steps are 1, 2 or 5 times a power of ten. 13 values at step 2 leave about six markers, 150
  // at step 20 about seven, and 501 at step 50 about ten. The largest int must still give a round
  // positive step, so the search for it may not overflow.
  const struct {
    int values, step;
  } cases[] = {{1, 1}, {12, 1}, {13, 2}, {51, 5}, {80, 10}, {150, 20}, {501, 50}, {999, 100},
               {2147483647, 200000000}};
  for (const auto& c : cases) {
    graphics::IPgChartStart(4, 2, c.values, 0, 1);
    EXPECT_EQ(cs().markerStep, c.step) << c.values;
    // The first marker stands one full step in, not at the first value.
    EXPECT_EQ(cs().markerStart, c.step) << c.values;
    EXPECT_EQ(cs().styles.markerKind[1], 1);
    EXPECT_EQ(cs().styles.markerSymbol[1], 2);
  }
}

TEST_F(Charts, ThreeDimensionalAndPolarOptions) {
  graphics::IPgChartStart(6, 2, 10, 1, 1);
  EXPECT_NE(cs().threeDAxes, 0);
  // Tick angles are kept in radians and number angles in degrees, so the factor of pi / 180
  // belongs to the first only.
  EXPECT_FLOAT_EQ(cs().tickAngle[1], -45.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(cs().numberAngle[2], 45.0f);
  EXPECT_FLOAT_EQ(cs().placeX, 0.6f);
  EXPECT_FLOAT_EQ(cs().placeY, 0.6f);
  EXPECT_EQ(cs().secondCount, 10);
  EXPECT_FLOAT_EQ(cs().depthFraction, 0.06f);

  // Polar never together with three dimensions; the main title moves up.
  graphics::IPgChartStart(6, 2, 10, 64 + 1, 1);
  // When both option bits are given, three dimensions win and polar is dropped.
  EXPECT_EQ(cs().polar, 0);
  graphics::IPgChartStart(6, 2, 10, 64, 1);
  EXPECT_NE(cs().polar, 0);
  EXPECT_FLOAT_EQ(cs().placeMain, 0.65f);
  // The start before this one was three-dimensional; the angle and title place must return to
  // their flat values and not linger.
  EXPECT_FLOAT_EQ(cs().tickAngle[1], 0.0f);
  EXPECT_FLOAT_EQ(cs().placeX, 0.7f);

  // Only the first count is passed: the second and third take their minimum of 2 (they are
  // never read from past the one value).
  graphics::IPgChartStart(10, 2, 1);
  EXPECT_EQ(cs().valueCount, 2);
  EXPECT_EQ(cs().secondCount, 2);
  EXPECT_EQ(cs().thirdCount, 2);
  const int counts[3] = {4, 7, 9};
  // Here all three counts come from the array, whose length is passed with it, so 7 and 9 are
  // taken as they stand.
  graphics::ChartSetUp(10, 2, counts, 3, 0, 0);
  EXPECT_EQ(cs().secondCount, 7);
  EXPECT_EQ(cs().thirdCount, 9);
}

// Only the axis with the empty range is replaced: x becomes 0 to 1 while y keeps its 0 to 10. The
// error carries the name IPgUnitsXYZ even when the call was to IPgChartUnits.
TEST_F(Charts, UnitsWithAnEmptyRangeReportError16AndTakeZeroToOne) {
  graphics::IPgChartUnits(5.0f, 0.0f, 5.0f, 10.0f);
  EXPECT_FLOAT_EQ(cs().unitX1, 0.0f);
  EXPECT_FLOAT_EQ(cs().unitX2, 1.0f);
  EXPECT_FLOAT_EQ(cs().unitY2, 10.0f);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 16);
  EXPECT_EQ(errors()[0].routine, "IPgUnitsXYZ");

  reported_errors_clear();
  // The z bounds are the third and sixth arguments, 5 and 2. Unlike x and y, z may not run
  // backwards: such a range is reported and replaced like an empty one.
  graphics::IPgUnitsXYZ(1.0f, 2.0f, 5.0f, 3.0f, 4.0f, 2.0f);
  EXPECT_FLOAT_EQ(cs().unitZ1, 0.0f);
  EXPECT_FLOAT_EQ(cs().unitZ2, 1.0f);
  EXPECT_FLOAT_EQ(cs().unitX2, 3.0f);
  EXPECT_EQ(errors().size(), 1u);

  // Reversed units are kept (a reversed axis).
  reported_errors_clear();
  graphics::IPgChartUnits(10.0f, 5.0f, 0.0f, -5.0f);
  EXPECT_TRUE(errors().empty());
  // The span keeps its sign, 0 - 10 = -10, whereas the minimum and maximum are put in order
  // whichever way the axis runs.
  EXPECT_FLOAT_EQ(cs().spanX, -10.0f);
  EXPECT_FLOAT_EQ(cs().minY, -5.0f);
  EXPECT_FLOAT_EQ(cs().maxY, 5.0f);
}

// Bounds or spans that are not finite would reach the tick and conversion arithmetic as
// NaN or infinity: they count as an empty range.
TEST_F(Charts, UnitsThatAreNotFiniteCountAsEmpty) {
  // In the last pair both bounds are finite, but their distance of 6e38 is beyond the largest
  // float, so the span itself becomes infinite.
  const struct {
    float a, b;
  } bad[] = {{kNaN, 1.0f}, {0.0f, kNaN}, {-kInf, 0.0f}, {0.0f, kInf}, {-3e38f, 3e38f}};
  for (const auto& u : bad) {
    reported_errors_clear();
    // x gets a valid range, 2 to 3, to show that a bad y leaves it alone.
    graphics::IPgChartUnits(2.0f, u.a, 3.0f, u.b);
    EXPECT_FLOAT_EQ(cs().unitY1, 0.0f);
    EXPECT_FLOAT_EQ(cs().unitY2, 1.0f);
    EXPECT_FLOAT_EQ(cs().unitX1, 2.0f);
    EXPECT_EQ(errors().size(), 1u) << u.a << " " << u.b;
  }
  reported_errors_clear();
  graphics::IPgChartUnits(-1e38f, 0.0f, 1e38f, 1.0f);  // 2e38 apart is still a range
  EXPECT_TRUE(errors().empty());
  float xu = 0.0f, yu = 0.0f;
  graphics::IPgToUserUnits(0.0f, 0.5f, xu, yu);
  // 0 lies midway between the bounds, hence in the middle of the area: 0.1 + 0.8 * 0.5.
  EXPECT_FLOAT_EQ(xu, 0.5f);
}

TEST_F(Charts, ChartAreaTakesEachBoundInItsRange) {
  graphics::IPgChartArea(0.1f, 0.15f, 1.0f, 0.9f);
  EXPECT_FLOAT_EQ(cs().areaX1, 0.1f);
  EXPECT_FLOAT_EQ(cs().areaY1, 0.15f);
  EXPECT_FLOAT_EQ(cs().areaX2, 1.0f);
  EXPECT_FLOAT_EQ(cs().areaY2, 0.9f);
  // A bound out of range is ignored, not clamped: -0.1 leaves x1 at 0.1 where clamping would give
  // 0. The valid y bounds of the same call are still taken.
  graphics::IPgChartArea(-0.1f, 0.2f, 1.2f, 0.8f);
  EXPECT_FLOAT_EQ(cs().areaX1, 0.1f);
  EXPECT_FLOAT_EQ(cs().areaY1, 0.2f);
  EXPECT_FLOAT_EQ(cs().areaX2, 1.0f);
  EXPECT_FLOAT_EQ(cs().areaY2, 0.8f);
  // NaN counts as out of range for every bound, so the area stays as it was.
  graphics::IPgChartArea(kNaN, kNaN, kNaN, kNaN);
  EXPECT_FLOAT_EQ(cs().areaX1, 0.1f);
  EXPECT_FLOAT_EQ(cs().areaY2, 0.8f);
}

// Unlike the area bounds, places are clamped: 1.7 becomes 1 and -3 becomes 0, and NaN ends at 0 as
// well. Scale sizes have 0 as their floor.
TEST_F(Charts, PlacesAndScaleSettersClamp) {
  graphics::IPgTitlePlace(1.7f);
  graphics::IPgXTitlePlace(-3.0f);
  graphics::IPgYTitlePlace(kNaN);
  EXPECT_FLOAT_EQ(cs().placeMain, 1.0f);
  EXPECT_FLOAT_EQ(cs().placeX, 0.0f);
  EXPECT_FLOAT_EQ(cs().placeY, 0.0f);
  graphics::IPgXScaleSize(-2.0f);
  graphics::IPgYScaleSize(0.5f);
  EXPECT_FLOAT_EQ(cs().scaleSize[1], 0.0f);
  EXPECT_FLOAT_EQ(cs().scaleSize[2], 0.5f);
  graphics::IPgXNumberAngle(30.0f, 15.0f);
  EXPECT_FLOAT_EQ(cs().tickAngle[1], 30.0f * 0.017453292f);
  EXPECT_FLOAT_EQ(cs().numberAngle[1], 15.0f);
  graphics::IPgYNumberAngle(std::nullopt, std::nullopt, 2);
  EXPECT_EQ(cs().numberFlags[2], 2);
  EXPECT_FLOAT_EQ(cs().tickAngle[2], 0.0f);
}

TEST_F(Charts, AxisKindsAndTheLogarithmicConversion) {
  graphics::IPgChartStart(6, 1, 10);
  // Three leading letters in either case decide, and whatever follows them is ignored. A leading
  // blank is not skipped, and two letters are too few.
  const struct {
    const char* text;
    bool log;
  } kinds[] = {{"log", true}, {"LOG", true}, {"Logarithmic", true}, {"lOg ", true},
               {"LO", false}, {"LIN", false}, {"", false}, {" LOG", false}};
  for (const auto& k : kinds) {
    graphics::IPgAxisKinds(k.text);
    EXPECT_EQ(cs().logX != 0, k.log) << k.text;
  }
  graphics::IPgAxisKinds("log", "log");
  graphics::IPgAxisKinds(std::nullopt, "lin");
  EXPECT_NE(cs().logX, 0) << "an absent text leaves its axis";
  EXPECT_EQ(cs().logY, 0);

  // 10 on 1..1000 lies one third across the chart area; 0 stands at log -38.
  graphics::IPgChartUnits(1.0f, 0.0f, 1000.0f, 1.0f);
  float xu = 0.0f, yu = 0.0f;
  graphics::IPgToUserUnits(10.0f, 0.5f, xu, yu);
  EXPECT_NEAR(xu, 0.1f + 0.8f / 3.0f, 1e-6f);
  EXPECT_NEAR(yu, 0.5f, 1e-6f);
  // The result is about -10.03, far left of the area; the conversion does not clip.
  graphics::IPgToUserUnits(0.0f, 0.0f, xu, yu);
  EXPECT_NEAR(xu, 0.1f + 0.8f * (-38.0f / 3.0f), 1e-4f);
  graphics::IPgToUserUnits(-10.0f, 0.0f, xu, yu);
  EXPECT_NEAR(xu, 0.1f + 0.8f / 3.0f, 1e-6f) << "the logarithm of the magnitude";

  // Never logarithmic on a category axis or in three dimensions.
  graphics::IPgChartStart(1, 1, 10);
  EXPECT_EQ(cs().logX, 0);
  graphics::IPgAxisKinds("LOG", "LOG");
  EXPECT_EQ(cs().logX, 0);
  EXPECT_NE(cs().logY, 0);
  // The request for a logarithmic x had no effect on type 1 but was remembered, and takes effect
  // with type 2, where y is the category axis and loses its logarithm instead.
  graphics::IPgChartStart(2, 1, 10);
  EXPECT_NE(cs().logX, 0);
  EXPECT_EQ(cs().logY, 0);

  // A log axis whose ends have the same magnitude places everything at its low edge.
  graphics::IPgChartStart(6, 1, 10);
  // The range is not empty as such, but both ends have logarithm 1, so the logarithmic span is
  // zero and must not be divided by.
  graphics::IPgChartUnits(-10.0f, 0.0f, 10.0f, 1.0f);
  graphics::IPgToUserUnits(3.0f, 0.0f, xu, yu);
  EXPECT_FLOAT_EQ(xu, 0.1f);
}

// The area covers x from 100 + 0.2 * 200 = 140 to 240 and y from 100 to 200 in user units. On the
// reversed axis 2.5 lies three quarters across, giving 140 + 75 = 215; 3 of 4 upward gives 175.
TEST_F(Charts, LinearConversionUsesTheAreaAndTheUserUnits) {
  graphics::IGrUnits(100.0f, 50.0f, 300.0f, 250.0f);
  graphics::IPgChartArea(0.2f, 0.25f, 0.7f, 0.75f);
  graphics::IPgChartUnits(10.0f, 0.0f, 0.0f, 4.0f);  // x reversed
  float xu = 0.0f, yu = 0.0f;
  graphics::IPgToUserUnits(10.0f, 0.0f, xu, yu);
  EXPECT_FLOAT_EQ(xu, 140.0f);
  EXPECT_FLOAT_EQ(yu, 100.0f);
  graphics::IPgToUserUnits(2.5f, 3.0f, xu, yu);
  EXPECT_FLOAT_EQ(xu, 215.0f);
  EXPECT_FLOAT_EQ(yu, 175.0f);
}

TEST_F(Charts, StateQueryOfTheProportionRuleRoundTrips) {
  for (int rule : {0, 1, 2, 3}) {
    graphics::IGrTextAttribute(3, rule);
    const graphics::TextState before = graphics::text_state();
    // Code 103 returns the rule in the form the setter takes, so a caller can save it and put it
    // back without changing the character size.
    const int kept = graphics::IGrStateQuery(103);
    EXPECT_EQ(kept, rule);
    graphics::IGrTextAttribute(3, kept);
    EXPECT_EQ(graphics::text_state().proportionRule, before.proportionRule);
    EXPECT_FLOAT_EQ(graphics::text_state().characterWidth, before.characterWidth);
    EXPECT_FLOAT_EQ(graphics::text_state().characterHeight, before.characterHeight);
  }
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(5);
  graphics::IGrColourN(9);
  EXPECT_EQ(graphics::IGrStateQuery(1), 5);
  EXPECT_EQ(graphics::IGrStateQuery(2), 9);
  EXPECT_EQ(graphics::IGrStateQuery(3), 8);
  graphics::IGrColourNumbering(24);
  EXPECT_EQ(graphics::IGrStateQuery(3), 24);
  graphics::IGrLineStyle(3);
  EXPECT_EQ(graphics::IGrStateQuery(4), 3);
  graphics::WGrTextPlacement(2, std::nullopt, 1);
  EXPECT_EQ(graphics::IGrStateQuery(13), 2);
  EXPECT_EQ(graphics::IGrStateQuery(14), 1);
  EXPECT_EQ(graphics::IGrStateQuery(18), graphics::stroke_font().codeBits);
  // Codes with no setting behind them answer 0.
  for (int code : {0, 22, 29, 99, 106, -1}) EXPECT_EQ(graphics::IGrStateQuery(code), 0) << code;
}

TEST_F(Charts, DataSetStylesAndMarkersIgnoreSetsOutOfRange) {
  graphics::IPgDataSetMarker(2, 14, 2.0f);
  // A size left out is set to 0; the 2.0 of the call before does not carry over.
  graphics::IPgDataSetMarker(2, 41);
  EXPECT_EQ(cs().styles.markerSymbol[1], 41);
  EXPECT_FLOAT_EQ(cs().styles.markerSize[1], 0.0f);
  const auto before = cs().styles.lineType;
  // Just below and just above the valid numbers 1 to 500, and far beyond them: none may write to
  // the arrays.
  for (int set : {0, -1, 501, 2147483647}) {
    graphics::IPgDataSetStyle(set, 7, 3, 1, 5, 6, 2);
    graphics::IPgDataSetMarker(set, 3, 1.0f);
  }
  EXPECT_EQ(cs().styles.lineType, before);
  // A width factor below 1 is raised to 1, since it multiplies pen widths. Arguments left out keep
  // what the set had, as the next call shows for all but the line type and factor.
  graphics::IPgDataSetStyle(3, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, 0);
  EXPECT_EQ(cs().styles.widthFactor[2], 1);
  graphics::IPgDataSetStyle(3, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3);
  EXPECT_EQ(cs().styles.lineType[2], 2);
  EXPECT_EQ(cs().styles.widthFactor[2], 3);
  graphics::IPgMarkerSpacing(0, -4);
  EXPECT_EQ(cs().markerStart, 1);
  EXPECT_EQ(cs().markerStep, 1);
}

TEST_F(Charts, MissingValueMarkers) {
  EXPECT_TRUE(graphics::RealPresent(-100.0f));
  EXPECT_TRUE(graphics::IntegerPresent(0));
  EXPECT_TRUE(graphics::DoublePresent(0.0));
  graphics::IPgNoDataMarkers(-100.0f);
  EXPECT_FALSE(graphics::RealPresent(-100.0f));
  // The comparison is exact: the nearest float to the marker already counts as data.
  EXPECT_TRUE(graphics::RealPresent(std::nextafter(-100.0f, 0.0f)));
  EXPECT_TRUE(graphics::IntegerPresent(0)) << "only the markers given are on";
  // Each call replaces all three markers, so leaving out the real one switches it off.
  graphics::IPgNoDataMarkers(std::nullopt, 7, 2.5);
  EXPECT_TRUE(graphics::RealPresent(-100.0f));
  EXPECT_FALSE(graphics::IntegerPresent(7));
  EXPECT_FALSE(graphics::DoublePresent(2.5));
}

// The letter counts in either case and at any position, and a text without it turns the option off
// again.
TEST_F(Charts, OptionPIsTheOnlyChartOption) {
  graphics::IPgChartOptions("xp");
  EXPECT_NE(cs().savesArea, 0);
  graphics::IPgChartOptions("ABC");
  EXPECT_EQ(cs().savesArea, 0);
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  graphics::IPgChartOptions(std::string_view("\0P\xff", 3));
  EXPECT_NE(cs().savesArea, 0);
}

// A positive factor multiplies the three widths, 2, 3, 4 becoming 6, 9, 12 with factor 3, and 0
// puts the saved ones back.
TEST_F(Charts, WidthFactorMultipliesAndRestoresThePenWidths) {
  graphics::IGrPenWidth(2, 3, 4);
  graphics::ChartWidthFactor(1);
  graphics::ChartWidthFactor(0);
  EXPECT_EQ(gs().penWidthScreen, 2);
  graphics::ChartWidthFactor(3);
  EXPECT_EQ(gs().penWidthScreen, 6);
  EXPECT_EQ(gs().penWidthHardcopy, 9);
  EXPECT_EQ(gs().penWidthMetafile, 12);
  // A negative factor neither changes the widths nor disturbs the saved ones, which the following
  // 0 still restores.
  graphics::ChartWidthFactor(-2);
  EXPECT_EQ(gs().penWidthScreen, 6);
  graphics::ChartWidthFactor(0);
  EXPECT_EQ(gs().penWidthScreen, 2);
  EXPECT_EQ(gs().penWidthHardcopy, 3);
  EXPECT_EQ(gs().penWidthMetafile, 4);
}

TEST_F(Charts, StyleSaveRestoreBringsBackColoursLinesAndFills) {
  graphics::IGrColourNumbering(8);
  // Two colours are chosen so that the previous and the current one differ and both can be checked
  // after the restore.
  graphics::IGrColourN(5);
  graphics::IGrColourN(9);
  graphics::IGrLineStyle(2);
  graphics::IGrFillStyle(3, 4, 1);
  graphics::LineEndSet(1);
  graphics::GrStyleSaveRestore(1);
  graphics::IGrColourN(100);
  graphics::IGrLineStyle(5);
  graphics::IGrFillStyle(1, 2, 2);
  graphics::LineEndSet(2);
  graphics::GrStyleSaveRestore(0);
  EXPECT_EQ(gs().currentColour.colourNumber, 9);
  EXPECT_EQ(gs().previousColour.colourNumber, 5);
  EXPECT_EQ(gs().lineType, 2);
  EXPECT_EQ(gs().lineEnd, 1);
  EXPECT_EQ(gs().fillStyle, 3);
  EXPECT_EQ(gs().fillDensity, 4);
  EXPECT_EQ(gs().fillDirection, 1);
  // The restored line end must also reach the device, not just the state.
  EXPECT_EQ(rec().last(Device::screen, graphics::op::line_end).lineEnd, 1);
}

TEST_F(Charts, FrameIsTheChartAreaOutlineInTheFramePen) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(40);
  graphics::IGrLineStyle(3);
  graphics::IGrPenWidth(2, 2, 2);
  graphics::IPgChartArea(0.2f, 0.3f, 0.6f, 0.8f);
  // Odd units with y reversed: the frame must follow the area's corners and not the units.
  graphics::IPgChartUnits(-5.0f, 100.0f, 5.0f, 0.0f);
  cs().frameWidth = 3;
  rec().clear();
  graphics::IPgChartFrame();
  const auto& r = rec().last(Device::screen, graphics::op::polyline);
  // Four corners and the first again, which closes the outline.
  ASSERT_EQ(r.xs.size(), 5u);
  float x1, y1, x2, y2;
  graphics::GrUserToDevice(0.2f, 0.3f, x1, y1);
  graphics::GrUserToDevice(0.6f, 0.8f, x2, y2);
  const float xs[5] = {x1, x2, x2, x1, x1};
  const float ys[5] = {y1, y1, y2, y2, y1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(r.xs[static_cast<std::size_t>(i)], xs[i], 0.01f) << i;
    EXPECT_NEAR(r.ys[static_cast<std::size_t>(i)], ys[i], 0.01f) << i;
  }
  EXPECT_EQ(r.currentColour.colourNumber, 223);
  // The frame width of 3 multiplies the pen width of 2 for this outline only; afterwards the width
  // is 2 again.
  EXPECT_EQ(r.penWidthScreen, 6);
  EXPECT_EQ(r.lineType, 3) << "the frame draws in the current line type";
  EXPECT_EQ(gs().currentColour.colourNumber, 40);
  EXPECT_EQ(gs().penWidthScreen, 2);
}

// Arrays that cannot be had leave the previous arrays and settings in place.
TEST_F(Charts, DefaultsWithACapacityThatCannotBeAllocatedKeepEverything) {
  // Gives set 3 a line type other than the default 4, so that kept arrays can be told from freshly
  // filled ones.
  graphics::IPgDataSetStyle(3, 6);
  graphics::IPgChartArea(0.2f, 0.2f, 0.8f, 0.8f);
  graphics::ChartDefaults(graphics::kChartCapacityLimit + 1);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1020);
  EXPECT_EQ(errors()[0].routine, "ChartDefaults");
  EXPECT_EQ(cs().capacity, 500);
  EXPECT_EQ(cs().styles.lineType.size(), 500u);
  EXPECT_EQ(cs().styles.lineType[2], 6);
  EXPECT_FLOAT_EQ(cs().areaX1, 0.2f);
  graphics::ChartDefaults(2147483647);
  EXPECT_EQ(cs().capacity, 500);

  // Below 1 the arrays are empty and every set number is out of range.
  graphics::ChartDefaults(-4);
  EXPECT_EQ(cs().capacity, 0);
  EXPECT_TRUE(cs().styles.markerSize.empty());
  // With no room for any set, the start still counts one, and its style reset and the two setters
  // must not touch the empty arrays.
  graphics::IPgChartStart(6, 3, 10, 0, 1);
  graphics::IPgDataSetStyle(1, 2);
  graphics::IPgDataSetMarker(1, 2);
  EXPECT_EQ(cs().setCount, 1);
  // A usable capacity afterwards builds the arrays anew with default values.
  graphics::ChartDefaults(3);
  EXPECT_EQ(cs().capacity, 3);
  EXPECT_EQ(cs().styles.widthFactor, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace chart_test

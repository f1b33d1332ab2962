// The file drivers' colour lookup.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "services/errors.h"
#include "hardcopy/cgm_elements.h"

namespace {

using graphics::RgbValue;
using hardcopy::NearestColourIndex;

TEST(CgmElements, NearestColourIndexPrefersExactThenLaterOfEqualDistance) {
  const std::vector<int> black_white_grey = {RgbValue(0, 0, 0), RgbValue(255, 255, 255), RgbValue(20, 20, 20)};
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey), 3);
  EXPECT_EQ(NearestColourIndex(RgbValue(0, 0, 0), black_white_grey), 1);
  EXPECT_EQ(NearestColourIndex(RgbValue(250, 240, 255), black_white_grey), 2);
  const std::vector<int> black_dark = {RgbValue(0, 0, 0), RgbValue(10, 10, 10)};
  EXPECT_EQ(NearestColourIndex(RgbValue(5, 5, 5), black_dark), 2);
  // A count limits the search; one past the table reads no further than the table.
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey, 2), 1);
  EXPECT_EQ(NearestColourIndex(RgbValue(10, 10, 10), black_white_grey, 9), 3);
}

}  // namespace

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes written(const std::function<void(hardcopy::CgmWriter&)>& calls) {
  hardcopy::CgmVectorSink sink;
  hardcopy::CgmWriter w(sink);
  calls(w);
  return sink.bytes();
}

TEST(CgmElements, WordsHeadersAndStringsByteForByte) {
  struct Case {
    const char* what;
    std::function<void(hardcopy::CgmWriter&)> calls;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"word -1", [](auto& w) { w.word(-1); }, {0xff, 0xff}},
      {"word 32767", [](auto& w) { w.word(32767); }, {0x7f, 0xff}},
      {"word 256", [](auto& w) { w.word(256); }, {0x01, 0x00}},
      // Values past the 16-bit range hold at its ends instead of wrapping to the far side.
      {"word 40000", [](auto& w) { w.word(40000); }, {0x7f, 0xff}},
      {"word -70000", [](auto& w) { w.word(-70000); }, {0x80, 0x00}},
      {"header 0 1 21", [](auto& w) { w.header(0, 1, 21); }, {0x00, 0x35}},
      {"header 4 1 31", [](auto& w) { w.header(4, 1, 31); }, {0x40, 0x3f}},
      {"header 5 4 4", [](auto& w) { w.header(5, 4, 4); }, {0x50, 0x84}},
      {"header 1 13 31", [](auto& w) { w.header(1, 13, 31); }, {0x11, 0xbf}},
      {"long element", [](auto& w) { w.element(0, 1, 41); }, {0x00, 0x3f, 0x00, 0x29}},
      {"colour", [](auto& w) { w.colour(5, 4, 0x030201); }, {0x50, 0x83, 1, 2, 3, 0}},
      {"string empty", [](auto& w) { w.string(""); }, {0, 0}},
      {"continued length", [](auto& w) { w.length_word(20, true); }, {0x80, 0x14}},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.calls), c.bytes) << c.what;

  EXPECT_EQ(written([](auto& w) { w.string(std::string(20, 'a')); }).size(), 22u);
  EXPECT_EQ(written([](auto& w) { w.string(std::string(25, 'a')); }).size(), 26u);
  EXPECT_EQ(written([](auto& w) { w.string(std::string(300, 'a')); }).size(), 256u);  // cut at 255
  EXPECT_EQ(written([](auto& w) {
              for (int i = 0; i < 5; ++i) w.name("abcdefg");
            }).size(),
            40u);
}

TEST(CgmElements, PointsScaleTruncateAndSaturate) {
  hardcopy::CgmVectorSink sink;
  hardcopy::CgmWriter file_form(sink, true, 10.0f, 2.0f);
  file_form.point(1.59f, -1.59f);  // 15.9 -> 15, -3.18 -> -3
  file_form.point(1.0e6f, -1.0e6f);
  file_form.point(std::nanf(""), std::numeric_limits<float>::infinity());
  EXPECT_EQ(sink.bytes(), (Bytes{0, 15, 0xff, 0xfd, 0x7f, 0xff, 0x80, 0x00, 0, 0, 0x7f, 0xff}));
}

TEST(CgmElements, PolylineOfTheLongestLengthAndTheTriangleSequence) {
  graphics::PolygonPoints& pts = graphics::polygon_points();
  pts.allocate(9000);
  const Bytes line = written([](auto& w) { w.polyline(1, 9000); });  // held at 8191 points
  ASSERT_EQ(line.size(), 4u + 4u * 8191u);
  EXPECT_EQ(line[2], 0x7f);
  EXPECT_EQ(line[3], 0xfc);
  pts.allocate(0);

  const std::vector<int> xs = {10, 20, 10}, ys = {10, 10, 30};
  const std::vector<int> colours = {RgbValue(255, 0, 0), RgbValue(0, 255, 0), RgbValue(0, 0, 255)};
  const std::vector<int> triangle = {1, 2, 3};
  const Bytes shaded = written([&](auto& w) { EXPECT_EQ(hardcopy::CgmWriteTriangles(w, xs, ys, colours, triangle), 0); });
  const Bytes expected = {0x53, 0xe4, 0, 10, 0, 10,                               // FILL REFERENCE POINT
                          0x55, 0x75, 0, 3, 0, 10, 0, 0, 0, 0, 0, 20, 0, 0,      // INTERPOLATED INTERIOR
                          255, 0, 0, 0, 255, 0, 0, 0, 255, 0,                    //   vertex colours, zero
                          0x52, 0xc2, 0, 6,                                      // INTERIOR STYLE 6
                          0x40, 0xec, 0, 10, 0, 10, 0, 20, 0, 10, 0, 10, 0, 30};  // POLYGON
  EXPECT_EQ(shaded, expected);
  EXPECT_EQ(shaded.size(), 48u);
  // Vertex numbers outside the points write nothing.
  EXPECT_TRUE(written([&](auto& w) { (void)hardcopy::CgmWriteTriangles(w, xs, ys, colours, std::vector<int>{1, 2, 4}); }).empty());
}

TEST(CgmElements, MemorySinkRefusesARunWholeAndTakesTheNext) {
  graphics::MetafileEntry entry;
  entry.kind = 6;
  entry.open = 1;
  entry.bufferCapacity = 20;
  entry.bufferUsed = 10;
  entry.buffer.assign(20, 0);
  hardcopy::CgmMemorySink sink(entry);
  const int before = services::ErrorQuery(1);
  (void)before;
  sink.run(Bytes(12, 7));
  EXPECT_EQ(entry.bufferUsed, 10);
  EXPECT_EQ(services::ErrorQuery(1), 1062);
  sink.run(Bytes{1, 2, 3, 4});
  EXPECT_EQ(entry.bufferUsed, 14);
  EXPECT_EQ(Bytes(entry.buffer.begin() + 10, entry.buffer.begin() + 14), (Bytes{1, 2, 3, 4}));

  // The same calls give the same bytes whichever sink takes them.
  graphics::MetafileEntry big;
  big.bufferCapacity = 1000;
  hardcopy::CgmMemorySink memory(big);
  hardcopy::CgmVectorSink vector;
  for (hardcopy::CgmSink* s : {static_cast<hardcopy::CgmSink*>(&memory), static_cast<hardcopy::CgmSink*>(&vector)}) {
    hardcopy::CgmWriter w(*s);
    w.header(0, 1, 21);
    w.string("Halvenstrom CGM file");
    w.colour(5, 4, 0x102030);
    w.point(12.7f, -3.9f);
  }
  EXPECT_EQ(Bytes(big.buffer.begin(), big.buffer.begin() + big.bufferUsed), vector.bytes());
}

}  // namespace

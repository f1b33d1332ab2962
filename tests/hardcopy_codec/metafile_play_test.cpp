// The metafile player on broken input: every record bounded by its size and the buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "hardcopy/metafile_play.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Counter final : public hardcopy::MetafileSink {
 public:
  void pen(int, int, int) override { ++calls; }
  void brush(int) override { ++calls; }
  void font(const hardcopy::MetafileFont&) override { ++calls; }
  void line(hardcopy::MetafilePoint, hardcopy::MetafilePoint) override { ++lines; }
  void polyline(std::span<const hardcopy::MetafilePoint> p) override {
    points += static_cast<int>(p.size());
    smallest = std::min(smallest, static_cast<int>(p.size()));
  }
  void polygon(std::span<const hardcopy::MetafilePoint> p) override { points += static_cast<int>(p.size()); }
  void rectangle(int, int, int, int) override { ++calls; }
  void ellipse(int, int, int, int) override { ++calls; }
  void pixel(hardcopy::MetafilePoint, int) override { ++calls; }
  void text(hardcopy::MetafilePoint, std::string_view s, int, int, int) override { texts.emplace_back(s); }
  void clip(int, int, int, int) override { ++calls; }
  int calls = 0, lines = 0, points = 0, smallest = 1 << 30;
  std::vector<std::string> texts;
};

void u16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void u32(Bytes& b, std::uint32_t v) {
  u16(b, static_cast<int>(v & 0xffff));
  u16(b, static_cast<int>(v >> 16));
}

Bytes wmf_header(std::uint32_t words) {
  Bytes b;
  u16(b, 1);
  u16(b, 9);
  u16(b, 0x300);
  u32(b, words);
  u16(b, 0);
  u32(b, 10);
  u16(b, 0);
  return b;
}

// MoveTo (1, 2), LineTo (3, 4), TextOut "ab" at (5, 6), EOF.
Bytes good_wmf() {
  Bytes b = wmf_header(9 + 5 + 5 + 7 + 3);
  u32(b, 5);
  u16(b, 0x0214);
  u16(b, 2);
  u16(b, 1);
  u32(b, 5);
  u16(b, 0x0213);
  u16(b, 4);
  u16(b, 3);
  u32(b, 7);
  u16(b, 0x0521);
  u16(b, 2);
  b.push_back('a');
  b.push_back('b');
  u16(b, 6);
  u16(b, 5);
  u32(b, 3);
  u16(b, 0);
  return b;
}

TEST(MetafilePlay, BrokenFilesEndWithStatusTwoAndKeepWhatCameBefore) {
  const Bytes good = good_wmf();
  struct Case {
    const char* what;
    Bytes bytes;
    int status;
    int lines;
  };
  Bytes truncated(good.begin(), good.end() - 4);
  truncated[6] = static_cast<std::uint8_t>(truncated.size() / 2);  // the header agrees with the file
  Bytes zero_record = wmf_header(20);
  u32(zero_record, 0);
  u16(zero_record, 0x0213);
  Bytes past_end = good;
  past_end[18] = 0xff;  // the first record claims more words than there are
  Bytes big_count = good;
  big_count[6] = 0xff;  // the header's size beyond the file
  Bytes unknown = wmf_header(9 + 4 + 3);
  u32(unknown, 4);
  u16(unknown, 0x0777);
  u16(unknown, 1);
  u32(unknown, 3);
  u16(unknown, 0);
  Bytes placeable;
  u32(placeable, 0x9AC6CDD7u);
  for (int v : {0, 0, 0, 100, 100, 1000}) u16(placeable, v);
  u32(placeable, 0);
  int sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= placeable[i] | (placeable[i + 1] << 8);
  Bytes good_placeable = placeable;
  u16(good_placeable, sum);
  good_placeable.insert(good_placeable.end(), good.begin(), good.end());
  Bytes bad_sum = placeable;
  u16(bad_sum, sum ^ 1);
  bad_sum.insert(bad_sum.end(), good.begin(), good.end());
  Bytes no_units = good_placeable;
  no_units[14] = 0;
  no_units[15] = 0;
  const std::vector<Case> cases = {
      {"good", good, 0, 1},
      {"placeable", good_placeable, 0, 1},
      {"empty", {}, 2, 0},
      {"text bytes", Bytes{'h', 'e', 'l', 'l', 'o'}, 2, 0},
      {"truncated before its end record", truncated, 2, 1},
      {"zero-sized record", zero_record, 2, 0},
      {"record past the end", past_end, 2, 0},
      {"count beyond the file", big_count, 2, 0},
      {"unknown record skipped", unknown, 0, 0},
      {"wrong checksum", bad_sum, 2, 0},
      {"no units per inch", no_units, 2, 0},
  };
  for (const Case& c : cases) {
    Counter sink;
    EXPECT_EQ(hardcopy::MetafilePlay(c.bytes, sink), c.status) << c.what;
    EXPECT_EQ(sink.lines, c.lines) << c.what;
  }
  Counter sink;
  hardcopy::MetafileInfo info;
  ASSERT_EQ(hardcopy::MetafilePlay(good_placeable, sink, &info), 0);
  EXPECT_EQ(info.kind, hardcopy::kMetafilePlaceable);
  EXPECT_EQ(info.frame_width, 254);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"ab"}));
}

TEST(MetafilePlay, EmfRecordsOfOddSizeOrPastTheEndStop) {
  Bytes emf;
  u32(emf, 1);
  u32(emf, 88);
  for (int i = 0; i < 8; ++i) u32(emf, 0);
  u32(emf, 0x464D4520u);
  u32(emf, 0x10000);
  u32(emf, 0);  // bytes: filled below
  u32(emf, 3);
  while (emf.size() < 88) emf.push_back(0);
  Bytes line = emf;
  u32(line, 27);
  u32(line, 16);
  u32(line, 1);
  u32(line, 2);
  u32(line, 54);
  u32(line, 16);
  u32(line, 3);
  u32(line, 4);
  Bytes good = line;
  u32(good, 14);
  u32(good, 20);
  u32(good, 0);
  u32(good, 16);
  u32(good, 20);
  Bytes odd = line;
  u32(odd, 54);
  u32(odd, 17);
  Bytes beyond = good;
  beyond[48] = 0xff;
  beyond[49] = 0xff;
  for (const auto& [bytes, status, lines] : std::vector<std::tuple<Bytes, int, int>>{
           {good, 0, 1}, {line, 2, 1}, {odd, 2, 1}, {beyond, 2, 0}}) {
    Counter sink;
    EXPECT_EQ(hardcopy::MetafilePlay(bytes, sink), status);
    EXPECT_EQ(sink.lines, lines);
  }
}

// An EMF of the records given: header, the records, EOF.
Bytes emf_of(const Bytes& records) {
  Bytes emf;
  u32(emf, 1);
  u32(emf, 88);
  for (int i = 0; i < 8; ++i) u32(emf, 0);
  u32(emf, 0x464D4520u);
  u32(emf, 0x10000);
  u32(emf, 0);  // bytes: filled below
  u32(emf, 3);
  while (emf.size() < 88) emf.push_back(0);
  emf.insert(emf.end(), records.begin(), records.end());
  for (const std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) u32(emf, v);
  const auto size = static_cast<std::uint32_t>(emf.size());
  for (int k = 0; k < 4; ++k) emf[48 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(size >> (8 * k));
  return emf;
}

// AngleArc: a full circle of radius 5000 about (100, 100), 4,098 steps.
void full_circle(Bytes& b) {
  for (const std::uint32_t v : {41u, 28u, 100u, 100u, 5000u, std::bit_cast<std::uint32_t>(0.0f), std::bit_cast<std::uint32_t>(360.0f)}) u32(b, v);
}

TEST(MetafilePlay, ArcsCostInProportionToTheFile) {
  constexpr int kCircle = 4099 + 1;  // the steps' points and the current position
  // A few arcs get every point they ask for.
  Bytes few;
  for (int i = 0; i < 10; ++i) full_circle(few);
  Counter small;
  EXPECT_EQ(hardcopy::MetafilePlay(emf_of(few), small), 0);
  EXPECT_EQ(small.points, 10 * kCircle);
  // A megabyte of them, out of a path: a bounded number of points, not 4,100 each, but still
  // polygons of their own.
  Bytes many;
  while (many.size() < (1u << 20)) full_circle(many);
  const Bytes file = emf_of(many);
  Counter big;
  EXPECT_EQ(hardcopy::MetafilePlay(file, big), 0);
  EXPECT_LT(static_cast<double>(big.points), 16.0 * static_cast<double>(file.size()));
  EXPECT_GE(big.smallest, 18);  // 16 steps: 17 points and the current position
  // Into a path filled with figures: the arcs then cost nothing, and an arc after the path is
  // whole.
  Bytes path;
  u32(path, 59);
  u32(path, 8);
  for (int i = 0; i <= 4096; ++i) {
    u32(path, 61);
    u32(path, 8);
  }
  path.insert(path.end(), many.begin(), many.end());
  u32(path, 60);
  u32(path, 8);
  full_circle(path);
  Counter after;
  EXPECT_EQ(hardcopy::MetafilePlay(emf_of(path), after), 0);
  EXPECT_EQ(after.points, kCircle);
  // The same megabyte as one path, filled: its polygon holds no more points than the file has
  // bytes (and the base), for filling it costs far more than drawing them.
  Bytes filled;
  u32(filled, 59);
  u32(filled, 8);
  filled.insert(filled.end(), many.begin(), many.end());
  u32(filled, 60);
  u32(filled, 8);
  for (const std::uint32_t v : {62u, 24u, 0u, 0u, 0u, 0u}) u32(filled, v);
  const Bytes fillFile = emf_of(filled);
  Counter fill;
  EXPECT_EQ(hardcopy::MetafilePlay(fillFile, fill), 0);
  EXPECT_GT(fill.points, static_cast<int>(many.size() / 2));
  EXPECT_LE(static_cast<std::size_t>(fill.points), hardcopy::MetafileArcBudget{}.base + fillFile.size() + kCircle);
}

TEST(MetafilePlay, ALowerArcBudgetDrawsFewerPointsAndEveryArcStill) {
  Bytes few;
  for (int i = 0; i < 10; ++i) full_circle(few);
  const Bytes file = emf_of(few);
  // 4,098 points and 16 steps for each later arc: 4,099 + 9 x 17, and a current position each.
  Counter low;
  EXPECT_EQ(hardcopy::MetafilePlay(file, low, nullptr, hardcopy::MetafileArcBudget{4098 - file.size(), 1}), 0);
  EXPECT_EQ(low.points, 4099 + 9 * 17 + 10);
  EXPECT_EQ(low.smallest, 18);
}

}  // namespace

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hardcopy/png_blocks.h"
#include "services/errors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class PngBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    services::ErrorModeSet(services::kErrorSilent);
    services::ErrorNumberSet(0);
  }
};

TEST_F(PngBlocks, Crc32OfIendAndChunkCrc) {
  const Bytes iend{'I', 'E', 'N', 'D'};
  EXPECT_EQ(hardcopy::Crc32(iend, 4), 0xAE426082U);
  EXPECT_EQ(hardcopy::Crc32(iend, 0), 0U);
  EXPECT_EQ(hardcopy::Crc32(iend, 99), 0xAE426082U);  // never past the span
  std::uint32_t out = 0;
  EXPECT_EQ(hardcopy::PngChunkCrc(4, out, iend), 0xAE426082U);
  EXPECT_EQ(out, 0xAE426082U);
  // zlib's CRC of the same bytes as a second opinion on a longer text.
  const std::string text = "IHDR the quick brown fox";
  const Bytes b(text.begin(), text.end());
  EXPECT_EQ(hardcopy::Crc32(b, static_cast<int>(b.size())), crc32(0, b.data(), static_cast<uInt>(b.size())));
}

TEST_F(PngBlocks, ByteOrderAndChunkTypes) {
  const Bytes b{0x34, 0x12, 0xFF, 0xFF};
  std::uint32_t v = 0;
  hardcopy::LittleEndianGet(b.data(), 2, v);
  EXPECT_EQ(v, 0x1234U);
  hardcopy::LittleEndianGet(b.data(), 4, v);
  EXPECT_EQ(v, 0xFFFF1234U);
  EXPECT_EQ(hardcopy::BigEndian32Get(b.data()), 0x3412FFFFU);
  std::uint8_t put[4];
  hardcopy::BigEndian32Put(0xAE426082U, put);
  hardcopy::BigEndian32Read(put, v);
  EXPECT_EQ(v, 0xAE426082U);
  EXPECT_EQ(put[0], 0xAE);
  const Bytes idat{'I', 'D', 'A', 'T'};
  EXPECT_EQ(hardcopy::PngChunkTypeIs(idat.data(), "IDAT"), 1);
  EXPECT_EQ(hardcopy::PngChunkTypeIs(idat.data(), "iDAT"), 0);  // case matters
}

// One row of two 1-byte pixels under each filter, with the row above given.
struct FilterCase {
  const char* name;
  Bytes rows;  // two rows of 3 bytes: filter, x0, x1
  std::uint8_t x0;
  std::uint8_t x1;
};

TEST_F(PngBlocks, UnfilterTable) {
  const FilterCase cases[] = {
      // The second row's filter decides; the first row (filter none) is the row above.
      {"sub", {0, 100, 50, 1, 10, 20}, 10, 30},
      {"up", {0, 100, 50, 2, 10, 20}, 110, 70},
      // Average with a = 200, b = 100: adds 150 (the sum is not cut to 8 bits before halving).
      {"average", {0, 0, 100, 3, 200, 10}, 200, 160},
      {"paeth", {0, 100, 50, 4, 10, 20}, 110, 70},
      {"unknown filter 5", {0, 100, 50, 5, 10, 20}, 10, 20},
  };
  for (const auto& c : cases) {
    Bytes b = c.rows;
    hardcopy::PngUnfilterRows(3, 2, 1, b);
    EXPECT_EQ(b[4], c.x0) << c.name;
    EXPECT_EQ(b[5], c.x1) << c.name;
    EXPECT_EQ(b[3], c.rows[3]) << c.name << ": the filter byte stays";
  }
  // Average in the first row adds half the left byte; Up leaves the first row alone.
  Bytes first{3, 200, 10};
  hardcopy::PngUnfilter(first, 3, 1, 1);
  EXPECT_EQ(first[2], 110);
  Bytes up{2, 7, 9};
  hardcopy::PngUnfilter(up, 3, 1, 1);
  EXPECT_EQ(up, (Bytes{2, 7, 9}));
  // Paeth with a = b = c takes a: above row 5, 5; this row 5 then x.
  Bytes paeth{0, 5, 5, 4, 0, 1};
  hardcopy::PngUnfilter(paeth, 3, 2, 1);
  EXPECT_EQ(paeth[4], 5);  // predictor b (a = 0, c = 0, b = 5)
  EXPECT_EQ(paeth[5], 6);  // a = b = c = 5: predictor a
  // Rows beyond the buffer are not touched (and not read).
  Bytes short_buffer{1, 1, 1};
  hardcopy::PngUnfilter(short_buffer, 3, 5, 1);
  EXPECT_EQ(short_buffer, (Bytes{1, 1, 2}));
}

TEST_F(PngBlocks, CompressRoundTripAndFailures) {
  Bytes raw(1000);
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i % 7);
  Bytes packed(1100);
  int packedLength = static_cast<int>(packed.size());
  hardcopy::WCompress(raw, packed, static_cast<int>(raw.size()), packedLength);
  ASSERT_GT(packedLength, 0);
  Bytes back(1000);
  int backLength = 1000;
  hardcopy::WUnCompress(packed, back, packedLength, backLength);
  EXPECT_EQ(backLength, 1000);
  EXPECT_EQ(back, raw);
  EXPECT_EQ(services::ErrorQuery(1), 0);

  struct Case {
    const char* name;
    Bytes source;
    int capacity;
    int zlib;
  };
  const Case failures[] = {
      {"not a zlib stream", Bytes{1, 2, 3, 4, 5, 6}, 100, Z_DATA_ERROR},
      {"destination too small", Bytes(packed.begin(), packed.begin() + packedLength), 10, Z_BUF_ERROR},
  };
  for (const auto& c : failures) {
    Bytes out(static_cast<std::size_t>(c.capacity));
    int length = c.capacity;
    hardcopy::WUnCompress(c.source, out, static_cast<int>(c.source.size()), length);
    EXPECT_EQ(length, 0) << c.name;
    EXPECT_EQ(services::ErrorQuery(1), services::status::kZlibError) << c.name;
    EXPECT_EQ(services::ErrorQuery(3), c.zlib) << c.name;
  }
  Bytes tiny(2);
  int tinyLength = 2;
  hardcopy::WCompress(raw, tiny, static_cast<int>(raw.size()), tinyLength);
  EXPECT_EQ(tinyLength, 0);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kZlibError);
}

}  // namespace

// The window layer's own reading of plain resource images, against the platform's readers.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "platform/testing.h"
#include "services/resource_parse.h"
#include "windows/resources.h"
#include "../hardcopy_codec/png_test_image.h"

namespace resources {
void register_windows_tests();  // generated from tests/fixtures/resources/windows_test.fres
}  // namespace resources

namespace {

using png_test::Bytes;

// The Paeth predictor: takes whichever of a (left), b (above) and c (above left) lies nearest to a
// + b - c. With 50, 60 and 40 the estimate is 70, the distances are 20, 10 and 30, and b wins.
// Ties go to a, then b; the order matters, as a reader must choose the same neighbour to undo the
// filter.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// How a test picture is written (png_test::file: its data in two chunks), and what of it is
// spoiled.
struct Form {
  // The defaults make the plain form, 8-bit RGBA without interlacing, so a test sets only the
  // field it is about.
  int colour_type = 6;
  int depth = 8;
  int interlace = 0;
  int bad_filter_row = -1;     // this row gets filter type 5
  bool text_chunk = false;     // a text chunk after the data
  bool bad_crc = false;        // on the first data chunk
  bool end = true;
  int extra_rows = 0;          // rows inflated beyond (or short of) what the header says
  bool cut_stream = false;     // the compressed data cut short, in one chunk
};

// A width x height picture whose rows use the filters 0-4 in turn, its pixels made from x and y.
Bytes picture(int width, int height, const Form& form, std::vector<std::uint32_t>* argb = nullptr) {
  // Grey and palette forms still get three bytes per pixel: for them only the colour type handed
  // to the image changes.
  const int channels = form.colour_type == 6 ? 4 : 3;
  const std::size_t stride = static_cast<std::size_t>(width * channels);
  png_test::Image image;
  image.width = width;
  image.height = height;
  image.depth = form.depth;
  image.colourType = form.colour_type;
  image.interlace = form.interlace;
  image.extraChunk = form.text_chunk;
  image.end = form.end;
  // The row above the first counts as zeros for the filters.
  Bytes previous(stride, 0);
  const int rows = height + form.extra_rows;
  for (int y = 0; y < rows; ++y) {
    Bytes raw(stride);
    for (int x = 0; x < width; ++x) {
      // The casts wrap modulo 256. Column 0 is fully transparent yet keeps its colour: at x = 0, y
      // = 1 the expected value is 0x000BC807, so a reader that drops the colour of transparent
      // pixels fails.
      const std::uint8_t px[4] = {static_cast<std::uint8_t>(37 * x + 11 * y), static_cast<std::uint8_t>(200 - 13 * x * y),
                                  static_cast<std::uint8_t>(7 * y * y + x), static_cast<std::uint8_t>(x == 0 ? 0 : 255 - 29 * y)};
      for (int c = 0; c < channels; ++c) raw[static_cast<std::size_t>(x * channels + c)] = px[c];
      if (argb != nullptr && y < height) {
        const std::uint32_t alpha = channels == 4 ? px[3] : 0xffu;
        argb->push_back(alpha << 24 | std::uint32_t{px[0]} << 16 | std::uint32_t{px[1]} << 8 | px[2]);
      }
    }
    const int filter = y % 5;
    // Only the type byte is spoiled; the row's bytes are still filtered by y % 5.
    image.rows.push_back(static_cast<std::uint8_t>(y == form.bad_filter_row ? 5 : filter));
    for (std::size_t i = 0; i < stride; ++i) {
      // The left neighbour is one whole pixel back, the same channel, and 0 for the first pixel.
      // Prediction works on unfiltered bytes.
      const int a = i >= static_cast<std::size_t>(channels) ? raw[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      // The average is taken in int, so 200 and 100 give 150 with no overflow. The difference
      // below wraps: 5 predicted as 250 is stored as 11, and 250 + 11 wraps back to 5.
      const int predict = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
      image.rows.push_back(static_cast<std::uint8_t>(raw[i] - predict));
    }
    previous = raw;
  }
  // Built by hand because only half of the deflated bytes go in. This path returns early, so
  // text_chunk, bad_crc and end have no effect with it.
  if (form.cut_stream) {
    const Bytes data = png_test::deflate(image.rows);
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png_test::chunk(out, "IHDR", png_test::header(image));
    png_test::chunk(out, "IDAT", Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2)));
    png_test::chunk(out, "IEND", {});
    return out;
  }
  Bytes out = png_test::file(image);
  // The first data chunk follows the signature (8 bytes) and the header chunk (25): a bit of
  // its CRC changed, its data left whole.
  if (form.bad_crc) {
    constexpr std::size_t kData = 8 + 25;
    // Skips the chunk's length and type, 4 bytes each, then as many data bytes as the length says:
    // with 20 data bytes the CRC starts at 33 + 8 + 20 = 61.
    out[kData + 8 + hardcopy::BigEndian32Get(out.data() + kData)] ^= 1u;
  }
  return out;
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void expect_as_the_platform_reads(std::span<const std::uint8_t> bytes, const windows::ResourceImage& image) {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  ASSERT_TRUE(platform::decode_image(bytes, width, height, argb));
  EXPECT_EQ(image.width, width);
  EXPECT_EQ(image.height, height);
  EXPECT_EQ(image.argb, argb);
}

TEST(ResourcePng, PlainPicturesReadAsThePlatformReadsThem) {
  platform::testing::ensure_test_application();
  struct Case {
    const char* name;
    int width, height;
    Form form;
  };
  Form rgb;
  rgb.colour_type = 2;
  // Ten rows use each filter twice, five rows once; the single pixel has no neighbours and uses
  // filter 0 only.
  const Case cases[] = {{"rgba, every filter", 9, 10, Form{}}, {"rgb, every filter", 7, 5, rgb},
                        {"one pixel", 1, 1, Form{}}, {"larger", 16, 12, Form{}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> expected;
    const Bytes bytes = picture(c.width, c.height, c.form, &expected);
    const std::optional<windows::ResourceImage> image = windows::resource_png_decode(bytes);
    ASSERT_TRUE(image.has_value());
    // Checked against the generated pixels as well as the platform's reading, so a mistake shared
    // by both readers would still show.
    EXPECT_EQ(image->argb, expected);
    expect_as_the_platform_reads(bytes, *image);
  }
}

TEST(ResourcePng, AnythingButThePlainFormIsLeftToThePlatform) {
  struct Case {
    const char* name;
    Form form;
  };
  // Changes a fresh default form, so no case carries over another's change.
  const auto with = [](auto change) {
    Form f;
    change(f);
    return f;
  };
  // A 6-pixel RGBA row takes 25 bytes with its filter byte, so five rows make 125; the row-count
  // cases inflate to 150 and 100.
  const Case cases[] = {
      {"grey", with([](Form& f) { f.colour_type = 0; })},
      {"palette", with([](Form& f) { f.colour_type = 3; })},
      {"16-bit", with([](Form& f) { f.depth = 16; })},
      {"interlaced", with([](Form& f) { f.interlace = 1; })},
      {"a text chunk", with([](Form& f) { f.text_chunk = true; })},
      {"a wrong CRC", with([](Form& f) { f.bad_crc = true; })},
      {"filter type 5", with([](Form& f) { f.bad_filter_row = 3; })},
      {"no end chunk", with([](Form& f) { f.end = false; })},
      {"more rows than the header", with([](Form& f) { f.extra_rows = 1; })},
      {"fewer rows than the header", with([](Form& f) { f.extra_rows = -1; })},
      {"the data cut short", with([](Form& f) { f.cut_stream = true; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(windows::resource_png_decode(picture(6, 5, c.form)).has_value());
  }
  const Bytes good = picture(6, 5, Form{});
  // An end chunk without data is 12 bytes (length, type, CRC), so this cut removes exactly that
  // chunk. The next one ends inside the 8-byte signature.
  EXPECT_FALSE(windows::resource_png_decode(std::span(good).first(good.size() - 12)).has_value());
  EXPECT_FALSE(windows::resource_png_decode(std::span(good).first(7)).has_value());
}

TEST(ResourcePng, TheEmbeddedPicturesAreAllPlainAndReadAsThePlatformReadsThem) {
  platform::testing::ensure_test_application();
  resources::register_windows_tests();
  (void)windows::resources_load_embedded();
  int pictures = 0;
  for (const services::EmbeddedResourceFile* file : services::embedded_resources()) {
    for (const auto& embedded : file->images) {
      SCOPED_TRACE(std::string(file->file) + ": " + std::string(embedded.file));
      const std::optional<windows::ResourceImage> image = windows::resource_png_decode(embedded.bytes);
      ASSERT_TRUE(image.has_value());
      expect_as_the_platform_reads(embedded.bytes, *image);
      ++pictures;
    }
  }
  // Without this, an empty resource list would pass with nothing compared.
  EXPECT_GT(pictures, 0);
  windows::resources_clear();
}

}  // namespace

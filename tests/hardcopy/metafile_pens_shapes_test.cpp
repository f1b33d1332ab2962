// The metafile driver's dashed pens, flattened arcs, shaded polygons and text widths, read back
// by bytes and played into bitmaps; metafile files played turned, over what lies below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/printer.h"
#include "hardcopy_fixture.h"
#include "picture_comparison.h"
#include "platform/clipboard.h"
#include "platform/printer.h"

namespace metafile_pens_test {

using Bytes = std::vector<std::uint8_t>;
using hardcopy_test::Pixels;

std::uint32_t u32_at(const Bytes& b, std::size_t i) {
  return static_cast<std::uint32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16)) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}
int u16_at(const Bytes& b, std::size_t i) { return b[i] | (b[i + 1] << 8); }

// EMF records after the header: (type, offset of the record).
std::vector<std::pair<std::uint32_t, std::size_t>> emf_records(const Bytes& b) {
  std::vector<std::pair<std::uint32_t, std::size_t>> out;
  for (std::size_t i = u32_at(b, 4); i + 8 <= b.size() && u32_at(b, i + 4) >= 8; i += u32_at(b, i + 4)) out.emplace_back(u32_at(b, i), i);
  return out;
}

// WMF functions after the header at start.
std::vector<std::pair<int, std::size_t>> wmf_records(const Bytes& b, std::size_t start) {
  std::vector<std::pair<int, std::size_t>> out;
  for (std::size_t i = start + 18; i + 6 <= b.size() && u32_at(b, i) >= 3; i += static_cast<std::size_t>(u32_at(b, i)) * 2) {
    out.emplace_back(u16_at(b, i + 4), i + 6);
    if (u16_at(b, i + 4) == 0) break;
  }
  return out;
}

class MetafilePens : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    gs().pixelsPerInch = 96;
    dir_ = std::filesystem::temp_directory_path() / ("metafile-pens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    hardcopy::printer_selection().name_known = 0;
    graphics::IGrSelect(1);
    Hardcopy::TearDown();
    if (std::getenv("METAFILE_KEEP") == nullptr) std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static Bytes read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // A document of the metafile kind on a page of width x height points, drawn by draw.
  template <typename Draw>
  Bytes document(int kind, const std::string& name, Draw draw, int width = 756, int height = 540) {
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    opt()[1] = width;
    opt()[2] = height;
    hardcopy::IGrHardcopy(path(name));
    draw();
    hardcopy::IGrHardcopy("S");
    return read(path(name));
  }
  static Pixels played(const Bytes& b, int w, int h) {
    hardcopy::ImagePicture p;
    EXPECT_TRUE(hardcopy::MetafilePicture(b, w, h, p));
    return Pixels(p.pixels.begin(), p.pixels.end());
  }
  // The screen driver's drawing of draw into a white w x h bitmap.
  template <typename Draw>
  static Pixels screen(int w, int h, Draw draw) {
    graphics::driver_seams().screen = nullptr;
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, w, h, 0xFFFFFF);
    graphics::IGrSelect(2, bitmap);
    draw();
    Pixels out(static_cast<std::size_t>(w * h), 0);
    int status = -1;
    graphics::BitmapGetPixels(bitmap - 1, out, 0, 0, w - 1, h - 1, status);
    graphics::IGrSelect(1);
    graphics::WBitmapDestroy(bitmap);
    return out;
  }

  std::filesystem::path dir_;
};

// The extended pens of an EMF: (style word, width, pattern).
struct PenRecord {
  std::uint32_t style = 0;
  int width = 0;
  std::vector<int> pattern;
};
std::vector<PenRecord> extended_pens(const Bytes& b) {
  std::vector<PenRecord> out;
  for (const auto& [type, at] : emf_records(b)) {
    if (type != 95) continue;
    PenRecord p;
    p.style = u32_at(b, at + 28);
    p.width = static_cast<int>(u32_at(b, at + 32));
    for (std::uint32_t k = 0; k < u32_at(b, at + 48); ++k) p.pattern.push_back(static_cast<int>(u32_at(b, at + 52 + 4 * k)));
    out.push_back(p);
  }
  return out;
}

TEST_F(MetafilePens, DashedLinesTakeGeometricPensWithTheirPatterns) {
  platform::PrinterInfo printer;
  ASSERT_TRUE(platform::printer_find("Recorder", printer));
  ASSERT_GT(printer.dpi, 96);
  const auto scaled = [&](std::vector<int> v) {
    for (int& x : v) x = x * printer.dpi / 96;
    return v;
  };
  struct Case {
    int type, width;  // line type, option 9 (tenths of a point)
    bool printer, predefined;
    std::uint32_t style;
    std::vector<int> pattern;
  };
  // Geometric (0x10000), square ends (0x100), miter joins (0x2000); user style 7.
  const Case cases[] = {
      {7, 23, false, false, 0x10000 | 0x100 | 0x2000 | 7, {8, 6, 4, 6, 4, 6}},  // pen width 3: gaps + 2
      {1, 1, false, false, 0x10000 | 0x100 | 0x2000 | 7, {1, 4}},
      {2, 1, true, false, 0x10000 | 0x100 | 0x2000 | 7, scaled({8, 6})},  // the printer's resolution
      {3, 1, false, true, 0x10000 | 0x100 | 0x2000 | 3, {}},             // the predefined style
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    hardcopy::printer_selection().name.assign("Recorder");
    hardcopy::printer_selection().name_known = c.printer ? 1 : 0;
    const Bytes b = document(2, "dash.emf", [&] {
      opt()[29] = c.predefined ? 1 : 0;
      graphics::IGrLineStyle(c.type);
      graphics::IGrPenWidth(std::nullopt, c.width);
      graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
    });
    const std::vector<PenRecord> pens = extended_pens(b);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].style, c.style);
    EXPECT_EQ(pens[0].pattern, c.pattern);
  }
  hardcopy::printer_selection().name_known = 0;

  // A solid line keeps its plain pen, unless geometric pens are asked for: then its own ends
  // and joins (round, bevel).
  Bytes b = document(2, "solid.emf", [] {
    graphics::IGrLineStyle(0);
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  });
  EXPECT_TRUE(extended_pens(b).empty());
  b = document(2, "geometric.emf", [] {
    opt()[30] = 1;
    opt()[10] = 2;
    opt()[11] = 1;
    graphics::GrHardcopyDispatch(graphics::op::line_join);
    graphics::GrHardcopyDispatch(graphics::op::line_end);
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  });
  ASSERT_EQ(extended_pens(b).size(), 1u);
  EXPECT_EQ(extended_pens(b)[0].style, 0x10000u | 0x1000u);

  // A WMF has no such pens: the plain dashed one.
  b = document(0, "dash.wmf", [] {
    graphics::IGrLineStyle(2);
    graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  });
  int dashed = 0;
  for (const auto& [function, at] : wmf_records(b, 0)) dashed += function == 0x02FA && u16_at(b, at) == 1 ? 1 : 0;
  EXPECT_EQ(dashed, 1);
}

TEST_F(MetafilePens, DashPatternsPlayBackAsTheirDashes) {
  // 180 x 120 points at 96 pixels an inch: the EMF's own 240 x 160 pixels, played 1:1.
  for (const int type : {2, 7}) {
    SCOPED_TRACE(type);
    const Bytes b = document(2, "dashes.emf", [&] {
      graphics::IGrLineStyle(type);
      graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
    }, 180, 120);
    const Pixels p = played(b, 240, 160);
    // The row of the line and its drawn and blank runs between its ends.
    int row = -1, most = 0;
    for (int y = 0; y < 160; ++y) {
      int n = 0;
      for (int x = 0; x < 240; ++x) n += (p[static_cast<std::size_t>(y * 240 + x)] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
      if (n > most) {
        most = n;
        row = y;
      }
    }
    ASSERT_GE(row, 0);
    std::vector<int> runs;
    bool drawn = true;
    int first = 0, last = 239;
    while (first < 240 && (p[static_cast<std::size_t>(row * 240 + first)] & 0xFFFFFF) == 0xFFFFFF) ++first;
    while (last > first && (p[static_cast<std::size_t>(row * 240 + last)] & 0xFFFFFF) == 0xFFFFFF) --last;
    int length = 0;
    for (int x = first; x <= last; ++x) {
      const bool d = (p[static_cast<std::size_t>(row * 240 + x)] & 0xFFFFFF) != 0xFFFFFF;
      if (d == drawn) {
        ++length;
        continue;
      }
      runs.push_back(length);
      drawn = d;
      length = 1;
    }
    // The pattern repeats from the line's start: [8, 6] or [8, 4, 4, 4, 4, 4].
    const std::vector<int> pattern = type == 2 ? std::vector<int>{8, 6} : std::vector<int>{8, 4, 4, 4, 4, 4};
    ASSERT_GE(runs.size(), 2 * pattern.size());
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], pattern[i % pattern.size()], 1) << i;
  }
}

TEST_F(MetafilePens, SolidLinesReachTheirLastPixelAndDashedOnesStopAtIt) {
  // A line from recording unit 10 to 20 along a row: the EMF's move and line-to points.
  for (const int type : {0, 2}) {
    SCOPED_TRACE(type);
    const Bytes b = document(2, "end.emf", [&] {
      graphics::IGrLineStyle(type);
      graphics::DriverParameters& p = graphics::driver_parameters();
      const float sx = p.hardcopyScaleX;
      p.x[1] = 10.0f / sx;
      p.x[2] = 20.0f / sx;
      p.y[1] = p.y[2] = 100.0f;
      graphics::GrHardcopyDispatch(graphics::op::line);
    });
    std::vector<int> xs;
    for (const auto& [t, at] : emf_records(b)) {
      if (t == 27 || t == 54) xs.push_back(static_cast<int>(u32_at(b, at + 8)));
    }
    EXPECT_EQ(xs, (std::vector<int>{10, type == 0 ? 21 : 20}));
  }
}

TEST_F(MetafilePens, PlainMetafilesGoToTheClipboardAsPicturesInHundredthsOfAMillimetre) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    hardcopy::IGrHardcopy(std::nullopt);
    graphics::IGrSegment(0.0f, 0.0f, 1.0f, 1.0f);
    hardcopy::IGrHardcopy("S");
    Bytes raw;
    ASSERT_TRUE(platform::clipboard_get_data(platform::kClipboardMetafileType, raw));
    ASSERT_GT(raw.size(), 12u + 22u);
    // The default page of 756 x 540 points: 26670 x 19050 hundredths of a millimetre.
    EXPECT_EQ(u32_at(raw, 12), 0x9AC6CDD7u);
    EXPECT_EQ(u16_at(raw, 12 + 10), 26670);
    EXPECT_EQ(u16_at(raw, 12 + 12), 19050);
    EXPECT_EQ(u16_at(raw, 12 + 14), 2540);
  }
}

// Arcs on an area whose height is half its width: every circle drawn half as high.
void flat_arcs() {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 0.5f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrFillStyle(0);
  graphics::IGrArc(0.25f, 0.5f, 0.2f, 20.0f, 120.0f, std::nullopt, std::nullopt, 1);
  graphics::IGrArc(0.75f, 0.5f, 0.2f, 200.0f, 100.0f, std::nullopt, std::nullopt, 2);
  graphics::IGrArc(0.5f, 0.8f, 0.1f, 0.0f, 250.0f, std::nullopt, std::nullopt, 0);
  graphics::IGrFillStyle(4);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrArc(0.25f, 0.45f, 0.2f, 200.0f, 270.0f, std::nullopt, std::nullopt, 1);
  graphics::IGrArc(0.75f, 0.45f, 0.2f, 30.0f, 200.0f, std::nullopt, std::nullopt, 2);
  graphics::IGrColourN(0);
}

TEST_F(MetafilePens, FlattenedArcsPlayBackAsTheScreenDrawsThem) {
  const Pixels expected = screen(280, 200, flat_arcs);
  for (const int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    const Bytes b = document(kind, kind == 2 ? "arcs.emf" : "arcs.wmf", flat_arcs);
    // The driver draws them itself: angle arcs stretched by the world transform (EMF), or
    // arcs, pies and chords in their boxes (WMF).
    std::vector<int> kinds;
    if (kind == 2) {
      for (const auto& [type, at] : emf_records(b)) kinds.push_back(static_cast<int>(type));
      for (const int t : {35, 36, 41, 46, 62}) EXPECT_NE(std::find(kinds.begin(), kinds.end(), t), kinds.end()) << t;
    } else {
      for (const auto& [function, at] : wmf_records(b, 0)) kinds.push_back(function);
      for (const int f : {0x0817, 0x081A, 0x0830}) EXPECT_NE(std::find(kinds.begin(), kinds.end(), f), kinds.end()) << f;
    }
    hardcopy_test::expect_like_screen(played(b, 280, 200), expected, 280, 200, "flat-arcs-kind" + std::to_string(kind), 0.02);
  }
  // The readers take the transforms, paths, angle arcs, pies and chords.
  const std::string run = "cd '" + dir_.string() + "' && emf2svg-conv -i arcs.emf -o arcs.emf.svg && wmf2svg --auto arcs.wmf";
  EXPECT_EQ(std::system((run + " 2>/dev/null").c_str()), 0);
  for (const std::string svg : {"arcs.emf.svg", "arcs.svg"}) {
    const Bytes text = read(path(svg));
    EXPECT_NE(std::string(text.begin(), text.end()).find("<svg"), std::string::npos) << svg;
  }
}

const float kShadedX[] = {0.1f, 0.9f, 0.7f, 0.2f};
const float kShadedY[] = {0.1f, 0.2f, 0.9f, 0.8f};
const int kShadedColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

void shaded() {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPolygonShaded(kShadedX, kShadedY, kShadedColours, 4);
}

TEST_F(MetafilePens, ShadedPolygonsBecomeGradientsOrPixelsAndPlayBackShaded) {
  // A small page keeps the WMF's pixel records few.
  const Pixels expected = screen(160, 120, shaded);
  const Bytes emf = document(2, "shaded.emf", shaded, 120, 90);
  const Bytes wmf = document(0, "shaded.wmf", shaded, 60, 45);
  // EMF: one gradient record of triangles whose vertices carry the polygon's colours.
  int gradients = 0;
  for (const auto& [type, at] : emf_records(emf)) {
    if (type != 118) continue;
    ++gradients;
    const std::uint32_t vertices = u32_at(emf, at + 24), triangles = u32_at(emf, at + 28);
    EXPECT_EQ(u32_at(emf, at + 32), 2u);
    EXPECT_GE(vertices, 4u);
    EXPECT_GE(triangles, 2u);
    for (std::uint32_t v = 0; v < 4; ++v) {
      const std::size_t q = at + 36 + 16 * v;
      const int colour = (u16_at(emf, q + 8) >> 8) | ((u16_at(emf, q + 10) >> 8) << 8) | ((u16_at(emf, q + 12) >> 8) << 16);
      EXPECT_NE(std::find(std::begin(kShadedColours), std::end(kShadedColours), colour), std::end(kShadedColours)) << colour;
    }
  }
  EXPECT_EQ(gradients, 1);
  // WMF: pixel records.
  int pixels = 0;
  for (const auto& [function, at] : wmf_records(wmf, 0)) pixels += function == 0x041F ? 1 : 0;
  EXPECT_GT(pixels, 100);
  hardcopy_test::expect_like_screen(played(emf, 160, 120), expected, 160, 120, "shaded-emf", 0.03, 24);
  hardcopy_test::expect_like_screen(played(wmf, 160, 120), expected, 160, 120, "shaded-wmf", 0.03, 24);
}

TEST_F(MetafilePens, EnhancedMetafilesMeasureTheirTextAndPlainOnesLeaveIt) {
  const auto measure = [](std::string_view text) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    p.value = static_cast<int>(text.size());
    p.count = 0;
    p.x[1] = 0.0f;
    p.text.assign(text);
    graphics::GrHardcopyDispatch(graphics::op::measure_text);
    return std::pair{p.count, p.x[1]};
  };
  for (const int kind : {2, 0}) {
    SCOPED_TRACE(kind);
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    hardcopy::IGrHardcopy(path("measure.mf"));
    graphics::WGrTextFont(2, 0, 0.02f, 0.04f);
    const auto [count2, two] = measure("MM");
    const auto [count4, four] = measure("MMMM");
    graphics::WGrTextFont(2, 0, 0.04f, 0.08f);
    const auto [count_big, big] = measure("MM");
    hardcopy::IGrHardcopy("S");
    if (kind == 0) {
      EXPECT_EQ(count2, 0);
      continue;
    }
    ASSERT_EQ(count2, 1);
    ASSERT_EQ(count4, 1);
    ASSERT_EQ(count_big, 1);
    EXPECT_GT(two, 1.0f);
    EXPECT_NEAR(four, 2.0f * two, two * 0.05f);
    EXPECT_NEAR(big, 2.0f * two, two * 0.1f);
    // In device units: two letters M of 0.02 of the width are some 0.04 of it across.
    EXPECT_NEAR(two / gs().deviceMaxX, 0.04f, 0.02f);
  }
}

TEST_F(MetafilePens, TurnedPlaybackKeepsWhatLiesOutsideThePicture) {
  // A metafile of 100 x 60 units whose only drawing is a blue block in its middle.
  hardcopy::MetafileWriter w(hardcopy::kMetafileEmf, 100, 60, 2646, 1588);
  w.pen(5, 0, 0);
  w.brush(0xFF0000);
  w.rectangle(40, 20, 60, 40);
  std::vector<hardcopy::MetafilePoint> corner = {{0, 0}, {99, 0}};
  w.pen(0, 1, 0xFF0000);
  w.polyline(corner);
  const std::string file = path("block.emf");
  {
    const Bytes b = w.finish();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  graphics::driver_seams().screen = nullptr;
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 200, 200, 0x00FF00);
  graphics::IGrSelect(2, bitmap);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  // Turned by 90 degrees about (20, 119): the 100 x 60 rectangle lands on x 20-79, y 20-119.
  int status = -1;
  hardcopy::MetafileFilePlay(2, 0, 0, 99, 59, 0, 90, 20, 119, status, file);
  EXPECT_EQ(status, 0);
  Pixels p(200 * 200, 0);
  graphics::BitmapGetPixels(bitmap - 1, p, 0, 0, 199, 199, status);
  ASSERT_EQ(status, 0);
  const auto at = [&](int x, int y) { return p[static_cast<std::size_t>(y * 200 + x)] & 0xFFFFFF; };
  EXPECT_EQ(at(50, 70), 0xFF0000);  // the block, turned
  // The picture's empty parts keep the green below them, inside and outside its rectangle.
  for (const auto& [x, y] : {std::pair{25, 30}, std::pair{70, 110}, std::pair{50, 25}, std::pair{150, 150}}) {
    EXPECT_EQ(at(x, y), 0x00FF00) << x << ", " << y;
  }
  // The top edge line, turned to the rectangle's left edge.
  int blue = 0;
  for (int y = 20; y < 120; ++y) blue += at(20, y) == 0xFF0000 ? 1 : 0;
  EXPECT_GT(blue, 80);
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(bitmap);
}

}  // namespace metafile_pens_test

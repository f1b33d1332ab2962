// The Windows metafile driver (device 11) and its record writer: headers, extents on large
// pages, and the files read back by the EMF and WMF readers.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "graphics/primitives.h"
#include "hardcopy/documents.h"
#include "hardcopy/metafile.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"
#include "picture_comparison.h"
#include "graphics/clipboard.h"
#include "platform/clipboard.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int u16_at(const Bytes& b, std::size_t i) { return b[i] | (b[i + 1] << 8); }
std::int16_t s16_at(const Bytes& b, std::size_t i) { return static_cast<std::int16_t>(u16_at(b, i)); }
std::uint32_t u32_at(const Bytes& b, std::size_t i) {
  return static_cast<std::uint32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16)) | (static_cast<std::uint32_t>(b[i + 3]) << 24);
}

// WMF records after the 18-byte header at start: (function, parameters offset).
std::vector<std::pair<int, std::size_t>> wmf_records(const Bytes& b, std::size_t start) {
  std::vector<std::pair<int, std::size_t>> out;
  std::size_t i = start + 18;
  while (i + 6 <= b.size()) {
    const std::uint32_t words = u32_at(b, i);
    const int function = u16_at(b, i + 4);
    out.emplace_back(function, i + 6);
    if (function == 0 || words < 3) break;
    i += static_cast<std::size_t>(words) * 2;
  }
  return out;
}

class MetafileDriverTest : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("metafile-driver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    hardcopy::IGrHardcopyDevice(1, 11);
  }
  void TearDown() override {
    Hardcopy::TearDown();
    if (std::getenv("METAFILE_KEEP") == nullptr) std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static Bytes read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // The shared picture as one file of the kind. With a page size (points) the page is first
  // filled white: the readers size their SVG to the drawn shapes' bounds, which the white page
  // makes the page itself, as on the screen's white bitmap.
  std::string picture(int kind, bool text_free, const std::string& name, int width = 0, int height = 0) {
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    if (width > 0) {
      opt()[1] = width;
      opt()[2] = height;
    }
    const std::string file = path(name);
    hardcopy::IGrHardcopy(file);
    if (width > 0) {
      graphics::IGrColourNumbering(24);
      graphics::IGrColourN(graphics::RgbValue(255, 255, 255));
      graphics::IGrFillStyle(4);
      graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    }
    hardcopy_test::draw_first_page(text_free);
    hardcopy::IGrHardcopy("S");
    return file;
  }

  std::filesystem::path dir_;
};

TEST_F(MetafileDriverTest, PlaceableHeaderAndWindowExtentFitTheirWordsOnEveryPage) {
  struct Case {
    int width, height;
  };
  // The default page, A1 portrait and A0 landscape.
  for (const Case c : {Case{756, 540}, Case{1684, 2384}, Case{3370, 2384}}) {
    for (const int kind : {0, 1}) {
      hardcopy::IGrHardcopyDevice(1, 11);
      opt()[27] = kind;
      opt()[1] = c.width;
      opt()[2] = c.height;
      const std::string file = path("page" + std::to_string(c.width) + "-" + std::to_string(kind) + ".wmf");
      hardcopy::IGrHardcopy(file);
      graphics::IGrSegment(0.0f, 0.0f, 1.0f, 1.0f);
      hardcopy::IGrHardcopy("S");
      const Bytes b = read(file);
      ASSERT_GT(b.size(), 40u) << c.width;
      std::size_t start = 0;
      if (kind == 1) {
        ASSERT_EQ(u32_at(b, 0), 0x9AC6CDD7u);
        const int right = s16_at(b, 10), bottom = s16_at(b, 12), upi = u16_at(b, 14);
        EXPECT_GT(right, 0) << c.width;
        EXPECT_GT(bottom, 0) << c.width;
        EXPECT_EQ(right, c.width * upi / 72) << c.width;
        EXPECT_EQ(bottom, c.height * upi / 72) << c.width;
        int sum = 0;
        for (std::size_t i = 0; i < 20; i += 2) sum ^= u16_at(b, i);
        EXPECT_EQ(u16_at(b, 20), sum) << c.width;
        if (c.width == 756) {
          EXPECT_EQ(right, 10500);
          EXPECT_EQ(bottom, 7500);
          EXPECT_EQ(u16_at(b, 20), 10500 ^ 7500 ^ 0x54F9);
        }
        start = 22;
      }
      bool extent = false;
      for (const auto& [function, at] : wmf_records(b, start)) {
        if (function != 0x020C) continue;
        extent = true;
        const int y = s16_at(b, at), x = s16_at(b, at + 2);
        EXPECT_GT(x, 1) << c.width;
        EXPECT_GT(y, 1) << c.width;
        // The extent keeps the page's proportions.
        EXPECT_NEAR(static_cast<double>(x) / y, static_cast<double>(c.width) / c.height, 0.01) << c.width;
      }
      EXPECT_TRUE(extent) << c.width;
    }
  }
}

TEST_F(MetafileDriverTest, LongWmfPolylinesGoInPiecesSharingAPoint) {
  hardcopy::MetafileWriter w(hardcopy::kMetafileWmf, 1000, 1000, 100, 100);
  std::vector<hardcopy::MetafilePoint> pts(70000);
  for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {static_cast<int>(i % 1000), static_cast<int>(i / 1000)};
  w.polyline(pts);
  const Bytes b = w.finish();
  std::vector<int> counts;
  for (const auto& [function, at] : wmf_records(b, 0)) {
    if (function == 0x0325) counts.push_back(u16_at(b, at));
  }
  EXPECT_EQ(counts, (std::vector<int>{65535, 4466}));
}

TEST_F(MetafileDriverTest, ReadersTakeEveryFileAndABlankNamePutsTheClipboard) {
  // The text-free picture goes through the readers in the comparison with the screen below.
  std::vector<std::string> emf = {picture(2, false, "picture.emf")};
  std::vector<std::string> wmf = {picture(0, false, "picture.wmf"), picture(1, false, "placeable.wmf")};
  // Two pages: the first in the output file, the second in a file of its own under the name
  // with "-2", read by the readers with the others.
  for (const int kind : {2, 0}) {
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    const std::string name = kind == 2 ? "pages.emf" : "pages.wmf";
    hardcopy::IGrHardcopy(path(name));
    hardcopy_test::draw_two_page_picture();
    hardcopy::IGrHardcopy("S");
    (kind == 2 ? emf : wmf).push_back(path(kind == 2 ? "pages-2.emf" : "pages-2.wmf"));
  }
  // Text on two pages: the second page's file begins with the document's font, as the first's
  // does, though no font was chosen on it.
  std::vector<std::array<std::string, 2>> text_pages;
  for (const int kind : {2, 0, 1}) {
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = kind;
    const std::string ext = kind == 2 ? ".emf" : ".wmf";
    const std::string name = kind == 1 ? "placeable-text" : "text";
    hardcopy::IGrHardcopy(path(name + ext));
    graphics::WGrTextFont(3, 0, 0.03f, 0.06f);
    // The same text on both: the WMF reader sizes its picture to what is drawn.
    graphics::TextOutput(0.1f, 0.5f, "Page text");
    hardcopy::IGrEndPage();
    graphics::TextOutput(0.1f, 0.5f, "Page text");
    hardcopy::IGrHardcopy("S");
    text_pages.push_back({path(name + ext), path(name + "-2" + ext)});
    for (const std::string& f : text_pages.back()) (kind == 2 ? emf : wmf).push_back(f);
  }
  // One reader run per format over all its files.
  std::string emf_command, wmf_command = "wmf2svg --auto";
  for (const std::string& f : emf) emf_command += "emf2svg-conv -i '" + f + "' -o '" + f + ".svg' && ";
  emf_command += "true";
  for (const std::string& f : wmf) wmf_command += " '" + f + "'";
  EXPECT_EQ(std::system((emf_command + " 2>" + path("emf.err")).c_str()), 0);
  EXPECT_EQ(std::system((wmf_command + " 2>" + path("wmf.err")).c_str()), 0);
  for (const std::string& f : emf) {
    const Bytes svg = read(f + ".svg");
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos) << f;
  }
  for (const std::string& f : wmf) {
    const std::string svg_name = f.substr(0, f.size() - 4) + ".svg";
    const Bytes svg = read(svg_name);
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos) << f;
  }

  // Played back: each draws the same shapes and the label, whatever its format.
  struct Shapes final : hardcopy::MetafileSink {
    void pen(int, int, int) override {}
    void brush(int colour) override { brushes.push_back(colour); }
    void font(const hardcopy::MetafileFont& f) override { faces.push_back(f.face); }
    void line(hardcopy::MetafilePoint, hardcopy::MetafilePoint) override { ++lines; }
    void polyline(std::span<const hardcopy::MetafilePoint>) override { ++lines; }
    void polygon(std::span<const hardcopy::MetafilePoint>) override { ++polygons; }
    void rectangle(int, int, int, int) override { ++rectangles; }
    void ellipse(int, int, int, int) override { ++ellipses; }
    void pixel(hardcopy::MetafilePoint, int) override {}
    void text(hardcopy::MetafilePoint, std::string_view s, int, int, int) override { texts.emplace_back(s); }
    void clip(int, int, int, int) override {}
    int lines = 0, polygons = 0, rectangles = 0, ellipses = 0;
    std::vector<int> brushes;
    std::vector<std::string> faces, texts;
  };
  std::vector<Shapes> played;
  for (const std::string& f : {emf[0], wmf[0], wmf[1], path("pages.emf"), path("pages.wmf")}) {
    Shapes s;
    EXPECT_EQ(hardcopy::MetafilePlay(read(f), s), 0) << f;
    EXPECT_EQ(s.texts, (std::vector<std::string>{"Rotated label"})) << f;
    EXPECT_GE(s.lines, 2) << f;
    EXPECT_EQ(s.rectangles, 1) << f;
    EXPECT_EQ(s.ellipses, 1) << f;
    EXPECT_EQ(s.polygons, 1) << f;
    played.push_back(s);
  }
  EXPECT_EQ(played[0].brushes, played[1].brushes);
  EXPECT_EQ(played[1].brushes, played[2].brushes);
  // Each text page: its font record before its text, the second page's the first's; the readers
  // draw both pages' text at one size.
  struct Fonts final : hardcopy_test::QuietSink {
    void font(const hardcopy::MetafileFont& f) override {
      if (texts.empty()) fonts.push_back(f.face + " " + std::to_string(f.height) + " " + std::to_string(f.width));
    }
    void text(hardcopy::MetafilePoint, std::string_view s, int, int, int) override { texts.emplace_back(s); }
    std::vector<std::string> fonts, texts;
  };
  const auto font_size = [&](const std::string& f) {
    const std::string svg_name = f.ends_with(".emf") ? f + ".svg" : f.substr(0, f.size() - 4) + ".svg";
    const Bytes svg = read(svg_name);
    const std::string text(svg.begin(), svg.end());
    const std::size_t at = text.find("font-size");
    return at == std::string::npos ? std::string("none") : text.substr(at, text.find_first_of(";\" ", at + 11) - at);
  };
  for (const auto& [first, second] : text_pages) {
    Fonts one, two;
    EXPECT_EQ(hardcopy::MetafilePlay(read(first), one), 0) << first;
    EXPECT_EQ(hardcopy::MetafilePlay(read(second), two), 0) << second;
    EXPECT_EQ(one.texts, (std::vector<std::string>{"Page text"})) << first;
    EXPECT_EQ(two.texts, (std::vector<std::string>{"Page text"})) << second;
    ASSERT_FALSE(one.fonts.empty()) << first;
    ASSERT_FALSE(two.fonts.empty()) << second;
    EXPECT_EQ(two.fonts.back(), one.fonts.back()) << second;
    EXPECT_NE(font_size(first), "none") << first;
    EXPECT_EQ(font_size(second), font_size(first)) << second;
  }
  for (const std::string& f : {emf[1], wmf[2]}) {
    Shapes s;
    EXPECT_EQ(hardcopy::MetafilePlay(read(f), s), 0) << f;
    EXPECT_EQ(s.lines, 1) << f;
    EXPECT_EQ(s.rectangles + s.ellipses + s.polygons, 0) << f;
    EXPECT_TRUE(s.texts.empty()) << f;
  }

  // A blank output name: the EMF goes to the clipboard.
  hardcopy::IGrHardcopyDevice(1, 11);
  hardcopy::IGrHardcopy(std::nullopt);
  graphics::IGrSegment(0.0f, 0.0f, 1.0f, 1.0f);
  hardcopy::IGrHardcopy("S");
  std::vector<std::uint8_t> raw;
  ASSERT_TRUE(platform::clipboard_get_data(platform::kClipboardMetafileType, raw));
  ASSERT_GT(raw.size(), 12u + 44u);
  EXPECT_EQ(u32_at(raw, 12), 1u);                 // EMR_HEADER
  EXPECT_EQ(u32_at(raw, 12 + 40), 0x464D4520u);  // " EMF"
  Shapes from_clipboard;
  EXPECT_EQ(hardcopy::MetafilePlay(std::span<const std::uint8_t>(raw).subspan(12), from_clipboard), 0);
  EXPECT_EQ(from_clipboard.lines, 1);
  // Two pages to the clipboard: the last one wins, and no file is made for the second.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  hardcopy::IGrHardcopyDevice(1, 11);
  hardcopy::IGrHardcopy(std::nullopt);
  hardcopy_test::draw_two_page_picture();
  hardcopy::IGrHardcopy("S");
  std::filesystem::current_path(here);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "-2"));
  ASSERT_TRUE(platform::clipboard_get_data(platform::kClipboardMetafileType, raw));
  Shapes last_page;
  EXPECT_EQ(hardcopy::MetafilePlay(std::span<const std::uint8_t>(raw).subspan(12), last_page), 0);
  EXPECT_EQ(last_page.lines, 1);
  EXPECT_EQ(last_page.rectangles + last_page.ellipses + last_page.polygons, 0);
}

// A point however far reaches the file as the format's limit, never wrapped to the other
// side, also where a level line's end moves one on; a coordinate that is not a number is 0.
TEST_F(MetafileDriverTest, FarPointsReachTheFormatsLimitsAndNotANumberGivesZero) {
  struct LastLine final : hardcopy::MetafileSink {
    void pen(int, int, int) override {}
    void brush(int) override {}
    void font(const hardcopy::MetafileFont&) override {}
    void line(hardcopy::MetafilePoint, hardcopy::MetafilePoint b) override { end = b; }
    void polyline(std::span<const hardcopy::MetafilePoint> p) override { end = p.back(); }
    void polygon(std::span<const hardcopy::MetafilePoint>) override {}
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void pixel(hardcopy::MetafilePoint, int) override {}
    void text(hardcopy::MetafilePoint, std::string_view, int, int, int) override {}
    void clip(int, int, int, int) override {}
    hardcopy::MetafilePoint end{-7, -7};
  };
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int kind;
    float x, y;  // the line's end; it starts at (10, 10)
    int end_x;
  };
  for (const Case c : {Case{2, 1.0e12f, 10.0f, kMax}, Case{2, -1.0e12f, 10.0f, kMin}, Case{2, nan, 500.0f, 0},
                       Case{0, 1.0e12f, 10.0f, 32767}, Case{0, -1.0e12f, 10.0f, -32768}, Case{0, nan, 500.0f, 0}}) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.x));
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = c.kind;
    hardcopy::IGrHardcopy(path("far.mf"));
    send(graphics::op::line, {10.0f, c.x}, {10.0f, c.y});
    hardcopy::IGrHardcopy("S");
    LastLine sink;
    EXPECT_EQ(hardcopy::MetafilePlay(read(path("far.mf")), sink), 0);
    EXPECT_EQ(sink.end.x, c.end_x);
  }
}

TEST_F(MetafileDriverTest, TheClipboardsMetafileReadsBackAsThePageOrIsRefused) {
  gs().pixelsPerInch = 96;
  graphics::MetafileTableRenew(2);
  graphics::metafile_table().entries[1] = graphics::MetafileEntry{10, 10, 10, 10, 6, 0, 8, 2, {7, 7}};
  struct Case {
    int kind;
    int status, entry_kind, width_points, height_points, width_pixels, height_pixels;
  };
  // A WMF leaves the slot as it was; an EMF is the default page, 756 x 540 points, 1008 x 720
  // pixels at 96 an inch.
  for (const Case c : {Case{0, 1095, 6, -1, -1, -1, -1}, Case{1, 1095, 6, -1, -1, -1, -1}, Case{2, 0, 3, 756, 540, 1008, 720}}) {
    SCOPED_TRACE(c.kind);
    hardcopy::IGrHardcopyDevice(1, 11);
    opt()[27] = c.kind;
    hardcopy::IGrHardcopy(std::nullopt);
    graphics::IGrSegment(0.0f, 0.0f, 1.0f, 1.0f);
    hardcopy::IGrHardcopy("S");
    int wp = -1, hp = -1, wx = -1, hx = -1, status = -2;
    graphics::ClipboardGetMetafile(1, wp, hp, wx, hx, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(graphics::metafile_table().entries[1].kind, c.entry_kind);
    EXPECT_EQ(std::vector<int>({wp, hp, wx, hx}), std::vector<int>({c.width_points, c.height_points, c.width_pixels, c.height_pixels}));
  }
  graphics::MetafileTableRenew(0);
}

// The text-free page as EMF, WMF and placeable WMF through the readers, their SVG rendered by
// rsvg-convert, against the screen driver's drawing of it at the same size.
TEST_F(MetafileDriverTest, TextFreePictureThroughTheReadersLooksLikeTheScreensDrawing) {
  constexpr int w = 160, h = 120;
  int bitmap = 0;
  const hardcopy_test::Pixels screen = hardcopy_test::screen_picture(w, h, bitmap);
  ASSERT_FALSE(screen.empty());
  // A page of w x h pixels of the reference screen (96 per inch), so that one-pixel pens stay
  // one pixel wide in the rendering.
  for (const auto& [kind, name] : {std::pair{2, "plain.emf"}, std::pair{0, "plain.wmf"}, std::pair{1, "placeable.wmf"}}) {
    picture(kind, true, name, w * 72 / 96, h * 72 / 96);
  }
  graphics::WBitmapDestroy(bitmap);
  // One run of each reader, and rsvg-convert over the three SVGs.
  const std::string size = " -b white -w " + std::to_string(w) + " -h " + std::to_string(h);
  const std::string run = "cd '" + dir_.string() +
                          "' && emf2svg-conv -i plain.emf -o plain.emf.svg && wmf2svg --auto plain.wmf placeable.wmf" +
                          " && for f in plain.emf plain placeable; do rsvg-convert" + size + " -o $f.png $f.svg || exit 1; done";
  ASSERT_EQ(std::system((run + " 2>" + path("readers.err")).c_str()), 0);
  const auto rendered = hardcopy_test::pil_read({dir_ / "plain.emf.png", dir_ / "plain.png", dir_ / "placeable.png"});
  struct Reading {
    std::string png, label;
    double share;
    int max_step;
  };
  // Besides the sector below, emf2svg-conv draws the dashed line solid (its gaps differ), and
  // wmf2svg fills at half opacity and draws one-pixel pens a fraction of a pixel wide, which
  // come out pale (a third of their colour): its colour step is wide enough for both, still
  // short of white against the picture's full red and blue. A missing circle adds about 90
  // differing pixels, a circle shifted by a quarter of its radius 75 to 115.
  const Reading readings[] = {
      {"plain.emf.png", "metafile-emf", 0.0025, 128},  // 16 pixels differ (0.08 %)
      {"plain.png", "metafile-wmf", 0.003, 170},       // 27 (0.14 %)
      {"placeable.png", "metafile-placeable", 0.003, 170},  // 16 (0.08 %)
  };
  // Both readers misdraw the filled sector (emf2svg-conv its angle-arc path as a sliver of a
  // chord, wmf2svg the pie record as a wedge across the page, pale enough to pass as white), so
  // the lower right quarter, where the sector lies alone, is left out of the comparison.
  const auto without_sector = [&](hardcopy_test::Pixels v) {
    for (int y = h / 2; y < h; ++y) {
      for (int x = w * 3 / 5; x < w; ++x) v[static_cast<std::size_t>(y * w + x)] = 0xFFFFFF;
    }
    return v;
  };
  for (const Reading& r : readings) {
    const auto found = rendered.find(path(r.png));
    ASSERT_NE(found, rendered.end()) << r.png;
    hardcopy_test::expect_like_screen(without_sector(found->second.rgb), without_sector(screen), w, h, r.label, r.share, r.max_step);
  }
}

}  // namespace

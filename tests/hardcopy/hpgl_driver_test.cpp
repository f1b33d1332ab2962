// The HP-GL plotter driver (device 1) and the HP-GL/2 driver (device 12): their lines byte by
// byte, the encoded polylines read back by a decoder of this test's own, and every plotter
// model and HP-GL/2 device converted by hp2xx.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "hardcopy/hpgl.h"
#include "hardcopy/file_info.h"
#include "hardcopy/output_files.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"
#include "picture_comparison.h"
#include "scratch_files.h"

namespace hpgl_test {

using hardcopy_test::Hardcopy;
using Lines = std::vector<std::string>;
const std::string kEsc = "\x1b";

Lines lines_of(const std::string& text) {
  Lines out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(text.substr(at));
      break;
    }
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

long count_of(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

// The points of the "PE7" lines from a start point, decoded as the format describes it:
// characters 63-94 are low base-32 digits, 95-126 the last digit; the number's low bit is
// its sign.
std::vector<std::pair<long, long>> decode_pe(const Lines& lines, long x, long y) {
  std::vector<std::pair<long, long>> points;
  std::vector<long> numbers;
  for (const std::string& l : lines) {
    if (l.rfind("PE7", 0) != 0) continue;
    long g = 0, scale = 1;
    for (std::size_t i = 3; i < l.size(); ++i) {
      const int c = static_cast<unsigned char>(l[i]);
      if (c == ';') break;
      if (c >= 63 && c < 95) {
        g += (c - 63) * scale;
        scale *= 32;
      } else if (c >= 95 && c <= 126) {
        g += (c - 95) * scale;
        numbers.push_back((g & 1) != 0 ? -(g - 1) / 2 : g / 2);
        g = 0;
        scale = 1;
      } else {
        ADD_FAILURE() << "character " << c << " in " << l;
      }
    }
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    x += numbers[i];
    y += numbers[i + 1];
    points.emplace_back(x, y);
  }
  return points;
}

class HpGl : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("hardcopy-hpgl-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (std::getenv("HPGL_KEEP") == nullptr) std::filesystem::remove_all(dir_);
    Hardcopy::TearDown();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Device 1 with a plotter model, or device 12 with an HP-GL/2 device; a document on name.
  void start(int device, int model, const std::string& name, const std::vector<std::pair<int, int>>& options = {},
             std::optional<std::string_view> title = std::nullopt) {
    if (device == 1) hardcopy::PlotterModelSet(model);
    if (device == 12) hardcopy::HpGl2DeviceSet(model);
    hardcopy::IGrHardcopyDevice(1, device);
    graphics::IGrStateReset("HP");
    for (const auto& [n, v] : options) hardcopy::IGrHardcopySet(n, v);
    file_ = path(name);
    hardcopy::IGrHardcopy(file_, title);
    ASSERT_EQ(gs().hardcopyOutput, 1) << name;
  }
  Lines lines() const { return lines_of(fundara_test::file_contents(file_)); }
  Lines finish() {
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
    return lines();
  }
  // The lines written by f.
  template <class F>
  Lines written_by(F f) {
    const std::size_t before = lines().size();
    f();
    const Lines all = lines();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
  }

  static void text(std::string_view t, float x, float y, float end_x) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    p.text.assign(t);
    p.ix[1] = static_cast<int>(t.size());
    send(graphics::op::draw_text, {x, 0, 0, end_x}, {y, 0, 0, y});
  }
  static void colour_number(int c) {
    gs().currentColour.colourNumber = c;
    gs().currentColour.rgb = gs().DefaultPalette[static_cast<std::size_t>(c)];
    graphics::GrHardcopyDispatch(graphics::op::set_colour);
  }
  static long ux(float x) { return static_cast<long>(x * graphics::driver_parameters().hardcopyScaleX); }
  static long uy(float y) { return static_cast<long>(y * graphics::driver_parameters().hardcopyScaleY); }

  std::filesystem::path dir_;
  std::string file_;
};

// ---- HP-GL

TEST_F(HpGl, PlotterFrameAndModelTable) {
  struct Case {
    int model, width, height, offset;
    std::string ip;
  };
  for (const Case& c : {Case{2, 750, 544, 28, "IN; IP 397 0 11032 7714"}, Case{3, 1111, 778, 28, "IN; IP 397 0 16151 11032"},
                        Case{6, 771, 541, 0, "IN; IP 0 0 10879 7634"}, Case{7, 770, 538, 0, "IN; IP 0 0 10865 7591"},
                        Case{8, 1131, 770, 0, "IN; IP 0 0 15959 10865"}}) {
    start(1, c.model, "frame" + std::to_string(c.model) + ".plt");
    EXPECT_EQ(opt()[1], c.width) << c.model;
    EXPECT_EQ(opt()[2], c.height) << c.model;
    EXPECT_EQ(opt()[3], c.offset) << c.model;
    const Lines l = finish();
    ASSERT_GE(l.size(), 7u);
    const Lines head(l.begin(), l.begin() + 7);
    const std::string ro = "RO0;" + c.ip.substr(3);
    EXPECT_EQ(head, (Lines{c.ip, ro, "DT\x04", "DI1. 0.", "SC-2 11 0 32760", "SC-13 " + std::to_string(c.model) + " 0 32760",
                           "SC0 32760 0 32760"}))
        << c.model;
    EXPECT_EQ(l.back(), "PU;SP0 ;" + std::string(c.model >= 7 ? "PG;" : "")) << c.model;
  }
  // Portrait: RO90; the send codes around the file; no replay, no PW.
  start(1, 6, "portrait.plt", {{5, 0}, {19, 1}, {18, 0}});
  const Lines l = finish();
  EXPECT_EQ(l[0], kEsc + ".Y");
  EXPECT_EQ(l[2], "RO90; IP 0 0 10879 7634");
  EXPECT_EQ(l.back(), kEsc + ".Z");
  for (const std::string& line : l) {
    EXPECT_NE(line.rfind("SC-", 0), 0u) << line;
    EXPECT_NE(line.rfind("PW", 0), 0u) << line;
  }
}

TEST_F(HpGl, PlotterDrawingLines) {
  start(1, 6, "drawing.plt");
  // Operation 18 with value word 0 writes only the scaling.
  EXPECT_EQ(written_by([] { send(graphics::op::start_output, {}, {}, 0); graphics::driver_parameters().value = 0; }),
            Lines{});
  EXPECT_EQ(written_by([] {
              graphics::driver_parameters().value = 0;
              graphics::HardcopyDeviceSwitch(graphics::op::start_output);
            }),
            Lines{"SC0 32760 0 32760"});
  // Pens by colour number on an 8-pen plotter; the same pen again writes only its record.
  EXPECT_EQ(written_by([] { colour_number(20); }).front(), "PU;SP3");
  const Lines again = written_by([] { colour_number(40); });
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].rfind("SC-1 ", 0), 0u);
  EXPECT_NE(again[0].find(";SC0 32760 0 32760"), std::string::npos);
  // A line from the last position: no PU.
  const float w = gs().deviceMaxX, h = gs().deviceMaxY;
  const Lines first = written_by([&] { send(graphics::op::line, {10, 20}, {10, 20}); });
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], "PU" + std::to_string(ux(10)) + " " + std::to_string(uy(10)));
  EXPECT_EQ(written_by([&] { send(graphics::op::line, {20, 30}, {20, 30}); }).size(), 1u);
  // Polygons of 128 points are wrapped in GM lines, of 127 not.
  for (const int n : {127, 128}) {
    std::vector<float> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      xs[static_cast<std::size_t>(i)] = w / 2 + 50 * std::cos(i * 0.05f);
      ys[static_cast<std::size_t>(i)] = h / 2 + 50 * std::sin(i * 0.05f);
    }
    points(xs, ys);
    const Lines poly = written_by([&] { send(graphics::op::polygon_filled, {}, {}, n); });
    EXPECT_EQ(count_of(poly, "GM1792"), n == 128 ? 1 : 0);
    EXPECT_EQ(count_of(poly, "GM"), n == 128 ? 1 : 0);
    EXPECT_EQ(poly.size(), static_cast<std::size_t>(n + 2 + (n == 128 ? 2 : 0)));
  }
  // A sector filled and as an outline.
  const auto sector = [&](int op) {
    return written_by([&] { send(op, {w / 2, 100, 0.0f, 30.0f, 0.0f, 1.0f}, {h / 2, 0, 0.785398f, 45.0f}, 1); });
  };
  const Lines filled = sector(graphics::op::arc_filled);
  ASSERT_EQ(filled.size(), 4u);
  EXPECT_EQ(filled[0].rfind("PU", 0), 0u);
  EXPECT_EQ(filled[1].rfind("SC0 ", 0), 0u);
  EXPECT_EQ(filled[2].rfind("WG", 0), 0u);
  EXPECT_NE(filled[2].find(" 30.0 45.0"), std::string::npos);
  EXPECT_EQ(filled[3], "SC0 32760 0 32760");
  EXPECT_EQ(sector(graphics::op::arc_outline)[2].rfind("EW", 0), 0u);
  // After a page end the first drawing takes its pen again.
  hardcopy::IGrEndPage();
  const Lines next = written_by([&] { send(graphics::op::line, {10, 20}, {10, 20}); });
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[0], "SP3");
  finish();
}

TEST_F(HpGl, FullPageCircleKeepsUserUnitsSquare) {
  start(1, 6, "circle.plt");
  const Lines c = written_by([] { graphics::IGrCircle(0.5f, 0.5f, 0.1f); });
  EXPECT_EQ(count_of(c, "SC0 32760 0 22987"), 1) << c.size();
  finish();
}

// ---- HP-GL/2

TEST_F(HpGl, Hpgl2FrameOnEveryDevice) {
  for (int device = 1; device <= 6; ++device) {
    for (const int orientation : {1, 0}) {
      start(12, device, "frame" + std::to_string(device) + "-" + std::to_string(orientation) + ".plt", {{5, orientation}, {38, 3}});
      const Lines l = finish();
      const bool pcl = device != 4, colour = device == 2 || device == 4 || device == 5;
      const std::string size = device == 4 ? " 0 0 15832 10851" : " 0 0 10851 7916";
      const bool ro90 = device == 4 ? orientation == 0 : orientation != 0;
      Lines head = {"IN; IP" + size, std::string(ro90 ? "RO90; IP" : "RO0; IP") + size, "DT\x04", "DI1. 0.", "TR0"};
      if (pcl) head.insert(head.begin(), kEsc + "%0B");
      if (device != 1) head.push_back("AD1,14;SA");
      if (colour) head.push_back("NP256");
      head.push_back("CO\"13 " + std::to_string(device) + (device == 1 ? " 1.5" : " 1.2") + " 11\";");
      head.push_back("CO\"2 0\";");
      head.push_back("SC0 32760 0 32760");
      ASSERT_GE(l.size(), head.size());
      EXPECT_EQ(Lines(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(head.size())), head) << device;
      if (pcl) {
        EXPECT_EQ(count_of(l, kEsc + "%1A" + kEsc + "&l03X\f" + kEsc + "%0B"), 1) << device;
        EXPECT_EQ(l.back(), kEsc + "%0A");
      } else {
        EXPECT_EQ(count_of(l, "PG"), 1);
      }
    }
  }
}

TEST_F(HpGl, Hpgl2PensAndFills) {
  // Monochrome: colour 0 is pen 0, the others pen 1; with option 6 set, 223 is pen 0.
  start(12, 1, "mono.plt");
  EXPECT_EQ(written_by([] { colour_number(0); }).front(), "PU;SP0");
  EXPECT_EQ(written_by([] { colour_number(5); }).front(), "PU;SP1");
  finish();
  start(12, 3, "mono6.plt", {{6, 1}});
  colour_number(0);
  EXPECT_EQ(written_by([] { colour_number(223); }).front(), "PU;SP0");
  // A style-3 fill alternating between two colours writes its pattern and fill type once.
  graphics::DriverParameters& p = graphics::driver_parameters();
  gs().fillStyle = 3;
  gs().previousColour = gs().currentColour;  // 223, black
  gs().currentColour = {0, 0xffffff, 0xffffff, 0};
  p.shapeKind = 3;
  const Lines fill1 = written_by([] { graphics::GrHardcopyDispatch(graphics::op::prepare_fill); });
  const Lines fill2 = written_by([] { graphics::GrHardcopyDispatch(graphics::op::prepare_fill); });
  EXPECT_EQ(count_of(fill1, "RF2,8,4,"), 1);
  EXPECT_EQ(count_of(fill1, "FT11 2"), 1);
  ASSERT_EQ(fill1.size(), 5u);
  EXPECT_EQ(fill1[1].size(), 32u);
  EXPECT_EQ(fill1[2].back(), ';');
  EXPECT_EQ(fill2.size(), 1u);  // the fill comment alone
  finish();
  // Colour: the first selection of 12 defines it; the second writes only the comment.
  start(12, 2, "colour.plt");
  gs().DefaultPalette[12] = graphics::RgbValue(255, 0, 0);
  const Lines c1 = written_by([] { colour_number(12); });
  ASSERT_EQ(c1.size(), 3u);
  EXPECT_EQ(c1[0], "PC12 255 0 0");
  EXPECT_EQ(c1[1], "PU;SP 12");
  EXPECT_EQ(c1[2], "CO\"1 255\";");
  EXPECT_EQ(written_by([] { colour_number(12); }), Lines{"CO\"1 255\";"});
  // A two-colour style-3 fill: pen 255 - colour as the mean, then back to the drawing pen.
  gs().fillStyle = 3;
  gs().DefaultPalette[40] = graphics::RgbValue(0, 0, 255);
  gs().previousColour.rgb = graphics::RgbValue(0, 0, 255);
  gs().previousColour.colourNumber = 40;
  const Lines mix = written_by([] { graphics::GrHardcopyDispatch(graphics::op::prepare_fill); });
  ASSERT_GE(mix.size(), 2u);
  EXPECT_EQ(mix[0], "PC243 127 0 127");
  EXPECT_EQ(mix[1], "PU;SP243");
  EXPECT_EQ(written_by([] { graphics::GrHardcopyDispatch(graphics::op::end_fill); }), Lines{"PU;SP 12"});
  finish();
}

TEST_F(HpGl, Hpgl2PatternRowsAndEncodedNumbers) {
  start(12, 1, "rows.plt");
  EXPECT_EQ(written_by([] { hardcopy::HpGl2PatternRows(0x0000FFFFu); }),
            (Lines{"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1;"}));
  finish();
  EXPECT_EQ(hardcopy::hpgl2_encoded_number(1), "a");
  EXPECT_EQ(hardcopy::hpgl2_encoded_number(-1), "b");
  EXPECT_EQ(hardcopy::hpgl2_encoded_number(0), "_");
  EXPECT_EQ(hardcopy::hpgl2_encoded_number(16), "?`");
}

// Every encoded polyline read back gives the points sent; the lines stay within 255
// characters, each a "PE7" line ending in ";"; 33 points get the comment, 32 not.
TEST_F(HpGl, Hpgl2EncodedPolylinesReadBack) {
  start(12, 4, "pe.plt");
  const float w = gs().deviceMaxX, h = gs().deviceMaxY;
  struct Case {
    int n;
    float spread;  // points far apart: long moves, up to far outside the page
  };
  for (const Case c : {Case{2, 1.0f}, Case{32, 1.0f}, Case{33, 1.0f}, Case{300, 1.0f}, Case{200, 40.0f}}) {
    std::vector<float> xs, ys;
    for (int i = 0; i < c.n; ++i) {
      xs.push_back(w * (0.5f + c.spread * 0.45f * std::sin(i * 1.7f)));
      ys.push_back(h * (0.5f + c.spread * 0.45f * std::cos(i * 2.3f)));
    }
    points(xs, ys);
    graphics::driver_parameters().x[1] = -1.0f;
    const Lines l = written_by([&] { send(graphics::op::polyline, {}, {}, c.n); });
    EXPECT_EQ(count_of(l, "CO\"14 " + std::to_string(c.n) + "\";"), c.n > 32 ? 1 : 0) << c.n;
    Lines pe;
    for (const std::string& line : l) {
      if (line.rfind("PE7", 0) != 0) continue;
      pe.push_back(line);
      EXPECT_LE(line.size(), 255u) << c.n;
      EXPECT_EQ(line.back(), ';') << c.n;
    }
    EXPECT_EQ(pe.size() > 1, c.n >= 300 || c.spread > 1.0f) << c.n;
    const auto decoded = decode_pe(pe, ux(xs[0]), uy(ys[0]));
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(c.n - 1)) << c.n;
    for (int i = 1; i < c.n; ++i) {
      EXPECT_EQ(decoded[static_cast<std::size_t>(i - 1)].first, ux(xs[static_cast<std::size_t>(i)])) << c.n << " " << i;
      EXPECT_EQ(decoded[static_cast<std::size_t>(i - 1)].second, uy(ys[static_cast<std::size_t>(i)])) << c.n << " " << i;
    }
  }
  finish();
}

// ---- mends

// The title stays one quoted comment, whatever it holds, and the file's device record is
// still found by the file scan.
TEST_F(HpGl, Hpgl2TitleIsOneQuotedComment) {
  const std::string title = "13 2 a \"quoted\"; IN PG title longer than the fifty characters of a line" + kEsc;
  start(12, 5, "title.plt", {}, title);
  const Lines l = finish();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[1], "CO\": 13 2 a 'quoted'; IN PG title longer than the fifty characters of a line \";");
  hardcopy::ImageInfo info{};
  hardcopy::IGrFileInfo(file_, info, 6);
  EXPECT_EQ(info[1], 5);
  EXPECT_EQ(info[5], 5);
}

// Roman-8 on every device; the terminator and ESC in a label become blanks.
TEST_F(HpGl, LabelsTranslatedAndUnbroken) {
  for (int device = 1; device <= 6; ++device) {
    start(12, device, "label" + std::to_string(device) + ".plt");
    graphics::text_state().spacingMode = 0;
    const Lines l = written_by([] { text("caf\xe9\x04" "IN;" "\x1b" "E", 100, 100, 200); });
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "LBcaf\xc5 IN; E\x04") << device;
    finish();
  }
}

// A terminator DT cannot carry: refused when set, ETX in its place when stored. hp2xx then
// reads the instructions after the label as instructions and draws the line that follows.
TEST_F(HpGl, TerminatorsThatDtCannotCarryLeaveTheInstructionsAfterALabel) {
  for (const int device : {1, 12}) {
    SCOPED_TRACE(device);
    if (device == 1) hardcopy::PlotterModelSet(6);
    else hardcopy::HpGl2DeviceSet(1);
    hardcopy::IGrHardcopyDevice(1, device);
    graphics::IGrStateReset("HP");
    const int before = opt()[21];
    for (const int code : {59, 10, 27}) {
      hardcopy::IGrHardcopySet(21, code);
      EXPECT_EQ(opt()[21], before) << code;
    }
    hardcopy::IGrHardcopySet(21, 3);
    EXPECT_EQ(opt()[21], 3);
    opt()[21] = ';';  // as the options dialog or a stored file may leave it
    const std::string name = device == 1 ? "terminator.plt" : "terminator2.plt";
    file_ = path(name);
    hardcopy::IGrHardcopy(file_);
    ASSERT_EQ(gs().hardcopyOutput, 1);
    const Lines l = written_by([] { text("a;b" "\x1b", 100, 100, 200); });
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back(), "LBa;b \x03");
    send(graphics::op::line, {100.0f, 0.9f * gs().deviceMaxX}, {100.0f, 0.9f * gs().deviceMaxY});
    const Lines all = finish();
    EXPECT_NE(std::find(all.begin(), all.end(), "DT\x03"), all.end());
    // The PCL escapes out (hp2xx reads HP-GL alone), then hp2xx's own HP-GL of the file: the
    // line after the label reaches far above the label's one line of text.
    std::string bytes = fundara_test::file_contents(file_);
    for (std::size_t at = bytes.find('\x1b'); at != std::string::npos; at = bytes.find('\x1b', at)) {
      std::size_t end = at + 1;
      while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= 'Z')) ++end;
      bytes.erase(at, end + 1 - at);
    }
    fundara_test::put_file(dir_ / "plain.plt", bytes);
    const std::string out = test_support::command_output("hp2xx -q -m hpgl -f - '" + (dir_ / "plain.plt").string() + "' 2>/dev/null");
    // The longest pen-down stroke: the line across the page, not a character's.
    double max_x = 0.0, max_y = 0.0, longest = 0.0, last_x = 0.0, last_y = 0.0;
    for (std::size_t at = out.find('P'); at != std::string::npos; at = out.find('P', at + 1)) {
      double x = 0.0, y = 0.0;
      if ((out.compare(at, 2, "PU") != 0 && out.compare(at, 2, "PD") != 0) ||
          std::sscanf(out.c_str() + at + 2, "%lf,%lf", &x, &y) != 2) {
        continue;
      }
      if (out[at + 1] == 'D') longest = std::max(longest, std::hypot(x - last_x, y - last_y));
      last_x = x;
      last_y = y;
      max_x = std::max(max_x, x);
      max_y = std::max(max_y, y);
    }
    EXPECT_GT(longest, 0.5 * std::max(max_x, max_y)) << out.substr(0, 200);
  }
}

// Numbers in full (never asterisks); copies capped at 99.
TEST_F(HpGl, NumbersAreWrittenInFull) {
  start(1, 6, "numbers.plt");
  const float w = gs().deviceMaxX;
  const Lines far = written_by([&] { send(graphics::op::line, {w * 40, w * -40}, {0, 0}); });
  ASSERT_EQ(far.size(), 2u);
  EXPECT_EQ(far[0], "PU" + std::to_string(ux(w * 40)) + " 0");
  EXPECT_EQ(far[1], "PD" + std::to_string(ux(w * -40)) + " 0");
  EXPECT_EQ(far[0].find('*'), std::string::npos);
  const Lines nan = written_by([&] { send(graphics::op::line, {NAN, 1e30f}, {0, 0}); });
  ASSERT_EQ(nan.size(), 2u);
  EXPECT_EQ(nan[0], "PU0 0");
  EXPECT_EQ(nan[1], "PD1073741823 0");
  finish();
  start(12, 3, "copies.plt", {{38, 1000}});
  EXPECT_EQ(count_of(finish(), kEsc + "%1A" + kEsc + "&l99X\f" + kEsc + "%0B"), 1);
}

// A page end on a page not begun ejects nothing: end page then "S", or twice, is one page.
TEST_F(HpGl, PagesStartLazily) {
  struct Case {
    int device, model;
    std::string eject;
  };
  for (const Case& c : {Case{1, 7, "PU;SP0 ;PG;"}, Case{12, 3, kEsc + "%1A" + kEsc + "&l01X\f" + kEsc + "%0B"}, Case{12, 4, "PG"}}) {
    for (const int ends : {1, 2}) {
      start(c.device, c.model, "lazy.plt");
      graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
      for (int i = 0; i < ends; ++i) hardcopy::IGrEndPage();
      EXPECT_EQ(count_of(finish(), c.eject), 1) << c.device << " " << c.model << " " << ends;
    }
  }
}

// ---- every model and device through hp2xx

// One hp2xx run converts every .plt file of the folder, the comparison picture first: hp2xx
// takes the preset range (-x -X -y -Y) for the first file it reads and sizes the others itself.
// Per file a line name|pages|unexpected events|ignored commands|dark pixels|what it does not
// support, then the comparison picture's ink as a line "ink|width|height|0 and 1 from the top",
// cut out of hp2xx's one-pixel border, and last "exit|code".
const char* const kHp2xxCheck = R"PY(
import subprocess, sys, os, re
from PIL import Image
folder, first, size, x1, x2, y1, y2 = sys.argv[1:8]
size = int(size)
# hp2xx keeps a file's rotation for the next one: the landscape plotter files come before the
# HP-GL/2 files, some of which are rotated.
names = [first] + sorted((n for n in os.listdir(folder) if n.endswith('.plt') and n != first), key=lambda n: (n.startswith('hpgl2'), n))
inches = size / 75.0
r = subprocess.run(['hp2xx', '-m', 'png', '-d', '75', '-w', str(inches * 25.4), '-h', str(inches * 25.4),
                    '-x', x1, '-X', x2, '-y', y1, '-Y', y2] + names,
                   cwd=folder, capture_output=True, stdin=subprocess.DEVNULL)
text = (r.stdout + r.stderr).decode('latin-1')
rows = {n[:-4]: {'pages': 0, 'unexpected': [], 'ignored': [], 'notes': set()} for n in names}
for segment, png in zip(re.split(r'Writing PNG output: \S+', text), re.findall(r'Writing PNG output: (\S+)', text)):
    row = rows[re.sub(r'(\.\d+)?\.png$', '', png)]
    row['pages'] += 1
    row['unexpected'] += re.findall(r'Unexpected event\(s\):\s*(\d+)', segment)
    row['ignored'] += re.findall(r'HPGL command\(s\) ignored:\s*(\d+)', segment)
    for note in re.findall(r'[A-Z][A-Z]: ignored|[^\n]*not supported|No support for [a-z -]+', segment):
        row['notes'].add(note.strip().lower())
for base, row in rows.items():
    dark = -1
    if os.path.exists(os.path.join(folder, base + '.png')):
        im = Image.open(os.path.join(folder, base + '.png')).convert('L')
        dark = sum(1 for v in im.getdata() if v < 128)
    print('%s.plt|%d|%s|%s|%d|%s' % (base, row['pages'], ','.join(row['unexpected']) or '-', ','.join(row['ignored']) or '0',
                                     dark, ';'.join(sorted(row['notes']))))
im = Image.open(os.path.join(folder, first[:-4] + '.png')).convert('L').crop((1, 1, size + 1, size + 1))
print('ink|%d|%d|%s' % (im.size[0], im.size[1], ''.join('1' if v < 255 else '0' for v in im.getdata())))
print('exit|%d' % r.returncode)
)PY";

// The comparison picture's frame: pixels of the screen's memory bitmap and of hp2xx's PNG.
constexpr int kCompareSize = 600;

TEST_F(HpGl, EveryModelAndDeviceConvertsInHp2xx) {
  // The text-free first page on a square page of 2322 points, whose P2 (32765 plotter units)
  // lies beyond the user units: hp2xx sizes its range with the corners of fills in user units,
  // not plotter units, so on a smaller page it widens the range it was given and its frame
  // no longer matches the page.
  int screen_bitmap = 0;
  const hardcopy_test::Pixels screen = hardcopy_test::screen_picture(kCompareSize, kCompareSize, screen_bitmap);
  ASSERT_FALSE(screen.empty());
  start(1, 6, "compare.plt", {{1, 2322}, {2, 2322}, {3, 0}, {4, 0}});
  hardcopy_test::draw_first_page(true);
  const Lines compare = finish();
  graphics::WBitmapDestroy(screen_bitmap);
  ASSERT_FALSE(compare.empty());
  long p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  ASSERT_EQ(std::sscanf(compare[0].c_str(), "IN; IP %ld %ld %ld %ld", &p1x, &p1y, &p2x, &p2y), 4) << compare[0];
  ASSERT_GT(std::min(p2x, p2y), 32760) << compare[0];

  std::vector<std::string> names;
  const auto picture = [&](int device, int model) {
    const std::string name = (device == 1 ? "plotter" : "hpgl2-") + std::to_string(model) + ".plt";
    start(device, model, name);
    graphics::IGrColourNumbering(24);
    hardcopy_test::draw_two_page_picture();
    // The shaded polygon: a square with a colour per corner.
    const float x[4] = {0.6f, 0.9f, 0.9f, 0.6f}, y[4] = {0.05f, 0.05f, 0.25f, 0.25f};
    const int colours[4] = {graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 255, 0), graphics::RgbValue(0, 0, 255),
                            graphics::RgbValue(255, 255, 0)};
    graphics::IGrPolygonShaded(x, y, colours, 4);
    finish();
    names.push_back(name);
  };
  for (const int model : {2, 3, 6, 7, 8}) picture(1, model);
  for (int device = 1; device <= 6; ++device) picture(12, device);
  fundara_test::put_file(dir_ / "check.py", kHp2xxCheck);
  std::istringstream in(test_support::command_output(
      std::string(FUNDARA_SYSTEM_PYTHON) + " '" + (dir_ / "check.py").string() + "' '" + dir_.string() + "' compare.plt " +
      std::to_string(kCompareSize) + " " + std::to_string(p1x) + " " + std::to_string(p2x) + " " + std::to_string(p1y) + " " +
      std::to_string(p2y)));
  std::map<std::string, std::vector<std::string>> rows;
  std::string row;
  while (std::getline(in, row)) {
    std::vector<std::string> f;
    std::stringstream s(row);
    std::string field;
    while (std::getline(s, field, '|')) f.push_back(field);
    if (!f.empty()) rows[f[0]] = f;
  }
  ASSERT_EQ(rows.count("exit"), 1u);
  EXPECT_EQ(rows["exit"][1], "0");
  // What hp2xx leaves aside: the transparency mode, raster fill patterns and user-defined fill
  // types, line joins and miter limits, the alternate font's symbol set 14.
  const std::vector<std::string> known = {"tr: ignored", "rf: ignored", "no support for user-defined fill types",
                                          "la - joins not supported", "la - limit not supported",
                                          "charset 14 not supported"};
  names.push_back("compare.plt");
  for (const std::string& name : names) {
    ASSERT_EQ(rows.count(name), 1u) << name;
    const std::vector<std::string>& f = rows[name];
    ASSERT_GE(f.size(), 5u) << name;
    EXPECT_GE(std::stoi(f[1]), 1) << name;
    std::stringstream events(f[2]);
    for (std::string e; std::getline(events, e, ',');) EXPECT_EQ(e, "0") << name;
    EXPECT_GT(std::stol(f[4]), 1000) << name;
    std::stringstream notes(f.size() > 5 ? f[5] : "");
    for (std::string note; std::getline(notes, note, ';');) {
      EXPECT_NE(std::find(known.begin(), known.end(), note), known.end()) << name << ": " << note;
    }
  }
  // hp2xx's picture over the file's P1-P2 against the screen's drawing, both as ink on white:
  // after a two-pixel dilation fewer than 0.05 % of the pixels differ (180 of 360000; the dashes
  // of the dashed line, which the plotter spaces by its own pattern, give about 45; a missing
  // circle alone is twice the limit).
  ASSERT_EQ(rows.count("ink"), 1u);
  const std::vector<std::string>& ink = rows["ink"];
  ASSERT_EQ(ink.size(), 4u);
  ASSERT_EQ(ink[1], std::to_string(kCompareSize));
  ASSERT_EQ(ink[2], std::to_string(kCompareSize));
  ASSERT_EQ(ink[3].size(), static_cast<std::size_t>(kCompareSize * kCompareSize));
  hardcopy_test::Pixels paper, drawn;
  for (std::size_t i = 0; i < ink[3].size(); ++i) {
    paper.push_back(ink[3][i] == '1' ? 0 : 0xFFFFFF);
    drawn.push_back((screen[i] & 0xFFFFFF) != 0xFFFFFF ? 0 : 0xFFFFFF);
  }
  hardcopy_test::expect_like_screen(paper, drawn, kCompareSize, kCompareSize, "hpgl", 0.0005, 0, 2);
}

}  // namespace hpgl_test

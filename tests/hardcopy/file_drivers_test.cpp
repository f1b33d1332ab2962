// The PostScript and EPS, SVG and DXF drivers: their files byte by byte where the layout is
// fixed, and read back whole by ghostscript, xmllint, rsvg-convert and ezdxf.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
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
#include "graphics/text.h"
#include "hardcopy/file_drivers.h"
#include "hardcopy/image_print.h"
#include "hardcopy/output_files.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"
#include "picture_comparison.h"
#include "scratch_files.h"

namespace {

using hardcopy::IGrHardcopySet;
using hardcopy_test::Hardcopy;
using test_support::command_output;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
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

// The lines from the first equal to first, up to and including the one equal to last.
std::vector<std::string> between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
  const auto a = std::find(lines.begin(), lines.end(), first);
  if (a == lines.end()) return {};
  const auto b = std::find(a, lines.end(), last);
  return std::vector<std::string>(a, b == lines.end() ? lines.end() : b + 1);
}

long count_of(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

class FileDrivers : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("hardcopy-files-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    Hardcopy::TearDown();
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Selects the device, sets the options and starts a document on the named file.
  void start(int device, const std::string& name, const std::vector<std::pair<int, int>>& options = {},
             std::optional<std::string_view> title = std::nullopt) {
    hardcopy::IGrHardcopyDevice(1, device);
    graphics::IGrStateReset("HP");
    for (const auto& [n, v] : options) IGrHardcopySet(n, v);
    hardcopy::IGrHardcopy(path(name), title);
    ASSERT_EQ(gs().hardcopyOutput, 1) << name;
    graphics::IGrColourNumbering(24);
  }
  std::vector<std::string> finish(const std::string& name) {
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
    return lines_of(fundara_test::file_contents(path(name)));
  }

  static void text(std::string_view t, float x, float y) {
    graphics::DriverParameters& p = graphics::driver_parameters();
    p.text.assign(t);
    p.ix[1] = static_cast<int>(t.size());
    p.iy[1] = 3;
    send(graphics::op::draw_text, {x, 0, x + 50, x + 50}, {y, 0, y, y});
  }
  // The shaded polygon: a square with a colour per corner.
  static void shaded_square(float x, float y, float side) {
    points({x, x + side, x + side, x}, {y, y, y + side, y + side});
    graphics::PolygonPoints& pts = graphics::polygon_points();
    pts.pointColour = {0x0000ff, 0x00ff00, 0xff0000, 0x00ffff};
    pts.shadedPointCount = 4;
    graphics::GrHardcopyDispatch(graphics::op::shaded_polygon);
  }
  static int image(const std::string& file, int w, int h) {
    graphics::state().imageFileName.assign(file);
    graphics::DriverParameters& p = graphics::driver_parameters();
    p.ix[2] = w;
    p.iy[2] = h;
    p.value = -1;
    graphics::GrHardcopyDispatch(graphics::op::draw_image_file);
    return p.value;
  }

  std::filesystem::path dir_;
};

const std::string kPng = std::string(FUNDARA_FIXTURES_DIR) + "/images/files/png_rgb_5x3.png";

// ---- PostScript frame

TEST_F(FileDrivers, PostScriptA4PortraitFrame) {
  start(2, "a4.ps", {{33, 5}, {5, 0}});
  const std::vector<std::string> l = finish("a4.ps");
  const std::vector<std::string> head(l.begin(), l.begin() + std::min<std::size_t>(l.size(), 22));
  const std::vector<std::string> expected = {
      "%!PS-Adobe-3.0",
      "%%LanguageLevel: 3",
      "%%Creator: Halvenstrom PostScript driver",
      "%%Orientation: Portrait",
      "%%DocumentMedia: A4    595    842 0 () ()",
      "%%EndComments",
      "%%BeginProlog",
      "/l {lineto} def/m {moveto} def/g {setrgbcolor} def/w {setlinewidth} def",
      "/d {setdash} def/cf {closepath fill} def/s {stroke} def/ff {findfont} def",
      "/ms {makefont setfont} def/ro {rotate} def/tr {translate} def/cs {closepath stroke} def",
      "/lsh {show} def/rsh {dup stringwidth pop 0 exch sub 0 rmoveto show} def",
      "/csh {dup stringwidth pop 2 div 0 exch sub 0 rmoveto show} def",
      "/el {/Arot exch def/Aend exch def/Astart exch def/Ry exch def/Rx exch def/Y exch def/X exch def/savematrix "
      "matrix currentmatrix def",
      "X Y translate Arot rotate Rx Ry scale 0 0 1 Astart Aend arc savematrix setmatrix} def",
      "%%EndProlog",
      "%%BeginSetup",
      "/#copies 1 def",
      "<< /PageSize [   595    842] /Orientation 0 >> setpagedevice",
      "%%EndSetup",
      "/Courier ff",
      "dup length dict begin",
      "{1 index /FID ne {def} {pop pop} ifelse} forall"};
  EXPECT_EQ(head, expected);
  const std::vector<std::string> fonts = between(l, "/Courier ff", "currentdict end /font24 exch definefont pop");
  EXPECT_EQ(fonts.size(), 119u);
  EXPECT_EQ(count_of(fonts, "/Encoding ISOLatin1Encoding def"), 23);
  const std::vector<std::string> page = between(l, "%%Page: 1 1", "newpath");
  EXPECT_EQ(page, (std::vector<std::string>{"%%Page: 1 1", "43 27 translate", "newpath"}));
  // The state IGrHardcopy sends after the start: colour black, nothing else differs.
  EXPECT_EQ(l.back(), " \x04");
  EXPECT_EQ(l[l.size() - 3], "%%EOF");
  EXPECT_EQ(l[l.size() - 2], "initgraphics");
  // A page never drawn on is never shown.
  EXPECT_EQ(count_of(l, "gsave showpage grestore"), 1);
}

TEST_F(FileDrivers, EpsLandscapeFrameAndTitles) {
  start(2, "land.eps", {{22, 1}, {5, 1}, {1, 500}, {2, 300}}, "Plot (A)\r\n(x) show");
  const std::vector<std::string> l = finish("land.eps");
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(l[2], "%%BoundingBox: 0 0 300 500");
  // A line end in the title would start a line of PostScript.
  EXPECT_EQ(l[3], "%%Title: Plot (A)  (x) show");
  EXPECT_EQ(count_of(l, "%%DocumentMedia: - 300 500 0 () ()") + count_of(l, "%%DocumentMedia: -    300    500 0 () ()"),
            1);
  EXPECT_EQ(count_of(l, "%%BeginSetup"), 0);
  EXPECT_EQ(between(l, "%%BeginPageSetup", "%%EndPageSetup"),
            (std::vector<std::string>{"%%BeginPageSetup", "90.0 ro", "0 -300 translate", "%%EndPageSetup"}));
  EXPECT_EQ(count_of(l, "gsave showpage grestore"), 0);
  EXPECT_EQ(l.back(), "%%EOF");
}

TEST_F(FileDrivers, PostScriptCopiesAndMediaNames) {
  start(2, "copies.ps", {{38, 1500}, {33, 17}});
  std::vector<std::string> l = finish("copies.ps");
  EXPECT_EQ(count_of(l, "/#copies 999 def"), 1);
  EXPECT_EQ(hardcopy::PsMediaTextsPaper(17).comment, "%%DocumentMedia: B0__JIS   2920   4127 0 () ()");
  EXPECT_EQ(std::string(hardcopy::HexColourPut(255, 16, 1).data(), 6), "ff1001");
}

// ---- PostScript drawing

TEST_F(FileDrivers, PostScriptPathsColoursAndCurves) {
  using namespace graphics::op;
  start(2, "draw.ps", {{16, 10}});
  const std::size_t before = lines_of(fundara_test::file_contents(path("draw.ps"))).size();
  send(line, {0, 10}, {0, 0});
  send(line, {10, 10}, {0, 10});
  send(line, {50, 60}, {50, 50});
  // A circle after pending lines: drawn on a fresh path inside gsave.
  send(ellipse_outline, {100, 50, 0, 0, 0, 1}, {100, 50});
  // Red fill after the black lines.
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrFillStyle(4);
  graphics::GrHardcopyDispatch(prepare_fill);
  send(rectangle_filled, {20, 30}, {20, 30});
  graphics::GrHardcopyDispatch(end_fill);
  // A polyline of 25 points at stroke frequency 10.
  std::vector<float> xs, ys;
  for (int i = 0; i < 25; ++i) {
    xs.push_back(static_cast<float>(i));
    ys.push_back(200.0f);
  }
  points(xs, ys);
  send(polyline, {}, {}, 25);
  text("a(b)\\", 5.0f, 5.0f);
  graphics::IGrColourN(0);
  const std::vector<std::string> all = finish("draw.ps");
  const std::vector<std::string> l(all.begin() + static_cast<long>(before), all.end());
  const std::vector<std::string> head(l.begin(), l.begin() + 14);
  EXPECT_EQ(head, (std::vector<std::string>{"0.0 0.0 m", "10.0 0.0 l", "10.0 10.0 l", "50.0 50.0 m", "60.0 50.0 l",
                                            "gsave", "newpath", "100.0 100.0 50.0 50.0 0 360 0.0 el", "0.0 0.0 0.0 g",
                                            "s", "grestore", "0.0 0.0 0.0 g", "s", "20.0 20.0 m"}));
  EXPECT_EQ(l[17], "1.0 0.0 0.0 g");
  EXPECT_EQ(l[18], "cf");
  // Parts of ten segments, each beginning where the last ended.
  const auto at = std::find(l.begin(), l.end(), "0.0 200.0 m");
  ASSERT_NE(at, l.end());
  EXPECT_EQ(*(at + 11), "s");
  EXPECT_EQ(*(at + 12), "10.0 200.0 m");
  EXPECT_EQ(*(at + 23), "s");
  EXPECT_EQ(*(at + 24), "20.0 200.0 m");
  EXPECT_EQ(count_of(l, "(a\\(b\\)\\\\) csh") + count_of(l, "(a\\(b\\)\\\\) lsh"), 1);
}

// The text's end by the nominal cell (x3), which proportional text pulls in, places right-
// justified and centred text; the end by the screen's device cell (x4) is not the page's.
TEST_F(FileDrivers, PostScriptAlignsTextOnItsNominalEnd) {
  using namespace graphics::op;
  start(2, "ends.ps");
  graphics::WGrTextFont(102);
  graphics::DriverParameters& p = graphics::driver_parameters();
  for (const auto& [justification, word] : {std::pair{2, "Right"}, std::pair{1, "Middle"}}) {
    graphics::WGrTextPlacement(justification, 0.0f);
    p.text.assign(word);
    p.ix[1] = static_cast<int>(std::string_view(word).size());
    p.iy[1] = 3;
    send(draw_text, {100, 0, 140, 150}, {200, 0, 200, 200});
  }
  const std::vector<std::string> l = finish("ends.ps");
  const auto before = [&](const std::string& shown) {
    const auto at = std::find(l.begin(), l.end(), shown);
    return at == l.end() || at == l.begin() ? std::string() : *(at - 1);
  };
  EXPECT_EQ(before("(Right) rsh").rfind("140.0 ", 0), 0u) << before("(Right) rsh");
  EXPECT_EQ(before("(Middle) csh").rfind("120.0 ", 0), 0u) << before("(Middle) csh");
}

TEST_F(FileDrivers, PostScriptColourChangeAndNumbersTooWide) {
  using namespace graphics::op;
  start(2, "change.ps", {{6, 2}});
  send(line, {0, 1}, {0, 1});
  graphics::IGrColourN(graphics::RgbValue(128, 128, 128));
  send(line, {1234567.0f, -7654321.5f}, {0, 0});
  graphics::IGrColourN(graphics::RgbValue(8, 8, 8));
  send(line, {0, 1}, {0, 1});
  graphics::IGrColourN(0);
  const std::vector<std::string> l = finish("change.ps");
  std::string all;
  for (const std::string& s : l) all += s + "\n";
  // Black and near black become white; a mid grey stays.
  EXPECT_EQ(count_of(l, "1.0 1.0 1.0 g"), 1) << all;
  EXPECT_EQ(count_of(l, "0.97 0.97 0.97 g"), 1) << all;
  EXPECT_EQ(count_of(l, "0.5 0.5 0.5 g"), 1) << all;
  // Wide numbers are whole, never asterisks.
  EXPECT_EQ(count_of(l, "1234583.34 0.0 m"), 1) << all;
  EXPECT_EQ(count_of(l, "-7654422.78 0.0 l"), 1) << all;
  for (const std::string& s : l) EXPECT_EQ(s.find('*'), std::string::npos) << s;
}

TEST_F(FileDrivers, PostScriptLongTextIsCutBetweenEscapes) {
  start(2, "long.ps");
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.text.assign(std::string(1024, '\\'));
  p.ix[1] = 1024;
  send(graphics::op::draw_text, {5, 0, 0, 5}, {5, 0, 0, 5});
  p.text.assign(std::string(1023, 'x') + "(");
  p.ix[1] = 1024;
  send(graphics::op::draw_text, {5, 0, 0, 5}, {5, 0, 0, 5});
  const std::vector<std::string> l = finish("long.ps");
  int shown = 0;
  for (const std::string& s : l) {
    if (s.empty() || s[0] != '(') continue;
    ++shown;
    EXPECT_LE(s.size(), 2048u);
    const std::size_t close = s.rfind(") ");
    ASSERT_NE(close, std::string::npos);
    std::size_t slashes = 0;
    for (std::size_t i = close; i > 0 && s[i - 1] == '\\'; --i) ++slashes;
    EXPECT_EQ(slashes % 2, 0u) << "the closing parenthesis is escaped";
  }
  EXPECT_EQ(shown, 2);
}

TEST_F(FileDrivers, PostScriptLaterPagesStartAtTheirFirstDrawing) {
  start(2, "pages.ps", {{42, 3}, {43, 1}}, "Lazy");
  send(graphics::op::line, {0, 10}, {0, 0});
  hardcopy::IGrEndPage();
  hardcopy::IGrEndPage();
  // Attributes only: no page yet.
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  send(graphics::op::line, {0, 10}, {5, 5});
  hardcopy::IGrEndPage();
  const std::vector<std::string> l = finish("pages.ps");
  EXPECT_EQ(count_of(l, "%%Page: 1 1"), 1);
  EXPECT_EQ(count_of(l, "%%Page: 2 2"), 1);
  EXPECT_EQ(count_of(l, "%%Page: 3 3"), 0);
  EXPECT_EQ(count_of(l, "gsave showpage grestore"), 2);
  // Page 2's header and footer stand where page 1's do, and leave the colour as it was.
  const std::vector<std::string> block = between(l, "%%Page: 2 2", "grestore");
  ASSERT_GE(block.size(), 4u);
  EXPECT_EQ(block[1], "gsave");
  EXPECT_EQ(block[2], "-43 -27 translate");
  EXPECT_EQ(count_of(block, "(Lazy) csh"), 1);
  EXPECT_EQ(count_of(block, "(2) csh"), 1);
  const auto after = std::find(l.begin(), l.end(), "%%Page: 2 2");
  EXPECT_NE(std::find(after, l.end(), "0.0 0.0 1.0 g"), l.end());
}

// A later page's attribute changes are written after its %%Page line, in the order sent;
// after the last page they start none.
TEST_F(FileDrivers, PostScriptLaterPageAttributesFollowItsPageLine) {
  start(2, "attributes.ps");
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  hardcopy::IGrEndPage();
  graphics::IGrPenWidth(std::nullopt, 20);
  graphics::IGrLineStyle(2);
  graphics::IGrArea(0.2f, 0.2f, 0.8f, 0.8f);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  hardcopy::IGrEndPage();
  graphics::IGrPenWidth(std::nullopt, 30);
  graphics::IGrLineStyle(3);
  const std::vector<std::string> l = finish("attributes.ps");
  std::string all;
  for (const std::string& s : l) all += s + "\n";
  const auto first_end = std::find(l.begin(), l.end(), "gsave showpage grestore");
  ASSERT_NE(first_end, l.end()) << all;
  ASSERT_NE(first_end + 1, l.end()) << all;
  EXPECT_EQ(*(first_end + 1), "%%Page: 2 2") << all;
  const auto second_end = std::find(first_end + 1, l.end(), "gsave showpage grestore");
  ASSERT_NE(second_end, l.end()) << all;
  const std::vector<std::string> page(first_end + 2, second_end);
  const auto at = [&](const std::string& text) { return std::find(page.begin(), page.end(), text) - page.begin(); };
  EXPECT_LT(at("2.0 w"), at("[6 6] 3 d")) << all;
  EXPECT_LT(at("[6 6] 3 d"), at("initclip")) << all;
  EXPECT_LT(at("initclip"), at("0.0 0.0 1.0 g")) << all;
  EXPECT_LT(at("0.0 0.0 1.0 g"), static_cast<long>(page.size())) << all;
  ASSERT_NE(second_end + 1, l.end()) << all;
  EXPECT_EQ(*(second_end + 1), "%%EOF") << all;
}

TEST_F(FileDrivers, PostScriptShadingAndImage) {
  start(2, "shade.ps");
  // The last point repeats the first: dropped, two triangles.
  points({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0});
  graphics::PolygonPoints& pts = graphics::polygon_points();
  pts.pointColour = {0x0000ff, 0x00ff00, 0xff0000, 0x000000, 0xff0000};
  pts.shadedPointCount = 5;
  graphics::GrHardcopyDispatch(graphics::op::shaded_polygon);
  // Three points with a repeat: nothing.
  points({0, 0, 50}, {0, 0, 50});
  pts.pointColour = {0, 0, 0};
  pts.shadedPointCount = 3;
  graphics::GrHardcopyDispatch(graphics::op::shaded_polygon);
  EXPECT_EQ(image(kPng, 5, 3), 0);
  EXPECT_NE(image(path("missing.png"), 5, 3), 0);
  const std::vector<std::string> l = finish("shade.ps");
  const std::vector<std::string> mesh =
      between(l, "<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [", "] >> shfill");
  EXPECT_EQ(mesh.size(), 8u);
  EXPECT_EQ(count_of(l, "<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource ["), 1);
  // The first corner has the mean of its two colours.
  EXPECT_GE(count_of(mesh, "0 0.0 0.0 0.5 0.0 0.5"), 1);
  EXPECT_EQ(count_of(mesh, "0 0.0 0.0 1.0 0.0 0.0"), 0);
  EXPECT_EQ(count_of(l, "5 3 8 [5 0 0 -3 0 3]"), 1);
  EXPECT_EQ(count_of(l, "colorimage"), 1);
}

// ---- every file through its reader

// Runs gs over every PostScript file of the folder, one process per output device: bbox for
// every file (errors, pages and bounding boxes), txtwrite for the files named text-*, png16m at
// 72 dpi with each EPS file's own bounding box as page for the EPS files named dump*, stray* and
// compare* (written as <file>.png). Each file runs inside save and restore, so none leaves
// anything to the next; a marker line before each separates the output. Ghostscript shows an
// EPS file's page itself. Per file a line
// name|exit|errors|pages|bbox|text.
const char* const kGsCheck = R"PY(
import subprocess, sys, os, re
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith('.ps') or n.endswith('.eps'))
def run(device, files, extra):
    args = ['gs', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-q', '-sDEVICE=' + device] + extra
    for n in files:
        args += ['-c', '(@@@ %s) = flush /filesave save def' % n, '-f', os.path.join(folder, n), '-c', 'filesave restore']
    r = subprocess.run(args, capture_output=True, text=True)
    parts, current = {}, None
    for line in (r.stdout + r.stderr if device != 'txtwrite' else r.stdout).split('\n'):
        if line.startswith('@@@ '):
            current = line[4:].strip()
            parts[current] = ''
        elif current is not None:
            parts[current] += line + '\n'
    return r.returncode, parts, r.stderr
code, boxes_of, _ = run('bbox', names, ['-sstdout=%stderr'])
texts = [n for n in names if n.startswith('text-')]
tcode, text_of, terr = run('txtwrite', texts, ['-sOutputFile=-'])
pictures = [n for n in names if n.endswith('.eps') and (n.startswith('dump') or n.startswith('stray') or n.startswith('compare'))]
pcode, picture_out, perr = run('png16m', pictures, ['-r72', '-dEPSCrop', '-sOutputFile=' + os.path.join(folder, 'page-%03d.png')])
for k, n in enumerate(pictures):
    page = os.path.join(folder, 'page-%03d.png' % (k + 1))
    if os.path.exists(page):
        os.rename(page, os.path.join(folder, n + '.png'))
from PIL import Image
for name in names:
    out = boxes_of.get(name, 'missing')
    boxes = re.findall(r'%%BoundingBox: (-?\d+) (-?\d+) (-?\d+) (-?\d+)', out)
    errors = len(re.findall(r'Error', out)) + (1 if name not in boxes_of else 0)
    words = ' '.join(text_of.get(name, '').split())
    if name in texts:
        errors += len(re.findall(r'Error', terr)) + (1 if name not in text_of else 0)
    exit = code or (tcode if name in texts else 0) or (pcode if name in pictures else 0)
    if name in pictures:
        errors += len(re.findall(r'Error', perr + picture_out.get(name, 'Error')))
    if name.startswith('dump') and name.endswith('.eps'):
        im = Image.open(os.path.join(folder, name + '.png')).convert('RGB')
        off = sum(1 for y in range(300) for x in range(400)
                  if max(abs(a - b) for a, b in zip(im.getpixel((x, y)), (255, 0, 0) if x < 200 else (255, 255, 255))) > 8)
        words += ' differing=%d' % off
    if name.startswith('stray'):
        im = Image.open(os.path.join(folder, name + '.png')).convert('RGB')
        dark = lambda x0, y0: sum(1 for x in range(x0 - 3, x0 + 4) for y in range(y0 - 3, y0 + 4) if sum(im.getpixel((x, y))) < 384)
        words += ' stray=%d circle=%d' % (dark(150, 220), dark(250, 150))
    b = ' '.join(','.join(x) for x in boxes)
    print('%s|%d|%d|%d|%s|%s' % (name, exit, errors, len(boxes), b, words))
)PY";

struct GsResult {
  int exit = -1, errors = -1, pages = -1;
  std::string boxes, text;
};

std::map<std::string, GsResult> gs_check(const std::filesystem::path& dir) {
  fundara_test::put_file(dir / "check.py", kGsCheck);
  std::map<std::string, GsResult> out;
  std::istringstream in(command_output("/usr/bin/python3 '" + (dir / "check.py").string() + "' '" + dir.string() + "'"));
  std::string row;
  while (std::getline(in, row)) {
    std::vector<std::string> f;
    std::size_t at = 0;
    for (int k = 0; k < 5; ++k) {
      const std::size_t bar = row.find('|', at);
      if (bar == std::string::npos) break;
      f.push_back(row.substr(at, bar - at));
      at = bar + 1;
    }
    if (f.size() != 5) continue;
    out[f[0]] = GsResult{std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), f[4], row.substr(at)};
  }
  return out;
}

// The size of the text-free picture compared with the screen driver's drawing of it.
constexpr int kCompareW = 160, kCompareH = 120;

TEST_F(FileDrivers, EveryPostScriptAndEpsFileRendersInGhostscript) {
  struct Case {
    std::string name;
    std::vector<std::pair<int, int>> options;
    int pages;
  };
  const std::vector<Case> cases = {
      {"text-picture.ps", {{42, 3}, {43, 3}}, 2},
      {"text-landscape.ps", {{5, 1}, {42, 2}, {43, 1}}, 2},
      {"portrait.eps", {{22, 1}, {5, 0}}, 0},
      {"landscape.eps", {{22, 1}, {5, 1}}, 0},
  };
  for (const Case& c : cases) {
    start(2, c.name, c.options, "Pile (capacity)\n\\ label");
    hardcopy_test::draw_first_page();
    shaded_square(20.0f, 20.0f, 60.0f);
    EXPECT_EQ(image(kPng, 5, 3), 0);
    if (c.pages == 2) {
      hardcopy::IGrEndPage();
      // The second page begins with an attribute change, written after its %%Page line.
      graphics::IGrLineStyle(2);
      graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
      graphics::IGrLineStyle(0);
    }
    finish(c.name);
  }
  // A page end then the document's end, and two page ends: one page each.
  start(2, "end_then_s.ps");
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  hardcopy::IGrEndPage();
  finish("end_then_s.ps");
  start(2, "twice.ps");
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  hardcopy::IGrEndPage();
  hardcopy::IGrEndPage();
  finish("twice.ps");

  // The image dumps of a 400 x 300 field: left half red.
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 400, 300, 0xFFFFFF);
  graphics::BitmapFillRect(bitmap - 1, 0, 0, 199, 299, 0x0000FF);
  graphics::IGrSelect(2, bitmap);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  hardcopy::ImagePrintDefaults(2);
  hardcopy::Options& io = hardcopy::image_print().options;
  io[22] = 1;
  io[5] = 0;
  io[1] = 400;
  io[2] = 300;
  hardcopy::IGrPrintImage(path("dump.eps"), "Field");
  io[22] = 0;
  io[42] = 3;
  io[43] = 3;
  hardcopy::IGrPrintImage(path("text-dump.ps"), "Field (1)\r\nshowpage");

  // A circle after a pending line: nothing joins them.
  start(2, "stray.eps", {{22, 1}, {5, 0}, {1, 400}, {2, 300}, {9, 20}});
  send(graphics::op::line, {10, 50}, {10, 10});
  send(graphics::op::ellipse_outline, {200, 50, 0, 0, 0, 1}, {150, 50});
  finish("stray.eps");

  // The text-free picture at the size of the screen's memory bitmap of it.
  int screen_bitmap = 0;
  const hardcopy_test::Pixels screen = hardcopy_test::screen_picture(kCompareW, kCompareH, screen_bitmap);
  ASSERT_FALSE(screen.empty());
  start(2, "compare.eps", {{22, 1}, {5, 0}, {1, kCompareW}, {2, kCompareH}});
  hardcopy_test::draw_first_page(true);
  finish("compare.eps");
  graphics::WBitmapDestroy(screen_bitmap);

  // Every stored value of the options the driver reads or keeps, each on the picture and a
  // long polyline (the stroke frequency splits it).
  // Option 23 (bits per pixel) is for the raster and DXF devices: PostScript ignores it.
  const std::vector<std::pair<int, std::vector<int>>> stored = {
      {6, {0, 1, 2}},    {7, {0, 1}}, {16, {10, 100, 255}}, {22, {0, 1}}, {23, {1, 4, 8, 24}},
      {33, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
      {40, {0, 1}}};
  std::vector<std::string> optioned;
  for (const auto& [n, values] : stored) {
    for (const int v : values) {
      const std::string name = "option-" + std::to_string(n) + "-" + std::to_string(v) + (n == 22 && v != 0 ? ".eps" : ".ps");
      start(2, name, {{n, v}});
      EXPECT_EQ(hardcopy::plot_options()[n], n == 23 ? 0 : v) << name;
      hardcopy_test::draw_first_page();
      std::vector<float> xs, ys;
      for (int i = 0; i < 300; ++i) {
        xs.push_back(100.0f + static_cast<float>(i));
        ys.push_back(200.0f + static_cast<float>(i % 7));
      }
      points(xs, ys);
      send(graphics::op::polyline, {}, {}, 300);
      finish(name);
      optioned.push_back(name);
    }
  }

  const std::map<std::string, GsResult> r = gs_check(dir_);
  ASSERT_EQ(r.size(), 10u + optioned.size());
  for (const std::string& name : optioned) {
    EXPECT_EQ(r.at(name).pages, 1) << name;
  }
  // The text-free picture from ghostscript against the screen's drawing: after a one-pixel
  // dilation fewer than a quarter of a percent of the pixels differ (a missing circle is twice that).
  const hardcopy_test::Image paper = hardcopy_test::pil_read({dir_ / "compare.eps.png"}).begin()->second;
  hardcopy_test::expect_like_screen(paper.rgb, screen, kCompareW, kCompareH, "postscript", 0.0025, 48);
  EXPECT_NE(r.at("stray.eps").text.find("stray=0 circle="), std::string::npos) << r.at("stray.eps").text;
  EXPECT_EQ(r.at("stray.eps").text.find("circle=0"), std::string::npos) << r.at("stray.eps").text;
  EXPECT_NE(r.at("dump.eps").text.find("differing=0"), std::string::npos) << r.at("dump.eps").text;
  EXPECT_NE(r.at("text-dump.ps").text.find("Field (1) showpage"), std::string::npos) << r.at("text-dump.ps").text;
  EXPECT_EQ(r.at("text-dump.ps").pages, 1);
  for (const auto& [name, g] : r) {
    EXPECT_EQ(g.exit, 0) << name;
    EXPECT_EQ(g.errors, 0) << name;
  }
  EXPECT_EQ(r.at("text-picture.ps").pages, 2);
  EXPECT_EQ(r.at("text-landscape.ps").pages, 2);
  EXPECT_EQ(r.at("end_then_s.ps").pages, 1);
  EXPECT_EQ(r.at("twice.ps").pages, 1);
  for (const std::string name : {"text-picture.ps", "text-landscape.ps"}) {
    const std::string& t = r.at(name).text;
    EXPECT_NE(t.find("Rotated"), std::string::npos) << name << ": " << t;
  }
  EXPECT_NE(r.at("text-picture.ps").text.find("Pile (capacity)"), std::string::npos) << r.at("text-picture.ps").text;
  EXPECT_NE(r.at("text-landscape.ps").text.find(path("text-landscape.ps")), std::string::npos) << r.at("text-landscape.ps").text;
  EXPECT_NE(r.at("text-picture.ps").text.find(" label 2"), std::string::npos) << r.at("text-picture.ps").text;
  // The drawing of an EPS file lies within its bounding box.
  for (const std::string name : {"portrait.eps", "landscape.eps"}) {
    const std::vector<std::string> l = lines_of(fundara_test::file_contents(path(name)));
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(l[2].c_str(), "%%%%BoundingBox: 0 0 %d %d", &w, &h), 2) << l[2];
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(r.at(name).boxes.c_str(), "%d,%d,%d,%d", &x1, &y1, &x2, &y2), 4) << name;
    // Within a point: an image edge on the box's edge is counted outward.
    EXPECT_GE(x1, -1) << name;
    EXPECT_GE(y1, -1) << name;
    EXPECT_LE(x2, w + 1) << name;
    EXPECT_LE(y2, h + 1) << name;
    EXPECT_GT(x2 - x1, w / 2) << name;
  }
}

// ---- SVG

TEST_F(FileDrivers, SvgGroupsElementsAndText) {
  using namespace graphics::op;
  start(3, "groups.svg");
  graphics::IGrColourN(0);
  graphics::GrHardcopyDispatch(set_colour);
  send(line, {0, 10}, {0, 10});
  std::vector<float> xs, ys;
  for (int i = 0; i < 60; ++i) {
    xs.push_back(100.5f + static_cast<float>(i));
    ys.push_back(200.25f);
  }
  points(xs, ys);
  send(polyline, {}, {}, 60);
  std::string upper = "a<b&c ";
  for (int c = 1; c < 256; ++c) upper.push_back(static_cast<char>(c));
  text(upper, 10, 10);
  const std::vector<std::string> l = finish("groups.svg");
  EXPECT_EQ(l[0], "<?xml version=\"1.0\" standalone=\"no\"?>");
  EXPECT_EQ(count_of(l, "<g style=\"fill:none;stroke:#000000;stroke-dasharray:none;stroke-width:1;"
                        "stroke-linejoin:miter;stroke-linecap:butt\">"),
            1);
  EXPECT_EQ(l.back(), "</g></svg>");
  bool split = false;
  for (const std::string& s : l) {
    if (s.rfind("<polyline", 0) == 0) split = s.find("\"/>") == std::string::npos;
    if (s.find("<text") == std::string::npos) {
      EXPECT_LE(s.size(), 256u) << s;
    }
  }
  EXPECT_TRUE(split) << "sixty points need more than one line";
  const auto t = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("<text", 0) == 0; });
  ASSERT_NE(t, l.end());
  EXPECT_NE(t->find(">a&#60;b&#38;c "), std::string::npos) << *t;
  EXPECT_NE(t->find("&#x20AC;"), std::string::npos);
  EXPECT_NE(t->find("&#8218;"), std::string::npos) << "code 130 is 1252's low quote";
  EXPECT_NE(t->find("&#160;&#161;"), std::string::npos);
  EXPECT_NE(t->find("&#233;"), std::string::npos);
  for (const char c : *t) EXPECT_GE(static_cast<unsigned char>(c), 32);
  for (const char c : *t) EXPECT_LT(static_cast<unsigned char>(c), 128);
}

// A colour numbered in the palette draws as the palette's entry is now: the current colour's
// entry changed before the document starts draws changed. A colour given by its value keeps the
// value, however near an entry it lies.
TEST_F(FileDrivers, PaletteColoursDrawTheirEntryAsItIsNow) {
  hardcopy::IGrHardcopyDevice(1, 3);
  graphics::IGrStateReset("HP");
  graphics::IGrColourNumbering(1);
  graphics::IGrColourN(5);
  graphics::IGrPaletteEntry(5, graphics::RgbValue(255, 0, 0));
  hardcopy::IGrHardcopy(path("palette.svg"));
  ASSERT_EQ(gs().hardcopyOutput, 1);
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.1f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(1, 2, 3));
  graphics::IGrSegment(0.1f, 0.2f, 0.9f, 0.2f);
  const std::vector<std::string> l = finish("palette.svg");
  const auto stroked = [&](const std::string& colour) {
    return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find("stroke:#" + colour + ";") != std::string::npos; });
  };
  EXPECT_EQ(stroked("ff0000"), 1);
  EXPECT_EQ(stroked("010203"), 1);
}

TEST_F(FileDrivers, EverySvgFileIsWellFormedAndRenders) {
  for (const std::string name : {"picture.svg", "clipped.svg"}) {
    start(3, name);
    if (name == "clipped.svg") graphics::IGrArea(0.1f, 0.1f, 0.6f, 0.6f);
    hardcopy_test::draw_first_page();
    std::string upper = "labels <&> ";
    for (int c = 128; c < 256; ++c) upper.push_back(static_cast<char>(c));
    graphics::TextOutput(0.1f, 0.2f, upper);
    shaded_square(20.0f, 20.0f, 60.0f);
    finish(name);
  }
  // Two pages: the first page's document as a one-page one's, the second a document of its
  // own under the name with "-2".
  start(3, "one.svg");
  hardcopy_test::draw_first_page();
  const std::vector<std::string> one = finish("one.svg");
  start(3, "pages.svg");
  hardcopy_test::draw_two_page_picture();
  EXPECT_EQ(finish("pages.svg"), one);
  const std::vector<std::string> second = lines_of(fundara_test::file_contents(path("pages-2.svg")));
  EXPECT_EQ(count_of(second, "</g></svg>"), 1);
  EXPECT_EQ(std::count_if(second.begin(), second.end(), [](const std::string& l) { return l.rfind("<line ", 0) == 0; }), 1);
  EXPECT_FALSE(std::filesystem::exists(path("one-2.svg")));
  const std::string lint = command_output("cd '" + dir_.string() + "' && xmllint --noout --nonet *.svg 2>&1; echo rc=$?");
  EXPECT_EQ(lint, "rc=0\n");
  const std::string render = command_output("cd '" + dir_.string() +
                                            "' && rsvg-convert -f pdf -o all.pdf picture.svg clipped.svg pages-2.svg 2>&1; echo rc=$?");
  EXPECT_EQ(render, "rc=0\n");
  EXPECT_GT(std::filesystem::file_size(dir_ / "all.pdf"), 1000u);
}

// The text-free picture as SVG, rendered at the size of the screen's memory bitmap of it:
// after a one-pixel dilation fewer than a quarter of a percent of the pixels differ. The renderer
// smooths the one-pixel lines that fall between pixel rows into two rows at half strength, so a
// component may be off by half its range; a missing or misplaced shape still differs.
TEST_F(FileDrivers, SvgPictureMatchesTheScreenDriversDrawing) {
  int bitmap = 0;
  const hardcopy_test::Pixels screen = hardcopy_test::screen_picture(kCompareW, kCompareH, bitmap);
  ASSERT_FALSE(screen.empty());
  start(3, "compare.svg", {{1, kCompareW}, {2, kCompareH}});
  hardcopy_test::draw_first_page(true);
  finish("compare.svg");
  graphics::WBitmapDestroy(bitmap);
  const std::string render = command_output("cd '" + dir_.string() + "' && rsvg-convert -b white -w " + std::to_string(kCompareW) +
                                            " -h " + std::to_string(kCompareH) + " -o compare.png compare.svg 2>&1; echo rc=$?");
  ASSERT_EQ(render, "rc=0\n");
  const hardcopy_test::Image paper = hardcopy_test::pil_read({dir_ / "compare.png"}).begin()->second;
  hardcopy_test::expect_like_screen(paper.rgb, screen, kCompareW, kCompareH, "svg", 0.0025, 128);
}

// A folder as output name: no document, output state -1, and drawing and ending go nowhere.
TEST_F(FileDrivers, FolderAsOutputStartsNoDocument) {
  for (const int device : {2, 3, 8}) {
    const std::filesystem::path folder = dir_ / ("folder-" + std::to_string(device));
    std::filesystem::create_directories(folder);
    hardcopy::IGrHardcopyDevice(1, device);
    graphics::IGrStateReset("HP");
    hardcopy::IGrHardcopy(folder.string());
    EXPECT_EQ(hardcopy::output_state(), -1) << device;
    EXPECT_EQ(gs().hardcopyOutput, 0) << device;
    hardcopy_test::draw_two_page_picture();
    hardcopy::IGrHardcopy("S");
    graphics::IGrStateReset("PS");
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << device;
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << device;
  }
}

// ---- DXF

// Reads every DXF file of the folder with ezdxf: per file "name errors" and per entity
// "kind layer colour linetype vertices text".
const char* const kDxfCheck = R"PY(
import sys, os, ezdxf
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if not name.endswith('.dxf'):
        continue
    try:
        doc = ezdxf.readfile(os.path.join(folder, name))
        auditor = doc.audit()
        print('FILE %s %d' % (name, len(auditor.errors)))
        for e in doc.modelspace():
            kind = e.dxftype()
            colour = e.dxf.true_color if e.dxf.hasattr('true_color') else e.dxf.color
            n = ''
            if kind == 'LWPOLYLINE':
                n = '%d%s' % (len(e), 'c' if e.is_closed else '')
            elif kind == 'POLYLINE':
                n = '%d%s' % (len(e.vertices), 'c' if e.is_closed else '')
            text = e.dxf.text if kind == 'TEXT' else ''
            print('E %s %s %s %s %s |%s|' % (name, kind, e.dxf.layer, colour, e.dxf.linetype if e.dxf.hasattr('linetype') else '-', n + ('' if not text else ''), ) + text)
    except Exception as x:
        print('FILE %s failed %s' % (name, str(x).replace(chr(10), ' ')))
)PY";

TEST_F(FileDrivers, DxfHeaderTablesAndEntities) {
  using namespace graphics::op;
  start(8, "fixed.dxf", {{3, 36}});
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrLineStyle(2);
  send(line, {0, 72}, {0, 0});
  graphics::IGrLineStyle(0);
  points({0, 72, 72, 0}, {0, 0, 72, 0});
  send(polyline, {}, {}, 4);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.text.assign(std::string("ab\ncd\r\x01"));
  p.ix[1] = 7;
  send(draw_text, {10, 0, 0, 60}, {10, 0, 0, 10});
  const std::vector<std::string> l = finish("fixed.dxf");
  const std::vector<std::string> head(l.begin(), l.begin() + 16);
  EXPECT_EQ(head, (std::vector<std::string>{"0", "SECTION", "2", "HEADER", "9", "$MEASUREMENT", "70", "0", "9",
                                            "$EXTMIN", "10", "0.0", "20", "0.0", "9", "$EXTMAX"}));
  EXPECT_EQ(between(l, "$EXTMAX", "7.5"), (std::vector<std::string>{"$EXTMAX", "10", "10.5", "20", "7.5"}));
  EXPECT_EQ(between(l, "$VIEWCTR", "3.75"), (std::vector<std::string>{"$VIEWCTR", "10", "5.25", "20", "3.75"}));
  // The line: red is colour 1, dashed, and option 3 moves it by half an inch.
  EXPECT_EQ(between(l, "LINE", "21"), (std::vector<std::string>{"LINE", "8", "1", "62", "1", "6", "DASHED", "39",
                                                                "0.6944444E-02", "10", "0.5", "20", "0.", "11", "1.500013",
                                                                "21"}));
  EXPECT_EQ(between(l, "LWPOLYLINE", "90"),
            (std::vector<std::string>{"LWPOLYLINE", "8", "1", "62", "1", "39", "0.6944444E-02", "70", "1", "100",
                                      "AcDbEntity", "100", "AcDbPolyline", "90"}));
  EXPECT_EQ(count_of(l, "ab cd  "), 1) << "control codes are blanks";
  EXPECT_EQ(l.back(), "EOF");
}

// FUNDARA_REGENERATE_GOLDEN=1 writes the golden file anew: read every changed line before
// committing it.
::testing::AssertionResult matches_golden(const std::string& bytes, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(FUNDARA_FIXTURES_DIR) / "hardcopy" / name;
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    fundara_test::put_file(path, bytes);
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "no golden " << path;
  const std::vector<std::string> want = lines_of(fundara_test::file_contents(path)), got = lines_of(bytes);
  for (std::size_t k = 0; k < std::max(want.size(), got.size()); ++k) {
    const std::string a = k < want.size() ? want[k] : "<none>", b = k < got.size() ? got[k] : "<none>";
    if (a != b) return ::testing::AssertionFailure() << name << " line " << k + 1 << ": golden [" << a << "], written [" << b << "]";
  }
  return ::testing::AssertionSuccess();
}

// A gradient over the unit square's part from (x1, y1) to (x2, y2), running up the page.
void gradient(float x1, float y1, float x2, float y2) {
  const float x[4] = {x1, x2, x2, x1};
  const float y[4] = {y1, y1, y2, y2};
  graphics::IGrPolygonGrad(x, y, 4, 1, std::array<int, 2>{graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 0, 255)});
}

// An ordinary page byte for byte as it has always been written: the test picture with its
// filled sector and label, a filled circle and a gradient.
TEST_F(FileDrivers, DxfOrdinaryPageAsEverWritten) {
  start(8, "ordinary.dxf");
  hardcopy_test::draw_first_page();
  graphics::IGrColourN(graphics::RgbValue(0, 128, 0));
  graphics::IGrFillStyle(4);
  graphics::IGrCircle(0.85f, 0.3f, 0.05f);
  graphics::IGrFillStyle(0);
  gradient(0.05f, 0.5f, 0.15f, 0.65f);
  finish("ordinary.dxf");
  EXPECT_TRUE(matches_golden(fundara_test::file_contents(path("ordinary.dxf")), "ordinary_page.dxf"));
}

// A fill's, a text's and a gradient's lines are as many on the largest page as on a sheet: no
// more than the cap, so the document does not grow with the page. An upright A0 sheet, the
// tallest standard one, is still filled a line every point (option 12 at 100) and its
// gradient a line a dot at 90 dpi.
TEST_F(FileDrivers, DxfLinesAreBoundedOnAnyPage) {
  enum What { page_fill, circle, label, page_gradient };
  struct Case {
    const char* name;
    int width, height;
    What what;
    long fewest, most;  // LINE entities
  };
  constexpr int kLargest = 2147483647;
  const std::vector<Case> cases = {
      {"a0-fill", 2384, 3370, page_fill, 3365, 3375},
      {"a0-gradient", 2384, 3370, page_gradient, 4200, 4215},
      {"largest-circle", kLargest, kLargest, circle, 3000, 5001},
      {"largest-text", kLargest, kLargest, label, 100, 5001},
      {"largest-gradient", kLargest, kLargest, page_gradient, 4000, 5001},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.name) + ".dxf";
    start(8, name, {{1, c.width}, {2, c.height}, {12, 100}});
    graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
    graphics::IGrFillStyle(4);
    switch (c.what) {
      case page_fill: {
        const float x[4] = {0.0f, 1.0f, 1.0f, 0.0f}, y[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        graphics::IGrPolygonFilled(x, y, 4);
        break;
      }
      case circle: graphics::IGrCircle(0.5f, 0.5f, 0.4f); break;
      case label:
        graphics::WGrTextFont(2, 0, 0.02f, 0.04f);
        graphics::TextOutput(0.1f, 0.1f, "Text");
        break;
      case page_gradient: gradient(0.0f, 0.0f, 1.0f, 1.0f); break;
    }
    graphics::IGrFillStyle(0);
    const long lines = count_of(finish(name), "LINE");
    EXPECT_GE(lines, c.fewest) << c.name;
    EXPECT_LE(lines, c.most) << c.name;
    EXPECT_LT(std::filesystem::file_size(path(name)), 600000u) << c.name;
    std::filesystem::remove(path(name));
  }
}

// An A4 page's gradient byte for byte as it has always been written: a line a point.
TEST_F(FileDrivers, SvgA4GradientAsEverWritten) {
  start(3, "a4_gradient.svg", {{1, 595}, {2, 842}});
  gradient(0.0f, 0.0f, 1.0f, 1.0f);
  finish("a4_gradient.svg");
  EXPECT_TRUE(matches_golden(fundara_test::file_contents(path("a4_gradient.svg")), "a4_gradient.svg"));
}

// A page gradient's lines are as many on the largest page as on a sheet: no more than the cap,
// so the document does not grow with the page. An upright A0 sheet keeps its line a point.
TEST_F(FileDrivers, SvgGradientIsBoundedOnAnyPage) {
  struct Case {
    const char* name;
    int side_x, side_y;
    long fewest, most;  // line elements
  };
  for (const Case& c : {Case{"a0", 2384, 3370, 3365, 3375}, Case{"million", 1000000, 1000000, 4000, 5001},
                        Case{"largest", 2147483647, 2147483647, 4000, 5001}}) {
    const std::string name = std::string(c.name) + ".svg";
    start(3, name, {{1, c.side_x}, {2, c.side_y}});
    gradient(0.0f, 0.0f, 1.0f, 1.0f);
    const std::vector<std::string> l = finish(name);
    const long lines = std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("<line ", 0) == 0; });
    EXPECT_GE(lines, c.fewest) << c.name;
    EXPECT_LE(lines, c.most) << c.name;
    EXPECT_LT(std::filesystem::file_size(path(name)), 600000u) << c.name;
    std::filesystem::remove(path(name));
  }
}

TEST(DxfColours, TheColourIndexTable) {
  const auto rgb = [](int r, int g, int b) { return r | g << 8 | b << 16; };
  const std::array<int, 255>& t = hardcopy::dxf_colour_table();
  const std::vector<std::pair<int, int>> cases = {
      {1, rgb(255, 0, 0)},     {7, rgb(255, 255, 255)}, {8, rgb(76, 76, 76)},    {9, rgb(165, 165, 165)},
      {10, rgb(255, 0, 0)},    {11, rgb(255, 127, 127)}, {12, rgb(165, 0, 0)},   {13, rgb(165, 82, 82)},
      {14, rgb(127, 0, 0)},    {15, rgb(127, 63, 63)},  {16, rgb(76, 0, 0)},     {17, rgb(76, 38, 38)},
      {18, rgb(38, 0, 0)},     {19, rgb(38, 19, 19)},   {20, rgb(255, 63, 0)},   {40, rgb(255, 191, 0)},
      {50, rgb(255, 255, 0)},  {90, rgb(0, 255, 0)},    {130, rgb(0, 255, 255)}, {170, rgb(0, 0, 255)},
      {210, rgb(255, 0, 255)}, {250, rgb(84, 84, 84)},  {255, rgb(255, 255, 255)}};
  for (const auto& [number, colour] : cases) EXPECT_EQ(t[static_cast<std::size_t>(number - 1)], colour) << number;
}

TEST_F(FileDrivers, EveryDxfFileReadsInEzdxf) {
  struct Case {
    std::string name;
    int colours, r13;
  };
  const std::vector<Case> cases = {{"c3.dxf", 3, 0}, {"c4.dxf", 4, 0}, {"c8.dxf", 8, 0}, {"c24.dxf", 24, 0},
                                   {"c8r13.dxf", 8, 1}};
  for (const Case& c : cases) {
    start(8, c.name, {{23, c.colours}, {40, c.r13}});
    hardcopy_test::draw_two_page_picture();
    graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
    graphics::IGrLineStyle(3);
    points({10, 100, 100, 10, 10}, {10, 10, 100, 100, 10});
    send(graphics::op::polyline, {}, {}, 5);
    graphics::IGrLineStyle(0);
    shaded_square(20.0f, 20.0f, 60.0f);
    graphics::IGrColourN(0);
    text("Pile 1", 30.0f, 30.0f);
    finish(c.name);
  }
  fundara_test::put_file(dir_ / "check.py", kDxfCheck);
  const std::string out = command_output("/usr/bin/python3 '" + (dir_ / "check.py").string() + "' '" + dir_.string() + "' 2>&1");
  for (const Case& c : cases) {
    EXPECT_NE(out.find("FILE " + c.name + " 0\n"), std::string::npos) << out;
    // The second page in a document of its own: its line alone.
    const std::string second = c.name.substr(0, c.name.size() - 4) + "-2.dxf";
    EXPECT_NE(out.find("FILE " + second + " 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("E " + second + " LINE"), std::string::npos) << out;
  }
  // On the second page: the closed square, four vertices, blue, dash-dot.
  EXPECT_NE(out.find("E c8-2.dxf LWPOLYLINE 1 5 DASHDOT |4c|"), std::string::npos) << out;
  EXPECT_NE(out.find("E c8r13-2.dxf POLYLINE 1 5 DASHDOT |4c|"), std::string::npos) << out;
  EXPECT_NE(out.find("E c24-2.dxf LWPOLYLINE 1 255 DASHDOT |4c|"), std::string::npos) << out;
  // The red line of the picture and its dashed copy; the label.
  EXPECT_NE(out.find("E c8.dxf LINE 1 1 - ||"), std::string::npos) << out;
  EXPECT_NE(out.find("E c8.dxf LINE 1 1 DASHED ||"), std::string::npos) << out;
  EXPECT_NE(out.find("E c24.dxf LINE 1 16711680 - ||"), std::string::npos) << out;
  EXPECT_NE(out.find("E c8.dxf SOLID 1 1 - ||"), std::string::npos) << out;
  EXPECT_NE(out.find("E c8.dxf CIRCLE 1 5 - ||"), std::string::npos) << out;
  // Black text: the table's nearest, the darkest blue (38 away in one component, the last of
  // its kind), at 255 colours; 0 at 24 bits; 7 at 8 colours.
  EXPECT_NE(out.find("E c8-2.dxf TEXT 1 178 - ||Pile 1"), std::string::npos) << out;
  EXPECT_NE(out.find("E c24-2.dxf TEXT 1 0 - ||Pile 1"), std::string::npos) << out;
  EXPECT_NE(out.find("E c3-2.dxf TEXT 1 7 - ||Pile 1"), std::string::npos) << out;
}

}  // namespace

// The CGM file driver (device 9): its metafile read back element by element and through the
// header scan of the file-type detection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "graphics/drawables.h"
#include "graphics/driver.h"
#include "graphics/targets.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "hardcopy/cgm.h"
#include "hardcopy/file_info.h"
#include "hardcopy_fixture.h"
#include "hardcopy_test_picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One decoded element: the class from the top 4 bits of its header word, the id from the next 7,
// and the parameter bytes with partition length words and pad bytes already taken out.
struct Element {
  int element_class = 0, id = 0;
  Bytes parameters;
};

// The element stream of a binary CGM, long forms joined; stops at a short element.
std::vector<Element> elements_of(const Bytes& b) {
  std::vector<Element> out;
  std::size_t i = 0;
  while (i + 2 <= b.size()) {
    // Header words are big-endian. For example 0x40BF splits into class 4, id 5 and length 31.
    const int word = b[i] << 8 | b[i + 1];
    i += 2;
    Element e{word >> 12, (word >> 5) & 0x7f, {}};
    int length = word & 31;
    bool more = false;
    // A length field of 31 is the mark of the long form, not a size. Length words follow, each
    // with 15 bits of byte count and a top bit that says another partition comes after it.
    if (length == 31) {
      do {
        // Cut-off data returns only the elements completed so far and drops the partial one, so
        // the tests that look at the last element also notice a truncated stream.
        if (i + 2 > b.size()) return out;
        const int lw = b[i] << 8 | b[i + 1];
        i += 2;
        more = (lw & 0x8000) != 0;
        const std::size_t n = static_cast<std::size_t>(lw & 0x7fff);
        if (i + n > b.size()) return out;
        e.parameters.insert(e.parameters.end(), b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i + n));
        // An odd partition is followed by one pad byte, which the count leaves out. Skipping it
        // keeps the next word on an even offset.
        i += n + (n % 2);
      } while (more);
    } else {
      const std::size_t n = static_cast<std::size_t>(length);
      if (i + n > b.size()) return out;
      e.parameters.assign(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i + n));
      i += n + (n % 2);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Counts the elements with this class and id over the whole stream, whatever picture they stand
// in.
int count_of(const std::vector<Element>& es, int element_class, int id) {
  int n = 0;
  for (const Element& e : es) n += e.element_class == element_class && e.id == id ? 1 : 0;
  return n;
}

// Returns a pointer into the caller's vector, good only while that vector lives and is unchanged,
// or null when no element matches.
const Element* first_of(const std::vector<Element>& es, int element_class, int id) {
  for (const Element& e : es) {
    if (e.element_class == element_class && e.id == id) return &e;
  }
  return nullptr;
}

// Reads a big-endian 16-bit word as signed, so the bytes 0x80 0x00 give -32768. The caller must
// make sure that byte i + 1 exists.
int word_at(const Bytes& b, std::size_t i) { return static_cast<std::int16_t>(b[i] << 8 | b[i + 1]); }

// Runs each test with device 9 selected and a directory of its own for the metafiles. A test draws
// into a file there, ends the document with "S", and only then reads the bytes back, through
// elements_of for the single elements and through scan for the header values.
class CgmDriver : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() / ("cgm-driver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    hardcopy::IGrHardcopyDevice(1, 9);
  }
  void TearDown() override {
    Hardcopy::TearDown();
    // Setting CGM_KEEP to any value, even an empty one, leaves the files on disk for inspection,
    // since only its presence is tested.
    if (std::getenv("CGM_KEEP") == nullptr) std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A file that cannot be opened reads as no bytes, which then shows up as an empty element list.
  static Bytes read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  struct Scan {
    int pictures = 0, width = 0, height = 0, scaling = 0;
    float factor = 0.0f;
  };
  // Passes an empty first argument and the bytes in memory, as the recording test does with its
  // buffer. The fields start at zero, so a value the scan does not fill in stays zero.
  static Scan scan(const Bytes& b) {
    Scan s;
    hardcopy::CgmHeaderScan({}, b, static_cast<int>(b.size()), s.pictures, s.width, s.height, s.scaling, s.factor);
    return s;
  }

  std::filesystem::path dir_;
};

TEST_F(CgmDriver, DefaultsGiveTheSixHundredDotPictureAndItsScale) {
  // Cleared first so that the 9 expected below can only come from the driver's answer.
  graphics::driver_parameters().value = 0;
  int op = graphics::op::report_device;
  hardcopy::CgmFileDriver(op);
  EXPECT_EQ(graphics::driver_parameters().value, 9);
  EXPECT_EQ(opt()[1], 756);
  EXPECT_EQ(opt()[2], 540);
  EXPECT_EQ(hs().output_file.trimmed(), "halvplot.cgm");
  EXPECT_EQ(hs().driver_flags, 16);

  hardcopy::IGrHardcopy(path("default.cgm"));
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  hardcopy::IGrHardcopy("S");
  const Bytes b = read(path("default.cgm"));
  const std::vector<Element> es = elements_of(b);
  ASSERT_FALSE(es.empty());
  // The first parameter byte is the string's length, so its 20 characters stand at offsets 1 to
  // 20.
  EXPECT_EQ(std::string(es[0].parameters.begin() + 1, es[0].parameters.begin() + 21), "Halvenstrom CGM file");
  const Element* extent = first_of(es, 2, 6);
  ASSERT_NE(extent, nullptr);
  // The extent is two corners of two words each: 0x189C is 6300 and 0x1194 is 4500. They follow
  // from the 756 x 540 above at 600 units to 72 points: 756 * 600 / 72 = 6300 and 540 * 600 / 72 =
  // 4500.
  EXPECT_EQ(extent->parameters, (Bytes{0, 0, 0, 0, 0x18, 0x9c, 0x11, 0x94}));  // 6300 x 4500
  const Element* scaling = first_of(es, 2, 1);
  ASSERT_NE(scaling, nullptr);
  // The word 1 selects metric scaling and the other four bytes are a big-endian float, 0x3D2D65B7,
  // about 0.0423333. That is 25.4 / 600, the millimetres in one unit.
  EXPECT_EQ(scaling->parameters, (Bytes{0, 1, 0x3d, 0x2d, 0x65, 0xb7}));
  EXPECT_EQ(first_of(es, 1, 13)->parameters.size(), 452u);
  // Class 0, id 2 is END METAFILE. Finding it last shows that the stream was closed and that every
  // length before it was right, as one wrong length would throw the reader off.
  EXPECT_EQ(es.back().element_class, 0);
  EXPECT_EQ(es.back().id, 2);

  const Scan s = scan(b);
  EXPECT_EQ(s.pictures, 1);
  EXPECT_EQ(s.width, 6300);
  EXPECT_EQ(s.height, 4500);
  EXPECT_EQ(s.scaling, 1);
  EXPECT_NEAR(s.factor, 0.0423333f, 1e-6f);
}

// Each case draws in its own file and compares the number of pictures three ways: by their begin
// elements, by their end elements and by the header scan. A page end with nothing drawn since the
// last one adds no picture, yet a document with no drawing at all still holds one.
TEST_F(CgmDriver, PagesArePicturesAndEmptyPageEndsWriteNone) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    int pictures;
  };
  const std::vector<Case> cases = {
      {"two drawn pages", [] { hardcopy_test::draw_two_page_picture(); }, 2},
      {"a page end then the end", [] {
         graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
         hardcopy::IGrEndPage();
       }, 1},
      {"two page ends", [] {
         graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
         hardcopy::IGrEndPage();
         hardcopy::IGrEndPage();
       }, 1},
      {"nothing drawn", [] {}, 1},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string file = path("pages" + std::to_string(k++) + ".cgm");
    hardcopy::IGrHardcopy(file);
    c.draw();
    hardcopy::IGrHardcopy("S");
    const Bytes b = read(file);
    const std::vector<Element> es = elements_of(b);
    EXPECT_EQ(count_of(es, 0, 3), c.pictures) << c.what;  // BEGIN PICTURE
    EXPECT_EQ(count_of(es, 0, 5), c.pictures) << c.what;  // END PICTURE
    EXPECT_EQ(scan(b).pictures, c.pictures) << c.what;
  }
}

// Writes one label under each value of option 28 and checks both the size of the font list and the
// font index chosen from it. Sets 2 and 7 give the same 452-byte list that the default document
// has.
TEST_F(CgmDriver, FontSetsWriteTheirListsAndIndices) {
  struct Case {
    int set;
    std::size_t list_bytes;
    int index;  // family 5, bold
  };
  for (const Case c : {Case{0, 204, 2}, Case{1, 203, 2}, Case{2, 452, 18}, Case{7, 452, 18}}) {
    hardcopy::IGrHardcopyDevice(1, 9);
    // Set after the device is selected and before the document is opened, because the font list is
    // part of the metafile's opening elements.
    opt()[28] = c.set;
    const std::string file = path("fonts" + std::to_string(c.set) + ".cgm");
    hardcopy::IGrHardcopy(file);
    graphics::WGrTextFont(105, 1, 0.02f, 0.04f);
    graphics::TextOutput(0.1f, 0.1f, "Label");
    hardcopy::IGrHardcopy("S");
    const std::vector<Element> es = elements_of(read(file));
    ASSERT_NE(first_of(es, 1, 13), nullptr) << c.set;
    EXPECT_EQ(first_of(es, 1, 13)->parameters.size(), c.list_bytes) << c.set;
    const Element* font = nullptr;  // the last one before the text
    // The loop runs over the whole file and keeps the last match. That is the index in force for
    // the label only because the label is the one text drawn.
    for (const Element& e : es) {
      if (e.element_class == 5 && e.id == 10) font = &e;
    }
    ASSERT_NE(font, nullptr) << c.set;
    EXPECT_EQ(word_at(font->parameters, 0), c.index) << c.set;
    const Element* text = first_of(es, 4, 5);
    ASSERT_NE(text, nullptr) << c.set;
    // The string starts at offset 11: two words of box size, two of position and one flag word
    // make 10 bytes, then comes the length byte.
    EXPECT_EQ(std::string(text->parameters.begin() + 11, text->parameters.begin() + 16), "Label");
  }
}

// Checks two limits: the title's length as it crosses into the long form and then its cap, and
// coordinates too large for a 16-bit word.
TEST_F(CgmDriver, LongTitlesAndFarPointsStayReadable) {
  // A title past 29 characters takes the long form; the title holds 200.
  for (const std::size_t length : {29u, 30u, 40u, 300u}) {
    const std::string file = path("title" + std::to_string(length) + ".cgm");
    hardcopy::IGrHardcopy(file, std::string(length, 'T'));
    graphics::IGrSegment(0.0f, 0.0f, 1.0f, 1.0f);
    hardcopy::IGrHardcopy("S");
    const Bytes b = read(file);
    const std::vector<Element> es = elements_of(b);
    ASSERT_FALSE(es.empty());
    // The parameters are a length byte and the text, so 29 characters make 30 bytes and still fit
    // the short form, while 30 make 31 and need the long one. The 300-character title is cut to
    // 200, and its length byte says 200 as well.
    EXPECT_EQ(es[0].parameters[0], std::min<std::size_t>(length, 200)) << length;
    EXPECT_EQ(es[0].parameters.size(), std::min<std::size_t>(length, 200) + 1) << length;
    const Scan s = scan(b);
    EXPECT_EQ(s.width, 6300) << length;
    EXPECT_EQ(s.pictures, 1) << length;
  }
  // A line to a point far off the page ends at the page's side, not wrapped to the other.
  hardcopy::IGrHardcopy(path("far.cgm"));
  // Calls the driver directly with device coordinates, the line's ends being in elements 1 and 2
  // of x and y, so that the far point reaches its conversion to words as given.
  int op = graphics::op::line;
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.x[1] = 10.0f;
  p.y[1] = 10.0f;
  p.x[2] = 9.0e5f;
  p.y[2] = -9.0e5f;
  hardcopy::CgmFileDriver(op);
  hardcopy::IGrHardcopy("S");
  const std::vector<Element> es = elements_of(read(path("far.cgm")));
  const Element* line = nullptr;
  for (const Element& e : es) {
    if (e.element_class == 4 && e.id == 1) line = &e;
  }
  ASSERT_NE(line, nullptr);
  // Bytes 4 and 6 hold the second point. At 600 / 72 units to the point, 9.0e5 becomes 7,500,000,
  // far past a signed word, so each coordinate must stop at the word's own limit.
  EXPECT_EQ(word_at(line->parameters, 4), 32767);
  EXPECT_EQ(word_at(line->parameters, 6), -32768);
}

// Counts elements instead of looking at their contents: two texts with a transparency element
// before and after each give 4, and the rectangle and polygon counts must stay at zero.
TEST_F(CgmDriver, OpaqueTextGetsItsBackgroundFromTheDriverAlone) {
  hardcopy::IGrHardcopy(path("opaque.cgm"));
  graphics::WGrTextFont(102, 8, 0.02f, 0.04f);
  graphics::TextOutput(0.1f, 0.5f, "Boxed");
  graphics::TextOutput(0.1f, 0.3f, "Again");
  hardcopy::IGrHardcopy("S");
  const std::vector<Element> es = elements_of(read(path("opaque.cgm")));
  // Each text opens and closes its own opaque background; no filled shape stands behind it.
  EXPECT_EQ(count_of(es, 3, 4), 4);
  EXPECT_EQ(count_of(es, 4, 5), 2);
  EXPECT_EQ(count_of(es, 4, 11), 0);
  EXPECT_EQ(count_of(es, 4, 7), 0);
}

// Sends one document through the driver with lists, arcs and texts just past their limits, then
// compares the parameter sizes of each kind in the order written. The polygon points are shared
// state, so they are allocated here and released at the end.
TEST_F(CgmDriver, LongListsTextsAndArcsKeepTheirLengthLimits) {
  hardcopy::IGrHardcopy(path("limits.cgm"));
  graphics::DriverParameters& p = graphics::driver_parameters();
  graphics::PolygonPoints& pts = graphics::polygon_points();
  pts.allocate(9000);
  for (int i = 0; i < 9000; ++i) {
    pts.pointX[static_cast<std::size_t>(i)] = static_cast<float>(i % 500);
    pts.pointY[static_cast<std::size_t>(i)] = static_cast<float>(i / 500);
  }
  int op = graphics::op::polygon_filled;
  p.count = 9000;
  hardcopy::CgmFileDriver(op);
  op = graphics::op::polyline;
  hardcopy::CgmFileDriver(op);
  // A filled arc whose radius is the device width: steps of pi / 100, 56 of them for 100 degrees.
  p.x[1] = 100.0f;
  p.y[1] = 100.0f;
  p.x[2] = static_cast<float>(gs().deviceWidth);
  p.y[2] = p.x[2];
  p.x[3] = 0.0f;
  p.y[3] = 100.0f * 0.017453292f;
  p.y[4] = 100.0f;
  p.y[5] = 0.0f;
  // The same arc is drawn with both values of the count word. Its 56 steps need 57 points, 228
  // bytes, for kind 2, while kind 1 has one point more, 232 bytes.
  for (const int kind : {2, 1}) {
    p.count = kind;
    op = graphics::op::arc_filled;
    hardcopy::CgmFileDriver(op);
  }
  graphics::text_state().justification = 1;
  for (const int n : {19, 20}) {
    p.ix[1] = n;
    p.text.assign(std::string(static_cast<std::size_t>(n), 'x'));
    op = graphics::op::draw_text;
    hardcopy::CgmFileDriver(op);
  }
  hardcopy::IGrHardcopy("S");
  const Bytes b = read(path("limits.cgm"));
  std::vector<std::size_t> polygons, polylines, texts;
  for (const Element& e : elements_of(b)) {
    if (e.element_class == 4 && e.id == 7) polygons.push_back(e.parameters.size());
    if (e.element_class == 4 && e.id == 1) polylines.push_back(e.parameters.size());
    if (e.element_class == 4 && e.id == 5) texts.push_back(e.parameters.size());
  }
  // A point takes 4 bytes and a partition holds at most 32767, so 8191 points, 32764 bytes, are
  // the most that fit. The filled polygon is cut there and its other 809 points are not written.
  EXPECT_EQ(polygons, (std::vector<std::size_t>{4 * 8191, 228, 232}));
  // A polyline is split instead of cut. The second piece starts again at the last point of the
  // first so the line stays joined: 9000 - 8191 = 809, and one repeated makes 810.
  EXPECT_EQ(polylines, (std::vector<std::size_t>{4 * 8191, 4 * 810}));
  // Each text has 10 bytes of box, position and flag and a length byte, so 19 characters give 30
  // bytes, the longest short form, and 20 give 31.
  EXPECT_EQ(texts, (std::vector<std::size_t>{30, 31}));
  // The 20-character text is in the long form: header length 31, then the word 31.
  const std::string bytes(b.begin(), b.end());
  const std::size_t at = bytes.find(std::string(20, 'x'));
  ASSERT_NE(at, std::string::npos);
  // The 11 bytes of parameters ahead of the string put the header word and the length word at
  // offsets 15 to 12 before it.
  EXPECT_EQ(Bytes(b.begin() + static_cast<std::ptrdiff_t>(at) - 15, b.begin() + static_cast<std::ptrdiff_t>(at) - 11),
            (Bytes{0x40, 0xbf, 0x00, 0x1f}));
  pts.allocate(0);
}

// Covers a page whose units would pass the largest word, and the rule that a line colour is
// written only when it differs from the one in force.
TEST_F(CgmDriver, LargePagesScaleTheExtentAndAttributesRepeatOnlyWhenChanged) {
  opt()[1] = 4000;
  opt()[2] = 3000;
  opt()[6] = 2;
  hardcopy::IGrHardcopy(path("large.cgm"));
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(5, 5, 5));
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  graphics::IGrSegment(0.1f, 0.9f, 0.9f, 0.1f);
  graphics::IGrColourN(graphics::RgbValue(5, 5, 200));
  graphics::IGrSegment(0.1f, 0.5f, 0.9f, 0.5f);
  hardcopy::IGrHardcopy("S");
  const Bytes b = read(path("large.cgm"));
  const std::vector<Element> es = elements_of(b);
  const Element* extent = first_of(es, 2, 6);
  ASSERT_NE(extent, nullptr);
  EXPECT_EQ(word_at(extent->parameters, 4), 32767);
  // At 600 / 72 the page would be 33333 x 25000 units. The width is brought down to 32767 and the
  // height by the same ratio, 25000 * 32767 / 33333 = 24575, which keeps the page's shape.
  EXPECT_EQ(word_at(extent->parameters, 6), 24575);
  const Scan s = scan(b);
  // Fewer units across the same page make each unit larger, so the factor grows by the inverse
  // ratio, to about 0.04306 millimetres.
  EXPECT_NEAR(s.factor, 0.0423333f * 33333.0f / 32767.0f, 1e-6f);
  std::vector<Bytes> colours;
  for (const Element& e : es) {
    if (e.element_class == 5 && e.id == 4) colours.push_back(e.parameters);
  }
  // Near-black inverted, the blue kept; the second line in the same colour writes none.
  EXPECT_EQ(colours, (std::vector<Bytes>{{250, 250, 250}, {5, 5, 200}}));
}

// Attributes go back to their defaults at the start of each CGM picture, so a colour chosen
// between pages has to be written inside the new picture, before the shape that uses it.
TEST_F(CgmDriver, ALaterPagesFirstFillCarriesItsColour) {
  hardcopy::IGrHardcopy(path("fill.cgm"));
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  hardcopy::IGrEndPage();
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.2f, 0.2f, 0.4f, 0.4f);
  hardcopy::IGrHardcopy("S");
  const std::vector<Element> es = elements_of(read(path("fill.cgm")));
  ASSERT_EQ(count_of(es, 0, 3), 2);
  // From the second BEGIN PICTURE on: FILL COLOUR red, then the rectangle.
  std::size_t i = 0;
  // The increment runs before the count is tested again, so the loop leaves i one past the second
  // BEGIN PICTURE. That is where page2 starts.
  for (int pictures = 0; i < es.size() && pictures < 2; ++i) pictures += es[i].element_class == 0 && es[i].id == 3 ? 1 : 0;
  const std::vector<Element> page2(es.begin() + static_cast<std::ptrdiff_t>(i), es.end());
  const auto at = [&](int element_class, int id) {
    return std::find_if(page2.begin(), page2.end(), [&](const Element& e) { return e.element_class == element_class && e.id == id; });
  };
  const auto fill = at(5, 23), rectangle = at(4, 11);
  ASSERT_NE(fill, page2.end());
  ASSERT_NE(rectangle, page2.end());
  EXPECT_LT(fill - page2.begin(), rectangle - page2.begin());
  EXPECT_EQ(fill->parameters, (Bytes{255, 0, 0}));
}

// Walks the raw bytes instead of using elements_of, which drops the pads this test is about. The
// picture is put together so that every element of the table occurs in it.
TEST_F(CgmDriver, ElementLengthsCountTheParametersNotThePad) {
  // The elements whose parameters end on an odd byte: their length leaves the pad out.
  struct Case {
    const char* what;
    int element_class, id, length;
  };
  const std::vector<Case> cases = {
      {"LINE COLOUR", 5, 4, 3},          {"TEXT COLOUR", 5, 14, 3},   {"FILL COLOUR", 5, 23, 3},
      {"EDGE COLOUR", 5, 29, 3},         {"AUXILIARY COLOUR", 3, 3, 3}, {"INTERPOLATED INTERIOR", 5, 43, 21},
      {"FONT LIST of the ISO names", 1, 13, 203},
  };
  // Set 1 is chosen because its font list has an odd size, 203 bytes. The lists of 204 and 452
  // bytes would need no pad.
  opt()[28] = 1;
  hardcopy::IGrHardcopy(path("pads.cgm"));
  hardcopy_test::draw_two_page_picture();
  graphics::WGrTextFont(102, 8, 0.02f, 0.04f);
  graphics::TextOutput(0.1f, 0.5f, "Boxed");
  const float xs[] = {0.1f, 0.5f, 0.3f}, ys[] = {0.1f, 0.1f, 0.4f};
  const int colours[] = {graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 255, 0), graphics::RgbValue(0, 0, 255)};
  graphics::IGrPolygonShaded(xs, ys, colours, 3);
  hardcopy::IGrHardcopy("S");
  const Bytes b = read(path("pads.cgm"));
  // The header words as written, each with its length and the byte after its parameters.
  std::vector<int> seen(cases.size(), 0);
  std::size_t i = 0;
  while (i + 2 <= b.size()) {
    const int word = b[i] << 8 | b[i + 1];
    i += 2;
    int length = word & 31;
    if (length == 31) {
      // Reads a single length word and masks off its continuation bit, so the walk holds only
      // while each long element in this file has one partition.
      length = (b[i] << 8 | b[i + 1]) & 0x7fff;
      i += 2;
    }
    for (std::size_t k = 0; k < cases.size(); ++k) {
      if (word >> 12 != cases[k].element_class || ((word >> 5) & 0x7f) != cases[k].id) continue;
      ++seen[k];
      // A length that counted the pad would show here, for instance as 4 instead of 3 for a
      // colour.
      EXPECT_EQ(length, cases[k].length) << cases[k].what;
    }
    i += static_cast<std::size_t>(length);
    if (length % 2 != 0) {
      ASSERT_LT(i, b.size());
      EXPECT_EQ(b[i], 0) << "pad after class " << (word >> 12) << " id " << ((word >> 5) & 0x7f);
      ++i;
    }
  }
  // The walk must land exactly on the end of the file, which proves the length of every element
  // and not only of those in the table.
  EXPECT_EQ(i, b.size());
  // Without this, an element that never appeared would pass unchecked.
  for (std::size_t k = 0; k < cases.size(); ++k) EXPECT_GT(seen[k], 0) << cases[k].what;
  EXPECT_EQ(scan(b).pictures, 2);
}

// A BMP of w x h pixels, 24 bits, rows from the bottom; w x 3 a multiple of 4.
void write_bmp(const std::string& file, int w, int h, const std::function<int(int, int)>& rgb) {
  // No row padding is written or counted, hence the rule on the width: 7000 pixels take 21000
  // bytes, a multiple of 4.
  const std::uint32_t data = static_cast<std::uint32_t>(w * 3 * h);
  Bytes b = {'B', 'M'};
  const auto u32 = [&](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  const auto u16 = [&](int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. BMP
  // numbers are little-endian, unlike the words of the CGM.
  u32(54 + data);
  u32(0);
  u32(54);
  u32(40);
  u32(static_cast<std::uint32_t>(w));
  u32(static_cast<std::uint32_t>(h));
  u16(1);
  u16(24);
  for (const std::uint32_t v : {0u, data, 2835u, 2835u, 0u, 0u}) u32(v);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const int c = rgb(x, y);
      // The callback gives red in the lowest byte, while BMP stores blue first, so the bytes go
      // out from the highest down.
      b.push_back(static_cast<std::uint8_t>(c >> 16));
      b.push_back(static_cast<std::uint8_t>(c >> 8));
      b.push_back(static_cast<std::uint8_t>(c));
    }
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the driver opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Draws an image whose encoded rows are longer than the 32767 bytes of one partition, decodes the
// joined parameters back to pixels, and then repeats the call on a device where writing fails.
TEST_F(CgmDriver, CellArrayRowsLongerThanAPartitionStayWhole) {
  // Alternating colours make every cell a run of its own: 35,000 bytes a row.
  constexpr int kWidth = 7000, kHeight = 3;
  const std::string image = path("stripes.bmp");
  const auto colour_at = [](int x, int y) { return (x + y) % 2 == 0 ? 0x0000ff : 0xff0000; };
  write_bmp(image, kWidth, kHeight, colour_at);
  hardcopy::IGrHardcopy(path("cells.cgm"));
  graphics::state().imageFileName.assign(image);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix[2] = kWidth;
  p.iy[2] = kHeight;
  // Preset to a value that is no result, so the 0 below must have been written by the call.
  p.value = -1;
  int op = graphics::op::draw_image_file;
  hardcopy::CgmFileDriver(op);
  EXPECT_EQ(p.value, 0);
  hardcopy::IGrHardcopy("S");
  const std::vector<Element> es = elements_of(read(path("cells.cgm")));
  const Element* cells = first_of(es, 4, 9);
  ASSERT_NE(cells, nullptr);
  const Bytes& b = cells->parameters;
  // The cells start at offset 20: three corner points take 12 bytes, then come the two cell
  // counts, the colour precision and the representation mode, one word each.
  ASSERT_GE(b.size(), 20u);
  EXPECT_EQ(word_at(b, 12), kWidth);
  EXPECT_EQ(word_at(b, 14), kHeight);
  // Decoded run by run: every row holds nx cells of the image, and the stream ends with them.
  std::size_t i = 20;
  for (int row = 0; row < kHeight; ++row) {
    int x = 0;
    bool same = true;
    // Stops at the end of the data as well as at the row's end, so a short row fails the
    // comparison of x and does not read past the buffer.
    while (x < kWidth && i + 5 <= b.size()) {
      const int run = b[i] << 8 | b[i + 1];
      // The stream holds red, green, blue. Putting red in the lowest byte gives the layout of
      // colour_at, so the two compare directly.
      const int colour = b[i + 2] | b[i + 3] << 8 | b[i + 4] << 16;
      i += 5;
      same = same && run == 1 && colour == colour_at(x, row);
      x += run;
    }
    EXPECT_EQ(x, kWidth) << row;
    EXPECT_TRUE(same) << row;
    i += (i - 20) % 2;  // each row starts on a word
  }
  EXPECT_EQ(i, b.size());
  // The end of the metafile is still read after it.
  EXPECT_EQ(es.back().element_class, 0);
  EXPECT_EQ(es.back().id, 2);

  // A device that takes no bytes: the rows' short write ends the cell array with 2 in the
  // value word and the system's code in the count word.
  hardcopy::IGrHardcopy("/dev/full");
  // Opening /dev/full succeeds and only writes to it fail, with ENOSPC. The assertion makes sure
  // the document is open, so the error below comes from writing and not from opening.
  ASSERT_EQ(gs().hardcopyOutput, 1);
  graphics::state().imageFileName.assign(image);
  p.ix[2] = kWidth;
  p.iy[2] = kHeight;
  p.value = -1;
  p.count = -1;
  op = graphics::op::draw_image_file;
  hardcopy::CgmFileDriver(op);
  EXPECT_EQ(p.value, 2);
  EXPECT_EQ(p.count, ENOSPC);
  hardcopy::IGrHardcopy("S");
}

}  // namespace

namespace {

// Records into a metafile entry's memory buffer in place of a file. Each test sets the capacity of
// entry 0, selects it as metafile 1, and selects the window again at the end so that the recording
// target does not stay current.
class CgmRecording : public hardcopy_test::Hardcopy {};

TEST_F(CgmRecording, SelectingAnEmptyRecordingWritesThePrologueAndItsExtentSizesTheTarget) {
  recording_metafile(756, 540);
  graphics::MetafileEntry& e = graphics::metafile_table().entries[0];
  // Must come before the selection, because selecting an empty recording already writes the
  // opening elements into the buffer.
  e.bufferCapacity = 1 << 16;
  graphics::IGrSelect(graphics::kTargetMetafile, 1);
  EXPECT_EQ(gs().metafileRecording, 1);
  EXPECT_EQ(e.surfaceWidth, 6300);
  EXPECT_EQ(e.surfaceHeight, 4500);
  EXPECT_EQ(gs().targetWidth, 6300);
  EXPECT_EQ(gs().targetHeight, 4500);
  // Only the first bufferUsed bytes belong to the stream, so every reading of the buffer stops
  // there and not at its capacity.
  const Bytes prologue(e.buffer.begin(), e.buffer.begin() + e.bufferUsed);
  const std::vector<Element> head = elements_of(prologue);
  ASSERT_FALSE(head.empty());
  EXPECT_EQ(std::string(head[0].parameters.begin() + 1, head[0].parameters.begin() + 21), "Halvenstrom CGM file");
  ASSERT_NE(first_of(head, 1, 13), nullptr);
  EXPECT_EQ(first_of(head, 1, 13)->parameters.size(), 452u);

  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  EXPECT_GE(count_of(elements_of(Bytes(e.buffer.begin(), e.buffer.begin() + e.bufferUsed)), 4, 1), 1);
  const int before = e.bufferUsed;
  params().value = 5;
  graphics::GrScreenDispatch(graphics::op::report_device);
  // Unlike the file driver, which answers this operation with 9, the recording leaves the value
  // word as it was.
  EXPECT_EQ(params().value, 5);
  graphics::GrScreenDispatch(graphics::op::end_page);
  // A page end adds no bytes to a recording, so it stays a single picture.
  EXPECT_EQ(e.bufferUsed, before);
  graphics::GrScreenDispatch(graphics::op::end_document);
  ASSERT_EQ(e.bufferUsed, before + 4);
  // Two elements without parameters: 0x00A0 is class 0, id 5, END PICTURE, and 0x0040 is class 0,
  // id 2, END METAFILE.
  EXPECT_EQ(Bytes(e.buffer.begin() + before, e.buffer.begin() + before + 4), (Bytes{0x00, 0xa0, 0x00, 0x40}));

  int pictures = 0, width = 0, height = 0, scaling = 0;
  float factor = 0.0f;
  hardcopy::CgmHeaderScan({}, e.buffer, e.bufferUsed, pictures, width, height, scaling, factor);
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(width, 6300);
  EXPECT_EQ(height, 4500);
  EXPECT_EQ(scaling, 1);
  graphics::IGrSelect(graphics::kTargetWindow);
}

TEST_F(CgmRecording, TextsKeepTheirWidthsAndLongTextsTheirLength) {
  recording_metafile(756, 540);
  graphics::MetafileEntry& e = graphics::metafile_table().entries[0];
  e.bufferCapacity = 1 << 16;
  graphics::IGrSelect(graphics::kTargetMetafile, 1);
  // A document on another device leaves its scale behind; the recording has none.
  params().rotatedScaleX = 7.5f;
  struct Case {
    int mode;
    int length;
  };
  for (const Case c : {Case{0, 12}, Case{1, 30}}) {
    graphics::text_state().spacingMode = c.mode;
    graphics::DriverParameters& p = params();
    // Mode 0 writes the letter A and mode 1 the letter B, so the two strings can be told apart
    // when read back.
    p.text.assign(std::string(static_cast<std::size_t>(c.length), 'A' + static_cast<char>(c.mode)));
    p.ix[1] = c.length;
    p.x[1] = 100.0f;
    p.y[1] = 200.0f;
    p.x[3] = 400.0f;  // the end by the nominal cell
    p.y[3] = 200.0f;
    p.x[4] = 450.0f;  // and by the screen's cell
    p.y[4] = 200.0f;
    p.y[2] = 0.0f;
    graphics::GrScreenDispatch(graphics::op::draw_text);
  }
  graphics::GrScreenDispatch(graphics::op::end_document);
  const std::vector<Element> es = elements_of(Bytes(e.buffer.begin(), e.buffer.begin() + e.bufferUsed));
  // RESTRICTED TEXT: delta width the distance from start to the nominal end, unscaled.
  const Element* restricted = first_of(es, 4, 5);
  ASSERT_NE(restricted, nullptr);
  // 400 - 100 = 300. The end by the screen's cell would give 350, and the leftover scale of 7.5
  // would give 2250.
  EXPECT_EQ(word_at(restricted->parameters, 0), 300);
  EXPECT_EQ(std::string(restricted->parameters.begin() + 11, restricted->parameters.begin() + 23), std::string(12, 'A'));
  // TEXT of 30 characters in long form: read whole, and the metafile's end after it.
  const Element* text = first_of(es, 4, 4);
  ASSERT_NE(text, nullptr);
  // A point of 4 bytes, a flag word and a length byte come before the 30 characters, 37 in all, so
  // the length is at offset 6 and the string at 7.
  ASSERT_EQ(text->parameters.size(), 37u);
  EXPECT_EQ(text->parameters[6], 30);
  EXPECT_EQ(std::string(text->parameters.begin() + 7, text->parameters.end()), std::string(30, 'B'));
  ASSERT_GE(es.size(), 2u);
  EXPECT_EQ(es.back().element_class, 0);
  EXPECT_EQ(es.back().id, 2);
  graphics::IGrSelect(graphics::kTargetWindow);
}

TEST_F(CgmRecording, TheFontReportsItsCharacterCell) {
  recording_metafile(756, 540);
  graphics::metafile_table().entries[0].bufferCapacity = 1 << 16;
  graphics::IGrSelect(graphics::kTargetMetafile, 1);
  ASSERT_EQ(gs().targetWidth, 6300);
  // Characters of 0.02 x 0.05 of an area of 3000 x 2000: 105 cells across the picture's 6300,
  // 45 down its 4500, each 60 x 100 VDC units.
  graphics::TextState& t = graphics::text_state();
  t.characterWidth = 0.02f;
  t.characterHeight = 0.05f;
  params().areaWidth = 3000;
  params().areaHeight = 2000;
  // Selecting the font computes the cell from the area, 0.02 * 3000 = 60 and 0.05 * 2000 = 100,
  // and the counts from the picture, 6300 / 60 = 105 and 4500 / 100 = 45.
  graphics::GrScreenDispatch(graphics::op::select_font);
  EXPECT_NEAR(t.characterCellsAcross, 105.0f, 0.01f);
  EXPECT_NEAR(t.characterCellsDown, 45.0f, 0.01f);
  EXPECT_EQ(graphics::IGrStateQuery(19), 60);
  EXPECT_EQ(graphics::IGrStateQuery(20), 100);
  graphics::IGrSelect(graphics::kTargetWindow);
}

TEST_F(CgmRecording, AFullBufferRefusesRunsAndReportsEach) {
  recording_metafile(100, 100);
  graphics::MetafileEntry& e = graphics::metafile_table().entries[0];
  // Far too small for the opening elements, whose font list alone has hundreds of bytes, so the
  // buffer runs out during the selection itself.
  e.bufferCapacity = 40;
  graphics::IGrSelect(graphics::kTargetMetafile, 1);
  // A run that does not fit must leave the used count within the capacity.
  EXPECT_LE(e.bufferUsed, 40);
  bool full = false;
  // Other errors may be in the list too. One entry with this number and routine is enough.
  for (const auto& r : errors()) full = full || (r.number == 1062 && r.routine == "YYGCGM1");
  EXPECT_TRUE(full);
  graphics::IGrSelect(graphics::kTargetWindow);
}

}  // namespace

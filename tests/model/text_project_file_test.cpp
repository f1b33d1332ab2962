// The plain-text project file: its layout, a round trip of every field it holds (counts at 0
// and at their limits, values to the 15 digits of ES24.14), the reader's refusals leaving the
// model as it was, and the writer's refusals leaving no file.

#include "model/text_project_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <iomanip>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "scratch_files.h"

namespace {

namespace fs = std::filesystem;
using fundara_test::model_digest;

// Splits on CR LF and leaves the terminators out, so "a\r\nb\r\n" gives "a" and "b", and empty
// input gives no lines. A lone CR or LF stays inside its line. Text after the last CR LF fails the
// expectation and is dropped, so a caller's count of lines holds terminated lines alone.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// A model whose file fields all differ from a new project's; `layers` layers and `nodes` selected
// t-z nodes.
std::unique_ptr<model::ProjectModel> filled(int layers, int nodes, std::int32_t section_type) {
  // The defaults go in first and the assignments below overwrite them, so the order matters.
  // Callers keep to at most 50 layers and 501 nodes, the counts the reader accepts. Arrays are
  // filled from index 1.
  auto project = model::make_project_model();
  model::ProjectModel& m = *project;
  model::DEFAULTNEWINPUTFILE(m);
  m.PROJECTTITLE.TITLE = "Quay wall  ";
  m.PROJECTTITLE.JOBNUMBER = "J-17";
  m.PROJECTTITLE.ENGINEER = "A. Engineer";
  m.PROJECTTITLE.CLIENT = "Port";
  m.PROJECTTITLE.PROJECTDATE = "05/03/2026";
  m.PROJECTTITLE.DESCRIPTION = "Two lines\tof description";
  m.ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  m.PILEHEADLOAD.LOADINCREMENTS = 100;
  m.DESIGNFACTORS.STANDARD = 3;
  model::DesignFactors& f = m.DESIGNFACTORS;
  // Each factor is the one before times -7.3, starting at about -0.9012 and then 6.579, so all
  // thirteen differ in size and neighbours differ in sign. Two fields swapped by the reader would
  // therefore change the bytes written afterwards.
  double x = 0.123456789012345;
  for (double* v : {&f.SHAFTFACTOR1, &f.BASEFACTOR1, &f.TENSIONFACTOR1, &f.TOTALFACTOR1, &f.SHAFTFACTOR2, &f.BASEFACTOR2,
                    &f.TOTALFACTOR2, &f.TENSIONFACTOR2, &f.MODELFACTOR, &f.TENSIONLOAD1, &f.COMPRESSIONLOAD1,
                    &f.TENSIONLOAD2, &f.COMPRESSIONLOAD2})
    *v = (x *= -7.3);
  m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.45;
  m.PILEINFO.PLUGGED = 0;
  // One third has no exact form in 15 digits, so it exercises the rounding tolerance of
  // expect_same. The 2.5e-300 below needs an exponent of three digits, for which the ES24.14 form
  // drops the letter E.
  m.PILEINFO.CURRENTZONEABOVE = 1.0 / 3.0;
  m.PILEINFO.CURRENTZONEBELOW = 2.5e-300;
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  m.PILEINFO.CURRENTSECTIONTYPE = section_type;
  // The added 1e-13 puts a nonzero digit near the end of the 15: dimension 1 is written as
  // 1.00000000000100E-01, so a writer or reader that loses the last digits is noticed.
  for (int k = 1; k <= 4; ++k) m.PILEINFO.CURRENTDIMS[k] = 0.1 * k + 1e-13;
  m.PILEINFO.PERIMETER = 2.2;
  m.PILEINFO.AREA = 0.31;
  m.PILEINFO.SECONDMOMENT = 4.5e-3;
  m.PILEINFO.CURRENTMODULUS = 2.1e8;
  m.ANALYSISOPTIONS.MAXPILELENGTH = 31.25;
  // The three reals that follow are written as words rather than digits: infinity, minus infinity
  // and NaN have to pass through the writer and the reader as well.
  m.PILEINFO.PILELENGTH = std::numeric_limits<double>::infinity();
  m.SOILLAYERTABLE.GROUNDELEVATION = -std::numeric_limits<double>::infinity();
  m.ANALYSISOPTIONS.PILEHEADDEPTH = std::numeric_limits<double>::quiet_NaN();
  m.SOILLAYERTABLE.NUMLAYERS = layers;
  for (int l = 1; l <= layers; ++l) {
    m.SOILLAYERPROPS.OLDNAME[l] = "Layer " + std::to_string(l);
    m.SOILLAYERPROPS.BELOWWATERTABLE[l] = l % 2;
    m.SOILLAYERTABLE.LAYERTHICKNESS[l] = 1.5 * l;
    m.SOILLAYERPROPS.OLDSOILTYPE[l] = 1 + l % 4;
    m.SOILLAYERPROPS.OLDMETHODCODE[l] = 100 + l;
    m.SOILLAYERPROPS.OLDSTRENGTHINPUT[l] = -9;
    // Powers of -3.7 alternate in sign and grow with k, and the factor l sets the layers apart, so
    // a parameter read into the wrong column or layer shows.
    for (int k = 1; k <= 8; ++k) m.SOILLAYERPROPS.OLDPARAMS[l][k] = std::pow(-3.7, k) * l;
    // The remainder keeps every option at 98 or less, which fits the columns of two characters
    // used for options 5 and 6. Layer 50 with k = 6 gives 300 % 99 = 3. In layer 1 option k is
    // simply k, which lets the layout test read the order of the options from the digits.
    for (int k = 1; k <= 6; ++k) m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][k] = (k * l) % 99;
    m.TZQZMODELTABLE.FSMAX[l] = 100.0 + l;
    m.TZQZMODELTABLE.FBMAX[l] = 1e4 + l;
    m.SOILLAYERPROPS.OLDCOLOUR[l] = 16777215 - l;
  }
  m.PILEHEADLOAD.SETTLEMENTLOAD = -1234.5;
  m.PILEINFO.LOADDIRECTION = 0;
  m.TZCURVESELECTION.count = nodes;
  for (int i = 1; i <= nodes; ++i) m.TZCURVESELECTION.nodes[i] = i;
  return project;
}

// Equal, or both NaN, or within the 15 significant digits ES24.14 carries.
void expect_same(double read, double written, const std::string& what) {
  // NaN is unequal to itself, so it has to be handled before the equality test.
  if (std::isnan(written)) {
    EXPECT_TRUE(std::isnan(read)) << what;
    return;
  }
  // Equal infinities must return here: their difference is NaN, and the comparison below would
  // fail on it. Equal zeros leave here too.
  if (read == written) return;
  // Half a unit in the fourteenth decimal is 5e-15 of a mantissa of 1, the worst case, and
  // relatively less for larger mantissas. One third reads back about 1e-15 off in relative terms
  // and passes.
  EXPECT_LE(std::fabs(read - written), 5e-15 * std::fabs(written)) << std::setprecision(17) << what << ": " << read << " vs " << written;
}

// Takes the model that was written as a and the one that was read as b. Some of the design factors
// are not compared here; a misread one shows in the comparison of bytes that the calling tests
// make afterwards.
void expect_round_trip(const model::ProjectModel& a, const model::ProjectModel& b) {
  EXPECT_EQ(b.PROJECTTITLE.TITLE.view(), a.PROJECTTITLE.TITLE.view());
  EXPECT_EQ(b.PROJECTTITLE.JOBNUMBER.view(), a.PROJECTTITLE.JOBNUMBER.view());
  EXPECT_EQ(b.PROJECTTITLE.ENGINEER.view(), a.PROJECTTITLE.ENGINEER.view());
  EXPECT_EQ(b.PROJECTTITLE.CLIENT.view(), a.PROJECTTITLE.CLIENT.view());
  EXPECT_EQ(b.PROJECTTITLE.PROJECTDATE.view(), a.PROJECTTITLE.PROJECTDATE.view());
  EXPECT_EQ(b.PROJECTTITLE.DESCRIPTION.view(), a.PROJECTTITLE.DESCRIPTION.view());
  EXPECT_EQ(b.ANALYSISOPTIONS.NUMPILELENGTHS, a.ANALYSISOPTIONS.NUMPILELENGTHS);
  EXPECT_EQ(b.PILEHEADLOAD.LOADINCREMENTS, a.PILEHEADLOAD.LOADINCREMENTS);
  EXPECT_EQ(b.DESIGNFACTORS.STANDARD, a.DESIGNFACTORS.STANDARD);
  const auto& fa = a.DESIGNFACTORS;
  const auto& fb = b.DESIGNFACTORS;
  expect_same(fb.SHAFTFACTOR1, fa.SHAFTFACTOR1, "shaft factor 1");
  expect_same(fb.TENSIONFACTOR1, fa.TENSIONFACTOR1, "tension factor 1");
  expect_same(fb.TOTALFACTOR2, fa.TOTALFACTOR2, "total factor 2");
  expect_same(fb.COMPRESSIONLOAD2, fa.COMPRESSIONLOAD2, "compression load 2");
  expect_same(b.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR, a.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR, "reduction");
  EXPECT_EQ(b.PILEINFO.PLUGGED, a.PILEINFO.PLUGGED);
  expect_same(b.PILEINFO.CURRENTZONEABOVE, a.PILEINFO.CURRENTZONEABOVE, "X1");
  expect_same(b.PILEINFO.CURRENTZONEBELOW, a.PILEINFO.CURRENTZONEBELOW, "X2");
  EXPECT_EQ(b.ANALYSISOPTIONS.SELECTEDPILETYPE, a.ANALYSISOPTIONS.SELECTEDPILETYPE);
  EXPECT_EQ(b.PILEINFO.CURRENTSECTIONTYPE, a.PILEINFO.CURRENTSECTIONTYPE);
  const int dims = model::older_dimension_count(a.PILEINFO.CURRENTSECTIONTYPE);
  // For section type 6 the comparison stops at the first dimension. Other types compare as many as
  // older_dimension_count gives, and a count of 0 skips the loop.
  for (int k = 1; k <= (a.PILEINFO.CURRENTSECTIONTYPE == 6 ? 1 : dims); ++k)
    expect_same(b.PILEINFO.CURRENTDIMS[k], a.PILEINFO.CURRENTDIMS[k], "dimension " + std::to_string(k));
  // The expected width is the written model's first dimension, not its own PILEWIDTH: the reader
  // is required to set the width from that dimension.
  if (dims > 0) expect_same(b.PILEINFO.PILEWIDTH, a.PILEINFO.CURRENTDIMS[1], "pile width");
  if (a.PILEINFO.CURRENTSECTIONTYPE == model::kSectionUserDefined) {
    expect_same(b.PILEINFO.PERIMETER, a.PILEINFO.PERIMETER, "perimeter");
    expect_same(b.PILEINFO.AREA, a.PILEINFO.AREA, "area");
  }
  expect_same(b.PILEINFO.SECONDMOMENT, a.PILEINFO.SECONDMOMENT, "second moment");
  expect_same(b.PILEINFO.CURRENTMODULUS, a.PILEINFO.CURRENTMODULUS, "modulus");
  expect_same(b.ANALYSISOPTIONS.MAXPILELENGTH, a.ANALYSISOPTIONS.MAXPILELENGTH, "max length");
  expect_same(b.PILEINFO.PILELENGTH, a.PILEINFO.PILELENGTH, "length");
  expect_same(b.SOILLAYERTABLE.GROUNDELEVATION, a.SOILLAYERTABLE.GROUNDELEVATION, "ground");
  expect_same(b.ANALYSISOPTIONS.PILEHEADDEPTH, a.ANALYSISOPTIONS.PILEHEADDEPTH, "head depth");
  // The loop below indexes both models by this count, so a mismatch ends the helper here. A fatal
  // assertion returns from this function alone; the calling test carries on.
  ASSERT_EQ(b.SOILLAYERTABLE.NUMLAYERS, a.SOILLAYERTABLE.NUMLAYERS);
  for (int l = 1; l <= a.SOILLAYERTABLE.NUMLAYERS; ++l) {
    const auto& pa = a.SOILLAYERPROPS;
    const auto& pb = b.SOILLAYERPROPS;
    EXPECT_EQ(pb.OLDNAME[l].view(), pa.OLDNAME[l].view());
    EXPECT_EQ(pb.BELOWWATERTABLE[l], pa.BELOWWATERTABLE[l]);
    expect_same(b.SOILLAYERTABLE.LAYERTHICKNESS[l], a.SOILLAYERTABLE.LAYERTHICKNESS[l], "thickness");
    EXPECT_EQ(pb.OLDSOILTYPE[l], pa.OLDSOILTYPE[l]);
    EXPECT_EQ(pb.OLDMETHODCODE[l], pa.OLDMETHODCODE[l]);
    EXPECT_EQ(pb.OLDSTRENGTHINPUT[l], pa.OLDSTRENGTHINPUT[l]);
    for (int k = 1; k <= 8; ++k) expect_same(pb.OLDPARAMS[l][k], pa.OLDPARAMS[l][k], "parameter");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(pb.OLDLAYEROPTIONS[l][k], pa.OLDLAYEROPTIONS[l][k]);
    expect_same(b.TZQZMODELTABLE.FSMAX[l], a.TZQZMODELTABLE.FSMAX[l], "fs-max");
    expect_same(b.TZQZMODELTABLE.FBMAX[l], a.TZQZMODELTABLE.FBMAX[l], "fb-max");
    EXPECT_EQ(pb.OLDCOLOUR[l], pa.OLDCOLOUR[l]);
  }
  expect_same(b.PILEHEADLOAD.SETTLEMENTLOAD, a.PILEHEADLOAD.SETTLEMENTLOAD, "load");
  EXPECT_EQ(b.PILEINFO.LOADDIRECTION, a.PILEINFO.LOADDIRECTION);
  ASSERT_EQ(b.TZCURVESELECTION.count, a.TZCURVESELECTION.count);
  for (int i = 1; i <= a.TZCURVESELECTION.count; ++i) EXPECT_EQ(b.TZCURVESELECTION.nodes[i], a.TZCURVESELECTION.nodes[i]);
}

// Owns a fresh directory under /tmp for the length of a test or of one pass through a loop, and
// removes it with its contents at the end.
struct Scratch {
  fs::path dir;
  Scratch() {
    // mkdtemp writes the unique name over the X characters, so the template has to be a writable
    // array and not a pointer to a literal.
    char tmpl[] = "/tmp/fdr_text_file_XXXXXX";
    dir = ::mkdtemp(tmpl);
  }
  ~Scratch() {
    std::error_code e;
    // Deleting entries needs write permission on the directory, so the owner's rights are put back
    // before the removal. The overloads that take an error code keep a filesystem error from being
    // thrown out of the destructor.
    fs::permissions(dir, fs::perms::owner_all, e);
    fs::remove_all(dir, e);
  }
};

TEST(TextProjectFile, RoundTripsEveryFieldWithCountsAtZeroAndAtTheirLimits) {
  struct Case {
    int layers, nodes;
    std::int32_t type;
  };
  // The pairs cover no layers with no nodes, and the limits of 50 layers with 501 nodes. Type 7
  // lies outside 1 to 6, so that pass has no dimension line in the file.
  for (const Case c : {Case{0, 0, 1}, Case{50, 501, 6}, Case{3, 2, 4}, Case{1, 1, 2}, Case{2, 0, 5}, Case{1, 0, 7}}) {
    SCOPED_TRACE(std::to_string(c.layers) + " layers, type " + std::to_string(c.type));
    Scratch scratch;
    const auto a = filled(c.layers, c.nodes, c.type);
    const std::string file = (scratch.dir / "p.txt").string();
    ASSERT_TRUE(model::SAVEINPUTTXTFILE(*a, file).ok);
    auto b = model::make_project_model();
    // The target starts from the new project's values, which differ from those of filled, so a
    // field the reader passes over keeps its default and fails the comparison.
    model::DEFAULTNEWINPUTFILE(*b);
    b->RESULTSFLAG = 7;  // not in the file: kept
    const auto outcome = model::OPENINPUTTXTFILE(*b, file);
    ASSERT_TRUE(outcome.ok) << outcome.reason;
    expect_round_trip(*a, *b);
    EXPECT_EQ(b->RESULTSFLAG, 7);

    // What was read writes the same bytes again.
    std::string first, second;
    ASSERT_TRUE(model::text_project_bytes(*a, first).ok);
    ASSERT_TRUE(model::text_project_bytes(*b, second).ok);
    // Byte equality is a fair demand although reals are rounded on the first write: a decimal of
    // 15 significant digits survives the trip through a double and prints as the same digits. It
    // also covers fields that expect_round_trip does not look at.
    EXPECT_EQ(first, second);
  }
}

// The writer's 15 digits round the largest double up past it (1.79769313486232E+308); that
// form reads back as the largest double, either sign, in every kind of field, and every other
// value beyond the range stays refused.
TEST(TextProjectFile, TheLargestDoublesReadBackAndWriteTheSameBytes) {
  const double most = std::numeric_limits<double>::max();
  const double least = std::numeric_limits<double>::lowest();
  // The H section writes four dimensions on its line, so CURRENTDIMS[2] reaches the file, and two
  // layers are needed for the entries with index 2 below.
  const auto a = filled(2, 1, model::kSectionH);
  a->DESIGNFACTORS.SHAFTFACTOR1 = most;
  a->DESIGNFACTORS.COMPRESSIONLOAD2 = least;
  a->PILEINFO.CURRENTDIMS[2] = most;
  a->PILEINFO.CURRENTMODULUS = least;
  a->SOILLAYERTABLE.LAYERTHICKNESS[2] = most;
  a->SOILLAYERPROPS.OLDPARAMS[1][3] = least;
  a->TZQZMODELTABLE.FBMAX[2] = most;
  a->PILEHEADLOAD.SETTLEMENTLOAD = least;
  std::string first;
  ASSERT_TRUE(model::text_project_bytes(*a, first).ok);
  // With three exponent digits the field carries no E, so 1.79769313486232E+308 appears as
  // 1.79769313486232+308.
  ASSERT_NE(first.find("1.79769313486232+308"), std::string::npos);
  ASSERT_NE(first.find("-1.79769313486232+308"), std::string::npos);
  auto b = model::make_project_model();
  const auto outcome = model::read_text_project(*b, first);
  ASSERT_TRUE(outcome.ok) << outcome.reason;
  EXPECT_EQ(b->DESIGNFACTORS.SHAFTFACTOR1, most);
  EXPECT_EQ(b->DESIGNFACTORS.COMPRESSIONLOAD2, least);
  EXPECT_EQ(b->PILEINFO.CURRENTDIMS[2], most);
  EXPECT_EQ(b->PILEINFO.CURRENTMODULUS, least);
  EXPECT_EQ(b->SOILLAYERTABLE.LAYERTHICKNESS[2], most);
  EXPECT_EQ(b->SOILLAYERPROPS.OLDPARAMS[1][3], least);
  EXPECT_EQ(b->TZQZMODELTABLE.FBMAX[2], most);
  EXPECT_EQ(b->PILEHEADLOAD.SETTLEMENTLOAD, least);
  expect_round_trip(*a, *b);
  std::string second;
  ASSERT_TRUE(model::text_project_bytes(*b, second).ok);
  EXPECT_EQ(first, second);

  // The maximum pile length's line in the form with the E, then past the largest double.
  const std::size_t at = first.find("    3.12500000000000E+01");
  ASSERT_NE(at, std::string::npos);
  const struct {
    const char* field;
    bool read;
    double value;
  } fields[] = {{"   1.79769313486232E+308", true, most},  {"  -1.79769313486232E+308", true, least},
                {"   1.79769313486232E308", true, most},  {"   1.79769313486233E+308", false, 0},
                {"   1.79769313486232E+309", false, 0},   {"  -1.8E+308", false, 0},
                {"  17.9769313486232E+307", false, 0}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.field);
    std::string bytes = first;
    bytes.replace(at, 24, f.field);
    auto m = model::make_project_model();
    const auto read = model::read_text_project(*m, bytes);
    ASSERT_EQ(read.ok, f.read) << read.reason;
    if (f.read) {
      EXPECT_EQ(m->ANALYSISOPTIONS.MAXPILELENGTH, f.value);
    } else {
      EXPECT_EQ(read.field, "maximum pile length");
    }
  }
}

TEST(TextProjectFile, LayoutOfTheLines) {
  // No layers: "Soil", a count of 0, "Load", the two load lines, "GUI" and the node list.
  const auto m = filled(0, 2, model::kSectionCircular);
  std::string bytes;
  ASSERT_TRUE(model::text_project_bytes(*m, bytes).ok);
  const auto lines = lines_of(bytes);
  // The 48 lines are 8 for the version and title block, 21 for the options, 10 for the pile, 2 for
  // the soil, 3 for the load and 4 for the GUI block with its two nodes. Indices here count from
  // 0, while the reader's messages count lines from 1.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[0], "Fundara 2.3");
  EXPECT_EQ(lines[1], "Title");
  EXPECT_EQ(lines[2], "Quay wall" + std::string(55, ' '));  // 64 characters, trailing blanks kept
  EXPECT_EQ(lines[7].size(), 1280u);
  EXPECT_EQ(lines[8], "Option");
  EXPECT_EQ(lines[9], "500");
  EXPECT_EQ(lines[10], "100");
  EXPECT_EQ(lines[11], "  3");
  EXPECT_EQ(lines[25], "    4.50000000000000E-01");
  EXPECT_EQ(lines[25].size(), 24u);
  EXPECT_EQ(lines[26], "  0");
  EXPECT_EQ(lines[29], "Pile");
  EXPECT_EQ(lines[30], "2");
  EXPECT_EQ(lines[31], "1");
  EXPECT_EQ(lines[32], "    1.00000000000100E-01");  // the one dimension of a circular section
  EXPECT_EQ(lines[35], "    3.12500000000000E+01");
  EXPECT_EQ(lines[36].find_first_not_of(' '), lines[36].size() - 8);  // "Infinity", right-justified
  EXPECT_EQ(lines[38].substr(21), "NaN");
  EXPECT_EQ(lines[39], "Soil");
  EXPECT_EQ(lines[40], " 0");
  EXPECT_EQ(lines[41], "Load");
  EXPECT_EQ(lines[42], "   -1.23450000000000E+03");
  EXPECT_EQ(lines[43], " 0");
  EXPECT_EQ(lines[44], "GUI");
  EXPECT_EQ(lines[45], "  2");
  EXPECT_EQ(lines[46], "  1");
  EXPECT_EQ(lines[47], "  2");

  // One layer of an H pile: four dimensions on one line, the layer's nine lines, its GUI pair.
  const auto h = filled(1, 0, model::kSectionH);
  ASSERT_TRUE(model::text_project_bytes(*h, bytes).ok);
  const auto hl = lines_of(bytes);
  // Four reals of 24 characters each. The same width explains the 192 characters of the eight
  // parameters and the 48 of the fs-max and fb-max pair further down.
  EXPECT_EQ(hl[32].size(), 96u);
  EXPECT_EQ(hl[41].size(), 256u);  // the layer name
  EXPECT_EQ(hl[42], " 1");
  EXPECT_EQ(hl[44], " 2");
  EXPECT_EQ(hl[45], "101");
  EXPECT_EQ(hl[46], "-9");
  EXPECT_EQ(hl[47].size(), 192u);
  // Options 5 and 6 stand with the layer's soil data, while the other four follow the colour in
  // the GUI block in the order 3, 1, 2, 4. A change to either line has to keep this split.
  EXPECT_EQ(hl[48], " 5 6");
  EXPECT_EQ(hl[49].size(), 48u);
  EXPECT_EQ(hl[54], "  16777214");
  EXPECT_EQ(hl[55], "  3  1  2  4");

  // A section type outside 1 to 6 writes no dimension line.
  const auto other = filled(0, 0, 9);
  ASSERT_TRUE(model::text_project_bytes(*other, bytes).ok);
  // The elastic modulus moves up to the place where the dimensions would otherwise stand.
  EXPECT_EQ(lines_of(bytes)[32], "    2.10000000000000E+08");
}

TEST(TextProjectFile, TheReaderRefusesDamagedFilesAndLeavesTheModelAsItWas) {
  const auto source = filled(2, 3, model::kSectionPipe);
  std::string good;
  ASSERT_TRUE(model::text_project_bytes(*source, good).ok);
  const auto lines = lines_of(good);
  auto joined = [&](std::vector<std::string> ls, const std::string& end = "\r\n") {
    std::string out;
    for (const auto& l : ls) out += l + end;
    return out;
  };
  auto with_line = [&](std::size_t index, const std::string& text) {
    auto ls = lines;
    ls[index] = text;
    return joined(ls);
  };
  struct Case {
    const char* what;
    std::string bytes;
    int line;
    const char* field;
  };
  const std::vector<Case> cases{
      {"empty file", "", 1, "block tag"},
      {"ends after the title", joined({lines.begin(), lines.begin() + 8}), 9, "block tag"},
      {"ends inside the layers", joined({lines.begin(), lines.begin() + 45}), 46, "model number"},
      {"layer count 51", with_line(40, "51"), 41, "number of layers"},
      {"layer count negative", with_line(40, "-1"), 41, "number of layers"},
      {"layer count not a number", with_line(40, "x2"), 41, "number of layers"},
      {"node count 502", with_line(lines.size() - 4, "502"), static_cast<int>(lines.size()) - 3, "number of selected nodes"},
      {"a real that does not convert", with_line(35, "  3.1250000000000xE+01"), 36, "maximum pile length"},
      {"a stray byte", with_line(33, std::string("  2.1\x01") + "0000000000000E+08"), 34, "elastic modulus"},
      {"a real beyond double", with_line(35, "  1.0E+999"), 36, "maximum pile length"},
      {"CR alone inside an integer", with_line(9, "5\r00"), 10, "length increment number"},
      {"the last node missing", joined({lines.begin(), lines.end() - 1}), static_cast<int>(lines.size()), "selected node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target is filled with other counts and another section type than the source, so a
    // partial read would alter its digest.
    auto m = filled(1, 1, model::kSectionCircular);
    const auto before = model_digest(*m);
    const auto outcome = model::read_text_project(*m, c.bytes);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, c.line);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_NE(outcome.reason.find("Line " + std::to_string(c.line)), std::string::npos) << outcome.reason;
    EXPECT_EQ(model_digest(*m), before);
  }

  // LF alone, a last line without an end, a short text line and one longer than its field.
  auto ls = lines;
  ls[2] = "Short";
  ls[3] = std::string(70, 'x');
  std::string lf = joined(ls, "\n");
  // Removes the final LF, so the last node's line ends with the data.
  lf.pop_back();
  auto m = model::make_project_model();
  const auto outcome = model::read_text_project(*m, lf);
  ASSERT_TRUE(outcome.ok) << outcome.reason;
  // Text fields have a fixed width of 64: the five letters are padded with 59 blanks, and the line
  // of 70 characters is cut to its first 64.
  EXPECT_EQ(m->PROJECTTITLE.TITLE.view(), "Short" + std::string(59, ' '));
  EXPECT_EQ(m->PROJECTTITLE.JOBNUMBER.view(), std::string(64, 'x'));
  EXPECT_EQ(m->TZCURVESELECTION.count, 3);
  EXPECT_EQ(m->TZCURVESELECTION.nodes[3], 3);
}

TEST(TextProjectFile, TheWriterRefusesWhatItCannotWriteAndLeavesNoFile) {
  Scratch scratch;
  const auto m = filled(1, 0, 1);
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 1000;  // asterisks in I3
  const fs::path file = scratch.dir / "p.txt";
  // The file exists beforehand, so the checks show that a refused save leaves earlier contents in
  // place instead of truncating them.
  fundara_test::put_file(file, "kept");
  auto outcome = model::SAVEINPUTTXTFILE(*m, file.string());
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.field, "length increment number");
  EXPECT_EQ(fundara_test::file_contents(file), "kept");

  // Back to a value that fits three columns, so the refusals that follow can come from the text
  // alone.
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 5;
  // A text typed over several lines: refused by name, never written for the reader to refuse.
  struct Broken {
    const char* field;
    services::TextRef text;
    const char* value;
  };
  const Broken broken[] = {{"title", m->PROJECTTITLE.TITLE.ref(), "Pier 4\nnorth"},
                           {"description", m->PROJECTTITLE.DESCRIPTION.ref(), "Driven piles\r\nsecond line"},
                           {"layer name", m->SOILLAYERPROPS.OLDNAME[1].ref(), "clay\n"}};
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.field);
    // A copy is needed because b.text refers to the model's own field, which the next assignment
    // overwrites. Putting the copy back at the end of the pass leaves the next case with one
    // broken field.
    const std::string kept(b.text.view());
    b.text.assign(b.value);
    outcome = model::SAVEINPUTTXTFILE(*m, file.string());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.field, b.field);
    EXPECT_EQ(outcome.reason,
              "The " + std::string(b.field) + " holds a line break, which a line of the text file cannot carry.");
    EXPECT_EQ(fundara_test::file_contents(file), "kept");
    b.text.assign(kept);
  }
  // A lone CR ends no line: it is written and reads back.
  m->PROJECTTITLE.DESCRIPTION.assign("a\rb");
  ASSERT_TRUE(model::SAVEINPUTTXTFILE(*m, file.string()).ok);
  auto back = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTTXTFILE(*back, file.string()).ok);
  EXPECT_EQ(back->PROJECTTITLE.DESCRIPTION.view(), m->PROJECTTITLE.DESCRIPTION.view());
  fundara_test::put_file(file, "kept");

  const fs::path locked = scratch.dir / "locked";
  fs::create_directory(locked);
  // Reading and entering stay allowed so that the listing at the end works; creating a file inside
  // does not.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const bool root = ::geteuid() == 0;
  struct Name {
    const char* what;
    std::string name;
  };
  std::vector<Name> names{{"blank", "   "},
                          {"over 256 bytes", (scratch.dir / std::string(300, 'a')).string()},
                          {"a folder", scratch.dir.string()},
                          {"a missing folder", (scratch.dir / "none" / "p.txt").string()}};
  // Root is not held back by the permission bits and could create the file, so the case is left
  // out for that user.
  if (!root) names.push_back({"an unwritable folder", (locked / "p.txt").string()});
  for (const Name& n : names) {
    SCOPED_TRACE(n.what);
    // The model itself was saved successfully just above, so a refusal here is due to the name.
    // The reader is given the same name and has to refuse it as well.
    outcome = model::SAVEINPUTTXTFILE(*m, n.name);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.reason.empty());
    auto into = model::make_project_model();
    EXPECT_FALSE(model::OPENINPUTTXTFILE(*into, n.name).ok);
  }
  // No file, not even a temporary one, may remain in the folder after the refused save.
  EXPECT_EQ(fundara_test::listing(locked).size(), 0u);
}

}  // namespace

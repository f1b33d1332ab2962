// The change check against the saved project file: each comparison's code on 2.3 files, a
// current file stopping at the Option block, the model left as it was on any outcome but 0, and
// the named file only ever read.

#include "model/binary_change_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/project_file_write.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "scratch_files.h"

namespace {

using fixture::OlderProjectDesc;
using fixture::OlderVersion;
using fundara_test::model_digest;
using model::check_binary_file_change;

// Sets the model to hold what the described 2.3 file holds, the node list and legacy code
// included.
void match_model(model::ProjectModel& m, const OlderProjectDesc& d) {
  // Each field the check compares has to be set here, because a field left out would show up as a
  // false difference. The cases loop calls this again and again on one model without resetting it,
  // so these assignments are also what undoes the previous case's tweak.
  model::ProjectTitle& title = m.PROJECTTITLE;
  title.TITLE = d.title;
  title.JOBNUMBER = d.job_number;
  title.ENGINEER = d.engineer;
  title.CLIENT = d.client;
  title.PROJECTDATE = d.project_date;
  title.DESCRIPTION = d.description;
  model::AnalysisOptions& options = m.ANALYSISOPTIONS;
  model::DesignFactors& f = m.DESIGNFACTORS;
  model::PileInfo& pile = m.PILEINFO;
  options.NUMPILELENGTHS = d.num_pile_lengths;
  m.PILEHEADLOAD.LOADINCREMENTS = d.load_increments;
  f.STANDARD = d.standard;
  // The order is that of the description's factors array and is not the same for both sets:
  // TENSIONFACTOR1 comes before TOTALFACTOR1, but TOTALFACTOR2 before TENSIONFACTOR2. The case
  // table picks factors by the same positions, so factor(6, ...) changes TOTALFACTOR2 and expects
  // 2411, while factor(7, ...) changes TENSIONFACTOR2 and expects 2412. A reordering here has to
  // be made there too.
  double* factors[13] = {&f.SHAFTFACTOR1, &f.BASEFACTOR1,  &f.TENSIONFACTOR1,   &f.TOTALFACTOR1, &f.SHAFTFACTOR2,
                         &f.BASEFACTOR2,  &f.TOTALFACTOR2, &f.TENSIONFACTOR2,   &f.MODELFACTOR,  &f.TENSIONLOAD1,
                         &f.COMPRESSIONLOAD1, &f.TENSIONLOAD2, &f.COMPRESSIONLOAD2};
  for (int k = 0; k < 13; ++k) *factors[k] = d.factors[k];
  options.SHAFTREDUCTIONFACTOR = d.shaft_reduction_factor;
  pile.PLUGGED = d.plugged;
  pile.CURRENTZONEABOVE = d.zone_above;
  pile.CURRENTZONEBELOW = d.zone_below;
  options.UNITFLAG = d.unit_flag;
  f.SLSCHECK = d.sls_check;
  pile.ADVANCEDINPUT = d.advanced_input;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGMS = d.fleming_ms;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGKE = d.fleming_ke;
  m.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = d.fleming_eb;
  options.SELECTEDPILETYPE = d.pile_type;
  pile.CURRENTSECTIONTYPE = d.section_type;
  // The model's arrays count from 1 and the description's from 0, so dims[0] goes to
  // CURRENTDIMS[1] and dims[3] to CURRENTDIMS[4].
  for (int k = 1; k <= 4; ++k) pile.CURRENTDIMS[k] = d.dims[k - 1];
  // The width is taken from the first dimension. A file with another dims[0] therefore disagrees
  // with both CURRENTDIMS[1] and PILEWIDTH and is expected to give 33, so 391 shows only when the
  // model's PILEWIDTH alone is changed.
  pile.PILEWIDTH = d.dims[0];
  pile.PERIMETER = d.perimeter;
  pile.AREA = d.area;
  pile.CURRENTMODULUS = d.modulus;
  pile.SECONDMOMENT = d.second_moment;
  options.MAXPILELENGTH = d.max_pile_length;
  pile.PILELENGTH = d.pile_length;
  m.SOILLAYERTABLE.GROUNDELEVATION = d.ground_elevation;
  options.PILEHEADDEPTH = d.pile_head_depth;
  m.SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(d.layers.size());
  for (std::size_t i = 0; i < d.layers.size(); ++i) {
    // Layers shift by one as well: the file's layers[1] is the model's layer 2. A parameter shifts
    // in both indexes, so layers[0].params[2] is OLDPARAMS[1][3], the pair that the "parameter 0"
    // cases use.
    const int l = static_cast<int>(i) + 1;
    const fixture::OlderLayerDesc& y = d.layers[i];
    model::SoilLayerProps& props = m.SOILLAYERPROPS;
    props.OLDNAME[l] = y.name;
    props.BELOWWATERTABLE[l] = y.below_water;
    m.SOILLAYERTABLE.LAYERTHICKNESS[l] = y.thickness;
    props.OLDSOILTYPE[l] = y.soil_type;
    props.OLDMETHODCODE[l] = y.method_code;
    props.OLDSTRENGTHINPUT[l] = y.strength_input;
    for (int k = 1; k <= 8; ++k) props.OLDPARAMS[l][k] = y.params[k - 1];
    // The slots of OLDLAYEROPTIONS are not in the order of these lines: 1 strength, 2 resistance,
    // 3 stiffness, 4 maximum resistance, 5 T-Z and 6 Q-W. Swapping two of them makes a matching
    // file look different wherever their values differ.
    props.OLDLAYEROPTIONS[l][5] = y.tz_option;
    props.OLDLAYEROPTIONS[l][6] = y.qw_option;
    m.TZQZMODELTABLE.FSMAX[l] = y.fs_max;
    m.TZQZMODELTABLE.FBMAX[l] = y.fb_max;
    m.SOILLAYERTABLE.DOWNDRAGFLAG[l] = y.downdrag_flag;
    m.SOILLAYERTABLE.DOWNDRAGLOAD[l] = y.downdrag_load;
    props.OLDCOLOUR[l] = y.colour;
    props.OLDLAYEROPTIONS[l][3] = y.stiffness_default;
    props.OLDLAYEROPTIONS[l][1] = y.strength_default;
    props.OLDLAYEROPTIONS[l][2] = y.resistance_default;
    props.OLDLAYEROPTIONS[l][4] = y.max_resistance_default;
  }
  m.PILEHEADLOAD.SETTLEMENTLOAD = d.settlement_load;
  pile.LOADDIRECTION = d.load_direction;
  // Only the entries up to the count are written. Nodes beyond it keep whatever the model held
  // before, which the check is expected to leave alone too.
  m.TZCURVESELECTION.count = static_cast<std::int32_t>(d.nodes.size());
  for (std::size_t i = 0; i < d.nodes.size(); ++i) m.TZCURVESELECTION.nodes[static_cast<int>(i) + 1] = d.nodes[i];
  pile.LEGACYCODE = d.legacy_code;
}

// Keeps only the bytes. A test that overwrites a field after building needs the BuiltFile itself,
// since that is what gives the field offsets.
std::vector<std::byte> file_of(const OlderProjectDesc& d) { return fixture::build(d).bytes; }

// Returns a new description on each call, so a test can alter its copy freely. Its nodes 3 and 6
// and its legacy code 1 are what the take-over test expects to find in the model.
OlderProjectDesc small_file() { return fixture::small_older_project(OlderVersion::v23); }

// Keeps one heap-allocated model for the whole suite and overwrites it with a freshly made one
// before each test, so no test sees another's changes. The raw pointer owns the model from
// SetUpTestSuite to TearDownTestSuite. The derived file fixture inherits both functions and the
// pointer; that works because GoogleTest runs suites one after another, and each suite's set-up
// makes a new model.
class BinaryChangeCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { project_ = model::make_project_model().release(); }
  static void TearDownTestSuite() { delete project_; }
  void SetUp() override { *project_ = *model::make_project_model(); }

  model::ProjectModel& m() { return *project_; }

  static model::ProjectModel* project_;
};

model::ProjectModel* BinaryChangeCheck::project_ = nullptr;

// Proves the take-over in two steps. The digest is recorded while the model already agrees with
// the file, then the node list, legacy code and date are disturbed and the check runs. The count
// goes from 7 back to 2 and node 1 from 99 back to 3, while node 3 and the date must keep their
// disturbed values. Once those two are put back by hand, an equal digest shows that nothing else
// moved.
TEST_F(BinaryChangeCheck, MatchingFileHandsOverItsNodeSelectionAndLegacyCodeAndNothingElse) {
  OlderProjectDesc file = small_file();
  file.project_date = "31/12/1999";  // not compared
  match_model(m(), file);
  // Has to be taken before the disturbances below, because it stands for the state the model
  // should return to.
  const auto expected = model_digest(m());
  m().TZCURVESELECTION.count = 7;
  m().TZCURVESELECTION.nodes[1] = 99;
  m().TZCURVESELECTION.nodes[3] = 42;  // past the file's count: kept
  m().PILEINFO.LEGACYCODE = 9;
  m().PROJECTTITLE.PROJECTDATE = "01/01/2000";
  const model::ProjectModel& p = m();
  EXPECT_EQ(check_binary_file_change(m(), file_of(file)), 0);
  EXPECT_EQ(p.TZCURVESELECTION.count, 2);
  EXPECT_EQ(p.TZCURVESELECTION.nodes[1], 3);
  EXPECT_EQ(p.TZCURVESELECTION.nodes[2], 6);
  EXPECT_EQ(p.TZCURVESELECTION.nodes[3], 42);
  EXPECT_EQ(p.PILEINFO.LEGACYCODE, 1);
  // Only the ten characters of the date are compared, so whatever the field holds after them does
  // not matter.
  EXPECT_EQ(std::string_view(p.PROJECTTITLE.PROJECTDATE).substr(0, 10), "01/01/2000");
  m().TZCURVESELECTION.nodes[3] = 0;
  m().PROJECTTITLE.PROJECTDATE = file.project_date;
  EXPECT_EQ(model_digest(m()), expected);
}

// One row of the table below. An empty function means no change on that side, and code 0 means the
// check must find no difference. When both functions are given, the model is matched to the
// changed file first and only then tweaked, so the tweak is the one disagreement under test.
struct CodeCase {
  const char* name;
  std::function<void(OlderProjectDesc&)> file;      // applied to the file only
  std::function<void(model::ProjectModel&)> model;  // applied to the model after matching
  std::int32_t code;
};

// Every code the table names, and the limits of each kind of comparison.
TEST_F(BinaryChangeCheck, FirstDifferenceGivesItsCodeAndLeavesTheModel) {
  using D = OlderProjectDesc;
  using P = model::ProjectModel;
  // Dimensions 3 and 4 are tested on section type 4. A file with section type 6 holds a second
  // moment twice while the model has a single SECONDMOMENT, so user_section makes the two equal;
  // otherwise one of them would disagree besides the perimeter or area being tested.
  auto h_section = [](D& d) { d.section_type = 4; };
  auto user_section = [](D& d) { d.section_type = 6; d.user_second_moment = d.second_moment; };
  // Captures by value, since the returned function runs long after k and v are gone.
  auto factor = [](int k, double v) { return [k, v](D& d) { d.factors[k] = v; }; };
  // The rows pin the kind of tolerance as well as the code. Shaft factor 1 is relative: a factor
  // of 1 + 9e-7 still passes. Tension load 1 is absolute: 1.0e-5 on 100 is only 1e-7 of the value,
  // yet it gives 251. Pile length is measured against the maximum length: 3.0e-5 over 40 is 7.5e-7
  // and passes, though over the length of 20 it would be 1.5e-6. With a maximum of 0, even 1e-9
  // counts. Rows that change two fields, such as head depth with ground level, pin which one is
  // reported first.
  const std::vector<CodeCase> cases = {
      {"trailing blanks", [](D& d) { d.title += "   "; d.description += "  "; }, nullptr, 0},
      {"trailing bytes", [](D& d) { d.trailing = "more"; }, nullptr, 0},
      {"header of any version", [](D& d) { d.header = "Fundara 2.6.1"; }, nullptr, 0},
      {"block tags unread", [](D& d) { d.tag_soil = "Xxxx"; d.tag_layout = "Zzz"; }, nullptr, 0},
      {"title", [](D& d) { d.title = "Wharf"; }, nullptr, 11},
      {"job", [](D& d) { d.job_number = "J-0816"; }, nullptr, 12},
      {"engineer", [](D& d) { d.engineer = ""; }, nullptr, 13},
      {"client", [](D& d) { d.client = "Port"; }, nullptr, 14},
      {"description", [](D& d) { d.description += "."; }, nullptr, 15},
      {"pile lengths", [](D& d) { d.num_pile_lengths = 13; }, nullptr, 21},
      {"load increments", [](D& d) { d.load_increments = 10; }, nullptr, 210},
      {"standard", [](D& d) { d.standard = 5; }, nullptr, 211},
      {"shaft factor 1", factor(0, 0.26), nullptr, 22},
      {"shaft factor 1, 0 and 0", factor(0, 0.0), [](P& p) { p.DESIGNFACTORS.SHAFTFACTOR1 = 0.0; }, 0},
      {"shaft factor 1, model 0, file 0.5", factor(0, 0.5), [](P& p) { p.DESIGNFACTORS.SHAFTFACTOR1 = 0.0; }, 22},
      {"shaft factor 1 within 1.0e-6", factor(0, 0.25 * (1 + 9e-7)), nullptr, 0},
      {"negative model value never differs", factor(0, 9.0), [](P& p) { p.DESIGNFACTORS.SHAFTFACTOR1 = -0.25; }, 0},
      {"base factor 1", factor(1, 2.0), nullptr, 23},
      {"tension factor 1", factor(2, 2.0), nullptr, 24},
      {"total factor 1", factor(3, 2.0), nullptr, 241},
      {"shaft factor 2", factor(4, 2.0), nullptr, 221},
      {"base factor 2", factor(5, 2.0), nullptr, 231},
      {"total factor 2", factor(6, 2.0), nullptr, 2411},
      {"tension factor 2", factor(7, 2.0), nullptr, 2412},
      {"model factor", factor(8, 2.0), nullptr, 250},
      {"tension load 1 larger by 5.0e-7", factor(9, 100.0 + 5.0e-7), [](P& p) { p.DESIGNFACTORS.TENSIONLOAD1 = 100.0; }, 0},
      {"tension load 1 larger by 1.0e-5", factor(9, 100.0 + 1.0e-5), [](P& p) { p.DESIGNFACTORS.TENSIONLOAD1 = 100.0; }, 251},
      {"compression load 1", factor(10, 2.0), nullptr, 252},
      {"tension load 2", factor(11, 2.0), nullptr, 253},
      {"compression load 2", factor(12, 2.0), nullptr, 254},
      {"shaft reduction", [](D& d) { d.shaft_reduction_factor = 0.7; }, nullptr, 25},
      {"plugged", [](D& d) { d.plugged = 0; }, nullptr, 26},
      {"zone above", [](D& d) { d.zone_above = 1.0; }, nullptr, 27},
      {"zone below", [](D& d) { d.zone_below = 1.0; }, nullptr, 28},
      {"unit flag", [](D& d) { d.unit_flag = 2; }, nullptr, 29},
      {"serviceability check", [](D& d) { d.sls_check = 1; }, nullptr, 291},
      {"advanced input", [](D& d) { d.advanced_input = 1; }, nullptr, 292},
      {"Fleming Ms", [](D& d) { d.fleming_ms = 0.01; }, nullptr, 293},
      {"Fleming Ke", [](D& d) { d.fleming_ke = 0.65; }, nullptr, 294},
      {"Fleming Eb", [](D& d) { d.fleming_eb = 50000.0; }, nullptr, 295},
      {"pile type", [](D& d) { d.pile_type = 1; }, nullptr, 31},
      {"section type", [](D& d) { d.section_type = 5; }, nullptr, 32},
      {"dimension 1", [](D& d) { d.dims[0] = 0.5; }, nullptr, 33},
      {"dimension 2", [](D& d) { d.dims[1] = 0.5; }, nullptr, 34},
      {"H dimension 3", h_section, [](P& p) { p.PILEINFO.CURRENTDIMS[3] = 0.5; }, 35},
      {"H dimension 4", h_section, [](P& p) { p.PILEINFO.CURRENTDIMS[4] = 0.5; }, 36},
      {"user perimeter", user_section, [](P& p) { p.PILEINFO.PERIMETER = 1.7; }, 37},
      {"user area", user_section, [](P& p) { p.PILEINFO.AREA = 0.2; }, 38},
      {"user second moment, first of two", [](D& d) { d.section_type = 6; },
       [](P& p) { p.PILEINFO.SECONDMOMENT = 0.0024; }, 39},
      {"pile width", nullptr, [](P& p) { p.PILEINFO.PILEWIDTH = 0.5; }, 391},
      {"no dimensions: pile width not compared", [](D& d) { d.section_type = 7; },
       [](P& p) { p.PILEINFO.PILEWIDTH = 9.0; }, 0},
      {"modulus", [](D& d) { d.modulus = 3.0e7; }, nullptr, 392},
      {"second moment", [](D& d) { d.second_moment = 0.0025; }, nullptr, 39},
      {"maximum length", [](D& d) { d.max_pile_length = 19.0; }, nullptr, 393},
      {"pile length", [](D& d) { d.pile_length = 16.5; }, nullptr, 3931},
      {"pile length against the maximum length",
       [](D& d) { d.pile_length = 20.0 + 3.0e-5; d.max_pile_length = 40.0; },
       [](P& p) { p.PILEINFO.PILELENGTH = 20.0; }, 0},
      {"pile length, maximum 0", [](D& d) { d.pile_length = 16.0 + 1e-9; d.max_pile_length = 0.0; },
       [](P& p) { p.PILEINFO.PILELENGTH = 16.0; }, 3931},
      {"head depth", [](D& d) { d.pile_head_depth = 0.5 + 2.0e-6; }, nullptr, 3932},
      {"ground level", [](D& d) { d.ground_elevation = 4.25 + 2.0e-6; }, nullptr, 394},
      {"head depth before ground level", [](D& d) { d.ground_elevation = 0.0; d.pile_head_depth = 0.0; }, nullptr, 3932},
      {"layer count", [](D& d) { d.layers.pop_back(); }, nullptr, 41},
      {"layer name", [](D& d) { d.layers[1].name = "Silt"; }, nullptr, 42},
      {"below water", [](D& d) { d.layers[1].below_water = 7; }, nullptr, 43},
      {"thickness", [](D& d) { d.layers[1].thickness = 9.0; }, nullptr, 44},
      {"soil type", [](D& d) { d.layers[1].soil_type = 1; }, nullptr, 45},
      {"method", [](D& d) { d.layers[1].method_code = 1; }, nullptr, 451},
      {"strength input", [](D& d) { d.layers[1].strength_input = 2; }, nullptr, 452},
      {"parameter 8", [](D& d) { d.layers[1].params[7] = 1.0; }, nullptr, 46},
      {"parameter 0 against 5.0e-7", [](D& d) { d.layers[0].params[2] = 5.0e-7; },
       [](P& p) { p.SOILLAYERPROPS.OLDPARAMS[1][3] = 0.0; }, 0},
      {"parameter 0 against 2.0e-6", [](D& d) { d.layers[0].params[2] = 2.0e-6; },
       [](P& p) { p.SOILLAYERPROPS.OLDPARAMS[1][3] = 0.0; }, 46},
      {"T-Z option", [](D& d) { d.layers[1].tz_option = 9; }, nullptr, 47},
      {"Q-W option", [](D& d) { d.layers[1].qw_option = 9; }, nullptr, 48},
      {"fs-max", [](D& d) { d.layers[1].fs_max = 1.0; }, nullptr, 49},
      {"fb-max", [](D& d) { d.layers[1].fb_max = 1.0; }, nullptr, 50},
      {"downdrag flag", [](D& d) { d.layers[2].downdrag_flag = 5; }, nullptr, 508},
      {"downdrag load", [](D& d) { d.layers[2].downdrag_load += 2.0e-6; }, nullptr, 509},
      {"settlement load", [](D& d) { d.settlement_load = 1.0; }, nullptr, 531},
      {"load direction", [](D& d) { d.load_direction = 0; }, nullptr, 532},
      {"colour", [](D& d) { d.layers[2].colour = 1; }, nullptr, 61},
      {"stiffness by default", [](D& d) { d.layers[2].stiffness_default = 9; }, nullptr, 62},
      {"strength by default", [](D& d) { d.layers[2].strength_default = 9; }, nullptr, 63},
      {"resistance by default", [](D& d) { d.layers[2].resistance_default = 9; }, nullptr, 64},
      {"maximum resistance by default", [](D& d) { d.layers[2].max_resistance_default = 9; }, nullptr, 65},
  };
  // A byte copy to compare with: a digest per case is slow under the sanitizers.
  const auto before = std::make_unique<model::ProjectModel>();
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two separate copies are needed: the case's change goes into the file, while the model
    // normally follows the unchanged one, and that gap is the difference to be found.
    OlderProjectDesc file = small_file();
    OlderProjectDesc matched = small_file();
    if (c.file) c.file(file);
    // A changed section type is the file's own, so the model follows it before the tweak.
    if (c.file && c.model) matched = file;
    match_model(m(), matched);
    if (c.model) c.model(m());
    // Taken after the last deliberate change, so that a later mismatch can come only from the
    // check. Copying the raw bytes brings the padding along, which memcmp compares too; a
    // member-wise copy need not preserve it. The cast to void* tells the compiler that the raw
    // write over a class object is intended.
    std::memcpy(static_cast<void*>(before.get()), &m(), sizeof m());
    EXPECT_EQ(check_binary_file_change(m(), file_of(file)), c.code);
    // On 0 the node selection and legacy code were already the file's.
    EXPECT_EQ(std::memcmp(before.get(), &m(), sizeof m()), 0);
  }
}

// The file the program writes today has the pile type where the 2.3 layout has the number of
// pile lengths.
TEST_F(BinaryChangeCheck, CurrentFileStopsAtTheNumberOfPileLengths) {
  // The two values must differ for the check to stop here: it reads the pile type, 1, where it
  // expects the number of pile lengths and compares it with the model's 100. The titles before
  // that point agree, because the same model wrote the file.
  m().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  m().ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  const model::ProjectFileBytes file = model::project_file_bytes(m());
  ASSERT_TRUE(file.ok()) << file.problem;
  const auto before = model_digest(m());
  EXPECT_EQ(check_binary_file_change(m(), file.bytes), 21);
  EXPECT_EQ(model_digest(m()), before);
}

// The counts are overwritten in the finished bytes, so a file can claim more than it holds: 502 is
// claimed with 501 nodes present. Such a count must give 2, the code that a cut-off file gives as
// well, and leave the model alone. The first row is the counterpart, with both arrays filled to
// the last entry and accepted.
TEST_F(BinaryChangeCheck, CountsBeyondTheirArraysAreDamage) {
  const struct {
    const char* name;
    int layers;
    int nodes;
    std::optional<std::int32_t> node_count;  // written over the file's count
    std::int32_t code;
  } cases[] = {
      {"50 layers and 501 nodes fit", 50, 501, std::nullopt, 0},
      {"502 nodes", 1, 501, 502, 2},
      {"negative node count", 1, 2, -1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OlderProjectDesc d = fixture::make_older_project(OlderVersion::v23, c.layers, c.nodes);
    d.section_type = 4;  // the most dimensions
    fixture::BuiltFile file = fixture::build(d);
    // Replaces the count alone; the node entries behind it stay as built.
    if (c.node_count) file.put_int32(file.offset_of("NODECOUNT"), *c.node_count);
    match_model(m(), d);
    if (c.code != 0) m().PILEINFO.LEGACYCODE = 4;  // what a wrong take-over would change
    const auto before = model_digest(m());
    EXPECT_EQ(check_binary_file_change(m(), file.bytes), c.code);
    EXPECT_EQ(model_digest(m()), before);
    // The largest file is read whole.
    if (c.code == 0) {
      // Equality is asked for, not just an upper bound, so a size limit that drifts from the
      // layout in either direction fails here.
      EXPECT_EQ(file.bytes.size(), model::max_binary_check_size());
    }
  }
  // A model whose layer count the file repeats but the arrays cannot hold.
  OlderProjectDesc d = small_file();
  fixture::BuiltFile file = fixture::build(d);
  file.put_int32(file.offset_of("NUMLAYERS"), 51);
  match_model(m(), d);
  // The model claims 51 layers too. Otherwise the layer counts would differ and the check could
  // stop with 41 before the limit of 50 was put to the test.
  m().SOILLAYERTABLE.NUMLAYERS = 51;
  const auto before = model_digest(m());
  EXPECT_EQ(check_binary_file_change(m(), file.bytes), 2);
  EXPECT_EQ(model_digest(m()), before);
}

// Cuts the file at each length from zero bytes to one short of the whole and expects 2 each time,
// with nothing handed over. A cut within the last field matters most, because by then all the
// earlier comparisons have succeeded. The whole file is checked last and must give 0 and hand over
// node 6 and legacy code 1, which shows that the earlier refusals came from the cut and not from a
// difference.
TEST_F(BinaryChangeCheck, EveryStrictPrefixLeavesTheModel) {
  OlderProjectDesc d = fixture::make_older_project(OlderVersion::v23, 1, 2);
  match_model(m(), d);
  const std::vector<std::byte> file = file_of(d);
  // The file differs in what it hands over, so a prefix taken for whole would show.
  m().TZCURVESELECTION.nodes[2] = 8;
  // Neither this field nor the node list is compared, so changing them does not stop the complete
  // file from giving 0.
  m().PILEINFO.LEGACYCODE = 5;
  // A byte copy to compare with once at the end: a stray write stays until then. Per prefix only
  // what a take-over would change is looked at (a whole-model comparison per prefix is slow).
  const auto before = std::make_unique<model::ProjectModel>();
  std::memcpy(static_cast<void*>(before.get()), &m(), sizeof m());
  for (std::size_t n = 0; n < file.size(); ++n) {
    // first(n) is a view of the same bytes, so no prefix is copied. ASSERT ends the test at the
    // first bad length instead of repeating the failure for the thousands that might follow.
    ASSERT_EQ(check_binary_file_change(m(), std::span(file).first(n)), 2) << "prefix of " << n;
    ASSERT_EQ(std::memcmp(&before->TZCURVESELECTION, &m().TZCURVESELECTION, sizeof m().TZCURVESELECTION), 0)
        << "prefix of " << n;
    ASSERT_EQ(m().PILEINFO.LEGACYCODE, 5) << "prefix of " << n;
  }
  // Has to come before the check of the whole file, which changes the model on purpose.
  ASSERT_EQ(std::memcmp(before.get(), &m(), sizeof m()), 0);
  EXPECT_EQ(check_binary_file_change(m(), file), 0);
  EXPECT_EQ(m().TZCURVESELECTION.nodes[2], 6);
  EXPECT_EQ(m().PILEINFO.LEGACYCODE, 1);
}

// Compares the fixed opening of the text character by character, but the two closing lines only by
// length, so their wording can change unnoticed as long as they keep 58 and 18 characters.
TEST(BinaryChangeCheckBox, InaccessibleFileBoxSendsTheUserToSupport) {
  const model::MessageBoxContent box = model::inaccessible_file_box();
  EXPECT_EQ(box.title, "Fundara");
  EXPECT_EQ(box.buttons, model::kButtonsOk);
  EXPECT_EQ(box.icon, model::kIconExclamation);
  EXPECT_EQ(box.default_button, 1);
  const std::string head = "Fundara\r\nAxial pile analysis\r\n" + std::string(55, '_') +
                           "\r\n \r\n         Input file cannot be accessed by the users \r\n \r\n"
                           "For any question regarding Fundara, please contact\r\n";
  // Stops the test on a mismatch, because substr below throws when the text is shorter than the
  // head.
  ASSERT_EQ(box.text.substr(0, head.size()), head);
  // The support line and the web address: two more lines of 58 and 18 characters.
  const std::string tail = box.text.substr(head.size());
  const std::size_t end = tail.find("\r\n");
  // Without a line break, end would be npos and the length arithmetic below would mean nothing.
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(end, 58u);
  // The 2 is the line break itself: a tail of 58 + 2 + 18 = 78 characters leaves 18. The search
  // after it makes sure that no third line follows.
  EXPECT_EQ(tail.size() - end - 2, 18u);
  EXPECT_EQ(tail.find("\r\n", end + 2), std::string::npos);
}

// Adds a scratch directory to the shared model for the tests that go through real files. The
// process id in its name keeps test programs running at the same time apart. Tests within one
// process reuse the name, so each removes the directory when it ends.
class BinaryChangeCheckFile : public BinaryChangeCheck {
 protected:
  void SetUp() override {
    BinaryChangeCheck::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("fundara_binary_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The overload that takes an error code does not throw for a file system error, so a failed
    // clean-up cannot fail a test that passed.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(BinaryChangeCheckFile, ReadOnlyFileIsCheckedAndLeftUntouched) {
  const OlderProjectDesc d = small_file();
  match_model(m(), d);
  const std::vector<std::byte> bytes = file_of(d);
  const std::string name = path("project.fdr");
  // The size is passed because the bytes may contain zeros, at which a plain C string would end.
  const std::string contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  fundara_test::put_file(name, contents);
  // The mode is set only after the file has been written. For an ordinary user, an attempt to open
  // it for writing would now fail; a privileged user is not held back by the mode, so the contents
  // and the mode are compared afterwards as well.
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  // Trailing blanks of the name as the model's 256-byte name field holds it.
  const auto out = model::CHECKINPUTBINARYFILECHANGE(m(), name + std::string(40, ' '));
  EXPECT_EQ(out.code, 0);
  EXPECT_FALSE(out.save_again());
  EXPECT_EQ(fundara_test::file_contents(name), contents);
  EXPECT_EQ(fundara_test::mode_of(name), 0444u);
}

// Only a name that names a file the check cannot open asks for the box and a save again.
TEST_F(BinaryChangeCheckFile, NamesThatOpenNothing) {
  const std::string fifo = path("pipe");
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
  // check that simply opened the name would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fundara_test::put_file(path("plain"), "x");
  // The names fall into two groups. Blank or zero-filled names, the pipe and the directory give no
  // box. A missing file, a path that goes through a plain file as if it were a directory, and a
  // name of 301 characters, beyond the usual limit of 255, ask for the box and another save. The
  // name made of zeros and blanks needs its explicit length of 4, because a C string would end at
  // its first zero.
  const struct {
    std::string name;
    bool save_again;
  } cases[] = {
      {std::string(256, ' '), false},
      {std::string(""), false},
      {std::string("\0\0  ", 4), false},
      {fifo, false},  // would block
      {dir_.string(), false},
      {path("missing.fdr"), true},
      {path("plain") + "/below.fdr", true},
      {path("x") + std::string(300, 'y'), true},
  };
  const auto before = model_digest(m());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = model::CHECKINPUTBINARYFILECHANGE(m(), c.name);
    EXPECT_EQ(out.code, model::kBinaryCheckNoFile);
    EXPECT_EQ(out.save_again(), c.save_again);
    // The message is looked at only for the names that ask for a save, so the pointer is not
    // followed where there may be none.
    if (c.save_again) {
      EXPECT_EQ(out.message->text, model::inaccessible_file_box().text);
    }
    EXPECT_EQ(model_digest(m()), before);
  }
  // The missing names must not have been created by trying them: only the two entries made above
  // may be there.
  EXPECT_EQ(fundara_test::listing(dir_), (std::set<std::string>{"pipe", "plain"}));
}

// Takes the same route as the in-memory test of a current file, but through the real save and the
// real read from disk. The result is an ordinary difference and not a file that could not be
// opened, so no further save is asked for.
TEST_F(BinaryChangeCheckFile, FreshCurrentFileGives21) {
  m().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  m().ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  const std::string name = path("fresh.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(m(), name).saved());
  // Recorded after the save, so that only what the check does to the model is measured.
  const auto before = model_digest(m());
  const auto out = model::CHECKINPUTBINARYFILECHANGE(m(), name);
  EXPECT_EQ(out.code, 21);
  EXPECT_FALSE(out.save_again());
  EXPECT_EQ(model_digest(m()), before);
}

}  // namespace

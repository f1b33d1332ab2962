// The change check against a project file in the older text layout: each comparison's code,
// the model left as it was on any outcome but 0, and the file only ever read.

#include "model/text_change_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "model_digest.h"
#include "scratch_files.h"
#include "text_project_builder.h"

namespace {

using fixture::TextProjectDesc;
using fundara_test::model_digest;
using model::check_text_file_change;

// Sets the model to hold what the described file holds.
void match_model(model::ProjectModel& m, const TextProjectDesc& d) {
  m.PROJECTTITLE.TITLE = d.title;
  m.PROJECTTITLE.JOBNUMBER = d.job;
  m.PROJECTTITLE.ENGINEER = d.engineer;
  m.PROJECTTITLE.CLIENT = d.client;
  // The date is matched like the rest, although a file that differs in its date alone still gives
  // 0.
  m.PROJECTTITLE.PROJECTDATE = d.date;
  m.PROJECTTITLE.DESCRIPTION = d.description;
  model::OlderValues& old = m.OLDERVALUES;
  // The description's arrays count from 0 and the model's from 1, hence the k - 1 here and the + 1
  // in the loops below.
  for (int k = 1; k <= 2; ++k) old.OPTIONINTS[k] = d.option_ints[k - 1];
  for (int k = 1; k <= 3; ++k) old.OPTIONREALS[k] = d.option_reals[k - 1];
  m.ANALYSISOPTIONS.NUMPILELENGTHS = d.num_lengths;
  m.ANALYSISOPTIONS.UNITFLAG = d.unit_flag;
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = d.pile_type;
  model::PileInfo& pile = m.PILEINFO;
  pile.CURRENTSECTIONTYPE = d.section_type;
  // A type 6 section lists its properties instead of its shape: {0.5, 1.8, 0.2, 0.0009} puts 0.5
  // in dimension 1, 1.8 in the perimeter and 0.2 in the area. The fourth number is not taken from
  // here; the second moment comes from its own field below. At least three entries must be
  // present.
  if (d.section_type == 6) {
    pile.CURRENTDIMS[1] = d.dims[0];
    pile.PERIMETER = d.dims[1];
    pile.AREA = d.dims[2];
  } else {
    // Dimensions beyond the list keep what the model held before.
    for (std::size_t k = 0; k < d.dims.size(); ++k) pile.CURRENTDIMS[static_cast<int>(k) + 1] = d.dims[k];
  }
  // The pile width follows the first dimension. A section without dimensions leaves the width as
  // it was, and the check does not compare it then.
  if (!d.dims.empty()) pile.PILEWIDTH = d.dims[0];
  pile.CURRENTMODULUS = d.modulus;
  pile.SECONDMOMENT = d.second_moment;
  m.ANALYSISOPTIONS.MAXPILELENGTH = d.max_length;
  pile.TOEAREA = d.toe_area;
  old.PILEREAL = d.pile_real;
  m.SOILLAYERTABLE.GROUNDELEVATION = d.ground_level;
  old.PILEINT = d.pile_int;
  // This count, like the layer and load counts below, is the length of the list and not the
  // description's separate count field, so a false count put in a file does not reach the model.
  old.PAIRCOUNT = static_cast<std::int32_t>(d.pairs.size());
  for (std::size_t i = 0; i < d.pairs.size(); ++i) {
    old.PAIRFIRST[static_cast<int>(i) + 1] = d.pairs[i].first;
    old.PAIRSECOND[static_cast<int>(i) + 1] = d.pairs[i].second;
  }
  old.PILESWITCH = d.pile_switch;
  old.PILEREAL2 = d.pile_real2;
  m.SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(d.layers.size());
  for (std::size_t i = 0; i < d.layers.size(); ++i) {
    const int l = static_cast<int>(i) + 1;
    const fixture::TextLayer& layer = d.layers[i];
    m.SOILLAYERPROPS.OLDNAME[l] = layer.name;
    m.SOILLAYERPROPS.BELOWWATERTABLE[l] = layer.below_water;
    m.SOILLAYERTABLE.LAYERTHICKNESS[l] = layer.thickness;
    m.SOILLAYERPROPS.OLDSOILTYPE[l] = layer.soil_type;
    for (int k = 1; k <= 8; ++k) m.SOILLAYERPROPS.OLDPARAMS[l][k] = layer.params[k - 1];
    old.LAYERREAL[l] = layer.load_real;
    m.SOILLAYERPROPS.OLDCOLOUR[l] = layer.colour;
    // The file's option order is not the model's: its first option belongs in slot 3, its second
    // in slot 1 and its third in slot 2. Codes 62, 63 and 64 follow the file's order, so a
    // difference in slot 3 gives 62.
    m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][3] = layer.options[0];
    m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][1] = layer.options[1];
    m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][2] = layer.options[2];
  }
  old.LOADFLAG1 = d.load_flag1;
  m.PILEHEADLOAD.SETTLEMENTLOAD = d.settlement_load;
  old.LOADREALS[1] = d.load_reals[0];
  old.LOADREALS[2] = d.load_reals[1];
  old.LOADFLAG2 = d.load_flag2;
  old.LOADCOUNT = static_cast<std::int32_t>(d.loads.size());
  for (std::size_t i = 0; i < d.loads.size(); ++i) {
    old.LOADINT[static_cast<int>(i) + 1] = d.loads[i].number;
    old.LOADFIRST[static_cast<int>(i) + 1] = d.loads[i].first;
    old.LOADSECOND[static_cast<int>(i) + 1] = d.loads[i].second;
  }
  old.LOADFLAG3 = d.load_flag3;
}

// One heap model serves the whole suite and is overwritten with a fresh one before each test, so
// nothing carries over between tests. The derived file suite inherits the set-up and tear-down as
// well, and makes and deletes a model of its own through the same static pointer.
class TextChangeCheck : public ::testing::Test {
 protected:
  // release() hands ownership to the static pointer, which TearDownTestSuite must delete.
  static void SetUpTestSuite() { project_ = model::make_project_model().release(); }
  static void TearDownTestSuite() { delete project_; }
  // Assigns into the existing object, so the pointer stays valid while every field returns to that
  // of a new model.
  void SetUp() override { *project_ = *model::make_project_model(); }

  model::ProjectModel& m() { return *project_; }
  // The model matched to a description, with the given node list already selected, so that a
  // check giving 0 on that file leaves it exactly as it was.
  void match(const TextProjectDesc& d) {
    match_model(m(), d);
    // match_model leaves the node selection alone, so it is set here. Entries past the count keep
    // their old values.
    m().TZCURVESELECTION.count = static_cast<std::int32_t>(d.nodes.size());
    for (std::size_t i = 0; i < d.nodes.size(); ++i)
      m().TZCURVESELECTION.nodes[static_cast<int>(i) + 1] = d.nodes[i];
  }

  static model::ProjectModel* project_;
};

model::ProjectModel* TextChangeCheck::project_ = nullptr;

// The expected digest is taken from the model with nodes 5 and 7 selected, which is what the
// default file lists, and the old selection is then put back. Equal digests after the check show
// that the selection was taken over and that no other digested field moved.
TEST_F(TextChangeCheck, MatchingFileTakesOverItsNodeSelectionAndNothingElse) {
  TextProjectDesc d;
  match_model(m(), d);
  const model::TzCurveSelection before = m().TZCURVESELECTION;
  m().TZCURVESELECTION.count = 2;
  m().TZCURVESELECTION.nodes[1] = 5;
  m().TZCURVESELECTION.nodes[2] = 7;
  const auto expected = model_digest(m());
  m().TZCURVESELECTION = before;
  EXPECT_EQ(check_text_file_change(m(), fixture::text_project(d)), 0);
  EXPECT_EQ(model_digest(m()), expected);
}

// One row of the code table. A null `file` leaves the default description as it is, and a null
// `model` leaves the matched model as it is.
struct CodeCase {
  const char* name;
  std::function<void(TextProjectDesc&)> file;   // applied to the file only
  std::function<void(model::ProjectModel&)> model;  // applied after matching, if any
  std::int32_t code;
};

// A code names the first comparison that fails, in the order of the check. The section type row
// changes both the type and the dimensions and gives 32, not a dimension's code, because the type
// is compared first.
TEST_F(TextChangeCheck, FirstDifferenceGivesItsCodeAndLeavesTheModel) {
  using D = TextProjectDesc;
  // These two sections are shared by rows that also change the model, so that the type and the
  // other dimensions agree and the changed value is the first to differ.
  auto h_section = [](D& d) { d.section_type = 4; d.dims = {0.3, 0.31, 0.01, 0.012}; };
  auto user_section = [](D& d) { d.section_type = 6; d.dims = {0.5, 1.8, 0.2, 0.0009}; };
  // Reals differ relative to the model's value: against 1.5, a file's 1.502 is off by 0.13% and
  // gives 23, while 1.5014 is off by 0.09% and passes. A model value of 0 leaves no such margin,
  // so 1e-9 already differs. Layer parameters are more lenient at 0: 0.0005 passes and 0.002 does
  // not.
  const std::vector<CodeCase> cases = {
      {"only the date differs", [](D& d) { d.date = "31/12/1999"; }, nullptr, 0},
      {"trailing blanks", [](D& d) { d.title += "     "; }, nullptr, 0},
      {"title", [](D& d) { d.title = "Bridge pie"; }, nullptr, 11},
      {"job", [](D& d) { d.job = "J-18"; }, nullptr, 12},
      {"engineer", [](D& d) { d.engineer = ""; }, nullptr, 13},
      {"client", [](D& d) { d.client = "County"; }, nullptr, 14},
      {"description", [](D& d) { d.description += "!"; }, nullptr, 15},
      {"option int 1", [](D& d) { d.option_ints[0] = 9; }, nullptr, 21},
      {"option int 2", [](D& d) { d.option_ints[1] = 9; }, nullptr, 22},
      {"option real 1", [](D& d) { d.option_reals[0] = 1.502; }, nullptr, 23},
      {"option real 1 within 0.1%", [](D& d) { d.option_reals[0] = 1.5014; }, nullptr, 0},
      {"option real 2, model 0", [](D& d) { d.option_reals[1] = 1e-9; }, nullptr, 24},
      {"option real 3", [](D& d) { d.option_reals[2] = 260.0; }, nullptr, 25},
      {"negative model value never differs", [](D& d) { d.option_reals[2] = 99.0; },
       [](model::ProjectModel& p) { p.OLDERVALUES.OPTIONREALS[3] = -250.0; }, 0},
      {"pile lengths", [](D& d) { d.num_lengths = 21; }, nullptr, 26},
      {"unit flag", [](D& d) { d.unit_flag = 2; }, nullptr, 27},
      {"pile type", [](D& d) { d.pile_type = 2; }, nullptr, 31},
      {"section type", [](D& d) { d.section_type = 1; d.dims = {0.4}; }, nullptr, 32},
      {"dimension 1", [](D& d) { d.dims[0] = 0.41; }, nullptr, 33},
      {"dimension 2", [](D& d) { d.dims[1] = 0.31; }, nullptr, 34},
      {"H dimension 3", h_section, [](model::ProjectModel& p) { p.PILEINFO.CURRENTDIMS[3] = 0.02; }, 35},
      {"H dimension 4", h_section, [](model::ProjectModel& p) { p.PILEINFO.CURRENTDIMS[4] = 0.02; }, 36},
      {"user perimeter", user_section, [](model::ProjectModel& p) { p.PILEINFO.PERIMETER = 1.9; }, 37},
      {"user area", user_section, [](model::ProjectModel& p) { p.PILEINFO.AREA = 0.3; }, 38},
      {"user second moment", user_section, [](model::ProjectModel& p) { p.PILEINFO.SECONDMOMENT = 0.001; }, 39},
      {"pile width", nullptr, [](model::ProjectModel& p) { p.PILEINFO.PILEWIDTH = 0.5; }, 391},
      {"no dimensions: pile width not compared", [](D& d) { d.section_type = 7; d.dims = {}; },
       [](model::ProjectModel& p) { p.PILEINFO.PILEWIDTH = 9.0; }, 0},
      {"modulus", [](D& d) { d.modulus = 3.1e7; }, nullptr, 392},
      {"second moment", [](D& d) { d.second_moment = 0.001; }, nullptr, 39},
      {"max length", [](D& d) { d.max_length = 26.0; }, nullptr, 393},
      {"toe area", [](D& d) { d.toe_area = 0.13; }, nullptr, 394},
      {"older pile real", [](D& d) { d.pile_real = 5.0; }, nullptr, 395},
      {"ground level", [](D& d) { d.ground_level = 11.0; }, nullptr, 396},
      {"older pile int", [](D& d) { d.pile_int = 2; }, nullptr, 396},
      {"pair count", [](D& d) { d.pairs.pop_back(); }, nullptr, 397},
      {"pair first", [](D& d) { d.pairs[1].first = 3.1; }, nullptr, 398},
      {"pair second", [](D& d) { d.pairs[1].second = 0.1; }, nullptr, 399},
      {"pile switch", [](D& d) { d.pile_switch = 2; }, nullptr, 3991},
      {"pile real 2", [](D& d) { d.pile_real2 = 0.8; }, nullptr, 3992},
      {"pile real 2 unread unless switch 3", [](D& d) { d.pile_switch = 1; },
       [](model::ProjectModel& p) { p.OLDERVALUES.PILESWITCH = 1; p.OLDERVALUES.PILEREAL2 = 9.0; }, 0},
      {"layer count", [](D& d) { d.layers.pop_back(); }, nullptr, 41},
      {"layer name", [](D& d) { d.layers[1].name = "Silt"; }, nullptr, 42},
      {"below water", [](D& d) { d.layers[1].below_water = 0; }, nullptr, 43},
      {"thickness", [](D& d) { d.layers[1].thickness = 4.1; }, nullptr, 44},
      {"soil type", [](D& d) { d.layers[1].soil_type = 3; }, nullptr, 45},
      {"parameter 8", [](D& d) { d.layers[1].params[7] = 1.0; }, nullptr, 46},
      {"parameter 0 against 0.0005", [](D& d) { d.layers[0].params[2] = 0.0005; }, nullptr, 0},
      {"parameter 0 against 0.002", [](D& d) { d.layers[0].params[2] = 0.002; }, nullptr, 46},
      {"load flag 1", [](D& d) { d.load_flag1 = 1; }, nullptr, 51},
      {"the I5 line is not compared", [](D& d) { d.load_i5 = 99; }, nullptr, 0},
      {"settlement load", [](D& d) { d.settlement_load = 1300.0; }, nullptr, 531},
      {"load real 1", [](D& d) { d.load_reals[0] = 1.0; }, nullptr, 532},
      {"load real 2", [](D& d) { d.load_reals[1] = 36.0; }, nullptr, 533},
      {"load flag 2", [](D& d) { d.load_flag2 = 3; }, nullptr, 54},
      {"load count", [](D& d) { d.loads.push_back({}); }, nullptr, 55},
      {"load number", [](D& d) { d.loads[0].number = 8; }, nullptr, 561},
      {"load first", [](D& d) { d.loads[0].first = 101.0; }, nullptr, 562},
      {"load second", [](D& d) { d.loads[0].second = 0.6; }, nullptr, 563},
      {"no load list when flag 2 is 1", [](D& d) { d.load_flag2 = 1; d.loads = {}; },
       [](model::ProjectModel& p) { p.OLDERVALUES.LOADFLAG2 = 1; }, 0},
      {"load flag 3", [](D& d) { d.load_flag3 = 3; }, nullptr, 57},
      {"per-layer real", [](D& d) { d.layers[1].load_real = 2.0; }, nullptr, 58},
      {"flag 3 of 1: no per-layer lines", [](D& d) { d.load_flag3 = 1; },
       [](model::ProjectModel& p) { p.OLDERVALUES.LOADFLAG3 = 1; p.OLDERVALUES.LAYERREAL[1] = 5.0; }, 0},
      {"colour", [](D& d) { d.layers[1].colour = 1; }, nullptr, 61},
      {"option 3", [](D& d) { d.layers[1].options[0] = 9; }, nullptr, 62},
      {"option 1", [](D& d) { d.layers[1].options[1] = 9; }, nullptr, 63},
      {"option 2", [](D& d) { d.layers[1].options[2] = 9; }, nullptr, 64},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextProjectDesc file;
    if (c.file) c.file(file);
    // The default match also selects the default file's nodes, which no row changes, so a result
    // of 0 has nothing new to take over.
    match(TextProjectDesc{});
    // A row with both changes needs the model to follow the file first. For "H dimension 3" both
    // sides then hold an H section with 0.01, and the model's 0.02 gives 35; without this step the
    // section type would differ and give 32. A row that changes the file alone skips it, since the
    // difference would vanish.
    if (c.file && c.model) match_model(m(), file);  // the file's section, then the tweak
    if (c.model) c.model(m());
    const auto before = model_digest(m());
    EXPECT_EQ(check_text_file_change(m(), fixture::text_project(file)), c.code);
    EXPECT_EQ(model_digest(m()), before);  // on 0 the node selection was already the file's
  }
}

// Code 23 means the field was read and differs from 1.5; code 2 means it could not be read as a
// number at all. A point or an exponent switches the implied decimals off, so 15E-1 is 1.5, and a
// blank field is damage, not zero. The form 1.79769313486232+308, an exponent without its letter,
// is slightly above the largest double because of its rounding to 15 digits, yet it has to be
// accepted.
TEST_F(TextChangeCheck, RealFieldsWithoutPointOrExponentCarry14ImpliedDecimals) {
  TextProjectDesc d;
  match(d);
  const auto before = model_digest(m());
  // Option real 1 is on line 11; 150000000000000 with 14 implied decimals is 1.5.
  const struct {
    const char* field;
    std::int32_t code;
  } cases[] = {
      {"         150000000000000", 0},
      {"                    1.5 ", 0},
      {"                  15E-1 ", 0},
      {"               1.5D+00  ", 0},
      {"                     15 ", 23},  // 1.5e-13
      {"                    1.5x", 2},
      {"                  1.5.0 ", 2},
      {"                        ", 2},
      {"                   -     ", 2},
      // The number formatter's form of the largest double is that double; past it, damage.
      {"    1.79769313486232+308", 23},
      {"  -1.79769313486232E+308", 23},
      {"    1.79769313486233+308", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto lines = fixture::text_project_lines(d);
    // Stops the test if the builder's layout moves, since the replacement would then land on some
    // other field and the codes would mean nothing.
    ASSERT_EQ(lines[11], fixture::real_field(1.5));
    lines[11] = c.field;
    EXPECT_EQ(check_text_file_change(m(), fixture::join_lines(lines)), c.code);
    EXPECT_EQ(model_digest(m()), before);
  }
  // A model holding the largest double matches the file its writer's form is in.
  d.option_reals[0] = std::numeric_limits<double>::max();
  match(d);
  auto lines = fixture::text_project_lines(d);
  lines[11] = "    1.79769313486232+308";
  EXPECT_EQ(check_text_file_change(m(), fixture::join_lines(lines)), 0);
}

// A count that fits its array is read and then compared, so 50 layers give the layer count's code
// 41. One that does not fit gives 2 before anything is stored in the model. The rows that set a
// count field leave the list itself unchanged.
TEST_F(TextChangeCheck, CountsOutsideTheirArraysAndLinesOffFormatAreDamage) {
  using D = TextProjectDesc;
  const struct {
    const char* name;
    std::function<void(D&)> file;
    std::int32_t code;
  } cases[] = {
      {"99 pairs, the most an I2 count holds", [](D& d) { d.pairs.assign(99, {}); }, 397},
      {"negative pairs", [](D& d) { d.pair_count = -1; }, 2},
      {"negative loads", [](D& d) { d.load_count = -1; }, 2},
      {"50 layers fit", [](D& d) { d.layers.assign(50, {}); }, 41},
      {"51 layers", [](D& d) { d.layer_count = 51; }, 2},
      {"100 loads fit", [](D& d) { d.loads.assign(100, {}); }, 55},
      {"101 loads", [](D& d) { d.load_count = 101; }, 2},
      {"501 nodes fit", [](D& d) { d.nodes.assign(501, 3); }, 0},
      {"502 nodes", [](D& d) { d.node_count = 502; }, 2},
      {"node count promised, lines missing", [](D& d) { d.node_count = 3; }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    D file;
    c.file(file);
    // The model is matched to the default and not to this file, so a longer list that still fits
    // shows up as a count difference.
    match(D{});
    const auto before = model_digest(m());
    EXPECT_EQ(check_text_file_change(m(), fixture::text_project(file)), c.code);
    // The row with 501 nodes gives 0 and takes the new selection over, so there the model is meant
    // to change.
    if (c.code != 0) {
      EXPECT_EQ(model_digest(m()), before);
    }
  }
  // A negative count and an integer field off its format, written over their lines.
  for (const char* count_line : {" -1", " x2", "   "}) {
    SCOPED_TRACE(count_line);
    D d;
    match(d);
    const auto before = model_digest(m());
    auto lines = fixture::text_project_lines(d);
    // Counting from the end works because the default description has two nodes. An all-blank
    // count must give 2 as well; read as zero, it would pass as an empty selection.
    lines.end()[-3] = count_line;  // the node count, before the two node lines
    EXPECT_EQ(check_text_file_change(m(), fixture::join_lines(lines)), 2);
    EXPECT_EQ(model_digest(m()), before);
  }
}

// Cuts the file at every length short of the whole, so the check meets its end in the middle of
// each field and line in turn. No cut may change the model, whatever code comes back.
TEST_F(TextChangeCheck, EveryStrictPrefixLeavesTheModel) {
  TextProjectDesc d;
  // A single layer shortens the file and so reduces the number of prefixes to check.
  d.layers.resize(1);
  match(d);  // node list included: a complete file gives 0 and changes nothing
  const std::string file = fixture::text_project(d);
  // A byte copy to compare with: a digest per prefix is slow under the sanitizers.
  const auto before = std::make_unique<model::ProjectModel>();
  // memcpy also carries the padding bytes, which a copy assignment need not, so the memcmp below
  // cannot fail on padding.
  std::memcpy(static_cast<void*>(before.get()), &m(), sizeof m());
  for (std::size_t n = 0; n < file.size(); ++n) {
    const std::int32_t code = check_text_file_change(m(), std::string_view(file).substr(0, n));
    // Only the prefix lacking the final line end is whole.
    if (n + 1 < file.size()) {
      // Fatal, so the first bad length is reported without a flood of failures from those after
      // it.
      ASSERT_NE(code, 0) << "prefix of " << n;
    }
    ASSERT_EQ(std::memcmp(before.get(), &m(), sizeof m()), 0) << "prefix of " << n;
  }
  // A node cut short would be taken over as read: the last node line "  7" cut to "  " is damage.
  m().TZCURVESELECTION.nodes[2] = 8;
  // Two bytes fewer drops the line end and the digit 7. The model's node 2 was set to 8 first, so
  // a takeover would show: 8 must survive the damaged file, and the whole file then brings 7.
  EXPECT_EQ(check_text_file_change(m(), std::string_view(file).substr(0, file.size() - 2)), 2);
  EXPECT_EQ(m().TZCURVESELECTION.nodes[2], 8);
  EXPECT_EQ(check_text_file_change(m(), file), 0);
  EXPECT_EQ(m().TZCURVESELECTION.nodes[2], 7);
}

// Adds a scratch directory for the tests that need a real file. The process id in its name keeps
// test programs running at the same time apart; tests within one process reuse the name, so each
// removes the directory when it ends.
class TextChangeCheckFile : public TextChangeCheck {
 protected:
  void SetUp() override {
    // The override replaces the base version, so without this call the model would keep the state
    // the previous test left.
    TextChangeCheck::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("fundara_text_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overloads keep tear-down from throwing: the test with the irregular names
    // creates no project.txt, so changing its permissions fails there and is ignored.
    std::filesystem::permissions(dir_ / "project.txt", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path dir_;
};

// Opening for writing would be refused to an ordinary user with mode 0444, and the comparison of
// contents catches a write made with more rights.
TEST_F(TextChangeCheckFile, ReadOnlyFileIsCheckedAndLeftUntouched) {
  TextProjectDesc d;
  match(d);
  const std::string name = (dir_ / "project.txt").string();
  const std::string contents = fixture::text_project(d);
  fundara_test::put_file(name, contents);
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  // Starts at a value that is not an expected outcome, so a call that leaves it unset is noticed.
  std::int32_t code = -1;
  model::CHECKINPUTFILECHANGE(m(), name, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fundara_test::file_contents(name), contents);

  d.title = "Other";
  // The file must be writable again before its new contents go in. The model keeps the old title,
  // so the changed one is the first difference and gives 11.
  ASSERT_EQ(::chmod(name.c_str(), 0644), 0);
  fundara_test::put_file(name, fixture::text_project(d));
  model::CHECKINPUTFILECHANGE(m(), name, code);
  EXPECT_EQ(code, 11);
}

// Covers four names that give no regular file: a missing one, one of 256 blanks, a directory and a
// named pipe. A plain blocking open of the pipe for reading would wait for a writer that does not
// exist, so a check that tried it would hang here.
TEST_F(TextChangeCheckFile, MissingBlankOrIrregularNameGivesOne) {
  match(TextProjectDesc{});
  const auto before = model_digest(m());
  const std::string fifo = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {(dir_ / "missing.txt").string(), std::string(256, ' '),
                                  dir_.string(), fifo}) {
    SCOPED_TRACE(name);
    std::int32_t code = -1;
    model::CHECKINPUTFILECHANGE(m(), name, code);
    EXPECT_EQ(code, model::kTextCheckNoFile);
    EXPECT_EQ(model_digest(m()), before);
  }
  // An open that creates what it does not find would leave this file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.txt"));
}

}  // namespace

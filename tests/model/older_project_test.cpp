// Project files of versions 2.0, 2.2 and 2.3: their layout, read all or nothing, and the
// conversion of the older model into the current one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/material_codes.h"
#include "model/new_project.h"
#include "model/older_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "model/section_properties.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "services/errors.h"
#include "services/lifecycle.h"

namespace {

namespace fs = std::filesystem;
using fixture::OlderProjectDesc;
using fixture::OlderVersion;
using model::OpenStatus;

// No file has to exist under this name, since the tests hand over the bytes themselves. The name
// still matters. The converted copy's name is derived from it, and something already present under
// that derived name would bring up the replace question instead of a plain conversion.
constexpr std::string_view kOlderName = "/jobs/wharf.fdr";

// Opens a built file from memory. The default confirm is an empty routine, which counts as a
// refusal: if a converted copy already exists under the derived name, the outcome is
// conversion_declined rather than converted. Tests about that question pass their own name and
// routine.
model::OpenOutcome open_bytes(model::ProjectModel& m, const fixture::BuiltFile& file,
                              std::string_view name = kOlderName, const model::ConfirmRoutine& confirm = {}) {
  return model::open_project_from_bytes(m, std::span<const std::byte>(file.bytes), name, confirm);
}

model::OpenOutcome open_desc(model::ProjectModel& m, const OlderProjectDesc& d) {
  return open_bytes(m, fixture::build(d));
}

// Drops the blanks that pad a fixed-width name. For "Layer 2   " the last non-blank is at index 6,
// so 7 characters are kept. Text that is empty or all blanks gives npos, which is turned into
// length 0 because npos + 1 would wrap round.
std::string trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// The services keep process-wide state, the debug log's name among it. Resetting before and after
// each test keeps a log named in one test from receiving lines in the next, whatever order the
// tests run in.
class OlderProject : public ::testing::Test {
 protected:
  void SetUp() override { services::reset_services_state(true); }
  void TearDown() override { services::reset_services_state(true); }
};

// ---- reading -------------------------------------------------------------------------------

TEST_F(OlderProject, DowndragFromTwoPointTwoOnAndTheItemsAfterIt) {
  // 2.0 has no downdrag run: the layers' downdrag values are 0. 2.2 carries them.
  for (auto v : {OlderVersion::v20, OlderVersion::v22}) {
    SCOPED_TRACE(static_cast<int>(v));
    // Three layers and two selected nodes. Downdrag values are then put into the description for
    // both versions, so the 2.0 expectation of 0 shows that they have no place in that layout.
    auto d = fixture::make_older_project(v, 3, 2);
    for (auto& y : d.layers) {
      y.downdrag_flag = 1;
      y.downdrag_load = 12.5;
    }
    auto m = model::make_project_model();
    // The 7 is a leftover from an earlier project. With a model that already held zeros, a reader
    // that simply skipped downdrag for 2.0 would pass too; here the zeros have to be written.
    m->SOILLAYERTABLE.DOWNDRAGFLAG.fill(7);
    ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
    for (int l = 1; l <= 3; ++l) {
      EXPECT_EQ(m->SOILLAYERTABLE.DOWNDRAGFLAG[l], v == OlderVersion::v20 ? 0 : 1);
      EXPECT_EQ(m->SOILLAYERTABLE.DOWNDRAGLOAD[l], v == OlderVersion::v20 ? 0.0 : 12.5);
    }
    // The rest reads in place: the node list and the layers' layout values at the end.
    EXPECT_EQ(m->TZCURVESELECTION.count, 2);
    // Model arrays count from 1, so this is the last of the two nodes. The description's layers
    // count from 0, which is why layer 3 of the model is compared with d.layers[2] below.
    EXPECT_EQ(m->TZCURVESELECTION.nodes[2], 6);
    EXPECT_EQ(m->SOILLAYERPROPS.OLDCOLOUR[3], d.layers[2].colour);
    EXPECT_EQ(m->SOILLAYERPROPS.OLDLAYEROPTIONS[3][4], d.layers[2].max_resistance_default);
    EXPECT_EQ(m->PILEINFO.LOADDIRECTION, d.load_direction);
    EXPECT_EQ(m->PILEHEADLOAD.SETTLEMENTLOAD, d.settlement_load);
  }
}

// The number of dimensions stored in the file depends on the section type: one for types 1, 3 and
// 6, two for 2 and 5, four for 4 and none for 9. A wrong count would shift every later item, so
// values after the dimensions are checked as well.
TEST_F(OlderProject, ThePileDimensionsFollowTheSectionType) {
  struct Case {
    std::int32_t type;
    double dims[4];  // expected CURRENTDIMS 1 to 4 (the defaults where the file has none)
  };
  // Source of the defaults expected where the file has no dimension, so the test follows
  // DEFAULTNEWINPUTFILE instead of repeating its numbers.
  auto fresh = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*fresh);
  const auto& def = fresh->PILEINFO.CURRENTDIMS;
  const Case cases[] = {
      {1, {0.45, def[2], def[3], def[4]}}, {3, {0.45, def[2], def[3], def[4]}},
      {2, {0.45, 0.35, def[3], def[4]}},   {5, {0.45, 0.35, def[3], def[4]}},
      {4, {0.45, 0.35, 0.03, 0.02}},       {6, {0.45, def[2], def[3], def[4]}},
      {9, {def[1], def[2], def[3], def[4]}},
  };
  // One model serves all the cases on purpose. Type 6 is opened straight after type 4, so its
  // dimensions 2 to 4 must be back at the defaults and not still hold 0.35, 0.03 and 0.02 from the
  // previous file.
  auto m = model::make_project_model();
  for (auto v : {OlderVersion::v20, OlderVersion::v23}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "version " << static_cast<int>(v) << " type " << c.type);
      auto d = fixture::make_older_project(v, 2, 1);
      d.section_type = c.type;
      ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
      const auto& pile = m->PILEINFO;
      EXPECT_EQ(pile.CURRENTSECTIONTYPE, c.type);
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(pile.CURRENTDIMS[k], c.dims[k - 1]) << k;
      // A user-defined pile stores its second moment twice; the later one stays.
      EXPECT_EQ(pile.SECONDMOMENT, d.second_moment);
      // Only a user-defined section has its perimeter and area in the file; for the other types
      // there is nothing to compare.
      if (c.type == 6) {
        EXPECT_EQ(pile.PERIMETER, d.perimeter);
        EXPECT_EQ(pile.AREA, d.area);
      }
      // What follows the dimensions is in place, whatever their count.
      EXPECT_EQ(pile.CURRENTMODULUS, d.modulus);
      EXPECT_EQ(m->SOILLAYERTABLE.GROUNDELEVATION, d.ground_elevation);
      EXPECT_EQ(m->SOILLAYERTABLE.NUMLAYERS, 2);
      EXPECT_EQ(trimmed(m->SOILLAYERPROPS.OLDNAME[2].view()), "Layer 2");
      // The fills the file lacks.
      EXPECT_EQ(pile.PILEWIDTH, pile.CURRENTDIMS[1]);
      EXPECT_EQ(m->ANALYSISOPTIONS.ANALYSISMAXLENGTH, d.max_pile_length);
    }
  }
}

TEST_F(OlderProject, NoSelectedNodesPutsTheLegacyCodeRightAfterTheCount) {
  auto d = fixture::make_older_project(OlderVersion::v23, 1, 0);
  d.legacy_code = 4;
  const auto file = fixture::build(d);
  // Eight bytes are two 32-bit integers, the count and the legacy code. With a count of 0 no node
  // entry, not even an empty one, may stand between them.
  EXPECT_EQ(file.offset_of("end") - file.offset_of("NODECOUNT"), 8u);
  auto m = model::make_project_model();
  ASSERT_EQ(open_bytes(*m, file).status, OpenStatus::converted);
  EXPECT_EQ(m->TZCURVESELECTION.count, 0);
  EXPECT_EQ(m->PILEINFO.LEGACYCODE, 4);
}

// Only a log given a name gets the 2.3 reader's lines: the unnamed one would be a file "debug"
// in the current folder.
TEST_F(OlderProject, DebugLinesGoToTheNamedLogOnly) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("fdr_older_log_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path log = dir / "open.log";
  // Reads the whole log afresh at each call, so a later check sees everything written so far.
  // Binary mode leaves the line ends as they are, which lets the test compare \r\n exactly.
  auto read_log = [&] {
    std::ifstream in(log, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto d = fixture::make_older_project(OlderVersion::v23, 2, 1);
  d.layers[0].method_code = 231;
  d.layers[1].method_code = 350;
  const std::string name = log.string();
  services::DebugLogSetName(name.c_str(), static_cast<int>(name.size()));
  auto m = model::make_project_model();
  ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
  // One line for each layer, in layer order, with the method code as the file has it and not the
  // converted model number.
  EXPECT_EQ(read_log(), "ModelType ==231\r\nModelType ==350\r\n");
  // 2.2 writes none.
  ASSERT_EQ(open_desc(*m, fixture::make_older_project(OlderVersion::v22, 2, 1)).status, OpenStatus::converted);
  // The same text as before shows that the 2.2 open added nothing; the log would have grown by two
  // lines otherwise.
  EXPECT_EQ(read_log(), "ModelType ==231\r\nModelType ==350\r\n");

  // Unnamed: nothing is created in the current folder.
  services::reset_services_state(true);
  const fs::path before = fs::current_path();
  // The current folder is moved to the test's own one, so that a stray log would appear where it
  // can be checked for and is removed with the folder. The old folder is restored before the
  // checks, because it is shared by the whole process.
  fs::current_path(dir);
  ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(dir / "debug"));
  EXPECT_FALSE(fs::exists(dir / "debug.txt"));
  fs::remove_all(dir);
}

// Reading is all or nothing: a file cut at any tried length must be reported as ending early, and
// the open model must stay as it was. The digest stands for the whole model, so a half-filled one
// would show up.
TEST_F(OlderProject, EveryStrictPrefixIsRefusedAndLeavesTheModel) {
  const auto file = fixture::build(fixture::small_older_project(OlderVersion::v23));
  auto m = model::make_project_model();
  ASSERT_EQ(open_bytes(*m, file).status, OpenStatus::converted);  // some project already open
  const auto before = fundara_test::model_digest(*m);
  // Lengths run from 256 up to one byte less than the full file, so the last prefix lacks only the
  // final byte of the last item.
  for (std::size_t size = 256; size < file.bytes.size(); ++size) {
    const auto out = model::open_project_from_bytes(*m, std::span(file.bytes.data(), size), kOlderName);
    ASSERT_EQ(out.status, OpenStatus::damaged) << size;
    ASSERT_TRUE(out.message.has_value());
    ASSERT_NE(out.message->text.find("the file ends early."), std::string::npos) << out.message->text;
  }
  // One comparison after the loop is enough: a change made by any of the refused opens would still
  // be in the model here, as nothing in between loads a good file.
  EXPECT_EQ(fundara_test::model_digest(*m), before);
  // Bytes after the last item are never read.
  auto trailing = fixture::small_older_project(OlderVersion::v23);
  trailing.trailing = "anything at all";
  EXPECT_EQ(open_desc(*m, trailing).status, OpenStatus::converted);
}

// Each row is tried twice on the same bytes: with the count at its limit, which must open, and
// with only the count field patched one step past it, which must be refused with the exact message
// and no change to the model.
TEST_F(OlderProject, CountsJustInsideAndOutsideTheirLimits) {
  struct Case {
    const char* mark;
    std::int32_t inside;
    std::int32_t outside;
    const char* problem;  // the damaged-file message's last line for `outside`
  };
  const Case cases[] = {
      {"NUMPILELENGTHS", 500, 501, "Option block: 501 pile lengths, at most 500."},
      {"LOADINCREMENTS", 100, 101, "Option block: 101 load increments, at most 100."},
      {"NUMLAYERS", 50, 51, "Soil block: 51 layers, at most 50."},
      {"NODECOUNT", 501, 502, "Layout block: 502 selected nodes, at most 501."},
      {"NUMLAYERS", 0, -1, "Soil block: -1 layers, at least 0."},
      {"NODECOUNT", 0, -1, "Layout block: -1 selected nodes, at least 0."},
      {"NUMPILELENGTHS", 0, -1, "Option block: -1 pile lengths, at least 0."},
  };
  auto m = model::make_project_model();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mark << " " << c.inside << "/" << c.outside);
    const std::string mark = c.mark;
    // Layers and nodes have records of their own in the file, so the builder must be given the
    // real count to write enough of them. The other two counts are simply set in the description
    // further down.
    const int layers = mark == "NUMLAYERS" ? c.inside : 2;
    const int nodes = mark == "NODECOUNT" ? c.inside : 2;
    auto d = fixture::make_older_project(OlderVersion::v23, layers, nodes);
    if (mark == "NUMPILELENGTHS") d.num_pile_lengths = c.inside;
    if (mark == "LOADINCREMENTS") d.load_increments = c.inside;
    auto file = fixture::build(d);
    ASSERT_EQ(open_bytes(*m, file).status, OpenStatus::converted);
    const auto before = fundara_test::model_digest(*m);
    // Only the four bytes of the count change, and the file keeps its length. The expected message
    // names the limit and not an early end, so the reader must check a count before it reads the
    // items that the count announces.
    file.put_int32(file.offset_of(c.mark), c.outside);
    const auto out = open_bytes(*m, file);
    EXPECT_EQ(out.status, OpenStatus::damaged);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->text, "The file is damaged or incomplete and cannot be opened:\r\n" +
                                     std::string(kOlderName) + "\r\n" + c.problem);
    EXPECT_EQ(fundara_test::model_digest(*m), before);
  }
}

// ---- conversion ----------------------------------------------------------------------------

TEST_F(OlderProject, OlderFilesGetThePresetsAndTwoPointThreeKeepsItsValues) {
  auto m = model::make_project_model();
  for (auto v : {OlderVersion::v20, OlderVersion::v22, OlderVersion::v23}) {
    SCOPED_TRACE(static_cast<int>(v));
    // The last two arguments are the number of pile lengths, 250, and the load increments, 40.
    // Only 2.3 is expected to give the 40 back; the older versions derive their increments from
    // the 250.
    auto d = fixture::make_older_project(v, 2, 1, 250, 40);
    // Set for all three versions, but only the 2.3 file may deliver it; the older ones are
    // expected to end up with the preset 1.
    d.legacy_code = 3;
    ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
    const auto& f = m->DESIGNFACTORS;
    const auto& pile = m->PILEINFO;
    if (v == OlderVersion::v23) {
      EXPECT_EQ(f.STANDARD, d.standard);
      EXPECT_EQ(f.TENSIONFACTOR2, d.factors[7]);
      EXPECT_EQ(f.MODELFACTOR, d.factors[8]);
      EXPECT_EQ(f.COMPRESSIONLOAD2, d.factors[12]);
      EXPECT_EQ(f.SLSCHECK, d.sls_check);
      EXPECT_EQ(pile.LEGACYCODE, 3);
      EXPECT_EQ(pile.PILELENGTH, d.pile_length);
      EXPECT_EQ(pile.ADVANCEDINPUT, d.advanced_input);
      EXPECT_EQ(m->ANALYSISOPTIONS.PILEHEADDEPTH, d.pile_head_depth);
      EXPECT_EQ(m->PILEHEADLOAD.LOADINCREMENTS, 40);
      EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGEB, d.fleming_eb);
    } else {
      EXPECT_EQ(f.STANDARD, 5);
      EXPECT_EQ(f.SLSCHECK, 1);
      EXPECT_EQ(pile.LEGACYCODE, 1);
      for (double x : {f.SHAFTFACTOR1, f.TENSIONFACTOR1, f.BASEFACTOR1, f.TOTALFACTOR1, f.SHAFTFACTOR2,
                       f.TOTALFACTOR2, f.BASEFACTOR2, f.TENSIONFACTOR2})
        EXPECT_EQ(x, 0.5);
      EXPECT_EQ(f.MODELFACTOR, 1.4);
      for (double x : {f.TENSIONLOAD1, f.COMPRESSIONLOAD1, f.TENSIONLOAD2, f.COMPRESSIONLOAD2}) EXPECT_EQ(x, 0.0);
      EXPECT_EQ(pile.PROFILEWITHRESULTS, 0);
      EXPECT_EQ(m->ANALYSISOPTIONS.PILEHEADDEPTH, 0.0);
      // With no pile length of its own to use, an older file gets its maximum pile length here,
      // while 2.3 keeps the two apart.
      EXPECT_EQ(pile.PILELENGTH, d.max_pile_length);
      // N is 250: the load increments stop at the 100 steps the settlement tables hold.
      EXPECT_EQ(m->PILEHEADLOAD.LOADINCREMENTS, 100);
      EXPECT_EQ(pile.ADVANCEDINPUT, 1);
      EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGMS, 0.01);
      EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGKE, 0.65);
      EXPECT_EQ(m->SETTLEMENTPILELENGTHS.OLDFLEMINGEB, 50000.0);
    }
    EXPECT_EQ(m->RESULTSFLAG, 0);
  }
  // Below 100 the load increments are N.
  ASSERT_EQ(open_desc(*m, fixture::make_older_project(OlderVersion::v22, 1, 0, 30)).status, OpenStatus::converted);
  EXPECT_EQ(m->PILEHEADLOAD.LOADINCREMENTS, 30);
}

// The first selected length is the larger of 1 and n - 4: 12 lengths give 8 to 12, 500 give 496 to
// 500, and 3 give 1 to 3. With 0 lengths the range from 1 to 0 is empty and nothing is selected.
TEST_F(OlderProject, TheLastFiveLengthsOrAllOfThemAreSelected) {
  struct Case {
    int n;
    int first;  // the first selected length; none when above n
  };
  auto m = model::make_project_model();
  for (const Case c : {Case{12, 8}, Case{5, 1}, Case{3, 1}, Case{1, 1}, Case{0, 1}, Case{500, 496}}) {
    SCOPED_TRACE(c.n);
    // Everything starts out selected, so the conversion has to clear the flags outside the range
    // as well as set those inside it.
    m->SETTLEMENTPILELENGTHS.SELECTED.fill(1);
    ASSERT_EQ(open_desc(*m, fixture::make_older_project(OlderVersion::v23, 1, 0, c.n)).status,
              OpenStatus::converted);
    // The loop covers the whole table and not just the first n entries, because flags beyond the
    // file's lengths must be cleared too.
    for (int i = 1; i <= model::kMaxPileLengths; ++i)
      ASSERT_EQ(m->SETTLEMENTPILELENGTHS.SELECTED[i], i >= c.first && i <= c.n ? 1 : 0) << i;
  }
}

TEST_F(OlderProject, ThePileTheLayersAndTheRestOfTheCurrentModel) {
  auto d = fixture::make_older_project(OlderVersion::v23, 3, 2);
  d.section_type = 4;
  d.ground_elevation = 4.25;
  auto m = model::make_project_model();
  // Leftovers of a project opened earlier. The older file has no such data, so the conversion must
  // clear them, or the new project would show another one's CPTs and curve models.
  m->CPTSTORE.NUMCPT = 3;
  m->TZQZMODELTABLE.TZMODEL.fill(4);
  ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
  const auto& s = m->PILESECTIONTABLE;
  EXPECT_EQ(s.NUMSECTIONS, 1);
  // Names are fixed at 35 characters and padded with blanks: the text has 14, and 21 blanks
  // follow.
  EXPECT_EQ(s.SECTIONNAME[1].view(), std::string("Pile Section 1").append(21, ' '));
  EXPECT_EQ(s.SECTIONTYPE[1], 4);
  // In a section's row the modulus comes first and the four dimensions follow in places 2 to 5,
  // hence the k + 1 below.
  EXPECT_EQ(s.SECTIONPROPS[1][1], d.modulus);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.SECTIONPROPS[1][k + 1], d.dims[k - 1]);
  EXPECT_EQ(s.ZONEABOVE[1], 0.0);
  EXPECT_EQ(s.ZONEBELOW[1], 0.0);
  EXPECT_EQ(m->ANALYSISOPTIONS.MINPILELENGTH, 0.0);

  const auto& layers = m->SOILLAYERTABLE;
  // Elevations run downwards from the ground level. Each layer's top is the bottom of the one
  // above, and its bottom is that top less its thickness, so the running value is checked twice
  // per layer.
  double top = 4.25;
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // Every layer becomes a material of its own with the same number. Names and colours go into
    // both the driven and the bored set, so they are there whichever set is in use.
    for (const auto& set : m->MATERIALSET) {
      EXPECT_EQ(set.NUMMATERIALS, 3);
      EXPECT_EQ(set.MATERIALCOLOUR[i], d.layers[i - 1].colour);
      EXPECT_EQ(set.MATERIALNAME[i].view(), m->SOILLAYERPROPS.OLDNAME[i].view());
    }
    EXPECT_EQ(layers.LAYERMATERIAL[i], i);
    EXPECT_EQ(layers.LAYERTOP[i], top);
    top -= d.layers[i - 1].thickness;
    EXPECT_EQ(layers.LAYERBOTTOM[i], top);
  }
  EXPECT_EQ(layers.WATERTABLEDEPTH, 0.0);
  // All rows up to the table's size are checked, not just the three layers in use, since the
  // leftover 4 was filled into every one.
  for (int l = 1; l <= model::kMaxLayers; ++l) {
    EXPECT_EQ(m->TZQZMODELTABLE.TZMODEL[l], 0);
    EXPECT_EQ(m->TZQZMODELTABLE.QZMODEL[l], 0);
  }
  EXPECT_EQ(m->CPTSTORE.NUMCPT, 0);
  EXPECT_EQ(m->CPTSTORE.SELECTEDCPT, 0);
  EXPECT_EQ(m->RESULTSFLAG, 0);
}

// The converted section is the file's pile: its perimeter, toe area and second moment as the
// section's own properties give them. A user-defined pile keeps its perimeter and area apart
// from its dimensions, and its second moment twice (the later one counts); its section is the
// section dialog's, whose fourth value is the diameter of the toe area's circle, and the file's
// second moment stays with the pile.
TEST_F(OlderProject, TheConvertedSectionIsTheFilesPile) {
  // The figures follow from the shapes. Type 2 with 0.4 by 0.6 has perimeter 2 × (0.4 + 0.6) =
  // 2.0, area 0.24 and second moment 0.4 × 0.6³ / 12 = 0.0072. Type 5 with 0.6 and 0.56 takes its
  // area over the full outer circle, 0.2827, but its second moment from the ring alone.
  struct Row {
    std::int32_t pile_type, section_type;
    double dims[4];
    double perimeter, area, second_moment;  // the file's pile
  };
  const Row rows[] = {
      {1, 1, {0.5, 0, 0, 0}, 1.5707963267948966, 0.19634954084936207, 0.0030679615757712823},
      {1, 2, {0.4, 0.6, 0, 0}, 2.0, 0.24, 0.0072},
      {1, 3, {0.5, 0, 0, 0}, 1.6568542494923804, 0.20710678118654757, 0.0034211158827728134},
      {1, 4, {0.3, 0.3, 0.012, 0.02}, 1.2, 0.03462, 0.000253176},
      {1, 5, {0.6, 0.56, 0, 0}, 1.8849555921538759, 0.2827433388230814, 0.0015342281883071092},
      {1, 6, {0.5, 0, 0, 0}, 1.9, 0.28, 0.0123},
      {2, 1, {0.5, 0, 0, 0}, 1.5707963267948966, 0.19634954084936207, 0.0030679615757712823},
      {2, 2, {0.4, 0.6, 0, 0}, 2.0, 0.24, 0.0072},
      {2, 6, {0.5, 0, 0, 0}, 1.9, 0.28, 0.0123},
  };
  // The user-defined section of perimeter 1.9 and toe area 0.28 as the section dialog makes it,
  // pi taken as 3.1415926: d1 = P / pi, and d4, the diameter of the toe area's circle, which the
  // section's properties give as its fourth value.
  constexpr double kUserD1 = 0.6047887940657869;
  constexpr double kUserD4 = 0.5970821372367463;
  auto m = model::make_project_model();
  for (auto v : {OlderVersion::v20, OlderVersion::v22, OlderVersion::v23}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "version " << static_cast<int>(v) << " pile " << r.pile_type << " section "
                                      << r.section_type);
      auto d = fixture::make_older_project(v, 2, 1);
      d.pile_type = r.pile_type;
      d.section_type = r.section_type;
      std::copy(std::begin(r.dims), std::end(r.dims), std::begin(d.dims));
      d.perimeter = r.perimeter;  // written for a user-defined pile only
      d.area = r.area;
      // This is the earlier of the two second moments of a user-defined pile. It is made quite
      // different from the later one, so the final check on SECONDMOMENT fails if the reader keeps
      // the wrong one.
      d.user_second_moment = 0.5;
      d.second_moment = r.second_moment;
      ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
      const auto& s = m->PILESECTIONTABLE;
      ASSERT_EQ(s.SECTIONTYPE[1], r.section_type);
      const auto& props = s.SECTIONPROPS[1];
      double perimeter = 0.0, gross = 0.0, net = 0.0, second = 0.0;
      // The properties are worked out again from the stored section, as the current program would
      // do it, and compared with the file's own pile. Places 2 to 5 are the dimensions; place 1 is
      // the modulus and is not passed.
      model::PILESECTIONPROPERTIES(s.SECTIONTYPE[1], props[2], props[3], props[4], props[5], perimeter, gross, net,
                                   second);
      EXPECT_NEAR(perimeter, r.perimeter, 1e-12);
      EXPECT_NEAR(gross, r.area, 1e-12);
      // For type 6 the fourth result is a diameter and not a second moment: the root of 4 × 0.28 /
      // 3.1415926 is 0.59708. Comparing it with 0.0123 would be wrong, and that value is checked
      // on the pile instead.
      EXPECT_NEAR(second, r.section_type == 6 ? kUserD4 : r.second_moment, 1e-15);
      if (r.section_type == 6) {
        EXPECT_NEAR(props[2], kUserD1, 1e-15);
      }
      EXPECT_EQ(m->PILEINFO.SECONDMOMENT, r.second_moment);
    }
  }
}

// Every row of the method table, for a driven and a bored project: each row is one layer.
TEST_F(OlderProject, EveryOlderMethodConvertsByItsRow) {
  // How a layer's parameters reach the material: keep leaves the new-project defaults because no
  // current method matches, copy takes them as they are, x1000 multiplies parameters 2 and 8 by
  // 1000, rock does that and also sets parameter 4 to 1 and 5 to 0.01, and null zeroes them all.
  enum Rule { keep, copy, x1000, rock, null };
  struct Row {
    std::int32_t soil, strength, method;
    std::int32_t model;  // 0 with keep
    Rule rule;
  };
  // Several rows fix the order of the tests. Soil 1 becomes the null model whatever the method.
  // For soils 2 and 3 a strength input of 2 decides before the method code, so even 999 gives 129.
  // For soil 4 the strength input does not matter: 400 gives 247, but 130 finds no match.
  const std::vector<Row> driven = {
      {1, 1, 0, 100, null},      {2, 2, 999, 129, copy},    {2, 1, 120, 129, copy},
      {2, 1, 121, 101, copy},    {2, 1, 123, 103, copy},    {2, 1, 124, 104, x1000},
      {2, 1, 200, 108, copy},    {2, 1, 122, 0, keep},      {2, 1, 777, 0, keep},
      {3, 2, 999, 129, copy},    {3, 1, 130, 129, copy},    {3, 1, 131, 121, copy},
      {3, 1, 133, 123, copy},    {3, 1, 134, 124, x1000},   {3, 1, 135, 125, x1000},
      {3, 1, 136, 126, x1000},   {3, 1, 300, 128, copy},    {3, 1, 132, 0, keep},
      {3, 3, 777, 0, keep},      {4, 1, 240, 129, copy},    {4, 1, 241, 141, rock},
      {4, 2, 400, 247, copy},    {4, 2, 130, 0, keep},      {5, 2, 120, 0, keep},
  };
  // The same older soil types lead to other numbers for a bored pile: strength input 2 gives 227
  // instead of 129. Codes that belong to driven piles, such as 120 and 130, find no match here and
  // keep the defaults.
  const std::vector<Row> bored = {
      {1, 2, 221, 100, null},    {2, 2, 999, 227, copy},    {2, 1, 221, 201, copy},
      {2, 1, 250, 203, copy},    {2, 1, 120, 0, keep},      {3, 2, 999, 227, copy},
      {3, 1, 230, 227, copy},    {3, 1, 231, 221, copy},    {3, 1, 232, 222, copy},
      {3, 1, 233, 223, copy},    {3, 1, 234, 224, copy},    {3, 1, 350, 226, copy},
      {3, 1, 130, 0, keep},      {4, 1, 240, 227, copy},    {4, 2, 241, 246, x1000},
      {4, 1, 400, 247, copy},    {4, 2, 999, 0, keep},      {0, 2, 221, 0, keep},
  };
  auto fresh = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*fresh);
  for (std::int32_t pile_type : {model::kDrivenPile, model::kBoredPile}) {
    const auto& rows = pile_type == model::kDrivenPile ? driven : bored;
    // One layer per row, so row r is layer and material r + 1. The layer limit of 50 therefore
    // also limits how many rows either table can have.
    auto d = fixture::make_older_project(OlderVersion::v23, static_cast<int>(rows.size()), 0);
    d.pile_type = pile_type;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      d.layers[i].soil_type = rows[i].soil;
      d.layers[i].strength_input = rows[i].strength;
      d.layers[i].method_code = rows[i].method;
    }
    auto m = model::make_project_model();
    ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
    // The project's pile type decides which set receives the translated methods; the other set
    // should keep its defaults except for the null soil.
    const int own = pile_type == model::kDrivenPile ? model::kDrivenSet : model::kBoredSet;
    const int other = own == model::kDrivenSet ? model::kBoredSet : model::kDrivenSet;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      const int i = static_cast<int>(r) + 1;
      SCOPED_TRACE(testing::Message() << "pile type " << pile_type << " soil " << row.soil << " strength "
                                      << row.strength << " method " << row.method);
      const auto& set = m->MATERIALSET[own];
      // With the keep rule, both the model number and the parameters are compared with this
      // default material. The row's own 0 only marks that there is no number to expect.
      const auto& untouched = fresh->MATERIALSET[own];
      const double* from = &d.layers[r].params[0];
      for (int k = 1; k <= model::kMaterialParams; ++k) {
        double want = 0.0;
        switch (row.rule) {
          case null: want = 0.0; break;
          case keep: want = untouched.MATERIALPARAMS[i][k]; break;
          case copy: want = from[k - 1]; break;
          case x1000: want = (k == 2 || k == 8) ? from[k - 1] * 1000.0 : from[k - 1]; break;
          case rock:
            want = (k == 2 || k == 8) ? from[k - 1] * 1000.0 : k == 4 ? 1.0 : k == 5 ? 0.01 : from[k - 1];
            break;
        }
        EXPECT_EQ(set.MATERIALPARAMS[i][k], want) << "parameter " << k;
      }
      EXPECT_EQ(set.MODELNUMBER[i], row.rule == keep ? untouched.MODELNUMBER[i] : row.model);
      // The other set changes only for the null soil.
      const auto& other_set = m->MATERIALSET[other];
      if (row.rule == null) {
        EXPECT_EQ(other_set.MODELNUMBER[i], 100);
        for (int k = 1; k <= model::kMaterialParams; ++k) EXPECT_EQ(other_set.MATERIALPARAMS[i][k], 0.0);
      } else {
        EXPECT_EQ(other_set.MODELNUMBER[i], fresh->MATERIALSET[other].MODELNUMBER[i]);
      }
      // Both sets' soil types follow their model numbers, by the project's pile type.
      for (int s : {own, other}) {
        std::int32_t soil = -1;
        model::GETSOILTYPEFROMMODELNUM(m->MATERIALSET[s].MODELNUMBER[i], pile_type, soil);
        EXPECT_EQ(m->MATERIALSET[s].MATERIALSOILTYPE[i], soil) << "set " << s;
      }
    }
  }
}

// The rule is to drop trailing blanks, cut four characters from the name and append "
// Converted.FDR". The cut does not look for an extension, so "bridge" becomes "br", and it stops
// at the last slash, so "x.fd" leaves an empty name in the same folder.
TEST_F(OlderProject, TheConvertedNameKeepsTheFolder) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a/x.fdr", "a/x Converted.FDR"},
      {"/jobs/bridge.fdr", "/jobs/bridge Converted.FDR"},
      {"/jobs/bridge.fdr   ", "/jobs/bridge Converted.FDR"},
      {"bridge.FDR", "bridge Converted.FDR"},
      {"/jobs/bridge", "/jobs/br Converted.FDR"},  // the last four go, whatever they are
      {"/jobs/a.fdr", "/jobs/a Converted.FDR"},
      {"/jobs/x.fd", "/jobs/ Converted.FDR"},       // never into the folder
      {"/job.s/abcd", "/job.s/ Converted.FDR"},
      {"abcd", " Converted.FDR"},
      {"", " Converted.FDR"},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(model::converted_file_name(name), want) << name;
  // Not cut: the save refuses a name over 256 bytes.
  const std::string longer = "/" + std::string(300, 'n') + ".fdr";
  EXPECT_EQ(model::converted_file_name(longer), "/" + std::string(300, 'n') + " Converted.FDR");
}

// The converted project is an ordinary current one: saved, reopened and saved again, the same
// bytes.
TEST_F(OlderProject, AConvertedProjectSavesReopensAndSavesTheSame) {
  // Comparing saved bytes catches values that the conversion leaves in a form which the current
  // reader would change or refuse. The second model holds what was reopened, so the second save
  // depends on the file alone and not on the converted model.
  auto m = model::make_project_model();
  auto back = model::make_project_model();
  for (auto v : {OlderVersion::v20, OlderVersion::v22, OlderVersion::v23}) {
    SCOPED_TRACE(static_cast<int>(v));
    auto d = fixture::make_older_project(v, 4, 3, 7, 5);
    d.section_type = 6;
    ASSERT_EQ(open_desc(*m, d).status, OpenStatus::converted);
    const auto first = model::project_file_bytes(*m);
    ASSERT_TRUE(first.ok()) << first.problem;
    ASSERT_TRUE(model::open_project_from_bytes(*back, std::span<const std::byte>(first.bytes), "/jobs/c.FDR").opened());
    const auto second = model::project_file_bytes(*back);
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(first.bytes == second.bytes);
  }
}

// Work saved in an earlier conversion is not replaced unasked; the answer No leaves the model.
TEST_F(OlderProject, AnExistingConvertedCopyIsReplacedOnlyOnYes) {
  const fs::path dir = fs::temp_directory_path() / ("fdr_older_exists_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string older = (dir / "wharf.fdr").string();
  const std::string converted = (dir / "wharf Converted.FDR").string();
  const auto file = fixture::build(fixture::small_older_project(OlderVersion::v22));

  auto m = model::make_project_model();
  // The digest of a model in which nothing has been opened yet; every declined open below must
  // leave exactly this state.
  const auto before = fundara_test::model_digest(*m);
  // Nothing there: no question.
  int asked = 0;
  model::MessageBoxContent seen;
  // Makes a confirm routine with a fixed answer that also counts its calls and keeps the last box.
  // It captures asked and seen by reference, so both must outlive the open call.
  auto answer = [&](bool yes) {
    return [&asked, &seen, yes](const model::MessageBoxContent& box) {
      ++asked;
      seen = box;
      return yes;
    };
  };
  // Anything under the name counts: a file, a folder, a dangling link.
  for (const char* kind : {"file", "folder", "link"}) {
    SCOPED_TRACE(kind);
    // Clears what the previous round left, since the three kinds share one name. For a link this
    // removes the link itself and not what it points to.
    fs::remove_all(converted);
    if (std::string_view(kind) == "file") std::ofstream(converted) << "work";
    if (std::string_view(kind) == "folder") fs::create_directory(converted);
    // The link's target does not exist, so an existence test that follows links would report
    // nothing there. The question must come up all the same, which means the name itself has to be
    // examined.
    if (std::string_view(kind) == "link") fs::create_symlink(dir / "nowhere", converted);
    asked = 0;
    auto out = open_bytes(*m, file, older, answer(false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(out.status, OpenStatus::conversion_declined);
    EXPECT_FALSE(out.message.has_value());
    EXPECT_EQ(fundara_test::model_digest(*m), before);
    EXPECT_EQ(seen.title, "Fundara");
    EXPECT_EQ(seen.text, "A converted copy of this file already exists:\r\n" + converted +
                             "\r\nReplace it with a new conversion?");
    EXPECT_EQ(seen.buttons, model::kButtonsYesNo);
    EXPECT_EQ(seen.icon, model::kIconQuestion);
    // Button 2 of a Yes/No box is No, so pressing Enter without reading keeps the existing copy.
    EXPECT_EQ(seen.default_button, 2);
    // No routine to ask: not replaced either.
    EXPECT_EQ(open_bytes(*m, file, older).status, OpenStatus::conversion_declined);
    EXPECT_EQ(fundara_test::model_digest(*m), before);
  }
  asked = 0;
  // The dangling link of the last round is still in place, so the question is asked once more, and
  // this time Yes lets the conversion go ahead.
  auto out = open_bytes(*m, file, older, answer(true));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(out.status, OpenStatus::converted);
  EXPECT_EQ(out.converted_name, converted);
  fs::remove_all(converted);
  asked = 0;
  // The routine would answer No, yet the file converts: with the name free again it must not be
  // called at all.
  EXPECT_EQ(open_bytes(*m, file, older, answer(false)).status, OpenStatus::converted);
  EXPECT_EQ(asked, 0);
  fs::remove_all(dir);
}

// The question box runs a modal loop, so another open can start inside it; neither may take
// the other's bytes (nor wait on the first for ever).
TEST_F(OlderProject, AnOpenInsideTheQuestionKeepsBothFiles) {
  const fs::path dir = fs::temp_directory_path() / ("fdr_older_nested_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string older = (dir / "wharf.fdr").string();
  const std::string other = (dir / "jetty.FDR").string();
  // Larger than the small project used for the other file, so the two models differ and a mix-up
  // of their bytes would show in the digests.
  const auto file = fixture::build(fixture::make_older_project(OlderVersion::v23, 4, 3, 7, 5));
  std::ofstream(older, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()),
                                               static_cast<std::streamsize>(file.bytes.size()));
  // This existing copy is what makes the outer open stop and ask; without it the nested open would
  // not run.
  std::ofstream(dir / "wharf Converted.FDR") << "work";
  // Supplies the second file in the current format: a small 2.0 project is converted in memory and
  // its bytes are saved. Opening it inside the question therefore raises no question of its own.
  auto current = model::make_project_model();
  ASSERT_EQ(open_bytes(*current, fixture::build(fixture::small_older_project(OlderVersion::v20))).status,
            OpenStatus::converted);
  const auto other_bytes = model::project_file_bytes(*current);
  ASSERT_TRUE(other_bytes.ok());
  std::ofstream(other, std::ios::binary).write(reinterpret_cast<const char*>(other_bytes.bytes.data()),
                                               static_cast<std::streamsize>(other_bytes.bytes.size()));

  // The result the outer open must match, read from the same bytes in memory with nothing nested
  // inside it.
  auto expected = model::make_project_model();
  ASSERT_EQ(open_bytes(*expected, file, older, [](const model::MessageBoxContent&) { return true; }).status,
            OpenStatus::converted);
  auto inner = model::make_project_model();
  auto m = model::make_project_model();
  // The outer open has already read its file when it asks. The routine then opens the other file
  // completely before it answers Yes. If both opens shared one read buffer, the outer conversion
  // would go on with the second file's bytes.
  const auto out = model::OPENINPUTBINARYFILE(*m, older, [&](const model::MessageBoxContent&) {
    EXPECT_TRUE(model::OPENINPUTBINARYFILE(*inner, other).opened());
    return true;
  });
  EXPECT_EQ(out.status, OpenStatus::converted);
  EXPECT_EQ(fundara_test::model_digest(*m), fundara_test::model_digest(*expected));
  auto reference = model::make_project_model();
  ASSERT_TRUE(model::open_project_from_bytes(*reference, std::span<const std::byte>(other_bytes.bytes), other).opened());
  // Checks the other direction: the inner model must hold the second file exactly as a separate
  // open gives it, untouched by the outer open finishing after it.
  EXPECT_EQ(fundara_test::model_digest(*inner), fundara_test::model_digest(*reference));
  fs::remove_all(dir);
}

TEST_F(OlderProject, TheBoxThatTellsTheUser) {
  auto m = model::make_project_model();
  const auto out = open_desc(*m, fixture::small_older_project(OlderVersion::v20));
  ASSERT_EQ(out.status, OpenStatus::converted);
  ASSERT_TRUE(out.message.has_value());
  EXPECT_EQ(out.message->title, "Fundara Version 2.4");
  EXPECT_EQ(out.message->text,
            "The file is being opened by a newer version of Fundara program and has been saved into a new file. "
            "All the existing results have been deleted.");
  EXPECT_EQ(out.message->buttons, model::kButtonsOk);
  EXPECT_EQ(out.message->icon, model::kIconExclamation);
  EXPECT_EQ(out.message->default_button, 1);
  EXPECT_EQ(out.converted_name, "/jobs/wharf Converted.FDR");
}

// The translation the conversion and the earlier runs share: older soil type (2 clay, 3 sand,
// 4 rock), pile type, strength input and method code to a current number with its parameters.
TEST(OlderMethodTranslation, NumbersAndParameterUnits) {
  struct Row {
    std::int32_t soil, pile, strength, method, number;
    double p2, p4, p5, p8;  // parameters after the translation (in: 2, 4, 5, 8)
  };
  const Row rows[] = {
      {2, 1, 3, 121, 101, 2, 4, 5, 8},         // API clay, driven
      {2, 1, 2, 121, 129, 2, 4, 5, 8},         // SPT-N input first
      {3, 1, 3, 131, 121, 2, 4, 5, 8},         // API sand
      {3, 1, 3, 134, 124, 2000, 4, 5, 8000},   // ICP sand: strengths to kPa
      {4, 1, 3, 241, 141, 2000, 1, 0.01, 8000},  // driven rock
      {4, 2, 3, 241, 246, 2000, 4, 5, 8000},   // bored rock
      {2, 1, 3, 200, 108, 2, 4, 5, 8},         // user clay
      {1, 1, 3, 121, 100, 0, 0, 0, 0},         // null layer
      {2, 1, 3, 999, 0, 2, 4, 5, 8},           // no current method: parameters untouched
      {7, 1, 3, 121, 0, 2, 4, 5, 8},           // unknown soil type
      {3, 2, 3, 131, 0, 2, 4, 5, 8},           // a driven code in a bored pile
  };
  for (const Row& r : rows) {
    // Method, soil and pile type packed into one number for the failure message: 134, 3 and 1 give
    // 13431. The strength input is not part of it, so the first two rows both show 12121.
    SCOPED_TRACE(r.method * 100 + r.soil * 10 + r.pile);
    model::Array<double, model::kMaterialParams> p{};
    // Each parameter starts as its own index, so the expected values show at once what happened:
    // 2000 and 8000 are parameters 2 and 8 times 1000, and an unchanged 4 or 5 was left alone.
    for (int k = 1; k <= 8; ++k) p[k] = k;
    EXPECT_EQ(model::translate_older_method(r.soil, r.pile, r.strength, r.method, p), r.number);
    EXPECT_EQ(p[2], r.p2);
    EXPECT_EQ(p[4], r.p4);
    EXPECT_EQ(p[5], r.p5);
    EXPECT_EQ(p[8], r.p8);
  }
}

}  // namespace

// Writing project files: the bytes of version 2.6.1 against the test builder's, the reader's
// round trip, sizes and offsets, what a save leaves out, progress, and counts beyond the
// limits.

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "project_file_builder.h"
#include "project_file_expect.h"
#include "project_file_fill.h"
#include "project_file_support.h"

namespace {

using fixture::FileVersion;
using fixture::ProjectDesc;
using fundara_test::same_bits;
using fundara_test::writer_form;
using model::make_project_model;
using model::OpenStatus;

// The first byte where two files differ, for a readable failure.
::testing::AssertionResult same_bytes(const std::vector<std::byte>& got, const std::vector<std::byte>& want) {
  const std::size_t common = std::min(got.size(), want.size());
  for (std::size_t k = 0; k < common; ++k)
    if (got[k] != want[k])
      return ::testing::AssertionFailure() << "first difference at byte " << k << " of " << want.size();
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "size " << got.size() << ", want " << want.size();
  return ::testing::AssertionSuccess();
}

std::vector<std::byte> written(const model::ProjectModel& m) {
  auto out = model::project_file_bytes(m);
  EXPECT_TRUE(out.ok()) << out.problem;
  return std::move(out.bytes);
}

struct Shape {
  const char* name;
  int n, sections, materials, layers, cpts, points;
  bool results;
};

constexpr Shape kShapes[] = {
    {"small with results", 2, 2, 2, 3, 2, 4, true},
    {"small without results", 2, 2, 2, 3, 2, 4, false},
    {"every count zero", 0, 0, 0, 0, 0, 0, false},
    {"every count zero, results", 0, 0, 0, 0, 0, 0, true},
    {"N = 0, three sections, results", 0, 3, 1, 1, 1, 3, true},
    {"S = 0, five lengths, results", 5, 0, 1, 2, 0, 0, true},
    {"CPT records of no points", 3, 1, 1, 1, 3, 0, true},
    {"one section, results", 4, 1, 3, 2, 1, 7, true},
    {"larger", 12, 4, 5, 6, 3, 40, true},
    {"100 lengths, no results", 100, 1, 1, 1, 0, 0, false},
};

std::vector<ProjectDesc> writer_form_fixtures() {
  std::vector<ProjectDesc> out;
  for (const Shape& s : kShapes)
    out.push_back(writer_form(fixture::make_project(FileVersion::v261, s.n, s.sections, s.materials, s.layers,
                                                    s.cpts, s.points, s.results)));
  // Texts of any bytes; NaN, infinities and negative zero.
  auto odd = writer_form(fixture::small_project(FileVersion::v261, true));
  odd.title = std::string("\0\xff\t lead and trail  \x80", 21);
  odd.description = std::string(1280, '\xe9');
  odd.cpts[1].name = "   blanks first";
  odd.driven_materials[0].name = std::string(256, '\0');
  odd.sections[0].name = std::string(35, '\x7f');
  odd.min_pile_length = std::bit_cast<double>(std::uint64_t{0x7ff4000000abcdefull});
  odd.max_pile_length = -0.0;
  odd.settlement_load = std::numeric_limits<double>::infinity();
  odd.pile_head_depth = -std::numeric_limits<double>::infinity();
  odd.icp_roughness = std::numeric_limits<double>::denorm_min();
  odd.layers[0].fs_max = std::bit_cast<double>(std::uint64_t{0xfff8000000000001ull});
  odd.cpts[0].points[2].qc = -0.0;
  odd.cpts[0].points[3].derived1 = std::numeric_limits<double>::quiet_NaN();
  odd.factors[12] = -0.0;
  odd.bored_materials[1].params[7] = std::bit_cast<double>(std::uint64_t{0x7ff0000000000001ull});
  out.push_back(odd);
  // Flags other than 1: the file ends with the flag.
  for (std::int32_t flag : {0, 2, -1}) {
    auto d = writer_form(fixture::small_project(FileVersion::v261, false));
    d.results.flag = flag;
    out.push_back(d);
  }
  // No CPT selected, or a negative number.
  for (std::int32_t selected : {0, -7}) {
    auto d = writer_form(fixture::small_project(FileVersion::v261, false));
    d.selected_cpt = selected;
    out.push_back(d);
  }
  // User curves whose counts are 0 and 10 (all ten points are written either way).
  auto curves = writer_form(fixture::small_project(FileVersion::v261, false));
  curves.layers[0].tz_points = 0;
  curves.layers[0].qz_points = 10;
  out.push_back(curves);
  return out;
}

// The model a description stands for, filled field by field, gives the builder's bytes; the
// reader then takes those bytes to the same fields, and writing what it read gives the same
// bytes again.
TEST(ProjectFileWrite, BytesEqualTheBuildersAndSurviveTheReader) {
  const auto fixtures = writer_form_fixtures();
  for (std::size_t k = 0; k < fixtures.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << "fixture " << k);
    const ProjectDesc& d = fixtures[k];
    const auto file = fixture::build(d);

    auto filled = make_project_model();
    fundara_test::fill_from_desc(*filled, d);
    EXPECT_TRUE(same_bytes(written(*filled), file.bytes));

    auto read = make_project_model();
    ASSERT_EQ(fundara_test::open_built(*read, file).status, OpenStatus::opened);
    fundara_test::expect_project_fields(*read, d);
    if (d.results.flag == 1) fundara_test::expect_results(*read, d);
    EXPECT_TRUE(same_bytes(written(*read), file.bytes));
  }
}

// The written file opens to the very model the original opened to, byte for byte: for the
// reader the two files are the same project.
TEST(ProjectFileWrite, TheWrittenFileOpensToTheSameModel) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results);
    const auto file = fixture::build(writer_form(fixture::make_project(FileVersion::v261, 3, 2, 2, 2, 2, 5, results)));
    auto from_original = make_project_model();
    fundara_test::leave_old_results(*from_original);
    ASSERT_EQ(fundara_test::open_built(*from_original, file).status, OpenStatus::opened);
    const auto bytes = written(*from_original);

    auto from_written = make_project_model();
    fundara_test::leave_old_results(*from_written);
    ASSERT_EQ(model::open_project_from_bytes(*from_written, bytes, fundara_test::kFileName).status, OpenStatus::opened);
    EXPECT_EQ(fundara_test::model_digest(*from_written), fundara_test::model_digest(*from_original));
  }
}

// Older files are written as 2.6.1: the header, the per-section LCPC pairs, the node indices
// and the result groups that 2.4 and 2.5 did not carry; read back, every project field holds.
TEST(ProjectFileWrite, OlderFilesAreWrittenAsTheCurrentVersion) {
  for (FileVersion v : {FileVersion::v24, FileVersion::v25, FileVersion::v26}) {
    SCOPED_TRACE(std::string(fixture::version_text(v)));
    const auto d = fixture::make_project(v, 3, 2, 2, 2, 1, 4, true);
    auto m = make_project_model();
    ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
    const auto bytes = written(*m);
    const std::string header(reinterpret_cast<const char*>(bytes.data()), 256);
    EXPECT_EQ(header, fundara_test::padded<256>("Fundara 2.6.1"));

    auto again = make_project_model();
    const auto out = model::open_project_from_bytes(*again, bytes, "converted.fdr");
    ASSERT_EQ(out.status, OpenStatus::opened);
    EXPECT_EQ(out.version, model::ProjectFileVersion::v261);
    auto as_current = d;
    as_current.version = FileVersion::v261;
    if (v == FileVersion::v24) {
      // The single pair became every section's; the Fleming parameters kept their values.
      for (auto& s : as_current.sections) {
        s.lcpc_category = d.lcpc_category_v24;
        s.lcpc_group = d.lcpc_group_v24;
      }
      as_current.fleming.assign(d.selected.size(), fixture::FlemingDesc{});
    }
    fundara_test::expect_project_fields(*again, as_current);
    EXPECT_TRUE(same_bytes(written(*again), bytes));
  }
}

// Project size without results: 2106 + 28 N + 115 S + 332 (Md + Mb) + 424 L + the sum over
// the CPT records of (584 + 48 p). With results, the block after the flag adds
// 3780 S (N + 1) + S (2000 N + 12 N (N + 3)) + 2416 S N + 512.
TEST(ProjectFileWrite, SizesFollowTheFormulas) {
  struct Case {
    int n, sections, driven, bored, layers;
    std::vector<int> points;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, {}},       {1, 1, 1, 0, 1, {0}},          {0, 4, 0, 3, 2, {5, 0}},
      {7, 3, 2, 5, 4, {1, 2, 3}}, {40, 10, 50, 50, 50, {10000}}, {500, 1, 1, 1, 1, {}},
  };
  for (const Case& c : cases) {
    for (bool results : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "N " << c.n << " S " << c.sections << " results " << results);
      auto d = fixture::make_project(FileVersion::v261, c.n, c.sections, 0, c.layers, 0, 0, results);
      d.driven_materials.resize(static_cast<std::size_t>(c.driven));
      d.bored_materials.resize(static_cast<std::size_t>(c.bored));
      for (std::size_t k = 0; k < c.points.size(); ++k) {
        fixture::CptRecordDesc r;
        r.points.resize(static_cast<std::size_t>(c.points[k]));
        d.cpts.push_back(r);
      }
      auto m = make_project_model();
      fundara_test::fill_from_desc(*m, writer_form(d));

      const std::size_t n = c.n, s = c.sections;
      std::size_t want = 2106 + 28 * n + 115 * s + 332 * std::size_t(c.driven + c.bored) + 424 * std::size_t(c.layers);
      for (int p : c.points) want += 584 + 48 * std::size_t(p);
      if (results) want += 3780 * s * (n + 1) + s * (2000 * n + 12 * n * (n + 3)) + 2416 * s * n + 512;
      EXPECT_EQ(written(*m).size(), want);
    }
  }
}

std::string text_at(const std::vector<std::byte>& bytes, std::size_t offset, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, length);
}
std::int32_t int_at(const std::vector<std::byte>& bytes, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

TEST(ProjectFileWrite, HeaderAndTitleOffsets) {
  auto m = make_project_model();
  m->PROJECTTITLE.TITLE = "Quay wall";
  m->PROJECTTITLE.JOBNUMBER = "Q-7";
  const auto bytes = written(*m);
  EXPECT_EQ(text_at(bytes, 0, 256), std::string("Fundara 2.6.1").append(243, ' '));
  EXPECT_EQ(text_at(bytes, 256, 5), "Title");
  EXPECT_EQ(text_at(bytes, 261, 64), fundara_test::padded<64>("Quay wall"));
  EXPECT_EQ(text_at(bytes, 325, 64), fundara_test::padded<64>("Q-7"));
  EXPECT_EQ(text_at(bytes, 1861, 6), "Option");
}

// What a save leaves out: fields the file does not carry and every value beyond the counts.
// Changing them all changes no byte of the file.
TEST(ProjectFileWrite, OnlyWhatTheCountsReachIsWritten) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results);
    auto m = make_project_model();
    const auto d = writer_form(fixture::make_project(FileVersion::v261, 3, 2, 2, 2, 2, 5, results));
    fundara_test::fill_from_desc(*m, d);
    const auto before = written(*m);

    m->PROJECTTITLE.ANALYSISTIME = "11:59";
    m->ANALYSISOPTIONS.ANALYSISMAXLENGTH = 99.0;
    m->SETTLEMENTPILELENGTHS.SELECTED[4] = 7;
    m->SETTLEMENTPILELENGTHS.FLEMINGMS[4] = 7.0;
    m->PILESECTIONTABLE.SECTIONPROPS[1][6] = 7.0;  // the sixth value is not stored
    m->PILESECTIONTABLE.SECTIONNAME[3] = "beyond";
    m->PILESECTIONTABLE.LCPCCATEGORY[3] = 7;
    m->MATERIALSET[1].MATERIALNAME[3] = "beyond";
    m->MATERIALSET[2].MODELNUMBER[3] = 7;
    m->SOILLAYERTABLE.LAYERTOP[3] = 7.0;
    m->SOILLAYERTABLE.DOWNDRAGLOAD[3] = 7.0;
    m->SOILLAYERTABLE.LAYERTHICKNESS[1] = 7.0;
    m->SOILLAYERTABLE.GROUNDELEVATION = 7.0;
    m->USERCURVETABLE.TZRATIO[3][1] = 7.0;
    m->CPTSTORE.CPTDRILLOUT[1] = 7.0;  // the drill-out depth is not stored
    m->CPTSTORE.TOPDISTANCE = 7.0;     // nor the distance of the testing top
    m->CPTSTORE.CPTDEPTH[1][6] = 7.0;
    m->CPTSTORE.CPTNAME[3] = "beyond";
    m->SELECTEDCPTDATA.SELQC[1] = 7.0;
    m->PILEINFO.AREA = 7.0;
    m->CURRENTLCPCCATEGORIES.category = 7;
    m->CAPACITYCHARTCURVESTYLE.COLOUR[1] = 7;
    auto& r = *m;
    r.SHAFTRESISTANCERESULTS.unit_shaft[3][1] = 7.0;  // section 3 of 2
    r.SHAFTRESISTANCERESULTS.unit_shaft[1][5] = 7.0;  // node 5 of N + 1 = 4
    r.RESULTNODETABLE.node_depth[5] = 7.0;
    r.RESULTNODETABLE.node_colour[1] = 7;
    model::node_text(r.ENDBEARINGRESULTS.calc_text, 1, 5) = "beyond";
    r.AXIALFORCEDISTRIBUTIONRESULTS.step_load[1][4][1] = 7.0;  // length 4 of 3
    r.AXIALFORCEDISTRIBUTIONRESULTS.force[1][2][4] = 7.0;      // node 4 of length 2
    r.LOADTRANSFERSETTLEMENTRESULTS.head_force[1][4][1] = 7.0;  // length 4 of 3
    r.FLEMINGSETTLEMENTRESULTS.load[3][1][1] = 7.0;
    r.TZCURVEDATA.displacement[1][1][52] = 7.0;  // point 52 of 51
    r.QZCURVEDATA.resistance[2][4][100] = 7.0;
    if (!results) r.PLOTSETTINGS.CURVECOLOUR[1] = 7;  // not stored without results
    EXPECT_TRUE(same_bytes(written(*m), before));
  }
}

// A project without results ends with the tag and the flag; with results and no sections the
// block is the tag, the flag and the 512 bytes of plot settings.
TEST(ProjectFileWrite, ResultsBlockEnds) {
  for (std::int32_t flag : {0, 2, -1}) {
    auto m = make_project_model();
    m->RESULTSFLAG = flag;
    const auto bytes = written(*m);
    EXPECT_EQ(text_at(bytes, bytes.size() - 11, 7), "Results");
    EXPECT_EQ(int_at(bytes, bytes.size() - 4), flag);
  }
  auto m = make_project_model();
  m->RESULTSFLAG = 1;
  m->ANALYSISOPTIONS.NUMPILELENGTHS = 4;
  m->PILESECTIONTABLE.NUMSECTIONS = 0;
  for (int k = 1; k <= 20; ++k) m->PLOTSETTINGS.CURVESHOWN[k] = 100 + k;
  const auto bytes = written(*m);
  const std::size_t tag = bytes.size() - 512 - 11;
  EXPECT_EQ(text_at(bytes, tag, 7), "Results");
  EXPECT_EQ(int_at(bytes, tag + 7), 1);
  EXPECT_EQ(int_at(bytes, bytes.size() - 4), 120);  // the last curve's shown flag ends the file
}

// A CPT record of no points is its two names, 0 twice and its options.
TEST(ProjectFileWrite, CptRecordWithoutPoints) {
  auto m = make_project_model();
  m->CPTSTORE.NUMCPT = 1;
  m->CPTSTORE.CPTPOINTCOUNT[1] = 0;
  m->CPTSTORE.CPTAVERAGING[1] = 3;
  const auto bytes = written(*m);
  const std::size_t cpt = 2106 - 11 - 11;  // no sections, materials or layers; before Results
  EXPECT_EQ(text_at(bytes, cpt, 3), "CPT");
  const std::size_t record = cpt + 11;
  EXPECT_EQ(int_at(bytes, record + 512), 0);
  EXPECT_EQ(int_at(bytes, record + 516), 0);
  EXPECT_EQ(int_at(bytes, record + 520), 3);
  EXPECT_EQ(bytes.size(), 2106u + 584u);
}

// Reals keep every bit through the writer, results too.
TEST(ProjectFileWrite, ResultRealsKeepEveryBit) {
  auto m = make_project_model();
  fundara_test::fill_from_desc(*m, writer_form(fixture::make_project(FileVersion::v261, 2, 2, 1, 1, 0, 0, true)));
  const double payload = std::bit_cast<double>(std::uint64_t{0x7ff4000000abcdefull});
  m->SHAFTRESISTANCERESULTS.unit_shaft[2][3] = payload;
  m->AXIALCAPACITYRESULTS.self_weight[1][1] = -0.0;
  m->FLEMINGSETTLEMENTRESULTS.settlement[2][2][100] = -std::numeric_limits<double>::infinity();
  m->RESULTNODETABLE.node_depth[2] = std::numeric_limits<double>::quiet_NaN();
  model::node_text(m->SHAFTRESISTANCERESULTS.calc_text, 2, 3) = std::string(1024, '\xff');
  const auto bytes = written(*m);
  auto back = make_project_model();
  ASSERT_EQ(model::open_project_from_bytes(*back, bytes, "bits.fdr").status, OpenStatus::opened);
  EXPECT_TRUE(same_bits(back->SHAFTRESISTANCERESULTS.unit_shaft[2][3], payload));
  EXPECT_TRUE(same_bits(back->AXIALCAPACITYRESULTS.self_weight[1][1], -0.0));
  EXPECT_TRUE(same_bits(back->FLEMINGSETTLEMENTRESULTS.settlement[2][2][100], -std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(same_bits(back->RESULTNODETABLE.node_depth[2], std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(model::node_text(back->SHAFTRESISTANCERESULTS.calc_text, 2, 3).view(), std::string(1024, '\xff'));
  EXPECT_TRUE(same_bytes(written(*back), bytes));
}

// The writer reads the model and changes none of it.
TEST(ProjectFileWrite, TheModelIsOnlyRead) {
  auto m = make_project_model();
  fundara_test::fill_from_desc(*m, writer_form(fixture::small_project(FileVersion::v261, true)));
  const auto before = fundara_test::model_digest(*m);
  (void)written(*m);
  EXPECT_EQ(fundara_test::model_digest(*m), before);
}

// ---- progress -------------------------------------------------------------------------------

struct RecordingProgress : model::Progress {
  std::vector<std::string> events;
  void progress_text(std::string_view text) override { events.emplace_back(text); }
  void keep_responsive() override { events.emplace_back("<tick>"); }
};

TEST(ProjectFileWrite, ProgressTextsAndTicksInOrder) {
  const std::vector<std::string> before_results = {
      "Saving soil parameters...", "Saving ground profile...", "<tick>", "<tick>", "Saving CPT data ...",
  };
  std::vector<std::string> with_results = before_results;
  for (const char* e : {"Saving shaft resistance analysis results...",
                        "Saving end bearing resistance analysis results...",
                        "Saving axial capacity analysis results...", "<tick>",
                        "Saving pile axial force distribution results...",
                        "Saving pile settlement analysis (load trasnfer approach) results...",
                        "Saving pile settlement analysis (Fleimg's approach) results...", "Saving T-Z curve results...",
                        "Saving Q-Z curve results..."})
    with_results.emplace_back(e);

  for (bool results : {false, true}) {
    SCOPED_TRACE(results);
    auto m = make_project_model();
    fundara_test::fill_from_desc(*m, writer_form(fixture::small_project(FileVersion::v261, results)));
    RecordingProgress progress;
    ASSERT_TRUE(model::project_file_bytes(*m, progress).ok());
    EXPECT_EQ(progress.events, results ? with_results : before_results);
  }
}

// ---- counts beyond the limits ---------------------------------------------------------------

struct BadCount {
  const char* problem;
  void (*set)(model::ProjectModel&);
};

const BadCount kBadCounts[] = {
    {"Option block: 501 pile lengths, at most 500.", [](model::ProjectModel& m) { m.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }},
    {"Option block: -1 pile lengths, at least 0.", [](model::ProjectModel& m) { m.ANALYSISOPTIONS.NUMPILELENGTHS = -1; }},
    {"Option block: 101 load increments, at most 100.", [](model::ProjectModel& m) { m.PILEHEADLOAD.LOADINCREMENTS = 101; }},
    {"Pile block: 11 sections, at most 10.", [](model::ProjectModel& m) { m.PILESECTIONTABLE.NUMSECTIONS = 11; }},
    {"Soil block: 51 driven-pile materials, at most 50.", [](model::ProjectModel& m) { m.MATERIALSET[1].NUMMATERIALS = 51; }},
    {"Soil block: 2147483647 bored-pile materials, at most 50.",
     [](model::ProjectModel& m) { m.MATERIALSET[2].NUMMATERIALS = 2147483647; }},
    {"Layer block: 51 layers, at most 50.", [](model::ProjectModel& m) { m.SOILLAYERTABLE.NUMLAYERS = 51; }},
    {"Layer block: 11 T-Z curve points in layer 2, at most 10.",
     [](model::ProjectModel& m) {
       m.SOILLAYERTABLE.NUMLAYERS = 2;
       m.USERCURVETABLE.TZPOINTS[2] = 11;
     }},
    {"Layer block: -1 Q-Z curve points in layer 1, at least 0.",
     [](model::ProjectModel& m) {
       m.SOILLAYERTABLE.NUMLAYERS = 1;
       m.USERCURVETABLE.QZPOINTS[1] = -1;
     }},
    {"CPT block: 11 CPT records, at most 10.", [](model::ProjectModel& m) { m.CPTSTORE.NUMCPT = 11; }},
    {"CPT block: selected CPT 11, at most 10.",
     [](model::ProjectModel& m) {
       m.CPTSTORE.NUMCPT = 10;
       m.CPTSTORE.SELECTEDCPT = 11;
     }},
    {"CPT block: selected CPT 3, at most 1.",
     [](model::ProjectModel& m) {
       m.CPTSTORE.NUMCPT = 1;
       m.CPTSTORE.SELECTEDCPT = 3;
     }},
    {"CPT block: 10001 points in CPT record 1, at most 10000.",
     [](model::ProjectModel& m) {
       m.CPTSTORE.NUMCPT = 1;
       m.CPTSTORE.SELECTEDCPT = 1;
       m.CPTSTORE.CPTPOINTCOUNT[1] = 10001;
     }},
};

TEST(ProjectFileWrite, CountsBeyondTheLimitsAreRefused) {
  for (const BadCount& bad : kBadCounts) {
    SCOPED_TRACE(bad.problem);
    auto m = make_project_model();
    fundara_test::fill_from_desc(*m, writer_form(fixture::small_project(FileVersion::v261, true)));
    bad.set(*m);
    RecordingProgress progress;
    const auto out = model::project_file_bytes(*m, progress);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.problem, bad.problem);
    // Nothing is reported after the refusal.
    for (const auto& e : progress.events) EXPECT_NE(e, "Saving Q-Z curve results...");
  }
}

}  // namespace

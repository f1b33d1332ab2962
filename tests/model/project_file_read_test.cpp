// Reading project files of versions 2.4 to 2.6.1: every field, the values not read from the
// file, and the results an older file does not carry.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "project_file_builder.h"
#include "project_file_expect.h"
#include "project_file_support.h"

namespace {

using fixture::FileVersion;
using fundara_test::expect_project_fields;
using fundara_test::expect_results;
using fundara_test::same_bits;
using model::make_project_model;
using model::OpenStatus;
using model::ProjectFileVersion;

constexpr FileVersion kVersions[] = {FileVersion::v24, FileVersion::v25, FileVersion::v26, FileVersion::v261};

ProjectFileVersion model_version(FileVersion v) {
  switch (v) {
    case FileVersion::v24: return ProjectFileVersion::v24;
    case FileVersion::v25: return ProjectFileVersion::v25;
    case FileVersion::v26: return ProjectFileVersion::v26;
    case FileVersion::v261: return ProjectFileVersion::v261;
  }
  return ProjectFileVersion::v261;
}

std::string name_of(FileVersion v) { return std::string(fixture::version_text(v)); }

TEST(ProjectFileRead, EveryVersionReadsEveryFieldAndResult) {
  for (FileVersion v : kVersions) {
    SCOPED_TRACE(name_of(v));
    auto m = make_project_model();
    fundara_test::leave_old_results(*m);
    const auto d = fixture::make_project(v, 3, 3, 2, 3, 2, 5, true);
    const auto out = fundara_test::open_desc(*m, d);
    ASSERT_EQ(out.status, OpenStatus::opened);
    EXPECT_FALSE(out.message.has_value());
    EXPECT_EQ(out.version, model_version(v));
    expect_project_fields(*m, d);
    expect_results(*m, d);
  }
}

// The result tables, from the node table to the q-z curves.
std::span<const std::byte> result_tables(const model::ProjectModel& m) {
  const auto* first = reinterpret_cast<const std::byte*>(&m.RESULTNODETABLE);
  const auto* end = reinterpret_cast<const std::byte*>(&m.QZCURVEDATA + 1);
  return {first, static_cast<std::size_t>(end - first)};
}

// A file with results leaves nothing of the project open before: what an older file does not
// carry is cleared, and so is everything beyond the file's own ranges.
TEST(ProjectFileRead, ResultsTheFileDoesNotCarryAreCleared) {
  for (FileVersion v : kVersions) {
    SCOPED_TRACE(name_of(v));
    auto m = make_project_model();
    fundara_test::leave_old_results(*m);
    ASSERT_EQ(fundara_test::open_desc(*m, fixture::small_project(v)).status, OpenStatus::opened);

    const auto& node = m->RESULTNODETABLE;
    const auto& fd = m->AXIALFORCEDISTRIBUTIONRESULTS;
    const auto& lt = m->LOADTRANSFERSETTLEMENTRESULTS;
    const auto& fl = m->FLEMINGSETTLEMENTRESULTS;
    // Node T-Z and Q-Z indices: only 2.6.1 carries them.
    EXPECT_EQ(node.node_qz_model[501], 0);
    EXPECT_EQ(node.node_tz_model[501], 0);
    if (v != FileVersion::v261) {
      EXPECT_EQ(node.node_qz_model[1], 0);
      EXPECT_EQ(node.node_tz_model[2], 0);
    }
    // Second and third force profiles and load-transfer curves: not in 2.4 and 2.5.
    EXPECT_EQ(fd.displacement[10][501][501], 0.0);
    EXPECT_EQ(fd.mobilised_shaft[10][501][501], 0.0);
    EXPECT_EQ(lt.head_force[10][500][51], 0.0);
    if (v == FileVersion::v24 || v == FileVersion::v25) {
      EXPECT_EQ(fd.displacement[1][1][1], 0.0);
      EXPECT_EQ(lt.head_settlement[1][1][1], 0.0);
    }
    // Fleming curves: not in 2.4.
    EXPECT_EQ(fl.load[10][500][100], 0.0);
    if (v == FileVersion::v24) {
      EXPECT_EQ(fl.settlement[1][1][1], 0.0);
    }
    // Beyond the file's ranges, what every version carries.
    EXPECT_EQ(fd.force[10][500][501], 0.0);
    EXPECT_EQ(fd.step_load[10][500][100], 0.0);
    EXPECT_EQ(m->SHAFTRESISTANCERESULTS.unit_shaft[10][501], 0.0);
    EXPECT_EQ(model::node_text(m->SHAFTRESISTANCERESULTS.calc_text, 10, 501).trimmed(), "TBC");
  }
}

// A file without results ends after its flag and leaves the result tables as a program just
// started has them, whatever the project open before held; the rest of the store is left.
TEST(ProjectFileRead, ResultsFlagOtherThanOneEndsTheFile) {
  const auto started = make_project_model();
  for (FileVersion v : {FileVersion::v25, FileVersion::v26, FileVersion::v261}) {
    for (std::int32_t flag : {0, 2, -1}) {
      SCOPED_TRACE(name_of(v) + " flag " + std::to_string(flag));
      auto d = fixture::small_project(v, false);
      d.results.flag = flag;
      const auto file = fixture::build(d);
      EXPECT_EQ(file.bytes.size() - file.offset_of("block Results"), 11u);  // tag and flag

      auto m = make_project_model();
      fundara_test::leave_old_results(*m);
      const auto* after_tables = reinterpret_cast<const std::byte*>(&m->QZCURVEDATA + 1);
      const auto* model_end = reinterpret_cast<const std::byte*>(m.get() + 1);
      const std::span<const std::byte> rest(after_tables, static_cast<std::size_t>(model_end - after_tables));
      const auto before = fundara_test::digest_of(rest);
      ASSERT_EQ(fundara_test::open_built(*m, file).status, OpenStatus::opened);
      EXPECT_EQ(m->RESULTSFLAG, flag);
      EXPECT_EQ(fundara_test::digest_of(result_tables(*m)), fundara_test::digest_of(result_tables(*started)));
      EXPECT_EQ(fundara_test::digest_of(rest), before);
      expect_project_fields(*m, d);
    }
  }
}

// The Option block is 186 + 28 N bytes, 24 N fewer in 2.4, and the fields after it read right.
TEST(ProjectFileRead, OptionBlockSizes) {
  auto block = [](const fixture::BuiltFile& f) { return f.offset_of("block Pile") - f.offset_of("block Option"); };
  auto d261 = fixture::make_project(FileVersion::v261, 100, 1, 1, 1, 0, 0, false);
  auto d25 = fixture::make_project(FileVersion::v25, 100, 1, 1, 1, 0, 0, false);
  auto d24 = fixture::make_project(FileVersion::v24, 100, 1, 1, 1, 0, 0, false);
  const auto f261 = fixture::build(d261);
  const auto f25 = fixture::build(d25);
  const auto f24 = fixture::build(d24);
  EXPECT_EQ(block(f261), 2986u);
  EXPECT_EQ(f261.bytes.size() - f261.offset_of("block Results"), 11u);
  EXPECT_EQ(block(f25) - block(f24), 2400u);
  for (const auto* d : {&d261, &d25, &d24}) {
    auto m = make_project_model();
    ASSERT_EQ(fundara_test::open_desc(*m, *d).status, OpenStatus::opened);
    expect_project_fields(*m, *d);
  }
}

// Every block and result group has the size the layout gives per item, worked out here from
// those sizes alone (107 bytes a section, 332 a material, 412 + 12 a layer, 28 or 20 a node of
// R1, ...), so a field left out or added in the builder and the reader alike shows.
TEST(ProjectFileRead, BlockAndGroupSizesFollowTheLayout) {
  struct Shape {
    int n, sections;
  };
  for (FileVersion v : kVersions) {
    for (const Shape shape : {Shape{0, 1}, Shape{1, 0}, Shape{3, 2}, Shape{4, 3}}) {
      const int n = shape.n;
      const int s = shape.sections;
      SCOPED_TRACE(name_of(v) + " N " + std::to_string(n) + " S " + std::to_string(s));
      const bool v24 = v == FileVersion::v24;
      const bool v25 = v == FileVersion::v25;
      const bool v261 = v == FileVersion::v261;
      const int materials = 2, layers = 3, cpts = 2, points = 5;
      const auto d = fixture::make_project(v, n, s, materials, layers, cpts, points, true);
      const auto f = fixture::build(d);
      auto size = [&](const char* from, const char* to) { return f.offset_of(to) - f.offset_of(from); };

      EXPECT_EQ(f.offset_of("block Title"), 256u);
      EXPECT_EQ(f.offset_of("block Option"), 1861u);
      EXPECT_EQ(f.offset_of("NUMPILELENGTHS"), 1871u);
      EXPECT_EQ(f.offset_of("LOADINCREMENTS"), 1875u);
      EXPECT_EQ(size("block Option", "block Pile"), std::size_t(186 + 28 * n - (v24 ? 24 * n : 0)));
      EXPECT_EQ(size("block Pile", "block Soil"), std::size_t(4 + 4 + 107 * s));
      EXPECT_EQ(size("block Soil", "block Layer"), std::size_t(4 + 8 + 332 * 2 * materials));
      EXPECT_EQ(size("block Layer", "block CPT"), std::size_t(5 + 4 + 8 + (412 + 12) * layers));
      const int record = 256 + 256 + 4 + 4 + 48 * points + 4 + 56 + 4;
      EXPECT_EQ(size("block CPT", "block Results"), std::size_t(3 + 4 + 4 + (v24 ? 8 : 8 * s) + cpts * record));
      EXPECT_EQ(size("block Results", "group R1"), 11u);

      const int nodes = n + 1;
      EXPECT_EQ(size("group R1", "group R2"), std::size_t(s * nodes * (v261 ? 28 : 20)));
      EXPECT_EQ(size("group R2", "group R3"), std::size_t(s * nodes * 1024));
      EXPECT_EQ(size("group R3", "group R4"), std::size_t(s * nodes * 16));
      EXPECT_EQ(size("group R4", "group R5"), std::size_t(s * nodes * 1024));
      EXPECT_EQ(size("group R5", "group R6"), std::size_t(s * nodes * 56));
      std::size_t r6 = 0;
      for (int i = 1; i <= n; ++i) r6 += std::size_t(s) * (2000 + (v24 || v25 ? 8 : 24) * (i + 1));
      const char* after_r6 = v24 ? "group R9" : v25 ? "group R8" : "group R7";
      EXPECT_EQ(size("group R6", after_r6), r6);
      EXPECT_EQ(f.has_mark("group R7"), !v24 && !v25);
      EXPECT_EQ(f.has_mark("group R8"), !v24);
      if (!v24 && !v25) {
        EXPECT_EQ(size("group R7", "group R8"), std::size_t(816 * s * n));
      }
      if (!v24) {
        EXPECT_EQ(size("group R8", "group R9"), std::size_t(1600 * s * n));
      }
      const int curve_sections = v24 ? 1 : s;
      EXPECT_EQ(size("group R9", "group R10"), std::size_t(816 * curve_sections * nodes));
      EXPECT_EQ(size("group R10", "group R11"), std::size_t(816 * curve_sections * nodes));
      EXPECT_EQ(size("group R11", "end"), 512u);
      EXPECT_EQ(f.offset_of("end"), f.bytes.size());

      // The reader takes exactly these bytes: one fewer is an early end.
      auto m = make_project_model();
      EXPECT_EQ(fundara_test::open_built(*m, f).status, OpenStatus::opened);
      const auto short_by_one = std::span<const std::byte>(f.bytes).first(f.bytes.size() - 1);
      EXPECT_EQ(model::open_project_from_bytes(*m, short_by_one, fundara_test::kFileName).status,
                OpenStatus::damaged);
    }
  }
}

// Version 2.4: one LCPC pair for all ten sections and the run's working pair; the Fleming
// parameters per length, which the file lacks, take their program-start values whatever the
// project before held.
TEST(ProjectFileRead, Version24LcpcPairAndFlemingParameters) {
  auto m = make_project_model();
  m->SETTLEMENTPILELENGTHS.FLEMINGMS[2] = 0.125;
  m->SETTLEMENTPILELENGTHS.FLEMINGKE[4] = 0.9;
  auto d = fixture::make_project(FileVersion::v24, 4, 3, 1, 1, 0, 0, false);
  d.lcpc_category_v24 = 2;
  d.lcpc_group_v24 = 4;
  ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(m->PILESECTIONTABLE.LCPCCATEGORY[s], 2);
    EXPECT_EQ(m->PILESECTIONTABLE.LCPCGROUP[s], 4);
  }
  EXPECT_EQ(m->CURRENTLCPCCATEGORIES.category, 2);
  EXPECT_EQ(m->CURRENTLCPCCATEGORIES.group, 4);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGMS[2], 0.0005);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGMS[1], 0.0005);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGKE[4], 0.45);
  EXPECT_EQ(m->SETTLEMENTPILELENGTHS.FLEMINGEB[500], 10000.0);
}

// 2.4 carries the t-z and q-z curves of section 1 only, even for several sections (and for
// none); the other sections read as zero.
TEST(ProjectFileRead, Version24CurvesOfSectionOneOnly) {
  for (int sections : {3, 0}) {
    SCOPED_TRACE(sections);
    auto m = make_project_model();
    fundara_test::leave_old_results(*m);
    const auto d = fixture::make_project(FileVersion::v24, 2, sections, 1, 1, 0, 0, true);
    ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
    expect_results(*m, d);
    EXPECT_NE(m->TZCURVEDATA.displacement[1][1][1], 0.0);
    EXPECT_EQ(m->TZCURVEDATA.displacement[2][1][1], 0.0);
    EXPECT_EQ(m->QZCURVEDATA.resistance[3][3][51], 0.0);
  }
}

// Each section carries the node table; the last one stays.
TEST(ProjectFileRead, NodeTableFromTheLastSection) {
  auto m = make_project_model();
  const auto d = fixture::make_project(FileVersion::v261, 4, 3, 1, 1, 0, 0, true);
  ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(m->RESULTNODETABLE.node_depth[j], fixture::result_real(7, fixture::group::shaft, 3, j, 0, 2));
    EXPECT_EQ(m->RESULTNODETABLE.node_model[j], fixture::result_int(fixture::group::shaft, 3, j, 0, 1));
    EXPECT_EQ(m->RESULTNODETABLE.node_qz_model[j], fixture::result_int(fixture::group::shaft, 3, j, 0, 2));
    EXPECT_EQ(m->RESULTNODETABLE.node_tz_model[j], fixture::result_int(fixture::group::shaft, 3, j, 0, 3));
  }
}

// N = 0 has one node and no pile lengths; no sections, materials, layers or CPT records is a
// project too.
TEST(ProjectFileRead, EmptyCounts) {
  for (FileVersion v : kVersions) {
    SCOPED_TRACE(name_of(v));
    auto m = make_project_model();
    fundara_test::leave_old_results(*m);
    const auto d = fixture::make_project(v, 0, 0, 0, 0, 0, 0, true);
    ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
    expect_project_fields(*m, d);
    expect_results(*m, d);
  }
}

// The point loop of a CPT record runs over the second count; the first is kept.
TEST(ProjectFileRead, CptRecordWhoseCountsDiffer) {
  auto d = fixture::make_project(FileVersion::v261, 2, 1, 1, 1, 2, 4, false);
  d.cpts[0].point_count = 7;
  d.selected_cpt = 1;
  auto m = make_project_model();
  m->CPTSTORE.CPTDEPTH[1][5] = 55.0;  // left by the project before
  m->CPTSTORE.CPTQC[1][6] = 66.0;
  ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
  expect_project_fields(*m, d);
  EXPECT_EQ(m->CPTSTORE.CPTPOINTCOUNT[1], 7);
  // The working copy takes seven points: four from the file, three of a program start.
  EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 7);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELDEPTH[4], d.cpts[0].points[3].depth);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELDEPTH[5], 0.0);
  double qc_max = 0.0;
  for (const auto& p : d.cpts[0].points) qc_max = std::max(qc_max, p.qc);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELQCMAX, qc_max);
}

TEST(ProjectFileRead, WorkingCopyOfTheSelectedCpt) {
  auto m = make_project_model();
  // A record of 100 points selected, then one of 5: points 6 to 100 hold nothing of the first.
  auto d100 = fixture::make_project(FileVersion::v26, 1, 1, 1, 1, 1, 100, false);
  ASSERT_EQ(fundara_test::open_desc(*m, d100).status, OpenStatus::opened);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 100);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELQCMAX, d100.cpts[0].points[99].qc);
  ASSERT_NE(d100.cpts[0].points[5].qc, 0.0);
  auto d5 = fixture::make_project(FileVersion::v26, 1, 1, 1, 1, 2, 5, false);
  d5.selected_cpt = 2;
  ASSERT_EQ(fundara_test::open_desc(*m, d5).status, OpenStatus::opened);
  const auto& sel = m->SELECTEDCPTDATA;
  EXPECT_EQ(sel.SELPOINTCOUNT, 5);
  EXPECT_EQ(sel.SELQC[5], d5.cpts[1].points[4].qc);
  EXPECT_EQ(sel.SELDERIVED2[5], d5.cpts[1].points[4].derived2);
  EXPECT_EQ(sel.SELQC[6], 0.0);
  EXPECT_EQ(sel.SELDERIVED1[100], 0.0);
  EXPECT_EQ(sel.SELDEPTH[6], 0.0);
  EXPECT_EQ(sel.SELQCMAX, d5.cpts[1].points[4].qc);

  // A selected record without points: the most negative double, arrays as a program start
  // left them.
  auto d0 = fixture::make_project(FileVersion::v26, 1, 1, 1, 1, 1, 0, false);
  d0.selected_cpt = 1;
  ASSERT_EQ(fundara_test::open_desc(*m, d0).status, OpenStatus::opened);
  EXPECT_EQ(sel.SELPOINTCOUNT, 0);
  EXPECT_EQ(sel.SELQCMAX, -1.7976931348623157e308);
  EXPECT_EQ(sel.SELQC[1], 0.0);

  // No record selected (0 or negative): two points, arrays zero, the maximum a program start's
  // (nothing sets it).
  for (std::int32_t none : {0, -3}) {
    auto dn = fixture::make_project(FileVersion::v26, 1, 1, 1, 1, 2, 5, false);
    dn.selected_cpt = none;
    ASSERT_EQ(fundara_test::open_desc(*m, dn).status, OpenStatus::opened);
    EXPECT_EQ(sel.SELPOINTCOUNT, 2);
    for (int p : {1, 6, 10000}) {
      EXPECT_EQ(sel.SELDEPTH[p], 0.0);
      EXPECT_EQ(sel.SELQC[p], 0.0);
      EXPECT_EQ(sel.SELDERIVED1[p], 0.0);
      EXPECT_EQ(sel.SELDERIVED2[p], 0.0);
    }
    EXPECT_EQ(sel.SELQCMAX, 0.0);
  }
}

// Reals keep every bit, texts every byte.
TEST(ProjectFileRead, RealsAndTextsKeepEveryBit) {
  const double nan_payload = std::bit_cast<double>(std::uint64_t{0x7ff4000000abcdefull});
  const double negative_nan = std::bit_cast<double>(std::uint64_t{0xfff8000000000001ull});
  auto d = fixture::small_project(FileVersion::v261, false);
  d.min_pile_length = nan_payload;
  d.max_pile_length = -0.0;
  d.settlement_load = std::numeric_limits<double>::infinity();
  d.pile_head_depth = -std::numeric_limits<double>::infinity();
  d.icp_roughness = std::numeric_limits<double>::denorm_min();
  d.layers[0].fs_max = negative_nan;
  d.title = std::string("\0\xff\t lead and trail  \x80", 21);
  d.description = std::string(1280, '\xe9');
  d.cpts[1].name = "   blanks first";
  d.driven_materials[0].name = std::string(256, '\0');
  auto m = make_project_model();
  ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
  expect_project_fields(*m, d);  // compares reals by their bits and texts byte for byte
  EXPECT_TRUE(same_bits(m->ANALYSISOPTIONS.ANALYSISMAXLENGTH, -0.0));
}

TEST(ProjectFileRead, TrailingBytesAreIgnored) {
  for (bool results : {false, true}) {
    SCOPED_TRACE(results);
    auto d = fixture::small_project(FileVersion::v261, results);
    auto plain = make_project_model();
    ASSERT_EQ(fundara_test::open_desc(*plain, d).status, OpenStatus::opened);
    d.trailing.assign(5000, '\0');
    for (std::size_t k = 0; k < d.trailing.size(); ++k) d.trailing[k] = static_cast<char>(k * 37 + 11);
    auto with_trailing = make_project_model();
    ASSERT_EQ(fundara_test::open_desc(*with_trailing, d).status, OpenStatus::opened);
    EXPECT_EQ(fundara_test::model_digest(*with_trailing), fundara_test::model_digest(*plain));
  }
}

// The block tags are skipped, not compared.
TEST(ProjectFileRead, TagsAreNotCompared) {
  auto d = fixture::small_project(FileVersion::v26);
  auto m1 = make_project_model();
  ASSERT_EQ(fundara_test::open_desc(*m1, d).status, OpenStatus::opened);
  d.tag_title = "XXXXX";
  d.tag_option = "oPTION";
  d.tag_results.assign(7, '\0');
  auto m2 = make_project_model();
  ASSERT_EQ(fundara_test::open_desc(*m2, d).status, OpenStatus::opened);
  EXPECT_EQ(fundara_test::model_digest(*m2), fundara_test::model_digest(*m1));
}

// The fields a file does not carry: new-project values where the defaults set them, the
// project before's where they do not.
// Fields the file does not carry hold a new project's values, or where a new project sets none,
// their program-start values: nothing of the project before.
TEST(ProjectFileRead, FieldsNotInTheFile) {
  auto m = make_project_model();
  m->PROJECTTITLE.ANALYSISTIME = "10:42";
  m->PILESECTIONTABLE.SECTIONPROPS[1][6] = 7.5;
  m->SOILLAYERTABLE.LAYERTOP[40] = -99.0;
  m->TZQZMODELTABLE.TZMODULUS[40] = 1.0;
  m->PILEINFO.LEGACYCODE = 1;
  m->CPTSTORE.TOPDISTANCE = 3.5;
  ASSERT_EQ(fundara_test::open_desc(*m, fixture::small_project(FileVersion::v261)).status, OpenStatus::opened);
  EXPECT_EQ(m->PROJECTTITLE.ANALYSISTIME.trimmed(), "");
  EXPECT_EQ(m->PILESECTIONTABLE.SECTIONPROPS[1][6], 0.0);
  EXPECT_EQ(m->SOILLAYERTABLE.LAYERTOP[40], 0.0);
  EXPECT_EQ(m->TZQZMODELTABLE.TZMODULUS[40], 300000.0);
  EXPECT_EQ(m->PILEINFO.LEGACYCODE, 9);  // a new project's
  EXPECT_EQ(m->CPTSTORE.TOPDISTANCE, 0.0);
}

}  // namespace

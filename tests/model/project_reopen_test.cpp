// A project read from its file as it was saved, whatever was open before: what the file does
// not carry is derived from what it does (the ground level, the layer thicknesses, the options
// of the CPT positions it leaves free) or takes its program-start value.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "project_file_builder.h"
#include "project_file_support.h"

namespace {

using fixture::FileVersion;
using model::OpenStatus;
using model::ProjectModel;
using U = model::UnitConstants;

std::unique_ptr<ProjectModel> new_project() {
  auto m = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*m);
  return m;
}

model::OpenOutcome open_bytes(ProjectModel& m, std::span<const std::byte> bytes) {
  // No file lies under the name, so an older file's conversion asks nothing.
  return model::open_project_from_bytes(m, bytes, fundara_test::kFileName);
}

// The layers of a project from layer 1's top down, each of the given thickness.
void put_layers(ProjectModel& m, double top, const std::vector<double>& thicknesses) {
  auto& t = m.SOILLAYERTABLE;
  t.NUMLAYERS = static_cast<std::int32_t>(thicknesses.size());
  for (std::size_t k = 0; k < thicknesses.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    t.LAYERMATERIAL[i] = 1;
    t.LAYERTOP[i] = top;
    top -= thicknesses[k];
    t.LAYERBOTTOM[i] = top;
    t.LAYERTHICKNESS[i] = thicknesses[k];
  }
  t.GROUNDELEVATION = t.LAYERTOP[1];
}

// Every version gives the ground level of layer 1's top and each layer's thickness from its
// levels as soon as it is read, before any view draws it; without layers the ground stays 0.
TEST(ProjectReopen, GroundLevelAndThicknessesComeFromTheLayers) {
  for (const FileVersion v : {FileVersion::v24, FileVersion::v25, FileVersion::v26, FileVersion::v261}) {
    SCOPED_TRACE(std::string(fixture::version_text(v)));
    auto d = fixture::make_project(v, 2, 1, 1, 3, 0, 0, false);
    const double thickness[] = {14.0, 11.0, 2.5};
    double top = 5.0;
    for (std::size_t k = 0; k < 3; ++k) {
      d.layers[k].top = top;
      top -= thickness[k];
      d.layers[k].bottom = top;
    }
    auto m = new_project();
    m->SOILLAYERTABLE.GROUNDELEVATION = -3.0;
    m->SOILLAYERTABLE.LAYERTHICKNESS[3] = 99.0;
    ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
    EXPECT_EQ(m->SOILLAYERTABLE.GROUNDELEVATION, 5.0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m->SOILLAYERTABLE.LAYERTHICKNESS[i], thickness[i - 1]) << i;
    // The positions the file leaves free take the ground level.
    EXPECT_EQ(m->CPTSTORE.CPTGROUNDLEVEL[1], 5.0);

    d.layers.clear();
    ASSERT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
    EXPECT_EQ(m->SOILLAYERTABLE.GROUNDELEVATION, 0.0);
  }
}

// A project saved and read again over another one, in SI and in English units: the ground
// level, the thicknesses and the free CPT positions' options (in the project's units, with its
// water table) are those of the project saved, and writing it again gives the file's bytes,
// so an unchanged reopen has nothing to save.
TEST(ProjectReopen, SavedAndReadAgainInEitherUnitSystem) {
  struct Case {
    const char* what;
    std::int32_t units;
    double soil_weight, water_weight, pressure;  // a free position's, in the project's units
  };
  const Case cases[] = {
      {"SI", model::kUnitsSI, 19.0, 9.81, 100.0},
      {"English", model::kUnitsEnglish, 19.0 / U::knm3_per_pcf, 9.81 / U::knm3_per_pcf, 100.0 / U::kpa_per_psf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto saved = new_project();
    if (c.units == model::kUnitsEnglish) {
      model::FUNDARAINPUTUNITCONVERSION(*saved, model::kToEnglish);
      saved->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
    }
    put_layers(*saved, 5.0, {14.0, 11.0});
    saved->SOILLAYERTABLE.WATERTABLEDEPTH = 10.0;
    const model::ProjectFileBytes file = model::project_file_bytes(*saved);
    ASSERT_TRUE(file.ok());

    // The project before: SI, its own ground and water table.
    auto m = new_project();
    put_layers(*m, -1.0, {30.0, 15.0, 7.0});
    m->SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;
    for (int k = 1; k <= model::kMaxCptRecords; ++k) model::new_cpt_position_options(*m, k);
    ASSERT_EQ(open_bytes(*m, file.bytes).status, OpenStatus::opened);

    const auto& layers = m->SOILLAYERTABLE;
    EXPECT_EQ(layers.GROUNDELEVATION, 5.0);
    EXPECT_EQ(layers.LAYERTHICKNESS[1], 14.0);
    EXPECT_EQ(layers.LAYERTHICKNESS[2], 11.0);
    const auto& cpt = m->CPTSTORE;
    for (const int k : {1, 10}) {
      EXPECT_EQ(cpt.CPTGROUNDLEVEL[k], 5.0) << k;
      EXPECT_EQ(cpt.CPTWATERDEPTH[k], 10.0) << k;
      EXPECT_DOUBLE_EQ(cpt.CPTSOILWEIGHT[k], c.soil_weight) << k;
      EXPECT_DOUBLE_EQ(cpt.CPTWATERWEIGHT[k], c.water_weight) << k;
      EXPECT_DOUBLE_EQ(cpt.CPTATMPRESSURE[k], c.pressure) << k;
    }
    EXPECT_EQ(model::project_file_bytes(*m).bytes, file.bytes);
  }
}

// An older file's conversion in memory (before its copy is saved) gives every CPT position,
// all free, the options of the file's units with the converted water table and ground level.
TEST(ProjectReopen, AConvertedOlderFilesCptPositionsTakeItsUnits) {
  auto older = fixture::small_older_project(fixture::OlderVersion::v23);
  older.unit_flag = model::kUnitsEnglish;
  older.ground_elevation = 12.0;
  auto m = new_project();
  ASSERT_EQ(open_bytes(*m, fixture::build(older).bytes).status, OpenStatus::converted);
  for (const int k : {1, 10}) {
    EXPECT_EQ(m->CPTSTORE.CPTGROUNDLEVEL[k], 12.0) << k;
    EXPECT_EQ(m->CPTSTORE.CPTWATERDEPTH[k], m->SOILLAYERTABLE.WATERTABLEDEPTH) << k;
    EXPECT_DOUBLE_EQ(m->CPTSTORE.CPTSOILWEIGHT[k], 19.0 / U::knm3_per_pcf) << k;
    EXPECT_DOUBLE_EQ(m->CPTSTORE.CPTATMPRESSURE[k], 100.0 / U::kpa_per_psf) << k;
  }
}

// ---- nothing of the project before ----------------------------------------------------------

struct RecordDigest {
  const char* name;
  std::uint64_t digest;
};

#define PROJECT_RECORDS(X)                                                                          \
  X(PROJECTTITLE) X(ANALYSISOPTIONS) X(DESIGNFACTORS) X(PILEHEADLOAD) X(SETTLEMENTPILELENGTHS)      \
  X(PLOTSETTINGS) X(CAPACITYCHARTCURVESTYLE) X(PILESECTIONTABLE) X(PILEINFO) X(MATERIALSET)         \
  X(SOILLAYERTABLE) X(TZQZMODELTABLE) X(USERCURVETABLE) X(SOILLAYERPROPS) X(CPTSTORE)               \
  X(SELECTEDCPTDATA)

// Every byte of each project record: everything the run and the views read of a project.
std::vector<RecordDigest> project_records(const ProjectModel& m) {
#define DIGEST(r) RecordDigest{#r, fundara_test::bytes_digest(&m.r, sizeof m.r)},
  return {PROJECT_RECORDS(DIGEST)};
#undef DIGEST
}

// A project whose every value, the slots beyond its counts included, is one no file or new
// project gives: what a long session of edits could leave.
void scribble(ProjectModel& m) {
#define SCRIBBLE(r) std::memset(static_cast<void*>(&m.r), 0x5a, sizeof m.r);
  PROJECT_RECORDS(SCRIBBLE)
#undef SCRIBBLE
}

// What a previous project leaves that the views keep on purpose from one project to the next.
void set_kept_records(ProjectModel& m) {
  m.RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = 77;
  m.CPTPLOTLAYOUT.PANEL = 4;
  m.CPTPLOTLAYOUT.XMAX[2] = 12.5;
  std::memset(static_cast<void*>(&m.OLDERVALUES), 0x21, sizeof m.OLDERVALUES);
  std::memset(static_cast<void*>(&m.CAPACITYSUMMARYRESULTS), 0x22, sizeof m.CAPACITYSUMMARYRESULTS);
}

std::uint64_t kept_digest(const ProjectModel& m) {
  return fundara_test::bytes_digest(&m.RESULTSDISPLAYSTATE, sizeof m.RESULTSDISPLAYSTATE) ^
         fundara_test::bytes_digest(&m.CPTPLOTLAYOUT, sizeof m.CPTPLOTLAYOUT) ^
         fundara_test::bytes_digest(&m.OLDERVALUES, sizeof m.OLDERVALUES) ^
         fundara_test::bytes_digest(&m.CAPACITYSUMMARYRESULTS, sizeof m.CAPACITYSUMMARYRESULTS);
}

std::vector<std::byte> bytes_of(const fixture::BuiltFile& file) { return file.bytes; }

// One file read in a fresh session, over a project opened from another file (English, every
// count at its largest) and over one edited everywhere: the project records come out the same
// byte for byte, while the records the views keep across projects stay as they were. For a
// current file, a 2.4 file (no Fleming parameters per length) and a 2.2 file converted (what
// its conversion leaves alone, "no change" methods among them).
TEST(ProjectReopen, NothingOfThePreviousProjectReachesTheOneOpened) {
  auto rich = fixture::make_project(FileVersion::v261, 3, 2, 2, 3, 2, 4, true);
  rich.selected_cpt = 1;
  auto older = fixture::small_older_project(fixture::OlderVersion::v22);
  older.layers[0].soil_type = 2;
  older.layers[0].method_code = 122;  // a method the conversion leaves as it was
  struct File {
    const char* what;
    std::vector<std::byte> bytes;
    OpenStatus status;
  };
  const File files[] = {
      {"2.6.1", bytes_of(fixture::build(rich)), OpenStatus::opened},
      {"2.4", bytes_of(fixture::build(fixture::make_project(FileVersion::v24, 4, 2, 1, 2, 1, 3, false))),
       OpenStatus::opened},
      {"2.2 converted", bytes_of(fixture::build(older)), OpenStatus::converted},
  };

  auto other = fixture::make_project(FileVersion::v261, 500, 10, 50, 50, 10, 20, false);
  other.unit_flag = model::kUnitsEnglish;
  other.water_table_depth = 33.0;
  const auto other_file = fixture::build(other);

  for (const File& f : files) {
    SCOPED_TRACE(f.what);
    auto fresh = new_project();
    ASSERT_EQ(open_bytes(*fresh, f.bytes).status, f.status);
    const auto expected = project_records(*fresh);

    auto after_other = new_project();
    ASSERT_EQ(fundara_test::open_built(*after_other, other_file).status, OpenStatus::opened);
    after_other->SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;  // typed after it was opened
    auto after_edits = new_project();
    scribble(*after_edits);
    for (ProjectModel* before : {after_other.get(), after_edits.get()}) {
      set_kept_records(*before);
      const std::uint64_t kept = kept_digest(*before);
      ASSERT_EQ(open_bytes(*before, f.bytes).status, f.status);
      const auto got = project_records(*before);
      for (std::size_t r = 0; r < got.size(); ++r)
        EXPECT_EQ(got[r].digest, expected[r].digest)
            << got[r].name << (before == after_other.get() ? ", after another file" : ", after edits");
      EXPECT_EQ(kept_digest(*before), kept);
    }
  }
}

// Whether two models' result stores, RESULTSFLAG and the node table to the q-z curves, hold
// the same bytes.
bool same_results(const ProjectModel& a, const ProjectModel& b) {
  const auto size = static_cast<std::size_t>(reinterpret_cast<const char*>(&a.QZCURVEDATA + 1) -
                                             reinterpret_cast<const char*>(&a.RESULTNODETABLE));
  return a.RESULTSFLAG == b.RESULTSFLAG && std::memcmp(&a.RESULTNODETABLE, &b.RESULTNODETABLE, size) == 0;
}

// A file's results, or their absence, read over a result store the project before filled: after
// a larger project with results (every section, more lengths) or over a store written
// everywhere, the store is the one the same file gives in a fresh program, byte for byte.
TEST(ProjectReopen, NothingOfThePreviousResultsStaysBesideTheFilesOwn) {
  auto older = fixture::small_older_project(fixture::OlderVersion::v22);
  struct File {
    const char* what;
    std::vector<std::byte> bytes;
  };
  const File files[] = {
      {"2.6.1 with results", bytes_of(fixture::build(fixture::make_project(FileVersion::v261, 7, 3, 2, 3, 1, 4, true)))},
      {"2.6.1 without results", bytes_of(fixture::build(fixture::make_project(FileVersion::v261, 7, 3, 2, 3, 1, 4, false)))},
      {"2.6 with results", bytes_of(fixture::build(fixture::make_project(FileVersion::v26, 5, 2, 2, 3, 1, 4, true)))},
      {"2.5 with results", bytes_of(fixture::build(fixture::make_project(FileVersion::v25, 5, 2, 2, 3, 1, 4, true)))},
      {"2.4 with results", bytes_of(fixture::build(fixture::make_project(FileVersion::v24, 4, 3, 1, 2, 1, 3, true)))},
      {"2.2 converted", bytes_of(fixture::build(older))},
  };
  const auto larger = fixture::build(fixture::make_project(FileVersion::v261, 40, 10, 2, 3, 1, 4, true));
  const auto read = [](ProjectModel& m, std::span<const std::byte> bytes) {
    const OpenStatus status = open_bytes(m, bytes).status;
    return status == OpenStatus::opened || status == OpenStatus::converted;
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.what);
    auto fresh = new_project();
    ASSERT_TRUE(read(*fresh, f.bytes));

    auto after_larger = new_project();
    ASSERT_EQ(fundara_test::open_built(*after_larger, larger).status, OpenStatus::opened);
    ASSERT_EQ(after_larger->RESULTSFLAG, 1);
    ASSERT_TRUE(read(*after_larger, f.bytes));
    EXPECT_TRUE(same_results(*after_larger, *fresh)) << "after a larger project";

    auto written = new_project();
    written->RESULTSFLAG = 1;
    std::memset(static_cast<void*>(&written->RESULTNODETABLE), 0x5a,
                static_cast<std::size_t>(reinterpret_cast<const char*>(&written->QZCURVEDATA + 1) -
                                         reinterpret_cast<const char*>(&written->RESULTNODETABLE)));
    ASSERT_TRUE(read(*written, f.bytes));
    EXPECT_TRUE(same_results(*written, *fresh)) << "over a store written everywhere";
  }
}

}  // namespace

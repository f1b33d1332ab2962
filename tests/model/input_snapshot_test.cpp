// The input snapshot a dialog is remembered with: what the project file holds of the input, the
// plot settings, the CPT testing top and the moduli's kinds, compared by value. A zero is the
// same zero whatever its sign; every other difference, in any bit of any value the file holds,
// is a change, however many bytes around it are zero; what the file does not hold is none.

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "model/input_snapshot.h"
#include "model/project_model.h"
#include "model/unit_conversion.h"
#include "project_file_builder.h"
#include "project_file_fill.h"

namespace {

using Change = std::function<void(model::ProjectModel&)>;

struct Case {
  const char* what;
  Change change;
  bool same;
};

std::unique_ptr<model::ProjectModel> small_project(bool results) {
  auto m = model::make_project_model();
  fundara_test::fill_from_desc(*m, fundara_test::writer_form(fixture::small_project(fixture::FileVersion::v261, results)));
  return m;
}

TEST(InputSnapshot, TellsAChangeOfAnyValueTheFileHoldsAndForgivesOnlyAZerosSign) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"nothing changed", [](model::ProjectModel&) {}, true},
      // Working Load's shaft factor beside a clear SLS box: 16 and 16.5 differ in one byte, the
      // sixth, 0x00 against 0x80, after five zero bytes and the zero box.
      {"shaft factor 16 to 16.5",
       [](model::ProjectModel& m) {
         m.DESIGNFACTORS.SHAFTFACTOR1 = m.DESIGNFACTORS.SHAFTFACTOR1 == 16.0 ? 16.5 : 16.0;
       },
       false},
      {"shaft factor 2 to 2.0625",
       [](model::ProjectModel& m) { m.DESIGNFACTORS.SHAFTFACTOR1 = m.DESIGNFACTORS.SHAFTFACTOR1 + 0.0625; }, false},
      {"a level's -0 for 0", [](model::ProjectModel& m) { m.SOILLAYERTABLE.LAYERTOP[1] = -m.SOILLAYERTABLE.LAYERTOP[1]; },
       true},
      {"a factor's sign", [](model::ProjectModel& m) { m.DESIGNFACTORS.MODELFACTOR = -m.DESIGNFACTORS.MODELFACTOR; },
       false},
      {"a NaN's payload",
       [](model::ProjectModel& m) { m.ANALYSISOPTIONS.ICPROUGHNESS = std::bit_cast<double>(0x7ff8000000000001ull); },
       false},
      {"the last bit of a CPT point's qc",
       [](model::ProjectModel& m) {
         double& qc = m.CPTSTORE.CPTQC[1][m.CPTSTORE.CPTPOINTCOUNT[1]];
         qc = std::bit_cast<double>(std::bit_cast<std::uint64_t>(qc) ^ 1u);
       },
       false},
      // A CPT record's points are held column by column: each column, its first and last point.
      {"CPT 1's first depth", [](model::ProjectModel& m) { m.CPTSTORE.CPTDEPTH[1][1] += 0.25; }, false},
      {"CPT 2's last qc", [](model::ProjectModel& m) { m.CPTSTORE.CPTQC[2][m.CPTSTORE.CPTPOINTCOUNT[2]] += 0.25; }, false},
      {"CPT 2's last fs", [](model::ProjectModel& m) { m.CPTSTORE.CPTFS[2][m.CPTSTORE.CPTPOINTCOUNT[2]] += 0.25; }, false},
      {"CPT 1's first u2", [](model::ProjectModel& m) { m.CPTSTORE.CPTU2[1][1] += 0.25; }, false},
      {"CPT 2's last first derived value",
       [](model::ProjectModel& m) { m.CPTSTORE.CPTDERIVED1[2][m.CPTSTORE.CPTPOINTCOUNT[2]] += 0.25; }, false},
      {"CPT 1's first second derived value", [](model::ProjectModel& m) { m.CPTSTORE.CPTDERIVED2[1][1] += 0.25; }, false},
      {"a CPT point's -0 for 0",
       [](model::ProjectModel& m) {
         m.CPTSTORE.CPTU2[2][1] = 0.0;
         m.CPTSTORE.CPTU2[2][2] = -0.0;
       },
       true},
      {"a CPT point beyond the record's count",
       [](model::ProjectModel& m) { m.CPTSTORE.CPTQC[1][m.CPTSTORE.CPTPOINTCOUNT[1] + 1] += 1.0; }, true},
      {"a CPT point more", [](model::ProjectModel& m) { ++m.CPTSTORE.CPTPOINTCOUNT[1]; }, false},
      {"a material's model", [](model::ProjectModel& m) { m.MATERIALSET[1].MODELNUMBER[1] += 1; }, false},
      {"a name's last byte", [](model::ProjectModel& m) { m.MATERIALSET[1].MATERIALNAME[1].data()[255] = 'x'; }, false},
      {"a layer more", [](model::ProjectModel& m) { ++m.SOILLAYERTABLE.NUMLAYERS; }, false},
      {"a slot of a material the file does not hold",
       [](model::ProjectModel& m) {
         m.MATERIALSET[1].MATERIALPARAMS[m.MATERIALSET[1].NUMMATERIALS + 1][1] = 99.0;
       },
       true},
      {"the CPT the views show", [](model::ProjectModel& m) { m.CPTSTORE.DISPLAYEDCPT += 1; }, true},
      {"a layer's old name", [](model::ProjectModel& m) { m.SOILLAYERPROPS.OLDNAME[1] = "shown before"; }, true},
      {"a section's plot line type", [](model::ProjectModel& m) { m.PLOTSETTINGS.SECTIONLINETYPE[1] += 1; }, false},
      {"the CPT testing top", [](model::ProjectModel& m) { m.CPTSTORE.TOPDISTANCE += 0.5; }, false},
      {"a modulus's kind",
       [](model::ProjectModel& m) {
         model::TzModulusKinds kinds = model::remembered_tz_modulus_kinds(m);
         kinds[1] = kinds[1] == model::TzModulusKind::stress ? model::TzModulusKind::stress_per_length
                                                              : model::TzModulusKind::stress;
         model::put_remembered_tz_modulus_kinds(m, kinds);
       },
       false},
      {"the results", [](model::ProjectModel& m) { m.RESULTSFLAG = 0; }, true},
  };
  for (const bool results : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (results ? ", with results" : ", without"));
      auto m = small_project(results);
      m->DESIGNFACTORS.SLSCHECK = 0;
      m->DESIGNFACTORS.SHAFTFACTOR1 = 16.0;
      m->ANALYSISOPTIONS.ICPROUGHNESS = kNaN;
      m->CPTSTORE.CPTU2[2][1] = -0.0;
      m->CPTSTORE.CPTU2[2][2] = 0.0;
      model::InputSnapshot snapshot;
      EXPECT_FALSE(snapshot.same_as(*m)) << "an empty snapshot holds no input";
      EXPECT_TRUE(snapshot.take(*m)) << "an empty snapshot held other values";
      c.change(*m);
      EXPECT_EQ(snapshot.same_as(*m), c.same);
      // Taken again, it holds the project as it is now, in the memory it had, and tells whether
      // it held other values as the comparison does.
      EXPECT_EQ(snapshot.take(*m), !c.same);
      EXPECT_TRUE(snapshot.same_as(*m));
      EXPECT_FALSE(snapshot.take(*m));
    }
  }
}

// The memory kept is the values' size: a first take fills a buffer of their size, a take of more
// values grows it to their size, and one of far fewer gives the rest back.
TEST(InputSnapshot, KeepsTheMemoryOfItsValuesAndNoMore) {
  auto m = small_project(false);
  model::InputSnapshot snapshot;
  snapshot.take(*m);
  const std::size_t small = snapshot.size();
  EXPECT_GT(small, 0u);
  EXPECT_EQ(snapshot.kept_bytes(), small);
  auto big = model::make_project_model();
  fundara_test::fill_from_desc(*big, fundara_test::writer_form(fixture::make_project(fixture::FileVersion::v261, 50, 2, 10,
                                                                                      10, 2, 2000, false)));
  EXPECT_TRUE(snapshot.take(*big));
  EXPECT_GT(snapshot.size(), 2 * small);
  EXPECT_EQ(snapshot.kept_bytes(), snapshot.size());
  EXPECT_TRUE(snapshot.same_as(*big));
  EXPECT_TRUE(snapshot.take(*m));
  EXPECT_EQ(snapshot.kept_bytes(), small);
  EXPECT_TRUE(snapshot.same_as(*m));
  EXPECT_FALSE(snapshot.same_as(*big));
}

// A count beyond its limit stops the file where the writer stops: two projects that hold the
// same values up to it are the same input, and a change before it is still seen.
TEST(InputSnapshot, ACountBeyondItsLimitEndsTheComparisonWhereTheFileWouldEnd) {
  auto m = small_project(false);
  m->SOILLAYERTABLE.NUMLAYERS = model::kMaxLayers + 1;
  model::InputSnapshot snapshot;
  snapshot.take(*m);
  EXPECT_TRUE(snapshot.same_as(*m));
  m->CPTSTORE.CPTNKT[1] += 1.0;
  EXPECT_TRUE(snapshot.same_as(*m)) << "after the layers: no part of the file";
  m->DESIGNFACTORS.SHAFTFACTOR1 += 1.0;
  EXPECT_FALSE(snapshot.same_as(*m));
}

}  // namespace

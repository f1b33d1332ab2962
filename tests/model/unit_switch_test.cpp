// The unit switches of the older records: which flag converts, which fields change and by what,
// the refresh after each conversion, and a round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/project_model.h"
#include "model/unit_conversion.h"

namespace {

using model::CLICKSIUNITMENU;
using model::CLICKUSUNITMENU;
using model::kUnitsEnglish;
using model::kUnitsSI;
using model::ProjectModel;

// The English value of one SI unit.
constexpr double kIn = 39.37007874015748, kIn2 = 1550.0031000062002, kIn4 = 2402509.6100288304;
constexpr double kFt = 3.280839895013123, kPsi = 0.14503773757567412;
constexpr double kPsf = 20.885434210897078, kTon = 0.112404472, kPcf = 6.365880347481429;
constexpr double kStrengthPsi = 145.0377375756741, kRockRate = 6365.880347481429;

int g_refreshes = 0;
const ProjectModel* g_refreshed = nullptr;
void count_refresh(ProjectModel& project) {
  ++g_refreshes;
  g_refreshed = &project;
}

// Three layers in the count (one with nothing to convert) and a fourth beyond it, each value
// distinct.
void fill_old_records(ProjectModel& p) {
  p.PILEINFO.CURRENTSECTIONTYPE = 1;
  for (int k = 1; k <= model::kCurrentDims; ++k) p.PILEINFO.CURRENTDIMS[k] = 0.25 * k + 0.5;
  p.PILEINFO.AREA = 0.3, p.PILEINFO.PERIMETER = 1.9, p.PILEINFO.SECONDMOMENT = 0.007;
  p.PILEINFO.CURRENTMODULUS = 3.0e7, p.PILEINFO.PILELENGTH = 21.0;
  p.PILEINFO.TOEAREA = 0.45;  // not one of the older values
  p.SETTLEMENTPILELENGTHS.OLDFLEMINGEB = 5.0e4;
  p.ANALYSISOPTIONS.MAXPILELENGTH = 30.0, p.ANALYSISOPTIONS.PILEHEADDEPTH = 1.5;
  p.SOILLAYERTABLE.GROUNDELEVATION = 12.5;
  p.PILEHEADLOAD.SETTLEMENTLOAD = 800.0;
  p.SOILLAYERTABLE.NUMLAYERS = 3;
  const std::int32_t methods[] = {100, 132, 241, 100};
  for (int l = 1; l <= 4; ++l) {
    p.SOILLAYERTABLE.LAYERTHICKNESS[l] = 2.0 + l;
    p.SOILLAYERTABLE.DOWNDRAGLOAD[l] = 40.0 + l;
    p.TZQZMODELTABLE.FSMAX[l] = 70.0 + l;
    p.TZQZMODELTABLE.FBMAX[l] = 3000.0 + l;
    p.SOILLAYERPROPS.OLDMETHODCODE[l] = methods[l - 1];
    p.SOILLAYERPROPS.OLDSTRENGTHINPUT[l] = 1;
    for (int k = 1; k <= model::kMaterialParams; ++k) p.SOILLAYERPROPS.OLDPARAMS[l][k] = 10.0 * l + k;
  }
}

class UnitSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    g_refreshes = 0;
    g_refreshed = nullptr;
    model::set_unit_switch_refresh_routine(&count_refresh);
  }
  void TearDown() override { model::set_unit_switch_refresh_routine(nullptr); }

  // Byte copies, so that padding compares too.
  static void copy(ProjectModel& to, const ProjectModel& from) {
    std::memcpy(static_cast<void*>(&to), &from, sizeof(ProjectModel));
  }
  static bool same_bytes(const ProjectModel& a, const ProjectModel& b) {
    return std::memcmp(&a, &b, sizeof(ProjectModel)) == 0;
  }

  std::unique_ptr<ProjectModel> project_ = model::make_project_model();
  std::unique_ptr<ProjectModel> expected_ = model::make_project_model();
};

// Each switch converts only from the other system; from any other flag, and a second time, it
// only sets the flag, with no refresh.
TEST_F(UnitSwitch, ConvertsOnlyFromTheOtherSystem) {
  struct Row {
    std::int32_t start;
    bool to_english;
    bool converts;
  };
  const Row rows[] = {
      {kUnitsSI, true, true},   {kUnitsEnglish, true, false}, {0, true, false},
      {3, true, false},         {kUnitsEnglish, false, true}, {kUnitsSI, false, false},
      {-1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "start " << row.start << (row.to_english ? " US" : " SI"));
    fill_old_records(*project_);
    project_->ANALYSISOPTIONS.UNITFLAG = row.start;
    const std::int32_t end = row.to_english ? kUnitsEnglish : kUnitsSI;
    const double length = project_->PILEINFO.PILELENGTH;
    g_refreshes = 0;

    for (int call = 1; call <= 2; ++call) {
      if (row.to_english) CLICKUSUNITMENU(*project_);
      else CLICKSIUNITMENU(*project_);
      EXPECT_EQ(project_->ANALYSISOPTIONS.UNITFLAG, end);
      EXPECT_EQ(g_refreshes, row.converts ? 1 : 0) << "call " << call;
      if (call == 1) copy(*expected_, *project_);
    }
    EXPECT_TRUE(same_bytes(*project_, *expected_)) << "the second call changed more than the flag";
    const double converted = row.to_english ? length * kFt : length * 0.3048;
    EXPECT_EQ(project_->PILEINFO.PILELENGTH, row.converts ? converted : length);
    if (row.converts) {
      EXPECT_EQ(g_refreshed, project_.get());
    }
  }
}

// SI to English: exactly the older values change, by their factors; layers beyond the count,
// method codes, strength kinds and every other field keep their bytes.
TEST_F(UnitSwitch, ToEnglishChangesTheOlderValuesOnly) {
  fill_old_records(*project_);
  project_->ANALYSISOPTIONS.UNITFLAG = kUnitsSI;
  copy(*expected_, *project_);
  ProjectModel& e = *expected_;
  e.ANALYSISOPTIONS.UNITFLAG = kUnitsEnglish;
  for (int k = 1; k <= 4; ++k) e.PILEINFO.CURRENTDIMS[k] *= kIn;
  e.PILEINFO.AREA *= kIn2, e.PILEINFO.PERIMETER *= kIn, e.PILEINFO.SECONDMOMENT *= kIn4;
  e.PILEINFO.CURRENTMODULUS *= kPsi, e.SETTLEMENTPILELENGTHS.OLDFLEMINGEB *= kPsi;
  e.ANALYSISOPTIONS.MAXPILELENGTH *= kFt, e.PILEINFO.PILELENGTH *= kFt;
  e.SOILLAYERTABLE.GROUNDELEVATION *= kFt, e.ANALYSISOPTIONS.PILEHEADDEPTH *= kFt;
  e.PILEHEADLOAD.SETTLEMENTLOAD *= kTon;
  for (int l = 1; l <= 3; ++l) {
    e.SOILLAYERTABLE.LAYERTHICKNESS[l] *= kFt;
    e.SOILLAYERTABLE.DOWNDRAGLOAD[l] *= kTon;
    e.TZQZMODELTABLE.FSMAX[l] *= kPsf;
    e.TZQZMODELTABLE.FBMAX[l] *= kPsf;
  }
  auto& params = e.SOILLAYERPROPS.OLDPARAMS;
  params[1][1] *= kPcf;  // method 100: the unit weight; method 132 (layer 2): nothing
  params[3][1] *= kPcf, params[3][2] *= kStrengthPsi, params[3][6] *= kPsi, params[3][8] *= kRockRate;

  CLICKUSUNITMENU(*project_);
  EXPECT_TRUE(same_bytes(*project_, e));
  EXPECT_EQ(project_->SOILLAYERPROPS.OLDPARAMS[2][1], 21.0);  // method 132 keeps its unit weight
  EXPECT_EQ(g_refreshes, 1);
}

// Dimension 3 is the toe area of a user-defined section, a length of any other.
TEST_F(UnitSwitch, DimensionThreeByTheSectionType) {
  for (std::int32_t type : {1, 2, 5, 6, 7}) {
    fill_old_records(*project_);
    project_->PILEINFO.CURRENTSECTIONTYPE = type;
    project_->ANALYSISOPTIONS.UNITFLAG = kUnitsSI;
    const double dim3 = project_->PILEINFO.CURRENTDIMS[3];
    CLICKUSUNITMENU(*project_);
    EXPECT_EQ(project_->PILEINFO.CURRENTDIMS[3], dim3 * (type == 6 ? kIn2 : kIn)) << "type " << type;
    EXPECT_EQ(project_->PILEINFO.CURRENTSECTIONTYPE, type);
  }
}

// There and back restores every value to the precision of the factors (the force and rock-rate
// factors carry nine or ten digits), from either system, with one refresh per conversion.
TEST_F(UnitSwitch, RoundTripRestoresTheValues) {
  for (std::int32_t start : {kUnitsSI, kUnitsEnglish}) {
    SCOPED_TRACE(testing::Message() << "start " << start);
    fill_old_records(*project_);
    project_->PILEINFO.CURRENTSECTIONTYPE = 6;
    project_->ANALYSISOPTIONS.UNITFLAG = start;
    copy(*expected_, *project_);
    g_refreshes = 0;
    if (start == kUnitsSI) {
      CLICKUSUNITMENU(*project_);
      CLICKSIUNITMENU(*project_);
    } else {
      CLICKSIUNITMENU(*project_);
      CLICKUSUNITMENU(*project_);
    }
    EXPECT_EQ(g_refreshes, 2);
    EXPECT_EQ(project_->ANALYSISOPTIONS.UNITFLAG, start);

    const ProjectModel& a = *project_;
    const ProjectModel& e = *expected_;
    const auto near = [](double actual, double original, const char* what, int index) {
      EXPECT_NEAR(actual, original, 1e-9 * std::fabs(original)) << what << " " << index;
    };
    for (int k = 1; k <= 4; ++k) near(a.PILEINFO.CURRENTDIMS[k], e.PILEINFO.CURRENTDIMS[k], "dim", k);
    near(a.PILEINFO.AREA, e.PILEINFO.AREA, "area", 0);
    near(a.PILEINFO.PERIMETER, e.PILEINFO.PERIMETER, "perimeter", 0);
    near(a.PILEINFO.SECONDMOMENT, e.PILEINFO.SECONDMOMENT, "second moment", 0);
    near(a.PILEINFO.CURRENTMODULUS, e.PILEINFO.CURRENTMODULUS, "modulus", 0);
    near(a.SETTLEMENTPILELENGTHS.OLDFLEMINGEB, e.SETTLEMENTPILELENGTHS.OLDFLEMINGEB, "Eb", 0);
    near(a.ANALYSISOPTIONS.MAXPILELENGTH, e.ANALYSISOPTIONS.MAXPILELENGTH, "max length", 0);
    near(a.PILEINFO.PILELENGTH, e.PILEINFO.PILELENGTH, "length", 0);
    near(a.SOILLAYERTABLE.GROUNDELEVATION, e.SOILLAYERTABLE.GROUNDELEVATION, "ground", 0);
    near(a.ANALYSISOPTIONS.PILEHEADDEPTH, e.ANALYSISOPTIONS.PILEHEADDEPTH, "head depth", 0);
    near(a.PILEHEADLOAD.SETTLEMENTLOAD, e.PILEHEADLOAD.SETTLEMENTLOAD, "load", 0);
    for (int l = 1; l <= 4; ++l) {
      near(a.SOILLAYERTABLE.LAYERTHICKNESS[l], e.SOILLAYERTABLE.LAYERTHICKNESS[l], "thickness", l);
      near(a.SOILLAYERTABLE.DOWNDRAGLOAD[l], e.SOILLAYERTABLE.DOWNDRAGLOAD[l], "downdrag", l);
      near(a.TZQZMODELTABLE.FSMAX[l], e.TZQZMODELTABLE.FSMAX[l], "fs max", l);
      near(a.TZQZMODELTABLE.FBMAX[l], e.TZQZMODELTABLE.FBMAX[l], "fb max", l);
      for (int k = 1; k <= model::kMaterialParams; ++k)
        near(a.SOILLAYERPROPS.OLDPARAMS[l][k], e.SOILLAYERPROPS.OLDPARAMS[l][k], "param", 10 * l + k);
    }
  }
}

// Without a registered refresh a conversion still happens.
TEST(UnitSwitchUnregistered, ConvertsWithoutARefresh) {
  model::set_unit_switch_refresh_routine(nullptr);
  auto project = model::make_project_model();
  project->ANALYSISOPTIONS.UNITFLAG = kUnitsSI;
  project->PILEINFO.PILELENGTH = 10.0;
  CLICKUSUNITMENU(*project);
  EXPECT_EQ(project->PILEINFO.PILELENGTH, 10.0 * kFt);
  EXPECT_EQ(project->ANALYSISOPTIONS.UNITFLAG, kUnitsEnglish);
}

}  // namespace

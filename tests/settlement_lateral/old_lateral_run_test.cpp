/*
 * Checks the lateral pile routines from single vector and matrix operations up to a whole run,
 * then the writing of the title file. The run tests share run_project, which builds a complete
 * model; solve_old_lateral_run reads its inputs from that model and writes the node tables back
 * into it, where table() picks them up. Model arrays count from 1, while the vectors handed to the
 * numerical routines count from 0 and hold two entries per node, deflection then rotation. The
 * title tests work in a temporary directory that their fixture creates and removes.
 */
#include "settlement_lateral/old_lateral_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "services/atomic_save.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using Vec = std::vector<double>;

TEST(OldLateralRoutines, OneElementAndAPileAtRest) {
  const Vec ei = {900.0}, es = {40.0, 60.0};
  // Deflection and rotation of the upper node, then of the lower one. The soil reaction opposes
  // the deflection: -40 * 0.01 = -0.4 and -60 * 0.004 = -0.24.
  const Vec u = {0.01, -0.002, 0.004, 0.001};
  Vec w(2), t(2), m(2), v(2), z(2), p(2);
  ASSERT_TRUE(PILE_FORCE(u, 3.0, 1, ei, es, {w, t, m, v, z, p}));
  // The element's end forces: K u of its matrix with the two spring shares.
  Vec k(16), f(4);
  ASSERT_TRUE(STIFF_MATRIX(ei, es, 3.0, 1, k, 0));
  ASSERT_TRUE(INFOR(k, u, f, 2));
  // K u gives forces acting on the element ends, so the internal moment at the top and the shear
  // at the bottom come out with the opposite sign.
  EXPECT_NEAR(v[0], f[0], 1e-12);
  EXPECT_NEAR(m[0], -f[1], 1e-12);
  EXPECT_NEAR(v[1], -f[2], 1e-12);
  EXPECT_NEAR(m[1], f[3], 1e-12);
  EXPECT_EQ(z, (Vec{0.0, 3.0}));
  EXPECT_EQ(p, (Vec{-0.4, -0.24}));
  EXPECT_EQ(w, (Vec{0.01, 0.004}));
  ASSERT_TRUE(PILE_FORCE(Vec(4, 0.0), 3.0, 1, ei, es, {w, t, m, v, z, p}));
  for (const Vec* out : {&w, &t, &m, &v, &p}) EXPECT_EQ(*out, Vec(2, 0.0));
  // Two elements need three nodes and six displacements, so spans sized for one element are
  // refused.
  EXPECT_FALSE(PILE_FORCE(u, 3.0, 2, ei, es, {w, t, m, v, z, p}));
}

TEST(OldLateralRoutines, FixedHeadPenaltyOncePerElement) {
  const Vec ei = {100.0, 50.0, 50.0, 50.0}, es(5, 10.0);
  Vec free(100), fixed(100);
  ASSERT_TRUE(STIFF_MATRIX(ei, es, 4.0, 4, free, 0));
  ASSERT_TRUE(STIFF_MATRIX(ei, es, 4.0, 4, fixed, kHeadFixed));
  // Index 11 is row 1, column 1 of the 10 by 10 matrix, the diagonal term of the head rotation.
  // The penalty there must total 2,000,000.
  EXPECT_DOUBLE_EQ(fixed[11] - free[11], 20000.0 * 100.0);
  // The rest is the lateral solver's matrix with EI per element.
  Vec lateral(100);
  // This routine takes one EI per node, five for four elements, and an element uses the value of
  // its upper node. Averaging the two ends would give the first element 75 instead of 100 and
  // break the exact equality.
  ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(Vec{100.0, 50.0, 50.0, 50.0, 50.0}, es, 4.0, 4, lateral, 0, 0.0));
  EXPECT_EQ(free, lateral);
}

TEST(OldLateralRoutines, VectorOperations) {
  const Vec a = {1.0, 2.0, 3.0, 4.0}, b = {4.0, 6.0, 3.0, 4.0};
  Vec c(4), d(4);
  double r = -1.0;
  ASSERT_TRUE(UPDISPT(a, b, c, 2));
  EXPECT_EQ(c, (Vec{5.0, 8.0, 6.0, 8.0}));
  ASSERT_TRUE(CONVER(a, b, 2, d, r));
  EXPECT_EQ(d, (Vec{3.0, 4.0, 0.0, 0.0}));
  // The ratio is the length of the change over the length of the second vector: sqrt(9 + 16) = 5
  // over sqrt(16 + 36 + 9 + 16) = sqrt(77).
  EXPECT_DOUBLE_EQ(r, 5.0 / std::sqrt(77.0));
  ASSERT_TRUE(CONVER(b, b, 2, d, r));
  EXPECT_EQ(r, 0.0);
  // Two zero vectors would make the ratio 0/0; the rule is 0, not NaN.
  ASSERT_TRUE(CONVER(Vec(4, 0.0), Vec(4, 0.0), 2, d, r));
  EXPECT_EQ(r, 0.0);
  // The count is in nodes, so 3 asks for six entries where the vectors hold four.
  EXPECT_FALSE(CONVER(a, b, 3, d, r));
  EXPECT_FALSE(UPDISPT(a, b, c, 0));
}

// Soft clay 3 m over massive rock, an 8 m pile of 8 elements, SI units; a head load and a
// force at node 5 in the load vector.
std::unique_ptr<model::ProjectModel> run_project() {
  auto p = model::make_project_model();
  p->ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 8;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 8.0;
  p->PILEINFO.CURRENTDIMS[1] = 0.6;
  p->PILEINFO.CURRENTMODULUS = 3e7;
  p->PILEINFO.SECONDMOMENT = 0.006;
  p->SOILLAYERTABLE.NUMLAYERS = 2;
  p->SOILLAYERTABLE.LAYERTHICKNESS[1] = 3.0;
  p->SOILLAYERTABLE.LAYERTHICKNESS[2] = 10.0;
  p->SOILLAYERPROPS.OLDMETHODCODE[1] = 125;
  p->SOILLAYERPROPS.OLDMETHODCODE[2] = 241;
  p->SOILLAYERPROPS.OLDSOILTYPE[1] = kLayerClay;
  p->SOILLAYERPROPS.OLDSOILTYPE[2] = kLayerWeakRock;
  const double clay[] = {17.0, 25.0, 0.02, 0.5, 0.0, kPySoftClay, 1.5, 0.0};
  const double rock[] = {23.0, 30.0, 12.0, 2e6, 60.0, kPyMassiveRock, 0.0, 0.0};
  for (int k = 1; k <= 8; ++k) {
    // Slot 1 is the unit weight, slot 2 the strength and slot 6 the p-y code; the last is what the
    // all-air case below overwrites.
    p->SOILLAYERPROPS.OLDPARAMS[1][k] = clay[k - 1];
    p->SOILLAYERPROPS.OLDPARAMS[2][k] = rock[k - 1];
  }
  model::LateralLoadInput& load = p->LATERALLOADINPUT;
  load.CYCLICOPTION = 1;
  load.PMULTIPLIER[1] = 1.0;
  load.PMULTIPLIER[2] = 1.0;
  load.LATERALNODALLOAD[1] = 90.0;
  load.LATERALNODALLOAD[2] = 15.0;
  // Node i has its force in entry 2i - 1 and its moment in entry 2i, so entry 9 is the force at
  // node 5.
  load.LATERALNODALLOAD[9] = -20.0;
  // The head load is held here as well as in entries 1 and 2 of the load vector; keep the two
  // equal when changing either.
  p->RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.SHEAR = 90.0;
  p->RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.MOMENT = 15.0;
  return p;
}

double table(const model::ProjectModel& p, int t, int node) {
  return p.LATERALRESULTS.NODETABLES[t][node];
}

TEST(OldLateralRun, FillsTheTablesWithOneDirectSolve) {
  struct Head {
    std::int32_t condition;
    double spring;
  };
  for (const Head head : {Head{0, 0.0}, Head{kHeadRotationalSpring, 4e4}}) {
    auto p = run_project();
    p->LATERALLOADINPUT.HEADCONNECTION = head.condition;
    p->LATERALLOADINPUT.ROTATIONALSPRING = head.spring;
    p->LATERALRESULTS.NODETABLES[1][10] = 99.0;  // beyond the pile: untouched
    ASSERT_TRUE(solve_old_lateral_run(*p));
    const double ei = 3e7 * 0.006;
    // Clay nodes (z < 3): the initial secant of the soft clay curve 0.5 pu (y/y50)^(1/3) at y50/2.
    for (int i = 1; i <= 3; ++i) {
      // At y = y50/2 the curve gives 0.5 pu * cbrt(0.5). Dividing by y50/2 cancels the halves and
      // leaves pu * cbrt(0.5) / y50, about 0.794 pu / y50. Node 4 lies at z = 3, on the boundary,
      // and belongs to the rock.
      const double pu = table(*p, model::kLateralPu, i), y50 = table(*p, model::kLateralReference, i);
      EXPECT_NEAR(table(*p, model::kLateralExtra1, i), pu * std::cbrt(0.5) / y50, 1e-9 * (1.0 + pu / y50)) << i;
    }
    EXPECT_GT(table(*p, model::kLateralExtra1, 6), 0.0);
    EXPECT_GT(table(*p, model::kLateralExtra2, 6), table(*p, model::kLateralExtra2, 2));
    // The deflections solve K u = F on those springs, the head's spring included.
    Vec es(9), k(18 * 18), f(18, 0.0), u(18);
    // The springs come from the run's own table, so the solve below tests that the deflections
    // belong to those initial secants, with no later update of the springs.
    for (int i = 1; i <= 9; ++i) es[static_cast<std::size_t>(i - 1)] = table(*p, model::kLateralExtra1, i);
    f[0] = 90.0;
    f[1] = 15.0;
    f[8] = -20.0;
    ASSERT_TRUE(CALCULATESTIFFNESSMATRIX(Vec(9, ei), es, 8.0, 8, k, head.condition, head.spring));
    ASSERT_TRUE(COLSOL_SOLVER(k, f, u, 8));
    for (int i = 1; i <= 9; ++i) {
      // j is the node's deflection entry and j + 1 its rotation; j / 2 is the node's zero-based
      // index into es.
      const auto j = static_cast<std::size_t>(2 * i - 2);
      EXPECT_NEAR(table(*p, model::kLateralDeflection, i), u[j], 1e-12 * std::fabs(u[0])) << i;
      EXPECT_NEAR(table(*p, model::kLateralRotation, i), u[j + 1], 1e-12 * std::fabs(u[0])) << i;
      EXPECT_DOUBLE_EQ(table(*p, model::kLateralNodeDepth, i), i - 1.0);
      EXPECT_DOUBLE_EQ(table(*p, model::kLateralSoilReaction, i), -es[j / 2] * u[j]);
    }
    EXPECT_NEAR(table(*p, model::kLateralShear, 1), 90.0, 1e-9);
    EXPECT_EQ(table(*p, 1, 10), 99.0);
    EXPECT_GT(table(*p, model::kLateralPu, 5), 0.0);
  }
}

// Without group effects the p-multiplier table is not read: a new model's multipliers of 0 give
// the run of multipliers 1, not a pile without springs.
TEST(OldLateralRun, MultipliersOnlyWithGroupEffects) {
  auto with_group = run_project();
  // An option of 0 switches the group effects on and 1 switches them off, the reverse of the usual
  // flag.
  with_group->LATERALLOADINPUT.GROUPOPTION = 0;
  with_group->LATERALLOADINPUT.PMULTIPLIER[2] = 0.5;
  ASSERT_TRUE(solve_old_lateral_run(*with_group));
  auto reference = run_project();
  reference->LATERALLOADINPUT.GROUPOPTION = 0;
  ASSERT_TRUE(solve_old_lateral_run(*reference));
  auto without = run_project();
  without->LATERALLOADINPUT.GROUPOPTION = 1;
  without->LATERALLOADINPUT.PMULTIPLIER[1] = without->LATERALLOADINPUT.PMULTIPLIER[2] = 0.0;
  ASSERT_TRUE(solve_old_lateral_run(*without));
  // Both runs must do identical arithmetic, so the tables are compared exactly, without a
  // tolerance.
  for (int t = 1; t <= model::kLateralNodeTables; ++t)
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(table(*without, t, i), table(*reference, t, i)) << t << " " << i;
  // The half multiplier halves pu in the rock.
  EXPECT_NEAR(table(*with_group, model::kLateralPu, 8), 0.5 * table(*reference, model::kLateralPu, 8),
              1e-12 * table(*reference, model::kLateralPu, 8));
}

// A refusal may come from the input checks or only at the solve, when the stiffness turns out
// singular. In both cases the results must not have been touched yet.
TEST(OldLateralRun, RefusedRunsLeaveTheTablesAsTheyWere) {
  struct Bad {
    const char* what;
    void (*spoil)(model::ProjectModel&);
  };
  const Bad bads[] = {
      {"no elements", [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 0; }},
      {"501 elements", [](model::ProjectModel& p) { p.ANALYSISOPTIONS.NUMPILELENGTHS = 501; }},
      {"no layers", [](model::ProjectModel& p) { p.SOILLAYERTABLE.NUMLAYERS = 0; }},
      {"zero width", [](model::ProjectModel& p) { p.PILEINFO.CURRENTDIMS[1] = 0.0; }},
      {"NaN length", [](model::ProjectModel& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = std::numeric_limits<double>::quiet_NaN(); }},
      {"negative EI", [](model::ProjectModel& p) { p.PILEINFO.SECONDMOMENT = -1.0; }},
      // No spring holds the pile: the stiffness is singular.
      {"zero p-multipliers with group effects",
       [](model::ProjectModel& p) {
         // Without this option the zero multipliers would be ignored, and the run would succeed.
         p.LATERALLOADINPUT.GROUPOPTION = 0;
         p.LATERALLOADINPUT.PMULTIPLIER[1] = p.LATERALLOADINPUT.PMULTIPLIER[2] = 0.0;
       }},
      {"all air", [](model::ProjectModel& p) { p.SOILLAYERPROPS.OLDPARAMS[1][6] = p.SOILLAYERPROPS.OLDPARAMS[2][6] = kPyAir; }},
  };
  for (const Bad& bad : bads) {
    auto p = run_project();
    bad.spoil(*p);
    // A different marker in each table shows up clearing as well as a copy from one table to
    // another.
    for (int t = 1; t <= model::kLateralNodeTables; ++t) p->LATERALRESULTS.NODETABLES[t][1] = 5.0 + t;
    EXPECT_FALSE(solve_old_lateral_run(*p)) << bad.what;
    for (int t = 1; t <= model::kLateralNodeTables; ++t) EXPECT_EQ(table(*p, t, 1), 5.0 + t) << bad.what;
  }
}

// Gives each test an empty directory of its own, named after the test. Leftovers of an interrupted
// run are removed first, because the failure test counts the files it finds.
class TitleFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("fundara_savefile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string read(const std::filesystem::path& path) {
    // Binary mode keeps line-end translation from shifting the byte offsets and sizes under test.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir_;
};

TEST_F(TitleFile, WritesEachFieldsOwnLengthAndNothingElse) {
  auto p = model::make_project_model();
  p->PROJECTTITLE.TITLE.assign("Quay wall");
  p->PROJECTTITLE.JOBNUMBER.assign("J-17");
  p->PROJECTTITLE.PROJECTDATE.assign("14/12/2026");
  p->PROJECTTITLE.ENGINEER.assign("R. Osei");
  p->PROJECTTITLE.DESCRIPTION.assign("Piles along the quay");
  p->PROJECTTITLE.CLIENT.assign("not written");
  const std::string path = (dir_ / "title.txt").string();
  std::string padded = path;
  // The name arrives as a blank-padded field of 256 characters, and the trailing blanks must not
  // become part of the file name. The temporary path has to be shorter than that, or resize would
  // cut it.
  padded.resize(256, ' ');
  ASSERT_EQ(SAVEFILE(*p, padded), 0);
  const std::string text = read(path);
  // Four fields of 64 bytes, then a description of 1280, make 1536 bytes without separators. The
  // fields therefore start at 0, 64, 128, 192 and 256.
  ASSERT_EQ(text.size(), 4u * 64u + 1280u);
  EXPECT_EQ(text.substr(0, 9), "Quay wall");
  EXPECT_EQ(text.substr(64, 4), "J-17");
  EXPECT_EQ(text.substr(128, 10), "14/12/2026");
  EXPECT_EQ(text.substr(192, 7), "R. Osei");
  EXPECT_EQ(text.substr(256, 20), "Piles along the quay");
  EXPECT_EQ(text.find("not written"), std::string::npos);
}

TEST_F(TitleFile, RefusedNamesAndFailuresKeepTheOldFile) {
  auto p = model::make_project_model();
  p->PROJECTTITLE.TITLE.assign("new");
  const std::filesystem::path path = dir_ / "title.txt";
  { std::ofstream(path, std::ios::binary) << "old contents"; }
  // Code 1 means the name was refused or its directory does not exist: all blanks, empty, or one
  // character over 256. Code 2 means that the save itself failed.
  EXPECT_EQ(SAVEFILE(*p, std::string(256, ' ')), 1);
  EXPECT_EQ(SAVEFILE(*p, ""), 1);
  EXPECT_EQ(SAVEFILE(*p, std::string(257, 'a')), 1);
  EXPECT_EQ(SAVEFILE(*p, (dir_ / "missing" / "t.txt").string()), 1);
  // The fault is set right before the save it should hit, first at the write and then at the
  // rename. Both come before the target is replaced, so the old contents must survive.
  services::atomic_save_fault(services::SaveStep::write, ENOSPC);
  EXPECT_EQ(SAVEFILE(*p, path.string()), 2);
  services::atomic_save_fault(services::SaveStep::rename, EIO);
  EXPECT_EQ(SAVEFILE(*p, path.string()), 2);
  EXPECT_EQ(read(path), "old contents");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u) << "no temporary left behind";
}

}  // namespace
}  // namespace settlement_lateral

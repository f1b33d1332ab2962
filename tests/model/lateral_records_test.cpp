// The lateral load case and the lateral result tables live in the model but in no file: they
// start at zero, New and Open leave them as they are, and a save writes the same bytes
// whatever they hold.

#include <gtest/gtest.h>

#include <cstddef>
#include <span>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "services/lifecycle.h"
#include "unsaved_records.h"

namespace {

// Gives each slot of the lateral arrays a value that follows from its indices, so a slot that is
// cleared or moved shows. Node table 12, slot 504, gets 12 + 0.504 = 12.504, and point 100 of a
// displacement curve gets 1e-4 * 100 = 0.01. lateral_is_filled expects these very numbers, so the
// formulas here and the checks there have to change together.
void fill_lateral(model::ProjectModel& m) {
  model::LateralLoadInput& in = m.LATERALLOADINPUT;
  for (int k = 1; k <= 2 * model::kLateralNodes; ++k) in.LATERALNODALLOAD[k] = 0.5 * k;
  for (int k = 1; k <= model::kLateralNodes; ++k) in.VERTICALNODALLOAD[k] = 2.0 * k;
  in.CYCLICOPTION = 0;
  in.CYCLECOUNT = 12;
  model::LateralResults& r = m.LATERALRESULTS;
  for (int t = 1; t <= model::kLateralNodeTables; ++t)
    for (int i = 1; i <= model::kLateralNodeRoom; ++i) r.NODETABLES[t][i] = t + 0.001 * i;
  for (int i = 1; i <= model::kLateralNodes; ++i)
    for (int p = 1; p <= model::kPyCurveRoom; ++p) {
      r.PYDISPLACEMENT[i][p] = 1e-4 * p;
      r.PYRESISTANCE[i][p] = i + p;
    }
}

// Samples one slot of each array instead of comparing them all: the last slot of four of them and,
// for the resistances, the first point of the last node. The two cycle fields are not compared.
bool lateral_is_filled(const model::ProjectModel& m) {
  const model::LateralLoadInput& in = m.LATERALLOADINPUT;
  const model::LateralResults& r = m.LATERALRESULTS;
  // The last load is 0.5 * (2 * nodes), the node count itself and exact in binary, so == needs no
  // tolerance.
  return in.LATERALNODALLOAD[2 * model::kLateralNodes] == model::kLateralNodes &&
         in.VERTICALNODALLOAD[model::kLateralNodes] == 2.0 * model::kLateralNodes &&
         r.NODETABLES[model::kLateralReference][model::kLateralNodeRoom] == 12.504 &&
         r.PYDISPLACEMENT[model::kLateralNodes][model::kPyCurveRoom] == 0.01 &&
         r.PYRESISTANCE[model::kLateralNodes][1] == model::kLateralNodes + 1;
}

TEST(LateralRecords, StartAtZero) {
  auto m = model::make_project_model();
  const model::LateralLoadInput& in = m->LATERALLOADINPUT;
  // ASSERT ends the test at the first slot that is not zero, where EXPECT would print a failure
  // for each one.
  for (int k = 1; k <= 2 * model::kLateralNodes; ++k) ASSERT_EQ(in.LATERALNODALLOAD[k], 0.0) << k;
  for (int k = 1; k <= model::kLateralNodes; ++k) ASSERT_EQ(in.VERTICALNODALLOAD[k], 0.0) << k;
  const model::LateralResults& r = m->LATERALRESULTS;
  for (int t = 1; t <= model::kLateralNodeTables; ++t)
    for (int i = 1; i <= model::kLateralNodeRoom; ++i) ASSERT_EQ(r.NODETABLES[t][i], 0.0) << t << " " << i;
  for (int i = 1; i <= model::kLateralNodes; ++i)
    for (int p = 1; p <= model::kPyCurveRoom; ++p) {
      ASSERT_EQ(r.PYDISPLACEMENT[i][p], 0.0);
      ASSERT_EQ(r.PYRESISTANCE[i][p], 0.0);
    }
}

TEST(LateralRecords, NewAndOpenLeaveThemAlone) {
  services::reset_services_state(true);
  // The file is made from a model of its own, whose lateral records were not filled.
  auto source = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*source);
  const auto file = model::project_file_bytes(*source);
  ASSERT_TRUE(file.ok());

  auto m = model::make_project_model();
  fill_lateral(*m);
  model::DEFAULTNEWINPUTFILE(*m);
  EXPECT_TRUE(lateral_is_filled(*m));
  // This has to be an ASSERT: after an open that failed, untouched values would prove nothing.
  ASSERT_TRUE(model::open_project_from_bytes(*m, std::span<const std::byte>(file.bytes), "/jobs/l.FDR").opened());
  EXPECT_TRUE(lateral_is_filled(*m));
}

TEST(LateralRecords, AddNoByteToTheProjectFile) { fundara_test::expect_unsaved(fill_lateral); }

}  // namespace

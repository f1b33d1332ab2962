// The older single-pile run's capacity summary lives beside the result store but belongs to no
// file: it starts at zero, and a save writes the same bytes whatever it holds.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "model/project_model.h"
#include "unsaved_records.h"

namespace {

void fill_summary(model::CapacitySummaryResults& s) {
  for (int c = 1; c <= model::kSummaryColumns; ++c)
    for (int i = 1; i <= model::kSummaryColumnRoom; ++i) s.column[c][i] = 100.0 * c + i;
  for (int i = 1; i <= model::kMaxNodes; ++i) s.unit_shaft[i] = 0.5 * i;
  s.pile_top_settlement = 0.012;
}

TEST(CapacitySummaryResults, StartsAtZero) {
  auto m = model::make_project_model();
  const model::CapacitySummaryResults& s = m->CAPACITYSUMMARYRESULTS;
  for (int c = 1; c <= model::kSummaryColumns; ++c)
    for (int i = 1; i <= model::kSummaryColumnRoom; ++i) ASSERT_EQ(s.column[c][i], 0.0) << c << " " << i;
  for (int i = 1; i <= model::kMaxNodes; ++i) ASSERT_EQ(s.unit_shaft[i], 0.0) << i;
  EXPECT_EQ(s.pile_top_settlement, 0.0);
  EXPECT_EQ(m->PILEINFO.PROFILEWITHRESULTS, 0);
}

TEST(CapacitySummaryResults, AddsNoByteToTheProjectFile) {
  fundara_test::expect_unsaved([](model::ProjectModel& m) { fill_summary(m.CAPACITYSUMMARYRESULTS); });
}

}  // namespace

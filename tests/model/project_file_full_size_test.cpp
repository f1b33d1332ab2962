// The largest project: 10 sections, N = 500, 50 + 50 materials, 50 layers, 10 CPT records of
// 10000 points, with results.

#include <gtest/gtest.h>

#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "project_file_builder.h"
#include "project_file_expect.h"
#include "project_file_support.h"

namespace {

using fixture::FileVersion;

TEST(ProjectFileFullSize, TheLargestProjectIsTheReadLimitAndReadsWhole) {
  const auto d = fixture::full_size_project(FileVersion::v261);
  const auto file = fixture::build(d);
  EXPECT_EQ(file.bytes.size(), model::max_project_file_size());

  auto m = model::make_project_model();
  fundara_test::leave_old_results(*m);
  const auto out = fundara_test::open_built(*m, file);
  ASSERT_EQ(out.status, model::OpenStatus::opened);
  fundara_test::expect_project_fields(*m, d);
  fundara_test::expect_results(*m, d);

  // Node 501 has a text entry of its own per section, after the 5000 of nodes 1 to 500.
  const auto& texts = m->SHAFTRESISTANCERESULTS.calc_text;
  EXPECT_EQ(texts[5000].view(), fixture::result_text(d.results.seed, fixture::group::shaft_text, 10, 500));
  EXPECT_EQ(texts[5001].view(), fixture::result_text(d.results.seed, fixture::group::shaft_text, 1, 501));
  EXPECT_EQ(texts[5010].view(), fixture::result_text(d.results.seed, fixture::group::shaft_text, 10, 501));
  EXPECT_EQ(texts[501].view(), fixture::result_text(d.results.seed, fixture::group::shaft_text, 2, 1));
}

// Written back, the largest project gives the same bytes: every count at its limit, node 501
// and its text entries, 10000 points of every CPT record.
TEST(ProjectFileFullSize, WrittenBackByteForByte) {
  auto d = fixture::full_size_project(FileVersion::v261);
  d.results.shared_node_table = true;  // as the writer writes the node table
  const auto file = fixture::build(d);
  auto m = model::make_project_model();
  ASSERT_EQ(fundara_test::open_built(*m, file).status, model::OpenStatus::opened);
  const auto out = model::project_file_bytes(*m);
  ASSERT_TRUE(out.ok()) << out.problem;
  ASSERT_EQ(out.bytes.size(), file.bytes.size());
  EXPECT_TRUE(out.bytes == file.bytes);
}

// Version 2.4 to 2.6 files of the same project are smaller than 2.6.1's.
TEST(ProjectFileFullSize, OlderVersionsAreSmaller) {
  for (FileVersion v : {FileVersion::v24, FileVersion::v25, FileVersion::v26}) {
    const auto d = fixture::make_project(v, 500, 10, 0, 0, 0, 0, true);
    EXPECT_LT(fixture::build(d).bytes.size(), model::max_project_file_size());
  }
}

}  // namespace

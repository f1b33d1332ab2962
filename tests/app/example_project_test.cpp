// The sample project of examples/ is what its generator writes today, and it opens.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "example_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"

namespace {

// Compares the committed sample byte for byte with what the generator and the file writer produce
// now, then reads it back through the project reader. A change to either producer fails the first
// test until the sample is written again.
const std::string kExample = std::string(FUNDARA_FIXTURES_DIR) + "/../../examples/" +
                             std::string(fundara_example::kFileName);

TEST(ExampleProject, CommittedFileIsWhatTheGeneratorWrites) {
  std::ifstream in(kExample, std::ios::binary);
  ASSERT_TRUE(in) << kExample;
  const std::string committed((std::istreambuf_iterator<char>(in)), {});
  const auto bytes = model::project_file_bytes(*fundara_example::example_project());
  ASSERT_TRUE(bytes.ok()) << bytes.problem;
  // Equal sizes are required first: memcmp reads committed.size() bytes from both buffers, and a
  // shorter generated one would be read past its end.
  ASSERT_EQ(committed.size(), bytes.bytes.size()) << "regenerate with: make_example examples";
  EXPECT_EQ(std::memcmp(committed.data(), bytes.bytes.data(), committed.size()), 0)
      << "regenerate with: make_example examples";
}

TEST(ExampleProject, OpensWithTwoSectionsAndThreeLayers) {
  auto project = model::make_project_model();
  ASSERT_TRUE(model::OPENINPUTBINARYFILE(*project, kExample).opened());
  EXPECT_EQ(project->PILESECTIONTABLE.NUMSECTIONS, 2);
  EXPECT_EQ(project->SOILLAYERTABLE.NUMLAYERS, 3);
  // Sections count from 1, so index 2 is the last of the two.
  EXPECT_EQ(project->PILESECTIONTABLE.SECTIONNAME[2].trimmed(), "Precast concrete 450 square");
}

}  // namespace

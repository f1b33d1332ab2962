// The change check as the input dialogs call it: the box when the saved file cannot be opened,
// the save again under the same name, and the save's own box when that fails.

#include "input/change_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "modal_fixture.h"
#include "model/binary_change_check.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "platform/testing_dialogs.h"
#include "scratch_files.h"

namespace {

namespace answer = platform::box_answer;

class ChangeCheck : public toolkit_test::Modal {
 protected:
  void SetUp() override {
    Modal::SetUp();
    project_ = model::make_project_model();
    dir_ = std::filesystem::temp_directory_path() / ("fundara_input_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    boxes_before_ = platform::testing::message_boxes_seen().size();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    Modal::TearDown();
  }

  std::size_t boxes_shown() const { return platform::testing::message_boxes_seen().size() - boxes_before_; }
  const platform::testing::MessageBoxSeen& box(std::size_t k) const {
    return platform::testing::message_boxes_seen()[boxes_before_ + k];
  }

  std::unique_ptr<model::ProjectModel> project_;
  std::filesystem::path dir_;
  std::size_t boxes_before_ = 0;
};

TEST_F(ChangeCheck, MissingFileIsReportedAndSavedAgainUnderItsName) {
  const std::string name = (dir_ / "pier.fdr").string();
  project_->ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  project_->ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  platform::testing::answer_message_box(answer::ok);
  std::int32_t code = -1;
  input::CHECKINPUTBINARYFILECHANGE(*project_, name + "   ", code);
  EXPECT_EQ(code, 111);
  ASSERT_EQ(boxes_shown(), 1u);
  // The box shows lines broken by LF alone.
  std::string shown;
  for (char c : model::inaccessible_file_box().text)
    if (c != '\r') shown += c;
  EXPECT_EQ(box(0).text, shown);
  EXPECT_EQ(box(0).title, "Fundara");
  EXPECT_EQ(box(0).icon, 3);
  EXPECT_EQ(box(0).buttons, (std::vector<int>{answer::ok}));

  // The project as saved: a current file, which the check reads no further than its Option block.
  EXPECT_EQ(fundara_test::file_contents(name).substr(0, 13), "Fundara 2.6.1");
  input::CHECKINPUTBINARYFILECHANGE(*project_, name, code);
  EXPECT_EQ(code, 21);
  EXPECT_EQ(boxes_shown(), 1u);
}

TEST_F(ChangeCheck, FailedSaveShowsItsBoxAndGivesOne) {
  // A folder the save cannot write into: its parent is a plain file.
  fundara_test::put_file(dir_ / "plain", "x");
  const std::string name = (dir_ / "plain" / "pier.fdr").string();
  platform::testing::answer_message_box(answer::ok);
  platform::testing::answer_message_box(answer::ok);
  std::int32_t code = -1;
  input::CHECKINPUTBINARYFILECHANGE(*project_, name, code);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(boxes_shown(), 2u);
  EXPECT_NE(box(0).text.find("Input file cannot be accessed"), std::string::npos);
  EXPECT_EQ(box(1).text.rfind("Could not save file:\n" + name, 0), 0u) << box(1).text;
  EXPECT_EQ(box(1).icon, 1);
  EXPECT_EQ(fundara_test::listing(dir_), std::set<std::string>{"plain"});
}

// A project never saved, or a name that is no regular file: nothing shown, nothing saved.
TEST_F(ChangeCheck, BlankOrIrregularNameShowsNothing) {
  const auto before = fundara_test::model_digest(*project_);
  for (const std::string& name : {std::string(256, ' '), dir_.string()}) {
    SCOPED_TRACE(name);
    std::int32_t code = -1;
    input::CHECKINPUTBINARYFILECHANGE(*project_, name, code);
    EXPECT_EQ(code, 1);
  }
  EXPECT_EQ(boxes_shown(), 0u);
  EXPECT_TRUE(fundara_test::listing(dir_).empty());
  EXPECT_EQ(fundara_test::model_digest(*project_), before);
}

}  // namespace

// Opening a project file as the user asks for it: the boxes of a failed open, and an older
// file's conversion told, saved next to it and reopened from there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_run_driver.h"
#include "model/older_project.h"
#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "open_window.h"
#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "services/atomic_save.h"

namespace {

namespace fs = std::filesystem;
using model::OpenStatus;
using platform::box_answer::no;
using platform::box_answer::ok;
using platform::box_answer::yes;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class OlderFileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    run_support::ensure_run_toolkit();
    dir_ = fs::temp_directory_path() / ("fdr_app_open_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    older_ = (dir_ / "wharf.fdr").string();
    converted_ = (dir_ / "wharf Converted.FDR").string();
    const auto file = fixture::build(fixture::small_older_project(fixture::OlderVersion::v23));
    std::ofstream(older_, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()),
                                                  static_cast<std::streamsize>(file.bytes.size()));
    older_bytes_ = read_all(older_);
    boxes_before_ = platform::testing::message_boxes_seen().size();
    project_ = model::make_project_model();
  }
  void TearDown() override {
    services::atomic_save_fault(services::SaveStep::none, 0);  // a fault no save took
    fs::remove_all(dir_);
  }

  std::vector<platform::testing::MessageBoxSeen> new_boxes() const {
    const auto& all = platform::testing::message_boxes_seen();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes_before_), all.end()};
  }

  fs::path dir_;
  std::string older_, converted_, older_bytes_;
  std::size_t boxes_before_ = 0;
  std::unique_ptr<model::ProjectModel> project_;
};

TEST_F(OlderFileOpen, TheConversionIsToldSavedAndReopened) {
  std::string name = "/jobs/previous.fdr";
  platform::testing::answer_message_box(ok);
  const auto report = app::open_project_file(*project_, older_, name);
  EXPECT_EQ(report.open.status, OpenStatus::converted);
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fundara Version 2.4");
  EXPECT_EQ(boxes[0].icon, 3);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_TRUE(report.save->saved());
  EXPECT_EQ(name, converted_);
  // The window opens the converted copy from its own name (the window's open test follows it).
  EXPECT_TRUE(report.reopen);
  // The older file is never written; the converted copy opens as a current project.
  EXPECT_EQ(read_all(older_), older_bytes_);
  auto back = model::make_project_model();
  EXPECT_TRUE(model::OPENINPUTBINARYFILE(*back, converted_).opened());
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
}

// Work saved in an earlier conversion: No keeps its bytes, the project and its name; Yes
// replaces it.
TEST_F(OlderFileOpen, AnExistingConvertedCopyIsAskedAbout) {
  std::ofstream(converted_) << "work saved after the first conversion";
  const std::string work = read_all(converted_);
  std::string name = "/jobs/previous.fdr";
  const auto before = fundara_test::model_digest(*project_);

  platform::testing::answer_message_box(no);
  auto report = app::open_project_file(*project_, older_, name);
  EXPECT_EQ(report.open.status, OpenStatus::conversion_declined);
  auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fundara");
  EXPECT_EQ(boxes[0].text, "A converted copy of this file already exists:\n" + converted_ +
                               "\nReplace it with a new conversion?");
  EXPECT_EQ(boxes[0].buttons, (std::vector<int>{yes, no}));
  EXPECT_EQ(boxes[0].icon, 2);
  EXPECT_EQ(boxes[0].default_button, no);
  EXPECT_EQ(read_all(converted_), work);
  EXPECT_EQ(fundara_test::model_digest(*project_), before);
  EXPECT_EQ(name, "/jobs/previous.fdr");
  EXPECT_FALSE(report.reopen);

  platform::testing::answer_message_box(yes);
  platform::testing::answer_message_box(ok);
  report = app::open_project_file(*project_, older_, name);
  EXPECT_EQ(report.open.status, OpenStatus::converted);
  EXPECT_EQ(new_boxes().size(), 3u);
  EXPECT_NE(read_all(converted_), work);
  EXPECT_EQ(name, converted_);
  EXPECT_TRUE(report.reopen);
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
}

// A converted project that cannot be saved stays open, untitled: a later Save asks for a name
// instead of writing over the older file.
TEST_F(OlderFileOpen, AFailedSaveLeavesTheConvertedProjectUntitled) {
  // A folder under the converted name fails the save even for root.
  fs::create_directory(converted_);
  std::string name = "/jobs/previous.fdr";
  platform::testing::answer_message_box(yes);
  platform::testing::answer_message_box(ok);
  platform::testing::answer_message_box(ok);
  const auto report = app::open_project_file(*project_, older_, name);
  EXPECT_EQ(report.open.status, OpenStatus::converted);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_FALSE(report.save->saved());
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2].text.rfind("Could not save file:\n" + converted_, 0), 0u) << boxes[2].text;
  EXPECT_EQ(name, "");
  EXPECT_FALSE(report.reopen);
  EXPECT_EQ(project_->PILESECTIONTABLE.NUMSECTIONS, 1);  // the converted project is in memory
  EXPECT_EQ(read_all(older_), older_bytes_);
  EXPECT_EQ(platform::testing::dialog_responders_left(), 0);
}

// A converted name over 256 bytes is not cut to fit (that would save under another name): the
// save refuses it.
TEST_F(OlderFileOpen, AConvertedNameTooLongToSaveIsRefusedNotCut) {
  const std::string leaf = std::string(256 - dir_.string().size() - 1 - 4, 'w') + ".fdr";
  const std::string older = (dir_ / leaf).string();
  ASSERT_EQ(older.size(), 256u);
  fs::copy_file(older_, older);
  std::string name = "/jobs/previous.fdr";
  platform::testing::answer_message_box(ok);
  platform::testing::answer_message_box(ok);
  const auto report = app::open_project_file(*project_, older, name);
  EXPECT_EQ(report.open.converted_name.size(), 266u);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_EQ(report.save->status, model::SaveStatus::refused_name);
  EXPECT_EQ(new_boxes().size(), 2u);
  EXPECT_EQ(name, "");
  EXPECT_FALSE(report.reopen);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// The folder refuses the new file, as a read-only one does (armed through the save's fault
// hook: permissions do not stop root, and CI runs as root).
TEST_F(OlderFileOpen, AFolderRefusingTheNewFileGivesTheSaveBox) {
  services::atomic_save_fault(services::SaveStep::create, EACCES);
  std::string name = "/jobs/previous.fdr";
  platform::testing::answer_message_box(ok);
  platform::testing::answer_message_box(ok);
  const auto report = app::open_project_file(*project_, older_, name);
  ASSERT_TRUE(report.save.has_value());
  EXPECT_FALSE(report.save->saved());
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text.rfind("Could not save file:", 0), 0u);
  EXPECT_EQ(name, "");
  EXPECT_FALSE(fs::exists(converted_));
  EXPECT_FALSE(report.reopen);
  EXPECT_EQ(read_all(older_), older_bytes_);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no leftovers
}

// A file that cannot be opened: the box, and the previous project with its name; the program
// goes on.
TEST_F(OlderFileOpen, AFailedOpenKeepsThePreviousProject) {
  std::string name = "/jobs/previous.fdr";
  const auto before = fundara_test::model_digest(*project_);
  const std::string missing = (dir_ / "missing.fdr").string();
  platform::testing::answer_message_box(ok);
  const auto report = app::open_project_file(*project_, missing, name);
  EXPECT_EQ(report.open.status, OpenStatus::cannot_open);
  const auto boxes = new_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Could not open file:\n" + missing);
  EXPECT_EQ(boxes[0].icon, 1);
  EXPECT_EQ(name, "/jobs/previous.fdr");
  EXPECT_EQ(fundara_test::model_digest(*project_), before);
  EXPECT_FALSE(report.save.has_value());
}

}  // namespace

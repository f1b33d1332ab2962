// Opening a project file by name: regular files only, names of at most 256 bytes, never more
// read than the largest project.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "project_file_builder.h"
#include "project_file_support.h"
#include "services/lifecycle.h"

namespace {

using fixture::FileVersion;
using model::make_project_model;
using model::OpenStatus;

class ProjectFileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    char tmpl[] = "/tmp/fdr_open_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // Only what the tests made: regular files, a FIFO and one subfolder.
    for (const auto& f : made_) ::unlink(f.c_str());
    ::rmdir((dir_ + "/folder.fdr").c_str());
    ::rmdir(dir_.c_str());
    services::reset_services_state(true);
  }

  std::string put(const std::string& leaf, const fixture::BuiltFile& file, off_t hole = 0) {
    const std::string name = dir_ + "/" + leaf;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    EXPECT_GE(fd, 0) << name;
    EXPECT_EQ(::write(fd, file.bytes.data(), file.bytes.size()), static_cast<ssize_t>(file.bytes.size()));
    // Trailing garbage that costs no disk: a hole read back as zero bytes.
    if (hole > 0) {
      EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(file.bytes.size()) + hole), 0);
    }
    ::close(fd);
    made_.push_back(name);
    return name;
  }

  static std::string could_not_open(std::string_view name) {
    return "Could not open file:\r\n" + std::string(name);
  }

  std::string dir_;
  std::vector<std::string> made_;
};

TEST_F(ProjectFileOpen, OpensARegularFileWhatEverTheTrailingBlanksOfItsName) {
  const auto d = fixture::small_project(FileVersion::v261);
  const std::string name = put("pier.fdr", fixture::build(d));
  auto m = make_project_model();
  const auto out = model::OPENINPUTBINARYFILE(*m, name + "      ");
  ASSERT_EQ(out.status, OpenStatus::opened);
  EXPECT_EQ(out.version, model::ProjectFileVersion::v261);
  EXPECT_EQ(m->PROJECTTITLE.TITLE.trimmed(), d.title);
}

TEST_F(ProjectFileOpen, WhatCannotBeOpenedLeavesTheModel) {
  const std::string fifo = dir_ + "/pipe.fdr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  made_.push_back(fifo);
  ASSERT_EQ(::mkdir((dir_ + "/folder.fdr").c_str(), 0755), 0);
  struct Case {
    const char* what;
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"missing", dir_ + "/missing.fdr", could_not_open(dir_ + "/missing.fdr")},
      {"a directory", dir_ + "/folder.fdr", could_not_open(dir_ + "/folder.fdr")},
      {"a FIFO, which would block", fifo, could_not_open(fifo)},
      {"blank", std::string(256, ' '), could_not_open("")},
      {"empty", "", could_not_open("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = make_project_model();
    const auto before = fundara_test::model_digest(*m);
    const auto out = model::OPENINPUTBINARYFILE(*m, c.name);
    EXPECT_EQ(out.status, OpenStatus::cannot_open);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->title, "Fundara");
    EXPECT_EQ(out.message->icon, model::kIconStop);
    EXPECT_EQ(out.message->buttons, model::kButtonsOk);
    EXPECT_EQ(out.message->text, c.text);
    EXPECT_EQ(fundara_test::model_digest(*m), before);
  }
}

// A name longer than the name fields is refused whole: cut to 256 bytes it would name (and
// later save over) another file.
TEST_F(ProjectFileOpen, NamesLongerThan256BytesAreRefusedNotCut) {
  const auto file = fixture::build(fixture::small_project(FileVersion::v26));
  const std::size_t room = 256 - dir_.size() - 1;
  const std::string exact = put(std::string(room, 'a'), file);
  ASSERT_EQ(exact.size(), 256u);
  const std::string longer = put(std::string(room + 1, 'a'), file);
  ASSERT_EQ(longer.size(), 257u);

  auto m = make_project_model();
  EXPECT_EQ(model::OPENINPUTBINARYFILE(*m, exact).status, OpenStatus::opened);
  const auto before = fundara_test::model_digest(*m);
  const auto out = model::OPENINPUTBINARYFILE(*m, longer);
  EXPECT_EQ(out.status, OpenStatus::cannot_open);
  ASSERT_TRUE(out.message.has_value());
  EXPECT_EQ(out.message->text,
            "The file name is longer than 256 characters, so the file cannot be opened:\r\n" + longer);
  EXPECT_EQ(fundara_test::model_digest(*m), before);
}

// However large the file, no more than the largest project is read, and what lies beyond the
// project is trailing bytes.
TEST_F(ProjectFileOpen, HugeTrailingGarbage) {
  const auto d = fixture::small_project(FileVersion::v261);
  const std::string name = put("big.fdr", fixture::build(d), 3 * static_cast<off_t>(model::max_project_file_size()));
  auto m = make_project_model();
  ASSERT_EQ(model::OPENINPUTBINARYFILE(*m, name).status, OpenStatus::opened);
  EXPECT_EQ(m->PROJECTTITLE.TITLE.trimmed(), d.title);

  // A count the bytes cannot hold, in a file far larger than any project: damaged, not read on.
  auto bad = fixture::build(d);
  bad.put_int32(bad.offset_of("NUMLAYERS"), 400);
  const std::string bad_name = put("bad.fdr", bad, 3 * static_cast<off_t>(model::max_project_file_size()));
  const auto before = fundara_test::model_digest(*m);
  const auto out = model::OPENINPUTBINARYFILE(*m, bad_name);
  EXPECT_EQ(out.status, OpenStatus::damaged);
  EXPECT_EQ(out.message->text, "The file is damaged or incomplete and cannot be opened:\r\n" + bad_name +
                                   "\r\nLayer block: 400 layers, at most 50.");
  EXPECT_EQ(fundara_test::model_digest(*m), before);
}

TEST_F(ProjectFileOpen, RefusedAndOlderHeadersFromAFile) {
  auto d = fixture::small_project(FileVersion::v261);
  d.header = "Fundara 2.1";
  const std::string refused = put("old21.fdr", fixture::build(d));
  const std::string older = put("old23.fdr", fixture::build(fixture::small_older_project(fixture::OlderVersion::v23)));
  auto m = make_project_model();
  const auto before = fundara_test::model_digest(*m);
  EXPECT_EQ(model::OPENINPUTBINARYFILE(*m, refused).status, OpenStatus::refused_header);
  EXPECT_EQ(fundara_test::model_digest(*m), before);
  // An older file converts; its converted copy goes next to it.
  const auto out = model::OPENINPUTBINARYFILE(*m, older);
  EXPECT_EQ(out.status, OpenStatus::converted);
  EXPECT_EQ(out.converted_name, dir_ + "/old23 Converted.FDR");
}

}  // namespace

namespace {

// What the open's hook does to the file between looking at it and reading it.
off_t g_new_size = 0;
void resize_file(const char* path) { ASSERT_EQ(::truncate(path, g_new_size), 0); }

struct LookHook {
  explicit LookHook(off_t size) {
    g_new_size = size;
    model::detail::after_look_for_tests = resize_file;
  }
  ~LookHook() { model::detail::after_look_for_tests = nullptr; }
};

// A file cut short (or grown) after the open looked at it is read as far as it goes, never
// further: the outcome is that of the bytes read, and no byte of an earlier, larger file read
// into the same buffer takes the place of the missing ones.
TEST_F(ProjectFileOpen, AFileThatChangesSizeWhileItIsOpenedIsReadAsItThenIs) {
  const auto large = fixture::build(fixture::small_project(FileVersion::v261));
  const std::string first = put("first.fdr", large);
  auto m = make_project_model();
  ASSERT_EQ(model::OPENINPUTBINARYFILE(*m, first).status, OpenStatus::opened);

  const auto size = static_cast<off_t>(large.bytes.size());
  struct Case {
    const char* what;
    off_t new_size;
    std::size_t bytes_read;  // of the original file
  };
  const Case cases[] = {
      {"cut to nothing", 0, 0},
      {"cut within the header", 100, 100},
      {"cut in the middle", size / 2, static_cast<std::size_t>(size / 2)},
      {"one byte short", size - 1, static_cast<std::size_t>(size - 1)},
      {"grown by a block of zeros", size + 4096, static_cast<std::size_t>(size)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = put("changing.fdr", large);
    auto expected_model = make_project_model();
    const auto expected = model::open_project_from_bytes(
        *expected_model, std::span<const std::byte>(large.bytes.data(), c.bytes_read), name);

    auto opened = make_project_model();
    const auto before = fundara_test::model_digest(*opened);
    model::OpenOutcome out;
    {
      LookHook hook(c.new_size);
      out = model::OPENINPUTBINARYFILE(*opened, name);
    }
    EXPECT_EQ(out.status, expected.status);
    EXPECT_EQ(out.message.has_value(), expected.message.has_value());
    if (out.message && expected.message) {
      EXPECT_EQ(out.message->text, expected.message->text);
    }
    if (out.opened()) {
      EXPECT_EQ(fundara_test::model_digest(*opened), fundara_test::model_digest(*expected_model));
    } else {
      EXPECT_EQ(fundara_test::model_digest(*opened), before);
    }
  }
}

}  // namespace

// The directory test: the root, folders written with or without a trailing slash, files,
// blanks and names that are not there.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/os_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(OsIsDirectory, RootFoldersFilesAndBlanks) {
  char pattern[] = "/tmp/fundara-dir-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/file.fdr") << "x";
  struct Case {
    std::string name;
    bool is_directory;
  };
  const std::vector<Case> cases = {
      {"/", true},
      {"  /  ", true},
      {"//", true},
      {dir, true},
      {dir + "/", true},
      {"   " + dir + "/     ", true},
      {dir + "/file.fdr", false},
      {dir + "/file.fdr/", false},
      {dir + "/missing", false},
      {"", false},
      {"      ", false},
      // Drive roots mean nothing here.
      {"C:\\", false},
      {std::string("/\0/tmp", 6), true},
      {dir + std::string("\0/file.fdr", 10), true},
  };
  for (const Case& c : cases) EXPECT_EQ(services::OsIsDirectory(c.name), c.is_directory) << '"' << c.name << '"';
  fs::remove_all(dir);
}

}  // namespace

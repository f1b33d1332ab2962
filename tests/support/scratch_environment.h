/*
 * Gives a GoogleTest fixture whose setup builds a fresh folder tree, redirects the process
 * environment and working directory into it and then resets the services' state. Variable changes
 * go through one setter that notes the earlier value, and teardown replays those notes.
 * Environment and working directory belong to the whole process, so tests using this cannot run
 * side by side in threads.
 */
#pragma once
// A scratch folder with HOME, the XDG folders and the temporary folder pointed into it, so the
// folder, settings and preference routines never reach the real user's files. Everything is
// put back and removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/registry.h"

namespace fundara_test {

class ScratchEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fundara-services-XXXXXX";
    // mkdtemp overwrites the X's in place, so the pattern must be a writable array and holds the
    // real path afterwards.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "home");
    std::filesystem::create_directories(root_ / "tmp");
    std::filesystem::create_directories(root_ / "install");
    set("HOME", (root_ / "home").string());
    set("XDG_CONFIG_HOME", (root_ / "home/config").string());
    set("XDG_DATA_HOME", (root_ / "home/data").string());
    set("TEMP", std::nullopt);
    set("TMP", std::nullopt);
    set("TMPDIR", (root_ / "tmp").string());
    set("PATH", (root_ / "bin").string());
    services::installation_folder_set((root_ / "install").string());
    services::reset_services_state(true);
    services::reset_service_hooks();
    ASSERT_EQ(::getcwd(cwd_, sizeof cwd_), cwd_);
    ASSERT_EQ(::chdir(root_.c_str()), 0);
  }

  void TearDown() override {
    // Leaves the scratch folder before it is deleted, so later tests do not start in a removed
    // directory.
    EXPECT_EQ(::chdir(cwd_), 0);
    services::reset_services_state(true);
    services::reset_service_hooks();
    services::installation_folder_set({});
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    // The error code overloads keep a failed cleanup from throwing; owner access is restored first
    // because removing entries needs write permission on the root.
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  // Sets (or with nullopt unsets) a variable for this test only.
  void set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first call for a name records the old value: setting HOME to a, then b, still
    // restores the value from before a.
    if (saved_.find(name) == saved_.end()) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

  const std::filesystem::path& root() const { return root_; }
  std::string at(const std::string& relative) const { return (root_ / relative).string(); }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::optional<std::string>> saved_;
  char cwd_[4096] = {};
};

}  // namespace fundara_test

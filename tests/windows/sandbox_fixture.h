#pragma once
// A scratch folder standing in for the user's world while a test runs programs: HOME, the XDG
// folders and TMPDIR point into it, and PATH is only its bin/ folder, holding links to the
// few system tools the test names and whatever scripts it writes. Everything is put back
// and removed afterwards.

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scratch_files.h"

namespace toolkit_test {

class Sandbox {
 public:
  explicit Sandbox(const std::vector<std::string>& tools) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fundara-run-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    bin = root / "bin";
    for (const char* d : {"bin", "home", "config", "data", "share", "cache", "runtime", "tmp"})
      std::filesystem::create_directories(root / d);
    ::chmod((root / "runtime").c_str(), 0700);
    const std::string path = value_of("PATH").value_or("/usr/bin:/bin");
    for (const std::string& tool : tools) link_tool(tool, path);
    set("PATH", bin.string());
    set("HOME", (root / "home").string());
    set("XDG_CONFIG_HOME", (root / "config").string());
    set("XDG_DATA_HOME", (root / "data").string());
    set("XDG_DATA_DIRS", (root / "share").string());
    set("XDG_CACHE_HOME", (root / "cache").string());
    set("XDG_RUNTIME_DIR", (root / "runtime").string());
    set("TMPDIR", (root / "tmp").string());
  }
  ~Sandbox() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // An executable shell script in bin/.
  void script(const std::string& name, const std::string& body) const {
    const auto file = bin / name;
    fundara_test::put_file(file, "#!/bin/sh\n" + body);
    ::chmod(file.c_str(), 0755);
  }

  // What a child wrote into a file of the sandbox, up to its last line end, once it is
  // there (waiting briefly for it).
  std::string lines_in(const std::string& name) const {
    for (int i = 0; i < 300; ++i) {
      const std::string text = fundara_test::file_contents(root / name);
      if (!text.empty() && text.back() == '\n') return text;
      ::usleep(10000);
    }
    ADD_FAILURE() << "nothing written into " << name;
    return {};
  }
  // A number a child wrote (its pid).
  int number_in(const std::string& name) const {
    const std::string text = lines_in(name);
    return text.empty() ? -1 : std::stoi(text);
  }

  std::filesystem::path root;
  std::filesystem::path bin;

 private:
  static std::optional<std::string> value_of(const char* name) {
    const char* v = ::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  void set(const char* name, const std::string& value) {
    saved_.emplace(name, value_of(name));
    ::setenv(name, value.c_str(), 1);
  }
  void link_tool(const std::string& tool, const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find(':', start), path.size());
      const auto candidate = std::filesystem::path(path.substr(start, end - start)) / tool;
      if (::access(candidate.c_str(), X_OK) == 0) {
        std::filesystem::create_symlink(candidate, bin / tool);
        return;
      }
      start = end + 1;
    }
    ADD_FAILURE() << "no " << tool << " on PATH";
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

// Whether a process has ended: gone, or a zombie nobody reaped yet.
inline bool process_gone(int pid) {
  if (pid <= 0) return false;
  if (::kill(pid, 0) != 0) return true;
  const std::string stat = fundara_test::file_contents("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

}  // namespace toolkit_test

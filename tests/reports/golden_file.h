/*
 * Compares the bytes of a generated listing with a stored golden file and reports the first record
 * that differs. With the regenerate variable set to exactly "1", the same call overwrites the
 * golden file instead and succeeds without comparing anything. The byte comparison decides the
 * result; splitting into records serves only to word the failure.
 */
#pragma once
// The comparison of a listing with its golden file in tests/fixtures/reports.
// FUNDARA_REGENERATE_GOLDEN=1 writes the golden files again: read every changed line before
// committing one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace reports_test {

// Splits at CR LF only, so a lone LF stays inside its record. A final CR LF adds no empty record:
// "a\r\nb" and "a\r\nb\r\n" both give two, and empty input gives none.
inline std::vector<std::string> golden_records(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes);
      break;
    }
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

inline ::testing::AssertionResult matches_golden(const std::string& bytes, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(FUNDARA_FIXTURES_DIR) / "reports" / name;
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    return file ? ::testing::AssertionSuccess() << "regenerated " << path
                : ::testing::AssertionFailure() << "cannot write " << path;
  }
  // Binary mode keeps the CR LF pairs from being translated on Windows.
  std::ifstream file(path, std::ios::binary);
  if (!file) return ::testing::AssertionFailure() << "no golden " << path;
  std::ostringstream golden;
  golden << file.rdbuf();
  if (golden.str() == bytes) return ::testing::AssertionSuccess();
  const std::vector<std::string> want = golden_records(golden.str());
  const std::vector<std::string> got = golden_records(bytes);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<none>";
    const std::string g = i < got.size() ? got[i] : "<none>";
    if (w != g) {
      return ::testing::AssertionFailure() << name << " record " << i + 1 << "\n  golden: [" << w
                                           << "]\n  written: [" << g << "]";
    }
  }
  // Reached when the records agree but the bytes do not, which leaves one case: a final CR LF
  // present on one side only.
  return ::testing::AssertionFailure() << name << ": the line ends differ";
}

}  // namespace reports_test

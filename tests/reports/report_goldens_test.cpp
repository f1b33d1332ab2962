// The whole text results file of each fixture project against its golden in
// tests/fixtures/reports/. FUNDARA_WRITE_REPORT_GOLDENS=1 writes them instead; a golden is
// committed only after it was read line by line against what the file must hold.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports_text/results_text.h"

namespace {

namespace fs = std::filesystem;

struct Golden {
  std::string name;
  std::function<std::unique_ptr<model::ProjectModel>()> make;
};

std::vector<Golden> goldens() {
  std::vector<Golden> list = {
      {"driven_si", [] { return report_fixtures::driven_set(model::kUnitsSI); }},
      {"driven_english", [] { return report_fixtures::driven_set(model::kUnitsEnglish); }},
      {"bored", [] { return report_fixtures::bored_set(); }},
  };
  for (int standard = 1; standard <= 7; ++standard)
    list.push_back({"capacity_standard_" + std::to_string(standard),
                    [standard] { return report_fixtures::capacity_block(standard); }});
  return list;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The 1-based number of the first record that differs, 0 when none does.
std::size_t first_difference(const std::string& a, const std::string& b) {
  std::size_t line = 1;
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    if (a[k] != b[k]) return line;
    if (a[k] == '\n') ++line;
  }
  return a.size() == b.size() ? 0 : line;
}

TEST(ReportGoldens, EachFixtureWritesItsGolden) {
  const fs::path folder = fs::path(FUNDARA_FIXTURES_DIR) / "reports";
  const bool write = std::getenv("FUNDARA_WRITE_REPORT_GOLDENS") != nullptr;
  int compared = 0;
  for (const Golden& g : goldens()) {
    SCOPED_TRACE(g.name);
    const std::string text = reports_text::results_text(*g.make(), "/site/" + g.name + ".fdr");
    ASSERT_TRUE(text.ends_with("\r\n"));
    const fs::path path = folder / (g.name + ".txt");
    if (write) {
      fs::create_directories(folder);
      std::ofstream(path, std::ios::binary) << text;
      continue;
    }
    if (!fs::exists(path)) continue;
    ++compared;
    const std::string golden = read(path);
    EXPECT_EQ(first_difference(text, golden), 0u) << "first differing line of " << path;
  }
  if (!write && compared == 0) GTEST_SKIP() << "no golden in " << folder << " yet";
}

// The twin holds the same input converted: its labels name English units and its values are
// the converted ones, as stored.
TEST(ReportGoldens, TheEnglishTwinNamesEnglishUnits) {
  const std::string si = reports_text::results_text(*report_fixtures::driven_set(model::kUnitsSI), "/site/a.fdr");
  const std::string english =
      reports_text::results_text(*report_fixtures::driven_set(model::kUnitsEnglish), "/site/a.fdr");
  EXPECT_NE(si.find("Minimum Pile Length, Lmin (m): 3.000"), std::string::npos);
  EXPECT_NE(english.find("Minimum Pile Length, Lmin (ft): 9.843"), std::string::npos);
  EXPECT_EQ(english.find("(kN)"), std::string::npos);
}

}  // namespace

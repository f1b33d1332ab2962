// The whole text results file of each fixture project against its golden in
// tests/fixtures/reports/whole_file_*.txt. FUNDARA_REGENERATE_GOLDEN=1 writes them instead; a
// golden is committed only after it was read line by line against what the file must hold.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "golden_file.h"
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

TEST(ReportGoldens, EachFixtureWritesItsGolden) {
  const fs::path folder = fs::path(FUNDARA_FIXTURES_DIR) / "reports";
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  const bool write = regenerate != nullptr && std::string(regenerate) == "1";
  int compared = 0;
  for (const Golden& g : goldens()) {
    SCOPED_TRACE(g.name);
    const std::string text = reports_text::results_text(*g.make(), "/site/" + g.name + ".fdr");
    ASSERT_TRUE(text.ends_with("\r\n"));
    const std::string name = "whole_file_" + g.name + ".txt";
    if (!write && !fs::exists(folder / name)) continue;
    ++compared;
    EXPECT_TRUE(reports_test::matches_golden(text, name));
  }
  if (compared == 0) GTEST_SKIP() << "no whole-file golden in " << folder << " yet";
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

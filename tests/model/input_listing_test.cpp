// The input listing "New.DAT": its fixed columns checked by hand on a small fixture, the tables
// without layers, an unknown section type, and where the file goes.

#include "model/input_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "scratch_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A circular pile 0.6 m wide in soft clay (API clay, 121), sand (API sand, 131) and air (100).
std::unique_ptr<model::ProjectModel> fixture_project() {
  auto project = model::make_project_model();
  model::ProjectModel& m = *project;
  model::DEFAULTNEWINPUTFILE(m);
  m.ANALYSISOPTIONS.NUMPILELENGTHS = 20;
  m.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  m.PILEINFO.CURRENTSECTIONTYPE = model::kSectionCircular;
  m.PILEINFO.CURRENTDIMS[1] = 0.6;
  m.PILEINFO.CURRENTMODULUS = 3.0e7;
  m.PILEINFO.PLUGGED = 1;
  m.PILEINFO.LOADDIRECTION = 1;
  m.ANALYSISOPTIONS.MAXPILELENGTH = 12.0;
  m.SOILLAYERTABLE.GROUNDELEVATION = 0.0;
  m.PILEHEADLOAD.SETTLEMENTLOAD = 350.0;
  m.SOILLAYERTABLE.NUMLAYERS = 3;
  auto& p = m.SOILLAYERPROPS;
  const int types[] = {2, 3, 1}, models[] = {121, 131, 100}, wet[] = {0, 1, 0};
  const char* names[] = {"Soft clay", "Dense sand", "Air"};
  for (int l = 1; l <= 3; ++l) {
    p.OLDNAME[l] = names[l - 1];
    p.OLDSOILTYPE[l] = types[l - 1];
    p.OLDMETHODCODE[l] = models[l - 1];
    p.OLDSTRENGTHINPUT[l] = 1;
    p.BELOWWATERTABLE[l] = wet[l - 1];
    for (int k = 1; k <= 8; ++k) p.OLDPARAMS[l][k] = 0.0;
  }
  m.SOILLAYERTABLE.LAYERTHICKNESS[1] = 6.0;
  m.SOILLAYERTABLE.LAYERTHICKNESS[2] = 14.0;
  m.SOILLAYERTABLE.LAYERTHICKNESS[3] = 1.5;
  p.OLDPARAMS[1][1] = 18.0;
  p.OLDPARAMS[1][2] = 40.0;
  p.OLDPARAMS[1][3] = 0.5;
  p.OLDPARAMS[1][8] = 3.0;
  p.OLDPARAMS[2][1] = 20.0;
  p.OLDPARAMS[2][2] = 32.0;
  p.OLDPARAMS[2][3] = 0.8;
  p.OLDPARAMS[2][4] = 25.0;
  return project;
}

std::size_t index_of(const std::vector<std::string>& lines, const std::string& line) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << "no line \"" << line << "\"";
  return 0;
}

TEST(InputListing, TheColumnsOfASmallProject) {
  const auto lines = lines_of(model::input_listing_bytes(*fixture_project()));
  ASSERT_GT(lines.size(), 60u);
  EXPECT_EQ(lines[0], std::string(107, '='));
  EXPECT_EQ(lines[1], blanks(27) + "Fundara - A Program for Single Piles under Axial Loading");
  EXPECT_EQ(lines[2], blanks(49) + "Version 2.0");
  EXPECT_EQ(lines[4], std::string(57, '=') + " Program Title " + std::string(35, '='));
  EXPECT_EQ(lines[5].size(), 54u + 5u + 64u);
  EXPECT_EQ(lines[5].substr(0, 59), blanks(49) + "Title =   ");
  EXPECT_EQ(lines[10].size(), 54u + 5u + 1280u);  // the description
  EXPECT_EQ(lines[12], std::string(48, '=') + " Program Option " + std::string(43, '='));
  EXPECT_EQ(lines[13], blanks(31) + "Number of Pile Elements =     20");
  EXPECT_EQ(lines[14], " Resistance factor for shaft resistance in compression =   0.50");
  EXPECT_EQ(lines[19], blanks(11) + "Plugged condition for steel open-ended pile =   Plugged");
  EXPECT_EQ(lines[21], blanks(37) + "Engineering Units =   SI Units");
  EXPECT_EQ(lines[23], std::string(48, '=') + " Pile Information " + std::string(41, '='));
  EXPECT_EQ(lines[24], blanks(45) + "Pile Type =   Driven Pile");
  EXPECT_EQ(lines[25], blanks(42) + "Section Type =   Circular Section    ");
  EXPECT_EQ(lines[26], blanks(34) + "Section Diameter (m) =   0.60");
  EXPECT_EQ(lines[27], blanks(36) + "Pile Perimeter (m) =   Default");
  EXPECT_EQ(lines[31], blanks(25) + "Pile Material Stiffness (kPa) =   0.3000E+08");
  EXPECT_EQ(lines[32], blanks(39) + "Pile Length (m) =   12.0");
  EXPECT_EQ(lines[33], blanks(35) + "Pile Top Level (m)  =    0.0");

  // Basic properties: the clay with Su and its rate, the sand with Phi, the air all "-".
  const std::string dash = "-    ";
  const std::size_t basic = index_of(lines, "Basic Soil Properties:");
  EXPECT_EQ(lines[basic + 6], "   1      Soft clay" + blanks(28) + "  6.0" + blanks(10) + "No   " + blanks(6) + "18.0" +
                                  blanks(6) + "  40.00" + blanks(5) + dash + blanks(3) + dash + blanks(3) + dash +
                                  blanks(3) + dash + blanks(3) + " 3.00");
  EXPECT_EQ(lines[basic + 7], "   2      Dense sand" + blanks(27) + " 14.0" + blanks(10) + "Yes  " + blanks(6) +
                                  "20.0" + blanks(10) + "-     32.00" + blanks(5) + dash + blanks(3) + dash + blanks(3) +
                                  dash + blanks(4) + dash);
  EXPECT_EQ(lines[basic + 8], "   3      Air" + blanks(34) + "  1.5" + blanks(10) + "No   " + blanks(6) + " 0.0" +
                                  blanks(10) + dash + blanks(3) + dash + blanks(3) + dash + blanks(3) + dash + blanks(3) +
                                  dash + blanks(4) + dash);
  EXPECT_EQ(lines[basic + 9], std::string(133, '-'));

  // Additional properties: Alpha of the clay, Beta and Nq of the sand, nothing for air.
  const std::size_t extra = index_of(lines, "Additional Soil Properties for Pile Axial Capacity:");
  EXPECT_EQ(lines[extra + 9], "   1     API Clay - Driven Pile" + blanks(14) + " 0.50" + blanks(5) + dash + blanks(3) +
                                  dash + blanks(4) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash +
                                  blanks(6) + dash);
  EXPECT_EQ(lines[extra + 10], "   2     API Sand - Driven Pile" + blanks(16) + "-     0.80" + blanks(3) + " 25.0" +
                                   blanks(7) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash + blanks(6) +
                                   dash);
  EXPECT_EQ(lines[extra + 11], "   3     Null Material - Air" + blanks(19) + dash + blanks(3) + dash + blanks(3) + dash +
                                   blanks(4) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash + blanks(6) +
                                   dash);
  EXPECT_EQ(lines[extra + 12], std::string(119, '-') + " ");
  EXPECT_EQ(lines[extra + 13].size(), 100u);
  EXPECT_EQ(lines[extra + 13].substr(0, 20), "Notes: Su       -   ");
  EXPECT_EQ(lines[extra + 29].size(), 105u);  // n
  EXPECT_EQ(lines[extra + 30].size(), 103u);  // m

  const std::size_t n = lines.size();
  EXPECT_EQ(lines[n - 5], std::string(48, '=') + " Loading Information " + std::string(35, '='));
  EXPECT_EQ(lines[n - 3], blanks(22) + "Axial load at the pile head (kN) =    350.0");
  EXPECT_EQ(lines[n - 1], blanks(45) + "Load Type =   Compression");
}

TEST(InputListing, NoLayersAndAnUnknownSectionType) {
  auto m = fixture_project();
  m->SOILLAYERTABLE.NUMLAYERS = 0;
  m->PILEINFO.CURRENTSECTIONTYPE = 7;
  const auto lines = lines_of(model::input_listing_bytes(*m));
  // No section lines; the stiffness, length and top level still follow.
  EXPECT_EQ(lines[24], blanks(45) + "Pile Type =   Driven Pile");
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26], blanks(25) + "Pile Material Stiffness (kPa) =   0.3000E+08");
  // Both tables with their headers and no rows.
  const std::size_t basic = index_of(lines, "Basic Soil Properties:");
  EXPECT_EQ(lines[basic + 6], std::string(133, '-'));
  const std::size_t extra = index_of(lines, "Additional Soil Properties for Pile Axial Capacity:");
  EXPECT_EQ(lines[extra + 9], std::string(119, '-') + " ");
}

TEST(InputListing, GoesIntoTheFolderItIsGivenAndNowhereElse) {
  char tmpl[] = "/tmp/fdr_listing_XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path state = dir / "state";
  const fs::path cwd = dir / "cwd";
  fs::create_directory(state);
  fs::create_directory(cwd);
  fundara_test::put_file(cwd / "New.DAT", "the user's own file");
  const fs::path was = fs::current_path();
  fs::current_path(cwd);
  const auto project = fixture_project();
  const auto outcome = model::write_input_listing(*project, state.string());
  fs::current_path(was);
  ASSERT_TRUE(outcome.ok) << outcome.reason;
  EXPECT_EQ(outcome.path, (state / "New.DAT").string());
  EXPECT_EQ(fundara_test::file_contents(state / "New.DAT"), model::input_listing_bytes(*project));
  EXPECT_EQ(fundara_test::file_contents(cwd / "New.DAT"), "the user's own file");

  const auto missing = model::write_input_listing(*project, (dir / "none").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.reason.empty());
  std::error_code e;
  fs::remove_all(dir, e);
}

}  // namespace

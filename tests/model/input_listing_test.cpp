// The input listing "New.DAT": its fixed columns checked by hand on a small fixture, the whole
// file of older layers against its golden, the tables without layers, an unknown section type,
// and where the file goes.

#include "model/input_listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/new_project.h"
#include "model/project_model.h"
#include "scratch_files.h"

namespace {

namespace fs = std::filesystem;

// Only text closed by CRLF becomes a line: "a\r\n\r\nb" gives "a" and an empty line, and the
// unclosed "b" is dropped. Empty lines are kept because the tests address lines by index.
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
  // The defaults go in first so that the settings below win; what is not set here, such as the
  // 0.50 resistance factor checked later, keeps its starting value.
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
  // Model slots run from 1 and the local arrays from 0, hence l - 1. All eight parameters are
  // cleared so that only the values set further down can show up in the tables.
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
  // The meaning of a slot depends on the soil. Slot 3 is the clay's Alpha (0.50 in the listing)
  // but the sand's Beta (0.80), and slot 2 is Su for the clay and Phi for the sand. Slot 8 of the
  // clay feeds the last column of the basic table.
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
  // Stops the test before the fixed indexes below, which run up to 33, could pass the end of a
  // short listing.
  ASSERT_GT(lines.size(), 60u);
  EXPECT_EQ(lines[0], std::string(107, '='));
  EXPECT_EQ(lines[1], blanks(27) + "Fundara - A Program for Single Piles under Axial Loading");
  EXPECT_EQ(lines[2], blanks(49) + "Version 2.0");
  // The title is centred in the full width of the top rule: 57 + 15 + 35 = 107. The option and
  // pile banners also come to 107, with 48 signs on the left.
  EXPECT_EQ(lines[4], std::string(57, '=') + " Program Title " + std::string(35, '='));
  // A label ending in column 54, five characters of " =   ", then a text field padded to its full
  // 64, so the line is 123 long whatever the title's length. The description works the same way
  // with 1280.
  EXPECT_EQ(lines[5].size(), 54u + 5u + 64u);
  EXPECT_EQ(lines[5].substr(0, 59), blanks(49) + "Title =   ");
  EXPECT_EQ(lines[10].size(), 54u + 5u + 1280u);  // the description
  EXPECT_EQ(lines[12], std::string(48, '=') + " Program Option " + std::string(43, '='));
  // Labels are right-aligned to column 54: 31 blanks and the 23 characters of the label here,
  // while the resistance factor label on the next line fills all 54 by itself.
  EXPECT_EQ(lines[13], blanks(31) + "Number of Pile Elements =     20");
  EXPECT_EQ(lines[14], " Resistance factor for shaft resistance in compression =   0.50");
  EXPECT_EQ(lines[19], blanks(11) + "Plugged condition for steel open-ended pile =   Plugged");
  EXPECT_EQ(lines[21], blanks(37) + "Engineering Units =   SI Units");
  EXPECT_EQ(lines[23], std::string(48, '=') + " Pile Information " + std::string(41, '='));
  EXPECT_EQ(lines[24], blanks(45) + "Pile Type =   Driven Pile");
  // The section name is padded to 20 characters, so the four blanks at the end belong to the line.
  EXPECT_EQ(lines[25], blanks(42) + "Section Type =   Circular Section    ");
  EXPECT_EQ(lines[26], blanks(34) + "Section Diameter (m) =   0.60");
  // The fixture sets no perimeter, and the listing then shows a word in place of a number.
  EXPECT_EQ(lines[27], blanks(36) + "Pile Perimeter (m) =   Default");
  // The exponent form puts the first digit after the point, so 3.0e7 is written as 0.3000E+08.
  EXPECT_EQ(lines[31], blanks(25) + "Pile Material Stiffness (kPa) =   0.3000E+08");
  EXPECT_EQ(lines[32], blanks(39) + "Pile Length (m) =   12.0");
  EXPECT_EQ(lines[33], blanks(35) + "Pile Top Level (m)  =    0.0");

  // Basic properties: the clay with Su and its rate, the sand with Phi, the air all "-".
  const std::string dash = "-    ";
  // Rows start six lines below the heading, so layer l is at basic + 5 + l and the closing rule
  // follows the last row: basic + 9 for three layers.
  const std::size_t basic = index_of(lines, "Basic Soil Properties:");
  // The name field is 37 wide: "Soft clay" takes 9 and 28 blanks follow, "Dense sand" 10 and 27,
  // "Air" 3 and 34. A wrong pad would shift every later column of the row.
  EXPECT_EQ(lines[basic + 6], "   1      Soft clay" + blanks(28) + "  6.0" + blanks(10) + "No   " + blanks(6) + "18.0" +
                                  blanks(6) + "  40.00" + blanks(5) + dash + blanks(3) + dash + blanks(3) + dash +
                                  blanks(3) + dash + blanks(3) + " 3.00");
  // The sand's 32.00 stands one column further right than the clay's 40.00, since Phi has its own
  // column and the Su column gets a dash.
  EXPECT_EQ(lines[basic + 7], "   2      Dense sand" + blanks(27) + " 14.0" + blanks(10) + "Yes  " + blanks(6) +
                                  "20.0" + blanks(10) + "-     32.00" + blanks(5) + dash + blanks(3) + dash + blanks(3) +
                                  dash + blanks(4) + dash);
  EXPECT_EQ(lines[basic + 8], "   3      Air" + blanks(34) + "  1.5" + blanks(10) + "No   " + blanks(6) + " 0.0" +
                                  blanks(10) + dash + blanks(3) + dash + blanks(3) + dash + blanks(3) + dash + blanks(3) +
                                  dash + blanks(4) + dash);
  EXPECT_EQ(lines[basic + 9], std::string(133, '-'));

  // Additional properties: Alpha of the clay, Beta and Nq of the sand, nothing for air.
  const std::size_t extra = index_of(lines, "Additional Soil Properties for Pile Axial Capacity:");
  // A dash takes the place of the decimal point. After the 22 characters of the model name, 14
  // blanks and " 0.50" put the point at 39 of this field, and the sand's 16 blanks put its dash at
  // 39 too.
  EXPECT_EQ(lines[extra + 9], "   1     API Clay - Driven Pile" + blanks(14) + " 0.50" + blanks(5) + dash + blanks(3) +
                                  dash + blanks(4) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash +
                                  blanks(6) + dash);
  EXPECT_EQ(lines[extra + 10], "   2     API Sand - Driven Pile" + blanks(16) + "-     0.80" + blanks(3) + " 25.0" +
                                   blanks(7) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash + blanks(6) +
                                   dash);
  EXPECT_EQ(lines[extra + 11], "   3     Null Material - Air" + blanks(19) + dash + blanks(3) + dash + blanks(3) + dash +
                                   blanks(4) + dash + blanks(6) + dash + blanks(6) + dash + blanks(5) + dash + blanks(6) +
                                   dash);
  // This rule ends in a blank, unlike the one under the basic table, so the line is 120 long.
  EXPECT_EQ(lines[extra + 12], std::string(119, '-') + " ");
  // The notes follow the rule directly. Mostly their lengths are checked, because the padding at
  // the end differs from line to line and is part of the file's bytes.
  EXPECT_EQ(lines[extra + 13].size(), 100u);
  EXPECT_EQ(lines[extra + 13].substr(0, 20), "Notes: Su       -   ");
  EXPECT_EQ(lines[extra + 29].size(), 105u);  // n
  EXPECT_EQ(lines[extra + 30].size(), 103u);  // m

  // The loading block is counted back from the end, so it is found whatever the length of the
  // tables and notes before it.
  const std::size_t n = lines.size();
  // 48 + 21 + 35 = 104, three short of the 107 of the earlier banners.
  EXPECT_EQ(lines[n - 5], std::string(48, '=') + " Loading Information " + std::string(35, '='));
  EXPECT_EQ(lines[n - 3], blanks(22) + "Axial load at the pile head (kN) =    350.0");
  EXPECT_EQ(lines[n - 1], blanks(45) + "Load Type =   Compression");
}

TEST(InputListing, NoLayersAndAnUnknownSectionType) {
  auto m = fixture_project();
  // The three layers' data stay in their slots; only the count changes, so this shows that the
  // rows follow NUMLAYERS.
  m->SOILLAYERTABLE.NUMLAYERS = 0;
  m->PILEINFO.CURRENTSECTIONTYPE = 7;
  const auto lines = lines_of(model::input_listing_bytes(*m));
  // No section lines; the stiffness, length and top level still follow.
  EXPECT_EQ(lines[24], blanks(45) + "Pile Type =   Driven Pile");
  EXPECT_EQ(lines[25], "");
  // With a known section the stiffness is at index 31; here a single empty line stands in for the
  // section block, which moves it up by five.
  EXPECT_EQ(lines[26], blanks(25) + "Pile Material Stiffness (kPa) =   0.3000E+08");
  // Both tables with their headers and no rows.
  const std::size_t basic = index_of(lines, "Basic Soil Properties:");
  EXPECT_EQ(lines[basic + 6], std::string(133, '-'));
  const std::size_t extra = index_of(lines, "Additional Soil Properties for Pile Axial Capacity:");
  EXPECT_EQ(lines[extra + 9], std::string(119, '-') + " ");
}

TEST(InputListing, GoesIntoTheFolderItIsGivenAndNowhereElse) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/fdr_listing_XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  const fs::path state = dir / "state";
  const fs::path cwd = dir / "cwd";
  fs::create_directory(state);
  fs::create_directory(cwd);
  // A bait with the listing's own file name: a write relative to the current folder would
  // overwrite it and be caught below.
  fundara_test::put_file(cwd / "New.DAT", "the user's own file");
  const fs::path was = fs::current_path();
  fs::current_path(cwd);
  const auto project = fixture_project();
  const auto outcome = model::write_input_listing(*project, state.string());
  // The current folder belongs to the whole process. It is put back before the first ASSERT, which
  // returns from the test on failure and would leave later tests in the scratch folder.
  fs::current_path(was);
  ASSERT_TRUE(outcome.ok) << outcome.reason;
  EXPECT_EQ(outcome.path, (state / "New.DAT").string());
  EXPECT_EQ(fundara_test::file_contents(state / "New.DAT"), model::input_listing_bytes(*project));
  EXPECT_EQ(fundara_test::file_contents(cwd / "New.DAT"), "the user's own file");

  // A folder that does not exist has to come back as a failed outcome with a reason.
  const auto missing = model::write_input_listing(*project, (dir / "none").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.reason.empty());
  // The error_code form keeps a failed clean-up from throwing out of the test.
  std::error_code e;
  fs::remove_all(dir, e);
}


// FUNDARA_REGENERATE_GOLDEN=1 writes the golden listing anew: read every changed line before
// committing it.
::testing::AssertionResult matches_golden(const std::string& bytes, const std::string& name) {
  const fs::path path = fs::path(FUNDARA_FIXTURES_DIR) / "input_listing" / name;
  const char* regenerate = std::getenv("FUNDARA_REGENERATE_GOLDEN");
  // Only the exact value "1" rewrites the golden; with anything else the comparison runs. A
  // rewrite reports success without comparing.
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the CRLF line ends as they are, and the temporary stream is closed at the
    // end of the statement, so the file is complete before the return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return ::testing::AssertionSuccess();
  }
  // A missing golden is a failure and is not created here, so a lost or misnamed file cannot pass
  // unnoticed.
  if (!fs::exists(path)) return ::testing::AssertionFailure() << "no golden " << path;
  const std::string want = fundara_test::file_contents(path);
  // The bytes decide the result; the split into lines below only serves to name the first
  // difference.
  if (want == bytes) return ::testing::AssertionSuccess();
  const auto w = lines_of(want), g = lines_of(bytes);
  for (std::size_t k = 0; k < std::max(w.size(), g.size()); ++k) {
    const std::string a = k < w.size() ? w[k] : "<none>", b = k < g.size() ? g[k] : "<none>";
    if (a != b)
      return ::testing::AssertionFailure() << name << " line " << k + 1 << "\n  golden:  [" << a << "]\n  written: [" << b
                                           << "]";
  }
  // Reached when the bytes differ but every CRLF-closed line agrees, for example when one side has
  // text after its last line end.
  return ::testing::AssertionFailure() << name << ": the line ends differ";
}

// A bored pile of a user-defined section in an English project, loaded in tension, with a layer
// of every basic-table column kind and of every additional-table layout but one, in older models:
// water (150), ICP clay by Su (124), ICP sand by Phi (134), general rock by UCS (241),
// user-defined clay by SPT-N (200), API sand by Qc (131), user-defined rock by Qc (400), rational
// beta sand (234), and a layer of an unknown strength kind and model that has no line in either
// table.
std::unique_ptr<model::ProjectModel> older_layers_project() {
  auto project = model::make_project_model();
  model::ProjectModel& m = *project;
  model::DEFAULTNEWINPUTFILE(m);
  m.PROJECTTITLE.TITLE = "Quay wall pile";
  m.PROJECTTITLE.JOBNUMBER = "J-0417";
  m.PROJECTTITLE.ENGINEER = "R. Okafor";
  m.PROJECTTITLE.CLIENT = "Harbour Board";
  m.PROJECTTITLE.PROJECTDATE = "03/11/2026";
  m.PROJECTTITLE.DESCRIPTION = "Older layers, one of each column kind";
  m.ANALYSISOPTIONS.NUMPILELENGTHS = 250;
  m.ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  m.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.35;
  m.ANALYSISOPTIONS.MAXPILELENGTH = 31.4;
  m.DESIGNFACTORS.SHAFTFACTOR1 = 0.45;
  m.DESIGNFACTORS.BASEFACTOR1 = 0.4;
  m.DESIGNFACTORS.TENSIONFACTOR1 = 0.35;
  m.PILEINFO.CURRENTZONEABOVE = 8.0;
  m.PILEINFO.CURRENTZONEBELOW = 3.5;
  m.PILEINFO.PLUGGED = 0;
  m.PILEINFO.LOADDIRECTION = 2;
  m.PILEINFO.CURRENTSECTIONTYPE = model::kSectionUserDefined;
  m.PILEINFO.CURRENTDIMS[1] = 1.25;
  // The three values agree with a solid circle 1.25 wide: pi x 1.25 = 3.93, pi x 1.25^2 / 4 = 1.23
  // and pi x 1.25^4 / 64 = 0.1198.
  m.PILEINFO.PERIMETER = 3.93;
  m.PILEINFO.AREA = 1.23;
  m.PILEINFO.SECONDMOMENT = 0.1198;
  m.PILEINFO.CURRENTMODULUS = 2.5e7;
  m.SOILLAYERTABLE.GROUNDELEVATION = -2.5;
  // Has more decimals than the single one the load line carries in the small test, so rounding is
  // covered too.
  m.PILEHEADLOAD.SETTLEMENTLOAD = 1234.56;

  // One row per layer; params[0] to params[7] go to the model's slots 1 to 8.
  struct Layer {
    const char* name;
    int type, strength, model, wet;
    double thickness;
    double params[8];
  };
  // Within a row the parameters are mostly different numbers, so a value printed in the wrong
  // column changes the golden. The sixth name has 46 characters, more than the 37 of the name
  // field.
  const Layer layers[] = {
      {"Sea water", 1, 1, 150, 1, 2.0, {10.0, 0, 0, 0, 0, 0, 0, 0}},
      {"Soft marine clay with shells", 2, 1, 124, 1, 3.5, {17.5, 55.25, 0.45, 1.2, 0.25, 0, 0, 2.5}},
      {"Medium dense silica sand", 3, 1, 134, 1, 4.0, {19.0, 34.5, 0.9, 0, 0, 0, 0, 0}},
      {"Weathered mudstone", 4, 1, 241, 1, 2.3, {23.0, 12.75, 0.3, 0.4, 0.55, 25000.0, 0.25, 0.5}},
      {"Stiff clay (SPT)", 2, 2, 200, 1, 5.0, {18.0, 12.0, 45.5, 1500.0, 0, 0, 0, 0}},
      {"Dense sand from cone soundings, name beyond 37", 3, 3, 131, 1, 6.0, {20.0, 8.5, 0.8, 40.0, 0, 0, 0, 0.75}},
      {"Sandstone from cone soundings", 4, 3, 400, 1, 4.5, {24.0, 15.25, 120.0, 3000.0, 50000.0, 0.3, 0, 1.5}},
      {"Gravelly sand", 3, 1, 234, 1, 3.0, {21.0, 38.0, 0.6, 0.7, 0.85, 1.1, 0, 0}},
      {"Unknown kind", 2, 4, 999, 1, 1.0, {22.0, 5.0, 6.0, 7.0, 0, 0, 0, 0}},
  };
  // The count comes from the table, so a row added above is picked up; the golden then has to
  // change with it.
  m.SOILLAYERTABLE.NUMLAYERS = static_cast<int>(std::size(layers));
  auto& p = m.SOILLAYERPROPS;
  for (int l = 1; l <= m.SOILLAYERTABLE.NUMLAYERS; ++l) {
    const Layer& layer = layers[l - 1];
    p.OLDNAME[l] = layer.name;
    p.OLDSOILTYPE[l] = layer.type;
    p.OLDSTRENGTHINPUT[l] = layer.strength;
    p.OLDMETHODCODE[l] = layer.model;
    p.BELOWWATERTABLE[l] = layer.wet;
    m.SOILLAYERTABLE.LAYERTHICKNESS[l] = layer.thickness;
    for (int k = 1; k <= 8; ++k) p.OLDPARAMS[l][k] = layer.params[k - 1];
  }
  return project;
}

// The whole file of a small project of older layers. Every column of the golden was checked once
// by hand: each value's first and last column, its width, decimals and exponent form, the "-"
// placeholders' columns, the labels ending in column 54, the banner widths and the notes' padding.
TEST(InputListing, TheWholeFileOfOlderLayersMatchesItsGolden) {
  EXPECT_TRUE(matches_golden(model::input_listing_bytes(*older_layers_project()), "older_layers.dat"));
}

}  // namespace

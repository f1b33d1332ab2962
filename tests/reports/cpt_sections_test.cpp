// "CPT Data Records", the LCPC categories and "Pile Section Input", against golden files and in
// the lines whose form or choice is easy to get wrong.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "layer_section_fixture.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "reports_text/report_sections.h"

namespace reports_text {
namespace {

std::string cpt_and_sections(const model::ProjectModel& project) {
  ReportLines out;
  write_cpt_and_sections(out, project, report_labels(project.ANALYSISOPTIONS.UNITFLAG));
  return out.take();
}

// The file's records, CR LF removed.
std::vector<std::string> records(const std::string& bytes) { return reports_test::golden_records(bytes); }

// The records with trailing blanks cut, for reading lines by their text.
std::vector<std::string> texts(const std::string& bytes) {
  std::vector<std::string> out = records(bytes);
  for (std::string& s : out) s.erase(s.find_last_not_of(' ') + 1);
  return out;
}

TEST(CptSections, Goldens) {
  EXPECT_TRUE(reports_test::matches_golden(cpt_and_sections(*reports_test::driven_project()), "cpt_sections_driven_si.txt"));
  EXPECT_TRUE(reports_test::matches_golden(cpt_and_sections(*reports_test::driven_project_english()), "cpt_sections_driven_english.txt"));
  EXPECT_TRUE(reports_test::matches_golden(cpt_and_sections(*reports_test::bored_project()), "cpt_sections_bored.txt"));
}

TEST(CptSections, EmptyLinesTheirFormsAndThePathsLongLine) {
  const auto project = reports_test::driven_project();
  const std::vector<std::string> lines = records(cpt_and_sections(*project));
  const std::string plain(128, ' '), indented(133, ' ');
  int plain_count = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == plain) {
      ++plain_count;
      ASSERT_GT(i, 0u);
      // Only the lines after a record's or a section's number are plain.
      EXPECT_TRUE(lines[i - 1].starts_with("     CPT Data Record No: ") ||
                  lines[i - 1].starts_with("     Pile Section No: "))
          << lines[i - 1];
    }
  }
  EXPECT_EQ(plain_count, 2 + 8);
  EXPECT_EQ(lines[3], indented);  // under the heading
  const std::string path = "     - CPT File Path: /site/cpt/CPT-01 north.cpt";
  EXPECT_EQ(lines[7], path + std::string(5 + 256 - path.size(), ' '));
}

TEST(CptSections, RecordsWithAndWithoutPoints) {
  const auto project = reports_test::driven_project();
  const std::vector<std::string> t = texts(cpt_and_sections(*project));
  const std::vector<std::string> first = {"     CPT Data Record No: 1", "", "     - CPT File Name: CPT-01 north",
                                          "     - CPT File Path: /site/cpt/CPT-01 north.cpt",
                                          "     Depth        Qc           fs           fu           Qt",
                                          "     (m)          (MPa)        (kPa)        (kPa)        (MPa)",
                                          "     0.02         1.87         15.10        3.70         1.87"};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), t.begin() + 4)) << t[10];
  // The empty record: its head, the column and unit lines, then the closing empty line.
  const std::vector<std::string> second = {"     CPT Data Record No: 2", "", "     - CPT File Name: CPT-02 empty",
                                           "     - CPT File Path: /site/cpt/CPT-02 empty.cpt",
                                           "     Depth        Qc           fs           fu           Qt",
                                           "     (m)          (MPa)        (kPa)        (kPa)        (MPa)", ""};
  EXPECT_TRUE(std::equal(second.begin(), second.end(), t.begin() + 4 + 6 + 5 + 1));
  // Names keep their leading blanks.
  project->CPTSTORE.CPTNAME[1] = "  indented";
  EXPECT_EQ(texts(cpt_and_sections(*project))[6], "     - CPT File Name:   indented");
}

// qt is interpreted in MPa whatever the project's units: an English project's table shows it in
// tsf, as its unit line says, beside qc in tsf (1.87 MPa of qc is 19.53 tsf; qt, 1.87 MPa and
// 0.2 of 3.7 kPa, is 19.54 tsf), not the record's stored qt (2.01 MPa in the fixture).
TEST(CptSections, AnEnglishProjectsQtStandsInTheUnitItsHeadingNames) {
  const std::vector<std::string> t = texts(cpt_and_sections(*reports_test::driven_project_english()));
  const std::vector<std::string> first = {"     Depth        Qc           fs           fu           Qt",
                                          "     (ft)         (tsf)        (psi)        (psi)        (tsf)",
                                          "     0.07         19.53        2.19         0.54         19.54"};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), t.begin() + 8)) << t[8] << "\n" << t[9] << "\n" << t[10];
}

// The Qt column of record 1's points, as printed.
std::vector<std::string> printed_qt(const model::ProjectModel& project) {
  const std::vector<std::string> t = texts(cpt_and_sections(project));
  const auto head = std::find(t.begin(), t.end(), "     CPT Data Record No: 1");
  std::vector<std::string> out;
  if (head == t.end()) return out;
  for (auto line = head + 6; line != t.end() && !line->empty(); ++line) {
    std::istringstream columns(*line);
    std::string v;
    for (int k = 0; k < 5; ++k) columns >> v;
    out.push_back(v);
  }
  return out;
}

// The file prints the qt the CPT plots' interpretation gives each point of a record, in the
// project's unit, and the stored qt of a record the interpretation refuses.
TEST(CptSections, TheQtPrintedIsTheInterpretationsQt) {
  struct Case {
    const char* what;
    bool english;
    std::function<void(model::CptStore&)> change;
    capacity::CptStatus status;
  };
  const auto zigzag = [](model::CptStore& c) {
    for (int j = 1; j <= 5; ++j) c.CPTQC[1][j] += j % 2 == 1 ? 0.8 : 0.0;
  };
  const Case cases[] = {
      {"SI record", false, [](model::CptStore&) {}, capacity::CptStatus::ok},
      {"English record", true, [](model::CptStore&) {}, capacity::CptStatus::ok},
      {"five-point averaging", false, [&](model::CptStore& c) { zigzag(c), c.CPTAVERAGING[1] = 3; },
       capacity::CptStatus::ok},
      {"three-point averaging, English", true, [&](model::CptStore& c) { zigzag(c), c.CPTAVERAGING[1] = 2; },
       capacity::CptStatus::ok},
      {"a negative qc", false, [](model::CptStore& c) { c.CPTQC[1][3] = -0.5; }, capacity::CptStatus::ok},
      {"u2 under an area ratio below 1", false,
       [](model::CptStore& c) {
         c.CPTAREARATIO[1] = 0.5;
         for (int j = 1; j <= 5; ++j) c.CPTU2[1][j] = 300.0 * j;
       },
       capacity::CptStatus::ok},
      {"refused for pa = 0", false, [](model::CptStore& c) { c.CPTATMPRESSURE[1] = 0.0; },
       capacity::CptStatus::bad_atmospheric_pressure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto project = c.english ? reports_test::driven_project_english() : reports_test::driven_project();
    model::CptStore& cpt = project->CPTSTORE;
    cpt.CPTAREARATIO[1] = 0.8;
    c.change(cpt);
    const std::int32_t units = project->ANALYSISOPTIONS.UNITFLAG;
    const auto work = capacity::make_cpt_work();
    ASSERT_EQ(capacity::interpret_cpt_record(cpt, 1, units, *work), c.status);
    std::vector<std::string> expected;
    for (int j = 1; j <= cpt.CPTPOINTCOUNT[1]; ++j) {
      const double mpa = c.status == capacity::CptStatus::ok ? work->qt[j] : cpt.CPTDERIVED1[1][j];
      const double qt = c.english ? model::convert_unit_value(mpa, model::UnitConstants::mpa_per_tsf, model::kToEnglish)
                                  : mpa;
      expected.push_back(number_text(qt, "(F13.2)"));
    }
    EXPECT_EQ(printed_qt(*project), expected);
  }
}

TEST(CptSections, WithoutCptRecordsThePileSectionsFollowDirectly) {
  auto project = reports_test::driven_project();
  project->CPTSTORE.NUMCPT = 0;
  const std::vector<std::string> t = texts(cpt_and_sections(*project));
  EXPECT_EQ(t[1], "     Pile Section Input");
  EXPECT_EQ(t[3], "");
  EXPECT_EQ(t[4], "     Pile Section No: 1");
}

// The LCPC lines of a project: the CPT section's tail after its heading.
std::vector<std::string> lcpc_lines(const model::ProjectModel& project) {
  const std::vector<std::string> t = texts(cpt_and_sections(project));
  const auto head = std::find(t.begin(), t.end(),
                              "     LCPC CPT Method Input Parameters (Bustamante and Gianeselli, 1982)");
  const auto end = std::find(head, t.end(), "     Pile Section Input");
  return std::vector<std::string>(head + 2, end - 1);  // from the empty line under the heading
}

TEST(CptSections, LcpcCategoriesAreTheSections) {
  auto project = reports_test::bored_project();
  model::ProjectModel& p = *project;
  // What a run left behind is no section's pair.
  p.CURRENTLCPCCATEGORIES.category = 5;
  p.CURRENTLCPCCATEGORIES.group = 5;
  const std::vector<std::string> shared = {"", "     LCPC Pile Category for Skin Friction: IA: Plain Bored Piles",
                                           "     LCPC Pile Category for Bearing Capacity: Group I: Plain Bored Piles",
                                           ""};
  EXPECT_EQ(lcpc_lines(p), shared);
  p.PILESECTIONTABLE.NUMSECTIONS = 1;
  p.PILESECTIONTABLE.LCPCCATEGORY[1] = 10;
  p.PILESECTIONTABLE.LCPCGROUP[1] = 10;
  EXPECT_EQ(lcpc_lines(p), (std::vector<std::string>{
                               "", "     LCPC Pile Category for Skin Friction: IIA: Driven Precast Piles",
                               "     LCPC Pile Category for Bearing Capacity: Group II: Driven Precast Piles", ""}));
  // Pairs that differ: each under its section's number; a code outside the list names nothing.
  p.PILESECTIONTABLE.NUMSECTIONS = 2;
  p.PILESECTIONTABLE.LCPCCATEGORY[2] = 13;
  p.PILESECTIONTABLE.LCPCGROUP[2] = 19;
  EXPECT_EQ(lcpc_lines(p), (std::vector<std::string>{
                               "", "     Pile Section No: 1",
                               "     LCPC Pile Category for Skin Friction: IIA: Driven Precast Piles",
                               "     LCPC Pile Category for Bearing Capacity: Group II: Driven Precast Piles",
                               "     Pile Section No: 2", "     LCPC Pile Category for Skin Friction: IIB: Driven Metal Piles",
                               "     LCPC Pile Category for Bearing Capacity:", ""}));
  // Without sections there is no pair to name.
  p.PILESECTIONTABLE.NUMSECTIONS = 0;
  EXPECT_EQ(lcpc_lines(p), (std::vector<std::string>{"", ""}));
}

TEST(CptSections, SectionLines) {
  const auto project = reports_test::driven_project();
  const std::vector<std::string> t = texts(cpt_and_sections(*project));
  auto block = [&](int s) {
    const auto input = std::find(t.begin(), t.end(), "     Pile Section Input");
    const auto head = std::find(input, t.end(), "     Pile Section No: " + std::to_string(s));
    return std::vector<std::string>(head, std::find(head + 2, t.end(), ""));
  };
  EXPECT_EQ(block(1), (std::vector<std::string>{
                          "     Pile Section No: 1", "", "     - Section Type: Circular Section",
                          "     - Pile Name: Circular 650", "     - Section Diameter (m): 0.6500",
                          "     - Elastic Modulus (kPa): 2.0000E+08",
                          "     - End bearing distance above the pile toe (m): 1.5000",
                          "     - End bearing distance below the pile toe (m): 2.2500"}));
  const std::vector<std::string> open_pipe = block(6);
  EXPECT_EQ(open_pipe[6], "     - Elastic Modulus (kPa): 1.5000E+08");
  EXPECT_EQ(open_pipe[7], "     - Pipe Pile Toe Condition: Open-ended pipe pile");
  // The second moment keeps its digits.
  EXPECT_EQ(block(7)[7], "     - Moment Inertia, I (m^4): 2.5000E-05");
  // A type outside the list: its line alone, no dimensions, the end bearing lines.
  const std::vector<std::string> seventh = block(8);
  ASSERT_EQ(seventh.size(), 6u);
  EXPECT_EQ(seventh[2], "     - Section Type:");
  EXPECT_EQ(seventh[4], "     - End bearing distance above the pile toe (m): 5.0000");
}

TEST(CptSections, PileNameIsWrittenAsStored) {
  auto project = reports_test::driven_project();
  project->PILESECTIONTABLE.SECTIONNAME[1] = "  padded name";
  const std::vector<std::string> lines = records(cpt_and_sections(*project));
  const auto name = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.starts_with("     - Pile Name: "); });
  ASSERT_NE(name, lines.end());
  EXPECT_EQ(name->substr(0, 5 + 13 + 35), "     - Pile Name:   padded name" + std::string(35 - 13, ' '));
}

}  // namespace
}  // namespace reports_text

// The input echo at the head of the text results file: title block, analysis options with the
// design code's factors and loads, and the soil layer table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "reports_text/report_sections.h"

namespace reports_text {
namespace {

// Builds an expected record in the indented form: five blanks, then the text padded to 128
// columns, 133 characters in all. The resize also cuts, so a text over 128 characters loses its
// tail.
std::string indented(const std::string& text) {
  std::string line = "     " + text;
  line.resize(5 + 128, ' ');
  return line;
}

// Splits the written bytes at each CR LF and drops the terminators; two terminated records give
// two lines and no empty third. EXPECT_NE only records a failure and lets the function go on, so
// the break is what ends the loop on an unterminated tail: npos + 2 would wrap to 1 and the same
// bytes would be scanned again without end.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a record without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// find_last_not_of returns npos for an empty or all-blank string, and npos + 1 wraps to 0, so such
// a string is emptied as a whole. Only blanks go; tabs and line ends stay.
std::string trim_right(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Gives each test a freshly filled SI project with driven piles, standard 3 and two layers. A test
// changes the fields it is about, then calls lines() and compares.
class ProjectSections : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = model::make_project_model();
    model::ProjectModel& p = *p_;
    // The blanks on both sides are there to be trimmed: the line must read "Job Number: J-42". A
    // layer name, such as "  Dense sand" below, keeps its leading blanks.
    p.PROJECTTITLE.JOBNUMBER = "  J-42  ";
    p.PROJECTTITLE.ENGINEER = "A. Builder";
    p.PROJECTTITLE.PROJECTDATE = "13/12/2026";
    p.PROJECTTITLE.CLIENT = "";
    p.PROJECTTITLE.TITLE = "Pier 7";
    p.PROJECTTITLE.DESCRIPTION = "Jetty piles";
    p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    p.ANALYSISOPTIONS.UNITFLAG = 1;
    p.ANALYSISOPTIONS.MINPILELENGTH = 10;
    p.ANALYSISOPTIONS.MAXPILELENGTH = 30.5;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 20;
    p.ANALYSISOPTIONS.PILEHEADDEPTH = 1.25;
    p.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR = 0.5;
    p.ANALYSISOPTIONS.ICPROUGHNESS = 1e-5;
    p.ANALYSISOPTIONS.ENDBEARINGLOADING = 1;
    p.PILEHEADLOAD.SETTLEMENTLOAD = 1500;
    p.PILEHEADLOAD.LOADINCREMENTS = 10;
    // Every factor and load differs from the others, so a line that reads the wrong field shows a
    // wrong number: 1.0 to 1.3 are the first set, 1.4 to 1.7 the second, 1.8 the model factor.
    model::DesignFactors& f = p.DESIGNFACTORS;
    f.STANDARD = 3;
    f.SHAFTFACTOR1 = 1.0;
    f.BASEFACTOR1 = 1.1;
    f.TOTALFACTOR1 = 1.2;
    f.TENSIONFACTOR1 = 1.3;
    f.SHAFTFACTOR2 = 1.4;
    f.BASEFACTOR2 = 1.5;
    f.TOTALFACTOR2 = 1.6;
    f.TENSIONFACTOR2 = 1.7;
    f.MODELFACTOR = 1.8;
    f.COMPRESSIONLOAD1 = 100;
    f.TENSIONLOAD1 = 200;
    f.COMPRESSIONLOAD2 = 300;
    f.TENSIONLOAD2 = 400;
    model::MaterialSet& driven = p.MATERIALSET[model::kDrivenSet];
    driven.NUMMATERIALS = 2;
    driven.MATERIALNAME[1] = "Soft clay";
    driven.MATERIALNAME[2] = "  Dense sand";
    p.MATERIALSET[model::kBoredSet].NUMMATERIALS = 1;
    p.MATERIALSET[model::kBoredSet].MATERIALNAME[1] = "Bored set's clay";
    model::SoilLayerTable& layers = p.SOILLAYERTABLE;
    layers.NUMLAYERS = 2;
    layers.LAYERMATERIAL[1] = 1;
    layers.LAYERTOP[1] = 0;
    // The thickness column is top minus bottom: 0 - (-4.5) = 4.500 here and -4.5 - (-20) = 15.500
    // for the second layer.
    layers.LAYERBOTTOM[1] = -4.5;
    layers.LAYERTHICKNESS[1] = 99;  // stale: written by the profile drawing, never saved
    layers.LAYERMATERIAL[2] = 2;
    layers.LAYERTOP[2] = -4.5;
    layers.LAYERBOTTOM[2] = -20;
  }

  // Labels are picked from the unit flag at the moment of the call, so a test must set the flag
  // first. The writer is new on each call, so output doesn't pile up in a loop.
  std::vector<std::string> lines() {
    ReportLines out;
    write_project_sections(out, *p_, report_labels(p_->ANALYSISOPTIONS.UNITFLAG));
    return lines_of(out.bytes());
  }

  std::unique_ptr<model::ProjectModel> p_;
};

TEST_F(ProjectSections, AnSiProjectLineByLine) {
  const std::string stars = indented(std::string(94, '*'));
  // Separator lines use the plain form, 128 blanks with no indent, so they are five characters
  // shorter than indented("").
  const std::string empty_plain(128, ' ');
  // The description has a wider record of its own, 512 columns after the indent, so indented()
  // can't build it.
  std::string description = "     Description: Jetty piles";
  description.resize(5 + 512, ' ');
  // Places the cells at columns 0, 10, 30, 50 and 70 of the text; indented() then shifts them by
  // five. Each resize pads up to the next column's start, and would cut a cell that ran past it.
  const auto row = [](const char* no, const char* thickness, const char* top, const char* bottom,
                      const char* name) {
    std::string text = no;
    text.resize(10, ' ');
    text += thickness;
    text.resize(30, ' ');
    text += top;
    text.resize(50, ' ');
    text += bottom;
    text.resize(70, ' ');
    text += name;
    return indented(text);
  };
  const std::vector<std::string> expected = {
      stars,
      indented("Project Title Information"),
      stars,
      empty_plain,
      indented("Job Number: J-42"),
      indented("Designed by: A. Builder"),
      indented("Date: 13/12/2026"),
      indented("Client: "),
      indented("Project Name: Pier 7"),
      description,
      empty_plain,
      stars,
      indented("Analysis Options"),
      stars,
      empty_plain,
      indented("Pile Type: Driven Pile"),
      indented("Minimum Pile Length, Lmin (m): 10.000"),
      indented("Maximum Pile Length, Lmax (m): 30.500"),
      indented("Pile length increment number: 20"),
      indented("Axial Loading for Settlement Calculation (kN): 1500.000"),
      indented("Load increment number: 10"),
      indented("Pile head depth below the ground surface (m): 1.250"),
      indented("Reduction factor for internal shaft resistance of steel pipe pile: 0.500"),
      indented("Pile Capacity Design Code: Eurocode 7 - UK (DA1)"),
      indented("- DA-1 C-1 Partial Factor for Shaft Resistance: 1.000"),
      indented("- DA-1 C-1 Partial Factor for End Bearing Resistance: 1.100"),
      indented("- DA-1 C-1 Partial Factor for Total Resistance: 1.200"),
      indented("- DA-1 C-1 Partial Factor for Tensile Resistance: 1.300"),
      indented("- DA-1 C-2 Partial Factor for Shaft Resistance: 1.400"),
      indented("- DA-1 C-2 Partial Factor for End Bearing Resistance: 1.500"),
      indented("- DA-1 C-2 Partial Factor for Total Resistance: 1.600"),
      indented("- DA-1 C-2 Partial Factor for Tensile Resistance: 1.700"),
      indented("- DA-1 C-1 Factored Load - Compression (kN): 100.000"),
      indented("- DA-1 C-1 Factored Load - Tension (kN): 200.000"),
      indented("- DA-1 C-2 Factored Load - Compression (kN): 300.000"),
      indented("- DA-1 C-2 Factored Load - Tension (kN): 400.000"),
      indented("- Model Factor: 1.800"),
      indented("ICP Sand Method - Pile surface roughness (m): 1.00000E-05"),
      indented("Loading Condition for ICP Clay Method: Undrained loading for end bearing resistance"),
      empty_plain,
      stars,
      indented("Soil Layer Thickness Input"),
      stars,
      empty_plain,
      row("No", "Thickness (m)", "Top (m)", "Bottom (m)", "Layer Name"),
      row("1", "4.500", "0.000", "-4.500", "Soft clay"),
      row("2", "15.500", "-4.500", "-20.000", "  Dense sand"),
      empty_plain,
  };
  EXPECT_EQ(lines(), expected);
}

// Outside SI only the unit parts of the labels change; the values are the stored ones.
TEST_F(ProjectSections, EnglishUnitsChangeOnlyTheLabels) {
  p_->ANALYSISOPTIONS.UNITFLAG = 7;  // anything but 1 is English
  p_->ANALYSISOPTIONS.ENDBEARINGLOADING = 2;
  // Joining the trimmed lines with a newline lets each searched text end in a newline too and so
  // match up to the end of its line; the indent in front stays unchecked.
  std::string all;
  for (const std::string& line : lines()) all += trim_right(line) + "\n";
  for (const char* text :
       {"Minimum Pile Length, Lmin (ft): 10.000\n", "Maximum Pile Length, Lmax (ft): 30.500\n",
        "Axial Loading for Settlement Calculation (kip): 1500.000\n",
        "Pile head depth below the ground surface (ft): 1.250\n",
        "- DA-1 C-1 Factored Load - Compression (kip): 100.000\n",
        "- DA-1 C-2 Factored Load - Tension (kip): 400.000\n",
        "ICP Sand Method - Pile surface roughness (ft): 1.00000E-05\n",
        "Loading Condition for ICP Clay Method: Drained loading for end bearing resistance\n",
        "Thickness (ft)      Top (ft)            Bottom (ft)         Layer Name\n"}) {
    EXPECT_NE(all.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(all.find("(m)"), std::string::npos);
  EXPECT_EQ(all.find("(kN)"), std::string::npos);
}

// Between the design code line and the ICP line: each standard's factor and load lines, in
// order; a code below 1 is working load design's, as the tables are drawn; a code above the
// list names nothing and writes none.
TEST_F(ProjectSections, EachStandardWritesItsOwnFactorLines) {
  struct Case {
    int standard;
    const char* name;
    std::vector<std::string> lines;
  };
  // The values show which fields a standard uses: 1.200, the total factor, is absent for standard
  // 2, and standard 5 takes only the shaft and tension factors, 1.000 and 1.300. None of these
  // cases expects a value of the second set.
  const std::vector<Case> cases = {
      {1, "Working Load Design Approach",
       {"- Partial Safety Factor for Shaft Resistance Fs: 1.000",
        "- Partial Safety Factor for End Bearing Resistance Fb: 1.100",
        "- Partial Safety Factor for Total Resistance Ft: 1.200",
        "- Partial Safety Factor for Tensile Resistance Fst: 1.300",
        "- Working Load - Compression (kN): 100.000", "- Working Load - Tension (kN): 200.000"}},
      {2, "AASHTO",
       {"- Resistance Factor for Shaft Resistance Phi-s: 1.000",
        "- Resistance Factor for End Bearing Resistance Phi-b: 1.100",
        "- Resistance Factor for Uplift Phi-ug: 1.300", "- Factored Load - Compression (kN): 100.000",
        "- Factored Load - Tension (kN): 200.000"}},
      {5, "Australian Standard AS 2159 - 2009",
       {"- Geotechnical Reduction Factor for Compression Phi-gc: 1.000",
        "- Geotechnical Reduction Factor for Tension Phi-gt: 1.300",
        "- Factored Load - Compression (kN): 100.000", "- Factored Load - Tension (kN): 200.000"}},
      {8, "", {}},
  };
  const std::vector<std::string> single_set = {
      "- Partial Factor for Shaft Resistance: 1.000", "- Partial Factor for End Bearing Resistance: 1.100",
      "- Partial Factor for Total Resistance: 1.200", "- Partial Factor for Tensile Resistance: 1.300",
      "- Factored Load - Compression (kN): 100.000", "- Factored Load - Tension (kN): 200.000",
      "- Model Factor: 1.800"};
  std::vector<Case> all = cases;
  // cases[0] must stay the working load case, since codes below 1 borrow its name and lines.
  for (const int below : {0, -3}) all.push_back({below, cases[0].name, cases[0].lines});
  all.push_back({4, "Eurocode 7 - (Others)", single_set});
  all.push_back({6, "Eurocode 7 - Singapore National Annex", single_set});
  all.push_back({7, "Eurocode 7 - Malaysia National Annex", single_set});
  for (const Case& c : all) {
    p_->DESIGNFACTORS.STANDARD = c.standard;
    std::vector<std::string> got;
    // The order of the three checks in the loop matters: the ICP line ends it before it can be
    // collected, and the flag is raised after the collecting step, so the design code line is left
    // out too.
    bool inside = false;
    for (const std::string& line : lines()) {
      const std::string text = trim_right(line.substr(5));
      if (text.rfind("ICP Sand Method", 0) == 0) break;
      if (inside) got.push_back(text);
      if (text.rfind("Pile Capacity Design Code:", 0) == 0) {
        // Both sides are trimmed because standard 8 has an empty name, which leaves a blank after
        // the colon.
        EXPECT_EQ(text, trim_right(std::string("Pile Capacity Design Code: ") + c.name)) << c.standard;
        inside = true;
      }
    }
    EXPECT_EQ(got, c.lines) << "standard " << c.standard;
  }
}

// Counts beyond "(I3)" are ten asterisks; a bored pile takes its names from the bored set; a
// name is cut to its column; a material index outside the set leaves the name blank.
TEST_F(ProjectSections, OverflowsBoredNamesAndBadIndexes) {
  p_->ANALYSISOPTIONS.NUMPILELENGTHS = 1000;
  p_->PILEHEADLOAD.LOADINCREMENTS = -100;
  p_->ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  model::MaterialSet& bored = p_->MATERIALSET[model::kBoredSet];
  bored.NUMMATERIALS = 2;
  // 47 characters, two more than the name column keeps, with a distinct tail so that the exact
  // place of the cut can be read.
  bored.MATERIALNAME[2] = std::string(44, 'n') + "XYZ";
  p_->SOILLAYERTABLE.LAYERMATERIAL[1] = 2;
  p_->SOILLAYERTABLE.LAYERMATERIAL[2] = 3;  // beyond the set's two materials
  const std::vector<std::string> got = lines();
  std::string all;
  for (const std::string& line : got) all += trim_right(line) + "\n";
  EXPECT_NE(all.find("Pile Type: Bored Pile\n"), std::string::npos);
  EXPECT_NE(all.find("Pile length increment number: **********\n"), std::string::npos);
  EXPECT_NE(all.find("Load increment number: **********\n"), std::string::npos);
  // The last record is the closing blank line, so the two layers are the third and second from the
  // end.
  const std::string& first = got[got.size() - 3];
  const std::string& second = got[got.size() - 2];
  // The name starts 70 columns after the indent and 45 characters of it remain, the 44 n and the
  // X; they end at column 115, and 13 blanks fill the record to 128.
  EXPECT_EQ(first.substr(5 + 70), std::string(44, 'n') + "X" + std::string(128 - 115, ' '));
  EXPECT_EQ(trim_right(second), trim_right(indented("2         15.500              -4.500              -20.000")));
}

TEST_F(ProjectSections, NoLayersLeaveTheHeaderAlone) {
  // A negative count acts as zero: the table ends after its header and the closing blank line.
  for (int count : {0, -3}) {
    p_->SOILLAYERTABLE.NUMLAYERS = count;
    const std::vector<std::string> got = lines();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(trim_right(got[got.size() - 2]).substr(5, 2), "No");
    EXPECT_EQ(got.back(), std::string(128, ' '));
  }
}

// Only the first 496 characters are used, taken before their blanks go: leading blanks do not
// let text beyond them in.
TEST_F(ProjectSections, TheDescriptionIsTakenBeforeItIsTrimmed) {
  // 10 blanks and 486 letters make exactly the 496 characters taken. Trimming first would free ten
  // places and let all of "BEYOND" in.
  std::string text = std::string(10, ' ') + std::string(486, 'd') + "BEYOND";
  p_->PROJECTTITLE.DESCRIPTION = text;
  std::string expected = "     Description: " + std::string(486, 'd');
  expected.resize(5 + 512, ' ');
  const std::vector<std::string> got = lines();
  // Index 9 follows four heading lines, 0 to 3, and the job, engineer, date, client and project
  // name lines, 4 to 8.
  EXPECT_EQ(got[9], expected);
}

}  // namespace
}  // namespace reports_text

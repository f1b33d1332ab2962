// The lateral input listing against golden dumps of its text and its formatted spans, for
// projects that cover the pile blocks, every soil model, the loads and counts past the tables;
// the input listing's viewer window.
// FUNDARA_REGENERATE_GOLDEN=1 writes the dumps anew (review them before committing).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "editor/text_routines.h"
#include "editor/window.h"
#include "input/input_listing_viewer.h"
#include "input/lateral_listing.h"
#include "model/project_model.h"
#include "older_project_fixture.h"
#include "platform/rich_text.h"
#include "platform/window_system.h"
#include "views_window.h"
#include "windows/child_windows.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace {

std::string golden_path(const std::string& name) {
  return std::string(FUNDARA_FIXTURES_DIR) + "/lateral_listing/" + name;
}

// Each run of the control: start, end, bold, colour, background, underline, one a line.
std::string spans_dump(platform::Handle control) {
  std::ostringstream out;
  // Offsets run through the whole control from 0 and do not restart at a paragraph: runs of 5 and
  // 3 characters print 0 5 and 5 8, and the next paragraph begins at 9.
  int at = 0;
  for (const platform::RichTextParagraph& p : platform::rich_text_paragraphs(control)) {
    for (const platform::RichTextRun& r : p.runs) {
      const int end = at + static_cast<int>(r.text.size());
      const platform::RichTextFormat& f = r.format;
      out << at << ' ' << end << " b" << (f.bold ? 1 : 0) << " c" << f.colour << " k" << f.back << " u"
          << (f.underline ? 1 : 0) << '\n';
      at = end;
    }
    // Counting the end as one position makes an empty paragraph show in the dump: it prints no
    // line, yet moves the later offsets by one.
    ++at;  // the paragraph's end
  }
  return out.str();
}

// Each golden test fills a project and hands it to check under a name of its own. The characters
// go to name.txt and the formatting to name.spans, so a change of colour alone fails only the
// second.
class LateralListing : public views_test::ViewsWindowTest {
 protected:
  void check(const model::ProjectModel& project, const std::string& name) {
    input::INPUTFILEEDITOR(project);
    editor::EditorWindowRecord* r = editor::current_editor();
    ASSERT_NE(r, nullptr);
    const std::string text = editor::editor_program_text();
    const std::string spans = spans_dump(r->richEdit);
    // An ASSERT inside a lambda returns from the lambda alone, so a missing .txt file still lets
    // the .spans file be compared and the window be closed.
    const auto compare = [&](const std::string& file, const std::string& got) {
      // Setting the variable to anything, even 0, writes the file and returns before the
      // comparison, so such a run cannot report a difference.
      if (std::getenv("FUNDARA_REGENERATE_GOLDEN") != nullptr) {
        // Binary mode on both sides keeps the line ends byte for byte; in text mode Windows would
        // turn a line feed into two bytes on writing.
        std::ofstream(golden_path(file), std::ios::binary) << got;
        return;
      }
      std::ifstream in(golden_path(file), std::ios::binary);
      ASSERT_TRUE(in) << file;
      std::stringstream want;
      want << in.rdbuf();
      EXPECT_EQ(got, want.str()) << file;
    };
    compare(name + ".txt", text);
    compare(name + ".spans", spans);
    windows::WindowCloseChild(r->windowNumber);
  }
  // Title, engineer and date are constants, so the dumps do not change from day to day; only the
  // description differs between the golden tests.
  static void title(model::ProjectModel& p, const char* description) {
    p.PROJECTTITLE.TITLE.assign("Quay wall\rpile");
    p.PROJECTTITLE.JOBNUMBER.assign("");
    p.PROJECTTITLE.ENGINEER.assign("A. Engineer");
    p.PROJECTTITLE.PROJECTDATE.assign("14/12/2026");
    p.PROJECTTITLE.DESCRIPTION.assign(description);
  }
};

TEST_F(LateralListing, PileBlocksAndLoads) {
  auto p = model::make_project_model();
  title(*p, "First line\nsecond line\r\nthird line");
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  p->ANALYSISOPTIONS.UNITFLAG = 2;
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 20;
  p->LATERALPILEINPUT.TOLERANCE = 0.001;
  p->LATERALPILEINPUT.ITERATIONS = 100;
  p->PILEINFO.CURRENTSECTIONTYPE = 4;
  for (int k = 1; k <= 4; ++k) p->PILEINFO.CURRENTDIMS[k] = 0.1 * k;
  p->PILEINFO.CURRENTMODULUS = 35000000;
  p->LATERALLOADINPUT.SEGMENTCOUNT = 12;  // past the table of ten
  for (int k = 1; k <= 10; ++k) p->LATERALLOADINPUT.SEGMENTLENGTH[k] = k;
  p->LATERALLOADINPUT.BENDINGOPTION = 1;
  p->LATERALLOADINPUT.HEADCONNECTION = 2;
  p->LATERALLOADINPUT.ROTATIONALSPRING = 1500;
  p->SOILLAYERTABLE.NUMLAYERS = 0;
  p->LATERALLOADINPUT.CYCLICOPTION = 0;
  p->LATERALLOADINPUT.CYCLECOUNT = 12345;  // too wide for its field
  p->LATERALLOADINPUT.LATERALNODALLOAD[1] = 100;
  p->LATERALLOADINPUT.LATERALNODALLOAD[2] = -50;
  p->LATERALLOADINPUT.VERTICALNODALLOAD[1] = 800;
  p->LATERALLOADINPUT.DISTRIBUTEDOPTION = 0;
  p->LATERALLOADINPUT.LOADROWCOUNT = 3;
  p->LATERALLOADINPUT.LOADROWNODE[1] = 1;
  p->LATERALLOADINPUT.LOADROWNODE[2] = 51;
  p->LATERALLOADINPUT.LOADROWNODE[3] = 102;  // refused by the dialog: number line only
  // Shear and moment are indexed by node, not by load row: row 2 names node 51, so its loads sit
  // at index 51. Rows 1 and 3 name nodes for which this test sets no loads.
  p->LATERALLOADINPUT.NODESHEAR[51] = 12.5;
  p->LATERALLOADINPUT.NODEMOMENT[51] = 3;
  p->LATERALLOADINPUT.GROUPOPTION = 0;
  check(*p, "pile_and_loads");
}

// The distributed-load table full: fifty load rows, numbered in one digit and then two, each
// with its node's depth and loads.
TEST_F(LateralListing, FiftyLoadRows) {
  auto p = model::make_project_model();
  title(*p, "Fifty load rows");
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 100;
  p->ANALYSISOPTIONS.UNITFLAG = 1;
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 25;
  p->PILEINFO.CURRENTSECTIONTYPE = 1;
  p->PILEINFO.CURRENTDIMS[1] = 0.6;
  p->PILEINFO.CURRENTMODULUS = 30000000;
  p->SOILLAYERTABLE.NUMLAYERS = 0;
  p->LATERALLOADINPUT.CYCLICOPTION = 1;
  p->LATERALLOADINPUT.LATERALNODALLOAD[1] = 250;
  p->LATERALLOADINPUT.VERTICALNODALLOAD[1] = 1200;
  p->LATERALLOADINPUT.DISTRIBUTEDOPTION = 0;
  p->LATERALLOADINPUT.LOADROWCOUNT = model::kLateralLoadRows;
  for (int k = 1; k <= model::kLateralLoadRows; ++k) {
    // Doubling keeps row and node apart, so a listing that read the loads by row would differ from
    // the dump: row 9 has node 18 with shear 13.5 and moment -2.25, row 10 has node 20 with 15 and
    // -2.5.
    const int node = 2 * k;
    p->LATERALLOADINPUT.LOADROWNODE[k] = node;
    p->LATERALLOADINPUT.NODESHEAR[node] = 1.5 * k;
    p->LATERALLOADINPUT.NODEMOMENT[node] = -0.25 * k;
  }
  p->LATERALLOADINPUT.GROUPOPTION = 1;
  check(*p, "fifty_load_rows");
}

TEST_F(LateralListing, EveryModelOverFiftyLayers) {
  auto p = model::make_project_model();
  // A description longer than the viewer is wide: the lines after it still come in order.
  title(*p, "A description that runs on past the width of the viewer window, so that the viewer wraps it onto a "
            "second and a third line of the window while the listing still counts it as one line of its own.");
  p->ANALYSISOPTIONS.UNITFLAG = 1;
  p->ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  p->PILEINFO.CURRENTSECTIONTYPE = 6;
  // The three properties agree with a square of side 0.3: perimeter 4 x 0.3 = 1.2, area 0.09,
  // second moment 0.3^4 / 12 = 0.000675.
  p->PILEINFO.PERIMETER = 1.2;
  p->PILEINFO.AREA = 0.09;
  p->PILEINFO.SECONDMOMENT = 0.000675;
  p->LATERALLOADINPUT.HEADCONNECTION = 5;
  p->LATERALLOADINPUT.CYCLICOPTION = 1;
  p->LATERALLOADINPUT.DISTRIBUTEDOPTION = 1;
  p->LATERALLOADINPUT.GROUPOPTION = 0;
  p->SOILLAYERTABLE.NUMLAYERS = 60;  // past the table of fifty
  // Besides whole codes the list has fractions, a negative, a NaN and 3e12, which is beyond a
  // 32-bit integer. Converting the last two straight to such an integer would be undefined in C++.
  const double codes[] = {11, 12, 21, 22, 23, 24, 25, 31, 32, 33, 41, 42, 43, 51, 52, 21.9, 20.5, -11.5,
                          std::numeric_limits<double>::quiet_NaN(), 3e12};
  for (int i = 1; i <= model::kMaxLayers; ++i) {
    p->SOILLAYERPROPS.OLDNAME[i].assign(i % 7 == 0 ? "   Leading\nblank" : "Layer \xe9");
    p->SOILLAYERPROPS.BELOWWATERTABLE[i] = i % 3;
    p->SOILLAYERPROPS.OLDSOILTYPE[i] = i % 6;
    p->SOILLAYERTABLE.LAYERTHICKNESS[i] = i == 5 ? 123456.0 : 1.5;
    for (int k = 1; k <= 8; ++k) p->SOILLAYERPROPS.OLDPARAMS[i][k] = 0.5 * k;
    // This overwrites the 3.0 that the loop above put in slot 6, so it has to follow it. The
    // twenty codes repeat while the soil type runs in sixes: code 11 appears with types 1, 3 and 5
    // at layers 1, 21 and 41.
    p->SOILLAYERPROPS.OLDPARAMS[i][6] = codes[(i - 1) % 20];
    p->LATERALLOADINPUT.PMULTIPLIER[i] = 0.8;
  }
  check(*p, "fifty_layers");
}

// The input listing written into the folder it is given and opened in one viewer window.
TEST_F(LateralListing, TheInputListingOpensOneViewerWindowWithTheFile) {
  const auto project = older_fixture::single_pile();
  const std::string folder = at("home/state");
  std::filesystem::create_directories(folder);
  const model::ListingOutcome outcome = input::OPENINPUTTEXTFILE(*project, folder);
  ASSERT_TRUE(outcome.ok) << outcome.reason;
  EXPECT_EQ(std::filesystem::path(outcome.path).parent_path(), std::filesystem::path(folder));
  editor::EditorWindowRecord* record = editor::current_editor();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->fileName, outcome.path);
  // The number is read while the listing's window is current; the title check and the close both
  // depend on it.
  const int window = windows::current_window().number;
  EXPECT_EQ(platform::title(windows::window_slot(window).frame), std::string(input::kListingTitle));
  windows::WindowCloseChild(window);
}

}  // namespace

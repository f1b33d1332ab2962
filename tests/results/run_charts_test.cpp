// The capacity charts of projects after a real analysis run, in SI and English units: the
// curves are the result store's values, drawing leaves the project untouched, and the
// printer-page twins print on a recording printer and to PDF.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysed_project.h"
#include "analysis_run_driver.h"
#include "command_output.h"
#include "hardcopy/documents.h"
#include "hardcopy/settings.h"
#include "model_digest.h"
#include "platform/testing_printers.h"
#include "results_fixture.h"
#include "results_values/capacity_values.h"
#include "run_test_support.h"

namespace results_test {
namespace {

// The curves the page loader charts: one per section, from the chart data routine.
Curves store_curves(const model::ProjectModel& p, int item) {
  // A pile cut into n lengths has n + 1 nodes, counting the one at depth 0, so each curve gets n +
  // 1 points.
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  // The zero coordinates are placeholders that the loop overwrites. What stays from
  // straight_curves is the layout and the line styles, with a different colour for each section.
  Curves c = straight_curves(p.PILESECTIONTABLE.NUMSECTIONS, n + 1, 0.0f, 0.0f, 0.0f);
  for (int s = 1; s <= c.ncurves; ++s) {
    // Sections count from 1 and the arrays from 0. With n = 100 a curve has 101 points, so section
    // 2 fills elements 101 to 201.
    const std::size_t at = static_cast<std::size_t>(s - 1) * static_cast<std::size_t>(c.npts);
    results_values::CALCULATEFUNDARAPLOTDATA(p, std::span<float>(c.x).subspan(at, c.npts),
                                             std::span<float>(c.y).subspan(at, c.npts), n, s, item,
                                             results_values::plugged_flag(p.PILESECTIONTABLE, s));
    c.names[static_cast<std::size_t>(s - 1)] = results::CurveName::from(p.PILESECTIONTABLE.SECTIONNAME[s].trimmed());
  }
  return c;
}

class RunCharts : public AnalysedRuns<Charts> {};

// Unit shaft resistance and effective vertical stress are the stored values in single
// precision, point for point, and the chart draws its polyline through exactly those points.
TEST_F(RunCharts, CurvePointsAreTheStoredValues) {
  for (model::ProjectModel* p : {si_, english_}) {
    const bool si = p->ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    SCOPED_TRACE(si ? "SI" : "English");
    // Item numbers and titles depend on the standard, so the items below hold only while the
    // analysed projects use this one.
    ASSERT_EQ(p->DESIGNFACTORS.STANDARD, 5);
    const model::AxialCapacityResults& r = p->AXIALCAPACITYRESULTS;
    const struct {
      int item;
      // Points into the project's own results, indexed by section and node, both from 1.
      const model::NodeValues* stored;
      std::string title;
    } items[] = {{1, &r.unit_shaft, si ? "ULS fs (kPa)" : "ULS fs (psf)"},
                 {11, &r.effective_stress, si ? "SigmaV' (kPa)" : "SigmaV' (psf)"}};
    for (const auto& item : items) {
      SCOPED_TRACE("item " + std::to_string(item.item));
      const Curves c = store_curves(*p, item.item);
      ASSERT_EQ(c.ncurves, 2);
      // Clears the texts and the recorded drawing calls of the previous item, so that the titles
      // and polylines found below come from this chart alone.
      forget_texts();
      results::PLOTFUNDARADATA(*p, c.x, c.y, c.npts, c.ncurves, item.item, 1, c.styles());
      EXPECT_NE(drawn(item.title), nullptr);
      EXPECT_NE(drawn(si ? "Depth below Pile Top (m)" : "Depth below Pile Top (ft)"), nullptr);
      std::vector<const graphics_test::Recorded*> lines = rec().all(Device::screen, graphics::op::polyline);
      for (int s = 1; s <= 2; ++s) {
        bool any_value = false;
        std::vector<const graphics_test::Recorded*> curve;
        for (const auto* l : lines) {
          // Colour is what ties a polyline to its section: red is 40 for section 1 and 80 for
          // section 2. Changing the colours in straight_curves so that two sections share one
          // would break this match.
          if (l->currentColour.rgb == c.colours[static_cast<std::size_t>(s - 1)]) curve.push_back(l);
        }
        // Exactly one polyline per section: a curve drawn twice or split into pieces fails here,
        // before its points are compared.
        ASSERT_EQ(curve.size(), 1u) << "section " << s;
        ASSERT_EQ(curve[0]->xs.size(), static_cast<std::size_t>(c.npts));
        for (int j = 0; j < c.npts; ++j) {
          const std::size_t at = static_cast<std::size_t>((s - 1) * c.npts + j);
          // Rounding the stored value to float in the same way as the curve allows an exact
          // comparison. For section 2, j = 3 and 101 points, element 104 is compared with the
          // stored entry [2][4].
          const float expected = static_cast<float>((*item.stored)[s][j + 1]);
          EXPECT_EQ(c.x[at], expected) << "section " << s << " node " << j + 1;
          any_value = any_value || expected != 0.0f;
          // chart_point uses the scales of the chart drawn last, so no other chart may be drawn
          // between the plot call and this check.
          const auto [dx, dy] = chart_point(expected, c.y[at]);
          EXPECT_NEAR(curve[0]->xs[static_cast<std::size_t>(j)], dx, 1e-3f);
          EXPECT_NEAR(curve[0]->ys[static_cast<std::size_t>(j)], dy, 1e-3f);
        }
        // Without this, a run that left only zeros in the store would match a curve of zeros and
        // pass.
        EXPECT_TRUE(any_value) << "section " << s;
      }
    }
  }
}

// Every chart routine reads the project and writes none of it: not the length being edited,
// not the display state.
TEST_F(RunCharts, DrawingLeavesTheProjectByteForByte) {
  for (model::ProjectModel* p : {si_, english_}) {
    // The 7.0 keeps the two lengths different, so a routine that copied one over the other would
    // change the digest.
    p->ANALYSISOPTIONS.MAXPILELENGTH = p->ANALYSISOPTIONS.ANALYSISMAXLENGTH + 7.0;  // a length being typed in
    p->DESIGNFACTORS.COMPRESSIONLOAD1 = 800.0;
    p->DESIGNFACTORS.TENSIONLOAD1 = 200.0;
    // Taken after the edits above, so only the drawing calls can account for a difference.
    const std::uint64_t before = fundara_test::model_digest(*p);
    for (const int item : {3, 8, 10}) {
      const Curves c = store_curves(*p, item);
      for (int s = 1; s <= 3; ++s) results::PLOTFUNDARADATA(*p, c.x, c.y, c.npts, c.ncurves, item, s, c.styles());
      results::PLOTFUNDARADATAHARDCOPY(*p, c.x, c.y, c.npts, item, 1, 0, 0, 1, 1);
      results::PLOTFUNDARADATAPIPESECTION(*p, c.x, c.y, c.npts, c.ncurves, item, 1, c.styles());
      results::PLOTFUNDARADATAPIPESECTIONHARDCOPY(*p, c.x, c.y, c.npts, item, 2, 0, 0, 1, 2);
    }
    EXPECT_EQ(fundara_test::model_digest(*p), before);
  }
}

// The three twins of a printed page: one chart per third, each naming its section.
void print_twins(const model::ProjectModel& p, const std::string& file) {
  // Order matters here: device and settings first, then the IGrHardcopy call that starts the
  // output, then the charts, and the closing "S" last.
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 36, 35, 37}) hardcopy::IGrHardcopySet(n, 30);
  if (file.empty()) {
    hardcopy::IGrHardcopy(std::nullopt, "Fundara Design Results");
  } else {
    // Into the file, with the title as its header and page numbers below.
    hardcopy::IGrHardcopySet(41, 1);
    hardcopy::IGrHardcopySet(42, 3);
    hardcopy::IGrHardcopySet(43, 1);
    hardcopy::IGrHardcopy(file, "Fundara Design Results");
  }
  const Curves qs = store_curves(p, 3);
  const Curves qa = store_curves(p, 8);
  // A twin draws a single curve, so it is given one section's slice: the first npts values are
  // section 1.
  results::PLOTFUNDARADATAHARDCOPY(p, std::span<const float>(qs.x).first(qs.npts),
                                   std::span<const float>(qs.y).first(qs.npts), qs.npts, 3, 1, 0,
                                   graphics::RgbValue(0, 0, 200), 1, 1);
  results::PLOTFUNDARADATAHARDCOPY(p, std::span<const float>(qa.x).first(qa.npts),
                                   std::span<const float>(qa.y).first(qa.npts), qa.npts, 8, 2, 0,
                                   graphics::RgbValue(200, 0, 0), 1, 1);
  // The slice from npts onward is section 2, the last one. Its values were loaded as item 3, but
  // the pipe routine is passed 2, because its numbering leaves out the unit end bearing; the chart
  // is then labelled "Qs Plugged".
  results::PLOTFUNDARADATAPIPESECTIONHARDCOPY(p, std::span<const float>(qs.x).subspan(qs.npts),
                                              std::span<const float>(qs.y).subspan(qs.npts), qs.npts, 2, 3, 0,
                                              graphics::RgbValue(0, 120, 0), 1, 2);
  hardcopy::IGrHardcopy("S");
  graphics::IGrStateReset("PS");
}

TEST_F(RunCharts, TwinsPrintOnTheRecordingPrinter) {
  // Set before printing, since the load appears on the page as the text "Design Compression (kN) -
  // 800.00".
  si_->DESIGNFACTORS.COMPRESSIONLOAD1 = 800.0;
  log().clear();
  print_twins(*si_, "");
  std::vector<std::string> texts;
  // Keeps what follows the first '|' of a log entry. An entry without one is kept whole, because
  // npos + 1 wraps to 0.
  for (const std::string& l : logged("text")) texts.push_back(l.substr(l.find('|') + 1));
  const auto printed = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(printed("Pile Toe Depth (m) for Bored 600"));
  EXPECT_TRUE(printed("Pile Toe Depth (m) for Open pipe 900"));
  EXPECT_TRUE(printed("Rd,g (kN)"));
  EXPECT_TRUE(printed("Qs Plugged (kN)"));
  EXPECT_TRUE(printed("Design Compression (kN) - 800.00"));
  // Each chart prints one text with "Min: ", so three charts give three; a missing or repeated
  // chart changes the count.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Min: ") != std::string::npos; }),
            3);
}

TEST_F(RunCharts, TwinsPrintToPdf) {
  platform::testing::set_printers({hardcopy_test::test_printer("Office", false)});
  const std::filesystem::path folder = run_support::make_temp_folder();
  const std::string file = (folder / "twins.pdf").string();
  print_twins(*english_, file);
  // The text has to be extracted before the folder is removed, as the PDF goes with it.
  const std::string text = test_support::command_output("pdftotext -raw '" + file + "' -");
  run_support::remove_temp_folder(folder.string());
  for (const char* title : {"Fundara Design Results", "Qs (kip)", "Rd,g (kip)", "Ultimate Total Shaft Resistance - Qs (kip)",
                            "Pile Section 2"}) {
    EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
  }
}

}  // namespace
}  // namespace results_test

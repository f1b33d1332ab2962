// The results page's chart step on the recording screen after a real run: each charted section
// gives one curve from its stored values (unit end bearing times 0.001, the open-ended pipe's
// unplugged value), with the name, colour, line type and thickness of its plot settings; the
// picture form draws the sections chosen, not the shown flags, and leaves them alone.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analysed_project.h"
#include "graphics/transforms.h"
#include "results/output_window.h"
#include "results/window_state.h"
#include "results_fixture.h"
#include "results_values/capacity_values.h"

namespace results_test {
namespace {

// What a drawing operation put on the screen: lines, polylines, filled polygons and texts, with
// their colour and pen.
using Drawn = std::tuple<int, std::vector<float>, std::vector<float>, int, int, int, std::string>;

class OutputPage : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    analysed_ = analysed_project(model::kUnitsSI);
    model::PlotSettings& plot = analysed_->PLOTSETTINGS;
    plot.SECTIONCOLOUR[1] = 0x0000C0;
    plot.SECTIONCOLOUR[2] = 0x00A000;
    plot.SECTIONLINETYPE[1] = 0;
    plot.SECTIONLINETYPE[2] = 2;
    plot.SECTIONLINETHICKNESS[1] = 1;
    plot.SECTIONLINETHICKNESS[2] = 3;
    plot.SECTIONSHOWN[1] = 0;  // the picture form charts the chosen sections, whatever these say
    plot.SECTIONSHOWN[2] = 0;
    analysed_->RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 1;
  }
  std::vector<Drawn> drawn_ops() {
    std::vector<Drawn> out;
    for (const graphics_test::Recorded& r : rec().log()) {
      if (r.device != Device::screen) continue;
      if (r.op != graphics::op::line && r.op != graphics::op::polyline && r.op != graphics::op::polygon_filled &&
          r.op != graphics::op::draw_text)
        continue;
      std::string text;
      if (r.op == graphics::op::draw_text)
        text = std::string(r.p.text.view().substr(0, static_cast<std::size_t>(std::max(r.p.ix[1], 0))));
      out.emplace_back(r.op, r.xs, r.ys, r.currentColour.rgb, r.lineType, r.penWidthScreen, text);
    }
    return out;
  }
  // The page charting the first section alone, and its title line.
  static results::PageContext first_section_only() {
    results::PageContext context;
    context.curves = 1;
    context.flags = {1, 0};
    context.names[0].assign("Bored 600");
    return context;
  }
  std::string page_title() const {
    return "Fundara Analysis Results - " + std::string(analysed_->PROJECTTITLE.TITLE.trimmed());
  }
  std::unique_ptr<model::ProjectModel> analysed_;
};

TEST_F(OutputPage, CurvesComeFromTheStoreAndTheirStylesFromThePlotSettings) {
  model::ProjectModel& p = *analysed_;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int npts = n + 1;
  for (const std::int32_t item : {2, 3}) {
    SCOPED_TRACE(item);
    p.PLOTSETTINGS.CHARTITEMOTHERS[1] = item;
    results::PageContext context;
    context.curves = 2;
    context.flags = {1, 1};
    context.names[0].assign("Bored 600");
    context.names[1].assign("Open pipe 900");
    rec().clear();
    results::LOADDATAOUTPUTWINDOW(p, {"/p/x.fdr", "Fundara", "notice"}, results::PageForm::picture, context);
    const std::vector<Drawn> page = drawn_ops();

    // The same chart drawn directly from values taken here: the end bearing of the store for
    // item 2 (section 2 an open-ended pipe: unplugged), the chart module's values otherwise.
    std::vector<float> x, y;
    for (int s = 1; s <= 2; ++s) {
      std::vector<float> cx(static_cast<std::size_t>(npts)), cy(static_cast<std::size_t>(npts));
      results_values::CALCULATEFUNDARAPLOTDATA(p, cx, cy, n, s, item, s == 2 ? 0 : 1);
      if (item == 2) {
        const model::NodeValues& fb =
            s == 2 ? p.ENDBEARINGRESULTS.unit_base_unplugged : p.ENDBEARINGRESULTS.unit_base_plugged;
        for (int j = 1; j <= npts; ++j)
          cx[static_cast<std::size_t>(j - 1)] = static_cast<float>(fb[s][j]) * 0.001f;
      }
      x.insert(x.end(), cx.begin(), cx.end());
      y.insert(y.end(), cy.begin(), cy.end());
    }
    ASSERT_GT(x[static_cast<std::size_t>(npts - 1)], 0.0f);
    const std::vector<int> types{0, 2}, colours{0x0000C0, 0x00A000}, thick{1, 3};
    const std::vector<results::CurveName> names{context.names[0], context.names[1]};
    rec().clear();
    graphics::IGrArea(0.025f, 0.05f, 0.975f, 0.915f);
    graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    results::PLOTFUNDARADATA(p, x, y, npts, 2, item, 1, {types, colours, thick, names});
    const std::vector<Drawn> direct = drawn_ops();

    ASSERT_GE(page.size(), direct.size());
    const std::vector<Drawn> chart(page.end() - static_cast<std::ptrdiff_t>(direct.size()), page.end());
    EXPECT_TRUE(chart == direct);
    // The header came first: program, notice, file and title lines.
    ASSERT_EQ(page.size(), direct.size() + 4);
    EXPECT_EQ(std::get<6>(page[0]), "Fundara");
    EXPECT_EQ(std::get<6>(page[3]), "Fundara Analysis Results - " + std::string(p.PROJECTTITLE.TITLE.trimmed()));
    // Both names reach the legend.
    bool named = false;
    for (const Drawn& d : direct) named = named || std::get<6>(d) == "Open pipe 900";
    EXPECT_TRUE(named);
  }
  EXPECT_EQ(p.PLOTSETTINGS.SECTIONSHOWN[1], 0);
  EXPECT_EQ(p.PLOTSETTINGS.SECTIONSHOWN[2], 0);
}

// Styles a file may hold are drawn within the charts' ranges: colours by their 24 RGB bits,
// line types outside 0 .. 7 solid, thicknesses below 1 as 1.
TEST_F(OutputPage, StylesOutsideTheirRangesAreDrawnWithinThem) {
  model::ProjectModel& p = *analysed_;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int npts = n + 1;
  model::PlotSettings& plot = p.PLOTSETTINGS;
  plot.CHARTITEMOTHERS[1] = 3;
  results::PageContext context;
  context.curves = 2;
  context.flags = {1, 1};
  context.names[0].assign("Bored 600");
  context.names[1].assign("Open pipe 900");
  // Drawn once with thick curves first: a redraw's width is its own, not the last one's.
  plot.SECTIONLINETHICKNESS[1] = 5;
  plot.SECTIONLINETHICKNESS[2] = 5;
  results::LOADDATAOUTPUTWINDOW(p, {"/p/x.fdr", "Fundara", "notice"}, results::PageForm::picture, context);
  plot.SECTIONCOLOUR[1] = 0x7F0000C0;
  plot.SECTIONLINETYPE[1] = 9;
  plot.SECTIONLINETHICKNESS[1] = 0;
  plot.SECTIONCOLOUR[2] = -1;
  plot.SECTIONLINETYPE[2] = -3;
  plot.SECTIONLINETHICKNESS[2] = -2;
  rec().clear();
  results::LOADDATAOUTPUTWINDOW(p, {"/p/x.fdr", "Fundara", "notice"}, results::PageForm::picture, context);
  const std::vector<Drawn> page = drawn_ops();

  std::vector<float> x, y;
  for (int s = 1; s <= 2; ++s) {
    std::vector<float> cx(static_cast<std::size_t>(npts)), cy(static_cast<std::size_t>(npts));
    results_values::CALCULATEFUNDARAPLOTDATA(p, cx, cy, n, s, 3, s == 2 ? 0 : 1);
    x.insert(x.end(), cx.begin(), cx.end());
    y.insert(y.end(), cy.begin(), cy.end());
  }
  const std::vector<int> types{0, 0}, colours{0x0000C0, 0xFFFFFF}, thick{1, 1};
  const std::vector<results::CurveName> names{context.names[0], context.names[1]};
  rec().clear();
  graphics::IGrArea(0.025f, 0.05f, 0.975f, 0.915f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  results::PLOTFUNDARADATA(p, x, y, npts, 2, 3, 1, {types, colours, thick, names});
  const std::vector<Drawn> direct = drawn_ops();
  ASSERT_EQ(page.size(), direct.size() + 4);
  EXPECT_TRUE(std::vector<Drawn>(page.begin() + 4, page.end()) == direct);
  // The stored values are left as they are.
  EXPECT_EQ(plot.SECTIONCOLOUR[1], 0x7F0000C0);
  EXPECT_EQ(plot.SECTIONLINETHICKNESS[2], -2);
}

// The header lines of the picture follow the text size alone: at 10 the small lines are
// 0.0065 x 0.0225 of the picture whatever size the picture had at the window's load, at 12 they
// are 1.2 times that (0.0078 x 0.027), at 8 0.8 times, and the title line scales with them.
TEST_F(OutputPage, HeaderLinesFollowTheTextSize) {
  model::ProjectModel& p = *analysed_;
  const results::PageContext context = first_section_only();
  const std::string title = page_title();
  struct Case {
    int scale;
    int loaded_width, loaded_height;  // the picture's size at the window's load
    float small_width, small_height;
  };
  float title_width_at_10 = 0.0f, title_height_at_10 = 0.0f;
  for (const Case& c : {Case{10, 1, 1, 0.0065f, 0.0225f}, Case{10, 1800, 1250, 0.0065f, 0.0225f},
                        Case{12, 900, 600, 0.0078f, 0.027f}, Case{8, 1, 1, 0.0052f, 0.018f}}) {
    SCOPED_TRACE(c.scale);
    p.RESULTSDISPLAYSTATE.OUTPUTTEXTSCALE = c.scale;
    results::results_window_state().OUTPUTPICTURESIZE[0] = c.loaded_width;
    results::results_window_state().OUTPUTPICTURESIZE[1] = c.loaded_height;
    forget_texts();
    results::LOADDATAOUTPUTWINDOW(p, {"/p/x.fdr", "Fundara", "notice"}, results::PageForm::picture, context);
    for (const std::string_view line : {"Fundara", "notice", "/p/x.fdr"}) {
      const DrawnText* d = drawn(line);
      ASSERT_NE(d, nullptr) << line;
      EXPECT_NEAR(d->width, c.small_width, 1e-4f) << line;
      EXPECT_NEAR(d->height, c.small_height, 1e-4f) << line;
    }
    const DrawnText* t = drawn(title);
    ASSERT_NE(t, nullptr);
    if (c.scale == 10) {
      title_width_at_10 = t->width;
      title_height_at_10 = t->height;
    }
    EXPECT_NEAR(t->width, title_width_at_10 * static_cast<float>(c.scale) / 10.0f, 1e-5f);
    EXPECT_NEAR(t->height, title_height_at_10 * static_cast<float>(c.scale) / 10.0f, 1e-5f);
  }
  results::results_window_state_reset();
}

// A figure drawn before (a section's upright "Height,H") leaves the text angle at 90 degrees:
// the page's header lines are still written along the page, each where it stands after an
// upright drawing.
TEST_F(OutputPage, HeaderRunsAlongThePageWhateverAngleWasLeft) {
  model::ProjectModel& p = *analysed_;
  const results::PageContext context = first_section_only();
  const std::string title = page_title();
  const std::vector<std::string> lines{"Fundara", "notice", "/p/x.fdr", title};
  std::vector<DrawnText> upright;
  for (const float left : {0.0f, 90.0f}) {
    SCOPED_TRACE(left);
    graphics::TextAngleSet(left);
    forget_texts();
    results::LOADDATAOUTPUTWINDOW(p, {"/p/x.fdr", "Fundara", "notice"}, results::PageForm::picture, context);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const DrawnText* d = drawn(lines[k]);
      ASSERT_NE(d, nullptr) << lines[k];
      EXPECT_FLOAT_EQ(d->angle, 0.0f) << lines[k];
      if (left == 0.0f) {
        upright.push_back(*d);
      } else {
        EXPECT_FLOAT_EQ(d->x, upright[k].x) << lines[k];
        EXPECT_FLOAT_EQ(d->y, upright[k].y) << lines[k];
      }
    }
  }
  // Program and notice lines at the top, the file name at the foot, all at one left edge.
  EXPECT_GT(upright[0].y, upright[2].y);
  EXPECT_FLOAT_EQ(upright[0].x, upright[2].x);
}

// The open-pipe option: no header, every section charted whatever its shown flag, each chart's
// open-pipe item with the values exactly as computed, over the whole target.
TEST_F(OutputPage, OpenPipeChartsEverySectionWithTheirItems) {
  model::ProjectModel& p = *analysed_;
  const int n = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int npts = n + 1;
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 3;
  const std::int32_t items[] = {2, 10, 18};
  for (int c = 1; c <= 3; ++c) p.PLOTSETTINGS.CHARTITEMOPENPIPE[c] = items[c - 1];
  rec().clear();
  results::LOADDATAOUTPUTWINDOWPIPESECTION(p, results::PageForm::picture);
  const std::vector<Drawn> page = drawn_ops();

  rec().clear();
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  const std::vector<int> types{0, 2}, colours{0x0000C0, 0x00A000}, thick{1, 3};
  const std::vector<results::CurveName> names{results::CurveName::from("Bored 600"),
                                              results::CurveName::from("Open pipe 900")};
  for (int c = 1; c <= 3; ++c) {
    std::vector<float> x, y;
    for (int s = 1; s <= 2; ++s) {
      std::vector<float> cx(static_cast<std::size_t>(npts)), cy(static_cast<std::size_t>(npts));
      results_values::CALCULATEFUNDARAPLOTDATAPIPESECTION(p, cx, cy, n, s, items[c - 1]);
      x.insert(x.end(), cx.begin(), cx.end());
      y.insert(y.end(), cy.begin(), cy.end());
    }
    ASSERT_NE(x[static_cast<std::size_t>(2 * npts - 1)], 0.0f) << c;
    results::PLOTFUNDARADATAPIPESECTION(p, x, y, npts, 2, items[c - 1], c, {types, colours, thick, names});
  }
  const std::vector<Drawn> direct = drawn_ops();
  ASSERT_FALSE(direct.empty());
  EXPECT_TRUE(page == direct);

  // No chart at a count of 0: nothing drawn on the cleared target.
  p.RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 0;
  rec().clear();
  results::LOADDATAOUTPUTWINDOWPIPESECTION(p, results::PageForm::picture);
  EXPECT_TRUE(drawn_ops().empty());
}

}  // namespace
}  // namespace results_test

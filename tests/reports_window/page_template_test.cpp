// The page frame and title block through the recording drivers: the golden log of a page whose
// content left another area, units and colour behind, and the texts the block draws for titles,
// dates and file names of every shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "page_fixture.h"
#include "reports/page_template.h"

namespace {

using reports_print_test::PageTest;

model::ProjectModel& project() {
  static const std::unique_ptr<model::ProjectModel> p = [] {
    auto m = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*m);
    return m;
  }();
  return *p;
}

TEST_F(PageTest, TemplateGoldenLogOverAPagesLeftoverSettings) {
  project().PROJECTTITLE.TITLE = "Quay wall, berth 4";
  project().PROJECTTITLE.PROJECTDATE = "14/12/2026";
  // What a chart page leaves behind: its own area and units, a colour, a thick pen, a fill.
  graphics::IGrArea(0.1f, 0.1f, 0.95f, 0.95f);
  graphics::IGrUnits(0.0f, 0.0f, 100.0f, 50.0f);
  graphics::IGrColourN(0x0000ff);
  graphics::IGrPenWidth(3, 25);
  graphics::IGrFillStyle(4);
  graphics::WGrTextPlacement(2, 90.0f);
  auto& rec = record();
  reports::FUNDARAOUTPUTTEMPLATE(project(), "/home/eng/piles/quay wall.fdr");
  EXPECT_TRUE(reports_print_test::matches_golden_log("template", reports_print_test::operation_log(rec, texts())));
  // The whole page with units 0 to 1 stays set.
  const graphics::GraphicsState& g = graphics::state();
  EXPECT_EQ(std::vector<float>({g.areaX1, g.areaY1, g.areaX2, g.areaY2}), std::vector<float>({0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(g.penWidthHardcopy, 10);
}

// The texts of the block, in the order drawn, for the shapes a project's fields come in.
TEST_F(PageTest, TemplateTextsForBlankPaddedAndLongFields) {
  const std::string long_path = "/" + std::string(299, 'p');
  struct Case {
    const char* name;
    const char* title;
    const char* date;
    std::string file;
    std::vector<std::string> drawn;
  };
  const std::vector<std::string> labels{"File Name", "Project Title", "Date", "Fundara"};
  const auto with = [&](std::vector<std::string> values) {
    std::vector<std::string> all = labels;
    all.insert(all.end(), values.begin(), values.end());
    return all;
  };
  const Case cases[] = {
      // An untitled project: the label with nothing after it.
      {"untitled", "Piles", "01/02/2026", "", with({"Piles", "01/02/2026"})},
      {"blank file name", "Piles", "01/02/2026", "     ", with({"Piles", "01/02/2026"})},
      // Leading blanks dropped, the text kept from its first character on.
      {"leading blanks", "   Harbour  piles", "  3 March", "  /p/a.fdr  ", with({"/p/a.fdr", "Harbour  piles", "3 March"})},
      {"all blank", "", "", "/p/a.fdr", with({"/p/a.fdr"})},
  };
  for (const Case& c : cases) {
    project().PROJECTTITLE.TITLE = c.title;
    project().PROJECTTITLE.PROJECTDATE = c.date;
    record();
    reports::FUNDARAOUTPUTTEMPLATE(project(), c.file);
    std::vector<std::string> drawn;
    for (const auto& t : texts()) drawn.push_back(t.text);
    EXPECT_EQ(drawn, c.drawn) << c.name;
  }
  // A path longer than the page: one line, cut where the page ends, never wrapped.
  project().PROJECTTITLE.TITLE = "T";
  project().PROJECTTITLE.PROJECTDATE = "D";
  record();
  reports::FUNDARAOUTPUTTEMPLATE(project(), long_path);
  ASSERT_EQ(texts().size(), 7u);
  const std::string& cut = texts()[4].text;
  EXPECT_GT(cut.size(), 20u);
  EXPECT_LT(cut.size(), 256u);
  EXPECT_EQ(cut, long_path.substr(0, cut.size()));
}

// Labels bold, the program's name large and bold, the values italic, all Arial in black.
TEST_F(PageTest, TemplateFontsAndColour) {
  project().PROJECTTITLE.TITLE = "Title";
  project().PROJECTTITLE.PROJECTDATE = "Date value";
  record();
  reports::FUNDARAOUTPUTTEMPLATE(project(), "/a.fdr");
  ASSERT_EQ(texts().size(), 7u);
  for (std::size_t i = 0; i < texts().size(); ++i) {
    const auto& t = texts()[i];
    const bool name = i == 3;
    const bool value = i > 3;
    EXPECT_EQ(t.family, 2) << t.text;  // Arial
    EXPECT_EQ(t.style, value ? 2 : 1) << t.text;
    EXPECT_FLOAT_EQ(t.width, name ? 0.01258f : 0.0068f) << t.text;
    EXPECT_FLOAT_EQ(t.height, name ? 0.0314546f : 0.0170025f) << t.text;
    EXPECT_EQ(t.colour, 0) << t.text;
  }
}

}  // namespace

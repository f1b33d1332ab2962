// Curve styles a project file may hold, as the results page draws them: any int32 comes back
// from the file as it was written, and the drawing takes colours to their 24 RGB bits, line
// types outside 0 .. 7 as solid and thicknesses below 1 as 1.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "results/plot_selection.h"

namespace results_test {
namespace {

TEST(PlotStyles, StylesReadFromAFileAreDrawnWithinTheirRanges) {
  struct Case {
    std::int32_t colour, line_type, thickness;
    results::CurveStyle drawn;
  };
  const Case cases[] = {
      {0x0000FF, 0, 1, {0, 0x0000FF, 1}},
      {0x12345678, 7, 3, {7, 0x345678, 3}},
      {-1, 8, 0, {0, 0xFFFFFF, 1}},
      {INT32_MIN, -1, -5, {0, 0, 1}},
      {0x7FFFFFFF, INT32_MAX, INT32_MIN, {0, 0xFFFFFF, 1}},
      {0x01000080, 2, INT32_MAX, {2, 0x000080, INT32_MAX}},
      {0x00FF00, 1, 2, {1, 0x00FF00, 2}},
  };
  auto written = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*written);
  written->RESULTSFLAG = 1;
  written->PILESECTIONTABLE.NUMSECTIONS = static_cast<std::int32_t>(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int s = static_cast<int>(i) + 1;
    written->PLOTSETTINGS.SECTIONCOLOUR[s] = cases[i].colour;
    written->PLOTSETTINGS.SECTIONLINETYPE[s] = cases[i].line_type;
    written->PLOTSETTINGS.SECTIONLINETHICKNESS[s] = cases[i].thickness;
  }
  const model::ProjectFileBytes file = model::project_file_bytes(*written);
  ASSERT_TRUE(file.ok()) << file.problem;
  auto read = model::make_project_model();
  ASSERT_TRUE(model::open_project_from_bytes(*read, file.bytes, "styles.fdr").opened());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int s = static_cast<int>(i) + 1;
    SCOPED_TRACE(testing::Message() << "section " << s);
    ASSERT_EQ(read->PLOTSETTINGS.SECTIONCOLOUR[s], cases[i].colour);
    const results::CurveStyle drawn = results::section_curve_style(read->PLOTSETTINGS, s);
    EXPECT_EQ(drawn.line_type, cases[i].drawn.line_type);
    EXPECT_EQ(drawn.colour, cases[i].drawn.colour);
    EXPECT_EQ(drawn.thickness, cases[i].drawn.thickness);
  }
  // No section outside the arrays is read.
  for (const int s : {0, 11, -3}) {
    const results::CurveStyle none = results::section_curve_style(read->PLOTSETTINGS, s);
    EXPECT_EQ(none.line_type, 0);
    EXPECT_EQ(none.colour, 0);
    EXPECT_EQ(none.thickness, 1);
  }
}

}  // namespace
}  // namespace results_test

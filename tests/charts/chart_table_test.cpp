#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/text.h"
#include "graphics/transforms.h"

using graphics_test::Device;

namespace chart_test {
namespace {

class Tables : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    text_on_screen();
    graphics::IPgChartStart(9, 3, 4, 8, 1);  // 3 columns of 4 rows over 0.1..0.9
  }
  struct Cell {
    std::string text;
    float x, y;
  };
  std::vector<Cell> cells() {
    std::vector<Cell> out;
    for (const auto* r : rec().all(Device::screen, graphics::op::draw_text))
      out.push_back({std::string(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1]))), r->p.x[1],
                     r->p.y[1]});
    return out;
  }
};

TEST_F(Tables, ColumnsAlignByMarkerKindAndKeepTheirRows) {
  const std::vector<std::string_view> column{"  12.5 ", "", "7", "100"};
  const float col = 0.8f / 3.0f, row = 0.2f;
  const int kinds[3] = {0, 1, 2};
  for (int k = 0; k < 3; ++k) {
    graphics::IPgDataSetStyle(k + 1, 0, kinds[k], 0, 223, 0);
    rec().clear();
    graphics::IPgValueTableColumn(column);
    const auto c = cells();
    ASSERT_EQ(c.size(), 3u) << "the blank cell stays empty";
    EXPECT_EQ(c[0].text, "12.5");
    EXPECT_EQ(c[1].text, "7");
    // Row 3 keeps its place below the empty row 2.
    EXPECT_NEAR(c[1].y - c[0].y, device(0.0f, -2.0f * row).second - device(0.0f, 0.0f).second, 0.6f);
    // "100": left half a cell in from the column's left edge, centred on its middle, or
    // ending half a cell before its right edge.
    const float x1 = 0.1f + static_cast<float>(k) * col;
    const float cw = graphics::text_state().characterWidth;
    const float anchors[3] = {x1 + 0.5f * cw, x1 + 0.5f * col, x1 + col - 0.5f * cw};
    const float before[3] = {0.0f, 1.5f, 3.0f};  // cells of the text before its anchor
    EXPECT_NEAR(c[2].x + before[k] * cw * gs().rotatedViewWidth, device(anchors[k], 0.0f).first, 0.6f) << k;
  }
  rec().clear();
  graphics::IPgValueTableColumn(column);  // a fourth column of three: nothing
  EXPECT_TRUE(rec().log().empty());
}

TEST_F(Tables, OnlyValueTablesTakeColumnsAndNoRowBeyondTheTexts) {
  graphics::IPgChartStart(6, 2, 4);
  rec().clear();
  graphics::IPgValueTableColumn(std::vector<std::string_view>{"a", "b"});
  EXPECT_TRUE(rec().log().empty());
  graphics::IPgChartStart(9, 1, 1000);
  rec().clear();
  graphics::IPgValueTableColumn(std::vector<std::string_view>{"a", "b"});
  EXPECT_EQ(rec().count(Device::screen, graphics::op::draw_text), 2);
}

}  // namespace
}  // namespace chart_test

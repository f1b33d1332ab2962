#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "chart_fixture.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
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

// Number columns: integers, reals and doubles written with their formats; a value equal to
// its kind's missing-value marker leaves its cell empty and the rows below keep their places.
TEST_F(Tables, NumberColumnsLeaveMissingValuesBlank) {
  graphics::IPgNoDataMarkers(-1.0f, -99, 1e300);
  const std::vector<int> ints{12, -99, 7, 3000};
  const std::vector<float> reals{1.5f, -1.0f, 2.25f};  // one value short of the rows
  const std::vector<double> doubles{1e300, 0.125, 3.0, -2.5};
  struct Case {
    int kind;
    const char* format;
    std::vector<std::string> texts;
    std::vector<int> rows;
  };
  const Case cases[] = {{1, " ", {"12", "7", "3000"}, {0, 2, 3}},
                        {2, "(F6.2)", {"1.50", "2.25"}, {0, 2}},
                        {3, "(F8.3)", {"0.125", "3.000", "-2.500"}, {1, 2, 3}}};
  graphics::ChartTableValues values;
  values.ints = ints;
  values.reals = reals;
  values.doubles = doubles;
  for (const Case& k : cases) {
    graphics::IPgDataSetStyle(k.kind, 0, 1, 0, 223, 0);
    rec().clear();
    graphics::ChartTableDraw(values, k.format, k.kind);
    const auto c = cells();
    ASSERT_EQ(c.size(), k.texts.size()) << k.kind;
    const float row = device(0.0f, 0.2f).second - device(0.0f, 0.0f).second;
    for (std::size_t i = 0; i < c.size(); ++i) {
      EXPECT_EQ(c[i].text, k.texts[i]) << k.kind;
      EXPECT_NEAR(c[i].y - c[0].y, -row * static_cast<float>(k.rows[i] - k.rows[0]), 0.6f) << k.kind << " " << i;
    }
  }
}

// The label row: one label per column, centred in a band above the table no higher than the
// margin, the characters shrunk to fit a cell, with lines along the band and between the
// columns; labels beyond the columns or the count are not drawn.
TEST_F(Tables, LabelRowAboveTheColumns) {
  graphics::WGrTextFont(105, 0, 0.05f, 0.08f);
  const std::vector<std::string_view> labels{" Depth ", "A rather long heading", "Qb", "Qt"};
  const float col = 0.8f / 3.0f;
  const float widest = graphics::GrTextWidth("A rather long heading");
  float fitted = 0.0f;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == graphics::op::draw_text && fitted == 0.0f) fitted = graphics::text_state().characterWidth;
  };
  rec().clear();
  graphics::IPgValueTableLabels(labels, 9);
  rec().on_op = nullptr;
  const auto c = cells();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].text, "Depth");
  EXPECT_EQ(c[2].text, "Qb");
  EXPECT_GT(fitted, 0.0f);
  EXPECT_LE(fitted * (1.0f + widest), col * 1.0001f);
  EXPECT_FLOAT_EQ(graphics::text_state().characterWidth, 0.05f) << "the size comes back";
  const auto lines = rec().all(Device::screen, graphics::op::line);
  ASSERT_EQ(lines.size(), 6u);
  // Along the table's top edge and the band's outer edge, one margin (0.1) above it at most.
  const float top = device(0.0f, 0.9f).second;
  EXPECT_NEAR(lines[0]->p.y[1], top, 0.6f);
  EXPECT_GT(lines[1]->p.y[1], top);
  EXPECT_LE(lines[1]->p.y[1], device(0.0f, 1.0f).second + 0.6f);
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(lines[static_cast<std::size_t>(2 + k)]->p.x[1], device(0.1f + static_cast<float>(k) * col, 0.0f).first,
                0.6f);
  rec().clear();
  graphics::IPgValueTableLabels(labels, -3);
  EXPECT_TRUE(cells().empty());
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

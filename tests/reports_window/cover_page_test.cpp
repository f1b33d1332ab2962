// The report's page header and cover page drawn into a page-shaped memory bitmap through the
// recording drivers: golden operation logs of both, the cover's sizes by kind, the block left
// out for unknown kinds, the caller's area cleared, and the settings the routines put back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "golden_file.h"
#include "graphics/bitmaps.h"
#include "graphics/driver.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "recording_driver.h"
#include "reports/cover_page.h"
#include "views_window.h"

namespace {

using graphics_test::Device;
using graphics_test::RecordingDrivers;

constexpr int kPageWidth = 1000;
constexpr int kPageHeight = 1414;
constexpr int kProportionRule = 103;

// The font and rule each text was drawn with, as the text state held them.
struct DrawnText {
  std::string text;
  int x = 0, y = 0;
  int family = 0, style = 0, rule = 0;
  std::string face;
  float given_width = 0.0f, given_height = 0.0f;  // as asked for
  float width = 0.0f, height = 0.0f;              // as the proportion rule kept them
};

class CoverPage : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    ViewsWindowTest::SetUp();
    project_ = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*project_);
    auto& t = project_->PROJECTTITLE;
    t.TITLE = "  Quay wall, berth 4";
    t.JOBNUMBER = "J-12";
    t.ENGINEER = "R. Engineer";
    t.PROJECTDATE = "14/12/2026";
    t.CLIENT = "Harbour Board  ";
    graphics::WBitmapCreate(bitmap_, kPageWidth, kPageHeight, 0xffffff);
    graphics::IGrSelect(2, bitmap_);
    // The whole page is the caller's area (the window's pictures drawn before leave theirs).
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  }
  void TearDown() override {
    rec_.reset();
    graphics::IGrSelect(1, 0);
    graphics::WBitmapDestroy(bitmap_);
    project_.reset();
    ViewsWindowTest::TearDown();
  }

  // Fresh recording drivers that note the font of every text as it is drawn.
  RecordingDrivers& record() {
    rec_.reset();
    texts_.clear();
    rec_ = std::make_unique<RecordingDrivers>();
    // The recording drivers select no real font, so a text's cell is the one the routine asked
    // for, not the scale an earlier real font left behind.
    graphics::text_state().textScaleX = 0.0f;
    graphics::text_state().textScaleY = 0.0f;
    rec_->on_op = [this](const graphics_test::Recorded& r) {
      if (r.op != graphics::op::draw_text) return;
      const graphics::TextState& t = graphics::text_state();
      const int n = std::clamp(r.p.ix[1], 0, static_cast<int>(r.p.text.view().size()));
      texts_.push_back({std::string(r.p.text.view().substr(0, static_cast<std::size_t>(n))),
                        static_cast<int>(std::lround(r.p.x[1])), static_cast<int>(std::lround(r.p.y[1])),
                        t.windowsFamily, t.textStyle, t.proportionRule, std::string(t.faceName.trimmed()),
                        t.givenWidth, t.givenHeight, t.characterWidth, t.characterHeight});
    };
    return *rec_;
  }

  // One record per operation that reached the page, with what the page shows of it; records
  // end in CR LF as the golden comparison splits them.
  std::string operation_log() const {
    std::ostringstream out;
    std::size_t text = 0;
    for (const graphics_test::Recorded& r : rec_->log()) {
      if (r.device != Device::screen) continue;
      const graphics::DriverParameters& p = r.p;
      out << r.op;
      switch (r.op) {
        case graphics::op::line:
        case graphics::op::rectangle_filled:
          out << " (" << p.ix[1] << ',' << p.iy[1] << ")-(" << p.ix[2] << ',' << p.iy[2]
              << ") hardcopy width " << r.penWidthHardcopy;
          break;
        case graphics::op::polyline:
          for (std::size_t i = 0; i < r.xs.size(); ++i)
            out << " (" << std::lround(r.xs[i]) << ',' << std::lround(r.ys[i]) << ')';
          out << " hardcopy width " << r.penWidthHardcopy;
          break;
        case graphics::op::set_colour: out << " rgb " << r.currentColour.rgb; break;
        case graphics::op::erase_target: out << " rgb " << p.value; break;
        case graphics::op::prepare_fill: out << " shape " << p.shapeKind << " style " << r.fillStyle; break;
        case graphics::op::draw_text:
          if (text < texts_.size()) {
            const DrawnText& d = texts_[text++];
            out << " (" << d.x << ',' << d.y << ") \"" << d.text << "\" " << d.face << '/' << d.family
                << " style " << d.style << " asked " << d.given_width << " x " << d.given_height << " kept "
                << d.width << " x " << d.height << " rule " << d.rule;
          }
          break;
        default: break;
      }
      out << "\r\n";
    }
    return out.str();
  }

  std::unique_ptr<model::ProjectModel> project_;
  int bitmap_ = 0;
  std::vector<DrawnText> texts_;

 private:
  std::unique_ptr<RecordingDrivers> rec_;
};

// The header and footer in grey, each label followed by its field without the blanks around
// it; the caller's proportion rule is put back.
TEST_F(CoverPage, PageHeaderNamesTheTitleAndTheFile) {
  graphics::IGrTextAttribute(3, 1);
  record();
  reports::PRINTFUNDARAFILENAMEPROJECTTITLE(*project_, "  /work/projects/quay/pile.fdr ");
  EXPECT_TRUE(reports_test::matches_golden(operation_log(), "page_header.ops"));
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].text, "Title: Quay wall, berth 4");
  EXPECT_EQ(texts_[1].text, "File: /work/projects/quay/pile.fdr");
  EXPECT_EQ(texts_[0].rule, 3);
  EXPECT_EQ(graphics::IGrStateQuery(kProportionRule), 1);
}

// An empty title and an untitled project give the labels alone; a path of any bytes, longer
// than the page is wide, is drawn as it stands until the page edge cuts it.
TEST_F(CoverPage, PageHeaderOfBlankAndOverlongFields) {
  project_->PROJECTTITLE.TITLE = "";
  record();
  reports::PRINTFUNDARAFILENAMEPROJECTTITLE(*project_, std::string(256, ' '));
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_EQ(texts_[0].text, "Title: ");
  EXPECT_EQ(texts_[1].text, "File: ");

  std::string path = "/";
  for (int i = 0; path.size() < 300; ++i) path += static_cast<char>(i % 2 == 0 ? 'a' + i % 26 : 0xC0 + i % 40);
  record();
  reports::PRINTFUNDARAFILENAMEPROJECTTITLE(*project_, path);
  ASSERT_EQ(texts_.size(), 2u);
  const std::string drawn = texts_[1].text;
  EXPECT_GT(drawn.size(), 40u);
  EXPECT_EQ(drawn, ("File: " + path).substr(0, drawn.size()));
}

// Kinds 1 and 0: the frame at 20 tenths of a point, the title, and for kind 1 the project block
// and the program name; the hardcopy width goes back to 1 and the caller's rule is restored.
TEST_F(CoverPage, CoverPageGoldenLogs) {
  for (const int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    graphics::IGrTextAttribute(3, 2);
    record();
    reports::PRINTFUNDARACOVERPAGE(*project_, "/work/projects/quay/pile.fdr",
                                   "   Pile Design Calculation Report   ", kind);
    EXPECT_TRUE(reports_test::matches_golden(operation_log(), "cover_page_kind_" + std::to_string(kind) + ".ops"));
    EXPECT_EQ(graphics::state().penWidthHardcopy, 1);
    EXPECT_EQ(graphics::IGrStateQuery(kProportionRule), 2);
  }
}

// The title's size by kind against kind 3: twice for kind 1, one and a half times for kind 2
// and for any kind outside 1 .. 3, which also leave the block out.
TEST_F(CoverPage, CoverKindsSetTheTitleSizeAndTheBlock) {
  record();
  reports::PRINTFUNDARACOVERPAGE(*project_, "pile.fdr", "Report", 3);
  ASSERT_EQ(texts_.size(), 8u);
  const DrawnText base = texts_[0];
  EXPECT_EQ(base.text, "Report");
  EXPECT_EQ(base.style, 1);
  const std::vector<std::string> block{"Title: Quay wall, berth 4", "Job Number: J-12", "Designer: R. Engineer",
                                       "Date: 14/12/2026",          "Client: Harbour Board", "File: pile.fdr",
                                       "Fundara"};
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(texts_[i + 1].text, block[i]);

  struct Case {
    int kind;
    float scale;
    std::size_t texts;
  };
  for (const Case c : {Case{1, 2.0f, 8}, Case{2, 1.5f, 8}, Case{0, 1.5f, 1}, Case{4, 1.5f, 1}, Case{-7, 1.5f, 1}}) {
    SCOPED_TRACE(c.kind);
    record();
    reports::PRINTFUNDARACOVERPAGE(*project_, "pile.fdr", "Report", c.kind);
    ASSERT_EQ(texts_.size(), c.texts);
    EXPECT_FLOAT_EQ(texts_[0].width, c.scale * base.width);
    EXPECT_FLOAT_EQ(texts_[0].height, c.scale * base.height);
    EXPECT_EQ(texts_[0].x, base.x);
    EXPECT_EQ(texts_[0].y, base.y);
  }
}

// The cover clears the area the caller had set, not the whole page; with the whole page as the
// area the page is erased as one.
TEST_F(CoverPage, CoverClearsTheCallersArea) {
  graphics::IGrArea(0.25f, 0.5f, 0.75f, 1.0f);
  RecordingDrivers& rec = record();
  reports::PRINTFUNDARACOVERPAGE(*project_, "pile.fdr", "Report", 3);
  EXPECT_EQ(rec.count(Device::screen, graphics::op::erase_target), 0);
  const auto fills = rec.all(Device::screen, graphics::op::rectangle_filled);
  ASSERT_FALSE(fills.empty());
  const graphics::DriverParameters& fill = fills.front()->p;
  EXPECT_EQ(fill.ix[1], 250);
  EXPECT_EQ(fill.ix[2], 750);
  EXPECT_EQ(fill.iy[1], kPageHeight / 2);
  EXPECT_EQ(fill.iy[2], kPageHeight - 1);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  RecordingDrivers& whole = record();
  reports::PRINTFUNDARACOVERPAGE(*project_, "pile.fdr", "Report", 3);
  EXPECT_EQ(whole.count(Device::screen, graphics::op::erase_target), 1);
}

}  // namespace

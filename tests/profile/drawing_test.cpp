// The ground profile through the recording drivers: golden operation logs of the fixtures (the
// richest in all three forms, so that their differences read as one diff), the highlight, the
// section block of every section type and what the drawing writes into the project.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "profile_fixture.h"

namespace {

using profile::Form;
using profile_test::ProfileTest;

struct LogCase {
  const char* name;
  std::function<model::ProjectModel*()> project;
  Form form;
  std::function<void(profile::DisplaySettings&)> display;
};

TEST_F(ProfileTest, GoldenOperationLogs) {
  picture_field(1800, 1250);
  const auto all_off = [](profile::DisplaySettings& d) { d.shown.fill(0); };
  const auto english = [] {
    auto p = profile_test::rich_project();
    p->ANALYSISOPTIONS.UNITFLAG = 2;
    return p;
  };
  const auto negative_ground = [] {
    // G a negative multiple of every tick interval: tick 1 one interval below G.
    auto p = profile_test::one_layer_project();
    profile_test::set_layers(*p, -4.0, {{10.0, 1}});
    p->ANALYSISOPTIONS.MAXPILELENGTH = 10.0;
    return p;
  };
  const LogCase cases[] = {
      {"no_layers", profile_test::empty_project, Form::screen, {}},
      {"one_layer", profile_test::one_layer_project, Form::screen, {}},
      {"rich_screen", profile_test::rich_project, Form::screen, {}},
      {"rich_printer", profile_test::rich_project, Form::printer, {}},
      {"rich_bitmap", profile_test::rich_project, Form::bitmap, {}},
      {"flags_off", profile_test::rich_project, Form::screen, all_off},
      {"english_units", english, Form::screen, {}},
      {"negative_ground", negative_ground, Form::screen, {}},
  };
  for (const LogCase& c : cases) {
    model::ProjectModel* project = c.project();
    profile::DisplaySettings display;
    if (c.display) c.display(display);
    auto& rec = record();
    const int bitmap = draw(*project, c.form, display);
    EXPECT_TRUE(profile_test::matches_golden_log(c.name, profile_test::operation_log(rec)));
    if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
  }
}

TEST_F(ProfileTest, HighlightFillsOneLayerOnScreenAndNoneOnThePage) {
  picture_field(900, 600);
  auto p = profile_test::rich_project();
  for (const Form form : {Form::screen, Form::bitmap, Form::printer}) {
    auto& rec = record();
    const int bitmap = draw(*p, form, {}, 2);
    // The layer polygons: the first three filled polygons of the drawing.
    std::vector<int> styles;
    for (const auto& r : rec.log())
      if (r.op == graphics::op::prepare_fill && r.p.shapeKind == 6) styles.push_back(r.fillStyle * 100 + r.fillDensity);
    ASSERT_GE(styles.size(), 3u);
    const int second = form == Form::printer ? 404 : 305;
    EXPECT_EQ((std::vector<int>(styles.begin(), styles.begin() + 3)), (std::vector<int>{404, second, 404}))
        << static_cast<int>(form);
    if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
  }
}

TEST_F(ProfileTest, SectionBlockOfEverySectionType) {
  picture_field(900, 600);
  struct Case {
    int type;
    const char* name;
    const char* first_value;
  };
  const Case cases[] = {
      {1, "Circular Section", "0.400 (m)"},      {2, "Rectangular Section", "0.450 (m)"},
      {3, "Octagonal Section", "0.400 (m)"},     {4, "H Section", "0.020 (m)"},
      {5, "Pipe Section (Open-ended unplugged)", "0.450 (m)"},
      {6, "User-defined Section", "0.020 (m^2)"},
  };
  for (const Case& c : cases) {
    auto p = profile_test::rich_project();
    p->PILESECTIONTABLE.SECTIONTYPE[1] = c.type;
    p->PILESECTIONTABLE.PIPEEND[1] = model::kPipeOpen;
    auto& rec = record();
    (void)draw(*p, Form::screen);
    EXPECT_TRUE(profile_test::has_text(rec, c.name)) << c.type;
    EXPECT_TRUE(profile_test::has_text(rec, c.first_value)) << c.type;
    EXPECT_TRUE(profile_test::has_text(rec, "Eurocode 7 (DA1)")) << c.type;
    // Only the clipboard gives a user-defined section its diameter line.
    EXPECT_EQ(profile_test::has_text(rec, "Diameter:"), false) << c.type;
    EXPECT_EQ(p->PILEINFO.CURRENTSECTIONTYPE, c.type);
  }
  auto p = profile_test::rich_project();
  p->PILESECTIONTABLE.SECTIONTYPE[1] = model::kSectionUserDefined;
  p->PILESECTIONTABLE.SECTIONPROPS[1][2] = 2.0 / 3.14159265;
  auto& rec = record();
  const int bitmap = draw(*p, Form::bitmap);
  EXPECT_TRUE(profile_test::has_text(rec, "Diameter:"));
  EXPECT_TRUE(profile_test::has_text(rec, "0.637 (m)"));
  graphics::WBitmapDestroy(bitmap);
}

TEST_F(ProfileTest, DrawingWritesThicknessesNullColourAndCurrentPile) {
  picture_field(900, 600);
  for (const Form form : {Form::screen, Form::printer, Form::bitmap}) {
    auto p = profile_test::rich_project();
    // Layer 2 becomes a null layer; its thickness field holds something stale.
    p->MATERIALSET[model::kDrivenSet].MODELNUMBER[2] = 100;
    p->SOILLAYERTABLE.LAYERTHICKNESS[2] = 99.0;
    p->SOILLAYERPROPS.OLDCOLOUR[1] = 7;
    p->PILESECTIONTABLE.PIPEEND[1] = model::kPipeOpen;
    auto& rec = record();
    const int bitmap = draw(*p, form);
    EXPECT_DOUBLE_EQ(p->SOILLAYERTABLE.LAYERTHICKNESS[1], 5.0);
    EXPECT_DOUBLE_EQ(p->SOILLAYERTABLE.LAYERTHICKNESS[2], 7.5);
    EXPECT_DOUBLE_EQ(p->SOILLAYERTABLE.LAYERTHICKNESS[3], 11.0);
    EXPECT_EQ(p->SOILLAYERPROPS.OLDCOLOUR[2], profile_test::kWhite);
    EXPECT_EQ(p->SOILLAYERPROPS.OLDCOLOUR[1], 7);
    EXPECT_TRUE(profile_test::has_text(rec, "Null"));
    EXPECT_TRUE(profile_test::has_text(rec, "No Strength"));
    const auto& pile = p->PILEINFO;
    EXPECT_EQ(pile.CURRENTSECTIONTYPE, model::kSectionH);
    EXPECT_DOUBLE_EQ(pile.CURRENTDIMS[1], 0.4);
    EXPECT_DOUBLE_EQ(pile.CURRENTDIMS[4], 0.03);
    EXPECT_DOUBLE_EQ(pile.PILEWIDTH, 0.4);
    EXPECT_EQ(pile.PLUGGED, model::kPipeOpen);
    if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
  }
}

TEST_F(ProfileTest, WithResultsDrawsNothing) {
  picture_field(300, 200);
  auto p = profile_test::rich_project();
  p->ANALYSISOPTIONS.NUMPILELENGTHS = -7;
  p->SOILLAYERTABLE.NUMLAYERS = 1 << 30;
  auto& rec = record();
  profile::PILEGROUNDPROFILEWITHRESULTS(*p, 0);
  EXPECT_TRUE(rec.log().empty());
}

}  // namespace

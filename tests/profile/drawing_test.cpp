// The ground profile through the recording drivers: golden operation logs of the fixtures (the
// richest in all three forms, so that their differences read as one diff), the highlight, the
// section block of every section type and what the drawing writes into the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "model/project_file.h"
#include "profile/profile_texts.h"
#include "profile_fixture.h"
#include "text_boxes.h"

namespace {

using profile::Form;
using profile_test::ProfileTest;
using text_boxes::TextBox;
using text_boxes::TextBoxes;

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

// The lines of a text that a text box breaks at '\r'.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\r', at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The heading over the ground (the section block, the elevation label, the load) of every
// section type, on screen and on the printer's page, in both unit systems: none of its texts over
// another text.
TEST_F(ProfileTest, NoTextOfTheHeadingOverlapsAnother) {
  picture_field(900, 600);
  for (const Form form : {Form::screen, Form::printer}) {
    for (int type = 1; type <= 6; ++type) {
      for (const std::int32_t units : {1, 2}) {
        SCOPED_TRACE(testing::Message() << (form == Form::screen ? "screen" : "printer") << ", section type "
                                        << type << ", units " << units);
        auto p = profile_test::rich_project();
        p->PILESECTIONTABLE.SECTIONTYPE[1] = type;
        p->ANALYSISOPTIONS.UNITFLAG = units;
        auto& rec = record();
        const TextBoxes boxes(rec);
        const int bitmap = draw(*p, form);
        std::array<double, 5> dims{};
        for (int n = 1; n <= 5; ++n) dims[static_cast<std::size_t>(n - 1)] = p->PILESECTIONTABLE.SECTIONPROPS[1][n + 1];
        const profile::SectionTexts t = profile::section_texts(type, dims, p->PILESECTIONTABLE.PIPEEND[1], units, form);
        std::vector<std::string> heading{units == 1 ? "Elevation (m)" : "Elevation (ft)",
                                         "Pile Type:", "Driven Pile", "Section:", t.name, "Design Code:",
                                         "Eurocode 7 (DA1)"};
        for (const std::string& line : lines_of(t.labels + '\r' + t.values)) heading.push_back(line);
        ASSERT_TRUE(profile_test::has_text(rec, heading.front()));
        ASSERT_TRUE(profile_test::has_text(rec, "Design Code:"));
        const std::vector<std::string> over = boxes.overlapping(heading);
        EXPECT_TRUE(over.empty()) << testing::PrintToString(over);
        if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
      }
    }
  }
}

// The heading's label and value pairs of a section type, as its texts say they go together.
std::vector<std::pair<std::string, std::string>> heading_pairs(const model::ProjectModel& p, Form form) {
  const auto& s = p.PILESECTIONTABLE;
  std::array<double, 5> dims{};
  for (int n = 1; n <= 5; ++n) dims[static_cast<std::size_t>(n - 1)] = s.SECTIONPROPS[1][n + 1];
  const profile::SectionTexts t = profile::section_texts(s.SECTIONTYPE[1], dims, s.PIPEEND[1], p.ANALYSISOPTIONS.UNITFLAG, form);
  std::vector<std::pair<std::string, std::string>> pairs{{"Pile Type:", "Driven Pile"}};
  const std::vector<std::string> labels = lines_of(t.labels);
  const std::vector<std::string> values = lines_of(t.values);
  for (std::size_t i = 0; i < labels.size(); ++i) pairs.emplace_back(labels[i], i < values.size() ? values[i] : "");
  pairs.emplace_back("Section:", t.name);
  pairs.emplace_back("Design Code:", std::string(profile::design_code_text(p.DESIGNFACTORS.STANDARD)));
  return pairs;
}

// The pairs whose label is not drawn whole on one line with its own value (or the value's start,
// where it carries on below) beside it, to its right, on the lines as drawn.
std::vector<std::string> unpaired(const TextBoxes& boxes, const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::string> out;
  for (const auto& [label, value] : pairs) {
    const std::vector<TextBox> labels = boxes.with_text(label);
    if (labels.size() != 1) {
      out.push_back("\"" + label + "\" drawn " + std::to_string(labels.size()) + " times whole");
      continue;
    }
    const TextBox& l = labels.front();
    // The value whole, or its start where it carries on below.
    const bool beside = std::any_of(boxes.boxes().begin(), boxes.boxes().end(), [&](const TextBox& v) {
      return !v.text.empty() && value.starts_with(v.text) && std::fabs((v.low + v.high) - (l.low + l.high)) / 2.0f <= 1.0f &&
             v.left >= l.right;
    });
    if (!beside) out.push_back("\"" + label + "\" without \"" + value + "\" beside it");
  }
  return out;
}

// A narrow pane (the main window as it opens at 1024x768) and a wide one, every section type in
// both unit systems, on screen and on the printer's page: each label of the heading one line
// with its own value, measured on the lines as drawn, and no heading text over another text.
TEST_F(ProfileTest, HeadingLabelsKeepTheirValuesInNarrowPanes) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{380, 560}, Size{500, 560}, Size{900, 600}}) {
    picture_field(size.width, size.height);
    for (const Form form : {Form::screen, Form::printer}) {
      for (int type = 1; type <= 6; ++type) {
        for (const std::int32_t units : {1, 2}) {
          SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", "
                                          << (form == Form::screen ? "screen" : "printer") << ", section type "
                                          << type << ", units " << units);
          auto p = profile_test::rich_project();
          p->PILESECTIONTABLE.SECTIONTYPE[1] = type;
          p->ANALYSISOPTIONS.UNITFLAG = units;
          p->DESIGNFACTORS.STANDARD = 2;
          auto& rec = record();
          const TextBoxes boxes(rec);
          const int bitmap = draw(*p, form);
          const auto pairs = heading_pairs(*p, form);
          EXPECT_EQ(unpaired(boxes, pairs), std::vector<std::string>{});
          std::vector<std::string> heading{units == 1 ? "Elevation (m)" : "Elevation (ft)"};
          for (const auto& [label, value] : pairs) {
            heading.push_back(label);
            heading.push_back(value);
          }
          ASSERT_EQ(boxes.with_text(heading.front()).size(), 1u);
          const std::vector<std::string> over = boxes.overlapping(heading);
          EXPECT_TRUE(over.empty()) << testing::PrintToString(over);
          if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
        }
      }
    }
  }
}

// What a reader cannot read in a drawing: a text over another, a line or a tick through a text,
// a text smaller than the least size (six tenths of the elevation label's, which is drawn at the
// form's size).
std::vector<std::string> unreadable(const TextBoxes& boxes) {
  const auto all = [](const TextBox&) { return true; };
  std::vector<std::string> out = boxes.overlapping(all);
  for (std::string& crossed : boxes.crossed(all)) out.push_back(std::move(crossed));
  std::vector<TextBox> label = boxes.with_text("Elevation (m)");
  if (label.empty()) label = boxes.with_text("Elevation (ft)");
  if (label.size() != 1) {
    out.emplace_back("no elevation label to measure the form's size by");
    return out;
  }
  const float least = 0.6f * label.front().height;
  for (const TextBox& b : boxes.boxes()) {
    if (b.height < least - 0.25f) {
      out.push_back("\"" + b.text + "\" " + std::to_string(b.height) + " px tall, least " + std::to_string(least));
    }
  }
  return out;
}

// The panes the profile is read in: the main window as it opens at 1024x768 (380 to 500 px
// wide), wider ones, and the printer's page on each shape.
struct Pane {
  int width, height;
};
constexpr Pane kPanes[] = {{380, 560}, {470, 560}, {640, 600}, {900, 600}};

// Short piles put the elevation label high on its scale and their dimension lines short: the six
// section types by pile lengths from 1.5 to 18 m, in ground a little shorter than the pile, in
// panes from 380 to 900 px wide, on screen and on the printer's page: nothing unreadable, every
// label of the heading beside its value.
TEST_F(ProfileTest, NoTextOverlapsAnotherOverPilesShortAndLong) {
  for (const Pane pane : kPanes) {
    picture_field(pane.width, pane.height);
    for (const Form form : {Form::screen, Form::printer}) {
      for (int type = 1; type <= 6; ++type) {
        for (const double length : {1.5, 2.0, 3.0, 4.0, 6.0, 18.0}) {
          SCOPED_TRACE(testing::Message() << pane.width << "x" << pane.height << ", "
                                          << (form == Form::screen ? "screen" : "printer") << ", section type "
                                          << type << ", pile length " << length);
          auto p = profile_test::rich_project();
          p->PILESECTIONTABLE.SECTIONTYPE[1] = type;
          p->CPTSTORE.SELECTEDCPT = 0;
          p->SELECTEDCPTDATA.SELPOINTCOUNT = 0;
          p->ANALYSISOPTIONS.MAXPILELENGTH = length;
          p->ANALYSISOPTIONS.PILEHEADDEPTH = 0.1 * length;
          p->SOILLAYERTABLE.WATERTABLEDEPTH = 0.1 * length;
          profile_test::set_layers(*p, 3.5, {{0.3 * length, 1}, {0.4 * length, 2}, {0.5 * length, 3}});
          auto& rec = record();
          const TextBoxes boxes(rec);
          const int bitmap = draw(*p, form);
          ASSERT_EQ(boxes.with_text("Elevation (m)").size(), 1u);
          EXPECT_EQ(unpaired(boxes, heading_pairs(*p, form)), std::vector<std::string>{});
          EXPECT_EQ(unreadable(boxes), std::vector<std::string>{});
          if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
        }
      }
    }
  }
}

// The heading takes its size by its own text rule whatever rule the steps before it leave: with
// layers (whose step sets a rule of its own), without layers and with or without the scale, in a
// pane wide for its height (where the rules give different sizes), every text of the heading is
// drawn as tall and as wide as with layers.
TEST_F(ProfileTest, TheHeadingKeepsItsTextRuleWhateverTheStepsBeforeItLeave) {
  picture_field(1100, 400);
  struct Case {
    const char* name;
    int layers;
    bool scale;
  };
  const Case cases[] = {{"three layers, scale", 3, true},
                        {"three layers, no scale", 3, false},
                        {"no layers, scale", 0, true},
                        {"no layers, no scale", 0, false}};
  std::vector<std::pair<float, float>> first;  // each heading text's width and height
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = profile_test::rich_project();
    p->SOILLAYERTABLE.NUMLAYERS = c.layers;
    profile::DisplaySettings display;
    display.shown[profile::kShowLevelAndDepth] = c.scale ? 1 : 0;
    auto& rec = record();
    const TextBoxes boxes(rec);
    (void)draw(*p, Form::screen, display);
    std::vector<std::pair<float, float>> sizes;
    for (const auto& [label, value] : heading_pairs(*p, Form::screen)) {
      for (const std::string& text : {label, value}) {
        const std::vector<TextBox> drawn = boxes.with_text(text);
        ASSERT_EQ(drawn.size(), 1u) << text;
        sizes.emplace_back(drawn.front().right - drawn.front().left, drawn.front().height);
      }
    }
    if (first.empty()) {
      first = sizes;
    } else {
      EXPECT_EQ(sizes, first);
    }
  }
}

// The example project, read from its file.
model::ProjectModel* example_project() {
  model::ProjectModel* p = profile_test::new_project();
  const model::OpenOutcome out = model::OPENINPUTBINARYFILE(*p, FUNDARA_FIXTURES_DIR "/../../examples/two_section_pile.fdr");
  EXPECT_TRUE(out.opened());
  return p;
}

// A thin top layer with a long name over a layer that holds the water table.
model::ProjectModel* thin_top_layer_project() {
  model::ProjectModel* p = profile_test::rich_project();
  profile_test::set_material(*p, 1, 101, 0x6090b0, "Free length above seabed", 15.0, 2.0);
  profile_test::set_layers(*p, 3.5, {{2.0, 1}, {7.5, 2}, {11.0, 3}});
  p->SOILLAYERTABLE.WATERTABLEDEPTH = 3.5;
  return p;
}

// A 3 m pile in the example's ground, its toe at the water table.
model::ProjectModel* short_pile_project() {
  model::ProjectModel* p = example_project();
  p->ANALYSISOPTIONS.MAXPILELENGTH = 3.0;
  p->SOILLAYERTABLE.WATERTABLEDEPTH = p->ANALYSISOPTIONS.PILEHEADDEPTH + 3.0;
  return p;
}

// The 3 m pile under a 0.5 m top layer: the top layer's thickness too long for its line, set
// beside it, and the next layer's part above the toe.
model::ProjectModel* thin_top_layer_over_a_short_pile_project() {
  model::ProjectModel* p = short_pile_project();
  auto& t = p->SOILLAYERTABLE;
  t.LAYERBOTTOM[1] = t.LAYERTOP[1] - 0.5;
  t.LAYERTOP[2] = t.LAYERBOTTOM[1];
  return p;
}

// A 0.3 m layer between two others: too thin for a line of text at the least size.
model::ProjectModel* thin_middle_layer_project() {
  model::ProjectModel* p = profile_test::rich_project();
  profile_test::set_layers(*p, 3.5, {{5.0, 1}, {0.3, 2}, {11.0, 3}});
  return p;
}

// A name that holds a line break, as a pasted name may.
model::ProjectModel* name_with_a_line_break_project() {
  model::ProjectModel* p = profile_test::rich_project();
  p->MATERIALSET[model::kDrivenSet].MATERIALNAME[1] = "Soft grey\r\nclay";
  return p;
}

// The toe at the second layer's top: no length of that layer above the toe, the toe's level beside
// the layer's first lines.
model::ProjectModel* toe_at_a_layer_top_project() {
  model::ProjectModel* p = profile_test::rich_project();
  p->CPTSTORE.SELECTEDCPT = 0;
  p->SELECTEDCPTDATA.SELPOINTCOUNT = 0;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 3.5;
  return p;
}

// The rich project's long sand name.
constexpr std::string_view kLongName = "Dense sand with a name long enough to wrap in its box";

// The drawn parts of a value carried on over lines of their own that end inside a word.
std::vector<std::string> broken_mid_word(const TextBoxes& boxes, std::string_view value, int& parts) {
  std::vector<std::string> out;
  for (const TextBox& b : boxes.boxes()) {
    if (b.text.size() < 3 || b.text == value) continue;
    const std::size_t at = value.find(b.text);
    if (at == std::string_view::npos) continue;
    ++parts;
    const std::size_t end = at + b.text.size();
    if (end < value.size() && value[end] != ' ') out.push_back("\"" + b.text + "\"");
  }
  return out;
}

// The example, a 3 m pile in its ground, a thin top layer with the water inside the layer below,
// a 0.3 m layer, a name holding a line break and the toe at a layer's top, on screen in panes from 380 to 900 px wide and a wide one, on the report's
// page (the printer's form on a page's shape) and on the clipboard: no text over another, no line
// or tick through a text, none smaller than the least size; a name on its label's line, a long one
// carried on below at a blank.
TEST_F(ProfileTest, NoTextOfTheLayersOverlapsAnotherOrALine) {
  struct Project {
    const char* name;
    model::ProjectModel* (*make)();
    std::size_t names;  // the layers' names drawn
    std::string_view whole;  // a name drawn whole on its line
  };
  const Project projects[] = {{"example", example_project, 0, {}},
                              {"3 m pile", short_pile_project, 0, {}},
                              {"3 m pile under a 0.5 m layer", thin_top_layer_over_a_short_pile_project, 2, {}},
                              {"thin top layer", thin_top_layer_project, 3, {}},
                              {"0.3 m layer", thin_middle_layer_project, 2, {}},
                              {"name with a line break", name_with_a_line_break_project, 3, "Soft grey  clay"},
                              {"toe at a layer's top", toe_at_a_layer_top_project, 0, {}}};
  int long_name_parts = 0;
  struct Target {
    Form form;
    int width, height;
  };
  std::vector<Target> targets;
  for (const Pane pane : kPanes) {
    targets.push_back({Form::screen, pane.width, pane.height});
    targets.push_back({Form::printer, pane.width, pane.height});
  }
  targets.push_back({Form::screen, 1100, 700});
  targets.push_back({Form::printer, 850, 1100});
  targets.push_back({Form::bitmap, 900, 600});
  for (const Project& project : projects) {
    for (const Target& t : targets) {
      SCOPED_TRACE(testing::Message() << project.name << ", " << t.width << "x" << t.height << ", form "
                                      << static_cast<int>(t.form));
      picture_field(t.width, t.height);
      model::ProjectModel* p = project.make();
      auto& rec = record();
      const TextBoxes boxes(rec);
      const int bitmap = draw(*p, t.form);
      const std::size_t names = project.names > 0 ? project.names : static_cast<std::size_t>(p->SOILLAYERTABLE.NUMLAYERS);
      EXPECT_EQ(boxes.with_text("Name:").size(), names);
      if (!project.whole.empty()) {
        EXPECT_EQ(boxes.with_text(std::string(project.whole)).size(), 1u);
      }
      EXPECT_EQ(unreadable(boxes), std::vector<std::string>{});
      EXPECT_EQ(broken_mid_word(boxes, kLongName, long_name_parts), std::vector<std::string>{});
      // No dimension's text for a segment of no length.
      for (const TextBox& b : boxes.boxes()) EXPECT_FALSE(!b.upright && b.text == "0.0") << "a turned 0.0";
      if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
    }
  }
  // The long name was carried on over lines of its own somewhere.
  EXPECT_GT(long_name_parts, 0);
}

// The example's layers are tall enough at the narrow panes of a small screen for a value too long
// for the width to be carried on below: no text of a layer's block is drawn smaller than the
// block's own labels.
TEST_F(ProfileTest, ALayersLongValueCarriesOnAtItsBlocksSizeWhereTheLayerHasRoom) {
  for (const Pane pane : {kPanes[1], kPanes[2]}) {
    SCOPED_TRACE(testing::Message() << pane.width << "x" << pane.height);
    picture_field(pane.width, pane.height);
    model::ProjectModel* p = example_project();
    auto& rec = record();
    const TextBoxes boxes(rec);
    const int bitmap = draw(*p, Form::screen);
    const std::vector<TextBox> names = boxes.with_text("Name:");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(p->SOILLAYERTABLE.NUMLAYERS));
    const std::vector<TextBox> strengths = boxes.with_text("Strength:");
    ASSERT_EQ(strengths.size(), names.size());
    // Which way the device's rows run down a block: from its "Name:" line to its "Strength:" line.
    const float down = strengths[0].low > names[0].low ? 1.0f : -1.0f;
    std::size_t checked = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A block's texts: upright, from its label column, from its "Name:" line down to the next's.
      float reach = std::numeric_limits<float>::max();
      for (const TextBox& other : names) {
        const float apart = down * (other.low - names[i].low);
        if (apart > 1.0f) reach = std::min(reach, apart);
      }
      for (const TextBox& b : boxes.boxes()) {
        const float below = down * (b.low - names[i].low);
        if (!b.upright || b.left < names[i].left - 1.0f || below < -1.0f || below >= reach - 1.0f ||
            b.text.starts_with("Layer No"))
          continue;
        ++checked;
        EXPECT_GE(b.height, names[i].height - 0.25f) << "\"" << b.text << "\" beside \"Name:\" of layer " << i + 1;
        EXPECT_GE(b.height, strengths[i].height - 0.25f) << "\"" << b.text << "\" beside \"Strength:\"";
      }
    }
    EXPECT_GE(checked, 4 * names.size());
    if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
  }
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

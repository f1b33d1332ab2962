// Forms laid out into dialog templates: positions and sizes by the fixed rules, template order,
// default and written styles, the grid's extension line, and the errors with file and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/grid_line.h"
#include "services/dialog_font.h"
#include "services/resource_parse.h"

namespace {

using services::ControlClass;
using services::DialogControl;
using services::DialogTemplate;
using services::ParsedResources;
namespace style = services::style;

std::string all_diagnostics(const ParsedResources& r) {
  std::string text;
  for (const auto& d : r.diagnostics) text += services::diagnostic_text(d) + "\n";
  return text;
}

const DialogTemplate& only_dialog(const ParsedResources& r) {
  EXPECT_FALSE(r.has_errors()) << all_diagnostics(r);
  EXPECT_EQ(r.dialogs.size(), 1u);
  static const DialogTemplate none;
  return r.dialogs.empty() ? none : r.dialogs.front();
}

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
Rect rect(const DialogControl& c) { return {c.x, c.y, c.width, c.height}; }

int widest(std::initializer_list<const char*> texts) {
  int w = 0;
  for (const char* t : texts) w = std::max(w, services::dialog_text_units(t));
  return w;
}

TEST(Forms, RowsShareOneLabelColumnThenFieldsUnitsAndMoreButtons) {
  const ParsedResources ok = services::parse_resources(
      "form 300 popup caption sysmenu\n"
      "  title \"Rows\"\n"
      "  row \"&Unit weight\"               REALEDIT 3001 unit \"kN/m\xC2\xB3\" 3011 more 3021\n"
      "  row \"Cohesion\"                   REALEDIT 3002 unit \"kPa\" label 3012\n"
      "  row \"Friction angle of the soil\" REALEDIT 3003 width 40 more 3023 right\n"
      "  row \"Soil type\"                  COMBOBOX 3004\n"
      "  command 1 \"OK\" defpushbutton\n"
      "  command 2 \"Cancel\"\n"
      "end\n",
      "forms.fres");
  const DialogTemplate& d = only_dialog(ok);
  EXPECT_EQ(d.number, 300);
  EXPECT_EQ(d.title, "Rows");
  EXPECT_EQ(d.style, style::kPopup | style::kCaption | style::kSysMenu);

  // Reading order: each row's label, field, unit label and "..." button; commands last.
  std::vector<int> ids;
  for (const auto& c : d.controls) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{-1, 3001, 3011, 3021, 3012, 3002, -1, -1, 3003, 3023, -1, 3004, 1, 2}));

  const int label = widest({"&Unit weight", "Cohesion", "Friction angle of the soil", "Soil type"});
  const int unit = widest({"kN/m\xB3", "kPa"});
  const int field_x = 7 + label + 4;
  const int unit_x = field_x + 100 + 4;  // the combo box's default width is the widest field
  const int more_x = unit_x + unit + 4;
  EXPECT_EQ(rect(d.controls[0]), (Rect{7, 9, label, 8}));
  EXPECT_EQ(rect(d.controls[1]), (Rect{field_x, 7, 60, 12}));
  EXPECT_EQ(rect(d.controls[2]), (Rect{unit_x, 9, unit, 8}));
  EXPECT_EQ(rect(d.controls[3]), (Rect{more_x, 7, 16, 12}));
  EXPECT_EQ(d.controls[3].text, "...");
  EXPECT_EQ(rect(d.controls[5]), (Rect{field_x, 23, 60, 12}));
  EXPECT_EQ(rect(d.controls[8]), (Rect{field_x, 39, 40, 12}));  // written width kept
  EXPECT_EQ(rect(d.controls[9]), (Rect{more_x, 39, 16, 12}));    // "..." column even without a unit
  EXPECT_EQ(rect(d.controls[11]), (Rect{field_x, 55, 100, 80}));  // the drop list's height

  // Content ends at the last row; command buttons bottom right, 7 from the edges.
  const int width = std::max(more_x + 16, 7 + 50 + 4 + 50) + 7;
  EXPECT_EQ(d.width, width);
  EXPECT_EQ(d.height, 55 + 12 + 7 + 14 + 7);
  EXPECT_EQ(rect(d.controls[12]), (Rect{width - 7 - 104, d.height - 21, 50, 14}));
  EXPECT_EQ(rect(d.controls[13]), (Rect{width - 7 - 50, d.height - 21, 50, 14}));

  // Styles: defaults by kind, a written type replaces the default one, written flags add.
  const std::uint32_t base = style::kChild | style::kVisible;
  EXPECT_EQ(d.controls[1].style, base | style::kEditAutoHScroll | style::kBorder | style::kTabStop | style::kGroup);
  EXPECT_EQ(d.controls[8].style,
            base | style::kEditRight | style::kEditAutoHScroll | style::kBorder | style::kTabStop | style::kGroup);
  EXPECT_EQ(d.controls[11].style,
            base | style::kComboDropDownList | style::kVScroll | style::kTabStop | style::kGroup);
  EXPECT_EQ(d.controls[12].style, base | style::kDefPushButton | style::kTabStop | style::kGroup);
  EXPECT_EQ(d.controls[13].style, base | style::kPushButton | style::kTabStop);
  EXPECT_EQ(d.controls[0].control_class, ControlClass::Static);
  EXPECT_EQ(d.controls[0].style, base | style::kStaticLeft);
  EXPECT_EQ(d.controls[1].control_class, ControlClass::RealEdit);
  EXPECT_TRUE(ok.extensions.empty());
}

TEST(Forms, FramedGroupsStackAndRadioRunsFormOneGroupInOrder) {
  const DialogTemplate d = only_dialog(services::parse_resources(R"(form 301 child control
  group 3100 "Options"
  check 3101 "Horizontal"
  check 3102 "A longer vertical option"
  group 3110 "Method"
  radio 3113 "Third"
  radio 3111 "First"
  radio 3112 "Second"
  check 3120 "After"
  group
  note 3130 "Unframed note"
end
)",
                                                                  "forms.fres"));
  std::vector<int> ids;
  for (const auto& c : d.controls) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{3100, 3101, 3102, 3110, 3113, 3111, 3112, 3120, 3130}));
  const auto& c = d.controls;
  const int check_width = 16 + services::dialog_text_units("A longer vertical option");
  const int frame_width = check_width + 14;  // inset 7 on both sides; both frames alike
  EXPECT_EQ(rect(c[0]), (Rect{7, 7, frame_width, 11 + 10 + 4 + 10 + 7}));
  EXPECT_EQ(rect(c[1]), (Rect{14, 18, 16 + services::dialog_text_units("Horizontal"), 10}));
  EXPECT_EQ(rect(c[2]), (Rect{14, 32, check_width, 10}));
  const int second = 7 + c[0].height + 7;
  EXPECT_EQ(rect(c[3]), (Rect{7, second, frame_width, 11 + 4 * 10 + 3 * 4 + 7}));
  EXPECT_EQ(c[4].y, second + 11);
  EXPECT_EQ(c[5].y, second + 25);
  EXPECT_EQ(c[6].y, second + 39);
  EXPECT_EQ(c[7].y, second + 53);
  const int third = second + c[3].height + 7;
  EXPECT_EQ(rect(c[8]), (Rect{7, third, services::dialog_text_units("Unframed note"), 8}));
  EXPECT_EQ(d.height, third + 8 + 7);
  EXPECT_EQ(d.width, 7 + frame_width + 7);

  // The first radio of the run starts the group and takes the tab; the rest follow it.
  const auto bits = [](const DialogControl& k) { return k.style & (style::kGroup | style::kTabStop); };
  EXPECT_EQ(c[0].style & style::kButtonTypeMask, style::kGroupBox);
  EXPECT_EQ(c[4].style & style::kButtonTypeMask, style::kAutoRadioButton);
  EXPECT_EQ(bits(c[4]), style::kGroup | style::kTabStop);
  EXPECT_EQ(bits(c[5]), 0u);
  EXPECT_EQ(bits(c[6]), 0u);
  EXPECT_EQ(c[7].style & style::kButtonTypeMask, style::kAutoCheckBox);
  EXPECT_EQ(bits(c[7]), style::kGroup | style::kTabStop);
}

// "column" starts a column of groups right of the one before, from the top margin; frames are
// as wide as the widest of their own column; the dialog is as tall as the taller column, and
// the command line stays below both.
TEST(Forms, AColumnLineStartsAColumnOfGroupsBesideTheOneBefore) {
  const DialogTemplate d = only_dialog(services::parse_resources(R"(form 302 popup
  group 3200 "First"
  check 3201 "A rather long first option"
  group 3210 "Second"
  check 3211 "B"
  check 3212 "C"
  column
  group 3220 "Third"
  check 3221 "D"
  check 3222 "E"
  check 3223 "F"
  check 3224 "G"
  check 3225 "H"
  group 3230 "Fourth"
  check 3231 "Short"
  command 1 "OK"
end
)",
                                                                  "forms.fres"));
  const auto& c = d.controls;
  const int first_width = 14 + 16 + services::dialog_text_units("A rather long first option");
  EXPECT_EQ(rect(c[0]), (Rect{7, 7, first_width, 11 + 10 + 7}));
  EXPECT_EQ(rect(c[2]), (Rect{7, 7 + c[0].height + 7, first_width, 11 + 2 * 10 + 4 + 7}));
  const int second_x = 7 + first_width + 7;
  const int second_width = 14 + 16 + services::dialog_text_units("Short");
  EXPECT_EQ(rect(c[5]), (Rect{second_x, 7, second_width, 11 + 5 * 10 + 4 * 4 + 7}));
  EXPECT_EQ(rect(c[6]), (Rect{second_x + 7, 18, 16 + services::dialog_text_units("D"), 10}));
  EXPECT_EQ(rect(c[11]), (Rect{second_x, 7 + c[5].height + 7, second_width, 11 + 10 + 7}));
  const int bottom = std::max(c[2].y + c[2].height, c[11].y + c[11].height);
  EXPECT_EQ(bottom, c[11].y + c[11].height);  // the second column is the taller
  EXPECT_EQ(d.width, second_x + second_width + 7);
  EXPECT_EQ(d.height, bottom + 7 + 14 + 7);
  EXPECT_EQ(rect(c[13]), (Rect{d.width - 7 - 50, d.height - 21, 50, 14}));

  // Misplaced, it is an error.
  struct Case {
    const char* text;
    const char* diagnostic;
  };
  const Case cases[] = {
      {"form 303\n  column\n  group \"A\"\n  note 1 \"A\"\nend\n", "bad.fres:2: error: \"column\" starts a further column"},
      {"form 304\n  note 1 \"A\"\n  column\n  note 2 \"B\"\nend\n", "bad.fres:3: error: \"column\" is followed by a group"},
      {"form 305\n  note 1 \"A\"\n  column\nend\n", "bad.fres:3: error: \"column\" is followed by a group"},
  };
  for (const Case& k : cases) {
    const ParsedResources r = services::parse_resources(k.text, "bad.fres");
    EXPECT_TRUE(r.has_errors()) << k.text;
    EXPECT_NE(all_diagnostics(r).find(k.diagnostic), std::string::npos) << k.text << "\n" << all_diagnostics(r);
  }
}

// A form with a caption is as wide as its title bar needs for the longer of its title and the
// title its fill puts; one without a caption shows no title and keeps its content's width; a
// written size too narrow for the title is an error.
TEST(Forms, ACaptionedFormIsAsWideAsItsLongestTitleNeeds) {
  const char* fill = "A much longer title the program puts - Soil Layer 50";
  const DialogTemplate titled = only_dialog(services::parse_resources(
      std::string("form 306 popup caption sysmenu\n  title \"Short\"\n  filltitle \"") + fill +
          "\"\n  note 1 \"A\"\n  command 2 \"OK\"\nend\n",
      "forms.fres"));
  EXPECT_EQ(titled.fill_title, fill);
  EXPECT_TRUE(titled.form);
  EXPECT_GT(services::caption_bar_units(fill), 7 + 50 + 7);
  EXPECT_EQ(titled.width, services::caption_bar_units(fill));
  EXPECT_EQ(titled.controls.back().x, titled.width - 7 - 50);  // OK at the right edge still
  const DialogTemplate own = only_dialog(services::parse_resources(
      std::string("form 307 popup caption sysmenu\n  title \"") + fill + "\"\n  note 1 \"A\"\nend\n", "forms.fres"));
  EXPECT_EQ(own.width, services::caption_bar_units(fill));
  const DialogTemplate bare = only_dialog(services::parse_resources(
      std::string("form 308 popup\n  title \"") + fill + "\"\n  note 1 \"A\"\nend\n", "forms.fres"));
  EXPECT_EQ(bare.width, 7 + services::dialog_text_units("A") + 7);
  const ParsedResources narrow = services::parse_resources(
      std::string("form 309 popup caption\n  size 60 20\n  filltitle \"") + fill + "\"\n  note 1 \"A\"\nend\n",
      "bad.fres");
  EXPECT_NE(all_diagnostics(narrow).find("bad.fres:1: error: form 309 needs"), std::string::npos)
      << all_diagnostics(narrow);
}

TEST(Forms, GridWithAPictureBesideKeepsWrittenSizesAndAddsItsGridLine) {
  const ParsedResources r = services::parse_resources(R"(form 302 popup caption sysmenu
  title "Soil Layers"
  size 329 336
  grid 1425 width 180 height 150 columns 5 rows 50 dialog 193
  picture 1427 width 120 height 200 beside
  button 1428 "Add"
  button 1429 "Insert"
  note 1440 "Kept where written" at 200 260 width 80
  command 1431 "Apply"
  command 1432 "OK" defpushbutton
  extension
[Colours]
1440 000 000 255 256 256 256
  end
end
)",
                                                      "forms.fres");
  const DialogTemplate& d = only_dialog(r);
  EXPECT_EQ(d.width, 329);
  EXPECT_EQ(d.height, 336);
  const auto& c = d.controls;
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].control_class, ControlClass::Grid);
  EXPECT_EQ(rect(c[0]), (Rect{7, 7, 180, 150}));
  EXPECT_EQ(rect(c[1]), (Rect{7 + 180 + 7, 7, 120, 200}));
  EXPECT_EQ(c[1].control_class, ControlClass::Static);
  // Buttons written one after another stand on one line, below the taller of grid and picture.
  EXPECT_EQ(rect(c[2]), (Rect{7, 211, 50, 14}));
  EXPECT_EQ(rect(c[3]), (Rect{61, 211, 50, 14}));
  EXPECT_EQ(rect(c[4]), (Rect{200, 260, 80, 8}));
  EXPECT_EQ(rect(c[5]), (Rect{329 - 7 - 104, 336 - 21, 50, 14}));
  EXPECT_EQ(rect(c[6]), (Rect{329 - 7 - 50, 336 - 21, 50, 14}));
  ASSERT_EQ(r.extensions.size(), 1u);
  EXPECT_EQ(r.extensions[0].number, 302);
  EXPECT_EQ(r.extensions[0].text,
            std::string("[Colours] \n1440 000 000 255 256 256 256 \n[Grids] \n1425 5 50 193 \n") + '\0');
}

// A grid whose row labels are put at run time takes its label column's width on the line after
// its grid line, where the grid reads it.
TEST(Forms, GridWithRowLabelsAddsTheLabelWidthLine) {
  const ParsedResources r = services::parse_resources(R"(form 303 popup
  grid 1542 width 200 height 100 columns 1 rows 10000 dialog 2601 labels 40 0x0E80
end
)",
                                                      "forms.fres");
  ASSERT_EQ(r.extensions.size(), 1u);
  EXPECT_EQ(r.extensions[0].text, std::string("[Grids] \n1542 1 10000 2601 \n40 \n") + '\0');
  const dialogs::GridLine line = dialogs::grid_line_read("1 10000 2601 \n40 \n", 0x0E80);
  EXPECT_TRUE(line.faults.empty());
  EXPECT_EQ(line.labelWidth, 40);
}

TEST(Forms, FaultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* diagnostic;
  };
  const Case cases[] = {
      {"form 310\n  row \"A\" EDIT 1\n  rows \"B\" EDIT 2\nend\n",
       "bad.fres:3: error: unknown form item \"rows\""},
      {"form 311\n  row \"A\" EDIT 10 more 11\n  check 11 \"B\"\nend\n",
       "bad.fres:3: error: control id 11 is used again (first on line 2)"},
      {"form 312\n  size 60 40\n  row \"A label\" EDIT 10\n  command 1 \"OK\"\nend\n",
       "bad.fres:1: error: form 312 needs "},
      {"form 313\n  grid 20 width 50 height 50 columns 2 rows 3\nend\n",
       "bad.fres:2: error: a grid needs its columns, rows and column-definition dialog"},
      {"form 314\n  picture 20 width 50\nend\n", "bad.fres:2: error: a picture needs its width and height"},
      {"form 315\n  row \"A\" SPINNER 10\nend\n", "bad.fres:2: error: unknown control class \"SPINNER\""},
      {"form 316\n  check 10 \"A\" pushlike bogus\nend\n",
       "bad.fres:2: error: unknown style name \"bogus\" for class BUTTON"},
      {"dialog 317\n  size 10 10\nend\nform 317\n  note 1 \"A\"\nend\n",
       "bad.fres:4: error: duplicate dialog 317 (first on line 1)"},
      {"form 319\n  row \"A\" EDIT 10 at 5 5\nend\n", "bad.fres:2: error: unknown style name \"at\" for class EDIT"},
      {"form 320\n  list 10 height 32767\n  list 11\nend\n",
       "bad.fres:3: error: form 320 grows beyond 32767 dialog units here"},
      {"form 321\n  list 10 height 32000\n  list 11 height 760\nend\n",
       "bad.fres:1: error: form 321 needs 134 x 32778 dialog units (at most 32767 each way)"},
      {"form 318\n  note 1 \"A\"\ndialog 319\n  size 10 10\nend\n",
       "bad.fres:1: error: form not closed by \"end\""},
  };
  for (const Case& c : cases) {
    const ParsedResources r = services::parse_resources(c.text, "bad.fres");
    EXPECT_TRUE(r.has_errors()) << c.text;
    const std::string text = all_diagnostics(r);
    EXPECT_NE(text.find(c.diagnostic), std::string::npos) << c.text << "\n" << text;
  }
  // A form that does not fit gives no dialog at all.
  EXPECT_TRUE(services::parse_resources(cases[2].text, "bad.fres").dialogs.empty());
}

}  // namespace

// The soil layer and pile input summaries opened from the Define menu, and the older pile
// summary on its loaded child dialog: what each column shows, the labels in SI and English
// units, the colours and what the summaries write back.

#include "input/input_summaries.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/fields.h"
#include "grid/files.h"
#include "model/section_properties.h"
#include "platform/testing_desktop.h"
#include "platform/testing_dialogs.h"
#include "services/number_text.h"

#include "scratch_files.h"
#include "summaries_fixture.h"
#include "test_colours.h"

namespace input_summaries_test {

using summary_test::InputDialogs;
namespace pt = platform::testing;
using views_test::open_by_command;

constexpr int kSoilSummary = 40038;
constexpr int kPileSummary = 40037;
constexpr int kGrid = input::kSummaryGrid;

using test_colours::rgb;

class Summaries : public InputDialogs {
 protected:
  static std::string soil(int column, int row) { return cell(108, kGrid, column, row); }
  static std::string pile(int column, int row) { return cell(190, kGrid, column, row); }

  // Material m of the driven set: its name, model, parameters 1..8 = m * 10 + k + 0.25 and a
  // colour of its own.
  static void put_material(int m, int model, const std::string& name) {
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    model::MaterialSet& set = model::material_set(project(), 1);
    set.NUMMATERIALS = std::max(set.NUMMATERIALS, m);
    set.MATERIALNAME[m].assign(name);
    set.MODELNUMBER[m] = model;
    set.MATERIALCOLOUR[m] = rgb(10 * m, 20, 30);
    for (int k = 1; k <= 8; ++k) set.MATERIALPARAMS[m][k] = m * 10 + k + 0.25;
  }
  static void put_layers(const std::vector<int>& materials) {
    model::SoilLayerTable& t = project().SOILLAYERTABLE;
    t.NUMLAYERS = static_cast<std::int32_t>(materials.size());
    for (std::size_t k = 0; k < materials.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      t.LAYERMATERIAL[i] = materials[k];
      // Layers stacked down from 0 with thicknesses 2.5, 5.0, 7.5, ...
      t.LAYERTOP[i] = i == 1 ? 0.0 : t.LAYERBOTTOM[i - 1];
      t.LAYERBOTTOM[i] = t.LAYERTOP[i] - 2.5 * i;
      t.LAYERTHICKNESS[i] = 2.5 * i;
      project().TZQZMODELTABLE.TZMODEL[i] = 0;
      project().TZQZMODELTABLE.QZMODEL[i] = 0;
      project().TZQZMODELTABLE.FSMAX[i] = 3000.0 + i;
      project().TZQZMODELTABLE.FBMAX[i] = 900000.0;
    }
  }
  static void open_soil() {
    open_by_command(kSoilSummary);
    pump();
  }
  static void open_pile() {
    open_by_command(kPileSummary);
    pump();
  }
  static std::string fixed(double value, std::string_view format) {
    services::FixedText<32> text = services::FixedText<32>::blank();
    services::IDoubleToString(value, text, format);
    const std::string_view v = text.trimmed();
    return std::string(v.substr(v.find_first_not_of(' ')));
  }
  static std::string param_text(int m, int k) { return fixed(m * 10 + k + 0.25, "(F13.3)"); }
};

// Every layer's column by its material's model: the rows the model fills, "-" elsewhere, the
// automatic curve texts, and a material outside the set showing only the layer's own rows.
TEST_F(Summaries, SoilColumnsFollowTheMaterialModels) {
  put_material(1, 100, "Air");
  put_material(2, 129, "Spt soil");
  put_material(3, 104, "Icp clay");
  put_material(4, 130, "Lcpc soil");
  model::material_set(project(), 1).MATERIALPARAMS[2][2] = 12.7;
  put_layers({1, 2, 3, 4, 77});
  project().TZQZMODELTABLE.TZMODEL[3] = 10;  // outside the list
  project().TZQZMODELTABLE.QZMODEL[3] = 8;
  project().CPTSTORE.SELECTEDCPT = 0;
  open_soil();
  ASSERT_TRUE(shown(108));
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 5);

  struct Case {
    int layer;
    std::vector<std::pair<int, std::string>> rows;  // rows with their own texts
  };
  const std::vector<Case> cases{
      {1, {{1, "Air"}, {3, "Null Material - Air"}, {39, "API Clay"}, {40, "API Clay"}}},
      {2,
       {{1, "Spt soil"}, {3, "SPT-N Soil - Driven Pile"}, {4, param_text(2, 1)}, {23, "12"}, {24, param_text(2, 3)},
        {25, param_text(2, 4)}, {26, param_text(2, 5)}, {39, "Coyle and Reese Clay (1966)"}, {40, "API Clay"}}},
      {3,
       {{1, "Icp clay"}, {3, "ICP Soft Clay - Driven Pile"}, {4, param_text(3, 1)}, {9, param_text(3, 2)},
        {10, param_text(3, 8)}, {14, param_text(3, 3)}, {15, param_text(3, 4)}, {16, param_text(3, 5)},
        {39, "-"}, {40, "User-defined"}}},
      {4,
       {{1, "Lcpc soil"}, {3, "LCPC CPT Method - Driven Pile"}, {4, param_text(4, 1)}, {9, param_text(4, 2)},
        {10, param_text(4, 8)}, {42, param_text(4, 3)}, {43, param_text(4, 4)}, {44, param_text(4, 5)},
        {39, "API Sand"}, {40, "API Sand"}}},
      {5, {{39, "-"}, {40, "-"}}},
  };
  for (const Case& c : cases) {
    const int column = c.layer + 1;
    for (int row = 1; row <= input::kSoilSummaryRows; ++row) {
      std::string want = "-";
      for (const auto& [r, text] : c.rows)
        if (r == row) want = text;
      // The layer's own rows, whatever its material.
      if (row == 2) want = fixed(2.5 * c.layer, "(F5.1)");
      if (row == 37) want = std::to_string(3000 + c.layer) + ".000";
      if (row == 38) want = "900000.000";
      EXPECT_EQ(soil(column, row), want) << "layer " << c.layer << ", row " << row;
    }
  }

  // A selected CPT record takes the cone rows of the CPT-based models only.
  project().CPTSTORE.SELECTEDCPT = 1;
  put_material(5, 101, "Api clay");
  put_layers({3, 5});
  model::material_set(project(), 1).MATERIALPARAMS[5][8] = 4.5;
  open_soil();
  EXPECT_EQ(soil(2, 9), "-");
  EXPECT_EQ(soil(2, 10), "-");
  EXPECT_EQ(soil(2, 14), param_text(3, 3));
  EXPECT_EQ(soil(3, 10), "4.500");
  close_box(108);
  EXPECT_FALSE(shown(108));
}

// Column labels, widths of the count, colours by material (stored in the per-layer record too),
// and the labels of both unit systems.
TEST_F(Summaries, SoilColumnsLabelsAndColours) {
  put_material(1, 101, "Clay");
  put_material(2, 121, "Sand");
  std::vector<int> fifty;
  for (int k = 1; k <= 50; ++k) fifty.push_back(k % 2 == 1 ? 1 : 2);
  put_layers(fifty);
  for (const int units : {1, 2}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    open_soil();
    const grid::GridRecord& g = grid_record(108, kGrid);
    ASSERT_EQ(g.columnCount, 51);
    EXPECT_EQ(g.rowCount, 44);
    EXPECT_EQ(g.columnLabels[0], "No");
    EXPECT_EQ(g.columnLabels[1], "Layer Parameters");
    EXPECT_EQ(g.columnLabels[2], "Layer No 1");
    EXPECT_EQ(g.columnLabels[10], "Layer No 9");
    EXPECT_EQ(g.columnLabels[11], "Layer No10");
    EXPECT_EQ(g.columnLabels[51], "Layer No50");
    EXPECT_EQ(g.columns[0].templ.backgroundColour, -1);
    for (int k = 1; k <= 50; ++k) {
      const int colour = rgb(10 * (k % 2 == 1 ? 1 : 2), 20, 30);
      EXPECT_EQ(g.columns[static_cast<std::size_t>(k)].templ.backgroundColour, colour) << k;
      EXPECT_EQ(project().SOILLAYERPROPS.OLDCOLOUR[k], colour) << k;
    }
    const bool si = units == 1;
    EXPECT_EQ(soil(1, 1), "Layer Name");
    EXPECT_EQ(soil(1, 2), si ? "Layer Thickness (m)" : "Layer Thickness (ft)");
    EXPECT_EQ(soil(1, 10), si ? "Strength Increment with Depth (kPa/m)" : "Strength Increment with Depth (lbf/ft^2/ft)");
    EXPECT_EQ(soil(1, 37), si ? "Maximum ultimate shaft resistance, fs-max (kPa)"
                              : "Maximum ultimate shaft resistance, fs-max (lbf/ft^2)");
    EXPECT_EQ(soil(1, 24), "SPT-N constant, Aplha");
    EXPECT_EQ(soil(1, 44), si ? "LCPC Limiting Skin Friction, fs (kPa)" : "LCPC Limiting Skin Friction, fs (lbf/ft^2)");
    close_box(108);
  }
  // No layers: the label column alone.
  project().ANALYSISOPTIONS.UNITFLAG = 1;
  put_layers({});
  open_soil();
  const grid::GridRecord& g = grid_record(108, kGrid);
  EXPECT_EQ(g.columnCount, 1);
  EXPECT_EQ(soil(1, 44), "LCPC Limiting Skin Friction, fs (kPa)");
  close_box(108);
}

// The soil summary's CSV export is UTF-8 without a byte-order mark: a material name's "\u00f8",
// "\u00e9" and "\u20ac" are there as other programs read them. That file, and the same file in the
// code page the earlier exports were written in, load back through the grid's reader into the
// cells they came from.
TEST_F(Summaries, TheCsvExportIsUtf8AndLoadsBackInEitherForm) {
  const std::string material = "Kai \xf8st \xe9t\xe9 \x80" "5";
  put_material(1, 101, material);
  put_layers({1});
  open_soil();
  ASSERT_EQ(soil(2, 1), material);
  std::vector<std::string> cells;
  for (int row = 1; row <= input::kSoilSummaryRows; ++row)
    for (const int column : {1, 2}) cells.push_back(soil(column, row));

  const std::string exported = at("soil.csv");
  pt::record_desktop_opens();
  pt::answer_file_dialog(exported);
  dialog_driving::click(108, 1681);
  pt::stop_recording_desktop_opens();
  const std::string utf8 = fundara_test::file_contents(exported);
  ASSERT_NE(utf8.find("\"Kai \u00f8st \u00e9t\u00e9 \u20ac" "5\""), std::string::npos) << utf8;
  EXPECT_NE(utf8.substr(0, 3), "\xef\xbb\xbf");
  std::string earlier = utf8;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\u00f8", "\xf8"}, {"\u00e9", "\xe9"}, {"\u20ac", "\x80"}})
    for (std::size_t pos = earlier.find(from); pos != std::string::npos; pos = earlier.find(from, pos))
      earlier.replace(pos, from.size(), to);
  const std::string older = at("older.csv");
  fundara_test::put_file(older, earlier);

  for (const std::string& file : {exported, older}) {
    SCOPED_TRACE(file);
    dialogs::WDialogSelect(108);
    grid::WGridPutCellString(kGrid, 2, 1, "x");
    grid::WGridLoad(kGrid, file, std::nullopt, grid::csv_load::labels);
    std::vector<std::string> loaded;
    for (int row = 1; row <= input::kSoilSummaryRows; ++row)
      for (const int column : {1, 2}) loaded.push_back(soil(column, row));
    EXPECT_EQ(loaded, cells);
  }
  close_box(108);
}

// A bored-pile project reads the bored set for the same material numbers.
TEST_F(Summaries, BoredProjectsReadTheBoredSet) {
  put_material(1, 101, "Driven clay");
  put_layers({1});
  model::MaterialSet& bored = model::material_set(project(), 2);
  bored.NUMMATERIALS = 1;
  bored.MATERIALNAME[1].assign("Bored spt");
  bored.MODELNUMBER[1] = 227;
  bored.MATERIALPARAMS[1][2] = 7.9;
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  open_soil();
  EXPECT_EQ(soil(2, 1), "Bored spt");
  EXPECT_EQ(soil(2, 3), "SPT-N Soil - Bored Pile");
  EXPECT_EQ(soil(2, 23), "7");
  EXPECT_EQ(soil(2, 39), "Reese and O'Neill Sand (1989)") << "the T-Z curve by the name it has everywhere else";
  EXPECT_EQ(soil(2, 40), "API Clay") << "the Q-Z curve the analysis applies, as everywhere else";
  close_box(108);
}

struct Section {
  int type;
  std::vector<double> values;  // modulus, d1..d4
  int toe;
};

class PileSummaries : public Summaries {
 protected:
  static void put_sections(const std::vector<Section>& sections) {
    model::PileSectionTable& t = project().PILESECTIONTABLE;
    t.NUMSECTIONS = static_cast<std::int32_t>(sections.size());
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const int s = static_cast<int>(k) + 1;
      t.SECTIONTYPE[s] = sections[k].type;
      for (int j = 1; j <= 6; ++j) t.SECTIONPROPS[s][j] = 0.0;
      for (std::size_t j = 0; j < sections[k].values.size(); ++j)
        t.SECTIONPROPS[s][static_cast<int>(j) + 1] = sections[k].values[j];
      t.PIPEEND[s] = sections[k].toe;
    }
  }
};

// Every section type fills its own rows; area and perimeter come from the section's
// properties; a type outside the list shows "-" in rows 2 to 9, 11 and 12.
TEST_F(PileSummaries, SectionColumnsFollowTheType) {
  project().ANALYSISOPTIONS.MAXPILELENGTH = 18.5;
  project().PILEINFO.PLUGGED = 0;
  put_sections({
      {1, {32800000.0, 0.6}, 0},
      {2, {2.0e7, 0.4, 0.5}, 0},
      {3, {2.0e7, 0.5}, 0},
      {4, {2.0e8, 0.3, 0.4, 0.02, 0.03}, 0},
      {5, {2.0e8, 0.6, 0.5}, 1},
      {6, {2.0e7, 9.0, 2.5, 0.4}, 0},
      {5, {2.0e8, 0.5, 0.4}, 2},
      {9, {2.0e7, 0.5, 0.4}, 1},
  });
  open_pile();
  ASSERT_TRUE(shown(190));
  struct Case {
    int section;
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::vector<Case> cases{
      {1, {{2, "Circular Section"}, {3, "0.600"}, {11, "0.283"}, {12, "1.885"}, {13, "3.280E+07"}}},
      {2, {{2, "Rectangular Section"}, {4, "0.400"}, {5, "0.500"}, {11, "0.200"}, {12, "1.800"}, {13, "2.000E+07"}}},
      {3, {{2, "Octangonal Section"}, {4, "0.500"}, {13, "2.000E+07"}}},
      {4, {{2, "H Section"}, {4, "0.300"}, {5, "0.400"}, {6, "0.020"}, {7, "0.030"}, {13, "2.000E+08"}}},
      {5, {{2, "Pipe Section"}, {8, "0.600"}, {9, "0.500"}, {13, "2.000E+08"}, {14, "Closed-ended piles"}}},
      {6, {{2, "User Defined Section"}, {11, "0.400"}, {12, "2.500"}, {13, "2.000E+07"}}},
      {7, {{2, "Pipe Section"}, {8, "0.500"}, {9, "0.400"}, {13, "2.000E+08"}, {14, "Open-ended piles"}}},
      {8, {{13, "2.000E+07"}}},
  };
  for (const Case& c : cases) {
    const int column = c.section + 1;
    EXPECT_EQ(pile(column, 1), "Driven Pile");
    EXPECT_EQ(pile(column, 10), "18.500");
    for (int row = 2; row <= input::kPileSummaryRows; ++row) {
      if (row == 10) continue;
      // The octagonal, H and pipe areas and perimeters are checked against the section routine below.
      const int type = project().PILESECTIONTABLE.SECTIONTYPE[c.section];
      const bool computed = (row == 11 || row == 12) && type >= 3 && type <= 5;
      if (computed) continue;
      std::string want = "-";
      for (const auto& [r, text] : c.rows)
        if (r == row) want = text;
      EXPECT_EQ(pile(column, row), want) << "section " << c.section << ", row " << row;
    }
  }
  // The octagonal, H and pipe areas and perimeters are those of the model's section routine.
  for (const int s : {3, 4, 5, 7}) {
    const auto& v = project().PILESECTIONTABLE.SECTIONPROPS[s];
    const int type = project().PILESECTIONTABLE.SECTIONTYPE[s];
    double perimeter = 0, gross = 0, net = 0, second = 0;
    model::PILESECTIONPROPERTIES(type, v[2], type == 3 ? 0.0 : v[3], type == 4 ? v[4] : 0.0, type == 4 ? v[5] : 0.0,
                                 perimeter, gross, net, second);
    EXPECT_EQ(pile(s + 1, 11), fixed(gross, "(F8.3)")) << s;
    EXPECT_EQ(pile(s + 1, 12), fixed(perimeter, "(F8.3)")) << s;
  }
  // The last pipe listed leaves its toe option as the working one.
  EXPECT_EQ(project().PILEINFO.PLUGGED, 2);
  close_box(190);
  EXPECT_FALSE(shown(190));
}

// Labels, palette and the bored pile's row 1, for one and for ten sections, in both unit
// systems.
TEST_F(PileSummaries, LabelsAndPalette) {
  const std::vector<int> palette{rgb(224, 244, 246), rgb(236, 232, 156), rgb(97, 245, 139), rgb(30, 228, 246),
                                 rgb(242, 187, 100), rgb(170, 170, 255), rgb(244, 112, 72), rgb(203, 203, 152),
                                 rgb(141, 90, 237),  rgb(252, 90, 241)};
  for (const int count : {1, 10}) {
    for (const int units : {1, 2}) {
      std::vector<Section> sections(static_cast<std::size_t>(count), Section{1, {3.0e7, 0.5}, 0});
      put_sections(sections);
      project().ANALYSISOPTIONS.UNITFLAG = units;
      project().ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
      open_pile();
      const grid::GridRecord& g = grid_record(190, kGrid);
      ASSERT_EQ(g.columnCount, count + 1);
      EXPECT_EQ(g.rowCount, 14);
      EXPECT_EQ(g.columnLabels[0], "No");
      EXPECT_EQ(g.columnLabels[1], "Pile Parameters");
      EXPECT_EQ(g.columnLabels[static_cast<std::size_t>(count + 1)], "Section " + std::to_string(count));
      for (int k = 1; k <= count; ++k)
        EXPECT_EQ(g.columns[static_cast<std::size_t>(k)].templ.backgroundColour, palette[static_cast<std::size_t>(k - 1)]);
      const bool si = units == 1;
      EXPECT_EQ(pile(2, 1), "Bored Pile / Drilled Shaft");
      EXPECT_EQ(pile(1, 3), si ? "Pile Diameter (m)" : "Pile Diameter (ft)");
      EXPECT_EQ(pile(1, 11), si ? "Gross Section Area (m^2)" : "Gross Section Area (ft^2)");
      EXPECT_EQ(pile(1, 13), si ? "Pile Material Stiffness (kPa)" : "Pile Material Stiffness (kip/ft^2)");
      EXPECT_EQ(pile(1, 14), "Pipe Pile Toe Option");
      close_box(190);
    }
  }
}

// The older summary on its loaded dialog: one column per section, the labels as row labels in
// inches for English units, the stored area and perimeter of the current-pile record, and each
// section copied into that record.
TEST_F(PileSummaries, OlderVariantOnItsLoadedDialog) {
  put_sections({{1, {32800000.0, 0.6}, 0}, {6, {2.0e7, 9.0, 2.5, 0.4}, 0}});
  project().PILEINFO.AREA = 0.125;
  project().PILEINFO.PERIMETER = 1.75;
  // Not loaded: nothing happens.
  input::LOADPILEINPUTSUMMARY(project());
  EXPECT_EQ(dialogs::dialog_window_by_id(input::kOlderPileSummaryDialog), platform::Handle::none);
  dialogs::WDialogLoad(input::kOlderPileSummaryDialog);
  // The load cases of its list come with the dialog, in order, none chosen.
  const platform::Handle list =
      dialogs::dialog_field(dialogs::dialog_window_by_id(input::kOlderPileSummaryDialog), 1507);
  ASSERT_EQ(platform::control_class(list), platform::ControlClass::list_box);
  std::vector<std::string> cases;
  for (int i = 0; i < platform::item_count(list); ++i) cases.push_back(platform::item_text(list, i));
  EXPECT_EQ(cases, (std::vector<std::string>{"Load Case 1", "Load Case 2", "Load Case 3", "Combined Cases"}));
  EXPECT_EQ(platform::current_item(list), -1);
  for (const int units : {1, 2}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    input::LOADPILEINPUTSUMMARY(views_test::state().project);
    const grid::GridRecord& g = grid_record(206, 1506);
    ASSERT_EQ(g.columnCount, 2);
    EXPECT_EQ(g.columnLabels[0], "Pile Parameters");
    EXPECT_EQ(g.columnLabels[1], "Pile No 1");
    EXPECT_EQ(g.columnLabels[2], "Pile No 2");
    EXPECT_EQ(g.columns[0].templ.backgroundColour, rgb(236, 232, 156));
    EXPECT_EQ(g.columns[1].templ.backgroundColour, rgb(224, 244, 246));
    ASSERT_GE(g.rowLabels.size(), 13U);
    EXPECT_EQ(g.rowLabels[2], units == 1 ? "Pile Diameter (m)" : "Pile Diameter (in)");
    EXPECT_EQ(g.rowLabels[9], units == 1 ? "Pile Length (m)" : "Pile Length (ft)");
    EXPECT_EQ(g.rowLabels[12], units == 1 ? "Pile Material Stiffness (kPa)" : "Pile Material Stiffness (lbs/in^2)");
    EXPECT_EQ(cell(206, 1506, 1, 3), "0.600");
    EXPECT_EQ(cell(206, 1506, 1, 11), "0.125");
    EXPECT_EQ(cell(206, 1506, 1, 12), "1.750");
    EXPECT_EQ(cell(206, 1506, 1, 13), "32800000.0");
    EXPECT_EQ(cell(206, 1506, 2, 2), "User Defined Section");
    EXPECT_EQ(cell(206, 1506, 2, 11), "0.400");
    EXPECT_EQ(cell(206, 1506, 2, 12), "2.500");
  }
  // The last section is the current pile now.
  EXPECT_EQ(project().PILEINFO.CURRENTSECTIONTYPE, 6);
  EXPECT_DOUBLE_EQ(project().PILEINFO.CURRENTDIMS[2], 2.5);
  EXPECT_DOUBLE_EQ(project().PILEINFO.CURRENTMODULUS, 2.0e7);
}

}  // namespace input_summaries_test

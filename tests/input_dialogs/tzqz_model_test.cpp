// The Advanced Input dialog of a soil layer: the models it shows (the stored ones, or the ones
// the analysis takes for the layer's material), their parameter fields, the limits, the title,
// and OK and Apply.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/input_summaries.h"
#include "input/input_tree.h"
#include "input/rows.h"
#include "input_dialogs_fixture.h"
#include "dialogs/lists.h"
#include "input/tzqz_model.h"
#include "key_codes.h"
#include "model/limits.h"
#include "model/material_codes.h"
#include "model/material_models.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "reports_text/material_lines.h"
#include "resources/application.h"
#include "services/dialog_font.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "settlement/curve_models.h"

namespace input_dialogs_test {
namespace {

constexpr int kDialog = 242;
constexpr int kTzMenu = 1596;
constexpr int kQzMenu = 1597;
constexpr int kApply = 1687;
constexpr int kOk = 1676;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
using key_codes::kTabKey;

// The dialog's form as the program's resources lay it out (number 0 when missing).
services::DialogTemplate advanced_input_form() {
  resources::register_application();
  for (const services::EmbeddedResourceFile* file : services::embedded_resources()) {
    if (!file->file.ends_with("input_approach.fres")) continue;
    for (const services::DialogTemplate& d : services::parse_resources(file->text, file->file).dialogs)
      if (d.number == kDialog) return d;
  }
  return {};
}

class AdvancedInput : public InputDialogs {
 protected:
  // Layer 1 of material 1 in the set of the pile type, of the given model number.
  static void one_layer(int pile_type, int model_number) {
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
    model::MaterialSet& set = model::material_set(project(), pile_type);
    set.NUMMATERIALS = 1;
    set.MODELNUMBER[1] = model_number;
    set.MATERIALNAME[1].assign("Sand");
    project().SOILLAYERTABLE.NUMLAYERS = 1;
    project().SOILLAYERTABLE.LAYERMATERIAL[1] = 1;
  }
  // The layer grid's button of row `layer`: the routine takes the layer as the edited one.
  static void open(int layer) {
    input::load_advanced_input(views_test::state().project, layer);
    pump();
  }
  static int menu(int field) {
    dialogs::WDialogSelect(kDialog);
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    return item;
  }
};

// A layer whose indices are 0 opens on the automatic choices of the model tables, the curves
// the analysis applies, and OK without an edit keeps the automatic choices: the API sand methods
// (121, 122, 130) show the Q-Z curve under the sand's name, whose curve is the API clay one; a
// bored SPT sand (227) the analysis's Q-Z curve, not the sand curve the Q-Z table would offer. A
// material without a curve (150), or a layer without a material, shows the first entry.
TEST_F(AdvancedInput, AutomaticChoiceIsTheAnalysisCurve) {
  struct Case {
    int pile_type;
    int model_number;
    int material;  // 0: the layer names no material of the set
    int tz, qz;    // shown
  };
  const std::vector<Case> cases{{2, 227, 1, 7, 1}, {2, 241, 1, 8, 7}, {1, 121, 1, 2, 2}, {1, 122, 1, 3, 2},
                                {1, 130, 1, 2, 2}, {1, 150, 1, 1, 1}, {2, 221, 0, 1, 1}};
  // Shown, the layer's models kept automatic.
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model_number) + ", material " + std::to_string(c.material));
    one_layer(c.pile_type, c.model_number);
    project().SOILLAYERTABLE.LAYERMATERIAL[1] = c.material;
    auto& table = project().TZQZMODELTABLE;
    table.TZMODEL[1] = 0;
    table.QZMODEL[1] = 0;
    open(1);
    ASSERT_TRUE(shown(kDialog));
    EXPECT_EQ(menu(kTzMenu), c.tz);
    EXPECT_EQ(menu(kQzMenu), c.qz);
    click(kDialog, kOk);
    EXPECT_FALSE(shown(kDialog));
    EXPECT_EQ(table.TZMODEL[1], 0);
    EXPECT_EQ(table.QZMODEL[1], 0);
    // The curves shown are those the analysis applies for the automatic choices.
    if (c.material != 0 && settlement::qz_model_for_material(c.model_number) >= 1) {
      settlement::QzModelArgs automatic;
      automatic.material_model_number = c.model_number;
      automatic.diameter = 0.8;
      automatic.qmax = 4000.0;
      automatic.modulus = table.QZMODULUS[1];
      automatic.poisson = table.QZPOISSON[1];
      automatic.eps50 = table.QZEPS50[1];
      settlement::QzModelArgs stored = automatic;
      stored.model_index = c.qz;
      for (const double w : {0.001, 0.008, 0.04, 0.2})
        EXPECT_EQ(settlement::QZCALCULATION(stored, w), settlement::QZCALCULATION(automatic, w)) << w;
    }
    if (c.material != 0 && settlement::tz_model_for_material(c.model_number) >= 1) {
      EXPECT_EQ(c.tz, settlement::tz_model_for_material(c.model_number));
    }
  }
  one_layer(2, 227);
  project().TZQZMODELTABLE.TZMODEL[1] = 0;
  open(1);
  EXPECT_EQ(menu(kTzMenu), 7);
  EXPECT_EQ(std::string(input::kTzModelItems[6]), "TZ Curve - Reese and O'Neill Sand (1989)");
  close_box(kDialog);

  // Apply without a choice keeps the automatic choices too; a model chosen with the arrow keys
  // is stored, the other menu's choice left automatic.
  one_layer(1, 121);
  auto& table = project().TZQZMODELTABLE;
  table.TZMODEL[1] = 0;
  table.QZMODEL[1] = 0;
  open(1);
  click(kDialog, kApply);
  EXPECT_EQ(table.TZMODEL[1], 0);
  EXPECT_EQ(table.QZMODEL[1], 0);
  change(kDialog, kTzMenu, pt::press_key(kTzMenu, kDownArrow));
  const int chosen = menu(kTzMenu);
  EXPECT_EQ(chosen, 3);
  click(kDialog, kOk);
  EXPECT_EQ(table.TZMODEL[1], chosen);
  EXPECT_EQ(table.QZMODEL[1], 0);
}

// An automatic choice has one name wherever a layer's curve is named: the input tree, the soil
// summary, this dialog, the text results file and the printed material page. For every model of
// both sets the T-Z curve is named by the curve the analysis applies (the CPT methods' too), the
// Q-Z curve by the analysis's curve except where the API sand methods' API curve carries the
// sand's name and the null material, which the run gives none, names the API clay curve. OK
// without an edit keeps the automatic choices and every place keeps its names.
TEST_F(AdvancedInput, AnAutomaticChoiceHasOneNameEverywhere) {
  const std::vector<std::string> tz_names{"API Clay",
                                          "API Sand",
                                          "API RP2GEO Sand",
                                          "Coyle and Reese Clay (1966)",
                                          "Mosher Sand (1984)",
                                          "Reese and O'Neill Clay (1989)",
                                          "Reese and O'Neill Sand (1989)",
                                          "O'Neill and Hassan Rock (1994)"};
  const std::vector<std::string> qz_names{"API Clay", "API Sand", "Skempton (1951)", "Vijayvergiya (1977)",
                                          "Reese and O'Neill Clay (1989)", "Reese and O'Neill Sand (1989)",
                                          "Elastic-Plastic Model"};
  const std::map<int, int> qz_named_otherwise{{100, 1}, {121, 2}, {122, 2}, {130, 2}};
  // The five names of layer 1's curve (T-Z, else Q-Z), each without the words around it.
  const auto names = [this](bool tz) {
    std::vector<std::string> out;
    input::LOADFUNDARAINPUTTREEVIEW(project());
    std::string tree = "(none)";
    const int item = (tz ? input::tz_layer_item(1) : input::qz_layer_item(1)) + 23;
    for (const pt::TreeWalkItem& walked : pt::walk_tree(input::kInputTree, input::kInputTreeField))
      if (walked.identifier == item) tree = walked.label;
    out.push_back(tree);
    out.push_back(input::GETPROPERTYVALTXT(project(), 1)[tz ? 38 : 39]);
    open(1);
    dialogs::WDialogSelect(kDialog);
    int index = 0;
    services::FixedText<128> shown_text = services::FixedText<128>::blank();
    dialogs::WDialogGetMenu(tz ? kTzMenu : kQzMenu, index, shown_text.ref());
    const std::string dialog(shown_text.trimmed());
    out.push_back(dialog.substr(std::min(dialog.size(), std::string("TZ Curve - ").size())));
    hide(kDialog);
    for (const auto target : {reports_text::MaterialLinesFor::text_file, reports_text::MaterialLinesFor::printed_page}) {
      std::string report = "(none)";
      const std::string prefix = tz ? "- TZ Curve Model - " : "- QZ Curve Model - ";
      for (const reports_text::MaterialLine& line : reports_text::layer_material_lines(project(), 1, target).load_transfer)
        if (line.text.starts_with(prefix)) report = line.text.substr(prefix.size());
      out.push_back(report);
    }
    return out;
  };
  int models = 0;
  for (const int pile_type : {1, 2}) {
    for (const model::MaterialModel& row : model::material_models()) {
      if (!model::in_material_set(row, pile_type)) continue;
      SCOPED_TRACE("pile type " + std::to_string(pile_type) + ", model " + std::to_string(row.number));
      ++models;
      one_layer(pile_type, row.number);
      auto& table = project().TZQZMODELTABLE;
      table.TZMODEL[1] = 0;
      table.QZMODEL[1] = 0;
      const int tz = settlement::tz_model_for_material(row.number);
      const auto named = qz_named_otherwise.find(row.number);
      const int qz = named != qz_named_otherwise.end() ? named->second : settlement::qz_model_for_material(row.number);
      ASSERT_GE(tz, 1);
      ASSERT_GE(qz, 1);
      const std::vector<std::string> tz_before = names(true);
      const std::vector<std::string> qz_before = names(false);
      EXPECT_EQ(tz_before, std::vector<std::string>(5, tz_names[static_cast<std::size_t>(tz - 1)]));
      EXPECT_EQ(qz_before, std::vector<std::string>(5, qz_names[static_cast<std::size_t>(qz - 1)]));
      open(1);
      click(kDialog, kOk);
      EXPECT_EQ(table.TZMODEL[1], 0) << "an OK without an edit keeps the automatic T-Z choice";
      EXPECT_EQ(table.QZMODEL[1], 0) << "an OK without an edit keeps the automatic Q-Z choice";
      EXPECT_EQ(names(true), tz_before) << "an OK without an edit renames the T-Z curve";
      EXPECT_EQ(names(false), qz_before) << "an OK without an edit renames the Q-Z curve";
    }
  }
  EXPECT_EQ(models, 40) << "every model of both sets, the null material in each";
}

// A stored index outside the menus (a file may hold any) shows the automatic choice.
TEST_F(AdvancedInput, UnknownIndicesShowTheAutomaticChoice) {
  one_layer(1, 122);
  for (const int stored : {-3, 10, 99}) {
    project().TZQZMODELTABLE.TZMODEL[1] = stored;
    project().TZQZMODELTABLE.QZMODEL[1] = stored == 10 ? 9 : stored;
    open(1);
    EXPECT_EQ(menu(kTzMenu), 3) << stored;  // API RP2GEO Sand
    EXPECT_EQ(menu(kQzMenu), 2) << stored;  // API Sand
    close_box(kDialog);
  }
}

// Each model shows its own parameter with the layer's value and hides the others; the
// user-curve buttons appear for the user-defined models only.
TEST_F(AdvancedInput, ParameterFieldsFollowTheModels) {
  struct Case {
    int tz;
    int qz;
    int units;
    const char* tz_label;  // nullptr: hidden
    const char* qz_label;
    bool poisson;
  };
  const std::vector<Case> cases{
      {1, 3, 1, "API Residual Ratio", "Strain Factor, Eps50", false},
      {5, 7, 1, "Initial modulus of shaft resistance, Ef (kPa/m)", "Young's Modulus, E (kPa)", true},
      {5, 7, 2, "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)", "Young's Modulus, E (kip/ft^2)", true},
      {8, 1, 1, "Rock mass modulus, Em (kPa)", nullptr, false},
      {9, 8, 1, nullptr, nullptr, false},
      {2, 5, 2, nullptr, nullptr, false},
  };
  one_layer(2, 221);
  project().SOILLAYERTABLE.NUMLAYERS = 2;
  auto& table = project().TZQZMODELTABLE;
  table.TZRESIDUALRATIO[2] = 0.75;
  table.TZMODULUS[2] = 45000.0;
  table.QZEPS50[2] = 0.02;
  table.QZMODULUS[2] = 120000.0;
  table.QZPOISSON[2] = 0.35;
  for (const Case& c : cases) {
    SCOPED_TRACE("T-Z " + std::to_string(c.tz) + ", Q-Z " + std::to_string(c.qz));
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    table.TZMODEL[2] = c.tz;
    table.QZMODEL[2] = c.qz;
    open(2);
    EXPECT_EQ(visible(kDialog, 1660), c.tz_label != nullptr);
    if (c.tz_label != nullptr) {
      EXPECT_EQ(field_text(kDialog, 1659), c.tz_label);
      EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), c.tz == 1 ? 0.75 : 45000.0);
    }
    EXPECT_EQ(visible(kDialog, 1661), c.qz_label != nullptr);
    if (c.qz_label != nullptr) {
      EXPECT_EQ(field_text(kDialog, 1662), c.qz_label);
      EXPECT_DOUBLE_EQ(field_double(kDialog, 1661), c.qz == 3 ? 0.02 : 120000.0);
    }
    EXPECT_EQ(visible(kDialog, 1663), c.poisson);
    if (c.poisson) {
      EXPECT_DOUBLE_EQ(field_double(kDialog, 1663), 0.35);
    }
    EXPECT_EQ(visible(kDialog, 1744), c.tz == 9);
    EXPECT_EQ(visible(kDialog, 1639), c.qz == 8);
    EXPECT_EQ(field_text(kDialog, 1017), c.units == 1 ? "Maximum ultimate shaft resistance, fs-max (kPa)"
                                                      : "Maximum ultimate shaft resistance, fs-max (lbf/ft^2)");
    close_box(kDialog);
  }
}

// Each English modulus is labelled, in the dialog and in the input tree, in the unit the
// project holds it in: one of the label's unit is, in SI, what the unit switch multiplies the
// field's value by.
TEST_F(AdvancedInput, EnglishModulusLabelsNameTheUnitTheValueIsHeldIn) {
  // The SI value of one of each English unit a label may name.
  const std::map<std::string, double> si_value_of{
      {"lbf/ft^2", model::UnitConstants::kpa_per_psf},
      {"lbf/ft^2/ft", model::UnitConstants::knm3_per_pcf},
      {"kip/ft^2", model::UnitConstants::kpa_per_ksf},
  };
  struct Case {
    const char* what;
    int tz, qz;
    int label;      // the dialog's label field
    int tree_item;  // the tree item of the value with its unit
    model::Array<double, model::kMaxLayers> model::TzQzModelTable::*field;
  };
  const std::vector<Case> cases{
      {"T-Z Ef", 5, 1, 1659, input::tz_layer_item(1) + 25, &model::TzQzModelTable::TZMODULUS},
      {"T-Z Em", 8, 1, 1659, input::tz_layer_item(1) + 25, &model::TzQzModelTable::TZMODULUS},
      {"Q-Z E", 1, 7, 1662, input::qz_layer_item(1) + 25, &model::TzQzModelTable::QZMODULUS},
  };
  const auto unit_of = [](const std::string& text) {
    const std::size_t open = text.rfind('(');
    return open == std::string::npos || text.back() != ')' ? std::string("(none)")
                                                            : text.substr(open + 1, text.size() - open - 2);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    one_layer(2, 221);
    project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
    auto& table = project().TZQZMODELTABLE;
    table.TZMODEL[1] = c.tz;
    table.QZMODEL[1] = c.qz;
    // What the switch to SI makes of 1 in the field: the SI value of its English unit.
    auto converted = std::make_unique<model::ProjectModel>(project());
    (converted->TZQZMODELTABLE.*(c.field))[1] = 1.0;
    model::FUNDARAINPUTUNITCONVERSION(*converted, model::kToSI);
    const double factor = (converted->TZQZMODELTABLE.*(c.field))[1];

    open(1);
    const std::string dialog_unit = unit_of(field_text(kDialog, c.label));
    close_box(kDialog);
    input::LOADFUNDARAINPUTTREEVIEW(project());
    std::string tree_unit = "(no item)";
    for (const pt::TreeWalkItem& walked : pt::walk_tree(input::kInputTree, input::kInputTreeField))
      if (walked.identifier == c.tree_item) tree_unit = unit_of(walked.label);
    for (const std::string& unit : {dialog_unit, tree_unit}) {
      ASSERT_TRUE(si_value_of.contains(unit)) << unit;
      EXPECT_NEAR(si_value_of.at(unit), factor, 1e-12 * factor) << unit;
    }
  }
}

// A model chosen in a menu shows its parameter with the edited layer's value, in the project's
// units; a layer outside the table leaves the value as it was.
TEST_F(AdvancedInput, TheModelMenusShowTheirParameterForTheEditedLayer) {
  one_layer(2, 221);
  project().SOILLAYERTABLE.NUMLAYERS = 9;
  auto& table = project().TZQZMODELTABLE;
  for (int layer = 1; layer <= 9; ++layer) {
    table.TZRESIDUALRATIO[layer] = 0.1 * layer;
    table.TZMODULUS[layer] = 1000.0 * layer;
    table.QZEPS50[layer] = 0.001 * layer;
    table.QZMODULUS[layer] = 2000.0 * layer;
    table.QZPOISSON[layer] = 0.01 * layer;
  }
  open(2);
  const auto choose = [](int menu, int item) {
    dialogs::WDialogSelect(kDialog);
    dialogs::WDialogPutOption(menu, item);
    (void)views_test::dispatch_one(windows::kind::field_changed, 0, menu);
  };

  struct TzCase {
    int t, units;
    std::string label;  // empty: the parameter hidden
    double value;
  };
  // Each case another entry: the entry shown chosen again changes nothing.
  const std::vector<TzCase> tz{
      {1, 1, "API Residual Ratio", 0.2},
      {5, 1, "Initial modulus of shaft resistance, Ef (kPa/m)", 2000.0},
      {8, 2, "Rock mass modulus, Em (lbf/ft^2)", 2000.0},
      {5, 2, "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)", 2000.0},
      {8, 1, "Rock mass modulus, Em (kPa)", 2000.0},
      {2, 1, "", 0.0},
      {9, 1, "", 0.0},
  };
  for (const TzCase& c : tz) {
    SCOPED_TRACE(testing::Message() << "T-Z " << c.t << " units " << c.units);
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    choose(1596, c.t);
    EXPECT_EQ(visible(kDialog, 1744), c.t == 9);
    EXPECT_EQ(visible(kDialog, 1659), !c.label.empty());
    EXPECT_EQ(visible(kDialog, 1660), !c.label.empty());
    if (c.label.empty()) continue;
    EXPECT_EQ(field_text(kDialog, 1659), c.label);
    EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), c.value);
  }

  struct QzCase {
    int q, units;
    std::string label;
    double value, poisson;  // poisson < 0: its field hidden
  };
  const std::vector<QzCase> qz{
      {3, 1, "Strain Factor, Eps50", 0.002, -1.0},
      {7, 1, "Young's Modulus, E (kN/m^2)", 4000.0, 0.02},
      {1, 1, "", 0.0, -1.0},
      {7, 2, "Young's Modulus, E (kip/ft^2)", 4000.0, 0.02},
      {8, 1, "", 0.0, -1.0},
  };
  for (const QzCase& c : qz) {
    SCOPED_TRACE(testing::Message() << "Q-Z " << c.q << " units " << c.units);
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    choose(1597, c.q);
    EXPECT_EQ(visible(kDialog, 1639), c.q == 8);
    EXPECT_EQ(visible(kDialog, 1662), !c.label.empty());
    EXPECT_EQ(visible(kDialog, 1661), !c.label.empty());
    EXPECT_EQ(visible(kDialog, 1664), c.poisson >= 0.0);
    EXPECT_EQ(visible(kDialog, 1663), c.poisson >= 0.0);
    if (c.label.empty()) continue;
    EXPECT_EQ(field_text(kDialog, 1662), c.label);
    EXPECT_NEAR(field_double(kDialog, 1661), c.value, 1e-4);
    if (c.poisson >= 0.0) {
      EXPECT_NEAR(field_double(kDialog, 1663), c.poisson, 1e-3);
    }
  }

  // An edited layer outside the table leaves the value as it was.
  input::advanced_input_layer() = 0;
  dialogs::WDialogSelect(kDialog);
  dialogs::WDialogPutDouble(1660, 5.5);
  choose(1596, 1);
  EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), 5.5);
  EXPECT_TRUE(visible(kDialog, 1660));
}

// The focus passing a model menu by Tab or Shift+Tab leaves the parameters typed, and OK stores
// them; the models chosen 5 -> 8 -> 5 show the layer's stored modulus again under the first
// model's label.
TEST_F(AdvancedInput, AFocusMoveThroughAModelMenuKeepsTheTypedParameters) {
  windows::EventEnable(windows::kind::field_changed, 1);
  const pt::KeyStroke tab{kTabKey, {}};
  const pt::KeyStroke back_tab{kTabKey, platform::Modifiers{false, true, false}};
  const std::vector<std::pair<std::string, std::vector<pt::FieldInput>>> moves{
      {"Shift+Tab into each menu", {pt::press_key(1660, back_tab), pt::press_key(1661, back_tab)}},
      {"Tab into the Q-Z menu", {pt::press_key(1660, tab)}},
  };
  auto& table = project().TZQZMODELTABLE;
  for (const auto& [what, inputs] : moves) {
    SCOPED_TRACE(what);
    one_layer(1, 101);
    table.TZMODEL[1] = 5;
    table.QZMODEL[1] = 7;
    table.TZMODULUS[1] = 2000.0;
    table.QZMODULUS[1] = 4000.0;
    table.QZPOISSON[1] = 0.3;
    open(1);
    type(kDialog, 1660, "3500");
    type(kDialog, 1661, "45000");
    type(kDialog, 1663, "0.25");
    for (const pt::FieldInput& input : inputs) pt::inject(kDialog, input);
    windows::EventTimerSet(200, 4143, 2);  // a frame timer's number, after the input
    dispatch_until(windows::kind::timer, 4143);
    EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), 3500.0);
    EXPECT_DOUBLE_EQ(field_double(kDialog, 1661), 45000.0);
    EXPECT_DOUBLE_EQ(field_double(kDialog, 1663), 0.25);
    click(kDialog, kOk);
    EXPECT_EQ(table.TZMODULUS[1], 3500.0);
    EXPECT_EQ(table.QZMODULUS[1], 45000.0);
    EXPECT_EQ(table.QZPOISSON[1], 0.25);
  }
  open(1);
  type(kDialog, 1660, "777");
  for (const int key : {kDownArrow, kDownArrow, kDownArrow, kUpArrow, kUpArrow, kUpArrow}) change(kDialog, kTzMenu, pt::press_key(kTzMenu, key));
  EXPECT_EQ(menu(kTzMenu), 5);
  EXPECT_EQ(field_text(kDialog, 1659), "Initial modulus of shaft resistance, Ef (kPa/m)");
  EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), 777.0) << "the menu back where the fill showed it, the value typed";
  close_box(kDialog);
}

// The title names the layer by its digits; OK stores the menus, the chosen models' parameters
// and the limits; Apply stores and shows the layer again; a model's unused parameter stays.
TEST_F(AdvancedInput, OkAndApplyStoreTheLayer) {
  one_layer(1, 101);
  project().SOILLAYERTABLE.NUMLAYERS = 12;
  for (int i = 2; i <= 12; ++i) project().SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
  auto& table = project().TZQZMODELTABLE;
  table.TZMODEL[12] = 5;
  table.QZMODEL[12] = 7;
  table.TZRESIDUALRATIO[12] = 0.6;
  open(12);
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(kDialog)),
            "T-Z and Q-Z Curve Model Advanced Input - Soil Layer 12");
  type(kDialog, 1660, "2500");
  type(kDialog, 1661, "50000");
  type(kDialog, 1663, "0.25");
  type(kDialog, 1598, "150");
  type(kDialog, 1599, "4000");
  click(kDialog, kApply);
  EXPECT_TRUE(shown(kDialog));
  EXPECT_DOUBLE_EQ(table.TZMODULUS[12], 2500.0);
  EXPECT_DOUBLE_EQ(table.QZMODULUS[12], 50000.0);
  EXPECT_DOUBLE_EQ(table.QZPOISSON[12], 0.25);
  EXPECT_DOUBLE_EQ(table.FSMAX[12], 150.0);
  EXPECT_DOUBLE_EQ(table.FBMAX[12], 4000.0);
  EXPECT_DOUBLE_EQ(table.TZRESIDUALRATIO[12], 0.6);
  EXPECT_DOUBLE_EQ(field_double(kDialog, 1599), 4000.0);
  // The user moves the T-Z menu from Mosher sand to the rock model: the same field, relabelled,
  // with the layer's stored value.
  change(kDialog, kTzMenu, pt::press_key(kTzMenu, kDownArrow));
  change(kDialog, kTzMenu, pt::press_key(kTzMenu, kDownArrow));
  change(kDialog, kTzMenu, pt::press_key(kTzMenu, kDownArrow));
  EXPECT_EQ(menu(kTzMenu), 8);
  EXPECT_EQ(field_text(kDialog, 1659), "Rock mass modulus, Em (kPa)");
  EXPECT_DOUBLE_EQ(field_double(kDialog, 1660), 2500.0);
  click(kDialog, kOk);
  EXPECT_FALSE(shown(kDialog));
  EXPECT_EQ(table.TZMODEL[12], 8);
  EXPECT_EQ(table.QZMODEL[12], 7);
  EXPECT_EQ(input::advanced_input_layer(), 12);
  EXPECT_EQ(table.TZMODEL[1], 0);
}

// The API residual ratio keeps to 0.1 to 0.9, and Poisson's ratio of the elastic-plastic base to
// 0.01 to 0.5 (at 1 the curve divides by zero, above it the base resistance turns negative): OK
// refuses a value outside and stores one within.
TEST_F(AdvancedInput, ParametersKeepTheirRanges) {
  constexpr int kAfterPress = 4143;  // a frame timer's number
  struct Case {
    int pile_type, model_number, tz, qz, field;
    double* (*stored)(model::TzQzModelTable&);
    double before;
    std::vector<const char*> refused;
    const char* taken;
    double value;
  };
  const Case cases[] = {
      {1, 101, 1, 0, 1660, [](model::TzQzModelTable& t) { return &t.TZRESIDUALRATIO[1]; }, 0.9, {"0.95", "0.05"}, "0.5", 0.5},
      {2, 241, 0, 7, 1663, [](model::TzQzModelTable& t) { return &t.QZPOISSON[1]; }, 0.3, {"1", "2", "0.51"}, "0.5", 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    one_layer(c.pile_type, c.model_number);
    auto& table = project().TZQZMODELTABLE;
    table.TZMODEL[1] = c.tz;
    table.QZMODEL[1] = c.qz;
    *c.stored(table) = c.before;
    open(1);
    for (const char* typed : c.refused) {
      type(kDialog, c.field, typed);
      // The press, then every event up to a timer set after it: a refused press beeps and
      // sends no push.
      const int beeps = pt::beep_count();
      pt::inject(kDialog, pt::click(kOk));
      windows::EventTimerSet(300, kAfterPress, 2);
      dispatch_until(windows::kind::timer, kAfterPress);
      EXPECT_GT(pt::beep_count(), beeps) << typed;
      EXPECT_TRUE(shown(kDialog)) << typed;
      EXPECT_DOUBLE_EQ(*c.stored(table), c.before) << typed;
    }
    type(kDialog, c.field, c.taken);
    click(kDialog, kOk);
    EXPECT_FALSE(shown(kDialog));
    EXPECT_DOUBLE_EQ(*c.stored(table), c.value);
  }
}

// A layer beyond the table opens nothing, and the edited layer stays a layer of the table.
TEST_F(AdvancedInput, LayersOutsideTheTableOpenNothing) {
  one_layer(1, 101);
  input::advanced_input_layer() = 1;
  for (const int layer : {0, 2, 51, -1}) {
    open(layer);
    EXPECT_FALSE(shown(kDialog)) << layer;
    EXPECT_EQ(input::advanced_input_layer(), 1) << layer;
  }
}

// The Advanced Input button of a row of the Soil Layers grid opens the dialog for that layer.
TEST_F(AdvancedInput, OpenedFromTheLayerGrid) {
  one_layer(1, 101);
  project().SOILLAYERTABLE.NUMLAYERS = 3;
  for (int i = 1; i <= 3; ++i) {
    project().SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
    project().SOILLAYERTABLE.LAYERTOP[i] = -5.0 * (i - 1);
    project().SOILLAYERTABLE.LAYERBOTTOM[i] = -5.0 * i;
  }
  views_test::open_by_command(40016);
  pump();
  ASSERT_TRUE(shown(186));
  pt::inject(186, pt::at_cell(pt::click(1425), 5, 2));
  dispatch_until(windows::kind::grid_button, 1425);
  pump();
  EXPECT_TRUE(shown(kDialog));
  EXPECT_EQ(input::advanced_input_layer(), 2);
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(kDialog)),
            "T-Z and Q-Z Curve Model Advanced Input - Soil Layer 2");
  click(kDialog, kOk);
  hide(186);
}

// The title the dialog takes for the highest layer, the longest it puts, needs no wider a title
// bar than the title its form declares for its fill, so that the form is laid out wide enough
// to show it whole.
TEST_F(AdvancedInput, TheHighestLayersTitleFitsTheFormsTitleBar) {
  const services::DialogTemplate form = advanced_input_form();
  ASSERT_EQ(form.number, kDialog);
  one_layer(1, 101);
  project().SOILLAYERTABLE.NUMLAYERS = model::kMaxLayers;
  for (int i = 1; i <= model::kMaxLayers; ++i) project().SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
  open(model::kMaxLayers);
  ASSERT_TRUE(shown(kDialog));
  const std::string title = platform::dialog_title(dialogs::dialog_window_by_id(kDialog));
  EXPECT_EQ(title, "T-Z and Q-Z Curve Model Advanced Input - Soil Layer " + std::to_string(model::kMaxLayers));
  EXPECT_LE(services::caption_bar_units(title), services::caption_bar_units(form.fill_title)) << title;
  EXPECT_GE(form.width, services::caption_bar_units(title)) << title;
  click(kDialog, kOk);
}

// Every label the dialog shows, for each model of both menus in either unit system, when it
// opens and after a menu change, fits the rectangle its form gives it, measured in the dialog
// font as the form's columns are: no unit is cut off.
TEST_F(AdvancedInput, EveryLabelFitsItsRectangle) {
  const services::DialogTemplate form = advanced_input_form();
  ASSERT_EQ(form.number, kDialog);
  int labels_seen = 0;
  const auto labels_fit = [&](const std::string& when) {
    const platform::Handle dialog = dialogs::dialog_window_by_id(kDialog);
    for (const services::DialogControl& control : form.controls) {
      if (control.control_class != services::ControlClass::Static || control.id <= 0) continue;
      const platform::Handle label = dialogs::dialog_field(dialog, control.id);
      if (!platform::is_shown(label)) continue;
      ++labels_seen;
      const std::string text = platform::text(label);
      EXPECT_LE(services::dialog_text_units(text), control.width) << when << ": \"" << text << "\"";
    }
  };
  const auto choose = [](int menu, int item) {
    dialogs::WDialogSelect(kDialog);
    dialogs::WDialogPutOption(menu, item);
    (void)views_test::dispatch_one(windows::kind::field_changed, 0, menu);
  };
  one_layer(2, 221);
  auto& table = project().TZQZMODELTABLE;
  for (const int units : {1, 2}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    const std::string system = units == 1 ? "SI" : "English";
    for (int tz = 1; tz <= 9; ++tz) {
      table.TZMODEL[1] = tz;
      table.QZMODEL[1] = std::min(tz, 8);
      open(1);
      labels_fit(system + ", opened on T-Z " + std::to_string(tz) + ", Q-Z " + std::to_string(std::min(tz, 8)));
    }
    // Opened on the last entries (seen above): every other entry chosen is a change.
    for (int tz = 1; tz <= 9; ++tz) {
      choose(kTzMenu, tz);
      labels_fit(system + ", T-Z " + std::to_string(tz) + " chosen");
    }
    for (int qz = 1; qz <= 8; ++qz) {
      choose(kQzMenu, qz);
      labels_fit(system + ", Q-Z " + std::to_string(qz) + " chosen");
    }
    close_box(kDialog);
  }
  EXPECT_GT(labels_seen, 100) << "the labels were not found";
}

}  // namespace
}  // namespace input_dialogs_test

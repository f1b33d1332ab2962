// The material dialog as the user meets it: Edit in Material Sets opens the chosen material
// with the layout of its model, labels in the project's units; OK stores what the fields hold,
// or refuses the first implausible value and leaves the material as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "material_dialogs_fixture.h"
#include "model/material_codes.h"
#include "model_digest.h"
#include "model/records_soil.h"
#include "platform/message_boxes.h"

namespace {

using namespace material_test;
namespace answer = platform::box_answer;

constexpr int kEdit = 1412;
constexpr int kApply = 1422;
constexpr int kMaterialOk = 1423;
constexpr int kModelMenu = 1373;
constexpr int kSoilTypeMenu = 1702;
constexpr int kKeyA = 65;
constexpr int kAfterPress = 4142;  // a frame timer's number
constexpr int kShown = 1;
constexpr int kHidden = 3;

class MaterialDialog : public MaterialDialogs {
 protected:
  // Material 2 of a set of three, with its soil type, model and slots, opened by Edit.
  static void edit(int pile_type, int units, int soil_type, int model_number, std::array<double, 8> slots) {
    fill_set(pile_type, 3);
    project().ANALYSISOPTIONS.UNITFLAG = units;
    set().MATERIALSOILTYPE[2] = soil_type;
    set().MODELNUMBER[2] = model_number;
    for (int k = 1; k <= 8; ++k) set().MATERIALPARAMS[2][k] = slots[static_cast<std::size_t>(k - 1)];
    views_test::open_by_command(kSoilMaterials);
    choose(2);
    click(kEdit);
  }
  static std::string text_of(int field) {
    dialogs::WDialogSelect(input::kMaterialDialog);
    services::FixedText<256> text = services::FixedText<256>::blank();
    dialogs::WDialogGetString(field, text.ref());
    return std::string(text.trimmed());
  }
  static int state207(int field) {
    dialogs::WDialogSelect(input::kMaterialDialog);
    return dialogs::DialogFieldQuery(field, 6);
  }
  static void put(int field, double value) {
    dialogs::WDialogSelect(input::kMaterialDialog);
    dialogs::WDialogPutDouble(field, value, "(F15.3)");
  }
  static std::array<double, 8> stored_slots() {
    std::array<double, 8> out{};
    for (int k = 1; k <= 8; ++k) out[static_cast<std::size_t>(k - 1)] = set().MATERIALPARAMS[2][k];
    return out;
  }
  static std::size_t boxes() { return pt::message_boxes_seen().size(); }
  // The user's keys in a field of the material dialog: all of it selected, then the text.
  static void type_over(int field, std::string_view text) {
    pt::inject(input::kMaterialDialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    views_test::settle();
    pt::inject(input::kMaterialDialog, pt::type_into(field, text));
    views_test::settle();
  }
  // A click on a button of the material dialog, then every event up to a timer set after it,
  // each handed to the dispatch: a refused press sends no push.
  static void press(int button) {
    pt::inject(input::kMaterialDialog, pt::click(button));
    windows::EventTimerSet(100, kAfterPress, 2);
    views_test::dispatch_until(windows::kind::timer, kAfterPress);
  }
};

// What the dialog shows for a model in either unit system, and what OK then stores.
TEST_F(MaterialDialog, EachModelShowsItsLayoutAndOkStoresItsSlots) {
  struct Case {
    int pile_type, units, soil_type, model;
    std::array<double, 8> slots;
    std::string method;                  // the entry the model menu shows
    std::map<int, std::string> labels;   // label field -> text
    std::vector<int> hidden;             // value fields hidden
    std::string advanced_title;          // empty: group 1374 hidden
    std::array<double, 8> stored;        // after OK
  };
  const std::vector<Case> cases{
      {1, 1, 3, 101, {18, 50, 7, 7, 7, 7, 7, 2}, "1. API Clay",
       {{1203, "Total Unit Weight (kN/m\xB3)"}, {1378, "Undrained Shear Strength, Su (kPa)"},
        {1379, "Su - Rate of Change, (kPa/m)"}},
       {1372, 1375, 1398, 1404, 1407, 1408}, "", {18, 50, 0, 0, 0, 0, 0, 2}},
      {1, 2, 3, 103, {110, 900, 0, 0, 0, 0, 0, 20}, "3. USACE Clay",
       {{1203, "Total Unit Weight (lbf/ft\xB3)"}, {1378, "Undrained Shear Strength, Su (lbf/ft\xB2)"},
        {1379, "Su - Rate of Change, (lbf/ft\xB2/ft)"}},
       {1398, 1404}, "", {110, 900, 0, 9, 0, 0, 0, 20}},
      {1, 1, 2, 121, {19, 30, 0.8, 20, 80, 5000, 0, 0}, "1. API Sand",
       {{1378, "API Friction Angle, Delta (Deg)"}, {1396, "Coefficient of lateral earth pressure, K"},
        {1409, "Bearing Capacity Factor, Nq"}, {1411, "Limiting Skin Friction, fs (kPa)"},
        {1414, "Limiting Unit End Bearing, fb (kPa)"}},
       {1371, 1372, 1375}, "Advanced properties for API Sand", {19, 30, 0.8, 20, 80, 5000, 0, 0}},
      {1, 2, 2, 121, {120, 30, 0.8, 20, 1670, 104000, 0, 0}, "1. API Sand",
       {{1203, "Total Unit Weight (lbf/ft\xB3)"}, {1411, "Limiting Skin Friction, fs (lbf/ft\xB2)"},
        {1414, "Limiting Unit End Bearing, fb (lbf/ft\xB2)"}},
       {1371}, "Advanced properties for API Sand", {120, 30, 0.8, 20, 1670, 104000, 0, 0}},
      // Rowe and Armitage: a stored beta and Ncr are shown as they are, empty ones as 0.5 and
      // 2.5, which OK then stores.
      {2, 2, 4, 241, {140, 200000, 0.3, 0, 3.0, 0, 0, 100}, "1. Weathered Rock - Rowe and Armitage",
       {{1203, "Total Unit Weight (lbf/ft\xB3)"}, {1378, "UCS (lbf/ft\xB2)"},
        {1379, "UCS Strength - Rate of Change, (lbf/ft\xB2/ft)"}, {1396, "Factor for Shaft Resistance, Alpha"},
        {1409, "Factor for Shaft Resistance, Beta"}},
       {1372, 1375, 1408}, "Advanced properties for Rowe and Armitage (1987)", {140, 200000, 0.3, 0.5, 3.0, 0, 0, 100}},
      // Kulhawy and Phoon: the exponent no field shows, 0 as a file may carry it, is 0.5 after OK.
      {2, 1, 4, 245, {24, 5000, 0.3, 0, 12.5, 0, 0, 100}, "5. Weathered Rock - Kulhawy and Phoon",
       {{1396, "Factor for Shaft Resistance, Chi"}}, {1372, 1375, 1408}, "Advanced properties for Kulhawy and Phoon (1993)",
       {24, 5000, 0.3, 0.5, 12.5, 0, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << (c.units == 1 ? " SI" : " English"));
    edit(c.pile_type, c.units, c.soil_type, c.model, c.slots);
    ASSERT_TRUE(shown(input::kMaterialDialog));
    EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(input::kMaterialDialog)),
              c.pile_type == 1 ? "Driven Pile Material Input  - Material No 2" : "Bored Pile Material Input  - Material No 2");
    dialogs::WDialogSelect(input::kMaterialDialog);
    int index = 0;
    services::FixedText<128> method = services::FixedText<128>::blank();
    dialogs::WDialogGetMenu(kModelMenu, index, method.ref());
    EXPECT_EQ(method.trimmed(), c.method);
    EXPECT_EQ(text_of(1416), "Soil 2");
    for (const auto& [label, text] : c.labels) {
      EXPECT_EQ(text_of(label), text) << "label " << label;
      EXPECT_EQ(state207(label), kShown) << "label " << label;
    }
    for (const int field : c.hidden) EXPECT_EQ(state207(field), kHidden) << "field " << field;
    EXPECT_EQ(state207(1374), c.advanced_title.empty() ? kHidden : kShown);
    if (!c.advanced_title.empty()) {
      EXPECT_EQ(text_of(1374), c.advanced_title);
    }
    EXPECT_EQ(text_of(1369), [&] {
      std::string t = std::to_string(c.slots[0]);
      return t.substr(0, t.find('.') + 4);
    }());
    // OK without an edit keeps what the material holds, shown or not.
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
    EXPECT_FALSE(shown(input::kMaterialDialog));
    EXPECT_EQ(stored_slots(), c.slots);
    click(kOk);
    // After an edit (the name here), OK stores what the layout reads and sets.
    edit(c.pile_type, c.units, c.soil_type, c.model, c.slots);
    type_over(1416, "Renamed");
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
    EXPECT_FALSE(shown(input::kMaterialDialog));
    EXPECT_EQ(stored_slots(), c.stored);
    EXPECT_EQ(set().MODELNUMBER[2], c.model);
    EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Renamed");
    click(kOk);
  }
}

// The first value that fails its check is named with its status; nothing of the material
// changes, whether the user goes back to the field or cancels.
TEST_F(MaterialDialog, ARefusedValueLeavesTheMaterialUnchanged) {
  struct Case {
    int soil_type, model, field, slot;
    std::string message;
    int status;
    double value = 0.0;  // the refused value
  };
  const std::vector<Case> cases{
      {3, 101, 1369, 1, "Soil unit weight must be greater than zero", 21},
      {3, 101, 1370, 2, "Undrained shear strength must be greater than zero", 22},
      {2, 121, 1404, 4, "Bearing Capacity Factor Nq must be greater than zero", 54},
      // A friction or interface angle of 90 degrees or more.
      {2, 121, 1370, 2, "API friction angle must be less than 90 degrees", 52, 91.0},
      {3, 104, 1407, 5, "Friction Angle at Failure,Phi-f for ICP clay must be less than 90 degrees", 45, 90.0},
      {2, 126, 1398, 3, "Friction Angle at Failure, Phi-cv must be less than 90 degrees", 93, 135.0},
  };
  const std::array<double, 8> slots{19, 30, 0.8, 20, 80, 5000, 0, 3};
  for (const Case& c : cases) {
    for (const int reply : {answer::ok, answer::cancel}) {
      SCOPED_TRACE(testing::Message() << "model " << c.model << " field " << c.field << " reply " << reply);
      edit(1, 1, c.soil_type, c.model, slots);
      const std::array<double, 8> before = stored_slots();
      put(1370, 44.0);
      put(c.field, c.value);
      dialogs::WDialogPutString(1416, "Renamed");
      pt::answer_message_box(reply);
      const std::size_t seen = boxes();
      views_test::forget_profile_and_tree();
      click(kMaterialOk, input::kMaterialDialog);
      ASSERT_EQ(boxes(), seen + 1);
      if (reply == answer::ok) {
        EXPECT_EQ(views_test::tree_builds(), 0) << "a refused input keeps the tree as it was";
      }
      const pt::MessageBoxSeen& box = pt::message_boxes_seen().back();
      EXPECT_EQ(box.title, "Warning");
      EXPECT_EQ(box.text, c.message + "\nPress OK to continue or Press Cancel to exit");
      EXPECT_EQ(box.icon, 4);
      EXPECT_EQ(input::MATERIALCHECKSTATUS(), c.status);
      EXPECT_EQ(stored_slots(), before);
      EXPECT_EQ(set().MODELNUMBER[2], c.model);
      EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Soil 2");
      EXPECT_EQ(shown(input::kMaterialDialog), reply == answer::ok);
      if (reply == answer::ok) {
        // Back in the dialog, a plausible value is then stored with the rest.
        put(c.field, 5.0);
        click(kMaterialOk, input::kMaterialDialog);
        EXPECT_EQ(views_test::tree_builds(), 1);
        EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
        EXPECT_FALSE(shown(input::kMaterialDialog));
        EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Renamed");
        EXPECT_EQ(set().MATERIALPARAMS[2][c.slot], 5.0);
      }
      click(kOk);
    }
  }
}

// Cancel after a refusal puts back the material as it was when Edit opened it, although each
// change of the soil type or model menu had stored another model with no values at once: after
// one change, after two (soil type then model, the model twice); the soil type away and back
// gives the material back at once. A name typed first makes the menu report one choice more than
// once.
TEST_F(MaterialDialog, CancelRestoresTheMaterialAsBeforeEdit) {
  struct Key {
    int menu;
    int key;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool named;
    int changed_to;  // the model the last change stored
    double su = 0.0;  // slot 2 after the last change
  };
  constexpr int kUpKey = 38;
  const std::vector<Case> cases{
      {"soil type", {{kSoilTypeMenu, kDownKey}}, true, 141},
      {"soil type", {{kSoilTypeMenu, kDownKey}}, false, 141},
      {"model", {{kModelMenu, kDownKey}}, true, 102},
      {"model", {{kModelMenu, kDownKey}}, false, 102},
      {"soil type, then model", {{kSoilTypeMenu, kUpKey}, {kModelMenu, kDownKey}}, false, 122},
      {"model twice", {{kModelMenu, kDownKey}, {kModelMenu, kDownKey}}, true, 103},
      {"soil type away and back", {{kSoilTypeMenu, kDownKey}, {kSoilTypeMenu, kUpKey}}, false, 101, 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << (c.named ? ", name typed first" : ""));
    const std::array<double, 8> slots{18, 50, 0, 0, 0, 0, 0, 2};
    edit(1, 1, model::kSoilCohesive, 101, slots);
    if (c.named) type_over(1416, "Stiff clay");
    for (const Key& k : c.keys) {
      pt::inject(input::kMaterialDialog, pt::press_key(k.menu, k.key));
      dispatch_until(windows::kind::field_changed, k.menu);
      views_test::settle();
    }
    EXPECT_EQ(set().MODELNUMBER[2], c.changed_to) << "a menu change is stored at once";
    EXPECT_EQ(set().MATERIALPARAMS[2][2], c.su);
    put(1369, 0.0);
    pt::answer_message_box(answer::cancel);
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_FALSE(shown(input::kMaterialDialog));
    EXPECT_EQ(set().MATERIALSOILTYPE[2], model::kSoilCohesive);
    EXPECT_EQ(set().MODELNUMBER[2], 101);
    EXPECT_EQ(stored_slots(), slots);
    EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Soil 2");
    click(kOk);
  }
}

// Another material's name typed in, then another model chosen from the menu: the change stores
// no name, and the field keeps what was typed. OK with a unit weight of 0 answered by Cancel
// leaves the material with its stored name; an OK that passes stores the typed name, made
// unique.
TEST_F(MaterialDialog, AModelChangeStoresNoName) {
  for (const bool passes : {false, true}) {
    SCOPED_TRACE(passes ? "OK passes" : "OK refused, then Cancel");
    edit(1, 1, 3, 101, {18, 50, 0, 0, 0, 0, 0, 2});
    type_over(1416, "Soil 1");
    pt::inject(input::kMaterialDialog, pt::press_key(kModelMenu, kDownKey));
    dispatch_until(windows::kind::field_changed, kModelMenu);
    EXPECT_EQ(set().MODELNUMBER[2], 102);
    EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Soil 2");
    EXPECT_EQ(text_of(1416), "Soil 1");
    if (passes) {
      type_over(1369, "18");
      type_over(1370, "50");
    } else {
      EXPECT_EQ(text_of(1369), "0.000");
      pt::answer_message_box(answer::cancel);
    }
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_FALSE(shown(input::kMaterialDialog));
    EXPECT_EQ(set().MATERIALNAME[2].trimmed(), passes ? "Soil 1 Copy" : "Soil 2");
    EXPECT_EQ(set().MODELNUMBER[2], passes ? 102 : 101);
    click(kOk);
  }
}

// With a CPT record selected the LCPC and UWA CPT methods hide their coefficient fields, which
// still take the material's own slots: Apply and OK store those, not what an Alpha Clay shown
// before left in the fields, nor 0.
TEST_F(MaterialDialog, HiddenCptCoefficientsTakeTheMaterialsSlots) {
  struct Case {
    int pile_type, alpha_clay, model;
    std::vector<int> slots;  // the coefficients Apply reads from hidden fields
  };
  const std::vector<Case> cases{{1, 107, 130, {3, 4, 5}}, {2, 202, 229, {3, 4, 5}}, {2, 202, 228, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    project().CPTSTORE.SELECTEDCPT = 1;
    edit(c.pile_type, 1, 3, c.alpha_clay, {18, 40, 0.77, 33, 0, 0, 0, 2});
    click(kMaterialOk, input::kMaterialDialog);
    ASSERT_EQ(input::MATERIALCHECKSTATUS(), 0);
    const std::array<double, 8> own{19, 0, 0.5, 1.2, 80, 0, 0, 0};
    set().MATERIALSOILTYPE[3] = 2;
    set().MODELNUMBER[3] = c.model;
    for (int k = 1; k <= 8; ++k) set().MATERIALPARAMS[3][k] = own[static_cast<std::size_t>(k - 1)];
    choose(3);
    click(kEdit);
    for (const int slot : c.slots) EXPECT_EQ(state207(std::array<int, 3>{1398, 1404, 1407}[slot - 3]), kHidden);
    click(kApply, input::kMaterialDialog);
    for (const int slot : c.slots) EXPECT_EQ(set().MATERIALPARAMS[3][slot], own[static_cast<std::size_t>(slot - 1)]) << slot;
    click(kMaterialOk, input::kMaterialDialog);
    for (const int slot : c.slots) EXPECT_EQ(set().MATERIALPARAMS[3][slot], own[static_cast<std::size_t>(slot - 1)]) << "OK, slot " << slot;
    click(kOk);
  }
}

// The dialog is loaded once: a rock material reads field 1375 into slot 7 although its layout
// hides it, and the display puts the rock's own slot 7 there, not what the last material left.
TEST_F(MaterialDialog, ARockMaterialKeepsTheSlotOfTheFieldItHides) {
  edit(2, 1, 2, 227, {19, 25, 0.5, 0.4, 7.5, 0, 0, 0});  // SPT-N: Kb in field 1375
  EXPECT_EQ(state207(1375), kShown);
  click(kMaterialOk, input::kMaterialDialog);
  set().MATERIALSOILTYPE[3] = 4;
  set().MODELNUMBER[3] = 241;
  for (int k = 1; k <= 8; ++k) set().MATERIALPARAMS[3][k] = std::array<double, 8>{22, 5000, 0.3, 0.6, 2.5, 0, 3.5, 10}[k - 1];
  choose(3);
  click(kEdit);
  EXPECT_EQ(state207(1375), kHidden);
  EXPECT_EQ(text_of(1404), "0.600") << "a stored beta shows as it is";
  click(kMaterialOk, input::kMaterialDialog);
  EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
  EXPECT_EQ(set().MATERIALPARAMS[3][7], 3.5);
  EXPECT_EQ(set().MATERIALPARAMS[3][4], 0.6);
}

// Apply stores the fields without checking them and keeps the dialog; a name equal to another
// material's gets " Copy".
TEST_F(MaterialDialog, ApplyStoresWithoutChecks) {
  edit(1, 1, 3, 101, {18, 50, 0, 0, 0, 0, 0, 2});
  put(1370, 0.0);
  dialogs::WDialogPutString(1416, "Soil 1");
  const std::size_t seen = boxes();
  click(kApply, input::kMaterialDialog);
  EXPECT_EQ(boxes(), seen);
  EXPECT_TRUE(shown(input::kMaterialDialog));
  EXPECT_EQ(set().MATERIALPARAMS[2][2], 0.0);
  EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Soil 1 Copy");
  std::string line;
  EXPECT_EQ(chosen_line(&line), 2);
  EXPECT_EQ(line, "2     Soil 1 Copy");
}

// Every value field takes 0 and up: a negative unit weight or strength typed in is refused by
// OK and Apply as any field refuses a number outside its range (a beep, the focus back with the
// text selected, no push), and nothing of the project changes. Mended, Apply stores it.
TEST_F(MaterialDialog, OkAndApplyRefuseANegativeUnitWeightOrStrength) {
  struct Case {
    int field, button, slot;
  };
  const std::vector<Case> cases{
      {1369, kApply, 1}, {1370, kApply, 2}, {1369, kMaterialOk, 1}, {1370, kMaterialOk, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << c.field << " button " << c.button);
    edit(1, 1, 3, 101, {18, 50, 0, 0, 0, 0, 0, 2});
    ASSERT_TRUE(shown(input::kMaterialDialog));
    const platform::Handle field = dialogs::dialog_field(dialogs::dialog_window_by_id(input::kMaterialDialog), c.field);
    pt::inject(input::kMaterialDialog, pt::press_key(c.field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    views_test::settle();
    pt::inject(input::kMaterialDialog, pt::type_into(c.field, "-5"));
    views_test::settle();
    const auto digest = fundara_test::model_digest(project());
    const int beeps = pt::beep_count();
    const std::size_t seen = boxes();
    press(c.button);

    EXPECT_TRUE(shown(input::kMaterialDialog));
    EXPECT_GT(pt::beep_count(), beeps);
    EXPECT_EQ(boxes(), seen) << "the field refuses it, not the material's checks";
    EXPECT_EQ(fundara_test::model_digest(project()), digest);
    EXPECT_EQ(platform::focused_window(), field);
    EXPECT_EQ(platform::text(field), "-5");
    int from = -1;
    int to = -1;
    platform::text_selection(field, from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);

    pt::inject(input::kMaterialDialog, pt::press_key(c.field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    views_test::settle();
    pt::inject(input::kMaterialDialog, pt::type_into(c.field, "21.5"));
    views_test::settle();
    click(kApply, input::kMaterialDialog);
    EXPECT_EQ(set().MATERIALPARAMS[2][c.slot], 21.5);
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_FALSE(shown(input::kMaterialDialog));
    click(kOk);
  }
}

// ---- the soil type and model menus ----

// A value typed into the unit weight field, which the material shown again would overwrite with
// the stored one: kept, the material was not shown again.
constexpr double kTyped = 99.0;
void type_unit_weight() {
  dialogs::WDialogSelect(input::kMaterialDialog);
  dialogs::WDialogPutDouble(1369, kTyped, "(F15.3)");
}
bool shown_again() {
  double value = 0.0;
  dialogs::WDialogSelect(input::kMaterialDialog);
  dialogs::WDialogGetDouble(1369, value);
  return value != kTyped;
}
void menu_changed(int field) { (void)views_test::dispatch_one(windows::kind::field_changed, 0, field); }

// Choosing another soil type gives the material the first model of the new type with no
// parameters, and the values Edit opened stay aside for Cancel whatever the material held before
// a later change; the same soil type again changes nothing. Another
// model keeps the name typed so far in its field without storing it; the same model changes
// nothing and shows nothing again.
TEST_F(MaterialDialog, SoilTypeAndModelChangesResetTheMaterial) {
  const model::MaterialSet driven_before = model::material_set(project(), model::kDrivenSet);
  edit(2, 1, model::kSoilCohesive, 201, {11, 12, 13, 14, 15, 16, 17, 18});
  model::MaterialSet& bored = set();
  ASSERT_TRUE(shown(input::kMaterialDialog));

  // The same soil type: nothing changes.
  type_unit_weight();
  menu_changed(1702);
  EXPECT_EQ(bored.MODELNUMBER[2], 201);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 11.0);
  EXPECT_FALSE(shown_again());

  // Rock, by the user's key on the menu.
  type_unit_weight();
  pt::inject(input::kMaterialDialog, pt::press_key(1702, kDownKey));
  for (int i = 0; i < 3 && bored.MATERIALSOILTYPE[2] != model::kSoilRock; ++i)
    dispatch_until(windows::kind::field_changed, 1702);
  EXPECT_EQ(bored.MATERIALSOILTYPE[2], model::kSoilRock);
  EXPECT_EQ(bored.MODELNUMBER[2], 241);
  for (int k = 1; k <= model::kMaterialParams; ++k) EXPECT_EQ(bored.MATERIALPARAMS[2][k], 0.0) << k;
  EXPECT_TRUE(shown_again());

  // Another change keeps aside the values Edit opened, not those it finds.
  bored.MATERIALSOILTYPE[2] = model::kSoilCohesive;
  bored.MODELNUMBER[2] = 201;
  bored.MATERIALPARAMS[2][3] = 7.5;
  dialogs::WDialogSelect(input::kMaterialDialog);
  dialogs::WDialogPutMenu(1702, model::kSoilTypeTexts, 4, model::kSoilRock);
  menu_changed(1702);
  const input::MaterialEditBackup* backup = input::MATERIALEDITBACKUP(model::kBoredSet, 2);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(backup->SOILTYPE, model::kSoilCohesive);
  EXPECT_EQ(backup->MODEL, 201);
  EXPECT_EQ(backup->PARAMETERS[2], 13.0);
  EXPECT_EQ(bored.MODELNUMBER[2], 241) << "the change is stored";
  EXPECT_EQ(input::MATERIALEDITBACKUP(3, 2), nullptr);
  EXPECT_EQ(input::MATERIALEDITBACKUP(model::kBoredSet, 51), nullptr);

  // The model menu: the entry shown gives the stored model, so nothing changes, not even the name
  // or the backup Cancel goes back to.
  bored.MATERIALPARAMS[2][1] = 4.0;
  const auto methods = model::method_list(model::kSoilRock, 2);
  ASSERT_GE(methods.size(), 2u);
  dialogs::WDialogSelect(input::kMaterialDialog);
  dialogs::WDialogPutMenu(kModelMenu, methods, static_cast<int>(methods.size()), 1);
  dialogs::WDialogPutString(1416, "Weak rock");
  type_unit_weight();
  menu_changed(kModelMenu);
  EXPECT_EQ(bored.MODELNUMBER[2], 241);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 4.0);
  EXPECT_EQ(bored.MATERIALNAME[2].trimmed(), "Soil 2");
  EXPECT_EQ(backup->MODEL, 201);
  EXPECT_EQ(backup->PARAMETERS[2], 13.0);
  EXPECT_FALSE(shown_again()) << "an unchanged model shows the material again";

  dialogs::WDialogSelect(input::kMaterialDialog);
  dialogs::WDialogPutMenu(kModelMenu, methods, static_cast<int>(methods.size()), 2);
  type_unit_weight();
  menu_changed(kModelMenu);
  std::int32_t second = 0;
  model::GETMODELNUMFROMMENUNUM(2, second, model::kSoilRock, 2);
  EXPECT_NE(second, 241);
  EXPECT_EQ(bored.MODELNUMBER[2], second);
  EXPECT_EQ(bored.MATERIALPARAMS[2][1], 0.0);
  EXPECT_TRUE(shown_again());
  EXPECT_EQ(bored.MATERIALNAME[2].trimmed(), "Soil 2") << "a model change stores no name";
  EXPECT_EQ(text_of(1416), "Weak rock") << "the name typed stays in its field";

  // Only the current pile type's set changes.
  const model::MaterialSet& driven = model::material_set(project(), model::kDrivenSet);
  EXPECT_EQ(driven.MODELNUMBER[2], driven_before.MODELNUMBER[2]);
  EXPECT_EQ(driven.MATERIALPARAMS[2][1], driven_before.MATERIALPARAMS[2][1]);
}

// With no material chosen, or the material dialog not there, a change touches no material.
TEST_F(MaterialDialog, AChangeWithoutAChosenMaterialTouchesNothing) {
  fill_set(1, 1);
  const model::MaterialSet before = set();
  for (const int field : {1702, 1373, 1418}) menu_changed(field);
  views_test::open_by_command(kSoilMaterials);
  dialogs::WDialogSelect(input::kMaterialSetsDialog);
  const std::array<std::string_view, 1> none{"Sand"};
  dialogs::WDialogPutMenu(kList, none, 1, 0);
  for (const int field : {1702, 1373, 1418}) menu_changed(field);
  EXPECT_EQ(set().MODELNUMBER[1], before.MODELNUMBER[1]);
  EXPECT_EQ(set().MATERIALSOILTYPE[1], before.MATERIALSOILTYPE[1]);
  EXPECT_EQ(dialogs::dialog_window_by_id(input::kMaterialDialog), platform::Handle::none) << "no material shown";
}

}  // namespace

namespace {

// A soil type or model the lists do not know (from a project file) is shown as the first model
// of the soil type, the null material outside the four; the material changes only on OK, and its
// soil type and model only when a menu was moved.
TEST_F(MaterialDialog, AnUnknownSoilTypeOrModelOpensOnAModelOfTheLists) {
  struct Case {
    int soil_type, model;
    std::string soil_text, method;
    int general_group_state;
  };
  const std::vector<Case> cases{
      {9, 121, "Null", "Null", kHidden},
      {3, 555, "Cohesive", "1. API Clay", kShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "soil type " << c.soil_type << " model " << c.model);
    edit(1, 1, c.soil_type, c.model, {19, 30, 0, 0, 0, 0, 0, 0});
    dialogs::WDialogSelect(input::kMaterialDialog);
    int index = 0;
    services::FixedText<128> text = services::FixedText<128>::blank();
    dialogs::WDialogGetMenu(1702, index, text.ref());
    EXPECT_EQ(text.trimmed(), c.soil_text);
    dialogs::WDialogGetMenu(kModelMenu, index, text.ref());
    EXPECT_EQ(text.trimmed(), c.method);
    EXPECT_EQ(state207(1385), c.general_group_state);
    EXPECT_EQ(set().MATERIALSOILTYPE[2], c.soil_type) << "nothing stored before OK";
    EXPECT_EQ(set().MODELNUMBER[2], c.model);
    // OK without an edit keeps the numbers stored, and so does OK after an edit of another field:
    // the menus were not moved.
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_EQ(set().MODELNUMBER[2], c.model);
    click(kOk);
    edit(1, 1, c.soil_type, c.model, {19, 30, 0, 0, 0, 0, 0, 0});
    type_over(1416, "Renamed");
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_EQ(set().MODELNUMBER[2], c.model);
    EXPECT_EQ(set().MATERIALSOILTYPE[2], c.soil_type);
    EXPECT_EQ(set().MATERIALNAME[2].trimmed(), "Renamed");
    click(kOk);
  }
}

}  // namespace

namespace {

// With a CPT record selected the cone resistance comes from it: ICP Clay hides its basic
// group and strength fields, which still hold the material's own qc and rate for OK to read.
TEST_F(MaterialDialog, ACptRecordHidesTheConeResistanceFields) {
  project().CPTSTORE.SELECTEDCPT = 1;
  edit(1, 1, 3, 104, {18, 7250, 1.5, 2, 30, 0, 0, 410});
  for (const int field : {1419, 1378, 1370, 1379, 1371}) EXPECT_EQ(state207(field), kHidden) << field;
  EXPECT_EQ(state207(1374), kShown);
  EXPECT_EQ(text_of(1374), "Advanced properties for ICP Clay - Jardine et al.(2005)");
  EXPECT_EQ(text_of(1396), "Yield Stress Ratio,YSR");
  click(kMaterialOk, input::kMaterialDialog);
  EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
  EXPECT_EQ(stored_slots(), (std::array<double, 8>{18, 7250, 1.5, 2, 30, 0, 0, 410}));
}

}  // namespace

namespace {

// A "..." button stands beside its field and goes with it: the LCPC method with a CPT record
// selected hides its coefficient fields and so their buttons; the other layouts that hide
// fields for a CPT record keep the buttons of the fields they still show. None of these models
// has a typical-value table, so only the button that opens nothing beside field 1407 shows.
TEST_F(MaterialDialog, DotsButtonsHideWithTheirFields) {
  struct Case {
    int pile_type, soil_type, model, cpt;
    std::vector<int> shown_buttons;
  };
  const std::vector<Case> cases{
      {1, 2, 130, 0, {1520}},
      {1, 3, 130, 1, {}},
      {2, 2, 229, 0, {1520}},
      {2, 3, 229, 1, {}},
      {1, 3, 104, 1, {1520}},
      {1, 3, 106, 1, {1520}},
      {1, 2, 124, 1, {}},
      {1, 2, 126, 1, {}},
  };
  // Each "..." button with the field it stands beside.
  const std::array<std::pair<int, int>, 6> beside{
      {{1522, 1371}, {1523, 1372}, {1521, 1375}, {1516, 1398}, {1517, 1404}, {1520, 1407}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " CPT " << c.cpt);
    project().CPTSTORE.SELECTEDCPT = c.cpt;
    edit(c.pile_type, 1, c.soil_type, c.model, {18, 5000, 0.5, 0.4, 25, 0, 0, 0});
    ASSERT_TRUE(shown(input::kMaterialDialog));
    for (const auto& [button, field] : beside) {
      const bool expected = std::find(c.shown_buttons.begin(), c.shown_buttons.end(), button) != c.shown_buttons.end();
      EXPECT_EQ(state207(button), expected ? kShown : kHidden) << "button " << button;
      if (state207(field) == kHidden) {
        EXPECT_EQ(state207(button), kHidden) << "button " << button;
      }
    }
    click(kMaterialOk, input::kMaterialDialog);
    click(kOk);
  }
}

// The typical-value buttons each model shows, as the window system sees them: exactly those
// that open a table for the model, each beside its field (the Pells modulus beside the third);
// a model without a table shows none of them.
TEST_F(MaterialDialog, EachModelShowsTheTableButtonsThatOpenItsTables) {
  struct Case {
    int pile_type, soil_type, model;
    std::vector<int> buttons;
  };
  const std::vector<Case> cases{
      {1, 2, 121, {1517}},       {1, 2, 122, {1516, 1517}}, {2, 4, 241, {1516}},
      {2, 4, 242, {1516, 1517}}, {2, 4, 243, {1516, 1517}}, {2, 4, 244, {1516, 1517, 1523}},
      {2, 4, 245, {1516}},       {2, 4, 246, {1516, 1517}}, {1, 2, 123, {}},
      {1, 3, 104, {}},           {1, 3, 129, {}},           {1, 3, 105, {}},
  };
  const std::array<std::pair<int, int>, 3> beside{{{1516, 1398}, {1517, 1404}, {1523, 1372}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model);
    edit(c.pile_type, 1, c.soil_type, c.model, {20, 30, 0.5, 0.5, 2.5, 1, 0, 0});
    ASSERT_TRUE(shown(input::kMaterialDialog));
    const platform::Handle dialog = dialogs::dialog_window_by_id(input::kMaterialDialog);
    for (const auto& [button, field] : beside) {
      const bool expected = std::find(c.buttons.begin(), c.buttons.end(), button) != c.buttons.end();
      EXPECT_EQ(platform::is_shown(dialogs::dialog_field(dialog, button)), expected) << "button " << button;
      if (expected) {
        EXPECT_TRUE(platform::is_shown(dialogs::dialog_field(dialog, field))) << "field " << field;
      }
    }
    click(kMaterialOk, input::kMaterialDialog);
    click(kOk);
  }
}

// The Pells table's Young's modulus, in MPa, reaches the material's slot 6 in kPa through the
// material dialog's OK, in either unit system (the table states kPa, which the field keeps).
TEST_F(MaterialDialog, ThePellsModulusReachesTheMaterialThroughOk) {
  constexpr int kPellsDialog = 214;
  constexpr int kPellsGrid = 1534;
  constexpr int kPellsOk = 1526;
  // The table opened from the first button in SI, from the one beside the modulus in English.
  for (const auto& [units, button] : {std::pair{1, 1516}, std::pair{2, 1523}}) {
    SCOPED_TRACE(units == 1 ? "SI" : "English");
    edit(2, units, 4, 244, {22, 40, 150, 3000, 0, 0, 0, 0});
    ASSERT_TRUE(platform::is_shown(dialogs::dialog_field(dialogs::dialog_window_by_id(input::kMaterialDialog), button)));
    click(button, input::kMaterialDialog);
    ASSERT_TRUE(shown(kPellsDialog));
    pt::inject(kPellsDialog, pt::at_cell(pt::click(kPellsGrid), 5, 3));
    dispatch_until(windows::kind::field_changed, kPellsGrid);
    views_test::settle();
    click(kPellsOk, kPellsDialog);
    click(kMaterialOk, input::kMaterialDialog);
    EXPECT_EQ(input::MATERIALCHECKSTATUS(), 0);
    EXPECT_DOUBLE_EQ(set().MATERIALPARAMS[2][6], 350000.0);
    click(kOk);
  }
}

}  // namespace

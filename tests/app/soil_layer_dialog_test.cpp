// The older Soil Layer dialog 120, opened as its only opener does: the "Soil Layer Input" item
// of the step tree's dialog 109 chosen with the keyboard, then a push button of that dialog.
// Clicks, keys and typing go to the dialog's fields; the loop dispatches what they post.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis_dialog.h"
#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "input/soil_layer_dialog.h"
#include "input/soil_layer_record.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/events.h"

namespace soil_layer_dialog_test {

namespace pt = platform::testing;
namespace state = dialogs::field_state;

using key_codes::kDownArrow;
using key_codes::kHomeKey;
using key_codes::kUpArrow;
constexpr long long kSoilLayerInputItem = 40019;

void dispatch_pending() {
  for (int i = 0; i < 5; ++i) platform::pump(false);
  for (int kind = 0;;) {
    windows::ToolkitEvent event;
    windows::EventPeek(kind, event);
    if (kind == windows::kind::none) break;
    (void)dispatch::dispatch_event(kind, event);
  }
}

// Runs the loop's dispatch until `count` events of `kind` whose value (a button's number, a
// changed field's number) is `value` have been handled; a field's change is one of its content
// (the focus coming to it tells of no step).
void dispatch_until(int kind_wanted, int value, int count = 1) {
  for (int i = 0; i < 400 && count > 0; ++i) {
    int kind = 0;
    windows::ToolkitEvent event;
    windows::EventWait(kind, event);
    (void)dispatch::dispatch_event(kind, event);
    const int got = kind == windows::kind::push_button ? event.value1 : event.value2;
    if (kind == kind_wanted && got == value && (kind != windows::kind::field_changed || event.value3 != 0)) --count;
  }
  EXPECT_EQ(count, 0) << "events of kind " << kind_wanted << " for " << value << " never arrived";
}

void type_into(int dialog, int field, std::string_view text) {
  pt::inject(dialog, pt::type_into(field, text));
  dispatch_pending();
}

void click_button(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until(windows::kind::push_button, button);
}

void click_radio(int dialog, int button) {
  pt::inject(dialog, pt::click(button));
  dispatch_until(windows::kind::field_changed, button);
}

// Home, then the down arrow to the item's row.
void choose_in_tree(long long identifier) {
  const std::vector<pt::TreeWalkItem> items = pt::walk_tree(app::kAnalysisTreeDialog, app::kAnalysisTreeField);
  std::size_t row = 0;
  while (row < items.size() && items[row].identifier != identifier) ++row;
  ASSERT_LT(row, items.size());
  pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, kHomeKey));
  for (std::size_t i = 0; i < row; ++i)
    pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, kDownArrow));
  dispatch_pending();
}

int selected_of(int dialog, int field);

// The arrow keys from the selected position to `position` (from 1) of a list or menu, each
// step's change dispatched.
void choose_position(int dialog, int field, int position) {
  const int from = selected_of(dialog, field);
  for (int p = from; p != position; p += position > from ? 1 : -1) {
    pt::inject(dialog, pt::press_key(field, position > from ? kDownArrow : kUpArrow));
    dispatch_until(windows::kind::field_changed, field);
  }
}

std::string text_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  services::FixedText<256> text{};
  dialogs::WDialogGetString(field, text.ref());
  return std::string(text.trimmed());
}

double value_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

int state_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  return dialogs::DialogFieldQuery(field, 6);
}

int selected_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  int selected = 0;
  dialogs::WDialogGetMenu(field, selected);
  return selected;
}

bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

class SoilLayerDialog : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    input::reset_soil_layer_state();
    // The program's loop takes field changes; the driver's start leaves them off.
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  void TearDown() override {
    input::reset_soil_layer_state();
    MainWindowTest::TearDown();
  }

  static model::ProjectModel& project() { return app::app_state().project; }

  // `count` layers of a bored pile in SI units: clay, sand and rock in turn.
  static void layers(int count) {
    model::ProjectModel& p = project();
    p.ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
    p.ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
    p.SOILLAYERTABLE.NUMLAYERS = 0;
    for (int k = 1; k <= count; ++k) {
      p.SOILLAYERTABLE.NUMLAYERS = k;
      input::NEWSOILLAYER(p);
      std::string name = "Layer ";
      name += std::to_string(k);
      p.SOILLAYERPROPS.OLDNAME[k].assign(name);
      switch (k % 3) {
        case 2:
          p.SOILLAYERPROPS.OLDSOILTYPE[k] = input::kClassGranular;
          p.SOILLAYERPROPS.OLDMETHODCODE[k] = 231;
          p.SOILLAYERPROPS.OLDPARAMS[k][2] = 32.0;
          break;
        case 0:
          p.SOILLAYERPROPS.OLDSOILTYPE[k] = input::kClassRock;
          p.SOILLAYERPROPS.OLDMETHODCODE[k] = 241;
          p.SOILLAYERPROPS.OLDPARAMS[k][2] = 4.0;
          break;
        default: break;
      }
    }
  }

  // Dialog 109 shown, its "Soil Layer Input" item chosen, then its button.
  static void open() {
    dialogs::WDialogLoad(app::kAnalysisTreeDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    dispatch_pending();
    choose_in_tree(kSoilLayerInputItem);
    EXPECT_TRUE(main_window_test::dispatch_one(windows::kind::push_button, 1, 0, 0, app::kAnalysisTreeDialog));
    dispatch_pending();
    ASSERT_TRUE(shown(input::kSoilLayerDialog));
  }

  static void press(int button) { click_button(input::kSoilLayerDialog, button); }
};

TEST_F(SoilLayerDialog, OpensOnTheCurrentLayerCutToTheCount) {
  layers(3);
  input::CURRENTSOILLAYER() = 7;
  open();
  EXPECT_EQ(app::app_state().input_step, 31);
  EXPECT_EQ(selected_of(120, 1005), 3);
  EXPECT_EQ(text_of(120, 1019), "Layer 3");
  EXPECT_EQ(state_of(120, 1101), state::enabled);
  const platform::Handle apply = dialogs::dialog_field(dialogs::dialog_window_by_id(120), 1337);
  EXPECT_NE(platform::window_style(apply) & platform::style::button_icon, 0u) << "Apply shows its icon";
  // The rock layer: its class, its strength unit, and the General Rock layout with the rock
  // modulus preset from qu = 4 MPa.
  EXPECT_EQ(selected_of(120, 1006), 4);
  EXPECT_EQ(text_of(121, 1258), "(MPa)");
  EXPECT_EQ(selected_of(122, 1102), 1);
  EXPECT_EQ(text_of(122, 1272), "Elastic Rock Mass Modulus, Er-m");
  EXPECT_NEAR(value_of(122, 1279), 430000.0, 0.05);
  EXPECT_EQ(state_of(122, 1279), state::read_only);
  EXPECT_EQ(text_of(122, 1270), "O'Neill and Reese (1999)");
  EXPECT_EQ(text_of(122, 1268), "Elastic-Plastic Method");

  // Choosing layer 2 in the list saves layer 3 as typed, then shows the sand layer and its FHWA
  // beta at the depth of layer 1.
  type_into(120, 1019, "Q");
  const std::string typed = text_of(120, 1019);
  choose_position(120, 1005, 2);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[3].trimmed(), typed);
  EXPECT_EQ(input::CURRENTSOILLAYER(), 2);
  EXPECT_EQ(text_of(120, 1019), "Layer 2");
  EXPECT_EQ(text_of(121, 1258), "(deg)");
  EXPECT_NEAR(value_of(122, 1276), 1.5 - 0.245 * std::sqrt(10.0), 5e-4);
}

TEST_F(SoilLayerDialog, ListItemsAndDeleteStateOfOneLayer) {
  layers(1);
  open();
  services::FixedText<256> item{};
  EXPECT_EQ(state_of(120, 1101), state::disabled);
  EXPECT_EQ(state_of(120, 1099), state::enabled);
  EXPECT_EQ(selected_of(120, 1005), 1);
  dialogs::WDialogSelect(120);
  int selected = 0;
  services::TextRef ref = item.ref();
  dialogs::WDialogGetMenu(1005, &selected, &ref);
  EXPECT_EQ(item.trimmed(), "1     Layer 1");
}

TEST_F(SoilLayerDialog, AddInsertAndDeleteWithTheirButtonStates) {
  layers(1);
  open();
  // Add saves the shown layer first: a typed name reaches the record.
  type_into(120, 1019, "X");
  const std::string typed = text_of(120, 1019);
  press(1099);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 2);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[1].trimmed(), typed);
  EXPECT_EQ(selected_of(120, 1005), 2);
  EXPECT_EQ(text_of(120, 1019), "New Layer");
  for (const int button : {1099, 1100, 1101}) EXPECT_EQ(state_of(120, button), state::enabled) << button;

  // Insert at layer 1 of 2: the new layer 1, the old ones moved down.
  choose_position(120, 1005, 1);
  press(1100);
  ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 3);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[1].trimmed(), "New Layer Inserted");
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[2].trimmed(), typed);
  EXPECT_EQ(text_of(120, 1019), "New Layer Inserted");

  // Delete of the last layer shows and selects the new last one.
  choose_position(120, 1005, 3);
  press(1101);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 2);
  EXPECT_EQ(selected_of(120, 1005), 2);
  EXPECT_EQ(text_of(120, 1019), typed);
}

// Insert saves the shown layer first, as Add does: a name typed for layer 1, then Insert on it,
// moves down with the layer it was typed for.
TEST_F(SoilLayerDialog, InsertKeepsWhatWasTypedForTheShownLayer) {
  layers(2);
  input::CURRENTSOILLAYER() = 1;
  open();
  type_into(120, 1019, "Q");
  const std::string typed = text_of(120, 1019);
  ASSERT_NE(typed, "Layer 1");
  press(1100);
  ASSERT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 3);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[1].trimmed(), "New Layer Inserted");
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[2].trimmed(), typed);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[3].trimmed(), "Layer 2");
}

TEST_F(SoilLayerDialog, FiftyLayersDisableAddAndInsert) {
  layers(49);
  open();
  press(1099);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 50);
  EXPECT_EQ(state_of(120, 1099), state::disabled);
  EXPECT_EQ(state_of(120, 1100), state::disabled);
  EXPECT_EQ(state_of(120, 1101), state::enabled);
  // Layer 50 takes the tenth colour of the cycle.
  EXPECT_EQ(project().SOILLAYERPROPS.OLDCOLOUR[50], input::layer_colour_preset(10));
  press(1101);
  EXPECT_EQ(project().SOILLAYERTABLE.NUMLAYERS, 49);
  for (const int button : {1099, 1100, 1101}) EXPECT_EQ(state_of(120, button), state::enabled) << button;
}

TEST_F(SoilLayerDialog, OkSavesTheModelCodeOfTheChosenMethod) {
  struct Case {
    int layer;     // 1 clay, 2 sand, 3 rock
    int position;  // in the model menu
    bool spt;      // SPT-N chosen on page 121
    std::int32_t code;
    int slots;     // parameters (3) onward read back
  };
  const Case cases[] = {
      {1, 1, false, 221, 1}, {1, 2, false, 250, 2}, {2, 1, false, 231, 1}, {2, 2, false, 232, 1},
      {2, 3, false, 233, 1}, {2, 4, false, 234, 4}, {2, 5, false, 350, 2}, {3, 1, false, 241, 5},
      {3, 2, false, 400, 4}, {2, 3, true, 230, 0},  {1, 1, true, 220, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " position " << c.position << " spt " << c.spt);
    layers(3);
    input::CURRENTSOILLAYER() = c.layer;
    for (int k = 3; k <= 7; ++k) project().SOILLAYERPROPS.OLDPARAMS[c.layer][k] = 100.0 + k;
    open();
    choose_position(122, 1102, c.position);
    if (c.spt) click_radio(121, 1256);
    // The slots the method shows reach parameters (3) onward; those it leaves hidden keep what
    // they showed and must not reach the record.
    constexpr int kSlotFields[] = {1276, 1277, 1278, 1279, 1280};
    std::vector<double> slot_values;
    for (int i = 0; i < c.slots; ++i) slot_values.push_back(value_of(122, kSlotFields[i]));
    press(1097);
    EXPECT_FALSE(shown(120));
    EXPECT_EQ(project().SOILLAYERPROPS.OLDMETHODCODE[c.layer], c.code);
    if (c.spt) {
      EXPECT_EQ(project().SOILLAYERPROPS.OLDSTRENGTHINPUT[c.layer], input::kStrengthSptN);
      EXPECT_EQ(project().SOILLAYERPROPS.OLDLAYEROPTIONS[c.layer][5], 1);
    } else {
      for (int i = 0; i < c.slots; ++i)
        EXPECT_DOUBLE_EQ(project().SOILLAYERPROPS.OLDPARAMS[c.layer][3 + i], slot_values[static_cast<std::size_t>(i)]);
      for (int k = 3 + c.slots; k <= 7; ++k) EXPECT_EQ(project().SOILLAYERPROPS.OLDPARAMS[c.layer][k], 0.0) << k;
    }
  }
}

TEST_F(SoilLayerDialog, NullLayerBelowWaterIsSavedAsCode150) {
  layers(2);
  project().SOILLAYERPROPS.OLDSOILTYPE[1] = input::kClassNull;
  project().SOILLAYERPROPS.OLDMETHODCODE[1] = 100;
  input::CURRENTSOILLAYER() = 1;
  open();
  EXPECT_EQ(state_of(121, 1291), state::hidden);
  main_window_test::forget_profile_and_tree();
  press(1337);
  EXPECT_TRUE(shown(120));
  EXPECT_TRUE(profile_drawn());
  EXPECT_EQ(project().SOILLAYERPROPS.OLDMETHODCODE[1], 150);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDPARAMS[1][1], 10.0);
  EXPECT_EQ(project().TZQZMODELTABLE.FSMAX[1], 0.0);
}

TEST_F(SoilLayerDialog, ColourOkKeepsTheChoiceCancelKeepsTheOld) {
  layers(1);
  open();
  const std::int32_t before = project().SOILLAYERPROPS.OLDCOLOUR[1];
  pt::cancel_colour_dialog();
  press(1007);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDCOLOUR[1], before);
  pt::answer_colour_dialog(0x123456);
  press(1007);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDCOLOUR[1], 0x123456);
  ASSERT_FALSE(pt::colour_dialogs_seen().empty());
  EXPECT_EQ(pt::colour_dialogs_seen().back().title, "Soil Layer Color");
}

TEST_F(SoilLayerDialog, StrengthInputRadioButtonsSwitchTheFields) {
  layers(1);
  project().SOILLAYERPROPS.OLDLAYEROPTIONS[1][1] = 0;
  project().SOILLAYERPROPS.OLDPARAMS[1][8] = 4.5;
  open();
  // A stored increment shows while the default box is clear.
  EXPECT_DOUBLE_EQ(value_of(121, 1289), 4.5);
  EXPECT_EQ(state_of(121, 1289), state::enabled);
  click_radio(121, 1256);
  EXPECT_EQ(state_of(121, 1288), state::hidden);
  EXPECT_EQ(state_of(121, 1443), state::enabled);
  EXPECT_EQ(text_of(121, 1258), "(Blow Counts)");
  click_radio(121, 1074);
  EXPECT_EQ(state_of(121, 1288), state::enabled);
  EXPECT_EQ(state_of(121, 1443), state::hidden);
  EXPECT_EQ(state_of(121, 1289), state::read_only);
  EXPECT_DOUBLE_EQ(value_of(121, 1289), 0.0);
  EXPECT_EQ(text_of(121, 1258), "(kPa)");
  click_radio(121, 1290);
  EXPECT_EQ(text_of(121, 1258), "(MPa)");
  EXPECT_EQ(text_of(121, 1259), "(MPa/m)");
  EXPECT_EQ(text_of(121, 1260), "Qc increment with layer depth,Qc-inc");
}

// The SPT-N rows read "SPT-N constant," and then their symbol: alpha and beta in the Symbol
// face, Kb in the dialog's, each between its label and its field, shown and hidden with the
// group. A negative constant is refused by OK as a field refuses a number outside its range.
TEST_F(SoilLayerDialog, SptConstantsCarryTheirSymbolsAndRefuseNegativeValues) {
  layers(1);
  open();
  click_radio(121, 1256);
  const platform::Handle page = dialogs::dialog_window_by_id(121);
  struct Row {
    int label, symbol, field;
    const char* text;
    const char* face;
  };
  for (const Row& r : {Row{1435, 1434, 1444, "a", "Symbol"}, Row{1436, 1437, 1432, "b", "Symbol"},
                       Row{1439, 1440, 1438, "Kb", ""}}) {
    SCOPED_TRACE(r.symbol);
    EXPECT_EQ(text_of(121, r.label), "SPT-N constant,");
    EXPECT_EQ(text_of(121, r.symbol), r.text);
    EXPECT_EQ(state_of(121, r.symbol), state::enabled);
    EXPECT_EQ(platform::control_font_face(dialogs::dialog_field(page, r.symbol)), r.face);
    const platform::Rect symbol = platform::control_client_rect(dialogs::dialog_field(page, r.symbol));
    const platform::Rect field = platform::control_client_rect(dialogs::dialog_field(page, r.field));
    const platform::Rect label = platform::control_client_rect(dialogs::dialog_field(page, r.label));
    EXPECT_EQ(symbol.y, label.y) << "on the label's line";
    EXPECT_LT(symbol.x + symbol.width, field.x) << "clear of the field";
  }
  click_radio(121, 1290);
  for (const int symbol : {1434, 1437, 1440}) EXPECT_EQ(state_of(121, symbol), state::hidden) << symbol;

  click_radio(121, 1256);
  const double before = project().SOILLAYERPROPS.OLDPARAMS[1][3];
  pt::inject(121, pt::type_into(1444, std::string(12, '\b') + "-1"));
  dispatch_pending();
  const int beeps = pt::beep_count();
  pt::inject(input::kSoilLayerDialog, pt::click(1097));
  dispatch_pending();
  EXPECT_TRUE(shown(120));
  EXPECT_GT(pt::beep_count(), beeps);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDPARAMS[1][3], before);
}

// A granular layer's friction angle of 90 degrees or more is refused by OK as a field refuses a
// number outside its range, and the layer keeps its angle; one below 90 is stored. The field
// holds a cone resistance, once chosen, without the angle's bound.
TEST_F(SoilLayerDialog, AFrictionAngleStaysBelowNinetyDegrees) {
  layers(2);
  input::CURRENTSOILLAYER() = 2;
  open();
  ASSERT_EQ(text_of(121, 1258), "(deg)");
  const auto type_strength = [](const std::string& text) {
    pt::inject(121, pt::type_into(1288, std::string(14, '\b') + text));
    dispatch_pending();
  };
  for (const char* typed : {"90", "91", "135"}) {
    SCOPED_TRACE(typed);
    type_strength(typed);
    const int beeps = pt::beep_count();
    pt::inject(input::kSoilLayerDialog, pt::click(1097));
    dispatch_pending();
    EXPECT_TRUE(shown(120));
    EXPECT_GT(pt::beep_count(), beeps);
    EXPECT_EQ(project().SOILLAYERPROPS.OLDPARAMS[2][2], 32.0);
  }
  type_strength("89.9");
  press(1097);
  EXPECT_FALSE(shown(120));
  EXPECT_DOUBLE_EQ(project().SOILLAYERPROPS.OLDPARAMS[2][2], 89.9);

  open();
  click_radio(121, 1290);
  EXPECT_EQ(text_of(121, 1258), "(MPa)");
  type_strength("120");
  press(1097);
  EXPECT_FALSE(shown(120));
  EXPECT_DOUBLE_EQ(project().SOILLAYERPROPS.OLDPARAMS[2][2], 120.0);
}

TEST_F(SoilLayerDialog, AnotherSoilClassResetsTheLayerToItsDefaults) {
  layers(2);
  project().SOILLAYERTABLE.DOWNDRAGFLAG[1] = 1;
  input::CURRENTSOILLAYER() = 1;
  open();
  // A layer with downdrag shows no maximum resistances.
  EXPECT_EQ(state_of(122, 1282), state::hidden);
  choose_position(120, 1006, 3);
  const model::SoilLayerProps& p = project().SOILLAYERPROPS;
  EXPECT_EQ(p.OLDSOILTYPE[1], input::kClassGranular);
  EXPECT_EQ(p.OLDMETHODCODE[1], 231);
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[1][1], 20.0);
  EXPECT_DOUBLE_EQ(p.OLDPARAMS[1][2], 30.0);
  // Downdrag: no maxima, and the maximum-resistance default cleared.
  EXPECT_DOUBLE_EQ(project().TZQZMODELTABLE.FSMAX[1], 0.0);
  EXPECT_EQ(p.OLDLAYEROPTIONS[1][4], 0);
  EXPECT_EQ(text_of(121, 1074), "Effective Friction Angle");
  EXPECT_EQ(state_of(122, 1282), state::hidden);
}

TEST_F(SoilLayerDialog, AnotherModelShowsItsLayoutWithItsValues) {
  layers(2);
  input::CURRENTSOILLAYER() = 2;
  project().SOILLAYERPROPS.OLDLAYEROPTIONS[2][4] = 0;
  open();
  choose_position(122, 1102, 4);
  EXPECT_EQ(text_of(122, 1263), "Construction Effect Coefficeint, K/K0");
  EXPECT_DOUBLE_EQ(value_of(122, 1277), 1.0);
  EXPECT_EQ(state_of(122, 1277), state::enabled);
  EXPECT_DOUBLE_EQ(value_of(122, 1279), 0.8);
  EXPECT_EQ(state_of(122, 1276), state::read_only);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDLAYEROPTIONS[2][4], 1);
  EXPECT_DOUBLE_EQ(value_of(122, 1282), 3000.0);
  // Clearing the resistance default box opens the preset fields of the stored model.
  click_radio(122, 1286);
  EXPECT_EQ(state_of(122, 1276), state::enabled);
  press(1097);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDMETHODCODE[2], 234);
  EXPECT_DOUBLE_EQ(project().SOILLAYERPROPS.OLDPARAMS[2][6], 0.8);
  EXPECT_EQ(project().SOILLAYERPROPS.OLDLAYEROPTIONS[2][2], 0);
}

TEST_F(SoilLayerDialog, TheCloseBoxSavesTheShownLayer) {
  layers(1);
  open();
  type_into(120, 1019, "Z");
  const std::string typed = text_of(120, 1019);
  main_window_test::forget_profile_and_tree();
  pt::request_close(dialogs::dialog_window_by_id(120));
  dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
  EXPECT_FALSE(shown(120));
  EXPECT_EQ(project().SOILLAYERPROPS.OLDNAME[1].trimmed(), typed);
  EXPECT_TRUE(profile_drawn());
}

TEST_F(SoilLayerDialog, EnglishUnitsLabelTheFieldsAndBoundTheMaxima) {
  layers(1);
  project().ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  open();
  EXPECT_EQ(text_of(121, 1367), "(ft)");
  EXPECT_EQ(text_of(121, 1292), "(lbs/ft^3)");
  EXPECT_EQ(text_of(121, 1258), "(lbs/ft^2)");
  EXPECT_EQ(text_of(121, 1259), "(lbs/ft^2/ft)");
  EXPECT_EQ(text_of(122, 1298), "(lbs/ft^2)");
  EXPECT_NEAR(value_of(122, 1282), 62656.30263, 0.05);
  EXPECT_NEAR(value_of(122, 1283), 18796890.79, 0.05);
  click_radio(121, 1290);
  EXPECT_EQ(text_of(121, 1258), "(lbs/in^2)");
  EXPECT_EQ(text_of(121, 1259), "(lbs/in^2/ft)");
}

}  // namespace soil_layer_dialog_test

// The older single-pile panel. No command opens it: it is opened here as the step tree opens
// it (its "Pile Section" item, then a button of the tree's dialog), its fields typed and its
// menus chosen with the keys; its routines are then called by name as its rows would.

#include "input/single_pile_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "key_codes.h"
#include "model/records_pile.h"
#include "model/section_properties.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace single_pile_panel_test {

namespace pt = platform::testing;

constexpr int kPileTypeMenu = 1124;
constexpr int kSectionTypeMenu = 1308;
constexpr int kD1 = 1061;
constexpr int kD2 = 1063;
constexpr int kLength = 1084;
constexpr int kLoading = 1069;
constexpr int kForce = 1083;
using key_codes::kHomeKey;
using key_codes::kDownArrow;

class SinglePilePanel : public dialog_driving::NewProjectTest {
 protected:
  void TearDown() override {
    for (const int dialog : {124, 109}) dialog_driving::hide(dialog);
    NewProjectTest::TearDown();
  }

  static model::PileInfo& pile() { return project().PILEINFO; }

  static void pump() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }
  static void dispatch_pending() { dialog_driving::dispatch_pending(); }
  // The panel opened as the step tree's "Pile Section" item opens it (the item itself is the
  // main program's, tested in tests/app): loaded, shown, the input step set, then filled.
  static void open_panel() {
    dialogs::WDialogLoad(input::kSinglePileDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    views_test::state().input_step = 21;
    input::LOADPILEINFO(project());
    pump();
  }
  static void type(int field, const std::string& text) {
    pt::inject(input::kSinglePileDialog, pt::type_into(field, std::string(40, '\b') + text));
    dispatch_pending();
  }
  // The panel's section-type change is routed to the pile-section dialog's handler: the
  // changes of its menus are taken off the queue undispatched, and its routines called.
  static void choose(int field, int entry) {
    pt::inject(input::kSinglePileDialog, pt::press_key(field, kHomeKey));
    for (int i = 1; i < entry; ++i) pt::inject(input::kSinglePileDialog, pt::press_key(field, kDownArrow));
    drain();
  }
  static void drain() {
    pump();
    for (int kind = 0;;) {
      windows::ToolkitEvent event;
      windows::EventPeek(kind, event);
      if (kind == windows::kind::none) break;
    }
  }
  static bool shown() { return dialog_driving::shown(input::kSinglePileDialog); }
  static double value_of(int field) { return dialog_driving::double_of(input::kSinglePileDialog, field); }
  static std::string text_of(int field) { return dialog_driving::text_of(input::kSinglePileDialog, field); }
  static int state_of(int field) { return dialog_driving::state_of(input::kSinglePileDialog, field); }
  static void apply() {
    input::SAVEPILEINFO(views_test::state().project);
    input::CLOSESECTIONPROPERTYDIALOG(views_test::state().project);
  }
  static void close_box() { dialog_driving::close_box(input::kSinglePileDialog); }
};

// The step tree opens the panel filled from the current pile: pile type, section type, the
// dimension fields of the type, length, loading type and load, labelled in the project's units.
TEST_F(SinglePilePanel, OpensFilledFromTheCurrentPile) {
  for (const std::int32_t units : {1, 2}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
    pile().CURRENTSECTIONTYPE = model::kSectionPipe;
    pile().CURRENTDIMS[1] = 0.61;
    pile().CURRENTDIMS[2] = 0.55;
    pile().PILELENGTH = 18.5;
    pile().LOADDIRECTION = 0;
    project().PILEHEADLOAD.SETTLEMENTLOAD = 1250.0;
    open_panel();
    ASSERT_TRUE(shown()) << units;
    EXPECT_EQ(views_test::state().input_step, 21);
    int entry = 0;
    dialogs::WDialogSelect(input::kSinglePileDialog);
    dialogs::WDialogGetMenu(kSectionTypeMenu, entry);
    EXPECT_EQ(entry, 5);
    dialogs::WDialogGetMenu(kLoading, entry);
    EXPECT_EQ(entry, 2) << "uplift";
    const std::string unit = units == 1 ? "(m)" : "(ft)";
    EXPECT_EQ(text_of(1355), "Outside Diameter, D1 " + unit);
    EXPECT_EQ(text_of(1363), "Inside Diameter, D2 " + unit);
    EXPECT_EQ(state_of(1064), 3);
    EXPECT_EQ(text_of(1380), "Pile Length, L " + unit);
    EXPECT_EQ(text_of(1366), units == 1 ? "Axial Force, (kN)" : "Axial Force, (kip)");
    EXPECT_DOUBLE_EQ(value_of(kD2), 0.55);
    EXPECT_DOUBLE_EQ(value_of(kLength), 18.5);
    EXPECT_DOUBLE_EQ(value_of(kForce), 1250.0);
    double perimeter = 0.0, gross = 0.0, net = 0.0, second = 0.0;
    model::PILESECTIONPROPERTIES(5, 0.61, 0.55, 0.0, 0.0, perimeter, gross, net, second);
    EXPECT_DOUBLE_EQ(pile().PERIMETER, perimeter);
    EXPECT_DOUBLE_EQ(pile().SECONDMOMENT, second);
    dialogs::WDialogSelect(input::kSinglePileDialog);
    dialogs::WDialogHide();
  }
}

// Run and Apply show their icons (Run's 2014, Apply's 2034), each with its tooltip.
TEST_F(SinglePilePanel, RunAndApplyShowTheirIcons) {
  open_panel();
  ASSERT_TRUE(shown());
  const platform::Handle panel = dialogs::dialog_window_by_id(input::kSinglePileDialog);
  for (const int button : {1075, 1246}) {
    const platform::Handle h = dialogs::dialog_field(panel, button);
    EXPECT_NE(platform::window_style(h) & platform::style::button_icon, 0u) << button;
  }
}

// Read back: a pipe's bore typed at or beyond its outside diameter is stored as 0.95 of it.
TEST_F(SinglePilePanel, APipeBoreNotSmallerThanItsDiameterBecomesNinetyFivePercent) {
  struct Case {
    const char* bore;
    double stored;
  };
  const std::vector<Case> cases{{"0.5", 0.5}, {"0.6", 0.57}, {"0.75", 0.57}};
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  pile().CURRENTSECTIONTYPE = model::kSectionPipe;
  // Not the new pile's single-precision 0.6, which 0.6 typed over its 0.600 would keep.
  pile().CURRENTDIMS[1] = 0.5;
  open_panel();
  for (const Case& c : cases) {
    type(kD1, "0.6");
    type(kD2, c.bore);
    type(kLength, "12");
    apply();
    EXPECT_EQ(pile().CURRENTSECTIONTYPE, model::kSectionPipe);
    EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[1], 0.6) << c.bore;
    EXPECT_NEAR(pile().CURRENTDIMS[2], c.stored, 1e-12) << c.bore;
    EXPECT_EQ(pile().CURRENTDIMS[3], 0.0);
    EXPECT_DOUBLE_EQ(pile().PILEWIDTH, 0.6);
    EXPECT_DOUBLE_EQ(pile().PILELENGTH, 12.0);
  }
}

// A bored pile's third section type is stored as the user-defined type 6, from the perimeter
// and toe area typed; reading the fields back by type keeps them, and the panel shows them
// again after a refill.
TEST_F(SinglePilePanel, ABoredPilesThirdTypeIsUserDefined) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  pile().CURRENTSECTIONTYPE = model::kSectionCircular;
  open_panel();
  // The type change shows its fields after Apply, which fills the panel again.
  choose(kSectionTypeMenu, 3);
  apply();
  input::LOADPILEINFO(views_test::state().project);
  input::LOADSECTIONPROPDIALOG(views_test::state().project);
  EXPECT_EQ(state_of(kD2), 1);
  type(kD1, "1.6");
  type(kD2, "0.16");
  choose(kLoading, 1);
  type(kForce, "800");
  apply();
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, 2);
  EXPECT_EQ(pile().CURRENTSECTIONTYPE, model::kSectionUserDefined);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[2], 1.6);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[3], 0.16);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[1], 1.6 * 0.31830989161357204);
  EXPECT_DOUBLE_EQ(pile().PILEWIDTH, pile().CURRENTDIMS[1]);
  EXPECT_EQ(pile().LOADDIRECTION, 1);
  EXPECT_DOUBLE_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 800.0);
  double perimeter = 0.0, gross = 0.0, net = 0.0, second = 0.0;
  const auto& d = pile().CURRENTDIMS;
  model::PILESECTIONPROPERTIES(6, d[1], d[2], d[3], d[4], perimeter, gross, net, second);
  EXPECT_DOUBLE_EQ(perimeter, 1.6);
  EXPECT_DOUBLE_EQ(gross, 0.16);
  input::LOADPILEINFO(views_test::state().project);
  input::LOADSECTIONPROPDIALOG(views_test::state().project);
  EXPECT_DOUBLE_EQ(value_of(kD1), 1.6);
  EXPECT_DOUBLE_EQ(value_of(kD2), 0.16);
  EXPECT_EQ(text_of(1355), "Pile Perimeter, Ls (m)");
}

// The panel's own rows: Apply reads the panel back (a pipe's bore by its rule) before the profile
// is redrawn, the loading type is stored as it is chosen, and the close box of the panel's step
// reads it back as it hides it. The section page's close reads the length back and leaves the
// panel up; the lateral grid form's button of Apply's number leaves the pile alone. The profile
// draws every section through the current pile, so the pile is looked at as each redraw finds it.
TEST_F(SinglePilePanel, ApplyLoadingTypeAndCloseBoxStoreThePanel) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  pile().CURRENTSECTIONTYPE = model::kSectionPipe;
  pile().CURRENTDIMS[1] = 0.5;
  pile().CURRENTDIMS[2] = 0.4;
  pile().LOADDIRECTION = 1;
  open_panel();
  // The fill's menu changes would reach the pile-section dialog's handler: they are dropped.
  drain();
  type(kD1, "0.6");
  type(kD2, "0.7");
  type(kLength, "15");
  type(kForce, "900");
  dialog_driving::forget_refreshes();
  // Without sections the redraw walks none through the current pile, so the pile stays as
  // Apply read it back; what the typing's own rows stored is forgotten first, so that only
  // Apply can have written it.
  const std::int32_t sections = project().PILESECTIONTABLE.NUMSECTIONS;
  project().PILESECTIONTABLE.NUMSECTIONS = 0;
  pile().CURRENTSECTIONTYPE = 0;
  pile().CURRENTDIMS[1] = pile().CURRENTDIMS[2] = 0.0;
  pile().PILELENGTH = 0.0;
  pile().LOADDIRECTION = 0;
  project().PILEHEADLOAD.SETTLEMENTLOAD = 0.0;
  dialog_driving::click(input::kSinglePileDialog, 1246);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(profile_redrawn());
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, 1);
  EXPECT_EQ(pile().CURRENTSECTIONTYPE, model::kSectionPipe);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[1], 0.6);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[2], 0.95 * 0.6) << "the bore by its rule";
  EXPECT_DOUBLE_EQ(pile().PILELENGTH, 15.0);
  EXPECT_EQ(pile().LOADDIRECTION, 1);
  drain();
  EXPECT_DOUBLE_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 900.0);
  project().PILESECTIONTABLE.NUMSECTIONS = sections;

  struct Choice {
    int key;
    std::int32_t direction;
  };
  for (const Choice& c : {Choice{kDownArrow, 0}, Choice{kHomeKey, 1}}) {
    dialog_driving::forget_refreshes();
    pt::inject(input::kSinglePileDialog, pt::press_key(kLoading, c.key));
    dialog_driving::dispatch_until(windows::kind::field_changed, kLoading);
    dispatch_pending();
    EXPECT_EQ(pile().LOADDIRECTION, c.direction) << c.key;
    EXPECT_TRUE(profile_redrawn()) << c.key;
  }

  type(kLength, "21");
  views_test::dispatch_one(windows::kind::push_button, 1246, 0, 0, 154);
  EXPECT_DOUBLE_EQ(pile().PILELENGTH, 15.0) << "another dialog's button";

  views_test::state().input_step = 25;
  close_box();
  EXPECT_EQ(views_test::state().input_step, 21);
  EXPECT_TRUE(shown()) << "the section page's close leaves the panel";
  EXPECT_DOUBLE_EQ(pile().PILELENGTH, 21.0);

  type(kLength, "24");
  type(kForce, "650");
  close_box();
  EXPECT_FALSE(shown());
  EXPECT_DOUBLE_EQ(pile().PILELENGTH, 24.0);
  EXPECT_DOUBLE_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 650.0);
}

// The older unit switch converts the current pile and refills the panel in the new units.
TEST_F(SinglePilePanel, TheUnitSwitchRefillsThePanel) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  project().ANALYSISOPTIONS.UNITFLAG = 1;
  pile().CURRENTSECTIONTYPE = model::kSectionCircular;
  pile().CURRENTDIMS[1] = 0.9144;
  open_panel();
  EXPECT_EQ(text_of(1355), "Diameter, D (m)");
  model::CLICKUSUNITMENU(project());
  EXPECT_NE(project().ANALYSISOPTIONS.UNITFLAG, 1);
  EXPECT_EQ(text_of(1355), "Diameter, D (ft)");
  EXPECT_NE(pile().CURRENTDIMS[1], 0.9144);
  EXPECT_DOUBLE_EQ(value_of(kD1), pile().CURRENTDIMS[1]) << "the converted pile";
  model::CLICKSIUNITMENU(project());
  EXPECT_EQ(text_of(1355), "Diameter, D (m)");
  EXPECT_NEAR(value_of(kD1), 0.9144, 1e-9);
}

// The section-type handler no command calls: the menu position and type go to the debug log,
// a new type gets its default dimensions and the length field the maximum pile length.
TEST_F(SinglePilePanel, TheUnreferencedTypeHandlerLogsAndPutsDefaults) {
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "single_pile_panel.log";
  std::filesystem::remove(log);
  const std::string name = log.string();
  services::DebugLogSetName(name.c_str(), static_cast<int>(name.size()));
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  project().ANALYSISOPTIONS.MAXPILELENGTH = 30.0;
  pile().CURRENTSECTIONTYPE = model::kSectionCircular;
  open_panel();
  choose(kSectionTypeMenu, 4);
  input::CLICKPILESECTIONOPTION(views_test::state().project);
  EXPECT_EQ(pile().CURRENTSECTIONTYPE, model::kSectionH);
  EXPECT_DOUBLE_EQ(pile().CURRENTDIMS[3], 0.05);
  EXPECT_DOUBLE_EQ(value_of(kD2), 0.6);
  EXPECT_DOUBLE_EQ(value_of(kLength), 30.0);
  EXPECT_DOUBLE_EQ(pile().PILEWIDTH, 0.5);
  std::ifstream in(log, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(written.find("Radiostate ==4\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("SectionType ==4\r\n"), std::string::npos) << written;
}

}  // namespace single_pile_panel_test

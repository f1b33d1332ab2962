// The older step tree, dialog 109: an item of its tree chosen with the keyboard, then a push
// button of the dialog through the event loop's dispatch. Stand-ins with the numbers
// and fields of the input dialogs it opens; recorders in the entry table.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "analysis_dialog.h"
#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "grid/record.h"
#include "grid/api.h"
#include "key_codes.h"
#include "platform/dialog_widgets.h"
#include "services/fixed_text.h"
#include "dispatch/event_dispatch.h"
#include "grid_column_dialog.h"
#include "main_window_driver.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/events.h"

namespace analysis_dialog_test {

using main_window_test::entry_calls;
namespace pt = platform::testing;

using key_codes::kDownArrow;
using key_codes::kHomeKey;

// The dialogs the tree opens, with the fields their rows fill. Dialog 120 starts on its second
// page, so that bringing its first forward shows.
constexpr const char* kStandIns = R"(
dialog 133 popup caption sysmenu
  size 120 40
  DOUBLEEDIT 1048 5 5 50 12 "0" border tabstop
  DOUBLEEDIT 1049 5 20 50 12 "0" border tabstop
end
dialog 135 popup caption sysmenu
  size 160 80
  BUTTON 1142 5 5 100 10 "Free" autoradiobutton tabstop group
  BUTTON 1143 5 17 100 10 "Rigid" autoradiobutton
  BUTTON 1144 5 29 100 10 "Partial" autoradiobutton
  STATIC 1054 5 45 60 8 "Spring" left
  DOUBLEEDIT 1050 70 43 50 12 "0" border tabstop group
end
dialog 125 child control
  size 230 120
  BUTTON 1013 5 5 100 10 "Static" autoradiobutton tabstop group
  BUTTON 1036 5 17 100 10 "Cyclic" autoradiobutton
  STATIC 1002 5 33 60 8 "Cycles" left
  INTEGEREDIT 1035 70 31 40 12 "0" border tabstop group
end
dialog 112 child control
  size 230 120
  BUTTON 1119 5 5 100 10 "None" autoradiobutton tabstop group
  BUTTON 1120 5 17 100 10 "Manual" autoradiobutton
  BUTTON 1112 5 33 50 14 "Define" pushbutton tabstop group
end
dialog 150 popup caption sysmenu
  size 150 100
  SysTreeView32 1033 5 5 140 90 "" hasbuttons border tabstop group
end
extension 150
[Treeviews]
1033 30002 40022
end
dialog 123 child control
  size 230 120
  BUTTON 1113 5 5 100 10 "None" autoradiobutton tabstop group
  BUTTON 1114 5 17 100 10 "Manual" autoradiobutton
  BUTTON 1111 5 33 50 14 "Define" pushbutton tabstop group
end
)";

// False both for a dialog that is not loaded and for one that is loaded but hidden.
bool shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

// Does nothing for a dialog that is not loaded. Otherwise it leaves that dialog current, so
// callers must select their own again, and it pumps so that the hiding has taken effect before the
// next check.
void hide(int dialog) {
  if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(dialog);
  dialogs::WDialogHide();
  for (int i = 0; i < 3; ++i) platform::pump(false);
}

// The field is read into a blank buffer of 200 characters and the padding is trimmed off, so the
// result compares directly with a plain literal. The dialog stays current afterwards.
std::string text_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  std::string area(200, ' ');
  dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(area));
}

int state_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  return dialogs::DialogFieldQuery(field, 6);
}

// The result is the ticked button's place in the group that starts at the given field, counted
// from 1. In dialog 135, asked through 1142, button 1143 is 2 and 1144 is 3.
int radio_of(int dialog, int field) {
  dialogs::WDialogSelect(dialog);
  int index = 0;
  dialogs::WDialogGetRadioButton(field, index);
  return index;
}

class AnalysisDialog : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const auto& d : grid_support::resources_register(kStandIns, "stand_ins.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    model::ProjectModel& p = app::app_state().project;
    p.PROJECTTITLE.TITLE.assign("Harbour Wall");
    p.PILEINFO.PILELENGTH = 17.5;
    p.SOILLAYERTABLE.NUMLAYERS = 2;
    p.ANALYSISOPTIONS.MAXPILELENGTH = 24.5;
    p.SOILLAYERTABLE.GROUNDELEVATION = -3.25;
    // Stored from 0 while the buttons count from 1, so 2 is expected to tick the third button,
    // "Partial", and bring up the spring fields.
    p.LATERALLOADINPUT.HEADCONNECTION = 2;
    p.LATERALLOADINPUT.ROTATIONALSPRING = 1500.0;
    // This option and the two below run the other way round from the buttons: 0 ticks the second
    // button and 1 the first. So the stored 0 here is expected as "Cyclic", and GROUPOPTION 1 as
    // "None".
    p.LATERALLOADINPUT.CYCLICOPTION = 0;
    p.LATERALLOADINPUT.CYCLECOUNT = 7;
    p.LATERALLOADINPUT.DISTRIBUTEDOPTION = 0;
    p.LATERALLOADINPUT.GROUPOPTION = 1;
    dialogs::WDialogLoad(app::kAnalysisTreeDialog);
    // Shown semi-modeless so that the call returns and the test can go on to send keys.
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }

  // The item chosen as the user would: Home, then the down arrow to its row.
  static void choose(long long identifier) {
    // Relies on the walk listing items in the order the down arrow visits them, so an index in it
    // is the number of key presses needed from the top. If an identifier occurs more than once,
    // the first row is taken.
    const std::vector<pt::TreeWalkItem> items = pt::walk_tree(app::kAnalysisTreeDialog, app::kAnalysisTreeField);
    std::size_t row = 0;
    while (row < items.size() && items[row].identifier != identifier) ++row;
    // A fatal check leaves only this function; the calling test carries on with whatever was
    // selected before.
    ASSERT_LT(row, items.size()) << "no item " << identifier;
    // Home makes the count independent of the item that an earlier case left selected.
    pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, kHomeKey));
    for (std::size_t i = 0; i < row; ++i)
      pt::inject(app::kAnalysisTreeDialog, pt::press_key(app::kAnalysisTreeField, kDownArrow));
    dispatch_pending();
    // Starts at -1, which no case uses, and is read back from the tree to prove that the keys
    // landed on the intended item before a button is pressed.
    int selected = -1;
    dialogs::WDialogSelect(app::kAnalysisTreeDialog);
    dialogs::WDialogGetTreeview(app::kAnalysisTreeField, selected);
    ASSERT_EQ(selected, identifier);
  }

  // Pumps first so that injected keys turn into toolkit events, then hands these to the dispatcher
  // until the queue reports none. Without this, events from choosing an item would still be
  // waiting when the button is pressed.
  static void dispatch_pending() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
    for (int kind = 0;;) {
      windows::ToolkitEvent event;
      windows::EventPeek(kind, event);
      if (kind == windows::kind::none) break;
      (void)dispatch::dispatch_event(kind, event);
    }
  }

  // A push button of dialog 109 (it has none of its own: its default, 1) as the loop gets it.
  static void press_button() {
    // The event is dispatched directly and not clicked, since the routine goes by the tree's
    // selection. Pumping afterwards lets the opened dialog settle before it is checked.
    EXPECT_TRUE(main_window_test::dispatch_one(windows::kind::push_button, 1, 0, 0, app::kAnalysisTreeDialog));
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
};

struct StepCase {
  long long item;
  std::int32_t step;  // INPUTSTEP after the button (kBefore: left alone)
  int dialog;         // the dialog shown (0: none)
  int tab;            // its tab and the page brought forward (0: none)
  int page;
  // Compared whole, so an extra routine, a missing one or a different order fails the case.
  std::vector<std::string> calls;
  std::function<void()> fields = {};
};

// Must stay different from every step in the table, or a step left alone could not be told from
// one that was set.
constexpr std::int32_t kBefore = 99;

// Each item of tree 1033 selected, then a button: its INPUTSTEP, dialog and routine. The pages
// of dialog 110 come in an order that moves its tab each time.
TEST_F(AnalysisDialog, EachItemOpensItsDialogWithItsStepAndFilling) {
  const std::vector<StepCase> cases{
      {40022, 11, 101, 0, 0, {}, [] { EXPECT_EQ(text_of(101, 1153), "Harbour Wall"); }},
      // It also loads, fills and shows the Analysis Option dialog.
      {40023, 12, 104, 0, 0, {},
       [] {
         // Dialog 195 is not in the list of dialogs checked by the loop, which hides only the
         // case's own dialog, so this case checks and hides it itself.
         EXPECT_TRUE(shown(195));
         hide(195);
       }},
      {1122, 21, 124, 0, 0, {},
       [] {
         dialogs::WDialogSelect(124);
         double length = 0.0;
         dialogs::WDialogGetDouble(1084, length);
         EXPECT_DOUBLE_EQ(length, 17.5);
       }},
      {1048, 22, 133, 0, 0, {"DRAWPILELENGTH"},
       [] {
         // The number 1048 is used twice: as the tree item that opens this dialog and as a field
         // within it.
         dialogs::WDialogSelect(133);
         double length = 0.0;
         double ground = 0.0;
         dialogs::WDialogGetDouble(1048, length);
         dialogs::WDialogGetDouble(1049, ground);
         EXPECT_DOUBLE_EQ(length, 24.5);
         EXPECT_DOUBLE_EQ(ground, -3.25);
       }},
      {40027, 24, 135, 0, 0, {},
       [] {
         EXPECT_EQ(radio_of(135, 1142), 3);
         EXPECT_EQ(state_of(135, 1054), dialogs::field_state::enabled);
         EXPECT_EQ(state_of(135, 1050), dialogs::field_state::enabled);
         double spring = 0.0;
         dialogs::WDialogGetDouble(1050, spring);
         EXPECT_DOUBLE_EQ(spring, 1500.0);
       }},
      {40019, 31, 120, 1001, 121, {},
       [] {
         // One list entry for each of the two layers set in SetUp.
         const platform::Handle list = dialogs::dialog_field(dialogs::dialog_window_by_id(120), 1005);
         EXPECT_EQ(platform::item_count(list), 2);
       }},
      {40021, kBefore, 108, 0, 0, {},
       [] {
         dialogs::WDialogSelect(108);
         const grid::GridRecord* summary = grid::grid_of(1115);
         // Fatal because the next line reads through the pointer. It leaves only the lambda, so
         // the loop still hides the dialog.
         ASSERT_NE(summary, nullptr);
         // With NUMLAYERS at 2, three columns are expected, one more than there are layers.
         EXPECT_EQ(summary->columnCount, 3) << "a column for each layer";
       }},
      {40035, 44, 110, 1110, 123, {},
       [] {
         EXPECT_EQ(radio_of(123, 1113), 1);
         EXPECT_EQ(state_of(123, 1111), dialogs::field_state::hidden);
       }},
      {40034, 43, 110, 1110, 112, {},
       [] {
         // Only loading is asked for here; whether dialog 131 is shown is not checked.
         EXPECT_NE(dialogs::dialog_window_by_id(131), platform::Handle::none) << "the loads' table loaded";
         EXPECT_EQ(radio_of(112, 1119), 2);
         EXPECT_EQ(state_of(112, 1112), dialogs::field_state::enabled);
       }},
      {40033, 42, 110, 1110, 125, {},
       [] {
         EXPECT_EQ(radio_of(125, 1013), 2);
         for (const int field : {1013, 1036, 1002, 1035})
           EXPECT_EQ(state_of(125, field), dialogs::field_state::enabled) << field;
         int cycles = 0;
         dialogs::WDialogGetInteger(1035, cycles);
         // The stored count of 7 differs from the field's initial "0", so it can only come from
         // the filling.
         EXPECT_EQ(cycles, 7);
       }},
      // The items without a dialog and the headings open nothing.
      {40032, kBefore, 0, 0, 0, {}},
      {0, kBefore, 0, 0, 0, {}},
  };
  // Holds every dialog named in the cases above. A new case that opens another one must add it
  // here, or a stray opening of it goes unnoticed.
  const std::vector<int> opened{101, 104, 124, 133, 135, 120, 108, 110};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item);
    // Reset before the item is chosen, so a step set by mere selection would also be caught in the
    // cases that expect it left alone.
    app::app_state().input_step = kBefore;
    choose(c.item);
    // Cleared after choosing, so only routines called by the button are compared.
    entry_calls().clear();
    press_button();
    EXPECT_EQ(app::app_state().input_step, c.step);
    EXPECT_EQ(entry_calls(), c.calls);
    // Checks both ways: the case's dialog is shown and the others are not. With dialog 0 nothing
    // matches, so all of them must be closed.
    for (const int dialog : opened) EXPECT_EQ(shown(dialog), dialog == c.dialog) << dialog;
    // The page must be the tab's current one and also be visible. The three cases on tab 1110
    // expect 123, 112 and 125 in turn, so a page left over from the case before would fail.
    if (c.tab != 0) {
      dialogs::WDialogSelect(c.dialog);
      int page = 0;
      int status = 0;
      dialogs::TabCurrentPage(c.tab, page, status);
      EXPECT_EQ(page, c.page);
      EXPECT_TRUE(shown(c.page));
    }
    // Runs while the dialog is still open, after the general checks, because these functions
    // change the current dialog.
    if (c.fields) c.fields();
    // Without this the dialog would still be shown in the next case and fail its check.
    if (c.dialog != 0) hide(c.dialog);
  }
}

// The other codes of the stored options: the fields they hide and the buttons they tick.
TEST_F(AnalysisDialog, TheOptionPagesFollowTheStoredOptions) {
  // Changed after SetUp has already shown the tree dialog, so the test also shows that the options
  // are read when a dialog opens, not when the tree does.
  model::LateralLoadInput& lateral = app::app_state().project.LATERALLOADINPUT;
  // The value 1 is expected to tick the second button, "Rigid", which takes no spring, so the
  // spring's label and field are hidden.
  lateral.HEADCONNECTION = 1;
  lateral.CYCLICOPTION = 1;
  lateral.DISTRIBUTEDOPTION = 1;
  lateral.GROUPOPTION = 0;
  choose(40027);
  press_button();
  EXPECT_EQ(radio_of(135, 1142), 2);
  EXPECT_EQ(state_of(135, 1054), dialogs::field_state::hidden);
  EXPECT_EQ(state_of(135, 1050), dialogs::field_state::hidden);
  hide(135);
  // All three items open dialog 110 on different pages. Hiding it leaves the pages loaded, so
  // their fields can still be read after the loop.
  for (const long long item : {40033LL, 40034LL, 40035LL}) {
    choose(item);
    press_button();
    hide(110);
  }
  EXPECT_EQ(radio_of(125, 1013), 1);
  // The "Cyclic" button stays available so that the user can switch back; only the cycle count and
  // its label go away.
  EXPECT_EQ(state_of(125, 1036), dialogs::field_state::enabled);
  EXPECT_EQ(state_of(125, 1002), dialogs::field_state::hidden);
  EXPECT_EQ(state_of(125, 1035), dialogs::field_state::hidden);
  EXPECT_EQ(radio_of(112, 1119), 1);
  EXPECT_EQ(state_of(112, 1112), dialogs::field_state::hidden);
  // GROUPOPTION 0 ticks the second button, "Manual", and that makes the "Define" button available.
  EXPECT_EQ(radio_of(123, 1113), 2);
  EXPECT_EQ(state_of(123, 1111), dialogs::field_state::enabled);
}

// Without dialog 109 its routine opens nothing, whatever the tree 1033 of the dialog left
// current holds.
TEST_F(AnalysisDialog, NothingOpensWithoutTheTreeDialog) {
  dialogs::WDialogSelect(app::kAnalysisTreeDialog);
  dialogs::WDialogUnload();
  // Dialog 150 has a tree with the same field number 1033, and loading it makes it current. A
  // routine that read the current dialog without checking for dialog 109 would find a valid item
  // there.
  dialogs::WDialogLoad(150);
  int selected = 0;
  dialogs::WDialogGetTreeview(app::kAnalysisTreeField, selected);
  // Makes sure the trap is set: 40022 is the item that opens dialog 101 with step 11 when the tree
  // dialog is there.
  ASSERT_EQ(selected, 40022);
  app::app_state().input_step = kBefore;
  // The event still names the unloaded dialog. It is expected to count as handled even though the
  // step, the calls and dialog 101 stay untouched.
  EXPECT_TRUE(main_window_test::dispatch_one(windows::kind::push_button, 1, 0, 0, app::kAnalysisTreeDialog));
  EXPECT_EQ(app::app_state().input_step, kBefore);
  EXPECT_TRUE(entry_calls().empty());
  EXPECT_FALSE(shown(101));
}

}  // namespace analysis_dialog_test

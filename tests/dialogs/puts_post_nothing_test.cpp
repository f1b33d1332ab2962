// Only the user's actions post events: a shown dialog with a field of every kind is filled by
// the put routines while the event loop runs, and no event comes of it except the field change
// that selecting a tree item reports as the user's selection would.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "shown_fixture.h"

namespace {

using shown_test::Shown;

// Pages 661 and 662 reuse field numbers of dialog 660: 6611 is a radio button there and an edit
// field on page 661, 6621 a trackbar there and a double field on page 662. A field number
// therefore names a field only together with its dialog.
constexpr std::string_view kEveryKind = R"(
dialog 660 popup caption sysmenu
  title "Every field kind"
  size 330 230
  STATIC        -1   7   7  50   8 "&Text"             left
  EDIT        6601  60   5  80  12 ""                  autohscroll border tabstop group
  INTEGEREDIT 6602  60  20  40  12 "1"                 right border tabstop group
  INTEGERSPIN 6603 110  20  40  12 "2"                 right border tabstop group
  REALEDIT    6604  60  35  40  12 "1.5"               right border tabstop group
  REALSPIN    6605 110  35  40  12 "2.5"               right border tabstop group
  DOUBLEEDIT  6606  60  50  40  12 "3.5"               right border tabstop group
  DOUBLESPIN  6607 110  50  40  12 "4.5"               right border tabstop group
  BUTTON        -1   7  66 150  52 "Choices"           groupbox group
  BUTTON      6608  12  76  60  10 "&Check"            autocheckbox tabstop group
  BUTTON      6609  12  88  60  10 "T&hree states"     auto3state tabstop
  BUTTON      6610  80  76  60  10 "&One"              autoradiobutton tabstop group
  BUTTON      6611  80  88  60  10 "T&wo"              autoradiobutton
  BUTTON      6612  80 100  60  10 "Th&ree"            autoradiobutton
  COMBOBOX    6613 165   5  70  50 ""                  simple tabstop group
  COMBOBOX    6614 245   5  70  60 ""                  dropdown vscroll tabstop group
  COMBOBOX    6615 245  22  70  60 ""                  dropdownlist vscroll tabstop group
  LISTBOX     6616 165  60  50  40 ""                  notify vscroll border tabstop group
  LISTBOX     6617 220  60  50  40 ""                  multiplesel vscroll border tabstop group
  LISTBOX     6618 275  60  50  40 ""                  extendedsel vscroll border tabstop group
  SysTabControl32 6619 7 122 150 70 ""                 tabstop group
  msctls_progress32 6620 165 106 160 10 ""
  msctls_trackbar32 6621 165 120 160 16 ""             selrange tabstop group
  SysTreeView32 6622 165 140 160 50 ""                 hasbuttons haslines tabstop group
  STATIC      6623   7 198  20  20 ""                  icon
  BUTTON      6624  35 200  50  14 "&Picture"          pushbutton tabstop group
  BUTTON         1 215 210  50  14 "OK"                defpushbutton tabstop group
  BUTTON         2 270 210  50  14 "Cancel"            pushbutton tabstop
end

extension 660
[Ranges]
6620 0 100
6621 0 50
[Tabs]
6619 2 661
661 First
662 Second
end

dialog 661 child control
  size 140 50
  EDIT        6611   5   5  80  12 "on the first page" border tabstop group
end

dialog 662 child control
  size 140 50
  DOUBLEEDIT  6621   5   5  80  12 "0"               border tabstop group
end
)";

// The icon is registered under this number as text, "9661", and the picture steps ask for it by
// the number itself, so both must come from this constant.
constexpr int kPutIcon = 9661;

// Adds one icon to the shared resource set for the length of the test, so that the picture puts
// have something to find.
class PutsPostNothing : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    windows::ResourceImage icon;
    icon.width = icon.height = 16;
    // One value for each pixel: 16 x 16 gives 256, so the count has to change with the width and
    // height above.
    icon.argb.assign(256, 0xff3060a0u);
    windows::resource_set().icons[std::to_string(kPutIcon)] = icon;
  }
  void TearDown() override {
    // The resource set outlives the fixture, so the icon is taken out again before the base class
    // tears down.
    windows::resource_set().icons.erase(std::to_string(kPutIcon));
    Shown::TearDown();
  }
};

// Each step runs one put, collects the events it caused and compares them with the step's list.
// All steps work on the same shown dialog, so later ones build on what earlier ones left in the
// fields.
TEST_F(PutsPostNothing, FillingEveryFieldKindPostsOnlyTheTreeSelection) {
  resources(kEveryKind);
  load_and_show(660);
  // Without this check a dialog that never came up could let the quiet steps pass without proving
  // anything.
  ASSERT_TRUE(platform::is_really_visible(dialog_of_id(660)));
  for (int i = 0; i < 20; ++i) (void)peek();  // what showing brought (focus, activation)

  // What a put posts at once (the next getter drops an event posted between two waits, so it
  // is looked at where it lands), and what reaches the getters while the loop runs after it.
  auto& queue = windows::event_queue();
  // Gathers the events of one step, each as its kind and its slot. The lambda below only adds to
  // it, so it has to be emptied between steps.
  std::vector<std::pair<int, windows::EventSlot>> posted;
  // Looks at the queue first and calls the getters afterwards, since a getter may drop what the
  // put has just posted.
  const auto run_loop = [&](std::string_view step) {
    if (queue.pending.posted) posted.emplace_back(queue.pending.event.kind, queue.pending.event);
    // Both end slots are included; a kind above 0 marks a slot that holds an event.
    for (int s = windows::kFieldChangeSlot; s <= windows::kFrameClickSlot; ++s) {
      if (queue.slots[static_cast<std::size_t>(s)].kind > 0)
        posted.emplace_back(queue.slots[static_cast<std::size_t>(s)].kind, queue.slots[static_cast<std::size_t>(s)]);
    }
    // An empty peek is skipped and does not end the loop, so an event that arrives on the second
    // or third round still counts.
    for (int i = 0; i < 3; ++i) {
      const Taken t = peek();
      if (t.kind == windows::kind::none) continue;
      windows::EventSlot e;
      e.kind = t.kind;
      e.window = t.event.window;
      // Only the kind, window and value1 are carried over; value2 and value3 keep the defaults of
      // EventSlot for an event found this way.
      e.value1 = t.event.value1;
      posted.emplace_back(t.kind, e);
    }
    // A put that failed might post nothing either, so a step counts as quiet only if it also left
    // no error.
    EXPECT_EQ(last_error(), 0) << step;
  };
  constexpr std::array<std::string_view, 4> kItems = {"Clay", "Sand", "Silt", "Gravel"};
  // One flag for each item in the order of kItems: 1, 0, 1, 0 marks Clay and Silt. The steps hold
  // both arrays by reference, so these must live until the last step has run.
  const std::array<int, 4> flags = {1, 0, 1, 0};
  // Used only in the message of the size check, where it shows which events came when the count is
  // wrong.
  const auto describe = [](const std::vector<std::pair<int, windows::EventSlot>>& events) {
    std::string text;
    for (const auto& [kind, e] : events) {
      text += "kind " + std::to_string(kind) + " dialog " + std::to_string(e.window) + " values " +
              std::to_string(e.value1) + " " + std::to_string(e.value2) + " " + std::to_string(e.value3) + "; ";
    }
    return text;
  };
  // A step that names no expected events must be silent, which is the case for all but the tab
  // step.
  struct Step {
    std::string_view name;
    std::function<void()> put;
    // What the step reports: the focus moved into the new page's first field (a tab selected
    // by a put gives the page's first field the focus, as a tab the user selects does, but
    // posts no tab change).
    std::vector<windows::EventSlot> expected = {};
  };
  // Here 6621 is the double field on page 662, not the trackbar of the same number in dialog 660.
  const windows::EventSlot page_focus{windows::kind::field_changed, 0, 6621, 0, -1, -1, -1, 662, 0};
  // The order matters: "option" and "menu item" need the lists filled before them, "clear" empties
  // the list that "extended list" filled, and "tree" inserts the item selected at the end.
  const std::vector<Step> steps = {
      {"string", [] { dialogs::WDialogPutString(6601, "Pile section"); }},
      {"integer", [] { dialogs::WDialogPutInteger(6602, 42); }},
      {"integer spin", [] { dialogs::WDialogPutInteger(6603, 7); }},
      {"real", [] { dialogs::WDialogPutReal(6604, 2.25f); }},
      {"real spin", [] { dialogs::WDialogPutReal(6605, 3.75f, "(F6.2)"); }},
      {"double", [] { dialogs::WDialogPutDouble(6606, 12.5); }},
      {"double spin", [] { dialogs::WDialogPutDouble(6607, 0.125); }},
      {"spin step", [] { dialogs::WDialogSpinnerStep(6605, 0.5f); }},
      {"range", [] { dialogs::WDialogRangeDouble(6606, 0.0, 100.0); }},
      {"check", [] { dialogs::WDialogPutCheckBox(6608, 1); }},
      {"three states", [] { dialogs::WDialogPutCheckBox(6609, 2); }},
      {"radio", [] { dialogs::WDialogPutRadioButton(6611); }},
      {"simple combo", [&] { dialogs::WDialogPutMenu(6613, kItems, 4, 2); }},
      {"drop-down combo", [&] { dialogs::WDialogPutMenu(6614, kItems, 4, 3); }},
      {"drop-down list", [&] { dialogs::WDialogPutMenu(6615, kItems, 4, 1); }},
      {"list", [&] { dialogs::WDialogPutMenu(6616, kItems, 4, 4); }},
      {"multiple list", [&] { dialogs::WDialogPutMenu(6617, kItems, 4, flags); }},
      {"extended list", [&] { dialogs::WDialogPutMenu(6618, kItems, 4, flags); }},
      {"option", [] { dialogs::WDialogPutOption(6615, 3); }},
      {"menu item", [] { dialogs::WDialogPutMenuItem(6614, 0, "Peat"); }},
      {"tab", [] { dialogs::WDialogSetTab(6619, 662); }, {page_focus}},
      {"progress", [] { dialogs::WDialogPutProgressBar(6620, 40); }},
      {"trackbar",
       [] {
         // TrackbarPut hands back a status of its own, checked here besides the last error. The
         // values 20, 10 and 30 lie within the range 0 to 50 given in the extension.
         int status = 0;
         dialogs::TrackbarPut(6621, 20, 10, 30, 0, status);
         EXPECT_EQ(status, 0);
       }},
      {"tree",
       [] {
         // Item 1 comes first because the next two inserts name it.
         dialogs::WDialogInsertTreeviewItem(6622, 0, 3, 1, "Project");
         dialogs::WDialogInsertTreeviewItem(6622, 1, 3, 2, "Soil layers");
         dialogs::WDialogInsertTreeviewItem(6622, 1, 3, 3, "Pile sections");
         dialogs::WDialogSetTreeviewState(6622, 1, 2);
       }},
      {"picture", [] { dialogs::WDialogPutImage(6623, kPutIcon, dialogs::image_kind::icon_resource); }},
      {"button picture", [] { dialogs::WDialogPutImage(6624, kPutIcon, dialogs::image_kind::icon_resource); }},
      {"tooltip", [] { dialogs::WDialogTooltip(6601, "The section's name"); }},
      {"title", [] { dialogs::WDialogTitle("Every field kind, filled"); }},
      {"states", [] {
         // Field 6604 goes to 0 and back to 1, so a change in each direction is covered before the
         // events are counted.
         dialogs::WDialogFieldState(6602, 2);
         dialogs::WDialogFieldState(6604, 0);
         dialogs::WDialogFieldState(6604, 1);
       }},
      {"clear", [] { dialogs::WDialogClearField(6618); }},
  };
  for (const Step& step : steps) {
    step.put();
    run_loop(step.name);
    // The sizes must agree before the loop below indexes both lists. A mismatch ends the test at
    // the first step that differs.
    ASSERT_EQ(posted.size(), step.expected.size()) << step.name << ": " << describe(posted);
    for (std::size_t i = 0; i < posted.size(); ++i) {
      const windows::EventSlot& got = posted[i].second;
      const windows::EventSlot& want = step.expected[i];
      EXPECT_EQ(got.kind, want.kind) << step.name;
      EXPECT_EQ(got.window, want.window) << step.name;
      EXPECT_EQ(got.value1, want.value1) << step.name;
      EXPECT_EQ(got.value2, want.value2) << step.name;
      EXPECT_EQ(got.value3, want.value3) << step.name;
    }
    // Without this the focus event of "tab" would still be counted at "progress", giving one event
    // where none is expected.
    posted.clear();
  }
  // Selecting a tree item is the one put that reports itself, as the user's selection would.
  posted.clear();
  // Item 3 is "Pile sections" from the "tree" step. This put stands outside the table because only
  // the event's kind, dialog and field are checked, not value2 and value3.
  dialogs::WDialogPutTreeview(6622, 3);
  run_loop("tree selection");
  // Stops the test here if nothing came, since the checks below read the first entry.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, windows::kind::field_changed);
  EXPECT_EQ(posted[0].second.window, 660);
  EXPECT_EQ(posted[0].second.value1, 6622);
}

}  // namespace

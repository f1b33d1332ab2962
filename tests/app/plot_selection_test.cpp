// The Plot Selection dialog as the user meets it: opened by the results window's command, its
// lists, combo, spin fields, colour button and close driven by real input through the program's
// dispatch, its routines the results view's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app_state.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid_column_dialog.h"
#include "key_codes.h"
#include "main_window_driver.h"
#include "model/limits.h"
#include "model/new_project.h"
#include "platform/dialog_widgets.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/plot_selection.h"
#include "services/resource_parse.h"
#include "test_colours.h"
#include "windows/events.h"

namespace plot_selection_test {

namespace pt = platform::testing;
using main_window_test::dispatch_one;
using main_window_test::entry_calls;
using main_window_test::MainWindowTest;

constexpr int kDialog = 283;
constexpr int kChartList = 1720;
constexpr int kItemList = 1649;
constexpr int kSectionList = 1650;
constexpr int kSwatch = 1612;
constexpr int kThickness = 1613;
constexpr int kLineType = 1614;
constexpr int kChartCount = 1651;
constexpr int kDesignAction = 1729;
constexpr int kColourButton = 1610;
constexpr int kOk = 1611;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
constexpr int kCloseButton = 2;
using test_colours::kBlue;

std::string read_source(const std::string& relative) {
  std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/../../" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlotSelection : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Other tests of this program put stand-ins of the dialog in its place: the real one again.
    const std::string text = read_source("resources/results_plot_selection.fres");
    ASSERT_FALSE(text.empty());
    for (const auto& d : grid_support::resources_register(text, "results_plot_selection.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    model::ProjectModel& p = project();
    p.PILESECTIONTABLE.NUMSECTIONS = 3;
    p.PILESECTIONTABLE.SECTIONNAME[1] = "Bored 600";
    p.PILESECTIONTABLE.SECTIONNAME[2] = "Driven 450";
    p.PILESECTIONTABLE.SECTIONNAME[3] = "Open pipe 900";
    p.DESIGNFACTORS.STANDARD = 1;
    p.PLOTSETTINGS.CHARTITEMOTHERS[1] = 1;
    p.PLOTSETTINGS.CHARTITEMOTHERS[2] = 7;
    p.PLOTSETTINGS.CHARTITEMOTHERS[3] = 4;
    for (int s = 1; s <= 3; ++s) {
      p.PLOTSETTINGS.SECTIONLINETYPE[s] = 0;
      p.PLOTSETTINGS.SECTIONLINETHICKNESS[s] = s + 1;
      p.PLOTSETTINGS.SECTIONCOLOUR[s] = 255 << (8 * (s - 1));  // red, green, blue
    }
    choice() = {.CURRENTCHART = 1, .SELECTEDSECTION = 1, .CHARTCOUNT = 3, .DESIGNACTION = 1};
    entry_calls().clear();
    // The program's loop takes field changes; the driver's start leaves them off.
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  void TearDown() override {
    if (dialogs::dialog_window_by_id(kDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(kDialog);
      dialogs::WDialogUnload();
    }
    pt::reset_dialog_responders();
    MainWindowTest::TearDown();
  }

  static model::ProjectModel& project() { return app::app_state().project; }
  static model::ChartSelection& choice() { return project().RESULTSDISPLAYSTATE.CHARTSELECTION; }

  // "Chart Option" of the results window's menu.
  static void open() {
    ASSERT_TRUE(dispatch_one(windows::kind::command, 40132));
    for (int i = 0; i < 3; ++i) platform::pump(false);
    ASSERT_TRUE(shown());
  }
  static bool shown() {
    const platform::Handle h = dialogs::dialog_window_by_id(kDialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static platform::Handle field(int id) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(kDialog), id);
  }
  static std::vector<std::string> items(int id) {
    std::vector<std::string> out;
    const platform::Handle h = field(id);
    for (int i = 0; i < platform::item_count(h); ++i) out.push_back(platform::item_text(h, i));
    return out;
  }
  static int selected(int id) {
    dialogs::WDialogSelect(kDialog);
    int item = 0;
    dialogs::WDialogGetMenu(id, item);
    return item;
  }
  static int integer(int id) {
    dialogs::WDialogSelect(kDialog);
    int value = 0;
    dialogs::WDialogGetInteger(id, value);
    return value;
  }
  static int swatch() {
    const platform::Handle h = field(kSwatch);
    return pt::grab_colour(h, 3, 3);
  }

  // The arrow keys from the selected entry to `position` of a list or combo, each change
  // dispatched.
  static void choose(int id, int position) {
    const int from = selected(id);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(kDialog, pt::press_key(id, position > from ? kDownArrow : kUpArrow));
      main_window_test::dispatch_until_event(windows::kind::field_changed, id);
      main_window_test::settle();
    }
  }
  static void click(int button) {
    pt::inject(kDialog, pt::click(button));
    main_window_test::dispatch_until_event(windows::kind::push_button, button);
  }
  static void close_box() {
    pt::request_close(dialogs::dialog_window_by_id(kDialog));
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  }
};

TEST_F(PlotSelection, OpensOnTheCurrentChartWithItsStoredItem) {
  choice().CHARTCOUNT = 2;
  choice().CURRENTCHART = 2;
  choice().SELECTEDSECTION = 2;
  choice().DESIGNACTION = 0;
  project().PLOTSETTINGS.SECTIONLINETYPE[2] = 1;
  open();
  EXPECT_EQ(items(kChartList), (std::vector<std::string>{"Chart   1", "Chart   2"}));
  EXPECT_EQ(selected(kChartList), 2);
  EXPECT_EQ(selected(kItemList), 7);
  EXPECT_EQ(items(kItemList)[6], "7    Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb");
  EXPECT_EQ(items(kSectionList)[1].substr(0, 10), "Driven 450");
  EXPECT_EQ(selected(kSectionList), 2);
  EXPECT_EQ(items(kLineType), (std::vector<std::string>{"-----------  Solid Line", "- - - - - -  Dash Line"}));
  EXPECT_EQ(selected(kLineType), 2);  // a stored dash of an older file
  EXPECT_EQ(integer(kThickness), 3);
  EXPECT_EQ(integer(kChartCount), 2);
  EXPECT_EQ(swatch(), 255 << 8);
  dialogs::WDialogSelect(kDialog);
  int ticked = -1;
  dialogs::WDialogGetCheckBox(kDesignAction, ticked);
  EXPECT_EQ(ticked, 0);
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(kDialog)),
            "Plot results selection - Working Load Design Approach");
}

TEST_F(PlotSelection, ItemListAndTitleFollowTheStandard) {
  const char* names[] = {"Working Load Design Approach", "AASHTO Design Approach", "Eurocode 7 - UK (DA1)",
                         "Eurocode 7 - (Others)", "AS 2159 - 2009", "Eurocode 7 - Singapore National Annex",
                         "Eurocode 7 - Malaysia National Annex"};
  for (int standard = 1; standard <= 7; ++standard) {
    SCOPED_TRACE(standard);
    project().DESIGNFACTORS.STANDARD = standard;
    open();
    const std::vector<std::string> list = items(kItemList);
    const bool uk = standard == 3;
    ASSERT_EQ(list.size(), uk ? 12u : 11u);
    EXPECT_EQ(list.back(), uk ? "12  Effective Vertical Stress" : "11  Effective Vertical Stress");
    EXPECT_EQ(list[0].substr(0, 5), "1    ");
    EXPECT_EQ(list[9].substr(0, 4), "10  ");
    EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(kDialog)),
              std::string("Plot results selection - ") + names[standard - 1]);
    close_box();
  }
}

// Another chart shows its own stored item; it becomes the current chart only on the close. An
// item chosen is stored at once for the chart chosen, and the close box keeps it.
TEST_F(PlotSelection, ChartAndItemChoices) {
  open();
  choose(kChartList, 3);
  EXPECT_EQ(selected(kItemList), 4);
  EXPECT_EQ(choice().CURRENTCHART, 1);
  choose(kItemList, 6);
  EXPECT_EQ(project().PLOTSETTINGS.CHARTITEMOTHERS[3], 6);
  EXPECT_EQ(project().PLOTSETTINGS.CHARTITEMOTHERS[1], 1);
  choose(kChartList, 2);
  EXPECT_EQ(selected(kItemList), 7);
  entry_calls().clear();
  close_box();
  EXPECT_FALSE(shown());
  EXPECT_EQ(choice().CURRENTCHART, 2);
  EXPECT_EQ(project().PLOTSETTINGS.CHARTITEMOTHERS[3], 6);
}

// A double click on the charts passes the chart it picked: the dialog opens on it, and it is
// the current chart.
TEST_F(PlotSelection, OpensOnAChartPassedByADoubleClick) {
  project().RESULTSDISPLAYSTATE.CHARTSELECTION.CURRENTCHART = 2;  // as a double click on chart 2 leaves it
  results::LOADFUNDARAPLOTSTYLESELECTION(project());
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  for (int i = 0; i < 3; ++i) platform::pump(false);
  ASSERT_TRUE(shown());
  EXPECT_EQ(choice().CURRENTCHART, 2);
  EXPECT_EQ(selected(kChartList), 2);
  EXPECT_EQ(selected(kItemList), 7);
  close_box();
  EXPECT_EQ(choice().CURRENTCHART, 2);
}

// An item kept from another standard selects no entry, and stays stored until the user picks
// one, whatever the list's refills.
TEST_F(PlotSelection, AnItemBeyondTheListStaysUntilPicked) {
  project().PLOTSETTINGS.CHARTITEMOTHERS[1] = 12;
  open();
  EXPECT_LT(selected(kItemList), 1);  // none
  choose(kChartList, 2);
  choose(kChartList, 1);
  EXPECT_LT(selected(kItemList), 1);  // none
  close_box();
  EXPECT_EQ(project().PLOTSETTINGS.CHARTITEMOTHERS[1], 12);
}

// Lowering the chart number below the current chart leaves the current chart at the last one.
TEST_F(PlotSelection, FewerChartsPullTheCurrentChartIn) {
  choice().CURRENTCHART = 3;
  open();
  for (int i = 0; i < 2; ++i) pt::inject(kDialog, pt::press_key(kChartCount, kDownArrow));
  for (int i = 0; i < 5; ++i) platform::pump(false);
  ASSERT_EQ(integer(kChartCount), 1);
  click(kOk);
  EXPECT_FALSE(shown());
  EXPECT_EQ(choice().CHARTCOUNT, 1);
  EXPECT_EQ(choice().CURRENTCHART, 1);
}

// The style fields show the section chosen in the list; the line type is stored at once, "Dash
// Line" chosen over a solid line as 2, and any non-zero type shows as the dash. A stored dash
// pattern (1 from older files) outlives showing and closing the dialog, and a move to "Solid
// Line" and back.
TEST_F(PlotSelection, LineTypeStoresZeroOrTwo) {
  auto& types = project().PLOTSETTINGS.SECTIONLINETYPE;
  types[2] = 1;
  types[3] = 7;
  choice().SELECTEDSECTION = 3;
  open();
  EXPECT_EQ(selected(kLineType), 2);
  close_box();
  EXPECT_EQ(types[3], 7);
  choice().SELECTEDSECTION = 1;
  open();
  choose(kSectionList, 2);
  EXPECT_EQ(selected(kLineType), 2);
  EXPECT_EQ(integer(kThickness), 3);
  EXPECT_EQ(swatch(), 255 << 8);
  choose(kLineType, 1);
  EXPECT_EQ(types[2], 0);
  choose(kLineType, 2);
  EXPECT_EQ(types[2], 1);
  choose(kSectionList, 3);
  EXPECT_EQ(selected(kLineType), 2);
  EXPECT_EQ(swatch(), kBlue);
  EXPECT_EQ(types[3], 7);  // shown, not rewritten
  choose(kSectionList, 1);
  EXPECT_EQ(selected(kLineType), 1);
  choose(kLineType, 2);
  close_box();
  EXPECT_EQ(types[1], results::kDashLine);
  EXPECT_EQ(types[2], 1);
  EXPECT_EQ(choice().SELECTEDSECTION, 1);
}

TEST_F(PlotSelection, ThicknessIsStoredForTheChosenSection) {
  open();
  choose(kSectionList, 3);
  pt::inject(kDialog, pt::press_key(kThickness, kUpArrow));
  main_window_test::dispatch_until_event(windows::kind::field_changed, kThickness);
  main_window_test::settle();
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONLINETHICKNESS[3], 5);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONLINETHICKNESS[1], 2);
  close_box();
  EXPECT_EQ(choice().SELECTEDSECTION, 3);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONLINETHICKNESS[3], 5);
}

// A thickness typed in the spin reaches the program only as the focus leaves it: another
// section picked next in the list (by its arrow, or its line clicked) stores it for the section
// it was typed for before the spin shows the next section's, and every end keeps it there.
TEST_F(PlotSelection, AThicknessTypedThenAnotherSectionPickedIsStoredForItsSection) {
  enum class Pick { arrow, click };
  enum class End { ok, close_box, escape };
  // Ten sections, so that the list's middle, where a click lands, holds a line.
  model::ProjectModel& p = project();
  p.PILESECTIONTABLE.NUMSECTIONS = model::kMaxSections;
  for (int s = 4; s <= model::kMaxSections; ++s) p.PILESECTIONTABLE.SECTIONNAME[s] = "Section " + std::to_string(s);
  auto& thickness = p.PLOTSETTINGS.SECTIONLINETHICKNESS;
  for (const Pick pick : {Pick::arrow, Pick::click}) {
    for (const End end : {End::ok, End::close_box, End::escape}) {
      SCOPED_TRACE(std::string(pick == Pick::arrow ? "arrow" : "click") + ", ended by " +
                   (end == End::ok ? "OK" : end == End::close_box ? "the close box" : "Escape"));
      for (int s = 1; s <= model::kMaxSections; ++s) thickness[s] = s + 1;
      choice().SELECTEDSECTION = 1;
      open();
      pt::inject(kDialog, pt::press_key(kThickness, pt::KeyStroke{key_codes::kKeyA, platform::Modifiers{true, false, false}}));
      pt::inject(kDialog, pt::type_into(kThickness, "7"));
      for (int i = 0; i < 3; ++i) platform::pump(false);
      ASSERT_EQ(integer(kThickness), 7);
      ASSERT_EQ(thickness[1], 2) << "stored before the focus left";
      int next = 2;
      if (pick == Pick::arrow) {
        choose(kSectionList, next);
      } else {
        const platform::Handle list = field(kSectionList);
        const platform::Rect r = platform::control_client_rect(list);
        next = platform::item_at(list, platform::Point{r.width / 2, r.height / 2}) + 1;
        ASSERT_GT(next, 1);
        pt::inject(kDialog, pt::click(kSectionList));
        main_window_test::dispatch_until_event(windows::kind::field_changed, kSectionList);
        main_window_test::settle();
      }
      ASSERT_EQ(selected(kSectionList), next);
      EXPECT_EQ(thickness[1], 7) << "stored for the section it was typed for";
      EXPECT_EQ(integer(kThickness), next + 1) << "the next section's own";
      switch (end) {
        case End::ok: click(kOk); break;
        case End::close_box: close_box(); break;
        case End::escape:
          pt::inject(kDialog, pt::press_key(0, key_codes::kEscapeKey));
          main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
          break;
      }
      EXPECT_FALSE(shown());
      EXPECT_EQ(thickness[1], 7);
      for (int s = 2; s <= model::kMaxSections; ++s) EXPECT_EQ(thickness[s], s + 1) << "section " << s;
    }
  }
}

// A confirmed colour is the chosen section's, shown in the swatch and redrawn at once with the
// dialog still open; a cancelled chooser changes nothing.
TEST_F(PlotSelection, ColourChoice) {
  constexpr int kChosen = 128 + 64 * 256;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    project().PLOTSETTINGS.SECTIONCOLOUR[2] = kBlue;
    open();
    choose(kSectionList, 2);
    if (ok) {
      pt::answer_colour_dialog(kChosen);
    } else {
      pt::cancel_colour_dialog();
    }
    entry_calls().clear();
    click(kColourButton);
    ASSERT_FALSE(pt::colour_dialogs_seen().empty());
    EXPECT_EQ(pt::colour_dialogs_seen().back().title, "Select Plot colour");
    EXPECT_EQ(project().PLOTSETTINGS.SECTIONCOLOUR[2], ok ? kChosen : kBlue);
    EXPECT_EQ(project().PLOTSETTINGS.SECTIONCOLOUR[1], 255);
    for (int i = 0; i < 3; ++i) platform::pump(false);
    EXPECT_EQ(swatch(), ok ? kChosen : kBlue);
    EXPECT_TRUE(shown());
    close_box();
  }
}

// The chart choice belongs to the run: a new project keeps it, and the dialog shows it again.
// A selected section beyond the new project's count is taken as section 1.
TEST_F(PlotSelection, ANewProjectKeepsTheChartChoice) {
  open();
  choose(kChartList, 2);
  choose(kSectionList, 3);
  for (int i = 0; i < 1; ++i) pt::inject(kDialog, pt::press_key(kChartCount, kDownArrow));
  pt::inject(kDialog, pt::click(kDesignAction));
  for (int i = 0; i < 5; ++i) platform::pump(false);
  close_box();
  const model::ChartSelection kept = choice();
  EXPECT_EQ(kept.CURRENTCHART, 2);
  EXPECT_EQ(kept.SELECTEDSECTION, 3);
  EXPECT_EQ(kept.CHARTCOUNT, 2);
  EXPECT_EQ(kept.DESIGNACTION, 0);

  model::DEFAULTNEWINPUTFILE(project());
  project().PILESECTIONTABLE.NUMSECTIONS = 2;
  EXPECT_EQ(choice().CURRENTCHART, kept.CURRENTCHART);
  EXPECT_EQ(choice().SELECTEDSECTION, kept.SELECTEDSECTION);
  EXPECT_EQ(choice().CHARTCOUNT, kept.CHARTCOUNT);
  EXPECT_EQ(choice().DESIGNACTION, kept.DESIGNACTION);
  open();
  EXPECT_EQ(selected(kChartList), 2);
  EXPECT_EQ(integer(kChartCount), 2);
  EXPECT_EQ(items(kSectionList).size(), 2u);
  EXPECT_EQ(selected(kSectionList), 1);
  EXPECT_EQ(integer(kThickness), project().PLOTSETTINGS.SECTIONLINETHICKNESS[1]);
}

}  // namespace plot_selection_test

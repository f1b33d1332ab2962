// The results window by keys alone: F6 and Shift+F6 go round its panes, each pane's controls are
// reached from there, and F6 does nothing else on its way.

#include <string>
#include <utility>
#include <vector>

#include "focus_keys.h"
#include "results_design/design_chart.h"
#include "results_window_fixture.h"

namespace {

using results_window_test::ResultsWindow;

// The tab controls of the section list's pane and of the page's pane (the templates name
// neither).
constexpr int kSectionTabControl = 1699;
constexpr int kPageTabControl = 1745;

using namespace focus_keys;

// Every pane's first control, in the order F6 visits them: the section list's tab, the tree
// of result views, the page's Plots and Table tabs.
const std::vector<At>& pane_firsts() {
  static const std::vector<At> firsts{{results::kSectionTabs, kSectionTabControl},
                                      {results::kTreePage, results::kResultTree},
                                      {results::kPageTabs, kPageTabControl}};
  return firsts;
}

std::size_t pane_of(const At& at) {
  const std::vector<std::pair<int, std::size_t>> dialogs{{results::kSectionTabs, 0}, {results::kSectionPage, 0},
                                                          {results::kTreePage, 1},    {results::kPageTabs, 2},
                                                          {results::kChartPage, 2},   {results::kGridPage, 2}};
  for (const auto& [dialog, pane] : dialogs)
    if (dialog == at.dialog) return pane;
  return 99;
}

// F6 goes from pane to pane and round, Shift+F6 back, each time to the pane's first control on
// a window just opened; the key posts nothing (no command, no field's change or key).
TEST_F(ResultsWindow, F6AndShiftF6GoRoundItsPanesToEachPanesFirstControl) {
  run_project();
  open_window();
  views_test::settle();
  const std::size_t start = pane_of(focus_at());
  ASSERT_LT(start, 3u) << focus_at();
  windows::EventEnable(windows::kind::field_changed, 1);
  expect_pane_round(pane_firsts(), start);
}

// From the tree's pane the keys reach the tree, its button and the view it opens, and in the
// page's pane the Table tab and the results grid behind it; back in the tree's pane F6 finds the
// button it left.
TEST_F(ResultsWindow, TheTreeItsButtonTheTableTabAndTheGridAreReachedByKeysAlone) {
  run_project();
  open_window();
  views_test::settle();
  for (int i = 0; i < 3 && pane_of(focus_at()) != 1; ++i) key(kF6);
  ASSERT_EQ(focus_at(), (At{results::kTreePage, results::kResultTree}));
  // The tree's root chosen, the button pressed by Space: the first view opens, and its Escape
  // gives the keyboard back to the button.
  key(kHome);
  key(kTab);
  EXPECT_EQ(focus_at(), (At{results::kTreePage, results::kOpenSelectedButton}));
  key(kSpace);
  const platform::Handle view = dialogs::dialog_window_by_id(results_design::kMultiplePlotDialog);
  ASSERT_TRUE(view != platform::Handle::none && platform::is_shown(view));
  key(kEscape);
  ASSERT_FALSE(platform::is_shown(view));
  EXPECT_EQ(focus_at(), (At{results::kTreePage, results::kOpenSelectedButton}));
  key(kF6);
  ASSERT_EQ(focus_at(), (At{results::kPageTabs, kPageTabControl}));
  const platform::Handle tabs =
      dialogs::dialog_field(dialogs::dialog_window_by_id(results::kPageTabs), kPageTabControl);
  ASSERT_EQ(platform::current_tab(tabs), 0);
  key(kRight);
  EXPECT_EQ(platform::current_tab(tabs), 1);
  key(kTab);
  EXPECT_EQ(focus_at(), (At{results::kGridPage, results::kResultGrid}));
  // Round to the tree's pane again: the button had the keyboard there last.
  key(kF6);
  key(kF6);
  EXPECT_EQ(focus_at(), (At{results::kTreePage, results::kOpenSelectedButton}));
}

// F6 given in the same round as a key whose event the program has not handled yet waits its
// turn as any key does: the focus stays until that event was handled, then goes on.
TEST_F(ResultsWindow, F6GivenBehindAnUnhandledKeyWaitsItsTurn) {
  run_project();
  open_window();
  views_test::settle();
  for (int i = 0; i < 3 && pane_of(focus_at()) != 2; ++i) key(kF6);
  ASSERT_EQ(focus_at(), pane_firsts()[2]);
  windows::EventEnable(windows::kind::tab_changed, 1);
  platform::testing::key_at_focus(platform::testing::KeyStroke{kRight, {}, false});
  platform::testing::key_at_focus(platform::testing::KeyStroke{kF6, {}, false});
  int kind = 0;
  windows::ToolkitEvent event;
  windows::EventWait(kind, event);
  EXPECT_EQ(kind, windows::kind::tab_changed);
  EXPECT_EQ(focus_at(), pane_firsts()[2]) << "F6 went before the tab's change was handled";
  (void)dispatch::dispatch_event(kind, event);
  event_driving::deliver();
  EXPECT_EQ(focus_at(), pane_firsts()[0]);
}

}  // namespace

// The results window's dialogs show their labels and their combo boxes' items whole in either
// unit system: Chart Option (the Plot Selection dialog), Plot Style and the two curve style
// dialogs, each as the program opens it, measured in the fields' own fonts.

#include <gtest/gtest.h>

#include <string>

#include "labels_fit.h"
#include "results/grid_buttons.h"
#include "results/results_views.h"
#include "results_window_fixture.h"

namespace results_window_test {
namespace {

class ResultsDialogTexts : public ResultsWindow, public testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    for (const int dialog : {results::kPlotStyleDialog, results::kSectionStyleDialog, results::kDesignStyleDialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }
};

TEST_P(ResultsDialogTexts, EveryLabelAndComboItemFitsItsField) {
  const std::string system = GetParam() == model::kUnitsSI ? "SI" : "English";
  run_project(GetParam());
  open_window();
  ASSERT_TRUE(results::output_window_open());
  int checked = 0;

  click_output_toolbar(40132);
  ASSERT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(283)));
  checked += labels_fit::expect_texts_fit(labels_fit::dialog_form("results_plot_selection.fres", 283),
                                          system + ", Chart Option");

  // Plot Style on each chart of the page, for the closed-ended pile and the open pipe.
  const services::DialogTemplate style = labels_fit::dialog_form("results_views.fres", results::kPlotStyleDialog);
  for (const int section : {1, 2}) {
    for (std::int32_t chart = 1; chart <= 3; ++chart) {
      project().RESULTSDISPLAYSTATE.CHARTSELECTION.SELECTEDSECTION = section;
      std::int32_t shown_chart = chart;
      results::LOADPLOTSTYLESELECTION(project(), shown_chart);
      dialogs::WDialogSelect(results::kPlotStyleDialog);
      dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, 3);
      for (int i = 0; i < 3; ++i) platform::pump(false);
      checked += labels_fit::expect_texts_fit(
          style, system + ", Plot Style of section " + std::to_string(section) + " chart " + std::to_string(chart));
    }
  }

  ASSERT_TRUE(results::open_section_curve_style(project(), 1));
  ASSERT_TRUE(results::open_design_curve_style(project(), 1));
  for (int i = 0; i < 3; ++i) platform::pump(false);
  for (const int dialog : {results::kSectionStyleDialog, results::kDesignStyleDialog}) {
    checked += labels_fit::expect_texts_fit(labels_fit::dialog_form("results_buttons.fres", dialog),
                                            system + ", curve style " + std::to_string(dialog));
  }
  EXPECT_GT(checked, 60) << "the texts were not found";
}

INSTANTIATE_TEST_SUITE_P(BothSystems, ResultsDialogTexts, testing::Values(model::kUnitsSI, model::kUnitsEnglish));

}  // namespace
}  // namespace results_window_test

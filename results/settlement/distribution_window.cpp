// The distributions window's redraws: the fields read and checked, the grid kept on the section
// shown, the curves built by results_values and drawn.

#include "results_settlement/distribution_window.h"

#include <algorithm>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "results_settlement/chart_message.h"
#include "results_settlement/distributions.h"
#include "results_values/distribution_values.h"
#include "services/fixed_text.h"

namespace results_settlement {
namespace {

constexpr int kTickColumn = 2;
constexpr int kLabelColumn = 1;
constexpr int kRowsInUse = 3;  // WInfoGrid
constexpr int kPlotTypes = 5;
constexpr std::size_t kLabelRoom = 20;
constexpr float kPageMargin = 0.05f;

bool loaded() { return dialogs::dialog_window_by_id(kDistributionDialog) != platform::Handle::none; }

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

bool is_section(const model::ProjectModel& project, int s) { return s >= 1 && s <= section_count(project); }

int plot_type(int q) { return q >= 1 && q <= kPlotTypes ? q : 1; }

// The rows the grid of the current dialog holds now.
int grid_rows() { return std::max(grid::WInfoGrid(kDistributionGrid, kRowsInUse), 0); }

int grid_room() {
  const grid::GridRecord* g = grid::grid_of(kDistributionGrid);
  return g == nullptr ? 0 : g->rowCapacity;
}

// Whether the grid lists exactly these lengths (as many as it can hold), by their labels.
bool grid_lists(const model::ProjectModel& project, std::span<const int> lengths) {
  const int listed = std::min(static_cast<int>(lengths.size()), grid_room());
  if (grid_rows() != listed) return false;
  for (int r = 1; r <= listed; ++r) {
    std::string text(kLabelRoom, ' ');
    grid::WGridGetCellString(kDistributionGrid, kLabelColumn, r, services::TextRef(text.data(), text.size()));
    std::string_view shown = services::trimmed(text);
    shown.remove_prefix(std::min(shown.find_first_not_of(' '), shown.size()));
    if (shown != results_values::distribution_label(project, lengths[static_cast<std::size_t>(r - 1)])) return false;
  }
  return true;
}

void warn(Warnings warnings, std::string_view message) {
  if (warnings == Warnings::shown) chart_message_box(message);
}

void draw(const model::ProjectModel& project, const DistributionChoice& choice, RedrawForm form) {
  const results_values::DistributionCurves curves =
      results_values::distribution_curves(project, choice.section, choice.type, choice.lengths);
  std::vector<LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(LegendText::from(label));
  const int k = static_cast<int>(curves.counts.size());
  const int units = project.ANALYSISOPTIONS.UNITFLAG;
  const bool depth_across = project.RESULTSDISPLAYSTATE.DISTRIBUTIONAXESMODE == 1;
  const std::span<const double> first = depth_across ? curves.depth : curves.value;
  const std::span<const double> second = depth_across ? curves.value : curves.depth;
  if (form == RedrawForm::screen) {
    DRAWAFCURVE(project, first, second, k, curves.rows, curves.counts, labels, units);
  } else {
    DRAWAFCURVEBITMAP(project, first, second, k, curves.rows, curves.counts, labels, units);
  }
}

}  // namespace

std::vector<int> distribution_lengths(const model::ProjectModel& project, int section) {
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (m < 1 || m > model::kMaxPileLengths) return {};
  return results_values::qualifying_lengths(project, section);
}

int fill_distribution_grid(const model::ProjectModel& project, std::span<const int> lengths) {
  // Departure: the column template heads the lengths in metres in both unit systems; the heading
  // names the project's unit, as the chart's legend heading over the same lengths does.
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  grid::WGridLabelColumn(kDistributionGrid, kLabelColumn, si ? "Pile Length (m)" : "Pile Length (ft)");
  const int listed = std::min(static_cast<int>(lengths.size()), grid_room());
  if (listed < 1) return 0;
  grid::WGridRows(kDistributionGrid, listed);
  grid::WGridColourLines(kDistributionGrid, kDistributionGridLines);
  for (int r = 1; r <= listed; ++r) {
    grid::WGridPutCellCheckBox(kDistributionGrid, kTickColumn, r, 1);
    grid::WGridPutCellString(kDistributionGrid, kTickColumn, r, "Select");
    grid::WGridPutCellString(kDistributionGrid, kLabelColumn, r,
                             results_values::distribution_label(project, lengths[static_cast<std::size_t>(r - 1)]));
  }
  return grid_rows();
}

DistributionOutcome read_distribution_choice(model::ProjectModel& project, Warnings warnings, bool store,
                                             DistributionChoice& choice) {
  if (!loaded()) return DistributionOutcome::not_loaded;
  model::ResultsDisplayState& state = project.RESULTSDISPLAYSTATE;
  const int s = chosen_item(kDistributionDialog, kDistributionSectionList);
  const int q = plot_type(chosen_item(kDistributionDialog, kDistributionPlotList));
  int c = 0;
  dialogs::WDialogGetCheckBox(kDistributionAxesBox, c);
  if (store) {
    state.DISTRIBUTIONPLOTTYPE = q;
    state.DISTRIBUTIONAXESMODE = c == 1 ? 2 : 1;
  }

  // A section outside the project is neither scanned nor kept.
  const std::vector<int> lengths = is_section(project, s) ? distribution_lengths(project, s) : std::vector<int>{};
  if (is_section(project, s)) {
    auto& slots = state.DISTRIBUTIONLENGTHLIST[s];
    for (std::size_t k = 0; k < lengths.size(); ++k) slots[static_cast<int>(k) + 1] = lengths[k];
  }
  if (lengths.empty()) {
    state.DISTRIBUTIONGRIDROWS = grid_rows();
    warn(warnings, kNoDistributionResults);
    // The list shows the section still drawn again.
    if (store && is_section(project, state.DISTRIBUTIONSECTION) && state.DISTRIBUTIONSECTION != s) {
      dialogs::WDialogSelect(kDistributionDialog);
      dialogs::WDialogPutOption(kDistributionSectionList, state.DISTRIBUTIONSECTION);
    }
    return DistributionOutcome::no_lengths;
  }
  if (store) state.DISTRIBUTIONSECTION = s;

  // The grid of another section is filled again for this one before a box is read.
  dialogs::WDialogSelect(kDistributionDialog);
  if (!grid_lists(project, lengths)) (void)fill_distribution_grid(project, lengths);
  const int rows = grid_rows();
  state.DISTRIBUTIONGRIDROWS = rows;

  choice = DistributionChoice{s, q, {}};
  for (int r = 1; r <= rows; ++r) {
    int tick = 0;
    grid::WGridGetCellCheckBox(kDistributionGrid, kTickColumn, r, tick);
    if (tick == 1) choice.lengths.push_back(lengths[static_cast<std::size_t>(r - 1)]);
  }
  if (choice.lengths.empty()) {
    warn(warnings, kNoDistributionTick);
    return DistributionOutcome::no_tick;
  }
  return DistributionOutcome::drawn;
}

DistributionOutcome update_distribution_chart(model::ProjectModel& project, RedrawForm form, Warnings warnings) {
  DistributionChoice choice;
  const DistributionOutcome outcome = read_distribution_choice(project, warnings, true, choice);
  if (outcome == DistributionOutcome::drawn) draw(project, choice, form);
  return outcome;
}

void UPDATEAFCURVEDIALOG(model::ProjectModel& project) {
  (void)update_distribution_chart(project, RedrawForm::screen, Warnings::shown);
}

void UPDATEAFCURVEDIALOGBITMAP(model::ProjectModel& project) {
  (void)update_distribution_chart(project, RedrawForm::bitmap, Warnings::shown);
}

void LOADAFCURVEDIALOGHARDCOPY(model::ProjectModel& project, const int& section) {
  if (!loaded() || !is_section(project, section)) return;
  model::ResultsDisplayState& state = project.RESULTSDISPLAYSTATE;
  const int m = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  std::vector<int> lengths;
  if (m >= 1 && m <= model::kMaxPileLengths) {
    auto& marks = state.DISTRIBUTIONLENGTHLIST[section];
    for (int l = 1; l <= m; ++l) {
      const bool solved = results_values::distribution_length_solved(project, section, l);
      marks[l] = solved ? 1 : 0;
      if (solved) lengths.push_back(l);
    }
  }
  // DISTRIBUTIONGRIDROWS stays the grid's: Select ALL and Select None go by it.
  if (lengths.empty()) return;

  const results_values::DistributionCurves curves =
      results_values::distribution_curves(project, section, plot_type(state.DISTRIBUTIONPLOTTYPE), lengths);
  std::vector<LegendText> labels;
  for (const std::string& label : curves.labels) labels.push_back(LegendText::from(label));
  const int k = static_cast<int>(curves.counts.size());
  graphics::IGrArea(kPageMargin, kPageMargin, 1.0f - kPageMargin, 1.0f - kPageMargin);
  const bool depth_across = state.DISTRIBUTIONAXESMODE == 1;
  DRAWAFCURVEHARDCOPY(project, depth_across ? curves.depth : curves.value, depth_across ? curves.value : curves.depth,
                      k, curves.rows, curves.counts, labels, project.ANALYSISOPTIONS.UNITFLAG);
}

}  // namespace results_settlement

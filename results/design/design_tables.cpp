#include "results_design/design_tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "model/limits.h"
#include "resources/names/design_plots.h"
#include "results/shown_flags.h"
#include "results_design/results_guard.h"
#include "results_values/capacity_values.h"
#include "results_values/design_curves.h"
#include "services/fixed_text.h"
#include "windows/message_boxes.h"

namespace results_design {
namespace {

// The plot dialogs the tables read.
constexpr int kTickColumn = 2;
constexpr int kGridRowCountCode = 3;  // WInfoGrid: rows in use

constexpr int kTableIcon = 2004;
constexpr int kLineColour = 14211288;  // red, green and blue 216
constexpr int kLengthKind = 1;
constexpr int kValueKind = 2;
constexpr std::string_view kCellFormat = "(F15.5)";
constexpr std::size_t kLegendNameLength = 60;
constexpr std::size_t kGridNameLength = 25;

constexpr std::array<std::string_view, 8> kWorkingLoadNames{"ULS Qs", "ULS Qb", "Qult", "Qa1",
                                                            "Qa2",    "Qa",     "Qt-ult", "Qt-a"};
constexpr std::array<std::string_view, 8> kAashtoNames{"Rsn", "Rbn", "Rn", "Rsr", "Rbr", "Rr", "Rtn", "Rtr"};
constexpr std::array<std::string_view, 9> kEurocodeUkNames{"Rsk", "Rbk", "Rk",  "Rd1", "Rd2",
                                                           "Rd",  "Rtk", "Rtd1", "Rtd2"};
constexpr std::array<std::string_view, 8> kEurocodeNames{"Rsk", "Rbk", "Rk", "Rsd", "Rbd", "Rd", "Rtk", "Rtd"};
// Curve 7 is the uplift strength; the short names do not tell it from curve 3.
constexpr std::array<std::string_view, 8> kAs2159Names{"ULS Qs", "ULS Qb", "Rd,ug", "Qs,g",
                                                       "Qb,g",   "Rd,g",   "Rd,ug", "Rt,g"};

constexpr std::array<std::string_view, 7> kStandardTexts{
    "Working Load Design Approach",          "AASHTO",
    "Eurocode 7 - UK (DA1)",                 "Eurocode 7 - (Others)",
    "AS 2159 - 2009",                        "Eurocode 7 - Singapore National Annex",
    "Eurocode 7 - Malaysia National Annex"};

constexpr std::string_view kNoCurveTicked =
    "No design results has been selected for the plot. Please select at least one design result to continue.";
constexpr std::string_view kNoSectionTicked =
    "No pile section has been selected for the plot.Please select at least one pile section to continue.";
constexpr std::string_view kSigmaName = "Sigma-V'";

bool si(const model::ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI; }

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

// The length increment number, or none when it is not one the result tables hold.
std::optional<int> increments(const model::ProjectModel& project) {
  const int n = project.ANALYSISOPTIONS.NUMPILELENGTHS;
  if (n < 0 || n > model::kMaxPileLengths) return std::nullopt;
  return n;
}

// The 1-based choice of a combo of the current dialog.
int combo_choice(int combo) {
  int chosen = 0;
  dialogs::WDialogGetMenu(combo, chosen);
  return chosen;
}

// The shown flag of a row after its tick in a grid of the current dialog, `shown` telling what
// a flag means: a flag whose tick keeps its meaning stays as it is, so that a table looked at
// changes no flag of a file (2, -1) nobody ticked, and a tick clicked back to what the plot was
// filled with gives back its flag (`view`'s). A row the grid does not have keeps `stored`
// (the grid would report it as an error and leave the value as it was).
std::int32_t tick(int grid_id, results::ShownFlagView view, int row, std::int32_t stored, bool (*shown)(std::int32_t)) {
  if (row > grid::WInfoGrid(grid_id, kGridRowCountCode)) return stored;
  int state = shown(stored) ? 1 : 0;
  grid::WGridGetCellCheckBox(grid_id, kTickColumn, row, state);
  return results::shown_flag_after(stored, results::shown_flag_filled(view, row), shown, state);
}

void write_names(model::ProjectModel& project, std::span<const std::string> names) {
  auto& stored = project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(model::kDesignCurves); ++i)
    stored[static_cast<int>(i) + 1] = names[i];
}

// One column of the table: its label and n + 1 values; the first column also takes the lengths
// returned with it.
struct Column {
  std::string label;
  std::vector<float> values;
  std::vector<float> lengths;
};

// The grid's label of a name: its first `keep` characters without trailing blanks.
std::string label_of(std::string_view name, std::size_t keep) {
  return std::string(services::trimmed(name.substr(0, std::min(keep, name.size()))));
}

struct Layout {
  std::string title;
  std::string length_label;
  std::optional<std::string_view> row_label_heading;  // column 0's label, when set
  int length_width;
  int value_width;
};

// Dialog 254 loaded afresh, titled, filled and shown semi-modeless. The length column comes
// from the first column's lengths.
void show_table(const Layout& layout, int rows, const std::vector<Column>& columns) {
  const int k = static_cast<int>(columns.size());
  // A table left loaded would keep what the other table set (the row labels' heading, the
  // size the user gave it): it goes first.
  if (loaded(kDesignTableDialog)) {
    dialogs::WDialogSelect(kDesignTableDialog);
    dialogs::WDialogUnload();
  }
  dialogs::WDialogLoad(kDesignTableDialog);
  dialogs::WDialogSelect(kDesignTableDialog);
  dialogs::WDialogTitle(layout.title, kTableIcon);
  grid::WGridRows(kDesignTableGrid, rows);
  std::vector<int> kinds(static_cast<std::size_t>(k) + 1, kValueKind);
  std::vector<int> widths(static_cast<std::size_t>(k) + 1, layout.value_width);
  kinds[0] = kLengthKind;
  widths[0] = layout.length_width;
  grid::WGridColumns(kDesignTableGrid, k + 1, kinds, std::span<const int>(widths));
  grid::WGridColourLines(kDesignTableGrid, kLineColour);
  if (layout.row_label_heading) grid::WGridLabelColumn(kDesignTableGrid, 0, *layout.row_label_heading);
  grid::WGridLabelColumn(kDesignTableGrid, 1, layout.length_label);
  const std::vector<float>& lengths = columns.front().lengths;
  for (int r = 1; r <= rows; ++r)
    grid::WGridPutCellDouble(kDesignTableGrid, 1, r, static_cast<double>(lengths[static_cast<std::size_t>(r - 1)]),
                             kCellFormat);
  for (int c = 1; c <= k; ++c) {
    const Column& column = columns[static_cast<std::size_t>(c - 1)];
    grid::WGridLabelColumn(kDesignTableGrid, c + 1, column.label);
    for (int r = 1; r <= rows; ++r)
      grid::WGridPutCellDouble(kDesignTableGrid, c + 1, r,
                               static_cast<double>(column.values[static_cast<std::size_t>(r - 1)]), kCellFormat);
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void warn(std::string_view text) {
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1, text, "Warning");
}

// The section chosen in the design plot's combo, 0 when the plot is not loaded or the choice
// names no section of the project.
int design_plot_section(const model::ProjectModel& project) {
  if (!loaded(res::design_plots::design_plots_dialog)) return 0;
  dialogs::WDialogSelect(res::design_plots::design_plots_dialog);
  const int s = combo_choice(res::design_plots::design_plots_pile_section_menu);
  return s >= 1 && s <= section_count(project) ? s : 0;
}

// The curve names of a family: the short names, or each with " (Plugged)" and again with
// " (Unplugged)".
std::vector<std::string> family_names(std::int32_t standard, bool pipe_family) {
  const std::span<const std::string_view> short_names = design_table_names(standard);
  std::vector<std::string> names;
  for (const std::string_view name : short_names)
    names.emplace_back(pipe_family ? std::string(name) + " (Plugged)" : std::string(name));
  if (pipe_family)
    for (const std::string_view name : short_names) names.push_back(std::string(name) + " (Unplugged)");
  return names;
}

// The design table of one family as the plot's pop-up menu opens it: the single set (plugged
// flag of the section) or the plugged and unplugged set of an open-ended pipe.
// Departure: the documented opening sets all ten section colours back to their starting colours;
// here the user's colours are kept. They are the project's plot settings, saved with it and drawn
// by the plots, and a look at a table must not change them.
void design_table(model::ProjectModel& project, bool pipe_family) {
  if (!results_available(project, ViewKind::capacity)) return;
  const int s = design_plot_section(project);
  if (!increments(project) || s == 0) return;
  const std::vector<std::string> names =
      family_names(results_values::drawn_standard(project.DESIGNFACTORS), pipe_family);
  write_names(project, names);

  // Selection: the plot's ticks become the shown flags.
  const int count = static_cast<int>(names.size());
  auto& shown = project.PLOTSETTINGS.CURVESHOWN;
  std::vector<int> selected;
  dialogs::WDialogSelect(res::design_plots::design_plots_dialog);
  for (int i = 1; i <= count; ++i) {
    shown[i] = tick(res::design_plots::design_plots_grid, results::ShownFlagView::design_curves, i, shown[i],
                    results::design_curve_shown);
    if (results::design_curve_shown(shown[i])) selected.push_back(i);
  }
  // Without a ticked curve there is no column to take the lengths from.
  if (selected.empty()) {
    warn(kNoCurveTicked);
    return;
  }
  show_design_table(project, s, pipe_family, selected);
}

// The result items of the multiple load case plot: their count R for the standard.
int result_items(std::int32_t standard) { return static_cast<int>(design_table_names(standard).size()) + 3; }

}  // namespace

std::span<const std::string_view> design_table_names(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoadNames;
    case 2: return kAashtoNames;
    case 3: return kEurocodeUkNames;
    case 4:
    case 6:
    case 7: return kEurocodeNames;
    case 5: return kAs2159Names;
    default: return {};
  }
}

std::string_view design_table_standard_text(std::int32_t standard) {
  if (standard < 1 || standard > static_cast<std::int32_t>(kStandardTexts.size())) return {};
  return kStandardTexts[static_cast<std::size_t>(standard - 1)];
}

void show_design_table(model::ProjectModel& project, int section, bool pipe_family, std::span<const int> curves) {
  const std::optional<int> n = increments(project);
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  if (!n || section < 1 || section > section_count(project) || design_table_names(standard).empty()) return;
  const std::vector<std::string> names = family_names(standard, pipe_family);
  write_names(project, names);
  const int count = static_cast<int>(names.size());
  std::vector<int> listed;
  for (const int c : curves)
    if (c >= 1 && c <= count) listed.push_back(c);
  if (listed.empty()) return;

  const results_values::DesignCurves data = results_values::design_curves(
      project, section, pipe_family ? results_values::CurveFamily::open_pipe : results_values::CurveFamily::single,
      listed);
  if (data.points != *n + 1) return;
  // The single set is the section as built; the pipe family computes both states itself.
  if (!pipe_family) project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = project.PILESECTIONTABLE.PIPEEND[section];
  std::vector<Column> columns;
  for (int k = 0; k < data.count(); ++k) {
    Column column;
    column.label = label_of(names[static_cast<std::size_t>(listed[static_cast<std::size_t>(k)] - 1)],
                            kLegendNameLength) +
                   (si(project) ? " - (kN)" : " - (kip)");
    const std::span<const float> values = data.capacity_column(k);
    const std::span<const float> lengths = data.depth_column(k);
    column.values.assign(values.begin(), values.end());
    column.lengths.assign(lengths.begin(), lengths.end());
    columns.push_back(std::move(column));
  }

  Layout layout;
  layout.title = "Axial Pile Design Caspacity - " + std::string(design_table_standard_text(standard));
  layout.length_label = si(project) ? "L (m)" : "L (ft)";
  layout.length_width = layout.value_width = pipe_family ? 100 : 80;
  show_table(layout, data.points, columns);
}

// Departure: the documented table reads an open-ended section's plugged and unplugged family
// whatever form the plot shows, the rows beyond the plot's grid from their stored flags, so that
// a plot opened in its single-set form of 8 curves listed 16, the plugged ones never drawn. Here
// the table takes the family of the form the plot shows: the pipe family only when the plot's
// grid holds more rows than the single set has.
void SHOWDESIGNCURVERESULTSTABLE(model::ProjectModel& project) {
  const int s = design_plot_section(project);
  bool open_pipe = s != 0 && results_values::open_ended_pipe(project.PILESECTIONTABLE, s);
  if (open_pipe) {
    const std::size_t single = design_table_names(results_values::drawn_standard(project.DESIGNFACTORS)).size();
    dialogs::WDialogSelect(res::design_plots::design_plots_dialog);
    const int rows = grid::WInfoGrid(res::design_plots::design_plots_grid, kGridRowCountCode);
    open_pipe = rows > static_cast<int>(single);
  }
  design_table(project, open_pipe);
}

void SHOWDESIGNCURVERESULTSTABLEPIPESECTION(model::ProjectModel& project) { design_table(project, true); }

void SHOWSINGLEDESIGNCURVERESULTSTABLE(model::ProjectModel& project) {
  if (!results_available(project, ViewKind::capacity)) return;
  const std::optional<int> n = increments(project);
  if (!n || !loaded(res::design_plots::multiple_sections_plot_dialog)) return;
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const std::span<const std::string_view> short_names = design_table_names(standard);
  if (short_names.empty()) return;

  // Curve names, then "Sigma-V'" after them.
  std::vector<std::string> names(short_names.begin(), short_names.end());
  names.emplace_back(kSigmaName);
  write_names(project, names);

  // Sections: the grid's names (their first 25 characters) and ticks; a row the grid does
  // not have keeps the section's stored flag and name.
  dialogs::WDialogSelect(res::design_plots::multiple_sections_plot_dialog);
  const int sections = section_count(project);
  const int grid_rows = grid::WInfoGrid(res::design_plots::multiple_sections_grid, kGridRowCountCode);
  auto& shown = project.PLOTSETTINGS.SECTIONSHOWN;
  std::vector<std::pair<int, std::string>> selected;
  for (int i = 1; i <= sections; ++i) {
    std::string name(project.PILESECTIONTABLE.SECTIONNAME[i].view().substr(0, kGridNameLength));
    if (i <= grid_rows) {
      name.assign(kGridNameLength, ' ');
      grid::WGridGetCellString(res::design_plots::multiple_sections_grid, 1, i, services::TextRef(name.data(), name.size()));
    }
    shown[i] = tick(res::design_plots::multiple_sections_grid, results::ShownFlagView::section_grid, i, shown[i],
                    results::section_shown);
    if (results::section_shown(shown[i])) selected.emplace_back(i, std::string(services::trimmed(name)));
  }
  const int item = combo_choice(res::design_plots::multiple_sections_menu);
  if (selected.empty()) {
    warn(kNoSectionTicked);
    return;
  }
  const int last_item = result_items(standard);
  if (item < 1 || item > last_item) return;

  // The item's name and unit.
  std::string item_name;
  std::string unit;
  if (item <= 2) {
    item_name = item == 1 ? "ULS fs" : "ULS fb";
    unit = si(project) ? " (kPa)" : " (psf)";
  } else {
    item_name = names[static_cast<std::size_t>(item - 3)];
    unit = item == last_item ? (si(project) ? " (kPa)" : " (psf)") : (si(project) ? " (kN)" : " (kip)");
  }

  const int rows = *n + 1;
  std::vector<Column> columns;
  for (const auto& [s, name] : selected) {
    Column column;
    column.label = name + " - " + item_name + unit;
    column.values.assign(static_cast<std::size_t>(rows), 0.0f);
    column.lengths.assign(static_cast<std::size_t>(rows), 0.0f);
    project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = project.PILESECTIONTABLE.PIPEEND[s];
    results_values::CALCULATEFUNDARAPLOTDATA(project, column.values, column.lengths, *n, s, item,
                                             results_values::plugged_flag(project.PILESECTIONTABLE, s));
    columns.push_back(std::move(column));
  }

  Layout layout;
  layout.title = "Single Axial Design Capacity Plot - " + item_name;
  layout.length_label = si(project) ? "Pile Toe Depth (m)" : "Pile Toe Depth (ft)";
  layout.row_label_heading = "No";
  layout.length_width = 100;
  layout.value_width = 200;
  show_table(layout, rows, columns);
}

}  // namespace results_design

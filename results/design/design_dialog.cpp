#include "results_design/design_dialog.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <span>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "model/limits.h"
#include "plot_curves.h"
#include "results/shown_flags.h"
#include "results_design/results_guard.h"
#include "results_design/design_curves.h"
#include "results_values/capacity_values.h"
#include "results_values/design_curves.h"

namespace results_design {
namespace {

constexpr int kTitleIcon = 2004;
constexpr int kGridLines = 16185078;  // RGB 246, 246, 246
constexpr int kWhite = 16777215;
constexpr std::size_t kSectionItemLength = 35;
constexpr auto kShownView = results::ShownFlagView::design_curves;
constexpr std::string_view kNothingSelected =
    "No design results has been selected for the plot. Please select at least one design result to continue.";

using Names = std::array<std::string_view, 9>;

// The single curve set, by list: 1 working load, 2 AASHTO, 3 Eurocode 7 UK, 4 the other
// Eurocode 7 annexes, 5 AS 2159.
constexpr std::array<Names, 5> kCurveNames = {{
    {"Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb", "Ultimate Total Resistance - Qult",
     "Allowable Pile Capacity - Qa1=(Qs+Qb)/Fst", "Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb",
     "Allowable Pile Capacity - Qa=min(Qa1,Qa2)", "Ultimate Uplift Resistance - Qt-ult",
     "Allowable Uplift Capacity - Qt-a", ""},
    {"Nominal Total Side Resistance - Rsn", "Nominal Base Resistance - Rbn", "Nominal Axial Resistance - Rn",
     "Factored Total Side Resistance", "Factored Base Resistance", "Factored Axial Resistance - Rr",
     "Nominal Uplift Resistance - Rup", "Factored Uplift Resistance - Rr", ""},
    {"Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Resistance for DA1-C1 - Rd",
     "Total Design Resistance for DA1-C2 - Rd", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance - Rtk", "Design Tension Resistance for DA1-C1 - Rtd",
     "Design Tension Resistance for DA1-C2 - Rtd"},
    {"Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Shaft Resistance for DA1 - Rsd",
     "Design Base Resistance for DA1 - Rbd", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance for DA1 - Rtk", "Design Tension Resistance for DA1 - Rtd", ""},
    {"Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "The Design Ultimate Geotechnical Strength - Rd,ug", "Factored Total Shaft Resistance - Qs,g",
     "Factored End Bearing Resistance - Qb,g", "The Design Geotechnical Strength - Rd,g",
     "The Design Ultimate Geotechnical Strength in Uplift - Rd,ug",
     "The Design Geotechnical Strength in Uplift - Rd,g", ""},
}};

// AS 2159's quantities as the open-pipe form words them; the other standards keep the single
// set's.
constexpr Names kOpenPipeAs2159 = {"Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
                                   "Design Ultimate Geotechnical Strength - Rd,ug", "Factored Total Shaft Resistance",
                                   "Factored End Bearing Resistance", "Design Geotechnical Strength - Rd,g",
                                   "Design Ultimate Geotechnical Strength in Uplift - Rd,ug",
                                   "Design Geotechnical Strength in Uplift - Rd,g", ""};

constexpr std::array<std::string_view, 7> kShortTitles = {
    "Working Load Design Approach", "AASHTO", "Eurocode 7 - UK (DA1)", "Eurocode 7 - (Others)",
    "AS 2159 - 2009", "Eurocode 7 - Singapore National Annex", "Eurocode 7 - Malaysia National Annex"};

const Names* names_of(std::int32_t standard) {
  switch (standard) {
    case 1: return &kCurveNames[0];
    case 2: return &kCurveNames[1];
    case 3: return &kCurveNames[2];
    case 4: case 6: case 7: return &kCurveNames[3];
    case 5: return &kCurveNames[4];
    default: return nullptr;
  }
}

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

// The names into DESIGNCURVENAMES and their count into DESIGNPLOTROWCOUNT.
std::vector<std::string> write_curve_list(model::ProjectModel& project, bool open_pipe, bool bitmap_names) {
  std::vector<std::string> names =
      design_curve_names(results_values::drawn_standard(project.DESIGNFACTORS), open_pipe, bitmap_names);
  auto& stored = project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
  for (std::size_t i = 0; i < names.size(); ++i) stored[static_cast<int>(i) + 1].assign(names[i]);
  project.RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT = static_cast<std::int32_t>(names.size());
  return names;
}

// Grid 1618 with one row per curve, its tick from the stored shown flag.
void fill_grid(const model::ProjectModel& project, const std::vector<std::string>& names) {
  const int rows = static_cast<int>(names.size());
  grid::WGridRows(kDesignCurveGrid, rows);
  grid::WGridColourLines(kDesignCurveGrid, kGridLines);
  grid::WGridLabelColumn(kDesignCurveGrid, 0, "No");
  for (int row = 1; row <= rows; ++row) {
    grid::WGridPutCellString(kDesignCurveGrid, 1, row, stripped(names[static_cast<std::size_t>(row - 1)]));
    grid::WGridPutCellString(kDesignCurveGrid, 2, row, "Select");
    grid::WGridPutCellCheckBox(kDesignCurveGrid, 2, row, results::design_curve_shown(project.PLOTSETTINGS.CURVESHOWN[row]) ? 1 : 0);
  }
  for (const int column : {1, 2}) grid::WGridColourColumn(kDesignCurveGrid, column, -1, kWhite);
}

// The shown curves (flag exactly 1), in curve order.
std::vector<int> shown_curves(const model::ProjectModel& project, int rows) {
  std::vector<int> curves;
  for (int row = 1; row <= rows; ++row)
    if (results::design_curve_shown(project.PLOTSETTINGS.CURVESHOWN[row])) curves.push_back(row);
  return curves;
}

// The grid's ticks stored as the shown flags.
// Departure: a flag is stored only where its tick changed what it means (exactly 1 drawn),
// where the documented redraw stores every tick; because every redraw (Apply, the section
// combo, a curve style changed or closed) fills the grid and reads it back, and a file's flag
// of 2 or -1 would be rewritten as 0 though no tick was touched.
void read_grid_ticks(model::ProjectModel& project, int rows) {
  auto& shown = project.PLOTSETTINGS.CURVESHOWN;
  for (int row = 1; row <= rows; ++row) {
    int ticked = 0;
    grid::WGridGetCellCheckBox(kDesignCurveGrid, 2, row, ticked);
    shown[row] = results::shown_flag_after(shown[row], results::shown_flag_filled(kShownView, row),
                                           results::design_curve_shown, ticked);
  }
}

// The section chosen in combo 1602; 1 when the combo answers nothing inside the sections.
std::int32_t chosen_section(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kDesignPlotDialog);
  int section = 0;
  dialogs::WDialogGetMenu(kDesignPlotSectionCombo, section);
  return section >= 1 && section <= section_count(project) ? section : 1;
}

// The curves of `section` with their styles and legends, the capacity axis written.
DesignChartData compute_curves(model::ProjectModel& project, const std::vector<int>& curves, std::int32_t section,
                               bool open_pipe) {
  const auto family = open_pipe ? results_values::CurveFamily::open_pipe : results_values::CurveFamily::single;
  return design_chart_data(project, section, family, curves);
}

// The combo's items: numbered for the single set, plain names for the open-pipe form.
std::vector<std::string> section_items(const model::ProjectModel& project, bool numbered) {
  std::vector<std::string> items;
  for (int s = 1; s <= section_count(project); ++s) {
    std::string item;
    if (numbered) {
      if (s >= 10) item += static_cast<char>('0' + s / 10);
      item += static_cast<char>('0' + s % 10);
      item.append(s < 10 ? 5 : 3, ' ');
      item += stripped(project.PILESECTIONTABLE.SECTIONNAME[s].view());
    } else {
      item = std::string(project.PILESECTIONTABLE.SECTIONNAME[s].view());
    }
    items.push_back(padded(item, kSectionItemLength));
  }
  return items;
}

bool load(model::ProjectModel& project, bool open_pipe, std::int32_t section) {
  if (!results_available(project, ViewKind::capacity)) return false;
  const std::vector<std::string> names = write_curve_list(project, open_pipe, false);
  dialogs::WDialogLoad(kDesignPlotDialog);
  dialogs::WDialogSelect(kDesignPlotDialog);
  dialogs::WDialogTitle(design_plot_title(results_values::drawn_standard(project.DESIGNFACTORS)), kTitleIcon);

  const std::vector<std::string> items = section_items(project, !open_pipe);
  std::vector<std::string_view> views(items.begin(), items.end());
  if (section < 1 || section > static_cast<std::int32_t>(items.size())) section = 1;
  dialogs::WDialogPutMenu(kDesignPlotSectionCombo, views, static_cast<int>(views.size()), section);
  dialogs::WDialogPutCheckBox(kDesignActionBox, project.RESULTSDISPLAYSTATE.DESIGNACTIONFLAG > 0 ? 1 : 0);
  fill_grid(project, names);
  results::design_curve_flags_filled(project);

  const std::int32_t chosen = chosen_section(project);
  const DesignChartData data =
      compute_curves(project, shown_curves(project, static_cast<int>(names.size())), chosen, open_pipe);

  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  prepare_picture(kDesignPlotDialog, kDesignPlotPicture, true);
  // With no curve shown the chart still draws its frame, titles and axes.
  DESIGNPLOTFUNDARADATA(project, data.chart(), true);
  return true;
}

}  // namespace

std::vector<std::string> design_curve_names(std::int32_t standard, bool open_pipe, bool bitmap_names) {
  std::vector<std::string> out;
  const Names* names = names_of(standard);
  if (names == nullptr) return out;
  if (open_pipe && standard == 5) names = &kOpenPipeAs2159;
  std::vector<std::string> set;
  for (const std::string_view name : *names)
    if (!name.empty()) set.emplace_back(name);
  if (!open_pipe) {
    if (bitmap_names && standard == 5) {
      set[3] = "Factored Total Shaft Resistance";
      set[4] = "Factored End Bearing Resistance";
    }
    return set;
  }
  for (const std::string& name : set) out.push_back(name + " (Plugged)");
  for (const std::string& name : set) out.push_back(name + " (Unplugged)");
  return out;
}

std::string design_plot_title(std::int32_t standard) {
  if (standard < 1 || standard > static_cast<std::int32_t>(kShortTitles.size())) return {};
  return "Axial Pile Design Caspacity - " + std::string(kShortTitles[static_cast<std::size_t>(standard - 1)]);
}

bool design_plot_open() { return dialogs::dialog_window_by_id(kDesignPlotDialog) != platform::Handle::none; }

bool LOADFUNDARADESIGNPLOT(model::ProjectModel& project) { return load(project, false, 1); }

bool LOADFUNDARADESIGNPLOTPIPESECTION(model::ProjectModel& project, std::int32_t section) {
  return load(project, true, section);
}

namespace {

// The printer twins: every row of the family for `section`, whatever its shown flag, on the
// page the caller opened. The single set takes the whole target, the open-pipe form a margin
// of a twentieth at each side.
void print_every_curve(model::ProjectModel& project, std::int32_t section, bool open_pipe) {
  if (!results_current(project, ViewKind::capacity)) return;
  if (section < 1 || section > section_count(project)) return;
  // On paper AS 2159's factored shaft and base rows carry the copied chart's shorter names.
  const std::vector<std::string> names = write_curve_list(project, open_pipe, true);
  std::vector<int> curves(names.size());
  std::iota(curves.begin(), curves.end(), 1);
  const DesignChartData data = compute_curves(project, curves, section, open_pipe);
  if (open_pipe) {
    graphics::IGrArea(0.05f, 0.05f, 0.95f, 0.95f);
    graphics::IGrAreaErase();
  } else {
    prepare_picture(kDesignPlotDialog, kDesignPlotPicture, false);
  }
  DESIGNPLOTFUNDARADATAHARDCOPY(project, data.chart(), section);
}

}  // namespace

void LOADFUNDARADESIGNPLOTHARDCOPY(model::ProjectModel& project, std::int32_t section) {
  print_every_curve(project, section, false);
}

void LOADFUNDARADESIGNPLOTPIPESECTIONHARDCOPY(model::ProjectModel& project, std::int32_t section) {
  print_every_curve(project, section, true);
}

namespace {

struct Selection {
  std::vector<std::string> names;
  std::vector<int> curves;
  std::int32_t section = 1;
  bool open_pipe = false;
};

// Steps shared by the redraw and the copy and print checks: the form from the chosen section,
// the curve list, the grid refilled from the stored flags and read back.
Selection select_curves(model::ProjectModel& project, PlotForm form) {
  Selection s;
  s.section = chosen_section(project);
  s.open_pipe = results_values::open_ended_pipe(project.PILESECTIONTABLE, s.section);
  s.names = write_curve_list(project, s.open_pipe, form == PlotForm::bitmap);
  dialogs::WDialogSelect(kDesignPlotDialog);
  fill_grid(project, s.names);
  read_grid_ticks(project, static_cast<int>(s.names.size()));
  s.curves = shown_curves(project, static_cast<int>(s.names.size()));
  return s;
}

}  // namespace

bool design_plot_selection(model::ProjectModel& project) {
  if (!design_plot_open() || !results_current(project, ViewKind::capacity)) return false;
  if (!select_curves(project, PlotForm::screen).curves.empty()) return true;
  warn_nothing_selected(kNothingSelected);
  return false;
}

bool update_design_plot(model::ProjectModel& project, PlotForm form) {
  // A redraw after the results went stale (a new run stopped midway) draws nothing.
  if (!design_plot_open() || !results_current(project, ViewKind::capacity)) return false;
  const Selection s = select_curves(project, form);
  if (s.curves.empty()) {
    warn_nothing_selected(kNothingSelected);
    return false;
  }
  const DesignChartData data = compute_curves(project, s.curves, s.section, s.open_pipe);
  const bool screen = form == PlotForm::screen;
  if (screen && s.open_pipe) {
    dialogs::WDialogSelect(kDesignPlotDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  }
  prepare_picture(kDesignPlotDialog, kDesignPlotPicture, screen);
  DESIGNPLOTFUNDARADATA(project, data.chart(), screen);
  return true;
}

}  // namespace results_design

#include "results/plot_selection.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/text_fields.h"
#include "model/limits.h"
#include "resources/names/results_plot_selection.h"
#include "results/output_grid.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace results {
namespace {


constexpr std::array<std::string_view, 2> kLineTypes = {"-----------  Solid Line",
                                                        "- - - - - -  Dash Line"};

// The item texts per list: 1 working load, 2 AASHTO, 3 Eurocode 7 UK, 4 the other Eurocode 7
// annexes (standards 4, 6 and 7), 5 AS 2159. Eurocode 7 UK has a twelfth item.
using ItemTexts = std::array<std::string_view, 12>;
constexpr std::array<ItemTexts, 5> kItemTexts = {{
    {"Unit Side Resistance - fs", "Unit End Bearing Resistance - fb",
     "Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "Ultimate Total Resistance - Qult", "Allowable Pile Capacity - Qa1=(Qs+Qb)/Fst",
     "Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb", "Allowable Pile Capacity - Qa=min(Qa1,Qa2)",
     "Ultimate Uplift Resistance - Qt-ult", "Allowable Uplift Capacity - Qt-a",
     "Effective Vertical Stress", ""},
    {"Unit Side Resistance - qs", "Unit End Bearing Resistance - qb",
     "Nominal Total Side Resistance - Rsn", "Nominal Base Resistance - Rbn",
     "Nominal Axial Resistance - Rn", "Factored Total Side Resistance - Rsr",
     "Factored Base Resistance - Rbr", "Factored Axial Resistance - Rr",
     "Nominal Uplift Resistance - Rup", "Factored Uplift Resistance - Rr",
     "Effective Vertical Stress", ""},
    {"Unit Shaft Resistance - qsk", "Unit End Bearing Resistance - qbk",
     "Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Resistance for DA1-C1 - Rd",
     "Total Design Resistance for DA1-C2 - Rd", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance - Rtk", "Design Tension Resistance for DA1-C1 - Rtd",
     "Design Tension Resistance for DA1-C2 - Rtd", "Effective Vertical Stress"},
    {"Unit Shaft Resistance - qsk", "Unit End Bearing Resistance - qbk",
     "Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Shaft Resistance for DA1 - Rsd",
     "Design Base Resistance for DA1 - Rbd", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance for DA1 - Rtk",
     "Design Tension Resistance for DA1 - Rtd", "Effective Vertical Stress", ""},
    {"Ultimate Unit Shaft Resistance - fs", "Ultimate Unit End Bearing Resistance - fb",
     "Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "The Design Ultimate Geotechnical Strength - Rd,ug", "Factored Total Shaft Resistance - Qs,g",
     "Factored End Bearing Resistance - Qs,b", "The Design Geotechnical Strength - Rd,g",
     "The Design Ultimate Geotechnical Strength in Uplift - Rt,ug",
     "The Design Geotechnical Strength in Uplift - Rt,g", "Effective Vertical Stress", ""},
}};

constexpr std::array<std::string_view, 7> kStandardNames = {
    "Working Load Design Approach",          "AASHTO Design Approach",
    "Eurocode 7 - UK (DA1)",                 "Eurocode 7 - (Others)",
    "AS 2159 - 2009",                        "Eurocode 7 - Singapore National Annex",
    "Eurocode 7 - Malaysia National Annex"};

// The item list of a standard, none outside 1 .. 7.
const ItemTexts* item_texts(std::int32_t standard) {
  switch (standard) {
    case 1: return &kItemTexts[0];
    case 2: return &kItemTexts[1];
    case 3: return &kItemTexts[2];
    case 4: case 6: case 7: return &kItemTexts[3];
    case 5: return &kItemTexts[4];
    default: return nullptr;
  }
}

int section_count(const model::ProjectModel& project) {
  return std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

// A list's entries as the list routines take them.
void put_list(int field, const std::vector<std::string>& entries, int selected) {
  std::vector<std::string_view> views(entries.begin(), entries.end());
  dialogs::WDialogPutMenu(field, views, static_cast<int>(views.size()), selected);
}

int selection(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

// The section chosen in list 1650, when it names one the style arrays hold.
std::int32_t* chosen_entry(model::Array<std::int32_t, model::kMaxSections>& values) {
  const int section = selection(res::results_plot_selection::select_pile_list);
  if (section < 1 || section > model::kMaxSections) return nullptr;
  return &values[section];
}

// Any non-zero type shows as the dash: the dialog knows only the two.
int line_type_item(std::int32_t type) { return type == kSolidLine ? 1 : 2; }

// The line type, swatch and thickness of a section (1 .. 10), the section the style fields show.
void put_section_style(const model::PlotSettings& settings, std::int32_t section) {
  results_window_state().PLOTSELECTIONSECTION = section;
  dialogs::WDialogPutMenu(res::results_plot_selection::line_type_menu, kLineTypes, static_cast<int>(kLineTypes.size()),
                          line_type_item(settings.SECTIONLINETYPE[section]));
  dialogs::WDialogColour(res::results_plot_selection::line_color_picture, -1, settings.SECTIONCOLOUR[section]);
  dialogs::put_integer_any_value(res::results_plot_selection::line_thickness, settings.SECTIONLINETHICKNESS[section]);
}

void put_item_list(const model::ProjectModel& project, int chart) {
  const auto& items = project.PLOTSETTINGS.CHARTITEMOTHERS;
  const std::int32_t stored = chart >= 1 && chart <= model::kChartItems ? items[chart] : 0;
  put_list(res::results_plot_selection::analysis_results_plot_item_list,
           plot_item_list(results_values::drawn_standard(project.DESIGNFACTORS)), stored);
}

}  // namespace

// Two departures of these lines, each resting on the other:
// - "Dash Line" chosen over a solid line is 2 in Plot Selection too, where the documented Plot
//   Selection stores the item less one (1) and only the Edit Plot Setting dialogs store 2: one
//   number for one choice, whichever dialog made it, so that the rule below keeps a dash one
//   dialog stored when the other shows it, and tells a dash the user chose from a type a file
//   brought.
// - While "Dash Line" stays chosen, any non-zero type stored stays as it is (1 from older files,
//   a new project's 3, a file's 9 or -4, which the charts draw solid), where the documented
//   dialogs store their own dash number at every read-back (Plot Selection the 1 above, the
//   Edit Plot Setting dialogs 2): the combo shows every non-zero type as the dash, and a look at
//   a style, or an edit of its thickness or of another section, would rewrite a curve the user
//   did not touch.
// Departure: "Dash Line" chosen back after "Solid Line" gives the type the curve held when the
// dialog was filled (a file's 9 stays 9), where the documented dialogs store their dash number:
// the move away already stored the solid line, so a look down the combo and back would turn the
// curve's own pattern into the plain dash at OK, the close box or Escape.
std::int32_t line_type_of_item(int item, std::int32_t stored, std::int32_t filled) {
  if (item == 1) return kSolidLine;
  if (stored != kSolidLine) return stored;
  return filled != kSolidLine ? filled : kDashLine;
}

void line_type_filled(LineTypeCombo combo, std::int32_t curve, std::int32_t type) {
  if (curve < 1 || curve > kFilledCurves) return;
  results_window_state().FILLEDLINETYPE[static_cast<int>(combo)][curve] = {curve, type};
}

std::int32_t line_type_chosen(LineTypeCombo combo, std::int32_t curve, int item, std::int32_t stored) {
  if (curve < 1 || curve > kFilledCurves) return line_type_of_item(item, stored, stored);
  const FilledLineType& fill = results_window_state().FILLEDLINETYPE[static_cast<int>(combo)][curve];
  return line_type_of_item(item, stored, fill.curve == curve ? fill.type : stored);
}

// Departure: a curve's thickness is shown as stored, even one the field's range refuses (0, -7,
// which the charts draw as 1), and a thickness the user did not change is read back as stored,
// where the documented dialogs put it through the range, which refuses such a value and leaves
// the field showing what it showed before (its template's 2 or the previous curve's), and then
// store the field's number: a look would rewrite a thickness the user never touched.
void read_thickness(int field, std::int32_t& thickness) {
  int value = thickness;
  dialogs::WDialogGetInteger(field, value);
  thickness = value;
}

std::vector<std::string> plot_item_list(std::int32_t standard) {
  std::vector<std::string> entries;
  const ItemTexts* texts = item_texts(standard);
  if (texts == nullptr) return entries;
  for (std::size_t i = 0; i < texts->size() && !(*texts)[i].empty(); ++i) {
    // The number in one digit and four blanks, or in two digits and two blanks.
    const int number = static_cast<int>(i) + 1;
    std::array<char, 2> digits{};
    const bool two = number >= 10;
    services::IntegerToString(number, services::TextRef(digits.data(), two ? 2 : 1), two ? "(I2)" : "(I1)");
    std::string entry(digits.data(), two ? 2 : 1);
    entry.append(two ? 2 : 4, ' ');
    entry.append((*texts)[i]);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string plot_selection_title(std::int32_t standard) {
  std::string title = "Plot results selection - ";
  if (standard >= 1 && standard <= static_cast<std::int32_t>(kStandardNames.size()))
    title.append(kStandardNames[static_cast<std::size_t>(standard - 1)]);
  return title;
}

void LOADFUNDARAPLOTSTYLESELECTION(const model::ProjectModel& project) {
  const model::ChartSelection& choice = project.RESULTSDISPLAYSTATE.CHARTSELECTION;
  dialogs::WDialogLoad(kPlotSelectionDialog);
  dialogs::WDialogSelect(kPlotSelectionDialog);
  const std::int32_t section = selected_section(project);
  // One fill per section: the list moved to another section and back shows the section again,
  // and "Dash Line" chosen back still gives the type the section held when the dialog opened.
  for (auto& fill : results_window_state().FILLEDLINETYPE[static_cast<int>(LineTypeCombo::plot_selection)]) fill = {};
  for (int s = 1; s <= section_count(project); ++s)
    line_type_filled(LineTypeCombo::plot_selection, s, project.PLOTSETTINGS.SECTIONLINETYPE[s]);
  put_section_style(project.PLOTSETTINGS, section);
  dialogs::WDialogPutInteger(res::results_plot_selection::chart_number, choice.CHARTCOUNT);
  std::vector<std::string> charts;
  for (int c = 1; c <= std::clamp(choice.CHARTCOUNT, 0, model::kChartItems); ++c) {
    std::array<char, 3> number{};
    services::IntegerToString(c, services::TextRef(number.data(), number.size()), "(I3)");
    std::string entry = "Chart ";
    entry.append(number.data(), number.size());
    charts.push_back(std::move(entry));
  }
  put_list(res::results_plot_selection::analysis_results_chart_no_list, charts, choice.CURRENTCHART);
  dialogs::WDialogTitle(plot_selection_title(results_values::drawn_standard(project.DESIGNFACTORS)));
  put_item_list(project, choice.CURRENTCHART);
  std::vector<std::string> sections;
  for (int s = 1; s <= section_count(project); ++s)
    sections.emplace_back(project.PILESECTIONTABLE.SECTIONNAME[s].view());
  put_list(res::results_plot_selection::select_pile_list, sections, section);
  dialogs::WDialogPutCheckBox(res::results_plot_selection::display_design_action_information_check, choice.DESIGNACTION);
}

void SELECTCHARTNUMMENU(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  put_item_list(project, selection(res::results_plot_selection::analysis_results_chart_no_list));
}

void SELECTCHARTITEMMENU(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  const int chart = selection(res::results_plot_selection::analysis_results_chart_no_list);
  const int item = selection(res::results_plot_selection::analysis_results_plot_item_list);
  // A list without a selected entry (a stored item beyond this standard's list) picks nothing.
  if (chart < 1 || chart > model::kChartItems || item < 1) return;
  project.PLOTSETTINGS.CHARTITEMOTHERS[chart] = item;
}

// A thickness typed in the spin reaches the program only as the focus leaves it, and the list
// takes the focus before it moves: the typed number is stored for the section the style fields
// show before they show the list's section.
void SELECTPILESECTIONPLOTMENU(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  const std::int32_t shown = results_window_state().PLOTSELECTIONSECTION;
  if (shown >= 1 && shown <= section_count(project))
    read_thickness(res::results_plot_selection::line_thickness, project.PLOTSETTINGS.SECTIONLINETHICKNESS[shown]);
  const int section = selection(res::results_plot_selection::select_pile_list);
  if (section < 1 || section > model::kMaxSections) return;
  put_section_style(project.PLOTSETTINGS, section);
}

void store_plot_line_type(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  const int section = selection(res::results_plot_selection::select_pile_list);
  if (std::int32_t* type = chosen_entry(project.PLOTSETTINGS.SECTIONLINETYPE))
    *type = line_type_chosen(LineTypeCombo::plot_selection, section,
                             selection(res::results_plot_selection::line_type_menu), *type);
}

void store_plot_line_thickness(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  if (std::int32_t* thickness = chosen_entry(project.PLOTSETTINGS.SECTIONLINETHICKNESS))
    read_thickness(res::results_plot_selection::line_thickness, *thickness);
}

bool choose_plot_colour(model::ProjectModel& project) {
  dialogs::WDialogSelect(kPlotSelectionDialog);
  std::int32_t* colour = chosen_entry(project.PLOTSETTINGS.SECTIONCOLOUR);
  if (colour == nullptr) return false;
  int chosen = *colour;
  windows::WSelectColour(chosen, "Select Plot colour");
  if (windows::WDialogInfo(15) != 1) return false;
  *colour = chosen;
  dialogs::WDialogColour(res::results_plot_selection::line_color_picture, std::nullopt, chosen);
  return true;
}

void SAVEPLOTSELECTION(model::ProjectModel& project) {
  model::ChartSelection& choice = project.RESULTSDISPLAYSTATE.CHARTSELECTION;
  dialogs::WDialogSelect(kPlotSelectionDialog);
  choice.CURRENTCHART = selection(res::results_plot_selection::analysis_results_chart_no_list);
  const int section = selection(res::results_plot_selection::select_pile_list);
  // An empty list (a project without sections) leaves the choice as it was.
  if (section >= 1) choice.SELECTEDSECTION = section;
  if (section >= 1 && section <= model::kMaxSections) {
    std::int32_t& type = project.PLOTSETTINGS.SECTIONLINETYPE[section];
    type = line_type_chosen(LineTypeCombo::plot_selection, section,
                            selection(res::results_plot_selection::line_type_menu), type);
    std::int32_t& thickness = project.PLOTSETTINGS.SECTIONLINETHICKNESS[section];
    read_thickness(res::results_plot_selection::line_thickness, thickness);
  }
  dialogs::WDialogGetInteger(res::results_plot_selection::chart_number, choice.CHARTCOUNT);
  dialogs::WDialogGetCheckBox(res::results_plot_selection::display_design_action_information_check, choice.DESIGNACTION);
  // The spin field's range keeps 1 .. 3; the chart picks and loaders rely on it.
  choice.CHARTCOUNT = std::clamp(choice.CHARTCOUNT, 1, 3);
  choice.CURRENTCHART = std::clamp(choice.CURRENTCHART, 1, choice.CHARTCOUNT);
}

CurveStyle section_curve_style(const model::PlotSettings& settings, std::int32_t section) {
  if (section < 1 || section > model::kMaxSections) return {kSolidLine, 0, 1};
  const std::int32_t type = settings.SECTIONLINETYPE[section];
  return {
      .line_type = type >= 0 && type <= kLastLineType ? type : kSolidLine,
      .colour = settings.SECTIONCOLOUR[section] & 0xFFFFFF,
      .thickness = std::max(settings.SECTIONLINETHICKNESS[section], 1),
  };
}

}  // namespace results

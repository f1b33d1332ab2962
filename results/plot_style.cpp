// The Plot Style dialog (239): the result item and curve style of one chart of the results page.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/text_fields.h"
#include "model/limits.h"
#include "resources/names/results_views.h"
#include "results/output_grid.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/results_views.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace results {
namespace {


// The two line types of this dialog: its own dash number, which only it reads.
constexpr std::int32_t kStyleSolid = 0;
// Saving writes 7 for a dash, but loading shows any stored value other than 0 as the dash line, so
// the two constants do not have to cover all stored numbers.
constexpr std::int32_t kStyleDash = 7;

// The order is the menu's: entry 1 is solid and entry 2 is dash. Loading and saving both rely on
// these positions, so a reordering has to be made in both.
constexpr std::array<std::string_view, 2> kLineTypes = {"-----------  Solid Line",
                                                        "- - - - - -  Dash Line"};

// The design quantities of the open-pipe list, by list: 1 working load, 2 AASHTO, 3 Eurocode 7
// UK (nine), 4 the other Eurocode 7 annexes, 5 AS 2159.
using Quantities = std::array<std::string_view, 9>;
// An empty text marks an unused ninth place and is skipped when the list is built. Only the third
// list fills all nine; the others hold eight.
constexpr std::array<Quantities, 5> kQuantities = {{
    {"Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "Ultimate Total Resistance - Qult", "Allowable Pile Capacity - Qa1=(Qs+Qb)/Fst",
     "Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb", "Allowable Pile Capacity - Qa=min(Qa1,Qa2)",
     "Ultimate Uplift Resistance - Qt-ult", "Allowable Uplift Capacity - Qt-a", ""},
    {"Nominal Total Side Resistance - Rsn", "Nominal Base Resistance - Rbn", "Nominal Axial Resistance - Rn",
     "Factored Total Side Resistance - Rsr", "Factored Base Resistance - Rbr", "Factored Axial Resistance - Rr",
     "Nominal Uplift Resistance - Rtn", "Factored Uplift Resistance - Rtr", ""},
    {"Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Resistance for DA1-C1 - Rd1",
     "Total Design Resistance for DA1-C2 - Rd2", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance - Rtk", "Design Tension Resistance for DA1-C1 - Rtd1",
     "Design Tension Resistance for DA1-C2 - Rtd2"},
    {"Total Characteristic Shaft Resistance - Rsk", "Total Characteristic Base Resistance - Rbk",
     "Total Characteristic Resistance - Rk", "Total Design Shaft Resistance for DA1 - Rsd",
     "Design Base Resistance for DA1 - Rbd", "Total Design Resistance for DA1 - Rd",
     "Total Characteristic Tension Resistance for DA1 - Rtk", "Design Tension Resistance for DA1 - Rtd", ""},
    {"Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "The Design Ultimate Geotechnical Strength - Rd,ug", "Factored Total Shaft Resistance, Qs,g",
     "Factored End Bearing Resistance, Qb,g", "The Design Geotechnical Strength - Rd,g",
     "The Design Ultimate Geotechnical Strength in Uplift - Rt,ug",
     "The Design Geotechnical Strength in Uplift - Rt,g", ""},
}};

// Standards 4, 6 and 7 share the fourth list. The result points into the constant table, and a
// null tells the caller that the standard has no list.
const Quantities* quantities(std::int32_t standard) {
  switch (standard) {
    case 1: return &kQuantities[0];
    case 2: return &kQuantities[1];
    case 3: return &kQuantities[2];
    case 4: case 6: case 7: return &kQuantities[3];
    case 5: return &kQuantities[4];
    default: return nullptr;
  }
}

// The Plot Selection entry k without its number: one digit and four blanks, or two digits and
// two blanks.
std::string item_text(const std::string& entry, std::size_t k) {
  // k counts from 1. Entry 9 carries one digit and four blanks, so five characters go; entry 10
  // carries two digits and two blanks, so four go. An entry no longer than its prefix gives an
  // empty text.
  const std::size_t prefix = k >= 10 ? 4 : 5;
  return entry.size() > prefix ? entry.substr(prefix) : std::string();
}

// Reads from the dialog that is current, so the caller selects its dialog first. The item starts
// at 0, which the save routine takes as no choice.
int selection(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

// Charts count from 1. Loading, saving and the colour choice test the number here before they
// index the style arrays with it.
bool valid_chart(std::int32_t chart) { return chart >= 1 && chart <= model::kChartCurveStyles; }

// The section that decides the list, with CURRENTPIPEEND set to its pipe end; 0 without one.
std::int32_t decide_section(model::ProjectModel& project) {
  // Finding the section can make the section page the current dialog, so a caller that goes on
  // with Plot Style fields must select that dialog again. Without a section CURRENTPIPEEND keeps
  // its former value.
  const std::int32_t section = plot_style_section(project);
  if (section >= 1) project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = project.PILESECTIONTABLE.PIPEEND[section];
  return section;
}

}  // namespace

// Builds the names without numbers, in menu order. An open pipe gets the first Plot Selection
// item, each quantity plugged, each quantity unplugged, and the vertical stress: 1 + 8 + 8 + 1 =
// 18 entries for standard 1, and 20 for standard 3. An unknown standard gives an empty list.
std::vector<std::string> plot_style_items(std::int32_t standard, bool open_pipe) {
  std::vector<std::string> items;
  const std::vector<std::string> selection_list = plot_item_list(standard);
  const Quantities* q = quantities(standard);
  if (selection_list.empty() || q == nullptr) return items;
  if (!open_pipe) {
    // The second Plot Selection item is left out here, which moves the later ones up by one: item
    // 3 becomes entry 2. The two conversion functions below depend on exactly this gap.
    for (std::size_t k = 0; k < selection_list.size(); ++k)
      if (k != 1) items.push_back(item_text(selection_list[k], k + 1));
    return items;
  }
  items.push_back(item_text(selection_list.front(), 1));
  // All plugged quantities come before the unplugged ones. For standard 1 the plugged ones are
  // entries 2 to 9 and the unplugged ones 10 to 17. The project stores these entry numbers, so a
  // changed order would give saved choices another meaning.
  for (const std::string_view state : {" Plugged", " Unplugged"}) {
    for (const std::string_view quantity : *q) {
      if (quantity.empty()) continue;
      std::string text(quantity);
      text.append(state);
      items.push_back(std::move(text));
    }
  }
  items.emplace_back("Effective Vertical Stress");
  return items;
}

// Takes the lowest section marked in the section page's list, when that page has a window, and
// otherwise asks selected_section. Returns 0 for a project without sections. The section page
// stays the current dialog after its list was read.
std::int32_t plot_style_section(const model::ProjectModel& project) {
  // The clamp keeps the count within the flags array, from which the span below is cut.
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (count < 1) return 0;
  if (dialogs::dialog_window_by_id(kSectionPage) != platform::Handle::none) {
    dialogs::WDialogSelect(kSectionPage);
    std::array<int, model::kMaxSections> flags{};
    dialogs::WDialogGetMenu(kSectionList, std::span<int>(flags.data(), static_cast<std::size_t>(count)));
    for (int p = 1; p <= count; ++p)
      if (flags[static_cast<std::size_t>(p - 1)] > 0) return p;
  }
  // Reached both when the section page has no window and when it has no section marked.
  return selected_section(project);
}

// Steps over the item the list leaves out: entry 1 stays 1, entry 2 becomes item 3, entry 5
// becomes item 6. Anything below 1 gives 0.
std::int32_t plot_style_item_of_entry(std::int32_t entry) {
  if (entry < 1) return 0;
  return entry == 1 ? 1 : entry + 1;
}

// The inverse of the function above: item 3 is entry 2. Item 2 has no entry and gives 0, as do
// numbers below 1, so the menu opens with nothing selected.
std::int32_t plot_style_entry_of_item(std::int32_t item) {
  if (item == 1) return 1;
  return item >= 3 ? item - 1 : 0;
}

// Fills the dialog from the chart's stored style, then builds the item list for the section and
// standard in force. It also rewrites the shared curve names and CURRENTPIPEEND, so loading
// changes the project's display state.
void LOADPLOTSTYLESELECTION(model::ProjectModel& project, std::int32_t& chart) {
  if (!valid_chart(chart)) return;
  const model::CapacityChartCurveStyle& style = project.CAPACITYCHARTCURVESTYLE;
  dialogs::WDialogLoad(kPlotStyleDialog);
  dialogs::WDialogSelect(kPlotStyleDialog);
  dialogs::WDialogPutMenu(res::results_views::plot_style_line_type_menu, kLineTypes, static_cast<int>(kLineTypes.size()),
                          style.LINETYPE[chart] == kStyleSolid ? 1 : 2);
  dialogs::WDialogColour(res::results_views::plot_style_line_color_picture, -1, style.COLOUR[chart] & 0xFFFFFF);
  dialogs::WDialogPutInteger(res::results_views::plot_style_line_thickness, std::max(style.LINETHICKNESS[chart], 1));

  const std::int32_t section = decide_section(project);
  // Needed because looking for the section may have left the section page current; the title and
  // the item menu below belong to this dialog.
  dialogs::WDialogSelect(kPlotStyleDialog);
  const bool open_pipe = section >= 1 && results_values::open_ended_pipe(project.PILESECTIONTABLE, section);
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const std::vector<std::string> items = plot_style_items(standard, open_pipe);
  auto& names = project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
  // The names table counts from 1. Names past the end of a shorter list keep what they held
  // before.
  for (std::size_t i = 0; i < items.size() && i < static_cast<std::size_t>(model::kDesignCurves); ++i)
    names[static_cast<int>(i) + 1].assign(items[i]);
  dialogs::WDialogTitle(plot_selection_title(standard));

  // Entry i: its number in a field of five, then the name as the shared table holds it.
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const bool two = number >= 10;
    std::array<char, 2> digits{};
    services::IntegerToString(number, services::TextRef(digits.data(), two ? 2 : 1), two ? "(I2)" : "(I1)");
    std::string entry(digits.data(), two ? 2 : 1);
    entry.append(two ? 2 : 4, ' ');
    entry.append(services::trimmed(names[number].view()));
    entries.push_back(std::move(entry));
  }
  // The two stores count differently: the open-pipe one holds the menu entry itself, the other
  // holds the Plot Selection item, which has to be converted.
  const std::int32_t selected = open_pipe ? project.PLOTSETTINGS.CHARTITEMOPENPIPE[chart]
                                          : plot_style_entry_of_item(project.PLOTSETTINGS.CHARTITEMOTHERS[chart]);
  // A stored item beyond the list selects nothing.
  const int shown = selected >= 1 && selected <= static_cast<int>(entries.size()) ? selected : 0;
  // The views point into the strings of entries, which must stay unchanged until the menu has been
  // filled.
  std::vector<std::string_view> views(entries.begin(), entries.end());
  dialogs::WDialogPutMenu(res::results_views::capacity_data_plot_menu, views, static_cast<int>(views.size()), shown);
}

// Style and thickness are stored first and need no section. The item is stored only when an entry
// and a section are both there, so without them the old item stays beside the new style.
void SAVEPLOTSTYLESELECTION(model::ProjectModel& project, std::int32_t& chart) {
  if (!valid_chart(chart)) return;
  if (dialogs::dialog_window_by_id(kPlotStyleDialog) == platform::Handle::none) return;
  model::CapacityChartCurveStyle& style = project.CAPACITYCHARTCURVESTYLE;
  dialogs::WDialogSelect(kPlotStyleDialog);
  // With no line type selected neither test below holds, and the stored type stays.
  const int type = selection(res::results_views::plot_style_line_type_menu);
  if (type == 1) style.LINETYPE[chart] = kStyleSolid;
  if (type == 2) style.LINETYPE[chart] = kStyleDash;
  int thickness = style.LINETHICKNESS[chart];
  dialogs::WDialogGetInteger(res::results_views::plot_style_line_thickness, thickness);
  style.LINETHICKNESS[chart] = std::max(thickness, 1);
  // Read before the section is looked up, because that may make the section page current and this
  // field would then be sought in the wrong dialog.
  const int entry = selection(res::results_views::capacity_data_plot_menu);

  const std::int32_t section = decide_section(project);
  if (entry < 1 || section < 1) return;
  if (results_values::open_ended_pipe(project.PILESECTIONTABLE, section))
    project.PLOTSETTINGS.CHARTITEMOPENPIPE[chart] = entry;
  else
    project.PLOTSETTINGS.CHARTITEMOTHERS[chart] = plot_style_item_of_entry(entry);
}

// Writes the colour into the project at once, without waiting for the dialog to be saved. Returns
// false, with the stored colour unchanged, for a chart out of range or when no colour was
// confirmed.
bool choose_plot_style_colour(model::ProjectModel& project, std::int32_t chart) {
  if (!valid_chart(chart)) return false;
  std::int32_t& colour = project.CAPACITYCHARTCURVESTYLE.COLOUR[chart];
  int chosen = colour & 0xFFFFFF;
  windows::WSelectColour(chosen, "Select Plot colour");
  if (windows::WDialogInfo(15) != 1) return false;
  colour = chosen;
  // The picture field belongs to this dialog, so it is made current before the new colour is
  // shown.
  dialogs::WDialogSelect(kPlotStyleDialog);
  dialogs::WDialogColour(res::results_views::plot_style_line_color_picture, std::nullopt, chosen);
  return true;
}

}  // namespace results

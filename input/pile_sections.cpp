// The pile section list of the input panel and the Define Pile Section dialog.

#include "input/pile_sections.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "dispatch/steps.h"
#include "input/choice_memory.h"
#include "input/view_state.h"
#include "model/code_labels.h"
#include "model/input_ranges.h"
#include "model/limits.h"
#include "model/new_project.h"
#include "model/records_pile.h"
#include "model/records_project.h"
#include "model/section_properties.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "profile/figures.h"
#include "resources/names/application.h"
#include "resources/names/input_sections.h"
#include "section_fields.h"
#include "services/fixed_text.h"

namespace input {
namespace {

using namespace section_fields;


constexpr int kIcon = 2039;

constexpr int kEnabled = 1;
constexpr int kDisabled = 2;

// The longest name a typed name keeps, in bytes; the longest the panel's list shows.
constexpr std::size_t kNameBytes = model::kSectionNameLength;

constexpr std::array<std::string_view, 6> kDrivenTypes{"Circular", "Rectangular", "Octagonal",
                                                       "H Section", "Pipe Section", "User Defined"};
constexpr std::array<std::string_view, 3> kBoredTypes{"Circular", "Rectangular", "User Defined"};


// What the name field showed when the dialog was filled: an unedited name is stored as it was.
std::string& shown_name() { return view_state().section_name_shown; }

int section_count(const model::ProjectModel& project) {
  return std::clamp<int>(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
}

int pile_type_position(std::int32_t pile_type) { return pile_type == 1 ? 1 : 2; }

// A locked input keeps Add and Delete grey whatever the count: they would change the analysed
// project under its results.
void put_list_states(int n, bool input_locked) {
  dialogs::WDialogFieldState(res::application::input_panel_add_button, input_locked || n >= model::kMaxSections ? kDisabled : kEnabled);
  dialogs::WDialogFieldState(res::application::input_panel_delete_button, input_locked || n <= 1 ? kDisabled : kEnabled);
}

// The list of section names with `chosen` chosen (0: none), and the button states.
void fill_list(const model::ProjectModel& project, int chosen, bool input_locked) {
  const int n = section_count(project);
  std::vector<std::string_view> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) names.push_back(project.PILESECTIONTABLE.SECTIONNAME[i].view());
  dialogs::WDialogSelect(kPileSectionPanel);
  dialogs::WDialogPutMenu(kPileSectionList, names, n, n == 0 ? 0 : std::clamp(chosen, 1, n));
  put_list_states(n, input_locked);
}

double length_in_units(double metres, bool metric) {
  return model::si_value_in_units(metres, model::UnitConstants::m_per_ft, !metric);
}

// Labels, field states and the pipe group of a layout in dialog 222 (current).
void put_layout(std::int32_t layout, bool metric) {
  const DimensionLabels labels = dimension_labels(layout, metric);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const int state = labels[k] ? kShown : kHidden;
    dialogs::WDialogFieldState(kDimensionLabels[k], state);
    dialogs::WDialogFieldState(kDimensionFields[k], state);
    if (labels[k]) dialogs::WDialogPutString(kDimensionLabels[k], *labels[k]);
  }
  const int pipe = layout == model::kSectionPipe ? kShown : kHidden;
  for (const int field : {res::input_sections::advanced_option_pipe_section_group, res::input_sections::closed_ended_pipe_pile_radio, res::input_sections::open_ended_pipe_pile_radio}) dialogs::WDialogFieldState(field, pipe);
}

// The toe radio buttons: a stored option shows as closed or, any other value, as open.
constexpr std::array<int, 2> kToeButtons{res::input_sections::closed_ended_pipe_pile_radio, res::input_sections::open_ended_pipe_pile_radio};

void put_toe_option(std::int32_t option) { dialogs::PutChoiceRadios(kToeButtons, option == model::kPipeClosed ? 1 : 2); }

// A section type of no kind the menu can show (a file's 0 or 99), shown as user-defined.
bool type_of_no_kind(std::int32_t type) { return type < model::kSectionCircular || type > model::kSectionUserDefined; }

void draw_figure(std::int32_t layout) {
  if (const profile::FigureRoutine figure = profile::section_figure(1, layout)) figure();
}

// The values the dimension fields show for a layout: the user-defined one shows the perimeter
// and the toe area.
void put_dimensions(std::int32_t layout, const std::array<double, 4>& shown) {
  if (layout == model::kSectionUserDefined) {
    dialogs::WDialogPutDouble(kDimensionFields[0], shown[1]);
    dialogs::WDialogPutDouble(kDimensionFields[1], shown[2]);
    return;
  }
  for (std::size_t k = 0; k < shown.size(); ++k) dialogs::WDialogPutDouble(kDimensionFields[k], shown[k]);
}

// The section type menu's choice: the dimension fields, the pipe's toe option and the working
// copy's type and dimensions are what it writes.
ChoiceMemory& section_type_choice() { return choice_memory(kPileSectionDialog, kSectionTypeMenu); }

ChoiceParts section_type_parts(model::ProjectModel& project) {
  model::PileInfo& pile = project.PILEINFO;
  ChoiceParts parts{kPileSectionDialog, {}, 0, {}, {record_part(pile.CURRENTSECTIONTYPE), record_part(pile.CURRENTDIMS)}};
  parts.fields.assign(kDimensionFields.begin(), kDimensionFields.end());
  parts.fields.push_back(res::input_sections::closed_ended_pipe_pile_radio);
  parts.fields.push_back(res::input_sections::open_ended_pipe_pile_radio);
  return parts;
}

std::string title_of(int section) {
  // The number written as (I2) and moved to the left.
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), section);
  std::string number = error == std::errc() ? std::string(digits.data(), end) : std::string();
  if (number.size() < 2) number += ' ';
  return "View/Edit Pile Section - " + number;
}

}  // namespace

std::string_view cut_text(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) --cut;
  return text.substr(0, cut);
}

std::int32_t section_type_of_menu(std::int32_t pile_type, int position) {
  if (pile_type == 1) return position >= 1 && position <= 6 ? position : model::kSectionUserDefined;
  return position == 1 || position == 2 ? position : model::kSectionUserDefined;
}

std::int32_t layout_of_type(std::int32_t pile_type, std::int32_t section_type) {
  switch (section_type) {
    case model::kSectionCircular:
    case model::kSectionRectangular: return section_type;
    case model::kSectionOctagonal:
    case model::kSectionH:
    case model::kSectionPipe: return pile_type == 1 ? section_type : model::kSectionUserDefined;
    default: return model::kSectionUserDefined;
  }
}

int menu_position_of_type(std::int32_t pile_type, std::int32_t section_type) {
  const std::int32_t layout = layout_of_type(pile_type, section_type);
  if (pile_type != 1 && layout == model::kSectionUserDefined) return 3;
  return layout;
}

std::span<const std::string_view> section_type_items(std::int32_t pile_type) {
  if (pile_type == 1) return kDrivenTypes;
  return kBoredTypes;
}

DimensionLabels dimension_labels(std::int32_t layout, bool metric) {
  // The labels are the model's, which the run's refusals name the dimensions by.
  DimensionLabels labels;
  const std::array<model::SectionDimension, 4> fields = model::section_dimension_fields(layout);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].label.empty()) continue;
    const std::string_view unit = fields[k].area ? (metric ? " (m^2)" : " (ft^2)") : (metric ? " (m)" : " (ft)");
    labels[k] = std::string(fields[k].label) + std::string(unit);
  }
  return labels;
}

std::array<double, 4> default_dimensions(std::int32_t layout, bool metric) {
  std::array<double, 4> d{};
  switch (layout) {
    case model::kSectionCircular: d = {0.6, 0.0, 0.0, 0.0}; break;
    case model::kSectionRectangular: d = {0.5, 0.6, 0.0, 0.0}; break;
    case model::kSectionOctagonal: d = {0.55, 0.0, 0.0, 0.0}; break;
    case model::kSectionH: d = {0.5, 0.6, 0.05, 0.05}; break;
    case model::kSectionPipe: d = {0.6, 0.52, 0.0, 0.0}; break;
    default: {
      // The toe area is an area: it takes the square of the length factor.
      const double area = model::si_value_in_units(0.16, model::UnitConstants::m2_per_ft2, !metric);
      return {length_in_units(0.6, metric), length_in_units(1.6, metric), area, 0.0};
    }
  }
  for (double& value : d) value = length_in_units(value, metric);
  return d;
}

int chosen_pile_section() {
  if (!loaded(kPileSectionPanel)) return 0;
  dialogs::WDialogSelect(kPileSectionPanel);
  return menu_position(kPileSectionList);
}

void LOADPILESECTIONLIST(const model::ProjectModel& project, bool input_locked) {
  fill_list(project, 1, input_locked);
  dialogs::WDialogTooltip(res::application::input_panel_add_button, "Add new pile section");
  dialogs::WDialogTooltip(res::application::input_panel_delete_button, "Delete the selected pile section");
  dialogs::WDialogTooltip(res::application::input_panel_edit_button, "Edit the selected pile section");
}

void ADDPILESECTION(model::ProjectModel& project, const std::function<void()>& refresh) {
  auto& table = project.PILESECTIONTABLE;
  const int n = section_count(project) + 1;
  if (n > model::kMaxSections) return;
  table.NUMSECTIONS = n;
  // A new section starts afresh: what a section deleted before left in the slot (its name,
  // toe, end-bearing zones, LCPC classes, colours) would be run and drawn as the new one's.
  model::new_pile_section_slot(project, n);
  fill_list(project, n, false);  // Add and Delete are clickable only on an unlocked input
  // The same pile in either unit system: 3.28e7 kPa and 1.2 m.
  const bool metric = si(project);
  const double modulus = model::si_value_in_units(kNewSectionModulus, model::UnitConstants::kpa_per_ksf, !metric);
  const double diameter = length_in_units(kNewSectionDiameter, metric);
  auto& pile = project.PILEINFO;
  pile.CURRENTDIMS[1] = diameter;
  for (int k = 2; k <= 4; ++k) pile.CURRENTDIMS[k] = 0.0;
  pile.CURRENTMODULUS = modulus;
  table.SECTIONPROPS[n][1] = modulus;
  table.SECTIONPROPS[n][2] = diameter;
  for (int k = 3; k <= model::kSectionValues; ++k) table.SECTIONPROPS[n][k] = 0.0;
  if (refresh) refresh();
}

void DELETEPILESECTION(model::ProjectModel& project, const std::function<void()>& refresh) {
  auto& t = project.PILESECTIONTABLE;
  auto& plot = project.PLOTSETTINGS;
  const int n = section_count(project);
  const int k = chosen_pile_section();
  // A project keeps one section at least: the run and the profile work on sections.
  if (n <= 1 || k < 1 || k > n) return;
  for (int j = k; j < n; ++j) {
    t.SECTIONNAME[j] = t.SECTIONNAME[j + 1];
    t.SECTIONTYPE[j] = t.SECTIONTYPE[j + 1];
    t.SECTIONPROPS[j] = t.SECTIONPROPS[j + 1];
    t.PIPEEND[j] = t.PIPEEND[j + 1];
    t.SECTIONLINETHICK[j] = t.SECTIONLINETHICK[j + 1];
    t.SECTIONDRAWCOLOUR[j] = t.SECTIONDRAWCOLOUR[j + 1];
    t.LCPCCATEGORY[j] = t.LCPCCATEGORY[j + 1];
    t.LCPCGROUP[j] = t.LCPCGROUP[j + 1];
    t.ZONEABOVE[j] = t.ZONEABOVE[j + 1];
    t.ZONEBELOW[j] = t.ZONEBELOW[j + 1];
    // The results charts' style of the section goes with it, as its profile colour does.
    plot.SECTIONCOLOUR[j] = plot.SECTIONCOLOUR[j + 1];
    plot.SECTIONLINETYPE[j] = plot.SECTIONLINETYPE[j + 1];
    plot.SECTIONLINETHICKNESS[j] = plot.SECTIONLINETHICKNESS[j + 1];
    plot.SECTIONSHOWN[j] = plot.SECTIONSHOWN[j + 1];
  }
  // The freed slot starts afresh rather than keeping a copy of the section moved out of it.
  model::new_pile_section_slot(project, n);
  t.NUMSECTIONS = n - 1;
  fill_list(project, k == n ? n - 1 : k, false);
  if (refresh) refresh();
}

void UPDATEPILESECTIONLIST(const model::ProjectModel& project, bool input_locked) {
  const int chosen = chosen_pile_section();
  fill_list(project, chosen, input_locked);
}

void LOADPILESECTION(model::ProjectModel& project) {
  const int s = chosen_pile_section();
  const int n = section_count(project);
  if (s < 1 || s > n) return;
  const auto& table = project.PILESECTIONTABLE;
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  const bool metric = si(project);

  dialogs::WDialogLoad(kPileSectionDialog);
  dialogs::WDialogSelect(kPileSectionDialog);
  dialogs::WDialogTitle(std::nullopt, kIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  dialogs::WDialogFieldState(kLengthLabel, kHidden);
  dialogs::WDialogFieldState(res::input_sections::section_length, kHidden);
  dialogs::PutChoiceMenu(kPileTypeMenu, kPileTypes, pile_type_position(pile_type));

  // The working copy of the section.
  auto& pile = project.PILEINFO;
  pile.CURRENTMODULUS = table.SECTIONPROPS[s][1];
  for (int k = 1; k <= 4; ++k) pile.CURRENTDIMS[k] = table.SECTIONPROPS[s][k + 1];
  pile.CURRENTSECTIONTYPE = table.SECTIONTYPE[s];
  pile.PLUGGED = table.PIPEEND[s];
  dialogs::WDialogPutDouble(res::input_sections::youngs_modulus_e, pile.CURRENTMODULUS);
  dialogs::WDialogPutString(res::input_sections::youngs_modulus_e_label, metric ? "Young's Modulus, E (kPa)" : "Young's Modulus, E (kip/ft^2)");

  const std::int32_t layout = layout_of_type(pile_type, pile.CURRENTSECTIONTYPE);
  const auto items = section_type_items(pile_type);
  dialogs::PutChoiceMenu(kSectionTypeMenu, items, menu_position_of_type(pile_type, pile.CURRENTSECTIONTYPE));
  section_type_choice().filled(menu_position(kSectionTypeMenu));
  put_layout(layout, metric);
  std::array<double, 4> shown{pile.CURRENTDIMS[1], pile.CURRENTDIMS[2], pile.CURRENTDIMS[3], pile.CURRENTDIMS[4]};
  if (layout == model::kSectionUserDefined && layout != pile.CURRENTSECTIONTYPE) {
    // A driven-pile type under a bored pile: the perimeter and gross area of the stored
    // section, so that OK stores the equivalent user-defined section, which bears on its
    // whole toe. Unknown types are left to the stored values.
    double perimeter = shown[1];
    double gross = shown[2];
    double net = 0.0;
    double second = 0.0;
    model::PILESECTIONPROPERTIES(pile.CURRENTSECTIONTYPE, shown[0], shown[1], shown[2], shown[3], perimeter, gross,
                                 net, second);
    shown[1] = perimeter;
    shown[2] = gross;
  }
  put_dimensions(layout, shown);
  if (layout == model::kSectionPipe) put_toe_option(pile.PLUGGED);
  draw_figure(layout);

  dialogs::WDialogPutInteger(res::input_sections::pile_section_line_thickness, table.SECTIONLINETHICK[s]);
  dialogs::WDialogColour(res::input_sections::section_colour_picture, std::nullopt, table.SECTIONDRAWCOLOUR[s]);
  dialogs::WDialogTitle(title_of(s));
  shown_name() = std::string(table.SECTIONNAME[s].view());
  dialogs::WDialogPutString(res::input_sections::pile_section_name, shown_name());
  dialogs::PutChoiceMenu(res::input_sections::pipe_section_menu, model::kLcpcClassNames, table.LCPCCATEGORY[s]);
  dialogs::PutChoiceMenu(res::input_sections::pipe_section_type_menu, model::kLcpcGroupNames, table.LCPCGROUP[s]);
  dialogs::WDialogSetField(res::input_sections::pile_section_ok_button);
}

// Departure: the documented change of type puts the type's default dimensions into the fields
// and the working copy at every change; here the type brought back to the entry the dialog's
// fill (or its Apply) showed gives back the dimensions, the toe option and the working copy's
// type and dimensions as they stood when it left that entry (a dimension typed before included), so that a look at
// another type is no change. A type left changed takes its defaults as documented.
void CLICKPILESECTIONMENUTAB(model::ProjectModel& project) {
  if (!loaded(kPileSectionDialog)) return;
  dialogs::WDialogSelect(kPileSectionDialog);
  std::int32_t& pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  dialogs::StoreMovedChoice(kPileTypeMenu, pile_type);
  // The entry shown: a driven pile's type under a bored pile shows as user-defined, and a focus
  // move would otherwise put the default dimensions over the ones shown.
  const int position = menu_position(kSectionTypeMenu);
  const ChoiceParts parts = section_type_parts(project);
  const ChoiceMove move = section_type_choice().moved(position, parts);
  if (move == ChoiceMove::none) return;
  dialogs::WDialogSelect(kPileSectionDialog);
  const std::int32_t type = section_type_of_menu(pile_type, position);
  if (move == ChoiceMove::back) {
    const std::int32_t layout = layout_of_type(pile_type, type);
    put_layout(layout, si(project));
    section_type_choice().give_back(parts);
    draw_figure(layout);
    return;
  }
  auto& pile = project.PILEINFO;
  if (type == pile.CURRENTSECTIONTYPE) return;
  pile.CURRENTSECTIONTYPE = type;
  const bool metric = si(project);
  const std::int32_t layout = layout_of_type(pile_type, type);
  put_layout(layout, metric);
  const std::array<double, 4> d = default_dimensions(layout, metric);
  for (int k = 1; k <= 4; ++k) pile.CURRENTDIMS[k] = d[static_cast<std::size_t>(k - 1)];
  put_dimensions(layout, d);
  if (layout == model::kSectionPipe) put_toe_option(pile.PLUGGED);
  draw_figure(layout);
}

void SAVEPILESECTION(model::ProjectModel& project) {
  const int s = chosen_pile_section();
  if (s < 1 || s > section_count(project) || !loaded(kPileSectionDialog)) return;
  dialogs::WDialogSelect(kPileSectionDialog);
  auto& table = project.PILESECTIONTABLE;
  auto& pile = project.PILEINFO;
  std::int32_t& pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  dialogs::StoreMovedChoice(kPileTypeMenu, pile_type);
  pile.CURRENTMODULUS = field_double(res::input_sections::youngs_modulus_e);
  const std::int32_t type = section_type_of_menu(pile_type, menu_position(kSectionTypeMenu));
  const std::int32_t layout = layout_of_type(pile_type, type);
  // A type of no kind, shown as user-defined and not moved, is kept with the two dimensions the
  // fields do not show; the perimeter and area fields read back as any user-defined section's.
  const bool kept_type = type_of_no_kind(pile.CURRENTSECTIONTYPE) && !dialogs::MovedChoice(kSectionTypeMenu);
  if (!kept_type) pile.CURRENTSECTIONTYPE = layout == model::kSectionUserDefined ? model::kSectionUserDefined : type;
  auto& d = pile.CURRENTDIMS;
  switch (layout) {
    case model::kSectionCircular:
    case model::kSectionOctagonal: d[1] = field_double(kDimensionFields[0]); break;
    case model::kSectionRectangular:
      d[1] = field_double(kDimensionFields[0]);
      d[2] = field_double(kDimensionFields[1]);
      break;
    case model::kSectionH:
      for (int k = 1; k <= 4; ++k) d[k] = field_double(kDimensionFields[static_cast<std::size_t>(k - 1)]);
      break;
    case model::kSectionPipe: {
      d[1] = field_double(kDimensionFields[0]);
      d[2] = field_double(kDimensionFields[1]);
      dialogs::StoreMovedRadios(kToeButtons, pile.PLUGGED, [](int button) { return button == 1 ? model::kPipeClosed : model::kPipeOpen; });
      table.PIPEEND[s] = pile.PLUGGED;
      break;
    }
    default: {
      pile.PERIMETER = field_double(kDimensionFields[0]);
      pile.AREA = field_double(kDimensionFields[1]);
      d[2] = pile.PERIMETER;
      d[3] = pile.AREA;
      if (kept_type) break;
      d[1] = pile.PERIMETER * model::kUserSectionOneOverPi;
      d[4] = std::sqrt(pile.AREA * model::kUserSectionFourOverPi);
      break;
    }
  }
  table.SECTIONTYPE[s] = pile.CURRENTSECTIONTYPE;
  int thickness = 0;
  dialogs::WDialogGetInteger(res::input_sections::pile_section_line_thickness, thickness);
  table.SECTIONLINETHICK[s] = thickness;
  table.SECTIONPROPS[s][1] = pile.CURRENTMODULUS;
  for (int k = 1; k <= 4; ++k) table.SECTIONPROPS[s][k + 1] = d[k];
  table.SECTIONPROPS[s][6] = 0.0;
  services::FixedText<256> typed = services::FixedText<256>::blank();
  dialogs::WDialogGetString(res::input_sections::pile_section_name, typed.ref());
  // An unedited name is kept byte for byte; a typed one is cut between characters.
  if (services::trimmed(typed.view()) != services::trimmed(shown_name()))
    table.SECTIONNAME[s].assign(cut_text(services::trimmed(typed.view()), kNameBytes));
  dialogs::StoreMovedChoice(res::input_sections::pipe_section_menu, table.LCPCCATEGORY[s]);
  dialogs::StoreMovedChoice(res::input_sections::pipe_section_type_menu, table.LCPCGROUP[s]);
}

// The pile type menu's two handlers, kept as documented though no command reaches them: no row
// is registered for the menu, whose choice is read with the rest of the dialog at OK and Apply
// and when the section type changes, and changes nothing before. Only the tests call them.
void CLICKPILETYPEMENU() {}

void CLICKPILETYPEMENUTAB(model::ProjectModel& project) {
  if (!loaded(kPileSectionDialog)) return;
  dialogs::WDialogSelect(kPileSectionDialog);
  const int position = menu_position(kPileTypeMenu);
  std::int32_t& pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  if (position == pile_type) return;
  pile_type = position;
  auto& pile = project.PILEINFO;
  pile.CURRENTSECTIONTYPE = model::kSectionCircular;
  pile.CURRENTDIMS[1] = length_in_units(kNewSectionDiameter, si(project));
  const auto items = section_type_items(pile_type);
  dialogs::WDialogPutMenu(kSectionTypeMenu, items, static_cast<int>(items.size()), 1);
  section_type_choice().shown(1);
  put_layout(model::kSectionCircular, si(project));
  dialogs::WDialogPutDouble(kDimensionFields[0], pile.CURRENTDIMS[1]);
  dialogs::WDialogFieldState(kLengthLabel, kHidden);
  dialogs::WDialogFieldState(res::input_sections::section_length, kHidden);
  draw_figure(model::kSectionCircular);
}

}  // namespace input

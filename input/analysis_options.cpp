// The Analysis Option dialog.

#include "input/analysis_options.h"

#include <array>
#include <optional>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "input/choice_memory.h"
#include "input/design_presets.h"
#include "input/settlement_lengths.h"
#include "model/limits.h"
#include "resources/names/input_options.h"

namespace input {
namespace {

constexpr int kOptionIcon = 2008;

// The standard's radio buttons in the group's order: position k is standard k.
constexpr std::array<int, 7> kStandardButtons{res::input_options::working_load_design_approach_radio, res::input_options::aashto_radio, res::input_options::eurocode_7_uk_radio, res::input_options::eurocode_7_radio, res::input_options::australian_standard_2159_2009_radio, res::input_options::eurocode_7_singapore_national_radio, res::input_options::eurocode_7_malaysia_national_radio};
// The end-bearing loading's radio buttons: position k is loading k.
constexpr std::array<int, 2> kLoadingButtons{res::input_options::undrained_loading_end_bearing_radio, res::input_options::drained_loading_end_bearing_radio};
// What only a driven pile uses: the open-end reduction, the two ICP groups with their fields.
constexpr std::array<int, 10> kDrivenOnly{res::input_options::reduction_factor, res::input_options::internal_shaft_resistance_open_group, res::input_options::icp_parameters_group, res::input_options::pile_surface_roughness_rcla_label, res::input_options::pile_surface_roughness_rcla_unit, res::input_options::icp_end_bearing_group, res::input_options::undrained_loading_end_bearing_radio, res::input_options::drained_loading_end_bearing_radio, res::input_options::reduction_factor_label, res::input_options::pile_surface_roughness_rcla};
constexpr std::array<int, 4> kLengthUnits{res::input_options::minimum_pile_length_lmin_unit, res::input_options::maximum_pile_length_lmax_unit, res::input_options::pile_head_depth_unit, res::input_options::pile_surface_roughness_rcla_unit};
constexpr std::array<std::string_view, 2> kPileTypes{"Driven Pile", "Bored Pile"};

constexpr int kEnabled = 1;
constexpr int kHidden = 3;

void show_driven_pile_fields(bool driven) {
  for (const int field : kDrivenOnly) dialogs::WDialogFieldState(field, driven ? kEnabled : kHidden);
}

// The pile-type menu's line for a stored pile type: any value but driven shows as bored.
int pile_type_line(std::int32_t pile_type) { return pile_type == model::kDrivenPile ? 1 : 2; }

// The radio button of a group standing for `value` (position k stands for k) ticked; a value no
// button stands for leaves every button of the group unticked, so that no earlier showing's
// tick stays (the radios are not exclusive by themselves: each is cleared).
template <std::size_t N>
void put_radio_group(const std::array<int, N>& buttons, std::int32_t value) {
  if (value >= 1 && value <= static_cast<std::int32_t>(N)) {
    dialogs::WDialogPutRadioButton(buttons[static_cast<std::size_t>(value - 1)]);
    return;
  }
  for (const int button : buttons) dialogs::WDialogPutCheckBox(button, 0);
}

// The position of the ticked button of a group, 0 for none.
template <std::size_t N>
int ticked_button(const std::array<int, N>& buttons) {
  for (std::size_t k = 0; k < N; ++k) {
    int ticked = 0;
    dialogs::WDialogGetCheckBox(buttons[k], ticked);
    if (ticked == 1) return static_cast<int>(k + 1);
  }
  return 0;
}

}  // namespace

void LOADOPTIONINFO(const model::ProjectModel& project) {
  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  dialogs::WDialogLoad(kAnalysisOptionDialog);
  dialogs::WDialogSelect(kAnalysisOptionDialog);
  dialogs::WDialogTitle(std::nullopt, kOptionIcon);
  dialogs::WDialogPutDouble(res::input_options::minimum_pile_length_lmin, options.MINPILELENGTH);
  dialogs::WDialogPutDouble(res::input_options::maximum_pile_length_lmax, options.MAXPILELENGTH);
  dialogs::WDialogPutInteger(kLengthCountField, options.NUMPILELENGTHS);
  dialogs::WDialogRangeInteger(kLengthCountField, 1, model::kMaxPileLengths);
  const std::string_view unit = options.UNITFLAG == 1 ? "(m)" : "(ft)";
  for (const int label : kLengthUnits) dialogs::WDialogPutString(label, unit);
  dialogs::WDialogPutMenu(kPileTypeMenu, kPileTypes, static_cast<int>(kPileTypes.size()), pile_type_line(options.SELECTEDPILETYPE));
  show_driven_pile_fields(options.SELECTEDPILETYPE == model::kDrivenPile);
  dialogs::WDialogPutDouble(res::input_options::reduction_factor, options.SHAFTREDUCTIONFACTOR);
  put_radio_group(kStandardButtons, project.DESIGNFACTORS.STANDARD);
  // The standard's way back leads to the radio button shown, or to none.
  choice_memory(kAnalysisOptionDialog, kStandardButtons[0]).filled(ticked_button(kStandardButtons));
  dialogs::WDialogPutDouble(res::input_options::pile_head_depth, options.PILEHEADDEPTH);
  dialogs::WDialogPutDouble(res::input_options::pile_surface_roughness_rcla, options.ICPROUGHNESS);
  put_radio_group(kLoadingButtons, options.ENDBEARINGLOADING);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void SAVEOPTIONINFO(model::ProjectModel& project) {
  // The older Option dialog reads this one back too, and it may never have been loaded.
  if (dialogs::dialog_window_by_id(kAnalysisOptionDialog) == platform::Handle::none) return;
  model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  const std::int32_t old_count = options.NUMPILELENGTHS;
  const double old_max = options.MAXPILELENGTH;
  dialogs::WDialogSelect(kAnalysisOptionDialog);
  // Departure: the menu's line is stored only when it is not the line the fill showed for the
  // stored pile type, so that a file's pile type of neither kind, shown as bored, is kept through
  // a look at the menu and an edit elsewhere; a line the user leaves chosen stores itself.
  int pile_line = 0;
  dialogs::WDialogGetMenu(kPileTypeMenu, pile_line);
  if (pile_line != pile_type_line(options.SELECTEDPILETYPE)) options.SELECTEDPILETYPE = pile_line;
  dialogs::WDialogGetDouble(res::input_options::minimum_pile_length_lmin, options.MINPILELENGTH);
  dialogs::WDialogGetDouble(res::input_options::maximum_pile_length_lmax, options.MAXPILELENGTH);
  // The field refuses a count outside its range only while it has the focus: a count pasted
  // and left there by the close box would reach past the per-length tables.
  int count = options.NUMPILELENGTHS;
  dialogs::WDialogGetInteger(kLengthCountField, count);
  if (count >= 1 && count <= model::kMaxPileLengths) options.NUMPILELENGTHS = count;
  dialogs::WDialogGetDouble(res::input_options::reduction_factor, options.SHAFTREDUCTIONFACTOR);
  // A standard chosen while the input was locked was put back at the click, its factors with
  // it: they follow the standard stored here. An unlocked click stored both already.
  // A group with no button ticked (the file's value is none of them) keeps the stored value.
  if (const int standard = ticked_button(kStandardButtons); standard != 0 && standard != project.DESIGNFACTORS.STANDARD) {
    project.DESIGNFACTORS.STANDARD = standard;
    preset_design_factors(project.DESIGNFACTORS, standard, options.SELECTEDPILETYPE);
  }
  dialogs::WDialogGetDouble(res::input_options::pile_head_depth, options.PILEHEADDEPTH);
  dialogs::WDialogGetDouble(res::input_options::pile_surface_roughness_rcla, options.ICPROUGHNESS);
  if (const int loading = ticked_button(kLoadingButtons); loading != 0) options.ENDBEARINGLOADING = loading;
  keep_settlement_lengths(project, old_count, old_max);
}

}  // namespace input

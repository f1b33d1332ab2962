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
#include "dialogs/shown_choices.h"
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
  dialogs::PutChoiceMenu(kPileTypeMenu, kPileTypes, pile_type_line(options.SELECTEDPILETYPE));
  show_driven_pile_fields(options.SELECTEDPILETYPE == model::kDrivenPile);
  dialogs::WDialogPutDouble(res::input_options::reduction_factor, options.SHAFTREDUCTIONFACTOR);
  // Position k of either group stands for value k; a value no button stands for ticks none.
  dialogs::PutChoiceRadios(kStandardButtons, project.DESIGNFACTORS.STANDARD);
  // The standard's way back leads to the radio button shown, or to none.
  choice_memory(kAnalysisOptionDialog, kStandardButtons[0]).filled(dialogs::RadioGroupPosition(kStandardButtons));
  dialogs::WDialogPutDouble(res::input_options::pile_head_depth, options.PILEHEADDEPTH);
  dialogs::WDialogPutDouble(res::input_options::pile_surface_roughness_rcla, options.ICPROUGHNESS);
  dialogs::PutChoiceRadios(kLoadingButtons, options.ENDBEARINGLOADING);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void SAVEOPTIONINFO(model::ProjectModel& project) {
  // The older Option dialog reads this one back too, and it may never have been loaded.
  if (dialogs::dialog_window_by_id(kAnalysisOptionDialog) == platform::Handle::none) return;
  model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  const std::int32_t old_count = options.NUMPILELENGTHS;
  const double old_max = options.MAXPILELENGTH;
  dialogs::WDialogSelect(kAnalysisOptionDialog);
  // A file's pile type of neither kind shows as bored (dialogs/shown_choices.h).
  dialogs::StoreMovedChoice(kPileTypeMenu, options.SELECTEDPILETYPE);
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
  if (const int standard = dialogs::RadioGroupPosition(kStandardButtons); standard != 0 && standard != project.DESIGNFACTORS.STANDARD) {
    project.DESIGNFACTORS.STANDARD = standard;
    preset_design_factors(project.DESIGNFACTORS, standard, options.SELECTEDPILETYPE);
  }
  dialogs::WDialogGetDouble(res::input_options::pile_head_depth, options.PILEHEADDEPTH);
  dialogs::WDialogGetDouble(res::input_options::pile_surface_roughness_rcla, options.ICPROUGHNESS);
  dialogs::StoreMovedRadios(kLoadingButtons, options.ENDBEARINGLOADING, [](int button) { return button; });
  keep_settlement_lengths(project, old_count, old_max);
}

}  // namespace input

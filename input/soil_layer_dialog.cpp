/*
 * Fills, reads and reacts to a soil layer dialog made of a frame with the layer list and two tab
 * pages, basic and advanced. To show a layer, its project values go through a BasicInput to the
 * routine for its soil class, and its method code then picks a Layout that lay_out puts on the
 * advanced page. The basic page and the list must be set first, because the advanced page reads
 * both back. SAVESOILPROPS carries the fields to the project. Field calls act on the dialog or
 * page last selected, and CURRENTSOILLAYER remembers which layer the fields belong to.
 */
#include "input/soil_layer_dialog.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "input/soil_layer_record.h"
#include "input/soil_lookups.h"
#include "input/view_state.h"
#include "model/input_ranges.h"
#include "resources/names/input_soil120.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

namespace state = dialogs::field_state;

// Dialog 120.
constexpr int kTitleIcon = 2012;
constexpr int kApplyIcon = 2034;

// Page 121.
constexpr std::array<int, 5> kIncrementGroup{res::input_soil120::strength_parameters_advanced_group, res::input_soil120::set_default_value_check, res::input_soil120::strength_increment_layer_depth, res::input_soil120::strength_increment_layer_depth_label, res::input_soil120::strength_increment_layer_depth_unit};
// Shown and hidden as one group: show_spt enables it, and the other kinds of strength input hide
// it. The limits max_fs and max_fb here are separate fields from the maxima on the advanced page.
constexpr std::array<int, 16> kSptGroup{
    res::input_soil120::spt_n_input_parameters_group, res::input_soil120::spt_n_value_label, res::input_soil120::spt_n_value, res::input_soil120::spt_n_constant_label, res::input_soil120::spt_n_constant_symbol,
    res::input_soil120::spt_n_constant, res::input_soil120::spt_n_constant_b_label, res::input_soil120::spt_n_constant_b_symbol, res::input_soil120::spt_n_constant_b, res::input_soil120::spt_n_constant_kb_label,
    res::input_soil120::spt_n_constant_kb_symbol, res::input_soil120::spt_n_constant_kb, res::input_soil120::max_fs_label, res::input_soil120::max_fs, res::input_soil120::max_fb_label, res::input_soil120::max_fb};

// Page 122.
constexpr std::array<int, 4> kStiffnessGroup{
    res::input_soil120::stiffness_parameters_check, res::input_soil120::stiffness_parameters_group,
    res::input_soil120::stiffness_increment_layer_depth_label, res::input_soil120::stiffness_increment_layer_depth};
// Hidden whole for a user-defined method, whose resistances are typed directly as slots.
constexpr std::array<int, 8> kMaxGroup{
    res::input_soil120::maximum_resistance_group, res::input_soil120::maximum_resistance_check,
    res::input_soil120::maximum_ultimate_shaft_resistance_label, res::input_soil120::maximum_ultimate_shaft_resistance,
    res::input_soil120::maximum_ultimate_shaft_resistance_unit, res::input_soil120::maximum_ultimate_end_bearing_label,
    res::input_soil120::maximum_ultimate_end_bearing, res::input_soil120::maximum_ultimate_end_bearing_unit};

// The label, value and unit fields of one parameter position. The resource names tell of rock
// parameters, but the fields are shared by the methods: for code 121 the first one carries the
// adhesion factor, for code 134 a friction angle.
struct SlotFields {
  int label, field, unit;
};
// The order ties several tables together: entry i shows Layout::slots[i], takes presets()[i] and
// is stored in OLDPARAMS[layer][i + 3]. Moving an entry would put values under the wrong
// parameter.
constexpr std::array<SlotFields, 5> kSlots{{
    {res::input_soil120::empirical_factor_shaft_resistance_label, res::input_soil120::empirical_factor_shaft_resistance, res::input_soil120::empirical_factor_shaft_resistance_unit},
    {res::input_soil120::empirical_factor_end_bearing_label, res::input_soil120::empirical_factor_end_bearing, res::input_soil120::empirical_factor_end_bearing_unit},
    {res::input_soil120::bearing_capacity_factor_ncr_label, res::input_soil120::bearing_capacity_factor_ncr, res::input_soil120::bearing_capacity_factor_ncr_unit},
    {res::input_soil120::elastic_rock_mass_modulus_label, res::input_soil120::elastic_rock_mass_modulus, res::input_soil120::elastic_rock_mass_modulus_unit},
    {res::input_soil120::poissons_ratio_rock_mass_label, res::input_soil120::poissons_ratio_rock_mass, res::input_soil120::poissons_ratio_rock_mass_unit}}};

// In kPa, with the English pair below in lbs/ft^2: 3000 kPa x 20.8854 is 62656.3. They serve both
// as the default maxima and as the upper ends of the fields' ranges, so a pair must be changed
// together.
constexpr double kSiDefaultFsMax = 3000.0;
constexpr double kSiDefaultFbMax = 900000.0;
constexpr double kEnglishDefaultFsMax = 62656.30263;
constexpr double kEnglishDefaultFbMax = 18796890.79;

// A flag other than kUnitsEnglish counts as metric, an unset one included.
bool si(std::int32_t unit_flag) { return unit_flag != model::kUnitsEnglish; }

// The fields must belong to the dialog or page now selected, so a group never mixes fields of two
// pages.
void put_state(std::span<const int> fields, int field_state) {
  for (const int field : fields) dialogs::WDialogFieldState(field, field_state);
}

// Later field calls act on this dialog or page until the next select. Helpers that move to the
// frame therefore change where their caller's next call lands, unless they select the page again.
void select(int dialog) { dialogs::WDialogSelect(dialog); }

// The tab of page 122 on or off; page 121 is selected again afterwards.
void advanced_page(bool on) {
  // The tab control sits on the frame, so the frame has to be selected to switch a tab. Callers
  // such as show_spt go on writing basic fields straight after this call, which is why the page is
  // selected again.
  select(kSoilLayerDialog);
  dialogs::WDialogTabState(res::input_soil120::soil_layer_tabs, kSoilAdvancedPage, on ? 1 : 0);
  select(kSoilBasicPage);
}

void put_menu(int field, std::span<const std::string_view> items, int selected) {
  dialogs::WDialogPutMenu(field, items, static_cast<int>(items.size()), selected);
}

// ---- Page 121 ----

struct Units {
  // Texts and upper limits of one unit system, kept side by side so that a limit is expressed in
  // the unit shown next to its field.
  std::string_view thickness, unit_weight, shear, shear_increment, cone, cone_increment;
  double thickness_max, unit_weight_max, shear_max, increment_max;
};

// Both sets are built once and returned by reference. The English limits are the metric ones
// converted: 100 m is 328.08 ft, 1000 kPa is 20885.4 lbs/ft^2, and 500 kPa/m is 500 x 20.8854 x
// 0.3048 = 3182.9 lbs/ft^2/ft.
const Units& units(std::int32_t unit_flag) {
  static const Units kSi{"(m)", "(kN/m^3)", "(kPa)", "(kPa/m)", "(MPa)", "(MPa/m)", 100.0, 50.0, 1000.0, 500.0};
  static const Units kEnglish{"(ft)",         "(lbs/ft^3)",  "(lbs/ft^2)",  "(lbs/ft^2/ft)", "(lbs/in^2)",
                              "(lbs/in^2/ft)", 328.0839895, 318.2940174, 20885.43421, 3182.940174};
  return si(unit_flag) ? kSi : kEnglish;
}

// Departure: while the strength field shows a granular layer's friction angle it takes 0.001 to
// just below 90 degrees: the methods take the angle's tangent, infinite at 90 and negative
// beyond. Any other value the field shows after an angle (a cone resistance, a rock's strength)
// loses the angle's upper bound again, so that it holds no such value; otherwise the granular
// and rock classes leave the field's range as it was.
void strength_range(bool angle) {
  // The flag lives in the view state because the range stays on the field between calls. Going
  // from a granular angle to rock lifts the upper bound once; a second call with false then
  // changes nothing.
  bool& holds = view_state().strength_holds_angle_range;
  if (angle) {
    dialogs::WDialogRangeDouble(res::input_soil120::strength_value, 0.001, model::kLargestAngle);
    holds = true;
  } else if (holds) {
    dialogs::WDialogRangeDouble(res::input_soil120::strength_value, 0.001, std::nullopt);
    holds = false;
  }
}

// Selects the basic page itself, so it may follow a call that left the frame selected. The
// thickness range runs from 0.1 to 100 m or 328.08 ft.
void put_thickness(const BasicInput& in) {
  select(kSoilBasicPage);
  dialogs::WDialogRangeDouble(res::input_soil120::layer_thickness, 0.1, units(in.unit_flag).thickness_max);
  dialogs::WDialogPutString(res::input_soil120::layer_thickness_unit, units(in.unit_flag).thickness);
  dialogs::WDialogPutDouble(res::input_soil120::layer_thickness, in.thickness, "(F8.3)");
  dialogs::WDialogPutCheckBox(res::input_soil120::input_layer_below_water_check, in.below_water);
}

// The position in this list is stored as the soil class by SAVESOILPROPS, so the items must keep
// the order of the class constants. Pile type 1 gets the first three and so has no "Rocks". The
// menu is on the frame, and the basic page is selected again for the caller.
void put_class_menu(std::int32_t pile_type, int selected) {
  static constexpr std::array<std::string_view, 4> kItems{"Null", "Cohesive Soils", "Granular Soils", "Rocks"};
  select(kSoilLayerDialog);
  put_menu(res::input_soil120::soil_type_menu, std::span(kItems).first(pile_type == 1 ? 3 : 4), selected);
  select(kSoilBasicPage);
}

// The increment group shown with its text and unit: read-only at 0 while the default box is set.
void show_increment(const BasicInput& in, std::string_view text, std::string_view unit) {
  // The whole group is enabled first and the value field is made read-only afterwards; the other
  // way round the group call would unlock it again.
  put_state(kIncrementGroup, state::enabled);
  dialogs::WDialogRangeDouble(res::input_soil120::strength_increment_layer_depth, 0.0, units(in.unit_flag).increment_max);
  dialogs::WDialogPutString(res::input_soil120::strength_increment_layer_depth_label, text);
  dialogs::WDialogPutString(res::input_soil120::strength_increment_layer_depth_unit, unit);
  if (in.strength_default == 1) {
    dialogs::WDialogPutCheckBox(res::input_soil120::set_default_value_check, 1);
    // The stored increment is not shown while the default box is set. As SAVESOILPROPS reads this
    // field, the next save stores the 0 as well.
    dialogs::WDialogPutDouble(res::input_soil120::strength_increment_layer_depth, 0.0, "(F14.4)");
    dialogs::WDialogFieldState(res::input_soil120::strength_increment_layer_depth, state::read_only);
  } else {
    dialogs::WDialogPutCheckBox(res::input_soil120::set_default_value_check, 0);
    dialogs::WDialogPutDouble(res::input_soil120::strength_increment_layer_depth, in.increment, "(F14.4)");
  }
}

// Undoes the hiding that show_spt does, so every path that leaves blow-count input has to come
// through here.
void show_strength_field() {
  dialogs::WDialogFieldState(res::input_soil120::strength_value, state::enabled);
  dialogs::WDialogFieldState(res::input_soil120::strength_value_unit, state::enabled);
}

// Swaps the single strength value for the blow count, its constants and the two limits. The
// advanced tab goes off because the blow-count codes have no row in layouts() and so nothing to
// show there.
void show_spt(const BasicInput& in) {
  dialogs::WDialogPutRadioButton(res::input_soil120::spt_n_radio);
  dialogs::WDialogPutString(res::input_soil120::strength_value_unit, "(Blow Counts)");
  put_state(kIncrementGroup, state::hidden);
  put_state(kSptGroup, state::enabled);
  advanced_page(false);
  // Still aimed at the basic page, since advanced_page selects it before returning.
  dialogs::WDialogFieldState(res::input_soil120::strength_value, state::hidden);
  dialogs::WDialogFieldState(res::input_soil120::strength_value_unit, state::hidden);
  dialogs::WDialogPutString(res::input_soil120::max_fs_label, si(in.unit_flag) ? "Max fs (kPa)" : "Max fs (lbs/ft^2)");
  dialogs::WDialogPutString(res::input_soil120::max_fb_label, si(in.unit_flag) ? "Max fb (kPa)" : "Max fb (lbs/ft^2)");
  dialogs::WDialogPutInteger(res::input_soil120::spt_n_value, in.spt_n);
  dialogs::WDialogPutDouble(res::input_soil120::spt_n_constant, in.spt_a, "(F8.1)");
  dialogs::WDialogPutDouble(res::input_soil120::spt_n_constant_b, in.spt_b, "(F8.1)");
  dialogs::WDialogPutDouble(res::input_soil120::spt_n_constant_kb, in.spt_kb, "(F8.1)");
  dialogs::WDialogPutDouble(res::input_soil120::max_fs, in.max_fs, "(F10.1)");
  dialogs::WDialogPutDouble(res::input_soil120::max_fb, in.max_fb, "(F10.1)");
}

// Cone resistance uses the same strength field and the same stored slot as a directly typed
// strength; what changes is the unit text, the label and unit of the increment, and the input
// kind.
void show_cpt(const BasicInput& in) {
  dialogs::WDialogPutRadioButton(res::input_soil120::cpt_cptu_radio);
  dialogs::WDialogPutString(res::input_soil120::strength_value_unit, units(in.unit_flag).cone);
  show_increment(in, "Qc increment with layer depth,Qc-inc", units(in.unit_flag).cone_increment);
  put_state(kSptGroup, state::hidden);
  advanced_page(true);
  show_strength_field();
}

// The unit weight and strength fields shown, the strength group enabled with its first radio
// button reading `first`.
void show_strength_group(const BasicInput& in, std::string_view first) {
  // Enables the fields common to the three real soil classes. It must run before show_spt,
  // show_cpt or the direct-value branch, since show_spt hides the strength field that is filled
  // here.
  select(kSoilBasicPage);
  dialogs::WDialogFieldState(res::input_soil120::total_unit_weight, state::enabled);
  dialogs::WDialogPutDouble(res::input_soil120::total_unit_weight, in.unit_weight, "(F6.2)");
  dialogs::WDialogPutDouble(res::input_soil120::strength_value, in.strength, "(F14.3)");
  put_state(std::array{res::input_soil120::total_unit_weight_label, res::input_soil120::total_unit_weight_unit, res::input_soil120::material_strength_parameter_group, res::input_soil120::unconfined_compressive_strength_radio, res::input_soil120::spt_n_radio, res::input_soil120::cpt_cptu_radio},
            state::enabled);
  dialogs::WDialogPutString(res::input_soil120::total_unit_weight_unit, units(in.unit_flag).unit_weight);
  // The first button means a different quantity in each class, a shear strength, a friction angle
  // or a compressive strength, while the stored input kind is the same for them.
  dialogs::WDialogPutString(res::input_soil120::unconfined_compressive_strength_radio, first);
}

// Leaves a null layer with its thickness and water box, hiding the strength fields and both
// groups, since such a layer has no method.
void basic_null(const BasicInput& in) {
  select(kSoilBasicPage);
  put_state(kIncrementGroup, state::hidden);
  put_state(std::array{res::input_soil120::total_unit_weight, res::input_soil120::strength_value, res::input_soil120::total_unit_weight_label, res::input_soil120::total_unit_weight_unit, res::input_soil120::strength_value_unit, res::input_soil120::material_strength_parameter_group,
                       res::input_soil120::unconfined_compressive_strength_radio, res::input_soil120::spt_n_radio, res::input_soil120::cpt_cptu_radio},
            state::hidden);
  put_thickness(in);
  put_class_menu(in.pile_type, kClassNull);
  advanced_page(false);
  select(kSoilLayerDialog);
  // The user may be on the advanced page when it is switched off, so the basic tab is brought to
  // the front. That needs the frame, and the page is selected again for the last group below.
  dialogs::WDialogSetTab(res::input_soil120::soil_layer_tabs, kSoilBasicPage);
  select(kSoilBasicPage);
  put_state(kSptGroup, state::hidden);
}

// The one class that sets a strength range of its own, with the upper limit for shear strength,
// instead of going through strength_range.
void basic_cohesive(const BasicInput& in) {
  const Units& u = units(in.unit_flag);
  show_strength_group(in, "Undrained Shear Strength");
  dialogs::WDialogRangeDouble(res::input_soil120::total_unit_weight, 0.001, u.unit_weight_max);
  dialogs::WDialogRangeDouble(res::input_soil120::strength_value, 0.001, u.shear_max);
  // The range just set has replaced the angle's. Were the flag left on, the next
  // strength_range(false) would take this class's upper limit for the angle's and remove it.
  view_state().strength_holds_angle_range = false;
  if (in.strength_input == kStrengthSptN) {
    show_spt(in);
  } else if (in.strength_input == kStrengthCpt) {
    show_cpt(in);
  } else {
    // Direct shear strength, also the branch for an input kind that is neither blow counts nor
    // cone.
    dialogs::WDialogPutRadioButton(res::input_soil120::unconfined_compressive_strength_radio);
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, u.shear);
    show_increment(in, "Su increment with layer depth,Su-inc", u.shear_increment);
    put_state(kSptGroup, state::hidden);
    advanced_page(true);
    show_strength_field();
  }
  put_thickness(in);
  put_class_menu(in.pile_type, kClassCohesive);
}

// Uses the strength field in three ways, and the angle range fits just the directly typed friction
// angle; a cone resistance in the same field may lie above 90.
void basic_granular(const BasicInput& in) {
  put_thickness(in);
  show_strength_group(in, "Effective Friction Angle");
  strength_range(in.strength_input != kStrengthSptN && in.strength_input != kStrengthCpt);
  if (in.strength_input == kStrengthSptN) {
    show_spt(in);
  } else if (in.strength_input == kStrengthCpt) {
    show_cpt(in);
  } else {
    dialogs::WDialogPutRadioButton(res::input_soil120::unconfined_compressive_strength_radio);
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, "(deg)");
    // A friction angle has no increment with depth, so the group goes, whereas the cone branch
    // shows it.
    put_state(kIncrementGroup, state::hidden);
    put_state(kSptGroup, state::hidden);
    advanced_page(true);
    show_strength_field();
  }
  put_class_menu(in.pile_type, kClassGranular);
}

// Like the granular class it gives up the angle range if that is still on the field, but all three
// kinds of input then share the field without an angle.
void basic_rock(const BasicInput& in) {
  show_strength_group(in, "Unconfined Compressive Strength");
  strength_range(false);
  if (in.strength_input == kStrengthSptN) {
    show_spt(in);
  } else if (in.strength_input == kStrengthCpt) {
    show_cpt(in);
  } else {
    dialogs::WDialogPutRadioButton(res::input_soil120::unconfined_compressive_strength_radio);
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, si(in.unit_flag) ? "(MPa)" : "(lbs/in^2)");
    show_increment(in, "Strength increment with layer depth,UCS-inc", units(in.unit_flag).shear_increment);
    put_state(kSptGroup, state::hidden);
    advanced_page(true);
    show_strength_field();
  }
  put_thickness(in);
  // Passes 2 instead of the layer's pile type, so that the list has its fourth item. With the
  // three items of pile type 1 the position selected here would lie past the end.
  put_class_menu(2, kClassRock);
}

// ---- Page 122 ----

enum class Menu { DrivenCohesive, DrivenGranular, BoredCohesive, BoredGranular, BoredRock };

// The order is part of the data: a layout's position points into its list, and layer_model_code
// gets the position the user picked. A new item must go in together with both.
std::vector<std::string_view> menu_items(Menu menu, bool methos) {
  switch (menu) {
    case Menu::DrivenCohesive: return {"API Method", "USACE Method", "ICP Method", "User Defined"};
    case Menu::DrivenGranular:
      return {"API Method", "USACE Method", "ICP Method", "Fugro Method", methos ? "UWA Methos" : "UWA Method",
              "User Defined"};
    case Menu::BoredCohesive: return {"FHWA Method", "User Defined"};
    case Menu::BoredGranular:
      return {"FHWA Method - Sand", "FHWA Method - Gravelly Sand", "FHWA Method - Gravel",
              "FHWA Method - Rational Beta", "User Defined"};
    case Menu::BoredRock: return {"General Rock", "User Defined"};
  }
  return {};
}

// Upper bounds that stand for the default maxima and the rock modulus limit.
constexpr double kBoundFsMax = -1.0;
// These marks are negative so that they cannot be mistaken for a real maximum in the table, where
// the labelled slots have limits above zero. bound() swaps them for the limit in the project's
// units.
constexpr double kBoundFbMax = -2.0;
constexpr double kBoundModulus = -3.0;

// One parameter as the advanced page shows it. An empty label means the slot is unused, and
// lay_out then hides its three fields.
struct Slot {
  std::string_view label;
  double minimum = 0.0;
  double maximum = 0.0;
  std::string_view format;
  std::string_view unit;  // "" none; "stress" the stress unit; "modulus" the rock modulus unit
  bool preset = true;     // shown read-only at its preset while the default box is set
};

// One method as the advanced page shows it: which method list, which item in it, up to five
// parameters and the names of the two curves. user_defined drops the default box and the maxima
// and leaves the slots editable; resistance_hidden takes away the first slot with its default box.
struct Layout {
  std::int32_t code;
  Menu menu;
  int position;
  std::array<Slot, 5> slots;
  std::string_view tz, qw;
  bool user_defined = false;
  bool resistance_hidden = false;
};

constexpr std::string_view kApi = "API (2002)";
constexpr std::string_view kCoyleReese = "Coyle and Reese (1966)";
constexpr std::string_view kSkempton = "Skempton (1951)";
constexpr std::string_view kCoyleSulaiman = "Coyle and Sulaiman (1967)";
constexpr std::string_view kVijayvergiya = "Vijayvergiya and Mosher (1984)";
constexpr std::string_view kOneillReese = "O'Neill and Reese (1999)";
constexpr std::string_view kElasticPlastic = "Elastic-Plastic Method";

// Slots shared by several methods. A method with a tighter range builds its own Slot on the same
// label: the adhesion factor goes up to 5.0 for code 121 but to 1.0 for 123 and 221.
constexpr Slot kAlpha{"Adhesion Factor for Shaft Resistance, Alpha", 0.001, 5.0, "(F5.3)", ""};
constexpr Slot kBetaDriven{"Friction Factor for Shaft Resistance, Beta", 0.001, 5.0, "(F5.3)", ""};
constexpr Slot kNq{"Bearing Capacity Factor, Nq", 0.001, 1000.0, "(F6.1)", ""};
constexpr Slot kPhiCv{"Friction Angle at Failure, Phi-cv", 0.001, 50.0, "(F5.1)", "(deg)"};
// The maximum here is a mark, so the limit becomes 3000 in kPa or 62656.3 in lbs/ft^2 when the
// slot is laid out.
constexpr Slot kFs{"Ultimate Shaft Resistance, fs", 0.0, kBoundFsMax, "(F13.1)", "stress"};
constexpr Slot kFb{"Ultimate End Bearing Resistance, fb", 0.0, kBoundFbMax, "(F13.1)", "stress"};
constexpr Slot kBetaBored{"Friction Factor for Shaft Resistance, Beta", 0.001, 2.0, "(F5.3)", ""};

// Built once, so the pointers that layout_of hands out stay valid. A row that lists fewer than
// five slots leaves the rest with empty labels, which hides them. A new method needs a row here
// and matching cases in presets, slots_read and CLICKPYMODELMENU.
const std::array<Layout, 20>& layouts() {
  static const std::array<Layout, 20> table{{
      {121, Menu::DrivenCohesive, 1, {kAlpha}, kApi, kApi},
      {123, Menu::DrivenCohesive, 2, {Slot{kAlpha.label, 0.001, 1.0, "(F5.3)", ""}}, kCoyleReese, kSkempton},
      {124,
       Menu::DrivenCohesive,
       3,
       {Slot{"Yield Stress Ratio for Clay, YSR", 0.0, 100.0, "(F5.1)", ""},
        Slot{"Stength Sensitivity Index for Clay, St", 0.0, 100.0, "(F5.1)", ""},
        Slot{"Friction Angle at Failure, Phi-f", 0.0, 50.0, "(F5.1)", "(Deg)"}},
       kCoyleReese,
       kSkempton},
      {131, Menu::DrivenGranular, 1, {kBetaDriven, kNq}, kApi, kApi},
      // No menu position leads to 132; its layout shows the USACE position.
      {132, Menu::DrivenGranular, 2, {Slot{kBetaDriven.label, 0.001, 2.0, "(F5.3)", ""}, kNq}, kApi, kApi},
      {133, Menu::DrivenGranular, 2, {Slot{kBetaDriven.label, 0.001, 2.0, "(F5.3)", ""}, kNq}, kCoyleSulaiman,
       kVijayvergiya},
      {134, Menu::DrivenGranular, 3, {kPhiCv}, kCoyleSulaiman, kVijayvergiya},
      {135, Menu::DrivenGranular, 4, {kPhiCv}, kCoyleSulaiman, kVijayvergiya, false, true},
      {136, Menu::DrivenGranular, 5, {kPhiCv}, kCoyleSulaiman, kVijayvergiya},
      {200, Menu::DrivenCohesive, 4, {kFs, kFb}, kCoyleReese, kSkempton, true},
      {221, Menu::BoredCohesive, 1, {Slot{kAlpha.label, 0.001, 1.0, "(F5.3)", ""}}, kOneillReese, kOneillReese},
      {231, Menu::BoredGranular, 1, {kBetaBored}, kOneillReese, kOneillReese},
      {232, Menu::BoredGranular, 2, {kBetaBored}, kOneillReese, kOneillReese},
      {233, Menu::BoredGranular, 3, {Slot{kBetaBored.label, 0.001, 5.0, "(F5.3)", ""}}, kOneillReese, kOneillReese},
      {234,
       Menu::BoredGranular,
       4,
       {Slot{"In-situ Stress Coefficient, K0", 0.001, 5.0, "(F5.3)", ""},
        Slot{"Construction Effect Coefficeint, K/K0", 0.001, 1.5, "(F5.3)", "", false},
        Slot{"Empirical Coefficient for Preconsolidation, n", 0.001, 1.0, "(F5.3)", "", false},
        Slot{"Empirical Coefficient for Preconsolidation, m", 0.001, 1.0, "(F5.3)", "", false}},
       kOneillReese,
       kOneillReese},
      {241,
       Menu::BoredRock,
       1,
       {Slot{"Empirical Factor for Shaft Resistance, Alpha", 0.0, 1.0, "(F5.2)", ""},
        Slot{"Empirical Factor for Shaft Resistance, Beta", 0.0, 1.0, "(F5.2)", ""},
        Slot{"Bearing Capacity Factor, Ncr", 0.0, 10.0, "(F5.2)", ""},
        Slot{"Elastic Rock Mass Modulus, Er-m", 10.0, kBoundModulus, "(F12.1)", "modulus"},
        Slot{"Poisson's Ratio of rock mass,Mu-m", 0.1, 0.5, "(F5.2)", ""}},
       kOneillReese,
       kElasticPlastic},
      {250, Menu::BoredCohesive, 2, {kFs, kFb}, kOneillReese, kOneillReese, true},
      {300, Menu::DrivenGranular, 6, {kFs, kFb}, kCoyleSulaiman, kVijayvergiya, true},
      {350, Menu::BoredGranular, 5, {kFs, kFb}, kOneillReese, kOneillReese, true},
      {400,
       Menu::BoredRock,
       2,
       {kFs, kFb, Slot{"Elastic Rock Mass Modulus, Er-m", 0.0, kBoundModulus, "(F13.1)", "stress"},
        Slot{"Poisson's Ratio of rock mass,Mu-m", 0.0, 0.5, "(F5.2)", ""}},
       "O'Neill and Hassan (1994)",
       kElasticPlastic,
       true},
  }};
  return table;
}

// Null for a code without an advanced page, such as 100 and 150 of a null layer or the blow-count
// codes. Callers return on null and leave the page as it is.
const Layout* layout_of(std::int32_t code) {
  for (const Layout& l : layouts())
    if (l.code == code) return &l;
  return nullptr;
}

// What a layout shows: stored and preset values of slots A to E, and the layer's settings.
struct LayoutValues {
  // Both sets are passed in because lay_out decides slot by slot: a read-only field shows the
  // preset, an editable one the stored value.
  std::array<double, 5> stored{};
  std::array<double, 5> preset{};
  std::int32_t resistance_default = 1;
  std::int32_t max_default = 1;
  double max_fs = 0.0;
  double max_fb = 0.0;
  std::int32_t tz = 1;
  std::int32_t qw = 1;
  std::int32_t unit_flag = 1;
};

// The marks are compared exactly, which works because they are passed on unchanged from the
// constants. For a metric project -1.0 gives 3000 and -3.0 gives 1e9 kPa, while an ordinary
// maximum such as 5.0 comes back as it is.
double bound(double value, std::int32_t unit_flag) {
  if (value == kBoundFsMax) return si(unit_flag) ? kSiDefaultFsMax : kEnglishDefaultFsMax;
  if (value == kBoundFbMax) return si(unit_flag) ? kSiDefaultFbMax : kEnglishDefaultFbMax;
  if (value == kBoundModulus) return si(unit_flag) ? 1e9 : 1.450377376e8;
  return value;
}

// "stress" and "modulus" are keys that differ in English units, lbs/ft^2 against lbs/in^2. Other
// text, such as "(deg)", is shown as written, and an empty one hides the unit field.
std::string_view unit_text(std::string_view unit, std::int32_t unit_flag) {
  if (unit == "stress") return si(unit_flag) ? "(kPa)" : "(lbs/ft^2)";
  if (unit == "modulus") return si(unit_flag) ? "(kPa)" : "(lbs/in^2)";
  return unit;
}

// Draws the whole advanced page for one method, in any order of earlier methods: what this layout
// does not use is hidden and what it uses is enabled again. It leaves the advanced page selected
// and does not touch the project.
void lay_out(const Layout& l, const LayoutValues& v) {
  select(kSoilAdvancedPage);
  put_menu(res::input_soil120::method_name_menu, menu_items(l.menu, l.code == 300), l.position);
  // A user-defined method has no presets, so its fields stay editable even if the layer's stored
  // option still says default.
  const bool defaults = v.resistance_default == 1 && !l.user_defined;
  put_state(std::array{res::input_soil120::resistance_parameters_check, res::input_soil120::resistance_parameters_group}, l.user_defined ? state::hidden : state::enabled);
  if (!l.user_defined) dialogs::WDialogPutCheckBox(res::input_soil120::resistance_parameters_check, v.resistance_default == 1 ? 1 : 0);
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const Slot& s = l.slots[i];
    const SlotFields& f = kSlots[i];
    if (s.label.empty()) {
      // Clears away the parameter a longer layout may have left here, as when code 241 with five
      // slots is followed by 121 with one.
      put_state(std::array{f.label, f.field, f.unit}, state::hidden);
      continue;
    }
    dialogs::WDialogFieldState(f.label, state::enabled);
    dialogs::WDialogPutString(f.label, s.label);
    const std::string_view unit = unit_text(s.unit, v.unit_flag);
    if (unit.empty()) {
      dialogs::WDialogFieldState(f.unit, state::hidden);
    } else {
      dialogs::WDialogFieldState(f.unit, state::enabled);
      dialogs::WDialogPutString(f.unit, unit);
    }
    dialogs::WDialogRangeDouble(f.field, s.minimum, bound(s.maximum, v.unit_flag));
    // Both must hold. For code 234 with the default box set, the first slot is read-only at its
    // preset, and the other three stay editable with their stored values because they are marked
    // as not preset.
    const bool read_only = defaults && s.preset;
    dialogs::WDialogFieldState(f.field, read_only ? state::read_only : state::enabled);
    dialogs::WDialogPutDouble(f.field, read_only ? v.preset[i] : v.stored[i], s.format);
  }
  // Has to follow the loop, which has just enabled the first slot. The field has been filled all
  // the same, and SAVESOILPROPS still reads one slot for code 135.
  if (l.resistance_hidden)
    put_state(std::array{res::input_soil120::resistance_parameters_check, res::input_soil120::resistance_parameters_group, kSlots[0].label, kSlots[0].field, kSlots[0].unit},
              state::hidden);
  // Hidden for every method, whatever an earlier state of the page showed.
  put_state(kStiffnessGroup, state::hidden);
  if (l.user_defined) {
    put_state(kMaxGroup, state::hidden);
  } else {
    put_state(kMaxGroup, state::enabled);
    // The limit of the range is also the default value: with the box set the fields stand at 3000
    // and 900000 kPa, read-only, and otherwise they show the layer's own maxima.
    const double fs_default = bound(kBoundFsMax, v.unit_flag);
    const double fb_default = bound(kBoundFbMax, v.unit_flag);
    dialogs::WDialogRangeDouble(res::input_soil120::maximum_ultimate_shaft_resistance, 0.0, fs_default);
    dialogs::WDialogRangeDouble(res::input_soil120::maximum_ultimate_end_bearing, 0.0, fb_default);
    const bool max_default = v.max_default == 1;
    dialogs::WDialogPutCheckBox(res::input_soil120::maximum_resistance_check, max_default ? 1 : 0);
    dialogs::WDialogPutDouble(res::input_soil120::maximum_ultimate_shaft_resistance, max_default ? fs_default : v.max_fs, "(F13.1)");
    dialogs::WDialogPutDouble(res::input_soil120::maximum_ultimate_end_bearing, max_default ? fb_default : v.max_fb, "(F13.1)");
    put_state(std::array{res::input_soil120::maximum_ultimate_shaft_resistance, res::input_soil120::maximum_ultimate_end_bearing}, max_default ? state::read_only : state::enabled);
    dialogs::WDialogPutString(res::input_soil120::maximum_ultimate_shaft_resistance_unit, unit_text("stress", v.unit_flag));
    dialogs::WDialogPutString(res::input_soil120::maximum_ultimate_end_bearing_unit, unit_text("stress", v.unit_flag));
  }
  // The curve options always show their first choice; the user-defined curves stay hidden.
  put_state(std::array{res::input_soil120::t_z_vijayvergiya_mosher_radio, res::input_soil120::q_w_vijayvergiya_mosher_radio,
                              res::input_soil120::t_z_curve_option_group, res::input_soil120::q_w_curve_option_group}, state::enabled);
  put_state(std::array{res::input_soil120::user_defined_t_z_radio, res::input_soil120::user_defined_q_w_radio}, state::hidden);
  // The first button of each pair carries the curve name of the method, so the text has to be put
  // in again for every layout.
  dialogs::WDialogPutString(res::input_soil120::t_z_vijayvergiya_mosher_radio, l.tz);
  dialogs::WDialogPutString(res::input_soil120::q_w_vijayvergiya_mosher_radio, l.qw);
  dialogs::WDialogPutRadioButton(v.tz == 1 ? res::input_soil120::t_z_vijayvergiya_mosher_radio : res::input_soil120::user_defined_t_z_radio);
  dialogs::WDialogPutRadioButton(v.qw == 1 ? res::input_soil120::q_w_vijayvergiya_mosher_radio : res::input_soil120::user_defined_q_w_radio);
}

// The presets of code `code` from the strength `s` of input kind `kind` at depth `z`.
std::array<double, 5> presets(std::int32_t code, std::int32_t kind, double s, double z, std::int32_t unit_flag) {
  // Worked out for every code, though just 131 and 133 use it. The values come back in slot order,
  // and slots not listed are 0.
  const double phi = friction_angle_from_strength(kind, s, unit_flag);
  switch (code) {
    case 121:
    case 123: return {0.5};
    case 124: return {2.0, 5.0, 25.0};
    case 131: return {beta_driven_sand(phi), nq_api_driven(phi)};
    case 133: {
      // This one returns its result through the argument, unlike the other factors, so it needs a
      // local first.
      double nq = 0.0;
      NQDRIVENUSACE(phi, nq);
      return {beta_driven_sand(phi), nq};
    }
    case 134:
    case 135:
    case 136: return {29.0};
    case 221: return {alpha_bored_clay(undrained_strength_kpa(kind, s, unit_flag))};
    case 231:
    case 232:
    // Among the presets just these depend on the depth; callers with other codes may pass 0.
    case 233: return {beta_bored_sand(code, z)};
    case 234: return {k0_rational_beta(kind, s, unit_flag)};
    case 241:
      // Four fixed values, and the modulus worked out from the rock strength. It must stay fourth,
      // where the layout has its modulus slot.
      return {0.63, 0.5, 2.5, rock_mass_modulus(rock_strength_mpa(kind, s, unit_flag), unit_flag), 0.25};
    // User-defined codes end here with zeros. That does no harm to the page, as lay_out shows
    // their stored values and not the presets.
    default: return {};
  }
}

// Parameter slots (3) onward that a code's layout reads back.
int slots_read(std::int32_t code) {
  // Must agree with the number of labelled slots a method has in layouts(). SAVESOILPROPS stores 0
  // for a slot beyond this count, so a count too low would drop what the user typed.
  switch (code) {
    case 121: case 123: case 134: case 135: case 136: case 221: case 231: case 232: case 233: return 1;
    case 131: case 133: case 200: case 250: case 300: case 350: return 2;
    case 124: return 3;
    case 234: case 400: return 4;
    case 241: return 5;
    default: return 0;
  }
}

// The codes whose input is a blow count. For them SAVESOILPROPS reads the constants and limits
// from the basic page and does not look at the advanced one.
bool spt_code(std::int32_t code) {
  return code == 120 || code == 130 || code == 220 || code == 230 || code == 240;
}

// Reads from the selected page, so the caller selects first. The 0 set beforehand is what comes
// back if the call leaves the value alone; the same holds for the two helpers below.
double get_double(int field) {
  double value = 0.0;
  dialogs::WDialogGetDouble(field, value);
  return value;
}

std::int32_t get_check(int field) {
  int value = 0;
  dialogs::WDialogGetCheckBox(field, value);
  return value;
}

// Takes the first button of a group and returns the position of the one that is set. Callers
// compare it with the kStrength constants and store it, so the order of the buttons is part of the
// data.
std::int32_t get_radio(int field) {
  int index = 0;
  dialogs::WDialogGetRadioButton(field, index);
  return index;
}

// Rebuilds the list from the stored names and makes `selected` the remembered layer. A count
// outside 0 to kMaxSoilLayers is limited, so the name array is not read past its end.
void put_list(const model::ProjectModel& project, std::int32_t selected, std::size_t width) {
  const model::SoilLayerProps& p = project.SOILLAYERPROPS;
  const std::int32_t count = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, kMaxSoilLayers);
  std::vector<std::string> items;
  for (int k = 1; k <= count; ++k) items.push_back(soil_layer_list_item(k, p.OLDNAME[k].view(), width));
  // The views point into the strings of `items`, so they are made after the last push_back; a
  // later growth of that vector would leave them dangling.
  const std::vector<std::string_view> views(items.begin(), items.end());
  select(kSoilLayerDialog);
  dialogs::WDialogPutMenu(res::input_soil120::soil_layer_list, views, count, std::clamp(selected, 0, count));
  // Keeps the number as passed, while the menu gets it limited to the list.
  CURRENTSOILLAYER() = selected;
}

// Shows the colour and name kept on the frame, outside the two pages. It does not check the layer;
// both callers make sure it is at least 1 and within the count.
void put_layer_frame(const model::ProjectModel& project, std::int32_t layer) {
  select(kSoilLayerDialog);
  dialogs::WDialogColour(res::input_soil120::layer_number_text, -1, project.SOILLAYERPROPS.OLDCOLOUR[layer]);
  dialogs::WDialogPutString(res::input_soil120::layer_name, project.SOILLAYERPROPS.OLDNAME[layer].view());
}

// Gathers a layer's basic values from the three project tables. The parameter slots change meaning
// with the input kind: for blow counts, slots 2 to 5 are the count and its constants; otherwise
// slot 2 is the strength and slot 8 its increment. The members of the kind not in use keep their
// initial values.
BasicInput basic_input(const model::ProjectModel& project, std::int32_t layer) {
  const model::SoilLayerProps& p = project.SOILLAYERPROPS;
  BasicInput in;
  in.pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  in.soil_class = p.OLDSOILTYPE[layer];
  in.strength_input = p.OLDSTRENGTHINPUT[layer];
  // Option 1 is the default box of the strength increment. The others, as SAVESOILPROPS writes
  // them, are 2 for the resistance parameters, 3 for stiffness, 4 for the maxima, and 5 and 6 for
  // the two curves.
  in.strength_default = p.OLDLAYEROPTIONS[layer][1];
  in.below_water = p.BELOWWATERTABLE[layer];
  in.thickness = project.SOILLAYERTABLE.LAYERTHICKNESS[layer];
  in.unit_weight = p.OLDPARAMS[layer][1];
  in.unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  if (in.strength_input == kStrengthSptN) {
    // Out of int range a count would be meaningless; the spin field holds 0 up.
    in.spt_n = static_cast<std::int32_t>(std::clamp(p.OLDPARAMS[layer][2], 0.0, 2147483647.0));
    in.spt_a = p.OLDPARAMS[layer][3];
    in.spt_b = p.OLDPARAMS[layer][4];
    in.spt_kb = p.OLDPARAMS[layer][5];
    in.max_fs = project.TZQZMODELTABLE.FSMAX[layer];
    in.max_fb = project.TZQZMODELTABLE.FBMAX[layer];
  } else {
    in.strength = p.OLDPARAMS[layer][2];
    in.increment = p.OLDPARAMS[layer][8];
  }
  return in;
}

// Keeps the list between one layer and the maximum: delete needs two layers, and add and insert
// need room for one more.
void button_states(std::int32_t count) {
  select(kSoilLayerDialog);
  if (count >= 2 && count <= kMaxSoilLayers - 1) {
    put_state(std::array{res::input_soil120::soil_layer_add_button, res::input_soil120::soil_layer_insert_button, res::input_soil120::soil_layer_delete_button}, state::enabled);
  } else if (count >= kMaxSoilLayers) {
    // Delete is left as it is here; INITIALSOILINPUT and the branch above have it enabled for
    // smaller counts from 2 up.
    put_state(std::array{res::input_soil120::soil_layer_add_button, res::input_soil120::soil_layer_insert_button}, state::disabled);
  } else {
    put_state(std::array{res::input_soil120::soil_layer_add_button, res::input_soil120::soil_layer_insert_button}, state::enabled);
    dialogs::WDialogFieldState(res::input_soil120::soil_layer_delete_button, state::disabled);
  }
}

}  // namespace

// Layers count from 1, so 0 stands for no selection and callers test for it. It leaves the frame
// selected, which is why a caller that goes on to a page selects that page afterwards.
std::int32_t soil_layer_on_list() {
  select(kSoilLayerDialog);
  int selected = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_layer_list, selected);
  return selected;
}

// The class decides which fields exist at all, so each class has its own routine. An unknown class
// leaves the page untouched.
void UPDATEBASICINPUTTAB(const BasicInput& input) {
  switch (input.soil_class) {
    case kClassNull: basic_null(input); break;
    case kClassCohesive: basic_cohesive(input); break;
    case kClassGranular: basic_granular(input); break;
    case kClassRock: basic_rock(input); break;
    default: break;
  }
}

// Rebuilds the advanced page for the layer selected on the list, not for one passed in, so the
// list must already stand on the layer being shown. It also relies on a freshly filled basic page,
// from whose fields it takes the strength and its kind.
void UPDATEADVANCEINPUTTAB(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  const std::int32_t code = p.OLDMETHODCODE[layer];
  const Layout* l = layout_of(code);
  if (l == nullptr) return;
  // Depth to the top of the layer, leaving out null layers: with 2 m of clay over a 3 m null
  // layer, the third layer starts at 2. The bored sand presets depend on it.
  double z = 0.0;
  for (int k = 1; k < layer; ++k)
    if (p.OLDSOILTYPE[k] != kClassNull) z += project.SOILLAYERTABLE.LAYERTHICKNESS[k];
  select(kSoilBasicPage);
  const double s = get_double(res::input_soil120::strength_value);
  const std::int32_t kind = get_radio(res::input_soil120::unconfined_compressive_strength_radio);
  // CLICKPYMODELMENU works out the adhesion factor of this code from the stored strength, so the
  // value on screen is brought into the project here.
  if (code == 221) p.OLDPARAMS[layer][2] = s;
  LayoutValues v;
  // Slots 1 and 2 hold the unit weight and the strength, so the method's parameters start at 3 and
  // run to 7.
  for (std::size_t i = 0; i < v.stored.size(); ++i) v.stored[i] = p.OLDPARAMS[layer][static_cast<int>(i) + 3];
  v.preset = presets(code, kind, s, z, project.ANALYSISOPTIONS.UNITFLAG);
  // The slot of this code is hidden from the user, so it is held at its fixed angle whatever the
  // project has stored.
  if (code == 135) v.stored[0] = 29.0;
  v.resistance_default = p.OLDLAYEROPTIONS[layer][2];
  v.max_default = p.OLDLAYEROPTIONS[layer][4];
  v.tz = p.OLDLAYEROPTIONS[layer][5];
  v.qw = p.OLDLAYEROPTIONS[layer][6];
  v.max_fs = project.TZQZMODELTABLE.FSMAX[layer];
  v.max_fb = project.TZQZMODELTABLE.FBMAX[layer];
  v.unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  lay_out(*l, v);
  // Comes after lay_out, which enables these fields again for methods that are not user-defined. A
  // layer with downdrag keeps its maxima out of the user's reach.
  if (project.SOILLAYERTABLE.DOWNDRAGFLAG[layer] != 0) put_state(std::array{res::input_soil120::maximum_resistance_check, res::input_soil120::maximum_ultimate_shaft_resistance, res::input_soil120::maximum_ultimate_end_bearing}, state::hidden);
}

// Sets up the frame once and then shows a layer. The list is filled before the pages, because the
// advanced page asks the list which layer to show.
void INITIALSOILINPUT(model::ProjectModel& project) {
  select(kSoilLayerDialog);
  dialogs::WDialogTitle(std::nullopt, kTitleIcon);
  dialogs::WDialogPutImage(res::input_soil120::soil_layer_apply_button, kApplyIcon, dialogs::image_kind::icon_resource);
  dialogs::WDialogTooltip(res::input_soil120::soil_layer_apply_button, "Apply the changes");
  const std::int32_t count = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, kMaxSoilLayers);
  const std::int32_t current = CURRENTSOILLAYER();
  // Goes back to the remembered layer, limited to the list: remembered 5 of 3 gives 3, nothing
  // remembered gives 1, and an empty project gives 0.
  const std::int32_t layer = current >= 1 ? std::min(current, count) : std::min(1, count);
  dialogs::WDialogColour(res::input_soil120::soil_layer_list, 255 * 65536);
  if (layer >= 1) put_layer_frame(project, layer);
  put_list(project, layer, 128);
  select(kSoilLayerDialog);
  dialogs::WDialogFieldState(res::input_soil120::soil_layer_delete_button, count < 2 ? state::disabled : state::enabled);
  // Without layers there is nothing to read for the pages; the empty list and the button states
  // are already in place.
  if (layer < 1) return;
  UPDATEBASICINPUTTAB(basic_input(project, layer));
  UPDATEADVANCEINPUTTAB(project);
}

// Shows one layer on the frame and both pages. The list has to be on the same layer beforehand,
// since UPDATEADVANCEINPUTTAB takes its layer from there; that is why add, insert and delete
// update the list first. A number outside the list does nothing.
void DISPLAYSOILLAYER(model::ProjectModel& project, std::int32_t layer) {
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  put_layer_frame(project, layer);
  const BasicInput in = basic_input(project, layer);
  UPDATEBASICINPUTTAB(in);
  UPDATEADVANCEINPUTTAB(project);
  // The advanced tab has just been switched off for blow counts, so the dialog must not be left
  // standing on it.
  if (in.strength_input == kStrengthSptN) {
    select(kSoilLayerDialog);
    dialogs::WDialogSetTab(res::input_soil120::soil_layer_tabs, kSoilBasicPage);
  }
}

// Copies the fields into the project's tables for one layer. The fields carry no layer number, so
// the caller must pass the layer they belong to. How much is read depends on the class and the
// input kind, with an early return for a null layer, a missing method and blow counts. A layer
// outside the list, such as 0 for no selection, stores nothing.
void SAVESOILPROPS(model::ProjectModel& project, std::int32_t layer) {
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  // These two return references into the layer's rows, so assigning to params(1) writes to the
  // project directly. The index counts from 1.
  auto params = [&](int k) -> double& { return p.OLDPARAMS[layer][k]; };
  auto options = [&](int k) -> std::int32_t& { return p.OLDLAYEROPTIONS[layer][k]; };
  select(kSoilLayerDialog);
  CURRENTSOILLAYER() = layer;
  dialogs::WDialogGetString(res::input_soil120::layer_name, p.OLDNAME[layer].ref());
  int soil_class = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_type_menu, soil_class);
  p.OLDSOILTYPE[layer] = soil_class;
  select(kSoilBasicPage);
  project.SOILLAYERTABLE.LAYERTHICKNESS[layer] = get_double(res::input_soil120::layer_thickness);
  p.BELOWWATERTABLE[layer] = get_check(res::input_soil120::input_layer_below_water_check);
  // A null layer is wiped, so that no strength, option or limit of its former class lives on.
  // Below water it gets code 150 and a first parameter of 10.0, otherwise code 100 and 0.0.
  if (soil_class == kClassNull) {
    const bool below = p.BELOWWATERTABLE[layer] == 1;
    params(1) = below ? 10.0 : 0.0;
    p.OLDMETHODCODE[layer] = below ? 150 : 100;
    for (int k = 2; k <= model::kMaterialParams; ++k) params(k) = 0.0;
    p.OLDSTRENGTHINPUT[layer] = 0;
    for (int k = 1; k <= model::kOldLayerOptions; ++k) options(k) = 0;
    project.TZQZMODELTABLE.FSMAX[layer] = 0.0;
    project.TZQZMODELTABLE.FBMAX[layer] = 0.0;
    return;
  }
  select(kSoilAdvancedPage);
  int position = 0;
  dialogs::WDialogGetMenu(res::input_soil120::method_name_menu, position);
  select(kSoilBasicPage);
  const std::int32_t input_kind = get_radio(res::input_soil120::unconfined_compressive_strength_radio);
  // The method menu on the hidden advanced page still holds an old choice, which must not count
  // for blow-count input; position 0 takes its place in the lookup of the code.
  if (input_kind == kStrengthSptN) position = 0;
  const std::int32_t code =
      layer_model_code(project.ANALYSISOPTIONS.SELECTEDPILETYPE, soil_class, position, p.BELOWWATERTABLE[layer]);
  // By now the name, class, thickness and water box are stored. The method, parameters and limits
  // stay as they were.
  if (code == 0) return;
  params(1) = get_double(res::input_soil120::total_unit_weight);
  // Blow-count input has its limits on the basic page, so they are read from max_fs and max_fb.
  // Both curve options are set to 1, as the page where they are chosen is switched off, and
  // options 1 to 4 are left alone.
  if (spt_code(code)) {
    int n = 0;
    dialogs::WDialogGetInteger(res::input_soil120::spt_n_value, n);
    params(2) = n;
    params(3) = get_double(res::input_soil120::spt_n_constant);
    params(4) = get_double(res::input_soil120::spt_n_constant_b);
    params(5) = get_double(res::input_soil120::spt_n_constant_kb);
    project.TZQZMODELTABLE.FSMAX[layer] = get_double(res::input_soil120::max_fs);
    project.TZQZMODELTABLE.FBMAX[layer] = get_double(res::input_soil120::max_fb);
    p.OLDSTRENGTHINPUT[layer] = input_kind;
    options(5) = 1;
    options(6) = 1;
    p.OLDMETHODCODE[layer] = code;
    return;
  }
  // Still on the basic page. These three must be read before the select below moves to the
  // advanced one.
  options(1) = get_check(res::input_soil120::set_default_value_check);
  params(2) = get_double(res::input_soil120::strength_value);
  params(8) = get_double(res::input_soil120::strength_increment_layer_depth);
  p.OLDSTRENGTHINPUT[layer] = input_kind;
  p.OLDMETHODCODE[layer] = code;
  select(kSoilAdvancedPage);
  options(2) = get_check(res::input_soil120::resistance_parameters_check);
  const int read = slots_read(code);
  // Slots the method does not use are stored as 0, so that values of a former method do not
  // linger: code 131 fills parameters 3 and 4 and clears 5 to 7. The loop ends at 7, which leaves
  // the increment in 8 intact.
  for (int i = 0; i < 5; ++i) params(i + 3) = i < read ? get_double(kSlots[static_cast<std::size_t>(i)].field) : 0.0;
  options(3) = get_check(res::input_soil120::stiffness_parameters_check);
  options(4) = get_check(res::input_soil120::maximum_resistance_check);
  // While the default box is set, the fields show the default limits, so those numbers are what
  // gets stored, 3000 and 900000 in a metric project without downdrag.
  project.TZQZMODELTABLE.FSMAX[layer] = get_double(res::input_soil120::maximum_ultimate_shaft_resistance);
  project.TZQZMODELTABLE.FBMAX[layer] = get_double(res::input_soil120::maximum_ultimate_end_bearing);
  options(5) = get_radio(res::input_soil120::t_z_vijayvergiya_mosher_radio);
  options(6) = get_radio(res::input_soil120::q_w_vijayvergiya_mosher_radio);
}

// Four names for the same rebuild of the list. The width they pass, 256, is larger than the 128
// used when the dialog is first filled.
void UPDATELAYERLISTADD(const model::ProjectModel& project, std::int32_t layer) { put_list(project, layer, 256); }
void UPDATELAYERLISTINSERT(const model::ProjectModel& project, std::int32_t layer) { put_list(project, layer, 256); }
void UPDATELAYERLISTCLICKMENU(const model::ProjectModel& project, std::int32_t layer) {
  put_list(project, layer, 256);
}
void UPDATELAYERLISTDELETE(const model::ProjectModel& project, std::int32_t layer) {
  // The count is read after the layer has been dropped, so the selection falls back to the new
  // last layer: deleting layer 4 of 4 selects 3.
  put_list(project, std::min(layer, project.SOILLAYERTABLE.NUMLAYERS), 256);
}

// Nothing to do: the list and page routines above already show and select the layer.
void DISPLAYLAYEROPTIONFORINPUT() {}
void UPDATELAYERDIALOG() {}
void UPDATELAYERSELECTION() {}

// Appends a layer at the end. The shown layer is saved first, because showing the new one
// overwrites the fields it was typed in.
void soil_layer_add(model::ProjectModel& project) {
  std::int32_t& count = project.SOILLAYERTABLE.NUMLAYERS;
  if (count >= kMaxSoilLayers) return;
  SAVESOILPROPS(project, soil_layer_on_list());
  // Raised before NEWSOILLAYER, which is given no layer number of its own. A negative count is
  // treated as an empty list and becomes 1.
  count = std::max(count, 0) + 1;
  NEWSOILLAYER(project);
  // List first, then the layer: the advanced page would otherwise be built for the layer selected
  // before.
  UPDATELAYERLISTADD(project, count);
  DISPLAYSOILLAYER(project, count);
  button_states(count);
}

void soil_layer_insert(model::ProjectModel& project) {
  if (project.SOILLAYERTABLE.NUMLAYERS >= kMaxSoilLayers) return;
  // With an empty list the new layer is layer 1.
  const std::int32_t layer = std::max(soil_layer_on_list(), 1);
  // Departure: the shown layer is saved first, as Add saves it: the new layer takes its place
  // on the list and in the fields, and what was typed for it would otherwise be lost. Delete
  // needs no such save: what was typed goes with the layer it drops.
  SAVESOILPROPS(project, soil_layer_on_list());
  // The new layer takes the number of the selected one, so the same number is then selected and
  // shown. The count is read again for the buttons, not carried over from before the call.
  INSERTLAYERLIST(project, layer);
  UPDATELAYERLISTINSERT(project, layer);
  DISPLAYSOILLAYER(project, layer);
  button_states(project.SOILLAYERTABLE.NUMLAYERS);
}

// Drops the layer selected on the list without saving its fields, then shows the one that moved
// into its place, or the new last one.
void soil_layer_delete(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1) return;
  DELETELAYERLIST(project, layer);
  UPDATELAYERLISTDELETE(project, layer);
  // If no layer is left this passes 0, and DISPLAYSOILLAYER returns without touching the fields.
  DISPLAYSOILLAYER(project, std::min(layer, project.SOILLAYERTABLE.NUMLAYERS));
  button_states(project.SOILLAYERTABLE.NUMLAYERS);
}

// The colour dialog works on a copy, so the project changes just when the answer is 1; leaving it
// another way keeps the old colour.
void soil_layer_colour(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  int colour = project.SOILLAYERPROPS.OLDCOLOUR[layer];
  windows::WSelectColour(colour, "Soil Layer Color");
  if (windows::ModalAnswer() != 1) return;
  project.SOILLAYERPROPS.OLDCOLOUR[layer] = colour;
  select(kSoilLayerDialog);
  dialogs::WDialogColour(res::input_soil120::layer_number_text, -1, colour);
}

// When this runs the list already stands on the new layer, while the fields still belong to the
// old one.
void soil_layer_list_changed(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1) return;
  // CURRENTSOILLAYER names the layer the fields were filled for. The save must come before the
  // display, which replaces the typed values, and must not use the list's number, which would
  // write them into the new layer.
  SAVESOILPROPS(project, CURRENTSOILLAYER());
  DISPLAYSOILLAYER(project, layer);
  // Rebuilt so that a name just typed for the old layer appears on the list too.
  UPDATELAYERLISTCLICKMENU(project, layer);
  CURRENTSOILLAYER() = layer;
}

// Saves the layer on screen and shows it again from the project, so that the presets on the
// advanced page follow a changed strength or thickness and the list follows a changed name.
void soil_layer_save_shown(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1) return;
  SAVESOILPROPS(project, layer);
  DISPLAYSOILLAYER(project, layer);
  UPDATELAYERLISTCLICKMENU(project, layer);
}

// Decision: the older Soil Layer dialog, which no command opens, keeps its documented soil-class
// change, which presets the layer's values into the project at every change, outside the rule
// of a choice moved back (input/choice_memory.h): that rule serves the dialogs the menus and
// toolbars open, and a way back here would be code no user reaches. Should a command open the
// dialog again, this menu comes under the rule with it.
void soil_layer_class_changed(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  select(kSoilLayerDialog);
  int soil_class = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_type_menu, soil_class);
  // Choosing the class the layer already has does nothing; the presets would otherwise wipe out
  // the values typed for it.
  if (soil_class != project.SOILLAYERPROPS.OLDSOILTYPE[layer]) CLICKSOILTYPEMENU(project);
}

// Resets the selected layer to the starting values of the chosen class. The presets go into the
// project first, both pages are filled from them, and the closing save reads the fields back, so
// the project ends up with what the user sees.
void CLICKSOILTYPEMENU(model::ProjectModel& project) {
  select(kSoilLayerDialog);
  int soil_class = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_type_menu, soil_class);
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  const bool english = !si(project.ANALYSISOPTIONS.UNITFLAG);
  const bool driven = project.ANALYSISOPTIONS.SELECTEDPILETYPE == 1;
  const bool downdrag = project.SOILLAYERTABLE.DOWNDRAGFLAG[layer] == 1;
  // A layer with downdrag starts with no resistance. Otherwise the start is 1000 kPa for the shaft
  // and 90000 kPa for the end bearing, below the limits of the advanced fields; the English
  // numbers are the same pressures in lbs/ft^2.
  const double fs_max = downdrag ? 0.0 : (english ? 20885.43421 : 1000.0);
  const double fb_max = downdrag ? 0.0 : (english ? 1879689.07898 : 90000.0);
  // Counts from 0 while OLDPARAMS counts from 1, so params[1] is the strength in slot 2 and
  // params[2] the method's first parameter in slot 3.
  std::array<double, model::kMaterialParams> params{};
  params[0] = english ? 127.3176069 : 20.0;
  // Stays at 100 for the null class, whose other values the closing save then clears.
  std::int32_t code = 100;
  const double clay_strength = english ? 522.1358553 : 25.0;
  if (soil_class == kClassCohesive) {
    code = driven ? 121 : 221;
    params[1] = clay_strength;
    // Adhesion factor to start with, 0.5 for a driven pile and 0.55 for a bored one.
    params[2] = driven ? 0.5 : 0.55;
  } else if (soil_class == kClassGranular) {
    code = driven ? 131 : 231;
    params[1] = 30.0;
    // The 0.0 for a driven pile does not last. Option 2 is set to default below, so the page shows
    // the factors worked out from the friction angle, and the closing save stores those.
    params[2] = driven ? 0.0 : 1.5;
  } else if (soil_class == kClassRock) {
    code = 241;
    // In slot order: the unit weight, a strength of 5 MPa or 725.19 lbs/in^2, the two shaft
    // factors, the bearing factor, the modulus, 0.25 for Poisson's ratio and no increment.
    params = {params[0], english ? 725.1886879 : 5.0, 0.63, 0.5, 2.5, english ? 69727.56171 : 480754.6152, 0.25, 0.0};
  }
  p.OLDSOILTYPE[layer] = soil_class;
  p.OLDMETHODCODE[layer] = code;
  for (int k = 1; k <= model::kMaterialParams; ++k) p.OLDPARAMS[layer][k] = params[static_cast<std::size_t>(k - 1)];
  // Back to the defaults for parameters, stiffness, maxima and curves, as the user's choices for
  // the former class do not fit the new one.
  for (const int option : {2, 3, 4, 5, 6}) p.OLDLAYEROPTIONS[layer][option] = 1;
  p.OLDSTRENGTHINPUT[layer] = kStrengthValue;
  project.TZQZMODELTABLE.FSMAX[layer] = fs_max;
  project.TZQZMODELTABLE.FBMAX[layer] = fb_max;
  p.BELOWWATERTABLE[layer] = 1;
  // Overrides the 1 set by the loop: with the maxima at 0 for downdrag, the default box has to be
  // off, or lay_out would show the default limits instead.
  p.OLDLAYEROPTIONS[layer][4] = downdrag ? 0 : 1;
  // Put together by hand and not through basic_input, so option 1 of the former class does not
  // come along; the strength kind likewise starts at its initial value.
  BasicInput in;
  in.pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  in.soil_class = soil_class;
  in.below_water = p.BELOWWATERTABLE[layer];
  in.thickness = project.SOILLAYERTABLE.LAYERTHICKNESS[layer];
  in.unit_weight = p.OLDPARAMS[layer][1];
  in.strength = p.OLDPARAMS[layer][2];
  in.increment = p.OLDPARAMS[layer][8];
  in.unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  in.spt_n = 10;
  in.spt_b = 2.0;
  in.max_fs = 1000.0;
  in.max_fb = 100000.0;
  // Must precede the advanced page, which takes the strength from the basic field for its presets.
  UPDATEBASICINPUTTAB(in);
  UPDATEADVANCEINPUTTAB(project);
  SAVESOILPROPS(project, layer);
}

// Follows a change of the strength radio buttons on screen alone; nothing is stored until a save.
// It reads the class from the frame and the kind from the page, and so selects each in turn.
void soil_layer_strength_input_rule(const model::ProjectModel& project) {
  select(kSoilLayerDialog);
  int soil_class = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_type_menu, soil_class);
  select(kSoilBasicPage);
  const std::int32_t kind = get_radio(res::input_soil120::unconfined_compressive_strength_radio);
  // Just a carrier for show_increment, which looks at the unit flag, the default box and, with the
  // box off, the increment.
  BasicInput in;
  in.unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  const Units& u = units(in.unit_flag);
  const std::string_view rock_unit = si(in.unit_flag) ? "(MPa)" : "(lbs/in^2)";
  // Comes before the split below so that every path gets it: the angle's upper bound goes on for a
  // typed friction angle and off for any other kind.
  strength_range(kind == kStrengthValue && soil_class == kClassGranular);
  if (kind == kStrengthSptN) {
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, "(Blow Counts)");
    put_state(kIncrementGroup, state::hidden);
    put_state(kSptGroup, state::enabled);
    advanced_page(false);
    put_state(std::array{res::input_soil120::strength_value, res::input_soil120::strength_value_unit}, state::hidden);
    // The rest of the routine would switch the advanced tab and the strength field on again, which
    // blow counts must not have.
    return;
  }
  if (kind == kStrengthValue && soil_class == kClassGranular) {
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, "(deg)");
    put_state(kIncrementGroup, state::hidden);
    put_state(kSptGroup, state::hidden);
  } else {
    // The increment group reset to its default: read-only at 0 with the box set.
    std::string_view unit = u.shear;
    std::string_view text = "Strength increment with layer depth,Su-inc";
    std::string_view increment_unit = u.shear_increment;
    if (kind == kStrengthCpt) {
      unit = rock_unit;
      text = "Qc increment with layer depth,Qc-inc";
      increment_unit = u.cone_increment;
    } else if (soil_class != kClassCohesive) {
      unit = rock_unit;
      text = "Strength increment with layer depth,UCS-inc";
      increment_unit = u.cone_increment;
    }
    dialogs::WDialogPutString(res::input_soil120::strength_value_unit, unit);
    // With the box set, show_increment puts 0 in the field, so an increment typed for the former
    // kind of strength is not carried over to one with another unit.
    in.strength_default = 1;
    show_increment(in, text, increment_unit);
    put_state(kSptGroup, state::hidden);
  }
  // Needed after blow-count input, which switched the tab off and hid the strength field.
  advanced_page(true);
  dialogs::WDialogFieldState(res::input_soil120::max_fb, state::hidden);
  show_strength_field();
}

// Setting the box puts the increment to 0 and locks it. Clearing it just unlocks the field, so the
// user starts from the 0 that stands there.
void soil_layer_strength_default_rule() {
  select(kSoilBasicPage);
  if (get_check(res::input_soil120::set_default_value_check) == 1) {
    dialogs::WDialogPutDouble(res::input_soil120::strength_increment_layer_depth, 0.0, "(F14.4)");
    dialogs::WDialogFieldState(res::input_soil120::strength_increment_layer_depth, state::read_only);
  } else {
    dialogs::WDialogFieldState(res::input_soil120::strength_increment_layer_depth, state::enabled);
  }
}

// Shows the newly picked method with its starting values. Of the choice, just the default flag for
// the maxima goes into the project; the method code and the parameters follow with the next save.
// The LayoutValues keep their default options, so preset slots come up read-only and the maxima at
// their limits.
void CLICKPYMODELMENU(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  model::SoilLayerProps& p = project.SOILLAYERPROPS;
  select(kSoilLayerDialog);
  int soil_class = 0;
  dialogs::WDialogGetMenu(res::input_soil120::soil_type_menu, soil_class);
  p.OLDLAYEROPTIONS[layer][4] = 1;
  select(kSoilAdvancedPage);
  int position = 0;
  dialogs::WDialogGetMenu(res::input_soil120::method_name_menu, position);
  select(kSoilBasicPage);
  const double s = get_double(res::input_soil120::strength_value);
  const std::int32_t kind = get_radio(res::input_soil120::unconfined_compressive_strength_radio);
  const std::int32_t unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  const std::int32_t code =
      layer_model_code(project.ANALYSISOPTIONS.SELECTEDPILETYPE, soil_class, position, p.BELOWWATERTABLE[layer]);
  const Layout* l = layout_of(code);
  // No layout for this choice, so the page stays as it was.
  if (l == nullptr) return;
  LayoutValues v;
  v.max_fs = project.TZQZMODELTABLE.FSMAX[layer];
  v.max_fb = project.TZQZMODELTABLE.FBMAX[layer];
  v.unit_flag = unit_flag;
  // The rock modulus and the adhesion factor of code 221 start from the stored strength, while the
  // factors for driven sand and K0 use the one in the field.
  const double stored_strength = p.OLDPARAMS[layer][2];
  const double modulus = rock_mass_modulus(rock_strength_mpa(kind, stored_strength, unit_flag), unit_flag);
  switch (code) {
    case 121: case 123: v.stored = {0.5}; break;
    case 124: v.stored = {2.0, 5.0, 25.0}; break;
    // The user-defined methods start from the layer's current maxima, so the user edits from the
    // limits already in force.
    case 200: case 300: case 350: v.stored = {v.max_fs, v.max_fb}; break;
    case 131: case 133:
      // The project's own parameters go in as stored and the computed factors as presets. The
      // depth of 0.0 has no effect, since neither code uses it.
      v.stored = {p.OLDPARAMS[layer][3], p.OLDPARAMS[layer][4]};
      v.preset = presets(code, kind, s, 0.0, unit_flag);
      break;
    case 134: case 135: case 136: v.stored = {29.0}; break;
    case 221:
      v.stored = {p.OLDPARAMS[layer][3]};
      v.preset = {alpha_bored_clay(undrained_strength_kpa(kind, stored_strength, unit_flag))};
      break;
    case 250: v.stored = {50.0, 1000.0}; break;
    // Fixed starting factors for the bored sands. When the layer is shown again with the default
    // box set, UPDATEADVANCEINPUTTAB works them out from the depth.
    case 231: v.stored = {1.2}; break;
    case 232: v.stored = {1.8}; break;
    case 233: v.stored = {3.0}; break;
    case 234: v.stored = {k0_rational_beta(kind, s, unit_flag), 1.0, 0.47, 0.8}; break;
    case 241: v.stored = {0.63, 0.5, 2.5, modulus, 0.25}; break;
    case 400: v.stored = {500.0, 7500.0, modulus, 0.25}; break;
    default: break;
  }
  // For these three codes the stored and computed values differ and were set apart above. For the
  // others the starting values serve as both, so a slot shows the same number whether it is
  // read-only or editable.
  if (code != 131 && code != 133 && code != 221) v.preset = v.stored;
  lay_out(*l, v);
  // After lay_out for the same reason as in UPDATEADVANCEINPUTTAB: it has just enabled the fields.
  if (project.SOILLAYERTABLE.DOWNDRAGFLAG[layer] != 0) put_state(std::array{res::input_soil120::maximum_resistance_check, res::input_soil120::maximum_ultimate_shaft_resistance, res::input_soil120::maximum_ultimate_end_bearing}, state::hidden);
}

// Setting the box rebuilds the page with the method's presets. Clearing it unlocks the preset
// fields and keeps the numbers in them as a starting point.
void CLICKPYDEFAULTOPTION(model::ProjectModel& project) {
  select(kSoilAdvancedPage);
  if (get_check(res::input_soil120::resistance_parameters_check) == 1) {
    CLICKPYMODELMENU(project);
    return;
  }
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  int count = 0;
  // Goes by the stored method, not by the menu. The counts cover the slots a set box had locked:
  // 234 has one, since its other three are editable anyway. Code 135, whose slot is hidden, and
  // the user-defined methods need nothing.
  switch (project.SOILLAYERPROPS.OLDMETHODCODE[layer]) {
    case 121: case 123: case 134: case 136: case 221: case 231: case 232: case 233: case 234: count = 1; break;
    case 131: case 133: count = 2; break;
    case 124: count = 3; break;
    case 241: count = 5; break;
    default: break;
  }
  // soil_layer_on_list has moved the selection to the frame, so the page must be selected again
  // before its fields are touched.
  select(kSoilAdvancedPage);
  for (int i = 0; i < count; ++i) dialogs::WDialogFieldState(kSlots[static_cast<std::size_t>(i)].field, state::enabled);
}

// The same rule as for the strength increment, on the advanced page: a set box means 0 and
// read-only, a cleared one leaves the number and unlocks it.
void soil_layer_stiffness_default_rule() {
  select(kSoilAdvancedPage);
  if (get_check(res::input_soil120::stiffness_parameters_check) == 1) {
    dialogs::WDialogPutDouble(res::input_soil120::stiffness_increment_layer_depth, 0.0, "(F6.3)");
    dialogs::WDialogFieldState(res::input_soil120::stiffness_increment_layer_depth, state::read_only);
  } else {
    dialogs::WDialogFieldState(res::input_soil120::stiffness_increment_layer_depth, state::enabled);
  }
}

// Applies the default box of the maxima. Unlike the other two default rules it writes the flag to
// the project at once, and so needs a valid layer first.
void soil_layer_max_default_rule(model::ProjectModel& project) {
  const std::int32_t layer = soil_layer_on_list();
  if (layer < 1 || layer > std::min(project.SOILLAYERTABLE.NUMLAYERS, kMaxSoilLayers)) return;
  const std::int32_t unit_flag = project.ANALYSISOPTIONS.UNITFLAG;
  select(kSoilAdvancedPage);
  dialogs::WDialogRangeDouble(res::input_soil120::maximum_ultimate_shaft_resistance, 0.0, bound(kBoundFsMax, unit_flag));
  dialogs::WDialogRangeDouble(res::input_soil120::maximum_ultimate_end_bearing, 0.0, bound(kBoundFbMax, unit_flag));
  const bool set = get_check(res::input_soil120::maximum_resistance_check) == 1;
  project.SOILLAYERPROPS.OLDLAYEROPTIONS[layer][4] = set ? 1 : 0;
  put_state(std::array{res::input_soil120::maximum_ultimate_shaft_resistance, res::input_soil120::maximum_ultimate_end_bearing}, set ? state::read_only : state::enabled);
  const bool downdrag = project.SOILLAYERTABLE.DOWNDRAGFLAG[layer] != 0;
  // Without downdrag the field is put to the limit whether the box was set or cleared, so after
  // clearing it the user edits down from 3000 kPa. A layer with downdrag shows its stored maximum
  // instead.
  dialogs::WDialogPutDouble(res::input_soil120::maximum_ultimate_shaft_resistance, downdrag ? project.TZQZMODELTABLE.FSMAX[layer] : bound(kBoundFsMax, unit_flag),
                            "(F13.1)");
  dialogs::WDialogPutDouble(res::input_soil120::maximum_ultimate_end_bearing, downdrag ? project.TZQZMODELTABLE.FBMAX[layer] : bound(kBoundFbMax, unit_flag),
                            "(F13.1)");
}

}  // namespace input

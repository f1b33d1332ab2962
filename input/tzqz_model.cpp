// The T-Z and Q-Z curve model dialog of a soil layer.

#include "input/tzqz_model.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "input/choice_memory.h"
#include "model/input_ranges.h"
#include "model/limits.h"
#include "model/material_models.h"
#include "model/unit_conversion.h"
#include "resources/names/input_approach.h"

namespace input {
namespace {

constexpr int kIcon = 2041;

constexpr int kTzUserDefined = 9;
constexpr int kQzUserDefined = 8;
constexpr int kEnabled = 1;
constexpr int kHidden = 3;
constexpr std::size_t kItemLength = 256;

constexpr std::string_view kTitle = "T-Z and Q-Z Curve Model Advanced Input - Soil Layer ";

bool valid_layer(int layer) { return layer >= 1 && layer <= model::kMaxLayers; }

// The material model number of the layer's material in the current set; 0 without one.
std::int32_t layer_model_number(const model::ProjectModel& project, int layer) {
  const int material = model::layer_material(project, layer);
  if (material == 0) return 0;
  return model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE).MODELNUMBER[material];
}

int shown(std::int32_t stored, int items, std::int32_t automatic) {
  if (stored >= 1 && stored <= items) return stored;
  return automatic >= 1 && automatic <= items ? automatic : 1;
}

void set_states(std::initializer_list<int> fields, int state) {
  for (const int field : fields) dialogs::WDialogFieldState(field, state);
}

void put_menu(int field, std::span<const std::string_view> items, int selected) {
  // Blank-padded items, as the menu's item length takes them.
  std::vector<std::string> padded;
  std::vector<std::string_view> views;
  padded.reserve(items.size());
  for (const std::string_view item : items) {
    std::string text(item);
    text.resize(kItemLength, ' ');
    padded.push_back(std::move(text));
  }
  for (const std::string& text : padded) views.push_back(text);
  dialogs::WDialogPutMenu(field, views, static_cast<int>(views.size()), selected);
}

// The formats and one label differ between opening the dialog and a change of its menu.
enum class Moment { opening, menu_change };

// The layer's value of a per-layer list; nothing for a layer outside the table, whose field
// keeps what it shows.
void put_layer_value(int field, const model::Array<double, model::kMaxLayers>& values, int layer,
                     std::string_view format) {
  if (valid_layer(layer)) dialogs::WDialogPutDouble(field, values[layer], format);
}

void put_tz_parameter(const model::ProjectModel& project, int layer, int tz, Moment moment) {
  const auto& table = project.TZQZMODELTABLE;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  dialogs::WDialogFieldState(res::input_approach::edit_user_defined_tz_button, tz == kTzUserDefined ? kEnabled : kHidden);
  switch (tz) {
    case 1:
      set_states({res::input_approach::initial_modulus_shaft_resistance_label, res::input_approach::initial_modulus_shaft_resistance}, kEnabled);
      dialogs::WDialogPutString(res::input_approach::initial_modulus_shaft_resistance_label, "API Residual Ratio");
      dialogs::WDialogRangeDouble(res::input_approach::initial_modulus_shaft_resistance, model::kResidualRatioRange.minimum,
                                  model::kResidualRatioRange.maximum);
      put_layer_value(res::input_approach::initial_modulus_shaft_resistance, table.TZRESIDUALRATIO, layer, "(F15.3)");
      break;
    case 5:
    case 8:
      set_states({res::input_approach::initial_modulus_shaft_resistance_label, res::input_approach::initial_modulus_shaft_resistance}, kEnabled);
      if (tz == 5) {
        dialogs::WDialogPutString(res::input_approach::initial_modulus_shaft_resistance_label, si ? "Initial modulus of shaft resistance, Ef (kPa/m)"
                                               : "Initial modulus of shaft resistance, Ef (lbf/ft^2/ft)");
      } else {
        dialogs::WDialogPutString(res::input_approach::initial_modulus_shaft_resistance_label, si ? "Rock mass modulus, Em (kPa)" : "Rock mass modulus, Em (lbf/ft^2)");
      }
      dialogs::WDialogRangeDouble(res::input_approach::initial_modulus_shaft_resistance, model::kShaftModulusRange.minimum,
                                  model::kShaftModulusRange.maximum);
      put_layer_value(res::input_approach::initial_modulus_shaft_resistance, table.TZMODULUS, layer, moment == Moment::opening ? "(ES15.3)" : "(F15.3)");
      break;
    default: set_states({res::input_approach::initial_modulus_shaft_resistance_label, res::input_approach::initial_modulus_shaft_resistance}, kHidden); break;
  }
}

void put_qz_parameter(const model::ProjectModel& project, int layer, int qz, Moment moment) {
  const auto& table = project.TZQZMODELTABLE;
  dialogs::WDialogFieldState(res::input_approach::edit_user_defined_qz_button, qz == kQzUserDefined ? kEnabled : kHidden);
  switch (qz) {
    case 3:
      set_states({res::input_approach::youngs_modulus_e_label, res::input_approach::youngs_modulus_e}, kEnabled);
      set_states({res::input_approach::poissons_ratio_mu_label, res::input_approach::poissons_ratio_mu}, kHidden);
      dialogs::WDialogPutString(res::input_approach::youngs_modulus_e_label, "Strain Factor, Eps50");
      put_layer_value(res::input_approach::youngs_modulus_e, table.QZEPS50, layer, "(F10.4)");
      break;
    case 7: {
      set_states({res::input_approach::youngs_modulus_e_label, res::input_approach::youngs_modulus_e, res::input_approach::poissons_ratio_mu_label, res::input_approach::poissons_ratio_mu}, kEnabled);
      const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
      const bool opening = moment == Moment::opening;
      // Departure: in English units the modulus is labelled in kip/ft^2, the unit it is held in
      // (the unit switch, the project file and the report take it so), as the pile section's E
      // is; a label in lbf/ft^2 would have the user type a value a thousand times too large.
      dialogs::WDialogPutString(res::input_approach::youngs_modulus_e_label, !si       ? "Young's Modulus, E (kip/ft^2)"
                                          : opening ? "Young's Modulus, E (kPa)"
                                                    : "Young's Modulus, E (kN/m^2)");
      put_layer_value(res::input_approach::youngs_modulus_e, table.QZMODULUS, layer, opening ? "(ES15.3)" : "(F15.3)");
      put_layer_value(res::input_approach::poissons_ratio_mu, table.QZPOISSON, layer, "(F15.3)");
      break;
    }
    default: set_states({res::input_approach::youngs_modulus_e_label, res::input_approach::youngs_modulus_e, res::input_approach::poissons_ratio_mu_label, res::input_approach::poissons_ratio_mu}, kHidden); break;
  }
}

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

// The T-Z and Q-Z model menus' choices and the parameter fields each writes.
ChoiceMemory& shown_tz() { return choice_memory(kAdvancedInputDialog, res::input_approach::tz_model_menu); }
ChoiceMemory& shown_qz() { return choice_memory(kAdvancedInputDialog, res::input_approach::qz_model_menu); }
const ChoiceParts& tz_parts() {
  static const ChoiceParts parts{kAdvancedInputDialog, {res::input_approach::initial_modulus_shaft_resistance}, 0, {}, {}};
  return parts;
}
const ChoiceParts& qz_parts() {
  static const ChoiceParts parts{
      kAdvancedInputDialog, {res::input_approach::youngs_modulus_e, res::input_approach::poissons_ratio_mu}, 0, {}, {}};
  return parts;
}

std::string layer_digits(int layer) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), layer);
  return error == std::errc() ? std::string(digits.data(), end) : std::string();
}

}  // namespace

int shown_tz_model(const model::ProjectModel& project, int layer) {
  if (!valid_layer(layer)) return 1;
  const std::int32_t stored = project.TZQZMODELTABLE.TZMODEL[layer];
  // The automatic choice by the name every other place gives it, so that OK without an edit
  // keeps both the curve and its name.
  return shown(stored, static_cast<int>(std::size(kTzModelItems)),
               model::automatic_tz_name(layer_model_number(project, layer)));
}

int shown_qz_model(const model::ProjectModel& project, int layer) {
  if (!valid_layer(layer)) return 1;
  const std::int32_t stored = project.TZQZMODELTABLE.QZMODEL[layer];
  // The automatic choice by the name the tree and the reports give it, so that OK without an
  // edit keeps that name (API sand's curve is API clay's).
  // Departure: the table of automatic choices gives the bored-pile SPT method (227) Reese and
  // O'Neill Sand, a curve the analysis does not apply to it (it takes the API curve); the dialog
  // shows the analysis's curve, so that OK without an edit does not change the results.
  return shown(stored, static_cast<int>(std::size(kQzModelItems)),
               model::automatic_qz_name(layer_model_number(project, layer)));
}

void LOADTZQZCURVEMODEL(const model::ProjectModel& project, int layer) {
  if (!valid_layer(layer)) return;
  const int tz = shown_tz_model(project, layer);
  const int qz = shown_qz_model(project, layer);
  dialogs::WDialogLoad(kAdvancedInputDialog);
  dialogs::WDialogSelect(kAdvancedInputDialog);
  put_menu(res::input_approach::tz_model_menu, kTzModelItems, tz);
  put_menu(res::input_approach::qz_model_menu, kQzModelItems, qz);
  dialogs::ChoiceShown(res::input_approach::tz_model_menu);
  dialogs::ChoiceShown(res::input_approach::qz_model_menu);
  shown_tz().filled(menu_item(res::input_approach::tz_model_menu));
  shown_qz().filled(menu_item(res::input_approach::qz_model_menu));
  put_tz_parameter(project, layer, tz, Moment::opening);
  put_qz_parameter(project, layer, qz, Moment::opening);
  const auto& table = project.TZQZMODELTABLE;
  dialogs::WDialogPutDouble(res::input_approach::maximum_ultimate_shaft_resistance, table.FSMAX[layer], "(F15.3)");
  dialogs::WDialogPutDouble(res::input_approach::maximum_ultimate_end_bearing, table.FBMAX[layer], "(F15.3)");
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  dialogs::WDialogPutString(res::input_approach::maximum_ultimate_shaft_resistance_label, si ? "Maximum ultimate shaft resistance, fs-max (kPa)"
                                                 : "Maximum ultimate shaft resistance, fs-max (lbf/ft^2)");
  dialogs::WDialogPutString(res::input_approach::maximum_ultimate_end_bearing_label, si ? "Maximum ultimate end bearing resistance, fb-max (kPa)"
                                                : "Maximum ultimate end bearing resistance, fb-max (lbf/ft^2)");
  dialogs::WDialogTitle(std::string(kTitle) + layer_digits(layer), kIcon);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

void SAVETZQZCURVEMODEL(model::ProjectModel& project, int layer) {
  if (!valid_layer(layer)) return;
  dialogs::WDialogSelect(kAdvancedInputDialog);
  auto& table = project.TZQZMODELTABLE;
  const int tz = menu_item(res::input_approach::tz_model_menu);
  const int qz = menu_item(res::input_approach::qz_model_menu);
  // Departure: the described end stores each menu's line, but a layer on the automatic choice (0)
  // is shown the model that choice names, and a file's model beyond the list the automatic one
  // or the first; storing the line would tie the layer to that model, no longer following its
  // material, and turn an OK without an edit into a change. A menu still at the line it was
  // filled with keeps the stored choice (dialogs/shown_choices.h).
  dialogs::StoreMovedChoice(res::input_approach::tz_model_menu, table.TZMODEL[layer]);
  dialogs::StoreMovedChoice(res::input_approach::qz_model_menu, table.QZMODEL[layer]);
  if (tz == 1) dialogs::WDialogGetDouble(res::input_approach::initial_modulus_shaft_resistance, table.TZRESIDUALRATIO[layer]);
  if (tz == 5 || tz == 8) {
    const double stored = table.TZMODULUS[layer];
    dialogs::WDialogGetDouble(res::input_approach::initial_modulus_shaft_resistance, table.TZMODULUS[layer]);
    // A modulus typed is entered as the kind of the model whose field took it. So is one stored
    // back unchanged under an explicit model: its field showed it under that model's label, and
    // the user accepted it as that. Under the automatic choice, one stored back unchanged keeps
    // the kind it was entered as.
    const bool explicit_model = table.TZMODEL[layer] == tz;
    if (explicit_model || std::bit_cast<std::uint64_t>(stored) != std::bit_cast<std::uint64_t>(table.TZMODULUS[layer]))
      model::note_typed_tz_modulus(project, layer, tz);
  }
  if (qz == 3) dialogs::WDialogGetDouble(res::input_approach::youngs_modulus_e, table.QZEPS50[layer]);
  if (qz == 7) {
    dialogs::WDialogGetDouble(res::input_approach::youngs_modulus_e, table.QZMODULUS[layer]);
    dialogs::WDialogGetDouble(res::input_approach::poissons_ratio_mu, table.QZPOISSON[layer]);
  }
  dialogs::WDialogGetDouble(res::input_approach::maximum_ultimate_shaft_resistance, table.FSMAX[layer]);
  dialogs::WDialogGetDouble(res::input_approach::maximum_ultimate_end_bearing, table.FBMAX[layer]);
}

// Departure: the documented change of a model menu puts the layer's stored parameter in the
// change's format over what the field shows; here the menu brought back to the line the
// dialog's fill (or its Apply) showed lays the parameter out as the fill did, with what the
// field held when the menu left that line (a value typed before included).
void tz_model_menu_changed(const model::ProjectModel& project, int layer) {
  dialogs::WDialogSelect(kAdvancedInputDialog);
  const int tz = menu_item(res::input_approach::tz_model_menu);
  const ChoiceMove move = shown_tz().moved(tz, tz_parts());
  if (move == ChoiceMove::none) return;
  dialogs::WDialogSelect(kAdvancedInputDialog);
  put_tz_parameter(project, layer, tz, move == ChoiceMove::back ? Moment::opening : Moment::menu_change);
  if (move == ChoiceMove::back) shown_tz().give_back(tz_parts());
}

void qz_model_menu_changed(const model::ProjectModel& project, int layer) {
  dialogs::WDialogSelect(kAdvancedInputDialog);
  const int qz = menu_item(res::input_approach::qz_model_menu);
  const ChoiceMove move = shown_qz().moved(qz, qz_parts());
  if (move == ChoiceMove::none) return;
  dialogs::WDialogSelect(kAdvancedInputDialog);
  put_qz_parameter(project, layer, qz, move == ChoiceMove::back ? Moment::opening : Moment::menu_change);
  if (move == ChoiceMove::back) shown_qz().give_back(qz_parts());
}

}  // namespace input

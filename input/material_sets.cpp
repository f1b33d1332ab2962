#include "input/material_sets.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "input/material_layouts.h"
#include "input/material_state.h"
#include "model/material_codes.h"
#include "resources/names/input_materials.h"
#include "services/fixed_text.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

constexpr int kIcon = 2012;
constexpr std::size_t kListLineLength = 128;

constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// New materials take these in turn.
constexpr std::array<int, 10> kPresetColours{
    rgb(224, 244, 246), rgb(236, 232, 156), rgb(97, 245, 139), rgb(30, 228, 246), rgb(242, 187, 100),
    rgb(170, 170, 255), rgb(244, 112, 72),  rgb(203, 203, 152), rgb(141, 90, 237), rgb(252, 90, 241)};

// Which field Apply reads into each slot: a field number, or a constant written as it stands.
struct ApplySlot {
  int field = 0;
  double constant = 0.0;
};
struct ApplyRow {
  std::vector<std::int32_t> models;
  std::array<ApplySlot, model::kMaterialParams> slots;  // slot k at [k - 1]; field 0: the constant
};

constexpr ApplySlot f(int field) { return {field, 0.0}; }
constexpr ApplySlot c(double value) { return {0, value}; }
constexpr ApplySlot none{};

const std::vector<ApplyRow>& apply_table() {
  static const std::vector<ApplyRow> rows{
      {{101, 102, 201}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), c(0), none, none, none, none, f(res::input_materials::parameter_1)}},
      // Departure: the USACE clay's Nq and the Zhang and Einstein rock's end-bearing factors are
      // stored as OK stores them (9, and the two fields that show them), where Apply set them
      // to 0, so that Apply without an edit changes nothing that OK would put back.
      {{103}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), c(0), c(9.0), none, none, none, f(res::input_materials::parameter_1)}},
      {{104, 130, 229}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), f(res::input_materials::parameter_6), none, none, f(res::input_materials::parameter_1)}},
      {{105, 124, 126, 228}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), none, none, none, none, f(res::input_materials::parameter_1)}},
      {{106}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), none, none, f(res::input_materials::parameter_6), none, none, f(res::input_materials::parameter_1)}},
      {{107, 202, 224}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), none, none, none, f(res::input_materials::parameter_1)}},
      {{108, 128, 203, 226}, {f(res::input_materials::total_unit_weight), none, f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::parameter_2), f(res::input_materials::parameter_1), f(res::input_materials::parameter_3), none, none}},
      {{121, 122}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), f(res::input_materials::parameter_6), f(res::input_materials::parameter_7), none, none}},
      {{123}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), none, none, none, none}},
      {{125, 127}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), none, none, none, none, none, f(res::input_materials::parameter_1)}},
      {{129, 227}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::parameter_1), f(res::input_materials::parameter_2), f(res::input_materials::parameter_3), none, none, none}},
      {{141, 241, 242, 246}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), f(res::input_materials::parameter_6), f(res::input_materials::parameter_2), f(res::input_materials::parameter_3), f(res::input_materials::parameter_1)}},
      {{221, 222, 223}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), c(0), none, none, none, none, c(0)}},
      {{225}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), none, none, none, none, c(0)}},
      {{243}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), f(res::input_materials::parameter_6), f(res::input_materials::parameter_7), f(res::input_materials::parameter_3), f(res::input_materials::parameter_1)}},
      {{244}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), f(res::input_materials::parameter_5), none, f(res::input_materials::parameter_2), f(res::input_materials::parameter_3), f(res::input_materials::parameter_1)}},
      {{245}, {f(res::input_materials::total_unit_weight), f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::constant_volume_interface_angle), c(0.5), f(res::input_materials::parameter_5), f(res::input_materials::parameter_2), f(res::input_materials::parameter_3), f(res::input_materials::parameter_1)}},
      {{247}, {f(res::input_materials::total_unit_weight), none, f(res::input_materials::interface_angle_friction_failure), f(res::input_materials::parameter_1), f(res::input_materials::parameter_2), f(res::input_materials::parameter_3), none, none}},
  };
  return rows;
}

// Whether a model's layout fills a field from one of the material's slots (shown or hidden).
bool layout_fills(std::int32_t model_number, int field) {
  const MaterialLayout* layout = material_layout(model_number);
  if (layout == nullptr || layout->no_parameters) return false;
  if (unit_weight_row(*layout).field == field) return true;
  return std::any_of(layout->rows.begin(), layout->rows.end(), [field](const LayoutRow& row) { return row.field == field; });
}

const ApplyRow* apply_row(std::int32_t model_number) {
  for (const ApplyRow& row : apply_table())
    if (std::find(row.models.begin(), row.models.end(), model_number) != row.models.end()) return &row;
  return nullptr;
}

const model::MaterialSet& current_set(const model::ProjectModel& project) {
  return model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}
model::MaterialSet& current_set(model::ProjectModel& project) {
  return model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

int set_count(const model::MaterialSet& set) { return std::clamp<int>(set.NUMMATERIALS, 0, model::kMaxMaterials); }

void put_button_states(int count) {
  dialogs::WDialogFieldState(res::input_materials::material_sets_new_button, count < model::kMaxMaterials ? 1 : 0);
  dialogs::WDialogFieldState(res::input_materials::material_sets_delete_button, count >= 2 ? 1 : 0);
  dialogs::WDialogFieldState(res::input_materials::material_sets_test_button, 3);
}

void put_swatch(const model::MaterialSet& set, int material) {
  if (material < 1 || material > set_count(set)) return;
  dialogs::WDialogColour(res::input_materials::material_sets_picture, std::nullopt, set.MATERIALCOLOUR[material]);
}

// A text cut to at most `limit` bytes without splitting a character of several bytes.
std::string_view cut_between_characters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) --cut;
  return text.substr(0, cut);
}

std::string integer_text(int value) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() ? std::string(digits.data(), end) : std::string();
}

}  // namespace

int material_set_number(std::int32_t pile_type) { return pile_type == 1 ? model::kDrivenSet : model::kBoredSet; }

std::string material_list_line(int number, std::string_view name) {
  std::string line = integer_text(number);
  line += number <= 9 ? "     " : "   ";
  line += name;
  if (line.size() > kListLineLength) line.resize(kListLineLength);
  return line;
}

void fill_material_list(const model::ProjectModel& project, int selected) {
  const model::MaterialSet& set = current_set(project);
  const int count = set_count(set);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) lines.push_back(material_list_line(i, set.MATERIALNAME[i].view()));
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  dialogs::WDialogSelect(kMaterialSetsDialog);
  dialogs::WDialogPutMenu(res::input_materials::material_sets_list, views, count, count == 0 ? 0 : std::clamp(selected, 1, count));
  put_swatch(set, selected);
  put_button_states(count);
}

int selected_material(const model::ProjectModel& project) {
  if (dialogs::dialog_window_by_id(kMaterialSetsDialog) == platform::Handle::none) return 0;
  dialogs::WDialogSelect(kMaterialSetsDialog);
  int n = 0;
  dialogs::WDialogGetMenu(res::input_materials::material_sets_list, n);
  return n >= 1 && n <= set_count(current_set(project)) ? n : 0;
}

void LOADLAYERINPUTDIALOG(model::ProjectModel& project) {
  dialogs::WDialogLoad(kMaterialSetsDialog);
  dialogs::WDialogSelect(kMaterialSetsDialog);
  dialogs::WDialogTitle(std::nullopt, kIcon);
  dialogs::WDialogTitle(project.ANALYSISOPTIONS.SELECTEDPILETYPE == 1 ? "Material Sets - Driven Piles"
                                                                      : "Material Sets - Bored Piles");
  const model::MaterialSet& set = current_set(project);
  MATERIALLISTCOUNT() = set_count(set);
  fill_material_list(project, 1);
  dialogs::WDialogTooltip(res::input_materials::material_sets_new_button, "Add new soil material");
  dialogs::WDialogTooltip(res::input_materials::material_sets_delete_button, "Delete the selected soil material");
  dialogs::WDialogTooltip(res::input_materials::material_sets_edit_button, "Edit the selected soil material");
  dialogs::WDialogTooltip(res::input_materials::material_sets_color_button, "Edit the color of the selected soil material");
}

void ADDPYMAT(model::ProjectModel& project) {
  model::MaterialSet& set = current_set(project);
  if (set_count(set) >= model::kMaxMaterials) return;
  const int n = set_count(set) + 1;
  set.NUMMATERIALS = n;
  MATERIALLISTCOUNT() = n;
  std::string name = "New Material ";
  if (n < 10) name += ' ';
  name += integer_text(n);
  set.MATERIALNAME[n].assign(name);
  set.MATERIALCOLOUR[n] = kPresetColours[static_cast<std::size_t>((n - 1) % 10)];
  set.MATERIALSOILTYPE[n] = 1;
  set.MODELNUMBER[n] = 100;
  for (int k = 1; k <= model::kMaterialParams; ++k) set.MATERIALPARAMS[n][k] = 0.0;
  // The working copy of the material the older records hold.
  project.SOILLAYERPROPS.OLDNAME[n] = set.MATERIALNAME[n];
  project.SOILLAYERPROPS.OLDCOLOUR[n] = set.MATERIALCOLOUR[n];
  project.SOILLAYERPROPS.OLDSOILTYPE[n] = 1;
  for (int k = 1; k <= model::kMaterialParams; ++k) project.SOILLAYERPROPS.OLDPARAMS[n][k] = 0.0;
  fill_material_list(project, n);
}

void DELETEPYMAT(model::ProjectModel& project) {
  model::MaterialSet& set = current_set(project);
  const int c = set_count(set);
  const int n = selected_material(project);
  if (c < 2 || n == 0) return;
  for (int i = n; i < c; ++i) {
    set.MATERIALNAME[i] = set.MATERIALNAME[i + 1];
    set.MATERIALCOLOUR[i] = set.MATERIALCOLOUR[i + 1];
    set.MODELNUMBER[i] = set.MODELNUMBER[i + 1];
    set.MATERIALSOILTYPE[i] = set.MATERIALSOILTYPE[i + 1];
    set.MATERIALPARAMS[i] = set.MATERIALPARAMS[i + 1];
    // The working copies of the materials move with them.
    model::SoilLayerProps& work = project.SOILLAYERPROPS;
    work.OLDNAME[i] = work.OLDNAME[i + 1];
    work.OLDCOLOUR[i] = work.OLDCOLOUR[i + 1];
    work.OLDMETHODCODE[i] = work.OLDMETHODCODE[i + 1];
    work.OLDPARAMS[i] = work.OLDPARAMS[i + 1];
  }
  set.NUMMATERIALS = c - 1;
  MATERIALLISTCOUNT() = c - 1;
  const int selected = std::min(n, c - 1);
  fill_material_list(project, selected);
  // Layers follow their materials: those of the deleted one take its neighbour, those of the
  // materials after it move down with them.
  // Departure: the layers of the materials after the deleted one are renumbered too, where
  // only those of the deleted material would change, so that each keeps its material in this
  // set. The cost falls on the other pile type's set: one material number per layer serves
  // both sets, so a layer on a later material now names, in the other set, the material before
  // its own, and nothing tells the user. No numbering keeps both sets right.
  model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  const int layer_count = std::clamp<int>(layers.NUMLAYERS, 0, model::kMaxLayers);
  for (int i = 1; i <= layer_count; ++i) {
    std::int32_t& material = layers.LAYERMATERIAL[i];
    if (material == n) {
      material = n >= 3 ? n - 1 : 1;
    } else if (material > n) {
      --material;
    }
  }
}

void choose_material_colour(model::ProjectModel& project) {
  const int n = selected_material(project);
  if (n == 0) return;
  std::int32_t& colour = current_set(project).MATERIALCOLOUR[n];
  const std::int32_t kept = colour;
  int chosen = colour;
  windows::WSelectColour(chosen, "Soil Layer Color");
  if (windows::WDialogInfo(4) == 1) {
    colour = chosen;
    dialogs::WDialogSelect(kMaterialSetsDialog);
    dialogs::WDialogColour(res::input_materials::material_sets_picture, std::nullopt, colour);
  } else {
    colour = kept;
  }
}

void show_material_colour(const model::ProjectModel& project) {
  const int n = selected_material(project);
  if (n == 0) return;
  dialogs::WDialogSelect(kMaterialSetsDialog);
  put_swatch(current_set(project), n);
}

// Departure: the name is made unique only when the dialog is stored after a change: the same
// dialog ended without an edit keeps a name another material shares (a file can hold two
// alike), which would otherwise be renamed by a mere look, and after a run ask to unlock at
// every end.
std::string unique_material_name(const model::MaterialSet& set, int material, std::string_view name) {
  const std::string_view wanted = services::trimmed(name);
  const int count = set_count(set);
  for (int i = 1; i <= count; ++i) {
    if (i == material) continue;
    if (set.MATERIALNAME[i].trimmed() != wanted) continue;
    std::string copied(services::trimmed(set.MATERIALNAME[i].view()));
    copied += " Copy";
    return std::string(cut_between_characters(copied, model::kNameLength));
  }
  return std::string(name);
}

void store_shown_model(model::MaterialSet& set, int material, std::int32_t soil_type, std::int32_t model_number) {
  const bool type_moved = dialogs::MovedChoice(res::input_materials::material_type_menu).has_value();
  if (!dialogs::MovedChoice(res::input_materials::method_name_menu) && !type_moved) return;
  set.MATERIALSOILTYPE[material] = soil_type;
  set.MODELNUMBER[material] = model_number;
}

void APPLYPYMAT(model::ProjectModel& project) {
  MATERIALCHECKSTATUS() = 0;
  const int n = selected_material(project);
  if (n == 0 || dialogs::dialog_window_by_id(res::input_materials::soil_material_dialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(res::input_materials::soil_material_dialog);
  int family = 0;
  int soil_type = 0;
  dialogs::WDialogGetMenu(res::input_materials::method_name_menu, family);
  dialogs::WDialogGetMenu(res::input_materials::material_type_menu, soil_type);
  services::FixedText<model::kNameLength> name = services::FixedText<model::kNameLength>::blank();
  dialogs::WDialogGetString(res::input_materials::material_name, name.ref());
  model::MaterialSet& set = current_set(project);
  // As OK: a changed dialog stores its slots, presets and a unique name; an Apply without an
  // edit stores nothing (the rule of every input dialog's end).
  set.MATERIALNAME[n].assign(unique_material_name(set, n, name.view()));
  std::int32_t model_number = 0;
  model::GETMODELNUMFROMMENUNUM(family, model_number, soil_type, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  store_shown_model(set, n, soil_type, model_number);
  project.SOILLAYERPROPS.OLDSOILTYPE[n] = soil_type;
  std::array<double, model::kMaterialParams> slots{};
  if (const ApplyRow* row = apply_row(model_number)) {
    for (std::size_t k = 0; k < slots.size(); ++k) {
      const ApplySlot& slot = row->slots[k];
      if (slot.field == 0) {
        slots[k] = slot.constant;
      } else if (!layout_fills(model_number, slot.field) ||
                 hides_slot_row(model_number, slot.field, project.CPTSTORE.SELECTEDCPT > 0)) {
        // Departure: a field the model's layout never fills holds what an earlier material
        // left there, and one it hides cannot be seen or corrected; its slot keeps the
        // material's own value instead.
        slots[k] = set.MATERIALPARAMS[n][static_cast<int>(k) + 1];
      } else {
        dialogs::WDialogGetDouble(slot.field, slots[k]);
      }
    }
  }
  for (int k = 1; k <= model::kMaterialParams; ++k) {
    set.MATERIALPARAMS[n][k] = slots[static_cast<std::size_t>(k - 1)];
    project.SOILLAYERPROPS.OLDPARAMS[n][k] = slots[static_cast<std::size_t>(k - 1)];
  }
  // Cancel after a refused check later in this edit goes back to what Apply stored, and so do the
  // menus brought back to the lines Apply stored from.
  back_up_material(set, material_set_number(project.ANALYSISOPTIONS.SELECTEDPILETYPE), n, soil_type, family);
  fill_material_list(project, n);
}

}  // namespace input

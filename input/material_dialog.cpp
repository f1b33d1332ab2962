#include "input/material_dialog.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <system_error>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/kept_fields.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/shown_choices.h"
#include "dialogs/text_fields.h"
#include "input/material_layouts.h"
#include "input/material_sets.h"
#include "input/material_state.h"
#include "input/view_state.h"
#include "model/material_codes.h"
#include "model/material_models.h"
#include "platform/window_system.h"
#include "resources/names/input_materials.h"
#include "services/fixed_text.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

constexpr int kBlue = 16711680;
constexpr int kDefaultColour = -1;

// A value field with its label, "..." button (0 none) and the format it shows with when its
// layout names none.
struct ValueField {
  int field, label, more;
  std::string_view format;
};
constexpr std::array<ValueField, 10> kValueFields{{
    {res::input_materials::total_unit_weight, res::input_materials::total_unit_weight_label, 0, "(F5.1)"},
    {res::input_materials::interface_angle_friction_failure, res::input_materials::interface_angle_friction_failure_label, 0, "(F13.5)"},
    {res::input_materials::parameter_1, res::input_materials::parameter_1_label, res::input_materials::parameter_1_more, "(F13.5)"},
    {res::input_materials::parameter_2, res::input_materials::parameter_2_label, res::input_materials::parameter_2_more, "(F12.3)"},
    {res::input_materials::parameter_3, res::input_materials::parameter_3_label, res::input_materials::parameter_3_more, "(F12.3)"},
    {res::input_materials::parameter_4, res::input_materials::parameter_4_label, 0, "(F12.3)"},
    {res::input_materials::constant_volume_interface_angle, res::input_materials::constant_volume_interface_angle_label, res::input_materials::constant_volume_interface_angle_more, "(F12.2)"},
    {res::input_materials::parameter_5, res::input_materials::parameter_5_label, res::input_materials::parameter_5_more, "(F10.3)"},
    {res::input_materials::parameter_6, res::input_materials::parameter_6_label, res::input_materials::parameter_6_more, "(F9.2)"},
    {res::input_materials::parameter_7, res::input_materials::parameter_7_label, 0, "(F9.3)"},
}};
constexpr std::array<int, 4> kAdvancedFields{
    res::input_materials::constant_volume_interface_angle, res::input_materials::parameter_5,
    res::input_materials::parameter_6, res::input_materials::parameter_7};
constexpr std::array<int, 4> kAlwaysHidden{
    res::input_materials::open_user_p_y_button, res::input_materials::default_properties_button,
    res::input_materials::parameter_4, res::input_materials::parameter_4_label};

const ValueField* value_field(int field) {
  for (const ValueField& f : kValueFields)
    if (f.field == field) return &f;
  return nullptr;
}


bool dialog_shown(int dialog) {
  const platform::Handle h = dialogs::dialog_window_by_id(dialog);
  return h != platform::Handle::none && platform::is_shown(h);
}

model::MaterialSet& current_set(model::ProjectModel& project) {
  return model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

std::string integer_text(int value) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() ? std::string(digits.data(), end) : std::string();
}

void put_soil_type_menu(std::int32_t soil_type) {
  dialogs::PutChoiceMenu(res::input_materials::material_type_menu, model::kSoilTypeTexts, soil_type);
}

void put_model_menu(std::int32_t soil_type, std::int32_t pile_type, int index) {
  dialogs::PutChoiceMenu(res::input_materials::method_name_menu, model::method_list(soil_type, pile_type), index);
}

// Every value field hidden and cleared to 0. A field the layout leaves out is never read, but
// the dialog's read-back tells an edit from a look: left as it was, it would hold what another
// model or material showed there, and a material shown again after a menu moved away and back
// would read back as edited.
void hide_all_parameters() {
  for (const ValueField& f : kValueFields) {
    dialogs::put_double_any_value(f.field, 0.0, f.format);
    dialogs::WDialogFieldState(f.field, 3);
    dialogs::WDialogFieldState(f.label, 3);
    if (f.more != 0) dialogs::WDialogFieldState(f.more, 3);
  }
}

// Puts a row's value into its field, in the row's format or else the field's. Departure: the
// material's own value is put even outside the field's range (a file may hold a negative rate,
// say), where a checked put would refuse it and leave the field showing, and reading back, what
// an earlier material left there. The range still refuses what the user types, and OK still
// checks the value by the model's own rules.
void put_value(const LayoutRow& row, const ValueField& f, const std::array<double, model::kMaterialParams>& slots) {
  dialogs::put_double_any_value(row.field, shown_value(row, slots), row.format.empty() ? f.format : row.format);
}

// Puts a row shown by a layout: its label with units, its value, its state.
void put_row(const LayoutRow& row, const std::array<double, model::kMaterialParams>& slots, std::int32_t unit_flag) {
  const ValueField* f = value_field(row.field);
  if (f == nullptr) return;
  dialogs::WDialogPutString(f->label, label_text(row, unit_flag));
  put_value(row, *f, slots);
  dialogs::WDialogFieldState(f->label, 1);
  dialogs::WDialogFieldState(row.field, row.shows == Shows::preset ? 2 : 1);
}

bool row_hidden(const LayoutRow& row, bool cpt_selected) {
  return row.hidden || (cpt_selected && row.with_cpt != WithCpt::same);
}

// The typical-value buttons, by the table each may open.
constexpr std::array<std::pair<int, model::TypicalButton>, 3> kTableButtons{{
    {res::input_materials::constant_volume_interface_angle_more, model::TypicalButton::first},
    {res::input_materials::parameter_5_more, model::TypicalButton::second},
    {res::input_materials::parameter_2_more, model::TypicalButton::third},
}};

// Departure: a typical-value button shows exactly where it opens a table of the model, where
// the layouts showed some that opened nothing (the API and USACE sands', the cone methods',
// the SPT method's) and hid some that opened one (the general weathered rock's, the Pells
// rock's third). The other "..." buttons are the layout's.
bool button_wanted(const MaterialLayout& layout, std::int32_t model_number, int button) {
  for (const auto& [table_button, which] : kTableButtons)
    if (table_button == button) return model::typical_table(model_number, which) != model::TypicalTable::none;
  return std::find(layout.dots_buttons.begin(), layout.dots_buttons.end(), button) != layout.dots_buttons.end();
}

void lay_out(const MaterialLayout& layout, std::int32_t model_number,
             const std::array<double, model::kMaterialParams>& slots, std::int32_t unit_flag, bool cpt_selected) {
  hide_all_parameters();
  for (const int field : kAlwaysHidden) dialogs::WDialogFieldState(field, 3);
  if (layout.no_parameters) {
    for (const int group : {res::input_materials::general_properties_group, res::input_materials::basic_properties_group, res::input_materials::advanced_properties_group}) dialogs::WDialogFieldState(group, 3);
    return;
  }
  dialogs::WDialogFieldState(res::input_materials::general_properties_group, 1);
  dialogs::WDialogFieldState(res::input_materials::basic_properties_group, layout.follows_cpt && cpt_selected ? 3 : 1);
  put_row(unit_weight_row(layout), slots, unit_flag);
  bool advanced = false;
  for (const LayoutRow& row : layout.rows) {
    if (row_hidden(row, cpt_selected)) {
      // Departure: every field the layout hides still takes its row's slot, whether a CPT
      // record hides it (the cone resistance and its rate, the CPT methods' coefficients) or
      // the model never shows it (a rock's third parameter). OK, Apply, the close box and
      // Escape read these fields back; left as they were, they would store the dialog's
      // template values or what an earlier material left there, unseen and unasked.
      if (const ValueField* f = value_field(row.field); f != nullptr) put_value(row, *f, slots);
      continue;
    }
    put_row(row, slots, unit_flag);
    advanced = advanced || std::find(kAdvancedFields.begin(), kAdvancedFields.end(), row.field) != kAdvancedFields.end();
  }
  // A "..." button goes with its field: one beside a field the layout hides stays hidden.
  for (const LayoutRow& row : layout.rows) {
    const ValueField* f = value_field(row.field);
    if (f != nullptr && f->more != 0 && !row_hidden(row, cpt_selected) && button_wanted(layout, model_number, f->more))
      dialogs::WDialogFieldState(f->more, 1);
  }
  if (advanced && !layout.group_hidden && !layout.group_title.empty()) {
    dialogs::WDialogFieldState(res::input_materials::advanced_properties_group, 1);
    const std::string_view title =
        cpt_selected && !layout.cpt_group_title.empty() ? layout.cpt_group_title : layout.group_title;
    dialogs::WDialogPutString(res::input_materials::advanced_properties_group, title);
  } else {
    dialogs::WDialogFieldState(res::input_materials::advanced_properties_group, 3);
  }
}

std::array<double, model::kMaterialParams> slots_of(const model::MaterialSet& set, int material) {
  std::array<double, model::kMaterialParams> slots{};
  for (int k = 1; k <= model::kMaterialParams; ++k) slots[static_cast<std::size_t>(k - 1)] = set.MATERIALPARAMS[material][k];
  return slots;
}

// The material of the list of dialog 208 with the set's number; material 0 when there is none.
struct Chosen {
  int set = 0;
  int material = 0;
};
Chosen chosen(const model::ProjectModel& project) {
  return {material_set_number(project.ANALYSISOPTIONS.SELECTEDPILETYPE), selected_material(project)};
}

int menu_item(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

// A material's soil type, model and slots as a menu change stores them.
struct MenuRecord {
  std::int32_t soil_type = 0;
  std::int32_t model_number = 0;
  std::array<double, model::kMaterialParams> slots{};
};

// A menu change's record, shown again with the label of the menu that changed in blue (0: none).
// A new model takes zero slots. Departure: the documented change stores the chosen model with
// zero slots at each click; here the menus brought back to the lines the fill showed (at Edit,
// or at the last Apply) give back the material that fill showed, its soil type, model and slots
// as backed up then, a model the lists do not know (shown as its soil type's first) included. A
// look at another model, or a slip of the mouse on a menu, would otherwise leave a material of
// zeros that every end refuses, and after a run ask to delete the results to store them.
void store_model(model::ProjectModel& project, int material, const MenuRecord& record, const Redisplay& display,
                 int changed_label) {
  dialogs::WDialogSelect(kMaterialDialog);
  services::FixedText<model::kNameLength> typed = services::FixedText<model::kNameLength>::blank();
  dialogs::WDialogGetString(res::input_materials::material_name, typed.ref());
  model::MaterialSet& set = current_set(project);
  set.MATERIALSOILTYPE[material] = record.soil_type;
  set.MODELNUMBER[material] = record.model_number;
  for (int k = 1; k <= model::kMaterialParams; ++k)
    set.MATERIALPARAMS[material][k] = record.slots[static_cast<std::size_t>(k - 1)];
  if (display) display(material);
  dialogs::WDialogSelect(kMaterialDialog);
  // Departure: the name typed so far stays in its field, where the display has put the stored
  // name back; a menu change stores no name, so the typed one is neither lost nor kept before
  // OK or Apply, which store it with their checks.
  dialogs::WDialogPutString(res::input_materials::material_name, typed.view());
  for (const int label : {res::input_materials::material_type_label, res::input_materials::method_name_label})
    dialogs::WDialogColour(label, label == changed_label ? kBlue : kDefaultColour, kDefaultColour);
}

MenuRecord new_model(std::int32_t soil_type, std::int32_t model_number) { return {soil_type, model_number, {}}; }

// The backup of the material shown when the menus are at the lines its fill showed (the soil
// type's alone when `model_line` is 0: a soil type chosen again fills the model menu anew);
// nullptr otherwise, or when the dialog shows another material.
MaterialEditBackup* shown_backup(const model::ProjectModel& project, int material) {
  const int set = material_set_number(project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const ViewState& shown = view_state();
  if (shown.shown_material_set != set || shown.shown_material != material) return nullptr;
  return MATERIALEDITBACKUP(set, material);
}

const MaterialEditBackup* backup_at_lines(const model::ProjectModel& project, int material,
                                          std::int32_t soil_type_line, std::int32_t model_line) {
  const MaterialEditBackup* backup = shown_backup(project, material);
  if (backup == nullptr || backup->SOILTYPELINE != soil_type_line) return nullptr;
  return model_line == 0 || backup->MODELLINE == model_line ? backup : nullptr;
}

// Whether the material holds what its backup holds, bit for bit.
bool holds_backup(const model::MaterialSet& set, int material, const MaterialEditBackup& backup) {
  if (set.MATERIALSOILTYPE[material] != backup.SOILTYPE || set.MODELNUMBER[material] != backup.MODEL) return false;
  for (int k = 1; k <= model::kMaterialParams; ++k)
    if (std::bit_cast<std::uint64_t>(set.MATERIALPARAMS[material][k]) !=
        std::bit_cast<std::uint64_t>(backup.PARAMETERS[static_cast<std::size_t>(k - 1)]))
      return false;
  return true;
}

MenuRecord given_back(const MaterialEditBackup& backup) { return {backup.SOILTYPE, backup.MODEL, backup.PARAMETERS}; }

// Departure: the described menu change zeroes the material's values, and so would a look at
// another line and back; here, as every other choice does (choice_memory.h), the value fields
// as they stood when a menu left the backup's lines (a value typed or picked from a table
// included) are kept, and the way back shows them again over the material given back, so that
// an end after the look stores what was typed. The backup itself still serves the refused
// value's Cancel.
void keep_fields_leaving(model::ProjectModel& project, int material) {
  MaterialEditBackup* backup = shown_backup(project, material);
  if (backup == nullptr || !holds_backup(current_set(project), material, *backup)) return;
  dialogs::WDialogSelect(kMaterialDialog);
  backup->FIELDSWHENLEFT.clear();
  for (const ValueField& f : kValueFields) backup->FIELDSWHENLEFT.push_back(dialogs::keep_field(f.field));
}

// The material given back at the backup's lines, its fields as they stood when the menus left.
void give_back_material(model::ProjectModel& project, int material, const MaterialEditBackup& backup, const Redisplay& display) {
  std::vector<dialogs::KeptField> fields = backup.FIELDSWHENLEFT;
  if (!holds_backup(current_set(project), material, backup)) store_model(project, material, given_back(backup), display, 0);
  if (MaterialEditBackup* kept = shown_backup(project, material)) kept->FIELDSWHENLEFT.clear();
  dialogs::WDialogSelect(kMaterialDialog);
  for (const dialogs::KeptField& field : fields) dialogs::put_back_field(field);
}

// The soil type the dialog shows for a stored one: the null material outside the known four.
std::int32_t shown_soil_type(std::int32_t stored) { return stored >= 1 && stored <= 4 ? stored : 1; }

}  // namespace

void refill_material_as_stored(model::ProjectModel& project, int material) {
  view_state().shown_material = 0;  // no material shown: the display takes a backup
  DISPLAYLAYERPYINPUT(project, material);
}

void DISPLAYLAYERPYINPUT(model::ProjectModel& project, int material) {
  model::MaterialSet& set = current_set(project);
  const int count = std::clamp<int>(set.NUMMATERIALS, 0, model::kMaxMaterials);
  if (material < 1 || material > count) return;
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  const int set_number = material_set_number(pile_type);
  // Opening a material for editing keeps what it was, for Cancel after a refused value and for
  // the menus brought back to the lines it is shown on. The material shown last: a display of
  // another one takes its backup.
  ViewState& last = view_state();
  const bool backs_up =
      !dialog_shown(kMaterialDialog) || last.shown_material_set != set_number || last.shown_material != material;
  last.shown_material_set = set_number;
  last.shown_material = material;

  std::string title = pile_type == 1 ? "Driven Pile Material Input  - Material No " : "Bored Pile Material Input  - Material No ";
  title += integer_text(material);
  dialogs::WDialogLoad(kMaterialDialog);
  dialogs::WDialogSelect(kMaterialDialog);
  dialogs::WDialogTitle(title);

  // A soil type or model the lists do not know is shown as the first model of the soil type,
  // the null material outside them; the material itself is changed only by OK or Apply.
  const std::int32_t soil_type = shown_soil_type(set.MATERIALSOILTYPE[material]);
  project.SOILLAYERPROPS.OLDNAME[material] = set.MATERIALNAME[material];
  project.SOILLAYERPROPS.OLDSOILTYPE[material] = soil_type;
  put_soil_type_menu(soil_type);
  std::int32_t index = 1;
  if (soil_type != 1) model::GETMENUNUMFROMMODELNUM(set.MODELNUMBER[material], index, soil_type, pile_type);
  std::int32_t shown_model = model::kNullMaterial;
  model::GETMODELNUMFROMMENUNUM(index, shown_model, soil_type, pile_type);
  if (backs_up) back_up_material(set, set_number, material, soil_type, index);
  put_model_menu(soil_type, pile_type, index);
  dialogs::WDialogPutString(res::input_materials::material_name, set.MATERIALNAME[material].view());
  dialogs::WDialogColour(res::input_materials::material_type_label, kDefaultColour, kDefaultColour);
  dialogs::WDialogColour(res::input_materials::method_name_label, kDefaultColour, kDefaultColour);

  // The layout is the one of the model the menus show, which OK reads back.
  const MaterialLayout* layout = material_layout(shown_model);
  if (layout == nullptr) return;
  lay_out(*layout, shown_model, slots_of(set, material), project.ANALYSISOPTIONS.UNITFLAG, project.CPTSTORE.SELECTEDCPT > 0);
}

void material_model_change(model::ProjectModel& project, const Redisplay& display) {
  const Chosen m = chosen(project);
  if (m.material == 0 || dialogs::dialog_window_by_id(kMaterialDialog) == platform::Handle::none) return;
  model::MaterialSet& set = current_set(project);
  dialogs::WDialogSelect(kMaterialDialog);
  const std::int32_t soil_type = menu_item(res::input_materials::material_type_menu);
  const std::int32_t line = menu_item(res::input_materials::method_name_menu);
  // The lines the fill showed: the material as it showed it, given back after a change took it
  // away; held still (a menu's focus come, one choice reported twice), nothing changes.
  if (const MaterialEditBackup* backup = backup_at_lines(project, m.material, soil_type, line)) {
    give_back_material(project, m.material, *backup, display);
    return;
  }
  std::int32_t model_number = set.MODELNUMBER[m.material];
  model::GETMODELNUMFROMMENUNUM(line, model_number, soil_type, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  // The entry of the stored model changes nothing.
  if (model_number == set.MODELNUMBER[m.material]) return;
  // Departure: no backup is taken here; the one taken when Edit opened the material (or the
  // last Apply) stays for the whole edit. A backup at each change would hold what the previous
  // change stored, a model with no values, and Cancel after a second change would give that back.
  services::FixedText<model::kNameLength> name = services::FixedText<model::kNameLength>::blank();
  dialogs::WDialogGetString(res::input_materials::material_name, name.ref());
  project.SOILLAYERPROPS.OLDNAME[m.material] = name;
  project.SOILLAYERPROPS.OLDMETHODCODE[m.material] = set.MODELNUMBER[m.material];
  keep_fields_leaving(project, m.material);
  store_model(project, m.material, new_model(soil_type, model_number), display, res::input_materials::method_name_label);
}

void material_soil_type_change(model::ProjectModel& project, const Redisplay& display) {
  const Chosen m = chosen(project);
  if (m.material == 0 || dialogs::dialog_window_by_id(kMaterialDialog) == platform::Handle::none) return;
  model::MaterialSet& set = current_set(project);
  dialogs::WDialogSelect(kMaterialDialog);
  const std::int32_t soil_type = menu_item(res::input_materials::material_type_menu);
  // The stored soil type again changes nothing: one choice can arrive more than once. As with a
  // model change, the backup for Cancel stays the one taken when Edit opened the material.
  if (soil_type == shown_soil_type(set.MATERIALSOILTYPE[m.material])) return;
  project.SOILLAYERPROPS.OLDSOILTYPE[m.material] = soil_type;
  // The soil type the fill showed: the material as it showed it.
  if (const MaterialEditBackup* backup = backup_at_lines(project, m.material, soil_type, 0)) {
    give_back_material(project, m.material, *backup, display);
    return;
  }
  // The first model of the new list; the null material when the list has none.
  std::int32_t model_number = model::kNullMaterial;
  model::GETMODELNUMFROMMENUNUM(1, model_number, soil_type, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  keep_fields_leaving(project, m.material);
  store_model(project, m.material, new_model(soil_type, model_number), display, res::input_materials::material_type_label);
}

std::int32_t SAVEPYMAT(model::ProjectModel& project) {
  MATERIALCHECKSTATUS() = 0;
  const Chosen m = chosen(project);
  if (m.material == 0 || dialogs::dialog_window_by_id(kMaterialDialog) == platform::Handle::none) return 0;
  dialogs::WDialogSelect(kMaterialDialog);
  const std::int32_t soil_type = menu_item(res::input_materials::material_type_menu);
  const std::int32_t index = menu_item(res::input_materials::method_name_menu);
  services::FixedText<model::kNameLength> name = services::FixedText<model::kNameLength>::blank();
  dialogs::WDialogGetString(res::input_materials::material_name, name.ref());
  const std::int32_t pile_type = project.ANALYSISOPTIONS.SELECTEDPILETYPE;
  std::int32_t model_number = model::kNullMaterial;
  model::GETMODELNUMFROMMENUNUM(index, model_number, soil_type, pile_type);

  // Departure: the documented end stores the name, the model and the slots and then refuses a
  // value; here every value is checked before anything is stored, so a refused one leaves the
  // material as it was: the project never holds a value its check refused, and after a run a
  // refused end neither asks to delete the results nor stores half an edit. The box's OK goes
  // back to the field to mend it, its Cancel to the material as it was. A row the layout hides
  // keeps the material's own slot.
  std::array<double, model::kMaterialParams> own{};
  for (int k = 1; k <= model::kMaterialParams; ++k)
    own[static_cast<std::size_t>(k - 1)] = current_set(project).MATERIALPARAMS[m.material][k];
  const MaterialCheck check =
      check_material(model_number, project.CPTSTORE.SELECTEDCPT > 0, [](int field) {
        double value = 0.0;
        dialogs::WDialogGetDouble(field, value);
        return value;
      }, &own);
  if (check.status != 0) {
    SAVEPYMATMESSAGE(project, m.material, check.field, check.status, check.message);
    return MATERIALCHECKSTATUS();
  }
  model::MaterialSet& set = current_set(project);
  // A changed dialog stores what it shows as the material's model has it: the slots its layout
  // does not read 0, the fixed and preset slots their values, a name given to another material
  // made unique. The same dialog ended without an edit stores none of it (the rule of every
  // input dialog's end): its fill may show a preset or a made-up name the material does not hold.
  set.MATERIALNAME[m.material].assign(unique_material_name(set, m.material, name.view()));
  store_shown_model(set, m.material, soil_type, model_number);
  project.SOILLAYERPROPS.OLDSOILTYPE[m.material] = soil_type;
  for (int k = 1; k <= model::kMaterialParams; ++k) {
    set.MATERIALPARAMS[m.material][k] = check.slots[static_cast<std::size_t>(k - 1)];
    project.SOILLAYERPROPS.OLDPARAMS[m.material][k] = check.slots[static_cast<std::size_t>(k - 1)];
  }
  fill_material_list(project, m.material);
  return 0;
}

void SAVEPYMATMESSAGE(model::ProjectModel& project, int material, int field, std::int32_t status,
                      std::string_view message) {
  const std::size_t first = std::min(message.find_first_not_of(' '), message.size());
  std::string text(services::trimmed(message.substr(first)));
  text += '\r';
  text += "Press OK to continue or Press Cancel to exit";
  windows::WMessageBox(1, 4, 1, text, "Warning");
  MATERIALCHECKSTATUS() = status;
  const int answer = windows::WDialogInfo(4);
  if (answer == 1) {
    dialogs::WDialogSelect(kMaterialDialog);
    dialogs::WDialogSetField(field);
  } else if (answer == 0) {
    dialogs::WDialogSelect(kMaterialDialog);
    dialogs::WDialogHide();
    model::MaterialSet& set = current_set(project);
    const MaterialEditBackup* backup =
        MATERIALEDITBACKUP(material_set_number(project.ANALYSISOPTIONS.SELECTEDPILETYPE), material);
    if (backup == nullptr || material < 1 || material > model::kMaxMaterials) return;
    set.MATERIALSOILTYPE[material] = backup->SOILTYPE;
    set.MODELNUMBER[material] = backup->MODEL;
    for (int k = 1; k <= model::kMaterialParams; ++k)
      set.MATERIALPARAMS[material][k] = backup->PARAMETERS[static_cast<std::size_t>(k - 1)];
  }
}

}  // namespace input

// The Soil Layers and Downdrag Option dialogs.

#include "input/soil_layers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/text_fields.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/choice_cells.h"
#include "input/choice_memory.h"
#include "input/material_state.h"
#include "model/layer_records.h"
#include "model/limits.h"
#include "model/material_codes.h"
#include "model/maker_notice.h"
#include "profile/figures.h"
#include "profile/profile_texts.h"
#include "resources/names/input_layers.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

constexpr int kLayerIcon = 2041;

constexpr int kEnabled = 1;
constexpr int kReadOnly = 2;

constexpr int kColourColumn = 1;
constexpr int kMaterialColumn = 2;
constexpr int kTopColumn = 3;
constexpr int kBottomColumn = 4;
constexpr int kAdvancedColumn = 5;
constexpr int kCurrentRow = 5;

constexpr std::string_view kLevelFormat = "(F12.2)";
constexpr int kGridLines = 247 + 256 * 247 + 65536 * 247;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr double kZeroThickness = 1e-8;
// The longest material name the layer menu shows.
constexpr std::size_t kMenuNameLength = 128;

bool si(const model::ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG == 1; }

int layer_count(const model::ProjectModel& project) {
  return std::clamp<int>(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
}

const model::MaterialSet& current_set(const model::ProjectModel& project) {
  return model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
}

int material_count(const model::ProjectModel& project) {
  return std::clamp<int>(current_set(project).NUMMATERIALS, 0, model::kMaxMaterials);
}

// The material a layer's row shows: its own, the last one for a number beyond the set, the
// first for one below it; 0 only when the set is empty.
int shown_material(const model::ProjectModel& project, int layer) {
  const int count = material_count(project);
  if (count == 0) return 0;
  const std::int32_t stored = project.SOILLAYERTABLE.LAYERMATERIAL[layer];
  if (stored > count) return count;
  return std::max(stored, 1);
}

bool has_zero_thickness(const model::ProjectModel& project) {
  const auto& layers = project.SOILLAYERTABLE;
  for (int i = 1; i <= layer_count(project); ++i)
    if (std::abs(layers.LAYERTHICKNESS[i]) <= kZeroThickness) return true;
  return false;
}

// A cell's number; none for a blank cell, which the grid reads as undefined, or a read the grid
// refuses.
std::optional<double> cell_number(int grid, int column, int row) {
  (void)services::ErrorQuery(1);  // only this read's own status counts below
  double value = 0.0;
  grid::WGridGetCellDouble(grid, column, row, value);
  if (services::ErrorQuery(1) != 0) return std::nullopt;
  return value;
}

// A cell's number. Departure: a blank cell gives the stored value, not the empty-field value: a
// level of -999 would make the level rules flatten every layer below, from an emptied cell the
// grid lets the user leave.
double cell_double(int grid, int column, int row, double stored) {
  return cell_number(grid, column, row).value_or(stored);
}

void button_states(int n) {
  dialogs::WDialogSelect(kSoilLayersDialog);
  const int add = n >= model::kMaxLayers ? kReadOnly : kEnabled;
  dialogs::WDialogFieldState(res::input_layers::soil_layers_add_button, add);
  dialogs::WDialogFieldState(res::input_layers::soil_layers_insert_button, add);
  dialogs::WDialogFieldState(res::input_layers::soil_layers_delete_button, n < 2 ? kReadOnly : kEnabled);
}

void row_colour(const model::ProjectModel& project, int row) {
  const int material = shown_material(project, row);
  if (material == 0) return;
  grid::WGridColourCell(kSoilLayerGrid, kColourColumn, row, std::nullopt, current_set(project).MATERIALCOLOUR[material]);
}

// The material menu of column 2, each row selecting its layer's material; the line each row shows
// is its choice's home.
void put_material_menu(const model::ProjectModel& project) {
  MATERIALLISTCOUNT() = current_set(project).NUMMATERIALS;
  const int count = material_count(project);
  const int n = layer_count(project);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int m = 1; m <= count; ++m)
    names.emplace_back(current_set(project).MATERIALNAME[m].trimmed().substr(0, kMenuNameLength));
  std::vector<int> selections;
  selections.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) selections.push_back(shown_material(project, i));
  grid::WGridPutMenu(kSoilLayerGrid, kMaterialColumn, names, count, selections, n);
  for (int i = 1; i <= n; ++i) {
    grid::ChoiceCellShown(kSoilLayerGrid, kMaterialColumn, i);
    choice_memory(kSoilLayersDialog, kSoilLayerGrid, i).filled(shown_material(project, i));
  }
}

// A level put into its cell. Apply, OK, Add, Insert and Delete show every level in the grid's
// format ("-28.00" where "-28" was typed). Where the grid's current cell moved, an editor may be
// open on the user's text: a cell that already gives its level bit for bit is left as it is
// there, so that a cell typed, applied by the move and then typed back as the fill showed it
// gives the stored level, not the parse of its rounding.
void put_level(int column, int row, double level, LevelsShown shown_as) {
  if (shown_as == LevelsShown::where_changed) {
    const std::optional<double> shown = cell_number(kSoilLayerGrid, column, row);
    if (shown && std::bit_cast<std::uint64_t>(*shown) == std::bit_cast<std::uint64_t>(level)) return;
  }
  grid::WGridPutCellDouble(kSoilLayerGrid, column, row, level, kLevelFormat);
}

// Levels of a row, its thickness and the state of its top.
void show_levels(model::ProjectModel& project, int row, LevelsShown shown_as = LevelsShown::formatted) {
  auto& layers = project.SOILLAYERTABLE;
  put_level(kTopColumn, row, layers.LAYERTOP[row], shown_as);
  put_level(kBottomColumn, row, layers.LAYERBOTTOM[row], shown_as);
  layers.LAYERTHICKNESS[row] = layers.LAYERTOP[row] - layers.LAYERBOTTOM[row];
  grid::WGridStateCell(kSoilLayerGrid, kTopColumn, row, row == 1 ? kEnabled : kReadOnly);
}

void show_row(model::ProjectModel& project, int row) {
  row_colour(project, row);
  show_levels(project, row);
  grid::WGridPutCellString(kSoilLayerGrid, kAdvancedColumn, row, "Edit");
}

void put_additional_fields(const model::ProjectModel& project) {
  dialogs::WDialogPutDouble(res::input_layers::water_table_depth, project.SOILLAYERTABLE.WATERTABLEDEPTH);
  dialogs::WDialogPutDouble(res::input_layers::elevation_ground_surface, project.SOILLAYERTABLE.GROUNDELEVATION);
}

// The layer column, or an empty grey area while a layer has zero thickness (the column cannot
// be drawn to scale then).
void draw_or_clear(const model::ProjectModel& project) {
  if (!has_zero_thickness(project)) {
    profile::DRAWLAYERGEOMETRY(project);
    return;
  }
  dialogs::WDialogSelect(kSoilLayersDialog);
  graphics::IGrSelect(graphics::kTargetField, res::input_layers::soil_layers_picture);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourClear(240 + 256 * 240 + 65536 * 240);
  graphics::IGrAreaErase();
}

// A level as the grid shows it. One equal to the stored level keeps the stored bits: a file may
// hold -0 where the grid reads back 0, the same level to the user, and an OK without an edit
// must leave the project as it was.
double cell_level(int column, int row, double stored) {
  const double shown = cell_double(kSoilLayerGrid, column, row, stored);
  return shown == stored ? stored : shown;
}

// Whether the grid shows row i's bottom other than the table holds it: a level typed in this
// showing and not yet taken.
bool bottom_typed(const model::ProjectModel& project, int row) {
  const double stored = project.SOILLAYERTABLE.LAYERBOTTOM[row];
  return cell_level(kBottomColumn, row, stored) != stored;
}

// The rows (1 to n, counted from 1) whose top the level rules link to the bottom above: those
// under a bottom typed and not yet taken.
std::vector<bool> rows_under_typed_bottoms(const model::ProjectModel& project, int n) {
  std::vector<bool> linked(static_cast<std::size_t>(n) + 1, false);
  for (int i = 2; i <= n; ++i) linked[static_cast<std::size_t>(i)] = bottom_typed(project, i - 1);
  return linked;
}

// The level rules over the levels the grid shows: layer 1's top and every bottom are taken as
// shown, and the top of each row `linked` names follows the bottom of the layer above.
// Departure: the documented rules judge every level shown, and a bottom at or above its top, or
// at or below the next bottom, makes every layer below it zero-thick at one level. Here the rules
// flatten nothing: a level typed in this showing that crosses another is refused before they run
// (refuse_crossed_level), and one the table held before (a zero-thickness layer of its file) is
// kept as it is, for OK's zero-thickness box to report. Judged over stored levels, one zero-thick
// layer made every layer below it zero-thick at a material's choice or a Delete, and one slip
// typed lost every level below it in a dialog that has no Cancel.
// Departure: the documented rules link every top to the bottom above; here a top follows only a
// bottom typed in this showing (or, at Delete, the bottom of the layer above the deleted one), and
// every other top is kept as the table holds it. A file may hold a top apart from the bottom
// above; linked at a look, its layer could become zero-thick and the dialog refuse every end
// until the user retyped a level never touched.
void level_rules(model::ProjectModel& project, const std::vector<bool>& linked) {
  auto& layers = project.SOILLAYERTABLE;
  const int n = layer_count(project);
  if (n >= 1) layers.LAYERTOP[1] = cell_level(kTopColumn, 1, layers.LAYERTOP[1]);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 1 && k < linked.size() && linked[k]) layers.LAYERTOP[i] = layers.LAYERBOTTOM[i - 1];
    layers.LAYERBOTTOM[i] = cell_level(kBottomColumn, i, layers.LAYERBOTTOM[i]);
  }
}

// A level typed in this showing that crosses another: its cell, and the levels it must lie
// below (none for layer 1's top) and above (none for the last layer's bottom).
struct CrossedLevel {
  int column = 0;
  int row = 0;
  std::optional<double> under;
  std::optional<double> over;
};

// The first typed level, from the top, at or below the level it must lie below or at or above
// the one it must lie above: layer 1's top on its bottom, a bottom between the top its row will
// have after the rules (the bottom above when that was typed, else its own) and the next layer's
// bottom.
std::optional<CrossedLevel> crossed_level(const model::ProjectModel& project) {
  const auto& layers = project.SOILLAYERTABLE;
  const int n = layer_count(project);
  if (n < 1) return std::nullopt;
  const auto bottom = [&layers](int i) { return cell_level(kBottomColumn, i, layers.LAYERBOTTOM[i]); };
  const double top = cell_level(kTopColumn, 1, layers.LAYERTOP[1]);
  if (top != layers.LAYERTOP[1] && top <= bottom(1)) return CrossedLevel{kTopColumn, 1, std::nullopt, bottom(1)};
  for (int i = 1; i <= n; ++i) {
    const double b = bottom(i);
    if (b == layers.LAYERBOTTOM[i]) continue;
    const double under = i == 1 ? top : bottom_typed(project, i - 1) ? bottom(i - 1) : layers.LAYERTOP[i];
    const std::optional<double> over = i < n ? std::optional<double>(bottom(i + 1)) : std::nullopt;
    if (b >= under || (over && b <= *over)) return CrossedLevel{kBottomColumn, i, under, over};
  }
  return std::nullopt;
}

std::string crossing_text(const model::ProjectModel& project, const CrossedLevel& crossed) {
  const std::string unit = si(project) ? " m" : " ft";
  const auto level = [&unit](double value) { return profile::number_text(value, kLevelFormat) + unit; };
  const std::string layer = "soil layer " + profile::number_text(std::int32_t{crossed.row}, "(I2)");
  std::string text;
  if (!crossed.under) {
    text = "The top level of " + layer + " must lie above its bottom level, " + level(*crossed.over) + ".";
  } else if (!crossed.over) {
    text = "The bottom level of " + layer + " must lie below its top level, " + level(*crossed.under) + ".";
  } else {
    // Strict bounds: the levels named are refused themselves (a layer of no thickness).
    text = "The bottom level of " + layer + " must lie below " + level(*crossed.under) + " and above " +
           level(*crossed.over) + ".";
  }
  return text + " The level typed is not taken.";
}

// The rules over the rows `linked` names, then Apply's work: water depth and ground level taken,
// every row and both fields shown again.
void apply_levels(model::ProjectModel& project, const std::vector<bool>& linked,
                  LevelsShown shown_as = LevelsShown::formatted) {
  dialogs::WDialogSelect(kSoilLayersDialog);
  level_rules(project, linked);
  auto& layers = project.SOILLAYERTABLE;
  dialogs::WDialogGetDouble(res::input_layers::water_table_depth, layers.WATERTABLEDEPTH);
  if (layer_count(project) >= 1) layers.GROUNDELEVATION = layers.LAYERTOP[1];
  for (int i = 1; i <= layer_count(project); ++i) show_levels(project, i, shown_as);
  put_additional_fields(project);
}

// The table as the grid shows it: materials and levels; after Delete of row `deleted` the rows
// from it on show the layers that stood one row below.
// A row whose menu shows the line the dialog showed it at keeps the material the table holds
// (grid/choice_cells.h): a file may hold a number the menu cannot show (beyond the set, or 0),
// which the run refuses by name.
void read_rows(model::ProjectModel& project, int deleted = 0) {
  auto& layers = project.SOILLAYERTABLE;
  for (int i = 1; i <= layer_count(project); ++i) {
    const int from = deleted != 0 && i >= deleted ? i + 1 : i;
    const std::optional<int> material = grid::MovedChoiceCellMenu(kSoilLayerGrid, kMaterialColumn, i, from);
    layers.LAYERMATERIAL[i] = material ? *material : layers.LAYERMATERIAL[from];
    layers.LAYERTOP[i] = cell_level(kTopColumn, i, layers.LAYERTOP[i]);
    layers.LAYERBOTTOM[i] = cell_level(kBottomColumn, i, layers.LAYERBOTTOM[i]);
    layers.LAYERTHICKNESS[i] = layers.LAYERTOP[i] - layers.LAYERBOTTOM[i];
  }
}

}  // namespace

void LOADLAYERGEOMETRY(model::ProjectModel& project) {
  dialogs::WDialogLoad(kSoilLayersDialog);
  dialogs::WDialogSelect(kSoilLayersDialog);
  dialogs::WDialogTitle(std::nullopt, kLayerIcon);
  auto& layers = project.SOILLAYERTABLE;
  const int n = layer_count(project);
  grid::WGridRows(kSoilLayerGrid, n);
  grid::WGridColourLines(kSoilLayerGrid, kGridLines);
  button_states(n);
  put_material_menu(project);

  const bool metres = si(project);
  grid::WGridLabelColumn(kSoilLayerGrid, kMaterialColumn, "Material Name");
  grid::WGridLabelColumn(kSoilLayerGrid, kTopColumn, metres ? "Top (m)" : "Top (ft)");
  grid::WGridLabelColumn(kSoilLayerGrid, kBottomColumn, metres ? "Bottom (m)" : "Bottom (ft)");
  dialogs::WDialogPutString(res::input_layers::water_table_depth_label, metres ? "Depth of water table below the ground surface (m)"
                                                : "Depth of water table below the ground surface (ft)");
  dialogs::WDialogPutString(res::input_layers::elevation_ground_surface_label,
                            metres ? "Elevation of ground surface (m)" : "Elevation of ground surface (ft)");

  dialogs::WDialogFieldState(res::input_layers::elevation_ground_surface, kReadOnly);
  if (n >= 1) layers.GROUNDELEVATION = layers.LAYERTOP[1];
  put_additional_fields(project);
  for (int i = 1; i <= n; ++i) show_row(project, i);

  if (n >= 1) grid::WGridSetCell(kSoilLayerGrid, kTopColumn, 1);
  draw_or_clear(project);
  dialogs::WDialogTooltip(res::input_layers::soil_layers_add_button, "Add a new soil layer");
  dialogs::WDialogTooltip(res::input_layers::soil_layers_insert_button, "Insert soil layer before the selected layer");
  dialogs::WDialogTooltip(res::input_layers::soil_layers_delete_button, "Delete the selected soil layer");
}

void ADDPYLAYERS(model::ProjectModel& project) {
  auto& layers = project.SOILLAYERTABLE;
  const int before = layer_count(project);
  if (before >= model::kMaxLayers) return;
  const int n = before + 1;
  layers.NUMLAYERS = n;
  // The first layer of an empty table starts at the ground surface with the first material.
  layers.LAYERMATERIAL[n] = n == 1 ? 1 : layers.LAYERMATERIAL[1];
  layers.LAYERTHICKNESS[n] = 5.0;
  // Departure: the new layer gets a new project's models, curves, no downdrag and the limits
  // in the project's units. The slot beyond the count may hold what a layer deleted before
  // left there, or a new project's SI values, which a unit switch does not convert.
  model::put_fresh_layer_records(project, n);
  button_states(n);
  dialogs::WDialogSelect(kSoilLayersDialog);
  grid::WGridRows(kSoilLayerGrid, n);
  put_material_menu(project);
  layers.LAYERTOP[n] = n == 1 ? layers.GROUNDELEVATION : layers.LAYERBOTTOM[n - 1];
  layers.LAYERBOTTOM[n] = layers.LAYERTOP[n] - 5.0;
  show_row(project, n);
  draw_or_clear(project);
}

void INSERTPYLAYERS(model::ProjectModel& project) {
  auto& layers = project.SOILLAYERTABLE;
  const int before = layer_count(project);
  if (before >= model::kMaxLayers) return;
  const int n = before + 1;
  layers.NUMLAYERS = n;
  button_states(n);
  dialogs::WDialogSelect(kSoilLayersDialog);
  const int r = before == 0 ? 1 : std::clamp(grid::WInfoGrid(kSoilLayerGrid, kCurrentRow), 1, before);
  grid::WGridRows(kSoilLayerGrid, n);
  grid::WGridInsertRows(kSoilLayerGrid, r);

  for (int k = n; k >= r + 1; --k) layers.LAYERMATERIAL[k] = layers.LAYERMATERIAL[k - 1];
  if (before == 0) {
    layers.LAYERMATERIAL[1] = 1;
    layers.LAYERTOP[1] = layers.GROUNDELEVATION;
  }
  if (r == 1) {
    layers.LAYERBOTTOM[1] = layers.LAYERTOP[1] - 1.0;
  } else {
    layers.LAYERMATERIAL[r] = layers.LAYERMATERIAL[r - 1];
    layers.LAYERTOP[r] = layers.LAYERBOTTOM[r - 1];
    layers.LAYERBOTTOM[r] = layers.LAYERTOP[r] - 1.0;
  }
  // Departure: each layer below takes its models, limits, downdrag, curves and p-multiplier
  // with it, and the new layer gets a new project's, as Add gives them. Moving only the
  // materials and levels would leave every layer below running with the data of the layer
  // that was above it.
  model::open_layer_slot(project, r, before);
  // The thicknesses still hold the values from before the insertion: every layer below keeps
  // its own and moves down by the new layer's 1.0.
  for (int k = r + 1; k <= n; ++k) {
    layers.LAYERTOP[k] = layers.LAYERBOTTOM[k - 1];
    layers.LAYERBOTTOM[k] = layers.LAYERTOP[k] - layers.LAYERTHICKNESS[k - 1];
  }
  put_material_menu(project);
  for (int k = 1; k <= n; ++k) show_row(project, k);
  draw_or_clear(project);
}

void DELETEPYLAYERS(model::ProjectModel& project) {
  auto& layers = project.SOILLAYERTABLE;
  const int before = layer_count(project);
  if (before < 2) return;
  const int n = before - 1;
  layers.NUMLAYERS = n;
  button_states(n);
  dialogs::WDialogSelect(kSoilLayersDialog);
  const int r = std::clamp(grid::WInfoGrid(kSoilLayerGrid, kCurrentRow), 1, before);
  // Counted before the row goes: the rows under a bottom typed and not yet taken.
  const std::vector<bool> typed = rows_under_typed_bottoms(project, before);
  grid::WGridDeleteRows(kSoilLayerGrid, r, 1, 1);
  read_rows(project, r);
  // Each row's material is at home on the line the row now shows.
  for (int i = 1; i <= n; ++i) {
    grid::ChoiceCellShown(kSoilLayerGrid, kMaterialColumn, i);
    choice_memory(kSoilLayersDialog, kSoilLayerGrid, i).filled(shown_material(project, i));
  }
  // Departure: the layers below take their models, limits, downdrag, curves and p-multiplier
  // with them, and the slot the last one leaves gets a new project's, so that an Add later
  // does not bring them back. Otherwise each layer below would run with the data of the layer
  // above it.
  model::close_layer_slot(project, r, before);
  // Departure: the levels are derived again, as Apply derives them, before the figure is
  // drawn. The figure stacks the thicknesses from the ground level, which without this still
  // held the deleted first layer's top, and it cannot show the gap a deleted middle layer
  // leaves between the rows; the layer below a deleted one now takes its top from the bottom
  // above, and the grid, the ground level field and the figure show the same levels. Every other
  // top follows the bottom above only where that bottom was typed.
  std::vector<bool> linked(static_cast<std::size_t>(n) + 1, false);
  for (int i = 2; i <= n; ++i) {
    const int above_was = i - 1 < r ? i - 1 : i;  // the row above, before the row went
    linked[static_cast<std::size_t>(i)] = i == r || typed[static_cast<std::size_t>(above_was + 1)];
  }
  apply_levels(project, linked);
  draw_or_clear(project);
}

bool soil_layer_levels_typed(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kSoilLayersDialog);
  const auto& layers = project.SOILLAYERTABLE;
  for (int i = 1; i <= layer_count(project); ++i) {
    if (cell_level(kTopColumn, i, layers.LAYERTOP[i]) != layers.LAYERTOP[i]) return true;
    if (cell_level(kBottomColumn, i, layers.LAYERBOTTOM[i]) != layers.LAYERBOTTOM[i]) return true;
  }
  return false;
}

bool soil_cell_unread() {
  dialogs::WDialogSelect(kSoilLayersDialog);
  const int column = grid::WInfoGrid(kSoilLayerGrid, 4);
  const int row = grid::WInfoGrid(kSoilLayerGrid, kCurrentRow);
  if (column != kTopColumn && column != kBottomColumn) return false;
  services::FixedText<64> text = services::FixedText<64>::blank();
  grid::WGridGetCellString(kSoilLayerGrid, column, row, text.ref());
  const std::string_view shown = text.trimmed();
  if (services::is_blank(shown)) return false;
  double value = 0.0;
  int parsed = 0;
  services::CStringToDoubleChecked(value, parsed, shown);
  return parsed == 0;
}

bool soil_level_crossing_typed(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kSoilLayersDialog);
  return crossed_level(project).has_value();
}

// Departure: the documented table takes a crossing typed and flattens the layers below it; here
// the typed level is refused as the grid refuses a text that is no number, with a box that says
// between which levels it must lie: the cell gets back the level it held and has the cursor
// again, and no other row changes. Asked before the level is taken, the refusal comes before any
// question of unlocking the input.
bool refuse_crossed_level(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kSoilLayersDialog);
  const std::optional<CrossedLevel> crossed = crossed_level(project);
  if (!crossed) return false;
  const auto& layers = project.SOILLAYERTABLE;
  const double held = crossed->column == kTopColumn ? layers.LAYERTOP[crossed->row] : layers.LAYERBOTTOM[crossed->row];
  grid::WGridPutCellDouble(kSoilLayerGrid, crossed->column, crossed->row, held, kLevelFormat);
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, crossing_text(project, *crossed),
                       model::kProductName);
  dialogs::WDialogSelect(kSoilLayersDialog);
  grid::WGridSetCell(kSoilLayerGrid, crossed->column, crossed->row);
  return true;
}

void APPLYPYLAYERS(model::ProjectModel& project, LevelsShown shown_as) {
  apply_levels(project, rows_under_typed_bottoms(project, layer_count(project)), shown_as);
  draw_or_clear(project);
}

std::int32_t SAVEPYLAYERS(model::ProjectModel& project, const std::function<void()>& redraw_profile) {
  // Departure: the documented OK takes the levels as shown without the level rules; here they
  // run first, as Apply runs them, so that a bottom typed and not yet taken moves the top below
  // it with it and the ground level is the top of layer 1. A crossing typed is refused before
  // (refuse_crossed_level), and the rules flatten nothing and link no other top: a top the table
  // held apart from the bottom above, or a zero-thickness layer (reported by the box), is stored
  // as it was.
  apply_levels(project, rows_under_typed_bottoms(project, layer_count(project)));
  dialogs::WDialogSelect(kSoilLayersDialog);
  read_rows(project);
  ZEROTHICKNESSFLAG() = has_zero_thickness(project) ? 1 : 0;
  auto& layers = project.SOILLAYERTABLE;
  dialogs::WDialogGetDouble(res::input_layers::water_table_depth, layers.WATERTABLEDEPTH);
  dialogs::WDialogGetDouble(res::input_layers::elevation_ground_surface, layers.GROUNDELEVATION);
  for (int c = 1; c <= model::kMaxCptRecords; ++c) project.CPTSTORE.CPTGROUNDLEVEL[c] = layers.GROUNDELEVATION;
  if (ZEROTHICKNESSFLAG() == 0) {
    profile::DRAWLAYERGEOMETRY(project);
    if (redraw_profile) redraw_profile();
  } else {
    draw_or_clear(project);
  }
  return ZEROTHICKNESSFLAG();
}

namespace {

constexpr int kSelectColumn = 1;
constexpr int kLayerColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kThicknessColumn = 4;
constexpr int kOptionColumn = 5;
constexpr int kForceColumn = 6;
constexpr int kMaxResistanceDefault = 4;

void show_marking(int row, bool marked) {
  grid::WGridPutCellString(kDowndragGrid, kOptionColumn, row, marked ? "  Yes" : "  No");
  grid::WGridStateCell(kDowndragGrid, kForceColumn, row, marked ? kEnabled : kReadOnly);
}

}  // namespace

void LOADNSFOPTION(const model::ProjectModel& project) {
  dialogs::WDialogSelect(kDowndragDialog);
  const auto& layers = project.SOILLAYERTABLE;
  const auto& set = current_set(project);
  const int n = layer_count(project);
  const bool metres = si(project);
  grid::WGridRows(kDowndragGrid, n);
  grid::WGridColourLines(kDowndragGrid, kGridLines);
  grid::WGridLabelColumn(kDowndragGrid, kThicknessColumn, metres ? "Thickness (m)" : "Thickness (ft)");
  grid::WGridLabelColumn(kDowndragGrid, kForceColumn, metres ? "Downdrag (kN)" : "Downdrag (kip)");
  for (int i = 1; i <= n; ++i) {
    const bool marked = layers.DOWNDRAGFLAG[i] == 1;
    grid::PutChoiceCellTick(kDowndragGrid, kSelectColumn, i, marked ? 1 : 0);
    choice_memory(kDowndragDialog, kDowndragGrid, i).filled(marked ? 1 : 0);
    grid::WGridPutCellString(kDowndragGrid, kSelectColumn, i, "Select");
    grid::WGridPutCellInteger(kDowndragGrid, kLayerColumn, i, i);
    const int material = shown_material(project, i);
    grid::WGridPutCellString(kDowndragGrid, kNameColumn, i,
                             material == 0 ? std::string_view() : set.MATERIALNAME[material].trimmed());
    grid::WGridPutCellDouble(kDowndragGrid, kThicknessColumn, i, layers.LAYERTHICKNESS[i]);
    show_marking(i, marked);
    grid::WGridPutCellDouble(kDowndragGrid, kForceColumn, i, marked ? layers.DOWNDRAGLOAD[i] : 0.0);
    if (material == 0) continue;
    const int colour = set.MODELNUMBER[material] == model::kNullMaterial ? kWhite : set.MATERIALCOLOUR[material];
    for (const int column : {kThicknessColumn, kLayerColumn, kNameColumn})
      grid::WGridColourCell(kDowndragGrid, column, i, std::nullopt, colour);
  }
}

// Departure: the limits written here (0 under a marked layer, the start limits for an unmarked
// one holding 0) are written only by an end after a change in the dialog, which shows neither:
// the same dialog ended without an edit keeps the limits a file holds, both of which the run
// accepts, where every end would rewrite them and, after a run, ask to unlock at each one.
// Departure: the documented reading back takes every row's flag from its tick, zeroes every
// unmarked row's load and writes every row's limits; here a row whose tick shows what the fill
// showed for it keeps its stored flag, load and limits (a marked row's load is read from its
// cell), and only a row whose tick was moved and left is read back so. A file may hold a flag the
// tick cannot show (2 or -1, shown unticked), a load on an unmarked layer or limits under a marked
// one, and an edit of another row must not rewrite them.
void SAVENSFOPTION(model::ProjectModel& project) {
  dialogs::WDialogSelect(kDowndragDialog);
  auto& layers = project.SOILLAYERTABLE;
  auto& limits = project.TZQZMODELTABLE;
  auto& options = project.SOILLAYERPROPS.OLDLAYEROPTIONS;
  const std::int32_t units = project.ANALYSISOPTIONS.UNITFLAG;
  for (int i = 1; i <= layer_count(project); ++i) {
    int flag = 0;
    grid::WGridGetCellCheckBox(kDowndragGrid, kSelectColumn, i, flag);
    if (!grid::MovedChoiceCellTick(kDowndragGrid, kSelectColumn, i)) {
      if (flag == 1) layers.DOWNDRAGLOAD[i] = cell_double(kDowndragGrid, kForceColumn, i, layers.DOWNDRAGLOAD[i]);
      continue;
    }
    layers.DOWNDRAGFLAG[i] = flag;
    if (flag == 1) {
      layers.DOWNDRAGLOAD[i] = cell_double(kDowndragGrid, kForceColumn, i, layers.DOWNDRAGLOAD[i]);
      limits.FSMAX[i] = 0.0;
      limits.FBMAX[i] = 0.0;
      options[i][kMaxResistanceDefault] = 0;
      continue;
    }
    layers.DOWNDRAGLOAD[i] = 0.0;
    if (limits.FSMAX[i] <= kZeroThickness) {
      limits.FSMAX[i] = model::start_shaft_limit(units);
      options[i][kMaxResistanceDefault] = 1;
    }
    if (limits.FBMAX[i] <= kZeroThickness) {
      limits.FBMAX[i] = model::start_base_limit(units);
      options[i][kMaxResistanceDefault] = 1;
    }
  }
}

}  // namespace input

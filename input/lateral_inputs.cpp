/*
 * Moves the lateral load input between the project record and its dialogs: head connection,
 * bending stiffness by pile segment, cyclic loading, distributed loads and group multipliers. The
 * opening functions fill the fields from the record and set the step by which CLOSELATERALINPUT
 * later chooses what to read back. Field calls act on the dialog selected last, so a selection
 * comes before reading or writing. Distributed loads are stored by node, with a separate list of
 * table rows that names the loaded nodes; the grid is filled from both and read back into both.
 * LOADPARA reads the loaded dialogs and gathers the loads into the nodal vectors.
 */
#include "input/lateral_inputs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dispatch/steps.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/sort.h"
#include "input/settlement_lengths.h"
#include "resources/names/application.h"
#include "resources/names/input_lateral.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/window_ops.h"

namespace input {
namespace {

namespace state = dialogs::field_state;
namespace lateral_names = res::input_lateral;

constexpr int kCurrentRow = 5;
// The radio group 1077 of the older bending stiffness dialog, which item 23's close step reads.
constexpr int kBendingOldRadio = 1077;

model::LateralLoadInput& lateral(model::ProjectModel& project) { return project.LATERALLOADINPUT; }
const model::LateralLoadInput& lateral(const model::ProjectModel& project) { return project.LATERALLOADINPUT; }

// Loaded means the dialog has a window, shown or hidden. The SAVE functions that test this leave
// the record as it is when there is none.
bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

void select(int dialog) { dialogs::WDialogSelect(dialog); }

// Selects first because WDialogHide takes no argument and acts on the selected dialog.
void hide(int dialog) {
  if (!loaded(dialog)) return;
  select(dialog);
  dialogs::WDialogHide();
}

// A page of the Loads dialog brought forward and the dialog shown semi-modeless.
void show_page(int page) {
  // The outer dialog has to be selected for the tab and show calls; the page is selected last, so
  // the caller can write its fields right away.
  dialogs::WDialogLoad(kLoadsDialog);
  select(kLoadsDialog);
  dialogs::WDialogSetTab(res::application::loads_tabs, page);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  select(page);
}

std::string integer_text(int value, std::string_view format) {
  services::FixedText<16> text = services::FixedText<16>::blank();
  services::IntegerToString(value, text, format);
  return std::string(text.trimmed());
}

// The last pile node: N + 1 of the analysis options, within the arrays' room.
int last_node(const model::ProjectModel& project) {
  // 20 increments give 21 nodes, node 1 at the top and node 21 at the full length; a count of 0 or
  // less still leaves node 1.
  return std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS + 1, 1, model::kLateralNodes);
}

bool valid_node(const model::ProjectModel& project, int node) { return node >= 1 && node <= last_node(project); }

int load_rows(const model::ProjectModel& project) {
  // At least one row, so the table is not empty and LOADROWNODE[rows] can be read.
  return std::clamp(lateral(project).LOADROWCOUNT, 1, model::kLateralLoadRows);
}

// Every node's loads zero and one row at node 1: no distributed loads.
void clear_distributed_loads(model::LateralLoadInput& in) {
  // Of the row list only row 1 is reset: LOADROWCOUNT limits what is read, so nodes left in later
  // rows have no effect.
  in.NODESHEAR.fill(0.0);
  in.NODEMOMENT.fill(0.0);
  in.NODEDISPLACEMENT.fill(0.0);
  in.LOADROWCOUNT = 1;
  in.LOADROWNODE[1] = 1;
}

void put_button_states(int rows) {
  // The last remaining row cannot be deleted, and a full table takes no more. The caller must have
  // selected the table's dialog.
  dialogs::WDialogFieldState(kDistributedDelete, rows > 1 ? state::enabled : state::read_only);
  dialogs::WDialogFieldState(kDistributedAdd, rows >= model::kLateralLoadRows ? state::read_only : state::enabled);
}

// The table's rows from the record: the node menu, the node's depth and loads. A row whose
// node is outside the pile shows no node and zeros.
void fill_distributed_grid(const model::ProjectModel& project) {
  const model::LateralLoadInput& in = lateral(project);
  const int rows = load_rows(project);
  const int nodes = last_node(project);
  grid::WGridRows(kDistributedGrid, rows);
  grid::WGridLabelColumn(kDistributedGrid, 1, "Node");
  // The menu offers the pile's nodes from 1 on, so option number and node number are the same and
  // need no translation when read back.
  std::vector<std::string> options;
  options.reserve(static_cast<std::size_t>(nodes));
  for (int k = 1; k <= nodes; ++k) options.push_back(integer_text(k, "(I3)"));
  // 0 marks a row without a usable node; it goes to the menu as no choice and turns the row's
  // depth and loads to zero below.
  std::vector<int> chosen(static_cast<std::size_t>(rows), 0);
  for (int r = 1; r <= rows; ++r)
    if (valid_node(project, in.LOADROWNODE[r])) chosen[static_cast<std::size_t>(r - 1)] = in.LOADROWNODE[r];
  grid::WGridPutMenu(kDistributedGrid, 1, options, nodes, chosen, rows);
  // Keeps the division below from dividing by zero when the pile has no increments.
  const int count = std::max(project.ANALYSISOPTIONS.NUMPILELENGTHS, 1);
  for (int r = 1; r <= rows; ++r) {
    grid::WGridLabelRow(kDistributedGrid, r, integer_text(r, "(I3)"));
    const int node = chosen[static_cast<std::size_t>(r - 1)];
    const bool on_pile = node != 0;
    // Node 1 is at depth 0. On a pile of length 30 in 10 increments, node 4 is at 3 * 30 / 10 = 9.
    const double depth = on_pile ? (node - 1) * project.ANALYSISOPTIONS.MAXPILELENGTH / count : 0.0;
    grid::WGridPutCellDouble(kDistributedGrid, 2, r, depth);
    grid::WGridPutCellDouble(kDistributedGrid, 3, r, on_pile ? in.NODESHEAR[node] : 0.0);
    grid::WGridPutCellDouble(kDistributedGrid, 4, r, on_pile ? in.NODEMOMENT[node] : 0.0);
    grid::WGridPutCellDouble(kDistributedGrid, 5, r, on_pile ? in.NODEDISPLACEMENT[node] : 0.0);
  }
  put_button_states(rows);
}

// The table sorted by node and read back: each row's node and that node's loads. A row whose
// node is outside the pile is neither read nor stored.
void read_distributed_grid(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  // A table never shown holds nothing to read: it is filled from the record first.
  if (!loaded(kDistributedTable)) LOADDISTRIBUTEDLOADSTABLE(project);
  select(kDistributedTable);
  // Sorting by the node column means the rows are stored in node order. Grid rows then no longer
  // match LOADROWNODE by position, which is why the nodes are gathered anew below.
  grid::WGridSort(kDistributedGrid, 1);
  const int rows = load_rows(project);
  // The rows in the grid's order, those beyond the pile after them with their stored nodes.
  std::vector<std::int32_t> nodes;
  for (int r = 1; r <= rows; ++r) {
    int node = 0;
    grid::WGridGetCellMenu(kDistributedGrid, 1, r, &node);
    if (!valid_node(project, node)) continue;
    nodes.push_back(node);
    // Loads are stored by node, not by row: two rows naming the same node write to the same place,
    // and the later one stays.
    grid::WGridGetCellDouble(kDistributedGrid, 3, r, in.NODESHEAR[node]);
    grid::WGridGetCellDouble(kDistributedGrid, 4, r, in.NODEMOMENT[node]);
    grid::WGridGetCellDouble(kDistributedGrid, 5, r, in.NODEDISPLACEMENT[node]);
  }
  // With rows for nodes 5, 40 and 2 on a pile of 21 nodes, the loop above gathers 2 and 5, and 40
  // is added here, so that row shows its node again once the pile has enough nodes.
  for (int r = 1; r <= rows; ++r)
    if (!valid_node(project, in.LOADROWNODE[r])) nodes.push_back(in.LOADROWNODE[r]);
  // The list is too long when the user chose a node in a row whose stored node is outside the
  // pile: stored 3 and 40, with 7 chosen in the second row, gives 3, 7, 40 and is cut to 3, 7. A
  // short list is filled up with node 1.
  nodes.resize(static_cast<std::size_t>(rows), 1);
  for (int r = 1; r <= rows; ++r) in.LOADROWNODE[r] = nodes[static_cast<std::size_t>(r - 1)];
  in.LOADROWCOUNT = rows;
}

// The loads typed into the table since it was filled or read, taken row by row where the rows
// stand, unsorted: each row's node and that node's loads. A row whose node is outside the pile
// keeps its stored node, and nothing of it is read; nor is the row `dropped` (0: none).
void take_typed_loads(model::ProjectModel& project, int dropped) {
  model::LateralLoadInput& in = lateral(project);
  select(kDistributedTable);
  for (int r = 1; r <= load_rows(project); ++r) {
    // The dropped row must not be read: if another row names the same node, its loads would
    // replace the ones that stay.
    if (r == dropped) continue;
    int node = 0;
    grid::WGridGetCellMenu(kDistributedGrid, 1, r, &node);
    if (!valid_node(project, node)) continue;
    in.LOADROWNODE[r] = node;
    grid::WGridGetCellDouble(kDistributedGrid, 3, r, in.NODESHEAR[node]);
    grid::WGridGetCellDouble(kDistributedGrid, 4, r, in.NODEMOMENT[node]);
    grid::WGridGetCellDouble(kDistributedGrid, 5, r, in.NODEDISPLACEMENT[node]);
  }
}

// The radio button of a two-way option page and its "Define..." button, shown for manual
// settings only.
void fill_option_page(int page, std::int32_t option, int none_button, int manual_button, int define_button) {
  // In the options shown this way 1 means none, and anything else means manual settings.
  select(page);
  dialogs::WDialogPutRadioButton(option == 1 ? none_button : manual_button);
  dialogs::WDialogFieldState(define_button, option == 1 ? state::hidden : state::enabled);
}

// Position of the chosen button in the group that starts at first_button, counted from 1. The
// dialog is left selected, and callers such as SAVECYCLELOADPARA read another field of it right
// after.
int radio_position(int dialog, int first_button) {
  select(dialog);
  int index = 0;
  dialogs::WDialogGetRadioButton(first_button, index);
  return index;
}

int segment_count(const model::ProjectModel& project) {
  // Held to at least 1, so there is a segment to show and to copy.
  return std::clamp(lateral(project).SEGMENTCOUNT, 1, model::kPileSegments);
}

// List 1147 with the segment numbers, the given one selected.
void fill_segment_list(const model::ProjectModel& project, int selected) {
  const int count = segment_count(project);
  std::vector<std::string> texts;
  for (int k = 1; k <= count; ++k) texts.push_back(integer_text(k, "(I2)"));
  // The views point into texts, so they are made after the last push_back, which could move the
  // strings, and texts has to live until the menu call is done.
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  dialogs::WDialogPutMenu(kSegmentList, views, count, std::clamp(selected, 1, count));
}

}  // namespace

void OPENCYCLICLOADDIALOG(const model::ProjectModel& project, std::int32_t& input_step) {
  // The step makes CLOSELATERALINPUT save this page; 43, 44 and 26 play the same part in the other
  // opening functions.
  input_step = 42;
  show_page(kCyclicPage);
  const model::LateralLoadInput& in = lateral(project);
  // Despite the name, 1 is static loading. The cycle count is hidden then, but the cyclic button
  // stays enabled so the user can switch.
  if (in.CYCLICOPTION == 1) {
    dialogs::WDialogPutRadioButton(lateral_names::static_load_radio);
    dialogs::WDialogFieldState(lateral_names::cyclic_load_radio, state::enabled);
    dialogs::WDialogFieldState(lateral_names::cycle_numbers_label, state::hidden);
    dialogs::WDialogFieldState(lateral_names::cycle_numbers, state::hidden);
  } else {
    dialogs::WDialogPutRadioButton(lateral_names::cyclic_load_radio);
    for (const int field : {lateral_names::static_load_radio, lateral_names::cyclic_load_radio,
                            lateral_names::cycle_numbers_label, lateral_names::cycle_numbers}) {
      dialogs::WDialogFieldState(field, state::enabled);
    }
    dialogs::WDialogPutInteger(lateral_names::cycle_numbers, in.CYCLECOUNT);
  }
}

void SAVECYCLELOADPARA(model::ProjectModel& project) {
  if (!loaded(kCyclicPage)) return;
  model::LateralLoadInput& in = lateral(project);
  if (radio_position(kCyclicPage, lateral_names::static_load_radio) == 1) {
    in.CYCLICOPTION = 1;
    // Static loading has no cycles, so a count from an earlier choice is not kept.
    in.CYCLECOUNT = 0;
  } else {
    in.CYCLICOPTION = 0;
    dialogs::WDialogGetInteger(lateral_names::cycle_numbers, in.CYCLECOUNT);
  }
}

// Opening the page can change the record: with option 1 the stored loads are cleared, so the
// project is not const here.
void OPENDISTRIBUTEDLOADDIALOG(model::ProjectModel& project, std::int32_t& input_step) {
  input_step = 43;
  show_page(kDistributedPage);
  model::LateralLoadInput& in = lateral(project);
  fill_option_page(kDistributedPage, in.DISTRIBUTEDOPTION, res::input_lateral::no_distributed_loads_radio,
                   res::input_lateral::manual_settings_radio, res::input_lateral::distributed_loads_define_button);
  if (in.DISTRIBUTEDOPTION == 1) clear_distributed_loads(in);
}

void SAVEDISTRIBUTEDLOADPARA(model::ProjectModel& project) {
  if (!loaded(kDistributedPage)) return;
  model::LateralLoadInput& in = lateral(project);
  // The radio button decides first: with no distributed loads chosen, the record is cleared and
  // the table is not read, whatever it shows.
  if (radio_position(kDistributedPage, res::input_lateral::no_distributed_loads_radio) == 1) {
    in.DISTRIBUTEDOPTION = 1;
    clear_distributed_loads(in);
    return;
  }
  in.DISTRIBUTEDOPTION = 0;
  read_distributed_grid(project);
}

// Loads and fills the table without showing it. read_distributed_grid depends on this when the
// table has no window yet.
void LOADDISTRIBUTEDLOADSTABLE(model::ProjectModel& project) {
  dialogs::WDialogLoad(kDistributedTable);
  select(kDistributedTable);
  fill_distributed_grid(project);
}

// Appends a row for the node after the last row's and starts it with that row's loads: after nodes
// 2 and 5 comes node 6 with the loads of node 5. The record is changed first and the grid filled
// from it.
void ADDDISTRIBUTEDLOADS(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  if (!loaded(kDistributedTable)) return;
  // Departure: the loads typed into the table are taken first, here and in Delete, where the
  // documented buttons fill the rows again from the record alone: the loads typed since the
  // table was filled would be lost, and a new row would copy the last row's old loads.
  take_typed_loads(project, 0);
  const int rows = load_rows(project);
  // The table's room is 50 rows, whatever the pile's node count.
  if (rows >= model::kLateralLoadRows) {
    put_button_states(rows);
    return;
  }
  const int last = in.LOADROWNODE[rows];
  // A last row at the pile's end gives the same node again, and one beyond it is pulled back: 40
  // on a pile of 21 nodes gives 21.
  const int node = std::clamp(last + 1, 1, last_node(project));
  // A last row outside the pile passes no loads on; the new row then shows those already stored at
  // its node.
  if (valid_node(project, last)) {
    in.NODESHEAR[node] = in.NODESHEAR[last];
    in.NODEMOMENT[node] = in.NODEMOMENT[last];
    in.NODEDISPLACEMENT[node] = in.NODEDISPLACEMENT[last];
  }
  in.LOADROWCOUNT = rows + 1;
  in.LOADROWNODE[rows + 1] = node;
  // The refill sets both buttons by the row count alone, so locking Add at the pile's last node
  // has to come after it.
  fill_distributed_grid(project);
  // No node beyond the pile's last to add.
  if (node >= last_node(project)) dialogs::WDialogFieldState(kDistributedAdd, state::read_only);
}

// Takes the current row out of the list of nodes. The node's loads stay in the arrays, and
// LOADPARA leaves them out unless another row names that node.
void DELETEDISTRIBUTEDLOADS(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  if (!loaded(kDistributedTable)) return;
  const int rows = load_rows(project);
  if (rows <= 1) return;
  select(kDistributedTable);
  const int row = std::clamp(grid::WInfoGrid(kDistributedGrid, kCurrentRow), 1, rows);
  // Has to run before the shift below, while grid rows and stored rows still match by position.
  take_typed_loads(project, row);
  // Nodes 2, 5, 9 with row 2 deleted become 2, 9.
  for (int r = row; r < rows; ++r) in.LOADROWNODE[r] = in.LOADROWNODE[r + 1];
  in.LOADROWCOUNT = rows - 1;
  fill_distributed_grid(project);
}

// Reading and filling again brings the rows into node order and works out the depth of a node the
// user has just chosen.
void UPDATEDISTRILOADS(model::ProjectModel& project) {
  if (!loaded(kDistributedTable)) return;
  read_distributed_grid(project);
  fill_distributed_grid(project);
}

void OPENPMGROUPDIALOG(const model::ProjectModel& project, std::int32_t& input_step) {
  input_step = 44;
  show_page(kGroupPage);
  fill_option_page(kGroupPage, lateral(project).GROUPOPTION, res::input_lateral::no_group_effects_radio,
                   res::input_lateral::group_effects_manual_settings_radio, res::input_lateral::group_effects_define_button);
}

// One row per soil layer: its number on the layer's colour, and its multiplier. With no layers the
// grid gets zero rows.
void LOADPMULTIPLIERTABLE(const model::ProjectModel& project) {
  dialogs::WDialogLoad(kPMultiplierTable);
  select(kPMultiplierTable);
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  grid::WGridRows(kPMultiplierGrid, layers);
  for (int k = 1; k <= layers; ++k) {
    grid::WGridPutCellInteger(kPMultiplierGrid, 1, k, k);
    grid::WGridPutCellDouble(kPMultiplierGrid, 2, k, lateral(project).PMULTIPLIER[k]);
    grid::WGridColourCell(kPMultiplierGrid, 1, k, std::nullopt, project.SOILLAYERPROPS.OLDCOLOUR[k]);
  }
}

// Gathers the loads into the nodal vectors. They are zeroed first because the distributed loads
// are added at the end, and a second call would otherwise count them twice.
void LOADPARA(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  in.LATERALNODALLOAD.fill(0.0);
  in.VERTICALNODALLOAD.fill(0.0);
  model::PileHeadLateralLoad& head = project.RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD;
  // Without a window for this dialog, the head loads already in the project are used.
  if (loaded(kHeadLoadDialog)) {
    select(kHeadLoadDialog);
    dialogs::WDialogGetDouble(kHeadAxialField, project.PILEHEADLOAD.SETTLEMENTLOAD);
    dialogs::WDialogGetDouble(kHeadShearField, head.SHEAR);
    dialogs::WDialogGetDouble(kHeadMomentField, head.MOMENT);
  }
  // Each node has two places in the lateral vector, shear at 2k - 1 and moment at 2k. The head is
  // node 1 and takes places 1 and 2; node 3 takes 5 and 6.
  in.LATERALNODALLOAD[1] = head.SHEAR;
  in.LATERALNODALLOAD[2] = head.MOMENT;
  in.VERTICALNODALLOAD[1] = project.PILEHEADLOAD.SETTLEMENTLOAD;
  // The saves come before the test of DISTRIBUTEDOPTION because they bring that option and the
  // table's rows up to date.
  SAVECYCLELOADPARA(project);
  SAVEDISTRIBUTEDLOADPARA(project);
  SAVEPMGROUPPARA(project);
  if (in.DISTRIBUTEDOPTION != 0) return;
  // The table's rows name the loaded nodes: loads a deleted row left at its node stay out, and
  // a node named twice counts once.
  std::vector<bool> taken(static_cast<std::size_t>(last_node(project)) + 1, false);
  for (int r = 1; r <= load_rows(project); ++r) {
    const int k = in.LOADROWNODE[r];
    if (!valid_node(project, k) || taken[static_cast<std::size_t>(k)]) continue;
    taken[static_cast<std::size_t>(k)] = true;
    // Added, not assigned: a distributed load at node 1 joins the head loads placed there above.
    in.LATERALNODALLOAD[2 * k - 1] += in.NODESHEAR[k];
    in.LATERALNODALLOAD[2 * k] += in.NODEMOMENT[k];
  }
}

void SAVEPMGROUPPARA(model::ProjectModel& project) {
  if (!loaded(kGroupPage)) return;
  model::LateralLoadInput& in = lateral(project);
  if (radio_position(kGroupPage, res::input_lateral::no_group_effects_radio) == 1) {
    // Only the option is stored here. The multipliers keep their values, unlike the distributed
    // loads, which are cleared in the same case.
    in.GROUPOPTION = 1;
    return;
  }
  in.GROUPOPTION = 0;
  // A table never shown holds nothing to read: it is filled from the record first.
  if (!loaded(kPMultiplierTable)) LOADPMULTIPLIERTABLE(project);
  select(kPMultiplierTable);
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  for (int k = 1; k <= layers; ++k) grid::WGridGetCellDouble(kPMultiplierGrid, 2, k, in.PMULTIPLIER[k]);
}

void SAVEPILETOPCONNECTIONINFO(model::ProjectModel& project) {
  dialogs::WDialogLoad(kTopConnectionDialog);
  model::LateralLoadInput& in = lateral(project);
  const int position = radio_position(kTopConnectionDialog, res::input_lateral::free_pile_head_radio);
  // Buttons 1, 2 and 3 become codes 0, 1 and 2; the clamp turns a position of 0 into code 0 as
  // well.
  in.HEADCONNECTION = std::clamp(position - 1, 0, 2);
  // Only code 2 reads a spring, so the value is cleared first and one from an earlier choice does
  // not remain.
  in.ROTATIONALSPRING = 0.0;
  if (in.HEADCONNECTION == 2) dialogs::WDialogGetDouble(res::input_lateral::rotational_spring, in.ROTATIONALSPRING);
}

void LOADBENDINGSTIFFNESSDIALOG(model::ProjectModel& project, std::int32_t& input_step) {
  input_step = 26;
  // Writes the clamped count back before anything is filled, so a record without segments starts
  // with one.
  lateral(project).SEGMENTCOUNT = segment_count(project);
  dialogs::WDialogLoad(kBendingDialog);
  select(kBendingDialog);
  fill_segment_list(project, 1);
  DISPLAYPILESEGMENT(project, 1);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// Puts one segment into the dialog's single set of fields, replacing what was typed there. Only
// SAVENONLINEARBENDINGPROPS stores typed values.
void DISPLAYPILESEGMENT(const model::ProjectModel& project, std::int32_t segment) {
  const model::LateralLoadInput& in = lateral(project);
  if (!loaded(kBendingDialog)) return;
  select(kBendingDialog);
  const int count = segment_count(project);
  const int k = std::clamp(segment, 1, count);
  dialogs::WDialogFieldState(kSegmentDelete, count > 1 ? state::enabled : state::read_only);
  dialogs::WDialogFieldState(kSegmentAdd, count > 9 ? state::read_only : state::enabled);
  dialogs::WDialogPutDouble(res::input_lateral::segment_length, in.SEGMENTLENGTH[k], "(F5.2)");
  // Both stiffness fields stand for the same stored number, SEGMENTSTIFFNESS. The option decides
  // which one is visible, and SAVENONLINEARBENDINGPROPS must make the same choice when it reads.
  const bool nonlinear = in.BENDINGOPTION == 1;
  dialogs::WDialogPutString(res::input_lateral::elastic_bending_stiffness_label, nonlinear ? "Nonlinear Bending Stiffness" : "Elastic Bending Stiffness");
  dialogs::WDialogPutString(res::input_lateral::elastic_bending_stiffness_unit, "(kN.m^2)");
  const int shown = nonlinear ? res::input_lateral::plastic_moment : res::input_lateral::elastic_bending_stiffness;
  const int other = nonlinear ? res::input_lateral::elastic_bending_stiffness : res::input_lateral::plastic_moment;
  dialogs::WDialogFieldState(other, state::hidden);
  dialogs::WDialogFieldState(shown, state::enabled);
  dialogs::WDialogPutDouble(shown, in.SEGMENTSTIFFNESS[k], "(F12.2)");
  // The segment figure is left undrawn.
}

// The new last segment starts as a copy of the one before it and becomes the selected one.
void ADDPILESEGMENT(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  if (!loaded(kBendingDialog)) return;
  const int count = segment_count(project);
  if (count >= model::kPileSegments) return;
  in.SEGMENTCOUNT = count + 1;
  in.SEGMENTLENGTH[count + 1] = in.SEGMENTLENGTH[count];
  in.SEGMENTSTIFFNESS[count + 1] = in.SEGMENTSTIFFNESS[count];
  select(kBendingDialog);
  fill_segment_list(project, count + 1);
  DISPLAYPILESEGMENT(project, count + 1);
}

// Moves the later segments up one place: deleting 2 of 3 puts segment 3 in place 2, clears place 3
// and selects 2. Deleting the last segment selects the one before it.
void DELETEPILESEGMENT(model::ProjectModel& project, std::int32_t segment) {
  model::LateralLoadInput& in = lateral(project);
  if (!loaded(kBendingDialog)) return;
  const int count = segment_count(project);
  if (count <= 1 || segment < 1 || segment > count) return;
  for (int k = segment; k < count; ++k) {
    in.SEGMENTLENGTH[k] = in.SEGMENTLENGTH[k + 1];
    in.SEGMENTSTIFFNESS[k] = in.SEGMENTSTIFFNESS[k + 1];
  }
  in.SEGMENTLENGTH[count] = 0.0;
  in.SEGMENTSTIFFNESS[count] = 0.0;
  in.SEGMENTCOUNT = count - 1;
  const int selected = segment == count ? count - 1 : segment;
  select(kBendingDialog);
  fill_segment_list(project, selected);
  DISPLAYPILESEGMENT(project, selected);
}

// Stores the fields of the selected segment only, then makes the pile as long as its segments
// together: lengths 5, 7 and 8 set MAXPILELENGTH to 20.
void SAVENONLINEARBENDINGPROPS(model::ProjectModel& project) {
  model::LateralLoadInput& in = lateral(project);
  if (!loaded(kBendingDialog)) return;
  select(kBendingDialog);
  const int count = segment_count(project);
  int k = 1;
  dialogs::WDialogGetMenu(kSegmentList, k);
  k = std::clamp(k, 1, count);
  dialogs::WDialogGetDouble(res::input_lateral::segment_length, in.SEGMENTLENGTH[k]);
  dialogs::WDialogGetDouble(in.BENDINGOPTION == 1 ? res::input_lateral::plastic_moment : res::input_lateral::elastic_bending_stiffness, in.SEGMENTSTIFFNESS[k]);
  double total = 0.0;
  for (int s = 1; s <= count; ++s) total += in.SEGMENTLENGTH[s];
  // Kept before the overwrite, because keep_settlement_lengths needs the old length beside the new
  // one in the project.
  const double old_max = project.ANALYSISOPTIONS.MAXPILELENGTH;
  project.ANALYSISOPTIONS.MAXPILELENGTH = total;
  keep_settlement_lengths(project, project.ANALYSISOPTIONS.NUMPILELENGTHS, old_max);
}

void LOADPILEINFOV2(const model::ProjectModel& project) {
  dialogs::WDialogLoad(kPilePanelGrids);
  select(kPilePanelGrids);
  // Colours packed into three bytes: 255 low, 240 in the middle and 224 high for the captions; all
  // three at 255, white, for the values.
  constexpr int kCaption = 256 * 256 * 224 + 256 * 240 + 255;
  constexpr int kValue = 256 * 256 * 255 + 256 * 255 + 255;
  grid::WGridPutCellString(res::input_lateral::pile_grid_1, 1, 1, "Pile Type");
  grid::WGridPutCellInteger(res::input_lateral::pile_grid_1, 2, 1, project.ANALYSISOPTIONS.SELECTEDPILETYPE == 1 ? 1 : 2);
  grid::WGridPutCellString(res::input_lateral::pile_grid_2, 1, 1, "Section Type");
  grid::WGridPutCellInteger(res::input_lateral::pile_grid_2, 2, 1, project.PILEINFO.CURRENTSECTIONTYPE);
  for (const int g : {res::input_lateral::pile_grid_1, res::input_lateral::pile_grid_2}) {
    grid::WGridColourCell(g, 1, 1, std::nullopt, kCaption);
    grid::WGridColourCell(g, 2, 1, std::nullopt, kValue);
  }
}

// Sets the drawing's units so that soil column and pile fit around the ground elevation. Layers of
// 10 and 5 with head depth 0 give height 15; a pile of 20 is longer, so the height becomes 30, and
// with the ground at 0 the view runs from -31.5 to 6.
void SETGRAPHICUNIT(const model::ProjectModel& project) {
  windows::WindowSetCurrent(3);
  graphics::IGrSelect(1);
  const model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  double height = project.ANALYSISOPTIONS.PILEHEADDEPTH;
  for (int k = 1; k <= std::clamp(layers.NUMLAYERS, 0, model::kMaxLayers); ++k) height += layers.LAYERTHICKNESS[k];
  if (project.ANALYSISOPTIONS.MAXPILELENGTH > height) height = 1.5 * project.ANALYSISOPTIONS.MAXPILELENGTH;
  const double ground = layers.GROUNDELEVATION;
  graphics::IGrArea(0.0F, 0.0F, 1.0F, 1.0F);
  graphics::IGrUnits(-50.0F, static_cast<float>(ground - 1.05 * height), 50.0F,
                     static_cast<float>(ground + 0.2 * height));
}

// Closes the dialog of a step, stores its input and returns a step: the tables 45 and 46 give the
// step of their page, 43 and 44, step 26 gives 23, and a step not handled here gives 0.
std::int32_t CLOSELATERALINPUT(model::ProjectModel& project, std::int32_t step) {
  // Each dialog is read back only while it is on the screen: a hidden one still holds what it
  // showed when it was left, which is not the user's input now.
  using dispatch::steps::on_screen;
  switch (step) {
    case 24: {
      // Asked before hide takes the dialog off the screen. The save can follow, since a hidden
      // dialog is still loaded and keeps its fields.
      const bool read_back = on_screen(kTopConnectionDialog);
      hide(kTopConnectionDialog);
      if (read_back) SAVEPILETOPCONNECTIONINFO(project);
      return 24;
    }
    case 26: {
      const bool read_back = on_screen(kBendingDialog);
      hide(kBendingDialog);
      if (read_back) SAVENONLINEARBENDINGPROPS(project);
    }
      // Step 26 ends like step 23, so an older stiffness dialog that is on the screen is closed
      // and read as well.
      [[fallthrough]];
    case 23:
      // The older stiffness dialog: any choice but the first of its radio group is nonlinear.
      if (on_screen(kBendingOldDialog)) {
        hide(kBendingOldDialog);
        if (radio_position(kBendingOldDialog, kBendingOldRadio) != 1) lateral(project).BENDINGOPTION = 1;
      }
      return 23;
    case 42:
      if (on_screen(kLoadsDialog)) SAVECYCLELOADPARA(project);
      hide(kLoadsDialog);
      return 42;
    case 43:
      if (on_screen(kLoadsDialog)) SAVEDISTRIBUTEDLOADPARA(project);
      hide(kLoadsDialog);
      return 43;
    // The save goes through the radio button of the distributed loads page: the table's numbers
    // are taken only if that page stands at manual settings.
    case 45: {
      const bool read_back = on_screen(kDistributedTable);
      hide(kDistributedTable);
      if (read_back) SAVEDISTRIBUTEDLOADPARA(project);
      return 43;
    }
    case 44: {
      const bool read_back = on_screen(kLoadsDialog);
      hide(kLoadsDialog);
      if (read_back) SAVEPMGROUPPARA(project);
      return 44;
    }
    // As with step 45, the page's radio button decides: the multipliers are read only when the
    // group page stands at manual settings.
    case 46: {
      const bool read_back = on_screen(kPMultiplierTable);
      hide(kPMultiplierTable);
      if (read_back) SAVEPMGROUPPARA(project);
      return 44;
    }
    default:
      return 0;
  }
}

}  // namespace input

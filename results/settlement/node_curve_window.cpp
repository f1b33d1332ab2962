// The t-z and q-z curve windows: one opening and one redraw, each window told by its
// description (numbers, texts, curves, selection store and the few steps in which they differ).

#include "results_settlement/node_curve_window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "graphics/colours.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "results_settlement/section_list.h"
#include "results_settlement/settlement_chart.h"

namespace results_settlement {
namespace {

namespace rv = results_values;
using rv::NodeCurveKind;

constexpr int kGridRowCountCode = 3;  // WInfoGrid: rows in use
constexpr int kFieldTarget = 3;       // IGrSelect: a field of the current dialog
constexpr int kDefaultColour = -1;    // a cell's own colour given back

using DrawRoutine = void (*)(const model::ProjectModel&, std::span<const double>, std::span<const double>, int,
                             std::span<const int>, int);

struct NodeWindow {
  NodeCurveKind kind;
  int dialog, grid, list, picture, icon;
  std::string_view caption;
  DrawRoutine draw_screen, draw_bitmap;
  // The opening shows the dialog itself (t-z) or leaves it to its caller (q-z).
  bool shows_itself;
  // Within a row the "View" caption is written before the depth (t-z) or after the name (q-z).
  bool view_caption_first;
};

constexpr NodeWindow kTzWindow{NodeCurveKind::tz, kTzDialog, kTzGrid, kTzSectionList, kTzPicture, 2002,
                               "T-Z Curve Dialog for ", DRAWTZCURVE, DRAWTZCURVEBITMAP, true, true};
constexpr NodeWindow kQzWindow{NodeCurveKind::qz, kQzDialog, kQzGrid, kQzSectionList, kQzPicture, 2020,
                               "Q-Z Curve Dialog for ", DRAWQZCURVE, DRAWQZCURVEBITMAP, false, false};

const NodeWindow& window_of(NodeCurveKind kind) { return kind == NodeCurveKind::tz ? kTzWindow : kQzWindow; }

bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }

void put_caption(const model::ProjectModel& project, const NodeWindow& w, int section) {
  std::string caption(w.caption);
  caption += section_name(project, section, false);
  dialogs::WDialogTitle(caption, w.icon);
}

// The node rows the grid holds of the analysis's nodes; the dialog must be current.
int node_rows(const model::ProjectModel& project, const NodeWindow& w) {
  const int held = std::clamp(grid::WInfoGrid(w.grid, kGridRowCountCode), 0, model::kMaxNodes);
  return std::min(rv::node_count(project), held);
}

// The colour of the soil layer each node lies in, 0 above the ground or without layers.
std::vector<int> node_colours(const model::ProjectModel& project) {
  const model::AnalysisOptions& o = project.ANALYSISOPTIONS;
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  const model::MaterialSet& set = model::material_set(project, o.SELECTEDPILETYPE);
  std::vector<double> thicknesses;
  std::vector<int> colours;
  for (int l = 1; l <= layers; ++l) {
    // From the levels, as the run takes it: the thickness field is not saved, and only the
    // ground profile's drawing fills it in.
    thicknesses.push_back(project.SOILLAYERTABLE.LAYERTOP[l] - project.SOILLAYERTABLE.LAYERBOTTOM[l]);
    const int material = model::layer_material(project, l);
    colours.push_back(material > 0 ? set.MATERIALCOLOUR[material] : 0);
  }
  std::vector<int> values(static_cast<std::size_t>(std::max(rv::node_count(project), 0)), 0);
  if (values.empty()) return values;
  GETFUNDARANODECOLOR(o.NUMPILELENGTHS, o.ANALYSISMAXLENGTH, o.PILEHEADDEPTH, layers, thicknesses, colours,
                      values);
  return values;
}

void draw(const model::ProjectModel& project, DrawRoutine routine, const rv::NodeCurveSet& set) {
  routine(project, set.displacement, set.resistance, set.count(), set.nodes, project.ANALYSISOPTIONS.UNITFLAG);
}

void fill_row(const model::ProjectModel& project, const NodeWindow& w, int node, bool ticked, int colour) {
  grid::WGridPutCellCheckBox(w.grid, kNodeTickColumn, node, ticked ? 1 : 0);
  grid::WGridPutCellString(w.grid, kNodeTickColumn, node, "Select");
  if (w.view_caption_first) grid::WGridPutCellString(w.grid, kNodeViewColumn, node, "View");
  grid::WGridPutCellDouble(w.grid, kNodeDepthColumn, node, project.RESULTNODETABLE.node_depth[node]);
  grid::WGridPutCellString(w.grid, kNodeModelColumn, node, rv::node_model_name(project, w.kind, node));
  if (!w.view_caption_first) grid::WGridPutCellString(w.grid, kNodeViewColumn, node, "View");
  // A node outside every layer has no colour of its own: black on black would hide its row.
  if (colour != 0) {
    grid::WGridColourRow(w.grid, node, 0, colour);
  } else {
    grid::WGridColourRow(w.grid, node, kDefaultColour, kDefaultColour);
  }
}

void open(model::ProjectModel& project, const NodeWindow& w) {
  dialogs::WDialogLoad(w.dialog);
  if (!loaded(w.dialog)) return;
  dialogs::WDialogSelect(w.dialog);
  put_caption(project, w, 1);
  grid::WGridRows(w.grid, rv::node_count(project));
  grid::WGridColourLines(w.grid, kNodeGridLines);
  put_section_list(project, w.list, 1);

  // Numbers the analysis has no node for are dropped, so that grid and chart show the same.
  // Departure: the documented opening ticks the stored nodes whatever they hold, and a new
  // project stores node 2, which in a Null top layer has no curve: the window opened on an empty
  // chart with a bare 0-1 axis. Here, where none of the listed nodes holds a curve, the window
  // opens on, and stores, the first node that holds one; a listed node with a curve is kept.
  model::TzCurveSelection& store = node_selection_store(project, w.kind);
  const int count = rv::node_count(project);
  const std::vector<int> listed = rv::opening_nodes(project, w.kind, 1, rv::selected_nodes(store, count));
  rv::store_selection(store, listed);

  std::array<bool, model::kMaxNodes + 1> marked{};
  for (const int node : listed) marked[static_cast<std::size_t>(node)] = true;
  const std::vector<int> colours = node_colours(project);
  dialogs::WDialogSelect(w.dialog);
  const int rows = node_rows(project, w);
  for (int node = 1; node <= rows; ++node) {
    fill_row(project, w, node, marked[static_cast<std::size_t>(node)], colours[static_cast<std::size_t>(node - 1)]);
  }
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  grid::WGridLabelColumn(w.grid, kNodeDepthColumn, si ? "Depth (m)" : "Depth (ft)");
  grid::WGridLabelColumn(w.grid, 0, "Node");

  const rv::NodeCurveSet set = rv::node_curve_set(project, w.kind, 1, listed);
  if (w.shows_itself) {
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  }
  dialogs::WDialogSelect(w.dialog);
  graphics::IGrSelect(kFieldTarget, w.picture);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
  draw(project, w.draw_screen, set);
}

enum class Form { screen, bitmap };

void redraw(model::ProjectModel& project, const NodeWindow& w, Form form) {
  const std::optional<NodeCurveChoice> choice = read_node_curve_choice(project, w.kind);
  if (!choice) return;
  if (form == Form::screen) {
    dialogs::WDialogSelect(w.dialog);
    put_caption(project, w, choice->section);
  }
  const rv::NodeCurveSet set = rv::node_curve_set(project, w.kind, choice->section, choice->nodes);
  draw(project, form == Form::screen ? w.draw_screen : w.draw_bitmap, set);
}

}  // namespace

model::TzCurveSelection& node_selection_store(model::ProjectModel& project, NodeCurveKind kind) {
  return kind == NodeCurveKind::tz ? project.TZCURVESELECTION : project.RESULTSDISPLAYSTATE.QZNODESELECTION;
}

bool node_curve_window_open(NodeCurveKind kind) { return loaded(window_of(kind).dialog); }

std::optional<NodeCurveChoice> read_node_curve_choice(model::ProjectModel& project, NodeCurveKind kind) {
  const NodeWindow& w = window_of(kind);
  if (!loaded(w.dialog)) return std::nullopt;
  dialogs::WDialogSelect(w.dialog);
  // Rows a grid kept from an analysis with more nodes stand for no node now.
  const int rows = node_rows(project, w);
  std::array<bool, model::kMaxNodes> ticks{};
  bool none = true;
  for (int r = 1; r <= rows; ++r) {
    int state = 0;
    grid::WGridGetCellCheckBox(w.grid, kNodeTickColumn, r, state);
    ticks[static_cast<std::size_t>(r - 1)] = state == 1;
    none = none && state != 1;
  }
  NodeCurveChoice choice;
  choice.section = chosen_item(w.dialog, w.list);
  choice.nodes = rv::nodes_from_ticks(std::span<const bool>(ticks.data(), static_cast<std::size_t>(rows)));
  if (none) {
    dialogs::WDialogSelect(w.dialog);
    grid::WGridPutCellCheckBox(w.grid, kNodeTickColumn, 1, 1);
  }
  rv::store_selection(node_selection_store(project, kind), choice.nodes);
  return choice;
}

void LOADTZCURVEDIALOG(model::ProjectModel& project) { open(project, kTzWindow); }
void LOADQZCURVEDIALOG(model::ProjectModel& project) { open(project, kQzWindow); }

void UPDATETZCURVEPLOT(model::ProjectModel& project) { redraw(project, kTzWindow, Form::screen); }
void UPDATETZCURVEPLOTBITMAP(model::ProjectModel& project) { redraw(project, kTzWindow, Form::bitmap); }
void UPDATEQZCURVEPLOT(model::ProjectModel& project) { redraw(project, kQzWindow, Form::screen); }
void UPDATEQZCURVEPLOTBITMAP(model::ProjectModel& project) { redraw(project, kQzWindow, Form::bitmap); }

void LOADQWCURVEDIALOG() {}

}  // namespace results_settlement

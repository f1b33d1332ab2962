// The results summary table: the older single-pile run's capacities by pile length, in a grid
// editor window of its own.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "grid/api.h"
#include "grid/editor_window.h"
#include "model/levels.h"
#include "model/limits.h"
#include "results/results_views.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/child_windows.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace results {
namespace {

namespace rv = results_values;

constexpr int kColumnTemplate = 2;  // of dialog 138: a read-only real cell, "(F10.2)"
constexpr std::array<int, 8> kWidths = {60, 70, 70, 70, 90, 80, 70, 100};
constexpr std::int32_t kColumnColour = 236 + 256 * 232 + 65536 * 156;
constexpr std::int32_t kBlack = 0;
constexpr int kWindowFlags = 167;       // system menu, minimise and maximise boxes, status bar,
                                        // sizing border, created hidden
constexpr int kEditorMode = 3;
constexpr int kEditorFlags = 8397088;   // none of the editor's menu or toolbar commands

struct Units {
  std::string_view length, stress, force;
};

// The layer colour of a length: the layer j with top(j) <= L < bottom(j), the layers stacked
// from depth 0, so a length on a boundary takes the layer below (model::depth_order, in the
// project's unit: an SI and an English run of one file round their lengths apart); below the
// last layer the last layer's. -1 for none.
std::int32_t layer_colour(const model::ProjectModel& project, double length) {
  const int layers = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  if (layers == 0 || !(length >= 0.0)) return -1;
  double top = 0.0;
  int found = 0;
  for (int j = 1; j <= layers; ++j) {
    const double bottom = top + project.SOILLAYERTABLE.LAYERTHICKNESS[j];
    if (model::depth_order(length, top) >= 0 && model::depth_order(length, bottom) < 0) {
      found = j;
      break;
    }
    top = bottom;
  }
  if (found == 0 && model::depth_order(length, top) >= 0) found = layers;
  if (found == 0) return -1;
  // Black text on black, or on a value that is no colour, reads as nothing: such a layer (one
  // no older file or dialog gave a colour) shows the grid's own background.
  const std::int32_t colour = project.SOILLAYERPROPS.OLDCOLOUR[found];
  return colour > 0 && colour <= 0xFFFFFF ? colour : -1;
}

std::string row_label(double length) {
  std::array<char, 7> field{};
  services::IDoubleToString(length, services::TextRef(field.data(), field.size()), "(F7.2)");
  return std::string(services::trimmed(std::string_view(field.data(), field.size())));
}

// The window's left and top edges: centred on the picture pane and level with it while the pane
// is on screen, else centred on the main window. The pane is a page of the results dialog, and
// a page reports its place in units of that dialog, not in pixels: the dialog holding it is
// measured instead.
std::pair<int, int> table_place() {
  const platform::Handle pane = dialogs::dialog_window_by_id(kResultsPicturePane);
  const dialogs::DialogRecord* record = pane != platform::Handle::none ? dialogs::dialog_record(pane) : nullptr;
  const platform::Handle holder = dialogs::dialog_window_by_id(kResultsDialog);
  const dialogs::DialogRecord* shown_holder = holder != platform::Handle::none ? dialogs::dialog_record(holder) : nullptr;
  // A page counts as on screen while the dialog holding it is.
  const bool on_screen = (record != nullptr && record->visible != 0) || (shown_holder != nullptr && shown_holder->visible != 0);
  if (on_screen) {
    dialogs::WDialogSelect(holder != platform::Handle::none ? kResultsDialog : kResultsPicturePane);
    const int x = windows::WDialogInfo(6);
    const int y = windows::WDialogInfo(7);
    const int w = windows::WDialogInfo(8);
    return {x + w / 2 - kSummaryWidth / 2, y};
  }
  int width = 0, height = 0, x = 0, y = 0, is_child = 0, parent = 0;
  windows::WindowSetCurrent(0);
  windows::WindowNormalRect(width, height, x, y, is_child, parent);
  return {x + width / 2 - kSummaryWidth / 2, y + height / 2 - kSummaryHeight / 2};
}

}  // namespace

SummaryTable summary_table(const model::ProjectModel& project) {
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
  // The record holds short tons in English units.
  const Units units = si ? Units{"m", "kPa", "kN"} : Units{"ft", "psf", "tons"};
  auto with = [](std::string_view name, std::string_view unit) {
    std::string text(name);
    text.append(" (").append(unit).append(")");
    return text;
  };
  SummaryTable table;
  table.labels = {with("Length", units.length),
                  with("Pile Width", units.length),
                  with("ULS Unit fs", units.stress),
                  with("ULS Total Fs", units.force),
                  with("ULS Fb", units.force),
                  with("ULS Total Capacity", units.force),
                  with("Factored Total Fs", units.force),
                  with("Factored Fb", units.force),
                  with("Factored Total Capacity", units.force)};

  // The design shaft and base terms of the standard: those of its design capacity that adds a
  // factored shaft to a factored base (Qa2, Rd1, Rd or Rr).
  double shaft = 0.0, base = 0.0;
  const std::optional<rv::StandardGroup> group = rv::standard_group(rv::drawn_standard(project.DESIGNFACTORS));
  table.design_columns = group.has_value();
  if (group) {
    const int entry = *group == rv::StandardGroup::working_load ? 7 : *group == rv::StandardGroup::eurocode_uk ? 6 : 8;
    const rv::PreparedQuantity q =
        rv::prepare(rv::quantity_table(*group)[static_cast<std::size_t>(entry - 1)], project.DESIGNFACTORS);
    shaft = q.term.s;
    base = q.term.b;
  }

  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  const double reciprocal = n > 0 ? 1.0 / n : 0.0;
  const model::CapacitySummaryResults& results = project.CAPACITYSUMMARYRESULTS;
  for (int k = 1; k <= n + 1; ++k) {
    const double length = (static_cast<double>(k - 1) * project.ANALYSISOPTIONS.MAXPILELENGTH) * reciprocal;
    table.row_colours.push_back(layer_colour(project, length));
    table.row_labels.push_back(row_label(rv::node_depth(k - 1, project.ANALYSISOPTIONS.ANALYSISMAXLENGTH, n)));
    const double fs = results.unit_shaft[k];
    const double Fs = results.column[model::kSummaryShaft][k];
    const double Fb = results.column[model::kSummaryBase][k];
    table.values.push_back({project.PILEINFO.PILEWIDTH, fs, Fs, Fb, Fs + Fb, Fs * shaft, Fb * base,
                            Fs * shaft + Fb * base});
  }
  return table;
}

std::int32_t SHOWTABULATEDRESULTS(const model::ProjectModel& project) {
  const SummaryTable table = summary_table(project);
  const int rows = static_cast<int>(table.values.size());

  dialogs::WDialogLoad(kSummaryCarrierDialog);
  dialogs::WDialogSelect(kSummaryCarrierDialog);
  grid::WGridRows(kSummaryGrid, rows);
  const std::vector<int> definitions(kWidths.size(), kColumnTemplate);
  grid::WGridColumns(kSummaryGrid, static_cast<int>(kWidths.size()), definitions, std::span<const int>(kWidths));
  for (int c = 1; c <= 8; ++c) grid::WGridLabelColumn(kSummaryGrid, c, table.labels[static_cast<std::size_t>(c)]);

  int window = -1;
  windows::WindowOpenChildArgs args;
  args.flags = kWindowFlags;
  args.width = kSummaryWidth;
  args.height = kSummaryHeight;
  args.title = "Analysis Results Summary";
  windows::WindowOpenChild(window, args);
  if (window < 1) {
    dialogs::WDialogUnload();
    return -1;
  }
  grid::GridEditArgs edit;
  edit.mode = kEditorMode;
  edit.flags = kEditorFlags;
  grid::WGridEdit(kSummaryGrid, edit);
  dialogs::WDialogSelect(kSummaryCarrierDialog);
  dialogs::WDialogUnload();

  const auto [left, top] = table_place();
  windows::WindowSetCurrent(window);
  windows::WindowMoveSize(kSummaryWidth, kSummaryHeight, left, top);
  windows::WindowToFront(window);

  for (int c = 1; c <= 8; ++c) grid::WGridColourColumn(0, c, std::nullopt, kColumnColour);
  grid::WGridLabelColumn(0, 0, table.labels[0]);
  for (int k = 1; k <= rows; ++k) {
    const auto row = static_cast<std::size_t>(k - 1);
    if (table.row_colours[row] >= 0) grid::WGridColourRow(0, k, kBlack, table.row_colours[row]);
    grid::WGridLabelRow(0, k, table.row_labels[row]);
    for (int c = 1; c <= 8; ++c) {
      if (c >= 6 && !table.design_columns) continue;
      grid::WGridPutCellDouble(0, c, k, table.values[row][static_cast<std::size_t>(c - 1)]);
    }
  }
  return window;
}

}  // namespace results

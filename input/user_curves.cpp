// The user-defined T-Z and Q-Z curve dialogs: two members of one family that differ in their
// numbers, texts and the curve of the model they edit.

#include "input/user_curves.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "grid/api.h"
#include "grid/sort.h"
#include "model/limits.h"
#include "windows/message_boxes.h"

namespace input {
namespace {

using Points = model::Table2<double, model::kUserCurveLayers, model::kMaxUserCurvePoints>;
using Counts = model::Array<std::int32_t, model::kUserCurveLayers>;

// Edits and previews the user-defined curves of a soil layer, each held in the project as a point
// count and two coordinates per point. A Family value carries one dialog's field numbers, its
// texts and pointers to the UserCurveTable members it edits, so one set of functions serves both
// dialogs and the entry points at the end only choose the Family. Loading fills the grid from the
// stored points, saving sorts the grid and stores it back, and adding or deleting changes the
// number of rows and refreshes the buttons. The chart is drawn from the stored points, not from
// the grid, so edits must be stored before drawing.
struct Family {
  int dialog;
  int grid;
  int add;
  int del;
  int picture;
  // Pointers to members, resolved against a project's table as (table.*(f.count))[layer]; the
  // coordinates take a further point index that starts at 1.
  Counts model::UserCurveTable::*count;
  Points model::UserCurveTable::*disp;
  Points model::UserCurveTable::*ratio;
  std::string_view delete_message;
  std::string_view delete_title;
  std::string_view chart_title;
  std::string_view y_title;
  // The T-Z preview draws in the toolkit's font family 102, the Q-Z one in Arial.
  bool arial;
};

constexpr Family kTz{kUserTzDialog,
                     res::input_approach::user_tz_curves_grid,
                     res::input_approach::user_tz_curves_add_button,
                     res::input_approach::user_tz_curves_delete_button,
                     res::input_approach::user_tz_curves_picture,
                     &model::UserCurveTable::TZPOINTS,
                     &model::UserCurveTable::TZDISP,
                     &model::UserCurveTable::TZRATIO,
                     "The original start point of the user-defined t-z curves cannot be deleted",
                     "Delete User-defned t-z curve points",
                     "User-defined t-z curve for ",
                     "t/tmax",
                     false};
constexpr Family kQz{kUserQzDialog,
                     res::input_approach::user_qz_curves_grid,
                     res::input_approach::user_qz_curves_add_button,
                     res::input_approach::user_qz_curves_delete_button,
                     res::input_approach::user_qz_curves_picture,
                     &model::UserCurveTable::QZPOINTS,
                     &model::UserCurveTable::QZDISP,
                     &model::UserCurveTable::QZRATIO,
                     "The original start point of the user-defined Q-Z curves cannot be deleted",
                     "Delete User-defned Q-Z curve points",
                     "User-defined Q-Z curve for ",
                     "Q/Qp",
                     true};

// Departure: the Point column is read-only in the grid's column template, where the documented
// template makes it an editable integer column: the rows number the points, which the dialog
// renumbers from 1 at every fill, so a number typed there has no meaning and nothing would store it.
constexpr int kPointColumn = 1;
// This column is also the sort key when the grid is saved.
constexpr int kDispColumn = 2;
constexpr int kRatioColumn = 3;
// Selectors for WInfoGrid: save asks for the number of rows, remove for the row the user is on.
constexpr int kRowCount = 3;
constexpr int kCurrentRow = 5;
constexpr int kEnabled = 1;
constexpr int kDisabled = 2;
// Same number as kDisabled, but a state of a grid cell and not of a dialog field.
constexpr int kReadOnly = 2;
constexpr std::size_t kTitleNameLength = 128;

// Packs a colour with red in the lowest byte, so rgb(255, 0, 255) is 255 + 16711680 = 16711935.
// Each part must stay within 0 to 255, or it would carry into the next one.
constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Layers count from 1. Load, add, save, remove and draw return without effect when this fails,
// which keeps the table indexing in their helpers within range.
bool valid_layer(int layer) { return layer >= 1 && layer <= model::kMaxLayers; }

// The stored count as a number of rows: a file may hold any int32.
int stored_count(const model::ProjectModel& project, const Family& f, int layer) {
  // A stored -5 becomes 0 and a count above the table's size becomes that size, so loops up to the
  // result stay inside the point table. The layer itself is not checked here; callers do that
  // first.
  return std::clamp<int>((project.USERCURVETABLE.*(f.count))[layer], 0, model::kMaxUserCurvePoints);
}

// Add stops at the table's capacity. Delete needs three points, so that two remain: a count of 2
// disables it, 3 enables it. The same limit is tested again in remove.
void button_states(const Family& f, int count) {
  dialogs::WDialogFieldState(f.add, count >= model::kMaxUserCurvePoints ? kDisabled : kEnabled);
  dialogs::WDialogFieldState(f.del, count >= 3 ? kEnabled : kDisabled);
}

// Rows 1..n from the stored points; the start point cannot be edited.
void fill_rows(const model::ProjectModel& project, const Family& f, int layer, int n) {
  // The grid must already have at least n rows. The stored count is not consulted: for an empty
  // curve load passes 1, and the first slot of the table is shown although it is not counted.
  const auto& curves = project.USERCURVETABLE;
  for (int i = 1; i <= n; ++i) {
    grid::WGridPutCellInteger(f.grid, kPointColumn, i, i);
    grid::WGridPutCellDouble(f.grid, kDispColumn, i, (curves.*(f.disp))[layer][i]);
    grid::WGridPutCellDouble(f.grid, kRatioColumn, i, (curves.*(f.ratio))[layer][i]);
  }
  if (n >= 1) {
    grid::WGridStateCell(f.grid, kDispColumn, 1, kReadOnly);
    grid::WGridStateCell(f.grid, kRatioColumn, 1, kReadOnly);
  }
}

// The current row is what remove deletes, so making the last row current means Delete takes the
// last point unless the user moves to another.
void make_current(const Family& f, int n) {
  if (n >= 1) grid::WGridSetCell(f.grid, kDispColumn, n);
}

// The material's name of the layer, its first 128 bytes without trailing blanks.
std::string material_name(const model::ProjectModel& project, int layer) {
  const int material = model::layer_material(project, layer);
  // Without a material the chart title is just its fixed text.
  if (material == 0) return {};
  const auto& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  std::string_view name = set.MATERIALNAME[material].view();
  // The cut comes before the trimming, so blanks that the cut leaves at the end are removed too.
  name = name.substr(0, std::min(name.size(), kTitleNameLength));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

void text_font(const Family& f, float width, float height) {
  if (f.arial) graphics::WGrTextFont(100, 0, width, height, "Arial");
  else graphics::WGrTextFont(102, 0, width, height);
}

void draw(const model::ProjectModel& project, const Family& f, int layer) {
  if (!valid_layer(layer)) return;
  const int n = stored_count(project, f, layer);
  // The text attribute is read before it is changed and put back at the end, so drawing done
  // elsewhere keeps its setting.
  const int rule = graphics::IGrStateQuery(103);
  graphics::IGrTextAttribute(3, 3);
  const std::string title = std::string(f.chart_title) + material_name(project, layer);

  std::array<float, model::kMaxUserCurvePoints> x{};
  std::array<float, model::kMaxUserCurvePoints> y{};
  // The maxima start at zero, as the axes do, so negative values never widen the range.
  float largest_x = 0.0f;
  float largest_y = 0.0f;
  const auto& curves = project.USERCURVETABLE;
  for (int i = 1; i <= n; ++i) {
    x[static_cast<std::size_t>(i - 1)] = static_cast<float>((curves.*(f.disp))[layer][i]);
    y[static_cast<std::size_t>(i - 1)] = static_cast<float>((curves.*(f.ratio))[layer][i]);
    largest_x = std::max(largest_x, x[static_cast<std::size_t>(i - 1)]);
    largest_y = std::max(largest_y, y[static_cast<std::size_t>(i - 1)]);
  }
  // An empty or all-zero curve still gets axes over a positive range.
  const float xmax = largest_x > 0.0f ? 1.05f * largest_x : 1.0f;
  // Leaves 5 percent of room to the right and 20 percent above: a largest ratio of 1.0 gives 1.2.
  // Below about 0.083 the floor of 0.1 takes over.
  const float ymax = std::max(1.2f * largest_y, 0.1f);

  dialogs::WDialogSelect(f.dialog);
  graphics::IGrSelect(3, f.picture);
  graphics::IPgNoDataMarkers(std::nullopt);
  // The chart is announced with at least one point even when the curve has none; the plotting step
  // below is then skipped.
  graphics::IPgChartStart(6, 1, std::max(n, 1));
  graphics::IPgChartOptions("G");
  graphics::IPgDataSetStyle(1, 0, 3, 0, rgb(0, 0, 255), rgb(255, 0, 255));
  graphics::IPgDataSetMarker(1, 41);
  graphics::IPgMarkerSpacing(1, 1);
  graphics::IPgChartUnits(0.0f, 0.0f, xmax, ymax);

  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourClear(rgb(255, 255, 255));
  graphics::IGrAreaErase();
  // The chart takes 0.85 of the field's width and 0.8 of its height. The margins computed below
  // rest on these four numbers and must change with them.
  graphics::IPgChartArea(0.1f, 0.1f, 0.95f, 0.9f);

  // The whole field in chart units: white, framed in grey.
  const float left = -(0.1f / 0.85f) * xmax;
  // The field's right edge lies 0.9 of its width from the chart's origin, and 0.85 of the width
  // spans xmax. With xmax = 0.85 the field runs from -0.1 to 0.9; the vertical edges follow
  // likewise from 0.8.
  const float right = (0.9f / 0.85f) * xmax;
  const float bottom = -(0.1f / 0.8f) * ymax;
  const float top = (0.9f / 0.8f) * ymax;
  const std::array<float, 4> fx{left, right, right, left};
  const std::array<float, 4> fy{bottom, bottom, top, top};
  const std::array<int, 4> white{rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255), rgb(255, 255, 255)};
  graphics::IPgShadedPolygon(fx, fy, white, 4);
  graphics::IGrColourN(rgb(128, 128, 128));
  // The outline repeats its first corner to close, hence five points where the filled polygon
  // takes four.
  const std::array<float, 5> px{left, right, right, left, left};
  const std::array<float, 5> py{bottom, bottom, top, top, bottom};
  graphics::IPgPolylineDraw(px, py, 5);

  graphics::IGrColourN(0);
  text_font(f, 0.01575f, 0.058275f);
  graphics::IPgTitlePlace(0.5f);
  graphics::IPgChartTitle(title, "C");
  text_font(f, 0.018f, 0.0666f);
  graphics::IPgXTitlePlace(0.7f);
  graphics::IPgXAxisTitle("z/D", "C");
  graphics::IPgYTitlePlace(0.8f);
  graphics::IPgYAxisTitle(f.y_title, "C9");

  graphics::IPgChartFrame();
  graphics::IPgXAxisCrossing(1, 0.0f);
  graphics::IPgYAxisCrossing(1, 0.0f);
  graphics::IPgXScaleSize(1.0f);
  graphics::IPgYScaleSize(1.0f);
  graphics::IPgScaleDecimals(-1);
  text_font(f, 0.015f, 0.04125f);
  graphics::IPgXTickValues(std::nullopt, 0);
  graphics::IPgYTickValues(std::nullopt, 0);
  graphics::IPgXNumberAngle(0.0f);
  graphics::IPgYNumberAngle(0.0f);
  graphics::IPgXScaleGap(0.25f);
  graphics::IPgYScaleGap(1.0f);
  graphics::IPgAxisPen(1, rgb(192, 192, 192));
  graphics::IPgXScaleOptions("NI");
  graphics::IPgYScaleOptions("NI");

  text_font(f, 0.0133f, 0.0333f);
  // An empty curve shows only its axes. The spans end at n, so the unused zeros at the end of the
  // arrays are not plotted.
  if (n >= 1) {
    graphics::IPgPlotData(std::span<const float>(x.data(), static_cast<std::size_t>(n)),
                          std::span<const float>(y.data(), static_cast<std::size_t>(n)), n);
  }
  graphics::IGrTextAttribute(3, rule);
}

void load(const model::ProjectModel& project, const Family& f, int layer) {
  if (!valid_layer(layer)) return;
  const int n = stored_count(project, f, layer);
  // A grid has at least one row: a curve without points (a file may hold one) shows its
  // start point, which the next store keeps.
  const int rows = std::max(n, 1);
  dialogs::WDialogLoad(f.dialog);
  dialogs::WDialogSelect(f.dialog);
  // The row count is set before filling, since the fill writes to every row up to it.
  grid::WGridRows(f.grid, rows);
  grid::WGridColourLines(f.grid, rgb(192, 192, 192));
  fill_rows(project, f, layer, rows);
  make_current(f, rows);
  button_states(f, n);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  draw(project, f, layer);
}

void add(model::ProjectModel& project, const Family& f, int layer) {
  if (!valid_layer(layer)) return;
  const int before = stored_count(project, f, layer);
  if (before >= model::kMaxUserCurvePoints) return;
  const int n = before + 1;
  dialogs::WDialogSelect(f.dialog);
  // Departure: the points typed into the grid are stored before the rows are filled again, so
  // Add appends a row and loses none of them. They are taken as the rows hold them, unsorted:
  // Plot, Apply and OK sort them.
  auto& curves = project.USERCURVETABLE;
  // Only rows that were already counted are read back, and this must happen before the refill
  // below overwrites the cells.
  for (int i = 1; i <= before; ++i) {
    grid::WGridGetCellDouble(f.grid, kDispColumn, i, (curves.*(f.disp))[layer][i]);
    grid::WGridGetCellDouble(f.grid, kRatioColumn, i, (curves.*(f.ratio))[layer][i]);
  }
  (curves.*(f.count))[layer] = n;
  grid::WGridRows(f.grid, n);
  // The added row shows what the table holds at index n, as nothing here assigns the new point a
  // value.
  fill_rows(project, f, layer, n);
  button_states(f, n);
  draw(project, f, layer);
}

void save(model::ProjectModel& project, const Family& f, int layer) {
  if (!valid_layer(layer)) return;
  dialogs::WDialogLoad(f.dialog);
  dialogs::WDialogSelect(f.dialog);
  // The grid decides the count here, not the stored one; remove relies on this when it deletes a
  // grid row and then saves.
  const int n = std::clamp(grid::WInfoGrid(f.grid, kRowCount), 1, model::kMaxUserCurvePoints);
  auto& curves = project.USERCURVETABLE;
  (curves.*(f.count))[layer] = n;
  // A single row needs no sorting. The loop below renumbers the rows after the sort, which may
  // have changed their order, and stores each point at its sorted position.
  if (n >= 2) grid::WGridSort(f.grid, kDispColumn);
  for (int i = 1; i <= n; ++i) {
    grid::WGridPutCellInteger(f.grid, kPointColumn, i, i);
    grid::WGridGetCellDouble(f.grid, kDispColumn, i, (curves.*(f.disp))[layer][i]);
    grid::WGridGetCellDouble(f.grid, kRatioColumn, i, (curves.*(f.ratio))[layer][i]);
  }
  draw(project, f, layer);
}

void remove(model::ProjectModel& project, const Family& f, int layer) {
  if (!valid_layer(layer)) return;
  dialogs::WDialogSelect(f.dialog);
  const int n = stored_count(project, f, layer);
  // The current row comes from the grid and the count from the project, so the row may lie beyond
  // the stored points; such a row is ignored without a message.
  const int r = grid::WInfoGrid(f.grid, kCurrentRow);
  // The start point is refused before anything is changed.
  if (r == 1) {
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::stop, 1, f.delete_message, f.delete_title);
    return;
  }
  // Only a row the stored curve has, and never the last point but one.
  if (r < 2 || r > n || n < 3) return;
  (project.USERCURVETABLE.*(f.count))[layer] = n - 1;
  // With five points and row 3 current, the grid drops to four rows and save stores them as points
  // 1 to 4. Slot 5 keeps its old values, outside the count.
  grid::WGridDeleteRows(f.grid, r, 1, 1);
  save(project, f, layer);
  for (int i = 1; i <= n - 1; ++i) grid::WGridPutCellInteger(f.grid, kPointColumn, i, i);
  make_current(f, n - 1);
  button_states(f, n - 1);
  draw(project, f, layer);
}

}  // namespace

// In these entry points the load and draw calls take the project as const, while add, delete and
// save write to its curve table.
void LOADUSERDEFINEDTZMODEL(const model::ProjectModel& project, int layer) { load(project, kTz, layer); }
void LOADUSERDEFINEDQZMODEL(const model::ProjectModel& project, int layer) { load(project, kQz, layer); }
void ADDUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer) { add(project, kTz, layer); }
void ADDUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer) { add(project, kQz, layer); }
void DELETEUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer) { remove(project, kTz, layer); }
void DELETEUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer) { remove(project, kQz, layer); }
void SAVEUSERDEFINEDTZMODEL(model::ProjectModel& project, int layer) { save(project, kTz, layer); }
void SAVEUSERDEFINEDQZMODEL(model::ProjectModel& project, int layer) { save(project, kQz, layer); }
void DRAWUSERDEFINEDTZCURVE(const model::ProjectModel& project, int layer) { draw(project, kTz, layer); }
void DRAWUSERDEFINEDQZCURVE(const model::ProjectModel& project, int layer) { draw(project, kQz, layer); }

}  // namespace input

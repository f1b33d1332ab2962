// The results window built: its frame, status panes and panes, the pile-section list and the
// tree of result views; then the page loader fills the page.

#include "results/output_window.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "graphics/state.h"
#include "resources/names/results_plot_selection.h"
#include "results/shown_flags.h"
#include "results/window_state.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "windows/child_windows.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/split_windows.h"
#include "windows/toolbars.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"

namespace results {
namespace {

constexpr int kWideScreen = 1365;  // wider screens get the fixed client size
constexpr ClientSize kFixedClient{1366, 768};
constexpr int kWindowFlags = 295;  // system menu, boxes, sizable, status bar, owned
constexpr int kLeftPaneWidth = 2050;  // of 9999 window units
constexpr int kStatusPaneWidth = 2250;

constexpr int kTreeRoot = 10001;
constexpr std::array<std::string_view, 6> kTreeTexts{
    "Single Axial Design Capacity Plot",   "Multiple Axial Design Capacity Plot",
    "Pile Axial Load Settlement Results",  "Pile Axial Force Distribution Results",
    "T-Z Curve Results",                   "Q-Z Curve Results",
};

void status_texts(const model::ProjectTitle& title) {
  constexpr std::array<int, 3> kWidths{kStatusPaneWidth, kStatusPaneWidth, -1};
  windows::WindowStatusBarPanes(3, kWidths);
  const auto line = [](std::string_view label, std::string_view value) {
    return std::string(label) + std::string(services::trimmed(value));
  };
  windows::WindowOutStatusBar(1, line("Job Number: ", title.JOBNUMBER.view()));
  windows::WindowOutStatusBar(2, line("Designed by: ", title.ENGINEER.view()));
  windows::WindowOutStatusBar(3, line("Project Name: ", title.TITLE.view()));
}

void split_panes(OutputWindowState& state) {
  windows::WindowSplitArgs sides;
  sides.flags = 0;
  sides.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption}};
  sides.size = kLeftPaneWidth;
  sides.dialogs = {{0, kPageTabs}};
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, sides);
  state.leftPane = panes[0];
  state.rightPane = panes[1];
  if (state.rightPane > 0) (void)windows::WMenuToolbar(kOutputPaneToolbar, state.rightPane, windows::kToolbarLeft);

  if (state.leftPane > 0) windows::WindowSetCurrent(state.leftPane);
  windows::WindowSplitArgs left;
  left.flags = windows::split_flag::horizontal;
  left.paneFlags = {{windows::pane_flag::no_caption, windows::pane_flag::no_caption}};
  left.dialogs = {{kSectionTabs, kTreePage}};
  std::array<int, 2> left_panes{-1, -1};
  windows::WindowSplit(left_panes, left);
  state.listPane = left_panes[0];
  state.treePane = left_panes[1];
}

// The list's texts and selections from the shown flags; the context's names and curve count.
// Departure: every section the page charts (a flag above 0) is selected, where the documented
// results page selects only a flag of 1 while it charts every flag above 0; because the page's
// redraw reads the list back as the sections to chart, a section charted at the load but left
// unselected (a file's flag of 2) would drop out of the next redraw, or leave none and bring
// "At least one pile shall be selected" for a page that had just charted it.
PageContext fill_section_list(const model::ProjectModel& project) {
  PageContext context;
  const model::PileSectionTable& sections = project.PILESECTIONTABLE;
  const int count = std::clamp(sections.NUMSECTIONS, 0, model::kMaxSections);
  std::array<std::string, model::kMaxSections> texts;
  std::array<std::string_view, model::kMaxSections> views;
  std::array<int, model::kMaxSections> selected{};
  for (int i = 1; i <= count; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    texts[k] = section_list_text(i, sections.SECTIONNAME[i].trimmed());
    views[k] = texts[k];
    const std::int32_t shown = project.PLOTSETTINGS.SECTIONSHOWN[i];
    selected[k] = section_shown(shown) ? 1 : 0;
    if (section_shown(shown)) ++context.curves;
    context.flags[k] = selected[k];
    context.names[k].assign(sections.SECTIONNAME[i].view());
  }
  dialogs::WDialogSelect(kSectionPage);
  dialogs::WDialogPutMenu(kSectionList, std::span<const std::string_view>(views.data(), static_cast<std::size_t>(count)),
                          count, std::span<const int>(selected.data(), static_cast<std::size_t>(count)));
  shown_flags_filled(ShownFlagView::section_list,
                     std::span(project.PLOTSETTINGS.SECTIONSHOWN.data(), static_cast<std::size_t>(count)));
  return context;
}

void fill_tree() {
  dialogs::WDialogSelect(kTreePage);
  dialogs::WDialogClearField(kResultTree);
  dialogs::WDialogInsertTreeviewItem(kResultTree, 0, 0, kTreeRoot, "Analysis Results");
  int id = kTreeRoot;
  for (const std::string_view text : kTreeTexts)
    dialogs::WDialogInsertTreeviewItem(kResultTree, kTreeRoot, dialogs::tree_relation::last_child, ++id, text);
  dialogs::WDialogSetTreeviewState(kResultTree, kTreeRoot, 2);
}

// Departure: the documented left pane is 2050 window units of the window wide (280 of the 1366
// pixels the window opens at, less on a smaller screen) and the panes' dialogs keep their design
// size, so on a laptop's screen the section list, the tree and its button were cut off or gone,
// the page was cut at the right and bottom, and the bar between the panes did not move. Here
// every pane's dialog follows its pane, the bar moves both ways, the left pane is never narrower
// than the section list's design (dialog 274), and the tree's pane never lower than the tree's
// rows as filled with the button below them, room allowing. Since the page's characters are
// fractions of its picture, on the screen they keep the dialog font's size at least (load_page).
void keep_left_panes_whole(const OutputWindowState& state) {
  const services::DialogTemplate* list = services::find_dialog_template(kSectionTabs);
  const services::DialogTemplate* tree = services::find_dialog_template(kTreePage);
  const services::DialogControl* tree_field = tree != nullptr ? tree->find_control(kResultTree) : nullptr;
  if (list == nullptr || tree_field == nullptr) return;
  dialogs::WDialogSelect(kSectionTabs);
  int width = 0;
  int unused = 0;
  dialogs::DialogUnitsToPixels(list->width, list->height, width, unused);
  windows::WindowPaneMinimum(state.leftPane, width);

  // The rows from the root's top to the last view's bottom, the tree's border above and below
  // them, and the design's room below the tree for the button.
  dialogs::WDialogSelect(kTreePage);
  int status = 0;
  int left = 0, root_top = 0, right = 0, bottom = 0, last_bottom = 0, top = 0;
  dialogs::TreeviewItemScreenRect(kResultTree, kTreeRoot, left, root_top, right, bottom, status);
  const int last = kTreeRoot + static_cast<int>(kTreeTexts.size());
  if (status == 0) dialogs::TreeviewItemScreenRect(kResultTree, last, left, top, right, last_bottom, status);
  if (status != 0) return;
  int below = 0;
  dialogs::DialogUnitsToPixels(0, tree->height - (tree_field->y + tree_field->height), unused, below);
  int border = 0;
  dialogs::DialogUnitsToPixels(0, 1, unused, border);
  windows::WindowPaneMinimum(state.treePane, last_bottom - root_top + 2 * border + below);
}

}  // namespace

ClientSize output_client_size(int screenWidth, int screenHeight) {
  if (screenWidth > kWideScreen) return kFixedClient;
  return {screenWidth * 8 / 10, screenHeight * 8 / 10};
}

std::string output_window_title(std::string_view projectFileName) {
  std::string title = "Fundara Output  -  [";
  title += services::trimmed(projectFileName);
  title += ']';
  return title;
}

std::string section_list_text(int section, std::string_view name) {
  std::array<char, 8> digits{};
  std::string text(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), section).ptr);
  text.append(section < 10 ? 5 : section < 100 ? 3 : 2, ' ');
  text += services::trimmed(name);
  // A field of 64 characters.
  if (text.size() > 64) text.resize(64);
  return text;
}

std::int32_t charted_item(const model::ProjectModel& project, std::int32_t stored) {
  const auto group = results_values::standard_group(results_values::drawn_standard(project.DESIGNFACTORS));
  if (group && results_values::capacity_item(*group, stored)) return stored;
  return 1;
}

void LOADOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names) {
  if (project.RESULTSFLAG != 1) {
    // The tables may hold another project's values, or a stopped run's half.
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                         "No analysis results are available for this project.", "Information");
    return;
  }
  OutputWindowState& state = results_window_state().OUTPUTWINDOWSTATE;
  const ClientSize size = output_client_size(windows::WScreenInfo(1), windows::WScreenInfo(2));
  const std::string title = output_window_title(names.projectFileName);

  windows::WindowOpenChildArgs args;
  args.flags = kWindowFlags;
  args.width = size.width;
  args.height = size.height;
  args.menu = kOutputMenu;
  args.toolbars = std::array<int, 4>{kOutputToolbar, 0, 0, 0};
  args.title = title;
  args.backgroundColour = graphics::RgbValue(239, 239, 239);
  int window = -1;
  windows::WindowOpenChild(window, args);
  if (window < 1) return;
  state.window = window;
  state.open = 1;
  // Departure: the window opens with the client the rule of output_client_size gives, and its
  // caption, menu bar, toolbar and status bar come on top of it, so on a 1366 x 768 screen the
  // frame stood taller than the screen, its menu bar above it and the tree's button and the
  // status bar below. Here the client is made smaller where the whole frame would not fit the
  // monitor's free area (the screen less its panels), and the frame is moved inside it; where
  // it fits, the rule's size stands.
  windows::keep_frame_within_monitor(window);

  windows::WindowSetCurrent(window);
  windows::WindowTitle(std::nullopt, kOutputIcon);
  (void)windows::WMenuSetState(kCptDataPlotCommand, 1, project.CPTSTORE.SELECTEDCPT > 0 ? 1 : 0);
  status_texts(project.PROJECTTITLE);
  split_panes(state);

  const PageContext context = fill_section_list(project);
  fill_tree();
  keep_left_panes_whole(state);
  // Departure: opening the window sets a standard below 1 to 1. A look at the results writes
  // nothing the file holds, so here it stays as the file has it, and every view draws it as 1
  // (results_values::drawn_standard). What the views do
  // write is display state the file does not hold (RESULTSDISPLAYSTATE: the charted section's
  // CURRENTPIPEEND, the design curve names and row count, the multiple plot's item); the shown
  // flags, items and styles of PLOTSETTINGS change only at a row the user pressed.
  LOADDATAOUTPUTWINDOW(project, names, PageForm::load, context);
}

bool output_window_open() { return results_window_state().OUTPUTWINDOWSTATE.open == 1; }

// Departure: the title is set again when the project takes a new name, not only when the window
// opens, so that it never names a file the project has left while the page names the new one.
void output_window_retitle(std::string_view projectFileName) {
  const OutputWindowState& state = results_window_state().OUTPUTWINDOWSTATE;
  if (state.open != 1 || state.window < 1) return;
  const int kept = windows::current_window().number;
  windows::WindowSetCurrent(state.window);
  windows::WindowTitle(output_window_title(projectFileName));
  windows::WindowSetCurrent(kept);
}

void output_window_closed() { results_window_state().OUTPUTWINDOWSTATE.open = 0; }

void CLOSEOUTPUTWINDOW() {
  if (dialogs::dialog_window_by_id(res::results_plot_selection::plot_selection_dialog) != platform::Handle::none) {
    dialogs::WDialogSelect(res::results_plot_selection::plot_selection_dialog);
    dialogs::WDialogHide();
  }
  OutputWindowState& state = results_window_state().OUTPUTWINDOWSTATE;
  if (state.open != 1) return;
  state.open = 0;
  if (state.window > 0) windows::WindowCloseChild(state.window);
  windows::WindowSetCurrent(0);
}

void RESETRESULTSTOOLBAR() {}

}  // namespace results

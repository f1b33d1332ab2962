#pragma once
// The results window: a top-level window owned by the main window, with the pile-section list
// and the tree of result views on the left and the results page (the capacity charts and the
// results grid) on the right. One page loader draws the page in all its forms: on the screen
// when the window is loaded or redrawn, into the picture the Copy command made current, and on
// the printer page the print commands opened. None of them writes the project's input.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/project_model.h"
#include "resources/names/results_window.h"
#include "results/capacity_charts.h"

namespace results {

// Resources of the window.
inline constexpr int kOutputMenu = res::results_window::results_menu;
inline constexpr int kOutputToolbar = res::results_window::results_toolbar;
inline constexpr int kOutputPaneToolbar = res::results_window::results_pane_toolbar;
inline constexpr int kOutputIcon = 2040;
inline constexpr int kSectionTabs = res::results_window::section_list_pane;     // upper-left pane: tab control 1699
inline constexpr int kSectionPage = res::results_window::section_list_page;     // its one page: the pile-section list
inline constexpr int kSectionList = res::results_window::section_list;
inline constexpr int kTreePage = res::results_window::result_tree_pane;        // lower-left pane
inline constexpr int kResultTree = res::results_window::result_tree;
inline constexpr int kOpenSelectedButton = res::results_window::open_selected_analysis_results_button;
inline constexpr int kPageTabs = res::results_window::results_page_pane;        // right pane: tab control 1745
inline constexpr int kChartPage = res::results_window::plots_page;       // tab "Plots"
inline constexpr int kChartField = res::results_window::plots_picture;
inline constexpr int kGridPage = res::results_window::table_page;        // tab "Table"
inline constexpr int kResultGrid = res::results_window::table_grid;
inline constexpr int kCptDataPlotCommand = res::results_window::cpt_data_plot;

// What the page names besides the project: the program's name and notice line, and the project
// file's name (blank when untitled), as the program gives them.
struct OutputNames {
  std::string_view projectFileName;
  std::string_view programName;
  std::string_view noticeLine;
};

// The page context: per pile section its curve name (the section's name and 25 blanks) and
// whether it is charted, and the number charted.
struct PageContext {
  int curves = 0;
  std::array<CurveName, model::kMaxSections> names{};
  std::array<std::int32_t, model::kMaxSections> flags{};
};

// The forms of the page loader: load (the window built), redraw (the list's selection stored
// first), picture (drawn into the target the caller selected) and printer (the charts alone in
// the printed page's area).
enum class PageForm { load, redraw, picture, printer };

// The client size of the window for a primary screen of width x height pixels.
struct ClientSize {
  int width;
  int height;
};
[[nodiscard]] ClientSize output_client_size(int screenWidth, int screenHeight);
// "Fundara Output  -  [" the file name without its trailing blanks "]".
[[nodiscard]] std::string output_window_title(std::string_view projectFileName);
// The list text of section i (1 .. 10): its number, blanks to column 7 and the name.
[[nodiscard]] std::string section_list_text(int section, std::string_view name);

// The chart item the page draws for a stored item: item 1 for one outside the list of the
// project's standard (kept from another standard, 0, any number from a file).
[[nodiscard]] std::int32_t charted_item(const model::ProjectModel& project, std::int32_t stored);

// Builds and shows the window, fills its list and tree and loads the page. Refused with the
// "Information" box while the project holds no analysis results (RESULTSFLAG not 1). The
// caller has refused a second window.
void LOADOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names);
// Whether the window is open.
[[nodiscard]] bool output_window_open();
// The open window's title for the project's new file name (after Save As); nothing when it is
// not open. The current window stays current.
void output_window_retitle(std::string_view projectFileName);
// Closes the window (and the Plot Selection dialog beside it) when a project replaces the one
// whose results it shows; nothing when it is not open.
void CLOSEOUTPUTWINDOW();
// The main loop's close of the window: the open flag goes back to 0.
void output_window_closed();
// Called after edits of the input; does nothing.
void RESETRESULTSTOOLBAR();

// The one page loader.
void LOADDATAOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names, PageForm form,
                          const PageContext& context);
// The open-pipe option of the page loader, in its load, redraw and picture forms (the printer
// form has none and draws nothing): the charts alone over the whole target, every pile section
// charted with the open-pipe items of PLOTSETTINGS, and the grid of the selected section with
// each capacity plugged and unplugged. Charts a count of CHARTCOUNT (none at 0 or less).
void LOADDATAOUTPUTWINDOWPIPESECTION(model::ProjectModel& project, PageForm form);
// Stores the list's selection as the shown flags (a flag whose meaning the selection keeps
// stays as it is) and redraws the page; with nothing selected the message, the page kept.
// Nothing while the window is closed.
void UPDATEOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names);
// The page drawn into the current target from the list's selection, the shown flags left
// alone. Returns false (after the message) when nothing is selected: nothing was drawn. Nothing
// while the window is closed (false).
[[nodiscard]] bool UPDATEOUTPUTWINDOWBITMAP(model::ProjectModel& project, const OutputNames& names);
// The charts drawn on the open printer page from the list's selection; false as above.
[[nodiscard]] bool UPDATEOUTPUTWINDOWHARDCOPY(model::ProjectModel& project, const OutputNames& names);
// The sections selected in the list (1 .. the section count), without a message; empty while
// the window is closed.
[[nodiscard]] PageContext selected_sections(const model::ProjectModel& project);

}  // namespace results

#include "window_event_rows.h"

#include <array>
#include <cstdint>

#include "app_state.h"
#include "cpt/plots.h"
#include "cpt/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "graphics/targets.h"
#include "dispatch/picture_menus.h"
#include "dispatch/program_calls.h"
#include "dispatch/short_pile_dialog.h"
#include "dispatch_steps.h"
#include "input/rows.h"
#include "input/user_curves.h"
#include "dispatch/event_dispatch.h"
#include "file_commands.h"
#include "main_program.h"
#include "main_program_state.h"
#include "main_window.h"
#include "profile/figures.h"
#include "resources/names/application.h"
#include "resources/names/cpt_plots.h"
#include "resources/names/input_approach.h"
#include "resources/names/input_sections.h"
#include "tools/rock_socket_tool.h"
#include "tools/short_pile_figures.h"
#include "tools/short_pile_tool.h"
#include "windows/events.h"
#include "windows/child_windows.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

constexpr int kCptPlotField = cpt::kPlotsPicture;
constexpr int kInputPanelPane = 3;

// The pop-up menus of the ground profile, the CPT plots and the short-pile tool's figure (the
// results views list their own).
constexpr std::array<dispatch::PictureMenu, 3> kPictureMenus = {{
    {res::application::profile_picture, res::application::profile_page, res::application::profile_menu, false},
    {res::cpt_plots::cpt_plots_picture, res::cpt_plots::cpt_plots_dialog, res::application::cpt_plots_menu, true},
    {tools::kShortPilePicture, tools::kShortPileDialog, res::application::short_pile_figure_menu, false},
}};

void picture_menu(const windows::ToolkitEvent& event) {
  const dispatch::PictureMenu* row = dispatch::open_picture_menu(kPictureMenus, event);
  // The choice is read as the next event, so the pick is in place before its command runs.
  if (row != nullptr && row->field == kCptPlotField) cpt::pick_plot_panel(app_state().project, event.pixelX);
}

// Before a project is shown the ground-profile picture stays white; afterwards the profile
// draws it.
void ground_profile_picture() {
  if (app_state().project_shown > 0) {
    windows::WindowSetCurrent(ground_profile_pane());
    steps::redraw_profile();
    windows::WindowSetCurrent(0);
    return;
  }
  erase_ground_profile();
}

// The pane of the input panel: its own repaint or resize (no field) redraws the profile.
void input_panel_pane(bool resized) {
  windows::WindowSetCurrent(kInputPanelPane);
  ground_profile_picture();
  if (resized) draw_section_figure();
}

// Repaints and resizes go by the picture field; a pane's own event names no field. The profile
// pane's (a resize of the main window reaches the picture that way) redraws the picture too.
// Pictures whose routines come with later parts of the program do nothing until they arrive.
// The results view's pictures are its own (its handlers come first).
void picture_event(const windows::ToolkitEvent& event, bool resized) {
  if (tools::picture_event(event, resized)) return;
  if (tools::rock_socket_picture_event(event)) return;
  switch (event.value4) {
    case kProfileField:
      ground_profile_picture();
      return;
    case profile::kLayerColumnField:
      if (!resized) profile::DRAWLAYERGEOMETRY(app_state().project);
      return;
    case profile::kPileSectionField:
      if (!resized) draw_section_figure();
      return;
    case kCptPlotField:
      cpt::redraw_plots(app_state().project);
      return;
    case res::input_approach::user_tz_curves_picture:
      if (resized) {
        dialogs::WDialogSelect(res::input_approach::user_tz_curves_dialog);
        const model::ProjectModel& project = app_state().project;
        if (const int layer = input::edited_layer(project); layer != 0) input::DRAWUSERDEFINEDTZCURVE(project, layer);
      }
      return;
    // The picture of the older tool dialog no command opens.
    case dispatch::short_pile_dialog::kPicture:
      if (!resized) dispatch::call_slot(dispatch::program_calls().later.DRAWSHORTPILE);
      return;
    default:
      break;
  }
  if (event.value4 >= 0) return;
  if (event.window == ground_profile_pane()) ground_profile_picture();
  if (event.window == kInputPanelPane) input_panel_pane(resized);
}

void close_request(const windows::ToolkitEvent& event) {
  if (event.window <= 0) {
    // As Exit: a changed project is not lost without a question.
    exit_command();
    return;
  }
  windows::WindowCloseChild(event.window);
}

}  // namespace

int section_figure_code(int pile_type, int entry, int last) {
  int code = entry;
  if (pile_type != 1) {
    // The bored-pile menu lists circular, rectangular and user-defined.
    if (entry == 3) code = 6;
    if (entry < 1 || entry > 3) code = last;
  }
  return profile::section_figure(1, code) != nullptr ? code : 0;
}

void draw_section_figure() {
  dialogs::WDialogSelect(profile::kPileSectionDialog);
  int entry = 0;
  dialogs::WDialogGetMenu(res::input_sections::section_type_menu, entry);
  int& last = pointer_picks().last_section_figure;
  const int code = section_figure_code(app_state().project.ANALYSISOPTIONS.SELECTEDPILETYPE, entry, last);
  if (code == 0) return;
  last = code;
  profile::section_figure(1, code)();
}

PointerPicks& pointer_picks() { return main_program_state().pointer_picks; }

void register_window_event_rows() {
  dispatch::steps::register_opener_watch();
  dispatch::register_window_event(windows::kind::mouse_up, picture_menu);
  dispatch::register_window_event(windows::kind::close, close_request);
  dispatch::register_window_event(windows::kind::repaint, [](const windows::ToolkitEvent& e) { picture_event(e, false); });
  dispatch::register_window_event(windows::kind::resize, [](const windows::ToolkitEvent& e) { picture_event(e, true); });
}

}  // namespace app

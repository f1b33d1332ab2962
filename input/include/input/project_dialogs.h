#pragma once
// Small dialogs that edit single values of the project or the program: Project Properties
// (101), Display Options (161), Define Pile Head Loads (281), Pile Top Position Option (165)
// and Pile Length (133).

#include <string_view>

#include "model/project_model.h"
#include "profile/display_settings.h"
#include "resources/names/input_options.h"

namespace input {

inline constexpr int kProjectPropertiesDialog = res::input_options::project_properties_dialog;
inline constexpr int kDisplayOptionsDialog = res::input_options::display_options_dialog;
inline constexpr int kPileHeadLoadDialog = res::input_options::pile_head_loads_dialog;
inline constexpr int kPileTopDialog = res::input_options::pile_top_position_dialog;
inline constexpr int kPileLengthDialog = res::input_options::pile_length_dialog;

// Fills the current dialog 101 (the caller loads and shows it). `file_name` is the project's
// file, blank when untitled.
void LOADTITLEINFO(const model::ProjectModel& project, std::string_view file_name);
// Reads the five texts and the date back. A text left as it was shown keeps its stored bytes;
// an edited one is cut to the record's length.
void SAVETITLEINFO(model::ProjectModel& project);

// Fills and shows dialog 161: the profile's display flags, the CPT trace colour and the top of
// its qc axis.
void LOADDISPLAYSETTINGDIALOG(const profile::DisplaySettings& display, const model::ProjectModel& project);
void SAVEDISPLAYSETTINGDIALOG(profile::DisplaySettings& display, model::ProjectModel& project);

// Shows dialog 281 and fills it: the settlement load, the load increments and the force figure.
void LOADPILELOAD(const model::ProjectModel& project);
// Reads the load and the increments back; increments outside 1 to 20 are not stored.
void SAVEPILELOAD(model::ProjectModel& project);

// Fills dialog 165, which must be loaded: the pile head depth.
void LOADPILEHEADDEPTH(const model::ProjectModel& project);
void SAVEPILEHEADDEPTH(model::ProjectModel& project);

// Reads dialog 133 back: pile length and pile top level.
void SAVEPILELENGTH(model::ProjectModel& project);

}  // namespace input

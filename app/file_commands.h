#pragma once
// The File menu's commands (New, Open, Save, Save As, the nine recent files, Example Folder,
// Exit) and the ground profile's copy and print commands, registered as rows of the event
// loop's command table, with the About box as the entry its commands open and its OK button.
//
// A save that did not save changes nothing: no name, title, status bar pane or recent entry;
// Save of an untitled project asks for a name (Save As); New answered Yes goes on only when
// its save succeeded. Open and the recent files change names only when the file was read.
// Open, the recent files, Exit and the main window's close ask New's question first when the
// project would lose work: Save would write other bytes than its file holds, or an untitled
// project is no longer the new project it started as. Cancel keeps everything.

#include <string_view>

#include "resources/names/application.h"

namespace app {

inline constexpr int kExitCommand = res::application::file_exit;
inline constexpr int kOpenCommand = res::application::file_open;
inline constexpr int kOpenButton = res::application::open_button;
inline constexpr int kSaveCommand = res::application::file_save;
inline constexpr int kSaveButton = res::application::save_button;
inline constexpr int kNewCommand = res::application::file_new;
inline constexpr int kNewButton = res::application::new_button;
inline constexpr int kSaveAsCommand = res::application::file_save_as;
inline constexpr int kSaveAsButton = res::application::save_as_button;
inline constexpr int kExampleFolderCommand = res::application::example_folder;

inline constexpr std::string_view kOpenFilter = "Fundara file (*.fdr)|*.fdr|";
inline constexpr std::string_view kSaveAsFilter = "Fundara files (*.fdr)|*.fdr|";
// The folder under the installation folder that holds the example projects.
inline constexpr std::string_view kExamplesFolder = "examples";

// Registers every command above, the About box's entry and its OK button.
void register_file_commands();

// The commands' bodies, as their rows run them.
void new_project_command();
void open_command();
// True when the project was written (after asking for a name when it has none).
bool save_command();
// True when a name was chosen and the project written under it.
bool save_as_command();
// Entry 1 to 9 of the recent-file list.
void recent_file_command(int entry);
void example_folder_command();
void exit_command();

}  // namespace app

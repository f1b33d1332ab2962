#include "file_commands.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "about_box.h"
#include "app_state.h"
#include "dispatch/event_dispatch.h"
#include "main_program.h"
#include "main_window.h"
#include "model/project_file_write.h"
#include "model/recent_files.h"
#include "open_window.h"
#include "picture_commands.h"
#include "recent_files.h"
#include "results/output_window.h"
#include "results/rows.h"
#include "services/file_io.h"
#include "services/os_directory.h"
#include "services/registry.h"
#include "windows/common_dialogs.h"
#include "dispatch/steps.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace app {
namespace {

// Room for any name the dialog can give: a name longer than a project name may be is passed on
// whole, so that the save or the open refuses it with its box instead of using a cut name.
constexpr std::size_t kChosenNameRoom = 4096;

// The file dialog, started from the project's name. Empty when it was cancelled.
std::string choose_file(std::string_view filter, int flags, std::string_view title) {
  std::string name(kChosenNameRoom, ' ');
  const std::string_view start = services::trimmed(app_state().current_project_file);
  name.replace(0, start.size(), start);
  windows::WSelectFile(filter, flags, services::TextRef(name.data(), name.size()), title);
  if (windows::WDialogInfo(4) != 1) return {};
  return absolute_file_name(name);
}

// The project written under the name; on success the name is the project's, in the main window's
// title and the open results window's, and stands first among the recent files. A failed save
// shows its box and changes nothing.
bool save_under(const std::string& name) {
  AppState& s = app_state();
  const model::SaveOutcome outcome = model::SAVEINPUTBINARYFILE(s.project, name);
  if (!outcome.saved()) {
    if (outcome.message) show_box(*outcome.message);
    return false;
  }
  s.current_project_file = name;
  show_project_name(name);
  results::output_window_retitle(name);
  // The page's foot names the project's file too.
  if (results::output_window_open()) results::update_output_window(s);
  model::FUNDARASETRECENT(name);
  FUNDARASHOWRECENT();
  return true;
}

// Whether the file holds exactly these bytes. Only a regular file is read: a name that now
// stands for a pipe or a device would block the read.
bool file_holds(const std::string& name, const std::vector<std::byte>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  if (error || size != bytes.size()) return false;
  int handle = -1;
  int status = 0;
  services::FileHandleOpen(services::kFileRead, handle, status, name.c_str());
  if (status != 0) return false;
  std::vector<std::byte> held(bytes.size());
  std::size_t got = 0;
  while (got < held.size() && status == 0) {
    int count = 0;
    const int wanted = static_cast<int>(std::min<std::size_t>(held.size() - got, 1 << 20));
    services::FileHandleRead(handle, held.data() + got, wanted, count, status);
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  services::FileHandleClose(handle);
  return got == held.size() && held == bytes;
}

// Work a replaced or ended project would lose: the bytes Save would write are not those of its
// file (or the file is gone), or, untitled, they are not those of the new project it started as.
bool unsaved_work() {
  const AppState& s = app_state();
  if (s.project_shown == 0) return false;
  const model::ProjectFileBytes now = model::project_file_bytes(s.project);
  if (!now.ok()) return true;
  const std::string name(services::trimmed(s.current_project_file));
  if (name.empty()) return now.bytes != new_project_bytes();
  return !file_holds(name, now.bytes);
}

// The question before the project in the window goes. True when the command may go on: No, or
// Yes and the project saved; Cancel (or a save that did not happen) keeps everything.
bool ask_to_save() {
  windows::WMessageBox(windows::box_buttons::yes_no_cancel, windows::box_icon::question, 1,
                       "Do you want to save the changes to the input file?", "Saving File Confirm");
  const int answer = windows::WDialogInfo(4);
  if (answer == 0) return false;
  return answer != 1 || save_command();
}

// Departure: Open, the recent files, Exit and the main window's close ask New's question too
// (Open before its file dialog, a recent file once it is found), where they would otherwise
// replace or end the project without a word and lose edits never saved. They ask only when
// work would be lost, so an unchanged project goes as before.
bool unsaved_work_settled() { return !unsaved_work() || ask_to_save(); }

}  // namespace

void new_project_command() {
  if (!ask_to_save()) return;
  (void)OPENDEFAULTWINDOWINPUT(1, {});
  app_state().project.RESULTSFLAG = 0;
  UNLOCKFUNDARAINPUT(1);
}

void open_command() {
  if (!unsaved_work_settled()) return;
  const int flags = windows::file_flag::change_directory | windows::file_flag::default_extension;
  const std::string name = choose_file(kOpenFilter, flags, "Open File");
  if (name.empty()) return;
  (void)OPENDEFAULTWINDOWINPUT(0, name);
}

bool save_command() {
  const std::string name(services::trimmed(app_state().current_project_file));
  if (name.empty()) return save_as_command();
  return save_under(name);
}

bool save_as_command() {
  const int flags = windows::file_flag::save | windows::file_flag::prompt | windows::file_flag::change_directory |
                    windows::file_flag::default_extension;
  const std::string name = choose_file(kSaveAsFilter, flags, "Save File As");
  if (name.empty()) return false;
  return save_under(name);
}

void recent_file_command(int entry) {
  const model::RecentFileList& list = model::recent_files_state().RECENTFILELIST;
  if (entry < 1 || entry > list.count) return;
  const std::string name(services::trimmed(list.names[entry]));
  if (!services::IOsNameExists(name)) {
    std::string text = "File no longer exists:\r";
    text += name;
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, "Not found");
    return;
  }
  if (!unsaved_work_settled()) return;
  if (!OPENDEFAULTWINDOWINPUT(0, name)) return;
  windows::WindowSetCurrent(0);
  windows::WindowTitle(main_window_title(app_state().current_project_file));
}

void example_folder_command() {
  dispatch::steps::open_on_desktop(services::installation_folder() + "/" + std::string(kExamplesFolder),
                                   dispatch::steps::DesktopItem::folder);
}

void exit_command() {
  if (!unsaved_work_settled()) return;
  end_program();
}

void register_file_commands() {
  const auto row = [](int id, void (*body)()) {
    dispatch::register_command(id, [body](const windows::ToolkitEvent&) { body(); });
  };
  row(kExitCommand, exit_command);
  row(kOpenCommand, open_command);
  row(kOpenButton, open_command);
  row(kNewCommand, new_project_command);
  row(kNewButton, new_project_command);
  row(kSaveCommand, [] { (void)save_command(); });
  row(kSaveButton, [] { (void)save_command(); });
  row(kSaveAsCommand, [] { (void)save_as_command(); });
  row(kSaveAsButton, [] { (void)save_as_command(); });
  row(kExampleFolderCommand, example_folder_command);
  for (int entry = 1; entry <= static_cast<int>(kRecentItems.size()); ++entry) {
    dispatch::register_command(kRecentItems[static_cast<std::size_t>(entry - 1)],
                     [entry](const windows::ToolkitEvent&) { recent_file_command(entry); });
  }
  register_picture_commands();
  dispatch::register_button(kAboutOk, [](const windows::ToolkitEvent&) { hide_about_box(); });
}

}  // namespace app

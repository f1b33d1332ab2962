#include "reports/text_results_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "dispatch/steps.h"
#include "hardcopy/settings.h"
#include "hardcopy/text_file.h"
#include "model/maker_notice.h"
#include "reports_text/results_text.h"
#include "services/atomic_save.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "services/os_services.h"
#include "services/utf8_text.h"
#include "windows/message_boxes.h"

namespace reports {

std::int32_t TEXTREPORTPRINTMODE = 0;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string current_folder() {
  services::FixedText<1024> folder = services::FixedText<1024>::blank();
  services::IOsDirName(folder);
  std::string_view text = folder.trimmed();
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return std::string(text);
}

// The folder that holds the text file: the part before its last "/", or the current folder for
// a name without one.
std::string folder_of(const std::string& file_name) {
  const std::size_t slash = file_name.rfind('/');
  if (slash == std::string::npos) return current_folder();
  if (slash == 0) return "/";
  std::string folder = file_name.substr(0, slash);
  if (folder.front() != '/') {
    std::string cwd = current_folder();
    if (!cwd.empty() && cwd.back() != '/') cwd += '/';
    folder.insert(0, cwd);
  }
  return folder;
}

// Departure: the box names the folder of the text file, where the documented box names the
// process's working folder: the file is written beside the project, which need not lie in the
// working folder, and the user is to be sent to the folder that refused the file.
void show_no_access_box(const std::string& file_name, std::string_view web_address) {
  std::string text(model::kProductName);
  text += kLineEnd;
  text += std::string(55, '_');
  text += kLineEnd;
  text += " ";
  text += kLineEnd;
  text += "No access right in the folder of ";
  text += folder_of(file_name);
  text += kLineEnd;
  text += "Please try a different folder.";
  if (!web_address.empty()) {
    text += kLineEnd;
    text += web_address;
  }
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::exclamation, 1, text, model::kProductName);
}

void show_save_failure_box(const std::string& file_name, std::string_view reason) {
  std::string text = "Could not save file:";
  text += kLineEnd;
  text += file_name;
  text += kLineEnd;
  text += reason;
  windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::stop, 1, text, model::kProductName);
}

std::string system_reason(int code) {
  char text[256];
  const int n = services::OsErrorText(code, text, static_cast<int>(sizeof text));
  return std::string(text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text))));
}

// Whether the two names stand for one file (links followed): a project named "p.txt", or a
// text name that links to the project file.
bool same_file(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void print_text_file(const std::string& file_name) {
  hardcopy::IGrHardcopySet(5, 2);     // portrait
  hardcopy::IGrHardcopySet(101, 125);  // characters per printed line
  hardcopy::IGrHardcopySet(34, 5);    // left margin
  hardcopy::IGrHardcopySet(35, 10);   // top margin
  hardcopy::IGrHardcopySet(36, 5);    // right margin
  hardcopy::IGrHardcopyTextFile(file_name);
}

}  // namespace

TextFileOutcome SAVEFUNDARARESULTSINTOTEXTFILE(const model::ProjectModel& project,
                                               std::string_view project_file_name, std::int32_t print_mode,
                                               std::string_view web_address) {
  TextFileOutcome outcome;
  outcome.file_name = reports_text::text_file_name(project_file_name);
  const std::string project_file(services::trimmed(project_file_name));

  if (!project_file.empty() && same_file(outcome.file_name, project_file)) {
    outcome.status = TextFileStatus::is_project_file;
    show_save_failure_box(outcome.file_name, "It is the project file.");
    return outcome;
  }

  // The whole file is composed before anything on disk changes. Departure: it is written in
  // UTF-8, not in the desktop's code page, since the editors and viewers it opens in read UTF-8
  // and would show every accented letter of a title or name as an invalid character.
  const std::string bytes = services::utf8_from_windows1252(reports_text::results_text(project, project_file_name));
  const int error = services::atomic_save(outcome.file_name, [&bytes](int fd) {
    return services::write_fully(fd, bytes.data(), bytes.size());
  });
  if (error != 0) {
    outcome.system_error = error > 0 ? error : 0;
    if (error == EACCES || error == EPERM || error == EROFS) {
      outcome.status = TextFileStatus::no_access;
      show_no_access_box(outcome.file_name, web_address);
    } else {
      outcome.status = TextFileStatus::failed;
      show_save_failure_box(outcome.file_name, error > 0 ? system_reason(error) : std::string("Not written."));
    }
    return outcome;
  }

  outcome.status = TextFileStatus::written;
  if (print_mode == 1)
    print_text_file(outcome.file_name);
  else
    dispatch::steps::open_on_desktop(outcome.file_name, dispatch::steps::DesktopItem::saved_file);
  return outcome;
}

void view_output_file(const model::ProjectModel& project, std::string_view project_file_name,
                      std::string_view web_address) {
  TEXTREPORTPRINTMODE = 0;
  (void)SAVEFUNDARARESULTSINTOTEXTFILE(project, project_file_name, TEXTREPORTPRINTMODE, web_address);
}

}  // namespace reports

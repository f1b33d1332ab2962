// Online help over the desktop's programs.

#include "windows/help.h"

#include "platform/desktop.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/os_directory.h"
#include "services/statuses.h"
#include "windows/documents.h"
#include "windows/processes.h"

namespace windows {
namespace {

// Shows online help for a name by sorting it into a kind from its prefix or ending and handing it
// to the opener for that kind. WHelpFile drives it: it trims the name, classifies a lower-case
// copy, turns a positive topic number into a page anchor, and finds the file on disk unless the
// name is a web address. Each branch leaves its outcome in one status, which is reported once at
// the end.
enum class HelpKind { html_help_topic, win_help, html_help, web, local_page, pdf, unknown };

// Changes only A to Z, byte for byte, so the copy keeps the length of the text and a position
// found in it also holds in the original.
std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool ends_with(std::string_view text, std::string_view end) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the ending.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The order of the tests matters: "ms-its:guide.chm::/intro.htm" also ends in ".htm", and a web
// address may end in ".html" or ".pdf", so the prefixes are tried before the endings.
HelpKind kind_of(std::string_view lower) {
  if (lower.starts_with("ms-its:") && lower.find(".chm::/") != std::string_view::npos)
    return HelpKind::html_help_topic;
  if (ends_with(lower, ".hlp")) return HelpKind::win_help;
  if (ends_with(lower, ".chm") || ends_with(lower, ".col")) return HelpKind::html_help;
  if (lower.starts_with("http://") || lower.starts_with("https://")) return HelpKind::web;
  if (ends_with(lower, ".htm") || ends_with(lower, ".html")) return HelpKind::local_page;
  if (ends_with(lower, ".pdf")) return HelpKind::pdf;
  return HelpKind::unknown;
}

// The file a help name names: where it says, else beside the program; empty when neither.
std::string help_file(std::string_view file) {
  services::FixedText<services::kPathBuffer> full;
  services::IOsFullPathname(file, full);
  if (services::IOsNameExists(full.trimmed())) return std::string(full.trimmed());
  services::FixedText<services::kPathBuffer> program;
  services::IOsCommandLineArg(0, program);
  services::IOsFullPathname(program.trimmed(), full);
  const std::string_view program_path = full.trimmed();
  const std::size_t cut = file.rfind('/');
  const std::string_view last_part = cut == std::string_view::npos ? file : file.substr(cut + 1);
  // Only the last part of the name is kept: "docs/guide.pdf" with the program at "/opt/app/run"
  // gives "/opt/app/guide.pdf".
  std::string path(program_path.substr(0, program_path.rfind('/') + 1));
  path += last_part;
  return services::IOsNameExists(path) ? path : std::string();
}

// The topic number as the anchor of a page: written eleven wide, then left-justified.
std::string topic_text(int topic) {
  // Eleven characters hold any 32-bit integer with its sign; 42 arrives as nine blanks and "42",
  // and the blanks are then dropped.
  services::FixedText<11> text;
  services::IntegerToString(topic, text, "(I11)");
  std::string_view digits = text.trimmed();
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  return std::string(digits);
}

// A local page with the program the desktop gives its type, or the desktop itself.
int show_local_page(const std::string& path, const std::string& fragment) {
  services::FixedText<512> program;
  int status = 0;
  OsFindExecutable(status, path, program);
  if (status != 0) {
    return platform::desktop_open_file(path, fragment) ? services::status::kOk
                                                        : services::status::kHelpViewerError;
  }
  // Program and page are quoted separately so that blanks in the program's path do not split it.
  // The page goes as a URL because the topic follows it after "#".
  std::string command = "\"";
  command += program.trimmed();
  command += "\" \"";
  command += platform::file_url(path);
  if (!fragment.empty()) {
    command += '#';
    command += fragment;
  }
  command += '"';
  int process = 0, job = 0, exit_code = 0, os_code = 0;
  OsRunCommand(0, -1, process, job, exit_code, status, os_code, command);
  // The close has its own status variable, so it cannot overwrite the result of the launch that is
  // returned below.
  int ignored = 0;
  if (process != 0) OsCloseHandle(process, ignored);
  return status == services::status::kOk ? services::status::kOk : services::status::kHelpViewerError;
}

}  // namespace

void HtmlHelpShow(int, int, int, int& status, std::string_view, std::string_view) {
  status = services::status::kHelpLibraryMissing;
}

void WinHelpShow(int, int, int, int& status, std::string_view, std::string_view) {
  status = services::status::kHelpViewerError;
}

void HelpViewersClose() {}

void WHelpFile(std::string_view name, int topic, int popup) {
  std::string_view text = services::trimmed(name);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) {
    HelpViewersClose();
    return;
  }
  // Used only for classifying and searching; paths and addresses are cut from the text as typed,
  // since file names may be case-sensitive.
  const std::string lower = lower_case(text);
  const HelpKind kind = kind_of(lower);
  int status = services::status::kOk;
  const std::string fragment = topic >= 1 ? topic_text(topic) : std::string();

  if (kind == HelpKind::unknown) {
    status = services::status::kInvalidHelpExtension;
  } else if (kind == HelpKind::web) {
    std::string address(text);
    if (!fragment.empty()) {
      address += '#';
      address += fragment;
    }
    if (!platform::desktop_open_address(address)) status = services::status::kHelpViewerError;
  } else {
    std::string_view file = text;
    if (kind == HelpKind::html_help_topic) {
      // Takes what lies between the seven-character prefix and "::/": in
      // "ms-its:guide.chm::/intro.htm" the mark is at 16, so 9 characters, "guide.chm", remain.
      file = text.substr(7, lower.find("::/") - 7);
    } else if (kind == HelpKind::local_page && lower.starts_with("file://")) {
      file = text.substr(7);
    }
    const std::string path = help_file(file);
    if (path.empty()) {
      status = services::status::kOpenFailed;
    } else if (kind == HelpKind::win_help) {
      // Topic 0 still selects 2 here although its fragment is empty, as fragments start at topic
      // 1; a negative topic selects 1.
      WinHelpShow(topic >= 0 ? 2 : 1, popup, topic, status, path, fragment);
    } else if (kind == HelpKind::html_help || kind == HelpKind::html_help_topic) {
      HtmlHelpShow(topic >= 0 ? 2 : 1, popup, topic, status, path, fragment);
    } else if (kind == HelpKind::local_page) {
      status = show_local_page(path, fragment);
    } else if (!platform::desktop_open_file(path)) {
      // Only a PDF reaches this branch, and it is opened without the topic.
      status = services::status::kHelpViewerError;
    }
  }
  if (status != services::status::kOk) services::ErrorReport(status, "WHelpFile");
}

}  // namespace windows

#pragma once
// Online help: a help file, web page or document shown by the kind its name says.
//
// There are no help viewers here for the two viewer formats: a ".hlp" file gives 1030 and an
// HTML Help file or address (".chm", ".col", "ms-its:") 1081, each once the file is found. Web
// pages, local HTML pages and PDF documents go to the desktop's programs.

#include <string>
#include <string_view>

namespace windows {

// Shows help (kinds in the order they are tested, ignoring case): an "ms-its:" address into a
// ".chm", ".hlp", ".chm" or ".col", an "http://" or "https://" address, ".htm" or ".html"
// (optionally written with "file://"), ".pdf"; anything else reports 1031. A file that is
// neither where its name says nor beside the program reports 1. A topic number of 1 or more
// is appended to a web or local page's address as "#" and its number. A blank name closes the
// help viewers. Failures are reported under "WHelpFile".
void WHelpFile(std::string_view name, int topic = -1, int popup = 0);

// The viewers' own routines: status 1081 (HTML Help) and 1030 (WinHelp), as they are absent.
void HtmlHelpShow(int request, int popup, int topic, int& status, std::string_view file,
                  std::string_view keyword);
void WinHelpShow(int request, int popup, int topic, int& status, std::string_view file,
                 std::string_view keyword);
// Nothing to close: no viewer is ever started.
void HelpViewersClose();

}  // namespace windows

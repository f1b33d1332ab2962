#pragma once
// Page furniture a printed report can ask for: a one-line header and footer naming the project
// and its file, and a framed cover page. Both draw on the current target (normally a page the
// caller opened) and neither opens, ends or prints a page. Nothing in the program calls them
// yet. The project file name comes from the caller: the model holds none.

#include <cstdint>
#include <string_view>

#include "model/project_model.h"

namespace reports {

// "Title: " and the project title near the top edge, "File: " and the file name near the
// bottom edge, in grey.
void PRINTFUNDARAFILENAMEPROJECTTITLE(const model::ProjectModel& project,
                                      std::string_view project_file_name);

// Clears the caller's area, then frames the whole target and writes the cover title at its top.
// Cover kinds 1, 2 and 3 (title twice, one and a half times and once the base size) also get
// the block of project information and the program name; any other kind gets the title at one
// and a half times the base size and no block.
void PRINTFUNDARACOVERPAGE(const model::ProjectModel& project, std::string_view project_file_name,
                           std::string_view cover_title, std::int32_t cover_kind);

}  // namespace reports

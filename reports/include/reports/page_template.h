#pragma once
// The frame that closes every printed page: a border along the page's edges and the title
// block across its bottom tenth, with the program's name and the project's title, date and
// file name. Drawn after the page's content, just before the page ends.

#include <string_view>

#include "model/project_model.h"

namespace reports {

// Draws on the current target (a printer page of a running job). The area is left as the
// whole page with units 0 to 1; the other settings it makes (colour, font, placement, pen
// width, fill style) stay as set, since every caller ends the page right after.
// project_file_name: the project's full path, blank for an untitled project.
void FUNDARAOUTPUTTEMPLATE(const model::ProjectModel& project, std::string_view project_file_name);

}  // namespace reports

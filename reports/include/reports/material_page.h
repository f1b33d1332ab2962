#pragma once
// The printed "Material Set Information" page of one soil layer: a title, the layer number, a
// bar in the material's colour, the material's name, its capacity model with the parameters
// and the layer's T-Z and Q-Z models, one column of lines from the top of the page down.

#include <cstdint>
#include <functional>

#include "model/project_model.h"

namespace reports {

// Draws the page of soil layer `layer` (1-based) on the open hardcopy page; the caller closes
// it with the page frame and ends it. A line that would reach into the title block at the
// foot of the page goes to a continuation page: `page_template` (the frame and title block,
// may be empty) closes the full page, the page is ended and the column goes on from the top.
// A layer number outside the layer table draws nothing.
//
// Leaves the whole page as area with user units 0..1, RGB colour numbering, the dark blue
// text colour, the body font, left-justified text and solid fill in force; the character
// proportion rule is put back as it was and the hardcopy line width is left at 1.
void PRINTFUNDARAMATERIAL(const model::ProjectModel& project, std::int32_t layer,
                          const std::function<void()>& page_template);

}  // namespace reports

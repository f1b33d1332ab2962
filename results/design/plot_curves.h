#pragma once
// Steps the design and multiple load case dialogs share around their charts: the picture made
// ready, the warning for an empty selection, and the texts of their lists.

#include <string>
#include <string_view>

namespace results_design {

// The target made ready: the picture field of the dialog (screen form) or the caller's target,
// the area and units (0, 0)-(1, 1), erased.
void prepare_picture(int dialog, int field, bool screen);

// The warning shown for an empty selection.
void warn_nothing_selected(std::string_view text);

// The text without its leading and trailing blanks.
std::string_view stripped(std::string_view text);
// The text cut or blank-padded to `length`.
std::string padded(std::string_view text, std::size_t length);

}  // namespace results_design

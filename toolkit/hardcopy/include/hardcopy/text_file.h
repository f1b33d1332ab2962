#pragma once
// Prints a plain text file on the current hardcopy device with the text-file options 101-110:
// characters per line, lines per page, the pages printed, style, wrapping, carriage control
// in column 1, tab width, the face, and whether the document is started and ended here.

#include <optional>
#include <string_view>

namespace hardcopy {

void IGrHardcopyTextFile(std::string_view file_name,
                         std::optional<std::string_view> output_name = std::nullopt,
                         std::optional<std::string_view> title = std::nullopt);

}  // namespace hardcopy

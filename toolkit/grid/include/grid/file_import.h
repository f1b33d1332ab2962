#pragma once
// The grid editor's Open: asks for a CSV or TSV file (or takes the one named), loads it into
// the editor's grid and says what went wrong in a message box.

#include <string>
#include <string_view>

namespace grid {

// The editor flag that lets a load add rows.
inline constexpr int kEditorFlagGrowRows = 0x100000;

// windowNumber: the grid editor's window, current for the load. mode 1 asks for the file
// first (the chosen name comes back in fileName); any other mode loads fileName. status: 1
// when the grid holds data from the file (also after a data error), 0 when nothing was read.
// filter: empty for CSV, TSV and all files.
void GridEditorFileImport(int windowNumber, int mode, int editorFlags, int loadOptions, int& filterIndex,
                          int& status, std::string& fileName, std::string_view filter = {});

}  // namespace grid

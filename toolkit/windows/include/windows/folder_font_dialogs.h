#pragma once
// The folder browser and the font dialog: common dialogs the application does not open.

#include <optional>
#include <string_view>

#include "services/fixed_text.h"

namespace windows {

// Flags of FolderBrowse.
namespace folder_flag {
inline constexpr int accept_missing = 4;  // a folder that does not exist is taken as typed
inline constexpr int offer_create = 64;   // a folder that does not exist may be created
}  // namespace folder_flag

// Lets the user choose a folder, or type one. folder: in, the folder shown first (blank or
// missing: the current directory); out, the chosen folder, blank-padded. title: blank or
// absent "Select Directory". OK examines the folder typed: a file, or a missing folder the
// flags neither create nor accept, is refused with a message and the browser stays open.
// ModalAnswer 1 when a folder was chosen, else 2 and folder stays. Status 1023 (under
// "FolderBrowse") when the folder does not fit, 1004 when no dialog could be shown.
void FolderBrowse(services::TextRef folder, std::optional<std::string_view> title = std::nullopt,
                  std::optional<int> flags = std::nullopt);

// Lets the user choose a font: face (in and out, blank-padded), size in whole points, bold and
// italic (0 or 1) and the character set, which comes back as given. The toolkit's dialog
// template 32126 + the two low bits of style must be present (1007 under "FontSelect"
// otherwise, and nothing opens). title: absent "Font". ModalAnswer 1 chosen, 2 cancelled
// (nothing changes); 1004 when no dialog could be shown.
void FontSelect(services::TextRef face, int& points, int& bold, int& italic, int& charset, int style,
                std::optional<std::string_view> title = std::nullopt);

}  // namespace windows

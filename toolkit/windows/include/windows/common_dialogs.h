#pragma once
// The common dialogs: choosing files and colours, the place they open at, and the directory
// test of the folder routines.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"

namespace windows {

// Flags of WSelectFile.
namespace file_flag {
inline constexpr int save = 1;                // a save dialog (else open)
inline constexpr int prompt = 2;              // save: ask before overwriting; open: offer to create
inline constexpr int path_may_not_exist = 4;  // else the folder of a typed name must exist
inline constexpr int change_directory = 8;    // the current directory follows the chosen folder
inline constexpr int multiple = 16;           // open: several files
inline constexpr int default_extension = 32;  // a name without extension gets the filter's
inline constexpr int file_must_exist = 128;   // open: only existing files
}  // namespace file_flag

inline constexpr int kFilterTextLength = 1000;
inline constexpr int kTitleLength = 256;

// Lets the user choose a file. filter: pairs of description and pattern, each ended by the
// filter's last character ("Fundara file (*.fdr)|*.fdr|"); a blank or malformed filter offers
// all files. fileName: in, a folder and a name to start from ("/home/me/piles/a.fdr"; a
// blank folder or one that does not exist: the current directory); out, the chosen path,
// blank-padded; with flag 16, the folder and the names each ended by a zero byte, and one
// more zero byte after the last. title: blank or absent "Select File". filterIndex: in and
// out, the filter chosen, from 1. ModalAnswer 1 when a file was chosen, else 2 and nothing
// passed in changes. Status 1023 (under "WSelectFile") when the choice does not fit into
// fileName, 1004 when no dialog could be shown.
void WSelectFile(std::string_view filter, std::optional<int> flags, services::TextRef fileName,
                 std::optional<std::string_view> title = std::nullopt, int* filterIndex = nullptr);
// WSelectFile with its owner named, placed over it: the file dialog of a window which never
// takes the focus itself (an editor behind its text control). A dead or absent owner leaves
// the dialog to DialogOwnerWindow.
void WSelectFileFor(platform::Handle owner, std::string_view filter, std::optional<int> flags,
                    services::TextRef fileName, std::optional<std::string_view> title = std::nullopt,
                    int* filterIndex = nullptr);
// WSelectFile's body for a dialog that is itself modal: the same choice with the title as
// given, freezing the other windows only when asked. True when a file was chosen; ModalAnswer
// is left alone.
[[nodiscard]] bool select_file_body(std::string_view filter, int flags, services::TextRef fileName,
                                    std::string_view title, int* filterIndex, bool freeze,
                                    platform::Handle owner = platform::Handle::none);

// Lets the user choose a colour (red + 256 green + 65536 blue; only the low 24 bits count).
// title: absent "Colour". customColours: replace the 16 custom colours the toolkit keeps
// between calls. Chosen: colour and the kept custom colours are updated, ModalAnswer 1;
// cancelled: colour stays, ModalAnswer 2; 1004 (under "WSelectColour") when no dialog could be
// shown.
void WSelectColour(int& colour, std::optional<std::string_view> title = std::nullopt,
                   std::optional<std::span<const int, platform::kCustomColourCount>> customColours = std::nullopt);
// The custom colours kept.
[[nodiscard]] std::span<const int, platform::kCustomColourCount> custom_colours();
// WSelectColour over a custom-colour table of the caller's own (the dialog shows it and a
// choice keeps the user's changes in it); the toolkit's table stays as it is.
void select_colour_with(int& colour, std::string_view title, std::array<int, platform::kCustomColourCount>& custom);

// Where common dialogs open: this offset in pixels inside the client area of their window.
void CommonDialogOffsetSet(int x, int y);
// A point of a client area on the screen. window < 0: the active dialog, else the top-level
// window of the last active window; isDialog != 0: the loaded dialog with the id window;
// otherwise window number window. A point of no such window is returned as it is.
[[nodiscard]] platform::Point ClientPointToScreen(int window, int isDialog, int x, int y);
// Places a common dialog at the offset inside window (-1 as ClientPointToScreen).
void CommonDialogPlace(platform::DialogFrame& dialog, int window);
// What the toolkit does as a common dialog opens: the stored title as its caption, placed
// as above (window -1).
void CommonDialogHook(platform::DialogFrame& dialog);
// What the printer and page set-up dialogs do as they open: placed as above (window -1),
// their own caption kept.
void CommonDialogInitHook(platform::DialogFrame& dialog);
// The caption CommonDialogHook gives (up to 256 characters).
void common_dialog_title_set(std::string_view title);

// The parts of a filter text as the file dialog offers them (bad filters: all files).
[[nodiscard]] std::vector<platform::FileFilter> file_filters_of(std::string_view filter);

// The folder and name a file name starts the dialog with.
struct FileNameParts {
  std::string folder;  // blank: the current directory
  std::string name;
};
[[nodiscard]] FileNameParts file_name_parts(std::string_view file_name);

}  // namespace windows

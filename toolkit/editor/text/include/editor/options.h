#pragma once
// The editor's option word, fonts and the texts its window shows: title, save question, filter
// list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// EditorFlags.
inline constexpr std::uint32_t EditWordWrap = 0x1;
inline constexpr std::uint32_t EditMustExist = 0x2;
inline constexpr std::uint32_t EditViewOnly = 0x4;
inline constexpr std::uint32_t EditCommandLine = 0x8;
inline constexpr std::uint32_t EditCommandHistory = 0x10;
inline constexpr std::uint32_t EditNoToolbar = 0x20;
inline constexpr std::uint32_t EditRichText = 0x40;
inline constexpr std::uint32_t EditModifiedMark = 0x80;
inline constexpr std::uint32_t EditNoNewOpen = 0x100;
inline constexpr std::uint32_t EditNoSaveAs = 0x200;
inline constexpr std::uint32_t EditNoPrint = 0x400;
inline constexpr std::uint32_t EditCommandFont = 0x800;
inline constexpr std::uint32_t EditNoUnderline = 0x1000;
inline constexpr std::uint32_t EditNoSave = 0x2000;
inline constexpr std::uint32_t EditMultiBuffer = 0x4000;
inline constexpr std::uint32_t EditNoClose = 0x8000;
inline constexpr std::uint32_t EditRawPositions = 0x10000;
inline constexpr std::uint32_t EditBackup = 0x20000;
inline constexpr std::uint32_t EditProgramCommands = 0x40000;
inline constexpr std::uint32_t EditCommandTop = 0x80000;
inline constexpr std::uint32_t EditHideFileName = 0x400000;
inline constexpr std::uint32_t EditPopupOnly = 0x800000;
inline constexpr std::uint32_t EditQuietOpen = 0x1000000;
inline constexpr std::uint32_t EditLargeButtons = 0x4000000;
inline constexpr std::uint32_t EditNoSavePrompt = 0x10000000;
inline constexpr std::uint32_t EditNoStatus = 0x20000000;
inline constexpr std::uint32_t EditNoAlignKeys = 0x80000000;

// EditorMode.
inline constexpr int kEditorWaiting = 1;
inline constexpr int kEditorModeless = 2;

struct EditorFace {
  std::string_view name;
  int pitch;
  int family;
};
// Faces 0-5; 6 is a named face, 7 and 8 the system's menu and status-bar fonts.
inline constexpr EditorFace EditorFaceTable[6] = {{"Courier New", 1, 48},    {"Arial", 2, 32},
                                                  {"Times New Roman", 2, 16}, {"Lucida Console", 1, 0},
                                                  {"Tahoma", 2, 32},         {"Georgia", 2, 16}};
inline constexpr int kNamedFace = 6;

// The font as an editor takes it. The caller presets face 3, size 0 and character set 1 (or
// -1 for "keep", as the format routine does); a font number outside 0-16, and 5, leaves face
// and size and gives 1116; a face name (trailing blanks cut) wins over the number, face 6, and
// the number's own size is then not applied. A negative size counts as 0.
struct EditorFontChoice {
  int faceIndex = 3;
  int size = 0;
  int charset = 1;
  std::string faceName;  // the named face, index 6
  int status = 0;
};
// Absent arguments are nullptr.
void EditorFontOptions(const int* fontNumber, const int* size, const std::string_view* faceName,
                       const int* charset, EditorFontChoice& choice);

// The caption of an editor frame: the base title, then " - [", the name, " *" while modified
// (with EditModifiedMark), "]"; without a base title the name alone. The status-bar pane of a
// frame without a caption shows `editor_pane_title`.
[[nodiscard]] std::string editor_caption_text(std::string_view baseTitle, std::string_view fileName,
                                              std::uint32_t flags, bool modified);
[[nodiscard]] std::string editor_pane_title(std::string_view fileName, std::uint32_t flags, bool modified);

// "Save changes?" or "Save changes to <name>?".
[[nodiscard]] std::string editor_save_question(std::string_view fileName, std::uint32_t flags);

// The save dialog's filters, description and pattern in turn: a filter list given to the
// editor split at every occurrence of its last character (at most 1000 characters), else the
// standard lists.
[[nodiscard]] std::vector<std::string> editor_file_filters(std::string_view fileFilter, std::uint32_t flags);

}  // namespace editor

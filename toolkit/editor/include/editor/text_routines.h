#pragma once
// The public text routines of the current editor window. Texts are Windows-1252 bytes with CR LF,
// CR or LF line ends; positions are 1-based and count a line end as two characters. A window
// that is no editor reports 1028 under the routine's name and changes nothing.

#include <optional>
#include <string_view>

namespace editor {

void WEditPutText(std::string_view text);
[[nodiscard]] int WEditPos(int code, int value);

struct WEditFormatArgs {
  std::optional<int> ito;
  std::optional<int> ifont;
  std::optional<std::string_view> fontname;
  std::optional<int> ibold;
  std::optional<int> iitalic;
  std::optional<int> iunderline;
  std::optional<int> isize;
  std::optional<int> icolour;
  std::optional<int> ibackcolour;
  std::optional<int> iflags;
};
void WEditFormatText(int ifrom, const WEditFormatArgs& args = {});
void WEditPutTextPart(std::string_view text, int ifrom, std::optional<int> ito = std::nullopt);
void WEditSetPos(int ipos, std::optional<int> iflags = std::nullopt);

// Backup copies on saving on (non-zero) or off, for the current editor.
void EditorBackupOption(int flag);

// The current editor's whole text for a program (CR LF line ends); empty for no editor.
[[nodiscard]] std::string editor_program_text();

}  // namespace editor

#pragma once
// Reading and writing an editor's files. A file is read whole and closed again (nothing keeps
// it open between load and save); saving replaces it safely, so a failure leaves the old file
// whole. Failures come back as the message box the editor shows: its caption and its text.

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// The control's text limit, in characters.
inline constexpr std::size_t kEditorTextLimit = 104857500;
// Longest full file name an editor holds; a longer one is refused, never cut.
inline constexpr std::size_t kEditorNameLimit = 259;

struct FileFailure {
  std::string caption;  // "Open Error", "Read Error" or "Write Error"; empty: no failure
  std::string text;
  [[nodiscard]] bool failed() const { return !caption.empty(); }
};

// Rich text by name: a name ending in ".rtf", in any letter case.
[[nodiscard]] bool rich_text_name(std::string_view name);
// Rich text by content: the first five bytes are "{\rtf".
[[nodiscard]] bool rich_text_content(std::string_view bytes);

// Reads a whole file. Refused with "Open Error" (the system's message, a line feed, the name):
// a name longer than kEditorNameLimit, a name that cannot be opened, anything but a regular
// file (never opened for reading, so a FIFO or device cannot block), and a file of more than
// `byte_limit` bytes. "Read Error": the read failed or gave fewer bytes than the file's size.
[[nodiscard]] FileFailure read_editor_file(const std::string& name, std::size_t byte_limit, std::string& bytes);

// Replaces the file by the bytes through the atomic save; with `backup` the old file is copied
// to the name with ".bak" added first (a failed copy is not reported). "Open Error" when the new
// file cannot be made (the system's message, a line feed, the name), "Write Error" when its
// bytes cannot be written or put in place.
[[nodiscard]] FileFailure write_editor_file(const std::string& name, std::string_view bytes, bool backup);

// The system's message for an errno value.
[[nodiscard]] std::string system_message(int error);

}  // namespace editor

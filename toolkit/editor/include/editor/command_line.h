#pragma once
// The command line of an editor window: its keys and history, and the operations programs call
// on it. Texts are of any length; the history keeps the 100 newest entries.

#include <string>
#include <string_view>

#include "editor/window.h"
#include "platform/editor_controls.h"

namespace editor {

inline constexpr int kCommandHistoryLimit = 100;

// Builds the command line a new editor's flags ask for: a status (0, or 1033 for a waiting
// editor, which gets none).
[[nodiscard]] int editor_command_line_build(EditorWindowRecord& record);
void editor_command_line_remove(EditorWindowRecord& record);

// The command line's keys and its focus; true when the key is consumed.
bool EditorCommandLineProcedure(const platform::CommandLineEvent& event);
// Tab in the text of an editor with a command line: true when the focus moved there.
bool EditorTextTabProcedure(EditorWindowRecord& record, platform::Modifiers modifiers);

// Operations on the current editor's command line; statuses 0, 1028 (no editor), 1032 (no
// command line) or 1092 (no history).
[[nodiscard]] int EditorCommandLineGet(std::string& text);
[[nodiscard]] int EditorCommandLinePut(std::string_view text);
[[nodiscard]] int EditorCommandLabelSet(std::string_view text);
[[nodiscard]] int EditorCommandLineFocus();
[[nodiscard]] int EditorCommandHistoryCheck();
[[nodiscard]] int EditorCommandHistoryClear();
[[nodiscard]] std::string EditorCommandHistoryItem(int index);
void EditorCommandHistoryInsert(int index, std::string_view text);

}  // namespace editor

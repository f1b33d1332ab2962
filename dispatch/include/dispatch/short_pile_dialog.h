#pragma once
// The older short-pile dialog 148, which no command opens: its close row, its picture's repaint,
// its copy, print and run buttons. No resource file holds that dialog (the short-pile tool's
// window took its place), so its numbers are named here rather than in a resource header.

namespace dispatch::short_pile_dialog {

inline constexpr int kDialog = 148;
inline constexpr int kCopyGraphButton = 1346;
inline constexpr int kRunButton = 1351;
inline constexpr int kPicture = 1357;
inline constexpr int kPrintButton = 1688;

}  // namespace dispatch::short_pile_dialog

#pragma once
// Inside the window layer: the status numbers its routines report, each with its one text in
// the error reporter's table.

namespace windows {

inline constexpr int kItemNotFound = 1001;          // "Invalid menu item"
inline constexpr int kMenuOrToolbarMissing = 1002;  // "Menu or toolbar not present in resource"
inline constexpr int kInvalidWindow = 1003;         // "Invalid window handle"
inline constexpr int kDialogFailed = 1004;          // "Common dialog function call failed"
inline constexpr int kDialogMissing = 1007;         // "Dialog not present in resource"
inline constexpr int kInvalidImage = 1015;          // "Invalid resource image identifier"
inline constexpr int kParentHidden = 1016;          // "Unable to display window/dialog, parent window hidden"
inline constexpr int kTooSmall = 1023;              // "Variable too small to receive text"
inline constexpr int kAlreadyConverted = 1038;      // "Window already converted to a different type"
inline constexpr int kParentCombined = 1046;        // "Parent window is combined with a dialog"
inline constexpr int kParentSpecial = 1056;         // "Parent window is converted to a special type"
inline constexpr int kInsideWindowsExist = 1057;    // "Cannot convert window when InsideParent windows exist"
inline constexpr int kTooManyWindows = 1121;        // "Too many windows"
inline constexpr int kCreationFailed = 1122;        // "Window creation failed"
inline constexpr int kInvalidState = 1126;          // "Invalid menu property type or state"

}  // namespace windows

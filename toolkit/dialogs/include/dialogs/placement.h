#pragma once
// The current dialog as a whole: its caption and icon, and the show at the toolkit's default
// placement next to its owner used by the toolkit's own option dialogs.

#include <optional>
#include <string_view>

namespace dialogs {

// ---- public routines ----
// title: the caption (a tab page's title labels its tabs instead); icon: 0 the program's icon,
// another number an icon resource, -1 (the default) leaves the icon.
void WDialogTitle(std::optional<std::string_view> title = std::nullopt, std::optional<int> icon = std::nullopt);
// Shows the current dialog at the default placement offset inside the owner's client area
// (owner -1: the active dialog or window).
void DialogShowAtOffset(std::optional<int> focus = std::nullopt, std::optional<int> mode = std::nullopt,
                        std::optional<int> owner = std::nullopt);

// ---- internal operations ----
void DialogTitleSet(int icon, int setTitle, int& status, std::string_view title);
// Where DialogShowAtOffset shows the current dialog: screen pixels for a top-level dialog,
// window units of its window for an embedded one.
void StandardDialogPosition(int owner, int& x, int& y);

}  // namespace dialogs

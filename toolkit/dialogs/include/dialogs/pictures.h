#pragma once
// Pictures of push buttons and statics put at run time (resources, memory bitmaps, memory
// metafiles, memory icons), the tooltips of fields, and the memory icon table.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dialog_widgets.h"

namespace dialogs {

// DialogImageKind: what the source number of WDialogPutImage names.
namespace image_kind {
inline constexpr int bitmap_resource = 1;
inline constexpr int icon_resource = 2;    // 0: the program's icon
inline constexpr int memory_bitmap = 3;
inline constexpr int memory_metafile = 4;
inline constexpr int metafile_resource = 5;
inline constexpr int memory_icon = 6;
}  // namespace image_kind

// Option bit 1 of WDialogPutImage: a bitmap on a push button keeps its own background.
inline constexpr int kImageKeepBackground = 1;

// One entry of the memory icon table: width x height pixels, rows from the top, each
// red + 256 green + 65536 blue + 16777216 transparency (0 opaque, 255 invisible). Width 0 is
// an empty entry.
struct MemoryIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// MemoryIconTable, entries numbered from 1 (entries[n - 1]). Nothing in the program fills
// it; it is emptied at shutdown.
std::vector<MemoryIcon>& memory_icon_table();

// ---- public routines ----
void WDialogPutImage(int field, int source, std::optional<int> kind = std::nullopt,
                     std::optional<int> option = std::nullopt);
// text: blank-padded; absent or all blank removes the field's tooltip. delay: milliseconds
// before the tip shows, -1 the default; it counts only when the tooltip is made.
void WDialogTooltip(int field, std::optional<std::string_view> text = std::nullopt,
                    std::optional<int> delay = std::nullopt);

// ---- internal operations ----
// Kinds 1-5 into a push button or static of the current dialog.
void PictureImageSet(int field, int source, int kind, int option, int& status);
// A picture of width x height memory-icon pixels into a push button or static.
void MemoryIconSet(int field, int width, int height, const std::vector<std::uint32_t>& pixels,
                   int& status);
// Every pixel of the top-left pixel's colour becomes the button face colour.
void ButtonBitmapTransparent(platform::Picture& bitmap);
// text without trailing blanks; empty removes the tooltip.
void TooltipSet(int field, int delay, int& status, std::string_view text);
// Frees the memory icon table; n >= 1 then makes n empty entries.
void DialogImageTableReset(int n);

}  // namespace dialogs

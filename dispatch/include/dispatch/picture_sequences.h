#pragma once
// The picture copy and print sequences. Every copy command runs one sequence (the "Copying"
// notice, a memory bitmap 1800 pixels wide drawn by the picture's bitmap form, the clipboard)
// and every print command another (the page set-up, the printer with 30-point margins, one
// page drawn by the picture's printer form under the job title); a row gives what differs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "resources/names/application.h"

namespace dispatch {

inline constexpr int kCopyingDialog = res::application::copying_dialog;
inline constexpr int kCopyingText = res::application::copying_text;
inline constexpr int kCopyBitmapWidth = 1800;
inline constexpr int kPrintMargin = 30;  // points, on every side

struct CopyRow {
  int height = 0;  // of the bitmap, in pixels
  // Draws the picture into the selected target (the bitmap).
  std::function<void()> draw;
  // Runs after the notice is hidden and before the bitmap is made.
  std::function<void()> before_bitmap;
};

struct PrintRow {
  std::string_view job_title;
  // Draws the page.
  std::function<void()> draw;
  // Runs before the page set-up is shown.
  std::function<void()> before;
  // Runs at the end, also after Cancel: redraws what the print drew over on the screen.
  std::function<void()> redraw;
};

// How a copy ended.
enum class CopyResult {
  copied,
  no_bitmap,     // the bitmap could not be made or drawn into: nothing was drawn
  not_on_clipboard,
};

// The copy sequence. A bitmap that cannot be made or selected stops it before anything is
// drawn (drawing would otherwise land in the window); that and a failed clipboard put are
// told in a box. The bitmap never outlives the call.
CopyResult run_copy_sequence(const CopyRow& row);

// The print sequence. Cancel in the page set-up prints nothing. A job that fails to start or
// to end is told in a box. Returns true when a page was sent.
bool run_print_sequence(const PrintRow& row);

// The "Copying" notice, up long enough to be painted, then hidden again; with an icon
// resource, the notice shows that icon (its title stays).
void show_copying_notice(std::optional<int> icon = std::nullopt);

// The picture as it stands on the screen: the notice (with the icon given), then the inner
// 98 % of the dialog's picture field put on the clipboard at the best JPEG quality the image
// options hold.
void copy_picture_on_screen(int dialog, int field, std::optional<int> notice_icon = std::nullopt);
// The same area printed under the title after the image print options; Cancel prints nothing.
// Returns true when it was sent.
bool print_picture_on_screen(int dialog, int field, std::string_view title);

}  // namespace dispatch

/*
 * Turns a right click on a picture field into a floating menu. The first row whose field matches
 * the event decides, and is returned; null means no menu was opened.
 */
#include "dispatch/picture_menus.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"

namespace dispatch {
namespace {

constexpr int kRightButton = 3;
constexpr int kScreenPixels = 1;  // WMenuFloating: the position is in screen pixels

}  // namespace

const PictureMenu* open_picture_menu(std::span<const PictureMenu> menus, const windows::ToolkitEvent& event) {
  if (event.value1 != kRightButton) return nullptr;
  for (const PictureMenu& row : menus) {
    if (row.field != event.value4) continue;
    // Selected first because the position queries below name no dialog.
    dialogs::WDialogSelect(row.dialog);
    int x = event.pixelX + windows::WDialogInfo(16);
    int y = event.pixelY + windows::WDialogInfo(17);
    // With pixelX 5, WDialogInfo(16) 200 and field query 30, x is 235, otherwise 205.
    if (row.field_offset) {
      x += dialogs::DialogFieldQuery(row.field, 1);
      y += dialogs::DialogFieldQuery(row.field, 2);
    }
    (void)windows::WMenuFloating(row.menu, x, y, kScreenPixels);
    return &row;
  }
  return nullptr;
}

}  // namespace dispatch

#pragma once
// The life cycle of a dialog's fields: their set-up when the dialog is made, the re-layout of a
// resizable dialog, the colours fields are drawn in, and the release when the dialog goes.

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "windows/resources.h"

namespace dialogs {

// Runs once while the dialog is created: field records, automatic button styles, pictures
// named by control id, tree-view look, the dialog's record attached, its minimum size.
// Returns 1 when the window system should choose the focus field, else 0.
int DialogFieldsInit(platform::Handle dialog, DialogRecord* record);

// An image resource's picture as it stands.
[[nodiscard]] platform::Picture image_picture(const windows::ResourceImage& image);

// A bitmap resource's picture as its flags ask: with `transparent` every pixel of the top-left
// pixel's colour is transparent, with `map3d` the greys of the classic 3D look (128, 192 and
// 223) become the screen's 3D shadow, face and light colours; the key takes precedence.
[[nodiscard]] platform::Picture bitmap_picture(const windows::BitmapResource& bitmap);

// The colours a field is drawn in, by the field's record and class: text and background,
// -1 for the system default of the role.
struct FieldColours {
  int text = -1;
  int background = -1;
};
// Null-equivalent (both -1) for tree views and for windows without a field record.
[[nodiscard]] FieldColours FieldColourHandler(platform::Handle dialog, platform::Handle control);
// Gives a field the colours FieldColourHandler computes.
void field_colours_apply(platform::Handle field);

// The size message of a dialog: re-layout of a resizable dialog and the resize event of a
// drawing surface, for the size types 0 (restored) and 2 (maximised); 1 (minimised) does
// nothing.
void DialogSizeChanged(platform::Handle dialog, int sizeType, int width, int height);
// Moves the size grip of a resizable dialog to the client's corner; hidden while maximised.
void size_grip_place(platform::Handle dialog, int width, int height, bool maximised);
// The minimum tracking size of a resizable dialog (minWidth, minHeight) given to the window.
void dialog_minimum_size_apply(platform::Handle dialog);

// The dialog window is being destroyed: field records, fonts set by [Fonts] and pictures go.
void DialogFieldsRelease(platform::Handle dialog);

}  // namespace dialogs

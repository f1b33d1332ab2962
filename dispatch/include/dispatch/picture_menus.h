#pragma once
// The pop-up menus of the program's pictures: a right click over a picture opens its menu at the
// pointer; the choice comes back later as a command. Each view lists the menus of its own
// pictures.

#include <span>

#include "windows/events.h"

namespace dispatch {

struct PictureMenu {
  int field;
  int dialog;
  int menu;
  bool field_offset;  // the picture's own place in its dialog is added to the pointer
};

// Opens the menu of the picture the right click `event` was over; the row of that picture, or
// nullptr when the event is no right click or over no picture of `menus`.
const PictureMenu* open_picture_menu(std::span<const PictureMenu> menus, const windows::ToolkitEvent& event);

}  // namespace dispatch

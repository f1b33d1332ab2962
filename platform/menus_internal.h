#pragma once
// Between the menus and the test facility inside the platform library.

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <string>

#include "platform/window_system.h"

namespace platform::detail {

QMenuBar* menu_bar_of(Handle frame);
QToolBar* toolbar_of(Handle frame, int position);

// A floating menu is about to run its loop (testing_menus.cpp): the responder records it and
// schedules its answer.
void floating_menu_opening(QMenu* menu, Point screen);

// The last tooltip a toolbar showed, for the test facility.
struct ShownTooltip {
  std::string text;
  int display_ms = 0;
};
ShownTooltip& last_tooltip();

}  // namespace platform::detail

// Test facility for menus and toolbars: the floating-menu responder and the user's actions on
// menu bars and toolbars.

#include "platform/testing_menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <deque>

#include "internal.h"
#include "menus_internal.h"
#include "testing_state.h"

namespace platform::detail {
namespace {

// Answers floating menus on a test's behalf, plays the user's clicks and hovers on menu bars and
// toolbars, and reports what they show. A test queues answers in one shared responder before a
// menu opens; floating_menu_opening then takes the front one, records the menu and posts the
// answer to the event loop, where answer() walks to the item and clicks it. Actions on a menu bar
// use the same path search and sub-menu walk. Clicks on menu bars and toolbars go through
// queue_injection and happen in the next pump, while hovering, closing menus and asking for a
// tooltip act at once.
struct FloatingResponder {
  std::deque<int> answers;  // a command id to click, 0 to dismiss
  int shown = 0;
  int unanswered = 0;
  testing::ShownFloatingMenu last;
  Handle help_bar = Handle::none;  // the status bar read while an answer is highlighted
};

// Built on first use and shared by the whole process, so answers and counts carry over from one
// test to the next until clear_floating_menu_answers.
FloatingResponder& responder() {
  static FloatingResponder r;
  return r;
}

// Flattens the tree with each pop-up ahead of its own items: File holding Open, followed by Edit,
// gives the depths 0, 1, 0.
void collect(const QList<QAction*>& actions, int depth, std::vector<testing::ShownMenuItem>& out) {
  for (QAction* a : actions) {
    testing::ShownMenuItem item;
    item.depth = depth;
    item.separator = a->isSeparator();
    item.popup = a->menu() != nullptr;
    item.text = to_latin1(a->text());
    item.command = a->data().toInt();
    item.enabled = a->isEnabled();
    item.checked = a->isCheckable() && a->isChecked();
    out.push_back(item);
    if (QMenu* sub = a->menu()) collect(sub->actions(), depth + 1, out);
  }
}

// The actions from the top level down to the item with the command id: a plain item, or,
// with popups, a pop-up item too. Depth-first in order.
bool find_path(const QList<QAction*>& actions, int command, bool popups,
               std::vector<QAction*>& path) {
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    const bool is_popup = a->menu() != nullptr;
    // A pop-up whose own id matches is passed over unless popups is set, but its items are still
    // searched.
    if (a->data().toInt() == command && (!is_popup || popups)) {
      path.push_back(a);
      return true;
    }
    if (is_popup) {
      path.push_back(a);
      if (find_path(a->menu()->actions(), command, popups, path)) return true;
      // Nothing below matched, so the pop-up comes off again; a failed search leaves path as it
      // came in.
      path.pop_back();
    }
  }
  return false;
}

// Opens the sub-menus along a path from an open menu as the keyboard does; the menu holding
// the last action, or null when one did not open.
QMenu* open_along(QMenu* menu, const std::vector<QAction*>& path, std::size_t first) {
  QMenu* current = menu;
  // Stops one short of the end, since the last action is the item itself. With the path File,
  // Recent, a.txt and first 1, only Recent is opened, and its menu is returned.
  for (std::size_t i = first; current != nullptr && i + 1 < path.size(); ++i) {
    current->setActiveAction(path[i]);
    QTest::keyClick(current, Qt::Key_Right);
    current = path[i]->menu();
    if (current != nullptr && !current->isVisible()) current = nullptr;
  }
  return current;
}

void click_action(QMenu* menu, QAction* action) {
  menu->setActiveAction(action);
  const QRect r = menu->actionGeometry(action);
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
}

// Command 0, an id not in the menu and a sub-menu that did not open all fall through to the
// Escape. The pointer is checked again after the click, because handlers run by the click can
// delete the menu.
void answer(QPointer<QMenu> top, int command) {
  if (top.isNull() || !top->isVisible()) return;
  std::vector<QAction*> path;
  if (command != 0 && find_path(top->actions(), command, false, path)) {
    if (QMenu* holder = open_along(top, path, 0)) {
      FloatingResponder& r = responder();
      if (r.help_bar != Handle::none) {
        // Highlighting comes before the click so that the program can put the item's help in the
        // status bar, which is read while the menu is still up.
        holder->setActiveAction(path.back());
        r.last.help = status_bar_simple_text(r.help_bar);
      }
      click_action(holder, path.back());
    }
  }
  // Dismissed, or the click did not close it (a greyed item): Escape as the user would.
  if (!top.isNull() && top->isVisible()) QTest::keyClick(top, Qt::Key_Escape);
  if (!top.isNull() && top->isVisible()) top->close();
}

// Null when there is no such toolbar, no action with the command, or the action's widget is not a
// tool button; the first match wins.
QToolButton* button_of(Handle frame, int position, int command) {
  QToolBar* tb = toolbar_of(frame, position);
  if (tb == nullptr) return nullptr;
  for (QAction* a : tb->actions()) {
    if (!a->isSeparator() && a->data().toInt() == command) {
      return qobject_cast<QToolButton*>(tb->widgetForAction(a));
    }
  }
  return nullptr;
}

}  // namespace

void floating_menu_opening(QMenu* menu, Point screen) {
  FloatingResponder& r = responder();
  TestingState& ts = testing_state();
  // Outside tests (no watchdog, no answers) the user answers.
  if (ts.watchdog_limit_ms <= 0 && r.answers.empty()) return;
  ++r.shown;
  // Starts afresh, so that help text read for an earlier menu does not linger when this one gets
  // none.
  r.last = testing::ShownFloatingMenu{};
  r.last.position = screen;
  collect(menu->actions(), 0, r.last.items);
  const QPointer<QMenu> top(menu);
  if (!r.answers.empty()) {
    const int command = r.answers.front();
    r.answers.pop_front();
    // Left to the event loop because answer() does nothing for a menu not yet visible. The menu is
    // the timer's context, so deleting it cancels the answer.
    QTimer::singleShot(0, menu, [top, command] { guarded([&] { answer(top, command); }); });
    return;
  }
  ++r.unanswered;
  // Reached only with the watchdog armed, as the early return took the other case, so the delay is
  // above zero.
  QTimer::singleShot(ts.watchdog_limit_ms, menu, [top] {
    guarded([&] {
      // Without a watchdog handler this aborts the program; the close below is for a handler that
      // returns.
      testing_state().report_fault("a floating menu opened with no answer ready");
      if (!top.isNull()) top->close();
    });
  });
}

}  // namespace platform::detail

namespace platform::testing {

using namespace platform::detail;

std::vector<ShownMenuItem> menu_bar_items(Handle frame) {
  std::vector<ShownMenuItem> out;
  if (QMenuBar* bar = menu_bar_of(frame)) collect(bar->actions(), 0, out);
  return out;
}

void answer_floating_menu(int command) { responder().answers.push_back(command); }
void dismiss_floating_menu() { responder().answers.push_back(0); }
void watch_floating_menu_help(Handle bar) { responder().help_bar = bar; }
// Drops the help bar as well as answers and counts, so a test that reads help must call
// watch_floating_menu_help again afterwards.
void clear_floating_menu_answers() {
  FloatingResponder& r = responder();
  r.answers.clear();
  r.shown = 0;
  r.unanswered = 0;
  r.last = ShownFloatingMenu{};
  r.help_bar = Handle::none;
}
int floating_menus_shown() { return responder().shown; }
ShownFloatingMenu last_floating_menu() { return responder().last; }
int unanswered_floating_menus() { return responder().unanswered; }

bool hover_menu_item(Handle frame, int command) {
  bool found = false;
  guarded([&] {
    QMenuBar* bar = menu_bar_of(frame);
    if (bar == nullptr) return;
    std::vector<QAction*> path;
    // Pop-ups count here, so a title on the bar can itself be hovered. The result tells that the
    // item exists, not that its sub-menus opened.
    if (!find_path(bar->actions(), command, true, path)) return;
    found = true;
    bar->setActiveAction(path.front());
    if (path.size() == 1) return;
    // Setting the bar's active action has already popped up the first menu, so the walk starts at
    // index 1.
    QMenu* holder = open_along(path.front()->menu(), path, 1);
    if (holder != nullptr) holder->setActiveAction(path.back());
  });
  return found;
}

void close_menus(Handle frame) {
  guarded([&] {
    if (menu_bar_of(frame) == nullptr) return;
    // Nested menus close one at a time from the active popup; the bound ends the loop if a popup
    // refuses to close.
    for (int i = 0; i < 16; ++i) {
      QWidget* popup = QApplication::activePopupWidget();
      if (popup == nullptr) break;
      popup->close();
    }
  });
}

void click_menu_item(Handle frame, int command) {
  queue_injection([frame, command] {
    QMenuBar* bar = menu_bar_of(frame);
    if (bar == nullptr) return;
    std::vector<QAction*> path;
    // A path of one is a plain item lying directly on the bar, with no menu to open, and is left
    // alone.
    if (!find_path(bar->actions(), command, false, path) || path.size() < 2) return;
    // A window that a modal (or semi-modeless) dialog keeps out, or one greyed, takes no click
    // on its menu: the menu does not open.
    if (menu_bar_kept_out(frame)) return;
    if (user_input_dropped()) {
      // The click on the menu's title goes to the window, as the window system sends it,
      // and is dropped there: the menu does not open and there is no item to click.
      QPointer<QWindow> window = bar->window()->windowHandle();
      if (window.isNull()) return;
      const QPoint title = bar->actionGeometry(path.front()).center();
      // The title's centre is in the bar's coordinates and goes by way of the screen's to the
      // window's.
      QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                        window->mapFromGlobal(bar->mapToGlobal(title)));
      return;
    }
    bar->setActiveAction(path.front());
    if (QMenu* holder = open_along(path.front()->menu(), path, 1))
      click_action(holder, path.back());
  });
}

bool menu_bar_kept_out(Handle frame) {
  bool out = false;
  guarded([&] {
    const QMenuBar* bar = menu_bar_of(frame);
    out = bar != nullptr && (blocked_by_modal_window(bar) || !bar->isEnabled());
  });
  return out;
}

std::vector<ShownToolbarButton> toolbar_buttons(Handle frame, int position) {
  std::vector<ShownToolbarButton> out;
  guarded([&] {
    QToolBar* tb = toolbar_of(frame, position);
    if (tb == nullptr) return;
    for (QAction* a : tb->actions()) {
      ShownToolbarButton b;
      b.separator = a->isSeparator();
      // A separator keeps its place in the list, with the remaining fields at their defaults.
      if (!b.separator) {
        b.command = a->data().toInt();
        b.enabled = a->isEnabled();
        b.checked = a->isCheckable() && a->isChecked();
        auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(a));
        if (button != nullptr) {
          const QRect g = button->geometry();
          b.rect = Rect{g.x(), g.y(), g.width(), g.height()};
          const QSize size = tb->iconSize();
          const QImage image =
              button->icon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
          b.image_width = image.width();
          b.image_height = image.height();
          for (int y = 0; y < image.height(); ++y) {
            // Pixels go out row by row, so (x, y) is at y * image_width + x: in an icon 16 wide,
            // (3, 2) is entry 35.
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) b.argb.push_back(row[x]);
          }
        }
      }
      out.push_back(std::move(b));
    }
  });
  return out;
}

Rect toolbar_rect(Handle frame, int position) {
  QToolBar* tb = toolbar_of(frame, position);
  if (tb == nullptr) return {};
  const QRect g = tb->geometry();
  return Rect{g.x(), g.y(), g.width(), g.height()};
}

void toolbar_click(Handle frame, int position, int command) {
  queue_injection([frame, position, command] {
    // Looked up when the injection runs, not when it is queued, so it finds the button as the
    // toolbar stands then.
    if (QToolButton* b = button_of(frame, position, command)) {
      QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    }
  });
}

void toolbar_right_click(Handle frame, int position, int command) {
  queue_injection([frame, position, command] {
    // Each event can run program code that deletes the button, hence the guarded pointer and the
    // checks between events.
    QPointer<QToolButton> b = button_of(frame, position, command);
    if (b.isNull()) return;
    const QPoint at = b->rect().center();
    QTest::mousePress(b, Qt::RightButton, Qt::NoModifier, at);
    if (!b.isNull()) QTest::mouseRelease(b, Qt::RightButton, Qt::NoModifier, at);
    if (b.isNull()) return;
    // The window system follows a right click with a context-menu request.
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, b->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(b, &e);
  });
}

std::string toolbar_tooltip(Handle frame, int position, int command, int* display_ms) {
  std::string text;
  guarded([&] {
    QToolButton* b = button_of(frame, position, command);
    if (b == nullptr) return;
    // Cleared first, so that a tooltip from an earlier request cannot pass for this button's. With
    // no button found, neither this nor display_ms is touched.
    last_tooltip() = ShownTooltip{};
    const QPoint at = b->rect().center();
    QHelpEvent e(QEvent::ToolTip, at, b->mapToGlobal(at));
    QApplication::sendEvent(b, &e);
    text = last_tooltip().text;
    if (display_ms != nullptr) *display_ms = last_tooltip().display_ms;
  });
  return text;
}

}  // namespace platform::testing

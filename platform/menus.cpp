// Menu bars, floating menus, shortcuts and toolbars of frames on Qt widgets.

#include "platform/menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "internal.h"
#include "menus_internal.h"

namespace platform::detail {
namespace {

// Builds menu bars, toolbars, shortcuts and floating menus for frames, and turns what the user
// does with them into messages to the frame. A MenuHost, made on first need and owned by its
// frame, keeps the actions of the frame's commands: one shared by the toolbar buttons and a
// separate one for the menu item. Functions that change a bar measure the client first, swap the
// bar, then call keep_client_size so that the client keeps its size. A floating menu works without
// a host and returns the chosen command to its caller. The property named here holds the check
// state the program last asked for.
constexpr const char* kWantedCheck = "fundara_checked";

// A frame that is gone or whose handle has been released gets no message. Callers need not check,
// which matters for menu signals that arrive while a frame is being torn down.
void deliver_to(FrameWidget* frame, Message& m) {
  if (frame == nullptr || frame->handle == Handle::none) return;
  m.target = frame->handle;
  deliver(m);
}

// The menus of one loop (a menu bar's or a floating menu's): the loop begins when the first
// of them opens and ends when the last one closes.
class MenuLoop {
 public:
  MenuLoop(FrameWidget* frame, bool floating) : frame_(frame), floating_(floating) {}
  bool active() const { return !open_.empty(); }
  // A submenu opening inside a running loop only joins the set, so the enter message goes out once
  // per loop, however many menus open.
  void shown(QMenu* menu) {
    const bool first = open_.empty();
    open_.insert(menu);
    if (!first) return;
    Message m;
    m.kind = MessageKind::menu_loop_enter;
    m.floating = floating_;
    deliver_to(frame_, m);
  }
  // May be called twice for one menu, on hiding and again on destruction. The second call erases
  // nothing and returns, so the exit message is sent once, when the set becomes empty.
  void hidden(QMenu* menu) {
    if (open_.erase(menu) == 0 || !open_.empty()) return;
    Message m;
    m.kind = MessageKind::menu_loop_exit;
    m.floating = floating_;
    deliver_to(frame_, m);
  }
  // Closes the loop's open menus (their bar is being replaced): the loop ends as it does when
  // the user closes them.
  void close_all() {
    // Hiding a menu runs hidden(), which erases from open_, so the loop walks a copy. The count
    // check skips menus that left the set meanwhile, for example a submenu closed along with its
    // parent or a menu already destroyed.
    const std::set<QMenu*> open = open_;
    for (QMenu* menu : open) {
      if (open_.count(menu) != 0) menu->hide();
    }
  }
  // A submenu's title reports the command that add_entries stored on its menu action; no action at
  // all reports 0.
  void select(const QAction* action) {
    Message m;
    m.kind = MessageKind::menu_select;
    m.command = action != nullptr ? action->data().toInt() : 0;
    m.floating = floating_;
    deliver_to(frame_, m);
  }
  // Watches a menu of the loop.
  void watch(QMenu* menu, QObject* context) {
    // The handlers hold a bare pointer to this loop, so the context must not outlive it. The host
    // is the context for its own bar_loop, and popup_menu deletes its menu, the context there,
    // while its loop still exists.
    QObject::connect(menu, &QMenu::aboutToShow, context,
                     [this, menu] { guarded([&] { shown(menu); }); });
    QObject::connect(menu, &QMenu::aboutToHide, context,
                     [this, menu] { guarded([&] { hidden(menu); }); });
    // A menu destroyed while open (its frame or bar going) ends the loop all the same.
    QObject::connect(menu, &QObject::destroyed, context, [this, menu] { guarded([&] { hidden(menu); }); });
    QObject::connect(menu, &QMenu::hovered, context,
                     [this](QAction* action) { guarded([&] { select(action); }); });
  }

 private:
  QPointer<FrameWidget> frame_;
  bool floating_;
  std::set<QMenu*> open_;
};

// Gives an empty icon when the size is not positive or there are fewer pixels than width times
// height. The product is taken in size_t so that large sides do not overflow int. Pixels are
// stored row by row: in an image 2 wide, x = 1, y = 1 is element 3.
QIcon icon_of(const ToolbarButton& b) {
  const int w = b.image_width;
  const int h = b.image_height;
  if (w <= 0 || h <= 0 ||
      b.argb.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return QIcon();
  }
  QImage image(w, h, QImage::Format_ARGB32);
  if (image.isNull()) return QIcon();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = b.argb[static_cast<std::size_t>(y) * w + x];
  }
  return QIcon(QPixmap::fromImage(image));
}

// The wanted state is recorded before the action changes, because command_action's handler
// compares against it after a click. The checkable flag has to be set before setChecked, as Qt
// does not check an action that is not checkable.
void apply_state(QAction* a, bool enabled, bool checked) {
  a->setProperty(kWantedCheck, checked);
  // Only a checked command is checkable: an unchecked one shows no check box at all.
  a->setCheckable(checked);
  a->setChecked(checked);
  a->setEnabled(enabled);
}

// An empty sequence means no Qt key produces the code, and set_shortcuts then leaves that shortcut
// out. Keypad codes need the keypad modifier to stay apart from the main keys: 97 becomes Key_1
// with that modifier, 49 becomes Key_1 without it.
QKeySequence key_sequence(const Shortcut& s) {
  bool keypad = false;
  const int key = qt_key_for_vk(s.vk, keypad);
  if (key == 0) return QKeySequence();
  Qt::KeyboardModifiers mods = qt_modifiers(s.modifiers);
  if (keypad) mods |= Qt::KeypadModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

// What a frame has of menus and toolbars; a child object of the frame, gone with it.
class MenuHost final : public QObject {
 public:
  explicit MenuHost(FrameWidget* f) : QObject(f), frame(f), bar_loop(f, false) {
    hosts()[f] = this;
  }
  // Erases by the saved key and does not touch the frame, whose own destructor has already run by
  // the time Qt deletes its children.
  ~MenuHost() override { hosts().erase(frame_key); }

  static std::map<const FrameWidget*, MenuHost*>& hosts() {
    static std::map<const FrameWidget*, MenuHost*> table;
    return table;
  }
  // Functions that only query or update pass create as false, so asking about a frame without bars
  // makes no host. A new host needs no owner here: its constructor enters it in the table and
  // makes it a child of the frame.
  static MenuHost* of(FrameWidget* f, bool create) {
    if (f == nullptr) return nullptr;
    const auto it = hosts().find(f);
    if (it != hosts().end()) return it->second;
    return create ? new MenuHost(f) : nullptr;
  }

  FrameWidget* frame;
  const FrameWidget* frame_key = frame;
  QPointer<QMenuBar> bar;
  MenuLoop bar_loop;
  std::map<int, QPointer<QAction>> actions;
  std::array<QPointer<QToolBar>, 5> toolbars{};
  std::vector<QPointer<QAction>> with_shortcuts;
  // The menu bar's item of each command: it takes every state the shared action takes, and
  // set_menu_item_state sets it apart from the command's buttons.
  std::map<int, QPointer<QAction>> items;

  // The action of the command's toolbar buttons.
  QAction* action_for(int command) {
    // Indexing adds an empty slot for an unknown command, which is filled at once. The pointers
    // clear themselves if an action is deleted, so readers of these maps test for null as well as
    // for a missing entry.
    QPointer<QAction>& slot = actions[command];
    if (!slot.isNull()) return slot;
    slot = command_action(command, true);
    return slot;
  }

  QAction* item_for(int command) {
    QPointer<QAction>& slot = items[command];
    if (slot.isNull()) slot = command_action(command, false);
    return slot;
  }

  // What a key of the command follows: its menu item, else the shared action.
  QAction* key_action(int command) const {
    // The menu item comes first because set_menu_item_state can disable it while the buttons stay
    // enabled; the key then follows the menu.
    for (const auto* table : {&items, &actions}) {
      const auto it = table->find(command);
      if (it != table->end() && !it->second.isNull()) return it->second;
    }
    return nullptr;
  }

  // An action that gives the command when chosen; a button's tells its toolbar.
  QAction* command_action(int command, bool button) {
    // The host owns the action, not the bar showing it, so it survives when a bar is replaced and
    // is used again in the next one.
    auto* a = new QAction(this);
    a->setData(command);
    a->setIconVisibleInMenu(false);
    QObject::connect(a, &QAction::triggered, this, [this, a, command, button] {
      guarded([&] {
        // The check mark is the program's to set; a click does not toggle it.
        const bool wanted = a->property(kWantedCheck).toBool();
        // Qt toggles a checkable action before it emits triggered, so a checked command arrives
        // here unchecked and is set back before the message goes out.
        if (a->isChecked() != wanted) a->setChecked(wanted);
        Message m;
        m.kind = MessageKind::command;
        m.command = command;
        // The action is shared by all buttons of its command, so it cannot tell which one was
        // clicked: the lowest position holding it is reported, and 0 when no bar does.
        if (button) m.bar = std::max(0, toolbar_holding(a));
        deliver_to(frame, m);
      });
    });
    return a;
  }

  // The position of the first toolbar holding the action; -1 none.
  int toolbar_holding(const QAction* a) const {
    for (int p = 0; p < 5; ++p) {
      const QPointer<QToolBar>& bar = toolbars[static_cast<std::size_t>(p)];
      if (!bar.isNull() && bar->actions().contains(a)) return p;
    }
    return -1;
  }

  int position_of(const QObject* toolbar) const {
    for (int p = 0; p < 5; ++p) {
      if (toolbars[static_cast<std::size_t>(p)].data() == toolbar) return p;
    }
    return -1;
  }

 protected:
  // Tooltips of the toolbar buttons come from the program when they are about to show.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Returning true stops Qt from showing its own tooltip, so it is done for buttons of a current
    // toolbar even when the program has no text for them. Other events and other widgets pass
    // through.
    if (e->type() != QEvent::ToolTip) return false;
    bool handled = false;
    guarded([&] {
      auto* button = qobject_cast<QToolButton*>(watched);
      if (button == nullptr || button->defaultAction() == nullptr) return;
      const int position = position_of(button->parent());
      if (position < 0) return;
      handled = true;
      const int command = button->defaultAction()->data().toInt();
      std::string text;
      int display_ms = 0;
      const bool found = tooltip_provider() != nullptr && frame->handle != Handle::none &&
                         tooltip_provider()(frame->handle, position, command, text, display_ms);
      const auto* help = static_cast<QHelpEvent*>(e);
      ShownTooltip& shown = last_tooltip();
      if (found && !text.empty()) {
        shown = ShownTooltip{text, display_ms};
        // A time of -1 lets Qt choose how long the tooltip stays, which is what happens when the
        // provider leaves display_ms at 0.
        QToolTip::showText(help->globalPos(), from_latin1(text), button, QRect(),
                           display_ms > 0 ? display_ms : -1);
      } else {
        shown = ShownTooltip{};
        QToolTip::hideText();
      }
    });
    return handled;
  }

 public:
  // One provider serves all frames; the handle passed to it tells them apart.
  static TooltipProvider& tooltip_provider() {
    static TooltipProvider provider = nullptr;
    return provider;
  }
};

// Grows or shrinks the frame around its client after a bar changed, so that the client keeps
// its size; a maximised or minimised frame keeps its own size instead.
void keep_client_size(FrameWidget* f, QSize client) {
  // The client size must have been measured before the bar changed. A client of 400 x 300 whose
  // chrome grows from 0 x 20 to 0 x 50 takes the frame from 400 x 320 to 400 x 350. A frame that
  // is not sizable has equal minimum and maximum sizes, so these have to move first or resize
  // would be held to the old ones.
  if (!f->isMaximized() && !f->isMinimized() && !f->isFullScreen()) {
    const QSize inner = client + f->chrome();
    if (!f->sizable) f->setFixedSize(inner);
    f->resize(inner);
  }
  f->layout_children();
}

// Works on a QMenuBar or a QMenu and calls itself for submenus, where the submenu becomes both
// container and parent. make_action decides who owns an entry's action and what choosing it does;
// text and state are applied here afterwards. Each submenu is watched so that it counts towards
// the loop.
template <class Container>
void add_entries(Container* container, QWidget* menu_parent, const std::vector<MenuEntry>& entries,
                 MenuLoop& loop, QObject* context,
                 const std::function<QAction*(const MenuEntry&, QWidget*)>& make_action) {
  for (const MenuEntry& e : entries) {
    if (e.separator) {
      container->addSeparator();
      continue;
    }
    if (e.popup) {
      auto* sub = new QMenu(from_latin1(e.text), menu_parent);
      sub->menuAction()->setData(e.command);
      sub->menuAction()->setEnabled(e.enabled);
      loop.watch(sub, context);
      add_entries(sub, sub, e.items, loop, context, make_action);
      container->addMenu(sub);
      continue;
    }
    QAction* a = make_action(e, menu_parent);
    a->setText(from_latin1(e.text));
    apply_state(a, e.enabled, e.checked);
    container->addAction(a);
  }
}

}  // namespace

// resolve gives null for a stale handle or one of another kind, and MenuHost::of passes that null
// on, so such a handle simply yields no bar. The kind check is also what makes the downcast valid.
QMenuBar* menu_bar_of(Handle frame) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  MenuHost* h = MenuHost::of(f, false);
  return h != nullptr ? h->bar.data() : nullptr;
}

QToolBar* toolbar_of(Handle frame, int position) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  MenuHost* h = MenuHost::of(f, false);
  if (h == nullptr || position < 0 || position > 4) return nullptr;
  return h->toolbars[static_cast<std::size_t>(position)].data();
}

ShownTooltip& last_tooltip() {
  static ShownTooltip shown;
  return shown;
}

}  // namespace platform::detail

namespace platform {

using namespace detail;

// Replaces the whole bar; an empty list just removes it. Item actions are kept per command, so
// entries with the same command share one action and show the text and state of the last of them.
void set_menu_bar(Handle frame, const std::vector<MenuEntry>& entries) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  if (f == nullptr) return;
  guarded([&] {
    MenuHost* h = MenuHost::of(f, true);
    const QSize client = f->client->size();
    if (!h->bar.isNull()) {
      QMenuBar* old = h->bar;
      // Both pointers are cleared before the open menus close, so a program that asks about the
      // bar while handling the exit message finds none.
      h->bar = nullptr;
      f->menu_bar = nullptr;
      h->bar_loop.close_all();
      old->hide();
      // Deletion waits for the event loop because this call may come from a handler of a message
      // that one of the old bar's own menus caused.
      old->deleteLater();
    }
    if (!entries.empty()) {
      auto* bar = new QMenuBar(f);
      // Keeps the bar inside the frame on platforms that would move it to the screen's own menu
      // bar; the space around the client is worked out with the bar in the frame.
      bar->setNativeMenuBar(false);
      MenuHost* host = h;
      const auto make_action = [host](const MenuEntry& e, QWidget* parent) -> QAction* {
        if (e.command != 0) {
          // The buttons of the command take the entry's state with its item.
          apply_state(host->action_for(e.command), e.enabled, e.checked);
          return host->item_for(e.command);
        }
        // An item without a command id gives nothing when chosen.
        auto* a = new QAction(parent);
        a->setData(0);
        return a;
      };
      add_entries(bar, bar, entries, h->bar_loop, h, make_action);
      // The bar's own items are highlighted while one of its menus is open.
      QObject::connect(bar, &QMenuBar::hovered, h, [host](QAction* action) {
        guarded([&] {
          if (host->bar_loop.active()) host->bar_loop.select(action);
        });
      });
      h->bar = bar;
      f->menu_bar = bar;
      // A child created after its parent was shown stays hidden until it is shown itself; in a
      // frame not yet visible it appears along with the frame.
      if (f->isVisible()) bar->show();
    }
    keep_client_size(f, client);
  });
}

bool has_menu_bar(Handle frame) { return detail::menu_bar_of(frame) != nullptr; }

// Replaces the frame's whole set of shortcuts, so an empty list removes them. Keys of the same
// command are gathered first and share one action.
void set_shortcuts(Handle frame, const std::vector<Shortcut>& keys) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  if (f == nullptr) return;
  guarded([&] {
    MenuHost* h = MenuHost::of(f, true);
    for (const QPointer<QAction>& a : h->with_shortcuts) delete a.data();
    h->with_shortcuts.clear();
    std::map<int, QList<QKeySequence>> by_command;
    for (const Shortcut& s : keys) {
      const QKeySequence k = key_sequence(s);
      if (!k.isEmpty()) by_command[s.command].append(k);
    }
    for (const auto& [command, list] : by_command) {
      // A shortcut of its own, always on: the key of a greyed command is taken and gives
      // nothing, rather than reaching the client as typing.
      auto* a = new QAction(h);
      a->setShortcuts(list);
      a->setShortcutContext(Qt::WindowShortcut);
      MenuHost* host = h;
      const int id = command;
      QObject::connect(a, &QAction::triggered, h, [host, id] {
        guarded([&] {
          // The key of a greyed item gives nothing.
          const QAction* item = host->key_action(id);
          // Looked up at each key press, so later state changes count without setting the
          // shortcuts again. A command with neither item nor button has no action to ask and is
          // delivered.
          if (item != nullptr && !item->isEnabled()) return;
          Message m;
          m.kind = MessageKind::command;
          m.command = id;
          deliver_to(host->frame, m);
        });
      });
      // The action must belong to a widget of the window for its window-wide shortcut to work;
      // being a child of the host is not enough.
      f->addAction(a);
      h->with_shortcuts.emplace_back(a);
    }
  });
}

// Sets the buttons and the menu item together, and so overrides an earlier set_menu_item_state.
// Commands that no menu or toolbar has introduced are ignored.
void set_command_state(Handle frame, int command, bool enabled, bool checked) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  MenuHost* h = MenuHost::of(f, false);
  if (h == nullptr) return;
  const auto it = h->actions.find(command);
  if (it == h->actions.end() || it->second.isNull()) return;
  guarded([&] {
    apply_state(it->second, enabled, checked);
    const auto item = h->items.find(command);
    if (item != h->items.end() && !item->second.isNull()) apply_state(item->second, enabled, checked);
  });
}

void set_menu_item_state(Handle frame, int command, bool enabled) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  MenuHost* h = MenuHost::of(f, false);
  if (h == nullptr) return;
  const auto it = h->items.find(command);
  if (it == h->items.end() || it->second.isNull()) return;
  // The check state is read back from the property, since apply_state sets both and this call is
  // meant to change only the enabled one.
  guarded([&] { apply_state(it->second, enabled, it->second->property(kWantedCheck).toBool()); });
}

// With a bar of 0 or more it answers for the toolbar buttons, with a negative one for the menu
// item, or the buttons if there is no item. A command or frame it knows nothing about counts as
// enabled.
bool command_enabled(Handle frame, int command, int bar) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  const MenuHost* h = MenuHost::of(f, false);
  if (h == nullptr) return true;
  const QAction* a = nullptr;
  if (bar >= 0) {
    const auto it = h->actions.find(command);
    if (it != h->actions.end()) a = it->second;
  } else {
    a = h->key_action(command);
  }
  return a == nullptr || a->isEnabled();
}

// Replaces the bar at one position. The actions belong to the host, so the old bar can go while
// its commands live on in the new one.
void set_toolbar(Handle frame, const ToolbarOptions& o) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  if (f == nullptr || o.position < 0 || o.position > 4) return;
  guarded([&] {
    MenuHost* h = MenuHost::of(f, true);
    const QSize client = f->client->size();
    const auto p = static_cast<std::size_t>(o.position);
    if (!h->toolbars[p].isNull()) {
      QToolBar* old = h->toolbars[p];
      old->hide();
      old->deleteLater();
    }
    auto* tb = new QToolBar(f);
    const bool side = o.position == 1 || o.position == 2;
    tb->setOrientation(side ? Qt::Vertical : Qt::Horizontal);
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The window system's own toolbar menu stays off: a right click is the program's.
    tb->setContextMenuPolicy(Qt::CustomContextMenu);
    int image_w = 0;
    int image_h = 0;
    for (const ToolbarButton& b : o.buttons) {
      image_w = std::max(image_w, b.image_width);
      image_h = std::max(image_h, b.image_height);
    }
    // The largest image sets the icon size for the whole bar; without images the style's default
    // stays.
    if (image_w > 0 && image_h > 0) tb->setIconSize(QSize(image_w, image_h));
    for (const ToolbarButton& b : o.buttons) {
      if (b.command == 0) {
        tb->addSeparator();
        continue;
      }
      QAction* a = h->action_for(b.command);
      // The action is shared, so this icon and state also show on buttons of the same command in
      // other toolbars.
      a->setIcon(icon_of(b));
      apply_state(a, b.enabled, b.checked);
      // The command's menu item takes the button's state with it.
      if (const auto item = h->items.find(b.command); item != h->items.end() && !item->second.isNull())
        apply_state(item->second, b.enabled, b.checked);
      tb->addAction(a);
      if (QWidget* button = tb->widgetForAction(a)) {
        button->setFixedSize(std::max(1, o.button_width), std::max(1, o.button_height));
        // The host sees the button's events before the button does, which is how tooltip requests
        // reach eventFilter.
        button->installEventFilter(h);
      }
    }
    const int thickness = std::max(1, o.thickness);
    if (side) {
      tb->setFixedWidth(thickness);
    } else {
      tb->setFixedHeight(thickness);
    }
    MenuHost* host = h;
    const int position = o.position;
    QObject::connect(tb, &QWidget::customContextMenuRequested, h,
                     [host, tb, position](const QPoint& at) {
                       guarded([&] {
                         QAction* a = tb->actionAt(at);
                         Message m;
                         m.kind = MessageKind::toolbar_context_menu;
                         // A click on a separator or beside the buttons reports command 0, with
                         // the position still filled in.
                         m.command = a != nullptr && !a->isSeparator() ? a->data().toInt() : 0;
                         m.bar = position;
                         m.x = at.x();
                         m.y = at.y();
                         const QPoint global = tb->mapToGlobal(at);
                         m.screen_x = global.x();
                         m.screen_y = global.y();
                         m.modifiers = modifiers_of(QApplication::keyboardModifiers());
                         deliver_to(host->frame, m);
                       });
                     });
    h->toolbars[p] = tb;
    f->toolbars[p] = tb;
    if (f->isVisible()) tb->show();
    keep_client_size(f, client);
  });
}

void remove_toolbar(Handle frame, int position) {
  auto* f = static_cast<FrameWidget*>(resolve(frame, HandleKind::frame));
  MenuHost* h = MenuHost::of(f, false);
  if (h == nullptr || position < 0 || position > 4) return;
  const auto p = static_cast<std::size_t>(position);
  if (h->toolbars[p].isNull()) return;
  guarded([&] {
    // Measured while the bar still counts; once the frame's pointer is cleared, the frame shrinks
    // by the bar's space and the client stays as it was.
    const QSize client = f->client->size();
    QToolBar* old = h->toolbars[p];
    h->toolbars[p] = nullptr;
    f->toolbars[p] = nullptr;
    old->hide();
    old->deleteLater();
    keep_client_size(f, client);
  });
}

bool has_toolbar(Handle frame, int position) {
  return detail::toolbar_of(frame, position) != nullptr;
}

void set_tooltip_provider(TooltipProvider provider) { MenuHost::tooltip_provider() = provider; }

// Blocks until the menu closes and returns the chosen command, or 0 when nothing was chosen or the
// menu could not open. The choice is not sent as a command message; the frame only hears of the
// loop and the highlighted entries.
int popup_menu(Handle owner, const std::vector<MenuEntry>& items, Point screen) {
  FrameWidget* f = frame_widget(owner);
  if (f == nullptr || QApplication::instance() == nullptr || items.empty()) return 0;
  int chosen = 0;
  guarded([&] {
    // No parent: the frame may go while the menu is open, and the menu must not go with it.
    QPointer<QMenu> menu = new QMenu();
    MenuLoop loop(f, true);
    loop.watch(menu, menu);
    int* result = &chosen;
    const auto make_action = [result](const MenuEntry& e, QWidget* parent) -> QAction* {
      auto* a = new QAction(parent);
      a->setData(e.command);
      const int command = e.command;
      // Writes straight into the local result, which stays valid because the menu and its actions
      // are deleted before this function returns.
      QObject::connect(a, &QAction::triggered, a, [result, command] { *result = command; });
      return a;
    };
    add_entries(menu.data(), menu.data(), items, loop, menu, make_action);
    floating_menu_opening(menu, screen);
    NestedLoopScope nested;
    menu->exec(QPoint(screen.x, screen.y));
    delete menu.data();
  });
  return chosen;
}

std::vector<std::uint32_t> standard_toolbar_image(int index, int size) {
  struct Standard {
    int index;
    const char* theme;
    QStyle::StandardPixmap fallback;
  };
  static constexpr Standard kStandard[] = {
      {0, "edit-cut", QStyle::SP_TrashIcon},           {1, "edit-copy", QStyle::SP_FileDialogNewFolder},
      {2, "edit-paste", QStyle::SP_DialogApplyButton}, {6, "document-new", QStyle::SP_FileIcon},
      {7, "document-open", QStyle::SP_DialogOpenButton}, {8, "document-save", QStyle::SP_DialogSaveButton},
      {12, "edit-find", QStyle::SP_FileDialogContentsView}, {14, "document-print", QStyle::SP_ComputerIcon},
  };
  // An index without a row keeps these starting values and so falls back to the style's file icon.
  QStyle::StandardPixmap fallback = QStyle::SP_FileIcon;
  const char* theme = "";
  for (const Standard& s : kStandard) {
    if (s.index != index) continue;
    fallback = s.fallback;
    theme = s.theme;
  }
  const QIcon icon = QIcon::fromTheme(QString::fromLatin1(theme), QApplication::style()->standardIcon(fallback));
  // An icon may supply a pixmap smaller than asked for, or larger on a high-density screen, so it
  // is scaled to exactly size x size, without keeping its proportions.
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32).scaled(size, size);
  // Starts fully transparent, so pixels the image does not supply stay clear. Rows follow one
  // another: with size 16, the pixel x = 3, y = 2 is element 35.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  for (int y = 0; y < std::min(size, image.height()); ++y)
    for (int x = 0; x < std::min(size, image.width()); ++x)
      argb[static_cast<std::size_t>(y * size + x)] = image.pixel(x, y);
  return argb;
}

}  // namespace platform

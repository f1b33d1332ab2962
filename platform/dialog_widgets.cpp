// Dialogs and their controls on Qt widgets: plain QWidgets at absolute geometry, one widget per
// control, signals of user actions only (every put below blocks the control's signals), and a
// backing image for dialogs and controls that the toolkit draws into.

#include "platform/dialog_widgets.h"

#include <QContextMenuEvent>
#include <QApplication>
#include <QHeaderView>
#include <QWindow>

#include <cmath>

#include "child_windows_internal.h"
#include "dialog_numeric_internal.h"
#include "dialog_widgets_internal.h"
#include "testing_state.h"
#include "tooltips_internal.h"

namespace platform {
namespace detail {
namespace {

// One sink receives the messages of all dialogs. While it is null, deliver_dialog still stamps and
// counts a message but hands it to nobody.
DialogSink g_dialog_sink = nullptr;

}  // namespace

// The table base_of searches to get from a Qt widget to its WindowBase. It is returned by
// reference, so callers share and change the same one.
std::unordered_map<const QObject*, WindowBase*>& window_bases() {
  // Never destroyed: widgets may still go after static destruction has begun.
  static auto* bases = new std::unordered_map<const QObject*, WindowBase*>;
  return *bases;
}

// The pointer in the widget's pixels (rounded down) and on the screen.
void set_pointer(DialogMessage& m, const QWidget* w, QPointF position) {
  // Floor, not a cast, so that a pointer just outside the left or top edge stays outside: -0.4
  // becomes -1, where a cast would give 0. The screen position is taken from the rounded point so
  // the two agree.
  m.x = static_cast<int>(std::floor(position.x()));
  m.y = static_cast<int>(std::floor(position.y()));
  const QPoint g = w->mapToGlobal(QPoint(m.x, m.y));
  m.screen_x = g.x();
  m.screen_y = g.y();
}

// The pointer, the buttons held and the modifiers of a mouse event.
void set_mouse(DialogMessage& m, const QWidget* w, const QMouseEvent* e) {
  set_pointer(m, w, e->position());
  // These are the buttons down at the time of the event, not the one that caused it; on a release
  // the released button is already missing.
  m.left_held = e->buttons().testFlag(Qt::LeftButton);
  m.middle_held = e->buttons().testFlag(Qt::MiddleButton);
  m.right_held = e->buttons().testFlag(Qt::RightButton);
  m.modifiers = modifiers_of(e->modifiers());
}

// Looks up exactly this widget and does not climb: a part inside a control that is not in the
// table gives nullptr. control_of does the climbing.
WindowBase* base_of(QWidget* w) {
  if (w == nullptr) return nullptr;
  const auto& bases = window_bases();
  const auto it = bases.find(w);
  return it != bases.end() ? it->second : nullptr;
}
WindowBase* base_of(Handle h) { return base_of(resolve_any(h)); }

void deliver_dialog(DialogMessage& m) {
  // A control outside a dialog has nobody to report to, so its message is dropped here, and
  // message_for need not treat that case.
  if (m.dialog == Handle::none) return;
  m.time_ms = now_ms();
  m.depth = dispatch_depth();
  testing_state().note_message();
  // An exception from the sink stops here, because it must not unwind through the Qt event
  // dispatch this is called from.
  if (g_dialog_sink != nullptr) {
    try {
      g_dialog_sink(m);
    } catch (...) {
    }
  }
}

// Climbs from a part to the nearest widget with a WindowBase. If that one is a dialog, whose class
// is none, the answer is nullptr: the climb does not go on to what may hold the dialog.
WindowBase* control_of(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    WindowBase* b = base_of(w);
    if (b != nullptr) return b->wd.control_class != ControlClass::none ? b : nullptr;
  }
  return nullptr;
}

// The editor's find dialogs are dialogs of another class.
DialogWidget* dialog_widget(Handle h) { return dynamic_cast<DialogWidget*>(resolve(h, HandleKind::dialog)); }

// The widget itself counts, so a dialog gives itself. To ask for the dialog around a control or a
// nested dialog, pass the parent widget, as message_for does.
DialogWidget* dialog_containing(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    if (auto* d = dynamic_cast<DialogWidget*>(w)) return d;
  }
  return nullptr;
}

// The order is that of Qt's child list: creation order, changed by raise and stackUnder, which
// move a widget within that list. The controls of a nested dialog stand at the nested dialog's own
// place.
void collect_tab_order(QWidget* dialog, std::vector<QWidget*>& out) {
  for (QObject* o : dialog->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr || w->isWindow()) continue;
    if (dynamic_cast<DialogWidget*>(w) != nullptr) {
      if (w->isVisibleTo(dialog)) collect_tab_order(w, out);
      continue;
    }
    WindowBase* b = base_of(w);
    if (b == nullptr) continue;
    // isVisible asks for the ancestors to be on screen too, so a dialog not yet shown gives an
    // empty list. The TabFocus bit is present for controls with the tab_stop style and missing for
    // those that take the focus by click.
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) out.push_back(w);
  }
}

namespace {

// A radio button's group as the tab order sees it: the group's members; none for another control.
std::vector<Handle> radio_group_at(const WindowBase* c) {
  if (c == nullptr || !is_radio_button(c->wd.handle)) return {};
  return radio_group_of(c->wd.handle);
}

// Tab into a radio group lands on its ticked button, where one can take the focus.
QWidget* ticked_radio_or(QWidget* w) {
  // Without a ticked button that is visible and enabled, the focus goes to the given widget
  // itself. For a control outside a radio group the list is empty and the loop does nothing.
  for (const Handle h : radio_group_at(base_of(w))) {
    WindowBase* b = base_of(h);
    auto* radio = b != nullptr ? dynamic_cast<QAbstractButton*>(b->widget()) : nullptr;
    if (radio != nullptr && is_radio_button(h) && radio->isChecked() && radio->isVisible() && radio->isEnabled())
      return radio;
  }
  return w;
}

}  // namespace

// Returning true in each case keeps Qt's own focus chain out of it. The walk starts at the
// outermost dialog, so Tab passes from a nested dialog into the controls around it and back.
bool DialogWidget::focusNextPrevChild(bool next) {
  DialogWidget* top = outermost();
  std::vector<QWidget*> order;
  collect_tab_order(top, order);
  // Nothing can take the focus, so it stays where it is.
  if (order.empty()) return true;
  WindowBase* focused = control_of(QApplication::focusWidget());
  // The focus on any button of a radio group stands at the group's place in the order (only the
  // group's first button is a tab stop).
  const std::vector<Handle> group = radio_group_at(focused);
  int at = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const WindowBase* b = base_of(order[i]);
    if (focused != nullptr && order[i] == focused->widget()) at = static_cast<int>(i);
    if (b != nullptr && std::find(group.begin(), group.end(), b->wd.handle) != group.end()) at = static_cast<int>(i);
  }
  const int n = static_cast<int>(order.size());
  // Wraps round at both ends. With 4 stops, Tab on the last gives (3 + 1) % 4 = 0 and Shift+Tab on
  // the first gives (0 + 3) % 4 = 3. With the focus outside the list, Tab starts at the first and
  // Shift+Tab at the last.
  const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  ticked_radio_or(order[static_cast<std::size_t>(to)])->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// Fills in what the messages of a control have in common; the caller adds value, item or position
// and then delivers. The control must not be null, and one outside a dialog gives a message that
// deliver_dialog drops.
DialogMessage message_for(WindowBase* c, DialogMessageKind kind) {
  DialogMessage m;
  m.kind = kind;
  DialogWidget* d = dialog_containing(c->widget()->parentWidget());
  m.dialog = d != nullptr ? d->wd.handle : Handle::none;
  m.control = c->wd.handle;
  m.id = c->wd.id;
  m.modifiers = modifiers_of(QApplication::keyboardModifiers());
  return m;
}

// Nothing is queued in spite of the name: the sink has run by the time this returns, and may have
// destroyed the control or its dialog.
void post(WindowBase* c, DialogMessageKind kind, int value) {
  guarded([&] {
    // A destroyed control's widget lives on until deleteLater takes effect; what it still signals
    // is not reported.
    if (c->wd.handle == Handle::none) return;
    DialogMessage m = message_for(c, kind);
    m.value = value;
    deliver_dialog(m);
  });
}

std::uint32_t button_kind_of(QWidget* w) {
  const WindowBase* b = base_of(w);
  return b != nullptr ? b->wd.style & style::button_kind_mask : 0;
}

namespace {

// Removes the mnemonic marks: "&Name" becomes "Name" and "A && B" becomes "A & B". A single "&" at
// the end is dropped.
QString display_mnemonic_stripped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return from_latin1(out);
}

QString escaped_ampersands(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return from_latin1(out);
}

// A text as a static shows it: a "&" marks the mnemonic of the next control unless the static
// has the no-prefix style; a carriage return and line feed is one line break.
QString static_display(const WindowData& d, bool has_buddy) {
  std::string t;
  for (std::size_t i = 0; i < d.text.size(); ++i) {
    // Drops the carriage return of a CR LF pair and keeps the line feed: "a\r\nb" becomes "a\nb".
    // A carriage return standing alone stays.
    if (d.text[i] == '\r' && i + 1 < d.text.size() && d.text[i + 1] == '\n') continue;
    t += d.text[i];
  }
  // In the Symbol face the text is converted by text_qstring, and returning here leaves "&" as an
  // ordinary character instead of a mnemonic mark.
  if (d.symbol_face) {
    TextFont symbol;
    symbol.family = 0;
    symbol.face = "Symbol";
    return text_qstring(symbol, t);
  }
  if ((d.style & style::static_no_prefix) != 0) return escaped_ampersands(t);
  // A label with a buddy has its "&" handled by Qt, which underlines the letter and sets up the
  // shortcut. Without one Qt would show the "&" itself, so it is taken out.
  return has_buddy ? from_latin1(t) : display_mnemonic_stripped(t);
}

bool is_text_static(std::uint32_t s) {
  const std::uint32_t k = s & style::static_type_mask;
  return k == style::static_left || k == style::static_centre || k == style::static_right ||
         k == style::static_left_no_wrap;
}

// Works out frame, wrapping, alignment and text afresh from the stored style, so it can be called
// again after the style, the buddy or the picture has changed. wd.style and wd.picture must be up
// to date before the call.
void apply_static_kind(StaticControl* w) {
  const std::uint32_t s = w->wd.style;
  const std::uint32_t k = s & style::static_type_mask;
  // Reset first, because the cases below set just what differs; a static that was a frame before
  // would otherwise keep its border.
  w->setFrameStyle(QFrame::NoFrame);
  w->setWordWrap(false);
  Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
  switch (k) {
    case style::static_centre: a = Qt::AlignHCenter | Qt::AlignTop; w->setWordWrap(true); break;
    case style::static_right: a = Qt::AlignRight | Qt::AlignTop; w->setWordWrap(true); break;
    case style::static_left: w->setWordWrap(true); break;
    case style::static_icon:
    case style::static_bitmap:
    case style::static_metafile: a = Qt::AlignLeft | Qt::AlignTop; break;
    case style::static_black_frame:
    case style::static_grey_frame:
    case style::static_white_frame: w->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case style::static_black_rect:
    case style::static_grey_rect:
    case style::static_white_rect: w->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case style::static_etched_horizontal: w->setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case style::static_etched_vertical: w->setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case style::static_etched_frame: w->setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    default: break;
  }
  w->setAlignment(a);
  // Setting a text on a QLabel throws its pixmap away, so a static showing a picture is left
  // alone.
  if (is_text_static(s) && !w->wd.picture) w->setText(static_display(w->wd, w->buddy() != nullptr));
}

// Classes that just display, and arrows and scroll bars, refuse the focus whatever their style.
// Other controls without tab_stop can still be clicked into but are passed over by
// collect_tab_order.
void apply_focus_policy(QWidget* w, const WindowData& d) {
  switch (d.control_class) {
    case ControlClass::static_text:
    case ControlClass::progress:
    case ControlClass::up_down:
    case ControlClass::scroll_bar: w->setFocusPolicy(Qt::NoFocus); return;
    case ControlClass::button:
      if ((d.style & style::button_kind_mask) == style::group_box) {
        w->setFocusPolicy(Qt::NoFocus);
        return;
      }
      break;
    default: break;
  }
  w->setFocusPolicy((d.style & style::tab_stop) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

// A size of zero or less, or fewer pixels than width times height, gives a null image, which
// set_picture takes as "remove the picture". Surplus pixels are ignored.
QImage picture_image(const Picture& p) {
  if (p.width <= 0 || p.height <= 0 ||
      p.argb.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
    return {};
  QImage image(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < p.width; ++x) row[x] = p.argb[static_cast<std::size_t>(y) * p.width + x];
  }
  return image;
}

// The filter on every control and its parts: focus, context menus, Enter in edits that keep it
// otherwise, and the activation of dialogs inside windows by the mouse.
class ControlFilter final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr) return false;
    switch (e->type()) {
      case QEvent::FocusIn: {
        WindowBase* c = control_of(w);
        // The two conditions exclude each other, so one focus change is reported once. Where a
        // focus proxy is involved, the part stays silent.
        if (c != nullptr && c->widget() == w) post(c, DialogMessageKind::focus_in);
        if (c != nullptr && c->widget() != w && w->focusProxy() == nullptr &&
            c->widget()->focusProxy() == nullptr) {
          // A part of a composite control (a combo box's edit): report the control.
          post(c, DialogMessageKind::focus_in);
        }
        break;
      }
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The pane key is the window's before any control's or dialog's.
        if (pane_key_moves_focus(w, k)) return true;
        WindowBase* c = control_of(w);
        if (c == nullptr) break;
        // Shift does not count, so Shift+Enter is reported like Enter; with Ctrl or Alt the key
        // goes on to the edit.
        const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && plain &&
            c->wd.control_class == ControlClass::edit &&
            (c->wd.style & style::edit_multi_line) != 0 &&
            (c->wd.style & style::edit_want_return) == 0) {
          post(c, DialogMessageKind::enter);
          // Consumed, as the edit would otherwise put a line break into its text.
          return true;
        }
        break;
      }
      case QEvent::ContextMenu: {
        auto* cm = static_cast<QContextMenuEvent*>(e);
        WindowBase* c = control_of(w);
        if (c == nullptr) break;
        const ControlClass cls = c->wd.control_class;
        if (cls == ControlClass::edit || is_numeric_class(cls)) break;  // the edit's own menu
        guarded([&] {
          // A right click on a tree has a message kind of its own; the menu key on the same tree
          // is reported as an ordinary context_menu.
          DialogMessage m = message_for(c, cls == ControlClass::tree_view &&
                                                   cm->reason() != QContextMenuEvent::Keyboard
                                               ? DialogMessageKind::tree_right_click
                                               : DialogMessageKind::context_menu);
          m.keyboard = cm->reason() == QContextMenuEvent::Keyboard;
          m.screen_x = cm->globalPos().x();
          m.screen_y = cm->globalPos().y();
          // The event may have come to a part such as a viewport; the position is given in the
          // pixels of the whole control.
          const QPoint local = c->widget()->mapFromGlobal(cm->globalPos());
          m.x = local.x();
          m.y = local.y();
          deliver_dialog(m);
        });
        return true;
      }
      case QEvent::MouseButtonPress: {
        DialogWidget* d = dialog_containing(w);
        if (d == nullptr) break;
        DialogWidget* top = d->outermost();
        // A dialog that is a window of its own is activated by the window system. This message is
        // for one embedded in another window, and the press still goes on to the control.
        if (top->isWindow()) break;
        guarded([&] {
          DialogMessage m = top->message(DialogMessageKind::mouse_activate, w);
          deliver_dialog(m);
        });
        break;
      }
      default: break;
    }
    return false;
  }
};

ControlFilter& control_filter() {
  // One object can serve all the widgets because the filter keeps no state between events.
  static ControlFilter* filter = new ControlFilter();
  return *filter;
}

void watch(QWidget* w) {
  w->installEventFilter(&control_filter());
  // findChildren goes through all levels, but finds the parts that exist now. That is why
  // create_control calls this at its end.
  for (QWidget* part : w->findChildren<QWidget*>()) part->installEventFilter(&control_filter());
}

// Makes the Qt widget for a control class and ties its signals to messages. The result and base
// are the same object seen through its two base classes. The WindowData is filled in by
// create_control afterwards, so the handlers read the style when an event comes, not here.
QWidget* make_control(DialogWidget* dialog, const ControlOptions& o, WindowBase*& base) {
  const std::uint32_t s = o.style;
  switch (o.control_class) {
    case ControlClass::static_text: {
      auto* w = new StaticControl(dialog);
      base = w;
      w->setTextFormat(Qt::PlainText);
      return w;
    }
    case ControlClass::edit:
    case ControlClass::integer_edit:
    case ControlClass::integer_spin:
    case ControlClass::real_edit:
    case ControlClass::real_spin:
    case ControlClass::double_edit:
    case ControlClass::double_spin: {
      // The multi-line style counts for the plain edit class; a numeric class with that bit still
      // gets a single line.
      if (o.control_class == ControlClass::edit && (s & style::edit_multi_line) != 0) {
        auto* w = new TextEditControl(dialog);
        base = w;
        // Long lines run on unwrapped just when both styles are set; with one of them alone the
        // text wraps at the widget's width.
        w->setLineWrapMode((s & style::edit_auto_hscroll) != 0 && (s & style::hscroll) != 0
                               ? QPlainTextEdit::NoWrap
                               : QPlainTextEdit::WidgetWidth);
        // Tab and Shift+Tab move the focus on, as from every other field: a multi-line edit
        // takes Enter for a new line (`edit_want_return`), never Tab, which would otherwise stop the
        // focus walk there and type tab characters into the text.
        w->setTabChangesFocus(true);
        // Unlike QLineEdit's textEdited, this signal also comes when the program changes the text,
        // so code that puts text in has to block the control's signals.
        QObject::connect(w, &QPlainTextEdit::textChanged, w,
                         [w] { post(w, DialogMessageKind::text_edited); });
        return w;
      }
      auto* w = new LineEditControl(dialog);
      base = w;
      QObject::connect(w, &QLineEdit::textEdited, w,
                       [w](const QString&) { post(w, DialogMessageKind::text_edited); });
      hold_to_kept_characters(w);
      // Numeric fields offer every typed character to the toolkit first.
      if (is_numeric_class(o.control_class)) w->installEventFilter(numeric_field_filter());
      return w;
    }
    case ControlClass::button: {
      const std::uint32_t kind = s & style::button_kind_mask;
      if (kind == style::group_box) {
        auto* w = new GroupControl(dialog);
        base = w;
        return w;
      }
      if (kind == style::check_box || kind == style::auto_check_box || kind == style::three_state ||
          kind == style::auto_three_state) {
        auto* w = new CheckControl(dialog);
        base = w;
        w->setTristate(kind == style::three_state || kind == style::auto_three_state);
        // clicked comes with the user's click and not with setChecked, so ticking the box from the
        // program sends no message.
        QObject::connect(w, &QCheckBox::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
        return w;
      }
      if (kind == style::radio_button || kind == style::auto_radio_button) {
        auto* w = new RadioControl(dialog);
        base = w;
        QObject::connect(w, &QRadioButton::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
        return w;
      }
      auto* w = new PushControl(dialog);
      base = w;
      // Keeps Qt from choosing default buttons by itself; set_default_look decides which button
      // has that look.
      w->setAutoDefault(false);
      w->setDefault(false);
      QObject::connect(w, &QPushButton::clicked, w, [w](bool) { post(w, DialogMessageKind::clicked); });
      return w;
    }
    case ControlClass::combo_box: {
      const std::uint32_t kind = s & style::combo_kind_mask;
      if (kind == style::combo_simple) {
        auto* w = new SimpleComboControl(dialog);
        base = w;
        hold_to_kept_characters(w->edit);
        return w;
      }
      auto* w = new ComboControl(dialog);
      base = w;
      w->setEditable(kind != style::combo_drop_down_list);
      // Otherwise Enter in the editable box would add the typed text to the list as a new item.
      w->setInsertPolicy(QComboBox::NoInsert);
      // The text is what the user typed: no item's text is completed into it.
      if (w->isEditable()) w->setCompleter(nullptr);
      // activated comes when the user picks an item, even the one already selected, and not when
      // the program sets the index.
      QObject::connect(w, &QComboBox::activated, w,
                       [w](int index) { post(w, DialogMessageKind::selection_changed, index); });
      // There is a line edit just in the editable kinds; the pure drop-down list gives nullptr
      // here.
      if (QLineEdit* e = w->lineEdit()) {
        QObject::connect(e, &QLineEdit::textEdited, w,
                         [w](const QString&) { post(w, DialogMessageKind::text_edited); });
        hold_to_kept_characters(e);
      }
      return w;
    }
    case ControlClass::list_box: {
      auto* w = new ListControl(dialog);
      base = w;
      // Extended is tested first and so wins if a control has both styles.
      if ((s & style::list_extended) != 0) w->setSelectionMode(QAbstractItemView::ExtendedSelection);
      else if ((s & style::list_multiple) != 0) w->setSelectionMode(QAbstractItemView::MultiSelection);
      else w->setSelectionMode(QAbstractItemView::SingleSelection);
      // This signal also comes when the program changes the selection, so code that does so must
      // block it. The value is the current row, -1 when there is none.
      QObject::connect(w, &QListWidget::itemSelectionChanged, w,
                       [w] { post(w, DialogMessageKind::selection_changed, w->currentRow()); });
      QObject::connect(w, &QListWidget::itemDoubleClicked, w, [w](QListWidgetItem*) {
        post(w, DialogMessageKind::double_clicked, w->currentRow());
      });
      return w;
    }
    case ControlClass::tab: {
      auto* w = new TabControl(dialog);
      base = w;
      QObject::connect(w->bar, &QTabBar::currentChanged, w, [w](int index) {
        guarded([&] {
          DialogMessage m = message_for(w, DialogMessageKind::tab_changed);
          m.value = index;
          // The signal brings just the new index, so the one before comes from last_tab. It is
          // updated before the delivery, so that a sink which asks or switches tabs finds it
          // correct.
          m.previous = w->wd.last_tab;
          // The index is -1 once the bar has no tabs left, and then there is no data to read.
          m.param = index >= 0 ? w->bar->tabData(index).toLongLong() : 0;
          w->wd.last_tab = index;
          deliver_dialog(m);
        });
      });
      return w;
    }
    case ControlClass::progress: {
      auto* w = new ProgressControl(dialog);
      base = w;
      w->setTextVisible(false);
      w->setRange(0, 100);
      w->setValue(0);
      w->setOrientation((s & style::progress_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      return w;
    }
    case ControlClass::trackbar: {
      auto* w = new SliderControl(dialog);
      base = w;
      w->setOrientation((s & style::trackbar_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      w->setTickPosition((s & style::trackbar_no_ticks) != 0 ? QSlider::NoTicks : QSlider::TicksBelow);
      w->setRange(0, 100);
      // Comes with each change of value, by drag, key or program. The end of a drag brings one
      // more scrolled message, with ended set; a step by key has no such closing message.
      QObject::connect(w, &QSlider::valueChanged, w,
                       [w](int value) { post(w, DialogMessageKind::scrolled, value); });
      QObject::connect(w, &QSlider::sliderReleased, w, [w] {
        guarded([&] {
          DialogMessage m = message_for(w, DialogMessageKind::scrolled);
          m.value = w->value();
          m.ended = true;
          deliver_dialog(m);
        });
      });
      return w;
    }
    case ControlClass::tree_view: {
      auto* w = new TreeControl(dialog);
      base = w;
      w->setHeaderHidden(true);
      w->setColumnCount(1);
      w->setContextMenuPolicy(Qt::DefaultContextMenu);
      // Shared by the tree's handlers, which each keep a copy. Without an item, as when the
      // current item is cleared, item and param keep their defaults.
      const auto item_message = [w](DialogMessageKind kind, QTreeWidgetItem* item) {
        guarded([&] {
          DialogMessage m = message_for(w, kind);
          if (item != nullptr) {
            m.item = static_cast<TreeItem>(item->data(0, kItemIdRole).toULongLong());
            m.param = item->data(0, kItemParamRole).toLongLong();
          }
          deliver_dialog(m);
        });
      };
      // The single-expand style: the item the user expands or selects opens, its open
      // siblings close (quietly: the user asked for one change).
      const auto single_expand = [w](QTreeWidgetItem* item) {
        // The style is read at the time of the event, so a later set_window_style takes effect.
        if (item == nullptr || (w->wd.style & style::tree_single_expand) == 0) return;
        // Without the block, closing a sibling would send its own tree_collapsed message, and
        // opening the item would run this handler again from inside itself.
        const QSignalBlocker block(w);
        QTreeWidgetItem* parent = item->parent();
        const int n = parent != nullptr ? parent->childCount() : w->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
          QTreeWidgetItem* sibling = parent != nullptr ? parent->child(i) : w->topLevelItem(i);
          if (sibling != item && sibling->isExpanded()) sibling->setExpanded(false);
        }
        if (item->childCount() > 0) item->setExpanded(true);
      };
      QObject::connect(w, &QTreeWidget::currentItemChanged, w,
                       [item_message, single_expand](QTreeWidgetItem* item, QTreeWidgetItem*) {
                         // The siblings are closed before the message goes out, so the sink finds
                         // the tree in its final state.
                         single_expand(item);
                         item_message(DialogMessageKind::tree_selection, item);
                       });
      QObject::connect(w, &QTreeWidget::itemExpanded, w, [item_message, single_expand](QTreeWidgetItem* item) {
        single_expand(item);
        item_message(DialogMessageKind::tree_expanded, item);
      });
      QObject::connect(w, &QTreeWidget::itemCollapsed, w, [item_message](QTreeWidgetItem* item) {
        item_message(DialogMessageKind::tree_collapsed, item);
      });
      // Comes with a change to an item's data of whatever kind, not just its check box. The tree
      // functions therefore block the signals around their own changes, so that what arrives here
      // is the user's tick.
      QObject::connect(w, &QTreeWidget::itemChanged, w, [item_message](QTreeWidgetItem* item, int) {
        item_message(DialogMessageKind::tree_check, item);
      });
      QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [item_message](QTreeWidgetItem* item, int) {
        item_message(DialogMessageKind::tree_double_click, item);
      });
      return w;
    }
    case ControlClass::grid: {
      auto* w = new GridControl(dialog);
      base = w;
      return w;
    }
    case ControlClass::scroll_bar: {
      // The size grip shares its class with the scroll bars but is a different widget, without
      // range or orientation.
      if ((s & style::scroll_size_grip) != 0) {
        auto* w = new GripControl(dialog);
        base = w;
        return w;
      }
      auto* w = new ScrollControl(dialog);
      base = w;
      w->setOrientation((s & style::scroll_vertical) != 0 ? Qt::Vertical : Qt::Horizontal);
      return w;
    }
    case ControlClass::up_down: {
      auto* w = new UpDownControl(dialog);
      base = w;
      const auto step = [w](int delta) {
        // The arrows act on the field they belong to: it gets the focus first.
        if (w->wd.buddy && !w->wd.buddy->hasFocus()) w->wd.buddy->setFocus(Qt::MouseFocusReason);
        // The count is handed over before it is raised: starting from 0, successive steps of a
        // held arrow report 0, 1, 2 as previous.
        deliver_up_down(w->wd.handle, delta, w->steps_since_press++);
      };
      QObject::connect(w->up_, &QToolButton::clicked, w, [step] { step(1); });
      QObject::connect(w->down_, &QToolButton::clicked, w, [step] { step(-1); });
      return w;
    }
    case ControlClass::none: break;
  }
  return nullptr;
}

}  // namespace

// Used by the arrow buttons and by the numeric fields' key filter alike, so Up and Down look to
// the sink like presses of the arrows. A handle that is not an up-down control is ignored.
void deliver_up_down(Handle up_down, int delta, int previous) {
  auto* w = dynamic_cast<UpDownControl*>(resolve(up_down, HandleKind::control));
  if (w == nullptr) return;
  guarded([&] {
    DialogMessage m = message_for(w, DialogMessageKind::up_down);
    m.value = delta;
    m.previous = previous;
    deliver_dialog(m);
  });
}

// A window's client area is tried first, then a dialog or control. The latter has a surface just
// after window_canvas has been called for it; before that the answer is nullptr. surface_for and
// surface_handle search in the same order.
QWidget* surface_widget(Handle h) {
  if (ClientWidget* c = client_widget(h)) return c;
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.surface ? b->widget() : nullptr;
}

Surface* surface_for(Handle h) {
  if (ClientWidget* c = client_widget(h)) return &c->surface;
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.surface.get() : nullptr;
}

Handle surface_handle(Handle h) {
  if (ClientWidget* c = client_widget(h)) return c->handle;
  WindowBase* b = base_of(h);
  return b != nullptr && b->wd.surface ? b->wd.handle : Handle::none;
}

}  // namespace detail

using namespace detail;

// ---- dialogs ------------------------------------------------------------------------------

Handle create_dialog(const DialogOptions& o) {
  // Qt widgets cannot be made before the application object exists.
  if (!application_started()) return Handle::none;
  QWidget* parent = nullptr;
  if (o.parent != Handle::none) {
    // An embedded dialog needs a client area or another dialog to sit in. A top-level one accepts
    // whatever handle resolves to a widget and is owned by the window around it.
    parent = o.child ? (client_widget(o.parent) != nullptr ? static_cast<QWidget*>(client_widget(o.parent))
                                                           : static_cast<QWidget*>(dialog_widget(o.parent)))
                     : resolve_any(o.parent);
    // A parent that was named but not found fails the call, rather than making a dialog without an
    // owner.
    if (parent == nullptr) return Handle::none;
    if (!o.child) parent = parent->window();
  }
  Qt::WindowFlags flags;
  if (!o.child) {
    // CustomizeWindowHint switches off Qt's default decorations, so that just the ones asked for
    // below appear.
    flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (o.caption) flags |= Qt::WindowTitleHint;
    if (o.system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (o.minimise_box) flags |= Qt::WindowMinimizeButtonHint;
    if (o.maximise_box) flags |= Qt::WindowMaximizeButtonHint;
  }
  auto* d = new DialogWidget(parent, flags, o.thick_frame);
  d->child = o.child;
  d->input_kept_while_busy = o.input_kept_while_busy;
  // Hidden explicitly: a child widget that was never hidden would appear together with its parent.
  d->hide();
  d->setWindowTitle(from_latin1(o.title));
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  if (!o.font_face.empty()) font.setFamilies({from_latin1(o.font_face), QStringLiteral("DejaVu Sans")});
  // Without a height of its own the dialog gets 11 pixels.
  font.setPixelSize(o.font_pixel_height > 0 ? o.font_pixel_height : 11);
  d->setFont(font);
  const int w = clamp_side(o.width);
  const int h = clamp_side(o.height);
  d->setGeometry(o.x, o.y, w, h);
  // A dialog without a sizing border is held by equal minimum and maximum sizes. Later size
  // changes have to go through setFixedSize again, since a plain resize would be held to the old
  // size.
  if (!o.thick_frame && !o.child) d->setFixedSize(w, h);
  d->installEventFilter(&control_filter());
  // No window manager decorates an embedded dialog, so its caption is a line of the library's own.
  if (o.child && o.caption) attach_caption_line(d, o.system_menu);
  return d->wd.handle;
}

void destroy_dialog(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  // Every handle inside goes stale now; the widgets go once control is back in the pump (the
  // sink may destroy a dialog from inside one of its own callbacks).
  for (QWidget* w : d->findChildren<QWidget*>()) {
    // Nested dialogs and their controls are covered as well, since findChildren goes through all
    // levels; parts without a WindowBase are skipped.
    if (WindowBase* b = base_of(w)) b->release();
  }
  d->release();
  d->blockSignals(true);
  d->hide();
  d->deleteLater();
}

bool is_dialog(Handle h) { return dialog_widget(h) != nullptr; }

bool dialog_is_child(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr && !d->isWindow();
}

void set_dialog_parent(Handle dialog, Handle parent, bool child) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  QWidget* p = nullptr;
  if (child) {
    p = client_widget(parent) != nullptr ? static_cast<QWidget*>(client_widget(parent))
                                         : static_cast<QWidget*>(dialog_widget(parent));
    // Without a valid new parent the dialog stays exactly as it was.
    if (p == nullptr) return;
  } else if (parent != Handle::none) {
    p = resolve_any(parent);
    if (p == nullptr) return;
    p = p->window();
  }
  // Visibility and geometry are read before setParent, which hides the widget and can move it;
  // both are put back at the end.
  const bool shown = d->isVisibleTo(d->parentWidget() != nullptr ? d->parentWidget() : d) && !d->isHidden();
  const QRect g = d->geometry();
  if (child) {
    // Lifts the fixed size a top-level dialog without a sizing border was given, so the embedded
    // one can be resized.
    d->setMinimumSize(0, 0);
    d->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    d->setParent(p, Qt::Widget);
  } else {
    d->setParent(p, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }
  d->child = child;
  d->setGeometry(g);
  d->setVisible(shown);
}

void set_dialog_title(Handle dialog, std::string_view title) {
  if (DialogWidget* d = dialog_widget(dialog)) d->setWindowTitle(from_latin1(title));
}

std::string dialog_title(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? to_latin1(d->windowTitle()) : std::string();
}

void set_dialog_client_size(Handle dialog, int width, int height) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  const int w = clamp_side(width);
  const int h = clamp_side(height);
  // A fixed-size window ignores a plain resize beyond its limits, so the limits themselves are
  // moved.
  if (!d->sizable && d->isWindow()) d->setFixedSize(w, h);
  else d->resize(w, h);
}

void set_dialog_minimum_size(Handle dialog, int width, int height) {
  DialogWidget* d = dialog_widget(dialog);
  // A minimum on a fixed-size dialog would break the pair of equal limits that holds its size, so
  // it is refused.
  if (d == nullptr || !d->sizable) return;
  d->setMinimumSize(std::max(0, width), std::max(0, height));
}

// The widget covers the client area alone; the caption line stands above it, so it adds to the
// height and not to the width.
Point dialog_window_size(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  return d != nullptr ? Point{d->width(), d->height() + d->caption_height()} : Point{};
}

void activate_dialog(Handle dialog) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return;
  d->raise();
  // An embedded dialog has no window to activate; raising it over its siblings is enough.
  if (d->isWindow()) d->activateWindow();
}

void set_dialog_modal(Handle dialog, bool modal) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || !d->isWindow()) return;
  const Qt::WindowModality want = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Leaving early spares a shown dialog the hide and show below.
  if (d->windowModality() == want) return;
  // The window system takes a new modality only at the next show.
  const bool shown = d->isVisible();
  if (shown) d->hide();
  d->setWindowModality(want);
  if (shown) d->show();
}

void set_dialog_transient_for(Handle dialog, Handle window) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || !d->isWindow()) return;
  QWidget* target = window != Handle::none ? resolve_any(window) : nullptr;
  if (target != nullptr) target = target->window();
  // None, or a window not shown: the owner's window, as the dialog was made.
  if ((target == nullptr || !target->isVisible()) && d->parentWidget() != nullptr) target = d->parentWidget()->window();
  // A window cannot be transient for itself.
  if (target == d) return;
  guarded([&] {
    // Both need their native windows; the dialog's own is made here so that its first show
    // does not put the owner back.
    d->make_window();
    // A target without a native window is left alone, since there would be nothing to attach to; a
    // null target clears the relation.
    if (QWindow* w = d->windowHandle(); w != nullptr && (target == nullptr || target->windowHandle() != nullptr))
      w->setTransientParent(target != nullptr ? target->windowHandle() : nullptr);
  });
}

// Qt knows the transient parent as a native window, so the top-level widgets are searched for the
// one that owns it. A window not yet made natively has none to report.
Handle detail::transient_parent_of(const QWidget* window) {
  if (window == nullptr || !window->isWindow() || window->windowHandle() == nullptr) return Handle::none;
  const QWindow* parent = window->windowHandle()->transientParent();
  if (parent == nullptr) return Handle::none;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == parent) return handle_of_widget(w);
  }
  return Handle::none;
}

Handle dialog_transient_for(Handle dialog) { return detail::transient_parent_of(dialog_widget(dialog)); }

void set_dialog_caption_active(Handle dialog, bool active) {
  // Top-level dialogs' captions are drawn by the window manager.
  if (DialogWidget* d = dialog_widget(dialog)) caption_line_set_active(d, active);
}

// A dialog's own handle gives that dialog back, because dialog_containing counts the widget it
// starts from.
Handle dialog_of(Handle h) {
  QWidget* w = resolve_any(h);
  DialogWidget* d = dialog_containing(w);
  return d != nullptr ? d->wd.handle : Handle::none;
}

// ---- controls -----------------------------------------------------------------------------

Handle create_control(Handle dialog, const ControlOptions& o) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr || o.control_class == ControlClass::none) return Handle::none;
  WindowBase* base = nullptr;
  QWidget* w = make_control(d, o, base);
  // Nothing has been registered with the dialog at this point, so failing here leaves its pending
  // label untouched.
  if (w == nullptr || base == nullptr) return Handle::none;
  WindowData& wd = base->wd;
  // From here on control_of takes the widget for a control; with class none it would pass for a
  // dialog.
  wd.control_class = o.control_class;
  wd.id = o.id;
  wd.style = o.style;
  wd.transparent = o.transparent;
  wd.text = std::string(o.text);
  wd.template_size = QSize(o.rect.width, o.rect.height);

  // A static waiting for its mnemonic's control gets this one, whatever it is.
  if (d->pending_buddy_label) {
    if (auto* label = dynamic_cast<StaticControl*>(d->pending_buddy_label.data())) {
      label->setBuddy(w);
      // The label's text was set without the mnemonic; now that it has a buddy, it is set again
      // with the "&" left for Qt to underline.
      apply_static_kind(label);
    }
    d->pending_buddy_label = nullptr;
  }

  switch (o.control_class) {
    case ControlClass::static_text: {
      auto* s = static_cast<StaticControl*>(w);
      apply_static_kind(s);
      // Just a text static with an "&" waits for the next control. One with the no-prefix style
      // shows its "&" as text and has no mnemonic to pass on.
      if (is_text_static(o.style) && wd.text.find('&') != std::string::npos &&
          (o.style & style::static_no_prefix) == 0)
        d->pending_buddy_label = s;
      break;
    }
    case ControlClass::button: {
      if (auto* g = dynamic_cast<GroupControl*>(w)) g->setTitle(from_latin1(wd.text));
      else if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(from_latin1(wd.text));
      break;
    }
    case ControlClass::combo_box: break;
    case ControlClass::list_box:
    case ControlClass::tree_view:
    case ControlClass::tab:
    case ControlClass::progress:
    case ControlClass::trackbar:
    case ControlClass::grid:
    case ControlClass::scroll_bar:
    case ControlClass::up_down:
    case ControlClass::none: break;
    default: {  // the edit classes
      apply_edit_style(w, o.style);
      // Putting the initial text into a multi-line edit emits textChanged, which would reach the
      // sink as an edit by the user.
      const QSignalBlocker block(w);
      if (auto* e = dynamic_cast<QLineEdit*>(w)) {
        e->setText(from_latin1(wd.text));
        // The template's text is not a change by the user, so the field starts unmodified.
        e->setModified(false);
      } else if (auto* t = dynamic_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(from_latin1(wd.text));
        t->document()->setModified(false);
      }
      break;
    }
  }
  apply_focus_policy(w, wd);
  // A negative width or height in the template counts as 0.
  QRect r(o.rect.x, o.rect.y, std::max(0, o.rect.width), std::max(0, o.rect.height));
  if (auto* combo = dynamic_cast<ComboControl*>(w)) {
    // The template's height holds the dropped list; the box itself is one line high.
    r.setHeight(std::min(r.height(), combo->sizeHint().height()));
  }
  w->setGeometry(r);
  // The grip lies over the controls made before it, so that they do not cover its corner.
  if (auto* s = dynamic_cast<GripControl*>(w)) s->raise();
  w->setEnabled((o.style & style::disabled) == 0);
  // Set explicitly in both cases: a control made without the visible style would otherwise appear
  // when the dialog is shown.
  w->setVisible((o.style & style::visible) != 0);
  watch(w);
  return wd.handle;
}

void destroy_control(Handle control) {
  WindowBase* b = base_of(control);
  // Dialogs have class none and are refused; they go through destroy_dialog.
  if (b == nullptr || b->wd.control_class == ControlClass::none) return;
  QWidget* w = b->widget();
  // The handle goes at once and the widget later, because the call may come from inside one of the
  // control's own signals.
  b->release();
  w->hide();
  w->deleteLater();
}

ControlClass control_class(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.control_class : ControlClass::none;
}

int control_id(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.id : 0;
}

// Direct children alone, in Qt's child order: a nested dialog is listed, the controls inside it
// are not. Released controls still waiting for deletion and separate windows are left out.
std::vector<Handle> dialog_children(Handle dialog) {
  std::vector<Handle> out;
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return out;
  for (QObject* o : d->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr) continue;
    WindowBase* b = base_of(w);
    if (b != nullptr && b->wd.handle != Handle::none && !(w->isWindow())) out.push_back(b->wd.handle);
  }
  return out;
}

Handle dialog_item(Handle dialog, int id) {
  DialogWidget* d = dialog_widget(dialog);
  if (d == nullptr) return Handle::none;
  for (QObject* o : d->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    WindowBase* b = base_of(w);
    // The first match in child order wins when an id occurs twice. Nested dialogs are not searched
    // and do not match themselves.
    if (b != nullptr && b->wd.control_class != ControlClass::none && b->wd.id == id &&
        b->wd.handle != Handle::none)
      return b->wd.handle;
  }
  return Handle::none;
}

Handle parent_of(Handle h) {
  QWidget* w = resolve_any(h);
  // A top-level window gives none even if it has an owner; dialog_transient_for answers for that
  // relation.
  if (w == nullptr || w->isWindow()) return Handle::none;
  QWidget* p = w->parentWidget();
  if (auto* c = dynamic_cast<ClientWidget*>(p)) return c->handle;
  if (WindowBase* b = base_of(p)) return b->wd.handle;
  return Handle::none;
}

std::uint32_t window_style(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return 0;
  // The stored visible and disabled bits go stale once set_shown or set_enabled is called, so both
  // are taken from the widget instead.
  std::uint32_t s = b->wd.style & ~(style::visible | style::disabled);
  QWidget* w = b->widget();
  if (is_shown(h)) s |= style::visible;
  // ForceDisabled marks a widget disabled in its own right. One that is inactive just because its
  // dialog is disabled does not get the bit.
  if (w->testAttribute(Qt::WA_ForceDisabled)) s |= style::disabled;
  return s;
}

void set_window_style(Handle h, std::uint32_t s) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  const std::uint32_t old = b->wd.style;
  // Stored before the switch, because apply_static_kind and apply_focus_policy read the new style
  // from here.
  b->wd.style = s;
  QWidget* w = b->widget();
  // window_style reports the widget's real state, so the comparison still works although the new
  // style is already stored.
  if ((s & style::visible) != (window_style(h) & style::visible)) w->setVisible((s & style::visible) != 0);
  w->setEnabled((s & style::disabled) == 0);
  switch (b->wd.control_class) {
    case ControlClass::static_text:
      // Redone just when the type or the prefix handling changes; other bits do not alter how a
      // static looks.
      if ((old & style::static_type_mask) != (s & style::static_type_mask) ||
          (old & style::static_no_prefix) != (s & style::static_no_prefix))
        apply_static_kind(static_cast<StaticControl*>(w));
      break;
    case ControlClass::button:
      if (auto* c = dynamic_cast<CheckControl*>(w)) {
        const std::uint32_t k = s & style::button_kind_mask;
        c->setTristate(k == style::three_state || k == style::auto_three_state);
      }
      if (auto* p = dynamic_cast<PushControl*>(w)) {
        // A button whose picture styles went shows its caption again.
        if ((s & (style::button_bitmap | style::button_icon)) == 0 && b->wd.picture) {
          p->setIcon(QIcon());
          b->wd.picture = false;
          p->setText(from_latin1(b->wd.text));
        }
      }
      break;
    case ControlClass::none:
    case ControlClass::combo_box:
    case ControlClass::list_box:
    case ControlClass::tab:
    case ControlClass::progress:
    case ControlClass::trackbar:
    case ControlClass::tree_view:
    case ControlClass::grid:
    case ControlClass::scroll_bar:
    case ControlClass::up_down: break;
    default: apply_edit_style(w, s); break;
  }
  if (b->wd.control_class != ControlClass::none) apply_focus_policy(w, b->wd);
  w->update();
}

void set_transparent(Handle h, bool transparent) {
  if (WindowBase* b = base_of(h)) b->wd.transparent = transparent;
}

Rect window_rect(Handle h) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return {};
  const QRect g = w->geometry();
  // A child dialog's window includes its caption line above it.
  const int caption = dynamic_cast<DialogWidget*>(w) != nullptr ? static_cast<DialogWidget*>(w)->caption_height() : 0;
  // With a caption line of 20 pixels, a widget at y 40 and 100 high is reported at y 20 and 120
  // high. set_window_rect does the reverse, so a rectangle read here can be put back.
  return Rect{g.x(), g.y() - caption, g.width(), g.height() + caption};
}

void set_window_rect(Handle h, const Rect& r) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QRect g(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    const int caption = d->caption_height();
    // The caption is taken off the top: a rectangle at y 20, 120 high, with a caption of 20 puts
    // the widget at y 40, 100 high. With a caption the client area may shrink to 0.
    g = QRect(r.x, r.y + caption, clamp_side(r.width), caption > 0 ? std::max(0, r.height - caption) : clamp_side(r.height));
    if (!d->sizable && d->isWindow()) d->setFixedSize(g.size());
  }
  // As in create_control, the height asked for a combo box may include its dropped list, while the
  // box stays one line high.
  if (auto* combo = dynamic_cast<ComboControl*>(w)) g.setHeight(std::min(g.height(), combo->sizeHint().height()));
  w->setGeometry(g);
}

Rect control_client_rect(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return {};
  QWidget* w = b->widget();
  // A dialog's area is in its own coordinates and starts at 0, 0; a control's is given in the
  // coordinates of the dialog around it.
  if (dynamic_cast<DialogWidget*>(w) != nullptr) return Rect{0, 0, w->width(), w->height()};
  QRect inner = w->contentsRect();
  // In a scrolling control the usable area is the viewport, without the scroll bars and the frame.
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(w)) {
    inner = QRect(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size());
  }
  DialogWidget* d = dialog_containing(w->parentWidget());
  const QPoint origin = d != nullptr ? w->mapTo(d, inner.topLeft()) : inner.topLeft();
  return Rect{origin.x(), origin.y(), inner.width(), inner.height()};
}

Point window_to_screen(Handle h, Point p) {
  QWidget* w = resolve_any(h);
  // With a handle that finds no widget, the point comes back unconverted.
  if (w == nullptr) return p;
  const QPoint g = w->mapToGlobal(QPoint(p.x, p.y));
  return Point{g.x(), g.y()};
}

Point screen_to_window(Handle h, Point p) {
  QWidget* w = resolve_any(h);
  if (w == nullptr) return p;
  const QPoint l = w->mapFromGlobal(QPoint(p.x, p.y));
  return Point{l.x(), l.y()};
}

void set_shown(Handle h, bool shown) {
  if (WindowBase* b = base_of(h)) b->widget()->setVisible(shown);
}

bool is_shown(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return false;
  QWidget* w = b->widget();
  if (w->isWindow()) return w->isVisible();
  // Asks whether the widget would appear if its parent did, so a control in a hidden dialog can
  // still count as shown. is_really_visible needs the ancestors visible as well.
  return w->isVisibleTo(w->parentWidget());
}

bool is_really_visible(Handle h) {
  QWidget* w = resolve_any(h);
  return w != nullptr && w->isVisible();
}

void set_enabled(Handle h, bool enabled) {
  if (WindowBase* b = base_of(h)) b->widget()->setEnabled(enabled);
}

bool is_enabled(Handle h) {
  WindowBase* b = base_of(h);
  // The control's own switch alone: in a disabled dialog it still counts as enabled. An unknown
  // handle gives false here and also in is_greyed, so the two are not exact opposites.
  return b != nullptr && !b->widget()->testAttribute(Qt::WA_ForceDisabled);
}

bool is_greyed(Handle h) {
  const QWidget* w = resolve_any(h);
  return w != nullptr && w->testAttribute(Qt::WA_ForceDisabled);
}

void raise_window(Handle h) {
  if (WindowBase* b = base_of(h)) b->widget()->raise();
}

void stack_after(Handle h, Handle after) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  WindowBase* a = base_of(after);
  // Stacking has a meaning between siblings alone; otherwise the widget goes to the top.
  if (a == nullptr || a->widget()->parentWidget() != w->parentWidget()) {
    w->raise();
    return;
  }
  // Directly above `after`: under whatever sibling followed it.
  const QObjectList& list = w->parentWidget()->children();
  // Qt keeps siblings in this list from bottom to top, so the next one in it lies directly above.
  // With A, B, C in the list, a widget put after A goes under B.
  const qsizetype at = list.indexOf(a->widget());
  QWidget* following = nullptr;
  for (qsizetype i = at + 1; i < list.size(); ++i) {
    auto* s = qobject_cast<QWidget*>(list[i]);
    if (s != nullptr && s != w && !s->isWindow()) {
      following = s;
      break;
    }
  }
  if (following == nullptr) w->raise();
  else w->stackUnder(following);
}

void repaint(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  w->update();
  // The update above schedules a copy of the surface to the screen; this message asks the sink to
  // draw new content into it now. A hidden widget is not asked to draw.
  if (b->wd.surface && w->isVisible()) {
    guarded([&] {
      DialogMessage m;
      m.kind = DialogMessageKind::paint;
      DialogWidget* d = dialog_containing(w);
      // For a dialog the message names the dialog alone. For a control it names the dialog around
      // it, hence the search from the parent.
      if (d == w) {
        m.dialog = d->wd.handle;
      } else {
        d = dialog_containing(w->parentWidget());
        m.dialog = d != nullptr ? d->wd.handle : Handle::none;
        m.control = b->wd.handle;
        m.id = b->wd.id;
      }
      deliver_dialog(m);
    });
  }
}

void set_focus(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    // A dialog passes the focus on to its first control that takes it.
    std::vector<QWidget*> order;
    // The list is empty while the dialog is hidden, and the dialog then takes the focus itself.
    collect_tab_order(d, order);
    if (d->isWindow()) d->activateWindow();
    if (!order.empty()) order.front()->setFocus(Qt::OtherFocusReason);
    else d->setFocus(Qt::OtherFocusReason);
    return;
  }
  w->setFocus(Qt::OtherFocusReason);
}

// Unlike set_focus, gives a dialog the focus itself instead of passing it on to its first control.
void set_focus_self(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  if (w->isWindow()) w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

Handle focused_window() {
  if (QApplication::instance() == nullptr) return Handle::none;
  QWidget* f = QApplication::focusWidget();
  if (f == nullptr) return Handle::none;
  // A part such as a combo box's edit is reported as its control. control_of gives nullptr when a
  // dialog itself has the focus, and the next line finds that case.
  if (WindowBase* c = control_of(f)) return c->wd.handle;
  if (WindowBase* b = base_of(f)) return b->wd.handle;
  return Handle::none;
}

Handle next_tab_stop(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return Handle::none;
  DialogWidget* d = dialog_containing(b->widget());
  if (d == nullptr) return Handle::none;
  std::vector<QWidget*> order;
  collect_tab_order(d->outermost(), order);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == b->widget()) {
      // A control that is the single stop has no next one.
      if (order.size() < 2) return Handle::none;
      // The last stop is followed by the first: with 3 stops, (2 + 1) % 3 = 0. Widgets enter the
      // list just when they have a WindowBase, so the lookup cannot fail.
      return base_of(order[(i + 1) % order.size()])->wd.handle;
    }
  }
  // The control is not a tab stop itself, so the walk begins at the first one.
  return order.empty() ? Handle::none : base_of(order.front())->wd.handle;
}

void set_text(Handle h, std::string_view t) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  // Kept even where a picture hides the caption, so that removing the picture can bring the text
  // back.
  b->wd.text = std::string(t);
  const QSignalBlocker block(w);
  if (auto* d = dynamic_cast<DialogWidget*>(w)) {
    d->setWindowTitle(from_latin1(t));
  } else if (auto* s = dynamic_cast<StaticControl*>(w)) {
    if (is_text_static(b->wd.style) && !b->wd.picture) s->setText(static_display(b->wd, s->buddy() != nullptr));
  } else if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    e->setText(from_latin1(t));
  } else if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    te->setPlainText(from_latin1(t));
  } else if (auto* g = dynamic_cast<GroupControl*>(w)) {
    g->setTitle(from_latin1(t));
  } else if (auto* btn = dynamic_cast<QAbstractButton*>(w)) {
    if (!b->wd.picture) btn->setText(from_latin1(t));
  } else if (auto* c = dynamic_cast<ComboControl*>(w)) {
    // The text of a pure drop-down list is that of its selected item and cannot be set this way.
    if (c->isEditable()) c->setEditText(from_latin1(t));
  } else if (auto* sc = dynamic_cast<SimpleCombo*>(w)) {
    // The block above covers the combo itself; its inner edit is an object with signals of its
    // own.
    const QSignalBlocker block_edit(sc->edit);
    sc->edit->setText(from_latin1(t));
  }
}

std::string text(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return {};
  QWidget* w = b->widget();
  if (auto* e = dynamic_cast<QLineEdit*>(w)) return to_latin1(e->text());
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    // The raw text keeps the no-break spaces the plain text would turn into spaces; its
    // paragraph and line separators are the line ends typed.
    QString raw = te->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    raw.replace(QChar::LineSeparator, u'\n');
    return to_latin1(raw);
  }
  if (auto* c = dynamic_cast<ComboControl*>(w)) return to_latin1(c->currentText());
  if (auto* sc = dynamic_cast<SimpleCombo*>(w)) return to_latin1(sc->edit->text());
  if (auto* d = dynamic_cast<DialogWidget*>(w)) return to_latin1(d->windowTitle());
  // Statics, buttons and group boxes give back the text as it was set, with its "&" marks, not as
  // displayed. The classes above are read live because the user or the window may have changed
  // them.
  return b->wd.text;
}

void set_user_data(Handle h, void* data) {
  if (WindowBase* b = base_of(h)) b->wd.user = data;
}

void* user_data(Handle h) {
  WindowBase* b = base_of(h);
  return b != nullptr ? b->wd.user : nullptr;
}

void set_control_colours(Handle control, int text_colour, int background_colour) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  // Starts from the application's palette rather than the widget's present one, so a negative
  // colour takes back one set earlier.
  QPalette p = QApplication::palette(w);
  if (text_colour >= 0) {
    const QColor c = to_qcolor(text_colour);
    // Kinds of widget draw their text with different roles, so the colour is put into each of the
    // three.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, c);
  }
  if (background_colour >= 0) {
    const QColor c = to_qcolor(background_colour);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, c);
  }
  w->setPalette(p);
  // A label, for one, paints no background by itself; without this the colour would not be seen.
  w->setAutoFillBackground(background_colour >= 0);
  w->update();
}

void set_control_font(Handle control, std::string_view face, int pixel_height, int weight, bool italic) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QFont f = w->font();
  if (!face.empty()) f.setFamilies({from_latin1(face), QStringLiteral("DejaVu Sans")});
  if (pixel_height > 0) f.setPixelSize(pixel_height);
  // Zero or less means normal, 400; Qt's scale ends at 1000, so 1200 becomes 1000.
  const int clamped = weight <= 0 ? 400 : std::min(weight, 1000);
  f.setWeight(static_cast<QFont::Weight>(clamped));
  f.setItalic(italic);
  w->setFont(f);
  b->wd.own_font = true;
  b->wd.symbol_face = from_latin1(face).trimmed().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
  // The face decides how static_display converts the text, so the label's text has to be set again
  // after it changes.
  if (auto* s = dynamic_cast<StaticControl*>(w); s != nullptr && is_text_static(b->wd.style) && !b->wd.picture)
    s->setText(static_display(b->wd, s->buddy() != nullptr));
}

bool has_own_font(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr && b->wd.own_font;
}

std::string control_font_face(Handle control) {
  WindowBase* b = base_of(control);
  if (b == nullptr || !b->wd.own_font) return {};
  // The first family is the face asked for, not necessarily the one Qt found to draw with.
  const QStringList families = b->widget()->font().families();
  return families.isEmpty() ? std::string() : to_latin1(families.front());
}

void set_tooltip(Handle control, std::string_view t, int max_width, int delay_ms) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  // The text as given is kept here for tooltip(); tooltip_apply makes the wrapped lines from it.
  // Width and delay stay those of the first call until an empty text removes the tooltip.
  b->wd.tooltip = std::string(t);
  tooltip_apply(b->widget(), t, max_width, delay_ms);
}

std::string tooltip(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr ? b->wd.tooltip : std::string();
}

void set_picture(Handle control, const Picture& picture) {
  WindowBase* b = base_of(control);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  const QImage image = picture_image(picture);
  if (auto* s = dynamic_cast<StaticControl*>(w)) {
    if (image.isNull()) {
      s->clear();
      // Cleared before apply_static_kind, which does not put the text back while this flag is set.
      b->wd.picture = false;
      apply_static_kind(s);
    } else {
      s->setPixmap(QPixmap::fromImage(image));
      b->wd.picture = true;
    }
  } else if (auto* p = dynamic_cast<PushControl*>(w)) {
    if (image.isNull()) {
      p->setIcon(QIcon());
      b->wd.picture = false;
      p->setText(from_latin1(b->wd.text));
    } else {
      p->setIcon(QIcon(QPixmap::fromImage(image)));
      // Without this Qt would shrink a large picture to its standard icon size.
      p->setIconSize(image.size());
      // A button with both would show the caption beside the picture. It stays in wd.text for when
      // the picture goes.
      p->setText(QString());
      b->wd.picture = true;
    }
  }
}

bool has_picture(Handle control) {
  WindowBase* b = base_of(control);
  return b != nullptr && b->wd.picture;
}

// ---- drawing ------------------------------------------------------------------------------

Canvas window_canvas(Handle h) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return Canvas::none;
  // The surface is made at the first request, so dialogs and controls that are not drawn into
  // carry no backing image. Later calls return the same canvas.
  if (!b->wd.surface) {
    QWidget* w = b->widget();
    b->wd.surface = std::make_unique<Surface>();
    // A dialog starts with the window colour of its palette, a control with that of an entry
    // field.
    b->wd.surface->background = from_qcolor(w->palette().color(
        dynamic_cast<DialogWidget*>(w) != nullptr ? QPalette::Window : QPalette::Base));
    resize_surface(*b->wd.surface, w->size(), w->devicePixelRatioF());
    // Tells Qt not to erase the widget before painting, which would flicker under the surface.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves now arrive without a button held as well.
    w->setMouseTracking(true);
    w->update();
  }
  return client_canvas(b->wd.handle);
}

// Replaces the sink set before; nullptr stops the delivery.
void set_dialog_sink(DialogSink sink) { g_dialog_sink = sink; }

}  // namespace platform

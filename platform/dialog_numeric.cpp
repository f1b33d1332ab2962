// The numeric edit fields' hooks into the line edit: the typed-character filter (a control
// key combination counts as its control character, as the window system types it), Tab, and
// the focus coming and going.

#include "platform/dialog_numeric.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "dialog_numeric_internal.h"
#include "platform/dialog_widgets.h"
#include "internal.h"

namespace platform {
namespace detail {
namespace {

// The handle of a widget or of the nearest control or dialog holding it.
Handle owning_handle(const QWidget* w) {
  for (; w != nullptr; w = w->parentWidget()) {
    const Handle h = handle_of_widget(w);
    if (h != Handle::none) return h;
  }
  return Handle::none;
}

// The character a key event types: its text, or for Control with a letter the control
// character (Ctrl+A 1 ... Ctrl+Z 26). 0 when it types nothing.
char typed_character(const QKeyEvent* e) {
  if ((e->modifiers() & Qt::ControlModifier) != 0) {
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return static_cast<char>(e->key() - Qt::Key_A + 1);
    return 0;
  }
  const QString t = e->text();
  if (t.isEmpty()) return 0;
  const char16_t u = t.at(0).unicode();
  // The Delete key comes with the DEL character on X11; it edits, it types nothing.
  if (t.size() == 1 && u == 0x7f) return 0;
  // A character the field's Latin-1 text cannot hold is offered as the "?" it would become.
  if (t.size() != 1 || u > 0xff) return '?';
  return static_cast<char>(u);
}

class NumericFieldFilter final : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr) return false;
    const NumericFieldHooks& hooks = numeric_field_hooks();
    switch (e->type()) {
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const Handle h = handle_of_widget(w);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && hooks.tab_key != nullptr) {
          guarded([&] { hooks.tab_key(h); });
          return false;
        }
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) &&
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && is_spin_class(control_class(h))) {
          // The arrow keys step a spin field as its arrows do; a held key repeats.
          const Handle arrows = arrows_of(h);
          if (arrows == Handle::none || !is_enabled(arrows)) return true;
          held_steps_ = k->isAutoRepeat() ? held_steps_ + 1 : 0;
          deliver_up_down(arrows, k->key() == Qt::Key_Up ? 1 : -1, held_steps_);
          return true;
        }
        if (resending_ || hooks.character == nullptr) return false;
        const char typed = typed_character(k);
        if (typed == 0) return false;
        char ch = typed;
        bool insert = true;
        guarded([&] { insert = hooks.character(h, ch); });
        if (!insert) return true;
        if (ch == typed) return false;
        // A replaced letter goes in as if typed so.
        QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar::fromLatin1(ch)));
        resending_ = true;
        QCoreApplication::sendEvent(object, &copy);
        resending_ = false;
        return true;
      }
      case QEvent::InputMethod: {
        // Text an input method commits (dead keys, compose) is typed as well: each character
        // is offered; the event goes on with what the filter let through.
        auto* im = static_cast<QInputMethodEvent*>(e);
        if (resending_ || hooks.character == nullptr || im->commitString().isEmpty()) return false;
        const Handle h = handle_of_widget(w);
        QString kept;
        bool refused = false;
        for (const QChar q : composed(im->commitString())) {
          const int byte = services::windows1252_byte(q.unicode());
          char ch = byte < 0 ? '?' : static_cast<char>(byte);
          bool insert = true;
          guarded([&] { insert = hooks.character(h, ch); });
          if (!insert) {
            refused = true;
            break;
          }
          kept += QChar(services::windows1252_char(static_cast<unsigned char>(ch)));
        }
        if (kept == im->commitString()) return false;
        // A refused character leaves the field as it was: the commit does not go in, nor does
        // it replace the text it came to replace.
        QInputMethodEvent copy(im->preeditString(), im->attributes());
        if (!refused) copy.setCommitString(kept, im->replacementStart(), im->replacementLength());
        resending_ = true;
        QCoreApplication::sendEvent(object, &copy);
        resending_ = false;
        return true;
      }
      case QEvent::FocusIn:
        if (hooks.focus_in != nullptr) {
          const Handle h = handle_of_widget(w);
          guarded([&] { hooks.focus_in(h); });
        }
        return false;
      case QEvent::FocusOut: {
        // The focus leaving the window as a whole (another window, a menu) is not leaving the
        // field.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        if (hooks.focus_out != nullptr) {
          const Handle h = handle_of_widget(w);
          const Handle to = owning_handle(QApplication::focusWidget());
          guarded([&] { hooks.focus_out(h, to); });
        }
        return false;
      }
      default: return false;
    }
  }

 private:
  // The up-down control whose buddy the field is.
  static Handle arrows_of(Handle field) {
    for (const Handle h : dialog_children(dialog_of(field))) {
      if (control_class(h) == ControlClass::up_down && buddy(h) == field) return h;
    }
    return Handle::none;
  }
  bool resending_ = false;
  int held_steps_ = 0;
};

}  // namespace

QObject* numeric_field_filter() {
  static auto* filter = new NumericFieldFilter();
  return filter;
}

}  // namespace detail

NumericFieldHooks& numeric_field_hooks() {
  static NumericFieldHooks hooks;
  return hooks;
}

void call_later(std::function<void()> fn) {
  if (QCoreApplication::instance() == nullptr || !fn) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [f = std::move(fn)] { detail::guarded([&] { f(); }); });
}

void set_default_look(Handle button, bool on) {
  if (auto* b = qobject_cast<QPushButton*>(detail::resolve(button, HandleKind::control))) b->setDefault(on);
}

}  // namespace platform

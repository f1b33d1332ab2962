// Edits (plain and numeric, and the edit part of combo boxes): styles, limits, selection and
// the modified flag.

#include <QTextBlock>

#include "dialog_widgets_internal.h"

namespace platform {

namespace detail {

void apply_edit_style(QWidget* w, std::uint32_t s) {
  Qt::Alignment a = Qt::AlignLeft;
  if ((s & style::edit_right) != 0) a = Qt::AlignRight;
  else if ((s & style::edit_centre) != 0) a = Qt::AlignHCenter;
  if (auto* e = dynamic_cast<QLineEdit*>(w)) {
    e->setReadOnly((s & style::edit_read_only) != 0);
    e->setAlignment(a | Qt::AlignVCenter);
    e->setEchoMode((s & style::edit_password) != 0 ? QLineEdit::Password : QLineEdit::Normal);
  } else if (auto* t = dynamic_cast<QPlainTextEdit*>(w)) {
    t->setReadOnly((s & style::edit_read_only) != 0);
  }
}

}  // namespace detail

using namespace detail;

// ---- edits --------------------------------------------------------------------------------

void set_read_only(Handle edit, bool read_only) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return;
  if (read_only) b->wd.style |= style::edit_read_only;
  else b->wd.style &= ~style::edit_read_only;
  apply_edit_style(b->widget(), b->wd.style);
}

// The one-line editor of an edit field or of an editable combo box; null for other classes.
QLineEdit* line_edit_of(QWidget* w) {
  if (auto* c = dynamic_cast<ComboControl*>(w)) return c->lineEdit();
  if (auto* sc = dynamic_cast<SimpleCombo*>(w)) return sc->edit;
  return dynamic_cast<QLineEdit*>(w);
}

namespace {

// What an edit of a multi-line edit brought beyond its limit is dropped from the end of what it
// inserted, in the same undo step: typing stops at the limit and a paste is cut to fit, as in a
// one-line edit (an input method's and a drop's text alike).
void hold_to_limit(QPlainTextEdit* edit, const WindowBase* b, int position, int added) {
  const int limit = b->wd.text_limit;
  if (limit <= 0 || added <= 0) return;
  QTextDocument* document = edit->document();
  const int length = document->characterCount() - 1;
  const int excess = length - limit;
  if (excess <= 0) return;
  // A change of the whole text counts the closing paragraph mark, which no cursor reaches.
  const int end = std::min(position + added, length);
  const int cut = std::min(excess, end - position);
  if (cut <= 0) return;
  QTextCursor cursor(document);
  cursor.joinPreviousEditBlock();
  cursor.setPosition(end - cut);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
}

}  // namespace

void set_text_limit(Handle h, int limit) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  if (QLineEdit* e = line_edit_of(b->widget())) e->setMaxLength(limit <= 0 ? 32767 : limit);
  auto* te = dynamic_cast<QPlainTextEdit*>(b->widget());
  if (te == nullptr) return;
  b->wd.text_limit = std::max(0, limit);
  if (b->wd.text_limit_held) return;
  b->wd.text_limit_held = true;
  QObject::connect(te->document(), &QTextDocument::contentsChange, te, [te, b](int position, int, int added) {
    guarded([&] { hold_to_limit(te, b, position, added); });
  });
}

void select_text(Handle h, int start, int end) {
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QLineEdit* e = line_edit_of(w);
  if (e != nullptr) {
    const int n = static_cast<int>(e->text().size());
    const int s = std::clamp(start, 0, n);
    const int t = end < 0 ? n : std::clamp(end, 0, n);
    if (t > s) e->setSelection(s, t - s);
    else e->setCursorPosition(s);
    return;
  }
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    QTextCursor cursor = te->textCursor();
    const int n = te->document()->characterCount() - 1;
    const int s = std::clamp(start, 0, n);
    const int t = end < 0 ? n : std::clamp(end, 0, n);
    cursor.setPosition(s);
    if (t > s) cursor.setPosition(t, QTextCursor::KeepAnchor);
    te->setTextCursor(cursor);
    te->ensureCursorVisible();
  }
}

void text_selection(Handle h, int& start, int& end) {
  start = end = 0;
  WindowBase* b = base_of(h);
  if (b == nullptr) return;
  QWidget* w = b->widget();
  QLineEdit* e = line_edit_of(w);
  if (e != nullptr) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + static_cast<int>(e->selectedText().size());
    } else {
      start = end = e->cursorPosition();
    }
    return;
  }
  if (auto* te = dynamic_cast<QPlainTextEdit*>(w)) {
    start = te->textCursor().selectionStart();
    end = te->textCursor().selectionEnd();
  }
}

void set_modified(Handle edit, bool m) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return;
  if (auto* e = dynamic_cast<QLineEdit*>(b->widget())) e->setModified(m);
  else if (auto* te = dynamic_cast<QPlainTextEdit*>(b->widget())) te->document()->setModified(m);
}

bool modified(Handle edit) {
  WindowBase* b = base_of(edit);
  if (b == nullptr) return false;
  if (auto* e = dynamic_cast<QLineEdit*>(b->widget())) return e->isModified();
  if (auto* te = dynamic_cast<QPlainTextEdit*>(b->widget())) return te->document()->isModified();
  return false;
}

}  // namespace platform

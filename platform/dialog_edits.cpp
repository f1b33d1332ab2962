// Edits (plain and numeric, and the edit part of combo boxes): styles, limits, the characters
// they take, selection and the modified flag.

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QValidator>

#include <optional>
#include <utility>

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

// Refuses a text holding a character the field cannot keep, once composed (a letter with its
// accent as a separate mark is the one letter the field keeps). The line edit then takes back the
// edit that brought it, leaving no step for Undo, and reports the refusal, which beeps as a
// number field's refused letter does. A paste or a drop is refused whole: a part of it would
// go in without the user seeing what was left out.
class KeptCharacters final : public QValidator {
 public:
  explicit KeptCharacters(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& position) const override {
    if (latin1_keeps(input)) return Acceptable;
    // A letter brought with a combining mark goes in as the one character it stands for.
    const QString whole = composed(input);
    if (whole != input && latin1_keeps(whole)) {
      position = static_cast<int>(composed(input.left(position)).size());
      input = whole;
      return Acceptable;
    }
    refused_ = true;
    return Invalid;
  }
  // Whether the refusal just reported was this validator's: the line edit reports text beyond
  // its length limit as refused too, which stays silent.
  bool take_refusal() { return std::exchange(refused_, false); }

  // An input method's commit is looked at before the line edit applies it: the line edit would
  // keep the removal of the text the commit replaces though the commit itself is refused. A
  // refused commit so goes on as none, replacing nothing; a kept one goes on composed. A
  // read-only edit applies a commit as an editable one does: there it always goes on as none.
  // A paste by key of text that composes goes in composed, as a step Undo takes back (the
  // validator composes any other way in, which leaves Undo nothing to take back).
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
      auto* edit = qobject_cast<QLineEdit*>(watched);
      const QString text = QGuiApplication::clipboard()->text();
      if (edit == nullptr || edit->isReadOnly() || composed(text) == text) return false;
      edit->insert(composed(text));
      return true;
    }
    if (e->type() != QEvent::InputMethod || resending_) return false;
    const auto* im = static_cast<QInputMethodEvent*>(e);
    QInputMethodEvent copy(im->preeditString(), im->attributes());
    if (const auto* edit = qobject_cast<const QLineEdit*>(watched); edit != nullptr && edit->isReadOnly()) {
      if (!changes_text(*im)) return false;
    } else {
      const QString commit = im->commitString();
      const QString whole = composed(commit);
      if (whole == commit && latin1_keeps(commit)) return false;
      if (latin1_keeps(whole)) copy.setCommitString(whole, im->replacementStart(), im->replacementLength());
      else beep(0);
    }
    resending_ = true;
    QCoreApplication::sendEvent(watched, &copy);
    resending_ = false;
    return true;
  }

 private:
  mutable bool refused_ = false;
  bool resending_ = false;
};

// What a key puts into a multi-line edit: a line break for Enter, else the text it types (as
// the edit judges it); nothing for a key that moves, edits or runs a shortcut.
QString typed_text(const QKeyEvent* e, bool tab_moves_focus) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return QStringLiteral("\n");
  const Qt::KeyboardModifiers m = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
  const QString t = e->text();
  if (t.isEmpty()) return {};
  const QChar c = t.front();
  if (c == u'\t') return tab_moves_focus ? QString() : t;
  const QChar::Category kind = c.category();
  if (c.isPrint() || c.isSurrogate() || kind == QChar::Other_Format || kind == QChar::Other_PrivateUse) return t;
  return {};
}

// A key that types nothing on its own and only changes what the next key types.
bool is_bare_modifier_key(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R: return true;
    default: return false;
  }
}

// What an edit of a multi-line edit brought beyond its limit is dropped from the end of what it
// inserted, in the same undo step. The field holds typing, pastes, drops and input methods to
// the limit before they go in (PlainTextField); this holds the text the program puts, and any
// other way in.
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

namespace detail {

void hold_to_kept_characters(QLineEdit* edit) {
  auto* kept = new KeptCharacters(edit);
  edit->setValidator(kept);
  edit->installEventFilter(kept);
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [kept] {
    if (kept->take_refusal()) beep(0);
  });
}

std::optional<QString> PlainTextField::admitted(const QString& text, int replaced) {
  if (!latin1_keeps(text)) {
    beep(0);
    return std::nullopt;
  }
  const WindowBase* b = base_of(this);
  const int limit = b != nullptr ? b->wd.text_limit : 0;
  if (limit <= 0) return text;
  const QTextCursor cursor = textCursor();
  const int length = document()->characterCount() - 1;
  const int room = limit - (length - (cursor.selectionEnd() - cursor.selectionStart()) - replaced);
  return text.left(std::max(room, 0));
}

template <class Typing>
void PlainTextField::type(Typing typing) {
  if (!std::exchange(pasted_last_, false)) {
    typing();
    return;
  }
  // The document would add text typed right after a paste to the paste's step; typed in a
  // block of its own it starts one, which the typing after it joins. The block is begun at the
  // caret: Undo puts the caret back where the block began.
  QTextCursor step = textCursor();
  step.beginEditBlock();
  typing();
  step.endEditBlock();
}

void PlainTextField::keyPressEvent(QKeyEvent* e) {
  const QString typed = isReadOnly() ? QString() : typed_text(e, tabChangesFocus());
  if (typed.isEmpty()) {
    // Shift or Ctrl pressed on the way to the next letter leaves the paste a step of its own.
    if (!is_bare_modifier_key(e->key())) pasted_last_ = false;
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  const QString whole = composed(typed);
  const std::optional<QString> kept = admitted(whole);
  if (!kept || kept->size() < whole.size()) {
    e->accept();
    return;
  }
  if (whole == typed) {
    type([&] { QPlainTextEdit::keyPressEvent(e); });
    return;
  }
  type([&] { insertPlainText(whole); });
  e->accept();
}

void PlainTextField::inputMethodEvent(QInputMethodEvent* e) {
  const QString commit = e->commitString();
  if (isReadOnly() && changes_text(*e)) {
    QInputMethodEvent held(e->preeditString(), e->attributes());
    QPlainTextEdit::inputMethodEvent(&held);
    return;
  }
  if (isReadOnly() || commit.isEmpty()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  const std::optional<QString> kept = admitted(composed(commit), e->replacementLength());
  if (kept && *kept == commit) {
    type([&] { QPlainTextEdit::inputMethodEvent(e); });
    return;
  }
  // The composition goes on; only the committed text is held back. A refused commit changes
  // nothing, not even the text it was to replace.
  QInputMethodEvent held(e->preeditString(), e->attributes());
  if (!kept) {
    QPlainTextEdit::inputMethodEvent(&held);
    return;
  }
  held.setCommitString(*kept, e->replacementStart(), e->replacementLength());
  type([&] { QPlainTextEdit::inputMethodEvent(&held); });
}

void PlainTextField::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || isReadOnly()) return;
  // Only the plain text goes in (no other format is read into the field), its line ends as the
  // document takes them, so that what is measured is what goes in.
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  const std::optional<QString> kept = admitted(composed(text));
  if (!kept || kept->isEmpty()) return;
  QMimeData plain;
  plain.setText(*kept);
  QPlainTextEdit::insertFromMimeData(&plain);
  pasted_last_ = true;
}

}  // namespace detail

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

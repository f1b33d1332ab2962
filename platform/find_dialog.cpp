// The modeless find and replace dialogs.

#include "platform/find_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

#include "internal.h"

namespace platform {
namespace detail {
namespace {

// Shows a modeless find or replace dialog over a frame's window and tells a caller-supplied sink
// what the user pressed, together with the fields as they stood. open_find_dialog creates the
// dialog and returns its handle. The action buttons lead to report(), which reads state() and
// calls the sink. Closing leads to the finished signal, which reports closed and then empties the
// sink, while close_find_dialog empties it beforehand and so closes silently. The testing
// functions look the dialog up and drive it through the same fill, press and report path.
QString find_qt_text(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
std::u16string find_own_text(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

class FindDialog final : public QDialog {
 public:
  FindDialog(QWidget* owner, Handle owner_handle, bool replace, const FindDialogState& state, FindDialogSink sink)
      : QDialog(owner), owner_(owner_handle), replace_(replace), sink_(std::move(sink)) {
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
    // Nobody deletes the dialog by hand: Qt does so after a close, or earlier if the owner window
    // goes first. Deletion after a close waits for the event loop, so the finished handler below
    // still runs on a live object.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    find_ = new QLineEdit(find_qt_text(state.find), this);
    find_->setMaxLength(1023);
    // A label with a mnemonic needs its field as buddy, else the "&" is shown as it stands.
    auto* find_label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    find_label->setBuddy(find_);
    grid->addWidget(find_label, 0, 0);
    grid->addWidget(find_, 0, 1);
    if (replace) {
      replacement_ = new QLineEdit(find_qt_text(state.replacement), this);
      replacement_->setMaxLength(1023);
      auto* replace_label = new QLabel(QStringLiteral("Re&place with:"), this);
      replace_label->setBuddy(replacement_);
      grid->addWidget(replace_label, 1, 0);
      grid->addWidget(replacement_, 1, 1);
    }
    whole_ = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    whole_->setChecked(state.whole_word);
    case_ = new QCheckBox(QStringLiteral("Match &case"), this);
    case_->setChecked(state.match_case);
    grid->addWidget(whole_, 2, 0, 1, 2);
    grid->addWidget(case_, 3, 0, 1, 2);
    up_ = new QRadioButton(QStringLiteral("&Up"), this);
    down_ = new QRadioButton(QStringLiteral("&Down"), this);
    (state.down ? down_ : up_)->setChecked(true);
    // The replace dialog searches downward only.
    if (!replace) {
      grid->addWidget(up_, 4, 0);
      grid->addWidget(down_, 4, 1);
    } else {
      // The radio buttons are in no layout here, but as children of the dialog they would still
      // appear with it unless hidden. They exist in both variants so that fill() can set them
      // without a test.
      up_->hide();
      down_->hide();
    }
    auto* buttons = new QVBoxLayout();
    next_ = button(buttons, QStringLiteral("&Find Next"), FindAction::find_next);
    next_->setDefault(true);
    if (replace) {
      button(buttons, QStringLiteral("&Replace"), FindAction::replace);
      button(buttons, QStringLiteral("Replace &All"), FindAction::replace_all);
    }
    // Cancel is not made with button(): its click has to close the dialog, and the finished
    // handler then sends the closed report.
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every way of closing (Cancel, Escape, the window's close) ends here, once.
    connect(this, &QDialog::finished, this, [this] {
      report(FindAction::closed);
      sink_ = nullptr;
    });
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);
    handle = register_handle(this, HandleKind::dialog);
  }
  ~FindDialog() override { unregister_handle(handle); }

  // In the replace dialog down is true whatever the hidden radio buttons say; in the find dialog
  // the replacement stays as FindDialogState constructs it.
  FindDialogState state() const {
    FindDialogState s;
    s.find = find_own_text(find_->text());
    if (replacement_ != nullptr) s.replacement = find_own_text(replacement_->text());
    s.down = replace_ || down_->isChecked();
    s.whole_word = whole_->isChecked();
    s.match_case = case_->isChecked();
    return s;
  }
  void fill(const FindDialogState& s) {
    find_->setText(find_qt_text(s.find));
    if (replacement_ != nullptr) replacement_->setText(find_qt_text(s.replacement));
    (s.down ? down_ : up_)->setChecked(true);
    whole_->setChecked(s.whole_word);
    case_->setChecked(s.match_case);
  }
  // Returns whether the action exists in this dialog: replace_all on a find dialog gives false and
  // no report. Closing goes through reject() so that finished reports it once, as for a user's
  // close.
  bool press(FindAction action) {
    if (action == FindAction::closed) {
      reject();
      return true;
    }
    if (!replace_ && action != FindAction::find_next) return false;
    report(action);
    return true;
  }
  // Closed without a report.
  void quiet_close() {
    // Must come before reject(), which emits finished at once; the handler there would otherwise
    // report closed.
    sink_ = nullptr;
    reject();
  }

  Handle handle = Handle::none;
  Handle owner_;

 private:
  QPushButton* button(QVBoxLayout* into, const QString& text, FindAction action) {
    auto* b = new QPushButton(text, this);
    into->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, action] { report(action); });
    return b;
  }
  // Sends nothing once the sink is empty. The sink is called through a copy because a callback
  // that closes the dialog clears sink_, which would destroy the callable while it runs.
  void report(FindAction action) {
    if (!sink_) return;
    FindDialogReport r;
    r.action = action;
    r.state = state();
    // The sink may close this dialog.
    const FindDialogSink sink = sink_;
    guarded([&] { sink(r); });
  }

  bool replace_;
  FindDialogSink sink_;
  QLineEdit* find_ = nullptr;
  QLineEdit* replacement_ = nullptr;
  QCheckBox* whole_ = nullptr;
  QCheckBox* case_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
  QPushButton* next_ = nullptr;
};

// The dialog handle kind is not peculiar to this class, so the cast yields null for a handle of
// some other dialog as well as for an unresolved one.
FindDialog* find_dialog(Handle h) { return dynamic_cast<FindDialog*>(resolve(h, HandleKind::dialog)); }

}  // namespace
}  // namespace detail

// Gives Handle::none, and the sink is not called, when the owner is not a frame. The dialog's
// parent is the top-level window around the frame, which is why the owner's handle is kept
// separately.
Handle open_find_dialog(Handle owner, bool replace, const FindDialogState& state, FindDialogSink sink) {
  QWidget* parent = detail::resolve(owner, HandleKind::frame);
  if (parent == nullptr) return Handle::none;
  auto* dialog = new detail::FindDialog(parent->window(), owner, replace, state, std::move(sink));
  dialog->show();
  return dialog->handle;
}

void close_find_dialog(Handle dialog) {
  if (detail::FindDialog* d = detail::find_dialog(dialog)) d->quiet_close();
}

}  // namespace platform

namespace platform::testing {

Handle find_dialog_of(Handle owner) {
  QWidget* parent = detail::resolve(owner, HandleKind::frame);
  if (parent == nullptr) return Handle::none;
  for (auto* d : parent->window()->findChildren<detail::FindDialog*>()) {
    // A closed dialog can remain a child until Qt deletes it, hence the visibility test.
    if (d->owner_ == owner && d->isVisible()) return d->handle;
  }
  return Handle::none;
}

FindDialogState find_dialog_state(Handle dialog) {
  const detail::FindDialog* d = detail::find_dialog(dialog);
  return d != nullptr ? d->state() : FindDialogState{};
}

bool find_dialog_is_replace(Handle dialog) {
  const detail::FindDialog* d = detail::find_dialog(dialog);
  // Relies on the exact title set in the constructor; change both together.
  return d != nullptr && d->windowTitle() == QStringLiteral("Replace");
}

bool find_dialog_press(Handle dialog, const FindDialogState& state, FindAction action) {
  detail::FindDialog* d = detail::find_dialog(dialog);
  if (d == nullptr) return false;
  // Filled first, so that the report carries the given state. A refused action still leaves the
  // fields changed.
  d->fill(state);
  return d->press(action);
}

}  // namespace platform::testing

// The test facility's responders for message boxes and common dialogs.

#include "platform/testing_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>

#include "dialogs_internal.h"
#include "internal.h"
#include "testing_state.h"

namespace platform::detail {
namespace {

// Answers modal dialogs from queues of responders that a test fills beforehand, one queue per kind
// of dialog. Outside a test program the *_scripted functions return true and do nothing more.
// Inside one, an empty queue makes them record the dialog, report a fault and return false;
// otherwise they post a zero-delay timer, which fires once events are processed, describes the
// dialog, calls the responder and works the dialog's own controls. The descriptions stay in the
// seen lists until reset_dialog_responders clears everything.
struct DialogScripts {
  std::deque<testing::MessageBoxResponder> boxes;
  std::deque<testing::FileDialogResponder> files;
  std::deque<testing::ColourDialogResponder> colours;
  std::vector<testing::MessageBoxSeen> boxes_seen;
  std::vector<testing::FileDialogSeen> files_seen;
  std::vector<testing::ColourDialogSeen> colours_seen;
  std::deque<testing::FolderDialogResponder> folders;
  std::deque<testing::FontDialogResponder> fonts;
  std::vector<testing::FolderDialogSeen> folders_seen;
  std::vector<testing::FontDialogSeen> fonts_seen;
};

DialogScripts& scripts() {
  static DialogScripts s;
  return s;
}

// ensure_test_application sets the beeps silent for the whole test program: that is what
// tells a test program from the application.
bool test_program() { return testing_state().silent_beeps; }

std::string quoted(const QString& s) {
  std::string out(1, '"');
  out.append(to_latin1(s));
  out.push_back('"');
  return out;
}

// A visible button gets a mouse click through normal event delivery; a hidden one is triggered
// directly. Null is accepted because button_of_role and add_custom_button return it when they find
// nothing; the dialog then simply stays as it is.
void click(QAbstractButton* button) {
  if (button == nullptr) return;
  if (button->isVisible()) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    button->click();
  }
}

// Searches each button box in the dialog and returns the first button with the role, or null when
// there is none.
QAbstractButton* button_of_role(QWidget& dialog, QDialogButtonBox::ButtonRole role) {
  for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
    for (QAbstractButton* b : box->buttons()) {
      if (box->buttonRole(b) == role) return b;
    }
  }
  return nullptr;
}

// An answer must close the dialog; one that leaves it open (and nothing more to answer it)
// is a fault of the test, not a reason to hang.
template <class Dialog>
void close_if_left_open(Dialog& dialog, const char* what) {
  // The check waits for the event loop, so the click or key just sent has taken effect first. The
  // dialog is the timer's context object: if it is destroyed earlier, the timer is dropped and the
  // captured reference is not used. The text is kept only as a pointer, so callers pass string
  // literals.
  QTimer::singleShot(0, &dialog, [&dialog, what] {
    if (!dialog.isVisible()) return;
    testing_state().report_fault(std::string(what) + " stayed open after its answer");
    // Reached only when a watchdog handler took the report, since report_fault aborts without one.
    // Rejecting then lets the dialog's loop end.
    dialog.reject();
  });
}

// ---- message boxes --------------------------------------------------------------------------

int icon_number(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Critical: return 1;
    case QMessageBox::Question: return 2;
    case QMessageBox::Warning: return 3;
    case QMessageBox::Information: return 4;
    // A box without an icon lands here too.
    default: return 0;
  }
}

testing::MessageBoxSeen describe_box(QMessageBox& box, const std::vector<int>& buttons, Handle owner) {
  testing::MessageBoxSeen seen;
  seen.text = to_latin1(box.text());
  seen.title = to_latin1(box.windowTitle());
  std::vector<int> present;
  for (QAbstractButton* b : box.buttons()) present.push_back(answer_of(b));
  // Walks the requested buttons, not the box's own, so the result keeps the caller's order and
  // leaves out those the box lacks: requested 6, 7, 2 with 2 and 6 present gives 6, 2.
  for (int a : buttons) {
    if (std::find(present.begin(), present.end(), a) != present.end()) seen.buttons.push_back(a);
  }
  seen.icon = icon_number(box.icon());
  seen.default_button = answer_of(box.defaultButton());
  seen.focus_button = answer_of(qobject_cast<QAbstractButton*>(box.focusWidget()));
  seen.application_modal = box.windowModality() == Qt::ApplicationModal;
  seen.owner = top_level_frame(owner);
  // A box given a dialog that stands as a window of its own belongs to that dialog.
  if (const QWidget* w = resolve_any(owner); seen.owner == Handle::none && w != nullptr) {
    const Handle window = handle_of_widget(w->window());
    // Only a dialog is taken as the owner here; for other kinds of window it stays none.
    if (handle_kind(window) == HandleKind::dialog) seen.owner = window;
  }
  return seen;
}

// The two key answers are tested first, then the answer is matched against the buttons. Return
// goes to the widget with the focus, so its effect depends on which button holds it, whereas
// Escape goes to the box itself.
void answer_box(QMessageBox& box, int answer) {
  if (answer == testing::kPressEnter) {
    QWidget* focus = box.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &box, Qt::Key_Return);
    return;
  }
  if (answer == testing::kPressEscape) {
    QTest::keyClick(&box, Qt::Key_Escape);
    return;
  }
  for (QAbstractButton* b : box.buttons()) {
    if (answer_of(b) == answer) {
      click(b);
      return;
    }
  }
  testing_state().report_fault("the message box " + quoted(box.windowTitle()) + " has no button for the answer given");
  // With no matching button nothing would close the box, so it is ended here once a handler has
  // taken the report.
  box.done(0);
}

// ---- file dialogs ---------------------------------------------------------------------------

QLineEdit* name_field(FileDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Waits (a bounded while) until the listing has read the folder shown.
void wait_for_listing(FileDialog& d) {
  // Both paths are cleaned before they are compared, so that "/tmp/a/" and "/tmp/a" count as the
  // same folder.
  const QString want = QDir::cleanPath(d.directory().absolutePath());
  QTimer wake;
  // WaitForMoreEvents blocks until something arrives. This repeating timer wakes it every 20 ms,
  // so the five-second deadline is checked even when the dialog is silent. After the deadline the
  // listing is taken as it stands.
  wake.start(20);
  const std::int64_t until = now_ms() + 5000;
  while (QDir::cleanPath(d.loaded_folder) != want && now_ms() < until)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The listing sorts and filters once more after reading.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

std::vector<std::string> listed(FileDialog& d) {
  std::vector<std::string> out;
  auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
  if (view == nullptr || view->model() == nullptr) return out;
  const QAbstractItemModel* model = view->model();
  // Rows are counted under the view's root, which limits them to the folder being shown.
  const QModelIndex root = view->rootIndex();
  for (int r = 0; r < model->rowCount(root); ++r)
    out.push_back(QFile::encodeName(model->index(r, 0, root).data().toString()).toStdString());
  // Sorted by bytes, so the result does not depend on the order the dialog displays.
  std::sort(out.begin(), out.end());
  return out;
}

testing::FileDialogSeen describe_file(FileDialog& d, bool with_listing) {
  testing::FileDialogSeen seen;
  seen.title = to_latin1(d.windowTitle());
  seen.filters = d.offered;
  // Counted from 1, as in the answer: filter 0 in use is reported as 1, and respond_to_file
  // subtracts the 1 again.
  seen.filter_index = d.filter_in_use() + 1;
  seen.folder = QFile::encodeName(d.directory().absolutePath()).toStdString();
  if (QLineEdit* e = name_field(d)) seen.name = QFile::encodeName(e->text()).toStdString();
  seen.options = d.options;
  seen.owner = top_level_frame(d.options.frame.owner);
  seen.transient_for = transient_parent_of(&d);
  seen.position = Point{d.pos().x(), d.pos().y()};
  // Waiting for the listing pumps events, so file_dialog_scripted passes false when it describes a
  // dialog it is about to refuse.
  if (with_listing) {
    wait_for_listing(d);
    seen.listed = listed(d);
  }
  return seen;
}

// Plays one round: record, take one responder, act on its answer. After an accepted answer that
// leaves the dialog open it schedules itself again, so one dialog can use several responders and
// add several entries to files_seen.
void respond_to_file(FileDialog& d) {
  guarded([&] {
    DialogScripts& s = scripts();
    s.files_seen.push_back(describe_file(d, true));
    // file_dialog_scripted found a responder before the first round, but the queue can be empty by
    // now, for instance when the last answer left the dialog open.
    if (s.files.empty()) {
      testing_state().report_fault("the file dialog " + quoted(d.windowTitle()) + " is open without a responder");
      d.reject();
      return;
    }
    const testing::FileDialogResponder responder = std::move(s.files.front());
    // Taken off the queue before it is called, so a further file dialog opened meanwhile finds the
    // next responder in front, not this one.
    s.files.pop_front();
    const testing::FileDialogAnswer answer = responder(s.files_seen.back());
    // The responder may have closed the dialog itself, and then there is nothing left to press.
    if (!d.isVisible()) return;
    if (answer.cancel || answer.escape) {
      // Escape wins when both flags are set. Either way the dialog must close, so staying open is
      // a fault here, unlike after an accepted answer.
      if (answer.escape) {
        QWidget* focus = d.focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &d, Qt::Key_Escape);
      } else {
        click(button_of_role(d, QDialogButtonBox::RejectRole));
      }
      close_if_left_open(d, "the file dialog");
      return;
    }
    // An index outside the range leaves the filter alone: with three filters, 3 picks row 2 of the
    // combo box, while 0 and 4 change nothing.
    if (answer.filter_index >= 1 && answer.filter_index <= d.nameFilters().size()) {
      // As the user chooses it from the list.
      if (auto* combo = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        const int i = answer.filter_index - 1;
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit the signals that mark a choice by the user, so they are
        // sent by hand for whatever listens to them.
        emit combo->activated(i);
        emit combo->textActivated(combo->itemText(i));
      }
    }
    // An empty answer keeps the name already in the field and just accepts the dialog.
    if (!answer.typed.empty()) {
      // Typing replaces what the list had selected for the field's earlier text.
      if (auto* view = d.findChild<QListView*>(QStringLiteral("listView")); view != nullptr && view->selectionModel())
        view->selectionModel()->clearSelection();
      if (QLineEdit* e = name_field(d)) e->setText(QFile::decodeName(answer.typed.c_str()));
    }
    click(button_of_role(d, QDialogButtonBox::AcceptRole));
    // Still open (a name refused, a question answered No): the next responder answers.
    QTimer::singleShot(0, &d, [&d] {
      if (d.isVisible()) respond_to_file(d);
    });
  });
}

// ---- colour dialog --------------------------------------------------------------------------

testing::ColourDialogSeen describe_colour(QColorDialog& d, Handle owner) {
  testing::ColourDialogSeen seen;
  seen.title = to_latin1(d.windowTitle());
  seen.colour = from_qcolor(d.currentColor());
  // QColorDialog shares its custom colours among all its dialogs, so an entry added in one shows
  // up in the next.
  for (int i = 0; i < kCustomColourCount; ++i)
    seen.custom[static_cast<std::size_t>(i)] = from_qcolor(QColorDialog::customColor(i));
  seen.owner = top_level_frame(owner);
  seen.position = Point{d.pos().x(), d.pos().y()};
  return seen;
}

// Finds the button by the word "Custom" in its label, in any case. A translated label without that
// word gives null, and click then does nothing.
QPushButton* add_custom_button(QColorDialog& d) {
  for (QPushButton* b : d.findChildren<QPushButton*>()) {
    if (b->text().contains(QStringLiteral("Custom"), Qt::CaseInsensitive)) return b;
  }
  return nullptr;
}

// ---- folder browser -------------------------------------------------------------------------

QLineEdit* folder_field(FolderDialog& d) { return d.folder_field; }

testing::FolderDialogSeen describe_folder(FolderDialog& d) {
  testing::FolderDialogSeen seen;
  seen.title = to_latin1(d.windowTitle());
  seen.folder = QFile::encodeName(QDir::cleanPath(d.directory().absolutePath())).toStdString();
  if (QLineEdit* e = folder_field(d)) seen.typed = QFile::encodeName(e->text()).toStdString();
  seen.owner = top_level_frame(d.options.frame.owner);
  seen.position = Point{d.pos().x(), d.pos().y()};
  return seen;
}

// Works in rounds like respond_to_file: each takes one responder, and an accepted answer that
// leaves the browser open leads to another round. A cancel that leaves it open is a fault.
void respond_to_folder(FolderDialog& d) {
  guarded([&] {
    DialogScripts& s = scripts();
    s.folders_seen.push_back(describe_folder(d));
    if (s.folders.empty()) {
      testing_state().report_fault("the folder browser " + quoted(d.windowTitle()) + " is open without a responder");
      d.reject();
      return;
    }
    const testing::FolderDialogResponder responder = std::move(s.folders.front());
    s.folders.pop_front();
    const testing::FolderDialogAnswer answer = responder(s.folders_seen.back());
    if (!d.isVisible()) return;
    if (answer.cancel) {
      click(button_of_role(d, QDialogButtonBox::RejectRole));
      close_if_left_open(d, "the folder browser");
      return;
    }
    if (!answer.typed.empty()) {
      if (QLineEdit* e = folder_field(d)) e->setText(QFile::decodeName(answer.typed.c_str()));
    }
    click(button_of_role(d, QDialogButtonBox::AcceptRole));
    QTimer::singleShot(0, &d, [&d] {
      if (d.isVisible()) respond_to_folder(d);
    });
  });
}

// ---- font dialog ----------------------------------------------------------------------------

testing::FontDialogSeen describe_font(QFontDialog& d, Handle owner) {
  testing::FontDialogSeen seen;
  seen.title = to_latin1(d.windowTitle());
  seen.font = font_dialog_choice(d);
  seen.owner = top_level_frame(owner);
  seen.position = Point{d.pos().x(), d.pos().y()};
  return seen;
}

}  // namespace

bool folder_dialog_scripted(FolderDialog& dialog) {
  if (!test_program()) return true;
  DialogScripts& s = scripts();
  if (s.folders.empty()) {
    // Recorded before the fault is reported, so a watchdog handler already finds the entry in
    // folders_seen.
    s.folders_seen.push_back(describe_folder(dialog));
    testing_state().report_fault("the folder browser " + quoted(dialog.windowTitle()) + " opened without a responder");
    return false;
  }
  // The responder stays in the queue until respond_to_folder takes it, because one browser may
  // need several.
  QTimer::singleShot(0, &dialog, [&dialog] { respond_to_folder(dialog); });
  return true;
}

bool font_dialog_scripted(QFontDialog& dialog, Handle owner) {
  if (!test_program()) return true;
  DialogScripts& s = scripts();
  if (s.fonts.empty()) {
    s.fonts_seen.push_back(describe_font(dialog, owner));
    testing_state().report_fault("the font dialog " + quoted(dialog.windowTitle()) + " opened without a responder");
    return false;
  }
  // Taken now and moved into the timer's function, so this dialog gets exactly one answer, and
  // another font dialog opened before the timer fires gets the next responder.
  auto responder = std::move(s.fonts.front());
  s.fonts.pop_front();
  QTimer::singleShot(0, &dialog, [&dialog, owner, responder = std::move(responder)] {
    guarded([&] {
      scripts().fonts_seen.push_back(describe_font(dialog, owner));
      const testing::FontDialogAnswer answer = responder(scripts().fonts_seen.back());
      if (!dialog.isVisible()) return;
      if (!answer.cancel) {
        dialog.setCurrentFont(font_of_choice(answer.font));
        // The font goes in first, so that the typed size is not overwritten by it. With tenths at
        // 105 the remainder is 5 and the size is typed as well; with 120 it is 0 and
        // setCurrentFont is enough.
        if (answer.font.tenths % 10 != 0) font_dialog_type_size(dialog, answer.font.tenths);
        // A negative colour leaves the dialog's own choice; 0 is a colour and is set.
        if (answer.font.colour >= 0) font_dialog_set_colour(dialog, answer.font.colour);
      }
      click(button_of_role(dialog, answer.cancel ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole));
      // There is no second round here, so a font dialog still open after either button is reported
      // as a fault.
      close_if_left_open(dialog, "the font dialog");
    });
  });
  return true;
}

bool message_box_scripted(QMessageBox& box, const std::vector<int>& buttons, Handle owner) {
  if (!test_program()) return true;
  DialogScripts& s = scripts();
  if (s.boxes.empty()) {
    s.boxes_seen.push_back(describe_box(box, buttons, owner));
    testing_state().report_fault("the message box " + quoted(box.windowTitle()) + " " + quoted(box.text()) +
                                 " opened without a responder");
    return false;
  }
  auto responder = std::move(s.boxes.front());
  s.boxes.pop_front();
  // The timer fires after this function has returned, so the button list and the responder are
  // held by the lambda itself; only the box is held by reference, and it is the timer's context
  // object.
  QTimer::singleShot(0, &box, [&box, buttons, owner, responder = std::move(responder)] {
    guarded([&] {
      scripts().boxes_seen.push_back(describe_box(box, buttons, owner));
      const int answer = responder(scripts().boxes_seen.back());
      if (!box.isVisible()) return;
      answer_box(box, answer);
      close_if_left_open(box, "a message box");
    });
  });
  return true;
}

bool file_dialog_scripted(FileDialog& dialog) {
  if (!test_program()) return true;
  DialogScripts& s = scripts();
  if (s.files.empty()) {
    s.files_seen.push_back(describe_file(dialog, false));
    testing_state().report_fault("the file dialog " + quoted(dialog.windowTitle()) + " opened without a responder");
    return false;
  }
  QTimer::singleShot(0, &dialog, [&dialog] { respond_to_file(dialog); });
  return true;
}

bool colour_dialog_scripted(QColorDialog& dialog, Handle owner) {
  if (!test_program()) return true;
  DialogScripts& s = scripts();
  if (s.colours.empty()) {
    s.colours_seen.push_back(describe_colour(dialog, owner));
    testing_state().report_fault("the colour dialog " + quoted(dialog.windowTitle()) + " opened without a responder");
    return false;
  }
  auto responder = std::move(s.colours.front());
  s.colours.pop_front();
  QTimer::singleShot(0, &dialog, [&dialog, owner, responder = std::move(responder)] {
    guarded([&] {
      scripts().colours_seen.push_back(describe_colour(dialog, owner));
      const testing::ColourDialogAnswer answer = responder(scripts().colours_seen.back());
      if (!dialog.isVisible()) return;
      // The add button stores the current colour, so the colour must be set even when the dialog
      // is then cancelled. The mask keeps the low 24 bits: 0x1ff8040 becomes 0xff8040.
      if (!answer.cancel || answer.add_to_custom) dialog.setCurrentColor(to_qcolor(answer.colour & 0xffffff));
      // Must come before the closing click, while the dialog can still take it.
      if (answer.add_to_custom) click(add_custom_button(dialog));
      click(button_of_role(dialog, answer.cancel ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole));
      close_if_left_open(dialog, "the colour dialog");
    });
  });
  return true;
}

}  // namespace platform::detail

namespace platform::testing {

using detail::scripts;

// Responders are used in the order they were queued, one for each box.
void respond_to_message_box(MessageBoxResponder responder) { scripts().boxes.push_back(std::move(responder)); }
void answer_message_box(int answer) {
  respond_to_message_box([answer](const MessageBoxSeen&) { return answer; });
}
// This is the live list, not a copy: it grows as boxes are answered, and reset_dialog_responders
// empties it.
const std::vector<MessageBoxSeen>& message_boxes_seen() { return scripts().boxes_seen; }

void respond_to_file_dialog(FileDialogResponder responder) { scripts().files.push_back(std::move(responder)); }
void answer_file_dialog(std::string typed) {
  respond_to_file_dialog([typed = std::move(typed)](const FileDialogSeen&) {
    FileDialogAnswer a;
    // The captured text is const inside the lambda, so the answer gets a copy and the responder
    // keeps its own.
    a.typed = typed;
    return a;
  });
}
void cancel_file_dialog() {
  respond_to_file_dialog([](const FileDialogSeen&) {
    FileDialogAnswer a;
    // Leaves the escape flag alone, so the dialog is closed with its reject button, not with the
    // key.
    a.cancel = true;
    return a;
  });
}
const std::vector<FileDialogSeen>& file_dialogs_seen() { return scripts().files_seen; }

void respond_to_colour_dialog(ColourDialogResponder responder) {
  scripts().colours.push_back(std::move(responder));
}
void answer_colour_dialog(int colour) {
  respond_to_colour_dialog([colour](const ColourDialogSeen&) {
    ColourDialogAnswer a;
    a.colour = colour;
    return a;
  });
}
void cancel_colour_dialog() {
  respond_to_colour_dialog([](const ColourDialogSeen&) {
    ColourDialogAnswer a;
    a.cancel = true;
    return a;
  });
}
const std::vector<ColourDialogSeen>& colour_dialogs_seen() { return scripts().colours_seen; }

// Queue one responder for each round expected, counting the rounds in which the browser refuses a
// name and stays open.
void respond_to_folder_dialog(FolderDialogResponder responder) { scripts().folders.push_back(std::move(responder)); }
void answer_folder_dialog(std::string typed) {
  respond_to_folder_dialog([typed = std::move(typed)](const FolderDialogSeen&) {
    FolderDialogAnswer a;
    a.typed = typed;
    return a;
  });
}
void cancel_folder_dialog() {
  respond_to_folder_dialog([](const FolderDialogSeen&) {
    FolderDialogAnswer a;
    a.cancel = true;
    return a;
  });
}
const std::vector<FolderDialogSeen>& folder_dialogs_seen() { return scripts().folders_seen; }

void respond_to_font_dialog(FontDialogResponder responder) { scripts().fonts.push_back(std::move(responder)); }
void cancel_font_dialog() {
  respond_to_font_dialog([](const FontDialogSeen&) {
    FontDialogAnswer a;
    a.cancel = true;
    return a;
  });
}
const std::vector<FontDialogSeen>& font_dialogs_seen() { return scripts().fonts_seen; }

// Zero means that the queues are empty, not that each responder has run: those for message boxes,
// colours and fonts leave their queue when the timer is posted, before they are called.
int dialog_responders_left() {
  const auto& s = scripts();
  return static_cast<int>(s.boxes.size() + s.files.size() + s.colours.size() + s.folders.size() + s.fonts.size());
}

// Drops the waiting responders and the seen lists together. Timers already posted are not
// cancelled, so a file or folder dialog still waiting for its round would find an empty queue and
// report a fault.
void reset_dialog_responders() { scripts() = detail::DialogScripts{}; }

}  // namespace platform::testing

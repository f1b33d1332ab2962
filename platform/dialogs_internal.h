#pragma once
// Inside the platform library: the dialog classes behind the common dialogs and the test
// facility's part in running a modal box or dialog.

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/message_boxes.h"

namespace platform::detail {

// The file dialog: Qt's own widgets, with the checks and prompts the callers ask for done
// here (so that every prompt is one of our message boxes).
class FileDialog final : public QFileDialog {
 public:
  FileDialog(QWidget* parent, const FileDialogOptions& options);

  FileDialogOptions options;         // as asked
  std::vector<FileFilter> offered;   // the filters in the order shown
  QString loaded_folder;             // the folder the listing last finished reading
  QStringList chosen;                // absolute paths, once accepted
  QString chosen_folder;

  void accept() override;
  // Index (from 0) of the filter in use.
  int filter_in_use() const;

 private:
  void update_default_suffix();
  bool confirm(const QString& text, bool yes_no);
};

// The folder browser: Qt's own directory dialog, whose OK hands the folder typed or shown to
// the caller's check.
class FolderDialog final : public QFileDialog {
 public:
  FolderDialog(QWidget* parent, const FolderDialogOptions& options);

  FolderDialogOptions options;
  QString chosen;  // absolute, once accepted
  QLineEdit* folder_field = nullptr;  // the folder typed or last selected

  void accept() override;
  // The folder OK would examine: the name field's text against the folder shown, or that
  // folder when the field is empty.
  QString examined() const;
};

// The widget of a handle's top-level frame; null when stale.
QWidget* owner_widget(Handle owner);
// Runs a message box over a widget (null: none); as message_box otherwise.
int message_box_over(QWidget* parent, const MessageBoxOptions& options);
// Answer of a button of a box, 0 when it is none of ours.
int answer_of(const QAbstractButton* button);
// The answer given for a box closed without one of its buttons (a test's unanswered box).
int closing_answer(const std::vector<int>& buttons);

// ---- the test facility's part ---------------------------------------------------------------
// Called with the box or dialog made and ready, just before its loop would start. Outside
// test programs they do nothing and return true. In a test program they arrange for the next
// responder of the kind to answer once the loop runs and return true, or, with no responder
// left, report the fault and return false: the caller then does not show it and takes it as
// closed without an answer.
bool message_box_scripted(QMessageBox& box, const std::vector<int>& buttons, Handle owner);
bool file_dialog_scripted(FileDialog& dialog);
bool colour_dialog_scripted(QColorDialog& dialog, Handle owner);
bool folder_dialog_scripted(FolderDialog& dialog);
bool font_dialog_scripted(QFontDialog& dialog, Handle owner);

// The font dialog's colour list (a box of its own in the effects) and the font it shows, as a
// choice.
void font_dialog_set_colour(QFontDialog& dialog, int colour);
[[nodiscard]] int font_dialog_colour(const QFontDialog& dialog);
[[nodiscard]] FontChoice font_dialog_choice(const QFontDialog& dialog);
[[nodiscard]] QFont font_of_choice(const FontChoice& choice);
// Types a size in tenths of a point into the dialog's size field.
void font_dialog_type_size(QFontDialog& dialog, int tenths);

}  // namespace platform::detail

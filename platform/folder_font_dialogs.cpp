// The folder browser and the font dialog on Qt's own (non-native) dialog widgets.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs_internal.h"
#include "internal.h"
#include "platform/common_dialogs.h"

namespace platform {
namespace detail {

FolderDialog::FolderDialog(QWidget* parent, const FolderDialogOptions& asked) : QFileDialog(parent), options(asked) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::ShowDirsOnly, true);
  setFileMode(QFileDialog::Directory);
  setAcceptMode(QFileDialog::AcceptOpen);
  setWindowModality(Qt::ApplicationModal);

  // The folder field takes the place of the dialog's own name field, which stays hidden and
  // empty: OK then stays available whatever the field says, and OK examines the field.
  folder_field = new QLineEdit(this);
  folder_field->setObjectName(QStringLiteral("folderEdit"));
  folder_field->setMaxLength(260);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    auto* own = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const int at = own != nullptr ? grid->indexOf(own) : -1;
    if (at >= 0) {
      int row = 0, column = 0, rows = 1, columns = 1;
      grid->getItemPosition(at, &row, &column, &rows, &columns);
      own->hide();
      connect(own, &QLineEdit::textChanged, own, [own](const QString& text) {
        if (!text.isEmpty()) own->clear();
      });
      grid->addWidget(folder_field, row, column, rows, columns);
      if (auto* label = findChild<QLabel*>(QStringLiteral("fileNameLabel"))) label->setText(QStringLiteral("Folder:"));
    } else {
      grid->addWidget(folder_field, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  // Each folder selected or entered shows its whole path in the field.
  const auto show_path = [this](const QString& path) {
    if (!path.isEmpty()) folder_field->setText(QDir::toNativeSeparators(QDir::cleanPath(path)));
  };
  connect(this, &QFileDialog::currentChanged, this, show_path);
  connect(this, &QFileDialog::directoryEntered, this, show_path);

  // The folder given is shown selected among its siblings; the field holds its whole path.
  const QFileInfo info(QFile::decodeName(options.folder.c_str()));
  const QString start = QDir::cleanPath(!options.folder.empty() && info.isDir() ? info.absoluteFilePath() : QDir::currentPath());
  const QFileInfo shown(start);
  if (shown.isRoot()) {
    setDirectory(start);
  } else {
    setDirectory(shown.absolutePath());
    selectFile(shown.fileName());
  }
  folder_field->setText(start);
}

QString FolderDialog::examined() const {
  const QString typed = folder_field->text().trimmed();
  if (typed.isEmpty()) return QDir::cleanPath(directory().absolutePath());
  return QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed));
}

void FolderDialog::accept() {
  guarded([&] {
    const QString folder = examined();
    const std::string bytes = QFile::encodeName(folder).toStdString();
    bool take = false;
    if (options.check) {
      const AskOverDialog ask = [this](const MessageBoxOptions& box) { return message_box_over(this, box); };
      take = options.check(bytes, ask);
    } else {
      take = QFileInfo(folder).isDir();
    }
    if (!take) return;
    chosen = folder;
    QDialog::accept();
  });
}

}  // namespace detail

using namespace detail;

FolderDialogResult select_folder(const FolderDialogOptions& options) {
  FolderDialogResult result;
  if (QApplication::instance() == nullptr) return result;
  guarded([&] {
    FolderDialog dialog(owner_widget(options.frame.owner), options);
    dialog.setWindowTitle(from_latin1(options.frame.title));
    if (options.frame.placed) dialog.move(options.frame.position.x, options.frame.position.y);
    result.outcome = DialogOutcome::cancelled;
    if (!folder_dialog_scripted(dialog)) return;
    int code = QDialog::Rejected;
    {
      NestedLoopScope nested;
      code = dialog.exec();
    }
    if (code != QDialog::Accepted || dialog.chosen.isEmpty()) return;
    result.outcome = DialogOutcome::chosen;
    result.folder = QFile::encodeName(dialog.chosen).toStdString();
  });
  return result;
}

FontDialogResult select_font(const FontDialogOptions& options) {
  FontDialogResult result;
  if (QApplication::instance() == nullptr) return result;
  guarded([&] {
    QFont initial(from_latin1(options.font.face));
    initial.setPointSize(std::max(1, options.font.points));
    initial.setBold(options.font.bold);
    initial.setItalic(options.font.italic);
    QFontDialog dialog(initial, owner_widget(options.frame.owner));
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(from_latin1(options.frame.title));
    if (options.frame.placed) dialog.move(options.frame.position.x, options.frame.position.y);
    result.outcome = DialogOutcome::cancelled;
    if (!font_dialog_scripted(dialog, options.frame.owner)) return;
    int code = QDialog::Rejected;
    {
      NestedLoopScope nested;
      code = dialog.exec();
    }
    if (code != QDialog::Accepted) return;
    const QFont f = dialog.selectedFont();
    result.outcome = DialogOutcome::chosen;
    result.font.face = to_latin1(f.family());
    result.font.points = f.pointSize() > 0 ? f.pointSize() : static_cast<int>(f.pointSizeF() + 0.5);
    result.font.bold = f.weight() > QFont::Normal;
    result.font.italic = f.italic();
  });
  return result;
}

}  // namespace platform

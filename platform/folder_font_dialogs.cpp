// The folder browser and the font dialog on Qt's own (non-native) dialog widgets.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QDir>
#include <QDoubleValidator>
#include <QSignalBlocker>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>

#include "dialogs_internal.h"
#include "internal.h"
#include "platform/common_dialogs.h"

namespace platform {
namespace detail {

// Runs the folder browser and the font dialog as modal loops and turns the user's choice into
// plain result structs. In the folder browser an added path field decides: accept() works out the
// folder from it, lets the caller's check judge it, and stores it in chosen when taken. The font
// dialog is a QFontDialog whose inner widgets are looked up, given a finer size validator and, if
// asked, a colour list; the choice is read back from those widgets. Both entry points call a
// scripting hook before exec() and report cancelled unless the dialog is accepted.
FolderDialog::FolderDialog(QWidget* parent, const FolderDialogOptions& asked) : QFileDialog(parent), options(asked) {
  // The lookups below need Qt's own widgets and grid layout, which a native dialog does not offer.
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
      // Qt writes the selected name into its own field, so it is emptied again each time. clear()
      // emits textChanged once more, with empty text, and the test ends the recursion there.
      connect(own, &QLineEdit::textChanged, own, [own](const QString& text) {
        if (!text.isEmpty()) own->clear();
      });
      grid->addWidget(folder_field, row, column, rows, columns);
      if (auto* label = findChild<QLabel*>(QStringLiteral("fileNameLabel"))) label->setText(QStringLiteral("Folder:"));
    } else {
      // Without the expected name field in the grid, the folder field gets a new row at the
      // bottom, across all columns.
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
  // A relative folder is made absolute. An empty one, or one that is not a directory, gives way to
  // the process's current directory.
  const QString start = QDir::cleanPath(!options.folder.empty() && info.isDir() ? info.absoluteFilePath() : QDir::currentPath());
  const QFileInfo shown(start);
  // A root has no parent to be listed in, so it is opened itself. Otherwise /srv/data opens /srv
  // with data selected.
  if (shown.isRoot()) {
    setDirectory(start);
  } else {
    setDirectory(shown.absolutePath());
    selectFile(shown.fileName());
  }
  // Set last, so that the whole path stands whatever the selection signals above have written
  // through show_path.
  folder_field->setText(start);
}

// An empty field means the directory being shown, and a relative path starts from it: with /srv
// shown, "data/../logs" gives /srv/logs. Whether the folder exists is left to accept().
QString FolderDialog::examined() const {
  const QString typed = folder_field->text().trimmed();
  if (typed.isEmpty()) return QDir::cleanPath(directory().absolutePath());
  return QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed));
}

// The dialog stays open unless the folder is taken. The caller's check, when there is one,
// replaces the test for an existing directory, so it may take a folder that does not exist yet; it
// receives the path in the file system's encoding and a function that asks the user over this
// dialog.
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
    // Goes past QFileDialog::accept(), which would judge its own hidden, empty name field instead
    // of the folder field.
    QDialog::accept();
  });
}

namespace {

constexpr const char* kColourBox = "fontColour";

// The sixteen colours of the list, with their names.
struct NamedColour {
  const char* name;
  // Red is the low byte and blue the high one: Red is 0x0000FF, Blue is 0xFF0000.
  int colour;
};
constexpr std::array<NamedColour, 16> kFontColours{{
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
}};

// The size field: the one field of the dialog that checks what is typed.
QLineEdit* size_field(const QFontDialog& dialog) {
  for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
    if (field->validator() != nullptr) return field;
  return nullptr;
}

QComboBox* colour_box(const QFontDialog& dialog) { return dialog.findChild<QComboBox*>(QLatin1String(kColourBox)); }

// The colour list goes under the effects (the Underline box's group), or below everything.
void colour_box_add(QFontDialog& dialog, bool underline_fixed) {
  QCheckBox* underline = nullptr;
  for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
    // Leaving out the first letter lets the text match with the mnemonic mark before or after it,
    // as in "&Underline" or "U&nderline". If nothing matches, the colour list goes into the
    // dialog's own grid.
    if (check->text().contains(QStringLiteral("nderline"))) underline = check;
  }
  // The box is disabled but keeps its check mark, so font_dialog_choice still returns the
  // underline the font came with.
  if (underline != nullptr && underline_fixed) underline->setEnabled(false);
  auto* box = new QComboBox(&dialog);
  box->setObjectName(QLatin1String(kColourBox));
  for (const NamedColour& c : kFontColours) box->addItem(QString::fromLatin1(c.name), c.colour);
  auto* label = new QLabel(QStringLiteral("&Colour:"), &dialog);
  label->setBuddy(box);
  QWidget* group = underline != nullptr ? underline->parentWidget() : nullptr;
  if (group != nullptr && group->layout() != nullptr) {
    group->layout()->addWidget(label);
    group->layout()->addWidget(box);
  } else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // Taken before anything is added: the label makes the grid grow, and a second rowCount() would
    // put the list one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  }
}

}  // namespace

void font_dialog_set_colour(QFontDialog& dialog, int colour) {
  QComboBox* box = colour_box(dialog);
  if (box == nullptr) return;
  // Drops everything above the three colour bytes, so 0x010000FF finds Red. A colour not in the
  // list, such as 0x123456, is appended as "Custom" and selected.
  colour &= 0xFFFFFF;
  int index = box->findData(colour);
  if (index < 0) {
    box->addItem(QStringLiteral("Custom"), colour);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
}

// Gives -1 when the dialog was built without a colour list or nothing is selected in it.
int font_dialog_colour(const QFontDialog& dialog) {
  const QComboBox* box = colour_box(dialog);
  return box != nullptr && box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

FontChoice font_dialog_choice(const QFontDialog& dialog) {
  const QFont f = dialog.currentFont();
  FontChoice c;
  c.face = to_latin1(f.family());
  c.tenths = static_cast<int>(std::lround((f.pointSizeF() > 0 ? f.pointSizeF() : f.pointSize()) * 10));
  // The size field holds what was typed, tenths too (the dialog's own size keeps whole points).
  if (const QLineEdit* field = size_field(dialog)) {
    bool number = false;
    const double typed = field->text().toDouble(&number);
    // Text that is no number or lies out of range leaves the size taken from the current font.
    // "10.5" gives 105 tenths.
    if (number && typed >= 0.1 && typed <= 1638) c.tenths = static_cast<int>(std::lround(typed * 10));
  }
  // Rounds halves up: 105 tenths give 11 points, 104 give 10.
  c.points = (c.tenths + 5) / 10;
  // Bold is exactly the bold weight: a demi-bold face is not bold.
  c.bold = f.weight() == QFont::Bold;
  c.italic = f.italic();
  c.underline = f.underline();
  c.colour = font_dialog_colour(dialog);
  return c;
}

void font_dialog_type_size(QFontDialog& dialog, int tenths) {
  QLineEdit* field = size_field(dialog);
  if (tenths <= 0 || field == nullptr) return;
  // As typed: the dialog's own size list would take the field back to whole points.
  const QSignalBlocker quiet(field);
  // Six significant digits are enough for the largest size, and the format drops a trailing zero:
  // 105 gives "10.5", 120 gives "12".
  field->setText(QString::number(tenths / 10.0, 'g', 6));
}

// A positive size in tenths wins over whole points; without one, points are used, raised to at
// least 1.
QFont font_of_choice(const FontChoice& choice) {
  QFont f(from_latin1(choice.face));
  if (choice.tenths > 0) f.setPointSizeF(std::max(1, choice.tenths) / 10.0);
  else f.setPointSize(std::max(1, choice.points));
  f.setBold(choice.bold);
  f.setItalic(choice.italic);
  f.setUnderline(choice.underline);
  return f;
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
    // From here on an early return means cancelled; before this the result keeps its default
    // outcome.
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
    QFontDialog dialog(font_of_choice(options.font), owner_widget(options.frame.owner));
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (QLineEdit* size = size_field(dialog)) {
      auto* tenths = new QDoubleValidator(1, 1638, 1, size);
      // Standard notation keeps out exponents such as "1e2", which the default notation would let
      // through.
      tenths->setNotation(QDoubleValidator::StandardNotation);
      size->setValidator(tenths);
      // Needed just for broken sizes: 105 tenths are typed in as "10.5", while 120 are already
      // shown as 12 from the initial font.
      if (options.font.tenths % 10 != 0) font_dialog_type_size(dialog, options.font.tenths);
    }
    if (options.with_colour) {
      colour_box_add(dialog, options.underline_fixed);
      // A negative colour stands for none given; the list then starts at the palette's window text
      // colour.
      font_dialog_set_colour(dialog, options.font.colour >= 0
                                         ? options.font.colour
                                         : from_qcolor(dialog.palette().color(QPalette::WindowText)));
    }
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
    result.outcome = DialogOutcome::chosen;
    // Must be read while the dialog still exists, since the size and colour come from its widgets.
    result.font = font_dialog_choice(dialog);
  });
  return result;
}

}  // namespace platform

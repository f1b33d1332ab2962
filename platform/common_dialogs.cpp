// The file and colour dialogs on Qt's own (non-native) dialog widgets.

#include "platform/common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

#include "dialogs_internal.h"
#include "internal.h"

namespace platform {
namespace detail {
namespace {

// Characters the dialog takes inside a pattern list; anything else in a pattern stands for
// any one character, so that a stray character cannot break the list apart.
bool pattern_character(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x80) return false;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  static constexpr std::string_view kOthers = "_.,*? +#-[]@{}/!<>$%&=^~:|";
  return kOthers.find(c) != std::string_view::npos;
}

// The patterns as the dialog's filter takes them: separated by blanks, "*.*" as "*".
QString qt_patterns(const std::string& patterns) {
  QStringList out;
  std::string one;
  const auto flush = [&] {
    if (one.empty()) return;
    if (one == "*.*") one = "*";
    out << detail::from_latin1(one);
    one.clear();
  };
  for (char c : patterns) {
    if (c == ';' || c == ' ') {
      flush();
    } else {
      one.push_back(pattern_character(c) ? c : '?');
    }
  }
  flush();
  if (out.isEmpty()) out << QStringLiteral("*");
  return out.join(u' ');
}

// The extension a name typed without one gets under a filter: that of its first pattern when
// the pattern is "*." and a plain extension.
QString default_suffix_of(const FileFilter& filter) {
  const QString first = qt_patterns(filter.patterns).section(u' ', 0, 0);
  if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3) return {};
  const QString ext = first.mid(2);
  for (QChar c : ext) {
    if (c == u'*' || c == u'?' || c == u'[' || c == u']' || c == u'.') return {};
  }
  return ext;
}

bool existing_folder(const std::string& folder) {
  return !folder.empty() && QFileInfo(QFile::decodeName(folder.c_str())).isDir();
}

}  // namespace

FileDialog::FileDialog(QWidget* parent, const FileDialogOptions& asked)
    : QFileDialog(parent), options(asked) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  // The description alone is shown; the patterns are a filter's own business.
  setOption(QFileDialog::HideNameFilterDetails, true);
  // Asked below, as one of our message boxes.
  setOption(QFileDialog::DontConfirmOverwrite, true);
  setWindowModality(Qt::ApplicationModal);
  setAcceptMode(options.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (options.save) options.multiple = false;
  setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  // Letters of a pattern match either case: "*.fdr" also offers the ".FDR" files other
  // programs write.
  setFilter(filter() & ~QDir::CaseSensitive);

  offered = options.filters;
  if (offered.empty()) offered.push_back(FileFilter{"All files", "*"});
  QStringList names;
  for (const FileFilter& f : offered) {
    names << from_latin1(f.description) + QStringLiteral(" (") + qt_patterns(f.patterns) +
                 QStringLiteral(")");
  }
  setNameFilters(names);
  const int count = static_cast<int>(offered.size());
  const int index = options.filter_index >= 1 && options.filter_index <= count ? options.filter_index - 1 : 0;
  selectNameFilter(names.at(index));

  setDirectory(existing_folder(options.folder) ? QFile::decodeName(options.folder.c_str())
                                               : QDir::currentPath());
  if (!options.name.empty()) selectFile(QFile::decodeName(options.name.c_str()));

  if (auto* model = findChild<QFileSystemModel*>()) {
    connect(model, &QFileSystemModel::directoryLoaded, this,
            [this](const QString& path) { loaded_folder = path; });
  }
  connect(this, &QFileDialog::filterSelected, this, [this] { update_default_suffix(); });
  update_default_suffix();
}

int FileDialog::filter_in_use() const {
  // With the details hidden the dialog names its filter by the description alone, which
  // need not be unique: the position in the list is what counts.
  const auto* combo = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  const int i = combo != nullptr ? combo->currentIndex() : 0;
  return i < 0 ? 0 : i;
}

void FileDialog::update_default_suffix() {
  if (!options.default_extension) return;
  const int i = filter_in_use();
  setDefaultSuffix(i < static_cast<int>(offered.size()) ? default_suffix_of(offered[static_cast<std::size_t>(i)])
                                                       : QString());
}

bool FileDialog::confirm(const QString& text, bool yes_no) {
  MessageBoxOptions box;
  const std::string t = to_latin1(text);
  const std::string caption = to_latin1(windowTitle());
  box.text = t;
  box.title = caption;
  box.icon = BoxIcon::exclamation;
  if (yes_no) {
    box.buttons = {box_answer::yes, box_answer::no};
    box.default_button = box_answer::no;
  }
  return message_box_over(this, box) == box_answer::yes;
}

void FileDialog::accept() {
  guarded([&] {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    // A folder named alone is opened, not chosen.
    if (files.size() == 1 && QFileInfo(files.front()).isDir()) {
      setDirectory(QFileInfo(files.front()).absoluteFilePath());
      if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
      return;
    }
    for (const QString& file : files) {
      const QFileInfo info(file);
      if (options.path_must_exist && !info.absoluteDir().exists()) {
        confirm(info.absolutePath() + QStringLiteral("\nThe folder does not exist.\nCheck the path and try again."),
                false);
        return;
      }
      if (!options.save && options.file_must_exist && !info.exists()) {
        confirm(info.fileName() + QStringLiteral("\nFile not found.\nCheck the file name and try again."), false);
        return;
      }
    }
    const QFileInfo first(files.front());
    if (!options.save && !options.file_must_exist && options.create_prompt && files.size() == 1 &&
        !first.exists()) {
      if (!confirm(first.fileName() + QStringLiteral("\nThis file does not exist.\nCreate the file?"), true)) return;
    }
    if (options.save && options.overwrite_prompt && first.exists()) {
      if (!confirm(first.fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"), true)) return;
    }
    chosen = files;
    // The folder of what was chosen: a path typed into the name field may lie outside the
    // folder the list shows.
    chosen_folder = first.absolutePath();
    QDialog::accept();
  });
}

}  // namespace detail

using namespace detail;

FileDialogResult select_file(const FileDialogOptions& options) {
  FileDialogResult result;
  if (QApplication::instance() == nullptr) return result;
  guarded([&] {
    FileDialog dialog(owner_widget(options.frame.owner), options);
    dialog.setWindowTitle(from_latin1(options.frame.title));
    if (options.frame.placed) dialog.move(options.frame.position.x, options.frame.position.y);
    result.outcome = DialogOutcome::cancelled;
    if (!file_dialog_scripted(dialog)) return;
    int code = QDialog::Rejected;
    {
      NestedLoopScope nested;
      code = dialog.exec();
    }
    if (code != QDialog::Accepted || dialog.chosen.isEmpty()) return;
    result.outcome = DialogOutcome::chosen;
    result.folder = QFile::encodeName(dialog.chosen_folder).toStdString();
    for (const QString& path : dialog.chosen) result.paths.push_back(QFile::encodeName(path).toStdString());
    result.filter_index = dialog.filter_in_use() + 1;
  });
  return result;
}

ColourDialogResult select_colour(const ColourDialogOptions& options) {
  ColourDialogResult result;
  if (QApplication::instance() == nullptr) return result;
  guarded([&] {
    // The dialog shows the custom colours it keeps itself: they are ours for this call.
    for (int i = 0; i < kCustomColourCount; ++i)
      QColorDialog::setCustomColor(i, to_qcolor(options.custom[static_cast<std::size_t>(i)] & 0xffffff));
    QColorDialog dialog(to_qcolor(options.colour & 0xffffff), owner_widget(options.frame.owner));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowTitle(from_latin1(options.frame.title));
    if (options.frame.placed) dialog.move(options.frame.position.x, options.frame.position.y);
    result.outcome = DialogOutcome::cancelled;
    if (!colour_dialog_scripted(dialog, options.frame.owner)) return;
    int code = QDialog::Rejected;
    {
      NestedLoopScope nested;
      code = dialog.exec();
    }
    if (code != QDialog::Accepted) return;
    result.outcome = DialogOutcome::chosen;
    result.colour = from_qcolor(dialog.selectedColor());
    for (int i = 0; i < kCustomColourCount; ++i)
      result.custom[static_cast<std::size_t>(i)] = from_qcolor(QColorDialog::customColor(i));
  });
  return result;
}

}  // namespace platform

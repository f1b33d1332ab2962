// The desktop recorder: a URL handler for the schemes the toolkit opens.

#include "platform/testing_desktop.h"

#include "testing_state.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QObject>
#include <QUrl>

namespace platform::testing {
namespace {

// Captures the URLs the program opens through QDesktopServices in a list. record_desktop_opens
// routes these schemes to one recorder object and raises a flag in the shared TestingState;
// stop_recording_desktop_opens undoes both but leaves the list readable until the next recording
// starts. A separate function swaps the application fonts of menus and status bars.
constexpr const char* kSchemes[] = {"http", "https", "file"};

class DesktopRecorder final : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> opens;

 public slots:
  // setUrlHandler calls this by the name "open", so it must stay a slot with that name.
  void open(const QUrl& url) {
    const QByteArray encoded = url.toEncoded();
    opens.emplace_back(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  }
};

DesktopRecorder& recorder() {
  static auto* object = new DesktopRecorder();  // lives as long as the application
  return *object;
}

}  // namespace

void record_desktop_opens() {
  recorder().opens.clear();
  detail::testing_state().desktop_recorded = true;
  for (const char* scheme : kSchemes)
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder(), "open");
}

std::vector<std::string> desktop_opens() { return recorder().opens; }

void stop_recording_desktop_opens() {
  detail::testing_state().desktop_recorded = false;
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void set_desktop_font(int which, const std::string& face, int points) {
  const char* widget_class = which == 1 ? "QMenu" : "QStatusBar";
  // Both fonts are read on the first call, before any setFont here, so an empty face restores what
  // was in force then.
  static const QFont menu = QApplication::font("QMenu");
  static const QFont status = QApplication::font("QStatusBar");
  if (face.empty()) {
    QApplication::setFont(which == 1 ? menu : status, widget_class);
    return;
  }
  QFont font(QString::fromStdString(face));
  font.setPointSize(points);
  QApplication::setFont(font, widget_class);
}

}  // namespace platform::testing

#include "testing_desktop.moc"

#include "platform/probe.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace platform {
namespace {
int g_argc = 1;
char g_arg0[] = "fundara";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

int paint_probe_pixel() {
  if (QCoreApplication::instance() == nullptr) {
    // Lives for the rest of the process, as the application object does.
    new QGuiApplication(g_argc, g_argv);
  }
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.fillRect(4, 4, 8, 8, QColor(255, 0, 0));
  }
  const QColor c = image.pixelColor(8, 8);
  // Qt holds colours as ARGB; the toolkit's order is red in the low byte.
  return c.red() + 256 * c.green() + 65536 * c.blue();
}

}  // namespace platform

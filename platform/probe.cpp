#include "platform/probe.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "platform/window_system.h"

namespace platform {

int paint_probe_pixel() {
  if (QCoreApplication::instance() == nullptr) {
    static const char* const argv[] = {"fundara", nullptr};
    if (!start_application(1, argv).empty()) return -1;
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

// The icon a frame's or a dialog's window shows in its caption (and, on a desktop with a window
// manager, in its task switcher).

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "internal.h"
#include "platform/dialog_tabs_trees.h"
#include "platform/frames.h"

namespace platform {

namespace {

void set_icon_of(QWidget* w, const Picture& picture) {
  if (w == nullptr) return;
  detail::guarded([&] {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
      w->setWindowIcon(QIcon());
      return;
    }
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    const auto width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y) {
      std::memcpy(image.scanLine(y), picture.argb.data() + static_cast<std::size_t>(y) * width,
                  width * sizeof(std::uint32_t));
    }
    w->setWindowIcon(QIcon(QPixmap::fromImage(image)));
  });
}

Point icon_size_of(const QWidget* w) {
  // A widget without an icon of its own answers with its window's, or the application's.
  if (w == nullptr || !w->testAttribute(Qt::WA_SetWindowIcon) || w->windowIcon().isNull()) return Point{0, 0};
  const QList<QSize> sizes = w->windowIcon().availableSizes();
  if (sizes.isEmpty()) return Point{0, 0};
  const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
    return a.width() * a.height() < b.width() * b.height();
  });
  return Point{largest.width(), largest.height()};
}

}  // namespace

void set_dialog_icon(Handle dialog, const Picture& picture) {
  set_icon_of(detail::resolve(dialog, HandleKind::dialog), picture);
}

Point dialog_icon_size(Handle dialog) { return icon_size_of(detail::resolve(dialog, HandleKind::dialog)); }

void set_frame_icon(Handle frame, const Picture& picture) {
  set_icon_of(detail::resolve(frame, HandleKind::frame), picture);
}

Point frame_icon_size(Handle frame) { return icon_size_of(detail::resolve(frame, HandleKind::frame)); }

}  // namespace platform

// Desktop handlers through QDesktopServices.

#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "internal.h"

namespace platform {
namespace {

QUrl local_file_url(std::string_view absolute_path) {
  const std::string path(absolute_path);
  return QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
}

bool open(const QUrl& url) {
  bool opened = false;
  detail::guarded([&] { opened = url.isValid() && QDesktopServices::openUrl(url); });
  return opened;
}

}  // namespace

bool desktop_open_address(std::string_view address) {
  return open(QUrl(detail::from_latin1(address), QUrl::TolerantMode));
}

bool desktop_open_file(std::string_view absolute_path, std::string_view fragment) {
  QUrl url = local_file_url(absolute_path);
  if (!fragment.empty()) url.setFragment(detail::from_latin1(fragment));
  return open(url);
}

std::string file_url(std::string_view absolute_path) {
  const QByteArray encoded = local_file_url(absolute_path).toEncoded();
  return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace platform

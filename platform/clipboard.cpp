// The system clipboard through the application's clipboard object.

#include "platform/clipboard.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <cstring>

#include "internal.h"

namespace platform {
namespace {

using detail::guarded;

// Null while no application object exists, since the clipboard is reached through it. Reads,
// writes, clearing and the listener all come through here, so each caller has to test the result.
QClipboard* board() {
  return QApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr;
}

QString mime_name(std::string_view type) { return detail::from_latin1(type); }

// Hands the data to the clipboard, which takes ownership and drops what it held before.
void put(QMimeData* data) {
  QClipboard* c = board();
  if (c == nullptr) {
    // With no clipboard to take the data over, it is freed here. Callers therefore pass a fresh
    // allocation and must not touch it after the call, whichever way it went.
    delete data;
    return;
  }
  c->setMimeData(data);
}

// The result belongs to the clipboard and may go away once its contents change, so callers copy
// what they need out of it inside the same guarded block and never keep the pointer.
const QMimeData* held() {
  QClipboard* c = board();
  return c != nullptr ? c->mimeData() : nullptr;
}

}  // namespace

ClipboardContents clipboard_contents() {
  ClipboardContents out;
  guarded([&] {
    const QMimeData* data = held();
    if (data == nullptr) return;
    // Empty means no format at all: data of a kind not tested below leaves the other flags false
    // and still counts as held.
    out.empty = data->formats().isEmpty();
    out.text = data->hasText();
    out.image = data->hasImage();
    out.metafile = data->hasFormat(mime_name(kClipboardMetafileType));
    out.cgm = data->hasFormat(mime_name(kClipboardCgmType));
  });
  return out;
}

void clipboard_put_text(std::string_view text) {
  guarded([&] {
    auto* data = new QMimeData;
    data->setText(detail::from_latin1(text));
    put(data);
  });
}

namespace {

// Reads width * height colours without checking the span, so callers either test image_fits first
// or size the buffer to match. The result is null when the picture cannot be allocated.
QImage image_of(int width, int height, std::span<const int> colours) {
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int y = 0; y < height; ++y) {
    // Format_RGB32 keeps one QRgb per pixel, which is what makes the cast valid. The colours are
    // packed without padding: at width 3, row 2 begins at index 6.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int* row = colours.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) line[x] = detail::to_qcolor(row[x]).rgb();
  }
  return image;
}

// The sign tests come first because a negative size would turn into a huge unsigned one, and the
// product is taken in 64 bits because two large ints could overflow. A 3 by 2 picture needs 6
// colours: 5 are refused, and those beyond 6 are ignored.
bool image_fits(int width, int height, std::span<const int> colours) {
  return width >= 1 && height >= 1 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= colours.size();
}

}  // namespace

// On false the caller's text is left as it was.
bool clipboard_get_text(std::string& text) {
  bool found = false;
  guarded([&] {
    const QMimeData* data = held();
    if (data == nullptr || !data->hasText()) return;
    text = detail::to_latin1(data->text());
    found = true;
  });
  return found;
}

bool clipboard_put_image(int width, int height, std::span<const int> colours) {
  if (!image_fits(width, height, colours)) return false;
  bool done = false;
  guarded([&] {
    const QImage image = image_of(width, height, colours);
    // Leaving before put keeps the clipboard's earlier contents when the picture could not be
    // made.
    if (image.isNull()) return;
    auto* data = new QMimeData;
    data->setImageData(image);
    put(data);
    done = true;
  });
  return done;
}

bool clipboard_put_canvas(Canvas canvas, int width, int height) {
  bool done = false;
  guarded([&] {
    QImage image = detail::canvas_picture(canvas, width, height);
    if (image.isNull()) {
      // A picture at another pixel ratio goes through its colours as the canvas reads them.
      if (!canvas_live(canvas) || width < 1 || height < 1) return;
      // Sized for the whole picture before the loop, as each row is written straight to its place
      // at y * width, the layout image_of reads.
      std::vector<int> colours(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      for (int y = 0; y < height; ++y)
        canvas_get_row(canvas, 0, y, colours.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width);
      image = image_of(width, height, colours);
      if (image.isNull()) return;
    }
    auto* data = new QMimeData;
    data->setImageData(image);
    put(data);
    done = true;
  });
  return done;
}

namespace {

// A null image stands for nothing held, no picture among the data, or one that cannot be
// converted, so the caller needs a single test.
QImage held_image() {
  const QMimeData* data = held();
  if (data == nullptr || !data->hasImage()) return {};
  // Any alpha is dropped: the toolkit's pictures are opaque.
  return qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

namespace {

// The held picture's size, and its colours when asked for; false when there is none.
bool read_image(int& width, int& height, std::vector<int>* colours) {
  bool found = false;
  guarded([&] {
    const QImage image = held_image();
    if (image.isNull()) return;
    width = image.width();
    height = image.height();
    found = true;
    // A caller that wants only the size stops here and is spared the pixel copy.
    if (colours == nullptr) return;
    colours->resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      int* row = colours->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      // Red goes in the lowest byte, unlike QRgb, where blue does, so the pixel cannot be copied
      // as it is. Red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023.
      for (int x = 0; x < width; ++x) row[x] = qRed(line[x]) + 256 * qGreen(line[x]) + 65536 * qBlue(line[x]);
    }
  });
  return found;
}

}  // namespace

bool clipboard_image_size(int& width, int& height) { return read_image(width, height, nullptr); }

// The pixel copy made to fail (tests): the one failure a held picture can still meet.
namespace {
bool& image_copy_fails() {
  static bool fails = false;
  return fails;
}
}  // namespace

bool clipboard_get_image(int& width, int& height, std::vector<int>& colours) {
  // Tested before anything is written, so the outputs stay untouched; clipboard_image_size does
  // not look at the flag and still succeeds.
  if (image_copy_fails()) return false;
  return read_image(width, height, &colours);
}

void clipboard_put_data(std::string_view mime_type, std::span<const std::uint8_t> bytes) {
  guarded([&] {
    auto* data = new QMimeData;
    data->setData(mime_name(mime_type),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    put(data);
  });
}

bool clipboard_get_data(std::string_view mime_type, std::vector<std::uint8_t>& bytes) {
  bool found = false;
  guarded([&] {
    const QMimeData* data = held();
    const QString type = mime_name(mime_type);
    if (data == nullptr || !data->hasFormat(type)) return;
    const QByteArray raw = data->data(type);
    bytes.resize(static_cast<std::size_t>(raw.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes. A format held without bytes still returns true, with the vector emptied.
    if (!raw.isEmpty()) std::memcpy(bytes.data(), raw.constData(), bytes.size());
    found = true;
  });
  return found;
}

void clipboard_clear() {
  guarded([&] {
    if (QClipboard* c = board()) c->clear();
  });
}

// Unicode text and the change listener.
namespace {
ClipboardListener g_clipboard_listener = nullptr;
// The clipboard whose signal is already connected. It is only compared, so that setting a listener
// again does not add a second connection and call it twice per change.
const QClipboard* g_watched_board = nullptr;
}  // namespace

void clipboard_put_text_utf16(std::u16string_view text, std::string_view mime_type,
                              std::span<const std::uint8_t> bytes) {
  guarded([&] {
    auto* data = new QMimeData;
    data->setText(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
    // The extra format joins the text in the same object, because a second put would replace the
    // first. With an empty type the bytes are ignored.
    if (!mime_type.empty()) {
      data->setData(mime_name(mime_type), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<qsizetype>(bytes.size())));
    }
    put(data);
  });
}

bool clipboard_get_text_utf16(std::u16string& text) {
  bool found = false;
  guarded([&] {
    const QMimeData* data = held();
    if (data == nullptr || !data->hasText()) return;
    const QString held_text = data->text();
    // The length is passed along, so a zero character inside the text does not cut it short.
    text.assign(reinterpret_cast<const char16_t*>(held_text.utf16()), static_cast<std::size_t>(held_text.size()));
    found = true;
  });
  return found;
}

void set_clipboard_listener(ClipboardListener listener) {
  guarded([&] {
    QClipboard* c = board();
    // Without an application the listener is not remembered either, so it has to be set once the
    // application exists.
    if (c == nullptr) return;
    if (c != g_watched_board) {
      g_watched_board = c;
      QObject::connect(c, &QClipboard::dataChanged, c, [] {
        // The listener is looked up at each change: replacing it needs no new connection, and null
        // silences it while the connection stays.
        if (g_clipboard_listener != nullptr) guarded([] { g_clipboard_listener(); });
      });
    }
    g_clipboard_listener = listener;
  });
}

}  // namespace platform

namespace platform::testing {

// Puts all parts of the offer into one object, so they are held together as if another program had
// offered several formats. A picture whose colours do not cover its size is left out, and the rest
// is still offered.
void clipboard_offer(const ClipboardOffer& offer) {
  detail::guarded([&] {
    auto* data = new QMimeData;
    if (!offer.text.empty()) data->setText(detail::from_latin1(offer.text));
    if (offer.width > 0 && offer.height > 0 && image_fits(offer.width, offer.height, offer.colours))
      data->setImageData(image_of(offer.width, offer.height, offer.colours));
    for (const auto& [type, bytes] : offer.data) {
      data->setData(mime_name(type), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size())));
    }
    put(data);
  });
}

// The pixel copy's failure seam.
void clipboard_image_copy_fail(bool fails) { image_copy_fails() = fails; }

}  // namespace platform::testing

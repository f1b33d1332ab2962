// The clipboard as other programs see it: single-byte texts as their characters, opaque
// pictures, the private blocks under their MIME types; and what other programs leave there
// as the toolkit reads it.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/testing.h"

namespace {

// Each test crosses the boundary between the platform calls and Qt, writing on one side and
// reading on the other, so neither side merely confirms itself. All of them share the
// application's single clipboard, which needs a running application before it can be reached; the
// set-up sees to that first. It is emptied before and after each test, as what one leaves there
// would be read by the next.
class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    board()->clear();
  }
  void TearDown() override { board()->clear(); }
  static QClipboard* board() { return QGuiApplication::clipboard(); }
};

TEST_F(Clipboard, TextsCrossAsTheirSingleByteCharacters) {
  // Each byte is the code point of its character: 0xe9 is é, 0xb5 is µ and 0xff is ÿ.
  platform::clipboard_put_text("caf\xe9 \xb5m\xff");
  EXPECT_EQ(board()->text(), QString::fromUtf8("café µmÿ"));

  // Characters outside the single-byte set cannot be held by a toolkit text.
  board()->setText(QString::fromUtf8("déjà → ok"));
  std::string text;
  ASSERT_TRUE(platform::clipboard_get_text(text));
  // The arrow becomes one question mark, not one for each of its three UTF-8 bytes.
  EXPECT_EQ(text, "d\xe9j\xe0 ? ok");

  board()->clear();
  EXPECT_FALSE(platform::clipboard_get_text(text));
  EXPECT_TRUE(platform::clipboard_contents().empty);
}

TEST_F(Clipboard, PicturesAreOpaqueBothWays) {
  // A colour is red + 256 * green + 65536 * blue, and pixels run row by row. Index 2 is therefore
  // pixel (0, 1), pure blue, and 0x123456 at (1, 1) has red 0x56, green 0x34, blue 0x12.
  const std::vector<int> colours{255, 65280, 16711680, 0x123456};
  ASSERT_TRUE(platform::clipboard_put_image(2, 2, colours));
  const QImage put = board()->image();
  ASSERT_EQ(put.size(), QSize(2, 2));
  EXPECT_FALSE(put.hasAlphaChannel());
  EXPECT_EQ(put.pixelColor(1, 1), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(put.pixelColor(0, 1), QColor(0, 0, 255));

  // A half-transparent picture from elsewhere comes as its colours alone.
  QImage other(1, 1, QImage::Format_ARGB32);
  other.setPixel(0, 0, qRgba(10, 20, 30, 40));
  board()->setImage(other);
  int width = 0, height = 0;
  std::vector<int> got;
  ASSERT_TRUE(platform::clipboard_get_image(width, height, got));
  EXPECT_EQ(width, 1);
  // The alpha of 40 is dropped without scaling the colours: 10 + 5120 + 1966080 = 1971210.
  EXPECT_EQ(got, std::vector<int>{10 + 256 * 20 + 65536 * 30});

  EXPECT_FALSE(platform::clipboard_put_image(2, 3, colours));  // too few colours
  EXPECT_FALSE(platform::clipboard_put_image(0, 1, colours));
  // A refused put leaves the earlier picture in place.
  EXPECT_EQ(board()->image().size(), QSize(1, 1));
}

TEST_F(Clipboard, PrivateBlocksTravelUnderTheirTypes) {
  const std::vector<std::uint8_t> bytes{0, 1, 2, 255};
  platform::clipboard_put_data(platform::kClipboardCgmType, bytes);
  const QMimeData* held = board()->mimeData();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->formats(), QStringList{QStringLiteral("application/x-halvenstrom-cgm")});
  // The length is given because the block starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(held->data(QStringLiteral("application/x-halvenstrom-cgm")), QByteArray("\x00\x01\x02\xff", 4));
  const platform::ClipboardContents c = platform::clipboard_contents();
  EXPECT_TRUE(c.cgm);
  EXPECT_FALSE(c.metafile || c.text || c.image || c.empty);

  auto* data = new QMimeData;
  data->setData(QStringLiteral("application/x-fundara-metafile"), QByteArray("abc"));
  data->setText(QStringLiteral("both"));
  // The clipboard takes ownership of the data, so the test must not delete it.
  board()->setMimeData(data);
  std::vector<std::uint8_t> got;
  ASSERT_TRUE(platform::clipboard_get_data(platform::kClipboardMetafileType, got));
  EXPECT_EQ(got, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_FALSE(platform::clipboard_get_data(platform::kClipboardCgmType, got));
  EXPECT_TRUE(platform::clipboard_contents().text);
}

}  // namespace

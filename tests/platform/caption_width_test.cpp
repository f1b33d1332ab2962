// Every form of the program's resources is laid out wide enough for its title bar to show the
// longest title it takes (its own, or the one its fill puts) whole: the title in the caption
// font, after the icon and before the three caption buttons.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "services/dialog_font.h"
#include "services/resource_parse.h"

namespace {

namespace style = services::style;

// The caption font at 96 DPI, whatever the screen says: forms are laid out at that base.
struct CaptionFont {
  QImage device{1, 1, QImage::Format_ARGB32};
  QFont font{QString::fromLatin1(services::kCaptionFontFamily)};
  CaptionFont() {
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    font.setPointSizeF(services::kCaptionFontPoints);
    font.setBold(true);
    if (QFontInfo(font).family() != font.family()) font.setFamily("DejaVu Sans");
  }
  [[nodiscard]] double width(const std::string& title) const {
    return QFontMetricsF(font, &device).horizontalAdvance(QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
  }
};

constexpr double kAllowance =
    services::kCaptionIconPixels + 3.0 * services::kCaptionButtonPixels + 2.0 * services::kCaptionEndPixels;

std::vector<std::filesystem::path> program_resource_files() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FUNDARA_FIXTURES_DIR) + "/../../resources")) {
    if (entry.path().extension() == ".fres") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(CaptionWidth, EveryFormHoldsTheLongestTitleItTakes) {
  platform::testing::ensure_test_application();
  const CaptionFont caption;
  int forms = 0;
  int filled = 0;
  for (const std::filesystem::path& path : program_resource_files()) {
    SCOPED_TRACE(path.filename().string());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const services::ParsedResources parsed = services::parse_resources(text, path.filename().string());
    ASSERT_FALSE(parsed.has_errors());
    for (const services::DialogTemplate& d : parsed.dialogs) {
      if (!d.form || (d.style & style::kCaption) != style::kCaption) continue;
      ++forms;
      const double width = d.width * 6.0 / 4.0;
      for (const std::string& title : {d.title, d.fill_title}) {
        if (title.empty()) continue;
        EXPECT_GE(width, caption.width(title) + kAllowance)
            << "form " << d.number << " (" << d.width << " units) cuts \"" << title << "\"";
      }
      if (!d.fill_title.empty()) ++filled;
    }
  }
  EXPECT_GT(forms, 40);
  EXPECT_GT(filled, 0);
}

}  // namespace

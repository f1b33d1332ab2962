// System texts, fonts, mouse values and visual-style colours by item, on the offscreen window
// system.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/printer.h"
#include "services/fixed_text.h"
#include "toolkit_fixture.h"
#include "windows/startup.h"
#include "windows/system_info.h"

namespace {

using toolkit_test::Toolkit;
using Text = services::FixedText<40>;

class SystemTexts : public Toolkit {};

// The text starts as "untouched", so an item that writes nothing can be told from one that writes
// blanks. Callers trim the result themselves.
std::string system_text(int item) {
  Text t = Text::from("untouched");
  windows::OsSystemText(item, t);
  return std::string(t.view());
}

// Item 4 is known and answers with blanks, while 5 and -1 are unknown and must leave the caller's
// text alone. Item 0 is compared with the first printer in the list, so the platform must offer at
// least one.
TEST_F(SystemTexts, OsSystemTextByItem) {
  const windows::OsVersionValues& v = windows::os_version();
  const std::string version =
      std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
  EXPECT_EQ(services::trimmed(system_text(0)), platform::printers().front().name);
  EXPECT_EQ(services::trimmed(system_text(1)), version);
  EXPECT_EQ(services::trimmed(system_text(2)), "Windows");
  EXPECT_TRUE(services::is_blank(system_text(4)));
  EXPECT_EQ(services::trimmed(system_text(5)), "untouched");
  EXPECT_EQ(services::trimmed(system_text(-1)), "untouched");
  // The zeroed buffer and the size less one keep the name terminated even if gethostname cuts it
  // off.
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  const std::string name(host);
  // Room for 15 characters: a longer name is refused whole.
  EXPECT_EQ(services::trimmed(system_text(3)), name.size() <= 15 ? name : std::string("untouched"));
}

// Items 6 to 11 have fixed faces at size 12. Items 3 to 5 follow the desktop, so only a name and a
// size above 0 can be required of them.
TEST_F(SystemTexts, FontsByItem) {
  struct Case {
    int item;
    const char* face;  // null: the desktop's
    int size;          // 0: the desktop's (above 0)
  };
  const Case cases[] = {{6, "Courier New", 12}, {7, "Arial", 12},  {8, "Times New Roman", 12},
                        {9, "Lucida Console", 12}, {10, "Tahoma", 12}, {11, "Georgia", 12},
                        {3, nullptr, 0}, {4, nullptr, 0}, {5, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Blank and -1 are values no case accepts, so both outputs must really be written.
    Text name = Text::blank();
    int size = -1;
    windows::SystemFontQuery(c.item, size, name);
    if (c.face != nullptr) {
      EXPECT_EQ(name.trimmed(), c.face);
      EXPECT_EQ(size, c.size);
    } else {
      EXPECT_FALSE(name.is_blank());
      EXPECT_GT(size, 0);
    }
  }
  // The dialogs' face at size 8 stands for the dialog font.
  Text name = Text::blank();
  int size = -1;
  windows::SystemFontQuery(1, size, name);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(name.trimmed(), platform::font_metrics(3, false, false, 0, 0).family);
  // Item 12 lies past the last font, so neither the size nor the name may change.
  Text other = Text::from("kept");
  size = -1;
  windows::SystemFontQuery(12, size, other);
  EXPECT_EQ(size, -1);
  EXPECT_EQ(other.trimmed(), "kept");
}

// Item 2 gives 3 and item 3 the double-click time. Item 1 writes nothing, so the -5 stays, and
// that same -5 then shows whether the tick count was written.
TEST_F(SystemTexts, MouseTickAndLastErrorValues) {
  int v = -5;
  windows::MouseInfoItem(2, v);
  EXPECT_EQ(v, 3);
  windows::MouseInfoItem(3, v);
  EXPECT_EQ(v, platform::double_click_ms());
  EXPECT_GT(v, 0);
  v = -5;
  windows::MouseInfoItem(1, v);
  EXPECT_EQ(v, -5);
  windows::OsTickCountItem(v);
  EXPECT_GE(v, 0);
  // errno is set directly before the query, as a library call in between could overwrite it.
  errno = ENOENT;
  EXPECT_EQ(windows::OsLastErrorCode(), ENOENT);
}

// Items 13 and 14 share the menu colour; the others here each have their own.
TEST_F(SystemTexts, WithoutVisualStylesTheThemeColoursAreTheSystemColours) {
  using platform::SystemColour;
  struct Case {
    int item;
    SystemColour colour;
  };
  const Case cases[] = {{12, SystemColour::menu_text},      {13, SystemColour::menu},
                        {14, SystemColour::menu},           {15, SystemColour::highlight_text},
                        {16, SystemColour::highlight},      {21, SystemColour::info_text},
                        {22, SystemColour::info_background}};
  for (const Case& c : cases) {
    int v = -1;
    windows::ScreenInfoLookup(c.item, v);
    EXPECT_EQ(v, platform::system_colour(c.colour)) << c.item;
  }
  // The last argument is the fallback colour, and without visual styles it is what comes back,
  // whatever theme class and part were asked for.
  EXPECT_EQ(windows::ThemeLayeredColour("MENU", 9, 0, 14, 2, SystemColour::gray_text),
            platform::system_colour(SystemColour::gray_text));
}

}  // namespace

// Pictures put into buttons and statics at run time, field tooltips and the memory icon table.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/combined.h"
#include "dialogs/pictures.h"
#include "dialogs/show.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "hardcopy/memory_metafiles.h"
#include "platform/canvas_bitmap.h"
#include "platform/dialog_pictures.h"
#include "toolkit/startup.h"

namespace {

using dialog_test::Dialogs;
namespace style = platform::style;
namespace image_kind = dialogs::image_kind;

constexpr std::string_view kPictures = R"(
dialog 650 popup caption sysmenu
  title "Pictures at run time"
  size 200 120
  BUTTON    6501   7   7  50  14 "&Push"      pushbutton tabstop group
  STATIC    6502   7  25  60   8 "Label"      left
  STATIC    6503  80  25  20  20 ""           bitmap
  STATIC    6507 110  25  20  20 ""           enhmetafile image 9653
  EDIT      6504   7  50  60  12 ""           border tabstop
  BUTTON    6505   7  66  60  10 "Check"      autocheckbox tabstop
  COMBOBOX  6506  80  50  60  40 ""           dropdownlist tabstop
  BUTTON       1 143 100  50  14 "OK"         defpushbutton tabstop group
end
)";

constexpr int kPush = 6501;
constexpr int kLabel = 6502;
constexpr int kPicture = 6503;
constexpr int kEdit = 6504;
constexpr int kCheck = 6505;

constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr int kBitmap = 9651;  // generated bitmap resource
constexpr int kIcon = 9652;    // generated icon resource
constexpr int kMetafileStatic = 6507;
constexpr int kMetafile = 9653;  // "KVQMETAFILE" resource, registered by the tests that use it

// A 3 x 2 bitmap whose top-left colour (red) comes back once more inside the picture.
windows::ResourceImage keyed_bitmap() {
  windows::ResourceImage image;
  image.width = 3;
  image.height = 2;
  image.argb = {kRed, kBlue, kBlue, kBlue, kRed, kBlue};
  return image;
}

windows::ResourceImage plain_image(int side, std::uint32_t colour) {
  windows::ResourceImage image;
  image.width = side;
  image.height = side;
  image.argb.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), colour);
  return image;
}

std::uint32_t face() {
  const auto c = static_cast<std::uint32_t>(platform::system_colour(platform::SystemColour::button_face));
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

class Pictures : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    windows::ResourceSet& set = windows::resource_set();
    set.bitmaps[kBitmap] = windows::BitmapResource{keyed_bitmap(), false, false};
    set.icons[std::to_string(kIcon)] = plain_image(4, 0xff00ff00u);
    saved_icon_ = set.icons[std::string(windows::kProgramIcon)];
    set.icons[std::string(windows::kProgramIcon)] = plain_image(5, 0xff123456u);
    resources(kPictures);
    dialogs::WDialogLoad(650);
  }
  void TearDown() override {
    windows::ResourceSet& set = windows::resource_set();
    set.bitmaps.erase(kBitmap);
    set.icons.erase(std::to_string(kIcon));
    set.icons[std::string(windows::kProgramIcon)] = saved_icon_;
    dialogs::DialogImageTableReset(0);
    Dialogs::TearDown();
  }

  static std::vector<std::uint32_t> shown(int id) { return platform::shown_picture(field(id)).argb; }
  static std::uint32_t type_of(int id) { return platform::window_style(field(id)) & style::static_type_mask; }

  windows::ResourceImage saved_icon_;
};

TEST_F(Pictures, ABitmapOnAPushButtonTakesTheButtonFaceForItsTopLeftColour) {
  dialogs::WDialogPutImage(kPush, kBitmap);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(shown(kPush), (std::vector<std::uint32_t>{face(), kBlue, kBlue, kBlue, face(), kBlue}));
  const std::uint32_t s = platform::window_style(field(kPush));
  EXPECT_NE(s & style::button_bitmap, 0u);
  EXPECT_EQ(s & style::button_icon, 0u);

  // Option 1 shows it as it is; the high bits of the source are no part of the number.
  dialogs::WDialogPutImage(kPush, kBitmap + 0x10000, image_kind::bitmap_resource, 1);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(shown(kPush), keyed_bitmap().argb);

  // An icon turns the button's bitmap style into the icon style.
  dialogs::WDialogPutImage(kPush, kIcon, image_kind::icon_resource);
  EXPECT_EQ(shown(kPush), plain_image(4, 0xff00ff00u).argb);
  const std::uint32_t after = platform::window_style(field(kPush));
  EXPECT_NE(after & style::button_icon, 0u);
  EXPECT_EQ(after & style::button_bitmap, 0u);
}

TEST_F(Pictures, AStaticTakesTheTypeOfItsImageAndKeepsItsOtherStyles) {
  const std::uint32_t others = platform::window_style(field(kLabel)) & ~style::static_type_mask;
  dialogs::WDialogPutImage(kLabel, 0, image_kind::icon_resource);  // 0: the program's icon
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(type_of(kLabel), style::static_icon);
  EXPECT_EQ(platform::window_style(field(kLabel)) & ~style::static_type_mask, others);
  EXPECT_EQ(shown(kLabel), plain_image(5, 0xff123456u).argb);

  // A bitmap on a static is never made transparent; putting again replaces the picture.
  dialogs::WDialogPutImage(kLabel, kBitmap);
  EXPECT_EQ(type_of(kLabel), style::static_bitmap);
  EXPECT_EQ(shown(kLabel), keyed_bitmap().argb);
}

TEST_F(Pictures, AFailedPutReportsAndLeavesTheOldPicture) {
  dialogs::WDialogPutImage(kPicture, kBitmap);
  dialogs::WDialogPutImage(kPush, kIcon, image_kind::icon_resource);
  ASSERT_EQ(last_error(), 0);
  graphics::metafile_table().metafileCount = 0;
  struct Case {
    int field, source, kind, status;
  };
  const Case cases[] = {
      {999, kBitmap, image_kind::bitmap_resource, 1006},     // no such field
      {kEdit, kBitmap, image_kind::bitmap_resource, 1006},   // a field that shows no picture
      {kCheck, kIcon, image_kind::icon_resource, 1006},      // nor does a check box
      {kPicture, 9999, image_kind::bitmap_resource, 1015},   // no such resource
      {kPush, 9999, image_kind::icon_resource, 1015},
      {kPicture, 1, image_kind::metafile_resource, 1015},    // the resources carry no metafiles
      {kPicture, kBitmap, 7, 1015},                          // no such kind
      {kPicture, 0, image_kind::memory_bitmap, 1021},
      {kPicture, 60, image_kind::memory_bitmap, 1021},
      {kPush, 1, image_kind::memory_metafile, 1060},
      {kPush, 1, image_kind::memory_icon, 1131},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.source << " kind " << c.kind);
    dialogs::WDialogPutImage(c.field, c.source, c.kind);
    EXPECT_EQ(last_error(), c.status);
    EXPECT_EQ(shown(kPicture), keyed_bitmap().argb);
    EXPECT_EQ(shown(kPush), plain_image(4, 0xff00ff00u).argb);
  }
  EXPECT_EQ(type_of(kLabel), style::static_left);

  dialogs::dialogs_destroy_all();
  dialogs::dialog_state_reset();
  dialogs::WDialogPutImage(kPush, kBitmap);
  EXPECT_EQ(last_error(), 1005);
  dialogs::WDialogTooltip(kPush, "Text");
  EXPECT_EQ(last_error(), 1005);
}

TEST_F(Pictures, MemoryMetafilesAreCheckedBeforeAnyImageIsMade) {
  graphics::MetafileTableRenew(3);
  graphics::metafile_table().entries[1].kind = 6;  // a recording of the toolkit's own format
  graphics::metafile_table().entries[2].kind = 3;
  dialogs::WDialogPutImage(kPicture, 1, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1060);  // empty
  dialogs::WDialogPutImage(kPicture, 2, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1061);
  dialogs::WDialogPutImage(kPicture, 4, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1060);
  // The window system's metafiles have no picture here.
  dialogs::WDialogPutImage(kPicture, 3, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1015);
  graphics::MetafileTableRenew(0);
}

// Entry 1 of a new metafile table made an enhanced metafile of 30 x 30 points filled red; its
// bytes. The hardcopy layer records it, as start-up installs it.
std::vector<std::uint8_t> red_metafile() {
  hardcopy::memory_metafiles_install();
  graphics::MetafileTableRenew(2);
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  hardcopy::MetafileCreate(0, 30, 30, hres, vres, hsize, vsize, status);
  EXPECT_EQ(status, 0);
  graphics::IGrSelect(4, 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrSelect(1);
  hardcopy::MetafilePlay(0, 0, 0, 0, 0);  // closes it
  return graphics::metafile_table().entries[0].buffer;
}

// The share of a picture's pixels in the colour (ARGB).
double share_of(const std::vector<std::uint32_t>& argb, std::uint32_t colour) {
  if (argb.empty()) return 0.0;
  return static_cast<double>(std::count(argb.begin(), argb.end(), colour)) / static_cast<double>(argb.size());
}

TEST_F(Pictures, MetafilesShowOnStaticsAtTheirSize) {
  const std::vector<std::uint8_t> bytes = red_metafile();
  ASSERT_FALSE(bytes.empty());
  const platform::Rect area = platform::control_client_rect(field(kPicture));

  // Kind 4: a memory metafile, the recording still open when the picture is made.
  graphics::MetafileTableRenew(0);
  graphics::MetafileTableRenew(2);
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = -1;
  hardcopy::MetafileCreate(1, 30, 30, hres, vres, hsize, vsize, status);
  graphics::IGrSelect(4, 2);
  graphics::IGrColourN(graphics::RgbValue(0, 0, 255));
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  // Being drawn into: refused.
  dialogs::WDialogPutImage(kPicture, 2, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1060);
  graphics::IGrSelect(1);
  dialogs::WDialogPutImage(kPicture, 2, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(type_of(kPicture), style::static_metafile);
  EXPECT_EQ(graphics::metafile_table().entries[1].open, 0);
  EXPECT_EQ(platform::shown_picture(field(kPicture)).width, area.width);
  EXPECT_EQ(platform::shown_picture(field(kPicture)).height, area.height);
  EXPECT_GT(share_of(shown(kPicture), kBlue), 0.9);
  // A push button shows no metafile.
  dialogs::WDialogPutImage(kPush, 2, image_kind::memory_metafile);
  EXPECT_EQ(last_error(), 1006);

  // Kind 5: a "KVQMETAFILE" resource; none of that number gives no image.
  platform::register_resource(platform::ResourceType::metafile, kMetafile, bytes);
  dialogs::WDialogPutImage(kLabel, kMetafile, image_kind::metafile_resource);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(type_of(kLabel), style::static_metafile);
  EXPECT_GT(share_of(shown(kLabel), kRed), 0.9);
  dialogs::WDialogPutImage(kLabel, kMetafile + 1, image_kind::metafile_resource);
  EXPECT_EQ(last_error(), 1015);

  // A template's enhanced-metafile static shows its resource when the dialog is made.
  dialogs::WDialogUnload();
  dialogs::WDialogLoad(650);
  EXPECT_GT(share_of(shown(kMetafileStatic), kRed), 0.9);
  platform::unregister_resource(platform::ResourceType::metafile, kMetafile);
  graphics::MetafileTableRenew(0);
  graphics::metafile_seams() = graphics::MetafileSeams{};
}

TEST_F(Pictures, AMemoryBitmapIsCopiedUnlessItIsBeingDrawnInto) {
  int handle = 0;
  graphics::WBitmapCreate(handle, 4, 3, 255);  // red
  ASSERT_NE(handle, 0);
  graphics::IGrSelect(2, handle);
  dialogs::WDialogPutImage(kPicture, handle, image_kind::memory_bitmap);
  EXPECT_EQ(last_error(), 1021);
  EXPECT_TRUE(shown(kPicture).empty());

  graphics::IGrSelect(1, 0);
  dialogs::WDialogPutImage(kPicture, handle, image_kind::memory_bitmap);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(shown(kPicture), std::vector<std::uint32_t>(12, kRed));
  EXPECT_EQ(type_of(kPicture), style::static_bitmap);

  // A copy: the bitmap may go, the picture stays.
  graphics::WBitmapDestroy(handle);
  EXPECT_EQ(shown(kPicture), std::vector<std::uint32_t>(12, kRed));
  dialogs::WDialogPutImage(kPicture, handle, image_kind::memory_bitmap);
  EXPECT_EQ(last_error(), 1021);

  // The image maker itself refuses numbers outside the table and empty entries.
  for (const int n : {-3, 0, handle, 1000}) {
    int status = 0;
    dialogs::PictureImageSet(kPicture, n, image_kind::memory_bitmap, 0, status);
    EXPECT_EQ(status, 1015) << n;
    EXPECT_EQ(shown(kPicture), std::vector<std::uint32_t>(12, kRed)) << n;
  }
}

TEST_F(Pictures, MemoryIconsGiveTheirTransparencyAsAlpha) {
  dialogs::DialogImageTableReset(2);
  dialogs::MemoryIcon& icon = dialogs::memory_icon_table()[1];
  icon.width = 2;
  icon.height = 1;
  icon.pixels = {255u, 255u * 16777216u + 65280u};  // opaque red, invisible green
  dialogs::WDialogPutImage(kPicture, 1, image_kind::memory_icon);
  EXPECT_EQ(last_error(), 1131);  // an empty entry
  dialogs::WDialogPutImage(kPicture, 2, image_kind::memory_icon);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(type_of(kPicture), style::static_icon);
  const std::vector<std::uint32_t> argb = shown(kPicture);
  ASSERT_EQ(argb.size(), 2u);
  EXPECT_EQ(argb[0], kRed);
  EXPECT_EQ(argb[1] >> 24, 0u);

  dialogs::WDialogPutImage(kPush, 2, image_kind::memory_icon);
  EXPECT_NE(platform::window_style(field(kPush)) & style::button_icon, 0u);
  dialogs::WDialogPutImage(kEdit, 2, image_kind::memory_icon);
  EXPECT_EQ(last_error(), 1006);

  // Entries whose size does not match their pixels make no icon and leave the picture alone.
  struct Malformed {
    int width, height;
    std::vector<std::uint32_t> pixels;
  };
  const Malformed malformed[] = {
      {3, 3, {255u}},         // fewer pixels than the size
      {-1, 1, {255u}},        // a negative width is no empty entry, but no picture either
      {2, 0, {255u, 255u}},
      {2, -4, {}},
  };
  for (const Malformed& m : malformed) {
    SCOPED_TRACE(testing::Message() << m.width << " x " << m.height);
    dialogs::MemoryIcon& bad = dialogs::memory_icon_table()[0];
    bad.width = m.width;
    bad.height = m.height;
    bad.pixels = m.pixels;
    dialogs::WDialogPutImage(kPicture, 1, image_kind::memory_icon);
    EXPECT_EQ(last_error(), 1131);
    EXPECT_EQ(shown(kPicture), argb);
    EXPECT_EQ(type_of(kPicture), style::static_icon);
  }

  dialogs::DialogImageTableReset(0);
  EXPECT_TRUE(dialogs::memory_icon_table().empty());
  dialogs::WDialogPutImage(kPicture, 2, image_kind::memory_icon);
  EXPECT_EQ(last_error(), 1131);

  // The table goes with the windows at shutdown.
  dialogs::DialogsInstall();
  dialogs::DialogImageTableReset(3);
  toolkit::WindowShutdown();
  EXPECT_TRUE(dialogs::memory_icon_table().empty());
}

TEST_F(Pictures, TooltipsAreMadeChangedAndRemoved) {
  // All blank on a field without a tooltip: nothing happens.
  dialogs::WDialogTooltip(kLabel, "     ");
  EXPECT_EQ(last_error(), 0);
  EXPECT_FALSE(record(kLabel).hasTooltip);
  EXPECT_EQ(platform::tooltip(field(kLabel)), "");

  dialogs::WDialogTooltip(kLabel, "Unit weight   ", 300);
  EXPECT_TRUE(record(kLabel).hasTooltip);
  EXPECT_EQ(record(kLabel).tooltipText, "Unit weight");
  EXPECT_EQ(platform::tooltip_lines(field(kLabel)), "Unit weight");
  EXPECT_EQ(platform::tooltip_delay(field(kLabel)), 300);
  EXPECT_NE(platform::window_style(field(kLabel)) & style::static_notify, 0u);  // it sees the mouse

  // A new text keeps the delay the tooltip was made with.
  dialogs::WDialogTooltip(kLabel, "Unit weight of the soil", 900);
  EXPECT_EQ(record(kLabel).tooltipText, "Unit weight of the soil");
  EXPECT_EQ(platform::tooltip_lines(field(kLabel)), "Unit weight of the soil");
  EXPECT_EQ(platform::tooltip_delay(field(kLabel)), 300);

  dialogs::WDialogTooltip(kLabel);
  EXPECT_FALSE(record(kLabel).hasTooltip);
  EXPECT_EQ(record(kLabel).tooltipText, "");
  EXPECT_EQ(platform::tooltip(field(kLabel)), "");
  EXPECT_EQ(platform::tooltip_delay(field(kLabel)), -1);

  // Made again, it takes the new delay; the default is the window system's.
  dialogs::WDialogTooltip(kLabel, "Again");
  EXPECT_EQ(platform::tooltip_delay(field(kLabel)), -1);
  dialogs::WDialogTooltip(kEdit, "Edit", 50);
  EXPECT_EQ(platform::tooltip_delay(field(kEdit)), 50);
  EXPECT_EQ(platform::window_style(field(kEdit)) & style::static_notify, 0u);

  dialogs::WDialogTooltip(999, "Nowhere");
  EXPECT_EQ(last_error(), 1006);
}

TEST_F(Pictures, ATooltipWithACarriageReturnWrapsAt500Pixels) {
  std::string paragraph;
  for (int i = 0; i < 40; ++i) paragraph += "settlement ";
  const std::string text = "First line\r\n" + paragraph + "\rlast";
  dialogs::WDialogTooltip(kPush, text);
  EXPECT_EQ(platform::tooltip_max_width(field(kPush)), 500);
  const std::string lines = platform::tooltip_lines(field(kPush));
  std::vector<std::string> split;
  std::size_t from = 0;
  for (std::size_t at; (at = lines.find('\n', from)) != std::string::npos; from = at + 1)
    split.push_back(lines.substr(from, at - from));
  split.push_back(lines.substr(from));
  ASSERT_GT(split.size(), 3u);  // the long paragraph takes more than one line
  EXPECT_EQ(split.front(), "First line");
  EXPECT_EQ(split.back(), "last");
  for (const std::string& line : split) EXPECT_LE(platform::tooltip_text_width(line), 500) << line;

  // Without a carriage return one line, however long.
  dialogs::WDialogTooltip(kLabel, paragraph);
  EXPECT_EQ(platform::tooltip_max_width(field(kLabel)), 0);
  EXPECT_EQ(platform::tooltip_lines(field(kLabel)).find('\n'), std::string::npos);
}

}  // namespace

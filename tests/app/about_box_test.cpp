// The About box and the two reporting routines no command reaches.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "about_box.h"
#include "app_run_driver.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "graphics/bitmap_info.h"
#include "graphics/bitmaps.h"
#include "platform/canvas.h"
#include "platform/dialog_pictures.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing_dialogs.h"
#include "services/errors.h"

namespace {

// Looks the dialog up again on each call, so no handle is kept from a box that has since been
// unloaded. The box must be loaded first.
platform::Handle about_field(int field) {
  return dialogs::dialog_field(dialogs::dialog_window_by_id(app::kAboutDialog), field);
}

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override { run_support::ensure_run_toolkit(); }
  // Only the first test opens the box, so its absence is normal here. The unload takes no dialog
  // number and works on the current dialog, which is why the box is selected first.
  void TearDown() override {
    if (dialogs::dialog_window_by_id(app::kAboutDialog) != platform::Handle::none) {
      dialogs::WDialogSelect(app::kAboutDialog);
      dialogs::WDialogUnload();
    }
  }
};

// The box shows without waiting, with the version written over the placeholder, the program's
// icon, and texts that fit their fields in the fonts the dialog gives them.
TEST_F(AboutBox, ShowsNameVersionAndIconInFieldsTheyFit) {
  app::LOADABOUTINFO();
  const platform::Handle dialog = dialogs::dialog_window_by_id(app::kAboutDialog);
  ASSERT_NE(dialog, platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(dialog));
  EXPECT_EQ(platform::dialog_title(dialog), "About Fundara");
  EXPECT_EQ(platform::text(about_field(app::kAboutVersionText)), "Fundara 2.6.2");
  EXPECT_EQ(platform::text(about_field(app::kAboutPurposeText)), "A Program for Single Piles under Axial Loading");
  // The product puts 223 in the third byte of the colour and leaves the two bytes below it zero.
  EXPECT_EQ(dialogs::field_record(about_field(app::kAboutVersionText))->textColour, 223 * 65536);
  EXPECT_GT(platform::shown_picture(about_field(2028)).width, 0);

  struct Case {
    int field;
    int points;
    bool bold;
  };
  for (const Case c : {Case{app::kAboutVersionText, 9, true}, Case{app::kAboutPurposeText, 10, false}}) {
    const platform::Handle field = about_field(c.field);
    platform::TextFont font;
    font.family = 0;
    font.face = "Liberation Sans";
    // Points to pixels at 96 dots per inch; adding 36, half of 72, rounds to the nearest. For 9
    // points, 864 + 36 = 900 gives 12, and for 10 points, 960 + 36 = 996 gives 13.
    font.height = (c.points * 96 + 36) / 72;
    font.bold = c.bold;
    EXPECT_LE(platform::text_width(font, platform::text(field)), platform::control_client_rect(field).width)
        << "field " << c.field;
  }
  const platform::Handle ok = about_field(app::kAboutOk);
  EXPECT_EQ(platform::window_style(ok) & platform::style::button_kind_mask, platform::style::default_push_button);
}

TEST_F(AboutBox, WinErrorShowsTheCodeAndTheSystemText) {
  platform::testing::answer_message_box(platform::box_answer::ok);
  // Boxes from earlier tests may still be in the list, so the test counts from here rather than
  // from zero.
  const std::size_t before = platform::testing::message_boxes_seen().size();
  // Set right before the call, since any library call in between could change errno.
  errno = ENOENT;
  app::REPORTWINERROR();
  const auto& boxes = platform::testing::message_boxes_seen();
  // Fatal on purpose: back() on an empty list would be undefined.
  ASSERT_EQ(boxes.size(), before + 1);
  const auto& box = boxes.back();
  EXPECT_EQ(box.title, "Windows Error");
  EXPECT_EQ(box.text, "Error code : " + std::to_string(ENOENT) + "\n" + std::strerror(ENOENT));
  EXPECT_EQ(box.icon, 0);
  EXPECT_EQ(box.buttons, std::vector<int>{platform::box_answer::ok});
}

// Asking changes nothing: the bitmap that exists keeps its size, and no error is left behind.
TEST_F(AboutBox, BitmapSizesAreAskedAndNothingChanges) {
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 120, 80);
  // The variable starts at 0, so a value above 0 shows that the create call filled it in.
  ASSERT_GT(bitmap, 0);
  (void)services::ErrorQuery(1);
  app::REPORTBITMAPSIZES();
  // The reading thrown away before the call keeps an earlier error from being counted against the
  // routine.
  EXPECT_EQ(services::ErrorQuery(1), 0);
  // Item 1 answers with the width and item 2 with the height given at creation, 120 and 80.
  EXPECT_EQ(graphics::WBitmapInfo(bitmap, 1), 120);
  EXPECT_EQ(graphics::WBitmapInfo(bitmap, 2), 80);
  graphics::WBitmapDestroy(bitmap);
}

}  // namespace

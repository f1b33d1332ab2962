// The dialog's caption and icon, and the show at the default offset inside the owner.

#include "dialogs/placement.h"

#include "dialogs/show.h"
#include "platform/dialog_tabs_trees.h"
#include "shown_fixture.h"
#include "windows/resources.h"
#include "windows/startup.h"

namespace {

using platform::Handle;
using shown_test::Shown;

constexpr std::string_view kPlacementDialogs = R"(
dialog 600 popup caption sysmenu
  title "Original"
  size 200 130
  SysTabControl32 602 5 5 190 90 "" tabstop
  BUTTON     1  90 110 50 14 "OK"   defpushbutton tabstop group
end
extension 600
[Tabs]
602 2 610
610 Page 
620 Other 
end
dialog 610 child control
  size 180 60
  EDIT    6101 10 10 60 12 ""       autohscroll border tabstop group
end
dialog 620 child control
  size 180 60
  EDIT    6201 10 10 60 12 ""       autohscroll border tabstop group
end
dialog 630 child
  size 100 40
  EDIT    6301 10 10 60 12 ""       autohscroll border tabstop group
end
)";

class Placement : public Shown {
 protected:
  // A main window that lies wholly on the screen, so that nothing moves a dialog onto it.
  Placement() { open_main_window_ = false; }
  void SetUp() override {
    Shown::SetUp();
    open_main(600, 400);
    resources(kPlacementDialogs);
    windows::ResourceImage icon;
    icon.width = icon.height = 16;
    icon.argb.assign(16 * 16, 0xff336699u);
    windows::resource_set().icons["1508"] = icon;
    // The program's icon, larger: the size tells the two apart.
    icon.width = icon.height = 32;
    icon.argb.assign(32 * 32, 0xff996633u);
    windows::resource_set().icons[std::string(windows::kProgramIcon)] = icon;
  }
  void TearDown() override {
    windows::resource_set().icons.erase("1508");
    windows::resource_set().icons.erase(std::string(windows::kProgramIcon));
    Shown::TearDown();
  }
};

TEST_F(Placement, Titles) {
  load_and_show(600);
  dialogs::WDialogSelect(600);
  const Handle d = dialog_of_id(600);

  // A new dialog carries the main window's class icon, the program's.
  dialogs::WDialogTitle();
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::dialog_title(d), "Original");
  EXPECT_EQ(platform::dialog_icon_size(d).x, 32);

  dialogs::WDialogTitle("Soil layer   ");
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::dialog_title(d), "Soil layer");

  // A missing icon is reported after the caption was set and leaves the icon; an existing
  // one is shown.
  dialogs::WDialogTitle("With icon", 4321);
  EXPECT_EQ(last_error(), 1015);
  EXPECT_EQ(platform::dialog_title(d), "With icon");
  EXPECT_EQ(platform::dialog_icon_size(d).x, 32);
  dialogs::WDialogTitle(std::nullopt, 1508);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(platform::dialog_title(d), "With icon");
  EXPECT_GT(platform::dialog_icon_size(d).x, 0);

  // A tab page's title labels its tab in the dialog that holds it.
  dialogs::WDialogSelect(610);
  const std::string page_title = platform::dialog_title(dialog_of_id(610));
  dialogs::WDialogTitle("Basic  ", 1508);
  EXPECT_EQ(last_error(), 0);
  const Handle tab = field_of(600, 602);
  EXPECT_EQ(platform::tab_label(tab, 0), "Basic");
  EXPECT_EQ(platform::tab_label(tab, 1), "Other");
  EXPECT_EQ(platform::dialog_title(dialog_of_id(610)), page_title);
  EXPECT_EQ(platform::dialog_icon_size(dialog_of_id(610)).x, 32);

  dialogs::dialogs_destroy_all();
  dialogs::dialog_state_reset();
  dialogs::WDialogTitle("None");
  EXPECT_EQ(last_error(), 1005);
}

// A toolkit dialog opened from the main window sits 20 pixels right of and below the main
// window's client origin; one embedded in the window sits at that offset inside it.
TEST_F(Placement, ShowAtOffset) {
  const platform::Point origin = platform::client_to_screen(main_client(), {0, 0});
  dialogs::WDialogLoad(600);
  dialogs::DialogShowAtOffset();
  settle();
  EXPECT_EQ(last_error(), 0);
  const platform::Rect top = platform::window_rect(dialog_of_id(600));
  EXPECT_EQ(top.x, origin.x + 20);
  EXPECT_EQ(top.y, origin.y + 20);
  EXPECT_EQ(record_of(600).showMode, dialogs::show_mode::modeless);
  dialogs::WDialogUnload();

  windows::DialogPlacementDefaultSet(33, 44);
  dialogs::WDialogLoad(630, 630, 0);
  dialogs::DialogShowAtOffset(6301);
  settle();
  EXPECT_EQ(last_error(), 0);
  const platform::Rect inside = platform::window_rect(dialog_of_id(630));
  EXPECT_NEAR(inside.x, 33, 1);
  EXPECT_NEAR(inside.y, 44, 1);
  EXPECT_TRUE(platform::is_really_visible(dialog_of_id(630)));
  windows::DialogPlacementDefaultSet(20, 20);
}

}  // namespace

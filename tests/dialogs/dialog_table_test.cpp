// Loading and selecting dialogs: the table of 100, the template built control by control, the
// information queries and the dialog-unit conversion.

#include <string>

#include "dialog_fixture.h"
#include "dialogs/procedure.h"
#include "dialogs/setup.h"

namespace {

using dialog_test::Dialogs;
using platform::ControlClass;
namespace style = platform::style;

// Several tests depend on these numbers: ids in the order -1, 101, 1, 2, the edit at 48, 4 sized
// 60 by 12, the dialog size 120 by 60 and the text "first". A change here has to be carried into
// their expectations.
constexpr std::string_view kSmall = R"(
dialog 400 popup caption sysmenu
  title "Small"
  size 120 60
  STATIC     -1   4   4  40  8 "&Name"      left
  EDIT      101  48   4  60 12 "first"      border tabstop
  BUTTON      1   8  40  40 14 "OK"         defpushbutton tabstop
  BUTTON      2  60  40  40 14 "Cancel"     pushbutton tabstop
end
)";

class Loading : public Dialogs {};

// The text typed between the two loads shows that the second load reuses the window and does not
// fill it from the template again. DialogLoadedBefore tells the cases apart: 0 for a dialog newly
// built, -1 for one found in the table.
TEST_F(Loading, TheSameResourceTwiceIsTheSameDialogWithWhatWasEntered) {
  resources(kSmall);
  dialogs::WDialogLoad(400);
  EXPECT_EQ(dialogs::dialog_state().DialogLoadedBefore, 0);
  const platform::Handle first = dialog();
  platform::set_text(field(101), "typed");
  dialogs::WDialogLoad(400);
  EXPECT_EQ(dialog(), first);
  EXPECT_EQ(dialogs::dialog_state().DialogLoadedBefore, -1);
  EXPECT_EQ(dialogs::dialog_state().table.count, 1);
  EXPECT_EQ(platform::text(field(101)), "typed");
}

TEST_F(Loading, TheHundredAndFirstDialogIsRefusedAndNothingChanges) {
  resources(kSmall);
  // The second argument is the id the dialog is kept under, so one template can fill the whole
  // table. The ids run from 1001 to 1100, which is why 1100 is still the current dialog after the
  // refusal below.
  for (int id = 1; id <= 100; ++id) dialogs::WDialogLoad(400, 1000 + id);
  ASSERT_EQ(dialogs::dialog_state().table.count, 100);
  int free_slots = -1;
  dialogs::DialogInfoQuery(11, free_slots);
  EXPECT_EQ(free_slots, 0);
  const platform::Handle current = dialog();
  // 2000 is not in the table, so this load needs a slot of its own. An id already loaded would
  // only be found again and would not test the limit.
  dialogs::WDialogLoad(400, 2000);
  EXPECT_EQ(last_error(), 1087);
  EXPECT_EQ(dialogs::dialog_state().table.count, 100);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 1100);
  EXPECT_EQ(dialog(), current);
}

// Two refusals with their own status: 1007 for loading an id that has no template, 1008 for
// selecting an id that is not loaded. Reading the status clears it, so the second check cannot
// pass on what the first left behind.
TEST_F(Loading, NoTemplateAndNoSuchDialogLeaveTheCurrentDialog) {
  resources(kSmall);
  int free_slots = -1;
  dialogs::DialogInfoQuery(11, free_slots);
  EXPECT_EQ(free_slots, 100);
  dialogs::WDialogLoad(400);
  dialogs::WDialogLoad(401);
  EXPECT_EQ(last_error(), 1007);
  EXPECT_EQ(dialogs::dialog_state().table.count, 1);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);
  dialogs::WDialogSelect(402);
  EXPECT_EQ(last_error(), 1008);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);
  EXPECT_EQ(dialog(), dialogs::dialog_window_by_id(400));
}

TEST_F(Loading, SelectionMakesAnotherLoadedDialogCurrent) {
  resources(kSmall);
  dialogs::WDialogLoad(400);
  // Loading makes the new dialog current by itself, so 500 is current before the selection brings
  // 400 back.
  dialogs::WDialogLoad(400, 500);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 500);
  dialogs::WDialogSelect(400);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 400);
  EXPECT_EQ(dialogs::current_dialog_record()->dialogId, 400);
}

TEST_F(Loading, ControlsAreBuiltInTemplateOrderAtDialogUnitGeometry) {
  resources(kSmall);
  dialogs::WDialogLoad(400);
  const std::vector<platform::Handle> children = platform::dialog_children(dialog());
  ASSERT_EQ(children.size(), 4u);
  const int ids[] = {-1, 101, 1, 2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(platform::control_id(children[i]), ids[i]);
  int bx = 0;
  int by = 0;
  // Adding half the divisor before dividing rounds to nearest: 3 units at a base of 6 are (3 * 6 *
  // 2 + 4) / 8 = 5 pixels, for an exact 4.5.
  dialogs::dialog_base_units(bx, by);
  // Units to pixels rounds to the nearest pixel.
  const auto px = [](int units, int base, int per) { return (units * base * 2 + per) / (2 * per); };
  const platform::Rect edit = platform::window_rect(field(101));
  EXPECT_EQ(edit.x, px(48, bx, 4));
  EXPECT_EQ(edit.y, px(4, by, 8));
  // The width is the distance between two converted edges, 48 and 48 + 60 = 108. Converting the 60
  // units alone can differ by a pixel when both edges are rounded.
  EXPECT_EQ(edit.width, px(108, bx, 4) - px(48, bx, 4));
  // The expected size is the template's own in pixels, with nothing added for the caption the
  // template asks for.
  EXPECT_EQ(platform::window_rect(dialog()).width, px(120, bx, 4));
  EXPECT_EQ(platform::window_rect(dialog()).height, px(60, by, 8));
  EXPECT_EQ(platform::text(field(101)), "first");
  // Loaded, not shown.
  EXPECT_FALSE(platform::is_shown(dialog()));
  int kind = 0;
  dialogs::DialogInfoQuery(10, kind);
  EXPECT_EQ(kind, 1);
}

TEST_F(Loading, DialogUnitsFollowTheScreenResolution) {
  int bx = 0;
  int by = 0;
  // The real list is copied and only the resolution of its first screen is changed, so the rest of
  // the screen data stays as reported.
  std::vector<platform::ScreenInfo> screens = platform::screens();
  screens.front().dpi_x = 96;
  screens.front().dpi_y = 96;
  platform::testing::override_screens(screens);
  dialogs::dialog_base_units(bx, by);
  EXPECT_EQ(bx, 6);
  EXPECT_EQ(by, 13);
  EXPECT_EQ(dialogs::dialog_font_pixel_height(), 11);
  screens.front().dpi_x = 192;
  screens.front().dpi_y = 192;
  platform::testing::override_screens(screens);
  dialogs::dialog_base_units(bx, by);
  EXPECT_EQ(bx, 12);
  EXPECT_EQ(by, 26);
  platform::testing::clear_screen_override();
  // Edges are converted, so that a control ending where the next begins still meets it.
  const platform::Rect a = dialogs::dialog_units_rect(0, 0, 3, 5, 6, 13);
  // At a base of 6, the edges 0, 3 and 6 units fall at 0, 5 and 9 pixels, so two controls of equal
  // unit width come out 5 and 4 pixels wide. Converting each width separately would give 5 twice
  // and push the second past its right edge.
  const platform::Rect b = dialogs::dialog_units_rect(3, 5, 3, 5, 6, 13);
  EXPECT_EQ(a.x + a.width, b.x);
  EXPECT_EQ(a.y + a.height, b.y);
  int w = 0;
  int h = 0;
  // The override is gone by now, so this uses the test screen's own base units. 60 * 4 / 6 = 40
  // and 130 * 8 / 13 = 80 hold only while these are 6 and 13.
  dialogs::DialogPixelsToUnits(60, 130, w, h);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 80);
}

TEST_F(Loading, NumericFieldsMakeTheirRecordAndSpinFieldsTheirArrows) {
  resources(R"(
dialog 410 popup caption
  size 120 60
  INTEGERSPIN 201  4  4  60 12 "42"   border tabstop
  REALEDIT    202  4 20  60 12 ""     border tabstop
  DOUBLESPIN  203  4 36  60 12 "1.5"  border readonly tabstop
  REALSPIN    204 70  4  40 12 "2"    border disabled tabstop
end
)");
  dialogs::WDialogLoad(410);
  const dialogs::FieldRecord& spin = record(201);
  EXPECT_DOUBLE_EQ(spin.value, 42.0);
  EXPECT_EQ(spin.hasValue, 1);
  EXPECT_DOUBLE_EQ(spin.smallStep, 1.0);
  EXPECT_DOUBLE_EQ(spin.largeStep, 5.0);
  EXPECT_EQ(spin.textLimit, 11);
  // Without limits of its own a field starts with its minimum above its maximum. Read as plain
  // bounds, the pair would admit no number at all, not even the 42 this field holds.
  EXPECT_DOUBLE_EQ(spin.minimum, 1000.0);
  EXPECT_DOUBLE_EQ(spin.maximum, -1000.0);
  ASSERT_TRUE(platform::is_live(spin.spinPartner));
  EXPECT_EQ(platform::control_class(spin.spinPartner), ControlClass::up_down);
  // The arrows carry the id -1, so they cannot be looked up by a number of their own. The field's
  // record leads to them through spinPartner, and their buddy leads back to the field.
  EXPECT_EQ(platform::control_id(spin.spinPartner), -1);
  EXPECT_EQ(platform::buddy(spin.spinPartner), field(201));
  // The arrows sit at the field's right edge, inside the template's rectangle.
  const platform::Rect f = platform::window_rect(field(201));
  const platform::Rect arrows = platform::window_rect(spin.spinPartner);
  EXPECT_EQ(arrows.x, f.x + f.width);
  // The extent covers the field and its arrows together: the template's 60 units at a base of 6
  // are 90 pixels, of which the field's own window takes only the part left of the arrows.
  EXPECT_EQ(dialogs::field_extent(field(201)).width, 60 * 6 / 4);
  EXPECT_EQ(record(202).hasValue, 0);
  EXPECT_EQ(record(202).spinPartner, platform::Handle::none);
  // A read-only spin field's arrows start disabled; its state reads back as read-only.
  EXPECT_FALSE(platform::is_enabled(record(203).spinPartner));
  EXPECT_EQ(dialogs::DialogFieldQuery(203, 6), 2);
  EXPECT_EQ(record(203).savedState, 2);
  // So do a disabled one's: its value cannot be stepped while it is disabled.
  EXPECT_FALSE(platform::is_enabled(record(204).spinPartner));
  EXPECT_EQ(record(204).savedState, 0);
}

TEST_F(Loading, PictureButtonsShowTheirPictureWithTheCaptionAsTooltip) {
  windows::ResourceImage image;
  image.width = 4;
  image.height = 4;
  image.argb.assign(16, 0xff0000ffu);
  // The pictures have to be in the resource set before the dialog is loaded. 301 and 303 are found
  // under the control's own id, 302 is left out on purpose, and 304 borrows picture 301 through
  // the template's image entry.
  windows::resource_set().bitmaps[301].image = image;
  windows::resource_set().bitmaps[303].image = image;
  resources(R"(
dialog 420 popup caption
  size 120 60
  BUTTON 301  4  4  20 14 "&Open file"        pushbutton bitmap tabstop
  BUTTON 302 28  4  20 14 "Save"              pushbutton bitmap tabstop
  BUTTON 303 52  4  20 14 ""                  pushbutton bitmap tabstop
  BUTTON 304 76  4  20 14 "Two\rlines"        pushbutton bitmap tabstop image 301
end
)");
  dialogs::WDialogLoad(420);
  // Picture found: the caption without its mnemonic marker is the tip.
  EXPECT_TRUE(platform::has_picture(field(301)));
  EXPECT_EQ(platform::tooltip(field(301)), "Open file");
  EXPECT_TRUE(record(301).hasTooltip);
  // Picture missing: the caption shows and there is no tip.
  EXPECT_FALSE(platform::has_picture(field(302)));
  // Without a picture the bitmap style is taken off the button, which is what lets its caption
  // show.
  EXPECT_EQ(platform::window_style(field(302)) & style::button_bitmap, 0u);
  EXPECT_EQ(platform::tooltip(field(302)), "");
  // An empty caption gives no tip.
  EXPECT_TRUE(platform::has_picture(field(303)));
  EXPECT_FALSE(record(303).hasTooltip);
  // A caption with a carriage return makes a tip of several lines.
  EXPECT_TRUE(platform::has_picture(field(304)));
  EXPECT_EQ(record(304).tooltipText, "Two\rlines");
  windows::resource_set().bitmaps.clear();
}

// A bitmap's flags say how its picture is loaded: the top-left pixel's colour transparent, the
// classic 3D greys in the screen's 3D colours; without flags the pixels are as stored.
TEST_F(Loading, BitmapFlagsKeyTheTopLeftColourAndMapTheGreys) {
  // A system colour holds red in its lowest byte, a picture's pixel holds it in bits 16 to 23, so
  // red and blue change places and the pixel is made opaque: 0x00112233 becomes 0xff332211.
  const auto argb = [](platform::SystemColour role) {
    const auto c = static_cast<std::uint32_t>(platform::system_colour(role));
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
  };
  windows::BitmapResource b;
  b.image.width = 5;
  b.image.height = 1;
  b.image.argb = {0xffff0000u, 0xff808080u, 0xffc0c0c0u, 0xffdfdfdfu, 0xffff0000u};
  const std::vector<std::uint32_t> stored = b.image.argb;
  EXPECT_EQ(dialogs::bitmap_picture(b).argb, stored);

  // The corner's colour is keyed wherever it occurs, so the last pixel becomes 0 along with the
  // first. The greys are untouched until the mapping flag is set as well.
  b.transparent = true;
  EXPECT_EQ(dialogs::bitmap_picture(b).argb,
            (std::vector<std::uint32_t>{0, 0xff808080u, 0xffc0c0c0u, 0xffdfdfdfu, 0}));

  b.map_3d_colours = true;
  EXPECT_EQ(dialogs::bitmap_picture(b).argb,
            (std::vector<std::uint32_t>{0, argb(platform::SystemColour::shadow_3d),
                                        argb(platform::SystemColour::button_face),
                                        argb(platform::SystemColour::light_3d), 0}));

  // The key wins over the mapping; a picture whose corner is not opaque keys nothing.
  b.image.argb = {0xffc0c0c0u, 0xffc0c0c0u, 0x80ff0000u};
  // The width has to follow the new pixel count, three in one row. The corner is now a grey the
  // mapping also knows, and both such pixels come out as 0, not as the button face colour.
  b.image.width = 3;
  EXPECT_EQ(dialogs::bitmap_picture(b).argb, (std::vector<std::uint32_t>{0, 0, 0x80ff0000u}));
  b.image.argb = {0x00ff0000u, 0x00ff0000u, 0xffc0c0c0u};
  EXPECT_EQ(dialogs::bitmap_picture(b).argb,
            (std::vector<std::uint32_t>{0x00ff0000u, 0x00ff0000u, argb(platform::SystemColour::button_face)}));
}

TEST_F(Loading, ChildTemplatesLiveInTheMainWindowsClientArea) {
  resources(R"(
dialog 430 child
  size 80 40
  EDIT 101 4 4 60 12 "" border tabstop
end
)");
  dialogs::WDialogLoad(430);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_EQ(platform::parent_of(dialog()), windows::window_slot(0).client);
  int kind = 0;
  dialogs::DialogInfoQuery(10, kind);
  EXPECT_EQ(kind, 2);
}

TEST_F(Loading, LoadingPostsNoEventAndLeavesTheActiveDialogAlone) {
  resources(kSmall);
  // Cleared first, so that finding it still none after the load proves that loading did not set
  // it.
  dialogs::dialog_state().ActiveDialog = platform::Handle::none;
  dialogs::WDialogLoad(400);
  // Gives messages the load may have queued the chance to become events before the queue is looked
  // at.
  settle();
  int kind = 0;
  windows::ToolkitEvent e;
  windows::EventPeek(kind, e);
  EXPECT_EQ(kind, windows::kind::none);
  EXPECT_EQ(dialogs::dialog_state().ActiveDialog, platform::Handle::none);
  EXPECT_EQ(dialogs::dialog_state().CreatingDialog, 0);
}

TEST_F(Loading, InformationQueriesOfTheCurrentDialog) {
  resources(kSmall);
  int value = -1;
  // Query 10 answers 0 while no dialog is current; the tests above get 1 for a popup and 2 for a
  // child.
  dialogs::DialogInfoQuery(10, value);
  EXPECT_EQ(value, 0);
  dialogs::WDialogLoad(400);
  dialogs::DialogInfoQuery(12, value);
  EXPECT_EQ(value, platform::window_rect(dialog()).width);
  dialogs::DialogInfoQuery(14, value);
  EXPECT_EQ(value, 0);
  dialogs::DialogInfoQuery(15, value);
  EXPECT_EQ(value, 0);
  dialogs::DialogInfoQuery(18, value);
  EXPECT_EQ(value, 1);
  dialogs::TreeviewDuplicateCheckSet(0);
  dialogs::DialogInfoQuery(19, value);
  EXPECT_EQ(value, 0);
}

TEST_F(Loading, DialogDefaults) {
  auto& s = dialogs::dialog_state();
  // Each pair is the choice passed in and the sound value stored. 7 is outside the choices 1 to 3
  // and is stored like 3.
  const std::pair<int, int> sounds[] = {{1, 0}, {2, 64}, {3, 48}, {7, 48}};
  for (const auto& [sound, expected] : sounds) {
    dialogs::DialogDefaultsSet(1, sound);
    EXPECT_EQ(s.InvalidInputBeepSound, expected) << sound;
  }
  // The setting is kept as a flag: 5 is stored as 1. It has to be set before the load below,
  // because a numeric field takes its allowBlank from it when its record is made.
  dialogs::DialogDefaultsSet(4, 5);
  EXPECT_EQ(s.AllowBlankNumeric, 1);
  resources(R"(
dialog 440 popup
  size 80 40
  REALEDIT 201 4 4 60 12 "" border
end
)");
  dialogs::WDialogLoad(440);
  EXPECT_EQ(record(201).allowBlank, 1);
  dialogs::DialogDefaultsSet(4, 0);
  EXPECT_EQ(s.AllowBlankNumeric, 0);
}

}  // namespace

namespace {

TEST_F(Loading, DestroyedDialogsLeaveOnlyStaleHandles) {
  resources(kSmall);
  dialogs::WDialogLoad(400);
  // Both handles are taken while the dialog exists. Afterwards they have to answer neutrally: no
  // class, no record, empty text, and a text set through them is dropped.
  const platform::Handle d = dialog();
  const platform::Handle edit = field(101);
  dialogs::dialogs_destroy_all();
  EXPECT_FALSE(platform::is_dialog(d));
  EXPECT_EQ(platform::control_class(edit), ControlClass::none);
  EXPECT_EQ(dialogs::field_record(edit), nullptr);
  EXPECT_EQ(platform::text(edit), "");
  platform::set_text(edit, "ignored");
  EXPECT_EQ(dialogs::dialog_state().table.count, 0);
  // The same id loads afresh from its template.
  dialogs::WDialogLoad(400);
  // 0 and the template's text show that nothing of the destroyed dialog was found again under its
  // id.
  EXPECT_EQ(dialogs::dialog_state().DialogLoadedBefore, 0);
  EXPECT_EQ(platform::text(field(101)), "first");
}

}  // namespace

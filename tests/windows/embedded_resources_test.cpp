// Resource files embedded by the build, loaded into the resource set and the dialog registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/canvas_bitmap.h"
#include "platform/testing.h"
#include "services/resource_parse.h"
#include "windows/resources.h"

namespace resources {
// Must run before resources_load_embedded, which then finds the resources of this fixture file.
void register_windows_tests();  // generated from tests/fixtures/resources/windows_test.fres
}  // namespace resources

namespace {

// Gives the tests a freshly loaded resource set. Clearing drops what was loaded but not the list
// of embedded files: the clearing test gets menu 700 back by loading again without registering.
class EmbeddedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    windows::resources_clear();
    resources::register_windows_tests();
    // Every file but the deliberately broken ones of the last test loads.
    (void)windows::resources_load_embedded();
  }
  void TearDown() override { windows::resources_clear(); }
};

// Rows lie one after another from the top, so (3, 3) in a 16 pixel wide image is element 3 * 16 +
// 3 = 51. The value reads 0xAARRGGBB. The point must lie inside the image, as there is no bounds
// check here.
std::uint32_t pixel(const windows::ResourceImage& image, int x, int y) {
  return image.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                    static_cast<std::size_t>(x)];
}

TEST_F(EmbeddedResources, MenusKeepTheirTreeHelpAndAccelerators) {
  const windows::MenuResource* menu = windows::MenuResourceFind(700);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->bar.size(), 1u);
  const windows::MenuItem& file = menu->bar[0];
  EXPECT_TRUE(file.popup);
  // A popup keeps a command number of its own beside its items.
  EXPECT_EQ(file.command, 7000);
  ASSERT_EQ(file.items.size(), 3u);
  // The ampersand and the tab before the shortcut stay in the text as written.
  EXPECT_EQ(file.items[0].text, "&Open...\tCtrl+O");
  EXPECT_TRUE(file.items[1].separator);
  EXPECT_TRUE(file.items[2].popup);
  EXPECT_TRUE(file.items[2].checked);
  ASSERT_EQ(file.items[2].items.size(), 1u);
  EXPECT_TRUE(file.items[2].items[0].grey);
  ASSERT_EQ(menu->help.size(), 1u);
  EXPECT_EQ(menu->help[0].text, "Open a project");
  ASSERT_EQ(menu->accelerators.size(), 2u);
  EXPECT_EQ(menu->accelerators[0].key, 'O');
  EXPECT_TRUE(menu->accelerators[0].control);
  EXPECT_EQ(menu->accelerators[1].key, 0x72);  // F3
  EXPECT_TRUE(menu->accelerators[1].shift);
  EXPECT_EQ(menu->accelerators[1].command, 7002);
  ASSERT_NE(windows::StringResourceFind(7002), nullptr);
  EXPECT_EQ(*windows::StringResourceFind(7002), "Find again");
}

TEST_F(EmbeddedResources, ToolbarStripIsDecodedWithItsAlpha) {
  const windows::ToolbarResource* bar = windows::ToolbarResourceFind(701);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(windows::toolbar_resource_ids(*bar), (std::vector<int>{7001, 0, 7002, 7003}));
  const windows::ResourceImage red = windows::toolbar_image(*bar, 0);
  const windows::ResourceImage green = windows::toolbar_image(*bar, 1);
  const windows::ResourceImage blue = windows::toolbar_image(*bar, 2);
  ASSERT_EQ(red.width, 16);
  EXPECT_EQ(pixel(red, 3, 3), 0xFFFF0000u);
  // The shift leaves only the alpha byte, so the colour beneath a fully transparent pixel does not
  // matter.
  EXPECT_EQ(pixel(green, 2, 5) >> 24, 0u);  // left half transparent
  EXPECT_EQ(pixel(green, 12, 5), 0xFF00FF00u);
  // Alpha 0x80 with blue still at 0xFF: colours are kept unmultiplied. Multiplied by alpha, blue
  // would have come out near 0x80.
  EXPECT_EQ(pixel(blue, 8, 8), 0x800000FFu);
}

TEST_F(EmbeddedResources, IconsKeepEverySizeAndBitmapsTheirFlags) {
  const windows::ResourceImage* icon = windows::IconResourceFind(windows::kProgramIcon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 32);  // the largest
  EXPECT_EQ(pixel(*icon, 0, 0), 0xFF28323Cu);
  // The sizes are stored under the icon's name, smaller first, while the find function above hands
  // out just the largest. at() throws when the name is absent, which fails the test.
  const auto& sizes = windows::resource_set().icon_sizes.at("icon1");
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0].width, 16);
  ASSERT_NE(windows::IconResourceFind(702), nullptr);

  const windows::BitmapResource* picture = windows::BitmapResourceFind(703);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->transparent);
  EXPECT_TRUE(picture->map_3d_colours);
  EXPECT_EQ(picture->image.width, 20);
  EXPECT_EQ(picture->image.height, 10);
  // The pixel is fully opaque although the resource is marked transparent: the flag is carried
  // beside the image and not worked into its alpha.
  EXPECT_EQ(pixel(picture->image, 0, 0), 0xFFFF00FFu);
  EXPECT_FALSE(windows::BitmapResourceFind(704)->transparent);
  // Memory canvases read the same picture from the platform's registry.
  int w = 0;
  int h = 0;
  EXPECT_TRUE(platform::resource_bitmap_size(703, w, h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 10);
}

// One picture named by several resources is decoded once and handed to each; different
// pictures stay apart.
TEST_F(EmbeddedResources, APictureNamedTwiceIsTheSamePictureInEachResource) {
  const auto& icon1 = windows::resource_set().icon_sizes.at("icon1");
  ASSERT_EQ(icon1.size(), 2u);
  const windows::ResourceImage& small = icon1[0];  // icon16.png
  const windows::ResourceImage& large = icon1[1];  // icon32.png
  const windows::ResourceImage* icon702 = windows::IconResourceFind(702);
  const windows::CursorResource* cursor = windows::CursorResourceFind(706);
  const windows::BitmapResource* with_flags = windows::BitmapResourceFind(703);
  const windows::BitmapResource* plain = windows::BitmapResourceFind(704);
  // These checks must come before the table below, which dereferences all four pointers while it
  // is built.
  ASSERT_NE(icon702, nullptr);
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(with_flags, nullptr);
  ASSERT_NE(plain, nullptr);
  // Holds references into the loaded resources, so the table must not outlive a clear or a reload.
  struct Case {
    const char* what;
    const windows::ResourceImage& got;
    const windows::ResourceImage& expected;
  };
  const Case same[] = {{"icon 702", *icon702, small},
                       {"cursor 706", cursor->image, small},
                       {"bitmap 704", plain->image, with_flags->image}};
  for (const Case& c : same) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got.width, c.expected.width);
    EXPECT_EQ(c.got.height, c.expected.height);
    EXPECT_EQ(c.got.argb, c.expected.argb);
  }
  // Fixed sizes keep the comparisons above from passing on images that are equally empty.
  EXPECT_EQ(small.width, 16);
  EXPECT_EQ(large.width, 32);
  EXPECT_EQ(with_flags->image.width, 20);
  EXPECT_NE(small.argb, large.argb);
  // The hot spot belongs to the cursor, even though its picture is shared with an icon.
  EXPECT_EQ(cursor->hot_x, 3);
}

TEST_F(EmbeddedResources, DialogTemplatesAndBlocksReachTheDialogRegistry) {
  const services::DialogTemplate* dialog = services::find_dialog_template(705);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Loaded");
  ASSERT_NE(services::find_extension_block(705), nullptr);
  // The block text ends in a NUL that counts towards its length. It is appended as a character
  // because a string built from a plain literal would stop before it.
  EXPECT_EQ(services::find_extension_block(705)->text,
            std::string("[Lengths] \n1001 12 \n") + '\0');
  // A block can be registered without a template of the same number. 706 is also a cursor, so
  // numbers need to be unique only within one type of resource.
  EXPECT_EQ(services::find_dialog_template(706), nullptr);
  EXPECT_NE(services::find_extension_block(706), nullptr);
  // The toolkit's own dialogs come with every load.
  ASSERT_NE(services::find_dialog_template(32112), nullptr);
  EXPECT_EQ(services::find_dialog_template(32035)->title, "EPS (Encapsulated PostScript)");
}

TEST_F(EmbeddedResources, ClearingForgetsEverythingAndTheNextLoadBringsItBack) {
  // One clear reaches the resource set, the dialog registry and the platform's bitmap registry;
  // the checks below look into all three.
  windows::resources_clear();
  EXPECT_EQ(windows::MenuResourceFind(700), nullptr);
  EXPECT_EQ(windows::BitmapResourceFind(703), nullptr);
  EXPECT_EQ(services::find_dialog_template(705), nullptr);
  int w = 0;
  int h = 0;
  EXPECT_FALSE(platform::resource_bitmap_size(703, w, h));
  // Loading again without clearing adds nothing twice; after a clear it loads anew.
  (void)windows::resources_load_embedded();
  EXPECT_NE(windows::MenuResourceFind(700), nullptr);
  EXPECT_NE(services::find_dialog_template(705), nullptr);
  // The changed text serves as a marker: had the next load read the file a second time, it would
  // have been overwritten.
  windows::resource_set().strings[7001] = "changed by hand";
  (void)windows::resources_load_embedded();
  EXPECT_EQ(*windows::StringResourceFind(7001), "changed by hand");
}

TEST_F(EmbeddedResources, AFileThatNoLongerParsesIsSkippedWhole) {
  // Only a build that skipped its check could embed these; loading must not half-apply them.
  static const services::EmbeddedResourceFile broken{
      "broken.fres", "strings\n 7100 \"kept?\"\nend\ndialog 0\n size 1 1\nend\n", {}};
  // Here the text itself is readable, but the picture it names is not supplied. That too must cost
  // the whole file, string 7101 included.
  static const services::EmbeddedResourceFile missing_image{
      "missing.fres", "strings\n 7101 \"kept?\"\nend\nbitmap 7102 \"gone.png\"\n", {}};
  services::embedded_resources_add(broken);
  services::embedded_resources_add(missing_image);
  // The result counts the files that could not be loaded, here the two just added. Files loaded by
  // SetUp are not counted.
  EXPECT_EQ(windows::resources_load_embedded(), 2);
  EXPECT_EQ(windows::StringResourceFind(7100), nullptr);
  EXPECT_EQ(windows::StringResourceFind(7101), nullptr);
  EXPECT_EQ(windows::BitmapResourceFind(7102), nullptr);
  EXPECT_NE(windows::MenuResourceFind(700), nullptr);  // the good files stay loaded
}

}  // namespace

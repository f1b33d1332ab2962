#pragma once
// The program's resources as records in memory, addressed by number: menus with their
// command ids, help texts and accelerators; toolbars with their buttons and image strip; the
// string table; icons. Whatever fills them (the resource compiler's output, a test, the demo)
// puts them into the one resource set before the windows that use them open.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace windows {

// An image in rows from the top, one 0xAARRGGBB value per pixel (alpha 0 transparent).
struct ResourceImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// A menu item. A pop-up has items of its own; it carries a command id too, so that its help
// text can be found. Texts are 8-bit: "&" marks the mnemonic, a tab starts the accelerator
// part. Greyed and disabled are the same state.
struct MenuItem {
  std::string text;
  int command = 0;
  bool separator = false;
  bool popup = false;
  bool grey = false;
  bool checked = false;
  std::vector<MenuItem> items;
  // A help text attached to the item at run time (empty: none); the status bar shows it in
  // place of the menu's help texts. The menu owns it: it goes with the item.
  std::string help;
};

// Menu builders for code that writes its records by hand.
[[nodiscard]] MenuItem menu_command(std::string text, int command, bool grey = false,
                                    bool checked = false);
[[nodiscard]] MenuItem menu_popup(std::string text, int command, std::vector<MenuItem> items);
[[nodiscard]] MenuItem menu_separator();

// A help text of the status bar for a command id.
struct MenuHelpText {
  int command = 0;
  std::string text;
};

// A key that gives a command in its window: a virtual-key code and modifiers.
struct Accelerator {
  int key = 0;
  bool control = false;
  bool shift = false;
  bool alt = false;
  int command = 0;
};

struct MenuResource {
  std::vector<MenuItem> bar;       // the items of the menu bar (or of a floating menu)
  std::vector<MenuHelpText> help;  // searched in order; the first record with the id counts
  std::vector<Accelerator> accelerators;
};

struct ToolbarResource {
  int image_width = 0;  // one button image
  int image_height = 0;
  // Command ids, 0 a separator; the list ends at two zeros in a row (or its end).
  std::vector<int> ids;
  // One image per non-separator id, side by side, in the order of the ids.
  ResourceImage strip;
};

// A picture by resource number (picture buttons and statics name theirs by control id). The
// flags say how it is to be loaded: the colour of its top-left pixel made transparent, and
// its greys mapped to the 3D colours of the screen.
struct BitmapResource {
  ResourceImage image;
  bool transparent = false;
  bool map_3d_colours = false;
};

// A mouse cursor of the program's own, numbered from 14 (0-13 are the system's shapes): its
// picture and the hot spot, the pixel that points.
struct CursorResource {
  ResourceImage image;
  int hot_x = 0;
  int hot_y = 0;
};

struct ResourceSet {
  std::map<int, MenuResource> menus;
  std::map<int, ToolbarResource> toolbars;
  std::map<int, std::string> strings;
  // Icons by name; a numbered icon is named by its number in decimal. "icon1" is the
  // program's icon. icons holds the largest size, icon_sizes every size (smallest first) of
  // the icons loaded from resource files.
  std::map<std::string, ResourceImage, std::less<>> icons;
  std::map<std::string, std::vector<ResourceImage>, std::less<>> icon_sizes;
  std::map<int, BitmapResource> bitmaps;
  std::map<int, CursorResource> cursors;
};

ResourceSet& resource_set();

// A resource image in the plain form the resource files use (PNG, 8-bit RGB or RGBA, not
// interlaced, no chunk but the header, the data and the end, every CRC right), read here: the
// pixels the platform's readers give. Nothing for any other file, which those readers take.
[[nodiscard]] std::optional<ResourceImage> resource_png_decode(std::span<const std::uint8_t> bytes);
// Empties the resource set and the registry of dialog templates and extension blocks; the
// embedded files count as not loaded again (the next resources_load_embedded loads them).
void resources_clear();

// Loads every resource file embedded by the build (fundara_resources()) and registered with
// services::embedded_resources_add() that is not loaded yet, the toolkit's own file
// (resources/toolkit.fres) always among them: menus, toolbars, strings, icons and bitmaps go
// into the resource set (images decoded by the platform; bitmaps also into the platform's
// picture registry for memory canvases), dialog templates and extension blocks into services'
// registry, where the dialog layer finds them (services::find_dialog_template). A later file
// replaces what an earlier one gave the same number. ToolkitStartUp calls it; a program or
// test that registers files after start-up calls it again. The files were checked when the
// program was built; one that still fails to parse is skipped whole (its errors go to the
// debug log in error mode 2) and counted. Returns the number of files skipped.
int resources_load_embedded();

// Lookups by number: null when the resource does not exist.
[[nodiscard]] const MenuResource* MenuResourceFind(int number);
[[nodiscard]] const ToolbarResource* ToolbarResourceFind(int number);
[[nodiscard]] const std::string* StringResourceFind(int number);
[[nodiscard]] const ResourceImage* IconResourceFind(int number);
[[nodiscard]] const ResourceImage* IconResourceFind(std::string_view name);
[[nodiscard]] const BitmapResource* BitmapResourceFind(int number);
[[nodiscard]] const CursorResource* CursorResourceFind(int number);
inline constexpr std::string_view kProgramIcon = "icon1";

// The command ids of a toolbar's buttons, 0 for separators, up to its end mark.
[[nodiscard]] std::vector<int> toolbar_resource_ids(const ToolbarResource& toolbar);
// Image n (from 0) of a toolbar's strip; empty when the strip has no such image.
[[nodiscard]] ResourceImage toolbar_image(const ToolbarResource& toolbar, int n);

}  // namespace windows

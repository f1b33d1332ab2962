// The resource set and its lookups.

#include "windows/resources.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <set>

#include "platform/canvas_bitmap.h"
#include "platform/image_decode.h"
#include "resources/toolkit.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "state.h"

namespace windows {
namespace {

// The images one load decoded, by their bytes: the resource files name the same picture many
// times (the program's icon for most dialogs), and each is decoded once.
using DecodedImages = std::map<std::string_view, ResourceImage, std::less<>>;

// The cache compares contents, not addresses, so equal pictures under different names share one
// decode. Its keys only view the bytes, which must therefore outlive the map. A failure is cached
// as well, as an empty image.
ResourceImage decode(std::span<const std::uint8_t> bytes, DecodedImages& decoded) {
  const std::string_view key(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const auto it = decoded.find(key); it != decoded.end()) return it->second;
  ResourceImage image;
  if (std::optional<ResourceImage> plain = resource_png_decode(bytes)) {
    image = std::move(*plain);
  } else if (!platform::decode_image(bytes, image.width, image.height, image.argb)) {
    // Drops whatever the failed decode may have written, so that callers can tell a failure by a
    // width that is not above 0.
    image = {};
  }
  decoded.emplace(key, image);
  return image;
}

// Calls itself for the items of a popup, so the copy has the same nesting as the parsed menu.
MenuItem menu_item(const services::ParsedMenuItem& parsed) {
  MenuItem item;
  item.text = parsed.text;
  item.command = parsed.command;
  item.separator = parsed.separator;
  item.popup = parsed.popup;
  item.grey = parsed.grey;
  item.checked = parsed.checked;
  item.items.reserve(parsed.items.size());
  for (const auto& child : parsed.items) item.items.push_back(menu_item(child));
  return item;
}

// Moves texts, ids, dialogs and extension blocks out of parsed, which is spent afterwards. Entries
// are stored by number or name, so a later one with the same key replaces the earlier one, across
// files too.
void load_file(const services::EmbeddedResourceFile& file, services::ParsedResources& parsed,
               DecodedImages& decoded) {
  const auto bytes_of = [&](std::string_view name) -> std::span<const std::uint8_t> {
    for (const auto& image : file.images) {
      if (image.file == name) return image.bytes;
    }
    // A name that the file does not hold gives an empty span, not an error.
    return {};
  };
  ResourceSet& set = resource_set();
  for (auto& m : parsed.menus) {
    MenuResource menu;
    for (const auto& item : m.bar) menu.bar.push_back(menu_item(item));
    for (auto& help : m.help) menu.help.push_back({help.command, std::move(help.text)});
    for (const auto& a : m.accelerators) {
      menu.accelerators.push_back({a.key, a.control, a.shift, a.alt, a.command});
    }
    set.menus[m.number] = std::move(menu);
  }
  for (auto& t : parsed.toolbars) {
    ToolbarResource toolbar;
    toolbar.image_width = t.button_width;
    toolbar.image_height = t.button_height;
    toolbar.ids = std::move(t.ids);
    // The toolbar is stored even if its strip does not decode; its ids stay usable, and
    // toolbar_image then returns empty images.
    toolbar.strip = decode(bytes_of(t.strip.file), decoded);
    set.toolbars[t.number] = std::move(toolbar);
  }
  for (auto& s : parsed.strings) set.strings[s.id] = std::move(s.text);
  for (const auto& icon : parsed.icons) {
    std::vector<ResourceImage> sizes;
    for (const auto& ref : icon.sizes) {
      ResourceImage image = decode(bytes_of(ref.file), decoded);
      if (image.width > 0) sizes.push_back(std::move(image));
    }
    // Narrowest first, so the last is the widest: widths 32, 16 and 48 become 16, 32 and 48, and
    // the plain icon lookup gets the 48.
    std::sort(sizes.begin(), sizes.end(),
              [](const ResourceImage& a, const ResourceImage& b) { return a.width < b.width; });
    // An icon without a single readable size adds nothing, and an earlier icon of that name stays.
    if (sizes.empty()) continue;
    // This copy has to come before the next line moves the list away.
    set.icons[icon.name] = sizes.back();
    set.icon_sizes[icon.name] = std::move(sizes);
  }
  for (const auto& b : parsed.bitmaps) {
    const auto bytes = bytes_of(b.image.file);
    BitmapResource bitmap;
    // Unlike an icon or a cursor, a bitmap is stored even when its picture does not decode, so a
    // lookup can return one with an empty image.
    bitmap.image = decode(bytes, decoded);
    bitmap.transparent = b.transparent;
    bitmap.map_3d_colours = b.map_3d_colours;
    set.bitmaps[b.number] = std::move(bitmap);
    // Memory canvases read pictures by number from the platform's registry, as files.
    platform::register_resource(platform::ResourceType::bitmap, b.number,
                                std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  for (const auto& c : parsed.cursors) {
    CursorResource cursor{decode(bytes_of(c.image.file), decoded), c.hot_x, c.hot_y};
    // A cursor whose picture does not decode is left out, so its lookup returns null.
    if (cursor.image.width > 0) set.cursors[c.number] = std::move(cursor);
  }
  for (auto& dialog : parsed.dialogs) services::dialog_template_register(std::move(dialog));
  for (auto& block : parsed.extensions) services::extension_block_register(std::move(block));
}

}  // namespace

MenuItem menu_command(std::string text, int command, bool grey, bool checked) {
  MenuItem item;
  item.text = std::move(text);
  item.command = command;
  item.grey = grey;
  item.checked = checked;
  return item;
}

MenuItem menu_popup(std::string text, int command, std::vector<MenuItem> items) {
  MenuItem item;
  item.text = std::move(text);
  item.command = command;
  item.popup = true;
  item.items = std::move(items);
  return item;
}

MenuItem menu_separator() {
  MenuItem item;
  item.separator = true;
  return item;
}

// The one set that loading fills and the lookups read. Pointers from the lookups point into it and
// must not be used after resources_clear.
ResourceSet& resource_set() { return detail::layer_state().resources; }
void resources_clear() {
  // The platform's registrations go first, because the numbers to take back are read from the set
  // that is emptied next.
  for (const auto& [number, bitmap] : resource_set().bitmaps) {
    platform::unregister_resource(platform::ResourceType::bitmap, number);
  }
  resource_set() = ResourceSet{};
  services::dialog_resources_clear();
  // Without this a later load would take each file for loaded and leave the set empty.
  detail::layer_state().loaded_files.clear();
}

// Returns how many files were skipped for errors in this call; files loaded earlier are passed
// over and not counted.
int resources_load_embedded() {
  resources::register_toolkit();
  int skipped = 0;
  // Shared by all files of this call, so a picture that several files embed is decoded once.
  DecodedImages decoded;
  for (const services::EmbeddedResourceFile* file : services::embedded_resources()) {
    // The file is marked before it is parsed. One with errors is therefore neither tried nor
    // counted again by a later call, until resources_clear.
    if (!detail::layer_state().loaded_files.insert(file->text.data()).second) continue;
    const services::ImageResolver resolver =
        [file](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
      for (const auto& image : file->images) {
        if (image.file == name) return image.bytes;
      }
      // Unlike the search in load_file, an unknown name gives no value here, so the parser can
      // tell a missing image from an empty one.
      return std::nullopt;
    };
    services::ParsedResources parsed = services::parse_resources(file->text, file->file, resolver);
    if (parsed.has_errors()) {
      // Only a build that skipped its check embeds such a file; say why in the debug mode.
      if (services::ErrorQuery(4) == services::kErrorDebugLog) {
        for (const auto& d : parsed.diagnostics) {
          services::DebugLogWriteText(services::diagnostic_text(d));
        }
      }
      // A file with errors is dropped whole: load_file has not run yet, so none of its entries
      // reach the set.
      ++skipped;
      continue;
    }
    load_file(*file, parsed, decoded);
  }
  return skipped;
}

// Null when no menu has the number; the other lookups report a miss the same way. The set keeps
// ownership of the result.
const MenuResource* MenuResourceFind(int number) {
  const auto& menus = resource_set().menus;
  const auto it = menus.find(number);
  return it != menus.end() ? &it->second : nullptr;
}

const ToolbarResource* ToolbarResourceFind(int number) {
  const auto& toolbars = resource_set().toolbars;
  const auto it = toolbars.find(number);
  return it != toolbars.end() ? &it->second : nullptr;
}

const std::string* StringResourceFind(int number) {
  const auto& strings = resource_set().strings;
  const auto it = strings.find(number);
  return it != strings.end() ? &it->second : nullptr;
}

const ResourceImage* IconResourceFind(std::string_view name) {
  const auto& icons = resource_set().icons;
  const auto it = icons.find(name);
  return it != icons.end() ? &it->second : nullptr;
}

const BitmapResource* BitmapResourceFind(int number) {
  const auto& bitmaps = resource_set().bitmaps;
  const auto it = bitmaps.find(number);
  return it != bitmaps.end() ? &it->second : nullptr;
}

const CursorResource* CursorResourceFind(int number) {
  const auto& cursors = resource_set().cursors;
  const auto it = cursors.find(number);
  return it != cursors.end() ? &it->second : nullptr;
}

// Icons are kept by name, so a number is looked up as its decimal digits: 12 finds the icon named
// "12". A 32-bit int needs at most 11 characters with its sign. to_chars writes no terminator, so
// the length comes from the end pointer.
const ResourceImage* IconResourceFind(int number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return IconResourceFind(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Two zeros in a row end the list, while a single zero is kept as an entry: 10, 0, 20, 0, 0 gives
// 10, 0, 20. A lone zero in last place is kept too.
std::vector<int> toolbar_resource_ids(const ToolbarResource& toolbar) {
  std::vector<int> ids;
  const std::vector<int>& raw = toolbar.ids;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == 0 && i + 1 < raw.size() && raw[i + 1] == 0) break;
    ids.push_back(raw[i]);
  }
  return ids;
}

// Cuts image n, counted from 0, out of a strip of equally wide images side by side. If the strip
// does not hold it in full, the image comes back empty.
ResourceImage toolbar_image(const ToolbarResource& toolbar, int n) {
  ResourceImage image;
  const ResourceImage& strip = toolbar.strip;
  const int w = toolbar.image_width;
  const int h = toolbar.image_height;
  if (n < 0 || w <= 0 || h <= 0 || strip.height < h) return image;
  // Widened before multiplying, so a large n cannot overflow int and slip past the width check.
  // With images 16 wide, n = 2 starts at column 32 and needs a strip at least 48 wide.
  const long long left = static_cast<long long>(n) * w;
  if (left + w > strip.width) return image;
  if (strip.argb.size() <
      static_cast<std::size_t>(strip.width) * static_cast<std::size_t>(strip.height)) {
    return image;  // a short strip gives no images rather than a read past its end
  }
  image.width = w;
  image.height = h;
  image.argb.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Rows are as long as the strip, not the image: in a strip 64 wide, row 1 of image 2 at width
    // 16 starts at 64 + 32 = 96.
    const auto row = strip.argb.begin() + static_cast<std::ptrdiff_t>(y) * strip.width + left;
    image.argb.insert(image.argb.end(), row, row + w);
  }
  return image;
}

}  // namespace windows

// The resource set and its lookups.

#include "windows/resources.h"

#include <charconv>
#include <cstddef>

namespace windows {
namespace {

ResourceSet& the_set() {
  static ResourceSet set;
  return set;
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

ResourceSet& resource_set() { return the_set(); }
void resources_clear() { the_set() = ResourceSet{}; }

int resources_load_embedded() { return 0; }

const MenuResource* MenuResourceFind(int number) {
  const auto& menus = the_set().menus;
  const auto it = menus.find(number);
  return it != menus.end() ? &it->second : nullptr;
}

const ToolbarResource* ToolbarResourceFind(int number) {
  const auto& toolbars = the_set().toolbars;
  const auto it = toolbars.find(number);
  return it != toolbars.end() ? &it->second : nullptr;
}

const std::string* StringResourceFind(int number) {
  const auto& strings = the_set().strings;
  const auto it = strings.find(number);
  return it != strings.end() ? &it->second : nullptr;
}

const ResourceImage* IconResourceFind(std::string_view name) {
  const auto& icons = the_set().icons;
  const auto it = icons.find(name);
  return it != icons.end() ? &it->second : nullptr;
}

const ResourceImage* IconResourceFind(int number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return IconResourceFind(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::vector<int> toolbar_resource_ids(const ToolbarResource& toolbar) {
  std::vector<int> ids;
  const std::vector<int>& raw = toolbar.ids;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == 0 && i + 1 < raw.size() && raw[i + 1] == 0) break;
    ids.push_back(raw[i]);
  }
  return ids;
}

ResourceImage toolbar_image(const ToolbarResource& toolbar, int n) {
  ResourceImage image;
  const ResourceImage& strip = toolbar.strip;
  const int w = toolbar.image_width;
  const int h = toolbar.image_height;
  if (n < 0 || w <= 0 || h <= 0 || strip.height < h) return image;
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
    const auto row = strip.argb.begin() + static_cast<std::ptrdiff_t>(y) * strip.width + left;
    image.argb.insert(image.argb.end(), row, row + w);
  }
  return image;
}

}  // namespace windows

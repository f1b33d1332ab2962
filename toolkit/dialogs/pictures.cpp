// Pictures put into push buttons and statics, field tooltips and the memory icon table.

#include "dialogs/pictures.h"

#include <span>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/setup.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/state.h"
#include "services/errors.h"
#include "state.h"
#include "windows/resources.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

// The type picked by make_image steers PictureImageSet: it selects the style the control gets, and
// none is the one sign that no usable picture was found.
enum class ImageType { none, bitmap, icon, metafile };

struct Image {
  ImageType type = ImageType::none;
  platform::Picture picture;
};

// A copy of memory bitmap n, opaque; no picture for a number outside the table or an empty entry.
platform::Picture memory_bitmap_picture(int n) {
  const graphics::BitmapTableRecord& table = graphics::bitmap_table();
  // Numbers start at 1. The number is held against both the count and the real length of entries,
  // so a count larger than the vector cannot lead past its end.
  if (n < 1 || n > table.bitmapCount || static_cast<std::size_t>(n) > table.entries.size()) return {};
  const graphics::BitmapEntry& e = table.entries[static_cast<std::size_t>(n - 1)];
  if (e.width <= 0 || e.height <= 0) return {};
  std::vector<int> rgb(static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height));
  int status = 0;
  // The pixel call takes the number from zero and inclusive corners: a 4 by 3 bitmap is read from
  // 0,0 to 3,2 and fills 12 values.
  graphics::BitmapGetPixels(n - 1, std::span<int>(rgb), 0, 0, e.width - 1, e.height - 1, status);
  if (status != 0) return {};
  platform::Picture p;
  p.width = e.width;
  p.height = e.height;
  p.argb.reserve(rgb.size());
  for (const int c : rgb) {
    const auto v = static_cast<std::uint32_t>(c);
    // Red sits in the low byte of the source and in the third byte of the result, so the outer two
    // bytes change places and the top byte is replaced: 0x00112233 becomes 0xff332211.
    p.argb.push_back(0xff000000u | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu));
  }
  return p;
}

// A metafile's picture at the size of the field's client area, through the hardcopy layer
// (none while it is not installed).
platform::Picture metafile_picture(int kind, int number, Handle field) {
  platform::Picture p;
  const auto picture = graphics::metafile_seams().picture;
  if (picture == nullptr) return p;
  const platform::Rect r = platform::control_client_rect(field);
  // A failed call gives back a fresh empty picture, so nothing it may have left in p reaches the
  // caller.
  if (!picture(kind, number, r.width, r.height, p)) return {};
  return p;
}

// The image of a source; type none when there is none.
Image make_image(int source, int kind, Handle field) {
  Image image;
  // Resource kinds use the low 16 bits only, so 0x10005 finds resource 5; the memory kinds below
  // take source whole.
  const int number = source & 0xffff;
  switch (kind) {
    case image_kind::bitmap_resource:
      if (const windows::BitmapResource* b = windows::BitmapResourceFind(number)) {
        image.picture = image_picture(b->image);
        image.type = ImageType::bitmap;
      }
      break;
    case image_kind::icon_resource: {
      // Number 0 stands for the program's own icon. The test is on the masked number, so 0x10000
      // selects it too.
      const windows::ResourceImage* icon =
          number == 0 ? windows::IconResourceFind(windows::kProgramIcon) : windows::IconResourceFind(number);
      if (icon != nullptr) {
        image.picture = image_picture(*icon);
        image.type = ImageType::icon;
      }
      break;
    }
    case image_kind::memory_bitmap:
      image.picture = memory_bitmap_picture(source);
      image.type = ImageType::bitmap;
      break;
    case image_kind::memory_metafile:
      image.picture = metafile_picture(kind, source, field);
      image.type = ImageType::metafile;
      break;
    case image_kind::metafile_resource:
      image.picture = metafile_picture(kind, number, field);
      image.type = ImageType::metafile;
      break;
    default: break;
  }
  // The memory and metafile cases set their type without looking at the result. An empty picture
  // from any case is turned into none here, which is what the caller tests.
  if (image.picture.width <= 0 || image.picture.height <= 0) image.type = ImageType::none;
  return image;
}

std::uint32_t opaque_pixel(int colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

bool is_push_button(Handle field) {
  // The class is tested first, so that the style bits are read as button bits for buttons alone.
  return platform::control_class(field) == ControlClass::button &&
         field_kind_of(ControlClass::button, platform::window_style(field)) == field_kind::push_button;
}

bool is_static(Handle field) { return platform::control_class(field) == ControlClass::static_text; }

void set_static_type(Handle field, std::uint32_t type) {
  const std::uint32_t s = platform::window_style(field);
  // The type is a value within the mask, not a set of flags: the old one must be cleared, or its
  // bits would mix with the new one. The other style bits stay.
  platform::set_window_style(field, (s & ~style::static_type_mask) | type);
}

void set_button_picture_style(Handle field, bool icon) {
  // Both picture flags go before one is set, so a button that changes from icon to bitmap never
  // carries the two together.
  std::uint32_t s = platform::window_style(field) & ~(style::button_bitmap | style::button_icon);
  s |= icon ? style::button_icon : style::button_bitmap;
  platform::set_window_style(field, s);
}

}  // namespace

std::vector<MemoryIcon>& memory_icon_table() { return detail::state().memory_icons; }

// Drops all icons and makes n fresh entries. References taken into the old table are invalid
// afterwards. With n below 1 the table stays empty, and WDialogPutImage then refuses every memory
// icon number.
void DialogImageTableReset(int n) {
  std::vector<MemoryIcon>& icons = memory_icon_table();
  icons.clear();
  icons.shrink_to_fit();
  if (n >= 1) icons.resize(static_cast<std::size_t>(n));
}

// Takes the top left pixel as the background and paints every pixel of that colour with the button
// face, also those enclosed by the drawing. The picture is changed in place, so callers pass a
// copy they own.
void ButtonBitmapTransparent(platform::Picture& bitmap) {
  if (bitmap.argb.empty()) return;
  // Colours compare without their alpha: the picture's background is a colour, whatever the
  // file stored beside it.
  const std::uint32_t background = bitmap.argb.front() & 0x00ffffffu;
  const std::uint32_t face = opaque_pixel(platform::system_colour(platform::SystemColour::button_face));
  for (std::uint32_t& px : bitmap.argb) {
    if ((px & 0x00ffffffu) == background) px = face;
  }
}

// Checks memory sources before the field is touched, then hands memory icons to MemoryIconSet and
// all other kinds to PictureImageSet. Whatever status comes back is reported once, at the end.
void WDialogPutImage(int field, int source, std::optional<int> kind, std::optional<int> option) {
  if (report_no_dialog("WDialogPutImage")) return;
  const int k = kind.value_or(image_kind::bitmap_resource);
  int st = 0;
  if (k == image_kind::memory_bitmap) {
    const graphics::BitmapTableRecord& table = graphics::bitmap_table();
    const graphics::GraphicsState& g = graphics::state();
    // A bitmap that is the current drawing target is refused, even when its number and size are
    // valid.
    const bool drawn_into = g.targetKind == graphics::kTargetBitmap && g.targetNumber == source;
    if (source < 1 || source > table.bitmapCount || drawn_into ||
        table.entries[static_cast<std::size_t>(source - 1)].width <= 0)
      st = status::kInvalidBitmap;
  } else if (k == image_kind::memory_metafile) {
    const graphics::MetafileTableRecord& table = graphics::metafile_table();
    const graphics::GraphicsState& g = graphics::state();
    // The same rule holds for metafiles. After it, kind 0 gives the invalid status, while a kind
    // other than 0 and 3 gives the separate format status.
    const bool drawn_into = g.targetKind == graphics::kTargetMetafile && g.targetNumber == source;
    if (source < 1 || source > table.metafileCount || drawn_into ||
        table.entries[static_cast<std::size_t>(source - 1)].kind == 0)
      st = status::kInvalidMetafile;
    else if (table.entries[static_cast<std::size_t>(source - 1)].kind != 3)
      st = status::kMetafileFormat;
  }
  if (st == 0) {
    // Memory icons need their own route because make_image has no case for them and would return
    // none.
    if (k == image_kind::memory_icon) {
      const std::vector<MemoryIcon>& icons = memory_icon_table();
      if (source < 1 || source > static_cast<int>(icons.size()) ||
          icons[static_cast<std::size_t>(source - 1)].width == 0) {
        st = status::kInvalidMemoryIcon;
      } else {
        const MemoryIcon& icon = icons[static_cast<std::size_t>(source - 1)];
        MemoryIconSet(field, icon.width, icon.height, icon.pixels, st);
      }
    } else {
      // Without an option the background bit is off, so a bitmap on a push button gets its
      // background replaced.
      PictureImageSet(field, source, k, option.value_or(0), st);
    }
  }
  if (st != 0) services::ErrorReport(st, "WDialogPutImage");
}

// Resolves the field, builds the image, and only then changes the control; a failure at any step
// leaves the old style and picture in place.
void PictureImageSet(int field, int source, int kind, int option, int& st) {
  st = 0;
  // The window comes before the image because a metafile picture is made at the size of its client
  // area.
  const Handle f = field_window(field);
  if (f == Handle::none) {
    st = status::kInvalidField;
    return;
  }
  Image image = make_image(source, kind, f);
  if (image.type == ImageType::none) {
    st = status::kInvalidResourceImage;
    return;
  }
  // A metafile for a push button skips this branch, is no static either, and so ends as an invalid
  // field.
  if (is_push_button(f) && image.type != ImageType::metafile) {
    if (image.type == ImageType::bitmap && (option & kImageKeepBackground) == 0)
      ButtonBitmapTransparent(image.picture);
    set_button_picture_style(f, image.type == ImageType::icon);
    platform::set_picture(f, image.picture);
    platform::repaint(f);
    return;
  }
  if (is_static(f)) {
    // Type none has already returned above, so the last arm is reached by metafiles alone.
    set_static_type(f, image.type == ImageType::icon     ? style::static_icon
                       : image.type == ImageType::bitmap ? style::static_bitmap
                                                         : style::static_metafile);
    platform::set_picture(f, image.picture);
    platform::repaint(f);
    return;
  }
  st = status::kInvalidField;
}

void MemoryIconSet(int field, int width, int height, const std::vector<std::uint32_t>& pixels, int& st) {
  st = 0;
  const Handle f = field_window(field);
  if (f == Handle::none) {
    st = status::kInvalidField;
    return;
  }
  const bool push = is_push_button(f);
  if (!push && !is_static(f)) {
    st = status::kInvalidField;
    return;
  }
  // An entry whose size does not match its pixels makes no icon: the old picture stays.
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    st = status::kInvalidMemoryIcon;
    return;
  }
  platform::Picture p;
  p.width = width;
  p.height = height;
  p.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Counts by width and height, not by the vector's length: surplus pixels are ignored.
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
    const std::uint32_t v = pixels[i];
    // The top byte of a stored pixel is the reverse of alpha: 0 is opaque and 255 fully
    // transparent. For 0x40112233 alpha is 255 - 64 = 191, and the result is 0xbf332211.
    const std::uint32_t alpha = 255u - (v >> 24);
    p.argb.push_back((alpha << 24) | ((v & 0xffu) << 16) | (v & 0xff00u) | ((v >> 16) & 0xffu));
  }
  if (push) set_button_picture_style(f, true);
  else set_static_type(f, style::static_icon);
  platform::set_picture(f, p);
  platform::repaint(f);
}

// Missing text and text of blanks alone both arrive at TooltipSet as empty, which removes the
// tooltip.
void WDialogTooltip(int field, std::optional<std::string_view> text, std::optional<int> delay) {
  if (report_no_dialog("WDialogTooltip")) return;
  std::string_view t = text.value_or(std::string_view());
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // The text goes on as a zero-terminated copy: it ends at its first zero character.
  if (const std::size_t nul = t.find('\0'); nul != std::string_view::npos) t = t.substr(0, nul);
  int st = 0;
  TooltipSet(field, delay.value_or(-1), st, t);
  if (st != 0) services::ErrorReport(st, "WDialogTooltip");
}

void TooltipSet(int field, int delay, int& st, std::string_view text) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    st = status::kInvalidField;
    return;
  }
  st = 0;
  FieldRecord* r = field_record(f);
  // A field without a record is passed over quietly: st is already 0, so no error is reported.
  if (r == nullptr) return;
  // hasTooltip separates a change from a first creation. Here empty text removes the tooltip and
  // other text replaces it; further down, empty text has nothing to do.
  if (r->hasTooltip) {
    if (text.empty()) {
      platform::set_tooltip(f, "", 0, -1);
      r->hasTooltip = false;
      r->tooltipText.clear();
    } else {
      r->tooltipText.assign(text);
      platform::set_tooltip(f, r->tooltipText, 0, -1);  // width and delay stay as made
    }
    return;
  }
  if (text.empty()) return;
  if (is_static(f)) {
    // Only the three text types gain the notify style, and only when a tooltip is first made.
    // Removing the tooltip later does not take the style away.
    const std::uint32_t s = platform::window_style(f);
    const std::uint32_t type = s & style::static_type_mask;
    if (type == style::static_left || type == style::static_centre || type == style::static_left_no_wrap)
      platform::set_window_style(f, s | style::static_notify);
  }
  r->tooltipText.assign(text);
  r->hasTooltip = true;
  // A carriage return is what counts: "a\rb" gives width 500, "a\nb" gives 0. This is judged only
  // at creation.
  const bool several_lines = text.find('\r') != std::string_view::npos;
  platform::set_tooltip(f, r->tooltipText, several_lines ? 500 : 0, delay);
}

}  // namespace dialogs

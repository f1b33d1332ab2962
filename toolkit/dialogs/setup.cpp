// Field set-up when a dialog is made, the re-layout of resizable dialogs, field colours and
// the release of the field records.

#include "dialogs/setup.h"

#include "dialogs/dialog_events.h"
#include "dialogs/extension.h"
#include "dialogs/procedure.h"
#include "dialogs/system_menu.h"
#include "graphics/drawables.h"
#include "platform/dialog_tabs_trees.h"
#include "services/os_services.h"
#include "services/resource_parse.h"
#include "windows/resources.h"
#include "windows/system_info.h"
#include "windows/window_table.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

// The picture resource named by a control: an icon, or a bitmap. Empty when there is none.
platform::Picture resource_picture(int number, bool icon) {
  // An icon is taken with its pixels as they are, while a bitmap goes through bitmap_picture for
  // its transparent key and its 3D greys. The empty result has width 0, which the callers test.
  if (icon) {
    if (const windows::ResourceImage* image = windows::IconResourceFind(number)) return image_picture(*image);
    return {};
  }
  if (const windows::BitmapResource* bitmap = windows::BitmapResourceFind(number)) return bitmap_picture(*bitmap);
  return {};
}

// An opaque ARGB pixel of a system colour (red + 256 green + 65536 blue).
std::uint32_t opaque_pixel(platform::SystemColour role) {
  const auto c = static_cast<std::uint32_t>(platform::system_colour(role));
  // The system colour has red in its lowest byte and ARGB has blue there, so the two change
  // places: 0x00c0d0e0 becomes 0xffe0d0c0.
  return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

bool is_frame_static(std::uint32_t s) {
  const std::uint32_t k = s & style::static_type_mask;
  // The masked type is a number, not a set of flags, so it is compared by range. Both runs rely on
  // the style constants between their ends being consecutive.
  return (k >= style::static_black_rect && k <= style::static_white_frame) ||
         (k >= style::static_etched_horizontal && k <= style::static_etched_frame);
}

// All changes are made to a copy of the style, which is written back once, after it is known
// whether the picture was found.
void set_up_button(Handle field, FieldRecord& r) {
  std::uint32_t s = platform::window_style(field);
  const std::uint32_t kind = s & style::button_kind_mask;
  // Every check box is an automatic one, every radio button too.
  if (kind == style::check_box || kind == style::three_state || kind == style::auto_three_state)
    s = (s & ~style::button_kind_mask) | style::auto_check_box;
  else if (kind == style::radio_button)
    s = (s & ~style::button_kind_mask) | style::auto_radio_button;
  if ((s & (style::button_bitmap | style::button_icon)) != 0) {
    // With both style bits set the icon is looked up, not the bitmap.
    const platform::Picture p = resource_picture(r.imageId, (s & style::button_icon) != 0);
    if (p.width > 0) {
      platform::set_picture(field, p);
    } else {
      // Without its picture the button shows its caption.
      s &= ~(style::button_bitmap | style::button_icon);
    }
  }
  platform::set_window_style(field, s);
  if ((s & 7u) == 7u) platform::set_transparent(field, true);
}

void set_up_static(Handle field, FieldRecord& r) {
  const std::uint32_t s = platform::window_style(field);
  const std::uint32_t kind = s & style::static_type_mask;
  // A picture the control already has is kept; the resource is looked up only for a control
  // without one.
  if ((kind == style::static_bitmap || kind == style::static_icon) && !platform::has_picture(field)) {
    const platform::Picture p = resource_picture(r.imageId, kind == style::static_icon);
    if (p.width > 0) platform::set_picture(field, p);
  }
  // An enhanced-metafile static shows its "KVQMETAFILE" resource drawn to its size.
  if (kind == style::static_metafile && !platform::has_picture(field) && graphics::metafile_seams().picture != nullptr) {
    const platform::Rect area = platform::control_client_rect(field);
    platform::Picture p;
    // The picture is asked for at the size of the client area. When the call returns false the
    // static is left without a picture.
    if (graphics::metafile_seams().picture(5, r.imageId, area.width, area.height, p)) platform::set_picture(field, p);
  }
  if (is_frame_static(s)) platform::set_transparent(field, true);
}

}  // namespace

platform::Picture image_picture(const windows::ResourceImage& image) {
  platform::Picture p;
  p.width = image.width;
  p.height = image.height;
  p.argb = image.argb;
  return p;
}

// Makes the key colour transparent and turns three fixed greys into the user's system colours,
// both in a single pass over the pixels.
platform::Picture bitmap_picture(const windows::BitmapResource& bitmap) {
  platform::Picture p = image_picture(bitmap.image);
  if (p.argb.empty() || (!bitmap.transparent && !bitmap.map_3d_colours)) return p;
  // The key is the top-left pixel as drawn; a picture with transparency of its own needs none.
  const std::uint32_t key = p.argb.front();
  // Read before the loop, since the loop clears the first pixel itself when it is the key.
  const bool keyed = bitmap.transparent && (key >> 24) == 0xffu;
  const std::uint32_t shadow = opaque_pixel(platform::SystemColour::shadow_3d);
  const std::uint32_t face = opaque_pixel(platform::SystemColour::button_face);
  const std::uint32_t light = opaque_pixel(platform::SystemColour::light_3d);
  for (std::uint32_t& px : p.argb) {
    // The key is tested before the greys: with both options on and a key of 0xffc0c0c0, those
    // pixels become transparent and do not take the button face colour.
    if (keyed && px == key) {
      px = 0;
      continue;
    }
    if (!bitmap.map_3d_colours) continue;
    // The cases match opaque pixels only; a partly transparent grey keeps its value.
    switch (px) {
      case 0xff808080u: px = shadow; break;
      case 0xffc0c0c0u: px = face; break;
      case 0xffdfdfdfu: px = light; break;
      default: break;
    }
  }
  return p;
}

// Gives every control directly in the dialog a field record, sets it up by class, then attaches
// the dialog record and answers the focus request. The result is 1 only when there is neither a
// dialog record nor a requested focus field.
int DialogFieldsInit(Handle dialog, DialogRecord* record) {
  DialogState& state = dialog_state();
  // A dialog that cannot be sized keeps no maximise box.
  std::uint32_t ds = platform::window_style(dialog);
  if ((ds & services::style::kThickFrame) == 0) ds &= ~services::style::kMaximizeBox;
  platform::set_window_style(dialog, ds);
  if (record != nullptr) DialogSystemMenuSetUp(dialog, *record);

  for (const Handle field : platform::dialog_children(dialog)) {
    const ControlClass cls = platform::control_class(field);
    if (cls == ControlClass::none) continue;  // a dialog inside
    auto* r = field_record(field);
    // A record already attached is kept with its settings and only completed below. One made here
    // belongs to the control until DialogFieldsRelease deletes it.
    if (r == nullptr) {
      r = new FieldRecord();
      platform::set_user_data(field, r);
    }
    r->window = field;
    // Zero means no picture was named, so the control's own id serves as the resource number.
    if (r->imageId == 0) r->imageId = platform::control_id(field);
    switch (cls) {
      case ControlClass::edit:
        r->textLimit = (platform::window_style(field) & style::edit_multi_line) != 0 ? 65535 : 32767;
        platform::set_text_limit(field, r->textLimit);
        break;
      case ControlClass::button: set_up_button(field, *r); break;
      case ControlClass::static_text: set_up_static(field, *r); break;
      case ControlClass::tree_view:
        platform::set_window_style(field, platform::window_style(field) | style::tree_has_buttons |
                                              style::tree_lines_at_root | style::tree_no_drag_drop |
                                              style::tree_show_selection_always);
        if (windows::ThemesActive()) platform::set_tree_explorer_look(field, true);
        break;
      default: break;
    }
  }

  platform::set_user_data(dialog, record);
  // The main window's class icon, the program's: the desktop shows it for the dialog.
  if (const windows::ResourceImage* icon = windows::IconResourceFind(windows::kProgramIcon))
    platform::set_dialog_icon(dialog, image_picture(*icon));
  // Measured after the style change above. This size becomes the lower limit for a resizable
  // dialog, and DialogSizePosApply can later reduce it but not raise it.
  const platform::Point size = platform::dialog_window_size(dialog);
  if (record != nullptr) {
    record->minWidth = size.x;
    record->minHeight = size.y;
  }
  if (state.ShowRequest.focus != 0) {
    const Handle focus = dialog_field(dialog, state.ShowRequest.focus);
    if (focus != Handle::none) {
      platform::set_focus(focus);
      FieldTextSelectAll(focus);
    }
    // Cleared on both ways out, so the creating state does not outlast the set-up.
    state.CreatingDialog = 0;
    return 0;
  }
  state.CreatingDialog = 0;
  return record == nullptr ? 1 : 0;
}

FieldColours FieldColourHandler(Handle dialog, Handle control) {
  (void)dialog;
  const ControlClass cls = platform::control_class(control);
  const FieldRecord* r = field_record(control);
  // The default colours are returned for tree views and for controls without a record.
  if (cls == ControlClass::tree_view || r == nullptr) return {};
  const bool button = cls == ControlClass::button;
  FieldColours c;
  // A colour of -1 is unset. Setting either one fills in both, the other from the system colours:
  // an edit with only a text colour gets the window background, a static or a button the button
  // face.
  if (r->textColour != -1) c.text = r->textColour;
  else if (r->backgroundColour != -1)
    c.text = platform::system_colour(button ? platform::SystemColour::button_text : platform::SystemColour::window_text);
  if (r->backgroundColour != -1) {
    c.background = r->backgroundColour;
  } else if (r->textColour != -1) {
    c.background = platform::system_colour(button || cls == ControlClass::static_text ? platform::SystemColour::button_face
                                                                                      : platform::SystemColour::window);
  }
  return c;
}

void field_colours_apply(Handle field) {
  const FieldColours c = FieldColourHandler(platform::dialog_of(field), field);
  platform::set_control_colours(field, c.text, c.background);
}

void DialogSizeChanged(Handle dialog, int sizeType, int width, int height) {
  DialogRecord* d = dialog_record(dialog);
  // Only size types 0 and 2 lead to a re-layout, and only in a resizable dialog.
  if (d == nullptr || (sizeType != 0 && sizeType != 2) || DialogIsResizable(dialog) == 0) return;
  // A dialog combined with a window also counts as maximised when that window's frame is. The
  // handle is checked first because the window may be gone.
  const bool maximised = sizeType == 2 || (platform::is_live(d->combinedWindow) &&
                                           platform::frame_state(d->combinedWindow) == 2);
  size_grip_place(dialog, width, height, maximised);
  for (const Handle h : platform::dialog_children(dialog)) {
    const ControlClass cls = platform::control_class(h);
    // Size grips have just been placed by size_grip_place, and the arrows of a spin field follow
    // their field below.
    if (cls == ControlClass::none || cls == ControlClass::up_down || cls == ControlClass::scroll_bar) continue;
    const FieldRecord* r = field_record(h);
    if (r == nullptr || r->anchors == 0) continue;
    const platform::Rect extent = field_extent(h);
    // How far the field's far edge is from its recorded margin. With width 400, a right edge at
    // 280 and a margin of 20, dx is 100; it is negative when the dialog has become too narrow.
    const int dx = width - (extent.x + extent.width) - r->rightMargin;
    const int dy = height - (extent.y + extent.height) - r->bottomMargin;
    platform::Rect f = platform::window_rect(h);
    int left = f.x;
    int top = f.y;
    int right = f.x + f.width;
    int bottom = f.y + f.height;
    // Each anchor names an edge that takes the shift. With dx 100, left and right together move
    // the field by 100, while right alone widens it by 100.
    if ((r->anchors & anchor::left) != 0) left += dx;
    if ((r->anchors & anchor::right) != 0) right += dx;
    if ((r->anchors & anchor::top) != 0) top += dy;
    if ((r->anchors & anchor::bottom) != 0) bottom += dy;
    // Edges that have crossed give a size of 0: left 150 and right 120 make a width of 0, not -30.
    f = platform::Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    platform::set_window_rect(h, f);
    if (platform::is_live(r->spinPartner)) {
      const platform::Rect p = platform::window_rect(r->spinPartner);
      // The arrows sit against the field's new right edge, keep their own width and take the
      // field's height.
      platform::set_window_rect(r->spinPartner, platform::Rect{f.x + f.width, f.y, p.width, f.height});
    }
  }
  if (d->drawingSurface != 0) {
    // The recorded picture field and value are reset before the repaint and before the event that
    // carries the new size is posted.
    d->pictureField = d->pictureValue = 0;
    platform::repaint(dialog);
    windows::EventMessage e;
    e.width = width;
    e.height = height;
    e.visible = platform::is_really_visible(dialog);
    e.time = services::tick_31(platform::now_ms());
    dialog_event_post(108, 0, *d, e);
  }
}

void size_grip_place(Handle dialog, int width, int height, bool maximised) {
  for (const Handle h : platform::dialog_children(dialog)) {
    if (platform::control_class(h) != ControlClass::scroll_bar ||
        (platform::window_style(h) & style::scroll_size_grip) == 0)
      continue;
    const platform::Rect g = platform::window_rect(h);
    // The grip goes into the lower right corner: in a client area of 400 by 300, a grip of 16 by
    // 16 lands at 384, 284.
    platform::set_window_rect(h, platform::Rect{width - g.width, height - g.height, g.width, g.height});
    platform::set_shown(h, !maximised);
  }
}

// Must be called again whenever the recorded minimum changes, as DialogSizePosApply does; a fixed
// dialog is left alone.
void dialog_minimum_size_apply(Handle dialog) {
  const DialogRecord* d = dialog_record(dialog);
  if (d == nullptr) return;
  if (DialogIsResizable(dialog) != 0) platform::set_dialog_minimum_size(dialog, d->minWidth, d->minHeight);
}

// Runs while the controls still exist, since the records are reached through them;
// destroy_window_and_record therefore calls it before destroying the window.
void DialogFieldsRelease(Handle dialog) {
  for (const Handle h : platform::dialog_children(dialog)) {
    // A dialog inside holds a DialogRecord as its user data, not a FieldRecord, so it must not be
    // deleted here.
    if (platform::control_class(h) == ControlClass::none) continue;
    delete field_record(h);
    // Cleared so that a later lookup cannot return the deleted record.
    platform::set_user_data(h, nullptr);
  }
}

}  // namespace dialogs

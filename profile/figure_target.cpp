// The shared first steps and drawing settings of the input figures.

#include "figure_target.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"

namespace profile::detail {
namespace {

constexpr int kFontByName = 100;
constexpr int kKeepWithinCell = 3;

}  // namespace

bool figure_begin(int dialog, int field, float x1, float y1, float x2, float y2) {
  dialogs::WDialogSelect(dialog);
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  // Selecting reports nothing here, so the current record is compared with the dialog asked for.
  if (current == nullptr || current->dialogId != dialog) return false;
  // A field the dialog lacks would make the toolkit fall back to the current window.
  if (dialogs::field_window(field) == platform::Handle::none) return false;
  graphics::IGrSelect(graphics::kTargetField, field);
  const graphics::GraphicsState& g = graphics::state();
  // Kind, dialog and field must all match; otherwise the erase below would hit whatever target is
  // still selected.
  if (g.targetKind != graphics::kTargetField || g.targetDialog != dialog ||
      g.targetNumber != field) {
    return false;
  }
  // The area is reset to the whole field before erasing, so that a smaller area left by an earlier
  // drawing does not limit the erase.
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(x1, y1, x2, y2);
  return true;
}

void rgb_colour(int red, int green, int blue) {
  // The numbering comes first because it decides how the colour number is read: packed RGB here, a
  // palette index in palette_colour.
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(red, green, blue));
}

void palette_colour(int entry) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(entry);
}

void arial(int style, float width, float height) {
  graphics::WGrTextFont(kFontByName, style, width, height, "Arial");
  graphics::IGrTextAttribute(3, kKeepWithinCell);
}

void text_at(float x, float y, std::string_view text, int justification, float angle) {
  // Placement is set for every text, so a label turned by 90 degrees does not turn the next one.
  graphics::WGrTextPlacement(justification, angle);
  graphics::TextOutput(x, y, text);
}

}  // namespace profile::detail

#pragma once
// The EPS image print options (toolkit dialog 32035): the output file, the orientation and the
// image size of the image print settings.

#include "services/fixed_text.h"
#include "hardcopy/settings.h"

namespace hardcopy {

inline constexpr int kEpsOptionsDialog = 32035;

// Shows the settings in dialog 32035 (semi-modeless at the default offset inside owner, -1 the
// active dialog or window) until OK or Cancel. unit: the sizes' unit, 0 points, 1 inches, 2 cm,
// 3 mm (anything else cm). fileFlags + 33 are the flags of the Browse button's file dialog.
// fileName: the file shown first when not blank. result: 1 OK, 2 Cancel, 0 when the dialog
// cannot be loaded (reported). OK stores the file (also into fileName), the orientation and
// the sizes (rounded to whole points, a field left empty 0); Cancel changes nothing. The
// hardcopy layer's one-time name, when not blank, is the dialog's title and is blanked.
void ImagePrintEpsDialog(ImagePrintSettingsState& settings, int owner, int unit, int fileFlags,
                         int& result, services::TextRef fileName);

// Loads an option dialog's template, quietly: false, with the previous dialog selected again
// and the last error as it was, when the template is missing or cannot be loaded.
[[nodiscard]] bool option_template_load(int dialog, int previous);

// Sizes in points times this factor are sizes in the unit: 0 points, 1 inches, 3 mm, else cm.
[[nodiscard]] float size_unit_factor(int unit);

// What OK stores of a size shown in a unit: value / factor rounded to the nearest whole point,
// halves away from zero, held within the int range.
[[nodiscard]] int eps_points_of(double value, int unit);

}  // namespace hardcopy

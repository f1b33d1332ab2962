// The three front ends of the text settings: font, placement and attributes.

#include <algorithm>
#include <cmath>

#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "services/errors.h"
#include "services/statuses.h"

namespace graphics {
namespace {

// Stores the text settings in the shared text state and refreshes what is derived from them.
// Omitted arguments leave their setting alone, and most unusable values are passed over quietly.
// The font front end works in a fixed order, since later steps read what earlier ones stored:
// family and style before face and spacing, the character ratio before the sizes. The costlier
// size update, which also reselects fonts in the drivers, runs only after a change that calls for
// it.
int natural_windows_spacing(int family) { return family == 1 || family == 5 ? 0 : 2; }

}  // namespace

void WGrTextFont(std::optional<int> family, std::optional<int> style, std::optional<float> width,
                 std::optional<float> height, std::optional<std::string_view> face,
                 std::optional<int> spacing, std::optional<int> charset) {
  TextState& t = text_state();
  bool recompute = false;

  if (family.has_value()) {
    const int f = *family;
    if (f == 1) {
      t.strokeText = 1;
      t.spacingMode = stroke_font().proportional;
    } else if (f == 2 || (f >= 100 && f <= 107) || (f >= 201 && f <= 203)) {
      // Code 2 returns to the Windows font last chosen. The others store the code less 100, so 105
      // becomes family 5 and 202 becomes 102. Codes outside these ranges change nothing.
      t.strokeText = 0;
      if (f != 2) {
        t.windowsFamily = f - 100;
        recompute = true;
      }
      t.spacingMode = natural_windows_spacing(t.windowsFamily);
    }
  }
  if (style.has_value()) {
    const int before = t.textStyle;
    t.textStyle = *style;
    // Only the low three bits matter to the Windows font's selection here; going from 1 to 9
    // switches on the opaque background alone and needs no update.
    if (t.strokeText == 0 && ((before ^ t.textStyle) & 7) != 0) recompute = true;
  }
  // A size that is not a positive finite number is not stored; giving it still recomputes.
  const auto size = [&](std::optional<float> value, float& given, float& effective) {
    if (!value.has_value()) return;
    recompute = true;
    if (std::isfinite(*value) && *value > 0.0f) {
      given = *value;
      effective = *value;
    }
  };
  size(width, t.givenWidth, t.characterWidth);
  size(height, t.givenHeight, t.characterHeight);

  StrokeFont& font = stroke_font();
  const int bold = t.textStyle & 1;
  // An outline font has separate bold glyphs, so a changed bold bit reloads the family by the
  // start of its name. Single-line fonts are skipped, as stroke_pass makes them bold with the pen.
  if (t.strokeText == 1 && font.singleLine == 0 && bold != font.boldVariant) {
    const std::string_view prefix = font.name.view().substr(0, 5);
    if (prefix == "fixed") {
      StrokeFontFixed();
    } else if (prefix == "swiss") {
      StrokeFontSwiss();
    } else if (prefix == "roman") {
      StrokeFontRoman();
    }
  }
  if ((family.has_value() || style.has_value()) && t.strokeText == 1) {
    t.slant = (t.textStyle & 2) != 0 ? 0.4663f : 0.0f;
  }
  // A face name is taken for family 0 alone. The family was stored above, so one call can give 100
  // together with its face.
  if (face.has_value() && t.windowsFamily == 0) {
    t.faceName.assign(*face);
    recompute = true;
  }
  if (charset.has_value() && *charset != t.characterSet) {
    t.characterSet = *charset;
    recompute = true;
  }
  // Request 0 restores the font's natural spacing, 1 asks for fixed pitch and 2 for table widths.
  // Windows families limit the choice: fixed pitch needs family 0, and table widths are refused
  // for 1 and 5.
  if (spacing.has_value()) {
    const int before = t.spacingMode;
    const bool stroke = t.strokeText == 1;
    const bool fixed_family = t.windowsFamily == 1 || t.windowsFamily == 5;
    switch (*spacing) {
      case 0:
        t.spacingMode = stroke ? font.proportional : natural_windows_spacing(t.windowsFamily);
        break;
      case 1:
        if (stroke || t.windowsFamily == 0) t.spacingMode = 0;
        break;
      case 2:
        if (stroke || !fixed_family) t.spacingMode = 1;
        break;
      default: break;
    }
    if (!stroke && t.spacingMode != before) recompute = true;
  }
  // Must precede TextSizeUpdate, which reads the ratio to derive one dimension from the other.
  CharacterRatioUpdate();
  if (t.strokeText == 0 && t.windowsFamily == 0 && t.faceName.is_blank()) {
    services::ErrorReport(services::status::kNoFontName, "WGrTextFont");
    t.hardcopyFontKind = t.spacingMode == 0 ? 1 : 2;
  }
  if (recompute) TextSizeUpdate();
}

void WGrTextPlacement(std::optional<int> justification, std::optional<float> angle,
                      std::optional<int> stacking, std::optional<int> numberJustification) {
  TextState& t = text_state();
  if (justification.has_value() && *justification >= 0 && *justification <= 2) {
    t.justification = *justification;
  }
  // An angle that is not a finite number leaves the angle as it is.
  if (angle.has_value() && std::isfinite(*angle)) TextAngleSet(*angle);
  if (stacking.has_value()) {
    const int before = t.stacking;
    t.stacking = *stacking;
    // Under rule 0 the size doesn't depend on proportions, so a change of stacking needs no
    // update.
    if (t.proportionRule != 0 && before != t.stacking) TextSizeUpdate();
  }
  if (numberJustification.has_value() && *numberJustification >= 0 && *numberJustification <= 2) {
    t.numberJustification = *numberJustification;
  }
}

void IGrTextAttribute(std::optional<int> code, std::optional<int> value) {
  if (!code.has_value() || !value.has_value()) return;
  TextState& t = text_state();
  switch (*code) {
    case 1:
    // The code doubles as the device index: 1 for the screen, 2 for the hardcopy, as
    // TextStrokeDecision reads it.
    case 2: t.limitedTextSizes[static_cast<std::size_t>(*code)] = *value; break;
    case 3:
      if (*value >= 0 && *value <= 3 && *value != t.proportionRule) {
        t.proportionRule = *value;
        CharacterRatioUpdate();
        TextSizeUpdate();
      }
      break;
    case 4: t.keepSubstitute = *value; break;
    case 5:
      if (*value != t.ratioPercent) {
        // A negative percentage is stored as 0.
        t.ratioPercent = std::max(*value, 0);
        CharacterRatioUpdate();
        TextSizeUpdate();
      }
      break;
    default: break;
  }
}

}  // namespace graphics

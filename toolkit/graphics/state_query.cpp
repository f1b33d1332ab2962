// IGrStateQuery: one integer setting of the graphics and text state by its code.

#include "graphics/state.h"
#include "graphics/targets.h"

namespace graphics {
namespace {

// Answers one integer setting per numeric code, reading the graphics state, the text state or the
// current stroke font and changing none of them. A colour comes back in the form of the colour
// model: the rgb member under model 2, the colour number otherwise. A code without a case gives 0,
// which looks the same as a setting whose value is 0.
int colour_of(const ColourValue& c) { return state().colourModel == 2 ? c.rgb : c.colourNumber; }

}  // namespace

int IGrStateQuery(int code) {
  const GraphicsState& g = state();
  const TextState& t = text_state();
  switch (code) {
    case 1: return colour_of(g.previousColour);
    case 2: return colour_of(g.currentColour);
    case 3: return g.colourModel == 2 ? 24 : 8;
    case 4: return g.lineType;
    case 5: return g.plotMode;
    case 6: return g.fillStyle;
    case 7: return g.fillDensity;
    case 8: return g.fillDirection;
    case 9: return g.fillOutline;
    // With strokeText zero, windowsFamily 1 gives 101; a nonzero strokeText gives 1 whatever the
    // family.
    case 10: return t.strokeText != 0 ? 1 : 100 + t.windowsFamily;
    case 11: return t.textStyle;
    case 12: return t.spacingMode;
    case 13: return t.justification;
    case 14: return t.stacking;
    case 15: return t.numberJustification;
    case 16: return t.consumedCount[1];
    case 17: return t.consumedCount[2];
    case 18: return stroke_font().codeBits;
    case 19: return t.screenFontCell[1];
    case 20: return t.screenFontCell[2];
    case 21: return t.characterSet;
    case 30: return g.lineEnd;
    case 31: return g.lineJoin;
    case 32: return g.penWidthScreen;
    case 101: return t.limitedTextSizes[1];
    case 102: return t.limitedTextSizes[2];
    case 103: return t.proportionRule;
    case 104: return t.keepSubstitute;
    case 105: return t.ratioPercent;
    default: return 0;
  }
}

}  // namespace graphics

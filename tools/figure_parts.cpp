/*
 * Drawing helpers that sit on the graphics library's current state: a picture is selected first,
 * then colour, font and fill are set, and the drawing calls after that use whatever is current.
 * The colour, font and fill settings stay in force after a helper returns, so the order of calls
 * decides how a piece looks. The text helpers set justification and angle themselves but take font
 * and colour from the caller. On top of them stand the ready-made lines for the design standard
 * and the unit weight.
 */
#include "figure_parts.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "tools/short_pile_figures.h"

namespace tools::detail {
namespace {

constexpr int kFontByName = 100;
constexpr int kSymbolFamily = 104;
constexpr int kProportionQuery = 103;
constexpr int kProportionAttribute = 3;

}  // namespace

// Success is judged from state read back, not from the select calls: the dialog record must be the
// one asked for, the field must have a window, and the graphics target must then name this dialog
// and picture. Drawing after a false result would go to whatever target is current.
bool select_picture(int dialog, int picture) {
  dialogs::WDialogSelect(dialog);
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  if (current == nullptr || current->dialogId != dialog) return false;
  if (dialogs::field_window(picture) == platform::Handle::none) return false;
  graphics::IGrSelect(graphics::kTargetField, picture);
  const graphics::GraphicsState& g = graphics::state();
  return g.targetKind == graphics::kTargetField && g.targetDialog == dialog &&
         g.targetNumber == picture;
}

// The old value is read in the initialiser list, before the body overwrites it. Rules may nest: an
// inner one saves 1 and puts 1 back, and the outer one restores the original.
ProportionRule::ProportionRule() : saved_(graphics::IGrStateQuery(kProportionQuery)) {
  graphics::IGrTextAttribute(kProportionAttribute, 1);
}

ProportionRule::~ProportionRule() { graphics::IGrTextAttribute(kProportionAttribute, saved_); }

// The numbering mode is set on each call because palette() switches it to 8, and a colour value is
// read under the mode in force.
void rgb(int red, int green, int blue) {
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(red, green, blue));
}

void palette(int entry) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourN(entry);
}

void arial(int style, float width, float height) {
  graphics::WGrTextFont(kFontByName, style, width, height, "Arial");
}

void greek(float height) { graphics::WGrTextFont(kSymbolFamily, 0, 0.01972f, height); }

void text(float x, float y, std::string_view s, int justification, float angle) {
  graphics::WGrTextPlacement(justification, angle);
  graphics::TextOutput(x, y, s);
}

void text_after(float x, float y, std::string_view s) {
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::text_after(x, y, s);
}

void text_on(float y, std::string_view s) {
  graphics::WGrTextPlacement(0, 0.0f);
  graphics::TextOutput(std::nullopt, y, s);
}

void label_font(const FontHeights& f) { arial(0, 0.0136f, f.label); }
void heading_font(const FontHeights& f) { arial(1, 0.01564f, f.heading); }
void block_font(const FontHeights& f) { arial(0, 0.01564f, f.block); }

void polygon4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  const float xs[] = {x1, x2, x3, x4};
  const float ys[] = {y1, y2, y3, y4};
  graphics::IGrPolygonSimple(xs, ys, 4);
}

void outline4(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  graphics::IGrPenMove(x1, y1);
  graphics::IGrDrawTo(x2, y2);
  graphics::IGrDrawTo(x3, y3);
  graphics::IGrDrawTo(x4, y4);
  graphics::IGrDrawTo(x1, y1);
}

// Fill style 4 stays set afterwards, so a polygon4 that follows needs its own style set first if
// it is to differ.
void triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
  graphics::IGrFillStyle(4);
  graphics::IGrTriangle(x1, y1, x2, y2, x3, y3);
}

void dot(float x, float y, float r) {
  graphics::IGrFillStyle(4);
  graphics::IGrCircle(x, y, r);
}

void text_half() {
  graphics::IGrArea(0.5f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  rgb(0, 0, 0);
}

StandardTexts standard_texts(int design_standard) {
  switch (design_standard) {
    case tools_calc::kWorkingLoad: return {"Design Standard: Working Load Approach", "Factor of Safety = "};
    case tools_calc::kLimitStateAashto:
      return {"Design Standard: Limit State Design - AASHTO", "Resistance Reduction Factor = "};
    case tools_calc::kLimitStateAs2159:
      return {"Design Standard: Limit State Design - AUS 2159", "Geotechnical Strength Reduction Factor = "};
    default: return {};
  }
}

void standard_lines(const tools_calc::ShortPileInput& in) {
  const StandardTexts s = standard_texts(in.design_standard);
  // An unknown code, 4 for example, gives empty texts and draws nothing, not even the loads.
  if (s.standard.empty()) return;
  const bool working = in.design_standard == tools_calc::kWorkingLoad;
  text(0.0f, 0.73f, s.standard);
  text(0.0f, 0.70f, std::string(working ? "" : "ULS ") + "Horizontal Force, H (kN) = " + f153(in.horizontal_force));
  text(0.0f, 0.67f, std::string(working ? "" : "ULS ") + "Bending Moment, BM (kN.m) = " + f153(in.bending_moment));
  text(0.0f, 0.64f, std::string(s.factor) + f153(in.factor));
}

// The first piece is drawn in the caller's font, so the block font should already be current. The
// symbol font serves the one letter, and block_font must come back before the value or that would
// be set in symbols too.
void unit_weight_line(const FontHeights& f, double gamma, bool printer) {
  text(0.0f, 0.79f, "Effective Unit Weight, ");
  greek(f.greek);
  text_after(printer ? 0.26f : 0.23f, 0.795f, "g");
  block_font(f);
  text_after(printer ? 0.28f : 0.25f, 0.79f, "(kN/m^3) = " + f153(gamma));
}

void no_length_text(float y) { text(0.0f, y, "No rock socket length satisfies the equilibrium for these inputs."); }

std::string f153(double value) { return number_text(value, "(F15.3)"); }
std::string f122(double value) { return number_text(value, "(F12.2)"); }

}  // namespace tools::detail

// Graphics text through the recording drivers: the stroke fonts at run time, the settings,
// TextOutput with stroke and Windows fonts and the stand-in stroke font, numbers and boxes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;

class Text : public graphics_test::UnitSquare {
 protected:
  void SetUp() override {
    UnitSquare::SetUp();
    // The screen's description, as its driver's operation 1 writes it.
    ts().deviceTextMaxSize[1] = 1.7e38f;
    ts().deviceTextFamilies[1] = 8;
    params().capability[1][1] = 360;
    params().capability[5][1] = 1;
    params().capabilityText[1].assign("11111111111111111110111011111");
    rec().clear();
  }
  static graphics::TextState& ts() { return graphics::text_state(); }
  // Cell width and height in device pixels.
  static float cw() { return ts().characterWidth * gs().rotatedViewWidth; }
  static float ch() { return ts().characterHeight * gs().rotatedViewHeight; }
  // Device point of a user point.
  static std::pair<float, float> device(float x, float y) {
    float xd = 0.0f, yd = 0.0f;
    graphics::GrUserToDevice(x, y, xd, yd);
    return {xd, yd};
  }
};

// ---- stroke fonts -------------------------------------------------------------------------

TEST_F(Text, TheResetInstallsTheStandardFontTheWidthsAndTheSize) {
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "standard.chr");
  EXPECT_FLOAT_EQ(ts().characterWidth, 0.01333333f);
  EXPECT_FLOAT_EQ(ts().characterHeight, 0.03333333f);
  EXPECT_FLOAT_EQ(graphics::character_width_table().lowWidths[0], 0.7f);
  EXPECT_EQ(ts().justification, 1);
  EXPECT_EQ(ts().numberJustification, 2);
  graphics::TextSizeDefault(0.0f, -2.0f);
  EXPECT_FLOAT_EQ(ts().givenWidth, 0.01333333f);
  EXPECT_FLOAT_EQ(ts().givenHeight, 0.03333333f);
  graphics::TextSizeDefault(0.02f, 0.05f);
  EXPECT_FLOAT_EQ(ts().characterWidth, 0.02f);
  EXPECT_FLOAT_EQ(ts().characterHeight, 0.05f);
}

TEST_F(Text, StandardAIsTwoStrokesScaledToTheCell) {
  graphics::WGrTextFont(1);
  graphics::WGrTextPlacement(0);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "A");
  // (0,2)-(3,11)-(6,2) as a polyline, (1,5)-(5,5) as one line.
  ASSERT_EQ(rec().count(Device::screen, 32), 1);
  ASSERT_EQ(rec().count(Device::screen, 2), 1);
  const auto& poly = rec().last(Device::screen, 32);
  ASSERT_EQ(poly.xs.size(), 3u);
  const auto [rx, ry] = device(0.5f, 0.5f);
  const float sx = cw() / 7.68f, sy = ch() / 11.88f;
  // The glyph box (6 wide) centred in the cell; grid y 0 half a cell below the reference.
  const float ox = rx + cw() / 2.0f - 6.0f * sx / 2.0f;
  const float oy = ry - ch() / 2.0f;
  EXPECT_NEAR(poly.xs[0], ox, 1e-3);
  EXPECT_NEAR(poly.ys[0], oy + 2.0f * sy, 1e-3);
  EXPECT_NEAR(poly.xs[1], ox + 3.0f * sx, 1e-3);
  EXPECT_NEAR(poly.ys[1], oy + 11.0f * sy, 1e-3);
  const auto& bar = rec().last(Device::screen, 2);
  EXPECT_NEAR(bar.p.x[1], ox + sx, 1e-3);
  EXPECT_NEAR(bar.p.x[2], ox + 5.0f * sx, 1e-3);
  EXPECT_NEAR(bar.p.y[1], oy + 5.0f * sy, 1e-3);
}

TEST_F(Text, CodesWithoutAGlyphDrawNothingAndAdvanceOneCell) {
  graphics::WGrTextFont(1);
  graphics::WGrTextPlacement(0);
  const struct {
    void (*install)();
    bool euro;
  } fonts[] = {{graphics::StrokeFontStandard, true}, {graphics::StrokeFontSwissPlain, true},
               {graphics::StrokeFontRomanBold, true}, {graphics::StrokeFontInit, false},
               {graphics::StrokeFontSymbols, false}};
  for (const auto& f : fonts) {
    f.install();
    for (const int code : {127, 129, 140, 160, 128}) {
      rec().clear();
      const char c = static_cast<char>(code);
      graphics::TextOutput(0.2f, 0.5f, std::string_view(&c, 1));
      const bool drew = rec().count(Device::screen, 2) + rec().count(Device::screen, 32) +
                            rec().count(Device::screen, 15) > 0;
      EXPECT_EQ(drew, code == 128 && f.euro) << graphics::stroke_font().name.trimmed() << " " << code;
      const auto [x, y] = device(gs().currentX, gs().currentY);
      EXPECT_NEAR(x - device(0.2f, 0.5f).first, cw(), 1e-2) << code;
    }
  }
}

TEST_F(Text, TheSymbolFontsExclamationMarkIsTwoSolidShapesCentredInItsCell) {
  graphics::StrokeFontInit();
  graphics::WGrTextFont(1);
  graphics::WGrTextPlacement(0);
  graphics::IGrFillStyle(1);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "!");
  const auto shapes = rec().all(Device::screen, 15);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->fillStyle, 4);
  EXPECT_EQ(gs().fillStyle, 1);
  // The glyph's x range 26-31 of a 55-unit box centred half a cell right of the start.
  const auto [rx, ry] = device(0.5f, 0.5f);
  float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const auto* s : shapes) {
    for (std::size_t i = 0; i < s->xs.size(); ++i) {
      lo = std::min(lo, s->xs[i]);
      hi = std::max(hi, s->xs[i]);
      bottom = std::min(bottom, s->ys[i]);
      top = std::max(top, s->ys[i]);
    }
  }
  const float sx = cw() / 30.25f, sy = ch() / 55.0f;
  const float ox = rx + cw() / 2.0f - 27.5f * sx;
  EXPECT_NEAR(lo, ox + 26.0f * sx, 1e-2);
  EXPECT_NEAR(hi, ox + 31.0f * sx, 1e-2);
  EXPECT_NEAR(bottom, ry - ch() / 2.0f + 13.0f * sy, 1e-2);
  EXPECT_NEAR(top, ry - ch() / 2.0f + 44.0f * sy, 1e-2);
  // Bold changes nothing for this font; its ratio is 1.8.
  graphics::WGrTextFont(std::nullopt, 1);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "symbol.chr");
  graphics::IGrTextAttribute(3, 1);
  EXPECT_FLOAT_EQ(ts().characterRatio, 1.8f);
}

TEST_F(Text, BoldSelectsTheFamilysBoldFontOnceAndDoublesTheLineFontsPen) {
  graphics::WGrTextFont(1);
  graphics::StrokeFontSwiss();
  graphics::WGrTextFont(std::nullopt, 1);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "swissbld.chr");
  EXPECT_EQ(graphics::stroke_font().boldVariant, 1);
  // Selecting bold again installs nothing (a second install would overwrite the mark).
  graphics::stroke_font().glyphs[0] = '#';
  graphics::WGrTextFont(std::nullopt, 1);
  EXPECT_EQ(graphics::stroke_font().glyphs[0], '#');

  graphics::StrokeFontFixedPlain();
  graphics::WGrTextFont(std::nullopt, 1);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "fixedbld.chr");

  graphics::StrokeFontStandard();
  graphics::WGrTextFont(std::nullopt, 1);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "standard.chr");
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "I");
  const auto widths = rec().all(Device::screen, 30);
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths[0]->penWidthScreen, 2);
  EXPECT_EQ(widths[1]->penWidthScreen, 1);
  EXPECT_EQ(gs().penWidthScreen, 1);
}

TEST_F(Text, RatioWidthsAndTheirErrors) {
  auto& t = ts();
  t.proportionRule = 0;
  t.characterRatio = 1.23f;
  graphics::CharacterRatioUpdate();
  EXPECT_FLOAT_EQ(t.characterRatio, 1.23f);
  t.proportionRule = 1;
  t.ratioPercent = 150;
  graphics::CharacterRatioUpdate();
  EXPECT_FLOAT_EQ(t.characterRatio, 1.5f);
  t.ratioPercent = 0;
  t.strokeText = 0;
  t.windowsFamily = 5;
  graphics::CharacterRatioUpdate();
  EXPECT_FLOAT_EQ(t.characterRatio, 1.6f);
  t.strokeText = 1;
  graphics::StrokeFontFixedBold();
  graphics::CharacterRatioUpdate();
  EXPECT_FLOAT_EQ(t.characterRatio, 1.95f);
  graphics::StrokeFontFixedPlain();
  graphics::CharacterRatioUpdate();
  EXPECT_FLOAT_EQ(t.characterRatio, 1.6f);

  auto& widths = graphics::character_width_table();
  widths.highWidths[39] = 9.0f;
  widths.highWidths[40] = 9.0f;
  graphics::CharacterWidthsReset(200, widths);
  EXPECT_FLOAT_EQ(widths.highWidths[39], graphics::character_width_default(200));
  EXPECT_FLOAT_EQ(widths.highWidths[39], 1.02f);
  EXPECT_FLOAT_EQ(widths.highWidths[40], 9.0f);
  graphics::routine_name_set("WGrTextWidth");
  graphics::CharacterWidthsReset(127, widths);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 66);
  EXPECT_FLOAT_EQ(widths.highWidths[40], 9.0f);
}

// In stroke mode the ratio follows the installed font: its line flag first, then the first ten
// characters of its name (blank-padded), else 1.95.
TEST_F(Text, TheStrokeRatioFollowsTheLineFlagAndTheFontsName) {
  struct Case {
    const char* name;
    int single_line;
    float ratio;
  };
  const Case cases[] = {
      {"fixed.chr", 0, 1.6f},     {"symbol.chr", 0, 1.8f},   {"dingo.chr", 0, 1.8f},
      {"dingo.chr2", 0, 1.95f},   {"symbols.chr", 0, 1.95f}, {"fixedbld.chr", 0, 1.95f},
      {"standard.chr", 0, 1.95f}, {"fixed.chr", 1, 1.8f},    {"roman.chr", 1, 1.8f},
  };
  auto& t = ts();
  t.proportionRule = 1;
  t.ratioPercent = 0;
  t.strokeText = 1;
  graphics::StrokeFont& f = graphics::stroke_font();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.single_line == 1 ? " (single line)" : ""));
    f.name.assign(c.name);
    f.singleLine = c.single_line;
    t.characterRatio = 0.0f;
    graphics::CharacterRatioUpdate();
    EXPECT_FLOAT_EQ(t.characterRatio, c.ratio);
  }
  graphics::StrokeFontStandard();
}

TEST_F(Text, TheMarkerFontSwitchSavesOnlyWhatItReplaces) {
  graphics::WGrTextFont(1);
  graphics::SymbolFontSwitch(1);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "symbols.chr");
  graphics::SymbolFontSwitch(0);
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "standard.chr");
  EXPECT_FALSE(graphics::stroke_glyph(graphics::stroke_font(), 128).empty());

  graphics::StrokeFontSymbols();
  graphics::StrokeFontSaveRestore(-1);  // what a save would overwrite
  graphics::stroke_font_save().font.name.assign("kept");
  graphics::WGrTextFont(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2);
  EXPECT_EQ(ts().spacingMode, 1);
  graphics::SymbolFontSwitch(1);
  EXPECT_EQ(ts().spacingMode, 0);
  graphics::SymbolFontSwitch(0);
  EXPECT_EQ(ts().spacingMode, 1);
  EXPECT_EQ(graphics::stroke_font_save().font.name.trimmed(), "kept");

  // With a Windows font before, text is Windows text again afterwards.
  graphics::WGrTextFont(2);
  graphics::SymbolFontSwitch(1);
  EXPECT_EQ(ts().strokeText, 1);
  graphics::SymbolFontSwitch(0);
  EXPECT_EQ(ts().strokeText, 0);
  EXPECT_EQ(graphics::MarkerKindLimit(2), 52);
  EXPECT_EQ(graphics::MarkerKindLimit(5), 0);
}

// ---- settings -----------------------------------------------------------------------------

TEST_F(Text, SettingsFrontEnds) {
  auto& t = ts();
  // Rule 3 in a square area with ratio 1.8: the width follows the height.
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  graphics::WGrTextFont(std::nullopt, std::nullopt, 0.02f, 0.03f);
  t.ratioPercent = 180;
  graphics::IGrTextAttribute(3, 3);
  const float square = gs().rotatedViewHeight / gs().rotatedViewWidth;
  EXPECT_NEAR(t.characterWidth, 0.03f / 1.8f * square, 1e-5);
  EXPECT_FLOAT_EQ(t.characterHeight, 0.03f);
  rec().clear();
  graphics::IGrTextAttribute(3, 3);  // the same rule: nothing recomputed
  EXPECT_EQ(rec().count(Device::screen, 21), 0);
  graphics::IGrTextAttribute(5, -10);
  EXPECT_EQ(t.ratioPercent, 0);
  EXPECT_EQ(rec().count(Device::screen, 21), 1);

  graphics::WGrTextFont(100);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1058);
  EXPECT_EQ(errors()[0].routine, "WGrTextFont");
  graphics::WGrTextFont(102);
  EXPECT_EQ(errors().size(), 1u);

  graphics::WGrTextFont(2, 2);
  EXPECT_FLOAT_EQ(t.slant, 0.0f);
  graphics::WGrTextFont(1, 2);
  EXPECT_FLOAT_EQ(t.slant, 0.4663f);

  graphics::WGrTextPlacement(3, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(t.justification, 1);
  graphics::WGrTextPlacement(2, 100.0f);
  graphics::WGrTextPlacement(std::nullopt, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(t.textAngle, 100.0f);
  graphics::WGrTextPlacement(std::nullopt, 1e9f);
  EXPECT_TRUE(t.textAngle >= 0.0f && t.textAngle < 360.0f);
  // Sizes that are not positive finite numbers are not stored.
  for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    graphics::WGrTextFont(std::nullopt, std::nullopt, bad, bad);
    EXPECT_FLOAT_EQ(t.givenWidth, 0.02f);
  }
}

// ---- TextOutput ---------------------------------------------------------------------------

TEST_F(Text, TheCurrentPointAfterText) {
  graphics::WGrTextFont(1);
  const auto [rx, ry] = device(0.5f, 0.5f);
  const struct {
    int justification;
    const char* text;
    float cells;
  } cases[] = {{0, "ABCDE", 5.0f}, {2, "ABCDE", 1.0f}, {1, "", 0.5f}, {2, "", 1.0f}};
  for (const auto& c : cases) {
    graphics::WGrTextPlacement(c.justification);
    graphics::TextOutput(0.5f, 0.5f, c.text);
    const auto [x, y] = device(gs().currentX, gs().currentY);
    EXPECT_NEAR(x - rx, c.cells * cw(), 1e-2) << c.justification << c.text;
    EXPECT_NEAR(y, ry, 1e-2);
  }
  // Stacked: one cell below the last character.
  graphics::WGrTextPlacement(0, std::nullopt, 1);
  graphics::TextOutput(0.5f, 0.5f, "ABC");
  const auto [x, y] = device(gs().currentX, gs().currentY);
  EXPECT_NEAR(x, rx, 1e-2);
  EXPECT_NEAR(ry - y, 3.5f * ch(), 1e-2);
}

TEST_F(Text, ItalicStrokeTextLeans) {
  graphics::WGrTextFont(1);
  graphics::WGrTextPlacement(0);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "I");
  const auto upright = rec().last(Device::screen, 2).p;
  graphics::WGrTextFont(std::nullopt, 2);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "I");
  const auto leaning = rec().last(Device::screen, 2).p;
  // "I" is one vertical stroke: its top moves by 0.4663 x cw / ch per unit of height.
  const float rise = upright.y[2] - upright.y[1];
  EXPECT_NEAR((leaning.x[2] - leaning.x[1]) - (upright.x[2] - upright.x[1]),
              0.4663f * cw() / ch() * rise, 1e-2);
}

TEST_F(Text, WindowsTextIsCutByWholeCharactersAtTheClipWindow) {
  graphics::WGrTextFont(105);  // fixed pitch: one cell a character
  graphics::WGrTextPlacement(0);
  rec().clear();
  const float cell = cw() / gs().rotatedViewWidth;  // in user units (0..1 over the area)
  graphics::TextOutput(-1.5f * cell, 0.5f, "ABCDEFGH");
  ASSERT_EQ(rec().count(Device::screen, 22), 1);
  const auto& r = rec().last(Device::screen, 22);
  EXPECT_EQ(std::string(r.p.text.view().substr(0, static_cast<std::size_t>(r.p.ix[1]))), "CDEFGH");
  rec().clear();
  graphics::TextOutput(2.0f, 0.5f, "ABC");
  EXPECT_EQ(rec().count(Device::screen, 22), 0);
}

// Stacked proportional text on the hardcopy device: each character stands in the middle of
// its cell, by half its spare width, or centred on half a cell where the device spaces
// proportional text itself; the steps down the column follow the device's aspect.
TEST_F(Text, StackedProportionalTextOnTheHardcopyDevice) {
  struct Placed {
    std::vector<float> x, y, end_x;
  };
  const auto run = [&](int spaces_itself, float aspect) -> Placed {
    graphics::WGrTextFont(102, 0, 0.02f, 0.04f);
    graphics::WGrTextPlacement(0, 0.0f, 1);
    EXPECT_EQ(ts().spacingMode, 2);
    gs().hardcopyOutput = 1;
    params().capability[1][2] = 360;
    params().capability[5][2] = spaces_itself;
    params().hardcopyAspect = aspect;
    ts().deviceTextFamilies[2] = 8;
    ts().deviceTextMaxSize[2] = 1.7e38f;
    params().capabilityText[2].assign("11111111111111111111111111111");
    rec().clear();
    graphics::TextOutput(0.5f, 0.5f, "iWi");
    Placed out;
    for (const auto* r : rec().all(Device::hardcopy, 22)) {
      out.x.push_back(r->p.x[1]);
      out.y.push_back(r->p.y[1]);
      out.end_x.push_back(r->p.x[4]);
    }
    return out;
  };
  const Placed spare = run(0, 1.0f);
  ASSERT_EQ(spare.x.size(), 3u);
  // The narrow i stands further in than the wide W; both i alike.
  EXPECT_GT(spare.x[0], spare.x[1] + 0.5f);
  EXPECT_FLOAT_EQ(spare.x[0], spare.x[2]);
  const Placed centred = run(1, 1.0f);
  ASSERT_EQ(centred.x.size(), 3u);
  EXPECT_FLOAT_EQ(centred.x[0], centred.x[1]);
  EXPECT_FLOAT_EQ(centred.x[0], centred.end_x[0]);  // one point: the device centres on it
  EXPECT_GT(centred.x[1], spare.x[1]);
  EXPECT_EQ(ts().justification, 0) << "the caller's justification comes back";
  const Placed squeezed = run(1, 0.5f);
  ASSERT_EQ(squeezed.y.size(), 3u);
  const float step = centred.y[0] - centred.y[1];
  EXPECT_GT(step, 1.0f);
  EXPECT_NEAR(squeezed.y[0] - squeezed.y[1], 0.5f * step, 1e-3f);
  EXPECT_NEAR(squeezed.y[1] - squeezed.y[2], 0.5f * step, 1e-3f);
  gs().hardcopyOutput = 0;
}

// A hardcopy device that cannot draw the text gets the stroke font of the family, at the
// same place and size; the screen keeps its Windows font.
TEST_F(Text, AHardcopyDeviceThatCannotDrawTheTextGetsTheFamilysStrokeFont) {
  const struct {
    int angle_capability;
    int families;
    float limit;  // text-size limit: below 1.7e38 the device is asked at any angle
    float angle;
    bool stroke;
  } cases[] = {{0, 8, 1.7e38f, 0.0f, true},   {1, 8, 1.7e38f, 0.0f, false},
               {1, 8, 1.7e38f, 30.0f, true},  {4, 8, 1.7e38f, 90.0f, false},
               {4, 8, 1.7e38f, 30.0f, true},  {360, 0, 1e30f, 0.0f, true},
               {360, 0, 1.7e38f, 0.0f, false}, {360, 8, 1.7e38f, 30.0f, false}};
  for (const auto& c : cases) {
    graphics::WGrTextFont(103);
    graphics::WGrTextPlacement(0, c.angle);
    gs().hardcopyOutput = 1;
    params().capability[1][2] = c.angle_capability;
    ts().deviceTextFamilies[2] = c.families;
    ts().deviceTextMaxSize[2] = c.limit;
    params().capabilityText[2].assign("11111111111111111111111111111");
    rec().clear();
    graphics::TextOutput(0.5f, 0.5f, "AB");
    const bool stroked = rec().count(Device::hardcopy, 15) > 0;
    EXPECT_EQ(stroked, c.stroke) << c.angle_capability << " " << c.families << " " << c.angle;
    EXPECT_EQ(rec().count(Device::hardcopy, 22) > 0, !c.stroke);
    EXPECT_EQ(rec().count(Device::screen, 22), 1);
    EXPECT_EQ(rec().count(Device::screen, 15), 0);
    // The stand-in font is put back; the text is Windows text again.
    EXPECT_EQ(graphics::stroke_font().name.trimmed(), "standard.chr");
    EXPECT_EQ(ts().strokeText, 0);
  }
  // Keep-substitute: the swiss font of family 3's neighbour stays after the call.
  graphics::WGrTextFont(102);
  params().capability[1][2] = 0;
  graphics::IGrTextAttribute(4, 1);
  graphics::TextOutput(0.5f, 0.5f, "AB");
  EXPECT_EQ(graphics::stroke_font().name.trimmed(), "swiss.chr");
  EXPECT_EQ(ts().strokeText, 1);
}

// Windows text reaches the drivers with two ends: by the device cell (x4, y4; here the
// screen's font is the nominal cell, so right-justified text ends at its reference point) and
// by the nominal cell, which proportional text pulls in by 0.14 of its last character's width
// (x3, y3); the underline of right-justified and centred text ends on the nominal end.
TEST_F(Text, TheDriversGetTheEndByTheNominalCellPulledInAndByTheDeviceCell) {
  // No text scale measured by an earlier screen font: the device cell is the nominal cell.
  ts().textScaleX = 0.0f;
  ts().textScaleY = 0.0f;
  gs().hardcopyOutput = 1;
  params().capability[1][2] = 360;
  params().capability[5][2] = 1;
  ts().deviceTextFamilies[2] = 8;
  ts().deviceTextMaxSize[2] = 1.7e38f;
  params().capabilityText[2].assign("11111111111111111111111111111");
  const auto [rx, ry] = device(0.5f, 0.5f);
  for (const int spacing_family : {102, 105}) {  // proportional, then fixed pitch
    for (const int justification : {2, 1}) {
      graphics::WGrTextFont(spacing_family, 4);
      graphics::WGrTextPlacement(justification, 0.0f);
      const bool proportional = ts().spacingMode != 0;
      rec().clear();
      graphics::TextOutput(0.5f, 0.5f, "WW");  // two equal characters: the last is half the text
      for (const Device d : {Device::screen, Device::hardcopy}) {
        ASSERT_EQ(rec().count(d, 22), 1) << spacing_family;
        const auto& r = rec().last(d, 22);
        const float length = r.p.x[4] - r.p.x[1];
        EXPECT_GT(length, 1.0f);
        if (justification == 2) {
          EXPECT_NEAR(r.p.x[4], rx, 0.02f) << spacing_family;
        }
        const float pull = proportional ? 0.14f * length / 2.0f : 0.0f;
        EXPECT_NEAR(r.p.x[3], r.p.x[4] - pull, 0.02f) << spacing_family << " " << justification;
        EXPECT_NEAR(r.p.y[3], ry, 0.02f);
        EXPECT_NEAR(r.p.y[4], ry, 0.02f);
      }
      const auto& text = rec().last(Device::screen, 22);
      const auto& under = rec().last(Device::screen, 2);
      if (justification == 2) {
        EXPECT_NEAR(under.p.x[2], text.p.x[3], 0.02f) << spacing_family;
      } else {
        EXPECT_NEAR(0.5f * (under.p.x[1] + under.p.x[2]), 0.5f * (text.p.x[1] + text.p.x[3]), 0.02f) << spacing_family;
      }
    }
  }
  gs().hardcopyOutput = 0;
}

// With the keep-substitute flag on, a text the screen draws in the stand-in stroke font still
// reaches the hardcopy device in its Windows font.
TEST_F(Text, AKeptSubstituteOnTheScreenLeavesTheHardcopyItsText) {
  gs().hardcopyOutput = 1;
  params().capability[1][2] = 360;
  ts().deviceTextFamilies[2] = 8;
  ts().deviceTextMaxSize[2] = 1.7e38f;
  params().capabilityText[2].assign("11111111111111111111111111111");
  params().capability[5][2] = 1;
  params().capability[1][1] = 0;  // the screen draws no Windows text
  graphics::WGrTextFont(102);
  graphics::IGrTextAttribute(4, 1);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "AB");
  EXPECT_EQ(rec().count(Device::screen, 22), 0);
  EXPECT_GT(rec().count(Device::screen, 15) + rec().count(Device::screen, 2) + rec().count(Device::screen, 32), 0);
  ASSERT_EQ(rec().count(Device::hardcopy, 22), 1);
  const auto& r = rec().last(Device::hardcopy, 22);
  EXPECT_EQ(std::string(r.p.text.view().substr(0, static_cast<std::size_t>(r.p.ix[1]))), "AB");
  graphics::IGrTextAttribute(4, 0);
  gs().hardcopyOutput = 0;
}

TEST_F(Text, UnderlineAndOpaqueBackground) {
  graphics::WGrTextFont(1, 4 + 8);
  graphics::WGrTextPlacement(0);
  graphics::IGrColourClear(5);
  rec().clear();
  graphics::TextOutput(0.5f, 0.5f, "AAA");
  const auto [rx, ry] = device(0.5f, 0.5f);
  // The box: a filled five-point polygon one cell high in the clear colour, first.
  const auto fills = rec().all(Device::screen, 15);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0]->currentColour.colourNumber, 5);
  EXPECT_NEAR(fills[0]->ys[0], ry - ch() / 2.0f, 1e-2);
  EXPECT_NEAR(fills[0]->xs[1] - fills[0]->xs[0], 3.0f * cw(), 1e-2);
  EXPECT_EQ(gs().currentColour.colourNumber, 223);
  // The underline: 0.45 cells below, three cells long.
  const auto& under = rec().last(Device::screen, 2);
  EXPECT_NEAR(under.p.y[1], ry - 0.45f * ch(), 1e-2);
  EXPECT_NEAR(under.p.x[2] - under.p.x[1], 3.0f * cw(), 1e-2);
  EXPECT_NEAR(under.p.x[1], rx, 1e-2);
}

// ---- numbers and boxes --------------------------------------------------------------------

TEST_F(Text, NumbersAreFormattedAndAlignedInTheirField) {
  graphics::WGrTextFont(105);
  graphics::WGrTextPlacement(0);
  const auto drawn = [&] {
    const auto& r = rec().last(Device::screen, 22);
    return std::string(r.p.text.view().substr(0, static_cast<std::size_t>(r.p.ix[1])));
  };
  const auto [rx, ry] = device(0.1f, 0.5f);
  rec().clear();
  graphics::IGrTextReal(0.1f, 0.5f, 1.5f);
  // G15.5E2 keeps the field's leading blanks (number justification 2), so the digits start
  // further right than with number justification 0.
  const std::string right = drawn();
  ASSERT_GT(right.size(), 6u);
  EXPECT_EQ(right.substr(right.size() - 6), "1.5000");
  EXPECT_EQ(right.front(), ' ');
  graphics::WGrTextPlacement(std::nullopt, std::nullopt, std::nullopt, 0);
  rec().clear();
  graphics::IGrTextReal(0.1f, 0.5f, 1.5f);
  EXPECT_EQ(drawn().substr(0, 6), "1.5000");
  EXPECT_EQ(drawn().size(), right.size());
  EXPECT_NEAR(rec().last(Device::screen, 22).p.x[1], rx, 1e-2);
  const auto trimmed = [](std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  };
  const struct {
    int value;
    std::optional<int> width;
    std::string text;
    std::size_t field;
  } integers[] = {{7, 0, "7", 11}, {7, -5, "7", 11}, {-42, std::nullopt, "-42", 11},
                  {42, 8, "42", 8}};
  for (const auto& c : integers) {
    rec().clear();
    graphics::IGrTextInteger(0.3f, 0.5f, c.value, c.width);
    EXPECT_EQ(trimmed(drawn()), c.text);
    EXPECT_EQ(drawn().size(), c.field);
  }
  // A number too wide for its field is drawn as the conversion's asterisks.
  rec().clear();
  graphics::IGrTextInteger(0.3f, 0.5f, 12345, 3);
  EXPECT_EQ(drawn().find_first_not_of('*'), std::string::npos);
  EXPECT_FALSE(drawn().empty());
  // Widths from 100 on make a field of 100 characters: the current point moves 100 cells.
  graphics::IGrTextInteger(0.0f, 0.5f, 5, 150);
  EXPECT_NEAR(device(gs().currentX, 0.0f).first - device(0.0f, 0.0f).first, 100.0f * cw(), 0.1);
  (void)ry;
}

TEST_F(Text, BoxedTextBreaksLinesAndReportsWhereItStopped) {
  graphics::WGrTextFont(105);
  graphics::WGrTextPlacement(0);
  const auto lines_of = [&](std::string_view text, int options = 0) {
    rec().clear();
    graphics::IGrTextInBox(0.0f, 0.0f, 1.0f, 1.0f, text, std::nullopt, options);
    std::vector<std::string> out;
    std::vector<float> ys;
    for (const auto* r : rec().all(Device::screen, 22)) {
      out.emplace_back(r->p.text.view().substr(0, static_cast<std::size_t>(r->p.ix[1])));
      ys.push_back(r->p.y[1]);
    }
    return std::make_pair(out, ys);
  };
  // A letter, two line feeds and a letter: three lines, the middle one empty.
  auto [three, y3] = lines_of("a\n\nb");
  ASSERT_EQ(three.size(), 2u);
  EXPECT_NEAR(y3[0] - y3[1], 2.0f * ch(), 1e-2);
  auto [two, y2] = lines_of("a\r\nb");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(y2[0] - y2[1], ch(), 1e-2);
  EXPECT_EQ(ts().consumedCount[1], 5);

  // Word wrap: a line of 75 cells holds the first words; blanks that begin a wrapped line go.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  auto [wrapped, yw] = lines_of("  " + words);
  ASSERT_GE(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0].substr(0, 6), "  word");
  EXPECT_EQ(wrapped[1].substr(0, 4), "word");
  EXPECT_LE(wrapped[0].size(), 75u);

  // A box too small for a line draws nothing and stops at the first character.
  rec().clear();
  graphics::IGrTextInBox(0.0f, 0.5f, 1.0f, 0.5001f, "  xy", std::nullopt, 0);
  EXPECT_EQ(rec().count(Device::screen, 22), 0);
  EXPECT_EQ(ts().consumedCount[1], 3);

  // At 100 degrees the text goes at 90 and the angle is 100 again afterwards.
  graphics::WGrTextPlacement(std::nullopt, 100.0f);
  lines_of("abc");
  EXPECT_FLOAT_EQ(ts().textAngle, 100.0f);

  // Bad boxes and spacings end.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
    graphics::IGrTextInBox(bad, 0.0f, 1.0f, bad, words, bad, 2 | 4);
    graphics::IGrTextInBox(1.0f, 1.0f, 0.0f, 0.0f, words, 0.0f, 1 | 2 | 4 | 8);
  }
}

TEST_F(Text, ShrinkingFitsAndNeverGrows) {
  graphics::WGrTextFont(105);
  graphics::WGrTextPlacement(0);
  const float width = ts().characterWidth;
  graphics::IGrTextInBox(0.0f, 0.0f, 1.0f, 1.0f, "fits", std::nullopt, 4);
  EXPECT_FLOAT_EQ(ts().characterWidth, width);
  // Twice too long for the box: drawn at a size within 1 % below the largest that fits, and
  // the size is back afterwards.
  const std::string text(150, 'x');
  float drawn = 0.0f;
  rec().on_op = [&](const graphics_test::Recorded& r) {
    if (r.op == 22) drawn = graphics::text_state().characterWidth;
  };
  // A box one line high: the largest size that fits gives two lines of 125 (0.6 of the size).
  graphics::IGrTextInBox(0.0f, 0.48f, 1.0f, 0.52f, text, std::nullopt, 4 | 8);
  rec().on_op = nullptr;
  EXPECT_LE(drawn, 0.6f * width * 1.001f);
  EXPECT_GE(drawn, 0.6f * width * 0.99f);
  EXPECT_FLOAT_EQ(ts().characterWidth, width);
}

}  // namespace

namespace {

using graphics_test::Device;

class TextBadInput : public graphics_test::UnitSquare {};

TEST_F(TextBadInput, AnyBytesSizesAndAnglesDrawWithinBounds) {
  auto& t = graphics::text_state();
  // The ratio has a value before any rule asks for it.
  EXPECT_FLOAT_EQ(graphics::TextState{}.characterRatio, 1.8f);
  t.deviceTextMaxSize[1] = 1.7e38f;
  t.deviceTextFamilies[1] = 8;
  params().capability[1][1] = 360;
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i % 256);
  const float sizes[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f, 1e-30f};
  const float angles[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), 1e9f, -725.0f};
  for (const int family : {1, 102, 104, 105}) {
    for (const float size : sizes) {
      for (const float angle : angles) {
        graphics::WGrTextFont(family, 1 + 2 + 4 + 8, size, size);
        graphics::WGrTextPlacement(family % 3, angle, family == 104 ? 1 : 0);
        rec().clear();
        graphics::TextOutput(0.5f, 0.5f, bytes);
        graphics::TextOutput(std::nullopt, std::nullopt, "");
        for (const auto* r : rec().all(Device::screen, 22)) EXPECT_LE(r->p.ix[1], 1024);
        EXPECT_GE(t.textAngle, 0.0f);
        EXPECT_LT(t.textAngle, 360.0f);
      }
    }
  }
  graphics::IGrTextReal(std::nullopt, std::nullopt, std::numeric_limits<float>::quiet_NaN(),
                        "(F200.100)");
  graphics::IGrTextInteger(0.1f, 0.1f, std::numeric_limits<int>::min(), 1 << 30);
}

}  // namespace

namespace {

using graphics_test::Device;

class TextInstall : public graphics_test::UnitSquare {};

// An installed font is never read outside its glyph string, whatever its tables say.
TEST_F(TextInstall, BadStartTablesAndOversizedGlyphStringsAreSafe) {
  std::string glyphs(20000, 'A');
  glyphs[5] = 'u';
  std::array<int, 96> low{};
  std::array<int, 96> high{};
  for (int i = 0; i < 96; ++i) {
    low[static_cast<std::size_t>(i)] = i % 3 == 0 ? -100 : 19990 + i * 7;
    high[static_cast<std::size_t>(i)] = i % 2 == 0 ? 2147483647 : 1;
  }
  graphics::StrokeFontInstall(7.68f, 11.88f, 6.0f, 11.0f, 8, 3, 0, std::string(400, 'n'),
                              glyphs, low, high);
  EXPECT_EQ(graphics::stroke_font().name.view().size(), 260u);
  graphics::WGrTextFont(1);
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  rec().clear();
  graphics::TextOutput(0.1f, 0.5f, all);
  for (const auto* r : rec().all(Device::screen, 32)) EXPECT_LE(r->p.count, graphics::kStrokePointBuffer);
  // Back to a built-in font, the text draws as before.
  graphics::StrokeFontStandard();
  rec().clear();
  graphics::TextOutput(0.1f, 0.5f, "A");
  EXPECT_EQ(rec().count(Device::screen, 32), 1);
}

}  // namespace

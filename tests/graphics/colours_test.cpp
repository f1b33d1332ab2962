// Colour numbering, the drawing colour, the clear colour, palette entries, pens and fill
// styles, through the recording drivers.

#include <gtest/gtest.h>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics_fixture.h"

namespace {

using graphics_test::Device;
using Colours = graphics_test::Graphics;
using Pens = graphics_test::Graphics;

TEST_F(Colours, RgbValueBuildsRedGreenBlue) {
  EXPECT_EQ(graphics::RgbValue(255, 255, 255), 16777215);
  EXPECT_EQ(graphics::RgbValue(0, 0, 255), 16711680);
  EXPECT_EQ(graphics::RgbValue(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

TEST_F(Colours, PaletteNumbersZeroTo255) {
  gs().hardcopyOutput = 1;
  graphics::IGrColourNumbering(8);
  gs().DefaultPalette[5] = graphics::RgbValue(10, 20, 30);
  graphics::IGrColourN(5);
  EXPECT_EQ(gs().currentColour.colourNumber, 5);
  EXPECT_EQ(gs().currentColour.rgb, graphics::RgbValue(10, 20, 30));
  EXPECT_EQ(gs().currentColour.third, graphics::RgbValue(10, 20, 30));
  EXPECT_EQ(gs().previousColour.colourNumber, 223);
  EXPECT_EQ(rec().ops(Device::screen), std::vector<int>{3});
  EXPECT_EQ(rec().ops(Device::hardcopy), std::vector<int>{3});

  rec().clear();
  for (const int refused : {256, -1}) {
    graphics::IGrColourN(refused);
    EXPECT_EQ(gs().currentColour.colourNumber, 5);
  }
  EXPECT_TRUE(rec().log().empty());
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_EQ(errors()[0].number, 42);
  EXPECT_EQ(errors()[0].routine, "IGrColourN");
  gs().hardcopyOutput = 0;
}

TEST_F(Colours, RgbNumbersKeepTheirLow24Bits) {
  graphics::IGrColourNumbering(24);
  gs().screenTrueColour = 1;
  graphics::IGrColourN(16777216 + 255);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(gs().currentColour.rgb, 255);
  EXPECT_EQ(gs().currentColour.third, 16777471);
  EXPECT_EQ(gs().currentColour.colourNumber, -1);  // a true-colour screen needs no index
  EXPECT_EQ(rec().last(Device::screen, 3).currentColour.rgb, 255);
  // A negative number is a colour too: its low 24 bits.
  graphics::IGrColourN(-1);
  EXPECT_EQ(gs().currentColour.rgb, 16777215);
  EXPECT_EQ(gs().previousColour.rgb, 255);
}

// The screen driver's initialisation tells the colour front ends whether the display shows
// every RGB value; on such a display an RGB colour gets no palette index.
TEST_F(Colours, TargetSelectionOnATrueColourDisplayNeedsNoPaletteIndex) {
  if (gs().numberOfColours <= 256) GTEST_SKIP() << "the display has a palette";
  graphics::driver_seams().screen = nullptr;  // the real screen driver
  gs().screenTrueColour = 0;                  // as at load
  graphics::IGrSelect(1);
  EXPECT_EQ(gs().screenTrueColour, 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(12, 34, 56));
  EXPECT_EQ(gs().currentColour.colourNumber, -1);
  EXPECT_EQ(gs().currentColour.device, -1);
  EXPECT_EQ(gs().currentColour.rgb, graphics::RgbValue(12, 34, 56));
}

TEST_F(Colours, PaletteNumberingGivesRgbColoursAnIndex) {
  const int rgb = graphics::RgbValue(12, 34, 56);
  gs().DefaultPalette[7] = rgb;
  gs().DefaultPalette[3] = rgb;
  graphics::IGrColourNumbering(24);
  gs().screenTrueColour = 1;
  graphics::IGrColourN(rgb);
  graphics::IGrColourN(rgb);
  EXPECT_EQ(gs().previousColour.colourNumber, -1);
  EXPECT_EQ(gs().currentColour.colourNumber, -1);
  graphics::IGrColourNumbering(8);
  EXPECT_EQ(gs().colourModel, 1);
  EXPECT_EQ(gs().currentColour.colourNumber, 3);  // the lowest exact match
  EXPECT_EQ(gs().previousColour.colourNumber, 3);
  EXPECT_TRUE(rec().ops(Device::screen) == (std::vector<int>{3, 3}));  // numbering sends nothing
  // Only with flag bit 0 does the numbering become the one the reset restores.
  EXPECT_EQ(gs().colourNumbering, 1);
  graphics::IGrColourNumbering(24, 1);
  EXPECT_EQ(gs().colourNumbering, 2);
  graphics::IGrStateReset("");
  EXPECT_EQ(gs().colourModel, 2);
  graphics::IGrColourNumbering(8, 1);
}

TEST_F(Colours, ClearColourAndErase) {
  graphics::IGrColourNumbering(8);
  graphics::IGrColourClear(300);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].routine, "IGrColourClear");
  EXPECT_EQ(gs().clearColour, 0);

  // The whole target: one erase operation, the colour untouched.
  gs().DefaultPalette[0] = 16777215;
  rec().clear();
  graphics::IGrAreaErase();
  ASSERT_EQ(rec().ops(Device::screen), std::vector<int>{17});
  EXPECT_EQ(rec().last(Device::screen, 17).p.value, 16777215);
  EXPECT_EQ(gs().currentColour.colourNumber, 223);

  // Part of it: a solid rectangle in the clear colour, and everything put back.
  graphics::IGrArea(0.25f, 0.25f, 0.75f, 0.75f);
  gs().plotMode = 3;
  gs().fillStyle = 1;
  const graphics::ColourValue before = gs().currentColour;
  rec().clear();
  graphics::IGrAreaErase();
  ASSERT_EQ(rec().ops(Device::screen), (std::vector<int>{27, 3, 9, 27, 3}));
  const auto& fill = rec().last(Device::screen, 9);
  EXPECT_EQ(fill.currentColour.rgb, 16777215);
  EXPECT_EQ(fill.plotMode, 0);
  EXPECT_EQ(fill.fillStyle, 4);
  EXPECT_EQ(fill.p.ix[1], gs().pixelViewX1);
  EXPECT_EQ(fill.p.iy[2], gs().pixelViewY2);
  EXPECT_TRUE(rec().ops(Device::hardcopy).empty());
  EXPECT_EQ(gs().plotMode, 3);
  EXPECT_EQ(gs().fillStyle, 1);
  EXPECT_EQ(gs().currentColour.rgb, before.rgb);
  EXPECT_EQ(gs().currentColour.colourNumber, before.colourNumber);
  gs().plotMode = 0;
}

TEST_F(Colours, PaletteEntryUpdatesItsSlots) {
  graphics::IGrPaletteEntry(0, 16777215);
  const auto& op = rec().last(Device::screen, 28);
  EXPECT_EQ(op.p.count, 0);
  EXPECT_EQ(op.p.ix[1], 16777215);
  EXPECT_EQ(op.p.ix[4], 0);
  EXPECT_EQ(gs().DefaultPalette[0], 16777215);
  EXPECT_EQ(gs().StandardColours8[0], 16777215);
  EXPECT_EQ(gs().StandardColours16[0], 16777215);
  EXPECT_FLOAT_EQ(gs().coneV[0], 1.0f);

  // Entries 240-255 wrap to 8-colour slot 0; the 16-colour slot is 8 for odd sixteens.
  const int rgb = graphics::RgbValue(0, 128, 0);
  graphics::IGrPaletteEntry(240, rgb, 1);
  EXPECT_EQ(rec().last(Device::screen, 28).p.ix[4], 1);
  EXPECT_EQ(gs().StandardColours8[0], rgb);
  EXPECT_EQ(gs().StandardColours16[8], rgb);
  EXPECT_EQ(gs().DefaultPalette[240], rgb);

  rec().clear();
  graphics::IGrPaletteEntry(256, rgb);
  EXPECT_TRUE(rec().log().empty());
}

TEST_F(Pens, FillStyleDensityAndDirection) {
  const struct {
    int style;
    std::optional<int> density, direction;
    int fill, outline, ed, er;
  } cases[] = {
      {-3, {}, {}, 0, 1, 2, 3}, {-2, {}, {}, 2, 0, 2, 3}, {-1, 4, 1, 1, 0, 4, 1},
      {5, 9, 0, 0, 1, 2, 3},    {4, 5, 4, 4, 1, 5, 4},    {0, 0, 5, 0, 1, 2, 3},
  };
  for (const auto& c : cases) {
    graphics::IGrFillStyle(c.style, c.density, c.direction);
    EXPECT_EQ(gs().fillStyle, c.fill) << c.style;
    EXPECT_EQ(gs().fillOutline, c.outline) << c.style;
    EXPECT_EQ(gs().fillDensity, c.ed) << c.style;
    EXPECT_EQ(gs().fillDirection, c.er) << c.style;
  }
  EXPECT_TRUE(rec().log().empty());  // the back ends read the style at each shape
}

TEST_F(Pens, LineTypesAndPenWidths) {
  gs().hardcopyOutput = 1;
  const struct {
    std::optional<int> type;
    int stored;
  } types[] = {{{}, 0}, {8, 0}, {-1, 0}, {5, 5}, {7, 7}};
  for (const auto& t : types) {
    rec().clear();
    graphics::IGrLineStyle(t.type);
    EXPECT_EQ(gs().lineType, t.stored);
    EXPECT_EQ(rec().ops(Device::screen), std::vector<int>{29});
    EXPECT_EQ(rec().ops(Device::hardcopy), std::vector<int>{29});
  }

  rec().clear();
  graphics::IGrPenWidth(0, 10);
  EXPECT_EQ(gs().penWidthScreen, 1);
  EXPECT_EQ(gs().penWidthHardcopy, 10);
  EXPECT_TRUE(rec().ops(Device::screen).empty());
  EXPECT_EQ(rec().ops(Device::hardcopy), std::vector<int>{30});

  rec().clear();
  graphics::IGrPenWidth(3, -2, 0);
  EXPECT_EQ(gs().penWidthScreen, 3);
  EXPECT_EQ(gs().penWidthHardcopy, 10);
  EXPECT_EQ(rec().ops(Device::screen), std::vector<int>{30});
  gs().hardcopyOutput = 0;

  // On a memory-metafile target the screen width is kept without telling the driver, and
  // the metafile width goes to it.
  recording_metafile(100, 100);
  graphics::IGrSelect(4, 1);
  rec().clear();
  graphics::IGrPenWidth(4);
  EXPECT_EQ(gs().penWidthScreen, 4);
  EXPECT_TRUE(rec().log().empty());
  graphics::IGrPenWidth(std::nullopt, std::nullopt, 7);
  EXPECT_EQ(gs().penWidthMetafile, 7);
  EXPECT_EQ(rec().ops(Device::recorder), std::vector<int>{30});
  graphics::IGrSelect(1);
}

}  // namespace

// The x-axis title of every (standard, item, unit system) of both item lists, and the design-load
// line each one asks for, as the charts draw them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "results_fixture.h"

namespace results_test {
namespace {

// One row per item: the titles of working load, AASHTO, Eurocode 7 UK (DA1), the other
// Eurocode 7 annexes (4, 6, 7) and AS 2159. A trailing " C" marks the compression line, " T"
// the tension line; "" no title.
using Row = std::vector<std::string_view>;

// Row n holds item n, since expected() reads row item - 1. The third column has one entry more
// than the others because Rtd1 and Rtd2 take items 10 and 11, which moves its effective stress to
// item 12. The other columns are padded with "" there, as every row needs all five columns for the
// lookup.
const std::vector<Row> kCapacitySI = {
    {"ULS fs (kPa)", "qs (kPa)", "qsk (kPa)", "qsk (kPa)", "ULS fs (kPa)"},
    {"ULS fb x 10^3 (kPa)", "qb x 10^3 (kPa)", "qbk x 10^3 (kPa)", "qbk x 10^3 (kPa)", "ULS fb x 10^3 (kPa)"},
    {"ULS Qs (kN)", "Rsn (kN)", "Rsk (kN)", "Rsk (kN)", "Qs (kN)"},
    {"ULS Qb (kN)", "Rbn (kN)", "Rbk (kN)", "Rbk (kN)", "Qb (kN)"},
    {"Qult (kN)", "Rn (kN)", "Rk (kN)", "Rk (kN)", "Rd,ug (kN)"},
    {"Qa1 (kN) C", "Rsr (kN)", "Rd1 (kN) C", "Rsd (kN)", "Qs,g (kN)"},
    {"Qa2 (kN) C", "Rbr (kN)", "Rd2 (kN) C", "Rbd (kN)", "Qb,g (kN)"},
    {"Qa (kN) C", "Rr (kN) C", "Rd (kN) C", "Rd (kN) C", "Rd,g (kN) C"},
    {"Qt-ult (kN)", "Rtn (kN)", "Rtk (kN)", "Rtk (kN)", "Rt,ug (kN)"},
    // Rtd1, a tension resistance, against the tension load.
    {"Qta (kN) T", "Rtr (kN) T", "Rtd1 (kN) T", "Rtd (kN) T", "Rt,g (kN) T"},
    {"SigmaV' (kPa)", "SigmaV' (kPa)", "Rtd2 (kN) T", "SigmaV' (kPa)", "SigmaV' (kPa)"},
    {"", "", "SigmaV' (kPa)", "", ""},
};

// Kept as its own table because changing the units in kCapacitySI would not give these titles:
// under working load, items 3 and 4 lose their "ULS" prefix and "Qt-ult" becomes "Qtult". The rows
// and the C and T marks line up with the SI table.
const std::vector<Row> kCapacityEnglish = {
    {"ULS fs (psf)", "qs (psf)", "qsk (psf)", "qsk (psf)", "ULS fs (psf)"},
    {"ULS fb x 10^3 (psf)", "qb x 10^3 (psf)", "qbk x 10^3 (psf)", "qbk x 10^3 (psf)", "ULS fb x 10^3 (psf)"},
    {"Qs (kip)", "Rsn (kip)", "Rsk (kip)", "Rsk (kip)", "Qs (kip)"},
    {"Qb (kip)", "Rbn (kip)", "Rbk (kip)", "Rbk (kip)", "Qb (kip)"},
    {"Qult (kip)", "Rn (kip)", "Rk (kip)", "Rk (kip)", "Rd,ug (kip)"},
    {"Qa1 (kip) C", "Rsr (kip)", "Rd1 (kip) C", "Rsd (kip)", "Qs,g (kip)"},
    {"Qa2 (kip) C", "Rbr (kip)", "Rd2 (kip) C", "Rbd (kip)", "Qb,g (kip)"},
    {"Qa (kip) C", "Rr (kip) C", "Rd (kip) C", "Rd (kip) C", "Rd,g (kip) C"},
    {"Qtult (kip)", "Rtn (kip)", "Rtk (kip)", "Rtk (kip)", "Rt,ug (kip)"},
    {"Qta (kip) T", "Rtr (kip) T", "Rtd1 (kip) T", "Rtd (kip) T", "Rt,g (kip) T"},
    {"SigmaV' (psf)", "SigmaV' (psf)", "Rtd2 (kip) T", "SigmaV' (psf)", "SigmaV' (psf)"},
    {"", "", "SigmaV' (psf)", "", ""},
};

// After the unit resistance come the plugged values, then the same series unplugged, then the
// effective stress. From item 10 on, one row no longer means one quantity: the third column has
// Rtd2 Plugged there while the others already start on the unplugged shaft values. Its series ends
// at item 20, the others at 18, so a new row must be placed column by column.
const std::vector<Row> kPipeSI = {
    {"ULS fs (kPa)", "qs (kPa)", "qsk (kPa)", "qsk (kPa)", "fs (kPa)"},
    {"ULS Qs Plugged (kN)", "Rsn Plugged (kN)", "Rsk Plugged (kN)", "Rsk Plugged (kN)", "Qs Plugged (kN)"},
    {"ULS Qb Plugged (kN)", "Rbn Plugged (kN)", "Rbk Plugged (kN)", "Rbk Plugged (kN)", "Qb Plugged (kN)"},
    {"Qult Plugged (kN)", "Rn Plugged (kN)", "Rk Plugged (kN)", "Rk Plugged (kN)", "Rd,ug Plugged (kN)"},
    {"Qa1 Plugged (kN) C", "Rsr Plugged (kN)", "Rd1 Plugged (kN) C", "Rsd Plugged (kN)", "Qs,g Plugged (kN)"},
    {"Qa2 Plugged (kN) C", "Rbr Plugged (kN)", "Rd2 Plugged (kN) C", "Rbd Plugged (kN)", "Qb,g Plugged (kN)"},
    {"Qa Plugged (kN) C", "Rr Plugged (kN) C", "Rd Plugged (kN) C", "Rd Plugged (kN) C", "Rd,g Plugged (kN) C"},
    {"Qt-ult Plugged (kN)", "Rtn Plugged (kN)", "Rtk Plugged (kN)", "Rtk Plugged (kN)", "Rt,ug Plugged (kN)"},
    {"Qta Plugged (kN) T", "Rtr Plugged (kN) T", "Rtd1 Plugged (kN) T", "Rtd Plugged (kN) T", "Rt,g Plugged (kN) T"},
    {"ULS Qs Unplugged (kN)", "Rsn Unplugged (kN)", "Rtd2 Plugged (kN) T", "Rsk Unplugged (kN)", "Qs Unplugged (kN)"},
    {"ULS Qb Unplugged (kN)", "Rbn Unplugged (kN)", "Rsk Unplugged (kN)", "Rbk Unplugged (kN)", "Qb Unplugged (kN)"},
    {"Qult Unplugged (kN)", "Rn Unplugged (kN)", "Rbk Unplugged (kN)", "Rk Unplugged (kN)", "Rd,ug Unplugged (kN)"},
    {"Qa1 Unplugged (kN) C", "Rsr Unplugged (kN)", "Rk Unplugged (kN)", "Rsd Unplugged (kN)", "Qs,g Unplugged (kN)"},
    {"Qa2 Unplugged (kN) C", "Rbr Unplugged (kN)", "Rd1 Unplugged (kN) C", "Rbd Unplugged (kN)",
     "Qb,g Unplugged (kN)"},
    {"Qa Unplugged (kN) C", "Rr Unplugged (kN) C", "Rd2 Unplugged (kN) C", "Rd Unplugged (kN) C",
     "Rd,g Unplugged (kN) C"},
    {"Qt-ult Unplugged (kN)", "Rtn Unplugged (kN)", "Rd Unplugged (kN) C", "Rtk Unplugged (kN)",
     "Rt,ug Unplugged (kN)"},
    {"Qta Unplugged (kN) T", "Rtr Unplugged (kN) T", "Rtk Unplugged (kN)", "Rtd Unplugged (kN) T",
     "Rt,g Unplugged (kN) T"},
    {"SigmaV' (kPa)", "SigmaV' (kPa)", "Rtd1 Unplugged (kN) T", "SigmaV' (kPa)", "SigmaV' (kPa)"},
    {"", "", "Rtd2 Unplugged (kN) T", "", ""},
    {"", "", "SigmaV' (kPa)", "", ""},
};

// English projects: the long names in the units the values are in, and no line at all.
const std::vector<Row> kPipeEnglish = {
    {"Unit Side Resistance - fs (psf)", "Unit Side Resistance - qs (psf)", "Unit Shaft Resistance - qsk (psf)",
     "Unit Shaft Resistance - qsk (psf)", "Ultimate Unit Shaft Resistance - fs (psf)"},
    {"Ultimate Total Shaft Resistance - Qs (kip)", "Nominal Total Side Resistance - Rsn (kip)",
     "Total Characteristic Shaft Resistance - Rsk (kip)", "Total Characteristic Shaft Resistance - Rsk (kip)",
     "Ultimate Total Shaft Resistance - Qs (kip)"},
    {"Ultimate Bearing Resistance - Qb (kip)", "Nominal Base Resistance - Rbn (kip)",
     "Total Characteristic Base Resistance - Rbk (kip)", "Total Characteristic Base Resistance - Rbk (kip)",
     "Ultimate Bearing Resistance - Qb (kip)"},
    {"Ultimate Total Resistance - Qult (kip)", "Nominal Axial Resistance - Rn (kip)",
     "Total Characteristic Resistance - Rk (kip)", "Total Characteristic Resistance - Rk (kip)",
     "The Design Ultimate Geotechnical Strength - Rd,ug (kip)"},
    {"Allowable Pile Capacity - Qa1 (kip)", "Factored Total Side Resistance (kip)",
     "Total Design Resistance for DA1-C1 - Rd (kip)", "Total Design Shaft Resistance for DA1 - Rsd (kip)",
     "Factored Total Shaft Resistance (kip)"},
    {"Allowable Pile Capacity - Qa2 (kip)", "Factored Base Resistance (kip)",
     "Total Design Resistance for DA1-C2 - Rd (kip)", "Design Base Resistance for DA1 - Rbd (kip)",
     "Factored End Bearing Resistance (kip)"},
    {"Allowable Pile Capacity - Qa (kip)", "Factored Axial Resistance - Rr (kip)",
     "Total Design Resistance for DA1 - Rd (kip)", "Total Design Resistance for DA1 - Rd (kip)",
     "The Design Geotechnical Strength - Rd,g (kip)"},
    {"Ultimate Uplift Resistance - Qtult (kip)", "Nominal Uplift Resistance - Rup (kip)",
     "Total Characteristic Tension Resistance - Rtk (kip)",
     "Total Characteristic Tension Resistance for DA1 - Rtk (kip)",
     "The Design Ultimate Geotechnical Strength in Uplift - Rd,ug (kip)"},
    {"Allowable Uplift Capacity - Qta (kip)", "Factored Uplift Resistance - Rr (kip)",
     "Design Tension Resistance for DA1-C1 - Rtd (kip)", "Design Tension Resistance for DA1 - Rtd (kip)",
     "The Design Geotechnical Strength in Uplift - Rd,g (kip)"},
    {"Effective Vertical Stress (psf)", "Effective Vertical Stress (psf)",
     "Design Tension Resistance for DA1-C2 - Rtd (kip)", "Effective Vertical Stress (psf)",
     "Effective Vertical Stress (psf)"},
    {"", "", "Effective Vertical Stress (psf)", "", ""},
};

// What one chart should show. A default-constructed value means no title and no load line, which
// is what expected() returns for a standard or item outside the table.
struct Expected {
  std::string title;
  char line = ' ';  // 'C', 'T' or ' '
};

// Turns a table cell into a title and a line mark. For example, standard 3 and item 10 in
// kCapacitySI read row 9, column 2, "Rtd1 (kN) T", giving the title "Rtd1 (kN)" and the line 'T'.
Expected expected(const std::vector<Row>& table, int standard, int item) {
  // Maps a standard to its table column; 4, 6 and 7 share column 3.
  const int column[] = {0, 0, 1, 2, 3, 4, 3, 3};  // standard 0 is drawn as working load design
  // Must come before the lookup: column has eight entries, so standard 8 would read past its end,
  // and item 0 would turn into a huge unsigned row index.
  if (standard < 0 || standard > 7 || item < 1 || item > static_cast<int>(table.size())) return {};
  std::string_view text = table[static_cast<std::size_t>(item - 1)][static_cast<std::size_t>(column[standard])];
  Expected e;
  // The length test comes first because an empty cell would make size() - 2 wrap round. Unmarked
  // titles end in ")", so they fail the last test and stay whole.
  if (text.size() > 2 && text[text.size() - 2] == ' ' && (text.back() == 'C' || text.back() == 'T')) {
    // Save the mark before cutting it off; afterwards back() would be the closing bracket. The cut
    // shortens only this view, so the table keeps its mark for later lookups.
    e.line = text.back();
    text.remove_suffix(2);
  }
  e.title = std::string(text);
  return e;
}

// Draws each combination of unit system, standard and item through a callback and compares the
// recorded texts with the tables, so one loop serves the screen charts and their printer twins.
class AxisTitles : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    // The two loads differ so that their labels can be told apart. check_all searches for them as
    // the literals 1000.00 and 500.00, so a change here must be made there too.
    project().DESIGNFACTORS.COMPRESSIONLOAD1 = 1000.0;
    project().DESIGNFACTORS.TENSIONLOAD1 = 500.0;
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.CHARTCOUNT = 2;  // chart 1 has no legend column
    project().RESULTSDISPLAYSTATE.CHARTSELECTION.DESIGNACTION = 1;
  }
  // Every standard (0, below the list, drawn as 1; 8 beyond it), every item and one beyond, both
  // unit systems.
  template <typename Draw>
  void check_all(const std::vector<Row>& si, const std::vector<Row>& english, Draw draw, bool pipe) {
    // Units, standard and item are all written again on each pass, so a second check_all call in
    // the same test does not depend on where the first one stopped.
    for (const int units : {1, 2}) {
      project().ANALYSISOPTIONS.UNITFLAG = units;
      const std::vector<Row>& table = units == 1 ? si : english;
      for (int standard = 0; standard <= 8; ++standard) {
        project().DESIGNFACTORS.STANDARD = standard;
        // Items 0 and size + 1 fall outside the table and must give a chart with no title. The
        // bound follows the table in use: 12 rows give items 0 to 13, while the 11 rows of
        // kPipeEnglish give 0 to 12.
        for (int item = 0; item <= static_cast<int>(table.size()) + 1; ++item) {
          SCOPED_TRACE("units " + std::to_string(units) + " standard " + std::to_string(standard) + " item " +
                       std::to_string(item));
          const Expected e = expected(table, standard, item);
          // Without this, texts from the previous combination would still be recorded and could
          // satisfy or break the checks below.
          forget_texts();
          draw(item);
          const std::vector<std::string> titles = bold_upright();
          // Comparing whole lists also catches a second bold upright text. Where no title is
          // expected the list must be empty, not hold one empty string.
          EXPECT_EQ(titles, e.title.empty() ? std::vector<std::string>{} : std::vector<std::string>{e.title});
          // The unit is part of the label text searched for. kPipeEnglish carries no marks, so for
          // English open-pipe charts both labels are expected to be absent.
          const std::string unit = units == 1 ? "(kN)" : pipe ? "(kips)" : "(kip)";
          const bool compression = drawn("Design Compression " + unit + " - 1000.00") != nullptr;
          const bool tension = drawn("Design Tension " + unit + " - 500.00") != nullptr;
          // Checked in both directions: a missing line fails, and so does a line of the wrong kind
          // or one drawn for an item that asks for none.
          EXPECT_EQ(compression, e.line == 'C');
          EXPECT_EQ(tension, e.line == 'T');
        }
      }
    }
  }
};

// Values 0 to 2000: the axis ends at 2500 on both charts, so both loads lie inside it.
TEST_F(AxisTitles, PageChartTitlesAndTheLinesTheyAskFor) {
  // The callback holds the curves by reference, which is sound because check_all makes all its
  // draws before it returns.
  const Curves c = straight_curves(1, 5, 0.0f, 2000.0f, 20.0f);
  check_all(kCapacitySI, kCapacityEnglish,
            [&](int item) { results::PLOTFUNDARADATA(project(), c.x, c.y, c.npts, 1, item, 1, c.styles()); }, false);
}

TEST_F(AxisTitles, OpenPipeChartTitlesAndTheLinesTheyAskFor) {
  // The open-pipe chart draws its line whether or not the design action is displayed.
  project().RESULTSDISPLAYSTATE.CHARTSELECTION.DESIGNACTION = 0;
  const Curves c = straight_curves(1, 5, 0.0f, 2000.0f, 20.0f);
  // The SI pass covers items 0 to 21, so it reaches the plugged and unplugged series of every
  // column and one item past the end.
  check_all(kPipeSI, kPipeEnglish,
            [&](int item) {
              results::PLOTFUNDARADATAPIPESECTION(project(), c.x, c.y, c.npts, 1, item, 1, c.styles());
            },
            true);
}

// The printer-page twins draw the same titles and lines.
TEST_F(AxisTitles, PrinterPageTwinsDrawTheSameTitles) {
  const Curves c = straight_curves(1, 5, 0.0f, 2000.0f, 20.0f);
  // The 2 after the item puts the chart in the second place on the printer page, where the screen
  // tests use 1; the titles must not depend on it. The next three values are the curve's line
  // type, colour and thickness.
  check_all(kCapacitySI, kCapacityEnglish,
            [&](int item) { results::PLOTFUNDARADATAHARDCOPY(project(), c.x, c.y, c.npts, item, 2, 0, 0, 1, 1); },
            false);
  // Cleared only now, so the page chart's twin above runs with the flag at 1 from SetUp, while the
  // open-pipe twin has to draw its lines with the flag at 0.
  project().RESULTSDISPLAYSTATE.CHARTSELECTION.DESIGNACTION = 0;
  check_all(kPipeSI, kPipeEnglish,
            [&](int item) {
              results::PLOTFUNDARADATAPIPESECTIONHARDCOPY(project(), c.x, c.y, c.npts, item, 2, 0, 0, 1, 1);
            },
            true);
}

}  // namespace
}  // namespace results_test

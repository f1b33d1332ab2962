/*
 * Turns a design standard, an item number and a unit system into an axis title and the kind of
 * design-load line that goes with it. Both public functions choose a constant table by unit system
 * and pass it to one shared lookup, which maps the standard to a column and the item to a row.
 * Nothing is computed or stored between calls, so order does not matter. A combination with no
 * entry comes back as an empty text with no line. The texts are views of string literals, so
 * callers may keep them for as long as the program runs.
 */
#include "chart_titles.h"

#include <array>
#include <cstddef>

namespace results {

namespace {

constexpr DesignLine N = DesignLine::none;
// C and T mark the entries that ask for a load line. An entry written with its text alone takes
// DesignLine::none from the default in AxisTitle, so a missing mark in a table means that no line
// is drawn.
constexpr DesignLine C = DesignLine::compression;
constexpr DesignLine T = DesignLine::tension;

// Columns: working load, AASHTO, Eurocode 7 UK (DA1), the other Eurocode 7 annexes, AS 2159.
constexpr int kColumns = 5;
using Row = std::array<AxisTitle, kColumns>;

// The column of a design standard, or -1.
int column(int standard) {
  // The column is not simply the standard less one: 4, 6 and 7 share column 3, and 5 takes the
  // last column. Each row below must list its five entries in this order, since a swapped pair
  // would still compile and only show as a wrong title.
  switch (standard) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 6:
    case 7: return 3;
    case 5: return 4;
    // A number outside 1 to 7 is no error here; look_up turns the -1 into an empty title.
    default: return -1;
  }
}

// The row count is deduced from the table passed in, so one function serves lists of 11, 12 and 20
// items, and a row added to a table widens the accepted item range with no change here.
template <std::size_t Rows>
AxisTitle look_up(const std::array<Row, Rows>& table, int standard, int item) {
  const int c = column(standard);
  // This must come before the casts below, where a negative column or an item of 0 would become a
  // huge unsigned index. The default AxisTitle returned has an empty text and no line.
  if (c < 0 || item < 1 || item > static_cast<int>(Rows)) return {};
  // Items count from 1 and rows from 0. Standard 5 with item 8 in kCapacitySI reads row 7, column
  // 4, which is "Rd,g (kN)" with the compression line.
  return table[static_cast<std::size_t>(item - 1)][static_cast<std::size_t>(c)];
}

// Rtd1 of DA1 is a tension resistance: it is set against the tension load like every other
// tension item.
constexpr std::array<Row, 12> kCapacitySI{{
    {{{"ULS fs (kPa)"}, {"qs (kPa)"}, {"qsk (kPa)"}, {"qsk (kPa)"}, {"ULS fs (kPa)"}}},
    {{{"ULS fb x 10^3 (kPa)"}, {"qb x 10^3 (kPa)"}, {"qbk x 10^3 (kPa)"}, {"qbk x 10^3 (kPa)"}, {"ULS fb x 10^3 (kPa)"}}},
    {{{"ULS Qs (kN)"}, {"Rsn (kN)"}, {"Rsk (kN)"}, {"Rsk (kN)"}, {"Qs (kN)"}}},
    {{{"ULS Qb (kN)"}, {"Rbn (kN)"}, {"Rbk (kN)"}, {"Rbk (kN)"}, {"Qb (kN)"}}},
    {{{"Qult (kN)"}, {"Rn (kN)"}, {"Rk (kN)"}, {"Rk (kN)"}, {"Rd,ug (kN)"}}},
    {{{"Qa1 (kN)", C}, {"Rsr (kN)"}, {"Rd1 (kN)", C}, {"Rsd (kN)"}, {"Qs,g (kN)"}}},
    {{{"Qa2 (kN)", C}, {"Rbr (kN)"}, {"Rd2 (kN)", C}, {"Rbd (kN)"}, {"Qb,g (kN)"}}},
    {{{"Qa (kN)", C}, {"Rr (kN)", C}, {"Rd (kN)", C}, {"Rd (kN)", C}, {"Rd,g (kN)", C}}},
    {{{"Qt-ult (kN)"}, {"Rtn (kN)"}, {"Rtk (kN)"}, {"Rtk (kN)"}, {"Rt,ug (kN)"}}},
    {{{"Qta (kN)", T}, {"Rtr (kN)", T}, {"Rtd1 (kN)", T}, {"Rtd (kN)", T}, {"Rt,g (kN)", T}}},
    {{{"SigmaV' (kPa)"}, {"SigmaV' (kPa)"}, {"Rtd2 (kN)", T}, {"SigmaV' (kPa)"}, {"SigmaV' (kPa)"}}},
    {{{}, {}, {"SigmaV' (kPa)"}, {}, {}}},
}};

// Row for row this matches the SI list, load-line marks included, so an item number keeps its
// meaning when the units change. In both lists the DA1 column has a second design tension
// resistance at item 11, which pushes the vertical stress to item 12; the other columns have the
// stress at 11 and an empty entry at 12.
constexpr std::array<Row, 12> kCapacityEnglish{{
    {{{"ULS fs (psf)"}, {"qs (psf)"}, {"qsk (psf)"}, {"qsk (psf)"}, {"ULS fs (psf)"}}},
    {{{"ULS fb x 10^3 (psf)"}, {"qb x 10^3 (psf)"}, {"qbk x 10^3 (psf)"}, {"qbk x 10^3 (psf)"}, {"ULS fb x 10^3 (psf)"}}},
    {{{"Qs (kip)"}, {"Rsn (kip)"}, {"Rsk (kip)"}, {"Rsk (kip)"}, {"Qs (kip)"}}},
    {{{"Qb (kip)"}, {"Rbn (kip)"}, {"Rbk (kip)"}, {"Rbk (kip)"}, {"Qb (kip)"}}},
    {{{"Qult (kip)"}, {"Rn (kip)"}, {"Rk (kip)"}, {"Rk (kip)"}, {"Rd,ug (kip)"}}},
    {{{"Qa1 (kip)", C}, {"Rsr (kip)"}, {"Rd1 (kip)", C}, {"Rsd (kip)"}, {"Qs,g (kip)"}}},
    {{{"Qa2 (kip)", C}, {"Rbr (kip)"}, {"Rd2 (kip)", C}, {"Rbd (kip)"}, {"Qb,g (kip)"}}},
    {{{"Qa (kip)", C}, {"Rr (kip)", C}, {"Rd (kip)", C}, {"Rd (kip)", C}, {"Rd,g (kip)", C}}},
    {{{"Qtult (kip)"}, {"Rtn (kip)"}, {"Rtk (kip)"}, {"Rtk (kip)"}, {"Rt,ug (kip)"}}},
    {{{"Qta (kip)", T}, {"Rtr (kip)", T}, {"Rtd1 (kip)", T}, {"Rtd (kip)", T}, {"Rt,g (kip)", T}}},
    {{{"SigmaV' (psf)"}, {"SigmaV' (psf)"}, {"Rtd2 (kip)", T}, {"SigmaV' (psf)"}, {"SigmaV' (psf)"}}},
    {{{}, {}, {"SigmaV' (psf)"}, {}, {}}},
}};

// Plugged items come first, then unplugged ones, with the vertical stress last. The DA1 column has
// one more plugged item, Rtd2, so from item 10 on it runs one row behind the others: item 10 is
// "Rsn Unplugged (kN)" for standard 2 but "Rtd2 Plugged (kN)" for standard 3. It gains another at
// item 19, so its stress is item 20 where the others have it at 18. There is no unit base
// resistance row, so item numbers do not carry over from the capacity lists.
constexpr std::array<Row, 20> kPipeSI{{
    {{{"ULS fs (kPa)"}, {"qs (kPa)"}, {"qsk (kPa)"}, {"qsk (kPa)"}, {"fs (kPa)"}}},
    {{{"ULS Qs Plugged (kN)"}, {"Rsn Plugged (kN)"}, {"Rsk Plugged (kN)"}, {"Rsk Plugged (kN)"}, {"Qs Plugged (kN)"}}},
    {{{"ULS Qb Plugged (kN)"}, {"Rbn Plugged (kN)"}, {"Rbk Plugged (kN)"}, {"Rbk Plugged (kN)"}, {"Qb Plugged (kN)"}}},
    {{{"Qult Plugged (kN)"}, {"Rn Plugged (kN)"}, {"Rk Plugged (kN)"}, {"Rk Plugged (kN)"}, {"Rd,ug Plugged (kN)"}}},
    {{{"Qa1 Plugged (kN)", C}, {"Rsr Plugged (kN)"}, {"Rd1 Plugged (kN)", C}, {"Rsd Plugged (kN)"}, {"Qs,g Plugged (kN)"}}},
    {{{"Qa2 Plugged (kN)", C}, {"Rbr Plugged (kN)"}, {"Rd2 Plugged (kN)", C}, {"Rbd Plugged (kN)"}, {"Qb,g Plugged (kN)"}}},
    {{{"Qa Plugged (kN)", C}, {"Rr Plugged (kN)", C}, {"Rd Plugged (kN)", C}, {"Rd Plugged (kN)", C}, {"Rd,g Plugged (kN)", C}}},
    {{{"Qt-ult Plugged (kN)"}, {"Rtn Plugged (kN)"}, {"Rtk Plugged (kN)"}, {"Rtk Plugged (kN)"}, {"Rt,ug Plugged (kN)"}}},
    {{{"Qta Plugged (kN)", T}, {"Rtr Plugged (kN)", T}, {"Rtd1 Plugged (kN)", T}, {"Rtd Plugged (kN)", T}, {"Rt,g Plugged (kN)", T}}},
    {{{"ULS Qs Unplugged (kN)"}, {"Rsn Unplugged (kN)"}, {"Rtd2 Plugged (kN)", T}, {"Rsk Unplugged (kN)"}, {"Qs Unplugged (kN)"}}},
    {{{"ULS Qb Unplugged (kN)"}, {"Rbn Unplugged (kN)"}, {"Rsk Unplugged (kN)"}, {"Rbk Unplugged (kN)"}, {"Qb Unplugged (kN)"}}},
    {{{"Qult Unplugged (kN)"}, {"Rn Unplugged (kN)"}, {"Rbk Unplugged (kN)"}, {"Rk Unplugged (kN)"}, {"Rd,ug Unplugged (kN)"}}},
    {{{"Qa1 Unplugged (kN)", C}, {"Rsr Unplugged (kN)"}, {"Rk Unplugged (kN)"}, {"Rsd Unplugged (kN)"}, {"Qs,g Unplugged (kN)"}}},
    {{{"Qa2 Unplugged (kN)", C}, {"Rbr Unplugged (kN)"}, {"Rd1 Unplugged (kN)", C}, {"Rbd Unplugged (kN)"}, {"Qb,g Unplugged (kN)"}}},
    {{{"Qa Unplugged (kN)", C}, {"Rr Unplugged (kN)", C}, {"Rd2 Unplugged (kN)", C}, {"Rd Unplugged (kN)", C}, {"Rd,g Unplugged (kN)", C}}},
    {{{"Qt-ult Unplugged (kN)"}, {"Rtn Unplugged (kN)"}, {"Rd Unplugged (kN)", C}, {"Rtk Unplugged (kN)"}, {"Rt,ug Unplugged (kN)"}}},
    {{{"Qta Unplugged (kN)", T}, {"Rtr Unplugged (kN)", T}, {"Rtk Unplugged (kN)"}, {"Rtd Unplugged (kN)", T}, {"Rt,g Unplugged (kN)", T}}},
    {{{"SigmaV' (kPa)"}, {"SigmaV' (kPa)"}, {"Rtd1 Unplugged (kN)", T}, {"SigmaV' (kPa)"}, {"SigmaV' (kPa)"}}},
    {{{}, {}, {"Rtd2 Unplugged (kN)", T}, {}, {}}},
    {{{}, {}, {"SigmaV' (kPa)"}, {}, {}}},
}};

// English projects chart the open-pipe items by their long names, in the units the values
// are in; none of them draws a design-load line.
constexpr std::array<Row, 11> kPipeEnglish{{
    {{{"Unit Side Resistance - fs (psf)"}, {"Unit Side Resistance - qs (psf)"}, {"Unit Shaft Resistance - qsk (psf)"},
      {"Unit Shaft Resistance - qsk (psf)"}, {"Ultimate Unit Shaft Resistance - fs (psf)"}}},
    {{{"Ultimate Total Shaft Resistance - Qs (kip)"}, {"Nominal Total Side Resistance - Rsn (kip)"},
      {"Total Characteristic Shaft Resistance - Rsk (kip)"}, {"Total Characteristic Shaft Resistance - Rsk (kip)"},
      {"Ultimate Total Shaft Resistance - Qs (kip)"}}},
    {{{"Ultimate Bearing Resistance - Qb (kip)"}, {"Nominal Base Resistance - Rbn (kip)"},
      {"Total Characteristic Base Resistance - Rbk (kip)"}, {"Total Characteristic Base Resistance - Rbk (kip)"},
      {"Ultimate Bearing Resistance - Qb (kip)"}}},
    {{{"Ultimate Total Resistance - Qult (kip)"}, {"Nominal Axial Resistance - Rn (kip)"},
      {"Total Characteristic Resistance - Rk (kip)"}, {"Total Characteristic Resistance - Rk (kip)"},
      {"The Design Ultimate Geotechnical Strength - Rd,ug (kip)"}}},
    {{{"Allowable Pile Capacity - Qa1 (kip)"}, {"Factored Total Side Resistance (kip)"},
      {"Total Design Resistance for DA1-C1 - Rd (kip)"}, {"Total Design Shaft Resistance for DA1 - Rsd (kip)"},
      {"Factored Total Shaft Resistance (kip)"}}},
    {{{"Allowable Pile Capacity - Qa2 (kip)"}, {"Factored Base Resistance (kip)"},
      {"Total Design Resistance for DA1-C2 - Rd (kip)"}, {"Design Base Resistance for DA1 - Rbd (kip)"},
      {"Factored End Bearing Resistance (kip)"}}},
    {{{"Allowable Pile Capacity - Qa (kip)"}, {"Factored Axial Resistance - Rr (kip)"},
      {"Total Design Resistance for DA1 - Rd (kip)"}, {"Total Design Resistance for DA1 - Rd (kip)"},
      {"The Design Geotechnical Strength - Rd,g (kip)"}}},
    {{{"Ultimate Uplift Resistance - Qtult (kip)"}, {"Nominal Uplift Resistance - Rup (kip)"},
      {"Total Characteristic Tension Resistance - Rtk (kip)"},
      {"Total Characteristic Tension Resistance for DA1 - Rtk (kip)"},
      {"The Design Ultimate Geotechnical Strength in Uplift - Rd,ug (kip)"}}},
    {{{"Allowable Uplift Capacity - Qta (kip)"}, {"Factored Uplift Resistance - Rr (kip)"},
      {"Design Tension Resistance for DA1-C1 - Rtd (kip)"}, {"Design Tension Resistance for DA1 - Rtd (kip)"},
      {"The Design Geotechnical Strength in Uplift - Rd,g (kip)"}}},
    {{{"Effective Vertical Stress (psf)"}, {"Effective Vertical Stress (psf)"},
      {"Design Tension Resistance for DA1-C2 - Rtd (kip)"}, {"Effective Vertical Stress (psf)"},
      {"Effective Vertical Stress (psf)"}}},
    {{{}, {}, {"Effective Vertical Stress (psf)"}, {}, {}}},
}};

}  // namespace

// Both tables have 12 rows and so the same type, which lets the conditional pick the table itself
// before a single lookup.
AxisTitle capacity_axis_title(int standard, int item, int unit_system) {
  return look_up(unit_system == 1 ? kCapacitySI : kCapacityEnglish, standard, item);
}

// An item number means the same quantity in both unit systems only for items 1 to 9. For standard
// 1, item 10 is "ULS Qs Unplugged (kN)" in SI but "Effective Vertical Stress (psf)" in English,
// and English items above 11 give an empty title.
AxisTitle pipe_axis_title(int standard, int item, int unit_system) {
  // The two tables differ in row count and so in type; a conditional cannot choose between them
  // directly, and each branch makes its own call with its own item limit.
  return unit_system == 1 ? look_up(kPipeSI, standard, item) : look_up(kPipeEnglish, standard, item);
}

}  // namespace results

// The texts of the CPT plot items: the layout list's entries and the panels' x-axis titles.
#include <array>
#include <string_view>

#include "cpt_plot/plot_data.h"

namespace cpt {
namespace {

// Looks up the wording of a plot item by its number and unit system, from two constant tables that
// are indexed by position. The layout dialog takes its list entries and window title from the list
// texts, while the chart drawing takes the title under each panel from the axis texts. Both
// lookups check the number before indexing and then let one helper choose between the SI and
// English wording. The views returned point at string literals, so they stay valid for the whole
// run and nobody has to free them.
struct ItemTexts {
  std::string_view list_si, list_english, axis_si, axis_english;
};

// Items 1 to 28; an empty English text is the SI one.
constexpr std::array<ItemTexts, kCptListedPlotItems> kListed{{
    {"1. Tip resistance, qc (MPa)", "1. Tip resistance, qc (tsf)", "qc (MPa)", "qc (tsf)"},
    {"2. Friction resistance, fs (kPa)", "2. Friction resistance, fs (psi)", "fs (kPa)", "fs (psi)"},
    {"3. Pore water pressure, u2 (kPa)", "3. Pore water pressure, u2 (psi)", "u2 (kPa)", "u2 (psi)"},
    {"4. Corrected tip resistance, qt (MPa)", "4. Corrected tip resistance, qt (tsf)", "qt (MPa)", "qt (tsf)"},
    {"5. Friction Ratio, Rf (%)", "", "Rf (%)", ""},
    {"6. Total vertical stress, Sv (kPa)", "6. Total vertical stress, Sv (psf)", "Sv (kPa)", "Sv (psf)"},
    {"7. Groundwater pressure, u0 (kPa)", "7. Groundwater pressure, u0 (psf)", "u0 (kPa)", "u0 (psf)"},
    {"8. Effective vertical stress, Sve (kPa)", "8. Effective vertical stress, Sve (psf)", "Sve (kPa)", "Sve (psf)"},
    {"9. Normalised Cone Resistance, Qt1", "", "Qt1", ""},
    {"10. Normalised Friction Ratio, Fr (%)", "", "Fr (%)", ""},
    {"11. Soil Behaviour Type Index, Ic", "", "Ic", ""},
    {"12. Normalised Cone Resistance, Qtn", "", "Qtn", ""},
    {"13. Stress exponent, n", "", "n", ""},
    {"14. Normalised Soil Behaviour Type, SBTn", "", "SBTn", ""},
    {"15. Shear wave velocity, Vs (m/s)", "15. Shear wave velocity, Vs (ft/s)", "Vs (m/s)", "Vs (ft/s)"},
    {"16. SPT-N60 (blows/30cm)", "", "SPT-N60 (blows/30cm)", ""},
    {"17. Total Soil Unit Weight, Gamma (kN/m^3)", "17. Total Soil Unit Weight, Gamma (pcf)", "Gamma (kN/m^3)", "Gamma (pcf)"},
    {"18. Small strain Shear Modulus, G0 (MPa)", "18. Small strain Shear Modulus, G0 (tsf)", "G0 (MPa)", "G0 (tsf)"},
    {"19. Coefficient of Permeability, K (m/s)", "19. Coefficient of Permeability, K (ft/s)", "K (m/s)", "K (ft/s)"},
    {"20. Effective Friction Angle, Phi' (deg)", "", "Phi' (deg)", ""},
    {"21. Overconsolidation Ratio, OCR", "", "OCR", ""},
    {"22. In-Situ Stress Ratio, Ko", "", "Ko", ""},
    {"23. Relative Density, Dr (%)", "", "Dr (%)", ""},
    {"24. Undrained Shear Strength, su (kPa)", "24. Undrained Shear Strength, su (psf)", "su (kPa)", "su (psf)"},
    {"25. Sensitivity Ratio, St", "", "St", ""},
    {"26. Fines Content, Fc (%)", "", "Fc (%)", ""},
    {"27. Young's Modulus, Es (MPa)", "27. Young's Modulus, Es (tsf)", "Es (MPa)", "Es (tsf)"},
    {"28. Constrained Modulus, M (MPa)", "28. Constrained Modulus, M (tsf)", "M (MPa)", "M (tsf)"},
}};

// Items 29 to 65: axis titles only (56 to 59 have none).
struct AxisTexts {
  std::string_view si, english;
};
// Position is the only link between a title and its item, so the order must not change. A dropped
// entry would still compile: later titles would move up one item and the last would become empty.
// Titles need not be unique; "Kc" serves both item 29 and item 46.
constexpr std::array<AxisTexts, kCptPlotItems - kCptListedPlotItems> kUnlisted{{
    {"Kc", ""}, {"Qtncs", ""}, {"Psi", ""}, {"Rd", ""}, {"CSR", ""}, {"CN", ""}, {"m", ""},
    {"qc1N", ""}, {"dqc1N", ""}, {"qc1Ncs", ""}, {"MSF", ""}, {"Ksigma", ""}, {"CRRe", ""},
    {"CRR", ""}, {"FOS", ""}, {"qca (MPa)", "qca (tsf)"}, {"Alpha", ""}, {"Kc", ""},
    {"fs (kPa)", "fs (psf)"}, {"fb (kPa)", "fb (psf)"}, {"Qs (kN)", "Qs (kip)"},
    {"Qb (kN)", "Qb (kip)"}, {"Capacity - ULS (kN)", "Capacity - ULS (kip)"},
    {"Rd,g (kN)", "Rd,g (kip)"}, {"Qa-overall (kN)", "Qa-overall (kip)"},
    {"Qa-Overall (kN)", "Qa-Overall (kip)"}, {"PL", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},
    {"Ks (MN/m^3)", "Ks (pcf)"}, {"Bq", ""}, {"Pc' (kPa)", "Pc' (psf)"}, {"c' (kPa)", "c' (psf)"},
    {"cv' (m^2/yr)", "cv' (ft^2/yr)"}, {"Strain Factor, Eps50 (%)", ""},
}};

// Any unit system other than English gives the SI text. With English units, item 2 reads "fs
// (psi)", while item 5 has no English text and falls back to "Rf (%)".
std::string_view in_units(std::string_view si, std::string_view english, std::int32_t unit_system) {
  return unit_system == model::kUnitsEnglish && !english.empty() ? english : si;
}

}  // namespace

// The dialog's item_name cuts the text after its first ". ", so each list text must keep its "N. "
// prefix.
std::string_view cpt_plot_list_text(std::int32_t item, std::int32_t unit_system) {
  // Numbers beyond the listed items, though valid for an axis title, give an empty view here.
  if (item < 1 || item > kCptListedPlotItems) return {};
  const ItemTexts& t = kListed[static_cast<std::size_t>(item - 1)];
  return in_units(t.list_si, t.list_english, unit_system);
}

// An empty result means no title, and PLOTCPTDATA1 then skips drawing one.
std::string_view cpt_plot_axis_title(std::int32_t item, std::int32_t unit_system) {
  if (item < 1 || item > kCptPlotItems) return {};
  if (item <= kCptListedPlotItems) {
    const ItemTexts& t = kListed[static_cast<std::size_t>(item - 1)];
    return in_units(t.axis_si, t.axis_english, unit_system);
  }
  // Item 29 is at index 0, so item 60 gives 60 - 28 - 1 = 31, the "Ks (MN/m^3)" entry.
  const AxisTexts& t = kUnlisted[static_cast<std::size_t>(item - kCptListedPlotItems - 1)];
  return in_units(t.si, t.english, unit_system);
}

}  // namespace cpt

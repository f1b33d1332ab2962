#include "cpt_plot/data_table.h"

#include <array>

#include "item_value.h"
#include "model/limits.h"
#include "model/records_project.h"

namespace cpt {
namespace {

struct Heading {
  std::string_view si, english;
};

constexpr std::array<Heading, kCptTableColumns> kHeadings{{
    {"Depth (m)", "Depth (ft)"}, {"Level (m)", "Level (ft)"}, {"qc (MPa)", "qc (tsf)"},
    {"fs (kPa)", "fs (psi)"}, {"u (kPa)", "u (psi)"}, {"qt (MPa)", "qt (tsf)"}, {"Rf (%)", "Rf (%)"},
    {"Sv (kPa)", "Sv (psf)"}, {"U0 (kPa)", "U0 (psf)"}, {"Sv' (kPa)", "Sv' (psf)"}, {"Qt1", "Qt1"},
    {"Fr (%)", "Fr (%)"}, {"Ic", "Ic"}, {"Qtn", "Qtn"}, {"n", "n"}, {"SBTn", "SBTn"},
    {"Vs (m/s)", "Vs (ft/s)"}, {"SPT-N60", "SPT-N60"}, {"Gamma (kN/m^3)", "Gamma (pcf)"},
    {"G0 (MPa)", "G0 (tsf)"}, {"K (m/s)", "K (ft/s)"}, {"Phi' (deg)", "Phi' (deg)"}, {"OCR", "OCR"},
    {"K0", "K0"}, {"Dr(%)", "Dr(%)"}, {"Su (kPa)", "Su (psf)"}, {"St", "St"}, {"Fc (%)", "Fc (%)"},
    {"Es (MPa)", "Es (tsf)"}, {"M (MPa)", "M (tsf)"},
}};

// The derived columns show the plot items 4 to 28.
constexpr int kFirstDerivedColumn = 6;
constexpr int kItemOfColumn = -2;

}  // namespace

std::string_view cpt_table_heading(int column, std::int32_t unit_system) {
  if (column < 1 || column > kCptTableColumns) return {};
  const Heading& h = kHeadings[static_cast<std::size_t>(column - 1)];
  return unit_system == model::kUnitsEnglish ? h.english : h.si;
}

bool cpt_table_integer_column(int column) { return column == 16 || column == 18; }

std::string_view cpt_table_format(int column) { return column == 21 ? "(ES12.2)" : "(F13.3)"; }

double cpt_table_value(const model::CptStore& store, std::int32_t k, const capacity::CptWork& work, int column,
                       int i, std::int32_t unit_system) {
  if (k < 1 || k > model::kMaxCptRecords || i < 1 || i > model::kMaxCptPoints) return 0.0;
  switch (column) {
    case 1: return store.CPTDEPTH[k][i];
    case 2: return work.settings.ground_level - store.CPTDEPTH[k][i];
    case 3: return store.CPTQC[k][i];
    case 4: return store.CPTFS[k][i];
    case 5: return store.CPTU2[k][i];
    default: break;
  }
  if (column < kFirstDerivedColumn || column > kCptTableColumns) return 0.0;
  return plot_item_value(work, column + kItemOfColumn, i, unit_system);
}

}  // namespace cpt

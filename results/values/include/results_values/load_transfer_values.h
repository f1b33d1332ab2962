#pragma once
// The load-transfer load-settlement curves: which pile lengths a section offers, the curves of
// the ticked ones (pile head settlement against pile head load) and the text of the data
// table's cells. The window, its redraws, copy and print and the data table all take them
// from here.

#include <span>
#include <string>
#include <vector>

#include "model/project_model.h"

namespace results_values {

// SETTLEMENTCURVEMODE: curves up to the applied load (one point per load step after the
// origin), or beyond it (the 51 points of the load-transfer curve).
inline constexpr int kCurvesUpToLoad = 1;
inline constexpr int kCurvesBeyondLoad = 0;

// Whether s is one of the project's pile sections (1 .. the section count, at most 10).
bool is_project_section(const model::ProjectModel& project, int section);

// The pile lengths section s offers, ascending: those solved at the last load step. Nothing
// for a section outside the project's, a length increment count outside 1 .. 500 or a load
// increment count outside 1 .. 100.
std::vector<int> load_transfer_rows(const model::ProjectModel& project, int section);

// The curves of the listed pile lengths of section s, in the order given: settlement and load
// matrices of `points` rows (column k at (k - 1) points). Up to the applied load: N + 1 points,
// the origin first, then load step i; any other mode than kCurvesUpToLoad: the 51 stored
// points. Lengths that are not offered rows of the section are left out.
struct LoadSettlementCurves {
  int points = 0;
  std::vector<int> lengths;
  std::vector<double> settlement, load;
  std::vector<std::string> labels;  // the pile-length labels

  [[nodiscard]] int count() const { return static_cast<int>(lengths.size()); }
};
LoadSettlementCurves load_transfer_curves(const model::ProjectModel& project, int section,
                                          std::span<const int> lengths, int curveMode);

// A cell of the load-transfer data table: "(F15.5)", or "(ES15.5)" when the magnitude is
// 1e-5 or less (a zero reads 0.00000E+00), left-adjusted and trimmed.
std::string load_transfer_cell_text(double value);

}  // namespace results_values

#pragma once
// The older, reduced lateral road: element end forces and the global matrix of a beam on
// springs, three vector and matrix operations, the linear solution of the Run dialog's
// analysis into the lateral result tables, and a writer of the project's title fields. Node i
// (1-based) has its deflection at 2i - 1 and its rotation at 2i; h = L/n. SI units.
//
// The numerical routines return false, writing nothing, when n (or m) < 1 or a span is shorter
// than the routine reads or writes.

#include <cstdint>
#include <span>
#include <string_view>

#include "model/project_model.h"

namespace settlement_lateral {

// Outputs of PILE_FORCE, n + 1 entries each.
struct OldPileResults {
  std::span<double> deflection;
  std::span<double> rotation;
  std::span<double> moment;
  std::span<double> shear;
  std::span<double> depth;
  std::span<double> reaction;
};

// PILE_FORCE: per node the deflection, rotation, moment (-MA of the element below it, MB of the
// last element at the toe), shear, depth and soil reaction -Es w; ei per element (n), es per
// node (n + 1).
bool PILE_FORCE(std::span<const double> u, double length, std::int32_t n,
                std::span<const double> ei, std::span<const double> es,
                const OldPileResults& out);

// STIFF_MATRIX: the beam on springs with k*h/2 at each end of an element; head option 1 adds
// 5000 EI(1) to the head rotation term once per element.
bool STIFF_MATRIX(std::span<const double> ei, std::span<const double> es, double length,
                  std::int32_t n, std::span<double> matrix, std::int32_t head);

// UPDISPT: c = a + b over 2m entries.
bool UPDISPT(std::span<const double> a, std::span<const double> b, std::span<double> c,
             std::int32_t m);
// CONVER: d = b - a and r = |d| / |b| over 2m entries; r = 0 when both are zero.
bool CONVER(std::span<const double> a, std::span<const double> b, std::int32_t m,
            std::span<double> d, double& r);
// INFOR: y = A x, A of order 2m by columns.
bool INFOR(std::span<const double> matrix, std::span<const double> x, std::span<double> y,
           std::int32_t m);

// CALCPROPERTY: does nothing.
void CALCPROPERTY();

// The solution step of the Run dialog's analysis: the pile of ANALYSISOPTIONS (N elements over
// the maximum length, E I of PILEINFO) on the initial secant springs of its layers' p-y curves
// under LATERALNODALLOAD, solved once, into the node tables of LATERALRESULTS: 1-6 the pile's
// results, 7 the spring moduli, 8 the effective vertical stress, 9-12 the used depth, pu, pr and
// the reference displacement. The layers' p-multipliers scale pu and pr only when GROUPOPTION is
// 0 (group effects). The model stays in the user's units; the tables are SI. Returns false,
// leaving the tables as they were, for N outside 1..500, no layers, D, L or EI not positive and
// finite, or displacements that are not finite (springs too few to hold the pile).
bool solve_old_lateral_run(model::ProjectModel& project);

// SAVEFILE: the title, job number, date and design engineer fields of PROJECTTITLE (64
// characters each) and its description (1280), nothing else, replacing the named file safely.
// The name is blank-padded and trimmed. Returns 0 when written, 1 (the file could not be
// opened) for a blank name, one over 256 bytes or a file that could not be created, and 2 when
// a write or the replacement failed; the old file then stays whole.
int SAVEFILE(const model::ProjectModel& project, std::string_view name);

}  // namespace settlement_lateral

// The older lateral road: its beam-on-springs routines, the Run dialog's linear solution and the
// title writer.

#include "settlement_lateral/old_lateral_run.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lateral_math.h"
#include "services/atomic_save.h"
#include "services/fixed_text.h"
#include "services/statuses.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/py_tables.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using detail::hold;
using detail::positive_finite;

// This limit applies to the name after trimming: SAVEFILE accepts 256 bytes and answers 257 with
// kOpenFailed before anything is opened.
constexpr std::size_t kMaxNameBytes = 256;

}  // namespace

// Recovers node results from a solved displacement vector by multiplying each element's beam
// matrix by its four end displacements. u alternates deflection and rotation from the head down,
// so it holds 2(n + 1) entries, while ei is per element and es per node. Every length is checked
// before the first write, so a false return leaves the outputs untouched.
bool PILE_FORCE(std::span<const double> u, double length, std::int32_t n,
                std::span<const double> ei, std::span<const double> es,
                const OldPileResults& out) {
  if (n < 1) return false;
  const auto elements = static_cast<std::size_t>(n);
  const std::size_t nodes = elements + 1;
  if (!hold(2 * nodes, u) || !hold(elements, ei) ||
      !hold(nodes, es, out.deflection, out.rotation, out.moment, out.shear, out.depth,
            out.reaction))
    return false;
  const double h = length / n;
  double vb = 0.0;
  double mb = 0.0;
  for (std::size_t e = 1; e <= elements; ++e) {
    const double a = 12.0 * ei[e - 1] / (h * h * h);
    const double b = 6.0 * ei[e - 1] / (h * h);
    const double c = 4.0 * ei[e - 1] / h;
    const double d = 2.0 * ei[e - 1] / h;
    const double ya = u[2 * e - 2], ta = u[2 * e - 1], yb = u[2 * e], tb = u[2 * e + 1];
    const double va = (a + 0.5 * h * es[e - 1]) * ya + b * (ta + tb) - a * yb;
    const double ma = b * (ya - yb) + c * ta + d * tb;
    // Each pass overwrites the lower-end force and moment. After the loop they belong to the last
    // element, which is how the toe gets its values without an element below it.
    vb = -a * ya - b * (ta + tb) + (a + 0.5 * h * es[e]) * yb;
    mb = b * (ya - yb) + d * ta + c * tb;
    out.deflection[e - 1] = ya;
    out.rotation[e - 1] = ta;
    // Element end moments are positive in the direction of the rotations, so the upper end changes
    // sign here while the toe takes mb as it is. Shear is the reverse: va is kept and vb is
    // negated. Both ends of an element thus share one sign convention.
    out.moment[e - 1] = -ma;
    out.shear[e - 1] = va;
    out.depth[e - 1] = static_cast<double>(e - 1) * h;
    out.reaction[e - 1] = -es[e - 1] * ya;
  }
  out.deflection[elements] = u[2 * elements];
  out.rotation[elements] = u[2 * elements + 1];
  out.moment[elements] = mb;
  out.shear[elements] = -vb;
  out.depth[elements] = length;
  out.reaction[elements] = -es[elements] * u[2 * elements];
  return true;
}

bool STIFF_MATRIX(std::span<const double> ei, std::span<const double> es, double length,
                  std::int32_t n, std::span<double> matrix, std::int32_t head) {
  if (n < 1) return false;
  const auto elements = static_cast<std::size_t>(n);
  // The element matrices are those of the lateral solver: its assembly with EI per element
  // (the toe node's entry is never read) and the springs per node.
  std::vector<double> ei_nodes(elements + 1);
  if (!hold(elements, ei)) return false;
  for (std::size_t e = 0; e < elements; ++e) ei_nodes[e] = ei[e];
  ei_nodes[elements] = ei[elements - 1];
  if (!CALCULATESTIFFNESSMATRIX(ei_nodes, es, length, n, matrix, 0, 0.0)) return false;
  // The fixed head is a very stiff rotational spring, not a removed unknown, so the order of the
  // system stays the same. The index is row 2, column 2, the head's rotation. The penalty grows
  // with n: 100 elements give 500000 times the first EI.
  if (head == kHeadFixed) matrix[2 * (elements + 1) + 1] += 5000.0 * ei[0] * static_cast<double>(n);
  return true;
}

// Here and in CONVER and INFOR, m counts nodes rather than elements, so the vectors hold 2m
// entries.
bool UPDISPT(std::span<const double> a, std::span<const double> b, std::span<double> c,
             std::int32_t m) {
  if (m < 1) return false;
  const std::size_t size = 2 * static_cast<std::size_t>(m);
  if (!hold(size, a, b, c)) return false;
  for (std::size_t j = 0; j < size; ++j) c[j] = a[j] + b[j];
  return true;
}

// Measures the change from a to b relative to the newer vector b and leaves the difference in d.
// For a = (3, 3) and b = (3, 4), d is (0, 1) and r is 1 / 5 = 0.2. If b is zero and a is not, r
// comes out infinite, which reads as not converged.
bool CONVER(std::span<const double> a, std::span<const double> b, std::int32_t m,
            std::span<double> d, double& r) {
  if (m < 1) return false;
  const std::size_t size = 2 * static_cast<std::size_t>(m);
  if (!hold(size, a, b, d)) return false;
  double dd = 0.0;
  double bb = 0.0;
  for (std::size_t j = 0; j < size; ++j) {
    d[j] = b[j] - a[j];
    dd += d[j] * d[j];
    bb += b[j] * b[j];
  }
  // Two zero vectors agree.
  r = dd == 0.0 ? 0.0 : std::sqrt(dd) / std::sqrt(bb);
  return true;
}

// Multiplies column by column to follow the storage order. y is cleared before x is read, so the
// two must not share memory.
bool INFOR(std::span<const double> matrix, std::span<const double> x, std::span<double> y,
           std::int32_t m) {
  if (m < 1) return false;
  const std::size_t size = 2 * static_cast<std::size_t>(m);
  if (!hold(size * size, matrix) || !hold(size, x, y)) return false;
  for (std::size_t i = 0; i < size; ++i) y[i] = 0.0;
  for (std::size_t j = 0; j < size; ++j)
    for (std::size_t i = 0; i < size; ++i) y[i] += matrix[j * size + i] * x[j];
  return true;
}

void CALCPROPERTY() {}

// Makes one linear pass: ultimate resistance per node, spring stiffness at zero displacement,
// assembly, solution, then node results. Nothing is iterated, so the springs keep their initial
// stiffness however far the pile moves. The result tables are written after the last check, so a
// failed run keeps the earlier ones.
bool solve_old_lateral_run(model::ProjectModel& project) {
  const LateralInputSI si = lateral_input_si(project);
  const double ei = si.modulus * si.inertia;
  // Testing the product ei also catches an overflow of two finite factors. The bound on n matters
  // because the dense matrix below grows with its square: n = 100 gives order 202 and 40804
  // entries.
  if (si.n < 1 || si.n > kMaxElements || si.layer_count < 1 || !positive_finite(si.width) ||
      !positive_finite(si.length) || !positive_finite(ei))
    return false;
  const model::LateralLoadInput& load = project.LATERALLOADINPUT;
  const std::int32_t n = si.n;
  const auto nodes = static_cast<std::size_t>(n) + 1;
  const auto layers = static_cast<std::size_t>(si.layer_count);

  std::vector<std::int32_t> types(layers), water(layers);
  std::vector<double> thickness(layers), params(layers * kLayerParams), multiplier(layers);
  for (std::size_t l = 1; l <= layers; ++l) {
    const int j = static_cast<int>(l);
    types[l - 1] = si.layer_type[j];
    water[l - 1] = si.under_water[j];
    thickness[l - 1] = si.thickness[j];
    // Group effects (option 0) scale each layer by its p-multiplier; without them every layer
    // bears in full, whatever the table holds (a new model's table holds 0).
    multiplier[l - 1] = load.GROUPOPTION == 0 ? load.PMULTIPLIER[j] : 1.0;
    // The parameters are packed layer by layer, so parameter 3 of layer 2 lands at kLayerParams +
    // 2. The node parameters that CALCULATEKSTKSS reads are laid out the other way, parameter by
    // parameter.
    for (int k = 1; k <= kLayerParams; ++k)
      params[(l - 1) * kLayerParams + static_cast<std::size_t>(k - 1)] = si.params[j][k];
  }
  LayeredPileInputs layered;
  layered.n = n;
  layered.width = si.width;
  layered.length = si.length;
  layered.loading = load.CYCLICOPTION;
  layered.layer_count = si.layer_count;
  layered.layer_type = types;
  layered.under_water = water;
  layered.thickness = thickness;
  layered.params = params;
  layered.head_load = project.RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.SHEAR;
  layered.p_multiplier = multiplier;
  std::vector<double> used(nodes), node_params(nodes * kLayerParams), pu(nodes), pr(nodes),
      reference(nodes), stress(nodes);
  if (!CALCULATEPILENODEPULAYERED(layered, {used, node_params, pu, pr, reference, stress}))
    return false;

  const std::size_t order = 2 * nodes;
  // With all relative displacements zero, CALCULATEKSTKSS takes its small-displacement branch,
  // which gives each bearing node the chord stiffness up to its limit.
  std::vector<double> ei_nodes(nodes, ei), at_rest(order, 0.0), kt(nodes), es(nodes);
  SpringInputs springs;
  springs.n = n;
  springs.loading = load.CYCLICOPTION;
  springs.cycles = load.CYCLECOUNT;
  springs.used_depth = used;
  springs.params = node_params;
  springs.pu = pu;
  springs.pr = pr;
  springs.reference = reference;
  springs.width = si.width;
  springs.ei0 = ei_nodes;
  springs.relative = at_rest;
  CALCULATEKSTKSS(springs, kt, es);

  std::vector<double> matrix(order * order), f(order), u(order);
  const std::vector<double> ei_elements(static_cast<std::size_t>(n), ei);
  STIFF_MATRIX(ei_elements, es, si.length, n, matrix, load.HEADCONNECTION);
  // A partially restrained head keeps the user's spring.
  if (load.HEADCONNECTION == kHeadRotationalSpring) matrix[order + 1] += load.ROTATIONALSPRING;
  for (std::size_t j = 0; j < order; ++j) f[j] = load.LATERALNODALLOAD[static_cast<int>(j) + 1];
  COLSOL_SOLVER(matrix, f, u, n);
  // Springs of 0 leave the stiffness singular (an all-air profile, zero p-multipliers): no
  // finite displacements, nothing to store.
  for (double x : u)
    if (!std::isfinite(x)) return false;

  std::vector<double> w(nodes), t(nodes), m(nodes), v(nodes), z(nodes), p(nodes);
  PILE_FORCE(u, si.length, n, ei_elements, es, {w, t, m, v, z, p});
  auto& tables = project.LATERALRESULTS.NODETABLES;
  // The position in this list is the table number less one, so table 7 receives es. Reordering it
  // changes what each stored table means, and it must hold at least kLateralNodeTables entries.
  const std::vector<double>* columns[] = {&w, &t, &m, &v, &z, &p, &es, &stress,
                                          &used, &pu, &pr, &reference};
  for (int table = 1; table <= model::kLateralNodeTables; ++table)
    for (std::size_t i = 0; i < nodes; ++i)
      tables[table][static_cast<int>(i) + 1] = (*columns[table - 1])[i];
  return true;
}

// Writes the five title fields end to end, with no separator added between them. Returns 0 on
// success.
int SAVEFILE(const model::ProjectModel& project, std::string_view name) {
  const std::string_view trimmed = services::trimmed(name);
  if (trimmed.empty() || trimmed.size() > kMaxNameBytes) return services::status::kOpenFailed;
  const model::ProjectTitle& title = project.PROJECTTITLE;
  std::string text;
  for (std::string_view field : {title.TITLE.view(), title.JOBNUMBER.view(),
                                 title.PROJECTDATE.view(), title.ENGINEER.view(),
                                 title.DESCRIPTION.view()})
    text.append(field);
  // Set once the writer callback runs, this tells a target that could not be opened from a write
  // that failed later.
  bool opened = false;
  const int saved = services::atomic_save(std::string(trimmed), [&](int fd) {
    opened = true;
    return services::write_fully(fd, text.data(), text.size());
  });
  if (saved == 0) return 0;
  return opened ? services::status::kReadWriteFailed : services::status::kOpenFailed;
}

}  // namespace settlement_lateral

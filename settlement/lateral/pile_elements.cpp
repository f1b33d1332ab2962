// The pile's elements and springs, the global matrices and the small vector routines of the
// lateral solver.

#include "settlement_lateral/pile_elements.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lateral_math.h"
#include "model/levels.h"
#include "pile_band.h"
#include "settlement_lateral/py_curves.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using detail::finite_or_zero;
using detail::hold;

// n counts elements, so 10 elements have 11 nodes. Callers reject n below 1 first, since a
// negative value would turn into a huge size here.
std::size_t nodes_of(std::int32_t n) { return static_cast<std::size_t>(n) + 1; }
// Each node has two unknowns: node i, counted from 0, keeps its deflection at 2i and its rotation
// at 2i + 1. Ten elements give order 22.
std::size_t order_of(std::int32_t n) { return 2 * nodes_of(n); }

// Entry (i, j), 1-based, of a square matrix of order m stored by columns.
inline double& at(std::span<double> k, std::size_t m, std::size_t i, std::size_t j) {
  // Entry (2, 2), the head's rotation, is therefore at m + 1.
  return k[(j - 1) * m + (i - 1)];
}

// The five-point forward difference needs the curve at y + 4 delta.
double curve_at(const PyCurveArgs& args, double y) {
  // Starting at 0 makes the node carry no resistance if the call leaves p unwritten.
  double p = 0.0;
  PYCALCULATION(args, y, p);
  return p;
}

// Up to limit the spring is taken as a straight chord; beyond it, step is the spacing of the
// finite difference.
struct SmallDisplacement {
  double limit = 0.0;  // y0
  double step = 0.0;   // delta
};

// Picks the two lengths by curve type. reference is passed by reference because the liquefied-sand
// case can raise it, so the caller must hand it to the curve after this call and not before.
SmallDisplacement small_displacement(std::int32_t code, double& reference, double width,
                                     double depth, double pu, double modulus) {
  // The default step is the smaller of a tenth of the reference and a thousandth of the width.
  // With width 1 and reference 0.005 it is 0.0005.
  double step = reference * 0.1 < 0.001 * width ? reference * 0.1 : 0.001 * width;
  double limit = 0.01 * reference;
  switch (code) {
    case kPyApiSoftClay: case kPySoftClay: case kPyStiffClayNoWater: case kPyStiffClayModified:
      limit = 0.5 * reference;
      step = 0.1 * reference;
      break;
    case kPyLiquefiedSand:
      // A very small reference is raised to a hundredth of the width, which keeps limit and step
      // away from zero. For width 1, a reference of 0.005 becomes 0.01 with step 0.001; 0.05 stays
      // and gives limit 0.025 and step 0.005; 0.2 gives limit 0.1 and step 0.01.
      if (reference <= 0.01 * width) {
        reference = 0.01 * width;
        limit = 0.01 * width;
        step = 0.001 * width;
      } else {
        limit = 0.5 * reference;
        step = reference <= 0.1 * width ? 0.1 * reference : 0.05 * reference;
      }
      break;
    case kPyWeakRock: {
      // Rises linearly from 100 at the surface to 500 at three widths, then stays there: a depth
      // of 1.5 widths gives 300. A negative depth also takes 500.
      const double factor = depth >= 0.0 && depth <= 3.0 * width
                                ? 100.0 + 133.33333333333331 * depth / width
                                : 500.0;
      // This is where the line factor * modulus * y meets the curve pu / 2 * (y / reference)^0.25.
      // Solving for y raises the quotient to 4/3, written as 1.333. Zero inputs can make it
      // non-finite, hence finite_or_zero.
      limit = finite_or_zero(
          std::pow(pu / (2.0 * factor * modulus * std::pow(reference, 0.25)), 1.333));
      break;
    }
    case kPyElasticPlastic: case kPyElastic: limit = reference; break;
    default: break;
  }
  return {limit, step};
}

// The beam matrix of one element, with k*h/2 of spring at each end, handed entry by entry
// (1-based degrees 2e-1 .. 2e+2) to `add(i, j, value)`.
template <typename Add>
void element_entries(std::size_t e, double ei, double h, double upper_spring, double lower_spring,
                     Add add) {
  // For EI = 1000 and h = 0.5 these are a = 96000, b = 24000, c = 8000 and d = 4000.
  const double a = 12.0 * ei / (h * h * h);
  const double b = 6.0 * ei / (h * h);
  const double c = 4.0 * ei / h;
  const double d = 2.0 * ei / h;
  // Rows and columns run upper deflection, upper rotation, lower deflection, lower rotation.
  // Springs act on the two deflections alone. An inner node collects h/2 from the element on each
  // side, so it gets a full h of spring, while head and toe get half.
  const double local[4][4] = {{a + 0.5 * h * upper_spring, b, -a, b},
                              {b, c, -b, d},
                              {-a, -b, a + 0.5 * h * lower_spring, -b},
                              {b, d, -b, c}};
  // Neighbouring elements overlap by one node: element 1 covers unknowns 1 to 4 and element 2
  // covers 3 to 6. The callback must therefore add to an entry, not replace it.
  const std::size_t base = 2 * e - 1;
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t s = 0; s < 4; ++s) add(base + r, base + s, local[r][s]);
}

// The first row of lateral column j that the skyline holds: the node above's deflection.
std::size_t lateral_first_row(std::size_t j) {
  // Columns 5 and 6 belong to node 3 and start at row 3. The test on node keeps the unsigned
  // subtraction from wrapping for node 1, whose columns start at row 1.
  const std::size_t node = (j + 1) / 2;
  return node >= 3 ? 2 * node - 3 : 1;
}

// The active-column solver on the heights `first_row(j)`, each the 1-based row of the first
// entry of column j that takes part, reading entry (i, j), i <= j, as K(i, j). Work arrays hold
// the skyline only.
template <typename Entry, typename Heights>
void active_column(Entry K, std::span<const double> b, std::span<double> x, std::size_t m,
                   Heights first_row) {
  // Counts the entries strictly above the diagonal. With the lateral heights, columns 2 to 6 hold
  // 1, 2, 3, 2 and 3 entries, so start[7] is 11. Column 1 must report first row 1, since it has
  // nothing above its diagonal.
  std::vector<std::size_t> start(m + 2, 0);  // start[j]: offset of column j's rows
  for (std::size_t j = 1; j <= m; ++j) start[j + 1] = start[j] + (j - first_row(j));
  std::vector<double> l(start[m + 1]), g(start[m + 1]), d(m + 1), v(m + 1);
  const auto L = [&](std::size_t i, std::size_t j) -> double& {
    return l[start[j] + (i - first_row(j))];
  };
  const auto G = [&](std::size_t i, std::size_t j) -> double& {
    return g[start[j] + (i - first_row(j))];
  };
  // Factors the symmetric matrix into a unit triangle L and a diagonal d, column by column,
  // reading the upper triangle alone. There is no pivoting: a zero pivot gives non-finite numbers
  // that run on into x, so a caller that may pass a singular matrix has to test the result.
  d[1] = K(1, 1);
  for (std::size_t j = 2; j <= m; ++j) {
    const std::size_t mj = first_row(j);
    for (std::size_t i = mj; i < j; ++i) {
      double sum = K(i, j);
      // Rows above either column's first entry are zero and have no storage, so the sum starts at
      // the lower of the two tops. Starting higher up would index outside a column's slice.
      const std::size_t from = first_row(i) > mj ? first_row(i) : mj;
      for (std::size_t r = from; r < i; ++r) sum -= L(r, i) * G(r, j);
      // G keeps the value before division by the pivot, which is L times d. Later entries and the
      // diagonal need one factor of each kind, so d is not multiplied in again.
      G(i, j) = sum;
      L(i, j) = sum / d[i];
    }
    double dj = K(j, j);
    for (std::size_t r = mj; r < j; ++r) dj -= L(r, j) * G(r, j);
    d[j] = dj;
  }
  // Forward substitution, followed by division by the pivots. b is last read here, before x is
  // first written.
  v[1] = b[0];
  for (std::size_t j = 2; j <= m; ++j) {
    double sum = b[j - 1];
    for (std::size_t r = first_row(j); r < j; ++r) sum -= L(r, j) * v[r];
    v[j] = sum;
  }
  for (std::size_t j = 1; j <= m; ++j) v[j] /= d[j];
  x[m - 1] = v[m];
  for (std::size_t j = m; j >= 2; --j) {
    // Once x for column j is known, its share is taken out of all rows above. By the time v[j - 1]
    // is copied to x, every later column has been subtracted from it, so the order from the bottom
    // up matters.
    for (std::size_t r = first_row(j); r < j; ++r) v[r] -= L(r, j) * x[j - 1];
    x[j - 2] = v[j - 1];
  }
}

// Entry (i, j), 1-based, of a dense matrix of order m.
auto dense_entry(std::span<const double> k, std::size_t m) {
  return [k, m](std::size_t i, std::size_t j) { return k[(j - 1) * m + (i - 1)]; };
}

// f is cleared before u is read, so they must not overlap.
void dense_product(std::span<const double> k, std::span<const double> u, std::span<double> f,
                   std::size_t m) {
  for (std::size_t i = 0; i < m; ++i) f[i] = 0.0;
  for (std::size_t j = 0; j < m; ++j) {
    const double uj = u[j];
    const double* column = k.data() + j * m;
    for (std::size_t i = 0; i < m; ++i) f[i] += column[i] * uj;
  }
}

// r is the out-of-balance load at load factor lambda. The ratio divides by the norm of the
// unscaled f_ref, so it does not shrink or grow with lambda in the denominator. f_ref must have a
// nonzero entry for the ratio to be finite.
void residual(std::size_t m, std::span<const double> f_int, std::span<const double> f_ref,
              std::span<double> r, double lambda, double& ratio) {
  double rr = 0.0;
  double ff = 0.0;
  for (std::size_t j = 0; j < m; ++j) {
    r[j] = lambda * f_ref[j] - f_int[j];
    rr += r[j] * r[j];
    ff += f_ref[j] * f_ref[j];
  }
  ratio = std::sqrt(rr) / std::sqrt(ff);
}

}  // namespace

// Gives each element a bending stiffness sampled at its upper node. segment_value holds
// stiffnesses for an ordinary pile but limiting moments when option is kElasticPlasticPile.
// Without segments both cases give first * second.
bool CALCULATEEI(std::int32_t n, double length, double second, double first,
                 std::int32_t option, std::int32_t segments,
                 std::span<const double> segment_length, std::span<const double> segment_value,
                 std::span<const double> u, std::span<double> ei) {
  if (n < 1 || segments < 0 || !hold(order_of(n), u) || !hold(nodes_of(n), ei) ||
      !hold(static_cast<std::size_t>(segments), segment_length, segment_value))
    return false;
  const double ei0 = first * second;
  const double h = length / n;
  const auto segment_value_at = [&](double z) {
    if (segments == 0) return ei0;
    // A depth beyond the last segment keeps the last value. With segments of 3 and 2, z = 3
    // touches both and takes the second, and z = 6 falls back to it as well.
    double value = segment_value[static_cast<std::size_t>(segments) - 1];
    double top = 0.0;
    for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
      const double bottom = top + segment_length[s];
      // The last segment holding z wins: a node on a joint takes the segment below
      // (model::depth_order).
      if (model::depth_order(z, top) >= 0 && model::depth_order(z, bottom) <= 0) value = segment_value[s];
      top = bottom;
    }
    return value;
  };
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    const double value = segment_value_at(static_cast<double>(i - 1) * length / n);
    if (option != kElasticPlasticPile) {
      ei[i - 1] = value;
      continue;
    }
    const double w1 = u[2 * i - 2], t1 = u[2 * i - 1], w2 = u[2 * i], t2 = u[2 * i + 1];
    // Curvature at the element's upper end, from its four end displacements. The absolute value
    // makes the moment limit work alike for bending either way.
    const double kappa =
        std::fabs(6.0 * w1 / (h * h) + 4.0 * t1 / h - 6.0 * w2 / (h * h) + 2.0 * t2 / h);
    const double mu = segments == 0 ? kappa * ei0 : value;
    // Past the limiting moment the element gets the secant stiffness that carries exactly that
    // moment at the present curvature. With ei0 = 1000, kappa = 0.02 and mu = 15, the elastic
    // moment would be 20, so the result is 15 / 0.02 = 750. Zero curvature keeps ei0 and avoids
    // the division.
    ei[i - 1] = kappa > 0.0 && mu < kappa * ei0 ? mu / kappa : ei0;
  }
  // The toe has no element of its own, so it repeats the last one to fill the per-node array.
  ei[static_cast<std::size_t>(n)] = ei[static_cast<std::size_t>(n) - 1];
  return true;
}

// Finds each node's tangent stiffness kt and secant stiffness ks from its p-y curve at the size of
// the relative displacement. A false return comes before any write.
bool CALCULATEKSTKSS(const SpringInputs& in, std::span<double> kt, std::span<double> ks) {
  if (in.n < 1) return false;
  const std::size_t nodes = nodes_of(in.n);
  if (!hold(nodes, in.used_depth, in.pu, in.pr, in.reference, in.ei0, kt, ks) ||
      !hold(order_of(in.n), in.relative) ||
      !hold(nodes * kLayerParams, in.params))
    return false;
  for (std::size_t i = 0; i < nodes; ++i) {
    // Parameters are stored one after another for all nodes, counted from 1. With 11 nodes,
    // parameter 6 of the first node, its curve code, is at index 55.
    const auto param = [&](std::size_t k) { return in.params[(k - 1) * nodes + i]; };
    const std::int32_t code = py_code_of(param(6));
    PyCurveArgs args;
    args.code = code;
    args.loading = in.loading;
    args.cycles = in.cycles;
    args.width = in.width;
    args.depth = in.used_depth[i];
    // The slot that holds the modulus depends on the curve: parameter 5 for the clays and sands
    // listed, 4 for the rock and elastic types. Curves not listed keep the defaults of
    // PyCurveArgs.
    switch (code) {
      case kPyStiffClayModified: case kPyStiffClayWater: case kPyApiSand: case kPySand:
        args.modulus = param(5);
        break;
      case kPyWeakRock: case kPySofteningRock: case kPyElasticPlastic: case kPyElastic:
        args.modulus = param(4);
        args.poisson = param(5);
        break;
      case kPyMassiveRock: args.modulus = param(4); break;
      default: break;
    }
    args.ei = in.ei0[i];
    args.pu = in.pu[i];
    args.pr = in.pr[i];
    double reference = in.reference[i];
    // For these curves the stored reference is replaced by the displacement at which a line of
    // slope 0.65 * modulus / (1 - poisson^2) reaches pu. With modulus 1000, poisson 0.5 and pu 65
    // it is 0.75 * 65 / 650 = 0.075.
    if (code == kPyMassiveRock || code == kPySofteningRock || code == kPyElasticPlastic ||
        code == kPyElastic)
      reference = finite_or_zero((1.0 - args.poisson * args.poisson) * in.pu[i] /
                                 (0.65 * args.modulus));
    const SmallDisplacement small =
        small_displacement(code, reference, in.width, args.depth, in.pu[i], args.modulus);
    args.reference = reference;
    // Air and water bear nothing, so both stiffnesses are zero and no curve is evaluated.
    if (code == kPyAir || code == kPyWater) {
      kt[i] = ks[i] = 0.0;
      continue;
    }
    const double y = std::fabs(in.relative[2 * i]);
    // Near rest, tangent and secant are both the chord to the limit, which avoids dividing by a
    // displacement of zero. The negated test also sends a NaN displacement this way.
    if (!(y > small.limit)) {
      kt[i] = ks[i] = finite_or_zero(curve_at(args, small.limit) / small.limit);
      continue;
    }
    const double delta = small.step;
    const double p0 = curve_at(args, y);
    const double p1 = curve_at(args, y + delta);
    const double p2 = curve_at(args, y + 2.0 * delta);
    const double p3 = curve_at(args, y + 3.0 * delta);
    const double p4 = curve_at(args, y + 4.0 * delta);
    // The difference looks forward from y, so it does not reach back into the chord range. On a
    // straight line p = y the weights give (48 - 72 + 48 - 12) * delta / (12 * delta) = 1, the
    // right slope.
    kt[i] = finite_or_zero((-25.0 * p0 + 48.0 * p1 - 36.0 * p2 + 16.0 * p3 - 3.0 * p4) /
                           (12.0 * delta));
    ks[i] = finite_or_zero(p0 / y);
  }
  return true;
}

// Assembles the dense beam-on-springs matrix. k is stiffness per unit length at each node and is
// turned into node springs by the element matrices. The head options add to the head's rotation
// diagonal; other values leave the head free to rotate.
bool CALCULATESTIFFNESSMATRIX(std::span<const double> ei, std::span<const double> k,
                              double length, std::int32_t n, std::span<double> matrix,
                              std::int32_t head, double head_spring) {
  if (n < 1) return false;
  const std::size_t m = order_of(n);
  if (!hold(nodes_of(n), ei, k) || !hold(m * m, matrix)) return false;
  for (std::size_t j = 0; j < m * m; ++j) matrix[j] = 0.0;
  const double h = length / n;
  for (std::size_t e = 1; e <= static_cast<std::size_t>(n); ++e)
    element_entries(e, ei[e - 1], h, k[e - 1], k[e],
                    [&](std::size_t i, std::size_t j, double v) { at(matrix, m, i, j) += v; });
  if (head == kHeadFixed) at(matrix, m, 2, 2) += 5000.0 * ei[0];
  else if (head == kHeadRotationalSpring) at(matrix, m, 2, 2) += head_spring;
  return true;
}

// The axial counterpart has one unknown per node. Each element uses the mean EA of its two ends,
// and k is added to the diagonal as it is, so it must already be a whole node's spring, not a
// value per unit length as in the lateral matrix.
bool CALCULATESTIFFNESSMATRIXFUNDARA(std::span<const double> ea, std::span<const double> k,
                                     double base_spring, double length, std::int32_t n,
                                     std::span<double> matrix) {
  if (n < 1) return false;
  const std::size_t m = nodes_of(n);
  if (!hold(m, ea, k) || !hold(m * m, matrix)) return false;
  for (std::size_t j = 0; j < m * m; ++j) matrix[j] = 0.0;
  const double h = length / n;
  for (std::size_t e = 1; e <= static_cast<std::size_t>(n); ++e) {
    const double stiffness = 0.5 * (ea[e - 1] + ea[e]) / h;
    at(matrix, m, e, e) += stiffness;
    at(matrix, m, e + 1, e + 1) += stiffness;
    at(matrix, m, e, e + 1) -= stiffness;
    at(matrix, m, e + 1, e) -= stiffness;
  }
  for (std::size_t i = 1; i <= m; ++i) at(matrix, m, i, i) += k[i - 1];
  at(matrix, m, m, m) += base_spring;
  return true;
}

bool COLSOL_SOLVER(std::span<const double> matrix, std::span<const double> b,
                   std::span<double> x, std::int32_t n) {
  if (n < 1) return false;
  const std::size_t m = order_of(n);
  if (!hold(m * m, matrix) || !hold(m, b, x)) return false;
  active_column(dense_entry(matrix, m), b, x, m, lateral_first_row);
  return true;
}

bool COLSOL_SOLVERFDR(std::span<const double> matrix, std::span<const double> b,
                      std::span<double> x, std::int32_t n) {
  if (n < 1) return false;
  const std::size_t m = nodes_of(n);
  if (!hold(m * m, matrix) || !hold(m, b, x)) return false;
  // Each axial node couples with its direct neighbours, so a column's first entry is one row above
  // the diagonal.
  active_column(dense_entry(matrix, m), b, x, m,
                [](std::size_t j) -> std::size_t { return j >= 2 ? j - 1 : 1; });
  return true;
}

// Turns soil movement at the listed nodes into equivalent nodal forces. Unlisted nodes and all
// rotation entries stay zero, and node numbers outside 1 to n + 1 are skipped.
bool CALCULATEDISPLACEMENTLOAD(std::int32_t n, double length, std::span<const double> k,
                               std::span<const double> pu, std::span<const double> ys,
                               std::span<const double> u, std::span<double> f,
                               std::int32_t count, std::span<const std::int32_t> nodes) {
  if (n < 1) return false;
  const std::size_t m = order_of(n);
  const std::size_t listed = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (!hold(nodes_of(n), k, pu, ys) || !hold(m, u, f) || !hold(listed, nodes)) return false;
  for (std::size_t j = 0; j < m; ++j) f[j] = 0.0;
  const double h = length / n;
  for (std::size_t e = 0; e < listed; ++e) {
    const std::int32_t v = nodes[e];
    if (v < 1 || v > n + 1) continue;
    const std::size_t i = static_cast<std::size_t>(v) - 1;
    // Head and toe stand for half an element length, matching the springs of the stiffness matrix.
    const double t = v == 1 || v == n + 1 ? 0.5 * h : h;
    const double movement = 0.001 * ys[i] * k[i] * t;
    // Taking the smaller value holds k times the soil's movement past the pile to at most pu. ys
    // is scaled by 0.001 to the unit of u. With k = 1000, t = 0.5, ys = 20, u = 0.004 and pu = 5,
    // movement is 10 and the cap 2 + 2.5 = 4.5, so 4.5 is applied. Assignment means a node listed
    // twice is not loaded twice.
    const double capped = k[i] * t * u[2 * i] + pu[i] * t;
    f[2 * i] = capped < movement ? capped : movement;
  }
  return true;
}

bool CALCULATEINTERNALFORCE(std::span<const double> matrix, std::span<const double> u,
                            std::span<double> f, std::int32_t n) {
  if (n < 1) return false;
  const std::size_t m = order_of(n);
  if (!hold(m * m, matrix) || !hold(m, u, f)) return false;
  dense_product(matrix, u, f, m);
  return true;
}

bool CALCULATEINTERNALFORCEFDR(std::span<const double> matrix, std::span<const double> u,
                               std::span<double> f, std::int32_t n) {
  if (n < 1) return false;
  const std::size_t m = nodes_of(n);
  if (!hold(m * m, matrix) || !hold(m, u, f)) return false;
  dense_product(matrix, u, f, m);
  return true;
}

bool CONVERCHECK(std::int32_t n, std::span<const double> f_int, std::span<const double> f_ref,
                 std::span<double> r, double lambda, double& ratio) {
  if (n < 1 || !hold(order_of(n), f_int, f_ref, r)) return false;
  residual(order_of(n), f_int, f_ref, r, lambda, ratio);
  return true;
}

bool CONVERCHECKFDR(std::int32_t n, std::span<const double> f_int,
                    std::span<const double> f_ref, std::span<double> r, double lambda,
                    double& ratio) {
  if (n < 1 || !hold(nodes_of(n), f_int, f_ref, r)) return false;
  residual(nodes_of(n), f_int, f_ref, r, lambda, ratio);
  return true;
}

// Status tells which outputs to read: 0 sets x1 and x2, 1 sets x1 and x0 to the single root, and 2
// sets no root. For 1, -3, 2 the roots are x1 = 2 and x2 = 1. With a = 0 the equation is solved as
// a linear one.
void QUADEQSOLVER(double a, double b, double c, double& x1, double& x2, double& x0,
                  std::int32_t& status) noexcept {
  if (a != 0.0) {
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) {
      status = 2;
    } else if (disc == 0.0) {
      x0 = x1 = -b / (2.0 * a);
      status = 1;
    } else {
      const double root = std::sqrt(disc);
      x1 = (root - b) / (2.0 * a);
      x2 = -(root + b) / (2.0 * a);
      status = 0;
    }
  } else if (b != 0.0) {
    x0 = x1 = -c / b;
    status = 1;
  } else {
    status = 2;
  }
}

// Rebuilds end forces element by element, as PILE_FORCE does, but takes ei per node and allows for
// soil movement in the reaction.
bool CALCULATEPILEDISPFORCE(std::int32_t n, double length, std::span<const double> u,
                            std::span<const double> ys, std::span<const double> k,
                            std::span<const double> ei, const PileNodeResults& out) {
  if (n < 1) return false;
  const std::size_t nodes = nodes_of(n);
  if (!hold(order_of(n), u) ||
      !hold(nodes, ys, k, ei, out.deflection, out.rotation, out.moment, out.shear,
            out.reaction))
    return false;
  const double h = length / n;
  double f3 = 0.0;
  double f4 = 0.0;
  for (std::size_t e = 1; e <= static_cast<std::size_t>(n); ++e) {
    const double a = 12.0 * ei[e - 1] / (h * h * h);
    const double b = 6.0 * ei[e - 1] / (h * h);
    const double c = 4.0 * ei[e - 1] / h;
    const double d = 2.0 * ei[e - 1] / h;
    const double w1 = u[2 * e - 2], t1 = u[2 * e - 1], w2 = u[2 * e], t2 = u[2 * e + 1];
    const double f1 = (a + 0.5 * h * k[e - 1]) * w1 + b * t1 - a * w2 + b * t2;
    const double f2 = b * w1 + c * t1 - b * w2 + d * t2;
    f3 = -a * w1 - b * t1 + (a + 0.5 * h * k[e]) * w2 - b * t2;
    f4 = b * w1 + d * t1 - b * w2 + c * t2;
    out.deflection[e - 1] = w1;
    out.rotation[e - 1] = t1;
    out.shear[e - 1] = f1;
    out.moment[e - 1] = -f2;
    // The spring works on the soil's movement less the pile's: k = 1000, ys = 20 and w1 = 0.004
    // give 1000 * (0.02 - 0.004) = 16.
    out.reaction[e - 1] = k[e - 1] * (0.001 * ys[e - 1] - w1);
  }
  const std::size_t toe = nodes - 1;
  out.deflection[toe] = u[2 * toe];
  out.rotation[toe] = u[2 * toe + 1];
  out.shear[toe] = -f3;
  out.moment[toe] = f4;
  out.reaction[toe] = -k[toe] * u[2 * toe];
  return true;
}

bool CALCULATEPILEDISPFORCEFDR(std::int32_t n, std::span<const double> u,
                               std::span<const double> k, double base_spring, double head_load,
                               std::span<double> axial_force, std::span<double> displacement,
                               std::span<double> spring_force, double& base_force) {
  if (n < 1) return false;
  const std::size_t nodes = nodes_of(n);
  if (!hold(nodes, u, k, axial_force, displacement, spring_force)) return false;
  // Walks down from the head load, shedding each node's spring force before storing, so
  // axial_force is the load just below the node. A head load of 100 with spring forces 30, 20 and
  // 10 leaves 70, 50 and 40; in equilibrium the last equals base_force.
  double carried = head_load;
  for (std::size_t i = 0; i < nodes; ++i) {
    displacement[i] = u[i];
    spring_force[i] = k[i] * u[i];
    carried -= spring_force[i];
    axial_force[i] = carried;
  }
  base_force = base_spring * u[nodes - 1];
  return true;
}

namespace detail {

void band_stiffness(std::span<const double> ei, std::span<const double> k, double length,
                    std::int32_t n, std::span<double> band, std::int32_t head,
                    double head_spring) {
  const std::size_t m = order_of(n);
  for (std::size_t j = 0; j < m * kBandRows; ++j) band[j] = 0.0;
  const double h = length / n;
  // The same additions as the dense assembly, on and above the diagonal only.
  for (std::size_t e = 1; e <= static_cast<std::size_t>(n); ++e)
    element_entries(e, ei[e - 1], h, k[e - 1], k[e], [&](std::size_t i, std::size_t j, double v) {
      // The mirrored entries must be dropped, because j - i is unsigned and would wrap for i above
      // j.
      if (i <= j) band[(j - 1) * kBandRows + (j - i)] += v;
    });
  // Offset kBandRows is the diagonal of column 2, the head's rotation.
  if (head == kHeadFixed) band[kBandRows] += 5000.0 * ei[0];
  else if (head == kHeadRotationalSpring) band[kBandRows] += head_spring;
}

void band_product(std::span<const double> band, std::span<const double> u, std::span<double> f) {
  const std::size_t m = u.size();
  const auto entry = [&](std::size_t i, std::size_t j) {  // 0-based, |i - j| <= 3
    // Entries below the diagonal are not stored, so symmetry supplies them from the column of the
    // larger index.
    return i <= j ? band[j * kBandRows + (j - i)] : band[i * kBandRows + (i - j)];
  };
  // Summed by ascending column, as the dense product does.
  for (std::size_t i = 0; i < m; ++i) {
    double sum = 0.0;
    // Clamps the columns to those within three of the diagonal and inside the matrix. Reaching
    // further would read another column's slots.
    const std::size_t from = i >= kBandRows - 1 ? i - (kBandRows - 1) : 0;
    const std::size_t to = i + kBandRows - 1 < m ? i + kBandRows - 1 : m - 1;
    for (std::size_t j = from; j <= to; ++j) sum += entry(i, j) * u[j];
    f[i] = sum;
  }
}

void band_solve(std::span<const double> band, std::span<const double> b, std::span<double> x) {
  // Shares the dense solver's elimination and column heights. Those reach at most three rows above
  // the diagonal, for example rows 3 to 6 in column 6, which is what four slots per column can
  // hold.
  active_column(
      [band](std::size_t i, std::size_t j) { return band[(j - 1) * kBandRows + (j - i)]; }, b,
      x, b.size(), lateral_first_row);
}

}  // namespace detail
}  // namespace settlement_lateral

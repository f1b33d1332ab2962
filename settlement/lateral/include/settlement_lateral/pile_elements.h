#pragma once
// The finite elements of a pile on soil springs: bending stiffness per element, spring
// stiffnesses from the p-y curves, the global stiffness matrix, the skyline equation solver and
// the small vector routines around the lateral solver; with the one-degree-of-freedom axial
// variants (suffix FDR). Node i (1-based) lies at depth (i - 1)h, h = L/n; in the lateral
// routines degree 2i - 1 is its deflection and 2i its rotation, vectors hold 2n + 2 entries and
// matrices are dense, square and stored by columns. Springs are per metre of pile (kN/m per m)
// in the lateral routines and whole nodal values (kN/m) in the axial ones. SI units.
//
// Every routine returns false, writing nothing, when n < 1 or a span is shorter than the
// routine reads or writes; otherwise it computes as its comment says and tests nothing else.

#include <cstdint>
#include <span>

namespace settlement_lateral {

// Head conditions of the lateral stiffness matrix; any other value leaves the head free.
inline constexpr std::int32_t kHeadFixed = 1;
inline constexpr std::int32_t kHeadRotationalSpring = 2;
// Bending-stiffness option: the segment values are ultimate moments of an elastic-perfectly-
// plastic pile; any other option reads them as bending stiffnesses.
inline constexpr std::int32_t kElasticPlasticPile = 1;

// CALCULATEEI: the bending stiffness of every element (kN.m2) into ei[0..n]; ei[n] copies
// ei[n - 1]. A node takes the value of every segment whose closed span holds its depth (a node
// on a joint as model::depth_order has it), so the lower segment wins on a boundary; a node
// below the last segment's end takes the last segment's value; with no segments every element
// gets EI0 = first * second. With option 1 an element whose upper-node curvature k asks more
// than its ultimate moment Mu gets Mu/k.
bool CALCULATEEI(std::int32_t n, double length, double second, double first,
                 std::int32_t option, std::int32_t segments,
                 std::span<const double> segment_length, std::span<const double> segment_value,
                 std::span<const double> u, std::span<double> ei);

// Arguments 1 to 11 of CALCULATEKSTKSS; per-node spans hold n + 1 entries, params (n + 1) x 8
// with the node varying fastest (as CALCULATEPILENODEPULAYERED writes them).
struct SpringInputs {
  std::int32_t n = 0;
  std::int32_t loading = 1;
  std::int32_t cycles = 0;
  std::span<const double> used_depth;
  std::span<const double> params;
  std::span<const double> pu;
  std::span<const double> pr;
  std::span<const double> reference;
  double width = 0.0;
  std::span<const double> ei0;
  std::span<const double> relative;  // 2n + 2, deflections read
};

// CALCULATEKSTKSS: the tangent and secant spring of every node. Air and water, and a code
// without a curve, give no spring; below the small-displacement limit both are the initial
// secant, beyond it the tangent is the five-point forward difference of the curve.
bool CALCULATEKSTKSS(const SpringInputs& in, std::span<double> kt, std::span<double> ks);

// CALCULATESTIFFNESSMATRIX: beam elements (EI of the upper node) with k*h/2 of spring at each
// end node of an element, and the head restraint: 5000 * EI(1) when fixed, the given
// stiffness for a rotational spring.
bool CALCULATESTIFFNESSMATRIX(std::span<const double> ei, std::span<const double> k,
                              double length, std::int32_t n, std::span<double> matrix,
                              std::int32_t head, double head_spring);

// CALCULATESTIFFNESSMATRIXFUNDARA: bar elements of the mean EA of their nodes, each node's
// spring in full on its diagonal and the base spring on the last.
bool CALCULATESTIFFNESSMATRIXFUNDARA(std::span<const double> ea, std::span<const double> k,
                                     double base_spring, double length, std::int32_t n,
                                     std::span<double> matrix);

// COLSOL_SOLVER (order 2n + 2) and COLSOL_SOLVERFDR (order n + 1): K x = b by the active-column
// L D L^T method on the skyline that element connectivity fixes (a column reaches back to the
// first degree of freedom of the node above); entries outside it are never read. No pivot is
// tested.
bool COLSOL_SOLVER(std::span<const double> matrix, std::span<const double> b,
                   std::span<double> x, std::int32_t n);
bool COLSOL_SOLVERFDR(std::span<const double> matrix, std::span<const double> b,
                      std::span<double> x, std::int32_t n);

// CALCULATEDISPLACEMENTLOAD: per list node v (numbers outside 1..n + 1 skipped) the load on
// its deflection, min(0.001 ys k t, k t u + pu t) with the tributary length t (h/2 at the two
// end nodes, h inside); every other entry 0.
bool CALCULATEDISPLACEMENTLOAD(std::int32_t n, double length, std::span<const double> k,
                               std::span<const double> pu, std::span<const double> ys,
                               std::span<const double> u, std::span<double> f,
                               std::int32_t count, std::span<const std::int32_t> nodes);

// CALCULATEINTERNALFORCE(FDR): F = K u.
bool CALCULATEINTERNALFORCE(std::span<const double> matrix, std::span<const double> u,
                            std::span<double> f, std::int32_t n);
bool CALCULATEINTERNALFORCEFDR(std::span<const double> matrix, std::span<const double> u,
                               std::span<double> f, std::int32_t n);

// CONVERCHECK(FDR): R = lambda F_ref - F_int and ratio = |R| / |F_ref|.
bool CONVERCHECK(std::int32_t n, std::span<const double> f_int, std::span<const double> f_ref,
                 std::span<double> r, double lambda, double& ratio);
bool CONVERCHECKFDR(std::int32_t n, std::span<const double> f_int,
                    std::span<const double> f_ref, std::span<double> r, double lambda,
                    double& ratio);

// QUADEQSOLVER: the real roots of a x^2 + b x + c = 0. Status 0: two roots x1 (plus sign
// before the root) and x2; 1: one root in x0 and x1; 2: none, roots unchanged.
void QUADEQSOLVER(double a, double b, double c, double& x1, double& x2, double& x0,
                  std::int32_t& status) noexcept;

// Outputs of CALCULATEPILEDISPFORCE, n + 1 entries each.
struct PileNodeResults {
  std::span<double> deflection;
  std::span<double> rotation;
  std::span<double> moment;
  std::span<double> shear;
  std::span<double> reaction;
};

// CALCULATEPILEDISPFORCE: per node the deflection, rotation, bending moment, shear force (the
// element end forces with the springs' k*h/2) and soil reaction k (0.001 ys - w); the toe's
// reaction ignores its soil movement.
bool CALCULATEPILEDISPFORCE(std::int32_t n, double length, std::span<const double> u,
                            std::span<const double> ys, std::span<const double> k,
                            std::span<const double> ei, const PileNodeResults& out);

// CALCULATEPILEDISPFORCEFDR: displacement, spring force k u, the axial force carried below
// each node from the head load P down, and the base force.
bool CALCULATEPILEDISPFORCEFDR(std::int32_t n, std::span<const double> u,
                               std::span<const double> k, double base_spring, double head_load,
                               std::span<double> axial_force, std::span<double> displacement,
                               std::span<double> spring_force, double& base_force);

}  // namespace settlement_lateral

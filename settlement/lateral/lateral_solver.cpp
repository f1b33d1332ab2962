// The lateral pile solver: arc-length steps to the full load inside cycles that settle the load
// of the soil movement.

#include "settlement_lateral/lateral_solver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lateral_math.h"
#include "pile_band.h"
#include "settlement_lateral/pile_elements.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

using Vec = std::vector<double>;
using detail::positive_finite;

// Bound on the out-of-balance ratio CONVERCHECK returns; an iteration counts as balanced at or
// below it. It is separate from in_.tolerance, which judges whether the full load is reached and
// whether the soil load has settled.
constexpr double kEquilibriumRatio = 1e-6;
constexpr double kSteppedLambda = 0.85;   // below it the arc grows with sqrt(8/c)
// The arc never exceeds this many times the arc of the cycle's first step.
constexpr double kMaxArcGrowth = 10.0;

double dot(const Vec& a, const Vec& b) {
  double s = 0.0;
  for (std::size_t j = 0; j < a.size(); ++j) s += a[j] * b[j];
  return s;
}
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }
double distance(const Vec& a, const Vec& b) {
  double s = 0.0;
  for (std::size_t j = 0; j < a.size(); ++j) s += (a[j] - b[j]) * (a[j] - b[j]);
  return std::sqrt(s);
}

// Everything the run indexes by is checked here, before any work array is sized. The counts are
// tested for negatives before the casts, since a negative count would turn into a huge size_t.
bool acceptable(const LateralSolverInput& in) {
  if (in.step_limit < 1 || in.n < 1 || in.n > kMaxElements) return false;
  if (in.layer_count < 0 || in.layer_count > kMaxLateralLayers) return false;
  if (in.segment_count < 0 || in.list_count < 0) return false;
  if (!positive_finite(in.length) || !positive_finite(in.width) ||
      !positive_finite(in.modulus * in.inertia))
    return false;
  const auto layers = static_cast<std::size_t>(in.layer_count);
  const auto segments = static_cast<std::size_t>(in.segment_count);
  const auto listed = static_cast<std::size_t>(in.list_count);
  return detail::hold(layers, in.layer_type, in.under_water, in.thickness, in.p_multiplier) &&
         in.layer_params.size() >= layers * kLayerParams &&
         detail::hold(segments, in.segment_length, in.segment_value) &&
         detail::hold(listed, in.list_node, in.list_force, in.list_moment, in.list_soil);
}

// One call's state: the work arrays and the routines' argument lists over them.
class Run {
 public:
  // Each node has two unknowns, deflection at 2i and rotation at 2i + 1, so vectors over the
  // unknowns have order_ entries and per-node ones nodes_. Every output array is sized here,
  // because the routines later write through spans over them.
  Run(const LateralSolverInput& in, LateralSolverOutput& out, std::int32_t& status,
      const LateralStepHook& hook)
      : in_(in), out_(out), status_(status), hook_(hook), n_(in.n),
        nodes_(static_cast<std::size_t>(in.n) + 1), order_(2 * nodes_),
        ns_(static_cast<std::size_t>(in.step_limit)) {
    for (Vec* v : {&u_, &us_, &rel_, &fa_, &fd_, &fd2_, &fref_, &fint_, &r_, &du1_, &du2_,
                   &delta_, &du_, &dup_, &acc_u_, &acc_du_, &acc_fint_, &u_prev_})
      v->assign(order_, 0.0);
    for (Vec* v : {&kt_, &ks0_, &ys_}) v->assign(nodes_, 0.0);
    ei0_.assign(nodes_, in.modulus * in.inertia);
    node_params_.assign(nodes_ * kLayerParams, 0.0);
    // With 500 elements order_ is 1002, so a dense matrix takes 1002 x 1002 = 1,004,004 values,
    // and a banded one only kBandRows values per unknown.
    const std::size_t matrix_size = in.dense_matrices ? order_ * order_ : order_ * detail::kBandRows;
    kt_matrix_.assign(matrix_size, 0.0);
    ks_matrix_.assign(matrix_size, 0.0);
    for (Vec* v : {&out.pu, &out.pr, &out.reference, &out.used_depth, &out.vertical_stress,
                   &out.deflection, &out.rotation, &out.moment, &out.shear, &out.reaction,
                   &out.secant, &out.ei})
      v->assign(nodes_, 0.0);
    for (Vec* v : {&out.history_lambda, &out.history_head, &out.history_rotation,
                   &out.history_moment})
      v->assign(ns_, 0.0);
    out.last_step = 0;  // a run that takes no step leaves no earlier run's count behind
    out.iterations = 0;
  }

  // The load of the soil movement depends on spring stiffnesses that are known only once the pile
  // has been solved. Each cycle therefore loads the pile from rest with ks0_ held fixed, then
  // recomputes that load from the result and stops when it hardly changes. If the cycles run out
  // first, the status stays at kLateralFullLoad.
  void cycles() {
    for (std::int32_t cycle = 1; cycle <= in_.step_limit; ++cycle) {
      cycle_ = cycle;
      start_cycle();
      if (norm(fref_) == 0.0) {
        // Nothing loads the pile: it stays at rest, which is the converged answer.
        status_ = kLateralConverged;
        return;
      }
      steps();
      if (status_ != kLateralFullLoad) return;
      // Both u_prev_ and ks0_ must be updated before displacement_load, which reads them. The
      // stiffness moves only halfway to the new secant: 4000 and 3000 give 3500.
      u_prev_ = u_;
      for (std::size_t i = 0; i < nodes_; ++i) ks0_[i] = 0.5 * (ks0_[i] + out_.secant[i]);
      displacement_load(fd2_);
      const double fd_norm = norm(fd_);
      // A soil load smaller than the tolerance counts as settled, which also keeps a zero norm out
      // of the division.
      const double change = fd_norm < in_.tolerance ? 0.0 : distance(fd2_, fd_) / fd_norm;
      if (change <= in_.tolerance) {
        status_ = kLateralConverged;
        pile_results();
        return;
      }
    }
  }

 private:
  // Puts the pile back at rest and builds the cycle's reference load. ks0_ and u_prev_ are
  // deliberately not cleared: they are what one cycle hands to the next.
  void start_cycle() {
    status_ = kLateralCycleRunning;
    for (Vec* v : {&u_, &fint_, &fref_, &r_, &fa_, &du_, &dup_, &acc_u_, &acc_du_, &acc_fint_,
                   &du2_, &du1_, &fd_, &fd2_, &us_})
      std::fill(v->begin(), v->end(), 0.0);
    std::fill(ys_.begin(), ys_.end(), 0.0);
    for (Vec* v : {&out_.deflection, &out_.rotation, &out_.moment, &out_.shear, &out_.reaction,
                   &out_.history_lambda, &out_.history_head, &out_.history_rotation,
                   &out_.history_moment})
      std::fill(v->begin(), v->end(), 0.0);

    LayeredPileInputs layered;
    layered.n = n_;
    layered.width = in_.width;
    layered.length = in_.length;
    layered.batter_angle = in_.batter_angle;
    layered.slope_angle = in_.slope_angle;
    layered.loading = in_.loading;
    layered.layer_count = in_.layer_count;
    layered.layer_type = in_.layer_type;
    layered.under_water = in_.under_water;
    layered.thickness = in_.thickness;
    layered.params = in_.layer_params;
    layered.head_load = in_.head_shear;
    layered.p_multiplier = in_.p_multiplier;
    CALCULATEPILENODEPULAYERED(layered, {out_.used_depth, node_params_, out_.pu, out_.pr,
                                         out_.reference, out_.vertical_stress});

    fa_[0] = in_.head_shear;
    fa_[1] = in_.head_moment;
    // The first list entry gives the soil displacement at the head, whatever node number it
    // carries.
    if (in_.list_count > 0) ys_[0] = in_.list_soil[0];
    for (std::size_t e = 0; e < static_cast<std::size_t>(in_.list_count); ++e) {
      const std::int32_t k = in_.list_node[e];
      // Node 1 is skipped so that a list entry cannot overwrite the head shear and moment. Node 3
      // fills fa_[4] and fa_[5]; when a node is listed twice, the later entry replaces the earlier
      // one.
      if (k < 2 || k > n_ + 1) continue;
      const auto i = static_cast<std::size_t>(k) - 1;
      fa_[2 * i] = in_.list_force[e];
      fa_[2 * i + 1] = in_.list_moment[e];
      ys_[i] = in_.list_soil[e];
    }
    // Listed soil displacements are scaled to the unit of u_, so 25 becomes 0.025; the rotation
    // entries of us_ stay 0.
    for (std::size_t i = 0; i < nodes_; ++i) us_[2 * i] = 0.001 * ys_[i];

    // No solution exists yet in the first cycle, so the springs are taken as if the pile stood
    // still and the soil alone moved.
    if (cycle_ == 1) {
      springs(us_);
      ks0_ = out_.secant;
      bending_stiffness(us_);
    }
    displacement_load(fd_);
    for (std::size_t j = 0; j < order_; ++j) fref_[j] = fd_[j] + fa_[j];
  }

  // Raises the load factor lambda from 0 towards 1 along the equilibrium path. Each step fixes the
  // length of the displacement increment, not the load, so lambda may also fall. A step that fails
  // is undone and retried with half the arc.
  void steps() {
    double lambda = 0.0;
    double lambda0 = 0.0;
    double arc = 0.0;
    double arc_max = 0.0;
    for (std::size_t s = 1;; ++s) {
      // Rebuilt at every step, because after a rejected step u_ has been put back while the
      // stiffnesses still belong to the failed trial.
      relative();
      springs(rel_);
      bending_stiffness(u_);
      stiffness(kt_matrix_, kt_);
      if (s == 1) {
        solve(fref_, du1_);
        // The first increment of lambda is arc / norm(du1_), so it equals arc_factor: 0.1 applies
        // a tenth of the load.
        arc = norm(du1_) * in_.arc_factor;
        arc_max = kMaxArcGrowth * arc;
      }
      std::int32_t code = kLateralIterationLimit;
      for (std::int32_t c = 1; c <= in_.iteration_limit; ++c) {
        ++out_.iterations;
        std::fill(du2_.begin(), du2_.end(), 0.0);
        solve(fref_, du1_);
        double dlambda = 0.0;
        if (c == 1) {
          std::fill(du_.begin(), du_.end(), 0.0);
          dlambda = arc / norm(du1_);
          // Turns the step round when du1_ points against the previous increment, so the path is
          // followed past a load peak. In the first step dup_ is zero and the load rises.
          if (dot(du1_, dup_) < 0.0) dlambda = -dlambda;
        } else {
          solve(r_, du2_);
          Vec trial(order_);
          for (std::size_t j = 0; j < order_; ++j) trial[j] = du_[j] + du2_[j];
          double x1 = 0.0, x2 = 0.0, x0 = 0.0;
          std::int32_t roots = 2;
          // Solves |trial + x du1_| = arc for x. With single values du1_ = 2, trial = 3 and arc =
          // 4, the roots are 0.5 and -3.5, leading to 4 and -4; if du_ was 4, the choice below
          // takes 0.5. A roots value of 2 means no real root, 1 a single root in x0.
          QUADEQSOLVER(dot(du1_, du1_), 2.0 * dot(trial, du1_),
                       dot(trial, trial) - arc * arc, x1, x2, x0, roots);
          if (roots == 2) {
            code = kLateralNoRoot;
            break;
          }
          if (roots == 1) {
            dlambda = x0;
          } else {
            // The root that keeps the step going the way it went; the second on a tie.
            const double along1 = dot(trial, du_) + x1 * dot(du1_, du_);
            const double along2 = dot(trial, du_) + x2 * dot(du1_, du_);
            dlambda = along1 > along2 ? x1 : x2;
          }
        }
        lambda += dlambda;
        for (std::size_t j = 0; j < order_; ++j) {
          delta_[j] = du2_[j] + dlambda * du1_[j];
          u_[j] += delta_[j];
          du_[j] += delta_[j];
        }
        dup_ = du_;
        relative();
        springs(rel_);
        bending_stiffness(u_);
        // The secant matrix times the total displacement gives the internal forces; the tangent
        // matrix serves the next iteration's solves.
        stiffness(ks_matrix_, out_.secant);
        stiffness(kt_matrix_, kt_);
        if (in_.dense_matrices) CALCULATEINTERNALFORCE(ks_matrix_, u_, fint_, n_);
        else detail::band_product(ks_matrix_, u_, fint_);
        double ratio = 0.0;
        CONVERCHECK(n_, fint_, fref_, r_, lambda, ratio);
        if (ratio <= kEquilibriumRatio && lambda <= 1.0) {
          code = kLateralStepAccepted;
          if (lambda <= kSteppedLambda) {
            // Few iterations lengthen the arc and many shorten it: 2 give a factor of 2, 8 leave
            // it alone, 32 halve it. The root is taken in single precision, so a change to double
            // would alter the results slightly.
            const float growth = std::sqrt(8.0f / static_cast<float>(c));
            arc = arc * static_cast<double>(growth);
          } else {
            // Near the full load the arc is cut in proportion to the load still missing. From
            // lambda0 = 0.7 to lambda = 0.9, 0.1 remains after a gain of 0.2, so an arc of 4
            // becomes 2.
            arc = std::min(arc, std::fabs((1.0 - lambda) * arc / (lambda - lambda0)));
          }
          arc = std::min(arc, arc_max);
          acc_u_ = u_;
          acc_du_ = du_;
          acc_fint_ = fint_;
          break;
        }
        // Balanced, but past the full load: the step is rejected below and retried with a shorter
        // arc.
        if (ratio <= kEquilibriumRatio) {
          code = kLateralBeyondFullLoad;
          break;
        }
        // The limit reached (103): the counter never steps past the int32 range.
        if (c == in_.iteration_limit) break;
      }
      status_ = code;
      const std::size_t at = s - 1;
      if (code != kLateralStepAccepted) {
        // Back to the last accepted state, or to rest if there is none. The rejected step still
        // uses up one of the step_limit steps and gets a history row that repeats the accepted
        // values.
        lambda = lambda0;
        u_ = acc_u_;
        dup_ = acc_du_;
        fint_ = acc_fint_;
        arc *= 0.5;
      }
      out_.history_lambda[at] = lambda;
      out_.history_head[at] = u_[0];
      out_.history_rotation[at] = u_[1];
      hook_(cycle_, static_cast<std::int32_t>(s), lambda, u_[0]);
      if (code == kLateralStepAccepted) {
        pile_results();
        double largest = 0.0;
        for (double m : out_.moment) largest = std::max(largest, std::fabs(m));
        out_.history_moment[at] = largest;
      } else {
        out_.history_moment[at] = at > 0 ? out_.history_moment[at - 1] : 0.0;
      }
      lambda0 = lambda;

      out_.last_step = static_cast<std::int32_t>(s);
      // Measured against the whole reference load, not lambda times it: at equilibrium with lambda
      // = 0.999 the value is about 0.001. The norm cannot be zero, since cycles() returns before
      // calling steps() in that case. Testing this before the step limit lets the last permitted
      // step still succeed.
      if (distance(fref_, fint_) / norm(fref_) <= in_.tolerance) {
        status_ = kLateralFullLoad;
        return;
      }
      if (s >= ns_) {
        status_ = kLateralStepLimit;
        return;
      }
      double largest = 0.0;
      for (double v : u_) largest = std::max(largest, std::fabs(v));
      if (largest >= in_.allowable) {
        status_ = kLateralDisplacementLimit;
        return;
      }
    }
  }

  void relative() {
    for (std::size_t j = 0; j < order_; ++j) rel_[j] = u_[j] - us_[j];
  }

  // Overwrites kt_ and out_.secant together, so the secants always belong to the displacement
  // passed last. That is why the cycle's fixed stiffness is kept apart in ks0_.
  void springs(const Vec& relative) {
    SpringInputs s;
    s.n = n_;
    s.loading = in_.loading;
    s.cycles = in_.cycles;
    s.used_depth = out_.used_depth;
    s.params = node_params_;
    s.pu = out_.pu;
    s.pr = out_.pr;
    s.reference = out_.reference;
    s.width = in_.width;
    s.ei0 = ei0_;
    s.relative = relative;
    CALCULATEKSTKSS(s, kt_, out_.secant);
  }

  void bending_stiffness(const Vec& u) {
    CALCULATEEI(n_, in_.length, in_.inertia, in_.modulus, in_.ei_option, in_.segment_count,
                in_.segment_length, in_.segment_value, u, out_.ei);
  }

  void stiffness(Vec& matrix, const Vec& springs) {
    if (in_.dense_matrices)
      CALCULATESTIFFNESSMATRIX(out_.ei, springs, in_.length, n_, matrix, in_.head_condition,
                               in_.head_spring);
    else
      detail::band_stiffness(out_.ei, springs, in_.length, n_, matrix, in_.head_condition,
                             in_.head_spring);
  }

  // Between two assemblies kt_matrix_ is solved for both fref_ and r_, so either solver has to
  // leave it usable for a further right-hand side.
  void solve(const Vec& b, Vec& x) {
    if (in_.dense_matrices) COLSOL_SOLVER(kt_matrix_, b, x, n_);
    else detail::band_solve(kt_matrix_, b, x);
  }

  // Reads ks0_ and not out_.secant, which keeps this load constant while the steps of a cycle
  // change the secants.
  void displacement_load(Vec& f) {
    CALCULATEDISPLACEMENTLOAD(n_, in_.length, ks0_, out_.pu, ys_, u_prev_, f, in_.list_count,
                              in_.list_node);
  }

  void pile_results() {
    CALCULATEPILEDISPFORCE(n_, in_.length, u_, ys_, out_.secant, out_.ei,
                           {out_.deflection, out_.rotation, out_.moment, out_.shear,
                            out_.reaction});
  }

  const LateralSolverInput& in_;
  LateralSolverOutput& out_;
  std::int32_t& status_;
  LateralStepHook hook_;
  std::int32_t n_;
  // The declaration order matters: order_ is initialised from nodes_, and members are initialised
  // in the order they are declared.
  std::size_t nodes_, order_, ns_;
  std::int32_t cycle_ = 0;
  Vec u_, us_, rel_, fa_, fd_, fd2_, fref_, fint_, r_, du1_, du2_, delta_, du_, dup_;
  Vec acc_u_, acc_du_, acc_fint_, u_prev_;
  Vec kt_, ks0_, ys_, ei0_, node_params_;
  Vec kt_matrix_, ks_matrix_;
};

}  // namespace

// Stands in when the caller passes no hook, so steps() can call hook_ without a test.
void DISPLAYSTEPINFO(std::int32_t, std::int32_t, double, double) {}

void DEBUGPURESULTS() {}

// False means the input was refused, with out and status untouched. True means only that the run
// took place; status tells how it ended.
bool TAVIRSOLVER(const LateralSolverInput& in, LateralSolverOutput& out, std::int32_t& status,
                 const LateralStepHook& hook) {
  if (!acceptable(in)) return false;
  Run run(in, out, status, hook ? hook : LateralStepHook(DISPLAYSTEPINFO));
  run.cycles();
  return true;
}

}  // namespace settlement_lateral

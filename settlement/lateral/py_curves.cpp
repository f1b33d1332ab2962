/*
 * Turns a lateral displacement into the soil or rock resistance on a pile, using a curve chosen by
 * code, and supplies coefficient tables and default soil constants. PYCALCULATION takes the
 * magnitude of y, picks the curve and passes its value through finite_or_zero. The curves keep no
 * state, so pu, pr and the reference displacement must be worked out beforehand and handed in
 * through PyCurveArgs. The code that computes those values uses the same coefficient lookups,
 * which keeps curve and ultimate resistance consistent.
 */
#include "settlement_lateral/py_curves.h"

#include <cmath>
#include <cstdint>

#include "lateral_math.h"

namespace settlement_lateral {
namespace {

using detail::finite_or_zero;
using detail::lesser;

// Sampled at x = 0, 0.5, 1.0, ...
constexpr double kTableStep = 0.5;
// The clay tables end at x = 3 and the sand tables at x = 5; from there on table_lookup holds the
// last entry.
constexpr double kClayStaticA[] = {0.235, 0.364, 0.459, 0.525, 0.567, 0.591, 0.6};
constexpr double kClayCyclicA[] = {0.2, 0.259, 0.29, 0.3, 0.3, 0.3, 0.3};
constexpr double kSandStaticA[] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.98, 0.9, 0.89, 0.88};
constexpr double kSandCyclicA[] = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.92, 0.9, 0.89, 0.88};
constexpr double kSandStaticB[] = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.62, 0.53, 0.515, 0.5};
// Held in single precision.
constexpr double kSandCyclicB[] = {
    static_cast<double>(0.53f), static_cast<double>(0.72f), static_cast<double>(0.83f),
    static_cast<double>(0.86f), static_cast<double>(0.82f), static_cast<double>(0.77f),
    static_cast<double>(0.7f),  static_cast<double>(0.625f), static_cast<double>(0.55f),
    static_cast<double>(0.55f), static_cast<double>(0.55f)};

// The quadratic through points k, k + 1 and k + 2 of the interval [xk, xk+1) holding x; the
// last two intervals share the quadratic through the last three points.
template <int N>
void table_lookup(const double (&table)[N], double width, double depth, double& out) noexcept {
  // Zero width under a positive depth gives infinity and takes the last entry, while zero over
  // zero gives NaN and yields 0. A negative ratio leaves out as it was, which is why the curves
  // below start their coefficients at 0.
  const double x = depth / width;
  if (x < 0.0) return;
  if (x != x) {
    out = 0.0;
    return;
  }
  if (x >= kTableStep * (N - 1)) {
    out = table[N - 1];
    return;
  }
  int k = static_cast<int>(x / kTableStep);
  // Near the end k is pulled back so that k + 2 stays inside the table. At x = 2.75 in a clay
  // table k drops from 5 to 4 and t becomes 1.5.
  if (k > N - 3) k = N - 3;
  const double t = (x - kTableStep * k) / kTableStep;
  // For static clay at x = 1.25, k = 2 and t = 0.5, giving 0.375 * 0.459 + 0.75 * 0.525 - 0.125 *
  // 0.567 = 0.495.
  out = table[k] * ((t - 1.0) * (t - 2.0) / 2.0) - table[k + 1] * (t * (t - 2.0)) +
        table[k + 2] * (t * (t - 1.0) / 2.0);
}

bool is_static(std::int32_t loading) noexcept { return loading == kStaticLoading; }

// Cyclic 21 and 22 beyond 3 y50: from just under pu down to pr at 15 y50 when pr < pu.
double cyclic_soft_clay_tail(double pu, double pr, double y50, double y) noexcept {
  const double top = 0.9999999999999999 * pu;
  if (!(pr < pu)) return top;
  // With pu = 100, pr = 40 and y = 9 y50 this gives 100 - 6 * 60 / 12 = 70. At 15 y50 it lands on
  // pr, so the curve has no jump there.
  if (y <= 15.0 * y50) return top + (3.0 * y50 - y) * (top - pr) / (12.0 * y50);
  return pr;
}

// The two factors belong together: 0.69444 + 2 * 0.152778 = 1, so the straight cyclic line arrives
// at pu at 3 y50, where the tail takes over.
constexpr double kCyclicSoftClayStart = 0.6944444444444444;
constexpr double kCyclicSoftClaySlope = 0.15277777777777776;

// Straight pieces follow the cube-root shape of soft_clay. The static corners are 0.5 pu at y50,
// 0.72 pu at 3 y50 and pu at 8 y50; each piece starts at the value where the one before ends, so
// changing one factor means changing its neighbour.
double api_soft_clay(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, y50 = a.reference;
  if (is_static(a.loading)) {
    if (y <= y50) return 0.5 * pu * y / y50;
    if (y <= 3.0 * y50) return 0.5 * pu + 0.11 * pu * (y - y50) / y50;
    if (y <= 8.0 * y50) return 0.72 * pu + 0.28 * pu * (y - 3.0 * y50) / (5.0 * y50);
    return pu;
  }
  if (y <= y50) return kCyclicSoftClayStart * pu * y / y50;
  if (y <= 3.0 * y50) return kCyclicSoftClayStart * pu + kCyclicSoftClaySlope * pu * (y - y50) / y50;
  return cyclic_soft_clay_tail(pu, a.pr, y50, y);
}

double soft_clay(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, y50 = a.reference;
  if (is_static(a.loading)) return y <= 8.0 * y50 ? 0.5 * pu * std::cbrt(y / y50) : pu;
  if (y <= 3.0 * y50) return kCyclicSoftClayStart * pu * std::cbrt(y / y50);
  return cyclic_soft_clay_tail(pu, a.pr, y50, y);
}

// Cyclic loading stretches the static curve in y: at N = 1, yc = 16 y50 and the two agree.
// Departure: the cyclic curve reaches the full resistance pu at yc and stays there (the
// modified model capped by the subgrade line takes it too). Written with the static curve's
// factor of one half over y / yc instead, it would reach only half of pu at yc and jump to pu
// just beyond, and at N = 1 it would no longer be the static curve.
double stiff_clay_no_water(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, y50 = a.reference;
  if (is_static(a.loading)) return y <= 16.0 * y50 ? 0.5 * pu * std::sqrt(std::sqrt(y / y50)) : pu;
  // Ten cycles give a logarithm of 1 and yc = 25.6 y50. The logarithm is taken in single
  // precision, so a double one would alter the last digits.
  const float log_cycles = std::log10(static_cast<float>(a.cycles));
  const double yc = (9.6 * static_cast<double>(log_cycles) + 16.0) * y50;
  return y <= yc ? pu * std::sqrt(std::sqrt(y / yc)) : pu;
}

double stiff_clay_water(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, y50 = a.reference;
  double as = 0.0;
  // The static coefficient sets the displacement scale under both loadings; the cyclic one, read
  // further down, scales only the height of the curve.
  CALCULATECLAYREESEASC(a.width, a.depth, kStaticLoading, as);
  if (is_static(a.loading)) {
    const double ay = as * y50;
    if (y <= ay) return 0.5 * pu * std::sqrt(y / y50);
    if (y <= 6.0 * ay) return 0.5 * pu * std::sqrt(y / y50) - 0.055 * pu * std::pow((y - ay) / ay, 1.25);
    // This is the previous branch at 6 ay, divided by pu, because 0.055 * 5^1.25 is about 0.411.
    // The line below then loses 0.0625 * 12 * as = 0.75 * as by 18 ay, which is the final
    // residual.
    const double plateau = 0.5 * std::sqrt(6.0 * as) - 0.411;
    if (y <= 18.0 * ay) return pu * plateau - 0.0625 * pu * (y - 6.0 * ay) / y50;
    return pu * (plateau - 0.75 * as);
  }
  double ac = 0.0;
  CALCULATECLAYREESEASC(a.width, a.depth, a.loading, ac);
  const double yp = 4.1 * as * y50;
  if (y <= 0.6 * yp) {
    // At 0.6 yp, t is 1/3 and 1 - t^2.5 is about 0.936, the factor the falling line starts from.
    // That line covers 1.2 yp, and 0.085 * 1.2 = 0.102 gives the last branch.
    const double t = std::fabs(y - 0.45 * yp) / (0.45 * yp);
    return ac * pu * (1.0 - std::pow(t, 2.5));
  }
  if (y <= 1.8 * yp) return 0.936 * ac * pu - 0.085 * pu * (y - 0.6000000238418579 * yp) / y50;
  return 0.936 * ac * pu - 0.102 * pu * yp / y50;
}

double reese_sand(const PyCurveArgs& a, double y) noexcept {
  double sa = 0.0, sb = 0.0;
  CALCULATESANDREESEASC(a.width, a.depth, a.loading, sa);
  CALCULATESANDREESEBSC(a.width, a.depth, a.loading, sb);
  const double pu = a.pu;
  // pu already contains the A coefficient, so it is divided out before B is applied. At the
  // surface under static loading pm is 2.14 / 2.83, about 0.756, of pu.
  const double pm = sb * pu / sa;
  const double ym = a.width / 60.0;
  const double yu = 3.0 * a.width / 80.0;
  const double m = (pu - pm) / (yu - ym);
  // The exponent makes the slope at ym equal to m, so the power curve runs into the straight line
  // without a kink.
  if (y <= ym) return pm * std::pow(y / ym, m * ym / pm);
  if (y <= yu) return pm + m * (y - ym);
  return pu;
}

double weak_rock(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, yrm = a.reference, d = a.width, z = a.depth;
  const double curve = y <= 16.0 * yrm ? 0.5 * pu * std::sqrt(std::sqrt(y / yrm)) : pu;
  // Rises from 100 at the surface to 500 at three widths, for instance 300 at z = 1.5 d.
  const double kir = (z >= 0.0 && z <= 3.0 * d) ? 100.0 + 400.0 * z / (3.0 * d) : 500.0;
  // The fourth-root curve is vertical at y = 0, so the straight line limits the initial stiffness.
  return lesser(curve, a.modulus * kir * y);
}

double strong_rock(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu, ya = a.reference, d = a.width;
  // With ya = 0.0004 d this line ends at 0.8 pu, and the next reaches 0.8 + 100 * 0.002 = 1 times
  // pu at 6 ya. The next line has 0.0004 written into it, so the pieces join only for that
  // reference.
  if (y <= ya) return 2000.0 * pu * y / d;
  if (y <= 6.0 * ya) return 0.8 * pu + 100.0 * pu * (y - 0.0004 * d) / d;
  return pu;
}

// A hyperbola that starts with stiffness ki and approaches pu without reaching it; y = pu / ki
// gives half of pu.
double massive_rock(const PyCurveArgs& a, double y) noexcept {
  const double d = a.width, em = a.modulus;
  const double ki = em * 1.9886251138119129 * d * std::pow(a.ei / (d * d * d * d * em), 0.284);
  return y / (y / a.pu + 1.0 / ki);
}

double elastic_stiffness(const PyCurveArgs& a) noexcept {
  return 0.65 * a.modulus / (1.0 - a.poisson * a.poisson);
}

double softening_rock(const PyCurveArgs& a, double y) noexcept {
  const double pu = a.pu;
  const double k = elastic_stiffness(a);
  const double yk = pu / k;
  if (y <= yk) return k * y;
  // Deeper than six widths the strength does not fall after yielding, so this test has to precede
  // the softening branches. Shallower, pu holds to 3 yk, then drops to 0.5 pu at 4 yk and 0.1 pu
  // at 10 yk.
  if (a.depth > 6.0 * a.width) return pu;
  if (y <= 3.0 * yk) return pu;
  if (y <= 4.0 * yk) return pu - 0.5 * pu * (y - 3.0 * yk) / yk;
  if (y <= 10.0 * yk) return 0.5 * pu - 0.4 * pu * (y - 4.0 * yk) / (6.0 * yk);
  return 0.1 * pu;
}

double elastic_plastic(const PyCurveArgs& a, double y) noexcept {
  const double k = elastic_stiffness(a);
  return y <= a.pu / k ? k * y : a.pu;
}

double capped_by_subgrade(const PyCurveArgs& a, double y, double p) noexcept {
  return lesser(p, a.modulus * a.depth * y);
}

double liquefied_sand(const PyCurveArgs& a, double y) noexcept {
  const double zz = a.depth + 1.0;
  const double ca = 3e-7 * std::pow(zz, 6.05);
  const double cb = 2.8 * std::pow(zz, 0.11);
  const double cc = 2.85 * std::pow(zz, -0.41);
  const double pd = detail::liquefied_sand_factor(a.width);
  // Solves the power law for the displacement at which it reaches pu; the 1000 turns metres into
  // millimetres. The same ca, cb and cc are formed in ultimate_resistance, and changing one place
  // alone would part the curve from pu.
  const double ylim = std::pow(a.pu / (pd * ca), 1.0 / cc) / cb / 1000.0;
  if (y <= lesser(ylim, 0.15)) return pd * lesser(ca * std::pow(1000.0 * cb * y, cc), 15.0);
  return a.pu;
}

}  // namespace

// 3.81 and 5.6 in single precision, for the curve and its ultimate resistance alike, so that
// the curve meets pu where it ends.
double detail::liquefied_sand_factor(double width) noexcept {
  // The logarithmic form turns negative below a width of about 0.23, so narrow piles follow a line
  // through zero. At 0.3 the line gives 1.0 and the logarithm about 1.013.
  if (width < 0.3) return 3.3333333333333335 * width;
  return static_cast<double>(3.81f) * std::log(width) + static_cast<double>(5.6f);
}

// The list has to agree with the switches in PYCALCULATION, the plot displacements and
// ultimate_resistance; a code missing here gets no ultimate resistance.
bool is_py_code(std::int32_t code) noexcept {
  switch (code) {
    case kPyAir: case kPyWater: case kPyApiSoftClay: case kPySoftClay:
    case kPyStiffClayNoWater: case kPyStiffClayModified: case kPyStiffClayWater:
    case kPyApiSand: case kPySand: case kPyLiquefiedSand: case kPyWeakRock:
    case kPyStrongRock: case kPyMassiveRock: case kPySofteningRock: case kPyElasticPlastic:
    case kPyElastic:
      return true;
    default:
      return false;
  }
}

// Drops the fraction, so 21.9 gives 21. NaN and values beyond int32 give 0, because casting them
// would be undefined.
std::int32_t py_code_of(double parameter) noexcept {
  // Truncation toward zero of anything in (-2^31 - 1, 2^31) fits an int32.
  if (!(parameter > -2147483649.0 && parameter < 2147483648.0)) return 0;
  return static_cast<std::int32_t>(parameter);
}

// The sign of y_in is dropped, so p carries no direction. An unknown code returns early and leaves
// p as the caller set it.
void PYCALCULATION(const PyCurveArgs& args, double y_in, double& p) noexcept {
  const double y = std::fabs(y_in);
  double v = 0.0;
  switch (args.code) {
    case kPyAir:
    case kPyWater: v = 0.0; break;
    case kPyApiSoftClay: v = api_soft_clay(args, y); break;
    case kPySoftClay: v = soft_clay(args, y); break;
    case kPyStiffClayNoWater: v = stiff_clay_no_water(args, y); break;
    case kPyStiffClayModified: v = capped_by_subgrade(args, y, stiff_clay_no_water(args, y)); break;
    case kPyStiffClayWater: v = capped_by_subgrade(args, y, stiff_clay_water(args, y)); break;
    case kPyApiSand:
      // The guard keeps a vanishing pu out of the division. Otherwise the curve starts with slope
      // modulus * depth and levels off at pu, passing about 0.76 pu where the tanh argument is 1.
      v = args.pu <= 0.01 ? 0.0 : args.pu * std::tanh(args.modulus * args.depth * y / args.pu);
      break;
    case kPySand: v = capped_by_subgrade(args, y, reese_sand(args, y)); break;
    case kPyLiquefiedSand: v = liquefied_sand(args, y); break;
    case kPyWeakRock: v = weak_rock(args, y); break;
    case kPyStrongRock: v = strong_rock(args, y); break;
    case kPyMassiveRock: v = massive_rock(args, y); break;
    case kPySofteningRock: v = softening_rock(args, y); break;
    case kPyElasticPlastic: v = elastic_plastic(args, y); break;
    case kPyElastic: v = args.modulus * y; break;
    default: return;
  }
  p = finite_or_zero(v);
}

void CALCULATECLAYREESEASC(double width, double depth, std::int32_t loading, double& a) noexcept {
  if (is_static(loading)) table_lookup(kClayStaticA, width, depth, a);
  else table_lookup(kClayCyclicA, width, depth, a);
}

void CALCULATESANDREESEASC(double width, double depth, std::int32_t loading, double& a) noexcept {
  if (is_static(loading)) table_lookup(kSandStaticA, width, depth, a);
  else table_lookup(kSandCyclicA, width, depth, a);
}

void CALCULATESANDREESEBSC(double width, double depth, std::int32_t loading, double& b) noexcept {
  if (is_static(loading)) table_lookup(kSandStaticB, width, depth, b);
  else table_lookup(kSandCyclicB, width, depth, b);
}

void KIMODULUSROCK(double qu_mpa, double& modulus_kpa) noexcept {
  modulus_kpa = finite_or_zero(215000.0 * std::sqrt(qu_mpa));
}

void JPYPROPCLAY(double su, double& j) noexcept { j = su <= 25.0 ? 0.5 : 0.25; }

// Each limit belongs to the band below it, so su = 48 gives 0.01.
void E50PYPROPCLAY(double su, double& eps50) noexcept {
  if (su <= 24.0) eps50 = 0.02;
  else if (su <= 48.0) eps50 = 0.01;
  else if (su <= 96.0) eps50 = 0.007;
  else if (su <= 192.0) eps50 = 0.005;
  else eps50 = 0.004;
}

// Every flag other than 1 selects the second set, whereas KIMODULUSSAND leaves k untouched unless
// the flag is 0 or 1.
void KIMODULUSCLAY(double su, std::int32_t flag, double& k) noexcept {
  const bool first = flag == 1;
  if (su <= 100.0) k = first ? 135700.0 : 54300.0;
  else if (su <= 200.0) k = first ? 271400.0 : 108500.0;
  else k = first ? 543000.0 : 217000.0;
}

void KIMODULUSSAND(double phi_degrees, std::int32_t flag, double& k) noexcept {
  // The power laws are evaluated only between 20 and 40 degrees; an angle of 45 gives the value
  // for 40.
  const double phi = phi_degrees < 20.0 ? 20.0 : (phi_degrees > 40.0 ? 40.0 : phi_degrees);
  if (flag == 1) k = finite_or_zero(3.2837e-5 * std::pow(phi, 5.6945));
  else if (flag == 0) k = finite_or_zero(4.14201e-6 * std::pow(phi, 6.4161));
}

}  // namespace settlement_lateral

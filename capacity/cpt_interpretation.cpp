// CPT interpretation: the record into the working arrays, in SI by the conversion the run uses,
// moving means, the point-by-point interpretation, the depth grid of the CPT plots, and qt and
// Ic back into the record for those who keep them.

#include "capacity/cpt_interpretation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "capacity/lcpc.h"
#include "capacity/sbtn.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace capacity {
namespace {

using Units = model::UnitConstants;

constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;
// Threshold under which a stress, ratio or resistance counts as zero in the guards that stand
// before divisions and logarithms below.
constexpr double kTiny = 1e-8;

// Real to int32 by truncation, saturating at the int32 range; NaN gives 0.
std::int32_t saturating_int(double v) {
  // NaN is the one value unequal to itself. The range tests must come before the cast, since
  // casting a double outside the int32 range is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Zones 5 to 8 take the sand branches for friction angle, OCR, K0, density, strength and
// consolidation values; every other zone, 0 included, takes the other branches.
bool sand_like(std::int32_t zone) { return zone >= 5 && zone <= 8; }

// A record value in SI: converted from its English unit as the run converts the project, or as
// it is.
double in_si(double value, double factor, bool english) {
  return english ? model::convert_unit_value(value, factor, model::kToSI) : value;
}

// An English record's measured points in SI, before they are averaged.
struct SiPoints {
  // Exists just for English records, so that the raw columns of the work area can keep the
  // record's own units.
  CptColumn qc, fs, u2;
};

// Moving mean of raw points first .. last, the indices outside 1 .. n left out. Finite readings
// near the largest double overflow their sum: their mean is then taken over the readings scaled
// down by 8 (exact, and at least the five a window holds), so it stays finite.
double window_mean(const CptColumn& raw, int first, int last, int n) {
  // Clamping the window lets callers pass indices off either end. For n = 3, the window -1 .. 3
  // becomes 1 .. 3 and the sum is divided by 3, not 5.
  first = std::max(first, 1);
  last = std::min(last, n);
  double sum = 0.0;
  bool finite = true;
  for (int j = first; j <= last; ++j) {
    sum += raw[j];
    finite = finite && std::isfinite(raw[j]);
  }
  // A NaN or infinite reading is passed on in the mean; the rescaling below is for finite readings
  // whose sum alone overflowed.
  if (std::isfinite(sum) || !finite) return sum / (last - first + 1);
  double scaled = 0.0;
  // Five readings of at most an eighth of the largest double add up to at most five eighths of it,
  // so this sum cannot overflow.
  for (int j = first; j <= last; ++j) scaled += std::ldexp(raw[j], -3);
  return std::ldexp(scaled / (last - first + 1), 3);
}

// The averaged value of point i by the averaging mode. Short records keep the index rules,
// with the points that do not exist left out of the mean.
double averaged(const CptColumn& raw, int i, int n, std::int32_t mode) {
  switch (mode) {
    case 2:
      if (i == 1) return window_mean(raw, 1, 3, n);
      if (i == n) return window_mean(raw, n - 2, n, n);
      return window_mean(raw, i - 1, i + 1, n);
    case 3:
      // The first two points share one window, and the last two each take themselves and the four
      // before. For n = 10, point 9 averages 5 .. 9 and point 10 averages 6 .. 10.
      if (i == 1 || i == 2) return window_mean(raw, 1, 5, n);
      if (i == n || i == n - 1) return window_mean(raw, i - 4, i, n);
      return window_mean(raw, i - 2, i + 2, n);
    default:
      return raw[i];
  }
}

// Qtn and Ic for the stress exponent n.
struct Normalised {
  double qtn;
  double ic;
};

// Needs qn, pa and sigma above zero, or the power and the logarithm have no value. a_term is the
// friction part, already squared. With qn = 10000, pa = sigma = 100 and a_term = 1.4884, Qtn is
// 100 whatever the exponent, r is 1.47 and Ic is about 1.91.
Normalised normalised(double qn, double pa, double sigma, double a_term, double exponent) {
  const double qtn = (qn / pa) * std::pow(pa / sigma, exponent);
  const double r = 3.47 - std::log10(qtn);
  return {qtn, std::sqrt(r * r + a_term)};
}

}  // namespace

std::unique_ptr<CptWork> make_cpt_work() { return std::make_unique<CptWork>(); }

// Checks the record, then fills the settings, the raw columns and the averaged SI points. A bad
// status is returned before anything is written, so work then still holds its earlier contents.
// The settings amax, mw and iclim are not set here and keep the values work already has.
CptStatus prepare_cpt_record(const model::CptStore& store, std::int32_t cpt_number, std::int32_t unit_flag,
                             CptWork& work) {
  // The record number is checked before it indexes the store; records and points both count from
  // 1.
  if (store.NUMCPT < 0 || store.NUMCPT > model::kMaxCptRecords || cpt_number < 1 ||
      cpt_number > store.NUMCPT) {
    return CptStatus::bad_record_number;
  }
  const int c = cpt_number;
  const std::int32_t n = store.CPTPOINTCOUNT[c];
  if (n < 0 || n > model::kMaxCptPoints) return CptStatus::bad_point_count;
  if (n > 0) {
    // pa divides every normalised value; without a usable one nothing is interpreted.
    const double pa = in_si(store.CPTATMPRESSURE[c], Units::kpa_per_psf, unit_flag == model::kUnitsEnglish);
    // Written as a negated comparison so that a NaN pressure is refused too.
    if (!(pa > 0.0) || !std::isfinite(pa)) return CptStatus::bad_atmospheric_pressure;
  }

  // The settings stay in the record's units. CALCULATECPTDATA converts them itself, so converting
  // them here would apply the factors twice.
  CptSettings& s = work.settings;
  s.area_ratio = store.CPTAREARATIO[c];
  s.soil_weight = store.CPTSOILWEIGHT[c];
  s.water_weight = store.CPTWATERWEIGHT[c];
  s.nkt = store.CPTNKT[c];
  s.water_depth = store.CPTWATERDEPTH[c];
  s.atm_pressure = store.CPTATMPRESSURE[c];
  s.ground_level = store.CPTGROUNDLEVEL[c];
  s.drill_out = store.CPTDRILLOUT[c];
  s.averaging = store.CPTAVERAGING[c];
  s.use_levels = store.CPTUSELEVELS[c];
  s.n = n;
  // An empty record is valid: its settings are in place, and the point arrays are left as they
  // were.
  if (n == 0) return CptStatus::ok;

  const auto& depth = store.CPTDEPTH[c];
  for (int i = 1; i <= n; ++i) {
    work.raw_qc[i] = store.CPTQC[c][i];
    work.raw_fs[i] = store.CPTFS[c][i];
    work.raw_u2[i] = store.CPTU2[c][i];
  }
  // Each point in SI as the run has it, which converts the record's points (and settings) one by
  // one before it averages: an English record gives the plots, the views and the run one qt.
  const bool english = unit_flag == model::kUnitsEnglish;
  const std::unique_ptr<SiPoints> si = english ? std::make_unique<SiPoints>() : nullptr;
  if (si) {
    for (int i = 1; i <= n; ++i) {
      si->qc[i] = in_si(work.raw_qc[i], Units::mpa_per_tsf, true);
      si->fs[i] = in_si(work.raw_fs[i], Units::kpa_per_psi, true);
      si->u2[i] = in_si(work.raw_u2[i], Units::kpa_per_psi, true);
    }
  }
  // For an SI record these refer straight to the raw columns; for an English one they refer into
  // si, which therefore has to live until the averaging is done.
  const CptColumn& qc = si ? si->qc : work.raw_qc;
  const CptColumn& fs = si ? si->fs : work.raw_fs;
  const CptColumn& u2 = si ? si->u2 : work.raw_u2;
  for (int i = 1; i <= n; ++i) work.depth[i] = in_si(depth[i], Units::m_per_ft, english);
  // Depths are not averaged, and an averaging mode other than 2 or 3 copies the points unchanged.
  if (s.averaging == 2 || s.averaging == 3) {
    for (int i = 1; i <= n; ++i) {
      work.qc[i] = averaged(qc, i, n, s.averaging);
      work.fs[i] = averaged(fs, i, n, s.averaging);
      work.u2[i] = averaged(u2, i, n, s.averaging);
    }
  } else {
    for (int i = 1; i <= n; ++i) {
      work.qc[i] = qc[i];
      work.fs[i] = fs[i];
      work.u2[i] = u2[i];
    }
  }
  return CptStatus::ok;
}

// Runs preparation, interpretation and plot grid in that order. An empty record ends as ok with no
// grid, and a failed preparation leaves the old results and grid in place.
CptStatus interpret_cpt_record(const model::CptStore& store, std::int32_t cpt_number, std::int32_t unit_flag,
                               CptWork& work) {
  const CptStatus prepared = prepare_cpt_record(store, cpt_number, unit_flag, work);
  if (prepared != CptStatus::ok) return prepared;
  const std::int32_t n = work.settings.n;
  if (n == 0) {
    work.grid_count = 0;
    return CptStatus::ok;
  }

  CALCULATECPTDATA(unit_flag, work);

  // Depth grid of the plots, in the record's units: a step fitting the deepest point.
  const auto& depth = store.CPTDEPTH[cpt_number];
  // Starting from minus infinity with the running maximum as first argument makes std::max pass
  // over a NaN depth. If no depth is usable, the step is 0.5 and k clamps to 0.
  double dmax = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= n; ++i) dmax = std::max(dmax, depth[i]);
  const double step = dmax <= 15.0 ? 0.5 : dmax <= 30.0 ? 1.0 : dmax <= 50.0 ? 2.0 : 5.0;
  // The upper clamp leaves room for the loop below, whose last index is k + 2.
  const std::int32_t k = std::clamp(saturating_int(dmax / step), 0, kCptGridValues - 2);
  work.grid_count = k + 1;
  // One value more than grid_count is written. A deepest point of 22.4 gives step 1, k = 22,
  // grid_count = 23 and the values 0 .. 23, so the last one lies below the deepest point.
  for (int j = 0; j <= k + 1; ++j) work.grid[j + 1] = j * step;
  return CptStatus::ok;
}

// CPTDERIVED1 receives qt and CPTDERIVED2 receives Ic. qt goes back in the SI units it was
// calculated in, even when the record itself is English. A record number out of range changes
// nothing.
void store_cpt_derived(model::CptStore& store, std::int32_t cpt_number, const CptWork& work) {
  if (cpt_number < 1 || cpt_number > model::kMaxCptRecords) return;
  const int n = std::clamp(work.settings.n, 0, model::kMaxCptPoints);
  for (int i = 1; i <= n; ++i) {
    store.CPTDERIVED1[cpt_number][i] = work.qt[i];
    store.CPTDERIVED2[cpt_number][i] = work.ic[i];
  }
}

// Writes to the store only after a successful interpretation, so a rejected record keeps its
// earlier derived values.
CptStatus CALCULATEDISPLAYCPTDATASIDMORA(model::CptStore& store, std::int32_t cpt_number,
                                         std::int32_t unit_flag, CptWork& work) {
  const CptStatus status = interpret_cpt_record(store, cpt_number, unit_flag, work);
  if (status == CptStatus::ok) store_cpt_derived(store, cpt_number, work);
  return status;
}

// Expects depth, qc, fs and u2 in SI, with cone values in MPa and friction and pore pressure in
// kPa, but the settings still in the units unit_flag names. Points are worked from the top down
// because each total stress builds on the one above. Within a point the order matters too:
// stresses lead to Qtn and Ic, these to the zone, and the zone and Ic select most later
// correlations.
void CALCULATECPTDATA(std::int32_t unit_flag, CptWork& w) {
  const CptSettings& s = w.settings;
  const int n = std::clamp(s.n, 0, model::kMaxCptPoints);
  const bool english = unit_flag == model::kUnitsEnglish;

  // The settings in SI by the run's conversion; the points are in SI already.
  const double gamma = in_si(s.soil_weight, Units::knm3_per_pcf, english);
  const double gamma_w = in_si(s.water_weight, Units::knm3_per_pcf, english);
  const double zw = in_si(s.water_depth, Units::m_per_ft, english);
  const double pa = in_si(s.atm_pressure, Units::kpa_per_psf, english);
  const double a = s.area_ratio;
  const double nkt = s.nkt;
  const double amax = s.amax;
  const double mw = s.mw;
  const double iclim = s.iclim;

  for (int i = 1; i <= n; ++i) {
    const double z = w.depth[i];
    const double qc = w.qc[i];
    const double fs = w.fs[i];
    const double u2 = w.u2[i];

    // Corrected cone resistance and friction ratio.
    const double qt = corrected_qt(qc, u2, a);
    w.qt[i] = qt;
    // Friction is in kPa and qt in MPa, so the factor 0.1 gives percent: 50 kPa over 5 MPa is 1.
    w.rf[i] = qt <= 0.0 ? 0.0 : 0.1 * fs / qt;

    // Stresses.
    w.unit_weight[i] = gamma;
    // The first point carries all the soil from the surface down to it; each later point adds the
    // layer since the previous one.
    const double sigma_v = i == 1 ? z * gamma : w.sigma_v[i - 1] + (z - w.depth[i - 1]) * gamma;
    // Above the water table the pore pressure is zero, with no suction.
    const double u0 = z > zw ? (z - zw) * gamma_w : 0.0;
    const double sigma_eff = sigma_v - u0;
    w.sigma_v[i] = sigma_v;
    w.u0[i] = u0;
    w.sigma_v_eff[i] = sigma_eff;
    const double qn = 1000.0 * qt - sigma_v;
    // Stands in for a vanishing or negative effective stress in the divisions and powers of the
    // normalisation; the stored stress keeps its real value.
    const double sigma_star = sigma_eff <= kTiny ? 1.0 : sigma_eff;

    double qt1 = 0.0;
    if (!(qc < 0.0)) {
      qt1 = qn / sigma_star;
      if (qt1 <= 0.0) qt1 = 0.0;
    }
    w.qt1[i] = qt1;

    // Normalised friction ratio, and Qtn and Ic with the stress exponent found by iteration.
    double fr = 0.0;
    double qtn = 0.0;
    double ic = 0.0;
    // Also the exponent stored for a point that skips the iteration.
    double exponent = 1.0;
    if (qc > 0.0) {
      // At qn = 0 the ratio has no value; the branch below zeroes Qtn and Ic there anyway.
      fr = qn != 0.0 ? 100.0 * fs / qn : 0.0;
      if (fr <= 0.0) fr = 0.0;
      if (!(sigma_eff >= 1000.0 * qt || qn <= 0.0)) {
        // The logarithm needs a positive ratio. A friction ratio of about zero is read as 1, whose
        // logarithm is 0, and leaves a_term at 1.22 squared.
        const double f_star = fr <= kTiny ? 1.0 : fr;
        const double a_term = (std::log10(f_star) + 1.22) * (std::log10(f_star) + 1.22);
        const double b_term = 0.05 * sigma_star / pa - 0.15;
        double change = 1.0;
        // Ic depends on the exponent and the exponent on Ic, so each round moves halfway to the
        // new estimate, until the change is under 1 % or 19 rounds have run. With Ic steady at
        // 1.91 and b_term at -0.10 the target is 0.626, and the exponent goes 1.0, 0.813, 0.719
        // and so on.
        for (int round = 0; change >= 0.01 && round < 19; ++round) {
          const Normalised v = normalised(qn, pa, sigma_star, a_term, exponent);
          const double next = 0.38 * v.ic + b_term;
          change = std::fabs(next - exponent) / exponent;
          exponent = (next + exponent) / 2.0;
        }
        // The cap comes after the loop, so Qtn and Ic have to be worked out again to agree with
        // the exponent that is stored.
        exponent = std::min(exponent, 1.0);
        const Normalised v = normalised(qn, pa, sigma_star, a_term, exponent);
        qtn = v.qtn;
        ic = v.ic;
      }
    }
    w.fr[i] = fr;
    w.qtn[i] = qtn;
    w.ic[i] = ic;
    w.n_exponent[i] = exponent;

    const std::int32_t zone = CALCULATESBTN(qtn, fr);
    w.sbtn[i] = zone;
    const bool sand = sand_like(zone);

    const double alpha_vs = std::pow(10.0, 0.55 * ic + 1.68);
    const double vs = qn > 0.0 ? std::sqrt(alpha_vs * qn / pa) : 0.0;
    w.vs[i] = vs;

    const double n60 = zone == 1 ? 500.0 * qt / pa
                                 : 1000.0 * qt / (pa * std::pow(10.0, 1.1268 - 0.2817 * ic));
    // The fraction is dropped, not rounded: 9.9 blows are stored as 9.
    w.spt_n60[i] = saturating_int(n60);

    const double unit_weight_cpt =
        fr <= kTiny || qt <= kTiny
            ? 0.0
            : gamma_w * (0.27 * std::log10(fr) + 0.36 * std::log10(1000.0 * qt / pa) + 1.236);
    w.gamma[i] = unit_weight_cpt;
    // The result is in MPa; the preconsolidation formula further down multiplies it by 1000 to get
    // kPa again.
    const double g0 = gamma_w > 0.0 ? (unit_weight_cpt / gamma_w) * vs * vs / 1000.0 : 0.0;
    w.g0[i] = g0;

    double permeability = 0.0;
    // An Ic of 0 means no index was found, and the permeability stays 0. The two forms nearly meet
    // at 3.27, with powers of ten of -8.99 and -9.00.
    if (ic > 0.0 && ic <= 3.27) {
      permeability = std::pow(10.0, 0.952 - 3.04 * ic);
    } else if (ic > 3.27) {
      permeability = std::pow(10.0, -4.52 - 1.37 * ic);
    }
    w.permeability[i] = permeability;

    const double bq = qn > kTiny ? (u2 - u0) / qn : 0.0;
    w.bq[i] = bq;

    // Friction angle: the sand form on Qtn, the clay form on Qt1.
    double phi = 0.0;
    // The clay form is kept for bq from 0.1 up to 1 outside the sand zones, which also keeps the
    // base of its fractional power positive.
    if (sand || bq < 0.1 || bq >= 1.0) {
      phi = qtn <= kTiny ? 0.0 : 17.6 + 11.0 * std::log10(qtn);
    } else {
      phi = qt1 <= kTiny ? 0.0
                         : 29.5 * std::pow(bq, 0.121) *
                               (0.256 + 0.335999995470047 * bq + std::log10(qt1));
    }
    // A small Qtn makes the logarithm outweigh the constant: 0.01 gives 17.6 - 22 = -4.4, which is
    // stored as 0.
    if (phi <= 0.0) phi = 0.0;
    w.phi[i] = phi;

    const double ocr = zone >= 1 && !sand ? 0.33 * qtn : 0.0;
    w.ocr[i] = ocr;
    const double sin_phi = std::sin(phi * kDegreesToRadians);
    if (sand) {
      w.ko[i] = 1.0 - sin_phi;
      w.dr[i] = 100.0 * std::sqrt(qtn / 350.0);
      w.su[i] = 0.0;
      w.st[i] = 0.0;
    } else {
      // When OCR and friction angle are both 0 the power is 0 to the 0, which std::pow gives as 1,
      // so K0 is 1.
      w.ko[i] = (1.0 - sin_phi) * std::pow(ocr, sin_phi);
      w.dr[i] = 0.0;
      w.su[i] = qn >= 0.0 && nkt > 0.0 ? qn / nkt : 0.0;
      w.st[i] = fr > kTiny ? 7.0 / fr : 0.0;
    }

    // Ic = 2.0 gives 23 % fines; the clamp acts below about 1.71 and above about 2.96.
    const double fines = std::clamp(80.0 * ic - 137.0, 0.0, 100.0);
    w.fines[i] = fines;
    const double es = qn >= 0.0 ? 0.000015 * alpha_vs * qn : 0.0;
    w.es[i] = es;
    const double alpha_m = ic > 2.2 ? std::min(qt1, 14.0)
                                    : 0.0188 * std::pow(10.0, 0.550000011920929 * ic + 1.68);
    const double m_modulus = qn > kTiny ? alpha_m * qn / 1000.0 : 0.0;
    w.m_modulus[i] = m_modulus;

    const double ic2 = ic * ic;
    // The polynomial gives about 0.996 at Ic = 1.64, so the change of form hardly shows.
    const double kc =
        ic <= 1.64 ? 1.0
                   : -0.403 * ic2 * ic2 + 5.581 * ic2 * ic - 21.63 * ic2 + 33.75 * ic - 17.88;
    const double qtncs = kc * qtn;
    w.kc[i] = kc;
    w.qtncs[i] = qtncs;
    w.psi[i] = qtncs > kTiny ? 0.56 - 0.33 * std::log10(qtncs) : 0.0;

    // Liquefaction triggering.
    const double alpha_rd = 1.126 * std::sin(-0.08525149190110827 * z - 5.133) - 1.102;
    const double beta_rd = 0.118 * std::sin(0.08865248226950355 * z + 5.142) + 0.106;
    const double rd1 = std::exp(alpha_rd + beta_rd * mw);
    double rd2 = 0.5;
    // rd2 follows depth alone, while rd1 also depends on the magnitude. The pieces join closely:
    // both give about 0.930 at 9.15 m and 0.560 at 23 m.
    if (z < 9.15) {
      rd2 = 1.0 - 0.00765 * z;
    } else if (z < 23.0) {
      rd2 = 1.174 - 0.0267 * z;
    } else if (z < 30.0) {
      rd2 = 0.744 - 0.008 * z;
    }
    w.rd1[i] = rd1;
    w.rd2[i] = rd2;
    // At the surface or without effective stress both stress ratios are set to 0 instead of being
    // divided by it; the safety factors below test for that 0.
    const bool no_stress = sigma_eff <= kTiny || z <= 0.0;
    const double csr1 = no_stress ? 0.0 : 0.65 * amax * sigma_v * rd1 / sigma_eff;
    const double csr2 = no_stress ? 0.0 : 0.65 * amax * sigma_v * rd2 / sigma_eff;
    w.csr1[i] = csr1;
    w.csr2[i] = csr2;

    double cn = 0.0, m_exp = 0.0, qc1n = 0.0, dqc1n = 0.0, qc1ncs = 0.0;
    if (!(qc < 0.0)) {
      const double fc2 = fines + 2.0;
      // The added 2 keeps the divisor above zero when there are no fines.
      const double d = std::exp(1.63 - 9.7 / fc2 - (15.7 / fc2) * (15.7 / fc2));
      m_exp = 0.5;
      double change = 1.0;
      // The stress exponent and the corrected resistance depend on each other, so this is solved
      // by the same halfway steps and stopping rule as the exponent of Qtn.
      for (int round = 0; change >= 0.01 && round < 19; ++round) {
        double factor = 1.7;
        if (sigma_eff > kTiny) {
          factor = std::pow(pa / sigma_eff, m_exp);
          if (factor >= 1.7) factor = 1.7;
        }
        const double q1 = factor * 1000.0 * qt / pa;
        const double q1cs = q1 + (11.9 + q1 / 14.6) * d;
        const double next = 1.338 - 0.249 * std::pow(q1cs, 0.264);
        change = std::fabs(next - m_exp) / m_exp;
        m_exp = (next + m_exp) / 2.0;
      }
      cn = sigma_eff <= kTiny ? 1.7000000476837158
                              : std::min(1.7, std::pow(pa / sigma_eff, m_exp));
      qc1n = cn * 1000.0 * qt / pa;
      // From iclim upward the soil counts as too clayey to liquefy and gets no fines correction.
      dqc1n = ic < iclim ? (11.9 + qc1n / 14.6) * d : 0.0;
      qc1ncs = qc1n + dqc1n;
    }
    w.cn[i] = cn;
    w.m_exponent[i] = m_exp;
    w.qc1n[i] = qc1n;
    w.dqc1n[i] = dqc1n;
    w.qc1ncs[i] = qc1ncs;

    // The factor is about 1.00 at magnitude 7.5. At magnitude 5 the formula gives 1.92, which the
    // cap brings down to 1.8.
    const double msf = std::min(1.8, 6.9 * std::exp(-mw / 4.0) - 0.058);
    w.msf[i] = msf;
    double ksigma = 1.1;
    if (sigma_eff > kTiny) {
      const double d = 37.3 - 8.27 * std::pow(qc1ncs, 0.264);
      // A dense point can make d zero or negative; it then takes the largest coefficient, 0.3, as
      // a small positive d does.
      const double c_sigma = d > 0.0 && 1.0 / d <= 0.3 ? 1.0 / d : 0.3;
      ksigma = std::min(1.1, 1.0 - c_sigma * std::log(sigma_eff / pa));
    }
    w.ksigma[i] = ksigma;

    const double x = qc1ncs;
    const double crr75 = std::exp(x / 113.0 + (x / 1000.0) * (x / 1000.0) -
                                  (x / 140.0) * (x / 140.0) * (x / 140.0) +
                                  std::pow(x / 137.0, 4) - 2.8);
    const double crre = crr75 >= 4.0 || qc < 0.0 ? 4.0 : crr75;
    w.crre[i] = crre;
    const bool not_liquefiable = ic >= iclim || qc < 0.0;
    double crr1 = not_liquefiable ? 4.0 : crre * msf * ksigma;
    // Depth is decided last and wins: a point at or above the surface gets 0, and a point below it
    // gets at most 4.
    if (crr1 >= 4.0 || qc < 0.0 || z <= 0.0) crr1 = z <= 0.0 ? 0.0 : 4.0;
    w.crr1[i] = crr1;

    double crr2 = 0.0;
    if (ic >= 2.7) {
      crr2 = 0.0477 * qtn;
    } else {
      // Between Ic 2.5 and 2.7 the resistance runs on Qtn with a steep power of Ic; up to 2.5 it
      // uses the clean-sand value. The two curves in xs meet at 50, at about 0.092.
      const double xs = ic > 2.5 ? 6e-7 * std::pow(ic, 16.76) * qtn : qtncs;
      crr2 = xs < 50.0 ? 0.000833 * xs + 0.05 : 93.0 * std::pow(xs / 1000.0, 3) + 0.08;
    }
    w.crr2[i] = crr2;

    double fos1 = 0.0, fos2 = 0.0;
    // 2.0 serves as the cap and as the value for soil that cannot liquefy or has no load on it.
    // Testing for a zero stress ratio first avoids dividing by it. Surface points keep 0.
    if (z > 0.0) {
      fos1 = csr1 == 0.0 || not_liquefiable ? 2.0 : std::min(crr1 / csr1, 2.0);
      fos2 = csr2 == 0.0 || not_liquefiable
                 ? 2.0
                 : std::min(174.0 * std::pow(mw, -2.56) * crr2 / csr2, 2.0);
    }
    w.fos1[i] = fos1;
    w.fos2[i] = fos2;

    double kc_lcpc = 0.0, alpha_lcpc = 0.0, fs_limit = 0.0;
    // qc is passed in MPa here. fs_limit is filled by the second call but not kept.
    GETCPTPILEKC(1, ic, qc, kc_lcpc);
    GETCPTPILEALPHA(1, ic, qc, alpha_lcpc, fs_limit);
    w.lcpc_kc[i] = kc_lcpc;
    w.lcpc_alpha[i] = alpha_lcpc;

    // A safety factor of 0.9 gives a probability of one half. Without the depth test a surface
    // point, whose factor is 0, would come out as 1.
    const auto probability = [&](double fos) {
      return z <= 0.0 ? 0.0 : 1.0 / (1.0 + std::pow(fos * 1.1111111111111112, 6.3));
    };
    w.pl1[i] = probability(fos1);
    w.pl2[i] = probability(fos2);

    // Liquefaction potential increments over the depth each point stands for; a record of one
    // point stands for no depth.
    const auto increment = [&](double fos) {
      // The test for a single point also keeps the first-point case from reading a second depth.
      if (z <= 0.0 || n == 1) return 0.0;
      const double f = fos < 1.0 ? 1.0 - fos : 0.0;
      // The weight falls from 10 at the surface to 0 at 20 m, so deeper points add nothing.
      const double weight = z < 20.0 ? 10.0 - 0.5 * z : 0.0;
      // The first point stands for half its interval, an inner point for half of each neighbouring
      // one, and the last for the whole of its interval. Depths 1, 2 and 3 give 0.5, 1 and 1.
      if (i == 1) return f * weight * (w.depth[2] - w.depth[1]) / 2.0;
      if (i == n) return f * weight * (w.depth[n] - w.depth[n - 1]);
      return f * weight * (w.depth[i + 1] - w.depth[i - 1]) / 2.0;
    };
    w.lpi1[i] = increment(fos1);
    w.lpi2[i] = increment(fos2);

    w.su_ratio[i] = sand || !(nkt > 0.0) ? 0.0 : qt1 / nkt;

    const double xr = qtncs <= 0.0 ? 0.0 : std::min(qtncs, 79.0);
    const double residual = (0.02199 - 0.0003124 * xr) / (1.0 - 0.02676 * xr + 0.0001783 * xr * xr);
    w.residual_ratio[i] = residual;
    w.residual_strength[i] = residual * sigma_eff;

    w.ks[i] = (es / 1.4) * std::pow(20.37183306326861 * es, 1.0 / 12.0);
    const double pc = 0.101 * std::pow(pa, 0.102) * std::pow(1000.0 * g0, 0.478) *
                      std::pow(sigma_eff, 0.42);
    w.pc[i] = pc;
    if (sand) {
      w.c_eff[i] = 0.0;
      w.cv[i] = 0.0;
      w.eps50[i] = 0.0;
    } else {
      w.c_eff[i] = 0.02 * pc;
      w.cv[i] = gamma_w > 0.0 ? 3.1536e10 * permeability * m_modulus / gamma_w : 0.0;
      w.eps50[i] = std::max(0.86 * qc - 0.5, 0.005);
    }
  }
}

}  // namespace capacity

#pragma once
// CPT interpretation: one record of the CPT store is copied into the CPT working arrays,
// optionally smoothed, and every point interpreted (qt, stresses, normalised values, Ic, SBTn,
// derived soil parameters, liquefaction quantities, LCPC coefficients), and the depth grid of
// the CPT plots is filled. The run's interpretation also puts qt and Ic back into the record.
//
// The working arrays belong to whichever record was interpreted last; every caller interprets
// its record first. They are about 6 MB: make them with make_cpt_work(), never on the stack.
// After an interpretation every working array is in SI units (m, MPa, kPa) whatever the
// project's units, except the raw arrays, which keep the record's own values. An English record
// is converted value by value as the run converts the project (model::convert_unit_value), its
// points before they are averaged, so that it gives the views what it gives the run.

#include <cstdint>
#include <memory>

#include "model/limits.h"
#include "model/records_cpt.h"
#include "services/array1.h"

namespace capacity {

// Values of the depth grid the arrays have room for; a deeper record's grid saturates.
inline constexpr int kCptGridValues = 10002;

// Why an interpretation was refused. A refused interpretation changes neither the working
// arrays nor the record.
enum class CptStatus : std::int32_t {
  ok = 0,
  bad_record_number,         // not 1 .. the store's record count (or the count is not 0 .. 10)
  bad_point_count,           // the record's point count is not 0 .. 10,000
  bad_atmospheric_pressure,  // pa <= 0 or not finite (it divides every normalised value)
};

// The interpretation settings: a copy of the options of the record being interpreted (in the
// record's units), the working point count and the three seismic settings, which nothing sets
// and which therefore stay 0.
struct CptSettings {
  double area_ratio;        // a
  double soil_weight;       // kN/m3 or pcf
  double water_weight;      // kN/m3 or pcf
  double nkt;               // cone factor
  double water_depth;       // m or ft below the ground surface
  double atm_pressure;      // pa, kPa or psf
  double ground_level;      // m or ft
  double drill_out;         // m or ft; not used by the interpretation
  std::int32_t averaging;   // 1 none, 2 three-point, 3 five-point moving mean; others act as 1
  std::int32_t use_levels;  // the CPT plots show levels instead of depths
  std::int32_t n;           // points 1 .. n of the working arrays hold the record interpreted
  double amax;              // peak ground acceleration ratio (g)
  double mw;                // earthquake magnitude
  double iclim;             // Ic limit of liquefiable soil
};

using CptColumn = services::Array1<double, model::kMaxCptPoints>;
using CptIntColumn = services::Array1<std::int32_t, model::kMaxCptPoints>;

struct CptWork {
  CptSettings settings;

  // Input values: depth (m), averaged qc (MPa), fs and u2 (kPa); raw: the record's values
  // before averaging and conversion, in the record's units.
  CptColumn depth, qc, fs, u2;
  CptColumn raw_qc, raw_fs, raw_u2;

  CptColumn qt;           // MPa, corrected cone resistance
  CptColumn rf;           // %, friction ratio
  CptColumn unit_weight;  // kN/m3, the soil unit weight setting at every point
  CptColumn sigma_v, u0, sigma_v_eff;  // kPa
  CptColumn qt1;          // normalised cone resistance
  CptColumn fr;           // %, normalised friction ratio
  CptColumn qtn;          // normalised cone resistance with stress exponent
  CptColumn n_exponent;   // that exponent
  CptColumn ic;           // soil behaviour type index
  CptIntColumn sbtn;      // soil behaviour type zone 0 .. 9
  CptColumn vs;           // m/s, shear wave velocity
  CptIntColumn spt_n60;   // equivalent SPT blow count
  CptColumn gamma;        // kN/m3, unit weight estimated from the CPT
  CptColumn g0;           // MPa, small-strain shear modulus
  CptColumn permeability; // m/s
  CptColumn phi;          // degrees, effective friction angle
  CptColumn ocr, ko;
  CptColumn dr;           // %, relative density
  CptColumn su;           // kPa, undrained shear strength
  CptColumn st;           // sensitivity
  CptColumn fines;        // %, fines content
  CptColumn es, m_modulus;  // MPa, Young's and constrained modulus
  CptColumn kc, qtncs, psi;  // behaviour type correction, clean-sand Qtn, state parameter
  CptColumn rd1, rd2, csr1, csr2;       // stress reduction coefficient, cyclic stress ratio
  CptColumn cn, m_exponent, qc1n, dqc1n, qc1ncs;
  CptColumn msf, ksigma, crre, crr1, crr2, fos1, fos2, pl1, pl2, lpi1, lpi2;
  CptColumn su_ratio;                   // su / sigma'v
  CptColumn residual_ratio, residual_strength;  // -, kPa
  CptColumn ks;           // MN/m3, modulus of subgrade reaction
  CptColumn bq;           // pore pressure ratio
  CptColumn pc, c_eff;    // kPa, preconsolidation stress and effective cohesion
  CptColumn cv;           // m2/year, coefficient of consolidation
  CptColumn eps50;        // %
  CptColumn lcpc_kc, lcpc_alpha;

  // Depth grid of the CPT plots: grid_count values 0, s, 2s, ... and one more beyond them,
  // in the record's units.
  std::int32_t grid_count;
  services::Array1<double, kCptGridValues> grid;
};

// A zeroed set of working arrays on the heap.
std::unique_ptr<CptWork> make_cpt_work();

// The first half of interpret_cpt_record, which interprets nothing: checks record cpt_number
// as interpret_cpt_record does and refuses it the same way, else copies its settings into
// work.settings and its points 1 .. n into the working arrays' depth, qc, fs and u2 (in SI and
// averaged) and raw columns. The depth grid and the interpreted columns are left as they were.
[[nodiscard]] CptStatus prepare_cpt_record(const model::CptStore& store, std::int32_t cpt_number,
                                           std::int32_t unit_flag, CptWork& work);

// The corrected cone resistance qt (MPa) of a point from its qc (MPa) and u2 (kPa) in SI and the
// cone's area ratio: qc + u2 (1 - a) / 1000, and 0 where qc is negative or that sum is not
// positive. The interpretation's own qt: whoever shows qt without the rest computes it here.
inline double corrected_qt(double qc, double u2, double area_ratio) {
  if (qc < 0.0) return 0.0;
  const double qt = qc + u2 * (1.0 - area_ratio) / 1000.0;
  return qt <= 0.0 ? 0.0 : qt;
}

// Interprets record cpt_number (1 .. store.NUMCPT) of the store; unit_flag 1 SI, 2 English
// (any other value acts as 1). Fills the settings and the working arrays of points 1 .. n and
// the depth grid; the store is left as it is. A record of no points interprets nothing and
// leaves a grid of 0 values. prepare_cpt_record, then CALCULATECPTDATA and the depth grid.
[[nodiscard]] CptStatus interpret_cpt_record(const model::CptStore& store, std::int32_t cpt_number,
                                             std::int32_t unit_flag, CptWork& work);

// qt (MPa) and Ic of the working arrays' points 1 .. n into record cpt_number's CPTDERIVED1 and
// CPTDERIVED2 (points beyond n keep theirs).
void store_cpt_derived(model::CptStore& store, std::int32_t cpt_number, const CptWork& work);

// interpret_cpt_record, then, when it interpreted, store_cpt_derived: the run's interpretation.
[[nodiscard]] CptStatus CALCULATEDISPLAYCPTDATASIDMORA(model::CptStore& store,
                                                       std::int32_t cpt_number,
                                                       std::int32_t unit_flag, CptWork& work);

// Interprets points 1 .. work.settings.n of the working arrays (depth, averaged qc, fs and u2,
// in SI) with the current settings (in the record's units, converted to SI by the run's
// conversion when unit_flag is 2). Needs pa > 0 (checked by the caller).
void CALCULATECPTDATA(std::int32_t unit_flag, CptWork& work);

}  // namespace capacity

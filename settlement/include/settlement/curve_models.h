#pragma once
// T-Z and Q-Z curve models of the load-transfer method: the unit shaft resistance t that a pile
// element mobilises for a displacement z relative to the soil, and the unit base resistance q
// at the toe. Pure functions on SI values (m, kPa, kPa/m); no state, no allocation.

#include <array>
#include <cstdint>

#include "model/limits.h"
#include "model/material_models.h"

namespace settlement {

// The T-Z and Q-Z model indices, and what index 0 picks, belong to the material models.
using model::TzModel;
using model::QzModel;
using enum model::TzModel;
using enum model::QzModel;
using model::kNoCurve;

inline constexpr int kUserCurvePoints = model::kMaxUserCurvePoints;

// A user-defined curve as the models see it: x already in metres (z/D times the diameter of the
// place of evaluation), y as t/tmax or q/qmax. Counts above 10 count as 10, negative ones as 0.
struct UserCurve {
  std::int32_t count = 0;
  std::array<double, kUserCurvePoints> x{};
  std::array<double, kUserCurvePoints> y{};
};

// Arguments 1 to 9 of TZCALCULATION.
struct TzModelArgs {
  std::int32_t material_model_number = 0;  // MATERIALMODELNUMBER, read only for model_index 0
  std::int32_t model_index = kTzAutomatic; // TZMODELINDEX
  double diameter = 0.0;                   // D (m) normalising the displacement
  double k = 0.0;                          // Ef (kPa/m) for Mosher sand, Em (kPa) for rock
  double residual_ratio = 0.0;             // API clay t/tmax after softening
  double tmax = 0.0;                       // ultimate unit shaft resistance (kPa)
  UserCurve user;                          // the layer's user T-Z curve
};

// Arguments 1 to 10 of QZCALCULATION.
struct QzModelArgs {
  std::int32_t material_model_number = 0;  // MATERIALMODELNUMBER of the layer at the toe
  std::int32_t model_index = kQzAutomatic; // QZMODELINDEX
  double diameter = 0.0;                   // base diameter D (m)
  double modulus = 0.0;                    // Young's modulus E (kPa)
  double poisson = 0.0;                    // Poisson's ratio
  double eps50 = 0.0;                      // strain factor
  double qmax = 0.0;                       // ultimate unit base resistance (kPa)
  UserCurve user;                          // the layer's user Q-Z curve
};

// The T-Z model that index 0 picks for a material model number (kNoCurve for 150).
[[nodiscard]] inline std::int32_t tz_model_for_material(std::int32_t material_model_number) noexcept {
  return model::material_model(material_model_number).tz_model;
}
// The Q-Z model that index 0 picks for a material model number (kNoCurve for 100 and 150).
[[nodiscard]] inline std::int32_t qz_model_for_material(std::int32_t material_model_number) noexcept {
  return model::material_model(material_model_number).qz_model;
}

// TZCALCULATION: the unit shaft resistance t (kPa) mobilised at displacement w (m); only |w|
// counts. An index outside 0..9 gives 0, and so does a value that would come out 0/0 or
// infinite.
[[nodiscard]] double TZCALCULATION(const TzModelArgs& args, double w) noexcept;

// QZCALCULATION: the unit base resistance q (kPa) mobilised at toe displacement w (m); only |w|
// counts. An index outside 0..8 gives 0, and so does a value that would come out 0/0 or
// infinite (a quotient over a zero D or eps50 is held at qmax first).
[[nodiscard]] double QZCALCULATION(const QzModelArgs& args, double w) noexcept;

// INTERPOLATIONLINEARUSERPYCURVE: the straight-line value of a user curve at abscissa a.
// 0 with fewer than 2 points or below the first x; the first interval holding a (ends included)
// wins; the last y beyond the last x; 0 when no interval holds a (x not ascending), and 0 when
// the first interval holding a has no width (its straight line would be 0/0).
[[nodiscard]] double INTERPOLATIONLINEARUSERPYCURVE(const UserCurve& curve, double a) noexcept;

}  // namespace settlement

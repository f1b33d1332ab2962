#pragma once
// What the two point routines receive and return. All inputs are SI: m, kPa, m2, kN/m3.

#include <cstdint>

#include "model/limits.h"
#include "services/array1.h"

namespace capacity {

inline constexpr double kAtmosphericPressure = 101.3;  // Pa of the methods, kPa
inline constexpr double kWaterUnitWeight = 10.0;  // kN/m3

// P1 .. P8 of the node's material after the depth adjustments; P1 the total unit weight.
using MaterialParams = services::Array1<double, model::kMaterialParams>;

// CALCULATEPOINTSKINFRICTIONULS inputs, at one node for one toe position.
struct ShaftPointArgs {
  double CALCDEPTH = 0.0;         // m, node depth
  double SECTIONDIAMETER = 0.0;   // m, first section dimension
  std::int32_t SECTIONTYPE = 0;   // 1..6
  double HEIGHTABOVETOE = 0.0;    // m, toe depth minus node depth, 0 at or below the toe
  double EQUIVRADIUS = 0.0;       // m, R*
  double AREARATIO = 0.0;         // Ar
  std::int32_t MODELNUMBER = 0;   // material model number of the node's layer
  double EFFSTRESS = 0.0;         // kPa
  double CRITDEPTHSTRESS = 0.0;   // kPa, at the USACE critical depth
  MaterialParams MATERIALPARAMS{};  // shaft set
  double FSMAX = 0.0;             // kPa
  std::int32_t CLOSEDFLAG = 1;    // 0 open-ended pipe, 1 otherwise
  std::int32_t COMPRESSIONFLAG = 1;  // 1 compression, 0 tension
  double ROUGHNESSRCLA = 0.0;     // m
  std::int32_t PIPEENDCODE = 1;   // 1 closed-ended, 2 open-ended
  std::int32_t TEXTUNITSYSTEM = 1;  // units of the text only
};

// CALCULATEPOINTENDBEARINGULS inputs, at one node taken as the toe.
struct BasePointArgs {
  double CALCDEPTH = 0.0;
  double SECTIONDIAMETER = 0.0;
  double SECTIONDIM2 = 0.0;       // m: pipe bore, second side, H height, user perimeter
  std::int32_t SECTIONTYPE = 0;
  std::int32_t MODELNUMBER = 0;
  double GROSSAREA = 0.0;         // m2, plugged toe area
  double NETAREA = 0.0;           // m2, steel or annulus area
  double EFFSTRESS = 0.0;
  double CRITDEPTHSTRESS = 0.0;
  MaterialParams MATERIALPARAMS{};  // base set
  double FBMAX = 0.0;             // kPa
  std::int32_t ENDBEARINGLOADING = 1;  // 1 undrained, 2 drained
  std::int32_t PIPEENDCODE = 1;
  std::int32_t TEXTUNITSYSTEM = 1;
};

struct BasePointResult {
  double PLUGGEDBASEFORCE = 0.0;    // kN, as the method computes it (no caller reads it)
  double ANNULUSBASEFORCE = 0.0;    // kN, likewise
  double UNITBASERES = 0.0;         // kPa, over the gross toe area
  double UNITBASERESANNULUS = 0.0;  // kPa, over the annulus
};

}  // namespace capacity

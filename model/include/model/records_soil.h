#pragma once
// Soil materials (two sets), soil layers, the T-Z/Q-Z choice per layer, user-defined curves,
// and the older per-layer list of projects of versions 2.0 to 2.3.

#include <cstdint>

#include "model/tables.h"

namespace model {

// SOILTYPE
inline constexpr std::int32_t kSoilNull = 1;
inline constexpr std::int32_t kSoilGranular = 2;
inline constexpr std::int32_t kSoilCohesive = 3;
inline constexpr std::int32_t kSoilRock = 4;

// One of the two material sets; the project's pile type picks the one the layers use.
struct MaterialSet {
  std::int32_t NUMMATERIALS;
  Array<std::int32_t, kMaxMaterials> MATERIALCOLOUR;  // red + 256 green + 65536 blue
  Array<Text<kNameLength>, kMaxMaterials> MATERIALNAME;
  Table2<double, kMaxMaterials, kMaterialParams> MATERIALPARAMS;  // [material][k], unused ones 0
  Array<std::int32_t, kMaxMaterials> MODELNUMBER;       // MATERIALMODELNUMBER
  Array<std::int32_t, kMaxMaterials> MATERIALSOILTYPE;  // SOILTYPE, derived from MODELNUMBER
};

// Index of MATERIALSET: the driven-pile set and the bored-pile set.
inline constexpr int kDrivenSet = 1;
inline constexpr int kBoredSet = 2;

struct SoilLayerTable {
  std::int32_t NUMLAYERS;
  double WATERTABLEDEPTH;  // m below ground surface
  double GROUNDELEVATION;  // m; carried by files 2.0 to 2.3 only
  Array<std::int32_t, kMaxLayers> LAYERMATERIAL;  // as read: any int32 (see layer_material())
  Array<double, kMaxLayers> LAYERTOP;             // m, level
  Array<double, kMaxLayers> LAYERBOTTOM;          // m, level
  Array<double, kMaxLayers> LAYERTHICKNESS;       // m, top minus bottom; not saved
  Array<std::int32_t, kMaxLayers> DOWNDRAGFLAG;
  Array<double, kMaxLayers> DOWNDRAGLOAD;  // kN
};

struct TzQzModelTable {
  Array<std::int32_t, kMaxLayers> TZMODEL;  // TZMODELINDEX, 0 automatic .. 9 user-defined
  Array<std::int32_t, kMaxLayers> QZMODEL;  // QZMODELINDEX, 0 automatic .. 8 user-defined
  Array<double, kMaxLayers> TZMODULUS;      // Ef (kPa/m) of model 5, Em (kPa) of model 8
  Array<double, kMaxLayers> TZRESIDUALRATIO;
  Array<double, kMaxLayers> QZMODULUS;      // kPa
  Array<double, kMaxLayers> QZPOISSON;
  Array<double, kMaxLayers> QZEPS50;
  Array<double, kMaxLayers> FSMAX;          // kPa, maximum unit shaft resistance
  Array<double, kMaxLayers> FBMAX;          // kPa, maximum unit end bearing
};

// User-defined curves, [layer][point]; point counts as read: any int32 (see tz_point_count()).
struct UserCurveTable {
  Array<std::int32_t, kUserCurveLayers> TZPOINTS;
  Array<std::int32_t, kUserCurveLayers> QZPOINTS;
  Table2<double, kUserCurveLayers, kMaxUserCurvePoints> TZRATIO;  // t/tmax
  Table2<double, kUserCurveLayers, kMaxUserCurvePoints> TZDISP;   // z/D
  Table2<double, kUserCurveLayers, kMaxUserCurvePoints> QZRATIO;  // Q/Qp
  Table2<double, kUserCurveLayers, kMaxUserCurvePoints> QZDISP;   // z/D
};

// The older per-layer list (files 2.0 to 2.3), each layer carrying its own material.
struct SoilLayerProps {
  Array<std::int32_t, kMaxLayers> OLDSOILTYPE;  // 1 null, 2 cohesive, 3 cohesionless, 4 rock
  Array<std::int32_t, kMaxLayers> BELOWWATERTABLE;
  Array<std::int32_t, kMaxLayers> OLDCOLOUR;
  Array<std::int32_t, kMaxLayers> OLDSTRENGTHINPUT;  // 2 is SPT-N
  Array<std::int32_t, kMaxLayers> OLDMETHODCODE;
  Table2<double, kMaxLayers, kMaterialParams> OLDPARAMS;  // [layer][k]
  Array<Text<kNameLength>, kMaxLayers> OLDNAME;
  Table2<std::int32_t, kMaxLayers, kOldLayerOptions> OLDLAYEROPTIONS;  // [layer][k]
};

}  // namespace model

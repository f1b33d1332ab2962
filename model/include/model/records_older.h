#pragma once
// Values of an older pile, load and layer model that only the text change check compares. No
// project file carries them and nothing else reads them; a new model holds zeros.
#include <cstdint>
#include "model/tables.h"
namespace model {
inline constexpr int kOldPairs = 100;  // room of the older pair arrays
inline constexpr int kOldLoads = 100;  // room of the older load list
struct OlderValues {
  Array<std::int32_t, 2> OPTIONINTS;
  Array<double, 3> OPTIONREALS;
  double PILEREAL;
  std::int32_t PILEINT;
  std::int32_t PAIRCOUNT;
  Array<double, kOldPairs> PAIRFIRST;
  Array<double, kOldPairs> PAIRSECOND;
  std::int32_t PILESWITCH;
  double PILEREAL2;  // compared only when PILESWITCH is 3
  std::int32_t LOADFLAG1;
  Array<double, 2> LOADREALS;
  std::int32_t LOADFLAG2;
  std::int32_t LOADCOUNT;  // compared only when LOADFLAG2 is not 1
  Array<std::int32_t, kOldLoads> LOADINT;
  Array<double, kOldLoads> LOADFIRST;
  Array<double, kOldLoads> LOADSECOND;
  std::int32_t LOADFLAG3;
  Array<double, kMaxLayers> LAYERREAL;  // compared only when LOADFLAG3 is not 1
};
// The options of the older lateral load dialogs (pile top connection, cyclic, distributed and
// group loads). Not saved; a new model holds zeros.
struct LateralLoadInput {
  std::int32_t CYCLICOPTION;       // 1 static loading, 0 cyclic
  std::int32_t CYCLECOUNT;         // load cycles, 0 for static loading
  std::int32_t DISTRIBUTEDOPTION;  // 1 no distributed loads, 0 manual settings
  std::int32_t GROUPOPTION;        // 1 no group effects, 0 manual p-multipliers
  std::int32_t HEADCONNECTION;     // 0 free head, 1 rigid head, 2 partially restrained
  double ROTATIONALSPRING;         // kN.m/rad of a partially restrained head, else 0
};
}  // namespace model

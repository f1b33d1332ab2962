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
// The input of the older lateral load dialogs (pile top connection, cyclic, distributed and
// group loads, the bending stiffness of pile segments). Not saved; a new model holds zeros.
inline constexpr int kLateralLoadRows = 50;      // rows of the distributed-load table
inline constexpr int kLateralNodes = kMaxNodes;  // pile nodes, N + 1
inline constexpr int kPileSegments = 10;
struct LateralLoadInput {
  std::int32_t CYCLICOPTION;       // 1 static loading, 0 cyclic
  std::int32_t CYCLECOUNT;         // load cycles, 0 for static loading
  std::int32_t DISTRIBUTEDOPTION;  // 1 no distributed loads, 0 manual settings
  std::int32_t GROUPOPTION;        // 1 no group effects, 0 manual p-multipliers
  std::int32_t HEADCONNECTION;     // 0 free head, 1 rigid head, 2 partially restrained
  double ROTATIONALSPRING;         // kN.m/rad of a partially restrained head, else 0
  std::int32_t LOADROWCOUNT;       // rows of the distributed-load table, 1 to 50
  Array<std::int32_t, kLateralLoadRows> LOADROWNODE;  // node of each row, 1 to N + 1
  // Per node k, at depth (k - 1) x max pile length / N: shear, moment, imposed displacement.
  Array<double, kLateralNodes> NODESHEAR;
  Array<double, kLateralNodes> NODEMOMENT;
  Array<double, kLateralNodes> NODEDISPLACEMENT;
  Array<double, kMaxLayers> PMULTIPLIER;  // per soil layer
  std::int32_t SEGMENTCOUNT;              // pile segments, 1 to 10
  Array<double, kPileSegments> SEGMENTLENGTH;
  Array<double, kPileSegments> SEGMENTSTIFFNESS;  // EI, or the plastic moment when BENDINGOPTION is 1
  std::int32_t BENDINGOPTION;                     // 1 nonlinear bending (plastic moment), 0 elastic EI
  // The loads of the lateral run by node: force and moment of node k at 2k - 1 and 2k (nodes 1
  // to 501), and the axial load of each node. The head's H and M come from
  // RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.
  Array<double, 2 * kLateralNodes> LATERALNODALLOAD;
  Array<double, kLateralNodes> VERTICALNODALLOAD;
};

// The run settings of the lateral analysis that the lateral input listing shows. No dialog sets
// them yet and no file carries them: a new model holds zeros.
struct LateralPileInput {
  double TOLERANCE;          // convergence tolerance
  std::int32_t ITERATIONS;   // maximum iterations for each load step
  std::int32_t LOADSTEPS;    // maximum number of load steps
  double HEADDISPLACEMENT;   // m, maximum displacement at the pile head
  double INITIALLOADSTEP;
  double BATTER;             // degrees
  double SURFACEANGLE;       // degrees
};

// The lateral result tables of the pile, in SI units. Not saved; zero when the model is made,
// and New and Open leave them alone.
inline constexpr int kLateralNodeTables = 12;
inline constexpr int kLateralNodeRoom = 504;  // entries of a node table, nodes 1 to N + 1
inline constexpr int kPyCurveRoom = 100;      // points of a stored p-y curve
// The node tables by number: NODETABLES[kLateralPu][node].
inline constexpr int kLateralDeflection = 1;     // m
inline constexpr int kLateralRotation = 2;       // rad
inline constexpr int kLateralMoment = 3;         // kN.m
inline constexpr int kLateralShear = 4;          // kN
inline constexpr int kLateralNodeDepth = 5;      // m
inline constexpr int kLateralSoilReaction = 6;   // kN/m
inline constexpr int kLateralExtra1 = 7;         // two further node vectors of the run
inline constexpr int kLateralExtra2 = 8;
inline constexpr int kLateralPyDepth = 9;        // m, the depth a node's p-y curve is taken at
inline constexpr int kLateralPu = 10;            // kN/m, ultimate resistance
inline constexpr int kLateralPr = 11;            // kN/m, residual resistance
inline constexpr int kLateralReference = 12;     // m, reference displacement (y50)
struct LateralResults {
  Table2<double, kLateralNodeTables, kLateralNodeRoom> NODETABLES;  // [table][node]
  // The p-y curve of node i in column i, point varying fastest: [node][point].
  Table2<double, kLateralNodes, kPyCurveRoom> PYDISPLACEMENT;  // m
  Table2<double, kLateralNodes, kPyCurveRoom> PYRESISTANCE;    // kN/m
};
}  // namespace model

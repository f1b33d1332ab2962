#pragma once
// The fixed sizes of the project model. Every array of the records is dimensioned by one of
// these, and every count read from a file is checked against them.

namespace model {

inline constexpr int kMaxSections = 10;          // pile sections
inline constexpr int kMaxLayers = 50;            // soil layers
inline constexpr int kMaxMaterials = 50;         // materials per material set
inline constexpr int kMaxPileLengths = 500;      // analysed pile lengths N
inline constexpr int kMaxNodes = 501;            // analysis nodes, N + 1
inline constexpr int kMaxLoadSteps = 100;        // load increments of the settlement analysis
inline constexpr int kMaxCptRecords = 10;
inline constexpr int kMaxCptPoints = 10000;      // points per CPT record
inline constexpr int kMaxUserCurvePoints = 10;   // points of a user-defined T-Z or Q-Z curve
inline constexpr int kUserCurveLayers = 100;     // the user-curve table has room for 100 layers
inline constexpr int kMaterialSets = 2;          // driven-pile set, bored-pile set

inline constexpr int kSectionValues = 6;         // modulus, dimensions 1 to 4, a sixth value
inline constexpr int kSavedSectionValues = 5;
inline constexpr int kCurrentDims = 5;           // dimensions 1 to 4 and the sixth section value
inline constexpr int kMaterialParams = 8;
inline constexpr int kOldLayerOptions = 6;

inline constexpr int kChartItems = 4;            // capacity charts of the results window
inline constexpr int kDesignCurves = 20;         // curves of the design capacity charts
inline constexpr int kChartCurveStyles = 3;
inline constexpr int kSelectedLengthsMax = 10;   // pile lengths selected for settlement

inline constexpr int kCurveTablePoints = 100;    // room of the t-z, q-z and Fleming tables
inline constexpr int kCurvePointsUsed = 51;      // points of t-z, q-z and load-transfer curves
inline constexpr int kFlemingPointsUsed = 50;
inline constexpr int kLoadTransferPoints = 51;
inline constexpr int kDistributionLengths = 501; // the distribution tables have room for 501

inline constexpr int kCalcTextLength = 1024;     // calculation text of one node
inline constexpr int kNodeTextsPerSection = 500;
// 500 entries per section, then one spare entry per section (node 501 of section s).
inline constexpr int kNodeTextEntries = kNodeTextsPerSection * kMaxSections + kMaxSections;

inline constexpr int kNameLength = 256;          // file, material, layer and CPT names
inline constexpr int kSectionNameLength = 35;
inline constexpr int kTitleFieldLength = 64;
inline constexpr int kDescriptionLength = 1280;

inline constexpr int kCptPlotColumns = 5;
inline constexpr int kCptCalcParams = 3;

}  // namespace model

#pragma once
// Records of the project as a whole: title block, analysis options, design standard and its
// factors, pile head load, pile lengths for settlement, chart settings, and their code lists.
// Physical values are held in the project's unit system (UNITFLAG); SI units are given.

#include <cstdint>
#include <string_view>

#include "model/tables.h"

namespace model {

// PILETYPE
inline constexpr std::int32_t kDrivenPile = 1;
inline constexpr std::int32_t kBoredPile = 2;  // any value other than 1 counts as bored

// DESIGNSTANDARD, codes 1 to 7, and UNITSYSTEM, codes 1 and 2: the labels of their choices.
inline constexpr std::string_view kDesignStandardTexts[] = {
    "Working Load Design Approach",
    "AASHTO",
    "Eurocode 7 - UK (DA1)",
    "Eurocode 7 - (Others)",
    "Australian Standard AS 2159 - 2009",
    "Eurocode 7 - Singapore National Annex",
    "Eurocode 7 - Malaysia National Annex",
};
inline constexpr std::int32_t kUnitsSI = 1;
inline constexpr std::int32_t kUnitsEnglish = 2;
inline constexpr std::string_view kUnitSystemTexts[] = {
    "SI Units (kPa, m, mm and kN)",
    "English Units (lbf, ft, psf and kip)",
};

struct ProjectTitle {
  Text<kTitleFieldLength> TITLE;
  Text<kTitleFieldLength> JOBNUMBER;
  Text<kTitleFieldLength> PROJECTDATE;   // today's date for a new project, the run's date after a run
  Text<kTitleFieldLength> ANALYSISTIME;  // time of the last run; not saved
  Text<kTitleFieldLength> ENGINEER;
  Text<kDescriptionLength> DESCRIPTION;
  Text<kTitleFieldLength> CLIENT;
};

struct AnalysisOptions {
  std::int32_t SELECTEDPILETYPE;   // PILETYPE
  std::int32_t NUMPILELENGTHS;     // N, pile lengths analysed between min and max (1..500)
  double MINPILELENGTH;            // m
  double MAXPILELENGTH;            // m
  double ANALYSISMAXLENGTH;        // m, working copy of MAXPILELENGTH; not saved
  double SHAFTREDUCTIONFACTOR;     // internal shaft of open-ended piles
  double PILEHEADDEPTH;            // m below ground surface
  double ICPROUGHNESS;             // m, Rcla of the ICP sand method
  std::int32_t ENDBEARINGLOADING;  // 1 undrained, 2 drained
  std::int32_t UNITFLAG;           // UNITSYSTEM
};

// Combination 1 and 2 are the two sets of Eurocode 7 UK DA1; other standards use set 1 only.
struct DesignFactors {
  std::int32_t STANDARD;  // DESIGNSTANDARD
  std::int32_t SLSCHECK;  // 1 when the serviceability check is selected
  double SHAFTFACTOR1;
  double BASEFACTOR1;
  double TOTALFACTOR1;
  double TENSIONFACTOR1;
  double SHAFTFACTOR2;
  double BASEFACTOR2;
  double TOTALFACTOR2;
  double TENSIONFACTOR2;
  double MODELFACTOR;
  double COMPRESSIONLOAD1;  // kN, factored design loads
  double TENSIONLOAD1;
  double COMPRESSIONLOAD2;
  double TENSIONLOAD2;
};

struct PileHeadLoad {
  double SETTLEMENTLOAD;        // kN at the pile head; 0 or more is compression
  std::int32_t LOADINCREMENTS;  // equal increments of the settlement analysis
};

struct SettlementPileLengths {
  Array<std::int32_t, kMaxPileLengths> SELECTED;  // 1 when length i gets a settlement analysis
  Array<double, kMaxPileLengths> FLEMINGMS;       // shaft flexibility factor Ms
  Array<double, kMaxPileLengths> FLEMINGKE;       // efficiency factor Ke
  Array<double, kMaxPileLengths> FLEMINGEB;       // kPa, modulus below the base
  double OLDFLEMINGMS;                            // the single values of files 2.0 to 2.3
  double OLDFLEMINGKE;
  double OLDFLEMINGEB;
};

// Colours are red + 256 green + 65536 blue; line type 0 is solid.
struct PlotSettings {
  Array<std::int32_t, kChartItems> CHARTITEMOTHERS;
  Array<std::int32_t, kChartItems> CHARTITEMOPENPIPE;
  Array<std::int32_t, kMaxSections> SECTIONCOLOUR;
  Array<std::int32_t, kMaxSections> SECTIONLINETYPE;
  Array<std::int32_t, kMaxSections> SECTIONLINETHICKNESS;
  Array<std::int32_t, kMaxSections> SECTIONSHOWN;
  Array<std::int32_t, kDesignCurves> CURVECOLOUR;
  Array<std::int32_t, kDesignCurves> CURVELINETHICKNESS;
  Array<std::int32_t, kDesignCurves> CURVELINETYPE;
  Array<std::int32_t, kDesignCurves> CURVESHOWN;
};

// Display state of the results window's capacity charts; not saved.
struct CapacityChartCurveStyle {
  Array<std::int32_t, kChartCurveStyles> LINETYPE;
  Array<std::int32_t, kChartCurveStyles> LINETHICKNESS;
  Array<std::int32_t, kChartCurveStyles> COLOUR;
};

// Nodes whose t-z and q-z curves the curve views draw; a count and node numbers.
struct TzCurveSelection {
  std::int32_t count;
  Array<std::int32_t, kMaxNodes> nodes;
};

}  // namespace model

#pragma once
// The pile section table and the current-pile record.

#include <cstdint>

#include "model/tables.h"

namespace model {

// PILESECTIONTYPE by the driven-pile list (a bored-pile project offers 1, 2 and 3 = user-defined).
inline constexpr std::int32_t kSectionCircular = 1;
inline constexpr std::int32_t kSectionRectangular = 2;
inline constexpr std::int32_t kSectionOctagonal = 3;
inline constexpr std::int32_t kSectionH = 4;
inline constexpr std::int32_t kSectionPipe = 5;
inline constexpr std::int32_t kSectionUserDefined = 6;

// PIPEEND
inline constexpr std::int32_t kPipeClosed = 1;
inline constexpr std::int32_t kPipeOpen = 2;

// How many values an older project stores for the current pile's dimensions: 1 for circular
// and octagonal, 2 for rectangular and pipe, 4 for H and user-defined sections (a user-defined
// one stores dimension 1, perimeter, area and second moment), none for any other type.
inline constexpr int older_dimension_count(std::int32_t section_type) {
  switch (section_type) {
    case kSectionCircular: case kSectionOctagonal: return 1;
    case kSectionRectangular: case kSectionPipe: return 2;
    case kSectionH: case kSectionUserDefined: return 4;
    default: return 0;
  }
}

struct PileSectionTable {
  std::int32_t NUMSECTIONS;
  Array<Text<kSectionNameLength>, kMaxSections> SECTIONNAME;
  Array<std::int32_t, kMaxSections> SECTIONTYPE;  // PILESECTIONTYPE
  // [section][k]: Young's modulus E (kPa), dimensions 1 to 4 (m), a sixth value (not saved).
  Table2<double, kMaxSections, kSectionValues> SECTIONPROPS;
  Array<std::int32_t, kMaxSections> SECTIONLINETHICK;   // in the ground profile
  Array<std::int32_t, kMaxSections> SECTIONDRAWCOLOUR;  // in the ground profile
  Array<std::int32_t, kMaxSections> PIPEEND;
  Array<double, kMaxSections> ZONEABOVE;  // m, end-bearing zone above the toe
  Array<double, kMaxSections> ZONEBELOW;  // m, end-bearing zone below the toe
  Array<std::int32_t, kMaxSections> LCPCCATEGORY;  // list index, from 1
  Array<std::int32_t, kMaxSections> LCPCGROUP;     // list index, from 1
};

// The current pile: the single pile of older projects, and the section the run or the ground
// profile is working on.
struct PileInfo {
  std::int32_t CURRENTSECTIONTYPE;
  double CURRENTMODULUS;                     // kPa
  Array<double, kCurrentDims> CURRENTDIMS;   // m, dimensions 1 to 4 and the sixth section value
  double PILEWIDTH;                          // m, as drawn
  double PERIMETER;                          // m
  double AREA;                               // m2
  double TOEAREA;                            // m2
  double SECONDMOMENT;                       // m4
  double PILELENGTH;                         // m, the single pile of older projects
  std::int32_t LOADDIRECTION;                // 1 compression, 0 tension
  // A run sets 0 for an open-ended pipe, else 1; the ground profile leaves the drawn section's
  // pipe end option there (1 closed, 2 open), and the file keeps whichever was written last.
  std::int32_t PLUGGED;
  double CURRENTZONEABOVE;                   // m
  double CURRENTZONEBELOW;                   // m
  std::int32_t PROFILEWITHRESULTS;           // 1: redraw the ground profile with results
  std::int32_t ADVANCEDINPUT;                // 1: advanced fields of the older layer dialog
  std::int32_t LEGACYCODE;                   // 9 new project, 1 after a 2.0 or 2.2 file
};

}  // namespace model

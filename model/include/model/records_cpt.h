#pragma once
// The CPT store and the working copy of the record selected for the analysis.

#include <cstdint>
#include <limits>

#include "model/tables.h"

namespace model {

// Point arrays are [record][point]; per-record options are [record].
struct CptStore {
  std::int32_t NUMCPT;
  std::int32_t SELECTEDCPT;  // record for the capacity and settlement analysis, 0 none
  // The record the CPT views show (plots, data table, editor, options), 1 to 10; 1 in a new
  // or opened project. Not saved.
  std::int32_t DISPLAYEDCPT;
  Array<Text<kNameLength>, kMaxCptRecords> CPTNAME;
  Array<Text<kNameLength>, kMaxCptRecords> CPTFILE;
  Array<std::int32_t, kMaxCptRecords> CPTPOINTCOUNT;
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTDEPTH;     // m
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTQC;        // MPa, cone resistance
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTFS;        // kPa, sleeve friction
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTU2;        // kPa, pore pressure
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTDERIVED1;  // from the CPT interpretation
  Table2<double, kMaxCptRecords, kMaxCptPoints> CPTDERIVED2;
  Array<double, kMaxCptRecords> CPTGROUNDLEVEL;  // m
  Array<double, kMaxCptRecords> CPTAREARATIO;
  Array<double, kMaxCptRecords> CPTSOILWEIGHT;   // kN/m3
  Array<double, kMaxCptRecords> CPTWATERWEIGHT;  // kN/m3
  Array<double, kMaxCptRecords> CPTWATERDEPTH;   // m
  Array<double, kMaxCptRecords> CPTATMPRESSURE;  // kPa
  Array<double, kMaxCptRecords> CPTNKT;
  Array<std::int32_t, kMaxCptRecords> CPTAVERAGING;  // averaging interval, list index from 1
  Array<std::int32_t, kMaxCptRecords> CPTUSELEVELS;  // 1: plots by level instead of depth
  Array<double, kMaxCptRecords> CPTDRILLOUT;         // m; not saved
  // Distance of the CPT testing top below the pile head, one value for every record, set in
  // the CPT Manager, in the project's length unit (m or ft), converted with the other lengths.
  // Not saved; 0 in a new or opened project.
  double TOPDISTANCE;
};

// The CPT plots' ranges and the panel their menu acts on. The item of each panel is
// ProjectModel::CPTPLOTCOLUMNS, which a new project resets.
struct CptPlotLayout {
  Array<double, kCptPlotColumns> XMIN;
  Array<double, kCptPlotColumns> XMAX;
  std::int32_t PANEL;  // 1 to 5; 1 at program start
};

struct SelectedCptData {
  std::int32_t SELPOINTCOUNT;  // 2 when no record is selected
  Array<double, kMaxCptPoints> SELDEPTH;
  Array<double, kMaxCptPoints> SELQC;
  Array<double, kMaxCptPoints> SELDERIVED1;
  Array<double, kMaxCptPoints> SELDERIVED2;
  double SELQCMAX;  // MPa or tsf; kNoCptPointsQcMax after a record without points was selected
};

// The largest cone resistance of a selected record that has no points: a marker, no number in
// a unit, which a unit switch leaves as it is.
inline constexpr double kNoCptPointsQcMax = std::numeric_limits<double>::lowest();

}  // namespace model

#pragma once
// The project model: every record of one project and the result store of its last analysis,
// about 100 MB. The program makes one with make_project_model() and passes it by reference;
// New and Open replace its contents in place. Never make one on the stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "model/records.h"
#include "model/unit_constants.h"

namespace model {

// The entries results of `sections` pile sections and `lengths` pile lengths occupy, as a file
// carries them: of each section, nodes 1 .. lengths + 1 of the node tables and texts, and of each
// length i, its load steps, its load-transfer and Fleming curves and its profiles on nodes 1 ..
// i + 1; the t-z and q-z curves' points 1 .. 51 at those nodes of the first `curve_sections`
// sections.
struct ResultExtent {
  std::int32_t sections;
  std::int32_t lengths;
  std::int32_t curve_sections;
};
// The part of the result store a file's read may find written (not saved): nothing outside
// `extent` holds other than its start value, nor past the entries a row's results occupy, when
// `known` is 1. Only clear_results_outside makes it known, and the read after it writes inside
// the extent alone; reset_result_records (a run writes next) and results_written forget it, and
// a new model (0) does not know it: the next clear then reads every table.
struct ResultStoreBound {
  std::int32_t known;
  ResultExtent extent;
};

struct ProjectModel {
  // Project records
  ProjectTitle PROJECTTITLE;
  AnalysisOptions ANALYSISOPTIONS;
  DesignFactors DESIGNFACTORS;
  PileHeadLoad PILEHEADLOAD;
  SettlementPileLengths SETTLEMENTPILELENGTHS;
  PlotSettings PLOTSETTINGS;
  CapacityChartCurveStyle CAPACITYCHARTCURVESTYLE;
  PileSectionTable PILESECTIONTABLE;
  PileInfo PILEINFO;
  Array<MaterialSet, kMaterialSets> MATERIALSET;  // [kDrivenSet], [kBoredSet]
  SoilLayerTable SOILLAYERTABLE;
  TzQzModelTable TZQZMODELTABLE;
  UserCurveTable USERCURVETABLE;
  SoilLayerProps SOILLAYERPROPS;
  CptStore CPTSTORE;
  SelectedCptData SELECTEDCPTDATA;
  OlderValues OLDERVALUES;  // compared by the text change check only; not saved
  LateralLoadInput LATERALLOADINPUT;  // options of the older lateral load dialogs; not saved
  LateralPileInput LATERALPILEINPUT;  // run settings the lateral listing shows; not saved
  LateralResults LATERALRESULTS;      // the lateral run's tables, SI; not saved

  // Display settings that a new project resets: the node selection of the t-z curve views,
  // the item of each CPT plot panel and three settings of the CPT interpretation. Not saved.
  TzCurveSelection TZCURVESELECTION;
  Array<std::int32_t, kCptPlotColumns> CPTPLOTCOLUMNS;
  std::int32_t CPTCALCOPTION;
  Array<double, kCptCalcParams> CPTCALCPARAMS;
  std::int32_t CPTPLOTOPTION;

  // The CPT plots window's state that New and Open leave alone (not saved): the x range of each
  // panel in the units of its item, set on every full redraw and by the layout dialog, and the
  // panel last right-clicked.
  CptPlotLayout CPTPLOTLAYOUT;

  // Display settings of the results views that New and Open leave alone (start values at
  // program start, not saved).
  ResultsDisplayState RESULTSDISPLAYSTATE;

  // The unit factors, and the unit system a run writes its calculation texts in. Not saved.
  UnitConstants UNITCONSTANTS;

  // Result store. The tables from RESULTNODETABLE to QZCURVEDATA follow one another with nothing
  // else between them (asserted below): reset_result_records clears them as one range.
  std::int32_t RESULTSFLAG;  // 1 when the tables hold the results of an analysis
  ResultStoreBound RESULTSBOUND;
  ResultNodeTable RESULTNODETABLE;
  ShaftResistanceResults SHAFTRESISTANCERESULTS;
  EndBearingResults ENDBEARINGRESULTS;
  AxialCapacityResults AXIALCAPACITYRESULTS;
  AxialForceDistributionResults AXIALFORCEDISTRIBUTIONRESULTS;
  LoadTransferSettlementResults LOADTRANSFERSETTLEMENTRESULTS;
  FlemingSettlementResults FLEMINGSETTLEMENTRESULTS;
  CurveData TZCURVEDATA;  // displacement, shaft resistance
  CurveData QZCURVEDATA;  // displacement, end-bearing resistance
  CurrentLcpcCategories CURRENTLCPCCATEGORIES;
  // Results of the older single-pile run; Run Analysis leaves them alone. Not saved.
  CapacitySummaryResults CAPACITYSUMMARYRESULTS;

  // A model comes from zeroed memory: calloc hands a block this size out as untouched pages
  // that read as zero, where clearing it would write all 100 MB before a field is set.
  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;
};

// The result tables lie in one range, in this order, with nothing else and no padding between
// them: reset_result_records clears that range, clear_results_outside each of these tables.
static_assert(std::is_standard_layout_v<ProjectModel>);
static_assert(offsetof(ProjectModel, QZCURVEDATA) + sizeof(CurveData) - offsetof(ProjectModel, RESULTNODETABLE) ==
              sizeof(ResultNodeTable) + sizeof(ShaftResistanceResults) + sizeof(EndBearingResults) +
                  sizeof(AxialCapacityResults) + sizeof(AxialForceDistributionResults) +
                  sizeof(LoadTransferSettlementResults) + sizeof(FlemingSettlementResults) + 2 * sizeof(CurveData));

// A model in its program-start state, on the heap. Every byte, padding included, starts at
// zero before the start values are set, so two fresh models are identical byte for byte.
std::unique_ptr<ProjectModel> make_project_model();
// The values a field holds from program start until something writes it, put on a zeroed model
// (make_project_model does it; a model held inside another record takes them this way). New
// projects leave many of them alone, so they show through until the user or a file sets them.
void set_start_values(ProjectModel& project);
// The project records (title to the selected CPT's working copy) back to their program-start
// values, every byte of them. The result store and the records the views keep from one project
// to the next (display states, the CPT plots' layout, the lateral records, the older values,
// the single-pile summary) are left alone.
void reset_project_records(ProjectModel& project);
// The result store (RESULTSFLAG, the node table to the q-z curves) back to its program-start
// values: no results. The LCPC pair the run works with is input (a file sets it) and stays.
// Pages that hold nothing are only read.
void reset_result_records(ProjectModel& project);

// Every entry of the result tables outside `extent` back to its program-start value; the
// entries inside and RESULTSFLAG are left as they are. An Open clears this way what the file's
// results do not overwrite, so that the pages the file fills are written once, not cleared
// first. Where RESULTSBOUND is known only the entries inside its extent are cleared; it is then
// `extent`. Pages that hold nothing are only read.
void clear_results_outside(ProjectModel& project, const ResultExtent& extent);
// To be called before writing the result tables by any road other than a file's read and a run
// (which resets them first): the next clear reads them all.
void results_written(ProjectModel& project);

// The calculation text of node n (1..501) of section s (1..10) in a node text table.
int node_text_entry(int section, int node);
Text<kCalcTextLength>& node_text(NodeTextTable& table, int section, int node);
const Text<kCalcTextLength>& node_text(const NodeTextTable& table, int section, int node);

// The material set of a pile type: 1 driven, any other value bored.
MaterialSet& material_set(ProjectModel& project, std::int32_t pile_type);
const MaterialSet& material_set(const ProjectModel& project, std::int32_t pile_type);

// Checked lookups for fields a file may fill with any int32.
// The material of layer l (1..50) in the set of the project's pile type: its index, from 1 to
// that set's NUMMATERIALS (at most 50), or 0 when LAYERMATERIAL names no material of the set.
int layer_material(const ProjectModel& project, int layer);
// The points of layer l's (1..100) user-defined curves, clamped to 0..10.
int tz_point_count(const UserCurveTable& curves, int layer);
int qz_point_count(const UserCurveTable& curves, int layer);

}  // namespace model

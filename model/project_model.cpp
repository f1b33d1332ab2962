#include "model/project_model.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <new>

#include "model/layer_records.h"
#include "model/material_codes.h"
#include "model/progress.h"
#include "model/unit_conversion.h"

namespace model {
namespace {

template <typename Texts>
void blank_all(Texts& texts) {
  for (auto& t : texts) t.fill_blank();
}

// The start values of the project records, put on records that hold zero.
void put_project_start_values(ProjectModel& m) {
  ProjectTitle& title = m.PROJECTTITLE;
  title.TITLE.fill_blank();
  title.JOBNUMBER.fill_blank();
  title.PROJECTDATE.fill_blank();
  title.ANALYSISTIME.fill_blank();
  title.ENGINEER.fill_blank();
  title.DESCRIPTION.fill_blank();
  title.CLIENT.fill_blank();

  m.ANALYSISOPTIONS.ICPROUGHNESS = 2e-05;
  m.ANALYSISOPTIONS.ENDBEARINGLOADING = 1;

  m.SETTLEMENTPILELENGTHS.FLEMINGMS.fill(0.0005);
  m.SETTLEMENTPILELENGTHS.FLEMINGKE.fill(0.45);
  m.SETTLEMENTPILELENGTHS.FLEMINGEB.fill(10000.0);

  m.PLOTSETTINGS.SECTIONLINETHICKNESS.fill(2);
  m.PLOTSETTINGS.CURVESHOWN.fill(1);

  PileSectionTable& sections = m.PILESECTIONTABLE;
  blank_all(sections.SECTIONNAME);
  sections.SECTIONLINETHICK.fill(3);
  sections.SECTIONDRAWCOLOUR.fill(16711680);
  sections.LCPCCATEGORY.fill(1);
  sections.LCPCGROUP.fill(1);

  for (auto& set : m.MATERIALSET) blank_all(set.MATERIALNAME);

  m.SOILLAYERTABLE.WATERTABLEDEPTH = 4.0;
  m.SOILLAYERTABLE.LAYERMATERIAL.fill(1);

  TzQzModelTable& tzqz = m.TZQZMODELTABLE;
  tzqz.TZMODULUS.fill(kStartTzModulus);
  tzqz.TZRESIDUALRATIO.fill(kStartTzResidualRatio);
  tzqz.QZMODULUS.fill(kStartQzModulus);
  tzqz.QZPOISSON.fill(kStartQzPoisson);
  tzqz.QZEPS50.fill(kStartQzEps50);

  m.USERCURVETABLE.TZPOINTS.fill(kStartTzPoints);
  m.USERCURVETABLE.QZPOINTS.fill(kStartQzPoints);

  blank_all(m.SOILLAYERPROPS.OLDNAME);
  blank_all(m.CPTSTORE.CPTNAME);
  blank_all(m.CPTSTORE.CPTFILE);
}

// Every byte of the records to zero, padding included, as a fresh model has them.
template <typename... Records>
void zero_records(Records&... records) {
  static_assert((std::is_trivially_copyable_v<Records> && ...));
  (std::memset(static_cast<void*>(&records), 0, sizeof records), ...);
}

// The start values of the result tables, put on tables that hold zero.
void put_result_start_values(ProjectModel& m) {
  m.RESULTNODETABLE.node_model.fill(kNullMaterial);
  const auto tbc = Text<kCalcTextLength>::from("TBC");
  m.SHAFTRESISTANCERESULTS.calc_text.fill(tbc);
  m.ENDBEARINGRESULTS.calc_text.fill(tbc);
}

// Whether n bytes from p are all zero.
bool all_zero(const unsigned char* p, std::size_t n) {
  std::uint64_t any = 0;
  std::size_t k = 0;
  for (; k + sizeof any <= n; k += sizeof any) {
    std::uint64_t word;
    std::memcpy(&word, p + k, sizeof word);
    any |= word;
  }
  for (; k < n; ++k) any |= p[k];
  return any == 0;
}

// Every byte from first to end to zero, page by page, writing only the pages that hold
// something: the result tables are about 100 MB, of which a project writes a part, and a page
// already zero (never touched, or cleared before) is read, not written, so it is neither faulted
// in writable nor made resident. Plain stores: the model may lie in any memory.
void clear_bytes(void* first, const void* end) {
  constexpr std::uintptr_t kPage = 4096;
  auto* p = static_cast<unsigned char*>(first);
  const auto* const stop = static_cast<const unsigned char*>(end);
  while (p < stop) {
    const std::size_t to_page = kPage - reinterpret_cast<std::uintptr_t>(p) % kPage;
    const std::size_t n = std::min(to_page, static_cast<std::size_t>(stop - p));
    if (!all_zero(p, n)) std::memset(p, 0, n);
    p += n;
  }
}

// Entries after + 1 .. upto of a 1-based row to zero, the range cut to the row.
template <typename Row>
void clear_entries(Row& row, int after, int upto) {
  static_assert(std::is_trivially_copyable_v<Row>);
  constexpr int size = static_cast<int>(Row::size());
  const int from = std::clamp(after, 0, size);
  const int to = std::clamp(upto, 0, size);
  if (to > from) clear_bytes(row.data() + from, row.data() + to);
}

// What the result store may hold beyond an extent: `bound`'s extent when known, else anything.
struct Clearing {
  ResultExtent now;
  const ResultStoreBound& before;

  // Clears the entries past kept(now, ...) up to kept(before, ...) of a row; kept gives the
  // entries results of an extent occupy in the row.
  template <typename Row, typename Kept, typename... Index>
  void row(Row& r, Kept kept, Index... index) const {
    const int upto = before.known == 1 ? kept(before.extent, index...) : static_cast<int>(Row::size());
    clear_entries(r, kept(now, index...), upto);
  }
  // Every row of a table [section][row][entry].
  template <typename Table, typename Kept>
  void rows(Table& table, Kept kept) const {
    for (int s = 1; s <= static_cast<int>(Table::size()); ++s)
      for (int i = 1; i <= static_cast<int>(table[s].size()); ++i) row(table[s][i], kept, s, i);
  }
  // Whether an entry lies where the results of an extent may be.
  template <typename Inside>
  bool cleared(Inside inside, int s, int n) const {
    return !inside(now, s, n) && (before.known != 1 || inside(before.extent, s, n));
  }
};

ResultExtent clamped(const ResultExtent& e) {
  const int sections = std::clamp(e.sections, 0, kMaxSections);
  return {sections, std::clamp(e.lengths, 0, kMaxPileLengths), std::clamp(e.curve_sections, 0, sections)};
}

}  // namespace

void reset_result_records(ProjectModel& m) {
  m.RESULTSFLAG = 0;
  // The result tables follow one another in the model (the header asserts it). A run writes
  // next, wherever it writes: the bound is forgotten, and nothing the bound leaves out is
  // trusted to be clear.
  clear_bytes(&m.RESULTNODETABLE, &m.QZCURVEDATA + 1);
  put_result_start_values(m);
  results_written(m);
}

void results_written(ProjectModel& m) { m.RESULTSBOUND = ResultStoreBound{}; }

void clear_results_outside(ProjectModel& m, const ResultExtent& extent) {
  ResultStoreBound before = m.RESULTSBOUND;
  before.extent = clamped(before.extent);
  const Clearing c{clamped(extent), before};
  constexpr int kWhole = std::numeric_limits<int>::max();
  const auto nodes = [](const ResultExtent& e, auto...) { return e.sections > 0 ? e.lengths + 1 : 0; };
  const auto section_nodes = [](const ResultExtent& e, int s) { return s <= e.sections ? e.lengths + 1 : 0; };
  const auto whole_rows = [](const ResultExtent& e, int s, int i) {
    return s <= e.sections && i <= e.lengths ? kWhole : 0;
  };
  // Length i's profile lies on the nodes of its pile, 1 .. i + 1.
  const auto profile = [](const ResultExtent& e, int s, int i) { return s <= e.sections && i <= e.lengths ? i + 1 : 0; };
  const auto curve = [](const ResultExtent& e, int s, int n) {
    return s <= e.curve_sections && n <= e.lengths + 1 ? kCurvePointsUsed : 0;
  };
  const auto node_inside = [](const ResultExtent& e, int s, int n) { return s <= e.sections && n <= e.lengths + 1; };

  ResultNodeTable& node = m.RESULTNODETABLE;
  c.row(node.node_depth, nodes);
  c.row(node.node_qz_model, nodes);
  c.row(node.node_tz_model, nodes);
  // The read paints every node's colour, results or not: cleared whole.
  clear_entries(node.node_colour, 0, kMaxNodes);
  for (int n = 1; n <= kMaxNodes; ++n) {
    if (c.cleared([&](const ResultExtent& e, int, int j) { return j <= nodes(e); }, 1, n))
      node.node_model[n] = kNullMaterial;
  }
  const auto tbc = Text<kCalcTextLength>::from("TBC");
  for (NodeTextTable* texts : {&m.SHAFTRESISTANCERESULTS.calc_text, &m.ENDBEARINGRESULTS.calc_text}) {
    for (int s = 1; s <= kMaxSections; ++s) {
      for (int n = 1; n <= kMaxNodes; ++n) {
        if (!c.cleared(node_inside, s, n)) continue;
        Text<kCalcTextLength>& text = node_text(*texts, s, n);
        if (std::memcmp(&text, &tbc, sizeof text) != 0) text = tbc;
      }
    }
  }
  AxialCapacityResults& axial = m.AXIALCAPACITYRESULTS;
  for (NodeValues* t : {&m.SHAFTRESISTANCERESULTS.unit_shaft, &m.ENDBEARINGRESULTS.unit_base_plugged,
                        &m.ENDBEARINGRESULTS.unit_base_unplugged, &axial.effective_stress, &axial.unit_shaft,
                        &axial.shaft_capacity, &axial.base_capacity_plugged, &axial.base_capacity_copy,
                        &axial.base_capacity_unplugged, &axial.self_weight}) {
    for (int s = 1; s <= kMaxSections; ++s) c.row((*t)[s], section_nodes, s);
  }

  AxialForceDistributionResults& steps = m.AXIALFORCEDISTRIBUTIONRESULTS;
  c.rows(steps.step_load, whole_rows);
  c.rows(steps.step_settlement, whole_rows);
  c.rows(steps.step_status, whole_rows);
  for (Distribution* t : {&steps.force, &steps.displacement, &steps.mobilised_shaft}) c.rows(*t, profile);
  c.rows(m.LOADTRANSFERSETTLEMENTRESULTS.head_force, whole_rows);
  c.rows(m.LOADTRANSFERSETTLEMENTRESULTS.head_settlement, whole_rows);
  c.rows(m.FLEMINGSETTLEMENTRESULTS.load, whole_rows);
  c.rows(m.FLEMINGSETTLEMENTRESULTS.settlement, whole_rows);
  for (CurveData* curves : {&m.TZCURVEDATA, &m.QZCURVEDATA}) {
    c.rows(curves->displacement, curve);
    c.rows(curves->resistance, curve);
  }
  m.RESULTSBOUND = ResultStoreBound{1, c.now};
}

void set_start_values(ProjectModel& m) {
  drop_unit_switch_copy(&m);
  put_project_start_values(m);
  m.UNITCONSTANTS.TEXTUNITSYSTEM = kUnitsSI;

  put_result_start_values(m);
  m.CPTPLOTLAYOUT.PANEL = 1;
  m.CURRENTLCPCCATEGORIES.category = 1;
  m.CURRENTLCPCCATEGORIES.group = 1;

  ResultsDisplayState& display = m.RESULTSDISPLAYSTATE;
  display.CHARTSELECTION = {.CURRENTCHART = 1, .SELECTEDSECTION = 1, .CHARTCOUNT = 3,
                            .DESIGNACTION = 1};
  display.OUTPUTTEXTSCALE = 10;
  display.SETTLEMENTCURVEMODE = 1;
  display.PLOTSETTINGEDITSTATE = {.EDITEDPLOTSECTION = 1, .EDITEDDESIGNCURVE = 1};
  blank_all(display.DESIGNCURVENAMES);
  display.DESIGNACTIONFLAG = 1;
  display.MULTIPLEPLOTITEM = 1;
  display.MULTIPLEPLOTACTIONFLAG = 1;
  display.LOADTRANSFERAXESMODE = 2;
  display.FLEMINGAXESMODE = 2;
  display.DISTRIBUTIONAXESMODE = 2;
  display.DISTRIBUTIONGRIDROWS = 1;
  display.DISTRIBUTIONSECTION = 1;
  display.DISTRIBUTIONPLOTTYPE = 1;
  display.QZNODESELECTION.count = 1;
  display.QZNODESELECTION.nodes[1] = 2;
  for (auto& section : display.LOADTRANSFERCURVETICKS) section.fill(1);
  display.LOADTRANSFERGRIDROWS = 1;
  display.LOADTRANSFERSHOWNSECTION = 1;
  for (auto& section : display.FLEMINGCURVETICKS) section.fill(1);
  display.FLEMINGGRIDROWS = 1;
  display.FLEMINGSHOWNSECTION = 1;
}

void reset_project_records(ProjectModel& m) {
  zero_records(m.PROJECTTITLE, m.ANALYSISOPTIONS, m.DESIGNFACTORS, m.PILEHEADLOAD, m.SETTLEMENTPILELENGTHS,
               m.PLOTSETTINGS, m.CAPACITYCHARTCURVESTYLE, m.PILESECTIONTABLE, m.PILEINFO, m.MATERIALSET,
               m.SOILLAYERTABLE, m.TZQZMODELTABLE, m.USERCURVETABLE, m.SOILLAYERPROPS, m.CPTSTORE,
               m.SELECTEDCPTDATA);
  put_project_start_values(m);
  // The values a unit switch kept are not this project's.
  drop_unit_switch_copy(&m);
}

namespace {

// Asks for large pages over the whole 2 MB units inside a block not yet touched, where the
// system hands them out on request: the first write to the model then costs one page fault per
// 2 MB instead of one per 4 KB, and those faults cost more than setting the start values.
void ask_for_large_pages(void* block, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kUnit = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + kUnit - 1) / kUnit * kUnit;
  const std::uintptr_t last = (start + size) / kUnit * kUnit;
  if (last > first) (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace

void* ProjectModel::operator new(std::size_t size) {
  void* block = std::calloc(1, size);
  if (block == nullptr) throw std::bad_alloc();
  ask_for_large_pages(block, size);
  return block;
}

void ProjectModel::operator delete(void* block) noexcept {
  drop_unit_switch_copy(static_cast<const ProjectModel*>(block));
  std::free(block);
}

std::unique_ptr<ProjectModel> make_project_model() {
  // Default-initialisation of a trivial record writes nothing: every byte, padding included,
  // is still the zero the allocation handed out.
  static_assert(std::is_trivially_default_constructible_v<ProjectModel>);
  std::unique_ptr<ProjectModel> m(new ProjectModel);
  set_start_values(*m);
  return m;
}

int node_text_entry(int section, int node) {
  assert(section >= 1 && section <= kMaxSections && node >= 1 && node <= kMaxNodes);
  if (node <= kNodeTextsPerSection) return kNodeTextsPerSection * (section - 1) + node;
  return kNodeTextsPerSection * kMaxSections + section;
}

Text<kCalcTextLength>& node_text(NodeTextTable& table, int section, int node) {
  return table[node_text_entry(section, node)];
}

const Text<kCalcTextLength>& node_text(const NodeTextTable& table, int section, int node) {
  return table[node_text_entry(section, node)];
}

MaterialSet& material_set(ProjectModel& project, std::int32_t pile_type) {
  return project.MATERIALSET[pile_type == kDrivenPile ? kDrivenSet : kBoredSet];
}

const MaterialSet& material_set(const ProjectModel& project, std::int32_t pile_type) {
  return project.MATERIALSET[pile_type == kDrivenPile ? kDrivenSet : kBoredSet];
}

int layer_material(const ProjectModel& project, int layer) {
  const MaterialSet& set = material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const std::int32_t count = std::clamp<std::int32_t>(set.NUMMATERIALS, 0, kMaxMaterials);
  const std::int32_t index = project.SOILLAYERTABLE.LAYERMATERIAL[layer];
  return (index >= 1 && index <= count) ? index : 0;
}

int tz_point_count(const UserCurveTable& curves, int layer) {
  return std::clamp<std::int32_t>(curves.TZPOINTS[layer], 0, kMaxUserCurvePoints);
}

int qz_point_count(const UserCurveTable& curves, int layer) {
  return std::clamp<std::int32_t>(curves.QZPOINTS[layer], 0, kMaxUserCurvePoints);
}

Progress& no_progress() {
  static Progress quiet;
  return quiet;
}

}  // namespace model

#include "model/project_model.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Every byte from first to end to zero. The result tables are about 100 MB, of which a run
// writes a few: the whole pages inside the range go back to the system, which hands them out
// zeroed when they are next touched, so a page never written is never written here either.
void zero_dropping_pages(void* first, void* end) {
  char* const begin = static_cast<char*>(first);
  char* const stop = static_cast<char*>(end);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  const auto page = static_cast<std::uintptr_t>(page_size > 0 ? page_size : 4096);
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(stop) / page * page;
  if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
    std::memset(begin, 0, from - reinterpret_cast<std::uintptr_t>(begin));
    std::memset(reinterpret_cast<char*>(to), 0, static_cast<std::size_t>(stop - reinterpret_cast<char*>(to)));
    return;
  }
  std::memset(begin, 0, static_cast<std::size_t>(stop - begin));
}

}  // namespace

void reset_result_records(ProjectModel& m) {
  m.RESULTSFLAG = 0;
  // The result tables follow one another in the model, from the node table to the q-z curves.
  zero_dropping_pages(&m.RESULTNODETABLE, &m.QZCURVEDATA + 1);
  put_result_start_values(m);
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

/*
 * Fills in-memory projects with input and invented results, so that a whole text results file can
 * be written without running an analysis. Each public function starts from the new-project
 * defaults and lets the set_ helpers overwrite one group of tables after another. set_results has
 * to come last of them, because it sizes its loops from the pile lengths, load steps and sections
 * that the earlier helpers stored. The model's tables are filled from index 1, and many values are
 * formulas of their indices, so a number in the report can be traced back to its cell.
 */
#include "report_fixtures.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "model/limits.h"
#include "model/new_project.h"
#include "model/unit_conversion.h"

namespace report_fixtures {
namespace {

// Entries are brace-initialised in member order; name comes after the defaulted pipe_end, so an
// entry that gives a name has to give the pipe end as well. The struct doesn't own name, and the
// callers pass string literals.
struct SectionSpec {
  std::int32_t type;
  std::int32_t pipe_end = model::kPipeClosed;
  const char* name;
};

void set_title(model::ProjectModel& p, const char* title) {
  p.PROJECTTITLE.TITLE = title;
  p.PROJECTTITLE.JOBNUMBER = "RF-001";
  p.PROJECTTITLE.ENGINEER = "Report Fixture";
  p.PROJECTTITLE.PROJECTDATE = "13/12/2026";
  p.PROJECTTITLE.CLIENT = "Harbour Board";
  p.PROJECTTITLE.DESCRIPTION = "Made-up project of the text results file's goldens";
}

// N must be above zero, as the shortest length is also the step between lengths: 12.0 over 4 gives
// 3.0, so length i is i * 3.0. The unit flag is set to SI here, and a caller that wants other
// units converts afterwards.
void set_options(model::ProjectModel& p, std::int32_t pile_type, int N, double Lmax, int K, std::int32_t standard) {
  model::AnalysisOptions& o = p.ANALYSISOPTIONS;
  o.SELECTEDPILETYPE = pile_type;
  o.NUMPILELENGTHS = N;
  o.MINPILELENGTH = Lmax / N;
  o.MAXPILELENGTH = Lmax;
  o.ANALYSISMAXLENGTH = Lmax;
  o.PILEHEADDEPTH = 0.5;
  o.SHAFTREDUCTIONFACTOR = 0.75;
  o.ICPROUGHNESS = 2.0e-5;
  o.ENDBEARINGLOADING = 1;
  o.UNITFLAG = model::kUnitsSI;
  p.PILEHEADLOAD.SETTLEMENTLOAD = 1200.0;
  p.PILEHEADLOAD.LOADINCREMENTS = K;
  model::DesignFactors& f = p.DESIGNFACTORS;
  f.STANDARD = standard;
  f.SHAFTFACTOR1 = 1.1;
  f.BASEFACTOR1 = 1.2;
  f.TOTALFACTOR1 = 1.3;
  f.TENSIONFACTOR1 = 1.4;
  f.SHAFTFACTOR2 = 1.5;
  f.BASEFACTOR2 = 1.6;
  f.TOTALFACTOR2 = 1.7;
  f.TENSIONFACTOR2 = 1.8;
  f.MODELFACTOR = 1.25;
  f.COMPRESSIONLOAD1 = 900.0;
  f.TENSIONLOAD1 = 150.0;
  f.COMPRESSIONLOAD2 = 700.0;
  f.TENSIONLOAD2 = 120.0;
}

// One material per model number and one layer per material, 1.5 m each from level 0 down;
// layer l takes T-Z index (l - 1) mod 10 and Q-Z index (l - 1) mod 9.
void set_ground(model::ProjectModel& p, int set_index, const std::vector<std::int32_t>& models) {
  model::MaterialSet& set = p.MATERIALSET[set_index];
  const int count = static_cast<int>(models.size());
  set.NUMMATERIALS = count;
  p.SOILLAYERTABLE.NUMLAYERS = count;
  p.SOILLAYERTABLE.WATERTABLEDEPTH = 1.0;
  for (int m = 1; m <= count; ++m) {
    const std::int32_t number = models[static_cast<std::size_t>(m - 1)];
    set.MODELNUMBER[m] = number;
    set.MATERIALNAME[m] = "Material " + std::string(1, static_cast<char>('A' + (m - 1) % 26)) + " (model " +
                          std::to_string(number) + ")";
    set.MATERIALCOLOUR[m] = 0x101010 * m;
    // Material 2 gets 30.5 as parameter 3. The next line overwrites parameter 2 for two models, so
    // it has to follow this fill.
    for (int k = 1; k <= model::kMaterialParams; ++k) set.MATERIALPARAMS[m][k] = 10.0 * k + 0.25 * m;
    if (number == 129 || number == 227) set.MATERIALPARAMS[m][2] = 1.0e12;  // SPT-N beyond int32

    model::SoilLayerTable& layers = p.SOILLAYERTABLE;
    layers.LAYERMATERIAL[m] = m;
    layers.LAYERTOP[m] = -1.5 * (m - 1);
    layers.LAYERBOTTOM[m] = -1.5 * m;
    layers.LAYERTHICKNESS[m] = 7.0;  // stale on purpose: the levels define the thickness

    model::TzQzModelTable& tq = p.TZQZMODELTABLE;
    // With 20 layers, T-Z index 9 falls on layers 10 and 20, and Q-Z index 8 on layers 9 and 18:
    // two user-defined layers of each kind, which the curve loop below needs to show both a full
    // and an empty curve. Two layers give indices 0 and 1 only, and no user curve.
    tq.TZMODEL[m] = (m - 1) % 10;
    tq.QZMODEL[m] = (m - 1) % 9;
    tq.TZMODULUS[m] = 1000.0 + m;
    tq.TZRESIDUALRATIO[m] = 0.9 - 0.01 * m;
    tq.QZMODULUS[m] = 20000.0 + m;
    tq.QZPOISSON[m] = 0.3;
    tq.QZEPS50[m] = 0.005 + 0.0001 * m;
    tq.FSMAX[m] = 100.0 + m;
    tq.FBMAX[m] = 5000.0 + m;
  }
  // User curves: the first user-defined T-Z and Q-Z layers get 10 points, the second ones none.
  model::UserCurveTable& user = p.USERCURVETABLE;
  int tz_seen = 0, qz_seen = 0;
  for (int l = 1; l <= count; ++l) {
    if (p.TZQZMODELTABLE.TZMODEL[l] == 9) {
      // The post-increment makes the test true for the first such layer only; later ones store a
      // count of 0 and skip the point loop.
      const int points = tz_seen++ == 0 ? model::kMaxUserCurvePoints : 0;
      user.TZPOINTS[l] = points;
      for (int q = 1; q <= points; ++q) {
        user.TZDISP[l][q] = 0.002 * q * q;
        user.TZRATIO[l][q] = q / 10.0;
      }
    }
    if (p.TZQZMODELTABLE.QZMODEL[l] == 8) {
      const int points = qz_seen++ == 0 ? model::kMaxUserCurvePoints : 0;
      user.QZPOINTS[l] = points;
      for (int q = 1; q <= points; ++q) {
        user.QZDISP[l][q] = 0.01 * q;
        user.QZRATIO[l][q] = 1.0 - 1.0 / (q + 1);
      }
    }
  }
}

void set_sections(model::ProjectModel& p, const std::vector<SectionSpec>& sections) {
  model::PileSectionTable& t = p.PILESECTIONTABLE;
  t.NUMSECTIONS = static_cast<int>(sections.size());
  for (int s = 1; s <= t.NUMSECTIONS; ++s) {
    const SectionSpec& spec = sections[static_cast<std::size_t>(s - 1)];
    t.SECTIONNAME[s] = spec.name;
    t.SECTIONTYPE[s] = spec.type;
    t.PIPEEND[s] = spec.pipe_end;
    t.SECTIONPROPS[s][1] = spec.type == model::kSectionPipe || spec.type == model::kSectionH ? 2.0e8 : 3.0e7;
    t.SECTIONPROPS[s][2] = 0.6 + 0.01 * s;
    t.SECTIONPROPS[s][3] = spec.type == model::kSectionUserDefined ? 2.1 : 0.02 + 0.001 * s;
    t.SECTIONPROPS[s][4] = spec.type == model::kSectionUserDefined ? 0.3 : 0.015;
    // A small second moment shows whether a scientific format keeps its digits.
    t.SECTIONPROPS[s][5] = spec.type == model::kSectionUserDefined ? 2.5e-5 : 0.01;
    t.ZONEABOVE[s] = 1.0 + 0.1 * s;
    t.ZONEBELOW[s] = 0.5 + 0.1 * s;
    // The remainder keeps both numbers within 1 to 18. Categories repeat after six sections but
    // groups don't: section 1 has 4 and 6, section 7 has 4 and 18, so the pair still tells them
    // apart.
    t.LCPCCATEGORY[s] = 1 + (s * 3) % 18;
    t.LCPCGROUP[s] = 1 + (s * 5) % 18;
  }
}

// Record 1 holds six points from 0.5 to 3.0 in depth. Record 2 has a name but no points and no
// file, and its other fields stay as the new project left them.
void set_cpt(model::ProjectModel& p, std::int32_t selected) {
  model::CptStore& c = p.CPTSTORE;
  c.NUMCPT = 2;
  c.SELECTEDCPT = selected;
  c.CPTNAME[1] = "CPT-01 north abutment";
  c.CPTFILE[1] = "/data/site investigation/cpt01.txt";
  c.CPTPOINTCOUNT[1] = 6;
  for (int k = 1; k <= 6; ++k) {
    c.CPTDEPTH[1][k] = 0.5 * k;
    c.CPTQC[1][k] = 1.5 + 0.75 * k;
    c.CPTFS[1][k] = 10.0 + 4.0 * k;
    c.CPTU2[1][k] = 5.0 * k;
  }
  c.CPTGROUNDLEVEL[1] = 0.0;
  c.CPTAREARATIO[1] = 0.8;
  c.CPTSOILWEIGHT[1] = 18.5;
  c.CPTWATERWEIGHT[1] = 9.81;
  c.CPTWATERDEPTH[1] = 1.0;
  c.CPTATMPRESSURE[1] = 101.3;
  c.CPTNKT[1] = 14.0;
  c.CPTNAME[2] = "CPT-02 empty";
  c.CPTFILE[2] = "";
  c.CPTPOINTCOUNT[2] = 0;
}

// Results of every section at every node and of the lengths selected for settlement, each
// value distinct by section, node, length and step. Section `unsolved` (0 none) has no load
// step solved; length `early` of section 1 (0 none) is solved only before its last two steps.
void set_results(model::ProjectModel& p, const std::vector<int>& selected, int unsolved, int early) {
  const int N = p.ANALYSISOPTIONS.NUMPILELENGTHS;
  const int K = p.PILEHEADLOAD.LOADINCREMENTS;
  const int sections = p.PILESECTIONTABLE.NUMSECTIONS;
  // Same step as the shortest length, so node n + 1 lies at the toe of length n. N lengths need N
  // + 1 nodes: the driven set has 0.5, 3.5, 6.5, 9.5 and 12.5.
  const double h = p.ANALYSISOPTIONS.MAXPILELENGTH / N;
  p.RESULTSFLAG = 1;
  for (int n = 1; n <= N + 1; ++n) {
    p.RESULTNODETABLE.node_depth[n] = p.ANALYSISOPTIONS.PILEHEADDEPTH + h * (n - 1);
  }
  for (int i : selected) p.SETTLEMENTPILELENGTHS.SELECTED[i] = 1;
  for (int s = 1; s <= sections; ++s) {
    for (int n = 1; n <= N + 1; ++n) {
      const double v = 100.0 * s + n;
      model::AxialCapacityResults& a = p.AXIALCAPACITYRESULTS;
      a.effective_stress[s][n] = 10.0 * n + 0.01 * s;
      a.unit_shaft[s][n] = 20.0 + v / 8.0;
      p.SHAFTRESISTANCERESULTS.unit_shaft[s][n] = a.unit_shaft[s][n];
      a.shaft_capacity[s][n] = 50.0 * n * n + 0.5 * s;
      a.base_capacity_plugged[s][n] = 800.0 + 13.0 * n + 0.3 * s;
      a.base_capacity_copy[s][n] = a.base_capacity_plugged[s][n];
      a.base_capacity_unplugged[s][n] = 300.0 + 7.0 * n + 0.7 * s;
      a.self_weight[s][n] = 4.0 * n + 0.05 * s;
      p.ENDBEARINGRESULTS.unit_base_plugged[s][n] = 2500.0 + 31.0 * n + s;
      p.ENDBEARINGRESULTS.unit_base_unplugged[s][n] = 1100.0 + 17.0 * n + s;
    }
    for (int i : selected) {
      for (int k = 1; k <= K; ++k) {
        // Sections and lengths count from 1, so 0 for unsolved or early matches nothing. With K =
        // 4 and early = 2, section 1 keeps steps 1 and 2 at that length, and steps 3 and 4 are
        // zero in load, settlement and status.
        const bool solved = s != unsolved && !(s == 1 && i == early && k > K - 2);
        p.AXIALFORCEDISTRIBUTIONRESULTS.step_load[s][i][k] = solved ? 1200.0 * k / K + 0.1 * s : 0.0;
        p.AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[s][i][k] = solved ? 0.001 * k * (1.0 + 0.1 * s) + 1e-5 * i : 0.0;
        p.AXIALFORCEDISTRIBUTIONRESULTS.step_status[s][i][k] = solved ? 400 : 0;
      }
      // A pile of length i has i + 1 nodes, so length 2 fills nodes 1 to 3. This runs for the
      // unsolved section too: only its step arrays are zero.
      for (int n = 1; n <= i + 1; ++n) {
        p.AXIALFORCEDISTRIBUTIONRESULTS.force[s][i][n] = 1200.0 - 40.0 * n - s;
        p.AXIALFORCEDISTRIBUTIONRESULTS.displacement[s][i][n] = 0.004 - 0.0001 * n + 1e-6 * s;
        p.AXIALFORCEDISTRIBUTIONRESULTS.mobilised_shaft[s][i][n] = 15.0 + n + 0.01 * s;
      }
      for (int q = 1; q <= model::kLoadTransferPoints; ++q) {
        p.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][i][q] = 30.0 * q + s;
        p.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][i][q] = 0.0005 * q + 1e-6 * s;
      }
      for (int q = 1; q <= 50; ++q) {
        p.FLEMINGSETTLEMENTRESULTS.load[s][i][q] = 25.0 * q + 0.2 * s;
        p.FLEMINGSETTLEMENTRESULTS.settlement[s][i][q] = 0.0004 * q + 2e-6 * s;
      }
      // Indexed by length alone, so each section's pass stores the same numbers again.
      p.SETTLEMENTPILELENGTHS.FLEMINGMS[i] = 0.001;
      p.SETTLEMENTPILELENGTHS.FLEMINGKE[i] = 0.9;
      p.SETTLEMENTPILELENGTHS.FLEMINGEB[i] = 50000.0 + i;
    }
  }
  p.CURRENTLCPCCATEGORIES.category = 1;
  p.CURRENTLCPCCATEGORIES.group = 1;
}

// Whatever the helpers leave alone keeps its new-project default, so a change of those defaults
// can reach the goldens.
std::unique_ptr<model::ProjectModel> new_project() {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  return p;
}

}  // namespace

std::unique_ptr<model::ProjectModel> driven_set(std::int32_t units) {
  auto p = new_project();
  set_title(*p, "Driven set");
  set_options(*p, model::kDrivenPile, 4, 12.0, 4, 3);
  set_ground(*p, model::kDrivenSet, {100, 101, 102, 103, 104, 105, 106, 107, 108, 121, 122, 123, 124, 125, 126,
                                     127, 128, 129, 130, 141});
  set_sections(*p, {{model::kSectionCircular, model::kPipeClosed, "Circular"},
                    {model::kSectionRectangular, model::kPipeClosed, "Rectangular"},
                    {model::kSectionOctagonal, model::kPipeClosed, "Octagonal"},
                    {model::kSectionH, model::kPipeClosed, "H section"},
                    {model::kSectionPipe, model::kPipeClosed, "Closed pipe"},
                    {model::kSectionPipe, model::kPipeOpen, "Open pipe"},
                    {model::kSectionUserDefined, model::kPipeClosed, "User-defined"}});
  set_cpt(*p, 0);
  // Lengths 2 and 4 are 6 m and 12 m. Section 7, the user-defined one, has no step solved, and
  // section 1 loses its last two steps at length 2.
  set_results(*p, {2, 4}, 7, 2);
  if (units != model::kUnitsSI) {
    // The twin: the input switched as the unit menu does; the results stay as stored.
    model::FUNDARAINPUTUNITCONVERSION(*p, model::kToEnglish);
    // set_options left the flag at SI, so the caller's value is stored here to make the labels
    // name the converted unit: a shortest length of 3.0 m is now 9.843 ft.
    p->ANALYSISOPTIONS.UNITFLAG = units;
  }
  return p;
}

// Steps are again 3 m. The first and last lengths are selected, and the two zeros at the end leave
// every load step solved.
std::unique_ptr<model::ProjectModel> bored_set() {
  auto p = new_project();
  set_title(*p, "Bored set");
  set_options(*p, model::kBoredPile, 5, 15.0, 5, 5);
  set_ground(*p, model::kBoredSet, {100, 201, 202, 203, 221, 222, 223, 224, 225, 226, 227, 228, 229, 241, 242,
                                    243, 244, 245, 246, 247});
  set_sections(*p, {{model::kSectionCircular, model::kPipeClosed, "Bored 900"},
                    {model::kSectionRectangular, model::kPipeClosed, "Barrette"}});
  set_cpt(*p, 1);
  set_results(*p, {1, 5}, 0, 0);
  return p;
}

// The smallest project: lengths of 4 m and 8 m, three nodes, two layers without user curves.
// set_cpt isn't called, so the CPT records are the new project's own.
std::unique_ptr<model::ProjectModel> capacity_block(std::int32_t standard) {
  auto p = new_project();
  set_title(*p, "Capacity block");
  set_options(*p, model::kDrivenPile, 2, 8.0, 2, standard);
  set_ground(*p, model::kDrivenSet, {101, 121});
  set_sections(*p, {{model::kSectionCircular, model::kPipeClosed, "Circular"},
                    {model::kSectionPipe, model::kPipeOpen, "Open pipe"}});
  set_results(*p, {2}, 0, 0);
  return p;
}

}  // namespace report_fixtures

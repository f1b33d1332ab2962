// What the store keeps of a file read, and what the interpretation makes of it: English psi and
// tsf imports must reach the interpretation as the same stresses as an SI import in kPa.

#include "cpt_reader/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/project_file_write.h"
#include "model/project_model.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace {

using U = model::UnitConstants;

std::string number(double v) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
  return std::string(buffer.data(), end);
}

cpt::CptReadOutcome read(const std::string& bytes, int unit_system, std::array<std::int32_t, 3> units,
                         const std::string& file = "/site/probe.txt") {
  cpt::CptReadSettings s;
  s.unit_system = unit_system;
  s.units = units;
  s.file_name = file;
  return cpt::read_cpt_file(bytes, s);
}

TEST(CptStore, ImportsGoToTheNextPositionUntilTheStoreIsFull) {
  auto project = model::make_project_model();
  model::CptStore& store = project->CPTSTORE;
  store.CPTAREARATIO[3] = 0.65;  // an option the position holds already
  const cpt::CptReadOutcome two = read("1 2 3 4\n2 4 6 8\n", 1, {1, 2, 2});
  for (int n = 1; n <= model::kMaxCptRecords; ++n) ASSERT_EQ(cpt::store_imported_cpt(store, two, "/site/probe.txt"), n);
  EXPECT_EQ(store.NUMCPT, 10);
  EXPECT_EQ(store.CPTNAME[10].trimmed(), "probe");
  EXPECT_EQ(store.CPTFILE[10].trimmed(), "/site/probe.txt");
  EXPECT_EQ(store.CPTPOINTCOUNT[10], 2);
  EXPECT_EQ(store.CPTDEPTH[10][2], 2.0);
  EXPECT_EQ(store.CPTQC[10][2], 4.0);
  EXPECT_EQ(store.CPTFS[10][2], 6.0);
  EXPECT_EQ(store.CPTU2[10][2], 8.0);
  EXPECT_EQ(store.CPTAREARATIO[3], 0.65);

  // A full store, a line in error and a name over 256 bytes store nothing.
  const auto before = std::make_unique<model::CptStore>(store);
  EXPECT_EQ(cpt::store_imported_cpt(store, two, "/site/probe.txt"), 0);
  store.NUMCPT = 2;
  EXPECT_EQ(cpt::store_imported_cpt(store, read("1 2\nx\n", 1, {1, 1, 1}), "/site/probe.txt"), 0);
  EXPECT_EQ(cpt::store_imported_cpt(store, two, "/" + std::string(299, 'a')), 0);
  EXPECT_EQ(store.NUMCPT, 2);
  EXPECT_EQ(store.CPTNAME[3], before->CPTNAME[3]);
  // A file whose data begin beyond its end is stored without points.
  cpt::CptReadSettings beyond;
  beyond.first_line = 50;
  beyond.file_name = "/site/empty.cor";
  EXPECT_EQ(cpt::store_imported_cpt(store, cpt::read_cpt_file("1 2 3 4\n", beyond), "/site/empty.cor"), 3);
  EXPECT_EQ(store.CPTPOINTCOUNT[3], 0);
  EXPECT_EQ(store.CPTNAME[3].trimmed(), "empty");
}

// Three files of the same readings: SI in kPa, English in psi, English in tsf (depths in ft).
// Interpreted, each gives the same qc, fs, u2 and qt in SI.
TEST(CptStore, EnglishPsiAndTsfAgreeWithTheInterpretation) {
  struct Reading {
    double depth_m, qc_kpa, fs_kpa, u2_kpa;
  };
  const std::vector<Reading> readings = {{1.0, 5000.0, 50.0, 20.0}, {2.5, 12500.0, 80.0, 150.0}, {4.0, 800.0, 35.0, -12.5}};
  std::string si, psi, tsf;
  const double kpa_per_tsf = 1000.0 * U::mpa_per_tsf;
  for (const Reading& r : readings) {
    const std::string ft = number(r.depth_m / U::m_per_ft);
    si += number(r.depth_m) + " " + number(r.qc_kpa) + " " + number(r.fs_kpa) + " " + number(r.u2_kpa) + "\n";
    psi += ft + " " + number(r.qc_kpa / U::kpa_per_psi) + " " + number(r.fs_kpa / U::kpa_per_psi) + " " +
           number(r.u2_kpa / U::kpa_per_psi) + "\n";
    tsf += ft + ";" + number(r.qc_kpa / kpa_per_tsf) + ";" + number(r.fs_kpa / kpa_per_tsf) + ";" +
           number(r.u2_kpa / kpa_per_tsf) + "\n";
  }
  struct Import {
    const char* what;
    std::string bytes;
    int unit_system;
    std::array<std::int32_t, 3> units;
  };
  const std::vector<Import> imports = {
      {"SI in kPa", si, model::kUnitsSI, {2, 2, 2}},
      {"English in psi", psi, model::kUnitsEnglish, {2, 2, 2}},
      {"English in tsf", tsf, model::kUnitsEnglish, {1, 1, 1}},
  };
  auto project = model::make_project_model();
  model::CptStore& store = project->CPTSTORE;
  auto work = capacity::make_cpt_work();
  for (const Import& im : imports) {
    const cpt::CptReadOutcome out = read(im.bytes, im.unit_system, im.units);
    ASSERT_TRUE(out.ok()) << im.what << ": " << out.error_text;
    const std::int32_t n = cpt::store_imported_cpt(store, out, "/site/probe.txt");
    ASSERT_GT(n, 0) << im.what;
    store.CPTAREARATIO[n] = 0.8;
    store.CPTATMPRESSURE[n] = im.unit_system == model::kUnitsSI ? 100.0 : 100.0 / U::kpa_per_psf;
    store.CPTAVERAGING[n] = 1;
    ASSERT_EQ(capacity::CALCULATEDISPLAYCPTDATASIDMORA(store, n, im.unit_system, *work), capacity::CptStatus::ok);
    for (std::size_t k = 0; k < readings.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      const Reading& r = readings[k];
      EXPECT_NEAR(work->depth[i], r.depth_m, 1e-12) << im.what;
      EXPECT_NEAR(work->qc[i], r.qc_kpa / 1000.0, 1e-12 * r.qc_kpa) << im.what << ", point " << i;
      EXPECT_NEAR(work->fs[i], r.fs_kpa, 1e-12 * r.fs_kpa) << im.what << ", point " << i;
      EXPECT_NEAR(work->u2[i], r.u2_kpa, 1e-12 * std::abs(r.u2_kpa)) << im.what << ", point " << i;
      EXPECT_NEAR(work->qt[i], r.qc_kpa / 1000.0 + r.u2_kpa * 0.2 / 1000.0, 1e-12 * r.qc_kpa) << im.what;
    }
  }
}

// tsf is the short ton (2000 lbf/ft^2): imported tsf and psi columns against their SI values,
// in the English store, in the interpretation's SI values and after a switch to SI units.
TEST(CptStore, TsfIsTheShortTonInTheImportTheInterpretationAndTheSwitch) {
  struct Row {
    const char* what;
    const char* line;                   // depth (ft), qc, fs, u2
    std::array<std::int32_t, 3> units;  // 1 tsf, 2 psi
    double qc_tsf, fs_psi, u2_psi;      // stored
    double qc_mpa, fs_kpa, u2_kpa;      // in SI
  };
  const std::vector<Row> rows = {
      {"1 tsf", "3 1 1 1", {1, 1, 1}, 1.0, 13.8889, 13.8889, 0.0957605, 95.7605, 95.7605},
      {"100 psi", "3 100 100 100", {2, 2, 2}, 7.2, 100.0, 100.0, 0.689476, 689.476, 689.476},
      {"qc 4.182 tsf, fs and u2 in psi", "3 4.182 10 1", {1, 2, 2}, 4.182, 10.0, 1.0, 0.4004705, 68.9476, 6.89476},
  };
  const auto near = [](double value, double expected) { return std::abs(value - expected) <= 1e-6 * std::abs(expected); };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto project = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*project);
    model::FUNDARAINPUTUNITCONVERSION(*project, model::kToEnglish);
    project->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
    model::CptStore& store = project->CPTSTORE;
    const cpt::CptReadOutcome out = read(std::string(r.line) + "\n", model::kUnitsEnglish, r.units);
    ASSERT_TRUE(out.ok()) << out.error_text;
    ASSERT_EQ(cpt::store_imported_cpt(store, out, "/site/probe.txt"), 1);
    EXPECT_PRED2(near, store.CPTQC[1][1], r.qc_tsf);
    EXPECT_PRED2(near, store.CPTFS[1][1], r.fs_psi);
    EXPECT_PRED2(near, store.CPTU2[1][1], r.u2_psi);

    auto work = capacity::make_cpt_work();
    ASSERT_EQ(capacity::interpret_cpt_record(store, 1, model::kUnitsEnglish, *work), capacity::CptStatus::ok);
    EXPECT_PRED2(near, work->qc[1], r.qc_mpa);
    EXPECT_PRED2(near, work->fs[1], r.fs_kpa);
    EXPECT_PRED2(near, work->u2[1], r.u2_kpa);

    ASSERT_FALSE(model::switch_input_units(*project, model::kToSI));
    EXPECT_PRED2(near, store.CPTQC[1][1], r.qc_mpa);
    EXPECT_PRED2(near, store.CPTFS[1][1], r.fs_kpa);
    EXPECT_PRED2(near, store.CPTU2[1][1], r.u2_kpa);
  }
}

}  // namespace

namespace {

// Three CPTs whose every per-CPT value names its position, in a project of the given units.
std::unique_ptr<model::ProjectModel> three_cpts(int unit_system) {
  auto project = model::make_project_model();
  project->ANALYSISOPTIONS.UNITFLAG = unit_system;
  project->SOILLAYERTABLE.WATERTABLEDEPTH = 7.5;
  project->SOILLAYERTABLE.GROUNDELEVATION = -2.0;
  model::CptStore& s = project->CPTSTORE;
  s.NUMCPT = 3;
  s.SELECTEDCPT = 3;
  s.DISPLAYEDCPT = 3;
  for (int k = 1; k <= 3; ++k) {
    s.CPTNAME[k] = "CPT-" + std::to_string(k);
    s.CPTFILE[k] = "/site/CPT-" + std::to_string(k) + ".txt";
    s.CPTPOINTCOUNT[k] = 2 + k;
    for (int i = 1; i <= 2 + k; ++i) {
      s.CPTDEPTH[k][i] = 0.1 * i;
      s.CPTQC[k][i] = 10.0 * k + i;
      s.CPTFS[k][i] = 100.0 * k + i;
      s.CPTU2[k][i] = 1000.0 * k + i;
      s.CPTDERIVED1[k][i] = 20.0 * k + i;  // qt
      s.CPTDERIVED2[k][i] = 1.5 + 0.1 * k;  // Ic
    }
    s.CPTGROUNDLEVEL[k] = k;
    s.CPTAREARATIO[k] = 0.7 + 0.01 * k;
    s.CPTSOILWEIGHT[k] = 17.0 + k;
    s.CPTWATERWEIGHT[k] = 9.0 + k;
    s.CPTWATERDEPTH[k] = 1.0 + k;
    s.CPTATMPRESSURE[k] = 90.0 + k;
    s.CPTNKT[k] = 10.0 + k;
    s.CPTAVERAGING[k] = k;
    s.CPTUSELEVELS[k] = k % 2;
    s.CPTDRILLOUT[k] = 0.25 * k;
  }
  return project;
}

template <class Points>
bool same(const Points& a, const Points& b) {
  return std::equal(a.begin(), a.end(), b.begin());
}

// Everything the CPT at position `from` of `before` held is at position `to` of `after`.
void expect_moved(const model::CptStore& after, int to, const model::CptStore& before, int from) {
  EXPECT_EQ(after.CPTNAME[to], before.CPTNAME[from]) << to;
  EXPECT_EQ(after.CPTFILE[to], before.CPTFILE[from]) << to;
  EXPECT_EQ(after.CPTPOINTCOUNT[to], before.CPTPOINTCOUNT[from]) << to;
  EXPECT_TRUE(same(after.CPTDEPTH[to], before.CPTDEPTH[from])) << "CPTDEPTH " << to;
  EXPECT_TRUE(same(after.CPTQC[to], before.CPTQC[from])) << "CPTQC " << to;
  EXPECT_TRUE(same(after.CPTFS[to], before.CPTFS[from])) << "CPTFS " << to;
  EXPECT_TRUE(same(after.CPTU2[to], before.CPTU2[from])) << "CPTU2 " << to;
  EXPECT_TRUE(same(after.CPTDERIVED1[to], before.CPTDERIVED1[from])) << "CPTDERIVED1 " << to;
  EXPECT_TRUE(same(after.CPTDERIVED2[to], before.CPTDERIVED2[from])) << "CPTDERIVED2 " << to;
  EXPECT_EQ(after.CPTGROUNDLEVEL[to], before.CPTGROUNDLEVEL[from]) << to;
  EXPECT_EQ(after.CPTAREARATIO[to], before.CPTAREARATIO[from]) << to;
  EXPECT_EQ(after.CPTSOILWEIGHT[to], before.CPTSOILWEIGHT[from]) << to;
  EXPECT_EQ(after.CPTWATERWEIGHT[to], before.CPTWATERWEIGHT[from]) << to;
  EXPECT_EQ(after.CPTWATERDEPTH[to], before.CPTWATERDEPTH[from]) << to;
  EXPECT_EQ(after.CPTATMPRESSURE[to], before.CPTATMPRESSURE[from]) << to;
  EXPECT_EQ(after.CPTNKT[to], before.CPTNKT[from]) << to;
  EXPECT_EQ(after.CPTAVERAGING[to], before.CPTAVERAGING[from]) << to;
  EXPECT_EQ(after.CPTUSELEVELS[to], before.CPTUSELEVELS[from]) << to;
  EXPECT_EQ(after.CPTDRILLOUT[to], before.CPTDRILLOUT[from]) << to;
}

// Deleting a CPT moves every CPT after it with all it carries, so none is interpreted with
// another's options; the freed position takes a new project's options in the project's units.
TEST(CptStore, DeletingMovesEveryCptWithItsOptionsAndFreesTheLastPosition) {
  struct Case {
    int units;
    int deleted;
    double soil_weight, water_weight, pressure;  // a new project's, in the project's units
  };
  const Case cases[] = {
      {model::kUnitsSI, 2, 19.0, 9.81, 100.0},
      {model::kUnitsSI, 3, 19.0, 9.81, 100.0},
      {model::kUnitsSI, 1, 19.0, 9.81, 100.0},
      {model::kUnitsEnglish, 2, 19.0 / U::knm3_per_pcf, 9.81 / U::knm3_per_pcf, 100.0 / U::kpa_per_psf},
  };
  for (const Case& c : cases) {
    auto project = three_cpts(c.units);
    const auto before = std::make_unique<model::CptStore>(project->CPTSTORE);
    ASSERT_TRUE(cpt::remove_cpt(*project, c.deleted));
    const model::CptStore& s = project->CPTSTORE;
    EXPECT_EQ(s.NUMCPT, 2);
    for (int k = 1; k < c.deleted; ++k) expect_moved(s, k, *before, k);
    for (int k = c.deleted; k <= 2; ++k) expect_moved(s, k, *before, k + 1);
    // The manager's menu decides the analysis choice. The displayed CPT 3 follows to 2, or,
    // deleted itself, gives way to the CPT the list selects next, the new last one.
    EXPECT_EQ(s.SELECTEDCPT, 3);
    EXPECT_EQ(s.DISPLAYEDCPT, 2);

    EXPECT_TRUE(s.CPTNAME[3].is_blank());
    EXPECT_TRUE(s.CPTFILE[3].is_blank());
    EXPECT_EQ(s.CPTPOINTCOUNT[3], 1);
    EXPECT_EQ(s.CPTQC[3][1], 0.0);
    EXPECT_EQ(s.CPTDERIVED1[3][1], 0.0);
    EXPECT_EQ(s.CPTDERIVED2[3][1], 0.0);
    EXPECT_EQ(s.CPTGROUNDLEVEL[3], -2.0);
    EXPECT_EQ(s.CPTAREARATIO[3], 0.8);
    EXPECT_DOUBLE_EQ(s.CPTSOILWEIGHT[3], c.soil_weight);
    EXPECT_DOUBLE_EQ(s.CPTWATERWEIGHT[3], c.water_weight);
    EXPECT_DOUBLE_EQ(s.CPTATMPRESSURE[3], c.pressure);
    EXPECT_EQ(s.CPTWATERDEPTH[3], 7.5);
    EXPECT_EQ(s.CPTNKT[3], 14.0);
    EXPECT_EQ(s.CPTAVERAGING[3], 1);
    EXPECT_EQ(s.CPTUSELEVELS[3], 0);
    EXPECT_EQ(s.CPTDRILLOUT[3], 0.0);
  }
}

// A number that names no stored CPT deletes nothing.
TEST(CptStore, DeletingANumberOutsideTheStoreChangesNothing) {
  for (const int k : {0, -1, 4, 10, 11}) {
    auto project = three_cpts(model::kUnitsSI);
    const auto before = std::make_unique<model::CptStore>(project->CPTSTORE);
    EXPECT_FALSE(cpt::remove_cpt(*project, k)) << k;
    EXPECT_EQ(project->CPTSTORE.NUMCPT, 3) << k;
    for (int p = 1; p <= 3; ++p) expect_moved(project->CPTSTORE, p, *before, p);
    EXPECT_FALSE(cpt::cpt_stored(project->CPTSTORE, k)) << k;
  }
  auto project = three_cpts(model::kUnitsSI);
  ASSERT_TRUE(cpt::remove_cpt(*project, 1));
  ASSERT_TRUE(cpt::remove_cpt(*project, 1));
  ASSERT_TRUE(cpt::remove_cpt(*project, 1));
  EXPECT_EQ(project->CPTSTORE.NUMCPT, 0);
  EXPECT_FALSE(cpt::remove_cpt(*project, 1));
}

// An English project saved with its water table 10 ft down and opened after an SI project
// whose water table is 2 m down: a CPT imported into it is interpreted with the English
// project's options (its units, its water table), exactly as the same readings are in the SI
// twin of that project. The store keeps the options of the position it fills.
TEST(CptStore, AnImportIntoAReopenedEnglishProjectTakesThatProjectsOptions) {
  struct Reading {
    double depth_ft, qc_mpa, fs_kpa, u2_kpa;
  };
  const std::vector<Reading> readings = {{4.0, 2.0, 20.0, 10.0}, {8.0, 4.0, 40.0, 30.0}, {12.0, 6.0, 60.0, 50.0}};
  std::string si, english;
  for (const Reading& r : readings) {
    si += number(r.depth_ft * U::m_per_ft) + " " + number(r.qc_mpa) + " " + number(r.fs_kpa) + " " +
          number(r.u2_kpa) + "\n";
    english += number(r.depth_ft) + " " + number(r.qc_mpa / U::mpa_per_tsf) + " " + number(r.fs_kpa / U::kpa_per_psi) +
               " " + number(r.u2_kpa / U::kpa_per_psi) + "\n";
  }

  auto saved = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*saved);
  model::FUNDARAINPUTUNITCONVERSION(*saved, model::kToEnglish);
  saved->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish;
  saved->SOILLAYERTABLE.WATERTABLEDEPTH = 10.0;
  const model::ProjectFileBytes file = model::project_file_bytes(*saved);
  ASSERT_TRUE(file.ok());
  auto project = model::make_project_model();
  project->SOILLAYERTABLE.WATERTABLEDEPTH = 2.0;
  model::DEFAULTNEWINPUTFILE(*project);
  ASSERT_EQ(model::open_project_from_bytes(*project, file.bytes, "/jobs/english.fdr").status, model::OpenStatus::opened);
  const cpt::CptReadOutcome imported = read(english, model::kUnitsEnglish, {1, 2, 2});
  ASSERT_TRUE(imported.ok()) << imported.error_text;
  ASSERT_EQ(cpt::store_imported_cpt(project->CPTSTORE, imported, "/site/probe.txt"), 1);
  auto work = capacity::make_cpt_work();
  ASSERT_EQ(capacity::CALCULATEDISPLAYCPTDATASIDMORA(project->CPTSTORE, 1, model::kUnitsEnglish, *work),
            capacity::CptStatus::ok);

  auto twin = model::make_project_model();
  twin->SOILLAYERTABLE.WATERTABLEDEPTH = 10.0 * U::m_per_ft;
  model::DEFAULTNEWINPUTFILE(*twin);
  ASSERT_EQ(cpt::store_imported_cpt(twin->CPTSTORE, read(si, model::kUnitsSI, {1, 2, 2}), "/site/probe.txt"), 1);
  auto twin_work = capacity::make_cpt_work();
  ASSERT_EQ(capacity::CALCULATEDISPLAYCPTDATASIDMORA(twin->CPTSTORE, 1, model::kUnitsSI, *twin_work),
            capacity::CptStatus::ok);

  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(work->sigma_v[i], twin_work->sigma_v[i], 1e-9 * twin_work->sigma_v[i]) << i;
    EXPECT_NEAR(work->u0[i], twin_work->u0[i], 1e-9 * (1.0 + twin_work->u0[i])) << i;
    EXPECT_NEAR(work->qt1[i], twin_work->qt1[i], 1e-9 * std::abs(twin_work->qt1[i])) << i;
  }
  // 12 ft of soil at 19 kN/m3.
  EXPECT_NEAR(work->sigma_v[3], 19.0 * 12.0 * U::m_per_ft, 1e-9);
}

}  // namespace

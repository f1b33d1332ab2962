// What the store keeps of a file read, and what the interpretation makes of it: English psi and
// tsf imports must reach the interpretation as the same stresses as an SI import in kPa.

#include "cpt_reader/store.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "capacity/cpt_interpretation.h"
#include "model/project_model.h"
#include "model/records_project.h"
#include "model/unit_constants.h"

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

}  // namespace

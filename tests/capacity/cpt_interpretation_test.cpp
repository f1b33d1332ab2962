// CPT interpretation: loading and averaging a record, the point interpretation, an English
// record against the run's conversion, the write-back of qt and Ic, the depth grid, and the
// records and settings it refuses.

#include "capacity/cpt_interpretation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "capacity/sbtn.h"
#include "model/project_model.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace capacity {
namespace {

struct Point {
  double z, qc, fs, u2;
};

class CptInterpretation : public ::testing::Test {
 protected:
  std::unique_ptr<model::CptStore> store = std::make_unique<model::CptStore>();
  std::unique_ptr<CptWork> work = make_cpt_work();

  // Record c with SI settings a = 0.8, gamma = 19, gamma_w = 9.81, Nkt = 14, zw = 2, pa = 100.
  void record(int c, const std::vector<Point>& points, std::int32_t averaging = 1) {
    store->NUMCPT = std::max(store->NUMCPT, c);
    store->CPTPOINTCOUNT[c] = static_cast<std::int32_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int p = static_cast<int>(i) + 1;
      store->CPTDEPTH[c][p] = points[i].z;
      store->CPTQC[c][p] = points[i].qc;
      store->CPTFS[c][p] = points[i].fs;
      store->CPTU2[c][p] = points[i].u2;
    }
    store->CPTAREARATIO[c] = 0.8;
    store->CPTSOILWEIGHT[c] = 19.0;
    store->CPTWATERWEIGHT[c] = 9.81;
    store->CPTNKT[c] = 14.0;
    store->CPTWATERDEPTH[c] = 2.0;
    store->CPTATMPRESSURE[c] = 100.0;
    store->CPTAVERAGING[c] = averaging;
  }
  CptStatus interpret(int c, std::int32_t unit_flag = 1) {
    return CALCULATEDISPLAYCPTDATASIDMORA(*store, c, unit_flag, *work);
  }
};

// A silty sand above the water table, a clay below it and a dense sand.
const std::vector<Point> kThreeLayers = {
    {1.0, 5.0, 30.0, 20.0}, {3.0, 1.2, 40.0, 300.0}, {5.0, 15.0, 80.0, 50.0}};

TEST_F(CptInterpretation, PointValuesAgreeWithAHandCalculation) {
  record(1, kThreeLayers);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const CptWork& w = *work;
  // Worked separately from the formulas, step by step.
  const struct {
    double qt, rf, sv, u0, se, qt1, fr, qtn, ic, n, vs, bq;
  } expected[] = {
      {5.004, 0.5995203836930456, 19.0, 0.0, 19.0, 262.36842105263156, 0.6018054162487463,
       117.12818082288813, 1.7212386113438751, 0.5143820973430422, 145.26908445684398,
       0.004012036108324975},
      {1.26, 3.1746031746031744, 57.0, 9.81, 47.19, 25.492689129052767, 3.3250207813798838,
       23.829890041516986, 2.7228635236910086, 0.9101836284534583, 134.56133361171456,
       0.2412219451371571},
      {15.01, 0.5329780146568954, 95.0, 29.43, 65.57, 227.46682934268722, 0.5363727790814616,
       181.78073550006354, 1.5384022433247286, 0.46877811551403625, 223.8062682014788,
       0.0013791485082132082},
  };
  for (int i = 1; i <= 3; ++i) {
    const auto& e = expected[i - 1];
    const auto near = [](double a, double b) {
      return std::fabs(a - b) <= 1e-9 * std::fabs(b) + 1e-12;
    };
    EXPECT_TRUE(near(w.qt[i], e.qt)) << i << " qt " << w.qt[i];
    EXPECT_TRUE(near(w.rf[i], e.rf)) << i << " rf " << w.rf[i];
    EXPECT_TRUE(near(w.sigma_v[i], e.sv)) << i;
    EXPECT_TRUE(near(w.u0[i], e.u0)) << i;
    EXPECT_TRUE(near(w.sigma_v_eff[i], e.se)) << i;
    EXPECT_TRUE(near(w.qt1[i], e.qt1)) << i;
    EXPECT_TRUE(near(w.fr[i], e.fr)) << i;
    EXPECT_TRUE(near(w.qtn[i], e.qtn)) << i << " qtn " << w.qtn[i];
    EXPECT_TRUE(near(w.ic[i], e.ic)) << i << " ic " << w.ic[i];
    EXPECT_TRUE(near(w.n_exponent[i], e.n)) << i;
    EXPECT_TRUE(near(w.vs[i], e.vs)) << i;
    EXPECT_TRUE(near(w.bq[i], e.bq)) << i;
    EXPECT_EQ(w.sbtn[i], CALCULATESBTN(e.qtn, e.fr)) << i;
    EXPECT_EQ(w.unit_weight[i], 19.0);
  }
  EXPECT_EQ(w.sbtn[1], 6);
  EXPECT_EQ(w.sbtn[3], 6);

  // The clay point: clay forms of the friction angle and the strength parameters.
  ASSERT_FALSE(w.sbtn[2] >= 5 && w.sbtn[2] <= 8);
  EXPECT_NEAR(w.phi[2], 43.3020032702102, 1e-9);
  EXPECT_NEAR(w.ocr[2], 7.8638637137006056, 1e-9);
  EXPECT_NEAR(w.ko[2], 1.2924448453246644, 1e-9);
  EXPECT_NEAR(w.su[2], 85.92857142857143, 1e-9);
  EXPECT_NEAR(w.st[2], 2.10525, 1e-9);
  EXPECT_NEAR(w.m_modulus[2], 16.842, 1e-9);
  EXPECT_NEAR(w.fines[2], 80.8290818952807, 1e-9);
  EXPECT_NEAR(w.su_ratio[2], 1.820906366360912, 1e-9);
  EXPECT_EQ(w.dr[2], 0.0);
  // The sand points: no strength, a relative density, the sand form of the angle.
  EXPECT_EQ(w.su[1], 0.0);
  EXPECT_EQ(w.ocr[3], 0.0);
  EXPECT_DOUBLE_EQ(w.dr[3], 100.0 * std::sqrt(w.qtn[3] / 350.0));
  EXPECT_DOUBLE_EQ(w.phi[3], 17.6 + 11.0 * std::log10(w.qtn[3]));
  EXPECT_EQ(w.eps50[3], 0.0);
  // SPT-N60 of a non-zone-1 point, truncated.
  const double n60 = 1000.0 * 15.01 / (100.0 * std::pow(10.0, 1.1268 - 0.2817 * w.ic[3]));
  EXPECT_EQ(w.spt_n60[3], static_cast<std::int32_t>(n60));
}

TEST_F(CptInterpretation, NegativeConeResistanceAndStressesAboveTheWaterTable) {
  record(1, {{0.5, -0.2, 10.0, 5.0}, {1.5, 3.0, 20.0, 10.0}, {2.0, 3.0, 20.0, 10.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const CptWork& w = *work;
  EXPECT_EQ(w.qt[1], 0.0);
  EXPECT_EQ(w.rf[1], 0.0);
  EXPECT_EQ(w.qt1[1], 0.0);
  EXPECT_EQ(w.qtn[1], 0.0);
  EXPECT_EQ(w.ic[1], 0.0);
  EXPECT_EQ(w.n_exponent[1], 1.0);
  EXPECT_EQ(w.fr[1], 0.0);
  EXPECT_EQ(w.sbtn[1], 1);  // Qtn = Fr = 0 by the rules outside the polygons
  EXPECT_EQ(w.cn[1], 0.0);
  EXPECT_EQ(w.qc1ncs[1], 0.0);
  EXPECT_EQ(w.crre[1], 4.0);
  // Above the water table and exactly at it: no pore pressure.
  for (int i : {1, 2, 3}) {
    EXPECT_EQ(w.u0[i], 0.0) << i;
    EXPECT_EQ(w.sigma_v_eff[i], w.sigma_v[i]) << i;
  }
  EXPECT_DOUBLE_EQ(w.sigma_v[3], 2.0 * 19.0);
}

TEST_F(CptInterpretation, WithoutSeismicSettingsNothingLiquefies) {
  record(1, kThreeLayers);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const CptWork& w = *work;
  const double pl = 1.0 / (1.0 + std::pow(2.0 / 0.9, 6.3));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(w.csr1[i], 0.0);
    EXPECT_EQ(w.csr2[i], 0.0);
    EXPECT_EQ(w.fos1[i], 2.0);
    EXPECT_EQ(w.fos2[i], 2.0);
    EXPECT_NEAR(w.pl1[i], pl, 1e-15);
    EXPECT_NEAR(w.pl2[i], pl, 1e-15);
    EXPECT_EQ(w.lpi1[i], 0.0);
    EXPECT_EQ(w.lpi2[i], 0.0);
    EXPECT_EQ(w.msf[i], 1.8);
    EXPECT_EQ(w.dqc1n[i], 0.0);
    EXPECT_EQ(w.crr1[i], 4.0);
    const double alpha = 1.126 * std::sin(-0.08525149190110827 * w.depth[i] - 5.133) - 1.102;
    EXPECT_EQ(w.rd1[i], std::exp(alpha));
  }
}

TEST_F(CptInterpretation, AveragingModes) {
  std::vector<Point> points;
  for (int i = 1; i <= 8; ++i) {
    points.push_back({0.1 * i, static_cast<double>(i * i), 10.0 * i, 0.0});
  }
  const auto qc = [](int i) { return static_cast<double>(i * i); };

  record(1, points, 2);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_DOUBLE_EQ(work->qc[1], (qc(1) + qc(2) + qc(3)) / 3);
  EXPECT_DOUBLE_EQ(work->qc[2], (qc(1) + qc(2) + qc(3)) / 3);
  EXPECT_DOUBLE_EQ(work->qc[5], (qc(4) + qc(5) + qc(6)) / 3);
  EXPECT_DOUBLE_EQ(work->qc[8], (qc(6) + qc(7) + qc(8)) / 3);
  EXPECT_DOUBLE_EQ(work->fs[8], (60.0 + 70.0 + 80.0) / 3);
  EXPECT_EQ(work->raw_qc[5], qc(5));

  record(1, points, 3);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const double first5 = (qc(1) + qc(2) + qc(3) + qc(4) + qc(5)) / 5;
  const double last5 = (qc(4) + qc(5) + qc(6) + qc(7) + qc(8)) / 5;
  EXPECT_DOUBLE_EQ(work->qc[1], first5);
  EXPECT_DOUBLE_EQ(work->qc[2], first5);
  EXPECT_DOUBLE_EQ(work->qc[3], first5);
  EXPECT_DOUBLE_EQ(work->qc[4], (qc(2) + qc(3) + qc(4) + qc(5) + qc(6)) / 5);
  EXPECT_DOUBLE_EQ(work->qc[7], (qc(3) + qc(4) + qc(5) + qc(6) + qc(7)) / 5);
  EXPECT_DOUBLE_EQ(work->qc[8], last5);

  // Modes other than 1 to 3 take the values as they are.
  for (std::int32_t mode : {0, 1, 4, -7}) {
    record(1, points, mode);
    ASSERT_EQ(interpret(1), CptStatus::ok);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(work->qc[i], qc(i)) << mode;
  }
}

// Readings near the largest double overflow a plain sum of three or five: their mean stays
// finite, the readings themselves to within rounding.
TEST_F(CptInterpretation, AveragesOfReadingsNearTheLargestDoubleAreFinite) {
  std::vector<Point> points;
  for (int i = 1; i <= 8; ++i) points.push_back({0.1 * i, 1.79e308, 1.79e308, 1.79e308});
  for (std::int32_t mode : {2, 3}) {
    record(1, points, mode);
    ASSERT_EQ(interpret(1), CptStatus::ok);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_DOUBLE_EQ(work->qc[i], 1.79e308) << mode << " " << i;
      EXPECT_DOUBLE_EQ(work->fs[i], 1.79e308) << mode << " " << i;
    }
  }
}

TEST_F(CptInterpretation, ShortRecordsAverageOnlyThePointsTheyHave) {
  // Records shorter than the windows: each mean takes the points of its window that exist.
  const double v[] = {2.0, 4.0, 9.0, 16.0, 25.0};
  const struct {
    int n;
    std::int32_t mode;
    std::vector<double> expected;
  } cases[] = {
      {1, 2, {2.0}},
      {2, 2, {3.0, 3.0}},
      {1, 3, {2.0}},
      {2, 3, {3.0, 3.0}},
      {3, 3, {5.0, 5.0, 5.0}},
      {5, 3, {11.2, 11.2, 11.2, 31.0 / 4, 11.2}},
      {5, 2, {5.0, 5.0, 29.0 / 3, 50.0 / 3, 50.0 / 3}},
  };
  for (const auto& c : cases) {
    std::vector<Point> points;
    for (int i = 0; i < c.n; ++i) points.push_back({1.0 + i, v[i], 0.0, 0.0});
    record(1, points, c.mode);
    ASSERT_EQ(interpret(1), CptStatus::ok);
    for (int i = 1; i <= c.n; ++i) {
      EXPECT_DOUBLE_EQ(work->qc[i], c.expected[static_cast<std::size_t>(i - 1)])
          << "n " << c.n << " mode " << c.mode << " point " << i;
    }
  }
}

TEST_F(CptInterpretation, EnglishRecordIsInterpretedInSiAndKeepsItsRawValues) {
  using U = model::UnitConstants;
  // The SI record of the hand calculation, stored in English units.
  std::vector<Point> english;
  for (const Point& p : kThreeLayers) {
    english.push_back({p.z / U::m_per_ft, p.qc / U::mpa_per_tsf, p.fs / U::kpa_per_psi,
                       p.u2 / U::kpa_per_psi});
  }
  record(2, english);
  store->CPTSOILWEIGHT[2] = 19.0 / U::knm3_per_pcf;
  store->CPTWATERWEIGHT[2] = 9.81 / U::knm3_per_pcf;
  store->CPTWATERDEPTH[2] = 2.0 / U::m_per_ft;
  store->CPTATMPRESSURE[2] = 100.0 / U::kpa_per_psf;
  ASSERT_EQ(interpret(2, 2), CptStatus::ok);
  auto english_work = std::move(work);

  work = make_cpt_work();
  record(1, kThreeLayers);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(english_work->depth[i], work->depth[i], 1e-12);
    EXPECT_NEAR(english_work->qc[i], work->qc[i], 1e-12);
    EXPECT_NEAR(english_work->qt[i], work->qt[i], 1e-9);
    EXPECT_NEAR(english_work->ic[i], work->ic[i], 1e-9);
    EXPECT_EQ(english_work->sbtn[i], work->sbtn[i]);
    EXPECT_EQ(english_work->raw_qc[i], english[static_cast<std::size_t>(i - 1)].qc);
    EXPECT_EQ(english_work->raw_fs[i], english[static_cast<std::size_t>(i - 1)].fs);
    // qt goes back in MPa in either unit system.
    EXPECT_EQ(store->CPTDERIVED1[2][i], english_work->qt[i]);
  }
  // The record's options stay in its own units.
  EXPECT_EQ(store->CPTATMPRESSURE[2], 100.0 / U::kpa_per_psf);
  EXPECT_EQ(english_work->settings.atm_pressure, 100.0 / U::kpa_per_psf);
}

TEST_F(CptInterpretation, WritesQtAndIcBackForItsPointsOnly) {
  record(1, kThreeLayers);
  for (int i = 1; i <= 5; ++i) {
    store->CPTDERIVED1[1][i] = -1.0;
    store->CPTDERIVED2[1][i] = -2.0;
  }
  ASSERT_EQ(interpret(1), CptStatus::ok);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(store->CPTDERIVED1[1][i], work->qt[i]);
    EXPECT_EQ(store->CPTDERIVED2[1][i], work->ic[i]);
  }
  EXPECT_EQ(store->CPTDERIVED1[1][4], -1.0);
  EXPECT_EQ(store->CPTDERIVED2[1][4], -2.0);
  EXPECT_EQ(work->settings.n, 3);
}

// An English record gives what the run gets from it: the run converts the project to SI value
// by value, then interprets; the views interpret the English record. Both give every working
// value bit for bit, with and without averaging (the points converted before their mean), and
// only the run's interpretation writes qt and Ic into the record.
TEST_F(CptInterpretation, AnEnglishRecordGivesTheViewsWhatItGivesTheRun) {
  auto project = model::make_project_model();
  model::CptStore& english = project->CPTSTORE;
  english.NUMCPT = 2;
  // Readings as a probe's file gives them in English units: ft, tsf, psi.
  constexpr int kPoints = 40;
  for (const int c : {1, 2}) {
    english.CPTPOINTCOUNT[c] = kPoints;
    for (int i = 1; i <= kPoints; ++i) {
      english.CPTDEPTH[c][i] = 0.5 * i;
      english.CPTQC[c][i] = 12.3 + 0.37 * ((i * 7) % 23) + 0.01 * c;
      english.CPTFS[c][i] = 0.8 + 0.13 * ((i * 5) % 11);
      english.CPTU2[c][i] = 2.5 + 1.7 * ((i * 3) % 13);
    }
    english.CPTAREARATIO[c] = 0.8;
    english.CPTSOILWEIGHT[c] = 120.0;
    english.CPTWATERWEIGHT[c] = 62.4;
    english.CPTNKT[c] = 14.0;
    english.CPTWATERDEPTH[c] = 6.5;
    english.CPTATMPRESSURE[c] = 2116.2;
  }
  english.CPTAVERAGING[1] = 1;
  english.CPTAVERAGING[2] = 3;
  const auto si_project = std::make_unique<model::ProjectModel>(*project);
  (void)model::convert_input_units(*si_project, model::kToSI, model::UnitConversionCopy{});
  const auto before = std::make_unique<model::CptStore>(english);

  for (const int c : {1, 2}) {
    SCOPED_TRACE(c);
    auto shown = make_cpt_work(), run = make_cpt_work();
    ASSERT_EQ(interpret_cpt_record(english, c, model::kUnitsEnglish, *shown), CptStatus::ok);
    ASSERT_EQ(CALCULATEDISPLAYCPTDATASIDMORA(si_project->CPTSTORE, c, model::kUnitsSI, *run), CptStatus::ok);
    int differing = 0;
    for (int i = 1; i <= kPoints; ++i) {
      for (const CptColumn CptWork::*column : {&CptWork::depth, &CptWork::qc, &CptWork::fs, &CptWork::u2, &CptWork::qt,
                                               &CptWork::sigma_v, &CptWork::u0, &CptWork::qtn, &CptWork::ic})
        differing += (*shown.*column)[i] != (*run.*column)[i];
      EXPECT_EQ(si_project->CPTSTORE.CPTDERIVED1[c][i], run->qt[i]);
      EXPECT_EQ(si_project->CPTSTORE.CPTDERIVED2[c][i], run->ic[i]);
    }
    EXPECT_EQ(differing, 0);
    // The raw values and the settings stay in the record's units.
    EXPECT_EQ(shown->raw_qc[7], english.CPTQC[c][7]);
    EXPECT_EQ(shown->settings.atm_pressure, 2116.2);
  }
  EXPECT_EQ(std::memcmp(before.get(), &english, sizeof english), 0) << "the views' interpretation wrote the record";
}

TEST_F(CptInterpretation, DepthGrid) {
  const struct {
    double dmax, step;
    std::int32_t count;
  } cases[] = {
      {12.0, 0.5, 25}, {15.0, 0.5, 31}, {15.2, 1.0, 16}, {30.0, 1.0, 31},
      {31.0, 2.0, 16}, {50.0, 2.0, 26}, {50.5, 5.0, 11}, {0.2, 0.5, 1},
  };
  for (const auto& c : cases) {
    record(1, {{0.0, 1.0, 10.0, 0.0}, {c.dmax, 1.0, 10.0, 0.0}, {c.dmax / 2, 1.0, 10.0, 0.0}});
    ASSERT_EQ(interpret(1), CptStatus::ok);
    EXPECT_EQ(work->grid_count, c.count) << c.dmax;
    for (int j = 0; j <= c.count; ++j) EXPECT_EQ(work->grid[j + 1], j * c.step) << c.dmax;
  }
  // 12 m: 26 values from 0 to 12.5.
  record(1, {{12.0, 1.0, 10.0, 0.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_EQ(work->grid[26], 12.5);

  // Absurd depths saturate the grid instead of overflowing it.
  record(1, {{1e15, 1.0, 10.0, 0.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_EQ(work->grid_count, kCptGridValues - 1);
  record(1, {{-40.0, 1.0, 10.0, 0.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_EQ(work->grid_count, 1);
}

TEST_F(CptInterpretation, RefusedRecordsAndSettingsChangeNothing) {
  record(1, kThreeLayers);
  record(2, kThreeLayers);
  ASSERT_EQ(interpret(2), CptStatus::ok);
  const double qt_before = work->qt[2];
  store->CPTDERIVED1[1].fill(-5.0);
  store->CPTDERIVED2[1].fill(-6.0);

  EXPECT_EQ(interpret(0), CptStatus::bad_record_number);
  EXPECT_EQ(interpret(3), CptStatus::bad_record_number);
  store->NUMCPT = 11;
  EXPECT_EQ(interpret(1), CptStatus::bad_record_number);
  store->NUMCPT = 2;

  for (std::int32_t count : {-1, 10001}) {
    store->CPTPOINTCOUNT[1] = count;
    EXPECT_EQ(interpret(1), CptStatus::bad_point_count) << count;
  }
  store->CPTPOINTCOUNT[1] = 3;

  for (double pa : {0.0, -100.0, std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::infinity()}) {
    store->CPTATMPRESSURE[1] = pa;
    EXPECT_EQ(interpret(1), CptStatus::bad_atmospheric_pressure) << pa;
    EXPECT_EQ(interpret(1, 2), CptStatus::bad_atmospheric_pressure) << pa;
  }
  EXPECT_EQ(store->CPTDERIVED1[1][2], -5.0);
  EXPECT_EQ(store->CPTDERIVED2[1][2], -6.0);
  EXPECT_EQ(work->qt[2], qt_before);
  EXPECT_EQ(work->settings.n, 3);
}

TEST_F(CptInterpretation, RecordWithoutPointsInterpretsNothing) {
  record(1, kThreeLayers);
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const double qt2 = work->qt[2];
  record(2, {});
  store->CPTATMPRESSURE[2] = 0.0;  // nothing to divide
  ASSERT_EQ(interpret(2), CptStatus::ok);
  EXPECT_EQ(work->settings.n, 0);
  EXPECT_EQ(work->grid_count, 0);
  EXPECT_EQ(work->qt[2], qt2);
}

TEST_F(CptInterpretation, GuardedDivisions) {
  // qn exactly 0: qt = 0.5 MPa (no pore pressure) at 25 m under 20 kN/m3.
  record(1, {{25.0, 0.5, 10.0, 0.0}});
  store->CPTSOILWEIGHT[1] = 20.0;
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_EQ(work->fr[1], 0.0);
  EXPECT_EQ(work->qtn[1], 0.0);
  EXPECT_EQ(work->ic[1], 0.0);

  // Nkt and the water unit weight at 0: what divides by them is 0.
  record(1, kThreeLayers);
  store->CPTNKT[1] = 0.0;
  store->CPTWATERWEIGHT[1] = 0.0;
  ASSERT_EQ(interpret(1), CptStatus::ok);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(work->su[i], 0.0);
    EXPECT_EQ(work->su_ratio[i], 0.0);
    EXPECT_EQ(work->g0[i], 0.0);
    EXPECT_EQ(work->cv[i], 0.0);
  }

  // A cone resistance far beyond any soil saturates the blow count.
  record(1, {{2.0, 1e300, 10.0, 0.0}, {3.0, -1e300, 10.0, 0.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  EXPECT_EQ(work->spt_n60[1], std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(work->spt_n60[2], 0);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_GE(work->sbtn[i], 0);
    EXPECT_LE(work->sbtn[i], 9);
  }
}

TEST_F(CptInterpretation, LiquefactionIncrementsWithSeismicSettings) {
  // Nothing sets the seismic settings in the program; a caller that does gets finite
  // increments, 0 for a record of a single point, the whole last spacing at the last point.
  std::vector<Point> loose;
  for (int i = 1; i <= 4; ++i) loose.push_back({1.0 + i, 2.0, 5.0, 0.0});
  record(1, loose);
  work->settings.amax = 0.4;
  work->settings.mw = 7.5;
  work->settings.iclim = 2.6;
  ASSERT_EQ(interpret(1), CptStatus::ok);
  const CptWork& w = *work;
  for (int i = 1; i <= 4; ++i) {
    ASSERT_LT(w.fos1[i], 1.0) << i;
    const double f = 1.0 - w.fos1[i];
    const double weight = 10.0 - 0.5 * w.depth[i];
    // Depths 1 m apart: half a spacing at the first point, the whole one at the last.
    const double spacing = i == 1 ? 0.5 : 1.0;
    EXPECT_NEAR(w.lpi1[i], f * weight * spacing, 1e-12) << i;
  }
  record(1, {{3.0, 2.0, 5.0, 0.0}});
  ASSERT_EQ(interpret(1), CptStatus::ok);
  ASSERT_LT(w.fos1[1], 1.0);
  EXPECT_EQ(w.lpi1[1], 0.0);
  EXPECT_EQ(w.lpi2[1], 0.0);
}

TEST_F(CptInterpretation, FullRecordOfTenThousandPoints) {
  // 10,000 points at 5 mm, with repeated depths and some void readings.
  std::vector<Point> points;
  for (int i = 1; i <= model::kMaxCptPoints; ++i) {
    const double z = 0.005 * (i % 7 == 0 ? i - 1 : i);
    const double qc = i % 97 == 0 ? -9999.0 : 2.0 + std::sin(0.01 * i) + 0.001 * i;
    points.push_back({z, qc, 20.0 + 10.0 * std::cos(0.003 * i), 50.0 + 0.01 * i});
  }
  record(10, points, 3);
  ASSERT_EQ(interpret(10), CptStatus::ok);
  for (int i = 1; i <= model::kMaxCptPoints; ++i) {
    ASSERT_GE(work->sbtn[i], 0);
    ASSERT_LE(work->sbtn[i], 9);
    ASSERT_EQ(store->CPTDERIVED1[10][i], work->qt[i]);
    ASSERT_EQ(store->CPTDERIVED2[10][i], work->ic[i]);
    ASSERT_FALSE(std::isnan(work->qt[i]));
  }
  EXPECT_EQ(work->grid_count, 26);  // 50 m deep: step 2
}

}  // namespace
}  // namespace capacity

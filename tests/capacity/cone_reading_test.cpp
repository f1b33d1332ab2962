// Every reader of a cone reading on both capacity paths, at readings that are not usable: each
// bears what a reading of 0 bears, nothing negative, nothing NaN, never a layer's limit.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "capacity/earlier_path.h"
#include "capacity/lcpc.h"
#include "capacity/pile_cpt.h"
#include "capacity/point_routines.h"
#include "model/records_pile.h"
#include "non_finite.h"

namespace {

using capacity::BasePointArgs;
using capacity::MaterialParams;
using capacity::ShaftPointArgs;

using testing_values::kNaN;
using testing_values::kInf;
constexpr double kFsMax = 3000.0;    // kPa
constexpr double kFbMax = 900000.0;  // kPa
constexpr double kReading = 30000.0;  // kPa, a usable reading

// P2 the reading; the method's other parameters: delta (P3 or P5), the LCPC coefficients, Ic.
MaterialParams method_params(std::int32_t model, double qc) {
  MaterialParams p{};
  p[1] = 20.0;
  p[2] = qc;
  switch (model) {
    case 106: p[5] = 29.0; break;                            // delta-f
    case 124: case 126: p[3] = 29.0; break;                  // delta
    case 130: case 229: p[3] = 60.0; p[4] = 0.4; p[5] = 200.0; break;  // alpha, kc, LCPC limit
    case 228: p[3] = 2.0; break;                             // Ic
    default: break;
  }
  return p;
}

struct Section {
  std::int32_t type;
  double d1, d2;
  std::int32_t end;
};
// Every base branch: solid round, octagonal, rectangular, user-defined, H, closed and open pipes.
constexpr std::array kSections = {Section{model::kSectionCircular, 0.8, 0.0, 1}, Section{model::kSectionOctagonal, 0.8, 0.0, 1},
                                  Section{model::kSectionRectangular, 0.8, 0.6, 1}, Section{model::kSectionUserDefined, 0.8, 2.5, 1},
                                  Section{model::kSectionH, 0.4, 0.4, 1}, Section{model::kSectionPipe, 0.8, 0.76, 1},
                                  Section{model::kSectionPipe, 0.8, 0.76, 2}};

// The current path's shaft, in compression and in tension, through the point routine.
std::vector<double> current_shaft(std::int32_t model, double qc) {
  std::vector<double> out;
  for (const std::int32_t loading : {1, 0}) {
    ShaftPointArgs in;
    in.MODELNUMBER = model;
    in.CALCDEPTH = 8.0;
    in.SECTIONDIAMETER = 0.5;
    in.SECTIONTYPE = model::kSectionCircular;
    in.HEIGHTABOVETOE = 3.0;
    in.EQUIVRADIUS = 0.25;
    in.AREARATIO = 1.0;
    in.EFFSTRESS = 100.0;
    in.CRITDEPTHSTRESS = 100.0;
    in.MATERIALPARAMS = method_params(model, qc);
    in.FSMAX = kFsMax;
    in.COMPRESSIONFLAG = loading;
    in.ROUGHNESSRCLA = 1e-5;
    double fs = -1.0;
    capacity::CALCULATEPOINTSKINFRICTIONULS(in, fs, nullptr);
    out.push_back(fs);
  }
  return out;
}

// The current path's base, all four outputs, over every section and both loading conditions.
std::vector<double> current_base(std::int32_t model, double qc) {
  std::vector<double> out;
  for (const Section& s : kSections) {
    for (const std::int32_t loading : {1, 2}) {
      BasePointArgs in;
      in.MODELNUMBER = model;
      in.CALCDEPTH = 8.0;
      in.SECTIONDIAMETER = s.d1;
      in.SECTIONDIM2 = s.d2;
      in.SECTIONTYPE = s.type;
      in.PIPEENDCODE = s.end;
      in.GROSSAREA = 0.5;
      in.NETAREA = 0.1;
      in.EFFSTRESS = 100.0;
      in.CRITDEPTHSTRESS = 100.0;
      in.MATERIALPARAMS = method_params(model, qc);
      in.FBMAX = kFbMax;
      in.ENDBEARINGLOADING = loading;
      capacity::BasePointResult r{-1, -1, -1, -1};
      capacity::CALCULATEPOINTENDBEARINGULS(in, r, nullptr);
      out.insert(out.end(), {r.UNITBASERES, r.UNITBASERESANNULUS, r.PLUGGEDBASEFORCE / 0.5, r.ANNULUSBASEFORCE / 0.5});
    }
  }
  return out;
}

// The earlier path's shaft at both nodes of a 10 m pile, in compression and in tension.
std::vector<double> earlier_shaft(std::int32_t model, double qc) {
  std::vector<double> out;
  for (const std::int32_t loading : {1, 0}) {
    const capacity::EarlierShaftSection section{1, 0.5, 0.0, 10.0, 3.0, model::kSectionCircular, 1, loading};
    std::vector<capacity::EarlierNode> nodes(2, capacity::EarlierNode{model, method_params(model, qc), 0.0, 100.0, 100.0, kFsMax});
    std::vector<double> fs(2, -1.0);
    capacity::CALCULATEPILEULTIMATESHAFTFRICTION(section, nodes, fs, {});
    out.insert(out.end(), fs.begin(), fs.end());
  }
  return out;
}

// The earlier path's base forces, per m2, of a toe 10 m down one thick cone layer, every section.
std::vector<double> earlier_base(std::int32_t model, double qc) {
  const std::array<double, 1> thickness{20.0}, fs_max{kFsMax}, fb_max{kFbMax};
  const std::array<std::int32_t, 1> soil{model == 104 || model == 106 ? 2 : 3}, models{model}, code{3};
  const std::array<MaterialParams, 1> params{method_params(model, qc)};
  const capacity::EarlierLayers layers{1, thickness, soil, models, code, params, fs_max, fb_max, 100.0, nullptr, {}};
  std::vector<double> out;
  for (const Section& s : kSections) {
    const capacity::EarlierBaseSection section{s.d1, s.d2, s.type, 0.5, 0.1, 0.0, 0.0};
    const capacity::EarlierBaseForces f = capacity::POINTENDBEARINGULS(10.0, section, layers);
    out.insert(out.end(), {f.gross / 0.5, f.net / 0.1});
  }
  return out;
}

// qca and qc at the nodes of a five-point record whose third reading is qc (MPa), 1 m apart: the
// LCPC windows of a 1 m pile (1.5 m each way) take in the neighbouring readings.
std::vector<double> pile_cpt_nodes(double qc) {
  const std::vector<double> depth{1.0, 2.0, 3.0, 4.0, 5.0}, readings{4.0, 6.0, qc, 7.0, 9.0};
  const std::vector<double> z{1.5, 2.5, 3.0, 3.5, 4.5};
  std::vector<double> qca(5, -1.0), qc_out(5, -1.0);
  capacity::GETPILECPTNODEVALUES(4, 1.0, z, 0.0, 5, depth, readings, qca, qc_out);
  std::vector<double> out = qca;
  out.insert(out.end(), qc_out.begin(), qc_out.end());
  // qt and Ic through the same interpolation: the reading as qt, and as Ic.
  std::vector<double> qt_avg(5, -1.0), qt(5, -1.0), ic(5, -1.0);
  capacity::GETPILECPTNODEQTICVALUES(4, 1.0, z, 0.0, 5, depth, readings, readings, qt_avg, qt, ic);
  for (const auto* v : {&qt_avg, &qt, &ic}) out.insert(out.end(), v->begin(), v->end());
  return out;
}

// The LCPC coefficients alpha, the shaft limit and kc from qc (MPa), in clay and in sand.
std::vector<double> lcpc_coefficients(double qc) {
  std::vector<double> out;
  for (const double ic : {3.0, 2.0}) {
    double alpha = -1.0, limit = -1.0, kc = -1.0;
    capacity::GETCPTPILEALPHA(1, ic, qc, alpha, limit);
    capacity::GETCPTPILEKC(1, ic, qc, kc);
    out.insert(out.end(), {alpha, limit, kc});
  }
  return out;
}

struct Reader {
  std::string what;
  std::function<std::vector<double>(double)> read;
  double limit;     // the layer's limit on what it bears (infinite: none)
  double positive;  // a usable reading in its unit
};

std::vector<Reader> readers() {
  std::vector<Reader> all;
  for (const std::int32_t m : {106, 124, 125, 126, 127, 130, 228, 229})
    all.push_back({"current shaft " + std::to_string(m), [m](double qc) { return current_shaft(m, qc); }, kFsMax, kReading});
  for (const std::int32_t m : {104, 106, 124, 125, 126, 127, 130, 228, 229})
    all.push_back({"current base " + std::to_string(m), [m](double qc) { return current_base(m, qc); }, kFbMax, kReading});
  for (const std::int32_t m : {106, 124, 125, 126, 127})
    all.push_back({"earlier shaft " + std::to_string(m), [m](double qc) { return earlier_shaft(m, qc); }, kFsMax, kReading});
  for (const std::int32_t m : {104, 106, 124, 125, 126})
    all.push_back({"earlier base " + std::to_string(m), [m](double qc) { return earlier_base(m, qc); }, kFbMax, kReading});
  all.push_back({"pile CPT at the nodes", pile_cpt_nodes, kInf, 5.0});
  all.push_back({"LCPC coefficients", lcpc_coefficients, kInf, 8.0});
  return all;
}

TEST(ConeReadings, BelowZeroOrNotFiniteBearWhatZeroBears) {
  for (const Reader& r : readers()) {
    SCOPED_TRACE(r.what);
    const std::vector<double> zero = r.read(0.0);
    const std::vector<double> usable = r.read(r.positive);
    // The reading counts: a usable one bears something other than 0 does, within the limit.
    EXPECT_NE(usable, zero);
    for (const double v : usable) {
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0 && v < r.limit) << v;
    }
    for (const double qc : {-5.0, -1e-9, kNaN, -kInf, kInf}) {
      SCOPED_TRACE(qc);
      const std::vector<double> bad = r.read(qc);
      ASSERT_EQ(bad.size(), zero.size());
      for (std::size_t k = 0; k < bad.size(); ++k) {
        EXPECT_TRUE(std::isfinite(bad[k]) && bad[k] >= 0.0 && bad[k] < r.limit) << "output " << k << ": " << bad[k];
        EXPECT_EQ(bad[k], zero[k]) << "output " << k;
      }
    }
  }
}

}  // namespace

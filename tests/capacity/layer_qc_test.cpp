// Cone resistance from the layer table, at a depth and averaged around a toe.

#include "capacity/layer_qc.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace capacity {
namespace {

struct Layers {
  std::vector<std::int32_t> kind, submerged, param_kind;
  std::vector<double> thickness;
  std::vector<std::array<double, 8>> params;

  void add(std::int32_t k, std::int32_t sub, std::int32_t form, double t, double p1, double p2,
           double p8 = 0.0) {
    kind.push_back(k);
    submerged.push_back(sub);
    param_kind.push_back(form);
    thickness.push_back(t);
    params.push_back({p1, p2, 0, 0, 0, 0, 0, p8});
  }
  LayerQcTable table() const {
    return {static_cast<std::int32_t>(kind.size()), kind, submerged, param_kind, thickness,
            params};
  }
};

TEST(PointQc, CorrelationsByLayerKindAndParameterKind) {
  // One layer 10 m thick, not submerged, P1 = 18, P2 = 50, P8 = 2: at z = 4, sigma'v = 72 and
  // s = 58.
  const struct {
    std::int32_t kind, form;
    double qc;
  } cases[] = {
      {2, 1, 72 + 15 * 58.0},
      {2, 2, 72 + 75 * 50.0},
      {2, 7, 1000 * 58.0},
      {3, 2, 405.2 * 50},
      {3, 0, 1000 * 58.0},
      {4, 1, 72 + 7500 * 58.0},
      {4, 2, 72 + 37.5 * 50},
      {4, 3, 1000 * 58.0},
      {1, 1, 0},
      {5, 2, 0},
  };
  for (const auto& c : cases) {
    Layers l;
    l.add(c.kind, 0, c.form, 10, 18, 50, 2);
    EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(4.0, l.table()), c.qc) << c.kind << "/" << c.form;
  }
  // Sand from a friction angle in degrees: 30 degrees gives 10^(1.519 - 0.263) = 18.04 x sigma'v.
  Layers sand;
  sand.add(3, 0, 1, 10, 18, 30);
  EXPECT_NEAR(CALCULATEPOINTQC(4.0, sand.table()) / 72.0,
              std::pow(10.0, 2.6315789473684212 * std::tan(30.0 * 3.141592653589793 / 180.0) -
                                 0.26315789473684215),
              1e-12);
  EXPECT_NEAR(CALCULATEPOINTQC(4.0, sand.table()) / 72.0, 18.04, 0.01);
}

TEST(PointQc, StressesAccumulateWithSubmergedWeightsAndTheLastLayerContinues) {
  Layers l;
  l.add(4, 0, 1, 2, 18, 0.0);   // 0..2 m, sigma'v at its bottom 36
  l.add(4, 1, 1, 3, 20, 0.0);   // 2..5 m, submerged: 10 kN/m3
  l.add(2, 1, 5, 1, 19, 0.1, 0.05);  // 5..6 m, qc = 1000 (0.1 + 0.05 dz) kPa
  const LayerQcTable t = l.table();
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(1.0, t), 18.0);
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(2.0, t), 36.0);  // the top of layer 2 belongs to it
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(4.0, t), 36.0 + 2 * 10.0);
  // Below the last layer: its parameters, dz from its top.
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(5.5, t), 1000 * (0.1 + 0.05 * 0.5));
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(9.0, t), 1000 * (0.1 + 0.05 * 4.0));
}

TEST(PointQc, NoLayersOrAboveTheSurfaceGiveZero) {
  Layers l;
  l.add(2, 0, 5, 10, 18, 1.0);
  EXPECT_EQ(CALCULATEPOINTQC(-0.5, l.table()), 0.0);
  LayerQcTable none = l.table();
  none.n = 0;
  EXPECT_EQ(CALCULATEPOINTQC(1.0, none), 0.0);
  EXPECT_EQ(CALCULATEAVERAGEQC(1.0, 0.5, none), 0.0);
  // A count beyond the columns is cut to them.
  LayerQcTable many = l.table();
  many.n = 50;
  EXPECT_DOUBLE_EQ(CALCULATEPOINTQC(1.0, many), 1000.0);
}

TEST(AverageQc, WeightedWindowsAroundTheToe) {
  // qc = 1000 (1 + z) kPa in one layer (kind 2, parameter kind 5, P2 = 1, P8 = 1), linear in
  // depth, so the mean of each window is the value at its centre; the toe counts once.
  Layers l;
  l.add(2, 0, 5, 20, 18, 1.0, 1.0);
  const LayerQcTable t = l.table();
  const double zt = 6.0, d = 1.0;  // windows 4.5..6 and 6..7.5
  // Upper: six samples of weight 0.3 at 4.5, 4.8, ..., 6; lower: five of 0.3 at 6.3 .. 7.5.
  double sum = 0.0;
  for (double z : {4.5, 4.8, 5.1, 5.4, 5.7, 6.0, 6.3, 6.6, 6.9, 7.2, 7.5}) sum += 1000 * (1 + z);
  EXPECT_NEAR(CALCULATEAVERAGEQC(zt, d, t), sum / 11.0, 1e-9);

  // Near the surface the upper window starts at 0: toe 1 m, D = 2 m gives 0..1 and 1..4.
  double near = 0.0, weights = 0.0;
  for (double z : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}) {
    near += 0.2 * 1000 * (1 + z);
    weights += 0.2;
  }
  for (double z : {1.6, 2.2, 2.8, 3.4, 4.0}) {
    near += 0.6 * 1000 * (1 + z);
    weights += 0.6;
  }
  EXPECT_NEAR(CALCULATEAVERAGEQC(1.0, 2.0, t), near / weights, 1e-9);
}

TEST(AverageQc, ConstantLayersGiveTheirValueAndEmptyWindowsTheToeValue) {
  Layers l;
  l.add(4, 0, 5, 4, 18, 2.5);
  l.add(4, 1, 5, 6, 20, 2.5);
  const LayerQcTable t = l.table();
  for (double zt : {0.0, 0.3, 3.9, 4.0, 7.0, 10.0}) {
    EXPECT_DOUBLE_EQ(CALCULATEAVERAGEQC(zt, 0.8, t), 2500.0) << zt;
  }
  // D = 0: both windows empty, the value at the toe.
  Layers rising;
  rising.add(2, 0, 5, 10, 18, 1.0, 1.0);
  EXPECT_DOUBLE_EQ(CALCULATEAVERAGEQC(3.0, 0.0, rising.table()), 4000.0);
}

TEST(AverageQc, AToeBelowTheLastLayerHasAnEmptyLowerWindow) {
  // Layers end at 10 m; toe at 11 m with D = 2: the lower window would reach up to 10 m, a
  // negative length. It is empty, and the mean is that of the upper window 8..11 m.
  Layers l;
  l.add(2, 0, 5, 10, 18, 1.0, 1.0);
  const LayerQcTable t = l.table();
  double upper = 0.0;
  for (double z : {8.0, 8.6, 9.2, 9.8, 10.4, 11.0}) upper += 1000 * (1 + z);
  EXPECT_NEAR(CALCULATEAVERAGEQC(11.0, 2.0, t), upper / 6.0, 1e-9);
  // And never outside the range of the values the windows hold.
  for (double zt = 0.0; zt <= 14.0; zt += 0.25) {
    const double q = CALCULATEAVERAGEQC(zt, 2.0, t);
    EXPECT_GE(q, 1000.0 * (1 + std::max(zt - 3.0, 0.0)) - 1e-9) << zt;
    EXPECT_LE(q, 1000.0 * (1 + zt + 3.0) + 1e-9) << zt;
  }
}

}  // namespace
}  // namespace capacity

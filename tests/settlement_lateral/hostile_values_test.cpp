// Layer parameters come from project files, so any double can arrive: every routine hands out
// finite values (or its documented 0) and converts nothing out of range.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "settlement_lateral/py_curves.h"
#include "settlement_lateral/py_tables.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Besides the non-finite values, these are doubles that break ordinary arithmetic: dividing 1 by
// 4.9e-324 overflows to infinity, and so does squaring 1e300. Zero and the negatives reach
// divisions, roots and logarithms.
const std::vector<double> kHostile = {0.0, -1.0, -250.0, 1e-300, 4.9e-324, 1e300, kNaN, kInf, -kInf};
// Displacements are all finite, with both signs at the large end, so a non-finite p cannot be
// blamed on y itself.
const std::vector<double> kDisplacements = {0.0, 1e-300, 1e-9, 0.01, 1e300, -1e300};
const std::vector<std::int32_t> kCodes = {11, 12, 21, 22, 23, 24, 25, 31, 32, 33, 41, 42, 43, 44, 51, 52};

// Ordinary arguments for one curve code. A test spoils them from here, so a failure with a single
// spoilt field points to that field.
PyCurveArgs usual(std::int32_t code) {
  PyCurveArgs a;
  a.code = code;
  a.cycles = 10;
  a.width = 1.0;
  a.depth = 2.0;
  a.modulus = 5e4;
  a.poisson = 0.3;
  a.ei = 1e5;
  a.pu = 100.0;
  a.pr = 50.0;
  a.reference = 0.01;
  return a;
}

TEST(HostileValues, CurvesGiveFinitePWhateverTheirArguments) {
  for (std::int32_t code : kCodes)
    for (std::int32_t loading : {1, 0, -7})
      for (std::int32_t cycles : {-5, 0, 1, 2147483647})
        for (double v : kHostile)
          for (int field = 0; field <= 8; ++field) {
            // The arguments are rebuilt for each field; otherwise the hostile value from the
            // previous round would still be in place.
            PyCurveArgs a = usual(code);
            a.loading = loading;
            a.cycles = cycles;
            // Fields 0 to 7 index this table and spoil one argument each. Field 8 has no entry and
            // stands for spoiling all eight at once. The pointers lead into this round's own a.
            double* targets[] = {&a.width, &a.depth, &a.modulus, &a.poisson, &a.ei,
                                 &a.pu,    &a.pr,    &a.reference};
            if (field == 8) {
              for (double* t : targets) *t = v;
            } else {
              *targets[field] = v;
            }
            for (double y : kDisplacements) {
              double p = 0.0;
              PYCALCULATION(a, y, p);
              // ASSERT stops at the first bad value, which keeps these deeply nested loops from
              // flooding the log.
              ASSERT_TRUE(std::isfinite(p)) << code << " field " << field << " = " << v << " y " << y;
            }
          }
}

// The three coefficient lookups get every pair of hostile values, so cases such as infinity over
// infinity or zero over zero come up; the correlations take one value each.
TEST(HostileValues, LookupsAndCorrelationsStayFinite) {
  for (double d : kHostile)
    for (double z : kHostile) {
      double a = 0.0, b = 0.0, c = 0.0;
      CALCULATECLAYREESEASC(d, z, 1, a);
      CALCULATESANDREESEASC(d, z, 0, b);
      CALCULATESANDREESEBSC(d, z, 0, c);
      ASSERT_TRUE(std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) << d << " " << z;
    }
  for (double v : kHostile) {
    double e = 0.0, j = 0.0, e50 = 0.0, kc = 0.0, ks = 0.0;
    KIMODULUSROCK(v, e);
    JPYPROPCLAY(v, j);
    E50PYPROPCLAY(v, e50);
    KIMODULUSCLAY(v, 1, kc);
    KIMODULUSSAND(v, 1, ks);
    EXPECT_TRUE(std::isfinite(e) && std::isfinite(j) && std::isfinite(e50) && std::isfinite(kc) &&
                std::isfinite(ks))
        << v;
  }
}

TEST(HostileValues, UltimateResistanceStaysFinite) {
  for (std::int32_t code : kCodes)
    for (std::int32_t type : {1, 2, 3, 4, 9})
      for (double v : kHostile)
        for (int field = 0; field <= 7; ++field) {
          NodeModelInputs m;
          m.code = code;
          m.layer_type = type;
          m.unit_weight = 9.0;
          // Codes 31 to 33 start from 33.0 and the others from 30.0; the spoilt field then
          // replaces one value of this set.
          m.strength = code >= 31 && code <= 33 ? 33.0 : 30.0;
          m.first = 0.01;
          m.second = 0.5;
          m.slope_angle = 10.0;
          m.batter_angle = 5.0;
          m.head_load = -1.0;
          m.width = 1.0;
          double* targets[] = {&m.unit_weight, &m.strength, &m.first,   &m.second,
                               &m.slope_angle, &m.batter_angle, &m.width};
          // Field 7 means the depth, which is not part of the record. The table above has entries
          // 0 to 6 only, so 7 must not index it.
          double z = 2.0;
          if (field == 7) z = v;
          else *targets[field] = v;
          double pu = 0.0, pr = 0.0, ref = 0.0;
          CALCULATEPILENODEPUSINGLELAYER(m, z, pu, pr, ref);
          ASSERT_TRUE(std::isfinite(pu) && std::isfinite(pr) && std::isfinite(ref))
              << code << " " << type << " field " << field << " = " << v;
          ASSERT_TRUE(std::isfinite(CALCULATEPILEPUSUM(m, 10.0, 3.0)));
          // Here both numeric arguments are hostile as well, on top of the field already spoilt in
          // m.
          ASSERT_TRUE(std::isfinite(CALCULATEPILEPUSUM(m, v, v)));
        }
}

// Runs the two stages in sequence: the node arrays filled by the layered routine become the input
// of the curve routine, so a bad value that slips through the first is met again in the second.
TEST(HostileValues, LayeredPileAndCurvesStayFinite) {
  constexpr int n = 20, nodes = n + 1;
  for (double v : kHostile)
    for (int k = 1; k <= 9; ++k) {
      // Three layers (null, clay, rock) whose codes run through the list; parameter k (9: the
      // thicknesses, widths and lengths) takes the hostile value.
      for (std::size_t first = 0; first < kCodes.size(); first += 3) {
        std::vector<std::int32_t> type{1, 2, 4}, water{0, 1, 1};
        std::vector<double> thickness{1.0, 3.0, 20.0}, mult{1.0, 1.0, 1.0};
        std::vector<double> params;
        for (int l = 0; l < 3; ++l) {
          // The index wraps round the list. The last start is 15, which gives the layers codes 52,
          // 11 and 12, so every code is used at least once.
          const double code = kCodes[(first + static_cast<std::size_t>(l)) % kCodes.size()];
          // The code is the sixth of the eight parameters, so k = 6 puts the hostile value in
          // place of the code itself and tests its conversion to an integer.
          const double layer[] = {19.0, 30.0, 0.01, 5e4, 60.0, code, 1.0, 0.0};
          params.insert(params.end(), layer, layer + 8);
        }
        LayeredPileInputs in;
        in.n = n;
        in.width = 0.8;
        in.length = 15.0;
        in.slope_angle = 5.0;
        in.batter_angle = -3.0;
        in.head_load = 10.0;
        in.layer_count = 3;
        if (k <= 8) {
          // Parameters lie layer by layer, eight to a layer: for l = 1 and k = 6 the index is 13.
          for (int l = 0; l < 3; ++l) params[static_cast<std::size_t>(l * 8 + k - 1)] = v;
        } else {
          thickness = {v, v, 3.0};
          in.width = v;
          in.length = v;
          mult = {v, 1.0, v};
        }
        in.layer_type = type;
        in.under_water = water;
        in.thickness = thickness;
        in.params = params;
        in.p_multiplier = mult;
        std::vector<double> used(nodes), np(nodes * 8), pu(nodes), pr(nodes), ref(nodes), sv(nodes);
        // Success is expected here even with hostile values: they must be absorbed, not refused.
        ASSERT_TRUE(CALCULATEPILENODEPULAYERED(in, {used, np, pu, pr, ref, sv}));
        for (int i = 0; i < nodes; ++i)
          ASSERT_TRUE(std::isfinite(used[i]) && std::isfinite(pu[i]) && std::isfinite(pr[i]) &&
                      std::isfinite(ref[i]) && std::isfinite(sv[i]))
              << "parameter " << k << " = " << v << " node " << i + 1;

        std::vector<std::int32_t> selected(nodes);
        // Selected nodes are numbered from 1, so entry 0 holds node 1.
        for (int i = 0; i < nodes; ++i) selected[i] = i + 1;
        // The bending stiffness is hostile at every node, whichever parameter k spoils. Each node
        // has room for 25 curve points.
        std::vector<double> ei(nodes, v), disp(nodes * 25), res(nodes * 25);
        SelectedCurveInputs c;
        c.n = n;
        c.loading = 0;
        c.cycles = 0;
        c.depth = used;
        c.params = np;
        c.pu = pu;
        c.pr = pr;
        c.reference = ref;
        c.width = in.width;
        c.ei = ei;
        c.selected = selected;
        c.selected_count = nodes;
        ASSERT_TRUE(CALCULATEPYCURVESFORSELECTEDNODES(c, {disp, res}));
        for (std::size_t i = 0; i < disp.size(); ++i)
          ASSERT_TRUE(std::isfinite(disp[i]) && std::isfinite(res[i])) << k << " " << v << " " << i;
      }
    }
}

}  // namespace
}  // namespace settlement_lateral

/*
 * Checks where computed results land in the project model's fixed tables and in which units they
 * are kept. The first tests pin the position functions, first against real addresses in a model
 * and then against worked strides. The conversion test covers the step between a computed SI value
 * and the stored one. The remaining tests share a fixture that gives each a fresh model, call the
 * store functions with indices counted from 1, and read the tables directly to see both what was
 * written and what was left alone.
 */
#include "model/result_storage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/records_project.h"

namespace {

using model::ResultQuantity;

// Position of an element from its address in a table laid out like the model's.
template <typename Table, typename Element>
std::ptrdiff_t address_position(const Table& table, const Element& element) {
  // Subtracting pointers of the element's own type gives a distance in elements, not bytes,
  // counted from 0 at the table's first element.
  return &element - reinterpret_cast<const Element*>(&table);
}

TEST(ResultPositions, NodeAndCurveTablesLieInMemoryInTheStoreOrder) {
  auto m = model::make_project_model();
  struct Case {
    int section, node, point;
  };
  // Unequal indices expose a swapped pair. For section 3, node 17, point 51 the node position is 2
  // * 501 + 16 = 1018 and the curve position 2 * 50100 + 16 * 100 + 50 = 101850. The point plays
  // no part in the node table.
  for (const Case c : {Case{1, 1, 1}, Case{1, 2, 1}, Case{2, 1, 1}, Case{3, 17, 51},
                       Case{10, 501, 100}, Case{7, 101, 2}}) {
    // The subscripts run from section inwards, while the position functions take the fastest index
    // first, so the arguments are reversed.
    EXPECT_EQ(address_position(m->AXIALCAPACITYRESULTS.shaft_capacity,
                               m->AXIALCAPACITYRESULTS.shaft_capacity[c.section][c.node]),
              model::node_position(c.node, c.section));
    EXPECT_EQ(address_position(m->TZCURVEDATA.resistance,
                               m->TZCURVEDATA.resistance[c.section][c.node][c.point]),
              model::curve_position(c.point, c.node, c.section));
  }
}

TEST(ResultPositions, FirstIndexRunsFastestAndTheLastElementEndsTheTable) {
  // [501][10], [10][500][100], [10][501][501], [100][501][10]
  EXPECT_EQ(model::node_position(1, 1), 0);
  EXPECT_EQ(model::node_position(2, 1), 1);
  EXPECT_EQ(model::node_position(1, 2), 501);
  EXPECT_EQ(model::node_position(501, 10), 501 * 10 - 1);

  // The strides here are 1, 10 and 10 * 500 = 5000, so the last element is 9 + 4990 + 495000 =
  // 499999.
  EXPECT_EQ(model::step_position(1, 1, 1), 0);
  EXPECT_EQ(model::step_position(2, 1, 1), 1);
  EXPECT_EQ(model::step_position(1, 2, 1), 10);
  EXPECT_EQ(model::step_position(1, 1, 2), 5000);
  EXPECT_EQ(model::step_position(10, 500, 100), 10 * 500 * 100 - 1);
  // A table with fewer points is shorter only in its slowest index, so the same strides serve it:
  // 9 + 4990 + 50 * 5000 = 254999.
  EXPECT_EQ(model::step_position(10, 500, 51), 10 * 500 * 51 - 1);  // 51-point curves

  EXPECT_EQ(model::distribution_position(2, 1, 1), 1);
  EXPECT_EQ(model::distribution_position(1, 2, 1), 10);
  EXPECT_EQ(model::distribution_position(1, 1, 2), 5010);
  EXPECT_EQ(model::distribution_position(10, 501, 501), 10 * 501 * 501 - 1);

  EXPECT_EQ(model::curve_position(2, 1, 1), 1);
  EXPECT_EQ(model::curve_position(1, 2, 1), 100);
  EXPECT_EQ(model::curve_position(1, 1, 2), 50100);
  EXPECT_EQ(model::curve_position(100, 501, 10), 100 * 501 * 10 - 1);
}

TEST(ResultUnits, EnglishUnitsDivideBySiValueOfTheEnglishUnit) {
  struct Case {
    ResultQuantity quantity;
    double si;
    double english;
  };
  const Case cases[] = {
      {ResultQuantity::stress, 47.88025903135139, 1000.0},  // kPa -> psf
      {ResultQuantity::force, 4.4482216152605, 1.0},        // kN -> kip
      {ResultQuantity::length, 0.3048, 1.0},                // m -> ft, settlements too
      {ResultQuantity::length, 0.003048, 0.01},             // never mm
  };
  // The tolerance scales with the expected value, because 1000 and 0.01 cannot share one absolute
  // limit.
  for (const Case& c : cases) {
    EXPECT_NEAR(model::to_project_units(model::kUnitsEnglish, c.quantity, c.si), c.english,
                1e-12 * c.english);
    // SI stores the value as computed, bit for bit.
    EXPECT_EQ(model::to_project_units(model::kUnitsSI, c.quantity, c.si), c.si);
  }
}

// Tests that do not call english() rely on a fresh model storing values unconverted.
class ResultStore : public ::testing::Test {
 protected:
  std::unique_ptr<model::ProjectModel> m = model::make_project_model();
  void english() { m->ANALYSISOPTIONS.UNITFLAG = model::kUnitsEnglish; }
};

TEST_F(ResultStore, LoadStepAndCurvesAreConvertedByQuantity) {
  english();
  // The sign survives the division, -44.48 / 4.448 = -10, and the status is stored as a plain code
  // without conversion.
  model::store_load_step(*m, 3, 250, 20, -44.482216152605, 0.03048, 400);
  const auto& d = m->AXIALFORCEDISTRIBUTIONRESULTS;
  EXPECT_NEAR(d.step_load[3][250][20], -10.0, 1e-12);
  EXPECT_NEAR(d.step_settlement[3][250][20], 0.1, 1e-12);
  EXPECT_EQ(d.step_status[3][250][20], 400);

  std::array<double, 51> force{}, settlement{};
  // The arrays count from 0 and the tables from 1, so element p lands at point p + 1: the force of
  // 50 units at p = 50 is read back at point 51.
  for (std::size_t p = 0; p < 51; ++p) {
    force[p] = 4.4482216152605 * static_cast<double>(p);
    settlement[p] = 0.3048 * static_cast<double>(p) / 1000.0;
  }
  model::store_load_transfer_curve(*m, 10, 500, force, settlement);
  const auto& lt = m->LOADTRANSFERSETTLEMENTRESULTS;
  EXPECT_NEAR(lt.head_force[10][500][51], 50.0, 1e-12);
  EXPECT_NEAR(lt.head_settlement[10][500][51], 0.05, 1e-15);
  EXPECT_EQ(lt.head_force[10][500][1], 0.0);

  // Fleming points and the t-z / q-z curves go in the same way; the curve tables' resistance
  // is a stress.
  model::store_fleming_curve(*m, 1, 1, std::span<const double>(force).first(50),
                             std::span<const double>(settlement).first(50));
  EXPECT_NEAR(m->FLEMINGSETTLEMENTRESULTS.load[1][1][50], 49.0, 1e-12);
  EXPECT_EQ(m->FLEMINGSETTLEMENTRESULTS.load[1][1][51], 0.0);  // only the points given
  const std::array<double, 2> z = {0.0, 0.3048};
  const std::array<double, 2> q = {0.0, 47.88025903135139};
  model::store_tz_curve(*m, 2, 501, z, q);
  model::store_qz_curve(*m, 2, 1, z, q);
  EXPECT_NEAR(m->TZCURVEDATA.displacement[2][501][2], 1.0, 1e-12);
  EXPECT_NEAR(m->TZCURVEDATA.resistance[2][501][2], 1000.0, 1e-9);
  EXPECT_NEAR(m->QZCURVEDATA.resistance[2][1][2], 1000.0, 1e-9);
}

TEST_F(ResultStore, DistributionStoresTheNodesGivenAndLeavesTheRest) {
  // A marker just past the five nodes given shows that the store stops at the length of its input
  // and clears nothing beyond it.
  m->AXIALFORCEDISTRIBUTIONRESULTS.force[1][4][6] = 7.0;  // node i+2 of length 4: left alone
  const std::vector<double> force = {5.0, 4.0, 3.0, 2.0, 1.0};  // nodes 1..5 of length 4
  const std::vector<double> disp = {0.005, 0.004, 0.003, 0.002, 0.001};
  const std::vector<double> tau = {10.0, 20.0, 30.0, 40.0, 50.0};
  model::store_distribution(*m, 1, 4, force, disp, tau);
  const auto& d = m->AXIALFORCEDISTRIBUTIONRESULTS;
  EXPECT_EQ(d.force[1][4][1], 5.0);
  EXPECT_EQ(d.displacement[1][4][5], 0.001);
  EXPECT_EQ(d.mobilised_shaft[1][4][3], 30.0);
  EXPECT_EQ(d.force[1][4][6], 7.0);
}

TEST_F(ResultStore, UnselectedLengthGetsStatusZeroInEverySectionAndStep) {
  for (int s = 1; s <= model::kMaxSections; ++s)
    m->AXIALFORCEDISTRIBUTIONRESULTS.step_status[s][7].fill(400);
  // A neighbouring length is marked too, so a clear that spills over from length 7 is caught.
  m->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][8][1] = 400;
  model::clear_step_status(*m, 7);
  for (int s = 1; s <= model::kMaxSections; ++s)
    for (int k = 1; k <= model::kMaxLoadSteps; ++k)
      EXPECT_EQ(m->AXIALFORCEDISTRIBUTIONRESULTS.step_status[s][7][k], 0);
  EXPECT_EQ(m->AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][8][1], 400);
}

TEST_F(ResultStore, IndicesOutsideTheTablesChangeNothing) {
  const auto before = model::make_project_model();
  const std::array<double, 3> v = {1.0, 2.0, 3.0};
  // Each call has one index just outside its range, 0 and below included since indices start at 1,
  // and is otherwise valid, so that index alone must stop the write.
  model::store_load_step(*m, 11, 1, 1, 1.0, 1.0, 400);
  model::store_load_step(*m, 1, 501, 1, 1.0, 1.0, 400);
  model::store_load_step(*m, 1, 1, 101, 1.0, 1.0, 400);
  model::store_load_step(*m, 0, 1, 1, 1.0, 1.0, 400);
  model::clear_step_status(*m, 0);
  model::store_load_transfer_curve(*m, 1, 0, v, v);
  model::store_distribution(*m, 1, 502, v, v, v);
  model::store_fleming_curve(*m, -1, 1, v, v);
  model::store_tz_curve(*m, 1, 502, v, v);
  model::store_qz_curve(*m, 11, 1, v, v);
  model::store_node_value(*m, m->AXIALCAPACITYRESULTS.shaft_capacity, ResultQuantity::force, 1,
                          0, 1.0);
  model::store_node_text(m->SHAFTRESISTANCERESULTS.calc_text, 1, 502, "lost");
  // Comparing whole models also catches a stray write into some other table. It depends on two
  // fresh models being equal byte for byte.
  EXPECT_EQ(std::memcmp(m.get(), before.get(), sizeof(model::ProjectModel)), 0);
}

TEST_F(ResultStore, NodeValuesAndTextsGoToTheirNode) {
  english();
  model::store_node_value(*m, m->AXIALCAPACITYRESULTS.shaft_capacity, ResultQuantity::force, 2,
                          501, 4.4482216152605);
  EXPECT_NEAR(m->AXIALCAPACITYRESULTS.shaft_capacity[2][501], 1.0, 1e-12);

  // Node 501 of every section has its own entry after those of section 10; nodes 1..500 keep
  // entry 500 (s - 1) + n.
  auto& texts = m->SHAFTRESISTANCERESULTS.calc_text;
  // The texts are written for the whole range of sections before any is read, so an entry shared
  // by two sections would show as a lost text.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    model::store_node_text(texts, s, 500, "node 500 of " + std::to_string(s));
    model::store_node_text(texts, s, 501, "node 501 of " + std::to_string(s));
  }
  // By the plain formula node 501 of section 1 would fall on entry 501, which belongs to node 1 of
  // section 2. Writing that node last would then overwrite the earlier text and fail the check
  // below.
  model::store_node_text(texts, 2, 1, "first of 2");
  for (int s = 1; s <= model::kMaxSections; ++s) {
    EXPECT_EQ(texts[500 * s].trimmed(), "node 500 of " + std::to_string(s));
    EXPECT_EQ(model::node_text(texts, s, 501).trimmed(), "node 501 of " + std::to_string(s));
  }
  EXPECT_EQ(texts[501].trimmed(), "first of 2");
  EXPECT_EQ(texts[1].trimmed(), "TBC");
}

}  // namespace

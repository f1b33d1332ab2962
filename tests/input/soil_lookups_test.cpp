// The USACE Nq look-up and the soil layer under a point of the ground profile.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "input/soil_lookups.h"
#include "model/project_model.h"

namespace {

struct NqCase {
  double phi;
  double nq;
  double tolerance;
};

TEST(NqDrivenUsace, TableAnglesAndBetween) {
  const NqCase cases[] = {
      {0.0, 1.0, 1e-12},    {22.84, 10.0, 1e-12}, {41.51, 100.0, 1e-12}, {46.0, 200.0, 0.0},
      {60.0, 200.0, 0.0},   {30.0, 22.79, 0.005},
      // Every other table point, each the start of its own interval.
      {6.891, 2.0, 1e-12},  {10.66, 3.0, 1e-12},  {14.42, 4.0, 1e-12},  {15.95, 5.0, 1e-12},
      {18.11, 6.0, 1e-12},  {19.39, 7.0, 1e-12},  {20.75, 8.0, 1e-12},  {21.79, 9.0, 1e-12},
      {28.69, 20.0, 1e-12}, {32.45, 30.0, 1e-12}, {34.94, 40.0, 1e-12}, {36.38, 50.0, 1e-12},
      {37.58, 60.0, 1e-12}, {38.78, 70.0, 1e-12}, {39.9, 80.0, 1e-12},  {40.95, 90.0, 1e-12},
  };
  for (const NqCase& c : cases) {
    double nq = -1.0;
    input::NQDRIVENUSACE(c.phi, nq);
    EXPECT_NEAR(nq, c.nq, c.tolerance) << "phi " << c.phi;
  }
}

// Each interval's curve passes through its own end point as well: the value just below a table
// angle is the table's Nq there, so the curve has no step at the points.
TEST(NqDrivenUsace, ContinuousAtTheTablePoints) {
  const double angles[] = {6.891, 10.66, 22.84, 28.69, 40.95, 41.51, 46.0};
  for (const double phi : angles) {
    double below = 0.0;
    double at = 0.0;
    input::NQDRIVENUSACE(std::nextafter(phi, 0.0), below);
    input::NQDRIVENUSACE(phi, at);
    EXPECT_NEAR(below, at, 1e-9 * at) << "phi " << phi;
  }
}

TEST(NqDrivenUsace, NegativeOrNotANumberLeavesTheCallersValue) {
  for (const double phi : {-0.001, -30.0, std::numeric_limits<double>::quiet_NaN()}) {
    double nq = 17.5;
    input::NQDRIVENUSACE(phi, nq);
    EXPECT_EQ(nq, 17.5) << "phi " << phi;
  }
}

class LayerFromClick : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = model::make_project_model();
    auto& layers = project_->SOILLAYERTABLE;
    layers.GROUNDELEVATION = 10.0;
    layers.NUMLAYERS = 2;
    layers.LAYERTHICKNESS[1] = 5.0;
    layers.LAYERTHICKNESS[2] = 8.0;
    project_->ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
    project_->ANALYSISOPTIONS.MAXPILELENGTH = 20.0;
  }
  std::int32_t layer_at(float x, float y) const {
    std::int32_t layer = 99;
    input::SOILLAYERNUMBERFROMCLICK(*project_, x, y, layer);
    return layer;
  }
  std::unique_ptr<model::ProjectModel> project_;
};

// Ground at 10, pile from 9 down to -11; layer 1 from 10 to 5, layer 2 from 5 down to
// 10 - 1.5 x 20 = -20, since the layers and head depth (14) reach less deep.
TEST_F(LayerFromClick, PileFirstThenTheFirstLayerHoldingThePoint) {
  struct Case {
    float x, y;
    std::int32_t layer;
  };
  const Case cases[] = {
      {0.0F, 0.0F, -1},    {0.6F, -10.9F, -1},  // on the pile
      {0.0F, 9.5F, 1},                          // above the pile's head
      {10.0F, 7.0F, 1},    {-42.5F, 7.0F, 1},   // left border
      {10.0F, 5.0F, 1},                         // the level both layers share
      {10.0F, 4.0F, 2},    {10.0F, -19.5F, 2},  // the last layer reaches the deeper limit
      {10.0F, -20.5F, 0},  {10.0F, 10.5F, 0},   // below the last layer, above the ground
      {45.5F, 7.0F, 0},    {-43.0F, 7.0F, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(layer_at(c.x, c.y), c.layer) << c.x << ", " << c.y;
}

TEST_F(LayerFromClick, DeepLayersSetTheLastBottom) {
  project_->SOILLAYERTABLE.LAYERTHICKNESS[2] = 40.0;  // 45 + 1 below the ground: bottom at -36
  EXPECT_EQ(layer_at(10.0F, -35.5F), 2);
  EXPECT_EQ(layer_at(10.0F, -36.5F), 0);
}

TEST_F(LayerFromClick, NoLayersOnlyThePile) {
  project_->SOILLAYERTABLE.NUMLAYERS = 0;
  EXPECT_EQ(layer_at(10.0F, 7.0F), 0);
  EXPECT_EQ(layer_at(0.0F, 0.0F), -1);
  project_->SOILLAYERTABLE.NUMLAYERS = -4;  // as a damaged file may hold it
  EXPECT_EQ(layer_at(10.0F, 7.0F), 0);
}

}  // namespace

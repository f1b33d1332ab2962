/*
 * Supplies ready-made layers, a pile and a project so that lateral tests need to state only what
 * they vary. The row builders each return one layer with eight parameters; Pile flattens its rows
 * into parallel arrays, passes them to the layered routine and keeps the results. Its accessors
 * read those results by node number from 1, so run() has to come first. lateral_project instead
 * fills the project model, including results from an earlier stage.
 */
#pragma once
// What the lateral tests build their piles and projects from: layer rows and a pile through them
// with the arrays CALCULATEPILENODEPULAYERED fills, and a small lateral project.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/project_model.h"
#include "settlement_lateral/py_curves.h"
#include "settlement_lateral/ultimate_resistance.h"

namespace settlement_lateral::fixtures {

struct LayerRow {
  std::int32_t type;
  std::int32_t under_water;
  double thickness;
  // The sixth value is the curve code, stored as a double among the others.
  std::vector<double> params;  // 8
  double multiplier = 1.0;
};

// The cast is needed because a braced list of doubles refuses an int32 variable.
inline LayerRow clay(double t, double su = 30.0, double gamma = 18.0, std::int32_t code = kPyStiffClayNoWater) {
  return {kLayerClay, 0, t, {gamma, su, 0.01, 0.5, 0.0, static_cast<double>(code), 0.0, 0.0}};
}
inline LayerRow sand(double t, double phi = 35.0, double gamma = 18.0, std::int32_t code = kPyApiSand) {
  return {kLayerSand, 0, t, {gamma, phi, 0.0, 0.0, 20000.0, static_cast<double>(code), 0.0, 0.0}};
}
// Takes the code as a double, so a test can pass a value that is not a whole number.
inline LayerRow of_code(std::int32_t type, double t, double code, double gamma = 18.0) {
  return {type, 0, t, {gamma, 5.0, 10.0, 1000.0, 30.0, code, 0.0, 0.0}};
}

// A pile through a layer profile and the arrays the routine fills.
struct Pile {
  std::int32_t n = 0;
  double length = 0.0;
  double width = 1.0;
  std::int32_t loading = kStaticLoading;
  double slope = 0.0;  // degrees
  std::vector<LayerRow> layers;

  std::vector<std::int32_t> type, water;
  std::vector<double> thickness, params, multiplier;
  std::vector<double> used, node_params, pu, pr, reference, stress;

  // Clears the arrays before refilling them, so a second run does not append the layers twice.
  // Changes to layers take effect at the next call.
  LayeredPileInputs inputs() {
    type.clear(); water.clear(); thickness.clear(); params.clear(); multiplier.clear();
    for (const LayerRow& l : layers) {
      type.push_back(l.type);
      water.push_back(l.under_water);
      thickness.push_back(l.thickness);
      params.insert(params.end(), l.params.begin(), l.params.end());
      multiplier.push_back(l.multiplier);
    }
    LayeredPileInputs in;
    in.n = n;
    in.width = width;
    in.length = length;
    in.loading = loading;
    in.layer_count = static_cast<std::int32_t>(layers.size());
    in.layer_type = type;
    in.under_water = water;
    in.thickness = thickness;
    in.params = params;
    in.p_multiplier = multiplier;
    in.head_load = 100.0;
    in.slope_angle = slope;
    return in;
  }
  bool run() {
    const std::size_t nodes = static_cast<std::size_t>(n) + 1;
    // Every result starts at -9.0, so an entry the routine leaves unwritten shows up.
    for (auto* v : {&used, &pu, &pr, &reference, &stress}) v->assign(nodes, -9.0);
    node_params.assign(nodes * kLayerParams, -9.0);
    return CALCULATEPILENODEPULAYERED(inputs(), {used, node_params, pu, pr, reference, stress});
  }
  double depth(int i) const { return (i - 1) * length / n; }
  // Node parameters are stored parameter by parameter, unlike the layer input, which goes layer by
  // layer. With n = 4, parameter 3 of node 2 is at 2 * 5 + 1 = 11.
  double param(int i, int k) const { return node_params[static_cast<std::size_t>((k - 1) * (n + 1) + (i - 1))]; }
  double u(int i) const { return used[static_cast<std::size_t>(i - 1)]; }
  double p(int i) const { return pu[static_cast<std::size_t>(i - 1)]; }
};

// Two layers: soft clay (older code 125) 2 m over massive rock (older code 241), a 4 m pile of
// 4 elements, SI units.
inline std::unique_ptr<model::ProjectModel> lateral_project() {
  auto p = model::make_project_model();
  p->ANALYSISOPTIONS.UNITFLAG = model::kUnitsSI;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = 4;
  p->ANALYSISOPTIONS.MAXPILELENGTH = 4.0;
  p->PILEINFO.CURRENTDIMS[1] = 0.5;
  p->PILEINFO.CURRENTMODULUS = 3e7;
  p->PILEINFO.SECONDMOMENT = 0.003;
  p->SOILLAYERTABLE.NUMLAYERS = 2;
  p->SOILLAYERTABLE.LAYERTHICKNESS[1] = 2.0;
  p->SOILLAYERTABLE.LAYERTHICKNESS[2] = 5.0;
  p->SOILLAYERPROPS.OLDMETHODCODE[1] = 125;
  p->SOILLAYERPROPS.OLDMETHODCODE[2] = 241;
  p->SOILLAYERPROPS.OLDSOILTYPE[1] = 2;
  p->SOILLAYERPROPS.OLDSOILTYPE[2] = 4;
  p->SOILLAYERPROPS.BELOWWATERTABLE[2] = 1;
  const double clay[] = {17.0, 25.0, 0.02, 0.5, 0.0, kPyApiSoftClay, 1.5, 0.0};
  const double rock[] = {23.0, 30.0, 12.0, 2e6, 60.0, kPyMassiveRock, 0.0, 0.0};
  // The model's arrays are used from index 1, the local ones from 0.
  for (int k = 1; k <= 8; ++k) {
    p->SOILLAYERPROPS.OLDPARAMS[1][k] = clay[k - 1];
    p->SOILLAYERPROPS.OLDPARAMS[2][k] = rock[k - 1];
  }
  p->LATERALLOADINPUT.CYCLICOPTION = 1;
  model::LateralResults& r = p->LATERALRESULTS;
  // Five nodes for four elements: depths run from 0 to 4 and both resistances from 81 to 85.
  for (int i = 1; i <= 5; ++i) {
    r.NODETABLES[model::kLateralPyDepth][i] = i - 1.0;
    r.NODETABLES[model::kLateralPu][i] = 80.0 + i;
    r.NODETABLES[model::kLateralPr][i] = 80.0 + i;
    r.NODETABLES[model::kLateralReference][i] = 0.02;
  }
  // The curves start at 7.0 throughout, so a test can tell entries that were written from those
  // left alone.
  for (auto& column : r.PYDISPLACEMENT) column.fill(7.0);
  for (auto& column : r.PYRESISTANCE) column.fill(7.0);
  return p;
}

}  // namespace settlement_lateral::fixtures

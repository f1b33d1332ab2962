#pragma once
// The earlier path's layer table of a test: layers from the ground down, each with its soil
// type, model number and parameters (P1 the unit weight), held here so that the spans of
// capacity::EarlierLayers stay valid while the test uses them. No resistance limit, friction
// angles as the strength, no water within 100 m.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "capacity/earlier_path.h"

namespace test_support {

struct EarlierLayerRow {
  std::int32_t soil_type, model;
  double thickness;
  std::initializer_list<double> params;  // P1, P2, ...
};

struct EarlierLayerRows {
  std::vector<double> thickness, limits;
  std::vector<std::int32_t> soil_type, model, strength;
  std::vector<capacity::MaterialParams> params;

  EarlierLayerRows(std::initializer_list<EarlierLayerRow> rows) {
    for (const EarlierLayerRow& r : rows) {
      thickness.push_back(r.thickness);
      soil_type.push_back(r.soil_type);
      model.push_back(r.model);
      strength.push_back(1);
      limits.push_back(1e9);
      capacity::MaterialParams p{};
      int k = 1;
      for (const double v : r.params) p[k++] = v;
      params.push_back(p);
    }
  }

  capacity::EarlierLayers layers() const {
    capacity::EarlierLayers l;
    l.count = static_cast<std::int32_t>(thickness.size());
    l.thickness = thickness;
    l.soil_type = soil_type;
    l.model = model;
    l.strength_code = strength;
    l.params = params;
    l.fs_max = limits;
    l.fb_max = limits;
    l.water_table = 100.0;
    return l;
  }
};

}  // namespace test_support

#pragma once
// A hand-made pile for the element integration and solver tests: n elements of 1 m in SI
// units, node 0 at the head, every node array of n + 1 entries that a test may change before
// it takes the description.

#include <cmath>
#include <cstdint>
#include <vector>

#include "settlement/pile_integration.h"

namespace settlement::testing {

struct TestPile {
  explicit TestPile(int elements = 10) : n(elements) {
    const auto nodes = static_cast<std::size_t>(n + 1);
    auto size = [nodes](auto& v) { v.assign(nodes, {}); };
    size(material); size(diameter); size(unit_base); size(unit_shaft); size(ea); size(depth);
    size(tz_points); size(tz_y); size(tz_x); size(tz_model); size(qz_model);
    size(tz_stiffness); size(residual); size(modulus); size(poisson); size(eps50);
    size(qz_points); size(qz_y); size(qz_x);
    const double D = 0.6;
    area = 3.141592653589793 * D * D / 4.0;
    perimeter = 3.141592653589793 * D;
    // Soft clay over API sand over a stiff clay at the toe, automatic curves throughout.
    for (std::size_t i = 0; i < nodes; ++i) {
      material[i] = i < 4 ? 103 : (i < 8 ? 121 : 201);
      diameter[i] = D;
      unit_base[i] = 1500.0 + 100.0 * static_cast<double>(i);
      unit_shaft[i] = 20.0 + 6.0 * static_cast<double>(i);
      ea[i] = 2.5e7 * area;
      depth[i] = 1.0 + static_cast<double>(i);
      tz_stiffness[i] = 4.0e4;
      residual[i] = 0.9;
      modulus[i] = 5.0e4;
      poisson[i] = 0.3;
      eps50[i] = 0.01;
    }
  }

  PileDescription description() const {
    PileDescription p;
    p.n = n;
    p.material_model = material;
    p.diameter = diameter;
    p.unit_base = unit_base;
    p.unit_shaft = unit_shaft;
    p.dimension1 = dimension1;
    p.dimension2 = dimension2;
    p.dimension3 = dimension3;
    p.dimension4 = dimension4;
    p.perimeter = perimeter;
    p.section_type = section_type;
    p.plugged = plugged;
    p.shaft_reduction = shaft_reduction;
    p.ea = ea;
    p.depth = depth;
    p.base_area = area;
    p.tz_points = tz_points;
    p.tz_y = tz_y;
    p.tz_x = tz_x;
    p.tz_model = tz_model;
    p.qz_model = qz_model;
    p.tz_stiffness = tz_stiffness;
    p.residual_ratio = residual;
    p.modulus = modulus;
    p.poisson = poisson;
    p.eps50 = eps50;
    p.qz_points = qz_points;
    p.qz_y = qz_y;
    p.qz_x = qz_x;
    return p;
  }

  void set_all(std::vector<double>& v, double value) { v.assign(v.size(), value); }
  void set_all(std::vector<std::int32_t>& v, std::int32_t value) { v.assign(v.size(), value); }

  int n;
  std::vector<std::int32_t> material, tz_points, tz_model, qz_model, qz_points;
  std::vector<double> diameter, unit_base, unit_shaft, ea, depth, tz_stiffness, residual, modulus,
      poisson, eps50;
  std::vector<CurvePoints> tz_y, tz_x, qz_y, qz_x;
  double dimension1 = 0.6, dimension2 = 0.0, dimension3 = 0.0, dimension4 = 0.0;
  double perimeter = 0.0;
  double area = 0.0;
  std::int32_t section_type = 1;  // circular
  std::int32_t plugged = 1;
  double shaft_reduction = 0.0;
};

// Profile arrays of n + 1 entries and the result that points at them.
struct Profiles {
  explicit Profiles(int n)
      : force(static_cast<std::size_t>(n + 1), -1.0),
        displacement(static_cast<std::size_t>(n + 1), -1.0),
        mobilised(static_cast<std::size_t>(n + 1), -1.0) {}
  std::vector<double> force, displacement, mobilised;
};

}  // namespace settlement::testing

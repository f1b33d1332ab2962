#include "model/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using model::PILESECTIONPROPERTIES;

struct Props {
  double perimeter = -4.0, gross = -4.0, net = -4.0, moment = -4.0;
};

Props section(std::int32_t type, double d1, double d2 = 0, double d3 = 0, double d4 = 0) {
  Props p;
  PILESECTIONPROPERTIES(type, d1, d2, d3, d4, p.perimeter, p.gross, p.net, p.moment);
  return p;
}

// Perimeter, area and centroidal second moments of a simple polygon, integrated over its
// vertices (Green's theorem), as an independent check of the closed forms.
struct Polygon {
  std::vector<double> x, y;
  double perimeter() const {
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::size_t j = (i + 1) % x.size();
      sum += std::hypot(x[j] - x[i], y[j] - y[i]);
    }
    return sum;
  }
  struct Moments { double area, ix, iy; };
  Moments moments() const {
    double a = 0, sx = 0, sy = 0, ixx = 0, iyy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::size_t j = (i + 1) % x.size();
      const double c = x[i] * y[j] - x[j] * y[i];
      a += c;
      sx += (x[i] + x[j]) * c;
      sy += (y[i] + y[j]) * c;
      ixx += (y[i] * y[i] + y[i] * y[j] + y[j] * y[j]) * c;
      iyy += (x[i] * x[i] + x[i] * x[j] + x[j] * x[j]) * c;
    }
    a /= 2;
    const double cx = sx / (6 * a), cy = sy / (6 * a);
    return {a, ixx / 12 - a * cy * cy, iyy / 12 - a * cx * cx};
  }
};

// A regular octagon of width d across flats, its first vertex at the given angle.
Polygon octagon(double d, double first_angle) {
  const double pi = std::acos(-1.0);
  const double circumradius = (d / 2) / std::cos(pi / 8);
  Polygon p;
  for (int k = 0; k < 8; ++k) {
    const double angle = first_angle + k * pi / 4;
    p.x.push_back(circumradius * std::cos(angle));
    p.y.push_back(circumradius * std::sin(angle));
  }
  return p;
}

// An H section centred on the origin, flanges horizontal, bending about the x axis.
Polygon h_section(double b, double h, double tw, double tf) {
  const double x = b / 2, w = tw / 2, y = h / 2, f = h / 2 - tf;
  return {{-x, x, x, w, w, x, x, -x, -x, -w, -w, -x},
          {-y, -y, -f, -f, f, f, y, y, f, f, -f, -f}};
}

void expect_relative(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << what;
}

TEST(SectionProperties, CircleAndPipeGiveTheWorkedValues) {
  const Props circle = section(1, 0.6);
  EXPECT_NEAR(circle.perimeter, 1.884956, 5e-7);
  EXPECT_NEAR(circle.gross, 0.282743, 5e-7);
  EXPECT_EQ(circle.net, circle.gross);
  EXPECT_NEAR(circle.moment, 0.00636173, 5e-9);

  const Props pipe = section(5, 0.6, 0.5);
  EXPECT_EQ(pipe.perimeter, circle.perimeter);
  EXPECT_NEAR(pipe.gross, 0.282743, 5e-7);
  EXPECT_NEAR(pipe.net, 0.0863938, 5e-8);
  // A thin ring: I is that of the outer circle less the bore.
  EXPECT_NEAR(pipe.moment, circle.moment - section(1, 0.5).moment, 1e-18);

  // The system's own constants, as the new-project pile shows them.
  const Props c2 = section(1, 2.0, 9.0, 9.0, 9.0);
  EXPECT_EQ(c2.perimeter, 3.141592653589793 * 2.0);
  EXPECT_EQ(c2.gross, 0.7853981633974483 * 4.0);
  EXPECT_EQ(c2.moment, 0.04908738521234052 * 16.0);
}

TEST(SectionProperties, RectangleMatchesItsPolygon) {
  const Props p = section(2, 0.4, 0.7);
  const Polygon rect{{-0.2, 0.2, 0.2, -0.2}, {-0.35, -0.35, 0.35, 0.35}};
  expect_relative(p.perimeter, rect.perimeter(), 1e-14, "perimeter");
  expect_relative(p.gross, rect.moments().area, 1e-14, "area");
  EXPECT_EQ(p.net, p.gross);
  // About the axis along the first side: d1 d2^3 / 12.
  expect_relative(p.moment, rect.moments().ix, 1e-13, "second moment");
}

// The octagon's second moment is exact for the width across flats, the same d1 that its
// perimeter and area use, in any orientation.
TEST(SectionProperties, OctagonMatchesItsVertices) {
  const double pi = std::acos(-1.0);
  for (double d : {0.6, 1.7, 0.05}) {
    const Props p = section(3, d);
    EXPECT_EQ(p.net, p.gross);
    for (double first_angle : {pi / 8, 0.0, 0.3}) {
      const Polygon shape = octagon(d, first_angle);
      const Polygon::Moments m = shape.moments();
      expect_relative(p.perimeter, shape.perimeter(), 1e-13, "perimeter");
      expect_relative(p.gross, m.area, 1e-13, "area");
      expect_relative(p.moment, m.ix, 1e-12, "second moment about x");
      expect_relative(p.moment, m.iy, 1e-12, "second moment about y");
    }
  }
  EXPECT_NEAR(section(3, 0.6).moment, 0.00709403, 5e-9);
}

// The steel of an H section and its second moment about the strong axis match the H-shaped
// polygon; the gross toe area adds two soil strips beside the web, of width d1/8 when the
// flange is wider than the clear web height and d1^2/(8 hw) otherwise.
TEST(SectionProperties, HSectionSteelAndSoilStrips) {
  struct Case {
    double d1, d2, d3, d4;
    double strips;  // 2 s hw
  };
  const Case cases[] = {
      {0.6, 0.5, 0.02, 0.04, 0.063},    // hw 0.42 < d1: s = d1/8, strips d1 hw / 4
      {0.3, 0.8, 0.02, 0.05, 0.0225},   // hw 0.70 > d1: s = d1^2/(8 hw), strips d1^2 / 4
      {0.5, 0.6, 0.05, 0.05, 0.0625},   // hw = d1: both rules agree
      {0.31, 0.31, 0.012, 0.018, 0.31 * 0.274 / 4},
  };
  for (const Case& c : cases) {
    const Props p = section(4, c.d1, c.d2, c.d3, c.d4);
    const Polygon shape = h_section(c.d1, c.d2, c.d3, c.d4);
    const Polygon::Moments m = shape.moments();
    EXPECT_DOUBLE_EQ(p.perimeter, 2 * (c.d1 + c.d2)) << c.d1;  // the enclosing rectangle
    expect_relative(p.net, m.area, 1e-13, "steel area");
    expect_relative(p.moment, m.ix, 1e-12, "second moment");
    EXPECT_NEAR(p.gross - p.net, c.strips, 1e-15) << c.d1;
  }
}

TEST(SectionProperties, UserDefinedTakesItsValuesAsStored) {
  const Props p = section(6, 0.5, 2.5, 0.75, 0.125);
  EXPECT_EQ(p.perimeter, 2.5);
  EXPECT_EQ(p.gross, 0.75);
  EXPECT_EQ(p.net, 0.75);
  EXPECT_EQ(p.moment, 0.125);
}

TEST(SectionProperties, TypeWithoutARuleLeavesTheOutputs) {
  for (std::int32_t type : {0, 7, -1, 1000, std::numeric_limits<std::int32_t>::min()}) {
    const Props p = section(type, 1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(p.perimeter, -4.0) << type;
    EXPECT_EQ(p.gross, -4.0) << type;
    EXPECT_EQ(p.net, -4.0) << type;
    EXPECT_EQ(p.moment, -4.0) << type;
  }
}

// Nothing is validated: degenerate sections give meaningless numbers, never a trap.
TEST(SectionProperties, DegenerateDimensionsComputeWithoutTrapping) {
  const Props bore_too_wide = section(5, 0.5, 0.6);
  EXPECT_LT(bore_too_wide.net, 0.0);
  EXPECT_LT(bore_too_wide.moment, 0.0);

  const Props no_web = section(4, 0.0, 0.1, 0.01, 0.05);  // hw = 0 and d1 = 0: 0/0
  EXPECT_TRUE(std::isnan(no_web.gross));
  const Props flanges_overlap = section(4, 0.3, 0.1, 0.01, 0.08);  // hw < 0
  EXPECT_LT(flanges_overlap.gross, flanges_overlap.net);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (std::int32_t type = 1; type <= 6; ++type) {
    const Props p = section(type, nan, nan, nan, nan);
    EXPECT_TRUE(std::isnan(p.perimeter)) << type;
    const Props q = section(type, inf, -inf, 0.0, -0.0);
    EXPECT_FALSE(std::isfinite(q.perimeter)) << type;
    const Props z = section(type, 0.0, 0.0, 0.0, 0.0);
    EXPECT_FALSE(std::isinf(z.perimeter)) << type;
  }
}

}  // namespace

#include "model/section_properties.h"

#include "model/records_pile.h"

namespace model {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver4 = 0.7853981633974483;
constexpr double kPiOver64 = 0.04908738521234052;

// Regular octagon of width d across flats: perimeter 8 tan(22.5 deg) d, area 2 (sqrt 2 - 1) d^2,
// and centroidal second moment (4 sqrt 2 - 5) / 12 d^4, the same about every centroidal axis.
constexpr double kOctagonPerimeter = 3.3137084989847607;
constexpr double kOctagonArea = 0.8284271247461903;
constexpr double kOctagonSecondMoment = 0.054737854124365014;

double fourth_power(double d) { return d * d * d * d; }

}  // namespace

void PILESECTIONPROPERTIES(std::int32_t section_type, double d1, double d2, double d3, double d4,
                           double& perimeter, double& gross_area, double& net_area,
                           double& second_moment) {
  switch (section_type) {
    case kSectionCircular:
      perimeter = kPi * d1;
      gross_area = kPiOver4 * (d1 * d1);
      net_area = gross_area;
      second_moment = kPiOver64 * fourth_power(d1);
      break;
    case kSectionRectangular:
      perimeter = 2.0 * (d1 + d2);
      gross_area = d1 * d2;
      net_area = gross_area;
      second_moment = d1 * (d2 * d2 * d2) / 12.0;
      break;
    case kSectionOctagonal:
      perimeter = kOctagonPerimeter * d1;
      gross_area = kOctagonArea * (d1 * d1);
      net_area = gross_area;
      second_moment = kOctagonSecondMoment * fourth_power(d1);
      break;
    case kSectionH: {
      // The toe plugs two strips of soil beside the web, each s wide over the clear web height:
      // an eighth of the flange width, or less where the web is short against the flange.
      const double hw = d2 - 2.0 * d4;
      const double s = d1 > hw ? d1 / 8.0 : (d1 * d1) / (8.0 * hw);
      perimeter = 2.0 * (d1 + d2);
      net_area = hw * d3 + 2.0 * d4 * d1;
      gross_area = net_area + 2.0 * s * hw;
      second_moment = ((d3 - d1) * (hw * hw * hw) + d1 * (d2 * d2 * d2)) / 12.0;
      break;
    }
    case kSectionPipe:
      perimeter = kPi * d1;
      gross_area = kPiOver4 * (d1 * d1);
      net_area = kPiOver4 * (d1 * d1 - d2 * d2);
      second_moment = kPiOver64 * (fourth_power(d1) - fourth_power(d2));
      break;
    case kSectionUserDefined:
      perimeter = d2;
      gross_area = d3;
      net_area = d3;
      second_moment = d4;  // as entered: the diameter of the circle of the toe area
      break;
    default:
      break;
  }
}

}  // namespace model

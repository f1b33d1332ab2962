/*
 * Looks up the LCPC coefficients of a node from its soil behaviour index and cone resistance in
 * MPa: alpha and the shaft limit by friction category, kc by bearing group. The two functions
 * share the clay boundary, keep no state and can run in either order. The caller gives qc to the
 * first and the averaged qca to the second, so one node may fall in different resistance bands.
 */
#include "capacity/lcpc.h"

#include <array>

#include "cone_reading.h"

namespace capacity {

namespace {

// One row of the alpha tables: the value of each category 1..18, and the value of a category
// outside the row. The clay rows hold 17 categories; category 18 falls outside them.
struct AlphaRow {
  int categories;
  std::array<double, 18> value;
  double outside;

  double at(std::int32_t category) const {
    // Tested before the cast, so category 0 cannot wrap to a huge index; category 18 in kClayMid
    // gives 80, not the padding 0.
    if (category < 1 || category > categories) return outside;
    return value[static_cast<std::size_t>(category - 1)];
  }
};

//                               1    2    3    4    5    6    7    8    9   10   11   12   13   14   15   16   17   18
constexpr AlphaRow kClayMid{17, {40, 40, 40, 40, 40, 40, 40, 40, 80, 80, 40, 40, 40, 80, 80, 40, 40, 0}, 80};
constexpr AlphaRow kClayHigh{17, {60, 60, 60, 60, 60, 60, 60, 60, 120, 120, 60, 60, 60, 120, 120, 60, 60, 0}, 120};
constexpr AlphaRow kSandLow{18, {60, 60, 60, 60, 60, 60, 60, 150, 150, 60, 60, 60, 120, 120, 60, 60, 60, 60}, 120};
constexpr AlphaRow kSandMid{18, {100, 100, 100, 100, 100, 100, 100, 200, 200, 100, 100, 100, 200, 200, 100, 100, 100, 100}, 200};
constexpr AlphaRow kSandMidLimit{18, {80, 80, 80, 80, 80, 80, 80, 35, 35, 80, 80, 80, 80, 80, 120, 120, 120, 120}, 80};
constexpr AlphaRow kSandHigh{18, {150, 150, 150, 150, 150, 150, 150, 300, 300, 150, 150, 150, 200, 200, 150, 150, 150, 150}, 200};
constexpr AlphaRow kSandHighLimit{18, {120, 120, 120, 120, 120, 120, 120, 80, 80, 120, 120, 120, 120, 120, 150, 150, 150, 150}, 120};

constexpr double kClayIc = 2.6;

}  // namespace

void GETCPTPILEALPHA(std::int32_t category, double ic, double qc_reading, double& alpha,
                     double& fs_limit) {
  const double qc = cone_reading(qc_reading);
  if (ic >= kClayIc) {
    // The softest clay band ignores the category.
    if (qc <= 1.0) {
      alpha = 30.0;
      fs_limit = 15.0;
    } else if (qc <= 5.0) {
      alpha = kClayMid.at(category);
      fs_limit = 35.0;
    } else {
      alpha = kClayHigh.at(category);
      fs_limit = 35.0;
    }
    return;
  }
  // A band's upper end belongs to it: category 8 at qc 12.0 gives alpha 200 and limit 35, at 12.1
  // it gives 300 and 80.
  if (qc <= 5.0) {
    alpha = kSandLow.at(category);
    fs_limit = 35.0;
  } else if (qc <= 12.0) {
    alpha = kSandMid.at(category);
    fs_limit = kSandMidLimit.at(category);
  } else {
    alpha = kSandHigh.at(category);
    fs_limit = kSandHighLimit.at(category);
  }
}

void GETCPTPILEKC(std::int32_t group, double ic, double qc_reading, double& kc) {
  const double qc = cone_reading(qc_reading);
  // Any group outside 1..7, 0 included, takes the second value, 0.10 higher in every band.
  const bool bored = group >= 1 && group <= 7;
  if (ic >= kClayIc) {
    if (qc <= 1.0) {
      kc = bored ? 0.40 : 0.50;
    } else if (qc <= 5.0) {
      kc = bored ? 0.35 : 0.45;
    } else {
      kc = bored ? 0.45 : 0.55;
    }
  } else if (qc <= 12.0) {
    kc = bored ? 0.40 : 0.50;
  } else {
    kc = bored ? 0.30 : 0.40;
  }
}

}  // namespace capacity

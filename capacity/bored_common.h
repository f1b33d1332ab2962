#pragma once
// Pieces the bored-pile cases share: the labels of the shaft and base quantities and the store
// of a base result.

#include "capacity/calc_text.h"
#include "capacity/point_args.h"

namespace capacity::bored {

inline constexpr Label kFscLabel{"Calculated Ultimate Shaft Resistance, fsc (kPa) = ",
                                 "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = "};
inline constexpr Label kFsMaxLabel{"Maximum Ultimate Shaft Resistance, fs-max (kPa) = ",
                                   "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = "};
inline constexpr Label kFsLimitedLabel{"Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = ",
                                       "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = "};
inline constexpr Label kFsLabel{"Ultimate Shaft Resistance, fs (kPa) = ",
                                "Ultimate Shaft Resistance, fs (lbf/ft^2) = "};
inline constexpr Label kEffStressLabel{"Effective Vertical Stress (kPa) = ",
                                       "Effective Vertical Stress (lbf/ft^2) = "};

inline constexpr Label kFbcLabel{"Calculated End Bearing Resistance, fbc (kPa) = ",
                                 "Calculated End Bearing Resistance, fbc (lbf/ft^2) = "};
inline constexpr Label kFbMaxLabel{"Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ",
                                   "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "};
inline constexpr Label kFbLimitedLabel{
    "Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = ",
    "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = "};

// The last three lines of a limited shaft text: fsc, fs-max and fs.
inline void limited_shaft_lines(CalcTextBuilder& t, double fsc, double fs_max, double fs) {
  t.number(kFscLabel, fsc, TextUnit::stress);
  t.number(kFsMaxLabel, fs_max, TextUnit::stress);
  t.number(kFsLimitedLabel, fs, TextUnit::stress);
}

// The last three lines of a limited base text: fbc, fb-max and fb.
inline void limited_base_lines(CalcTextBuilder& t, double fbc, double fb_max, double fb) {
  t.number(kFbcLabel, fbc, TextUnit::stress);
  t.number(kFbMaxLabel, fb_max, TextUnit::stress);
  t.number(kFbLimitedLabel, fb, TextUnit::stress);
}

// A bored pile's toe makes no difference between plugged and unplugged: one fb for both.
inline void store_base(const BasePointArgs& in, double fb, BasePointResult& out) {
  out.UNITBASERES = fb;
  out.UNITBASERESANNULUS = fb;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  out.ANNULUSBASEFORCE = in.NETAREA * fb;
}

}  // namespace capacity::bored

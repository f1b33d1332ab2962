#pragma once
// What the texts of the capacity methods share: the labels (SI with the English twins), the
// closing lines of a limited shaft or base text and the store of a base that bears one unit value
// on both areas.

#include <string_view>

#include "capacity/calc_text.h"
#include "capacity/point_args.h"

namespace capacity::method_text {

inline constexpr Label kEffStress{"Effective Vertical Stress (kPa) = ", "Effective Vertical Stress (lbf/ft^2) = "};
inline constexpr Label kQc{"Cone Tip Resistance, qc (kPa) = ", "Cone Tip Resistance, qc (lbf/ft^2) = "};
inline constexpr Label kSuShaft{"Undrained Shear Strength (kPa) = ", "Undrained Shear Strength (lbf/ft^2) = "};
inline constexpr Label kSuBase{"Su (kPa) = ", "Su (lbf/ft^2) = "};
inline constexpr Label kSectionType{"Section Type = "};
inline constexpr Label kLoadingType{"Loading Type = "};
inline constexpr Label kHeight{"h (m) = ", "h (ft) = "};
inline constexpr Label kRadius{"R (m) = ", "R (ft) = "};
inline constexpr Label kHeightRatio{"h/R ratio = "};

inline constexpr Label kFsc{"Calculated Ultimate Shaft Resistance, fsc (kPa) = ",
                            "Calculated Ultimate Shaft Resistance, fsc (lbf/ft^2) = "};
inline constexpr Label kFsMax{"Maximum Ultimate Shaft Resistance, fs-max (kPa) = ",
                              "Maximum Ultimate Shaft Resistance, fs-max (lbf/ft^2) = "};
inline constexpr Label kFs{"Ultimate Shaft Resistance, fs (kPa) = min(fsc,fs-max) = ",
                           "Ultimate Shaft Resistance, fs (lbf/ft^2) = min(fsc,fs-max) = "};
// fs as entered, without a limit.
inline constexpr Label kFsEntered{"Ultimate Shaft Resistance, fs (kPa) = ",
                                  "Ultimate Shaft Resistance, fs (lbf/ft^2) = "};

inline constexpr Label kFbc{"Calculated End Bearing Resistance, fbc (kPa) = ",
                            "Calculated End Bearing Resistance, fbc (lbf/ft^2) = "};
inline constexpr Label kFbMax{"Maximum Ultimate End Bearing Resistance, fb-max (kPa) = ",
                              "Maximum Ultimate End Bearing Resistance, fb-max (lbf/ft^2) = "};
inline constexpr Label kFb{"Ultimate End Bearing Resistance, fb (kPa) = min(fbc,fb-max) = ",
                           "Ultimate End Bearing Resistance, fb (lbf/ft^2) = min(fbc,fb-max) = "};
inline constexpr Label kPluggedFb{"Plugged Ultimate End Bearing Resistance, fb (kPa) = ",
                                  "Plugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "};
inline constexpr Label kUnpluggedFb{"UnPlugged Ultimate End Bearing Resistance, fb (kPa) = ",
                                    "UnPlugged Ultimate End Bearing Resistance, fb (lbf/ft^2) = "};

// h above the toe, the radius R and h/R, the lines of the methods that fall off with height.
inline void height_lines(CalcTextBuilder& t, double h, double radius, double h_over_r) {
  t.number(kHeight, h, TextUnit::length);
  t.number(kRadius, radius, TextUnit::length);
  t.number(kHeightRatio, h_over_r);
}

// The last three lines of a limited shaft text: fsc, fs-max and fs.
inline void limited_shaft_lines(CalcTextBuilder& t, double fsc, double fs_max, double fs) {
  t.number(kFsc, fsc, TextUnit::stress);
  t.number(kFsMax, fs_max, TextUnit::stress);
  t.number(kFs, fs, TextUnit::stress);
}

// The last three lines of a limited base text: fbc, fb-max and fb.
inline void limited_base_lines(CalcTextBuilder& t, double fbc, double fb_max, double fb) {
  t.number(kFbc, fbc, TextUnit::stress);
  t.number(kFbMax, fb_max, TextUnit::stress);
  t.number(kFb, fb, TextUnit::stress);
}

// A toe without a plugged/unplugged difference: one fb on the gross and on the net area.
inline void store_base(const BasePointArgs& in, double fb, BasePointResult& out) {
  out.UNITBASERES = fb;
  out.UNITBASERESANNULUS = fb;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  out.ANNULUSBASEFORCE = in.NETAREA * fb;
}

// The user's own shaft resistance P3, used as it stands: the layer's limit does not apply. The
// text shows the depth, P2 under `strength` when one is given, and fs.
void entered_shaft(const ShaftPointArgs& in, std::string_view title, double& fs, CalcText* text,
                   const Label* strength = nullptr);

// The user's own base resistance P4, limited by fb-max; the text shows the depth, fbc and fb.
void entered_base(const BasePointArgs& in, std::string_view title, BasePointResult& out, CalcText* text);

}  // namespace capacity::method_text

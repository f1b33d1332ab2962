#pragma once
// Calling one driven-clay case directly, and the expected calculation text typed from its layout.

#include <initializer_list>
#include <string>
#include <string_view>

#include "capacity/cases_driven_clay.h"

namespace capacity::clay_test {

struct ShaftRun {
  double fs = 0.0;
  std::string text;
};

struct BaseRun {
  BasePointResult out;
  std::string text;
};

inline ShaftRun run(ShaftCase c, const ShaftPointArgs& in) {
  ShaftRun r;
  CalcText text;
  c(in, r.fs, &text);
  r.text = std::string(text.view());
  return r;
}

inline BaseRun run(BaseCase c, const BasePointArgs& in) {
  BaseRun r;
  CalcText text;
  c(in, r.out, &text);
  r.text = std::string(text.view());
  return r;
}

// title CR CR LF blank CR CR LF, the lines joined by CR LF, CR blank after the last; blank-filled.
inline std::string layout(std::string_view title, std::initializer_list<std::string_view> lines) {
  std::string s(title);
  s += "\r\r\n \r\r\n";
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) s += "\r\n";
    s += line;
    first = false;
  }
  s += "\r ";
  s.resize(kCalcTextLength, ' ');
  return s;
}

inline ShaftPointArgs shaft_args(std::int32_t model, double p2, double sigma_v, double fs_max) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.MATERIALPARAMS[1] = 18.0;
  in.MATERIALPARAMS[2] = p2;
  in.EFFSTRESS = sigma_v;
  in.FSMAX = fs_max;
  in.SECTIONTYPE = 1;
  in.SECTIONDIAMETER = 0.6;
  in.EQUIVRADIUS = 0.3;
  in.AREARATIO = 1.0;
  return in;
}

inline BasePointArgs base_args(std::int32_t model, double p2, double fb_max) {
  BasePointArgs in;
  in.MODELNUMBER = model;
  in.MATERIALPARAMS[1] = 18.0;
  in.MATERIALPARAMS[2] = p2;
  in.FBMAX = fb_max;
  in.SECTIONTYPE = 1;
  in.SECTIONDIAMETER = 0.6;
  in.GROSSAREA = 0.25;
  in.NETAREA = 0.25;
  return in;
}

inline constexpr double kFt = 0.3048;               // m per ft
inline constexpr double kPsf = 0.04788025903135139;  // kPa per lbf/ft^2

}  // namespace capacity::clay_test

#pragma once
// Running one bored-pile case directly, and the blank-filled field a golden text is compared with.

#include <string>

#include "capacity/cases_bored.h"

namespace capacity::bored_test {

inline std::string padded(std::string text) {
  text.resize(kCalcTextLength, ' ');
  return text;
}

struct ShaftRun {
  double fs = 0.0;
  std::string text;
};

struct BaseRun {
  BasePointResult out;
  std::string text;
};

// Through the shaft routine, so the case table is exercised as a run uses it.
inline ShaftRun run_shaft(const ShaftPointArgs& in) {
  ShaftRun r;
  CalcText text;
  CALCULATEPOINTSKINFRICTIONULS(in, r.fs, &text);
  r.text = std::string(text.view());
  return r;
}

inline BaseRun run_base(const BasePointArgs& in) {
  BaseRun r;
  CalcText text;
  CALCULATEPOINTENDBEARINGULS(in, r.out, &text);
  r.text = std::string(text.view());
  return r;
}

// Arguments with a model number, depth, stress, limit and P2..P5 (P1 is not read by these cases).
inline ShaftPointArgs shaft_args(std::int32_t model, double z, double stress, double fs_max, double p2,
                                 double p3 = 0.0, double p4 = 0.0, double p5 = 0.0) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.EFFSTRESS = stress;
  in.FSMAX = fs_max;
  in.SECTIONDIAMETER = 1.0;
  in.SECTIONTYPE = 1;
  in.MATERIALPARAMS[1] = 20.0;
  in.MATERIALPARAMS[2] = p2;
  in.MATERIALPARAMS[3] = p3;
  in.MATERIALPARAMS[4] = p4;
  in.MATERIALPARAMS[5] = p5;
  return in;
}

inline BasePointArgs base_args(std::int32_t model, double z, double fb_max, double p2, double p3 = 0.0,
                               double p4 = 0.0, double p5 = 0.0) {
  BasePointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.FBMAX = fb_max;
  in.SECTIONDIAMETER = 1.0;
  in.SECTIONTYPE = 1;
  in.GROSSAREA = 0.5;
  in.NETAREA = 0.25;
  in.MATERIALPARAMS[1] = 20.0;
  in.MATERIALPARAMS[2] = p2;
  in.MATERIALPARAMS[3] = p3;
  in.MATERIALPARAMS[4] = p4;
  in.MATERIALPARAMS[5] = p5;
  return in;
}

}  // namespace capacity::bored_test

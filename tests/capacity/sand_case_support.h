#pragma once
// Small helpers of the sand method tests: arguments, calls through the point routines, and the
// blank-filled 1024-character text a golden text is compared with.

#include <initializer_list>
#include <string>

#include "capacity/calc_text.h"
#include "capacity/point_routines.h"

namespace capacity::sand_test {

inline std::string padded(std::string text) {
  text.resize(kCalcTextLength, ' ');
  return text;
}

// P1 .. P8 from the values given, the rest 0.
inline MaterialParams params(std::initializer_list<double> values) {
  MaterialParams p{};
  int k = 1;
  for (double v : values) p[k++] = v;
  return p;
}

inline double shaft(const ShaftPointArgs& in, std::string* text = nullptr) {
  CalcText t;
  double fs = -1.0;
  CALCULATEPOINTSKINFRICTIONULS(in, fs, &t);
  if (text) *text = std::string(t.view());
  return fs;
}

inline BasePointResult base(const BasePointArgs& in, std::string* text = nullptr) {
  CalcText t;
  BasePointResult out{-1, -1, -1, -1};
  CALCULATEPOINTENDBEARINGULS(in, out, &t);
  if (text) *text = std::string(t.view());
  return out;
}

}  // namespace capacity::sand_test

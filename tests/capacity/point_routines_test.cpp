// The point routines' frame: prologues, dispatch, null material and the calculation text layout.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "capacity/calc_text.h"
#include "capacity/limit.h"
#include "capacity/point_routines.h"

namespace capacity {
namespace {

std::string padded(std::string text) {
  text.resize(kCalcTextLength, ' ');
  return text;
}

std::string as_string(const CalcText& t) { return std::string(t.view()); }

TEST(NullMaterial, ShaftTextIsTheTwoQuantityLayoutByteForByte) {
  ShaftPointArgs in;
  in.MODELNUMBER = kNullMaterial;
  in.CALCDEPTH = 5.0;
  CalcText text = CalcText::from("something older");
  double fs = 99.0;
  CALCULATEPOINTSKINFRICTIONULS(in, fs, &text);
  EXPECT_EQ(fs, 0.0);
  EXPECT_EQ(as_string(text),
            padded("Null material - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                   "Calculation Depth (m) = 5.0000\r\n"
                   "Ultimate Shaft Resistance, fs (kPa) = 0.0000\r "));
}

}  // namespace
}  // namespace capacity

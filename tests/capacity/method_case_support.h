#pragma once
// Helpers of the capacity method tests: calling a case directly or through the point routines,
// argument records, and the blank-filled 1024-character text a golden text is compared with.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "capacity/calc_text.h"
#include "capacity/point_routines.h"
#include "non_finite.h"

namespace capacity::method_test {

inline constexpr double kFt = 0.3048;               // m per ft
inline constexpr double kPsf = 0.04788025903135139;  // kPa per lbf/ft^2
using testing_values::kNaN;

inline std::string padded(std::string text) {
  text.resize(kCalcTextLength, ' ');
  return text;
}

// A calculation text typed from its layout: title CR CR LF blank CR CR LF, the quantities joined
// by CR LF, CR blank after the last; blank-filled.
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
  return padded(std::move(s));
}

inline std::string as_string(const CalcText& t) { return std::string(t.view()); }

// P1 .. P8 from the values given, the rest 0.
inline MaterialParams params(std::initializer_list<double> values) {
  MaterialParams p{};
  int k = 1;
  for (double v : values) p[k++] = v;
  return p;
}

struct ShaftRun {
  double fs = 0.0;
  std::string text;
};

struct BaseRun {
  BasePointResult out;
  std::string text;
};

// One case called directly.
inline ShaftRun run(ShaftCase c, const ShaftPointArgs& in) {
  ShaftRun r;
  CalcText text;
  c(in, r.fs, &text);
  r.text = as_string(text);
  return r;
}

inline BaseRun run(BaseCase c, const BasePointArgs& in) {
  BaseRun r;
  CalcText text;
  c(in, r.out, &text);
  r.text = as_string(text);
  return r;
}

// Through the point routines, so the case table is exercised as a run uses it. The outputs start
// at -1 so that one left unwritten shows.
inline ShaftRun run_shaft(const ShaftPointArgs& in) {
  ShaftRun r;
  r.fs = -1.0;
  CalcText text;
  CALCULATEPOINTSKINFRICTIONULS(in, r.fs, &text);
  r.text = as_string(text);
  return r;
}

inline BaseRun run_base(const BasePointArgs& in) {
  BaseRun r;
  r.out = BasePointResult{-1, -1, -1, -1};
  CalcText text;
  CALCULATEPOINTENDBEARINGULS(in, r.out, &text);
  r.text = as_string(text);
  return r;
}

inline double shaft(const ShaftPointArgs& in, std::string* text = nullptr) {
  ShaftRun r = run_shaft(in);
  if (text) *text = std::move(r.text);
  return r.fs;
}

inline BasePointResult base(const BasePointArgs& in, std::string* text = nullptr) {
  BaseRun r = run_base(in);
  if (text) *text = std::move(r.text);
  return r.out;
}

// Into a caller's text, or with none.
inline BasePointResult base(const BasePointArgs& in, CalcText* text) {
  BasePointResult out{-1, -1, -1, -1};
  CALCULATEPOINTENDBEARINGULS(in, out, text);
  return out;
}

// With no text target: the value as a caller that keeps no text gets it.
inline double shaft_without_text(const ShaftPointArgs& in) {
  double fs = -1.0;
  CALCULATEPOINTSKINFRICTIONULS(in, fs, nullptr);
  return fs;
}

inline BasePointResult base_without_text(const BasePointArgs& in) { return base(in, static_cast<CalcText*>(nullptr)); }

// The four outputs of a base, against their expected values.
inline void expect_base(const BasePointResult& r, double fb, double annulus, double plugged_force,
                        double annulus_force, std::string_view what) {
  EXPECT_NEAR(r.UNITBASERES, fb, 1e-9) << what;
  EXPECT_NEAR(r.UNITBASERESANNULUS, annulus, 1e-9) << what;
  EXPECT_NEAR(r.PLUGGEDBASEFORCE, plugged_force, 1e-9) << what;
  EXPECT_NEAR(r.ANNULUSBASEFORCE, annulus_force, 1e-9) << what;
}

// CPT sand methods: a solid circular section of diameter d at depth z, h above the toe, fs-max
// 3000 kPa.
inline ShaftPointArgs cpt_shaft_args(std::int32_t model, double z, double d, double h, double sigma_v,
                                     const MaterialParams& p, double rcla = 0.0) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.SECTIONDIAMETER = d;
  in.SECTIONTYPE = 1;
  in.HEIGHTABOVETOE = h;
  in.EQUIVRADIUS = d / 2.0;
  in.AREARATIO = 1.0;
  in.EFFSTRESS = sigma_v;
  in.MATERIALPARAMS = p;
  in.FSMAX = 3000.0;
  in.ROUGHNESSRCLA = rcla;
  return in;
}

// CPT sand methods: a section of the given type and sizes at depth z with qc in P2, gross area
// 0.5 m2, net area 0.1 m2, fb-max 900000 kPa.
inline BasePointArgs cpt_base_args(std::int32_t model, double z, double qc, std::int32_t type, double d1, double d2,
                                   std::int32_t end) {
  BasePointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.SECTIONDIAMETER = d1;
  in.SECTIONDIM2 = d2;
  in.SECTIONTYPE = type;
  in.PIPEENDCODE = end;
  in.GROSSAREA = 0.5;
  in.NETAREA = 0.1;
  in.MATERIALPARAMS = params({20, qc});
  in.FBMAX = 900000.0;
  return in;
}

// A base by section: the section, its fb-max and the four expected outputs.
struct SectionBaseCase {
  const char* what;
  std::int32_t type;
  double d1, d2;
  std::int32_t end;
  double fb_max, fb, annulus, plugged_force, annulus_force;
};

inline void expect_section_bases(std::span<const SectionBaseCase> cases,
                                 BasePointArgs (*make)(std::int32_t type, double d1, double d2, std::int32_t end)) {
  for (const SectionBaseCase& c : cases) {
    BasePointArgs in = make(c.type, c.d1, c.d2, c.end);
    in.FBMAX = c.fb_max;
    expect_base(base(in), c.fb, c.annulus, c.plugged_force, c.annulus_force, c.what);
  }
}

}  // namespace capacity::method_test

// Driven clay: a solid 0.6 m section, P2 the strength.
namespace capacity::clay_test {

using namespace method_test;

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

}  // namespace capacity::clay_test

// Bored piles: a model number, depth, stress, limit and P2..P5 (P1 is not read by these cases).
namespace capacity::bored_test {

using namespace method_test;

inline ShaftPointArgs shaft_args(std::int32_t model, double z, double stress, double fs_max, double p2,
                                 double p3 = 0.0, double p4 = 0.0, double p5 = 0.0) {
  ShaftPointArgs in;
  in.MODELNUMBER = model;
  in.CALCDEPTH = z;
  in.EFFSTRESS = stress;
  in.FSMAX = fs_max;
  in.SECTIONDIAMETER = 1.0;
  in.SECTIONTYPE = 1;
  in.MATERIALPARAMS = params({20.0, p2, p3, p4, p5});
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
  in.MATERIALPARAMS = params({20.0, p2, p3, p4, p5});
  return in;
}

}  // namespace capacity::bored_test

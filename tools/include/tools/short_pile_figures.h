#pragma once
// The short-pile tool's figures in picture 1715 of its window's dialog 279: the input figure
// and the result figures of the three methods, with the printer copies of the two soil methods.
// Each acts only once dialog 279 is loaded; without it nothing is drawn.

#include <string>
#include <string_view>

#include "resources/names/tools.h"
#include "tools_calc/tool_inputs.h"

namespace tools {

inline constexpr int kShortPileDialog = res::tools::short_pile_tool_dialog;
inline constexpr int kShortPilePicture = res::tools::short_pile_picture;

// The 64-character line under the result figures' heading, set at start-up.
std::string& ProgramBannerLine();
// "<product> <version>", padded or cut to the line's 64 characters.
void set_program_banner(std::string_view product, std::string_view version);

// A number in a fixed-point edit format, stripped of its blanks ("(F15.3)": 0.6 → "0.600").
std::string number_text(double value, std::string_view format);

void DRAWSHORTPILE(const tools_calc::ShortPileInput& in);

void DRAWSHORTPILESAND(const tools_calc::ShortPileInput& in, double d, double gamma, double phi,
                       double h, double bm, double length, double zero_shear, double toe_resistance);
void DRAWSHORTPILESANDHARDCOPY(const tools_calc::ShortPileInput& in, double d, double gamma,
                               double phi, double h, double bm, double length, double zero_shear,
                               double toe_resistance);
void DRAWSHORTPILECLAY(const tools_calc::ShortPileInput& in, double d, double su, double h,
                       double bm, double length, double top_zone, double zero_shear,
                       double below_zero_shear, double resistance);
void DRAWSHORTPILECLAYHARDCOPY(const tools_calc::ShortPileInput& in, double d, double su,
                               double h, double bm, double length, double top_zone,
                               double zero_shear, double below_zero_shear, double resistance);
void DRAWSHORTPILEROCK(const tools_calc::ShortPileInput& in, double d, double qu, double h,
                       double bm, double length, double turn_depth, double resistance);

}  // namespace tools

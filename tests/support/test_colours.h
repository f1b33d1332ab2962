#pragma once
// Colours as the toolkit reports them (red + 256 green + 65536 blue), for what a test expects.

namespace test_colours {

constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
inline constexpr int kWhite = rgb(255, 255, 255);
inline constexpr int kBlue = rgb(0, 0, 255);

}  // namespace test_colours

#pragma once
// The HP-GL plotter driver (device 1) and the HP-GL/2 driver (device 12) with their helpers.

#include <cstdint>
#include <string>
#include <string_view>

namespace hardcopy {

void HpGlDriver(int& operation);
void HpGl2Driver(int& operation);
// Closes a plot file still open and forgets both drivers' state (the layer's reset).
void hpgl_driver_reset();

// Arcs and sectors of operations 13 and 34 on the plotter.
void HpGlArc(int operation);
// One replay record (only with option 18 set); appendix restores the normal scaling at once.
void HpGlReplayRecord(int code, bool appendix, long long v1, long long v2, long long v3);

void HpGl2Circle(int operation);
void HpGl2Arc(int operation);
void HpGl2PenColour(int pen, int red, int green, int blue);
// Points 2 ... n of the polygon points as "PE7" lines of relative moves.
void HpGl2EncodedPolyline();
// The two lines of 16 "0,"/"1," values of a pattern word (1 where its bit is clear).
void HpGl2PatternRows(std::uint32_t word);

// One number of an encoded polyline: g = 2v (v >= 0) or 2|v| + 1, base-32 digits from 63,
// the last from 95.
[[nodiscard]] std::string hpgl2_encoded_number(long long v);

}  // namespace hardcopy

#pragma once
// The file drivers' output files: two units (1 image print, 2 plot), unbuffered writers that
// report short writes, the HP-GL instruction writers, and the colour lookup of the drivers.

#include <string_view>

#include "graphics/state.h"

namespace hardcopy {

// 0 after a good open; -1 after a failed open or a short write.
int& output_state();

// Creates the named file (blank-padded name) for writing; error 1 under the current routine
// name when the name is blank or the file cannot be made.
void HardcopyFileOpen(int unit, std::string_view name);
void HardcopyFileClose(int unit);
// Error 2 on a short write.
void HardcopyFileWrite(int unit, const void* bytes, int count);
// The same write without the report: the bytes written, with the system's code in status when
// short.
int HardcopyFileWriteQuiet(int unit, const void* bytes, int count, int& status);
// The unit's write position, or -1 (error 2 reported) when the system cannot tell it.
int HardcopyFilePosition(int unit);
// Writes the bytes at the position and goes on at the end of the file; error 2 when a move or
// the write fails.
void HardcopyFileWriteAt(int unit, int position, const void* bytes, int count);
// With bit 1 of the flag a CR LF follows in a second write.
void HardcopyFileWriteLine(int unit, const void* bytes, int count, int line_end);
// The text and CR LF in one write.
void HardcopyRecordWrite(int unit, std::string_view text);
// The HP-GL instruction buffer (50 characters) and its writers on unit 2.
void HpglInstructionWrite(std::string_view text);
void HpglBufferWrite();
void HpglCoordinateWrite(std::string_view mnemonic, float x, float y);
void RecordWriteCompact(int length);
// Any instruction line, compacted as RecordWriteCompact does, however long; numbers of the
// HP-GL lines stay within this magnitude.
void HpglLineWrite(std::string_view line);
inline constexpr double kHpglNumberLimit = 1073741823.0;

// The colour of a graphics state entry as red + 256 green + 65536 blue.
[[nodiscard]] int DriverColourUnpack(const graphics::ColourValue& colour);

}  // namespace hardcopy

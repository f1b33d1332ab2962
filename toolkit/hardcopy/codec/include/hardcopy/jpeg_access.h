#pragma once
// JPEG/JFIF files through libjpeg. One file may be open for reading and one for writing at a
// time; they share one row buffer, so a caller never reads and writes at once.
//
// The info, open, close and whole-image routines answer a status and a detail: 0; 1 or 3 (the
// file could not be opened or closed; detail the system's error code); 1120 (the library
// emitted a message, its error or its first warning; detail the message code, and the text
// goes to services::jpeg_message_set). They never report themselves: the caller does.
// An open that answers a status other than 0 has released everything it took; after a good
// open the close is called however the rows went.
//
// Pixels are red + 256 green + 65536 blue, rows from the top.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hardcopy {

void JpegFileInfo(int& width, int& height, int& components, int& dpiX, int& dpiY, int& status,
                  int& detail, std::string_view name);
// pixels: width x height values of JpegFileInfo; greyscale fills red, green and blue alike;
// other than 1 or 3 components leaves them alone and ends in 1120. The rows stop at the
// library's first message (the answer is then 1120). With grown set, pixels is not used: the
// rows are appended to grown as they are read, up to ceiling pixels (27 for a picture larger).
void JpegReadImage(std::span<std::int32_t> pixels, int& status, int& detail, std::string_view name,
                   std::vector<std::int32_t>* grown = nullptr, std::size_t ceiling = SIZE_MAX);

void JpegReadOpen(std::string_view name, int& width, int& height, int& components, int& status,
                  int& detail);
// Copies the next scan line (components x width bytes) unless the library failed; returns
// that failure flag (1), else 0.
[[nodiscard]] int JpegReadRow(std::span<std::uint8_t> row, int& fatal);
void JpegReadClose(int& status, int& detail);

// quality 1-100 with baseline tables; the density is written as dots per inch.
void JpegWriteOpen(std::string_view name, int width, int height, int quality, int dpi, int& status,
                   int& detail);
// row: 3 x width bytes red, green, blue.
[[nodiscard]] int JpegWriteRow(std::span<const std::uint8_t> row, int& fatal);
void JpegWriteClose(int& status, int& detail);
// bottomUp: the last row of the array is the first scan line of the file.
void JpegWriteImage(std::span<const std::int32_t> pixels, int width, int height, int quality,
                    int dpi, int bottomUp, int& status, int& detail, std::string_view name);

}  // namespace hardcopy

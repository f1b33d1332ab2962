#pragma once
// Image files of the drawing targets: PNG data into memory bitmaps, the pixels of the current
// target, and the current graphics area saved as a BMP, PCX, PNG or JPEG file or put on the
// clipboard.
//
// Pixels are red + 256 green + 65536 blue, rows from the top.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>

namespace hardcopy {

// Decodes PNG data (count bytes of data) into memory bitmap n, which already has the image's
// size; status 0, or the decoder's (2, 27) or the pixel copy's, and the bitmap is left as it
// was on failure.
void PngBitmapLoad(int n, int count, int& status, std::span<const std::uint8_t> data);

// Copies width x height pixels from (x, y) (from the top-left) of the current drawing target
// into pixels; what lies outside the target reads as white. 1066 when the target has no image.
void PixelsFromDC(std::span<std::int32_t> pixels, int x, int y, int width, int height, int& status);

// 31 the JPEG quality (1-100), 32 the resolution in dots per inch (above 0); others ignored.
void IGrSaveImageSet(int option, int value);
// Saves the current graphics area: by the name's extension "bmp" BMP, "pcx" PCX, "jpg" or
// "jpeg" JPEG, anything else PNG; a blank or absent name puts it on the clipboard. Failures are
// reported under "IGrSaveImage".
void IGrSaveImage(std::string_view name = {});
// The back end: type 0 clipboard, 1 BMP, 2 PCX, 15 PNG, 19 JPEG; the rectangle from (x1, y1)
// to (x2, y2) of the target, rows from the top. status 0, 1, 2, 3, 1044, 1072, 1120 with the
// detail (system code, zlib result or JPEG message code).
void ImageAreaSave(int type, int x1, int y1, int x2, int y2, int quality, int dpi, int& status,
                   int& detail, std::string_view name);
// One PCX run: a single byte for a count of 1 below 192, else 192 + count and the value;
// 2 when the write failed, else 0.
[[nodiscard]] int PcxRunWrite(int value, int count, std::FILE* file);

// Fills the graphics layer's seam for PNG bitmap resources.
void image_files_install();

}  // namespace hardcopy

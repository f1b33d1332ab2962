#pragma once
// Graphics files recognised by their content, the binary CGM header scan, and image files
// loaded into pixel arrays through the image decoder.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hardcopy/image_decode.h"

namespace hardcopy {

// Image type codes (entry 1 of the information record).
inline constexpr int kImageMissing = -1;
inline constexpr int kImageUnknown = 0;
inline constexpr int kImageBmp = 1;
inline constexpr int kImagePcx = 2;
inline constexpr int kImageMetafile = 3;
inline constexpr int kImageHpgl = 4;
inline constexpr int kImageHpgl2 = 5;
inline constexpr int kImageCgm = 6;
inline constexpr int kImagePostScript = 10;
inline constexpr int kImagePcl = 11;
inline constexpr int kImageEscP = 12;
inline constexpr int kImageEscU = 13;
inline constexpr int kImageDxf = 14;
inline constexpr int kImagePng = 15;
inline constexpr int kImageSvg = 16;
inline constexpr int kImageIcon = 17;
inline constexpr int kImageCursor = 18;
inline constexpr int kImageJpeg = 19;
inline constexpr int kImageW3d = 20;

// The bytes recognition looks at.
inline constexpr int kHeaderBlockSize = 128;

// Entries 1 to min(count, 15) of info; entry 1 always, the others only when the file was
// read. selection (icons and cursors): empty or {n} or {n, 0} an image number, {w, h} with
// h not 0 the image nearest that size.
void IGrFileInfo(std::string_view name, ImageInfo& info, int count,
                 std::span<const int> selection = {});

// A PNG file's entries from its header block; a chunk scan for pHYs (and tRNS) when count asks.
void PngFileInfo(std::string_view name, std::span<const std::uint8_t> header, ImageInfo& info,
                 int count);
// A PNG image at offset inside an icon or cursor file: the 40 bytes read there.
void PngIconInfo(std::string_view name, std::int64_t offset, std::span<const std::uint8_t> head,
                 ImageInfo& info, int count);
// The pages marked in an HP-GL or HP-GL/2 file open on unit (rewound first); at least 1.
[[nodiscard]] int PlotFilePageCount(int unit);

// Walks a binary CGM to END METAFILE: from the named file when length is 0, else from the
// first length bytes of data (a negative length reads nothing). Errors go out under
// "IGrFileInfo"; what was gathered is returned in every case but a failed open.
void CgmHeaderScan(std::string_view name, std::span<const std::uint8_t> data, int length,
                   int& pictures, int& width, int& height, int& scaling, float& factor);
// The 32-bit real (form 0 IEEE single, else 16.16 fixed point) and the integer (precision 16,
// else 32 bits) at the 1-based position of an element's parameters; 0 where the bytes run out.
[[nodiscard]] float CgmReadReal(std::span<const std::uint8_t> element, int position, int form);
[[nodiscard]] int CgmReadInteger(std::span<const std::uint8_t> element, int position, int precision);

// An image file into image (width x height of IGrFileInfo, empty: palette only) and its
// palette. Failures are reported under "IGrLoadImageData".
void IGrLoadImageData(std::string_view name, std::span<std::int32_t> image,
                      std::span<std::int32_t> palette = {}, int flag = 0,
                      std::span<const int> selection = {});

// An image file of the given type (1 BMP, 2 PCX, 15 PNG, 19 JPEG) read whole, as the image
// drawing reads it: width x height pixels, rows from the top, white where the data stops.
// status 0, 1 (no file), 27 (another type, or too large), the decoder's statuses, 1044 for a
// failed inflate (detail its zlib code); routine names the public routine for reports.
// ceiling (at most kMaxImagePixels) is the most pixels the picture may hold: a picture its
// data make larger is refused with 27 before it is made.
void ImageFileLoad(int type, std::string_view name, int& width, int& height,
                   std::vector<std::int32_t>& pixels, int& status, int& detail,
                   std::string_view routine, std::int64_t ceiling = kMaxImagePixels);

}  // namespace hardcopy

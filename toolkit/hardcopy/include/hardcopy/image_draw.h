#pragma once
// Image files drawn into the screen target or the printer page, stretched or at their own size
// and turned by 90, 180 or 270 degrees; pixel arrays written to and blended into the screen
// target.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hardcopy {

// A picture read for drawing: rows from the top, red + 256 green + 65536 blue.
struct ImagePicture {
  int width = 0;
  int height = 0;
  std::vector<std::int32_t> pixels;
};

// type 0 clipboard, 1 BMP, 2 PCX, 15 PNG, 19 JPEG; device 0 the current screen target, 10 the
// printer, 11 the metafile driver's recording (its units). stretch 1 scales into (x1, y1)-(x2,
// y2); otherwise the picture keeps its size at (x1, y1). A rotation turns the drawing about (ox, oy): drawing point (x, y) lands at
// (y + ox, -x + oy) for 90, (-x + ox, -y + oy) for 180 and (-y + ox, x + oy) for 270.
// status 0, 1, 2, 27, 1044 (detail the zlib code), 1066, 1094, 1095, JPEG statuses.
void ImageFileDraw(int type, int device, int x1, int y1, int x2, int y2, int stretch, int stretchMode,
                   int rotation, int ox, int oy, int& status, int& detail, std::string_view name);

// The picture of an image file of the type (0: the clipboard's), with ImageFileDraw's statuses.
void ImageFileRead(int type, std::string_view name, ImagePicture& picture, int& status, int& detail);
// A picture read already, drawn as ImageFileDraw draws the picture of a file. On the screen and
// the printer, pixels of -1 are transparent.
void ImagePictureDraw(const ImagePicture& picture, int device, int x1, int y1, int x2, int y2, int stretch, int stretchMode,
                      int rotation, int ox, int oy, int& status);

// A BMP file read for drawing: status 0, 1 (no file), 2 (short data), 27 (not a BMP).
void BmpFileLoad(std::string_view name, ImagePicture& picture, int& status);

// The picture turned counter-clockwise pixel by pixel (the path for systems without world
// transforms): 90 takes (x, y) to (y, width - 1 - x).
[[nodiscard]] ImagePicture image_rotated(const ImagePicture& picture, int rotation);

// Test seam: 1 or 0 forces the world-transform or the pixel-by-pixel rotation; -1 asks the
// system.
void image_draw_world_transform_set(int forced);

// The array 1:1 into (x, y) of the current screen target; 1066 when there is none.
void PixelsToDC(std::span<const std::int32_t> pixels, int x, int y, int width, int height, int& status);
// The array blended into the target, clipped to targetWidth x targetHeight. mode 0: the top
// byte is each pixel's transparency; 1: transparency for all; 2: as 1, pixels of top byte 255
// left out. New component: (255 - t) s / 255 + t d / 255.
void PixelsToDCBlend(std::span<const std::int32_t> pixels, int x, int y, int width, int height,
                     int targetWidth, int targetHeight, int mode, int transparency, int& status);

}  // namespace hardcopy

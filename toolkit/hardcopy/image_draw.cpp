// Image files drawn into device contexts: read through the one image decoder, turned, then
// copied into the screen target's canvas or the printer page.

#include "hardcopy/image_draw.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "graphics/clipboard.h"
#include "graphics/driver.h"
#include "graphics/screen_driver.h"
#include "graphics/state.h"
#include "hardcopy/file_info.h"
#include "hardcopy/image_decode.h"
#include "hardcopy/metafile.h"
#include "hardcopy/metafile_writer.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "services/errors.h"
#include "state.h"
#include "windows/startup.h"

namespace hardcopy {

namespace {

namespace st = services::status;

// The override lives in a function-local static and is handed out by reference, so the setter and
// the reader share one value for the whole process. The starting value of -1 means no override.
int& world_transform_forced() {
  static int forced = -1;
  return forced;
}

// A negative override leaves the choice to the operating system family. With a non-negative one, 1
// turns the transform on and anything else turns it off.
bool world_transform() {
  const int forced = world_transform_forced();
  return forced >= 0 ? forced == 1 : windows::os_version().nt_family;
}

// Fills the picture from the clipboard in three steps: check, size, pixels. A failure at the size
// step leaves the rejected width and height in the picture, so callers must look at status before
// using it.
void clipboard_read(ImagePicture& picture, int& status) {
  int value = 0;
  graphics::ClipboardBitmapCheck(value, status);
  // No picture, whether the clipboard is empty or holds something else: the platform has no
  // clipboard that cannot be opened.
  if (status != 0) {
    status = st::kClipboardTypeMismatch;
    return;
  }
  graphics::ClipboardQuery(3, 2, picture.width);
  graphics::ClipboardQuery(4, 2, picture.height);
  // The size is checked before it is multiplied out, so the two allocations below stay within
  // kMaxImagePixels.
  if (!image_size_fits(picture.width, picture.height, static_cast<std::size_t>(kMaxImagePixels))) {
    status = st::kClipboardTypeMismatch;
    return;
  }
  // The clipboard call fills int values while the picture stores 32-bit ones, hence the second
  // buffer. If the copy fails, the picture keeps its zeros.
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
  std::vector<int> colours(picture.pixels.size());
  graphics::ClipboardGetPixels(colours, status);
  // The check found a picture: a copy that fails after it is a failed bitmap get.
  if (status != 0) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  std::copy(colours.begin(), colours.end(), picture.pixels.begin());
}

// Where the drawing rectangle lands under the rotation about (ox, oy).
platform::Rect placed(int rotation, int x1, int y1, int width, int height, int ox, int oy) {
  switch (rotation) {
    // A point (x, y) goes to (y + ox, oy - x), so the last column gives the top row. With x1 = 10,
    // y1 = 20, width 30, height 5 and origin (100, 100), columns 10 to 39 land on rows 90 down to
    // 61, and the result is {120, 61, 5, 30}.
    case 90: return platform::Rect{y1 + ox, oy - (x1 + width) + 1, height, width};
    case 180: return platform::Rect{ox - (x1 + width) + 1, oy - (y1 + height) + 1, width, height};
    case 270: return platform::Rect{ox - (y1 + height) + 1, x1 + oy, height, width};
    // Without a turn the origin plays no part: x1 and y1 are canvas coordinates here, but offsets
    // from (ox, oy) in the three cases above.
    default: return platform::Rect{x1, y1, width, height};
  }
}

// The caller owns the returned canvas and must destroy it. Canvas::none comes back when the
// platform cannot create one.
platform::Canvas canvas_of(const ImagePicture& p) {
  const platform::Canvas c = platform::canvas_create(p.width, p.height, 0xFFFFFF);
  if (c == platform::Canvas::none) return c;
  for (int y = 0; y < p.height; ++y) {
    platform::canvas_put_row(c, 0, y, reinterpret_cast<const int*>(p.pixels.data()) + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width), p.width);
  }
  return c;
}

// A picture with transparent pixels (-1) put over the target rectangle, nearest pixel, the
// canvas kept where the picture is transparent.
void see_through(const ImagePicture& p, platform::Canvas dst, const platform::Rect& target) {
  // Besides skipping empty areas, this keeps the divisions by the target size below from dividing
  // by zero.
  if (p.width < 1 || p.height < 1 || target.width < 1 || target.height < 1) return;
  std::vector<int> row(static_cast<std::size_t>(target.width));
  for (int y = 0; y < target.height; ++y) {
    // Scales the target row down to a source row, rounding towards zero: a picture 2 rows high on
    // a target of 5 uses rows 0, 0, 0, 1, 1. The product is taken in 64 bits because two large int
    // sizes could overflow.
    const std::size_t from = static_cast<std::size_t>(static_cast<long long>(y) * p.height / target.height) * static_cast<std::size_t>(p.width);
    // The canvas row has to be read first, since it is written back whole and the transparent
    // positions must carry what was already there.
    platform::canvas_get_row(dst, target.x, target.y + y, row.data(), target.width);
    for (int x = 0; x < target.width; ++x) {
      const std::int32_t v = p.pixels[from + static_cast<std::size_t>(static_cast<long long>(x) * p.width / target.width)];
      if (v != -1) row[static_cast<std::size_t>(x)] = v & 0xffffff;
    }
    platform::canvas_put_row(dst, target.x, target.y + y, row.data(), target.width);
  }
}

}  // namespace

// Passing a negative value gives the decision back to the operating system check. The setting
// stays in force for later draws until it is changed again.
void image_draw_world_transform_set(int forced) { world_transform_forced() = forced; }

// Returns a new picture turned by 90, 180 or 270 degrees, or a plain copy for any other angle. The
// pixel vector must hold width times height values, because the loops index by the dimensions and
// not by the vector's size.
ImagePicture image_rotated(const ImagePicture& p, int rotation) {
  if (rotation != 90 && rotation != 180 && rotation != 270) return p;
  ImagePicture r;
  r.width = rotation == 180 ? p.width : p.height;
  r.height = rotation == 180 ? p.height : p.width;
  r.pixels.assign(p.pixels.size(), 0);
  const auto w = static_cast<std::size_t>(p.width);
  const auto h = static_cast<std::size_t>(p.height);
  const auto rw = static_cast<std::size_t>(r.width);
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      std::size_t nx = 0;
      std::size_t ny = 0;
      switch (rotation) {
        // The right column becomes the top row, a turn to the left. In a picture 3 wide and 2
        // high, pixel (2, 0) goes to (0, 0) and pixel (0, 1) to (1, 2). This must stay the same
        // direction as in placed(), or the picture would not match its rectangle.
        case 90: nx = y; ny = w - 1 - x; break;
        case 180: nx = w - 1 - x; ny = h - 1 - y; break;
        default: nx = h - 1 - y; ny = x; break;
      }
      r.pixels[ny * rw + nx] = p.pixels[y * w + x];
    }
  }
  return r;
}

void BmpFileLoad(std::string_view name, ImagePicture& picture, int& status) {
  int detail = 0;
  status = 0;
  // The decoder's detail code ends here; callers of this entry get the status alone.
  ImageFileLoad(kImageBmp, name, picture.width, picture.height, picture.pixels, status, detail,
                graphics::state().routineName.trimmed());
}

void ImageFileRead(int type, std::string_view name, ImagePicture& picture, int& status, int& detail) {
  status = 0;
  detail = 0;
  // Type 0 means the clipboard, and the name is then ignored.
  if (type == 0) {
    clipboard_read(picture, status);
  } else if (type == kImageBmp || type == kImagePcx || type == kImagePng || type == kImageJpeg) {
    ImageFileLoad(type, name, picture.width, picture.height, picture.pixels, status, detail,
                  graphics::state().routineName.trimmed());
  } else {
    status = st::kImageFormatUnsupported;
  }
}

void ImageFileDraw(int type, int device, int x1, int y1, int x2, int y2, int stretch, int stretchMode,
                   int rotation, int ox, int oy, int& status, int& detail, std::string_view name) {
  ImagePicture picture;
  ImageFileRead(type, name, picture, status, detail);
  if (status != 0) return;
  // A clipboard picture is drawn upright whatever angle was asked for.
  if (type == 0) rotation = 0;
  ImagePictureDraw(picture, device, x1, y1, x2, y2, stretch, stretchMode, rotation, ox, oy, status);
}

// Works out the target rectangle once, then branches on the device: 11 records into the metafile,
// 10 prints, 0 draws on the screen canvas, and any other number fails. The metafile, printer and
// see-through branches turn the pixels with image_rotated; the opaque screen branch may let the
// platform turn a canvas instead.
void ImagePictureDraw(const ImagePicture& picture, int device, int x1, int y1, int x2, int y2, int stretch, int stretchMode,
                      int rotation, int ox, int oy, int& status) {
  status = 0;
  if (rotation != 90 && rotation != 180 && rotation != 270) rotation = 0;
  const bool stretched = stretch != 0;
  // The corners are inclusive, so x1 = 10 and x2 = 19 give a width of 10. Without stretching, x2
  // and y2 are ignored and the picture keeps its own size.
  const int width = stretched ? x2 - x1 + 1 : picture.width;
  const int height = stretched ? y2 - y1 + 1 : picture.height;
  // Reversed corners or an empty picture draw nothing and still count as success, since status is
  // already 0.
  if (width < 1 || height < 1) return;
  const bool world = world_transform();
  // Both paths put the turned picture where the world transform takes the drawing rectangle:
  // the platform turns it, or it is turned here pixel by pixel.
  const platform::Rect target = placed(rotation, x1, y1, width, height, ox, oy);
  // Smoothing needs both a suitable stretch mode and the world transform; it affects the final
  // blit alone.
  const bool halftone = (stretchMode == 0 || stretchMode == 4) && world;
  if (device == 11) {
    // Into the metafile driver's recording, turned here: the records hold no transform.
    MetafileWriter* writer = metafile_driver_writer();
    if (writer == nullptr) {
      status = st::kBitmapPutGetFailed;
      return;
    }
    const ImagePicture turned = image_rotated(picture, rotation);
    writer->image(target.x, target.y, target.width, target.height, turned.width, turned.height, turned.pixels);
    return;
  }
  if (device == 10) {
    const platform::PrintJob job = detail::layer_state().printer_driver.job;
    if (job == platform::PrintJob::none) {
      status = st::kBitmapPutGetFailed;
      return;
    }
    const ImagePicture turned = image_rotated(picture, rotation);
    platform::print_image(job, target, reinterpret_cast<const int*>(turned.pixels.data()), turned.width, turned.height);
    return;
  }
  const platform::Canvas dst = graphics::device_target().canvas;
  if (device != 0 || !platform::canvas_live(dst)) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  // A single pixel of -1 sends the whole picture through the row-by-row copy, where the stretch
  // mode has no effect.
  if (std::any_of(picture.pixels.begin(), picture.pixels.end(), [](std::int32_t v) { return v == -1; })) {
    see_through(image_rotated(picture, rotation), dst, target);
    return;
  }
  platform::Canvas src = platform::Canvas::none;
  if (world) {
    src = canvas_of(picture);
    // If the platform cannot turn the canvas, it is released here and src is reset, so the check
    // below reports the failure and nothing is destroyed twice.
    if (src != platform::Canvas::none && rotation != 0 && !platform::canvas_rotate(src, rotation)) {
      platform::canvas_destroy(src);
      src = platform::Canvas::none;
    }
  } else {
    src = canvas_of(image_rotated(picture, rotation));
  }
  if (src == platform::Canvas::none) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  // The size is read back from the canvas because a quarter turn swaps the picture's width and
  // height.
  const platform::Point size = platform::canvas_size(src);
  if (!stretched) {
    const graphics::DriverParameters& p = graphics::driver_parameters();
    // DeviceRow turns the clip bounds into canvas rows, and clipY2 supplies the top one. That is
    // why the height is the row of clipY1 minus the row of clipY2, plus 1.
    platform::canvas_set_clip(dst, platform::Rect{p.clipX1, graphics::DeviceRow(p.clipY2), p.clipX2 - p.clipX1 + 1,
                                                  graphics::DeviceRow(p.clipY1) - graphics::DeviceRow(p.clipY2) + 1});
  }
  platform::canvas_blit(dst, target, src, platform::Rect{0, 0, size.x, size.y}, halftone);
  // Undoes the clip set above under the same condition, so that later drawing on the shared canvas
  // is not limited by it.
  if (!stretched) platform::canvas_clear_clip(dst);
  platform::canvas_destroy(src);
}

void PixelsToDC(std::span<const std::int32_t> pixels, int x, int y, int width, int height, int& status) {
  const platform::Canvas canvas = graphics::device_target().canvas;
  // The span must cover the full rectangle, because the loop below reads width values for each row
  // without further checks.
  if (!platform::canvas_live(canvas) || width < 1 || height < 1 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  std::vector<int> row(static_cast<std::size_t>(width));
  for (int r = 0; r < height; ++r) {
    const auto* from = pixels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width);
    // Drops the top byte, leaving the 24 colour bits that the canvas row takes.
    std::transform(from, from + width, row.begin(), [](std::int32_t v) { return v & 0xFFFFFF; });
    platform::canvas_put_row(canvas, x, y + r, row.data(), width);
  }
  status = 0;
}

// Mixes a block of pixels into the canvas, limited to the target size. The transparency is the
// canvas's share: 0 puts the source colour down and 255 keeps what is there.
void PixelsToDCBlend(std::span<const std::int32_t> pixels, int x, int y, int width, int height,
                     int targetWidth, int targetHeight, int mode, int transparency, int& status) {
  const platform::Canvas canvas = graphics::device_target().canvas;
  if (!platform::canvas_live(canvas) || width < 1 || height < 1 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    status = st::kBitmapPutGetFailed;
    return;
  }
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  // The overlap is inclusive at both ends. With x = -3 and width 10 the columns run from 0 to 6,
  // and source column 3 is the first one used.
  const int right = std::min(x + width - 1, targetWidth - 1);
  const int bottom = std::min(y + height - 1, targetHeight - 1);
  status = 0;
  // A block wholly outside the target is a success with nothing to draw.
  if (right < left || bottom < top) return;
  const int n = right - left + 1;
  std::vector<int> row(static_cast<std::size_t>(n));
  const int fixed = std::clamp(transparency, 0, 255);
  for (int yy = top; yy <= bottom; ++yy) {
    platform::canvas_get_row(canvas, left, yy, row.data(), n);
    for (int i = 0; i < n; ++i) {
      const auto s = static_cast<std::uint32_t>(
          pixels[static_cast<std::size_t>(yy - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left + i - x)]);
      const int top8 = static_cast<int>(s >> 24);
      // Mode 0 takes the transparency from each pixel's top byte, other modes use the fixed value.
      // In mode 2 a top byte of 255 still keeps the canvas pixel.
      int t = mode == 0 ? top8 : fixed;
      if (mode == 2 && top8 == 255) t = 255;
      // A negative value read from the canvas is blended as white.
      const int d = row[static_cast<std::size_t>(i)] < 0 ? 0xFFFFFF : row[static_cast<std::size_t>(i)];
      int out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int sc = static_cast<int>((s >> shift) & 0xFFU);
        const int dc = (d >> shift) & 0xFF;
        // Both shares are cut to whole numbers before they are added, so the sum cannot pass 255
        // and spill into the next colour. With t = 64, source 200 and canvas 100 this gives 149 +
        // 25 = 174.
        out |= ((255 - t) * sc / 255 + t * dc / 255) << shift;
      }
      row[static_cast<std::size_t>(i)] = out;
    }
    platform::canvas_put_row(canvas, left, yy, row.data(), n);
  }
}

}  // namespace hardcopy

// The clipboard over the platform's: memory bitmaps and metafiles read from and written to
// the layer's tables, the private blocks packed and unpacked here.

#include "graphics/clipboard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/state.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "services/errors.h"
#include "services/statuses.h"

namespace graphics {
namespace {

namespace status = services::status;

// The private blocks: a header of three 4-byte integers, then the bytes. The CGM block holds
// the byte count and the two integers; the metafile block its width and height in pixels and
// the byte count.
constexpr std::size_t kHeaderBytes = 12;

struct Block {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> pack(std::int32_t a, std::int32_t b, std::int32_t c, std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(kHeaderBytes + bytes.size());
  std::memcpy(out.data(), &a, 4);
  std::memcpy(out.data() + 4, &b, 4);
  std::memcpy(out.data() + 8, &c, 4);
  if (!bytes.empty()) std::memcpy(out.data() + kHeaderBytes, bytes.data(), bytes.size());
  return out;
}

// The block of a format; false when the clipboard does not hold it. A block put by another
// program may be short or claim more bytes than it carries: it holds what it carries.
bool unpack(std::string_view type, int count_field, Block& block) {
  std::vector<std::uint8_t> raw;
  if (!platform::clipboard_get_data(type, raw)) return false;
  std::int32_t header[3] = {0, 0, 0};
  std::memcpy(header, raw.data(), std::min(raw.size(), kHeaderBytes));
  block.first = header[0];
  block.second = header[1];
  block.third = header[2];
  const std::size_t carried = raw.size() > kHeaderBytes ? raw.size() - kHeaderBytes : 0;
  const std::int32_t claimed = header[count_field];
  const std::size_t n = claimed < 0 ? 0 : std::min(static_cast<std::size_t>(claimed), carried);
  block.bytes.assign(raw.begin() + static_cast<std::ptrdiff_t>(raw.size() - carried),
                     raw.begin() + static_cast<std::ptrdiff_t>(raw.size() - carried + n));
  return true;
}

bool cgm_block(Block& b) { return unpack(platform::kClipboardCgmType, 0, b); }
bool metafile_block(Block& b) { return unpack(platform::kClipboardMetafileType, 2, b); }

// The VDC extent of a binary CGM recording's first picture; width and height are kept when it
// declares none.
void cgm_vdc_extent(std::span<const std::uint8_t> bytes, int& width, int& height) {
  const auto word = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] << 8 | bytes[at + 1]); };
  std::size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const unsigned head = word(at);
    at += 2;
    std::size_t length = head & 31U;
    if (length == 31) {
      // A long element, in parts each led by its length and a flag for another part.
      for (bool more = true; more;) {
        if (at + 2 > bytes.size()) return;
        const unsigned part = word(at);
        more = (part & 0x8000U) != 0;
        at += 2 + (part & 0x7FFFU) + (part & 1U);
      }
      continue;
    }
    const unsigned elementClass = head >> 12;
    const unsigned id = (head >> 5) & 0x7FU;
    if (elementClass == 0 && id == 4) return;  // the picture's body begins: no extent before it
    if (elementClass == 2 && id == 6 && length == 8 && at + 8 <= bytes.size()) {
      const auto value = [&](std::size_t k) { return static_cast<int>(static_cast<std::int16_t>(word(at + 2 * k))); };
      const int w = std::abs(value(2) - value(0));
      const int h = std::abs(value(3) - value(1));
      if (w > 0 && h > 0) {
        width = w;
        height = h;
      }
      return;
    }
    at += length + length % 2;
  }
}

int points_of(int pixels) {
  const int ppi = state().pixelsPerInch > 0 ? state().pixelsPerInch : 96;
  return static_cast<int>(std::int64_t{pixels} * 72 / ppi);
}

int pixels_of(int points) {
  const int ppi = state().pixelsPerInch > 0 ? state().pixelsPerInch : 96;
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{points} * ppi / 72, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

MetafileEntry* metafile_entry(int slot) {
  MetafileTableRecord& table = metafile_table();
  if (slot < 0 || slot >= table.metafileCount || static_cast<std::size_t>(slot) >= table.entries.size()) return nullptr;
  return &table.entries[static_cast<std::size_t>(slot)];
}

// A recording that is the current target stops taking the drawing steps as it ends. An
// enhanced metafile's recording ends into its bytes through its owner.
void metafile_end(int slot, MetafileEntry& e) {
  if (e.kind == 3 && e.open != 0 && metafile_seams().close != nullptr) metafile_seams().close(slot);
  GraphicsState& g = state();
  if (g.targetKind == kTargetMetafile && g.targetNumber == slot + 1) g.metafileRecording = 0;
  e.open = 0;
}

// The bytes of an enhanced metafile (EMF): its header record with the signature.
bool is_emf(std::span<const std::uint8_t> b) {
  return b.size() >= 44 && b[0] == 1 && b[1] == 0 && b[2] == 0 && b[3] == 0 && b[40] == 0x20 && b[41] == 0x45 && b[42] == 0x4D &&
         b[43] == 0x46;
}

// The bytes of a Windows metafile, placeable or plain: no entry kind holds one.
bool is_wmf(std::span<const std::uint8_t> b) {
  if (b.size() >= 4 && b[0] == 0xD7 && b[1] == 0xCD && b[2] == 0xC6 && b[3] == 0x9A) return true;
  return b.size() >= 18 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0;
}

// The preferred format (ClipboardQuery item 1).
int preferred_format(const platform::ClipboardContents& c) {
  if (c.empty) return 0;
  if (c.text) return 1;
  if (c.image) return 2;
  if (c.metafile) return 3;
  if (c.cgm) return 6;
  return -1;
}

}  // namespace

void ClipboardPutBitmapCopy(int slot, int width, int height, int& status) {
  status = status::kBitmapPutGetFailed;
  const platform::Canvas canvas = bitmap_canvas(slot);
  if (width < 1 || height < 1 || !platform::canvas_live(canvas)) return;
  const platform::Point size = platform::canvas_size(canvas);
  const int w = std::min(width, size.x);
  const int h = std::min(height, size.y);
  if (w < 1 || h < 1) return;
  if (platform::clipboard_put_canvas(canvas, w, h)) status = 0;
}

void ClipboardPutPixels(std::span<const int> colours, int width, int height, int& status) {
  status = platform::clipboard_put_image(width, height, colours) ? 0 : status::kBitmapPutGetFailed;
}

void ClipboardPutMetafile(int slot, int& status) {
  MetafileEntry* e = metafile_entry(slot);
  if (e == nullptr || (e->kind != 6 && e->kind != 3)) {
    status = status::kInvalidMetafile;
    return;
  }
  metafile_end(slot, *e);
  if (e->kind == 3 && e->buffer.empty()) {
    // A recording whose owner is not there has no bytes to give.
    status = status::kInvalidMetafile;
    return;
  }
  const std::size_t used = std::min(e->buffer.size(), static_cast<std::size_t>(std::max(e->bufferUsed, 0)));
  // The block holds the size in pixels: an enhanced metafile's are its surface, a CGM
  // recording's come from its size in points.
  const bool emf = e->kind == 3;
  platform::clipboard_put_data(platform::kClipboardMetafileType,
                               pack(emf ? e->surfaceWidth : pixels_of(e->width), emf ? e->surfaceHeight : pixels_of(e->height),
                                    static_cast<std::int32_t>(used),
                                    std::span<const std::uint8_t>(e->buffer.data(), used)));
  status = 0;
}

void ClipboardPutMetafileBytes(int widthPoints, int heightPoints, std::span<const std::uint8_t> bytes, int& status) {
  // The block holds pixels, as the recordings' blocks do.
  platform::clipboard_put_data(platform::kClipboardMetafileType,
                               pack(pixels_of(widthPoints), pixels_of(heightPoints), static_cast<std::int32_t>(bytes.size()), bytes));
  status = 0;
}

void ClipboardPutText(int& status, std::string_view text, int size) {
  std::string_view t = services::up_to_zero(text);
  t = t.substr(0, static_cast<std::size_t>(std::max(size - 1, 0)));
  platform::clipboard_put_text(t);
  status = 0;
}

void ClipboardPutCgm(int count, int value1, int value2, int& status, std::span<const std::uint8_t> data) {
  const std::size_t n = count < 0 ? 0 : std::min(static_cast<std::size_t>(count), data.size());
  platform::clipboard_put_data(platform::kClipboardCgmType,
                               pack(static_cast<std::int32_t>(n), value1, value2, data.first(n)));
  status = 0;
}

void ClipboardGetText(int& count, int& status, services::TextRef text) {
  std::string held;
  if (!platform::clipboard_get_text(held)) {
    status = status::kClipboardTypeMismatch;
    return;
  }
  status = 0;
  std::size_t n = held.size();
  if (n > text.size()) {
    n = text.size();
    status = status::kVariableTooSmall;
  }
  if (n > 0) std::memcpy(text.data(), held.data(), n);
  count = static_cast<int>(n);
}

void ClipboardGetBitmap(int slot, int width, int height, int& status) {
  int picture_width = 0;
  int picture_height = 0;
  std::vector<int> colours;
  if (!platform::clipboard_get_image(picture_width, picture_height, colours)) {
    status = status::kClipboardTypeMismatch;
    return;
  }
  status = status::kBitmapPutGetFailed;
  const platform::Canvas canvas = bitmap_canvas(slot);
  if (width < 1 || height < 1 || !platform::canvas_live(canvas)) return;
  const platform::Point size = platform::canvas_size(canvas);
  const int w = std::min({width, picture_width, size.x});
  const int h = std::min({height, picture_height, size.y});
  for (int y = 0; y < h; ++y) {
    platform::canvas_put_row(canvas, 0, y, colours.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_width), w);
  }
  status = 0;
}

void ClipboardGetPixels(std::span<int> colours, int& status) {
  int width = 0;
  int height = 0;
  std::vector<int> held;
  if (!platform::clipboard_get_image(width, height, held)) {
    status = status::kClipboardTypeMismatch;
    return;
  }
  if (held.size() > colours.size()) {
    status = status::kBitmapPutGetFailed;
    return;
  }
  std::copy(held.begin(), held.end(), colours.begin());
  status = 0;
}

void ClipboardGetMetafile(int slot, int& widthPoints, int& heightPoints, int& widthPixels,
                          int& heightPixels, int& status) {
  MetafileEntry* e = metafile_entry(slot);
  if (e == nullptr) {
    status = status::kInvalidMetafile;
    return;
  }
  Block block;
  if (!metafile_block(block)) {
    status = status::kClipboardTypeMismatch;
    return;
  }
  if (is_wmf(block.bytes)) {
    // Neither a CGM nor an enhanced metafile: the slot keeps what it holds.
    status = status::kClipboardTypeMismatch;
    return;
  }
  metafile_end(slot, *e);
  // An enhanced metafile held before goes through its owner; the bytes read make an enhanced
  // metafile again when they are one.
  if (e->kind == 3 && metafile_seams().remove != nullptr) metafile_seams().remove(slot);
  const int used = static_cast<int>(block.bytes.size());
  if (is_emf(block.bytes)) {
    // An enhanced metafile keeps its size in points beside its pixels.
    *e = MetafileEntry{points_of(block.first), points_of(block.second), block.first, block.second, 3, 0, used, used,
                       std::move(block.bytes)};
  } else {
    // A CGM recording's own units are the VDC extent its picture declares.
    int vdcWidth = block.first;
    int vdcHeight = block.second;
    cgm_vdc_extent(block.bytes, vdcWidth, vdcHeight);
    *e = MetafileEntry{points_of(block.first), points_of(block.second), vdcWidth, vdcHeight, 6, 0, used, used,
                       std::move(block.bytes)};
  }
  widthPixels = block.first;
  heightPixels = block.second;
  widthPoints = e->width;
  heightPoints = e->height;
  status = 0;
}

void ClipboardGetCgm(int capacity, int& count, int& value1, int& value2, int& status,
                     std::span<std::uint8_t> data) {
  Block block;
  if (!cgm_block(block)) {
    status = status::kClipboardTypeMismatch;
    return;
  }
  const std::size_t room = capacity < 0 ? 0 : std::min(static_cast<std::size_t>(capacity), data.size());
  const std::size_t n = std::min(room, block.bytes.size());
  if (n > 0) std::memcpy(data.data(), block.bytes.data(), n);
  count = static_cast<int>(n);
  value1 = block.second;
  value2 = block.third;
  status = n < block.bytes.size() ? static_cast<int>(status::kVariableTooSmall) : 0;
}

void ClipboardBitmapCheck(int& value, int& status) {
  const int preferred = preferred_format(platform::clipboard_contents());
  value = preferred == 2 ? 0 : -1;
  status = preferred == 2 ? 0 : preferred == 0 ? static_cast<int>(status::kClipboardError)
                                               : static_cast<int>(status::kClipboardTypeMismatch);
}

void ClipboardQuery(int item, int flags, int& value) {
  const platform::ClipboardContents c = platform::clipboard_contents();
  const int preferred = preferred_format(c);
  switch (item) {
    case 1:
      value = preferred;
      break;
    case 2: {
      Block block;
      std::string text;
      value = 0;
      if ((flags & 1) != 0 && platform::clipboard_get_text(text)) {
        value = static_cast<int>(text.size());
      } else if ((flags & 4) != 0 && (metafile_block(block) || cgm_block(block))) {
        value = static_cast<int>(block.bytes.size());
      }
      break;
    }
    case 3:
    case 4: {
      Block block;
      int width = 0;
      int height = 0;
      value = 0;
      if ((flags & 2) != 0 && platform::clipboard_image_size(width, height)) {
        value = item == 3 ? width : height;
      } else if ((flags & 4) != 0 && metafile_block(block)) {
        value = points_of(item == 3 ? block.first : block.second);
      } else if ((flags & 4) != 0 && cgm_block(block)) {
        value = item == 3 ? block.second : block.third;
      }
      break;
    }
    case 5:
      value = preferred == 1 ? 0 : -1;
      break;
    case 6:
      value = preferred == 2 ? 0 : -1;
      break;
    case 7:
      value = preferred == 3 ? 3 : preferred == 0 ? -1 : c.cgm ? 6 : -1;
      break;
    default:
      break;
  }
}

void WClipboardPutBitmap(int handle) {
  const BitmapTableRecord& table = bitmap_table();
  if (handle < 1 || handle > table.bitmapCount || static_cast<std::size_t>(handle) > table.entries.size() ||
      table.entries[static_cast<std::size_t>(handle - 1)].width == 0) {
    services::ErrorReport(status::kInvalidBitmap, "WClipboardPutBitmap");
    return;
  }
  const BitmapEntry& e = table.entries[static_cast<std::size_t>(handle - 1)];
  int status = 0;
  ClipboardPutBitmapCopy(handle - 1, e.width, e.height, status);
  if (status != 0) services::ErrorReport(status, "WClipboardPutBitmap");
}

}  // namespace graphics

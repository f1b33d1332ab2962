// The memory-bitmap and memory-metafile tables.

#include "graphics/drawables.h"

namespace graphics {
namespace {
BitmapTableRecord g_bitmaps{};
MetafileTableRecord g_metafiles{};
}  // namespace

BitmapTableRecord& bitmap_table() { return g_bitmaps; }
MetafileTableRecord& metafile_table() { return g_metafiles; }

void BitmapTableRenew(int n) {
  g_bitmaps.entries.assign(static_cast<std::size_t>(n > 0 ? n : 0), BitmapEntry{});
  g_bitmaps.bitmapCount = n > 0 ? n : 0;
}
void MetafileTableRenew(int n) {
  g_metafiles.entries.assign(static_cast<std::size_t>(n > 0 ? n : 0), MetafileEntry{});
  g_metafiles.metafileCount = n > 0 ? n : 0;
}
int MetafileInfo(int n, int code) {
  if (n < 1 || n > g_metafiles.metafileCount) return 0;
  const MetafileEntry& e = g_metafiles.entries[static_cast<std::size_t>(n - 1)];
  switch (code) {
    case 1: return e.width;
    case 2: return e.height;
    case 3: return e.kind;
    case 4: return e.open;
    default: return 0;
  }
}

}  // namespace graphics

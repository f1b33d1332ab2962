#pragma once
// The memory-bitmap and memory-metafile tables. Entries are numbered from 1; the entry
// number is the handle the application holds, slot = entry - 1.

#include <cstdint>
#include <vector>

namespace graphics {

struct BitmapEntry {
  int width = 0;  // 0: free
  int height = 0;
  int colour = 0;
};
struct BitmapTableRecord {
  int bitmapCount = 0;
  std::vector<BitmapEntry> entries;  // entries[slot]
};
BitmapTableRecord& bitmap_table();

struct MetafileEntry {
  int width = 0;
  int height = 0;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  int kind = 0;  // 0 free, 3 enhanced metafile, 6 CGM recording, 2 refuses bitmaps
  int open = 0;
  int bufferCapacity = 0;
  int bufferUsed = 0;
  std::vector<std::uint8_t> buffer;
};
struct MetafileTableRecord {
  int metafileCount = 0;
  std::vector<MetafileEntry> entries;  // entries[slot]
};
MetafileTableRecord& metafile_table();

void BitmapTableRenew(int n);
void MetafileTableRenew(int n);
[[nodiscard]] int MetafileInfo(int n, int code);

}  // namespace graphics

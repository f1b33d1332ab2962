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

// Deletes every bitmap in use (a bitmap a viewer still shows is only dropped) and makes n
// free entries with a handle array of n + 1 empty entries.
void BitmapTableRenew(int n);
// Frees every memory metafile and makes n free entries (none when n is below 1).
void MetafileTableRenew(int n);
// Code 1 width, 2 height, 3 kind, 4 open, 5 bytes recorded and 6 buffer capacity of a CGM
// recording, 7 number of free entries, 32 the metafile pen width. 0 for an entry number
// outside the table, for codes 5 and 6 of other kinds and for other codes.
[[nodiscard]] int MetafileInfo(int n, int code);

// Start-up: a handle array of one empty entry, the bitmap table with one free entry and
// count 0, no metafiles, the transfer settings as at load. Shutdown: every bitmap deleted,
// the same empty state, the metafiles freed.
void drawable_tables_startup();
void drawable_tables_shutdown();

}  // namespace graphics

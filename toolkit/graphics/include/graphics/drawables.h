#pragma once
// The memory-bitmap and memory-metafile tables. Entries are numbered from 1; the entry
// number is the handle the application holds, slot = entry - 1.

#include <cstdint>
#include <vector>

#include "graphics/driver.h"
#include "platform/dialog_widgets.h"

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

// Kind 3 (an enhanced metafile): open while it records, its EMF bytes in buffer once closed.
// Kind 6 (a CGM recording): open while it records, its bytes in buffer as they come.
struct MetafileEntry {
  int width = 0;  // points
  int height = 0;
  int surfaceWidth = 0;  // the recording's own units: reference pixels (3), VDC units (6)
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

// The enhanced metafiles (kind 3) belong to the hardcopy layer, which fills these at start-up.
// Slots are entry numbers minus 1. Unset, kind-3 entries cannot be selected (status 1), are
// only dropped, and give no picture.
struct MetafileSeams {
  // Makes the slot's recording the drawing target, its extent width x height; status 1 when
  // the slot's recording is closed.
  // Why: the enhanced metafiles are the hardcopy layer's, above.
  void (*select)(int slot, int width, int height, int& status) = nullptr;
  // The screen-side operations while a kind-3 entry is the target.
  // Why: the enhanced metafiles are the hardcopy layer's, above.
  DriverRoutine recorder = nullptr;
  // Ends the slot's recording, its bytes into the entry's buffer (nothing when closed).
  // Why: the enhanced metafiles are the hardcopy layer's, above.
  void (*close)(int slot) = nullptr;
  // Ends the recording if open, deletes the metafile and frees the entry.
  // Why: the enhanced metafiles are the hardcopy layer's, above.
  void (*remove)(int slot) = nullptr;
  // The picture of a closed memory metafile (source kind 4: entry number; the recording ends
  // first) or of a "KVQMETAFILE" resource (kind 5: resource number), played into width x
  // height pixels on white (its own size at screen resolution when either is below 1); false
  // when there is none.
  // Why: the enhanced metafiles are the hardcopy layer's, above.
  bool (*picture)(int kind, int number, int width, int height, platform::Picture& out) = nullptr;
};
MetafileSeams& metafile_seams();

// Deletes every bitmap in use (a bitmap a viewer still shows is only dropped) and makes n
// free entries with a handle array of n + 1 empty entries.
void BitmapTableRenew(int n);
// Frees every memory metafile (kind 3 through the seam's remove) and makes n free entries
// (none when n is below 1).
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

// The memory-bitmap and memory-metafile tables.

#include "graphics/drawables.h"

#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "layer_state.h"

namespace graphics {
namespace {
BitmapTableRecord& bitmaps() { return detail::layer_state().bitmaps; }
MetafileTableRecord& metafiles() { return detail::layer_state().metafiles; }

// Deletes every bitmap in use; one a viewer still shows keeps its canvas in the handle array,
// which goes with the next handle-array allocation all the same.
void bitmaps_delete_all() {
  for (int slot = 0; slot < bitmaps().bitmapCount; ++slot) {
    if (bitmaps().entries[static_cast<std::size_t>(slot)].width > 0) {
      int status = 0;
      BitmapDelete(slot, status);
    }
  }
}

// The table as start-up and shutdown leave it: one free entry, none usable.
void bitmap_table_empty() {
  bitmaps().entries.assign(1, BitmapEntry{});
  bitmaps().bitmapCount = 0;
}

}  // namespace

BitmapTableRecord& bitmap_table() { return bitmaps(); }
MetafileSeams& metafile_seams() { return detail::layer_state().metafile_seams; }
MetafileTableRecord& metafile_table() { return metafiles(); }

void BitmapTableRenew(int n) {
  const int count = n > 0 ? n : 0;
  bitmaps_delete_all();
  BitmapTableAlloc(count + 1, bitmaps().bitmapCount + 1);
  bitmaps().entries.assign(static_cast<std::size_t>(count), BitmapEntry{});
  bitmaps().bitmapCount = count;
}

void MetafileTableRenew(int n) {
  // Enhanced metafiles go through their owner, closed ones too; CGM buffers go with the
  // assignment.
  for (int slot = 0; slot < metafiles().metafileCount && static_cast<std::size_t>(slot) < metafiles().entries.size(); ++slot) {
    if (metafiles().entries[static_cast<std::size_t>(slot)].kind == 3 && metafile_seams().remove != nullptr) {
      metafile_seams().remove(slot);
    }
  }
  const int count = n > 0 ? n : 0;
  metafiles().entries.assign(static_cast<std::size_t>(count), MetafileEntry{});
  metafiles().metafileCount = count;
}

int MetafileInfo(int n, int code) {
  if (n < 1 || n > metafiles().metafileCount ||
      static_cast<std::size_t>(n) > metafiles().entries.size()) {
    return 0;
  }
  const MetafileEntry& e = metafiles().entries[static_cast<std::size_t>(n - 1)];
  switch (code) {
    case 1: return e.width;
    case 2: return e.height;
    case 3: return e.kind;
    case 4: return e.open;
    case 5: return e.kind == 6 ? e.bufferUsed : 0;
    case 6: return e.kind == 6 ? e.bufferCapacity : 0;
    case 7: {
      int free = 0;
      for (int i = 0; i < metafiles().metafileCount; ++i) {
        if (metafiles().entries[static_cast<std::size_t>(i)].kind == 0) ++free;
      }
      return free;
    }
    case 32: return state().penWidthMetafile;
    default: return 0;
  }
}

void drawable_tables_startup() {
  // Whatever an earlier run of the toolkit left in the handle array goes now.
  BitmapTableAlloc(1, bitmap_handle_count());
  bitmap_table_empty();
  MetafileTableRenew(0);
  bitmap_transfer_settings() = BitmapTransferSettings{};
}

void drawable_tables_shutdown() {
  bitmaps_delete_all();
  BitmapTableAlloc(1, bitmaps().bitmapCount + 1);
  bitmap_table_empty();
  if (metafiles().metafileCount > 0) MetafileTableRenew(0);
}

}  // namespace graphics

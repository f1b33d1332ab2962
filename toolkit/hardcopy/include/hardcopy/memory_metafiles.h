#pragma once
// Enhanced memory metafiles (kind 3 of the graphics layer's metafile table) and metafile
// playback into the targets: a recording made from the screen-side drawing operations, closed
// into its EMF bytes on first use, played, saved, loaded from files and resources; the played
// picture drawn onto a canvas (the bitmap playback sink).
//
// Slots are the graphics layer's entry numbers minus 1. A slot is free (kind 0), recording
// (kind 3, open) or closed (kind 3, its bytes in the entry's buffer).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hardcopy/image_draw.h"
#include "hardcopy/metafile_play.h"
#include "platform/canvas.h"

namespace hardcopy {

// Closes every open recording of the table, drops every recorder; n free entries when n is 1
// or more (none otherwise).
void MetafileTableAlloc(int n, int current);
// Starts an EMF recording in memory of width x height points on the reference device (the
// printer of the printer selection when its name is known, else the screen): its resolution
// in pixels and size in millimetres out; status 0, or 1059 for a slot outside the table or a
// size below 1.
void MetafileCreate(int slot, int width, int height, int& hres, int& vres, int& hsize, int& vsize, int& status);
void MetafileDelete(int slot);
// The slot's recording becomes the drawing target; status 1 when it is closed or not there.
void MetafileSelect(int slot, int width, int height, int& status);
// Closes the slot if it records and plays it into (x1, y1)-(x2, y2) of the current target
// (pixels, rows down): a window, bitmap or field canvas, or another metafile's recording.
void MetafilePlay(int slot, int x1, int y1, int x2, int y2);
// Closes the slot if it records and writes its bytes to the file: status 0, or 1 with the
// system error code as detail (2 and detail 0 for a slot with no metafile).
void MetafileSave(int slot, int& status, int& detail, std::string_view name);
// count bytes of the file become the slot's metafile: status 0, 1 (no file), 2 (short file or
// no playable metafile) with the system code as detail.
void MetafileLoadFile(int slot, int count, int& status, int& detail, std::string_view name);
// Type 3 for a "KVQMETAFILE" resource, 6 for a "CGMFILE" one (both counts its size), else 0;
// the found resource is remembered for the two routines below.
void MetafileResourceFind(int number, int& count1, int& count2, int& type);
// The remembered "KVQMETAFILE" resource becomes the slot's metafile; its frame in points out.
// Nothing when there is none (the sizes are left).
void MetafileLoadResource(int slot, int& width, int& height);
// The first count bytes of the remembered resource (as many as it and destination hold).
void MetafileResourceCopy(int count, std::span<std::uint8_t> destination);

// A metafile file (name) or, for a one-character name, the clipboard's metafile played into
// (x1, y1)-(x2, y2) of device 0 (the screen target), 10 (the printer page) or 11 (the
// metafile driver's recording), turned by rotation about (ox, oy) as images are. kind 1 skips
// the placeable header (the player reads any of the three kinds). status 0, 1 (no file), 2
// (no metafile), 1094, 1095.
void MetafileFilePlay(int kind, int x1, int y1, int x2, int y2, int device, int rotation, int ox, int oy, int& status,
                      std::string_view name);

// The screen-side driver of a kind-3 recording (the graphics layer's metafile recorder).
void MemoryMetafileRecorder(int& operation);

// Plays metafile bytes onto a canvas, the picture's view mapped onto the rectangle (pixels,
// rows down); clip: the canvas clip during playback (width 0: none). The player's status.
int MetafileCanvasPlay(std::span<const std::uint8_t> bytes, platform::Canvas canvas, const platform::Rect& into,
                       const platform::Rect& clip = {});
// The bytes played into a white picture of width x height; false when they are no metafile
// or the picture cannot be made.
bool MetafilePicture(std::span<const std::uint8_t> bytes, int width, int height, ImagePicture& picture);
// The picture's size in pixels at ppi from its frame (hundredths of a millimetre), else from
// its view; false when the bytes are no metafile.
bool MetafilePictureSize(std::span<const std::uint8_t> bytes, int ppi, int& width, int& height);

// Fills graphics::metafile_seams() (hardcopy start-up).
void memory_metafiles_install();
// Every recorder dropped, no resource remembered (the layer's reset).
void memory_metafiles_reset();

}  // namespace hardcopy

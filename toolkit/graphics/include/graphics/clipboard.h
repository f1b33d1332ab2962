#pragma once
// The clipboard: texts, pictures from and to memory bitmaps or colour arrays, memory
// metafiles and the private CGM block. Every put replaces everything on the clipboard.
//
// Slots are bitmap or metafile numbers minus 1, as in graphics/bitmaps.h. Each routine sets
// status: 0, 1023 (a text or block did not fit), 1060 (no such metafile), 1066 (a bitmap copy
// failed: no such bitmap, a size below 1, an array too short), 1095 (the clipboard does not
// hold the format asked for). The platform reaches the clipboard whenever the program runs,
// so 1094 ("Error accessing the clipboard") only answers ClipboardBitmapCheck on an empty
// clipboard.
//
// Pictures are opaque; texts are single-byte, as the toolkit holds them. A memory metafile
// travels as its recorded bytes with its size in pixels; its size in points is taken at the
// screen's pixels per inch.

#include <cstdint>
#include <span>
#include <string_view>

#include "services/fixed_text.h"

namespace graphics {

// The top-left width x height pixels of the bitmap (cut to its size) as a picture.
void ClipboardPutBitmapCopy(int slot, int width, int height, int& status);
// colours: width x height values red + 256 green + 65536 blue, rows from the top.
void ClipboardPutPixels(std::span<const int> colours, int width, int height, int& status);
// Ends the recording of the metafile (a CGM recording, kind 6, or an enhanced metafile, kind
// 3) and puts its recorded bytes.
void ClipboardPutMetafile(int slot, int& status);
// Puts finished metafile bytes (EMF, or a placeable WMF) of a picture of the size in points;
// the block holds it in pixels, as ClipboardPutMetafile's.
void ClipboardPutMetafileBytes(int widthPoints, int heightPoints, std::span<const std::uint8_t> bytes, int& status);
// The text up to its first zero byte, in a block of size bytes (one of them for the zero
// byte: a smaller block holds the text cut to size - 1).
void ClipboardPutText(int& status, std::string_view text, int size);
// The private format: count bytes of data (no more than data holds) with two integers.
void ClipboardPutCgm(int count, int value1, int value2, int& status, std::span<const std::uint8_t> data);

// The clipboard text into text, count its length; a longer one is cut to text's length (1023).
// Characters of text after count keep their contents.
void ClipboardGetText(int& count, int& status, services::TextRef text);
// The picture into the bitmap: at most width x height pixels from the top-left of both.
void ClipboardGetBitmap(int slot, int width, int height, int& status);
// The picture as colours (width x height of ClipboardQuery items 3 and 4; 1066 when the array
// holds fewer).
void ClipboardGetPixels(std::span<int> colours, int& status);
// Replaces the metafile of the slot (ended) by the clipboard's, and gives its size: an enhanced
// metafile's bytes make a kind-3 entry, a Windows metafile's are refused (1095, the slot
// untouched), any others make a kind-6 one.
void ClipboardGetMetafile(int slot, int& widthPoints, int& heightPoints, int& widthPixels,
                          int& heightPixels, int& status);
// At most capacity bytes (and no more than data holds) of the private format; count the bytes
// copied; 1023 when the block holds more.
void ClipboardGetCgm(int capacity, int& count, int& value1, int& value2, int& status,
                     std::span<std::uint8_t> data);
// value 0 and status 0 when a picture is the preferred format; value -1 and 1094 when the
// clipboard is empty, 1095 otherwise.
void ClipboardBitmapCheck(int& value, int& status);
// flags: 1 text, 2 picture, 4 metafile or private format, added.
//  1 the preferred format: 0 empty, 1 text, 2 picture, 3 metafile, 6 private, -1 none of them
//  2 size: the text's length (flag 1), else the metafile's or the private block's bytes (4)
//  3, 4 width, height: the picture's pixels (flag 2), else the metafile's points or the
//       private block's first or second integer (4)
//  5 0 when text is preferred, else -1; 6 0 when a picture is, else -1;
//  7 3 when a metafile is, -1 when empty, else 6 with the private format present, else -1.
// Other items leave value alone.
void ClipboardQuery(int item, int flags, int& value);

// Copies memory bitmap n (its whole size) to the clipboard; reports 1021 for a number that is
// not a bitmap, else the copy's status.
void WClipboardPutBitmap(int handle);

}  // namespace graphics

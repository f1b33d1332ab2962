#pragma once
// Printing the picture on the screen: the image-print options, their set-up front end and the
// image-dump option dialogs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "hardcopy/settings.h"
#include "platform/printer.h"
#include "services/fixed_text.h"

namespace hardcopy {

// The image-dump option dialogs (raster printer, image-print mode).
inline constexpr int kImageDumpFirstDialog = 32031;
inline constexpr int kImageDumpLastDialog = 32034;

// Sets image-print option n with its rule; values outside it are ignored.
void ImagePrintOptionSet(int n, int value);

// The set-up of the image-print device: the printer's page set-up (device 10) or the EPS
// options (device 2 with option 22). units 0-3, else the locale's; fileName shown and, on OK,
// replaced (absent: the image-print output name); title the dialog's caption. ModalAnswer is 1
// after OK and 2 after Cancel and on every path that shows no dialog.
void WPrintImageOptions(std::optional<int> units = std::nullopt,
                        std::optional<services::TextRef> fileName = std::nullopt,
                        std::optional<std::string_view> title = std::nullopt);

// Dialog 32031-32034 on the image-print options; ModalAnswer is the button that closed it.
void ImageDumpOptionsDialog(int dialog);

// Prints the current graphics area on the image-print device: on the printer (device 10) the
// area's pixels are stretched over the plot area of options 1-4. fileName replaces the
// image-print output name for this print (used when option 41 prints to a file); title names
// the document. Errors are reported under "IGrPrintImage".
void IGrPrintImage(std::optional<std::string_view> fileName = std::nullopt,
                   std::optional<std::string_view> title = std::nullopt);

// The image-print page on the printer: its job and the plot area on it in printer pixels.
struct ImagePage {
  platform::PrintJob job = platform::PrintJob::none;
  platform::Rect destination{};
};
// Starts a document of one page on the printer with the plot area of options o[1]-o[5]
// (width, height, offsets from the left and top paper edge in points, orientation), copies,
// the page header and footer modes; output names the file printed to (empty: the printer).
// status 0, or 1 when the printer is gone or the document cannot start.
ImagePage ImagePrintPageStart(const Options& o, int copies, int header, int footer, int& status,
                              std::string_view document, std::string_view output);
// Prints width x height pixels of the array (red + 256 green + 65536 blue; the fourth byte is
// not read) over the plot area as a 24-bit device-independent bitmap: the array's first row
// is the bitmap's first stored row, which is the picture's bottom row. status 0, or 64 when
// nothing could be printed: no page, no pixels (width or height below 1) or an array shorter
// than width x height.
void ImagePrintArrayBlit(const ImagePage& page, std::span<const std::int32_t> pixels, int width, int height,
                         int& status);
// Ends the page and the document.
void ImagePrintPageEnd(ImagePage& page);
// Copies width x height pixels of the drawing target from (firstColumn, firstRow), rows from
// the top, onto the page as a 24-bit device-independent bitmap stretched over the plot area;
// status 0, or 64 when the pixels cannot be had or printed.
void ImagePrintScreenBlit(const ImagePage& page, int firstColumn, int firstRow, int width, int height, int& status);

// How the image print gets the picture: the pixels of a rectangle of the drawing target (as
// PixelsFromDC: pixels, first column, first row, width, height, status), and the blit of one
// onto the printer's page (as ImagePrintScreenBlit).
using ImagePixelCopy = void (*)(std::span<std::int32_t> pixels, int x, int y, int width, int height, int& status);
using ImageScreenBlit = void (*)(const ImagePage& page, int firstColumn, int firstRow, int width, int height,
                                 int& status);
// The current graphics area on the image-print device: on the printer (device 10) a document
// of one page with the area blitted over the plot area, a blit status other than 0 reported
// under the current routine name; as a PostScript or EPS file (device 2) the copied pixels as
// one colour image. fileName and title as IGrPrintImage's.
void ImagePrintRun(ImagePixelCopy copy, ImageScreenBlit blit, std::optional<std::string_view> fileName,
                   std::optional<std::string_view> title);

// Bytes of the colour table that follows a device-independent bitmap's header: for a 12-byte
// header 3 bytes an entry, 2, 16 or 256 entries at 1, 4 or 8 bits a pixel, none otherwise;
// for a 40-byte (or longer) header 4 bytes an entry, its used-colour count or else the
// entries by bit count. 0 for anything shorter.
[[nodiscard]] std::size_t DibColourTableSize(std::span<const std::uint8_t> header);
// The same rule under the image files' name: the palette bytes of every bitmap header.
[[nodiscard]] inline std::size_t ColourTableBytes(std::span<const std::uint8_t> header) {
  return DibColourTableSize(header);
}

}  // namespace hardcopy

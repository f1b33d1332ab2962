#pragma once
// Printing the picture on the screen: the image-print options, their set-up front end and the
// image-dump option dialogs.

#include <optional>
#include <string_view>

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

}  // namespace hardcopy

#pragma once
// The system clipboard: text, pictures and the toolkit's two private formats. Every put
// replaces everything on the clipboard. The clipboard belongs to the application object; with
// none (a program that has not started the platform) every call finds it empty and puts
// nothing.
//
// Texts cross this interface as the toolkit's single-byte texts (Latin-1), pictures as colour
// arrays (red + 256 green + 65536 blue, one per pixel, rows from the top) and always opaque.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// MIME types of the private formats: the recorded CGM picture block, and a memory metafile's
// recorded bytes.
inline constexpr std::string_view kClipboardCgmType = "application/x-halvenstrom-cgm";
inline constexpr std::string_view kClipboardMetafileType = "application/x-fundara-metafile";

struct ClipboardContents {
  bool empty = true;  // nothing at all, in any format
  bool text = false;
  bool image = false;
  bool metafile = false;  // kClipboardMetafileType
  bool cgm = false;       // kClipboardCgmType
};
[[nodiscard]] ClipboardContents clipboard_contents();

void clipboard_put_text(std::string_view text);
// False when the clipboard holds no text.
[[nodiscard]] bool clipboard_get_text(std::string& text);

// colours holds width x height values; nothing is put when it holds fewer or a side is
// below 1 (false).
[[nodiscard]] bool clipboard_put_image(int width, int height, std::span<const int> colours);
// The top left width x height pixels of a canvas (no larger than it): as clipboard_put_image
// with the canvas's colours, without passing them through a colour array.
[[nodiscard]] bool clipboard_put_canvas(Canvas canvas, int width, int height);
// False when the clipboard holds no picture.
[[nodiscard]] bool clipboard_image_size(int& width, int& height);
[[nodiscard]] bool clipboard_get_image(int& width, int& height, std::vector<int>& colours);

// The bytes of a private format; false when the clipboard does not hold it.
void clipboard_put_data(std::string_view mime_type, std::span<const std::uint8_t> bytes);
[[nodiscard]] bool clipboard_get_data(std::string_view mime_type, std::vector<std::uint8_t>& bytes);

// Empties the clipboard (tests; nothing in the toolkit empties it without putting).
void clipboard_clear();

// Unicode text, beside the single-byte calls above: what a text control holds goes through
// whole. The put may carry one further format in the same offer (a Rich Text form of the
// text); an empty mime_type puts the text alone.
void clipboard_put_text_utf16(std::u16string_view text, std::string_view mime_type = {},
                              std::span<const std::uint8_t> bytes = {});
// False when the clipboard holds no text.
[[nodiscard]] bool clipboard_get_text_utf16(std::u16string& text);
// Called after anything (this program or another) changed the clipboard; one listener, none
// to stop. Set once the platform has started.
// Why: the editor above the platform sets its Paste button by what the clipboard holds.
using ClipboardListener = void (*)();
void set_clipboard_listener(ClipboardListener listener);

}  // namespace platform

namespace platform::testing {

// The clipboard as another program leaves it: several formats at once (each put above
// replaces the others). Empty parts are left out.
struct ClipboardOffer {
  std::string text;
  int width = 0, height = 0;  // a picture when both are above 0
  std::vector<int> colours;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> data;  // MIME type, bytes
};
void clipboard_offer(const ClipboardOffer& offer);

// While set, clipboard_get_image finds no picture though one is held (a failed copy).
void clipboard_image_copy_fail(bool fails);

}  // namespace platform::testing

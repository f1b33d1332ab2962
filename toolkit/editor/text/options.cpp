// The editor's fonts and window texts.

#include "editor/options.h"

namespace editor {
namespace {

// Turns what a caller gives an editor into its font choice and the texts its window shows.
// EditorFontOptions looks a font number up in kFontNumbers and writes into a choice the caller has
// preset, while the caption, the pane title and the save question first ask `named`, so an empty
// or hidden file name is left out of all three alike. Nothing is kept between calls.
struct FontNumber {
  int face;
  int size;  // -1: the size argument
};
// Font numbers 0-16; face -1 marks the invalid number 5.
constexpr FontNumber kFontNumbers[17] = {{1, 10}, {3, 10}, {2, -1}, {1, -1}, {0, -1}, {-1, -1},
                                         {3, 9},  {3, 10}, {3, 11}, {3, 13}, {3, 14}, {7, -1},
                                         {8, -1}, {3, 12}, {5, -1}, {4, -1}, {3, -1}};

// Cuts blanks only, not tabs; a name of blanks alone comes back empty and so counts as not given.
std::string_view trim_right(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool named(std::string_view fileName, std::uint32_t flags) {
  return !fileName.empty() && (flags & EditHideFileName) == 0;
}

}  // namespace

void EditorFontOptions(const int* fontNumber, const int* size, const std::string_view* faceName,
                       const int* charset, EditorFontChoice& choice) {
  // Stored before the font number is looked at, so that a size from the table can replace it.
  if (size != nullptr) choice.size = *size < 0 ? 0 : *size;
  if (charset != nullptr) choice.charset = *charset;
  const std::string_view name = faceName != nullptr ? trim_right(*faceName) : std::string_view();
  // Assigned even when empty, so a name left in the choice from before is cleared.
  choice.faceName.assign(name);
  if (!name.empty()) {
    choice.faceIndex = kNamedFace;
  } else if (fontNumber != nullptr) {
    const int n = *fontNumber;
    // The range tests must stand before the table access. On this way out the face stays as
    // preset, while a size and character set given are already stored.
    if (n < 0 || n > 16 || kFontNumbers[n].face < 0) {
      choice.status = 1116;
      return;
    }
    choice.faceIndex = kFontNumbers[n].face;
    // With a size argument of 12, number 6 gives face 3 at the table's 9, but number 2 gives face
    // 2 at 12.
    if (kFontNumbers[n].size >= 0) choice.size = kFontNumbers[n].size;
  }
  // A face name given with an invalid number still reports the number.
  if (!name.empty() && fontNumber != nullptr &&
      (*fontNumber < 0 || *fontNumber > 16 || kFontNumbers[*fontNumber].face < 0)) {
    choice.status = 1116;
  }
}

std::string editor_caption_text(std::string_view baseTitle, std::string_view fileName, std::uint32_t flags,
                                bool modified) {
  std::string title(baseTitle);
  if (!named(fileName, flags)) return title;
  // Base "Edit" and a marked, modified "a.txt" give "Edit - [a.txt *]"; without a base title it is
  // "a.txt *".
  if (!baseTitle.empty()) title += " - [";
  title += fileName;
  if ((flags & EditModifiedMark) != 0 && modified) title += " *";
  if (!baseTitle.empty()) title += "]";
  return title;
}

std::string editor_pane_title(std::string_view fileName, std::uint32_t flags, bool modified) {
  if (!named(fileName, flags)) return {};
  std::string text(fileName);
  if ((flags & EditModifiedMark) != 0 && modified) text += " *";
  return text;
}

std::string editor_save_question(std::string_view fileName, std::uint32_t flags) {
  if (!named(fileName, flags)) return "Save changes?";
  return "Save changes to " + std::string(fileName) + "?";
}

std::vector<std::string> editor_file_filters(std::string_view fileFilter, std::uint32_t flags) {
  if (fileFilter.empty()) {
    if ((flags & EditRichText) != 0) {
      return {"Rich Text Files (*.RTF)", "*.RTF", "Text Files (*.TXT)", "*.TXT", "All Files (*.*)", "*.*"};
    }
    return {"Text Files (*.TXT)", "*.TXT", "All Files (*.*)", "*.*"};
  }
  // Taken before the cut to 1000, so it is the last character of the full list. A list must
  // therefore end with its separator: "Text|*.TXT|" gives "Text" and "*.TXT".
  const char separator = fileFilter.back();
  fileFilter = fileFilter.substr(0, 1000);
  std::vector<std::string> parts;
  std::string part;
  for (const char c : fileFilter) {
    if (c == separator) {
      // Empty parts are dropped, so two separators in a row act as one.
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // Only a list cut at 1000 characters can leave a part here, since a shorter one ends with the
  // separator.
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace editor

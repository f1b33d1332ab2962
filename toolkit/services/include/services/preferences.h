#pragma once
// Preference files: small text files of "key value" lines that a program keeps in its own
// folder under the user's application-data folder (WInfoFilename item 16), on text units from
// 30 upwards. The caller closes the unit with TextUnitClose; a file written is replaced then,
// and only when every line was written.

#include <string_view>

#include "services/fixed_text.h"

namespace services {

inline constexpr int kPreferenceFirstUnit = 30;
// Lines are read into a buffer of this many characters; the rest of a longer line is skipped.
inline constexpr int kPreferenceLineLength = 300;

// The product's folder with a trailing "/", created (with any missing parent, for the user
// alone) when missing. Blank with 1023 when it does not fit the text or the work buffer.
void WPrefFolder(std::string_view product, TextRef folder);
// Opens "<folder>/<file>.cfg" on the lowest free unit from 30: mode 0 reads an existing file,
// any other mode writes it. Unit -1 when it cannot be opened (nothing reported).
void WPrefFileOpen(std::string_view product, std::string_view file, int mode, int& unit);
// Writes "key value" (only the key when the value is blank). Status 2 under "WPrefPutString"
// when the line cannot be written; the file is then not replaced at close.
void WPrefPutString(int unit, std::string_view key, std::string_view value);
// Reads the next line as a lower-cased key and its value. Status 0 a line, negative at the end
// of the file, positive a read error; key and value blank unless 0.
void WPrefReadEntry(int unit, TextRef key, TextRef value, int& status);
// Takes the first blank-delimited word off the line into the key; the word becomes blanks.
void WPrefSplitKey(TextRef line, TextRef key);

}  // namespace services

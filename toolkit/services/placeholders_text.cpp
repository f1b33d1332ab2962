// TEMPORARY: the text helpers other routines call, so the library links while they are written.
// Replaced by text_helpers.cpp.
#include "services/text_helpers.h"

namespace services {
bool OptionLetterTest(std::string_view options, char letter) {
  for (char c : options)
    if ((c | 0x20) == (letter | 0x20)) return true;
  return false;
}
void StringFirstWord(std::string_view text, int& start, int& end) {
  start = end = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return;
  start = static_cast<int>(i) + 1;
  while (i < text.size() && text[i] != ' ') ++i;
  end = static_cast<int>(i);
}
void IStringAlign(TextRef, std::string_view) {}
}  // namespace services

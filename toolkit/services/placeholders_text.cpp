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

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "services/os_services.h"

namespace services {
int OsErrorText(int code, char* buffer, int size) {
  if (size <= 0) return 0;
  const char* t = std::strerror(code);
  int n = static_cast<int>(std::strlen(t));
  if (n > size) n = size;
  std::memcpy(buffer, t, n);
  return n;
}
void OsExitProcess(int code) { std::_Exit(code); }
void OsErrorMessageBox(std::string_view, std::string_view) {}
}  // namespace services

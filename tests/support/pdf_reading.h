#pragma once
// A PDF the program printed, read back with the distribution's pdfinfo and pdftotext.

#include <string>
#include <string_view>

#include "command_output.h"

namespace test_support {

// Runs of blanks and line breaks as one blank: pdftotext spaces words by their places.
inline std::string squeezed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string pdf_command(const std::string& command) { return command_output("PATH=/usr/bin:/bin " + command); }

// The page count pdfinfo reports (-1: none).
inline int pdf_pages(const std::string& pdf) {
  const std::string info = pdf_command("pdfinfo '" + pdf + "'");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of one page, squeezed.
inline std::string page_text(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return squeezed(pdf_command("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -"));
}

}  // namespace test_support

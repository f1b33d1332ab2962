// fundara_fontgen --data <folder of .jhf files> --copyright <file> --output <file.cpp>
//                 --notice <file> [--report]
// Builds the nine stroke fonts from the Hershey data and writes them as C++ constant data.
// Any fault (a missing or malformed file, a font past its limits) is printed and fails the
// build.

#include <charconv>
#include <cstdio>
#include <string>

#include "fontgen/stroke_fontgen.h"

namespace {

// Turns a folder of .jhf files into one C++ source of font data and, on request, a notice file.
// main parses the named sources into a map, builds the fonts from it and writes the output only
// when no font carries an error. File contents are handled whole and in binary, so nothing alters
// line ends on the way. The exit code is 2 for missing arguments, 1 for a fault and 0 for success.
bool read_file(const std::string& path, std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  text.clear();
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return true;
}

// An identical file is left untouched, so its modification time stays as it was and build steps
// that depend on it need not run again. A file that cannot be read counts as changed and is
// written.
bool write_if_changed(const std::string& path, const std::string& text) {
  std::string old;
  if (read_file(path, old) && old == text) return true;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  // The write result is kept until after fclose, so the file is closed on failure too. Buffered
  // data may fail only at the close, hence both results count.
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

void say(std::FILE* to, const std::string& text) { std::fputs(text.c_str(), to); }

// The longest 64-bit value takes 20 characters with its sign, so 24 are enough. to_chars writes no
// terminator; the string ends at result.ptr.
std::string number(long v) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, v);
  return std::string(digits, result.ptr);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, copyright, output, notice;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value so that the loop does not read it as an option. An option in last
    // place leaves its string empty.
    const auto value = [&](std::string& into) {
      if (i + 1 < argc) into = argv[++i];
    };
    if (a == "--data") value(data);
    else if (a == "--copyright") value(copyright);
    else if (a == "--output") value(output);
    else if (a == "--notice") value(notice);
    else if (a == "--report") report = true;
  }
  if (data.empty() || output.empty()) {
    say(stderr, "usage: fundara_fontgen --data DIR --copyright FILE --output FILE --notice FILE\n");
    return 2;
  }
  fontgen::Sources sources;
  for (const std::string& name : fontgen::source_names()) {
    const std::string path = data + "/" + name + ".jhf";
    std::string text;
    if (!read_file(path, text)) {
      say(stderr, path + ": error: cannot be read (package hershey-fonts-data)\n");
      return 1;
    }
    fontgen::JhfFile file = fontgen::parse_jhf(text, path);
    if (!file.error.empty()) {
      say(stderr, file.error + "\n");
      return 1;
    }
    sources[name] = std::move(file);
  }
  const std::vector<fontgen::BuiltFont> fonts = fontgen::build_all(sources);
  // Faults are gathered over the whole list before leaving, so one run shows the errors of several
  // fonts.
  bool failed = false;
  for (const fontgen::BuiltFont& f : fonts) {
    if (!f.error.empty()) {
      std::string line = "fundara_fontgen: error: ";
      line.append(f.error).append("\n");
      say(stderr, line);
      failed = true;
    }
    if (report) {
      std::string line = f.spec.name;
      line.append(": ").append(number(static_cast<long>(f.glyphs.size())));
      // The tolerance is printed in whole hundredths: 0.25 appears as 25/100.
      line.append(" characters, tolerance ").append(number(static_cast<long>(f.tolerance * 100.0)));
      line.append("/100");
      if (!f.spec.fallback.empty()) line.append(", from ").append(f.spec.fallback);
      line.append(", empty codes:");
      for (const int c : f.empty_codes) line.append(" ").append(number(c));
      line.append("\n");
      say(stdout, line);
    }
  }
  if (failed) return 1;
  if (!write_if_changed(output, fontgen::emit_cpp(fonts))) {
    say(stderr, output + ": error: cannot be written\n");
    return 1;
  }
  if (!notice.empty()) {
    std::string text;
    if (!read_file(copyright, text) || fontgen::notice_text(text).empty()) {
      say(stderr, copyright + ": error: the acknowledgements of the font data are missing\n");
      return 1;
    }
    if (!write_if_changed(notice, fontgen::notice_text(text))) return 1;
  }
  return 0;
}

#pragma once
// What a shell command prints on its standard output: the tests read files the system wrote
// back through the distribution's own readers (pdfinfo, pdftotext, pdfimages, ...).

#include <cstdio>
#include <string>

namespace test_support {

inline std::string command_output(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace test_support

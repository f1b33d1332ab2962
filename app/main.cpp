// The program's entry. Until the main window lands it says who it is and ends.

#include <unistd.h>

#include <string_view>

int main() {
  constexpr std::string_view line = "Fundara " FUNDARA_VERSION "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
}

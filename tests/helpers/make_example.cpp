// make_example FOLDER: writes the sample project of examples/ into FOLDER with the program's
// own writer. Run by hand after changing the sample (tests/support/example_project.h); the
// test app.ExampleProject checks that the committed file is what this writes.

#include <unistd.h>

#include <string>

#include "example_project.h"
#include "model/project_file_write.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    static constexpr char kUsage[] = "usage: make_example FOLDER\n";
    (void)!::write(STDERR_FILENO, kUsage, sizeof kUsage - 1);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/" + std::string(fundara_example::kFileName);
  const auto outcome = model::SAVEINPUTBINARYFILE(*fundara_example::example_project(), path);
  if (!outcome.saved()) {
    const std::string line = path + ": " + outcome.reason + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 1;
  }
  return 0;
}

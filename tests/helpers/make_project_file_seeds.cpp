// Writes the seed corpus of the project file fuzz target: small files of every readable
// version made by the test builders, and a few headers the program refuses.
//   make_project_file_seeds FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "older_file_builder.h"
#include "project_file_builder.h"

namespace {

bool write_file(const std::string& path, const fixture::BuiltFile& file) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
  ::close(fd);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_project_file_seeds FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  using fixture::FileVersion;
  const std::pair<FileVersion, const char*> versions[] = {
      {FileVersion::v24, "v24"}, {FileVersion::v25, "v25"}, {FileVersion::v26, "v26"}, {FileVersion::v261, "v261"}};
  bool ok = true;
  for (const auto& [v, name] : versions) {
    const std::string stem = folder + "/seed_" + name;
    ok &= write_file(stem + "_input", fixture::build(fixture::make_project(v, 3, 2, 2, 2, 1, 3, false)));
    ok &= write_file(stem + "_results_n0", fixture::build(fixture::make_project(v, 0, 1, 1, 1, 1, 2, true)));
    if (v == FileVersion::v24 || v == FileVersion::v261)
      ok &= write_file(stem + "_results_n1", fixture::build(fixture::make_project(v, 1, 1, 1, 1, 0, 0, true)));
  }
  // The older versions: a few layers and nodes, with each section type's dimensions.
  using fixture::OlderVersion;
  const std::pair<OlderVersion, const char*> older[] = {
      {OlderVersion::v20, "v20"}, {OlderVersion::v22, "v22"}, {OlderVersion::v23, "v23"}};
  for (const auto& [v, name] : older) {
    const std::string stem = folder + "/seed_" + name;
    ok &= write_file(stem + "_small", fixture::build(fixture::small_older_project(v)));
    auto user_section = fixture::make_older_project(v, 1, 0, 3, 3);
    user_section.section_type = 6;
    ok &= write_file(stem + "_user_section", fixture::build(user_section));
    auto h_section = fixture::make_older_project(v, 0, 1, 0, 0);
    h_section.section_type = 4;
    ok &= write_file(stem + "_h_section_no_layers", fixture::build(h_section));
  }
  // Headers that are refused, over a small 2.6.1 body.
  for (const char* header : {"Fundara 2.1", "Fundara 2.7"}) {
    auto d = fixture::make_project(FileVersion::v261, 1, 1, 0, 1, 0, 0, false);
    d.header = header;
    std::string leaf = header;
    ok &= write_file(folder + "/seed_header_" + leaf.substr(8), fixture::build(d));
  }
  if (!ok) {
    std::fputs("could not write the seeds\n", stderr);
    return 1;
  }
  return 0;
}

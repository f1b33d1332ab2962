// fundara_rescomp: checks resource files at build time and embeds them in the program.
//
//   fundara_rescomp [--output FILE.cpp --function NAME [--depfile FILE.d] [--names FOLDER]]
//                   FILE.fres...
//
// Every file is parsed with the toolkit's resource parser and its images are checked; any
// error is printed as "file:line: error: message" and the tool fails, so the build fails. With
// --output it writes a C++ file holding each resource file's text and images as byte arrays and
// a function resources::NAME() that registers them with services::embedded_resources_add().
// The text embedded is the file's without the names its lines give; with --names, each file's
// names go as constants into FOLDER/<file name without extension>.h, in the namespace
// res::<file name without extension>. Without --output it only checks.

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/extension_parse.h"
#include "dialogs/grid_line.h"
#include "services/resource_parse.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

std::string decimal(long long value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::optional<Bytes> read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  struct stat info {};
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno != 0 ? errno : EINVAL;
    std::fclose(f);
    errno = error;  // for the message
    return std::nullopt;
  }
  Bytes bytes;
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + n);
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) {
    errno = error;
    return std::nullopt;
  }
  return bytes;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A C++ string literal of any bytes: printable ASCII as it stands, the rest as octal escapes
// (three digits, so that a following digit cannot join the escape).
std::string literal(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += c;
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += '\\';
      out += static_cast<char>('0' + (b >> 6));
      out += static_cast<char>('0' + ((b >> 3) & 7));
      out += static_cast<char>('0' + (b & 7));
    }
  }
  out += '"';
  return out;
}

struct Image {
  std::string name;  // as the resource file writes it
  std::string path;  // on disk
  Bytes bytes;
};

struct Source {
  std::string path;
  std::string text;  // as the file holds it, names and all
  services::ParsedResources parsed;
  std::vector<Image> images;  // those the file names, in first-use order
};

// Emits a byte array as C++ initialiser text, 20 values a line.
void append_bytes(std::string& out, const std::uint8_t* data, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < size; ++i) {
    if (i % 20 == 0) out += "\n   ";
    out += " 0x";
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 0xF];
    out += ',';
  }
  out += '\n';
}

// The file's name without its folder and extension: its names' namespace and header.
std::string stem(const std::string& path) {
  const std::string name = base_name(path);
  return name.substr(0, name.find('.'));
}

const char* kind_text(services::ResourceName::Kind kind) {
  switch (kind) {
    case services::ResourceName::Kind::Dialog:
      return "dialog";
    case services::ResourceName::Kind::Control:
      return "control";
    case services::ResourceName::Kind::Command:
      return "command";
    case services::ResourceName::Kind::Menu:
      return "menu";
    case services::ResourceName::Kind::Toolbar:
      return "toolbar";
    case services::ResourceName::Kind::String:
      return "string";
  }
  return "";
}

// The header of one file's names. It changes only when a name or its number does, so that
// editing the file elsewhere recompiles none of its users.
std::string names_header(const Source& source) {
  const std::string space = "res::" + stem(source.path);
  std::string out = "// Generated by fundara_rescomp from " + base_name(source.path) +
                    ": the numbers its lines name. Do not edit.\n"
                    "#pragma once\n\n"
                    "namespace " + space + " {\n";
  if (!source.parsed.names.empty()) out += "\n";
  for (const auto& n : source.parsed.names) {
    out += "inline constexpr int " + n.name + " = " + decimal(n.number) + ";  // " +
           kind_text(n.kind);
    if (n.kind == services::ResourceName::Kind::Control) out += " of dialog " + decimal(n.dialog);
    out += "\n";
  }
  out += "\n}  // namespace " + space + "\n";
  return out;
}

// One namespace per file: a file whose name is no C++ name, or two files of one name, cannot
// have one.
void namespaces_checked(const std::vector<Source>& sources, int& errors) {
  std::map<std::string, std::string> seen;
  for (const Source& s : sources) {
    const std::string name = stem(s.path);
    bool ok = !name.empty() && name[0] >= 'a' && name[0] <= 'z';
    for (const char c : name) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!ok) {
      print(stderr, s.path + ": error: the file's names need a namespace, and \"" + name +
                        "\" is no C++ name (use lower-case letters, digits and _)\n");
      ++errors;
    } else if (const auto [it, inserted] = seen.emplace(name, s.path); !inserted) {
      print(stderr, s.path + ": error: the namespace res::" + name + " is also that of " +
                        it->second + "\n");
      ++errors;
    }
  }
}

std::string generate(const std::vector<Source>& sources, const std::string& function) {
  std::string out =
      "// Generated by fundara_rescomp from resource files checked at build time. Do not edit.\n"
      "#include <cstdint>\n"
      "#include <span>\n"
      "#include <string_view>\n\n"
      "#include \"services/resource_parse.h\"\n\n"
      "namespace {\n";
  for (std::size_t f = 0; f < sources.size(); ++f) {
    const Source& source = sources[f];
    const std::string prefix = "kFile" + decimal(static_cast<long long>(f));
    const std::string text = services::text_without_names(source.text, source.parsed.names);
    out += "\n// " + literal(base_name(source.path)) + "\n";
    // One spare NUL so that an empty file still makes an array.
    out += "const std::uint8_t " + prefix + "Text[] = {";
    append_bytes(out, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    out += "    0x00};\n";
    for (std::size_t i = 0; i < source.images.size(); ++i) {
      out += "alignas(8) const std::uint8_t " + prefix + "Image" +
             decimal(static_cast<long long>(i)) + "[] = {";
      append_bytes(out, source.images[i].bytes.data(), source.images[i].bytes.size());
      out += "};\n";
    }
    out += "const services::EmbeddedImage " + prefix + "Images[] = {\n";
    for (std::size_t i = 0; i < source.images.size(); ++i) {
      out += "    {std::string_view(" + literal(source.images[i].name) + ", " +
             decimal(static_cast<long long>(source.images[i].name.size())) + "), " + prefix +
             "Image" + decimal(static_cast<long long>(i)) + "},\n";
    }
    if (source.images.empty()) out += "    {\"\", {}},\n";  // arrays of size 0 are not C++
    out += "};\n";
    out += "const services::EmbeddedResourceFile " + prefix + "{\n    " +
           literal(base_name(source.path)) +
           ",\n    std::string_view(reinterpret_cast<const char*>(" + prefix + "Text), " +
           decimal(static_cast<long long>(text.size())) + "),\n    std::span(" + prefix +
           "Images, " + decimal(static_cast<long long>(source.images.size())) + ")};\n";
  }
  out += "\n}  // namespace\n\nnamespace resources {\n\nvoid " + function + "() {\n";
  for (std::size_t f = 0; f < sources.size(); ++f) {
    out += "  services::embedded_resources_add(kFile" + decimal(static_cast<long long>(f)) + ");\n";
  }
  out += "}\n\n}  // namespace resources\n";
  return out;
}

// Writes only when the content changed, so that an unchanged result does not rebuild.
bool write_if_changed(const std::string& path, const std::string& content) {
  if (const auto old = read_file(path)) {
    if (old->size() == content.size() &&
        std::memcmp(old->data(), content.data(), content.size()) == 0) {
      return true;
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && ok;
}

std::string depfile_path(const std::string& path) {
  std::string out;
  for (const char c : path) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

// The build learns which images an embedding read from the dependency file, and its readers
// take file names of these characters only ("#", "$", quotes and the like split or cut them).
// An image named with another would leave the embedding out of date or rebuilt every time.
bool trackable(std::string_view name) {
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    b >= 0x80 ||
                    std::string_view("+,/_:.~(){}%=@[]!- ").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

void untrackable_names(const Source& source, int& errors) {
  const auto check = [&](const services::ImageRef& image) {
    if (trackable(services::latin1_to_utf8(image.file))) return;
    const services::ResourceDiagnostic d{
        source.path, image.line, false,
        "image file name \"" + services::latin1_to_utf8(image.file) +
            "\" has a character the build cannot track (use letters, digits, blanks and "
            "+,/_:.~(){}%=@[]!-)"};
    print(stderr, services::diagnostic_text(d) + "\n");
    ++errors;
  };
  for (const auto& t : source.parsed.toolbars) check(t.strip);
  for (const auto& i : source.parsed.icons) {
    for (const auto& image : i.sizes) check(image);
  }
  for (const auto& b : source.parsed.bitmaps) check(b.image);
  for (const auto& c : source.parsed.cursors) check(c.image);
}

// Numbers that two files of one program both define.
void cross_file_duplicates(std::vector<Source>& sources, int& errors) {
  struct First {
    std::string file;
    int line;
  };
  std::map<std::string, First> seen;
  const auto note = [&](const std::string& kind, const std::string& key, const Source& source,
                        int line) {
    const auto [it, inserted] = seen.emplace(kind + " " + key, First{source.path, line});
    if (!inserted && it->second.file != source.path) {
      services::ResourceDiagnostic d{source.path, line, false,
                                     "duplicate " + kind + " " + key + " (also in " +
                                         it->second.file + ":" + decimal(it->second.line) + ")"};
      print(stderr, services::diagnostic_text(d) + "\n");
      ++errors;
    }
  };
  for (const Source& s : sources) {
    for (const auto& d : s.parsed.dialogs) note("dialog", decimal(d.number), s, d.line);
    for (const auto& e : s.parsed.extensions) note("extension", decimal(e.number), s, e.line);
    for (const auto& m : s.parsed.menus) note("menu", decimal(m.number), s, m.line);
    for (const auto& t : s.parsed.toolbars) note("toolbar", decimal(t.number), s, t.line);
    for (const auto& t : s.parsed.strings) note("string id", decimal(t.id), s, t.line);
    for (const auto& i : s.parsed.icons) note("icon", i.name, s, i.line);
    for (const auto& b : s.parsed.bitmaps) note("bitmap", decimal(b.number), s, b.line);
    for (const auto& c : s.parsed.cursors) note("cursor", decimal(c.number), s, c.line);
  }
}

// [Grids] lines read as the grid reads them: counts, the row-label lines and, when the
// column-definition dialog is among the files, that it has a control for every column.
void grid_lines_checked(const std::vector<Source>& sources, int& errors) {
  std::map<int, const services::DialogTemplate*> dialogs;
  for (const Source& s : sources)
    for (const auto& d : s.parsed.dialogs) dialogs.emplace(d.number, &d);
  const auto dialog = [&](int n) -> const services::DialogTemplate* {
    const auto it = dialogs.find(n);
    return it == dialogs.end() ? nullptr : it->second;
  };
  for (const Source& source : sources) {
    for (const auto& block : source.parsed.extensions) {
      const services::DialogTemplate* owner = dialog(block.number);
      const std::string_view text(block.text);
      const auto consumer = [&](int field, std::string_view rest) -> std::size_t {
        const auto offset = static_cast<std::size_t>(rest.data() - text.data());
        int line = block.line + 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i)
          if (text[i] == '\n') ++line;
        std::uint32_t style = 0;
        if (owner != nullptr) {
          const services::DialogControl* c = owner->find_control(field);
          if (c != nullptr && c->control_class == services::ControlClass::Grid) style = c->style;
        }
        const dialogs::GridLine grid = dialogs::grid_line_read(rest, style);
        std::vector<std::string> faults = grid.faults;
        if (faults.empty()) {
          if (const services::DialogTemplate* columns = dialog(grid.dialogId);
              columns != nullptr && static_cast<int>(columns->controls.size()) < grid.columns) {
            faults.push_back("column-definition dialog " + decimal(grid.dialogId) + " has " +
                             decimal(static_cast<long long>(columns->controls.size())) + " controls for " +
                             decimal(grid.columns) + " columns");
          }
        }
        for (const std::string& fault : faults) {
          const services::ResourceDiagnostic d{source.path, line, false,
                                               "[Grids] line of grid " + decimal(field) + ": " + fault};
          print(stderr, services::diagnostic_text(d) + "\n");
          ++errors;
        }
        return grid.consumed;
      };
      (void)dialogs::extension_parse(block.text, consumer);
    }
  }
}

int usage() {
  print(stderr,
        "usage: fundara_rescomp [--output FILE.cpp --function NAME [--depfile FILE.d] "
        "[--names FOLDER]] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::string function;
  std::string depfile;
  std::string names;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--output" || arg == "--function" || arg == "--depfile" || arg == "--names") &&
        i + 1 < argc) {
      (arg == "--output" ? output : arg == "--function" ? function : arg == "--depfile" ? depfile : names) =
          argv[++i];
    } else if (arg.starts_with("--")) {
      return usage();
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty() || output.empty() != function.empty() || (!names.empty() && output.empty())) {
    return usage();
  }
  for (const char c : function) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
      print(stderr, "fundara_rescomp: the function name must be a C++ identifier\n");
      return 2;
    }
  }

  int errors = 0;
  std::vector<Source> sources;
  std::vector<std::string> dependencies;
  for (const std::string& path : files) {
    Source source;
    source.path = path;
    const auto bytes = read_file(path);
    if (!bytes) {
      print(stderr, path + ": error: cannot read the file (" + std::strerror(errno) + ")\n");
      ++errors;
      continue;
    }
    dependencies.push_back(path);
    source.text.assign(bytes->begin(), bytes->end());
    const std::string folder = folder_of(path);
    std::map<std::string, std::size_t> known;
    const services::ImageResolver resolver =
        [&](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
      const std::string key(name);
      auto it = known.find(key);
      if (it == known.end()) {
        Image image;
        image.name = key;
        const std::string name = services::latin1_to_utf8(key);
        image.path = !name.empty() && name[0] == '/' ? name : folder + name;
        auto data = read_file(image.path);
        if (!data) return std::nullopt;
        dependencies.push_back(image.path);
        image.bytes = std::move(*data);
        source.images.push_back(std::move(image));
        it = known.emplace(key, source.images.size() - 1).first;
      }
      return std::span<const std::uint8_t>(source.images[it->second].bytes);
    };
    source.parsed = services::parse_resources(source.text, path, resolver);
    for (const auto& d : source.parsed.diagnostics) {
      print(stderr, services::diagnostic_text(d) + "\n");
      if (!d.warning) ++errors;
    }
    untrackable_names(source, errors);
    sources.push_back(std::move(source));
  }
  cross_file_duplicates(sources, errors);
  grid_lines_checked(sources, errors);
  if (!names.empty()) namespaces_checked(sources, errors);

  if (errors > 0) {
    if (!output.empty()) std::remove(output.c_str());
    print(stderr, "fundara_rescomp: " + decimal(errors) + (errors == 1 ? " error" : " errors") +
                      "; nothing embedded\n");
    return 1;
  }
  if (output.empty()) return 0;
  if (!write_if_changed(output, generate(sources, function))) {
    print(stderr, output + ": error: cannot write the file\n");
    return 1;
  }
  for (const Source& source : sources) {
    if (names.empty()) break;
    const std::string header = names + "/" + stem(source.path) + ".h";
    if (!write_if_changed(header, names_header(source))) {
      print(stderr, header + ": error: cannot write the file\n");
      return 1;
    }
  }
  if (!depfile.empty()) {
    std::string text = depfile_path(output) + ":";
    for (const auto& d : dependencies) text += " " + depfile_path(d);
    text += "\n";
    if (!write_if_changed(depfile, text)) {
      print(stderr, depfile + ": error: cannot write the file\n");
      return 1;
    }
  }
  return 0;
}

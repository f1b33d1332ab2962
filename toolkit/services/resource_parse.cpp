// Resource files: parser, PNG header reading and the run-time registry of dialog templates.

#include "services/resource_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace services {
namespace {

constexpr std::array<std::string_view, kControlClassCount> kClassNames = {
    "STATIC",        "EDIT",           "BUTTON",          "COMBOBOX",          "LISTBOX",
    "INTEGEREDIT",   "INTEGERSPIN",    "REALEDIT",        "REALSPIN",          "DOUBLEEDIT",
    "DOUBLESPIN",    "SysTabControl32", "msctls_progress32", "msctls_trackbar32",
    "SysTreeView32", "KVQGRID",        "SCROLLBAR"};

bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

struct Registry {
  std::vector<const EmbeddedResourceFile*> files;
  std::map<int, DialogTemplate> dialogs;
  std::map<int, ExtensionBlock> extensions;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::string_view control_class_name(ControlClass control_class) {
  return kClassNames[static_cast<std::size_t>(control_class)];
}

std::optional<ControlClass> control_class_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kClassNames.size(); ++i) {
    if (equal_no_case(kClassNames[i], name)) return static_cast<ControlClass>(i);
  }
  return std::nullopt;
}

const DialogControl* DialogTemplate::find_control(int id) const {
  for (const auto& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

bool ParsedResources::has_errors() const {
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const ResourceDiagnostic& d) { return !d.warning; });
}

ParsedResources parse_resources(std::string_view text, std::string_view file,
                                const ImageResolver& images) {
  (void)text;
  (void)file;
  (void)images;
  return {};
}

std::optional<PngSize> png_size(std::span<const std::uint8_t> bytes) {
  (void)bytes;
  return std::nullopt;
}

std::string diagnostic_text(const ResourceDiagnostic& diagnostic) {
  std::array<char, 16> number{};
  const auto end = std::to_chars(number.data(), number.data() + number.size(), diagnostic.line).ptr;
  std::string text = diagnostic.file;
  text += ':';
  text.append(number.data(), end);
  text += diagnostic.warning ? ": warning: " : ": error: ";
  text += diagnostic.message;
  return text;
}

void embedded_resources_add(const EmbeddedResourceFile& file) {
  auto& files = registry().files;
  for (const auto* known : files) {
    if (known->text.data() == file.text.data()) return;
  }
  files.push_back(&file);
}

std::span<const EmbeddedResourceFile* const> embedded_resources() { return registry().files; }

void dialog_template_register(DialogTemplate dialog) {
  const int number = dialog.number & 0xFFFF;
  registry().dialogs.insert_or_assign(number, std::move(dialog));
}

void extension_block_register(ExtensionBlock block) {
  const int number = block.number & 0xFFFF;
  registry().extensions.insert_or_assign(number, std::move(block));
}

void dialog_resources_clear() {
  registry().dialogs.clear();
  registry().extensions.clear();
}

const DialogTemplate* find_dialog_template(int n) {
  const auto& dialogs = registry().dialogs;
  const auto it = dialogs.find(n & 0xFFFF);
  return it != dialogs.end() ? &it->second : nullptr;
}

const ExtensionBlock* find_extension_block(int n) {
  const auto& extensions = registry().extensions;
  const auto it = extensions.find(n & 0xFFFF);
  return it != extensions.end() ? &it->second : nullptr;
}

}  // namespace services

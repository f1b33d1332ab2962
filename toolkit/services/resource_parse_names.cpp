// Resource files: the names lines give to their dialogs, controls, commands, menus and toolbars.
// The build writes them as C++ constants, so a name is a C++ name of a fixed, plain shape.

#include <algorithm>
#include <utility>

#include "resource_parser.h"

namespace services {
namespace resource_parser {
namespace {

// The words C++ keeps for itself (those of lower-case letters, digits and "_").
constexpr std::string_view kCppKeywords[] = {
    "alignas",      "alignof",     "and",         "and_eq",    "asm",          "auto",
    "bitand",       "bitor",       "bool",        "break",     "case",         "catch",
    "char",         "char8_t",     "char16_t",    "char32_t",  "class",        "compl",
    "concept",      "const",       "consteval",   "constexpr", "constinit",    "const_cast",
    "continue",     "co_await",    "co_return",   "co_yield",  "decltype",     "default",
    "delete",       "do",          "double",      "dynamic_cast", "else",      "enum",
    "explicit",     "export",      "extern",      "false",     "final",        "float",
    "for",          "friend",      "goto",        "if",        "import",       "inline",
    "int",          "long",        "module",      "mutable",   "namespace",    "new",
    "noexcept",     "not",         "not_eq",      "nullptr",   "operator",     "or",
    "or_eq",        "override",    "private",     "protected", "public",       "register",
    "reinterpret_cast", "requires", "return",     "short",     "signed",       "sizeof",
    "static",       "static_assert", "static_cast", "struct",  "switch",       "template",
    "this",         "thread_local", "throw",      "true",      "try",          "typedef",
    "typeid",       "typename",    "union",       "unsigned",  "using",        "virtual",
    "void",         "volatile",    "wchar_t",     "while",     "xor",          "xor_eq",
};

// Lower-case letters and digits in words joined by single "_", starting with a letter: a C++
// name that no reserved form ("__", a trailing "_") can take.
bool well_formed(std::string_view name) {
  if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '_') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    (c == '_' && name[i - 1] != '_');
    if (!ok) return false;
  }
  return true;
}

// One letter added, dropped, changed, or two neighbours swapped.
bool one_slip_apart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && lower(a[i]) == lower(b[i])) ++i;
  if (i == a.size()) return true;  // equal, or b one longer at its end
  const auto same = [](std::string_view x, std::string_view y) { return equal_no_case(x, y); };
  if (a.size() < b.size()) return same(a.substr(i), b.substr(i + 1));
  if (same(a.substr(i + 1), b.substr(i + 1))) return true;
  return i + 1 < a.size() && lower(a[i]) == lower(b[i + 1]) && lower(a[i + 1]) == lower(b[i]) &&
         same(a.substr(i + 2), b.substr(i + 2));
}

// The flag, style or option word a misspelt one could have meant: a name stands where those
// do, so "popop" must not quietly become a name.
std::string_view meant_keyword(std::string_view name) {
  static constexpr std::string_view kWords[] = {
      "width", "height", "at",     "beside", "label", "unit",        "more",  "columns",
      "rows",  "dialog", "labels", "hidden", "image", "transparent", "grey",  "gray",
      "checked", "unitwidth"};
  for (const std::string_view w : kWords) {
    if (one_slip_apart(name, w)) return w;
  }
  for (const auto table : {kDialogStyles, kCommonStyles}) {
    for (const StyleName& s : table) {
      if (one_slip_apart(name, s.name)) return s.name;
    }
  }
  for (int c = 0; c < kControlClassCount; ++c) {
    for (const StyleName& s : class_styles(static_cast<ControlClass>(c))) {
      if (one_slip_apart(name, s.name)) return s.name;
    }
  }
  return {};
}

}  // namespace

bool Parser::name_word(const Token& token) {
  long long number = 0;
  return !token.quoted && !token.text.empty() && !integer(token, number);
}

bool Parser::take_name(const Token& token, ResourceName::Kind kind, int number, int dialog) {
  const std::string& name = token.text;
  if (!well_formed(name)) {
    // (Built up in steps: GCC 12 warns falsely on "..." + std::string here.)
    std::string message = "\"";
    message += latin1_to_utf8(name);
    message += "\" is no name (a name, right after its number, is lower-case letters and digits "
               "in words joined by single _, starting with a letter)";
    error(std::move(message));
    return false;
  }
  if (std::find(std::begin(kCppKeywords), std::end(kCppKeywords), name) !=
      std::end(kCppKeywords)) {
    error("the name \"" + name + "\" is a C++ keyword");
    return false;
  }
  if (const std::string_view meant = meant_keyword(name); !meant.empty()) {
    error(equal_no_case(meant, name)
              ? "\"" + name + "\" is a flag, style or option word elsewhere and cannot be a name"
              : "\"" + name + "\" stands where a name may, but reads as a misspelt \"" +
                    std::string(meant) + "\"");
    return false;
  }
  if (kind == ResourceName::Kind::Control && number == -1) {
    error("the name \"" + name + "\" names no control: its id is -1");
    return false;
  }
  const auto [it, inserted] = names_.emplace(name, line_number_);
  if (!inserted) {
    error("the name \"" + name + "\" is used again (first on line " + decimal(it->second) + ")");
    return false;
  }
  out_.names.push_back(ResourceName{name, kind, number, dialog, line_number_, token.offset});
  return true;
}

}  // namespace resource_parser

std::string text_without_names(std::string_view text, std::span<const ResourceName> names) {
  std::vector<std::size_t> starts;
  starts.reserve(names.size());
  for (const ResourceName& n : names) starts.push_back(n.offset);
  std::sort(starts.begin(), starts.end());
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (const std::size_t start : starts) {
    if (start < from || start >= text.size()) continue;
    std::size_t cut = start;
    while (cut > from && resource_parser::is_blank(text[cut - 1])) --cut;
    std::size_t end = start;
    while (end < text.size() && !resource_parser::is_blank(text[end]) && text[end] != '\n' &&
           text[end] != '"' && text[end] != '#') {
      ++end;
    }
    out.append(text.substr(from, cut - from));
    from = end;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace services

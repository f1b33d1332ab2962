#!/usr/bin/env bash
# The house rules' script run on a small copy of the tree with faults planted, each in a row or a
# file of its own: the script must refuse every one with the file, the line and the rule. The
# copy as it is must pass the same rules, so each refusal comes from its planted fault. Only the
# files these rules read are copied; the other rules' complaints about the missing rest are not
# looked at.
set -u
root=$(cd "${1:?usage: house_rules_fixtures.sh SOURCE_ROOT}" && pwd) || exit 2
check=$root/tests/layering/check_includes.sh
scratch=$(mktemp -d) || exit 2
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
status=0
rules='rule [1-9] \('
# The lines of the rules above, but for the entries of lists that name files the copy leaves out.
complaints() { grep -E "$rules" | grep -vE '^(tests|bench|fuzz)/'; }

fresh_copy() {
  rm -rf "$tree" && mkdir -p "$tree" || exit 2
  (cd "$root" && find . \( -path ./.git -o -path './build*' -o -path ./tests -o -path ./bench -o -path ./fuzz \) -prune \
       -o \( -name CMakeLists.txt -o -path ./README.md -o -path ./model/material_models.cpp \
             -o -path ./toolkit/services/include/services/statuses.h -o -path ./input/soil_layer_dialog.cpp \
             -o -path ./input/button_rows.cpp -o \( \( -path './toolkit/*' -o -path './platform/*' -o -path './dispatch/*' \) -name '*.h' \) \
             -o \( -path './resources/*' -name '*.fres' \) -o -path './toolkit/services/resource_parse*.cpp' \) -print |
       xargs cp --parents -t "$tree") || exit 2
}

row_line() { grep -nE "^\| \`$1\` [|(]" "$tree/README.md" | cut -d: -f1; }

# NAME, the message expected (an extended regex), then the command that plants the fault in $tree.
names=() expected=()
plant() {
  (cd "$tree" && eval "$3") || { echo "$1: the fault could not be planted"; status=1; }
  names+=("$1") expected+=("$2")
}

fresh_copy
if bash "$check" "$tree" | complaints; then echo "the unplanted copy breaks the rules above"; status=1; fi

plant "a link left out of a README row" \
  "^README\.md:$(row_line input): rule 7 \(README links\): row \`input\` lacks settlement_lateral, " \
  "sed -i '/^| \`input\` |/s/settlement_lateral, //' README.md"
plant "a link added in CMake only" \
  "^README\.md:$(row_line tools): rule 7 \(README links\): row \`tools\` lacks reports, " \
  "echo 'target_link_libraries(tools PUBLIC reports)' >> tools/CMakeLists.txt"
plant "a link a README row has and CMake not" \
  "^README\.md:$(row_line cpt/plot): rule 7 \(README links\): row \`cpt/plot\` lists tools_calc, " \
  "sed -i '/^| \`cpt\/plot\` /s/| capacity, /| capacity, tools_calc, /' README.md"
plant "a library without a row" \
  "^extra/CMakeLists\.txt:2: rule 7 \(README links\): \`extra\` has no row" \
  "mkdir extra && printf '# planted\nfundara_library(extra extra DEPS services)\n' > extra/CMakeLists.txt"
# No library links it either, so the program's "all" no longer holds.
plant "all that misses a library" \
  "^README\.md:$(grep -n '^| .app. | the program ' "$tree/README.md" | cut -d: -f1): rule 7 \(README links\): row \`app\` says all, but its links do not reach extra$" \
  true
plant "a model number compared under a neutral name" \
  "^app/planted\.cpp:2: rule 4 \(material model numbers\): code against 244, a number of the material table" \
  "mkdir -p app && printf 'bool f(int code) {\n  return code == 244;\n}\n' > app/planted.cpp"
plant "a model number as a case label of a switch on a neutral name" \
  "^app/switch\.cpp:3: rule 4 \(material model numbers\): case 221, a number of the material table, of a switch on kind" \
  "printf 'int f(int kind) {\n  switch (kind) {\n    case 221: return 1;\n  }\n  return 0;\n}\n' > app/switch.cpp"
# A file's other numbering is its listed names only.
plant "a model number under an unlisted name in a file with another numbering" \
  "^input/soil_layer_dialog\.cpp:[0-9]+: rule 4 \(material model numbers\): kind against 244, a number of the material table" \
  "echo 'bool planted(int kind) { return kind == 244; }' >> input/soil_layer_dialog.cpp"

# A routine that only calls what it is given at once takes a parameter, no slot; a setter's and
# an accessor's reason may stand above the alias of the slot's type.
plant "nothing: a slot with its why and declarations that are no slots" "." \
  "mkdir -p toolkit/planted && printf '#include <functional>\nstruct Fine {\n  // Why: the window layer calls the dialogs up.\n  void (*up)() = nullptr;\n};\nvoid call_up(void (*up)(int window));\nvoid call_both(int window,\n               void (*up)(int window));\nstd::function<void()> made_up();\nint each(const std::function<int(int)>& f);\n// Why: the layer above takes the messages.\nusing FineSink = void (*)(int message);\nvoid set_fine_sink(FineSink sink);\nFineSink& fine_sink();\n' > toolkit/planted/fine.h"
plant "a slot without its why" \
  "^toolkit/planted/hooks\.h:3: rule 8 \(slots\): a slot without" \
  "mkdir -p toolkit/planted && printf 'struct Hooks {\n  // Called when a window goes.\n  void (*gone)(int window) = nullptr;\n};\n' > toolkit/planted/hooks.h"
plant "a slot typed by a function-pointer name, without its why" \
  "^platform/planted\.h:2: rule 8 \(slots\): a slot without" \
  "printf 'struct Calls {\n  GridSaveQuestion ask = nullptr;\n};\n' > platform/planted.h"
plant "a slot typed by a std::function alias, without its why" \
  "^toolkit/planted/observer\.h:4: rule 8 \(slots\): a slot without .* \(member\)" \
  "printf '#include <functional>\nusing PlantedObserver = std::function<void(int)>;\nstruct Observed {\n  PlantedObserver observer;\n};\n' > toolkit/planted/observer.h"
plant "a std::function member over two lines, without its why" \
  "^toolkit/planted/two_lines\.h:3: rule 8 \(slots\): a slot without .* \(member\)" \
  "printf '#include <functional>\nstruct Asked {\n  std::function<bool(int window,\n                     int command)> ask;\n};\n' > toolkit/planted/two_lines.h"
plant "a slot behind a setter, without its why" \
  "^platform/planted_setter\.h:3: rule 8 \(slots\): a slot without .* \(setter\)" \
  "printf '// The one receiver of the messages.\nusing PlantedSink = void (*)(int message);\nvoid set_planted_sink(PlantedSink sink);\n' > platform/planted_setter.h"
plant "a slot behind a reference accessor, without its why" \
  "^toolkit/planted/accessor\.h:3: rule 8 \(slots\): a slot without .* \(accessor\)" \
  "printf '// The grid layer answers it.\nusing PlantedQuestion = int (*)(int window);\nPlantedQuestion& planted_question();\n' > toolkit/planted/accessor.h"
plant "a bare command id given to WMenuSetState" \
  "^app/planted_ids\.cpp:3: rule 9 \(resource ids\): WMenuSetState given a bare number" \
  "printf 'void f(int unit) {\n  (void)windows::WMenuSetState(unit == 1 ? names::si_units : names::english_units, 2, 1);\n  (void)windows::WMenuSetState(40040, 1, 1);\n}\n' > app/planted_ids.cpp"
plant "a bare id among a row's named ones, on a line of its own" \
  "^input/planted_rows\.cpp:3: rule 9 \(resource ids\): on\(\{\.\.\.\}\) given a bare number" \
  "mkdir -p input && printf 'void g() {\n  on({names::analysis_option,\n     40113}, [] {});\n  show_dialog(names::pile_summary_dialog);\n}\n' > input/planted_rows.cpp"
plant "a bare dialog, field and lock-table id" \
  "^results/planted_fields\.cpp:2: rule 9 \(resource ids\): WDialogLoad given a bare number" \
  "mkdir -p results && printf '// WDialogLoad(163) in a comment is let be\nvoid h() { dialogs::WDialogLoad(163); }\nvoid k() { dialogs::WDialogFieldState(\n    1281, 3); }\nconstexpr Row kRows[] = {{1362, Where::input_panel}};\nvoid m() { dialogs::WDialogFieldState(kSlots[2].field, 1); show_dialog(\"190\"); }\n' > results/planted_fields.cpp"
plant "a bare field id given to WDialogPutDouble, and a bare grid id" \
  "^reports/planted_puts\.cpp:2: rule 9 \(resource ids\): WDialogPutDouble given a bare number" \
  "mkdir -p reports && printf 'void p(double x, int b) {\n  dialogs::WDialogPutDouble(1048, x);\n  grid::WGridPutCellString(0, 1, 1, \"Pile Type\");\n  grid::WGridColourCell(b == 1 ? names::pile_grid_1 : 1376, 1, 1);\n}\n' > reports/planted_puts.cpp"
plant "a bare command id given to WMenuSetString" \
  "^app/planted_menus\.cpp:2: rule 9 \(resource ids\): WMenuSetString given a bare number" \
  "printf 'void q() {\n  (void)windows::WMenuSetString(40040, \"&Recent\");\n  (void)windows::WMenuToolbar(30101, 2);\n  dispatch::steps::show(186);\n  dialogs::WDialogTitle(std::nullopt, 2044);\n}\n' > app/planted_menus.cpp"
# The table: the short-pile row's 0 (no button) and the bare count column are no ids.
plant "a bare id in a table row where the other rows name it" \
  "^results/planted_table\.cpp:5: rule 9 \(resource ids\): a table row given a bare number" \
  "printf 'constexpr Table kTables[] = {\n    {res::design_tables::design_table_dialog, res::design_tables::design_table_grid, 3, \"Design\"},\n    {res::cpt_manager::cpt_data_dialog, 0, 5, \"CPT\"},\n    {res::input_summaries::soil_summary_dialog,\n     1038, 2, \"Soil\"},\n};\n' > results/planted_table.cpp"
# A switch whose labels are all bare (input steps) is no switch on ids.
plant "a bare case label in a switch on named ids" \
  "^input/planted_cases\.cpp:4: rule 9 \(resource ids\): a case label given a bare number" \
  "printf 'void r(int id, int step) {\n  switch (id) {\n    case res::input_layers::water_table_depth: break;\n    case 1433: break;\n  }\n  switch (step) {\n    case 47: break;\n    case 57: break;\n  }\n}\n' > input/planted_cases.cpp"
# The id-taking routines are learned from their declarations: a helper of the file, and one a
# header declares for every file.
plant "a bare id given to a helper whose parameter names a dialog" \
  "^results/planted_helpers\.cpp:3: rule 9 \(resource ids\): loaded given a bare number" \
  "printf 'bool loaded(int dialog) { return dialogs::dialog_window_by_id(dialog) != platform::Handle::none; }\nvoid s(int n) {\n  if (loaded(186)) return;\n  if (loaded(n == 2 ? names::soil_layers_dialog : names::downdrag_dialog)) return;\n}\n' > results/planted_helpers.cpp"
plant "a bare id given to a helper a header declares" \
  "^input/planted_use\.cpp:2: rule 9 \(resource ids\): show_loaded given a bare number" \
  "printf '// Shows a dialog its routine loaded.\nvoid show_loaded(int dialog);\nint selection(int field);\n' > input/planted_show.h && printf '#include \"input/planted_show.h\"\nvoid u() { show_loaded(186); }\nint v() { return selection(names::pile_type_menu); }\n' > input/planted_use.cpp"
# A constant repeating a number a resource names refuses where an id is taken; the same number
# as a colour, a constant of a number no resource names, and one that says why pass.
plant "a constant that repeats an id the resources name" \
  "^reports/planted_constants\.cpp:6: rule 9 \(resource ids\): WGridRows given the constant kGrid, 1038, which res::\w+::\w+ names" \
  "printf 'constexpr int kGrid = 1038;\nconstexpr int kShade = 1038, kOldDialog = 148;\n// The older dialog: no resource file holds it.\nconstexpr int kOldGrid = 1038;\nvoid w() {\n  grid::WGridRows(kGrid, 3);\n  grid::WGridColourLines(names::soil_summary_grid, kShade);\n  dialogs::WDialogSelect(kOldDialog);\n  grid::WGridRows(kOldGrid, 3);\n}\n' > reports/planted_constants.cpp"
# Writes a planted file of the copy from standard input.
put() { mkdir -p "$(dirname "$tree/$1")" && cat > "$tree/$1"; }

# Rules 1 to 3 read dispatch/ as every other library, and every C++ file: .h, .hpp, .cpp and .inc.
put dispatch/planted_outside.cpp <<'EOF'
#include <QString>
#include <canberra.h>
double d(const char* text) { return strtod(text, nullptr); }
void e() { services::ErrorReport(1015, "image"); }
EOF
put toolkit/planted/old_qt.inc <<'EOF'
// Qt's lower-case header names are Qt too.
#include <qstring.h>
#include "qwidget.h"
EOF
# Every way a number turns into text or back through the locale, one a line.
put model/planted_locale.cpp <<'EOF'
#include <ostream>
long double a(const std::string& t) { return std::stold(t); }
long long b(const char* t) { return atoll(t); }
std::wstring c(int n) { return std::to_wstring(n); }
double d(const wchar_t* t) { return wcstod(t, nullptr); }
std::string e(double x) { return std::format("{:L}", x); }
std::string f(double x) { return std::format(
    "{0:>10.2Lf}", x); }
void g(std::ostream& out, double x) { out << x; }
std::string h(double x) { return std::format("{:.3f} {}", x, "L"); }
// strtod(text) in a comment, and std::from_chars, are let be.
int i(std::string_view t) { int n = 0; std::from_chars(t.data(), t.data() + t.size(), n); return n; }
const char* j() { return "printf(\"%d\")"; }
EOF
put toolkit/planted/numbers.hpp <<'EOF'
#include <string>
inline std::string planted_text(int n) { return std::to_string(n); }
EOF
put reports/planted_statuses.cpp <<'EOF'
void s() {
  services::ErrorReport(
      1015, "image");
  services::ErrorReport(services::status::kInvalidResourceImage.number, "image");
  services::ErrorReport(7777, "no name");
  // ErrorReport(1015, ...) in a comment is let be.
}
EOF
# Rule 4: <= and >= (either side) and a nested index; toolkit/'s own colour models are no
# material models, and a template's argument list is no comparison.
put app/planted_bounds.cpp <<'EOF'
bool a(int model) { return model >= 103; }
bool b(int model) { return 106 <= model; }
bool c(const int* models, const int* at, int i) { return models[at[i]] == 103; }
std::array<int, 3> model_slots{};
EOF
put toolkit/planted/colours.cpp <<'EOF'
bool mono(int colourModel) { return colourModel == 2; }
EOF
# Rule 6: an app/ header by a path in angle brackets or from the file's own folder.
put input/planted_app_angle.cpp <<'EOF'
#include <app/main_window.h>
EOF
put results/planted_app_up.cpp <<'EOF'
#include "../model/include/model/records_project.h"
#include "../app/main_window.h"
EOF
# Rule 8: a pointer to a function type named by an alias.
put toolkit/planted/function_types.h <<'EOF'
using PlantedCall = void(int window);
typedef int PlantedOldCall(int window);
struct FunctionTypes {
  PlantedCall* call = nullptr;
  // Why: the grid layer answers it.
  PlantedOldCall *old_call = nullptr;
};
void call_now(PlantedCall* call);
EOF
# Rule 9: a constant in braces, with auto, an enumerator and a #define repeating an id; an
# id-taking member routine called through . and ->.
put reports/planted_forms.cpp <<'EOF'
constexpr int kBraced{1038};
constexpr auto kAuto = 1038;
enum PlantedIds { kEnumGrid = 1038, kEnumCount = 3 };
#define PLANTED_GRID 1038
struct Shown { void show_in(int dialog); };
void x(Shown& view, Shown* other) {
  grid::WGridRows(kBraced, 3);
  grid::WGridRows(kAuto, 3);
  grid::WGridRows(kEnumGrid, kEnumCount);
  grid::WGridRows(PLANTED_GRID, 3);
  view.show_in(186);
  other->show_in(186);
  view.show_in(res::input_layers::soil_layers_dialog);
}
EOF
# Rule 2: a conversion a using-declaration brought in, called without its std::.
put model/planted_using.cpp <<'EOF'
#include <string>
using std::stof;
float f(const std::string& s) { return stof(s); }
EOF
# Rule 9: a scoped enumerator repeating an id, given through a cast.
put reports/planted_scoped.cpp <<'EOF'
enum class PlantedIds : int { grid = 1038 };
void y() {
  grid::WGridRows(static_cast<int>(PlantedIds::grid), 3);
}
EOF
found=$(bash "$check" "$tree")
for i in "${!names[@]}"; do
  if ! grep -qE "${expected[$i]}" <<< "$found"; then
    echo "${names[$i]}: expected a line matching: ${expected[$i]}"; status=1
  fi
done
for expected in "^results/planted_fields\.cpp:3: rule 9 \(resource ids\): WDialogFieldState given a bare number" \
                "^results/planted_fields\.cpp:5: rule 9 \(resource ids\): a lock-table row given a bare number" \
                "^reports/planted_puts\.cpp:4: rule 9 \(resource ids\): WGridColourCell given a bare number" \
                "^app/planted_menus\.cpp:3: rule 9 \(resource ids\): WMenuToolbar given a bare number" \
                "^app/planted_menus\.cpp:4: rule 9 \(resource ids\): show given a bare number" \
                "^dispatch/planted_outside\.cpp:1: rule 1 \(.*#include <QString>" \
                "^dispatch/planted_outside\.cpp:2: rule 1 \(.*#include <canberra\.h>" \
                "^dispatch/planted_outside\.cpp:3: rule 2 \(locale-free numbers\): .*strtod" \
                "^dispatch/planted_outside\.cpp:4: rule 3 \(statuses by name\): .*write services::status::kInvalidResourceImage for 1015" \
                "^toolkit/planted/old_qt\.inc:2: rule 1 \(" "^toolkit/planted/old_qt\.inc:3: rule 1 \(" \
                "^model/planted_locale\.cpp:1: rule 2 \(" "^model/planted_locale\.cpp:2: rule 2 \(" \
                "^model/planted_locale\.cpp:3: rule 2 \(" "^model/planted_locale\.cpp:4: rule 2 \(" \
                "^model/planted_locale\.cpp:5: rule 2 \(" "^model/planted_locale\.cpp:6: rule 2 \(" \
                "^model/planted_locale\.cpp:7: rule 2 \(" "^model/planted_locale\.cpp:9: rule 2 \(" \
                "^toolkit/planted/numbers\.hpp:2: rule 2 \(" \
                "^reports/planted_statuses\.cpp:2: rule 3 \(statuses by name\): " \
                "^app/planted_bounds\.cpp:1: rule 4 \(material model numbers\): model against 103; " \
                "^app/planted_bounds\.cpp:2: rule 4 \(material model numbers\): model against 106; " \
                "^app/planted_bounds\.cpp:3: rule 4 \(material model numbers\): models against 103; " \
                "^input/planted_app_angle\.cpp: rule 6 \(app/ headers\)" \
                "^results/planted_app_up\.cpp: rule 6 \(app/ headers\)" \
                "^toolkit/planted/function_types\.h:4: rule 8 \(slots\): a slot without .* \(member\)" \
                "^reports/planted_forms\.cpp:7: rule 9 \(resource ids\): WGridRows given the constant kBraced, 1038" \
                "^reports/planted_forms\.cpp:8: rule 9 \(resource ids\): WGridRows given the constant kAuto, 1038" \
                "^reports/planted_forms\.cpp:9: rule 9 \(resource ids\): WGridRows given the constant kEnumGrid, 1038" \
                "^reports/planted_forms\.cpp:10: rule 9 \(resource ids\): WGridRows given the constant PLANTED_GRID, 1038" \
                "^reports/planted_forms\.cpp:11: rule 9 \(resource ids\): show_in given a bare number" \
                "^reports/planted_forms\.cpp:12: rule 9 \(resource ids\): show_in given a bare number" \
                "^model/planted_using\.cpp:3: rule 2 \(locale-free numbers\): .*stof\(s\)" \
                "^reports/planted_scoped\.cpp:3: rule 9 \(resource ids\): WGridRows given the constant grid, 1038"; do
  grep -qE "$expected" <<< "$found" || { echo "expected a line matching: $expected"; status=1; }
done
# A name, a number compared with, an index, a comment, a text and grid 0 are no bare ids.
# Nor are an icon (the resource files name none), a table's 0 and its column of counts, and the
# labels of a switch on no named id.
if grep -E "planted_ids\.cpp:2:|planted_rows\.cpp:[24]:|planted_fields\.cpp:[16]:|planted_puts\.cpp:3:|planted_menus\.cpp:5:|planted_table\.cpp:[1-46-9]:|planted_cases\.cpp:[1-35-9]:|planted_helpers\.cpp:[124]:|planted_use\.cpp:3:|planted_show\.h:|planted_constants\.cpp:[1-57-9]:" <<< "$found"; then
  echo "a named id, a comparison, an index, a comment, a text, grid 0, an icon, a table's 0 or count, a switch's bare labels, a helper's declaration, a colour or a constant no resource names (or that says why) refused as a bare id"; status=1
fi
# A comment, a text, a locale-free format, std::from_chars, a named status, a status number
# without a name, a template's argument list, toolkit/'s colour models, another folder's header
# by a path from the file's folder, a parameter of a function type and a slot with its why are
# let be.
if grep -E "planted_locale\.cpp:(8|1[0-9]):|planted_statuses\.cpp:[3-9]:|planted_bounds\.cpp:4:|planted/colours\.cpp|planted_app_up\.cpp:1:|function_types\.h:[1-35-9]:|planted_forms\.cpp:([1-6]|1[3-9]):" <<< "$found"; then
  echo "a comment, a text, a locale-free format or conversion, a named or unnamed status, a template's arguments, a colour model, a slot with its why or no slot, or a named id refused"; status=1
fi
# A slot with its why, pointer parameters and a std::function a routine returns are let be.
if grep -q "toolkit/planted/fine\.h" <<< "$found"; then echo "a slot with its why, or no slot, refused"; status=1; fi
[[ $status -ne 0 ]] && complaints <<< "$found"

[[ $status -eq 0 ]] && echo "every planted fault refused"
exit $status

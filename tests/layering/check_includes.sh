#!/usr/bin/env bash
# House rules that a compiler cannot check, run as a test. The rules read C++ files by their
# names: .h, .hpp, .cpp and .inc. Each complaint names the file, the line where it can, the rule
# and what to write instead.
#  1. only platform/ (and its tests) includes Qt headers (<QString>, <QtCore/...>, or the file
#     names <qstring.h>), or the Qt bridge of platform/; only platform/ includes the sound
#     player's (libcanberra). Read are the C++ files of every folder: the libraries, dispatch/,
#     app/, resources/, the tests, the benchmarks and the fuzzers;
#  2. the libraries (toolkit, platform, dispatch and the application's folders) use no
#     locale-dependent number conversion: numbers become text and text becomes numbers only
#     through the conversion routines of toolkit/services (or std::to_chars and std::from_chars).
#     Refused are the C calls (strto*, wcsto*, ato*, the printf and scanf families, their wide
#     forms), std::sto*, std::to_string and std::to_wstring, the streams (their headers, iostream,
#     sstream, fstream, iomanip, ostream, istream, iosfwd, streambuf and locale, and the names
#     std::...stream, std::cout ..., std::locale), and a std::format (format_to, print) whose
#     format string, the first literal of the call, asks for the locale ({:L}); std::sto* and
#     std::to_string are refused bare too where a using-declaration (using std::stof;) or using
#     namespace std brought them in. Comments and literals are left out, and a call may span
#     lines;
#  3. statuses by name: in no C++ file outside tests/ is ErrorReport( given a bare number that
#     has a name in toolkit/services/include/services/statuses.h (a number without a name may
#     stay bare); a call may span lines, comments are left out;
#  4. material model numbers by the table: outside model/material_models.cpp (the table) and
#     capacity/method_cases.cpp (the capacity engine's cases) no code of the application's
#     folders (model, capacity, settlement, profile, input, cpt, results, reports, tools, app)
#     compares a material model number with a bare number. Comments and string literals are left
#     out; a line is refused when it has
#       a. a name containing "model" (any case: model, model_number, MODELNUMBER, tz_model)
#          compared (==, !=, <, <=, >, >=; an index such as NAME[m], nested or several,
#          allowed) with an integer literal above 0, on either side (a literal on the left of a
#          bare < or > with spaces around it, so that std::array<int, 3> models is none);
#       b. a name ending in "number" (number, row->number, MODELNUMBER) compared with a number
#          of the material table;
#       c. one name compared by == or != (or given with two bounds to a range helper such as
#          within(m, 103, 106)) with two or more literals, all of them numbers of the material
#          table, whatever the name (m == 100 || m == 101);
#       d. a case label with a literal inside a switch on such a name (a. or b.);
#       e. any other name compared by == or != with one number of the material table
#          (code == 244), or a case label with such a number in a switch on any name, unless the
#          list of other numberings below gives the file that name: a name there holds numbers
#          of its own (older method codes, input steps) that share some values with the table,
#          which a text scan cannot tell apart. The limit: in a listed file, the listed name
#          compared with a model number passes; < and > against a neutral name pass everywhere
#          (a depth or a count is compared with 100 and 200 as often as a model is).
#     toolkit/ is not read: its colour models and the like are no material models.
#     The numbers of the material table are read from its rows (Row{NNN, ...}), so a new model
#     joins the check. A rule that depends on the number belongs in a column of the table;
#  5. no file outside tests/ of more than 1,500 lines (C++, Python, shell, CMake and resource
#     files) unless the list below gives its reason;
#  6. app/ is the main program: no file outside app/ and tests/app/ includes a header of app/ or
#     of tests/app/ (whose drivers stand for the program), except the files listed below. An
#     include is read in quotes or angle brackets, by its path from the root (app/...,
#     tests/app/...), by a path from the file's folder (../app/...), or by the bare name of a
#     header of app/ or tests/app/ that the file's own folder lacks;
#  7. the README's layout table is the build's: every target a folder's CMakeLists.txt declares
#     (fundara_library, add_library, add_executable; tests/, bench/ and fuzz/ aside) has a row,
#     and each row's links column names exactly what its targets link (the DEPS of
#     fundara_library and every target_link_libraries line), links between the row's own targets
#     left out. A row names its targets in brackets after the folder; a row naming none stands
#     for the folder's targets no other row names. In the column: Qt6::* targets are "Qt 6",
#     the outside libraries are written by the names of the map in the check (zlib, libjpeg,
#     libxcb, libdl; an outside library without a name there fails), a `*_names` library is
#     written as any other (it brings the resource names' headers, no code, but the folder still
#     depends on them), a note in brackets after a name is for the reader; "all" alone means the
#     row's targets, followed through their links, reach every library of the tree but those
#     only a build tool links; "C++ standard library" and "POSIX" mark a row whose targets link
#     nothing, and may stand only there.
#  8. the toolkit's and the platform's slots say why they are slots. A slot is a member or a
#     variable declared in a header (.h, .hpp) of toolkit/ or platform/ whose type is a
#     std::function, a function pointer (R (*name)(...)) or a name that such a header defines as
#     either (using Name = R (*)(...), using Name = std::function<...>), or a pointer to a
#     function type such a header names (using Name = R(...); typedef R Name(...); a Name*),
#     over one line or several; and a slot kept out of sight behind a routine: an accessor returning such a type
#     by reference (Name& name()), or a setter (set_..., respond_to_..., ...Set) taking one. A
#     parameter of any other routine, a routine returning such a value and a type alias are
#     none. Each slot has a comment line starting "// Why:" among the comment lines directly
#     above it (for a setter or accessor declared right below the alias of its type, above that
#     alias): why a lower layer calls up through it, or why tests replace it. The count of slots
#     is printed, so that counts compare.
#  9. resource ids by name: in the application's folders (model, capacity, settlement, profile,
#     input, cpt, results, reports, tools, dispatch, app) no id that has a name is written as a
#     bare number; the name is a res::<file>::<name> of resources/names/ (through a namespace
#     alias of one, or a constant made from one). Read are
#       a. the id arguments of the id-taking routines, learned from their declarations in the
#          toolkit's headers and the application's files: a parameter of type int (or an
#          optional int) named dialog, field, grid, command, button, menu, toolbar, control or
#          picture, alone or ending a snake_case name (define_button, main_command), or dialogId
#          or resourceId (so every WDialog... call that takes a dialog or field, the WGrid... and
#          menu calls, the dispatch's steps and register_... rows, and the application's own
#          helpers such as loaded(dialog) and selection(field), member routines among them,
#          called through . or -> too; WDialogTitle's icon is none, the resource files giving
#          icons no names). A routine a header declares holds for every
#          file, one a source file declares for that file. Grid 0 (the current grid editor
#          window's own grid) is no id; a parameter of a declaration and a lambda are none. Such
#          an argument is refused as a bare number, and as a constant of the file or of the
#          application's headers whose number the resource files name (a name-shaped word right
#          after the number, no word of the format the resource parser knows): constexpr or
#          const, int, a fixed-width int or auto, given by = or in braces (constexpr int
#          kGrid = 1038; kGrid{1038}), an enumerator given its number (enum { kGrid = 1038 }, a
#          scoped one too, passed through a cast: static_cast<int>(Ids::grid), int(Ids::grid),
#          (int)Ids::grid, std::to_underlying(Ids::grid)) or a #define of a bare number; unless the comment lines right above the constant, or
#          above the constants it stands among (or above its enum), give the reason with the
#          words "no resource" (a number that names another dialog's control there, say). An
#          enumerator numbered by its place (no = N) and a constant or #define computed from
#          others are not read: a text scan does not evaluate them. The same constant passed
#          where no id is taken (a colour, a length) passes;
#       b. any id of a row's on({...}) and the first field of a lock-table row ({ID, Where::...});
#       c. a table's rows (lists in braces side by side in a list, of as many cells): a cell
#          whose column holds a named id in another row;
#       d. the case labels of a switch that has a named id among its labels.
#     Comments and string literals are left out, and so are an index in brackets and a number
#     compared with (x == 1 ? ...); a call may span lines. In c. and d. 0 (none) and a negative
#     number are no ids. The files listed below may keep bare numbers there, each for its reason.
# The rules that read the sources (1 to 6, 8 and 9) are one process, source_rules.pl beside this
# script, which reads each file once.
# A list entry that no longer applies (its file within the rule, or gone) fails too, so the lists
# only shrink.
set -u
scratch=$(mktemp -d) || exit 2
trap 'rm -rf "$scratch"' EXIT
root=${1:?usage: check_includes.sh SOURCE_ROOT}
rules_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd) || exit 2
cd "$root" || exit 2
status=0

# ---- the lists of the rules ----
statuses=toolkit/services/include/services/statuses.h
table=model/material_models.cpp
# Names that hold another numbering sharing values with the material table (rule 4e): one line
# each, the file, the names after a colon, and why.
other_numberings=(
  "input/soil_layer_dialog.cpp:code,OLDMETHODCODE|the older Soil Layer dialog's method codes (121, 221, 241, 400 among them)"
  "input/button_rows.cpp:step|the input step codes (121 the Downdrag Option dialog)"
)
# One line each: the file and why it may be longer than 1,500 lines (rule 5).
long_files=(
)
# Files outside app/ and tests/app/ that may include the program's headers, because they run the
# whole program: one line of reason each (rule 6).
app_programs=(
  "bench/bench_main_window.cpp|times the program's own window and dispatch"
  "bench/bench_startup.cpp|times the program's own start-up in a process of its own"
  "bench/bench_program_window.h|the benchmarks' driver of the program's window"
  "bench/bench_print_report.cpp|times Print Report in the program's window"
  "bench/bench_results_window.cpp|times the results window opened in the program's window"
  "bench/bench_input_tree.cpp|times the input tree rebuilt in the program's main window"
  "bench/bench_input_dialog_ends.cpp|times the input dialogs' shows and ends in the program's window"
  "tests/demo/results_views.cpp|shows the results views over the program's window for the smoke test"
)
# Today's tests of the views that include the program's headers or its test drivers: the views
# are to own their rows, so that their tests link no app/ library. Only ever remove entries.
app_violators=(
  # The toolkit's demo starts through the program's start-up.
  tests/demo/toolkit_demo.cpp
)
# Files whose id-taking calls may take a bare number: one line each, the file and why (rule 9).
bare_ids=(
)

# Every file is read once, by one process, for the rules that read the sources (1 to 6, 8, 9);
# each line it prints starts with its rule.
find . \( -path ./.git -o -path './build*' \) -prune -o -type f -print 2>/dev/null | sed 's|^\./||' | sort \
  > "$scratch/files"
perl "$rules_dir/source_rules.pl" "statuses=$statuses" "table=$table" \
       "other_numberings=$(printf '%s\n' "${other_numberings[@]}")" < "$scratch/files" > "$scratch/found" || status=1
found() { sed -n "s/^$1\t//p" "$scratch/found"; }

# Rules 1 to 4 name the file, the line, the rule and what to write instead.
for rule in 1q 1b 1s 2 3 4; do
  lines=$(found $rule)
  if [[ -n $lines ]]; then echo "$lines"; status=1; fi
done

# Files listed in a rule's list must exist and must still need their entry.
check_list() {  # NAME, what to do instead, then "file" entries; reads the files that break the rule from stdin
  local name=$1 instead=$2; shift 2
  local found entry
  found=$(cat)
  local listed=()
  for entry in "$@"; do listed+=("${entry%%|*}"); done
  local f
  while IFS= read -r f; do
    [[ -z $f ]] && continue
    if ! printf '%s\n' "${listed[@]}" | grep -qxF -- "$f"; then
      echo "$f: $name: $instead"; status=1
    fi
  done <<< "$found"
  for f in "${listed[@]}"; do
    if ! grep -qxF -- "$f" <<< "$found"; then
      echo "$f: $name: listed but no longer breaks the rule (or is gone): remove its entry"; status=1
    fi
  done
}

# ---- 5. long files ----
found 5 > "$scratch/long_files"
check_list "rule 5 (long files): over 1,500 lines" "split it by what its parts do, or give its reason in long_files" "${long_files[@]}" \
  < "$scratch/long_files"

# ---- 6. app/ headers stay in the main program ----
found 6 > "$scratch/app_includes"
check_list "rule 6 (app/ headers): includes a header of app/ or tests/app/" \
  "move what it needs into a folder below app/ and include it from there (a file that runs the whole program: app_programs, with why)" \
  "${app_programs[@]}" "${app_violators[@]}" \
  < "$scratch/app_includes"

# ---- 7. the README's links column is the build's ----
# shellcheck disable=SC2016
links_check='
use strict; use warnings;
my ($readme, @lists) = @ARGV;
my (%folder_of, %line_of, %links, %exe, @order);
my %outside = ("ZLIB::ZLIB" => "zlib", "JPEG::JPEG" => "libjpeg",
               "\${FUNDARA_XCB_LIBRARY}" => "libxcb", "\${CMAKE_DL_LIBS}" => "libdl");
my %bare = ("C++ standard library" => 1, "POSIX" => 1);
my $bad = 0;
sub fail { print "$_[0]: rule 7 (README links): $_[1]\n"; $bad = 1 }
for my $list (@lists) {
  open(my $in, "<", $list) or next;
  my $text = "";
  while (my $l = <$in>) { $l =~ s/#.*//; $text .= $l }
  close $in;
  (my $folder = $list) =~ s{/?CMakeLists\.txt$}{};
  while ($text =~ /\b(fundara_library|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\)/g) {
    my ($command, @words) = ($1, split(" ", $2));
    my $target = shift @words;
    my $line = 1 + (() = substr($text, 0, $-[0]) =~ /\n/g);
    if ($command eq "target_link_libraries") {
      push @{$links{$target}}, grep { !/^(PUBLIC|PRIVATE|INTERFACE)$/ } @words;
      next;
    }
    next if $command eq "add_library" && grep { $_ eq "ALIAS" } @words;
    $folder_of{$target} = $folder;
    $line_of{$target} = "$list:$line";
    $exe{$target} = 1 if $command eq "add_executable";
    push @order, $target;
    if ($command eq "fundara_library") {
      my $deps = 0;
      for (@words) { if ($_ eq "DEPS") { $deps = 1 } elsif ($deps) { push @{$links{$target}}, $_ } }
    }
  }
}
# The rows: a folder, its targets in brackets when the folder holds several, and the links.
my (@rows, %named);
open(my $md, "<", $readme) or die "cannot read $readme\n";
my $in_layout = 0;
while (my $l = <$md>) {
  $in_layout = 1 if $l =~ /^## Layout/;
  $in_layout = 0 if $in_layout && $l =~ /^## / && $l !~ /^## Layout/;
  next unless $in_layout && $l =~ /^\|\s*`/;
  my @cells = split(/\s*\|\s*/, $l);
  shift @cells;
  my ($first, $links) = ($cells[0], $cells[-1]);
  my ($folder) = $first =~ /^`([^`]+)`/;
  my @targets;
  @targets = $1 =~ /`([^`]+)`/g if $first =~ /\((.*)\)/;
  push @rows, { line => $., folder => $folder, targets => [@targets], links => $links };
  $named{$folder}{$_} = 1 for @targets;
}
close $md;
my %row_of;
for my $r (@rows) {
  my @in_folder = grep { $folder_of{$_} eq $r->{folder} } @order;
  my $where = "$readme:$r->{line}";
  if (!@in_folder) { fail($where, "row `$r->{folder}`: no CMakeLists.txt of that folder declares a target"); next }
  if (!@{$r->{targets}}) { $r->{targets} = [grep { !$named{$r->{folder}}{$_} } @in_folder] }
  for my $t (@{$r->{targets}}) {
    if (!$folder_of{$t} || $folder_of{$t} ne $r->{folder}) { fail($where, "row `$r->{folder}` names `$t`, which its folder does not declare"); next }
    $row_of{$t} = $r;
  }
}
for my $t (@order) {
  fail($line_of{$t}, "`$t` has no row in the layout table of $readme") unless $row_of{$t};
}
sub shown_name {
  my ($link) = @_;
  return "Qt 6" if $link =~ /^Qt6::/;
  return $outside{$link} if exists $outside{$link};
  return $link;
}
for my $r (@rows) {
  next unless @{$r->{targets}} && $row_of{$r->{targets}[0]};
  my $where = "$readme:$r->{line}";
  my %own = map { $_ => 1 } @{$r->{targets}};
  my %declared;
  for my $t (@{$r->{targets}}) {
    for my $link (@{$links{$t} || []}) {
      next if $own{$link};
      if ($link =~ /::|\$\{/ && $link !~ /^Qt6::/ && !exists $outside{$link}) {
        fail($line_of{$t}, "`$t` links $link, which the check has no README name for (add it to its map)");
        next;
      }
      $declared{shown_name($link)} = 1;
    }
  }
  # A name may carry a note in brackets after it, for the reader only.
  (my $cell = $r->{links}) =~ s/\s*\([^)]*\)//g;
  my @written = grep { $_ ne "" } split(/\s*,\s*/, $cell);
  if (@written == 1 && $written[0] eq "all") {
    # Every library of the tree, followed through the links, but those only a build tool links.
    my (%reach, @todo);
    @todo = @{$r->{targets}};
    while (defined(my $t = shift @todo)) { next if $reach{$t}++; push @todo, @{$links{$t} || []} }
    my %linked_by;
    for my $t (@order) { push @{$linked_by{$_}}, $t for @{$links{$t} || []} }
    my @missing = grep {
      my @by = @{$linked_by{$_} || []};
      !$exe{$_} && !$reach{$_} && !(@by && !grep { !$exe{$_} || $own{$_} } @by)
    } @order;
    fail($where, "row `$r->{folder}` says all, but its links do not reach " . join(", ", @missing)) if @missing;
    next;
  }
  my %shown = map { $_ => 1 } @written;
  if (!%declared) {
    fail($where, "row `$r->{folder}` links nothing: its column says only " . join(" or ", sort keys %bare))
      if !@written || grep { !$bare{$_} } @written;
    next;
  }
  my @missing = grep { !$shown{$_} } sort keys %declared;
  my @extra = grep { !$declared{$_} } @written;
  fail($where, "row `$r->{folder}` lacks " . join(", ", @missing) . ", which its CMake list links") if @missing;
  fail($where, "row `$r->{folder}` lists " . join(", ", @extra) . ", which its CMake list does not link") if @extra;
}
exit $bad;
'
cmake_lists=$(grep -E '(^|/)CMakeLists\.txt$' "$scratch/files" | grep -vE '^(tests|bench|fuzz)/')
# shellcheck disable=SC2086
if ! perl -e "$links_check" README.md $cmake_lists; then status=1; fi


# ---- 8. slots with their reason ----
slots=$(found 8)
grep -qv '^slots of ' <<< "$slots" && status=1
echo "$slots"

# ---- 9. resource ids by name ----
bare_id_lines=$(found 9)
listed_ids=()
for entry in "${bare_ids[@]}"; do listed_ids+=("${entry%%|*}"); done
while IFS= read -r hit; do
  [[ -z $hit ]] && continue
  printf '%s\n' "${listed_ids[@]}" | grep -qxF -- "${hit%%:*}" && continue
  echo "$hit"; status=1
done <<< "$bare_id_lines"
# Only the staleness of the list is left to check_list: the lines above name every other file.
cut -d: -f1 <<< "$bare_id_lines" | sort -u | grep -xF -f <(printf '%s\n' "${listed_ids[@]}") |
  check_list "rule 9 (resource ids): bare resource ids" "use the res:: names" "${bare_ids[@]}"

[[ $status -eq 0 ]] && echo "layering rules hold"
exit $status

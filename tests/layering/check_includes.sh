#!/usr/bin/env bash
# House rules that a compiler cannot check, run as a test:
#  1. only platform/ (and its tests) includes Qt headers, or the Qt bridge of platform/; only
#     platform/ includes the sound player's (libcanberra);
#  2. the libraries use no locale-dependent number conversion: numbers become text and text
#     becomes numbers only through the conversion routines of toolkit/services;
#  3. statuses by name: outside tests no ErrorReport( is given a bare number that has a name in
#     toolkit/services/include/services/statuses.h (a number without a name may stay bare);
#  4. material model numbers by the table: outside model/material_models.cpp (the table) and
#     capacity/method_cases.cpp (the capacity engine's cases) no code of the application's
#     folders (model, capacity, settlement, profile, input, cpt, results, reports, tools, app)
#     compares a material model number with a bare number. Comments and string literals are left
#     out; a line is refused when it has
#       a. a name containing "model" (any case: model, model_number, MODELNUMBER, tz_model)
#          compared (==, !=, <, <=, >, >=; an index such as NAME[m] allowed) with an integer
#          literal above 0, on either side;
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
#     The numbers of the material table are read from its rows (Row{NNN, ...}), so a new model
#     joins the check. A rule that depends on the number belongs in a column of the table;
#  5. no file outside tests/ of more than 1,500 lines (C++, Python, shell, CMake and resource
#     files) unless the list below gives its reason;
#  6. app/ is the main program: no file outside app/ and tests/app/ includes a header of app/ or
#     of tests/app/ (whose drivers stand for the program), except the files listed below;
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
#     a function pointer (using Name = R (*)(...)); a parameter, a function and a type alias are
#     none. Each slot has a comment line starting "// Why:" among the comment lines directly
#     above it: why a lower layer calls up through it, or why tests replace it. The count of
#     slots is printed, so that counts compare.
#  9. resource ids by name: in the application's folders (model, capacity, settlement, profile,
#     input, cpt, results, reports, tools, dispatch, app) no id-taking call is given a bare number
#     as its id: the first argument of WMenuSetState, WDialogLoad, WDialogSelect, the field-taking
#     WDialog families (Field..., Put..., Get..., Clear..., Colour, Range..., Spinner...,
#     SetField, SetTab, TabState, Tooltip, InsertTreeview, SetTreeview...), every WGrid... call
#     (but grid 0, the current grid editor window's own grid) and show_dialog, any id of a row's on({...}) and the first field of a lock-table row
#     ({ID, Where::...}) is a res::<file>::<name> of resources/names/ (or a constant made from
#     one). Comments and string literals are left out, and so are an index in brackets and a
#     number compared with (x == 1 ? ...); a call may span lines. The files listed below may keep bare numbers there, each for its reason.
# A list entry that no longer applies (its file within the rule, or gone) fails too, so the lists
# only shrink.
set -u
scratch=$(mktemp -d) || exit 2
trap 'rm -rf "$scratch"' EXIT
root=${1:?usage: check_includes.sh SOURCE_ROOT}
cd "$root" || exit 2
status=0

libs=(toolkit model capacity settlement app profile input cpt results reports tools)
existing=()
for d in "${libs[@]}"; do [[ -d $d ]] && existing+=("$d"); done

qt=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)' "${existing[@]}" tests bench fuzz \
       --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null | grep -v '^tests/platform/')
if [[ -n $qt ]]; then
  echo "Qt headers included outside platform/:"; echo "$qt"; status=1
fi

# The Qt bridge hands out Qt widgets; it is for the platform's own tests.
bridge=$(grep -rnE '^\s*#\s*include\s*[<"]platform/qt_bridge\.h' "${existing[@]}" tests bench fuzz \
           --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null | grep -v '^tests/platform/')
if [[ -n $bridge ]]; then
  echo "platform/qt_bridge.h included outside platform/ and tests/platform/:"; echo "$bridge"; status=1
fi

# The desktop's sound player is an outside service like Qt: platform/ alone talks to it.
sound=$(grep -rnE '^\s*#\s*include\s*[<"]canberra' "${existing[@]}" tests bench fuzz \
          --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null)
if [[ -n $sound ]]; then
  echo "The sound player's header included outside platform/:"; echo "$sound"; status=1
fi

calls='\b(strto(d|f|ld|l|ll|ul|ull)|ato[fil]|s?n?printf|v?s?n?printf|fprintf|sscanf|scanf|fscanf|std::sto(d|f|i|l|ll|ul|ull)|std::to_string)\s*\('
streams='^\s*#\s*include\s*<(iostream|sstream|iomanip|fstream|locale)>'
num=$(grep -rnE "$calls|$streams" "${existing[@]}" platform --include='*.h' --include='*.cpp' 2>/dev/null)
if [[ -n $num ]]; then
  echo "Locale-dependent number conversion in library code (use the services conversion routines):"
  echo "$num"; status=1
fi

# ---- 3. statuses by name ----
statuses=toolkit/services/include/services/statuses.h
if [[ -f $statuses ]]; then
  named=$(perl -0ne 'print "$1\n" while /\bStatus\s+k\w+\s*\{\s*(\d+)\s*,/g' "$statuses" | sort -un | paste -sd'|')
  code_dirs=()
  for d in "${existing[@]}" platform resources bench fuzz; do [[ -d $d ]] && code_dirs+=("$d"); done
  bare=$(grep -rnE "\bErrorReport\s*\(\s*($named)\s*[,)]" "${code_dirs[@]}" \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' 2>/dev/null)
  if [[ -n $bare ]]; then
    echo "ErrorReport with a bare number that has a name in $statuses (use services::status::k...):"
    echo "$bare"; status=1
  fi
else
  echo "$statuses not found"; status=1
fi

# ---- 4. material model numbers by the table ----
table=model/material_models.cpp
# Names that hold another numbering sharing values with the material table (rule 4e): one line
# each, the file, the names after a colon, and why.
other_numberings=(
  "input/soil_layer_dialog.cpp:code,OLDMETHODCODE|the older Soil Layer dialog's method codes (121, 221, 241, 400 among them)"
  "input/button_rows.cpp:step|the input step codes (121 the Downdrag Option dialog)"
)
model_dirs=()
for d in model capacity settlement profile input cpt results reports tools app; do [[ -d $d ]] && model_dirs+=("$d"); done
model_files=$(find "${model_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) \
                ! -path "$table" ! -path capacity/method_cases.cpp | sort)
# shellcheck disable=SC2016
model_check='
use strict; use warnings;
my ($table, $others, @files) = @ARGV;
my (%num, %other, %other_used);
for (split /\n/, $others) { my ($f, $names) = /^([^:]+):([^|]+)/ or next; $other{$f}{$_} = 0 for split /,/, $names }
open(my $t, "<", $table) or die "cannot read $table\n";
while (<$t>) { $num{$1} = 1 while /\bRow\{\s*(\d+)\s*,/g; }
close $t;
die "no material model numbers found in $table\n" unless %num;
sub model_name {
  my ($name, $lit) = @_;
  return 0 if $lit == 0;
  return 1 if $name =~ /model/i;
  return 1 if $name =~ /number$/i && $num{$lit};
  return 0;
}
my $bad = 0;
for my $f (@files) {
  open(my $in, "<", $f) or next;
  my ($block, @switch) = (0);
  while (my $line = <$in>) {
    my $code = $line;
    if ($block) { if ($code =~ s/^.*?\*\///) { $block = 0 } else { next } }
    $code =~ s/\/\*.*?\*\///g;
    $block = 1 if $code =~ s/\/\*.*$//;
    $code =~ s/\x27(?:[^\x27\\]|\\.)*\x27/\x27\x27/g;
    $code =~ s/"(?:[^"\\]|\\.)*"/""/g;
    $code =~ s/\/\/.*$//;
    my (@why, %chain);
    while ($code =~ /([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?(?:==|!=|<=|>=|<|>)\s*(\d+)(?![\w.])/g) {
      push @why, "$1 against $2" if model_name($1, $2);
    }
    while ($code =~ /(?<![\w.])(\d+)\s*(?:==|!=)\s*(?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*([A-Za-z_]\w*)/g) {
      push @why, "$2 against $1" if model_name($2, $1);
    }
    while ($code =~ /([A-Za-z_]\w*)\s*(?:==|!=)\s*(\d+)(?![\w.])/g) { push @{$chain{$1}}, $2 }
    my @single;
    push @single, [$1, $2] while $code =~ /([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?(?:==|!=)\s*(\d+)(?![\w.])/g;
    push @single, [$2, $1] while $code =~ /(?<![\w.])(\d+)\s*(?:==|!=)\s*(?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*([A-Za-z_]\w*)/g;
    for my $c (@single) {
      my ($name, $lit) = @$c;
      next unless $num{$lit} && !model_name($name, $lit);
      if (exists $other{$f}{$name}) { $other_used{$f}{$name} = 1; next }
      push @why, "$name against $lit, a number of the material table";
    }
    while ($code =~ /\b\w+\(\s*([A-Za-z_]\w*)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)/g) { push @{$chain{$1}}, $2, $3 }
    for my $name (sort keys %chain) {
      my @l = @{$chain{$name}};
      push @why, "$name against " . join(", ", @l) if @l >= 2 && !grep { !$num{$_} } @l;
    }
    if ($code =~ /\bswitch\s*\((.*)\)/) {
      push @switch, { names => [$1 =~ /([A-Za-z_]\w*)/g], depth => 0, open => 0 };
    }
    for my $s (@switch) {
      while ($code =~ /\bcase\s+(\d+)\s*:/g) {
        my $lit = $1;
        push @why, "case $lit of a switch on a model number" if grep { model_name($_, $lit) } @{$s->{names}};
      }
    }
    if (@switch) {
      my @names = @{$switch[-1]{names}};
      while ($code =~ /\bcase\s+(\d+)\s*:/g) {
        my $lit = $1;
        next unless $num{$lit} && !grep { model_name($_, $lit) } @names;
        my @mine = grep { exists $other{$f}{$_} } @names;
        if (@mine) { $other_used{$f}{$_} = 1 for @mine; next }
        push @why, "case $lit, a number of the material table, of a switch on " . join(" ", @names);
      }
    }
    if (@switch) {
      my $s = $switch[-1];
      my $opens = () = $code =~ /\{/g;
      my $closes = () = $code =~ /\}/g;
      $s->{depth} += $opens - $closes;
      $s->{open} ||= $opens > 0;
      pop @switch if $s->{open} && $s->{depth} <= 0;
    }
    if (@why) { my %seen; print "$f:$.: ", join("; ", grep { !$seen{$_}++ } @why), "\n"; $bad = 1 }
  }
  close $in;
}
for my $f (sort keys %other) {
  for my $name (sort keys %{$other{$f}}) {
    next if $other_used{$f}{$name};
    print "$f: $name is listed as another numbering but compares with no number of the material table: remove it\n";
    $bad = 1;
  }
}
exit $bad;
'
if [[ -f $table ]]; then
  models=$(perl -e "$model_check" "$table" "$(printf '%s\n' "${other_numberings[@]}")" $model_files 2>&1)
  if [[ -n $models ]]; then
    echo "Material model numbers compared outside the material table (add a column to $table):"
    echo "$models"; status=1
  fi
else
  echo "$table not found"; status=1
fi

# Files listed in a rule's list must exist and must still need their entry.
check_list() {  # NAME, then "file" entries; reads the files that break the rule from stdin
  local name=$1; shift
  local found entry
  found=$(cat)
  local listed=()
  for entry in "$@"; do listed+=("${entry%%|*}"); done
  local f
  while IFS= read -r f; do
    [[ -z $f ]] && continue
    if ! printf '%s\n' "${listed[@]}" | grep -qxF -- "$f"; then
      echo "$name: $f is not listed"; status=1
    fi
  done <<< "$found"
  for f in "${listed[@]}"; do
    if ! grep -qxF -- "$f" <<< "$found"; then
      echo "$name: $f is listed but no longer breaks the rule (or is gone): remove its entry"; status=1
    fi
  done
}

# ---- 5. long files ----
# One line each: the file and why it may be longer than 1,500 lines.
long_files=(
)
find . \( -path ./.git -o -path './build*' -o -path ./tests \) -prune -o -type f \
     \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' -o -name '*.c' -o -name '*.py' \
        -o -name '*.sh' -o -name '*.cmake' -o -name '*.fres' -o -name CMakeLists.txt -o -path './scripts/*' \) \
     -print 2>/dev/null | sed 's|^\./||' | sort |
  perl -ne 'chomp; my $f = $_; open(my $in, "<", $f) or next; my $n = 0; $n++ while <$in>; print "$f\n" if $n > 1500' \
  > "$scratch/long_files"
check_list "file over 1,500 lines" "${long_files[@]}" < "$scratch/long_files"

# ---- 6. app/ headers stay in the main program ----
# Files outside app/ and tests/app/ that may include the program's headers, because they run the
# whole program: one line of reason each.
app_programs=(
  "bench/bench_main_window.cpp|times the program's own window and dispatch"
  "bench/bench_startup.cpp|times the program's own start-up in a process of its own"
  "bench/bench_program_window.h|the benchmarks' driver of the program's window"
  "bench/bench_print_report.cpp|times Print Report in the program's window"
  "bench/bench_results_window.cpp|times the results window opened in the program's window"
  "bench/bench_input_tree.cpp|times the input tree rebuilt in the program's main window"
  "tests/demo/results_views.cpp|shows the results views over the program's window for the smoke test"
)
# Today's tests of the views that include the program's headers or its test drivers: the views
# are to own their rows, so that their tests link no app/ library. Only ever remove entries.
app_violators=(
  # The toolkit's demo starts through the program's start-up.
  tests/demo/toolkit_demo.cpp
)
# shellcheck disable=SC2016
app_check='
use strict; use warnings;
my (%app);
for my $h (@ARGV) { $h =~ s{.*/}{}; $app{$h} = 1 }
while (my $f = <STDIN>) {
  chomp $f;
  open(my $in, "<", $f) or next;
  (my $dir = $f) =~ s{/[^/]*$}{};
  $dir = "." if $dir eq $f;
  while (<$in>) {
    next unless /^\s*#\s*include\s*"([^"]+)"/;
    my $inc = $1;
    if ($inc =~ m{^app/} || ($inc !~ m{/} && $app{$inc} && !-e "$dir/$inc")) { print "$f\n"; last }
  }
  close $in;
}
'
app_headers=$(find app tests/app -type f \( -name '*.h' -o -name '*.hpp' \) 2>/dev/null)
find . \( -path ./.git -o -path './build*' -o -path ./app -o -path ./tests/app \) -prune -o -type f \
     \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) -print 2>/dev/null |
  sed 's|^\./||' | sort | perl -e "$app_check" $app_headers > "$scratch/app_includes"
check_list "app/ header included outside app/" "${app_programs[@]}" "${app_violators[@]}" \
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
cmake_lists=$(find . \( -path ./.git -o -path './build*' -o -path ./tests -o -path ./bench -o -path ./fuzz \) -prune \
                -o -name CMakeLists.txt -print 2>/dev/null | sed 's|^\./||' | sort)
# shellcheck disable=SC2086
if ! perl -e "$links_check" README.md $cmake_lists; then status=1; fi

# ---- 8. slots with their reason ----
# shellcheck disable=SC2016
slot_check='
use strict; use warnings;
my @files = @ARGV;
my (%alias, %text);
for my $f (@files) {
  open(my $in, "<", $f) or next;
  local $/;
  $text{$f} = <$in>;
  close $in;
  $alias{$1} = 1 while $text{$f} =~ /\busing\s+(\w+)\s*=[^;]*\(\s*\*\s*\)/g;
  $alias{$1} = 1 while $text{$f} =~ /\btypedef\b[^;]*\(\s*\*\s*(\w+)\s*\)/g;
}
my $aliases = join("|", sort keys %alias) || "(?!)";
my $lead = qr/^\s*(?:(?:static|inline|extern|constinit|mutable)\s+)*/;
my ($count, $bad) = (0, 0);
for my $f (@files) {
  my @lines = split /\n/, $text{$f};
  my ($depth, $block) = (0, 0);
  for my $i (0 .. $#lines) {
    my $code = $lines[$i];
    if ($block) { if ($code =~ s/^.*?\*\///) { $block = 0 } else { next } }
    $code =~ s/\/\*.*?\*\///g;
    $block = 1 if $code =~ s/\/\*.*$//;
    $code =~ s/"(?:[^"\\]|\\.)*"/""/g;
    $code =~ s/\/\/.*$//;
    # A line that starts inside brackets continues a declaration: its pointers are parameters.
    my $inside = $depth;
    $depth += () = $code =~ /\(/g;
    $depth -= () = $code =~ /\)/g;
    next if $inside > 0 || $code =~ /^\s*(?:using|typedef|return|#)/;
    my $slot = $code =~ /${lead}std::function<.*>\s+\w+\s*(?:;|=|\{|$)/
            || $code =~ /^[^(]*\(\s*\*\s*\w+\s*\)\s*\(/
            || $code =~ /${lead}(?:\w+::)*(?:$aliases)\s+\w+\s*(?:;|=|\{)/;
    next unless $slot;
    $count++;
    my ($j, $why) = ($i - 1, 0);
    while ($j >= 0 && $lines[$j] =~ /^\s*\/\//) { $why = 1 if $lines[$j] =~ /^\s*\/\/\s*Why:/; $j-- }
    next if $why;
    print "$f:", $i + 1, ": rule 8 (slots): a slot without a \"// Why:\" line above it\n";
    $bad = 1;
  }
}
print "slots of toolkit/ and platform/: $count\n" unless $bad;
exit $bad;
'
slot_headers=$(find toolkit platform \( -name '*.h' -o -name '*.hpp' \) 2>/dev/null | sort)
# shellcheck disable=SC2086
slots=$(perl -e "$slot_check" $slot_headers) || status=1
echo "$slots"

# ---- 9. resource ids by name ----
# Files whose id-taking calls may take a bare number: one line each, the file and why.
bare_ids=(
)
# shellcheck disable=SC2016
ids_check='
use strict; use warnings;
for my $f (@ARGV) {
  open(my $in, "<", $f) or next;
  local $/;
  my $text = <$in>;
  close $in;
  # Comments and literals blanked, their line ends kept, so that offsets still give lines.
  $text =~ s{(/\*.*?\*/|//[^\n]*|"(?:[^"\\\n]|\\.)*"|\x27(?:[^\x27\\\n]|\\.)*\x27)}{
    my $m = $1; (my $keep = $m) =~ s/[^\n]//g; ($m =~ /^["\x27]/ ? "\"\"" : " ") . $keep }gse;
  my @hits;
  my $bare = qr/(?<![\w.])\d+(?![\w.])/;
  while ($text =~ /\b(WMenuSetState|WDialogLoad|WDialogSelect|WDialog(?:Field|Put|Get|Clear|Colour|Range|Spinner|SetField|SetTab|TabState|Tooltip|InsertTreeview|SetTreeview)\w*|WGrid\w+|show_dialog)\s*\(/g) {
    my ($call, $at, $depth, $arg) = ($1, $-[0], 0, "");
    for my $c (split //, substr($text, pos($text), 400)) {
      $depth++ if $c =~ /[(\[{]/;
      last if $depth == 0 && ($c eq "," || $c eq ")");
      $depth-- if $c =~ /[)\]}]/;
      $arg .= $c;
    }
    # An index, and a number compared with, are no ids.
    $arg =~ s/\[[^\]]*\]//g;
    $arg =~ s/(?:==|!=|<=|>=|<|>)\s*\d+|\d+\s*(?:==|!=|<=|>=|<|>)//g;
    # Grid 0 is the grid of the current grid editor window, not a resource.
    next if $call =~ /^WGrid/ && $arg =~ /^\s*0\s*$/;
    push @hits, [$at, "$call given a bare number as its id"] if $arg =~ $bare;
  }
  while ($text =~ /\bon\s*\(\s*\{([^}]*)\}/g) {
    # The line of the number itself: a row often lists its ids over several lines.
    my ($at, $ids) = ($-[1], $1);
    push @hits, [$at + $-[0], "on({...}) given a bare number as an id"] if $ids =~ $bare;
  }
  while ($text =~ /\{\s*\d+\s*,\s*Where::/g) {
    push @hits, [$-[0], "a lock-table row given a bare number as its id"];
  }
  for my $h (sort { $a->[0] <=> $b->[0] } @hits) {
    my $line = 1 + (() = substr($text, 0, $h->[0]) =~ /\n/g);
    print "$f:$line: rule 9 (resource ids): $h->[1]; use its res:: name\n";
  }
}
'
id_dirs=()
for d in model capacity settlement profile input cpt results reports tools dispatch app; do [[ -d $d ]] && id_dirs+=("$d"); done
id_files=$(find "${id_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) | sort)
# shellcheck disable=SC2086
bare_id_lines=$(perl -e "$ids_check" $id_files)
listed_ids=()
for entry in "${bare_ids[@]}"; do listed_ids+=("${entry%%|*}"); done
while IFS= read -r hit; do
  [[ -z $hit ]] && continue
  printf '%s\n' "${listed_ids[@]}" | grep -qxF -- "${hit%%:*}" && continue
  echo "$hit"; status=1
done <<< "$bare_id_lines"
# Only the staleness of the list is left to check_list: the lines above name every other file.
cut -d: -f1 <<< "$bare_id_lines" | sort -u | grep -xF -f <(printf '%s\n' "${listed_ids[@]}") |
  check_list "bare resource id" "${bare_ids[@]}"

[[ $status -eq 0 ]] && echo "layering rules hold"
exit $status

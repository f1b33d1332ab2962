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
#       d. a case label with a literal inside a switch on such a name (a. or b.).
#     The numbers of the material table are read from its rows (Row{NNN, ...}), so a new model
#     joins the check. A rule that depends on the number belongs in a column of the table;
#  5. no file outside tests/ of more than 1,500 lines (C++, Python, shell, CMake and resource
#     files) unless the list below gives its reason;
#  6. app/ is the main program: no file outside app/ and tests/app/ includes a header of app/ or
#     of tests/app/ (whose drivers stand for the program), except the files listed below.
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
model_dirs=()
for d in model capacity settlement profile input cpt results reports tools app; do [[ -d $d ]] && model_dirs+=("$d"); done
model_files=$(find "${model_dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inc' \) \
                ! -path "$table" ! -path capacity/method_cases.cpp | sort)
# shellcheck disable=SC2016
model_check='
use strict; use warnings;
my ($table, @files) = @ARGV;
my %num;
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
exit $bad;
'
if [[ -f $table ]]; then
  models=$(perl -e "$model_check" "$table" $model_files 2>&1)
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

[[ $status -eq 0 ]] && echo "layering rules hold"
exit $status

#!/usr/bin/env bash
# scripts/run on a project of the checkout's examples/ opens a copy in the user's data folder: the
# program saves a project with its results after a run, and the example must keep its bytes.
# Usage: run_opens_a_copy_of_an_example.sh <source root>
# scripts/run runs from a scratch checkout (the scripts and the example copied) with stand-ins for
# the installer, for CMake and for the program; the program's stand-in notes the file it was
# given and saves into it, as a run does.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/build/run/app" "$work/examples" "$work/data"
cp "$root/scripts/run" "$root/scripts/build" "$work/scripts/"
example=$work/examples/two_section_pile.fdr
cp "$root/examples/two_section_pile.fdr" "$example"
cp "$example" "$work/original"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
opened=$work/opened
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >"%s"\n[ -f "$1" ] && printf " results" >>"$1"\nexit 0\n' \
  "$opened" >"$work/build/run/app/fundara"
chmod +x "$work/scripts/"* "$work/bin/cmake" "$work/build/run/app/fundara"
export PATH="$work/bin:$PATH" XDG_DATA_HOME=$work/data
copies=$work/data/fundara/examples
copy=$copies/two_section_pile.fdr

fail() { echo "FAIL: $*"; exit 1; }
# Whether file $1 holds file $2's bytes followed by the given text.
holds() { cmp -s "$1" <(cat "$2"; printf '%s' "$3"); }
run() { (cd "$work/$1" && bash "$work/scripts/run" "$2" 2>"$work/said"); }

# The README's road: the example named from the checkout's root, a run that saves.
run . examples/two_section_pile.fdr
cmp -s "$example" "$work/original" || fail "the run changed the checkout's example"
[[ $(<"$opened") == "$copy" ]] || fail "the program opened $(<"$opened"), not the copy $copy"
grep -q "Opening a copy of examples/two_section_pile.fdr.*$copy" "$work/said" ||
  fail "scripts/run did not say where the copy is: $(<"$work/said")"
holds "$copy" "$work/original" " results" || fail "the copy is not the example as the run saved it"
cp "$copy" "$work/saved"

# Again, named from inside examples/: the same copy, with what the first run saved.
run examples two_section_pile.fdr
[[ $(<"$opened") == "$copy" ]] || fail "the second run opened $(<"$opened")"
holds "$copy" "$work/saved" " results" || fail "the second run did not open the copy the first run saved"

# The checkout's example changed (a pull): a new copy, the earlier one kept with the user's work.
printf ' newer' >>"$example"
cp "$example" "$work/original"
run . examples/two_section_pile.fdr
cmp -s "$example" "$work/original" || fail "the run changed the changed example"
holds "$copy" "$work/original" " results" || fail "the copy was not made again from the changed example"
kept=$(find "$copies" -name 'two_section_pile.*.fdr')
[[ -n $kept ]] && holds "$kept" "$work/saved" " results" || fail "the earlier copy was not kept: '$kept'"
grep -q "earlier copy is kept as $kept" "$work/said" || fail "scripts/run did not say where the earlier copy went"

# A project elsewhere is opened where it is.
cp "$work/original" "$work/mine.fdr"
run . mine.fdr
[[ $(<"$opened") == mine.fdr ]] || fail "a project outside examples/ was opened as $(<"$opened")"
echo "scripts/run opens a copy of an example, made again when the example changed, and leaves the example as it was"

#!/usr/bin/env bash
# scripts/run builds the program and what it links, never a test program or a benchmark.
# Usage: run_builds_the_program_alone.sh <source root> <configured release build folder>
# The run command builds in a folder of its own; its targets are the same in every folder of the
# project, so the test build's folder tells what building them makes.
# scripts/run and scripts/build run from a copy of the scripts folder with stand-ins for the
# installer, for CMake (it notes its arguments) and for the program; the targets of the build
# call that scripts/run makes are then looked up in the real build folder's ninja file: every
# command that building them from nothing runs (ninja -t commands, nothing is compiled) must
# leave tests/ and bench/ alone.
set -euo pipefail
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/build/run/app"
cp "$root/scripts/run" "$root/scripts/build" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install"
log=$work/calls
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$log" >"$work/bin/cmake"
printf '#!/bin/sh\nprintf "started %%s\\n" "$*" >>"%s"\n' "$log" >"$work/build/run/app/fundara"
chmod +x "$work/scripts/"* "$work/bin/cmake" "$work/build/run/app/fundara"
PATH="$work/bin:$PATH" bash "$work/scripts/run" project.fdr

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
grep -q -- "-S $work -B $work/build/run -G Ninja -DCMAKE_BUILD_TYPE=Release" "$log" ||
  fail "scripts/run did not configure its own build folder"
grep -qx "started project.fdr" "$log" || fail "scripts/run did not start the program with its argument"
build_call=$(grep -- "^--build $work/build/run" "$log") || fail "scripts/run built nothing"
read -r -a words <<<"$build_call"
targets=()
for ((i = 0; i < ${#words[@]}; ++i)); do
  [ "${words[i]}" = --target ] && targets+=("${words[i + 1]}")
done
# No target named builds the default: everything, the test programs among them.
commands=$(ninja -C "$build" -t commands "${targets[@]}")
grep -q -- "-o app/fundara " <<<"$commands" || fail "the build does not link the program"
built=$(grep -oE -- "-o (tests|bench)/[^ ]+" <<<"$commands" | head -n 5 || true)
[ -z "$built" ] || fail "the run command's build makes test or benchmark files: ${built//$'\n'/ }"
echo "scripts/run builds: ${targets[*]}"

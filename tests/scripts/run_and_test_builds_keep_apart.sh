#!/usr/bin/env bash
# The README's two commands build in folders of their own: scripts/run's build (warnings as
# warnings, so a warning of a newer compiler does not stop the program's start) leaves the
# folder scripts/test configured with warnings as errors as it was, and the reverse, so a switch
# between the two commands recompiles nothing.
# Usage: run_and_test_builds_keep_apart.sh <source root>
# A scratch checkout (the source root's folders linked, the scripts copied) is configured for
# real, by scripts/build as scripts/test calls it and by scripts/run, with stand-ins for the
# installer, for CMake's build step (it notes its arguments, nothing is compiled) and for the
# program. The program's compile commands are read from each build folder's ninja file
# (ninja -t commands); a folder is left alone when its cache and the commands that build the
# program (what decides a rebuild) are as they were.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$root"/*; do
  case ${entry##*/} in scripts | build) continue ;; esac
  ln -s "$entry" "$work/${entry##*/}"
done
mkdir -p "$work/scripts" "$work/bin" "$work/build/run/app"
cp "$root/scripts/run" "$root/scripts/build" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install"
log=$work/calls
printf '#!/bin/sh\nif [ "$1" = --build ]; then printf "%%s\\n" "$*" >>"%s"; exit 0; fi\nexec "%s" "$@"\n' \
  "$log" "$(command -v cmake)" >"$work/bin/cmake"
printf '#!/bin/sh\nprintf "started\\n" >>"%s"\n' "$log" >"$work/build/run/app/fundara"
chmod +x "$work/scripts/"* "$work/bin/cmake" "$work/build/run/app/fundara"
export PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*"; exit 1; }
# How many of the program's compile and link commands in a build folder treat warnings as errors.
werror_commands() {
  local commands
  commands=$(ninja -C "$1" -t commands fundara) || fail "ninja lists no commands for the program in $1"
  grep -q -- "-o app/fundara " <<<"$commands" || fail "the build in $1 does not link the program"
  grep -c -- "-Werror" <<<"$commands" || true
}
# A build folder's cache and the program's build commands, as one checksum.
state() { { cat "$1/CMakeCache.txt"; ninja -C "$1" -t commands fundara; } | sha256sum; }
test_configure() { bash "$work/scripts/build" release -DFUNDARA_WERROR=ON -DFUNDARA_TEST_SHARDS=4 >/dev/null; }

test_configure
(($(werror_commands "$work/build/release") > 0)) ||
  fail "the test command's configuration compiles the program without -Werror"
tested=$(state "$work/build/release")

: >"$log"
bash "$work/scripts/run" >/dev/null
grep -qx started "$log" || fail "scripts/run did not start the program"
grep -q -- "^--build $work/build/run --target fundara" "$log" || fail "scripts/run did not build the program in build/run"
grep -q -- "^--build $work/build/release" "$log" && fail "scripts/run built in the test command's folder"
werror=$(werror_commands "$work/build/run")
((werror == 0)) || fail "$werror of the run build's commands treat warnings as errors"
[[ $(state "$work/build/release") == "$tested" ]] || fail "scripts/run changed the test command's build folder"
ran=$(state "$work/build/run")

test_configure
[[ $(state "$work/build/run") == "$ran" ]] || fail "the test command changed the run command's build folder"
[[ $(state "$work/build/release") == "$tested" ]] || fail "the test command's folder changed between two of its own configurations"
echo "scripts/run and scripts/test build in folders of their own and leave each other's alone"

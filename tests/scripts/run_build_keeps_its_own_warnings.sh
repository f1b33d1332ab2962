#!/usr/bin/env bash
# After scripts/test configured the release build folder with warnings as errors, scripts/run's
# build compiles the program without them: a warning of a newer compiler must not stop the
# program's start only because the tests ran first.
# Usage: run_build_keeps_its_own_warnings.sh <source root>
# A scratch checkout (the source root's folders linked, the scripts copied) is configured for
# real, first as scripts/test configures it, then by scripts/run with stand-ins for the
# installer, for CMake's build step (it notes its arguments, nothing is compiled) and for the
# program; after each, the program's compile commands are read from the scratch build's ninja
# file (ninja -t commands).
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$root"/*; do
  case ${entry##*/} in scripts | build) continue ;; esac
  ln -s "$entry" "$work/${entry##*/}"
done
mkdir -p "$work/scripts" "$work/bin"
cp "$root/scripts/run" "$root/scripts/build" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install"
log=$work/calls
printf '#!/bin/sh\nif [ "$1" = --build ]; then printf "%%s\\n" "$*" >>"%s"; exit 0; fi\nexec "%s" "$@"\n' \
  "$log" "$(command -v cmake)" >"$work/bin/cmake"
chmod +x "$work/scripts/"* "$work/bin/cmake"
export PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*"; exit 1; }
# How many of the program's compile and link commands treat warnings as errors.
werror_commands() {
  local commands
  commands=$(ninja -C "$work/build/release" -t commands fundara) || fail "ninja lists no commands for the program"
  grep -q -- "-o app/fundara " <<<"$commands" || fail "the build does not link the program"
  grep -c -- "-Werror" <<<"$commands" || true
}

# As scripts/test configures the folder.
bash "$work/scripts/build" release -DFUNDARA_WERROR=ON -DFUNDARA_TEST_SHARDS=4 >/dev/null
(($(werror_commands) > 0)) || fail "the test command's configuration compiles the program without -Werror"

printf '#!/bin/sh\nprintf "started\\n" >>"%s"\n' "$log" >"$work/build/release/app/fundara"
chmod +x "$work/build/release/app/fundara"
bash "$work/scripts/run" >/dev/null
grep -qx started "$log" || fail "scripts/run did not start the program"
grep -q -- "^--build $work/build/release" "$log" || fail "scripts/run built nothing"
werror=$(werror_commands)
((werror == 0)) || fail "after the test command's configuration, $werror of the run build's commands treat warnings as errors"
echo "scripts/run builds the program without warnings as errors after scripts/test configured the folder"

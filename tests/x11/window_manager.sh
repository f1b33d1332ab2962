#!/usr/bin/env bash
# The program's windows under a window manager: an X server of its own (Xvfb, 1366 x 768, a free
# display) with openbox, which decorates every window with a caption and borders.
#
#   tests/x11/window_manager.sh [BUILD_DIR [PICTURES_DIR]]
#                      (default BUILD_DIR: build/release; PICTURES_DIR: BUILD_DIR/screenshots)
#
# tests/x11/smoke.sh runs it, with its own pictures' folder. The program starts once openbox has
# claimed the screen (the root window's _NET_SUPPORTING_WM_CHECK set), on a copy of the example
# project (the run saves into it), and each of its windows is checked, caption included, within
# the screen: the main window as it opens (its picture: main-window-managed.png), Define > Pile
# Sections, and the results window that OK of the Analyze dialog opens after Analyze > Run
# Analysis. Each window is waited for by its state (mapped, WM_STATE Normal, _NET_FRAME_EXTENTS
# set); its frame (the client's place and size with the extents round it) is then checked again
# and again until it lies within the screen, or a deadline ends. The run works in
# BUILD_DIR/smoke-wm and leaves the checkout as it was.
#
# Exits 0 when everything holds, otherwise non-zero with a line saying what failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
[[ $build = /* ]] || build=$root/$build
shots=${2:-$build/screenshots}
[[ $shots = /* ]] || shots=$root/$shots
readonly kScreenWidth=1366 kScreenHeight=768

fail() { echo "window manager test FAILED: $*" >&2; exit 1; }

if [[ ${FUNDARA_WM_INSIDE:-} != 1 ]]; then
  for tool in xvfb-run openbox xdotool xwininfo xprop import convert flock; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install adds it)"
  done
  exec env FUNDARA_WM_INSIDE=1 xvfb-run -a -s "-screen 0 ${kScreenWidth}x${kScreenHeight}x24 -nolisten tcp -noreset" \
    bash "$0" "$build" "$shots"
fi

# ---- inside the X server ---------------------------------------------------------------
export QT_QPA_PLATFORM=xcb FUNDARA_STEADY_CARET=1
app=$build/app/fundara
[[ -x $app ]] || fail "$app is not built"
example=$root/examples/two_section_pile.fdr
[[ -f $example ]] || fail "$example is missing"
# A folder of a fixed name: the project's path shows in the picture's caption and status bar.
work=$build/smoke-wm
exec 8>"$build/smoke-wm.lock"
flock -n 8 || fail "another window manager test runs on $build"
rm -rf "$work"
mkdir -p "$work/home" "$shots"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state
source "$root/tests/x11/ends.sh"

# Runs a check (a command) until it succeeds, at most the seconds given; false if it never does.
until_true() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=("$!")
wm_claimed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; }
until_true 20 wm_claimed || { cat "$work/openbox.log" >&2; fail "openbox did not claim the screen within 20 s"; }

project=$work/pile.fdr
cp "$example" "$project"
"$app" "$project" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")

# The id of a visible window of the program whose title matches a pattern (none: empty).
window_titled() {
  xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -n 1 || true
}
# Waits for a window of the program by its title, until the window manager has taken it: mapped,
# WM_STATE Normal and its frame's extents set. Prints its id.
found=""
window_managed() {
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.err" >&2; fail "the program ended"; }
  found=$(window_titled "$1")
  [[ -n $found ]] || return 1
  xwininfo -id "$found" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  xprop -id "$found" WM_STATE 2>/dev/null | grep -q 'window state: Normal' || return 1
  xprop -id "$found" _NET_FRAME_EXTENTS 2>/dev/null | grep -qE '= [0-9]+, [0-9]+, [0-9]+, [0-9]+'
}
managed_window() {
  local pattern=$1 what=$2
  until_true 30 window_managed "$pattern" || fail "$what was not mapped and framed by the window manager within 30 s"
  echo "$found"
}

# The frame round a client, caption included, as LEFT TOP RIGHT BOTTOM (right and bottom past
# the last pixel): the client's place and size on the screen with the frame's extents.
frame_of() {
  local id=$1 x y w h extents l r t b
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$id" | sed -n 's/^ *Width: *//p')
  h=$(xwininfo -id "$id" | sed -n 's/^ *Height: *//p')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
frame_on_screen() {
  local left top right bottom
  read -r left top right bottom <<<"$(frame_of "$1")"
  ((left >= 0 && top >= 0 && right <= kScreenWidth && bottom <= kScreenHeight))
}
# The window's frame within the screen: checked until it holds (the program keeps a window
# within the screen once more when the window manager tells its extents), at most 10 s.
expect_on_screen() {
  local id=$1 what=$2
  until_true 10 frame_on_screen "$id" ||
    fail "$what: frame $(frame_of "$id") (left top right bottom) not within the ${kScreenWidth} x ${kScreenHeight} screen"
  echo "$what: frame $(frame_of "$id") within the screen"
}

# Keys to the main window: it is activated, the key pressed, and a menu waited for (a new
# visible window of the program); a key lost while the window takes its project is given again,
# at most three times.
windows_shown() { xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | sort || true; }
windows_differ() { [[ $(windows_shown) != "$1" ]]; }
menu_of_main_window() {
  local key=$1 attempt before
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    before=$(windows_shown)
    xdotool key "$key"
    until_true 5 windows_differ "$before" && return 0
  done
  fail "$key opened no menu of the program's main window"
}
menu_key() {
  local before
  before=$(windows_shown)
  xdotool key "$1"
  until_true 10 windows_differ "$before" || fail "the key $1 opened no menu within 10 s"
}

# A picture of a window's frame, caption included, once two takes one after the other agree.
window_picture_settled() {
  local id=$1 file=$2 left top right bottom
  read -r left top right bottom <<<"$(frame_of "$id")"
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$work/take.png"
  if [[ -f $work/last.png ]] && cmp -s <(convert "$work/take.png" rgb:-) <(convert "$work/last.png" rgb:-); then
    convert "$work/take.png" -define png:exclude-chunks=date,time "$file"
    return 0
  fi
  mv "$work/take.png" "$work/last.png"
  return 1
}

# ---- the main window, as it opens -------------------------------------------------------
win=$(managed_window '^Fundara  -  ' "the main window")
expect_on_screen "$win" "the main window"
xdotool mousemove --sync 0 "$((kScreenHeight - 1))"
rm -f "$work/last.png"
until_true 20 window_picture_settled "$win" "$shots/main-window-managed.png" ||
  fail "the main window's picture did not settle within 20 s"

# ---- Define > Pile Sections (Define shares its mnemonic with Display: Alt+F, Right) ------
menu_of_main_window alt+f
menu_key Right
xdotool key Down Down Return
sections=$(managed_window '^(Define|View/Edit) Pile Section' "Pile Sections")
expect_on_screen "$sections" "Pile Sections"
xdotool windowactivate --sync "$sections" 2>/dev/null || true
xdotool key Escape
sections_closed() { [[ -z $(window_titled '^(Define|View/Edit) Pile Section') ]]; }
until_true 10 sections_closed || fail "Escape left Pile Sections open"

# ---- Analyze > Run Analysis, then OK: the results window ---------------------------------
before=$(stat -c %Y.%s "$project")
menu_of_main_window alt+a
xdotool key Return
analyze=$(managed_window '^Analyze$' "the Analyze dialog")
saved() { [[ $(stat -c %Y.%s "$project") != "$before" ]]; }
until_true 60 saved || fail "the run did not save the project within 60 s"
xdotool windowactivate --sync "$analyze" 2>/dev/null || true
xdotool key --window "$analyze" Return
# Return let go for certain: its release may go to the dialog alone once OK has hidden it.
xdotool keyup Return
output=$(managed_window '^Fundara Output  -  \[.*\]$' "the results window")
expect_on_screen "$output" "the results window"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
echo "window manager test passed"

#!/usr/bin/env bash
# X11 smoke test: the application and the toolkit demo on a real X server (Xvfb, xcb platform).
#
#   tests/x11/smoke.sh [BUILD_DIR]        (default BUILD_DIR: build/release)
#
# Checks, on a 1920 x 1080 x 24 virtual screen:
#  1. app/fundara without an argument maps a window titled "Fundara" and the start-up dialog
#     "New Model Initialization" over it; a pixel of the ground-profile picture is white. The
#     window with the dialog is written to docs/screenshots/start-up.png. Started on a project
#     (the first examples/*.fdr, else a project of the seed writer), the window is titled
#     "Fundara  -  [<the file's absolute name>]" and its ground profile shows the example's clay
#     layer (a pixel of its colour; docs/screenshots/main-window.png, with the input tree); a
#     right click on the ground profile opens its pop-up menu (docs/screenshots/profile-menu.png);
#     Alt+A, Enter (Analyze > Run Analysis) shows the "Analyze" dialog and the run saves the project;
#     the window with the dialog is written to docs/screenshots/run-analysis.png.
#     OK of the Analyze dialog then opens the window titled "Fundara Output  -  [<the file>]"
#     (continued below, in the application's part): docs/screenshots/results-window.png with its
#     charts, docs/screenshots/results-table.png after a click on its "Table" tab, and
#     docs/screenshots/plot-selection.png, the dialog the charts' pop-up menu opens.
#  2. toolkit-demo --event-log (built under tests/) reports a client of 1366 x 768, and a left
#     click in its client area prints a record of event kind 4 with button 1.
#  3. In the demo, a right click opens the floating menu, whose Blue item (key b) prints a
#     command record (kind 2) of 40063; Control+G gives 40062 through the menu's shortcut; the
#     View menu's Side toolbar (Alt+V, s) gives 40072; Control+P (Windows > Split window) gives
#     40085 and maps a window titled "Split window" (two panes, the second with a toolbar and
#     a status bar) over the main window, and the demo keeps running. The main window's
#     rectangle, with its menu bar, toolbars, three-pane status bar and the split window on
#     top, is written to docs/screenshots/toolkit-demo.png.
#  4. Control+L gives 40086 and shows the dialog titled "Soil Layer" with its tab pages over the
#     split window, whose first pane carries a combined dialog; that rectangle is written to
#     docs/screenshots/dialog-demo.png. Escape in the dialog prints a push of button 2 of
#     dialog 120.
#  5. Control+K gives 40087 and shows the dialog titled "Dialog Fields", a field of every kind
#     filled by the put routines; the dialog's own rectangle is written to
#     docs/screenshots/dialog-fields.png. Escape in it prints a push of button 2 of dialog 140.
#  6. Control+J gives 40088 and shows the dialog titled "Grid Dialog", a grid of every column
#     type with a header, row labels, colours and a locked cell, filled by the grid routines;
#     the dialog's rectangle is written to docs/screenshots/grid-dialog.png. Escape in it
#     prints a push of button 2 of dialog 150.
#  7. Control+E gives 40090 and opens the window titled "Grid Editor", an editor of a copy of
#     that grid with its menus, toolbar and Row and Column panes; the window is written to
#     docs/screenshots/grid-editor.png.
#  8. Alt+M, b (More > Bitmap viewer) gives 40101 and opens the window titled "Bitmap viewer", a
#     memory bitmap larger than the window shown with both scroll bars; Control+End in it
#     scrolls to the right end and prints a viewer-scroll record (kind 15) with a horizontal
#     position above 0; the window is written to docs/screenshots/bitmap-viewer.png.
#  9. Alt+M, c (More > Child dialog with a caption) gives 40111 and shows dialog 170 inside the
#     main window with a caption line of its own (docs/screenshots/child-dialog.png, the main
#     window); a right click on that line pops the dialog's system menu, whose Close (key c)
#     prints a push of button 2 of dialog 170.
# 10. In a fresh demo, Control+Shift+F (More > Message box over frozen windows) gives 40130:
#     with no compositing manager on the virtual screen the demo reports "freeze
#     composition=0 frozen=1", paints its main window red, freezes it, paints it green and
#     shows the box titled "Frozen windows". While the box is open the main window still shows
#     red (docs/screenshots/frozen-windows.png); Enter closes the box and the window shows green.
# 11. More > Trackbar with a selection (Alt+M, t) gives 40103 and shows the dialog titled
#     "Trackbar"; the dialog, its selection painted as a band, is written to
#     docs/screenshots/trackbar.png. Shift+Right in it prints a field change of dialog 175;
#     Escape prints a push of button 2 of dialog 175.
# 12. The application on the project again, its soil dialogs opened by keys. Define shares its
#     mnemonic with Display, so the Define menu is reached by Alt+F and Right; Down to Soil
#     Materials and Enter shows "Material Sets - Driven Piles" (208) with the example's
#     materials (docs/screenshots/material-sets.png); Tab to its Edit button and Space shows
#     "Driven Pile Material Input  - Material No 1" (207; docs/screenshots/material.png);
#     Escape closes both. Define > Soil Layers the same way shows "Soil Layers" (186) with the
#     example's layers in their materials' colours (docs/screenshots/soil-layers.png).
# 13. In the same session: Define > Analysis Option by keys shows the dialog
#     titled "Analysis Option" (docs/screenshots/analysis-option.png); Define > Pile Axial Load
#     for Settlement shows "Define Pile Head Loads", whose "Define Pile Lengths for Settlement
#     Analysis" button (Tab, Tab, Space) shows "Define pile lengths for settlement analysis"
#     (docs/screenshots/settlement-lengths.png); Escape closes each.
# 14. app/fundara on a fresh copy of the project: a click on
#     the input panel's section list, Tabs to its Edit button and Space show the dialog titled
#     "View/Edit Pile Section - 1", written to docs/screenshots/pile-section.png.
# 15. Define > CPT Manager by keys, its Add button, the file type dialog's Next, the file dialog
#     answered by typing a fixture's path, then Import: the manager lists the CPT
#     (docs/screenshots/cpt-manager.png) and the CPT Plots window shows it
#     (docs/screenshots/cpt-plots.png).
# 16. tests/results-views opens each results view that no command opens, over the program's
#     window on the project: plot-style.png, summary-table.png, results-dialog.png,
#     curve-style.png and calc-text.png in docs/screenshots/.
# 17. tests/results-views opens the design capacity table of pile section 1
#     (docs/screenshots/design-table.png); Escape closes it.
# 18. The application on a fresh copy of the example, with a recording xdg-open first on PATH:
#     Run Analysis and OK open the results window, whose View Output File toolbar button writes
#     pile.txt beside the project and asks xdg-open to open it.
# 19. tests/results-views opens the results window and from it "More Pile Settlement Analysis
#     Results" (distributions.png), then the axial load transfer plot and the lateral
#     load-deflection plot that no command opens (axial-load-transfer.png, lateral-plot.png).
#
# What the demo prints on standard output, one line each, flushed at once:
#   client <width> x <height>                  once, after the main window is open
#   dialog 170 client at <x> <y>                the screen point of the child dialog's client
#   event kind=<k> window=<n> value1=<v1> value2=<v2> value3=<v3> value4=<v4> x=<x> y=<y>
#                                              for every completed event, in order
# (the script accepts "=" or ":" after a field name and any spacing around the "x").
#
# Exits 0 when everything holds, otherwise non-zero with a line saying what failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
[[ $build = /* ]] || build=$root/$build

fail() { echo "x11 smoke test FAILED: $*" >&2; exit 1; }

if [[ ${FUNDARA_SMOKE_INSIDE:-} != 1 ]]; then
  for tool in xvfb-run xdotool xwininfo import convert; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install adds it)"
  done
  # -a: a free display number, so that parallel runs do not meet.
  exec env FUNDARA_SMOKE_INSIDE=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    bash "$0" "$build"
fi

# ---- inside the X server ---------------------------------------------------------------
export QT_QPA_PLATFORM=xcb
app=$build/app/fundara
[[ -x $app ]] || fail "$app is not built"
demo=$(find "$build/tests" -name toolkit-demo -type f -perm -u+x 2>/dev/null | head -n 1)
[[ -n $demo ]] || fail "toolkit-demo is not built under $build/tests"
seeds=$build/tests/make_project_file_seeds

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits for a visible window of the given process whose title matches a pattern (default
# exactly "Fundara"); prints its id.
find_window() {
  local pid=$1 errors=$2 pattern=${3:-^Fundara\$} deadline=$((SECONDS + 20)) id
  while ((SECONDS < deadline)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$errors" >&2
      fail "the program ended before its window showed"
    fi
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  fail "no window titled \"$pattern\" mapped within 20 s"
}

# Sets X Y WIDTH HEIGHT of a window.
geometry() {
  local id=$1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [[ -n ${WIDTH:-} && -n ${HEIGHT:-} ]] || fail "no geometry for window $id"
}

# The colour of one screen pixel as #RRGGBB, from a root screenshot.
pixel_hex() {
  local shot=$1 x=$2 y=$3
  convert "$shot" -crop "1x1+$x+$y" -depth 8 txt:- | grep -oE '#[0-9A-Fa-f]{6}' | head -n 1 | tr a-f A-F
}

# Waits until a line matching a pattern appears in a file.
wait_for_line() {
  local file=$1 pattern=$2 what=$3 pid=$4 deadline=$((SECONDS + 15))
  while ((SECONDS < deadline)); do
    grep -qE "$pattern" "$file" && return 0
    kill -0 "$pid" 2>/dev/null || { cat "$file" >&2; fail "the demo ended before it printed $what"; }
    sleep 0.2
  done
  echo "--- demo output:" >&2; cat "$file" >&2
  fail "the demo printed no $what within 15 s"
}

# Writes a window's rectangle, cut out of a root screenshot, to docs/screenshots/<name>; leaves
# X Y WIDTH HEIGHT set to the window's. No time stamps in the file, so an unchanged window
# gives an unchanged file.
crop_window() {
  local shot=$1 id=$2 name=$3
  geometry "$id"
  convert "$shot" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
    -define png:exclude-chunks=date,time "$root/docs/screenshots/$name"
}

# A root screenshot now, cut to a window as crop_window does.
screenshot() {
  local id=$1 name=$2
  import -window root "$work/$name"
  crop_window "$work/$name" "$id" "$name"
}

# Waits for a visible window of the demo with the title; prints its id. What names the step
# that should have mapped it.
demo_window() {
  local title=$1 what=$2 deadline=$((SECONDS + 10)) id=""
  while ((SECONDS < deadline)); do
    kill -0 "$demo_pid" 2>/dev/null || { cat "$work/demo.err" >&2; fail "the demo ended after $what"; }
    id=$(xdotool search --all --onlyvisible --pid "$demo_pid" --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  fail "no window titled \"$title\" mapped within 10 s"
}

# A shortcut of the main window's menu, pressed with the focus in the main window's client
# area; waits for the command it gives.
menu_shortcut() {
  local keys=$1 command=$2 what=$3
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  xdotool mousemove --sync $((X + 40)) $((Y + 600))
  xdotool click 1
  xdotool key "$keys"
  wait_for_line "$work/demo.out" "$(command_line "$command")" "command $command from $what" "$demo_pid"
}

# Escape in a dialog of the demo is its Cancel: waits for the push of button 2 of the dialog.
escape_cancels() {
  local id=$1 dialog=$2 what=$3
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  xdotool key Escape
  wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}3[[:space:]]+window${field}$dialog[[:space:]]+value1${field}2([[:space:]]|\$)" \
    "push of button 2 from $what" "$demo_pid"
}

# Without a window manager the keyboard follows a click: one on the ground profile of the
# application's window $win.
keyboard_to_main_window() {
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  geometry "$win"
  xdotool mousemove --sync $((X + WIDTH - 300)) $((Y + HEIGHT - 300))
  xdotool click 1
  xdotool mousemove --sync 5 5
}

# The application on a fresh copy of the example (else the seed project) in folder $1, run by
# Analyze > Run Analysis and OK of the Analyze dialog: sets app_pid, win and output, the results
# window. Settings for the program's environment come in the array run_env.
run_env=()
results_window_on_example() {
  local dir=$1 file=$1/pile.fdr before deadline attempt i
  mkdir -p "$dir"
  if [[ -n $example ]]; then cp "$example" "$file"; else cp "$work/project/seed_v261_input" "$file"; fi
  env "${run_env[@]}" "$app" "$file" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  pids+=("$app_pid")
  win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
  before=$(stat -c %Y.%s "$file")
  # The window takes keys once its project is shown: the menu's keys are given again, at most
  # three times, until the run's dialog comes.
  sleep 1
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    keyboard_to_main_window
    xdotool key alt+a
    sleep 0.5
    xdotool key Return
    for ((i = 0; i < 20; ++i)); do
      xdotool search --all --onlyvisible --pid "$app_pid" --name '^Analyze$' >/dev/null 2>&1 && break 2
      sleep 0.25
    done
  done
  analyze=$(find_window "$app_pid" "$work/app.err" '^Analyze$')
  deadline=$((SECONDS + 60))
  while [[ $(stat -c %Y.%s "$file") == "$before" ]]; do
    ((SECONDS < deadline)) || fail "the run on $file did not save the project within 60 s"
    sleep 0.3
  done
  xdotool windowactivate --sync "$analyze" 2>/dev/null || true
  xdotool key --window "$analyze" Return
  output=$(find_window "$app_pid" "$work/app.err" '^Fundara Output  -  \[.*\]$')
  sleep 1.5
}

# Clicks the results window's toolbar button of a command until a visible window of the program
# whose title matches the pattern shows, at most three times (a busy display may drop a click);
# prints the window's id. The buttons are 23 pixels apart, a separator takes 7.
results_toolbar() {
  local command=$1 pattern=$2 x attempt i id
  case $command in
    40140) x=15 ;; 40128) x=38 ;; 40127) x=67 ;; 40129) x=90 ;; 40102) x=122 ;;
    40131) x=145 ;; 40105) x=168 ;; 40172) x=190 ;; 40109) x=213 ;; 40132) x=243 ;;
    *) fail "the results toolbar has no button $command" ;;
  esac
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    xdotool windowactivate --sync "$output" 2>/dev/null || true
    geometry "$output"
    xdotool mousemove --sync $((X + x)) $((Y + 34))
    xdotool click 1
    xdotool mousemove --sync 5 5
    for ((i = 0; i < 32; ++i)); do
      id=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$pattern" 2>/dev/null | head -n 1 || true)
      [[ -n $id ]] && { echo "$id"; return 0; }
      sleep 0.25
    done
  done
  fail "the results toolbar's button $command opened no window titled \"$pattern\""
}

# Waits until no visible window of the program has a title matching the pattern.
wait_gone() {
  local pattern=$1 what=$2 deadline=$((SECONDS + 10))
  while xdotool search --all --onlyvisible --pid "$app_pid" --name "$pattern" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what did not close within 10 s"
    sleep 0.2
  done
}

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state
mkdir -p "$HOME"
example=$(ls "$root"/examples/*.fdr 2>/dev/null | head -n 1 || true)
fail() { echo "x11 smoke test FAILED: $*" >&2; import -window root /tmp/smoke-fail.png; exit 1; }
# ---- 18. the design capacity plots and View Output File, from the results window's toolbar ----
# The application on the example, run to its results window (the copy of step 1 holds results and
# a locked input). Its toolbar's "Multiple Axial Design Capacity Plot" opens "Single Axial Design
# Capacity Plot for Multiple Pile Sections" (docs/screenshots/multiple-plot.png), Escape closes it;
# "Single Axial Design Capacity Plot" opens "Axial Pile Design Caspacity - <standard>" on the
# example's first section, an open-ended pipe, with the single curve set
# (docs/screenshots/design-plot.png); Down and Up in its section combo choose the second section
# and the pipe again, whose redraw lists its plugged and unplugged curves
# (design-plot-open-pipe.png). Then "View Output File" writes pile.txt beside the project and asks
# the desktop (xdg-open, replaced by a recorder) to open it; with the project's folder removed it
# shows the "Could not save file:" box (text-results-failure.png).
mkdir -p "$work/text/bin"
cat >"$work/text/bin/xdg-open" <<RECORDER
#!/bin/sh
printf '%s\n' "\$@" >>"$work/text/opened.log"
RECORDER
chmod +x "$work/text/bin/xdg-open"
run_env=("PATH=$work/text/bin:$PATH")
results_window_on_example "$work/text/project"
run_env=()

multiple=$(results_toolbar 40127 '^Single Axial Design Capacity Plot for Multiple Pile Sections$')
xdotool windowraise "$multiple" 2>/dev/null || true
sleep 1
screenshot "$multiple" multiple-plot.png
xdotool windowactivate --sync "$multiple" 2>/dev/null || true
xdotool key Escape
wait_gone '^Single Axial Design Capacity Plot' "Escape in the multiple load case plot"

design=$(results_toolbar 40129 '^Axial Pile Design Caspacity - ')
xdotool windowraise "$design" 2>/dev/null || true
sleep 1
screenshot "$design" design-plot.png
# The section combo has the dialog's first focus; a click on its "Pile Section" label gives the
# dialog the keyboard.
xdotool windowactivate --sync "$design" 2>/dev/null || true
geometry "$design"
xdotool mousemove --sync $((X + 470 * 6 / 4)) $((Y + 10 * 13 / 8))
xdotool click 1
xdotool mousemove --sync 5 5
xdotool key Down
sleep 1
xdotool key Up
sleep 1.5
screenshot "$design" design-plot-open-pipe.png
xdotool windowactivate --sync "$design" 2>/dev/null || true
xdotool key Escape
wait_gone '^Axial Pile Design Caspacity - ' "Escape in the design capacity plot"
echo "design plots: the multiple load case plot and the design capacity plot in both forms from the toolbar; screenshots written"

# View Output File: the toolbar's second button, right of Print Report. No window comes of it,
# so the click is given again, at most three times, until the desktop is asked to open the file.
text_file=$work/text/project/pile.txt
for ((attempt = 1; attempt <= 3; ++attempt)); do
  xdotool windowactivate --sync "$output" 2>/dev/null || true
  geometry "$output"
  xdotool mousemove --sync $((X + 38)) $((Y + 34))
  xdotool click 1
  xdotool mousemove --sync 5 5
  deadline=$((SECONDS + 8))
  while ((SECONDS < deadline)); do
    [[ -s $work/text/opened.log ]] && break 2
    sleep 0.2
  done
done
[[ -s $text_file ]] || fail "View Output File wrote no $text_file"
grep -q "Program: Fundara" "$text_file" || fail "$text_file has no program line"
grep -q "Soil Layer Thickness Input" "$text_file" || fail "$text_file has no soil layer table"
grep -q "pile.txt" "$work/text/opened.log" 2>/dev/null ||
  fail "xdg-open was not asked to open pile.txt (log: $(cat "$work/text/opened.log" 2>/dev/null))"
echo "view output file: the toolbar button wrote pile.txt beside the project and xdg-open was asked to open it"

# The project's folder removed: the box. Pop-up menus and tooltips of the program are titled
# "Fundara" too, so the box is the window of that title of a message box's size.
rm -rf "$work/text/project"
: >"$work/text/opened.log"
failure_box() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Fundara$' 2>/dev/null); do
    geometry "$id"
    ((WIDTH >= 200 && HEIGHT >= 80)) && { echo "$id"; return 0; }
  done
  return 1
}
box=""
for ((attempt = 1; attempt <= 3 && ${#box} == 0; ++attempt)); do
  xdotool windowactivate --sync "$output" 2>/dev/null || true
  geometry "$output"
  xdotool mousemove --sync $((X + 38)) $((Y + 34))
  xdotool click 1
  xdotool mousemove --sync 5 5
  for ((i = 0; i < 32; ++i)); do
    box=$(failure_box) && break
    sleep 0.25
  done
done
[[ -n $box ]] || fail "View Output File with the project's folder removed showed no box"
sleep 0.8
screenshot "$box" text-results-failure.png
[[ ! -s $work/text/opened.log ]] || fail "the desktop was asked to open a file that could not be written"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
echo "view output file: with the project's folder removed the box showed and nothing was opened; screenshot written"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

echo DBG-DONE

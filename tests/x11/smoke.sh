#!/usr/bin/env bash
# X11 smoke test: the application and the toolkit demo on a real X server (Xvfb, xcb platform).
#
#   tests/x11/smoke.sh [BUILD_DIR]        (default BUILD_DIR: build/release)
#   FUNDARA_UPDATE_SCREENSHOTS=1 tests/x11/smoke.sh [BUILD_DIR]
#                                         the same, and a passing run copies its pictures to
#                                         docs/screenshots/ (a change to them that is meant)
#
# The pictures named screenshots/<name> below are written to BUILD_DIR/screenshots/; the run
# leaves the checkout as it was.
#
# First, tests/x11/window_manager.sh: on an X server of its own (1366 x 768) with openbox, the
# main window, Pile Sections and the results window each with its whole frame, caption
# included, on the screen (screenshots/main-window-managed.png, the main window under openbox).
#
# Then checks, on a 1920 x 1080 x 24 virtual screen:
#  1. app/fundara without an argument maps a window titled "Fundara" and the start-up dialog
#     "New Model Initialization" over it; a pixel of the ground-profile picture is white. The
#     window with the dialog is written to screenshots/start-up.png. Started on a project
#     (the first examples/*.fdr, else a project of the seed writer), the window is titled
#     "Fundara  -  [<the file's absolute name>]" and its ground profile shows the example's clay
#     layer (a pixel of its colour; screenshots/main-window.png, with the input tree); a
#     right click on the ground profile opens its pop-up menu (screenshots/profile-menu.png);
#     Alt+A, Enter (Analyze > Run Analysis) shows the "Analyze" dialog and the run saves the project;
#     the window with the dialog is written to screenshots/run-analysis.png.
#     OK of the Analyze dialog then opens the window titled "Fundara Output  -  [<the file>]"
#     (continued below, in the application's part): screenshots/results-window.png with its
#     charts, screenshots/results-table.png after a click on its "Table" tab, and
#     screenshots/plot-selection.png, the dialog the charts' pop-up menu opens. Made 600 x
#     400 and then as large as it opened, the results window shows the page whole again, as it
#     did when it opened, under 1 % of its pixels apart
#     (screenshots/results-window-after-narrow.png). The main
#     window, the start-up dialog and the results window (a child window) carry the program's
#     icon: xprop reads it from each one's _NET_WM_ICON.
#  2. toolkit-demo --event-log (built under tests/) reports a client of 1366 x 768, and a left
#     click in its client area prints a record of event kind 4 with button 1.
#  3. In the demo, a right click opens the floating menu, whose Blue item (key b) prints a
#     command record (kind 2) of 40063; Control+G gives 40062 through the menu's shortcut; the
#     View menu's Side toolbar (Alt+V, s) gives 40072; Control+P (Windows > Split window) gives
#     40085 and maps a window titled "Split window" (two panes, the second with a toolbar and
#     a status bar) over the main window, and the demo keeps running. The main window's
#     rectangle, with its menu bar, toolbars, three-pane status bar and the split window on
#     top, is written to screenshots/toolkit-demo.png.
#  4. Control+L gives 40086 and shows the dialog titled "Soil Layer" with its tab pages over the
#     split window, whose first pane carries a combined dialog; that rectangle is written to
#     screenshots/dialog-demo.png. Escape in the dialog prints a push of button 2 of
#     dialog 120.
#  5. Control+K gives 40087 and shows the dialog titled "Dialog Fields", a field of every kind
#     filled by the put routines; the dialog's own rectangle is written to
#     screenshots/dialog-fields.png. Escape in it prints a push of button 2 of dialog 140.
#  6. Control+J gives 40088 and shows the dialog titled "Grid Dialog", a grid of every column
#     type with a header, row labels, colours and a locked cell, filled by the grid routines;
#     the dialog's rectangle is written to screenshots/grid-dialog.png. Escape in it
#     prints a push of button 2 of dialog 150.
#  7. Control+E gives 40090 and opens the window titled "Grid Editor", split into two editors
#     of that grid with their toolbars: above, a caption-less pane without menus, loaded from a
#     file the grid was saved to, whose status bar has Row, Column and file name panes; below,
#     a captioned pane with the editor's menus, its whole grid selected (a locked cell in it),
#     whose Edit menu Alt+E opens: Copy on, Cut and Delete greyed, the toolbar's buttons on. The window is written to
#     screenshots/grid-editor.png; Escape closes the menu.
#  8. Alt+M, b (More > Bitmap viewer) gives 40101 and opens the window titled "Bitmap viewer", a
#     memory bitmap larger than the window shown with both scroll bars; Control+End in it
#     scrolls to the right end and prints a viewer-scroll record (kind 15) with a horizontal
#     position above 0; the window is written to screenshots/bitmap-viewer.png.
#     Alt+M, x (More > Text editor) gives 40104 and opens the window titled "Text Editor - [...
#     notes.rtf]", a rich-text editor of three buffers (a Rich Text fixture, a plain notes file
#     and a listing the demo writes and formats) showing the first, with its command row and Go
#     button and the demo's Listing menu after the editor's own; the window is written to
#     screenshots/editor.png. Its find dialog finds the omega sign of the Rich Text file
#     (screenshots/editor-find.png); Find Next once more shows the "End of text reached"
#     box transient for the find dialog (xprop's WM_TRANSIENT_FOR), and F3 from the text's end
#     with the dialog closed shows it transient for the editor's frame.
#  8d. In that text editor, with the keyboard in its command line (a click) and then in its text
#     (Tab), Caps Lock and then Num Lock, each pressed and released twice through XTest (xdotool
#     keydown, keyup): the first press lights CAPS (NUM) in the editor's status bar; after the
#     second, whose lock the X server releases only as the key comes up, the status bar is as it
#     was before the first press, the pane empty.
#  8e. In that text editor, Control+P shows the "Page Setup" dialog, F12 the Save As file dialog
#     "Select File" and Control+G "Goto Line", each transient for the editor's frame (xprop's
#     WM_TRANSIENT_FOR); after Escape in each the focus is back in the editor's frame, and keys
#     typed then go into the text, not into the command line: the caret's column in the status
#     bar moves.
#  9. Alt+M, c (More > Child dialog with a caption) gives 40111 and shows dialog 170 inside the
#     main window with a caption line of its own (screenshots/child-dialog.png, the main
#     window); a right click on that line pops the dialog's system menu, whose Close (key c)
#     prints a push of button 2 of dialog 170.
# 10. In a fresh demo, Control+Shift+F (More > Message box over frozen windows) gives 40130:
#     with no compositing manager on the virtual screen the demo reports "freeze
#     composition=0 frozen=1", paints its main window red, freezes it, paints it green and
#     shows the box titled "Frozen windows". While the box is open the main window still shows
#     red (screenshots/frozen-windows.png); Enter closes the box and the window shows green.
# 11. More > Trackbar with a selection (Alt+M, t) gives 40103 and shows the dialog titled
#     "Trackbar"; the dialog, its selection painted as a band, is written to
#     screenshots/trackbar.png. Shift+Right in it prints a field change of dialog 175;
#     Escape prints a push of button 2 of dialog 175.
# 11b. More > Image file... (Alt+M, i) gives 40112; the file dialog "Image file", answered by
#     typing a PNG fixture's path, draws the picture into the main window: its type, size and
#     status printed, a pixel of each of its four quarters checked on the screen
#     (screenshots/image-file.png).
# 11c. Hardcopy > Device and Hardcopy > Set Up... open the raster printer's set-up
#     (screenshots/plot-setup.png) and PostScript's (screenshots/postscript-setup.png);
#     Escape cancels each (the demo prints "hardcopy set-up answer 2").
# 11d. More > Metafile picture (Alt+M, m) gives 40113 and shows "Metafile picture": the memory
#     metafile the demo records and the metafile resource it registers, each in its static
#     (screenshots/metafile-picture.png); Escape prints a push of button 2 of dialog 176.
# 11e. In a demo started in an empty folder, Hardcopy > Device > HP-GL plotter and Hardcopy >
#     Print Picture write the hardcopy tests' two-page picture to halvplot.plt there.
# 12. The application on the project again, its soil dialogs opened by keys. Define shares its
#     mnemonic with Display, so the Define menu is reached by Alt+F and Right; Down to Soil
#     Materials and Enter shows "Material Sets - Driven Piles" (208) with the example's
#     materials (screenshots/material-sets.png); Tab to its Edit button and Space shows
#     "Driven Pile Material Input  - Material No 1" (207); Escape closes both. The second material (the example's API sand) by Down and Edit, and a
#     click on the "..." button beside its bearing capacity factor shows the typical-value table
#     "Design Parameters (API 2002)" (screenshots/typical-values.png). Define > Soil Layers
#     the same way shows "Soil Layers" (186) with the example's layers in their materials'
#     colours (screenshots/soil-layers.png). With the project file deleted behind the
#     program's back, a tick clicked in Define > Downdrag Option and its OK show the change check's box titled
#     "Fundara" (screenshots/change-check.png), whose OK saves the project again.
# 13. In the same session: Define > Analysis Option by keys shows the dialog
#     titled "Analysis Option" (screenshots/analysis-option.png); Define > Pile Axial Load
#     for Settlement shows "Define Pile Head Loads", whose "Define Pile Lengths for Settlement
#     Analysis" button (Tab, Tab, Space) shows "Define pile lengths for settlement analysis"
#     (screenshots/settlement-lengths.png); Escape closes each.
# 13b. On a fresh copy of the project: Define > Analysis Option, Tab, Tab to the maximum pile length, "-5"
#     typed over it and Return (its OK): the dialog stays, the refused text selected in the
#     field (screenshots/bad-number.png); "7" typed then replaces the selection, and Return
#     stores it and closes the dialog.
# 13c. On a fresh copy of the project: Define > Soil Materials, Edit of the first material, Tabs
#     to its total unit weight, "-5" typed over it and Return (its OK): the dialog stays with the
#     refused text selected in the field (screenshots/material.png).
# 14. app/fundara on a fresh copy of the project: a click on
#     the input panel's section list, Tabs to its Edit button and Space show the dialog titled
#     "View/Edit Pile Section - 1", written to screenshots/pile-section.png.
# 14b. app/fundara on another fresh copy: Define > Unit > English Units by keys, then File > Open
#     shows the question about unsaved work, "Saving File Confirm", before any file dialog
#     (screenshots/unsaved-open.png); Escape (Cancel) keeps the window, its project and
#     the file as they were.
# 14c. app/fundara on another fresh copy: in Define > Soil Layers layer 1's top typed as 5, Apply
#     and OK; File > Save As under a new name, File > Exit; the program started again on that
#     file shows the ground profile it showed before it ended, pixel for pixel, the ground at 5
#     (screenshots/reopened-profile.png).
# 15. Define > CPT Manager by keys, its Add button, the file type dialog's Next, the file dialog
#     answered by typing a fixture's path, then Import: the manager lists the CPT
#     (screenshots/cpt-manager.png) and the CPT Plots window shows it
#     (screenshots/cpt-plots.png).
# 15a. In the same session, Escape closes the plots window and a click on the manager's Option
#     button shows "CPT Option Setting" with every label and its unit whole, "Drill Out Depth
#     (m)" among them (screenshots/cpt-options.png); Escape closes it.
# 15b, 15c. Tool > Short Pile Lateral Capacity and Tool > Rock Socket Lateral Capacity, each run
#     from its window's Analyze menu: the output lines of the results figure show (pixels in
#     their band of the picture), then short-pile-tool.png and rock-socket-tool.png.
# 15d. The program on a project saved with results: OK of Define > Soil Layers after a change
#     asks the Unlock question (locked-define.png); Cancel keeps the dialog and the file. The
#     rock-socket tool's inputs typed and run: method 4 at H 3000 kN
#     (rock-socket-large-force.png) and with no length satisfying the equilibrium
#     (rock-socket-no-solution.png).
# 15e. The rock-socket tool on method 4 through a change of Define > Analysis Inputs' standard
#     list: the picture keeps method 4's input figure, pixel for pixel
#     (rock-socket-standard.png).
# 16. tests/results-views opens each results view that no command opens, over the program's
#     window on the project: plot-style.png, summary-table.png, results-dialog.png,
#     curve-style.png, calc-text.png, single-pile-plot.png and qw-table.png in screenshots/.
# 17. tests/results-views opens the design capacity table of pile section 1
#     (screenshots/design-table.png); Escape closes it. Then it prints the design capacity
#     chart's printer twins, which no command prints, into a PDF of two pages, shown side by
#     side as design-plot-print.png.
# 18. The application on a fresh copy of the example, with a recording xdg-open first on PATH:
#     Run Analysis and OK open the results window. Its toolbar opens the multiple load case plot
#     (multiple-plot.png) and the design capacity plot (design-plot.png, and after a section
#     change design-plot-open-pipe.png); View Output File writes pile.txt beside the project and
#     asks xdg-open to open it; with the project's folder removed it shows the "Could not save
#     file:" box (text-results-failure.png) and opens nothing.
# 19. tests/results-views opens the results window and from it "More Pile Settlement Analysis
#     Results" (distributions.png), then the axial load transfer plot and the lateral
#     load-deflection plot that no command opens (axial-load-transfer.png, lateral-plot.png).
# 20. The application on another fresh copy of the example, run to its results window: its
#     toolbar opens the t-z curves window (tz-curves.png) and the q-z curves window
#     (qz-curves.png).
# 21. Between the two, in the t-z window, the chart's pop-up Table shows the t-z curve table
#     (tz-table.png).
# 22. The application on another fresh copy of the example, run to its results window: its
#     toolbar opens the load-settlement curves window (load-settlement-curves.png), whose chart's
#     pop-up Table shows the data table (settlement-table.png); the Fleming window
#     (fleming-curves.png); the distributions window, whose chart's Table shows the distribution
#     table (distribution-table.png).
# 23. In the same session, Print Report from the toolbar: Page Setup (report-page-setup.png)
#     confirmed by Enter, the PDF prompt answered, the PDF's page count checked against the
#     project's layers and sections, pages 1 and 2 as report-page-1.png and report-page-2.png.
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
  for tool in xvfb-run xdotool xwininfo xprop xmodmap import convert od flock; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install adds it)"
  done
  # -a: a free display number, so that parallel runs do not meet.
  exec env FUNDARA_SMOKE_INSIDE=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
    bash "$0" "$build"
fi

# ---- inside the X server ---------------------------------------------------------------
export QT_QPA_PLATFORM=xcb
# The text caret does not blink: caught in either phase, it would make two runs' pictures of a
# field with the focus differ.
export FUNDARA_STEADY_CARET=1
# The omega sign is on no key of the virtual keyboard. Typed, xdotool would bind a spare key to
# it for the moment of the key and take the binding back: a program that reads the new key map
# late reads nothing. Bound to a spare key here, before any program starts, it is on that key in
# every program's first key map, and pressed as a key.
spare=$(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { last = $2 } END { print last }')
[[ -n $spare ]] || fail "the key map has no spare key for the omega sign"
xmodmap -e "keycode $spare = Greek_OMEGA"
xmodmap -pke | grep -qw Greek_OMEGA || fail "xmodmap did not bind the omega sign to key $spare"
app=$build/app/fundara
[[ -x $app ]] || fail "$app is not built"
demo=$(find "$build/tests" -name toolkit-demo -type f -perm -u+x 2>/dev/null | head -n 1)
[[ -n $demo ]] || fail "toolkit-demo is not built under $build/tests"
seeds=$build/tests/make_project_file_seeds

# The run works in the build tree, in folders of fixed names: the projects' paths show in the
# pictures' status bars, which a temporary folder's name would change from run to run. The
# pictures go to screenshots/ there, not into the checkout; a passing run with
# FUNDARA_UPDATE_SCREENSHOTS=1 copies them to docs/screenshots/, for a change to them that is meant.
work=$build/smoke
shots=$build/screenshots
exec 9>"$build/smoke.lock"
flock -n 9 || fail "another smoke test runs on $build"
rm -rf "$work" "$shots"
mkdir -p "$work" "$shots"
source "$root/tests/x11/ends.sh"

# The program under a window manager, on an X server of its own (tests/x11/window_manager.sh):
# each window's frame, caption included, within a 1366 x 768 screen; its picture joins these.
bash "$root/tests/x11/window_manager.sh" "$build" "$shots" || fail "the program's windows under a window manager"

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

# Waits until the keyboard is in a window: the X server's input focus, which the program gives
# a window it shows or one clicked into. A key sent before would go to the window that had it.
# Without a window manager no one else gives the focus: after 2 s it is asked for. What names
# the window in the failure.
keyboard_in() {
  local id=$1 what=$2 start=$SECONDS
  until [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$id" ]]; do
    ((SECONDS - start < 10)) || fail "the keyboard did not reach $what within 10 s"
    if ((SECONDS - start >= 2)); then xdotool windowfocus "$id" 2>/dev/null || true; fi
    sleep 0.1
  done
}

# The ids of a process's visible windows (its menus among them), one a line.
shown_windows() {
  xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | sort || true
}

# Waits until a process's visible windows are no longer the ones given (shown_windows), at
# most the seconds given (default 10); false if they stay.
windows_change() {
  local pid=$1 before=$2 deadline=$((SECONDS + ${3:-10}))
  while [[ $(shown_windows "$pid") == "$before" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Waits until a process's visible windows are the ones given again (shown_windows): the menus
# that keys opened have closed. What names the keys in the failure.
windows_back() {
  local pid=$1 before=$2 what=$3 deadline=$((SECONDS + 10))
  until [[ $(shown_windows "$pid") == "$before" ]]; do
    ((SECONDS < deadline)) || fail "$what left a menu or window open"
    sleep 0.1
  done
}

# Keys that open a menu, or close one and open the next (xdotool key's arguments) in a window of
# the process: pressed, then waited for until the menu shows, so that the next key finds it.
menu_keys() {
  local pid=$1 before
  shift
  before=$(shown_windows "$pid")
  xdotool key "$@"
  windows_change "$pid" "$before" || fail "the keys $* opened no menu within 10 s"
}

# The menu bar's menu of a key (alt+f) in the program's main window, the keyboard given to it
# first: a window that has just shown its project may lose the key, which is given again, at
# most three times, until the menu shows.
main_menu() {
  local key=$1 attempt before
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    keyboard_to_main_window
    before=$(shown_windows "$app_pid")
    xdotool key "$key"
    windows_change "$app_pid" "$before" 5 && return 0
  done
  fail "$key opened no menu of the program's main window"
}

# A click that opens a menu (a menu bar's title): given, then waited for until the menu shows.
click_menu() {
  local pid=$1 what=$2 before
  before=$(shown_windows "$pid")
  xdotool click 1
  windows_change "$pid" "$before" || fail "a click on $what opened no menu within 10 s"
}

# A checksum of a window's pixels.
window_sum() {
  import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# Waits until a window's pixels differ from the checksum given (window_sum): the sign that the
# program has taken a key or click whose effect shows nowhere else, before the next that needs it.
picture_changes() {
  local id=$1 before=$2 what=$3 deadline=$((SECONDS + 10))
  while [[ $(window_sum "$id") == "$before" ]]; do
    ((SECONDS < deadline)) || fail "$what changed nothing in its window within 10 s"
    sleep 0.1
  done
}

# Sets X Y WIDTH HEIGHT of a window.
geometry() {
  local id=$1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [[ -n ${WIDTH:-} && -n ${HEIGHT:-} ]] || fail "no geometry for window $id"
}

# True if the first window is the second or lies inside it (a child of a child...).
window_within() {
  local w=$1 top=$2 depth
  for ((depth = 0; depth < 16; ++depth)); do
    [[ -n $w ]] && ((w != 0)) || return 1
    ((w == top)) && return 0
    w=$(xwininfo -id "$w" -children 2>/dev/null | sed -nE 's/.*Parent window id: (0x[0-9a-fA-F]+).*/\1/p')
  done
  return 1
}

# Raises a window, moves the pointer to a point of the screen and waits until the window under
# the pointer is that window or lies inside it, so that the click that follows lands there.
# Without a window manager a window shown a moment ago may be raised by the program only later,
# and a click that came first would land on the window below it (which a click raises in turn).
pointer_on() {
  local id=$1 px=$2 py=$3 deadline=$((SECONDS + 10)) under
  while :; do
    xdotool windowraise "$id" 2>/dev/null || true
    xdotool mousemove --sync "$px" "$py"
    under=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
    window_within "$under" "$id" && return 0
    ((SECONDS < deadline)) || fail "window $id was not on top at $px, $py within 10 s"
    sleep 0.1
  done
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

# Writes a window's rectangle, cut out of a root screenshot, to screenshots/<name>; leaves
# X Y WIDTH HEIGHT set to the window's. No time stamps in the file, so an unchanged window
# gives an unchanged file.
crop_window() {
  local shot=$1 id=$2 name=$3
  geometry "$id"
  convert "$shot" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
    -define png:exclude-chunks=date,time "$shots/$name"
}

# A root screenshot now, cut to a window as crop_window does. A field with the keyboard blinks
# its caret, half a second shown and half hidden: the screen is taken four times one after the
# other (each take lasts a few tenths of a second) and, of the window's pictures, the darkest
# kept, the caret shown, so that the picture does not change from run to run with the blink.
# The root screenshot kept is $work/<name>.
screenshot() {
  local id=$1 name=$2 i mean darkest="" kept=0
  for ((i = 0; i < 4; ++i)); do import -window root "$work/shot-$i.miff"; done
  geometry "$id"
  for ((i = 0; i < 4; ++i)); do
    mean=$(convert "$work/shot-$i.miff" -crop "${WIDTH}x${HEIGHT}+$X+$Y" -colorspace gray -format '%[fx:mean]' info:)
    if [[ -z $darkest ]] || awk -v a="$mean" -v b="$darkest" 'BEGIN { exit !(a < b) }'; then
      darkest=$mean
      kept=$i
    fi
  done
  convert "$work/shot-$kept.miff" "$work/$name"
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
  geometry "$win"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  pointer_on "$win" $((X + 40)) $((Y + 600))
  xdotool click 1
  keyboard_in "$win" "the demo's main window"
  xdotool key "$keys"
  wait_for_line "$work/demo.out" "$(command_line "$command")" "command $command from $what" "$demo_pid"
}

# Escape in a dialog of the demo is its Cancel: waits for the push of button 2 of the dialog.
escape_cancels() {
  local id=$1 dialog=$2 what=$3
  keyboard_in "$id" "$what"
  xdotool key Escape
  wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}3[[:space:]]+window${field}$dialog[[:space:]]+value1${field}2([[:space:]]|\$)" \
    "push of button 2 from $what" "$demo_pid"
}

# Without a window manager the keyboard follows a click: one on the ground profile of the
# application's window $win.
keyboard_to_main_window() {
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  geometry "$win"
  pointer_on "$win" $((X + WIDTH - 300)) $((Y + HEIGHT - 300))
  xdotool click 1
  xdotool mousemove --sync 5 5
  keyboard_in "$win" "the program's main window"
}

# The application on a fresh copy of the example (else the seed project) in folder $1, run by
# Analyze > Run Analysis and OK of the Analyze dialog: sets app_pid, win and output, the results
# window. Settings for the program's environment come in the array run_env.
run_env=()
results_window_on_example() {
  local dir=$1 file=$1/pile.fdr before deadline attempt i shown
  mkdir -p "$dir"
  if [[ -n $example ]]; then cp "$example" "$file"; else cp "$work/project/seed_v261_input" "$file"; fi
  env "${run_env[@]}" "$app" "$file" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  pids+=("$app_pid")
  win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
  before=$(stat -c %Y.%s "$file")
  # The window takes keys once its project is shown: the menu's keys are given again, at most
  # three times, until the run's dialog comes.
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    keyboard_to_main_window
    shown=$(shown_windows "$app_pid")
    xdotool key alt+a
    windows_change "$app_pid" "$shown" 5 || continue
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
  keyboard_in "$analyze" "the Analyze dialog"
  xdotool key --window "$analyze" Return
  # The key goes down through the server and, once OK has hidden the dialog, may come up as an
  # event sent to that window alone: the server would keep Return down and repeat it into
  # whichever window shows next. Let it go for certain.
  xdotool keyup Return
  output=$(find_window "$app_pid" "$work/app.err" '^Fundara Output  -  \[.*\]$')
  keyboard_in "$output" "the results window"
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
    pointer_on "$output" $((X + x)) $((Y + 34))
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

# A right click at a window's point, then keys in its pop-up menu, until a window of the title
# shows: a pop-up opened by a synthetic click now and then does not show, so it is tried again,
# at most three times. Prints the window's id. A window of the title other than the one clicked
# counts: a table may share its chart window's title.
popup_item() {
  local id=$1 x=$2 y=$3 keys=$4 pattern=$5 attempt i shown before
  for ((attempt = 1; attempt <= 3; ++attempt)); do
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    geometry "$id"
    pointer_on "$id" $((X + x)) $((Y + y))
    before=$(shown_windows "$app_pid")
    xdotool click 3
    windows_change "$app_pid" "$before" 5 || continue
    xdotool key $keys
    xdotool mousemove --sync 5 5
    for ((i = 0; i < 20; ++i)); do
      for shown in $(xdotool search --all --onlyvisible --pid "$app_pid" --name "$pattern" 2>/dev/null || true); do
        [[ $shown != "$id" ]] && { echo "$shown"; return 0; }
      done
      sleep 0.25
    done
    # A menu left open takes the next click: Escape closes it.
    xdotool key Escape
  done
  fail "the pop-up's $keys showed no window titled \"$pattern\""
}

# Checks that a window carries the program's icon in its _NET_WM_ICON (read with xprop): the
# 32 x 32 image among those it holds equals resources/application_icon32.png, each opaque pixel
# as drawn and each transparent one transparent. What names the window in the failure.
expect_program_icon() {
  local id=$1 what=$2 held expected
  held=$(xprop -id "$id" -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON //p' || true)
  [[ $held =~ ^[0-9] ]] || fail "$what has no _NET_WM_ICON (xprop: $(xprop -id "$id" _NET_WM_ICON 2>&1 | head -c 200))"
  expected=$(convert "$root/resources/application_icon32.png" -depth 8 rgba:- | od -An -v -tu1 | tr -s ' \n' ' ')
  awk -v held="$held" -v expected="$expected" 'BEGIN {
    n = split(held, v, /, */)
    m = split(expected, p, / +/)
    k = 0
    for (i = 1; i <= m; ++i) if (p[i] != "") c[k++] = p[i]
    for (at = 1; at + 1 <= n; at += 2 + v[at] * v[at + 1]) {
      if (v[at] != 32 || v[at + 1] != 32) continue
      for (j = 0; j < 32 * 32; ++j) {
        r = c[4 * j]; g = c[4 * j + 1]; b = c[4 * j + 2]; a = c[4 * j + 3]
        pixel = v[at + 2 + j]
        if (a == 0) { if (int(pixel / 16777216) != 0) exit 2; continue }
        if (pixel != a * 16777216 + r * 65536 + g * 256 + b) exit 2
      }
      exit 0
    }
    exit 1
  }' || fail "$what does not carry the program's icon in its _NET_WM_ICON"
  echo "icon: $what carries the program's icon (_NET_WM_ICON)"
}

# Waits until no visible window of the program (or of the process given) has a title matching
# the pattern.
wait_gone() {
  local pattern=$1 what=$2 pid=${3:-$app_pid} deadline=$((SECONDS + 10))
  while xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || fail "$what did not close within 10 s"
    sleep 0.2
  done
}

# ---- 1. the application: the start-up dialog, a project, Run Analysis -----------------------
# A home of its own: no recent files of the user's, and the debug log stays in the scratch folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state
mkdir -p "$HOME"
"$app" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err")
startup=$(find_window "$app_pid" "$work/app.err" '^New Model Initialization$')
geometry "$win"
# Well inside the ground-profile picture, below the dialog: erased white until a project shows.
px=$((X + WIDTH - 120))
py=$((Y + HEIGHT - 80))
xdotool windowraise "$startup" 2>/dev/null || true
colour=""
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  import -window root "$work/root.png"
  colour=$(pixel_hex "$work/root.png" "$px" "$py")
  [[ $colour == "#FFFFFF" ]] && break
  sleep 0.3
done
[[ $colour == "#FFFFFF" ]] || fail "pixel of the ground profile ($px, $py) is $colour, expected #FFFFFF"
crop_window "$work/root.png" "$win" start-up.png
echo "start-up: window ${WIDTH} x ${HEIGHT} at ($X, $Y), start-up dialog shown, ground profile white"
# The frame and its dialogs carry the program's icon (no window manager shows it here).
expect_program_icon "$win" "the main window"
expect_program_icon "$startup" "the start-up dialog \"New Model Initialization\""
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# The project: a copy, since the run saves into it.
example=$(ls "$root"/examples/*.fdr 2>/dev/null | head -n 1 || true)
project=$work/project/pile.fdr
mkdir -p "$work/project"
if [[ -n $example ]]; then
  cp "$example" "$project"
else
  [[ -x $seeds ]] || fail "no examples/*.fdr and $seeds is not built"
  "$seeds" "$work/project" >/dev/null || fail "the seed writer failed"
  cp "$work/project/seed_v261_input" "$project"
fi
"$app" "$project" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
title=$(xdotool getwindowname "$win")
[[ $title == "Fundara  -  [$project]" ]] || fail "title \"$title\", expected \"Fundara  -  [$project]\""
xdotool mousemove --sync 5 5
sleep 1
screenshot "$win" main-window.png
# The example's ground profile fills the picture: down a column of it, the colour of its clay
# layer (material colour 0x4A6E96, red + 256 green + 65536 blue).
px=$((X + WIDTH - 120))
layer=$(convert "$work/main-window.png" -crop "1x${HEIGHT}+${px}+${Y}" -depth 8 txt:- |
          grep -oE '#[0-9A-Fa-f]{6}' | tr a-f A-F | grep -c '^#966E4A$' || true)
((layer > 0)) || fail "no pixel of the clay layer's colour #966E4A down column $px of the ground profile"
echo "project: title \"$title\"; the ground profile shows the clay layer; screenshot written"

# A right click on the ground profile opens its pop-up menu (Copy, Print Current Plot, Display
# Options) at the pointer; Escape closes it again.
shown_before=$(xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)
pointer_on "$win" $((X + WIDTH - 400)) $((Y + HEIGHT / 2))
xdotool click 3
menu_shown=""
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  (($(xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l) > shown_before)) && { menu_shown=1; break; }
  sleep 0.2
done
[[ -n $menu_shown ]] || fail "a right click on the ground profile opened no pop-up menu within 10 s"
sleep 0.5
screenshot "$win" profile-menu.png
xdotool key Escape
xdotool mousemove --sync 5 5
deadline=$((SECONDS + 10))
while (($(shown_windows "$app_pid" | wc -l) > shown_before)); do
  ((SECONDS < deadline)) || fail "Escape left the ground profile's pop-up menu open"
  sleep 0.1
done
echo "profile menu: a right click on the ground profile opened its pop-up menu; screenshot written"

# Analyze > Run Analysis by the menu's keys; the run ends by saving the project.
before=$(stat -c %Y.%s "$project")
main_menu alt+a
xdotool key Return
analyze=$(find_window "$app_pid" "$work/app.err" '^Analyze$')
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
  [[ $(stat -c %Y.%s "$project") != "$before" ]] && break
  sleep 0.3
done
[[ $(stat -c %Y.%s "$project") != "$before" ]] || fail "the run did not save the project within 60 s"
sleep 1
xdotool windowraise "$analyze" 2>/dev/null || true
sleep 0.3
screenshot "$win" run-analysis.png
echo "run analysis: the Analyze dialog showed and the project was saved; screenshot written"

# ---- 1. (continued) OK of the Analyze dialog: the results window, its charts and its table ---
keyboard_in "$analyze" "the Analyze dialog"
xdotool key --window "$analyze" Return
output=$(find_window "$app_pid" "$work/app.err" '^Fundara Output  -  \[.*\]$')
sleep 1.5
screenshot "$output" results-window.png
expect_program_icon "$output" "the results window (a child window)"
# The "Table" tab, right of "Plots" at the top of the results page (the right pane, beyond the
# list's pane and the page's upright toolbar). The list's pane is 2050 of 9999 of the window, but
# never narrower than the section list's design (208 dialog units, 312 pixels, with its border).
xdotool windowactivate --sync "$output" 2>/dev/null || true
geometry "$output"
left=$((WIDTH * 2050 / 9999))
((left >= 316)) || left=316
pointer_on "$output" $((X + left + 100)) $((Y + 59))
xdotool click 1
xdotool mousemove --sync 5 5
sleep 1
screenshot "$output" results-table.png
cmp -s "$shots/results-window.png" "$shots/results-table.png" &&
  fail "the click on the results page's Table tab changed nothing"
# Back on "Plots", left of "Table", the charts' pop-up menu: its "Select Plot Results" opens the
# Plot Selection dialog.
pointer_on "$output" $((X + left + 48)) $((Y + 59))
xdotool click 1
xdotool mousemove --sync 5 5
sleep 1
# Without a window manager a pop-up menu opened by a synthetic click now and then does not show
# (the click is delivered and the menu is asked for): the click is given again, at most three
# times, until the dialog comes.
for ((attempt = 1; attempt <= 3; ++attempt)); do
  pointer_on "$output" $((X + 700)) $((Y + 400))
  shown=$(shown_windows "$app_pid")
  xdotool click 3
  windows_change "$app_pid" "$shown" 5 || continue
  xdotool key Down Down Return
  xdotool mousemove --sync 5 5
  for ((i = 0; i < 20; ++i)); do
    xdotool search --all --onlyvisible --pid "$app_pid" --name '^Plot results selection' >/dev/null 2>&1 && break 2
    sleep 0.25
  done
done
selection=$(find_window "$app_pid" "$work/app.err" '^Plot results selection')
sleep 1
screenshot "$selection" plot-selection.png
echo "results window: OK of the Analyze dialog opened it; charts, table and plot selection screenshots written"
# The selection closed, the results window made narrow and then as large as it opened: the page
# comes back whole, the same picture as when the window opened (a few pixels of focus aside).
keyboard_in "$selection" "the plot selection dialog"
xdotool key Escape
for ((i = 0; i < 40; ++i)); do
  xdotool search --all --onlyvisible --pid "$app_pid" --name '^Plot results selection' >/dev/null 2>&1 || break
  sleep 0.25
done
geometry "$output"
opened_width=$WIDTH opened_height=$HEIGHT
xdotool windowsize "$output" 600 400
sleep 1.5
xdotool windowsize "$output" "$opened_width" "$opened_height"
sleep 1.5
screenshot "$output" results-window-after-narrow.png
((WIDTH == opened_width && HEIGHT == opened_height)) ||
  fail "the results window is $WIDTH x $HEIGHT after its resize back to $opened_width x $opened_height"
changed=$(compare -metric AE "$shots/results-window.png" \
            "$shots/results-window-after-narrow.png" null: 2>&1 >/dev/null || true)
changed=${changed%% *}
[[ $changed =~ ^[0-9]+$ ]] || fail "the two results window screenshots could not be compared: $changed"
((changed * 100 < WIDTH * HEIGHT)) ||
  fail "the results window made narrow and large again differs from it as opened in $changed pixels"
echo "results window: narrow, then large again, it shows the page whole ($changed pixels differ); screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 12. the application's soil dialogs, opened by keys ---------------------------------------
"$app" "$project" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
# Item n (from 1, separators not counted) of the Define menu by keys.
define_item() {
  local n=$1 i
  main_menu alt+f
  menu_keys "$app_pid" Right
  for ((i = 1; i < n; ++i)); do xdotool key Down; done
  xdotool key Return
}
# A dialog of the application in its own rectangle, once it has painted.
dialog_shot() {
  local id=$1 name=$2
  xdotool windowraise "$id" 2>/dev/null || true
  sleep 0.8
  screenshot "$id" "$name"
}
# Escape in a dialog of the program: its close box, which stores and hides it.
close_by_escape() {
  local id=$1 title=$2 deadline=$((SECONDS + 10))
  keyboard_in "$id" "the dialog \"$title\""
  xdotool key Escape
  while ((SECONDS < deadline)); do
    xdotool search --all --onlyvisible --pid "$app_pid" --name "^$title\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "Escape left the dialog \"$title\" open"
}
define_item 5
sets=$(find_window "$app_pid" "$work/app.err" '^Material Sets - Driven Piles$')
dialog_shot "$sets" material-sets.png
# The list has the focus: the third Tab reaches Edit (after New and Delete).
keyboard_in "$sets" "Material Sets"
xdotool key Tab Tab Tab space
material=$(find_window "$app_pid" "$work/app.err" '^Driven Pile Material Input  - Material No 1$')
xdotool windowraise "$material" 2>/dev/null || true
keyboard_in "$material" "the material dialog"
xdotool key Escape
# The second material, the example's API sand: Down in the list, Edit, and a click on the "..."
# button beside its bearing capacity factor (the second of the advanced properties, 422 and 372
# pixels into the dialog) opens the API table of typical values.
# Closed, the material dialog gives the focus back to Edit, which opened it: three Shift+Tabs
# go back to the list.
keyboard_in "$sets" "Material Sets"
xdotool key shift+Tab shift+Tab shift+Tab
before=$(window_sum "$sets")
xdotool key Down
picture_changes "$sets" "$before" "Down in the list of Material Sets"
xdotool key Tab Tab Tab space
sand=$(find_window "$app_pid" "$work/app.err" '^Driven Pile Material Input  - Material No 2$')
xdotool windowraise "$sand" 2>/dev/null || true
sleep 0.8
geometry "$sand"
pointer_on "$sand" $((X + 422)) $((Y + 372))
xdotool click 1
xdotool mousemove --sync 5 5
typical=$(find_window "$app_pid" "$work/app.err" '^Design Parameters \(API 2002\)$')
dialog_shot "$typical" typical-values.png
echo "typical values: the material's \"...\" button opened \"$(xdotool getwindowname "$typical")\"; screenshot written"
# A click on the "Dense Sand" row's tick (the ninth row, below the column headings) touches the
# table: its Escape then copies that row's values (40, 95.7, 9600) into the material's fields.
# Untouched, Escape copies nothing.
geometry "$typical"
pointer_on "$typical" $((X + 547)) $((Y + 203))
before=$(window_sum "$typical")
xdotool click 1
xdotool mousemove --sync 5 5
picture_changes "$typical" "$before" "A click on the table's tick"
close_by_escape "$typical" "Design Parameters \(API 2002\)"
# The table's values, now in the material's fields, are the first change of the input the run
# locked: Escape, which stores the material, asks the Unlock question, and its OK (Return, the
# default button) clears the results and stores them. The steps below change the input freely.
keyboard_in "$sand" "the material dialog"
xdotool key Escape
question=$(find_window "$app_pid" "$work/app.err" '^Fundara$')
keyboard_in "$question" "the Unlock question"
xdotool key Return
wait_gone '^Fundara$' "OK of the Unlock question"
keyboard_in "$sets" "Material Sets"
xdotool key Escape
wait_gone '^Material Sets - Driven Piles$' "Escape in Material Sets"
define_item 6
layers_win=$(find_window "$app_pid" "$work/app.err" '^Soil Layers$')
dialog_shot "$layers_win" soil-layers.png
# The example's first layer is of its clay, whose colour (#966E4A) fills the colour cell of the
# grid's first row: down a column of pixels through the grid's colour column, 20 pixels in.
clay=$(convert "$shots/soil-layers.png" -crop "1x${HEIGHT}+20+0" -depth 8 txt:- |
         grep -oE '#[0-9A-Fa-f]{6}' | tr a-f A-F | grep -c '^#966E4A$' || true)
((clay > 0)) || fail "no pixel of the clay's colour #966E4A down the colour column of the Soil Layers grid"
echo "soil dialogs by keys: Material Sets, the material of its Edit and Soil Layers shown; screenshots written"
close_by_escape "$layers_win" "Soil Layers"

# ---- 12b. the change check: the project file deleted behind the program's back ---------------
# Define > Downdrag Option (the eleventh item), a click on the tick of its grid's second row (an
# edit: OK without one is a Cancel, which checks no file) and Return (its OK) compare the project
# with its file: the box says the file cannot be accessed, and OK saves the project again under
# its name. The file as it was comes back afterwards, for the steps that copy it.
cp "$project" "$work/project/pile.kept"
rm -f "$project"
define_item 11
downdrag=$(find_window "$app_pid" "$work/app.err" '^Downdrag Option$')
keyboard_in "$downdrag" "Downdrag Option"
geometry "$downdrag"
pointer_on "$downdrag" $((X + 22)) $((Y + 46))
before=$(window_sum "$downdrag")
xdotool click 1
xdotool mousemove --sync 5 5
picture_changes "$downdrag" "$before" "A click on the tick of Downdrag Option"
xdotool key Return
check_box=$(find_window "$app_pid" "$work/app.err" '^Fundara$')
sleep 0.5
screenshot "$check_box" change-check.png
keyboard_in "$check_box" "the change check's box"
xdotool key Return
deadline=$((SECONDS + 10))
while [[ ! -s $project ]] && ((SECONDS < deadline)); do sleep 0.2; done
[[ -s $project ]] || fail "OK of the change check's box did not save the project again"
mv "$work/project/pile.kept" "$project"
echo "change check: OK of the Downdrag Option over a deleted project file showed the box; the project was saved again"

# ---- 13. Analysis Option and the pile lengths for settlement, opened by keys --------------------
define_item 1
options=$(find_window "$app_pid" "$work/app.err" '^Analysis Option$')
sleep 0.5
screenshot "$options" analysis-option.png
close_by_escape "$options" "Analysis Option"
define_item 8
loads=$(find_window "$app_pid" "$work/app.err" '^Define Pile Head Loads$')
keyboard_in "$loads" "Define Pile Head Loads"
xdotool key Tab Tab space
lengths=$(find_window "$app_pid" "$work/app.err" '^Define pile lengths for settlement analysis$')
sleep 0.5
screenshot "$lengths" settlement-lengths.png
close_by_escape "$lengths" "Define pile lengths for settlement analysis"
close_by_escape "$loads" "Define Pile Head Loads"
echo "input options: Analysis Option and the pile lengths for settlement opened by keys and closed; screenshots written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 13b. a bad number refused by OK, the focus back in the field ------------------------------
# On a fresh copy of the project (the run above locked the first one's input): Define > Analysis
# Option by keys. The combo box has the focus when the dialog opens; the second Tab reaches the
# maximum pile length. OK (Return) refuses "-5": the dialog stays, the field keeps the focus with
# its text selected. The "7" typed next replaces that text only if both hold, and Return then
# stores it and closes the dialog.
bad_number=$work/project/bad_number.fdr
if [[ -n $example ]]; then cp "$example" "$bad_number"; else cp "$work/project/seed_v261_input" "$bad_number"; fi
"$app" "$bad_number" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
define_item 1
options=$(find_window "$app_pid" "$work/app.err" '^Analysis Option$')
keyboard_in "$options" "Analysis Option"
xdotool key Tab Tab ctrl+a
xdotool key minus 5
xdotool key Return
# A refusal shows no window of its own: the dialog that stays a second is the sign.
sleep 1
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Analysis Option$' >/dev/null 2>&1 ||
  fail "OK of Analysis Option took a maximum pile length of -5 and closed the dialog"
screenshot "$options" bad-number.png
keyboard_in "$options" "Analysis Option after its refusal"
xdotool key 7
xdotool key Return
deadline=$((SECONDS + 10))
while xdotool search --all --onlyvisible --pid "$app_pid" --name '^Analysis Option$' >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "after the refusal, \"7\" and Return did not close Analysis Option (the focus or the selection was not back in the field)"
  sleep 0.2
done
echo "bad number: OK of Analysis Option refused -5 with the text selected in the field; 7 then closed it; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 13c. a negative unit weight refused by the material's OK -----------------------------------
# On a fresh copy of the project: Define > Soil Materials, the third Tab to Edit and Space open
# the first material; its name has the focus, and the third Tab (past the two menus) reaches the
# total unit weight. OK (Return) refuses "-5": the dialog stays with the text selected.
negative=$work/project/negative_weight.fdr
if [[ -n $example ]]; then cp "$example" "$negative"; else cp "$work/project/seed_v261_input" "$negative"; fi
"$app" "$negative" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
define_item 5
sets=$(find_window "$app_pid" "$work/app.err" '^Material Sets - Driven Piles$')
keyboard_in "$sets" "Material Sets"
xdotool key Tab Tab Tab space
material=$(find_window "$app_pid" "$work/app.err" '^Driven Pile Material Input  - Material No 1$')
keyboard_in "$material" "the material dialog"
xdotool key Tab Tab Tab ctrl+a
xdotool key minus 5
xdotool key Return
# As above, the dialog that stays a second is the sign of the refusal.
sleep 1
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Driven Pile Material Input  - Material No 1$' >/dev/null 2>&1 ||
  fail "OK of the material dialog took a total unit weight of -5 and closed the dialog"
dialog_shot "$material" material.png
echo "negative unit weight: OK of the material dialog refused -5; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 14. the pile section dialog from the input panel, by keys ---------------------------------
# The Define Pile Section dialog from the input panel by keys, on a copy without results (the
# run above locked its project): a click on the first entry of the section list (left pane,
# below the panel's tab), then four Tabs (the panel's page takes the first) to Edit, and Space.
sections=$work/project/sections.fdr
if [[ -n $example ]]; then cp "$example" "$sections"; else cp "$work/project/seed_v261_input" "$sections"; fi
"$app" "$sections" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
xdotool windowactivate --sync "$win" 2>/dev/null || true
geometry "$win"
pointer_on "$win" $((X + 50)) $((Y + 108))
xdotool click 1
xdotool mousemove --sync 5 5
keyboard_in "$win" "the program's main window"
xdotool key Tab Tab Tab Tab space
section=$(find_window "$app_pid" "$work/app.err" '^View/Edit Pile Section - 1 ?$')
sleep 1
screenshot "$section" pile-section.png
echo "pile section: the input panel's Edit opened \"$(xdotool getwindowname "$section")\"; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 14b. unsaved work: File > Open asks before a changed project goes ------------------------
# On a fresh copy of the project, Define > Unit > English Units (by keys) converts the input;
# File > Open then shows the question "Saving File Confirm" over the window before any file
# dialog (screenshots/unsaved-open.png, the main window's rectangle with the box). Escape
# is Cancel: no file dialog opens, and the window keeps the project and its file its bytes.
unsaved=$work/project/unsaved.fdr
if [[ -n $example ]]; then cp "$example" "$unsaved"; else cp "$work/project/seed_v261_input" "$unsaved"; fi
unsaved_bytes=$(md5sum <"$unsaved")
"$app" "$unsaved" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
keyboard_to_main_window
shown=$(shown_windows "$app_pid")
main_menu alt+f
menu_keys "$app_pid" Right
menu_keys "$app_pid" Down Right
xdotool key Down Return
windows_back "$app_pid" "$shown" "Define > Unit > English Units"
main_menu alt+f
xdotool key Down Return
question=$(find_window "$app_pid" "$work/app.err" '^Saving File Confirm$')
sleep 0.8
screenshot "$win" unsaved-open.png
keyboard_in "$question" "the question \"Saving File Confirm\""
xdotool key Escape
deadline=$((SECONDS + 10))
while xdotool search --all --onlyvisible --pid "$app_pid" --name '^Saving File Confirm$' >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "Escape left the question \"Saving File Confirm\" open"
  sleep 0.2
done
# No file dialog must follow: a second without one is the sign.
sleep 1
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Open File$' >/dev/null 2>&1 &&
  fail "Cancel of the question about unsaved work went on to the file dialog"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after Cancel of the question about unsaved work"
[[ $(xdotool getwindowname "$win") == "Fundara  -  [$unsaved]" ]] ||
  fail "the window's title after Cancel is \"$(xdotool getwindowname "$win")\""
[[ $(md5sum <"$unsaved") == "$unsaved_bytes" ]] || fail "Cancel of the question about unsaved work changed the file"
echo "unsaved work: File > Open after a unit change asked \"Saving File Confirm\"; Cancel kept the project; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 14c. a project saved, the program ended, the file opened again ----------------------------
# On a fresh copy of the project: Define > Soil Layers by keys, a click on the Top cell of layer
# 1 (304, 44 into the dialog: before its text, so that the caret of the cell's editor, which the
# dialog opens on, moves there), 5 typed over it, Tab, then clicks on Apply and OK (the dialog's
# lower right). File > Save As by keys, answered by typing a new name; File > Exit (the last
# item) ends the program without a question. Started again on the saved file, the window's
# ground profile is the one shown before the program ended, pixel for pixel: the ground at 5,
# layer 2's top at -9 (screenshots/reopened-profile.png, the main window).
reopened=$work/project/reopened.fdr
if [[ -n $example ]]; then cp "$example" "$work/project/reopen.fdr"; else cp "$work/project/seed_v261_input" "$work/project/reopen.fdr"; fi
"$app" "$work/project/reopen.fdr" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
define_item 6
layers_win=$(find_window "$app_pid" "$work/app.err" '^Soil Layers$')
keyboard_in "$layers_win" "Soil Layers"
geometry "$layers_win"
pointer_on "$layers_win" $((X + 304)) $((Y + 44))
before=$(window_sum "$layers_win")
xdotool click 1
picture_changes "$layers_win" "$before" "A click on layer 1's Top cell"
xdotool key ctrl+a
xdotool type "5"
xdotool key Tab
sleep 0.3
pointer_on "$layers_win" $((X + WIDTH - 130)) $((Y + HEIGHT - 23))
xdotool click 1
sleep 0.3
pointer_on "$layers_win" $((X + WIDTH - 50)) $((Y + HEIGHT - 23))
xdotool click 1
xdotool mousemove --sync 5 5
wait_gone '^Soil Layers$' "OK of Soil Layers"
main_menu alt+f
xdotool key Down Down Down Return
chooser=$(find_window "$app_pid" "$work/app.err" '^Save File As$')
keyboard_in "$chooser" "the file dialog \"Save File As\""
xdotool type --delay 20 "$reopened"
xdotool key Return
deadline=$((SECONDS + 10))
while [[ ! -s $reopened ]]; do
  ((SECONDS < deadline)) || fail "Save As did not write $reopened"
  sleep 0.2
done
sleep 1
import -window root "$work/before-exit.png"
geometry "$win"
# The ground profile's page, right of the input panel, above the status bar.
profile_box="$((WIDTH - 300))x$((HEIGHT - 140))+$((X + 290))+$((Y + 75))"
convert "$work/before-exit.png" -crop "$profile_box" +repage "$work/profile-before.png"
main_menu alt+f
xdotool key Up Return
deadline=$((SECONDS + 10))
while kill -0 "$app_pid" 2>/dev/null; do
  ((SECONDS < deadline)) || fail "File > Exit did not end the program after the project was saved"
  sleep 0.2
done
wait "$app_pid" 2>/dev/null || true
"$app" "$reopened" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" "^Fundara  -  \\[$reopened\\]\$")
sleep 1.5
screenshot "$win" reopened-profile.png
convert "$work/reopened-profile.png" -crop "$profile_box" +repage "$work/profile-after.png"
differing=$(compare -metric AE "$work/profile-before.png" "$work/profile-after.png" null: 2>&1 || true)
[[ $differing == 0 ]] || fail "the reopened project's ground profile differs from the one saved in $differing pixels"
echo "reopened project: the ground profile after Save As, Exit and a new start on the file is the one saved; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 15. the CPT Manager by keys: a column file imported through Add ---------------------------
# Define > CPT Manager (the ninth item) on a fresh copy of the project; Tab from the list to Add
# and Space show the file type dialog, whose Next (Return) opens the file dialog, answered by
# typing the fixture's path. In the preview "Load CPT File" Tabs lead from its grid through the
# column and unit menus, where Down sets the fs and u2 units to kPa (the fixture's), to the first
# data line, set to 3 (the fixture's two header lines), and Return imports: the manager lists the CPT (screenshots/cpt-manager.png) and the plots
# window titled "CPT Plots - site_si" shows it (screenshots/cpt-plots.png).
cpt_project=$work/project/cpt.fdr
if [[ -n $example ]]; then cp "$example" "$cpt_project"; else cp "$work/project/seed_v261_input" "$cpt_project"; fi
"$app" "$cpt_project" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
define_item 9
manager=$(find_window "$app_pid" "$work/app.err" '^CPT Manager$')
keyboard_in "$manager" "CPT Manager"
# The keyboard follows a click into the list, at the top left of the dialog.
geometry "$manager"
pointer_on "$manager" $((X + 40)) $((Y + 30))
xdotool click 1
xdotool mousemove --sync 5 5
xdotool key Tab space
file_type=$(find_window "$app_pid" "$work/app.err" '^Select CPT file type to import the CPT data$')
keyboard_in "$file_type" "the CPT file type dialog"
xdotool key Return
chooser=$(find_window "$app_pid" "$work/app.err" '^Input File for CPT Data$')
keyboard_in "$chooser" "the file dialog \"Input File for CPT Data\""
xdotool type --delay 20 "$root/tests/fixtures/cpt/site_si.txt"
xdotool key Return
preview=$(find_window "$app_pid" "$work/app.err" '^Load CPT File$')
keyboard_in "$preview" "the preview \"Load CPT File\""
xdotool key Tab Tab Tab Tab Tab Tab Down Tab Tab Down Tab ctrl+a
xdotool type "3"
xdotool key Return
# The import hides the preview and lists the CPT in the manager whatever else is built.
deadline=$((SECONDS + 10))
while xdotool search --all --onlyvisible --pid "$app_pid" --name '^Load CPT File$' >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "Return in the preview \"Load CPT File\" did not import the file"
  sleep 0.2
done
plots=$(find_window "$app_pid" "$work/app.err" '^CPT Plots - site_si$')
sleep 1
screenshot "$plots" cpt-plots.png
xdotool windowraise "$manager" 2>/dev/null || true
sleep 0.8
screenshot "$manager" cpt-manager.png
echo "CPT Manager: a column file imported through Add by keys, listed and plotted; screenshots written"
# ---- 15a. the CPT options of the imported CPT --------------------------------------------------
# The plots window, shown over the manager, holds the input until Escape closes it; a click on
# the manager's Option button (the fifth of its row of 50-unit buttons) then shows "CPT Option
# Setting" (screenshots/cpt-options.png), whose labels show their units, "Drill Out Depth
# (m)" among them; Escape closes it.
close_by_escape "$plots" "CPT Plots - site_si"
geometry "$manager"
pointer_on "$manager" $((X + 372)) $((Y + 175))
xdotool click 1
xdotool mousemove --sync 5 5
options=$(find_window "$app_pid" "$work/app.err" '^CPT Option Setting$')
dialog_shot "$options" cpt-options.png
close_by_escape "$options" "CPT Option Setting"
echo "CPT options: opened from the manager's Option button; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# Non-white pixels in a band of a screenshot, the band given in pixels of the image.
drawn_in_band() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- |
    grep -oE '#[0-9A-Fa-f]{6}' | tr a-f A-F | grep -vc '^#FFFFFF$' || true
}
# The tool window's results figure has its output lines in the right half, from 55% to 70% of
# the picture's height down; the input figure leaves that band white.
results_drawn() {
  local shot=$1
  geometry "$2"
  (($(drawn_in_band "$shot" $((X + WIDTH / 2 + 10)) $((Y + HEIGHT * 55 / 100)) $((WIDTH / 2 - 20)) $((HEIGHT * 15 / 100))) > 0))
}
# The program on a project, and an item of its Tool menu (the fifth) by keys: the menu's keys
# given, the tool's window found by its title. Sets app_pid, win and tool_window.
tool_window_on_project() {
  local project=$1 item_keys=$2 title=$3
  "$app" "$project" >"$work/app.out" 2>"$work/app.err" &
  app_pid=$!
  pids+=("$app_pid")
  win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
  main_menu alt+f
  menu_keys "$app_pid" Right Right Right Right
  xdotool key $item_keys
  tool_window=$(find_window "$app_pid" "$work/app.err" "$title")
}
# ---- 15b. the short-pile tool from the Tool menu ----------------------------------------------
# Tool > Short Pile Lateral Capacity (the Tool menu is the fifth) opens the window "Short Pile
# Lateral Capacity Tool"; a click on its "Analyze" menu, Down and Return run the tool on its start
# inputs, and the window shows the cohesionless result figure (screenshots/short-pile-tool.png).
tool_project=$work/project/tool.fdr
if [[ -n $example ]]; then cp "$example" "$tool_project"; else cp "$work/project/seed_v261_input" "$tool_project"; fi
tool_window_on_project "$tool_project" Return '^Short Pile Lateral Capacity Tool$'
tool=$tool_window
keyboard_in "$tool" "the tool's window"
geometry "$tool"
# The menu bar's third title, "Analyze", after "File" and "Define".
pointer_on "$tool" $((X + 95)) $((Y + 10))
click_menu "$app_pid" "the tool's Analyze menu"
xdotool key Down Return
xdotool mousemove --sync 5 5
sleep 1
screenshot "$tool" short-pile-tool.png
results_drawn "$work/short-pile-tool.png" "$tool" || fail "Run drew no results figure in the short-pile tool"
echo "short-pile tool: opened from the Tool menu and run; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 15c. the rock-socket tool from the Tool menu ---------------------------------------------
# Tool > Rock Socket Lateral Capacity (the Tool menu's second item) opens the window "Rock Socket
# Lateral Capacity Check Tool"; a click on its "Analyze" menu, Down and Return run the tool's start
# method, method 4 (the searched dip angle), and the window shows its results figure
# (screenshots/rock-socket-tool.png).
socket_project=$work/project/socket.fdr
if [[ -n $example ]]; then cp "$example" "$socket_project"; else cp "$work/project/seed_v261_input" "$socket_project"; fi
tool_window_on_project "$socket_project" "Down Return" '^Rock Socket Lateral Capacity Check Tool$'
socket_tool=$tool_window
keyboard_in "$socket_tool" "the tool's window"
geometry "$socket_tool"
# The menu bar's third title, "Analyze", after "File" and "Define".
pointer_on "$socket_tool" $((X + 95)) $((Y + 10))
click_menu "$app_pid" "the tool's Analyze menu"
xdotool key Down Return
xdotool mousemove --sync 5 5
sleep 1
screenshot "$socket_tool" rock-socket-tool.png
results_drawn "$work/rock-socket-tool.png" "$socket_tool" || fail "Run drew no results figure in the rock-socket tool"
echo "rock-socket tool: opened from the Tool menu and method 4 run; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 15d. locked input and the rock-socket tool's lengths --------------------------------------
# A field of a dialog typed over: a click at its place (pixels from the dialog's top left),
# its text selected whole, the new text.
type_at() {
  local id=$1 dx=$2 dy=$3 text=$4
  geometry "$id"
  pointer_on "$id" $((X + dx)) $((Y + dy))
  xdotool click 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$text"
  xdotool mousemove --sync 5 5
}
# The program on the project saved by a run (results in the file): Define > Soil Layers, the
# water table's depth typed over and OK (Return) ask the Unlock question before anything is
# stored (screenshots/locked-define.png); Escape (Cancel) keeps the dialog and the file.
results_window_on_example "$work/locked"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
locked=$work/locked/pile.fdr
locked_bytes=$(md5sum <"$locked")
"$app" "$locked" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window "$app_pid" "$work/app.err" '^Fundara  -  ')
define_item 6
layers_win=$(find_window "$app_pid" "$work/app.err" '^Soil Layers$')
keyboard_in "$layers_win" "Soil Layers"
# The water table's depth, under the grid's buttons (its place in the Soil Layers screenshot).
type_at "$layers_win" 316 404 "3.5"
xdotool key Return
# Let Return go for certain: a repeat of it would press OK again once the question is answered.
xdotool keyup Return
question=$(find_window "$app_pid" "$work/app.err" '^Fundara$')
sleep 0.8
screenshot "$win" locked-define.png
# Cancel, the box's last button, at its bottom right.
xdotool windowactivate --sync "$question" 2>/dev/null || true
geometry "$question"
pointer_on "$question" $((X + WIDTH - 54)) $((Y + HEIGHT - 21))
xdotool click 1
xdotool mousemove --sync 5 5
wait_gone '^Fundara$' "Cancel of the Unlock question"
xdotool search --all --onlyvisible --pid "$app_pid" --name '^Soil Layers$' >/dev/null 2>&1 ||
  fail "Cancel of the Unlock question closed Soil Layers"
[[ $(md5sum <"$locked") == "$locked_bytes" ]] || fail "Cancel of the Unlock question changed the file"
echo "locked input: OK of a changed Soil Layers asked the Unlock question; Cancel kept the dialog; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# The rock-socket tool's inputs typed (Define > Analysis Inputs; the fields by clicks at their
# places in dialog 276), Escape storing them, and Analyze > Run: method 4 at H 3000 kN finds the
# socket of 21.521 m (screenshots/rock-socket-large-force.png); with a discontinuity's
# friction angle of 60 degrees and the factor 1.0 no length satisfies the equilibrium
# (screenshots/rock-socket-no-solution.png).
tool_window_on_project "$socket_project" "Down Return" '^Rock Socket Lateral Capacity Check Tool$'
socket_tool=$tool_window
socket_menu() {
  local title_x=$1 downs=$2
  keyboard_in "$socket_tool" "the rock-socket tool"
  geometry "$socket_tool"
  pointer_on "$socket_tool" $((X + title_x)) $((Y + 10))
  click_menu "$app_pid" "a menu of the rock-socket tool"
  for ((i = 0; i < downs; ++i)); do xdotool key Down; done
  xdotool key Return
  xdotool mousemove --sync 5 5
}
socket_inputs() {
  socket_menu 50 2
  inputs=$(find_window "$app_pid" "$work/app.err" '^Rock Socket Lateral Capacity Inputs$')
  keyboard_in "$inputs" "the rock-socket tool's inputs"
}
socket_run_shot() {
  local name=$1
  socket_menu 95 1
  sleep 1
  screenshot "$socket_tool" "$name"
  results_drawn "$work/$name" "$socket_tool" || fail "Run drew no results figure for $name"
}
# Field centres in dialog 276's pixels (dialog units of 6 by 13 pixels per 4 by 8): H, the
# discontinuity's friction angle, the factor.
input_force_x=756 input_force_y=89
input_rock_friction_x=339 input_rock_friction_y=263
input_factor_x=756 input_factor_y=179
socket_inputs
type_at "$inputs" "$input_force_x" "$input_force_y" "3000"
xdotool key Escape
socket_run_shot rock-socket-large-force.png
socket_inputs
type_at "$inputs" "$input_force_x" "$input_force_y" "100"
type_at "$inputs" "$input_rock_friction_x" "$input_rock_friction_y" "60"
type_at "$inputs" "$input_factor_x" "$input_factor_y" "1.0"
xdotool key Escape
socket_run_shot rock-socket-no-solution.png
echo "rock-socket tool: method 4 at H 3000 kN and without a solution run; screenshots written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 15e. the rock-socket tool through a change of the design standard ------------------------
# The tool on its start method, 4, in the screen's top left corner; Define > Analysis Inputs, the
# dialog moved below the tool; its standard list (a click, Up, Return) from "Limit State Design -
# AASHTO" to "Working Load Approach": the dialog is relabelled and the tool's picture still
# shows method 4's input figure (the planar discontinuity figure, which shows no standard),
# pixel for pixel as before the change; the tool and the dialog below it are written to
# screenshots/rock-socket-standard.png.
tool_window_on_project "$socket_project" "Down Return" '^Rock Socket Lateral Capacity Check Tool$'
socket_tool=$tool_window
socket_inputs
xdotool windowmove --sync "$socket_tool" 0 0
geometry "$socket_tool"
tool_w=$WIDTH tool_h=$HEIGHT
xdotool windowmove --sync "$inputs" 0 $((tool_h + 10))
geometry "$inputs"
inputs_w=$WIDTH inputs_h=$HEIGHT inputs_y=$Y
sleep 0.8
import -window root "$work/standard-before.png"
# The standard list's centre in dialog 276's pixels.
pointer_on "$inputs" 682 $((inputs_y + 34))
click_menu "$app_pid" "the standard list"
xdotool key Up Return
xdotool mousemove --sync 5 5
sleep 1
import -window root "$work/standard-after.png"
# The number of pixels that differ between the two screenshots in a rectangle.
changed_pixels() {
  local w=$1 h=$2 x=$3 y=$4 shot
  for shot in before after; do
    convert "$work/standard-$shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/standard-$shot-part.png"
  done
  compare -metric AE "$work/standard-before-part.png" "$work/standard-after-part.png" null: 2>&1 || true
}
[[ $(changed_pixels "$inputs_w" "$inputs_h" 0 "$inputs_y") != 0 ]] ||
  fail "the standard list's change left the inputs dialog as it was"
[[ $(changed_pixels "$tool_w" "$tool_h" 0 0) == 0 ]] ||
  fail "the standard list's change redrew the rock-socket tool's figure as another method's"
both_w=$((tool_w > inputs_w ? tool_w : inputs_w))
convert "$work/standard-after.png" -crop "${both_w}x$((inputs_y + inputs_h))+0+0" +repage \
  -define png:exclude-chunks=date,time "$shots/rock-socket-standard.png"
echo "rock-socket tool: method 4's figure kept through a change of the standard list; screenshot written"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true


# ---- 2. the demo's event log ----------------------------------------------------------------
"$demo" --event-log >"$work/demo.out" 2>"$work/demo.err" &
demo_pid=$!
pids+=("$demo_pid")
wait_for_line "$work/demo.out" '^client[[:space:]]+[0-9]+[[:space:]]*x[[:space:]]*[0-9]+' \
  "client size" "$demo_pid"
size=$(grep -m1 -E '^client' "$work/demo.out")
[[ $size =~ ^client[[:space:]]+1366[[:space:]]*x[[:space:]]*768([[:space:]]|$) ]] ||
  fail "demo reports \"$size\", expected a client of 1366 x 768"
win=$(find_window "$demo_pid" "$work/demo.err")
# The client area starts below the menu bar and the toolbar and is 1366 x 768: a point well
# inside it.
geometry "$win"
pointer_on "$win" $((X + 200)) $((Y + 200))
xdotool click 1
field='[[:space:]]*[=:][[:space:]]*'
wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}4[[:space:]].*value1${field}1([[:space:]]|$)" \
  "kind-4 record with button 1" "$demo_pid"
echo "demo: $size; $(grep -m1 -E "^event[[:space:]]+kind${field}4[[:space:]]" "$work/demo.out")"

# ---- 3. the demo's menus and its screenshot -------------------------------------------------
command_line() { echo "^event[[:space:]]+kind${field}2[[:space:]].*value1${field}$1([[:space:]]|$)"; }
keyboard_in "$win" "the demo's main window"
shown=$(shown_windows "$demo_pid")
xdotool click 3
windows_change "$demo_pid" "$shown" || fail "a right click in the demo's client area opened no floating menu within 10 s"
xdotool key b
wait_for_line "$work/demo.out" "$(command_line 40063)" "command 40063 from the floating menu" "$demo_pid"
windows_back "$demo_pid" "$shown" "Blue in the floating menu"
xdotool key ctrl+g
wait_for_line "$work/demo.out" "$(command_line 40062)" "command 40062 from Control+G" "$demo_pid"
menu_keys "$demo_pid" alt+v
xdotool key s
wait_for_line "$work/demo.out" "$(command_line 40072)" "command 40072 from View > Side toolbar" "$demo_pid"
xdotool key ctrl+p
wait_for_line "$work/demo.out" "$(command_line 40085)" "command 40085 from Control+P" "$demo_pid"
split_win=$(demo_window "Split window" "opening the split window")
# Away from the bars, so that no tooltip or highlight shows in the picture.
xdotool mousemove --sync $((X + 40)) $((Y + 400))
sleep 0.5
kill -0 "$demo_pid" 2>/dev/null || { cat "$work/demo.err" >&2; fail "the demo ended after opening the split window"; }
screenshot "$win" toolkit-demo.png
echo "demo menus: floating menu, shortcut and menu commands arrived; split window open; screenshot written"

# ---- 4. the demo's dialogs and their screenshot ---------------------------------------------
# The split window has the focus; the shortcut belongs to the main window's menu.
menu_shortcut ctrl+l 40086 "Control+L"
dialog_win=$(demo_window "Soil Layer" "showing its dialog")
# Without a window manager nothing keeps the split window above the main window it belongs to:
# it is put back on top, at the main window's left, and the dialog above both.
geometry "$win"
xdotool windowmove --sync "$split_win" $((X + 40)) $((Y + 90)) 2>/dev/null || true
xdotool windowraise "$split_win" 2>/dev/null || true
xdotool windowraise "$dialog_win" 2>/dev/null || true
sleep 0.5
screenshot "$win" dialog-demo.png
escape_cancels "$dialog_win" 120 "the soil layer dialog"
echo "demo dialogs: soil layer dialog with its pages shown over the split window's pane dialog; Escape cancelled it; screenshot written"

# ---- 5. the field kinds dialog and its screenshot -------------------------------------------
menu_shortcut ctrl+k 40087 "Control+K"
fields_win=$(demo_window "Dialog Fields" "showing the field kinds dialog")
xdotool windowraise "$fields_win" 2>/dev/null || true
# The pointer away from the dialog, so that no tooltip shows in the picture.
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$fields_win" dialog-fields.png
escape_cancels "$fields_win" 140 "the field kinds dialog"
echo "demo field kinds dialog: shown filled; Escape cancelled it; screenshot written (${WIDTH} x ${HEIGHT})"

# ---- 6. the grid dialog and its screenshot --------------------------------------------------
menu_shortcut ctrl+j 40088 "Control+J"
grid_win=$(demo_window "Grid Dialog" "showing the grid dialog")
xdotool windowraise "$grid_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$grid_win" grid-dialog.png
escape_cancels "$grid_win" 150 "the grid dialog"
echo "demo grid dialog: shown filled; Escape cancelled it; screenshot written"

# ---- 7. the grid editor window and its screenshot ------------------------------------------
menu_shortcut ctrl+e 40090 "Control+E"
editor_win=$(demo_window "Grid Editor" "opening the grid editor")
xdotool windowraise "$editor_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
keyboard_in "$editor_win" "the grid editor"
menu_keys "$demo_pid" alt+e
sleep 0.8
screenshot "$editor_win" grid-editor.png
xdotool key Escape
echo "demo grid editor: opened with its bars, its Edit menu open; screenshot written"

# An item of the demo's More menu by its key, with the focus in the main window's client area;
# waits for the command it gives.
more_menu_item() {
  local key=$1 command=$2 what=$3
  geometry "$win"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  pointer_on "$win" $((X + 40)) $((Y + 600))
  xdotool click 1
  keyboard_in "$win" "the demo's main window"
  menu_keys "$demo_pid" alt+m
  xdotool key "$key"
  wait_for_line "$work/demo.out" "$(command_line "$command")" "command $command from $what" "$demo_pid"
}

# ---- 8. the bitmap viewer and its screenshot ------------------------------------------------
more_menu_item b 40101 "More > Bitmap viewer"
viewer_win=$(demo_window "Bitmap viewer" "opening the bitmap viewer")
xdotool windowraise "$viewer_win" 2>/dev/null || true
keyboard_in "$viewer_win" "the bitmap viewer"
xdotool key ctrl+End
wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}15[[:space:]]+window${field}[0-9]+[[:space:]]+value1${field}[1-9]" \
  "viewer-scroll record from Control+End" "$demo_pid"
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$viewer_win" bitmap-viewer.png
echo "demo bitmap viewer: opened, scrolled to its right end; screenshot written"
# ---- 8b. the text editor and its screenshot ---------------------------------------------------
more_menu_item x 40104 "More > Text editor"
text_editor_win=$(demo_window "Text Editor - \\[.*notes\\.rtf\\]" "opening the text editor")
xdotool windowraise "$text_editor_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$text_editor_win" editor.png
echo "demo text editor: opened on a Rich Text file, a notes file and a formatted listing; screenshot written"
# ---- 8c. the text editor's find dialog and its screenshot -----------------------------------
# The X window a window is transient for (WM_TRANSIENT_FOR), as a decimal id; empty: none.
transient_for() {
  local held
  held=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -oE '0x[0-9a-fA-F]+' | head -n 1 || true)
  [[ -n $held ]] && echo $((held))
  return 0
}
# Waits for the editor's "End of text reached" box (titled "Find Next"), checks that it is
# transient for the window given and answers it with Return.
end_box_belongs_to() {
  local owner=$1 owner_name=$2 what=$3 box held
  box=$(demo_window "Find Next" "$what")
  held=$(transient_for "$box")
  [[ $held == "$owner" ]] ||
    fail "the \"End of text reached\" box after $what is transient for window ${held:-none}, expected $owner_name ($owner)"
  xdotool windowfocus "$box" 2>/dev/null || true
  keyboard_in "$box" "the \"End of text reached\" box after $what"
  xdotool key Return
  wait_gone '^Find Next$' "the \"End of text reached\" box after $what, answered with Return," "$demo_pid"
}
# The editor's status bar strip (its bottom rows) as a checksum of its pixels.
editor_status_strip() {
  import -window root "$work/lock-keys.png"
  geometry "$text_editor_win"
  convert "$work/lock-keys.png" -crop "${WIDTH}x20+$X+$((Y + HEIGHT - 20))" +repage rgb:- | md5sum | cut -d' ' -f1
}
# Waits until the strip is (=) or is not (!=) the one given.
editor_status_strip_becomes() {
  local relation=$1 wanted=$2 what=$3 deadline=$((SECONDS + 5)) now
  while ((SECONDS < deadline)); do
    now=$(editor_status_strip)
    [[ $relation == "=" && $now == "$wanted" ]] && return 0
    [[ $relation == "!=" && $now != "$wanted" ]] && return 0
    sleep 0.3
  done
  fail "$what"
}
# Control+F in the editor opens its own modeless "Find" dialog; an omega sign pressed in it (the
# key bound to it before the programs started), outside the single-byte texts, is found and
# selected (screenshots/editor-find.png); Escape closes it.
keyboard_in "$text_editor_win" "the text editor"
xdotool key ctrl+f
find_win=$(demo_window "Find" "Control+F in the text editor")
# No window manager gives the dialog the focus: a click into its "Find what" field does.
geometry "$find_win"
pointer_on "$find_win" $((X + 150)) $((Y + 22))
xdotool click 1
keyboard_in "$find_win" "the editor's find dialog"
caret=$(editor_status_strip)
xdotool key Greek_OMEGA Return
# Found, the omega is selected: the caret's place in the editor's status bar moves. With an
# empty field Find Next goes to the end of the text at once and shows the box that says so.
deadline=$((SECONDS + 10))
while [[ $(editor_status_strip) == "$caret" ]]; do
  ! xdotool search --all --onlyvisible --pid "$demo_pid" --name '^Find Next$' >/dev/null 2>&1 ||
    fail "Find in the editor's find dialog showed the \"End of text reached\" box: the omega sign did not reach its field"
  ((SECONDS < deadline)) || fail "Find in the editor's find dialog moved the caret to no omega sign within 10 s"
  sleep 0.2
done
xdotool mousemove --sync 5 5
sleep 0.8
# The root cut to the editor's window: the dialog shows where it lies over it.
screenshot "$text_editor_win" editor-find.png
# The one omega found, Find Next again reaches the end of the text: the box that says so
# belongs to the find dialog (its WM_TRANSIENT_FOR), not to the demo's main window.
keyboard_in "$find_win" "the editor's find dialog"
xdotool key Return
end_box_belongs_to "$find_win" "the find dialog" "Find Next in the find dialog"
# The keyboard back to the dialog's field for its Escape.
geometry "$find_win"
pointer_on "$find_win" $((X + 150)) $((Y + 22))
xdotool click 1
xdotool mousemove --sync 5 5
keyboard_in "$find_win" "the editor's find dialog"
xdotool key Escape
deadline=$((SECONDS + 10))
while xdotool search --all --onlyvisible --pid "$demo_pid" --name "^Find\$" >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "Escape did not close the editor's find dialog within 10 s"
  sleep 0.2
done
# With the dialog closed, F3 from the end of the text tells the end in a box of the editor.
geometry "$text_editor_win"
pointer_on "$text_editor_win" $((X + 300)) $((Y + 300))
xdotool click 1
xdotool mousemove --sync 5 5
keyboard_in "$text_editor_win" "the text editor"
xdotool key ctrl+End
xdotool key F3
end_box_belongs_to "$text_editor_win" "the editor's frame" "F3 in the text editor"
echo "demo text editor: its find dialog opened by Control+F with a find text; screenshot written; its end-of-text box belonged to it; Escape closed it; F3's box then belonged to the editor"
# ---- 8d. the text editor's CAPS and NUM panes go out with their locks ----------------------
for place in "command line" text; do
  if [[ $place == "command line" ]]; then
    # A click into the command line's field, the row above the status bar.
    geometry "$text_editor_win"
    pointer_on "$text_editor_win" $((X + 100)) $((Y + HEIGHT - 33))
    xdotool click 1
    xdotool mousemove --sync 5 5
    keyboard_in "$text_editor_win" "the text editor"
  else
    # Tab in the command line goes to the text.
    xdotool key Tab
  fi
  sleep 0.5
  unlit=$(editor_status_strip)
  for lock in Caps_Lock:CAPS Num_Lock:NUM; do
    key=${lock%%:*}
    pane=${lock#*:}
    xdotool keydown "$key"
    xdotool keyup "$key"
    editor_status_strip_becomes "!=" "$unlit" \
      "$key pressed and released in the editor's $place lit no $pane in its status bar within 5 s"
    xdotool keydown "$key"
    xdotool keyup "$key"
    editor_status_strip_becomes "=" "$unlit" \
      "$key pressed and released again in the editor's $place left $pane lit in its status bar (5 s after the key came up)"
  done
done
echo "demo text editor: CAPS and NUM lit with their locks and went out when the locks went off"
# ---- 8e. the text editor's Page Setup and Save As belong to its frame ------------------------
# A key pressed in the editor's text shows a dialog titled as given: it must be transient for
# the editor's frame (xprop's WM_TRANSIENT_FOR), not for the demo's main window, and after its
# Escape the keyboard focus must be back in the editor's frame, in its text.
editor_dialog_belongs_to_frame() {
  local keys=$1 title=$2 what=$3 dialog held focused deadline before
  geometry "$text_editor_win"
  pointer_on "$text_editor_win" $((X + 300)) $((Y + 300))
  xdotool click 1
  xdotool mousemove --sync 5 5
  keyboard_in "$text_editor_win" "the text editor"
  xdotool key "$keys"
  dialog=$(demo_window "$title" "$what in the text editor")
  held=$(transient_for "$dialog")
  [[ $held == "$text_editor_win" ]] ||
    fail "the \"$title\" dialog of $what in the text editor is transient for window ${held:-none}, expected the editor's frame ($text_editor_win)"
  # No window manager gives the dialog the focus.
  xdotool windowfocus "$dialog" 2>/dev/null || true
  keyboard_in "$dialog" "the \"$title\" dialog of $what"
  xdotool key Escape
  wait_gone "^$title\$" "the \"$title\" dialog of $what in the text editor, answered with Escape," "$demo_pid"
  deadline=$((SECONDS + 5))
  while focused=$(xdotool getwindowfocus 2>/dev/null || true); [[ $focused != "$text_editor_win" ]]; do
    ((SECONDS < deadline)) ||
      fail "after Escape in the \"$title\" dialog of $what the focus is in window ${focused:-none}, expected the editor's frame ($text_editor_win)"
    sleep 0.2
  done
  # Typed into the text, two letters move the caret's column in the status bar (typed into the
  # command line they would not); two Backspaces take them out again.
  before=$(editor_status_strip)
  xdotool type --delay 30 "YY"
  editor_status_strip_becomes "!=" "$before" \
    "keys typed after Escape in the \"$title\" dialog of $what did not reach the editor's text (its status bar's column stayed) within 5 s"
  xdotool key BackSpace BackSpace
}
editor_dialog_belongs_to_frame ctrl+p "Page Setup" "Control+P (Print)"
editor_dialog_belongs_to_frame F12 "Select File" "F12 (Save As)"
editor_dialog_belongs_to_frame ctrl+g "Goto Line" "Control+G (Goto Line)"
echo "demo text editor: Control+P's Page Setup, F12's file dialog and Control+G's Goto Line were transient for the editor's frame and gave the focus back to its text"
# ---- 9. a child dialog with its caption line and system menu --------------------------------
more_menu_item c 40111 "More > Child dialog with a caption"
wait_for_line "$work/demo.out" "^dialog 170 client at -?[0-9]+ -?[0-9]+" "the child dialog's position" "$demo_pid"
read -r _ _ _ _ cx cy < <(grep -E "^dialog 170 client at" "$work/demo.out" | tail -n 1)
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$win" child-dialog.png
# The caption line's title part, a few pixels above the client area.
pointer_on "$win" $((cx + 120)) $((cy - 6))
shown=$(shown_windows "$demo_pid")
xdotool click 3
windows_change "$demo_pid" "$shown" || fail "a right click on the child dialog's caption line opened no system menu within 10 s"
xdotool key c
wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}3[[:space:]]+window${field}170[[:space:]]+value1${field}2([[:space:]]|\$)" \
  "push of button 2 from the child dialog's system menu" "$demo_pid"
echo "demo child dialog: shown with its caption line; its system menu's Close cancelled it; screenshot written"

# ---- 10. a message box over frozen windows ---------------------------------------------------
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true
"$demo" --event-log >"$work/demo.out" 2>"$work/demo.err" &
demo_pid=$!
pids+=("$demo_pid")
win=$(find_window "$demo_pid" "$work/demo.err")
geometry "$win"
menu_shortcut ctrl+shift+f 40130 "Control+Shift+F"
wait_for_line "$work/demo.out" "^freeze[[:space:]]" "its freeze line" "$demo_pid"
freeze=$(grep -m1 -E '^freeze[[:space:]]' "$work/demo.out")
[[ $freeze =~ composition${field}0[[:space:]]+frozen${field}1([[:space:]]|$) ]] ||
  fail "demo reports \"$freeze\", expected \"freeze composition=0 frozen=1\" without a compositing manager"
box_win=$(demo_window "Frozen windows" "showing the message box over frozen windows")
xdotool mousemove --sync 5 5
# A point of the main window's client area well away from the box in its middle.
geometry "$win"
px=$((X + 60))
py=$((Y + HEIGHT - 90))
# The colours of the demo's Red and Green commands.
red="#D64034"
green="#4CA050"
colour=""
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  import -window root "$work/frozen-windows.png"
  colour=$(pixel_hex "$work/frozen-windows.png" "$px" "$py")
  [[ $colour == "$red" ]] && break
  sleep 0.3
done
[[ $colour == "$red" ]] || fail "behind the box the main window shows $colour at ($px, $py), expected the frozen $red"
crop_window "$work/frozen-windows.png" "$win" frozen-windows.png
keyboard_in "$box_win" "the box \"Frozen windows\""
xdotool key Return
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  import -window root "$work/thawed.png"
  colour=$(pixel_hex "$work/thawed.png" "$px" "$py")
  [[ $colour == "$green" ]] && break
  sleep 0.3
done
[[ $colour == "$green" ]] || fail "after the box the main window shows $colour at ($px, $py), expected the live $green"
echo "demo frozen windows: $freeze; the main window showed its snapshot behind the box and its live picture after it; screenshot written"
# ---- 11. the More menu's trackbar with a selection ------------------------------------------
more_menu_item t 40103 "More > Trackbar with a selection"
track_win=$(demo_window "Trackbar" "showing the trackbar dialog")
xdotool windowraise "$track_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$track_win" trackbar.png
xdotool windowfocus "$track_win" 2>/dev/null || true
keyboard_in "$track_win" "the trackbar dialog"
xdotool key shift+Right
wait_for_line "$work/demo.out" "^event[[:space:]]+kind${field}10[[:space:]]+window${field}175([[:space:]]|\$)" \
  "a field change from Shift+Right in the trackbar" "$demo_pid"
escape_cancels "$track_win" 175 "the trackbar dialog"
echo "demo trackbar: shown with its selection; Shift+Right changed it; Escape cancelled it; screenshot written"
# ---- 11b. an image file drawn into the demo's main window -----------------------------------
# More > Image file... (Alt+M, i) gives 40112 and shows the file dialog titled "Image file",
# answered by typing the path of a PNG fixture of four solid quarters (160 x 100). The demo
# prints the file's type, size and the status of the drawing, then the screen point of the
# picture's top left corner: the middle of each quarter shows its colour on the screen
# (screenshots/image-file.png, the main window).
more_menu_item i 40112 "More > Image file..."
image_dialog=$(demo_window "Image file" "opening the image file dialog")
keyboard_in "$image_dialog" "the file dialog \"Image file\""
xdotool type --delay 20 "$root/tests/fixtures/images/files/png_quarters_160x100.png"
xdotool key Return
wait_for_line "$work/demo.out" "^Image type=15 width=160 height=100 colours=[0-9]+ status=0\$" \
  "the image's type, size and drawing status" "$demo_pid"
wait_for_line "$work/demo.out" "^image at -?[0-9]+ -?[0-9]+\$" "the picture's screen point" "$demo_pid"
read -r _ _ image_x image_y < <(grep -E "^image at" "$work/demo.out" | tail -n 1)
xdotool mousemove --sync 5 5
quarters=("40 25 #C82828" "120 25 #28A03C" "40 75 #325AC8" "120 75 #E6C828")
wrong=""
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)); do
  import -window root "$work/image-file.png"
  wrong=""
  for quarter in "${quarters[@]}"; do
    read -r qx qy want <<<"$quarter"
    colour=$(pixel_hex "$work/image-file.png" $((image_x + qx)) $((image_y + qy)))
    [[ $colour == "$want" ]] || wrong+=" ($qx, $qy) shows $colour, expected $want;"
  done
  [[ -z $wrong ]] && break
  sleep 0.3
done
[[ -z $wrong ]] || fail "the drawn image file:$wrong"
crop_window "$work/image-file.png" "$win" image-file.png
echo "demo image file: a PNG fixture drawn by the screen driver's image operation; its four quarters checked on the screen; screenshot written"
# ---- 11c. the hardcopy set-ups of the raster printer and of PostScript ----------------------
# Hardcopy > Device > Raster printer (Alt+H, d, r) selects device 4; Hardcopy > Set Up... (Alt+H,
# s) shows its set-up titled "HP/Epson/IBM Printer Output" (screenshots/plot-setup.png);
# Escape cancels it and the demo prints the answer 2. The same for PostScript (Alt+H, d, p; the
# title is a pattern, its parentheses escaped):
# "Page Setup (PostScript)" (screenshots/postscript-setup.png).
hardcopy_setup() {
  local device_key=$1 device=$2 title=$3 shot=$4 id
  geometry "$win"
  xdotool windowactivate --sync "$win" 2>/dev/null || true
  pointer_on "$win" $((X + 40)) $((Y + 600))
  xdotool click 1
  keyboard_in "$win" "the demo's main window"
  menu_keys "$demo_pid" alt+h
  menu_keys "$demo_pid" d
  xdotool key "$device_key"
  wait_for_line "$work/demo.out" "^hardcopy device $device\$" "the hardcopy device $device" "$demo_pid"
  keyboard_in "$win" "the demo's main window"
  menu_keys "$demo_pid" alt+h
  xdotool key s
  id=$(demo_window "$title" "Hardcopy > Set Up... on device $device")
  xdotool windowraise "$id" 2>/dev/null || true
  xdotool mousemove --sync 5 5
  sleep 0.8
  screenshot "$id" "$shot"
  local before
  before=$(grep -c "^hardcopy set-up answer" "$work/demo.out" || true)
  keyboard_in "$id" "the set-up \"$title\""
  xdotool key Escape
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    (($(grep -c "^hardcopy set-up answer" "$work/demo.out" || true) > before)) && break
    sleep 0.2
  done
  [[ $(grep "^hardcopy set-up answer" "$work/demo.out" | tail -n 1) == "hardcopy set-up answer 2" ]] ||
    fail "Escape in \"$title\" did not answer 2"
}
hardcopy_setup r 4 "HP/Epson/IBM Printer Output" plot-setup.png
hardcopy_setup p 2 "Page Setup \\(PostScript\\)" postscript-setup.png
echo "demo hardcopy set-ups: the raster printer's and PostScript's opened from the Hardcopy menu; Escape cancelled each; screenshots written"
# ---- 11d. pictures drawn from metafiles -------------------------------------------------------
# More > Metafile picture (Alt+M, m) gives 40113 and shows "Metafile picture": a static showing
# the memory metafile the demo records (its blue circle) and an enhanced-metafile static showing
# the resource the demo registers (its green disc), both played by the toolkit's metafile player
# (screenshots/metafile-picture.png). Escape prints a push of button 2 of dialog 176.
more_menu_item m 40113 "More > Metafile picture"
metafile_win=$(demo_window "Metafile picture" "showing the metafile pictures")
xdotool windowraise "$metafile_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$metafile_win" metafile-picture.png
colours=$(convert "$shots/metafile-picture.png" -format %c histogram:info:-)
for want in "#3E6EC4" "#4CA050" "#D64034"; do
  grep -qi "$want" <<<"$colours" || fail "the metafile pictures show no $want"
done
escape_cancels "$metafile_win" 176 "the metafile picture dialog"
echo "demo metafile picture: a memory metafile and a metafile resource shown in their statics; screenshot written"
# ---- 11e. the test picture printed on the HP-GL plotter from the Hardcopy menu -------------
# A demo of its own, started in an empty folder: Hardcopy > Device > HP-GL plotter (Alt+H, d, h)
# selects device 1, and Hardcopy > Print Picture (Alt+H, p) prints the hardcopy tests' two-page
# picture to the plotter's output file, halvplot.plt in that folder; the demo prints
# "hardcopy picture printed to halvplot.plt". The file begins with the plotter's set-up and
# holds the picture's circle, filled rectangle and sector, its label and two page ends.
mkdir -p "$work/print"
(cd "$work/print" && exec "$demo" --event-log) >"$work/print.out" 2>"$work/print.err" &
print_pid=$!
pids+=("$print_pid")
print_win=$(find_window "$print_pid" "$work/print.err")
print_menu() {
  geometry "$print_win"
  xdotool windowraise "$print_win" 2>/dev/null || true
  xdotool windowactivate --sync "$print_win" 2>/dev/null || true
  pointer_on "$print_win" $((X + 40)) $((Y + 600))
  xdotool click 1
  keyboard_in "$print_win" "the printing demo's main window"
  menu_keys "$print_pid" alt+h
  # Each key but the last opens a submenu; the last chooses the item.
  while (($# > 1)); do
    menu_keys "$print_pid" "$1"
    shift
  done
  xdotool key "$1"
}
print_menu d h
wait_for_line "$work/print.out" "^hardcopy device 1\$" "the hardcopy device 1" "$print_pid"
print_menu p
wait_for_line "$work/print.out" "^hardcopy picture " "the printed picture's line" "$print_pid"
printed=$(grep -m1 "^hardcopy picture " "$work/print.out")
[[ $printed == "hardcopy picture printed to halvplot.plt" ]] || fail "Print Picture on the plotter: \"$printed\""
plot=$work/print/halvplot.plt
[[ -s $plot ]] || fail "Print Picture wrote no $plot"
[[ $(head -n 1 "$plot" | tr -d '\r') =~ ^IN\;\ IP\ [0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] ||
  fail "the plot file starts with \"$(head -n 1 "$plot")\""
for want in '^CI[0-9]+ 0' '^RA[0-9]+ [0-9]+' '^WG[0-9]+ ' $'^LBRotated label\x04' '^PD'; do
  grep -qaE "$want" "$plot" || fail "the plot file holds no line matching $want"
done
[[ $(grep -ac '^PU;SP0 ;' "$plot") == 2 ]] || fail "the plot file holds $(grep -ac '^PU;SP0 ;' "$plot") page ends, expected 2"
kill "$print_pid"
wait "$print_pid" 2>/dev/null || true
echo "demo print picture: Hardcopy > Device > HP-GL plotter, then Print Picture wrote the two-page picture to halvplot.plt"
# ---- 16. the results views no command opens, by tests/results-views -------------------------
# Each view over the program's window on a fresh copy of the project (analysed first): the Plot
# Style dialog (screenshots/plot-style.png), the summary table window
# (summary-table.png), the results dialog with its picture pane (results-dialog.png), a pile
# section's curve style dialog (curve-style.png), a node's t-z calculation text
# (calc-text.png), the single-pile load-settlement plot (single-pile-plot.png) and the Q-W curve
# table (qw-table.png).
views=$(find "$build/tests" -name results-views -type f -perm -u+x 2>/dev/null | head -n 1)
[[ -n $views ]] || fail "results-views is not built under $build/tests"
mkdir -p "$work/views"
for shot in "plot-style|^Plot results selection - " "summary-table|^Analysis Results Summary" \
            "results-dialog|^Analysis Results - " "curve-style|^Edit Plot Setting - " \
            "calc-text|^Detailed Calculation Information for T-Z Curve - " \
            "single-pile-plot|^Load Settlement Curve at Pile Head$" \
            "qw-table|^Q-W Curve Results Table"; do
  view=${shot%%|*}
  title=${shot#*|}
  cp "$project" "$work/views/pile.fdr"
  "$views" "$view" "$work/views/pile.fdr" >"$work/views.out" 2>"$work/views.err" &
  views_pid=$!
  pids+=("$views_pid")
  view_win=$(find_window "$views_pid" "$work/views.err" "$title")
  xdotool windowraise "$view_win" 2>/dev/null || true
  xdotool mousemove --sync 5 5
  sleep 0.8
  screenshot "$view_win" "$view.png"
  kill "$views_pid"
  wait "$views_pid" 2>/dev/null || true
  echo "results views: $view shown over the program's window; screenshot written"
done
# ---- 17. the design capacity table, by tests/results-views (design-table) ------------------
# The table of pile section 1 with every design curve of its family over the program's window on
# a fresh copy of the project: titled "Axial Pile Design Caspacity - <standard>"
# (screenshots/design-table.png); Escape in it is its close box, which hides it.
cp "$project" "$work/views/pile.fdr"
"$views" design-table "$work/views/pile.fdr" >"$work/views.out" 2>"$work/views.err" &
views_pid=$!
pids+=("$views_pid")
table_win=$(find_window "$views_pid" "$work/views.err" "^Axial Pile Design Caspacity - ")
xdotool windowraise "$table_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$table_win" "design-table.png"
geometry "$table_win"
pointer_on "$table_win" $((X + WIDTH - 40)) $((Y + HEIGHT - 20))
xdotool click 1
keyboard_in "$table_win" "the design table"
xdotool key Escape
deadline=$((SECONDS + 10))
while xdotool search --all --onlyvisible --pid "$views_pid" --name "^Axial Pile Design Caspacity - " >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "Escape did not close the design table within 10 s"
  sleep 0.2
done
kill "$views_pid"
wait "$views_pid" 2>/dev/null || true
echo "design table: shown over the program's window; screenshot written; Escape closed it"
# The printer twins: results-views prints them into design-plot-print.pdf beside a fresh copy of
# the project and ends, on two landscape pages (every row of a section that is not an open-ended
# pipe, then the plugged and unplugged rows of an open-ended pipe); both pages at 80 pixels per
# inch, framed and side by side, are screenshots/design-plot-print.png.
mkdir -p "$work/print"
cp "$project" "$work/print/pile.fdr"
print_pdf=$work/print/design-plot-print.pdf
timeout 60 "$views" design-print "$work/print/pile.fdr" >"$work/print.out" 2>"$work/print.err" ||
  { cat "$work/print.err" >&2; fail "results-views design-print did not end well within 60 s"; }
pages=$(pdfinfo "$print_pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
[[ $pages == 2 ]] || { cat "$work/print.err" >&2; fail "the design chart's PDF has \"$pages\" pages, expected 2"; }
pdftotext -raw "$print_pdf" "$work/print/text.txt" || fail "pdftotext could not read the design chart's PDF"
grep -q "(Unplugged)" "$work/print/text.txt" || fail "the design chart's PDF has no unplugged row"
pdftoppm -r 80 -png "$print_pdf" "$work/print/page" || fail "pdftoppm could not render the design chart's PDF"
convert "$work/print/page-1.png" "$work/print/page-2.png" -bordercolor '#808080' -border 1 +append \
  -define png:exclude-chunks=date,time "$shots/design-plot-print.png"
echo "design chart printer twins: two pages printed to PDF; screenshot written"
# ---- 17b. the lateral input listing, by tests/results-views (lateral-listing) -----------------
# Some lateral input filled in (no command shows its dialogs), then the input-file viewer on a
# fresh copy of the project, "TAVIR Input File Viewer" (screenshots/lateral-listing.png).
cp "$project" "$work/views/pile.fdr"
"$views" lateral-listing "$work/views/pile.fdr" >"$work/views.out" 2>"$work/views.err" &
views_pid=$!
pids+=("$views_pid")
listing_win=$(find_window "$views_pid" "$work/views.err" "^TAVIR Input File Viewer")
xdotool windowraise "$listing_win" 2>/dev/null || true
xdotool mousemove --sync 5 5
sleep 0.8
screenshot "$listing_win" "lateral-listing.png"
kill "$views_pid"
wait "$views_pid" 2>/dev/null || true
echo "lateral listing: the input-file viewer shown over the program's window; screenshot written"
# ---- 18. the design capacity plots and View Output File, from the results window's toolbar ----
# The application on the example, run to its results window (the copy of step 1 holds results and
# a locked input). Its toolbar's "Single Axial Design Capacity Plot" opens "Single Axial Design
# Capacity Plot for Multiple Pile Sections" (screenshots/multiple-plot.png), Escape closes it;
# "Multiple Axial Design Capacity Plot" opens "Axial Pile Design Caspacity - <standard>" on the
# example's first section, an open-ended pipe, with the single curve set
# (screenshots/design-plot.png); Down and Up in its section combo choose the second section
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
keyboard_in "$multiple" "the multiple load case plot"
xdotool key Escape
wait_gone '^Single Axial Design Capacity Plot' "Escape in the multiple load case plot"

design=$(results_toolbar 40129 '^Axial Pile Design Caspacity - ')
xdotool windowraise "$design" 2>/dev/null || true
sleep 1
screenshot "$design" design-plot.png
# The section combo has the dialog's first focus; a click on its "Pile Section" label gives the
# dialog the keyboard.
geometry "$design"
pointer_on "$design" $((X + 470 * 6 / 4)) $((Y + 10 * 13 / 8))
xdotool click 1
xdotool mousemove --sync 5 5
keyboard_in "$design" "the design capacity plot"
# Each move redraws the plot: the next key waits for the redraw.
before=$(window_sum "$design")
xdotool key Down
picture_changes "$design" "$before" "Down in the design capacity plot's section combo"
before=$(window_sum "$design")
xdotool key Up
picture_changes "$design" "$before" "Up in the design capacity plot's section combo"
sleep 1
screenshot "$design" design-plot-open-pipe.png
keyboard_in "$design" "the design capacity plot"
xdotool key Escape
wait_gone '^Axial Pile Design Caspacity - ' "Escape in the design capacity plot"
echo "design plots: the multiple load case plot and the design capacity plot in both forms from the toolbar; screenshots written"

# View Output File: the toolbar's second button, right of Print Report. No window comes of it,
# so the click is given again, at most three times, until the desktop is asked to open the file.
text_file=$work/text/project/pile.txt
for ((attempt = 1; attempt <= 3; ++attempt)); do
  xdotool windowactivate --sync "$output" 2>/dev/null || true
  geometry "$output"
  pointer_on "$output" $((X + 38)) $((Y + 34))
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
  pointer_on "$output" $((X + 38)) $((Y + 34))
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
keyboard_in "$box" "the \"Could not save file:\" box"
xdotool key Return
echo "view output file: with the project's folder removed the box showed and nothing was opened; screenshot written"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 19. the settlement distributions and the two plots no command opens ------------------------
# The distributions dialog from the results window's command (screenshots/distributions.png),
# the axial load transfer plot over its soil bands (axial-load-transfer.png) and the lateral
# load-deflection plot (lateral-plot.png), each over the program's window on a fresh copy.
for shot in "distributions|^More Pile Settlement Analysis Results$" \
            "axial-load-transfer|^Axial Load Transfer Plot$" \
            "lateral-plot|^Load Deflection Curve for Pile Base$"; do
  view=${shot%%|*}
  title=${shot#*|}
  cp "$project" "$work/views/pile.fdr"
  "$views" "$view" "$work/views/pile.fdr" >"$work/views.out" 2>"$work/views.err" &
  views_pid=$!
  pids+=("$views_pid")
  view_win=$(find_window "$views_pid" "$work/views.err" "$title")
  xdotool windowraise "$view_win" 2>/dev/null || true
  xdotool mousemove --sync 5 5
  sleep 0.8
  screenshot "$view_win" "$view.png"
  kill "$views_pid"
  wait "$views_pid" 2>/dev/null || true
  echo "settlement views: $view shown over the program's window; screenshot written"
done

# ---- 20. the t-z and q-z curve windows from the results window's toolbar -------------------------
# The application on a fresh copy of the example, run to its results window. The toolbar's "T-Z
# Curve Plot" button shows the t-z curves window, titled "T-Z Curve Dialog for " and the name of
# section 1, its node grid with node 2 ticked and that node's curve drawn
# (screenshots/tz-curves.png); "Q-Z Curve Plot" shows the q-z curves window likewise
# (qz-curves.png), after step 21 has used the t-z window. Escape hides each.
results_window_on_example "$work/nodes"
tz=$(results_toolbar 40102 '^T-Z Curve Dialog for ')
sleep 1
screenshot "$tz" tz-curves.png
echo "t-z curves: shown from the results window's toolbar; screenshot written"

# ---- 21. the t-z curve table from the T-Z window's chart ------------------------------------------
# On step 20's run, in its t-z window: a right click on the chart and the pop-up's third item,
# Table, show "Tabulated results for t-z curves" with the ticked node's displacement and shaft
# resistance columns (screenshots/tz-table.png). Escape hides the table and the window.
# The chart takes the right 56 % of the window; Table follows Copy and Print.
geometry "$tz"
tz_table=$(popup_item "$tz" $((WIDTH * 3 / 4)) $((HEIGHT / 2)) "Down Down Down Return" '^Tabulated results for t-z curves$')
xdotool windowraise "$tz_table" 2>/dev/null || true
sleep 0.8
screenshot "$tz_table" tz-table.png
echo "t-z table: Table of the T-Z chart's pop-up menu shown; screenshot written"
keyboard_in "$tz_table" "the t-z table"
xdotool key Escape
wait_gone '^Tabulated results for t-z curves$' "Escape in the t-z table"
keyboard_in "$tz" "the t-z curves window"
xdotool key Escape
wait_gone '^T-Z Curve Dialog for ' "Escape in the T-Z window"

qz=$(results_toolbar 40131 '^Q-Z Curve Dialog for ')
sleep 1
screenshot "$qz" qz-curves.png
echo "q-z curves: shown from the results window's toolbar; screenshot written"
keyboard_in "$qz" "the q-z curves window"
xdotool key Escape
wait_gone '^Q-Z Curve Dialog for ' "Escape in the q-z curves window"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# ---- 22. the settlement windows from the results window's toolbar --------------------------------
# The application on a fresh copy of the example, run to its results window. The toolbar's "Axial
# Load Settlement Curve - T-Z and Q-Z Method" button shows "Load Settlement Curves"
# (screenshots/load-settlement-curves.png); a right click on its chart and the pop-up's first
# item, Table, show "Pile Settlement Curve Data Table" (settlement-table.png). Escape hides each.
# "Axial Load Settlement Curve - Fleming's Method" then shows Fleming's "Load Settlement Curves"
# with the curves of section 1 (fleming-curves.png); "More Pile Settlement Analysis Results" the
# distributions window, whose chart's Table shows the distribution table, titled as the window
# (distribution-table.png).
# The report prints the day it is made: the program runs on a clock set back to a fixed day (the
# clock runs on from there), so that the report's pages do not change from day to day.
faketime_library=$(find /usr/lib /usr/lib64 -name libfaketime.so.1 2>/dev/null | head -n 1)
[[ -n $faketime_library ]] || fail "libfaketime.so.1 is missing (scripts/install adds it)"
run_env=("LD_PRELOAD=$faketime_library" "FAKETIME=@2026-12-01 09:00:00" "FAKETIME_DONT_FAKE_MONOTONIC=1")
results_window_on_example "$work/curves"
run_env=()

curves=$(results_toolbar 40105 '^Load Settlement Curves$')
sleep 1
screenshot "$curves" load-settlement-curves.png
echo "load-settlement curves: shown from the results window's toolbar; screenshot written"
# The chart fills the left two thirds of the window; Table is the pop-up's first item.
geometry "$curves"
table=$(popup_item "$curves" $((WIDTH / 3)) $((HEIGHT / 2)) "Down Return" '^Pile Settlement Curve Data Table$')
sleep 1
screenshot "$table" settlement-table.png
echo "settlement table: Table of the chart's pop-up menu shown; screenshot written"
keyboard_in "$table" "the table"
xdotool key Escape
wait_gone '^Pile Settlement Curve Data Table$' "Escape in the settlement table"
keyboard_in "$curves" "the load-settlement curves window"
xdotool key Escape
wait_gone '^Load Settlement Curves$' "Escape in the load-settlement curves window"

fleming=$(results_toolbar 40172 '^Load Settlement Curves$')
sleep 1
screenshot "$fleming" fleming-curves.png
echo "fleming window: opened by the results window's toolbar button; screenshot written"
keyboard_in "$fleming" "the Fleming window"
xdotool key Escape
wait_gone '^Load Settlement Curves$' "Escape in the Fleming window"

distributions=$(results_toolbar 40109 '^More Pile Settlement Analysis Results$')
sleep 1
geometry "$distributions"
table=$(popup_item "$distributions" $((WIDTH / 3)) $((HEIGHT / 2)) "Down Return" '^More Pile Settlement Analysis Results$')
xdotool windowraise "$table" 2>/dev/null || true
sleep 0.8
screenshot "$table" distribution-table.png
echo "distribution table: opened from the distributions chart's pop-up; screenshot written"
keyboard_in "$table" "the table"
xdotool key Escape
# The table shares the window's title: it is waited for by its id.
deadline=$((SECONDS + 10))
while shown_windows "$app_pid" | grep -qx "$table"; do
  ((SECONDS < deadline)) || fail "Escape did not close the distribution table within 10 s"
  sleep 0.1
done
keyboard_in "$distributions" "the distributions window"
xdotool key Escape
wait_gone '^More Pile Settlement Analysis Results$' "Escape in the distributions table and window"

# ---- 23. Print Report from the results window's toolbar, on the same run ------------------------
# Print Report, the toolbar's first button, with the clock of 1 December 2026: the Page Setup dialog
# (screenshots/report-page-setup.png) confirmed by Enter, the PDF file printer's prompt (no
# printer is installed) answered with a name, and the PDF holding 1 + layers + sections pages;
# its pages 1 and 2 at 80 pixels per inch (where the frame's lines along the page's edges all
# show) as screenshots/report-page-1.png and report-page-2.png.
mkdir -p "$work/report"
report_pdf=$work/report/report.pdf
page_setup=$(results_toolbar 40140 '^Page Setup$')
xdotool windowraise "$page_setup" 2>/dev/null || true
sleep 0.8
screenshot "$page_setup" report-page-setup.png
keyboard_in "$page_setup" "Page Setup"
xdotool key --window "$page_setup" Return
prompt=$(find_window "$app_pid" "$work/app.err" '^Print to PDF$')
# The name typed into the prompt's name field, given again (at most three times) while the
# prompt stays up: keys sent before the field has the focus are lost.
for ((attempt = 1; attempt <= 3; ++attempt)); do
  xdotool windowfocus "$prompt" 2>/dev/null || true
  keyboard_in "$prompt" "the prompt \"Print to PDF\""
  xdotool key ctrl+a
  xdotool type --delay 20 "$report_pdf"
  xdotool key Return
  for ((i = 0; i < 20; ++i)); do
    xdotool search --all --onlyvisible --pid "$app_pid" --name '^Print to PDF$' >/dev/null 2>&1 || break 2
    sleep 0.25
  done
done
# The job ends when the last page is written: pdfinfo reads the file once it is whole.
pages=""
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)); do
  pages=$(pdfinfo "$report_pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
  [[ -n $pages ]] && break
  sleep 0.5
done
[[ -n $pages ]] || fail "Print Report wrote no readable $report_pdf within 60 s"
dump=$build/tests/fdrdump
[[ -x $dump ]] || fail "$dump is not built"
"$dump" "$work/curves/pile.fdr" >"$work/report/dump.txt" || fail "fdrdump could not read the project"
layers=$(awk '$1 == "NUMLAYERS" { print $3; exit }' "$work/report/dump.txt")
sections=$(awk '$1 == "NUMSECTIONS" { print $3; exit }' "$work/report/dump.txt")
[[ -n $layers && -n $sections ]] || fail "fdrdump gave no layer or section count"
((pages == 1 + layers + sections)) ||
  fail "the report has $pages pages, expected 1 + $layers layers + $sections sections"
pdfinfo "$report_pdf" >"$work/report/info.txt" 2>&1 || true
grep -q "Fundara Calculation Report" "$work/report/info.txt" || fail "the report's PDF is not titled for the report"
for page in 1 2; do
  pdftoppm -f "$page" -l "$page" -r 80 -png -singlefile "$report_pdf" "$work/report/page-$page" ||
    fail "pdftoppm could not render page $page"
  convert "$work/report/page-$page.png" -define png:exclude-chunks=date,time \
    "$shots/report-page-$page.png"
done
echo "print report: Page Setup confirmed by Enter; $pages pages printed to PDF; pages 1 and 2 and the set-up written"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
# Every committed picture is one this run writes, so that an update leaves none as it was.
for kept in "$root"/docs/screenshots/*.png; do
  [[ -f $shots/${kept##*/} ]] || fail "docs/screenshots/${kept##*/} is written by no step of this run"
done
echo "x11 smoke test passed"
if [[ ${FUNDARA_UPDATE_SCREENSHOTS:-} == 1 ]]; then
  cp "$shots"/*.png "$root/docs/screenshots/"
  echo "pictures copied to docs/screenshots/"
fi

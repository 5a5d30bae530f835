#!/usr/bin/env bash
# The real Dorvek on a real desktop: an X server (Xvfb, 1366x768) with a window manager
# (openbox), driven with real X mouse and key events (xdotool), window stacking and ownership
# read with xprop. The program tells where its shown controls are through DORVEK_CONTROL_MAP;
# everything it does is done by clicks and keys.
#
#   tests/desktop/desktop_test.sh BUILD_DIR
#
# Path: start -> settings (a new folder, the question answered by a click) -> column window ->
# a rename to a name in use refused with Enter -> filter + unit change (every column converted,
# checked in the project database) -> "Hesapla" with an error -> a click on the list entry
# (the row changes; "Kapat") -> "Çok" + "Hesapla" (the grid shows results) -> "Rapor" (the
# report on top, transient for the column window) -> everything closed.
# Prints "N passed, M failed"; exits 1 when a check failed, 77 (skipped) without the tools.
set -uo pipefail

build="${1:?usage: desktop_test.sh BUILD_DIR}"
for tool in Xvfb openbox xdotool xprop sqlite3; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop test skipped: $tool missing (scripts/install-deps.sh installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid="${pids[$i]}"
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    # DESKTOP_TEST_KEEP=DIR keeps the program's output, its control map and the project there.
    [ -n "${DESKTOP_TEST_KEEP:-}" ] && rm -rf "$DESKTOP_TEST_KEEP" && cp -r "$work" "$DESKTOP_TEST_KEEP"
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
step() { echo "== $*"; }
pass() { echo "  ok: $*"; passed=$((passed + 1)); }
fail() { echo "  FAILED: $*"; failed=$((failed + 1)); }
check() {  # check DESCRIPTION COMMAND...
    local what="$1"
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# A copy of the program folder: the test changes its projects.
cp -r "$build/Dorvek" "$work/Dorvek"
program="$work/Dorvek"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
    echo "desktop test: Xvfb did not start"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

map="$work/controls.tsv"
QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 DORVEK_CONTROL_MAP="$map" "$program/Dorvek" \
    >"$work/dorvek.log" 2>&1 &
dorvek=$!
pids+=("$dorvek")

alive() { kill -0 "$dorvek" 2>/dev/null; }

# The map line of a control: window name and control name, exact.
line_of() { awk -F'\t' -v w="$1" -v c="$2" '$1 == w && $2 == c { print; exit }' "$map" 2>/dev/null; }
# The first map line of a window whose control name matches a regular expression and whose
# text is exactly the given one.
line_with_text() {
    awk -F'\t' -v w="$1" -v c="$2" -v t="$3" '$1 == w && $2 ~ c && $7 == t { print; exit }' \
        "$map" 2>/dev/null
}
text_of() { line_of "$1" "$2" | cut -f7; }
# Waits up to $3 seconds (15 by default: a loaded CI machine can be slow) for a control to be
# shown.
wait_for() {
    local deadline=$((SECONDS + ${3:-15}))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ -n "$(line_of "$1" "$2")" ] && return 0
        alive || return 1
        sleep 0.1
    done
    return 1
}
wait_gone() {
    local deadline=$((SECONDS + ${2:-15}))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ -z "$(line_of "$1" "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
# Waits for a control's text.
wait_text() {
    local deadline=$((SECONDS + ${4:-15}))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ "$(text_of "$1" "$2")" = "$3" ] && return 0
        alive || return 1
        sleep 0.1
    done
    return 1
}
# A real click: the pointer moves onto the control (its centre, or x offset $3 from its left
# edge) and the button goes down and up.
click_line() {
    local x y w h
    IFS=$'\t' read -r _ _ x y w h _ <<<"$1"
    [ -n "${x:-}" ] || return 1
    local at=$((x + w / 2))
    [ -n "${2:-}" ] && at=$((x + $2))
    xdotool mousemove --sync "$at" $((y + h / 2)) click --delay 60 "${3:-1}"
    sleep 0.3
}
click() {  # click WINDOW CONTROL [X-OFFSET]
    wait_for "$1" "$2" || { echo "  (no $1/$2 on the screen)"; return 1; }
    click_line "$(line_of "$1" "$2")" "${3:-}"
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }
window_id() { line_of "$1" "$1" | cut -f7 | cut -d' ' -f1; }
# The client windows bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
on_top() {  # the window is the topmost client window
    local id top
    id="$(printf '0x%x' "$(window_id "$1")")"
    top="$(stacking | awk '{ print $NF }')"
    [ "$(printf '0x%x' "$top")" = "$id" ]
}
above() {  # window $1 lies above window $2
    local a b
    a="$(printf '0x%x' "$(window_id "$1")")"
    b="$(printf '0x%x' "$(window_id "$2")")"
    stacking | tr ' ' '\n' | while read -r w; do printf '0x%x\n' "$w"; done |
        awk -v a="$a" -v b="$b" '$1 == a { ia = NR } $1 == b { ib = NR } END { exit !(ia > ib) }'
}
transient_for() {  # window $1 is transient for window $2
    local owner
    owner="$(xprop -id "$(window_id "$1")" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p')"
    [ -n "$owner" ] && [ "$(printf '0x%x' "$owner")" = "$(printf '0x%x' "$(window_id "$2")")" ]
}
focused() {  # the keyboard focus is in window $1
    local focus id
    focus="$(xdotool getwindowfocus 2>/dev/null)" || return 1
    id="$(window_id "$1")"
    [ "$(printf '0x%x' "$focus")" = "$(printf '0x%x' "$id")" ]
}
# Qt's message box on top, whatever its caption.
box_shown() { wait_for QMessageBox QMessageBox "${1:-5}"; }
answer_box() {  # clicks the box's button with this text
    click_line "$(line_with_text QMessageBox '^button$' "$1")"
}
# A query on a table file of the default project, found without regard to letter case as the
# program finds it; read-only, so that a missing file is not made.
query() {
    local file
    file="$(find "$program/test.dvk" -maxdepth 1 -iname "$1.mdb" | head -n1)"
    [ -n "$file" ] && sqlite3 -readonly -batch -noheader "$file" "$2"
}
export -f query
export program

# Steps named in DESKTOP_TEST_SKIP (blank-separated) are left out, to reach the later ones
# while an earlier one is known to fail.
skipped() { [[ " ${DESKTOP_TEST_SKIP:-} " == *" $1 "* ]] && echo "  (skipped: $1)"; }

# ---------------------------------------------------------------------------------------------
step "start"
check "the main window shows" wait_for Dorv Dorv 20
check "no box at start on a 1366x768 screen" bash -c "! grep -q '^QMessageBox' '$map'"

# ---------------------------------------------------------------------------------------------
step "settings: a new project folder"
click Dorv BitBtn1
check "the settings window shows" wait_for DorvAna DorvAna
check "its ÇIK and Yardım are in sight" bash -c "[ -n \"\$(awk -F'\t' '\$1==\"DorvAna\" && \$2==\"BitBtn7\"' '$map')\" ] && [ -n \"\$(awk -F'\t' '\$1==\"DorvAna\" && \$2==\"BitBtn6\"' '$map')\" ]"
click DorvAna ComboBox1
keys ctrl+a
type_text "masaustu"
click DorvAna BitBtn9
if box_shown; then
    pass "the new-folder question shows"
    check "the question is on top" on_top QMessageBox
    check "the question is transient for the settings window" transient_for QMessageBox DorvAna
    check "the question has the keyboard focus" focused QMessageBox
    answer_box "Evet"
else
    fail "the new-folder question shows"
fi
folder_made() {
    local deadline=$((SECONDS + 5))
    while [ "$SECONDS" -le "$deadline" ]; do
        [ -n "$(ls "$program/masaustu.dvk" 2>/dev/null | grep -i '^kolonlar.mdb$')" ] && return 0
        sleep 0.1
    done
    return 1
}
check "the folder is made as a project" folder_made
# Back to the default project, with its twelve example columns.
click DorvAna ComboBox1
keys ctrl+a
type_text "test.dvk"
click DorvAna BitBtn9
box_shown 3 && answer_box "Tamam"
click DorvAna BitBtn7
check "ÇIK closes the settings window" wait_gone DorvAna
check "the default project is open again" wait_text Dorv StatusPanel0 "$program/test.dvk"

# ---------------------------------------------------------------------------------------------
step "column window"
click Dorv BitBtn3
check "the column window shows" wait_for DorvKolon DorvKolon 20
check "it is on top" on_top DorvKolon
check "its first column is K101" wait_text DorvKolon DBText1 K101

# ---------------------------------------------------------------------------------------------
step "a rename to a name in use, refused with Enter"
skipped rename && k110="" ||
k110="$(line_with_text DorvKolon '^DBGrid1\[[0-9]+,0\]$' K110)"
if [ -n "$k110" ]; then
    click_line "$k110"
    click_line "$k110"  # the editor of the cell
    keys ctrl+a
    type_text "K101"
    keys Return
    sleep 1
    check "the program is still running" alive
    box_shown 3 && answer_box "Tamam"
    check "the name is K110 again in the grid" bash -c \
        "[ -n \"\$(awk -F'\t' '\$1==\"DorvKolon\" && \$2 ~ /^DBGrid1\\[[0-9]+,0\\]\$/ && \$7==\"K110\"' '$map')\" ]"
    check "the project still has one K101 and one K110" bash -c \
        "[ \"\$(query Kolonlar \"select count(*) from Kolonlar where Adi in ('K101','K110')\")\" = 2 ]"
elif ! skipped rename; then
    fail "K110 shown in the grid"
fi
alive || { echo "Dorvek ended"; tail -20 "$work/dorvek.log"; echo "$passed passed, $((failed + 1)) failed"; exit 1; }

# ---------------------------------------------------------------------------------------------
step "filter + unit change"
for type in Dikdörtgen Halka Kutu Sekizgen Çokgen LITC; do
    item="$(line_with_text DorvKolon '^CheckListBox3\[[0-9]+,0\]$' "$type")"
    [ -n "$item" ] && click_line "$item" 10 || fail "filter item $type shown"
done
check "only the circle is listed" wait_text DorvKolon DBText1 K202
# The lower tabs' row is in sight at 1366x768, under the drawing panel, nothing over it.
lower_tabs_below_panel() {
    local tx ty tw th px py pw ph
    IFS=$'\t' read -r _ _ px py pw ph _ <<<"$(line_of DorvKolon Cizim)"
    for tab in 0 1 2 3; do
        IFS=$'\t' read -r _ _ tx ty tw th _ <<<"$(line_of DorvKolon "pagecontrol1[$tab]")"
        [ -n "$ty" ] && [ "$th" -ge 15 ] && [ "$ty" -ge $((py + ph)) ] || return 1
        [ $((ty + th)) -le 768 ] || return 1
    done
}
check "the lower tabs' row is in sight" wait_for DorvKolon "pagecontrol1[3]" 5
check "the drawing panel ends above the lower tabs' row" lower_tabs_below_panel
click DorvKolon "pagecontrol1[3]"
click DorvKolon UzunlukBirimicm
box_shown 3 && answer_box "Evet"
sleep 1
check "the project's length unit is cm" bash -c \
    "[ \"\$(query AnaVeriler 'select UzunlukbirimiKOL from AnaVeriler')\" = cm ]"
check "every column is converted (no b or d below 1 cm)" bash -c \
    "[ \"\$(query Kolonlar 'select count(*) from Kolonlar where B < 1 or D < 1')\" = 0 ]"
check "K101 is 40 x 60 cm" bash -c \
    "[ \"\$(query Kolonlar \"select B || ' ' || D from Kolonlar where Adi = 'K101'\")\" = '40.0 60.0' ]"
for type in Dikdörtgen Halka Kutu Sekizgen Çokgen LITC; do
    item="$(line_with_text DorvKolon '^CheckListBox3\[[0-9]+,0\]$' "$type")"
    [ -n "$item" ] && click_line "$item" 10
done
check "every column is listed again" wait_text DorvKolon DBText1 K101

# ---------------------------------------------------------------------------------------------
step "Hesapla with an error"
click DorvKolon "PageControl3[0]"
click DorvKolon DBEdit1
keys ctrl+a
type_text "999999"
keys Tab
click DorvKolon BitBtn9
check "the HATA/UYARI list shows" wait_for fHataUyari fHataUyari 20
check "the list is above the column window" above fHataUyari DorvKolon
check "the list is transient for the column window" transient_for fHataUyari DorvKolon
check "the list counts one error" wait_text fHataUyari Label4 1

step "a click on the list entry"
k202="$(line_with_text DorvKolon '^DBGrid1\[[0-9]+,[1-9]\]$' Daire)"
click_line "$k202"
check "another row is current" wait_text DorvKolon DBText1 K202
click fHataUyari "ValueListEditor1[0,1]"
check "the click goes to the column of the entry" wait_text DorvKolon DBText1 K101
click fHataUyari BitBtn4
check "Kapat closes the list" wait_gone fHataUyari

# ---------------------------------------------------------------------------------------------
step "Çok + Hesapla"
click DorvKolon "RadioGroup1_Çok" 10  # on its circle: a radio button takes clicks on its circle and caption only
box_shown 3 && answer_box "Evet"
check "the window turns to the design forces" wait_for DorvKolon "StringGrid1[1,0]"
# Without "Rapor", "Hesapla" designs the current column: K110, chosen on the "Kesit" tab.
click DorvKolon "PageControl3[0]"
k110="$(line_with_text DorvKolon '^DBGrid1\[[0-9]+,0\]$' K110)"
[ -n "$k110" ] && click_line "$k110" || fail "K110 shown in the grid"
check "K110 is current" wait_text DorvKolon DBText1 K110
click DorvKolon BitBtn9
sleep 2
box_shown 3 && answer_box "Tamam"
click fHataUyari BitBtn4 2>/dev/null
click DorvKolon "PageControl3[3]"  # "Tasarım kuvvetleri"
sleep 1
check "K110 is designed and stored" bash -c \
    "[ -n \"\$(query Kolonlar \"select 1 from Kolonlar where Adi='K110' and Ast > 0\")\" ]"
check "the design forces grid shows an area" bash -c \
    "awk -F'\t' '\$1==\"DorvKolon\" && \$2 ~ /^StringGrid1\\[[1-9][0-9]*,7\\]\$/ && \$7 ~ /^[0-9]/ { f=1 } END { exit !f }' '$map'"
check "and the chosen bars" bash -c \
    "awk -F'\t' '\$1==\"DorvKolon\" && \$2 ~ /^StringGrid1\\[[1-9][0-9]*,8\\]\$/ && \$7 ~ /Ø/ { f=1 } END { exit !f }' '$map'"
check "the governing row is marked" bash -c \
    "grep -q 'EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM' '$map'"

# ---------------------------------------------------------------------------------------------
step "Rapor"
click DorvKolon CheckBox1
click DorvKolon BitBtn9
if wait_for DorvQR5 DorvQR5 60; then
    pass "the report shows"
    sleep 1
    check "the report is on top" on_top DorvQR5
    check "the report is transient for the column window" transient_for DorvQR5 DorvKolon
    click_line "$(line_with_text DorvQR5 '.' 'ÇIK')"
    check "ÇIK closes the report" wait_gone DorvQR5 10
else
    fail "the report shows"
fi
box_shown 3 && answer_box "Tamam"
click fHataUyari BitBtn4 2>/dev/null

# ---------------------------------------------------------------------------------------------
step "close everything"
click DorvKolon BitBtn10 || keys Escape
check "the column window closes" wait_gone DorvKolon
click Dorv BitBtn7
for _ in $(seq 100); do alive || break; box_shown 0 && answer_box "Hayır"; sleep 0.1; done
if alive; then
    fail "the program ends"
else
    wait "$dorvek"
    code=$?
    check "the program ends with code 0" [ "$code" -eq 0 ]
fi
check "no crash in the program's output" bash -c "! grep -Eqi 'segmentation|abort|fatal' '$work/dorvek.log'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

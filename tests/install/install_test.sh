#!/usr/bin/env bash
# Installs the built program into a temporary prefix and starts it from there: the batch
# command designs the installed default project, and the program opens its main window under
# the offscreen platform on the installed project and closes again. Then both install layouts,
# the program folder and the system layout of the Debian package, are made read-only and
# started by two users with new home folders: each gets the projects in a folder of their own,
# designs there, and nothing is written into the install.
#   install_test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

folder="$prefix/lib/dorvek"
for path in Dorvek dorvek-batch test.dvk/Kolonlar.mdb test.dvk/Anaveriler.mdb bos.dvk/Kolonlar.mdb \
            Ses/YDorvekYukleniyorBekleyiniz.wav Ses/LOGOFF.wav Yardim/BeniOku.PDF Yardim/Yardim.PDF \
            "Yardim/TeoriVeÖrnekler.pdf" DepremHaritalari; do
    [ -e "$folder/$path" ] || fail "missing $folder/$path"
done
[ -x "$prefix/bin/dorvek" ] && [ -x "$prefix/bin/dorvek-batch" ] || fail "missing links in $prefix/bin"
[ -s "$prefix/share/icons/hicolor/scalable/apps/dorvek.svg" ] || fail "missing icon"
desktop="$prefix/share/applications/dorvek.desktop"
grep -qx "Exec=$folder/Dorvek" "$desktop" || fail "Exec of $desktop does not name $folder/Dorvek"
grep -qx "Icon=dorvek" "$desktop" || fail "Icon of $desktop"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate (desktop-file-utils) is missing"
desktop-file-validate "$desktop" || fail "$desktop is not valid"

# The batch command, from anywhere, on the installed default project.
cd "$work"
"$prefix/bin/dorvek-batch" --no-save "$folder/test.dvk" >"$work/batch.log" || { cat "$work/batch.log"; fail "the batch command failed"; }
grep -q "^Sonuç: " "$work/batch.log" || fail "no result line from the batch command"

# The program on a Full HD offscreen screen (no resolution advice to answer), with the update
# check's page at an address it refuses, so that its exit does not reach for the network.
mkdir -p "$work/config/Dorvek"
printf '[Guncelleme]\nSayfaAdresi=http://127.0.0.1:9/surum.html\n' >"$work/config/Dorvek/Dorvek.conf"
printf '{"screens":[{"name":"Ekran","x":0,"y":0,"width":1920,"height":1080}]}\n' >"$work/screens.json"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json" \
    timeout 60 "$prefix/bin/dorvek" --exit-when-shown >"$work/program.log" 2>"$work/program.err" \
    || { cat "$work/program.log" "$work/program.err"; fail "the program did not open and close"; }
grep -qx "Dorvek: ana pencere açıldı: $folder/test.dvk" "$work/program.log" \
    || { cat "$work/program.log"; fail "the program did not open the installed default project"; }
[ ! -e "$folder/info.txt" ] || fail "info.txt left behind"

# --- Read-only installs, two users ---
system="$work/system"
cmake --install "$build" --component system --prefix "$system" >"$work/system.log" \
    || { cat "$work/system.log"; fail "cmake --install --component system failed"; }
for path in bin/dorvek bin/dorvek-batch share/dorvek/test.dvk/Kolonlar.mdb share/dorvek/bos.dvk/Anaveriler.mdb \
            share/dorvek/Ses/LOGOFF.wav share/dorvek/Yardim/Yardim.PDF share/dorvek/DepremHaritalari \
            share/applications/dorvek.desktop share/icons/hicolor/scalable/apps/dorvek.svg \
            share/doc/dorvek/copyright; do
    [ -e "$system/$path" ] || fail "missing $system/$path"
done
grep -qx "Exec=dorvek" "$system/share/applications/dorvek.desktop" || fail "Exec of the system menu entry"
desktop-file-validate "$system/share/applications/dorvek.desktop" || fail "the system menu entry is not valid"

# Root may write anywhere: it starts the programs as "nobody", to whom the root-owned install
# is read-only. Anyone else takes the write permission away from the install.
chmod 755 "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod -R a-w "$prefix" "$system"
    trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fi
snapshot() { find "$1" -printf '%p %s %m %T@\n' | sort; }

for layout in "$prefix" "$system"; do
    snapshot "$layout" >"$work/before"
    homes=()
    for user in 1 2; do
        home="$(mktemp -d "$work/home.XXXX")"
        chmod 777 "$home"
        homes+=("$home")
        own="$home/.local/share/Dorvek"
        env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" \
            QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json" \
            timeout 60 "${as_user[@]}" "$layout/bin/dorvek" --exit-when-shown \
            >"$work/program.log" 2>"$work/program.err" \
            || { cat "$work/program.log" "$work/program.err"; fail "$layout: user $user: the program did not open and close"; }
        grep -qx "Dorvek: ana pencere açıldı: $own/test.dvk" "$work/program.log" \
            || { cat "$work/program.log" "$work/program.err"; fail "$layout: user $user did not get the projects in $own"; }
        for path in test.dvk/Anaveriler.mdb test.dvk/Kolonlar.mdb bos.dvk/Anaveriler.mdb; do
            [ -w "$own/$path" ] || [ "$(id -u)" -eq 0 ] || fail "$layout: user $user: $own/$path missing or read-only"
            [ -s "$own/$path" ] || fail "$layout: user $user: $own/$path missing"
        done
    done
    # The first user designs the own default project; the second user's stays as it was.
    other="${homes[1]}/.local/share/Dorvek/test.dvk/Kolonlar.mdb"
    other_before="$(sha1sum <"$other")"
    status=0
    (cd "$work" && env HOME="${homes[0]}" timeout 120 "${as_user[@]}" "$layout/bin/dorvek-batch" \
        "${homes[0]}/.local/share/Dorvek/test.dvk" >"$work/batch.log" 2>&1) || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || { cat "$work/batch.log"; fail "$layout: the first user's design failed ($status)"; }
    grep -q "^Sonuç: " "$work/batch.log" || fail "$layout: no result line from the first user's design"
    [ "$(sha1sum <"$other")" = "$other_before" ] || fail "$layout: the second user's project changed"
    snapshot "$layout" >"$work/after"
    diff "$work/before" "$work/after" || fail "$layout: something was written into the install"
done
echo "install test: both layouts start, read-only too, with a project folder for each user"

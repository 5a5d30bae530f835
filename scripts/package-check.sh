#!/usr/bin/env bash
# Checks the Debian package as a user meets it: lintian finds no error, apt installs it with its
# dependencies, the batch command and the program start for a user whose home is new, the
# user's project folder is made from the templates, nothing is written under /usr (dpkg's
# checksums of the package's files still hold, no file appeared beside them), and apt removes
# it again.
#   package-check.sh PACKAGE.deb
set -euo pipefail
deb="$(realpath "$1")"
fail() { echo "package check: $*" >&2; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@"; }

if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb" || fail "lintian reports errors"
else
    echo "package check: lintian is not installed, its check is left out"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"; $sudo dpkg -r dorvek >/dev/null 2>&1 || true' EXIT
chmod 755 "$work"
apt_get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not install $deb"; }
[ -x /usr/bin/dorvek ] && [ -x /usr/bin/dorvek-batch ] || fail "the programs are not in /usr/bin"
touch "$work/installed"

# A user with a new home: "nobody" when run as root, else this user with a new HOME.
home="$work/home"
mkdir -m 777 "$home"
as_user=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home")
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "${as_user[@]}")
cd "$work"
"${as_user[@]}" dorvek-batch --version | grep -q "^dorvek-batch (Dorvek) " || fail "dorvek-batch --version"
# A Full HD offscreen screen: no resolution advice waits for an answer.
printf '{"screens":[{"name":"Ekran","x":0,"y":0,"width":1920,"height":1080}]}\n' >"$work/screens.json"
"${as_user[@]}" QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json" timeout 60 dorvek --exit-when-shown >"$work/program.log" 2>&1 \
    || { cat "$work/program.log"; fail "the program did not open and close"; }
own="$home/.local/share/Dorvek"
grep -qx "Dorvek: ana pencere açıldı: $own/test.dvk" "$work/program.log" \
    || { cat "$work/program.log"; fail "the program did not open the user's own default project"; }
[ -s "$own/test.dvk/Kolonlar.mdb" ] && [ -s "$own/bos.dvk/Anaveriler.mdb" ] || fail "no project folder in $own"
"${as_user[@]}" timeout 120 dorvek-batch "$own/test.dvk" >"$work/batch.log" 2>&1 || [ $? -eq 3 ] \
    || { cat "$work/batch.log"; fail "the user could not design the default project"; }

dpkg --verify dorvek || fail "files of the package were changed"
written="$(find /usr/share/dorvek /usr/bin/dorvek /usr/bin/dorvek-batch -newer "$work/installed")"
[ -z "$written" ] || fail "written under /usr: $written"

apt_get remove -y -qq dorvek >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not remove the package"; }
[ ! -e /usr/bin/dorvek ] && [ ! -e /usr/share/dorvek ] || fail "the package left files behind"
echo "package check: $(basename "$deb") installs, starts for a new user, writes nothing under /usr and goes again"

#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Safe to run twice.
# When another package manager run holds its lock, waits for it (at most
# DORVEK_APT_LOCK_TIMEOUT seconds, 900 by default).
set -euo pipefail
packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev qt6-pdf-dev libgl-dev zlib1g-dev
          espeak-ng qt6-translations-l10n xvfb openbox xdotool x11-utils sqlite3 help2man
          desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
lock_timeout="${DORVEK_APT_LOCK_TIMEOUT:-900}"
deadline=$((SECONDS + lock_timeout))
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
       /var/cache/apt/archives/lock)

# True while a process holds or waits for one of the package manager's locks. /proc/locks
# lists them by inode and needs no root.
locks_held() {
    local file inode
    for file in "${locks[@]}"; do
        inode="$(stat -c %i "$file" 2>/dev/null)" || continue
        grep -Eq " [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks 2>/dev/null && return 0
    done
    return 1
}

wait_for_locks() {
    locks_held || return 0
    echo "Another package manager run holds the lock; waiting for it to finish" \
         "(at most $((deadline - SECONDS)) s)..."
    while locks_held; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "install-deps: the package manager lock is still held after ${lock_timeout} s" >&2
            exit 1
        fi
        sleep 2
    done
}

# apt-get install waits for the dpkg lock itself (DPkg::Lock::Timeout); apt-get update does not
# wait for the lock of the package lists, so a run that fails while a lock is held is retried.
apt_get() {
    while true; do
        wait_for_locks
        local left=$((deadline - SECONDS))
        [ "$left" -gt 0 ] || left=1
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" && return 0
        locks_held && [ "$SECONDS" -lt "$deadline" ] || return 1
    done
}

echo "Installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"

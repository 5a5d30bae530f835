#!/usr/bin/env bash
# Runs every test of a build folder (build/ unless another is given) with ctest; further
# arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "${1:-$root/build}"
shift || true
# The tests write many small project databases, each commit synced to disk; on a RAM disk with
# room to spare the syncs cost nothing, so the suite runs several times faster. The program
# itself always syncs.
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(df -Pk /dev/shm | awk 'NR==2 {print $4}')" -gt 1048576 ]; then
    TMPDIR="$(mktemp -d /dev/shm/dorvek-tests.XXXXXX)"
    # Tests that run a program as another user (nobody) reach their own folders inside it.
    chmod 755 "$TMPDIR"
    export TMPDIR
    trap 'rm -rf "$TMPDIR"' EXIT
fi
QT_QPA_PLATFORM=offscreen LC_ALL=C ctest --output-on-failure -j"$(nproc)" "$@"

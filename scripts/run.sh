#!/usr/bin/env bash
# Builds the program and starts it on its default project. Without a display it says so and
# designs the default project with the batch command instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" --program
program="$root/build/Dorvek"
if [ -x "$program/Dorvek" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$program/Dorvek"
fi
echo
if [ -x "$program/Dorvek" ]; then
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the windows of Dorvek cannot open."
else
    echo "The windows of Dorvek are not built."
fi
echo "Instead, dorvek-batch designs every column of the default project $program/test.dvk"
echo "and prints the results (--no-save: the project stays as built):"
echo
status=0
"$program/dorvek-batch" --no-save "$program/test.dvk" || status=$?
echo
echo "Every option of the batch command: $program/dorvek-batch --help"
exit "$status"
